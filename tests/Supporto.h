#pragma once
// Shared test helpers: a message recorder answering from a script, and a fixture that gives each
// test a clean program state.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "schema/CanaleMessaggi.h"

// Installed for its lifetime: keeps every call and answers with the next scripted result, or with
// the default button when the script is empty.
class RegistratoreMessaggi {
  public:
    RegistratoreMessaggi();
    ~RegistratoreMessaggi();
    RegistratoreMessaggi(const RegistratoreMessaggi&) = delete;
    RegistratoreMessaggi& operator=(const RegistratoreMessaggi&) = delete;

    void Rispondi(std::uint8_t risultato) { risposte.push_back(risultato); }

    std::vector<TMessaggio> chiamate;
    std::deque<std::uint8_t> risposte;

  private:
    TGestoreMessaggi precedente;
};

// Checks every field of a recorded message against the expected one.
inline void ControllaMessaggio(const TMessaggio& m, const TMessaggio& atteso) {
    EXPECT_EQ(m.Titolo, atteso.Titolo);
    EXPECT_EQ(m.Icone, atteso.Icone);
    EXPECT_EQ(m.Pulsanti, atteso.Pulsanti);
    EXPECT_EQ(m.Predefinito, atteso.Predefinito);
    EXPECT_EQ(m.Testata, atteso.Testata);
    EXPECT_EQ(m.Testo, atteso.Testo);
    EXPECT_EQ(m.Nota, atteso.Nota);
}

// Resets the schema and its companions (and the other program records as they join) before and
// after each test, and records messages.
class StatoPulito : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    RegistratoreMessaggi messaggi;
};

// Every program record back to its start-up state.
void AzzeraStatoProgramma();
