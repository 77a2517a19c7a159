/*
 * Provides the shared font, Qt's own translations and small helpers that colour or create widgets.
 * ApplicaStile installs the translator for the language in use at that moment, so the language has
 * to be chosen first. InstallaTraduzioniQt may be called again after a language change, and
 * remembers what it did in static variables.
 */
#include "interfaccia/corredo/Mar_Stile.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPalette>
#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace {
// DejaVu Sans ships with the program's Debian dependencies; the fallback list keeps a sans face on
// systems without it.
constexpr int DimensionePixel = 11;
}  // namespace

QFont FontProgramma() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels does not follow the screen's DPI setting, as one in points would.
    font.setPixelSize(DimensionePixel);
    return font;
}

QFont FontProgrammaGrassetto() {
    QFont font = FontProgramma();
    font.setBold(true);
    return font;
}

void ApplicaStile(QApplication& applicazione) {
    applicazione.setFont(FontProgramma());
    InstallaTraduzioniQt();
}

std::unique_ptr<QTranslator> TraduzioniQt(const QString& cartella, const std::string& lingua) {
    auto traduttore = std::make_unique<QTranslator>();
    if (!traduttore->load(QStringLiteral("qtbase_") + QString::fromStdString(lingua), cartella))
        return nullptr;
    return traduttore;
}

void InstallaTraduzioniQt() {
    // Gone with the application that owns it; a new application gets its own.
    static QPointer<QTranslator> installato;
    static QPointer<QCoreApplication> applicazione;
    static std::string lingua;
    if (!qApp) return;
    if (applicazione == qApp && lingua == LinguaInUso()) return;
    if (installato) {
        QCoreApplication::removeTranslator(installato);
        delete installato;
    }
    // Remembered before loading, so a missing file is not looked for again until the application
    // or the language changes.
    applicazione = qApp;
    lingua = LinguaInUso();
    std::unique_ptr<QTranslator> t =
        TraduzioniQt(QLibraryInfo::path(QLibraryInfo::TranslationsPath), lingua);
    if (!t || !QCoreApplication::installTranslator(t.get())) return;
    // The application now owns the translator and deletes it with itself, which also clears the
    // QPointer.
    t->setParent(qApp);
    installato = t.release();
}

void ColoreSfondo(QWidget* finestra, const QColor& colore) {
    QPalette p = finestra->palette();
    // Without a colour group, setColor changes the active, inactive and disabled colours alike.
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::Button, colore);
    finestra->setPalette(p);
    // A child widget does not fill its own background by default, and its parent's would show
    // through.
    finestra->setAutoFillBackground(true);
}

void ColoreTesto(QWidget* controllo, const QColor& colore) {
    QPalette p = controllo->palette();
    p.setColor(QPalette::WindowText, colore);
    controllo->setPalette(p);
}

QLabel* NuovaEtichetta(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    // Otherwise QLabel guesses the format, and a text that looks like HTML would be shown as
    // markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}
