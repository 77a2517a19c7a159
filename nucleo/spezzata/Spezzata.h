#pragma once
// The broken line ("spezzata"): the record kept in the points file. The method codes are the
// schema's element Metodo (nucleo/schema/Metodi.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "nucleo/schema/Metodi.h"

struct TPunto {
    double Lat = 0;  // degrees, north positive
    double Lon = 0;  // degrees, east positive
};

inline constexpr int NumeroPunti = 70;  // indices 0..69; no method goes beyond 60

// Stored as 1164 bytes, little-endian, in this field order (see CodificaSpezzata).
struct TSpezzata {
    std::uint8_t UltimoPunto = 0;         // index of the arrival B
    std::uint8_t PuntiPrimaVertice = 0;   // points before V (method 1) or V' (method 2)
    std::uint8_t ParametroImpostato = 0;  // methods 1..3: 1 NrPt set, 2 DLonP set
    std::uint8_t ParametroPratico = 0;    // method 4: 1 DmP set, 2 DtP set
    double LatLim = 0;                    // limiting parallel, degrees; 0 = none
    double DtP = 0;                       // method 4: hours between course changes
    double DmP = 0;                       // method 4: miles between course changes
    double DtSpezzata = 0;                // total time along the broken line, hours
    double MlSpezzata = 0;                // total distance along the broken line, miles
    std::array<TPunto, NumeroPunti> Punti{};
};

inline constexpr std::size_t DimensioneSpezzata = 1164;

// The program's one broken line.
TSpezzata& Spezzata();
