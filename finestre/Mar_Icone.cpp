/*
 * Draws the command pictures with QPainter and serves them through a QIcon engine. Glifo wraps a
 * picture number in a TMotoreGlifo; when Qt asks the engine for pixels, Disegnato looks in the
 * global QPixmapCache and, on a miss, scales a painter and has Disegna draw the picture in 18 × 18
 * units. The cache is the only state the icons share, and it is keyed by everything the engine
 * passes to Disegnato.
 */
#include "finestre/Mar_Icone.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>
#include <cmath>

#include "finestre/Mar_Stile.h"

namespace {

// Besides the window colours, the pictures use a few of their own.
const QColor Rosso{160, 0, 0};
const QColor Verde{0, 110, 0};
const QColor Carta{255, 255, 240};
const QColor Giallo{230, 190, 60};
const QColor GialloChiaro{250, 220, 110};
const QColor Azzurro{150, 200, 255};
const QColor Legno{150, 90, 40};

// Draws a shaft from da to a and a filled head turned along it. u is the unit direction and n the
// same vector turned by 90 degrees, so no angle is needed: from (14, 0.5) to (14, 6), u is (0, 1),
// n is (-1, 0) and the head's corners are (14, 7.5), (10.5, 2) and (17.5, 2).
void Freccia(QPainter& p, QPointF da, QPointF a, const QColor& colore) {
    p.setPen(QPen(colore, 2));
    p.drawLine(da, a);
    const QPointF d = a - da;
    const double l = std::hypot(d.x(), d.y());
    // Two equal points have no direction, and the division below would be by zero.
    if (l <= 0) return;
    const QPointF u = d / l;
    const QPointF n(-u.y(), u.x());
    // Without a pen the head keeps its exact size. The painter is left like this, so a caller that
    // draws on must set its own pen and brush.
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawPolygon(QPolygonF({a + u * 1.5, a - u * 4 + n * 3.5, a - u * 4 - n * 3.5}));
}

void Foglio(QPainter& p, QRectF r) {
    p.setPen(QPen(ColoreNero, 1));
    p.setBrush(Carta);
    p.drawRect(r);
    p.setPen(QPen(ColoreGrigio, 1));
    // The rules stop more than 1 unit short of the lower edge: a sheet from 1.5 to 12.5 gets them
    // at 4.5, 7.5 and 10.5.
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 3) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// A pen 1 unit wide centred on half coordinates covers whole units, so the frame leaves 2 to 16
// across and 3 to 15 down free. The bands fill that space exactly: the title from 3 to 6, the
// upper bar from 6 to 9, the lower from 12 to 15.
void Finestrella(QPainter& p, bool barraSopra, bool barraSotto) {
    p.setPen(QPen(ColoreNero, 1));
    p.setBrush(ColoreBianco);
    p.drawRect(QRectF(1.5, 2.5, 15, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(ColoreBluScuro);
    p.drawRect(QRectF(2, 3, 14, 3));
    if (barraSopra) {
        p.setBrush(Giallo);
        p.drawRect(QRectF(2, 6, 14, 3));
    }
    if (barraSotto) {
        p.setBrush(Giallo);
        p.drawRect(QRectF(2, 12, 14, 3));
    }
}

// Expects a painter already scaled so that the picture spans 18 × 18 units. Pen, brush and font
// carry over from one step to the next, so the order of the calls within a case matters. A number
// with no case draws nothing and leaves the picture transparent.
void Disegna(QPainter& p, int glifo) {
    switch (glifo) {
        case glArchivio:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Giallo);
            p.drawRect(QRectF(3.5, 1.5, 11, 15));
            p.setBrush(Carta);
            for (int i = 0; i < 3; ++i) {
                // The drawers start at 2.5, 7.5 and 12.5; the last ends at 16, just inside the
                // body's lower edge at 16.5.
                const double y = 2.5 + i * 5;
                p.drawRect(QRectF(5.5, y, 7, 3.5));
                p.drawLine(QPointF(8, y + 2), QPointF(10, y + 2));
            }
            break;
        case glScrivi:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(ColoreBluScuro);
            p.drawRect(QRectF(2.5, 5.5, 12, 11));
            p.setBrush(ColoreBianco);
            p.drawRect(QRectF(5.5, 5.5, 6, 4));
            p.setBrush(ColoreGrigio);
            p.drawRect(QRectF(5.5, 12.5, 6, 4));
            Freccia(p, QPointF(14, 0.5), QPointF(14, 6), Rosso);
            break;
        case glLeggi:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Giallo);
            p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(6.5, 5.5), QPointF(8, 7.5),
                                     QPointF(13.5, 7.5), QPointF(13.5, 16.5), QPointF(1.5, 16.5)}));
            p.setBrush(GialloChiaro);
            p.drawPolygon(QPolygonF({QPointF(3.5, 10.5), QPointF(16.5, 10.5), QPointF(13.5, 16.5),
                                     QPointF(1.5, 16.5)}));
            Freccia(p, QPointF(12, 8), QPointF(16, 1.5), Verde);
            break;
        case glPorti:
            p.setPen(QPen(ColoreBluScuro, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(9, 3.5), 2, 2);
            p.drawLine(QPointF(9, 5.5), QPointF(9, 16));
            p.drawLine(QPointF(5.5, 8), QPointF(12.5, 8));
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: 200 to
            // 340 degrees passes through the bottom of the ellipse.
            p.drawArc(QRectF(2.5, 6.5, 13, 9.5), 200 * 16, 140 * 16);
            p.drawLine(QPointF(2.5, 11), QPointF(3, 13.5));
            p.drawLine(QPointF(15.5, 11), QPointF(15, 13.5));
            break;
        case glPunti: {
            const QPolygonF linea({QPointF(2, 14), QPointF(6, 7), QPointF(11, 4), QPointF(16, 5)});
            p.setPen(QPen(Rosso, 1.5));
            p.drawPolyline(linea);
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(ColoreBianco);
            // The filled dots come after the line, so that they cover it where it passes through
            // them.
            for (const QPointF& q : linea) p.drawEllipse(q, 1.8, 1.8);
            break;
        }
        case glCarta:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Azzurro);
            p.drawRect(QRectF(1.5, 2.5, 15, 13));
            p.setPen(QPen(ColoreBluScuro, 1));
            // Lines at 5.5, 9.5 and 13.5; the next, 17.5, would fall outside the frame.
            for (double x = 5.5; x < 16; x += 4) p.drawLine(QPointF(x, 3), QPointF(x, 15));
            p.drawLine(QPointF(2, 6.5), QPointF(16, 6.5));
            p.drawLine(QPointF(2, 9.5), QPointF(16, 9.5));
            p.drawLine(QPointF(2, 13.5), QPointF(16, 13.5));
            p.setPen(Qt::NoPen);
            p.setBrush(Verde);
            p.drawEllipse(QRectF(7, 7, 6, 5));
            break;
        case glCopia:
            Foglio(p, QRectF(1.5, 1.5, 9, 11));
            // Drawn second, so that it hides the corner of the first sheet where the two overlap.
            Foglio(p, QRectF(7.5, 5.5, 9, 11));
            break;
        case glAzzera:
            Foglio(p, QRectF(2.5, 1.5, 11, 15));
            p.setPen(QPen(Rosso, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 6), QPointF(16, 16));
            p.drawLine(QPointF(16, 6), QPointF(6, 16));
            break;
        case glAltriFormati: {
            QFont f;
            f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
            // The pixel size counts in drawing units, because the painter's scale applies to text
            // too: 11 becomes 22 pixels in a 36-pixel icon.
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
            p.setPen(ColoreBluScuro);
            // The two text boxes are 12 units high and overlap by 3, which brings both rows into
            // the 18 units, centred at 4 and 13.
            p.drawText(QRectF(0, -2, 18, 12), Qt::AlignCenter, QStringLiteral("°'\""));
            p.setPen(Rosso);
            p.drawText(QRectF(0, 7, 18, 12), Qt::AlignCenter, QStringLiteral("1.5"));
            break;
        }
        case glOra:
            p.setPen(QPen(ColoreNero, 1.2));
            p.setBrush(ColoreBianco);
            p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
            for (int i = 0; i < 12; i += 3) {
                // i counts hours in steps of 3, and the angle runs clockwise from the top because
                // x takes the sine and y minus the cosine: i = 3 gives a quarter turn and a tick
                // from (15, 9) to (16, 9).
                const double a = i * 3.14159265358979 / 6;
                p.drawLine(QPointF(9 + 6 * std::sin(a), 9 - 6 * std::cos(a)),
                           QPointF(9 + 7 * std::sin(a), 9 - 7 * std::cos(a)));
            }
            p.setPen(QPen(ColoreBluScuro, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 9), QPointF(9, 4));
            p.drawLine(QPointF(9, 9), QPointF(12.5, 11));
            break;
        case glFinestra:
            Finestrella(p, false, false);
            Freccia(p, QPointF(6, 12), QPointF(13, 12), Rosso);
            Freccia(p, QPointF(4, 14), QPointF(4, 8.5), Rosso);
            break;
        case glStatus:
            Finestrella(p, false, true);
            break;
        case glIcone:
            Finestrella(p, true, false);
            break;
        case glGuida: {
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Giallo);
            p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
            QFont f;
            f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
            f.setPixelSize(13);
            f.setBold(true);
            p.setFont(f);
            p.setPen(ColoreBluScuro);
            p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case glInfo: {
            p.setPen(QPen(ColoreBluScuro, 1));
            p.setBrush(ColoreBluScuro);
            p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
            p.setPen(Qt::NoPen);
            p.setBrush(ColoreBianco);
            p.drawEllipse(QPointF(9, 5), 1.4, 1.4);
            p.drawRect(QRectF(7.8, 7.5, 2.4, 6.5));
            break;
        }
        case glEsci:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Legno);
            p.drawRect(QRectF(2.5, 1.5, 8, 15));
            p.setBrush(Giallo);
            p.drawEllipse(QPointF(8.5, 9.5), 1, 1);
            Freccia(p, QPointF(9, 9), QPointF(17, 9), Rosso);
            break;
        default:
            break;
    }
}

}  // namespace

namespace {

// A picture drawn at the size asked, in device pixels: the 18-unit drawing scaled to it, so that on
// a screen of device pixel ratio 2 the icon is drawn on 36 × 36 pixels instead of enlarged.
QPixmap Disegnato(int glifo, const QSize& pixel, QIcon::Mode modo) {
    // The cache is shared by the whole application, hence the prefix. Picture 0 at 36 × 36 in
    // normal mode has the key marivo-glifo-0-36x36-0.
    const QString chiave = QStringLiteral("marivo-glifo-%1-%2x%3-%4")
                               .arg(glifo)
                               .arg(pixel.width())
                               .arg(pixel.height())
                               .arg(static_cast<int>(modo));
    QPixmap pixmap;
    if (QPixmapCache::find(chiave, &pixmap)) return pixmap;
    pixmap = QPixmap(pixel);
    // A new QPixmap has undefined content, so it must be cleared before a picture that leaves
    // parts unpainted.
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap goes to the style and the cache.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (pixel != QSize(LatoGlifo, LatoGlifo)) {
            // The division is in double: 27 pixels give a factor of 1.5, where integers would give
            // 1.
            p.scale(pixel.width() / double(LatoGlifo), pixel.height() / double(LatoGlifo));
        }
        Disegna(p, glifo);
    }
    // Disabled and selected pictures as the style makes them from the normal one.
    if (modo != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The style and the palette need a QApplication; without one this step is skipped and
        // every mode shows the normal picture.
        QStyleOption opzione;
        opzione.palette = QApplication::palette();
        pixmap = QApplication::style()->generatedIconPixmap(modo, pixmap, &opzione);
    }
    // Stored after the mode has been applied, so a hit needs no further work. If the cache later
    // drops the entry, the picture is simply drawn again.
    QPixmapCache::insert(chiave, pixmap);
    return pixmap;
}

// Holds only the picture number, so copies cost little and share their pixels through the cache.
// The on/off state is ignored: both look the same.
class TMotoreGlifo : public QIconEngine {
  public:
    explicit TMotoreGlifo(int glifo) : glifo(glifo) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State) override {
        // r is in logical units: 18 × 18 at ratio 2 asks for 36 × 36 pixels. A painter without a
        // device counts as ratio 1.
        const qreal rapporto = p->device() ? p->device()->devicePixelRatio() : 1.0;
        QPixmap pixmap = Disegnato(glifo, (QSizeF(r.size()) * rapporto).toSize(), modo);
        // Makes the pixmap's logical size match r again, so its pixels land one to one on the
        // screen. Only this copy changes; the cached one keeps ratio 1.
        pixmap.setDevicePixelRatio(rapporto);
        p->drawPixmap(r, pixmap);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The size is in device pixels: QIcon asks for the logical size times the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode modo, QIcon::State) override {
        // An empty size would give a null pixmap, on which no painter can be opened.
        return size.isEmpty() ? QPixmap() : Disegnato(glifo, size, modo);
    }
    // The scale is left unused because size already includes it; applying it again would double
    // the enlargement.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode modo, QIcon::State stato, qreal) override {
        return pixmap(size, modo, stato);
    }
    // The caller owns the copy, as QIconEngine requires.
    QIconEngine* clone() const override { return new TMotoreGlifo(glifo); }
    QString key() const override { return QStringLiteral("marivo-glifo"); }

  private:
    int glifo;
};

}  // namespace

// Draws nothing yet: the QIcon takes ownership of the engine, which makes pixels when asked. The
// range check keeps numbers without a picture from giving an icon that is not null but shows
// blank.
QIcon Glifo(int glifo) {
    if (glifo < 0 || glifo >= NumeroGlifi) return {};
    return QIcon(new TMotoreGlifo(glifo));
}
