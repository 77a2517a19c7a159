#pragma once
// The broken line as a GPX 1.1 route, for chart plotters and navigation programs: one <rte> named
// after the passage, one <rtept> per point of the list in order, with its label as <name>, the leg
// that leaves it as <desc> and, when the times are known, its Greenwich date-time as <time>.

#include <string>
#include <string_view>

#include "nucleo/schema/Lingua.h"
#include "nucleo/spezzata/ListaPunti.h"

// Caption of the export's messages.
inline constexpr const char* TitoloEsportaGpx = N_("Marivo: Esporta GPX");

// A text made fit for XML content and for attribute values in double quotes: & < > " as
// entities (the apostrophe of the minutes stays as it is); every character XML 1.0 does not allow
// (control characters other than tab, line feed and carriage return, U+FFFE, U+FFFF) and every
// byte of malformed UTF-8 as U+FFFD.
std::string TestoXml(std::string_view testo);

// Latitude or longitude in decimal degrees with 6 decimals, north and east positive. A longitude
// is brought into −180 .. 180 (excluded) after rounding, as GPX wants it: 180 is written
// −180.000000.
std::string GradiGpx(double gradi, bool longitudine);

// The <desc> of the leg leaving a point: "Rv 235°45'.0  ml 1234.6  Dt 12.5" with the values as the
// list shows them (without Dt when leg times are not known). Empty for an index outside the legs.
std::string DescrizioneTratto(const TListaPunti& lista, int i);

// The GPX document (UTF-8) of the list: the route and the metadata named `nome`, the metadata with
// the program and its version and the creation time `creazione` (a Greenwich date-time). Point
// times are written only when the list has them.
std::string TestoGpx(const TListaPunti& lista, std::string_view nome, double creazione);

// Writes the GPX of the list, named NomeTraversata() and stamped with the Greenwich clock, to
// `percorso` through the atomic file helper, so a failed export leaves what stood there. On a write
// failure Errore(TitoloEsportaGpx, percorso, "Errore nella scrittura del file.") and false. A list
// without points writes nothing and is false (the window offers no export then).
bool EsportaGpx(const std::string& percorso, const TListaPunti& lista);
