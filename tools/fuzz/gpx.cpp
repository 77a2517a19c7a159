// The GPX text of a route: whatever the names, the labels and the numbers (NaN, infinities, huge
// values, any bytes in a text), the document is well-formed XML as libxml2 reads it, its route has
// one point per point of the list with the coordinates in their ranges, and every name reads back
// as the text given, with what XML cannot hold as U+FFFD (and its line ends as XML reads them).
//
// Input: byte 0 the flags (bit 0 point times, bit 1 leg times, bits 2..4 the method, 0..7); 8
// bytes the creation date-time; the route's name (2 bytes of length, little-endian, then the
// bytes); the number of points (1 byte); for each point its label (1 byte of length, then the
// bytes) and latitude, longitude and Greenwich date-time; then for each leg its course, distance
// and time. Numbers are 8-byte doubles as stored in memory; a short input is padded with zeros.
//   fuzz_gpx -max_total_time=60
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "LettoreFuzz.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/spezzata/ListaPunti.h"

namespace {

// XML 1.0's characters, stated apart from the writer's own rule.
bool CarattereXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// What a reader of the document gets for the text `t`.
std::string Atteso(std::string_view t) {
    std::string r;
    std::size_t pos = 0;
    bool cr = false;
    while (pos < t.size()) {
        char32_t c = CarattereUtf8(t, pos);
        if (!CarattereXml(c)) c = 0xFFFD;
        if (c == '\n' && cr) {  // CR LF was read as one line feed already
            cr = false;
            continue;
        }
        cr = c == '\r';
        AggiungiUtf8(r, cr ? U'\n' : c);
    }
    return r;
}

void Controlla(bool condizione) {
    if (!condizione) std::abort();
}

bool Nome(const xmlNode* n, const char* nome) {
    return n != nullptr && n->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

// The next element after `n` (or the first child of `padre`, n null).
const xmlNode* Elemento(const xmlNode* padre, const xmlNode* n) {
    const xmlNode* x = n == nullptr ? padre->children : n->next;
    while (x != nullptr && x->type != XML_ELEMENT_NODE) {
        // Between the elements only blanks.
        if (x->type == XML_TEXT_NODE)
            for (const xmlChar* c = x->content; *c; ++c) Controlla(*c == ' ' || *c == '\n');
        x = x->next;
    }
    return x;
}

std::string Contenuto(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string t = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return t;
}

std::string Attributo(const xmlNode* n, const char* nome) {
    xmlChar* c = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    Controlla(c != nullptr);
    std::string t = reinterpret_cast<const char*>(c);
    xmlFree(c);
    return t;
}

// A coordinate as written, for a finite value: a longitude brought into −180 .. 180, a latitude
// rounded to its six decimals (one past what the formatter writes has no number: a point's
// latitude never is).
void Coordinata(const std::string& testo, double data, bool longitudine) {
    if (!std::isfinite(data) || (!longitudine && std::fabs(data) >= 1e9)) return;
    char* fine = nullptr;
    const double letta = std::strtod(testo.c_str(), &fine);
    Controlla(fine == testo.c_str() + testo.size() && std::isfinite(letta));
    if (longitudine) {
        Controlla(letta >= -180 && letta < 180);
    } else {
        Controlla(std::fabs(letta - data) <= 5.1e-7);
    }
}

void OraIso(const std::string& t) {
    Controlla(t.size() == 20 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' &&
              t[16] == ':' && t[19] == 'Z');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    static const bool pronto = (xmlInitParser(), true);
    (void)pronto;
    Lettore l(dati, n);
    TListaPunti lista;
    const std::uint8_t bandiere = l.Byte();
    lista.OrariDisponibili = (bandiere & 1) != 0;
    lista.DtDisponibile = (bandiere & 2) != 0;
    lista.Metodo = (bandiere >> 2) & 7;
    const double creazione = l.Reale();
    const std::string nome(l.Blocco(l.Parola()));
    const std::size_t punti = l.Byte();
    for (std::size_t i = 0; i < punti; ++i) {
        TPuntoLista p;
        p.Etichetta = std::string(l.Blocco(l.Byte()));
        p.Lat = l.Reale();
        p.Lon = l.Reale();
        p.Tm = l.Reale();
        lista.Punti.push_back(p);
    }
    for (std::size_t i = 0; i + 1 < punti; ++i) {
        TTrattoLista t;
        t.Rv = l.Reale();
        t.ml = l.Reale();
        t.Dt = l.Reale();
        lista.Tratti.push_back(t);
    }

    const std::string gpx = TestoGpx(lista, nome, creazione);
    xmlDocPtr doc = xmlReadMemory(gpx.data(), static_cast<int>(gpx.size()), "rotta.gpx", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Controlla(doc != nullptr);  // well-formed
    const xmlNode* radice = xmlDocGetRootElement(doc);
    Controlla(Nome(radice, "gpx") && radice->ns != nullptr &&
              std::strcmp(reinterpret_cast<const char*>(radice->ns->href),
                          "http://www.topografix.com/GPX/1/1") == 0);
    const xmlNode* metadati = Elemento(radice, nullptr);
    Controlla(Nome(metadati, "metadata"));
    const xmlNode* x = Elemento(metadati, nullptr);
    Controlla(Nome(x, "name") && Contenuto(x) == Atteso(nome));
    const xmlNode* rotta = Elemento(radice, metadati);
    Controlla(Nome(rotta, "rte") && Elemento(radice, rotta) == nullptr);
    x = Elemento(rotta, nullptr);
    Controlla(Nome(x, "name") && Contenuto(x) == Atteso(nome));
    std::size_t letti = 0;
    for (x = Elemento(rotta, x); x != nullptr; x = Elemento(rotta, x)) {
        if (Nome(x, "desc")) continue;
        Controlla(Nome(x, "rtept") && letti < lista.Punti.size());
        const TPuntoLista& p = lista.Punti[letti++];
        Coordinata(Attributo(x, "lat"), p.Lat, false);
        Coordinata(Attributo(x, "lon"), p.Lon, true);
        const xmlNode* y = Elemento(x, nullptr);
        if (Nome(y, "time")) {
            Controlla(lista.OrariDisponibili);
            OraIso(Contenuto(y));
            y = Elemento(x, y);
        }
        Controlla(Nome(y, "name") && Contenuto(y) == Atteso(SenzaSpazi(p.Etichetta)));
        y = Elemento(x, y);
        if (y != nullptr) Controlla(Nome(y, "desc") && Elemento(x, y) == nullptr);
    }
    Controlla(letti == lista.Punti.size());
    xmlFreeDoc(doc);
    return 0;
}
