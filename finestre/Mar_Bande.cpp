/*
 * Paints a stepped vertical gradient by filling one solid rectangle per band, top to bottom.
 */
#include "finestre/Mar_Bande.h"

#include <QPainter>
#include <QRect>

#include "finestre/Mar_Stile.h"

void DipingiBande(QPainter& p, const QRect& r, int bande) {
    if (bande < 1) return;
    const double passo = static_cast<double>(r.height()) / bande;
    for (int i = 0; i < bande; ++i) {
        const double f = static_cast<double>(i) / bande;
        // With 4 bands, f runs 0 to 0.75, so 240 toward 192 gives 240, 228, 216, 204.
        auto canale = [f](int a, int b) { return static_cast<int>(a + f * (b - a)); };
        const QColor c(canale(ColoreFinestra.red(), ColoreArgento.red()),
                       canale(ColoreFinestra.green(), ColoreArgento.green()),
                       canale(ColoreFinestra.blue(), ColoreArgento.blue()));
        // Neighbours truncate the same product, leaving no gap: height 10 in 4 bands gives 2, 3,
        // 2, 3.
        const int y0 = r.top() + static_cast<int>(passo * i);
        const int y1 = r.top() + static_cast<int>(passo * (i + 1));
        p.fillRect(QRect(r.left(), y0, r.width(), y1 - y0), c);
    }
}
