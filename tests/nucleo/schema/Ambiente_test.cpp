#include "nucleo/schema/Ambiente.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "nucleo/schema/Tempo.h"

namespace {

// Each test puts back the system clocks.
class Orologi : public ::testing::Test {
  protected:
    void TearDown() override {
        ImpostaOrologio(nullptr);
        ImpostaOrologioGreenwich(nullptr);
    }
};

TEST_F(Orologi, IlSistemaDaGreenwichInUtcQualunqueSiaIlFuso) {
    // A zone five hours east of Greenwich, written so that no zone database is needed.
    const char* fuso = std::getenv("TZ");
    const std::string prima = fuso ? fuso : "";
    setenv("TZ", "PROVA-5", 1);
    tzset();
    const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const double atteso = 719163 + static_cast<double>(secondi) / 86400;  // 1 January 1970
    const double greenwich = DataOraAttualeGreenwich();
    const double locale = DataOraAttuale();
    if (fuso) {
        setenv("TZ", prima.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // The same instant read a few seconds apart at most.
    EXPECT_LT(std::fabs(greenwich - atteso), 10.0 / 86400);
    EXPECT_LT(std::fabs(locale - greenwich - 5.0 / 24), 10.0 / 86400);
}

TEST_F(Orologi, OgniOrologioSiImpostaDaSe) {
    const double locale = static_cast<double>(GiornoDaData(2024, 7, 1)) + 14.0 / 24;
    const double greenwich = locale - 2.0 / 24;
    ImpostaOrologio([locale] { return locale; });
    EXPECT_FALSE(ImpostaOrologioGreenwich([greenwich] { return greenwich; }));
    EXPECT_EQ(DataOraAttuale(), locale);
    EXPECT_EQ(DataOraAttualeGreenwich(), greenwich);
    EXPECT_TRUE(ImpostaOrologioGreenwich(nullptr));  // gives back the clock it replaces
    EXPECT_NE(DataOraAttualeGreenwich(), greenwich);
    EXPECT_EQ(DataOraAttuale(), locale);
}

}  // namespace
