#pragma once
// Shared test helpers: a message recorder and a keypad, each answering from a script, and a
// fixture that gives each test a clean program state.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/CanaleTastierino.h"
#include "nucleo/schema/FileAtomico.h"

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

// Installed for its lifetime in place of the keypad: keeps every request and answers with the
// next scripted value (accepted, as OK with a value that counts) or cancellation; with the script
// empty it cancels. An accepted value clears SchemaSalvato, as every keypad entry does.
class TastierinoScritto {
  public:
    TastierinoScritto();
    ~TastierinoScritto();
    TastierinoScritto(const TastierinoScritto&) = delete;
    TastierinoScritto& operator=(const TastierinoScritto&) = delete;

    void Rispondi(double valore) { risposte.emplace_back(valore); }
    void Annulla() { risposte.emplace_back(std::nullopt); }

    std::vector<TRichiestaTastierino> richieste;
    std::deque<std::optional<double>> risposte;

  private:
    TGestoreTastierino precedente;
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

// Gives each test the program's start-up state (AzzeraStatoProgramma) and the system clock,
// before and after it, and records messages.
class StatoPulito : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    RegistratoreMessaggi messaggi;
};

// The folder of the files shipped with the program (risorse/ of the sources), with its separator.
const std::string& CartellaRisorse();

// Runs `corpo` in a child process and gives the code it ends with (-1 when it was killed or an
// exception ended it). The child ends with _exit, so it leaves the files on the disk as a crash
// would, and nothing of its state reaches the test.
int EseguiInUnFiglio(const std::function<int()>& corpo);

// A child process running `corpo` beside the test (a second program on the same files). What
// `corpo` returns comes back from Esito, which waits for the child; it gets the read end of a
// pipe that sees its end when the test calls Via (or the object goes), so that it can wait for
// the test. The child ends with _exit.
class FiglioInParallelo {
  public:
    explicit FiglioInParallelo(const std::function<std::string(int via)>& corpo);
    ~FiglioInParallelo();
    FiglioInParallelo(const FiglioInParallelo&) = delete;
    FiglioInParallelo& operator=(const FiglioInParallelo&) = delete;

    void Via();
    // What the child returned; empty when it was killed or wrote nothing.
    std::string Esito();

  private:
    int pid = -1;
    int risultato = -1;
    int via = -1;
};

// A probe of the file helper that ends the process at once (exit code CodiceFermato) before the
// step `passo` of the write or completion it watches.
inline constexpr int CodiceFermato = 86;
TSondaScrittura FermaAlPasso(int passo);

// For its lifetime, every step of the file helper named `azione` fails.
class GuastoFile {
  public:
    explicit GuastoFile(std::string azione);
    ~GuastoFile();
    GuastoFile(const GuastoFile&) = delete;
    GuastoFile& operator=(const GuastoFile&) = delete;
};

// What StatoPulito does before and after each test.
void AzzeraStatoDiProva();

// True when a program of this name is on the PATH.
bool Eseguibile(const std::string& nome);

// Standard output of a shell command; false when it does not end with code 0.
bool Uscita(const std::string& comando, std::string& uscita);
