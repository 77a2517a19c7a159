/*
 * Takes keyed values into the schema, solves it, and puts the entries back when the solve fails.
 * ModificaElemento filters the element, asks the keypad and turns away coinciding ends, then
 * passes one value on to InserisciValori, which also accepts several at once. Storing goes through
 * Registra. The way back relies on the previous value and state the schema keeps for an element,
 * so these must be read before that element is stored a second time.
 */
#include "nucleo/schema/Inserimento.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/CanaleTastierino.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Risolutore.h"

bool ElementoDigitabile(int gruppo, int elemento) {
    if (!ElementoValido(gruppo, elemento)) return false;
    if (gruppo == grPartenza || gruppo == grArrivo) return true;
    return elemento <= 1;
}

bool ElementoOrtodromico(int gruppo, int elemento) {
    return (gruppo == grPercorso1 || gruppo == grPercorso2) && elemento >= 2 && elemento <= 4;
}

bool ModificaConsentita(int gruppo, int elemento) {
    if (Calcolato(Stato({gruppo, elemento}))) {
        Errore(Tr("Marivo: Modifica"), Tr("Non puoi modificare un valore calcolato"));
        return false;
    }
    return true;
}

TLimitiTastierino LimitiTastierino(int tipo) {
    switch (tipo) {
        case tvLatitudine:
            return {-90, 90};
        case tvLongitudine:
            return {-180, 180};
        case tvCammino:
            return {1, 10800};
        case tvIntervallo:
            return {0.1, 999.999};
        default:
            return {};
    }
}

bool PosizioneCoincidente(int gruppo, double latitudine, double longitudine) {
    if (gruppo != grPartenza && gruppo != grArrivo) return false;
    const TEstremo& altro = Estremo(gruppo == grPartenza ? grArrivo : grPartenza);
    if (!Noto(Stato(altro.La)) || !Noto(Stato(altro.Lo))) return false;
    // The limit is strict and in degrees: latitudes 10.00 and 10.01 are 0.6' apart and may
    // coincide, while 10.00 and 10.02 are 1.2' apart and never do, whatever the longitudes.
    constexpr double UnPrimo = 1.0 / 60;
    // Longitudes are compared across the 180° meridian too: 179°59'.9E and 179°59'.9W are one
    // place.
    return std::fabs(latitudine - Valore(altro.La)) < UnPrimo &&
           std::fabs(NormalizzaLongitudine(longitudine - Valore(altro.Lo))) < UnPrimo;
}

bool CoordinateCoincidenti(int gruppo, int elemento, double valore) {
    if ((gruppo != grPartenza && gruppo != grArrivo) || (elemento != 0 && elemento != 1)) {
        return false;
    }
    const TEstremo& questo = Estremo(gruppo);
    const bool latitudine = elemento == 0;
    // The other coordinate of this end must be known too.
    const TElemento c = latitudine ? questo.Lo : questo.La;
    if (!Noto(Stato(c))) return false;
    // The new value is paired with the stored other coordinate of the same end, so the test needs
    // nothing written first.
    return latitudine ? PosizioneCoincidente(gruppo, valore, Valore(c))
                      : PosizioneCoincidente(gruppo, Valore(c), valore);
}

namespace {

void Registra(const TInserimento& v) {
    if (!ElementoValido(v.Elemento)) return;
    // Another passage now: its description no longer names it.
    DescrizioneValida() = false;
    RegistraModifica(v.Elemento);
    ImpostaValore(v.Elemento, v.Valore, svInserito);
}

}  // namespace

void RegistraInseriti(std::span<const TInserimento> valori) {
    for (const TInserimento& v : valori) Registra(v);
}

bool InserisciValori(std::span<const TInserimento> valori) {
    if (valori.empty()) return false;
    // The whole list is checked before the first store: a bad entry in last place leaves schema
    // and history untouched, where Registra alone would skip it and keep the others.
    for (const TInserimento& v : valori) {
        if (!ElementoValido(v.Elemento)) return false;
    }
    // Stored one by one, each element's previous value and state taken right after its first
    // store: a second store of the same element would overwrite them with the first new value.
    struct TPrima {
        TElemento Elemento;
        double Valore;
        std::int8_t Stato;
    };
    std::vector<TPrima> prima;
    for (const TInserimento& v : valori) {
        Registra(v);
        bool presente = false;
        for (const TPrima& p : prima) presente = presente || p.Elemento == v.Elemento;
        // If an element holding 3 is entered as 5 and then 7, its previous value reads 3 after the
        // first store and 5 after the second. Keeping the first reading lets a failed solve bring
        // back 3.
        if (!presente) {
            prima.push_back(
                {v.Elemento, ValorePrecedente(v.Elemento), StatoPrecedente(v.Elemento)});
        }
    }
    if (Noto(Stato(elMetodo))) ImpostaValore(elMetodo, 0, svVuoto);
    // Risolvi returns true on failure, the reverse of this function's own result.
    if (!Risolvi()) return true;
    // The state goes back with the value, so an element that was empty is empty again and not a
    // known 0.
    for (const TPrima& p : prima) ImpostaValore(p.Elemento, p.Valore, p.Stato);
    return false;
}

bool InserisciValore(TElemento x, double valore) {
    const TInserimento v{x, valore};
    return InserisciValori(std::span(&v, 1));
}

bool ModificaElemento(int gruppo, int elemento) {
    // ElementoDigitabile comes first because it rejects invalid indices before ModificaConsentita
    // reads a state with them.
    if (!ElementoDigitabile(gruppo, elemento) || !ModificaConsentita(gruppo, elemento)) {
        return false;
    }
    const TElemento x{gruppo, elemento};
    const int tipo = TipoElemento(gruppo, elemento);
    double v = Valore(x);
    const TLimitiTastierino limiti = LimitiTastierino(tipo);
    if (!Tastierino(tipo, !Noto(Stato(x)), 0, limiti.Minimo, limiti.Massimo, v)) return false;
    // Tested before InserisciValore, so a refusal has nothing to undo and adds nothing to the
    // history.
    if ((tipo == tvLatitudine || tipo == tvLongitudine) &&
        CoordinateCoincidenti(gruppo, elemento, v)) {
        Errore(Tr("Marivo: Errore"), Tr("Le coordinate di partenza e di arrivo coincidono."));
        return false;
    }
    return InserisciValore(x, v);
}
