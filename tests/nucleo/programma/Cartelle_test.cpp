#include "nucleo/programma/Cartelle.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "CartellaProva.h"
#include "Supporto.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/programma/Impostazioni.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Lingua.h"

namespace {

struct CasoCartelle {
    const char* nome;
    std::string programma;
    std::string xdg;
    std::string home;
    std::set<std::string> esistenti;  // files and directories on the imagined machine
    std::set<std::string> scrivibili;
    std::string file;
    std::string dati;
    bool utente;
    bool daCreare;
};

std::ostream& operator<<(std::ostream& os, const CasoCartelle& c) {
    return os << c.nome;
}

const std::set<std::string> DatiInstallati = {
    "/usr/share/marivo/PORTI.TXT", "/usr/share/marivo/MONDOGW.MAP", "/usr/share/marivo/MONDOAG.MAP",
    "/usr/share/marivo/GUIDA.HTM", "/usr/share/marivo/TUTORE.HTM"};

std::set<std::string> Con(std::set<std::string> insieme, const std::set<std::string>& altri) {
    insieme.insert(altri.begin(), altri.end());
    return insieme;
}

class Scelta : public ::testing::TestWithParam<CasoCartelle> {};

TEST_P(Scelta, Cartelle) {
    const CasoCartelle& c = GetParam();
    const TSistemaFile sistema{
        [&](const std::string& p) { return c.esistenti.count(p) > 0; },
        [&](const std::string& p) { return c.scrivibili.count(p) > 0; },
    };
    const TCartelle scelte = ScegliCartelle(c.programma, c.xdg, c.home, sistema);
    EXPECT_EQ(scelte.File, c.file);
    EXPECT_EQ(scelte.Dati, c.dati);
    EXPECT_EQ(scelte.Utente, c.utente);
    EXPECT_EQ(scelte.DaCreare, c.daCreare);
    EXPECT_EQ(scelte.Programma.back(), '/');
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Scelta,
    ::testing::Values(
        // The build folder: everything stays beside the program, as always.
        CasoCartelle{"CartellaDiCompilazione",
                     "/casa/marivo/build/",
                     "",
                     "/home/anna",
                     {"/casa/marivo/build/PORTI.TXT", "/casa/marivo/build/GUIDA.HTM"},
                     {"/casa/marivo/build/"},
                     "/casa/marivo/build/",
                     "/casa/marivo/build/",
                     false,
                     false},
        // A writable folder without data (a test or tool binary) stays the program's too.
        CasoCartelle{"ScrivibileSenzaDati",
                     "/tmp/prova",
                     "",
                     "/home/anna",
                     {},
                     {"/tmp/prova/"},
                     "/tmp/prova/",
                     "/tmp/prova/",
                     false,
                     false},
        CasoCartelle{"InstallatoCartellaUtenteEsistente",
                     "/usr/bin/",
                     "",
                     "/home/anna",
                     Con(DatiInstallati, {"/home/anna/.local/share/marivo/"}),
                     {"/home/anna/.local/share/marivo/"},
                     "/home/anna/.local/share/marivo/",
                     "/usr/share/marivo/",
                     true,
                     false},
        CasoCartelle{"InstallatoPrimoAvvio",
                     "/usr/bin",
                     "",
                     "/home/anna/",
                     DatiInstallati,
                     {},
                     "/home/anna/.local/share/marivo/",
                     "/usr/share/marivo/",
                     true,
                     true},
        // Root may write in /usr/bin; an installed program still keeps its files per user.
        CasoCartelle{"InstallatoAvviatoDaRoot",
                     "/usr/bin/",
                     "",
                     "/root",
                     DatiInstallati,
                     {"/usr/bin/", "/root/.local/share/marivo/"},
                     "/root/.local/share/marivo/",
                     "/usr/share/marivo/",
                     true,
                     true},
        CasoCartelle{"XdgDataHome",
                     "/usr/bin/",
                     "/dati/anna",
                     "/home/anna",
                     DatiInstallati,
                     {},
                     "/dati/anna/marivo/",
                     "/usr/share/marivo/",
                     true,
                     true},
        CasoCartelle{"XdgDataHomeRelativoIgnorato",
                     "/usr/bin/",
                     "dati",
                     "/home/anna",
                     DatiInstallati,
                     {},
                     "/home/anna/.local/share/marivo/",
                     "/usr/share/marivo/",
                     true,
                     true},
        // A read-only copy with its data beside it: data read there, files written per user.
        CasoCartelle{"SolaLetturaConDatiAccanto",
                     "/opt/marivo/",
                     "",
                     "/home/anna",
                     {"/opt/marivo/PORTI.TXT", "/opt/marivo/MONDOGW.MAP"},
                     {},
                     "/home/anna/.local/share/marivo/",
                     "/opt/marivo/",
                     true,
                     true},
        // The data beside the program win over an installed copy in the share folder.
        CasoCartelle{"DatiAccantoPrimaDellaCondivisa",
                     "/usr/bin/",
                     "",
                     "/home/anna",
                     Con(DatiInstallati, {"/usr/bin/PORTI.TXT"}),
                     {},
                     "/home/anna/.local/share/marivo/",
                     "/usr/bin/",
                     true,
                     true},
        CasoCartelle{"UnFileSoloNellaCondivisa",
                     "/usr/local/bin/",
                     "",
                     "/home/anna",
                     {"/usr/local/share/marivo/MONDOAG.MAP"},
                     {"/usr/local/bin/"},
                     "/home/anna/.local/share/marivo/",
                     "/usr/local/share/marivo/",
                     true,
                     true},
        // Nowhere better to write: the program directory, whose errors then name their paths.
        CasoCartelle{"SolaLetturaSenzaCasa",
                     "/usr/bin/",
                     "",
                     "",
                     DatiInstallati,
                     {},
                     "/usr/bin/",
                     "/usr/share/marivo/",
                     false,
                     false}),
    ::testing::PrintToStringParamName());

TEST(Cartelle, CondivisaAccantoAllaCartellaBin) {
    EXPECT_EQ(CartellaCondivisa("/usr/bin/"), "/usr/share/marivo/");
    EXPECT_EQ(CartellaCondivisa("/opt/p/bin"), "/opt/p/share/marivo/");
    EXPECT_EQ(CartellaCondivisa("/"), "/share/marivo/");
    // Run from the current directory, the program's share folder is beside it all the same.
    EXPECT_EQ(CartellaCondivisa("."), "../share/marivo/");
    EXPECT_EQ(CartellaCondivisa(""), "../share/marivo/");
    EXPECT_EQ(CartellaCondivisa("bin"), "share/marivo/");
}

// The current directory, however it is given, is a directory with its separator.
TEST(Cartelle, LaCartellaCorrenteTieneIlSeparatore) {
    for (const std::string programma : {"", ".", "./", "bin/.."}) {
        SCOPED_TRACE("[" + programma + "]");
        const TSistemaFile sistema{
            [](const std::string& p) { return p == "./PORTI.TXT"; },
            [](const std::string& p) { return p == "./"; },
        };
        const TCartelle c = ScegliCartelle(programma, "", "/home/anna", sistema);
        EXPECT_EQ(c.Programma, "./");
        EXPECT_EQ(c.File, "./");
        EXPECT_EQ(c.Dati, "./");
        EXPECT_FALSE(c.Utente);
    }
    const std::string prima = CartellaProgramma();
    for (const std::string programma : {"", "."}) {
        ImpostaCartellaProgramma(programma);
        EXPECT_EQ(CartellaProgramma(), "./") << "[" << programma << "]";
    }
    ImpostaCartellaProgramma(prima);
}

// Every file the program looks for among its data is shipped in risorse/.
TEST(Cartelle, NomiDeiFileDati) {
    const auto nomi = NomiFileDati();
    EXPECT_EQ(std::set<std::string>(nomi.begin(), nomi.end()),
              (std::set<std::string>{"PORTI.TXT", "MONDOGW.MAP", "MONDOAG.MAP", "GUIDA.HTM",
                                     "TUTORE.HTM", "GUIDA.en.HTM", "TUTORE.en.HTM"}));
    for (const std::string& nome : nomi)
        EXPECT_TRUE(std::filesystem::is_regular_file(CartellaRisorse() + nome)) << nome;
}

TEST(Cartelle, PaginaAiutoNellaLingua) {
    struct Caso {
        const char* nome;
        const char* lingua;
        std::set<std::string> esistenti;
        const char* attesa;
    };
    const Caso casi[] = {
        {NomeFileGuida, "it", {"/d/GUIDA.HTM", "/d/GUIDA.it.HTM"}, "/d/GUIDA.HTM"},
        {NomeFileGuida, "en", {"/d/GUIDA.HTM", "/d/GUIDA.en.HTM"}, "/d/GUIDA.en.HTM"},
        {NomeFileTutore, "en", {"/d/TUTORE.en.HTM"}, "/d/TUTORE.en.HTM"},
        // A missing page in the language is the Italian one, named even when it is missing too.
        {NomeFileTutore, "en", {"/d/GUIDA.en.HTM"}, "/d/TUTORE.HTM"},
        {NomeFileGuida, "de", {"/d/GUIDA.HTM", "/d/GUIDA.en.HTM"}, "/d/GUIDA.HTM"},
        // A country's own page first, else the language's.
        {NomeFileGuida, "en_GB", {"/d/GUIDA.en.HTM", "/d/GUIDA.en_GB.HTM"}, "/d/GUIDA.en_GB.HTM"},
        {NomeFileGuida, "en_US", {"/d/GUIDA.en.HTM"}, "/d/GUIDA.en.HTM"},
        {NomeFileGuida, "", {"/d/GUIDA.en.HTM"}, "/d/GUIDA.HTM"},
    };
    for (const Caso& c : casi) {
        const auto esiste = [&](const std::string& p) { return c.esistenti.count(p) > 0; };
        EXPECT_EQ(PaginaAiuto("/d/", c.nome, c.lingua, esiste), c.attesa)
            << c.nome << " " << c.lingua;
    }
    EXPECT_EQ(NomePaginaAiuto("LEGGIMI", "en"), "LEGGIMI.en");
}

// An environment variable set for the lifetime of the object, then put back.
class VariabileProva {
  public:
    VariabileProva(const char* nome, const std::string& valore) : nome(nome) {
        if (const char* v = getenv(nome)) precedente = v;
        setenv(nome, valore.c_str(), 1);
    }
    ~VariabileProva() {
        if (precedente) {
            setenv(nome, precedente->c_str(), 1);
        } else {
            unsetenv(nome);
        }
    }
    VariabileProva(const VariabileProva&) = delete;
    VariabileProva& operator=(const VariabileProva&) = delete;

  private:
    const char* nome;
    std::optional<std::string> precedente;
};

// An installed program with HOME unusable (empty or relative) keeps its files in the home the
// password database gives, not beside itself or wherever it was started.
TEST(Cartelle, SenzaHomeAssolutaLaCasaDelDatabaseUtenti) {
    const passwd* voce = getpwuid(getuid());
    ASSERT_NE(voce, nullptr);
    ASSERT_NE(voce->pw_dir, nullptr);
    const std::string casa = voce->pw_dir;
    for (const std::string home : {"", "relativa", "./casa"}) {
        const VariabileProva variabile("HOME", home);
        EXPECT_EQ(CasaUtente(), casa) << "[" << home << "]";
    }
    const VariabileProva assoluta("HOME", "/home/anna");
    EXPECT_EQ(CasaUtente(), "/home/anna");
}

// PreparaCartelle sets the data directory too: put it back to following the program directory.
struct CartellaDatiRipristinata {
    ~CartellaDatiRipristinata() { ImpostaCartellaDati(""); }
};

// An installed tree on the real file system: the user's directory is made on first use, and every
// file of the program is then looked for in the directory it belongs to.
TEST(Cartelle, PreparaUnProgrammaInstallato) {
    CartellaProva radice;
    const CartellaDatiRipristinata ripristino;
    std::filesystem::create_directories(radice.Percorso("bin"));
    std::filesystem::create_directories(radice.Percorso("share/marivo"));
    radice.Scrivi("share/marivo/PORTI.TXT", "Genova,44.41,8.93\n");
    const VariabileProva xdg("XDG_DATA_HOME", radice.Percorso("xdg"));

    const TCartelle c = PreparaCartelle(radice.Percorso("bin"));
    const std::string utente = radice.Percorso("xdg/marivo/");
    EXPECT_EQ(c.File, utente);
    EXPECT_TRUE(std::filesystem::is_directory(utente));
    for (const std::string& creata : {utente, radice.Percorso("xdg")}) {
        EXPECT_EQ(std::filesystem::status(creata).permissions(), std::filesystem::perms::owner_all)
            << creata;
    }
    EXPECT_EQ(CartellaProgramma(), utente);
    EXPECT_EQ(CartellaDati(), radice.Percorso("share/marivo/"));
    EXPECT_EQ(CartellaArchivio(), utente);

    EXPECT_EQ(FileImpostazioni(), utente + "MARIVO.INI");
    EXPECT_EQ(NomiFileSchema("AVVIO").Schema, utente + "MARIVO.DAT");
    EXPECT_EQ(NomiFileSchema("AVVIO").Punti, utente + "PUNTI.DAT");
    EXPECT_EQ(NomiFileSchema("MARI-007.DAT").Punti, utente + "PUNT-007.DAT");
    EXPECT_EQ(FilePorti(), radice.Percorso("share/marivo/PORTI.TXT"));
    EXPECT_EQ(LeggiPorti().Numero(), 1u);

    // A map file is looked for in the share folder too, and its absence is reported there.
    struct : TDisegnoMappa {
        int passi = 0;
        void MuoviA(std::int16_t, std::int16_t) override { ++passi; }
        void LineaA(std::int16_t, std::int16_t) override { ++passi; }
    } disegno;
    radice.Scrivi("share/marivo/MONDOGW.MAP", "-1 0 0 0 600 0\n");
    EXPECT_EQ(LeggiMappa(false, disegno), emLetta);
    EXPECT_EQ(disegno.passi, 2);
    {
        RegistratoreMessaggi messaggi;
        EXPECT_EQ(LeggiMappa(true, disegno), emFileMancante);
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        EXPECT_EQ(messaggi.chiamate[0].Testata, radice.Percorso("share/marivo/MONDOAG.MAP"));
    }

    // The second start finds the directory and changes nothing.
    const TCartelle ancora = PreparaCartelle(radice.Percorso("bin/"));
    EXPECT_EQ(ancora.File, utente);
    EXPECT_FALSE(ancora.DaCreare);
}

// The build folder: every file where it has always been.
TEST(Cartelle, PreparaLaCartellaDiCompilazione) {
    CartellaProva cartella;
    const CartellaDatiRipristinata ripristino;
    cartella.Scrivi("PORTI.TXT", "Genova,44.41,8.93\n");
    const VariabileProva xdg("XDG_DATA_HOME", cartella.Percorso("xdg"));
    const TCartelle c = PreparaCartelle(cartella.Cartella());
    EXPECT_EQ(c.File, cartella.Cartella());
    EXPECT_EQ(CartellaProgramma(), cartella.Cartella());
    EXPECT_EQ(CartellaDati(), cartella.Cartella());
    EXPECT_FALSE(std::filesystem::exists(cartella.Percorso("xdg")));
}

}  // namespace

// The language in use for the lifetime of the object, then Italian again, with the environment
// and the messages' locale that setting it changed put back.
class LinguaProva {
  public:
    explicit LinguaProva(const std::string& codice) : locale(std::setlocale(LC_MESSAGES, nullptr)) {
        EXPECT_TRUE(ImpostaLingua({codice, "/nessuna/cartella/"}));
    }
    ~LinguaProva() {
        ImpostaLingua({});
        std::setlocale(LC_MESSAGES, locale.c_str());
    }
    LinguaProva(const LinguaProva&) = delete;
    LinguaProva& operator=(const LinguaProva&) = delete;

  private:
    VariabileProva language{"LANGUAGE", ""};
    std::string locale;
};

// The help messages name the page in the language in use, where the data directory has it.
TEST(Cartelle, MessaggiDellaGuidaNellaLinguaInUso) {
    CartellaProva dati;
    const CartellaDatiRipristinata ripristino;
    ImpostaCartellaDati(dati.Cartella());
    dati.Scrivi("GUIDA.HTM", "<html></html>");
    dati.Scrivi("GUIDA.en.HTM", "<html></html>");
    RegistratoreMessaggi messaggi;
    MessaggioGuida();
    {
        const LinguaProva inglese("en");
        EXPECT_EQ(LinguaInUso(), "en");
        MessaggioGuida();
        MessaggioTutore();  // no English tutor in this folder
    }
    MessaggioTutore();
    ASSERT_EQ(messaggi.chiamate.size(), 4u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, dati.Percorso("GUIDA.HTM"));
    EXPECT_EQ(messaggi.chiamate[1].Testata, dati.Percorso("GUIDA.en.HTM"));
    EXPECT_EQ(messaggi.chiamate[2].Testata, dati.Percorso("TUTORE.HTM"));
    EXPECT_EQ(messaggi.chiamate[3].Testata, dati.Percorso("TUTORE.HTM"));
    EXPECT_EQ(messaggi.chiamate[1].Titolo, "Marivo: Guida");
    EXPECT_EQ(messaggi.chiamate[2].Titolo, "Marivo: Tutore");
}
