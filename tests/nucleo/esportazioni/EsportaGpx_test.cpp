/*
 * Checks the GPX text of a passage in two ways: against text written out by hand, and through
 * other programs that read the exported file back. The first tests take a fixed list of four
 * points, or single degrees and strings, and need no computed passage; where a file is written,
 * the Greenwich clock is fixed so that its creation time is known. The last two share a fixture
 * that computes a real passage, exports it and compares what each reader returns, as text, with
 * the list the file came from. They are skipped where the reader is not installed.
 */
#include "nucleo/esportazioni/EsportaGpx.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "Versione.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace {

using EsportaGpxProva = StatoPulito;

double Giorno(int a, int m, int g) {
    return static_cast<double>(GiornoDaData(a, m, g));
}

// A line of method 2 set by hand: every field of its GPX is known in advance. Point 1 lies a
// hair west of the antimeridian and V" a hair south of the equator.
TListaPunti ListaFissa() {
    // The legs' times add up to the points' times: 10.5 hours bring point 1 to 19:30, 5.7583333333
    // more bring V" to 01:15:30 of the next day, and 2.25 more bring B to 03:30:30. The fourth
    // value of a point is the Greenwich time, the one the GPX writes; the fifth is the local time.
    TListaPunti l;
    l.Metodo = 2;
    l.OrariDisponibili = true;
    l.DtDisponibile = true;
    const double t0 = Giorno(2024, 1, 10) + 9.0 / 24;
    l.Punti = {{"A", 38.7, -(9 + 8.0 / 60), t0, t0 - 1.0 / 24},
               {" 1", 40.123456789, 179.9999999, t0 + 10.5 / 24, t0 + 22.5 / 24},
               {"V\"", -0.0000001, -45.5, t0 + 16.2583333333 / 24, t0 + 13.2583333333 / 24},
               {"B", 40.7, -(74 + 1.0 / 60), t0 + 18.5083333333 / 24, t0 + 13.5083333333 / 24}};
    l.Tratti = {{280.2, 126.0, 10.5}, {5, 63.14, 5.7583333333}, {0, 1234.56, 2.25}};
    return l;
}

// A day count whose fraction is the time of day, here 04:40:05. Being at namespace scope, it can
// be used by the lambdas that replace the clocks without a capture.
const double Creazione = Giorno(2026, 12, 24) + (4 + 40.0 / 60 + 5.0 / 3600) / 24;

std::string Intestazione(const std::string& nome) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"Marivo ") +
           MarivoVersione +
           "\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
           "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
           "  <metadata>\n"
           "    <name>" +
           nome +
           "</name>\n"
           "    <desc>Marivo " +
           MarivoVersione +
           "</desc>\n"
           "    <time>2026-12-24T04:40:05Z</time>\n"
           "  </metadata>\n"
           "  <rte>\n"
           "    <name>" +
           nome + "</name>\n";
}

TEST(EsportaGpx, TestoDiUnaTraversataCampoPerCampo) {
    // The hand-set values exercise the formats: 280.2 becomes 280°12'.0 while a course of 0 drops
    // its minutes, 63.14 is rounded to one decimal and 126.0 loses its zero, and 179.9999999
    // rounds to 180 and is written as -180. The tiny southern latitude has no minus sign, and B
    // has no description because no leg leaves it.
    EXPECT_EQ(TestoGpx(ListaFissa(), "Lisbona - New York", Creazione),
              Intestazione("Lisbona - New York") +
                  "    <desc>Parallelo Limite</desc>\n"
                  "    <rtept lat=\"38.700000\" lon=\"-9.133333\">\n"
                  "      <time>2024-01-10T09:00:00Z</time>\n"
                  "      <name>A</name>\n"
                  "      <desc>Rv 280°12'.0  ml 126  Dt 10.5</desc>\n"
                  "    </rtept>\n"
                  "    <rtept lat=\"40.123457\" lon=\"-180.000000\">\n"
                  "      <time>2024-01-10T19:30:00Z</time>\n"
                  "      <name>1</name>\n"
                  "      <desc>Rv 5°00'.0  ml 63.1  Dt 5.758</desc>\n"
                  "    </rtept>\n"
                  "    <rtept lat=\"0.000000\" lon=\"-45.500000\">\n"
                  "      <time>2024-01-11T01:15:30Z</time>\n"
                  "      <name>V&quot;</name>\n"
                  "      <desc>Rv 0°  ml 1234.6  Dt 2.25</desc>\n"
                  "    </rtept>\n"
                  "    <rtept lat=\"40.700000\" lon=\"-74.016667\">\n"
                  "      <time>2024-01-11T03:30:30Z</time>\n"
                  "      <name>B</name>\n"
                  "    </rtept>\n"
                  "  </rte>\n"
                  "</gpx>\n");
}

TEST(EsportaGpx, SenzaOrariNienteTimeESenzaVelocitaNienteDt) {
    TListaPunti l = ListaFissa();
    l.OrariDisponibili = false;
    l.DtDisponibile = false;
    const std::string gpx = TestoGpx(l, "x", Creazione);
    // The one <time> left is the creation time of the metadata.
    EXPECT_EQ(gpx.find("<time>"), gpx.rfind("<time>"));
    // The two searches above also agree, on npos, when there is no time tag at all, so this one
    // proves that the tag is there.
    EXPECT_NE(gpx.find("<time>2026-12-24T04:40:05Z</time>"), std::string::npos);
    EXPECT_NE(gpx.find("<desc>Rv 280°12'.0  ml 126</desc>"), std::string::npos);
    EXPECT_EQ(gpx.find("Dt "), std::string::npos);
    // Four points have three legs, 0 to 2: index 3, the last point, and -1 both give an empty text
    // instead of reading outside the list.
    EXPECT_EQ(DescrizioneTratto(l, 3), "");
    EXPECT_EQ(DescrizioneTratto(l, -1), "");
}

// The wrap into the range from -180 up to, but not including, 180 has to take the rounding into
// account: 179.9999996 rounds to 180.000000 and so becomes -180.000000, while 179.9999994 stays
// 179.999999. Wrapping the unrounded value alone would let 180.000000 through. A negative value
// that rounds to zero loses its sign.
TEST(EsportaGpx, GradiConSeiDecimaliELongitudiniEntroIlGiro) {
    const struct {
        double gradi;
        bool longitudine;
        const char* testo;
    } casi[] = {
        {45.5, false, "45.500000"},
        {-3.25, false, "-3.250000"},
        {90, false, "90.000000"},
        {-0.0000004, false, "0.000000"},
        {0.0000005, false, "0.000000"},
        {12.3456785, false, "12.345678"},  // halves to even
        {180, true, "-180.000000"},
        {-180, true, "-180.000000"},
        {179.9999994, true, "179.999999"},
        {179.9999996, true, "-180.000000"},
        {-179.9999996, true, "-180.000000"},
        {190, true, "-170.000000"},
        {-74.0166666667, true, "-74.016667"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(GradiGpx(c.gradi, c.longitudine), c.testo) << c.gradi;
    }
}

// An entity in the input is plain text, so its ampersand is escaped again. Tab, line feed and
// carriage return pass through, since XML allows them; the other control characters, U+FFFE and
// the malformed byte each become U+FFFD. The literals are split after a hex escape because it
// takes in every hex digit that follows: \x01b would be read as one escape.
TEST(EsportaGpx, OgniTestoReseAdattoAXml) {
    const struct {
        const char* testo;
        const char* xml;
    } casi[] = {
        {"Rotta <&\"> 'x'", "Rotta &lt;&amp;&quot;&gt; 'x'"},
        {"Città ° ¹", "Città ° ¹"},
        {"a\tb\nc\rd", "a\tb\nc\rd"},
        {"a\x01"
         "b\x1f",
         "a\uFFFDb\uFFFD"},          // control characters XML does not allow
        {"\xEF\xBF\xBE", "\uFFFD"},  // U+FFFE
        {"x\xff"
         "y",
         "x\uFFFDy"},  // malformed UTF-8
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoXml(c.testo), c.xml) << c.testo;

    // Whatever the bytes, well-formed UTF-8 with no markup character left bare.
    std::string tutti;
    // From 0x80 up, the ascending order makes every byte malformed, since no lead byte is followed
    // by a continuation byte. The counter is an int because a char cannot reach 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    tutti += "\xE2\x82";  // a sequence cut short at the end
    const std::string xml = TestoXml(tutti);
    EXPECT_TRUE(Utf8Valido(xml));
    EXPECT_EQ(xml.find_first_of("<>\"\x01\x1f"), std::string::npos);
}

TEST_F(EsportaGpxProva, ScriveIlFileConDescrizioneEOrologioDiGreenwich) {
    const CartellaProva cartella;
    Descrizione() = " Rotta <&\"> di prova ";
    DescrizioneValida() = true;
    ImpostaOrologioGreenwich([] { return Creazione; });
    ImpostaOrologio([] { return Creazione + 1.0 / 24; });  // the local clock is not the one used
    const std::string percorso = cartella.Percorso("traversata.gpx");
    ASSERT_TRUE(EsportaGpx(percorso, ListaFissa()));
    const std::string gpx = cartella.Leggi("traversata.gpx");
    EXPECT_EQ(gpx, TestoGpx(ListaFissa(), "Rotta <&\"> di prova", Creazione));
    // Metadata and route both carry the name, escaped.
    const std::string nome = "<name>Rotta &lt;&amp;&quot;&gt; di prova</name>";
    const std::size_t primo = gpx.find(nome);
    ASSERT_NE(primo, std::string::npos);
    EXPECT_NE(gpx.find(nome, primo + 1), std::string::npos);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(EsportaGpxProva, ErroreDiScritturaConIlMessaggioELaSuaDidascalia) {
    const CartellaProva cartella;
    ImpostaOrologioGreenwich([] { return Creazione; });
    const std::string mancante = cartella.Percorso("manca/traversata.gpx");
    EXPECT_FALSE(EsportaGpx(mancante, ListaFissa()));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Esporta GPX", "!", "O", "O", mancante,
                                              "Errore nella scrittura del file.", ""});

    // A write that fails half-way leaves the file that stood there.
    cartella.Scrivi("traversata.gpx", "prima");
    {
        // The block bounds the life of guasto, so the injected failure is over before the old file
        // is read back.
        const GuastoFile guasto("rinomina");
        EXPECT_FALSE(EsportaGpx(cartella.Percorso("traversata.gpx"), ListaFissa()));
    }
    EXPECT_EQ(cartella.Leggi("traversata.gpx"), "prima");
    EXPECT_EQ(messaggi.chiamate.size(), 2u);
}

TEST_F(EsportaGpxProva, UnaListaVuotaNonScriveNiente) {
    const CartellaProva cartella;
    EXPECT_FALSE(EsportaGpx(cartella.Percorso("vuota.gpx"), TListaPunti{}));
    EXPECT_FALSE(FileEsiste(cartella.Percorso("vuota.gpx")));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// --- The GPX of a real passage read back by two GPX readers of other programs. ---------------

std::vector<std::string> Righe(const std::string& testo) {
    // Carriage returns are dropped so that output ending its lines with CR LF compares like any
    // other. A final line break adds no empty line: "a\r\nb\n" gives a and b.
    std::vector<std::string> righe;
    std::istringstream in(testo);
    std::string r;
    while (std::getline(in, r)) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        righe.push_back(r);
    }
    return righe;
}

// The fields of a CSV line, with quoted fields and doubled quotes inside them.
std::vector<std::string> CampiCsv(const std::string& riga) {
    std::vector<std::string> campi(1);
    bool virgolette = false;
    for (std::size_t i = 0; i < riga.size(); ++i) {
        const char c = riga[i];
        if (virgolette) {
            // The doubled quote must be tested before the closing one, or the first of the pair
            // would end the quoted part.
            if (c == '"' && i + 1 < riga.size() && riga[i + 1] == '"') {
                campi.back() += '"';
                ++i;
            } else if (c == '"') {
                virgolette = false;
            } else {
                campi.back() += c;
            }
        } else if (c == '"') {
            virgolette = true;
        } else if (c == ',') {
            campi.emplace_back();
        } else {
            campi.back() += c;
        }
    }
    return campi;
}

struct TPuntoLetto {
    std::string Nome, Lat, Lon, Ora;
};

// SetUp leaves a computed passage in lista and its export in file, and the tests only read them.
// If an assertion in SetUp fails, GoogleTest does not run the test body, so the bodies can rely on
// both.
class LettoriGpx : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // A fatal failure inside a called function ends only that function; the wrapper stops
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 1, 10))));
        ASSERT_EQ(AttivaSpezzata(), eaApplicato);
        lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
        ASSERT_GE(lista.Punti.size(), 4u);
        Descrizione() = "Lisbona <&\"> New York";
        DescrizioneValida() = true;
        ImpostaOrologioGreenwich([] { return Creazione; });
        file = cartella.Percorso("traversata.gpx");
        ASSERT_TRUE(EsportaGpx(file, lista));
    }

    // Every point of the list as a reader must give it back.
    void ControllaPunti(const std::vector<TPuntoLetto>& letti) const {
        ASSERT_EQ(letti.size(), lista.Punti.size());
        for (std::size_t i = 0; i < letti.size(); ++i) {
            const TPuntoLista& p = lista.Punti[i];
            EXPECT_EQ(letti[i].Nome, SenzaSpazi(p.Etichetta)) << i;
            // The expected value goes through GradiGpx too, so the rounding and the wrap at 180
            // degrees match what the file holds.
            EXPECT_EQ(letti[i].Lat, GradiGpx(p.Lat, false)) << i;
            EXPECT_EQ(letti[i].Lon, GradiGpx(p.Lon, true)) << i;
            EXPECT_EQ(letti[i].Ora, DataOraIso8601(p.Tm)) << i;
        }
    }

    CartellaProva cartella;
    TListaPunti lista;
    std::string file;
};

TEST_F(LettoriGpx, GpsbabelLeggeGliStessiPuntiNomiEOrari) {
    if (!Eseguibile("gpsbabel")) {
        GTEST_SKIP() << "gpsbabel non installato (pacchetto Debian gpsbabel): lettura non provata";
    }
    // gpsbabel runs with TZ=UTC because it writes CSV times in the local zone; without it the Z
    // added below would be untrue on a machine set to another zone.
    std::string csv;
    // -r: the file holds a route, which gpsbabel reads only when asked to.
    ASSERT_TRUE(Uscita("TZ=UTC gpsbabel -r -i gpx -f '" + file + "' -o unicsv -F -", csv)) << csv;
    const auto righe = Righe(csv);
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe[0], "No,Latitude,Longitude,Name,Notes,Date,Time");
    std::vector<TPuntoLetto> letti;
    for (std::size_t i = 1; i < righe.size(); ++i) {
        const auto c = CampiCsv(righe[i]);
        ASSERT_EQ(c.size(), 7u) << righe[i];
        EXPECT_EQ(c[0], std::to_string(i));
        std::string data = c[5];
        // The date comes with slashes: 2024/01/10 and 09:00:00 become 2024-01-10T09:00:00Z.
        for (char& x : data) x = x == '/' ? '-' : x;
        letti.push_back({c[3], c[1], c[2], data + "T" + c[6] + "Z"});
        EXPECT_EQ(c[4], DescrizioneTratto(lista, static_cast<int>(i - 1))) << i;
    }
    ControllaPunti(letti);
}

TEST_F(LettoriGpx, GpxpyLeggeGliStessiPuntiNomiEOrari) {
    // The Debian package installs the module for the system's interpreter.
    std::string python;
    std::string ignora;
    for (const char* p : {"/usr/bin/python3", "python3"}) {
        if (Uscita(std::string(p) + " -c 'import gpxpy' 2>/dev/null", ignora)) {
            python = p;
            break;
        }
    }
    if (python.empty()) {
        GTEST_SKIP() << "python3-gpxpy non installato (pacchetto Debian python3-gpxpy): lettura "
                        "non provata";
    }
    // The script prints three heading lines, for the file, the metadata and the route, and then
    // one line per point. Tabs separate the fields because names and descriptions contain blanks.
    cartella.Scrivi("leggi.py",
                    "import sys, gpxpy\n"
                    "g = gpxpy.parse(open(sys.argv[1], encoding='utf-8'))\n"
                    "print(g.version, g.creator, sep='\\t')\n"
                    "print(g.name, g.description, g.time.strftime('%Y-%m-%dT%H:%M:%SZ'),"
                    " g.time.utcoffset().total_seconds(), sep='\\t')\n"
                    "for r in g.routes:\n"
                    "    print(r.name, r.description, len(r.points), sep='\\t')\n"
                    "    for p in r.points:\n"
                    "        print(p.name, '%.6f' % p.latitude, '%.6f' % p.longitude,\n"
                    "              p.time.strftime('%Y-%m-%dT%H:%M:%SZ') + '%+d' %"
                    " p.time.utcoffset().total_seconds(), p.description or '', sep='\\t')\n");
    std::string uscita;
    ASSERT_TRUE(Uscita(python + " '" + cartella.Percorso("leggi.py") + "' '" + file + "'", uscita))
        << uscita;
    const auto righe = Righe(uscita);
    ASSERT_EQ(righe.size(), 3 + lista.Punti.size()) << uscita;
    EXPECT_EQ(righe[0], std::string("1.1\tMarivo ") + MarivoVersione);
    EXPECT_EQ(righe[1], std::string("Lisbona <&\"> New York\tMarivo ") + MarivoVersione +
                            "\t2026-12-24T04:40:05Z\t0.0");
    EXPECT_EQ(righe[2],
              "Lisbona <&\"> New York\tParallelo Limite\t" + std::to_string(lista.Punti.size()));
    std::vector<TPuntoLetto> letti;
    for (std::size_t i = 3; i < righe.size(); ++i) {
        std::vector<std::string> c;
        std::istringstream in(righe[i]);
        std::string campo;
        while (std::getline(in, campo, '\t')) c.push_back(campo);
        // getline yields nothing after a trailing tab: the last point's empty description makes
        // four fields, and the fifth is added here.
        if (c.size() == 4) c.emplace_back();  // no leg leaves B
        ASSERT_EQ(c.size(), 5u) << righe[i];
        // The script appends the offset in seconds, so UTC ends in +0 and a time one hour ahead
        // would end in +3600.
        ASSERT_EQ(c[3].substr(c[3].size() - 2), "+0") << "not in UTC: " << c[3];
        letti.push_back({c[0], c[1], c[2], c[3].substr(0, c[3].size() - 2)});
        EXPECT_EQ(c[4], DescrizioneTratto(lista, static_cast<int>(i - 3)));
    }
    ControllaPunti(letti);
}

}  // namespace
