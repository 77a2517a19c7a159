#include "interfaccia/programma/Mar_MainMisura.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <random>

#include "interfaccia/corredo/Mar_Stile.h"

namespace {

// Texts of the value labels, with their leading and trailing spaces, beside texts that do not
// shape one character at a time in most fonts (kerning pairs), glyphs that overhang their advance,
// characters that are not their own width in a line (a tab, a soft hyphen, a line break) and
// characters outside the first 256.
const char* const Testi[] = {
    "  °  '. ±",  "   °  '. ±",  "  :  :  ",   "  -  -20  ", "   °  '. ",  "  . ",
    "     . ",    "   .   ",     "  ",         " ",          "45°30'.0N",  "170°00'.0W",
    "179°59'.9W", "  0°      ",  "999°00'.0E", "14:30:00",   "04-05-2026", "31-12-2026",
    "12.5",       "11111.1",     "1.111",      "---",        "11:11:11",   "W.",
    "W:",         "-W",          "AV",         "To",         "LT",         "Y,",
    "ff",         "a\tb",        "a\nb",       "a\u00adb",   "12 €",       "αβγ",
    "&Ok",        "Lossodromia", "k",          "k ",         " k",         "k k",
    "f",          "f-",          "kf.",        "k\u00a0",    "k\u00a0 "};

QSize Atteso(QLabel& l, const char* testo) {
    l.setText(QString::fromUtf8(testo));
    return l.sizeHint();
}

}  // namespace

// The size is the one Qt gives the label for the same text, whatever the text and the font, from
// the first text on and as the characters and pairs met become known.
TEST(MisuraEtichetta, ComeLaDimensioneCheQtDaAlTesto) {
    QWidget padre;
    padre.setFont(FontProgramma());
    QLabel* l = NuovaEtichetta(&padre, "lblProva", QString());
    TMisuraEtichetta misura;
    // A label that never had a text asks for the room of one character.
    EXPECT_EQ(misura.Dimensione(*l), l->sizeHint());
    for (const QFont& font : {FontProgramma(), FontProgrammaGrassetto()}) {
        l->setFont(font);
        for (int giro = 0; giro < 2; ++giro) {
            for (const char* testo : Testi) {
                const QSize atteso = Atteso(*l, testo);
                EXPECT_EQ(misura.Dimensione(*l), atteso)
                    << testo << (font.bold() ? " grassetto" : "") << " giro " << giro;
            }
        }
        // An empty text after another one asks for no width.
        EXPECT_EQ(misura.Dimensione(*l), Atteso(*l, ""));
    }
}

// Texts drawn at random from digits, signs, letters that kern or join and spaces, in the
// program's font and in one that kerns digits, plain, bold and hinted in full (where a kerning
// of less than half a pixel shows only in longer texts).
TEST(MisuraEtichetta, TestiACasoComeQt) {
    const QString caratteri = QString::fromUtf8("0123456789 °'.±:-NSEWkfAVTo&\u00a0()/,;");
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(FontProgramma().pixelSize());
    std::mt19937 caso(23);
    for (QFont font : {FontProgramma(), liberation}) {
        for (const bool grassetto : {false, true}) {
            for (const auto hinting : {QFont::PreferDefaultHinting, QFont::PreferFullHinting}) {
                font.setBold(grassetto);
                font.setHintingPreference(hinting);
                QWidget padre;
                padre.setFont(font);
                QLabel* l = NuovaEtichetta(&padre, "lblProva", QString());
                TMisuraEtichetta misura;
                int diverse = 0;
                for (int i = 0; i < 500; ++i) {
                    QString testo;
                    for (auto n = 1 + caso() % 12; n > 0; --n)
                        testo += caratteri[static_cast<qsizetype>(caso() % caratteri.size())];
                    l->setText(testo);
                    if (misura.Dimensione(*l) != l->sizeHint() && ++diverse <= 3) {
                        ADD_FAILURE()
                            << font.family().toStdString() << (grassetto ? " grassetto" : "")
                            << " hinting " << hinting << ": " << testo.toStdString();
                    }
                }
                EXPECT_EQ(diverse, 0);
            }
        }
    }
}
