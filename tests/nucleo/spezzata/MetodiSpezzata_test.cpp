#include "nucleo/spezzata/MetodiSpezzata.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ImprontaStato.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

using prova::Giorno;
using prova::Lisbona;
using prova::TPassaggio;

const TPassaggio VerticeEsterno = {30, 0, -10, 60};  // V1 38.25 N 42.92 W, behind A
const TPassaggio Giappone = {40, 140, 35, -125};     // across the 180° meridian, vertex inside
const TPassaggio Australe = {-30, -10, -45, -80};
const TPassaggio Polare = {80, 0, 80, 170};  // vertex near 89 N
const TPassaggio Equatore = {0, -10, 0, 50};

TPassaggio ConOrari(TPassaggio p, int mese = 1) {
    p.Vp = 12;
    p.OraPartenza = 8;
    p.DataPartenza = Giorno(2024, mese, 1);
    return p;
}

double V(int g, int e) {
    return Schema().Valori[g][e];
}
int Stato(int g, int e) {
    return Schema().Stati[g][e];
}

class MetodiSpezzata : public StatoPulito {
  protected:
    TValoriSpezzata& w = ValoriSpezzata();
    TSpezzata& sp = Spezzata();

    void Prepara(const TPassaggio& p) { ASSERT_NO_FATAL_FAILURE(prova::Prepara(p)); }

    void AttendiMessaggio(std::size_t i, const std::string& titolo, const std::string& icona,
                          const std::string& testata, const std::string& testo) {
        ASSERT_LT(i, messaggi.chiamate.size());
        ControllaMessaggio(messaggi.chiamate[i], {titolo, icona, "O", "O", testata, testo, ""});
    }
    void AttendiNonApplicato(std::size_t i) {
        AttendiMessaggio(i, "Marivo: Modulo Punti", "S",
                         "Errore inaspettato:", "Il metodo non è stato applicato.");
    }

    // Position along the route, 0 at A and |DLon| at B, of a longitude.
    double Progresso(double lon) const {
        const double d = NormalizzaLongitudine(lon - V(grPartenza, 1));
        return w.DLon < 0 ? -d : d;
    }
    // Every point lies on the way from A to B and no point turns back.
    void AttendiSenzaRitorni() const {
        const int ultimo = sp.UltimoPunto;
        ASSERT_LE(ultimo, 60);
        EXPECT_EQ(sp.Punti[0].Lat, V(grPartenza, 0));
        EXPECT_EQ(sp.Punti[ultimo].Lat, V(grArrivo, 0));
        EXPECT_EQ(sp.Punti[ultimo].Lon, V(grArrivo, 1));
        const double margine = 1e-9;
        for (int i = 1; i <= ultimo; ++i) {
            EXPECT_TRUE(std::fabs(sp.Punti[i].Lat) <= 90) << i;
            EXPECT_GE(Progresso(sp.Punti[i].Lon) + margine, Progresso(sp.Punti[i - 1].Lon)) << i;
            EXPECT_LE(Progresso(sp.Punti[i].Lon), std::fabs(w.DLon) + margine) << i;
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Method 1 with the vertex inside: how many points precede V.

struct TCasoVertice {
    const char* nome;
    double dlonavSuPasso;  // |DLonAV| / |DLonP|
    int nrpt;
    int primaVertice;
};

const std::vector<TCasoVertice> CasiVertice = {
    {"PrimoTrattoUnoVirgolaQuattro", 2.4, 4, 1},
    {"MezzoPassoNonBasta", 1.5, 4, 0},
    {"TrePuntiPrima", 3.7, 4, 3},
    // The vertex close to B would want 5 points before it: it stops at NrPt.
    {"VerticeVicinoAB", 5.625, 4, 4},
    {"VerticeVicinoABConUnPunto", 4.0, 1, 1},
};

class VerticeCasi : public MetodiSpezzata, public ::testing::WithParamInterface<TCasoVertice> {};

TEST_P(VerticeCasi, PuntiPrimaDelVertice) {
    const TCasoVertice& c = GetParam();
    Prepara(Lisbona());
    PreparaSpezzata();
    ASSERT_TRUE(w.VerticeInterno);
    ASSERT_LT(w.DLon, 0);
    const double a = 8;
    w.NrPt = static_cast<std::uint8_t>(c.nrpt);
    w.DLonP = -a;
    w.DLonAV = -c.dlonavSuPasso * a;
    CostruisciPunti(mtCoordinateVertice);
    const int n = c.primaVertice;
    EXPECT_EQ(sp.PuntiPrimaVertice, n);
    EXPECT_EQ(sp.UltimoPunto, c.nrpt + 2);
    EXPECT_EQ(sp.Punti[n + 1].Lat, V(grPercorso1, 3));
    EXPECT_EQ(sp.Punti[n + 1].Lon, V(grPercorso1, 4));
    EXPECT_EQ(sp.Punti[c.nrpt + 2].Lon, V(grArrivo, 1));
    // Whole steps from the vertex on both sides (westward route: A lies east of V).
    for (int i = 1; i <= c.nrpt + 1; ++i) {
        const int passi = n + 1 - i;
        EXPECT_NEAR(sp.Punti[i].Lon, V(grPercorso1, 4) + passi * a, 1e-9) << i;
        const double lat = std::atan(std::tan(V(grPercorso1, 3) * GradiRadianti) *
                                     std::cos(passi * a * GradiRadianti)) *
                           RadiantiGradi;
        EXPECT_NEAR(sp.Punti[i].Lat, lat, 1e-9) << i;
    }
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoVertice& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, VerticeCasi, ::testing::ValuesIn(CasiVertice),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MetodiSpezzata, Metodo1InternoQuattroPuntiConVerticeInSecondaPosizione) {
    // A, 1, V, 2, 3, 4, B: V at index 2 and UltimoPunto 6.
    Prepara(Lisbona());
    PreparaSpezzata();
    w.NrPt = 4;
    w.DLonP = w.DLonAV / 2.4;
    CostruisciPunti(mtCoordinateVertice);
    EXPECT_EQ(sp.PuntiPrimaVertice, 1);
    EXPECT_EQ(sp.UltimoPunto, 6);
    EXPECT_EQ(sp.Punti[2].Lon, V(grPercorso1, 4));
}

// ---------------------------------------------------------------------------------------------
// Method 2: the points shared between the two arcs.

TEST_F(MetodiSpezzata, Metodo2DivideInProporzioneAgliArchi) {
    Prepara(Lisbona());
    PreparaSpezzata();
    sp.LatLim = 42;
    // |DLonA1| = 30, |DLonB2| = 10, NrPt = 6: n = Round(4.5) = 4, four before V', two after V''.
    for (double passo : {4.5, 5.0}) {
        w.DLonA1 = -30;
        w.DLonB2 = 10;
        w.NrPt = 6;
        w.DLonP = -passo;
        CostruisciPunti(mtParalleloLimite);
        EXPECT_EQ(sp.PuntiPrimaVertice, 4) << passo;
        EXPECT_EQ(sp.UltimoPunto, 9);
        const double lonA = V(grPartenza, 1), lonB = V(grArrivo, 1);
        EXPECT_NEAR(sp.Punti[5].Lon, lonA - 30, 1e-12);
        EXPECT_EQ(sp.Punti[5].Lat, 42);
        EXPECT_NEAR(sp.Punti[6].Lon, lonB + 10, 1e-12);
        EXPECT_EQ(sp.Punti[6].Lat, 42);
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(sp.Punti[k].Lon, lonA - k * passo, 1e-9);
        EXPECT_NEAR(sp.Punti[7].Lon, lonB + 10 - passo, 1e-9);
        EXPECT_NEAR(sp.Punti[8].Lon, lonB + 10 - 2 * passo, 1e-9);
        // On the great circle that touches the parallel at V'.
        const double lat2 =
            std::atan(std::tan(42 * GradiRadianti) * std::cos((30 - 2 * passo) * GradiRadianti)) *
            RadiantiGradi;
        EXPECT_NEAR(sp.Punti[2].Lat, lat2, 1e-9);
    }
}

TEST_F(MetodiSpezzata, Metodo2NonMettePuntiOltreLArrivo) {
    // Round(36 × 6 / 40) = 5 would leave one point 5° past V'' on an arc of 4°: it moves to the
    // first arc, which has room for all six (30° < 36°).
    Prepara(Lisbona());
    PreparaSpezzata();
    sp.LatLim = 42;
    w.DLonA1 = -36;
    w.DLonB2 = 4;
    w.NrPt = 6;
    w.DLonP = -5;
    CostruisciPunti(mtParalleloLimite);
    EXPECT_EQ(sp.PuntiPrimaVertice, 6);
    EXPECT_EQ(sp.UltimoPunto, 9);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_GE(Progresso(sp.Punti[i].Lon), Progresso(sp.Punti[i - 1].Lon)) << i;
    }
    // And the mirror case: the second arc takes what the first cannot hold.
    w.DLonA1 = -4;
    w.DLonB2 = 36;
    CostruisciPunti(mtParalleloLimite);
    EXPECT_EQ(sp.PuntiPrimaVertice, 0);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_GE(Progresso(sp.Punti[i].Lon), Progresso(sp.Punti[i - 1].Lon)) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Method 3 and method 1 without the vertex lie on the same curve.

TEST_F(MetodiSpezzata, Metodo3SullaCurvaDelMetodo1SenzaVertice) {
    Prepara(VerticeEsterno);
    PreparaSpezzata();
    ASSERT_FALSE(w.VerticeInterno);
    w.NrPt = 7;
    w.DLonP = w.DLon / 8;
    CostruisciPunti(mtEquazioneCircolo);
    const TSpezzata equazione = sp;
    CostruisciPunti(mtCoordinateVertice);
    ASSERT_EQ(sp.UltimoPunto, 8);
    ASSERT_EQ(equazione.UltimoPunto, 8);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_NEAR(sp.Punti[i].Lat, equazione.Punti[i].Lat, 1e-9) << i;
        EXPECT_NEAR(sp.Punti[i].Lon, equazione.Punti[i].Lon, 1e-9) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Method 4.

TEST_F(MetodiSpezzata, Metodo4TrattiCostantiEUltimoVersoB) {
    Prepara(ConOrari(Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    sp.ParametroPratico = ppDmP;
    sp.DmP = 250;
    ASSERT_TRUE(ImpostaMetodo(mtPratico));
    const int ultimo = sp.UltimoPunto;
    ASSERT_GE(ultimo, 2);
    double somma = 0;
    for (int i = 0; i < ultimo; ++i) {
        if (i < ultimo - 1) {
            EXPECT_EQ(w.Tratti[i].ml, 250) << i;
        }
        somma += w.Tratti[i].ml;
    }
    // The last leg is what remained: less than a constant leg (or the line would go on).
    EXPECT_LE(w.Tratti[ultimo - 1].ml, 250);
    EXPECT_GT(w.Tratti[ultimo - 1].ml, 0);
    EXPECT_DOUBLE_EQ(somma, sp.MlSpezzata);
    EXPECT_EQ(w.Tratti[0].Rv, V(grPercorso1, 2));
    EXPECT_EQ(ultimo, static_cast<int>(sp.MlSpezzata / 250) + 1);
    AttendiSenzaRitorni();
}

TEST_F(MetodiSpezzata, Metodo4SiFermaDopoIlPunto59) {
    Prepara(ConOrari(Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    sp.ParametroPratico = ppDmP;
    sp.DmP = 12;  // 3000 miles would need 250 legs
    ASSERT_TRUE(ImpostaMetodo(mtPratico));
    EXPECT_EQ(sp.UltimoPunto, 60);
    EXPECT_GT(w.Tratti[59].ml, 12);  // the last leg from point 59 takes the rest
    EXPECT_EQ(sp.Punti[60].Lon, V(grArrivo, 1));
}

TEST_F(MetodiSpezzata, Metodo4LungoLEquatoreConTrattiInteri) {
    // 3600 miles at 12 kn in 12-hour legs: 25 legs of 144 miles end exactly on B.
    Prepara(ConOrari(Equatore));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), mtPratico);
    EXPECT_EQ(sp.DtP, 12);
    EXPECT_EQ(sp.UltimoPunto, 25);
    for (int i = 0; i < 25; ++i) EXPECT_NEAR(w.Tratti[i].ml, 144, 1e-9) << i;
    EXPECT_NEAR(sp.MlSpezzata, 3600, 1e-9);
}

TEST_F(MetodiSpezzata, Metodo4OltreLeLatitudiniAmmesse) {
    Prepara(ConOrari(Polare));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    const double ml = sp.MlSpezzata;
    messaggi.chiamate.clear();
    sp.UltimoPunto = 255;  // as a damaged points file may leave it
    sp.ParametroPratico = ppDmP;
    sp.DmP = 700;  // north from 80 N: beyond the pole
    EXPECT_FALSE(ImpostaMetodo(mtPratico));
    EXPECT_EQ(w.Errore, epLatitudine);
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    AttendiMessaggio(0, "Marivo: Errore nel punto", "S", "Metodo Pratico",
                     "Con queste impostazioni si dovrebbe\rnavigare a latitudini troppo elevate.");
    AttendiNonApplicato(1);
    EXPECT_EQ(sp.UltimoPunto, 255);  // unchanged by the failed construction
    EXPECT_EQ(sp.MlSpezzata, ml);
}

// Short passages: with the arrival date and the speed known and the vertex outside, the automatic
// choice takes the practical method. Where the last course change would leave a fraction of a
// mile to B, that course change goes and the leg before it runs on to B; every other line is as it
// was. Genova 44°24'N 8°56'E, Barcelona 41°23'N 2°11'E, Napoli 40°50'N 14°15'E, Palermo 38°07'N
// 13°22'E, Fiji 18°06'S 178°24'E, Samoa 13°48'S 171°48'W; the others as in the ports file.
struct TCasoBreve {
    const char* nome;
    TPassaggio passaggio;
    int ultimo;       // UltimoPunto
    double totale;    // MlSpezzata; 0: not checked
    bool accorciata;  // the last leg is longer than a constant one
};

TPassaggio ConArrivo(double latA, double lonA, double latB, double lonB, double vp) {
    return {latA, lonA, latB, lonB, vp, 8, Giorno(2024, 1, 10)};
}
double Gradi(int g, int primi) {
    return g + primi / 60.0;
}

const std::vector<TCasoBreve> CasiBrevi = {
    // 0.32 miles left after the twelfth course change at 14.5 kn: 0.02 hours.
    {"GenovaBarcellona", ConArrivo(Gradi(44, 24), Gradi(8, 56), Gradi(41, 23), Gradi(2, 11), 14.5),
     12, 0, true},
    {"NapoliPalermo", ConArrivo(Gradi(40, 50), Gradi(14, 15), Gradi(38, 7), Gradi(13, 22), 12), 7,
     0, true},
    // Across the 180th meridian; 0.47 miles left.
    {"FijiSamoa", ConArrivo(-Gradi(18, 6), Gradi(178, 24), -Gradi(13, 48), -Gradi(171, 48), 12), 26,
     0, true},
    // Lines that were built already stay as they were: 2.09 miles left at 14.5 kn take 0.14
    // hours, a time the rule admits.
    {"GenovaBarcellonaDelFilePorti", ConArrivo(44.41, 8.93, 41.35, 2.17, 14.5), 13, 350.0931,
     false},
    {"NapoliPalermoDelFilePorti", ConArrivo(40.84, 14.26, 38.13, 13.37, 12), 7, 167.7798, false},
    {"GenovaNapoli", ConArrivo(44.41, 8.93, 40.84, 14.26, 12), 14, 318.7093, false},
};

class BreviCasi : public MetodiSpezzata, public ::testing::WithParamInterface<TCasoBreve> {};

TEST_P(BreviCasi, UltimoTrattoEntroIlTempoMinimo) {
    const TCasoBreve& c = GetParam();
    Prepara(c.passaggio);
    ASSERT_TRUE(Noto(Stato(grArrivo, 3)));
    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_TRUE(messaggi.chiamate.empty());
    ASSERT_EQ(V(grPercorso1, 5), mtPratico);
    const int ultimo = sp.UltimoPunto;
    EXPECT_EQ(ultimo, c.ultimo);
    if (c.totale != 0) {
        EXPECT_NEAR(sp.MlSpezzata, c.totale, 5e-5);
    }
    const double dmp = sp.DmP;
    double somma = 0;
    for (int i = 0; i < ultimo; ++i) {
        if (i < ultimo - 1) {
            EXPECT_EQ(w.Tratti[i].ml, dmp) << i;
        }
        EXPECT_GE(w.Tratti[i].Dt, 0.1) << i;
        somma += w.Tratti[i].ml;
    }
    EXPECT_DOUBLE_EQ(sp.MlSpezzata, somma);
    EXPECT_LE(sp.MlSpezzata, V(grPercorso2, 0));
    // The last leg takes the constant leg and the fraction after it, or what is left as before.
    const double ultimoTratto = w.Tratti[ultimo - 1].ml;
    if (c.accorciata) {
        EXPECT_GT(ultimoTratto, dmp);
        EXPECT_LT(ultimoTratto, dmp + 0.1 * V(grPercorso1, 1));
    } else {
        EXPECT_LE(ultimoTratto, dmp);
    }
    AttendiSenzaRitorni();
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoBreve& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, BreviCasi, ::testing::ValuesIn(CasiBrevi),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MetodiSpezzata, Metodo4BreveFinoAUnSoloTratto) {
    // 40 miles at 20 kn in legs of 39.95 miles: the one course change would leave 0.05 miles, so
    // the line is the rhumb line from A to B.
    Prepara(ConArrivo(0, 0, 0, 40.0 / 60, 20));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    sp.ParametroPratico = ppDmP;
    sp.DmP = 39.95;
    ASSERT_TRUE(ImpostaMetodo(mtPratico));
    EXPECT_EQ(sp.UltimoPunto, 1);
    EXPECT_NEAR(w.Tratti[0].ml, 40, 1e-9);
    EXPECT_NEAR(w.Tratti[0].Rv, 90, 1e-9);
    EXPECT_NEAR(sp.MlSpezzata, 40, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Messages of ErrorePunto.

TEST_F(MetodiSpezzata, ErrorePuntoTesti) {
    const struct {
        int codice;
        int punto;
        const char* testo;
    } casi[] = {
        {1, 3, "Con queste impostazioni si dovrebbe\rnavigare a latitudini troppo elevate."},
        {2, 12,
         "Il Dt (calcolato con ml e Vp) tra il punto 12\red il successivo eccede i valori "
         "minimo-massimo consentiti."},
        {3, 0,
         "Il GMT di arrivo (calcolato con GMT di partenza e Dt) tra il punto 0\red il "
         "successivo eccede i valori minimo-massimo consentiti."},
        {4, 59,
         "La data locale (calcolata con GMT e Longitudine) del punto 59\reccede i valori "
         "minimo-massimo consentiti."},
    };
    w.MetodoInApplicazione = mtParalleloLimite;
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        ErrorePunto(casi[i].codice, casi[i].punto);
        EXPECT_EQ(w.Errore, casi[i].codice);
        AttendiMessaggio(i, "Marivo: Errore nel punto", "S", "Parallelo Limite", casi[i].testo);
    }
    ErrorePunto(epSpezzataLunga, 0);
    EXPECT_EQ(w.Errore, epSpezzataLunga);
    EXPECT_EQ(messaggi.chiamate.size(), std::size(casi));
}

TEST_F(MetodiSpezzata, TrattoTroppoBreveFallisceConIlMessaggioDelDt) {
    // 0.3° at 10 N at 99 kn: two legs of 8.9 miles take less than a tenth of an hour each.
    Prepara({10, 0, 10, 0.3, 99});
    EXPECT_EQ(AttivaSpezzata(), eaNonApplicato);
    ASSERT_EQ(messaggi.chiamate.size(), 3u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Data di arrivo assente:");
    AttendiMessaggio(1, "Marivo: Errore nel punto", "S", "Equazione del Circolo Massimo",
                     "Il Dt (calcolato con ml e Vp) tra il punto 0\red il successivo eccede i "
                     "valori minimo-massimo consentiti.");
    AttendiNonApplicato(2);
    EXPECT_EQ(Stato(grPercorso1, 5), svVuoto);
    EXPECT_EQ(sp.MlSpezzata, 0);
}

// ---------------------------------------------------------------------------------------------
// The automatic choice.

TEST_F(MetodiSpezzata, AutomaticoSenzaDataDiArrivo) {
    Prepara(Lisbona());
    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiMessaggio(0, "Marivo: Automatico", "I", "Data di arrivo assente:",
                     "Il metodo impostato non tiene conto della stagione.");
    EXPECT_EQ(V(grPercorso1, 5), mtEquazioneCircolo);
    EXPECT_EQ(Stato(grPercorso1, 5), svCalcolato);
    EXPECT_GT(sp.MlSpezzata, V(grPercorso2, 2));
    EXPECT_LT(sp.MlSpezzata, V(grPercorso2, 0));
    EXPECT_EQ(sp.DtSpezzata, 0);  // no speed, no times
}

TEST_F(MetodiSpezzata, AutomaticoSenzaVelocita) {
    Prepara(VerticeEsterno);
    ASSERT_TRUE(prova::Inserisci(grArrivo, 3, Giorno(2024, 7, 20)));
    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiMessaggio(0, "Marivo: Automatico", "I",
                     "Velocità propulsiva assente:", "Impossibile impostare il metodo pratico.");
    EXPECT_EQ(V(grPercorso1, 5), mtEquazioneCircolo);
}

TEST_F(MetodiSpezzata, AutomaticoSceglieSecondoVerticeEStagione) {
    const struct {
        const char* nome;
        TPassaggio passaggio;
        int metodo;
    } casi[] = {
        // Vertex 44.6 N beyond January's 40: the limiting parallel.
        {"LisbonaGennaio", ConOrari(Lisbona(), 1), mtParalleloLimite},
        // July allows 48: the vertex is acceptable.
        {"LisbonaLuglio", ConOrari(Lisbona(), 7), mtCoordinateVertice},
        {"GiapponeGennaio", ConOrari(Giappone, 1), mtParalleloLimite},
        {"VerticeEsterno", ConOrari(VerticeEsterno), mtPratico},
        // Southern route with the vertex outside: the practical method.
        {"Australe", ConOrari(Australe), mtPratico},
    };
    for (const auto& c : casi) {
        AzzeraStatoProgramma();
        Prepara(c.passaggio);
        EXPECT_EQ(AttivaSpezzata(), eaApplicato) << c.nome;
        EXPECT_EQ(V(grPercorso1, 5), c.metodo) << c.nome;
        EXPECT_TRUE(messaggi.chiamate.empty()) << c.nome;
        AttendiSenzaRitorni();
    }
}

TEST_F(MetodiSpezzata, DisponibilitaDeiMetodi2E4) {
    Prepara(Lisbona());
    AttivaSpezzata();
    EXPECT_TRUE(MetodoDisponibile(1));
    EXPECT_TRUE(MetodoDisponibile(2));
    EXPECT_TRUE(MetodoDisponibile(3));
    EXPECT_FALSE(MetodoDisponibile(4));  // no speed
    EXPECT_FALSE(MetodoDisponibile(0));
    EXPECT_FALSE(MetodoDisponibile(5));

    AzzeraStatoProgramma();
    Prepara(ConOrari(VerticeEsterno));  // endpoints on both sides, vertex behind A
    AttivaSpezzata();
    EXPECT_FALSE(MetodoDisponibile(2));
    EXPECT_TRUE(MetodoDisponibile(4));
    // Method 2 cannot be applied where it is not available.
    messaggi.chiamate.clear();
    EXPECT_EQ(ApplicaMetodo(mtParalleloLimite), -1);
    AttendiNonApplicato(0);
}

// ---------------------------------------------------------------------------------------------
// The result of an application: listener, totals, Metodo, the saved mark.

TEST_F(MetodiSpezzata, AscoltatoreDopoMetodoETotali) {
    Prepara(ConOrari(Lisbona()));
    std::vector<std::string> chiamate;
    ImpostaAscoltatoreSpezzata({[&](int m) {
                                    chiamate.push_back("lista " + std::to_string(m));
                                    EXPECT_EQ(V(grPercorso1, 5), m);
                                    EXPECT_EQ(Stato(grPercorso1, 5), svCalcolato);
                                    EXPECT_EQ(sp.MlSpezzata, w.TotaleMl);
                                },
                                [&](int m) { chiamate.push_back("barra " + std::to_string(m)); }});
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(chiamate, (std::vector<std::string>{"lista 2", "barra 2"}));
    EXPECT_GT(sp.DtSpezzata, 0);
    EXPECT_NEAR(sp.DtSpezzata, sp.MlSpezzata / 12, 1e-9);
    // The times of the points follow one another by the leg times.
    for (int i = 1; i <= sp.UltimoPunto; ++i) {
        EXPECT_NEAR((w.Orari[i].Tm - w.Orari[i - 1].Tm) * 24, w.Tratti[i - 1].Dt, 1e-6) << i;
    }
    EXPECT_NEAR(w.Orari[0].tf, V(grPartenza, 3) + V(grPartenza, 2) / 24, 1e-9);
}

TEST_F(MetodiSpezzata, SchemaSalvatoCadeSoloSeIlTotaleCambia) {
    Prepara(ConOrari(Lisbona()));
    SchemaSalvato() = true;
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_FALSE(SchemaSalvato());
    const double totale = sp.MlSpezzata;
    // The same method and parameters again: the same total.
    SchemaSalvato() = true;
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(sp.MlSpezzata, totale);
    EXPECT_TRUE(SchemaSalvato());
    // Another method: another total.
    ParametriIniziali(mtEquazioneCircolo);
    ASSERT_TRUE(ImpostaMetodo(mtEquazioneCircolo));
    EXPECT_NE(sp.MlSpezzata, totale);
    EXPECT_FALSE(SchemaSalvato());
}

TEST_F(MetodiSpezzata, ApplicazioneFallitaLasciaMetodoComEra) {
    Prepara(Lisbona(12));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(V(grPercorso1, 5), mtEquazioneCircolo);
    const TSchema prima = Schema();
    const TSpezzata spezzataPrima = sp;
    int avvisi = 0;
    ImpostaAscoltatoreSpezzata({[&](int) { ++avvisi; }, [&](int) { ++avvisi; }});
    messaggi.chiamate.clear();
    // Point times wanted with no departure date: the Greenwich time of A is not a date-time.
    w.OrariDisponibili = true;
    EXPECT_FALSE(ImpostaMetodo(mtCoordinateVertice));
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    AttendiMessaggio(0, "Marivo: Errore nel punto", "S", "Coordinate del Vertice",
                     "Il GMT di arrivo (calcolato con GMT di partenza e Dt) tra il punto 0\red il "
                     "successivo eccede i valori minimo-massimo consentiti.");
    AttendiNonApplicato(1);
    EXPECT_EQ(V(grPercorso1, 5), prima.Valori[grPercorso1][5]);
    EXPECT_EQ(Stato(grPercorso1, 5), prima.Stati[grPercorso1][5]);
    EXPECT_EQ(Schema().ValoriPrecedenti[grPercorso1][5], prima.ValoriPrecedenti[grPercorso1][5]);
    EXPECT_EQ(Schema().StatiPrecedenti[grPercorso1][5], prima.StatiPrecedenti[grPercorso1][5]);
    EXPECT_EQ(sp.MlSpezzata, spezzataPrima.MlSpezzata);
    EXPECT_EQ(sp.DtSpezzata, spezzataPrima.DtSpezzata);
    EXPECT_EQ(avvisi, 0);
}

TEST_F(MetodiSpezzata, AttivazioneFallitaLasciaMetodoVuoto) {
    // The main window cleared Metodo after an earlier success; the new choice fails.
    Prepara(Lisbona(12, 8));  // departure time but no date
    ImpostaValore(grPercorso1, 5, mtPratico, svCalcolato);
    ImpostaValore(grPercorso1, 5, 0, svVuoto);
    EXPECT_EQ(AttivaSpezzata(), eaNonApplicato);
    EXPECT_EQ(V(grPercorso1, 5), 0);
    EXPECT_EQ(Stato(grPercorso1, 5), svVuoto);
    EXPECT_EQ(sp.MlSpezzata, 0);
}

// ---------------------------------------------------------------------------------------------
// Routes without a broken line, and the equator.

TEST_F(MetodiSpezzata, RotteSenzaSpezzata) {
    const struct {
        const char* nome;
        TPassaggio passaggio;
        const char* testata;
        const char* testo;
    } casi[] = {
        {"Meridiano",
         {45, -20, 60, -20},
         "Rotta lungo un meridiano:",
         "Ortodromia e lossodromia coincidono:\rnon c'è spezzata da calcolare."},
        {"MeridianoDallEquatore",
         {0, 30, -20, 30},
         "Rotta lungo un meridiano:",
         "Ortodromia e lossodromia coincidono:\rnon c'è spezzata da calcolare."},
        {"PoloNord",
         {10, 0, 20, 180},
         "Rotta per il polo:",
         "Il circolo massimo passa per il polo:\rimpossibile calcolare la spezzata."},
        {"PoloSud",
         {-30, 0, 0, 180},
         "Rotta per il polo:",
         "Il circolo massimo passa per il polo:\rimpossibile calcolare la spezzata."},
    };
    for (const auto& c : casi) {
        AzzeraStatoProgramma();
        messaggi.chiamate.clear();
        Prepara(ConOrari(c.passaggio));
        ImpostaValore(grPercorso1, 5, mtEquazioneCircolo, svCalcolato);  // from an older line
        EXPECT_EQ(AttivaSpezzata(), eaImpossibile) << c.nome;
        ASSERT_EQ(messaggi.chiamate.size(), 1u) << c.nome;
        AttendiMessaggio(0, "Marivo: Modulo Punti", "!", c.testata, c.testo);
        EXPECT_EQ(V(grPercorso1, 5), 0) << c.nome;
        EXPECT_EQ(Stato(grPercorso1, 5), svVuoto) << c.nome;
        for (int m = 0; m <= 4; ++m) EXPECT_FALSE(MetodoDisponibile(m)) << c.nome << m;
        // A menu command on the same route says the same.
        EXPECT_EQ(ApplicaMetodo(mtCoordinateVertice), -1);
        ASSERT_EQ(messaggi.chiamate.size(), 2u);
        EXPECT_EQ(messaggi.chiamate[1].Testata, c.testata);
        EXPECT_EQ(Stato(grPercorso1, 5), svVuoto);
    }
}

TEST_F(MetodiSpezzata, DatiDelPercorsoNonValidi) {
    const struct {
        const char* nome;
        int g, e;
        double valore;
        std::int8_t stato;
    } casi[] = {
        {"LatitudineOltre90", grPartenza, 0, 95, svInserito},
        {"LongitudineNaN", grArrivo, 1, NaN, svInserito},
        {"VerticeInfinito", grPercorso1, 3, Inf, svCalcolato},
        {"LongitudineVerticeEnorme", grPercorso1, 4, 1e300, svCalcolato},
        {"ArrivoVuoto", grArrivo, 0, 40.7, svVuoto},
        {"MlNaN", grPercorso2, 0, NaN, svCalcolato},
    };
    for (const auto& c : casi) {
        AzzeraStatoProgramma();
        messaggi.chiamate.clear();
        Prepara(ConOrari(Lisbona()));
        ImpostaValore(c.g, c.e, c.valore, c.stato);
        EXPECT_EQ(AttivaSpezzata(), eaImpossibile) << c.nome;
        ASSERT_EQ(messaggi.chiamate.size(), 1u) << c.nome;
        AttendiMessaggio(0, "Marivo: Modulo Punti", "!",
                         "Dati del percorso non validi:", "Impossibile calcolare la spezzata.");
        EXPECT_EQ(Stato(grPercorso1, 5), svVuoto);
    }
}

TEST_F(MetodiSpezzata, RottaEquatorialeSullEquatore) {
    for (int m : {0, 1, 3, 4}) {
        AzzeraStatoProgramma();
        Prepara(ConOrari(Equatore));
        ASSERT_EQ(AttivaSpezzata(), eaApplicato);
        if (m != 0) {
            ParametriIniziali(m);
            ASSERT_TRUE(ImpostaMetodo(m)) << m;
        }
        EXPECT_FALSE(MetodoDisponibile(2));
        for (int i = 0; i <= sp.UltimoPunto; ++i) {
            EXPECT_EQ(sp.Punti[i].Lat, 0) << m << " " << i;
            EXPECT_FALSE(std::signbit(sp.Punti[i].Lat)) << m << " " << i;
        }
        AttendiSenzaRitorni();
        EXPECT_NEAR(sp.MlSpezzata, 3600, 1e-6);
    }
}

// ---------------------------------------------------------------------------------------------
// Every method with its defaults on real passages: no point turns back, and the broken line
// lies between the great circle and the rhumb line.

TEST_F(MetodiSpezzata, OgniMetodoSuRotteVere) {
    const TPassaggio rotte[] = {ConOrari(Lisbona()),
                                ConOrari(Lisbona(), 7),
                                ConOrari(Giappone),
                                ConOrari(Australe),
                                ConOrari(VerticeEsterno),
                                ConOrari(Polare),
                                ConOrari({-20, 60, -35, 115}),
                                ConOrari({50, -5, 42, -65})};
    for (const TPassaggio& r : rotte) {
        for (int m = 1; m <= 4; ++m) {
            AzzeraStatoProgramma();
            Prepara(r);
            ASSERT_EQ(AttivaSpezzata(), eaApplicato) << r.LatA << " " << r.LonA;
            if (!MetodoDisponibile(m)) continue;
            ParametriIniziali(m);
            // A seasonal limit above the vertex leaves method 2 nothing to limit.
            const bool sopra = m == 2 && std::fabs(sp.LatLim) >= std::fabs(V(grPercorso1, 3));
            ASSERT_EQ(ImpostaMetodo(m), !sopra) << r.LatA << " " << r.LonA << " m" << m;
            if (sopra) continue;
            SCOPED_TRACE(::testing::Message() << r.LatA << " " << r.LonA << " m" << m);
            // Near the pole the practical method's rhumb legs cross B's meridian before they come
            // down to B: longitudes there need not grow.
            if (m < 4 || std::fabs(V(grPercorso1, 3)) < 80) AttendiSenzaRitorni();
            EXPECT_GE(sp.MlSpezzata, V(grPercorso2, 2) - 1e-6);
            EXPECT_LE(sp.MlSpezzata, V(grPercorso2, 0));
            EXPECT_EQ(V(grPercorso1, 5), m);
            if (m < 4) {
                EXPECT_EQ(static_cast<std::uint8_t>(Schema().Stati[grPercorso2][5]), w.NrPt);
                EXPECT_EQ(Schema().Valori[grPercorso2][5], w.DLonP);
            }
        }
    }
}

TEST_F(MetodiSpezzata, ParalleloLimiteOltreIlVerticeRifiutato) {
    // July allows 48 N; the range stops at the vertex rounded, 45, above the vertex at 44.59.
    Prepara(ConOrari(Lisbona(), 7));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    const double ml = sp.MlSpezzata;
    messaggi.chiamate.clear();
    ParametriIniziali(mtParalleloLimite);
    ASSERT_EQ(sp.LatLim, 45);
    EXPECT_FALSE(ImpostaMetodo(mtParalleloLimite));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    AttendiMessaggio(0, "Marivo: Modulo Punti", "!", "Parallelo limite oltre il vertice:",
                     "Il circolo massimo resta sotto la latitudine limite:\rscegli una latitudine "
                     "minore o un altro metodo.");
    EXPECT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    EXPECT_EQ(sp.MlSpezzata, ml);
    // Just below the vertex the line is built, with the parallel leg running westward.
    sp.LatLim = 44.5;
    CalcolaVerticiParallelo();
    ConvertiParametro(ppNrPt, mtParalleloLimite);
    ASSERT_TRUE(ImpostaMetodo(mtParalleloLimite));
    const int n = sp.PuntiPrimaVertice;
    EXPECT_LT(sp.Punti[n + 2].Lon, sp.Punti[n + 1].Lon);
    AttendiSenzaRitorni();
}

// ---------------------------------------------------------------------------------------------
// Parameters read back at activation.

TEST_F(MetodiSpezzata, ParametriDellUtenteSopravvivonoAllAttivazione) {
    Prepara(ConOrari(Lisbona()));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    // The user chose method 1 with ten points.
    w.NrPt = 10;
    ConvertiParametro(ppNrPt, mtCoordinateVertice);
    ASSERT_TRUE(ImpostaMetodo(mtCoordinateVertice));
    sp.ParametroImpostato = ppNrPt;
    ScriviParametriSchema();
    const double dlonp = w.DLonP;
    w = TValoriSpezzata{};
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    EXPECT_EQ(w.NrPt, 10);
    EXPECT_EQ(w.DLonP, dlonp);
    EXPECT_EQ(sp.UltimoPunto, 12);
}

struct TCasoRiletto {
    const char* nome;
    double metodo;  // value of Metodo (state computed)
    int nrpt;       // state byte of element 5 of group 2
    double dlonp;   // its value
    int impostato;  // ParametroImpostato
    int pratico;    // ParametroPratico
    double dmp, dtp, latLim;
    int atteso;  // the method applied
};

// Lisbon to New York in January: DLon −64.9, the vertex inside, automatic method 2.
const std::vector<TCasoRiletto> CasiRiletti = {
    {"NrPt255Metodo1", 1, 255, -10, ppNrPt, 0, 0, 0, 41, 1},
    {"NrPt255Metodo3", 3, 255, -10, ppNrPt, 0, 0, 0, 41, 3},
    {"NrPt255Metodo2", 2, 255, -10, ppNrPt, 0, 0, 0, 41, 2},
    {"NrPt0", 1, 0, -10, ppNrPt, 0, 0, 0, 41, 1},
    {"DLonPNaN", 1, 4, NaN, ppDLonP, 0, 0, 0, 41, 1},
    {"DLonPInfinito", 3, 4, -Inf, ppDLonP, 0, 0, 0, 41, 3},
    {"DLonPEnorme", 1, 4, -1e300, ppDLonP, 0, 0, 0, 41, 1},
    {"DLonPMinuscolo", 1, 4, -1e-300, ppDLonP, 0, 0, 0, 41, 1},
    {"DLonPZero", 3, 4, 0, ppDLonP, 0, 0, 0, 41, 3},
    {"DLonPVersoEst", 1, 4, 10, ppDLonP, 0, 0, 0, 41, 1},
    {"DLonPCoerenteConNrPtSbagliato", 1, 57, -10, ppDLonP, 0, 0, 0, 41, 1},
    {"ParametroImpostatoIgnoto", 1, 4, -10, 0, 0, 0, 0, 41, 1},
    {"LatLimOltre90", 2, 4, -5, ppDLonP, 0, 0, 0, 95, 2},
    {"LatLimNaN", 2, 4, -5, ppDLonP, 0, 0, 0, NaN, 2},
    {"LatLimZero", 2, 4, -5, ppDLonP, 0, 0, 0, 0, 2},
    {"LatLimEmisferoOpposto", 2, 4, -5, ppDLonP, 0, 0, 0, -43, 2},
    {"LatLimSottoGliEstremi", 2, 4, -5, ppDLonP, 0, 0, 0, 40, 2},
    {"DmPZero", 4, 0, 0, 0, ppDmP, 0, 1, 0, 4},
    {"DmPEnorme", 4, 0, 0, 0, ppDmP, 1e300, 1, 0, 4},
    {"DtPNaN", 4, 0, 0, 0, ppDtP, 12, NaN, 0, 4},
    {"DtPNegativo", 4, 0, 0, 0, ppDtP, 12, -3, 0, 4},
    {"ParametroPraticoIgnoto", 4, 0, 0, 0, 7, 120, 10, 0, 4},
    {"MetodoSette", 7, 4, -10, ppNrPt, 0, 0, 0, 41, 2},
    {"MetodoNaN", NaN, 4, -10, ppNrPt, 0, 0, 0, 41, 2},
    {"MetodoNegativo", -3, 4, -10, ppNrPt, 0, 0, 0, 41, 2},
    {"MetodoEnorme", 1e300, 4, -10, ppNrPt, 0, 0, 0, 41, 2},
    {"MetodoZeroNoto", 0, 4, -10, ppNrPt, 0, 0, 0, 41, 2},
};

class RilettiCasi : public MetodiSpezzata, public ::testing::WithParamInterface<TCasoRiletto> {};

TEST_P(RilettiCasi, FuoriCampoDiventanoIDefault) {
    const TCasoRiletto& c = GetParam();
    Prepara(ConOrari(Lisbona()));
    TSchema& s = Schema();
    s.Valori[grPercorso1][5] = c.metodo;
    s.Stati[grPercorso1][5] = svCalcolato;
    s.Valori[grPercorso2][5] = c.dlonp;
    s.Stati[grPercorso2][5] = static_cast<std::int8_t>(c.nrpt);
    sp.ParametroImpostato = static_cast<std::uint8_t>(c.impostato);
    sp.ParametroPratico = static_cast<std::uint8_t>(c.pratico);
    sp.DmP = c.dmp;
    sp.DtP = c.dtp;
    sp.LatLim = c.latLim;
    sp.UltimoPunto = 255;
    sp.PuntiPrimaVertice = 255;

    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), c.atteso);
    EXPECT_LE(sp.UltimoPunto, 60);
    AttendiSenzaRitorni();
    const int m = c.atteso;
    if (m < 4) {
        const TLimitiParametri l = LimitiParametri(m);
        EXPECT_GE(w.NrPt, l.NrPtMin);
        EXPECT_LE(w.NrPt, l.NrPtMax);
        EXPECT_GE(w.DLonP, l.DLonPMin);
        EXPECT_LE(w.DLonP, l.DLonPMax);
        EXPECT_EQ(static_cast<std::uint8_t>(s.Stati[grPercorso2][5]), w.NrPt);
        EXPECT_EQ(s.Valori[grPercorso2][5], w.DLonP);
    } else {
        EXPECT_TRUE(std::isfinite(sp.DmP));
        EXPECT_GT(sp.DmP, 0);
        EXPECT_DOUBLE_EQ(sp.DmP, sp.DtP * 12);
    }
    if (m == 2) {
        EXPECT_GE(sp.LatLim, w.LatLimMin);
        EXPECT_LE(sp.LatLim, w.LatLimMax);
    }
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoRiletto& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, RilettiCasi, ::testing::ValuesIn(CasiRiletti),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MetodiSpezzata, Metodo2NonDisponibileRilettoScegliAutomatico) {
    Prepara(ConOrari(VerticeEsterno));
    ImpostaValore(grPercorso1, 5, mtParalleloLimite, svCalcolato);
    sp.LatLim = 40;
    EXPECT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), mtPratico);
}

// The limiting-latitude entry of the points window changes LatLim alone; NrPt and DLonP stay as
// they were, and the activation that follows must draw that same line again, not one with NrPt
// derived afresh from DLonP over the new span.
struct TCasoRiapertura {
    const char* nome;
    TPassaggio passaggio;
    double latLim;  // entered
    int nrpt;       // of the applied line
    int ultimo;
    double totale;
};

const std::vector<TCasoRiapertura> CasiRiapertura = {
    // 08:00 on 10 January 2024 at 12 kn: the season's 40 N below the vertex, method 2 at 41 N.
    {"LisbonaNewYork", Lisbona(12, 8, Giorno(2024, 1, 10)), 42, 4, 7, 2953.7263},
    // 08:00 on 10 July 2024 at 15 kn (ports file): method 2 at the summer's 48 N.
    {"GenovaNewYork",
     {44.41, 8.93, 40.70, -74.02, 15, 8, Giorno(2024, 7, 10)},
     46,
     4,
     7,
     3569.0893},
};

class RiaperturaCasi : public MetodiSpezzata,
                       public ::testing::WithParamInterface<TCasoRiapertura> {};

TEST_P(RiaperturaCasi, MostraLaSpezzataApplicata) {
    const TCasoRiapertura& c = GetParam();
    Prepara(c.passaggio);
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(V(grPercorso1, 5), mtParalleloLimite);
    ASSERT_NE(sp.LatLim, c.latLim);
    sp.LatLim = c.latLim;
    CalcolaVerticiParallelo();
    ASSERT_TRUE(ImpostaMetodo(mtParalleloLimite));
    Schema().Stati[grPercorso1][5] = svInserito;
    EXPECT_EQ(w.NrPt, c.nrpt);
    EXPECT_EQ(sp.UltimoPunto, c.ultimo);
    EXPECT_NEAR(sp.MlSpezzata, c.totale, 5e-5);
    const TSpezzata applicata = sp;
    SchemaSalvato() = true;
    w = TValoriSpezzata{};

    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), mtParalleloLimite);
    EXPECT_EQ(w.NrPt, c.nrpt);
    EXPECT_EQ(sp.LatLim, c.latLim);
    EXPECT_EQ(sp.UltimoPunto, applicata.UltimoPunto);
    EXPECT_EQ(sp.PuntiPrimaVertice, applicata.PuntiPrimaVertice);
    for (int i = 0; i <= applicata.UltimoPunto; ++i) {
        EXPECT_EQ(sp.Punti[i].Lat, applicata.Punti[i].Lat) << i;
        EXPECT_EQ(sp.Punti[i].Lon, applicata.Punti[i].Lon) << i;
    }
    EXPECT_EQ(sp.MlSpezzata, applicata.MlSpezzata);
    EXPECT_TRUE(SchemaSalvato());
    AttendiSenzaRitorni();
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCasoRiapertura& c, std::ostream* os) {
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Tabella, RiaperturaCasi, ::testing::ValuesIn(CasiRiapertura),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MetodiSpezzata, RilettiFuoriCampoSostituitiUnoAllaVolta) {
    // Lisbon to New York in January, method 2 with the user's NrPt 4 and DLonP −5 at 42 N. One
    // value out of its range goes; the others stay as they were.
    Prepara(Lisbona(12, 8, Giorno(2024, 1, 10)));
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(V(grPercorso1, 5), mtParalleloLimite);
    TSchema& s = Schema();
    const auto riletti = [&](double latLim, int nrpt, double dlonp, int impostato) {
        sp.LatLim = latLim;
        s.Stati[grPercorso2][5] = static_cast<std::int8_t>(nrpt);
        s.Valori[grPercorso2][5] = dlonp;
        sp.ParametroImpostato = static_cast<std::uint8_t>(impostato);
        return AttivaSpezzata() == eaApplicato;
    };
    // LatLim below the range (41..45): its default, 41; NrPt and DLonP as they were.
    ASSERT_TRUE(riletti(38, 4, -5, ppNrPt));
    EXPECT_EQ(sp.LatLim, 41);
    EXPECT_EQ(w.NrPt, 4);
    EXPECT_EQ(w.DLonP, -5);
    EXPECT_EQ(sp.ParametroImpostato, ppNrPt);
    // NrPt out of range: it follows from DLonP, which now counts as the one set.
    ASSERT_TRUE(riletti(42, 0, -5, ppNrPt));
    EXPECT_EQ(sp.LatLim, 42);
    EXPECT_EQ(w.DLonP, -5);
    EXPECT_EQ(w.NrPt, 6);
    EXPECT_EQ(sp.ParametroImpostato, ppDLonP);
    EXPECT_EQ(static_cast<std::uint8_t>(s.Stati[grPercorso2][5]), 6);
    // DLonP eastward on a westward route: it follows from NrPt.
    ASSERT_TRUE(riletti(42, 4, 5, ppDLonP));
    EXPECT_EQ(w.NrPt, 4);
    EXPECT_LT(w.DLonP, 0);
    EXPECT_DOUBLE_EQ(w.DLonP, -(std::fabs(w.DLonA1) + std::fabs(w.DLonB2)) / 6);
    EXPECT_EQ(sp.ParametroImpostato, ppNrPt);
    EXPECT_EQ(s.Valori[grPercorso2][5], w.DLonP);
    // Both in range, but 40 points 1.2° apart do not fit in the span: NrPt follows from DLonP.
    ASSERT_TRUE(riletti(42, 40, -1.2, ppDLonP));
    EXPECT_EQ(w.DLonP, -1.2);
    EXPECT_LT(w.NrPt, 40);
    AttendiSenzaRitorni();
}

// ---------------------------------------------------------------------------------------------
// A method chosen in the points window's Metodo menu.

// Cape Town 33°55'S 18°25'E to Perth 31°57'S 115°51'E, 12 kn from 08:00 on 10 January 2024: the
// southern summer's 48 S lies beyond the vertex at 44°30'S, and the automatic choice is method 1
// with 7 points. The limiting parallel's default, the vertex rounded to 45 S, is above the
// great circle and the method is refused.
const TPassaggio CittaDelCapoPerth = {
    -Gradi(33, 55), Gradi(18, 25), -Gradi(31, 57), Gradi(115, 51), 12, 8, Giorno(2024, 1, 10)};

TEST_F(MetodiSpezzata, SceltaRifiutataNonCambiaNulla) {
    Prepara(CittaDelCapoPerth);
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    ASSERT_EQ(w.NrPt, 7);
    const std::string prima = prova::ImprontaStato();
    const TValoriSpezzata lavoro = w;
    messaggi.chiamate.clear();

    EXPECT_FALSE(ScegliMetodo(mtParalleloLimite));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Parallelo limite oltre il vertice:");
    // Metodo, element 5 of group 2 and the whole record as they were.
    EXPECT_EQ(prova::ImprontaStato(), prima);
    EXPECT_EQ(w.NrPt, lavoro.NrPt);
    EXPECT_EQ(w.DLonP, lavoro.DLonP);
    EXPECT_EQ(w.DLonA1, lavoro.DLonA1);
    EXPECT_EQ(w.DLonB2, lavoro.DLonB2);

    // The next activation draws the line in force again: 7 points, not 4.
    const TSpezzata inVigore = sp;
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    EXPECT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    EXPECT_EQ(w.NrPt, 7);
    EXPECT_EQ(sp.UltimoPunto, inVigore.UltimoPunto);
    EXPECT_EQ(sp.MlSpezzata, inVigore.MlSpezzata);
}

TEST_F(MetodiSpezzata, SceltaFallitaNelCalcoloRimetteIParametri) {
    // The departure time without its date: every application fails at the Greenwich time of A,
    // after the points were placed. The parameters of the record and of the schema go back.
    Prepara(Lisbona(12, 8));
    sp.ParametroImpostato = ppNrPt;
    sp.ParametroPratico = ppDmP;
    sp.LatLim = 43;
    sp.DtP = 5;
    sp.DmP = 60;
    Schema().Valori[grPercorso2][5] = -7;
    Schema().Stati[grPercorso2][5] = 9;
    ImpostaValore(grPercorso1, 5, mtEquazioneCircolo, svInserito);
    const TSchema schemaPrima = Schema();
    const TSpezzata prima = sp;
    for (int m = 0; m <= 4; ++m) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(ScegliMetodo(m));
        EXPECT_EQ(Schema().Valori[grPercorso2][5], -7);
        EXPECT_EQ(Schema().Stati[grPercorso2][5], 9);
        EXPECT_EQ(V(grPercorso1, 5), schemaPrima.Valori[grPercorso1][5]);
        EXPECT_EQ(Stato(grPercorso1, 5), schemaPrima.Stati[grPercorso1][5]);
        EXPECT_EQ(sp.ParametroImpostato, prima.ParametroImpostato);
        EXPECT_EQ(sp.ParametroPratico, prima.ParametroPratico);
        EXPECT_EQ(sp.LatLim, prima.LatLim);
        EXPECT_EQ(sp.DtP, prima.DtP);
        EXPECT_EQ(sp.DmP, prima.DmP);
        EXPECT_EQ(sp.MlSpezzata, prima.MlSpezzata);
    }
}

TEST_F(MetodiSpezzata, SceltaRiuscitaDiventaDellUtente) {
    Prepara(CittaDelCapoPerth);
    ASSERT_EQ(AttivaSpezzata(), eaApplicato);
    ASSERT_TRUE(ScegliMetodo(mtEquazioneCircolo));
    EXPECT_EQ(V(grPercorso1, 5), mtEquazioneCircolo);
    EXPECT_EQ(Stato(grPercorso1, 5), svInserito);
    EXPECT_EQ(static_cast<std::uint8_t>(Schema().Stati[grPercorso2][5]), w.NrPt);
    EXPECT_EQ(Schema().Valori[grPercorso2][5], w.DLonP);
    // The automatic choice is the module's own.
    ASSERT_TRUE(ScegliMetodo(mtAutomatico));
    EXPECT_EQ(V(grPercorso1, 5), mtCoordinateVertice);
    EXPECT_EQ(Stato(grPercorso1, 5), svCalcolato);
    EXPECT_EQ(w.NrPt, 7);
}

// ---------------------------------------------------------------------------------------------
// Bounds of the tables, whatever the working values and the record hold.

TEST_F(MetodiSpezzata, CostruzioneEntroLaTabellaConNrPtQualsiasi) {
    Prepara(ConOrari(Lisbona()));
    PreparaSpezzata();
    const double dlonp[] = {-10, 0, NaN, -1e-300, 1e300, Inf};
    for (int m = 1; m <= 3; ++m) {
        for (bool interno : {true, false}) {
            for (double d : dlonp) {
                w.VerticeInterno = interno;
                w.NrPt = 255;
                w.DLonP = d;
                w.DLonA1 = -30;
                w.DLonB2 = 10;
                sp.LatLim = 42;
                CostruisciPunti(m);
                EXPECT_LE(sp.UltimoPunto, 59) << m << " " << d;
                EXPECT_LT(sp.PuntiPrimaVertice, sp.UltimoPunto);
            }
        }
    }
}

TEST_F(MetodiSpezzata, TrattiEOrariEntroLaTabellaConUltimoPuntoDelFile) {
    Prepara(ConOrari(Lisbona()));
    PreparaSpezzata();
    sp.UltimoPunto = 255;
    CalcolaTratti();
    EXPECT_TRUE(std::isfinite(w.TotaleMl));
    CalcolaDt();  // fails at a leg of length 0 among the unused points, within the table
    CalcolaOrari();
}

}  // namespace
