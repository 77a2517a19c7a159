#pragma once
// The program's one pattern formatter for numbers and date-times. Whatever the locale, the decimal
// separator is a period, the time separator a colon and the date separator a hyphen.
//
// Number patterns: "0" a digit always shown, "#" a digit shown only when significant, "." the
// decimal separator (the value is rounded to the pattern's decimals; a trailing separator with no
// digit after it is dropped), text in double quotes copied unchanged, ";" separating the sections
// for positive, negative and zero values (an empty negative section: the positive one with a minus).
//
// Date-time patterns, on day number + fraction of day: "hh", "nn", "ss" hours, minutes and seconds of
// the fraction (taken to the nearest millisecond first), "dd", "mm", "yyyy" day, month and year of
// the day number, "dddddd" the long Italian date ("lunedì 25 dicembre 2006"), quoted text copied.
//
// Neither ever has undefined behaviour: NaN, infinities and huge values give a short bounded text.

#include <string>
#include <string_view>

std::string FormattaNumero(double valore, std::string_view pattern);
std::string FormattaDataOra(double dataOra, std::string_view pattern);
