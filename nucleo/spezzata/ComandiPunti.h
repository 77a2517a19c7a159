#pragma once
// What the points window's commands do to the broken line: the texts of its recall bar and of the
// parameter sections of its status bar, and the entry of a method's parameters (NrPt or DLonP,
// DmP or DtP) and of the limiting latitude through the keypad. The window only asks; every rule
// of storing, applying and putting back lives here, so the window and the tests take one path.

#include <array>
#include <string>

// The recall bar after an activation: "DLon = …", "Vertice interno: DLonAV = …" (or "esterno"),
// "ml-mo = … mg", from the working values of the last PreparaSpezzata and the schema.
std::array<std::string, 3> TestiRichiamo();

// Sections 1 and 2 of the status bar after a successful application of method m: "NrPt = n" and
// "DLonP = …" for methods 1..3; for method 4 "NrPt = " and the number of points computed between
// A and B, and an empty text.
std::array<std::string, 2> TestiParametri(int metodo);

// The parameter items: 1 "NrPt..." / "DmP...", 2 "DLonP..." / "DtP...". The method in force is
// Trunc(Metodo); with Metodo empty there is none to set, and the user is told to choose a method
// first. Method 4 asks for DmP (1) or DtP (2) within LimitiPratico, the other one following from
// the speed; on failure all three of ParametroPratico, DmP and DtP are put back. Methods 1..3 ask
// for NrPt (1) or DLonP (2) within LimitiParametri, the other one following by ConvertiParametro;
// on success ParametroImpostato and element 5 of group 2 take the new pair, on failure the working
// NrPt and DLonP are put back (the schema's copy never changed). A cancelled keypad, or one that
// keeps the value, changes nothing. On success Metodo is entered (the user's choice). True when a
// new value was applied.
bool InserisciParametro(int parametro);

// "Latitudine Limite...": only with method 2 in force (otherwise the message "Devi prima impostare
// il metodo del Parallelo Limite"). The keypad offers LatLim within LatLimMin..LatLimMax (computed
// first when not known yet, LatLim kept); an accepted value moves V' and V" and is applied. On
// failure LatLim, DLonA1 and DLonB2 are put back, so the next activation draws the line in force
// again. True when applied.
bool InserisciLatLim();
