#include "nucleo/esportazioni/CartaPiano.h"

#include <gtest/gtest.h>

#include <string>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

namespace {

class CartaPianoProva : public StatoPulito {
  protected:
    TListaPunti Lista(const prova::TPassaggio& passaggio, int metodo = mtAutomatico) {
        prova::Prepara(passaggio);
        EXPECT_NE(AttivaSpezzata(), eaImpossibile);
        if (metodo != mtAutomatico) {
            EXPECT_TRUE(ScegliMetodo(metodo));
        }
        return ListaPunti(static_cast<int>(Valore(elMetodo)));
    }
};

// Every point of the line lies inside the middle part of the image the view was asked for.
void ControllaInquadratura(const TCartaPiano& c, const TStatoCarta& v, double riempimento) {
    const TMappatura m = ImpostaMappatura(v);
    const double mx = v.LarghezzaSchermo * (1 - riempimento) / 2;
    const double my = v.AltezzaSchermo * (1 - riempimento) / 2;
    const auto dentro = [&](const TPuntoCarta& p) {
        const double x = PixelX(m, p.X), y = PixelY(m, p.Y);
        EXPECT_GE(x, mx - 1) << p.X;
        EXPECT_LE(x, v.LarghezzaSchermo - mx + 1) << p.X;
        EXPECT_GE(y, my - 1) << p.Y;
        EXPECT_LE(y, v.AltezzaSchermo - my + 1) << p.Y;
    };
    for (int i = 0; i <= c.Punti.Intermedi; ++i) dentro(c.Punti.Punti[i]);
    dentro(c.Punti.B);
}

TEST_F(CartaPianoProva, IPuntiSonoQuelliDellaListaPubblicata) {
    const TListaPunti lista = Lista(prova::Lisbona());
    TListaPunti diversa = lista;
    diversa.Punti[1].Lat += 1;  // as after a failed application: the record is not the list
    const TCartaPiano c = CartaPiano(diversa);
    EXPECT_FALSE(c.AntiGreenwich);
    EXPECT_EQ(c.ModoSpezzata, lista.Metodo);
    ASSERT_EQ(c.Punti.Intermedi, lista.Punti.size() - 2);
    EXPECT_EQ(c.Punti.Punti[0], (TPuntoCarta{XCarta(lista.Punti[0].Lon, false), YCarta(38.7)}));
    EXPECT_EQ(c.Punti.Punti[1].Y, YCarta(diversa.Punti[1].Lat));
    EXPECT_EQ(c.Punti.B.X, XCarta(-(74 + 1.0 / 60), false));
    EXPECT_TRUE(c.Punti.VerticiDefiniti);
    EXPECT_EQ(c.Punti.V1.Y, YCarta(Valore(elV1La)));
    // The program's own chart records are left as they were.
    EXPECT_EQ(PuntiCarta().B, TPuntoCarta{});
    EXPECT_FALSE(PuntiCarta().VerticiDefiniti);
    EXPECT_EQ(StatoCarta().ModoSpezzata, 0);
}

TEST_F(CartaPianoProva, LeTangentiDelParalleloLimiteDaiPuntiVPrimoEVSecondo) {
    const TListaPunti lista = Lista(prova::Lisbona(), mtParalleloLimite);
    const TCartaPiano c = CartaPiano(lista);
    ASSERT_TRUE(c.Punti.TangentiDefinite);
    std::size_t k = 0;
    while (k < lista.Punti.size() && lista.Punti[k].Etichetta != "V'") ++k;
    ASSERT_LT(k + 1, lista.Punti.size());
    EXPECT_EQ(c.Punti.VPrimo.X, XCarta(lista.Punti[k].Lon, false));
    EXPECT_EQ(c.Punti.VSecondo.X, XCarta(lista.Punti[k + 1].Lon, false));
    EXPECT_EQ(c.Punti.VSecondo.Y, c.Punti.VPrimo.Y);
}

TEST_F(CartaPianoProva, LaVistaInquadraLaTraversata) {
    struct Caso {
        const char* nome;
        prova::TPassaggio passaggio;
        bool antiGreenwich;
    };
    const Caso casi[] = {
        {"Lisbona-New York", prova::Lisbona(), false},
        {"breve nel Tirreno", {40.8, 14.2, 41.9, 12.3, 0, -1, 0}, false},
        {"Pacifico oltre 180", {35.6, 139.8, 37.8, -122.4, 0, -1, 0}, true},
        {"emisfero sud", {-33.9, 18.4, -31.9, 115.8, 0, -1, 0}, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoDiProva();
        const TCartaPiano c = CartaPiano(Lista(caso.passaggio));
        EXPECT_EQ(c.AntiGreenwich, caso.antiGreenwich);
        for (const auto& [w, h] : {std::pair{1200, 800}, std::pair{800, 1000}}) {
            const TStatoCarta v = VistaPiano(c, w, h, 0.8);
            EXPECT_EQ(v.LarghezzaSchermo, w);
            EXPECT_GE(v.Zoom, ZoomMinimo);
            EXPECT_LE(v.Zoom, ZoomMassimo);
            ControllaInquadratura(c, v, 0.8);
        }
    }
}

TEST_F(CartaPianoProva, UnaTraversataBreveIngrandisceAlMassimoEUnaListaVuotaMostraIlMondo) {
    const TCartaPiano breve = CartaPiano(Lista({40.0, 10.0, 40.2, 10.3, 0, -1, 0}));
    EXPECT_GT(VistaPiano(breve, 1200, 800).Zoom,
              VistaPiano(CartaPiano(Lista(prova::Lisbona())), 1200, 800).Zoom);
    const TStatoCarta mondo = VistaPiano(CartaPiano(TListaPunti{}), 1200, 800);
    EXPECT_EQ(mondo.Zoom, 100);
    EXPECT_DOUBLE_EQ(mondo.CentroX, 0.5);
    EXPECT_DOUBLE_EQ(mondo.CentroY, 0.5);
}

}  // namespace
