#pragma once
// What the core is given from outside: the program directory, the archive directory and the
// clock. The program sets them at start-up; tests fix them.

#include <functional>
#include <string>

// The directory of the program file, ending in a path separator.
void ImpostaCartellaProgramma(const std::string& cartella);
const std::string& CartellaProgramma();

// The directory of the numbered archive pairs (the program directory unless set otherwise).
void ImpostaCartellaArchivio(const std::string& cartella);
const std::string& CartellaArchivio();

// The current local date-time as day number + hours / 24 (day 1 = 1 January of year 1).
using TOrologio = std::function<double()>;
// An empty clock puts back the system clock. Gives back the clock it replaces (empty for the
// system clock).
TOrologio ImpostaOrologio(TOrologio orologio);
double DataOraAttuale();
