// Cost of solving a typical passage: both positions, the speed and the departure's local time and
// date, solved from an empty schema to the fixed point. RisolviControPavimento times in turn
// Risolvi on the entered passage and its floor, the same outputs computed once each by the same
// functions, and gives both medians and their ratio.
#include <benchmark/benchmark.h>

#include <vector>
#include "Misura.h"
#include "PassaggioTipico.h"

#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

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

// The solved passage's fifteen outputs (in the order of Uscite below), each computed once from
// the entries.
void Pavimento(const TSchema& s, double (&uscite)[15]) {
    const auto v = [&s](TElemento x) { return s.Valori[x.Gruppo][x.Elemento]; };
    double pg = 0, ag = 0, af = 0;
    GreenwichDaLocale(UnisciDataOra(v(elPaDataF), v(elPaOraF)), v(elPaLo), pg);
    DividiDataOra(pg, uscite[0], uscite[1]);
    LossodromiaInversa(v(elPaLa), v(elPaLo), v(elArLa), v(elArLo), uscite[2], uscite[3]);
    OrtodromiaInversa(v(elPaLa), v(elPaLo), v(elArLa), v(elArLo), uscite[4], uscite[5], uscite[6],
                      uscite[7], uscite[8]);
    uscite[9] = -uscite[6];
    double ml = uscite[3], vp = v(elVp), dt = 0;
    CamminoVelocitaTempo(ml, vp, dt);
    uscite[10] = dt;
    TempoPartenzaArrivo(pg, dt, ag);
    DividiDataOra(ag, uscite[11], uscite[12]);
    LocaleDaGreenwich(ag, v(elArLo), af);
    DividiDataOra(af, uscite[13], uscite[14]);
}

void RisolviControPavimento(benchmark::State& stato) {
    constexpr int Volte = 200;
    AzzeraSchema();
    InserisciPassaggio();
    const TSchema preparato = Schema();
    double uscite[15];
    Pavimento(preparato, uscite);
    Risolvi();
    // The floor computes what the solver stores, to the bit.
    constexpr TElemento Uscite[15] = {elPaDataG, elPaOraG,  elRv,     elMl,      elRi,
                                      elMo,      elV1La,    elV1Lo,   elV2Lo,    elV2La,
                                      elDt,      elArDataG, elArOraG, elArDataF, elArOraF};
    for (int i = 0; i < 15; ++i) {
        if (uscite[i] != Valore(Uscite[i])) {
            stato.SkipWithError("the floor does not compute the solver's outputs");
            return;
        }
    }
    std::vector<double> risolvi;
    std::vector<double> pavimento;
    for (auto _ : stato) {
        risolvi.push_back(1e3 / Volte * Microsecondi([&] {
                              for (int i = 0; i < Volte; ++i) {
                                  Schema() = preparato;
                                  benchmark::DoNotOptimize(Risolvi());
                              }
                          }));
        pavimento.push_back(1e3 / Volte * Microsecondi([&] {
                                for (int i = 0; i < Volte; ++i) {
                                    Schema() = preparato;
                                    Pavimento(Schema(), uscite);
                                    benchmark::DoNotOptimize(uscite);
                                }
                            }));
    }
    const double r = Mediana(risolvi);
    const double p = Mediana(pavimento);
    stato.counters["risolvi_ns"] = r;
    stato.counters["pavimento_ns"] = p;
    stato.counters["rapporto"] = r / p;
    AzzeraSchema();
}
BENCHMARK(RisolviControPavimento)->Iterations(500);

}  // namespace
