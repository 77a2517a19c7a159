/*
 * Checks how a message reaches the user. Messaggio and Errore pass a filled TMessaggio to the
 * installed handler; with none installed, the text goes to stderr and Messaggio answers with the
 * default button's result. The handler is shared state outside the tests, so the fixture empties
 * it before each test that sends messages and restores it later. The last test needs no fixture,
 * as it checks just the mapping from button letters to numbers.
 */
#include "nucleo/schema/CanaleMessaggi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Takes the installed handler away for the test and puts it back afterwards.
class SenzaGestore : public ::testing::Test {
  protected:
    // The setter returns the handler it replaces, so one call both clears the slot and saves what
    // was there.
    void SetUp() override { precedente = ImpostaGestoreMessaggi(nullptr); }
    // This also drops a handler the test left installed, whose captured references point to locals
    // that are gone by now.
    void TearDown() override { ImpostaGestoreMessaggi(std::move(precedente)); }
    TGestoreMessaggi precedente;
};

TEST_F(SenzaGestore, RispondeColPulsantePredefinitoEScriveSuStderr) {
    const struct {
        const char* pulsanti;
        const char* predefinito;
        std::uint8_t risultato;
    } casi[] = {
        {"O", "O", mrOK},       {"SN", "S", mrSI},      {"SN", "N", mrNO},
        {"RA", "R", mrRiprova}, {"RIA", "I", mrIgnora}, {"OA", "A", mrAnnulla},
    };
    for (const auto& c : casi) {
        ::testing::internal::CaptureStderr();
        const std::uint8_t r = Messaggio("Marivo: Prova", "?", c.pulsanti, c.predefinito,
                                         "Testata di prova", "Il messaggio", "La nota");
        const std::string errore = ::testing::internal::GetCapturedStderr();
        // The default letter decides, not the button set: "SN" gives mrSI with "S" and mrNO with
        // "N".
        EXPECT_EQ(r, c.risultato) << c.predefinito;
        for (const char* parte : {"Marivo: Prova", "Testata di prova", "Il messaggio", "La nota"})
            EXPECT_NE(errore.find(parte), std::string::npos) << parte << " in «" << errore << "»";
        // Stops here on empty output, since back() on an empty string is undefined.
        ASSERT_FALSE(errore.empty());
        EXPECT_EQ(errore.back(), '\n');
    }
    // The dialog's line breaks keep the message on one line.
    ::testing::internal::CaptureStderr();
    // Both \r and \n must come out as a space. The title is followed by ": " and the other parts
    // are joined by " - ", so the heading's own colon stays in front of the first dash.
    Errore("Marivo: Prova", "Testata:", "Prima riga:\rseconda riga.", "Nota\nsu due righe");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Marivo: Prova: Testata: - Prima riga: seconda riga. - Nota su due righe\n");
}

TEST_F(SenzaGestore, IlGestoreRiceveTuttiGliArgomentiERisponde) {
    TMessaggio ricevuto;
    int chiamate = 0;
    const TGestoreMessaggi vuoto = ImpostaGestoreMessaggi([&](const TMessaggio& m) {
        ricevuto = m;
        ++chiamate;
        return mrNO;
    });
    EXPECT_FALSE(vuoto);  // nothing was installed before

    ::testing::internal::CaptureStderr();
    // The default is "S" while the handler answers mrNO, so the result shows which of the two was
    // used.
    const std::uint8_t r = Messaggio("Marivo: Leggi", "?", "SN", "S", "Sovrascrivi lo schema..",
                                     "Testo", "Nota\rsu due righe");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(r, mrNO);  // the handler's answer, not the default button's
    EXPECT_EQ(chiamate, 1);
    EXPECT_EQ(ricevuto.Titolo, "Marivo: Leggi");
    EXPECT_EQ(ricevuto.Icone, "?");
    EXPECT_EQ(ricevuto.Pulsanti, "SN");
    EXPECT_EQ(ricevuto.Predefinito, "S");
    EXPECT_EQ(ricevuto.Testata, "Sovrascrivi lo schema..");
    EXPECT_EQ(ricevuto.Testo, "Testo");
    // The handler gets the line break untouched; it is flattened for stderr alone.
    EXPECT_EQ(ricevuto.Nota, "Nota\rsu due righe");

    // Installing another handler gives back this one.
    const TGestoreMessaggi tolto = ImpostaGestoreMessaggi(nullptr);
    ASSERT_TRUE(tolto);
    // Calling the returned handler directly runs the same lambda, which raises the count to 2.
    EXPECT_EQ(tolto(ricevuto), mrNO);
    EXPECT_EQ(chiamate, 2);
}

TEST_F(SenzaGestore, ErroreEUnAvvisoColSoloOK) {
    const struct {
        const char* testo;
        const char* nota;
    } casi[] = {{"", ""}, {"Il messaggio", ""}, {"Il messaggio", "La nota"}};
    for (const auto& c : casi) {
        TMessaggio ricevuto;
        // The lambda refers to this iteration's ricevuto, so no message may be sent between the
        // end of one round and the next installation.
        ImpostaGestoreMessaggi([&](const TMessaggio& m) {
            ricevuto = m;
            return mrOK;
        });
        // An empty string picks the shorter call: {"", ""} passes neither text nor note, and both
        // fields must then arrive empty.
        if (*c.nota) {
            Errore("Marivo: Prova", "Testata di prova", c.testo, c.nota);
        } else if (*c.testo) {
            Errore("Marivo: Prova", "Testata di prova", c.testo);
        } else {
            Errore("Marivo: Prova", "Testata di prova");
        }
        EXPECT_EQ(ricevuto.Titolo, "Marivo: Prova");
        EXPECT_EQ(ricevuto.Icone, "!");
        EXPECT_EQ(ricevuto.Pulsanti, "O");
        EXPECT_EQ(ricevuto.Predefinito, "O");
        EXPECT_EQ(ricevuto.Testata, "Testata di prova");
        EXPECT_EQ(ricevuto.Testo, c.testo);
        EXPECT_EQ(ricevuto.Nota, c.nota);
    }
}

TEST(RisultatoPulsante, LettereERisultati) {
    // An empty, unknown or lowercase letter falls back to 2, the same number as "A".
    const std::pair<const char*, std::uint8_t> casi[] = {
        {"O", 1}, {"S", 6}, {"N", 7}, {"R", 4}, {"I", 5}, {"A", 2}, {"", 2}, {"X", 2}, {"o", 2},
    };
    for (auto [lettera, risultato] : casi)
        EXPECT_EQ(RisultatoPulsante(lettera), risultato) << lettera;
}

}  // namespace
