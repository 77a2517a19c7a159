/*
 * Checks dates and times held as one double: the whole part numbers the days, with 1 January of
 * year 1 as day 1, and the fraction is the time of day. Calendar conversion comes first, because
 * the later tests build their inputs on it through G. They split such numbers into date and hours,
 * shift them between local and Greenwich time by longitude, complete a departure, duration and
 * arrival, and print them. Times of day and durations are in hours, hence the divisions by 24.
 */
#include "nucleo/schema/Tempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double G(std::int64_t a, int m, int g) {
    return static_cast<double>(GiornoDaData(a, m, g));
}

TEST(Date, Capisaldi) {
    EXPECT_EQ(GiornoDaData(1, 1, 1), 1);
    EXPECT_EQ(GiornoDaData(1900, 1, 1), 693596);
    EXPECT_EQ(GiornoDaData(9999, 1, 1), 3651695);
    EXPECT_EQ(GiornoDaData(1970, 1, 1), 719163);
    EXPECT_EQ(GiornoDaData(2000, 3, 1) - GiornoDaData(2000, 2, 28), 2);  // 2000 is a leap year
    EXPECT_EQ(GiornoDaData(1900, 3, 1) - GiornoDaData(1900, 2, 28), 1);  // 1900 is not
    EXPECT_EQ(GiornoDaData(2006, 13, 1), GiornoDaData(2007, 1, 1));      // month carries over
    EXPECT_EQ(DataMinima, G(1900, 1, 1));
    EXPECT_EQ(DataMassima, G(9999, 1, 1));
}

TEST(Date, AndataERitornoSuTuttoIlCampo) {
    TDataCalendario d;
    ASSERT_TRUE(DataDaGiorno(1, d));
    std::int64_t anno = d.Anno;
    int mese = d.Mese, giorno = d.Giorno;
    EXPECT_EQ(anno, 1);
    EXPECT_EQ(mese, 1);
    EXPECT_EQ(giorno, 1);
    const std::int64_t ultimo = GiornoDaData(9999, 12, 31);
    // Walks more than 3.6 million days, checking each against the one before it and back through
    // GiornoDaData. ASSERT ends the walk at the first break.
    for (std::int64_t n = 2; n <= ultimo; ++n) {
        ASSERT_TRUE(DataDaGiorno(static_cast<double>(n), d));
        // Each day follows the previous one in the calendar.
        const bool stessoMese = d.Anno == anno && d.Mese == mese && d.Giorno == giorno + 1;
        const bool nuovoMese = d.Giorno == 1 && ((d.Anno == anno && d.Mese == mese + 1) ||
                                                 (d.Anno == anno + 1 && d.Mese == 1 && mese == 12));
        ASSERT_TRUE(stessoMese || nuovoMese) << n;
        ASSERT_EQ(GiornoDaData(d.Anno, d.Mese, d.Giorno), n);
        anno = d.Anno;
        mese = d.Mese;
        giorno = d.Giorno;
    }
    EXPECT_EQ(anno, 9999);
    EXPECT_EQ(mese, 12);
    EXPECT_EQ(giorno, 31);
}

TEST(Date, NumeroDelGiornoDiUnaDataOraEValoriErrati) {
    TDataCalendario d;
    ASSERT_TRUE(DataDaGiorno(G(2006, 12, 25) + 0.75, d));
    EXPECT_EQ(d.Anno, 2006);
    EXPECT_EQ(d.Mese, 12);
    EXPECT_EQ(d.Giorno, 25);
    EXPECT_FALSE(DataDaGiorno(NaN, d));
    EXPECT_FALSE(DataDaGiorno(1e300, d));
    // A failed conversion clears the output: Anno no longer holds the 2006 of the earlier call.
    EXPECT_EQ(d.Anno, 0);
}

TEST(Date, DateEsistenti) {
    EXPECT_TRUE(DataEsistente(2000, 2, 29));
    EXPECT_TRUE(DataEsistente(2024, 2, 29));
    EXPECT_FALSE(DataEsistente(1900, 2, 29));
    EXPECT_FALSE(DataEsistente(2100, 2, 29));
    EXPECT_FALSE(DataEsistente(2023, 4, 31));
    // Month 13 is refused here, whereas GiornoDaData carries it into the next year.
    EXPECT_FALSE(DataEsistente(2023, 13, 1));
    EXPECT_FALSE(DataEsistente(2023, 1, 0));
}

TEST(DataOra, LaDivisioneArrotondaAlMillisecondo) {
    double data, ore;
    DividiDataOra(G(2006, 12, 25) + 14.5 / 24, data, ore);
    EXPECT_EQ(data, G(2006, 12, 25));
    EXPECT_NEAR(ore, 14.5, 1e-9);

    // Local 01:00 at 15° E is Greenwich 00:00 of the same day, never 23:59:59.999 of the day
    // before.
    double greenwich;
    ASSERT_TRUE(GreenwichDaLocale(UnisciDataOra(G(2026, 3, 1), 1), 15, greenwich));
    DividiDataOra(greenwich, data, ore);
    EXPECT_EQ(data, G(2026, 3, 1));
    EXPECT_EQ(ore, 0.0);

    // 1e-10 days is about a hundredth of a millisecond, so rounding reaches midnight. The carry
    // must go into the date, giving 1 March and 0 hours, not 28 February and 24.
    DividiDataOra(G(2026, 3, 1) - 1e-10, data, ore);  // a hair before midnight
    EXPECT_EQ(data, G(2026, 3, 1));
    EXPECT_EQ(ore, 0.0);
}

TEST(Fuso, FusoDallaLongitudineIMezziAlPari) {
    const double base = G(2000, 6, 1) + 0.5;
    // The zone is longitude / 15 rounded to a whole number, halves to even: 22.5 gives 1.5 and
    // becomes 2, while 37.5 gives 2.5 and also becomes 2. West is negative: -179 gives -11.93 and
    // becomes -12.
    const struct {
        double lon;
        int fuso;
    } casi[] = {{7.5, 0},    {22.5, 2}, {37.5, 2},   {-7.5, 0},
                {-22.5, -2}, {15, 1},   {-179, -12}, {180, 12}};
    for (const auto& c : casi) {
        double g, l;
        ASSERT_TRUE(GreenwichDaLocale(base, c.lon, g));
        EXPECT_NEAR((base - g) * 24, c.fuso, 1e-6) << c.lon;
        ASSERT_TRUE(LocaleDaGreenwich(base, c.lon, l));
        EXPECT_NEAR((l - base) * 24, c.fuso, 1e-6) << c.lon;
    }
}

TEST(Fuso, RisultatoFuoriDalCampoDelleDateNonValidoMaScritto) {
    double r = 0;
    // 00:30 on the first day less one hour is 23:30 of the day before: refused, yet r still
    // receives it.
    EXPECT_FALSE(GreenwichDaLocale(DataMinima + 0.5 / 24, 15, r));
    EXPECT_NEAR(r, DataMinima - 0.5 / 24, 1e-9);
    EXPECT_TRUE(GreenwichDaLocale(DataMinima + 1.0 / 24, 15, r));  // inclusive bound
    EXPECT_FALSE(LocaleDaGreenwich(DataMassima, 15, r));
    EXPECT_TRUE(LocaleDaGreenwich(DataMassima, -15, r));
    EXPECT_FALSE(GreenwichDaLocale(NaN, 15, r));
    EXPECT_FALSE(GreenwichDaLocale(DataMassima - 1, NaN, r));
}

TEST(TempoPartenzaArrivo, CalcolaLaGrandezzaDataComeZero) {
    const double p = G(2026, 1, 10) + 0.25;
    // Zero marks the quantity to compute. Departure and arrival are in days but dt is in hours, so
    // 48 takes two days off the arrival.
    double dep = 0, dt = 48, arr = p + 2;
    EXPECT_TRUE(TempoPartenzaArrivo(dep, dt, arr));
    EXPECT_NEAR(dep, p, 1e-9);

    dep = p, dt = 30, arr = 0;
    EXPECT_TRUE(TempoPartenzaArrivo(dep, dt, arr));
    EXPECT_NEAR(arr, p + 1.25, 1e-9);

    dep = p, dt = 0, arr = p + 0.05 / 24;  // three minutes apart: below 0.1 hours
    EXPECT_FALSE(TempoPartenzaArrivo(dep, dt, arr));
    // The computed duration is written even when the answer is false.
    EXPECT_NEAR(dt, 0.05, 1e-6);

    dep = p, dt = 0, arr = p - 1;  // arrival before departure
    EXPECT_FALSE(TempoPartenzaArrivo(dep, dt, arr));
    EXPECT_NEAR(dt, -24, 1e-6);

    // With all three given nothing is cross-checked: 5 hours stays although the ends are 24 hours
    // apart, and the answer is true.
    dep = p, dt = 5, arr = p + 1;  // nothing to compute
    EXPECT_TRUE(TempoPartenzaArrivo(dep, dt, arr));
    EXPECT_EQ(dt, 5);

    dep = DataMassima, dt = 24, arr = 0;
    EXPECT_FALSE(TempoPartenzaArrivo(dep, dt, arr));
}

TEST(GiornoGiulianoModificato, Capisaldi) {
    EXPECT_DOUBLE_EQ(GiornoGiulianoModificato(2000, 1, 1, 12), 51544.5);
    EXPECT_DOUBLE_EQ(GiornoGiulianoModificato(2000, 1, 1, 12) - 51544.5 + 2451545.0, 2451545.0);
    // Midnight of 17 November 1858 is the zero of this count, which runs 2400000.5 days behind the
    // Julian day.
    EXPECT_DOUBLE_EQ(GiornoGiulianoModificato(1858, 11, 17, 0), 0);
    // The Julian calendar before the reform: 4 and 15 October 1582 are consecutive days.
    EXPECT_DOUBLE_EQ(
        GiornoGiulianoModificato(1582, 10, 15, 0) - GiornoGiulianoModificato(1582, 10, 4, 0), 1);
    // Agrees with the day numbers for Gregorian dates.
    EXPECT_DOUBLE_EQ(
        GiornoGiulianoModificato(2026, 12, 22, 0) - GiornoGiulianoModificato(1900, 1, 1, 0),
        G(2026, 12, 22) - G(1900, 1, 1));
}

TEST(DataOraIso8601, GreenwichInUtc) {
    // Years 1 to 9999 print, even those before DataMinima; day 0, year 10000 and non-finite
    // numbers give an empty string. 13.4999999 hours is 0.36 ms short of 13:30, so rounding to the
    // millisecond first gives 13:30:00 where plain cutting would give 13:29:59.
    const struct {
        double dataOra;
        const char* testo;
    } casi[] = {
        {G(2024, 1, 10) + 9.0 / 24, "2024-01-10T09:00:00Z"},
        {G(2024, 2, 29) + (23 + 59.0 / 60 + 59.0 / 3600) / 24, "2024-02-29T23:59:59Z"},
        {G(2024, 1, 10) + 0.9999999999, "2024-01-11T00:00:00Z"},  // to the millisecond first
        {G(2024, 1, 10) + 13.4999999 / 24, "2024-01-10T13:30:00Z"},
        {G(1, 1, 1), "0001-01-01T00:00:00Z"},
        {G(9999, 12, 31) + 0.5, "9999-12-31T12:00:00Z"},
        {G(10000, 1, 1), ""},
        {0, ""},
        {NaN, ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : casi) EXPECT_EQ(DataOraIso8601(c.dataOra), c.testo) << c.dataOra;
}

}  // namespace
