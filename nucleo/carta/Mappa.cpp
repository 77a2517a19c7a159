/*
 * Turns the text of a map file into MuoviA and LineaA calls on a TDisegnoMappa.
 * TLettoreMappa::Leggi scans characters, ChiudiNumero checks each finished number and Voce
 * delivers each group of three; their state lives in members, so a block may end anywhere, and
 * Fine must follow the last one. LeggiMappa sends the entries straight to the drawing, while
 * CaricaMappa stores them in a TMappaInMemoria and reads the file again only if its name or
 * version has changed.
 */
#include "nucleo/carta/Mappa.h"

#include <algorithm>

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Lingua.h"

namespace {

constexpr unsigned char FineDati = 26;
constexpr std::int32_t OltreSedici = 32769;  // any magnitude beyond −32768..32767

}  // namespace

bool TLettoreMappa::Voce() {
    switch (voce[0]) {
        case -1:
            disegno.MuoviA(voce[1], voce[2]);
            break;
        case 0:
            disegno.LineaA(voce[1], voce[2]);
            break;
        case 1:
            finito = true;
            return false;
        default:
            break;
    }
    return true;
}

// Called at a separator, and by Fine for a number ended by the end of the data. A false result
// means stop, either for a fault or for the end entry; errore and finito tell which.
bool TLettoreMappa::ChiudiNumero() {
    inNumero = false;
    const std::int32_t v = negativo ? -valore : valore;
    if (!cifre || v < INT16_MIN || v > INT16_MAX) {
        errore = true;
        return false;
    }
    voce[numeri++] = static_cast<std::int16_t>(v);
    if (numeri < 3) return true;
    numeri = 0;
    return Voce();
}

bool TLettoreMappa::Leggi(const char* dati, std::size_t n) {
    if (finito || errore || terminato) return false;
    for (const char* p = dati; p != dati + n; ++p) {
        // Unsigned, so that bytes above 127 count as faulty characters and not as negative ones,
        // which would pass for separators.
        const auto c = static_cast<unsigned char>(*p);
        if (c <= ' ') {
            // Closed before the end character is looked at, so a number directly followed by it
            // still counts.
            if (inNumero && !ChiudiNumero()) return false;
            if (c == FineDati) {
                terminato = true;
                return false;
            }
            continue;
        }
        if (!inNumero) {
            inNumero = true;
            cifre = false;
            valore = 0;
            negativo = c == '-';
            if (c == '-' || c == '+') continue;
        }
        if (c < '0' || c > '9') {
            errore = true;
            return false;
        }
        cifre = true;
        // Only a magnitude below 32769 grows, so the largest step is 32768 * 10 + 9 = 327689, far
        // from overflow. "99999" is held at 32769, which ChiudiNumero refuses with either sign;
        // 32768 passes only as negative.
        if (valore < OltreSedici) valore = valore * 10 + (c - '0');
        if (valore > OltreSedici) valore = OltreSedici;
    }
    return true;
}

TEsitoMappa TLettoreMappa::Fine() {
    if (!finito && !errore) {
        // The end of the data ends a number; an entry cut short is a damaged file.
        if (inNumero) ChiudiNumero();
        // With "0 5" numeri is 2, an error; with "0 5 7" the 7 closed just above completes the
        // entry and draws it.
        if (!finito && !errore && numeri != 0) errore = true;
    }
    return errore ? emErroreLettura : emLetta;
}

TEsitoMappa LeggiDatiMappa(std::string_view dati, TDisegnoMappa& disegno) {
    TLettoreMappa lettore(disegno);
    lettore.Leggi(dati.data(), dati.size());
    return lettore.Fine();
}

std::string NomeFileMappa(bool antiGreenwich) {
    return antiGreenwich ? "MONDOAG.MAP" : "MONDOGW.MAP";
}

namespace {

// The file read into `disegno`, after Inizia and before Termina: emLetta or emErroreLettura.
TEsitoMappa LeggiFileMappa(const std::string& nome, TDisegnoMappa& disegno) {
    TLettoreMappa lettore(disegno);
    const bool letto =
        LeggiFileABlocchi(nome,
                          [&](const char* dati, std::size_t n) { return lettore.Leggi(dati, n); },
                          {DimensioneMassimaMappa}) == TEsitoLettura::Letto;
    // Fine may still deliver a last entry, so callers run it before Termina or Chiudi.
    return letto ? lettore.Fine() : emErroreLettura;
}

void FileMappaMancante(const std::string& nome) {
    Errore(Tr("Carta: Mappa"), nome, Tr("File non trovato"), Tr("Impossibile disegnare la mappa"));
}

void ErroreFileMappa(const std::string& nome) {
    Errore(Tr("Carta: Mappa"), nome, Tr("Errore nella lettura del file."));
}

}  // namespace

TEsitoMappa LeggiMappa(bool antiGreenwich, TDisegnoMappa& disegno) {
    const std::string nome = CartellaDati() + NomeFileMappa(antiGreenwich);
    if (!FileEsiste(nome)) {
        FileMappaMancante(nome);
        return emFileMancante;
    }
    disegno.Inizia();
    const TEsitoMappa esito = LeggiFileMappa(nome, disegno);
    disegno.Termina();
    if (esito == emErroreLettura) ErroreFileMappa(nome);
    return esito;
}

void TMappaInMemoria::Aggiungi(std::int16_t x, std::int16_t y) {
    coordinate.push_back(x);
    coordinate.push_back(y);
}

void TMappaInMemoria::Chiudi() {
    if (!inCorso) return;
    inCorso = false;
    const auto fine = static_cast<std::uint32_t>(coordinate.size() / 2);
    // inizio counts points and coordinate holds two values for each, hence the halving and
    // doubling.
    if (fine - inizio < 2) {
        coordinate.resize(std::size_t{inizio} * 2);  // a move alone draws nothing
        return;
    }
    // The box starts inside out, so the first point sets all four sides.
    TRiquadro r{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (std::size_t i = std::size_t{inizio} * 2; i < coordinate.size(); i += 2) {
        r.MinX = std::min(r.MinX, coordinate[i]);
        r.MaxX = std::max(r.MaxX, coordinate[i]);
        r.MinY = std::min(r.MinY, coordinate[i + 1]);
        r.MaxY = std::max(r.MaxY, coordinate[i + 1]);
    }
    tratti.push_back({inizio, fine - inizio, r, seguito});
}

void TMappaInMemoria::MuoviA(std::int16_t x, std::int16_t y) {
    Chiudi();
    correnteX = x;
    correnteY = y;
    inizio = static_cast<std::uint32_t>(coordinate.size() / 2);
    inCorso = true;
    seguito = false;
    Aggiungi(x, y);
}

void TMappaInMemoria::LineaA(std::int16_t x, std::int16_t y) {
    if (!inCorso) MuoviA(correnteX, correnteY);
    // Tested only when another point arrives, so a new piece has at least two points. A run of 100
    // points gives pieces of 64 and 37, the 64th point being stored twice.
    if (coordinate.size() / 2 - inizio >= MassimoPuntiTratto) {
        // The piece is full: the next starts where it ends.
        const std::int16_t ax = correnteX, ay = correnteY;
        Chiudi();
        MuoviA(ax, ay);
        // Set after MuoviA, which clears it.
        seguito = true;
    }
    correnteX = x;
    correnteY = y;
    Aggiungi(x, y);
}

void TMappaInMemoria::Svuota() {
    coordinate.clear();
    tratti.clear();
    inCorso = seguito = false;
    correnteX = correnteY = 0;
    Nome.clear();
    Versione.reset();
}

TEsitoMappa CaricaMappa(bool antiGreenwich, TMappaInMemoria& coste, TDisegnoMappa& disegno) {
    const std::string nome = CartellaDati() + NomeFileMappa(antiGreenwich);
    if (!FileEsiste(nome)) {
        coste.Svuota();
        FileMappaMancante(nome);
        return emFileMancante;
    }
    // Taken before the reading: if the file is rewritten meanwhile, the version kept is the older
    // one and the next call reads again.
    const std::optional<TVersioneFile> versione = VersioneFile(nome);
    disegno.Inizia();
    if (versione && coste.Versione == versione && coste.Nome == nome) {
        disegno.Termina();
        return emLetta;
    }
    coste.Svuota();
    const TEsitoMappa esito = LeggiFileMappa(nome, coste);
    // The reader never calls Termina on coste, and a run enters tratti only when closed; without
    // this the last one would be lost.
    coste.Chiudi();
    // After an error the name and version stay empty, so the runs read so far can be shown but the
    // next call tries the file again.
    if (esito == emLetta) {
        coste.Nome = nome;
        coste.Versione = versione;
    }
    disegno.Termina();
    if (esito == emErroreLettura) ErroreFileMappa(nome);
    return esito;
}
