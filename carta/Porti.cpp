#include "carta/Porti.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "schema/Ambiente.h"
#include "schema/CanaleMessaggi.h"
#include "schema/Codifica1252.h"
#include "schema/FileAtomico.h"
#include "schema/Formato.h"
#include "schema/Inserimento.h"
#include "schema/Schema.h"

namespace {

constexpr int CampiMassimi = 255;

// The first `massimo` characters of a field (whole UTF-8 sequences; a stray byte counts as one).
std::string_view Taglia(std::string_view campo, std::size_t massimo) {
    if (campo.size() <= massimo) return campo;  // no character is shorter than a byte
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

// The base letter a character is sorted as: lower case, accents dropped; a ligature is spelt out
// as two letters, the second one in `seconda` (0 for none).
char32_t Base(char32_t c, char32_t& seconda) {
    seconda = 0;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
        static constexpr std::string_view BasiLatino1 =
            "aaaaaa2ceeeeiiiidnooooo_ouuuuy22aaaaaa2ceeeeiiiidnooooo_ouuuuy2y";
        static_assert(BasiLatino1.size() == 0x40);
        const char b = BasiLatino1[c - 0xC0];
        if (b != '2') return static_cast<char32_t>(b);
        if (c == 0xC6 || c == 0xE6) {
            seconda = 'e';
            return 'a';
        }
        if (c == 0xDF) {
            seconda = 's';
            return 's';
        }
        seconda = 'h';
        return 't';
    }
    if (c >= 0x100 && c <= 0x17F) {
        const char b = BasiLatinoEsteso[c - 0x100];
        if (b != '2') return static_cast<char32_t>(b);
        seconda = c < 0x140 ? U'j' : U'e';
        return c < 0x140 ? U'i' : U'o';
    }
    return c;
}

char32_t Minuscola(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
}

// The sort characters of a line, one at a time: its base letters, or (Basi false) its characters
// in lower case.
struct TCursoreOrdine {
    std::string_view Testo;
    bool Basi;
    std::size_t Pos = 0;
    char32_t Seconda = 0;  // the second letter of a ligature, still to come

    bool Prossimo(char32_t& c) {
        if (Seconda != 0) {
            c = std::exchange(Seconda, 0);
            return true;
        }
        if (Pos >= Testo.size()) return false;
        c = CarattereUtf8(Testo, Pos);
        c = Basi ? Base(c, Seconda) : Minuscola(c);
        return true;
    }
};

unsigned char MinuscolaAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The sort characters of a and b compared in order, a shorter run first: negative, 0 or positive.
// Computed as it goes, without building the keys: a large file is sorted in the memory of its
// lines alone. Plain ASCII, which is most of every file, is compared a byte at a time.
int ConfrontaLivello(std::string_view a, std::string_view b, bool basi) {
    TCursoreOrdine ca{a, basi};
    TCursoreOrdine cb{b, basi};
    for (;;) {
        while (ca.Seconda == 0 && cb.Seconda == 0 && ca.Pos < a.size() && cb.Pos < b.size()) {
            const auto x = static_cast<unsigned char>(a[ca.Pos]);
            const auto y = static_cast<unsigned char>(b[cb.Pos]);
            if ((x | y) >= 0x80) break;
            if (MinuscolaAscii(x) != MinuscolaAscii(y))
                return MinuscolaAscii(x) < MinuscolaAscii(y) ? -1 : 1;
            ++ca.Pos;
            ++cb.Pos;
        }
        char32_t x = 0;
        char32_t y = 0;
        const bool haA = ca.Prossimo(x);
        const bool haB = cb.Prossimo(y);
        if (!haA || !haB) return haA == haB ? 0 : haA ? 1 : -1;
        if (x != y) return x < y ? -1 : 1;
    }
}

// First the base letters, then the characters themselves (lower case), then the bytes, so that
// "Cadice" and "Càdice" come together and in a fixed order.
bool Precede(std::string_view a, std::string_view b) {
    if (const int r = ConfrontaLivello(a, b, true); r != 0) return r < 0;
    if (a == b) return false;
    if (const int r = ConfrontaLivello(a, b, false); r != 0) return r < 0;
    return a < b;
}

// A valid line in the sort, with the first sixteen bytes of its base letters in UTF-8 as two
// numbers that order as they do (zeros after a shorter run). Lines whose numbers differ are
// ordered without reading them again, which keeps most of the sort of a large file in the cache.
struct TVoceOrdine {
    std::array<std::uint64_t, 2> Prefisso{};
    std::string_view Riga;

    explicit TVoceOrdine(std::string_view riga) : Riga(riga) {
        TCursoreOrdine basi{riga, true};
        std::size_t n = 0;
        const auto aggiungi = [&](unsigned char byte) {
            Prefisso[n / 8] |= std::uint64_t{byte} << (8 * (7 - n % 8));
            ++n;
        };
        for (char32_t c = 0; n < 16 && basi.Prossimo(c);) {
            if (c < 0x80) {
                aggiungi(static_cast<unsigned char>(c));
                continue;
            }
            std::string utf8;  // at most four bytes: no allocation
            AggiungiUtf8(utf8, c);
            for (std::size_t i = 0; i < utf8.size() && n < 16; ++i)
                aggiungi(static_cast<unsigned char>(utf8[i]));
        }
    }

    friend bool operator<(const TVoceOrdine& a, const TVoceOrdine& b) {
        if (a.Prefisso[0] != b.Prefisso[0]) return a.Prefisso[0] < b.Prefisso[0];
        if (a.Prefisso[1] != b.Prefisso[1]) return a.Prefisso[1] < b.Prefisso[1];
        return Precede(a.Riga, b.Riga);
    }
};

// UTF-16 after its byte-order mark: an unpaired surrogate, and a last odd byte, become U+FFFD.
std::string Utf8DaUtf16(std::string_view dati, bool grandeFine) {
    std::string utf8;
    utf8.reserve(dati.size() / 2 + dati.size() / 8);
    const auto unita = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(dati[i]);
        const auto b = static_cast<unsigned char>(dati[i + 1]);
        return grandeFine ? (a << 8) | b : (b << 8) | a;
    };
    std::size_t i = 0;
    for (; i + 1 < dati.size(); i += 2) {
        char32_t c = unita(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < dati.size()) {
            const char32_t basso = unita(i + 2);
            if (basso >= 0xDC00 && basso <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (basso - 0xDC00);
                i += 2;
            }
        }
        AggiungiUtf8(utf8, c >= 0xD800 && c <= 0xDFFF ? char32_t{0xFFFD} : c);
    }
    if (i < dati.size()) AggiungiUtf8(utf8, 0xFFFD);
    return utf8;
}

// The file's text in UTF-8: a view of `testo` when it is UTF-8 already (its mark dropped),
// otherwise of `convertito`, which then holds it converted from UTF-16 (after its mark) or
// Windows-1252.
std::string_view TestoUtf8(std::string_view testo, std::string& convertito) {
    constexpr std::string_view MarcaUtf8 = "\xEF\xBB\xBF";
    constexpr std::string_view MarcaUtf16Le = "\xFF\xFE";
    constexpr std::string_view MarcaUtf16Be = "\xFE\xFF";
    if (testo.starts_with(MarcaUtf16Le) || testo.starts_with(MarcaUtf16Be)) {
        convertito = Utf8DaUtf16(testo.substr(2), testo.starts_with(MarcaUtf16Be));
        return convertito;
    }
    if (testo.starts_with(MarcaUtf8)) testo.remove_prefix(MarcaUtf8.size());
    if (Utf8Valido(testo)) return testo;
    convertito = Utf8Da1252(testo);
    return convertito;
}

// Hands every line to `riga` in file order, as a text list loads them: CR LF, LF or CR end a
// line; a last line end adds no line. Gives the number of lines.
template <class F>
std::size_t PerOgniRiga(std::string_view testo, F&& riga) {
    std::size_t righe = 0;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = inizio;
        while (fine < testo.size() && testo[fine] != '\r' && testo[fine] != '\n') ++fine;
        riga(testo.substr(inizio, fine - inizio));
        ++righe;
        if (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n') ++fine;
        inizio = fine + 1;
    }
    return righe;
}

// The fields 0 … n of a line, each handed to `campo` as a view of the line, before it is cut to
// its 255 characters; gives the number of separating commas consumed.
template <class F>
int SeparaCampi(std::string_view riga, int n, F&& campo) {
    std::string_view resto = riga;
    int virgole = 0;
    for (int j = 0; j <= n; ++j) {
        std::string_view testo;
        if (!resto.empty() && resto.front() == '"') {
            resto.remove_prefix(1);
            const std::size_t chiusa = resto.find('"');
            if (chiusa != std::string_view::npos) {
                testo = resto.substr(0, chiusa);
                resto.remove_prefix(chiusa + 1);
            }
        } else {
            testo = resto.substr(0, resto.find(','));
        }
        campo(j, testo);
        const std::size_t virgola = resto.find(',');
        if (virgola != std::string_view::npos) {
            resto.remove_prefix(virgola + 1);
            ++virgole;
        }
    }
    return virgole;
}

struct TCampiPorto {
    std::array<std::string_view, 3> Campi;
    bool Valida = false;
};

TCampiPorto CampiPorto(std::string_view riga) {
    TCampiPorto r;
    r.Valida = SeparaCampi(riga, 2, [&r](int j, std::string_view campo) {
                   r.Campi[static_cast<std::size_t>(j)] = Taglia(campo, LunghezzaCampoPorto);
               }) == 2;
    return r;
}

bool RigaValida(std::string_view riga) {
    return SeparaCampi(riga, 2, [](int, std::string_view) {}) == 2;
}

// The invalid lines that get a message of their own: the first ones in the sort order, kept as
// they come without holding the others, and how many there are in all.
class TRigheErrate {
  public:
    void Aggiungi(std::string_view riga) {
        ++totale;
        // One more than are shown: when it is the only one left, it is shown too.
        if (prime.size() == RigheErrateMostrate + 1 && !Precede(riga, prime.back())) return;
        prime.insert(std::upper_bound(prime.begin(), prime.end(), riga, Precede), riga);
        if (prime.size() > RigheErrateMostrate + 1) prime.pop_back();
    }

    void Segnala(const std::string& nomeFile) const {
        const std::size_t mostrate =
            totale <= prime.size() ? prime.size() : std::min(prime.size(), RigheErrateMostrate);
        for (std::size_t i = 0; i < mostrate; ++i)
            Messaggio("Marivo: Porti", "I", "O", "O", nomeFile,
                      "Probabile errore nel file.\r\rRiga: " + std::string(prime[i]), "");
        if (totale > mostrate)
            Messaggio("Marivo: Porti", "I", "O", "O", nomeFile,
                      "Probabile errore nel file.\r\rAltre " +
                          FormattaNumero(static_cast<double>(totale - mostrate), "0") +
                          " righe errate sono state tralasciate.",
                      "");
    }

  private:
    std::vector<std::string_view> prime;
    std::size_t totale = 0;
};

TElencoPorti PortiDaUtf8(std::string_view testo, const std::string& nomeFile) {
    // Two passes over the lines, so that only the valid ones are held, in a list of their exact
    // size.
    TRigheErrate errate;
    std::size_t valide = 0;
    const std::size_t righe = PerOgniRiga(testo, [&](std::string_view riga) {
        if (RigaValida(riga))
            ++valide;
        else
            errate.Aggiungi(riga);
    });
    std::vector<TVoceOrdine> ordine;
    ordine.reserve(valide);
    PerOgniRiga(testo, [&](std::string_view riga) {
        if (RigaValida(riga)) ordine.emplace_back(riga);
    });
    // Lines that are equal for the order are equal bytes, so a stable sort is not needed.
    std::sort(ordine.begin(), ordine.end());

    TElencoPorti elenco;
    elenco.Abilitato = righe > 0;
    elenco.Porti.reserve(ordine.size());
    for (std::size_t i = 0; i < ordine.size(); ++i) {
        // The lines are taken out of file order: asking for a later one early hides most of the
        // wait for memory on a large file.
        if (i + 16 < ordine.size()) __builtin_prefetch(ordine[i + 16].Riga.data());
        const TCampiPorto campi = CampiPorto(ordine[i].Riga);
        elenco.Porti.push_back({std::string(campi.Campi[0]), CoordinataPorto(campi.Campi[1]),
                                CoordinataPorto(campi.Campi[2])});
    }
    errate.Segnala(nomeFile);
    return elenco;
}

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

TCampiRiga CampiRiga(std::string_view riga, int n) {
    TCampiRiga risultato;
    if (n < 0 || n > CampiMassimi) return risultato;
    risultato.Campi.reserve(static_cast<std::size_t>(n) + 1);
    const int virgole = SeparaCampi(riga, n, [&risultato](int, std::string_view campo) {
        risultato.Campi.emplace_back(Taglia(campo, LunghezzaCampoPorto));
    });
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
    return Precede(a, b);
}

std::string FilePorti() {
    return CartellaDati() + NomeFilePorti;
}

TElencoPorti PortiDaTesto(std::string_view testo, const std::string& nomeFile) {
    std::string convertito;
    return PortiDaUtf8(TestoUtf8(testo, convertito), nomeFile);
}

TElencoPorti LeggiPorti() {
    const std::string nome = FilePorti();
    if (!FileEsiste(nome)) return {};
    std::string testo;
    if (LeggiFile(nome, testo, {DimensioneMassimaPorti}) != TEsitoLettura::Letto) {
        Messaggio("Marivo: Porti", "!", "O", "O", nome, "Errore nella lettura del file.", "");
        return {};
    }
    std::string convertito;
    const std::string_view utf8 = TestoUtf8(testo, convertito);
    // A converted file is read from its copy alone.
    if (utf8.data() == convertito.data()) std::string().swap(testo);
    return PortiDaUtf8(utf8, nome);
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
