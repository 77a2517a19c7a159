#include "nucleo/carta/MondoPorti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TCasoPixel {
    double latitudine, longitudine;
    TPixelMondo pixel;
};

TEST(PixelMondoPorti, ProiezioneDellImmagine) {
    const TCasoPixel casi[] = {
        {0, 0, {187, 125}},          {60, -30, {155, 53}},
        {90, 0, {187, 17}},           // the pole, 17 rows below the top edge
        {-57.5, 0, {187, 194}},       // the bottom edge
        {0, 180, {381, 125}},         // 381.4
        {0, -180, {-7, 125}},         // left of the picture: the strip on the right shows it
        {44.41, 8.93, {197, 72}},     // Genova: 196.64, 71.708
        {0, 2.5 / 1.08, {190, 125}},  // 189.5: halves go to the even neighbour
        {-2.5 / 1.2, 0, {187, 128}},  // 127.5
    };
    for (const TCasoPixel& c : casi)
        EXPECT_EQ(PixelMondoPorti(c.latitudine, c.longitudine), c.pixel)
            << c.latitudine << ' ' << c.longitudine;
}

TEST(PixelMondoPorti, ValoriNonFinitiNonEsconoDaUnInt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PixelMondoPorti(nan, nan), (TPixelMondo{0, 0}));
    EXPECT_EQ(PixelMondoPorti(inf, inf),
              (TPixelMondo{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

}  // namespace
