// The command line, run as a user runs it: the program itself, installed in a fresh prefix, with
// its files in a data folder of its own, no display and no platform chosen.

#include "interfaccia/programma/Mar_RigaComando.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "Versione.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace fs = std::filesystem;

namespace {

struct TEsecuzione {
    int Stato = -1;
    std::string Uscita;  // standard output
    std::string Errori;  // standard error
};

// The number of times `parte` occurs in `testo`.
std::size_t Volte(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    for (std::size_t k = testo.find(parte); k != std::string::npos; k = testo.find(parte, k + 1))
        ++n;
    return n;
}

// The text of the first element `nome` after `dopo` in an XML text; empty when there is none.
std::string Elemento(const std::string& xml, const std::string& dopo, const std::string& nome) {
    const std::size_t d = xml.find(dopo);
    if (d == std::string::npos) return {};
    const std::string apri = "<" + nome + ">";
    const std::size_t a = xml.find(apri, d);
    const std::size_t c = xml.find("</" + nome + ">", a);
    if (a == std::string::npos || c == std::string::npos) return {};
    return xml.substr(a + apri.size(), c - a - apri.size());
}

class RigaComando : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // An installed layout: the program in bin/, a map file in share/marivo/, so that the
        // files it writes go to the user's data folder, $XDG_DATA_HOME/marivo/.
        fs::create_directories(cartella.Percorso("bin"));
        fs::create_directories(cartella.Percorso("share/marivo"));
        fs::create_directories(dati);
        fs::create_directories(cartella.Percorso("run"));
        fs::permissions(cartella.Percorso("run"), fs::perms::owner_all);
        fs::copy_file(MARIVO_PROGRAMMA, cartella.Percorso("bin/marivo"));
        for (const char* mappa : {"MONDOGW.MAP", "MONDOAG.MAP"}) {
            fs::create_symlink(CartellaRisorse() + mappa,
                               cartella.Percorso("share/marivo/") + mappa);
        }
        ImpostaCartellaProgramma(dati);
    }

    // Lisbon → New York at 12 knots from 08:00 of 1 July 2024, saved under `nome` ("AVVIO", the
    // start pair) with `descrizione`; the broken line it has.
    TListaPunti Salva(const std::string& nome, const std::string& descrizione,
                      const prova::TPassaggio& p = prova::Lisbona(12, 8,
                                                                  prova::Giorno(2024, 7, 1))) {
        AzzeraSchema();
        prova::Prepara(p);
        TListaPunti lista;
        if (AttivaSpezzata() == eaApplicato) lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
        EXPECT_TRUE(SalvaSchema(NomiFileSchema(nome), mfScrittura, descrizione)) << nome;
        return lista;
    }

    // The program run with these arguments, as from a terminal without a display.
    TEsecuzione Esegui(const QStringList& argomenti, const char* piattaforma = nullptr,
                       const char* lingua = nullptr) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL",
                              "LC_MESSAGES", "LANG"})
            ambiente.remove(v);
        if (piattaforma) ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
        if (lingua) ambiente.insert(QStringLiteral("LANGUAGE"), lingua);
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), Q(cartella.Percorso("")));
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(cartella.Percorso("run")));
        ambiente.insert(QStringLiteral("HOME"), Q(cartella.Percorso("")));
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(Q(cartella.Percorso("")));
        p.start(Q(cartella.Percorso("bin/marivo")), argomenti);
        TEsecuzione e;
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "marivo did not end normally: " << argomenti.join(' ').toStdString();
            p.kill();
            p.waitForFinished();
            return e;
        }
        e.Stato = p.exitCode();
        e.Uscita = p.readAllStandardOutput().toStdString();
        e.Errori = p.readAllStandardError().toStdString();
        return e;
    }

    static QString Q(const std::string& testo) { return QString::fromStdString(testo); }
    std::string Percorso(const std::string& nome) const { return cartella.Percorso(nome); }

    CartellaProva cartella;
    const std::string dati = cartella.Percorso("marivo/");
};

TEST_F(RigaComando, IlGpxEIlPianoDiUnoSchemaSalvato) {
    const std::string descrizione = "Lisbona - New York 12 kn luglio";
    const TListaPunti lista = Salva("MARI-001.DAT", descrizione);
    ASSERT_GE(lista.Punti.size(), 3u);

    // From the archive, by its name: the route named after its description.
    TEsecuzione e = Esegui({"--gpx", "rotta.gpx", "MARI-001.DAT"});
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    EXPECT_EQ(e.Errori, "");
    ASSERT_TRUE(FileEsiste(Percorso("rotta.gpx")));
    const std::string gpx = cartella.Leggi("rotta.gpx");
    EXPECT_EQ(Elemento(gpx, "<metadata>", "name"), descrizione);
    EXPECT_EQ(Elemento(gpx, "<rte>", "name"), descrizione);
    EXPECT_EQ(Volte(gpx, "<rtept "), lista.Punti.size());
    EXPECT_EQ(Elemento(gpx, "<rtept ", "name"), "A");

    // The start pair when none is named: its fixed description names nothing, its ends do.
    Salva("AVVIO", "");
    e = Esegui({"--piano", "piano.pdf"});
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    EXPECT_EQ(e.Errori, "");
    ASSERT_TRUE(FileEsiste(Percorso("piano.pdf")));
    if (!Eseguibile("qpdf") || !Eseguibile("pdfinfo")) {
        GTEST_SKIP() << "qpdf o poppler-utils non installati (pacchetti Debian qpdf, "
                        "poppler-utils): il PDF non si può controllare";
    }
    std::string controllo;
    EXPECT_TRUE(Uscita("qpdf --check '" + Percorso("piano.pdf") + "'", controllo)) << controllo;
    std::string info;
    EXPECT_TRUE(Uscita("pdfinfo '" + Percorso("piano.pdf") + "'", info));
    EXPECT_NE(info.find("Title:           38°42'.0N 9°08'.0W – 40°42'.0N 74°01'.0W\n"),
              std::string::npos)
        << info;

    // Both at once, from a pair given by its path outside the archive.
    fs::create_directories(cartella.Percorso("altrove"));
    fs::rename(dati + "MARI-001.DAT", cartella.Percorso("altrove/MARI-001.DAT"));
    fs::rename(dati + "PUNT-001.DAT", cartella.Percorso("altrove/PUNT-001.DAT"));
    e = Esegui({"--gpx", Q(Percorso("due.gpx")), "--piano", "due.pdf", "altrove/MARI-001.DAT"});
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    EXPECT_EQ(Elemento(cartella.Leggi("due.gpx"), "<rte>", "name"), descrizione);
    std::string due;
    EXPECT_TRUE(Uscita("qpdf --check '" + Percorso("due.pdf") + "'", due)) << due;
    EXPECT_TRUE(Uscita("pdfinfo '" + Percorso("due.pdf") + "'", info));
    EXPECT_NE(info.find("Title:           " + descrizione + "\n"), std::string::npos) << info;
}

TEST_F(RigaComando, OgniErroreEsceConUnoEIlMotivo) {
    Salva("MARI-001.DAT", "Lisbona - New York");
    // A meridian route has no broken line; an empty schema nothing to compute.
    Salva("MARI-004.DAT", "Lungo il meridiano",
          {38, -10, 44, -10, 12, 8, prova::Giorno(2024, 7, 1)});
    AzzeraSchema();
    ASSERT_TRUE(SalvaSchema(NomiFileSchema("MARI-005.DAT"), mfScrittura, "Vuoto"));
    cartella.Scrivi("marivo/MARI-003.DAT", "non è uno schema");
    cartella.Scrivi("marivo/PUNT-003.DAT", "né una spezzata");
    fs::create_directories(cartella.Percorso("cartella.pdf"));

    const struct {
        const char* caso;
        QStringList argomenti;
        std::string errore;  // a line of standard error
        const char* piattaforma = nullptr;
    } casi[] = {
        {"schema mancante",
         {"--gpx", "rotta.gpx", "MARI-009.DAT"},
         "Marivo: Ripristina: " + dati + "MARI-009.DAT - File non trovato\n"},
        {"schema rovinato",
         {"--gpx", "rotta.gpx", "MARI-003.DAT"},
         "Marivo: Ripristina: " + dati + "MARI-003.DAT - Errore nella lettura del file.\n"},
        {"nessuna spezzata",
         {"--gpx", "rotta.gpx", "MARI-004.DAT"},
         "Marivo: Modulo Punti: Rotta lungo un meridiano: - Ortodromia e lossodromia "
         "coincidono: non c'è spezzata da calcolare.\n"},
        {"niente da calcolare",
         {"--piano", "rotta.pdf", "MARI-005.DAT"},
         "Marivo: Modulo Punti: Niente da calcolare.\n"},
        {"cartella mancante",
         {"--gpx", "manca/rotta.gpx", "MARI-001.DAT"},
         "Marivo: Esporta GPX: " + Percorso("manca/rotta.gpx") +
             " - Errore nella scrittura del file.\n"},
        {"al posto di una cartella",
         {"--piano", "cartella.pdf", "MARI-001.DAT"},
         "Marivo: Piano di traversata: " + Percorso("cartella.pdf") +
             " - Errore nella scrittura del file.\n"},
        {"opzione sconosciuta", {"--colore", "rosso"}, "colore"},
        {"valore mancante", {"--gpx"}, "gpx"},
        {"due schemi",
         {"--gpx", "rotta.gpx", "MARI-001.DAT", "MARI-004.DAT"},
         "marivo: uno schema alla volta: MARI-001.DAT MARI-004.DAT\n"},
        // Without an option of its own the program would open its windows, on a display.
        {"nessuna esportazione",
         {"MARI-001.DAT"},
         "marivo: manca --gpx FILE o --piano FILE.pdf (vedi --help)\n",
         "offscreen"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const TEsecuzione e = Esegui(c.argomenti, c.piattaforma);
        EXPECT_EQ(e.Stato, 1);
        EXPECT_NE(e.Errori.find(c.errore), std::string::npos) << e.Errori;
        EXPECT_FALSE(FileEsiste(Percorso("rotta.gpx")));
        EXPECT_FALSE(FileEsiste(Percorso("rotta.pdf")));
    }
}

TEST_F(RigaComando, AiutoEVersioneComeLiDaQt) {
    TEsecuzione e = Esegui({"--help"});
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    for (const char* t : {"[SCHEMA]", "--gpx <FILE>", "--piano <FILE.pdf>", "-h, --help",
                          "-v, --version", "MARI-001.DAT"}) {
        EXPECT_NE(e.Uscita.find(t), std::string::npos) << t << " in " << e.Uscita;
    }
    e = Esegui({"--version"});
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    EXPECT_EQ(e.Uscita, std::string("marivo ") + MarivoVersione + "\n");
}

// Installed with its English catalogue and asked for English, the program answers in English.
TEST_F(RigaComando, InIngleseConIlSuoCatalogo) {
    const fs::path catalogo =
        fs::path(MARIVO_PROGRAMMA).parent_path() / "locale/en/LC_MESSAGES/marivo.mo";
    ASSERT_TRUE(fs::exists(catalogo)) << catalogo;
    fs::create_directories(cartella.Percorso("share/locale/en/LC_MESSAGES"));
    fs::copy_file(catalogo, cartella.Percorso("share/locale/en/LC_MESSAGES/marivo.mo"));

    TEsecuzione e = Esegui({"--help"}, nullptr, "en_GB");
    EXPECT_EQ(e.Stato, 0) << e.Errori;
    for (const char* t : {"[WORKSHEET]", "--gpx <FILE>", "-h, --help", "Usage:"})
        EXPECT_NE(e.Uscita.find(t), std::string::npos) << t << " in " << e.Uscita;
    e = Esegui({"--gpx", "rotta.gpx", "MARI-009.DAT"}, nullptr, "en");
    EXPECT_EQ(e.Stato, 1);
    EXPECT_NE(e.Errori.find("Marivo: Restore: " + dati + "MARI-009.DAT - File not found\n"),
              std::string::npos)
        << e.Errori;
    // Not asked for, the language stays Italian though the catalogue is there.
    e = Esegui({"--gpx", "rotta.gpx", "MARI-009.DAT"});
    EXPECT_NE(e.Errori.find("File non trovato"), std::string::npos) << e.Errori;
}

}  // namespace
