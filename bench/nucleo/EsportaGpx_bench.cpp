// Cost of the exports of a broken line of 60 points (Genoa to New York by the great-circle
// equation with 58 intermediate points, with times): the GPX text alone, the GPX export written
// atomically into a fresh temporary directory, and the data of the passage plan. Each is one run
// per iteration, repeated to report the median.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "PassaggioTipico.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/esportazioni/NomeTraversata.h"
#include "nucleo/esportazioni/PianoTraversata.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"

namespace {

void BM_TestoGpx60Punti(benchmark::State& stato) {
    const TListaPunti lista = Linea60Punti();
    for (auto _ : stato) {
        std::string gpx = TestoGpx(lista, NomeTraversata(), 739000.5);
        benchmark::DoNotOptimize(gpx.data());
    }
    stato.counters["punti"] = static_cast<double>(lista.Punti.size());
}
BENCHMARK(BM_TestoGpx60Punti)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_EsportaGpx60Punti(benchmark::State& stato) {
    const TListaPunti lista = Linea60Punti();
    std::string cartella =
        (std::filesystem::temp_directory_path() / "marivo-bench-XXXXXX").string();
    if (mkdtemp(cartella.data()) == nullptr) {
        stato.SkipWithError("no temporary directory");
        return;
    }
    const std::string file = cartella + "/traversata.gpx";
    for (auto _ : stato) {
        if (!EsportaGpx(file, lista)) {
            stato.SkipWithError("the GPX file was not written");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(cartella, ec);
}
BENCHMARK(BM_EsportaGpx60Punti)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PianoTraversata60Punti(benchmark::State& stato) {
    const TListaPunti lista = Linea60Punti();
    for (auto _ : stato) {
        TPianoTraversata piano = PianoTraversata(lista);
        benchmark::DoNotOptimize(piano.Righe.data());
    }
}
BENCHMARK(BM_PianoTraversata60Punti)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
