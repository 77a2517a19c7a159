// Cost of solving a typical passage: both positions, the speed and the departure's local time and
// date, solved from an empty schema to the fixed point.
#include <benchmark/benchmark.h>

#include "PassaggioTipico.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"

namespace {

// Reset, the seven entries and one Risolvi per iteration.
void BM_Risolvi_AzzeraInserisciRisolvi(benchmark::State& stato) {
    for (auto _ : stato) {
        AzzeraSchema();
        InserisciPassaggio();
        if (Risolvi()) {
            stato.SkipWithError("the passage did not solve");
            break;
        }
        benchmark::DoNotOptimize(Valore(elArDataF));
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
        benchmark::DoNotOptimize(Valore(elArDataF));
    }
    AzzeraSchema();
}
BENCHMARK(BM_Risolvi_SoloRisolvi);

}  // namespace
