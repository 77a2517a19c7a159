// The points module's activation and its menu commands over arbitrary schemas and points records.
//
// Input: byte 0 is the mode. Bit 0 clear: the schema comes from the solver, with departure and
// arrival taken from four 16-bit fields (bit 1 adds a speed, bit 2 a departure time and date from
// the next bytes); bit 0 set: the 24 values (doubles) and 24 states are raw bytes. Bits 3..5 count
// raw overrides of single elements (index, double, state) that follow. Then come the 1164 bytes of
// a points file (zeros when the input is shorter), read with the points-file decoder, and
// finally up to 24 commands: activation, method choice, NrPt, DLonP, LatLim, DmP/DtP entries with
// values from the input, none of them limited to the ranges the keypad would allow.
//
// Besides the sanitizers (no index of the 70 points, legs or times outside 0..69), it checks that
// an applied method leaves a line of at most 60 points with finite totals and Metodo (1..4,
// computed, or entered after the user's choice), that a refused choice of a method leaves its
// parameters and Metodo as they were, and that a route without a broken line leaves Metodo empty.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "LettoreFuzz.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

void Verifica(bool condizione, const char* cosa) {
    if (!condizione) {
        std::fprintf(stderr, "violato: %s\n", cosa);
        std::abort();
    }
}

void SchemaRisolto(Lettore& l, std::uint8_t modo) {
    const auto lat = [&] { return -89.9 + 179.8 * l.Parola() / 65535.0; };
    const auto lon = [&] { return -180.0 + 360.0 * l.Parola() / 65535.0; };
    InserisciValore(elPaLa, lat());
    InserisciValore(elPaLo, lon());
    InserisciValore(elArLa, lat());
    InserisciValore(elArLo, lon());
    if (modo & 2) InserisciValore(elVp, 1 + l.Byte() * 0.39);
    if (modo & 4) {
        InserisciValore(elPaOraF, l.Byte() % 24);
        InserisciValore(elPaDataF, static_cast<double>(GiornoDaData(2024, 1, 1)) + l.Byte() * 2);
    }
}

void SchemaGrezzo(Lettore& l) {
    TSchema& s = Schema();
    for (auto& riga : s.Valori)
        for (double& v : riga) v = l.Reale();
    for (auto& riga : s.Stati)
        for (std::int8_t& st : riga) st = static_cast<std::int8_t>(l.Byte());
}

void VerificaApplicato(std::int8_t stato = svCalcolato) {
    const TSpezzata& sp = Spezzata();
    Verifica(sp.UltimoPunto <= 60, "UltimoPunto entro 60");
    Verifica(std::isfinite(sp.MlSpezzata) && std::isfinite(sp.DtSpezzata), "totali finiti");
    const double m = Valore(elMetodo);
    Verifica(m >= 1 && m <= 4 && Stato(elMetodo) == stato, "Metodo applicato");
}

// What a method choice may replace, and Metodo with what it remembers, as bytes (NaN included).
struct TParametri {
    std::string byte;
    bool operator==(const TParametri&) const = default;
};
template <typename T>
void Aggiungi(std::string& r, const T& x) {
    r.append(reinterpret_cast<const char*>(&x), sizeof x);
}
TParametri Parametri() {
    const TSpezzata& sp = Spezzata();
    const TValoriSpezzata& w = ValoriSpezzata();
    std::string r;
    for (const TElemento x : {elMetodo, elDLonPNrPt}) {
        Aggiungi(r, Valore(x));
        Aggiungi(r, Stato(x));
    }
    Aggiungi(r, ValorePrecedente(elMetodo));
    Aggiungi(r, StatoPrecedente(elMetodo));
    Aggiungi(r, sp.ParametroImpostato);
    Aggiungi(r, sp.ParametroPratico);
    Aggiungi(r, sp.LatLim);
    Aggiungi(r, sp.DtP);
    Aggiungi(r, sp.DmP);
    Aggiungi(r, sp.MlSpezzata);
    Aggiungi(r, sp.DtSpezzata);
    Aggiungi(r, w.NrPt);
    Aggiungi(r, w.DLonP);
    Aggiungi(r, w.DLonA1);
    Aggiungi(r, w.DLonB2);
    return {r};
}

int Metodo() {
    const double v = Valore(elMetodo);
    return v >= 0 && v <= 4 ? static_cast<int>(v) : 0;
}

void Imposta(int m) {
    if (ImpostaMetodo(m)) VerificaApplicato();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    AzzeraStatoProgramma();

    Lettore l(dati, n);
    const std::uint8_t modo = l.Byte();
    if (modo & 1) {
        SchemaGrezzo(l);
    } else {
        SchemaRisolto(l, modo);
    }
    for (int i = (modo >> 3) & 7; i > 0; --i) {
        const int indice = l.Byte() % (NumeroGruppi * NumeroElementi);
        Schema().Valori[indice / NumeroElementi][indice % NumeroElementi] = l.Reale();
        Schema().Stati[indice / NumeroElementi][indice % NumeroElementi] =
            static_cast<std::int8_t>(l.Byte());
    }
    std::string record(l.Blocco(DimensioneSpezzata));
    record.resize(DimensioneSpezzata, '\0');
    Verifica(DecodificaSpezzata(record, Spezzata()), "record di 1164 byte");

    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();
    for (int comandi = 0; comandi < 24 && !l.Finito(); ++comandi) {
        switch (l.Byte() % 7) {
            case 0: {
                const TEsitoAttivazione esito = AttivaSpezzata();
                if (esito == eaApplicato) VerificaApplicato();
                if (esito == eaImpossibile) {
                    Verifica(Stato(elMetodo) == svVuoto, "Metodo vuoto");
                }
                break;
            }
            case 1: {
                const int m = l.Byte() % 6;
                if (m == 0) {
                    const int scelto = MetodoAutomatico();
                    Verifica(scelto >= 1 && scelto <= 4, "scelta automatica 1..4");
                }
                const TParametri prima = Parametri();
                if (ScegliMetodo(m)) {
                    VerificaApplicato(m == 0 ? svCalcolato : svInserito);
                } else {
                    Verifica(Parametri() == prima, "scelta rifiutata: parametri come prima");
                }
                break;
            }
            case 2:
                w.NrPt = l.Byte();
                ConvertiParametro(ppNrPt, Metodo());
                Imposta(Metodo());
                break;
            case 3:
                w.DLonP = l.Reale();
                ConvertiParametro(ppDLonP, Metodo());
                Imposta(Metodo());
                break;
            case 4:
                sp.LatLim = l.Reale();
                CalcolaVerticiParallelo();
                Imposta(mtParalleloLimite);
                break;
            case 5:
                sp.ParametroPratico = l.Byte();
                sp.DmP = l.Reale();
                sp.DtP = l.Reale();
                Imposta(mtPratico);
                break;
            default: {
                // What the window reads for its menus and entries.
                const TLimitiParametri lp = LimitiParametri(Metodo());
                const TLimitiPratico pr = LimitiPratico();
                Verifica(!lp.Validi || lp.DLonPMin <= lp.DLonPMax, "limiti DLonP ordinati");
                Verifica(pr.DtPMin >= 1 && pr.DtPMin <= 192, "DtP minimo");
                CampoLatLim();
                break;
            }
        }
    }
    return 0;
}
