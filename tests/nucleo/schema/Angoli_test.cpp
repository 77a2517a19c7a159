/*
 * Pins the numeric helpers for angles at their delicate values: rounding ties, saturation, both
 * ends of the longitude range, the polar cap and the carry from seconds to minutes to whole units.
 * The tables compare for exact equality; tolerances are kept for results that come out of
 * trigonometry and logarithms.
 */
#include "nucleo/schema/Angoli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nucleo/schema/Arrotondamento.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5001 is no tie and gives 3.
// The -0.5 row also passes with a negative zero, which compares equal to 0.
TEST(Arrotonda, IMezziVannoAlVicinoPari) {
    const struct {
        double x, atteso;
    } casi[] = {{2.5, 2},  {3.5, 4},    {-2.5, -2},  {0.5, 0},   {1.5, 2},       {-1.5, -2},
                {-0.5, 0}, {2.4999, 2}, {2.5001, 3}, {-3.5, -4}, {1e300, 1e300}, {0, 0}};
    for (const auto& c : casi) EXPECT_EQ(Arrotonda(c.x), c.atteso) << c.x;
    EXPECT_TRUE(std::isnan(Arrotonda(NaN)));
    EXPECT_EQ(Arrotonda(-Inf), -Inf);
}

TEST(InteroLimitato, SaturaInveceDiTraboccare) {
    EXPECT_EQ(InteroLimitato<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(InteroLimitato<std::int16_t>(-1e300), -32768);
    EXPECT_EQ(InteroLimitato<std::int16_t>(NaN), 0);
    EXPECT_EQ(InteroLimitato<std::uint8_t>(-3.0), 0);
    EXPECT_EQ(InteroLimitato<std::uint8_t>(Inf), 255);
    // Limiting alone cuts the fraction towards zero, so -12.9 becomes -12 and not -13.
    EXPECT_EQ(InteroLimitato<std::int16_t>(-12.9), -12);
    EXPECT_EQ(ArrotondaIntero<std::int16_t>(2.5), 2);
}

TEST(NormalizzaLongitudine, UnGiroConEntrambiGliEstremi) {
    const struct {
        double x, atteso;
    } casi[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {360, 0}, {-359, 1}, {45, 45}};
    for (const auto& c : casi) EXPECT_EQ(NormalizzaLongitudine(c.x), c.atteso) << c.x;
}

TEST(Segno, SegnoDelValore) {
    EXPECT_EQ(Segno(3.2), 1);
    EXPECT_EQ(Segno(-0.1), -1);
    EXPECT_EQ(Segno(0), 0);
    EXPECT_EQ(Segno(-0.0), 0);
    EXPECT_EQ(Segno(NaN), 0);
}

TEST(Tangente, RapportoEInfinitoDoveIlCosenoEZero) {
    EXPECT_NEAR(Tangente(GradiRadianti * 45), 1.0, 1e-15);
    EXPECT_NEAR(Tangente(GradiRadianti * -30), -0.5773502691896258, 1e-15);
    // The cosine of π/2 in doubles is not exactly 0, so the ordinary ratio is large but finite.
    EXPECT_GT(Tangente(GradiRadianti * 90), 1e15);
}

TEST(LatitudineCrescente, TerminiDellEllissoideECalottaPolare) {
    EXPECT_NEAR(LatitudineCrescente(0), 0.0, 1e-6);  // π/4 is written with 13 decimals
    EXPECT_NEAR(LatitudineCrescente(60), 4507.3, 0.05);
    EXPECT_NEAR(LatitudineCrescente(-60), -4507.3, 0.05);
    // The spherical value at 60° is about 20 minutes more.
    const double sferica = std::log(std::tan(GradiRadianti * 75)) * RadiantiGradi * 60;
    // ln(tan 75°) is about 1.317, or 4527.4 minutes of arc; less 4507.3 that leaves about 20.1.
    EXPECT_NEAR(sferica - LatitudineCrescente(60), 20, 1);
    EXPECT_EQ(LatitudineCrescente(-89.95), -99999);
    EXPECT_EQ(LatitudineCrescente(90), 99999);
    EXPECT_LT(LatitudineCrescente(89.9), 99999);  // 89.9 itself still uses the formula
    EXPECT_GT(LatitudineCrescente(89.9), 20000);
}

// The sign is dropped, and seconds that round up to 60 carry: 3 units, 59 minutes and 59.7 seconds
// become 4, 0, 0. For 10.99999 the fraction is 3599.96 seconds, which carries through the minutes
// to 11. Whole units beyond int16_t saturate at 32767 with no minutes or seconds.
TEST(DividiSessagesimale, DivideERiporta) {
    const struct {
        double x;
        int u, m;
        double s;
    } casi[] = {
        {45.5, 45, 30, 0},
        {12.9999999, 13, 0, 0},
        {-0.5, 0, 30, 0},
        {10.99999, 11, 0, 0},
        {3.0 + 59.0 / 60 + 59.7 / 3600, 4, 0, 0},
        {2.2583333333, 2, 15, 30},
        {0, 0, 0, 0},
        {1e9, 32767, 0, 0},
    };
    for (const auto& c : casi) {
        std::int16_t u, m;
        double s;
        DividiSessagesimale(c.x, u, m, s);
        EXPECT_EQ(u, c.u) << c.x;
        EXPECT_EQ(m, c.m) << c.x;
        EXPECT_EQ(s, c.s) << c.x;
    }
    std::int16_t u, m;
    double s;
    DividiSessagesimale(NaN, u, m, s);
    EXPECT_EQ(u, 0);
    // With the sign dropped, minus infinity saturates at the positive end.
    DividiSessagesimale(-Inf, u, m, s);
    EXPECT_EQ(u, 32767);
    EXPECT_EQ(m, 0);
}

}  // namespace
