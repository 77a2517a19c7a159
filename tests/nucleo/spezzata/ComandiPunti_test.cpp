/*
 * Runs the commands that ask for a parameter of the broken line, with scripted keypad answers. A
 * typical test draws a line with Prepara, queues an answer in tastierino, calls InserisciParametro
 * or InserisciLatLim, and then compares the places that must agree: the keypad's request, the
 * working values, the record and the schema. Refused and cancelled commands are checked by
 * comparing prova::ImprontaStato before and after. The answer must be queued before the command,
 * and old values read before it, because a successful command replaces them.
 */
#include "nucleo/spezzata/ComandiPunti.h"

#include <gtest/gtest.h>

#include <string>

#include "ImprontaStato.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

using prova::Lisbona;

class ComandiPunti : public StatoPulito {
  protected:
    // Lisbon → New York at 12 knots, leaving 08:00 on 1 May 2024, with method m applied.
    void Prepara(int metodo) {
        // A fatal assertion leaves only the function it stands in, so this nested helper is
        // wrapped, and the tests wrap Prepara in turn. Without that a test would go on with no
        // line drawn.
        ASSERT_NO_FATAL_FAILURE(prova::Prepara(Lisbona(12, 8, prova::Giorno(2024, 5, 1))));
        ASSERT_EQ(AttivaSpezzata(), eaApplicato);
        // When the automatic choice is already the wanted method, ScegliMetodo is skipped and
        // Metodo keeps its computed state. In that case a later svInserito can come only from the
        // command under test.
        if (metodo != static_cast<int>(Valore(elMetodo))) {
            ASSERT_TRUE(ScegliMetodo(metodo));
        }
        // Activation and the choice of a method may post messages of their own; the tests count
        // only what follows.
        messaggi.chiamate.clear();
    }

    void AttendiUnMessaggio(const std::string& testo) {
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        ControllaMessaggio(messaggi.chiamate[0],
                           {"Marivo: Modulo Punti", "!", "O", "O", "", testo, ""});
    }

    // Bound once for each test. Some tests reset the state inside a loop and go on using these
    // references, so they rely on both functions returning the same object throughout.
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    TastierinoScritto tastierino;
};

// The schema keeps NrPt in the state byte of the element whose value is DLonP. That byte is
// signed, so it is read back as unsigned: a count of 200 would otherwise appear as -56.
std::uint8_t NrPtSchema() {
    return static_cast<std::uint8_t>(Stato(elDLonPNrPt));
}

TEST_F(ComandiPunti, BarraDiRichiamoConVerticeInternoOEsterno) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    const auto testi = TestiRichiamo();
    EXPECT_EQ(testi[0], "DLon = " + FormattaValore(tvLongitudine, w.DLon, svCalcolato));
    EXPECT_EQ(testi[1],
              "Vertice interno: DLonAV = " + FormattaValore(tvLongitudine, w.DLonAV, svCalcolato));
    EXPECT_EQ(
        testi[2],
        "ml-mo = " + FormattaValore(tvCammino, Valore(elMl) - Valore(elMo), svCalcolato) + " mg");
    // Only the flag is changed, with no new activation: the text must follow the working value at
    // each call.
    w.VerticeTraAB = false;
    // With a start position of 0, rfind can match only at the beginning, so this is a test of the
    // prefix and the number after it is left free.
    EXPECT_EQ(TestiRichiamo()[1].rfind("Vertice esterno: DLonAV = ", 0), 0u);
}

TEST_F(ComandiPunti, ParametriDellaBarraDiStato) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtEquazioneCircolo));
    const auto testi = TestiParametri(mtEquazioneCircolo);
    EXPECT_EQ(testi[0], "NrPt = " + std::to_string(w.NrPt));
    EXPECT_EQ(testi[1], "DLonP = " + FormattaValore(tvLongitudine, w.DLonP, svCalcolato));
    ASSERT_TRUE(ScegliMetodo(mtPratico));
    // Method 4: the points computed between A and B, and nothing in the third section.
    const auto pratico = TestiParametri(mtPratico);
    // A is point 0 and B is point UltimoPunto, so a line with UltimoPunto 25 has 24 points between
    // them.
    EXPECT_EQ(pratico[0], "NrPt = " + std::to_string(sp.UltimoPunto - 1));
    EXPECT_EQ(pratico[1], "");
}

TEST_F(ComandiPunti, ConMetodoVuotoSiChiedeDiSceglierloPrima) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    ImpostaValore(elMetodo, 0, svVuoto);
    // Taken after Metodo was emptied, so that any difference found at the end is the command's
    // doing.
    const std::string prima = prova::ImprontaStato();
    for (const int parametro : {ppNrPt, ppDLonP}) {
        messaggi.chiamate.clear();
        EXPECT_FALSE(InserisciParametro(parametro));
        AttendiUnMessaggio("Devi prima scegliere un metodo nel menu Metodo");
    }
    // The refusal comes before the keypad is opened, not after an answer has been given.
    EXPECT_TRUE(tastierino.richieste.empty());
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

TEST_F(ComandiPunti, NrPtEDLonPDalTastierino) {
    struct Caso {
        int metodo;
        int parametro;
        double valore;
    };
    const Caso casi[] = {
        {mtCoordinateVertice, ppNrPt, 6},   {mtParalleloLimite, ppNrPt, 3},
        {mtEquazioneCircolo, ppNrPt, 9.7},  // taken toward zero
        {mtCoordinateVertice, ppDLonP, -8}, {mtEquazioneCircolo, ppDLonP, -5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "metodo " << c.metodo << " parametro " << c.parametro);
        // Each case starts from a clean state; otherwise the method and the parameter set by the
        // previous one would carry over.
        AzzeraStatoDiProva();
        ASSERT_NO_FATAL_FAILURE(Prepara(c.metodo));
        const TLimitiParametri limiti = LimitiParametri(c.metodo);
        const double dLonPPrima = Valore(elDLonPNrPt);
        const std::uint8_t nrPtPrima = NrPtSchema();
        // Leaves the command's own request as element 0.
        tastierino.richieste.clear();
        tastierino.Rispondi(c.valore);
        ASSERT_TRUE(InserisciParametro(c.parametro));
        ASSERT_EQ(tastierino.richieste.size(), 1u);
        const TRichiestaTastierino& r = tastierino.richieste[0];
        EXPECT_FALSE(r.Nuovo);
        if (c.parametro == ppNrPt) {
            EXPECT_EQ(r.Tipo, tvPunti);
            EXPECT_EQ(r.Riferimento, 1);
            EXPECT_EQ(r.Minimo, limiti.NrPtMin);
            EXPECT_EQ(r.Massimo, limiti.NrPtMax);
            EXPECT_EQ(r.Valore, nrPtPrima);
            EXPECT_EQ(w.NrPt, static_cast<int>(c.valore));
        } else {
            EXPECT_EQ(r.Tipo, tvLongitudine);
            EXPECT_EQ(r.Riferimento, -1);  // westward: DLon < 0
            EXPECT_EQ(r.Minimo, limiti.DLonPMin);
            EXPECT_EQ(r.Massimo, limiti.DLonPMax);
            EXPECT_EQ(r.Valore, dLonPPrima);
            // The value entered is kept exactly, not recomputed through the number of points.
            EXPECT_EQ(w.DLonP, c.valore);
        }
        // Records which of the pair the user set; the other one follows from it.
        EXPECT_EQ(sp.ParametroImpostato, c.parametro);
        EXPECT_EQ(Valore(elMetodo), c.metodo);
        // Entering a parameter makes the method the user's own, even where Prepara left it as the
        // automatic choice.
        EXPECT_EQ(Stato(elMetodo), svInserito);
        // The schema's copy follows the pair applied.
        EXPECT_EQ(Valore(elDLonPNrPt), w.DLonP);
        EXPECT_EQ(NrPtSchema(), w.NrPt);
        EXPECT_TRUE(messaggi.chiamate.empty());
    }
}

TEST_F(ComandiPunti, UnTastierinoAnnullatoNonCambiaNiente) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    const std::string prima = prova::ImprontaStato();
    for (const int parametro : {ppNrPt, ppDLonP}) {
        tastierino.Annulla();
        EXPECT_FALSE(InserisciParametro(parametro));
    }
    // Both requests were really made, so the two false results come from the cancelled keypad and
    // not from an earlier refusal.
    EXPECT_EQ(tastierino.richieste.size(), 2u);
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

TEST_F(ComandiPunti, UnaApplicazioneFallitaLasciaLaSpezzataInVigore) {
    // A short passage at 99 knots: many points give legs under the least time of 0.1 hours.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara({40, -10, 41, -14, 99, 8, prova::Giorno(2024, 5, 1)}));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_TRUE(ScegliMetodo(mtEquazioneCircolo));
    int liste = 0;
    // Installed after the line is drawn, so the counter starts with the command under test.
    ImpostaAscoltatoreSpezzata({[&liste](int) { ++liste; }, [](int) {}});
    messaggi.chiamate.clear();
    // Copies, because w and sp refer to the live state that the failing command works on.
    const std::uint8_t nrPt = w.NrPt;
    const double dLonP = w.DLonP;
    const double ml = sp.MlSpezzata;
    const std::int8_t statoMetodo = Stato(elMetodo);
    const std::uint8_t parametro = sp.ParametroImpostato;
    // At 99 knots 0.1 hours is 9.9 miles, and the passage is roughly 190 miles long: about twenty
    // equal legs are already too short.
    tastierino.Rispondi(LimitiParametri(mtEquazioneCircolo).NrPtMax);
    EXPECT_FALSE(InserisciParametro(ppNrPt));
    EXPECT_FALSE(messaggi.chiamate.empty());  // the method's own message
    EXPECT_EQ(liste, 0);                      // the list keeps the line in force
    EXPECT_EQ(w.NrPt, nrPt);
    EXPECT_EQ(w.DLonP, dLonP);
    EXPECT_EQ(NrPtSchema(), nrPt);
    EXPECT_EQ(Valore(elDLonPNrPt), dLonP);
    EXPECT_EQ(sp.MlSpezzata, ml);
    EXPECT_EQ(sp.ParametroImpostato, parametro);
    EXPECT_EQ(Stato(elMetodo), statoMetodo);
    // The next activation draws the same line again.
    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    // One call in all: the failed command gave none and this activation gives the first.
    // Activation reads the parameters back, so a pair only half restored would show here as
    // another NrPt.
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(w.NrPt, nrPt);
}

TEST_F(ComandiPunti, DmPEDtPDelMetodoPratico) {
    for (const int parametro : {ppDmP, ppDtP}) {
        SCOPED_TRACE(parametro);
        AzzeraStatoDiProva();
        ASSERT_NO_FATAL_FAILURE(Prepara(mtPratico));
        const TLimitiPratico limiti = LimitiPratico();
        const double dmp = sp.DmP;
        const double dtp = sp.DtP;
        tastierino.richieste.clear();
        tastierino.Rispondi(parametro == ppDmP ? 120 : 16);
        ASSERT_TRUE(InserisciParametro(parametro));
        ASSERT_EQ(tastierino.richieste.size(), 1u);
        const TRichiestaTastierino& r = tastierino.richieste[0];
        EXPECT_EQ(r.Tipo, parametro == ppDmP ? tvCammino : tvIntervallo);
        EXPECT_EQ(r.Riferimento, 1);
        EXPECT_EQ(r.Minimo, parametro == ppDmP ? limiti.DmPMin : limiti.DtPMin);
        EXPECT_EQ(r.Massimo, parametro == ppDmP ? limiti.DmPMax : limiti.DtPMax);
        EXPECT_EQ(r.Valore, parametro == ppDmP ? dmp : dtp);
        // At 12 knots the two parameters determine each other: 120 miles take 120 / 12 = 10 hours,
        // and 16 hours cover 16 * 12 = 192 miles. ParametroPratico tells which of them was
        // entered.
        EXPECT_DOUBLE_EQ(sp.DmP, parametro == ppDmP ? 120 : 192);
        EXPECT_DOUBLE_EQ(sp.DtP, parametro == ppDmP ? 10 : 16);
        EXPECT_EQ(sp.ParametroPratico, parametro);
        EXPECT_EQ(Stato(elMetodo), svInserito);
    }
}

TEST_F(ComandiPunti, LatitudineLimiteSoloColParalleloLimite) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtCoordinateVertice));
    const std::string prima = prova::ImprontaStato();
    EXPECT_FALSE(InserisciLatLim());
    AttendiUnMessaggio("Devi prima impostare il metodo del Parallelo Limite");
    EXPECT_TRUE(tastierino.richieste.empty());
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

TEST_F(ComandiPunti, LatitudineLimiteSpostaIVerticiDelParallelo) {
    ASSERT_NO_FATAL_FAILURE(Prepara(mtParalleloLimite));
    const double a1 = w.DLonA1;
    // One degree above the minimum; the assertion that follows makes sure the answer is within the
    // range offered.
    const double nuova = w.LatLimMin + 1;
    ASSERT_LT(nuova, w.LatLimMax);
    const double latLim = sp.LatLim;
    tastierino.Rispondi(nuova);
    ASSERT_TRUE(InserisciLatLim());
    const TRichiestaTastierino& r = tastierino.richieste.at(0);
    EXPECT_EQ(r.Tipo, tvLatitudine);
    EXPECT_FALSE(r.Nuovo);
    // Here the reference is the value of elV1La, where the other parameters pass 1 or -1.
    EXPECT_EQ(r.Riferimento, Valore(elV1La));
    EXPECT_EQ(r.Minimo, w.LatLimMin);
    EXPECT_EQ(r.Massimo, w.LatLimMax);
    EXPECT_EQ(r.Valore, latLim);
    EXPECT_EQ(sp.LatLim, nuova);
    // DLonA1 depends on the limiting latitude and must be recomputed with it, or the new line
    // would be built on the old vertices of the parallel.
    EXPECT_NE(w.DLonA1, a1);
    EXPECT_EQ(Stato(elMetodo), svInserito);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

}  // namespace
