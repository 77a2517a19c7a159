// The user's own ports (MIEIPORTI.TXT): merged into the shipped list, and appended to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "Supporto.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/FileAtomico.h"

namespace {

// Runs the user's port file through its two uses: LeggiPorti joins it with the shipped list, and
// AggiungiMieiPorti appends places to it and reports how many were added or already there. Each
// test writes its files into its own folder before the call, since that is what the call works
// from. Messages collect in messaggi, so the tests also pin down what the user is told, or that
// nothing is said. RigaPorto, which turns a port into a line, is checked by passing its output
// back through CampiRiga and CoordinataPorto.
class MieiPorti : public StatoPulito {
  protected:
    CartellaProva cartella;
};

TEST_F(MieiPorti, NellOrdineDeiPortiSpeditiConLaLoroMarca) {
    cartella.Scrivi(NomeFilePorti, "Napoli,40.84,14.25\nGenova,44.41,8.93\n");
    cartella.Scrivi(NomeFileMieiPorti, "Cala Gonone,40.28,9.64\r\n\"Baia, molo\",40.81,14.07\r\n");
    const TElencoPorti elenco = LeggiPorti();
    EXPECT_TRUE(elenco.Abilitato);
    // The two files are sorted as one list, not placed one after the other. The mark goes on the
    // parsed name, so a quoted name ends in " *" with no quotes.
    const std::vector<TPorto> attesi = {{"Baia, molo *", 40.81, 14.07},
                                        {"Cala Gonone *", 40.28, 9.64},
                                        {"Genova", 44.41, 8.93},
                                        {"Napoli", 40.84, 14.25}};
    EXPECT_EQ(elenco.Porti(), attesi);
    // These flags follow the sorted order of the list, not the order of the files.
    const bool miei[] = {true, true, false, false};
    for (std::size_t i = 0; i < elenco.Numero(); ++i) EXPECT_EQ(elenco.Mio(i), miei[i]) << i;
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(MieiPorti, SoloIlFileDellUtenteOSoloQuelloSpedito) {
    cartella.Scrivi(NomeFileMieiPorti, "Rada,1,2\n");
    TElencoPorti elenco = LeggiPorti();
    // The user's file alone is enough to enable the list, with no shipped file present.
    EXPECT_TRUE(elenco.Abilitato);
    EXPECT_EQ(elenco.Porti(), (std::vector<TPorto>{{"Rada *", 1, 2}}));
    std::filesystem::remove(cartella.Percorso(NomeFileMieiPorti));
    cartella.Scrivi(NomeFilePorti, "Genova,44.41,8.93\n");
    elenco = LeggiPorti();
    EXPECT_EQ(elenco.Porti(), (std::vector<TPorto>{{"Genova", 44.41, 8.93}}));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// Its bad lines get the shipped file's messages, headed by its own path, after the shipped ones.
TEST_F(MieiPorti, RigheErrateConIlProprioPercorso) {
    cartella.Scrivi(NomeFilePorti, "Genova,44.4\nSavona,44.31,8.48\n");
    cartella.Scrivi(NomeFileMieiPorti, "Boa,1\nRada,1,2\n");
    const TElencoPorti elenco = LeggiPorti();
    // One bad line costs only itself: Savona and Rada, each after a bad line in its own file, are
    // still read.
    EXPECT_EQ(elenco.Numero(), 2u);
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Porti", "I", "O", "O", cartella.Percorso(NomeFilePorti),
                        "Probabile errore nel file.\r\rRiga: Genova,44.4", ""});
    ControllaMessaggio(messaggi.chiamate[1],
                       {"Marivo: Porti", "I", "O", "O", cartella.Percorso(NomeFileMieiPorti),
                        "Probabile errore nel file.\r\rRiga: Boa,1", ""});
}

// Here one larger than any list of ports (sparse, refused before it is read).
TEST_F(MieiPorti, FileIlleggibileAvvisaELasciaIPortiSpediti) {
    cartella.Scrivi(NomeFilePorti, "Genova,44.41,8.93\n");
    cartella.Scrivi(NomeFileMieiPorti, "Rada,1,2\n");
    std::filesystem::resize_file(cartella.Percorso(NomeFileMieiPorti), DimensioneMassimaPorti + 1);
    const TElencoPorti elenco = LeggiPorti();
    // Growing the file leaves "Rada,1,2" at its start, so its absence here shows that nothing is
    // taken from a refused file.
    EXPECT_EQ(elenco.Porti(), (std::vector<TPorto>{{"Genova", 44.41, 8.93}}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Porti", "!", "O", "O", cartella.Percorso(NomeFileMieiPorti),
                        "Errore nella lettura del file.", ""});
}

// Whatever the name, its line reads back as that name (a quote inside a quoted field as an
// apostrophe) and the coordinates to 6 decimals.
TEST(RigaPorto, SiRileggeComeIlNomeELeCoordinate) {
    const std::string lungo(300, 'x');
    const struct {
        TPorto porto;
        // The exact line expected, or null where only the reading back is checked.
        const char* riga;
        TPorto letto;
    } casi[] = {
        {{"Genova", 44.41, 8.93}, "Genova,44.41,8.93", {"Genova", 44.41, 8.93}},
        {{"Porto, molo 2", 38.2, -15.6},
         "\"Porto, molo 2\",38.2,-15.6",
         {"Porto, molo 2", 38.2, -15.6}},
        {{"Molo \"Vecchio\"", 1, 2}, "Molo \"Vecchio\",1,2", {"Molo \"Vecchio\"", 1, 2}},
        {{"\"Boa\" nord", 1, 2}, "\"'Boa' nord\",1,2", {"'Boa' nord", 1, 2}},
        {{"Cala \"A\", sud", 1, 2}, "\"Cala 'A', sud\",1,2", {"Cala 'A', sud", 1, 2}},
        {{"a\nb\rc\td", 1, 2}, "a b c d,1,2", {"a b c d", 1, 2}},
        {{"Rada", 40.2812345678, -9.6410001}, "Rada,40.281235,-9.641", {"Rada", 40.281235, -9.641}},
        {{"Zero", 0, -180}, "Zero,0,-180", {"Zero", 0, -180}},
        {{lungo, 1, 2}, nullptr, {lungo.substr(0, 255), 1, 2}},
    };
    for (const auto& c : casi) {
        // A comma, or a quote at the very start, makes RigaPorto quote the name. A later quote
        // does not, because CampiRiga treats a quote as a delimiter only at the start of a field.
        // Line ends and tabs become blanks, as a line end would split the port over two lines.
        const std::string riga = RigaPorto(c.porto);
        if (c.riga != nullptr) {
            EXPECT_EQ(riga, c.riga);
        }
        const TCampiRiga campi = CampiRiga(riga);
        ASSERT_TRUE(campi.Valida) << riga;
        EXPECT_EQ(campi.Campi[0], c.letto.Nome) << riga;
        // Exact equality holds because the line carries the rounded decimal: 40.2812345678 is
        // written as 40.281235 and reads back as that same number.
        EXPECT_EQ(CoordinataPorto(campi.Campi[1]), c.letto.Latitudine) << riga;
        EXPECT_EQ(CoordinataPorto(campi.Campi[2]), c.letto.Longitudine) << riga;
    }
}

TEST_F(MieiPorti, AggiuntiInFondoQuelliGiaPresentiContati) {
    // A file edited by hand, without a last line end.
    cartella.Scrivi(NomeFileMieiPorti, "Rada,40.5,9\r\nBoa,1,2");
    // Rada is already in the file, and Boa at 2.0000001 rounds to the existing "Boa,1,2". The
    // second Cala repeats the one added by this same call. That leaves Cala and Boa at 2.5 as new:
    // 2 added, 3 present.
    const std::vector<TPorto> luoghi = {
        {"Rada", 40.5, 9}, {"Cala", 3, 4}, {"Boa", 1, 2.0000001}, {"Cala", 3, 4}, {"Boa", 1, 2.5}};
    const TEsitoMieiPorti esito = AggiungiMieiPorti(luoghi, "Prova");
    EXPECT_TRUE(esito.Scritto);
    EXPECT_EQ(esito.Aggiunti, 2u);
    EXPECT_EQ(esito.Presenti, 3u);
    // The missing line end is supplied first, or Cala would run on from Boa's longitude. The old
    // CR LF stays as it was, while added lines end in LF.
    EXPECT_EQ(cartella.Leggi(NomeFileMieiPorti), "Rada,40.5,9\r\nBoa,1,2\nCala,3,4\nBoa,1,2.5\n");
    EXPECT_TRUE(messaggi.chiamate.empty());

    // Nothing new: the file stays as it is.
    const TEsitoMieiPorti ancora = AggiungiMieiPorti(luoghi, "Prova");
    EXPECT_TRUE(ancora.Scritto);
    EXPECT_EQ(ancora.Aggiunti, 0u);
    // Both Cala entries now count as present, so all five places do.
    EXPECT_EQ(ancora.Presenti, 5u);
}

TEST_F(MieiPorti, SenzaFileLoCreaEUnFileWindows1252DiventaUtf8) {
    EXPECT_TRUE(AggiungiMieiPorti({{"Città", 1, 2}}, "Prova").Scritto);
    EXPECT_EQ(cartella.Leggi(NomeFileMieiPorti), "Città,1,2\n");
    // Byte E0 followed by a comma is not valid UTF-8, so the file is read as Windows-1252.
    cartella.Scrivi(NomeFileMieiPorti, "Cal\xE0,1,2\n");
    // Calà matches the line already there only once both are in the same encoding, so just Città
    // is added.
    EXPECT_EQ(AggiungiMieiPorti({{"Calà", 1, 2}, {"Città", 1, 2}}, "Prova").Aggiunti, 1u);
    // The old line is converted too, since appending UTF-8 to it would leave two encodings in one
    // file.
    EXPECT_EQ(cartella.Leggi(NomeFileMieiPorti), "Calà,1,2\nCittà,1,2\n");
}

TEST_F(MieiPorti, UnFileIlleggibileNonVieneRiscritto) {
    cartella.Scrivi(NomeFileMieiPorti, "Rada,1,2\n");
    const std::string nome = cartella.Percorso(NomeFileMieiPorti);
    std::filesystem::resize_file(nome, DimensioneMassimaPorti + 1);
    const TEsitoMieiPorti esito = AggiungiMieiPorti({{"Boa", 3, 4}}, "Prova");
    EXPECT_FALSE(esito.Scritto);
    // An unchanged size shows that the file was neither replaced by a short new one nor appended
    // to.
    EXPECT_EQ(std::filesystem::file_size(nome), DimensioneMassimaPorti + 1);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Prova", "!", "O", "O", nome, "Errore nella lettura del file.", ""});
}

TEST_F(MieiPorti, UnaScritturaFallitaLoDiceELasciaIlFile) {
    cartella.Scrivi(NomeFileMieiPorti, "Rada,1,2\n");
    // Declared outside the block so that the result outlives guasto, which is gone before the file
    // is read back.
    TEsitoMieiPorti esito;
    {
        const GuastoFile guasto("rinomina");
        esito = AggiungiMieiPorti({{"Boa", 3, 4}}, "Prova");
    }
    EXPECT_FALSE(esito.Scritto);
    // Boa was new, but the count covers only what reached the file.
    EXPECT_EQ(esito.Aggiunti, 0u);
    EXPECT_EQ(cartella.Leggi(NomeFileMieiPorti), "Rada,1,2\n");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Prova", "!", "O", "O", cartella.Percorso(NomeFileMieiPorti),
                        "Errore nella scrittura del file.", ""});
}

}  // namespace
