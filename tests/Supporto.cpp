#include "Supporto.h"

#include "finestre/StatoProgramma.h"
#include "schema/Ambiente.h"

RegistratoreMessaggi::RegistratoreMessaggi() {
    precedente = ImpostaGestoreMessaggi([this](const TMessaggio& m) {
        chiamate.push_back(m);
        if (risposte.empty()) return RisultatoPulsante(m.Predefinito);
        const std::uint8_t r = risposte.front();
        risposte.pop_front();
        return r;
    });
}

RegistratoreMessaggi::~RegistratoreMessaggi() {
    ImpostaGestoreMessaggi(std::move(precedente));
}

TastierinoScritto::TastierinoScritto() {
    precedente = ImpostaGestoreTastierino([this](const TRichiestaTastierino& r, double& valore) {
        richieste.push_back(r);
        if (risposte.empty()) return false;
        const std::optional<double> risposta = risposte.front();
        risposte.pop_front();
        if (!risposta) return false;
        valore = *risposta;
        return true;
    });
}

TastierinoScritto::~TastierinoScritto() {
    ImpostaGestoreTastierino(std::move(precedente));
}

void AzzeraStatoDiProva() {
    AzzeraStatoProgramma();
    ImpostaOrologio(nullptr);
}

void StatoPulito::SetUp() {
    AzzeraStatoProgramma();
}
void StatoPulito::TearDown() {
    AzzeraStatoProgramma();
}
