#include "interfaccia/finestre/punti/Mar_Rpl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/schema/CanaleTastierino.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class FinestraRiepilogo : public StatoPulito {
  protected:
    QString Testo(const char* nome) { return Trova<QLabel>(&dialogo, nome)->text(); }

    // Lisbon → New York at 12 knots from 08:00 on 1 May 2024, with method m.
    void Prepara(int metodo) {
        ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 5, 1))));
        ASSERT_EQ(AttivaSpezzata(), eaApplicato);
        ASSERT_TRUE(ScegliMetodo(metodo));
    }

    // Distances and times of the two routes set to round figures, so that every text shown can
    // be written out by hand: ml 3010.5, Dt 250.75 h; the broken line 2938.5 miles in 244.5 h.
    static void CifreTonde() {
        ImpostaValore(elMl, 3010.5, svCalcolato);
        ImpostaValore(elMo, 2900, svCalcolato);
        ImpostaValore(elDt, 250.75, svCalcolato);
        Spezzata().MlSpezzata = 2938.5;
        Spezzata().DtSpezzata = 244.5;
    }

    void ControllaCammini() {
        EXPECT_EQ(Testo("lblL_Ml"), "3010.5");
        EXPECT_EQ(Testo("lblL_Dt"), "250.75 = 10d 10h45m00s");
        EXPECT_EQ(Testo("lblS_Ml"), "2938.5");
        EXPECT_EQ(Testo("lblS_Dt"), "244.5 = 10d 04h30m00s");
        EXPECT_EQ(Testo("lblR_Ml"), "72");
        EXPECT_EQ(Testo("lblR_Dt"), "6.25 = 0d 06h15m00s");
    }

    TfrmRpl dialogo;
};

// The first lines of the copy with CifreTonde.
const std::string CopiaCammini =
    "RIEPILOGO DELLA SPEZZATA:\r\n"
    "\tLossodromia 3010.5 (mg); \t250.75 = 10d 10h45m00s (ore = d  h m s)\r\n"
    "\tSpezzata 2938.5 (mg); \t244.5 = 10d 04h30m00s (ore = d  h m s)\r\n"
    "\tRisparmi 72 (mg); \t6.25 = 0d 06h15m00s (ore = d  h m s)\r\n";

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

TEST_F(FinestraRiepilogo, MetodoUnoConOgniParametro) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    CifreTonde();
    // The parameters as the schema keeps them: NrPt 8 in the state byte, DLonP −7.5 as the value.
    Schema().Valori[grPercorso2][5] = -7.5;
    Schema().Stati[grPercorso2][5] = 8;
    for (const int parametro : {ppNrPt, ppDLonP}) {
        SCOPED_TRACE(parametro);
        Spezzata().ParametroImpostato = static_cast<std::uint8_t>(parametro);
        ASSERT_TRUE(dialogo.Prepara());
        ControllaCammini();
        EXPECT_EQ(Testo("lblPtCr"), "Punti");
        const char* numero = parametro == ppNrPt ? "*Numero" : "Numero";
        const char* differenza =
            parametro == ppNrPt ? "Diff.za di longitudine" : "*Diff.za di longitudine";
        EXPECT_EQ(Testo("lblLab_NrPt"), numero);
        EXPECT_EQ(Testo("lblLab_DLonP"), differenza);
        EXPECT_EQ(Testo("lblVal_NrPt"), "8");
        EXPECT_EQ(Testo("lblVal_DLonP"), QString::fromUtf8("7°30'.0W"));
        EXPECT_EQ(dialogo.TestoCopia(), CopiaCammini + "\tPunti\r\n\t\t" + numero + " = 8\r\n\t\t" +
                                            differenza +
                                            " = 7°30'.0W\r\n_______\r\n* Valore impostato\r\n");
    }
}

TEST_F(FinestraRiepilogo, MetodoPraticoConDtPELaCopiaAlByte) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtPratico));
    ASSERT_EQ(Spezzata().ParametroPratico, ppDtP);
    CifreTonde();
    Spezzata().DmP = 144;
    Spezzata().DtP = 12;
    ASSERT_TRUE(dialogo.Prepara());
    ControllaCammini();
    EXPECT_EQ(Testo("lblPtCr"), "Cambio rotta");
    EXPECT_EQ(Testo("lblLab_NrPt"), "Cammino");
    EXPECT_EQ(Testo("lblLab_DLonP"), "Tempo *");
    EXPECT_EQ(Testo("lblVal_NrPt"), "144 miglia");
    EXPECT_EQ(Testo("lblVal_DLonP"), "12 ore");
    const std::string attesa = CopiaCammini +
                               "\tCambio rotta\r\n"
                               "\t\tCammino = 144 miglia\r\n"
                               "\t\tTempo * = 12 ore\r\n"
                               "_______\r\n"
                               "* Valore impostato\r\n";
    EXPECT_EQ(dialogo.TestoCopia(), attesa);
    // A later showing whose line is no longer between the two keeps the summary shown.
    Spezzata().MlSpezzata = Valore(elMl) + 1;
    EXPECT_FALSE(dialogo.Prepara());
    EXPECT_EQ(dialogo.TestoCopia(), attesa);
}

TEST_F(FinestraRiepilogo, DueOreEUnQuartoDiRisparmio) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    // Distances and times set so that the saving is 2.25 hours exactly.
    ImpostaValore(elDt, 100, svCalcolato);
    Spezzata().DtSpezzata = 97.75;
    ASSERT_TRUE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblR_Dt"), "2.25 = 0d 02h15m00s");
    EXPECT_EQ(Testo("lblL_Dt"), "100 = 4d 04h00m00s");
    // A broken line slower than the rhumb line: one sign before each number.
    Spezzata().DtSpezzata = 102.25;
    ASSERT_TRUE(dialogo.Prepara());
    EXPECT_EQ(Testo("lblR_Dt"), "-2.25 = -0d 02h15m00s");
}

// The dialog keeps its texts: the labels show them, and the copy is made of them, not of what a
// label may show.
TEST_F(FinestraRiepilogo, ITestiSonoDelDialogoNonDelleEtichette) {
    EXPECT_EQ(Testo("lblL_Ml"), "err");
    EXPECT_EQ(Testo("lblPtCr"), "Punti");
    EXPECT_EQ(Testo("lblLab_DLonP"), "Differenza di longitudine");
    Trova<QLabel>(&dialogo, "lblL_Ml")->setText(QStringLiteral("1234"));
    Trova<QLabel>(&dialogo, "lblLab_NrPt")->setText(QStringLiteral("Altro"));
    EXPECT_EQ(dialogo.TestoCopia(), CopiaErr);
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    CifreTonde();
    ASSERT_TRUE(dialogo.Prepara());
    const TTestiRiepilogo& t = dialogo.Testi();
    const std::pair<const char*, const std::string*> etichette[] = {
        {"lblL_Ml", &t.L_Ml},           {"lblL_Dt", &t.L_Dt},
        {"lblS_Ml", &t.S_Ml},           {"lblS_Dt", &t.S_Dt},
        {"lblR_Ml", &t.R_Ml},           {"lblR_Dt", &t.R_Dt},
        {"lblPtCr", &t.PtCr},           {"lblLab_NrPt", &t.Lab_NrPt},
        {"lblVal_NrPt", &t.Val_NrPt},   {"lblLab_DLonP", &t.Lab_DLonP},
        {"lblVal_DLonP", &t.Val_DLonP},
    };
    for (const auto& [nome, testo] : etichette) {
        EXPECT_EQ(Testo(nome).toStdString(), *testo) << nome;
    }
    ControllaCammini();
}

TEST_F(FinestraRiepilogo, CtrlInsCopiaEdEscChiudeAlRilascio) {
    QApplication::clipboard()->clear();
    bool chiusoAllaPressione = true;
    std::vector<std::string> copie;
    QuandoModale([&chiusoAllaPressione, &copie](QWidget* m) {
        SoloPremi(m, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());  // at the release
        SoloRilascia(m, Qt::Key_Insert, Qt::ControlModifier);
        copie.push_back(QApplication::clipboard()->text().toStdString());
        // Ctrl let go before Ins copies too.
        QApplication::clipboard()->clear();
        Accordo(m, Qt::Key_Insert, Qt::ControlModifier, true);
        copie.push_back(QApplication::clipboard()->text().toStdString());
        SoloPremi(m, Qt::Key_Escape);
        chiusoAllaPressione = !m->isVisible();
        SoloRilascia(m, Qt::Key_Escape);
    });
    dialogo.Mostra();
    EXPECT_FALSE(chiusoAllaPressione);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), 1);
    EXPECT_EQ(copie, (std::vector<std::string>{CopiaErr, CopiaErr}));
}

// Both buttons as drawn: plain silver on the silver dialog, shaded on the light one.
TEST_F(FinestraRiepilogo, ColoreGradiente) {
    for (const bool gradiente : {false, true, false}) {
        SCOPED_TRACE(gradiente);
        dialogo.ColoreGradiente(gradiente);
        EXPECT_EQ(dialogo.palette().color(QPalette::Window),
                  gradiente ? QColor(240, 240, 240) : QColor(192, 192, 192));
        EXPECT_EQ(Trova<TShadeButton>(&dialogo, "hbFine")->GradientStyle(),
                  gradiente ? gsSVert : gsNone);
        EXPECT_EQ(Trova<TShadeSpeed>(&dialogo, "hsCopia")->GradientStyle(),
                  gradiente ? gsSVert : gsNone);
        ControllaFaccia(Trova<TShadeButton>(&dialogo, "hbFine"), gradiente);
        ControllaFaccia(Trova<TShadeSpeed>(&dialogo, "hsCopia"), gradiente);
    }
}

// In English the row names are longer than in Italian ("Rhumb-line legs"): every text still fits
// its label, and the columns they push right stay inside the frame, in each summary the dialog
// shows.
TEST_F(FinestraRiepilogo, InIngleseOgniTestoStaNellaSuaEtichetta) {
    const LinguaInglese inglese;
    ASSERT_FALSE(inglese.Cartella().empty());
    TfrmRpl riepilogo;
    const auto controlla = [&riepilogo] {
        EXPECT_EQ(EtichetteStrette(&riepilogo), std::vector<std::string>{});
        const QRect riquadro = Trova<QWidget>(&riepilogo, "Shape1")->geometry();
        for (const char* nome : {"lblD_H", "lblL_Dt", "lblS_Dt", "lblR_Dt"})
            EXPECT_TRUE(riquadro.contains(Trova<QWidget>(&riepilogo, nome)->geometry())) << nome;
    };
    EXPECT_NE(Trova<QLabel>(&riepilogo, "Label2")->text(), "Spezzata");
    EXPECT_FALSE(riepilogo.Prepara());
    controlla();
    for (const int metodo : {mtCoordinateVertice, mtPratico}) {
        SCOPED_TRACE(metodo);
        ASSERT_NO_FATAL_FAILURE(Prepara(metodo));
        ASSERT_TRUE(riepilogo.Prepara());
        controlla();
    }
}

}  // namespace
