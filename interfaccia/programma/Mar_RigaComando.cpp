/*
 * Runs the program as a command-line tool that exports a saved passage. The first two functions
 * work on the raw arguments and the environment, and main calls them before it creates the
 * application, because Qt picks its platform at that point. EseguiRigaComando comes after: it
 * parses the arguments, reads the passage once into a list of points and hands that same list to
 * each export asked for.
 */
#include "interfaccia/programma/Mar_RigaComando.h"

#include <stdlib.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Versione.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/esportazioni/Mar_PianoPdf.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/esportazioni/SchemaSalvato.h"

namespace {

// The reason of a refusal, as QCommandLineParser writes its own.
int Rifiuta(const QString& motivo) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(motivo));
    return 1;
}

// A relative path is resolved against the current directory: rotta.gpx typed in /tmp becomes
// /tmp/rotta.gpx. The file need not exist yet.
std::string Assoluto(const QString& percorso) {
    return QFileInfo(percorso).absoluteFilePath().toStdString();
}

}  // namespace

bool RigaComandoSenzaFinestre(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Qt's own options with one dash, such as -platform, do not match. Neither does a bare
        // SCHEMA, which main still passes to EseguiRigaComando, to be refused there for want of
        // --gpx or --piano.
        if (a.starts_with("--") || a == "-h" || a == "-?" || a == "-v") return true;
    }
    return false;
}

void ScegliPiattaformaSenzaSchermo() {
    const char* piattaforma = std::getenv("QT_QPA_PLATFORM");
    // A variable that is set but empty counts as not set. The final 1 lets setenv overwrite it;
    // with 0 the empty value would stay.
    if (piattaforma == nullptr || *piattaforma == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int EseguiRigaComando() {
    QCoreApplication::setApplicationVersion(QString::fromUtf8(MarivoVersione));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QTr("Marivo: calcolatore per la navigazione stimata e la pianificazione di una "
            "traversata.\nCon --gpx o --piano scrive la rotta o il piano di una traversata "
            "salvata, senza finestre."));
    // Our own help option, so that its text is in the language in use (Qt's has no Italian).
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QTr("Mostra questo aiuto ed esce."));
    parser.addOption(aiuto);
    parser.addVersionOption();
    const QCommandLineOption gpx(QStringLiteral("gpx"),
                                 QTr("Scrive la rotta della spezzata in GPX nel <FILE>."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption piano(QStringLiteral("piano"),
                                   QTr("Scrive il piano di traversata in PDF nel <FILE.pdf>."),
                                   QStringLiteral("FILE.pdf"));
    parser.addOption(gpx);
    parser.addOption(piano);
    // Traduttori: the name of the command line's argument, in capitals.
    const QString nomeSchema = QTr("SCHEMA");
    parser.addPositionalArgument(
        nomeSchema,
        QTr("Lo schema salvato: un file dell'archivio (MARI-001.DAT) o il percorso di uno; "
            "senza, il file d'avvio (MARIVO.DAT)."),
        QLatin1Char('[') + nomeSchema + QLatin1Char(']'));
    // Ends the program itself on --version or an unknown option, so --help beside an unknown
    // option is refused, not answered.
    parser.process(*QCoreApplication::instance());
    // The parser does not know aiuto as a help option, so it is answered here; showHelp does not
    // return.
    if (parser.isSet(aiuto)) parser.showHelp(0);

    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() > 1) {
        return Rifiuta(
            Testo(Componi(Tr("uno schema alla volta: %s"), {posizionali.join(' ').toStdString()})));
    }
    if (!parser.isSet(gpx) && !parser.isSet(piano)) {
        return Rifiuta(QTr("manca --gpx FILE o --piano FILE.pdf (vedi --help)"));
    }
    // A bare name is looked up in the archive, so it is passed on as it was typed.
    const std::string schema = posizionali.isEmpty() ? std::string() : posizionali[0].toStdString();
    TListaPunti lista;
    if (!LineaSchemaSalvato(CoppiaNominata(schema), lista)) return 1;
    // Both asked for: both tried, whatever became of the first.
    bool scritti = true;
    // The export stands to the left of && so that it runs even when scritti is already false.
    if (parser.isSet(gpx)) scritti = EsportaGpx(Assoluto(parser.value(gpx)), lista) && scritti;
    if (parser.isSet(piano))
        scritti = EsportaPianoPdf(Assoluto(parser.value(piano)), lista) && scritti;
    return scritti ? 0 : 1;
}
