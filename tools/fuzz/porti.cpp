// The ports file: any content gives finite coordinates, names of at most 255 characters and at
// most a handful of messages.
//   fuzz_porti -max_total_time=60
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nucleo/carta/Porti.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Codifica1252.h"

namespace {

std::size_t Caratteri(std::string_view t) {
    std::size_t pos = 0;
    std::size_t n = 0;
    while (pos < t.size()) {
        CarattereUtf8(t, pos);
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    static std::size_t messaggi = 0;
    static const bool silenzio = (ImpostaGestoreMessaggi([](const TMessaggio&) {
                                      ++messaggi;
                                      return mrOK;
                                  }),
                                  true);
    (void)silenzio;
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);

    messaggi = 0;
    const TElencoPorti elenco = PortiDaTesto(testo, "PORTI.TXT");
    const bool soloMarca = testo == "\xEF\xBB\xBF" || testo == "\xFF\xFE" || testo == "\xFE\xFF";
    if (elenco.Abilitato != (!testo.empty() && !soloMarca)) std::abort();
    // However many lines are wrong, a handful of messages.
    if (messaggi > RigheErrateMostrate + 1) std::abort();
    for (const TPorto& p : elenco.Porti()) {
        if (!std::isfinite(p.Latitudine) || !std::isfinite(p.Longitudine)) std::abort();
        if (Caratteri(p.Nome) > LunghezzaCampoPorto) std::abort();
    }
    for (std::size_t i = 1; i < elenco.Numero(); ++i)
        if (PrecedePorto(elenco.Porto(i).Nome, elenco.Porto(i).Nome)) std::abort();

    const TCampiRiga campi = CampiRiga(testo);
    if (campi.Campi.size() != 3) std::abort();

    // A number the coordinate rule accepts is the one the C library reads.
    const double v = CoordinataPorto(testo);
    if (!std::isfinite(v)) std::abort();
    if (v != 0) {
        const std::string copia(testo);
        if (std::strtod(copia.c_str(), nullptr) != v) std::abort();
    }

    // The order is strict: never both ways.
    const std::string_view a = testo.substr(0, n / 2);
    const std::string_view b = testo.substr(n / 2);
    if (PrecedePorto(a, b) && PrecedePorto(b, a)) std::abort();
    if (PrecedePorto(a, a)) std::abort();
    return 0;
}
