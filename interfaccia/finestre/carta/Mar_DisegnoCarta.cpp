#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"

#include <QCursor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "nucleo/carta/TestiCarta.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

constexpr int PassoOrtodromia = 2;    // degrees of longitude between two great-circle dots
constexpr int PuntiOrtodromia = 180;  // dots on each side of V1: to 360°
constexpr int PuntiTangenti = 90;     // on each side of V′ and V″: to 180°
constexpr int AltezzaBanda = 10;      // character height of the rotated band, pixels

// A line's pen is one device pixel wide; a dot's is as wide as one pixel of the surface.
QPen Penna(const QColor& colore, int larghezza = 1) {
    QPen penna(colore);
    penna.setWidth(larghezza);
    penna.setCosmetic(true);  // one pixel at every zoom, whatever the mapping's scale
    return penna;
}

// The chart is drawn in device pixels, so that on a screen of device pixel ratio 2 its lines are
// one device pixel wide and the coastlines keep their detail; texts and symbols are drawn at the
// surface's own (logical) size. At ratio 1 the two are one and the painter is left as it is.
double Rapporto(const QPainter& p) {
    return p.device()->devicePixelRatio();
}

// A length in the surface's pixels as device pixels.
int InDispositivo(int pixel, double rapporto) {
    return ArrotondaIntero<int>(pixel * rapporto);
}

// The painter drawing in device pixels, and in map units through t.
void Dispositivo(QPainter& p) {
    const double r = Rapporto(p);
    if (r == 1) {
        p.resetTransform();
    } else {
        p.setTransform(QTransform::fromScale(1 / r, 1 / r));
    }
}

void Dispositivo(QPainter& p, const QTransform& t) {
    const double r = Rapporto(p);
    p.setTransform(r == 1 ? t : t * QTransform::fromScale(1 / r, 1 / r));
}

// The pixel that the raster engine lights for a one-pixel line at a device coordinate: the one
// the coordinate falls in (lines are not rounded to the nearest pixel centre). The rulers place
// their numbers by it, so that they stand on the chart's lines at every zoom.
// Beyond it every position lies far off any surface (a screen is at most 32767 pixels across),
// so coordinates are held within it and sums of them never overflow: a centre read from the
// settings file is not clamped, and may put the origin billions of pixels away.
constexpr int LimitePixel = 1 << 24;

int Pixel(double v) {
    return static_cast<int>(std::clamp(std::floor(v), -1.0 * LimitePixel, 1.0 * LimitePixel));
}

// An axis-parallel line of the graticule, from map point a to map point b, as the one-pixel span
// of the pixels that the raster engine lights when it strokes it: filled instead of stroked, the
// graticule of a full-screen chart costs a seventh of the time, and lights the same pixels.
QRect Tratto(const QTransform& t, QPointF a, QPointF b) {
    const QPointF p = t.map(a), q = t.map(b);
    return {QPoint(Pixel(std::min(p.x(), q.x())), Pixel(std::min(p.y(), q.y()))),
            QPoint(Pixel(std::max(p.x(), q.x())), Pixel(std::max(p.y(), q.y())))};
}

void Riempi(QPainter& p, const std::vector<QRect>& tratti, const QColor& colore) {
    if (tratti.empty()) return;
    p.setPen(Qt::NoPen);
    p.setBrush(colore);
    p.drawRects(tratti.data(), static_cast<int>(tratti.size()));
}

// The dots of the great circle whose vertex lies at map X xv and latitude fiv, on both sides.
void AggiungiOrtodromia(std::vector<QPoint>& punti, int xv, double fiv, int n) {
    for (int k = 1; k <= n; ++k) {
        const int d = PassoOrtodromia * k;
        const int y = YCarta(LatitudineOrtodromia(fiv, d));
        punti.emplace_back(xv - 60 * d, y);
        punti.emplace_back(xv + 60 * d, y);
    }
}

}  // namespace

PuntatoreAttesa::PuntatoreAttesa() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void PuntatoreAttesa::Ripristina() {
    if (attivo) QGuiApplication::restoreOverrideCursor();
    attivo = false;
}

TMisureRighelli MisureRighelli(const QFont& font) {
    const QFontMetrics m(font);
    return {ArrotondaIntero<int>(2.5 * m.horizontalAdvance(QStringLiteral("00"))),
            ArrotondaIntero<int>(2.5 * m.height())};
}

bool ArialInstallato() {
    const QStringList famiglie = QFontDatabase::families();
    for (const QString& f : famiglie)
        if (f.compare(QStringLiteral("arial"), Qt::CaseInsensitive) == 0) return true;
    // Where Arial itself is missing, fontconfig answers for it with a family of the same widths.
    static const std::array<QString, 4> compatibili = {
        QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Albany"),
        QStringLiteral("Albany AMT")};
    const QString data = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    for (const QString& c : compatibili)
        if (data.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TestoRuotato(QPainter& superficie, int x, int y, double angolo, const QFont& font,
                  const QString& testo, bool trasparente) {
    superficie.save();
    superficie.setBackgroundMode(trasparente ? Qt::TransparentMode : Qt::OpaqueMode);
    superficie.setFont(font);
    superficie.translate(x, y);
    // Turned glyphs are drawn as outlines; left smoothed, a 10-pixel band stays legible (without,
    // its letters lose their spacing).
    superficie.rotate(-angolo);  // the painter turns clockwise, the angle counts the other way
    superficie.drawText(0, QFontMetrics(font).ascent(), testo);
    superficie.restore();
    return true;
}

bool TestoRuotato(QPainter& superficie, int x, int y, double angolo, int dimensione,
                  const QString& nomeFont, const QString& testo, bool trasparente) {
    QFont font(nomeFont);
    font.setPixelSize(std::max(dimensione, 1));
    return TestoRuotato(superficie, x, y, angolo, font, testo, trasparente);
}

QTransform TrasformazioneCarta(const TMappatura& m, double rapporto) {
    const double s = m.Scala * rapporto;
    return QTransform(s, 0, 0, -s, m.OrigineX * rapporto, m.OrigineY * rapporto);
}

TPennaMappa::TPennaMappa(QPainter& painter) : painter(painter) {
    tratto.reserve(4096);
}

void TPennaMappa::MuoviA(std::int16_t x, std::int16_t y) {
    Chiudi();
    corrente = QPoint(x, y);
    tratto.push_back(corrente);
}

void TPennaMappa::LineaA(std::int16_t x, std::int16_t y) {
    if (tratto.empty()) tratto.push_back(corrente);
    corrente = QPoint(x, y);
    tratto.push_back(corrente);
}

void TPennaMappa::Chiudi() {
    if (tratto.size() >= 2) painter.drawPolyline(tratto.data(), static_cast<int>(tratto.size()));
    tratto.clear();
}

TDisegnoCarta::TDisegnoCarta(const QFont& font, bool arial)
    : font(font), metriche(font), arial(arial), fontBanda(QStringLiteral("arial")) {
    fontBanda.setPixelSize(AltezzaBanda);
    ascesa = metriche.ascent();
    mezzaI = metriche.height() / 2;
    mezzo180 = metriche.horizontalAdvance(QStringLiteral("180")) / 2;
    raggioCerchio = metriche.horizontalAdvance(QStringLiteral("x")) / 2;
    // Measured in the font the band is written in, so that "Equatore" stands on the equator.
    mezzaBanda = QFontMetrics(fontBanda).horizontalAdvance(BandaLatitudini()) / 2;
    QStringList tutti = {QStringLiteral("N"),  QStringLiteral("Eq"), QStringLiteral("S"),
                         QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("V1"),
                         QStringLiteral("V2"), QStringLiteral("V'"), QStringLiteral("V\""),
                         BandaGreenwich(),     BandaAntiGreenwich()};
    for (int n = 0; n <= 180; ++n) tutti.append(QString::number(n));
    for (const QString& t : tutti) {
        TTestoPronto pronto{QStaticText(t), metriche.horizontalAdvance(t)};
        pronto.testo.setTextFormat(Qt::PlainText);
        pronto.testo.setPerformanceHint(QStaticText::AggressiveCaching);
        pronto.testo.prepare(QTransform(), font);
        testi.insert(t, pronto);
    }
}

void TDisegnoCarta::CreaImmagini(const TStatoCarta& stato, double rapporto) {
    // A ratio that is not a number, or below 1, is taken as 1; above 4 no screen goes.
    const double r = rapporto >= 1 ? std::min(rapporto, 4.0) : 1.0;
    const TMisureRighelli m = MisureRighelli(font);
    const int w = std::max<int>(stato.LarghezzaSchermo, 1);
    const int h = std::max<int>(stato.AltezzaSchermo, 1);
    const auto immagine = [r](int larghezza, int altezza) {
        QImage i(InDispositivo(larghezza, r), InDispositivo(altezza, r), QImage::Format_RGB32);
        i.setDevicePixelRatio(r);
        i.fill(Qt::white);
        return i;
    };
    carta = immagine(w, h);
    latitudini = immagine(std::max(m.Larghezza, 1), h);
    longitudini = immagine(w, std::max(m.Altezza, 1));
    // Texts are written through the ratio's scale: laid out for it once, not at every redraw.
    if (r != rapportoTesti) {
        for (TTestoPronto& pronto : testi) pronto.testo.prepare(QTransform::fromScale(r, r), font);
        rapportoTesti = r;
    }
}

void TDisegnoCarta::Cambiato() const {
    if (QuandoCambia) QuandoCambia();
}

void TDisegnoCarta::Scrivi(QPainter& p, int x, int y, const QString& testo) const {
    // A text wholly off its surface is not laid out at all (at high zoom most of them are).
    const QPaintDevice* d = p.device();
    const double r = Rapporto(p);
    if (y >= d->height() || y + InDispositivo(metriche.height(), r) <= 0 || x >= d->width()) return;
    const auto pronto = testi.constFind(testo);
    const int larghezza =
        pronto == testi.cend() ? metriche.horizontalAdvance(testo) : pronto->larghezza;
    if (x + InDispositivo(larghezza, r) <= 0) return;
    // Placed in device pixels, written in the surface's pixels: its glyphs at the device's
    // resolution.
    if (r != 1) p.resetTransform();
    const QPointF punto(x / r, y / r);
    if (pronto == testi.cend()) {
        p.drawText(punto + QPointF(0, ascesa), testo);
    } else {
        p.drawStaticText(punto, pronto->testo);
    }
    if (r != 1) Dispositivo(p);
}

int TDisegnoCarta::Larghezza(const QString& testo) const {
    const auto pronto = testi.constFind(testo);
    return pronto == testi.cend() ? metriche.horizontalAdvance(testo) : pronto->larghezza;
}

void TDisegnoCarta::Etichetta(QPainter& p, const QTransform& t, QPoint punto,
                              const QString& testo) const {
    const QPointF d = t.map(QPointF(punto));
    Scrivi(p, Pixel(d.x()), Pixel(d.y()), testo);
}

void TDisegnoCarta::RidisegnaCarta(const TVistaCarta& vista, const TScenaCarta& scena) {
    if (!ImmaginiCreate()) return;
    RidisegnaSu(carta, latitudini, longitudini, vista, scena);
    Cambiato();
}

void RidisegnaCartaDelProgramma(TDisegnoCarta& disegno, const TVistaCarta& vista) {
    if (!disegno.ImmaginiCreate()) return;
    AggiornaPassi(StatoCarta());
    disegno.RidisegnaCarta(vista, ScenaCarta());
}

void TDisegnoCarta::RidisegnaSu(QPaintDevice& carta, QPaintDevice& latitudini,
                                QPaintDevice& longitudini, const TVistaCarta& vista,
                                const TScenaCarta& scena) const {
    const TStatoCarta& stato = scena.Stato;
    const TMappatura m = ImpostaMappatura(stato);
    const QTransform t = TrasformazioneCarta(m, carta.devicePixelRatio());

    QPainter c(&carta);
    QPainter la(&latitudini);
    QPainter lo(&longitudini);
    for (QPainter* p : {&c, &la, &lo}) {
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::TextAntialiasing, false);
        p->setFont(font);
        Dispositivo(*p);
    }
    SfondoERighelli(c, la, lo, vista, stato, t);
    la.end();
    lo.end();
    c.setBrush(Qt::NoBrush);  // labels without background, circles as outlines
    if (vista.Ortodromia) DisegnaOrtodromie(c, vista, scena, t);
    if (vista.Spezzata && stato.ModoSpezzata != 0) DisegnaSpezzata(c, vista, scena.Punti, t);
    DisegnaLossodromia(c, vista, scena.Punti, t);
}

void TDisegnoCarta::SfondoERighelli(QPainter& c, QPainter& la, QPainter& lo,
                                    const TVistaCarta& vista, const TStatoCarta& stato,
                                    const QTransform& t) const {
    // Every position below is in device pixels.
    const double r = Rapporto(c);
    const int larghezza = InDispositivo(stato.LarghezzaSchermo, r);
    const int altezza = InDispositivo(stato.AltezzaSchermo, r);
    const std::int32_t l = stato.AltezzaMappa;
    const QPointF origine = t.map(QPointF(0, 0));
    const int vox = Pixel(origine.x()), voy = Pixel(origine.y());
    const auto dispositivo = [r](int pixel) { return InDispositivo(pixel, r); };

    for (QPainter* righello : {&la, &lo}) {
        const QPaintDevice* d = righello->device();
        righello->fillRect(QRect(QPoint(0, 0), QSize(d->width(), d->height())), Qt::white);
        righello->setPen(ColoreReticolo);
    }

    // The world rectangle, filled, with its border inside it on all four sides (as a plotter's
    // rectangle stops one pixel short of its right and bottom corners), so that the border shows
    // at the image edges at zoom 100.
    const QRectF mondo =
        t.mapRect(QRectF(QPointF(-MezzoGiroCarta, l / 2), QPointF(MezzoGiroCarta, (-l) / 2)));
    const int sinistra = Pixel(mondo.left()), destra = Pixel(mondo.right()) - 1;
    const int alto = Pixel(mondo.top()), basso = Pixel(mondo.bottom()) - 1;
    c.fillRect(QRect(QPoint(sinistra, alto), QPoint(destra, basso)), ColoreMare);
    std::vector<QRect> fucsia = {QRect(QPoint(sinistra, alto), QPoint(destra, alto)),
                                 QRect(QPoint(sinistra, basso), QPoint(destra, basso)),
                                 QRect(QPoint(sinistra, alto), QPoint(sinistra, basso)),
                                 QRect(QPoint(destra, alto), QPoint(destra, basso))};
    if (!vista.Reticolo && !vista.Diciture) {
        Riempi(c, fucsia, ColoreReticolo);
        return;
    }

    const int passo = stato.PassoReticolo;
    fucsia.reserve(fucsia.size() + 2 * (80 + 180));
    const double xMondo = MezzoGiroCarta;
    const double yMondo = l / 2, yMondoSud = (-l) / 2;

    const int h = la.device()->width() / 2;
    const int alta = dispositivo(metriche.height()), lunga = la.device()->height();
    if (vista.Diciture)
        Scrivi(la, h + dispositivo(mezzo180 / 2), InizioNumeroRighello(voy, alta, lunga),
               QStringLiteral("0"));
    for (int k = 1; k <= 80; ++k) {
        const int fi = k * passo;
        if (fi > 80) break;
        const std::int16_t mp = YCarta(fi);
        // Rows of the ruler through the same mapping as the chart's lines, so that they meet.
        const int yN = Pixel(t.map(QPointF(0, mp)).y());
        const int yS = Pixel(t.map(QPointF(0, -mp)).y());
        if (yN < 0 && yS > altezza) break;
        if (vista.Diciture) {
            Scrivi(la, h, InizioNumeroRighello(yN, alta, lunga), QString::number(fi));
            Scrivi(la, h, InizioNumeroRighello(yS, alta, lunga), QString::number(fi));
        }
        if (vista.Reticolo) {
            fucsia.push_back(Tratto(t, {-xMondo, 1.0 * mp}, {xMondo, 1.0 * mp}));
            fucsia.push_back(Tratto(t, {-xMondo, -1.0 * mp}, {xMondo, -1.0 * mp}));
        }
    }

    if (vista.Diciture) {
        la.setPen(ColoreCosta);
        if (arial) {
            // Turned text is drawn as outlines: not at all when it lies off the ruler.
            const int mezza = dispositivo(mezzaBanda);
            if (voy + mezza >= 0 && voy - mezza < altezza) {
                // Turned about its place in the ruler's own pixels.
                la.setTransform(QTransform::fromTranslate(1, (voy + mezza) / r));
                TestoRuotato(la, 0, 0, 90, fontBanda, BandaLatitudini(), true);
                Dispositivo(la);
            }
        } else {
            const int uno = dispositivo(1), mezzaAltezza = dispositivo(mezzaI);
            Scrivi(la, uno, voy / 2 - mezzaAltezza, QStringLiteral("N"));
            Scrivi(la, uno, voy - mezzaAltezza, QStringLiteral("Eq"));
            Scrivi(la, uno, 3 * (voy / 2) - mezzaAltezza, QStringLiteral("S"));
        }
    }

    const int hh = lo.device()->height() / 2;
    const int larga = lo.device()->width();
    if (vista.Diciture) {
        const QString riferimento =
            stato.AntiGreenwich ? QStringLiteral("180") : QStringLiteral("0");
        Scrivi(lo, InizioNumeroRighello(vox, dispositivo(Larghezza(riferimento)), larga), hh,
               riferimento);
    }
    for (int k = 1; k <= 180; ++k) {
        const int lambda = k * passo;
        if (lambda > 180) break;
        const int mx = lambda * 60;
        const int xW = Pixel(t.map(QPointF(-mx, 0)).x());
        const int xE = Pixel(t.map(QPointF(mx, 0)).x());
        if (xW < 0 && xE > larghezza) break;
        if (vista.Diciture) {
            const QString n = QString::number(stato.AntiGreenwich ? 180 - lambda : lambda);
            const int lungo = dispositivo(Larghezza(n));
            Scrivi(lo, InizioNumeroRighello(xW, lungo, larga), hh, n);
            Scrivi(lo, InizioNumeroRighello(xE, lungo, larga), hh, n);
        }
        if (vista.Reticolo) {
            fucsia.push_back(Tratto(t, {-1.0 * mx, yMondo}, {-1.0 * mx, yMondoSud}));
            fucsia.push_back(Tratto(t, {1.0 * mx, yMondo}, {1.0 * mx, yMondoSud}));
        }
    }
    Riempi(c, fucsia, ColoreReticolo);

    if (vista.Diciture) {
        lo.setPen(ColoreCosta);
        const QString banda = stato.AntiGreenwich ? BandaAntiGreenwich() : BandaGreenwich();
        Scrivi(lo, vox - dispositivo(Larghezza(banda) / 2), dispositivo(1), banda);
    }
    if (vista.Reticolo)
        Riempi(c, {Tratto(t, {-xMondo, 0}, {xMondo, 0}), Tratto(t, {0, yMondo}, {0, yMondoSud})},
               ColoreCosta);
}

void TDisegnoCarta::DisegnaOrtodromie(QPainter& c, const TVistaCarta& vista,
                                      const TScenaCarta& scena, const QTransform& t) const {
    const TPuntiCarta& punti = scena.Punti;
    const bool tangenti = scena.Stato.ModoSpezzata == mtParalleloLimite && punti.TangentiDefinite;
    std::vector<QPoint> dots;
    dots.reserve(2 * (PuntiOrtodromia + 2 * PuntiTangenti));
    if (punti.VerticiDefiniti)
        AggiungiOrtodromia(dots, punti.V1.X, scena.LatitudineV1, PuntiOrtodromia);
    if (tangenti) {
        const double limite = scena.LatitudineLimite;
        AggiungiOrtodromia(dots, punti.VPrimo.X, limite, PuntiTangenti);
        AggiungiOrtodromia(dots, punti.VSecondo.X, limite, PuntiTangenti);
    }
    // A dot is one pixel of the surface, as many device pixels across as its ratio.
    c.setPen(Penna(ColoreOrtodromia, std::max(InDispositivo(1, Rapporto(c)), 1)));
    if (!dots.empty()) {
        Dispositivo(c, t);
        c.drawPoints(dots.data(), static_cast<int>(dots.size()));
        Dispositivo(c);
    }
    if (!vista.Diciture) return;
    if (punti.VerticiDefiniti) {
        Etichetta(c, t, {punti.V1.X, punti.V1.Y}, QStringLiteral("V1"));
        Etichetta(c, t, {punti.V2.X, punti.V2.Y}, QStringLiteral("V2"));
    }
    if (tangenti) {
        Etichetta(c, t, {punti.VPrimo.X, punti.VPrimo.Y}, QStringLiteral("V'"));
        Etichetta(c, t, {punti.VSecondo.X, punti.VSecondo.Y}, QStringLiteral("V\""));
    }
}

void TDisegnoCarta::DisegnaSpezzata(QPainter& c, const TVistaCarta& vista, const TPuntiCarta& punti,
                                    const QTransform& t) const {
    std::array<QPoint, NumeroPuntiCarta + 1> linea;
    int n = 0;
    for (int i = 0; i <= punti.Intermedi; ++i) {
        const TPuntoCarta& p = punti.Punti[static_cast<std::size_t>(i)];
        linea[static_cast<std::size_t>(n++)] = QPoint(p.X, p.Y);
    }
    linea[static_cast<std::size_t>(n++)] = QPoint(punti.B.X, punti.B.Y);
    c.setPen(Penna(ColoreSpezzata));
    Dispositivo(c, t);
    c.drawPolyline(linea.data(), n);
    Dispositivo(c);
    if (!vista.Diciture) return;
    const int raggio = InDispositivo(raggioCerchio, Rapporto(c));
    for (int i = 1; i <= punti.Intermedi; ++i) {
        const QPointF d = t.map(QPointF(linea[static_cast<std::size_t>(i)]));
        c.drawEllipse(QPoint(Pixel(d.x()), Pixel(d.y())), raggio, raggio);
    }
}

void TDisegnoCarta::DisegnaLossodromia(QPainter& c, const TVistaCarta& vista,
                                       const TPuntiCarta& punti, const QTransform& t) const {
    const QPoint a(punti.Punti[0].X, punti.Punti[0].Y);
    const QPoint b(punti.B.X, punti.B.Y);
    c.setPen(Penna(ColoreLossodromia));
    Dispositivo(c, t);
    c.drawLine(a, b);
    Dispositivo(c);
    if (!vista.Diciture) return;
    Etichetta(c, t, a, QStringLiteral("A"));
    Etichetta(c, t, b, QStringLiteral("B"));
}

void DisegnaCoste(QPainter& painter, const TMappaInMemoria& coste, const QRectF& vista) {
    const std::vector<std::int16_t>& xy = coste.Coordinate();
    const std::vector<TMappaInMemoria::TTratto>& tratti = coste.Tratti();
    std::vector<QPoint> punti;  // the run being drawn, map units
    for (std::size_t inizio = 0, fine = 0; inizio < tratti.size(); inizio = fine) {
        bool visibile = false;
        fine = inizio;
        do {
            visibile = visibile || tratti[fine].Riquadro.Incontra(vista.left(), vista.top(),
                                                                  vista.right(), vista.bottom());
            ++fine;
        } while (fine < tratti.size() && tratti[fine].Seguito);
        if (!visibile) continue;
        punti.clear();
        for (std::size_t k = inizio; k < fine; ++k) {
            // Each piece after the first starts at the last point of the one before.
            for (std::uint32_t i = k == inizio ? 0 : 1; i < tratti[k].Punti; ++i) {
                const std::size_t c = 2 * (std::size_t{tratti[k].Inizio} + i);
                punti.emplace_back(xy[c], xy[c + 1]);
            }
        }
        painter.drawPolyline(punti.data(), static_cast<int>(punti.size()));
    }
}

namespace {

// The map drawn straight into the chart image once its coastlines are up to date, then shown in
// one step, before any message about the file (no event is handled meanwhile, so nothing shows the
// image half drawn). A second image to draw into would cost as much memory as the chart itself.
class MappaSuCarta : public TDisegnoMappa {
  public:
    MappaSuCarta(QImage& carta, const TMappaInMemoria& coste, const TMappatura& mappatura,
                 const std::function<void()>& mostra)
        : carta(carta), coste(coste), mappatura(mappatura), mostra(mostra) {}

    void Inizia() override { attesa.emplace(); }
    void MuoviA(std::int16_t, std::int16_t) override {}
    void LineaA(std::int16_t, std::int16_t) override {}
    void Termina() override {
        Disegna();
        if (attesa) attesa->Ripristina();
        mostra();
    }

  private:
    // Each run with a piece whose box meets the image, widened by two pixels all round (a
    // one-pixel line lights only pixels it passes through), drawn whole as one polyline: a run
    // clipped to its pieces in view would not always light the same pixels at the image's edges.
    void Disegna() {
        const QTransform t = TrasformazioneCarta(mappatura, carta.devicePixelRatio());
        // A mapping with no inverse (a scale of 0, with no map height) leaves nothing out.
        bool inversa = false;
        const QTransform it = t.inverted(&inversa);
        const QRectF vista =
            inversa ? it.mapRect(QRectF(-2, -2, carta.width() + 4, carta.height() + 4))
                    : QRectF(QPointF(INT16_MIN, INT16_MIN), QPointF(INT16_MAX, INT16_MAX));
        QPainter painter(&carta);
        painter.setRenderHint(QPainter::Antialiasing, false);
        Dispositivo(painter, t);
        painter.setPen(Penna(ColoreCosta));
        painter.setBrush(Qt::NoBrush);
        DisegnaCoste(painter, coste, vista);
    }

    QImage& carta;
    const TMappaInMemoria& coste;
    const TMappatura mappatura;
    const std::function<void()>& mostra;
    std::optional<PuntatoreAttesa> attesa;
};

}  // namespace

TEsitoMappa TDisegnoCarta::DisegnaMappa(const TStatoCarta& stato) {
    if (!ImmaginiCreate()) return emLetta;
    const std::function<void()> mostra = [this] { Cambiato(); };
    MappaSuCarta disegno(carta, coste, ImpostaMappatura(stato), mostra);
    return CaricaMappa(stato.AntiGreenwich, coste, disegno);
}
