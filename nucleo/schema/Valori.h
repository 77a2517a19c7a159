#pragma once
// Schema values as text: the label text of an element (FormattaValore), its alternative texts of
// "Altri formati" and of the clipboard report (FormatoDecimale, FormatoDerivato), and the
// empty-value texts that the labels and the keypad show for an empty element. Every text is built
// with the pattern formatter of Formato.h: periods, colons and hyphens whatever the locale.
//
// Kinds are TTipoValore values (tvLatitudine 0 … tvPunti 8, tvMetodo 99) given as int so that any
// value can be passed; a kind the program does not know yields an empty text. No function here has
// undefined behaviour for any double: a value that is NaN, infinite or of magnitude 10^15 or more
// (LimiteFormato) is shown as "---" (TestoNonRappresentabile), as a whole text.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The empty-value texts, index = kind 0..8; the keypad shows its empty fields with them too.
inline constexpr std::array<std::string_view, 9> TestiVuoti = {
    "  °  '. ±", "   °  '. ±", "  :  :  ", "  -  -20  ", "   °  '. ",
    "  . ",      "     . ",    "   .   ",  "  "};

// The empty-value text of a kind; empty for a kind outside 0..8 (tvMetodo included).
std::string_view TestoVuoto(int tipo);

// The most characters (not bytes) FormattaValore returns.
inline constexpr std::size_t LunghezzaMassimaValore = 32;

// The label text of a value of the given kind and state:
// - state 0 and kind ≠ 99: the empty-value text;
// - 0 latitude: 45°30'.0N, 3°15'.0S, " 0°      " for 0; 1 longitude: 12°30'.0E, 170°00'.0W,
//   "  0°      " for 0, 999°00'.0E for the undefined vertex longitude; 4 course: 235°45'.0,
//   "  0°     " for 0. Minutes go to one decimal; 59.95 minutes or more carry into the degrees
//   (45.99999 is 46°00'.0N). The sign of the value picks N/S or E/W; the digits use |value|.
// - 2 time of day: |value| hours as hh:nn:ss of the day (14.5 is 14:30:00, 24 is 00:00:00);
// - 3 date: |value| as dd-mm-yyyy ("---" outside years 1..9999);
// - 5 speed "#0.#", 6 distance "####0.#", 7 interval "##0.###" of |value|;
// - 99 method: the method name at index Trunc(value), whatever the state; "---" for an index
//   outside 0..4;
// - any other kind: an empty text.
// The text has at most 32 characters (cut at a character boundary) and its first comma, if any,
// turned into a period.
std::string FormattaValore(int tipo, double valore, int stato);

// The decimal text of schema element (group, element) read as the given kind: for angles
// "-45.5 (45° 30' 00\")" (value with up to 5 decimals, then degrees, minutes and whole seconds of
// the magnitude), for a time "14.5 ore", for a date the long date ("lunedì 25 dicembre 2006"), for
// speed, distance and interval the value with up to 5 decimals and " nodi", " miglia", " ore".
// A zero value is written "0" (for instance "0 ore" at midnight) rather than with no number.
// Empty text for another kind or a pair outside the schema.
std::string FormatoDecimale(int tipo, int gruppo, int elemento);

// The derived text of schema element (group, element) read as the given kind:
// - 0: meridional parts, "1234.567 primi di latitudine crescente" ("zero" for 0);
// - 1: the longitude in time (LongitudineInTempo);
// - 2 and 3: "Data giuliana: 2451545.00000", the Julian day of the group's local date (element 3)
//   and local time (element 2), also on the Greenwich rows; "---" for a date outside years 1..9999;
// - 4: the quadrantal course with FormattaValore(4, …, state of the element): element 0 (Rv)
//   "Nord|Sud <course> Est|Ovest" by quadrant, any other element (Ri) from north through east or
//   west, 0..180;
// - 5: "18.52 km/h; 5.1444444 m/s"; 6: "1.852 km";
// - 7: "1 giorni 06h30m00s": whole days and the time left of the hours, split together so that
//   47.9999999 hours is 2 days, not 1 day and 00h00m00s.
// Empty text for another kind or a pair outside the schema.
std::string FormatoDerivato(int tipo, int gruppo, int elemento);

// |angle| as degrees, minutes and whole seconds: 45.5 gives 45° 30' 00", −1.5 gives 1° 30' 00".
std::string GradiPrimiSecondi(double angolo);

// |longitude / 360| of a day as "hh\"h\"nn\"m\"ss\"s\"": 15 gives 01h00m00s, −127.5 gives
// 08h30m00s.
std::string LongitudineInTempo(double longitudine);

// The text with its first comma, if any, turned into a period.
std::string PuntoDecimale(std::string testo);
