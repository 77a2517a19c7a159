#pragma once
// The program icon, a compass rose, as plain geometry: the window side paints it at any size and
// tools/icone writes it as the SVG of the desktop's icon theme, so the two can never differ.
//
// Card of 32 units centred on the origin, y downwards; angles in degrees clockwise from north.

#include <array>
#include <cstdint>
#include <string>

struct TColoreRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
};

struct TPuntoIcona {
    double X = 0;
    double Y = 0;
};

// One point of the rose: a kite from the centre to Raggio along Angolo, its left half light and
// its right half dark, as on a printed compass card.
struct TPuntaRosa {
    double Angolo = 0;
    double Raggio = 0;
    double Larghezza = 0;  // half-width at the centre
    TColoreRgb Chiaro;
    TColoreRgb Scuro;
};

inline constexpr double LatoIcona = 32;
inline constexpr double RaggioDisco = 14.5;  // the white card
inline constexpr double TrattoDisco = 1.6;   // its dark-blue ring
inline constexpr double TrattoPunte = 0.5;   // outline of the points
inline constexpr double RaggioPerno = 1.3;   // the dark-blue hub
inline constexpr TColoreRgb BluIcona{0, 0, 128};
inline constexpr TColoreRgb BiancoIcona{255, 255, 255};

// The eight points in drawing order: four intercardinal, then east, south, west, and north in
// red last, on top.
std::array<TPuntaRosa, 8> PunteRosa();

// The side corners and the tip of a point: {left, tip, right}. The light half is centre, left,
// tip; the dark half centre, tip, right.
std::array<TPuntoIcona, 3> VerticiPunta(const TPuntaRosa& punta);

// The icon as a standalone SVG document (viewBox of the 32-unit card, drawn at 256 × 256).
std::string IconaSvg();
