#pragma once
// The program's pictures, drawn at run time so that they scale cleanly and need no resource file:
// the program icon (a compass rose) and the splash picture (a stretch of sea with its graticule,
// a great circle and the rhumb line between two ports).

#include <QIcon>
#include <QPixmap>

class QLabel;
class QWidget;

// The icon at lato × lato pixels, transparent around the rose; each size is drawn once and kept
// (QPixmapCache).
QPixmap IconaProgramma(int lato = 32);
// The icon in the sizes a window system asks for (title bars, task bars).
QIcon IconaApplicazione();
// The splash picture at lato × lato pixels.
QPixmap ImmagineAttesa(int lato = 164);
// A 32 × 32 label "imgIcona" showing the icon at x, y in padre.
QLabel* NuovaIconaProgramma(QWidget* padre, int x, int y);
