#pragma once
// What the core is given from outside: the program directory, the directory of the files shipped
// with the program, the archive directory and the clock. The program sets them at start-up
// (nucleo/programma/Cartelle decides the directories); tests fix them.

#include <functional>
#include <string>

// The program directory, ending in a path separator ("" and "." both give "./"): where the
// program keeps the files it writes (MARIVO.INI, the start pair MARIVO.DAT + PUNTI.DAT). It is the
// directory of the program file when that is the program's own writable folder, and the user's
// data directory of an installed program.
void ImpostaCartellaProgramma(const std::string& cartella);
const std::string& CartellaProgramma();

// The directory of the read-only files shipped with the program (PORTI.TXT, the map files, the
// guides), ending in a path separator; the program directory unless set otherwise.
void ImpostaCartellaDati(const std::string& cartella);
const std::string& CartellaDati();

// The directory of the numbered archive pairs (the program directory unless set otherwise; an
// empty text puts that back). Gives back the setting it replaces (empty for the program directory).
std::string ImpostaCartellaArchivio(const std::string& cartella);
const std::string& CartellaArchivio();

// The current local date-time as day number + hours / 24 (day 1 = 1 January of year 1).
using TOrologio = std::function<double()>;
// An empty clock puts back the system clock. Gives back the clock it replaces (empty for the
// system clock).
TOrologio ImpostaOrologio(TOrologio orologio);
double DataOraAttuale();

// The current Greenwich (UTC) date-time, same count, for what is stamped in UTC (the creation time
// of an exported file). Its clock is set apart from the local one; an empty clock puts back the
// system's.
TOrologio ImpostaOrologioGreenwich(TOrologio orologio);
double DataOraAttualeGreenwich();
