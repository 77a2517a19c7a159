#pragma once
// The range of each kind of value: every value the program itself can hold in a schema element,
// whether keyed in (the keypad's checks, with the main window's limits), computed by the solver
// (its range checks, and the rules 11 and 12 that never fail) or written by the points module.
// A schema record read from a file is accepted only when each of its values lies in its range, so
// that a file the program wrote is always read and a value it could never hold is refused.
//
// Kinds are TTipoValore values, given as int so that any value can be passed:
// - tvLatitudine −90..90 and tvLongitudine −180..180 degrees;
// - tvOra 0 up to, not including, 24 hours (the keypad stops at 23:59:59, the solver keeps the
//   fraction of a day);
// - tvData a whole day number from 1 January 1900 (DataMinima) to 31 December 9999, the last day
//   the keypad takes (the solver stops at 1 January 9999);
// - tvRotta 0..360 degrees (the keypad takes 360);
// - tvVelocita 1..VelocitaMassimaDigitata knots: the solver computes at most 99.9, but the keypad
//   refuses only what is below 1, and its two-digit fields reach 99 knots and 99 tenths;
// - tvCammino 0..CamminoMassimo miles: the rhumb line between two positions keyed in (rule 11,
//   which never fails) is longer than the 10800 miles of an entry, and may be as short as the
//   positions are near;
// - tvIntervallo 0.1..999.999 hours;
// - tvPunti a whole number 1..99;
// - tvMetodo a whole method index 0..4.
// NaN and the infinities are in no range; so is any value of another kind.

#include <cstdint>

// The longest rhumb line between two points of the globe (from 81.71° S to 81.71° N across 180° of
// longitude: 11434.83 miles), rounded up.
inline constexpr double CamminoMassimo = 11435;

// The fastest speed the keypad composes: 99 knots and 99 tenths.
inline constexpr double VelocitaMassimaDigitata = 108.9;

// The largest |DLonP| the points module writes into group 2 element 5: its default search of the
// spacing stops at 360 degrees.
inline constexpr double DLonPMassimo = 360;

// True when the value lies in the range of its kind (above).
bool ValoreNelCampo(int tipo, double valore);

// True when the program can hold this value with this state byte in the schema element:
// - an empty element (state 0) holds 0, as every reset and every emptying writes it, or a value in
//   its range;
// - Metodo (group 1, element 5) a method index (tvMetodo);
// - the vertex longitudes (group 1 and 2, element 4) a longitude or LongitudineIndefinita (999);
// - group 2 element 5 DLonP, −360..360, whatever its state byte (which is NrPt, a count);
// - every other element a value in the range of TipoElemento.
// False for a pair outside the schema.
bool ValoreElementoNelCampo(int gruppo, int elemento, double valore, std::int8_t stato);
