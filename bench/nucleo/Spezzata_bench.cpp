// Cost of the points module on a transatlantic passage: Lisbon 38°42'N 9°08'W to New York
// 40°42'N 74°01'W at 12 knots, leaving at 08:00 on 10 January 2024 (arrival in January: the
// automatic choice is the limiting parallel).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

void Passaggio() {
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    AzzeraStatoProgramma();
    const TInserimento voci[] = {{elPaLa, 38.7},
                                 {elPaLo, -(9 + 8.0 / 60)},
                                 {elArLa, 40.7},
                                 {elArLo, -(74 + 1.0 / 60)},
                                 {elVp, 12},
                                 {elPaOraF, 8},
                                 {elPaDataF, static_cast<double>(GiornoDaData(2024, 1, 10))}};
    for (const TInserimento& x : voci) {
        if (!InserisciValore(x.Elemento, x.Valore)) std::abort();
    }
}

// The activation with Metodo empty: automatic choice, defaults, points, legs and times.
void BM_AttivazioneAutomatica(benchmark::State& stato) {
    Passaggio();
    for (auto _ : stato) {
        ImpostaValore(elMetodo, 0, svVuoto);
        if (AttivaSpezzata() != eaApplicato) stato.SkipWithError("non applicato");
        benchmark::DoNotOptimize(Spezzata().MlSpezzata);
    }
}
BENCHMARK(BM_AttivazioneAutomatica);

// The activation with the method and parameters of the schema read back.
void BM_AttivazioneRiletta(benchmark::State& stato) {
    Passaggio();
    if (AttivaSpezzata() != eaApplicato) std::abort();
    for (auto _ : stato) {
        if (AttivaSpezzata() != eaApplicato) stato.SkipWithError("non applicato");
        benchmark::DoNotOptimize(Spezzata().MlSpezzata);
    }
}
BENCHMARK(BM_AttivazioneRiletta);

// A menu choice: the defaults of a method and its application.
void BM_ApplicaMetodo(benchmark::State& stato) {
    Passaggio();
    if (AttivaSpezzata() != eaApplicato) std::abort();
    const int m = static_cast<int>(stato.range(0));
    for (auto _ : stato) {
        ParametriIniziali(m);
        if (!ImpostaMetodo(m)) stato.SkipWithError("non applicato");
        benchmark::DoNotOptimize(Spezzata().MlSpezzata);
    }
    stato.counters["punti"] = Spezzata().UltimoPunto + 1;
}
BENCHMARK(BM_ApplicaMetodo)->DenseRange(1, 4)->ArgName("metodo");

// The practical method at its limit of 60 points (a change of course every 12 miles).
void BM_Pratico60Punti(benchmark::State& stato) {
    Passaggio();
    if (AttivaSpezzata() != eaApplicato) std::abort();
    for (auto _ : stato) {
        Spezzata().ParametroPratico = ppDmP;
        Spezzata().DmP = 12;
        if (!ImpostaMetodo(mtPratico)) stato.SkipWithError("non applicato");
        benchmark::DoNotOptimize(Spezzata().MlSpezzata);
    }
    stato.counters["punti"] = Spezzata().UltimoPunto + 1;
}
BENCHMARK(BM_Pratico60Punti);

}  // namespace
