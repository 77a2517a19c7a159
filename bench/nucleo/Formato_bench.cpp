// Per-call cost of the value texts: one label text per kind, and the two formatters alone.
#include <benchmark/benchmark.h>

#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Valori.h"

namespace {

// Times the making of value texts, one call per iteration. Each loop passes the value through
// DoNotOptimize before the call, so the compiler must take it as unknown and format it anew.
// BM_FormattaValore chooses its value before the loop, so the switch is not timed.
void BM_FormattaValore(benchmark::State& stato) {
    const int tipo = static_cast<int>(stato.range(0));
    double valore = 0;
    switch (tipo) {
        case 0:
            valore = 45.5125;
            break;
        case 1:
            valore = -127.25;
            break;
        case 2:
            valore = 14.5;
            break;
        case 3:
            valore = 732670;
            break;  // 25 December 2006
        case 4:
            valore = 235.75;
            break;
        case 5:
            valore = 12.25;
            break;
        case 6:
            valore = 1234.56;
            break;
        case 7:
            valore = 30.5;
            break;
        default:
            // Kind 99, the last one registered below, lands here: it times a kind outside 0 to 7.
            valore = 2;
            break;
    }
    for (auto _ : stato) {
        benchmark::DoNotOptimize(valore);
        benchmark::DoNotOptimize(FormattaValore(tipo, valore, 1));
    }
}
BENCHMARK(BM_FormattaValore)
    ->ArgName("tipo")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(99);

void BM_FormattaValoreVuoto(benchmark::State& stato) {
    double valore = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(valore);
        // Kind 0 again, but with 0 as the third argument where BM_FormattaValore passes 1.
        benchmark::DoNotOptimize(FormattaValore(0, valore, 0));
    }
}
BENCHMARK(BM_FormattaValoreVuoto);

void BM_FormattaNumero(benchmark::State& stato) {
    double valore = 1234.5678;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(valore);
        benchmark::DoNotOptimize(FormattaNumero(valore, "#0.# N;#0.# S;0"));
    }
}
BENCHMARK(BM_FormattaNumero);

void BM_FormattaDataOraLunga(benchmark::State& stato) {
    // The fraction adds half a day to day 732670, so the value is not a whole day.
    double valore = 732670.5;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(valore);
        benchmark::DoNotOptimize(FormattaDataOra(valore, "dddddd"));
    }
}
BENCHMARK(BM_FormattaDataOraLunga);

}  // namespace
