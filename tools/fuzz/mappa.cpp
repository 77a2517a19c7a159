// The map reader: any content, read whole or in two blocks cut anywhere, gives the same entries.
//   fuzz_mappa -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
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
    return 0;
}
