// Cost of solving a typical passage: both positions, the speed and the departure's local time and
// date, solved from an empty schema to the fixed point.
#include <benchmark/benchmark.h>

#include "schema/Risolutore.h"
#include "schema/Schema.h"
#include "schema/Tempo.h"

namespace {

void InserisciPassaggio() {
    ImpostaValore(grPartenza, 0, 44.4, svInserito);
    ImpostaValore(grPartenza, 1, 8.9, svInserito);
    ImpostaValore(grArrivo, 0, 40.7, svInserito);
    ImpostaValore(grArrivo, 1, -74.0, svInserito);
    ImpostaValore(grPercorso1, 1, 12, svInserito);
    ImpostaValore(grPartenza, 2, 14.5, svInserito);
    ImpostaValore(grPartenza, 3, static_cast<double>(GiornoDaData(2024, 3, 10)), svInserito);
}

// Reset, the seven entries and one Risolvi per iteration.
void BM_Risolvi_AzzeraInserisciRisolvi(benchmark::State& stato) {
    for (auto _ : stato) {
        AzzeraSchema();
        InserisciPassaggio();
        if (Risolvi()) {
            stato.SkipWithError("the passage did not solve");
            break;
        }
        benchmark::DoNotOptimize(Schema().Valori[3][3]);
    }
    AzzeraSchema();
}
BENCHMARK(BM_Risolvi_AzzeraInserisciRisolvi);

// The entered schema prepared once and copied back in each iteration (a plain record copy), so
// nearly all the time is Risolvi's.
void BM_Risolvi_SoloRisolvi(benchmark::State& stato) {
    AzzeraSchema();
    InserisciPassaggio();
    const TSchema preparato = Schema();
    for (auto _ : stato) {
        Schema() = preparato;
        if (Risolvi()) {
            stato.SkipWithError("the passage did not solve");
            break;
        }
        benchmark::DoNotOptimize(Schema().Valori[3][3]);
    }
    AzzeraSchema();
}
BENCHMARK(BM_Risolvi_SoloRisolvi);

}  // namespace
