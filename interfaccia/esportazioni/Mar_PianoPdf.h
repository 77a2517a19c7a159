#pragma once
// The passage plan as a PDF document to print: A4 portrait, in Italian, the passage's name as
// title, then the schema as the clipboard report gives it, the table of points and legs, the
// broken-line summary and the chart of the passage with the world map; every page numbered
// ("Pagina 2 di 3"). The texts are the core's (nucleo/esportazioni/PianoTraversata.h); this unit
// only lays them out. The chart is drawn by the chart's own drawing (TDisegnoCarta) on an image of
// its own, framed on the passage, so the chart window is neither needed nor changed.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <string>
#include <string_view>

#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/spezzata/ListaPunti.h"

// Caption of the plan's messages.
inline constexpr std::string_view TitoloPianoPdf = N_("Marivo: Piano di traversata");

// Size of the chart image the plan prints (without its rulers), pixels.
inline constexpr QSize DimensioneCartaPiano{1200, 820};

// The chart of the published line `lista` on an image of `dimensione` pixels, with the latitude
// ruler on its left and the longitude ruler above it, as the chart window shows them, framed on
// the passage (VistaPiano) under the convention the chart would choose. With `mappa`, the world
// map file of that convention is drawn over it (its messages are the chart's: a missing or faulty
// file is told, and the chart stays without the map or with the part read). The program's chart
// view and chart points are not touched. A null image for a list without points.
QImage CartaTraversata(const TListaPunti& lista, QSize dimensione = DimensioneCartaPiano,
                       bool mappa = true);

// The PDF document (bytes) of the plan with `carta` below the summary (none when null). Empty when
// the document could not be made.
QByteArray DocumentoPianoPdf(const TPianoTraversata& piano, const QImage& carta);

// Writes the plan of the published line `lista` (PianoTraversata, CartaTraversata) to `percorso`
// through the atomic file helper, so that a failed write leaves what stood there. On a failure
// Errore(TitoloPianoPdf, percorso, "Errore nella scrittura del file.") and false. A list without
// points writes nothing and is false (the window offers no plan then).
bool EsportaPianoPdf(const std::string& percorso, const TListaPunti& lista);
