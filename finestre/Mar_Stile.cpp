/*
 * Holds the program's font and small helpers that colour and create widgets. The bold font is
 * derived from FontProgramma, which ApplicaStile also makes the application's default, so a change
 * of face or size there reaches both.
 */
#include "finestre/Mar_Stile.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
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
}

void ColoreSfondo(QWidget* finestra, const QColor& colore) {
    // Changes a copy of the widget's palette, so that the other colour roles stay as they are.
    QPalette p = finestra->palette();
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::Button, colore);
    finestra->setPalette(p);
    // Without this a plain child widget does not fill its background and the new colour would not
    // show.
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
    // The default format guesses, and would take a text containing markup for rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}
