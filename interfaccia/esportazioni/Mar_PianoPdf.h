#pragma once
// The passage plan as a PDF document to print: A4 portrait, in Italian, the passage's name as
// title, then the schema as the clipboard report gives it, the table of points and legs, the
// broken-line summary, and the chart of the passage with the world map on a landscape A4 page of
// its own; every page numbered ("Pagina 2 di 3"). The texts are the core's
// (nucleo/esportazioni/PianoTraversata.h) and so is the chart's layout
// (nucleo/esportazioni/CartaPiano.h); this unit only draws them, with the chart's colours and
// coastlines, so the chart window is neither needed nor changed.

#include <QByteArray>
#include <string>
#include <string_view>

#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/spezzata/ListaPunti.h"

// Caption of the plan's messages.
inline constexpr std::string_view TitoloPianoPdf = N_("Marivo: Piano di traversata");

// The PDF document (bytes) of the plan of `piano`, and on a landscape page of its own the chart
// of the published line `lista` (none for a list without points), drawn as vectors: the view
// framed on the passage (VistaPiano) under the convention the chart would choose, the graticule,
// rulers and bands, the great circles dotted, the broken line and the rhumb line, every point
// labelled with its list label (TavolaCartaPiano), and with `mappa` the world map's coastlines
// (its messages are the chart's: a missing or faulty file is told, and the chart stays without
// the map or with the part read). The program's chart view and chart points are not touched.
// Empty when the document could not be made.
QByteArray DocumentoPianoPdf(const TPianoTraversata& piano, const TListaPunti& lista,
                             bool mappa = true);

// Writes the plan of the published line `lista` (PianoTraversata, DocumentoPianoPdf) to `percorso`
// through the atomic file helper, so that a failed write leaves what stood there. On a failure
// Errore(TitoloPianoPdf, percorso, "Errore nella scrittura del file.") and false. A list without
// points writes nothing and is false (the window offers no plan then).
bool EsportaPianoPdf(const std::string& percorso, const TListaPunti& lista);
