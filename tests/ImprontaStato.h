#pragma once
// Byte helpers of the file tests (and of the restore fuzz target, which includes this header):
// bytes written out by hand, and a fingerprint of every bit of program state that reading or
// writing the schema files could touch, to show that a refused operation changed nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nucleo/schema/CodificaLE.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace prova {

// Hex pairs, spaces between them ignored: "03 01 ff".
inline std::string Esa(std::string_view testo) {
    const auto cifra = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string r;
    for (std::size_t i = 0; i + 1 < testo.size();) {
        if (testo[i] == ' ') {
            ++i;
            continue;
        }
        r += static_cast<char>(cifra(testo[i]) * 16 + cifra(testo[i + 1]));
        i += 2;
    }
    return r;
}

// `dati` with the given bytes put at `posizione`.
inline std::string ConByte(std::string dati, std::size_t posizione, std::string_view byte) {
    dati.replace(posizione, byte.size(), byte);
    return dati;
}

// Values, states, previous values and states, marks, history, saved flag, description and the
// broken-line record.
inline std::string ImprontaStato() {
    std::string r;
    TScritturaLE w(r);
    const TSchema& s = Schema();
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            w.Double(s.Valori[g][e]);
            w.I8(s.Stati[g][e]);
            w.Double(s.ValoriPrecedenti[g][e]);
            w.I8(s.StatiPrecedenti[g][e]);
        }
    for (const std::uint8_t m : s.MarcheRegole.Byte) w.U8(m);
    for (const TModifica& m : StoriaModifiche()) {
        w.I8(m.Gruppo);
        w.I8(m.Elemento);
    }
    w.U8(SchemaSalvato() ? 1 : 0);
    return r + Descrizione() + '|' + CodificaSpezzata(Spezzata());
}

}  // namespace prova
