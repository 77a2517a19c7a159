/*
 * Holds the directories and clocks that the rest of the program asks for. Setters store
 * directories with a closing slash, so callers can append a file name directly; data and archive
 * directories fall back to the program's while empty. An installed clock replaces the system one.
 */
#include "nucleo/schema/Ambiente.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "nucleo/schema/Tempo.h"

namespace {

std::string cartellaProgramma;
std::string cartellaDati;
std::string cartellaArchivio;
TOrologio orologio;
TOrologio orologioGreenwich;

std::string ConSeparatore(const std::string& cartella) {
    // Empty stays empty, since the getters read it as "not set"; a lone "/" would mean the root.
    if (cartella.empty() || cartella.back() == '/') return cartella;
    return cartella + '/';
}

double DataOraDi(const std::tm& t) {
    // Decimal hours: 13:30:36 gives 13 + 0.5 + 0.01 = 13.51.
    const double ore = t.tm_hour + t.tm_min / 60.0 + t.tm_sec / 3600.0;
    const auto giorno = GiornoDaData(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return UnisciDataOra(static_cast<double>(giorno), ore);
}

double OrologioDiSistema(bool greenwich) {
    const auto adesso = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(adesso);
    std::tm ora{};
    // Both conversions return null on failure, and DataMinima then stands in for the time.
    if (!(greenwich ? gmtime_r(&t, &ora) : localtime_r(&t, &ora))) return DataMinima;
    return DataOraDi(ora);
}

}  // namespace

void ImpostaCartellaProgramma(const std::string& cartella) {
    // The current directory given as "" keeps its separator too.
    cartellaProgramma = ConSeparatore(cartella.empty() ? std::string(".") : cartella);
}
const std::string& CartellaProgramma() {
    return cartellaProgramma;
}

void ImpostaCartellaDati(const std::string& cartella) {
    cartellaDati = ConSeparatore(cartella);
}
const std::string& CartellaDati() {
    return cartellaDati.empty() ? cartellaProgramma : cartellaDati;
}

std::string ImpostaCartellaArchivio(const std::string& cartella) {
    // Returns the stored value, not the fallback, so passing it back restores an unset directory
    // as unset.
    return std::exchange(cartellaArchivio, ConSeparatore(cartella));
}
const std::string& CartellaArchivio() {
    return cartellaArchivio.empty() ? cartellaProgramma : cartellaArchivio;
}

TOrologio ImpostaOrologio(TOrologio nuovo) {
    return std::exchange(orologio, std::move(nuovo));
}

double DataOraAttuale() {
    // An empty function means no replacement is installed.
    return orologio ? orologio() : OrologioDiSistema(false);
}

TOrologio ImpostaOrologioGreenwich(TOrologio nuovo) {
    return std::exchange(orologioGreenwich, std::move(nuovo));
}

double DataOraAttualeGreenwich() {
    return orologioGreenwich ? orologioGreenwich() : OrologioDiSistema(true);
}
