#pragma once
// A window test with the whole program started in a folder of its own, the recorder of the test
// answering the program's messages.

#include <memory>
#include <optional>

#include "CartellaProva.h"
#include "Supporto.h"
#include "interfaccia/programma/Mar_Avvio.h"

class ProgrammaProva : public StatoPulito {
  protected:
    void TearDown() override {
        programma.reset();
        StatoPulito::TearDown();
    }

    // Starts the program with the recorder answering the messages.
    TProgramma& Avvia() {
        TOpzioniAvvio o;
        o.InstallaMessaggi = false;
        o.Termina = [this](int codice) { codiceUscita = codice; };
        programma = std::make_unique<TProgramma>(o);
        return *programma;
    }

    CartellaProva cartella;  // the program directory of each test
    std::unique_ptr<TProgramma> programma;
    std::optional<int> codiceUscita;
};
