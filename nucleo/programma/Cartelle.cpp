/*
 * Decides which directories the program reads from and writes to, and which language it shows.
 * ScegliCartelle makes the choice from its arguments alone, asking about the disk through the two
 * functions of TSistemaFile; PreparaCartelle supplies the real environment and disk, creates the
 * user's directory if needed and passes the result to the core. PaginaAiutoInUso reads both the
 * data directory and the language in use, so PreparaCartelle and PreparaLingua have to run before
 * it. Paths are joined as plain text, which works because ConSeparatore ends each directory in a
 * separator.
 */
#include "nucleo/programma/Cartelle.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Lingua.h"

namespace fs = std::filesystem;

namespace {

// The directory as text ending in one separator ("./" for the current one, given as "" or ".").
std::string ConSeparatore(const fs::path& cartella) {
    // Joining with "" adds the final separator, and the normal form folds "..":
    // "/opt/bin/../share" becomes "/opt/share/". This works on the text alone and follows no
    // symbolic links. Both "" and "./" need the two lines below to come out as "./".
    std::string testo = (cartella / "").lexically_normal().string();
    if (testo.empty()) testo = '.';
    if (testo.back() != '/') testo += '/';
    return testo;
}

bool ContieneDati(const std::string& cartella, const TSistemaFile& sistema) {
    const auto nomi = NomiFileDati();
    // One shipped file is enough, so an incomplete set still marks the directory as the data
    // directory.
    return std::any_of(nomi.begin(), nomi.end(),
                       [&](const std::string& nome) { return sistema.Esiste(cartella + nome); });
}

std::string Variabile(const char* nome) {
    const char* valore = std::getenv(nome);
    return valore ? std::string(valore) : std::string();
}

}  // namespace

std::string CasaUtente() {
    std::string casa = Variabile("HOME");
    if (fs::path(casa).is_absolute()) return casa;
    casa.clear();
    // sysconf gives -1 when the system states no limit; the fixed size then serves.
    long lunghezza = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> spazio(static_cast<std::size_t>(lunghezza > 0 ? lunghezza : 16384));
    passwd voce{};
    passwd* trovata = nullptr;
    // A user without an entry is no error for getpwuid_r: it returns 0 and leaves `trovata` null,
    // so both are tested. The strings of `voce` lie in `spazio`, which is why the path is copied
    // into `casa` before returning.
    if (getpwuid_r(getuid(), &voce, spazio.data(), spazio.size(), &trovata) == 0 && trovata &&
        trovata->pw_dir) {
        casa = trovata->pw_dir;
    }
    return casa;
}

namespace {

// Creates the directory and its missing parents, each readable by its owner only, as the XDG
// rules ask of a data directory the program makes; false when one cannot be made.
bool CreaCartellaPrivata(const std::string& cartella) {
    fs::path p = fs::path(cartella).lexically_normal();
    // A trailing separator leaves an empty last part. Kept, "/a/b/" would be listed and then
    // "/a/b" again, and creating the same directory a second time returns false.
    if (!p.has_filename()) p = p.parent_path();
    std::vector<fs::path> mancanti;
    std::error_code ec;
    for (; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        mancanti.push_back(p);
        // The root is its own parent, so without this stop the loop could go on for ever.
        if (p == p.parent_path()) break;
    }
    // The list runs from the deepest directory upwards; it is walked backwards because a parent
    // must exist before its child.
    for (auto i = mancanti.rbegin(); i != mancanti.rend(); ++i) {
        if (!fs::create_directory(*i, ec)) return false;
        // create_directory leaves the mode to the umask, so it is set here. Directories that were
        // already there are not in the list and keep their own mode.
        fs::permissions(*i, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return true;
}

}  // namespace

std::vector<std::string> NomiFileDati() {
    std::vector<std::string> nomi = {NomeFilePorti, NomeFileMappa(false), NomeFileMappa(true),
                                     NomeFileGuida, NomeFileTutore};
    for (const char* lingua : LingueGuide) {
        nomi.push_back(NomePaginaAiuto(NomeFileGuida, lingua));
        nomi.push_back(NomePaginaAiuto(NomeFileTutore, lingua));
    }
    return nomi;
}

std::string NomePaginaAiuto(const std::string& nome, const std::string& codice) {
    if (codice.empty() || codice == LinguaItaliana) return nome;
    // The code goes before the last dot, so the extension stays last; a name without a dot gets it
    // at the end, "GUIDA" giving "GUIDA.en".
    const std::size_t punto = nome.rfind('.');
    if (punto == std::string::npos) return nome + '.' + codice;
    return nome.substr(0, punto) + '.' + codice + nome.substr(punto);
}

std::string PaginaAiuto(const std::string& cartella, const std::string& nome,
                        const std::string& lingua,
                        const std::function<bool(const std::string&)>& esiste) {
    for (const std::string& forma : FormeLingua(lingua)) {
        // The Italian page has no code in its name, so reaching Italian ends the search and later
        // forms are not tried.
        if (forma == LinguaItaliana) break;
        const std::string pagina = cartella + NomePaginaAiuto(nome, forma);
        if (esiste(pagina)) return pagina;
    }
    return cartella + nome;
}

std::string PaginaAiutoInUso(const std::string& nome) {
    return PaginaAiuto(CartellaDati(), nome, LinguaInUso(), [](const std::string& p) {
        // With an error code the test answers false for a path it cannot examine, where the other
        // overload would throw.
        std::error_code ec;
        return fs::is_regular_file(p, ec);
    });
}

std::string CartellaCondivisa(const std::string& cartellaProgramma) {
    return ConSeparatore(fs::path(ConSeparatore(cartellaProgramma)) / ".." / "share" / "marivo");
}

std::string CartellaUtente(const std::string& xdgDataHome, const std::string& home) {
    // An unset variable arrives as "", which is not absolute either, so it falls through to the
    // home directory.
    if (fs::path(xdgDataHome).is_absolute()) return ConSeparatore(fs::path(xdgDataHome) / "marivo");
    if (fs::path(home).is_absolute()) {
        return ConSeparatore(fs::path(home) / ".local" / "share" / "marivo");
    }
    return {};
}

TCartelle ScegliCartelle(const std::string& cartellaProgramma, const std::string& xdgDataHome,
                         const std::string& home, const TSistemaFile& sistema) {
    TCartelle c;
    c.Programma = ConSeparatore(cartellaProgramma);
    const std::string condivisa = CartellaCondivisa(c.Programma);
    const bool accanto = ContieneDati(c.Programma, sistema);
    // Files beside the program win: a copy holding its own data does not count as installed even
    // when the share folder has data too.
    const bool installato = !accanto && ContieneDati(condivisa, sistema);
    c.Dati = installato ? condivisa : c.Programma;

    c.File = c.Programma;
    if (installato || !sistema.Scrivibile(c.Programma)) {
        const std::string utente = CartellaUtente(xdgDataHome, home);
        // Without a user directory `Utente` and `DaCreare` stay false, so PreparaCartelle creates
        // nothing and File remains the program directory.
        if (!utente.empty()) {
            c.File = utente;
            c.Utente = true;
            c.DaCreare = !sistema.Esiste(utente);
        }
    }
    return c;
}

TCartelle PreparaCartelle(const std::string& cartellaProgramma) {
    const TSistemaFile sistema{
        [](const std::string& p) {
            std::error_code ec;
            return fs::exists(p, ec);
        },
        [](const std::string& p) { return access(p.c_str(), W_OK) == 0; },
    };
    const TCartelle c =
        ScegliCartelle(cartellaProgramma, Variabile("XDG_DATA_HOME"), CasaUtente(), sistema);
    if (c.DaCreare) CreaCartellaPrivata(c.File);
    ImpostaCartellaProgramma(c.File);
    ImpostaCartellaDati(c.Dati);
    return c;
}

std::vector<std::string> CartelleCataloghi(const std::string& cartellaProgramma) {
    const fs::path programma = ConSeparatore(cartellaProgramma);
    return {ConSeparatore(programma / "locale"),
            ConSeparatore(programma / ".." / "share" / "locale")};
}

void PreparaLingua(const std::string& cartellaProgramma) {
    const auto richieste = LingueRichieste([](const char* nome) { return std::getenv(nome); });
    ImpostaLingua(
        ScegliLingua(richieste, CartelleCataloghi(cartellaProgramma), [](const std::string& p) {
            std::error_code ec;
            return fs::is_regular_file(p, ec);
        }));
}
