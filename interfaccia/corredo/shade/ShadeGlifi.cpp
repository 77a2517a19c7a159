/*
 * Draws the glyphs of the buttons and commands in code, as transparent images at the screen's
 * pixel ratio. The public functions check the kind, name or index and hand a drawing function to
 * Immagine, which prepares the canvas and runs it. DisegnaKind and DisegnaComando choose the
 * strokes, sharing the helpers for arrows, ticks, sheets, small windows and the door. A button
 * kind gives a strip of two pictures side by side, a command a single one. The strokes are placed
 * in fixed logical coordinates, so a change of glyph size does not scale them.
 */
#include "interfaccia/corredo/shade/ShadeGlifi.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstring>
#include <numbers>

#include "interfaccia/corredo/shade/ShadeColori.h"

namespace {

// The glyphs' own colours, beside the windows' named ones.
const QColor Rosso{160, 0, 0};
const QColor RossoVivo{200, 0, 0};
const QColor Verde{0, 110, 0};
const QColor Carta{255, 255, 240};
const QColor Giallo{230, 190, 60};
const QColor Azzurro{150, 200, 255};

// A transparent picture of lato × altezza logical pixels at the ratio, drawn by disegna.
template <typename F>
QImage Immagine(int lato, int altezza, qreal dpr, F disegna) {
    // A ratio of zero or less counts as 1, which keeps the image from coming out empty.
    const qreal r = dpr > 0 ? dpr : 1;
    // Device pixels are rounded to whole ones: 19 logical pixels at ratio 1.25 make 23.75, so 24.
    QImage immagine(qRound(lato * r), qRound(altezza * r), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that disegna can work in logical pixels at every ratio.
    immagine.setDevicePixelRatio(r);
    // A new QImage holds undefined pixels; without this the background would show them.
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    disegna(p);
    return immagine;
}

QFont FontGlifo(int pixel) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    // A size in pixels, not points, keeps the character in proportion to the glyph whatever the
    // font resolution of the screen.
    f.setPixelSize(pixel);
    f.setBold(true);
    return f;
}

void Freccia(QPainter& p, QPointF da, QPointF a, const QColor& colore) {
    p.setPen(QPen(colore, 2));
    p.drawLine(da, a);
    const QPointF d = a - da;
    const double l = std::hypot(d.x(), d.y());
    // With da equal to a there is no direction to point in, and the division below would be by
    // zero.
    if (l <= 0) return;
    const QPointF u = d / l;
    // The unit vector turned by a right angle; it spreads the base of the head to both sides of
    // the shaft.
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    // The tip goes 1.5 past a and the base lies 4 behind it, 7 wide. From (9, 9) to (17, 9) that
    // gives the tip (18.5, 9) and the corners (13, 12.5) and (13, 5.5).
    p.drawPolygon(QPolygonF({a + u * 1.5, a - u * 4 + n * 3.5, a - u * 4 - n * 3.5}));
}

// An arc of a circle around c, from angolo for ampiezza degrees (counter-clockwise, 0 at three
// o'clock), ending in an arrow head.
void ArcoFreccia(QPainter& p, QPointF c, double raggio, double angolo, double ampiezza,
                 const QColor& colore) {
    // Flat caps stop the stroke exactly at the end angle, where the head covers it.
    p.setPen(QPen(colore, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF r(c.x() - raggio, c.y() - raggio, 2 * raggio, 2 * raggio);
    // drawArc counts in sixteenths of a degree, and a negative span runs clockwise.
    p.drawArc(r, qRound(angolo * 16), qRound(ampiezza * 16));
    const double fine = (angolo + ampiezza) * std::numbers::pi / 180;
    // The sine is subtracted because y grows downwards while the angle grows counter-clockwise.
    // With centre (9, 13), radius 6, start 180 and span −150 the arc ends at 30 degrees, at about
    // (14.2, 10).
    const QPointF punta(c.x() + raggio * std::cos(fine), c.y() - raggio * std::sin(fine));
    // The tangent at the end, in the arc's direction.
    const double s = ampiezza >= 0 ? 1 : -1;
    // For that same clockwise arc s is −1 and the direction is about (0.5, 0.87), right and down;
    // without s the head would point back along the arc.
    const QPointF u(-std::sin(fine) * s, -std::cos(fine) * s);
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawPolygon(QPolygonF({punta + u * 3, punta - u * 2 + n * 3.5, punta - u * 2 - n * 3.5}));
}

// One polyline instead of two lines, so that the round join applies at the corner b.
void Spunta(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colore) {
    p.setPen(QPen(colore, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({a, b, c}));
}

void Foglio(QPainter& p, QRectF r) {
    p.setPen(QPen(ColoreNero, 1));
    p.setBrush(Carta);
    p.drawRect(r);
    p.setPen(QPen(ColoreGrigio, 1));
    // Ruled lines every 3 pixels, kept clear of the bottom edge. A sheet with top 1.5 and height
    // 11 gets them at 4.5, 7.5 and 10.5; the half coordinates put a 1-wide stroke on one whole
    // pixel row at ratio 1.
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 3) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void Finestrella(QPainter& p, bool barraSopra, bool barraSotto) {
    p.setPen(QPen(ColoreNero, 1));
    p.setBrush(ColoreBianco);
    // The 1-wide frame covers half a pixel on either side of this rectangle, so the inside runs
    // from 2 to 16 across and from 3 to 15 down; the bars below fill exactly that width.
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
        // Ends at 15, right on the frame's inner edge; the upper bar instead starts at 6, where
        // the title bar ends.
        p.drawRect(QRectF(2, 12, 14, 3));
    }
}

// Shared by the command glEsci and the kind bkClose, so a change here shows in both.
void Porta(QPainter& p) {
    p.setPen(QPen(ColoreNero, 1));
    p.setBrush(QColor(150, 90, 40));
    p.drawRect(QRectF(2.5, 1.5, 8, 15));
    p.setBrush(Giallo);
    p.drawEllipse(QPointF(8.5, 9.5), 1, 1);
    Freccia(p, QPointF(9, 9), QPointF(17, 9), Rosso);
}

// Within a case the order of the shapes matters, as later ones cover earlier ones. A value without
// a case draws nothing and leaves the picture transparent.
void DisegnaComando(QPainter& p, int glifo) {
    switch (glifo) {
        case glArchivio:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Giallo);
            p.drawRect(QRectF(3.5, 1.5, 11, 15));
            p.setBrush(Carta);
            // Three drawers, 5 apart, with tops at 2.5, 7.5 and 12.5; the last ends at 16, just
            // inside the cabinet's bottom at 16.5.
            for (int i = 0; i < 3; ++i) {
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
            // The front flap comes after the back of the folder and overlaps its lower part.
            p.setBrush(QColor(250, 220, 110));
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
            // From 200 to 340 degrees counter-clockwise, which passes through the bottom of the
            // oval at y = 16, where the vertical stem ends.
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
            // Drawn after the line, so that the white discs hide it inside each point.
            for (const QPointF& q : linea) p.drawEllipse(q, 1.8, 1.8);
            break;
        }
        case glCarta:
            p.setPen(QPen(ColoreNero, 1));
            p.setBrush(Azzurro);
            p.drawRect(QRectF(1.5, 2.5, 15, 13));
            p.setPen(QPen(ColoreBluScuro, 1));
            // Gives verticals at 5.5, 9.5 and 13.5; the next, 17.5, would fall outside the frame.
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
            // The second sheet must come last to lie on top of the first.
            Foglio(p, QRectF(7.5, 5.5, 9, 11));
            break;
        case glAzzera:
            Foglio(p, QRectF(2.5, 1.5, 11, 15));
            p.setPen(QPen(Rosso, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 6), QPointF(16, 16));
            p.drawLine(QPointF(16, 6), QPointF(6, 16));
            break;
        case glAltriFormati: {
            p.setFont(FontGlifo(11));
            p.setPen(ColoreBluScuro);
            // The two text boxes overlap and this one starts above the picture: centring puts the
            // lines at y = 4 and y = 13, which fits both into the height.
            p.drawText(QRectF(0, -2, 18, 12), Qt::AlignCenter, QStringLiteral("°'\""));
            p.setPen(Rosso);
            p.drawText(QRectF(0, 7, 18, 12), Qt::AlignCenter, QStringLiteral("1.5"));
            break;
        }
        case glOra:
            p.setPen(QPen(ColoreNero, 1.2));
            p.setBrush(ColoreBianco);
            p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
            // Steps of 3 leave four ticks, at the quarters. Sine for x and minus cosine for y
            // start at the top and go clockwise: i = 3 gives the tick from (15, 9) to (16, 9).
            for (int i = 0; i < 12; i += 3) {
                const double a = i * 3.14159265358979 / 6;
                p.drawLine(QPointF(9 + 6 * std::sin(a), 9 - 6 * std::cos(a)),
                           QPointF(9 + 7 * std::sin(a), 9 - 7 * std::cos(a)));
            }
            p.setPen(QPen(ColoreBluScuro, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 9), QPointF(9, 4));
            p.drawLine(QPointF(9, 9), QPointF(12.5, 11));
            break;
        case glFinestra:
            // The frame is redrawn by the helper first; the two arrows, one to the right and one
            // upwards, then lie over its white inside.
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
            p.setFont(FontGlifo(13));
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
            Porta(p);
            break;
        case glRipristina:
            // 110 plus 250 is 360 degrees, so the arc ends at three o'clock, at (15, 9.5), with
            // the head pointing up.
            ArcoFreccia(p, QPointF(9, 9.5), 6, 110, 250, ColoreBluScuro);
            break;
        default:
            break;
    }
}

void DisegnaKind(QPainter& p, TBitBtnKind kind) {
    switch (kind) {
        case bkOK:
            Spunta(p, QPointF(3.5, 9.5), QPointF(7.5, 13.5), QPointF(14.5, 4.5), Verde);
            break;
        case bkCancel:
            p.setPen(QPen(RossoVivo, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
            p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
            break;
        case bkHelp:
            p.setFont(FontGlifo(15));
            p.setPen(ColoreBluScuro);
            p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case bkYes:
            p.setPen(QPen(Verde, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
            Spunta(p, QPointF(5, 9.5), QPointF(8, 12.5), QPointF(13, 5.5), Verde);
            break;
        case bkNo:
            p.setPen(QPen(RossoVivo, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(9, 9), 6.5, 6.5);
            // The ends lie about 6.4 from the centre, on the ring of radius 6.5, so the bar spans
            // the circle without sticking out.
            p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
            break;
        case bkClose:
            Porta(p);
            break;
        case bkAbort: {
            QPolygonF ottagono;
            for (int i = 0; i < 8; ++i) {
                // The offset of 22.5 degrees puts flat sides, not corners, at the top, bottom and
                // sides: the first corner is about (16.2, 12) and the last (16.2, 6).
                const double a = (22.5 + 45 * i) * std::numbers::pi / 180;
                ottagono << QPointF(9 + 7.8 * std::cos(a), 9 + 7.8 * std::sin(a));
            }
            p.setPen(QPen(Rosso, 1));
            p.setBrush(RossoVivo);
            p.drawPolygon(ottagono);
            p.setPen(Qt::NoPen);
            p.setBrush(ColoreBianco);
            p.drawRect(QRectF(4.5, 7.5, 9, 3));
            break;
        }
        case bkRetry:
            // The negative span turns clockwise from 200 to −100 degrees, leaving a gap of 60
            // degrees in the circle.
            ArcoFreccia(p, QPointF(9, 9), 6, 200, -300, Verde);
            break;
        case bkIgnore:
            p.setPen(QPen(ColoreGrigio, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(7.5, 15.5), QPointF(10.5, 15.5));
            ArcoFreccia(p, QPointF(9, 13), 6, 180, -150, ColoreBluScuro);
            break;
        case bkAll:
            Spunta(p, QPointF(1.5, 9.5), QPointF(5, 13), QPointF(11, 4.5), Verde);
            Spunta(p, QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 7.5), Verde);
            break;
        default:
            break;
    }
}

// Indexed by kind, so the order must follow TBitBtnKind; RisorsaGlifo also turns an index found
// here back into a kind.
constexpr const char* NomiRisorse[] = {"",         "CB_OK",     "CB_CANCEL", "CB_HELP",
                                       "CB_YES",   "CB_NO",     "CB_CLOSE",  "CB_ABORT",
                                       "CB_RETRY", "CB_IGNORE", "CB_ALL"};

}  // namespace

// The pointer is to a constant of the program and must not be freed. bkCustom and values past
// bkAll give an empty name.
const char* NomeRisorsaKind(TBitBtnKind kind) {
    return kind <= bkAll ? NomiRisorse[kind] : "";
}

QImage GlifoKind(TBitBtnKind kind, qreal dpr) {
    // A null image, not a transparent one, tells the caller that the kind has no glyph.
    if (kind == bkCustom || kind > bkAll) return {};
    // bkAll has a square of its own, so its strip is 38 by 19 logical pixels; code that cuts a
    // strip must take the size from the image.
    const int altezza = kind == bkAll ? 19 : LatoGlifo;
    const QImage normale =
        Immagine(altezza, altezza, dpr, [kind](QPainter& p) { DisegnaKind(p, kind); });
    // Derived from the finished picture, so a change in DisegnaKind reaches both halves of the
    // strip.
    const QImage disabilitata = ImmagineGoffrata(normale);
    return Immagine(2 * altezza, altezza, dpr, [&](QPainter& p) {
        // The picture carries its own pixel ratio, so it covers altezza logical pixels here and is
        // not enlarged a second time.
        p.drawImage(QPoint(0, 0), normale);
        p.drawImage(QPoint(altezza, 0), disabilitata);
    });
}

QImage RisorsaGlifo(const char* nome, qreal dpr) {
    if (!nome) return {};
    // Starts at bkOK because bkCustom has no resource name. The comparison is exact, case
    // included: "CB_YES" is found at index 4, while an unknown name falls through to a null image.
    for (int k = bkOK; k <= bkAll; ++k) {
        if (std::strcmp(nome, NomiRisorse[k]) == 0) {
            return GlifoKind(static_cast<TBitBtnKind>(k), dpr);
        }
    }
    return {};
}

QImage GlifoComando(int glifo, qreal dpr) {
    // An index out of range gives a null image; one in range but without a case in DisegnaComando
    // would give a transparent picture of full size.
    if (glifo < 0 || glifo >= NumeroGlifi) return {};
    return Immagine(LatoGlifo, LatoGlifo, dpr, [glifo](QPainter& p) { DisegnaComando(p, glifo); });
}
