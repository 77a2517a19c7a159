/*
 * Checks that PianoTraversata gathers into one plan what the schema, the point list and the
 * summary produce separately. Both tests prepare the Lisbon passage, activate the line and build
 * the point list for the current method, in that order, before asking for the plan. Expected texts
 * come mostly from the functions behind those other views, so plan and views cannot drift apart
 * unnoticed.
 */
#include "punti/PianoTraversata.h"

#include <gtest/gtest.h>

#include <string>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "punti/MetodiSpezzata.h"
#include "punti/RiepilogoSpezzata.h"
#include "schema/Schema.h"
#include "schema/Valori.h"

namespace {

using Piano = StatoPulito;

TEST_F(Piano, UnaTraversataConIlSuoSchemaLaTabellaEIlRiepilogo) {
    // A fatal failure inside a helper only leaves the helper; the wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 1, 10))));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    Descrizione() = " Lisbona - New York ";
    const int m = static_cast<int>(Valore(elMetodo));
    const TListaPunti lista = ListaPunti(m);
    const TPianoTraversata piano = PianoTraversata(lista);

    EXPECT_EQ(piano.Titolo, "Lisbona - New York");
    EXPECT_EQ(piano.Metodo, NomiMetodi[static_cast<std::size_t>(m)]);
    // No groups were passed above, so this also pins the default: values for all three.
    EXPECT_EQ(piano.Schema, RigheSchema({cgValori, cgValori, cgValori}));
    ASSERT_FALSE(piano.Schema.empty());
    EXPECT_EQ(piano.Schema.front(), "PARTENZA: ");
    EXPECT_EQ(piano.Schema[1], "\tLat = 38°42'.0N \u00B9");

    // One row per point: the point's columns as the list writes them, the leg leaving it.
    ASSERT_EQ(piano.Righe.size(), lista.Punti.size());
    const auto righeLista = RigheLista(lista);
    for (std::size_t i = 0; i < piano.Righe.size(); ++i) {
        const TRigaPiano& r = piano.Righe[i];
        // The list alternates point and leg rows: with two points, rows 0 and 2 are points and row
        // 1 is the leg between them.
        const auto colonne = DividiRiga(righeLista[2 * i]);
        EXPECT_EQ(r.Etichetta + "  " + r.Latitudine + "  " + r.Longitudine, SenzaSpazi(colonne[0]))
            << i;
        EXPECT_EQ(r.OraLocale, colonne[1]) << i;
        EXPECT_EQ(r.OraGreenwich, colonne[2]) << i;
        if (i + 1 < piano.Righe.size()) {
            EXPECT_EQ(r.Rotta + "  " + r.Cammino + "  " + r.Tempo, righeLista[2 * i + 1]) << i;
        } else {
            // No leg leaves the last point, so its three leg fields stay empty.
            EXPECT_EQ(r.Rotta + r.Cammino + r.Tempo, "");
        }
    }
    EXPECT_EQ(piano.Righe.front().Etichetta, "A");
    EXPECT_EQ(piano.Righe.front().OraLocale, "08:00:00  10-01-2024");
    EXPECT_EQ(piano.Righe.back().Etichetta, "B");
    const auto colonne = ColonnePianoRiga(piano.Righe.front());
    EXPECT_EQ(colonne[0], "A");
    // Greenwich time is one hour ahead of the local 08:00:00.
    EXPECT_EQ(colonne[7], "09:00:00  10-01-2024");

    TTestiRiepilogo testi;
    ASSERT_TRUE(AggiornaRiepilogo(testi));
    EXPECT_EQ(piano.Riepilogo, RigheRiepilogo(testi));
    EXPECT_EQ(piano.Riepilogo[2].substr(0, 10), "\tSpezzata ");
}

TEST_F(Piano, SenzaOrariEConGruppiEsclusi) {
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    const TListaPunti lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    const TPianoTraversata piano = PianoTraversata(lista, {cgEsclusa, cgValori, cgEsclusa});
    // No description is set here, and the title becomes "Marivo".
    EXPECT_EQ(piano.Titolo, "Marivo");
    // With the first group excluded, the second group's heading opens the schema.
    EXPECT_EQ(piano.Schema.front(), "PERCORSO:");
    ASSERT_FALSE(piano.Righe.empty());
    for (const TRigaPiano& r : piano.Righe) {
        // The joined text is empty only if all three fields are.
        EXPECT_EQ(r.Tempo + r.OraLocale + r.OraGreenwich, "") << r.Etichetta;
    }
    // Distance needs no times, so it remains.
    EXPECT_NE(piano.Righe.front().Cammino, "");

    // Nothing at all to report: no schema lines and, without a line, no summary.
    const TPianoTraversata vuoto = PianoTraversata({}, {cgEsclusa, cgEsclusa, cgEsclusa});
    EXPECT_TRUE(vuoto.Schema.empty());
    EXPECT_TRUE(vuoto.Righe.empty());
    EXPECT_TRUE(vuoto.Riepilogo.empty());
}

}  // namespace
