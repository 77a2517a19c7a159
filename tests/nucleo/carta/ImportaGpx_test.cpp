/*
 * Checks the path of places from GPX text into the user's own ports file. The first group feeds
 * documents held in memory to the reader and compares names, positions, the count of rejected
 * points and the line of an error. The second group runs the whole import on files in a test
 * folder: it checks the returned counts, the single message shown and the ports file afterwards.
 * Reading back our own export and files written by gpsbabel ties the reader to real writers.
 */
#include "nucleo/carta/ImportaGpx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/spezzata/ListaPunti.h"

namespace {

const char* const Gpx11 = R"(xmlns="http://www.topografix.com/GPX/1/1" version="1.1")";
const char* const Gpx10 = R"(xmlns="http://www.topografix.com/GPX/1/0" version="1.0")";

std::string Documento(const char* intestazione, const std::string& corpo) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx ") + intestazione +
           " creator=\"prova\">\n" + corpo + "</gpx>\n";
}

TEST(LuoghiDaGpx, PuntiERottePerOgniVersione) {
    const std::string corpo =
        "<wpt lat=\"44.41\" lon=\"8.93\"><ele>3</ele><name> Genova\n  porto </name></wpt>\n"
        "<wpt lat=\" -33.9 \" lon=\"+18.42\"></wpt>\n"
        "<rte><name>Giro</name><rtept lat=\"1\" lon=\"2\"/>"
        "<rtept lat=\"3\" lon=\"4\"><name>Boa &amp; &quot;fanale&quot;</name></rtept></rte>\n"
        "<rte><rtept lat=\"5\" lon=\"6\"/></rte>\n"
        "<trk><name>Traccia</name><trkseg><trkpt lat=\"7\" lon=\"8\"/></trkseg></trk>\n";
    // Names are trimmed and inner line breaks and spaces become one space. An unnamed waypoint is
    // numbered by its place among the waypoints; an unnamed route point takes its route's name, or
    // Rotta and the route's number, then its own number. Track points yield no places.
    const std::vector<TPorto> attesi = {{"Genova porto", 44.41, 8.93},
                                        {"Punto 2", -33.9, 18.42},
                                        {"Giro 1", 1, 2},
                                        {"Boa & \"fanale\"", 3, 4},
                                        {"Rotta 2 1", 5, 6}};
    // The last header declares no namespace at all, and such a file must still be read as GPX.
    for (const char* intestazione : {Gpx11, Gpx10, "version=\"1.0\""}) {
        SCOPED_TRACE(intestazione);
        const TLuoghiGpx letti = LuoghiDaGpx(Documento(intestazione, corpo));
        EXPECT_TRUE(letti.Gpx);
        EXPECT_EQ(letti.Riga, 0u);
        EXPECT_EQ(letti.Luoghi, attesi);
        EXPECT_EQ(letti.FuoriCampo, 0u);
    }
}

TEST(LuoghiDaGpx, PosizioniFuoriCampoOIlleggibiliContate) {
    const std::string corpo =
        "<wpt lat=\"90\" lon=\"-180\"><name>Limite</name></wpt>"
        "<wpt lat=\"90.5\" lon=\"0\"/><wpt lat=\"0\" lon=\"180.01\"/><wpt lat=\"-91\" lon=\"0\"/>"
        "<wpt lat=\"abc\" lon=\"0\"/><wpt lon=\"0\"/><wpt lat=\"1e999\" lon=\"0\"/>"
        "<wpt lat=\"1 2\" lon=\"0\"/><wpt lat=\"++1\" lon=\"0\"/>"
        "<rte><rtept lat=\"100\" lon=\"0\"/><rtept lat=\"1\" lon=\"1\"/></rte>";
    const TLuoghiGpx letti = LuoghiDaGpx(Documento(Gpx11, corpo));
    EXPECT_TRUE(letti.Gpx);
    // The limits themselves are valid positions. Rejected points still count in the numbering: the
    // route's first point is out of range, so the second one is named 2.
    EXPECT_EQ(letti.Luoghi, (std::vector<TPorto>{{"Limite", 90, -180}, {"Rotta 1 2", 1, 1}}));
    // Three waypoints are out of range, five have a latitude that is absent or not a usable
    // number, and one route point lies at 100°: nine in all.
    EXPECT_EQ(letti.FuoriCampo, 9u);
}

// A <name> of an extension, or of a waypoint of another namespace, is not the point's.
TEST(LuoghiDaGpx, AltriNamespaceIgnorati) {
    // Namespace alone doesn't decide: the name inside extensions is in the GPX namespace, yet it
    // is ignored because it isn't a direct child of the waypoint.
    const std::string corpo =
        "<wpt lat=\"1\" lon=\"2\"><extensions><x:name xmlns:x=\"urn:x\">No</x:name>"
        "<name>Nemmeno</name></extensions><name>Si</name></wpt>"
        "<y:wpt xmlns:y=\"urn:y\" lat=\"3\" lon=\"4\"><y:name>Altro</y:name></y:wpt>"
        "<metadata><name>Documento</name></metadata>";
    const TLuoghiGpx letti = LuoghiDaGpx(Documento(Gpx11, corpo));
    EXPECT_EQ(letti.Luoghi, (std::vector<TPorto>{{"Si", 1, 2}}));
}

TEST(LuoghiDaGpx, UnFileCheNonEGpx) {
    const struct {
        const char* nome;
        std::string testo;
        std::uint64_t riga;
    } casi[] = {
        {"vuoto", "", 1},
        {"testo", "Genova,44.41,8.93\n", 1},
        {"KML", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>", 0},
        {"GPX di un altro namespace", "<gpx xmlns=\"urn:altro\"><wpt lat=\"1\" lon=\"2\"/></gpx>",
         0},
        {"interrotto", Documento(Gpx11, "<wpt lat=\"1\" lon=\"2\">\n<name>A</name>\n"), 5},
        {"malformato", Documento(Gpx11, "<wpt lat=\"1\" lon=\"2\">\n</rte>\n"), 4},
        {"entità sconosciuta", Documento(Gpx11, "<wpt lat=\"1\" lon=\"2\"><name>&x;</name></wpt>"),
         3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const TLuoghiGpx letti = LuoghiDaGpx(c.testo);
        EXPECT_FALSE(letti.Gpx);
        EXPECT_EQ(letti.Riga, c.riga);
        EXPECT_TRUE(letti.Luoghi.empty());
    }
}

// However the document is cut into blocks, the same places.
TEST(LuoghiDaGpx, IBlocchiNonCambianoNulla) {
    const std::string testo = Documento(Gpx11,
                                        "<wpt lat=\"44.41\" lon=\"8.93\"><name>Città</name></wpt>"
                                        "<rte><name>R</name><rtept lat=\"1\" lon=\"2\"/></rte>");
    const TLuoghiGpx intero = LuoghiDaGpx(testo);
    // Guards the comparisons below, which two empty lists would also satisfy.
    ASSERT_EQ(intero.Luoghi.size(), 2u);
    // Blocks of 1 to 7 bytes cut through tags, attribute values and the two UTF-8 bytes of à, so
    // the reader has to carry its state from one call to the next.
    for (std::size_t passo = 1; passo < 8; ++passo) {
        // Each block size gets a new reader; Fine is called once, after the last block.
        TLettoreGpx lettore;
        for (std::size_t i = 0; i < testo.size(); i += passo)
            ASSERT_TRUE(lettore.Blocco(testo.data() + i, std::min(passo, testo.size() - i)));
        EXPECT_EQ(lettore.Fine().Luoghi, intero.Luoghi) << passo;
    }
}

// What our own export writes comes back as places: each point under its label.
TEST(LuoghiDaGpx, LaNostraRottaEsportataSiRilegge) {
    TListaPunti lista;
    // The label with a leading space returns as 1, since the reader trims names. The < and & in
    // the title below would make the document malformed if they were written unescaped.
    lista.Punti = {{"A", 44.41, 8.93}, {" 1", 43.123456, -1.5}, {"B", 40.7, -74.0}};
    const TLuoghiGpx letti = LuoghiDaGpx(TestoGpx(lista, "Genova <&> New York", 739000.5));
    EXPECT_TRUE(letti.Gpx);
    EXPECT_EQ(letti.Luoghi,
              (std::vector<TPorto>{{"A", 44.41, 8.93}, {"1", 43.123456, -1.5}, {"B", 40.7, -74}}));
}

// GoogleTest builds a new fixture object for each test, so cartella isn't shared between them.
// Scrivi returns the full path, which is the form the import takes.
class ImportaGpx : public StatoPulito {
  protected:
    std::string Scrivi(const std::string& nome, const std::string& testo) {
        cartella.Scrivi(nome, testo);
        return cartella.Percorso(nome);
    }
    CartellaProva cartella;
};

TEST_F(ImportaGpx, AggiuntiAiMieiPortiConIlConto) {
    // One waypoint for each outcome: already in the ports file, out of range, and new.
    const std::string file = Scrivi(
        "punti.gpx", Documento(Gpx11,
                               "<wpt lat=\"40.28\" lon=\"9.64\"><name>Cala Gonone</name></wpt>"
                               "<wpt lat=\"95\" lon=\"9\"><name>Errato</name></wpt>"
                               "<wpt lat=\"38.2\" lon=\"-15.6\"><name>Porto, molo 2</name></wpt>"));
    cartella.Scrivi(NomeFileMieiPorti, "Cala Gonone,40.28,9.64\n");
    const TEsitoImportaGpx esito = ImportaPortiGpx(file);
    EXPECT_TRUE(esito.Letto);
    EXPECT_EQ(esito.Aggiunti, 1u);
    EXPECT_EQ(esito.Presenti, 1u);
    EXPECT_EQ(esito.FuoriCampo, 1u);
    // The existing line stays first and the new one is appended. Its name is quoted because the
    // comma would otherwise split it into two fields.
    EXPECT_EQ(cartella.Leggi(NomeFileMieiPorti),
              "Cala Gonone,40.28,9.64\n\"Porto, molo 2\",38.2,-15.6\n");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Importa GPX", "I", "O", "O", cartella.Percorso(NomeFileMieiPorti),
                        "Porti aggiunti: 1\rGià presenti: 1\rTralasciati per la posizione (oltre "
                        "±90° di latitudine o ±180° di longitudine): 1",
                        ""});
    // The dialog's lists offer them, marked, in the order of their lines.
    EXPECT_EQ(LeggiPorti().Porti(), (std::vector<TPorto>{{"Porto, molo 2 *", 38.2, -15.6},
                                                         {"Cala Gonone *", 40.28, 9.64}}));
}

TEST_F(ImportaGpx, FileMancanteONonGpx) {
    const struct {
        const char* nome;
        std::string contenuto;  // none: no file
        const char* testo;
    } casi[] = {
        {"mancante.gpx", {}, "Errore nella lettura del file."},
        {"porti.txt", "Genova,44.41,8.93\n", "Il file non è un file GPX: errore alla riga 1."},
        {"rotta.kml", "<kml/>", "Il file non è un file GPX."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, so that the count of one below refers to this import alone.
        messaggi.chiamate.clear();
        const std::string file =
            c.contenuto.empty() ? cartella.Percorso(c.nome) : Scrivi(c.nome, c.contenuto);
        // An empty contenuto means the file is never created, which exercises the read error. The
        // kml case is well-formed XML, so its message has no line number.
        EXPECT_FALSE(ImportaPortiGpx(file).Letto);
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        ControllaMessaggio(messaggi.chiamate[0],
                           {"Marivo: Importa GPX", "!", "O", "O", file, c.testo, ""});
        // A failed import must not leave an empty ports file behind.
        EXPECT_FALSE(FileEsiste(cartella.Percorso(NomeFileMieiPorti)));
    }
}

// Waypoints that gpsbabel wrote from a table, in GPX 1.0 (its default) and 1.1, names with a
// comma and quotes among them, come back through the ports file as they were.
TEST_F(ImportaGpx, PuntiScrittiDaGpsbabel) {
    // The external program is optional: without it the test is reported as skipped, not failed.
    if (!Eseguibile("gpsbabel")) {
        GTEST_SKIP() << "gpsbabel non installato (pacchetto Debian gpsbabel): lettura non provata";
    }
    const std::string csv = Scrivi("punti.csv",
                                   "Name,Latitude,Longitude\n"
                                   "\"Cala, Nord\",40.281234,9.641\n"
                                   "\"Molo \"\"Vecchio\"\"\",-33.9,18.42\n"
                                   "Città del Capo,-33.91,18.43\n"
                                   "Fremantle,-32.06,115.74\n");
    for (const char* versione : {"1.0", "1.1"}) {
        SCOPED_TRACE(versione);
        messaggi.chiamate.clear();
        // The ports file has to go before each version, otherwise the second pass would find the
        // four ports already present and add none.
        std::filesystem::remove(cartella.Percorso(NomeFileMieiPorti));
        const std::string gpx = cartella.Percorso(std::string("punti-") + versione + ".gpx");
        std::string uscita;
        // The paths are put in single quotes for the shell, so they must not contain that
        // character themselves.
        ASSERT_TRUE(Uscita(
            "gpsbabel -i unicsv -f '" + csv + "' -o gpx,gpxver=" + versione + " -F '" + gpx + "'",
            uscita))
            << uscita;
        const TEsitoImportaGpx esito = ImportaPortiGpx(gpx);
        EXPECT_TRUE(esito.Letto);
        EXPECT_EQ(esito.Aggiunti, 4u);
        EXPECT_EQ(LeggiPorti().Porti(),
                  (std::vector<TPorto>{{"Cala, Nord *", 40.281234, 9.641},
                                       {"Città del Capo *", -33.91, 18.43},
                                       {"Fremantle *", -32.06, 115.74},
                                       {"Molo \"Vecchio\" *", -33.9, 18.42}}));
        // Importing the same file again must recognise every port. This holds only if names with
        // commas and quotes are read from the ports file exactly as the GPX gives them.
        EXPECT_EQ(ImportaPortiGpx(gpx).Presenti, 4u);
    }
    // The same points as a route: its points are the same places.
    const std::string rotta = cartella.Percorso("rotta.gpx");
    std::string uscita;
    // The del option removes the waypoints once they have become a route. If they stayed, the
    // document would give eight places, not the four asserted next.
    ASSERT_TRUE(Uscita(
        "gpsbabel -i unicsv -f '" + csv + "' -x transform,rte=wpt,del -o gpx -F '" + rotta + "'",
        uscita))
        << uscita;
    ASSERT_EQ(LuoghiDaGpx(cartella.Leggi("rotta.gpx")).Luoghi.size(), 4u);
    const TEsitoImportaGpx esito = ImportaPortiGpx(rotta);
    // The ports file still holds the four ports from the last pass of the loop, so the route adds
    // nothing.
    EXPECT_EQ(esito.Aggiunti, 0u);
    EXPECT_EQ(esito.Presenti, 4u);
}

}  // namespace
