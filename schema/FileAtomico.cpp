#include "schema/FileAtomico.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Temporaneo(const std::string& percorso) {
    return percorso + ".tmp";
}
std::string Riserva(const std::string& percorso) {
    return percorso + ".bak";
}

void Rimuovi(const std::string& percorso) {
    std::error_code ec;
    fs::remove(percorso, ec);
}

// On failure removes what it wrote; a temporary it could not open is not its own to remove (it
// may be a directory, or a file of somebody else's, standing at that name).
bool ScriviTemporaneo(const TFileDaScrivere& f) {
    std::ofstream out(Temporaneo(f.Percorso), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(f.Contenuto.data(), static_cast<std::streamsize>(f.Contenuto.size()));
    out.flush();
    out.close();
    if (!out.fail()) return true;
    Rimuovi(Temporaneo(f.Percorso));
    return false;
}

bool Copia(const std::string& da, const std::string& a) {
    std::error_code ec;
    fs::copy_file(da, a, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool Rinomina(const std::string& da, const std::string& a) {
    std::error_code ec;
    fs::rename(da, a, ec);
    return !ec;
}

}  // namespace

bool ScriviFileAtomici(const std::vector<TFileDaScrivere>& file) {
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (!ScriviTemporaneo(file[i])) {
            for (std::size_t j = 0; j < i; ++j) Rimuovi(Temporaneo(file[j].Percorso));
            return false;
        }
    }
    // Each old target is copied aside first, so that a failed rename can put every file back.
    // The rename itself replaces the target in one step: a target never goes missing, not even
    // when the program is stopped half-way.
    std::vector<bool> copiato(file.size(), false);
    std::size_t fatti = 0;
    bool riuscito = true;
    for (; fatti < file.size(); ++fatti) {
        const std::string& p = file[fatti].Percorso;
        if (FileEsiste(p)) {
            if (!Copia(p, Riserva(p))) {
                riuscito = false;
                break;
            }
            copiato[fatti] = true;
        }
        if (!Rinomina(Temporaneo(p), p)) {
            riuscito = false;
            break;
        }
    }
    if (!riuscito) {
        // Targets before `fatti` hold their new content; the one at `fatti` is unchanged.
        for (std::size_t j = fatti + 1; j-- > 0;) {
            const std::string& p = file[j].Percorso;
            if (j < fatti && copiato[j]) {
                Rinomina(Riserva(p), p);
            } else if (j < fatti) {
                Rimuovi(p);
            } else if (copiato[j]) {
                Rimuovi(Riserva(p));
            }
        }
        for (const auto& f : file) Rimuovi(Temporaneo(f.Percorso));
        return false;
    }
    for (std::size_t j = 0; j < file.size(); ++j)
        if (copiato[j]) Rimuovi(Riserva(file[j].Percorso));
    return true;
}

bool ScriviFileAtomico(const std::string& percorso, const std::string& contenuto) {
    return ScriviFileAtomici({{percorso, contenuto}});
}

bool LeggiFileABlocchi(const std::string& percorso, const TBloccoFile& blocco) {
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(65536);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto letti = static_cast<std::size_t>(in.gcount());
        if (letti > 0 && !blocco(buffer.data(), letti)) return true;
    }
    return !in.bad();
}

bool LeggiFile(const std::string& percorso, std::string& contenuto, std::size_t massimo) {
    contenuto.clear();
    const bool letto = massimo == 0
                           ? !!std::ifstream(percorso, std::ios::binary)
                           : LeggiFileABlocchi(percorso, [&](const char* dati, std::size_t n) {
                                 contenuto.append(dati, std::min(n, massimo - contenuto.size()));
                                 return contenuto.size() < massimo;
                             });
    if (!letto) contenuto.clear();
    return letto;
}

bool FileEsiste(const std::string& percorso) {
    std::error_code ec;
    return fs::is_regular_file(percorso, ec);
}
