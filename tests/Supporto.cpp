#include "Supporto.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
    ImpostaSondaScrittura({});
}

void StatoPulito::SetUp() {
    AzzeraStatoProgramma();
}
void StatoPulito::TearDown() {
    AzzeraStatoProgramma();
}

int EseguiInUnFiglio(const std::function<int()>& corpo) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t figlio = fork();
    if (figlio < 0) return -1;
    if (figlio == 0) _exit(corpo());
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

TSondaScrittura FermaAlPasso(int passo) {
    return [passo](int n, std::string_view) {
        if (n == passo) _exit(CodiceFermato);
        return true;
    };
}

GuastoFile::GuastoFile(std::string azione) {
    ImpostaSondaScrittura(
        [azione = std::move(azione)](int, std::string_view a) { return a != azione; });
}
GuastoFile::~GuastoFile() {
    ImpostaSondaScrittura({});
}
