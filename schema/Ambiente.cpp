/*
 * Keeps the process-wide directories and clock that other code reads through getters. Directories
 * are stored with a closing slash, so a file name can be appended directly.
 */
#include "schema/Ambiente.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "schema/Tempo.h"

namespace {

std::string cartellaProgramma;
std::string cartellaDati;
std::string cartellaArchivio;
TOrologio orologio;

std::string ConSeparatore(const std::string& cartella) {
    // An empty path stays empty: adding a slash would turn it into the root directory and defeat
    // the fallbacks below.
    if (cartella.empty() || cartella.back() == '/') return cartella;
    return cartella + '/';
}

double OrologioDiSistema() {
    const auto adesso = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(adesso);
    std::tm locale{};
    if (!localtime_r(&t, &locale)) return DataMinima;
    // Time of day as decimal hours: 14:30:00 gives 14.5.
    const double ore = locale.tm_hour + locale.tm_min / 60.0 + locale.tm_sec / 3600.0;
    const auto giorno = GiornoDaData(locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday);
    return UnisciDataOra(static_cast<double>(giorno), ore);
}

}  // namespace

void ImpostaCartellaProgramma(const std::string& cartella) {
    cartellaProgramma = ConSeparatore(cartella);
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
    // Returns the stored value, not the fallback, so passing it back later restores an unset
    // directory as unset.
    return std::exchange(cartellaArchivio, ConSeparatore(cartella));
}
const std::string& CartellaArchivio() {
    return cartellaArchivio.empty() ? cartellaProgramma : cartellaArchivio;
}

TOrologio ImpostaOrologio(TOrologio nuovo) {
    return std::exchange(orologio, std::move(nuovo));
}

double DataOraAttuale() {
    // The clock is chosen at each call, so a replacement takes effect at once.
    return orologio ? orologio() : OrologioDiSistema();
}
