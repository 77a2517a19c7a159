// The two world map files shipped in risorse/, read through the program's own reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "Supporto.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "tools/porti/CostaVicina.h"

namespace {

double Lunghezza(TPuntoCarta a, TPuntoCarta b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

class MappeMondo : public StatoPulito, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        precedente = CartellaProgramma();
        ImpostaCartellaProgramma(CartellaRisorse());
        ASSERT_EQ(LeggiMappa(GetParam(), coste), emLetta);
        EXPECT_TRUE(messaggi.chiamate.empty());
    }
    void TearDown() override {
        ImpostaCartellaProgramma(precedente);
        StatoPulito::TearDown();
    }
    std::string precedente;
    TCosteMappa coste;
};

INSTANTIATE_TEST_SUITE_P(Convenzioni, MappeMondo, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "AntiGreenwich" : "Greenwich");
                         });

TEST_P(MappeMondo, SiLeggeFinoAllaVoceDiFine) {
    std::string testo;
    ASSERT_EQ(
        LeggiFile(CartellaRisorse() + NomeFileMappa(GetParam()), testo, {DimensioneMassimaMappa}),
        TEsitoLettura::Letto);
    // The reader stops at the entry with code 1: anything after it is never read.
    TCosteMappa seguito;
    EXPECT_EQ(LeggiDatiMappa(testo + "x", seguito), emLetta);
    EXPECT_EQ(seguito.Linee, coste.Linee);

    // The whole world at 1:10m: thousands of coastlines, each a line of at least two points.
    EXPECT_EQ(coste.SenzaInizio, 0);
    std::size_t punti = 0;
    for (const auto& linea : coste.Linee) {
        EXPECT_GE(linea.size(), 2u);
        punti += linea.size();
    }
    EXPECT_GT(coste.Linee.size(), 3000u);
    EXPECT_GT(punti, 150000u);
}

TEST_P(MappeMondo, OgniPuntoNelRettangoloDelMondo) {
    // The data's land reaches from 85.2° S (Antarctica) to 83.6° N (Greenland).
    const std::int16_t sud = YCarta(-86), nord = YCarta(84);
    for (const auto& linea : coste.Linee)
        for (const TPuntoCarta& p : linea) {
            ASSERT_LE(std::abs(p.X), MezzoGiroCarta) << p.X << ' ' << p.Y;
            ASSERT_GE(p.Y, sud) << p.X << ' ' << p.Y;
            ASSERT_LE(p.Y, nord) << p.X << ' ' << p.Y;
        }
}

TEST_P(MappeMondo, NessunTrattoAttraversaLaCarta) {
    // The longest straight coasts of the data (Antarctic ice fronts) are about 300 map units; a
    // coastline carried across the side edge would jump by some 21600.
    double massimo = 0;
    for (const auto& linea : coste.Linee)
        for (std::size_t i = 1; i < linea.size(); ++i)
            massimo = std::max(massimo, Lunghezza(linea[i - 1], linea[i]));
    EXPECT_LT(massimo, 400);
}

TEST_P(MappeMondo, NessunLatoArtificialeLungoIl180) {
    // The data cut their polygons along the 180° meridian (Chukotka, Fiji): those edges are no
    // coast. A real coast meets that meridian for a unit or two at most.
    const int meridiano180 = std::abs(XCarta(180, GetParam()));
    for (const auto& linea : coste.Linee)
        for (std::size_t i = 1; i < linea.size(); ++i) {
            const TPuntoCarta a = linea[i - 1], b = linea[i];
            if (std::abs(a.X) == meridiano180 && std::abs(b.X) == meridiano180) {
                EXPECT_LE(Lunghezza(a, b), 2) << a.X << ' ' << a.Y << " - " << b.X << ' ' << b.Y;
            }
        }
}

TEST_P(MappeMondo, IPortiStannoSullaCosta) {
    std::string testo;
    ASSERT_EQ(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}),
              TEsitoLettura::Letto);
    const TElencoPorti elenco = PortiDaTesto(testo, NomeFilePorti);
    const std::vector<TPorto> porti = elenco.Porti();
    for (const char* nome : {"Genova", "New York", "Sydney", "Città del Capo"}) {
        const auto porto = std::find_if(porti.begin(), porti.end(),
                                        [&](const TPorto& p) { return p.Nome == nome; });
        ASSERT_NE(porto, porti.end()) << nome;
        const double x = XCarta(porto->Longitudine, GetParam());
        const double y = YCarta(porto->Latitudine);
        double minima = std::numeric_limits<double>::infinity();
        for (const auto& linea : coste.Linee)
            for (std::size_t i = 1; i < linea.size(); ++i)
                minima = std::min(minima, DistanzaDalSegmento(x, y, linea[i - 1], linea[i]));
        // A few map units: a few pixels at the chart's largest zoom.
        EXPECT_LE(minima, 3) << nome;
    }
}

TEST_P(MappeMondo, OgniPortoEntro30KmDallaCosta) {
    std::string testo;
    ASSERT_EQ(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}),
              TEsitoLettura::Letto);
    const TElencoPorti elenco = PortiDaTesto(testo, NomeFilePorti);
    EXPECT_TRUE(messaggi.chiamate.empty());
    // The world's ports, Fremantle among them.
    const std::vector<TPorto> porti = elenco.Porti();
    EXPECT_GE(porti.size(), 1000u);
    EXPECT_TRUE(std::any_of(porti.begin(), porti.end(),
                            [](const TPorto& p) { return p.Nome == "Fremantle"; }));
    const TCostaVicina costa(coste, GetParam());
    for (const TPorto& p : porti)
        EXPECT_LE(costa.DistanzaKm(p.Latitudine, p.Longitudine, 30), 30)
            << p.Nome << ' ' << p.Latitudine << ' ' << p.Longitudine;
}

TEST(PortiSpediti, NessunPortoDoppio) {
    std::string testo;
    ASSERT_EQ(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}),
              TEsitoLettura::Letto);
    std::vector<TPorto> porti = PortiDaTesto(testo, NomeFilePorti).Porti();
    const auto chiave = [](const TPorto& p) {
        return std::tie(p.Nome, p.Latitudine, p.Longitudine);
    };
    std::sort(porti.begin(), porti.end(),
              [&](const TPorto& a, const TPorto& b) { return chiave(a) < chiave(b); });
    EXPECT_EQ(std::adjacent_find(porti.begin(), porti.end()), porti.end());
}

}  // namespace
