// The program's pictures drawn at run time: the icon in each size, drawn once and kept; the
// application icon and the splash picture drawn on a worker thread.

#include "interfaccia/corredo/Mar_Immagini.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "interfaccia/programma/Mar_Att.h"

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
}

// Drawn on a worker thread, the application icon and the splash picture are what the same drawing
// gives on this one; the splash shows its picture from its creation on.
TEST(ImmaginiProgramma, DisegnateInParalleloComeQui) {
    const QIcon applicazione = TIconaApplicazione().Icona();
    const QList<QSize> lati = applicazione.availableSizes();
    EXPECT_EQ(lati, QList<QSize>({{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    for (const QSize& lato : lati) {
        EXPECT_EQ(applicazione.pixmap(lato).toImage(), DisegnoIcona(lato.width())) << lato.width();
    }
    EXPECT_EQ(IconaApplicazione().availableSizes(), lati);

    const QImage attesa = DisegnoAttesa(164);
    EXPECT_EQ(attesa.size(), QSize(164, 164));
    EXPECT_EQ(ImmagineAttesaInParallelo(164).get(), attesa);
    const TfrmAttesa splash;
    const auto* imgImmagine = splash.findChild<QLabel*>(QStringLiteral("imgImmagine"));
    ASSERT_NE(imgImmagine, nullptr);
    EXPECT_EQ(imgImmagine->geometry(), QRect(8, 6, 164, 164));
    EXPECT_EQ(imgImmagine->pixmap().toImage().convertToFormat(attesa.format()), attesa);
}

}  // namespace
