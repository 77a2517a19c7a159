/*
 * Recognises, lists and names the files of the numbered archive. Listing and choosing a new name
 * are separate steps: the caller passes the list back in, and the choice does not look at the
 * disk.
 */
#include "nucleo/archivio/Archivio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "nucleo/schema/Formato.h"

namespace {

// Changes only ASCII letters, whatever the locale; other bytes stay as they are.
char Maiuscola(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Maiuscole(std::string_view testo) {
    std::string r(testo);
    std::transform(r.begin(), r.end(), r.begin(), Maiuscola);
    return r;
}

}  // namespace

bool NomeDellArchivio(std::string_view nome) {
    const std::string_view maschera = MascheraArchivio;
    if (nome.size() != maschera.size()) return false;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        // "?" stands for any one character but a path separator (the names are one byte each,
        // so the three characters are three bytes).
        if (maschera[i] == '?' ? nome[i] == '/' : Maiuscola(nome[i]) != maschera[i]) return false;
    }
    return true;
}

std::vector<std::string> ElencoArchivio(const std::string& cartella) {
    std::vector<std::string> nomi;
    std::error_code ec;
    std::filesystem::directory_iterator it(cartella, ec);
    // A directory that cannot be opened gives an empty list; an error midway ends the loop and
    // keeps the names found so far.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        std::error_code ecTipo;
        if (NomeDellArchivio(nome) && it->is_regular_file(ecTipo)) nomi.push_back(nome);
    }
    // Names that differ only in case fall back to a byte comparison, so their order does not
    // depend on the directory's.
    std::sort(nomi.begin(), nomi.end(), [](const std::string& a, const std::string& b) {
        const std::string ma = Maiuscole(a);
        const std::string mb = Maiuscole(b);
        return ma != mb ? ma < mb : a < b;
    });
    return nomi;
}

std::string NomeFileArchivio(int numero) {
    if (numero < 0 || numero > NumeroMassimoArchivio) return {};
    return "MARI-" + FormattaNumero(numero, "000") + ".DAT";
}

std::optional<std::string> NomeNuovoArchivio(const std::vector<std::string>& elenco, int numero) {
    if (numero < 0 || numero > NumeroMassimoArchivio) return std::nullopt;
    if (numero != 0) return NomeFileArchivio(numero);
    // With 12 files listed, 0 gives MARI-013.DAT.
    if (elenco.size() < static_cast<std::size_t>(NumeroMassimoArchivio)) {
        return NomeFileArchivio(static_cast<int>(elenco.size()) + 1);
    }
    auto presente = [&elenco](const std::string& nome) {
        return std::any_of(elenco.begin(), elenco.end(),
                           [&nome](const std::string& n) { return Maiuscole(n) == nome; });
    };
    // The remainder puts 0 last: n = 999 tries MARI-999.DAT, then n = 1000 tries MARI-000.DAT.
    for (int n = 1; n <= NumeroMassimoArchivio + 1; ++n) {
        const std::string nome = NomeFileArchivio(n % (NumeroMassimoArchivio + 1));
        if (!presente(nome)) return nome;
    }
    return std::nullopt;
}
