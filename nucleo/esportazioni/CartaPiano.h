#pragma once
// The chart of the passage plan: the published broken line in map units and a view that frames
// it, so that the plan's chart shows the passage whole, whatever the chart window shows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/spezzata/ListaPunti.h"

// A point of the list with its label, without the blanks that align it in the list.
struct TPuntoEtichettato {
    std::string Etichetta;
    TPuntoCarta Punto;
    TTipoRiga Tipo = trPunto;
};

// The chart points of the published line `lista`: A, its points and B as the list has them (not
// the record, which a later failed application may have changed), V′ and V″ from the points the
// list labels so (method 2), and the vertices from the schema. The convention is the one the chart
// would choose for the line's ends; ModoSpezzata the method's. Every point of the list keeps its
// label for the plan's chart, and the latitudes the great circles are drawn from go with them:
// V1's from the schema, the limiting parallel from the list's V′.
struct TCartaPiano {
    bool Passaggio = false;  // the list had points
    TPuntiCarta Punti;
    bool AntiGreenwich = false;
    std::uint8_t ModoSpezzata = 0;
    std::vector<TPuntoEtichettato> Etichette;  // every point of the list, A to B
    double LatitudineV1 = 0;                   // degrees
    double LatitudineLimite = 0;               // degrees, with TangentiDefinite
};
TCartaPiano CartaPiano(const TListaPunti& lista);

// The view of an image of larghezza × altezza pixels (each at least 1) that shows every point of
// the line (A, the intermediate points, B) inside the middle `riempimento` part of each side
// (0 < riempimento ≤ 1), as close as the zoom range allows. The view is kept within the world
// rectangle, as the chart keeps it, whenever the passage still fits then. A list without points
// gives the whole world (zoom 100, centre 0.5).
TStatoCarta VistaPiano(const TCartaPiano& carta, int larghezza, int altezza,
                       double riempimento = 0.8);

// ---------------------------------------------------------------------------------------------
// The plan's chart laid out on its page: a frame with the latitude ruler on its left, the
// longitude ruler above, and the chart area, every text placed whole inside it. Units are the
// page's (any unit, y down); the frame's top-left corner is (0, 0).

// A box in the frame: top-left corner and size.
struct TRiquadroPiano {
    double X = 0, Y = 0, Larghezza = 0, Altezza = 0;
    double Destra() const { return X + Larghezza; }
    double Basso() const { return Y + Altezza; }
    // Whether the two boxes share more than an edge.
    bool Sovrappone(const TRiquadroPiano& r) const {
        return X < r.Destra() && r.X < Destra() && Y < r.Basso() && r.Y < Basso();
    }
    bool Contiene(const TRiquadroPiano& r) const {
        return r.X >= X && r.Y >= Y && r.Destra() <= Destra() && r.Basso() <= Basso();
    }
};

// A text of the rulers or a label: its box is that of the text as written (a turned text, the
// latitude band, runs upward and its box is the turned one: as wide as a line is high).
struct TTestoPiano {
    std::string Testo;
    TRiquadroPiano Riquadro;
    bool Ruotato = false;
};

// The colour of a label: the chart's for what it names.
enum TColoreEtichetta : std::uint8_t {
    ceLossodromia,  // A and B
    ceOrtodromia,   // the vertices V1, V2, V, V′, V″
    ceSpezzata,     // the numbered turning points
};

struct TEtichettaPiano {
    TTestoPiano Testo;
    double PuntoX = 0, PuntoY = 0;  // the point it names, frame units
    TColoreEtichetta Colore = ceSpezzata;
    bool Richiamo = false;  // moved away from its point: a leader joins the two
};

// A point of a curve in map units, unrounded.
struct TPuntoMappa {
    double X = 0, Y = 0;
};

// How the page measures the chart's texts, in its units: a text's width in the chart's font and
// the height of a line of it.
struct TMisureTesti {
    std::function<double(const std::string&)> Larghezza;
    double Altezza = 0;
};

struct TTavolaCartaPiano {
    TRiquadroPiano Cornice;  // the whole frame: (0, 0) and its size
    TRiquadroPiano Area;     // the chart area within it, right of and below the rulers
    // The view of the chart area (its size in whole units): map units to the area's units.
    TStatoCarta Vista;
    std::vector<double> Paralleli;    // map Y of the parallels in view, equator left out
    std::vector<double> Meridiani;    // map X of the meridians in view, the reference one left out
    bool Equatore = false;            // the equator lies in view
    bool Riferimento = false;         // the reference meridian lies in view
    std::vector<TTestoPiano> Numeri;  // the rulers' numbers
    std::vector<TTestoPiano> Bande;   // the parts of the rulers' bands
    std::vector<TEtichettaPiano> Etichette;
    std::vector<std::vector<TPuntoMappa>> Ortodromie;  // the great circles, each a dotted curve
    double RaggioCerchio = 0;                          // of the circles on the broken line's points
};

// The layout of the chart of `carta` in a frame of larghezza × altezza units. The view frames the
// passage (VistaPiano) in the chart area; the graticule is the chart's at that zoom; each ruler
// number is centred on its line and moved inward to show whole; each band is written in its parts
// (the reference name on its line when in view, each side's name in the part of the ruler on its
// side, when it fits there); every point of the list is labelled with its list label and V1 and V2
// with theirs when in view, each label beside its point (the first of eight places around it that
// is free), moved farther out where those are taken, so that no label covers another label, a
// point's circle or the area's edge, and where it can no line of the passage (a leader marks one
// moved away). Nothing for a list without
// points (Area empty).
TTavolaCartaPiano TavolaCartaPiano(const TCartaPiano& carta, double larghezza, double altezza,
                                   const TMisureTesti& misure);

// The labels of points at (x, y) (frame units) with the given texts, placed as above within `area`
// around points that carry a circle of radius `raggio`, in the order given (the first placed
// first, so closest to its point). Among the free places at one distance, one that crosses none
// of the polylines `linee` (frame units) is taken where there is one.
struct TPuntoDaEtichettare {
    std::string Testo;
    double X = 0, Y = 0;
    TColoreEtichetta Colore = ceSpezzata;
};
struct TPuntoPiano {
    double X = 0, Y = 0;
};
std::vector<TEtichettaPiano> PosaEtichette(const std::vector<TPuntoDaEtichettare>& punti,
                                           const TRiquadroPiano& area, double raggio,
                                           const TMisureTesti& misure,
                                           const std::vector<std::vector<TPuntoPiano>>& linee = {});
