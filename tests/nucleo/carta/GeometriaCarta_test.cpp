/*
 * Pins down the arithmetic that turns geographic positions into chart units and chart units into
 * image pixels. Latitudes go through meridional parts and longitudes through minutes of arc. The
 * view state (screen size, zoom, centre) then yields extents, an origin and one scale. Most view
 * tests build a state with Vista, run one operation on it and compare the fields it leaves.
 * Zooming and moving are checked against the limits that keep the visible edges inside the world,
 * and NaN, infinities and out-of-range settings must give the bounded results listed here.
 */
#include "nucleo/carta/GeometriaCarta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The screen goes in through FissaSchermo because that call also derives AltezzaMappa, which the
// vertical extent needs. Zoom and centre are stored as given, with no clamping, so a test can
// present values such as zoom 0 or a NaN centre. The zoom must fit in 16 bits. The step fields
// keep their defaults until AggiornaPassi runs.
TStatoCarta Vista(int larghezza, int altezza, int zoom, double cx, double cy) {
    TStatoCarta s;
    FissaSchermo(s, larghezza, altezza);
    s.Zoom = static_cast<std::int16_t>(zoom);
    s.CentroX = cx;
    s.CentroY = cy;
    return s;
}

TEST(PartiMeridianeCarta, ValoriDiEsempio) {
    EXPECT_NEAR(PartiMeridianeCarta(45), 3029.9408, 1e-3);
    EXPECT_NEAR(PartiMeridianeCarta(60), 4527.3708, 1e-3);
    // YCarta rounds to whole units, so 3029.94 becomes 3030 and 24216.66 becomes 24217. Past 89.9°
    // the result is ±9999, which makes 89.95 land lower than 89.9.
    const struct {
        double latitudine;
        std::int16_t y;
    } casi[] = {{0, 0},        {45, 3030},    {-45, -3030},    {60, 4527}, {-60, -4527},
                {89.9, 24217}, {89.95, 9999}, {-89.95, -9999}, {90, 9999}, {-90, -9999},
                {1e300, 9999}, {Inf, 9999},   {-Inf, -9999}};
    for (const auto& c : casi) EXPECT_EQ(YCarta(c.latitudine), c.y) << c.latitudine;
}

TEST(PartiMeridianeCarta, FormulaFinoA89Virgola9PoiIlLimiteScendeDiColpo) {
    // 89.9 itself is the formula's value, far above the clamp.
    EXPECT_NEAR(PartiMeridianeCarta(89.9), 24216.66, 0.01);
    // One millionth of a degree past 89.9 is enough to leave the formula. The comparison is exact
    // because the clamp returns a constant.
    EXPECT_EQ(PartiMeridianeCarta(89.900001), 9999);
    EXPECT_EQ(PartiMeridianeCarta(-89.900001), -9999);
    // NaN takes the southern clamp: bounded, never a NaN into the map units.
    EXPECT_EQ(PartiMeridianeCarta(NaN), -9999);
    EXPECT_EQ(YCarta(NaN), -9999);
}

TEST(PartiMeridianeCarta, DispariECrescente) {
    // Starting from minus infinity lets the first latitude pass the strict comparison without a
    // special case.
    double precedente = -Inf;
    // Counting in whole tenths makes the last value exactly 89.9. Adding 0.1 repeatedly would
    // gather rounding error and could step over 89.9 into the clamp, where growth stops.
    for (int decimi = -899; decimi <= 899; ++decimi) {
        const double f = decimi / 10.0;
        // The constant 0.78539816 is a little short of π/4: symmetric to 0.03 of a minute
        // (at 89.9°).
        EXPECT_NEAR(PartiMeridianeCarta(-f), -PartiMeridianeCarta(f), 0.03) << f;
        EXPECT_GT(PartiMeridianeCarta(f), precedente) << f;
        precedente = PartiMeridianeCarta(f);
    }
}

TEST(LatitudineDaParti, ValoriDiEsempioELimiti) {
    EXPECT_NEAR(LatitudineDaParti(3030), 45.19, 0.005);  // not 45: the inverse carries a correction
    EXPECT_NEAR(LatitudineDaParti(-3030), -45.19, 0.005);
    EXPECT_EQ(LatitudineDaParti(0), 0);
    // Far from the equator the result settles on the pole itself: the correction goes with sin 2φ,
    // which is zero at 90°, so nothing is added there.
    EXPECT_NEAR(LatitudineDaParti(1e6), 90, 1e-9);
    EXPECT_NEAR(LatitudineDaParti(-1e6), -90, 1e-9);
    EXPECT_NEAR(LatitudineDaParti(Inf), 90, 1e-9);
    EXPECT_NEAR(LatitudineDaParti(-Inf), -90, 1e-9);
    // The inverse passes NaN on, unlike the forward function, which turns it into -9999. A caller
    // of the inverse has to expect NaN.
    EXPECT_TRUE(std::isnan(LatitudineDaParti(NaN)));
}

TEST(LatitudineDaParti, AndataERitornoRendonoLaLatitudinePiuIlTermineCorrettivo) {
    // The forward formula's constants are within 1e-6 of the exact ones, so going there and back
    // leaves exactly the inverse's own term 0.1932388 × sin 2φ.
    for (double f : {-89.0, -60.0, -45.0, -10.0, 0.0, 0.5, 10.0, 30.0, 45.0, 60.0, 75.0, 89.0}) {
        // acos(-1) is π, so the sine's argument is 2φ in radians. At 45° the sine is 1 and the
        // expected value is 45.1932388; at 0° the term vanishes.
        const double atteso = f + 0.1932388 * std::sin(2 * f * std::acos(-1.0) / 180);
        EXPECT_NEAR(LatitudineDaParti(PartiMeridianeCarta(f)), atteso, 1e-4) << f;
    }
}

// The great circle from its vertex: the vertex's latitude there, the equator 90° away, the other
// vertex 180° away, the same either way.
TEST(LatitudineOrtodromia, DalVerticeAllEquatoreEAllAltroVertice) {
    // Expected values follow tan φ = tan(vertex) × cos(angle). For 48.6 and -60 that is 1.1343 ×
    // 0.5 = 0.5671, whose arctangent is 29.559°. A vertex of 0 is the equator itself and stays at
    // 0 throughout; a vertex of 90 is a meridian circle and gives 90 at 45°.
    const struct {
        double vertice, gradi, attesa;
    } casi[] = {{48.6, 0, 48.6},      {48.6, 90, 0}, {48.6, 180, -48.6}, {48.6, -60, 29.55925},
                {-33, 60, -17.98881}, {45, 360, 45}, {0, 30, 0},         {90, 45, 90}};
    for (const auto& c : casi) {
        EXPECT_NEAR(LatitudineOrtodromia(c.vertice, c.gradi), c.attesa, 1e-3)
            << c.vertice << " " << c.gradi;
        EXPECT_DOUBLE_EQ(LatitudineOrtodromia(c.vertice, c.gradi),
                         LatitudineOrtodromia(c.vertice, -c.gradi));
    }
}

TEST(XCarta, EntrambeLeConvenzioni) {
    // Without ag the unit is the minute of arc from Greenwich: 45.5 × 60 = 2730. With ag the zero
    // sits on the 180° meridian, so 170 gives (170 − 180) × 60 = -600 and -170 gives (-170 + 180)
    // × 60 = 600. Both 180 and -180 then map to 0, and Greenwich falls on the left edge at -10800.
    const struct {
        double longitudine;
        bool ag;
        std::int16_t x;
    } casi[] = {
        {0, false, 0},         {180, false, 10800}, {-180, false, -10800}, {45.5, false, 2730},
        {-12.25, false, -735}, {0.125, false, 8},   {0.375, false, 22},  // 7.5 and 22.5: to even
        {0, true, -10800},     {180, true, 0},      {-180, true, 0},       {170, true, -600},
        {-170, true, 600},     {-0.5, true, 10770}, {90, true, -5400},     {-179.875, true, 8},
        {179.625, true, -22},
    };
    for (const auto& c : casi) EXPECT_EQ(XCarta(c.longitudine, c.ag), c.x) << c.longitudine << c.ag;
}

TEST(XCarta, ValoriOltreSediciBitSaturano) {
    // Saturation matters because wrapping 59940 into 16 bits would give -5596, which looks like an
    // ordinary position on the chart.
    EXPECT_EQ(XCarta(999, false), 32767);  // the vertex marker: 59940 does not fit
    EXPECT_EQ(XCarta(999, true), 32767);   // (999 − 180) × 60 = 49140
    EXPECT_EQ(XCarta(-999, false), -32768);
    EXPECT_EQ(XCarta(1e300, false), 32767);
    EXPECT_EQ(XCarta(-Inf, true), -32768);
    // NaN has no side to saturate to, so it becomes 0 under both conventions.
    EXPECT_EQ(XCarta(NaN, false), 0);
    EXPECT_EQ(XCarta(NaN, true), 0);
}

TEST(ConvenzioneAntiGreenwich, SoloOltreMezzoGiro) {
    // The switch needs a difference strictly greater than 180°: from -90 to 90 is exactly half a
    // turn and stays false, while 90.001 turns it on. The order of the two ends doesn't matter.
    // With a NaN end the answer is false.
    const struct {
        double partenza, arrivo;
        bool ag;
    } casi[] = {{170, -170, true}, {-170, 170, true},   {0, 180, false},
                {-90, 90, false},  {-90, 90.001, true}, {10, 20, false},
                {179, -179, true}, {NaN, 10, false},    {10, NaN, false}};
    for (const auto& c : casi)
        EXPECT_EQ(ConvenzioneAntiGreenwich(c.partenza, c.arrivo), c.ag)
            << c.partenza << " " << c.arrivo;
}

TEST(ModoSpezzataDaMetodo, ParteInteraInUnByte) {
    // The fraction is cut, not rounded, so 2.9 gives 2 and -0.5 gives 0. Out-of-range values stop
    // at the ends of the byte: 300 gives 255, where a plain wrap would give 44.
    const struct {
        double metodo;
        std::uint8_t modo;
    } casi[] = {{0, 0},  {1, 1},    {2, 2},   {2.9, 2},     {4, 4},
                {-1, 0}, {-0.5, 0}, {NaN, 0}, {1e300, 255}, {300, 255}};
    for (const auto& c : casi) EXPECT_EQ(ModoSpezzataDaMetodo(c.metodo), c.modo) << c.metodo;
}

TEST(AltezzaMappa, DalleDimensioniDelloSchermo) {
    // The map height is 21600 × height / width, which keeps the world in proportion to the screen:
    // 21600 × 480 / 640 = 16200. Sizes are limited to 0 .. 32767 first, so 100000 by 50000 becomes
    // a square and yields 21600. A zero width or height gives 0 and no division takes place.
    const struct {
        int larghezza, altezza;
        std::int16_t w, h;
        std::int32_t l;
    } casi[] = {
        {640, 480, 640, 480, 16200},
        {1920, 1080, 1920, 1080, 12150},
        {1366, 768, 1366, 768, 12144},
        {64, 1, 64, 1, 338},   // 337.5: to even
        {64, 3, 64, 3, 1012},  // 1012.5: to even
        {100000, 50000, 32767, 32767, 21600},
        {-5, 480, 0, 480, 0},
        {640, 0, 640, 0, 0},
    };
    for (const auto& c : casi) {
        TStatoCarta s;
        FissaSchermo(s, c.larghezza, c.altezza);
        EXPECT_EQ(s.LarghezzaSchermo, c.w) << c.larghezza << "x" << c.altezza;
        EXPECT_EQ(s.AltezzaSchermo, c.h) << c.larghezza << "x" << c.altezza;
        EXPECT_EQ(s.AltezzaMappa, c.l) << c.larghezza << "x" << c.altezza;
    }
    // The tallest screen at a width of one pixel is the largest product: 21600 × 32767.
    EXPECT_EQ(AltezzaMappaSchermo(1, 32767), 707767200);  // a 32-bit value, not a 16-bit one
}

TEST(LimitaZoom, TieneLIntervalloDiLavoro) {
    // The working range is 100 .. 3200 with both ends included. NaN falls to the lower end, so
    // later divisions by the zoom have a usable value.
    const struct {
        double zoom;
        std::int16_t atteso;
    } casi[] = {{100, 100}, {3200, 3200}, {150, 150},    {0, 100},   {-32768, 100},
                {99, 100},  {3201, 3200}, {32767, 3200}, {NaN, 100}, {Inf, 3200}};
    for (const auto& c : casi) EXPECT_EQ(LimitaZoom(c.zoom), c.atteso) << c.zoom;
}

TEST(PassoReticolo, PassiSecondoLoZoom) {
    // The grid spacing is in degrees and each threshold belongs to the finer side: 399 still has
    // 20, 400 already has 10. A zoom of 0 takes the coarsest spacing.
    const struct {
        int zoom;
        std::int16_t passo;
    } casi[] = {{0, 20},  {100, 20}, {399, 20}, {400, 10}, {799, 10},
                {800, 5}, {1599, 5}, {1600, 1}, {3200, 1}};
    for (const auto& c : casi) EXPECT_EQ(PassoReticolo(c.zoom), c.passo) << c.zoom;
}

TEST(AggiornaPassi, IlPassoDiSpostamentoEQuelloDelReticoloInFrazioneDellaLarghezza) {
    // The step is one grid interval in minutes divided by the visible width in chart units. At
    // zoom 700 the width is 2160000 / 700 = 3085.7, rounded to 3086, and 10° is 600 minutes, hence
    // 600 / 3086. Dividing by the unrounded width would miss the expected value.
    const struct {
        int zoom;
        std::int16_t passo;
        double spostamento;
    } casi[] = {{100, 20, 1200.0 / 21600}, {200, 20, 1200.0 / 10800}, {400, 10, 600.0 / 5400},
                {700, 10, 600.0 / 3086},   {1600, 1, 60.0 / 1350},    {3200, 1, 60.0 / 675}};
    for (const auto& c : casi) {
        TStatoCarta s = Vista(640, 480, c.zoom, 0.5, 0.5);
        AggiornaPassi(s);
        EXPECT_EQ(s.PassoReticolo, c.passo) << c.zoom;
        EXPECT_DOUBLE_EQ(s.PassoSpostamento, c.spostamento) << c.zoom;
    }
}

TEST(ImpostaMappatura, EstensioneOrigineEScala) {
    const TMappatura m = ImpostaMappatura(Vista(640, 480, 100, 0.5, 0.5));
    EXPECT_EQ(m.WX, 21600);
    EXPECT_EQ(m.WY, 16200);
    EXPECT_EQ(m.VX, 640);
    // The vertical extent is negative because image rows grow downwards while chart units grow to
    // the north.
    EXPECT_EQ(m.VY, -480);
    EXPECT_EQ(m.OrigineX, 320);
    EXPECT_EQ(m.OrigineY, 240);
    // The world rectangle fills the image at zoom 100.
    EXPECT_NEAR(PixelX(m, -10800), 0, 1e-9);
    EXPECT_NEAR(PixelX(m, 10800), 640, 1e-9);
    EXPECT_NEAR(PixelY(m, 8100), 0, 1e-9);
    EXPECT_NEAR(PixelY(m, -8100), 480, 1e-9);
}

TEST(ImpostaMappatura, EstensioniArrotondateEUnaScalaPerEntrambiGliAssi) {
    // Each extent is rounded on its own, so the two axis scales can differ slightly. At zoom 700
    // the height 2314.29 becomes 2314: 640 / 3086 = 0.20739 across against 480 / 2314 = 0.20743
    // down, and the first is used for both.
    const struct {
        int zoom;
        std::int32_t wx, wy;
    } casi[] = {{200, 10800, 8100}, {300, 7200, 5400}, {700, 3086, 2314}, {3200, 675, 506}};
    for (const auto& c : casi) {
        const TMappatura m = ImpostaMappatura(Vista(640, 480, c.zoom, 0.5, 0.5));
        EXPECT_EQ(m.WX, c.wx) << c.zoom;
        EXPECT_EQ(m.WY, c.wy) << c.zoom;
        EXPECT_DOUBLE_EQ(m.ScalaX, 640.0 / c.wx) << c.zoom;
        EXPECT_DOUBLE_EQ(m.ScalaY, 480.0 / c.wy) << c.zoom;
        // Isotropic: the smaller ratio, so the whole window extent is visible on both axes.
        EXPECT_DOUBLE_EQ(m.Scala, std::min(m.ScalaX, m.ScalaY)) << c.zoom;
        EXPECT_LE(c.wx * m.Scala, 640 + 1e-9);
        EXPECT_LE(c.wy * m.Scala, 480 + 1e-9);
        EXPECT_GT(c.wy * m.Scala, 479) << c.zoom;  // the adjustment is below one pixel
    }
}

TEST(ImpostaMappatura, LOrigineSegueIlCentro) {
    // The centre is the place in the image, as a fraction of its size, where chart point (0, 0)
    // falls; it is not the position shown in the middle. Here 0.3 × 640 = 192, and 1.25 × 480 =
    // 600 puts the equator below the image's bottom edge.
    const TMappatura m = ImpostaMappatura(Vista(640, 480, 400, 0.3, 1.25));
    EXPECT_EQ(m.OrigineX, 192);
    EXPECT_EQ(m.OrigineY, 600);
    EXPECT_NEAR(PixelX(m, 0), 192, 1e-9);
    EXPECT_NEAR(PixelY(m, 0), 600, 1e-9);
    // At zoom 400 the width is 5400 units, so 600 units cover 71.1 pixels, counted to the right of
    // the origin.
    EXPECT_NEAR(PixelX(m, 600), 192 + 600 * 640.0 / 5400, 1e-9);
}

TEST(ImpostaMappatura, VisteAssurdeRestanoLimitate) {
    // The product of fraction and pixels is far beyond 32 bits and must saturate by sign, since
    // converting such a double directly to an integer is undefined in C++.
    const TMappatura enorme = ImpostaMappatura(Vista(640, 480, 100, 1e300, -1e300));
    EXPECT_EQ(enorme.OrigineX, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(enorme.OrigineY, std::numeric_limits<std::int32_t>::min());
    const TMappatura nan = ImpostaMappatura(Vista(640, 480, 100, NaN, NaN));
    EXPECT_EQ(nan.OrigineX, 0);
    EXPECT_EQ(nan.OrigineY, 0);
    // A zoom of 0 from the settings works as 100 (no division by zero).
    const TMappatura zero = ImpostaMappatura(Vista(640, 480, 0, 0.5, 0.5));
    EXPECT_EQ(zero.WX, 21600);
    EXPECT_EQ(zero.WY, 16200);
    // No image yet: no scale, no division by zero.
    const TMappatura vuota = ImpostaMappatura(TStatoCarta{});
    EXPECT_EQ(vuota.WY, 0);
    EXPECT_EQ(vuota.Scala, 0);
}

TEST(LimitiCarta, TuttoIlMondoAZoom100) {
    const TLimitiCarta l = LimitiCarta(Vista(640, 480, 100, 0.5, 0.5));
    // The top edge is half of the 16200 units of map height, 8100, turned back into degrees by
    // LatitudineDaParti, including its correction.
    EXPECT_NEAR(l.Nord, 79.2427, 1e-4);
    EXPECT_NEAR(l.Sud, -79.2427, 1e-4);
    EXPECT_DOUBLE_EQ(l.Est, 180);
    EXPECT_DOUBLE_EQ(l.Ovest, -180);
}

TEST(LimitiCarta, Zoom200) {
    // West is -0.25 × 360 / 2 = -45 and east is (1 − 0.25) × 360 / 2 = 135, so 180° stay in view.
    // North uses 0.5 × 16200 / 2 = 4050 units.
    const TLimitiCarta l = LimitiCarta(Vista(640, 480, 200, 0.25, 0.5));
    EXPECT_NEAR(l.Nord, 55.9563, 1e-4);
    EXPECT_NEAR(l.Sud, -55.9563, 1e-4);
    EXPECT_DOUBLE_EQ(l.Ovest, -45);
    EXPECT_DOUBLE_EQ(l.Est, 135);
}

TEST(LimitiCarta, BordiOltreIlMondoRiportatiAlLimite) {
    // A centre read from the settings, unclamped: the edges show 90 and 180 at most.
    const TLimitiCarta l = LimitiCarta(Vista(640, 480, 100, 3, 1e300));
    EXPECT_EQ(l.Ovest, -180);
    EXPECT_EQ(l.Est, -180);  // (1 − 3) × 360 = −720
    EXPECT_EQ(l.Nord, 90);   // the inverse of a huge value
    EXPECT_EQ(l.Sud, 90);
    const TLimitiCarta n = LimitiCarta(Vista(640, 480, 100, NaN, NaN));
    // NaN is neither above nor below a limit, so here it reaches the edges unchanged.
    EXPECT_TRUE(std::isnan(n.Nord) && std::isnan(n.Est));
}

TEST(LimitaCentro, SecondoLoZoom) {
    // With h = zoom / 200 the centre may lie between 1 − h and h. That gives only 0.5 at zoom 100,
    // 0 .. 1 at 200, -1 .. 2 at 400 and -15 .. 16 at 3200. A NaN centre at zoom 100 becomes 0.5,
    // and zoom 0 is treated as 100.
    const struct {
        int zoom;
        double cx, cy;
        double ax, ay;
    } casi[] = {
        {100, 0, 1, 0.5, 0.5},     {100, -3, 7, 0.5, 0.5},      {100, 0.5, 0.5, 0.5, 0.5},
        {200, 0, 1, 0, 1},         {200, -0.1, 1.1, 0, 1},      {400, 2.5, -1.5, 2, -1},
        {400, -1, 2, -1, 2},       {400, 1.7, -0.9, 1.7, -0.9}, {3200, 20, -20, 16, -15},
        {100, NaN, NaN, 0.5, 0.5}, {400, Inf, -Inf, 2, -1},     {0, 0.9, 0.1, 0.5, 0.5},
    };
    for (const auto& c : casi) {
        TStatoCarta s = Vista(640, 480, c.zoom, c.cx, c.cy);
        LimitaCentro(s);
        EXPECT_DOUBLE_EQ(s.CentroX, c.ax) << c.zoom << " " << c.cx;
        EXPECT_DOUBLE_EQ(s.CentroY, c.ay) << c.zoom << " " << c.cy;
    }
}

TEST(LimitaCentro, TieneIBordiDentroIlMondo) {
    const double bordo = LatitudineDaParti(8100);  // the world rectangle's top on a 4:3 screen
    for (int zoom : {100, 200, 300, 400, 800, 1600, 3200}) {
        for (double c : {-40.0, -1.0, 0.0, 0.3, 0.5, 0.9, 1.0, 2.0, 40.0}) {
            // The allowed range is symmetric about 0.5, so 1 − c pushes the vertical centre
            // towards the opposite end from the horizontal one. The values ±40 lie outside the
            // range even at zoom 3200.
            TStatoCarta s = Vista(640, 480, zoom, c, 1 - c);
            LimitaCentro(s);
            const TLimitiCarta l = LimitiCarta(s);
            EXPECT_GE(l.Ovest, -180 - 1e-9) << zoom << " " << c;
            EXPECT_LE(l.Est, 180 + 1e-9) << zoom << " " << c;
            EXPECT_LE(l.Nord, bordo + 1e-9) << zoom << " " << c;
            EXPECT_GE(l.Sud, -bordo - 1e-9) << zoom << " " << c;
        }
    }
}

// The map point under an image pixel, with the exact (unrounded) extents.
double MappaX(const TStatoCarta& s, int x) {
    // Screen width and zoom must not be zero. The exact extent is needed because ImpostaMappatura
    // rounds its own: at zoom 3200 the height is 506.25 units but WY is 506, enough to break a
    // 1e-6 comparison.
    return (static_cast<double>(x) / s.LarghezzaSchermo - s.CentroX) * 21600 * 100 / s.Zoom;
}
// The subtraction is turned round relative to MappaX because rows grow downwards. Row 120 of 480
// with centre 0.5 at zoom 100 gives 0.25 × 16200 = 4050, north of the equator.
double MappaY(const TStatoCarta& s, int y) {
    return (s.CentroY - static_cast<double>(y) / s.AltezzaSchermo) * s.AltezzaMappa * 100 / s.Zoom;
}

TEST(ZoomSuPunto, IlPuntoCliccatoRestaSottoIlPuntatore) {
    // Each centre starts within the limits for its zoom, and each click is inside the image.
    // Doubling then lands within the wider limits of the new zoom, so the clamp doesn't shift the
    // point under the pointer.
    const struct {
        int zoom;
        double cx, cy;
        int x, y;
    } casi[] = {{100, 0.5, 0.5, 480, 120},  {100, 0.5, 0.5, 0, 0},     {200, 0.25, 0.75, 639, 479},
                {400, -0.5, 1.5, 320, 240}, {800, 3.1, -1.2, 17, 400}, {1600, 0.0, 0.0, 100, 100}};
    for (const auto& c : casi) {
        TStatoCarta s = Vista(640, 480, c.zoom, c.cx, c.cy);
        // The chart point must be taken before the call, which changes both the zoom and the
        // centre that MappaX and MappaY read.
        const double mx = MappaX(s, c.x);
        const double my = MappaY(s, c.y);
        ASSERT_TRUE(ZoomSuPunto(s, true, c.x, c.y));
        EXPECT_EQ(s.Zoom, c.zoom * 2);
        EXPECT_NEAR(MappaX(s, c.x), mx, 1e-6) << c.zoom << " " << c.x;
        EXPECT_NEAR(MappaY(s, c.y), my, 1e-6) << c.zoom << " " << c.y;
    }
}

TEST(ZoomSuPunto, FormulaDelCentroELimite) {
    TStatoCarta s = Vista(640, 480, 100, 0.5, 0.5);
    // Doubling sets the centre to twice the old one minus the click's fraction: 2 × 0.5 − 0.75 =
    // 0.25 across and 2 × 0.5 − 0.25 = 0.75 down.
    ASSERT_TRUE(ZoomSuPunto(s, true, 480, 120));  // u = 0.75, v = 0.25
    EXPECT_EQ(s.Zoom, 200);
    EXPECT_DOUBLE_EQ(s.CentroX, 0.25);
    EXPECT_DOUBLE_EQ(s.CentroY, 0.75);
    // A centre from the settings beyond the range is clamped after the zoom.
    s = Vista(640, 480, 100, 3, -3);
    // The formula gives 2 × 3 − 0.5 = 5.5 and -6.5, which the limits of zoom 200 cut to 1 and 0.
    // Clamping before the zoom would have left 0.5 on both axes.
    ASSERT_TRUE(ZoomSuPunto(s, true, 320, 240));
    EXPECT_DOUBLE_EQ(s.CentroX, 1);
    EXPECT_DOUBLE_EQ(s.CentroY, 0);
}

TEST(ZoomSuPunto, DimezzandoTieneIlCentroPoiLimita) {
    // Halving ignores the click point. The old centre is carried over and only then brought into
    // the narrower limits: 1.5 and -0.25 become 1 and 0 at zoom 200.
    TStatoCarta s = Vista(640, 480, 400, 1.5, -0.25);
    ASSERT_TRUE(ZoomSuPunto(s, false, 10, 10));
    EXPECT_EQ(s.Zoom, 200);
    EXPECT_DOUBLE_EQ(s.CentroX, 1);
    EXPECT_DOUBLE_EQ(s.CentroY, 0);
    s = Vista(640, 480, 300, 0.7, 0.4);
    ASSERT_TRUE(ZoomSuPunto(s, false, 10, 10));
    EXPECT_EQ(s.Zoom, 150);  // integer division
    // At zoom 150 the limits are 0.25 .. 0.75, so both values pass untouched.
    EXPECT_DOUBLE_EQ(s.CentroX, 0.7);
    EXPECT_DOUBLE_EQ(s.CentroY, 0.4);
    s = Vista(640, 480, 200, 0.9, 0.1);
    ASSERT_TRUE(ZoomSuPunto(s, false, 0, 0));
    EXPECT_EQ(s.Zoom, 100);
    EXPECT_DOUBLE_EQ(s.CentroX, 0.5);
}

TEST(ZoomSuPunto, AiLimitiLaVistaNonCambia) {
    // A change that would pass a limit is refused whole, not shortened: 1601 would double to 3202
    // and 199 would halve to 99. The return value says whether the view changed.
    const struct {
        int zoom;
        bool raddoppia;
        bool cambia;
        int atteso;
    } casi[] = {{1600, true, true, 3200}, {1601, true, false, 1601}, {3200, true, false, 3200},
                {150, false, false, 150}, {199, false, false, 199},  {200, false, true, 100},
                {3200, false, true, 1600}};
    for (const auto& c : casi) {
        TStatoCarta s = Vista(640, 480, c.zoom, 0.3, 0.6);
        EXPECT_EQ(ZoomSuPunto(s, c.raddoppia, 100, 100), c.cambia) << c.zoom << c.raddoppia;
        EXPECT_EQ(s.Zoom, c.atteso) << c.zoom << c.raddoppia;
        if (!c.cambia) {
            // Exact equality is intended: a refused zoom must not write the centre at all.
            EXPECT_EQ(s.CentroX, 0.3);
            EXPECT_EQ(s.CentroY, 0.6);
        }
    }
}

TEST(ZoomSuPunto, ZoomFuoriCampoDalleImpostazioniNonTraboccaMai) {
    TStatoCarta s = Vista(640, 480, 32767, 0.5, 0.5);
    EXPECT_FALSE(ZoomSuPunto(s, true, 1, 1));  // works as 3200: already the largest
    EXPECT_TRUE(ZoomSuPunto(s, false, 1, 1));
    // Halving starts from the limited 3200, not from 32767, which would have given 16383.
    EXPECT_EQ(s.Zoom, 1600);
    s = Vista(640, 480, -32768, 0.5, 0.5);
    EXPECT_TRUE(ZoomSuPunto(s, true, 320, 240));
    EXPECT_EQ(s.Zoom, 200);
    // Without an image the click has no position; the zoom still doubles.
    TStatoCarta vuoto;
    EXPECT_TRUE(ZoomSuPunto(vuoto, true, 5, 5));
    EXPECT_EQ(vuoto.Zoom, 200);
    EXPECT_DOUBLE_EQ(vuoto.CentroX, 0.5);
}

// The tools' steps stop one step short of the zoom limits: 3100 + 100 and 3190 + 10 reach 3200,
// 3101 and 3191 would pass it; 200 − 100 and 110 − 10 reach 100, 199 and 109 would pass it.
TEST(PassoZoom, PassiDa100EDa10AiLimiti) {
    // ingrandisci chooses the direction and grosso the size of the step, 100 or 10. A refused step
    // leaves the zoom where it was, even when there was still some room before the limit.
    const struct {
        int zoom;
        bool ingrandisci, grosso, cambia;
        int atteso;
    } casi[] = {
        {3100, true, true, true, 3200},  {3101, true, true, false, 3101},
        {3190, true, false, true, 3200}, {3191, true, false, false, 3191},
        {100, true, true, true, 200},    {100, true, false, true, 110},
        {200, false, true, true, 100},   {199, false, true, false, 199},
        {110, false, false, true, 100},  {109, false, false, false, 109},
        {3200, false, true, true, 3100}, {3200, false, false, true, 3190},
        {100, false, true, false, 100},  {3200, true, false, false, 3200},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.ingrandisci << " " << c.grosso);
        TStatoCarta s = Vista(640, 480, c.zoom, 0.5, 0.5);
        EXPECT_EQ(PassoZoom(s, c.ingrandisci, c.grosso), c.cambia);
        EXPECT_EQ(s.Zoom, c.atteso);
    }
}

TEST(PassoZoom, RiducendoRiportaIlCentroNelloZoom) {
    TStatoCarta s = Vista(640, 480, 400, 2, -1);
    ASSERT_TRUE(PassoZoom(s, false, true));
    // Going from 400 to 300 narrows the limits to -0.5 .. 1.5, so the centre at 2, -1 is pulled
    // back on both axes.
    EXPECT_DOUBLE_EQ(s.CentroX, 1.5);
    EXPECT_DOUBLE_EQ(s.CentroY, -0.5);
    // Enlarging leaves the centre where it is.
    s = Vista(640, 480, 400, 2, -1);
    ASSERT_TRUE(PassoZoom(s, true, true));
    EXPECT_DOUBLE_EQ(s.CentroX, 2);
    EXPECT_DOUBLE_EQ(s.CentroY, -1);
}

TEST(PassoZoom, ZoomFuoriCampoDalleImpostazioniLavoraNelCampo) {
    TStatoCarta s = Vista(640, 480, 32767, 0.5, 0.5);
    EXPECT_FALSE(PassoZoom(s, true, false));  // works as 3200
    EXPECT_TRUE(PassoZoom(s, false, true));
    EXPECT_EQ(s.Zoom, 3100);
    s = Vista(640, 480, 0, 0.5, 0.5);
    EXPECT_FALSE(PassoZoom(s, false, false));  // works as 100
    EXPECT_TRUE(PassoZoom(s, true, true));
    EXPECT_EQ(s.Zoom, 200);
}

// Zoom 200: h = 1, the centre moves within 0 .. 1.001 by 0.3 or 0.03.
TEST(PassoCentro, PassiFinoAlBordoDelMondo) {
    // North and west raise their coordinate, south and east lower it, because the centre tells
    // where the chart's origin lies in the image. The upper end can be reached, as 0.7 + 0.3
    // shows, but a step that would land on 0 is refused, as from 0.3 by 0.3. Refused steps leave
    // the centre in place.
    const struct {
        TVersoSpostamento verso;
        bool grosso;
        double cx, cy;
        bool cambia;
        double atteso;  // the centre that moves: CentroY north and south, CentroX west and east
    } casi[] = {
        {vsNord, true, 0.5, 0.5, true, 0.8},    {vsNord, false, 0.5, 0.5, true, 0.53},
        {vsNord, true, 0.5, 0.7, true, 1.0},    {vsNord, true, 0.5, 0.71, false, 0.71},
        {vsSud, true, 0.5, 0.5, true, 0.2},     {vsSud, true, 0.5, 0.3, false, 0.3},
        {vsSud, false, 0.5, 0.03, false, 0.03}, {vsSud, false, 0.5, 0.04, true, 0.01},
        {vsOvest, true, 0.5, 0.5, true, 0.8},   {vsOvest, false, 0.98, 0.5, false, 0.98},
        {vsOvest, false, 0.97, 0.5, true, 1.0}, {vsEst, true, 0.5, 0.5, true, 0.2},
        {vsEst, false, 0.5, 0.5, true, 0.47},   {vsEst, true, 0.3, 0.5, false, 0.3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message()
                     << c.verso << " " << c.grosso << " " << c.cx << " " << c.cy);
        TStatoCarta s = Vista(640, 480, 200, c.cx, c.cy);
        // Set by hand in place of AggiornaPassi, so that the sums against the limits use round
        // numbers.
        s.PassoSpostamento = 0.3;
        EXPECT_EQ(PassoCentro(s, c.verso, c.grosso), c.cambia);
        const bool verticale = c.verso == vsNord || c.verso == vsSud;
        EXPECT_NEAR(verticale ? s.CentroY : s.CentroX, c.atteso, 1e-12);
        // The other coordinate must stay exactly as it was; only the moving one is allowed a
        // rounding tolerance.
        EXPECT_EQ(verticale ? s.CentroX : s.CentroY, verticale ? c.cx : c.cy);
    }
}

TEST(PassoCentro, AZoom100LaVistaNonSiSposta) {
    for (const TVersoSpostamento v : {vsNord, vsSud, vsOvest, vsEst}) {
        for (const bool grosso : {true, false}) {
            TStatoCarta s = Vista(640, 480, 100, 0.5, 0.5);
            AggiornaPassi(s);
            // Without a positive step the refusals below would prove nothing. Here it is 1200 /
            // 21600 = 0.056, and even a tenth of it carries the centre too far from 0.5, the only
            // position at this zoom.
            ASSERT_GT(s.PassoSpostamento, 0);
            EXPECT_FALSE(PassoCentro(s, v, grosso)) << v << grosso;
            EXPECT_EQ(s.CentroX, 0.5);
            EXPECT_EQ(s.CentroY, 0.5);
        }
    }
}

}  // namespace
