/*
 * Paints a two-section strip by hand. The setters only store their value and call update(), which
 * schedules a repaint; paintEvent then works out the section edges afresh from the stored texts
 * and the current font, so no layout is kept between paints.
 */
#include "finestre/Mar_BarraStato.h"

#include <QPainter>
#include <algorithm>

#include "finestre/Mar_Bande.h"
#include "finestre/Mar_Stile.h"

namespace {
constexpr int LarghezzaMinimaSezione0 = 58;
}  // namespace

TBarraStato::TBarraStato(QWidget* parent) : QWidget(parent) {}

QString TBarraStato::Testo(int sezione) const {
    return sezione >= 0 && sezione < 2 ? testi[static_cast<std::size_t>(sezione)] : QString();
}

void TBarraStato::ImpostaTesto(int sezione, const QString& testo) {
    if (sezione < 0 || sezione >= 2) return;
    testi[static_cast<std::size_t>(sezione)] = testo;
    update();
}

void TBarraStato::ImpostaSfumato(bool s) {
    sfumato = s;
    update();
}

void TBarraStato::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sfumato) {
        DipingiBande(p, rect(), 12);
    } else {
        p.fillRect(rect(), palette().color(QPalette::Window));
    }
    p.setPen(ColoreGrigio);
    p.drawLine(0, 0, width() - 1, 0);
    p.setFont(font());
    int x = 0;
    for (int i = 0; i < 2; ++i) {
        const int sinistra = x;
        // Section 1, or section 0 in a widget under 2 pixels wide, runs to the right edge and
        // draws no divider.
        const bool ultima = i == 1 || width() - x < 2;
        // A text 100 pixels wide gives max(58, 108) = 108, so the divider falls on columns 107
        // (grey) and 108 (white); an empty text gives 58.
        const int larghezza =
            std::max(LarghezzaMinimaSezione0, fontMetrics().horizontalAdvance(testi[0]) + 8);
        x = ultima ? width() - 1 : x + larghezza;
        const QRect r = QRect(QPoint(sinistra, 0), QPoint(x, height() - 1)).adjusted(1, 1, -1, -1);
        p.setPen(ColoreNero);
        p.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   testi[static_cast<std::size_t>(i)]);
        if (!ultima) {
            p.setPen(ColoreGrigio);
            p.drawLine(x - 1, 1, x - 1, height() - 2);
            p.setPen(ColoreBianco);
            p.drawLine(x, 1, x, height() - 2);
        }
    }
}
