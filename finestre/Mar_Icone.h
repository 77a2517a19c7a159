#pragma once
// The small pictures of the icon-bar buttons, drawn in code so that they stay sharp and need no
// image files. An icon is drawn when it is shown, at the size and device pixel ratio of the screen
// it is shown on, so it stays sharp on HiDPI screens too. Each command has its own picture; the
// points and chart windows reuse those of the commands they share (copy, help, exit …).

#include <QIcon>
#include <cstdint>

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
};
inline constexpr int NumeroGlifi = glEsci + 1;

// Side of the square pictures, in pixels (device-independent).
inline constexpr int LatoGlifo = 18;

// The picture of a command; an empty icon for a value outside the list. icon.pixmap(18 × 18, 2)
// gives 36 × 36 pixels drawn at that resolution.
QIcon Glifo(int glifo);
