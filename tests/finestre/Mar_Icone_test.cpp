#include "finestre/Mar_Icone.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

QImage Immagine(int glifo, qreal rapporto) {
    return Glifo(glifo)
        .pixmap(QSize(LatoGlifo, LatoGlifo), rapporto)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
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
    for (int g = 0; g < NumeroGlifi; ++g) {
        const QImage img = Immagine(g, 1);
        EXPECT_EQ(img.size(), QSize(18, 18)) << g;
        EXPECT_GT(FrazioneBordi(img) + img.pixelColor(9, 9).alphaF(), 0) << g;
    }
    EXPECT_TRUE(Glifo(-1).isNull());
    EXPECT_TRUE(Glifo(NumeroGlifi).isNull());
}

// On a screen of ratio 2 a picture has twice the pixels each way and is drawn at that resolution,
// not enlarged: its edges take a smaller share of the pixels (an enlarged picture keeps the same
// share, a smoothed one a larger), and seen from afar it is the same picture.
TEST(Glifi, NitidiAlDoppioDellaRisoluzione) {
    double bordi1 = 0, bordi2 = 0;
    for (int g = 0; g < NumeroGlifi; ++g) {
        const QPixmap doppia = Glifo(g).pixmap(QSize(LatoGlifo, LatoGlifo), 2.0);
        EXPECT_EQ(doppia.size(), QSize(36, 36)) << g;
        EXPECT_EQ(doppia.devicePixelRatio(), 2.0) << g;

        const QImage img1 = Immagine(g, 1);
        const QImage img2 = Immagine(g, 2);
        EXPECT_NE(img2, img1.scaled(36, 36)) << g;
        bordi1 += FrazioneBordi(img1);
        bordi2 += FrazioneBordi(img2);

        // Each 2 × 2 block averaged gives back, roughly, the pixel of the single-ratio picture.
        double scarto = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                double alfa = 0;
                for (int d = 0; d < 4; ++d)
                    alfa += qAlpha(img2.pixel(2 * x + d % 2, 2 * y + d / 2));
                scarto += std::abs(alfa / 4 - qAlpha(img1.pixel(x, y)));
            }
        EXPECT_LT(scarto / (18 * 18), 40) << g;
    }
    EXPECT_LT(bordi2, 0.75 * bordi1);
}

// Painted straight onto a surface of ratio 2, the icon is drawn at that resolution as well.
TEST(Glifi, DipintoAllaRisoluzioneDellaSuperficie) {
    for (int g = 0; g < NumeroGlifi; ++g) {
        QPixmap superficie(36, 36);
        superficie.setDevicePixelRatio(2);
        superficie.fill(Qt::transparent);
        {
            QPainter p(&superficie);
            Glifo(g).paint(&p, QRect(0, 0, LatoGlifo, LatoGlifo));
        }
        EXPECT_EQ(superficie.toImage().convertToFormat(QImage::Format_ARGB32), Immagine(g, 2)) << g;
    }
}

}  // namespace
