#pragma once
// The rule solver: thirteen fixed rules complete the schema from whatever is known, pass after
// pass, until the computed values stop changing. A rule fires only when its targets are open
// (empty or computed; rule 12 excepted), its ownership slot in MarcheRegole is free or already its
// own, and its sources are known. It marks its slot before computing, so a rule that fails still
// owns the slot. The first value out of range stops the solve with one message naming the element
// and the elements edited last.

// Modules that ModuloDisponibile can be asked about.
inline constexpr int moPunti = 0;
inline constexpr int moCarta = 1;

// A schema that does not settle within this many passes (only a record read from a file, with
// marks and states no sequence of entries produces, or with non-finite values, can do that) is
// stopped and reported instead of looping.
inline constexpr int PassiMassimiRisolutore = 100;

// Runs passes until no computed value changes. False at the fixed point; true when a rule reported
// a value out of range or the schema did not settle (both already reported with
// SegnalaFuoriCampo). The values stored before the failure stay in the schema.
bool Risolvi();

// One pass of the rules 1 to 13 in their order; false (after SegnalaFuoriCampo) at the first rule
// whose result is out of range, without storing that rule's targets.
bool PassoRisolutore();

// The "Fuori campo" message: header the element's name, note the names of the latest edits.
void SegnalaFuoriCampo(int gruppo, int elemento);

// True when the great circle is known (Ri and mo not empty), so the points module (moPunti) or the
// chart (moCarta, and any other value) has something to show; otherwise says so and gives false.
bool ModuloDisponibile(int modulo);
