/*
 * Pins the exact wording of short texts the program shows about itself and the machine: memory
 * amounts, percentages, module descriptions, data folders and version. The memory cases run
 * through one parameterized test fed by a table, and the rest are direct calls compared with
 * literal text. No test sets up or changes shared state, so their order does not matter.
 */
#include "nucleo/programma/Informazioni.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Versione.h"

namespace {

struct CasoMemoria {
    std::uint64_t byte;
    const char* atteso;
};

class Memoria : public ::testing::TestWithParam<CasoMemoria> {};

TEST_P(Memoria, Testo) {
    EXPECT_EQ(TestoMemoria(GetParam().byte), GetParam().atteso);
}

// Below 1048576 bytes the amount is divided by 1024 and gets two decimals, from there on by
// 1048576 with three: 1234567890 / 1048576 = 1177.3757, shown as 1,177.376 Mb. The largest 64-bit
// value rounds up to 2^44 Mb. The 16 needs its ull suffix because the product, 2^34, does not fit
// a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Casi, Memoria,
    ::testing::Values(CasoMemoria{0, "0.00 Kb"}, CasoMemoria{1, "0.00 Kb"},
                      CasoMemoria{1024, "1.00 Kb"}, CasoMemoria{524288, "512.00 Kb"},
                      CasoMemoria{1023 * 1024, "1,023.00 Kb"},
                      // Just under 1 Mb still counts in Kb, rounded up to the full 1024.
                      CasoMemoria{1048575, "1,024.00 Kb"}, CasoMemoria{1048576, "1.000 Mb"},
                      CasoMemoria{1234567890, "1,177.376 Mb"},
                      CasoMemoria{16ull * 1024 * 1048576, "16,384.000 Mb"},
                      CasoMemoria{std::numeric_limits<std::uint64_t>::max(),
                                  "17,592,186,044,416.000 Mb"}));

TEST(Migliaia, Raggruppamento) {
    EXPECT_EQ(SeparaMigliaia("0.5"), "0.5");
    EXPECT_EQ(SeparaMigliaia("999"), "999");
    EXPECT_EQ(SeparaMigliaia("1000"), "1,000");
    EXPECT_EQ(SeparaMigliaia("1234567.125"), "1,234,567.125");
    // The sign does not count as a digit: six digits get one comma and none follows the minus.
    EXPECT_EQ(SeparaMigliaia("-123456"), "-123,456");
    EXPECT_EQ(SeparaMigliaia("---"), "---");
    EXPECT_EQ(SeparaMigliaia(""), "");
}

TEST(Risorse, Percentuali) {
    EXPECT_EQ(TestoRisorse(72, 65), "72%, 65%");
    EXPECT_EQ(TestoRisorse(100, std::nullopt), "100%, n.d.");
    EXPECT_EQ(TestoRisorse(std::nullopt, 0), "n.d., 0%");
    EXPECT_EQ(PercentualeLibera(1, 4), 25);
    EXPECT_EQ(PercentualeLibera(1, 8), 12);   // 12.5 to the even neighbour
    EXPECT_EQ(PercentualeLibera(3, 8), 38);   // 37.5
    EXPECT_EQ(PercentualeLibera(5, 4), 100);  // more free than the total: never above 100
    EXPECT_EQ(PercentualeLibera(0, 4), 0);
    // With a total of zero there is no ratio, so the result is empty and not 0, which TestoRisorse
    // would print as 0% instead of n.d.
    EXPECT_EQ(PercentualeLibera(0, 0), std::nullopt);
}

TEST(Moduli, NomiETesti) {
    EXPECT_EQ(Moduli[0].Nome, "Marivo");
    EXPECT_EQ(Moduli[1].Nome, "Punti");
    EXPECT_EQ(Moduli[2].Nome, "Carta");
    EXPECT_EQ(Moduli[0].Descrizione.substr(0, 19), "Ti permette di riso");
    EXPECT_NE(Moduli[0].Descrizione.find("via via più complessi"), std::string::npos);
    EXPECT_EQ(Moduli[1].Descrizione,
              "Usa i dati elaborati dal modulo Marivo per calcolare gli elementi della spezzata "
              "lossodromica, tempi compresi.");
    EXPECT_NE(Moduli[2].Descrizione.find("le ortodromie tangenti."), std::string::npos);
}

TEST(TestoCartelle, UnaRigaPerCartella) {
    EXPECT_EQ(TestoCartelle("/home/anna/.local/share/marivo/", "/usr/share/marivo/"),
              "Impostazioni e schemi (MARIVO.INI, MARIVO.DAT, archivio): "
              "/home/anna/.local/share/marivo/\n"
              "Porti, mappe e guide (GUIDA.HTM, TUTORE.HTM): /usr/share/marivo/");
}

TEST(Versione, DalProgetto) {
    EXPECT_EQ(TestoVersione(), std::string("versione ") + MarivoVersione);
    EXPECT_NE(std::string(MarivoVersione).find('.'), std::string::npos);
}

}  // namespace
