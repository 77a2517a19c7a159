/*
 * Checks how a passage held in the schema cells becomes chart points: departure, arrival, the two
 * vertices, the intermediate points of the broken line and its tangent points. A test writes
 * cells, fills the broken-line record where it needs one, calls CalcolaPuntiCarta or PreparaCarta,
 * then reads PuntiCarta() and StatoCarta(). PreparaCarta also chooses the meridian convention and
 * the broken-line mode and may reset the view, while CalcolaPuntiCarta works with the convention
 * it finds in StatoCarta. These records are shared program state, so inputs must be in place
 * before the call.
 */
#include "nucleo/carta/PuntiCarta.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Supporto.h"
#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The tests rely on this cell layout: in grPartenza and grArrivo index 0 is latitude and 1
// longitude, south and west negative; in grPercorso1 and grPercorso2 index 3 is a vertex's
// latitude and 4 its longitude. Index 5 of grPercorso1, not set here, selects the broken-line
// method.
class ProvaPuntiCarta : public StatoPulito {
  protected:
    // A passage from 40 N 10 W to 30 N 60 W with its vertices (values as the solver leaves them).
    void SetUp() override {
        StatoPulito::SetUp();
        ImpostaValore(grPartenza, 0, 40, svInserito);
        ImpostaValore(grPartenza, 1, -10, svInserito);
        ImpostaValore(grArrivo, 0, 30, svInserito);
        ImpostaValore(grArrivo, 1, -60, svInserito);
        ImpostaValore(grPercorso1, 3, 45, svCalcolato);
        ImpostaValore(grPercorso1, 4, 20, svCalcolato);
        ImpostaValore(grPercorso2, 3, -45, svCalcolato);
        ImpostaValore(grPercorso2, 4, -160, svCalcolato);
    }

    // A broken line of `ultimo` + 1 points: point i at latitude i, longitude −i.
    static void Linea(int ultimo, int primaVertice) {
        TSpezzata& s = Spezzata();
        s.UltimoPunto = static_cast<std::uint8_t>(ultimo);
        s.PuntiPrimaVertice = static_cast<std::uint8_t>(primaVertice);
        // Fills the array beyond `ultimo` too, so a point copied from past the line's end shows up
        // as non-zero, and tangent points can be read there.
        for (int i = 0; i < NumeroPunti; ++i)
            s.Punti[static_cast<std::size_t>(i)] = {static_cast<double>(i),
                                                    -static_cast<double>(i)};
    }
};

TEST_F(ProvaPuntiCarta, EstremiEVerticiDelPassaggio) {
    CalcolaPuntiCarta();
    const TPuntiCarta& p = PuntiCarta();
    // X is longitude in minutes of arc, west negative: −10 × 60 = −600.
    EXPECT_EQ(p.Punti[0], (TPuntoCarta{-600, YCarta(40)}));
    EXPECT_EQ(p.B, (TPuntoCarta{-3600, YCarta(30)}));
    ASSERT_TRUE(p.VerticiDefiniti);
    EXPECT_EQ(p.V1, (TPuntoCarta{1200, 3030}));
    // V2's own latitude is not read: its Y is the opposite of V1's.
    EXPECT_EQ(p.V2, (TPuntoCarta{-9600, -3030}));
    EXPECT_EQ(p.Intermedi, 0);
    EXPECT_FALSE(p.TangentiDefinite);
}

TEST_F(ProvaPuntiCarta, V2SegueV1QualunqueCosaDicaLoSchema) {
    ImpostaValore(grPercorso2, 3, 12, svCalcolato);
    CalcolaPuntiCarta();
    EXPECT_EQ(PuntiCarta().V2.Y, -3030);
}

// 170 E and 170 W lie 20° apart across the 180° meridian, so activation centres the chart there.
// East longitudes lose 180 and west ones gain it: (170 − 180) × 60 = −600 and (−170 + 180) × 60 =
// 600.
TEST_F(ProvaPuntiCarta, AttivazioneAntiGreenwich) {
    ImpostaValore(grPartenza, 1, 170, svInserito);
    ImpostaValore(grArrivo, 1, -170, svInserito);
    PreparaCarta();
    EXPECT_TRUE(StatoCarta().AntiGreenwich);
    EXPECT_EQ(PuntiCarta().Punti[0].X, -600);
    EXPECT_EQ(PuntiCarta().B.X, 600);
    EXPECT_EQ(PuntiCarta().V1.X, (20 - 180) * 60);
    EXPECT_EQ(PuntiCarta().V2.X, (-160 + 180) * 60);
}

TEST_F(ProvaPuntiCarta, AMezzoGiroDiDistanzaTieneGreenwich) {
    ImpostaValore(grPartenza, 1, -90, svInserito);
    ImpostaValore(grArrivo, 1, 90, svInserito);
    // Starting from the opposite convention proves that PreparaCarta clears the flag; a difference
    // of exactly 180° keeps Greenwich.
    StatoCarta().AntiGreenwich = true;
    PreparaCarta();
    EXPECT_FALSE(StatoCarta().AntiGreenwich);
    EXPECT_EQ(PuntiCarta().Punti[0].X, -5400);
    EXPECT_EQ(PuntiCarta().B.X, 5400);
}

TEST_F(ProvaPuntiCarta, VerticeIndefinitoNonDaPuntiDiVertice) {
    const struct {
        double lonV1, lonV2;
    } casi[] = {{LongitudineIndefinita, LongitudineIndefinita},
                {LongitudineIndefinita, -160},
                {20, LongitudineIndefinita},
                {NaN, -160}};
    // An undefined or NaN longitude in either vertex drops both points, which go back to their
    // default value.
    for (const auto& c : casi) {
        ImpostaValore(grPercorso1, 4, c.lonV1, svCalcolato);
        ImpostaValore(grPercorso2, 4, c.lonV2, svCalcolato);
        for (bool ag : {false, true}) {
            // Both conventions are tried because the undefined marker must not pass for an
            // ordinary X once 180 is added or subtracted.
            StatoCarta().AntiGreenwich = ag;
            CalcolaPuntiCarta();
            const TPuntiCarta& p = PuntiCarta();
            EXPECT_FALSE(p.VerticiDefiniti) << c.lonV1 << " " << c.lonV2 << " " << ag;
            EXPECT_EQ(p.V1, TPuntoCarta{});
            EXPECT_EQ(p.V2, TPuntoCarta{});
            // The rest of the passage is still there.
            EXPECT_EQ(p.B.Y, YCarta(30));
        }
    }
}

// The method cell is truncated to the mode (2.7 gives 2), with negatives and NaN giving 0. Mode 0
// copies no intermediate points; the other modes here copy points 1 to UltimoPunto − 1, so 6 gives
// 5. Tangents belong to mode 2.
TEST_F(ProvaPuntiCarta, PuntiDellaSpezzataSecondoIlModo) {
    Linea(6, 2);
    const struct {
        double metodo;
        std::uint8_t modo;
        int intermedi;
        bool tangenti;
    } casi[] = {{0, 0, 0, false}, {1, 1, 5, false}, {2, 2, 5, true},   {2.7, 2, 5, true},
                {3, 3, 5, false}, {4, 4, 5, false}, {-1, 0, 0, false}, {NaN, 0, 0, false}};
    // The rows share one state with no reset between them, so a mode 0 row after a mode 4 row
    // shows that the five earlier points are cleared.
    for (const auto& c : casi) {
        ImpostaValore(grPercorso1, 5, c.metodo, svCalcolato);
        PreparaCarta();
        const TPuntiCarta& p = PuntiCarta();
        EXPECT_EQ(StatoCarta().ModoSpezzata, c.modo) << c.metodo;
        EXPECT_EQ(p.Intermedi, c.intermedi) << c.metodo;
        EXPECT_EQ(p.TangentiDefinite, c.tangenti) << c.metodo;
        for (int i = 1; i <= p.Intermedi; ++i)
            EXPECT_EQ(p.Punti[static_cast<std::size_t>(i)],
                      (TPuntoCarta{XCarta(-i, false), YCarta(i)}));
        // Nothing of another mode is left behind.
        for (int i = p.Intermedi + 1; i < NumeroPuntiCarta; ++i)
            EXPECT_EQ(p.Punti[static_cast<std::size_t>(i)], TPuntoCarta{}) << c.metodo << " " << i;
        if (c.tangenti) {
            // V′ is point N1 + 1 = 3 and V″ point 4, on V′'s parallel.
            EXPECT_EQ(p.VPrimo, (TPuntoCarta{-180, YCarta(3)}));
            EXPECT_EQ(p.VSecondo, (TPuntoCarta{-240, YCarta(3)}));
        } else {
            EXPECT_EQ(p.VPrimo, TPuntoCarta{});
        }
    }
}

// Intermedi is UltimoPunto − 1 held between 0 and 68: 0 gives 0, 60 gives 59, 255 gives 68. The
// tangents use points PuntiPrimaVertice + 1 and + 2, which must fit the array, not the line: 67
// reads 68 and 69, while 68 would need 70.
TEST_F(ProvaPuntiCarta, IndiciDelRecordLimitati) {
    ImpostaValore(grPercorso1, 5, 2, svCalcolato);
    const struct {
        int ultimo, primaVertice;
        int intermedi;
        bool tangenti;
    } casi[] = {{0, 0, 0, true},       {1, 0, 0, true},    {2, 0, 1, true},
                {69, 30, 68, true},    {70, 67, 68, true}, {255, 68, 68, false},
                {255, 255, 68, false}, {60, 66, 59, true}};
    for (const auto& c : casi) {
        Linea(c.ultimo, c.primaVertice);
        PreparaCarta();
        const TPuntiCarta& p = PuntiCarta();
        EXPECT_EQ(p.Intermedi, c.intermedi) << c.ultimo << " " << c.primaVertice;
        EXPECT_EQ(p.TangentiDefinite, c.tangenti) << c.ultimo << " " << c.primaVertice;
    }
}

// Out-of-range input saturates instead of wrapping: X at −32768 and 32767, Y at ±9999, the mode at
// 255. A NaN latitude gives −9999 and a NaN longitude 0. V1's longitude of 5000 becomes (5000 −
// 180) × 60 = 289200, hence 32767.
TEST_F(ProvaPuntiCarta, ValoriAssurdiRestanoInSediciBit) {
    ImpostaValore(grPartenza, 0, NaN, svInserito);
    ImpostaValore(grPartenza, 1, 1e300, svInserito);
    ImpostaValore(grArrivo, 0, 1e300, svInserito);
    ImpostaValore(grArrivo, 1, -1e300, svInserito);
    ImpostaValore(grPercorso1, 3, -1e300, svCalcolato);
    ImpostaValore(grPercorso1, 4, 5000, svCalcolato);
    ImpostaValore(grPercorso2, 4, -5000, svCalcolato);
    ImpostaValore(grPercorso1, 5, 1e300, svCalcolato);
    Linea(3, 0);
    Spezzata().Punti[1] = {NaN, NaN};
    Spezzata().Punti[2] = {95, 1e9};
    PreparaCarta();
    const TPuntiCarta& p = PuntiCarta();
    EXPECT_EQ(StatoCarta().ModoSpezzata, 255);
    EXPECT_EQ(p.Punti[0], (TPuntoCarta{32767, -9999}));  // anti-Greenwich: (1e300 − 180) × 60
    EXPECT_TRUE(StatoCarta().AntiGreenwich);
    EXPECT_EQ(p.B, (TPuntoCarta{-32768, 9999}));
    EXPECT_EQ(p.V1, (TPuntoCarta{32767, -9999}));
    EXPECT_EQ(p.V2, (TPuntoCarta{-32768, 9999}));
    EXPECT_EQ(p.Punti[1], (TPuntoCarta{0, -9999}));
    EXPECT_EQ(p.Punti[2], (TPuntoCarta{32767, 9999}));
}

TEST_F(ProvaPuntiCarta, LAttivazioneAzzeraLaVistaSoloSeLoSchemaNonESalvato) {
    TStatoCarta& s = StatoCarta();
    s.Zoom = 800;
    s.CentroX = 2;
    s.CentroY = -1;
    SchemaSalvato() = true;
    PreparaCarta();
    EXPECT_EQ(s.Zoom, 800);
    EXPECT_EQ(s.CentroX, 2);
    EXPECT_EQ(s.CentroY, -1);
    // The altered view is still in place from the first half, so this second activation has
    // something to reset.
    SchemaSalvato() = false;
    PreparaCarta();
    EXPECT_EQ(s.Zoom, 100);
    EXPECT_EQ(s.CentroX, 0.5);
    EXPECT_EQ(s.CentroY, 0.5);
}

TEST_F(ProvaPuntiCarta, LAzzeramentoDaLaVistaDiAvvio) {
    FissaSchermo(StatoCarta(), 640, 480);
    StatoCarta().Zoom = 400;
    // Fills the point records first, so that the empty ones expected after the reset prove they
    // were cleared.
    CalcolaPuntiCarta();
    AzzeraStatoProgramma();
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_EQ(StatoCarta().AltezzaMappa, 0);
    EXPECT_EQ(StatoCarta().CentroX, 0.5);
    EXPECT_FALSE(PuntiCarta().VerticiDefiniti);
    EXPECT_EQ(PuntiCarta().B, TPuntoCarta{});
}

}  // namespace
