#include "nucleo/spezzata/ParametriSpezzata.h"

#include <algorithm>
#include <cmath>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

TValoriSpezzata valori;

// The interval sequence of method 4: 1, 2, 3, 4, 8, 12, 24, 48, 96, 192 hours.
constexpr int IntervalloMassimo = 192;
int IntervalloSeguente(int h) {
    if (h <= 3) return h + 1;
    if (h == 4 || h == 8) return h + 4;
    return h * 2;
}

// The span the points of a method share and how many legs there are besides the NrPt + 1 between
// the points: one more when the vertex (method 1 inside) or the parallel leg (method 2) is added.
struct TCampata {
    bool Valida = false;
    double Ampiezza = 0;
    int LegheInPiu = 0;
};
TCampata Campata(int metodo) {
    const TValoriSpezzata& w = valori;
    switch (metodo) {
        case mtCoordinateVertice:
            return {true, std::fabs(w.DLon), w.VerticeInterno ? 1 : 0};
        case mtParalleloLimite:
            return {true, std::fabs(w.DLonA1) + std::fabs(w.DLonB2), 1};
        case mtEquazioneCircolo:
            return {true, std::fabs(w.DLon), 0};
        default:
            return {};
    }
}

// The month of a date element, 0 when it is empty or not a date.
int Mese(TElemento x) {
    if (!Noto(Stato(x))) return 0;
    TDataCalendario data;
    if (!DataDaGiorno(Valore(x), data)) return 0;
    return data.Mese;
}

// The default search of methods 1 to 3: DLonP grows by 5 degrees (in the direction of DLon) until
// span / |DLonP| − legs gives at most `massimo` points. |DLonP| stops at 360 so that a span that is
// not a longitude difference (NaN, infinite) cannot keep the search going.
void CercaDLonP(double ampiezza, int legheInPiu, int massimo) {
    TValoriSpezzata& w = valori;
    const double passo = w.DLon >= 0 ? 5 : -5;
    w.DLonP = 0;
    double punti = 0;
    do {
        w.DLonP += passo;
        punti = Tronca(ampiezza / std::fabs(w.DLonP)) - 1 - legheInPiu;
    } while (!(punti <= massimo) && std::fabs(w.DLonP) < 360);
    w.NrPt = InteroLimitato<std::uint8_t>(punti);
}

}  // namespace

TValoriSpezzata& ValoriSpezzata() {
    return valori;
}

void ConvertiParametro(int parametro, int metodo) {
    TValoriSpezzata& w = valori;
    const TCampata c = Campata(metodo);
    if (!c.Valida) return;
    const int legheFisse = 1 + c.LegheInPiu;
    if (parametro == ppNrPt) {
        w.DLonP = c.Ampiezza / (w.NrPt + legheFisse);
        if (w.DLon < 0) w.DLonP = -w.DLonP;
    } else if (parametro == ppDLonP) {
        w.NrPt = InteroLimitato<std::uint8_t>(Tronca(c.Ampiezza / std::fabs(w.DLonP) - legheFisse));
    }
}

TLimitiParametri LimitiParametri(int metodo) {
    const TValoriSpezzata& w = valori;
    const TCampata c = Campata(metodo);
    if (!c.Valida) return {};
    TLimitiParametri l;
    double divisoreMin = 0;  // span / divisoreMin is the smallest |DLonP|
    double divisoreMax = 0;
    switch (metodo) {
        case mtCoordinateVertice:
            if (w.VerticeInterno) {
                l.NrPtMin = 2, l.NrPtMax = NrPtMassimoVerticeInterno;
                divisoreMin = 58, divisoreMax = 4;
            } else {
                l.NrPtMin = 1, l.NrPtMax = NrPtMassimo;
                divisoreMin = 59, divisoreMax = 2;
            }
            break;
        case mtParalleloLimite:
            l.NrPtMin = 1, l.NrPtMax = NrPtMassimoParallelo;
            divisoreMin = 58, divisoreMax = 3;
            break;
        default:
            l.NrPtMin = 1, l.NrPtMax = NrPtMassimo;
            divisoreMin = 59, divisoreMax = 2;
            break;
    }
    // A meridian route (span 0) has no spacing to choose.
    l.Validi = std::isfinite(c.Ampiezza) && c.Ampiezza > 0;
    const double minimo = c.Ampiezza / divisoreMin;
    const double massimo = c.Ampiezza / divisoreMax;
    if (w.DLon < 0) {
        l.DLonPMin = -massimo;
        l.DLonPMax = -minimo;
    } else {
        l.DLonPMin = minimo;
        l.DLonPMax = massimo;
    }
    return l;
}

TLimitiPratico LimitiPratico() {
    const double ml = Valore(elMl);
    const double vp = Valore(elVp);
    TLimitiPratico l;
    // Largest interval whose distance stays below the route; 0 ends the halving whatever ml is.
    int dtMax = IntervalloMassimo;
    do {
        dtMax /= 2;
        l.DmPMax = dtMax * vp;
    } while (dtMax > 0 && l.DmPMax >= ml);
    while (dtMax > 0 && l.DmPMax > 999.9) {
        dtMax /= 2;
        l.DmPMax = dtMax * vp;
    }
    l.DtPMax = dtMax;
    // First interval that gives fewer than 58 legs; the sequence ends at 192 hours.
    int dtMin = 0;
    do {
        dtMin = IntervalloSeguente(dtMin);
        l.DmPMin = dtMin * vp;
    } while (!(ml / l.DmPMin < 58) && dtMin < IntervalloMassimo);
    l.DtPMin = dtMin;
    return l;
}

double LatLimStagionale() {
    if (!Noto(Stato(elArDataF))) return 0;
    const int m = Mese(elArDataF);
    if (Valore(elV1La) >= 0) return (m >= 6 && m <= 8) ? 48 : 40;
    return (m == 12 || m == 1 || m == 2) ? -48 : -40;
}

double CampoLatLim() {
    TValoriSpezzata& w = valori;
    TSpezzata& sp = Spezzata();
    const double v1 = Valore(elV1La);
    const double la = Valore(elPaLa);
    const double lb = Valore(elArLa);
    const double U = Arrotonda(v1);
    double E;
    if (la * lb > 0) {
        E = std::fabs(la) >= std::fabs(lb) ? la : lb;
    } else if (v1 * la > 0) {
        E = la;
    } else if (v1 * lb > 0) {
        E = lb;
    } else {
        // No endpoint on the vertex's side (one on the equator, the other across it): the only
        // latitude to keep clear of is the equator itself.
        E = 0;
    }
    const double L = Tronca(std::fabs(E) + 1) * Segno(v1);
    w.LatLimMin = std::min(L, U);
    w.LatLimMax = std::max(L, U);
    // No room between the endpoints and the vertex (also for a vertex that is not a latitude).
    if (!(std::fabs(v1) <= 90) || !(std::fabs(L) < std::fabs(U))) {
        sp.LatLim = 0;
        return 0;
    }
    const double d = LatLimStagionale();
    if (d == 0) {
        sp.LatLim = ((L + U) / 2 + L) / 2;
    } else if (std::fabs(d) > std::fabs(U)) {
        sp.LatLim = U;
    } else if (std::fabs(d) < std::fabs(L)) {
        sp.LatLim = L;
    } else {
        sp.LatLim = d;
    }
    return sp.LatLim;
}

void CalcolaVerticiParallelo() {
    TValoriSpezzata& w = valori;
    const double t = Tangente(Spezzata().LatLim * GradiRadianti);
    const double b = Tangente(Valore(elPaLa) * GradiRadianti) / t;
    const double c = Tangente(Valore(elArLa) * GradiRadianti) / t;
    w.DLonA1 = std::acos(b) * RadiantiGradi;
    w.DLonB2 = std::acos(c) * RadiantiGradi;
    if (w.DLon < 0) w.DLonA1 = -w.DLonA1;
    w.DLonB2 = w.DLonB2 * -Segno(w.DLon);
}

void ParametriIniziali(int metodo) {
    TValoriSpezzata& w = valori;
    TSpezzata& sp = Spezzata();
    switch (metodo) {
        case mtCoordinateVertice: {
            sp.ParametroImpostato = ppDLonP;
            const int legheInPiu = w.VerticeInterno ? 1 : 0;
            if (std::fabs(w.DLon) < 30) {
                sp.ParametroImpostato = ppNrPt;
                w.NrPt = w.VerticeInterno ? 2 : 3;
                w.DLonP = w.DLon / (w.NrPt + 1 + legheInPiu);
            } else {
                CercaDLonP(std::fabs(w.DLon), legheInPiu, w.VerticeInterno ? 7 : 6);
            }
            break;
        }
        case mtParalleloLimite: {
            sp.ParametroImpostato = ppDLonP;
            CampoLatLim();
            CalcolaVerticiParallelo();
            const double s = std::fabs(w.DLonA1) + std::fabs(w.DLonB2);
            if (s <= 17.5) {
                sp.ParametroImpostato = ppNrPt;
                w.NrPt = 1;
                w.DLonP = w.DLon < 0 ? -s / 3 : s / 3;
            } else {
                CercaDLonP(s, 1, 6);
            }
            break;
        }
        case mtEquazioneCircolo:
            sp.ParametroImpostato = ppDLonP;
            if (std::fabs(w.DLon) < 17.5) {
                sp.ParametroImpostato = ppNrPt;
                w.NrPt = 1;
                w.DLonP = w.DLon / 2;
            } else {
                CercaDLonP(std::fabs(w.DLon), 0, 8);
            }
            break;
        case mtPratico: {
            sp.ParametroPratico = ppDtP;
            const double ml = Valore(elMl);
            const double vp = Valore(elVp);
            // The interval after the first one that gives at most 58 legs. The program's counter
            // is 8 bits wide and would wrap after 192 hours: routes that still need more legs keep
            // 192, and the method's own limit of 59 points ends them.
            int h = 1;
            for (;;) {
                const double dmp = h * vp;
                if (h >= IntervalloMassimo) break;
                h = IntervalloSeguente(h);
                if (ml / dmp <= 58) break;
            }
            sp.DtP = h;
            sp.DmP = h * vp;
            return;
        }
        default:
            return;
    }
    ScriviParametriSchema();
}

void ScriviParametriSchema() {
    // The state byte holds NrPt as a raw count: written as it is, past ImpostaValore.
    Schema().Valore(elDLonPNrPt) = valori.DLonP;
    Schema().Stato(elDLonPNrPt) = static_cast<std::int8_t>(valori.NrPt);
}

void LeggiParametriSchema() {
    valori.DLonP = Valore(elDLonPNrPt);
    valori.NrPt = static_cast<std::uint8_t>(Stato(elDLonPNrPt));
}
