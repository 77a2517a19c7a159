#pragma once
// The program's one pattern formatter for numbers and date-times. Whatever the locale, the decimal
// separator is a period, the time separator a colon and the date separator a hyphen.
//
// Number patterns: "0" a digit always shown, "#" a digit shown only when significant, "." the
// decimal separator (the value is rounded to the pattern's decimals; a trailing separator with no
// digit after it is dropped), text in double quotes copied unchanged, ";" separating the sections
// for positive, negative and zero values (an empty negative section: the positive one with a
// minus).
//
// Date-time patterns, on day number + fraction of day: "hh", "nn", "ss" hours, minutes and seconds
// of the fraction (taken to the nearest millisecond first), "dd", "mm", "yyyy" day, month and year
// of the day number, "dddddd" the long Italian date ("lunedì 25 dicembre 2006"), quoted text
// copied.
//
// Neither ever has undefined behaviour: NaN, infinities and huge values give a short bounded text.
//
// Details of the number patterns:
// - Digits: the value is written from its shortest exact decimal form (so 0.15 is 0.15, not the
//   binary 0.1499…), rounded to the pattern's decimals with halves to the even neighbour.
// - "#" only: "#.##" gives ".5" for 0.5 and an empty number for 0, as the usual patterns do; a zero
//   section ("##;;0") is the way to show a zero. Leading "0"s from the first one before the
//   separator fix the least number of whole digits; trailing "0"s after it the least decimals.
// - Whole digits beyond the placeholders are all written, at the first placeholder.
// - The section is chosen by the sign of the value; a value that rounds to zero with the chosen
//   section's decimals is then written with the zero section (or the positive one when that is
//   empty), never with a sign: −0.04 with "0.0" is "0.0", not "-0.0".
// - A section without digit placeholders is pure text ("\"N\";\"S\"; " gives N, S or a space).
// - Characters outside quotes that are not placeholders, nor the first ".", nor ";" are copied.
// - NaN, ±infinity and a value whose rounded magnitude reaches LimiteFormato (10^15) give
//   TestoNonRappresentabile ("---") alone, with no literal of the pattern: a 16-digit number is
//   beyond what a double holds exactly and beyond any quantity of the program.
//
// Details of the date-time patterns (letters in either case, as usual for these patterns):
// - "h"/"hh", "n"/"nn", "s"/"ss": hours, minutes, seconds without/with a leading zero; seconds are
//   cut, not rounded, after the whole date-time has been taken to the nearest millisecond, so
//   13.4999999 hours (0.5624999958 of a day) is 13:30:00 and 0.99999999 of a day is the next day.
//   "m" is always the month: write minutes with "n".
// - "d" / "dd" day, "ddd" / "dddd" short / full day name, "ddddd" the short date dd-mm-yyyy,
//   "dddddd" the long date "dddd d mmmm yyyy"; "m" / "mm" month, "mmm" / "mmmm" short / full month
//   name; "yy" the year's last two digits, "yyyy" the year with four digits. Names are Italian and
//   lowercase.
// - A negative date-time keeps its time of day as the magnitude of its fraction (−1.25 is 06:00).
// - NaN, ±infinity and |date-time| ≥ LimiteDataOra (10^8 days, where whole milliseconds stop being
//   exact) give "---"; so does a pattern with a date field for a day outside 1 January 1 to
//   31 December 9999 (day numbers 1..3652059).

#include <string>
#include <string_view>

inline constexpr std::string_view TestoNonRappresentabile = "---";
inline constexpr double LimiteFormato = 1e15;
inline constexpr double LimiteDataOra = 1e8;

std::string FormattaNumero(double valore, std::string_view pattern);
std::string FormattaDataOra(double dataOra, std::string_view pattern);

// |valore| rounded to `decimali` decimals (negative counts as 0) exactly as FormattaNumero rounds
// it, with the sign of the value: callers that must carry a unit (60 minutes make a degree) decide
// the carry on the same digits the text will show. NaN, infinities and magnitudes from
// LimiteFormato on come back unchanged.
double ArrotondaDecimale(double valore, int decimali);
