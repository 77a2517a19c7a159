/*
 * Drives the summary window of the broken line through its labels, its copied text, its keys and
 * its colours. Most tests take a real passage through the fixture's Prepara, which computes the
 * broken line with a chosen method, and then call the dialog's own Prepara, which returns whether
 * the labels were refreshed. Where it returns false the labels keep what they had, "err" in a new
 * dialog or the last summary otherwise, and TestoCopia gives that same content. The other tests
 * work on the dialog as created.
 */
#include "punti/Mar_Rpl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <string>

#include "Attrezzi.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "punti/MetodiSpezzata.h"
#include "punti/ParametriSpezzata.h"
#include "punti/Spezzata.h"
#include "schema/CanaleTastierino.h"
#include "schema/Schema.h"
#include "schema/Valori.h"
#include "shade/ShadeBtn.h"
#include "shade/ShadeSpd.h"

// Stays outside the unnamed namespace, beside QString in the global one, so that
// argument-dependent lookup finds it and a failed comparison prints readable text.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The dialog is a member, so each test gets a new one, built after the StatoPulito base and with
// no summary in it yet.
class FinestraRiepilogo : public StatoPulito {
  protected:
    QString Testo(const char* nome) { return Trova<QLabel>(&dialogo, nome)->text(); }

    // Lisbon → New York at 12 knots from 08:00 on 1 May 2024, with method m.
    void Prepara(int metodo) {
        // A fatal failure inside a helper only leaves that helper. The wrapper here, and the one
        // callers put around this method, stop the test before it goes on with a passage that was
        // not set up.
        ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 5, 1))));
        ASSERT_EQ(AttivaSpezzata(), eaApplicato);
        ASSERT_TRUE(ScegliMetodo(metodo));
    }

    TfrmRpl dialogo;
};

// The copy of a dialog that was never filled. Its last label reads "Differenza di longitudine" in
// full, while a filled summary shortens it to "Diff.za di longitudine", and its lines end in CR
// LF.
const char* const CopiaErr =
    "RIEPILOGO DELLA SPEZZATA:\r\n"
    "\tLossodromia err (mg); \terr (ore = d  h m s)\r\n"
    "\tSpezzata err (mg); \terr (ore = d  h m s)\r\n"
    "\tRisparmi err (mg); \terr (ore = d  h m s)\r\n"
    "\tPunti\r\n"
    "\t\tNumero = err\r\n"
    "\t\tDifferenza di longitudine = err\r\n"
    "_______\r\n"
    "* Valore impostato\r\n";

TEST_F(FinestraRiepilogo, CreazioneConErrPrimaDiOgniRiepilogo) {
    EXPECT_EQ(dialogo.windowTitle(), "Marivo (Punti): Riepilogo della spezzata");
    // Wider than its design's 333 pixels: openbox's title bar shows the caption whole from 380.
    EXPECT_EQ(dialogo.height(), 268);
    EXPECT_GE(dialogo.width(), 380);
    EXPECT_EQ(Trova<TShadeSpeed>(&dialogo, "hsCopia")->Caption(), "&Copia");
    EXPECT_EQ(Trova<TShadeButton>(&dialogo, "hbFine")->Caption(), "&Finito");
    EXPECT_EQ(Trova<TShadeButton>(&dialogo, "hbFine")->ModalResult(), 1);
    EXPECT_EQ(Testo("lblD_mg"), "Cammini (miglia)");
    EXPECT_EQ(Testo("lblD_H"), "Tempi (ore = d  h m s)");
    EXPECT_EQ(Testo("Label4"), "*  Valore impostato");
    // Nothing to summarise yet: "err" stays, and is what the copy gives.
    EXPECT_FALSE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblS_Ml"), "err");
    EXPECT_EQ(dialogo.TestoCopia(), CopiaErr);
    Clicca(Trova<QWidget>(&dialogo, "hsCopia"));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), CopiaErr);
}

// Changing ParametroImpostato alone moves the asterisk between the two labels; the broken line is
// not computed again between the two rounds.
TEST_F(FinestraRiepilogo, MetodoUnoConOgniParametro) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    for (const int parametro : {ppNrPt, ppDLonP}) {
        SCOPED_TRACE(parametro);
        Spezzata().ParametroImpostato = static_cast<std::uint8_t>(parametro);
        ASSERT_TRUE(dialogo.Prepara());
        EXPECT_EQ(Testo("lblPtCr"), "Punti");
        EXPECT_EQ(Testo("lblLab_NrPt"), parametro == ppNrPt ? "*Numero" : "Numero");
        EXPECT_EQ(Testo("lblLab_DLonP"),
                  parametro == ppNrPt ? "Diff.za di longitudine" : "*Diff.za di longitudine");
        EXPECT_EQ(Testo("lblVal_NrPt"), QString::number(ValoriSpezzata().NrPt));
        // The expected distance is formatted from the schema value, so the check does not depend
        // on the figure this passage happens to give.
        EXPECT_EQ(Testo("lblL_Ml"),
                  QString::fromStdString(FormattaValore(tvCammino, Valore(elMl), svCalcolato)));
        EXPECT_TRUE(Testo("lblL_Dt").contains(" = "));
        EXPECT_TRUE(Testo("lblR_Dt").contains("d "));
    }
}

TEST_F(FinestraRiepilogo, MetodoPraticoConDtPELaCopiaAlByte) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtPratico));
    ASSERT_EQ(Spezzata().ParametroPratico, ppDtP);
    ASSERT_TRUE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblPtCr"), "Cambio rotta");
    EXPECT_EQ(Testo("lblLab_NrPt"), "Cammino");
    EXPECT_EQ(Testo("lblLab_DLonP"), "Tempo *");
    EXPECT_TRUE(Testo("lblVal_NrPt").endsWith(" miglia"));
    EXPECT_TRUE(Testo("lblVal_DLonP").endsWith(" ore"));
    const std::string copia = dialogo.TestoCopia();
    // Built from the labels on screen, so it proves that the copy and the window agree in every
    // figure and fixes the tabs, separators and line ends around them. With the practical method
    // the asterisk follows the label, giving "Tempo * = ".
    const std::string attesa =
        "RIEPILOGO DELLA SPEZZATA:\r\n"
        "\tLossodromia " +
        Testo("lblL_Ml").toStdString() + " (mg); \t" + Testo("lblL_Dt").toStdString() +
        " (ore = d  h m s)\r\n"
        "\tSpezzata " +
        Testo("lblS_Ml").toStdString() + " (mg); \t" + Testo("lblS_Dt").toStdString() +
        " (ore = d  h m s)\r\n"
        "\tRisparmi " +
        Testo("lblR_Ml").toStdString() + " (mg); \t" + Testo("lblR_Dt").toStdString() +
        " (ore = d  h m s)\r\n"
        "\tCambio rotta\r\n"
        "\t\tCammino = " +
        Testo("lblVal_NrPt").toStdString() +
        "\r\n"
        "\t\tTempo * = " +
        Testo("lblVal_DLonP").toStdString() +
        "\r\n"
        "_______\r\n"
        "* Valore impostato\r\n";
    EXPECT_EQ(copia, attesa);
    // A later showing whose line is no longer between the two keeps the summary shown.
    Spezzata().MlSpezzata = Valore(elMl) + 1;
    // One mile more than the rhumb line puts the length out of range, so the call refuses and the
    // earlier text must survive unchanged.
    EXPECT_FALSE(dialogo.Prepara());
    EXPECT_EQ(dialogo.TestoCopia(), attesa);
}

TEST_F(FinestraRiepilogo, DueOreEUnQuartoDiRisparmio) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    // Distances and times set so that the saving is 2.25 hours exactly.
    ImpostaValore(elDt, 100, svCalcolato);
    // 100 - 97.75 leaves 2.25 hours, that is 2 hours and 15 minutes, and the 100 hours of the
    // rhumb line are 4 days and 4 hours. Both times are exact in binary, so no rounding blurs the
    // texts.
    Spezzata().DtSpezzata = 97.75;
    ASSERT_TRUE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblR_Dt"), "2.25 = 0d 02h15m00s");
    EXPECT_EQ(Testo("lblL_Dt"), "100 = 4d 04h00m00s");
    // A broken line slower than the rhumb line: one sign before each number.
    Spezzata().DtSpezzata = 102.25;
    // Still accepted although the saving is negative, 100 - 102.25 = -2.25: the lengths decide
    // whether there is a summary, not the times.
    ASSERT_TRUE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblR_Dt"), "-2.25 = -0d 02h15m00s");
}

TEST_F(FinestraRiepilogo, CtrlInsCopiaEdEscChiudeAlRilascio) {
    // Emptied first so that text left by an earlier copy cannot satisfy the last check.
    QApplication::clipboard()->clear();
    // Starts as true so that the test fails if the lambda below never runs.
    bool chiusoAllaPressione = true;
    // Handed over before Mostra, because the keys must be sent while the window is open. Escape is
    // split into press and release to read the visibility in between: the press must leave the
    // window open, and the release closes it.
    QuandoModale([&chiusoAllaPressione](QWidget* m) {
        SoloPremi(m, Qt::Key_Insert, Qt::ControlModifier);
        SoloRilascia(m, Qt::Key_Insert, Qt::ControlModifier);
        SoloPremi(m, Qt::Key_Escape);
        chiusoAllaPressione = !m->isVisible();
        SoloRilascia(m, Qt::Key_Escape);
    });
    dialogo.Mostra();
    EXPECT_FALSE(chiusoAllaPressione);
    EXPECT_FALSE(dialogo.isVisible());
    // The same result as the hbFine button's ModalResult, so leaving by Escape counts as
    // finishing.
    EXPECT_EQ(dialogo.result(), 1);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), CopiaErr);
}

// Switches the gradient off and then on again, since the window colour and the button style must
// follow in both directions on the same dialog.
TEST_F(FinestraRiepilogo, ColoreGradiente) {
    dialogo.ColoreGradiente(false);
    EXPECT_EQ(dialogo.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(Trova<TShadeButton>(&dialogo, "hbFine")->GradientStyle(), gsNone);
    EXPECT_EQ(Trova<TShadeSpeed>(&dialogo, "hsCopia")->GradientStyle(), gsNone);
    dialogo.ColoreGradiente(true);
    EXPECT_EQ(dialogo.palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(Trova<TShadeButton>(&dialogo, "hbFine")->GradientStyle(), gsSVert);
}

}  // namespace
