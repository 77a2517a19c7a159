#pragma once
// The typical passage of the benchmarks, Genoa to New York: both positions, the speed and the
// departure's local time and date, entered as the keypad stores them (not yet solved); the 60-point
// line of the exports; the folder of the shipped files.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

// The seven entries, in the order the user keys them in.
inline std::array<TInserimento, 7> VociPassaggio() {
    return {{{elPaLa, 44.4},
             {elPaLo, 8.9},
             {elArLa, 40.7},
             {elArLo, -74.0},
             {elVp, 12},
             {elPaOraF, 14.5},
             {elPaDataF, static_cast<double>(GiornoDaData(2024, 3, 10))}}};
}

inline void InserisciPassaggio() {
    for (const TInserimento& v : VociPassaggio()) ImpostaValore(v.Elemento, v.Valore, svInserito);
}

// The passage solved and broken by the great-circle equation with 58 intermediate points, with
// times: 60 points. Messages are answered with their default button.
inline TListaPunti Linea60Punti() {
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    AzzeraStatoProgramma();
    InserisciPassaggio();
    Risolvi();
    Descrizione() = "Genova - New York";
    if (AttivaSpezzata() != eaApplicato) std::abort();
    ParametriIniziali(mtEquazioneCircolo);
    ValoriSpezzata().NrPt = NrPtMassimo;
    ConvertiParametro(ppNrPt, mtEquazioneCircolo);
    ScriviParametriSchema();
    Spezzata().ParametroImpostato = ppNrPt;
    if (!ImpostaMetodo(mtEquazioneCircolo)) std::abort();
    TListaPunti lista = ListaPunti(mtEquazioneCircolo);
    if (lista.Punti.size() != 60 || !lista.OrariDisponibili) std::abort();
    return lista;
}

// risorse/ of the sources, with its separator.
inline std::string CartellaRisorse() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "risorse").string() + '/';
}
