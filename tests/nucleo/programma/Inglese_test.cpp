// The core in English, with the catalogue built beside the test program (build/locale): its
// messages, reports and names read in English, Italian comes back as it was, and what goes into
// files stays Italian.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/programma/Cartelle.h"
#include "nucleo/programma/Impostazioni.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/CampiTastierino.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Metodi.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/RiepilogoSpezzata.h"

namespace {

namespace fs = std::filesystem;

// Words of the Italian texts that no English text of the program holds.
const std::set<std::string> ParoleItaliane = {
    "PARTENZA",   "PERCORSO",  "ARRIVO",      "Lossodromia", "Ortodromia", "Valore",   "inserito",
    "miglia",     "nodi",      "ore",         "primi",       "giorni",     "Data",     "giuliana",
    "Nord",       "Sud",       "Est",         "Ovest",       "Metodo",     "del",      "tf",
    "Tm",         "Rv",        "Vp",          "Ri",          "ml",         "mo",       "di",
    "latitudine", "crescente", "Vertice",     "Coordinate",  "venerdì",    "maggio",   "Automatico",
    "Nessun",     "elemento",  "selezionato", "Partenza",    "Arrivo",     "Percorso", "su",
    "per",        "Non",       "puoi",        "modificare",  "un",         "valore",   "calcolato"};

// The Italian words of `testo`, in their order.
std::vector<std::string> ParoleRimaste(const std::string& testo) {
    // Splits the text into words and keeps those found in the set, repeats included. The match is
    // exact and minds the case: "Data" is found, "data" is not.
    std::vector<std::string> trovate;
    std::string parola;
    // The added space ends the last word, which would otherwise never be looked up when the text
    // stops on a letter.
    for (const char c : testo + ' ') {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of UTF-8 characters and count as letters, so "venerdì"
        // stays one word and can match its entry. The cast matters because a plain char may be
        // negative there.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80) {
            parola += c;
            continue;
        }
        if (ParoleItaliane.count(parola) != 0) trovate.push_back(parola);
        parola.clear();
    }
    return trovate;
}

TLinguaScelta Inglese() {
    // The path comes from the running executable and not from the current directory, so the
    // catalogue is found wherever the tests are started from. This relies on Linux's /proc.
    const fs::path programma = fs::read_symlink("/proc/self/exe").parent_path();
    return {"en", CartelleCataloghi(programma.string() + "/").front()};
}

// Runs each test in English on a clean state. The language outlives a single test, so TearDown
// puts Italian back before the base class cleans up; googletest calls TearDown even when an
// assertion in SetUp has failed. Such a failure also skips the test body, so a missing catalogue
// gives one clear message instead of many wrong texts.
class ProvaInglese : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        const TLinguaScelta inglese = Inglese();
        ASSERT_TRUE(fs::exists(inglese.Cartella + "/en/LC_MESSAGES/marivo.mo"))
            << "the catalogue is built beside the test program: " << inglese.Cartella;
        ASSERT_TRUE(ImpostaLingua(inglese));
        ASSERT_EQ(LinguaInUso(), "en");
    }
    void TearDown() override {
        ImpostaLingua({});
        StatoPulito::TearDown();
    }
};

// A whole schema: both ends with their times and dates, a route with its vertices and method.
void SchemaCompleto() {
    // Values are written directly and never solved, so they need not agree with each other as a
    // real passage would. Hours are decimal (8.5 is 08:30) and dates are day numbers stored as
    // doubles.
    for (const int g : {grPartenza, grArrivo}) {
        const bool partenza = g == grPartenza;
        ImpostaValore(g, 0, partenza ? 38.7 : 40.5, svInserito);
        ImpostaValore(g, 1, partenza ? -9.15 : -73.9, svInserito);
        // The departure time is entered and the arrival time computed, so both kinds of value
        // appear in the report, with and without the mark.
        ImpostaValore(g, 2, 8.5, partenza ? svInserito : svCalcolato);
        ImpostaValore(g, 3, static_cast<double>(GiornoDaData(2006, 5, 12)), svCalcolato);
        ImpostaValore(g, 4, 9.5, svCalcolato);
        ImpostaValore(g, 5, static_cast<double>(GiornoDaData(2006, 5, 12)), svCalcolato);
    }
    // The route by element: Rv, Vp, Ri, V1 and the method; ml, Dt, mo, V2.
    const struct {
        int gruppo;
        int elemento;
        double valore;
    } percorso[] = {{1, 0, 275},    {1, 1, 10},  {1, 2, 295.5},
                    {1, 3, 45.25},  {1, 4, -40}, {1, 5, mtCoordinateVertice},
                    {2, 0, 2890},   {2, 1, 289}, {2, 2, 2700},
                    {2, 3, -45.25}, {2, 4, 140}};
    for (const auto& v : percorso) {
        const bool velocita = v.gruppo == 1 && v.elemento == 1;  // the one value entered
        ImpostaValore(v.gruppo, v.elemento, v.valore, velocita ? svInserito : svCalcolato);
    }
}

// Asks for all three groups with their derived formats, the fullest report there is, so that the
// search for leftover words covers as much text as possible.
std::string Resoconto() {
    std::string testo;
    EXPECT_TRUE(CopiaSchema({cgFormati, cgFormati, cgFormati}, testo));
    return testo;
}

TEST_F(ProvaInglese, UnMessaggioInIngleseEPoiInItaliano) {
    // Marking the latitude as computed is what makes the edit refused. The same refusal is then
    // raised once per language, which shows that the text is chosen when the message is sent.
    ImpostaValore(grPartenza, 0, 45, svCalcolato);
    EXPECT_FALSE(ModificaConsentita(grPartenza, 0));
    ImpostaLingua({});
    EXPECT_FALSE(ModificaConsentita(grPartenza, 0));
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Edit", "!", "O", "O",
                                              "A computed value cannot be changed", "", ""});
    ControllaMessaggio(messaggi.chiamate[1], {"Marivo: Modifica", "!", "O", "O",
                                              "Non puoi modificare un valore calcolato", "", ""});
}

// A message made of a pattern and a value, under the name of the method.
TEST_F(ProvaInglese, UnMessaggioConIlSuoValore) {
    // The point number 3 must land in the right place of both patterns, whose words differ, and
    // the \r that breaks the line has to survive translation.
    ErrorePunto(epDt, 3);
    ImpostaLingua({});
    ErrorePunto(epDt, 3);
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Error at a point", "S", "O", "O", "Automatic",
                        "The Dt (computed from RL and Spd) between point 3\rand the next exceeds "
                        "the minimum-maximum values allowed.",
                        ""});
    ControllaMessaggio(messaggi.chiamate[1],
                       {"Marivo: Errore nel punto", "S", "O", "O", "Automatico",
                        "Il Dt (calcolato con ml e Vp) tra il punto 3\red il successivo eccede i "
                        "valori minimo-massimo consentiti.",
                        ""});
}

TEST_F(ProvaInglese, IlResocontoDelloSchemaSenzaParoleItaliane) {
    SchemaCompleto();
    // The Italian report is taken first as the reference for the return to Italian at the end. The
    // assertion on its heading proves that the language really changed; without it the later
    // comparison could pass between two English texts.
    ImpostaLingua({});
    const std::string italiano = Resoconto();
    ASSERT_NE(italiano.find("PARTENZA: \r\n"), std::string::npos) << italiano;
    ASSERT_TRUE(ImpostaLingua(Inglese()));

    const std::string inglese = Resoconto();
    // Fragments are searched instead of the whole report, so a failure names the missing one. The
    // duration checks the translated unit words too: 2890 miles at 10 knots take 289 hours, which
    // is 12 days (288 hours) and 1 hour.
    for (const char* atteso :
         {"DEPARTURE: \r\n\tLat = ", "\tZT = ", "\tGMT = ", "ROUTE:\r\nRhumb line\r\n\tCo = ",
          "\tSpd = 10 kn (", "\tRL = 2890 M (", "\tDt = 289 h (12 days 01h00m00s)",
          "Great circle\r\n\tIC = ", "\tGC = ", "ARRIVAL: ", "(Julian date: ", " meridional parts)",
          "(N 85°00'.0 W)", "\u00B9  Value entered\r\n"}) {
        EXPECT_NE(inglese.find(atteso), std::string::npos) << atteso << "\n" << inglese;
    }
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // leftover words themselves.
    EXPECT_EQ(ParoleRimaste(inglese), std::vector<std::string>{}) << inglese;

    EXPECT_EQ(FormatoDecimale(tvData, grPartenza, 3), "Friday 12 May 2006");
    EXPECT_EQ(FormattaValore(tvMetodo, mtCoordinateVertice, svCalcolato), "Vertex coordinates");

    // Back in Italian the report must equal the first one byte for byte: changing language may
    // alter neither the stored values nor the way they are written.
    ImpostaLingua({});
    EXPECT_EQ(Resoconto(), italiano);
    EXPECT_EQ(FormatoDecimale(tvData, grPartenza, 3), "venerdì 12 maggio 2006");
}

TEST_F(ProvaInglese, IlMessaggioDelloSchemaVuotoENomiDeiValori) {
    std::string testo;
    EXPECT_FALSE(CopiaSchema({cgEsclusa, cgEsclusa, cgEsclusa}, testo));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    EXPECT_EQ(m.Titolo, "Marivo: Copy");
    EXPECT_EQ(
        m.Testata + " " + m.Testo,
        "No element of the worksheet selected: {Click} on Departure, Route, Arrival to select.");
    EXPECT_EQ(ParoleRimaste(m.Titolo + " " + m.Testata + " " + m.Testo),
              std::vector<std::string>{});

    EXPECT_EQ(NomeValore(grPartenza, 0), "Latitude of departure");
    EXPECT_EQ(NomeValore(grPercorso2, 0), "Rhumb-line distance");
    EXPECT_EQ(DidascaliaElemento(grArrivo, 2), "ZT");
    EXPECT_EQ(FormaTipo(tvCammino).Titolo, "DISTANCE value");
    EXPECT_EQ(FormaTipo(tvLatitudine).Campi[1].Didascalia, "Minutes");
    EXPECT_EQ(TestoIntervallo(tvLatitudine, 1, 0, 60), "from 0 to 60 degrees (N)");
    // Negative longitudes are west. The fraction 0.25 of a degree is 15 minutes, hence 9° 15' 00",
    // and the letter follows the language as well: W here, where Italian says Ovest.
    EXPECT_EQ(RiempiCampi(tvLongitudine, -9.25).Pannello, "9° 15' 00\" West");
    EXPECT_EQ(RiempiCampi(tvLongitudine, -9.25).Lettera, "W");
    const TTestiRiepilogo riepilogo;
    EXPECT_EQ(RigheRiepilogo(riepilogo)[0], "SUMMARY OF THE RHUMB-LINE LEGS:");

    ImpostaLingua({});
    EXPECT_EQ(NomeValore(grPartenza, 0), "Latitudine di Partenza");
    EXPECT_EQ(TestoIntervallo(tvLatitudine, 1, 0, 60), "da 0 a 60 gradi (N)");
    EXPECT_EQ(RiempiCampi(tvLongitudine, -9.25).Pannello, "9° 15' 00\" Ovest");
}

// The start pair keeps its Italian description, and a settings file written in English is the
// one Italian writes, read back the same.
TEST_F(ProvaInglese, IFileRestanoInItaliano) {
    const CartellaProva cartella;
    const CartellaProva archivio;  // makes itself the program directory: put it back
    ImpostaCartellaProgramma(cartella.Cartella());
    ImpostaCartellaArchivio(archivio.Cartella());
    SchemaCompleto();
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    EXPECT_EQ(Descrizione(), "File d'avvio");
    // The description is stored with its length in front: 0x0C is 12, the bytes of "File d'avvio",
    // which makes the 13 compared. The literal is split because the F of "File" is a hexadecimal
    // digit and would otherwise be read as part of the \x escape.
    EXPECT_EQ(cartella.Leggi("MARIVO.DAT").substr(0, 13),
              "\x0C"
              "File d'avvio");

    // One value is changed in each of three sections, so the round trip below has to carry real
    // settings and not just defaults.
    TImpostazioni impostazioni;
    impostazioni.Marivo.Icone = false;
    impostazioni.Carta.Zoom = 250;
    impostazioni.Esportazioni.Cartella = "/tmp/rotte";
    ASSERT_TRUE(ScriviImpostazioni(impostazioni, LeggiFileImpostazioni()));
    const std::string scritto = cartella.Leggi(NomeFileImpostazioni);
    // The file was written and read while English was active; the expected text is composed only
    // after the return to Italian, so equality shows that the language left no trace in it.
    ImpostaLingua({});
    EXPECT_EQ(scritto, TestoImpostazioni(impostazioni, ""));
    EXPECT_NE(scritto.find("[Carta]"), std::string::npos) << scritto;
    EXPECT_EQ(ImpostazioniDaTesto(scritto), impostazioni);
    ImpostaCartellaArchivio("");
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A GPX route is read by people in other programs: its descriptions follow the language, while
// its names and positions, all that Marivo reads back of a GPX file, do not change.
TEST_F(ProvaInglese, LeDescrizioniDellaRottaGpxNellaLingua) {
    // A fatal assertion inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test when the passage could not be prepared.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara(prova::Lisbona(12, 8, prova::Giorno(2024, 1, 10))));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    // The list of points is built once and used for both exports, so any difference between the
    // two texts comes from the language alone.
    const TListaPunti lista = ListaPunti(static_cast<int>(Valore(elMetodo)));
    const std::string inglese = TestoGpx(lista, "Lisbona - New York", 0);
    ImpostaLingua({});
    const std::string italiano = TestoGpx(lista, "Lisbona - New York", 0);
    EXPECT_NE(italiano.find("<desc>Rv "), std::string::npos) << italiano;
    EXPECT_NE(inglese.find("<desc>Co "), std::string::npos) << inglese;
    EXPECT_NE(inglese.find("  Dt "), std::string::npos) << inglese;
    EXPECT_EQ(ParoleRimaste(inglese), std::vector<std::string>{}) << inglese;
    // Apart from the descriptions, the same file.
    const auto senzaDescrizioni = [](std::string gpx) {
        // Each pass removes one description with its tags, and the loop ends when no opening tag
        // is left. The 7 is the length of "</desc>", added so that the closing tag goes too.
        for (std::size_t a; (a = gpx.find("<desc>")) != std::string::npos;)
            gpx.erase(a, gpx.find("</desc>", a) + 7 - a);
        return gpx;
    };
    EXPECT_EQ(senzaDescrizioni(inglese), senzaDescrizioni(italiano));
}

}  // namespace
