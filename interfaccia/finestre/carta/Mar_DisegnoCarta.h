#pragma once
// The chart drawn on its three surfaces: the chart image (as large as the screen) in map units
// through the view's one mapping (ImpostaMappatura, applied to the painter as a transform), the
// latitude ruler to its left and the longitude ruler above it in their own pixels, whose rows and
// columns are the chart image's. The world map of the current convention is drawn over the chart
// image on demand and stays until the next full redraw.
//
// On a surface of device pixel ratio above 1 (a high-density screen) everything is placed in
// device pixels through the same mapping scaled by the ratio: lines stay one device pixel wide and
// the coastlines keep their detail, while texts, circles and great-circle dots keep their size in
// the surface's own pixels (texts drawn at the device's resolution).
//
// The drawing is given what it draws (TScenaCarta: a view, whose graticule and pan steps the caller
// has brought up to date with AggiornaPassi, the chart points and the two latitudes of the great
// circles), reads no record and changes none. It keeps nothing between redraws but its images
// and the coastlines of the map file it last read.
//
// Labels and the circles of the broken line are drawn at their map point but in pixels, so they
// keep one on-screen size (the window's font, the letter "x") at every zoom. Antialiasing stays
// off: every line is one (device) pixel, as on a paper chart's plot.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QTransform>
#include <functional>
#include <vector>

#include "interfaccia/corredo/Mar_Testo.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/carta/TestiCarta.h"

class QPainter;
class QPaintDevice;

// The four switches of the chart's "Vista" menu.
struct TVistaCarta {
    bool Diciture = true;    // ruler numbers and bands, the point names, the broken line's circles
    bool Spezzata = true;    // the broken line, drawn only while there is one (ModoSpezzata ≠ 0)
    bool Ortodromia = true;  // the great circle(s)
    bool Reticolo = true;    // parallels, meridians, equator and reference meridian
    friend bool operator==(const TVistaCarta&, const TVistaCarta&) = default;
};

// The chart's colours.
inline const QColor ColoreMare{0, 255, 255};       // world rectangle, fill (aqua)
inline const QColor ColoreReticolo{255, 0, 255};   // its border, parallels, meridians, numbers
inline const QColor ColoreLossodromia{0, 0, 128};  // rhumb line, "A" and "B"
inline const QColor ColoreOrtodromia{0, 0, 255};   // great-circle dots, "V1", "V2", "V'", "V""
inline const QColor ColoreSpezzata{255, 0, 0};     // broken line and its circles
inline const QColor ColoreCosta{0, 0, 0};          // world map; equator and reference meridian

// The two ruler bands, in the language in use.
inline QString BandaLatitudini() {
    return QTr(BandaLatitudiniCarta);
}
inline QString BandaGreenwich() {
    return QTr(BandaGreenwichCarta);
}
inline QString BandaAntiGreenwich() {
    return QTr(BandaAntiGreenwichCarta);
}

// Thickness of the rulers in the window's font: the latitude ruler is 2.5 × the width of "00"
// wide, the longitude ruler 2.5 × the height of "I" high, each rounded.
struct TMisureRighelli {
    int Larghezza = 0;  // latitude ruler
    int Altezza = 0;    // longitude ruler
};
TMisureRighelli MisureRighelli(const QFont& font);

// Whether the rotated latitude band can be written: a family named Arial (in any case) is
// installed, or fontconfig gives a metric-compatible substitute for it (Liberation Sans, Arimo,
// Albany), whose widths are Arial's. The window looks it up once, when it is created.
bool ArialInstallato();

// Writes testo with its reference point (the top-left corner of the unrotated text) at (x, y),
// turned counter-clockwise by angolo degrees, on a transparent or an opaque background; the
// painter's font and background mode are put back. The first form makes its font from a name and
// a character height in pixels (default weight, no italic, underline or strike-out); the chart
// itself uses the second with the font it made once. True when written.
bool TestoRuotato(QPainter& superficie, int x, int y, double angolo, int dimensione,
                  const QString& nomeFont, const QString& testo, bool trasparente);
bool TestoRuotato(QPainter& superficie, int x, int y, double angolo, const QFont& font,
                  const QString& testo, bool trasparente);

// Shows the busy pointer for its lifetime, or until Ripristina.
class PuntatoreAttesa {
  public:
    PuntatoreAttesa();
    ~PuntatoreAttesa() { Ripristina(); }
    PuntatoreAttesa(const PuntatoreAttesa&) = delete;
    PuntatoreAttesa& operator=(const PuntatoreAttesa&) = delete;
    void Ripristina();

  private:
    bool attivo = true;
};

// The painter's transform for the chart image's mapping: map units in, pixels out; with a device
// pixel ratio, device pixels out (the mapping scaled by it).
QTransform TrasformazioneCarta(const TMappatura& mappatura, double rapporto = 1);

// Turns the entries of a map file into polylines on a painter already given the chart's mapping
// and pen: each run that starts at a "move to" entry is one drawPolyline. A "line to" entry before
// any "move to" starts from the current point, (0, 0) at first, as a plotter's pen would.
class TPennaMappa : public TDisegnoMappa {
  public:
    explicit TPennaMappa(QPainter& painter);
    void MuoviA(std::int16_t x, std::int16_t y) override;
    void LineaA(std::int16_t x, std::int16_t y) override;
    // Draws the run in progress; called by Termina, and by the owner of the painter before it ends.
    void Chiudi();
    void Termina() override { Chiudi(); }

  private:
    QPainter& painter;
    std::vector<QPoint> tratto;  // the run in progress, map units
    QPoint corrente{0, 0};
};

// Draws the coastlines of `coste` on a painter already given the chart's mapping (map units in)
// and pen: each run with a piece whose box meets `vista` (map units, either edge included) as one
// polyline, drawn whole. The chart image and the passage plan's page both draw them so.
void DisegnaCoste(QPainter& painter, const TMappaInMemoria& coste, const QRectF& vista);

// The chart's surfaces and their drawing. The window makes one when it is created, with its font
// and the "arial" lookup, and calls CreaImmagini when it is first shown; it shows the three images
// and repaints them whenever QuandoCambia is called.
class TDisegnoCarta {
  public:
    TDisegnoCarta(const QFont& font, bool arial);

    // Creates the chart image at the size fixed in the view (LarghezzaSchermo × AltezzaSchermo),
    // and the two rulers (MisureRighelli of the font across, the
    // chart's height or width along), in the pixels of a screen of the given device pixel ratio
    // (1 to 4; the images are that many times larger in device pixels and carry the ratio).
    // Until then nothing is drawn.
    void CreaImmagini(const TStatoCarta& stato, double rapporto = 1);
    bool ImmaginiCreate() const { return !carta.isNull(); }

    // The full redraw: background, rulers and graticule; the great circles; the broken line; the
    // rhumb line with "A" and "B". The world map, if drawn, goes with it. The texts of the
    // "Limiti" and "Scale" panels depend on the view alone (TestiLimiti, TestiScale): the window
    // writes them after this call. The graticule is drawn at the view's PassoReticolo, as it
    // stands.
    void RidisegnaCarta(const TVistaCarta& vista, const TScenaCarta& scena);

    // The same redraw on any three surfaces of the images' sizes and one device pixel ratio
    // (recording surfaces in tests).
    void RidisegnaSu(QPaintDevice& carta, QPaintDevice& latitudini, QPaintDevice& longitudini,
                     const TVistaCarta& vista, const TScenaCarta& scena) const;

    // Draws the map file of the view's convention over the chart image as it stands, into the
    // image itself (shown once, when the drawing ends). The file's coastlines are kept: it is read
    // again only once it has changed on disk (TMappaInMemoria, CaricaMappa), and only the pieces
    // that meet the view are drawn; the busy pointer is shown while the file is read. A missing
    // file and a read error are reported by message (the part drawn before an error stays, and is
    // shown before the message).
    TEsitoMappa DisegnaMappa(const TStatoCarta& stato);

    const QImage& Carta() const { return carta; }
    const QImage& RighelloLatitudini() const { return latitudini; }
    const QImage& RighelloLongitudini() const { return longitudini; }
    const QFont& Font() const { return font; }
    bool Arial() const { return arial; }

    // Called whenever the images have changed: after each redraw, and when the map is shown.
    std::function<void()> QuandoCambia;

  private:
    void Scrivi(QPainter& p, int x, int y, const QString& testo) const;
    int Larghezza(const QString& testo) const;
    void Etichetta(QPainter& p, const QTransform& t, QPoint punto, const QString& testo) const;
    void SfondoERighelli(QPainter& c, QPainter& la, QPainter& lo, const TVistaCarta& vista,
                         const TStatoCarta& stato, const QTransform& t) const;
    void DisegnaOrtodromie(QPainter& c, const TVistaCarta& vista, const TScenaCarta& scena,
                           const QTransform& t) const;
    void DisegnaSpezzata(QPainter& c, const TVistaCarta& vista, const TPuntiCarta& punti,
                         const QTransform& t) const;
    void DisegnaLossodromia(QPainter& c, const TVistaCarta& vista, const TPuntiCarta& punti,
                            const QTransform& t) const;
    void Cambiato() const;

    // Made once: the window's font and its measures, the band's font.
    QFont font;
    QFontMetrics metriche;
    bool arial;
    QFont fontBanda;
    int ascesa;         // ascent of the font: text is placed by its top-left corner
    int mezzaI;         // half the height of "I"
    int mezzo180;       // half the width of "180"
    int raggioCerchio;  // half the width of "x", pixels
    int mezzaBanda;     // half the width of the latitude band in the font it is written in
    // Every text of the chart and the rulers, laid out once in the font, with its width.
    struct TTestoPronto {
        QStaticText testo;
        int larghezza = 0;
    };
    QHash<QString, TTestoPronto> testi;
    double rapportoTesti = 1;  // the device pixel ratio they are laid out for

    QImage carta;
    TMappaInMemoria coste;  // the map file last read whole
    QImage latitudini;
    QImage longitudini;
};

// The program's chart on `disegno`'s images: the graticule and pan steps of StatoCarta() brought up
// to date for its zoom, then the redraw of ScenaCarta().
void RidisegnaCartaDelProgramma(TDisegnoCarta& disegno, const TVistaCarta& vista);
