/*
 * Paints bands into an image four pixels wide and reads single pixels back, to check the
 * gradient's first colour and direction, a height the bands do not divide evenly, and a band count
 * of zero or less.
 */
#include "finestre/Mar_Bande.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "finestre/Mar_Stile.h"

namespace {

QImage Bande(int altezza, int bande) {
    QImage img(4, altezza, QImage::Format_RGB32);
    // Black marks the rows that the painting did not touch, which the last two tests look for.
    img.fill(Qt::black);
    QPainter p(&img);
    DipingiBande(p, img.rect(), bande);
    return img;
}

TEST(Bande, DalColoreDellaFinestraVersoLArgento) {
    const QImage img = Bande(24, 12);
    EXPECT_EQ(img.pixelColor(0, 0), ColoreFinestra);
    EXPECT_EQ(img.pixelColor(0, 1), ColoreFinestra);  // two rows a band
    // One above the highest red value, so that the first band passes the strictly-darker check
    // too.
    int precedente = 256;
    for (int y = 0; y < img.height(); y += 2) {
        const QColor c = img.pixelColor(3, y);
        EXPECT_EQ(c, img.pixelColor(0, y + 1)) << y;
        EXPECT_LT(c.red(), precedente) << y;
        EXPECT_GT(c.red(), ColoreArgento.red()) << y;
        precedente = c.red();
    }
}

TEST(Bande, AltezzaNonDivisibileCopertaTutta) {
    const QImage img = Bande(21, 8);
    for (int y = 0; y < img.height(); ++y) EXPECT_NE(img.pixelColor(0, y), QColor(Qt::black)) << y;
}

TEST(Bande, NessunaBandaNonDipingeNulla) {
    EXPECT_EQ(Bande(10, 0), Bande(10, -3));
    EXPECT_EQ(Bande(10, 0).pixelColor(0, 5), QColor(Qt::black));
}

}  // namespace
