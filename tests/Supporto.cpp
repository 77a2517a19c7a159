/*
 * Support for tests that replace the program's dialogs, run code in child processes or make file
 * writes fail. The recorder and the scripted keypad install handlers that log each request and
 * take answers from a queue, then put the earlier handler back. The process helpers fork, so a
 * body can die halfway without ending the test run, and the write probes stop or refuse a chosen
 * step.
 */
#include "Supporto.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/Ambiente.h"

const std::string& CartellaRisorse() {
    static const std::string cartella =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "risorse").string() + '/';
    return cartella;
}

// The handler captures this, so the object must stay at one address while installed. Once the
// queue of answers is empty, the message's default button is returned.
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
        // An empty optional is a scripted refusal: it uses up one answer and leaves valore
        // untouched, as an empty queue does.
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
    ImpostaCartellaDati("");  // the shipped files beside the program again
}

void StatoPulito::SetUp() {
    AzzeraStatoDiProva();
}
void StatoPulito::TearDown() {
    AzzeraStatoDiProva();
}

// Returns the child's exit code, of which only the low 8 bits survive: a body that returns -1 or
// throws gives 255. -1 means the fork or wait failed or a signal ended the child.
int EseguiInUnFiglio(const std::function<int()>& corpo) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t figlio = fork();
    if (figlio < 0) return -1;
    if (figlio == 0) {
        // An exception must not take the child back into the test run.
        int codice = -1;
        try {
            codice = corpo();
        } catch (...) {
        }
        _exit(codice);
    }
    int stato = 0;
    while (waitpid(figlio, &stato, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

// The uscita pipe carries the child's result; entrata carries no data, and its closing by Via is
// the start signal, seen by the child as end of file.
FiglioInParallelo::FiglioInParallelo(const std::function<std::string(int via)>& corpo) {
    int uscita[2];
    int entrata[2];
    if (pipe(uscita) != 0) return;
    if (pipe(entrata) != 0) {
        close(uscita[0]);
        close(uscita[1]);
        return;
    }
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
        close(uscita[0]);
        // If the child kept this write end, its own read would never reach end of file.
        close(entrata[1]);
        const std::string r = corpo(entrata[0]);
        for (std::size_t fatto = 0; fatto < r.size();) {
            const ssize_t n = write(uscita[1], r.data() + fatto, r.size() - fatto);
            if (n <= 0) break;
            fatto += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(uscita[1]);
    close(entrata[0]);
    risultato = uscita[0];
    via = entrata[1];
    // With no child, both write ends are now closed and Esito returns an empty string at once.
    if (pid < 0) Via();
}

FiglioInParallelo::~FiglioInParallelo() {
    Esito();
}

void FiglioInParallelo::Via() {
    if (via >= 0) close(via);
    via = -1;
}

// Reads to end of file before waiting, because a child with more output than the pipe holds would
// block forever. A second call returns an empty string.
std::string FiglioInParallelo::Esito() {
    Via();
    std::string r;
    if (risultato >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(risultato, buffer, sizeof buffer)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            r.append(buffer, static_cast<std::size_t>(n));
        }
        close(risultato);
        risultato = -1;
    }
    if (pid > 0) {
        int stato = 0;
        while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    return r;
}

TSondaScrittura FermaAlPasso(int passo) {
    return [passo](int n, std::string_view) {
        // Ends the process on the spot, with no destructors or flushing, so it belongs in a forked
        // child.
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

bool Eseguibile(const std::string& nome) {
    const char* path = std::getenv("PATH");
    std::istringstream cartelle(path ? path : "");
    std::string c;
    while (std::getline(cartelle, c, ':')) {
        if (!c.empty() && access((c + "/" + nome).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// True only when the command exits with 0; the standard output read so far stays in uscita either
// way.
bool Uscita(const std::string& comando, std::string& uscita) {
    uscita.clear();
    FILE* f = popen(comando.c_str(), "r");
    if (!f) return false;
    char blocco[4096];
    std::size_t n = 0;
    while ((n = std::fread(blocco, 1, sizeof blocco, f)) > 0) uscita.append(blocco, n);
    return pclose(f) == 0;
}
