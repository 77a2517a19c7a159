// Reading a world map file: the whole file, from disk (page cache) and from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "nucleo/carta/Mappa.h"
#include "nucleo/schema/Ambiente.h"

namespace {

// Times the map reader on generated text, once through a file and once from a string. DatiMappa
// makes the text, CartellaMappa writes it to a temporary directory and makes that the program
// directory, and Conteggio takes the drawing calls and sums their coordinates, so that their work
// has a visible result. The CartellaMappa must outlive the loop, since its destructor deletes the
// file.
class Conteggio : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t x, std::int16_t y) override { somma += x ^ y; }
    void LineaA(std::int16_t x, std::int16_t y) override { somma += x + y; }
    std::int64_t somma = 0;
};

// A coastline-like file of about `byte` bytes: runs of short segments, one entry a line.
std::string DatiMappa(std::size_t byte) {
    std::string dati;
    // The longest entry, "-1 -10800 -20000" with its line end, is 18 bytes, so the loop passes the
    // limit by 17 at most and never outgrows the reserve.
    dati.reserve(byte + 32);
    std::uint32_t seme = 12345;
    int x = 0;
    int y = 0;
    for (int i = 0; dati.size() < byte; ++i) {
        // The fixed seed and the wrapping unsigned arithmetic give the same file in every run.
        seme = seme * 1664525u + 1013904223u;
        const bool nuova = i % 200 == 0;
        if (nuova) {
            x = static_cast<int>(seme % 21601) - 10800;
            y = static_cast<int>((seme >> 8) % 40001) - 20000;
        } else {
            // A step of -10 to 10 from the last point, held at the edge: 10795 + 10 becomes 10800.
            // The limits also keep both coordinates within 16 bits.
            x = std::clamp(x + static_cast<int>(seme % 21) - 10, -10800, 10800);
            y = std::clamp(y + static_cast<int>((seme >> 12) % 21) - 10, -24000, 24000);
        }
        dati += (nuova ? "-1 " : "0 ") + std::to_string(x) + ' ' + std::to_string(y) + "\r\n";
    }
    return dati + "1 0 0\r\n";
}

class CartellaMappa {
  public:
    explicit CartellaMappa(std::size_t byte) : dati(DatiMappa(byte)) {
        std::string modello =
            (std::filesystem::temp_directory_path() / "marivo-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) std::abort();
        cartella = modello + '/';
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is read.
        std::ofstream(cartella + NomeFileMappa(false), std::ios::binary) << dati;
        ImpostaCartellaProgramma(cartella);
    }
    ~CartellaMappa() {
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
    std::string dati;
    std::string cartella;
};

void BM_LeggiMappaDaFile(benchmark::State& state) {
    const CartellaMappa c(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        Conteggio conteggio;
        if (LeggiMappa(false, conteggio) != emLetta) state.SkipWithError("lettura");
        benchmark::DoNotOptimize(conteggio.somma);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.dati.size()));
}
BENCHMARK(BM_LeggiMappaDaFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_LeggiDatiMappa(benchmark::State& state) {
    const std::string dati = DatiMappa(std::size_t{1} << 20);
    for (auto _ : state) {
        Conteggio conteggio;
        benchmark::DoNotOptimize(LeggiDatiMappa(dati, conteggio));
        benchmark::DoNotOptimize(conteggio.somma);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dati.size()));
}
BENCHMARK(BM_LeggiDatiMappa)->Unit(benchmark::kMillisecond);

}  // namespace
