#pragma once
// Angles: normalisation of longitudes, sign, tangent, meridional parts and the sexagesimal split.
// Angles are decimal degrees (north and east positive) unless a routine says radians.

#include <cstdint>

inline constexpr double GradiRadianti = 0.017453292519943295;  // π/180
inline constexpr double RadiantiGradi = 57.29577951308232;     // 180/π

// One turn only: x − 360 when x > 180, x + 360 when x < −180. For differences or sums of two
// longitudes (−360..360); the result lies in −180..180 with both ends possible.
double NormalizzaLongitudine(double x);

// +1, −1 or 0 (also 0 for NaN).
int Segno(double x);

// sin x / cos x, x in radians. Where the cosine is exactly 0 the result is ±infinity with the sign
// of the sine (the limit from below), never a division by zero.
double Tangente(double x);

// Meridional parts of a latitude in minutes of arc on the International 1924 ellipsoid, signed like
// the latitude; beyond 89.9° (and for NaN) the fixed values ±99999.
double LatitudineCrescente(double latitudine);

// Sexagesimal split of |x|: whole units, minutes, seconds (a whole number held as a real), with the
// carries of a seconds value that rounds to 60 and of 60 minutes. The sign of x is dropped.
// Units saturate at 32767 and NaN gives 0, 0, 0: a 16-bit field never takes an out-of-range value.
void DividiSessagesimale(double x, std::int16_t& unita, std::int16_t& minuti, double& secondi);
