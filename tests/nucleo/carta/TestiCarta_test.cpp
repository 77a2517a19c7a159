/*
 * Checks the texts shown beside the chart: the latitudes and longitudes of the view's edges, the
 * zoom and scales, and where a ruler number starts. The panel tests build a local TStatoCarta with
 * Vista and pass it to TestiLimiti or TestiScale, comparing whole strings, so rounding and
 * hemisphere letters are covered too. The ruler test uses plain integers and needs no chart state.
 */
#include "nucleo/carta/TestiCarta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// `cx` and `cy` say where the chart's origin falls on the screen, as fractions from the left and
// top edges. The width spans 360° at zoom 100 and 180° at 200, so with cx 0.25 the left edge is
// −0.25 × 180 = 45 W and the right 0.75 × 180 = 135 E. A cy of 1 puts the equator on the bottom
// edge.
TStatoCarta Vista(int zoom, double cx, double cy, bool ag) {
    TStatoCarta s;
    FissaSchermo(s, 640, 480);
    s.Zoom = static_cast<std::int16_t>(zoom);
    s.CentroX = cx;
    s.CentroY = cy;
    s.AntiGreenwich = ag;
    return s;
}

struct CasoLimiti {
    int zoom;
    double cx, cy;
    bool ag;
    const char *titolo, *nord, *sud, *est, *ovest;
};

TEST(TestiLimiti, Pannello) {
    const CasoLimiti casi[] = {
        {100, 0.5, 0.5, false, "Limiti (GW)", "79.2 N", "79.2 S", "180 E", "180 W"},
        // Both edges of the whole world are the Greenwich meridian under the other convention.
        {100, 0.5, 0.5, true, "Limiti (AG)", "79.2 N", "79.2 S", "0", "0"},
        {200, 0.5, 0.5, false, "Limiti (GW)", "56 N", "56 S", "90 E", "90 W"},
        {200, 0.25, 1, false, "Limiti (GW)", "79.2 N", "0", "135 E", "45 W"},
        // 135° east and 45° west of the 180° meridian: 45 W and 135 E.
        {200, 0.25, 1, true, "Limiti (AG)", "79.2 N", "0", "45 W", "135 E"},
        {200, 0.75, 0, true, "Limiti (AG)", "0", "79.2 S", "135 W", "45 E"},
        {400, 1.5, 0.5, false, "Limiti (GW)", "32.1 N", "32.1 S", "45 W", "135 W"},
    };
    for (const auto& c : casi) {
        const TTestiLimiti t = TestiLimiti(Vista(c.zoom, c.cx, c.cy, c.ag));
        const std::string chi = std::to_string(c.zoom) + " " + std::to_string(c.cx) + " " +
                                std::to_string(c.cy) + (c.ag ? " AG" : " GW");
        EXPECT_EQ(t.Titolo, c.titolo) << chi;
        EXPECT_EQ(t.Nord, c.nord) << chi;
        EXPECT_EQ(t.Sud, c.sud) << chi;
        EXPECT_EQ(t.Est, c.est) << chi;
        EXPECT_EQ(t.Ovest, c.ovest) << chi;
    }
}

struct CasoScale {
    int zoom;
    double cy;
    const char *zoomTesto, *media, *equatore, *latMedia;
};

// The equator scale is 1852000 × 100 / zoom, rounded: 300 gives 617333. The other scale multiplies
// it by the cosine of the mean of the edge latitudes, so a view centred on the equator shows the
// same figure twice.
TEST(TestiScale, Pannello) {
    const CasoScale casi[] = {
        {100, 0.5, "100%", "0", "1:1852000", "1:1852000"},
        {200, 0.5, "200%", "0", "1:926000", "1:926000"},
        // Edges 79.24 N and the equator: mean 39.62 N, 926000 × cos 39.62° = 713275.5.
        {200, 1, "200%", "39.6 N", "1:926000", "1:713276"},
        {200, 0, "200%", "39.6 S", "1:926000", "1:713276"},
        {300, 0.5, "300%", "0", "1:617333", "1:617333"},
        {3200, 0.5, "3200%", "0", "1:57875", "1:57875"},
    };
    for (const auto& c : casi) {
        const TTestiScale t = TestiScale(Vista(c.zoom, 0.5, c.cy, false));
        EXPECT_EQ(t.Zoom, c.zoomTesto) << c.zoom << " " << c.cy;
        EXPECT_EQ(t.LatMedia, c.media) << c.zoom << " " << c.cy;
        EXPECT_EQ(t.ScalaEquatore, c.equatore) << c.zoom << " " << c.cy;
        EXPECT_EQ(t.ScalaLatMedia, c.latMedia) << c.zoom << " " << c.cy;
    }
}

// Zoom is held between 100 and 3200, and both the percentage and the scale come from the limited
// value.
TEST(TestiScale, ZoomFuoriCampoMostraLoZoomInUso) {
    EXPECT_EQ(TestiScale(Vista(0, 0.5, 0.5, false)).Zoom, "100%");
    EXPECT_EQ(TestiScale(Vista(0, 0.5, 0.5, false)).ScalaEquatore, "1:1852000");
    EXPECT_EQ(TestiScale(Vista(32767, 0.5, 0.5, false)).Zoom, "3200%");
}

TEST(TestiCarta, CentroNonFinitoDaTestiLimitati) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const TTestiLimiti l = TestiLimiti(Vista(100, NaN, NaN, true));
    EXPECT_EQ(l.Nord, "---");
    EXPECT_EQ(l.Est, "---");
    const TTestiScale s = TestiScale(Vista(100, NaN, NaN, false));
    EXPECT_EQ(s.LatMedia, "---");
    EXPECT_EQ(s.ScalaLatMedia, "---");
    // The equator scale depends on zoom alone, so it survives a NaN centre.
    EXPECT_EQ(s.ScalaEquatore, "1:1852000");
}

}  // namespace

// The start is centro − misura / 2, moved inward to keep the number whole: 635 − 10 = 625 would
// end at 645, so it becomes 620. Lines at 0 and at `lunghezza` still count as on the ruler. When
// the number is longer than the ruler, the start stays at 0.
TEST(TestiCarta, InizioNumeroRighello) {
    struct Caso {
        int centro, misura, lunghezza, inizio;
    } const casi[] = {
        {100, 20, 640, 90},   // centred on its line
        {0, 20, 640, 0},      // on the left or top edge: moved inward
        {4, 21, 640, 0},      //
        {10, 20, 640, 0},     // just whole: stays
        {640, 20, 640, 620},  // on the right or bottom edge
        {635, 20, 640, 620},  //
        {630, 20, 640, 620},  //
        {-1, 20, 640, -11},   // line off the ruler: left where it was
        {641, 20, 640, 631},  //
        {5, 30, 20, 0},       // longer than the ruler
    };
    for (const Caso& c : casi)
        EXPECT_EQ(InizioNumeroRighello(c.centro, c.misura, c.lunghezza), c.inizio)
            << c.centro << " " << c.misura << " " << c.lunghezza;
}
