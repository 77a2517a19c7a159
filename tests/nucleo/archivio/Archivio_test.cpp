/*
 * Pins the naming rules of the archive: which names fit its mask, how a number becomes a name, and
 * which name a new file is offered. These checks work on plain strings; the listing test alone
 * writes files, in a folder of its own.
 */
#include "nucleo/archivio/Archivio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CartellaProva.h"

namespace {

TEST(Archivio, NomiNellaMaschera) {
    // The three places after the dash accept letters as well as digits, in either case, but there
    // must be exactly three.
    const struct {
        const char* nome;
        bool atteso;
    } casi[] = {
        {"MARI-001.DAT", true}, {"mari-042.dat", true},   {"MARI-abc.DAT", true},
        {"MARI-01.DAT", false}, {"MARI-0001.DAT", false}, {"PUNT-001.DAT", false},
        {"MARIVO.DAT", false},  {"MARI-001.DAT~", false}, {"MARI_001.DAT", false},
    };
    for (const auto& c : casi) EXPECT_EQ(NomeDellArchivio(c.nome), c.atteso) << c.nome;
}

TEST(Archivio, NomiNumerati) {
    EXPECT_EQ(NomeFileArchivio(0), "MARI-000.DAT");
    EXPECT_EQ(NomeFileArchivio(7), "MARI-007.DAT");
    EXPECT_EQ(NomeFileArchivio(12), "MARI-012.DAT");
    EXPECT_EQ(NomeFileArchivio(999), "MARI-999.DAT");
    // Outside 0..999 the name comes back empty instead of growing a fourth digit.
    EXPECT_EQ(NomeFileArchivio(1000), "");
    EXPECT_EQ(NomeFileArchivio(-1), "");
}

TEST(Archivio, ElencoDellaCartellaInOrdine) {
    CartellaProva cartella;
    for (const char* nome : {"MARI-010.DAT", "MARI-002.DAT", "mari-003.dat", "PUNT-002.DAT",
                             "MARIVO.DAT", "MARI-2.DAT"}) {
        cartella.Scrivi(nome, "x");
    }
    std::filesystem::create_directory(cartella.Percorso("MARI-004.DAT"));  // not a file
    // A plain byte sort would put mari-003.dat last, since lower-case letters follow capitals.
    const std::vector<std::string> attesi = {"MARI-002.DAT", "mari-003.dat", "MARI-010.DAT"};
    EXPECT_EQ(ElencoArchivio(cartella.Cartella()), attesi);
    EXPECT_TRUE(ElencoArchivio(cartella.Percorso("mancante/")).empty());
}

std::vector<std::string> Numerati(int da, int a) {
    std::vector<std::string> nomi;
    for (int n = da; n <= a; ++n) nomi.push_back(NomeFileArchivio(n));
    return nomi;
}

TEST(Archivio, IlNomeDiUnNuovoFile) {
    const std::vector<std::string> vuoto;
    // The gap at 002 is not filled: two names give 3, although MARI-003.DAT is itself in the list.
    const std::vector<std::string> unoETre = {"MARI-001.DAT", "MARI-003.DAT"};
    EXPECT_EQ(NomeNuovoArchivio(vuoto, 0), "MARI-001.DAT");
    EXPECT_EQ(NomeNuovoArchivio(unoETre, 0), "MARI-003.DAT");  // the count + 1
    EXPECT_EQ(NomeNuovoArchivio(unoETre, 12), "MARI-012.DAT");
    EXPECT_EQ(NomeNuovoArchivio(unoETre, 999), "MARI-999.DAT");
    EXPECT_EQ(NomeNuovoArchivio(unoETre, 1000), std::nullopt);
    EXPECT_EQ(NomeNuovoArchivio(unoETre, -1), std::nullopt);

    // 998 files: the count + 1 still fits.
    EXPECT_EQ(NomeNuovoArchivio(Numerati(2, 999), 0), "MARI-999.DAT");
    // 999 files: the first number not in use, 1..999 and then 0.
    std::vector<std::string> tutti = Numerati(0, 999);
    // Index and number agree here, so 500 becomes the gap; 999 names remain and 999 + 1 no longer
    // fits.
    tutti.erase(tutti.begin() + 500);
    EXPECT_EQ(NomeNuovoArchivio(tutti, 0), "MARI-500.DAT");
    EXPECT_EQ(NomeNuovoArchivio(Numerati(1, 999), 0), "MARI-000.DAT");
    // A name in lower case takes its number too.
    std::vector<std::string> minuscolo = Numerati(0, 999);
    minuscolo[7] = "mari-007.dat";
    minuscolo.erase(minuscolo.begin() + 8);
    EXPECT_EQ(NomeNuovoArchivio(minuscolo, 0), "MARI-008.DAT");
    // All thousand in use.
    EXPECT_EQ(NomeNuovoArchivio(Numerati(0, 999), 0), std::nullopt);
    // A number given explicitly is used even when taken.
    EXPECT_EQ(NomeNuovoArchivio(Numerati(0, 999), 5), "MARI-005.DAT");
}

}  // namespace
