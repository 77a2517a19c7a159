#include "finestre/Mar_BarraStato.h"

#include <gtest/gtest.h>

#include <QImage>

#include "finestre/Mar_Stile.h"

namespace {

TEST(BarraStato, DueSezioniIlRestoIgnorato) {
    TBarraStato barra(nullptr);
    barra.ImpostaTesto(0, QStringLiteral("marivo.dat"));
    barra.ImpostaTesto(1, QStringLiteral("Sposta il mouse"));
    barra.ImpostaTesto(2, QStringLiteral("fuori"));
    barra.ImpostaTesto(-1, QStringLiteral("fuori"));
    EXPECT_EQ(barra.Testo(0), "marivo.dat");
    EXPECT_EQ(barra.Testo(1), "Sposta il mouse");
    EXPECT_EQ(barra.Testo(2), "");
    EXPECT_EQ(barra.Testo(-1), "");
}

// The divider of the two sections: grey then white, at 58 pixels for a short name and further
// right for a name that needs more.
TEST(BarraStato, SezioneZeroLargaQuantoIlNome) {
    TBarraStato barra(nullptr);
    barra.resize(505, 21);
    barra.ImpostaSfumato(false);
    auto divisorio = [&barra] {
        const QImage img = barra.grab().toImage();
        for (int x = 1; x + 1 < img.width(); ++x) {
            if (img.pixelColor(x, 10) == ColoreGrigio && img.pixelColor(x + 1, 10) == ColoreBianco)
                return x + 1;
        }
        return -1;
    };
    barra.ImpostaTesto(0, QStringLiteral("a"));
    EXPECT_EQ(divisorio(), 58);
    barra.ImpostaTesto(0, QStringLiteral("MARI-123.DAT  con un nome lungo"));
    EXPECT_GT(divisorio(), 100);
}

}  // namespace
