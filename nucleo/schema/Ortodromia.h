#pragma once
// Great-circle sailing on the sphere between a departure P and an arrival A: initial course Ri,
// distance mo (minutes of arc = miles) and the vertices V1 and V2 (V2 the antipode of V1).
// Degrees, north and east positive; courses 0..360 clockwise from north.

// Marks a great circle without a defined vertex longitude: a meridian, the equator, a route over
// a pole. Stored and shown like any longitude.
inline constexpr double LongitudineIndefinita = 999;

// Always writes all five outputs. The cases, first match wins:
//   A meridian or pole (DLon = 0 or a pole at either end): Ri 0/180, V1 at the pole of the
//     departure's side (of the arrival's side when the departure is on the equator);
//   B both on the equator; C antipodal points (the departure taken as vertex);
//   D opposite meridians (over the pole on the side of latP + latA); E general.
// V1 is, off the equator, the vertex between P and A when there is one, otherwise the vertex of the
// departure's hemisphere. The caller stores V2 latitude as −V1 latitude.
void OrtodromiaInversa(double latP, double lonP, double latA, double lonA, double& Ri, double& mo,
                       double& V1lat, double& V1lon, double& V2lon);

// Tangent ratio of the initial course in a frame where the departure's hemisphere is north.
// ±infinity (never a division by zero) when the departure is itself a vertex (course 90 or 270).
double TangenteRottaIniziale(double latP, double latA, double DLon);

// True course 0..360 from the ratio x; latA is needed only when latP is 0.
double RottaDaTangente(double latP, double latA, double DLon, double x);

// Great-circle distance in miles; the cosine is kept within −1..1 against rounding.
double CamminoOrtodromico(double latP, double latA, double DLon);

// True when V1 lies strictly between departure and arrival in longitude, read from the schema.
// A vertex longitude of 999 gives false.
bool VerticeTraPartenzaArrivo();
