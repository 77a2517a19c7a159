// Draws the world picture of the ports dialog from the land polygons decoded by
// topojson-polilinee.mjs: land filled on a sea colour, 400 × 194 pixels, in the dialog's own
// projection (nucleo/carta/MondoPorti.h), written as a PNG:
//
//   genera_mondo_porti <rings.txt> <picture.png>
//
// The data's polygons are cut at the 180° meridian, and the one round the South Pole is open
// there; each ring is made continuous across the date line, a ring round the pole is closed
// along it, and the whole land is drawn once for every turn of the world that meets the picture,
// so the strip beyond 180° E repeats the land west of the date line. Lakes (holes) stay sea;
// islands too small for the fill are drawn as dots.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Poligoni.h"
#include "nucleo/carta/MondoPorti.h"

namespace {

const QColor ColoreMare(166, 202, 240);
const QColor ColoreTerra(222, 204, 150);
constexpr double LatoIsolaVisibile = 2;  // pixels

// The ring with its longitudes unwrapped (no step of more than 180°), closed along the pole when
// it goes round one.
std::vector<TPuntoGeo> Continuo(const TAnello& anello) {
    std::vector<TPuntoGeo> punti;
    for (const TPuntoGeo& p : anello) {
        TPuntoGeo q = p;
        if (!punti.empty()) {
            const double prima = punti.back().Lon;
            while (q.Lon - prima > 180) q.Lon -= 360;
            while (q.Lon - prima < -180) q.Lon += 360;
        }
        punti.push_back(q);
    }
    if (punti.size() >= 2 && std::fabs(punti.back().Lon - punti.front().Lon) > 180) {
        double somma = 0;
        for (const TPuntoGeo& p : punti) somma += p.Lat;
        const double polo = somma < 0 ? -90 : 90;
        punti.push_back({punti.back().Lon, polo});
        punti.push_back({punti.front().Lon, polo});
    }
    return punti;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<TPoligono> poligoni;
    if (const int esito = PoligoniDaArgomenti(
            argc, argv, "genera_mondo_porti <anelli.txt> <immagine.png>", poligoni))
        return esito;

    // One path of every ring, filled by parity: a hole inside its polygon is sea again. An island
    // smaller than a pixel or two would vanish in the fill and is drawn as a dot instead.
    QPainterPath terra, isole;
    terra.setFillRule(Qt::OddEvenFill);
    for (const TPoligono& poligono : poligoni)
        for (const TAnello& anello : poligono) {
            const std::vector<TPuntoGeo> punti = Continuo(anello);
            if (punti.size() < 3) continue;
            for (int giro = -2; giro <= 2; ++giro) {
                QPolygonF poligonoPixel;
                for (const TPuntoGeo& p : punti)
                    poligonoPixel << QPointF(XMondoPorti(p.Lon + 360.0 * giro), YMondoPorti(p.Lat));
                const QRectF limiti = poligonoPixel.boundingRect();
                if (limiti.right() < -1 || limiti.left() > LarghezzaMondoPorti + 1) continue;
                QPainterPath& destinazione =
                    &anello != &poligono.front() || (limiti.width() >= LatoIsolaVisibile ||
                                                     limiti.height() >= LatoIsolaVisibile)
                        ? terra
                        : isole;
                destinazione.addPolygon(poligonoPixel);
                destinazione.closeSubpath();
            }
        }

    QImage immagine(LarghezzaMondoPorti, AltezzaMondoPorti, QImage::Format_RGB32);
    immagine.fill(ColoreMare);
    {
        QPainter pittore(&immagine);
        pittore.setRenderHint(QPainter::Antialiasing, false);
        // A place at (x, y) falls in the pixel of the rounded x and y, whose centre is at +0.5.
        pittore.translate(0.5, 0.5);
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(ColoreTerra);
        pittore.drawPath(terra);
        pittore.setPen(QPen(ColoreTerra, 0));
        pittore.drawPath(isole);
    }
    if (!immagine.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d x %d\n", argv[2], immagine.width(), immagine.height());
    return 0;
}
