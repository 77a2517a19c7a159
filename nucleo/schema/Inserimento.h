#pragma once
// The edit path: what the user may key in, and the one way an entry reaches the schema. The main
// window (one element through the keypad), the ports dialog (latitude and longitude of one end),
// the time-and-date command and the tests all take it, so an entry is recorded, stored, solved and
// put back the same way wherever it comes from. The windows only ask; nothing here needs one.

#include <span>

#include "nucleo/schema/Schema.h"

// The elements the user keys in: groups 0 and 3, and elements 0 and 1 of groups 1 and 2.
bool ElementoDigitabile(int gruppo, int elemento);
// The great-circle elements, written by the solver only: elements 2, 3 and 4 of groups 1 and 2.
bool ElementoOrtodromico(int gruppo, int elemento);

// False, after telling the user ("Non puoi modificare un valore calcolato"), when the element holds
// a computed value.
bool ModificaConsentita(int gruppo, int elemento);

// The keypad's limits for a kind: latitude −90..90, longitude −180..180, distance 1..10800, time
// interval 0.1..999.999; 0..0 (no limits) for the other kinds.
struct TLimitiTastierino {
    double Minimo = 0;
    double Massimo = 0;
};
TLimitiTastierino LimitiTastierino(int tipo);

// For a latitude or longitude (element 0 or 1) of departure or arrival (group 0 or 3): true when
// the new value would put both ends within one minute of arc of each other in both coordinates,
// all four coordinates concerned being known. Longitudes are compared across the 180° meridian.
bool CoordinateCoincidenti(int gruppo, int elemento, double valore);
// The same for both coordinates of an end at once (a port chosen as departure or arrival): true
// when the other end's latitude and longitude are known and both lie within one minute of arc of
// the new ones. False for a group other than departure or arrival.
bool PosizioneCoincidente(int gruppo, double latitudine, double longitudine);

// One value as the user entered it.
struct TInserimento {
    TElemento Elemento;
    double Valore = 0;
};

// Each element in turn recorded in the edit history (RegistraModifica) and stored as entered, in
// the order given. Nothing is solved. An entry outside the record is skipped.
void RegistraInseriti(std::span<const TInserimento> valori);

// The entry of one or more values: all recorded and stored as entered (RegistraInseriti), Metodo
// cleared when it is known (the broken line no longer matches), then one Risolvi. When the solve
// fails (it has told the user) every element entered goes back to the value and state it had
// before, as ValoriPrecedenti and StatiPrecedenti held them after its store; the values the failed
// solve computed meanwhile, the history and Metodo stay as they were left. An element named twice
// takes its last value and goes back to what it had before the call. True when the values stay;
// false after a failed solve, and false with nothing changed when an entry lies outside the record
// or there is none.
bool InserisciValori(std::span<const TInserimento> valori);
bool InserisciValore(TElemento x, double valore);

// The main window's edit of one element: nothing for an element that is not keyed in; refused
// (ModificaConsentita) when computed; otherwise the keypad (Tastierino, with the limits of its
// kind) and, for a coordinate that would make departure and arrival coincide, the message "Le
// coordinate di partenza e di arrivo coincidono." with nothing stored; else InserisciValore. True
// when a value was entered and stays.
bool ModificaElemento(int gruppo, int elemento);
