#pragma once
// The numbered archive of the archive dialog: which files of a directory it lists, the name of a
// numbered file, and the name "Scrivi" writes to when no file is selected. The dialog only asks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/schema/Lingua.h"

// The mask of the listed files and the highest number of the three-digit names.
inline constexpr const char* MascheraArchivio = "MARI-???.DAT";
inline constexpr int NumeroMassimoArchivio = 999;

// True when the name fits the mask: "MARI-", three characters, ".DAT", letters in either case
// (the files may come from a system that does not keep the case of names).
bool NomeDellArchivio(std::string_view nome);

// The names of the regular files of the directory that fit the mask, in ascending order without
// regard to case; empty when the directory cannot be read.
std::vector<std::string> ElencoArchivio(const std::string& cartella);

// "MARI-" + the number with three digits + ".DAT": 7 gives MARI-007.DAT. Empty outside 0..999.
std::string NomeFileArchivio(int numero);

// The file "Scrivi" writes to when the list has no selection: the number when it is 1..999;
// for 0, the number of listed files plus 1, or, when that does not fit three digits, the first
// number (1..999, then 0) whose file is not in the list. Nothing when every number is taken or the
// number lies outside 0..999.
std::optional<std::string> NomeNuovoArchivio(const std::vector<std::string>& elenco, int numero);

// The message when every one of the thousand names is taken.
inline constexpr const char* TestoArchivioPieno =
    N_("Tutti i 1000 numeri dell'archivio sono in uso.");
inline constexpr const char* NotaArchivioPieno =
    N_("Seleziona nella lista il file da sovrascrivere.");
