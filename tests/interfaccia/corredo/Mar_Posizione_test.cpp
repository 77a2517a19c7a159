#include "interfaccia/corredo/Mar_Posizione.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace {

// Openbox's frame of a window at 1920 × 1080 with a 30-pixel panel at the bottom.
const QMargins CorniceFinestra(1, 20, 1, 5);
const QRect AreaConPannello(0, 0, 1920, 1050);

TEST(Posizione, RettangoloEsternoEClientSonoInversi) {
    const QRect client(100, 200, 505, 300);
    const QRect esterno = RettangoloEsterno(client, CorniceFinestra);
    EXPECT_EQ(esterno, QRect(99, 180, 507, 325));
    EXPECT_EQ(RettangoloClient(esterno, CorniceFinestra), client);
}

TEST(Posizione, DentroAreaSpostaIlMenoPossibile) {
    struct TCaso {
        QRect Dato;
        QRect Atteso;
    };
    const QRect area(0, 30, 1600, 970);  // a panel at the top
    const TCaso casi[] = {
        {{10, 40, 300, 200}, {10, 40, 300, 200}},        // already inside
        {{-1, -20, 1922, 1105}, {0, 30, 1600, 970}},     // larger: cut to the area
        {{1500, 900, 300, 200}, {1300, 800, 300, 200}},  // past the bottom right corner
        {{-50, 10, 300, 200}, {0, 30, 300, 200}},        // past the top left corner
        {{0, 30, 1600, 970}, {0, 30, 1600, 970}},        // exactly the area
        {{1301, 801, 300, 200}, {1300, 800, 300, 200}},  // one pixel out on both sides
    };
    for (const TCaso& c : casi) {
        EXPECT_EQ(DentroArea(c.Dato, area), c.Atteso) << c.Dato.x() << "," << c.Dato.y();
    }
}

TEST(Posizione, AlCentroEInBassoADestraDentroLArea) {
    // The summary dialog with openbox's dialog frame (1, 20, 1, 1).
    const QSize riepilogo(335, 289);
    EXPECT_EQ(AlCentro(riepilogo, AreaConPannello), QRect(792, 380, 335, 289));
    EXPECT_EQ(InBassoADestra(QSize(507, 325), AreaConPannello), QRect(1413, 725, 507, 325));
    // A window larger than the area takes the whole area, never a part off the screen.
    EXPECT_EQ(AlCentro(QSize(2000, 1200), AreaConPannello), AreaConPannello);
    EXPECT_EQ(InBassoADestra(QSize(2000, 1200), AreaConPannello), AreaConPannello);
    // The flush corner: the last column and row of the area are the window's.
    const QRect angolo = InBassoADestra(QSize(507, 325), AreaConPannello);
    EXPECT_EQ(angolo.right(), AreaConPannello.right());
    EXPECT_EQ(angolo.bottom(), AreaConPannello.bottom());
}

TEST(Posizione, CollocaUnaFinestraNascostaPerIlSuoRettangoloEsterno) {
    QDialog d;
    d.setFixedSize(333, 268);
    Colloca(&d, [](const QRect& area, const QMargins& cornice) {
        return InBassoADestra(QSize(333, 268).grownBy(cornice), area);
    });
    // A fixed size keeps its size; the outer rectangle, with the frame it has or will have,
    // lies in the corner.
    EXPECT_EQ(d.size(), QSize(333, 268));
    const QRect area = AreaUtile(&d);
    EXPECT_EQ(Esterno(&d).bottomRight(), area.bottomRight());
}

TEST(Posizione, DialogoSenzaMassimizzaEModale) {
    QDialog d;
    ImpostaCorniceDialogo(&d);
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.windowType(), Qt::Dialog);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    QDialog porti;
    ImpostaCorniceDialogo(&porti, {.Riducibile = true});
    EXPECT_TRUE(porti.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(porti.windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
