#pragma once
// The glyph artwork of the shaded buttons, drawn in code at the device pixel ratio asked for, so
// that every picture is sharp at 1× and 2× and needs no image file: the "CB_" strips of the push
// button's kinds (normal and disabled image side by side, 18 pixels square, "CB_ALL" 19 high) and
// the single 18-pixel glyphs of the windows' commands. Every picture has a transparent ground, so
// its bottom-left pixel (the strip's transparent colour) is fully transparent.

#include <QImage>
#include <cstdint>

#include "interfaccia/corredo/shade/ShadeGrd.h"

// The strip of a kind; an empty image for bkCustom.
QImage GlifoKind(TBitBtnKind kind, qreal dpr = 1);
// The same strips by resource name, "CB_OK" … "CB_ALL"; an empty image for any other name.
QImage RisorsaGlifo(const char* nome, qreal dpr = 1);
// The resource name of a kind ("CB_OK" …), empty for bkCustom.
const char* NomeRisorsaKind(TBitBtnKind kind);

// The windows' command glyphs. Each command has its own picture; the points and chart windows
// reuse those of the commands they share (copy, help, exit …).
enum TGlifo : std::uint8_t {
    glArchivio,      // a filing cabinet
    glScrivi,        // a diskette with an arrow in
    glLeggi,         // an open folder with an arrow out
    glPorti,         // an anchor
    glPunti,         // a broken line through its points
    glCarta,         // a chart with its graticule
    glCopia,         // two sheets
    glAzzera,        // a cross over a sheet
    glAltriFormati,  // degrees, minutes and seconds marks
    glOra,           // a clock
    glFinestra,      // a window with the sizing arrows
    glStatus,        // a window with its status bar
    glIcone,         // a window with its icon bar
    glGuida,         // a question mark
    glInfo,          // the letter i in a circle
    glEsci,          // a door with an arrow out
    glRipristina,    // an arrow turning back (the keypad's Reset)
};
inline constexpr int NumeroGlifi = glRipristina + 1;

// Side of the square pictures, in pixels.
inline constexpr int LatoGlifo = 18;

// One glyph (a strip of one image) at the ratio; an empty image for a value outside the list.
QImage GlifoComando(int glifo, qreal dpr = 1);
