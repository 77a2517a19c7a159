/*
 * Streams a GPX document through expat, gathers its waypoints and route points, and adds them to
 * the user's ports. Expat's callbacks land in TStato: Inizio classifies an opening element and
 * pushes its type on Pila, Caratteri collects the text of a name, and Fine pops the type and
 * stores what was completed, places going through Aggiungi. TLettoreGpx takes blocks in Blocco and
 * then hands over the list in its own Fine, but only if the whole document parsed. ImportaPortiGpx
 * joins this reader to the file, the ports and the messages.
 */
#include "nucleo/carta/ImportaGpx.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"

namespace {

// Names arrive as namespace + separator + local name; a namespace never holds a blank (an
// attribute's value has its blanks made spaces), the local name neither.
constexpr char Separatore = ' ';

bool NamespaceGpx(std::string_view ns) {
    // GPX 1.0 files are found without a namespace too.
    return ns.empty() || ns == "http://www.topografix.com/GPX/1/0" ||
           ns == "http://www.topografix.com/GPX/1/1";
}

// Enough for 255 characters of any script; the rest of a longer name is not kept.
constexpr std::size_t NomeMassimo = 4096;

enum TTipo : std::uint8_t { tpAltro, tpGpx, tpWpt, tpRte, tpRtept, tpNome };

// A point with a bad position is still carried along, with Valido false, until Aggiungi counts it,
// so the numbers given to unnamed places do not shift.
struct TPuntoLetto {
    std::string Nome;
    double Lat = 0;
    double Lon = 0;
    bool Valido = false;
};

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A decimal number of an attribute: blanks around it allowed, nothing else.
bool Numero(const char* testo, double& valore) {
    std::string_view t = testo;
    while (!t.empty() && Blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && Blank(t.back())) t.remove_suffix(1);
    // from_chars takes a minus but no plus, so one plus is removed here; "++5" is refused.
    if (t.starts_with('+')) t.remove_prefix(1);
    if (t.empty() || t.front() == '+') return false;
    // A period is the decimal point whatever the locale. The end must be reached, so "45.5N" fails
    // at the N; isfinite refuses "inf" and "nan", which from_chars accepts.
    const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), valore);
    return errore == std::errc{} && fine == t.data() + t.size() && std::isfinite(valore);
}

std::string Numerato(std::string_view nome, std::size_t n) {
    return std::string(nome) + (nome.empty() ? "" : " ") +
           FormattaNumero(static_cast<double>(n), "0");
}

}  // namespace

struct TLettoreGpx::TStato {
    XML_Parser Parser = nullptr;
    TLuoghiGpx Letti;
    bool Radice = false;    // the root element has been seen
    std::string Namespace;  // the root's
    // The types of the open elements, root first: within a route point's name, tpGpx, tpRte,
    // tpRtept, tpNome. Inizio pushes and Fine pops, so the two must stay paired.
    std::vector<TTipo> Pila;
    std::string Testo;  // of the <name> being read
    TPuntoLetto Punto;  // the <wpt> or <rtept> being read
    std::string NomeRotta;
    // Held until the route closes, because the route's name, which unnamed points need, may come
    // after them.
    std::vector<TPuntoLetto> PuntiRotta;
    std::size_t Punti = 0;
    std::size_t Rotte = 0;
    // The parse stopped: its error and the line where it stopped.
    bool Fermo = false;
    XML_Error Errore = XML_ERROR_NONE;
    std::uint64_t RigaErrore = 0;

    // After a failure Fermo keeps later blocks from the parser; the error and its line are saved
    // at once for TLettoreGpx::Fine.
    bool Analizza(const char* dati, int n, bool ultimo) {
        if (Fermo) return false;
        if (XML_Parse(Parser, dati, n, ultimo ? XML_TRUE : XML_FALSE) == XML_STATUS_OK) return true;
        Fermo = true;
        Errore = XML_GetErrorCode(Parser);
        RigaErrore = XML_GetCurrentLineNumber(Parser);
        return false;
    }

    // The type depends on the parent as well as the name: a "name" directly under the root is
    // tpAltro, under a waypoint it is tpNome.
    TTipo Tipo(std::string_view nome) const {
        const std::size_t s = nome.rfind(Separatore);
        const std::string_view ns = s == std::string_view::npos ? "" : nome.substr(0, s);
        const std::string_view locale = s == std::string_view::npos ? nome : nome.substr(s + 1);
        if (ns != Namespace) return tpAltro;
        const TTipo padre = Pila.empty() ? tpAltro : Pila.back();
        if (padre == tpGpx && locale == "wpt") return tpWpt;
        if (padre == tpGpx && locale == "rte") return tpRte;
        if (padre == tpRte && locale == "rtept") return tpRtept;
        if ((padre == tpWpt || padre == tpRte || padre == tpRtept) && locale == "name")
            return tpNome;
        return tpAltro;
    }

    void Inizio(const char* nome, const char** attributi) {
        if (!Radice) {
            Radice = true;
            const std::string_view n = nome;
            const std::size_t s = n.rfind(Separatore);
            // Copied, because nome is the parser's own and lasts only for this call, while Tipo
            // compares every later element with it.
            Namespace = s == std::string_view::npos ? "" : std::string(n.substr(0, s));
            const std::string_view locale = s == std::string_view::npos ? n : n.substr(s + 1);
            if (locale != "gpx" || !NamespaceGpx(Namespace)) {
                // Makes XML_Parse fail with XML_ERROR_ABORTED, by which TLettoreGpx::Fine tells a
                // foreign root from damaged XML.
                XML_StopParser(Parser, XML_FALSE);
                return;
            }
            Letti.Gpx = true;
            Pila.push_back(tpGpx);
            return;
        }
        // Within something we do not read, nothing is read.
        const TTipo tipo = !Pila.empty() && Pila.back() == tpAltro ? tpAltro : Tipo(nome);
        Pila.push_back(tipo);
        if (tipo == tpWpt || tipo == tpRtept) {
            Punto = {};
            bool lat = false;
            bool lon = false;
            // Names and values alternate, ended by a null. Expat gives an attribute without a
            // prefix no namespace, so plain "lat" and "lon" match.
            for (const char** a = attributi; a[0] != nullptr; a += 2) {
                const std::string_view chiave = a[0];
                if (chiave == "lat") lat = Numero(a[1], Punto.Lat);
                if (chiave == "lon") lon = Numero(a[1], Punto.Lon);
            }
            // The limits themselves are valid: 90 passes, 90.1 does not. A missing attribute
            // leaves its flag false.
            Punto.Valido = lat && lon && std::fabs(Punto.Lat) <= 90 && std::fabs(Punto.Lon) <= 180;
        } else if (tipo == tpRte) {
            NomeRotta.clear();
            PuntiRotta.clear();
        } else if (tipo == tpNome) {
            Testo.clear();
        }
    }

    void Fine() {
        // After XML_StopParser expat may still report the end of an empty root element, whose type
        // was never pushed.
        if (Pila.empty()) return;
        const TTipo tipo = Pila.back();
        Pila.pop_back();
        switch (tipo) {
            case tpNome: {
                // Pila cannot be empty here: Tipo gives tpNome only under a waypoint, a route or a
                // route point.
                const TTipo padre = Pila.back();
                std::string nome;
                // Leading blanks are skipped and a run of blanks leaves one; a last one is removed
                // after the loop. "  Porto \n Vecchio " becomes "Porto Vecchio".
                for (const char c : Testo) {
                    if (!Blank(c)) {
                        nome += c;
                    } else if (!nome.empty() && nome.back() != ' ') {
                        nome += ' ';
                    }
                }
                if (!nome.empty() && nome.back() == ' ') nome.pop_back();
                (padre == tpRte ? NomeRotta : Punto.Nome) = std::move(nome);
                break;
            }
            case tpWpt:
                // Counted before the position is checked: if the first waypoint is left out, an
                // unnamed second one is still "Punto 2".
                ++Punti;
                if (Punto.Nome.empty()) Punto.Nome = Numerato("Punto", Punti);
                Aggiungi(std::move(Punto));
                break;
            case tpRtept:
                PuntiRotta.push_back(std::move(Punto));
                break;
            case tpRte: {
                ++Rotte;
                if (NomeRotta.empty()) NomeRotta = Numerato("Rotta", Rotte);
                for (std::size_t i = 0; i < PuntiRotta.size(); ++i) {
                    TPuntoLetto& p = PuntiRotta[i];
                    if (p.Nome.empty()) p.Nome = Numerato(NomeRotta, i + 1);
                    Aggiungi(std::move(p));
                }
                PuntiRotta.clear();
                break;
            }
            default:
                break;
        }
    }

    void Aggiungi(TPuntoLetto p) {
        if (!p.Valido) {
            ++Letti.FuoriCampo;
            return;
        }
        Letti.Luoghi.push_back({std::move(p.Nome), p.Lat, p.Lon});
    }

    void Caratteri(const char* dati, int n) {
        // Text in an element nested within the name is not taken, since tpAltro is then on top.
        if (Pila.empty() || Pila.back() != tpNome) return;
        // Expat may deliver one text in several calls, so the pieces are appended up to the limit
        // in bytes: with 4090 held and 10 arriving, posto is 6 and the last 4 are dropped.
        const std::size_t posto = NomeMassimo - std::min(NomeMassimo, Testo.size());
        Testo.append(dati, std::min(posto, static_cast<std::size_t>(n)));
    }
};

TLettoreGpx::TLettoreGpx() : stato(new TStato) {
    stato->Parser = XML_ParserCreateNS(nullptr, Separatore);
    XML_SetUserData(stato->Parser, stato);
    // Lambdas without captures serve as C callbacks and find the state through the user data. The
    // end handler needs no name: Pila knows which element closes.
    XML_SetElementHandler(
        stato->Parser,
        [](void* s, const XML_Char* nome, const XML_Char** attributi) {
            static_cast<TStato*>(s)->Inizio(nome, attributi);
        },
        [](void* s, const XML_Char*) { static_cast<TStato*>(s)->Fine(); });
    XML_SetCharacterDataHandler(stato->Parser, [](void* s, const XML_Char* dati, int n) {
        static_cast<TStato*>(s)->Caratteri(dati, n);
    });
}

TLettoreGpx::~TLettoreGpx() {
    // The parser goes first, as its pointer is kept in stato.
    XML_ParserFree(stato->Parser);
    delete stato;
}

bool TLettoreGpx::Blocco(const char* dati, std::size_t n) {
    // Handed to the parser in pieces it can take whole (its length is an int).
    constexpr std::size_t Pezzo = std::size_t{1} << 20;
    // 2.5 MiB goes in as two pieces of 1 MiB and one of half that; an empty block never reaches
    // the parser.
    while (n > 0) {
        const std::size_t k = std::min(n, Pezzo);
        if (!stato->Analizza(dati, static_cast<int>(k), false)) return false;
        dati += k;
        n -= k;
    }
    return true;
}

TLuoghiGpx TLettoreGpx::Fine() {
    TLuoghiGpx r;
    // The closing call lets expat report a document that ends too early, such as one with an
    // element left open.
    if (!stato->Fermo) stato->Analizza(nullptr, 0, true);
    if (stato->Fermo) {
        // Stopped at a root that is not GPX: no XML fault to show.
        if (stato->Errore != XML_ERROR_ABORTED) r.Riga = stato->RigaErrore;
        // Gpx is false and Luoghi empty in r: places gathered before the fault are dropped, so a
        // damaged file is never imported in part.
        return r;
    }
    return std::move(stato->Letti);
}

TLuoghiGpx LuoghiDaGpx(std::string_view testo) {
    TLettoreGpx lettore;
    // The result can be ignored: a stop is remembered in Fermo, and Fine reports it.
    lettore.Blocco(testo.data(), testo.size());
    return lettore.Fine();
}

TEsitoImportaGpx ImportaPortiGpx(const std::string& percorso) {
    TEsitoImportaGpx esito;
    TLettoreGpx lettore;
    const TEsitoLettura letto = LeggiFileABlocchi(
        percorso, [&lettore](const char* dati, std::size_t n) { return lettore.Blocco(dati, n); },
        {DimensioneMassimaGpx});
    // Checked before lettore.Fine(), which would take a file cut short by a read error for bad
    // XML.
    if (letto != TEsitoLettura::Letto) {
        Errore(Tr(TitoloImportaGpx), percorso, Tr("Errore nella lettura del file."));
        return esito;
    }
    const TLuoghiGpx luoghi = lettore.Fine();
    if (!luoghi.Gpx) {
        Errore(Tr(TitoloImportaGpx), percorso,
               luoghi.Riga == 0 ? std::string(Tr("Il file non è un file GPX."))
                                : Componi(Tr("Il file non è un file GPX: errore alla riga %s."),
                                          {FormattaNumero(static_cast<double>(luoghi.Riga), "0")}));
        return esito;
    }
    const TEsitoMieiPorti aggiunti = AggiungiMieiPorti(luoghi.Luoghi, Tr(TitoloImportaGpx));
    // esito is still as created, so the caller sees Letto false.
    if (!aggiunti.Scritto) return esito;
    esito = {true, aggiunti.Aggiunti, aggiunti.Presenti, luoghi.FuoriCampo};
    std::string testo =
        Componi(Tr("Porti aggiunti: %s"),
                {FormattaNumero(static_cast<double>(esito.Aggiunti), "0")}) +
        "\r" +
        Componi(Tr("Già presenti: %s"), {FormattaNumero(static_cast<double>(esito.Presenti), "0")});
    if (esito.FuoriCampo > 0) {
        testo += '\r';
        testo += Componi(Tr("Tralasciati per la posizione (oltre ±90° di latitudine o ±180° "
                            "di longitudine): %s"),
                         {FormattaNumero(static_cast<double>(esito.FuoriCampo), "0")});
    }
    Messaggio(Tr(TitoloImportaGpx), "I", "O", "O", FileMieiPorti(), testo, "");
    return esito;
}
