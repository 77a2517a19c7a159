/*
 * Saves and restores a schema as a pair of files, a 315-byte schema record and a 1164-byte points
 * record, in real folders. The tests work through global state: SchemaCampione fills it,
 * SalvaSchema writes it, the test then clears the state or damages the files, and RipristinaSchema
 * must load both halves or change nothing, which ImprontaStato checks by comparing the state
 * before and after. Interrupted saves run in a child process stopped at a chosen step, after which
 * the parent reads what is left on disk. Other tests cover the Windows-1252 description, several
 * processes using one pair, and the order of steps when a window loads a schema.
 */
#include "nucleo/archivio/FileSchema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "ImprontaStato.h"
#include "Supporto.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Codifica1252.h"
#include "nucleo/schema/CodificaLE.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

namespace fs = std::filesystem;

using prova::ConByte;
using prova::Esa;

// The schema record `dati` with element (g, e) holding `valore` and, when given, the state byte.
std::string ConValore(const std::string& dati, int g, int e, double valore, int stato = 1000) {
    std::string byte;
    TScritturaLE(byte).Double(valore);
    // Values are 8-byte doubles stored group by group, six to a group. Group 2 element 5, for
    // example, starts 8 * (6 * 2 + 5) = 136 bytes after the first value.
    std::string r = ConByte(dati, PosizioneValori + 8 * (6 * g + e), byte);
    // 1000 cannot be a state byte, so it stands for "leave the state alone"; 0 and -1 are real
    // states and could not serve as the default.
    if (stato != 1000)
        r = ConByte(r, PosizioneStati + 6 * g + e, std::string(1, static_cast<char>(stato)));
    return r;
}

// A small passage whose record is written out byte by byte in the tests below.
void SchemaCampione() {
    // Whatever is not assigned here keeps its current value in the global state, so the
    // byte-by-byte checks need a state that was cleared beforehand.
    TSchema& s = Schema();
    // The sample numbers are exact in binary, so their bytes can be written by hand and a round
    // trip compared without a tolerance.
    s.Valori[grPartenza][0] = 45.5;
    s.Stati[grPartenza][0] = svInserito;
    s.Valori[grPercorso1][2] = 12.25;
    s.Stati[grPercorso1][2] = svCalcolato;
    s.Valori[grPercorso1][5] = 2.0;  // Metodo
    s.Stati[grPercorso1][5] = svCalcolato;
    s.Valori[grPercorso2][5] = 7.5;              // DLonP
    // This one state byte carries a number instead of a state. 200 does not fit a signed byte, so
    // it is held as 200 - 256 = -56 and appears on disk as c8.
    s.Stati[grPercorso2][5] = std::int8_t{-56};  // NrPt 200 as a raw byte
    s.Valori[grArrivo][5] = 739000;              // a Greenwich date in 2024
    s.Stati[grArrivo][5] = svInserito;
    // The record keeps slots 11 to 44, one byte each: slot 11 falls at byte 281, slot 33 at 303
    // and slot 44 at 314, the last byte.
    s.MarcheRegole[11] = 1;
    s.MarcheRegole[33] = 12;
    s.MarcheRegole[44] = 8;
    // Seven characters but ten bytes in UTF-8: a length taken from the size of this string would
    // be wrong in the file, where each character takes one byte.
    Descrizione() = "Città €";

    TSpezzata& sp = Spezzata();
    sp.UltimoPunto = 3;
    sp.PuntiPrimaVertice = 1;
    sp.ParametroImpostato = 2;
    sp.ParametroPratico = 1;
    sp.LatLim = 48.0;
    sp.Punti[0] = {45.5, -2.5};
    // Points 1 and 2 are not set, so finding this one at 44 + 3 * 16 = 92 checks the 16-byte
    // stride as well as the values.
    sp.Punti[3] = {1.0, 2.0};
}

// Fixture for the tests that touch files. Messages to the user are collected in messaggi.chiamate,
// where the tests count and compare them, and answers to questions are queued beforehand with
// Rispondi.
class ProvaFileSchema : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // The archive folder is a global setting. It is reset here and again in TearDown, so that
        // a test which points it at its own folder does not pass that path on to the next.
        ImpostaCartellaArchivio("");
    }
    void TearDown() override {
        ImpostaCartellaArchivio("");
        StatoPulito::TearDown();
    }

    // Expects exactly one message since the list was last cleared, so a loop must clear
    // messaggi.chiamate on each round. A failing ASSERT leaves just this helper, before it can
    // index an empty list; the calling test goes on.
    void AttendiMessaggio(const char* titolo, std::string_view testata) {
        ASSERT_EQ(messaggi.chiamate.size(), 1u);
        ControllaMessaggio(messaggi.chiamate[0],
                           {titolo, "!", "O", "O", std::string(testata), "", ""});
    }

    // Lists whatever is in the folder, directories included, so that comparing with an exact set
    // also catches temporaries and journals left behind by a save.
    std::set<std::string> NomiNellaCartella() const {
        std::set<std::string> nomi;
        for (const auto& voce : fs::directory_iterator(cartella.Cartella()))
            nomi.insert(voce.path().filename().string());
        nomi.erase(NomeFileBlocco);  // stays by design
        return nomi;
    }

    CartellaProva cartella;
};

TEST_F(ProvaFileSchema, IlFileDelloSchemaHaICampiAlleLoroPosizioni) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-007.DAT", mfScritturaConDomanda));
    EXPECT_TRUE(messaggi.chiamate.empty());  // nothing to overwrite, nothing to ask

    const std::string dati = cartella.Leggi("MARI-007.DAT");
    // The layout adds up to 315: a length byte and 64 description bytes (65), 24 doubles (192, up
    // to 257), 24 state bytes (up to 281) and 34 rule marks.
    ASSERT_EQ(dati.size(), 315u);
    const struct {
        std::size_t posizione;
        const char* byte;
    } campi[] = {
        {0, "07 43 69 74 74 e0 20 80 00 00"},      // length 7, "Città €" in Windows-1252
        {64, "00"},                                // the description field ends with zeros
        {65, "00 00 00 00 00 c0 46 40"},           // group 0 element 0: 45.5
        {73, "00 00 00 00 00 00 00 00"},           // group 0 element 1: 0
        {65 + 8 * 8, "00 00 00 00 00 80 28 40"},   // group 1 element 2 (Ri): 12.25
        {65 + 8 * 11, "00 00 00 00 00 00 00 40"},  // group 1 element 5 (Metodo): 2
        {65 + 8 * 17, "00 00 00 00 00 00 1e 40"},  // group 2 element 5 (DLonP): 7.5
        {249, "00 00 00 00 70 8d 26 41"},          // group 3 element 5: 739000
        {257, "01 00 00 00 00 00"},                // states of group 0
        {263, "00 00 ff 00 00 ff"},                // states of group 1
        {269, "00 00 00 00 00 c8"},                // group 2, NrPt 200 in element 5
        {275, "00 00 00 00 00 01"},                // group 3
        {281, "01"},                               // slot 11
        {281 + 22, "0c"},                          // slot 33: rule 12
        {314, "08"},                               // slot 44: rule 8
    };
    for (const auto& c : campi) {
        // The length of the expected bytes decides how much is compared, so a row may cover one
        // byte or a whole field.
        const std::string atteso = Esa(c.byte);
        EXPECT_EQ(dati.substr(c.posizione, atteso.size()), atteso) << "posizione " << c.posizione;
    }

    const std::string punti = cartella.Leggi("PUNT-007.DAT");
    // A 44-byte head and 70 points of 16 bytes: 44 + 1120 = 1164. The size does not depend on
    // UltimoPunto, which is 3 here.
    ASSERT_EQ(punti.size(), 1164u);
    // Four one-byte fields come first, in the order UltimoPunto, PuntiPrimaVertice,
    // ParametroImpostato, ParametroPratico; LatLim (48.0) follows at byte 4.
    EXPECT_EQ(punti.substr(0, 12), Esa("03 01 02 01 00 00 00 00 00 00 48 40"));
    // Within a point the latitude comes first: 45.5, then the longitude -2.5.
    EXPECT_EQ(punti.substr(44, 16), Esa("00 00 00 00 00 c0 46 40 00 00 00 00 00 00 04 c0"));
    EXPECT_EQ(punti.substr(44 + 3 * 16, 16),
              Esa("00 00 00 00 00 00 f0 3f 00 00 00 00 00 00 00 40"));

    EXPECT_TRUE(SchemaSalvato());
    EXPECT_EQ(Descrizione(), "Città €");
    for (const char* avanzo : {"MARI-007.DAT.tmp", "PUNT-007.DAT.tmp", "MARI-007.DAT.bak"})
        EXPECT_FALSE(fs::exists(cartella.Percorso(avanzo))) << avanzo;
}

TEST_F(ProvaFileSchema, RipristinaLoSchemaSalvato) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-007.DAT", mfScrittura));
    const TSchema salvato = Schema();
    // Keeping the encoded record lets a single string comparison cover the whole of the points
    // file later on.
    const std::string puntiSalvati = CodificaSpezzata(Spezzata());

    // Everything the files hold is overwritten first; otherwise a restore that did nothing would
    // pass.
    AzzeraSchema();
    Spezzata() = TSpezzata{};
    Descrizione() = "altro";
    SchemaSalvato() = false;
    // What the files do not hold stays as it is.
    Schema().ValoriPrecedenti[1][1] = 9.5;
    Schema().StatiPrecedenti[1][1] = svInserito;
    RegistraModifica(1, 1);

    ASSERT_TRUE(RipristinaSchema("MARI-007.DAT"));
    EXPECT_TRUE(messaggi.chiamate.empty());
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            EXPECT_EQ(Schema().Valori[g][e], salvato.Valori[g][e]) << g << e;
            EXPECT_EQ(Schema().Stati[g][e], salvato.Stati[g][e]) << g << e;
        }
    EXPECT_EQ(Schema().MarcheRegole.Byte, salvato.MarcheRegole.Byte);
    // The previous values and the history of changes belong to the running program. A restore that
    // assigned a freshly decoded TSchema over the global one would wipe them.
    EXPECT_EQ(Schema().ValoriPrecedenti[1][1], 9.5);
    EXPECT_EQ(Schema().StatiPrecedenti[1][1], svInserito);
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{1, 1}));
    EXPECT_EQ(CodificaSpezzata(Spezzata()), puntiSalvati);
    EXPECT_EQ(Descrizione(), "Città €");
    EXPECT_TRUE(SchemaSalvato());
}

TEST_F(ProvaFileSchema, LaCoppiaDAvvioHaSempreLaSuaDescrizione) {
    const CartellaProva archivio;  // makes itself the program directory: put it back
    // The order matters: constructing `archivio` has just moved the program directory, so it is
    // set back before any name is resolved.
    ImpostaCartellaProgramma(cartella.Cartella());
    ImpostaCartellaArchivio(archivio.Cartella());
    SchemaCampione();
    Descrizione() = "Traversata";

    // AVVIO is not a file name but a key for the start pair, MARIVO.DAT and PUNTI.DAT in the
    // program directory.
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    EXPECT_EQ(Descrizione(), "File d'avvio");
    const std::string dati = cartella.Leggi("MARIVO.DAT");
    ASSERT_EQ(dati.size(), 315u);
    // The literal is split because a hex escape takes all the hex digits that follow: joined, the
    // F of "File" would become part of the number. 0x0C is 12, the length of "File d'avvio".
    EXPECT_EQ(dati.substr(0, 13),
              "\x0C"
              "File d'avvio");
    EXPECT_EQ(cartella.Leggi("PUNTI.DAT").size(), 1164u);
    EXPECT_FALSE(fs::exists(archivio.Percorso("MARIVO.DAT")));

    // Whatever description the start file holds, the start pair reads back as "File d'avvio".
    std::string altro = dati;
    // Six bytes are replaced, the length and five letters; the old "d'avvio" stays behind them,
    // beyond the new length. The record remains well formed with a different description.
    altro.replace(0, 6,
                  "\x05"
                  "Altro");
    cartella.Scrivi("MARIVO.DAT", altro);
    Descrizione() = "Traversata";
    ASSERT_TRUE(RipristinaSchema("AVVIO"));
    EXPECT_EQ(Descrizione(), "File d'avvio");
    EXPECT_EQ(Schema().Valori[grPartenza][0], 45.5);
}

TEST_F(ProvaFileSchema, INomiAccoppianoSchemaEPunti) {
    const CartellaProva archivio;
    ImpostaCartellaProgramma(cartella.Cartella());
    ImpostaCartellaArchivio(archivio.Cartella());
    Descrizione() = "invariata";
    const std::string p = cartella.Cartella(), a = archivio.Cartella();
    // The points name is PUNT followed by the fifth to twelfth characters of the schema name. So
    // MARI-042.DAT.VECCHIO gives PUNT-042.DAT, the same points file as MARI-042.DAT, and names too
    // short to have those characters give a bare PUNT instead of failing.
    const struct {
        std::string nome, schema, punti;
        bool avvio;
    } casi[] = {
        {"AVVIO", p + "MARIVO.DAT", p + "PUNTI.DAT", true},
        {"MARI-007.DAT", a + "MARI-007.DAT", a + "PUNT-007.DAT", false},
        {"MARI-000.DAT", a + "MARI-000.DAT", a + "PUNT-000.DAT", false},
        {"MARI-999.DAT", a + "MARI-999.DAT", a + "PUNT-999.DAT", false},
        {"MARI-042.DAT.VECCHIO", a + "MARI-042.DAT.VECCHIO", a + "PUNT-042.DAT", false},
        {"MAR", a + "MAR", a + "PUNT", false},
        {"", a, a + "PUNT", false},
    };
    for (const auto& c : casi) {
        const TNomiFileSchema n = NomiFileSchema(c.nome);
        EXPECT_EQ(n.Schema, c.schema) << c.nome;
        EXPECT_EQ(n.Punti, c.punti) << c.nome;
        EXPECT_EQ(n.Avvio, c.avvio) << c.nome;
    }
    EXPECT_EQ(Descrizione(), "invariata");  // naming the start pair changes nothing

    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-007.DAT", mfScrittura));
    EXPECT_EQ(archivio.Leggi("MARI-007.DAT").size(), 315u);
    EXPECT_EQ(archivio.Leggi("PUNT-007.DAT").size(), 1164u);
    EXPECT_FALSE(fs::exists(cartella.Percorso("MARI-007.DAT")));
}

TEST_F(ProvaFileSchema, UnaSovrascritturaRifiutataNonScriveNulla) {
    cartella.Scrivi("MARI-001.DAT", "vecchio");
    SchemaCampione();
    // The answer has to be queued before the save, which asks its question while it runs.
    messaggi.Rispondi(mrNO);
    EXPECT_FALSE(SalvaSchema("MARI-001.DAT", mfScritturaConDomanda));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Archivio", "?", "SN", "N", cartella.Percorso("MARI-001.DAT"),
                        "Sovrascrivere..", ""});
    EXPECT_EQ(cartella.Leggi("MARI-001.DAT"), "vecchio");
    // The missing points file shows that the question is settled before either half of the pair is
    // written.
    EXPECT_FALSE(fs::exists(cartella.Percorso("PUNT-001.DAT")));
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(Descrizione(), "Città €");

    // Answered SI, the same save overwrites; mode 1 never asks.
    messaggi.Rispondi(mrSI);
    EXPECT_TRUE(SalvaSchema("MARI-001.DAT", mfScritturaConDomanda));
    // Two messages in all: the refused question and this one. The count stays at 2 after the next
    // save, made in the mode that does not ask.
    EXPECT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(cartella.Leggi("MARI-001.DAT").size(), 315u);
    EXPECT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    EXPECT_EQ(messaggi.chiamate.size(), 2u);
}

TEST_F(ProvaFileSchema, UnaCoppiaIncompletaNonSiRipristina) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-042.DAT", mfScrittura));
    fs::remove(cartella.Percorso("PUNT-042.DAT"));
    fs::create_directory(cartella.Percorso("MARIVO.DAT"));  // a directory is no schema file
    // The points file has the right size, which leaves the directory at MARIVO.DAT as the one
    // obstacle to reading the start pair.
    cartella.Scrivi("PUNTI.DAT", std::string(1164, '\0'));
    AzzeraSchema();
    SchemaSalvato() = false;
    const std::string prima = prova::ImprontaStato();

    // Three ways for a pair to be incomplete: the points file gone, both files missing, and a
    // directory in place of the schema file.
    for (const char* nome : {"MARI-042.DAT", "MARI-043.DAT", "AVVIO"}) {
        EXPECT_FALSE(RipristinaSchema(nome)) << nome;
        EXPECT_EQ(prova::ImprontaStato(), prima) << nome;
    }
    // An incomplete pair is refused in silence, with false as the sole sign; a pair that exists
    // but cannot be read does produce a message, as the next test checks.
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(ProvaFileSchema, UnaCoppiaIllegibileLasciaTuttoComEra) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const std::string schema = cartella.Leggi("MARI-001.DAT");
    const std::string punti = cartella.Leggi("PUNT-001.DAT");
    // Takes the new bytes as hex text, unlike prova::ConByte, which wants them raw.
    const auto conByte = [](const std::string& dati, std::size_t posizione, const char* byte) {
        return ConByte(dati, posizione, Esa(byte));
    };
    // Each row damages one half and keeps the other good, so loading a half before both are
    // checked would show. Offsets follow the record: values from 65, states from 257, marks from
    // 281 to 314. Several rows sit just past a limit: length 0x41 is 65 against a maximum of 64,
    // mark 14 against 13, UltimoPunto 70 against 69.
    const struct {
        const char* caso;
        std::string schema, punti;
    } casi[] = {
        {"schema vuoto", "", punti},
        {"schema corto", schema.substr(0, 314), punti},
        {"punti vuoti", schema, ""},
        {"punti corti", schema, punti.substr(0, 1163)},
        {"descrizione di 65", conByte(schema, 0, "41"), punti},
        {"descrizione di 255", conByte(schema, 0, "ff"), punti},
        {"valore NaN", conByte(schema, 65 + 8 * 7, "00 00 00 00 00 00 f8 7f"), punti},
        {"valore infinito", conByte(schema, 65, "00 00 00 00 00 00 f0 7f"), punti},
        {"valore -infinito", conByte(schema, 249, "00 00 00 00 00 00 f0 ff"), punti},
        {"stato 2", conByte(schema, 257, "02"), punti},
        {"stato -2", conByte(schema, 257 + 23, "fe"), punti},
        {"stato 127 di Metodo", conByte(schema, 257 + 11, "7f"), punti},
        {"marca 14", conByte(schema, 281 + 11, "0e"), punti},
        {"marca 255", conByte(schema, 314, "ff"), punti},
        {"UltimoPunto 70", schema, conByte(punti, 0, "46")},
        {"PuntiPrimaVertice 68", schema, conByte(punti, 1, "44")},
        // Finite values that the program never holds in their elements.
        {"latitudine 1e308", ConValore(schema, 0, 0, 1e308), punti},
        {"latitudine 90.5", ConValore(schema, 0, 0, 90.5), punti},
        {"longitudine di partenza 999", ConValore(schema, 0, 1, 999, 1), punti},
        {"V1 a 1e308", ConValore(schema, 1, 4, 1e308, -1), punti},
        {"ora 24", ConValore(schema, 3, 4, 24, 1), punti},
        {"data -2.5", ConValore(schema, 3, 5, -2.5), punti},
        {"data non intera", ConValore(schema, 3, 5, 739000.25), punti},
        {"Vp 500", ConValore(schema, 1, 1, 500, 1), punti},
        {"Dt 0 calcolato", ConValore(schema, 2, 1, 0, -1), punti},
        {"mo 1e6", ConValore(schema, 2, 2, 1e6, -1), punti},
        {"Metodo 7", ConValore(schema, 1, 5, 7), punti},
        {"DLonP 1e308", ConValore(schema, 2, 5, 1e308), punti},
        {"vuoto a 1e308", ConValore(schema, 2, 0, 1e308, 0), punti},
    };
    for (const auto& c : casi) {
        messaggi.chiamate.clear();
        cartella.Scrivi("MARI-002.DAT", c.schema);
        cartella.Scrivi("PUNT-002.DAT", c.punti);
        Descrizione() = "attuale";
        SchemaSalvato() = false;
        // These three assignments give the live state contents that the file does not have, so
        // that even a partial load changes the fingerprint taken below.
        Spezzata().Punti[10] = {1, 2};
        Schema().Valori[grPercorso1][1] = 8;
        Schema().MarcheRegole[22] = 7;
        // Taken after the assignments and right before the restore, so that a difference can come
        // from the restore alone.
        const std::string prima = prova::ImprontaStato();
        EXPECT_FALSE(RipristinaSchema("MARI-002.DAT")) << c.caso;
        EXPECT_EQ(prova::ImprontaStato(), prima) << c.caso;
        AttendiMessaggio("Marivo: Ripristina", "Errore nella lettura del file.");
    }
}

TEST_F(ProvaFileSchema, SiLeggonoIRecordCheUnSalvataggioScrive) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const std::string schema = cartella.Leggi("MARI-001.DAT");
    const std::string punti = cartella.Leggi("PUNT-001.DAT");
    // The accepting side of the limits tested above: length 64, mark 13, UltimoPunto 69. Byte 257
    // + 17 is the state byte that holds a number, so 0x80 is allowed there while 2 and -2 are
    // refused in ordinary states. Points may hold a NaN, whereas a schema value may not, and bytes
    // after the end of either record are ignored.
    const struct {
        const char* caso;
        std::string schema, punti;
    } casi[] = {
        {"file più lunghi", schema + "coda", punti + std::string(2000, '\xff')},
        {"descrizione di 64", ConByte(schema, 0, "\x40"), punti},
        {"NrPt 128", ConByte(schema, 257 + 17, "\x80"), punti},
        {"marca 13", ConByte(schema, 281 + 31, "\x0d"), punti},
        {"punti non finiti", schema, ConByte(punti, 44 + 16 * 5, Esa("00 00 00 00 00 00 f8 7f"))},
        {"UltimoPunto 69", schema, ConByte(punti, 0, "\x45")},
        // The extremes of what the program itself writes.
        {"vertici senza longitudine",
         ConValore(ConValore(schema, 1, 4, LongitudineIndefinita, -1), 2, 4, LongitudineIndefinita,
                   -1),
         punti},
        {"latitudine -90", ConValore(schema, 0, 0, -90), punti},
        {"ml della lossodromia più lunga", ConValore(schema, 2, 0, 11434.8, -1), punti},
        {"Vp digitata 108.9", ConValore(schema, 1, 1, 108.9, 1), punti},
        {"31-12-9999", ConValore(schema, 3, 5, 3652059), punti},
        {"Metodo vuoto", ConValore(schema, 1, 5, 0, 0), punti},
        {"DLonP -360", ConValore(schema, 2, 5, -360), punti},
    };
    for (const auto& c : casi) {
        messaggi.chiamate.clear();
        cartella.Scrivi("MARI-002.DAT", c.schema);
        cartella.Scrivi("PUNT-002.DAT", c.punti);
        EXPECT_TRUE(RipristinaSchema("MARI-002.DAT")) << c.caso;
        EXPECT_TRUE(messaggi.chiamate.empty()) << c.caso;
        // Comparison starts after the 65 description bytes and takes 250, up to byte 315, which
        // leaves out the tail of the longer file.
        EXPECT_EQ(CodificaRecordSchema(Schema(), Descrizione()).substr(65),
                  c.schema.substr(65, 250))
            << c.caso;
        // Comparing encoded bytes is needed for the row with a NaN, since a NaN is not equal to
        // itself as a number.
        EXPECT_EQ(CodificaSpezzata(Spezzata()), c.punti.substr(0, 1164)) << c.caso;
    }
}

TEST_F(ProvaFileSchema, UnSalvataggioFallitoLasciaLaCoppiaPrecedente) {
    SchemaCampione();
    Descrizione() = "prima";
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    const std::string schema = cartella.Leggi("MARIVO.DAT");
    const std::string punti = cartella.Leggi("PUNTI.DAT");

    // The temporaries cannot be written (a full disk): the save fails.
    Schema().Valori[grPartenza][0] = -10;
    // Both halves change together, so that whichever file was replaced by mistake would show.
    Spezzata().Punti[0].Lat = -10;
    Descrizione() = "dopo";
    SchemaSalvato() = false;
    {
        // The braces confine the injected fault to this one save; the restore further down needs
        // working files.
        const GuastoFile guasto("scrivi");
        EXPECT_FALSE(SalvaSchema("AVVIO", mfScrittura));
    }
    AttendiMessaggio("Marivo: Salva", "Errore nella scrittura del file.");
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(Descrizione(), "dopo");
    EXPECT_EQ(cartella.Leggi("MARIVO.DAT"), schema);
    EXPECT_EQ(cartella.Leggi("PUNTI.DAT"), punti);
    // The exact set of names shows that the failed save also took away its own temporaries.
    EXPECT_EQ(NomiNellaCartella(), (std::set<std::string>{"MARIVO.DAT", "PUNTI.DAT"}));

    messaggi.chiamate.clear();
    ASSERT_TRUE(RipristinaSchema("AVVIO"));
    // The restore gives 45.5 in both halves, not the -10 still in memory: the failed save changed
    // nothing on disk.
    EXPECT_EQ(Schema().Valori[grPartenza][0], 45.5);
    EXPECT_EQ(Spezzata().Punti[0].Lat, 45.5);
}

TEST_F(ProvaFileSchema, UnaCartellaAlNomeDelTemporaneoNonBloccaIlSalvataggio) {
    // The names at which earlier saves put their temporaries and backups.
    for (const char* nome : {"MARIVO.DAT.tmp", "PUNTI.DAT.tmp", "MARIVO.DAT.bak"})
        fs::create_directory(cartella.Percorso(nome));
    SchemaCampione();
    // The save gets through because its temporaries have longer names, such as PUNTI.DAT.tmp- with
    // a suffix, which do not meet these directories.
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(cartella.Leggi("MARIVO.DAT").size(), 315u);
    EXPECT_EQ(cartella.Leggi("PUNTI.DAT").size(), 1164u);
    EXPECT_TRUE(fs::is_directory(cartella.Percorso("PUNTI.DAT.tmp")));  // not ours to remove
}

// The program killed before each step of a save, then started again: the restore gives the pair
// saved before or the new one, never the new schema with the old broken line or the reverse.
TEST_F(ProvaFileSchema, UnSalvataggioInterrottoLasciaLaCoppiaVecchiaOLaNuova) {
    for (const char* nome : {"AVVIO", "MARI-007.DAT"}) {
        SCOPED_TRACE(nome);
        // Gathers the latitudes restored over all the stopping points, to see at the end that both
        // outcomes occurred.
        std::set<double> esiti;
        // No upper limit is written here: the loop ends when the save finishes before reaching
        // step `passo`, so it adapts if a save gains or loses steps.
        for (int passo = 0;; ++passo) {
            SCOPED_TRACE(passo);
            AzzeraStatoProgramma();
            SchemaCampione();
            // Each round writes the old pair (45.5) anew, so that a round does not depend on what
            // the previous stop left.
            ASSERT_TRUE(SalvaSchema(nome, mfScrittura));
            Schema().Valori[grPartenza][0] = -10;
            Spezzata().Punti[0].Lat = -10;
            // The stop ends the whole process, hence the child. It gives CodiceFermato when
            // stopped and 0 when the save ran to its end; a 1, a save that failed by itself, is
            // rejected by the ASSERT below.
            const int codice = EseguiInUnFiglio([&] {
                ImpostaSondaScrittura(FermaAlPasso(passo));
                return SalvaSchema(nome, mfScrittura) ? 0 : 1;
            });
            ASSERT_TRUE(codice == 0 || codice == CodiceFermato) << codice;

            // The parent still has the new values in memory, and without this reset the checks
            // could pass on them.
            AzzeraStatoProgramma();  // a fresh start
            ASSERT_TRUE(RipristinaSchema(nome));
            const double lat = Schema().Valori[grPartenza][0];
            EXPECT_TRUE(lat == 45.5 || lat == -10) << lat;
            // The old pair has 45.5 in both files and the new one -10 in both, so unequal
            // latitudes would mean halves of two different saves.
            EXPECT_EQ(Spezzata().Punti[0].Lat, lat);
            esiti.insert(lat);
            EXPECT_TRUE(messaggi.chiamate.empty());
            if (codice == 0) break;
            // Keeps a stop that always triggers from looping forever.
            ASSERT_LT(passo, 50);
        }
        // Both values must turn up: if one were missing, the stops would all have fallen on one
        // side of the point where the new pair takes over.
        EXPECT_EQ(esiti, (std::set<double>{-10, 45.5}));
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        const std::string schema = nome == std::string("AVVIO") ? "MARIVO.DAT" : nome;
        const std::string punti = nome == std::string("AVVIO") ? "PUNTI.DAT" : "PUNT-007.DAT";
        // By now each interrupted save has been completed or undone, so no temporary may remain.
        // Both pairs are allowed because the second round shares the folder with the first.
        for (const std::string& n : NomiNellaCartella())
            EXPECT_TRUE(n == "MARIVO.DAT" || n == "PUNTI.DAT" || n == "MARI-007.DAT" ||
                        n == "PUNT-007.DAT")
                << n;
        EXPECT_TRUE(fs::exists(cartella.Percorso(schema)));
        EXPECT_TRUE(fs::exists(cartella.Percorso(punti)));
    }
}

// Nothing can be created in a read-only program directory: that is the opening error, not the
// write error, and the pair that was there stays.
TEST_F(ProvaFileSchema, UnaCartellaInSolaLetturaEUnErroreDApertura) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const std::string schema = cartella.Leggi("MARI-001.DAT");
    fs::permissions(cartella.Cartella(), fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
    // A process that gives up its user cannot take it back, so this happens in a child. The group
    // is changed first, because after setuid the right to change it is gone. Exit code 77 means
    // that the switch itself failed.
    const int codice = EseguiInUnFiglio([&] {
        // The administrator writes everywhere: the save runs as an ordinary user.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        int errori = 0;
        // One pair that exists and one that does not: replacing and creating must both end in the
        // opening error.
        for (const char* nome : {"MARI-001.DAT", "MARI-002.DAT"}) {
            messaggi.chiamate.clear();
            if (SalvaSchema(nome, mfScrittura)) ++errori;
            // The messages are checked inside the child, since they are collected in its memory
            // and the parent does not see them.
            const bool atteso = messaggi.chiamate.size() == 1 &&
                                messaggi.chiamate[0].Titolo == "Marivo: Archivio" &&
                                messaggi.chiamate[0].Testata == TestoErroreApertura;
            if (atteso) continue;
            ++errori;
            for (const TMessaggio& m : messaggi.chiamate)
                std::fprintf(stderr, "%s: %s %s\n", nome, m.Titolo.c_str(), m.Testata.c_str());
        }
        // Each name adds at most 2, so the result is at most 4 and cannot be mistaken for 77.
        return errori;
    });
    // Write permission returns before the skip below can leave the test; the folder must be
    // writable again for the rest of the test and for its removal.
    fs::permissions(cartella.Cartella(), fs::perms::owner_all, fs::perm_options::add);
    if (codice == 77) GTEST_SKIP() << "no ordinary user to act as";
    EXPECT_EQ(codice, 0);
    EXPECT_EQ(cartella.Leggi("MARI-001.DAT"), schema);
    EXPECT_EQ(NomiNellaCartella(), (std::set<std::string>{"MARI-001.DAT", "PUNT-001.DAT"}));

    // The same where the system refuses the temporary for any other reason.
    const GuastoFile guasto("crea temporaneo");
    EXPECT_FALSE(SalvaSchema("AVVIO", mfScrittura));
    AttendiMessaggio("Marivo: Archivio", "Errore nel'apertura del file.");
    EXPECT_FALSE(fs::exists(cartella.Percorso("MARIVO.DAT")));
}

// The start pair is read without a message when its caller shows the error itself; the same
// damaged pair under an archive name still tells the user.
TEST_F(ProvaFileSchema, UnRipristinoSenzaMessaggiDaSoloLEsito) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    // 100 bytes take in the whole description but cut the values short, so the record is refused
    // for its length.
    cartella.Scrivi("MARIVO.DAT", cartella.Leggi("MARIVO.DAT").substr(0, 100));
    // Copies the file just shortened, so both pairs have the same damage and differ only in how
    // the error is reported.
    cartella.Scrivi("MARI-001.DAT", cartella.Leggi("MARIVO.DAT"));
    AzzeraStatoProgramma();
    const std::string prima = prova::ImprontaStato();
    // With afSoloEsito the returned false is the whole report; the call on the archive pair leaves
    // the argument out and gets the message.
    EXPECT_FALSE(RipristinaSchema("AVVIO", afSoloEsito));
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(prova::ImprontaStato(), prima);
    EXPECT_FALSE(RipristinaSchema("MARI-001.DAT"));
    AttendiMessaggio("Marivo: Ripristina", "Errore nella lettura del file.");
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

// A save stopped between its renames whose second file was then damaged cannot be finished: the
// pair is refused as unreadable (in silence for the start pair) until the next save replaces it.
TEST_F(ProvaFileSchema, UnSalvataggioCheNonSiPuoCompletareNonSiLegge) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    // The number of the step to stop at is found by a trial save instead of being written down, so
    // the test survives a change in the steps of a save.
    int secondaRinomina = -1, rinomine = 0;
    // The probe receives the step number and the name of the action, and returning true lets the
    // save go on. The post-increment makes the comparison with 1 match the second rename.
    ImpostaSondaScrittura([&](int n, std::string_view azione) {
        if (azione == "rinomina" && rinomine++ == 1) secondaRinomina = n;
        return true;
    });
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    // The probe is global and refers to local variables; it is removed once the step is known,
    // before the real saves.
    ImpostaSondaScrittura({});
    // Still -1 if the trial made fewer than two renames, in which case the stop below would mean
    // nothing.
    ASSERT_GT(secondaRinomina, 0);

    Schema().Valori[grPartenza][0] = -10;
    // Stopped before the second rename, the save has put the new schema in place while the new
    // points still wait in their temporary.
    ASSERT_EQ(EseguiInUnFiglio([&] {
                  ImpostaSondaScrittura(FermaAlPasso(secondaRinomina));
                  return SalvaSchema("AVVIO", mfScrittura) ? 0 : 1;
              }),
              CodiceFermato);
    int temporanei = 0;
    // rfind with position 0 tests whether the name begins with the prefix. Spoiling the waiting
    // temporary takes away the means of completing the pair.
    for (const std::string& n : NomiNellaCartella())
        if (n.rfind("PUNTI.DAT.tmp-", 0) == 0) {
            cartella.Scrivi(n, "guasto");
            ++temporanei;
        }
    ASSERT_EQ(temporanei, 1);

    AzzeraStatoProgramma();
    const std::string prima = prova::ImprontaStato();
    EXPECT_FALSE(RipristinaSchema("AVVIO", afSoloEsito));
    EXPECT_TRUE(messaggi.chiamate.empty());
    // The same pair again with messages on: the silent attempt did not repair, remove or accept
    // anything, so the refusal is repeated.
    EXPECT_FALSE(RipristinaSchema("AVVIO"));
    AttendiMessaggio("Marivo: Ripristina", "Errore nella lettura del file.");
    EXPECT_EQ(prova::ImprontaStato(), prima);

    messaggi.chiamate.clear();
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("AVVIO", mfScrittura));
    AzzeraStatoProgramma();
    ASSERT_TRUE(RipristinaSchema("AVVIO"));
    EXPECT_EQ(Schema().Valori[grPartenza][0], 45.5);
    // The new save also clears away the damaged temporary and the rest of the interrupted one.
    EXPECT_EQ(NomiNellaCartella(), (std::set<std::string>{"MARIVO.DAT", "PUNTI.DAT"}));
}

TEST_F(ProvaFileSchema, UnaCoppiaCheNonSiPuoCreareEUnErroreDApertura) {
    SchemaCampione();
    // The obstacle is put at the points name, the second half of the pair, to check that the
    // schema file is not created before both can be.
    fs::create_directory(cartella.Percorso("PUNT-005.DAT"));
    const std::string prima = prova::ImprontaStato();
    EXPECT_FALSE(SalvaSchema("MARI-005.DAT", mfScrittura));
    AttendiMessaggio("Marivo: Archivio", "Errore nel'apertura del file.");
    EXPECT_FALSE(fs::exists(cartella.Percorso("MARI-005.DAT")));
    EXPECT_EQ(prova::ImprontaStato(), prima);

    messaggi.chiamate.clear();
    // The missing folder is not created on the way: the save reports the opening error and leaves
    // the disk as it was.
    ImpostaCartellaArchivio(cartella.Percorso("mancante"));
    EXPECT_FALSE(SalvaSchema("MARI-006.DAT", mfScritturaConDomanda));
    AttendiMessaggio("Marivo: Archivio", "Errore nel'apertura del file.");
    EXPECT_FALSE(fs::exists(cartella.Percorso("mancante")));

    messaggi.chiamate.clear();
    // A mode that does not write makes a save return false with no message and no file.
    // ApriFileSchema is tried with the other values alone, because reading is a legitimate mode
    // for it.
    for (const int modo : {0, 2, -1, 4}) {
        if (modo != mfLettura) {
            EXPECT_FALSE(ApriFileSchema("MARI-007.DAT", modo)) << modo;
        }
        EXPECT_FALSE(SalvaSchema("MARI-007.DAT", modo)) << modo;
        EXPECT_FALSE(fs::exists(cartella.Percorso("MARI-007.DAT"))) << modo;
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

TEST_F(ProvaFileSchema, LaDescrizioneSiScriveInWindows1252) {
    std::string tutti1252;  // the 27 defined characters of 0x80..0x9F
    const std::string tuttiUtf8 = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    // Five of the 32 codes from 0x80 to 0x9F have no character in Windows-1252; skipping them
    // leaves 27, in the same order as the UTF-8 text above.
    for (int b = 0x80; b <= 0x9F; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            tutti1252 += static_cast<char>(b);
    // 63 characters leave room for just one more, so the rows that use it test where the cut at 64
    // falls.
    const std::string sessantatre(63, 'a');
    // A character outside the code page gives one question mark, however many UTF-8 bytes it has,
    // and so does a malformed sequence. The limit of 64 counts converted characters: 63 letters
    // and two euro signs keep the first euro whole.
    const struct {
        std::string utf8, cp1252;
    } casi[] = {
        {"", ""},
        {"Genova – Città del Capo, 25 °C",
         "Genova \x96 Citt\xE0 del Capo, 25 \xB0"
         "C"},
        {tuttiUtf8, tutti1252},
        {"ÿ ÀÉ ñ ß", "\xFF \xC0\xC9 \xF1 \xDF"},
        {"日本 Ω ✓", "?? ? ?"},
        {"a\xFF"
         "b\xC3",
         "a?b?"},  // malformed UTF-8
        {std::string(70, 'x'), std::string(64, 'x')},
        {sessantatre + "€€", sessantatre + "\x80"},  // the cut falls between characters
        {sessantatre + "èè", sessantatre + "\xE8"},
        {sessantatre + "日日", sessantatre + "?"},
    };
    for (const auto& c : casi) EXPECT_EQ(DescrizioneA1252(c.utf8), c.cp1252) << c.utf8;

    // On disk, and back into the program as it was stored.
    SchemaCampione();
    Descrizione() = sessantatre + "€€";
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    EXPECT_EQ(cartella.Leggi("MARI-001.DAT").substr(0, 65), "\x40" + sessantatre + "\x80");
    // After a save the program holds the description as stored, so the user sees at once what was
    // cut or replaced, not at the next restore.
    EXPECT_EQ(Descrizione(), sessantatre + "€");
    Descrizione() = "日本";
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    EXPECT_EQ(Descrizione(), "??");
}

TEST_F(ProvaFileSchema, OgniByteDellaDescrizioneSiLeggeESiRiscrive) {
    // Every byte of the code page, in files of 64 description bytes each.
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const std::string schema = cartella.Leggi("MARI-001.DAT");
    // The code points of bytes 0x80 to 0x9F. The five undefined bytes map to the control character
    // of the same number (0x81 to U+0081), which is what lets them survive a read and a write.
    const char32_t alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int inizio = 0; inizio < 256; inizio += 64) {
        std::string byte, atteso;
        for (int b = inizio; b < inizio + 64; ++b) {
            byte += static_cast<char>(b);
            // Outside 0x80..0x9F a byte and its code point are the same number: 0xE0 is U+00E0.
            AggiungiUtf8(atteso, b >= 0x80 && b < 0xA0 ? alti[b - 0x80] : char32_t(b));
        }
        // The length 0x40 makes all 64 bytes count, including the zero byte in the first file,
        // which must not end the text early.
        cartella.Scrivi("MARI-002.DAT", "\x40" + byte + schema.substr(65));
        cartella.Scrivi("PUNT-002.DAT", cartella.Leggi("PUNT-001.DAT"));
        ASSERT_TRUE(RipristinaSchema("MARI-002.DAT")) << inizio;
        EXPECT_EQ(Descrizione(), atteso) << inizio;
        ASSERT_TRUE(SalvaSchema("MARI-003.DAT", mfScrittura));
        // Read and saved again under another name, the description must give back the same 64
        // bytes.
        EXPECT_EQ(cartella.Leggi("MARI-003.DAT").substr(1, 64), byte) << inizio;
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(ProvaFileSchema, ContaSoloLaDescrizioneFinoAllaSuaLunghezza) {
    SchemaCampione();
    // The long text goes first, so that the short one saved over it would reveal old letters left
    // in the field.
    Descrizione() = std::string(40, 'L');
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    Descrizione() = "Breve";
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    std::string dati = cartella.Leggi("MARI-001.DAT");
    EXPECT_EQ(dati.substr(0, 6),
              "\x05"
              "Breve");
    // The field has 65 bytes, and the length and "Breve" use 6; the other 59 must be zero.
    EXPECT_EQ(dati.substr(6, 59), std::string(59, '\0'));

    dati.replace(6, 59, std::string(59, 'Z'));  // what another program left after the length
    cartella.Scrivi("MARI-001.DAT", dati);
    Descrizione().clear();
    ASSERT_TRUE(RipristinaSchema("MARI-001.DAT"));
    EXPECT_EQ(Descrizione(), "Breve");
    std::string letta;
    // The description reader is a separate way into the file and must stop at the same length as
    // the full restore.
    EXPECT_EQ(LeggiDescrizioneSchema(cartella.Percorso("MARI-001.DAT"), letta), edLetta);
    EXPECT_EQ(letta, "Breve");
}

// What the archive dialog's description box lets through: texts that come back as typed.
TEST(DescrizioneMemorizzabile, SoloCaratteriDelFileEAlPiu64) {
    // Characters are counted, not bytes: 63 letters and an "è" pass with 65 bytes, while 65
    // letters do not.
    const struct {
        std::string utf8;
        bool atteso;
    } casi[] = {
        {"", true},
        {"Genova – Città del Capo, 25 °C € ÿ", true},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
        {std::string(63, 'x') + "è", true},  // 64 characters in 65 bytes
        {std::string(64, 'x') + "è", false},
        {"日本", false},
        {"Ω", false},
        {"a\tb", false},  // control characters
        {"a\x7F", false},
        {"\xC2\x81", false},  // U+0081, one of the five bytes the code page leaves out
        {"a\xFF", false},     // malformed UTF-8
    };
    for (const auto& c : casi) EXPECT_EQ(DescrizioneMemorizzabile(c.utf8), c.atteso) << c.utf8;

    // What a file may hold, made editable: blanks for what the box refuses.
    EXPECT_EQ(DescrizioneModificabile("Città €"), "Città €");
    // Each refused character becomes one blank, so the others keep their places. U+0081 can come
    // from a file, as the byte test shows, yet the box does not accept it.
    EXPECT_EQ(DescrizioneModificabile("a\tb\xC2\x81"
                                      "c\x7F"),
              "a b c ");
    EXPECT_EQ(DescrizioneModificabile("日本"), "  ");
    EXPECT_EQ(DescrizioneModificabile(std::string(70, 'x')), std::string(64, 'x'));
    for (const auto& c : casi) {
        // The link between the two functions: whatever goes in, even text refused above, comes out
        // in a form the box accepts.
        EXPECT_TRUE(DescrizioneMemorizzabile(DescrizioneModificabile(c.utf8))) << c.utf8;
    }
}

TEST_F(ProvaFileSchema, LaDescrizioneDiUnFileDellArchivio) {
    SchemaCampione();
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const std::string dati = cartella.Leggi("MARI-001.DAT");
    // One byte short of a record, and below it a length byte of 65: both open but cannot be read.
    // A missing file or a directory counts instead as an opening error.
    cartella.Scrivi("corto.DAT", dati.substr(0, 314));
    cartella.Scrivi("lungo.DAT", "\x41" + dati.substr(1));
    // A good description followed by 250 bytes of ff, which a full restore would refuse; the
    // description alone can still be shown in the list.
    cartella.Scrivi("valori.DAT", dati.substr(0, 65) + std::string(250, '\xff'));
    fs::create_directory(cartella.Percorso("cartella.DAT"));
    const struct {
        const char* nome;
        TEsitoDescrizione esito;
        const char* descrizione;
    } casi[] = {
        {"MARI-001.DAT", edLetta, "Città €"},
        {"valori.DAT", edLetta, "Città €"},  // only the description is looked at
        {"corto.DAT", edErroreLettura, "prima"},
        {"lungo.DAT", edErroreLettura, "prima"},
        {"mancante.DAT", edErroreApertura, "prima"},
        {"cartella.DAT", edErroreApertura, "prima"},
    };
    for (const auto& c : casi) {
        // Set anew for each file, because a failure must leave the caller's string untouched and
        // that shows only against a known text.
        std::string descrizione = "prima";
        EXPECT_EQ(LeggiDescrizioneSchema(cartella.Percorso(c.nome), descrizione), c.esito)
            << c.nome;
        EXPECT_EQ(descrizione, c.descrizione) << c.nome;
    }
}

TEST_F(ProvaFileSchema, IlRecordDelloSchemaSiDecodificaSoloIntero) {
    SchemaCampione();
    const std::string dati = CodificaRecordSchema(Schema(), Descrizione());
    ASSERT_EQ(dati.size(), DimensioneRecordSchema);
    TSchema s;
    // The record has no place for previous values, so this 3 must still be there after decoding.
    s.ValoriPrecedenti[0][0] = 3;
    std::string descrizione = "x";
    // A failed decoding writes nothing to either output, so a caller may pass its own objects
    // without a copy.
    EXPECT_FALSE(DecodificaRecordSchema(std::string_view(dati).substr(0, 314), s, descrizione));
    EXPECT_EQ(descrizione, "x");
    EXPECT_EQ(s.Valori[0][0], 0);
    ASSERT_TRUE(DecodificaRecordSchema(dati, s, descrizione));
    EXPECT_EQ(descrizione, "Città €");
    EXPECT_EQ(s.Valori[0][0], 45.5);
    EXPECT_EQ(s.Stati[grPercorso2][5], -56);
    EXPECT_EQ(s.MarcheRegole[33], 12);
    EXPECT_EQ(s.ValoriPrecedenti[0][0], 3);  // not in the record
    EXPECT_EQ(CodificaRecordSchema(s, descrizione), dati);
}

// Two programs saving the same archive pair while a third restores it, for a while: every save
// goes through and every restore reads the two files of one save (each writer puts the same
// marker into both records).
TEST_F(ProvaFileSchema, DueProgrammiSalvanoMentreUnTerzoLegge) {
    using Orologio = std::chrono::steady_clock;
    // One deadline, fixed before the children start, makes the three of them stop together.
    const Orologio::time_point fine = Orologio::now() + std::chrono::milliseconds(1500);
    const auto Segna = [](double marca) {
        Schema().Valori[grPartenza][0] = marca;
        Schema().Stati[grPartenza][0] = svInserito;
        Spezzata().LatLim = marca;
    };
    // A pair has to exist before the reader starts; otherwise its first restores would fail for
    // want of a file and be counted as errors.
    Segna(1);
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    const auto Scrittore = [&](int k) {
        // k is copied because it is a parameter that ends when Scrittore returns; the other
        // captures refer to variables of the test, which outlive the children.
        return [&, k](int) {
            int salvati = 0, falliti = 0;
            for (int n = 0; Orologio::now() < fine; ++n) {
                // Writer 1 uses the marks 10.5 to 16.5 and writer 2 uses 20.5 to 26.5, so halves
                // from different writers never match. All of them are valid latitudes, which a
                // restore requires.
                Segna(10 * k + n % 7 + 0.5);
                // Both branches are variables, so the increment applies to the counter that the
                // result selects.
                ++(SalvaSchema("MARI-001.DAT", mfScrittura) ? salvati : falliti);
            }
            return std::to_string(salvati) + " " + std::to_string(falliti);
        };
    };
    FiglioInParallelo primo(Scrittore(1));
    FiglioInParallelo secondo(Scrittore(2));
    FiglioInParallelo lettore([&](int) {
        int letti = 0, falliti = 0, misti = 0;
        while (Orologio::now() < fine) {
            if (!RipristinaSchema("MARI-001.DAT", afSoloEsito)) {
                ++falliti;
            } else {
                ++letti;
                // Both numbers come from one Segna call; if they differ, the reader got the schema
                // of one save and the points of another.
                if (Schema().Valori[grPartenza][0] != Spezzata().LatLim) ++misti;
            }
        }
        return std::to_string(letti) + " " + std::to_string(falliti) + " " + std::to_string(misti);
    });
    for (FiglioInParallelo* scrittore : {&primo, &secondo}) {
        // With no report from the child these stay at -1, and the checks fail instead of passing
        // on a zero.
        int salvati = -1, falliti = -1;
        std::istringstream(scrittore->Esito()) >> salvati >> falliti;
        EXPECT_GT(salvati, 0);
        EXPECT_EQ(falliti, 0);
        std::cout << "salvataggi: " << salvati << " riusciti, " << falliti << " falliti\n";
    }
    int letti = -1, falliti = -1, misti = -1;
    std::istringstream(lettore.Esito()) >> letti >> falliti >> misti;
    std::cout << "ripristini: " << letti << " riusciti, " << falliti << " falliti, " << misti
              << " misti\n";
    EXPECT_GT(letti, 0);
    EXPECT_EQ(falliti, 0);
    EXPECT_EQ(misti, 0);
    EXPECT_EQ(NomiNellaCartella(), (std::set<std::string>{"MARI-001.DAT", "PUNT-001.DAT"}));
}

// The archive list shows the description a restore would read: that of a save stopped after its
// journal, which the list finishes; and the pair's points file then holds the same save.
TEST_F(ProvaFileSchema, LaDescrizioneDiUnSalvataggioFermatoEQuellaNuova) {
    SchemaCampione();
    Descrizione() = "vecchia";
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    int primaRinomina = -1;
    // The same trial as for the second rename, here noting just the first one: the condition on
    // the negative value keeps later renames from replacing it.
    ImpostaSondaScrittura([&](int n, std::string_view azione) {
        if (azione == "rinomina" && primaRinomina < 0) primaRinomina = n;
        return true;
    });
    ASSERT_TRUE(SalvaSchema("MARI-001.DAT", mfScrittura));
    ImpostaSondaScrittura({});
    ASSERT_GT(primaRinomina, 0);

    Descrizione() = "nuova";
    Spezzata().UltimoPunto = 5;
    // Stopped before any rename, the save leaves both old files in place under their names, with
    // the new contents still waiting beside them.
    ASSERT_EQ(EseguiInUnFiglio([&] {
                  ImpostaSondaScrittura(FermaAlPasso(primaRinomina));
                  return SalvaSchema("MARI-001.DAT", mfScrittura) ? 0 : 1;
              }),
              CodiceFermato);
    // The parent set these values before starting the child, so its own memory gives the bytes
    // that the finished save must contain.
    const std::string puntiNuovi = CodificaSpezzata(Spezzata());
    std::string descrizione;
    // Not a mere read: asking for the description first completes the interrupted save, so it
    // renames files in the folder. The checks below find both new files and no leftovers.
    EXPECT_EQ(LeggiDescrizioneSchema(cartella.Percorso("MARI-001.DAT"), descrizione), edLetta);
    EXPECT_EQ(descrizione, "nuova");
    EXPECT_EQ(NomiNellaCartella(), (std::set<std::string>{"MARI-001.DAT", "PUNT-001.DAT"}));
    EXPECT_EQ(cartella.Leggi("PUNT-001.DAT"), puntiNuovi);
}

// The archive dialog's pairs lie in the folder it shows, given as an argument: the program's
// archive directory is neither used nor changed, and the start pair stays in the program
// directory.
TEST_F(ProvaFileSchema, UnaCoppiaNellaCartellaDataNonTiraInBalloLArchivio) {
    const CartellaProva archivio, altra;
    ImpostaCartellaProgramma(cartella.Cartella());
    ImpostaCartellaArchivio(archivio.Cartella());
    const std::string p = cartella.Cartella(), b = altra.Cartella();
    const struct {
        std::string nome, schema, punti;
    } casi[] = {
        {"MARI-003.DAT", b + "MARI-003.DAT", b + "PUNT-003.DAT"},
        {"AVVIO", p + "MARIVO.DAT", p + "PUNTI.DAT"},
    };
    // The folder argument applies to archive names; AVVIO ignores it and stays in the program
    // directory.
    for (const auto& c : casi) {
        const TNomiFileSchema n = NomiFileSchema(c.nome, b);
        EXPECT_EQ(n.Schema, c.schema) << c.nome;
        EXPECT_EQ(n.Punti, c.punti) << c.nome;
    }

    SchemaCampione();
    const TNomiFileSchema nomi = NomiFileSchema("MARI-003.DAT", b);
    // The pair of names fixes both paths in advance, so neither the save nor the restore below
    // consults the archive folder.
    ASSERT_TRUE(SalvaSchema(nomi, mfScritturaConDomanda, "Nell'altra"));
    EXPECT_EQ(altra.Leggi("MARI-003.DAT").size(), 315u);
    EXPECT_EQ(altra.Leggi("PUNT-003.DAT").size(), 1164u);
    EXPECT_FALSE(fs::exists(archivio.Percorso("MARI-003.DAT")));
    EXPECT_EQ(CartellaArchivio(), archivio.Cartella());

    // Changes what the restore must bring back, so that the values checked below come from the
    // file.
    Descrizione() = "prima";
    Schema().Valori[grPartenza][0] = 0;
    ASSERT_TRUE(RipristinaSchema(nomi));
    EXPECT_EQ(Descrizione(), "Nell'altra");
    EXPECT_EQ(Schema().Valori[grPartenza][0], 45.5);
    EXPECT_EQ(CartellaArchivio(), archivio.Cartella());
    // By the archive's name the pair is not there.
    EXPECT_FALSE(RipristinaSchema("MARI-003.DAT"));
}

// A write with a description of its own: the description becomes the program's, as stored, only
// when the pair is written; a refused overwrite and a failed write leave the one there was.
TEST_F(ProvaFileSchema, LaDescrizioneDiUnaScritturaValeSoloSeLaCoppiaEScritta) {
    cartella.Scrivi("MARI-001.DAT", "vecchio");
    // Rows run in order in the same folder: the accepted overwrite comes before the refused one,
    // and the start pair is last.
    const struct {
        const char* caso;
        std::string cartella;  // of the pair
        std::string nome;
        int modo;
        std::uint8_t risposta;  // to "Sovrascrivere.."
        std::string testo;
        bool scritto;
        std::string descrizione;  // the program's afterwards
        std::size_t messaggi;
    } casi[] = {
        {"nuova", cartella.Cartella(), "MARI-002.DAT", mfScritturaConDomanda, mrSI, "Golfo ☃", true,
         "Golfo ?", 0},
        {"sovrascritta", cartella.Cartella(), "MARI-001.DAT", mfScritturaConDomanda, mrSI, "Rada",
         true, "Rada", 1},
        {"rifiutata", cartella.Cartella(), "MARI-001.DAT", mfScritturaConDomanda, mrNO, "Rada",
         false, "prima", 1},
        {"cartella mancante", cartella.Percorso("mancante/"), "MARI-003.DAT", mfScrittura, mrSI,
         "Rada", false, "prima", 1},
        {"modo sconosciuto", cartella.Cartella(), "MARI-004.DAT", mfLettura, mrSI, "Rada", false,
         "prima", 0},
        {"avvio", cartella.Cartella(), "AVVIO", mfScrittura, mrSI, "Rada", true, "File d'avvio", 0},
    };
    for (const auto& c : casi) {
        messaggi.chiamate.clear();
        // An answer is queued for every row, but some rows ask nothing; a leftover answer would be
        // given to a later question.
        messaggi.risposte.clear();
        messaggi.Rispondi(c.risposta);
        Descrizione() = "prima";
        SchemaSalvato() = false;
        EXPECT_EQ(SalvaSchema(NomiFileSchema(c.nome, c.cartella), c.modo, c.testo), c.scritto)
            << c.caso;
        EXPECT_EQ(Descrizione(), c.descrizione) << c.caso;
        // The saved flag follows the outcome exactly, starting from false on each row.
        EXPECT_EQ(SchemaSalvato(), c.scritto) << c.caso;
        EXPECT_EQ(messaggi.chiamate.size(), c.messaggi) << c.caso;
    }
    EXPECT_EQ(cartella.Leggi("MARI-002.DAT").substr(0, 8),
              "\x07"
              "Golfo ?");
}

// Reading a pair as both windows do: the restore, the labels redrawn, the window's step, the
// solve, in this order; nothing of it after a restore that fails.
TEST_F(ProvaFileSchema, CaricaSchemaRipristinaAggiornaEPoiRisolve) {
    ImpostaCartellaArchivio(cartella.Cartella());
    // A passage entered but not solved yet: the solve gives the rhumb-line distance.
    Schema().Valori[grPartenza][0] = 44;
    Schema().Stati[grPartenza][0] = svInserito;
    Schema().Valori[grPartenza][1] = 9;
    Schema().Stati[grPartenza][1] = svInserito;
    Schema().Valori[grArrivo][0] = 40.7;
    Schema().Stati[grArrivo][0] = svInserito;
    Schema().Valori[grArrivo][1] = -74;
    Schema().Stati[grArrivo][1] = svInserito;
    Descrizione() = "Genova - New York";
    ASSERT_TRUE(SalvaSchema("MARI-005.DAT", mfScrittura));
    cartella.Scrivi("MARI-006.DAT", "corto");
    cartella.Scrivi("PUNT-006.DAT", "corto");

    const struct {
        const char* nome;
        TAvvisiFile avvisi;
        bool letto;
        std::size_t messaggi;
    } casi[] = {
        {"MARI-005.DAT", afMessaggi, true, 0},   {"MARI-005.DAT", afSoloEsito, true, 0},
        {"MARI-007.DAT", afMessaggi, false, 0},  // missing: in silence
        {"MARI-006.DAT", afMessaggi, false, 1},  // short records: "Errore nella lettura"
        {"MARI-006.DAT", afSoloEsito, false, 0},
    };
    for (const auto& c : casi) {
        // Done before the observer is installed, so that the count of redrawn labels covers
        // CaricaSchema alone.
        AzzeraSchema();
        Descrizione() = "prima";
        messaggi.chiamate.clear();
        int etichette = 0;
        // The observer is global and refers to a counter of this round; it is taken off right
        // after the call, before the counter goes out of scope.
        ImpostaOsservatoreSchema([&etichette](int, int) { ++etichette; });
        std::vector<std::string> passi;
        const bool letto = CaricaSchema(NomiFileSchema(c.nome), c.avvisi, [&] {
            // Recording the description proves two things at once: the step ran a single time, and
            // the restored text was already in place.
            passi.push_back(Descrizione());
            EXPECT_GT(etichette, 0) << c.nome;          // redrawn before
            EXPECT_EQ(Stato(elMl), svVuoto) << c.nome;  // solved after
            EXPECT_EQ(Valore(elPaLa), 44) << c.nome;
        });
        ImpostaOsservatoreSchema(nullptr);
        EXPECT_EQ(letto, c.letto) << c.nome << ' ' << c.avvisi;
        EXPECT_EQ(messaggi.chiamate.size(), c.messaggi) << c.nome << ' ' << c.avvisi;
        if (c.letto) {
            EXPECT_EQ(passi, std::vector<std::string>{"Genova - New York"}) << c.nome;
            EXPECT_EQ(Stato(elMl), svCalcolato) << c.nome;
            // A loose bound: 83 degrees of longitude are 4980 minutes, and at the mean latitude of
            // about 42.35 this gives roughly 3680 nautical miles.
            EXPECT_GT(Valore(elMl), 3000) << c.nome;
        } else {
            // When the restore fails the window's step is not called, no label is redrawn, and the
            // schema and description stay as they were before the call.
            EXPECT_TRUE(passi.empty()) << c.nome;
            EXPECT_EQ(etichette, 0) << c.nome;
            EXPECT_EQ(Descrizione(), "prima") << c.nome;
            EXPECT_EQ(Stato(elPaLa), svVuoto) << c.nome;
        }
    }
}

}  // namespace
