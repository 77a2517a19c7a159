/*
 * Converts between calendar dates, day numbers and date-times, moves a date-time between local and
 * Greenwich time, and completes a departure, interval and arrival. The two calendar conversions
 * are inverses of each other, and the existence test relies on that by making the round trip. The
 * time conversions store their result first and then report whether it is in range.
 */
#include "nucleo/schema/Tempo.h"

#include <cmath>

#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Formato.h"

namespace {

constexpr double MillisecondiGiorno = 86400000.0;
constexpr double LimiteGiorni = 1e9;
// Day number of 1 January 1970 in the program's count (day 1 = 1 January of year 1).
constexpr std::int64_t Giorno1970 = 719163;

bool EntroLimitiData(double x) {
    return x >= DataMinima && x <= DataMassima;
}

// The zone is a whole number of hours, negative to the west: 100 gives 7 and −70 gives −5.
double Fuso(double longitudine) {
    return Arrotonda(longitudine / 15);
}

}  // namespace

// Days from civil after H. Hinnant's algorithms, shifted to the program's day 1.
std::int64_t GiornoDaData(std::int64_t anno, int mese, int giorno) {
    std::int64_t m = mese - 1;
    // Division cuts toward zero, so negative months are lowered by 11 first: month 0 becomes
    // December of the year before, month 14 February of the next.
    anno += (m >= 0 ? m : m - 11) / 12;
    m = ((m % 12) + 12) % 12 + 1;
    // Years are counted from March, which puts the leap day at the end. For 1 January of year 1, y
    // is 0, doy 306 and the result 1.
    const std::int64_t y = m <= 2 ? anno - 1 : anno;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t giorni1970 = era * 146097 + doe - 719468;
    return giorni1970 + Giorno1970 + (giorno - 1);
}

bool DataDaGiorno(double giorno, TDataCalendario& data) {
    data = {};
    // Written as a negation so that a NaN is refused too; the bound also keeps the cast to an
    // integer defined.
    if (!(std::fabs(giorno) <= LimiteGiorni)) return false;
    const std::int64_t z = static_cast<std::int64_t>(Tronca(giorno)) - Giorno1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing. On the last day of an era, 146096, this gives
    // 145999 / 365 = 399; without the final term it would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    data.Giorno = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    data.Mese = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    data.Anno = yoe + era * 400 + (data.Mese <= 2 ? 1 : 0);
    return true;
}

bool DataEsistente(std::int64_t anno, int mese, int giorno) {
    if (mese < 1 || mese > 12 || giorno < 1 || giorno > 31) return false;
    TDataCalendario data;
    // A day that the month lacks carries over and comes back different: 30 February 2024 returns
    // as 1 March.
    return DataDaGiorno(static_cast<double>(GiornoDaData(anno, mese, giorno)), data) &&
           data.Anno == anno && data.Mese == mese && data.Giorno == giorno;
}

double UnisciDataOra(double data, double ore) {
    return data + ore / 24;
}

void DividiDataOra(double dataOra, double& data, double& ore) {
    if (!std::isfinite(dataOra)) {
        data = Tronca(dataOra);
        ore = dataOra == dataOra ? 0 : dataOra;
        return;
    }
    // Whole milliseconds stay exact in a double up to 2^53 ms, far beyond year 9999.
    const double ms = Arrotonda(dataOra * MillisecondiGiorno);
    // Splitting the rounded milliseconds keeps both parts consistent: 2.99999999999 becomes day 3
    // and 0 hours.
    data = Tronca(ms / MillisecondiGiorno);
    ore = (ms - data * MillisecondiGiorno) / 3600000.0;
}

bool GreenwichDaLocale(double dataOra, double longitudine, double& risultato) {
    risultato = dataOra - Fuso(longitudine) / 24;
    return EntroLimitiData(risultato);
}

bool LocaleDaGreenwich(double dataOra, double longitudine, double& risultato) {
    risultato = dataOra + Fuso(longitudine) / 24;
    return EntroLimitiData(risultato);
}

bool TempoPartenzaArrivo(double& partenza, double& intervallo, double& arrivo) {
    // Zero can mark the unknown because valid dates start at 693596. With no zero among the three,
    // nothing is computed or checked.
    if (partenza == 0) {
        partenza = arrivo - intervallo / 24;
        return EntroLimitiData(partenza);
    }
    if (arrivo == 0) {
        arrivo = partenza + intervallo / 24;
        return EntroLimitiData(arrivo);
    }
    if (intervallo == 0) {
        intervallo = (arrivo - partenza) * 24;
        // An arrival before the departure gives a negative interval and fails here.
        return intervallo >= 0.1 && intervallo <= 999.999;
    }
    return true;
}

double GiornoGiulianoModificato(int anno, int mese, int giorno, double ore) {
    const double chiave = anno * 10000.0 + mese * 100.0 + giorno;
    double y = anno;
    double m = mese;
    if (mese <= 2) {
        m += 12;
        y -= 1;
    }
    double b;
    // The key for 4 October 1582 is 15821004, so the added 0.1 keeps that day on the Julian side
    // and sends the 5th to the Gregorian one.
    if (chiave <= 15821004.1)
        b = Tronca((y + 4716) / 4) - 1181;
    else
        b = Tronca(y / 400) - Tronca(y / 100) + Tronca(y / 4);
    return 365 * y - 679004 + b + Tronca(30.6001 * (m + 1)) + giorno + ore / 24;
}

std::string DataOraIso8601(double greenwich) {
    std::string testo = FormattaDataOra(greenwich, "yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss\"Z\"");
    if (testo == TestoNonRappresentabile) return {};
    return testo;
}
