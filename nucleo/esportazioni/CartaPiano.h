#pragma once
// The chart of the passage plan: the published broken line in map units and a view that frames
// it, so that the plan's chart shows the passage whole, whatever the chart window shows.

#include <cstdint>

#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/spezzata/ListaPunti.h"

// The chart points of the published line `lista`: A, its points and B as the list has them (not
// the record, which a later failed application may have changed), V′ and V″ from the points the
// list labels so (method 2), and the vertices from the schema. The convention is the one the chart
// would choose for the line's ends; ModoSpezzata the method's.
struct TCartaPiano {
    bool Passaggio = false;  // the list had points
    TPuntiCarta Punti;
    bool AntiGreenwich = false;
    std::uint8_t ModoSpezzata = 0;
};
TCartaPiano CartaPiano(const TListaPunti& lista);

// The view of an image of larghezza × altezza pixels (each at least 1) that shows every point of
// the line (A, the intermediate points, B) inside the middle `riempimento` part of each side
// (0 < riempimento ≤ 1), as close as the zoom range allows. The view is kept within the world
// rectangle, as the chart keeps it, whenever the passage still fits then. A list without points
// gives the whole world (zoom 100, centre 0.5).
TStatoCarta VistaPiano(const TCartaPiano& carta, int larghezza, int altezza,
                       double riempimento = 0.8);
