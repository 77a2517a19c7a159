/*
 * Checks how a number is asked for: Tastierino passes a request and the caller's variable to the
 * installed handler, and its result tells whether a value was accepted. Acceptance also clears the
 * SchemaSalvato flag, while a refusal leaves flag and variable alone. The last test replaces the
 * handler with a scripted keypad that replays queued answers.
 */
#include "nucleo/schema/CanaleTastierino.h"

#include <gtest/gtest.h>

#include "Supporto.h"
#include "nucleo/schema/Schema.h"

namespace {

using CanaleTastierino = StatoPulito;

TEST_F(CanaleTastierino, SenzaGestoreComeUnaTastieraAnnullata) {
    SchemaSalvato() = true;
    double v = 12.5;
    EXPECT_FALSE(Tastierino(tvVelocita, false, 0, 0, 0, v));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(SchemaSalvato());
}

TEST_F(CanaleTastierino, IlGestoreRiceveLaRichiestaEDaIlValore) {
    SchemaSalvato() = true;
    TRichiestaTastierino vista;
    bool accetta = false;
    // The lambda holds references to locals, so it has to be uninstalled before the test returns,
    // as the last line does.
    TGestoreTastierino precedente =
        ImpostaGestoreTastierino([&](const TRichiestaTastierino& r, double& valore) {
            vista = r;
            if (accetta) valore = 44.4;
            return accetta;
        });
    EXPECT_FALSE(precedente);

    double v = 10;
    EXPECT_FALSE(Tastierino(tvLatitudine, true, 1, -80, 80, v));
    EXPECT_EQ(vista.Tipo, tvLatitudine);
    EXPECT_TRUE(vista.Nuovo);
    EXPECT_EQ(vista.Riferimento, 1);
    EXPECT_EQ(vista.Minimo, -80);
    EXPECT_EQ(vista.Massimo, 80);
    // The request carries the variable's current value, here 10, along with the limits.
    EXPECT_EQ(vista.Valore, 10);
    EXPECT_EQ(v, 10);
    EXPECT_TRUE(SchemaSalvato());

    accetta = true;
    EXPECT_TRUE(Tastierino(tvLatitudine, false, 0, -90, 90, v));
    EXPECT_EQ(v, 44.4);
    EXPECT_FALSE(vista.Nuovo);
    EXPECT_FALSE(SchemaSalvato());

    // The setter gives back the handler it replaces.
    EXPECT_TRUE(ImpostaGestoreTastierino(nullptr));
}

TEST_F(CanaleTastierino, LaTastieraScrittaRispondeInOrdineEPoiAnnulla) {
    TastierinoScritto tastiera;
    tastiera.Rispondi(3);
    tastiera.Annulla();
    double v = 1;
    EXPECT_TRUE(Tastierino(tvPunti, false, 1, 1, 99, v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(Tastierino(tvPunti, false, 1, 1, 99, v));
    // The queue held one answer and one cancellation; once it is empty, further requests are
    // cancelled too.
    EXPECT_FALSE(Tastierino(tvPunti, false, 1, 1, 99, v));
    EXPECT_EQ(v, 3);
    ASSERT_EQ(tastiera.richieste.size(), 3u);
    // Cancelled requests are recorded as well. The second one shows 3 because the first answer had
    // already changed v.
    EXPECT_EQ(tastiera.richieste[1].Valore, 3);
}

}  // namespace
