#include "Supporto.h"

#include "carta/PuntiCarta.h"
#include "punti/MetodiSpezzata.h"
#include "punti/Spezzata.h"
#include "schema/Ambiente.h"
#include "schema/Schema.h"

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

void AzzeraStatoProgramma() {
    ImpostaOsservatoreSchema(nullptr);
    AzzeraSchema();
    AzzeraStoria();
    Descrizione().clear();
    SchemaSalvato() = false;
    Spezzata() = TSpezzata{};
    ValoriSpezzata() = TValoriSpezzata{};
    ImpostaAscoltatoreSpezzata({});
    AzzeraCarta();
    ImpostaOrologio(nullptr);
    MostraTestoMessaggio({});
}

void StatoPulito::SetUp() {
    AzzeraStatoProgramma();
}
void StatoPulito::TearDown() {
    AzzeraStatoProgramma();
}
