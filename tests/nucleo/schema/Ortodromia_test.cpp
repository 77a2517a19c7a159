#include "nucleo/schema/Ortodromia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "Supporto.h"
#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Schema.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double X = LongitudineIndefinita;

struct Caso {
    const char* nome;
    double latP, lonP, latA, lonA;
    double Ri, mo, V1lat, V1lon, V2lon;
    double tolleranza;  // the precision the figure is given in
};

// The worked cases, one per great-circle case and quadrant.
const Caso casi[] = {
    {"E, vertice tra i punti", 30, 0, 40, 60, 61.17, 2953.5, 40.65, 47.75, -132.25, 0.05},
    {"E, vertice alle spalle", 30, 0, -10, 60, 114.94, NaN, 38.25, -42.92, 137.08, 0.005},
    {"E, nell'emisfero sud", -30, 0, 10, 60, 65.06, NaN, -38.25, -42.92, 137.08, 0.005},
    {"E, dall'equatore verso sud-est", 0, 0, -30, 40, 131.93, 2906.4, NaN, NaN, NaN, 0.05},
    {"E, dall'equatore verso nord-est", 0, 0, 30, 40, 48.07, 2906.4, NaN, NaN, NaN, 0.05},
    {"D, per il Polo Nord", 10, 0, 20, 180, 0, 9000, 90, X, X, 1e-9},
    {"D, per il Polo Sud", -30, 0, 0, 180, 180, 9000, -90, X, X, 1e-9},
    {"C, verso est", 20, -10, -20, 170, 90, 10800, 20, -10, 170, 1e-9},
    {"C, verso ovest", 20, 10, -20, -170, 270, 10800, 20, 10, -170, 1e-9},
    {"B, equatore", 0, -10, 0, 50, 90, 3600, 0, X, X, 1e-9},
    {"B, equatore verso ovest", 0, 50, 0, -10, 270, 3600, 0, X, X, 1e-9},
    {"A, meridiano verso nord", 45, -20, 60, -20, 0, 900, 90, X, X, 1e-9},
    {"A, meridiano verso sud nell'emisfero sud", -10, 30, -40, 30, 180, 1800, -90, X, X, 1e-9},
    {"A, dal polo", 90, 0, 60, 100, 180, 1800, 90, X, X, 1e-9},
    {"A, dall'equatore: il polo dell'arrivo", 0, 5, -20, 5, 180, 1200, -90, X, X, 1e-9},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class OrtodromiaCasi : public ::testing::TestWithParam<Caso> {};

TEST_P(OrtodromiaCasi, RottaCamminoEVertici) {
    const Caso& c = GetParam();
    double Ri, mo, V1lat, V1lon, V2lon;
    OrtodromiaInversa(c.latP, c.lonP, c.latA, c.lonA, Ri, mo, V1lat, V1lon, V2lon);
    EXPECT_NEAR(Ri, c.Ri, c.tolleranza);
    if (!std::isnan(c.mo)) {
        EXPECT_NEAR(mo, c.mo, c.tolleranza);
    }
    if (!std::isnan(c.V1lat)) {
        EXPECT_NEAR(V1lat, c.V1lat, c.tolleranza);
    }
    if (!std::isnan(c.V1lon)) {
        EXPECT_NEAR(V1lon, c.V1lon, c.tolleranza);
    }
    if (!std::isnan(c.V2lon)) {
        EXPECT_NEAR(V2lon, c.V2lon, c.tolleranza);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, OrtodromiaCasi, ::testing::ValuesIn(casi), [](const auto& info) {
    std::string n = info.param.nome;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(Ortodromia, VerticeNellaPartenzaStessa) {
    // x = ±infinity: the course is due east or west and the vertex is the departure.
    EXPECT_EQ(RottaDaTangente(30, 25, 40, std::numeric_limits<double>::infinity()), 90);
    EXPECT_EQ(RottaDaTangente(30, 25, -40, std::numeric_limits<double>::infinity()), 270);
    EXPECT_EQ(RottaDaTangente(-30, -25, 40, std::numeric_limits<double>::infinity()), 90);
}

TEST(Ortodromia, VerticeAntipodaleESulCerchio) {
    // Along the great circle, the distance via the vertex equals the sum of the legs when the
    // vertex lies between the points.
    double Ri, mo, V1lat, V1lon, V2lon;
    OrtodromiaInversa(38.7, -9.13, 40.7, -74.02, Ri, mo, V1lat, V1lon, V2lon);
    EXPECT_NEAR(NormalizzaLongitudine(V2lon - V1lon - 180), 0, 1e-9);
    const double aV = CamminoOrtodromico(38.7, V1lat, V1lon + 9.13);
    const double vB = CamminoOrtodromico(V1lat, 40.7, -74.02 - V1lon);
    EXPECT_NEAR(aV + vB, mo, 1e-6);
}

TEST(Ortodromia, PuntiUgualiEArrotondamentiRestanoFiniti) {
    EXPECT_EQ(CamminoOrtodromico(45.123456789, 45.123456789, 0), 0.0);
    double Ri, mo, V1lat, V1lon, V2lon;
    OrtodromiaInversa(45.123456789, 7, 45.123456789, 7 + 1e-12, Ri, mo, V1lat, V1lon, V2lon);
    EXPECT_TRUE(std::isfinite(mo));
    EXPECT_TRUE(std::isfinite(V1lat));
}

// A coordinate that is no number gives no figure that looks like one: every output is written and
// none is finite (so the vertex latitude is not the 0 that acos(1) would give). An absurd but
// finite one, -1e308, still has all five outputs written.
TEST(Ortodromia, IngressiNonFinitiNonFannoMaiCadere) {
    constexpr double Traccia = 12345;  // no output of the routine can be this
    const double infinito = std::numeric_limits<double>::infinity();
    for (const double x : {NaN, infinito, -infinito, -1e308}) {
        for (int posto = 0; posto < 4; ++posto) {
            double c[4] = {10, 0, 40, 60};
            c[posto] = x;
            double o[5] = {Traccia, Traccia, Traccia, Traccia, Traccia};
            OrtodromiaInversa(c[0], c[1], c[2], c[3], o[0], o[1], o[2], o[3], o[4]);
            for (int k = 0; k < 5; ++k) {
                EXPECT_NE(o[k], Traccia) << x << " al posto " << posto << ", uscita " << k;
                if (std::isfinite(x)) continue;
                EXPECT_FALSE(std::isfinite(o[k])) << x << " al posto " << posto << ", uscita " << k;
            }
        }
    }
}

using Vertice = StatoPulito;

TEST_F(Vertice, TraPartenzaEArrivo) {
    const struct {
        double lonP, lonA, lonV;
        bool tra;
    } casi[] = {{0, 60, 47.75, true},   {0, 60, -42.92, false},  {0, 60, 60, false},
                {170, -170, 175, true}, {170, -170, 165, false}, {-10, -80, -40, true},
                {0, 60, X, false}};
    for (const auto& c : casi) {
        Schema().Valori[grPartenza][1] = c.lonP;
        Schema().Valori[grArrivo][1] = c.lonA;
        Schema().Valori[grPercorso1][4] = c.lonV;
        EXPECT_EQ(VerticeTraPartenzaArrivo(), c.tra) << c.lonP << " " << c.lonA << " " << c.lonV;
    }
}

}  // namespace
