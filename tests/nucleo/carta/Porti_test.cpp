#include "nucleo/carta/Porti.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"

namespace {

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
        EXPECT_EQ(r.Campi, c.campi) << c.riga;
        EXPECT_EQ(r.Valida, c.valida) << c.riga;
    }
}

TEST(CampiRiga, NumeroDiCampiScelto) {
    EXPECT_TRUE(CampiRiga("a", 0).Valida);
    EXPECT_FALSE(CampiRiga("a,b", 0).Valida);
    EXPECT_EQ(CampiRiga("a,b", 1).Campi, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(CampiRiga("a,b", 1).Valida);
    EXPECT_TRUE(CampiRiga("a,b,c,d", 3).Valida);
    EXPECT_FALSE(CampiRiga("a,b", -1).Valida);
    EXPECT_TRUE(CampiRiga("a,b", -1).Campi.empty());
}

TEST(CampiRiga, OgniCampoTieneAlPiu255Caratteri) {
    const std::string a300(300, 'a');
    std::string accentati;
    for (int i = 0; i < 300; ++i) accentati += "à";
    std::string a255accentati;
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
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(253, ' ') + "44,2").Campi[1]), 44);
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(254, ' ') + "44,2").Campi[1]), 4);
    EXPECT_EQ(CoordinataPorto(CampiRiga("x," + std::string(255, ' ') + "44,2").Campi[1]), 0);
}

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
        EXPECT_TRUE(std::isfinite(v)) << c.testo;
        EXPECT_EQ(v, c.valore) << c.testo;
    }
}

// The order of the lines: base letters first, without regard to case or accents.
TEST(PrecedePorto, OrdineAlfabeticoSenzaMaiuscoleNeAccenti) {
    const std::vector<std::string> ordinati = {
        "\"Zara\",1,1",  // the quote comes before every letter
        "Ágata,1,1",     "agrigento,1,1",  "Ancona,1,1", "ANZIO,1,1", "Cagliari,1,1",
        "Çanakkale,1,1", "Catania,1,1",    "eboli,1,1",  "Elba,1,1",  "Èze,1,1",
        "Gdańsk,1,1",    "Gdynia,1,1",     "Œland,1,1",  "Olbia,1,1", "Øresund,1,1",
        "Oristano,1,1",  "Strasburgo,1,1", "Straße,1,1", "Zara,1,1",  "ZÜrich,1,1",
    };
    std::vector<std::string> mescolati(ordinati.rbegin(), ordinati.rend());
    std::rotate(mescolati.begin(), mescolati.begin() + 7, mescolati.end());
    std::stable_sort(mescolati.begin(), mescolati.end(),
                     [](const std::string& a, const std::string& b) { return PrecedePorto(a, b); });
    EXPECT_EQ(mescolati, ordinati);

    // Equal but for case or accent: a fixed order either way, never both ways.
    for (const auto& [a, b] : {std::pair{"Cadice", "Càdice"}, std::pair{"Genova", "GENOVA"},
                               std::pair{"Genova", "Genova"}}) {
        EXPECT_FALSE(PrecedePorto(a, b) && PrecedePorto(b, a)) << a << " " << b;
    }
    EXPECT_TRUE(PrecedePorto("Cadice", "Càdice") != PrecedePorto("Càdice", "Cadice"));
    EXPECT_FALSE(PrecedePorto("Genova", "Genova"));
}

// An independent statement of the order on a small alphabet: each character's base letters and its
// lower-case form; a line is ordered by its base letters, then its lower-case characters, then its
// bytes.
struct TCarattereProva {
    const char* utf8;
    std::u32string base;
    char32_t minuscola;
};
const TCarattereProva AlfabetoProva[] = {
    {"A", U"a", U'a'},           {"a", U"a", U'a'},    {"Z", U"z", U'z'},
    {"z", U"z", U'z'},           {"À", U"a", U'à'},    {"à", U"a", U'à'},
    {"É", U"e", U'é'},           {"é", U"e", U'é'},    {"Ç", U"c", U'ç'},
    {"Æ", U"ae", U'æ'},          {"æ", U"ae", U'æ'},   {"ß", U"ss", U'ß'},
    {"Þ", U"th", U'þ'},          {"Œ", U"oe", U'Œ'},   {"œ", U"oe", U'œ'},
    {"Ĳ", U"ij", U'Ĳ'},          {"Ł", U"l", U'Ł'},    {"ł", U"l", U'ł'},
    {"Ø", U"o", U'ø'},           {"0", U"0", U'0'},    {"9", U"9", U'9'},
    {",", U",", U','},           {" ", U" ", U' '},    {"\"", U"\"", U'"'},
    {"€", U"\u20AC", U'\u20AC'}, {"中", U"中", U'中'}, {"\xFF", U"\uFFFD", U'\uFFFD'},
};

struct TRigaProva {
    std::string testo;
    std::u32string base, minuscole;
};

TRigaProva RigaCasuale(std::mt19937& caso, std::size_t lunghezzaMassima) {
    TRigaProva r;
    const std::size_t n = caso() % (lunghezzaMassima + 1);
    for (std::size_t i = 0; i < n; ++i) {
        // Mostly a few letters, so that lines share long beginnings.
        const std::size_t k = caso() % 4 == 0 ? caso() % std::size(AlfabetoProva) : caso() % 3;
        const TCarattereProva& c = AlfabetoProva[k];
        r.testo += c.utf8;
        r.base += c.base;
        r.minuscole += c.minuscola;
    }
    return r;
}

bool PrecedeProva(const TRigaProva& a, const TRigaProva& b) {
    if (a.base != b.base) return a.base < b.base;
    if (a.minuscole != b.minuscole) return a.minuscole < b.minuscole;
    return a.testo < b.testo;
}

TEST(PrecedePorto, ComeLOrdineDiLettereBaseMinuscoleEByte) {
    std::mt19937 caso(7);
    for (int i = 0; i < 20000; ++i) {
        const TRigaProva a = RigaCasuale(caso, 24);
        const TRigaProva b = caso() % 8 == 0 ? a : RigaCasuale(caso, 24);
        ASSERT_EQ(PrecedePorto(a.testo, b.testo), PrecedeProva(a, b))
            << a.testo << " | " << b.testo;
        ASSERT_EQ(PrecedePorto(b.testo, a.testo), PrecedeProva(b, a))
            << a.testo << " | " << b.testo;
    }
}

class Porti : public StatoPulito {
  protected:
    CartellaProva cartella;
};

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
    const std::vector<TPorto> attesi = {
        {"Genova", 44.4, 8.93}, {"Porto, molo 2", 38.2, -15.6}, {"Capo Nord", 71.17, 25.78},
        {"Genova", 44.41, 8.9},  // "Genova, 44.41,8.9": a leading blank is allowed
        {"genova", 0, 8.9},      // "genova,44.4 ,8.9": a trailing one is not
    };
    EXPECT_EQ(elenco.Porti(), attesi);

    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    const char* righe[] = {"Genova,44.4", "Genova,44.4,8.9,x"};
    for (std::size_t i = 0; i < 2; ++i) {
        const TMessaggio& m = messaggi.chiamate[i];
        ControllaMessaggio(m, {"Marivo: Porti", "I", "O", "O", cartella.Percorso("PORTI.TXT"),
                               std::string("Probabile errore nel file.\r\rRiga: ") + righe[i], ""});
    }
}

TEST_F(Porti, SenzaFileElencoVuotoEDisabilitatoSenzaMessaggi) {
    TElencoPorti elenco = LeggiPorti();
    EXPECT_FALSE(elenco.Abilitato);
    EXPECT_TRUE(elenco.Porti().empty());
    std::filesystem::create_directory(cartella.Percorso("PORTI.TXT"));
    elenco = LeggiPorti();
    EXPECT_FALSE(elenco.Abilitato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A file that cannot be read, or one far larger than any list of ports (here sparse, refused
// before it is read): one message, and the lists empty and disabled.
TEST_F(Porti, FileIlleggibileAvvisaELasciaLElencoDisabilitato) {
    namespace fs = std::filesystem;
    const struct {
        const char* nome;
        std::function<void()> guasta;
        bool soloUtente;  // the administrator reads every file
    } casi[] = {
        {"senza permessi",
         [&] { fs::permissions(cartella.Percorso(NomeFilePorti), fs::perms::none); }, true},
        {"oltre il limite",
         [&] { fs::resize_file(cartella.Percorso(NomeFilePorti), DimensioneMassimaPorti + 1); },
         false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (caso.soloUtente && geteuid() == 0) continue;
        messaggi.chiamate.clear();
        fs::remove(cartella.Percorso(NomeFilePorti));
        cartella.Scrivi(NomeFilePorti, "Genova,44.4,8.9\n");
        caso.guasta();
        const TElencoPorti elenco = LeggiPorti();
        EXPECT_FALSE(elenco.Abilitato);
        EXPECT_TRUE(elenco.Porti().empty());
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        ControllaMessaggio(messaggi.chiamate[0],
                           {"Marivo: Porti", "!", "O", "O", cartella.Percorso("PORTI.TXT"),
                            "Errore nella lettura del file.", ""});
    }
}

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
        RegistratoreMessaggi registro;
        const TElencoPorti elenco = PortiDaTesto(c.testo, "PORTI.TXT");
        EXPECT_EQ(elenco.Abilitato, c.abilitato) << c.testo;
        EXPECT_EQ(elenco.Numero(), c.porti) << c.testo;
        EXPECT_EQ(registro.chiamate.size(), c.messaggi) << c.testo;
    }
}

TEST_F(Porti, OgniNomeConLeCoordinateDellaSuaRiga) {
    // An invalid line in the middle must not shift the coordinates of the lines after it.
    const TElencoPorti elenco = PortiDaTesto(
        "Napoli,40.84,14.25\nBari,41.13\nAncona,43.62,13.51\nCagliari,39.21,9.11\n"
        "Zante,37.78,20.9\nMessina,38.19,15.56\n",
        "PORTI.TXT");
    const std::vector<TPorto> attesi = {
        {"Ancona", 43.62, 13.51}, {"Cagliari", 39.21, 9.11}, {"Messina", 38.19, 15.56},
        {"Napoli", 40.84, 14.25}, {"Zante", 37.78, 20.9},
    };
    EXPECT_EQ(elenco.Porti(), attesi);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: Bari,41.13");
}

TEST_F(Porti, FileInWindows1252OInUtf8) {
    const struct {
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
    for (const auto& c : casi) EXPECT_EQ(PortiDaTesto(c.testo, "PORTI.TXT").Porti(), c.attesi);
    EXPECT_TRUE(messaggi.chiamate.empty());

    // The message shows the line in the program's text encoding.
    PortiDaTesto("Citt\xE0,1\n", "PORTI.TXT");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: Città,1");
}

// A large file is sorted as its lines are, whatever their length and wherever an accented letter
// or a ligature falls in them.
TEST_F(Porti, OgniRigaValidaNellOrdineDelleRighe) {
    std::mt19937 caso(11);
    std::vector<TRigaProva> righe;
    std::string testo;
    for (int i = 0; i < 5000; ++i) {
        TRigaProva r = RigaCasuale(caso, 30);
        // Names only: a comma or quote of the alphabet would change the fields, and the stray
        // byte would make the file Windows-1252.
        std::string nome;
        for (const char c : r.testo)
            if (c != ',' && c != '"' && c != '\xFF') nome += c;
        r = {};
        std::size_t pos = 0;
        while (pos < nome.size()) {
            const std::size_t inizio = pos;
            CarattereUtf8(nome, pos);
            const std::string c = nome.substr(inizio, pos - inizio);
            for (const TCarattereProva& p : AlfabetoProva)
                if (c == p.utf8) {
                    r.base += p.base;
                    r.minuscole += p.minuscola;
                }
        }
        std::string coordinate(1, ',');
        coordinate += std::to_string(i % 90);
        coordinate += ',';
        coordinate += std::to_string(i);
        r.testo = nome + coordinate;
        for (const char c : coordinate) {
            r.base += static_cast<char32_t>(c);
            r.minuscole += static_cast<char32_t>(c);
        }
        testo += r.testo + (i % 3 == 0 ? "\r\n" : "\n");
        righe.push_back(std::move(r));
    }
    std::stable_sort(righe.begin(), righe.end(), PrecedeProva);
    const TElencoPorti elenco = PortiDaTesto(testo, "PORTI.TXT");
    ASSERT_EQ(elenco.Numero(), righe.size());
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const TCampiRiga campi = CampiRiga(righe[i].testo);
        ASSERT_EQ(elenco.Porto(i).Nome, campi.Campi[0]) << i;
        ASSERT_EQ(elenco.Porto(i).Longitudine, CoordinataPorto(campi.Campi[2])) << i;
    }
}

// A binary file, or one in an encoding the reader does not know, must not raise a message per
// line: after the first few invalid lines one message counts the rest.
TEST_F(Porti, DopoPocheRigheErrateUnSoloMessaggioPerLeAltre) {
    const auto errata = [](int i) {
        return "Errata " + std::string(1, static_cast<char>('a' + i));
    };
    const struct {
        int errate;
        std::size_t mostrate;  // with a message each, the first in the order of the lines
        const char* resto;     // the last message, or nothing
    } casi[] = {
        {0, 0, nullptr}, {1, 1, nullptr}, {5, 5, nullptr},
        {6, 6, nullptr}, {7, 5, "2"},     {20, 5, "15"},
    };
    for (const auto& c : casi) {
        std::string testo = "Genova,44.4,8.9\n";
        for (int i = c.errate - 1; i >= 0; --i) testo += errata(i) + "\nZara,44.1,15.2\n";
        RegistratoreMessaggi registro;
        const TElencoPorti elenco = PortiDaTesto(testo, "/p/PORTI.TXT");
        EXPECT_EQ(elenco.Numero(), 1u + static_cast<std::size_t>(c.errate)) << c.errate;
        ASSERT_EQ(registro.chiamate.size(), c.mostrate + (c.resto ? 1 : 0)) << c.errate;
        for (std::size_t i = 0; i < c.mostrate; ++i)
            ControllaMessaggio(
                registro.chiamate[i],
                {"Marivo: Porti", "I", "O", "O", "/p/PORTI.TXT",
                 "Probabile errore nel file.\r\rRiga: " + errata(static_cast<int>(i)), ""});
        if (c.resto)
            ControllaMessaggio(registro.chiamate.back(),
                               {"Marivo: Porti", "I", "O", "O", "/p/PORTI.TXT",
                                std::string("Probabile errore nel file.\r\rAltre ") + c.resto +
                                    " righe errate sono state tralasciate.",
                                ""});
    }

    // A megabyte of noise from the file: at most six messages, and the valid lines it happens to
    // hold still read.
    std::mt19937 caso(3);
    std::string rumore(1 << 20, '\0');
    for (char& b : rumore) b = static_cast<char>(caso());
    cartella.Scrivi(NomeFilePorti, rumore);
    const TElencoPorti elenco = LeggiPorti();
    EXPECT_TRUE(elenco.Abilitato);
    ASSERT_EQ(messaggi.chiamate.size(), RigheErrateMostrate + 1);
    EXPECT_TRUE(messaggi.chiamate.back().Testo.ends_with(" righe errate sono state tralasciate."));
    for (const TPorto& p : elenco.Porti()) {
        EXPECT_TRUE(std::isfinite(p.Latitudine));
        EXPECT_TRUE(std::isfinite(p.Longitudine));
    }
}

// "Unicode" text as editors save it: UTF-16 after its byte-order mark, either byte order.
TEST_F(Porti, FileUtf16ConMarcaLettoComeTesto) {
    const std::u16string righe =
        u"Città del Capo,-33.91,18.43\r\nGdańsk,54.35,18.65\r\n"
        u"\"Porto, molo 2\",38.2,-15.6\r\nUna riga errata\r\n"
        u"Ar\U0001D4D0,1,2\r\n";
    const auto codifica = [&](bool grandeFine, const std::u16string& t) {
        std::string dati = grandeFine ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t u : t) {
            const char alto = static_cast<char>(u >> 8);
            const char basso = static_cast<char>(u & 0xFF);
            dati += grandeFine ? alto : basso;
            dati += grandeFine ? basso : alto;
        }
        return dati;
    };
    const std::vector<TPorto> attesi = {
        {"Porto, molo 2", 38.2, -15.6},  // the quote comes first
        {"Ar\U0001D4D0", 1, 2},
        {"Città del Capo", -33.91, 18.43},
        {"Gdańsk", 54.35, 18.65},
    };
    for (const bool grandeFine : {false, true}) {
        RegistratoreMessaggi registro;
        cartella.Scrivi(NomeFilePorti, codifica(grandeFine, righe));
        EXPECT_EQ(LeggiPorti().Porti(), attesi) << grandeFine;
        ASSERT_EQ(registro.chiamate.size(), 1u) << grandeFine;
        EXPECT_EQ(registro.chiamate[0].Testo,
                  "Probabile errore nel file.\r\rRiga: Una riga errata");
    }

    // An unpaired surrogate and a last odd byte become the replacement character; the mark alone
    // is an empty file.
    const std::string sbagliato = codifica(false, u"A\xD800,1,2\nB\xDC00,3,4\n") + "C";
    const TElencoPorti elenco = PortiDaTesto(sbagliato, "PORTI.TXT");
    EXPECT_EQ(elenco.Porti(), (std::vector<TPorto>{{"A\uFFFD", 1, 2}, {"B\uFFFD", 3, 4}}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: \uFFFD");
    EXPECT_FALSE(PortiDaTesto("\xFF\xFE", "PORTI.TXT").Abilitato);
    EXPECT_FALSE(PortiDaTesto("\xFE\xFF", "PORTI.TXT").Abilitato);
}

// A file is read in blocks: whatever falls on the end of a block (a character of two or four
// bytes, a CR LF, a surrogate pair), the file gives what its text gives read at once, also when
// the byte that makes it Windows-1252 comes only after the first block.
TEST_F(Porti, LaFineDiUnBloccoNonTagliaNulla) {
    const auto utf16 = [](const std::string& utf8, bool grandeFine) {
        std::string dati = grandeFine ? "\xFE\xFF" : "\xFF\xFE";
        for (std::size_t pos = 0; pos < utf8.size();) {
            char32_t c = CarattereUtf8(utf8, pos);
            const auto unita = [&](char32_t u) {
                dati += static_cast<char>(grandeFine ? u >> 8 : u & 0xFF);
                dati += static_cast<char>(grandeFine ? u & 0xFF : u >> 8);
            };
            if (c >= 0x10000) {
                c -= 0x10000;
                unita(0xD800 + (c >> 10));
                unita(0xDC00 + (c & 0x3FF));
            } else {
                unita(c);
            }
        }
        return dati;
    };
    constexpr std::size_t Blocco = 65536;
    for (std::size_t spostamento = 0; spostamento < 14; ++spostamento) {
        for (int genere = 0; genere < 4; ++genere) {
            SCOPED_TRACE(std::to_string(spostamento) + " " + std::to_string(genere));
            // The line of interest begins `spostamento` bytes before the end of the first block.
            const std::size_t riempitivo = (genere >= 2 ? Blocco / 2 - 1 : Blocco) - spostamento;
            std::string testo = "Riempitivo" + std::string(riempitivo - 16, 'x') + ",0,0\r\n";
            testo += "Ar\U0001D4D0,1,2\r\nCittà,3,4\r\n";
            testo += genere == 1 ? "Z\xE0ra,5,6\n" : "Zara,5,6\n";
            const std::string dati = genere >= 2 ? utf16(testo, genere == 3) : testo;
            ASSERT_GT(dati.size(), Blocco);
            cartella.Scrivi(NomeFilePorti, dati);
            const std::vector<TPorto> letti = LeggiPorti().Porti();
            EXPECT_EQ(letti, PortiDaTesto(dati, NomeFilePorti).Porti());
            ASSERT_EQ(letti.size(), 4u);
            if (genere != 1) {
                EXPECT_EQ(letti[0], (TPorto{"Ar\U0001D4D0", 1, 2}));
                EXPECT_EQ(letti[1], (TPorto{"Città", 3, 4}));
                EXPECT_EQ(letti[3], (TPorto{"Zara", 5, 6}));
            } else {
                EXPECT_EQ(letti[3], (TPorto{"Zàra", 5, 6}));  // the whole file as Windows-1252
            }
        }
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A large file is read in less than twice its size, the ports it gives included (Linux, where
// the peak of the resident memory can be reset; a sanitizer's own memory would hide it).
TEST_F(Porti, UnFileGrandeOccupaMenoDelDoppio) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer";
#endif
#endif
    const auto kb = [](const char* campo) {
        std::ifstream stato("/proc/self/status");
        std::string riga;
        while (std::getline(stato, riga))
            if (riga.rfind(campo, 0) == 0) return std::atoll(riga.c_str() + std::strlen(campo));
        return -1LL;
    };
    std::string dati;
    std::mt19937 caso(7);
    while (dati.size() < (std::size_t{32} << 20))
        dati += "Porto " + std::to_string(caso() % 1000000) + "," +
                std::to_string(static_cast<int>(caso() % 180) - 90) + "." +
                std::to_string(caso() % 100) + "," +
                std::to_string(static_cast<int>(caso() % 360) - 180) + ".5\r\n";
    cartella.Scrivi(NomeFilePorti, dati);
    const std::size_t dimensione = dati.size();
    std::string().swap(dati);
    malloc_trim(0);
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) GTEST_SKIP() << "clear_refs";
    const long long prima = kb("VmRSS:");
    const TElencoPorti elenco = LeggiPorti();
    const long long picco = kb("VmHWM:") - prima;
    ASSERT_GT(elenco.Numero(), 1000000u);
    ASSERT_GE(prima, 0);
    EXPECT_LE(static_cast<double>(picco) * 1024, 2.0 * static_cast<double>(dimensione))
        << picco << " kB for a file of " << dimensione << " bytes";
}

TEST_F(Porti, IlFileDelProgrammaSiLeggeSenzaErrori) {
    std::string testo;
    ASSERT_TRUE(LeggiFile(CartellaRisorse() + "PORTI.TXT", testo, {DimensioneMassimaPorti}) ==
                TEsitoLettura::Letto);
    const TElencoPorti elenco = PortiDaTesto(testo, "PORTI.TXT");
    const std::vector<TPorto> porti = elenco.Porti();
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_GE(elenco.Numero(), 100u);
    for (const TPorto& p : elenco.Porti()) {
        EXPECT_FALSE(p.Nome.empty());
        EXPECT_LE(std::abs(p.Latitudine), 80) << p.Nome;
        EXPECT_LE(std::abs(p.Longitudine), 180) << p.Nome;
        EXPECT_FALSE(p.Latitudine == 0 && p.Longitudine == 0) << p.Nome;
    }
    const auto trova = [&](const std::string& nome) {
        return std::find_if(porti.begin(), porti.end(),
                            [&](const TPorto& p) { return p.Nome == nome; });
    };
    for (const char* nome : {"Genova", "Napoli", "Palermo", "Lisbona", "New York", "Gibilterra",
                             "Las Palmas", "Città del Capo", "Rio de Janeiro", "Sydney",
                             "Singapore", "Yokohama", "San Francisco", "Panama", "Suez"})
        EXPECT_NE(trova(nome), porti.end()) << nome;
    const auto genova = trova("Genova");
    if (genova != porti.end()) {
        EXPECT_NEAR(genova->Latitudine, 44.4, 0.1);
        EXPECT_NEAR(genova->Longitudine, 8.9, 0.1);
    }
}

// ---------------------------------------------------------------------------------------------
// A port stored as departure or arrival.

using PortoNelloSchema = StatoPulito;

const TPorto Genova{"Genova", 44.41, 8.93};
const TPorto NewYork{"New York", 40.7, -74.02};

TEST_F(PortoNelloSchema, PartenzaEArrivoMemorizzatiERisolti) {
    SchemaSalvato() = true;
    EXPECT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epInserito);
    EXPECT_EQ(Valore(elPaLa), 44.41);
    EXPECT_EQ(Valore(elPaLo), 8.93);
    EXPECT_EQ(Valore(elArLa), 40.7);
    EXPECT_EQ(Valore(elArLo), -74.02);
    for (const TElemento x : {elPaLa, elPaLo, elArLa, elArLo}) EXPECT_EQ(Stato(x), svInserito);
    // Recorded in the history, longitude last; the solver has the passage.
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{3, 1}));
    EXPECT_EQ(StoriaModifiche()[1], (TModifica{3, 0}));
    EXPECT_EQ(Stato(elRv), svCalcolato);
    EXPECT_EQ(Stato(elMo), svCalcolato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(PortoNelloSchema, LoStessoPortoComeArrivoRifiutato) {
    ASSERT_EQ(InserisciPorto(grPartenza, Genova), epInserito);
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
    ImpostaValore(elMetodo, 2, svCalcolato);
    EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epInserito);
    EXPECT_EQ(Stato(elMetodo), svVuoto);
}

TEST_F(PortoNelloSchema, UnaCoordinataCalcolataRifiutaIlPorto) {
    for (const TElemento calcolato : {elArLa, elArLo}) {
        AzzeraSchema();
        messaggi.chiamate.clear();
        ImpostaValore(calcolato, 10, svCalcolato);
        EXPECT_EQ(InserisciPorto(grArrivo, NewYork), epRifiutato);
        // One message, whichever coordinate is computed.
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Modifica");
        EXPECT_EQ(Valore(calcolato), 10);
        EXPECT_EQ(Stato(elArLa) + Stato(elArLo), svCalcolato);
    }
    EXPECT_EQ(InserisciPorto(grPercorso1, NewYork), epRifiutato);
}

// Departure 10°N 0° with Rv 0 and ml 3000 entered: the arrival is computed at 60°N, so a departure
// port north of 30°N puts it beyond the pole and the solve fails.
TEST_F(PortoNelloSchema, UnaRisoluzioneFallitaRimetteLaPartenza) {
    ASSERT_TRUE(InserisciValore(elRv, 0));
    ASSERT_TRUE(InserisciValore(elMl, 3000));
    ASSERT_EQ(InserisciPorto(grPartenza, {"Lagos", 10, 0}), epInserito);
    messaggi.chiamate.clear();
    EXPECT_EQ(InserisciPorto(grPartenza, Genova), epRipristinato);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Fuori campo");
    EXPECT_EQ(Valore(elPaLa), 10);
    EXPECT_EQ(Valore(elPaLo), 0);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elPaLo), svInserito);
}

}  // namespace
