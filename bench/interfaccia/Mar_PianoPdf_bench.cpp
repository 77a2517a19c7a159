// Cost of the printable passage plan of a 60-point line (Genoa to New York by the great-circle
// equation, with times): a document of the chart's page alone (the chart with the world map and
// sixty labels, laid out and drawn), and the whole PDF document (plan data, chart, pages) as the
// export makes it before writing. Each is one run per iteration, repeated to report the median.
// The counter: the document's bytes.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "PassaggioTipico.h"
#include "interfaccia/esportazioni/Mar_PianoPdf.h"
#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/schema/Ambiente.h"

namespace {

void BM_CartaPiano60Punti(benchmark::State& stato) {
    const TListaPunti lista = Linea60Punti();
    ImpostaCartellaDati(CartellaRisorse());
    QByteArray pdf;
    for (auto _ : stato) {
        pdf = DocumentoPianoPdf(TPianoTraversata{}, lista);
        benchmark::DoNotOptimize(pdf.constData());
    }
    stato.counters["byte"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_CartaPiano60Punti)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PianoPdf60Punti(benchmark::State& stato) {
    const TListaPunti lista = Linea60Punti();
    ImpostaCartellaDati(CartellaRisorse());
    QByteArray pdf;
    for (auto _ : stato) {
        pdf = DocumentoPianoPdf(PianoTraversata(lista), lista);
        benchmark::DoNotOptimize(pdf.constData());
    }
    stato.counters["byte"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_PianoPdf60Punti)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
