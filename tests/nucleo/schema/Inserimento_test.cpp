/*
 * Exercises the path by which a user's value enters the route scheme: whether an element may be
 * edited, the keypad limits, the check that departure and arrival do not coincide, then storing,
 * history and solving. The scheme is state shared through free functions such as ImpostaValore,
 * Valore and Stato, which the tests use both to prepare a case and to inspect it. Messages to the
 * user are collected in messaggi.chiamate, so a test can check that a refusal speaks once and a
 * success stays silent. Storing comes before solving, and a failed solve must put the stored
 * elements back.
 */
#include "nucleo/schema/Inserimento.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "Supporto.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"

namespace {

// A value stored as entered, without the edit path.
void Inserisci(int g, int e, double v) {
    // Nothing is added to the history, so tests that prepare the scheme this way can still expect
    // StoriaModifiche()[0] to be blank.
    ImpostaValore(g, e, v, svInserito);
}

using PercorsoModifica = StatoPulito;

// ---------------------------------------------------------------------------------------------
// What may be edited.

TEST(ElementiDigitabili, EstremiEPrimeDueRigheDelPercorso) {
    // Both loops run from -1 up to the count itself, one step outside the range at either end, so
    // that invalid indices are shown to be refused rather than read.
    for (int g = -1; g <= NumeroGruppi; ++g) {
        for (int e = -1; e <= NumeroElementi; ++e) {
            const bool valido = ElementoValido(g, e);
            const bool estremo = g == grPartenza || g == grArrivo;
            const bool percorso = g == grPercorso1 || g == grPercorso2;
            EXPECT_EQ(ElementoDigitabile(g, e), valido && (estremo || e <= 1)) << g << ", " << e;
            // Elements 2 to 4 of the two middle groups are the ones told apart here; the check
            // above already shows that they cannot be keyed in.
            EXPECT_EQ(ElementoOrtodromico(g, e), percorso && e >= 2 && e <= 4) << g << ", " << e;
        }
    }
}

TEST_F(PercorsoModifica, UnValoreCalcolatoNonSiModifica) {
    ImpostaValore(elArLa, 10, svCalcolato);
    Inserisci(3, 1, 5);
    EXPECT_TRUE(ModificaConsentita(3, 1));
    EXPECT_TRUE(ModificaConsentita(3, 2));  // empty
    EXPECT_TRUE(ModificaConsentita(7, 0));  // outside the record: nothing to refuse
    // The permitted cases must be silent, so that the one message counted below can come only from
    // the refusal of the computed element.
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_FALSE(ModificaConsentita(3, 0));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Modifica", "!", "O", "O",
                                              "Non puoi modificare un valore calcolato", "", ""});
}

TEST(LimitiTastierino, PerTipo) {
    struct Caso {
        int tipo;
        double minimo, massimo;
    };
    // The types from tvOra on give 0 for both bounds.
    const Caso casi[] = {{tvLatitudine, -90, 90}, {tvLongitudine, -180, 180},
                         {tvCammino, 1, 10800},   {tvIntervallo, 0.1, 999.999},
                         {tvOra, 0, 0},           {tvData, 0, 0},
                         {tvRotta, 0, 0},         {tvVelocita, 0, 0},
                         {tvPunti, 0, 0},         {tvMetodo, 0, 0}};
    for (const Caso& c : casi) {
        EXPECT_EQ(LimitiTastierino(c.tipo).Minimo, c.minimo) << c.tipo;
        EXPECT_EQ(LimitiTastierino(c.tipo).Massimo, c.massimo) << c.tipo;
    }
}

// The value under test is passed as a candidate for gruppo and elemento, while estremi describes
// what the scheme already holds. An empty optional leaves that coordinate unset, which differs
// from storing 0.
struct Coincidenza {
    const char* nome;
    int gruppo, elemento;
    double valore;
    std::array<std::optional<double>, 4> estremi;  // departure lat, lon, arrival lat, lon
    bool atteso;
    friend void PrintTo(const Coincidenza& c, std::ostream* os) { *os << c.nome; }
};

// The parameter comes through WithParamInterface because StatoPulito is already a test fixture;
// TestWithParam would bring in a second ::testing::Test base.
class Coincidenze : public StatoPulito, public ::testing::WithParamInterface<Coincidenza> {};

TEST_P(Coincidenze, EntroUnPrimoInEntrambeLeCoordinate) {
    const Coincidenza& c = GetParam();
    // Turns an index of estremi into group and element: index 2, the arrival latitude, goes to
    // group 3, element 0.
    const int posto[4][2] = {{0, 0}, {0, 1}, {3, 0}, {3, 1}};
    for (int i = 0; i < 4; ++i) {
        if (c.estremi[i]) Inserisci(posto[i][0], posto[i][1], *c.estremi[i]);
    }
    EXPECT_EQ(CoordinateCoincidenti(c.gruppo, c.elemento, c.valore), c.atteso);
}

// ---------------------------------------------------------------------------------------------
// Coinciding ends.

const double P = 1.0 / 60;
// Both differences must be within one minute of arc, so 0.9 in each coincides, while 1.1 in
// latitude alone does not. The candidate's own slot may be empty, but the other three coordinates
// must be known. Longitudes are compared around the circle: 179.999 and -179.999 are 0.002 degrees
// apart, about 0.12 minutes, and count as near.
INSTANTIATE_TEST_SUITE_P(
    Casi, Coincidenze,
    ::testing::Values(
        Coincidenza{
            "lat_arrivo_vicina", 3, 0, 44.4 + 0.9 * P, {{44.4, 8.9, {}, 8.9 + 0.9 * P}}, true},
        Coincidenza{"lat_arrivo_lontana", 3, 0, 44.4 + 1.1 * P, {{44.4, 8.9, {}, 8.9}}, false},
        Coincidenza{"lon_arrivo_ancora_vuota", 3, 0, 44.4, {{44.4, 8.9, {}, {}}}, false},
        Coincidenza{"partenza_incompleta", 0, 1, 8.9, {{{}, {}, 44.4, 8.9}}, false},
        Coincidenza{"lon_partenza_vicina", 0, 1, 8.9 - 0.5 * P, {{44.4, {}, 44.4, 8.9}}, true},
        Coincidenza{"altra_coordinata_lontana", 0, 1, 8.9, {{44.4, {}, 45.4, 8.9}}, false},
        Coincidenza{"oltre_il_meridiano_180", 3, 1, -179.999, {{10, 179.999, 10, {}}}, true},
        Coincidenza{"non_una_coordinata", 1, 0, 10, {{10, 10, 10, 10}}, false},
        Coincidenza{"valore_non_finito", 3, 0, std::nan(""), {{10, 10, {}, 10}}, false}));

// Both coordinates of an end at once, against the other end as it stands.
TEST_F(PercorsoModifica, PosizioneCoincidenteConLAltroEstremo) {
    struct Caso {
        const char* nome;
        int gruppo;
        double lat, lon;
        bool atteso;
    };
    // The departure at 44.4, 8.9; the arrival at 40.7, 179.999.
    Inserisci(0, 0, 44.4);
    Inserisci(0, 1, 8.9);
    Inserisci(3, 0, 40.7);
    Inserisci(3, 1, 179.999);
    // The group names the end being moved, and the pair is compared with the opposite end: 3
    // against the departure, 0 against the arrival. What the moved end holds at present plays no
    // part.
    const Caso casi[] = {
        {"arrivo_sulla_partenza", 3, 44.4 + 0.9 * P, 8.9 - 0.9 * P, true},
        {"arrivo_un_primo_a_nord", 3, 44.4 + 1.1 * P, 8.9, false},
        {"arrivo_un_primo_a_est", 3, 44.4, 8.9 + 1.1 * P, false},
        {"partenza_sull_arrivo_oltre_180", 0, 40.7, -179.999, true},
        {"partenza_altrove", 0, 40.7, 170, false},
        {"non_un_estremo", 1, 44.4, 8.9, false},
        {"valori_non_finiti", 3, std::nan(""), 8.9, false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(PosizioneCoincidente(c.gruppo, c.lat, c.lon), c.atteso) << c.nome;
    }
    // The other end not wholly known: nothing coincides.
    ImpostaValore(elArLo, 0, svVuoto);
    // This is the stored arrival to the digit, yet the answer is no, because its longitude has
    // just been marked empty.
    EXPECT_FALSE(PosizioneCoincidente(grPartenza, 40.7, 179.999));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// ---------------------------------------------------------------------------------------------
// Storing and solving.

TEST_F(PercorsoModifica, UnValoreRegistratoMemorizzatoERisolto) {
    Inserisci(0, 1, 8.9);
    Inserisci(3, 0, 40.7);
    Inserisci(3, 1, -74);
    ImpostaValore(elMetodo, 2, svCalcolato);  // a broken line chosen before the entry
    // The departure latitude is the last of the four coordinates to arrive, so this call has
    // enough to solve the route.
    EXPECT_TRUE(InserisciValore(elPaLa, 44.4));
    EXPECT_EQ(Valore(elPaLa), 44.4);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(StatoPrecedente(elPaLa), svVuoto);
    // The history holds group and element with the newest first, and an unused place equals a
    // default TModifica.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 0}));
    EXPECT_EQ(StoriaModifiche()[1], TModifica{});
    // A successful entry drops the method chosen earlier, even though the solve itself fills in
    // other elements.
    EXPECT_EQ(Stato(elMetodo), svVuoto);
    EXPECT_EQ(Stato(elRv), svCalcolato);
    EXPECT_EQ(Stato(elMo), svCalcolato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(PercorsoModifica, DueValoriPoiUnaSolaRisoluzione) {
    Inserisci(3, 0, 40.7);
    Inserisci(3, 1, -74);
    // The order of the list matters: elements are stored from first to last, and the history
    // follows that order.
    const TInserimento porto[] = {{elPaLa, 44.4}, {elPaLo, 8.9}};
    EXPECT_TRUE(InserisciValori(porto));
    EXPECT_EQ(Valore(elPaLa), 44.4);
    EXPECT_EQ(Valore(elPaLo), 8.9);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elPaLo), svInserito);
    // Longitude last, so it heads the history.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 1}));
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{0, 0}));
    EXPECT_EQ(Stato(elRi), svCalcolato);
}

// Departure 10°N 0° with Rv 0 and ml 3000 entered: the arrival lies at 60°N. Moving the departure
// to 60°N puts it at 110°N, and the solve fails.
void VersoNord() {
    // The first entries leave the route incomplete and still return true, so having too little to
    // solve is not a failure. At one minute of latitude per mile, 3000 is 50 degrees, which takes
    // 10 to 60. An ASSERT here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(InserisciValore(elRv, 0));
    ASSERT_TRUE(InserisciValore(elMl, 3000));
    ASSERT_TRUE(InserisciValore(elPaLa, 10));
    ASSERT_TRUE(InserisciValore(elPaLo, 0));
    ASSERT_NEAR(Valore(elArLa), 60, 1e-9);
}

TEST_F(PercorsoModifica, UnaRisoluzioneFallitaRimetteEntrambiGliElementi) {
    VersoNord();
    // Drops whatever the preparation produced, so that the count below covers the failed solve
    // alone.
    messaggi.chiamate.clear();

    const TInserimento valori[] = {{elPaLa, 60}, {elPaLo, 5}};
    EXPECT_FALSE(InserisciValori(valori));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Fuori campo");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Latitudine di Arrivo");
    EXPECT_EQ(Valore(elPaLa), 10);
    EXPECT_EQ(Valore(elPaLo), 0);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elPaLo), svInserito);
    // The history keeps the edit; the arrival stays as the earlier solve left it.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 1}));
    EXPECT_NEAR(Valore(elArLa), 60, 1e-9);

    // From empty: both go back to empty.
    AzzeraSchema();
    ASSERT_TRUE(InserisciValore(elRv, 0));
    ASSERT_TRUE(InserisciValore(elMl, 3000));
    // The same values fail again, but now there is nothing earlier to return to: the state must go
    // back to empty and the value to 0, not just one of the two.
    EXPECT_FALSE(InserisciValori(valori));
    EXPECT_EQ(Stato(elPaLa), svVuoto);
    EXPECT_EQ(Stato(elPaLo), svVuoto);
    EXPECT_EQ(Valore(elPaLa), 0);
    EXPECT_EQ(Valore(elPaLo), 0);
}

TEST_F(PercorsoModifica, UnElementoDueVolteTornaACioCheAvevaPrima) {
    VersoNord();
    // With the same element listed twice, undoing must reach the value from before the first
    // write: 10 becomes 20, then 60, the solve fails at 110 degrees north, and 10 has to return,
    // not 20.
    const TInserimento valori[] = {{elPaLa, 20}, {elPaLa, 60}};
    EXPECT_FALSE(InserisciValori(valori));
    EXPECT_EQ(Valore(elPaLa), 10);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    // The 60 in the middle would fail if it were solved, so success here shows that the solve runs
    // once, on the final 20, which puts the arrival at 70 degrees north.
    const TInserimento passa[] = {{elPaLa, 60}, {elPaLa, 20}};
    EXPECT_TRUE(InserisciValori(passa));
    EXPECT_EQ(Valore(elPaLa), 20);
}

TEST_F(PercorsoModifica, FuoriDalloSchemaONienteNonCambiaNulla) {
    ImpostaValore(elMetodo, 1, svCalcolato);
    // The first entry is valid and the second lies outside the scheme. The latitude must stay
    // empty, so the whole list has to be checked before anything is written.
    const TInserimento fuori[] = {{elPaLa, 44.4}, {{grArrivo, 6}, 1}};
    EXPECT_FALSE(InserisciValori(fuori));
    // An empty list counts as nothing done: it returns false and leaves the chosen method and the
    // history alone.
    EXPECT_FALSE(InserisciValori({}));
    EXPECT_EQ(Stato(elPaLa), svVuoto);
    EXPECT_EQ(Stato(elMetodo), svCalcolato);
    EXPECT_EQ(StoriaModifiche()[0], TModifica{});
}

TEST_F(PercorsoModifica, RegistraInseritiSenzaRisolvere) {
    // Marked as computed to show that RegistraInseriti overwrites such an element, whereas
    // ModificaElemento refuses it.
    ImpostaValore(elPaOraF, 3, svCalcolato);
    Inserisci(0, 1, 15);
    ImpostaValore(elMetodo, 1, svCalcolato);
    const TInserimento valori[] = {{elPaOraF, 10.5}, {elPaDataF, 700000}};
    RegistraInseriti(valori);
    EXPECT_EQ(Stato(elPaOraF), svInserito);
    EXPECT_EQ(Valore(elPaDataF), 700000);
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 3}));
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{0, 2}));
    EXPECT_EQ(Stato(elPaOraG), svVuoto);  // not solved
    // Unlike InserisciValori, this path keeps the chosen method; a caller that relies on it must
    // solve and clear for itself.
    EXPECT_EQ(Stato(elMetodo), svCalcolato);
}

// ---------------------------------------------------------------------------------------------
// One element through the keypad.

TEST_F(PercorsoModifica, ModificaElementoChiedeAlTastierinoEMemorizza) {
    TastierinoScritto tastiera;
    // Set beforehand so that the change to false is visible once the edit has gone through.
    SchemaSalvato() = true;
    tastiera.Rispondi(1000);
    EXPECT_TRUE(ModificaElemento(2, 0));
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    EXPECT_EQ(tastiera.richieste[0].Tipo, tvCammino);
    // Nuovo is true because the element was empty; the second request, on a stored 1000, has it
    // false and carries that value. The bounds are those LimitiTastierino gives for tvCammino.
    EXPECT_TRUE(tastiera.richieste[0].Nuovo);
    EXPECT_EQ(tastiera.richieste[0].Minimo, 1);
    EXPECT_EQ(tastiera.richieste[0].Massimo, 10800);
    EXPECT_EQ(Valore(elMl), 1000);
    EXPECT_EQ(Stato(elMl), svInserito);
    EXPECT_FALSE(SchemaSalvato());

    // A change opens on the value; cancelled, nothing changes.
    EXPECT_FALSE(ModificaElemento(2, 0));
    ASSERT_EQ(tastiera.richieste.size(), 2u);
    EXPECT_FALSE(tastiera.richieste[1].Nuovo);
    EXPECT_EQ(tastiera.richieste[1].Valore, 1000);
    EXPECT_EQ(Valore(elMl), 1000);

    // Not keyed in, or computed: no keypad.
    EXPECT_FALSE(ModificaElemento(1, 2));
    ImpostaValore(elVp, 12, svCalcolato);
    EXPECT_FALSE(ModificaElemento(1, 1));
    // The count is still 2, so both refusals came before the keypad was opened. Only the computed
    // element produces a message; one that can never be keyed in is refused silently.
    EXPECT_EQ(tastiera.richieste.size(), 2u);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Modifica");
}

TEST_F(PercorsoModifica, ModificaElementoRifiutaCoordinateCoincidenti) {
    Inserisci(0, 0, 44.4);
    Inserisci(0, 1, 8.9);
    Inserisci(3, 1, 8.9 + 0.5 / 60);
    TastierinoScritto tastiera;
    // Half a minute in latitude on top of half a minute in longitude puts the arrival within reach
    // of the departure. The check needs the typed value, so it runs after the keypad answers but
    // before anything is stored or added to the history.
    tastiera.Rispondi(44.4 + 0.5 / 60);
    EXPECT_FALSE(ModificaElemento(3, 0));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Errore", "!", "O", "O",
                        "Le coordinate di partenza e di arrivo coincidono.", "", ""});
    EXPECT_EQ(Stato(elArLa), svVuoto);
    EXPECT_EQ(StoriaModifiche()[0], TModifica{});
    // A minute and a half away: stored.
    tastiera.Rispondi(44.4 + 1.5 / 60);
    // The longitude is still half a minute away, so distance in one coordinate is enough for the
    // ends to count as separate.
    EXPECT_TRUE(ModificaElemento(3, 0));
    EXPECT_EQ(Stato(elArLa), svInserito);
}

}  // namespace
