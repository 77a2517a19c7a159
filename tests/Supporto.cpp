#include "Supporto.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
    ImpostaOrologioGreenwich(nullptr);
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
