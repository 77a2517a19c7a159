/*
 * Checks rhumb-line sailing in both directions and the relation between distance, speed and time.
 * The inverse problem turns two positions into course and distance, the direct one turns a
 * position, course and distance into an arrival; one test feeds the first into the second and
 * expects the arrival back. Angles are in degrees and distances in nautical miles, so 10° of the
 * equator are 600. A false result marks figures out of range, which several tests still expect to
 * be written.
 */
#include "nucleo/schema/Lossodromia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nucleo/schema/Angoli.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(LossodromiaInversa, CasiEQuadranti) {
    // Along a parallel the distance is DLon × 60 × cos(latitude). From 170 to -170 at 10° the
    // short way is 20° eastward, so 1200 × 0.9848, about 1181.8 miles. Coincident points have zero
    // tolerance on the distance, which must be exactly 0.
    const struct {
        double latA, lonA, latB, lonB, rotta, cammino, tolleranza;
    } casi[] = {
        {0, 0, 0, 10, 90, 600, 1e-9},                                           // along the equator
        {40, -10, 40, 170, 90, 180 * 60 * std::cos(40 * GradiRadianti), 1e-6},  // DLon = 180
        {10, 170, 10, -170, 90, 20 * 60 * std::cos(10 * GradiRadianti), 1e-6},  // across 180°
        {10, -170, 10, 170, 270, 20 * 60 * std::cos(10 * GradiRadianti), 1e-6},
        {45, -20, 60, -20, 0, 900, 1e-9},  // meridian
        {60, 5, 45, 5, 180, 900, 1e-9},
        {90, 0, 80, 45, 180, 600, 1e-9},  // from the pole
        {12, 34, 12, 34, 180, 0, 0},      // coincident points
    };
    for (const auto& c : casi) {
        double r, m;
        LossodromiaInversa(c.latA, c.lonA, c.latB, c.lonB, r, m);
        EXPECT_NEAR(r, c.rotta, 1e-9) << c.latA << " " << c.lonA << " " << c.latB << " " << c.lonB;
        EXPECT_NEAR(m, c.cammino, c.tolleranza) << c.latA << " " << c.lonA;
    }
}

TEST(LossodromiaInversa, OgniQuadranteDaiSegni) {
    // From 30° N on the Greenwich meridian, the signs of DLat and DLon choose the quadrant: 20,
    // -10 lies south and west, so its course is between 180 and 270.
    const struct {
        double latB, lonB, minimo, massimo;
    } casi[] = {{40, 10, 0, 90}, {40, -10, 270, 360}, {20, 10, 90, 180}, {20, -10, 180, 270}};
    for (const auto& c : casi) {
        double r, m;
        LossodromiaInversa(30, 0, c.latB, c.lonB, r, m);
        EXPECT_GT(r, c.minimo) << c.latB << " " << c.lonB;
        EXPECT_LT(r, c.massimo) << c.latB << " " << c.lonB;
    }
    double r, m;
    LossodromiaInversa(30, -20, 20, -30, r, m);  // 30° N 20° W to 20° N 30° W
    EXPECT_GT(r, 180);
    EXPECT_LT(r, 270);
}

TEST(LossodromiaInversa, EntrambiOltreLaCalottaPolareEFinito) {
    double r, m;
    // With both latitudes beyond 89.9 the course is exactly east or west by the sign of DLon,
    // although the latitude also changes by 0.03°.
    LossodromiaInversa(89.95, 10, 89.92, 40, r, m);
    EXPECT_EQ(r, 90);
    EXPECT_TRUE(std::isfinite(m));
    EXPECT_LT(m, 10);
    LossodromiaInversa(89.95, 40, 89.92, 10, r, m);
    EXPECT_EQ(r, 270);
}

TEST(LossodromiaDiretta, PuntiDArrivo) {
    double lat2, lon2;
    // At 60° the cosine is 0.5, so 600 miles east are 600 / 60 / 0.5 = 20° of longitude. The
    // latitude is compared exactly: the tiny non-zero cosine of a computed 90° must not shift it.
    ASSERT_TRUE(LossodromiaDiretta(60, 0, 90, 600, lat2, lon2));
    EXPECT_EQ(lat2, 60);
    EXPECT_NEAR(lon2, 20, 1e-9);
    ASSERT_TRUE(LossodromiaDiretta(60, 0, 270, 600, lat2, lon2));
    EXPECT_NEAR(lon2, -20, 1e-9);
    ASSERT_TRUE(LossodromiaDiretta(10, 175, 90, 600, lat2, lon2));  // over the 180° meridian
    // About 175 + 10.15 = 185.15, brought back to -174.85.
    EXPECT_NEAR(lon2, 175 + 600 / 60.0 / std::cos(10 * GradiRadianti) - 360, 1e-9);
    ASSERT_TRUE(LossodromiaDiretta(-10, 20, 180, 120, lat2, lon2));
    EXPECT_EQ(lat2, -12);
    EXPECT_EQ(lon2, 20);
}

TEST(LossodromiaDiretta, InversaDellInversa) {
    const double rotte[][4] = {{38.7, -9.13, 40.7, -74.02},
                               {-33.9, 18.4, -34.6, -58.4},
                               {44.4, 8.9, 30.0, -15.0},
                               {10, 170, -10, -170}};
    for (const auto& c : rotte) {
        double r, m, lat2, lon2;
        LossodromiaInversa(c[0], c[1], c[2], c[3], r, m);
        ASSERT_TRUE(LossodromiaDiretta(c[0], c[1], r, m, lat2, lon2));
        EXPECT_NEAR(lat2, c[2], 1e-9);
        EXPECT_NEAR(lon2, c[3], 1e-9);
    }
}

TEST(LossodromiaDiretta, FuoriDalGloboNonValidoMaScritto) {
    double lat2 = 0, lon2 = 0;
    // 120 miles north of 89° make 89 + 2 = 91.
    EXPECT_FALSE(LossodromiaDiretta(89, 0, 0, 120, lat2, lon2));
    EXPECT_EQ(lat2, 91);
    EXPECT_FALSE(LossodromiaDiretta(85, 0, 45, 600, lat2, lon2));  // beyond 89.9: DLon > 180
    EXPECT_GT(lat2, 89.9);
    EXPECT_FALSE(LossodromiaDiretta(0, 0, 90, 200 * 60, lat2, lon2));  // DLon 200
    EXPECT_TRUE(std::isfinite(lon2));
}

TEST(LossodromiaDiretta, EstOvestDaUnPoloNonHaArrivo) {
    for (double polo : {90.0, -90.0})
        for (double rotta : {90.0, 270.0}) {
            // NaN equals nothing, so the comparisons below fail if an output is left unwritten.
            double lat2 = NaN, lon2 = NaN;
            EXPECT_FALSE(LossodromiaDiretta(polo, 30, rotta, 100, lat2, lon2));
            EXPECT_EQ(lat2, polo);
            EXPECT_EQ(lon2, 30);
        }
}

TEST(CamminoVelocitaTempo, CalcolaLaGrandezzaDataComeZero) {
    // Zero marks the unknown, looked for in the order distance, speed, time: 30 miles in 0.25
    // hours give 120, written but reported as not valid.
    const struct {
        double m, v, t;
        bool valido;
        double risultato;
    } casi[] = {
        {0, 12, 2.5, true, 30},      {30, 0, 0.25, false, 120},    {30, 0, 3, true, 10},
        {1000, 5, 0, true, 200},     {0, 99.9, 200, false, 19980}, {0, 1, 0.05, false, 0.05},
        {20000, 10, 0, false, 2000}, {5, 0, 0, false, 0},  // zero time besides: no division
    };
    for (const auto& c : casi) {
        double m = c.m, v = c.v, t = c.t;
        EXPECT_EQ(CamminoVelocitaTempo(m, v, t), c.valido) << c.m << " " << c.v << " " << c.t;
        const double calcolato = c.m == 0 ? m : (c.v == 0 ? v : t);
        EXPECT_NEAR(calcolato, c.risultato, 1e-9) << c.m << " " << c.v << " " << c.t;
    }
}

TEST(Lossodromia, IngressiNonFinitiMaiValidi) {
    const double cattivi[] = {NaN, Inf, -Inf, 1e308};
    for (double x : cattivi) {
        double r, m, lat2, lon2;
        LossodromiaInversa(x, 0, 10, 10, r, m);
        LossodromiaInversa(0, x, 10, 10, r, m);
        EXPECT_FALSE(LossodromiaDiretta(x, 0, 45, 100, lat2, lon2)) << x;
        EXPECT_FALSE(LossodromiaDiretta(0, 0, 45, x, lat2, lon2)) << x;
        // A huge but finite course may still give a valid arrival, so here just the non-finite
        // ones must fail.
        EXPECT_FALSE(LossodromiaDiretta(0, 0, x, 100, lat2, lon2) && !std::isfinite(x)) << x;
        // Distance is the unknown, and even the finite 1e308 overflows to infinity when multiplied
        // by 2.
        double a = 0, v = x, t = 2;
        EXPECT_FALSE(CamminoVelocitaTempo(a, v, t)) << x;
    }
}

}  // namespace
