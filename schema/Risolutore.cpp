#include "schema/Risolutore.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "schema/CanaleMessaggi.h"
#include "schema/Lossodromia.h"
#include "schema/Ortodromia.h"
#include "schema/Schema.h"
#include "schema/Tempo.h"

namespace {

struct TElemento {
    int Gruppo = -1;
    int Elemento = -1;
};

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
    TEsito (*Calcolo)(const TSchema&);
};

constexpr TElemento PaLa{0, 0}, PaLo{0, 1}, PaOraF{0, 2}, PaDataF{0, 3}, PaOraG{0, 4},
    PaDataG{0, 5};
constexpr TElemento ArLa{3, 0}, ArLo{3, 1}, ArOraF{3, 2}, ArDataF{3, 3}, ArOraG{3, 4},
    ArDataG{3, 5};
constexpr TElemento Rv{1, 0}, Vp{1, 1}, Ri{1, 2}, V1La{1, 3}, V1Lo{1, 4};
constexpr TElemento Ml{2, 0}, Dt{2, 1}, Mo{2, 2}, V2La{2, 3}, V2Lo{2, 4};

double Valore(const TSchema& s, TElemento x) {
    return s.Valori[x.Gruppo][x.Elemento];
}

// date + hours / 24 of an end, from its time element and the date element that follows it.
double DataOra(const TSchema& s, TElemento ora) {
    return UnisciDataOra(s.Valori[ora.Gruppo][ora.Elemento + 1], Valore(s, ora));
}

// A date-time result is stored as time, then date.
TEsito EsitoDataOra(bool valido, double dataOra, TElemento fuoriCampo) {
    TEsito esito{valido, {}, fuoriCampo};
    DividiDataOra(dataOra, esito.Valori[1], esito.Valori[0]);
    return esito;
}

// Rules 1 to 4: an end's date-time moved between local and Greenwich time by its zone.
TEsito CambioFuso(const TSchema& s, bool (*cambio)(double, double, double&), TElemento ora,
                  TElemento longitudine, TElemento fuoriCampo) {
    double risultato = 0;
    const bool ok = cambio(DataOra(s, ora), Valore(s, longitudine), risultato);
    return EsitoDataOra(ok, risultato, fuoriCampo);
}

TEsito Regola1(const TSchema& s) {
    return CambioFuso(s, GreenwichDaLocale, PaOraF, PaLo, PaDataG);
}
TEsito Regola2(const TSchema& s) {
    return CambioFuso(s, GreenwichDaLocale, ArOraF, ArLo, ArDataG);
}
TEsito Regola3(const TSchema& s) {
    return CambioFuso(s, LocaleDaGreenwich, PaOraG, PaLo, PaDataF);
}
TEsito Regola4(const TSchema& s) {
    return CambioFuso(s, LocaleDaGreenwich, ArOraG, ArLo, ArDataF);
}

TEsito Regola5(const TSchema& s) {
    double ml = Valore(s, Ml), vp = Valore(s, Vp), dt = 0;
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {dt}, Dt};
}

TEsito Regola6(const TSchema& s) {
    double ml = 0, vp = Valore(s, Vp), dt = Valore(s, Dt);
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {ml}, Ml};
}

TEsito Regola7(const TSchema& s) {
    double ml = Valore(s, Ml), vp = 0, dt = Valore(s, Dt);
    const bool ok = CamminoVelocitaTempo(ml, vp, dt);
    return {ok, {vp}, Vp};
}

// TempoPartenzaArrivo computes the first of departure, arrival, interval that is 0. A source
// date-time of exactly 0 (possible only in a record read from a file) would make it compute the
// wrong quantity and report success; 0 lies before DataMinima, so it is out of range here.
TEsito Regola8(const TSchema& s) {
    double p = DataOra(s, PaOraG), dt = Valore(s, Dt), a = 0;
    const bool ok = p != 0 && TempoPartenzaArrivo(p, dt, a);
    return EsitoDataOra(ok, a, ArDataG);
}

TEsito Regola9(const TSchema& s) {
    double p = DataOra(s, PaOraG), dt = 0, a = DataOra(s, ArOraG);
    const bool ok = p != 0 && a != 0 && TempoPartenzaArrivo(p, dt, a);
    return {ok, {dt}, Dt};
}

TEsito Regola10(const TSchema& s) {
    double p = 0, dt = Valore(s, Dt), a = DataOra(s, ArOraG);
    const bool ok = TempoPartenzaArrivo(p, dt, a);
    return EsitoDataOra(ok, p, PaDataG);
}

TEsito Regola11(const TSchema& s) {
    TEsito esito{true, {}, {}};
    LossodromiaInversa(Valore(s, PaLa), Valore(s, PaLo), Valore(s, ArLa), Valore(s, ArLo),
                       esito.Valori[0], esito.Valori[1]);
    return esito;
}

TEsito Regola12(const TSchema& s) {
    double ri = 0, mo = 0, v1la = 0, v1lo = 0, v2lo = 0;
    OrtodromiaInversa(Valore(s, PaLa), Valore(s, PaLo), Valore(s, ArLa), Valore(s, ArLo), ri, mo,
                      v1la, v1lo, v2lo);
    return {true, {ri, mo, v1la, v1lo, -v1la, v2lo}, {}};
}

// An east–west course from a pole comes back invalid with the pole itself written (latitude ±90),
// so it is reported on the longitude and nothing is stored.
TEsito Regola13(const TSchema& s) {
    double lat = 0, lon = 0;
    const bool ok = LossodromiaDiretta(Valore(s, PaLa), Valore(s, PaLo), Valore(s, Rv),
                                       Valore(s, Ml), lat, lon);
    return {ok, {lat, lon}, std::fabs(lat) > 90 ? ArLa : ArLo};
}

constexpr TElemento BersagliPaG[] = {PaOraG, PaDataG};
constexpr TElemento BersagliArG[] = {ArOraG, ArDataG};
constexpr TElemento BersagliPaF[] = {PaOraF, PaDataF};
constexpr TElemento BersagliArF[] = {ArOraF, ArDataF};
constexpr TElemento BersaglioDt[] = {Dt};
constexpr TElemento BersaglioMl[] = {Ml};
constexpr TElemento BersaglioVp[] = {Vp};
constexpr TElemento BersagliLossodromia[] = {Rv, Ml};
constexpr TElemento BersagliOrtodromia[] = {Ri, Mo, V1La, V1Lo, V2La, V2Lo};
constexpr TElemento BersagliArrivo[] = {ArLa, ArLo};

constexpr TElemento SorgentiPaLocale[] = {PaLo, PaOraF, PaDataF};
constexpr TElemento SorgentiArLocale[] = {ArLo, ArOraF, ArDataF};
constexpr TElemento SorgentiPaGreenwich[] = {PaLo, PaOraG, PaDataG};
constexpr TElemento SorgentiArGreenwich[] = {ArLo, ArOraG, ArDataG};
constexpr TElemento SorgentiVpMl[] = {Vp, Ml};
constexpr TElemento SorgentiVpDt[] = {Vp, Dt};
constexpr TElemento SorgentiMlDt[] = {Ml, Dt};
constexpr TElemento SorgentiPartenzaDt[] = {PaOraG, PaDataG, Dt};
constexpr TElemento SorgentiPartenzaArrivo[] = {PaOraG, PaDataG, ArOraG, ArDataG};
constexpr TElemento SorgentiArrivoDt[] = {ArOraG, ArDataG, Dt};
constexpr TElemento SorgentiPosizioni[] = {PaLa, PaLo, ArLa, ArLo};
constexpr TElemento SorgentiRotta[] = {PaLa, PaLo, Rv, Ml};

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
    {11, 31, true, BersagliLossodromia, SorgentiPosizioni, Regola11},
    {12, 33, false, BersagliOrtodromia, SorgentiPosizioni, Regola12},
    {13, 42, true, BersagliArrivo, SorgentiRotta, Regola13},
};

constexpr bool EsitiBastano() {
    for (const TRegola& r : Regole)
        if (r.Bersagli.size() > MassimoBersagli || !TMarcheRegole::SlotValido(r.Slot)) return false;
    return true;
}
static_assert(EsitiBastano(), "every rule's targets fit in TEsito and its slot exists");

std::int8_t Stato(const TSchema& s, TElemento x) {
    return s.Stati[x.Gruppo][x.Elemento];
}

bool Scatta(const TSchema& s, const TRegola& r) {
    if (r.BersagliLiberi)
        for (const TElemento& b : r.Bersagli)
            if (Stato(s, b) >= svInserito) return false;
    const std::uint8_t marca = s.MarcheRegole[r.Slot];
    if (marca != 0 && marca != r.Marca) return false;
    for (const TElemento& x : r.Sorgenti)
        if (!Noto(Stato(s, x))) return false;
    return true;
}

// Element 5 of the second route column carries the points module's NrPt in its state byte, not a
// state: the solver neither reads nor compares it.
constexpr bool ParametriSpezzata(int gruppo, int elemento) {
    return gruppo == grPercorso2 && elemento == 5;
}

}  // namespace

bool PassoRisolutore() {
    TSchema& s = Schema();
    for (const TRegola& r : Regole) {
        if (!Scatta(s, r)) continue;
        s.MarcheRegole[r.Slot] = r.Marca;
        const TEsito esito = r.Calcolo(s);
        if (!esito.Valido) {
            SegnalaFuoriCampo(esito.FuoriCampo.Gruppo, esito.FuoriCampo.Elemento);
            return false;
        }
        for (std::size_t i = 0; i < r.Bersagli.size(); ++i)
            ImpostaValore(r.Bersagli[i].Gruppo, r.Bersagli[i].Elemento, esito.Valori[i],
                          svCalcolato);
    }
    return true;
}

bool Risolvi() {
    TSchema& s = Schema();
    TElemento mobile;
    for (int passo = 0; passo < PassiMassimiRisolutore; ++passo) {
        if (!PassoRisolutore()) return true;
        bool stabile = true;
        for (int g = 0; g < NumeroGruppi; ++g)
            for (int e = 0; e < NumeroElementi; ++e) {
                if (ParametriSpezzata(g, e) || !Calcolato(s.Stati[g][e])) continue;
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
    std::string nota = "Verifica a ritroso..\r";
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        if (i > 0) nota += ";\r";
        nota += nomi[i];
    }
    nota += ".";
    Messaggio("Marivo: Fuori campo", "S", "O", "O", NomeValore(gruppo, elemento),
              "Con i dati inseriti questo valore eccede i limiti minimo-massimo.", nota);
}

bool ModuloDisponibile(int modulo) {
    const TSchema& s = Schema();
    if (Noto(s.Stati[grPercorso1][2]) && Noto(s.Stati[grPercorso2][2])) return true;
    const bool punti = modulo == moPunti;
    Messaggio(punti ? "Marivo: Modulo Punti" : "Marivo: Modulo Carta", "!", "O", "O",
              punti ? "Niente da calcolare." : "Niente da visualizzare.", "", "");
    return false;
}
