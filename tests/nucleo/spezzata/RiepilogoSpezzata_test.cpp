/*
 * Checks the summary texts of a broken line: how a time is written, the nine lines made from
 * filled texts, and the cases where filling is refused. The tests put distances, times and
 * parameters straight into the schema and the Spezzata() record, then fill a TTestiRiepilogo and
 * read its fields or its lines. AggiornaRiepilogo accepts a broken line only if its length lies
 * strictly between mo and ml, so the numbers set by Traversata satisfy that until a test changes
 * them.
 */
#include "nucleo/spezzata/RiepilogoSpezzata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

using Riepilogo = StatoPulito;

TEST(RiepilogoSpezzata, TestoDelTempo) {
    const struct {
        double ore;
        const char* testo;
    } casi[] = {
        {36.5, "36.5 = 1d 12h30m00s"},     {2.25, "2.25 = 0d 02h15m00s"},
        {0, "0 = 0d 00h00m00s"},           {250.775125, "250.775 = 10d 10h46m30s"},
        {47.9999999, "48 = 2d 00h00m00s"},  // days and time split together
        {-2.25, "-2.25 = -0d 02h15m00s"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoTempoRiepilogo(c.ore), c.testo) << c.ore;
}

// A passage and a broken line set by hand: ml 120, Dt 12, mo 119.5, the line 119.8 miles long.
void Traversata(int metodo) {
    ImpostaValore(elMl, 120, svCalcolato);
    ImpostaValore(elDt, 12, svCalcolato);
    ImpostaValore(elMo, 119.5, svCalcolato);
    ImpostaValore(elMetodo, metodo, svCalcolato);
    Spezzata().MlSpezzata = 119.8;
    Spezzata().DtSpezzata = 11.98;
}

void Parametri(double dlonp, int nrpt) {
    Schema().Valori[grPercorso2][5] = dlonp;
    // The state element is a signed byte, so the count passes through an unsigned one to keep its
    // eight bits: 200 is stored as -56 and reads back as 200.
    Schema().Stati[grPercorso2][5] = static_cast<std::int8_t>(static_cast<std::uint8_t>(nrpt));
}

TEST_F(Riepilogo, MetodoUnoConNrPtImpostatoLeNoveRighe) {
    Traversata(1);
    Parametri(-2.5, 7);
    Spezzata().ParametroImpostato = 1;
    TTestiRiepilogo t;
    ASSERT_TRUE(AggiornaRiepilogo(t));
    EXPECT_EQ(RigheRiepilogo(t),
              (std::vector<std::string>{
                  "RIEPILOGO DELLA SPEZZATA:",
                  "\tLossodromia 120 (mg); \t12 = 0d 12h00m00s (ore = d  h m s)",
                  "\tSpezzata 119.8 (mg); \t11.98 = 0d 11h58m48s (ore = d  h m s)",
                  "\tRisparmi 0.2 (mg); \t0.02 = 0d 00h01m12s (ore = d  h m s)",
                  "\tPunti",
                  "\t\t*Numero = 7",
                  "\t\tDiff.za di longitudine = 2°30'.0W",
                  "_______",
                  "* Valore impostato",
              }));
}

TEST_F(Riepilogo, AsteriscoDavantiPerIMetodiDaUnoATreDietroPerIlPratico) {
    const struct {
        int metodo;
        int impostato;  // ParametroImpostato or ParametroPratico
        const char *ptcr, *primo, *secondo, *valorePrimo, *valoreSecondo;
    } casi[] = {
        {1, 2, "Punti", "Numero", "*Diff.za di longitudine", "200", "2°30'.0W"},
        {3, 1, "Punti", "*Numero", "Diff.za di longitudine", "200", "2°30'.0W"},
        {4, 2, "Cambio rotta", "Cammino", "Tempo *", "30 miglia", "2.5 ore"},
        {4, 1, "Cambio rotta", "Cammino *", "Tempo", "30 miglia", "2.5 ore"},
    };
    for (const auto& c : casi) {
        Traversata(c.metodo);
        Parametri(-2.5, 200);  // NrPt is a raw byte: 200 is not a negative state
        // Both fields get the same number because the method decides which one counts:
        // ParametroImpostato for 1 to 3, ParametroPratico for 4.
        Spezzata().ParametroImpostato = static_cast<std::uint8_t>(c.impostato);
        Spezzata().ParametroPratico = static_cast<std::uint8_t>(c.impostato);
        Spezzata().DmP = 30;
        Spezzata().DtP = 2.5;
        TTestiRiepilogo t;
        CompilaRiepilogo(t);
        EXPECT_EQ(t.PtCr, c.ptcr) << c.metodo;
        EXPECT_EQ(t.Lab_NrPt, c.primo) << c.metodo;
        EXPECT_EQ(t.Lab_DLonP, c.secondo) << c.metodo;
        EXPECT_EQ(t.Val_NrPt, c.valorePrimo) << c.metodo;
        EXPECT_EQ(t.Val_DLonP, c.valoreSecondo) << c.metodo;
    }
}

// Both bounds are excluded: a length equal to mo or to ml is refused just like one outside them.
TEST_F(Riepilogo, FuoriTraCircoloMassimoELossodromiaITestiRestano) {
    const double lunghezze[] = {119.5, 120, 121, 100};  // = mo, = ml, > ml, < mo
    for (double ml : lunghezze) {
        Traversata(1);
        Spezzata().MlSpezzata = ml;
        TTestiRiepilogo t;
        EXPECT_FALSE(AggiornaRiepilogo(t)) << ml;
        const auto righe = RigheRiepilogo(t);
        // Asserted, not expected, because the indexing below needs all nine lines to exist.
        ASSERT_EQ(righe.size(), 9u);
        EXPECT_EQ(righe[1], "\tLossodromia err (mg); \terr (ore = d  h m s)");
        EXPECT_EQ(righe[4], "\tPunti");
        EXPECT_EQ(righe[5], "\t\tNumero = err");
        EXPECT_EQ(righe[6], "\t\tDifferenza di longitudine = err");
    }
    // The texts of an earlier filling stay too.
    Traversata(1);
    TTestiRiepilogo t;
    ASSERT_TRUE(AggiornaRiepilogo(t));
    Spezzata().MlSpezzata = 130;
    EXPECT_FALSE(AggiornaRiepilogo(t));
    EXPECT_EQ(t.S_Ml, "119.8");
}

}  // namespace
