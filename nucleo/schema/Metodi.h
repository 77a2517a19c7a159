#pragma once
// The methods of the broken line: the codes and names of the schema's element Metodo. They sit with
// the schema because its values are checked and written without the broken line.

#include <array>
#include <cstdint>

#include "nucleo/schema/Lingua.h"

enum TMetodo : std::uint8_t {
    mtAutomatico = 0,
    mtCoordinateVertice = 1,
    mtParalleloLimite = 2,
    mtEquazioneCircolo = 3,
    mtPratico = 4,
};
inline constexpr int NumeroMetodi = 5;

// Method names, index = Metodo value.
inline constexpr std::array<const char*, NumeroMetodi> NomiMetodi = {
    N_("Automatico"), N_("Coordinate del Vertice"), N_("Parallelo Limite"),
    N_("Equazione del Circolo Massimo"), N_("Metodo Pratico")};
