#include "nucleo/spezzata/MetodiSpezzata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Arrotondamento.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/FileSpezzata.h"

namespace {

TAscoltatoreSpezzata ascoltatore;

// Why a route admits no broken line.
enum TMotivo { moNessuno, moDatiNonValidi, moMeridiano, moPolo };
TMotivo motivo = moNessuno;

constexpr int UltimoIndice = NumeroPunti - 1;
// Method 4 computes at most this many points before B.
constexpr int PuntiMassimiPratico = 59;

bool Latitudine(double x) {
    return std::fabs(x) <= 90;
}  // false for NaN
bool Longitudine(double x) {
    return std::fabs(x) <= 180;
}  // false for NaN

double Gradi(double radianti) {
    return radianti * RadiantiGradi;
}
double Rad(double gradi) {
    return gradi * GradiRadianti;
}

// arctan in degrees; + 0 turns the −0 of an equatorial circle into 0.
double Arcotangente(double x) {
    return Gradi(std::atan(x)) + 0.0;
}

// Latitude at longitude difference dl from a vertex whose latitude has tangent tv.
double LatitudineSulCerchio(double dl, double tv) {
    return Arcotangente(std::cos(Rad(NormalizzaLongitudine(dl))) * tv);
}

// Distances that differ by less than this are one: rounding noise, far below the tenth of a mile
// that any text shows.
constexpr double ToleranzaMiglia = 1e-6;

TMotivo MotivoImpossibile() {
    constexpr TElemento necessari[] = {elPaLa, elPaLo, elArLa, elArLo, elRi,
                                       elV1La, elV1Lo, elMl,   elMo};
    const bool noti = std::ranges::all_of(necessari, [](TElemento x) { return Noto(Stato(x)); });
    const double v1lon = Valore(elV1Lo);
    const bool indefinita = v1lon == LongitudineIndefinita;
    const bool coordinate = Latitudine(Valore(elPaLa)) && Longitudine(Valore(elPaLo)) &&
                            Latitudine(Valore(elArLa)) && Longitudine(Valore(elArLo)) &&
                            Latitudine(Valore(elV1La)) && (Longitudine(v1lon) || indefinita) &&
                            std::isfinite(Valore(elRi)) && std::isfinite(Valore(elMl));
    if (!noti || !coordinate) return moDatiNonValidi;
    if (ValoriSpezzata().DLon == 0) return moMeridiano;
    if (std::fabs(Valore(elV1La)) == 90 || (indefinita && Valore(elV1La) != 0)) return moPolo;
    // An undefined vertex longitude at latitude 0 is the equator: both ends must lie on it.
    if (indefinita && (Valore(elPaLa) != 0 || Valore(elArLa) != 0)) return moDatiNonValidi;
    return moNessuno;
}

void SegnalaImpossibile() {
    switch (motivo) {
        case moMeridiano:
            Errore(Tr("Marivo: Modulo Punti"), Tr("Rotta lungo un meridiano:"),
                   Tr("Ortodromia e lossodromia coincidono:\rnon c'è spezzata da calcolare."));
            break;
        case moPolo:
            Errore(Tr("Marivo: Modulo Punti"), Tr("Rotta per il polo:"),
                   Tr("Il circolo massimo passa per il polo:\rimpossibile calcolare la spezzata."));
            break;
        default:
            Errore(Tr("Marivo: Modulo Punti"), Tr("Dati del percorso non validi:"),
                   Tr("Impossibile calcolare la spezzata."));
            break;
    }
}

// The limiting parallel must lie between the equator and the vertex, on the vertex's side. The
// range of LatLim reaches the vertex latitude rounded to the whole degree, which may lie above
// the vertex (44.59 gives 45): the great circle then never reaches the parallel, the circles
// through A and B touch it past each other and the leg V'–V'' would run backwards.
bool ParalleloSottoIlVertice() {
    const double lim = Spezzata().LatLim;
    return lim * Valore(elV1La) > 0 && std::fabs(lim) < std::fabs(Valore(elV1La));
}

void SegnalaParalleloOltreIlVertice() {
    Errore(Tr("Marivo: Modulo Punti"), Tr("Parallelo limite oltre il vertice:"),
           Tr("Il circolo massimo resta sotto la latitudine limite:\rscegli una latitudine minore "
              "o un altro metodo."));
}

void SegnalaNonApplicato() {
    Messaggio(Tr("Marivo: Modulo Punti"), "S", "O", "O", Tr("Errore inaspettato:"),
              Tr("Il metodo non è stato applicato."), "");
}

// The last point index the tables may be walked to, whatever UltimoPunto holds.
int UltimoSicuro() {
    return std::min<int>(Spezzata().UltimoPunto, UltimoIndice);
}

bool Entro(double x, double minimo, double massimo) {
    // A relative margin absorbs the last-digit difference between a bound and an entered value.
    const double margine = 1e-9 * std::max(std::fabs(minimo), std::fabs(massimo));
    return x >= minimo - margine && x <= massimo + margine;
}

// Points before the vertex V (method 1 inside): the first leg from A spans more than half a step.
// With the vertex close to B the count would pass NrPt and push V onto B's place: it stops at
// NrPt, so V closes the intermediate points and the first leg takes the longer share.
int PuntiPrimaDelVertice(int nrpt) {
    const TValoriSpezzata& w = ValoriSpezzata();
    const double a = std::fabs(w.DLonP);
    double b = std::fabs(w.DLonAV);
    int n = 0;
    while (n < nrpt && b - a > a / 2) {
        ++n;
        b -= a;
    }
    return n;
}

// Method 2 allows the end of an arc as a point's place, up to rounding.
constexpr double MargineArco = 1e-9;

// Points before V' (method 2), shared between the two arcs in proportion to their spans. The
// rounding may leave one arc more points than fit in it at this spacing, and the last of them
// would then lie beyond V' or beyond B (A1 = 36, B2 = 4, NrPt = 6, DLonP = 5 puts a point one
// degree past B): such a point moves to the other arc.
int PuntiPrimaDelParallelo(int nrpt) {
    const TValoriSpezzata& w = ValoriSpezzata();
    const double a1 = std::fabs(w.DLonA1);
    const double b2 = std::fabs(w.DLonB2);
    const double d = std::fabs(w.DLonP);
    int n = std::clamp(ArrotondaIntero<int>(a1 * nrpt / (a1 + b2)), 0, nrpt);
    while (n > 0 && n * d > a1 + MargineArco) --n;
    while (n < nrpt && (nrpt - n) * d > b2 + MargineArco) ++n;
    return n;
}

// NrPt points DLonP apart all lie before B (method 2: each on its arc). The entries never give a
// pair that does not, since one of the two always follows from the other; a record that holds one
// (damaged, or written by something else) would send the line past B and back.
bool PuntiEntroLaRotta(int m) {
    const TValoriSpezzata& w = ValoriSpezzata();
    const double d = std::fabs(w.DLonP);
    const int nrpt = w.NrPt;
    switch (m) {
        case mtCoordinateVertice:
            if (w.VerticeInterno) {
                const int dopo = nrpt - PuntiPrimaDelVertice(nrpt);
                return dopo * d < std::fabs(w.DLon) - std::fabs(w.DLonAV);
            }
            return nrpt * d < std::fabs(w.DLon);
        case mtEquazioneCircolo:
            return nrpt * d < std::fabs(w.DLon);
        case mtParalleloLimite: {
            const int n = PuntiPrimaDelParallelo(nrpt);
            return n * d <= std::fabs(w.DLonA1) + MargineArco &&
                   (nrpt - n) * d <= std::fabs(w.DLonB2) + MargineArco;
        }
        default:
            return false;
    }
}

// The stored parameters of method m, used as they stand, so that the line drawn again is the one
// that was applied. Only a value outside its range is replaced: LatLim by its default, NrPt or
// DLonP by the value that follows from the other one (the one that was set when it is in range).
// For method 4 the interval that was set is used and the other follows through the speed. False
// when no usable set results: the caller takes the method's defaults.
bool ParametriRiletti(int m) {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    if (m == mtPratico) {
        const TLimitiPratico l = LimitiPratico();
        const double vp = Valore(elVp);
        if (sp.ParametroPratico == ppDmP && std::isfinite(sp.DmP) &&
            Entro(sp.DmP, l.DmPMin, l.DmPMax)) {
            sp.DtP = sp.DmP / vp;
            return true;
        }
        if (sp.ParametroPratico == ppDtP && std::isfinite(sp.DtP) &&
            Entro(sp.DtP, l.DtPMin, l.DtPMax)) {
            sp.DmP = sp.DtP * vp;
            return true;
        }
        return false;
    }
    if (m == mtParalleloLimite) {
        if (!(sp.LatLim != 0 && Entro(sp.LatLim, w.LatLimMin, w.LatLimMax))) CampoLatLim();
        CalcolaVerticiParallelo();
    }
    const TLimitiParametri l = LimitiParametri(m);
    if (!l.Validi) return false;
    if (sp.ParametroImpostato != ppNrPt && sp.ParametroImpostato != ppDLonP) return false;
    const auto nrptEntro = [&] { return w.NrPt >= l.NrPtMin && w.NrPt <= l.NrPtMax; };
    const auto dlonpEntro = [&] {
        return std::isfinite(w.DLonP) && Entro(w.DLonP, l.DLonPMin, l.DLonPMax);
    };
    const auto utilizzabili = [&] { return nrptEntro() && dlonpEntro() && PuntiEntroLaRotta(m); };
    if (utilizzabili()) return true;
    // The one that was set leads when it is in range, otherwise the other one; the second follows.
    const auto entro = [&](int p) { return p == ppNrPt ? nrptEntro() : dlonpEntro(); };
    int dato = sp.ParametroImpostato;
    if (!entro(dato)) dato = dato == ppNrPt ? ppDLonP : ppNrPt;
    if (!entro(dato)) return false;
    ConvertiParametro(dato, m);
    // The one that leads is in its range and the other follows from it, even past its own bound:
    // 57 points with the vertex inside give A/59, under the smallest DLonP one may enter (A/58).
    // A count that follows must still fit the tables, and the points must lie before B.
    if (!nrptEntro() || !PuntiEntroLaRotta(m)) return false;
    sp.ParametroImpostato = static_cast<std::uint8_t>(dato);
    ScriviParametriSchema();
    return true;
}

// The method kept in the schema with its parameters, or the automatic choice with the defaults
// when the stored code is not a method that this route allows.
int MetodoRiletto() {
    LeggiParametriSchema();
    const int m = InteroLimitato<int>(Tronca(Valore(elMetodo)));
    if (!MetodoDisponibile(m)) {
        const int scelto = MetodoAutomatico();
        ParametriIniziali(scelto);
        return scelto;
    }
    if (!ParametriRiletti(m)) ParametriIniziali(m);
    return m;
}

void MetodoVerticeInterno() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    auto& p = sp.Punti;
    const double tv = Tangente(Rad(Valore(elV1La)));
    const int nrpt = std::min<int>(w.NrPt, NrPtMassimoVerticeInterno);
    sp.UltimoPunto = static_cast<std::uint8_t>(nrpt + 2);
    const int n = PuntiPrimaDelVertice(nrpt);
    sp.PuntiPrimaVertice = static_cast<std::uint8_t>(n);
    for (int k = 1; k <= n; ++k) {
        const double dl = k * w.DLonP;
        p[n - k + 1] = {LatitudineSulCerchio(dl, tv), NormalizzaLongitudine(Valore(elV1Lo) - dl)};
    }
    p[n + 1] = {Valore(elV1La), Valore(elV1Lo)};
    for (int k = n + 2; k <= nrpt + 1; ++k) {
        const double dl = (k - n - 1) * w.DLonP;
        p[k] = {LatitudineSulCerchio(dl, tv), NormalizzaLongitudine(Valore(elV1Lo) + dl)};
    }
}

void MetodoVerticeEsterno() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    const double tv = Tangente(Rad(Valore(elV1La)));
    const int nrpt = std::min<int>(w.NrPt, NrPtMassimo);
    sp.UltimoPunto = static_cast<std::uint8_t>(nrpt + 1);
    // The angle from the vertex starts normalised at the first point and then grows by DLonP.
    const double primo =
        NormalizzaLongitudine(NormalizzaLongitudine(Valore(elPaLo) + w.DLonP) - Valore(elV1Lo));
    for (int k = 1; k <= nrpt; ++k) {
        const double angolo = primo + (k - 1) * w.DLonP;
        sp.Punti[k] = {Arcotangente(std::cos(Rad(angolo)) * tv),
                       NormalizzaLongitudine(Valore(elPaLo) + k * w.DLonP)};
    }
}

void MetodoParallelo() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    auto& p = sp.Punti;
    const double tl = Tangente(Rad(sp.LatLim));
    const int nrpt = std::min<int>(w.NrPt, NrPtMassimoParallelo);
    sp.UltimoPunto = static_cast<std::uint8_t>(nrpt + 3);
    const int n = PuntiPrimaDelParallelo(nrpt);
    sp.PuntiPrimaVertice = static_cast<std::uint8_t>(n);
    const double lonV1 = NormalizzaLongitudine(Valore(elPaLo) + w.DLonA1);
    const double lonV2 = NormalizzaLongitudine(Valore(elArLo) + w.DLonB2);
    double lon = Valore(elPaLo);
    for (int k = 1; k <= n; ++k) {
        lon = NormalizzaLongitudine(lon + w.DLonP);
        p[k] = {LatitudineSulCerchio(lonV1 - lon, tl), lon};
    }
    p[n + 1] = {sp.LatLim, lonV1};
    p[n + 2] = {sp.LatLim, lonV2};
    lon = lonV2;
    for (int k = n + 3; k <= nrpt + 2; ++k) {
        lon = NormalizzaLongitudine(lon + w.DLonP);
        p[k] = {LatitudineSulCerchio(lon - lonV2, tl), lon};
    }
}

void MetodoEquazione() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    const double tv = Tangente(Rad(Valore(elV1La)));
    const double nodo = Valore(elV1Lo) + 90;  // where the great circle crosses the equator
    const int nrpt = std::min<int>(w.NrPt, NrPtMassimo);
    sp.UltimoPunto = static_cast<std::uint8_t>(nrpt + 1);
    for (int k = 1; k <= nrpt; ++k) {
        const double lon = NormalizzaLongitudine(Valore(elPaLo) + k * w.DLonP);
        sp.Punti[k] = {Arcotangente(std::sin(Rad(NormalizzaLongitudine(nodo - lon))) * tv), lon};
    }
}

// A leg's time at the schema's speed is within the range of the time rule (0.1 to 999.999 hours).
bool TempoAmmesso(double ml) {
    double cammino = ml;
    double velocita = Valore(elVp);
    double tempo = 0;
    return CamminoVelocitaTempo(cammino, velocita, tempo);
}

void MetodoPratico() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    auto& p = sp.Punti;
    auto& t = w.Tratti;
    const double c = sp.ParametroPratico == ppDmP ? sp.DmP : sp.DtP * Valore(elVp);
    t[0].Rv = Valore(elRi);
    t[0].ml = c;
    w.TotaleMl = 0;
    int k = 1;
    double r = 0;
    do {
        double lat = 0, lon = 0;
        const bool valido =
            LossodromiaDiretta(p[k - 1].Lat, p[k - 1].Lon, t[k - 1].Rv, t[k - 1].ml, lat, lon);
        p[k] = {lat, lon};
        if (!valido) {
            ErrorePunto(epLatitudine, k);
            return;
        }
        const double delta = NormalizzaLongitudine(Valore(elArLo) - lon);
        t[k].Rv = RottaDaTangente(lat, Valore(elArLa), delta,
                                  TangenteRottaIniziale(lat, Valore(elArLa), delta));
        double rotta = 0;
        LossodromiaInversa(lat, lon, Valore(elArLa), Valore(elArLo), rotta, r);
        t[k].ml = c;
        w.TotaleMl += c;
        ++k;
        // A remaining distance equal to c (an equatorial route of a whole number of legs, or
        // rounding) makes this leg the last one: another constant leg would end on B and leave a
        // final leg of length 0, whose time no speed can give.
    } while (r - c > ToleranzaMiglia && k <= PuntiMassimiPratico);
    // What is left after the last course change may be a fraction of a mile (0.32 from Genova to
    // Barcelona at 14.5 kn), whose time the time rule refuses: that course change goes, and the
    // leg before it runs on to B. A constant leg the rule takes, so only such lines change.
    if (k > 1 && r < c && !TempoAmmesso(r)) {
        --k;
        w.TotaleMl -= c;
    }
    LossodromiaInversa(p[k - 1].Lat, p[k - 1].Lon, Valore(elArLa), Valore(elArLo), t[k - 1].Rv,
                       t[k - 1].ml);
    w.TotaleMl += t[k - 1].ml;
    p[k] = {Valore(elArLa), Valore(elArLo)};
    sp.UltimoPunto = static_cast<std::uint8_t>(k);
}

}  // namespace

TAscoltatoreSpezzata ImpostaAscoltatoreSpezzata(TAscoltatoreSpezzata nuovo) {
    TAscoltatoreSpezzata precedente = std::move(ascoltatore);
    ascoltatore = std::move(nuovo);
    return precedente;
}

void PreparaSpezzata() {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    w.DLon = NormalizzaLongitudine(Valore(elArLo) - Valore(elPaLo));
    w.DLonAV = NormalizzaLongitudine(Valore(elV1Lo) - Valore(elPaLo));
    w.VerticeTraAB = VerticeTraPartenzaArrivo();
    w.VerticeInterno = w.VerticeTraAB;
    if (w.VerticeInterno) {
        const double latLim = sp.LatLim;
        if (CampoLatLim() == 0) w.VerticeInterno = false;
        sp.LatLim = latLim;
    }
    motivo = MotivoImpossibile();
    w.SpezzataPossibile = motivo == moNessuno;
    w.ParalleloDisponibile =
        w.SpezzataPossibile && w.VerticeInterno && Valore(elPaLa) * Valore(elArLa) > 0;
    w.PraticoDisponibile = w.SpezzataPossibile && Noto(Stato(elVp));
}

bool MetodoDisponibile(int metodo) {
    const TValoriSpezzata& w = ValoriSpezzata();
    switch (metodo) {
        case mtCoordinateVertice:
        case mtEquazioneCircolo:
            return w.SpezzataPossibile;
        case mtParalleloLimite:
            return w.ParalleloDisponibile;
        case mtPratico:
            return w.PraticoDisponibile;
        default:
            return false;
    }
}

int MetodoAutomatico() {
    const TValoriSpezzata& w = ValoriSpezzata();
    const double d = LatLimStagionale();
    int m;
    const char* testata = nullptr;
    const char* testo = nullptr;
    if (d == 0) {
        m = mtEquazioneCircolo;
        testata = Tr("Data di arrivo assente:");
        testo = Tr("Il metodo impostato non tiene conto della stagione.");
    } else if (w.VerticeInterno) {
        // The limiting parallel is worth it only when the vertex would take the ship beyond the
        // season's limit (the latitude CampoLatLim measures it against); otherwise the great
        // circle itself is acceptable and its vertex is a point of the line.
        m = w.ParalleloDisponibile && std::fabs(Valore(elV1La)) > std::fabs(d)
                ? mtParalleloLimite
                : mtCoordinateVertice;
    } else if (Noto(Stato(elVp))) {
        m = mtPratico;
    } else {
        m = mtEquazioneCircolo;
        testata = Tr("Velocità propulsiva assente:");
        testo = Tr("Impossibile impostare il metodo pratico.");
    }
    if (testata != nullptr) Messaggio(Tr("Marivo: Automatico"), "I", "O", "O", testata, testo, "");
    return m;
}

void CostruisciPunti(int metodo) {
    TSpezzata& sp = Spezzata();
    sp.Punti[0] = {Valore(elPaLa), Valore(elPaLo)};
    switch (metodo) {
        case mtCoordinateVertice:
            if (ValoriSpezzata().VerticeInterno) {
                MetodoVerticeInterno();
            } else {
                MetodoVerticeEsterno();
            }
            break;
        case mtParalleloLimite:
            MetodoParallelo();
            break;
        case mtEquazioneCircolo:
            MetodoEquazione();
            break;
        case mtPratico:
            MetodoPratico();
            return;
        default:
            return;
    }
    sp.Punti[sp.UltimoPunto] = {Valore(elArLa), Valore(elArLo)};
}

void CalcolaTratti() {
    TValoriSpezzata& w = ValoriSpezzata();
    const auto& p = Spezzata().Punti;
    w.TotaleMl = 0;
    for (int i = 0; i < UltimoSicuro(); ++i) {
        LossodromiaInversa(p[i].Lat, p[i].Lon, p[i + 1].Lat, p[i + 1].Lon, w.Tratti[i].Rv,
                           w.Tratti[i].ml);
        w.TotaleMl += w.Tratti[i].ml;
    }
}

bool CalcolaDt() {
    TValoriSpezzata& w = ValoriSpezzata();
    w.TotaleDt = 0;
    for (int i = 0; i < UltimoSicuro(); ++i) {
        double ml = w.Tratti[i].ml;
        double vp = Valore(elVp);
        double dt = 0;
        const bool valido = CamminoVelocitaTempo(ml, vp, dt);
        w.Tratti[i].Dt = dt;
        if (!valido) {
            ErrorePunto(epDt, i);
            return false;
        }
        w.TotaleDt += dt;
    }
    return true;
}

void CalcolaOrari() {
    TValoriSpezzata& w = ValoriSpezzata();
    auto& o = w.Orari;
    const int ultimo = UltimoSicuro();
    o[0].Tm = Valore(elPaOraG) / 24 + Valore(elPaDataG);
    for (int i = 1; i <= ultimo; ++i) {
        // Copies: a departure of exactly 0 would otherwise be taken as the value to compute.
        double partenza = o[i - 1].Tm;
        double intervallo = w.Tratti[i - 1].Dt;
        double arrivo = 0;
        const bool valido = partenza != 0 && TempoPartenzaArrivo(partenza, intervallo, arrivo);
        o[i].Tm = arrivo;
        if (!valido) {
            ErrorePunto(epGMT, i - 1);
            return;
        }
    }
    const auto& p = Spezzata().Punti;
    for (int i = 0; i <= ultimo; ++i) {
        if (!LocaleDaGreenwich(o[i].Tm, p[i].Lon, o[i].tf)) {
            ErrorePunto(epDataLocale, i);
            return;
        }
    }
}

void ErrorePunto(int codice, int punto) {
    TValoriSpezzata& w = ValoriSpezzata();
    w.Errore = static_cast<TErrorePunti>(codice);
    const std::string n = std::to_string(punto);
    std::string testo;
    switch (codice) {
        case epLatitudine:
            testo =
                Tr("Con queste impostazioni si dovrebbe\rnavigare a latitudini troppo elevate.");
            break;
        case epDt:
            testo = Componi(Tr("Il Dt (calcolato con ml e Vp) tra il punto %s\red il successivo "
                               "eccede i valori minimo-massimo consentiti."),
                            {n});
            break;
        case epGMT:
            testo = Componi(Tr("Il GMT di arrivo (calcolato con GMT di partenza e Dt) tra il punto "
                               "%s\red il successivo eccede i valori minimo-massimo consentiti."),
                            {n});
            break;
        case epDataLocale:
            testo = Componi(Tr("La data locale (calcolata con GMT e Longitudine) del punto %s\r"
                               "eccede i valori minimo-massimo consentiti."),
                            {n});
            break;
        default:
            return;
    }
    const int m = w.MetodoInApplicazione;
    Messaggio(Tr("Marivo: Errore nel punto"), "S", "O", "O",
              m < NumeroMetodi ? Tr(NomiMetodi[m]) : "", testo, "");
}

int ApplicaMetodo(int metodo) {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    w.Errore = epNessuno;
    if (!w.SpezzataPossibile) {
        SegnalaImpossibile();
        return -1;
    }
    if (!MetodoDisponibile(metodo)) {
        SegnalaNonApplicato();
        return -1;
    }
    if (metodo == mtParalleloLimite && !ParalleloSottoIlVertice()) {
        SegnalaParalleloOltreIlVertice();
        return -1;
    }
    w.MetodoInApplicazione = static_cast<TMetodo>(metodo);
    w.TotaleMl = 0;
    w.TotaleDt = 0;
    CostruisciPunti(metodo);
    if (metodo < mtPratico) CalcolaTratti();
    // Times are computed only for a line that was built: after a failed construction the legs
    // beyond the failure belong to an earlier line and would be reported in its name.
    if (w.Errore == epNessuno) {
        if (w.OrariDisponibili) {
            if (CalcolaDt()) CalcolaOrari();
        } else if (w.DtDisponibile) {
            CalcolaDt();
        }
    }
    // A total that is not a number is no more acceptable than one longer than the rhumb line.
    // Along the equator the two are equal, and the sum of the legs may pass ml by rounding alone
    // (3600.0000000000009 against 3600): that is not a longer line.
    const bool totaliFiniti = std::isfinite(w.TotaleMl) && std::isfinite(w.TotaleDt);
    const double ml = Valore(elMl);
    const bool lunga = w.TotaleMl > ml + std::max(ToleranzaMiglia, 1e-12 * std::fabs(ml));
    if (w.Errore == epNessuno && (!totaliFiniti || lunga)) {
        w.Errore = epSpezzataLunga;
    }
    if (w.Errore != epNessuno) {
        SegnalaNonApplicato();
        return -1;
    }
    if (w.TotaleMl != sp.MlSpezzata) SchemaSalvato() = false;
    sp.MlSpezzata = w.TotaleMl;
    sp.DtSpezzata = w.TotaleDt;
    ImpostaValore(elMetodo, metodo, svCalcolato);
    if (ascoltatore.RiempiLista) ascoltatore.RiempiLista(metodo);
    if (ascoltatore.AggiornaBarraStato) ascoltatore.AggiornaBarraStato(metodo);
    return metodo;
}

bool ImpostaMetodo(int metodo) {
    TSchema& s = Schema();
    const double valore = s.Valore(elMetodo);
    const std::int8_t stato = s.Stato(elMetodo);
    const double valorePrecedente = s.ValorePrecedente(elMetodo);
    const std::int8_t statoPrecedente = s.StatoPrecedente(elMetodo);
    if (ApplicaMetodo(metodo) < 0) {
        // Nothing of the failed attempt is kept in Metodo: the element, and what it remembers of
        // its earlier values, are as before (the label is redrawn with them).
        ImpostaValore(elMetodo, valore, stato);
        s.ValorePrecedente(elMetodo) = valorePrecedente;
        s.StatoPrecedente(elMetodo) = statoPrecedente;
        return false;
    }
    ImpostaValore(elMetodo, metodo, svCalcolato);
    return true;
}

bool ScegliMetodo(int metodo) {
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    TSchema& s = Schema();
    // What the defaults of a method replace, to put back when the method is not applied.
    const double valore = s.Valore(elDLonPNrPt);
    const std::int8_t stato = s.Stato(elDLonPNrPt);
    const TSpezzata record = sp;
    const TValoriSpezzata lavoro = w;
    const int m = metodo == mtAutomatico ? MetodoAutomatico() : metodo;
    ParametriIniziali(m);
    if (!ImpostaMetodo(m)) {
        s.Valore(elDLonPNrPt) = valore;
        s.Stato(elDLonPNrPt) = stato;
        CopiaParametriSpezzata(record, sp);
        w.NrPt = lavoro.NrPt;
        w.DLonP = lavoro.DLonP;
        w.DLonA1 = lavoro.DLonA1;
        w.DLonB2 = lavoro.DLonB2;
        return false;
    }
    // A method picked by the user is the user's; the automatic choice stays the module's.
    if (metodo != mtAutomatico) s.Stato(elMetodo) = svInserito;
    return true;
}

TEsitoAttivazione AttivaSpezzata() {
    TValoriSpezzata& w = ValoriSpezzata();
    w.DtDisponibile = Noto(Stato(elVp));
    w.OrariDisponibili = w.DtDisponibile && Noto(Stato(elPaOraF));
    PreparaSpezzata();
    if (!w.SpezzataPossibile) {
        SegnalaImpossibile();
        if (Valore(elMetodo) != 0 || Noto(Stato(elMetodo))) {
            ImpostaValore(elMetodo, 0, svVuoto);
        }
        return eaImpossibile;
    }
    int m;
    if (!Noto(Stato(elMetodo))) {
        m = MetodoAutomatico();
        ParametriIniziali(m);
    } else {
        m = MetodoRiletto();
    }
    return ImpostaMetodo(m) ? eaApplicato : eaNonApplicato;
}
