#pragma once
// Passages for the broken-line tests, entered as the main window enters them: each value stored as
// entered, Metodo cleared, then the solver.

#include <gtest/gtest.h>

#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace prova {

inline double Giorno(int anno, int mese, int giorno) {
    return static_cast<double>(GiornoDaData(anno, mese, giorno));
}

// One keyed-in value followed by the solve; true when the solve succeeded.
inline bool Inserisci(int g, int e, double valore) {
    return InserisciValore({g, e}, valore);
}

struct TPassaggio {
    double LatA = 0, LonA = 0, LatB = 0, LonB = 0;
    double Vp = 0;            // 0: not entered
    double OraPartenza = -1;  // local time; < 0: not entered
    double DataPartenza = 0;  // local date; 0: not entered
};

// Enters the passage; fails the test when the solver refuses it.
inline void Prepara(const TPassaggio& p) {
    ASSERT_TRUE(Inserisci(grPartenza, 0, p.LatA));
    ASSERT_TRUE(Inserisci(grPartenza, 1, p.LonA));
    ASSERT_TRUE(Inserisci(grArrivo, 0, p.LatB));
    ASSERT_TRUE(Inserisci(grArrivo, 1, p.LonB));
    if (p.Vp > 0) {
        ASSERT_TRUE(Inserisci(grPercorso1, 1, p.Vp));
    }
    if (p.OraPartenza >= 0) {
        ASSERT_TRUE(Inserisci(grPartenza, 2, p.OraPartenza));
    }
    if (p.DataPartenza > 0) {
        ASSERT_TRUE(Inserisci(grPartenza, 3, p.DataPartenza));
    }
}

// Lisbon 38°42'N 9°08'W to New York 40°42'N 74°01'W: the vertex (44.6 N, 44.8 W) lies between.
inline TPassaggio Lisbona(double vp = 0, double ora = -1, double data = 0) {
    return {38.7, -(9 + 8.0 / 60), 40.7, -(74 + 1.0 / 60), vp, ora, data};
}

}  // namespace prova

namespace prova {

// Passages between ports of the ports list (PORTI.TXT), from the first to the second.
inline TPassaggio GenovaNewYork(double vp = 0) {
    return {44.41, 8.93, 40.70, -74.02, vp, -1, 0};
}
inline TPassaggio YokohamaSanFrancisco(double vp = 0) {
    return {35.45, 139.65, 37.80, -122.40, vp, -1, 0};
}
inline TPassaggio CittaDelCapoMelbourne(double vp = 0) {
    return {-33.91, 18.43, -37.84, 144.92, vp, -1, 0};
}
inline TPassaggio NapoliPalermo(double vp = 0) {
    return {40.84, 14.26, 38.13, 13.37, vp, -1, 0};
}

}  // namespace prova
