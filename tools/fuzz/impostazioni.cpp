// The settings text: reading never fails, and a rewrite keeps what it read.
//   fuzz_impostazioni -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nucleo/programma/Impostazioni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    const TImpostazioni lette = ImpostazioniDaTesto(testo);

    // Writing what was read and reading it again gives the same settings; a second rewrite
    // changes nothing.
    const std::string riscritto = TestoImpostazioni(lette, testo);
    if (!(ImpostazioniDaTesto(riscritto) == lette)) std::abort();
    if (TestoImpostazioni(lette, riscritto) != riscritto) std::abort();

    // Other settings written over the same text are the ones read back.
    TImpostazioni altre = lette;
    const std::uint8_t b = n > 0 ? dati[0] : 0;
    altre.Marivo.Icone = !altre.Marivo.Icone;
    altre.Punti.Status = (b & 1) != 0;
    altre.Carta.Zoom = static_cast<std::int32_t>(b) * 37 - 1000;
    altre.Carta.CentroX = (b * 1000) / 1000000.0;  // a value the file can hold
    altre.Carta.QuadroScale = (b & 2) != 0;
    if (!(ImpostazioniDaTesto(TestoImpostazioni(altre, testo)) == altre)) std::abort();

    InteroImpostazione(testo);
    return 0;
}
