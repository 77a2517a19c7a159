#pragma once
// Geometry of the Mercator chart: map units, the chart's meridional parts and their inverse, the
// two longitude conventions, the view (zoom and centre), the map-unit-to-pixel mapping, the
// latitudes and longitudes of the image edges, the graticule and pan steps, and the zoom about a
// clicked point.
//
// Map units. Both axes count minutes of arc and are held as 16-bit signed integers.
// - X: minutes of longitude east (+) or west (−) of the reference meridian: Greenwich under the
//   Greenwich convention (AntiGreenwich false), the 180° meridian under the anti-Greenwich
//   convention (AntiGreenwich true). X runs from −10800 to +10800.
// - Y: the chart's meridional parts in minutes (PartiMeridianeCarta), north positive, rounded
//   half to even (YCarta).
// - The world rectangle: X from −10800 to +10800, Y from −(AltezzaMappa / 2) to
//   +(AltezzaMappa / 2), integer division toward zero.
// Every real brought into a 16-bit field is rounded half to even and saturated into the type
// (ArrotondaIntero): NaN gives 0, a value beyond the range its bound; nothing wraps.

#include <cstdint>

inline constexpr std::int16_t MezzoGiroCarta = 10800;   // X of the edges of the world rectangle
inline constexpr std::int32_t GiroCarta = 21600;        // width of the world rectangle, map units
inline constexpr double LatitudineMassimaCarta = 89.9;  // beyond it the parts are clamped
inline constexpr double PartiFuoriCarta = 9999;         // the clamped value of the parts
inline constexpr std::int16_t ZoomMinimo = 100;         // percent
inline constexpr std::int16_t ZoomMassimo = 3200;

// The chart's view. The program holds one (StatoCarta()); the operations below also take any other
// instance, so they are pure over their arguments.
struct TStatoCarta {
    std::int16_t Zoom = 100;  // percent; 100 shows the whole world rectangle across the image
    double CentroX = 0.5;     // fraction of the image width where the reference meridian lies
    double CentroY = 0.5;     // fraction of the image height where the equator lies
    std::int16_t LarghezzaSchermo = 0;  // chart image width in pixels (the screen's at creation)
    std::int16_t AltezzaSchermo = 0;    // chart image height in pixels
    std::int32_t AltezzaMappa = 0;      // height of the world rectangle in map units
    bool AntiGreenwich = false;         // false = Greenwich convention, true = anti-Greenwich
    std::uint8_t ModoSpezzata = 0;      // 0 no broken line, 2 limiting parallel (V′ and V″)
    std::int16_t PassoReticolo = 20;    // graticule step, degrees
    double PassoSpostamento = 0;        // pan step, fraction of the image width
    friend bool operator==(const TStatoCarta&, const TStatoCarta&) = default;
};

// The program's one chart view.
TStatoCarta& StatoCarta();

// Meridional parts in minutes of a latitude in degrees, with the chart's own constants:
// 3437.746771 × ln(tan(0.78539816 + 0.00872665 × φ)) for |φ| ≤ 89.9. Beyond 89.9° the fixed values
// +9999 (φ > 0) and −9999 otherwise, NaN included. At most 24217 in magnitude for |φ| ≤ 89.9.
double PartiMeridianeCarta(double latitudine);

// Latitude in degrees of the great circle whose vertex lies at latitudineVertice, at gradi degrees
// of longitude from the vertex (either way): arctan(tan φv × cos d).
double LatitudineOrtodromia(double latitudineVertice, double gradi);

// Latitude in degrees from meridional parts in minutes: the Gudermannian of y × π / 10800 plus the
// term 0.1932388 × sin(2f). Not the exact inverse of PartiMeridianeCarta: 3030 gives 45.19°, not
// 45°. Infinities give ±90 (the correction vanishes there); NaN gives NaN.
double LatitudineDaParti(double parti);

// Y in map units: PartiMeridianeCarta rounded half to even. Always within −24217..24217.
std::int16_t YCarta(double latitudine);

// X in map units of a longitude in degrees (−180..180). Greenwich convention: 60 × λ.
// Anti-Greenwich convention: (λ + 180) × 60 for λ < 0, (λ − 180) × 60 otherwise, so 0 gives −10800
// and 180 gives 0. Rounded half to even. A longitude beyond the 16-bit range (such as the vertex
// marker 999 under the Greenwich convention, 59940) saturates to 32767 or −32768; NaN gives 0.
std::int16_t XCarta(double longitudine, bool antiGreenwich);

// The convention for a passage: anti-Greenwich exactly when |arrival − departure longitude| > 180.
// A difference of exactly 180, and NaN, keep the Greenwich convention.
bool ConvenzioneAntiGreenwich(double longitudinePartenza, double longitudineArrivo);

// The broken-line mode from the schema's method value: its integer part toward zero, saturated into
// a byte (negative values and NaN give 0).
std::uint8_t ModoSpezzataDaMetodo(double metodo);

// L = 21600 × altezza / larghezza, rounded half to even: at zoom 100 one map unit has the same size
// on both axes. 0 when either size is not positive (no image yet).
std::int32_t AltezzaMappaSchermo(int larghezza, int altezza);

// Fixes the image size (each size saturated into 0..32767) and AltezzaMappa, once, when the chart
// window is created.
void FissaSchermo(TStatoCarta& stato, int larghezza, int altezza);

// The zoom the chart works with: the stored one kept within ZoomMinimo..ZoomMassimo. The window's
// commands never leave that range; a zoom read from the settings file may (even 0), and the chart
// then works, and shows, the nearest zoom in range. Every operation here uses it.
std::int16_t LimitaZoom(double zoom);

// Graticule step in degrees: 20 below zoom 400, 10 below 800, 5 below 1600, 1 from 1600 on.
std::int16_t PassoReticolo(int zoom);

// The map-unit-to-pixel mapping of the chart image, as a drawing surface applies it: the window
// extents WX × WY in map units span the image's LarghezzaSchermo × AltezzaSchermo pixels, map Y
// grows upward, and the map point (0, 0) falls at the viewport origin. The surface uses one scale
// for both axes (isotropic): the smaller of the two ratios, so the whole window extent stays
// visible. A painter applies it as a translation to (OrigineX, OrigineY) followed by a scaling of
// (Scala, −Scala), and then draws in map units.
struct TMappatura {
    std::int32_t WX = 0;        // 21600 / Zoom × 100, rounded
    std::int32_t WY = 0;        // AltezzaMappa / Zoom × 100, rounded
    std::int32_t VX = 0;        // viewport extents in pixels: LarghezzaSchermo across,
    std::int32_t VY = 0;        // −AltezzaSchermo down
    std::int32_t OrigineX = 0;  // viewport origin: CentroX × LarghezzaSchermo, rounded
    std::int32_t OrigineY = 0;  // CentroY × AltezzaSchermo, rounded
    double ScalaX = 0;          // LarghezzaSchermo / WX, pixels per map unit across
    double ScalaY = 0;          // AltezzaSchermo / WY, pixels per map unit down
    double Scala = 0;           // the one isotropic scale: min(ScalaX, ScalaY); 0 without an image
};

// Pure; saturates the origin into 32 bits for any centre (NaN gives 0).
TMappatura ImpostaMappatura(const TStatoCarta& stato);

// Pixel (real) of a map point under a mapping, with its isotropic scale.
double PixelX(const TMappatura& mappatura, double x);
double PixelY(const TMappatura& mappatura, double y);

// Recomputes PassoReticolo from the zoom and PassoSpostamento = PassoReticolo × 60 / WX (at every
// full redraw, whether or not the graticule is drawn).
void AggiornaPassi(TStatoCarta& stato);

// The image edges: Nord and Sud in degrees of latitude (clamped to ±90), Est and Ovest in degrees
// of longitude relative to the reference meridian (clamped to ±180). NaN in a centre gives NaN
// edges.
struct TLimitiCarta {
    double Nord = 0;
    double Sud = 0;
    double Est = 0;
    double Ovest = 0;
};
TLimitiCarta LimitiCarta(const TStatoCarta& stato);
TLimitiCarta LimitiCarta();

// Keeps the centre within the zoom: with h = Zoom / 200 each of CentroX and CentroY is brought into
// 1 − h .. h (first capped at h, then raised to 1 − h), so the edges stay within the world
// rectangle. A centre that is not a number goes back to 0.5.
void LimitaCentro(TStatoCarta& stato);
void LimitaCentro();

// A press on the chart image at pixel (x, y) of the image: raddoppia (left button) doubles the zoom
// while the double stays within ZoomMassimo and moves the centre so the clicked map point stays
// under the pointer (CentroX = 2 × CentroX − u, CentroY = 2 × CentroY − v, u and v the pixel as
// fractions of the image size); otherwise (right button) the zoom halves (integer division) while
// the half stays within ZoomMinimo and the centre stays. When the zoom changed, LimitaCentro
// follows and the result is true (redraw).
bool ZoomSuPunto(TStatoCarta& stato, bool raddoppia, int x, int y);

// The "+" and "-" tools: a step of 100 (grosso) or 10 of zoom, taken only while the zoom stays
// within ZoomMinimo..ZoomMassimo; after a step out LimitaCentro follows. True when the zoom
// changed (redraw).
bool PassoZoom(TStatoCarta& stato, bool ingrandisci, bool grosso);

// The pan tools, by the way the view moves.
enum TVersoSpostamento : int { vsNord, vsSud, vsOvest, vsEst };

// One pan step of PassoSpostamento (grosso) or of a tenth of it: the centre moves by it while,
// with h = Zoom / 200, it stays below h + 0.001 (north, west) or above 1 − h (south, east), so
// the view never runs past the world rectangle. True when the centre moved (redraw).
bool PassoCentro(TStatoCarta& stato, TVersoSpostamento verso, bool grosso);
