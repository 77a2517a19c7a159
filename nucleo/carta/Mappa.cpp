#include "nucleo/carta/Mappa.h"

#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"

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
        const auto c = static_cast<unsigned char>(*p);
        if (c <= ' ') {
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
        if (valore < OltreSedici) valore = valore * 10 + (c - '0');
        if (valore > OltreSedici) valore = OltreSedici;
    }
    return true;
}

TEsitoMappa TLettoreMappa::Fine() {
    if (!finito && !errore) {
        // The end of the data ends a number; an entry cut short is a damaged file.
        if (inNumero) ChiudiNumero();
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

TEsitoMappa LeggiMappa(bool antiGreenwich, TDisegnoMappa& disegno) {
    const std::string nome = CartellaDati() + NomeFileMappa(antiGreenwich);
    if (!FileEsiste(nome)) {
        Errore("Carta: Mappa", nome, "File non trovato", "Impossibile disegnare la mappa");
        return emFileMancante;
    }
    disegno.Inizia();
    TLettoreMappa lettore(disegno);
    const bool letto =
        LeggiFileABlocchi(nome,
                          [&](const char* dati, std::size_t n) { return lettore.Leggi(dati, n); },
                          {DimensioneMassimaMappa}) == TEsitoLettura::Letto;
    const TEsitoMappa esito = letto ? lettore.Fine() : emErroreLettura;
    disegno.Termina();
    if (esito == emErroreLettura) Errore("Carta: Mappa", nome, "Errore nella lettura del file.");
    return esito;
}
