/*
 * Tests the plan of a passage and the way its pieces are laid out on pages. The plan gathers the
 * title, the schema's lines, one row per point and the summary; the tests activate the broken
 * line, take the point list from it and compare the parts with fixed texts and with the functions
 * that write the same values elsewhere. One test leaves out the times and some groups, down to a
 * plan with nothing in it. The pagination needs no passage: it works on heights alone, from a
 * table of cases.
 */
#include "nucleo/esportazioni/PianoTraversata.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/RiepilogoSpezzata.h"

namespace {

using Piano = StatoPulito;

TEST_F(Piano, UnaTraversataConIlSuoSchemaLaTabellaEIlRiepilogo) {
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 1, 10))));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    Descrizione() = " Lisbona - New York ";
    DescrizioneValida() = true;
    const int m = static_cast<int>(Valore(elMetodo));
    const TListaPunti lista = ListaPunti(m);
    const TPianoTraversata piano = PianoTraversata(lista);

    EXPECT_EQ(piano.Titolo, "Lisbona - New York");
    EXPECT_EQ(piano.Metodo, NomiMetodi[static_cast<std::size_t>(m)]);
    EXPECT_EQ(piano.Schema, RigheSchema({cgValori, cgValori, cgValori}, true));
    ASSERT_FALSE(piano.Schema.empty());
    // The route's values as the main window shows them, not with all the report's decimals.
    const std::vector<std::string> percorso(piano.Schema.begin() + 7, piano.Schema.begin() + 16);
    // These are the nine lines from index 7 on, starting at the route's heading. The time follows
    // from the distance and the speed: 3009.3 / 12 = 250.775.
    EXPECT_EQ(percorso,
              (std::vector<std::string>{"PERCORSO:", "Lossodromia", "\tRv = 272°17'.1",
                                        "\tVp = 12 \u00B9", "\tml = 3009.3", "\tDt = 250.775",
                                        "Ortodromia", "\tRi = 294°08'.7", "\tmo = 2927.2"}));
    EXPECT_EQ(piano.Schema.front(), "PARTENZA: ");
    EXPECT_EQ(piano.Schema[1], "\tLat = 38°42'.0N \u00B9");

    // One row per point: the point's columns as the list writes them, the leg leaving it.
    ASSERT_EQ(piano.Righe.size(), lista.Punti.size());
    const auto righeLista = RigheLista(lista);
    for (std::size_t i = 0; i < piano.Righe.size(); ++i) {
        const TRigaPiano& r = piano.Righe[i];
        const auto colonne = DividiRiga(righeLista[2 * i]);
        EXPECT_EQ(r.Etichetta + "  " + r.Latitudine + "  " + r.Longitudine, SenzaSpazi(colonne[0]))
            << i;
        EXPECT_EQ(r.OraLocale, colonne[1]) << i;
        EXPECT_EQ(r.OraGreenwich, colonne[2]) << i;
        if (i + 1 < piano.Righe.size()) {
            EXPECT_EQ(r.Rotta + "  " + r.Cammino + "  " + r.Tempo, righeLista[2 * i + 1]) << i;
        } else {
            EXPECT_EQ(r.Rotta + r.Cammino + r.Tempo, "");
        }
    }
    EXPECT_EQ(piano.Righe.front().Etichetta, "A");
    EXPECT_EQ(piano.Righe.front().OraLocale, "08:00:00  10-01-2024");
    EXPECT_EQ(piano.Righe.back().Etichetta, "B");
    const auto colonne = ColonnePianoRiga(piano.Righe.front());
    EXPECT_EQ(colonne[0], "A");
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
    // The middle group is the route: with the other two left out, its heading is the first schema
    // line.
    const TPianoTraversata piano = PianoTraversata(lista, {cgEsclusa, cgValori, cgEsclusa});
    // Without a description, named by its ends.
    EXPECT_EQ(piano.Titolo, "38°42'.0N 9°08'.0W – 40°42'.0N 74°01'.0W");
    EXPECT_EQ(piano.Schema.front(), "PERCORSO:");
    ASSERT_FALSE(piano.Righe.empty());
    for (const TRigaPiano& r : piano.Righe) {
        EXPECT_EQ(r.Tempo + r.OraLocale + r.OraGreenwich, "") << r.Etichetta;
    }
    EXPECT_NE(piano.Righe.front().Cammino, "");

    // Nothing at all to report: no schema lines and, without a line, no summary.
    const TPianoTraversata vuoto = PianoTraversata({}, {cgEsclusa, cgEsclusa, cgEsclusa});
    EXPECT_TRUE(vuoto.Schema.empty());
    EXPECT_TRUE(vuoto.Righe.empty());
    EXPECT_TRUE(vuoto.Riepilogo.empty());
}

// The pagination of the plan by heights alone, on pages from 0 down to 10 (2 to 10 where said).
TEST(Impagina, IPezziVannoAPaginaSecondoLeLoroRegole) {
    // A piece of height h; a heading with `titolo`; with its heading `ripeti` repeated.
    const auto P = [](double h, bool titolo = false, std::optional<std::size_t> ripeti = {}) {
        TPezzoPagina p;
        p.Altezza = h;
        p.ConIlSeguente = titolo;
        // An index into the list of pieces, not a height: the piece to place again at the top of a
        // new page.
        p.Ripeti = ripeti;
        return p;
    };
    // Each expected place is a page, a height on it and the index of the piece. With a heading of
    // 4 and pieces of 3, the first page is full at 4 + 3 + 3 = 10; the next piece opens page 1,
    // where piece 0 comes again at 0 and piece 3 stands at 4, so there can be more places than
    // pieces. A heading moves with its follower: ending at 4 + 4 + 1 = 9 it would fit, but the 3
    // after it would not. A repeat index outside the list repeats nothing.
    const struct {
        const char* caso;
        std::vector<TPezzoPagina> pezzi;
        double alto;
        std::vector<TPostoPagina> posti;
    } casi[] = {
        {"nessun pezzo", {}, 0, {}},
        {"tutti in una pagina", {P(3), P(3), P(3)}, 0, {{0, 0, 0}, {0, 3, 1}, {0, 6, 2}}},
        {"una pagina piena fino al fondo", {P(5), P(5)}, 0, {{0, 0, 0}, {0, 5, 1}}},
        {"chi non ci sta apre la pagina dopo",
         {P(4), P(4), P(4)},
         0,
         {{0, 0, 0}, {0, 4, 1}, {1, 0, 2}}},
        {"dall'alto della pagina", {P(5), P(5.5)}, 2, {{0, 2, 0}, {1, 2, 1}}},
        {"un titolo va col pezzo che segue",
         {P(4), P(4), P(1, true), P(3)},
         0,
         {{0, 0, 0}, {0, 4, 1}, {1, 0, 2}, {1, 1, 3}}},
        {"e così una fila di titoli",
         {P(6), P(1, true), P(1, true), P(3)},
         0,
         {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {1, 2, 3}}},
        {"un titolo in fondo al flusso", {P(9), P(2, true)}, 0, {{0, 0, 0}, {1, 0, 1}}},
        {"un titolo che ci sta col seguente resta",
         {P(6), P(1, true), P(3)},
         0,
         {{0, 0, 0}, {0, 6, 1}, {0, 7, 2}}},
        {"un pezzo più alto di una pagina",
         {P(2), P(12), P(2)},
         0,
         {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}}},
        {"in cima alla prima pagina resta", {P(12)}, 0, {{0, 0, 0}}},
        {"la testata si ripete sulla pagina nuova",
         {P(4, true), P(3, false, 0), P(3, false, 0), P(3, false, 0)},
         0,
         {{0, 0, 0}, {0, 4, 1}, {0, 7, 2}, {1, 0, 0}, {1, 4, 3}}},
        {"una testata che non c'è", {P(8), P(3, false, 5)}, 0, {{0, 0, 0}, {1, 0, 1}}},
    };
    for (const auto& c : casi) {
        // The heights are whole numbers or halves, exact in a double, so the places can be
        // compared without a tolerance.
        EXPECT_EQ(Impagina(c.pezzi, c.alto, 10), c.posti) << c.caso;
    }
}

}  // namespace
