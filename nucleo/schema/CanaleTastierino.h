#pragma once
// The one way the program asks the user for a value: Tastierino forwards to an installed handler
// (the keypad dialog in the program, a script in the tests). With none installed it answers as a
// cancelled keypad: false, the value untouched, SchemaSalvato as it was.

#include <functional>

// One opening of the keypad, as the caller asks for it (see Tastierino).
struct TRichiestaTastierino {
    int Tipo = 0;
    bool Nuovo = false;
    double Riferimento = 0;
    double Minimo = 0;
    double Massimo = 0;
    double Valore = 0;  // the value shown at opening
};

// True, with the new value in `valore`, when the user accepted a value that counts; false leaves
// `valore` alone.
using TGestoreTastierino =
    std::function<bool(const TRichiestaTastierino& richiesta, double& valore)>;

// Installs the handler and gives back the one it replaces (empty for none).
TGestoreTastierino ImpostaGestoreTastierino(TGestoreTastierino gestore);

// The keypad entry of one value. Tipo: TTipoValore 0..8. Nuovo: the element had no value
// ("Tastierino: Inserimento") or is being changed ("Tastierino: Modifica"). Minimo..Massimo bound
// the value of kinds 0, 1, 6, 7, 8; a non-zero Riferimento asks for a range text built from them.
// Valore: in, the value shown; out, the new value, written only on a true result. True when the
// user pressed OK, every check passed, and the value is new or differs from the old one by at
// least 0.000001; a true result clears SchemaSalvato.
bool Tastierino(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                double& Valore);
