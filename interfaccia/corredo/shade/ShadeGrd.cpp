/*
 * Computes how the shaded controls look, as numbers and rectangles, with a few thin painting
 * routines on top. A gradient goes from PrepareGradient through GradientBands and GradientColor to
 * PaintGradient, and the same style and band count must be given to the first two. A frame goes
 * from the state through ColoriCornice to DipingiCornice. CalcolaLayout places glyph and caption,
 * leaving the work along the layout's axis to LungoAsse. Glyph pictures are cut from a strip by
 * ImmagineGlifo, which ImmagineGoffrata also uses for its embossed picture. Nothing is kept
 * between calls: results depend on the arguments alone.
 */
#include "interfaccia/corredo/shade/ShadeGrd.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "nucleo/schema/Arrotondamento.h"

namespace {

int Canale(TColor c, int k) {
    return k == 0 ? Rosso(c) : k == 1 ? Verde(c) : Blu(c);
}

int Tr(double x) {
    return static_cast<int>(std::trunc(x));
}

bool Vuoto(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

void Riempi(QPainter& p, const TRect& r, TColor colore) {
    // Empty bands are normal: 5 pixels split into 10 bands give a step of 0.5, so the first band
    // runs from 0 to 0.
    if (Vuoto(r)) return;
    p.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ColoreQt(colore));
}

}  // namespace

TColor LightenColor(TColor colore, double fattore) {
    // Bits above the three colour bytes are dropped first, so that black is recognised whatever
    // they hold.
    colore &= 0xFFFFFF;
    // Multiplying black would leave it black, and a lit edge could not be told from a dim one.
    if (colore == 0) return clGray;
    std::array<int, 3> c{};
    for (int k = 0; k < 3; ++k) {
        const double v = Canale(colore, k) * fattore;
        // The upper limit is tested on the real value: with factor 1.5 a channel of 128 becomes
        // 192, while 200 would reach 300 and stops at 255.
        c[static_cast<std::size_t>(k)] = v > 255 ? 255 : std::max(0, Tr(v));
    }
    return RGB(c[0], c[1], c[2]);
}

TColor DarkenColor(TColor colore, double fattore) {
    std::array<int, 3> c{};
    for (int k = 0; k < 3; ++k) {
        const double v = Canale(colore, k) / fattore;
        // With factor 1.5 a channel of 255 becomes 170 and 128 becomes 85. Black stays black here,
        // unlike in LightenColor.
        c[static_cast<std::size_t>(k)] = v < 0 ? 0 : std::min(255, static_cast<int>(Arrotonda(v)));
    }
    return RGB(c[0], c[1], c[2]);
}

TGradiente PrepareGradient(TGradientStyle stile, int bande, TColor a, TColor b) {
    const bool singolo = stile == gsSVert || stile == gsSHorz;
    // Band 0 is the outer band in the double styles, so the colours swap roles there and a is
    // reached at band n − 1.
    const TColor inizio = singolo ? a : b;
    const TColor fine = singolo ? b : a;
    const int n = std::max(bande, 2);
    TGradiente g;
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        g.Inizio[i] = Canale(inizio, k);
        // The cast keeps the fraction. From black to white in 5 bands the increment is 63.75, and
        // GradientColor then gives 0, 63, 127, 191 and 255.
        g.Incremento[i] = static_cast<double>(Canale(fine, k) - Canale(inizio, k)) / (n - 1);
    }
    return g;
}

TColor GradientColor(const TGradiente& g, int banda) {
    std::array<int, 3> c{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The clamp matters for a band outside the prepared range: RGB keeps only the low byte of
        // a channel, so 256 would wrap to 0.
        c[k] = std::clamp(Tr(g.Inizio[k] + banda * g.Incremento[k]), 0, 255);
    }
    return RGB(c[0], c[1], c[2]);
}

std::vector<TBanda> GradientBands(TGradientStyle stile, int bande, const TGradiente& g,
                                  const TRect& clip) {
    std::vector<TBanda> risultato;
    if (stile == gsNone) return risultato;
    // The same minimum as in PrepareGradient; a different count here would stop the colours short
    // of the final one or run past it.
    const int n = std::max(bande, 2);
    const int W = clip.Right;
    const int H = clip.Bottom;
    const bool verticale = stile == gsSVert || stile == gsDVert;
    // A band across the other direction: from a to b along the bands' axis.
    auto banda = [&](int a, int b, TColor colore) {
        const TRect r =
            verticale ? TRect{clip.Left, a, clip.Right, b} : TRect{a, clip.Top, b, clip.Bottom};
        risultato.push_back({r, colore});
    };
    const int lato = verticale ? H : W;
    if (stile == gsSVert || stile == gsSHorz) {
        const double s = static_cast<double>(lato) / n;
        // Neighbouring bands truncate the same product for their common edge, so they neither
        // overlap nor leave a gap: 10 pixels in 4 bands give the edges 0, 2, 5, 7 and 10.
        for (int i = 0; i < n; ++i) banda(Tr(s * i), Tr(s * (i + 1)), GradientColor(g, i));
        return risultato;
    }
    const double s = (static_cast<double>(lato) / 2) / n;
    for (int i = 0; i < n; ++i) {
        const TColor colore = GradientColor(g, i);
        banda(Tr(s * i), Tr(s * (i + 1)), colore);
        // The far half mirrors the already truncated edges, which keeps both halves equal. With 11
        // pixels and 2 bands the near edges are 0, 2, 5 and the far ones 11, 9, 6, leaving pixel 5
        // to the middle strip.
        banda(lato - Tr(s * (i + 1)), lato - Tr(s * i), colore);
    }
    // No row (or column) stays unpainted in the middle.
    banda(Tr(s * n), lato - Tr(s * n), GradientColor(g, n - 1));
    return risultato;
}

void PaintGradient(QPainter& p, TGradientStyle stile, int bande, const TGradiente& gradiente,
                   const TRect& clip) {
    for (const TBanda& b : GradientBands(stile, bande, gradiente, clip)) {
        Riempi(p, b.Rettangolo, b.Colore);
    }
}

std::array<TRect, 2> DrawTopLeft(const TRect& r) {
    // The bottom-left pixel belongs to this pair and the top-right one to DrawBottomRight. The two
    // pairs share no pixel, so the order in which they are painted does not matter.
    return {TRect{r.Left, r.Top, r.Left + 1, r.Bottom},
            TRect{r.Left, r.Top, r.Right - 1, r.Top + 1}};
}

std::array<TRect, 2> DrawBottomRight(const TRect& r) {
    return {TRect{r.Right - 1, r.Top, r.Right, r.Bottom - 1},
            TRect{r.Left + 1, r.Bottom - 1, r.Right, r.Bottom}};
}

TCornice ColoriCornice(const TStatoCornice& s) {
    const TColor lit = LightenColor(s.BorderColor, FattoreCornice);
    const TColor dim = DarkenColor(s.BorderColor, FattoreCornice);
    const TCornice nessuna{};
    const TCornice colore{true, s.BorderColor, s.BorderColor};
    // Sunken means dark above and light below; the raised frame swaps the two colours.
    const TCornice incassata =
        s.Kind == bkLitDim ? TCornice{true, dim, lit} : TCornice{true, s.BorderLo, s.BorderHi};
    const TCornice rilevata =
        s.Kind == bkLitDim ? TCornice{true, lit, dim} : TCornice{true, s.BorderHi, s.BorderLo};
    // Tested before everything else, so a locked button has a sunken frame even with bkNone, and
    // whether or not the mouse is over it.
    if (s.Bloccato) {
        if (s.Kind == bkColor) return TCornice{true, dim, lit};
        if (s.Kind == bkNone) return TCornice{true, s.BorderLo, s.BorderHi};
        return incassata;
    }
    if (s.Kind == bkNone) return nessuna;
    if (s.Animate) {
        if (s.Pressed) {
            // With Animate, a pressed bkColor frame vanishes when the mouse leaves, while the lit
            // and dim kinds stay sunken until release.
            if (s.Kind == bkColor) return s.MouseInside ? colore : nessuna;
            return incassata;
        }
        if (!s.MouseInside) return nessuna;
        return s.Kind == bkColor ? colore : rilevata;
    }
    // Without Animate the single-colour frame ignores Pressed.
    if (s.Kind == bkColor) return colore;
    return s.Pressed ? incassata : rilevata;
}

void DipingiCornice(QPainter& p, const TCornice& cornice, const TRect& r) {
    if (!cornice.Visibile) return;
    for (const TRect& l : DrawTopLeft(r)) Riempi(p, l, cornice.Prima);
    for (const TRect& l : DrawBottomRight(r)) Riempi(p, l, cornice.Seconda);
}

void DipingiFuoco(QPainter& p, const TRect& r) {
    QPen punti(Qt::black, 1);
    punti.setCosmetic(true);
    punti.setDashPattern({1, 1});
    p.save();
    p.setPen(punti);
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline drawn by drawRect covers one pixel more than the given width and height,
    // hence 5 and not 4: for a width of 20 the columns are 2 and 17, two pixels in from each side.
    p.drawRect(QRect(r.Left + 2, r.Top + 2, r.Right - r.Left - 5, r.Bottom - r.Top - 5));
    p.restore();
}

namespace {

// Glyph and caption along the axis of the layout (x for left and right, y for top and bottom):
// the algorithm is the same on both axes.
struct TLungoAsse {
    int Glifo = 0;
    int TestoInizio = 0, TestoFine = 0;  // T's edges on this axis
    int Punto = 0;
    bool Centro = false;  // centred on this axis
    bool Fine = false;    // aligned to the right or the bottom
};

// L is the control's length on the axis, g the glyph's, t the caption's; inizio puts the glyph
// first, and a negative M or S means automatic. The caller passes the caption's edges in a, and
// only the edge facing the glyph is replaced.
TLungoAsse LungoAsse(int L, int g, int t, bool inizio, int M, int S, TLungoAsse a) {
    if (M < 0 && S < 0) {
        // The free space is split in three. With L = 100, g = 18 and t = 40 the share is 14: the
        // glyph starts at 14, and the caption is centred between 32 and the far edge 98, so at 45.
        const int sp = (L - g - t) / 3;
        if (inizio) {
            a.Glifo = sp;
            a.TestoInizio = sp + g;
        } else {
            a.Glifo = L - g - sp;
            a.TestoFine = a.Glifo;
        }
        a.Punto = (a.TestoInizio + a.TestoFine - t) / 2;
        a.Centro = true;
    } else if (S >= 0) {
        // A given spacing: the pair is centred (no margin) or starts at the margin.
        const int sp = M < 0 ? (L - g - S - t) / 2 : M;
        if (inizio) {
            a.Glifo = sp;
            a.TestoInizio = sp + g + S;
            a.Punto = a.TestoInizio;
        } else {
            a.Glifo = L - g - sp;
            a.TestoFine = a.Glifo - S;
            a.Punto = a.TestoFine - t;
            a.Fine = true;
        }
    } else {
        // Margin without spacing: the glyph is fixed at M and the caption is centred in what
        // remains.
        if (inizio) {
            a.Glifo = M;
            a.TestoInizio = M + g;
        } else {
            a.Glifo = L - M - g;
            a.TestoFine = a.Glifo;
        }
        a.Punto = (a.TestoInizio + a.TestoFine - t) / 2;
        a.Centro = true;
    }
    return a;
}

}  // namespace

TLayout CalcolaLayout(const TDatiLayout& d) {
    TLayout l;
    l.Glifo = {2, 2};
    l.Testo = {2, 2, d.W - 2, d.H - 2};
    l.Flag = ftRigaSingola;
    const int M = d.Margin;
    const bool orizzontale = d.Layout == blGlyphLeft || d.Layout == blGlyphRight;
    const bool inizio = d.Layout == blGlyphLeft || d.Layout == blGlyphTop;
    if (d.Glifo && d.Didascalia) {
        TLungoAsse a;
        if (orizzontale) {
            a = LungoAsse(d.W, d.gw, d.tw, inizio, M, d.Spacing,
                          {0, l.Testo.Left, l.Testo.Right, 0, false, false});
            l.Glifo = {a.Glifo, (d.H - d.gh) / 2};
            l.Testo.Left = a.TestoInizio;
            l.Testo.Right = a.TestoFine;
            l.Punto = {a.Punto, (d.H - d.th) / 2};
            l.Flag |=
                ftCentroVerticale | (a.Centro ? ftCentroOrizzontale : 0) | (a.Fine ? ftDestra : 0);
        } else {
            a = LungoAsse(d.H, d.gh, d.th, inizio, M, d.Spacing,
                          {0, l.Testo.Top, l.Testo.Bottom, 0, false, false});
            l.Glifo = {(d.W - d.gw) / 2, a.Glifo};
            l.Testo.Top = a.TestoInizio;
            l.Testo.Bottom = a.TestoFine;
            l.Punto = {(d.W - d.tw) / 2, a.Punto};
            l.Flag |=
                ftCentroOrizzontale | (a.Centro ? ftCentroVerticale : 0) | (a.Fine ? ftBasso : 0);
        }
    } else if (d.Glifo) {
        l.Glifo = {(d.W - d.gw) / 2, (d.H - d.gh) / 2};
        if (M >= 0) {
            // Both coordinates are already centred; a margin overrides only the one along the
            // layout's axis.
            int& lungo = orizzontale ? l.Glifo.X : l.Glifo.Y;
            const int L = orizzontale ? d.W : d.H;
            const int g = orizzontale ? d.gw : d.gh;
            lungo = inizio ? M : L - M - g;
        }
    } else if (d.Didascalia) {
        l.Punto = {(d.W - d.tw) / 2, (d.H - d.th) / 2};
        if (M < 0) {
            l.Flag |= ftCentroOrizzontale | ftCentroVerticale;
        } else {
            int& bordo = orizzontale ? (inizio ? l.Testo.Left : l.Testo.Right)
                                     : (inizio ? l.Testo.Top : l.Testo.Bottom);
            // For a caption alone the margin is counted from the 2-pixel inset, whereas a glyph's
            // is counted from the control's edge. With W = 100, tw = 40, M = 5 and blGlyphRight
            // the right edge becomes 93 and the caption starts at 53.
            bordo += inizio ? M : -M;
            int& lungo = orizzontale ? l.Punto.X : l.Punto.Y;
            lungo = inizio ? bordo : bordo - (orizzontale ? d.tw : d.th);
            l.Flag |= orizzontale ? ftCentroVerticale : ftCentroOrizzontale;
            if (!inizio) l.Flag |= orizzontale ? ftDestra : ftBasso;
        }
    }
    return l;
}

TAcceleratore Acceleratore(const QString& caption) {
    TAcceleratore a;
    a.Testo = caption;
    const qsizetype i = caption.indexOf(QLatin1Char('&'));
    if (i < 0) return a;
    a.Testo.remove(i, 1);
    // Once the mark is removed its index is that of the following letter: "Sa&ve" gives 2, the v.
    // A mark at the very end has no letter after it, so Indice stays −1.
    if (i < a.Testo.size()) a.Indice = static_cast<int>(i);
    return a;
}

int NumGlyphsStriscia(int larghezza, int altezza) {
    if (altezza <= 0) return 1;
    return std::clamp(larghezza / altezza, 1, 4);
}

TRect ImmagineStriscia(int altezza, int k) {
    return {k * altezza, 0, (k + 1) * altezza, altezza};
}

int ImmagineMostrata(int numGlyphs, bool abilitato, bool premuto, bool bloccato, bool dentro) {
    const int n = std::clamp(numGlyphs, 1, 4);
    // Being disabled outranks the other states. The later tests check that the strip holds the
    // image, and otherwise fall back to image 0.
    if (!abilitato) return n == 1 ? -1 : 1;
    if (n >= 3 && (premuto || bloccato)) return 2;
    if (n == 4 && dentro) return 3;
    return 0;
}

std::vector<TSezione> DisponiSezioni(const std::vector<int>& larghezze, int larghezza) {
    std::vector<TSezione> sezioni;
    int x = 0;
    for (std::size_t i = 0; i < larghezze.size(); ++i) {
        TSezione s;
        s.Left = x;
        const bool ultima = i + 1 == larghezze.size();
        // Each section starts where the previous one ended. Widths 50, 30 and 40 in 100 pixels end
        // at 50, 80 and 99: the last width is ignored.
        x = (larghezza - x < 2 || ultima) ? larghezza - 1 : x + larghezze[i];
        s.Right = x;
        s.Separatore = !ultima;
        sezioni.push_back(s);
    }
    return sezioni;
}

TRect BottoneCombo(const TRect& client, int larghezzaBottone) {
    TRect b{client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2};
    // For a client 100 wide and a button width of 17 the left edge is 82 and the right one 98, so
    // the rectangle is one pixel narrower than the width given.
    b.Left += (client.Right - client.Left) - larghezzaBottone - 3;
    return b;
}

std::array<TPoint, 3> TriangoloCombo(const TRect& b) {
    const int cx = (b.Left + b.Right) / 2;
    const int cy = (b.Top + b.Bottom) / 2;
    return {TPoint{cx - 4, cy - 2}, TPoint{cx + 4, cy - 2}, TPoint{cx, cy + 2}};
}

QRgb ColoreTrasparente(const QImage& striscia) {
    if (striscia.isNull()) return 0;
    return striscia.pixel(0, striscia.height() - 1);
}

QImage ImmagineGlifo(const QImage& striscia, int k) {
    if (striscia.isNull()) return {};
    const int h = striscia.height();
    // An image the strip does not hold (NumGlyphs set beyond it) shows nothing.
    if (k < 0 || (k + 1) * h > striscia.width()) return {};
    // The key comes from the whole strip, so every image in it shares the key of the first. Only
    // exact matches, alpha included, are cleared.
    const QRgb chiave = ColoreTrasparente(striscia);
    QImage immagine = striscia.copy(k * h, 0, h, h).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* riga = reinterpret_cast<QRgb*>(immagine.scanLine(y));
        for (int x = 0; x < h; ++x) {
            if (riga[x] == chiave) riga[x] = 0;
        }
    }
    // Sizes above are in real pixels; with the ratio set, a 36-pixel square at ratio 2 draws 18
    // units wide.
    immagine.setDevicePixelRatio(striscia.devicePixelRatio());
    return immagine;
}

QImage ImmagineGoffrata(const QImage& striscia) {
    if (striscia.isNull()) return {};
    const QImage glifo = ImmagineGlifo(striscia, 0);
    const int h = glifo.height();
    QImage maschera(h, h, QImage::Format_ARGB32);
    maschera.fill(0);
    for (int y = 0; y < h; ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(glifo.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(maschera.scanLine(y));
        for (int x = 0; x < h; ++x) {
            const QRgb c = riga[x];
            // The alpha test is needed as well as the grey one: cleared pixels are 0, which would
            // otherwise count as black.
            if (qAlpha(c) >= 128 && qGray(c) < 160) m[x] = qRgb(0, 0, 0);
        }
    }
    auto tinta = [&](TColor colore) {
        QImage t = maschera;
        QPainter p(&t);
        // SourceIn keeps the mask's alpha and replaces its colour, so the fill tints only the
        // masked pixels.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(t.rect(), ColoreQt(colore));
        return t;
    };
    QImage risultato(h, h, QImage::Format_ARGB32);
    risultato.fill(0);
    {
        // One pixel of the picture, whatever its device pixel ratio.
        const int passo = std::max(1, qRound(striscia.devicePixelRatio()));
        QPainter p(&risultato);
        // White goes first so that the grey covers it where they overlap, leaving white only as a
        // lower-right edge.
        p.drawImage(passo, passo, tinta(clWhite));
        p.drawImage(0, 0, tinta(clGray));
    }
    // Set after painting: earlier, the painter would scale its coordinates by the ratio, and
    // passo, already in real pixels, would be enlarged twice.
    risultato.setDevicePixelRatio(striscia.devicePixelRatio());
    return risultato;
}
