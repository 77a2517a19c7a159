/*
 * Checks that AzzeraStatoProgramma puts the program's shared state back to its start values: the
 * schema with its history, the points module, the chart and the hooks through which other code
 * listens. One test moves that state away piece by piece, resets it once and reads the same pieces
 * back. The other makes sure that the message and keypad handlers still answer after a reset.
 */
#include "nucleo/programma/StatoProgramma.h"

#include <gtest/gtest.h>

#include "Supporto.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

using StatoProgramma = StatoPulito;

// Every record and hook away from its start value, then the one reset.
TEST_F(StatoProgramma, AzzeraOgniRecordEOgniAggancio) {
    ImpostaValore(elPaLa, 44.4, svInserito);
    // A second, different value for the same element, so that a previous value other than zero can
    // exist too.
    ImpostaValore(elPaLa, 45, svInserito);
    Schema().MarcheRegole[33] = 12;
    RegistraModifica(elPaLa);
    Descrizione() = "Genova";
    SchemaSalvato() = true;
    Spezzata().UltimoPunto = 5;
    ValoriSpezzata().NrPt = 7;
    StatoCarta().Zoom = 400;
    PuntiCarta().Intermedi = 3;
    MostraTestoMessaggio("10:15");
    int osservati = 0;
    // Installed after the two writes above, so the counter can only grow through the calls that
    // follow, the reset included.
    ImpostaOsservatoreSchema([&](int, int) { ++osservati; });
    ImpostaAscoltatoreSpezzata({[](int) {}, [](int) {}});
    ImpostaApriRiepilogo([] {});
    ImpostaOrologio([] { return 700000.5; });

    AzzeraStatoProgramma();

    EXPECT_EQ(osservati, 0);  // the observer went first: the reset is not drawn
    for (int g = 0; g < NumeroGruppi; ++g) {
        for (int e = 0; e < NumeroElementi; ++e) {
            EXPECT_EQ(Valore({g, e}), 0);
            EXPECT_EQ(Stato({g, e}), svVuoto);
            EXPECT_EQ(ValorePrecedente({g, e}), 0);
            EXPECT_EQ(StatoPrecedente({g, e}), svVuoto);
        }
    }
    EXPECT_EQ(Schema().MarcheRegole[33], 0);
    EXPECT_EQ(StoriaModifiche()[0], TModifica{});
    EXPECT_TRUE(Descrizione().empty());
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(Spezzata().UltimoPunto, 0);
    EXPECT_EQ(ValoriSpezzata().NrPt, 0);
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_EQ(PuntiCarta().Intermedi, 0);
    EXPECT_TRUE(TestoMessaggioMostrato().empty());
    // These calls return the hook they replace, so installing an empty one is also how the test
    // reads what the reset left behind.
    EXPECT_FALSE(ImpostaOsservatoreSchema(nullptr));
    const TAscoltatoreSpezzata ascoltatore = ImpostaAscoltatoreSpezzata({});
    EXPECT_FALSE(ascoltatore.RiempiLista);
    EXPECT_FALSE(ascoltatore.AggiornaBarraStato);
    EXPECT_FALSE(ImpostaApriRiepilogo(nullptr));
    // The environment is the caller's.
    EXPECT_EQ(DataOraAttuale(), 700000.5);
}

// The modal seams belong to whoever installed them: the reset leaves them in place.
TEST_F(StatoProgramma, LasciaIGestoriDiMessaggiETastierino) {
    TastierinoScritto tastiera;
    tastiera.Rispondi(3);
    AzzeraStatoProgramma();
    Messaggio("Marivo: Prova", "I", "O", "O", "", "", "");
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
    // Starts at 0, so the 3 can only come from the scripted answer.
    double v = 0;
    EXPECT_TRUE(Tastierino(tvPunti, true, 0, 1, 99, v));
    EXPECT_EQ(v, 3);
}

}  // namespace
