/*
 * Routes each message to one installed handler and returns the answer it gives, or falls back to
 * standard error and the default button. The handler and the last text shown are shared by the
 * whole program.
 */
#include "nucleo/schema/CanaleMessaggi.h"

#include <iostream>
#include <utility>

namespace {
TGestoreMessaggi gestore;
std::string testoMostrato;
}  // namespace

// The reference follows the shared text, so a caller that needs it after another message must copy
// it.
const std::string& TestoMessaggioMostrato() {
    return testoMostrato;
}

void MostraTestoMessaggio(std::string testo) {
    testoMostrato = std::move(testo);
}

TGestoreMessaggi ImpostaGestoreMessaggi(TGestoreMessaggi nuovo) {
    // Returning the old handler lets a caller install its own for a while and put the previous one
    // back.
    return std::exchange(gestore, std::move(nuovo));
}

std::uint8_t RisultatoPulsante(const std::string& lettera) {
    if (lettera == "O") return mrOK;
    if (lettera == "S") return mrSI;
    if (lettera == "N") return mrNO;
    if (lettera == "R") return mrRiprova;
    if (lettera == "I") return mrIgnora;
    return mrAnnulla;
}

std::uint8_t Messaggio(const std::string& Titolo, const std::string& Icone,
                       const std::string& Pulsanti, const std::string& Predefinito,
                       const std::string& Testata, const std::string& Testo,
                       const std::string& Nota) {
    TMessaggio m{Titolo, Icone, Pulsanti, Predefinito, Testata, Testo, Nota};
    // Set before the handler runs, so that a text it reports with MostraTestoMessaggio replaces
    // this one and is not overwritten.
    testoMostrato = Testo;
    if (gestore) return gestore(m);
    // One line per message: the dialog's line breaks (\r) would overwrite it on a terminal.
    std::string riga = Titolo + ": " + Testata;
    if (!Testo.empty()) riga += " - " + Testo;
    if (!Nota.empty()) riga += " - " + Nota;
    for (char& c : riga) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    std::cerr << riga << '\n';
    return RisultatoPulsante(Predefinito);
}

void Errore(std::string_view Titolo, std::string_view Testata, std::string_view Testo,
            std::string_view Nota) {
    Messaggio(std::string(Titolo), "!", "O", "O", std::string(Testata), std::string(Testo),
              std::string(Nota));
}
