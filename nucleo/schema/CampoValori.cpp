/*
 * Decides whether a number may stand in a schema element. ValoreNelCampo knows the range of each
 * kind, and ValoreElementoNelCampo handles the exceptions tied to single elements before handing
 * the rest to it.
 */
#include "nucleo/schema/CampoValori.h"

#include <cmath>

#include "nucleo/schema/Metodi.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

// Both comparisons are false for NaN, so it is refused without a test of its own.
bool Entro(double valore, double minimo, double massimo) {
    return valore >= minimo && valore <= massimo;
}

// Infinity equals its own floor and passes, so callers test the range with Entro as well.
bool Intero(double valore) {
    return std::floor(valore) == valore;
}

}  // namespace

bool ValoreNelCampo(int tipo, double valore) {
    switch (tipo) {
        case tvLatitudine:
            return Entro(valore, -90, 90);
        case tvLongitudine:
            return Entro(valore, -180, 180);
        case tvOra:
            return valore >= 0 && valore < 24;
        case tvData:
            return Entro(valore, DataMinima, UltimoGiorno) && Intero(valore);
        case tvRotta:
            return Entro(valore, 0, 360);
        case tvVelocita:
            return Entro(valore, 1, VelocitaMassimaDigitata);
        case tvCammino:
            return Entro(valore, 0, CamminoMassimo);
        case tvIntervallo:
            return Entro(valore, 0.1, 999.999);
        case tvPunti:
            return Entro(valore, 1, 99) && Intero(valore);
        case tvMetodo:
            return Entro(valore, 0, NumeroMetodi - 1) && Intero(valore);
        default:
            return false;
    }
}

bool ValoreElementoNelCampo(int gruppo, int elemento, double valore, std::int8_t stato) {
    if (!ElementoValido(gruppo, elemento)) return false;
    // Must precede the test for svVuoto, because this element's state byte is a count and not a
    // state.
    if (TElemento{gruppo, elemento} == elDLonPNrPt)
        return Entro(valore, -DLonPMassimo, DLonPMassimo);
    // Lets an empty element hold 0 even where the kind's range starts higher, such as a speed from
    // 1.
    if (stato == svVuoto && valore == 0) return true;
    if (TElemento{gruppo, elemento} == elMetodo) return ValoreNelCampo(tvMetodo, valore);
    const bool vertice =
        TElemento{gruppo, elemento} == elV1Lo || TElemento{gruppo, elemento} == elV2Lo;
    if (vertice && valore == LongitudineIndefinita) return true;
    return ValoreNelCampo(TipoElemento(gruppo, elemento), valore);
}
