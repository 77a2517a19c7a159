#pragma once
// The typical passage of the benchmarks, Genoa to New York: both positions, the speed and the
// departure's local time and date, entered as the keypad stores them (not yet solved).

#include "schema/Schema.h"
#include "schema/Tempo.h"

inline void InserisciPassaggio() {
    ImpostaValore(grPartenza, 0, 44.4, svInserito);
    ImpostaValore(grPartenza, 1, 8.9, svInserito);
    ImpostaValore(grArrivo, 0, 40.7, svInserito);
    ImpostaValore(grArrivo, 1, -74.0, svInserito);
    ImpostaValore(grPercorso1, 1, 12, svInserito);
    ImpostaValore(grPartenza, 2, 14.5, svInserito);
    ImpostaValore(grPartenza, 3, static_cast<double>(GiornoDaData(2024, 3, 10)), svInserito);
}
