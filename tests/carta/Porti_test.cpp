/*
 * Tests the reading of a port list from the bottom up: a line is split into fields, a field
 * becomes a coordinate, lines are put in order, and a whole text or file becomes a list of ports.
 * The first tests feed tables of cases to plain functions and need no fixture. Those built on
 * StatoPulito also look at the recorded messages, since a bad line is left out and reported
 * without stopping the read. The last group stores a port as departure or arrival and checks the
 * coordinates, their states, the saved flag and what remains after a refusal or a failed solve.
 */
#include "carta/Porti.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"
#include "schema/FileAtomico.h"
#include "schema/Inserimento.h"
#include "schema/Schema.h"

namespace {

// By default a line is valid with exactly three fields, that is two commas outside quotes. When
// the line runs out early, the last field read fills the remaining places ("Genova,44.4" gives
// 44.4 twice); fields beyond the third are dropped, and both cases clear Valida.
TEST(CampiRiga, CampiEValiditaDiOgniRiga) {
    const struct {
        const char* riga;
        std::vector<std::string> campi;
        bool valida;
    } casi[] = {
        {R"("Genova",44.4,8.93)", {"Genova", "44.4", "8.93"}, true},
        {"Capo Nord,71.17,25.78", {"Capo Nord", "71.17", "25.78"}, true},
        {R"("Porto, molo 2",38.2,-15.6)", {"Porto, molo 2", "38.2", "-15.6"}, true},
        {"Genova,44.4", {"Genova", "44.4", "44.4"}, false},
        {"Genova,44.4,8.9,x", {"Genova", "44.4", "8.9"}, false},
        {"Genova,44.4 ,8.9", {"Genova", "44.4 ", "8.9"}, true},
        {"Genova, 44.4,8.9", {"Genova", " 44.4", "8.9"}, true},
        {R"("Gen"ova,1,2)", {"Gen", "1", "2"}, true},            // after the quote, up to the comma
        {R"( "Genova",1,2)", {R"( "Genova")", "1", "2"}, true},  // a blank before the quote
        {R"("Genova,1,2)", {"", "1", "2"}, true},                // no closing quote: empty field
        {R"(a,"1,5",2)", {"a", "1,5", "2"}, true},
        {R"("a""b",1,2)", {"a", "1", "2"}, true},
        {R"("",1,2)", {"", "1", "2"}, true},
        {",,", {"", "", ""}, true},
        {"a,b,c,", {"a", "b", "c"}, false},
        {"", {"", "", ""}, false},
        {"Genova", {"Genova", "Genova", "Genova"}, false},
    };
    for (const auto& c : casi) {
        const TCampiRiga r = CampiRiga(c.riga);
        // Campi is compared for invalid lines too, so the repeated last field is part of the
        // expected result and not an accident.
        EXPECT_EQ(r.Campi, c.campi) << c.riga;
        EXPECT_EQ(r.Valida, c.valida) << c.riga;
    }
}

// The second argument is the index of the last field, not a count: 0 asks for one field, 1 for
// two, 3 for four. With -1 there are no fields at all and the line is invalid.
TEST(CampiRiga, NumeroDiCampiScelto) {
    EXPECT_TRUE(CampiRiga("a", 0).Valida);
    EXPECT_FALSE(CampiRiga("a,b", 0).Valida);
    EXPECT_EQ(CampiRiga("a,b", 1).Campi, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(CampiRiga("a,b", 1).Valida);
    EXPECT_TRUE(CampiRiga("a,b,c,d", 3).Valida);
    EXPECT_FALSE(CampiRiga("a,b", -1).Valida);
    EXPECT_TRUE(CampiRiga("a,b", -1).Campi.empty());
}

// A field that is too long is cut without making the line invalid, and the rest of it up to the
// comma is skipped, so the next field still starts in the right place.
TEST(CampiRiga, OgniCampoTieneAlPiu255Caratteri) {
    const std::string a300(300, 'a');
    std::string accentati;
    for (int i = 0; i < 300; ++i) accentati += "à";
    std::string a255accentati;
    // In UTF-8 this letter takes two bytes, so the expected name is 510 bytes long; a cut at 255
    // bytes would end in the middle of a letter.
    for (int i = 0; i < 255; ++i) a255accentati += "à";
    const struct {
        std::string riga;
        std::string nome;
        std::string latitudine;
    } casi[] = {
        {a300 + ",1,2", std::string(255, 'a'), "1"},
        {'"' + a300 + "\",1,2", std::string(255, 'a'), "1"},
        {accentati + ",1,2", a255accentati, "1"},  // characters, not bytes
        {std::string(255, 'b') + ",1,2", std::string(255, 'b'), "1"},
        {"x," + std::string(253, ' ') + "44,2", "x", std::string(253, ' ') + "44"},
        {"x," + std::string(254, ' ') + "44,2", "x", std::string(254, ' ') + "4"},
    };
    for (const auto& c : casi) {
        const TCampiRiga r = CampiRiga(c.riga);
        ASSERT_TRUE(r.Valida);
        EXPECT_EQ(r.Campi[0], c.nome);
        EXPECT_EQ(r.Campi[1], c.latitudine);
    }
    // The cut comes before the conversion and leading blanks count towards the 255. After 253
    // blanks both digits fit and give 44, after 254 only the first is left and gives 4, after 255
    // only blanks are left and give 0.
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(253, ' ') + "44,2").Campi[1]), 44);
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(254, ' ') + "44,2").Campi[1]), 4);
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(255, ' ') + "44,2").Campi[1]), 0);
}

// Blanks and tabs may lead the number but nothing may follow it, and a text that breaks the rules
// gives 0. The caller therefore cannot tell a bad field from a true zero. The size is not limited
// to degrees here: 123456789.123456789 passes unchanged.
TEST(CoordinataPorto, NumeroConPuntoSegnoEdEsponente) {
    const struct {
        const char* testo;
        double valore;
    } casi[] = {
        {"44.4", 44.4},
        {"8.93", 8.93},
        {"-15.6", -15.6},
        {" 44.4", 44.4},
        {"\t 71.17", 71.17},
        {"+5", 5},
        {"  -0.25", -0.25},
        {".5", 0.5},
        {"5.", 5},
        {"180", 180},
        {"1e2", 100},
        {"1E-2", 0.01},
        {"1.5e+1", 15},
        {"-2.5E1", -25},
        {"0.1", 0.1},
        {"123456789.123456789", 123456789.123456789},
        {"44.4 ", 0},  // a trailing blank
        {"44.4\t", 0},
        {"1,5", 0},
        {".", 0},
        {"", 0},
        {" ", 0},
        {"+", 0},
        {"-", 0},
        {"1e", 0},
        {"1e+", 0},
        {"e5", 0},
        {".e5", 0},
        {"--1", 0},
        {"+-1", 0},
        {"-+1", 0},
        {"1..2", 0},
        {"1.2.3", 0},
        {"0x10", 0},
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        {"1 2", 0},
        {"44°", 0},
        {"1e400", 0},  // too large for a real
        {"-1e400", 0},
        {"1e-400", 0},    // below the smallest real
        {"\xD9\xA3", 0},  // an Arabic-Indic digit
    };
    for (const auto& c : casi) {
        const double v = CoordinataPorto(c.testo);
        // Infinity and NaN must not come out, whether spelled in the text ("inf", "nan") or
        // reached by overflow ("1e400").
        EXPECT_TRUE(std::isfinite(v)) << c.testo;
        // The comparison is exact, so the conversion must give the same double as the compiler
        // does for the literal; a result that is merely close fails.
        EXPECT_EQ(v, c.valore) << c.testo;
    }
}

// The order of the lines: base letters first, without regard to case or accents.
TEST(PrecedePorto, OrdineAlfabeticoSenzaMaiuscoleNeAccenti) {
    // Whole lines are compared, not names, which is why an opening quote decides the place of the
    // first one. Joined letters count as two: Œland sorts as "oe", before Olbia, and Straße as
    // "strasse", after Strasburgo.
    const std::vector<std::string> ordinati = {
        "\"Zara\",1,1",  // the quote comes before every letter
        "Ágata,1,1",     "agrigento,1,1",  "Ancona,1,1", "ANZIO,1,1", "Cagliari,1,1",
        "Çanakkale,1,1", "Catania,1,1",    "eboli,1,1",  "Elba,1,1",  "Èze,1,1",
        "Gdańsk,1,1",    "Gdynia,1,1",     "Œland,1,1",  "Olbia,1,1", "Øresund,1,1",
        "Oristano,1,1",  "Strasburgo,1,1", "Straße,1,1", "Zara,1,1",  "ZÜrich,1,1",
    };
    // The start order is reversed and then rotated. As the sort is stable, two names wrongly taken
    // as equal, such as Gdańsk and Gdynia, would keep their reversed places and show up in the
    // comparison.
    std::vector<std::string> mescolati(ordinati.rbegin(), ordinati.rend());
    std::rotate(mescolati.begin(), mescolati.begin() + 7, mescolati.end());
    std::stable_sort(mescolati.begin(), mescolati.end(),
                     [](const std::string& a, const std::string& b) { return PrecedePorto(a, b); });
    EXPECT_EQ(mescolati, ordinati);

    // Equal but for case or accent: a fixed order either way, never both ways.
    for (const auto& [a, b] : {std::pair{"Cadice", "Càdice"}, std::pair{"Genova", "GENOVA"},
                               std::pair{"Genova", "Genova"}}) {
        // The standard sorts require a strict order: if each of two lines came before the other,
        // their behaviour would be undefined.
        EXPECT_FALSE(PrecedePorto(a, b) && PrecedePorto(b, a)) << a << " " << b;
    }
    // Exactly one of the two calls must be true, so an accent does break the tie when the base
    // letters are equal. Which of the two comes first is left open.
    EXPECT_TRUE(PrecedePorto("Cadice", "Càdice") != PrecedePorto("Càdice", "Cadice"));
    EXPECT_FALSE(PrecedePorto("Genova", "Genova"));
}

// Adds a test folder to the clean state and the message recorder that StatoPulito provides.
class Porti : public StatoPulito {
  protected:
    // LeggiPorti takes no path; the headings of its messages show that it looks for the file in
    // this folder.
    CartellaProva cartella;
};

// Covers the whole path from file to list, with CR LF line ends, valid and invalid lines mixed,
// and names that differ only in case.
TEST_F(Porti, LeRigheDiEsempioOrdinateConUnMessaggioPerRigaErrata) {
    cartella.Scrivi(NomeFilePorti,
                    "Genova,44.4\r\n"
                    "\"Genova\",44.4,8.93\r\n"
                    "Capo Nord,71.17,25.78\r\n"
                    "\"Porto, molo 2\",38.2,-15.6\r\n"
                    "Genova,44.4,8.9,x\r\n"
                    "genova,44.4 ,8.9\r\n"
                    "Genova, 44.41,8.9\r\n");
    const TElencoPorti elenco = LeggiPorti();
    EXPECT_TRUE(elenco.Abilitato);
    // The order is that of the raw lines: the two quoted ones lead, so Porto comes before Capo
    // Nord. Of the last two, "Genova, 44.41" precedes "genova,44.4 " because after the comma a
    // blank sorts before a digit.
    const std::vector<TPorto> attesi = {
        {"Genova", 44.4, 8.93}, {"Porto, molo 2", 38.2, -15.6}, {"Capo Nord", 71.17, 25.78},
        {"Genova", 44.41, 8.9},  // "Genova, 44.41,8.9": a leading blank is allowed
        {"genova", 0, 8.9},      // "genova,44.4 ,8.9": a trailing one is not
    };
    EXPECT_EQ(elenco.Porti, attesi);

    // An assertion that stops the test, because the loop below indexes the recorded messages.
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    const char* righe[] = {"Genova,44.4", "Genova,44.4,8.9,x"};
    for (std::size_t i = 0; i < 2; ++i) {
        const TMessaggio& m = messaggi.chiamate[i];
        // The heading is the full path of the file, and the text quotes the bad line without its
        // line end.
        ControllaMessaggio(m, {"Marivo: Porti", "I", "O", "O", cartella.Percorso("PORTI.TXT"),
                               std::string("Probabile errore nel file.\r\rRiga: ") + righe[i], ""});
    }
}

// A missing file is a normal condition: the list is disabled and the user is told nothing.
TEST_F(Porti, SenzaFileElencoVuotoEDisabilitatoSenzaMessaggi) {
    TElencoPorti elenco = LeggiPorti();
    EXPECT_FALSE(elenco.Abilitato);
    EXPECT_TRUE(elenco.Porti.empty());
    // A folder with the file's name counts as a missing file, not as a read error.
    std::filesystem::create_directory(cartella.Percorso("PORTI.TXT"));
    elenco = LeggiPorti();
    EXPECT_FALSE(elenco.Abilitato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// Unlike a missing file, one that exists but cannot be read is reported, with the "!" icon instead
// of the "I" used for a bad line.
TEST_F(Porti, FileIlleggibileAvvisaELasciaLElencoDisabilitato) {
    // Permission bits do not stop root, so the read would succeed and the test would fail for no
    // fault of the program.
    if (geteuid() == 0) GTEST_SKIP() << "the administrator reads every file";
    cartella.Scrivi(NomeFilePorti, "Genova,44.4,8.9\n");
    std::filesystem::permissions(cartella.Percorso(NomeFilePorti), std::filesystem::perms::none);
    const TElencoPorti elenco = LeggiPorti();
    EXPECT_FALSE(elenco.Abilitato);
    EXPECT_TRUE(elenco.Porti.empty());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Porti", "!", "O", "O", cartella.Percorso("PORTI.TXT"),
                        "Errore nella lettura del file.", ""});
}

// Abilitato depends on the text having a line, not on a port being found: a lone "\r\n" is one
// empty line, which enables the list, yields no port and gives one message. The last case shows
// that CR, LF and CR LF each end a line, even mixed in one text.
TEST_F(Porti, AbilitatoQuandoIlFileHaAlmenoUnaRiga) {
    const struct {
        const char* testo;
        bool abilitato;
        std::size_t porti;
        std::size_t messaggi;
    } casi[] = {
        {"", false, 0, 0},
        {"Genova,44.4,8.9", true, 1, 0},      // no line end after the last line
        {"Genova,44.4,8.9\n\n", true, 1, 1},  // the empty line is a line
        {"\r\n", true, 0, 1},
        {"solo testo", true, 0, 1},
        {"a,1,2\rb,3,4\nc,5,6\r\nd,7,8", true, 4, 0},
    };
    for (const auto& c : casi) {
        // A new recorder for each case, so that the count starts from zero; the fixture's own
        // would add up the messages of the earlier cases.
        RegistratoreMessaggi registro;
        const TElencoPorti elenco = PortiDaTesto(c.testo, "PORTI.TXT");
        EXPECT_EQ(elenco.Abilitato, c.abilitato) << c.testo;
        EXPECT_EQ(elenco.Porti.size(), c.porti) << c.testo;
        EXPECT_EQ(registro.chiamate.size(), c.messaggi) << c.testo;
    }
}

TEST_F(Porti, OgniNomeConLeCoordinateDellaSuaRiga) {
    // An invalid line in the middle must not shift the coordinates of the lines after it.
    const TElencoPorti elenco = PortiDaTesto(
        "Napoli,40.84,14.25\nBari,41.13\nAncona,43.62,13.51\nCagliari,39.21,9.11\n"
        "Zante,37.78,20.9\nMessina,38.19,15.56\n",
        "PORTI.TXT");
    // Bari would stand between Ancona and Cagliari. If its name were dropped but its coordinates
    // kept their place, Cagliari and the ports after it would get those of another line.
    const std::vector<TPorto> attesi = {
        {"Ancona", 43.62, 13.51}, {"Cagliari", 39.21, 9.11}, {"Messina", 38.19, 15.56},
        {"Napoli", 40.84, 14.25}, {"Zante", 37.78, 20.9},
    };
    EXPECT_EQ(elenco.Porti, attesi);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: Bari,41.13");
}

// The byte E0 is "à" in Windows-1252 but is not valid UTF-8 when a plain letter follows, so the
// two encodings can be told apart by content. Names come out in UTF-8 either way.
TEST_F(Porti, FileInWindows1252OInUtf8) {
    const struct {
        // In the first case the literal is split after \xE0 because a hex escape takes all the hex
        // digits that follow, and the "d" of "diz" would become part of it.
        std::string testo;
        std::vector<TPorto> attesi;
    } casi[] = {
        {"C\xE0"
         "diz,36.53,-6.29\r\nCadice,1,2\r\n",
         {{"Cadice", 1, 2}, {"Càdiz", 36.53, -6.29}}},
        {"Càdiz,36.53,-6.29\nCadice,1,2\n", {{"Cadice", 1, 2}, {"Càdiz", 36.53, -6.29}}},
        {"\xEF\xBB\xBF\"Zara\",44.1,15.2\n", {{"Zara", 44.1, 15.2}}},  // the mark is no text
        {"\x93Porto\x94,1,2\n", {{"“Porto”", 1, 2}}},
    };
    // If the UTF-8 mark stayed in the text, the quote after it would no longer be the first
    // character and would end up in the name. The curly quotes of the last case do not delimit a
    // field, so they stay in the name.
    for (const auto& c : casi) EXPECT_EQ(PortiDaTesto(c.testo, "PORTI.TXT").Porti, c.attesi);
    EXPECT_TRUE(messaggi.chiamate.empty());

    // The message shows the line in the program's text encoding.
    PortiDaTesto("Citt\xE0,1\n", "PORTI.TXT");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: Città,1");
}

// Guards the data shipped with the program: an edit that spoils a line of it fails here.
TEST_F(Porti, IlFileDelProgrammaSiLeggeSenzaErrori) {
    std::string testo;
    // Three steps up from this source lead to the root of the sources. The path rests on __FILE__,
    // so if the compiler was given a relative path, it is resolved against the working directory.
    ASSERT_TRUE(
        LeggiFile((std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                   "risorse" / "PORTI.TXT")
                      .string(),
                  testo));
    const TElencoPorti elenco = PortiDaTesto(testo, "PORTI.TXT");
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_GE(elenco.Porti.size(), 100u);
    // A coordinate that cannot be read becomes 0 without a message, so the absence of messages
    // above does not prove the numbers good; these checks look at the values themselves.
    for (const TPorto& p : elenco.Porti) {
        EXPECT_FALSE(p.Nome.empty());
        // The limit is tighter than 90, so latitude and longitude written in the wrong order show
        // up as soon as the longitude passes 80.
        EXPECT_LE(std::abs(p.Latitudine), 80) << p.Nome;
        EXPECT_LE(std::abs(p.Longitudine), 180) << p.Nome;
        // Both values at zero is the mark of two unreadable fields; a single zero is accepted, as
        // it may be a real position.
        EXPECT_FALSE(p.Latitudine == 0 && p.Longitudine == 0) << p.Nome;
    }
    const auto trova = [&](const std::string& nome) {
        return std::find_if(elenco.Porti.begin(), elenco.Porti.end(),
                            [&](const TPorto& p) { return p.Nome == nome; });
    };
    for (const char* nome : {"Genova", "Napoli", "Palermo", "Lisbona", "New York", "Gibilterra",
                             "Las Palmas", "Città del Capo", "Rio de Janeiro", "Sydney",
                             "Singapore", "Yokohama", "San Francisco", "Panama", "Suez"})
        EXPECT_NE(trova(nome), elenco.Porti.end()) << nome;
    const auto genova = trova("Genova");
    // A missing Genova has already been reported by the loop above; the test only avoids
    // dereferencing the end iterator.
    if (genova != elenco.Porti.end()) {
        EXPECT_NEAR(genova->Latitudine, 44.4, 0.1);
        EXPECT_NEAR(genova->Longitudine, 8.9, 0.1);
    }
}

// ---------------------------------------------------------------------------------------------
// A port stored as departure or arrival.

using PortoNelloSchema = StatoPulito;

// North and east are positive, so New York, at 74.02 degrees west, has a negative longitude.
const TPorto Genova{"Genova", 44.41, 8.93};
const TPorto NewYork{"New York", 40.7, -74.02};

TEST_F(PortoNelloSchema, PartenzaEArrivoMemorizzatiERisolti) {
    // Set to true first, so that the check after the call proves that storing a port marks the
    // schema as unsaved.
    SchemaSalvato() = true;
    EXPECT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epInserito);
    EXPECT_EQ(Valore(elPaLa), 44.41);
    EXPECT_EQ(Valore(elPaLo), 8.93);
    EXPECT_EQ(Valore(elArLa), 40.7);
    EXPECT_EQ(Valore(elArLo), -74.02);
    // The coordinates count as entered by the user, not as computed, just as if they had been
    // typed.
    for (const TElemento x : {elPaLa, elPaLo, elArLa, elArLo}) EXPECT_EQ(Stato(x), svInserito);
    // Recorded in the history, longitude last; the solver has the passage.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{3, 1}));
    // Entry 0 is the most recent, so the latitude, stored before the longitude, is found at 1.
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{3, 0}));
    // These two were never entered: their computed state shows that storing the second port also
    // ran the solver.
    EXPECT_EQ(Stato(elRv), svCalcolato);
    EXPECT_EQ(Stato(elMo), svCalcolato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// The refusal must come before anything is written: the arrival stays empty and the saved flag
// keeps its value.
TEST_F(PortoNelloSchema, LoStessoPortoComeArrivoRifiutato) {
    ASSERT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
    // Storing the departure has just cleared the flag; it is raised again so that the check
    // further down can tell whether the refused call touched it.
    SchemaSalvato() = true;
    EXPECT_EQ(InserisciPorto(grArrivo, Genova), epRifiutato);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(
        messaggi.chiamate[0],
        {"Marivo: Porti", "!", "O", "O", "Stesse coordinate di partenza e d'arrivo..", "", ""});
    EXPECT_EQ(Stato(elArLa), svVuoto);
    EXPECT_EQ(Stato(elArLo), svVuoto);
    EXPECT_TRUE(SchemaSalvato());
    // Storing it as the departure again is no coincidence: the arrival is still empty.
    EXPECT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
}

TEST_F(PortoNelloSchema, UnMetodoSceltoVieneCancellato) {
    ASSERT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
    // Written straight into the schema with its state, without going through an entry, so that
    // only the storing of the port can clear it.
    ImpostaValore(elMetodo, 2, svCalcolato);
    EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epInserito);
    EXPECT_EQ(Stato(elMetodo), svVuoto);
}

TEST_F(PortoNelloSchema, UnaCoordinataCalcolataRifiutaIlPorto) {
    for (const TElemento calcolato : {elArLa, elArLo}) {
        // Each turn needs an empty schema, otherwise the coordinate marked as computed in the turn
        // before would cause the refusal.
        AzzeraSchema();
        messaggi.chiamate.clear();
        ImpostaValore(calcolato, 10, svCalcolato);
        EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epRifiutato);
        // One message, whichever coordinate is computed.
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Modifica");
        EXPECT_EQ(Valore(calcolato), 10);
        // The sum equals svCalcolato when the other coordinate's state adds nothing, so the free
        // half of the port was not stored on its own.
        EXPECT_EQ(Stato(elArLa) + Stato(elArLo), svCalcolato);
    }
    // A group that is neither departure nor arrival; a port is refused there too.
    EXPECT_EQ(InserisciPorto(grPercorso1, NewYork), epRifiutato);
}

// Departure 10°N 0° with Rv 0 and ml 3000 entered: the arrival is computed at 60°N, so a departure
// port north of 30°N puts it beyond the pole and the solve fails.
TEST_F(PortoNelloSchema, UnaRisoluzioneFallitaRimetteLaPartenza) {
    ASSERT_TRUE(InserisciValore(elRv, 0));
    ASSERT_TRUE(InserisciValore(elMl, 3000));
    // Completes the data and solves it: 3000 miles due north are 50 degrees of latitude, so the
    // arrival falls at 60. From Genova the same run would reach 94.41, past the pole.
    ASSERT_EQ(InserisciPorto(grPartenza, {"Lagos", 10, 0}), epInserito);
    // Only the messages of the failing call are to be counted below.
    messaggi.chiamate.clear();
    // This result differs from epRifiutato: the port was stored, the solve failed, and the earlier
    // departure was then put back.
    EXPECT_EQ(InserisciPorto(grPartenza, Genova), epRipristinato);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Fuori campo");
    EXPECT_EQ(Valore(elPaLa), 10);
    EXPECT_EQ(Valore(elPaLo), 0);
    // The states must return along with the values; otherwise the old departure would no longer
    // count as entered.
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elPaLo), svInserito);
}

}  // namespace
