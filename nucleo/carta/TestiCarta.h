#pragma once
// Texts of the chart's "Limiti" and "Scale" panels, from the view.

#include <string>
#include <string_view>

#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/schema/Lingua.h"

struct TTestiLimiti {
    std::string Titolo;  // "Limiti (GW)" or "Limiti (AG)"
    std::string Nord;
    std::string Sud;
    std::string Est;
    std::string Ovest;
};

// Edge latitudes as "79.2 N" / "79.2 S" / "0"; edge longitudes as "180 E" / "20 W" / "0". Under the
// anti-Greenwich convention the longitudes shown are the true ones, −NormalizzaLongitudine(180 − e)
// for an edge e degrees east of the 180° meridian.
TTestiLimiti TestiLimiti(const TStatoCarta& stato);

struct TTestiScale {
    std::string Zoom;           // "100%"
    std::string LatMedia;       // mean of the edge latitudes, as "12.3 N"
    std::string ScalaEquatore;  // "1:1852000" at zoom 100, shrinking in proportion to the zoom
    std::string ScalaLatMedia;  // the equatorial scale × cos(mean latitude)
};

TTestiScale TestiScale(const TStatoCarta& stato);

// Where a ruler number of the given length starts along a ruler of the given length, for its line
// at centro: centred on it, but moved inward until it shows whole while its line is on the ruler
// (the "180" on the world's left edge would show as "80"). A number whose line lies off the ruler
// keeps its centred place; one longer than the ruler starts at 0.
int InizioNumeroRighello(int centro, int misura, int lunghezza);

// The bands of text on the two rulers: the latitude band runs upward, centred on the equator; the
// longitude band is centred on the reference meridian, one per convention. Shown translated (Tr).
// Traduttori: three parts (south, the equator, north) kept apart by two blanks or more; the
// middle word stands on the equator, so the two sides must be of the same length.
inline constexpr const char* BandaLatitudiniCarta =
    N_("  Latitudini sud   Equatore   Latitudini nord");
// Traduttori: three parts (west, the reference meridian, east) kept apart by two blanks or more.
inline constexpr const char* BandaGreenwichCarta =
    N_("Longitudini ovest      Greenwich      Longitudini est    ");
// Traduttori: three parts (east, the reference meridian, west) kept apart by two blanks or more.
inline constexpr const char* BandaAntiGreenwichCarta =
    N_("    Longitudini est      AntiGreenwich      Longitudini ovest");
