/*
 * Checks how settings travel between the text of an INI file and a TImpostazioni. The plain tests
 * work on strings alone: ImpostazioniDaTesto parses a text, and TestoImpostazioni merges the
 * settings into the previous text, keeping what it does not know. The fixture tests add the disk:
 * LeggiFileImpostazioni reads the file once, LeggiImpostazioni takes one section from that result,
 * and ScriviImpostazioni needs the same result to write. That order matters, because a file
 * refused at reading must not be overwritten later. Failures are observed through the messages
 * collected in messaggi.
 */
#include "nucleo/programma/Impostazioni.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "CartellaProva.h"
#include "Supporto.h"

namespace {

// Runs the disk tests with the settings file inside cartella. Tests either prepare that file by
// hand through cartella or go through LeggiTutto and Scrivi, then look at both the file and the
// messages.
class Impostazioni : public StatoPulito {
  protected:
    CartellaProva cartella;

    // Reads the file once and lays one section after another into the same object, so a refused
    // file gives one message and not one for each section. The loop counts on siMarivo to siCarta
    // being consecutive; a section outside that range keeps the defaults of a fresh TImpostazioni.
    TImpostazioni LeggiTutto() {
        const TFileImpostazioni file = LeggiFileImpostazioni();
        TImpostazioni i;
        for (std::uint8_t s = siMarivo; s <= siCarta; ++s) LeggiImpostazioni(file, s, i);
        return i;
    }
    // A run of the program: the file read at start-up, the settings written at exit.
    bool Scrivi(const TImpostazioni& impostazioni) {
        // The result of the read goes into the write because the write depends on it: it brings
        // the lines to preserve, and it stops the write when the file was refused.
        return ScriviImpostazioni(impostazioni, LeggiFileImpostazioni());
    }
};

// Settings that differ from the defaults in Marivo, Punti and Carta, so a section that was not
// written or not read back shows up in a comparison. The centres are whole millionths, 125000 and
// -750000, and exact binary fractions, so they come back equal after the round trip through
// integers.
TImpostazioni NonPredefinite() {
    TImpostazioni i;
    i.Marivo = {false, true, false};
    i.Punti = {false, true};
    i.Carta.Zoom = 800;
    i.Carta.CentroX = 0.125;
    i.Carta.CentroY = -0.75;
    i.Carta.Messaggi = false;
    i.Carta.Spezzata = false;
    i.Carta.QuadroLimiti = false;
    i.Carta.QuadroStrumenti = false;
    return i;
}

// The exact bytes of a new file: CR LF line ends, an empty line between sections, and the centre
// 0.5 written as 500000. Other tests reuse its tail, so a new key or a changed order has to be
// reflected here.
const char* const TestoPredefinito =
    "[Marivo]\r\nGradient=1\r\nIcone=1\r\nStatus=1\r\n"
    "\r\n[Punti]\r\nRichiamo=1\r\nStatus=1\r\n"
    "\r\n[Carta]\r\nZoom=100\r\nCentroX=500000\r\nCentroY=500000\r\nMessaggi=1\r\n"
    "Diciture=1\r\nSpezzata=1\r\nOrtodromia=1\r\nReticolo=1\r\nQuadro coordinate=1\r\n"
    "Quadro limiti=1\r\nQuadro scale=1\r\nQuadro strumenti=1\r\nAuto=1\r\n"
    "\r\n[Esportazioni]\r\nCartella=\"\"\r\n";

TEST_F(Impostazioni, SenzaFileOgniOpzioneAccesaZoom100CentroAMeta) {
    const TImpostazioni i = LeggiTutto();
    EXPECT_EQ(i, TImpostazioni{});
    // The comparison above would still hold if the defaults in the structure changed; these checks
    // pin the values themselves.
    EXPECT_TRUE(i.Marivo.Gradient && i.Marivo.Icone && i.Marivo.Status);
    EXPECT_TRUE(i.Punti.Richiamo && i.Punti.Status);
    EXPECT_EQ(i.Carta.Zoom, 100);
    EXPECT_EQ(i.Carta.CentroX, 0.5);
    EXPECT_EQ(i.Carta.CentroY, 0.5);
    EXPECT_TRUE(i.Carta.Messaggi && i.Carta.Diciture && i.Carta.Spezzata && i.Carta.Ortodromia &&
                i.Carta.Reticolo && i.Carta.QuadroCoordinate && i.Carta.QuadroLimiti &&
                i.Carta.QuadroScale && i.Carta.QuadroStrumenti && i.Carta.Auto);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// Blanks around the number and one matching pair of quotes, single or double, are dropped. A sign
// goes with decimal digits only. Anything outside the 32-bit signed range is refused and not
// wrapped: 0x80000000 is 2147483648, one above the maximum, and gives no value instead of a
// negative one.
TEST(InteroImpostazione, DecimaleOEsadecimaleDopo0x) {
    const struct {
        const char* testo;
        std::optional<std::int32_t> valore;
    } casi[] = {
        {"0x64", 100},
        {"0X64", 100},
        {"0xff", 255},
        {"0x7FFFFFFF", 2147483647},
        {"100", 100},
        {"2", 2},
        {"0", 0},
        {"007", 7},
        {"-5", -5},
        {"+7", 7},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"  250 \t", 250},
        {"\"300\"", 300},
        {"'12'", 12},
        {"no", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x", std::nullopt},
        {"0xG", std::nullopt},
        {"0x-5", std::nullopt},
        {"0x+5", std::nullopt},
        {"-0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"-", std::nullopt},
        {"0x80000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"\"5", std::nullopt},
        {"$64", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(InteroImpostazione(c.testo), c.valore) << c.testo;
}

TEST_F(Impostazioni, ValoriLettiDalFile) {
    // The values mix integers and words: 0x0 is an integer equal to zero and turns Reticolo off,
    // while "falso" is no integer and leaves Diciture at its default. The centres are divided by a
    // million, so 250000 becomes 0.25.
    cartella.Scrivi(NomeFileImpostazioni,
                    "[Marivo]\r\nGradient=0\r\nIcone=no\r\nStatus=2\r\n"
                    "[Carta]\r\nZoom=0x64\r\nCentroX=250000\r\nCentroY=-1500000\r\nAuto=-1\r\n"
                    "Reticolo=0x0\r\nDiciture=falso\r\n");
    const TImpostazioni i = LeggiTutto();
    EXPECT_FALSE(i.Marivo.Gradient);
    EXPECT_TRUE(i.Marivo.Icone);   // not an integer: the default
    EXPECT_TRUE(i.Marivo.Status);  // any value but 0
    EXPECT_EQ(i.Carta.Zoom, 100);
    EXPECT_EQ(i.Carta.CentroX, 0.25);
    EXPECT_EQ(i.Carta.CentroY, -1.5);  // not clamped
    EXPECT_TRUE(i.Carta.Auto);
    EXPECT_FALSE(i.Carta.Reticolo);
    EXPECT_TRUE(i.Carta.Diciture);
    // The text has no [Punti] section, so that whole group must stay at its defaults.
    EXPECT_EQ(i.Punti, TImpostazioniPunti{});
}

// Each key reaches its own field and no other: the key set to 0 turns off exactly that field.
TEST(ImpostazioniDaTesto, OgniChiaveNelSuoCampo) {
    using TCampo = std::function<bool&(TImpostazioni&)>;
    // Each accessor returns a reference, which lets the loop switch off the expected field without
    // a second table.
    const struct {
        const char* sezione;
        const char* chiave;
        TCampo campo;
    } casi[] = {
        {"Marivo", "Gradient", [](TImpostazioni& i) -> bool& { return i.Marivo.Gradient; }},
        {"Marivo", "Icone", [](TImpostazioni& i) -> bool& { return i.Marivo.Icone; }},
        {"Marivo", "Status", [](TImpostazioni& i) -> bool& { return i.Marivo.Status; }},
        {"Punti", "Richiamo", [](TImpostazioni& i) -> bool& { return i.Punti.Richiamo; }},
        {"Punti", "Status", [](TImpostazioni& i) -> bool& { return i.Punti.Status; }},
        {"Carta", "Messaggi", [](TImpostazioni& i) -> bool& { return i.Carta.Messaggi; }},
        {"Carta", "Diciture", [](TImpostazioni& i) -> bool& { return i.Carta.Diciture; }},
        {"Carta", "Spezzata", [](TImpostazioni& i) -> bool& { return i.Carta.Spezzata; }},
        {"Carta", "Ortodromia", [](TImpostazioni& i) -> bool& { return i.Carta.Ortodromia; }},
        {"Carta", "Reticolo", [](TImpostazioni& i) -> bool& { return i.Carta.Reticolo; }},
        {"Carta", "Quadro coordinate",
         [](TImpostazioni& i) -> bool& { return i.Carta.QuadroCoordinate; }},
        {"Carta", "Quadro limiti", [](TImpostazioni& i) -> bool& { return i.Carta.QuadroLimiti; }},
        {"Carta", "Quadro scale", [](TImpostazioni& i) -> bool& { return i.Carta.QuadroScale; }},
        {"Carta", "Quadro strumenti",
         [](TImpostazioni& i) -> bool& { return i.Carta.QuadroStrumenti; }},
        {"Carta", "Auto", [](TImpostazioni& i) -> bool& { return i.Carta.Auto; }},
    };
    for (const auto& c : casi) {
        // Starting from the defaults, where these options are on, and comparing whole structures
        // also catches a key that reaches one field too many. Status exists in both Marivo and
        // Punti: "[Punti]" with "Status=0" must leave Marivo.Status on.
        TImpostazioni atteso;
        c.campo(atteso) = false;
        const std::string testo = std::string("[") + c.sezione + "]\n" + c.chiave + "=0\n";
        EXPECT_EQ(ImpostazioniDaTesto(testo), atteso) << testo;
    }
}

TEST(ImpostazioniDaTesto, NomiSenzaRiguardoAlleMaiuscoleEAgliSpazi) {
    // The numbers tell the outcomes apart: 100 is the default and means that no line reached Zoom,
    // while in the duplicate cases 300 means that the first one won and 200 would mean the last.
    // The value starts after the first equals sign, so "Zoom=30=0" gives "30=0", which is no
    // integer. A lone CR ends a line just as LF and CR LF do.
    const struct {
        const char* testo;
        std::int32_t zoom;
    } casi[] = {
        {"[Carta]\nZoom=200\n", 200},
        {"[CARTA]\nzOOm=200\n", 200},
        {"  [ carta ]  \n   ZOOM   =   200   \n", 200},
        {"[Carta]\r\nZoom=200", 200},
        {"[Carta]\rZoom=200\r", 200},
        {"[Carta]\nZoom=300\nZoom=200\n", 300},           // the first line of a key
        {"[Carta]\nZoom=300\n[Carta]\nZoom=200\n", 300},  // the first section of a name
        {"Zoom=300\n[Carta]\n", 100},                     // outside any section
        {"[Marivo]\nZoom=300\n", 100},                    // another section
        {"[Carta]\n;Zoom=300\n", 100},                    // a comment
        {"[Carta]\nZoom 300\n", 100},
        {"[Cartas]\nZoom=300\n", 100},
        {"[Carta]\nZoomx=300\n", 100},
        {"[Carta]\nZoom=30=0\n", 100},
        {"", 100},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ImpostazioniDaTesto(c.testo).Carta.Zoom, c.zoom) << c.testo;

    // Letter case is ignored here as well, but the two blanks in "QUADRO  SCALE" make it a
    // different name, so its 0 is not applied.
    const TImpostazioni i = ImpostazioniDaTesto("[carta]\nquadro COORDINATE=0\nQUADRO  SCALE=0\n");
    EXPECT_FALSE(i.Carta.QuadroCoordinate);
    EXPECT_TRUE(i.Carta.QuadroScale);  // the blanks inside a name count
}

TEST(TestoImpostazioni, FileNuovoConOgniChiaveNellOrdine) {
    EXPECT_EQ(TestoImpostazioni(TImpostazioni{}, ""), TestoPredefinito);
}

// The folder of the last export: written between quotes, so that it reads back as it was.
TEST(TestoImpostazioni, CartellaDelleEsportazioni) {
    // Quotes inside the folder name are not escaped: reading removes only the outermost pair, so a
    // name that itself begins and ends with quotes is written with two at each end and comes back
    // with one. Semicolons and equals signs inside the value are plain text.
    const struct {
        const char* cartella;
        const char* scritta;
        const char* riletta;
    } casi[] = {
        {"/home/anna/Rotte", "Cartella=\"/home/anna/Rotte\"", "/home/anna/Rotte"},
        {" con spazi ", "Cartella=\" con spazi \"", " con spazi "},
        {"\"tra virgolette\"", "Cartella=\"\"tra virgolette\"\"", "\"tra virgolette\""},
        {"/tmp/caffè; prova=1", "Cartella=\"/tmp/caffè; prova=1\"", "/tmp/caffè; prova=1"},
        {"", "Cartella=\"\"", ""},
        // A line end cannot stand in a line: not kept rather than breaking the file.
        {"/tmp/a\nZoom=5", "Cartella=\"\"", ""},
        {"/tmp/a\rb", "Cartella=\"\"", ""},
    };
    for (const auto& c : casi) {
        TImpostazioni i;
        i.Esportazioni.Cartella = c.cartella;
        const std::string t = TestoImpostazioni(i, "");
        // The header is part of the searched text, so the key must come directly below it, and the
        // closing line end rules out a longer value.
        EXPECT_NE(t.find(std::string("\r\n[Esportazioni]\r\n") + c.scritta + "\r\n"),
                  std::string::npos)
            << t;
        EXPECT_EQ(ImpostazioniDaTesto(t).Esportazioni.Cartella, c.riletta) << c.cartella;
        // Guards against a folder name spilling into other settings: "Zoom=5" after the line end
        // must not become a key.
        EXPECT_EQ(ImpostazioniDaTesto(t).Carta, TImpostazioniCarta{}) << c.cartella;
    }
    // Written by hand: without quotes, or with blanks around them; a missing key is no folder.
    EXPECT_EQ(ImpostazioniDaTesto("[esportazioni]\ncartella = /srv/x \n").Esportazioni.Cartella,
              "/srv/x");
    EXPECT_EQ(ImpostazioniDaTesto("[Esportazioni]\nCartella= \" a\" \n").Esportazioni.Cartella,
              " a");
    EXPECT_EQ(ImpostazioniDaTesto("[Esportazioni]\n").Esportazioni.Cartella, "");
    // The overload that takes a section replaces that section even when the text lacks it: the old
    // folder name is cleared, not kept. Zoom=200 belongs to a section that was not asked for, so
    // it stays 100.
    TImpostazioni sezione;
    sezione.Esportazioni.Cartella = "vecchia";
    ImpostazioniDaTesto("[Carta]\nZoom=200\n", siEsportazioni, sezione);
    EXPECT_EQ(sezione.Esportazioni.Cartella, "");
    EXPECT_EQ(sezione.Carta.Zoom, 100);  // the other sections untouched
}

TEST(TestoImpostazioni, CentroPerUnMilioneAlloInteroPiuVicino) {
    // Rounding goes to the nearest integer and not towards zero: -0.0000007 times a million is
    // -0.7 and gives -1, while 123456.49 gives 123456. Values beyond 32 bits stop at the nearest
    // limit, and a NaN, which has no nearest integer, becomes 0.
    const struct {
        double centro;
        const char* scritto;
    } casi[] = {
        {0.5, "500000"},          {0.0, "0"},
        {1.0, "1000000"},         {0.3333337, "333334"},
        {0.12345649, "123456"},   {-0.2, "-200000"},
        {-0.0000007, "-1"},       {1e300, "2147483647"},
        {-1e300, "-2147483648"},  {std::nan(""), "0"},
        {INFINITY, "2147483647"},
    };
    for (const auto& c : casi) {
        TImpostazioni i;
        i.Carta.CentroX = c.centro;
        i.Carta.CentroY = c.centro;
        const std::string t = TestoImpostazioni(i, "");
        // The line ends on both sides make the match exact; without them "0" would also be found
        // at the start of a longer number.
        EXPECT_NE(
            t.find(std::string("\r\nCentroX=") + c.scritto + "\r\nCentroY=" + c.scritto + "\r\n"),
            std::string::npos)
            << c.centro << "\n"
            << t;
    }
}

TEST(TestoImpostazioni, ConservaCiòCheIlProgrammaNonConosce) {
    const std::string prima =
        "; scritto a mano\n"
        "[Altro]\n"
        "Chiave=valore\n"
        "\n"
        "[carta]\n"
        "ZOOM=0x64\n"
        "Colore=rosso\n"
        "riga senza uguale\n"
        "\n"
        "[Marivo]\n"
        "  icone = no\n";
    TImpostazioni i;
    i.Carta.Zoom = 400;
    i.Marivo.Icone = false;
    // A known key is rewritten where it stands, with the program's spelling: "ZOOM=0x64" becomes
    // "Zoom=400", while the header "[carta]" stays as typed. Missing keys follow the last line of
    // their section that is not empty, so the blank line before the next header survives. Missing
    // sections go to the end. Icone therefore precedes Gradient here, unlike in a new file.
    const std::string atteso =
        "; scritto a mano\n"
        "[Altro]\n"
        "Chiave=valore\n"
        "\n"
        "[carta]\n"
        "Zoom=400\n"
        "Colore=rosso\n"
        "riga senza uguale\n"
        "CentroX=500000\n"
        "CentroY=500000\n"
        "Messaggi=1\n"
        "Diciture=1\n"
        "Spezzata=1\n"
        "Ortodromia=1\n"
        "Reticolo=1\n"
        "Quadro coordinate=1\n"
        "Quadro limiti=1\n"
        "Quadro scale=1\n"
        "Quadro strumenti=1\n"
        "Auto=1\n"
        "\n"
        "[Marivo]\n"
        "Icone=0\n"
        "Gradient=1\n"
        "Status=1\n"
        "\n"
        "[Punti]\n"
        "Richiamo=1\n"
        "Status=1\n"
        "\n"
        "[Esportazioni]\n"
        "Cartella=\"\"\n";
    const std::string dopo = TestoImpostazioni(i, prima);
    EXPECT_EQ(dopo, atteso);
    EXPECT_EQ(ImpostazioniDaTesto(dopo), i);
    EXPECT_EQ(TestoImpostazioni(i, dopo), dopo);  // a second rewrite changes nothing
}

// A file saved by an editor that puts a byte-order mark first: the mark is no part of the first
// section's header, and a rewrite keeps it.
TEST(TestoImpostazioni, MarcaUtf8LettaEConservata) {
    const std::string prima = "\xEF\xBB\xBF[Marivo]\r\nIcone=0\r\n";
    const TImpostazioni lette = ImpostazioniDaTesto(prima);
    EXPECT_FALSE(lette.Marivo.Icone);
    EXPECT_TRUE(lette.Marivo.Gradient);

    const std::string dopo = TestoImpostazioni(lette, prima);
    // The 13 bytes are 3 for the mark, 8 for the header and 2 for its line end.
    EXPECT_EQ(dopo.substr(0, 13), "\xEF\xBB\xBF[Marivo]\r\n");
    // The header begins at offset 3, just after the mark, so a search from 4 passes over it and
    // finds only a second one.
    EXPECT_EQ(dopo.find("[Marivo]", 4), std::string::npos) << dopo;  // one section, not two
    const std::string predefinito = TestoPredefinito;
    EXPECT_EQ(dopo, "\xEF\xBB\xBF[Marivo]\r\nIcone=0\r\nGradient=1\r\nStatus=1\r\n" +
                        predefinito.substr(predefinito.find("\r\n[Punti]")));
    EXPECT_EQ(ImpostazioniDaTesto(dopo), lette);

    // Only at the very start: elsewhere the bytes are text of the line.
    EXPECT_TRUE(ImpostazioniDaTesto("\n\xEF\xBB\xBF[Marivo]\nIcone=0\n").Marivo.Icone);
    EXPECT_EQ(TestoImpostazioni(TImpostazioni{}, "").substr(0, 1), "[");  // a new file has none
}

// Each line keeps the end it had; lines the program adds end as most lines of the file do.
TEST(TestoImpostazioni, OgniRigaConservaLaSuaFine) {
    // The most frequent line end wins, with CR LF counted as one end of its own: "CR e un CR LF"
    // has three CR against one CR LF, so CR is used. In the last case the final line has no end
    // and must receive one before Gradient is added, or the two would run together.
    const struct {
        const char* nome;
        std::string prima;
        std::string inizioDopo;  // the rewritten text starts so
        std::string fineAggiunte;
    } casi[] = {
        {"solo CR", "[Marivo]\rIcone=0\r; nota\r", "[Marivo]\rIcone=0\r; nota\rGradient=1\r", "\r"},
        {"solo LF", "[Marivo]\nIcone=0\n", "[Marivo]\nIcone=0\nGradient=1\n", "\n"},
        {"solo CR LF", "[Marivo]\r\nIcone=0\r\n", "[Marivo]\r\nIcone=0\r\nGradient=1\r\n", "\r\n"},
        {"CR LF e un LF", "[Marivo]\r\nIcone=0\n; a\r\n",
         "[Marivo]\r\nIcone=0\n; a\r\nGradient=1\r\n", "\r\n"},
        {"CR e un CR LF", "[Marivo]\rIcone=0\r\n; a\r; b\r",
         "[Marivo]\rIcone=0\r\n; a\r; b\rGradient=1\r", "\r"},
        {"LF e un CR", "[Marivo]\nIcone=0\r; a\n", "[Marivo]\nIcone=0\r; a\nGradient=1\n", "\n"},
        {"ultima riga senza fine", "[Marivo]\rX=1\rIcone=0", "[Marivo]\rX=1\rIcone=0\rGradient=1\r",
         "\r"},
    };
    TImpostazioni i;
    // Matches the Icone=0 present in every input, so that line is rewritten with the same bytes
    // and what differs from the old text is only what was added.
    i.Marivo.Icone = false;
    for (const auto& c : casi) {
        const std::string dopo = TestoImpostazioni(i, c.prima);
        EXPECT_EQ(dopo.substr(0, c.inizioDopo.size()), c.inizioDopo) << c.nome;
        if (c.fineAggiunte == "\r") {
            // The search starts past the length of the old text, because a line kept from the
            // input may rightly hold an LF, as in "CR e un CR LF".
            EXPECT_EQ(dopo.find('\n', c.prima.size()), std::string::npos) << c.nome;
        }
        const std::string& f = c.fineAggiunte;
        // Two line ends in a row make the empty line that separates an added section from the one
        // before it.
        EXPECT_NE(dopo.find("Status=1" + f + f + "[Punti]" + f + "Richiamo=1" + f),
                  std::string::npos)
            << c.nome << ": " << dopo;
        EXPECT_TRUE(dopo.ends_with("Auto=1" + c.fineAggiunte + c.fineAggiunte + "[Esportazioni]" +
                                   c.fineAggiunte + "Cartella=\"\"" + c.fineAggiunte))
            << c.nome;
        EXPECT_EQ(ImpostazioniDaTesto(dopo), i) << c.nome;
        EXPECT_EQ(TestoImpostazioni(i, dopo), dopo) << c.nome;
    }
}

TEST_F(Impostazioni, ScritteERilette) {
    const TImpostazioni scritte = NonPredefinite();
    ASSERT_TRUE(Scrivi(scritte));
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(LeggiTutto(), scritte);
    // The bytes on disk must be those of the text function given no previous text, so the other
    // tests on strings hold for the file too.
    EXPECT_EQ(cartella.Leggi(NomeFileImpostazioni), TestoImpostazioni(scritte, ""));
    EXPECT_FALSE(std::filesystem::exists(cartella.Percorso("MARIVO.INI.tmp")));

    // Each call reads only its own section.
    TImpostazioni parziale;
    const TFileImpostazioni file = LeggiFileImpostazioni();
    LeggiImpostazioni(file, siPunti, parziale);
    EXPECT_EQ(parziale.Punti, scritte.Punti);
    EXPECT_EQ(parziale.Marivo, TImpostazioniMarivo{});
    EXPECT_EQ(parziale.Carta, TImpostazioniCarta{});
    // The number 7 must not fall back on Marivo: the file holds Gradient=0 and Status=0 there, so
    // that section would no longer equal its defaults.
    LeggiImpostazioni(file, 7, parziale);
    EXPECT_EQ(parziale.Marivo, TImpostazioniMarivo{});
}

TEST_F(Impostazioni, UnaSecondaScritturaConservaLeAggiunteAMano) {
    ASSERT_TRUE(Scrivi(TImpostazioni{}));
    cartella.Scrivi(NomeFileImpostazioni,
                    cartella.Leggi(NomeFileImpostazioni) + "\r\n[Mio]\r\nNota=ciao\r\n");
    // This second write reads the file again, added section included, before merging. New values
    // must replace the ones from the first write while [Mio] stays.
    ASSERT_TRUE(Scrivi(NonPredefinite()));
    const std::string testo = cartella.Leggi(NomeFileImpostazioni);
    EXPECT_NE(testo.find("\r\n[Mio]\r\nNota=ciao\r\n"), std::string::npos) << testo;
    EXPECT_EQ(LeggiTutto(), NonPredefinite());
}

TEST_F(Impostazioni, ScritturaFallitaAvvisaELasciaIlFilePrecedente) {
    const std::string vecchio = "[Carta]\r\nZoom=200\r\n[Mio]\r\nA=1\r\n";
    cartella.Scrivi(NomeFileImpostazioni, vecchio);
    // The object lives until the end of the test, so the final read runs with the fault still in
    // place and shows that it touches writing only.
    const GuastoFile guasto("scrivi");  // the temporary cannot be written

    EXPECT_FALSE(Scrivi(NonPredefinite()));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    ControllaMessaggio(m, {"Marivo: Impostazioni", "!", "O", "O", cartella.Percorso("MARIVO.INI"),
                           "Errore nella scrittura del file.", ""});
    EXPECT_EQ(cartella.Leggi(NomeFileImpostazioni), vecchio);
    // The old Zoom is 200 and the failed write carried 800, so this tells which of the two the
    // file holds.
    EXPECT_EQ(LeggiTutto().Carta.Zoom, 200);
}

TEST_F(Impostazioni, CartellaInSolaLettura) {
    if (geteuid() == 0) GTEST_SKIP() << "the administrator writes everywhere";
    const std::string vecchio = "[Marivo]\r\nIcone=0\r\n";
    cartella.Scrivi(NomeFileImpostazioni, vecchio);
    namespace fs = std::filesystem;
    // Only the folder loses its write bits; the file keeps its own. Creating or renaming an entry
    // needs write access to the folder, so a write that goes through a temporary fails here, and
    // the old file must come out unchanged.
    fs::permissions(cartella.Cartella(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(Scrivi(TImpostazioni{}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Errore nella scrittura del file.");
    EXPECT_EQ(cartella.Leggi(NomeFileImpostazioni), vecchio);
}

// What is not a settings file gives the defaults and one message, and is never written over.
TEST_F(Impostazioni, UnFileCheNonSiLeggeDaLePredefiniteERestaComE) {
    namespace fs = std::filesystem;
    const std::string nome = cartella.Percorso(NomeFileImpostazioni);
    // The text is 22 bytes over the limit: 20 before the run of x and 2 after it. It opens with a
    // valid Icone=0, so a reader that took just the first part would give something other than the
    // defaults and be noticed.
    const std::string grande =
        "[Marivo]\r\nIcone=0\r\n;" + std::string(DimensioneMassimaImpostazioni, 'x') + "\r\n";
    // Each preparation is a function returning void, as ASSERT_EQ requires; a failure there leaves
    // the lambda and not the whole test.
    const struct {
        const char* nome;
        std::function<void()> prepara;
    } casi[] = {
        {"collegamento a /dev/zero", [&] { fs::create_symlink("/dev/zero", nome); }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(nome.c_str(), 0600), 0); }},
        {"cartella", [&] { fs::create_directory(nome); }},
        {"oltre 1 MB", [&] { cartella.Scrivi(NomeFileImpostazioni, grande); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The path must be free before each preparation, since a link or a FIFO cannot be created
        // over an existing entry. For the link, only the link is removed and not the device it
        // points to.
        fs::remove_all(nome);
        caso.prepara();
        // Looks at the link and not at its target, so a link replaced by an ordinary file is
        // detected below.
        const fs::file_status prima = fs::symlink_status(nome);
        // In a child, so that a read that blocks or never ends stops the test instead of holding
        // it.
        const int codice = EseguiInUnFiglio([&] {
            // SIGALRM ends a process that does not handle it, so a child stuck for 20 seconds on
            // the FIFO or the endless device is stopped. The checks return a different number
            // each, because a failure recorded inside the child would not reach the parent's test
            // result.
            alarm(20);
            messaggi.chiamate.clear();
            const TImpostazioni lette = LeggiTutto();
            if (lette != TImpostazioni{} || messaggi.chiamate.size() != 1) return 1;
            const TMessaggio& m = messaggi.chiamate[0];
            if (m.Titolo != "Marivo: Impostazioni" || m.Icone != "!" || m.Pulsanti != "O" ||
                m.Testata != nome || m.Testo != "Errore nella lettura del file." ||
                m.Nota != NotaImpostazioniRifiutate)
                return 2;
            const TFileImpostazioni file = LeggiFileImpostazioni();
            // One message came from the first read. The second read and the refused write may add
            // just one more between them, so the user is not told twice about the same file.
            if (ScriviImpostazioni(NonPredefinite(), file) || messaggi.chiamate.size() != 2)
                return 3;
            return 0;
        });
        EXPECT_EQ(codice, 0);
        EXPECT_EQ(fs::symlink_status(nome).type(), prima.type());
        // Only the oversized file is compared by content; reading the FIFO or the device here
        // would block or never finish.
        if (fs::is_regular_file(prima)) {
            EXPECT_EQ(cartella.Leggi(NomeFileImpostazioni), grande);
        }
    }

    // A file as large as the limit is still read.
    fs::remove_all(nome);
    // Cutting two bytes short of the limit and adding CR LF gives exactly the limit. Icone turns
    // out false, which the defaults would not give, so the file was really read.
    cartella.Scrivi(NomeFileImpostazioni,
                    grande.substr(0, DimensioneMassimaImpostazioni - 2) + "\r\n");
    EXPECT_FALSE(LeggiTutto().Marivo.Icone);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Impostazioni, CartellaInesistente) {
    ImpostaCartellaProgramma(cartella.Percorso("manca/"));
    EXPECT_EQ(LeggiTutto(), TImpostazioni{});  // no file: nothing to tell
    EXPECT_TRUE(messaggi.chiamate.empty());
    // Writing does not create the missing folder: it fails, and the message names the full path it
    // tried.
    EXPECT_FALSE(Scrivi(TImpostazioni{}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, cartella.Percorso("manca/MARIVO.INI"));
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Errore nella scrittura del file.");
}

}  // namespace
