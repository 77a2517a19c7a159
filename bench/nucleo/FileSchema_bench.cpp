// Cost of "Scrivi.." followed by "Leggi..": the start pair of a solved passage with its broken
// line saved (both temporaries written and renamed into place) and restored (both records read
// and checked), in a fresh temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "PassaggioTipico.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

void PreparaPassaggio() {
    AzzeraSchema();
    InserisciPassaggio();
    Risolvi();
    TSpezzata& sp = Spezzata();
    sp.UltimoPunto = 12;
    for (int i = 0; i <= sp.UltimoPunto; ++i) sp.Punti[i] = {44.4 - i * 0.3, 8.9 - i * 6.9};
}

void BM_FileSchema_SalvaERipristinaAvvio(benchmark::State& stato) {
    std::string cartella =
        (std::filesystem::temp_directory_path() / "marivo-bench-XXXXXX").string();
    if (mkdtemp(cartella.data()) == nullptr) {
        stato.SkipWithError("no temporary directory");
        return;
    }
    const std::string precedente = CartellaProgramma();
    ImpostaCartellaProgramma(cartella + '/');  // the program directory ends in a separator
    PreparaPassaggio();
    for (auto _ : stato) {
        if (!SalvaSchema("AVVIO", mfScrittura) || !RipristinaSchema("AVVIO")) {
            stato.SkipWithError("the start pair did not go round");
            break;
        }
        benchmark::DoNotOptimize(Valore(elArDataF));
    }
    ImpostaCartellaProgramma(precedente);
    std::error_code ec;
    std::filesystem::remove_all(cartella, ec);
}
BENCHMARK(BM_FileSchema_SalvaERipristinaAvvio)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
