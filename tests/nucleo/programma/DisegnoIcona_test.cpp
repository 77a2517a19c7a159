/*
 * Checks the icon's geometry and its SVG text. A parametrised suite compares the three corners of
 * a single point with coordinates worked out by hand, and two plain tests look at the list from
 * PunteRosa and the text from IconaSvg. Both expect the north point last.
 */
#include "nucleo/programma/DisegnoIcona.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoPunta {
    const char* nome;
    TPuntaRosa punta;
    TPuntoIcona sinistra, cima, destra;
};

// PrintToStringParamName builds the test names through this operator, so nome must be unique and
// hold only characters that a test name allows.
std::ostream& operator<<(std::ostream& os, const CasoPunta& c) {
    return os << c.nome;
}

class Vertici : public ::testing::TestWithParam<CasoPunta> {};

// y grows downwards and angles go clockwise from north, as on the painter and in SVG.
TEST_P(Vertici, DellaPunta) {
    const CasoPunta& c = GetParam();
    const auto v = VerticiPunta(c.punta);
    const TPuntoIcona attesi[] = {c.sinistra, c.cima, c.destra};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].X, attesi[i].X, 1e-12) << i;
        EXPECT_NEAR(v[i].Y, attesi[i].Y, 1e-12) << i;
    }
}

// Left and right turn with the point: at 180 degrees a half width of 2 puts the left corner at x =
// 2.
INSTANTIATE_TEST_SUITE_P(
    Casi, Vertici,
    ::testing::Values(CasoPunta{"Nord", {0, 13.5, 3.2, {}, {}}, {-3.2, 0}, {0, -13.5}, {3.2, 0}},
                      CasoPunta{"Est", {90, 13, 3.2, {}, {}}, {0, -3.2}, {13, 0}, {0, 3.2}},
                      CasoPunta{"Sud", {180, 13, 2, {}, {}}, {2, 0}, {0, 13}, {-2, 0}}),
    ::testing::PrintToStringParamName());

TEST(DisegnoIcona, NordRossoInCima) {
    const auto punte = PunteRosa();
    EXPECT_EQ(punte.back().Angolo, 0);
    EXPECT_EQ(punte.back().Scuro.R, 128);
    EXPECT_EQ(punte.back().Scuro.B, 0);
    for (const TPuntaRosa& p : punte) EXPECT_LT(p.Raggio, RaggioDisco);
}

TEST(DisegnoIcona, SvgCompleto) {
    const std::string svg = IconaSvg();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"-16 -16 32 32\""), std::string::npos);
    std::size_t poligoni = 0;
    for (auto p = svg.find("<polygon "); p != std::string::npos; p = svg.find("<polygon ", p + 1))
        ++poligoni;
    EXPECT_EQ(poligoni, 2 * PunteRosa().size());
    // The north point is the last drawn, over the others: light half then the dark red one.
    const std::size_t nord = svg.find("points=\"0,0 0,-13.5 3.2,0\" fill=\"#800000\"");
    ASSERT_NE(nord, std::string::npos);
    // The match at nord begins after its own "<polygon ", so a further hit would be a later
    // polygon.
    EXPECT_EQ(svg.find("<polygon ", nord), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
