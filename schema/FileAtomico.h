#pragma once
// The program's one way of writing and reading its own files. Writes are atomic: every file goes
// to a temporary beside its target ("<target>.tmp"), and the targets are replaced only when every
// temporary was written; a failure at any step leaves the files that were there before. Each
// target is replaced by one rename, so it never goes missing; a program stopped between the
// renames of two targets leaves the earlier ones new and the later ones as they were.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

struct TFileDaScrivere {
    std::string Percorso;
    std::string Contenuto;  // bytes
};

// All or nothing: true when every target now holds its new content.
bool ScriviFileAtomici(const std::vector<TFileDaScrivere>& file);
bool ScriviFileAtomico(const std::string& percorso, const std::string& contenuto);

// Reads at most `massimo` bytes of the file into `contenuto`; false when it cannot be opened or
// read (contenuto is then empty).
bool LeggiFile(const std::string& percorso, std::string& contenuto,
               std::size_t massimo = std::numeric_limits<std::size_t>::max());

// Reads the file from the start in blocks handed to `blocco` in order, without holding it whole;
// stops early when `blocco` answers false. False when it cannot be opened or read.
using TBloccoFile = std::function<bool(const char* dati, std::size_t n)>;
bool LeggiFileABlocchi(const std::string& percorso, const TBloccoFile& blocco);

// True for an existing regular file (or a link to one).
bool FileEsiste(const std::string& percorso);
