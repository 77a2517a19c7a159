/*
 * Covers the way between a stored number and the keypad's fields: filling them from a value,
 * parsing typed digits, checking the fields and joining them into one number, and deciding whether
 * a value counts as changed. Bad input comes back as data, either a fallback number or the word
 * for the field at fault.
 */
#include "nucleo/schema/CampiTastierino.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nucleo/schema/Schema.h"

namespace {

// The whole text must be digits after an optional sign; a blank, a point or a letter gives the
// fallback, here -1. Numbers too large for int16_t stop at its ends, however many digits they
// have.
TEST(InteroDaTesto, CifreSegnoESaturazione) {
    const struct {
        const char* testo;
        std::int16_t atteso;
    } casi[] = {
        {"0", 0},     {"007", 7}, {"10800", 10800}, {"99999", 32767},
        {"-12", -12}, {"+5", 5},  {"", -1},         {"-", -1},
        {"1a", -1},   {" 1", -1}, {"1.5", -1},      {"-99999999999999999999", -32768},
    };
    for (const auto& c : casi) EXPECT_EQ(InteroDaTesto(c.testo, -1), c.atteso) << c.testo;
}

// 12.3000009 is 0.9 millionths away and counts as the same; 12.3000011 is 1.1 millionths away and
// counts as changed.
TEST(ValoreCambiato, LaRegolaDelMilionesimo) {
    EXPECT_FALSE(ValoreCambiato(false, 12.3, 12.3));
    EXPECT_FALSE(ValoreCambiato(false, 12.3, 12.3000009));
    EXPECT_TRUE(ValoreCambiato(false, 12.3, 12.3000011));
    EXPECT_TRUE(ValoreCambiato(false, 12.3, 12.2999989));
    EXPECT_TRUE(ValoreCambiato(true, 12.3, 12.3));
    // A stored value that is not a number is never "the same" as the one entered.
    EXPECT_TRUE(ValoreCambiato(false, std::numeric_limits<double>::quiet_NaN(), 5));
}

TEST(RiempiCampi, ValoriNonFinitiNonRomponoICampi) {
    const double strani[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -1e300, 1e300};
    for (int tipo = 0; tipo < NumeroTipiTastierino; ++tipo) {
        for (const double v : strani) {
            // Written out in full, 1e300 would take 301 digits, far beyond the 40 characters
            // allowed here.
            const TRiempimento r = RiempiCampi(tipo, v);
            EXPECT_LE(r.Pannello.size(), 40u) << tipo << " " << v;
        }
    }
    EXPECT_EQ(RiempiCampi(tvVelocita, std::nan("")).Campi[0], 1);  // not a number: the minimum
}

TEST(VerificaCampi, UnCampoNegativoFallisceComeFuoriLimite) {
    EXPECT_EQ(VerificaCampi(tvLatitudine, {10, -5, 0}, "N", true, -90, 90).Parola, "PRIMI");
    EXPECT_EQ(VerificaCampi(tvRotta, {-1, 0, 0}, "", true, 0, 0).Parola, "GRADI");
    EXPECT_EQ(VerificaCampi(tvOra, {1, 0, -1}, "", true, 0, 0).Parola, "SECONDI");
}

TEST(VerificaCampi, LatitudineSudNegativa) {
    // 45 + 30/60 is 45.5, and the S makes it negative.
    const TEsitoVerifica e = VerificaCampi(tvLatitudine, {45, 30, 0}, "S", false, -90, 90);
    ASSERT_TRUE(e.Valido);
    EXPECT_DOUBLE_EQ(e.Valore, -45.5);
    EXPECT_EQ(VerificaCampi(tvLongitudine, {45, 30, 0}, "N", false, -180, 180).Parola, "SEGNO");
}

// An empty letter starts the cycle at N or E, then the two letters alternate; a course has none
// and stays empty.
TEST(LetteraOpposta, CicliDelPulsante) {
    EXPECT_EQ(LetteraOpposta(tvLatitudine, ""), "N");
    EXPECT_EQ(LetteraOpposta(tvLatitudine, "N"), "S");
    EXPECT_EQ(LetteraOpposta(tvLatitudine, "S"), "N");
    EXPECT_EQ(LetteraOpposta(tvLongitudine, ""), "E");
    EXPECT_EQ(LetteraOpposta(tvLongitudine, "E"), "W");
    EXPECT_EQ(LetteraOpposta(tvLongitudine, "W"), "E");
    EXPECT_EQ(LetteraOpposta(tvRotta, ""), "");
}

}  // namespace
