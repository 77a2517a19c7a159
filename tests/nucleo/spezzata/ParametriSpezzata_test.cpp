#include "nucleo/spezzata/ParametriSpezzata.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

class ParametriSpezzata : public StatoPulito {
  protected:
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();

    // The latitudes CampoLatLim and LatLimStagionale read; month 0 leaves the arrival date empty.
    static void Latitudini(double latA, double latB, double v1, int mese) {
        ImpostaValore(grPartenza, 0, latA, svInserito);
        ImpostaValore(grArrivo, 0, latB, svInserito);
        ImpostaValore(grPercorso1, 3, v1, svCalcolato);
        if (mese > 0) ImpostaValore(grArrivo, 3, prova::Giorno(2024, mese, 15), svCalcolato);
    }
    static void Rotta(double ml, double vp) {
        ImpostaValore(grPercorso2, 0, ml, svCalcolato);
        ImpostaValore(grPercorso1, 1, vp, svInserito);
    }
};

// ---------------------------------------------------------------------------------------------
// CampoLatLim

struct TCasoLatLim {
    const char* nome;
    double latA, latB, v1;
    int mese;  // 0: no arrival date
    double latLim, minimo, massimo;
};

const std::vector<TCasoLatLim> CasiLatLim = {
    // Higher endpoint 35.2, vertex 52.6, July: L = 36, U = 53, the seasonal 48 fits.
    {"NordLuglio", 30, 35.2, 52.6, 7, 48, 36, 53},
    // The same in the south without an arrival date: a quarter of the way from L to U.
    {"SudSenzaData", -30, -35.2, -52.6, 0, -40.25, -53, -36},
    // Vertex 47.6 in August: U = 48 equals the seasonal value, which is taken.
    {"StagionaleUgualeAlVertice", 30, 35, 47.6, 8, 48, 36, 48},
    // The seasonal value above the vertex is brought down to U.
    {"StagionaleOltreIlVertice", 20, 30, 44.2, 7, 44, 31, 44},
    // The seasonal value below the endpoints is brought up to L.
    {"StagionaleSottoGliEstremi", 45, 30, 60, 1, 46, 46, 60},
    // Southern summer gives −48 within −53..−36.
    {"SudDicembre", -35.2, -30, -52.6, 12, -48, -53, -36},
    // The larger endpoint is taken whichever end it is (here A).
    {"EstremoPiuAltoInPartenza", 41.5, 38, 50, 0, ((42 + 50) / 2.0 + 42) / 2, 42, 50},
    // Rounding of the vertex takes halves to even: 52.5 gives 52.
    {"VerticeAllaMetaDelGrado", 30, 35, 52.5, 0, ((36 + 52) / 2.0 + 36) / 2, 36, 52},
    // Endpoints on both sides: the one in the vertex's hemisphere counts.
    {"EstremiOppostiVerticeNord", 20, -10, 40, 0, ((21 + 40) / 2.0 + 21) / 2, 21, 40},
    {"EstremiOppostiVerticeSud", 20, -10, -40, 0, ((-11 - 40) / 2.0 - 11) / 2, -40, -11},
    // No endpoint in the vertex's hemisphere: only the equator is kept clear (L = 1).
    {"NessunEstremoNellEmisfero", 0, -10, 20, 0, ((1 + 20) / 2.0 + 1) / 2, 1, 20},
    // Endpoints 45 and 40, vertex 45.4: |L| = 46 ≥ |U| = 45, no parallel.
    {"NessunoSpazio", 45, 40, 45.4, 7, 0, 45, 46},
};

class CampoLatLimCasi : public ParametriSpezzata,
                        public ::testing::WithParamInterface<TCasoLatLim> {};

TEST_P(CampoLatLimCasi, DefaultEIntervallo) {
    const TCasoLatLim& c = GetParam();
    Latitudini(c.latA, c.latB, c.v1, c.mese);
    EXPECT_DOUBLE_EQ(CampoLatLim(), c.latLim);
    EXPECT_DOUBLE_EQ(sp.LatLim, c.latLim);
    EXPECT_DOUBLE_EQ(w.LatLimMin, c.minimo);
    EXPECT_DOUBLE_EQ(w.LatLimMax, c.massimo);
    EXPECT_LE(w.LatLimMin, w.LatLimMax);
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoLatLim& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, CampoLatLimCasi, ::testing::ValuesIn(CasiLatLim),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ParametriSpezzata, CampoLatLimSenzaVerticeValidoNonDaParallelo) {
    for (double v1 : {NaN, Inf, 95.0, -91.0, 0.0}) {
        Latitudini(30, 35, v1, 7);
        sp.LatLim = 12;
        EXPECT_EQ(CampoLatLim(), 0) << v1;
        EXPECT_EQ(sp.LatLim, 0) << v1;
    }
}

// ---------------------------------------------------------------------------------------------
// LatLimStagionale

TEST_F(ParametriSpezzata, LatLimStagionaleSecondoMeseEdEmisfero) {
    struct TCaso {
        double v1;
        int mese;
        double atteso;
    };
    const TCaso casi[] = {
        {50, 6, 48},   {50, 7, 48},    {50, 8, 48},    {50, 5, 40},   {50, 9, 40},
        {50, 12, 40},  {0, 7, 48},     {-50, 12, -48}, {-50, 1, -48}, {-50, 2, -48},
        {-50, 3, -40}, {-50, 11, -40}, {-50, 7, -40},
    };
    for (const TCaso& c : casi) {
        AzzeraSchema();
        Latitudini(30, 35, c.v1, c.mese);
        EXPECT_EQ(LatLimStagionale(), c.atteso) << c.v1 << " mese " << c.mese;
    }
    AzzeraSchema();
    Latitudini(30, 35, 50, 0);
    EXPECT_EQ(LatLimStagionale(), 0);
}

TEST_F(ParametriSpezzata, LatLimStagionaleConDataNonValidaNonCade) {
    Latitudini(30, 35, 50, 0);
    for (double data : {NaN, Inf, -1e300, 1e300}) {
        ImpostaValore(grArrivo, 3, data, svCalcolato);
        EXPECT_EQ(LatLimStagionale(), 40);  // no month: not a summer month
    }
}

// ---------------------------------------------------------------------------------------------
// ConvertiParametro

struct TCasoConversione {
    const char* nome;
    int metodo;
    bool interno;
    double dlon, a1, b2;
    int nrpt;
    double dlonp;  // expected from nrpt
};

const std::vector<TCasoConversione> CasiConversione = {
    {"Metodo1Interno", 1, true, 60, 0, 0, 4, 10},
    {"Metodo1Esterno", 1, false, 60, 0, 0, 5, 10},
    {"Metodo1InternoVersoOvest", 1, true, -60, 0, 0, 4, -10},
    {"Metodo2SullaSomma", 2, true, 70, 30, -10, 6, 5},
    {"Metodo2VersoOvest", 2, true, -70, -30, 10, 6, -5},
    {"Metodo3", 3, false, -40, 0, 0, 3, -10},
};

class ConversioneCasi : public ParametriSpezzata,
                        public ::testing::WithParamInterface<TCasoConversione> {};

TEST_P(ConversioneCasi, NrPtDaDLonPEViceversa) {
    const TCasoConversione& c = GetParam();
    w.DLon = c.dlon;
    w.VerticeInterno = c.interno;
    w.DLonA1 = c.a1;
    w.DLonB2 = c.b2;
    w.NrPt = static_cast<std::uint8_t>(c.nrpt);
    ConvertiParametro(ppNrPt, c.metodo);
    EXPECT_DOUBLE_EQ(w.DLonP, c.dlonp);
    w.NrPt = 0;
    ConvertiParametro(ppDLonP, c.metodo);
    EXPECT_EQ(w.NrPt, c.nrpt);
    EXPECT_DOUBLE_EQ(w.DLonP, c.dlonp);  // stays as entered
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoConversione& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, ConversioneCasi, ::testing::ValuesIn(CasiConversione),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ParametriSpezzata, ConvertiDLonPUgualeAUnQuartoDaDuePunti) {
    for (double a : {20.0, 37.3, 100.0, 179.9}) {
        w.DLon = -a;
        w.VerticeInterno = true;
        w.DLonP = -a / 4;
        ConvertiParametro(ppDLonP, mtCoordinateVertice);
        EXPECT_EQ(w.NrPt, 2) << a;
    }
}

TEST_F(ParametriSpezzata, ConvertiDLonPFuoriMisuraTieneNrPtNelByte) {
    w.DLon = 100;
    w.VerticeInterno = false;
    const struct {
        double dlonp;
        int nrpt;
    } casi[] = {{0, 255},   {1e-300, 255}, {-1e-300, 255}, {NaN, 0},
                {1e300, 0}, {Inf, 0},      {200, 0},       {0.1, 255}};
    for (const auto& c : casi) {
        w.DLonP = c.dlonp;
        ConvertiParametro(ppDLonP, mtCoordinateVertice);
        EXPECT_EQ(w.NrPt, c.nrpt) << c.dlonp;
    }
}

TEST_F(ParametriSpezzata, ConvertiConMetodoSenzaParametriNonCambiaNulla) {
    w.DLon = 60;
    w.NrPt = 7;
    w.DLonP = 3;
    for (int m : {0, 4, 5, -1}) {
        ConvertiParametro(ppNrPt, m);
        ConvertiParametro(ppDLonP, m);
    }
    ConvertiParametro(3, mtCoordinateVertice);
    EXPECT_EQ(w.NrPt, 7);
    EXPECT_EQ(w.DLonP, 3);
}

// ---------------------------------------------------------------------------------------------
// LimitiParametri

TEST_F(ParametriSpezzata, LimitiParametriPerMetodo) {
    struct TCaso {
        int metodo;
        bool interno;
        double dlon;
        int nrptMin, nrptMax;
        double dlonpMin, dlonpMax;
    };
    const double A = 116;
    const TCaso casi[] = {
        {1, true, A, 2, 57, A / 58, A / 4},     {1, false, A, 1, 58, A / 59, A / 2},
        {3, true, A, 1, 58, A / 59, A / 2},     {1, true, -A, 2, 57, -A / 4, -A / 58},
        {3, false, -A, 1, 58, -A / 2, -A / 59},
    };
    for (const TCaso& c : casi) {
        w.DLon = c.dlon;
        w.VerticeInterno = c.interno;
        const TLimitiParametri l = LimitiParametri(c.metodo);
        EXPECT_TRUE(l.Validi);
        EXPECT_EQ(l.NrPtMin, c.nrptMin);
        EXPECT_EQ(l.NrPtMax, c.nrptMax);
        EXPECT_DOUBLE_EQ(l.DLonPMin, c.dlonpMin);
        EXPECT_DOUBLE_EQ(l.DLonPMax, c.dlonpMax);
    }
    // Method 2 measures on S = |DLonA1| + |DLonB2|.
    w.DLon = -50;
    w.DLonA1 = -40;
    w.DLonB2 = 18;
    const TLimitiParametri l = LimitiParametri(mtParalleloLimite);
    EXPECT_EQ(l.NrPtMin, 1);
    EXPECT_EQ(l.NrPtMax, 56);
    EXPECT_DOUBLE_EQ(l.DLonPMin, -58.0 / 3);
    EXPECT_DOUBLE_EQ(l.DLonPMax, -1.0);
}

TEST_F(ParametriSpezzata, LimitiParametriSenzaMetodoOSenzaAmpiezzaNonValidi) {
    w.DLon = 40;
    for (int m : {0, 4, 9, -2}) EXPECT_FALSE(LimitiParametri(m).Validi) << m;
    for (double dlon : {0.0, NaN, Inf}) {
        w.DLon = dlon;
        EXPECT_FALSE(LimitiParametri(mtEquazioneCircolo).Validi) << dlon;
    }
}

// ---------------------------------------------------------------------------------------------
// LimitiPratico

TEST_F(ParametriSpezzata, LimitiPraticoCentoMiglia) {
    Rotta(100, 10);
    const TLimitiPratico l = LimitiPratico();
    EXPECT_EQ(l.DtPMin, 1);
    EXPECT_EQ(l.DtPMax, 6);
    EXPECT_EQ(l.DmPMin, 10);
    EXPECT_EQ(l.DmPMax, 60);
}

TEST_F(ParametriSpezzata, LimitiPraticoTagliaOltre999Miglia) {
    // 96 h at 20 kn is 1920 miles, below ml but beyond 999.9: halved to 48 h, 960 miles.
    Rotta(5000, 20);
    const TLimitiPratico l = LimitiPratico();
    EXPECT_EQ(l.DtPMax, 48);
    EXPECT_EQ(l.DmPMax, 960);
    EXPECT_EQ(l.DtPMin, 8);  // 5000 / 80 = 62.5 legs at 4 h, 31.25 at 8 h
    EXPECT_EQ(l.DmPMin, 160);
}

TEST_F(ParametriSpezzata, LimitiPraticoFinisconoConValoriAssurdi) {
    const struct {
        double ml, vp;
    } casi[] = {{0, 10}, {-5, 10}, {100, 0}, {NaN, 10}, {100, NaN}, {1e300, 1}, {100, Inf}};
    for (const auto& c : casi) {
        Rotta(c.ml, c.vp);
        const TLimitiPratico l = LimitiPratico();
        EXPECT_GE(l.DtPMax, 0);
        EXPECT_LE(l.DtPMax, 96);
        EXPECT_GE(l.DtPMin, 1);
        EXPECT_LE(l.DtPMin, 192);
    }
}

// ---------------------------------------------------------------------------------------------
// CalcolaVerticiParallelo

TEST_F(ParametriSpezzata, VerticiDelParalleloToccanoIlParallelo) {
    // The great circle with vertex at (LatLim, λ') passes through A: tan φA = tan LatLim
    // cos(λ'−λA).
    for (double dlon : {60.0, -60.0}) {
        Latitudini(30, 35, 50, 0);
        w.DLon = dlon;
        sp.LatLim = 45;
        CalcolaVerticiParallelo();
        const double t = std::tan(45 * GradiRadianti);
        EXPECT_NEAR(std::tan(30 * GradiRadianti), t * std::cos(w.DLonA1 * GradiRadianti), 1e-12);
        EXPECT_NEAR(std::tan(35 * GradiRadianti), t * std::cos(w.DLonB2 * GradiRadianti), 1e-12);
        EXPECT_EQ(Segno(w.DLonA1), Segno(dlon));
        EXPECT_EQ(Segno(w.DLonB2), -Segno(dlon));
    }
}

// ---------------------------------------------------------------------------------------------
// ParametriIniziali

struct TCasoIniziali {
    const char* nome;
    int metodo;
    bool interno;
    double dlon;
    int parametro;
    int nrpt;
    double dlonp;
};

const std::vector<TCasoIniziali> CasiIniziali = {
    {"Metodo1CortoInterno", 1, true, 20, ppNrPt, 2, 5},
    {"Metodo1CortoEsterno", 1, false, 20, ppNrPt, 3, 5},
    {"Metodo1CortoVersoOvest", 1, true, -20, ppNrPt, 2, -5},
    // −5, −10 and −15: at −15 NrPt = Trunc(100/15) − 2 = 4 ≤ 7.
    {"Metodo1LungoInternoVersoOvest", 1, true, -100, ppDLonP, 4, -15},
    // Without the vertex: 100/15 − 1 = 5 ≤ 6.
    {"Metodo1LungoEsterno", 1, false, 100, ppDLonP, 5, 15},
    {"Metodo1SogliaTrenta", 1, false, 30, ppDLonP, 5, 5},
    {"Metodo3Corto", 3, false, -17, ppNrPt, 1, -8.5},
    // 60/5 − 1 = 11 > 8; 60/10 − 1 = 5.
    {"Metodo3Lungo", 3, false, 60, ppDLonP, 5, 10},
    {"Metodo3Soglia", 3, false, 17.5, ppDLonP, 2, 5},
    {"Metodo3MezzoGiro", 3, false, 180, ppDLonP, 8, 20},
};

class InizialiCasi : public ParametriSpezzata,
                     public ::testing::WithParamInterface<TCasoIniziali> {};

TEST_P(InizialiCasi, DefaultNelRecordENelloSchema) {
    const TCasoIniziali& c = GetParam();
    w.DLon = c.dlon;
    w.VerticeInterno = c.interno;
    ParametriIniziali(c.metodo);
    EXPECT_EQ(sp.ParametroImpostato, c.parametro);
    EXPECT_EQ(w.NrPt, c.nrpt);
    EXPECT_DOUBLE_EQ(w.DLonP, c.dlonp);
    // Element 5 of group 2 keeps DLonP as its value and NrPt as its raw state byte.
    EXPECT_DOUBLE_EQ(Schema().Valori[grPercorso2][5], c.dlonp);
    EXPECT_EQ(static_cast<std::uint8_t>(Schema().Stati[grPercorso2][5]), c.nrpt);
    // The defaults lie within the ranges the points window offers.
    const TLimitiParametri l = LimitiParametri(c.metodo);
    EXPECT_GE(w.NrPt, l.NrPtMin);
    EXPECT_LE(w.NrPt, l.NrPtMax);
    EXPECT_GE(w.DLonP, l.DLonPMin);
    EXPECT_LE(w.DLonP, l.DLonPMax);
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoIniziali& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, InizialiCasi, ::testing::ValuesIn(CasiIniziali),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ParametriSpezzata, ParametriIniziali2CortoEDiviso) {
    // Endpoints just below the parallel (L = 45, U = 46, LatLim 45.25): S is small, one point
    // at a third of S.
    Latitudini(44.96, 44.9, 46.4, 0);
    w.DLon = -12;
    w.VerticeInterno = true;
    ParametriIniziali(mtParalleloLimite);
    EXPECT_DOUBLE_EQ(sp.LatLim, 45.25);
    const double s = std::fabs(w.DLonA1) + std::fabs(w.DLonB2);
    ASSERT_LE(s, 17.5);
    EXPECT_EQ(sp.ParametroImpostato, ppNrPt);
    EXPECT_EQ(w.NrPt, 1);
    EXPECT_DOUBLE_EQ(w.DLonP, -s / 3);

    // A high parallel over lower endpoints: S beyond 17.5, DLonP by steps of 5.
    Latitudini(20, 25, 60, 0);
    w.DLon = 100;
    ParametriIniziali(mtParalleloLimite);
    const double s2 = std::fabs(w.DLonA1) + std::fabs(w.DLonB2);
    ASSERT_GT(s2, 17.5);
    EXPECT_EQ(sp.ParametroImpostato, ppDLonP);
    EXPECT_EQ(std::fmod(w.DLonP, 5), 0);
    EXPECT_LE(w.NrPt, 6);
    EXPECT_EQ(w.NrPt, static_cast<int>(s2 / w.DLonP) - 2);
    EXPECT_GT(static_cast<int>(s2 / (w.DLonP - 5)) - 2, 6);
}

TEST_F(ParametriSpezzata, ParametriIniziali4) {
    const struct {
        double ml, vp, dtp;
    } casi[] = {
        {100, 10, 2},    // 10 legs at 1 h already: the next interval
        {1000, 10, 3},   // 100 legs at 1 h, 50 at 2 h: 3 h
        {58, 1, 2},      // exactly 58 legs at 1 h
        {5800, 1, 192},  // 60.4 legs at 96 h: 192 h
        {1e6, 1, 192},   // beyond 192 h the counter would wrap: it stops there
        {1000, 0, 192},  // no speed: no interval ever fits, and the search still ends
    };
    for (const auto& c : casi) {
        Rotta(c.ml, c.vp);
        sp.ParametroPratico = 0;
        ParametriIniziali(mtPratico);
        EXPECT_EQ(sp.ParametroPratico, ppDtP);
        EXPECT_EQ(sp.DtP, c.dtp) << c.ml << " " << c.vp;
        EXPECT_EQ(sp.DmP, c.dtp * c.vp);
    }
    // Method 4 leaves the schema's copies of NrPt and DLonP alone.
    EXPECT_EQ(Schema().Valori[grPercorso2][5], 0);
    EXPECT_EQ(Schema().Stati[grPercorso2][5], 0);
}

TEST_F(ParametriSpezzata, ParametriInizialiConDLonNonFinitoFinisce) {
    for (double dlon : {NaN, Inf, -Inf, 1e300}) {
        for (int m : {1, 3}) {
            w.DLon = dlon;
            ParametriIniziali(m);  // must end
            EXPECT_LE(std::fabs(w.DLonP), 360) << dlon;
        }
    }
    // Method 2 without a parallel: S is NaN, the search still ends.
    Latitudini(50, 55, 52, 0);
    w.DLon = 40;
    ParametriIniziali(mtParalleloLimite);
    EXPECT_EQ(sp.LatLim, 0);
    EXPECT_LE(std::fabs(w.DLonP), 360);
}

TEST_F(ParametriSpezzata, ParametriInSchemaConTuttoIlByte) {
    for (int n : {0, 1, 127, 128, 200, 255}) {
        w.NrPt = static_cast<std::uint8_t>(n);
        w.DLonP = -n * 0.5;
        ScriviParametriSchema();
        w = TValoriSpezzata{};
        LeggiParametriSchema();
        EXPECT_EQ(w.NrPt, n);
        EXPECT_EQ(w.DLonP, -n * 0.5);
    }
}

}  // namespace
