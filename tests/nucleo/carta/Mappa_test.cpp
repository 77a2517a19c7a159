/*
 * Checks how map text, a sequence of whole-number triples (code, x, y), becomes calls on a
 * TDisegnoMappa. A recording subclass turns those calls into a list that each test compares with
 * the expected one. One table of texts is run both through LeggiDatiMappa in a single piece and
 * through TLettoreMappa in blocks, so both must agree on strokes and outcome. The fixture tests
 * write real files and also check the messages shown by LeggiMappa and CaricaMappa. The tests of
 * TMappaInMemoria rejoin its stored pieces into runs before comparing them.
 */
#include "nucleo/carta/Mappa.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"

namespace {

// One recorded call. The zero defaults let a call without coordinates be written as {'I'} and
// still compare equal; ConFine adds a further mark, 'T', for Termina.
struct TTratto {
    char tipo;  // 'M' move, 'L' line, 'I' start
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const TTratto&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and uses it to print lists that
// differ, as in M(0,0), instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const TTratto& t) {
    return o << t.tipo << '(' << t.x << ',' << t.y << ')';
}

// Termina is not overridden here, so a list recorded by a plain Registro never shows whether the
// reading was closed. Tests that need to know use ConFine.
class Registro : public TDisegnoMappa {
  public:
    // The expected lists in Casi contain no 'I': the functions that parse text do not call Inizia,
    // while LeggiMappa and CaricaMappa do once they have a file to read.
    void Inizia() override { tratti.push_back({'I'}); }
    void MuoviA(std::int16_t x, std::int16_t y) override { tratti.push_back({'M', x, y}); }
    void LineaA(std::int16_t x, std::int16_t y) override { tratti.push_back({'L', x, y}); }
    std::vector<TTratto> tratti;
};

// The expected strokes matter for failing texts too: entries completed before the fault stay
// delivered.
struct TCaso {
    std::string dati;
    std::vector<TTratto> tratti;
    TEsitoMappa esito;
};

// An entry is delivered once its three numbers are all valid. In "-1 0 0 0 1 -32769" the move
// arrives, but the line does not, since its y is below -32768. The range is judged by value and
// not by digit count, so a long row of leading zeros is accepted.
const std::vector<TCaso>& Casi() {
    using V = std::vector<TTratto>;
    // Some literals are split because an escape would otherwise take in the next character:
    // "\x1f4" is one hexadecimal escape and "\01" an octal one. The text with NUL characters needs
    // its explicit length of 6, as building the string from the bare literal would stop after
    // "-1".
    static const std::vector<TCaso> casi = {
        {"", {}, emLetta},
        {" \r\n\t ", {}, emLetta},
        // One line along the equator, then the end mark; what follows is not read.
        {"-1 0 0\r\n0 600 0\r\n1 0 0\r\n0 1200 0\r\n", V{{'M', 0, 0}, {'L', 600, 0}}, emLetta},
        {"-1 0 0 0 600 0 1 0 0 xyz", V{{'M', 0, 0}, {'L', 600, 0}}, emLetta},
        {"-1 5 6 0 7 8 0 -9 -10", V{{'M', 5, 6}, {'L', 7, 8}, {'L', -9, -10}}, emLetta},
        // Other codes are skipped without drawing.
        {"2 5 5 -1 1 2 -2 0 0 32767 1 1 -32768 2 2 0 3 4", V{{'M', 1, 2}, {'L', 3, 4}}, emLetta},
        // Line structure carries no meaning; any character up to code 32 separates.
        {"-1\n1\n\n2   0\t3\x01\x1f"
         "4\x7f",
         V{{'M', 1, 2}}, emErroreLettura},
        {"-1\n1\n\n2   0\t3\x01\x1f"
         "4",
         V{{'M', 1, 2}, {'L', 3, 4}}, emLetta},
        {std::string("-1\0"
                     "1\0"
                     "2",
                     6),
         V{{'M', 1, 2}}, emLetta},
        // 16-bit values.
        {"-1 -32768 32767", V{{'M', -32768, 32767}}, emLetta},
        {"-1 32768 0", {}, emErroreLettura},
        {"-1 0 0 0 1 -32769", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 99999999999999999999999 0", V{{'M', 0, 0}}, emErroreLettura},
        {"-65537 0 0", {}, emErroreLettura},  // would wrap to −1
        {"65536 0 0", {}, emErroreLettura},   // would wrap to 0
        {"-1 000000000000000000001 -0000032768 +0 +5 -0", V{{'M', 1, -32768}, {'L', 5, 0}},
         emLetta},
        // Not whole numbers: everything before the faulty entry is delivered, nothing after.
        {"-1 0 0 0 1.5 2 0 3 3", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 1e3 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 0x10 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 + 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 - 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 --2 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 2- 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 2,3 2", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 1\xC2\xA0"
         "2 3",
         V{{'M', 0, 0}}, emErroreLettura},  // a no-break space
        {"-1 0 0 0 1 abc", V{{'M', 0, 0}}, emErroreLettura},
        {"1 x 0", {}, emErroreLettura},  // the end entry's x and y are read too
        // Code 26 ends the data, also right after a number.
        {"-1 0 0 0 10 10\x1a 0 20 20", V{{'M', 0, 0}, {'L', 10, 10}}, emLetta},
        {"-1 0 0 0 10 10\x1a"
         "abc",
         V{{'M', 0, 0}, {'L', 10, 10}}, emLetta},
        {"\x1a-1 0 0", {}, emLetta},
        // An entry cut short by the end of the data.
        {"-1 0 0 0 10", V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 0 10\x1a"
         "10",
         V{{'M', 0, 0}}, emErroreLettura},
        {"-1 0 0 1", V{{'M', 0, 0}}, emErroreLettura},
    };
    return casi;
}

TEST(LeggiDatiMappa, VociDelFile) {
    for (const TCaso& c : Casi()) {
        Registro r;
        EXPECT_EQ(LeggiDatiMappa(c.dati, r), c.esito) << c.dati;
        EXPECT_EQ(r.tratti, c.tratti) << c.dati;
    }
}

// Blocks may be cut anywhere, also inside a number or between a sign and its digits.
TEST(LettoreMappa, LoStessoRisultatoComunqueSiTaglinoIBlocchi) {
    for (const TCaso& c : Casi()) {
        // Both ends are included, so an empty first block and an empty second one are tried as
        // well. Cutting "-1 0 0 0 600 0" at 10 leaves "-1 0 0 0 6" and "00 0", which must still
        // give x = 600.
        for (std::size_t taglio = 0; taglio <= c.dati.size(); ++taglio) {
            Registro r;
            TLettoreMappa lettore(r);
            // A false result means that nothing more is wanted, so the second block is withheld;
            // Fine still reports the outcome.
            if (lettore.Leggi(c.dati.data(), taglio))
                lettore.Leggi(c.dati.data() + taglio, c.dati.size() - taglio);
            // Fine must come before the strokes are compared. A number that ends with the data,
            // such as the last -10 in "0 -9 -10", could still gain digits until then, so its line
            // cannot be delivered earlier.
            EXPECT_EQ(lettore.Fine(), c.esito) << c.dati << " cut at " << taglio;
            EXPECT_EQ(r.tratti, c.tratti) << c.dati << " cut at " << taglio;
        }
        Registro r;
        TLettoreMappa lettore(r);
        // One character per block puts a cut at every position at once, so the reader has to carry
        // its whole state from call to call, which a single cut does not prove.
        for (const char ch : c.dati)
            if (!lettore.Leggi(&ch, 1)) break;
        EXPECT_EQ(lettore.Fine(), c.esito) << c.dati;
        EXPECT_EQ(r.tratti, c.tratti) << c.dati;
    }
}

TEST(LettoreMappa, DopoLaFineNonLeggePiu) {
    Registro r;
    TLettoreMappa lettore(r);
    // The space after the last 0 matters: it completes the number, so Leggi can already recognise
    // the end entry and return false without waiting for Fine.
    EXPECT_FALSE(lettore.Leggi("1 0 0 ", 6));
    EXPECT_FALSE(lettore.Leggi("-1 5 5 ", 7));
    EXPECT_EQ(lettore.Fine(), emLetta);
    EXPECT_TRUE(r.tratti.empty());
}

// Records Termina, and how many messages had been shown at each.
class ConFine : public Registro {
  public:
    explicit ConFine(const RegistratoreMessaggi& messaggi) : messaggi(messaggi) {}
    void Termina() override {
        // The mark goes into the same list as the strokes, so a comparison also proves that
        // Termina came after the last of them.
        tratti.push_back({'T'});
        messaggiAllaFine.push_back(messaggi.chiamate.size());
    }
    // A reference, so that Termina counts the messages present at that moment. The recorder of
    // messages must outlive this object; here it belongs to the fixture.
    const RegistratoreMessaggi& messaggi;
    std::vector<std::size_t> messaggiAllaFine;
};

// LeggiMappa and CaricaMappa receive a convention and no path, so these tests depend on the files
// written in cartella being the ones they open.
class Mappa : public StatoPulito {
  protected:
    CartellaProva cartella;
};

TEST_F(Mappa, IlFileDellaConvenzione) {
    EXPECT_EQ(NomeFileMappa(false), "MONDOGW.MAP");
    EXPECT_EQ(NomeFileMappa(true), "MONDOAG.MAP");
    // Just one convention's file is written, so the reading with true below meets a missing file.
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0 1 0 0\r\n");

    Registro gw;
    EXPECT_EQ(LeggiMappa(false, gw), emLetta);
    EXPECT_EQ(gw.tratti, (std::vector<TTratto>{{'I'}, {'M', 0, 0}, {'L', 600, 0}}));
    EXPECT_TRUE(messaggi.chiamate.empty());

    Registro ag;
    EXPECT_EQ(LeggiMappa(true, ag), emFileMancante);
    EXPECT_TRUE(ag.tratti.empty());  // not even started: the chart stays as it is
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    ControllaMessaggio(m, {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOAG.MAP"),
                           "File non trovato", "Impossibile disegnare la mappa"});

    // Once the file exists the same call succeeds: the earlier failure is not remembered.
    cartella.Scrivi("MONDOAG.MAP", "-1 -10800 0 0 -10200 0");
    Registro ag2;
    EXPECT_EQ(LeggiMappa(true, ag2), emLetta);
    EXPECT_EQ(ag2.tratti, (std::vector<TTratto>{{'I'}, {'M', -10800, 0}, {'L', -10200, 0}}));
}

TEST_F(Mappa, ErroreDiLetturaDopoIlDisegnoFattoFinoALi) {
    // The third entry has a valid x, 600, but its y, 60.5, is not a whole number. Neither that
    // line nor the valid entry after it may be drawn.
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0 0 600 60.5 0 0 0");
    Registro r;
    EXPECT_EQ(LeggiMappa(false, r), emErroreLettura);
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}, {'M', 0, 0}, {'L', 600, 0}}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    ControllaMessaggio(m, {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOGW.MAP"),
                           "Errore nella lettura del file.", ""});
}

TEST_F(Mappa, TerminaDopoLeVociPrimaDelMessaggio) {
    // Termina closes every reading that was started, before its message (if any) is shown.
    struct Caso {
        const char* dati;
        TEsitoMappa esito;
        std::vector<TTratto> tratti;
    };
    const Caso casi[] = {
        {"-1 0 0 0 600 0 1 0 0", emLetta, {{'I'}, {'M', 0, 0}, {'L', 600, 0}, {'T'}}},
        {"", emLetta, {{'I'}, {'T'}}},
        {"-1 0 0 0 600 0 0 x", emErroreLettura, {{'I'}, {'M', 0, 0}, {'L', 600, 0}, {'T'}}},
    };
    for (const Caso& c : casi) {
        // The counts below are expected to start from zero, so messages left by an earlier case
        // must go first.
        messaggi.chiamate.clear();
        cartella.Scrivi("MONDOGW.MAP", c.dati);
        ConFine r(messaggi);
        EXPECT_EQ(LeggiMappa(false, r), c.esito) << c.dati;
        EXPECT_EQ(r.tratti, c.tratti) << c.dati;
        // A single element equal to 0 proves two things: Termina ran exactly once, and no message
        // had been shown by then, even in the case that ends with an error.
        EXPECT_EQ(r.messaggiAllaFine, std::vector<std::size_t>{0}) << c.dati;
    }
    // A missing file gets neither Inizia nor Termina, so the pair stays balanced.
    ConFine mancante(messaggi);
    EXPECT_EQ(LeggiMappa(true, mancante), emFileMancante);
    EXPECT_TRUE(mancante.tratti.empty());
}

TEST_F(Mappa, FileIlleggibileErroreDiLettura) {
    // Permission bits do not stop the superuser from reading, so the failure this test needs would
    // not occur.
    if (geteuid() == 0) GTEST_SKIP() << "the administrator reads every file";
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0\n");
    std::filesystem::permissions(cartella.Percorso("MONDOGW.MAP"), std::filesystem::perms::none);
    Registro r;
    EXPECT_EQ(LeggiMappa(false, r), emErroreLettura);
    // The file exists, so the reading is started before it fails; this sets the outcome apart from
    // emFileMancante, where Inizia is not called.
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Errore nella lettura del file.");
}

// A file far larger than a map (here sparse) is refused before anything is drawn.
TEST_F(Mappa, UnFileOltreIlLimiteNonSiDisegna) {
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0\n");
    // Growing the file fills it with NUL characters, which count as separators. Without the size
    // check the text would read as a good map with a move and a line, so the lone 'I' shows that
    // the limit was applied first.
    std::filesystem::resize_file(cartella.Percorso("MONDOGW.MAP"), DimensioneMassimaMappa + 1);
    Registro r;
    EXPECT_EQ(LeggiMappa(false, r), emErroreLettura);
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOGW.MAP"),
                        "Errore nella lettura del file.", ""});
}

TEST_F(Mappa, FileVuotoNessunTrattoNessunMessaggio) {
    cartella.Scrivi("MONDOGW.MAP", "");
    Registro r;
    EXPECT_EQ(LeggiMappa(false, r), emLetta);
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}}));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Mappa, UnaCartellaAlPostoDelFileNonSiDisegna) {
    std::filesystem::create_directory(cartella.Percorso("MONDOGW.MAP"));
    Registro r;
    // A directory with the right name is treated as a missing file, not as a reading error.
    EXPECT_EQ(LeggiMappa(false, r), emFileMancante);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "File non trovato");
}

// A file of many blocks: numbers cut by the block edges are read whole.
TEST_F(Mappa, FileGrandeLettoABlocchi) {
    std::string dati;
    std::vector<TTratto> attesi = {{'I'}};
    for (int i = 0; i < 40000; ++i) {
        // x runs from -10800 to 10800 and y from -24000 to 23999, so both fit in 16 bits.
        const auto x = static_cast<std::int16_t>(i % 21601 - 10800);
        const auto y = static_cast<std::int16_t>((i * 7) % 48000 - 24000);
        // Multiples of 50 are moves, the other multiples of 17 get code 3, which the reader skips,
        // and the rest are lines. For i = 850, a multiple of both, the first test wins and a move
        // is expected.
        const int codice = i % 50 == 0 ? -1 : (i % 17 == 0 ? 3 : 0);
        dati += std::to_string(codice) + (i % 3 ? " " : "\r\n") + std::to_string(x) + ' ' +
                std::to_string(y) + '\n';
        if (codice != 3) attesi.push_back({codice == -1 ? 'M' : 'L', x, y});
    }
    // Guards the test itself: a text of 196608 bytes or less might cross too few block edges to
    // prove anything.
    ASSERT_GT(dati.size(), 3u * 65536);
    cartella.Scrivi("MONDOGW.MAP", dati + "1 0 0\x1a");
    Registro r;
    EXPECT_EQ(LeggiMappa(false, r), emLetta);
    EXPECT_EQ(r.tratti, attesi);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// The runs held in memory, each with its pieces joined again.
using TPunti = std::vector<std::pair<int, int>>;
// A piece with Seguito set repeats the last point of the one before, so its first point is skipped
// when joining. The first piece of the list must not have it set, because there would be no run to
// extend.
std::vector<TPunti> Corse(const TMappaInMemoria& m) {
    std::vector<TPunti> corse;
    for (const TMappaInMemoria::TTratto& t : m.Tratti()) {
        if (!t.Seguito) corse.emplace_back();
        for (std::uint32_t i = t.Seguito ? 1 : 0; i < t.Punti; ++i) {
            // Inizio counts points, while Coordinate holds x and y in turn. With Inizio 63 and i =
            // 1, the point is at 128 and 129. Widening before the sum keeps the arithmetic out of
            // 32 bits.
            const std::size_t k = 2 * (std::size_t{t.Inizio} + i);
            corse.back().emplace_back(m.Coordinate()[k], m.Coordinate()[k + 1]);
        }
    }
    return corse;
}

TEST(MappaInMemoria, LeCorseDellaPenna) {
    // As drawn: a line before any move starts from (0, 0), a move alone draws nothing.
    struct Caso {
        const char* dati;
        std::vector<TPunti> corse;
    };
    // A move takes effect when a line follows it: in "-1 0 0 -1 6 6 0 7 7" the second move
    // replaces the first, and the run starts at (6, 6).
    const Caso casi[] = {
        {"0 60 0 -1 600 600 0 660 600 0 720 660 -1 0 0 -1 6 6 0 7 7",
         {{{0, 0}, {60, 0}}, {{600, 600}, {660, 600}, {720, 660}}, {{6, 6}, {7, 7}}}},
        {"-1 5 5 -1 1 2 0 3 4 1 0 0 -1 9 9 0 8 8", {{{1, 2}, {3, 4}}}},
        {"-1 5 5", {}},
        {"", {}},
    };
    for (const Caso& c : casi) {
        TMappaInMemoria m;
        EXPECT_EQ(LeggiDatiMappa(c.dati, m), emLetta) << c.dati;
        // The test closes the drawing itself, as LeggiMappa does after the entries, before looking
        // at the pieces.
        m.Termina();
        EXPECT_EQ(Corse(m), c.corse) << c.dati;
    }
}

TEST(MappaInMemoria, UnaCorsaLungaInPezziConIlLoroRiquadro) {
    std::string dati = "-1 0 0";
    TPunti attesa = {{0, 0}};
    for (int i = 1; i < 200; ++i) {
        // x grows steadily, so each piece has its own horizontal range, while y swings between
        // -300 and 300.
        const int x = i * 10, y = (i % 7) * 100 - 300;
        dati += " 0 " + std::to_string(x) + ' ' + std::to_string(y);
        attesa.emplace_back(x, y);
    }
    // A second run shows that a move begins a piece with Seguito false, even though the piece
    // before it still had room.
    dati += " -1 1 1 0 2 2";
    TMappaInMemoria m;
    ASSERT_EQ(LeggiDatiMappa(dati, m), emLetta);
    m.Termina();
    EXPECT_EQ(Corse(m), (std::vector<TPunti>{attesa, {{1, 1}, {2, 2}}}));
    // 200 points: 64, then 63 new ones after each shared point, 63, 10.
    const auto& t = m.Tratti();
    ASSERT_EQ(t.size(), 5u);
    const std::uint32_t punti[] = {64, 64, 64, 11, 2};
    const bool seguito[] = {false, true, true, true, false};
    for (std::size_t k = 0; k < t.size(); ++k) {
        EXPECT_EQ(t[k].Punti, punti[k]) << k;
        EXPECT_EQ(t[k].Seguito, seguito[k]) << k;
        // The box starts inside out, so the first point sets all four sides. The shared first
        // point of a continued piece counts too.
        TMappaInMemoria::TRiquadro r{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
        for (std::uint32_t i = 0; i < t[k].Punti; ++i) {
            const std::int16_t x = m.Coordinate()[2 * (t[k].Inizio + i)];
            const std::int16_t y = m.Coordinate()[2 * (t[k].Inizio + i) + 1];
            r = {std::min(r.MinX, x), std::min(r.MinY, y), std::max(r.MaxX, x),
                 std::max(r.MaxY, y)};
        }
        EXPECT_EQ(t[k].Riquadro.MinX, r.MinX) << k;
        EXPECT_EQ(t[k].Riquadro.MinY, r.MinY) << k;
        EXPECT_EQ(t[k].Riquadro.MaxX, r.MaxX) << k;
        EXPECT_EQ(t[k].Riquadro.MaxY, r.MaxY) << k;
    }
    EXPECT_EQ(t[1].Riquadro.MinX, 630);  // starts at the first piece's last point
    // Touching is enough: this rectangle is the single corner (0, -300), and no point of the piece
    // lies there. The next one starts at 631, one unit past the right side at 630, and misses.
    EXPECT_TRUE(t[0].Riquadro.Incontra(0, -300, 0, -300));
    EXPECT_FALSE(t[0].Riquadro.Incontra(631, -300, 700, 300));
}

TEST_F(Mappa, CaricaMappaRileggeSoloUnFileCambiato) {
    namespace fs = std::filesystem;
    const std::string nome = cartella.Percorso("MONDOGW.MAP");
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0");
    TMappaInMemoria coste;
    Registro r;
    ASSERT_EQ(CaricaMappa(false, coste, r), emLetta);
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {600, 0}}}));
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}}));  // the entries go into the coastlines

    // The same size and time of writing: the file is taken as the one already read.
    const auto ora = fs::last_write_time(nome);
    // 700 has as many digits as 600, so the size stays the same and, with the time restored,
    // nothing reveals the new content.
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 700 0");
    fs::last_write_time(nome, ora);
    ASSERT_EQ(CaricaMappa(false, coste, r), emLetta);
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {600, 0}}}));
    // Another time of writing, or another size: read again.
    fs::last_write_time(nome, ora + std::chrono::seconds(1));
    ASSERT_EQ(CaricaMappa(false, coste, r), emLetta);
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {700, 0}}}));
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 7000 0");
    // The time is set back to the one last read, so the extra digit of 7000 is the only difference
    // left to notice.
    fs::last_write_time(nome, ora + std::chrono::seconds(1));
    ASSERT_EQ(CaricaMappa(false, coste, r), emLetta);
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {7000, 0}}}));
    // The other convention's file, of the same size and time, is another file.
    cartella.Scrivi("MONDOAG.MAP", "-1 0 0 0 8000 0");
    fs::last_write_time(cartella.Percorso("MONDOAG.MAP"), ora + std::chrono::seconds(1));
    ASSERT_EQ(CaricaMappa(true, coste, r), emLetta);
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {8000, 0}}}));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(Mappa, CaricaMappaConIMessaggiDiLeggiMappa) {
    // Termina before the message; a faulty file is read again, and told again, every time.
    TMappaInMemoria coste;
    ConFine r(messaggi);
    cartella.Scrivi("MONDOGW.MAP", "-1 0 0 0 600 0 0 x");
    EXPECT_EQ(CaricaMappa(false, coste, r), emErroreLettura);
    // The part read before the fault is kept in coste, just as LeggiMappa leaves drawn what it has
    // already delivered.
    EXPECT_EQ(Corse(coste), (std::vector<TPunti>{{{0, 0}, {600, 0}}}));
    EXPECT_EQ(CaricaMappa(false, coste, r), emErroreLettura);
    EXPECT_EQ(r.tratti, (std::vector<TTratto>{{'I'}, {'T'}, {'I'}, {'T'}}));
    // The second count is 1 because the first call's message had already been shown when the
    // second reading was closed.
    EXPECT_EQ(r.messaggiAllaFine, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    for (const TMessaggio& m : messaggi.chiamate)
        ControllaMessaggio(m, {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOGW.MAP"),
                               "Errore nella lettura del file.", ""});

    messaggi.chiamate.clear();
    ConFine mancante(messaggi);
    EXPECT_EQ(CaricaMappa(true, coste, mancante), emFileMancante);
    EXPECT_TRUE(mancante.tratti.empty());
    // Here the missing file does leave a trace: the coastlines held from the other convention's
    // file are dropped, not kept.
    EXPECT_TRUE(coste.Tratti().empty());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOAG.MAP"),
                        "File non trovato", "Impossibile disegnare la mappa"});
}

}  // namespace
