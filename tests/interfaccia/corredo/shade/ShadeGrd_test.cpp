// The shared painter on numbers: colours, gradient tables and bands, frame lines and colours,
// the layout of glyph and caption, the glyph images, the header's sections and the drop button.

#include "interfaccia/corredo/shade/ShadeGrd.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdio>
#include <string>

namespace {

// Writes a colour as a dollar sign and at least six hexadecimal digits, so that a failed
// comparison prints the channels and not one decimal number. Red is the low byte and therefore the
// last pair of digits: 0x0000AA gives "$0000AA".
std::string Esadecimale(TColor c) {
    char testo[16];
    std::snprintf(testo, sizeof testo, "$%06X", c);
    return testo;
}

TEST(PittoreShade, ColoriPiuChiariEPiuScuri) {
    struct Caso {
        const char* nome;
        TColor colore;
        double fattore;
        TColor chiaro;
        TColor scuro;
    };
    // $0000AA is red 170 (the low byte is red).
    const Caso casi[] = {
        {"nero", clBlack, 1.5, clGray, clBlack},
        {"argento", clSilver, 1.5, clWhite, clGray},
        {"rosso", clRed, 1.5, 0x0000FF, 0x0000AA},
        {"faccia", clFaccia, 1.5, clWhite, 0xA0A0A0},
        {"troncato", RGB(101, 10, 1), 1.5, RGB(151, 15, 1), RGB(67, 7, 1)},
        {"meta_al_pari", RGB(5, 7, 1), 2, RGB(10, 14, 2), RGB(2, 4, 0)},
    };
    // Both directions start from the same colour; the dark result is not computed from the light
    // one, and the cut at 255 and the rounding mean that one does not undo the other.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Esadecimale(LightenColor(c.colore, c.fattore)), Esadecimale(c.chiaro));
        EXPECT_EQ(Esadecimale(DarkenColor(c.colore, c.fattore)), Esadecimale(c.scuro));
    }
    // The two conversions are checked as inverses on a colour whose red and blue differ, so
    // swapped channels would show.
    EXPECT_EQ(ColoreQt(0x0000AA), QColor(170, 0, 0));
    EXPECT_EQ(ColoreT(QColor(170, 0, 0)), 0x0000AAu);
}

// A table holds the starting channels and the step between bands. The step divides by the number
// of bands less one, so that the first and the last band both fall on the given colours.
TEST(PittoreShade, TabellaDelGradiente) {
    // Single styles from the first colour to the second; double styles and gsNone the other way.
    const TGradiente v = PrepareGradient(gsSVert, 16, clFaccia, clSilver);
    EXPECT_EQ(v.Inizio, (std::array<int, 3>{240, 240, 240}));
    // From 240 to 192 in 15 steps: −48 / 15 = −3.2 a band.
    EXPECT_DOUBLE_EQ(v.Incremento[0], -3.2);
    EXPECT_EQ(GradientColor(v, 0), clFaccia);
    // 240 − 3.2 = 236.8, and the fraction is dropped, not rounded.
    EXPECT_EQ(GradientColor(v, 1), RGB(236, 236, 236));
    EXPECT_EQ(GradientColor(v, 15), clSilver);
    // The colours are passed in the same order as above, yet band 0 is now the second one: the
    // swap happens inside PrepareGradient.
    for (TGradientStyle s : {gsDVert, gsDHorz, gsNone}) {
        const TGradiente d = PrepareGradient(s, 16, clFaccia, clSilver);
        EXPECT_EQ(GradientColor(d, 0), clSilver);
        EXPECT_EQ(GradientColor(d, 15), clFaccia);
    }
    // Red's 255 is spread over 7 steps here, and no remainder may be left in band 7.
    EXPECT_EQ(GradientColor(PrepareGradient(gsSHorz, 8, clRed, clBlack), 7), clBlack);
    // The last band may fall one unit short of the second colour.
    const TGradiente corto = PrepareGradient(gsSVert, 16, RGB(240, 0, 0), RGB(115, 0, 0));
    // The step −125 / 15 has no exact binary form: fifteen of them land a hair below 115, and
    // dropping the fraction gives 114. Rounding in GradientColor would change this result.
    EXPECT_EQ(Rosso(GradientColor(corto, 15)), 114);
    // Fewer than two bands count as two: no division by zero.
    const TGradiente due = PrepareGradient(gsSVert, 1, clBlack, clWhite);
    // With one band raised to two the divisor is 1, so the step is the whole 255 and band 1 is
    // already white.
    EXPECT_EQ(GradientColor(due, 1), clWhite);
    // GradientBands applies the same minimum of two by itself, here to a count of 0, so it agrees
    // with a table prepared for too few bands.
    EXPECT_EQ(GradientBands(gsSVert, 0, due, {0, 0, 10, 10}).size(), 2u);
}

// Each band is 27 / 16 = 1.6875 rows high and its edges are the truncated multiples: 1.6875 gives
// 1, 3.375 gives 3, 5.0625 gives 5. Bands are thus one or two rows high. Each one ends where the
// next begins, so no row is left bare or painted twice, and the last edge is exactly 27.
TEST(PittoreShade, SediciBandeVerticaliSuVentisetteRighe) {
    const TGradiente g = PrepareGradient(gsSVert, 16, clFaccia, clSilver);
    const std::vector<TBanda> b = GradientBands(gsSVert, 16, g, {0, 0, 88, 27});
    const int bordi[17] = {0, 1, 3, 5, 6, 8, 10, 11, 13, 15, 16, 18, 20, 21, 23, 25, 27};
    ASSERT_EQ(b.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].Rettangolo, (TRect{0, bordi[i], 88, bordi[i + 1]}));
        EXPECT_EQ(b[i].Colore, GradientColor(g, static_cast<int>(i)));
    }
    EXPECT_EQ(b.front().Colore, clFaccia);
    EXPECT_EQ(b.back().Colore, clSilver);
}

// A double gradient returns its bands in pairs, the near one at index 2i and its mirror at 2i + 1,
// then the middle strip last: 16 bands make 33 rectangles and 4 make 9. The single horizontal
// style cuts the width as the vertical one cuts the height: 10 / 4 = 2.5 puts the edges at 0, 2,
// 5, 7 and 10.
TEST(PittoreShade, BandeOrizzontaliEDoppie) {
    const TGradiente s = PrepareGradient(gsSHorz, 4, clFaccia, clSilver);
    const std::vector<TBanda> o = GradientBands(gsSHorz, 4, s, {0, 0, 10, 21});
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[1].Rettangolo, (TRect{2, 0, 5, 21}));
    EXPECT_EQ(o[3].Rettangolo, (TRect{7, 0, 10, 21}));

    // gsDVert, 27 rows, 16 bands: s = 0.84375, so band 0 is empty, band i from the top and its
    // mirror from the bottom, and the middle row 13 takes the last band's colour.
    const TGradiente d = PrepareGradient(gsDVert, 16, clFaccia, clSilver);
    const std::vector<TBanda> v = GradientBands(gsDVert, 16, d, {0, 0, 88, 27});
    ASSERT_EQ(v.size(), 33u);
    // Empty bands stay in the list, so that the index still tells the band.
    EXPECT_EQ(v[0].Rettangolo, (TRect{0, 0, 88, 0}));
    EXPECT_EQ(v[2].Rettangolo, (TRect{0, 0, 88, 1}));
    EXPECT_EQ(v[3].Rettangolo, (TRect{0, 26, 88, 27}));
    EXPECT_EQ(v[0].Colore, clSilver);
    // Band 1 is one step up from silver: 192 + 3.2 = 195.2, cut to 195.
    EXPECT_EQ(v[2].Colore, RGB(195, 195, 195));
    // Band 15 runs from 15 × 0.84375 = 12.66 to 16 × 0.84375 = 13.5, cut to 12 and 13; its mirror
    // is counted back from 27.
    EXPECT_EQ(v[30].Rettangolo, (TRect{0, 12, 88, 13}));
    EXPECT_EQ(v[31].Rettangolo, (TRect{0, 14, 88, 15}));
    EXPECT_EQ(v.back().Rettangolo, (TRect{0, 13, 88, 14}));
    EXPECT_EQ(v.back().Colore, clFaccia);

    // gsDHorz: the middle strip across, from Trunc(s × n) to W − Trunc(s × n).
    const std::vector<TBanda> h = GradientBands(gsDHorz, 4, d, {0, 0, 25, 21});
    // Here s = 25 / 8 = 3.125, so band 0 is 3 columns wide and the middle strip runs from
    // Trunc(12.5) = 12 to 25 − 12 = 13. The table was made for 16 bands, which is harmless as only
    // the rectangles are checked.
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(h.back().Rettangolo, (TRect{12, 0, 13, 21}));
    EXPECT_EQ(h[0].Rettangolo, (TRect{0, 0, 3, 21}));
    EXPECT_EQ(h[1].Rettangolo, (TRect{22, 0, 25, 21}));

    // Although gsNone has a table of colours, it yields no band to paint.
    EXPECT_TRUE(GradientBands(gsNone, 16, d, {0, 0, 88, 27}).empty());
    // The band arithmetic counts from 0, whatever the top of the clipping rectangle.
    const std::vector<TBanda> c = GradientBands(gsSVert, 2, s, {5, 4, 20, 10});
    // The bottom edge, 10, is taken as the height and cut in two, so the first band starts at row
    // 0, above the rectangle's top at 4. Left and right come from the rectangle unchanged.
    EXPECT_EQ(c[0].Rettangolo, (TRect{5, 0, 20, 5}));
    EXPECT_EQ(c[1].Rettangolo, (TRect{5, 5, 20, 10}));
}

// Rectangles leave out their right and bottom edges, so a line on the last column of 88 is 87 to
// 88. The left line goes all the way down while the top one stops a column short; the right line
// stops a row short and the bottom one starts at column 1. The two pairs therefore share no pixel,
// and the order of painting cannot change a corner.
TEST(PittoreShade, LineeDellaCornice) {
    const TRect r{0, 0, 88, 27};
    EXPECT_EQ(DrawTopLeft(r), (std::array<TRect, 2>{TRect{0, 0, 1, 27}, TRect{0, 0, 87, 1}}));
    EXPECT_EQ(DrawBottomRight(r),
              (std::array<TRect, 2>{TRect{87, 0, 88, 26}, TRect{1, 26, 88, 27}}));
    // On pixels: the bottom-left corner belongs to the first colour, the top-right to the second.
    QImage im(88, 27, QImage::Format_RGB32);
    im.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&im);
        DipingiCornice(p, {true, clRed, clBlack}, r);
    }
    EXPECT_EQ(im.pixelColor(0, 26), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(86, 0), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(87, 0), QColor(0, 0, 0));
    EXPECT_EQ(im.pixelColor(1, 26), QColor(0, 0, 0));
    // The first pixel inside the frame keeps the white ground: the frame is one pixel thick and
    // fills nothing.
    EXPECT_EQ(im.pixelColor(1, 1), QColor(255, 255, 255));
}

// The two colours of a frame are the top-left one and the bottom-right one; dark first looks
// sunken, light first looks raised. A locked button is sunken in every kind, even bkNone. An
// animated one has no frame while the mouse is outside and it is not pressed; pressed with the
// mouse outside, it keeps the sunken frame of the last two kinds but loses the plain coloured one.
// Without animation the frame does not wait for the mouse.
TEST(PittoreShade, ColoriDellaCornice) {
    const TColor lit = LightenColor(clRed, 1.5);
    const TColor dim = DarkenColor(clRed, 1.5);
    const TColor hi = clWhite, lo = clGray, bc = clRed;
    // The value-initialised frame stands for "nothing to draw", the expected answer wherever the
    // table has `no`.
    const TCornice no{};
    struct Caso {
        const char* nome;
        bool bloccato, animate, premuto, dentro;
        std::array<TCornice, 4> attesi;  // bkNone, bkColor, bkLitDim, bkHiLo
    };
    const Caso casi[] = {
        {"bloccato",
         true,
         false,
         false,
         false,
         {{{true, lo, hi}, {true, dim, lit}, {true, dim, lit}, {true, lo, hi}}}},
        {"bloccato_animato_fuori",
         true,
         true,
         false,
         false,
         {{{true, lo, hi}, {true, dim, lit}, {true, dim, lit}, {true, lo, hi}}}},
        {"animato_premuto_dentro",
         false,
         true,
         true,
         true,
         {{no, {true, bc, bc}, {true, dim, lit}, {true, lo, hi}}}},
        {"animato_premuto_fuori",
         false,
         true,
         true,
         false,
         {{no, no, {true, dim, lit}, {true, lo, hi}}}},
        {"animato_dentro",
         false,
         true,
         false,
         true,
         {{no, {true, bc, bc}, {true, lit, dim}, {true, hi, lo}}}},
        {"animato_fuori", false, true, false, false, {{no, no, no, no}}},
        {"premuto",
         false,
         false,
         true,
         false,
         {{no, {true, bc, bc}, {true, dim, lit}, {true, lo, hi}}}},
        {"a_riposo",
         false,
         false,
         false,
         true,
         {{no, {true, bc, bc}, {true, lit, dim}, {true, hi, lo}}}},
    };
    for (const Caso& c : casi) {
        // The kind's number is also the index into the expected frames, so their order in each row
        // must follow TBorderKind.
        for (int k = bkNone; k <= bkHiLo; ++k) {
            SCOPED_TRACE(std::string(c.nome) + " kind " + std::to_string(k));
            TStatoCornice s;
            s.Kind = static_cast<TBorderKind>(k);
            s.Bloccato = c.bloccato;
            s.Animate = c.animate;
            s.Pressed = c.premuto;
            s.MouseInside = c.dentro;
            s.BorderColor = bc;
            s.BorderHi = hi;
            s.BorderLo = lo;
            EXPECT_EQ(ColoriCornice(s), c.attesi[static_cast<std::size_t>(k)]);
        }
    }
}

// A value of −1 means "share the free room". With both at −1 the room is cut in three: (88 − 18 −
// 30) / 3 = 13 puts the left glyph at 13. With spacing 4 alone the pair is centred: (88 − 18 − 4 −
// 30) / 2 = 18, and the caption starts at 18 + 18 + 4 = 40. A margin fixes the glyph from the
// button's outer edge, but a caption alone from the inner rectangle, which is 2 pixels in: margin
// 5 gives 5 for the glyph and 7 for the text.
TEST(PittoreShade, LayoutDiGlifoEDidascalia) {
    struct Caso {
        const char* nome;
        TButtonLayout layout;
        int W, H, margin, spacing;
        bool glifo, didascalia;
        TLayout atteso;
    };
    // The flags tell how the caption sits in its rectangle, and they change with the spacing: −1
    // centres it in what the glyph leaves, while a fixed spacing holds it against the side facing
    // the glyph. Right glyph, spacing 4: the rectangle ends at 48 and the text is aligned right,
    // so it starts at 48 − 30 = 18.
    constexpr int S = ftRigaSingola, CH = ftCentroOrizzontale, CV = ftCentroVerticale, R = ftDestra,
                  B = ftBasso;
    // Caption 30 × 13, glyph 18 × 18.
    const Caso casi[] = {
        {"sinistra_centrati",
         blGlyphLeft,
         88,
         27,
         -1,
         -1,
         true,
         true,
         {{13, 4}, {31, 2, 86, 25}, S | CH | CV, {43, 7}}},
        {"destra_centrati",
         blGlyphRight,
         88,
         27,
         -1,
         -1,
         true,
         true,
         {{57, 4}, {2, 2, 57, 25}, S | CH | CV, {14, 7}}},
        {"sinistra_spaziatura",
         blGlyphLeft,
         88,
         27,
         -1,
         4,
         true,
         true,
         {{18, 4}, {40, 2, 86, 25}, S | CV, {40, 7}}},
        {"destra_spaziatura",
         blGlyphRight,
         88,
         27,
         -1,
         4,
         true,
         true,
         {{52, 4}, {2, 2, 48, 25}, S | R | CV, {18, 7}}},
        {"sinistra_margine",
         blGlyphLeft,
         88,
         27,
         5,
         -1,
         true,
         true,
         {{5, 4}, {23, 2, 86, 25}, S | CH | CV, {39, 7}}},
        {"destra_margine",
         blGlyphRight,
         88,
         27,
         5,
         -1,
         true,
         true,
         {{65, 4}, {2, 2, 65, 25}, S | CH | CV, {18, 7}}},
        {"sinistra_margine_spaziatura",
         blGlyphLeft,
         88,
         27,
         5,
         4,
         true,
         true,
         {{5, 4}, {27, 2, 86, 25}, S | CV, {27, 7}}},
        {"destra_margine_spaziatura",
         blGlyphRight,
         88,
         27,
         5,
         4,
         true,
         true,
         {{65, 4}, {2, 2, 61, 25}, S | R | CV, {31, 7}}},
        {"sopra_centrati",
         blGlyphTop,
         88,
         44,
         -1,
         -1,
         true,
         true,
         {{35, 4}, {2, 22, 86, 42}, S | CH | CV, {29, 25}}},
        {"sotto_centrati",
         blGlyphBottom,
         88,
         44,
         -1,
         -1,
         true,
         true,
         {{35, 22}, {2, 2, 86, 22}, S | CH | CV, {29, 5}}},
        {"sopra_spaziatura",
         blGlyphTop,
         88,
         44,
         -1,
         4,
         true,
         true,
         {{35, 4}, {2, 26, 86, 42}, S | CH, {29, 26}}},
        {"sotto_spaziatura",
         blGlyphBottom,
         88,
         44,
         -1,
         4,
         true,
         true,
         {{35, 22}, {2, 2, 86, 18}, S | CH | B, {29, 5}}},
        {"sopra_margine",
         blGlyphTop,
         88,
         44,
         3,
         -1,
         true,
         true,
         {{35, 3}, {2, 21, 86, 42}, S | CH | CV, {29, 25}}},
        {"sotto_margine",
         blGlyphBottom,
         88,
         44,
         3,
         -1,
         true,
         true,
         {{35, 23}, {2, 2, 86, 23}, S | CH | CV, {29, 6}}},
        {"sopra_margine_spaziatura",
         blGlyphTop,
         88,
         44,
         3,
         4,
         true,
         true,
         {{35, 3}, {2, 25, 86, 42}, S | CH, {29, 25}}},
        {"sotto_margine_spaziatura",
         blGlyphBottom,
         88,
         44,
         3,
         4,
         true,
         true,
         {{35, 23}, {2, 2, 86, 19}, S | CH | B, {29, 6}}},
        {"solo_glifo_centrato",
         blGlyphRight,
         88,
         27,
         -1,
         4,
         true,
         false,
         {{35, 4}, {2, 2, 86, 25}, S, {0, 0}}},
        {"solo_glifo_sinistra",
         blGlyphLeft,
         88,
         27,
         5,
         -1,
         true,
         false,
         {{5, 4}, {2, 2, 86, 25}, S, {0, 0}}},
        {"solo_glifo_destra",
         blGlyphRight,
         88,
         27,
         5,
         -1,
         true,
         false,
         {{65, 4}, {2, 2, 86, 25}, S, {0, 0}}},
        {"solo_glifo_sopra",
         blGlyphTop,
         88,
         27,
         5,
         -1,
         true,
         false,
         {{35, 5}, {2, 2, 86, 25}, S, {0, 0}}},
        {"solo_glifo_sotto",
         blGlyphBottom,
         88,
         27,
         5,
         -1,
         true,
         false,
         {{35, 4}, {2, 2, 86, 25}, S, {0, 0}}},
        {"solo_testo_centrato",
         blGlyphBottom,
         88,
         27,
         -1,
         -1,
         false,
         true,
         {{2, 2}, {2, 2, 86, 25}, S | CH | CV, {29, 7}}},
        {"solo_testo_sinistra",
         blGlyphLeft,
         88,
         27,
         5,
         -1,
         false,
         true,
         {{2, 2}, {7, 2, 86, 25}, S | CV, {7, 7}}},
        {"solo_testo_destra",
         blGlyphRight,
         88,
         27,
         5,
         -1,
         false,
         true,
         {{2, 2}, {2, 2, 81, 25}, S | R | CV, {51, 7}}},
        {"solo_testo_sopra",
         blGlyphTop,
         88,
         27,
         5,
         -1,
         false,
         true,
         {{2, 2}, {2, 7, 86, 25}, S | CH, {29, 7}}},
        {"solo_testo_sotto",
         blGlyphBottom,
         88,
         27,
         5,
         -1,
         false,
         true,
         {{2, 2}, {2, 2, 86, 20}, S | CH | B, {29, 7}}},
        {"niente", blGlyphLeft, 88, 27, 5, 4, false, false, {{2, 2}, {2, 2, 86, 25}, S, {0, 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TDatiLayout d;
        d.W = c.W;
        d.H = c.H;
        // The sizes below are given even when the glyph or caption is absent, so the two flags
        // alone must decide: without a caption the point stays {0, 0}, without a glyph its
        // position is the inner corner {2, 2}.
        d.Didascalia = c.didascalia;
        d.tw = 30;
        d.th = 13;
        d.Glifo = c.glifo;
        d.gw = 18;
        d.gh = 18;
        d.Layout = c.layout;
        d.Margin = c.margin;
        d.Spacing = c.spacing;
        const TLayout l = CalcolaLayout(d);
        EXPECT_EQ(l.Glifo, c.atteso.Glifo);
        EXPECT_EQ(l.Testo, c.atteso.Testo);
        EXPECT_EQ(l.Flag, c.atteso.Flag);
        // The point is the caption's top-left corner worked out from rectangle, flags and text
        // size: centred in 31 to 86, a width of 30 starts at 31 + (55 − 30) / 2 = 43.
        EXPECT_EQ(l.Punto, c.atteso.Punto);
    }
}

// Only the first ampersand marks the letter and is removed; a later one stays in the text, as in
// "Ri&prova". One at the very end has no letter to mark: it is dropped and the index is −1. The
// index counts in the text without the mark, so "Co&pia" gives 2.
TEST(PittoreShade, AcceleratoreDellaDidascalia) {
    struct Caso {
        const char* caption;
        const char* testo;
        int indice;
    };
    const Caso casi[] = {
        {"&Copia", "Copia", 0},  {"Co&pia", "Copia", 2},       {"Copia", "Copia", -1},
        {"Copia&", "Copia", -1}, {"&Ri&prova", "Ri&prova", 0}, {"", "", -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caption);
        const TAcceleratore a = Acceleratore(QString::fromUtf8(c.caption));
        EXPECT_EQ(a.Testo.toStdString(), c.testo);
        EXPECT_EQ(a.Indice, c.indice);
    }
    EXPECT_EQ(Acceleratore(QStringLiteral("Co&pia")).Lettera(), QLatin1Char('p'));
}

// Picture 0 is the normal one, 1 disabled, 2 pressed or locked, 3 mouse inside. Disabled comes
// before everything else, and pressed before the mouse. A state whose picture the strip lacks
// falls back to 0, except disabled with a single picture, which gives −1: there is no stored
// picture to show.
TEST(PittoreShade, ImmagineDelGlifoMostrata) {
    struct Caso {
        int numero;
        bool abilitato, premuto, bloccato, dentro;
        int immagine;
    };
    const Caso casi[] = {
        {1, true, true, true, true, 0},      {2, true, true, false, true, 0},
        {3, true, true, false, false, 2},    {3, true, false, true, false, 2},
        {3, true, false, false, true, 0},    {4, true, false, false, true, 3},
        {4, true, true, false, true, 2},     {4, true, false, false, false, 0},
        {1, false, false, false, false, -1}, {2, false, true, false, true, 1},
        {4, false, false, true, true, 1},
    };
    // The message runs the inputs together: 41101 is four pictures, enabled, pressed, not locked,
    // mouse inside.
    for (const Caso& c : casi) {
        EXPECT_EQ(ImmagineMostrata(c.numero, c.abilitato, c.premuto, c.bloccato, c.dentro),
                  c.immagine)
            << c.numero << c.abilitato << c.premuto << c.bloccato << c.dentro;
    }
}

// The count is width over height without the fraction, kept between 1 and 4: 40 / 18 gives 2, 10 /
// 18 would give 0 and becomes 1, 100 / 18 would give 5 and becomes 4. A height of zero also gives
// 1, with no division.
TEST(PittoreShade, StrisceDiGlifiNonQuadrate) {
    EXPECT_EQ(NumGlyphsStriscia(36, 18), 2);
    EXPECT_EQ(NumGlyphsStriscia(40, 18), 2);
    EXPECT_EQ(NumGlyphsStriscia(10, 18), 1);
    EXPECT_EQ(NumGlyphsStriscia(100, 18), 4);
    EXPECT_EQ(NumGlyphsStriscia(0, 0), 1);
    EXPECT_EQ(ImmagineStriscia(18, 1), (TRect{18, 0, 36, 18}));

    // A 40 × 18 strip: two squares of 18, the last 4 columns unused. The transparent colour is
    // the bottom-left pixel, green here.
    QImage striscia(40, 18, QImage::Format_RGB32);
    striscia.fill(QColor(0, 255, 0));
    // Both squares sit at the same place in their own picture, 18 columns apart in the strip, so
    // reading the wrong picture shows as the wrong colour.
    for (int y = 2; y < 10; ++y) {
        for (int x = 2; x < 10; ++x) {
            striscia.setPixelColor(x, y, QColor(255, 0, 0));
            striscia.setPixelColor(x + 18, y, QColor(0, 0, 255));
        }
    }
    // Column 38 lies past the second picture, which ends at 36; this pixel must affect neither the
    // pictures nor the transparent colour.
    striscia.setPixelColor(38, 5, QColor(255, 255, 0));
    EXPECT_EQ(ColoreTrasparente(striscia), qRgb(0, 255, 0));
    const QImage prima = ImmagineGlifo(striscia, 0);
    const QImage seconda = ImmagineGlifo(striscia, 1);
    ASSERT_EQ(seconda.size(), QSize(18, 18));
    EXPECT_EQ(prima.pixelColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(seconda.pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(qAlpha(seconda.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(seconda.pixel(17, 17)), 0);
    // Columns 36 to 39 are too few for a third square, so index 2 gives a null image and not a
    // narrow one.
    EXPECT_TRUE(ImmagineGlifo(striscia, 2).isNull());
}

TEST(PittoreShade, GlifoDisabilitatoInRilievo) {
    // A black 4 × 4 square and a white one on a silver ground: only the dark square makes the
    // mask; grey in place, white one pixel down and right where the grey does not cover it.
    QImage glifo(18, 18, QImage::Format_RGB32);
    glifo.fill(QColor(192, 192, 192));
    // The black square covers 4 to 7 both ways, the white one columns 10 to 13 on the same rows.
    for (int y = 4; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            glifo.setPixelColor(x, y, Qt::black);
            glifo.setPixelColor(x + 6, y, Qt::white);
        }
    }
    const QImage g = ImmagineGoffrata(glifo);
    EXPECT_EQ(g.pixelColor(4, 4), QColor(128, 128, 128));
    // The white copy covers 5 to 8, so (7, 7) belongs to both and shows that grey wins; (8, 8) and
    // (8, 5) are the white left uncovered.
    EXPECT_EQ(g.pixelColor(7, 7), QColor(128, 128, 128));
    EXPECT_EQ(g.pixelColor(8, 8), QColor(255, 255, 255));
    EXPECT_EQ(g.pixelColor(8, 5), QColor(255, 255, 255));
    EXPECT_EQ(qAlpha(g.pixel(3, 3)), 0);
    // This pixel was white in the glyph, and light pixels leave nothing behind.
    EXPECT_EQ(qAlpha(g.pixel(11, 5)), 0);
}

TEST(PittoreShade, SezioniDellaTestata) {
    using V = std::vector<TSezione>;
    // The last section reaches width − 1, whatever its stored width.
    EXPECT_EQ(DisponiSezioni({58, 82}, 538), (V{{0, 58, true}, {58, 537, false}}));
    // The right edge is 21 − 1 = 20, where the third section starts: it is kept with no width, so
    // the result still has one entry for each stored width. The flag is true for every section but
    // the last.
    EXPECT_EQ(DisponiSezioni({10, 10, 10}, 21),
              (V{{0, 10, true}, {10, 20, true}, {20, 20, false}}));
    // A section starting less than 2 pixels from the right edge stops there.
    EXPECT_EQ(DisponiSezioni({10, 10, 10}, 11),
              (V{{0, 10, true}, {10, 10, true}, {10, 10, false}}));
    EXPECT_TRUE(DisponiSezioni({}, 100).empty());
}

// The button lies 2 pixels inside the control at top, right and bottom, and is one pixel narrower
// than the 16 given: 148 − 15 = 133. The arrow is placed around its middle, (133 + 148) / 2 = 140
// and (2 + 19) / 2 = 10 with the halves dropped: a base of 8 pixels two rows above, the tip two
// rows below.
TEST(PittoreShade, BottoneDellaCombo) {
    const TRect b = BottoneCombo({0, 0, 150, 21}, 16);
    EXPECT_EQ(b, (TRect{133, 2, 148, 19}));
    EXPECT_EQ(TriangoloCombo(b),
              (std::array<TPoint, 3>{TPoint{136, 8}, TPoint{144, 8}, TPoint{140, 12}}));
}

}  // namespace
