// Reading large ports files from disk: time, and the peak memory of the reading beyond what the
// process held before (counters "picco_MB" and "picco_su_file", the peak over the file's size).
// The peak is the resident set's high-water mark, reset before each reading (Linux only; the
// counters are left out where the kernel does not offer the reset).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PiccoMemoria.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"

namespace {

// Times LeggiPorti on generated ports files and measures the memory it takes. DatiPorti makes
// UTF-8 lines and converts them last for g1252 and gUtf16, while gBinario gets pseudo-random
// bytes; CartellaPorti writes the result where the program looks for it and must outlive the loop.
// During the readings a counting handler stands in for the message handler. These values are also
// the benchmark's first argument, cast back in BM_LeggiPorti.
enum TGenere : std::uint8_t { gUtf8, g1252, gUtf16, gBinario };

// A ports file of about `byte` bytes: real-looking lines with numbered names (some accented, some
// quoted with a comma inside), one invalid line in 100000.
std::string DatiPorti(TGenere genere, std::size_t byte) {
    std::string dati;
    dati.reserve(byte + 64);
    std::uint32_t seme = 12345;
    const auto caso = [&seme] {
        seme = seme * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped.
        return seme >> 8;
    };
    if (genere == gBinario) {
        while (dati.size() < byte) dati += static_cast<char>(caso() & 0xFF);
        return dati;
    }
    static const char* const Nomi[] = {
        "Genova",  "La Spezia", "Città del Capo", "Càdiz", "\"Porto, molo ", "Gdańsk",
        "Øresund", "New York",  "Rio de Janeiro", "Zara",  "Ålesund",        "Las Palmas"};
    for (std::uint32_t i = 0; dati.size() < byte; ++i) {
        const char* nome = Nomi[caso() % std::size(Nomi)];
        std::string riga = nome + std::to_string(caso() % 1000000);
        // The name that opens with a quote gets its closing quote after the number, as in "Porto,
        // molo 123", which keeps the comma inside the field.
        if (nome[0] == '"') riga += '"';
        if (i % 100000 == 99999) {
            riga += ",1\r\n";
        } else {
            const auto gradi = [&](std::uint32_t campo) {
                const std::uint32_t v = caso() % (campo * 100);
                return std::to_string(static_cast<int>(v / 100) - static_cast<int>(campo / 2)) +
                       '.' + std::to_string(v % 100);
            };
            riga += ',' + gradi(180) + ',' + gradi(360) + "\r\n";
        }
        dati += riga;
    }
    if (genere == g1252) return Utf8A1252(dati);
    if (genere == gUtf16) {
        // The byte order mark for little-endian, so the low byte goes first below: U+0144 becomes
        // 44 01. The names hold no character above U+FFFF, so one 16-bit unit for each is enough.
        std::string utf16 = "\xFF\xFE";
        std::size_t pos = 0;
        while (pos < dati.size()) {
            const char32_t c = CarattereUtf8(dati, pos);
            utf16 += static_cast<char>(c & 0xFF);
            utf16 += static_cast<char>(c >> 8);
        }
        return utf16;
    }
    return dati;
}

class CartellaPorti {
  public:
    CartellaPorti(TGenere genere, std::size_t byte) {
        std::string modello =
            (std::filesystem::temp_directory_path() / "marivo-bench-XXXXXX").string();
        if (mkdtemp(modello.data()) == nullptr) std::abort();
        cartella = modello + '/';
        // The text is local, so it is freed before the readings and only its size is kept. That
        // size is taken after the conversion: the UTF-16 file is nearly twice the requested bytes.
        const std::string dati = DatiPorti(genere, byte);
        dimensione = dati.size();
        std::ofstream(cartella + NomeFilePorti, std::ios::binary) << dati;
        ImpostaCartellaProgramma(cartella);
    }
    ~CartellaPorti() {
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
    std::string cartella;
    std::size_t dimensione = 0;
};

void BM_LeggiPorti(benchmark::State& state) {
    const auto genere = static_cast<TGenere>(state.range(0));
    const CartellaPorti c(genere, static_cast<std::size_t>(state.range(1)) << 20);
    std::size_t messaggi = 0;
    const TGestoreMessaggi precedente = ImpostaGestoreMessaggi([&messaggi](const TMessaggio&) {
        ++messaggi;
        // Answering at once lets the reading go on with nobody at the screen.
        return mrOK;
    });
    // Stays -1 if no reading could be measured, and the memory counters are then left out.
    long long picco = -1;
    std::size_t porti = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The peak is reset before the starting level is read, both with the clock stopped.
        const bool misurabile = banco::AzzeraPicco();
        const long long prima = banco::StatoKb("VmRSS");
        state.ResumeTiming();
        {
            const TElencoPorti elenco = LeggiPorti();
            porti = elenco.Numero();
            benchmark::DoNotOptimize(porti);
            // The peak is read while the list still exists. The clock stays stopped until the
            // block has ended, so destroying the list is not timed.
            state.PauseTiming();
            // Both figures are in kB: 50000 before and a peak of 152400 give 102400, reported as
            // 100 MB. The largest of the iterations is kept.
            if (misurabile && prima >= 0) picco = std::max(picco, banco::StatoKb("VmHWM") - prima);
        }
        state.ResumeTiming();
    }
    ImpostaGestoreMessaggi(precedente);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.dimensione));
    state.counters["porti"] = static_cast<double>(porti);
    state.counters["messaggi"] =
        static_cast<double>(messaggi) / static_cast<double>(state.iterations());
    if (picco >= 0) {
        state.counters["picco_MB"] = static_cast<double>(picco) / 1024.0;
        state.counters["picco_su_file"] =
            static_cast<double>(picco) * 1024.0 / static_cast<double>(c.dimensione);
    }
}
BENCHMARK(BM_LeggiPorti)
    ->ArgNames({"genere", "MB"})
    ->Args({gUtf8, 10})
    ->Unit(benchmark::kMillisecond);
// The large files are read once each, while the library chooses the number of readings for the 10
// MB file.
BENCHMARK(BM_LeggiPorti)
    ->ArgNames({"genere", "MB"})
    ->Args({gUtf8, 100})
    ->Args({g1252, 100})
    ->Args({gUtf16, 100})
    ->Args({gBinario, 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
