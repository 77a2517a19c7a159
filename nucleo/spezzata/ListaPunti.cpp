/*
 * Takes a snapshot of the current broken line and turns it into the texts of a list. ListaPunti
 * reads the shared record and working values once; the field and line functions then work from the
 * snapshot alone, so they stay consistent if the record changes. EtichettaPunto is the exception
 * and reads the current record. Point lines join their columns with spaces and their times with
 * commas, and DividiRiga cuts at those same commas.
 */
#include "nucleo/spezzata/ListaPunti.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// Every index the methods can reach lies in the record; a record read from a file may say more.
int UltimoNellaLista() {
    return std::min<int>(Spezzata().UltimoPunto, NumeroPunti - 1);
}

std::string Numero(int n) {
    std::string s = std::to_string(n);
    if (s.size() < 2) s.insert(0, 2 - s.size(), ' ');
    return s;
}

bool Indice(int i, std::size_t quanti) {
    return i >= 0 && static_cast<std::size_t>(i) < quanti;
}

}  // namespace

namespace {

struct TEtichetta {
    std::string Testo;
    TTipoRiga Tipo;
};

// The ends are tested first, so they keep their letters whatever the method. Numbers skip the
// lettered vertices: with n = 3, method 1 with the vertex inside gives 1, 2, 3, V, 4 for indices 1
// to 5; with n = 2, method 2 gives 1, 2, V', V", 3.
TEtichetta Etichetta(int i, int metodo) {
    const int ultimo = UltimoNellaLista();
    if (i == 0) return {"A", trEstremo};
    if (i == ultimo) return {"B", trEstremo};
    const int n = Spezzata().PuntiPrimaVertice;
    if (metodo == mtCoordinateVertice && ValoriSpezzata().VerticeInterno) {
        if (i == n + 1) return {"V", trVertice};
        return {Numero(i < n + 1 ? i : i - 1), trPunto};
    }
    if (metodo == mtParalleloLimite) {
        if (i == n + 1) return {"V'", trVertice};
        if (i == n + 2) return {"V\"", trVertice};
        return {Numero(i < n + 1 ? i : i - 2), trPunto};
    }
    return {Numero(i), trPunto};
}

}  // namespace

std::string EtichettaPunto(int i, int metodo) {
    return Etichetta(i, metodo).Testo;
}

TTipoRiga TipoRiga(const TListaPunti& lista, int k) {
    if (k < 0 || k % 2 == 1 || !Indice(k / 2, lista.Punti.size())) return trTratto;
    return lista.Punti[k / 2].Tipo;
}

TListaPunti ListaPunti(int metodo) {
    const TSpezzata& sp = Spezzata();
    const TValoriSpezzata& w = ValoriSpezzata();
    TListaPunti lista;
    lista.Metodo = metodo;
    lista.OrariDisponibili = w.OrariDisponibili;
    lista.DtDisponibile = w.DtDisponibile;
    const int ultimo = UltimoNellaLista();
    for (int i = 0; i <= ultimo; ++i) {
        TEtichetta etichetta = Etichetta(i, metodo);
        TPuntoLista p{
            std::move(etichetta.Testo), sp.Punti[i].Lat, sp.Punti[i].Lon, 0, 0, etichetta.Tipo};
        // Without a speed and a departure time the table of times is not filled for this line, so
        // the times stay 0 rather than repeating entries of an earlier one.
        if (w.OrariDisponibili) {
            p.Tm = w.Orari[i].Tm;
            p.tf = w.Orari[i].tf;
        }
        lista.Punti.push_back(std::move(p));
        if (i < ultimo) {
            const TTratto& t = w.Tratti[i];
            lista.Tratti.push_back({t.Rv, t.ml, w.DtDisponibile ? t.Dt : 0});
        }
    }
    return lista;
}

std::string TestoDataOraPunto(double dataOra) {
    return FormattaDataOra(dataOra, "hh\":\"nn\":\"ss  dd\"-\"mm\"-\"yyyy");
}

std::array<std::string, 3> CampiPunto(const TListaPunti& lista, int i) {
    if (!Indice(i, lista.Punti.size())) return {};
    const TPuntoLista& p = lista.Punti[i];
    // The computed state makes a coordinate of exactly 0 print as a value instead of the
    // empty-value text.
    return {p.Etichetta, FormattaValore(tvLatitudine, p.Lat, svCalcolato),
            FormattaValore(tvLongitudine, p.Lon, svCalcolato)};
}

std::array<std::string, 3> CampiTratto(const TListaPunti& lista, int i) {
    if (!Indice(i, lista.Tratti.size())) return {};
    const TTrattoLista& t = lista.Tratti[i];
    return {FormattaValore(tvRotta, t.Rv, svCalcolato),
            FormattaValore(tvCammino, t.ml, svCalcolato),
            lista.DtDisponibile ? FormattaValore(tvIntervallo, t.Dt, svCalcolato) : std::string()};
}

std::string RigaPunto(const TListaPunti& lista, int i) {
    if (!Indice(i, lista.Punti.size())) return {};
    const auto c = CampiPunto(lista, i);
    std::string riga = c[0] + "  " + c[1] + "  " + c[2];
    if (lista.OrariDisponibili) {
        const TPuntoLista& p = lista.Punti[i];
        riga += ',';
        riga += TestoDataOraPunto(p.tf);
        riga += ',';
        riga += TestoDataOraPunto(p.Tm);
    }
    return riga;
}

std::string RigaTratto(const TListaPunti& lista, int i) {
    if (!Indice(i, lista.Tratti.size())) return {};
    const auto c = CampiTratto(lista, i);
    std::string riga = c[0] + "  " + c[1];
    if (lista.DtDisponibile) riga += "  " + c[2];
    return riga;
}

std::vector<std::string> RigheLista(const TListaPunti& lista) {
    std::vector<std::string> righe;
    const int punti = static_cast<int>(lista.Punti.size());
    for (int i = 0; i < punti; ++i) {
        righe.push_back(RigaPunto(lista, i));
        // No leg follows B, so n points give 2n - 1 lines, in the order TipoRiga expects.
        if (i + 1 < punti) righe.push_back(RigaTratto(lista, i));
    }
    return righe;
}

std::array<std::string, 3> DividiRiga(std::string_view riga) {
    std::array<std::string, 3> parti;
    // Two cuts at most: a further comma stays in the last part, so "a,b,c,d" gives "a", "b" and
    // "c,d".
    for (std::size_t k = 0; k < parti.size() - 1; ++k) {
        const std::size_t virgola = riga.find(',');
        if (virgola == std::string_view::npos) {
            parti[k] = riga;
            return parti;
        }
        parti[k] = riga.substr(0, virgola);
        riga.remove_prefix(virgola + 1);
    }
    parti.back() = riga;
    return parti;
}

std::string SenzaSpazi(std::string_view testo) {
    const std::size_t inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos) return {};
    // A character other than a space exists here, so the last one is at or after inizio; " 7"
    // gives "7".
    const std::size_t fine = testo.find_last_not_of(' ');
    return std::string(testo.substr(inizio, fine - inizio + 1));
}
