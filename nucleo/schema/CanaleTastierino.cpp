/*
 * Passes a request for a value to the installed keypad handler; with none installed, or when it
 * refuses, the answer is false and Valore stays unchanged.
 */
#include "nucleo/schema/CanaleTastierino.h"

#include <utility>

#include "nucleo/schema/Schema.h"

namespace {
TGestoreTastierino gestore;
}

TGestoreTastierino ImpostaGestoreTastierino(TGestoreTastierino nuovo) {
    return std::exchange(gestore, std::move(nuovo));
}

bool Tastierino(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                double& Valore) {
    if (!gestore) return false;
    double nuovo = Valore;
    if (!gestore({Tipo, Nuovo, Riferimento, Minimo, Massimo, Valore}, nuovo)) return false;
    // Only an accepted entry clears the saved mark.
    SchemaSalvato() = false;
    Valore = nuovo;
    return true;
}
