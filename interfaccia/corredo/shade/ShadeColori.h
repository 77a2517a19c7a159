#pragma once
// The colours of the windows, named once here and used by name everywhere: the shaded controls
// and their glyphs below the rest of the window kit, the windows through Mar_Stile.h.

#include <QColor>

// Plain text, white frames and fields, and the grey of frame lines and bevel shadows.
inline const QColor ColoreNero{0, 0, 0};
inline const QColor ColoreBianco{255, 255, 255};
inline const QColor ColoreGrigio{128, 128, 128};

// Text colours of the program: entered values and the keypad's change mode, computed values,
// failures.
inline const QColor ColoreBluScuro{0, 0, 128};
inline const QColor ColoreRossoScuro{128, 0, 0};
inline const QColor ColoreRosso{255, 0, 0};

// Window colours of the option "Gradiente": (240, 240, 240) when on, silver when off.
inline const QColor ColoreFinestra{240, 240, 240};
inline const QColor ColoreArgento{192, 192, 192};
inline QColor ColoreFinestraGradiente(bool gradiente) {
    return gradiente ? ColoreFinestra : ColoreArgento;
}
