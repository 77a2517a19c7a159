// The names of the archive: whatever number and whatever list of names the dialog holds, the name
// it writes to is a numbered name of the mask, and every name the list accepts gives a pair whose
// two paths lie in the archive folder itself (as the system reads the path: up to a NUL byte).
//
// Input: bytes 0..1 the number (signed, little-endian, so also outside 0..999), then the names of
// the list, one a line (a line feed ends each).
//   fuzz_archivio -max_total_time=60
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/archivio/Archivio.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"

namespace {

const std::string Cartella = "/archivio/di/prova/";

// "MARI-" + three digits + ".DAT", the digits being `numero` when it is given.
bool NomeNumerato(const std::string& nome, int numero = -1) {
    if (nome.size() != 12 || nome.rfind("MARI-", 0) != 0 || nome.substr(8) != ".DAT") return false;
    const std::string cifre = nome.substr(5, 3);
    if (!std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return numero < 0 || std::stoi(cifre) == numero;
}

// A path the system reads as one entry of the archive folder.
bool NellaCartella(const std::string& percorso) {
    const std::string visto = percorso.substr(0, percorso.find('\0'));
    if (visto.rfind(Cartella, 0) != 0) return false;
    const std::string nome = visto.substr(Cartella.size());
    return !nome.empty() && nome != "." && nome != ".." && nome.find('/') == std::string::npos;
}

bool InElenco(const std::vector<std::string>& elenco, const std::string& nome) {
    const auto maiuscole = [](std::string t) {
        for (char& c : t)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return t;
    };
    return std::any_of(elenco.begin(), elenco.end(),
                       [&](const std::string& n) { return maiuscole(n) == nome; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    static const bool cartella = (ImpostaCartellaArchivio(Cartella), true);
    (void)cartella;
    if (n < 2) return 0;
    const int numero = static_cast<std::int16_t>(dati[0] | (dati[1] << 8));
    const std::string_view resto(reinterpret_cast<const char*>(dati) + 2, n - 2);
    std::vector<std::string> elenco;
    for (std::size_t inizio = 0; inizio < resto.size();) {
        const std::size_t fine = std::min(resto.find('\n', inizio), resto.size());
        elenco.emplace_back(resto.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }

    const bool nelCampo = numero >= 0 && numero <= NumeroMassimoArchivio;
    const std::string numerato = NomeFileArchivio(numero);
    if (nelCampo ? !NomeNumerato(numerato, numero) : !numerato.empty()) std::abort();

    const std::optional<std::string> nuovo = NomeNuovoArchivio(elenco, numero);
    if (!nelCampo && nuovo) std::abort();
    if (nuovo) {
        if (!NomeNumerato(*nuovo) || !NomeDellArchivio(*nuovo)) std::abort();
        if (numero != 0 && *nuovo != numerato) std::abort();
        // When the count + 1 rule does not fit three digits, a number not in use.
        if (numero == 0 && elenco.size() >= static_cast<std::size_t>(NumeroMassimoArchivio) &&
            InElenco(elenco, *nuovo))
            std::abort();
    }

    for (const std::string& nome : elenco) {
        if (!NomeDellArchivio(nome)) continue;
        const TNomiFileSchema nomi = NomiFileSchema(nome);
        if (nomi.Avvio || nomi.Schema != Cartella + nome) std::abort();
        if (!NellaCartella(nomi.Schema) || !NellaCartella(nomi.Punti)) std::abort();
    }
    if (nuovo) {
        const TNomiFileSchema nomi = NomiFileSchema(*nuovo);
        if (nomi.Punti != Cartella + "PUNT" + nuovo->substr(4)) std::abort();
    }
    return 0;
}
