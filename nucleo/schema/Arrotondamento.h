#pragma once
// The one rounding helper of the program and the safe conversions from real to integer.
// Rounding to an integer takes halves to the even neighbour: 2.5 → 2, 3.5 → 4, −2.5 → −2.

#include <cmath>
#include <cstdint>
#include <limits>

// Nearest whole number as a real, halves to even. NaN and infinities come back unchanged.
inline double Arrotonda(double x) {
    if (!std::isfinite(x)) return x;
    const double giu = std::floor(x);
    const double diff = x - giu;
    if (diff < 0.5) return giu;
    if (diff > 0.5) return giu + 1;
    return std::fmod(giu, 2.0) == 0 ? giu : giu + 1;
}

// Trunc and Frac cut toward zero: Frac(x) = x − Trunc(x).
inline double Tronca(double x) {
    return std::trunc(x);
}
inline double Frazione(double x) {
    return x - std::trunc(x);
}

// A real brought into an integer type: NaN gives 0, values beyond the type's range its bound.
// Never converts an out-of-range value (which would be undefined behaviour).
template <typename Intero>
constexpr Intero InteroLimitato(double x) {
    if (!(x == x)) return 0;
    constexpr double minimo = static_cast<double>(std::numeric_limits<Intero>::min());
    constexpr double massimo = static_cast<double>(std::numeric_limits<Intero>::max());
    if (x <= minimo) return std::numeric_limits<Intero>::min();
    if (x >= massimo) return std::numeric_limits<Intero>::max();
    return static_cast<Intero>(x);
}

// Nearest integer (halves to even) saturated into the type.
template <typename Intero>
Intero ArrotondaIntero(double x) {
    return InteroLimitato<Intero>(Arrotonda(x));
}
