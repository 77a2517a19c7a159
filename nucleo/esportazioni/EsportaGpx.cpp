/*
 * Builds the whole route document as one string in memory, then hands it to the atomic writer in a
 * single call. Element text reaches the document through Elemento, which escapes it with TestoXml,
 * while coordinates go from GradiGpx straight into the attributes. Points and legs are paired by
 * index, so a point's description is that of the leg with the same number. Captions and the
 * method's name pass through Tr and follow the language in use; the tags stay fixed.
 */
#include "nucleo/esportazioni/EsportaGpx.h"

#include <cmath>
#include <cstddef>

#include "Versione.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/esportazioni/NomeTraversata.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// Judges a decoded code point, not a byte. Surrogates and values above 0x10FFFF are refused as
// well, so whatever the decoder returns, TestoXml writes a character XML can hold.
bool CarattereXml(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

std::string Programma() {
    return std::string("Marivo ") + MarivoVersione;
}

// Only testo is escaped: rientro and nome go in as they are, so they must already be fit for
// markup. An empty testo still writes an empty pair of tags, which is why callers test optional
// values before calling.
void Elemento(std::string& gpx, std::string_view rientro, std::string_view nome,
              std::string_view testo) {
    gpx += rientro;
    gpx += '<';
    gpx += nome;
    gpx += '>';
    gpx += TestoXml(testo);
    gpx += "</";
    gpx += nome;
    gpx += ">\n";
}

}  // namespace

std::string TestoXml(std::string_view testo) {
    std::string xml;
    xml.reserve(testo.size());
    std::size_t pos = 0;
    // The loop has no step of its own: it ends because CarattereUtf8 moves pos past what it has
    // read.
    while (pos < testo.size()) {
        const char32_t c = CarattereUtf8(testo, pos);
        switch (c) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                AggiungiUtf8(xml, CarattereXml(c) ? c : char32_t{0xFFFD});
        }
    }
    return xml;
}

std::string GradiGpx(double gradi, bool longitudine) {
    // Rounding comes before the wrap. 179.9999997 becomes 180 here and then -180; wrapped first,
    // it would pass as below 180 and still be printed as 180.000000.
    double x = ArrotondaDecimale(gradi, 6);
    if (longitudine && std::isfinite(x)) {
        // fmod keeps the sign of x and leaves it strictly between -360 and 360, so one correction
        // is enough: 190 gives -170, -190 gives 170, and 540 gives 180, then -180.
        x = std::fmod(x, 360.0);
        if (x >= 180) x -= 360;
        if (x < -180) x += 360;
    }
    return FormattaNumero(x, "0.000000");
}

std::string DescrizioneTratto(const TListaPunti& lista, int i) {
    // TestoGpx asks for every point's index, so a point with no leg of that index gets an empty
    // text here and no desc element there.
    if (i < 0 || static_cast<std::size_t>(i) >= lista.Tratti.size()) return {};
    const TTrattoLista& t = lista.Tratti[static_cast<std::size_t>(i)];
    // Read by people in other programs, so in the language in use, with the schema's captions.
    std::string testo = std::string(Tr("Rv")) + " " +
                        SenzaSpazi(FormattaValore(tvRotta, t.Rv, svCalcolato)) + "  " + Tr("ml") +
                        " " + SenzaSpazi(FormattaValore(tvCammino, t.ml, svCalcolato));
    if (lista.DtDisponibile) {
        testo += std::string("  ") + Tr("Dt") + " " +
                 SenzaSpazi(FormattaValore(tvIntervallo, t.Dt, svCalcolato));
    }
    return testo;
}

std::string TestoGpx(const TListaPunti& lista, std::string_view nome, double creazione) {
    std::string gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"" +
        TestoXml(Programma()) +
        "\" xmlns=\"http://www.topografix.com/GPX/1/1\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1"
        " http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
        "  <metadata>\n";
    Elemento(gpx, "    ", "name", nome);
    Elemento(gpx, "    ", "desc", Programma());
    const std::string creata = DataOraIso8601(creazione);
    // A creation time that yields no text leaves the element out, since an empty time would not be
    // a valid date.
    if (!creata.empty()) Elemento(gpx, "    ", "time", creata);
    gpx += "  </metadata>\n  <rte>\n";
    Elemento(gpx, "    ", "name", nome);
    // Metodo indexes the table of names, so a value outside it omits the description instead of
    // reading past the array.
    if (lista.Metodo >= 0 && lista.Metodo < NumeroMetodi) {
        Elemento(gpx, "    ", "desc", Tr(NomiMetodi[static_cast<std::size_t>(lista.Metodo)]));
    }
    for (std::size_t i = 0; i < lista.Punti.size(); ++i) {
        const TPuntoLista& p = lista.Punti[i];
        gpx += "    <rtept lat=\"" + GradiGpx(p.Lat, false) + "\" lon=\"" + GradiGpx(p.Lon, true) +
               "\">\n";
        // The order of the elements is the one the GPX schema prescribes.
        if (lista.OrariDisponibili) {
            const std::string ora = DataOraIso8601(p.Tm);
            if (!ora.empty()) Elemento(gpx, "      ", "time", ora);
        }
        Elemento(gpx, "      ", "name", SenzaSpazi(p.Etichetta));
        const std::string tratto = DescrizioneTratto(lista, static_cast<int>(i));
        if (!tratto.empty()) Elemento(gpx, "      ", "desc", tratto);
        gpx += "    </rtept>\n";
    }
    gpx += "  </rte>\n</gpx>\n";
    return gpx;
}

bool EsportaGpx(const std::string& percorso, const TListaPunti& lista) {
    // Returns before any message is shown, so false alone does not tell the caller that an error
    // was reported.
    if (lista.Punti.empty()) return false;
    if (ScriviFileAtomico(percorso, TestoGpx(lista, NomeTraversata(), DataOraAttualeGreenwich()))) {
        return true;
    }
    Errore(Tr(TitoloEsportaGpx), percorso, Tr(TestoErroreScrittura));
    return false;
}
