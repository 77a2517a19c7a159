#include "carta/Porti.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <system_error>

#include "schema/Ambiente.h"
#include "schema/CanaleMessaggi.h"
#include "schema/Codifica1252.h"
#include "schema/FileAtomico.h"
#include "schema/Inserimento.h"
#include "schema/Schema.h"

namespace {

constexpr int CampiMassimi = 255;

// The first `massimo` characters of a field (whole UTF-8 sequences; a stray byte counts as one).
std::string_view Taglia(std::string_view campo, std::size_t massimo) {
    std::size_t pos = 0;
    for (std::size_t contati = 0; contati < massimo && pos < campo.size(); ++contati)
        CarattereUtf8(campo, pos);
    return campo.substr(0, pos);
}

// Base letters of U+0100..U+017F, in code order; '2' marks the two ligatures handled apart.
constexpr std::string_view BasiLatinoEsteso =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii22jjkkkllllllllllnnnnnnnnnoooooo22rrrrrrss"
    "ssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(BasiLatinoEsteso.size() == 0x80);

// The text a character is sorted as: lower case, accents dropped, ligatures spelt out.
void AggiungiBase(std::u32string& chiave, char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        chiave += c - 'A' + 'a';
    } else if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
        static constexpr std::string_view BasiLatino1 =
            "aaaaaa2ceeeeiiiidnooooo_ouuuuy22aaaaaa2ceeeeiiiidnooooo_ouuuuy2y";
        static_assert(BasiLatino1.size() == 0x40);
        const char b = BasiLatino1[c - 0xC0];
        if (b != '2') {
            chiave += static_cast<char32_t>(b);
        } else if (c == 0xC6 || c == 0xE6) {
            chiave += U"ae";
        } else if (c == 0xDF) {
            chiave += U"ss";
        } else {
            chiave += U"th";
        }
    } else if (c >= 0x100 && c <= 0x17F) {
        const char b = BasiLatinoEsteso[c - 0x100];
        if (b != '2') {
            chiave += static_cast<char32_t>(b);
        } else {
            chiave += c < 0x140 ? U"ij" : U"oe";
        }
    } else {
        chiave += c;
    }
}

// Sort keys of a line: first the base letters, then the characters themselves (lower case), so
// that "Cadice" and "Càdice" come together and in a fixed order.
struct TChiaveOrdine {
    std::u32string Base;
    std::u32string Carattere;
};

TChiaveOrdine ChiaveOrdine(std::string_view riga) {
    TChiaveOrdine k;
    std::size_t pos = 0;
    while (pos < riga.size()) {
        char32_t c = CarattereUtf8(riga, pos);
        AggiungiBase(k.Base, c);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
        k.Carattere += c;
    }
    return k;
}

bool Precede(const TChiaveOrdine& ka, std::string_view a, const TChiaveOrdine& kb,
             std::string_view b) {
    if (ka.Base != kb.Base) return ka.Base < kb.Base;
    if (ka.Carattere != kb.Carattere) return ka.Carattere < kb.Carattere;
    return a < b;
}

std::string InUtf8(std::string_view testo) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (testo.substr(0, Bom.size()) == Bom) testo.remove_prefix(Bom.size());
    if (Utf8Valido(testo)) return std::string(testo);
    return Utf8Da1252(testo);
}

// Lines as a text list loads them: CR LF, LF or CR end a line; a last line end adds no line.
std::vector<std::string_view> Righe(std::string_view testo) {
    std::vector<std::string_view> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = testo.find_first_of("\r\n", inizio);
        if (fine == std::string_view::npos) fine = testo.size();
        righe.push_back(testo.substr(inizio, fine - inizio));
        if (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n') ++fine;
        inizio = fine + 1;
    }
    return righe;
}

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

TCampiRiga CampiRiga(std::string_view riga, int n) {
    TCampiRiga risultato;
    if (n < 0 || n > CampiMassimi) return risultato;
    std::string_view resto = riga;
    int virgole = 0;
    for (int j = 0; j <= n; ++j) {
        std::string_view campo;
        if (!resto.empty() && resto.front() == '"') {
            resto.remove_prefix(1);
            const std::size_t chiusa = resto.find('"');
            if (chiusa != std::string_view::npos) {
                campo = resto.substr(0, chiusa);
                resto.remove_prefix(chiusa + 1);
            }
        } else {
            campo = resto.substr(0, resto.find(','));
        }
        risultato.Campi.emplace_back(Taglia(campo, LunghezzaCampoPorto));
        const std::size_t virgola = resto.find(',');
        if (virgola != std::string_view::npos) {
            resto.remove_prefix(virgola + 1);
            ++virgole;
        }
    }
    risultato.Valida = virgole == n;
    return risultato;
}

double CoordinataPorto(std::string_view campo) {
    std::size_t i = 0;
    while (i < campo.size() && (campo[i] == ' ' || campo[i] == '\t')) ++i;
    const bool piu = i < campo.size() && campo[i] == '+';
    if (piu) ++i;  // the conversion takes only a minus
    const std::size_t inizio = i;
    if (!piu && i < campo.size() && campo[i] == '-') ++i;
    std::size_t cifre = 0;
    for (; i < campo.size() && Cifra(campo[i]); ++i) ++cifre;
    if (i < campo.size() && campo[i] == '.')
        for (++i; i < campo.size() && Cifra(campo[i]); ++i) ++cifre;
    if (cifre == 0) return 0;
    if (i < campo.size() && (campo[i] == 'e' || campo[i] == 'E')) {
        ++i;
        if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) ++i;
        std::size_t esponente = 0;
        for (; i < campo.size() && Cifra(campo[i]); ++i) ++esponente;
        if (esponente == 0) return 0;
    }
    if (i != campo.size()) return 0;
    double valore = 0;
    const auto [fine, errore] =
        std::from_chars(campo.data() + inizio, campo.data() + campo.size(), valore);
    if (errore != std::errc{} || fine != campo.data() + campo.size() || !std::isfinite(valore))
        return 0;
    return valore;
}

bool PrecedePorto(std::string_view a, std::string_view b) {
    return Precede(ChiaveOrdine(a), a, ChiaveOrdine(b), b);
}

std::string FilePorti() {
    return CartellaDati() + NomeFilePorti;
}

TElencoPorti PortiDaTesto(std::string_view testo, const std::string& nomeFile) {
    const std::string utf8 = InUtf8(testo);
    const std::vector<std::string_view> righe = Righe(utf8);

    std::vector<TChiaveOrdine> chiavi;
    chiavi.reserve(righe.size());
    for (const auto r : righe) chiavi.push_back(ChiaveOrdine(r));
    std::vector<std::size_t> ordine(righe.size());
    std::iota(ordine.begin(), ordine.end(), std::size_t{0});
    std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
        return Precede(chiavi[a], righe[a], chiavi[b], righe[b]);
    });

    TElencoPorti elenco;
    elenco.Abilitato = !righe.empty();
    for (const std::size_t i : ordine) {
        const TCampiRiga campi = CampiRiga(righe[i]);
        if (!campi.Valida) {
            Messaggio("Marivo: Porti", "I", "O", "O", nomeFile,
                      "Probabile errore nel file.\r\rRiga: " + std::string(righe[i]), "");
            continue;
        }
        elenco.Porti.push_back(
            {campi.Campi[0], CoordinataPorto(campi.Campi[1]), CoordinataPorto(campi.Campi[2])});
    }
    return elenco;
}

TElencoPorti LeggiPorti() {
    const std::string nome = FilePorti();
    if (!FileEsiste(nome)) return {};
    std::string testo;
    if (!LeggiFile(nome, testo)) {
        Messaggio("Marivo: Porti", "!", "O", "O", nome, "Errore nella lettura del file.", "");
        return {};
    }
    return PortiDaTesto(testo, nome);
}

TEsitoPorto InserisciPorto(int gruppo, const TPorto& porto) {
    if (gruppo != grPartenza && gruppo != grArrivo) return epRifiutato;
    const TEstremo& e = Estremo(gruppo);
    if (!ModificaConsentita(e.La.Gruppo, e.La.Elemento) ||
        !ModificaConsentita(e.Lo.Gruppo, e.Lo.Elemento)) {
        return epRifiutato;
    }
    if (PosizioneCoincidente(gruppo, porto.Latitudine, porto.Longitudine)) {
        Messaggio("Marivo: Porti", "!", "O", "O", "Stesse coordinate di partenza e d'arrivo..", "",
                  "");
        return epRifiutato;
    }
    // The chart shows the whole world again at its next activation.
    SchemaSalvato() = false;
    const TInserimento valori[] = {{e.La, porto.Latitudine}, {e.Lo, porto.Longitudine}};
    return InserisciValori(valori) ? epInserito : epRipristinato;
}
