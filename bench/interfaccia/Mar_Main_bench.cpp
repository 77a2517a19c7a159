// Entering a whole passage in the running program: the reset, then the seven entries each solved
// as the keypad's entry solves it (InserisciValore), with the main window (shown) following every
// write of the schema, beside the same in the core alone (no observer). The two are timed in turn
// within each iteration; the counters are their medians per passage, the window's own work (the
// difference) and the ratio of the two, and apart from them the repaints that follow (the events
// the passage left, the changed labels painted).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <vector>

#include "Misura.h"
#include "PassaggioTipico.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"

namespace {

// The reset and the seven entries with their solves.
void Passaggio() {
    AzzeraSchema();
    bool tenuti = true;
    for (const TInserimento& v : VociPassaggio())
        tenuti = InserisciValore(v.Elemento, v.Valore) && tenuti;
    benchmark::DoNotOptimize(tenuti);
}

void PassaggioNellaFinestra(benchmark::State& stato) {
    AzzeraStatoProgramma();
    TfrmMarivo finestra;
    finestra.show();
    QCoreApplication::processEvents();
    // The window's observer, taken off for the core's half of each iteration.
    const TOsservatoreSchema etichette = ImpostaOsservatoreSchema(nullptr);
    std::vector<double> nucleo;
    std::vector<double> conFinestra;
    std::vector<double> ridisegni;
    for (auto _ : stato) {
        nucleo.push_back(Microsecondi(Passaggio));
        ImpostaOsservatoreSchema(etichette);
        const double t = Microsecondi(Passaggio);
        ImpostaOsservatoreSchema(nullptr);
        conFinestra.push_back(t);
        stato.SetIterationTime(t * 1e-6);
        // The repaints the program would make between two passages.
        ridisegni.push_back(Microsecondi([] { QCoreApplication::processEvents(); }));
    }
    ImpostaOsservatoreSchema(etichette);
    const double n = Mediana(nucleo);
    const double f = Mediana(conFinestra);
    stato.counters["nucleo_us"] = n;
    stato.counters["finestra_us"] = f;
    stato.counters["lavoro_finestra_us"] = f - n;
    stato.counters["rapporto"] = n > 0 ? f / n : 0;
    stato.counters["ridisegno_us"] = Mediana(ridisegni);
    AzzeraStatoProgramma();
}
BENCHMARK(PassaggioNellaFinestra)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
