#pragma once
// The schema put into words for the user: the clipboard report, the other-formats box, the route
// detail box and the time-and-date command. Called by the main window; they read the schema and
// answer through Messaggio, never touching a window themselves.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How much of a group the clipboard report says (the copy state of a group caption).
enum TCopiaGruppo : std::uint8_t { cgEsclusa, cgValori, cgFormati };

// The caption text of an element as the main window shows it beside its value ("Lat", "tf", "ml",
// "Metodo" …); empty for a pair outside the schema and for group 2 element 5.
std::string DidascaliaElemento(int gruppo, int elemento);

// The lines of the clipboard report of the groups in `copia` (tabs for the indents, no line
// ends), the closing footnote included; none with all three excluded. The report gives Vp, ml, Dt
// and mo with all their decimals; `comeNelloSchema` gives every value as the main window shows it
// instead, for the passage plan, printed beside a table in tenths.
std::vector<std::string> RigheSchema(const std::array<TCopiaGruppo, 3>& copia,
                                     bool comeNelloSchema = false);

// The clipboard report of the groups departure, route and arrival in `copia`. With all three
// excluded it tells the user so and returns false, leaving `testo` as it was; otherwise `testo` is
// the report (UTF-8, each line ending in CR LF) for the caller to put on the clipboard.
bool CopiaSchema(const std::array<TCopiaGruppo, 3>& copia, std::string& testo);

// The other-formats box of element (gruppo, elemento). For Metodo it opens the broken-line summary
// (through the hook below) when Metodo has a value; for an empty element it does nothing.
void AltriFormati(int gruppo, int elemento);

// Opens the broken-line summary; installed by the start-up code, empty in tests unless set.
using TApriRiepilogo = std::function<void()>;
TApriRiepilogo ImpostaApriRiepilogo(TApriRiepilogo apri);

// The help messages of every window's "Guida..." and "Tutore...": the file to open in a browser,
// named by its whole path in the data directory (CartellaDati); the page in the language in use
// when it is there (PaginaAiutoInUso), else the Italian one.
void MessaggioGuida();
void MessaggioTutore();

// The route detail box: vertex position, saving of the great circle and the differences of
// latitude, longitude and meridional parts. Silent unless Ri is computed.
void DettaglioPercorso();

// Offers the clock as the departure time and date; on SI enters them and solves the schema.
void OraDataAttuali();
