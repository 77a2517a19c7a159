/*
 * Stands in for a real paint device so that tests can inspect drawing calls. A QPainter opened on
 * RegistroPittura gets its MotoreRegistro from paintEngine(), and the engine turns the calls it
 * receives into TPrimitiva entries in the device's own vector. Nuova takes the colours from the
 * painter at that moment and Mappa turns points into device pixels. Entries pile up in painting
 * order across painters until the caller clears the vector; Di and Testi return filtered copies.
 */
#include "RegistroPittura.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QTextItem>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace {

// Declares all features, so QPainter does not emulate transforms or other effects by itself:
// points arrive in logical coordinates and have to go through Mappa. It writes into a vector it
// does not own, which must outlive it.
class MotoreRegistro : public QPaintEngine {
  public:
    explicit MotoreRegistro(std::vector<TPrimitiva>& primitive)
        : QPaintEngine(QPaintEngine::AllFeatures), primitive(primitive) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing to track, because Nuova reads pen and brush from the painter at each call.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF* linee, int n) override {
        TPrimitiva p = Nuova(TPrimitiva::Linee);
        for (int i = 0; i < n; ++i) {
            p.Punti.push_back(Mappa(linee[i].p1()));
            p.Punti.push_back(Mappa(linee[i].p2()));
        }
        primitive.push_back(std::move(p));
    }
    // The integer forms too, so that a call is recorded whole (the engine's own would convert and
    // hand it on in pieces).
    void drawLines(const QLine* linee, int n) override {
        std::vector<QLineF> f(linee, linee + n);
        drawLines(f.data(), n);
    }
    void drawPoints(const QPoint* punti, int n) override {
        std::vector<QPointF> f(punti, punti + n);
        drawPoints(f.data(), n);
    }
    void drawPolygon(const QPoint* punti, int n, PolygonDrawMode modo) override {
        std::vector<QPointF> f(punti, punti + n);
        drawPolygon(f.data(), n, modo);
    }
    void drawPoints(const QPointF* punti, int n) override {
        primitive.push_back(Serie(TPrimitiva::Puntini, punti, n));
    }
    void drawPolygon(const QPointF* punti, int n, PolygonDrawMode modo) override {
        primitive.push_back(
            Serie(modo == QPaintEngine::PolylineMode ? TPrimitiva::Polilinea : TPrimitiva::Poligono,
                  punti, n));
    }
    void drawRects(const QRectF* rettangoli, int n) override {
        TPrimitiva p = Nuova(TPrimitiva::Rettangoli);
        for (int i = 0; i < n; ++i) {
            p.Punti.push_back(Mappa(rettangoli[i].topLeft()));
            // A QRectF's bottomRight is the true far corner: (0, 0) sized 10 × 5 gives (10, 5),
            // not (9, 4) as the integer QRect would.
            p.Punti.push_back(Mappa(rettangoli[i].bottomRight()));
        }
        primitive.push_back(std::move(p));
    }
    void drawEllipse(const QRectF& r) override {
        TPrimitiva p = Nuova(TPrimitiva::Ellisse);
        p.Punti = {Mappa(r.topLeft()), Mappa(r.bottomRight())};
        primitive.push_back(std::move(p));
    }
    void drawTextItem(const QPointF& punto, const QTextItem& testo) override {
        TPrimitiva p = Nuova(TPrimitiva::Testo);
        p.Stringa = testo.text();
        p.Origine = Mappa(punto);
        // Maps a unit step along the baseline to find its turn. Device y grows downwards, hence
        // the minus sign: under rotate(-90) the step becomes (0, -1), atan2 gives -90 and the
        // angle is recorded as 90.
        const QPointF direzione = Mappa(punto + QPointF(1, 0)) - p.Origine;
        p.Angolo = -std::atan2(direzione.y(), direzione.x()) * 180 / std::numbers::pi;
        // The font's own size, not scaled by the painter's transform.
        p.Altezza = testo.font().pixelSize();
        primitive.push_back(std::move(p));
    }
    // Paths and pixmaps leave an entry without points, so a test can still see that something was
    // drawn.
    void drawPath(const QPainterPath&) override { primitive.push_back(Nuova(TPrimitiva::Altro)); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {
        primitive.push_back(Nuova(TPrimitiva::Altro));
    }

  private:
    // The combined transform covers the window-viewport mapping as well as the world transform.
    QPointF Mappa(const QPointF& p) const { return painter()->combinedTransform().map(p); }
    TPrimitiva Nuova(TPrimitiva::TTipo tipo) const {
        TPrimitiva p;
        p.Tipo = tipo;
        const QPainter* pittore = painter();
        if (pittore->pen().style() != Qt::NoPen) p.Penna = pittore->pen().color();
        if (pittore->brush().style() != Qt::NoBrush) p.Pennello = pittore->brush().color();
        return p;
    }
    TPrimitiva Serie(TPrimitiva::TTipo tipo, const QPointF* punti, int n) const {
        TPrimitiva p = Nuova(tipo);
        for (int i = 0; i < n; ++i) p.Punti.push_back(Mappa(punti[i]));
        return p;
    }
    std::vector<TPrimitiva>& primitive;
};

}  // namespace

// The vector is declared before motore, so it exists when the engine takes its reference and is
// destroyed after the engine.
RegistroPittura::RegistroPittura(int larghezza, int altezza)
    : larghezza(larghezza), altezza(altezza), motore(std::make_unique<MotoreRegistro>(primitive)) {}

// Defined here, where QPaintEngine is a complete type, as unique_ptr needs to delete it.
RegistroPittura::~RegistroPittura() = default;

QPaintEngine* RegistroPittura::paintEngine() const {
    return motore.get();
}

int RegistroPittura::metric(PaintDeviceMetric metrica) const {
    switch (metrica) {
        case PdmWidth:
            return larghezza;
        case PdmHeight:
            return altezza;
        case PdmWidthMM:
            // Millimetres at 96 dpi in whole numbers, 25.4 / 96 scaled by ten: 960 pixels give 254
            // mm, and 100 give 26, rounded down.
            return larghezza * 254 / 960;
        case PdmHeightMM:
            return altezza * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio as a fixed-point integer, so the ratio of 1 is multiplied by
            // Qt's scale.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metrica);
    }
}

// An invalid penna matches every pen, so it cannot be used to pick out the primitives drawn
// without one.
std::vector<TPrimitiva> RegistroPittura::Di(TPrimitiva::TTipo tipo, const QColor& penna) const {
    std::vector<TPrimitiva> r;
    for (const TPrimitiva& p : primitive)
        if (p.Tipo == tipo && (!penna.isValid() || p.Penna == penna)) r.push_back(p);
    return r;
}

std::vector<QString> RegistroPittura::Testi() const {
    std::vector<QString> r;
    for (const TPrimitiva& p : primitive)
        if (p.Tipo == TPrimitiva::Testo) r.push_back(p.Stringa);
    return r;
}
