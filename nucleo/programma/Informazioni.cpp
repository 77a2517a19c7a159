/*
 * Puts version, directories and measured figures into words, keeping no state of its own. Byte
 * counts go through FormattaNumero and then SeparaMigliaia; percentages from PercentualeLibera fit
 * the arguments of TestoRisorse.
 */
#include "nucleo/programma/Informazioni.h"

#include <algorithm>

#include "Versione.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"

std::string TestoVersione() {
    return Componi(Tr("versione %s"), {MarivoVersione});
}

std::string TestoCartelle(const std::string& cartellaFile, const std::string& cartellaDati) {
    return Componi(Tr("Impostazioni e schemi (MARIVO.INI, MARIVO.DAT, archivio): %s\nPorti, "
                      "mappe e guide (GUIDA.HTM, TUTORE.HTM): %s"),
                   {cartellaFile, cartellaDati});
}

std::string SeparaMigliaia(std::string numero) {
    const std::size_t inizio = (!numero.empty() && numero.front() == '-') ? 1 : 0;
    std::size_t fine = inizio;
    while (fine < numero.size() && numero[fine] >= '0' && numero[fine] <= '9') ++fine;
    // Commas go in from the right, so the positions still to come don't shift: "1234567.5" becomes
    // "1234,567.5", then "1,234,567.5".
    for (std::size_t cifre = fine - inizio; cifre > 3; cifre -= 3) {
        numero.insert(inizio + cifre - 3, 1, ',');
    }
    return numero;
}

std::string TestoMemoria(std::uint64_t byte) {
    constexpr std::uint64_t Mb = 1048576;
    const double b = static_cast<double>(byte);
    // Kb figures need grouping too: 1047552 bytes give "1,023.00 Kb".
    if (byte < Mb) return SeparaMigliaia(FormattaNumero(b / 1024, "0.00")) + " Kb";
    return SeparaMigliaia(FormattaNumero(b / Mb, "0.000")) + " Mb";
}

std::optional<int> PercentualeLibera(std::uint64_t libero, std::uint64_t totale) {
    if (totale == 0) return std::nullopt;
    // A free amount above the total is capped, so the result can't pass 100.
    const double quota =
        static_cast<double>(std::min(libero, totale)) / static_cast<double>(totale);
    return ArrotondaIntero<int>(quota * 100);
}

std::string TestoRisorse(std::optional<int> prima, std::optional<int> seconda) {
    const auto testo = [](std::optional<int> p) {
        // Tests presence, not value: a measured 0 gives "0%".
        return p ? std::to_string(*p) + "%" : std::string(Tr("n.d."));
    };
    return testo(prima) + ", " + testo(seconda);
}
