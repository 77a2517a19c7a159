#pragma once
// The world picture of the ports dialog: 400 × 194 pixels, equirectangular, a place at latitude φ
// and longitude λ (degrees, north and east positive) at pixel x = 187 + 1.08 λ, y = 125 − 1.2 φ.
// So the picture reaches from 57.5° S (its bottom edge) to beyond the North Pole (row 17 holds
// 90° N), and from 173.1° W on the left to 197.2° E on the right: the strip right of 180° E
// repeats the Pacific just east of the date line. The picture is generated from the coastline data
// by tools/coste/GeneraMondoPorti.cpp with these same functions and shipped as a resource.

inline constexpr int LarghezzaMondoPorti = 400;  // pixels
inline constexpr int AltezzaMondoPorti = 194;
inline constexpr const char* RisorsaMondoPorti = ":/risorse/MondoPorti.png";

// The position as a real, in pixels from the picture's top-left corner (no rounding).
double XMondoPorti(double longitudine);
double YMondoPorti(double latitudine);

// The pixel of a place: each coordinate rounded half to even and saturated into an int.
struct TPixelMondo {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPixelMondo&, const TPixelMondo&) = default;
};
TPixelMondo PixelMondoPorti(double latitudine, double longitudine);
