#pragma once
// Where the program's files are. Run from its own writable folder (the build folder, an unpacked
// copy), the program keeps everything in the directory of the program file, as it always has. An
// installed program (P/bin/marivo with its data in P/share/marivo/, or any program directory it may
// not write in) writes its settings, start pair and archive into the user's data directory,
// $XDG_DATA_HOME/marivo/ or ~/.local/share/marivo/, and reads the files shipped with it from
// beside the program file if they are there, otherwise from P/share/marivo/.

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* NomeFileGuida = "GUIDA.HTM";
inline constexpr const char* NomeFileTutore = "TUTORE.HTM";
// The languages whose help pages are shipped beside the Italian ones.
inline constexpr const char* LingueGuide[] = {"en"};

// What the choice looks at on the machine, so that a table of cases can stand in for it.
struct TSistemaFile {
    std::function<bool(const std::string&)> Esiste;      // a file or directory is at the path
    std::function<bool(const std::string&)> Scrivibile;  // the program may write in the directory
};

struct TCartelle {
    std::string Programma;  // the directory of the program file
    std::string File;       // MARIVO.INI, MARIVO.DAT + PUNTI.DAT and the archive pairs
    std::string Dati;       // PORTI.TXT, the map files and the guides
    bool Utente = false;    // File is the user's data directory
    bool DaCreare = false;  // ... and it does not exist yet
};

// The files shipped with the program: the ports file, the two map files and the two guides, in
// Italian and in each language of LingueGuide.
std::vector<std::string> NomiFileDati();

// The name of an Italian help page (NomeFileGuida, NomeFileTutore) in the language with code
// `codice`: "GUIDA.HTM" → "GUIDA.en.HTM"; the Italian name itself for Italian or no code.
std::string NomePaginaAiuto(const std::string& nome, const std::string& codice);

// The whole path of help page `nome` in `cartella` (ending in a separator) for `lingua`, the code
// of the language in use ("en", "en_GB"): the page of the first of its forms (FormeLingua) that
// `esiste` finds, else the Italian page, also when that one is missing (the message then names
// the file the user is to look for).
std::string PaginaAiuto(const std::string& cartella, const std::string& nome,
                        const std::string& lingua,
                        const std::function<bool(const std::string&)>& esiste);

// The help page `nome` for the language in use, in the data directory of this machine.
std::string PaginaAiutoInUso(const std::string& nome);

// The share folder of an installed program: P/share/marivo/ for the program directory P/bin/
// ("../share/marivo/" for the current directory, given as "" or ".").
std::string CartellaCondivisa(const std::string& cartellaProgramma);

// The user's data directory for Marivo: xdgDataHome + "/marivo/" when xdgDataHome is an absolute
// path (a relative one is ignored, as the XDG rules say), else home + "/.local/share/marivo/";
// empty when neither is usable.
std::string CartellaUtente(const std::string& xdgDataHome, const std::string& home);

// The choice, from the directory of the program file, the two environment values and what the
// machine shows. Every directory ends in a separator.
// - Dati: the program directory when any shipped file is there, else the share folder when any is
//   there, else the program directory (whose path the "file not found" messages then show).
// - File: the program directory when it is writable and not an installed layout (shipped files in
//   the share folder only), so that a program installed under /usr and run by root still leaves
//   /usr/bin alone; otherwise the user's data directory, or the program directory when there is
//   no user directory to be had.
TCartelle ScegliCartelle(const std::string& cartellaProgramma, const std::string& xdgDataHome,
                         const std::string& home, const TSistemaFile& sistema);

// The user's home: HOME when it is an absolute path, otherwise (unset, empty or relative, which
// would put the files beside the program or wherever it was started) the home directory of the
// user in the password database; empty when neither is to be had.
std::string CasaUtente();

// The choice on this machine (environment, files, CasaUtente); creates the user's data directory
// when it is chosen and missing, and gives the directories to the core (ImpostaCartellaProgramma,
// ImpostaCartellaDati). The directories it makes are private to the user (mode 0700). One that
// cannot be made is left to the writes, which report the full path of the file they failed on.
TCartelle PreparaCartelle(const std::string& cartellaProgramma);

// The folders where the program looks for its message catalogues, in order: "locale/" beside the
// program file (the build folder), then P/share/locale/ of an installed program.
std::vector<std::string> CartelleCataloghi(const std::string& cartellaProgramma);

// Chooses the language of the texts from this process's environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) among the catalogues in CartelleCataloghi, and makes it the one in use
// (ImpostaLingua). Call once at start-up, after the application object (which sets the locale).
void PreparaLingua(const std::string& cartellaProgramma);
