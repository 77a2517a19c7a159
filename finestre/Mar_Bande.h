#pragma once
// The shaded look of the main window's bars: horizontal bands from the window colour at the top to
// silver at the bottom. Kept apart so that the shared painter of the shaded controls can take its
// place in one step.

class QPainter;
class QRect;

// Fills r with bande bands of equal height (the last ones take the rounding), the first in the
// window colour (240, 240, 240) and each next one a step nearer silver (192, 192, 192). Nothing for
// bande < 1.
void DipingiBande(QPainter& p, const QRect& r, int bande);
