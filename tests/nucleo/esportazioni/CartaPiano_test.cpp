#include "nucleo/esportazioni/CartaPiano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PassaggioProva.h"
#include "Supporto.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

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

// A font of fixed pitch: every character six tenths of a line high.
TMisureTesti Misure(double altezza) {
    return {
        [altezza](const std::string& t) { return 0.6 * altezza * static_cast<double>(t.size()); },
        altezza};
}

// What a navigator needs of the layout: every ruler text whole in the frame and off the chart
// area, every label whole in the area, none covering another, and every point of the list named.
void ControllaTavola(const TTavolaCartaPiano& t, const TCartaPiano& c) {
    ASSERT_GT(t.Area.Larghezza, 0);
    EXPECT_TRUE(t.Cornice.Contiene(t.Area));
    std::vector<const TTestoPiano*> righelli;
    for (const TTestoPiano& n : t.Numeri) righelli.push_back(&n);
    for (const TTestoPiano& b : t.Bande) righelli.push_back(&b);
    for (std::size_t i = 0; i < righelli.size(); ++i) {
        const TTestoPiano& r = *righelli[i];
        EXPECT_TRUE(t.Cornice.Contiene(r.Riquadro)) << r.Testo;
        EXPECT_FALSE(t.Area.Sovrappone(r.Riquadro)) << r.Testo;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.Riquadro.Sovrappone(righelli[j]->Riquadro))
                << r.Testo << " / " << righelli[j]->Testo;
    }
    std::map<std::string, int> nomi;
    for (std::size_t i = 0; i < t.Etichette.size(); ++i) {
        const TEtichettaPiano& e = t.Etichette[i];
        ++nomi[e.Testo.Testo];
        EXPECT_TRUE(t.Area.Contiene(e.Testo.Riquadro)) << e.Testo.Testo;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(e.Testo.Riquadro.Sovrappone(t.Etichette[j].Testo.Riquadro))
                << e.Testo.Testo << " / " << t.Etichette[j].Testo.Testo;
    }
    std::map<std::string, int> attesi;
    for (const TPuntoEtichettato& p : c.Etichette) ++attesi[p.Etichetta];
    for (const auto& [nome, quanti] : attesi) EXPECT_GE(nomi[nome], quanti) << nome;
}

std::vector<std::string> Testi(const std::vector<TTestoPiano>& testi) {
    std::vector<std::string> r;
    for (const TTestoPiano& t : testi) r.push_back(t.Testo);
    return r;
}

bool Ha(const std::vector<std::string>& testi, const std::string& t) {
    return std::find(testi.begin(), testi.end(), t) != testi.end();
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

TEST_F(CartaPianoProva, OgniTestoDellaCartaStaIntero) {
    struct Caso {
        const char* nome;
        prova::TPassaggio passaggio;
        int metodo;
        std::vector<std::string> bande;   // the parts of the bands written, in any order
        std::vector<std::string> numeri;  // some of the rulers' numbers
    };
    const Caso casi[] = {
        {"Genova-New York",
         prova::GenovaNewYork(),
         mtAutomatico,
         {"Longitudini ovest", "Greenwich", "Longitudini est", "Latitudini nord"},
         {"0", "40"}},
        {"Genova-New York, vertice",
         prova::GenovaNewYork(),
         mtCoordinateVertice,
         {"Longitudini ovest", "Greenwich", "Longitudini est", "Latitudini nord"},
         {"0", "40"}},
        {"Yokohama-San Francisco",
         prova::YokohamaSanFrancisco(),
         mtParalleloLimite,
         {"Longitudini est", "AntiGreenwich", "Longitudini ovest", "Latitudini nord"},
         {"180", "160", "40"}},
        {"Citta del Capo-Melbourne",
         prova::CittaDelCapoMelbourne(),
         mtAutomatico,
         {"Longitudini est", "Latitudini sud"},
         {"20", "160", "40"}},
        // Both hemispheres, both sides of Greenwich: every part of both bands.
        {"Lisbona-Citta del Capo",
         {38.7, -9.14, -33.91, 18.43, 0, -1, 0},
         mtAutomatico,
         {"Longitudini ovest", "Greenwich", "Longitudini est", "Latitudini nord", "Equatore",
          "Latitudini sud"},
         {"0", "20"}},
        // Greenwich by the chart's left edge: its name moved inward, no room for the west's.
        {"breve presso Greenwich",
         {40.0, 5.2, 40.5, 5.4, 0, -1, 0},
         mtAutomatico,
         {"Greenwich", "Longitudini est", "Latitudini nord"},
         {"0", "5", "40"}},
        {"Napoli-Palermo",
         prova::NapoliPalermo(),
         mtAutomatico,
         {"Longitudini est", "Latitudini nord"},
         {"13", "14", "38", "40"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        AzzeraStatoDiProva();
        const TCartaPiano c = CartaPiano(Lista(caso.passaggio, caso.metodo));
        // A landscape page at 300 dots per inch and a small frame, each with 7-point texts.
        for (const auto& [w, h, riga] :
             {std::tuple{3150.0, 1900.0, 34.0}, std::tuple{1200.0, 800.0, 34.0}}) {
            SCOPED_TRACE(w);
            const TTavolaCartaPiano t = TavolaCartaPiano(c, w, h, Misure(riga));
            ControllaTavola(t, c);
            // On the page every part fits; on the small frame a side's name may be left out.
            if (w > 2000) {
                const std::vector<std::string> bande = Testi(t.Bande);
                EXPECT_EQ(bande.size(), caso.bande.size());
                for (const std::string& b : caso.bande) EXPECT_TRUE(Ha(bande, b)) << b;
                const std::vector<std::string> numeri = Testi(t.Numeri);
                for (const std::string& n : caso.numeri) EXPECT_TRUE(Ha(numeri, n)) << n;
            }
            EXPECT_FALSE(t.Ortodromie.empty());
        }
    }
}

// The limiting parallel just below the vertex: V', V1 and V" a few miles apart, closer than
// their labels are long.
TEST_F(CartaPianoProva, LeEtichetteDiPuntiViciniSiScostanoSenzaCoprirsi) {
    Lista(prova::YokohamaSanFrancisco(), mtParalleloLimite);
    Spezzata().LatLim = 48.5;
    CalcolaVerticiParallelo();
    ASSERT_TRUE(ImpostaMetodo(mtParalleloLimite));
    const TListaPunti lista = ListaPunti(mtParalleloLimite);
    const TCartaPiano c = CartaPiano(lista);
    ASSERT_TRUE(c.Punti.TangentiDefinite);
    const TTavolaCartaPiano t = TavolaCartaPiano(c, 3150, 1900, Misure(34));
    ControllaTavola(t, c);
    std::map<std::string, const TEtichettaPiano*> per;
    for (const TEtichettaPiano& e : t.Etichette) per[e.Testo.Testo] = &e;
    for (const char* nome : {"V'", "V1", "V\""}) ASSERT_TRUE(per.count(nome)) << nome;
    // Closer than a line of text: their labels could not all stand beside their points.
    EXPECT_LT(
        std::hypot(per["V'"]->PuntoX - per["V\""]->PuntoX, per["V'"]->PuntoY - per["V\""]->PuntoY),
        34);
    EXPECT_LT(
        std::hypot(per["V'"]->PuntoX - per["V1"]->PuntoX, per["V'"]->PuntoY - per["V1"]->PuntoY),
        3 * 34);
}

// Points closer than their labels, in the middle of the area, in its corner and on its edge: every
// label whole inside, none over another or over a point; the first beside its point, and a leader
// to each one moved away.
TEST(PosaEtichette, PuntiAmmucchiatiHannoEtichetteSeparate) {
    const TRiquadroPiano area{100, 50, 1000, 600};
    const TMisureTesti misure = Misure(30);
    const double raggio = 9;
    for (const auto& [x, y] :
         {std::pair{600.0, 350.0}, std::pair{1098.0, 52.0}, std::pair{400.0, 649.0}}) {
        SCOPED_TRACE(x);
        std::vector<TPuntoDaEtichettare> punti;
        for (const char* nome : {"V'", "V1", "V\"", "12", "B"})
            punti.push_back({nome, x - 4.0 * punti.size(), y - 3.0 * punti.size(), ceOrtodromia});
        const std::vector<TEtichettaPiano> e = PosaEtichette(punti, area, raggio, misure);
        ASSERT_EQ(e.size(), punti.size());
        for (std::size_t i = 0; i < e.size(); ++i) {
            const TRiquadroPiano& r = e[i].Testo.Riquadro;
            EXPECT_EQ(e[i].Testo.Testo, punti[i].Testo);
            EXPECT_TRUE(area.Contiene(r)) << i;
            EXPECT_EQ(r.Larghezza, misure.Larghezza(punti[i].Testo));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.Sovrappone(e[j].Testo.Riquadro)) << i << j;
            for (const TPuntoDaEtichettare& p : punti) {
                const TRiquadroPiano cerchio{p.X - raggio, p.Y - raggio, 2 * raggio, 2 * raggio};
                EXPECT_FALSE(r.Sovrappone(cerchio)) << i << " " << p.Testo;
            }
            const double dx = std::max({r.X - punti[i].X, 0.0, punti[i].X - r.Destra()});
            const double dy = std::max({r.Y - punti[i].Y, 0.0, punti[i].Y - r.Basso()});
            const bool lontana = std::hypot(dx, dy) > raggio + misure.Altezza;
            if (lontana) {
                EXPECT_TRUE(e[i].Richiamo) << i;
            }
        }
        EXPECT_FALSE(e[0].Richiamo);
    }
}

}  // namespace
