#pragma once
// The passage in map units: the points the chart draws, converted once per activation of the chart
// (not per redraw) from the schema and the broken-line record, with the view's convention.

#include <array>
#include <cstdint>

#include "nucleo/carta/GeometriaCarta.h"

struct TPuntoCarta {
    std::int16_t X = 0;  // map units
    std::int16_t Y = 0;
    friend bool operator==(const TPuntoCarta&, const TPuntoCarta&) = default;
};

inline constexpr int NumeroPuntiCarta = 70;
// The record's points end at index 69 at most (B), so at most 68 broken-line points lie between A
// and B; a larger last index in a record is taken as 69.
inline constexpr int MassimoIntermediCarta = NumeroPuntiCarta - 2;

struct TPuntiCarta {
    // [0] = A; [1 .. Intermedi] = the broken-line points 1 .. last − 1 of the record.
    std::array<TPuntoCarta, NumeroPuntiCarta> Punti{};
    std::uint8_t Intermedi = 0;  // 0 when ModoSpezzata is 0 or the record has no inner point
    TPuntoCarta B{};
    // V1 and V2 exist only when neither vertex longitude is the marker 999 (no defined vertex) nor
    // a non-finite value: the chart then draws neither vertex nor the great circle through them.
    bool VerticiDefiniti = false;
    TPuntoCarta V1{};
    TPuntoCarta V2{};  // Y = −Y of V1: V2 is V1's antipodal vertex
    // V′ and V″ (the tangent points on the limiting parallel) exist only with ModoSpezzata 2 and
    // when points N1 + 1 and N1 + 2 lie inside the record.
    bool TangentiDefinite = false;
    TPuntoCarta VPrimo{};
    TPuntoCarta VSecondo{};  // Y = Y of V′: both lie on the limiting parallel
    friend bool operator==(const TPuntiCarta&, const TPuntiCarta&) = default;
};

// The program's one set of chart points.
TPuntiCarta& PuntiCarta();

// The view and the chart points back to their start-up state (zoom 100, centre 0.5, no image).
void AzzeraCarta();

// The chart points of the schema and the broken-line record under a convention and a ModoSpezzata,
// schema values as they stand whatever their state. Everything is recomputed: nothing of an
// earlier passage remains.
TPuntiCarta CalcolaPuntiCarta(bool antiGreenwich, std::uint8_t modoSpezzata);
// Fills PuntiCarta() so, with the convention and ModoSpezzata of StatoCarta().
void CalcolaPuntiCarta();

// What a drawing of the chart draws: a view and the passage in it, with the two latitudes the
// great circles are drawn from. The drawing reads nothing else, and changes none of it.
struct TScenaCarta {
    const TStatoCarta& Stato;
    const TPuntiCarta& Punti;
    double LatitudineV1 = 0;      // degrees: the great circle through V1 and V2
    double LatitudineLimite = 0;  // degrees: the limiting parallel, that of V′ and V″
};
// A view and its points with the latitudes of the program's records: V1's from the schema, the
// limiting parallel from the broken-line record.
TScenaCarta ScenaCarta(const TStatoCarta& stato, const TPuntiCarta& punti);
// The program's own: StatoCarta(), PuntiCarta().
TScenaCarta ScenaCarta();

// The core of each activation of the chart, in order: the view back to zoom 100 and centre 0.5 when
// the schema is not saved; the convention from the departure and arrival longitudes; ModoSpezzata
// from the method; CalcolaPuntiCarta.
void PreparaCarta();
