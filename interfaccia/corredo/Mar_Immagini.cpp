/*
 * Draws the program icon and the splash picture with QPainter and hands them out as images,
 * pixmaps, an icon or futures. The two drawing functions work on QImage alone, so they may run on
 * a worker thread. Turning the images into pixmaps is left to the functions that the GUI thread
 * calls. Work started early is collected through a future, and asking for its result waits until
 * the drawing is done.
 */
#include "interfaccia/corredo/Mar_Immagini.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <QRadialGradient>
#include <system_error>

#include "interfaccia/corredo/Mar_Stile.h"
#include "nucleo/programma/DisegnoIcona.h"

namespace {

QColor ColoreQt(const TColoreRgb& c) {
    return QColor(c.R, c.G, c.B);
}

QPointF PuntoQt(const TPuntoIcona& p) {
    return QPointF(p.X, p.Y);
}

// Starts `disegno` on a thread of its own; where no thread can be had, it runs when the result
// is asked for.
template <typename F>
auto InParallelo(F disegno) {
    // With the async policy alone, std::async throws system_error when no thread can be started.
    // The deferred policy then runs the drawing inside get(), on the caller's thread.
    try {
        return std::async(std::launch::async, disegno);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, disegno);
    }
}

constexpr int LatiApplicazione[] = {16, 24, 32, 48, 64, 128};

}  // namespace

QImage DisegnoIcona(int lato) {
    QImage icona(lato, lato, QImage::Format_ARGB32_Premultiplied);
    icona.fill(Qt::transparent);
    QPainter p(&icona);
    p.setRenderHint(QPainter::Antialiasing);
    // Puts the origin at the centre of the image, because the disc, the points and the pin are all
    // given around (0, 0).
    p.translate(lato / 2.0, lato / 2.0);
    p.scale(lato / LatoIcona, lato / LatoIcona);

    p.setPen(QPen(ColoreQt(BluIcona), TrattoDisco));
    p.setBrush(ColoreQt(BiancoIcona));
    p.drawEllipse(QPointF(0, 0), RaggioDisco, RaggioDisco);

    p.setPen(QPen(ColoreQt(BluIcona), TrattoPunte));
    const QPointF centro(0, 0);
    // Each point is two triangles sharing the edge from the centre to v[1], one light and one
    // dark, which makes it look folded.
    for (const TPuntaRosa& punta : PunteRosa()) {
        const auto v = VerticiPunta(punta);
        p.setBrush(ColoreQt(punta.Chiaro));
        p.drawPolygon(QPolygonF({centro, PuntoQt(v[0]), PuntoQt(v[1])}));
        p.setBrush(ColoreQt(punta.Scuro));
        p.drawPolygon(QPolygonF({centro, PuntoQt(v[1]), PuntoQt(v[2])}));
    }

    // Drawn last, to cover the place where the triangles meet.
    p.setPen(Qt::NoPen);
    p.setBrush(ColoreQt(BluIcona));
    p.drawEllipse(QPointF(0, 0), RaggioPerno, RaggioPerno);
    return icona;
}

QPixmap IconaProgramma(int lato) {
    // The splash, the application icon and the info dialog all show the 32-pixel one: drawn once.
    const QString chiave = QStringLiteral("marivo-icona-%1").arg(lato);
    QPixmap icona;
    // QPixmapCache drops entries when it outgrows its limit, so a size may be missing again later
    // and is then redrawn.
    if (!QPixmapCache::find(chiave, &icona)) {
        icona = QPixmap::fromImage(DisegnoIcona(lato));
        QPixmapCache::insert(chiave, icona);
    }
    return icona;
}

TIconaApplicazione::TIconaApplicazione()
    : immagini(InParallelo([] {
          std::vector<QImage> v;
          for (const int lato : LatiApplicazione) v.push_back(DisegnoIcona(lato));
          return v;
      })) {}

QIcon TIconaApplicazione::Icona() {
    QIcon icona;
    // get() leaves the future invalid, so a second call returns an empty icon instead of calling
    // get() again.
    if (!immagini.valid()) return icona;
    for (const QImage& immagine : immagini.get()) icona.addPixmap(QPixmap::fromImage(immagine));
    return icona;
}

QIcon IconaApplicazione() {
    return TIconaApplicazione().Icona();
}

QLabel* NuovaIconaProgramma(QWidget* padre, int x, int y) {
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("imgIcona"));
    l->setGeometry(x, y, 32, 32);
    l->setPixmap(IconaProgramma(32));
    return l;
}

std::future<QImage> ImmagineAttesaInParallelo(int lato) {
    // The size is captured by value, since the drawing may run after this function has returned.
    return InParallelo([lato] { return DisegnoAttesa(lato); });
}

QImage DisegnoAttesa(int lato) {
    // The new image holds undefined pixels. The gradient below covers the whole square, so no
    // separate fill is needed.
    QImage immagine(lato, lato, QImage::Format_RGB32);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lato / 164.0, lato / 164.0);  // drawn on a 164-unit square

    QLinearGradient mare(0, 0, 0, 164);
    mare.setColorAt(0, QColor(24, 64, 128));
    mare.setColorAt(1, QColor(6, 26, 70));
    p.fillRect(QRectF(0, 0, 164, 164), mare);

    // The graticule of a Mercator sheet: meridians evenly spaced, parallels drawing apart.
    p.setPen(QPen(QColor(255, 255, 255, 60), 0.8));
    for (int x = 14; x < 164; x += 27) p.drawLine(QPointF(x, 0), QPointF(x, 164));
    // The gaps shrink downwards, from 32 units (18 to 50) to 20 (125 to 145), so north is at the
    // top.
    for (const double y : {18.0, 50.0, 78.0, 103.0, 125.0, 145.0}) {
        p.drawLine(QPointF(0, y), QPointF(164, y));
    }

    // A stretch of coast in the lower left and an island to the north-east.
    p.setPen(QPen(QColor(120, 100, 60), 1));
    p.setBrush(QColor(196, 178, 124));
    QPainterPath costa;
    costa.moveTo(0, 122);
    costa.cubicTo(14, 118, 26, 130, 36, 137);
    costa.cubicTo(44, 144, 46, 154, 56, 164);
    costa.lineTo(0, 164);
    costa.closeSubpath();
    p.drawPath(costa);
    QPainterPath isola;
    isola.moveTo(128, 22);
    isola.cubicTo(140, 16, 154, 24, 150, 34);
    isola.cubicTo(146, 44, 130, 42, 126, 34);
    isola.closeSubpath();
    p.drawPath(isola);

    // The passage: the straight rhumb line and the great circle bowing poleward of it.
    const QPointF partenza(40, 140);
    const QPointF arrivo(146, 112);
    // drawPath fills open paths too: with the land brush still set, the area between the great
    // circle and its chord would be painted.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 220, 120), 1.2, Qt::DashLine));
    p.drawLine(partenza, arrivo);
    QPainterPath ortodromia;
    ortodromia.moveTo(partenza);
    // The curve is halfway at (88.5, 111), about 16 units above the straight line there.
    ortodromia.quadTo(QPointF(84, 96), arrivo);
    p.setPen(QPen(QColor(255, 120, 100), 1.6));
    p.drawPath(ortodromia);
    p.setPen(Qt::NoPen);
    p.setBrush(ColoreBianco);
    p.drawEllipse(partenza, 2.6, 2.6);
    p.drawEllipse(arrivo, 2.6, 2.6);
    return immagine;
}
