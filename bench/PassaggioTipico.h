#pragma once
// The typical passage of the benchmarks, Genoa to New York: both positions, the speed and the
// departure's local time and date, entered as the keypad stores them (not yet solved).

#include "schema/Schema.h"
#include "schema/Tempo.h"

inline void InserisciPassaggio() {
    ImpostaValore(elPaLa, 44.4, svInserito);
    ImpostaValore(elPaLo, 8.9, svInserito);
    ImpostaValore(elArLa, 40.7, svInserito);
    ImpostaValore(elArLo, -74.0, svInserito);
    ImpostaValore(elVp, 12, svInserito);
    ImpostaValore(elPaOraF, 14.5, svInserito);
    ImpostaValore(elPaDataF, static_cast<double>(GiornoDaData(2024, 3, 10)), svInserito);
}
