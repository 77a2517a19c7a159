#include "nucleo/schema/Risolutore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Lossodromia.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

constexpr int MassimoBersagli = 6;

// What a rule's computation gives back: the targets' values in the rule's storing order, and the
// element to name when the result is out of range.
struct TEsito {
    bool Valido = false;
    double Valori[MassimoBersagli]{};
    TElemento FuoriCampo{};
};

struct TRegola {
    std::uint8_t Marca;
    int Slot;
    bool BersagliLiberi;  // condition (a): every target empty or computed
    std::span<const TElemento> Bersagli;
    std::span<const TElemento> Sorgenti;
    TEsito (*Calcolo)();
};

// date + hours / 24 of an end, from its time element and the date element that follows it.
double DataOra(TElemento ora) {
    return UnisciDataOra(Valore({ora.Gruppo, ora.Elemento + 1}), Valore(ora));
}

// A date-time result is stored as time, then date.
TEsito EsitoDataOra(bool valido, double dataOra, TElemento fuoriCampo) {
    TEsito esito{valido, {}, fuoriCampo};
    DividiDataOra(dataOra, esito.Valori[1], esito.Valori[0]);
    return esito;
}

// Rules 1 to 4: an end's date-time moved between local and Greenwich time by its zone.
TEsito CambioFuso(bool (*cambio)(double, double, double&), TElemento ora, TElemento longitudine,
                  TElemento fuoriCampo) {
    double risultato = 0;
    const bool ok = cambio(DataOra(ora), Valore(longitudine), risultato);
    return EsitoDataOra(ok, risultato, fuoriCampo);
}

TEsito Regola1() {
    return CambioFuso(GreenwichDaLocale, elPaOraF, elPaLo, elPaDataG);
}
TEsito Regola2() {
    return CambioFuso(GreenwichDaLocale, elArOraF, elArLo, elArDataG);
}
TEsito Regola3() {
    return CambioFuso(LocaleDaGreenwich, elPaOraG, elPaLo, elPaDataF);
}
TEsito Regola4() {
    return CambioFuso(LocaleDaGreenwich, elArOraG, elArLo, elArDataF);
}

TEsito Regola5() {
    double ml = Valore(elMl), vp = Valore(elVp), dt = 0;
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {dt}, elDt};
}

TEsito Regola6() {
    double ml = 0, vp = Valore(elVp), dt = Valore(elDt);
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {ml}, elMl};
}

TEsito Regola7() {
    double ml = Valore(elMl), vp = 0, dt = Valore(elDt);
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {vp}, elVp};
}

// TempoPartenzaArrivo computes the first of departure, arrival, interval that is 0. A source
// date-time of exactly 0 (possible only in a record read from a file) would make it compute the
// wrong quantity and report success; 0 lies before DataMinima, so it is out of range here.
TEsito Regola8() {
    double p = DataOra(elPaOraG), dt = Valore(elDt), a = 0;
    const bool ok = p != 0 && TempoPartenzaArrivo(p, dt, a);
    return EsitoDataOra(ok, a, elArDataG);
}

TEsito Regola9() {
    double p = DataOra(elPaOraG), dt = 0, a = DataOra(elArOraG);
    const bool ok = p != 0 && a != 0 && TempoPartenzaArrivo(p, dt, a);
    return {ok, {dt}, elDt};
}

TEsito Regola10() {
    double p = 0, dt = Valore(elDt), a = DataOra(elArOraG);
    const bool ok = TempoPartenzaArrivo(p, dt, a);
    return EsitoDataOra(ok, p, elPaDataG);
}

TEsito Regola11() {
    TEsito esito{true, {}, {}};
    LossodromiaInversa(Valore(elPaLa), Valore(elPaLo), Valore(elArLa), Valore(elArLo),
                       esito.Valori[0], esito.Valori[1]);
    return esito;
}

TEsito Regola12() {
    double ri = 0, mo = 0, v1la = 0, v1lo = 0, v2lo = 0;
    OrtodromiaInversa(Valore(elPaLa), Valore(elPaLo), Valore(elArLa), Valore(elArLo), ri, mo, v1la,
                      v1lo, v2lo);
    return {true, {ri, mo, v1la, v1lo, -v1la, v2lo}, {}};
}

// An east–west course from a pole comes back invalid with the pole itself written (latitude ±90),
// so it is reported on the longitude and nothing is stored.
TEsito Regola13() {
    double lat = 0, lon = 0;
    const bool ok =
        LossodromiaDiretta(Valore(elPaLa), Valore(elPaLo), Valore(elRv), Valore(elMl), lat, lon);
    return {ok, {lat, lon}, std::fabs(lat) > 90 ? elArLa : elArLo};
}

// Counts the solves: a rule's kept result serves only the passes of the solve that computed it.
unsigned risoluzione = 0;

// Rules 11 and 12 read only the two positions, and every pass of a solve tries them again: within
// one solve the result is kept with the positions' bits and given back while they are unchanged.
template <TEsito (*Calcolo)()>
TEsito DallePosizioni() {
    static double ingressi[4];
    static TEsito esito;
    static unsigned calcolatoIn = 0;
    const double ora[4] = {Valore(elPaLa), Valore(elPaLo), Valore(elArLa), Valore(elArLo)};
    if (calcolatoIn != risoluzione || std::memcmp(ora, ingressi, sizeof ora) != 0) {
        esito = Calcolo();
        std::memcpy(ingressi, ora, sizeof ora);
        calcolatoIn = risoluzione;
    }
    return esito;
}

constexpr TElemento BersagliPaG[] = {elPaOraG, elPaDataG};
constexpr TElemento BersagliArG[] = {elArOraG, elArDataG};
constexpr TElemento BersagliPaF[] = {elPaOraF, elPaDataF};
constexpr TElemento BersagliArF[] = {elArOraF, elArDataF};
constexpr TElemento BersaglioDt[] = {elDt};
constexpr TElemento BersaglioMl[] = {elMl};
constexpr TElemento BersaglioVp[] = {elVp};
constexpr TElemento BersagliLossodromia[] = {elRv, elMl};
constexpr TElemento BersagliOrtodromia[] = {elRi, elMo, elV1La, elV1Lo, elV2La, elV2Lo};
constexpr TElemento BersagliArrivo[] = {elArLa, elArLo};

constexpr TElemento SorgentiPaLocale[] = {elPaLo, elPaOraF, elPaDataF};
constexpr TElemento SorgentiArLocale[] = {elArLo, elArOraF, elArDataF};
constexpr TElemento SorgentiPaGreenwich[] = {elPaLo, elPaOraG, elPaDataG};
constexpr TElemento SorgentiArGreenwich[] = {elArLo, elArOraG, elArDataG};
constexpr TElemento SorgentiVpMl[] = {elVp, elMl};
constexpr TElemento SorgentiVpDt[] = {elVp, elDt};
constexpr TElemento SorgentiMlDt[] = {elMl, elDt};
constexpr TElemento SorgentiPartenzaDt[] = {elPaOraG, elPaDataG, elDt};
constexpr TElemento SorgentiPartenzaArrivo[] = {elPaOraG, elPaDataG, elArOraG, elArDataG};
constexpr TElemento SorgentiArrivoDt[] = {elArOraG, elArDataG, elDt};
constexpr TElemento SorgentiPosizioni[] = {elPaLa, elPaLo, elArLa, elArLo};
constexpr TElemento SorgentiRotta[] = {elPaLa, elPaLo, elRv, elMl};

// In the order they are tried. Rules 3 and 4 share the mark value 3, each in its own slot.
constexpr TRegola Regole[] = {
    {1, 14, true, BersagliPaG, SorgentiPaLocale, Regola1},
    {2, 44, true, BersagliArG, SorgentiArLocale, Regola2},
    {3, 13, true, BersagliPaF, SorgentiPaGreenwich, Regola3},
    {3, 43, true, BersagliArF, SorgentiArGreenwich, Regola4},
    {5, 32, true, BersaglioDt, SorgentiVpMl, Regola5},
    {6, 31, true, BersaglioMl, SorgentiVpDt, Regola6},
    {7, 22, true, BersaglioVp, SorgentiMlDt, Regola7},
    {8, 44, true, BersagliArG, SorgentiPartenzaDt, Regola8},
    {9, 32, true, BersaglioDt, SorgentiPartenzaArrivo, Regola9},
    {10, 14, true, BersagliPaG, SorgentiArrivoDt, Regola10},
    {11, 31, true, BersagliLossodromia, SorgentiPosizioni, DallePosizioni<Regola11>},
    {12, 33, false, BersagliOrtodromia, SorgentiPosizioni, DallePosizioni<Regola12>},
    {13, 42, true, BersagliArrivo, SorgentiRotta, Regola13},
};

constexpr bool EsitiBastano() {
    for (const TRegola& r : Regole)
        if (r.Bersagli.size() > MassimoBersagli || !TMarcheRegole::SlotValido(r.Slot)) return false;
    return true;
}
static_assert(EsitiBastano(), "every rule's targets fit in TEsito and its slot exists");

bool Scatta(const TSchema& s, const TRegola& r) {
    if (r.BersagliLiberi)
        for (const TElemento& b : r.Bersagli)
            if (Stato(b) >= svInserito) return false;
    const std::uint8_t marca = s.MarcheRegole[r.Slot];
    if (marca != 0 && marca != r.Marca) return false;
    for (const TElemento& x : r.Sorgenti)
        if (!Noto(Stato(x))) return false;
    return true;
}

}  // namespace

bool PassoRisolutore() {
    TSchema& s = Schema();
    for (const TRegola& r : Regole) {
        if (!Scatta(s, r)) continue;
        s.MarcheRegole[r.Slot] = r.Marca;
        const TEsito esito = r.Calcolo();
        if (!esito.Valido) {
            SegnalaFuoriCampo(esito.FuoriCampo.Gruppo, esito.FuoriCampo.Elemento);
            return false;
        }
        for (std::size_t i = 0; i < r.Bersagli.size(); ++i)
            ImpostaValore(r.Bersagli[i], esito.Valori[i], svCalcolato);
    }
    return true;
}

bool Risolvi() {
    // Never 0, the count no result was kept in.
    if (++risoluzione == 0) ++risoluzione;
    TSchema& s = Schema();
    TElemento mobile;
    for (int passo = 0; passo < PassiMassimiRisolutore; ++passo) {
        if (!PassoRisolutore()) return true;
        bool stabile = true;
        for (int g = 0; g < NumeroGruppi; ++g)
            for (int e = 0; e < NumeroElementi; ++e) {
                // The points module's parameters carry NrPt in the state byte, not a state: the
                // solver neither reads nor compares them.
                if (TElemento{g, e} == elDLonPNrPt || !Calcolato(s.Stati[g][e])) continue;
                // Exact comparison: a NaN never equals itself and so never settles; the pass
                // limit below stops it and names the element.
                if (s.Valori[g][e] != s.ValoriPrecedenti[g][e]) {
                    if (stabile) mobile = {g, e};
                    stabile = false;
                }
                s.ValoriPrecedenti[g][e] = s.Valori[g][e];
            }
        if (stabile) return false;
    }
    SegnalaFuoriCampo(mobile.Gruppo, mobile.Elemento);
    return true;
}

void SegnalaFuoriCampo(int gruppo, int elemento) {
    std::vector<std::string> nomi;
    for (const TModifica& m : StoriaModifiche()) {
        if (m == TModifica{}) break;
        std::string nome = NomeValore(m.Gruppo, m.Elemento);
        if (nome.empty()) continue;
        bool presente = false;
        for (const std::string& n : nomi) presente = presente || n == nome;
        if (!presente) nomi.push_back(std::move(nome));
    }
    std::string nota = std::string(Tr("Verifica a ritroso..")) + "\r";
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        if (i > 0) nota += ";\r";
        nota += nomi[i];
    }
    nota += ".";
    Messaggio(Tr("Marivo: Fuori campo"), "S", "O", "O", NomeValore(gruppo, elemento),
              Tr("Con i dati inseriti questo valore eccede i limiti minimo-massimo."), nota);
}

bool ModuloDisponibile(int modulo) {
    if (Noto(Stato(elRi)) && Noto(Stato(elMo))) return true;
    const bool punti = modulo == moPunti;
    Errore(punti ? Tr("Marivo: Modulo Punti") : Tr("Marivo: Modulo Carta"),
           punti ? Tr("Niente da calcolare.") : Tr("Niente da visualizzare."));
    return false;
}
