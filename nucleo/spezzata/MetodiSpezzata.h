#pragma once
// The point methods: the activation of the points module, the automatic choice of a method, the
// four constructions of the broken line (vertex coordinates, limiting parallel, great-circle
// equation, practical method), its legs and times, and the application that publishes the result
// or reports why it failed.
//
// Everything reads the schema and the points record and writes the points record and the working
// values of ParametriSpezzata.h. Indices into the 70 points and into the leg and time tables stay
// within 0..69 whatever the record, the schema or the parameters hold: methods 1 to 3 end at index
// 59 at most, method 4 at 60.

#include <functional>

#include "nucleo/spezzata/ParametriSpezzata.h"

// What the points window does after a successful application: fill its list, then its status bar.
// The core has already stored Metodo (value m, computed) and the totals when these are called.
struct TAscoltatoreSpezzata {
    std::function<void(int metodo)> RiempiLista;
    std::function<void(int metodo)> AggiornaBarraStato;
};
// Installs the listener and gives back the one it replaces.
TAscoltatoreSpezzata ImpostaAscoltatoreSpezzata(TAscoltatoreSpezzata ascoltatore);

enum TEsitoAttivazione : std::uint8_t {
    eaApplicato = 0,     // a method was applied and published
    eaNonApplicato = 1,  // the application failed (already reported); the list keeps the old line
    eaImpossibile = 2,   // the route admits no broken line (already reported); Metodo is empty
};

// A choice in the points window's Metodo menu: 0 the automatic choice, 1..4 that method (the
// window does nothing for the item already checked). The method's defaults replace its parameters
// and it is applied; a method chosen by the user then has Metodo entered, the automatic choice
// keeps it computed. A choice that fails changes no parameter: element 5 of group 2,
// ParametroImpostato, ParametroPratico, LatLim, DtP, DmP and the working NrPt, DLonP, DLonA1,
// DLonB2 are put back, as ImpostaMetodo puts back Metodo, so the next activation draws the line in
// force again. The points of the failed construction stay, as after any failed application. True
// when applied.
bool ScegliMetodo(int metodo);

// The activation of the points window: availability of the times, PreparaSpezzata, the method
// (chosen automatically when Metodo is empty, otherwise the stored one with its parameters read
// back, each replaced by the method's defaults when it is out of its range or not finite) and
// ImpostaMetodo. A meridian route (DLon = 0), a route over a pole (vertex at ±90°, or an undefined
// vertex longitude off the equator) and positions or vertices that are not coordinates admit no
// broken line: the activation says so and leaves Metodo empty. An equatorial route gets its
// points on the equator.
TEsitoAttivazione AttivaSpezzata();

// DLon, DLonAV, VerticeTraAB, VerticeInterno (cleared when CampoLatLim finds no parallel, LatLim
// being kept), SpezzataPossibile and the availability of methods 2 and 4.
void PreparaSpezzata();

// Method 2 (and the entry of LatLim) needs the vertex inside and both endpoints in one hemisphere;
// method 4 needs the speed; methods 1 and 3 only a route that admits a broken line. False for any
// other code. As computed by the last PreparaSpezzata.
bool MetodoDisponibile(int metodo);

// The automatic choice, 1 to 4, with an information message when the arrival date or the speed is
// missing. Between methods 1 and 2 (arrival date known, vertex inside): method 2 when it is
// available and the vertex lies beyond the seasonal limiting latitude, otherwise method 1.
int MetodoAutomatico();

// Places the points of a method: point 0 is A and point UltimoPunto is B; sets UltimoPunto and,
// for methods 1 and 2, PuntiPrimaVertice. Method 4 also fills the leg table and the distance
// total, and on a point beyond the latitude limits reports ErrorePunto(1, k) and leaves
// UltimoPunto as it was. NrPt above a method's maximum is taken as that maximum.
void CostruisciPunti(int metodo);

// Course and distance of legs 0..UltimoPunto − 1 and the distance total.
void CalcolaTratti();
// The time of each leg at the schema's speed and the time total; false (after ErrorePunto(2, i))
// at the first leg whose time is outside 0.1..999.999 hours.
bool CalcolaDt();
// The Greenwich and local date-time of every point; stops at the first one out of range
// (ErrorePunto(3, leg) or ErrorePunto(4, point)).
void CalcolaOrari();

// Records the error code and, for codes 1 to 4, shows its message naming the point (0 = A).
void ErrorePunto(int codice, int punto);

// Builds the broken line of a method, its legs and (when the speed, and the departure time, are
// known) its times, and checks it. On success stores the totals (the schema is marked not saved
// when the distance total changed) and Metodo, tells the listener and returns the method; on
// failure reports it and returns −1, leaving the totals and the list as they were.
int ApplicaMetodo(int metodo);

// ApplicaMetodo, then Metodo := (m, computed) on success. On failure Metodo is left exactly as it
// was before the attempt (value, state and their previous values). True when applied.
bool ImpostaMetodo(int metodo);
