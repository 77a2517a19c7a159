// Per-call cost of the passage arithmetic.
#include <benchmark/benchmark.h>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Tempo.h"

namespace {

// Times calls of the passage functions on fixed inputs, one call per iteration. Each loop passes
// one argument through DoNotOptimize after the call, so the compiler must assume that it changed
// and can neither compute the call once nor move it out of the loop. A result goes through it too,
// or the call could be dropped as unused.
void BM_OrtodromiaInversa(benchmark::State& stato) {
    double lat = 38.7;
    for (auto _ : stato) {
        double Ri, mo, V1lat, V1lon, V2lon;
        OrtodromiaInversa(lat, -9.13, 40.7, -74.02, Ri, mo, V1lat, V1lon, V2lon);
        benchmark::DoNotOptimize(mo);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_OrtodromiaInversa);

void BM_LossodromiaInversa(benchmark::State& stato) {
    double lat = 38.7;
    for (auto _ : stato) {
        double r, m;
        LossodromiaInversa(lat, -9.13, 40.7, -74.02, r, m);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_LossodromiaInversa);

void BM_LossodromiaDiretta(benchmark::State& stato) {
    double rotta = 272.1;
    for (auto _ : stato) {
        double lat2, lon2;
        benchmark::DoNotOptimize(LossodromiaDiretta(38.7, -9.13, rotta, 3009, lat2, lon2));
        benchmark::DoNotOptimize(rotta);
    }
}
BENCHMARK(BM_LossodromiaDiretta);

void BM_LatitudineCrescente(benchmark::State& stato) {
    double lat = 44.4;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(LatitudineCrescente(lat));
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_LatitudineCrescente);

void BM_GiornoDaData(benchmark::State& stato) {
    int giorno = 25;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(GiornoDaData(2006, 12, giorno));
        benchmark::DoNotOptimize(giorno);
    }
}
BENCHMARK(BM_GiornoDaData);

void BM_DataDaGiorno(benchmark::State& stato) {
    // Day 732670 is 25 December 2006, the date that BM_GiornoDaData converts the other way: with 1
    // January of year 1 as day 1, 2005 whole years make 732311 days and 25 December is day 359.
    double giorno = 732670;
    for (auto _ : stato) {
        TDataCalendario d;
        benchmark::DoNotOptimize(DataDaGiorno(giorno, d));
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(giorno);
    }
}
BENCHMARK(BM_DataDaGiorno);

}  // namespace
