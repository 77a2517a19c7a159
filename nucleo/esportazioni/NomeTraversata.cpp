/*
 * Works out one name from the schema's current state, keeping a name found there distinct from a
 * fallback by means of an optional. NomeTraversata replaces a missing name with the program's,
 * while NomeFileProposto replaces it with an empty string that later becomes the generic word.
 * Nothing is stored, so each call follows the schema as it stands then.
 */
#include "nucleo/esportazioni/NomeTraversata.h"

#include <optional>

#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/ListaPunti.h"

namespace {

std::optional<std::string> NomeProprio() {
    if (DescrizioneValida()) {
        std::string descrizione = Descrizione();
        // A line break or a tab would break the title's line and the GPX's one-line names.
        for (char& c : descrizione) {
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        }
        // Trimming follows the replacement, so a description made only of line breaks ends up
        // empty and the ports are tried next.
        descrizione = SenzaSpazi(descrizione);
        if (!descrizione.empty() && descrizione != DescrizioneAvvio) return descrizione;
    }
    const std::string partenza = PortoEstremo(grPartenza);
    const std::string arrivo = PortoEstremo(grArrivo);
    if (!partenza.empty() && !arrivo.empty()) {
        return partenza + std::string(SeparatoreEstremi) + arrivo;
    }
    const auto posizione = [](const TEstremo& e) -> std::optional<std::string> {
        // One unknown coordinate discards the whole position, and one missing position discards
        // the pair: half a passage is never named.
        if (!Noto(Stato(e.La)) || !Noto(Stato(e.Lo))) return std::nullopt;
        return SenzaSpazi(FormattaValore(tvLatitudine, Valore(e.La), Stato(e.La))) + " " +
               SenzaSpazi(FormattaValore(tvLongitudine, Valore(e.Lo), Stato(e.Lo)));
    };
    const auto a = posizione(EstremoPartenza);
    const auto b = posizione(EstremoArrivo);
    if (a && b) return *a + std::string(SeparatoreEstremi) + *b;
    return std::nullopt;
}

}  // namespace

std::string NomeTraversata() {
    return NomeProprio().value_or("Marivo");
}

std::string NomeFileProposto(std::string_view estensione) {
    std::string nome = NomeProprio().value_or("");
    for (char& c : nome) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as control
        // characters; the cast keeps accented letters and the separator's dash intact.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    // A name of dots alone would be this directory or its parent.
    if (nome.find_first_not_of('.') == std::string::npos) nome = Tr("traversata");
    return nome + std::string(estensione);
}
