// The settings file at start-up and at exit: time, and the peak memory beyond what the process
// held before (counters "picco_MB" and "picco_su_file", the peak over the file's size; see
// PiccoMemoria.h). The file is as large as a settings file may be, in short lines that are no
// settings (comments and keys of another program), with the program's sections at its end.
//   - LeggiImpostazioni: the start-up's reading, the file kept as the program keeps it.
//   - ScriviImpostazioni: the exit's rewrite, beyond the file already kept.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "PiccoMemoria.h"
#include "nucleo/programma/Impostazioni.h"
#include "nucleo/schema/Ambiente.h"

namespace {

std::string TestoGrande(std::size_t byte) {
    const std::string coda =
        "[Marivo]\r\nGradient=1\r\nIcone=0\r\nStatus=1\r\n\r\n[Punti]\r\nRichiamo=1\r\n\r\n"
        "[Carta]\r\nZoom=400\r\nCentroX=250000\r\n";
    std::string t = "[Altro programma]\r\n";
    t.reserve(byte);
    for (std::uint32_t i = 0; t.size() + coda.size() + 24 < byte; ++i) {
        if (i % 4 == 0) {
            t += "; nota ";
            t += std::to_string(i);
        } else {
            t += 'k';
            t += std::to_string(i);
            t += '=';
            t += std::to_string(i % 97);
        }
        t += "\r\n";
    }
    return t + coda;
}

class CartellaImpostazioni {
  public:
    explicit CartellaImpostazioni(std::size_t byte) : precedente(CartellaProgramma()) {
        std::string modello =
            (std::filesystem::temp_directory_path() / "marivo-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) std::abort();
        cartella = modello + '/';
        testo = TestoGrande(byte);
        std::ofstream(cartella + NomeFileImpostazioni, std::ios::binary) << testo;
        ImpostaCartellaProgramma(cartella);
    }
    ~CartellaImpostazioni() {
        ImpostaCartellaProgramma(precedente);
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
    void Ripristina() const {
        std::ofstream(cartella + NomeFileImpostazioni, std::ios::binary) << testo;
    }
    std::size_t Dimensione() const { return testo.size(); }

  private:
    std::string precedente;
    std::string cartella;
    std::string testo;
};

void Contatori(benchmark::State& state, long long piccoKb, std::size_t dimensione) {
    if (piccoKb < 0) return;
    state.counters["picco_MB"] = static_cast<double>(piccoKb) / 1024.0;
    state.counters["picco_su_file"] =
        static_cast<double>(piccoKb) * 1024.0 / static_cast<double>(dimensione);
}

void BM_LeggiImpostazioni(benchmark::State& state) {
    const CartellaImpostazioni c(static_cast<std::size_t>(state.range(0)) << 10);
    long long picco = -1;
    for (auto _ : state) {
        state.PauseTiming();
        const bool misurabile = banco::AzzeraPicco();
        const long long prima = banco::StatoKb("VmRSS");
        state.ResumeTiming();
        {
            const TFileImpostazioni file = LeggiFileImpostazioni();
            TImpostazioni i;
            for (const std::uint8_t s : {siMarivo, siPunti, siCarta}) LeggiImpostazioni(file, s, i);
            benchmark::DoNotOptimize(i);
            state.PauseTiming();
            if (i.Marivo.Icone || i.Carta.Zoom != 400) state.SkipWithError("settings misread");
            if (misurabile && prima >= 0) picco = std::max(picco, banco::StatoKb("VmHWM") - prima);
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.Dimensione()));
    Contatori(state, picco, c.Dimensione());
}

void BM_ScriviImpostazioni(benchmark::State& state) {
    const CartellaImpostazioni c(static_cast<std::size_t>(state.range(0)) << 10);
    long long picco = -1;
    for (auto _ : state) {
        state.PauseTiming();
        c.Ripristina();
        std::optional<TFileImpostazioni> file = LeggiFileImpostazioni();
        TImpostazioni i;
        i.Carta.Zoom = 800;
        const bool misurabile = banco::AzzeraPicco();
        const long long prima = banco::StatoKb("VmRSS");
        state.ResumeTiming();
        const bool scritto = ScriviImpostazioni(i, *file);
        state.PauseTiming();
        if (!scritto) state.SkipWithError("settings not written");
        if (misurabile && prima >= 0) picco = std::max(picco, banco::StatoKb("VmHWM") - prima);
        file.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.Dimensione()));
    Contatori(state, picco, c.Dimensione());
}

// Just under the largest settings file read (DimensioneMassimaImpostazioni, 1 MB).
BENCHMARK(BM_LeggiImpostazioni)->ArgName("kB")->Arg(1020)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriviImpostazioni)->ArgName("kB")->Arg(1020)->Unit(benchmark::kMillisecond);

}  // namespace
