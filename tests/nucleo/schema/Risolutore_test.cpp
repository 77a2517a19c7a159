/*
 * Drives the solver that completes the schema of a voyage: from the elements entered, numbered
 * rules compute the missing ones. PassoRisolutore applies the rules once, and Risolvi repeats the
 * pass until the values settle, a rule fails or the limit on passes is reached. Their results have
 * opposite senses: true means success from PassoRisolutore and failure from Risolvi. A rule takes
 * a slot when it fires, which keeps rival rules off the same elements, so the order of entries
 * matters. The tests share one global schema with its edit history, and read the messages shown
 * through the fixture's messaggi.
 */
#include "nucleo/schema/Risolutore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Supporto.h"
#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

const std::string TestoFuoriCampo =
    "Con i dati inseriti questo valore eccede i limiti minimo-massimo.";
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Dates are kept as day numbers in the same double array as the other values, so D + 1 is simply
// the next day.
double Giorno(int anno, int mese, int giorno) {
    return static_cast<double>(GiornoDaData(anno, mese, giorno));
}

// A value keyed in by the user, as the main window stores it.
void Inserisci(int g, int e, double valore) {
    // This feeds the history that the note of a failure message lists. Tests that imitate values
    // read from a file call ImpostaValore alone.
    RegistraModifica(g, e);
    ImpostaValore(g, e, valore, svInserito);
}

double V(int g, int e) {
    return Schema().Valori[g][e];
}
int S(int g, int e) {
    return Schema().Stati[g][e];
}
// The mark is the number of the rule that owns the slot, or 0 when it is free. Rules 6 and 11
// compete for slot 31, for example.
int Marca(int slot) {
    return Schema().MarcheRegole[slot];
}

// The heading names the element that went out of range, and the note lists the latest entries as
// the ones to check again.
void AttendiFuoriCampo(const TMessaggio& m, const std::string& testata, const std::string& nota) {
    ControllaMessaggio(m, {"Marivo: Fuori campo", "S", "O", "O", testata, TestoFuoriCampo, nota});
}

// ---------------------------------------------------------------------------------------------
// One table of entry sequences: every entry is followed by Risolvi, as the keypad does; only the
// last solve may fail.

struct TVoce {
    // Group and element. Groups 0 and 3 are departure and arrival, each with latitude, longitude,
    // local time, local date, Greenwich time and Greenwich date as elements 0 to 5. Group 1 holds
    // Rv, Vp, Ri and the latitude and longitude of the first vertex; group 2 holds ml, Dt, mo and
    // the second vertex.
    int g, e;
    double valore;
};
struct TAtteso {
    // An element expected to be empty is still compared by value: it must hold 0, not a leftover
    // figure.
    int g, e;
    double valore;
    int stato;
};
struct TCaso {
    // Also used unchanged as the name of the generated test, so it must be unique in the table and
    // made of letters and digits.
    const char* nome;
    std::vector<TVoce> voci;
    std::vector<TAtteso> attesi;
    // A failing rule keeps its mark although its targets stay empty, so failing cases list marks
    // as well. A mark of 0 checks that a slot was left free.
    std::vector<std::pair<int, int>> marche;  // slot, mark
    std::string testataErrore;                // empty: the last solve succeeds
};
void PrintTo(const TCaso& c, std::ostream* os) {
    *os << c.nome;
}

// Must stay above Casi: both are initialised at run time, in order of definition, and the table
// copies this value.
const double D = Giorno(2024, 3, 10);

// Worked figures: longitude 8.9 is in zone +1, so local 14.5 is 13.5 at Greenwich; longitude -75
// is in zone -5, so local 19 becomes 0 on the next day. In rule 5, 1000 miles at 5 knots take 200
// hours. In rule 8, 12:00 plus 60 hours is 72, that is 0:00 three days later. In rule 13, 600
// miles east along the equator are 10° of longitude. Failing cases step just past a limit: zone +1
// at 0.5 on DataMinima would need the day before it.
const std::vector<TCaso> Casi = {
    {"Regola1LocaleGreenwich",
     {{0, 1, 8.9}, {0, 2, 14.5}, {0, 3, D}},
     {{0, 4, 13.5, svCalcolato}, {0, 5, D, svCalcolato}},
     {{14, 1}, {13, 0}},
     ""},
    {"Regola1MezzanotteNonScivolaSulGiornoPrima",
     {{0, 1, 15}, {0, 2, 1}, {0, 3, D}},
     {{0, 4, 0, svCalcolato}, {0, 5, D, svCalcolato}},
     {{14, 1}},
     ""},
    {"Regola1MezzanotteAlLimiteDelCampo",
     {{0, 1, 15}, {0, 2, 1}, {0, 3, DataMinima}},
     {{0, 4, 0, svCalcolato}, {0, 5, DataMinima, svCalcolato}},
     {{14, 1}},
     ""},
    {"Regola1VersoIlGiornoDopo",
     {{0, 1, -75}, {0, 2, 19}, {0, 3, D}},
     {{0, 4, 0, svCalcolato}, {0, 5, D + 1, svCalcolato}},
     {{14, 1}},
     ""},
    {"Regola1Fallisce1900",
     {{0, 1, 15}, {0, 2, 0.5}, {0, 3, DataMinima}},
     {{0, 4, 0, svVuoto}, {0, 5, 0, svVuoto}},
     {{14, 1}},
     "Data di Greenwich di Partenza"},
    {"Regola2",
     {{3, 1, -75}, {3, 2, 10}, {3, 3, D}},
     {{3, 4, 15, svCalcolato}, {3, 5, D, svCalcolato}},
     {{44, 2}},
     ""},
    {"Regola2Fallisce9999",
     {{3, 1, -75}, {3, 2, 20}, {3, 3, DataMassima}},
     {{3, 4, 0, svVuoto}, {3, 5, 0, svVuoto}},
     {{44, 2}},
     "Data di Greenwich di Arrivo"},
    {"Regola3",
     {{0, 1, 15}, {0, 4, 23.5}, {0, 5, D}},
     {{0, 2, 0.5, svCalcolato}, {0, 3, D + 1, svCalcolato}},
     {{13, 3}, {14, 0}},
     ""},
    {"Regola3Fallisce",
     {{0, 1, -30}, {0, 4, 1}, {0, 5, DataMinima}},
     {{0, 2, 0, svVuoto}, {0, 3, 0, svVuoto}},
     {{13, 3}},
     "Data locale di Partenza"},
    {"Regola4",
     {{3, 1, 30}, {3, 4, 22}, {3, 5, D}},
     {{3, 2, 0, svCalcolato}, {3, 3, D + 1, svCalcolato}},
     {{43, 3}, {44, 0}},
     ""},
    {"Regola5", {{1, 1, 5}, {2, 0, 1000}}, {{2, 1, 200, svCalcolato}}, {{32, 5}}, ""},
    {"Regola5SenzaCammino", {{1, 1, 120}}, {{2, 1, 0, svVuoto}}, {{32, 0}, {31, 0}, {22, 0}}, ""},
    {"Regola5Fallisce",
     {{1, 1, 1}, {2, 0, 5000}},
     {{2, 1, 0, svVuoto}},
     {{32, 5}},
     "Differenza di tempo"},
    {"Regola6", {{1, 1, 10}, {2, 1, 2}}, {{2, 0, 20, svCalcolato}}, {{31, 6}}, ""},
    {"Regola7", {{2, 0, 100}, {2, 1, 8}}, {{1, 1, 12.5, svCalcolato}}, {{22, 7}}, ""},
    {"Regola7Fallisce",
     {{2, 0, 2000}, {2, 1, 10}},
     {{1, 1, 0, svVuoto}},
     {{22, 7}},
     "Velocità propulsiva"},
    {"Regola8",
     {{0, 4, 12}, {0, 5, D}, {2, 1, 60}},
     {{3, 4, 0, svCalcolato}, {3, 5, D + 3, svCalcolato}},
     {{44, 8}},
     ""},
    {"Regola9",
     {{0, 4, 12}, {0, 5, D}, {3, 4, 0}, {3, 5, D + 3}},
     {{2, 1, 60, svCalcolato}},
     {{32, 9}},
     ""},
    {"Regola9Fallisce",
     {{0, 4, 12}, {0, 5, D + 3}, {3, 4, 0}, {3, 5, D}},
     {{2, 1, 0, svVuoto}},
     {{32, 9}},
     "Differenza di tempo"},
    {"Regola10",
     {{3, 4, 6}, {3, 5, D}, {2, 1, 12}},
     {{0, 4, 18, svCalcolato}, {0, 5, D - 1, svCalcolato}},
     {{14, 10}},
     ""},
    {"Regola13",
     {{0, 0, 0}, {0, 1, 0}, {1, 0, 90}, {2, 0, 600}},
     {{3, 0, 0, svCalcolato}, {3, 1, 10, svCalcolato}, {1, 2, 90, svCalcolato}},
     {{42, 13}, {33, 12}, {31, 0}},
     ""},
    {"Regola13OltreIlPolo",
     {{0, 0, 80}, {0, 1, 0}, {1, 0, 0}, {2, 0, 1200}},
     {{3, 0, 0, svVuoto}, {3, 1, 0, svVuoto}},
     {{42, 13}},
     "Latitudine di Arrivo"},
    {"Regola13EstDalPolo",
     {{0, 0, 90}, {0, 1, 0}, {1, 0, 90}, {2, 0, 100}},
     {{3, 0, 0, svVuoto}, {3, 1, 0, svVuoto}},
     {{42, 13}},
     "Longitudine di Arrivo"},
    {"Regola13OvestDalPoloSud",
     {{0, 0, -90}, {0, 1, 40}, {1, 0, 270}, {2, 0, 100}},
     {{3, 0, 0, svVuoto}, {3, 1, 0, svVuoto}},
     {{42, 13}},
     "Longitudine di Arrivo"},
    {"Regola13OltreL180",
     {{0, 0, 60}, {0, 1, 0}, {1, 0, 90}, {2, 0, 6000}},
     {{3, 0, 0, svVuoto}, {3, 1, 0, svVuoto}},
     {{42, 13}},
     "Longitudine di Arrivo"},
    // Vp and Dt before the arrival: rule 6 owns ml, so rule 11 never writes Rv.
    {"Slot31AllaRegola6",
     {{1, 1, 10}, {2, 1, 2}, {0, 0, 10}, {0, 1, 10}, {3, 0, 11}, {3, 1, 12}},
     {{2, 0, 20, svCalcolato}, {1, 0, 0, svVuoto}, {1, 2, 0, svCalcolato}},
     {{31, 6}, {33, 12}},
     ""},
    // The positions first: rule 11 owns ml, and Vp with it only gives Dt.
    {"Slot31AllaRegola11",
     {{0, 0, 0}, {0, 1, 0}, {3, 0, 0}, {3, 1, 10}, {1, 1, 10}},
     {{1, 0, 90, svCalcolato}, {2, 0, 600, svCalcolato}, {2, 1, 60, svCalcolato}},
     {{31, 11}, {32, 5}},
     ""},
};

// StatoPulito is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RisolutoreCasi : public StatoPulito, public ::testing::WithParamInterface<TCaso> {};

TEST_P(RisolutoreCasi, SequenzaDiVoci) {
    const TCaso& c = GetParam();
    bool fallito = false;
    for (std::size_t i = 0; i < c.voci.size(); ++i) {
        Inserisci(c.voci[i].g, c.voci[i].e, c.voci[i].valore);
        fallito = Risolvi();
        if (i + 1 < c.voci.size()) {
            // Stops at once, because after an early failure the message and the marks would no
            // longer belong to the last entry.
            ASSERT_FALSE(fallito) << "voce " << i;
        }
    }
    for (const TAtteso& a : c.attesi) {
        EXPECT_EQ(S(a.g, a.e), a.stato) << a.g << "," << a.e;
        if (a.g == 1 && a.e == 2 && a.stato != svVuoto) continue;  // known, value from rule 12
        EXPECT_NEAR(V(a.g, a.e), a.valore, 1e-9) << a.g << "," << a.e;
    }
    for (auto [slot, marca] : c.marche) EXPECT_EQ(Marca(slot), marca) << "slot " << slot;
    if (c.testataErrore.empty()) {
        EXPECT_FALSE(fallito);
        EXPECT_TRUE(messaggi.chiamate.empty());
    } else {
        EXPECT_TRUE(fallito);
        // The solve ends at the first element out of range, so a failure shows a single message
        // even when a rule has several targets.
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        EXPECT_EQ(messaggi.chiamate[0].Testata, c.testataErrore);
        EXPECT_EQ(messaggi.chiamate[0].Testo, TestoFuoriCampo);
    }
}

INSTANTIATE_TEST_SUITE_P(Regole, RisolutoreCasi, ::testing::ValuesIn(Casi),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------

using Risolutore = StatoPulito;

TEST_F(Risolutore, PosizioniInUnPassoPoiNienteCambia) {
    const double la1 = 44.4, lo1 = 8.9, la2 = 40.7, lo2 = -74.0;
    ImpostaValore(0, 0, la1, svInserito);
    ImpostaValore(0, 1, lo1, svInserito);
    ImpostaValore(3, 0, la2, svInserito);
    ImpostaValore(3, 1, lo2, svInserito);

    std::vector<std::pair<int, int>> scritti;
    // Installed after the four positions are stored, so the list holds the solver's writes and not
    // the test's own.
    ImpostaOsservatoreSchema([&](int g, int e) { scritti.emplace_back(g, e); });
    ASSERT_TRUE(PassoRisolutore());
    // Rule 11 (Rv, ml), then rule 12 in its documented order.
    const std::vector<std::pair<int, int>> ordine = {{1, 0}, {2, 0}, {1, 2}, {2, 2},
                                                     {1, 3}, {1, 4}, {2, 3}, {2, 4}};
    EXPECT_EQ(scritti, ordine);

    double rv, ml, ri, mo, v1la, v1lo, v2lo;
    LossodromiaInversa(la1, lo1, la2, lo2, rv, ml);
    OrtodromiaInversa(la1, lo1, la2, lo2, ri, mo, v1la, v1lo, v2lo);
    // Exact equality is intended: the solver must store what these routines return, with no
    // rounding in between.
    EXPECT_EQ(V(1, 0), rv);
    EXPECT_EQ(V(2, 0), ml);
    EXPECT_EQ(V(1, 2), ri);
    EXPECT_EQ(V(2, 2), mo);
    EXPECT_EQ(V(1, 3), v1la);
    EXPECT_EQ(V(1, 4), v1lo);
    // The second vertex is the antipode of the first, hence the opposite latitude.
    EXPECT_EQ(V(2, 3), -v1la);
    EXPECT_EQ(V(2, 4), v2lo);
    for (auto [g, e] : ordine) EXPECT_EQ(S(g, e), svCalcolato);
    EXPECT_EQ(Marca(31), 11);
    EXPECT_EQ(Marca(33), 12);

    // The second pass writes the same values again.
    double prima[NumeroGruppi][NumeroElementi];
    // A byte comparison also notices a change in the last digit, or between 0 and -0, that a
    // tolerance would hide.
    std::memcpy(prima, Schema().Valori, sizeof prima);
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(std::memcmp(prima, Schema().Valori, sizeof prima), 0);

    EXPECT_FALSE(Risolvi());
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Risolutore, PassaggioTipico) {
    const double d = Giorno(2000, 1, 1);
    // Two points on the equator 10° apart, entered one number at a time; the earlier solves simply
    // find too little to work on and must not fail.
    for (TVoce v : std::vector<TVoce>{{0, 0, 0}, {0, 1, 0}, {3, 0, 0}, {3, 1, 10}}) {
        Inserisci(v.g, v.e, v.valore);
        EXPECT_FALSE(Risolvi());
    }
    EXPECT_EQ(V(1, 0), 90);
    EXPECT_NEAR(V(2, 0), 600, 1e-9);

    Inserisci(1, 1, 10);
    EXPECT_FALSE(Risolvi());
    // 600 miles at 10 knots.
    EXPECT_NEAR(V(2, 1), 60, 1e-9);  // rule 5
    EXPECT_EQ(S(0, 4), svVuoto);

    Inserisci(0, 2, 12);
    EXPECT_FALSE(Risolvi());
    EXPECT_EQ(S(0, 4), svVuoto);  // the date is still missing

    std::vector<std::pair<int, int>> scritti;
    // Set before the date is entered, so the first write recorded is the entry itself, {0, 3}.
    ImpostaOsservatoreSchema([&](int g, int e) { scritti.emplace_back(g, e); });
    // The date releases the whole chain: at longitude 0 local 12:00 is also 12:00 at Greenwich; 60
    // hours later it is 0:00 on d + 3; in the arrival's zone +1 that is 1:00 on d + 3.
    Inserisci(0, 3, d);
    EXPECT_FALSE(Risolvi());
    // First writes of the times and dates: rule 1, then rule 8, then rule 4 (in the next pass);
    // each date-time as time, then date.
    std::vector<std::pair<int, int>> tempi;
    // Keeps the first write of each time or date, since what counts is the order in which the
    // rules first reach them.
    for (auto [g, e] : scritti)
        if ((g == 0 || g == 3) && e >= 2 &&
            std::find(tempi.begin(), tempi.end(), std::pair{g, e}) == tempi.end())
            tempi.emplace_back(g, e);
    const std::vector<std::pair<int, int>> inizio = {{0, 3}, {0, 4}, {0, 5}, {3, 4},
                                                     {3, 5}, {3, 2}, {3, 3}};
    EXPECT_EQ(tempi, inizio);

    EXPECT_EQ(V(0, 4), 12);
    EXPECT_EQ(V(0, 5), d);
    EXPECT_EQ(V(3, 4), 0);
    EXPECT_EQ(V(3, 5), d + 3);
    EXPECT_EQ(V(3, 2), 1);  // zone +1 at 10° E
    EXPECT_EQ(V(3, 3), d + 3);
    for (auto [slot, marca] : std::vector<std::pair<int, int>>{{14, 1}, {32, 5}, {44, 8}, {43, 3}})
        EXPECT_EQ(Marca(slot), marca) << slot;
    // The local departure time and date were entered, so no rule has claimed their slot.
    EXPECT_EQ(Marca(13), 0);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Risolutore, Regola13PoiRegola12AlPassoDopo) {
    Inserisci(0, 0, 0);
    Inserisci(0, 1, 0);
    Inserisci(1, 0, 45);
    Inserisci(2, 0, 600);
    // Rule 13 fills the arrival after rule 12 has had its turn, so the great circle has to wait
    // for the second pass. This is why Risolvi repeats the pass instead of relying on one sweep.
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(S(3, 0), svCalcolato);
    EXPECT_EQ(S(3, 1), svCalcolato);
    EXPECT_EQ(S(1, 2), svVuoto);  // rule 12 comes before rule 13
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(S(1, 2), svCalcolato);
    EXPECT_EQ(S(2, 2), svCalcolato);
    // Rule 11 stays silent: Rv and ml are entered.
    EXPECT_EQ(S(1, 0), svInserito);
    EXPECT_EQ(V(1, 0), 45);
    EXPECT_EQ(Marca(31), 0);
    EXPECT_FALSE(Risolvi());

    double lat, lon;
    ASSERT_TRUE(LossodromiaDiretta(0, 0, 45, 600, lat, lon));
    // The arrival must be the very figures of the direct problem: had rule 11 recomputed Rv and ml
    // from it, rounding could creep in.
    EXPECT_EQ(V(3, 0), lat);
    EXPECT_EQ(V(3, 1), lon);
}

TEST_F(Risolutore, Regola6PrendeLoSlot31) {
    Inserisci(0, 0, 0);
    Inserisci(0, 1, 0);
    Inserisci(1, 0, 0);
    Inserisci(1, 1, 10);
    Inserisci(2, 1, 2);
    // One pass chains two rules: rule 6 gives 10 × 2 = 20 miles, then rule 13 uses them to go
    // north from the equator by 20 / 60 of a degree.
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(V(2, 0), 20);
    EXPECT_EQ(Marca(31), 6);
    EXPECT_EQ(S(3, 0), svCalcolato);
    EXPECT_NEAR(V(3, 0), 20.0 / 60, 1e-12);
    EXPECT_EQ(S(1, 2), svVuoto);
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(S(1, 2), svCalcolato);
    // With both positions now known rule 11 could apply, but slot 31 still belongs to rule 6, so a
    // further pass changes nothing.
    EXPECT_EQ(Marca(33), 12);
    double prima[NumeroGruppi][NumeroElementi];
    std::memcpy(prima, Schema().Valori, sizeof prima);
    ASSERT_TRUE(PassoRisolutore());
    EXPECT_EQ(std::memcmp(prima, Schema().Valori, sizeof prima), 0);
    EXPECT_FALSE(Risolvi());
}

TEST_F(Risolutore, VelocitaFuoriCampoEVocePostaIndietro) {
    Inserisci(2, 0, 2000);
    EXPECT_FALSE(Risolvi());
    Inserisci(2, 1, 10);
    // 2000 miles in 10 hours need 200 knots, beyond the limit of Vp. The culprit is the last
    // entry, Dt, which the note lists first.
    EXPECT_TRUE(Risolvi());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiFuoriCampo(messaggi.chiamate[0], "Velocità propulsiva",
                      "Verifica a ritroso..\rDifferenza di tempo;\rCammino lossodromico.");
    EXPECT_EQ(S(1, 1), svVuoto);
    EXPECT_EQ(V(1, 1), 0);
    EXPECT_EQ(Marca(22), 7);  // the failing rule keeps its slot

    // The keypad puts back the element it stored.
    ImpostaValore(2, 1, Schema().ValoriPrecedenti[2][1], Schema().StatiPrecedenti[2][1]);
    // Dt was empty before the failing solve, so the stored copy must still be empty with value 0:
    // the failure must not have saved the new 10 over it. The distance, from an earlier successful
    // solve, stays entered.
    EXPECT_EQ(S(2, 1), svVuoto);
    EXPECT_EQ(V(2, 1), 0);
    EXPECT_EQ(S(2, 0), svInserito);
}

TEST_F(Risolutore, FallimentoLasciaIValoriGiaCalcolati) {
    // Rule 5 stores Dt, then rule 8 of the same pass fails on the arrival date.
    Inserisci(0, 4, 12);
    // One day before the last date allowed, so that a short voyage is enough to overrun it.
    Inserisci(0, 5, DataMassima - 1);
    Inserisci(1, 1, 1);
    EXPECT_FALSE(Risolvi());
    Inserisci(2, 0, 100);
    // 100 miles at 1 knot give 100 hours; added to 12:00 they reach four days further on, past
    // DataMassima. Nothing is rolled back: Dt stays computed although the solve failed.
    EXPECT_TRUE(Risolvi());
    EXPECT_EQ(S(2, 1), svCalcolato);
    EXPECT_EQ(V(2, 1), 100);
    EXPECT_EQ(S(3, 4), svVuoto);
    EXPECT_EQ(Marca(44), 8);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Data di Greenwich di Arrivo");
}

TEST_F(Risolutore, Regola7RicalcolaDopoUnCambioDelCammino) {
    Inserisci(2, 0, 100);
    Inserisci(2, 1, 10);
    EXPECT_FALSE(Risolvi());
    EXPECT_EQ(V(1, 1), 10);
    // Vp is already filled, but rule 7 owns slot 22 and may write over its own result: 200 / 10 =
    // 20.
    Inserisci(2, 0, 200);
    EXPECT_FALSE(Risolvi());
    EXPECT_EQ(V(1, 1), 20);
    EXPECT_EQ(S(1, 1), svCalcolato);
    EXPECT_EQ(Marca(22), 7);
    EXPECT_EQ(Schema().ValoriPrecedenti[1][1], 20);  // the value after the last pass
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Risolutore, Regola12SenzaCondizioneSuiBersagli) {
    // Only a file can hold an entered Ri; rule 12 writes over it all the same.
    ImpostaValore(1, 2, 123, svInserito);
    for (TVoce v : std::vector<TVoce>{{0, 0, 0}, {0, 1, 0}, {3, 0, 0}, {3, 1, 10}})
        ImpostaValore(v.g, v.e, v.valore, svInserito);
    EXPECT_FALSE(Risolvi());
    // Both points are on the equator, so the initial course is due east and the 123 must be gone,
    // along with its entered state.
    EXPECT_EQ(S(1, 2), svCalcolato);
    EXPECT_EQ(V(1, 2), 90);
}

TEST_F(Risolutore, SlotDiUnAltraRegolaBloccaLaRegola) {
    // Rule 6 lacks Vp and Dt and can't fire, yet its mark alone keeps rule 11 from writing Rv and
    // ml. Rule 12 works under slot 33, so mo is still computed.
    Schema().MarcheRegole[31] = 6;  // as restored from a file
    for (TVoce v : std::vector<TVoce>{{0, 0, 0}, {0, 1, 0}, {3, 0, 0}, {3, 1, 10}})
        ImpostaValore(v.g, v.e, v.valore, svInserito);
    EXPECT_FALSE(Risolvi());
    EXPECT_EQ(S(1, 0), svVuoto);
    EXPECT_EQ(S(2, 0), svVuoto);
    EXPECT_EQ(Marca(31), 6);
    EXPECT_EQ(S(2, 2), svCalcolato);
}

TEST_F(Risolutore, DataOraZeroDaFileNonDaUnIntervalloNullo) {
    // Departure Greenwich date-time 0 read from a file: rule 9 must not store Dt = 0.
    ImpostaValore(0, 4, 0, svInserito);
    ImpostaValore(0, 5, 0, svInserito);
    ImpostaValore(3, 4, 12, svInserito);
    ImpostaValore(3, 5, Giorno(2024, 1, 1), svInserito);
    // The zero date-time must count as a real value in the difference: the solve fails on Dt and
    // leaves it empty.
    EXPECT_TRUE(Risolvi());
    EXPECT_EQ(S(2, 1), svVuoto);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Differenza di tempo");
}

// ---------------------------------------------------------------------------------------------

TEST_F(Risolutore, NotaConLaStoriaSenzaRipetizioni) {
    RegistraModifica(3, 1);
    RegistraModifica(1, 1);
    RegistraModifica(3, 0);
    RegistraModifica(3, 1);  // history, newest first: arrival Lon, arrival Lat, Vp, arrival Lon
    // Four edits give three names: the arrival longitude appears once, at its most recent place.
    // Names are separated by a semicolon and a carriage return, and the last one takes a full
    // stop.
    SegnalaFuoriCampo(2, 1);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiFuoriCampo(messaggi.chiamate[0], "Differenza di tempo",
                      "Verifica a ritroso..\rLongitudine di Arrivo;\rLatitudine di Arrivo;\r"
                      "Velocità propulsiva.");
}

TEST_F(Risolutore, NotaConStoriaVuota) {
    // With no edits to list, just the closing full stop follows the opening line.
    SegnalaFuoriCampo(0, 5);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiFuoriCampo(messaggi.chiamate[0], "Data di Greenwich di Partenza",
                      "Verifica a ritroso..\r.");
}

TEST_F(Risolutore, NotaSiFermaAllaPrimaVoceVuota) {
    RegistraModifica(0, 2);
    // Written by hand, leaving entry 1 empty: the listing stops there instead of skipping the gap.
    StoriaModifiche()[2] = TModifica{1, 1};  // beyond an empty entry: not listed
    SegnalaFuoriCampo(0, 5);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Nota, "Verifica a ritroso..\rOra locale di Partenza.");
}

TEST_F(Risolutore, ModuloDisponibile) {
    const struct {
        int modulo;
        const char* titolo;
        const char* testata;
    } moduli[] = {{moPunti, "Marivo: Modulo Punti", "Niente da calcolare."},
                  {moCarta, "Marivo: Modulo Carta", "Niente da visualizzare."}};
    for (const auto& m : moduli) {
        // Both modules are tried within one fixture, so schema and messages are cleared by hand
        // for each.
        AzzeraSchema();
        messaggi.chiamate.clear();
        EXPECT_FALSE(ModuloDisponibile(m.modulo));
        ImpostaValore(1, 2, 90, svCalcolato);  // Ri without mo is not enough
        EXPECT_FALSE(ModuloDisponibile(m.modulo));
        ASSERT_EQ(messaggi.chiamate.size(), 2u);
        for (const TMessaggio& c : messaggi.chiamate)
            ControllaMessaggio(c, {m.titolo, "!", "O", "O", m.testata, "", ""});
        ImpostaValore(2, 2, 600, svCalcolato);
        EXPECT_TRUE(ModuloDisponibile(m.modulo));
        // Still the two messages of the refusals: a module that is available shows none.
        EXPECT_EQ(messaggi.chiamate.size(), 2u);
    }
}

// ---------------------------------------------------------------------------------------------
// Records no sequence of entries produces: the solve must still end.

TEST_F(Risolutore, NaNCalcolatoFermatoDalLimiteDeiPassi) {
    // NaN differs even from itself, so the equal copy in ValoriPrecedenti does not make the
    // element look settled. No rule fails either, and just the limit on passes can end the solve.
    Schema().Valori[1][0] = NaN;  // a computed Rv that no rule rewrites
    Schema().Stati[1][0] = svCalcolato;
    Schema().ValoriPrecedenti[1][0] = NaN;
    RegistraModifica(2, 1);
    EXPECT_TRUE(Risolvi());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiFuoriCampo(messaggi.chiamate[0], "Rotta vera",
                      "Verifica a ritroso..\rDifferenza di tempo.");
}

TEST_F(Risolutore, PosizioneNaNFermataDopoCentoPassi) {
    ImpostaValore(0, 0, NaN, svInserito);
    ImpostaValore(0, 1, 0, svInserito);
    ImpostaValore(3, 0, 10, svInserito);
    ImpostaValore(3, 1, 10, svInserito);
    int scritture = 0;
    ImpostaOsservatoreSchema([&](int, int) { ++scritture; });
    EXPECT_TRUE(Risolvi());
    // Rules 11 and 12 write their eight values in every pass, but only the first pass changes
    // them: the NaNs after it are the same bits again.
    EXPECT_EQ(scritture, 8);
    // Named: the first computed element, in schema order, that never settles.
    std::string atteso;
    // The name is looked up rather than written out, since which results turn to NaN depends on
    // the formulas. Both loops stop as soon as a name is found.
    for (int g = 0; g < NumeroGruppi && atteso.empty(); ++g)
        for (int e = 0; e < NumeroElementi && atteso.empty(); ++e)
            if (S(g, e) == svCalcolato && std::isnan(V(g, e))) atteso = NomeValore(g, e);
    ASSERT_FALSE(atteso.empty());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, atteso);
}

TEST_F(Risolutore, ParametriDellaSpezzataNonSonoUnoStato) {
    // NrPt 200 in the state byte reads as a negative number; the solver must not take it for a
    // computed element, nor touch it.
    Schema().Valori[2][5] = NaN;
    // 200 in a signed byte is 200 - 256 = -56. The NaN beside it works as a trap: if the solver
    // took this element for a computed one, it would never settle and Risolvi would fail.
    Schema().Stati[2][5] = static_cast<std::int8_t>(-56);
    EXPECT_FALSE(Risolvi());
    EXPECT_TRUE(std::isnan(V(2, 5)));
    EXPECT_EQ(S(2, 5), -56);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Risolutore, Regole11E13InCircoloTerminano) {
    // Rules 11 and 13 both owning their slots, with Rv, ml and the arrival all computed: each pass
    // recomputes one from the other and rounding can keep them moving for ever.
    std::mt19937 caso(1858);
    // The elements written by rules 11, 13 and 12, the ones that can keep moving here. A failure
    // must name one of them.
    const std::vector<std::string> coinvolti = {
        NomeValore(1, 0), NomeValore(2, 0), NomeValore(3, 0), NomeValore(3, 1), NomeValore(1, 2),
        NomeValore(2, 2), NomeValore(1, 3), NomeValore(1, 4), NomeValore(2, 3), NomeValore(2, 4)};
    for (int prova = 0; prova < 200; ++prova) {
        AzzeraSchema();
        messaggi.chiamate.clear();
        // Scales a 32-bit random number to the range from -ampiezza up to, but not including,
        // +ampiezza: with 70, a draw of 0 gives -70 and a draw of 2^31 gives 0.
        const auto gradi = [&](double ampiezza) {
            return std::ldexp(static_cast<double>(caso()), -32) * 2 * ampiezza - ampiezza;
        };
        ImpostaValore(0, 0, gradi(70), svInserito);
        ImpostaValore(0, 1, gradi(179), svInserito);
        ImpostaValore(3, 0, gradi(70), svCalcolato);
        ImpostaValore(3, 1, gradi(179), svCalcolato);
        // Rv and ml just need some computed value to start from, as rule 11 owns them and writes
        // over them.
        ImpostaValore(1, 0, 1, svCalcolato);
        ImpostaValore(2, 0, 1, svCalcolato);
        Schema().MarcheRegole[31] = 11;
        Schema().MarcheRegole[42] = 13;
        const bool fallito = Risolvi();
        // Either outcome is accepted, settled or stopped by the limit; what is checked is that the
        // solve ends and that its result agrees with the messages.
        ASSERT_EQ(messaggi.chiamate.size(), fallito ? 1u : 0u) << "prova " << prova;
        if (fallito) {
            EXPECT_NE(std::find(coinvolti.begin(), coinvolti.end(), messaggi.chiamate[0].Testata),
                      coinvolti.end())
                << messaggi.chiamate[0].Testata;
        }
    }
}

TEST_F(Risolutore, OgniSchemaDaFileTermina) {
    // Random states, marks and values (with non-finite ones): every solve ends, with one message
    // when it fails and none when it settles.
    std::mt19937 caso(20240310);
    // Values that strain the rules: not finite, extreme, on the limits of angles and dates.
    const double speciali[] = {0,          NaN,        std::numeric_limits<double>::infinity(),
                               -1e300,     1e-300,     90,
                               -90,        180,        999,
                               DataMinima, DataMassima};
    const int slots[] = {13, 14, 22, 31, 32, 33, 42, 43, 44};
    for (int prova = 0; prova < 400; ++prova) {
        AzzeraSchema();
        messaggi.chiamate.clear();
        for (int g = 0; g < NumeroGruppi; ++g)
            for (int e = 0; e < NumeroElementi; ++e) {
                const unsigned r = caso();
                // The remainder 0, 1 or 2 becomes a state of -1, 0 or 1, so each element may be
                // empty, entered or computed whatever its neighbours are.
                Schema().Stati[g][e] = static_cast<std::int8_t>(static_cast<int>(r % 3) - 1);
                // About one value in four is a special one; the others spread over -512 to 512,
                // since 2^32 scaled by 2^-22 is 1024.
                const double v = (r >> 2) % 4 == 0
                                     ? speciali[(r >> 4) % std::size(speciali)]
                                     : std::ldexp(static_cast<double>(caso()), -22) - 512;
                Schema().Valori[g][e] = v;
                // With equal copies, a finite computed element counts as moved when a rule
                // rewrites it, not because of how the record was filled.
                Schema().ValoriPrecedenti[g][e] = v;
            }
        // Marks from 0 to 14 go to the slots at random, even to slots that the rule of that number
        // does not use.
        for (int slot : slots) Schema().MarcheRegole[slot] = static_cast<std::uint8_t>(caso() % 15);
        const bool fallito = Risolvi();
        ASSERT_EQ(messaggi.chiamate.size(), fallito ? 1u : 0u) << "prova " << prova;
        if (fallito) {
            EXPECT_FALSE(messaggi.chiamate[0].Testata.empty()) << "prova " << prova;
        }
    }
}

}  // namespace
