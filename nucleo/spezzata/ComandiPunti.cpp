/*
 * Runs the points window's parameter commands as small transactions on the shared broken-line
 * record and working values. The keypad offers a value within the method's limits; once it is
 * accepted, the old fields are remembered, the new value and what depends on it are written, and
 * ImpostaMetodo rebuilds the line from them. On success Metodo is marked as the user's, on failure
 * the remembered fields return. The text functions only read the state that the last preparation
 * or application left.
 */
#include "nucleo/spezzata/ComandiPunti.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/CanaleTastierino.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

std::string Testo(int tipo, double valore) {
    return FormattaValore(tipo, valore, svCalcolato);
}

// The method in force, 0 when Metodo is empty.
int MetodoInVigore() {
    if (!Noto(Stato(elMetodo))) return mtAutomatico;
    const double m = Tronca(Valore(elMetodo));
    // The range is tested while the value is still a double, so NaN or a huge number ends as
    // mtAutomatico instead of reaching a cast that cannot represent it; 2.7 counts as method 2.
    return m >= 1 && m <= 4 ? static_cast<int>(m) : static_cast<int>(mtAutomatico);
}

// A method the user set stays the user's: the next activation keeps it. Written through
// ImpostaValore so that the main window shows Metodo in the colour of an entered value.
void MetodoDellUtente() {
    ImpostaValore(elMetodo, Valore(elMetodo), svInserito);
}

bool InserisciPratico(int parametro) {
    TSpezzata& sp = Spezzata();
    const TLimitiPratico limiti = LimitiPratico();
    const bool cammino = parametro == ppDmP;
    double v = cammino ? sp.DmP : sp.DtP;
    if (!Tastierino(cammino ? tvCammino : tvIntervallo, false, 1,
                    cammino ? limiti.DmPMin : limiti.DtPMin,
                    cammino ? limiti.DmPMax : limiti.DtPMax, v)) {
        return false;
    }
    // The method reads its interval from the record, so the new values must be in place before it
    // can succeed or fail; these copies are the way back.
    const std::uint8_t parametroPrima = sp.ParametroPratico;
    const double dmpPrima = sp.DmP;
    const double dtpPrima = sp.DtP;
    const double vp = Valore(elVp);
    if (cammino) {
        sp.DmP = v;
        sp.DtP = v / vp;
    } else {
        sp.DtP = v;
        sp.DmP = v * vp;
    }
    sp.ParametroPratico = static_cast<std::uint8_t>(parametro);
    if (ImpostaMetodo(mtPratico)) {
        MetodoDellUtente();
        return true;
    }
    sp.ParametroPratico = parametroPrima;
    sp.DmP = dmpPrima;
    sp.DtP = dtpPrima;
    return false;
}

bool InserisciPuntiOLongitudine(int parametro, int metodo) {
    TValoriSpezzata& w = ValoriSpezzata();
    const TLimitiParametri limiti = LimitiParametri(metodo);
    if (!limiti.Validi) return false;
    const bool numero = parametro == ppNrPt;
    // The schema keeps the count in the state byte of elDLonPNrPt, next to the longitude step in
    // its value. That byte is signed, and the cast through uint8_t reads a stored -56 back as 200.
    double v = numero ? static_cast<double>(static_cast<std::uint8_t>(Stato(elDLonPNrPt)))
                      : Valore(elDLonPNrPt);
    const bool accettato = numero ? Tastierino(tvPunti, false, 1, limiti.NrPtMin, limiti.NrPtMax, v)
                                  : Tastierino(tvLongitudine, false, w.DLon < 0 ? -1 : 1,
                                               limiti.DLonPMin, limiti.DLonPMax, v);
    if (!accettato) return false;
    const std::uint8_t nrPtPrima = w.NrPt;
    const double dLonPPrima = w.DLonP;
    if (numero) {
        w.NrPt = static_cast<std::uint8_t>(std::clamp(Tronca(v), 0.0, 255.0));
    } else {
        w.DLonP = v;
    }
    // Both fields must agree before the method is applied, since it takes the number of points
    // from one and their spacing from the other.
    ConvertiParametro(parametro, metodo);
    if (ImpostaMetodo(metodo)) {
        // Written only after success: a later activation uses ParametroImpostato to decide which
        // of the pair leads when the two do not fit.
        Spezzata().ParametroImpostato = static_cast<std::uint8_t>(parametro);
        MetodoDellUtente();
        ScriviParametriSchema();
        return true;
    }
    w.NrPt = nrPtPrima;
    w.DLonP = dLonPPrima;
    return false;
}

}  // namespace

std::array<std::string, 3> TestiRichiamo() {
    const TValoriSpezzata& w = ValoriSpezzata();
    return {Componi(Tr("DLon = %s"), {Testo(tvLongitudine, w.DLon)}),
            Componi(w.VerticeTraAB ? Tr("Vertice interno: DLonAV = %s")
                                   : Tr("Vertice esterno: DLonAV = %s"),
                    {Testo(tvLongitudine, w.DLonAV)}),
            Componi(Tr("ml-mo = %s mg"), {Testo(tvCammino, Valore(elMl) - Valore(elMo))})};
}

std::array<std::string, 2> TestiParametri(int metodo) {
    const TValoriSpezzata& w = ValoriSpezzata();
    if (metodo == mtPratico) {
        // UltimoPunto is the index of B, so a value of 5 means 4 points between A and B; the floor
        // covers a record whose UltimoPunto is 0.
        const int calcolati = std::max(0, static_cast<int>(Spezzata().UltimoPunto) - 1);
        return {Componi(Tr("NrPt = %s"), {std::to_string(calcolati)}), ""};
    }
    return {Componi(Tr("NrPt = %s"), {std::to_string(w.NrPt)}),
            Componi(Tr("DLonP = %s"), {Testo(tvLongitudine, w.DLonP)})};
}

bool InserisciParametro(int parametro) {
    if (parametro != ppNrPt && parametro != ppDLonP) return false;
    const int m = MetodoInVigore();
    if (m == mtAutomatico) {
        Errore(Tr("Marivo: Modulo Punti"), "",
               Tr("Devi prima scegliere un metodo nel menu Metodo"));
        return false;
    }
    return m == mtPratico ? InserisciPratico(parametro) : InserisciPuntiOLongitudine(parametro, m);
}

bool InserisciLatLim() {
    if (MetodoInVigore() != mtParalleloLimite) {
        Errore(Tr("Marivo: Modulo Punti"), "",
               Tr("Devi prima impostare il metodo del Parallelo Limite"));
        return false;
    }
    TSpezzata& sp = Spezzata();
    TValoriSpezzata& w = ValoriSpezzata();
    // A zero bound stands for a range not worked out yet. CampoLatLim also replaces LatLim, which
    // is why it is kept aside.
    if (w.LatLimMin == 0 || w.LatLimMax == 0) {
        const double latLim = sp.LatLim;
        CampoLatLim();
        sp.LatLim = latLim;
    }
    double v = sp.LatLim;
    if (!Tastierino(tvLatitudine, false, Valore(elV1La), w.LatLimMin, w.LatLimMax, v)) {
        return false;
    }
    const double latLimPrima = sp.LatLim;
    const double a1Prima = w.DLonA1;
    const double b2Prima = w.DLonB2;
    sp.LatLim = v;
    // V' and V" are placed from DLonA1 and DLonB2, which depend on LatLim, so they are recomputed
    // between storing the latitude and applying the method.
    CalcolaVerticiParallelo();
    if (ImpostaMetodo(mtParalleloLimite)) {
        MetodoDellUtente();
        return true;
    }
    sp.LatLim = latLimPrima;
    w.DLonA1 = a1Prima;
    w.DLonB2 = b2Prima;
    return false;
}
