#pragma once
// Times, dates and date-times. A date is a whole day number of the proleptic Gregorian calendar,
// day 1 being 1 January of year 1 (so 1 January 1900 is 693596); a time of day or an interval is in
// hours; a date-time is date + hours / 24.

#include <cstdint>
#include <string>

inline constexpr double DataMinima = 693596;     // 1 January 1900, 00:00 (inclusive)
inline constexpr double DataMassima = 3651695;   // 1 January 9999, 00:00 (inclusive)
inline constexpr double UltimoGiorno = 3652059;  // 31 December 9999, the last day of year 9999

struct TDataCalendario {
    std::int64_t Anno = 0;
    int Mese = 0;    // 1..12
    int Giorno = 0;  // 1..31
};

// Day number of a calendar date. Months and days outside their ranges carry over as in the usual
// arithmetic (month 13 is January of the next year).
std::int64_t GiornoDaData(std::int64_t anno, int mese, int giorno);
// Calendar date of a day number (the whole part of a date-time, cut toward zero). False, with a
// zero date, for a value that is not finite or lies beyond ±10^9 days.
bool DataDaGiorno(double giorno, TDataCalendario& data);
// True when the date exists in the proleptic Gregorian calendar.
bool DataEsistente(std::int64_t anno, int mese, int giorno);

// date + hours / 24.
double UnisciDataOra(double data, double ore);
// The date-time taken to the nearest millisecond, then date = Trunc and hours = Frac × 24, so that
// floating noise never puts a midnight on the previous day as 23:59:59.999.
void DividiDataOra(double dataOra, double& data, double& ore);

// Greenwich = local − zone / 24, zone = Nearest(longitude / 15) (east positive). Valid when the
// result lies within DataMinima..DataMassima; the result is written in any case.
bool GreenwichDaLocale(double dataOra, double longitudine, double& risultato);
// local = Greenwich + zone / 24, same zone and test.
bool LocaleDaGreenwich(double dataOra, double longitudine, double& risultato);

// Departure date-time, interval in hours and arrival date-time: the caller passes the one to
// compute as exactly 0 (the first of departure, arrival, interval that is 0 is computed). The
// computed value is written even when it is not valid.
bool TempoPartenzaArrivo(double& partenza, double& intervallo, double& arrivo);

// Modified Julian Date (days since 17 November 1858 00:00); Julian calendar up to 4 October 1582.
double GiornoGiulianoModificato(int anno, int mese, int giorno, double ore);

// A Greenwich date-time as ISO 8601 in UTC, "2024-01-10T08:00:00Z" (to the second, cut after the
// date-time is taken to the nearest millisecond, as every time text of the program). Empty for a
// value that is not finite or lies outside 1 January 1 .. 31 December 9999.
std::string DataOraIso8601(double greenwich);
