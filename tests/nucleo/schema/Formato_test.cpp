/*
 * Checks the functions that turn doubles into text from a pattern: FormattaNumero for numbers,
 * FormattaDataOra for dates and times, and ArrotondaDecimale, which must round just as the number
 * text does. Tables of pattern, value and expected text are fed through two parameterised
 * fixtures, Numeri and DateOre, grouped by the rule they pin down. Two loops go further, one
 * comparing rounding with integer arithmetic, the other feeding random bit patterns and checking
 * length and UTF-8 form. No state passes from one case to the next, so the tests may run in any
 * order.
 */
#include "nucleo/schema/Formato.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "nucleo/schema/Tempo.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Gives the calendar day as a double, so that a test can add a time as a fraction of a day:
// Giorno(2006, 12, 25) + 0.75 is six in the evening of that day.
double Giorno(std::int64_t anno, int mese, int giorno) {
    return static_cast<double>(GiornoDaData(anno, mese, giorno));
}

struct CasoNumero {
    const char* pattern;
    double valore;
    const char* atteso;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CasoNumero. Without it a failing case would be reported as raw bytes.
void PrintTo(const CasoNumero& c, std::ostream* os) {
    *os << "FormattaNumero(" << c.valore << ", " << c.pattern << ")";
}

// The instantiations below run as Cifre/Numeri, Arrotondamento/Numeri and so on, so the plain
// TEST(Numeri, ...) cases form a separate suite that does not use this class.
class Numeri : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(Numeri, Testo) {
    const CasoNumero& c = GetParam();
    EXPECT_EQ(FormattaNumero(c.valore, c.pattern), c.atteso);
}

// A 0 forces a digit and a # drops a needless zero, but a 0 also forces the positions between
// itself and the separator: "0#" writes 5 as "05", and "#.#0#" writes 1.5 as "1.50". The count of
// decimal placeholders sets the rounding, so "0.0####" cuts 1.234567 to five decimals, 1.23457.
// With "#" alone, zero leaves no text at all.
INSTANTIATE_TEST_SUITE_P(
    Cifre, Numeri,
    ::testing::Values(CasoNumero{"0", 0, "0"}, CasoNumero{"0", 12.4, "12"},
                      CasoNumero{"0", -12.6, "-13"}, CasoNumero{"00", 5, "05"},
                      CasoNumero{"00", 123, "123"}, CasoNumero{"000", 7, "007"},
                      CasoNumero{"000", 1234, "1234"}, CasoNumero{"0#", 5, "05"},
                      CasoNumero{"##0", 0, "0"}, CasoNumero{"#", 0, ""}, CasoNumero{"#", 7, "7"},
                      CasoNumero{"#.##", 0.5, ".5"}, CasoNumero{"#.##", 0, ""},
                      CasoNumero{"#.###", 1234.5678, "1234.568"}, CasoNumero{"#.###", 0.3, ".3"},
                      CasoNumero{"0.0####", -45.5, "-45.5"}, CasoNumero{"0.0####", 3, "3.0"},
                      CasoNumero{"0.0####", 1.234567, "1.23457"}, CasoNumero{"0.00", 2, "2.00"},
                      CasoNumero{"#.#0#", 1.5, "1.50"}, CasoNumero{"####0.#", 1234.56, "1234.6"},
                      CasoNumero{"##0.###", 2.5, "2.5"},
                      // The whole digits beyond the placeholders are all written.
                      CasoNumero{"\"1:\"#######", 1250000, "1:1250000"},
                      CasoNumero{"\"1:\"#######", 123456789, "1:123456789"},
                      CasoNumero{"\"1:\"#######", 0, "1:"}, CasoNumero{".##", 12.5, "12.5"}));

INSTANTIATE_TEST_SUITE_P(
    Arrotondamento, Numeri,
    ::testing::Values(
        // The trailing separator goes when no decimal is left.
        CasoNumero{"#0.#", 12.0, "12"}, CasoNumero{"#0.#", 12.5, "12.5"},
        CasoNumero{"#0.#", 12.04, "12"}, CasoNumero{"0.", 12, "12"}, CasoNumero{"0.", 12.7, "13"},
        // Halves go to the even neighbour, on the value's decimal digits (0.15 is not 0.1499…).
        CasoNumero{"0", 12.5, "12"}, CasoNumero{"0", 13.5, "14"}, CasoNumero{"#0.#", 12.25, "12.2"},
        CasoNumero{"#0.#", 12.35, "12.4"}, CasoNumero{"0.0", 0.15, "0.2"},
        CasoNumero{"0.0", 0.25, "0.2"}, CasoNumero{"0.00", 1.005, "1.00"},
        CasoNumero{"0.0", 0.2500001, "0.3"},
        // Carries through the nines, into a new digit.
        CasoNumero{"##0.###", 999.9996, "1000"}, CasoNumero{"#0.#", 9.96, "10"},
        CasoNumero{"0.#", 0.96, "1"}, CasoNumero{"#.##", 0.999, "1"},
        CasoNumero{"0.000", 0.0005, "0.000"}, CasoNumero{"0.000", 0.0015, "0.002"},
        // Tiny values and long fractions.
        CasoNumero{"0.0", std::numeric_limits<double>::denorm_min(), "0.0"},
        CasoNumero{"0.##############################", 1e-20, "0.00000000000000000001"}));

// Sections stand for positive, negative and zero, in that order, and a fourth is ignored. A
// negative section of its own replaces the minus sign, so "0;(0)" writes -5 as "(5)". If it is
// missing or empty, the first section is used with the minus ahead of its literals too, as in
// "-$5". Literals may stand between the whole digits and the separator: 5.55 with 00'.0 rounds to
// 5.6 and gives "05'.6". An unclosed quote runs to the end of the pattern.
INSTANTIATE_TEST_SUITE_P(
    SezioniETesti, Numeri,
    ::testing::Values(
        CasoNumero{"#0\"°\"", 45, "45°"}, CasoNumero{"#0\"°\"", 3, "3°"},
        CasoNumero{"##0\"°\"", 170, "170°"}, CasoNumero{"00\"'\".0", 30, "30'.0"},
        CasoNumero{"00\"'\".0", 5.55, "05'.6"}, CasoNumero{"#.#####\" ore\"", 14.5, "14.5 ore"},
        CasoNumero{"\"N\";\"S\"; ", 1, "N"}, CasoNumero{"\"N\";\"S\"; ", -1, "S"},
        CasoNumero{"\"N\";\"S\"; ", 0, " "}, CasoNumero{"\"E\";\"W\"; ", 1, "E"},
        CasoNumero{"#0.# N;#0.# S;0", 12.34, "12.3 N"},
        CasoNumero{"#0.# N;#0.# S;0", -12.34, "12.3 S"}, CasoNumero{"#0.# N;#0.# S;0", 0, "0"},
        CasoNumero{"##;;0", 0, "0"}, CasoNumero{"##;;0", 1, "1"}, CasoNumero{"##;;0", 0.6, "1"},
        CasoNumero{"##;;0", -3, "-3"}, CasoNumero{"#.###;;\"zero\"", 0, "zero"},
        CasoNumero{"#.###;;\"zero\"", -1234.5678, "-1234.568"}, CasoNumero{"0;(0)", -5, "(5)"},
        CasoNumero{"\"$\"0", -5, "-$5"},
        // Quoted text is copied whole, semicolons, digits and periods included.
        CasoNumero{"0\";\"", -5, "-5;"}, CasoNumero{"\"0.#\"0", 5, "0.#5"},
        CasoNumero{"0\"abc", 5, "5abc"}, CasoNumero{"0 m/s", 2, "2 m/s"},
        CasoNumero{"0;0;0;x", 0, "0"}, CasoNumero{"", 5, ""}, CasoNumero{";;", 5, ""}));

// What rounds to zero is written with the zero section (or the positive one), never as "-0".
INSTANTIATE_TEST_SUITE_P(
    ZeroArrotondato, Numeri,
    ::testing::Values(
        CasoNumero{"#0.#", 0.04, "0"}, CasoNumero{"#0.#", -0.04, "0"},
        CasoNumero{"0.0", -0.05, "0.0"}, CasoNumero{"0", -0.4, "0"}, CasoNumero{"0", -0.0, "0"},
        CasoNumero{"0;(0)", -0.4, "0"}, CasoNumero{"##;;0", 0.4, "0"},
        CasoNumero{"##;;0", -0.4, "0"}, CasoNumero{"#.###;;\"zero\"", 0.0001, "zero"},
        CasoNumero{"#.###;;\"zero\"", -0.0004, "zero"}, CasoNumero{"#0.# N;#0.# S;0", 0.01, "0"},
        CasoNumero{"#0.# N;#0.# S;0", -0.01, "0"}, CasoNumero{"\"N\";\"S\"; ", 0.4, " "}));

// Beyond 15 whole digits, and for NaN and infinities, the text is "---" alone.
INSTANTIATE_TEST_SUITE_P(
    NonRappresentabili, Numeri,
    ::testing::Values(CasoNumero{"0", 999999999999999.0, "999999999999999"},
                      CasoNumero{"0", -1e14, "-100000000000000"},
                      CasoNumero{"0.##", 123456789012345.67, "123456789012345.67"},
                      CasoNumero{"0", 1e15, "---"}, CasoNumero{"0", 999999999999999.5, "---"},
                      CasoNumero{"#0\"°\"", -1e20, "---"},
                      CasoNumero{"0", std::numeric_limits<double>::max(), "---"},
                      CasoNumero{"0;0;\"zero\"", NaN, "---"}, CasoNumero{"0", Inf, "---"},
                      CasoNumero{"0", -Inf, "---"}));

// Every value with three decimals written with "0.000", and its halves-to-even rounding to one
// decimal with "0.0", against integer arithmetic.
TEST(Numeri, CifreDecimaliControllateConInteri) {
    // The step of 7 shares no factor with 1000, so every three-decimal ending turns up while the
    // loop stays short.
    for (int i = 0; i < 200000; i += 7) {
        const double v = i / 1000.0;
        std::string atteso = std::to_string(i / 1000) + ".";
        const std::string millesimi = std::to_string(i % 1000);
        // The remainder is below 1000 and so has at most three digits, which keeps the unsigned
        // subtraction from wrapping. For i = 7 it pads "7" to "007", giving "0.007".
        atteso += std::string(3 - millesimi.size(), '0') + millesimi;
        ASSERT_EQ(FormattaNumero(v, "0.000"), atteso) << v;

        int decimi = i / 100;
        const int resto = i % 100;
        // Half to even in whole numbers: i = 350 leaves 3 tenths and a remainder of 50, and 3 is
        // odd, so 0.4 is expected; i = 1050 leaves 10 tenths and the same remainder, and stays at
        // 1.0.
        if (resto > 50 || (resto == 50 && decimi % 2 == 1)) ++decimi;
        const std::string arrotondato =
            std::to_string(decimi / 10) + "." + std::to_string(decimi % 10);
        ASSERT_EQ(FormattaNumero(v, "0.0"), arrotondato) << v;
        // Rounding must be symmetric about zero, and the minus must go when no tenth is left: i =
        // 49 gives "0.0" for -0.049 as well.
        ASSERT_EQ(FormattaNumero(-v, "0.0"), decimi == 0 ? arrotondato : "-" + arrotondato) << v;
    }
}

struct CasoArrotonda {
    double valore;
    int decimali;
    double atteso;
};

TEST(Numeri, ArrotondaDecimaleComeIlTesto) {
    // A negative count of decimals acts as 0, so 1.23456 with -3 gives 1. A value beyond the range
    // that the text can show, such as 1e15, comes back unchanged rather than being refused.
    const CasoArrotonda casi[] = {{59.96, 1, 60},   {59.94, 1, 59.9}, {59.95, 1, 60},
                                  {-2.25, 1, -2.2}, {2.5, 0, 2},      {3.5, 0, 4},
                                  {0.15, 1, 0.2},   {1.23456, -3, 1}, {1e15, 2, 1e15}};
    for (const auto& c : casi)
        EXPECT_EQ(ArrotondaDecimale(c.valore, c.decimali), c.atteso) << c.valore;
    // An enormous count of decimals must leave the value exactly as it was, hence the exact
    // comparison; NaN and infinity pass through too.
    EXPECT_EQ(ArrotondaDecimale(0.1, std::numeric_limits<int>::max()), 0.1);
    EXPECT_TRUE(std::isnan(ArrotondaDecimale(NaN, 1)));
    EXPECT_EQ(ArrotondaDecimale(-Inf, 1), -Inf);
    // The carry a caller decides on is the one the text shows.
    for (double m = 59.9; m < 60; m += 0.0001) {
        // Both sides get the same m, so the error that builds up in the repeated 0.0001 steps
        // cannot make them disagree. The switch falls at 59.95, where 599 tenths are odd and the
        // half carries to 60.0.
        const bool sessanta = FormattaNumero(m, "00.0") == "60.0";
        ASSERT_EQ(ArrotondaDecimale(m, 1) >= 60, sessanta) << m;
    }
}

// The whole part of dataOra is the day number and the fraction is the time of day, so 14.5 / 24 is
// half past two in the afternoon.
struct CasoDataOra {
    const char* pattern;
    double dataOra;
    const char* atteso;
};

void PrintTo(const CasoDataOra& c, std::ostream* os) {
    *os << "FormattaDataOra(" << c.dataOra << ", " << c.pattern << ")";
}

class DateOre : public ::testing::TestWithParam<CasoDataOra> {};

TEST_P(DateOre, Testo) {
    const CasoDataOra& c = GetParam();
    EXPECT_EQ(FormattaDataOra(c.dataOra, c.pattern), c.atteso);
}

// A Monday, which the cases that write out the weekday name depend on.
const double Natale2006 = Giorno(2006, 12, 25);

// Rounding to the millisecond comes first, then the cut to seconds. 13.4999999 hours is 0.36 ms
// short of 13:30 and rounds up to it, while 59.6 seconds remain 59. Just before midnight, 1 -
// 1e-10 rounds up to a full day and wraps to 00:00:00, but 0.99999999 is 0.86 ms short and stays
// at 23:59:59. Minutes are n, since m is the month.
INSTANTIATE_TEST_SUITE_P(
    Ore, DateOre,
    ::testing::Values(CasoDataOra{"hh\":\"nn\":\"ss", 14.5 / 24, "14:30:00"},
                      CasoDataOra{"hh\":\"nn\":\"ss", Natale2006 + 14.5 / 24, "14:30:00"},
                      // Taken to the millisecond before the split: not 13:29:59.
                      CasoDataOra{"hh\":\"nn\":\"ss", 13.4999999 / 24, "13:30:00"},
                      // Seconds are cut, not rounded.
                      CasoDataOra{"hh\":\"nn\":\"ss", (13 + 29.0 / 60 + 59.6 / 3600) / 24,
                                  "13:29:59"},
                      CasoDataOra{"hh\":\"nn\":\"ss", 0, "00:00:00"},
                      CasoDataOra{"hh\":\"nn\":\"ss", 1 - 1e-10, "00:00:00"},
                      CasoDataOra{"hh\":\"nn\":\"ss", 0.99999999, "23:59:59"},
                      CasoDataOra{"h:n:s", (1 + 2.0 / 60 + 3.0 / 3600) / 24, "1:2:3"},
                      CasoDataOra{"HH:NN", 14.5 / 24, "14:30"},
                      CasoDataOra{"hh\"h\"nn\"m\"ss\"s\"", 30.5 / 24, "06h30m00s"},
                      CasoDataOra{"hhh", 5.0 / 24, "055"}, CasoDataOra{"hh x", 14.0 / 24, "14 x"},
                      CasoDataOra{"hh\"abc", 14.0 / 24, "14abc"},
                      // A negative date-time keeps the magnitude of its fraction as the time.
                      CasoDataOra{"hh\":\"nn", -1.25, "06:00"},
                      // Time fields need no date: day 0 and beyond the calendar are fine.
                      CasoDataOra{"hh\":\"nn\":\"ss", 99999999.5, "12:00:00"}));

// The millisecond rounding carries into the date as well: a hair before the midnight that ends 25
// December is written as the 26th. Day 1 is 1 January 0001, a Monday. Three d's or m's give the
// short name, four the full one, and six d's the whole date in words.
INSTANTIATE_TEST_SUITE_P(
    Date, DateOre,
    ::testing::Values(CasoDataOra{"dd\"-\"mm\"-\"yyyy", Natale2006, "25-12-2006"},
                      CasoDataOra{"dd\"-\"mm\"-\"yyyy", Natale2006 + 0.75, "25-12-2006"},
                      CasoDataOra{"dd\"-\"mm\"-\"yyyy", Natale2006 + 1 - 1e-10, "26-12-2006"},
                      CasoDataOra{"dd\"-\"mm\"-\"yyyy", Giorno(1900, 1, 1), "01-01-1900"},
                      CasoDataOra{"dddddd", Natale2006, "lunedì 25 dicembre 2006"},
                      CasoDataOra{"dddddd", Giorno(2007, 1, 1), "lunedì 1 gennaio 2007"},
                      CasoDataOra{"dddddd", Giorno(2000, 2, 29), "martedì 29 febbraio 2000"},
                      CasoDataOra{"dddddd", Giorno(2006, 12, 31), "domenica 31 dicembre 2006"},
                      CasoDataOra{"dddddd", Giorno(2024, 8, 15), "giovedì 15 agosto 2024"},
                      CasoDataOra{"dddddd", 1, "lunedì 1 gennaio 0001"},
                      CasoDataOra{"dddddd", Giorno(9999, 12, 31), "venerdì 31 dicembre 9999"},
                      CasoDataOra{"d/m/yy", Giorno(2006, 3, 5), "5/3/06"},
                      CasoDataOra{"ddd d mmm", Natale2006, "lun 25 dic"},
                      CasoDataOra{"dddd", Giorno(2006, 12, 27), "mercoledì"},
                      CasoDataOra{"mmmm", Giorno(2006, 9, 1), "settembre"},
                      CasoDataOra{"ddddd", Natale2006, "25-12-2006"},
                      CasoDataOra{"\"il \"dd\" alle \"hh", Natale2006 + 0.5, "il 25 alle 12"}));

// Date fields need a day from 1 to 31 December 9999, while time fields accept a magnitude just
// under 1e8 but not 1e8 itself. On refusal the literals go too: "x"yyyy gives "---" without the x.
INSTANTIATE_TEST_SUITE_P(
    NonRappresentabili, DateOre,
    ::testing::Values(CasoDataOra{"dd", 0, "---"}, CasoDataOra{"\"x\"yyyy", -5, "---"},
                      CasoDataOra{"yyyy", Giorno(9999, 12, 31) + 1, "---"},
                      CasoDataOra{"hh", NaN, "---"}, CasoDataOra{"hh", Inf, "---"},
                      CasoDataOra{"hh", -Inf, "---"}, CasoDataOra{"hh", 1e8, "---"},
                      CasoDataOra{"hh", -1e8, "---"}, CasoDataOra{"hh", 1e300, "---"}));

bool Utf8Valido(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length: the ° sign starts with 0xC2,
        // which shifted right by 5 is 6, so two bytes. A stray continuation byte matches no case
        // and gets 0.
        const std::size_t n = b < 0x80         ? 1
                              : (b >> 5) == 6  ? 2
                              : (b >> 4) == 14 ? 3
                              : (b >> 3) == 30 ? 4
                                               : 0;
        // Must come before the inner loop, which reads up to s[i + n - 1]. It also stops on n ==
        // 0, which would otherwise leave i where it is and loop forever.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Any double, bit pattern by bit pattern: a short text, never more than the pattern allows.
TEST(Robustezza, OgniDoubleDaUnTestoLimitato) {
    // The fixed seed gives the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 generatore(20061225);
    const char* numeri[] = {
        "0", "#0.#", "0.0####", "#.###;;\"zero\"", "#0.# N;#0.# S;0", "\"1:\"#######", "00\"'\".0"};
    const char* date[] = {"hh\":\"nn\":\"ss", "dd\"-\"mm\"-\"yyyy", "dddddd",
                          "hh\"h\"nn\"m\"ss\"s\""};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bit = generatore();
        double v;
        // Copying the raw bits reaches NaN, infinities and subnormals, which arithmetic on random
        // integers would hardly produce.
        std::memcpy(&v, &bit, sizeof v);
        // Random exponents mostly give huge or minute values, so one round in three uses an
        // ordinary one instead: between -1e6 and 1e6, scaled down by up to 2^39 to give it a
        // fraction.
        if (i % 3 == 1) v = std::ldexp(static_cast<double>(bit % 2000000) - 1e6, -(i % 40));
        for (const char* p : numeri) {
            const std::string t = FormattaNumero(v, p);
            // The slack of 18 leaves room for a minus sign and 15 whole digits beyond the
            // placeholders.
            ASSERT_LE(t.size(), std::strlen(p) + 18) << v << " " << p;
            ASSERT_TRUE(Utf8Valido(t)) << v << " " << p;
        }
        for (const char* p : date) {
            const std::string t = FormattaDataOra(v, p);
            // The limit counts bytes, not letters: "mercoledì 30 settembre 9999" takes 28, two of
            // them for the ì.
            ASSERT_LE(t.size(), 32u) << v << " " << p;
            ASSERT_TRUE(Utf8Valido(t)) << v << " " << p;
        }
    }
}

}  // namespace
