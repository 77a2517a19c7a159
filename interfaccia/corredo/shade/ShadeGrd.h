#pragma once
// The painter shared by the four shaded controls: the gradient table and its bands, the lighter
// and darker frame colours, the frame lines, the frame-colour table, the layout of glyph and
// caption, the glyph image shown, the header's sections and the combo box's drop button. Every
// routine here is a plain computation on numbers; the controls only paint what it returns, so the
// whole look is checked without a widget.
//
// Colours are TColor values as the form files write them: red in the low byte, then green, then
// blue ($0000FF is red). Rectangles exclude their right and bottom edges.

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;

// ---------------------------------------------------------------------------------------------
// Enumerations, in the order the form files rely on.

enum TGradientStyle : std::uint8_t { gsNone, gsSVert, gsSHorz, gsDVert, gsDHorz };
enum TTextStyle : std::uint8_t { tsNone, tsRaised, tsLowered };
enum TBorderKind : std::uint8_t { bkNone, bkColor, bkLitDim, bkHiLo };
enum TSpeedStyle : std::uint8_t { ssButton, ssCheck, ssRadio };
enum TFocusKind : std::uint8_t { fkNone, fkRect, fkAccel };
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind : std::uint8_t {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
using TModalResult = int;

// ---------------------------------------------------------------------------------------------
// Colours.

using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clFaccia = 0xF0F0F0;  // the program's face colour (240, 240, 240)

constexpr int Rosso(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int Verde(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blu(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>(r & 0xFF) | (static_cast<TColor>(g & 0xFF) << 8) |
           (static_cast<TColor>(b & 0xFF) << 16);
}
inline QColor ColoreQt(TColor c) {
    return QColor(Rosso(c), Verde(c), Blu(c));
}
// The three colour bytes of a QColor; its alpha is dropped.
inline TColor ColoreT(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

// Black gives grey $808080; otherwise each channel × factor, 255 beyond it, else truncated.
TColor LightenColor(TColor colore, double fattore);
// Each channel / factor, rounded (halves to even), 0 below zero.
TColor DarkenColor(TColor colore, double fattore);
// Every frame takes its lit and dim colours with this factor.
inline constexpr double FattoreCornice = 1.5;

// ---------------------------------------------------------------------------------------------
// Gradient.

// Start colour and one real increment per channel (red, green, blue).
struct TGradiente {
    std::array<int, 3> Inizio{};
    std::array<double, 3> Incremento{};
};

// Single styles run from a (first band) to b (last band); double styles and gsNone from b at the
// edges to a in the middle. A band count below 2 counts as 2 (the increments divide by n − 1).
TGradiente PrepareGradient(TGradientStyle stile, int bande, TColor a, TColor b);
// Each channel Trunc(start + i × increment).
TColor GradientColor(const TGradiente& gradiente, int banda);

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};
struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TBanda {
    TRect Rettangolo;
    TColor Colore = 0;
    friend bool operator==(const TBanda&, const TBanda&) = default;
};

// The rectangles PaintGradient fills over the clipping rectangle, in painting order. The band
// arithmetic counts from 0: W = clip.Right and H = clip.Bottom. gsNone: none. The double styles
// end with the middle strip in the last band's colour.
std::vector<TBanda> GradientBands(TGradientStyle stile, int bande, const TGradiente& gradiente,
                                  const TRect& clip);
// Fills the bands of GradientBands.
void PaintGradient(QPainter& p, TGradientStyle stile, int bande, const TGradiente& gradiente,
                   const TRect& clip);

// ---------------------------------------------------------------------------------------------
// Frame.

// The pixels of DrawTopLeft (left column from bottom − 1 up to top, then the top row to right − 2)
// and of DrawBottomRight (right column from top to bottom − 2, then the bottom row from right − 1
// to left + 1), as one-pixel-wide rectangles.
std::array<TRect, 2> DrawTopLeft(const TRect& r);
std::array<TRect, 2> DrawBottomRight(const TRect& r);

struct TCornice {
    bool Visibile = false;
    TColor Prima = 0;    // top and left
    TColor Seconda = 0;  // bottom and right
    friend bool operator==(const TCornice&, const TCornice&) = default;
};

struct TStatoCornice {
    TBorderKind Kind = bkHiLo;
    bool Bloccato = false;  // a check or radio speed button that is Down
    bool Animate = false;
    bool Pressed = false;
    bool MouseInside = false;
    TColor BorderColor = clRed;
    TColor BorderHi = clWhite;
    TColor BorderLo = clBlack;
};
// The frame-colour table of the speed and push buttons (the combo box's drop button too, with
// the list open as Pressed): the first row that applies decides.
TCornice ColoriCornice(const TStatoCornice& s);
// Draws both lines of a visible frame on r.
void DipingiCornice(QPainter& p, const TCornice& cornice, const TRect& r);
// The platform's focus rectangle, dotted one pixel on and one off, on r shrunk by 2.
void DipingiFuoco(QPainter& p, const TRect& r);

// ---------------------------------------------------------------------------------------------
// Glyph and caption.

// Text-drawing flags of the caption rectangle.
enum TFlagTesto : std::uint8_t {
    ftRigaSingola = 1,
    ftCentroOrizzontale = 2,
    ftCentroVerticale = 4,
    ftDestra = 8,
    ftBasso = 16
};

struct TDatiLayout {
    int W = 0, H = 0;  // the control's size
    bool Didascalia = false;
    int tw = 0, th = 0;  // width of the caption as stored ("&" counts), height of "H"
    bool Glifo = false;
    int gw = 0, gh = 0;  // one image of the strip
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = -1;
};
struct TLayout {
    TPoint Glifo;  // gx, gy
    TRect Testo;   // T, used with a raised or lowered caption
    int Flag = 0;  // F, TFlagTesto
    TPoint Punto;  // P, used with tsNone
    friend bool operator==(const TLayout&, const TLayout&) = default;
};
TLayout CalcolaLayout(const TDatiLayout& d);

// The caption without its first "&", and the index in it of the accelerator letter (−1 without).
struct TAcceleratore {
    QString Testo;
    int Indice = -1;
    QChar Lettera() const { return Indice >= 0 ? Testo.at(Indice) : QChar(); }
};
TAcceleratore Acceleratore(const QString& caption);

// NumGlyphs for a strip w × h: w div h, kept within 1..4.
int NumGlyphsStriscia(int larghezza, int altezza);
// Image k of a strip h high: the h × h square from x = k × h.
TRect ImmagineStriscia(int altezza, int k);
// The image shown: 0..3, or −1 for the embossed image of a single disabled glyph.
int ImmagineMostrata(int numGlyphs, bool abilitato, bool premuto, bool bloccato, bool dentro);

// ---------------------------------------------------------------------------------------------
// Header and combo box.

struct TSezione {
    int Left = 0;
    int Right = 0;            // x after the section: the separator's place
    bool Separatore = false;  // every section but the last
    friend bool operator==(const TSezione&, const TSezione&) = default;
};
// Sections from x = 0 by their widths; the last one, or one that starts less than 2 pixels from
// the right edge, reaches width − 1.
std::vector<TSezione> DisponiSezioni(const std::vector<int>& larghezze, int larghezza);

// The drop button: the client rectangle shrunk by 2, its left edge moved right by client width −
// button width − 3; and the corners of its black triangle around the centre.
TRect BottoneCombo(const TRect& client, int larghezzaBottone);
std::array<TPoint, 3> TriangoloCombo(const TRect& bottone);

// ---------------------------------------------------------------------------------------------
// Glyph images.

// The strip's transparent colour: its bottom-left pixel.
QRgb ColoreTrasparente(const QImage& striscia);
// Image k of the strip (its squares are as high as the strip, whatever the strip's width), with
// the pixels of the transparent colour made transparent, at the strip's device pixel ratio.
QImage ImmagineGlifo(const QImage& striscia, int k);
// The embossed image of a single disabled glyph. Its mask is every pixel that is neither the
// transparent colour, nor mostly transparent, nor light (grey level 160 and above: fills and paper
// drop out, outlines and dark parts stay); the mask is drawn in white one pixel down and right,
// then in grey $808080 in place, on a transparent ground so that the face beneath shows through.
QImage ImmagineGoffrata(const QImage& striscia);
