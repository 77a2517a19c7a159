#include "nucleo/carta/Porti.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"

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

// A valid line in the sort: where it begins in the text, and the first sixteen bytes of its base
// letters in UTF-8 as four numbers that order as they do (zeros after a shorter run). Lines whose
// numbers differ are ordered without reading them again, which keeps most of the sort of a large
// file in the cache; twenty bytes a line.
struct TVoceOrdine {
    std::array<std::uint32_t, 4> Prefisso{};
    std::uint32_t Inizio = 0;

    TVoceOrdine(std::string_view riga, std::uint32_t inizio) : Inizio(inizio) {
        TCursoreOrdine basi{riga, true};
        std::size_t n = 0;
        const auto aggiungi = [&](unsigned char byte) {
            Prefisso[n / 4] |= std::uint32_t{byte} << (8 * (3 - n % 4));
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
};

// The line that begins at `inizio` of a text whose lines each end with a line feed.
std::string_view RigaA(std::string_view testo, std::size_t inizio) {
    const std::size_t fine = testo.find('\n', inizio);
    return testo.substr(inizio, fine - inizio);
}

// UTF-16 after its byte-order mark, appended to `utf8`: an unpaired surrogate, and a last odd
// byte, become U+FFFD.
void AggiungiDaUtf16(std::string_view dati, bool grandeFine, std::string& utf8) {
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
}

// The UTF-8 of each byte read as Windows-1252.
const std::array<std::string, 256>& Utf8Di1252() {
    static const std::array<std::string, 256> utf8 = [] {
        std::array<std::string, 256> t;
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = Utf8Da1252(std::string(1, static_cast<char>(b)));
        return t;
    }();
    return utf8;
}

// Whether a text handed over in blocks is well-formed UTF-8. A block is cut before the lead byte
// of a sequence its end may cut short, which waits for the next block: a text is well-formed when
// the pieces between such bytes are.
class TVerificaUtf8 {
  public:
    void Aggiungi(std::string_view dati) {
        if (!valido) return;
        std::string unito;
        if (!coda.empty()) {
            unito = coda + std::string(dati);
            dati = unito;
        }
        std::size_t taglio = dati.size();
        for (std::size_t k = 1; k <= 4 && k <= dati.size(); ++k) {
            const auto b = static_cast<unsigned char>(dati[dati.size() - k]);
            if ((b & 0xC0) == 0x80) continue;
            if (b >= 0xC0) taglio = dati.size() - k;
            break;
        }
        valido = Utf8Valido(dati.substr(0, taglio));
        coda = std::string(dati.substr(taglio));
    }
    bool Valido() const { return valido && Utf8Valido(coda); }

  private:
    bool valido = true;
    std::string coda;
};

// The file's text in UTF-8, built from its content handed over in blocks, without a second copy
// of it: UTF-16 (after its mark) is converted as it comes; anything else is kept as it comes (a
// UTF-8 mark dropped) and, when it turns out not to be UTF-8, converted from Windows-1252 in
// place. A first reading with Misura set only counts the bytes the text needs (Necessari), so that
// the second one, given that count, holds the text in one piece of exactly its size.
class TTestoPorti {
  public:
    static constexpr std::size_t Misura = std::numeric_limits<std::size_t>::max();
    explicit TTestoPorti(std::size_t necessari) : necessari(necessari) {}

    void Blocco(std::string_view dati) {
        if (codifica == cdIgnota) {
            // The marks are read whole, however the first bytes come.
            testa.append(dati);
            if (testa.size() < 3) return;
            Decidi();
            return;
        }
        Accoda(dati);
    }

    std::string Fine() {
        if (codifica == cdIgnota) Decidi();
        if (Utf16()) {
            AggiungiDaUtf16(resto, codifica == cdUtf16Be, Uscita());
            lunghezza16 += std::exchange(prova, {}).size();
        } else if (necessari != Misura && !Utf8Valido(testo)) {
            Da1252();
        }
        return std::move(testo);
    }

    // After Fine, for a reading with Misura.
    std::size_t Necessari() const {
        if (Utf16()) return lunghezza16;
        return verifica.Valido() ? grezzi : std::max(grezzi, lunghezza1252);
    }

  private:
    enum TCodifica : std::uint8_t { cdIgnota, cdTale, cdUtf16Le, cdUtf16Be };

    bool Utf16() const { return codifica == cdUtf16Le || codifica == cdUtf16Be; }
    std::string& Uscita() { return necessari == Misura ? prova : testo; }

    void Decidi() {
        constexpr std::string_view MarcaUtf8 = "\xEF\xBB\xBF";
        const std::string_view t = testa;
        std::string_view dopo = t;
        if (t.starts_with("\xFF\xFE") || t.starts_with("\xFE\xFF")) {
            codifica = t.starts_with("\xFE\xFF") ? cdUtf16Be : cdUtf16Le;
            dopo.remove_prefix(2);
        } else {
            codifica = cdTale;
            if (t.starts_with(MarcaUtf8)) dopo.remove_prefix(MarcaUtf8.size());
        }
        if (necessari != Misura) testo.reserve(necessari);
        Accoda(dopo);
        std::string().swap(testa);
    }

    void Accoda(std::string_view dati) {
        if (codifica == cdTale) {
            if (necessari != Misura) {
                testo.append(dati);
                return;
            }
            grezzi += dati.size();
            for (const char c : dati)
                lunghezza1252 += Utf8Di1252()[static_cast<unsigned char>(c)].size();
            verifica.Aggiungi(dati);
            return;
        }
        // Whole units only, and a high surrogate waits for the unit that may complete it.
        std::string_view v = dati;
        if (!resto.empty()) {
            resto.append(dati);
            v = resto;
        }
        std::size_t n = v.size() & ~std::size_t{1};
        if (n >= 2) {
            const auto a = static_cast<unsigned char>(v[n - 2]);
            const auto b = static_cast<unsigned char>(v[n - 1]);
            const unsigned alto = codifica == cdUtf16Be ? a : b;
            if (alto >= 0xD8 && alto <= 0xDB) n -= 2;
        }
        AggiungiDaUtf16(v.substr(0, n), codifica == cdUtf16Be, Uscita());
        lunghezza16 += std::exchange(prova, {}).size();
        std::string rimasto(v.substr(n));
        resto.swap(rimasto);
    }

    // Each byte becomes the UTF-8 of its character, written from the end backwards over the
    // text itself when the room reserved holds the result.
    void Da1252() {
        const auto& utf8 = Utf8Di1252();
        std::size_t lunghezza = 0;
        for (const char c : testo) lunghezza += utf8[static_cast<unsigned char>(c)].size();
        if (lunghezza > testo.capacity()) {
            testo = Utf8Da1252(testo);
            return;
        }
        std::size_t da = testo.size();
        testo.resize(lunghezza);
        for (std::size_t a = lunghezza; da > 0;) {
            const char c = testo[--da];
            if (static_cast<unsigned char>(c) < 0x80) {
                testo[--a] = c;
                continue;
            }
            const std::string& u = utf8[static_cast<unsigned char>(c)];
            a -= u.size();
            std::memcpy(testo.data() + a, u.data(), u.size());
        }
    }

    std::size_t necessari;
    TCodifica codifica = cdIgnota;
    std::string testa;  // the first bytes, until the marks can be told
    std::string resto;  // UTF-16 bytes that wait for the next block
    std::string testo;
    // What a reading with Misura counts.
    std::string prova;  // one block's UTF-16 converted, to be counted
    std::size_t grezzi = 0;
    std::size_t lunghezza1252 = 0;
    std::size_t lunghezza16 = 0;
    TVerificaUtf8 verifica;
};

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
            Messaggio(Tr("Marivo: Porti"), "I", "O", "O", nomeFile,
                      Componi(Tr("Probabile errore nel file.\r\rRiga: %s"), {prime[i]}), "");
        if (totale > mostrate)
            Messaggio(Tr("Marivo: Porti"), "I", "O", "O", nomeFile,
                      Componi(Tr("Probabile errore nel file.\r\rAltre %s righe errate sono state "
                                 "tralasciate."),
                              {FormattaNumero(static_cast<double>(totale - mostrate), "0")}),
                      "");
    }

  private:
    std::vector<std::string_view> prime;
    std::size_t totale = 0;
};

// The largest text whose lines the list can address.
constexpr std::size_t TestoMassimo = std::numeric_limits<std::uint32_t>::max();

TElencoPorti PortiDaUtf8(std::string testo, const std::string& nomeFile) {
    // Every line ends with a line end, so that the valid lines, moved to the front with a line
    // feed each, never pass over what is still to be read.
    if (!testo.empty() && testo.back() != '\r' && testo.back() != '\n') testo += '\n';
    TRigheErrate errate;
    std::size_t valide = 0;
    std::size_t tenuti = 0;  // bytes of the valid lines and their line feeds
    const std::size_t righe = PerOgniRiga(testo, [&](std::string_view riga) {
        if (RigaValida(riga)) {
            ++valide;
            tenuti += riga.size() + 1;
        } else {
            errate.Aggiungi(riga);
        }
    });
    if (tenuti > TestoMassimo) {
        Errore(Tr("Marivo: Porti"), nomeFile, Tr("Errore nella lettura del file."));
        return {};
    }
    // Before the invalid lines are written over.
    errate.Segnala(nomeFile);

    std::vector<TVoceOrdine> ordine;
    ordine.reserve(valide);
    std::size_t scritto = 0;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        std::size_t fine = inizio;
        while (fine < testo.size() && testo[fine] != '\r' && testo[fine] != '\n') ++fine;
        const std::size_t prossima =
            fine +
            (fine + 1 < testo.size() && testo[fine] == '\r' && testo[fine + 1] == '\n' ? 2 : 1);
        const std::string_view riga(testo.data() + inizio, fine - inizio);
        if (RigaValida(riga)) {
            std::memmove(testo.data() + scritto, riga.data(), riga.size());
            const std::string_view spostata(testo.data() + scritto, riga.size());
            ordine.emplace_back(spostata, static_cast<std::uint32_t>(scritto));
            scritto += riga.size();
            testo[scritto++] = '\n';
        }
        inizio = prossima;
    }
    testo.resize(scritto);
    // Lines that are equal for the order are equal bytes, so a stable sort is not needed.
    const std::string_view tenuto = testo;
    std::sort(ordine.begin(), ordine.end(), [tenuto](const TVoceOrdine& a, const TVoceOrdine& b) {
        if (a.Prefisso != b.Prefisso) return a.Prefisso < b.Prefisso;
        return Precede(RigaA(tenuto, a.Inizio), RigaA(tenuto, b.Inizio));
    });
    std::vector<std::uint32_t> inizi(ordine.size());
    for (std::size_t i = 0; i < ordine.size(); ++i) inizi[i] = ordine[i].Inizio;
    std::vector<TVoceOrdine>().swap(ordine);
    return TElencoPorti(std::move(testo), std::move(inizi), righe > 0);
}

// The text of the content that `leggi` hands over in blocks (false when it cannot be read), read
// twice: once to count, once to keep.
bool TestoUtf8(const std::function<bool(const TBloccoFile&)>& leggi, std::string& testo) {
    TTestoPorti misura(TTestoPorti::Misura);
    if (!leggi([&misura](const char* dati, std::size_t n) {
            misura.Blocco({dati, n});
            return true;
        }))
        return false;
    misura.Fine();
    // One byte more for the line feed a last line may lack.
    TTestoPorti utf8(misura.Necessari() + 1);
    if (!leggi([&utf8](const char* dati, std::size_t n) {
            utf8.Blocco({dati, n});
            return true;
        }))
        return false;
    testo = utf8.Fine();
    return true;
}

// The text of a ports file in UTF-8, through the guarded read; false when it cannot be read.
bool LeggiTestoPorti(const std::string& nome, std::string& testo) {
    const auto leggi = [&nome](const TBloccoFile& blocco) {
        return LeggiFileABlocchi(nome, blocco, {DimensioneMassimaPorti}) == TEsitoLettura::Letto;
    };
    return TestoUtf8(leggi, testo);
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

std::string FileMieiPorti() {
    return CartellaProgramma() + NomeFileMieiPorti;
}

TElencoPorti::TElencoPorti(std::string righe, std::vector<std::uint32_t> inizi, bool abilitato)
    : Abilitato(abilitato), righe(std::move(righe)), inizi(std::move(inizi)) {}

TElencoPorti TElencoPorti::Unisci(TElencoPorti spediti, TElencoPorti miei) {
    if (miei.Numero() == 0) {
        spediti.Abilitato = spediti.Abilitato || miei.Abilitato;
        return spediti;
    }
    if (spediti.righe.size() + miei.righe.size() > TestoMassimo) return spediti;
    TElencoPorti r;
    r.Abilitato = true;
    r.inizioMiei = static_cast<std::uint32_t>(spediti.righe.size());
    r.righe = std::move(spediti.righe);
    r.righe += miei.righe;
    std::string().swap(miei.righe);
    for (std::uint32_t& inizio : miei.inizi) inizio += r.inizioMiei;
    r.inizi.resize(spediti.inizi.size() + miei.inizi.size());
    const std::string_view testo = r.righe;
    std::merge(spediti.inizi.begin(), spediti.inizi.end(), miei.inizi.begin(), miei.inizi.end(),
               r.inizi.begin(), [testo](std::uint32_t a, std::uint32_t b) {
                   return Precede(RigaA(testo, a), RigaA(testo, b));
               });
    return r;
}

TPorto TElencoPorti::Porto(std::size_t i) const {
    const TCampiPorto campi = CampiPorto(RigaA(righe, inizi[i]));
    TPorto p{std::string(campi.Campi[0]), CoordinataPorto(campi.Campi[1]),
             CoordinataPorto(campi.Campi[2])};
    if (Mio(i)) p.Nome += MarcaMieiPorti;
    return p;
}

std::vector<TPorto> TElencoPorti::Porti() const {
    std::vector<TPorto> porti;
    porti.reserve(Numero());
    for (std::size_t i = 0; i < Numero(); ++i) porti.push_back(Porto(i));
    return porti;
}

TElencoPorti PortiDaTesto(std::string_view testo, const std::string& nomeFile) {
    std::string utf8;
    TestoUtf8([testo](const TBloccoFile& blocco) { return blocco(testo.data(), testo.size()); },
              utf8);
    return PortiDaUtf8(std::move(utf8), nomeFile);
}

TElencoPorti LeggiFilePorti(const std::string& nome) {
    if (!FileEsiste(nome)) return {};
    std::string testo;
    if (!LeggiTestoPorti(nome, testo)) {
        Errore(Tr("Marivo: Porti"), nome, Tr("Errore nella lettura del file."));
        return {};
    }
    return PortiDaUtf8(std::move(testo), nome);
}

TElencoPorti LeggiPorti() {
    TElencoPorti spediti = LeggiFilePorti(FilePorti());
    return TElencoPorti::Unisci(std::move(spediti), LeggiFilePorti(FileMieiPorti()));
}

std::string RigaPorto(const TPorto& porto) {
    std::string nome(Taglia(porto.Nome, LunghezzaCampoPorto));
    for (char& c : nome)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (nome.find(',') != std::string::npos || nome.starts_with('"')) {
        std::replace(nome.begin(), nome.end(), '"', '\'');
        nome = '"' + nome + '"';
    }
    return nome + ',' + FormattaNumero(porto.Latitudine, "0.######") + ',' +
           FormattaNumero(porto.Longitudine, "0.######");
}

TEsitoMieiPorti AggiungiMieiPorti(const std::vector<TPorto>& luoghi, std::string_view titolo) {
    TEsitoMieiPorti esito;
    const std::string nome = FileMieiPorti();
    // Two programs adding at once: each reads what the other wrote.
    const TBloccoCartella blocco(nome, mbEsclusivo);
    if (blocco.Esito() == ebOccupato) {
        Errore(titolo, nome, Tr("Errore nella scrittura del file."));
        return esito;
    }
    std::string testo;
    if (FileEsiste(nome) && !LeggiTestoPorti(nome, testo)) {
        Errore(titolo, nome, Tr("Errore nella lettura del file."));
        return esito;
    }
    using TChiave = std::tuple<std::string, double, double>;
    std::set<TChiave> presenti;
    const auto chiave = [](std::string_view riga) {
        const TCampiPorto c = CampiPorto(riga);
        return TChiave{std::string(c.Campi[0]), CoordinataPorto(c.Campi[1]),
                       CoordinataPorto(c.Campi[2])};
    };
    PerOgniRiga(testo, [&](std::string_view riga) {
        if (RigaValida(riga)) presenti.insert(chiave(riga));
    });
    std::string nuove;
    for (const TPorto& p : luoghi) {
        const std::string riga = RigaPorto(p);
        if (!presenti.insert(chiave(riga)).second) {
            ++esito.Presenti;
            continue;
        }
        nuove += riga + '\n';
        ++esito.Aggiunti;
    }
    if (nuove.empty()) {
        esito.Scritto = true;
        return esito;
    }
    if (!testo.empty() && testo.back() != '\n' && testo.back() != '\r') testo += '\n';
    testo += nuove;
    if (testo.size() > DimensioneMassimaPorti || !ScriviFileAtomico(nome, std::move(testo))) {
        Errore(titolo, nome, Tr("Errore nella scrittura del file."));
        esito.Aggiunti = 0;
        esito.Presenti = 0;
        return esito;
    }
    esito.Scritto = true;
    return esito;
}

namespace {
// The last port given to the departure and to the arrival.
std::array<TPorto, 2> portiEstremi;
TPorto& PortoDato(int gruppo) {
    return portiEstremi[gruppo == grArrivo ? 1 : 0];
}
}  // namespace

std::string PortoEstremo(int gruppo) {
    if (gruppo != grPartenza && gruppo != grArrivo) return {};
    const TPorto& p = PortoDato(gruppo);
    const TEstremo& e = Estremo(gruppo);
    const auto uguale = [](TElemento x, double valore) {
        const double v = Valore(x);
        return Inserito(Stato(x)) && std::memcmp(&v, &valore, sizeof v) == 0;
    };
    if (p.Nome.empty() || !uguale(e.La, p.Latitudine) || !uguale(e.Lo, p.Longitudine)) return {};
    std::string_view nome = p.Nome;
    if (nome.ends_with(MarcaMieiPorti)) nome.remove_suffix(MarcaMieiPorti.size());
    return std::string(nome);
}

void AzzeraPortiEstremi() {
    portiEstremi = {};
}

TEsitoPorto InserisciPorto(int gruppo, const TPorto& porto) {
    if (gruppo != grPartenza && gruppo != grArrivo) return epRifiutato;
    const TEstremo& e = Estremo(gruppo);
    if (!ModificaConsentita(e.La.Gruppo, e.La.Elemento) ||
        !ModificaConsentita(e.Lo.Gruppo, e.Lo.Elemento)) {
        return epRifiutato;
    }
    if (PosizioneCoincidente(gruppo, porto.Latitudine, porto.Longitudine)) {
        Errore(Tr("Marivo: Porti"), Tr("Stesse coordinate di partenza e d'arrivo.."));
        return epRifiutato;
    }
    // The chart shows the whole world again at its next activation.
    SchemaSalvato() = false;
    const TInserimento valori[] = {{e.La, porto.Latitudine}, {e.Lo, porto.Longitudine}};
    if (!InserisciValori(valori)) return epRipristinato;
    PortoDato(gruppo) = porto;
    return epInserito;
}
