#pragma once
// The working values of the broken line and the parameters of its four methods: NrPt and DLonP
// (methods 1 to 3), LatLim (method 2), DmP and DtP (method 4), their ranges and their defaults.
// Degrees (north and east positive), miles, knots, hours, as in the schema.
//
// The working values are recomputed at every activation of the points window and never written
// to the points file. The method and NrPt/DLonP also live in the schema: Metodo (elMetodo, group 1
// element 5) and elDLonPNrPt (group 2 element 5), whose value is DLonP and whose state byte is NrPt
// as a raw count 0..255.

#include <array>
#include <cstdint>

#include "nucleo/spezzata/Spezzata.h"

// Leg i, from point i to point i + 1.
struct TTratto {
    double Rv = 0;  // true course, degrees
    double ml = 0;  // distance, miles
    double Dt = 0;  // time, hours
};

// Date-times (day number + hours / 24) at a point.
struct TOrarioPunto {
    double Tm = 0;  // Greenwich
    double tf = 0;  // local
};

// The error code of one application.
enum TErrorePunti : std::uint8_t {
    epNessuno = 0,
    epLatitudine = 1,
    epDt = 2,
    epGMT = 3,
    epDataLocale = 4,
    epSpezzataLunga = 9,
};

struct TValoriSpezzata {
    double DLon = 0;              // LonB − LonA, normalised; east positive
    double DLonAV = 0;            // V1 Lon − LonA, normalised
    bool VerticeTraAB = false;    // V1 between A and B in longitude (before the LatLim test)
    bool VerticeInterno = false;  // the same, and a limiting parallel fits below the vertex
    std::uint8_t NrPt = 0;        // methods 1..3: intermediate points (V, V', V'' not counted)
    double DLonP = 0;             // methods 1..3: longitude between points, signed like DLon
    double DLonA1 = 0;            // method 2: A → V', signed like DLon
    double DLonB2 = 0;            // method 2: B → V'', signed opposite to DLon
    double LatLimMin = 0;         // range of LatLim; 0 in either: not computed yet
    double LatLimMax = 0;
    bool OrariDisponibili = false;  // Vp and the departure local time known: point times
    bool DtDisponibile = false;     // Vp known: leg times

    // Availability, recomputed at activation, for the points window's menus.
    bool SpezzataPossibile = false;     // the route admits a broken line at all
    bool ParalleloDisponibile = false;  // method 2 and the entry of LatLim
    bool PraticoDisponibile = false;    // method 4

    // One application.
    TMetodo MetodoInApplicazione = mtAutomatico;
    TErrorePunti Errore = epNessuno;
    double TotaleMl = 0;  // sum of the leg distances
    double TotaleDt = 0;  // sum of the leg times, 0 when they are not computed

    std::array<TTratto, NumeroPunti> Tratti{};
    std::array<TOrarioPunto, NumeroPunti> Orari{};
};

// The program's one set of working values.
TValoriSpezzata& ValoriSpezzata();

// The most intermediate points of each method: with them no method goes past index 59.
inline constexpr int NrPtMassimoVerticeInterno = 57;  // method 1 with the vertex as a point
inline constexpr int NrPtMassimo = 58;                // method 1 without it, method 3
inline constexpr int NrPtMassimoParallelo = 56;       // method 2

// ParametroImpostato / ParametroPratico: which parameter the user (or the defaults) set.
inline constexpr int ppNrPt = 1;   // methods 1..3: NrPt set, DLonP follows
inline constexpr int ppDLonP = 2;  // methods 1..3: DLonP set, NrPt follows
inline constexpr int ppDmP = 1;    // method 4: DmP set
inline constexpr int ppDtP = 2;    // method 4: DtP set

// Given which parameter was set (1 NrPt, 2 DLonP), computes the other one for method 1 (with or
// without the vertex as a point), 2 (over S = |DLonA1| + |DLonB2|) or 3. Any other method, or any
// other parameter, changes nothing. NrPt is cut toward zero and kept within 0..255 (a DLonP of 0
// gives 255, a route shorter than the legs gives 0).
void ConvertiParametro(int parametro, int metodo);

struct TLimitiParametri {
    bool Validi = false;  // false for a method other than 1..3 and for a route without span
    int NrPtMin = 0;
    int NrPtMax = 0;
    double DLonPMin = 0;  // signed like DLon, DLonPMin ≤ DLonPMax
    double DLonPMax = 0;
};
// Ranges of NrPt and DLonP for method 1 (2..57 and A/58..A/4 with the vertex inside, 1..58 and
// A/59..A/2 without), 2 (1..56, S/58..S/3) and 3 (1..58, A/59..A/2), A = |DLon|. With Metodo
// empty (method 0), any other method, a meridian route (A = 0) or a non-finite span the ranges
// are not valid: there is no parameter to enter.
TLimitiParametri LimitiParametri(int metodo);

struct TLimitiPratico {
    double DmPMin = 0;
    double DmPMax = 0;
    double DtPMin = 0;
    double DtPMax = 0;
};
// Ranges of DmP and DtP for method 4 from ml and Vp of the schema. DtP max is the largest of
// 96, 48, 24 … 1, 0 hours whose distance stays below ml and within 999.9 miles; DtP min the first
// of 1, 2, 3, 4, 8, 12, 24 … that gives fewer than 58 legs. The minimum search stops at 192 hours
// (a speed of 0 or a non-finite ml would never end it).
TLimitiPratico LimitiPratico();

// The seasonal limiting latitude from the month of the arrival local date and the hemisphere of
// V1: ±48 in the local summer (June–August north, December–February south), ±40 otherwise, 0 when
// the arrival date is empty.
double LatLimStagionale();

// Sets LatLim of the points record to its default and LatLimMin/LatLimMax to its range: between
// the first whole degree beyond the higher endpoint and the vertex latitude (rounded), on the
// vertex's side. LatLim is 0 when no parallel fits (and for a vertex latitude that is not a
// latitude). Returns LatLim.
double CampoLatLim();

// DLonA1 and DLonB2 from LatLim: the longitudes from A to V' and from B to V'', where the great
// circles through A and B touch the limiting parallel. Meaningful only when both endpoints lie on
// the vertex's side below the parallel (method 2 available); otherwise the values may be NaN.
void CalcolaVerticiParallelo();

// Default parameters of a method (DLon, DLonAV and VerticeInterno current). Methods 1 to 3 also
// copy DLonP and NrPt into element 5 of group 2; method 2 sets LatLim with CampoLatLim; method 4
// sets DtP, DmP and ParametroPratico. Any other method changes nothing.
void ParametriIniziali(int metodo);

// Element 5 of group 2: DLonP as its value and NrPt as its raw state byte, written directly.
void ScriviParametriSchema();
void LeggiParametriSchema();
