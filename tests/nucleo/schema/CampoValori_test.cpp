/*
 * Fixes which numbers each kind of value and each schema element may hold, then checks that the
 * program's own calculations stay inside those ranges. Two tables set the limits, first by kind
 * alone and then by element together with its state. A sweep over positions shows that the longest
 * rhumb line fits the distance limit. The last test types random values through InserisciValore,
 * sometimes switches on the points module, and checks the whole schema after each edit.
 */
#include "nucleo/schema/CampoValori.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "Supporto.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Ranges are tried at their ends and just past them. Hours include 0 but stop short of 24, while a
// course may be both 0 and 360.
TEST(ValoreNelCampo, GliEstremiDiOgniTipo) {
    const struct {
        int tipo;
        double valore;
        bool nelCampo;
    } casi[] = {
        {tvLatitudine, -90, true},
        {tvLatitudine, 90, true},
        {tvLatitudine, 0, true},
        {tvLatitudine, 90.000001, false},
        {tvLatitudine, -90.000001, false},
        {tvLatitudine, 1e308, false},
        {tvLongitudine, -180, true},
        {tvLongitudine, 180, true},
        {tvLongitudine, 180.5, false},
        {tvLongitudine, LongitudineIndefinita, false},  // only the vertices hold it
        {tvOra, 0, true},
        {tvOra, 23 + 59 / 60.0 + 59 / 3600.0, true},
        {tvOra, 23.9999999, true},  // the solver keeps the fraction of a day
        {tvOra, 24, false},
        {tvOra, -0.5, false},
        {tvData, DataMinima, true},                                       // 1-1-1900
        {tvData, static_cast<double>(GiornoDaData(9999, 12, 31)), true},  // the keypad's last day
        {tvData, static_cast<double>(GiornoDaData(9999, 12, 31)) + 1, false},
        {tvData, DataMinima - 1, false},
        {tvData, 739000.5, false},  // a date is a whole day
        {tvData, 0, false},
        {tvRotta, 0, true},
        {tvRotta, 360, true},  // the keypad takes 360
        {tvRotta, 360.01, false},
        {tvRotta, -1, false},
        {tvVelocita, 1, true},
        {tvVelocita, 99.9, true},
        {tvVelocita, 108.9, true},  // 99 knots and 99 tenths, keyed in by hand
        {tvVelocita, 109, false},
        {tvVelocita, 0.9, false},
        {tvCammino, 0, true},  // two positions a second apart
        {tvCammino, 10800, true},
        {tvCammino, 11434.8, true},  // the longest rhumb line
        {tvCammino, 11500, false},
        {tvCammino, -0.1, false},
        {tvIntervallo, 0.1, true},
        {tvIntervallo, 999.999, true},
        {tvIntervallo, 0.09, false},
        {tvIntervallo, 1000, false},
        {tvPunti, 1, true},
        {tvPunti, 99, true},
        {tvPunti, 0, false},
        {tvPunti, 2.5, false},
        {tvMetodo, 0, true},
        {tvMetodo, 4, true},
        {tvMetodo, 5, false},
        {tvMetodo, 1.5, false},
        {tvMetodo, -1, false},
        {9, 0, false},  // no such kind
        {-1, 0, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ValoreNelCampo(c.tipo, c.valore), c.nelCampo) << c.tipo << " " << c.valore;
    // A NaN compares false with both limits, so a check that only asked whether a value lies
    // outside them would let it through.
    for (const double v : {std::nan(""), Inf, -Inf})
        for (const int tipo : {0, 1, 2, 3, 4, 5, 6, 7, 8, 99})
            EXPECT_FALSE(ValoreNelCampo(tipo, v)) << tipo << " " << v;
}

// The element and its state can both change the rule of the kind. The missing-longitude marker
// passes only at element 4 of the two path groups. An empty element may hold 0 even where the kind
// forbids it, as with a speed, but not another value out of range, such as the date 2.5. For
// element 5 of grPercorso2 the state byte holds a count instead: 200 does not fit int8_t and reads
// as 200 - 256 = -56, which must still be accepted.
TEST(ValoreElementoNelCampo, IlMarcatoreDelVerticeIlMetodoIParametriEIVuoti) {
    const struct {
        const char* caso;
        int gruppo, elemento;
        double valore;
        std::int8_t stato;
        bool nelCampo;
    } casi[] = {
        {"V1 senza longitudine", grPercorso1, 4, LongitudineIndefinita, svCalcolato, true},
        {"V2 senza longitudine", grPercorso2, 4, LongitudineIndefinita, svCalcolato, true},
        {"V2 a 998", grPercorso2, 4, 998, svCalcolato, false},
        {"999 come longitudine di partenza", grPartenza, 1, 999, svInserito, false},
        {"999 come latitudine di V1", grPercorso1, 3, 999, svCalcolato, false},
        {"Metodo 4", grPercorso1, 5, 4, svCalcolato, true},
        {"Metodo 5", grPercorso1, 5, 5, svCalcolato, false},
        {"Metodo 2.5", grPercorso1, 5, 2.5, svCalcolato, false},
        {"Metodo vuoto", grPercorso1, 5, 0, svVuoto, true},
        {"Metodo vuoto a 3", grPercorso1, 5, 3, svVuoto, true},
        {"DLonP 360 con NrPt 0", grPercorso2, 5, 360, 0, true},
        {"DLonP -7.5 con NrPt 200", grPercorso2, 5, -7.5, -56, true},
        {"DLonP 360.5", grPercorso2, 5, 360.5, 3, false},
        {"DLonP 1e308", grPercorso2, 5, 1e308, 0, false},
        {"data vuota", grArrivo, 5, 0, svVuoto, true},
        {"velocità vuota", grPercorso1, 1, 0, svVuoto, true},
        {"intervallo vuoto", grPercorso2, 1, 0, svVuoto, true},
        {"data vuota nel campo", grArrivo, 5, 739000, svVuoto, true},
        {"data vuota fuori campo", grArrivo, 5, 2.5, svVuoto, false},
        {"latitudine vuota a 1e308", grPartenza, 0, 1e308, svVuoto, false},
        {"data 0 inserita", grPartenza, 3, 0, svInserito, false},
        {"velocità 0 calcolata", grPercorso1, 1, 0, svCalcolato, false},
        {"ml 11000 calcolato", grPercorso2, 0, 11000, svCalcolato, true},
        {"mo oltre il campo", grPercorso2, 2, 20000, svCalcolato, false},
        {"Ri 359.9", grPercorso1, 2, 359.9, svCalcolato, true},
        {"fuori dallo schema", 4, 0, 0, svVuoto, false},
        {"elemento 6", 0, 6, 0, svVuoto, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ValoreElementoNelCampo(c.gruppo, c.elemento, c.valore, c.stato), c.nelCampo)
            << c.caso;
}

// Rule 11 never fails: the distance it gives between any two positions must be in the range.
TEST(CampoValori, LaLossodromiaPiuLungaStaNelCampo) {
    double massimo = 0;
    // Steps of 0.25 are exact in binary, so both loops land on 90 itself and the poles are
    // included. The start longitude stays 0, which makes lon the whole difference in longitude.
    for (double a = -90; a <= 90; a += 0.25)
        for (double b = -90; b <= 90; b += 0.25)
            for (const double lon : {-180.0, 180.0, 179.75, 90.0}) {
                double rotta = 0, cammino = 0;
                LossodromiaInversa(a, 0, b, lon, rotta, cammino);
                massimo = std::max(massimo, cammino);
                ASSERT_TRUE(ValoreNelCampo(tvRotta, rotta)) << a << " " << b << " " << lon;
            }
    EXPECT_GT(massimo, 10800);  // longer than any keyed-in distance
    EXPECT_LE(massimo, CamminoMassimo);
    // Together with the line above, this keeps the constant tight: the longest line found must
    // come within one mile of it.
    EXPECT_GT(massimo, CamminoMassimo - 1);
}

// Whatever the user keys in through the main window's edit path, and whatever the solver and the
// points module then compute, every element stays in its range: no file the program writes is
// refused when it is read back.
class CampoDelloSchema : public StatoPulito {};

// Picks a value on the grid that starts at minimo and advances by passo, which must be positive.
// Half the draws are special: the minimum, the last whole step, or 0 where the range contains it.
// The last step can fall short of massimo: latitudes in steps of 7 seconds have 92571 whole steps
// and end near 89.9992.
double Casuale(std::mt19937& caso, double minimo, double massimo, double passo) {
    // Mostly the ends of the range and round values, where the formulas have their special cases.
    const auto passi = static_cast<std::uint32_t>(std::floor((massimo - minimo) / passo));
    switch (caso() % 6) {
        case 0:
            return minimo;
        case 1:
            return minimo + passi * passo;
        case 2:
            return 0 >= minimo && 0 <= massimo ? 0 : minimo;
        default:
            // The + 1 makes the last step reachable and keeps the divisor above zero when the
            // range holds no whole step.
            return minimo + (caso() % (passi + 1)) * passo;
    }
}

// Draws a value inside the range of the given kind, in steps of whole seconds for angles and
// hours. The hour stops one second before 24, which is out of range. The default branch uses the
// limits of tvIntervallo.
double ValoreDigitato(std::mt19937& caso, int tipo) {
    const double secondo = 1 / 3600.0;
    switch (tipo) {
        case tvLatitudine:
            return Casuale(caso, -90, 90, secondo * 7);
        case tvLongitudine:
            return Casuale(caso, -180, 180, secondo * 11);
        case tvOra:
            return Casuale(caso, 0, 24 - secondo, secondo);
        case tvData:
            return Casuale(caso, DataMinima, static_cast<double>(GiornoDaData(9999, 12, 31)), 1);
        case tvRotta:
            return Casuale(caso, 0, 360, secondo * 13);
        case tvVelocita:
            return Casuale(caso, 1, VelocitaMassimaDigitata, 0.1);
        case tvCammino:
            return Casuale(caso, 1, 10800, 0.1);
        default:
            return Casuale(caso, 0.1, 999.999, 0.001);
    }
}

TEST_F(CampoDelloSchema, OgniValoreCheIlProgrammaScriveStaNelSuoCampo) {
    // What the main window lets the user key in: both ends, Rv and Vp, ml and Dt.
    const int digitabili[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 1},
                                 {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}};
    // A fixed seed, and remainders instead of the library's distributions, give the same sequence
    // on each run, so the schema and step numbers in a failure message are enough to find it
    // again.
    std::mt19937 caso(2024);
    for (int schema = 0; schema < 2000; ++schema) {
        AzzeraSchema();
        AzzeraStoria();
        for (int passo = 0; passo < 20; ++passo) {
            const auto& [g, e] = digitabili[caso() % std::size(digitabili)];
            // A reference, so the checks below read the schema as the edit left it.
            const TSchema& s = Schema();
            // A calculated element belongs to the solver and is not typed over; the step is spent,
            // so a schema may get fewer than 20 edits.
            if (Calcolato(Stato(TElemento{g, e}))) continue;
            InserisciValore({g, e}, ValoreDigitato(caso, TipoElemento(g, e)));
            // The points module is started only when both elRi and elMo are known, and then about
            // half the time, so later edits run with and without it.
            if (Noto(Stato(elRi)) && Noto(Stato(elMo)) && caso() % 2 == 0) AttivaSpezzata();
            // Checking all elements after each edit ties a failure to the step that caused it. The
            // message widens the state to int because an int8_t would print as a character.
            for (int gg = 0; gg < NumeroGruppi; ++gg)
                for (int ee = 0; ee < NumeroElementi; ++ee)
                    ASSERT_TRUE(ValoreElementoNelCampo(gg, ee, s.Valori[gg][ee], s.Stati[gg][ee]))
                        << "schema " << schema << " passo " << passo << ": (" << gg << ", " << ee
                        << ") = " << s.Valori[gg][ee] << " stato " << int{s.Stati[gg][ee]};
        }
    }
}

}  // namespace
