// The places of a GPX file: whatever the bytes, every place has a position in range and a name
// without line ends or blanks at its ends; a document that is not GPX gives none; cut into two
// blocks anywhere, the same places; and each place's line in the ports file reads back as a valid
// line with its coordinates.
//
// Input: byte 0 the place of the cut (as a fraction of the rest, /255), then the document.
//   fuzz_importagpx -max_total_time=60
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "nucleo/carta/ImportaGpx.h"
#include "nucleo/carta/Porti.h"

namespace {

void Controlla(bool condizione) {
    if (!condizione) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n == 0) return 0;
    const char* testo = reinterpret_cast<const char*>(dati + 1);
    const std::size_t lunghezza = n - 1;
    const std::size_t taglio = lunghezza * dati[0] / 255;

    const TLuoghiGpx letti = LuoghiDaGpx({testo, lunghezza});
    if (!letti.Gpx) Controlla(letti.Luoghi.empty() && letti.FuoriCampo == 0);
    if (letti.Gpx) Controlla(letti.Riga == 0);
    for (const TPorto& p : letti.Luoghi) {
        Controlla(std::isfinite(p.Latitudine) && std::fabs(p.Latitudine) <= 90);
        Controlla(std::isfinite(p.Longitudine) && std::fabs(p.Longitudine) <= 180);
        Controlla(!p.Nome.empty() && p.Nome.front() != ' ' && p.Nome.back() != ' ');
        Controlla(p.Nome.find_first_of("\r\n\t") == std::string::npos);
        const TCampiRiga campi = CampiRiga(RigaPorto(p));
        Controlla(campi.Valida);
        Controlla(std::fabs(CoordinataPorto(campi.Campi[1]) - p.Latitudine) <= 5.1e-7);
        Controlla(std::fabs(CoordinataPorto(campi.Campi[2]) - p.Longitudine) <= 5.1e-7);
    }

    TLettoreGpx lettore;
    if (lettore.Blocco(testo, taglio)) lettore.Blocco(testo + taglio, lunghezza - taglio);
    const TLuoghiGpx aBlocchi = lettore.Fine();
    Controlla(aBlocchi.Gpx == letti.Gpx && aBlocchi.Luoghi == letti.Luoghi &&
              aBlocchi.FuoriCampo == letti.FuoriCampo);
    return 0;
}
