// The world map drawn over the chart image: small files written for each case, the messages, the
// busy pointer, and the two shipped files.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "RegistroPittura.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;

// The pixels where two images differ.
std::vector<QPoint> Differenze(const QImage& a, const QImage& b) {
    std::vector<QPoint> r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r.emplace_back(x, y);
    return r;
}

class DisegnoMappa : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        FissaSchermo(StatoCarta(), W, H);
        disegno.CreaImmagini(StatoCarta());
        disegno.QuandoCambia = [this] { ++cambi; };
        // Without the graticule, so that a coastline along the equator stands out.
        vista.Reticolo = false;
        RidisegnaCartaDelProgramma(disegno, vista);
        prima = disegno.Carta().copy();
        cambi = 0;
    }

    TEsitoMappa Disegna(const std::string& contenuto) {
        cartella.Scrivi(NomeFileMappa(false), contenuto);
        return disegno.DisegnaMappa(StatoCarta());
    }

    CartellaProva cartella;
    TDisegnoCarta disegno{FontProgramma(), false};
    TVistaCarta vista;
    QImage prima;
    int cambi = 0;
};

TEST_F(DisegnoMappa, FileDiProva) {
    // The line along the equator from the reference meridian to 10° east: pixels 320 … 337 of
    // row 240 (600 units at 640 / 21600 pixels each), and nothing else.
    std::vector<QPoint> equatore;
    for (int x = 320; x <= 337; ++x) equatore.emplace_back(x, 240);
    struct Caso {
        const char* nome;
        std::string dati;
        std::vector<QPoint> tratto;
    };
    const std::vector<Caso> casi = {
        {"equatore", "-1 0 0\r\n0 600 0\r\n1 0 0\r\n", equatore},
        {"codice 2 saltato", "-1 0 0\n2 600 3000\n0 600 0\n1 0 0\n", equatore},
        {"codice 1 finisce", "-1 0 0 0 600 0 1 0 0 -1 0 3000 0 600 3000\n", equatore},
        {"fine del file", "-1 0 0 0 600 0", equatore},
        {"carattere 26", "-1 0 0 0 600 0 \x1a -1 0 3000 0 600 3000", equatore},
        {"vuoto", "", {}},
        {"solo spazi", " \r\n\t ", {}},
        {"una mossa sola", "-1 0 0 1 0 0", {}},
    };
    for (const Caso& caso : casi) {
        RidisegnaCartaDelProgramma(disegno, vista);
        EXPECT_EQ(Disegna(caso.dati), emLetta) << caso.nome;
        std::vector<QPoint> cambiati = Differenze(prima, disegno.Carta());
        EXPECT_EQ(cambiati, caso.tratto) << caso.nome;
        for (const QPoint& p : cambiati)
            EXPECT_EQ(disegno.Carta().pixelColor(p), ColoreCosta) << caso.nome;
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// On a screen of device pixel ratio 2 the same line through the same mapping, in device pixels:
// twice as long, still one pixel thick (columns 640 … 675 of row 480).
TEST_F(DisegnoMappa, InPixelDelDispositivoARapporto2) {
    disegno.CreaImmagini(StatoCarta(), 2);
    ASSERT_EQ(disegno.Carta().size(), QSize(2 * W, 2 * H));
    EXPECT_EQ(disegno.Carta().devicePixelRatio(), 2);
    EXPECT_EQ(disegno.Carta().deviceIndependentSize(), QSizeF(W, H));
    EXPECT_EQ(disegno.RighelloLatitudini().deviceIndependentSize().toSize(),
              QSize(MisureRighelli(disegno.Font()).Larghezza, H));
    RidisegnaCartaDelProgramma(disegno, vista);
    const QImage senza = disegno.Carta().copy();
    ASSERT_EQ(Disegna("-1 0 0\r\n0 600 0\r\n1 0 0\r\n"), emLetta);
    std::vector<QPoint> equatore;
    for (int x = 640; x <= 675; ++x) equatore.emplace_back(x, 480);
    EXPECT_EQ(Differenze(senza, disegno.Carta()), equatore);
}

TEST_F(DisegnoMappa, ScompareAlRidisegno) {
    ASSERT_EQ(Disegna("-1 0 0 0 600 0 0 600 600 1 0 0"), emLetta);
    EXPECT_EQ(cambi, 1);
    EXPECT_FALSE(Differenze(prima, disegno.Carta()).empty());
    // A second map without a redraw draws over the first.
    ASSERT_EQ(Disegna("-1 0 -600 0 600 -600 1 0 0"), emLetta);
    EXPECT_FALSE(Differenze(prima, disegno.Carta()).empty());
    RidisegnaCartaDelProgramma(disegno, vista);
    EXPECT_TRUE(Differenze(prima, disegno.Carta()).empty());
}

TEST_F(DisegnoMappa, NellaCartaStessa) {
    // The map goes into the chart's own pixels: no second full-screen image is kept for it.
    const uchar* pixel = disegno.Carta().constBits();
    ASSERT_EQ(Disegna("-1 0 0 0 600 0 1 0 0"), emLetta);
    EXPECT_EQ(disegno.Carta().constBits(), pixel);
    ASSERT_EQ(Disegna("-1 0 -600 0 600 -600 1 0 0"), emLetta);
    EXPECT_EQ(disegno.Carta().constBits(), pixel);
    EXPECT_EQ(cambi, 2);
}

TEST_F(DisegnoMappa, FileMancante) {
    StatoCarta().AntiGreenwich = true;
    cartella.Scrivi(NomeFileMappa(false), "-1 0 0 0 600 0 1 0 0");  // the other convention's
    EXPECT_EQ(disegno.DisegnaMappa(StatoCarta()), emFileMancante);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOAG.MAP"),
                        "File non trovato", "Impossibile disegnare la mappa"});
    EXPECT_EQ(disegno.Carta(), prima);
    EXPECT_EQ(cambi, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DisegnoMappa, ErroreDiLetturaMostraLaParteDisegnata) {
    // At the message the part drawn is already on the chart and the pointer is back to normal.
    bool mostrata = false;
    bool puntatoreNormale = false;
    TMessaggio ricevuto;
    const TGestoreMessaggi precedente = ImpostaGestoreMessaggi([&](const TMessaggio& m) {
        ricevuto = m;
        mostrata = !Differenze(prima, disegno.Carta()).empty();
        puntatoreNormale = QGuiApplication::overrideCursor() == nullptr;
        return mrOK;
    });
    const TEsitoMappa esito = Disegna("-1 0 0 0 600 0 -1 0 3000 0 600 30x0 0 0 -3000");
    ImpostaGestoreMessaggi(precedente);
    EXPECT_EQ(esito, emErroreLettura);
    ControllaMessaggio(ricevuto, {"Carta: Mappa", "!", "O", "O", cartella.Percorso("MONDOGW.MAP"),
                                  "Errore nella lettura del file.", ""});
    EXPECT_TRUE(mostrata);
    EXPECT_TRUE(puntatoreNormale);
    EXPECT_EQ(cambi, 1);
    // The equator line stays; the line cut by the faulty number is not drawn.
    std::vector<QPoint> equatore;
    for (int x = 320; x <= 337; ++x) equatore.emplace_back(x, 240);
    EXPECT_EQ(Differenze(prima, disegno.Carta()), equatore);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DisegnoMappa, UnaPoliliniaPerTratto) {
    RegistroPittura registro(W, H);
    QPainter p(&registro);
    p.setTransform(TrasformazioneCarta(ImpostaMappatura(StatoCarta())));
    TPennaMappa penna(p);
    // A line before any move starts from (0, 0); a move alone draws nothing.
    ASSERT_EQ(
        LeggiDatiMappa("0 60 0 -1 600 600 0 660 600 0 720 660 -1 0 0 -1 6 6 0 7 7 1 0 0", penna),
        emLetta);
    penna.Termina();
    p.end();
    const auto tratti = registro.Di(TPrimitiva::Polilinea);
    ASSERT_EQ(tratti.size(), 3u);
    EXPECT_EQ(tratti[0].Punti.size(), 2u);
    EXPECT_EQ(tratti[0].Punti[0], QPointF(320, 240));
    EXPECT_EQ(tratti[1].Punti.size(), 3u);
    EXPECT_EQ(tratti[2].Punti.size(), 2u);
    EXPECT_EQ(registro.primitive.size(), 3u);
}

class MappeSpedite : public DisegnoMappa, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Convenzioni, MappeSpedite, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "AntiGreenwich" : "Greenwich");
                         });

TEST_P(MappeSpedite, GenovaSullaCostaAZoom3200) {
    std::string testo;
    ASSERT_EQ(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}),
              TEsitoLettura::Letto);
    const TElencoPorti elenco = PortiDaTesto(testo, NomeFilePorti);
    const std::vector<TPorto> porti = elenco.Porti();
    const auto genova = std::find_if(porti.begin(), porti.end(),
                                     [](const TPorto& p) { return p.Nome == "Genova"; });
    ASSERT_NE(genova, porti.end());

    // Genova in the middle of the image at the largest zoom.
    TStatoCarta& s = StatoCarta();
    s.AntiGreenwich = GetParam();
    s.Zoom = 3200;
    const double scala = ImpostaMappatura(s).Scala;
    const int x = XCarta(genova->Longitudine, s.AntiGreenwich);
    const int y = YCarta(genova->Latitudine);
    s.CentroX = 0.5 - x * scala / W;
    s.CentroY = 0.5 + y * scala / H;
    RidisegnaCartaDelProgramma(disegno, vista);
    prima = disegno.Carta().copy();

    ImpostaCartellaDati(CartellaRisorse());
    EXPECT_EQ(disegno.DisegnaMappa(StatoCarta()), emLetta);
    ImpostaCartellaDati("");
    EXPECT_TRUE(messaggi.chiamate.empty());

    const QPointF porto = TrasformazioneCarta(ImpostaMappatura(s)).map(QPointF(x, y));
    ASSERT_NEAR(porto.x(), W / 2.0, 1);
    ASSERT_NEAR(porto.y(), H / 2.0, 1);
    const std::vector<QPoint> costa = Differenze(prima, disegno.Carta());
    double minima = 1e9;
    for (const QPoint& p : costa)
        minima = std::min(minima, std::hypot(p.x() - porto.x(), p.y() - porto.y()));
    EXPECT_LE(minima, 3);
    // A coastline, not a blot: the Ligurian coast and Corsica cross a small part of the image.
    EXPECT_GT(costa.size(), 500u);
    EXPECT_LT(costa.size(), static_cast<std::size_t>(W * H / 20));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_P(MappeSpedite, DisegnaSoloCioCheSiVedeConGliStessiPixel) {
    // Only the runs in view are drawn, and they light what the whole file drawn by the pen does.
    ImpostaCartellaDati(CartellaRisorse());
    TStatoCarta& s = StatoCarta();
    s.AntiGreenwich = GetParam();
    struct Vista {
        std::int16_t zoom;
        double cx, cy;
    };
    for (const Vista v : {Vista{100, 0.5, 0.5}, Vista{3200, 0.5 - 0.1, 0.5 + 0.5},
                          Vista{800, 0.3, 0.9}, Vista{3200, 12.0, 5.0}}) {
        s.Zoom = v.zoom;
        s.CentroX = v.cx;
        s.CentroY = v.cy;
        RidisegnaCartaDelProgramma(disegno, vista);
        QImage attesa = disegno.Carta().copy();
        {
            QPainter p(&attesa);
            p.setTransform(TrasformazioneCarta(ImpostaMappatura(s)));
            QPen penna(ColoreCosta);
            penna.setCosmetic(true);
            p.setPen(penna);
            TPennaMappa tutta(p);
            ASSERT_EQ(LeggiMappa(s.AntiGreenwich, tutta), emLetta);
        }
        // Twice: the second from the coastlines kept.
        for (int volta = 0; volta < 2; ++volta) {
            RidisegnaCartaDelProgramma(disegno, vista);
            ASSERT_EQ(disegno.DisegnaMappa(s), emLetta);
            EXPECT_TRUE(disegno.Carta() == attesa) << v.zoom << ' ' << v.cx << ' ' << volta;
        }
    }
    ImpostaCartellaDati("");
    EXPECT_TRUE(messaggi.chiamate.empty());
}

}  // namespace
