#pragma once
// The language of the program's texts. Every text is written in Italian in the sources, and the
// Italian text is its key in the message catalogue (GNU gettext, domain "marivo"): Italian needs no
// catalogue, another language is po/<code>.po, built into <folder>/<code>/LC_MESSAGES/marivo.mo.
// Until a language is set, and whenever it is Italian, every text is the Italian one itself.
//
// Texts that go into files (descriptions, the settings file's sections and keys, the formats' own
// words) are never translated, so that a file written in one language is read in every other.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* DominioTesti = "marivo";
inline constexpr const char* LinguaItaliana = "it";

// Marks a text for the catalogue where it is only stored (a table of texts); it is translated
// where it is used, with Tr.
#define N_(testo) testo

// The text in the language in use: the catalogue's translation, else the Italian text itself.
const char* Tr(const char* italiano);

// A translated pattern with its values put in: each "%s" takes the next value, "%1$s", "%2$s" ...
// take a value by its number (for languages that put them in another order), "%%" is a "%". A
// pattern that asks for a value it is not given puts nothing there: a faulty translation never
// reads beyond the values.
std::string Componi(std::string_view modello, std::initializer_list<std::string_view> valori);

// The languages the environment asks for, in gettext's order: the colon-separated list of
// LANGUAGE, then the first non-empty of LC_ALL, LC_MESSAGES and LANG; each as given
// ("en_GB.UTF-8"). `variabile` reads one environment variable (null when unset).
std::vector<std::string> LingueRichieste(const std::function<const char*(const char*)>& variabile);

// The forms of a language to try, most particular first, without encoding or modifier:
// "en_GB.UTF-8@euro" → {"en_GB", "en"}; "en" → {"en"}; none for "" or ".UTF-8".
std::vector<std::string> FormeLingua(const std::string& richiesta);

struct TLinguaScelta {
    std::string Codice = LinguaItaliana;  // "it", or the code of the catalogue's folder ("en")
    std::string Cartella;                 // the folder holding <Codice>/LC_MESSAGES/marivo.mo
};

// The first of `richieste` that is Italian or has a catalogue in one of `cartelle` (tried in
// order), each tried as ll_CC and then as ll, without encoding or modifier ("en_GB.UTF-8@x" →
// "en_GB", "en"); Italian when none does. `esiste` tells whether a file is there.
TLinguaScelta ScegliLingua(const std::vector<std::string>& richieste,
                           const std::vector<std::string>& cartelle,
                           const std::function<bool(const std::string&)>& esiste);

// Makes `scelta` the language in use. For a language other than Italian the catalogue is bound
// and the C library is told to use it (LANGUAGE set to its code, and the messages' locale made one
// that gettext translates in, C.UTF-8 when the environment's is C). False, with Italian in use,
// when the catalogue cannot be bound.
bool ImpostaLingua(const TLinguaScelta& scelta);

// The code of the language in use: "it" until another is set.
const std::string& LinguaInUso();

// The name of a language in that language ("Italiano", "English"); the code itself for one
// without a name here.
std::string NomeLingua(const std::string& codice);
