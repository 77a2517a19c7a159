#include "interfaccia/corredo/shade/ShadeGlifi.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

namespace {

// Every picture the program draws: the windows' command glyphs and the kinds' strips.
std::vector<QImage> Immagini(qreal rapporto) {
    std::vector<QImage> tutte;
    for (int g = 0; g < NumeroGlifi; ++g) tutte.push_back(GlifoComando(g, rapporto));
    for (int k = bkOK; k <= bkAll; ++k) {
        tutte.push_back(GlifoKind(static_cast<TBitBtnKind>(k), rapporto));
    }
    for (QImage& img : tutte) img = img.convertToFormat(QImage::Format_ARGB32);
    return tutte;
}

// Pixels neither transparent nor opaque: the antialiased edges of the picture.
double FrazioneBordi(const QImage& img) {
    int bordi = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            if (a > 0 && a < 255) ++bordi;
        }
    return static_cast<double>(bordi) / (img.width() * img.height());
}

TEST(Glifi, UnoPerComandoENienteFuoriElenco) {
    std::vector<QImage> viste;
    for (int g = 0; g < NumeroGlifi; ++g) {
        const QImage img = GlifoComando(g).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(img.size(), QSize(18, 18)) << g;
        EXPECT_GT(FrazioneBordi(img) + img.pixelColor(9, 9).alphaF(), 0) << g;
        // The strip's transparent colour, its bottom-left pixel, is fully transparent.
        EXPECT_EQ(qAlpha(img.pixel(0, 17)), 0) << g;
        for (const QImage& altra : viste) EXPECT_NE(img, altra) << g;
        viste.push_back(img);
    }
    EXPECT_TRUE(GlifoComando(-1).isNull());
    EXPECT_TRUE(GlifoComando(NumeroGlifi).isNull());
    EXPECT_TRUE(GlifoKind(bkCustom).isNull());
    EXPECT_TRUE(RisorsaGlifo("CB_NIENTE").isNull());
    EXPECT_TRUE(RisorsaGlifo(nullptr).isNull());
}

// At ratio 2 a picture has twice the pixels each way and is drawn at that resolution, not
// enlarged: its edges take a smaller share of the pixels (an enlarged picture keeps the same
// share, a smoothed one a larger), and seen from afar it is the same picture.
TEST(Glifi, NitidiAlDoppioDellaRisoluzione) {
    const std::vector<QImage> uno = Immagini(1);
    const std::vector<QImage> due = Immagini(2);
    ASSERT_EQ(uno.size(), due.size());
    double bordi1 = 0, bordi2 = 0;
    for (std::size_t i = 0; i < uno.size(); ++i) {
        const QImage& img1 = uno[i];
        const QImage& img2 = due[i];
        EXPECT_EQ(img2.size(), img1.size() * 2) << i;
        EXPECT_EQ(img2.devicePixelRatio(), 2.0) << i;
        EXPECT_EQ(img2.deviceIndependentSize(), img1.deviceIndependentSize()) << i;
        EXPECT_NE(img2, img1.scaled(img1.size() * 2)) << i;
        bordi1 += FrazioneBordi(img1);
        bordi2 += FrazioneBordi(img2);

        // Each 2 × 2 block averaged gives back, roughly, the pixel of the single-ratio picture.
        double scarto = 0;
        for (int y = 0; y < img1.height(); ++y)
            for (int x = 0; x < img1.width(); ++x) {
                double alfa = 0;
                for (int d = 0; d < 4; ++d)
                    alfa += qAlpha(img2.pixel(2 * x + d % 2, 2 * y + d / 2));
                scarto += std::abs(alfa / 4 - qAlpha(img1.pixel(x, y)));
            }
        EXPECT_LT(scarto / (img1.width() * img1.height()), 40) << i;
    }
    EXPECT_LT(bordi2, 0.75 * bordi1);
}

}  // namespace
