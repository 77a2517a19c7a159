// The map reader: any content, read whole or in two blocks cut anywhere, gives the same entries;
// the coastlines held in memory are the runs a pen draws from them, in pieces no longer than
// allowed, each inside its box.
//   fuzz_mappa -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "nucleo/carta/Mappa.h"

namespace {

class Registro : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t x, std::int16_t y) override { tratti.push_back({-1, x, y}); }
    void LineaA(std::int16_t x, std::int16_t y) override { tratti.push_back({0, x, y}); }
    struct TTratto {
        int tipo;
        std::int16_t x, y;
        bool operator==(const TTratto&) const = default;
    };
    std::vector<TTratto> tratti;
};

// The runs a pen draws from the entries: from each "move to" (a "line to" before any starts at
// (0, 0)), two points at least.
std::vector<std::vector<std::pair<int, int>>> Corse(const std::vector<Registro::TTratto>& voci) {
    std::vector<std::vector<std::pair<int, int>>> corse;
    std::vector<std::pair<int, int>> corsa;
    std::pair<int, int> corrente{0, 0};
    for (const Registro::TTratto& v : voci) {
        if (v.tipo == -1) {
            if (corsa.size() >= 2) corse.push_back(corsa);
            corsa.clear();
        } else if (corsa.empty()) {
            corsa.push_back(corrente);
        }
        corrente = {v.x, v.y};
        corsa.push_back(corrente);
    }
    if (corsa.size() >= 2) corse.push_back(corsa);
    return corse;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    Registro intero;
    const TEsitoMappa esito = LeggiDatiMappa(testo, intero);
    if (esito != emLetta && esito != emErroreLettura) std::abort();

    const std::size_t taglio = n > 0 ? dati[0] % (n + 1) : 0;
    Registro aBlocchi;
    TLettoreMappa lettore(aBlocchi);
    if (lettore.Leggi(testo.data(), taglio)) lettore.Leggi(testo.data() + taglio, n - taglio);
    if (lettore.Fine() != esito || !(aBlocchi.tratti == intero.tratti)) std::abort();

    // Each entry takes at least six characters ("0 0 0 "), less the last separator.
    if (intero.tratti.size() > n / 5 + 1) std::abort();

    TMappaInMemoria coste;
    LeggiDatiMappa(testo, coste);
    coste.Termina();
    std::vector<std::vector<std::pair<int, int>>> corse;
    for (const TMappaInMemoria::TTratto& t : coste.Tratti()) {
        if (t.Punti < 2 || t.Punti > TMappaInMemoria::MassimoPuntiTratto) std::abort();
        if (!t.Seguito) corse.emplace_back();
        if (corse.empty()) std::abort();
        for (std::uint32_t i = 0; i < t.Punti; ++i) {
            const std::int16_t x = coste.Coordinate()[2 * (std::size_t{t.Inizio} + i)];
            const std::int16_t y = coste.Coordinate()[2 * (std::size_t{t.Inizio} + i) + 1];
            if (!t.Riquadro.Incontra(x, y, x, y)) std::abort();
            if (i > 0 || !t.Seguito) corse.back().emplace_back(x, y);
        }
    }
    if (corse != Corse(intero.tratti)) std::abort();
    return 0;
}
