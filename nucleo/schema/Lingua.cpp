/*
 * Chooses the language of the texts and translates them through gettext. LingueRichieste gathers
 * the requests from the environment, ScegliLingua matches them against the catalogues on disk, and
 * ImpostaLingua binds the chosen one; from then on Tr looks texts up in it. The code in use is one
 * static string shared by these functions, and Componi fills in a pattern without touching it.
 */
#include "nucleo/schema/Lingua.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Built on first use, so a text asked for during static initialisation already finds the Italian
// default.
std::string& Lingua() {
    static std::string lingua = LinguaItaliana;
    return lingua;
}

// "/usr/share/locale" and "en" give "/usr/share/locale/en/LC_MESSAGES/marivo.mo". This is the
// layout gettext searches below the bound folder, so the two must stay in step.
std::string PercorsoCatalogo(const std::string& cartella, const std::string& codice) {
    std::string p = cartella;
    if (!p.empty() && p.back() != '/') p += '/';
    return p + codice + "/LC_MESSAGES/" + DominioTesti + ".mo";
}

}  // namespace

std::vector<std::string> FormeLingua(const std::string& richiesta) {
    std::string base = richiesta.substr(0, richiesta.find_first_of(".@"));
    std::vector<std::string> forme;
    if (base.empty()) return forme;
    forme.push_back(base);
    const auto trattino = base.find('_');
    // The test for a position above 0 keeps "_GB" from adding an empty form.
    if (trattino != std::string::npos && trattino > 0) forme.push_back(base.substr(0, trattino));
    return forme;
}

const char* Tr(const char* italiano) {
    // The empty text must not reach gettext, which answers it with the catalogue's header.
    if (Lingua() == LinguaItaliana || italiano == nullptr || *italiano == '\0') return italiano;
    return dgettext(DominioTesti, italiano);
}

std::string Componi(std::string_view modello, std::initializer_list<std::string_view> valori) {
    std::string esito;
    esito.reserve(modello.size() + 16 * valori.size());
    std::size_t prossimo = 0;
    for (std::size_t i = 0; i < modello.size(); ++i) {
        const char c = modello[i];
        if (c != '%' || i + 1 >= modello.size()) {
            esito += c;
            continue;
        }
        if (modello[i + 1] == '%') {
            esito += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t numero = 0;
        // The bound stops numero at 9999 at most, so a long run of digits cannot overflow it.
        while (j < modello.size() && modello[j] >= '0' && modello[j] <= '9' && numero < 1000)
            numero = numero * 10 + static_cast<std::size_t>(modello[j++] - '0');
        std::size_t indice = prossimo;
        if (j > i + 1 && j < modello.size() && modello[j] == '$') {
            indice = numero - 1;  // numero 0 gives a huge index: nothing is put in
            ++j;
        } else {
            // Digits without a "$" are no value number: j goes back to just after the "%", so
            // "%5s" comes out as written.
            j = i + 1;
            ++prossimo;
        }
        if (j < modello.size() && modello[j] == 's') {
            if (indice < valori.size()) esito += *(valori.begin() + indice);
            i = j;
        } else {
            esito += c;  // not a conversion: the "%" stays as written
        }
    }
    return esito;
}

std::vector<std::string> LingueRichieste(const std::function<const char*(const char*)>& variabile) {
    std::vector<std::string> lingue;
    if (const char* elenco = variabile("LANGUAGE")) {
        std::string resto = elenco;
        std::size_t inizio = 0;
        // "en::fr" gives "en" and "fr": the empty item between the colons is skipped, and the last
        // item sets inizio past the end, which stops the loop.
        while (inizio <= resto.size()) {
            const std::size_t fine = std::min(resto.find(':', inizio), resto.size());
            if (fine > inizio) lingue.push_back(resto.substr(inizio, fine - inizio));
            inizio = fine + 1;
        }
    }
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = variabile(nome);
        if (v && *v) {
            lingue.emplace_back(v);
            break;
        }
    }
    return lingue;
}

TLinguaScelta ScegliLingua(const std::vector<std::string>& richieste,
                           const std::vector<std::string>& cartelle,
                           const std::function<bool(const std::string&)>& esiste) {
    for (const std::string& richiesta : richieste) {
        for (const std::string& forma : FormeLingua(richiesta)) {
            // Italian ends the search because it needs no catalogue: with "it_IT" ahead of "en",
            // "en" is never tried even if its catalogue exists.
            if (forma == LinguaItaliana) return {};
            for (const std::string& cartella : cartelle)
                if (esiste(PercorsoCatalogo(cartella, forma))) return {forma, cartella};
        }
    }
    return {};
}

bool ImpostaLingua(const TLinguaScelta& scelta) {
    if (scelta.Codice == LinguaItaliana || scelta.Codice.empty()) {
        Lingua() = LinguaItaliana;
        return true;
    }
    // Binding comes before setenv, so a failure here leaves the environment as it was.
    if (!bindtextdomain(DominioTesti, scelta.Cartella.c_str()) ||
        !bind_textdomain_codeset(DominioTesti, "UTF-8")) {
        Lingua() = LinguaItaliana;
        return false;
    }
    // gettext reads the language from LANGUAGE, but not while the messages' locale is C: then
    // C.UTF-8 (always there in the C library) takes its place, which changes nothing else.
    setenv("LANGUAGE", scelta.Codice.c_str(), 1);
    const char* messaggi = std::setlocale(LC_MESSAGES, "");
    if (!messaggi || std::strcmp(messaggi, "C") == 0 || std::strcmp(messaggi, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    // Set last, so Tr turns to gettext only once the catalogue and locale are ready.
    Lingua() = scelta.Codice;
    return true;
}

// The reference follows the shared string: a caller that must remember the old code across
// ImpostaLingua needs a copy.
const std::string& LinguaInUso() {
    return Lingua();
}

std::string NomeLingua(const std::string& codice) {
    if (codice == LinguaItaliana) return "Italiano";
    if (codice == "en") return "English";
    return codice;
}
