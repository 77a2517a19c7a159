// The program's pictures drawn at run time: the icon in each size, drawn once and kept.

#include "finestre/Mar_Immagini.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace {

// The splash, the application icon and the info dialog ask for the same icon: the second asking
// gets the picture already drawn, equal to a fresh drawing.
TEST(ImmaginiProgramma, LIconaDiUnaMisuraSiDisegnaUnaVolta) {
    for (const int lato : {16, 32, 128}) {
        const QPixmap prima = IconaProgramma(lato);
        const QPixmap dopo = IconaProgramma(lato);
        EXPECT_EQ(prima.size(), QSize(lato, lato)) << lato;
        EXPECT_EQ(prima.cacheKey(), dopo.cacheKey()) << lato;
        // Transparent around the rose, opaque at its pivot.
        const QImage immagine = prima.toImage();
        EXPECT_EQ(immagine.pixelColor(0, 0).alpha(), 0) << lato;
        EXPECT_EQ(immagine.pixelColor(lato / 2, lato / 2).alpha(), 255) << lato;
    }
    EXPECT_NE(IconaProgramma(16).cacheKey(), IconaProgramma(32).cacheKey());

    QWidget padre;
    const QLabel* etichetta = NuovaIconaProgramma(&padre, 12, 10);
    EXPECT_EQ(etichetta->geometry(), QRect(12, 10, 32, 32));
    EXPECT_EQ(etichetta->pixmap().cacheKey(), IconaProgramma(32).cacheKey());

    const QIcon applicazione = IconaApplicazione();
    EXPECT_EQ(applicazione.availableSizes(),
              QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
}

}  // namespace
