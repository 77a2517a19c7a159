// The ports dialog's creation at start-up, with no ports file and with the shipped one (about a
// thousand ports): what its reading of the file adds to the program's start.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "interfaccia/finestre/carta/Mar_Por.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/Ambiente.h"

namespace {

void CreaPorti(benchmark::State& stato) {
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        stato.SkipWithError("no temporary directory");
        return;
    }
    const std::string dati = cartella.path().toStdString() + "/";
    if (stato.range(0) == 1) {
        const auto spedito =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "risorse" /
            NomeFilePorti;
        std::filesystem::copy_file(spedito, dati + NomeFilePorti);
    }
    const std::string precedente = CartellaDati();
    ImpostaCartellaDati(dati);
    for (auto _ : stato) {
        auto porti = std::make_unique<TfrmPorti>();
        benchmark::DoNotOptimize(porti->Elenco().Numero());
        stato.PauseTiming();
        porti.reset();
        QCoreApplication::processEvents();
        stato.ResumeTiming();
    }
    ImpostaCartellaDati(precedente);
}
BENCHMARK(CreaPorti)->Arg(0)->Arg(1)->ArgName("file_porti")->Unit(benchmark::kMillisecond);

// The reading of the shipped file alone, without the lists.
void LeggiPortiSpediti(benchmark::State& stato) {
    const std::string precedente = CartellaDati();
    ImpostaCartellaDati(
        (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "risorse")
            .string() +
        "/");
    for (auto _ : stato) benchmark::DoNotOptimize(LeggiPorti().Numero());
    ImpostaCartellaDati(precedente);
}
BENCHMARK(LeggiPortiSpediti)->Unit(benchmark::kMillisecond);

}  // namespace
