// The chart drawing on images of a fixed size: by the pixels it leaves and by the calls it sends
// to the painter (a recording surface), at the zooms, conventions and switches that change it.

#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "RegistroPittura.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/carta/TestiCarta.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

constexpr int W = 640;  // a 4:3 screen: AltezzaMappa 16200
constexpr int H = 480;

struct Registrazione {
    Registrazione(const TDisegnoCarta& d, const TVistaCarta& vista)
        : carta(W, H),
          latitudini(MisureRighelli(d.Font()).Larghezza, H),
          longitudini(W, MisureRighelli(d.Font()).Altezza) {
        AggiornaPassi(StatoCarta());
        d.RidisegnaSu(carta, latitudini, longitudini, vista, ScenaCarta());
    }
    RegistroPittura carta;
    RegistroPittura latitudini;
    RegistroPittura longitudini;
};

// The texts of a surface, without the band.
std::vector<QString> Numeri(const RegistroPittura& r) {
    std::vector<QString> n;
    for (const TPrimitiva& t : r.Di(TPrimitiva::Testo, ColoreReticolo)) n.push_back(t.Stringa);
    return n;
}

// The one-pixel spans of a colour on the chart, in one call: the rows of the horizontal ones and
// the columns of the vertical ones.
struct Tratti {
    std::size_t chiamate = 0;
    std::multiset<int> righe, colonne;
};
Tratti TrattiDi(const RegistroPittura& r, const QColor& colore) {
    Tratti t;
    for (const TPrimitiva& p : r.Di(TPrimitiva::Rettangoli)) {
        if (p.Pennello != colore) continue;
        ++t.chiamate;
        for (std::size_t i = 0; i < p.Punti.size(); i += 2) {
            const QPointF a = p.Punti[i], b = p.Punti[i + 1];
            if (b.y() - a.y() == 1) t.righe.insert(static_cast<int>(a.y()));
            if (b.x() - a.x() == 1) t.colonne.insert(static_cast<int>(a.x()));
        }
    }
    return t;
}

std::vector<QString> Lista(std::initializer_list<const char*> testi) {
    std::vector<QString> r;
    for (const char* t : testi) r.push_back(QString::fromLatin1(t));
    return r;
}

class DisegnoCarta : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        FissaSchermo(StatoCarta(), W, H);
        ASSERT_EQ(StatoCarta().AltezzaMappa, 16200);
        disegno.CreaImmagini(StatoCarta());
        metriche = std::make_unique<QFontMetrics>(disegno.Font());
    }

    // A passage in map units: A at 10° W 20° N, B at 50° E 40° N, the vertices at 60° N.
    void Passaggio(std::uint8_t modo, int intermedi) {
        StatoCarta().ModoSpezzata = modo;
        TPuntiCarta& p = PuntiCarta();
        p.Punti[0] = {-600, YCarta(20)};
        p.B = {3000, YCarta(40)};
        p.Intermedi = static_cast<std::uint8_t>(intermedi);
        for (int i = 1; i <= intermedi; ++i)
            p.Punti[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(-600 + 600 * i),
                                                    static_cast<std::int16_t>(YCarta(20 + 4 * i))};
        p.VerticiDefiniti = true;
        p.V1 = {1200, YCarta(60)};
        p.V2 = {static_cast<std::int16_t>(1200 - 10800), static_cast<std::int16_t>(-p.V1.Y)};
        ImpostaValore(elV1La, 60, svCalcolato);
        p.TangentiDefinite = modo == mtParalleloLimite;
        Spezzata().LatLim = 45;
        p.VPrimo = {600, YCarta(45)};
        p.VSecondo = {1800, p.VPrimo.Y};
    }

    QPoint Pixel(int x, int y) const {
        const QPointF d = TrasformazioneCarta(ImpostaMappatura(StatoCarta())).map(QPointF(x, y));
        return {static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y()))};
    }

    CartellaProva cartella;
    TDisegnoCarta disegno{FontProgramma(), false};
    std::unique_ptr<QFontMetrics> metriche;
};

// The drawing draws the scene it is given: the program's records (another zoom, steps not brought
// up to date, no passage, other latitudes) neither show in it nor change.
TEST_F(DisegnoCarta, DisegnaLaScenaCheRiceveENonToccaIRecord) {
    Passaggio(mtParalleloLimite, 3);
    TStatoCarta vista = StatoCarta();
    AggiornaPassi(vista);
    const TPuntiCarta punti = PuntiCarta();
    const TScenaCarta scena{vista, punti, 60, 45};

    StatoCarta().Zoom = 1600;
    StatoCarta().ModoSpezzata = 0;
    StatoCarta().PassoReticolo = 7;
    StatoCarta().PassoSpostamento = 3;
    PuntiCarta() = TPuntiCarta{};
    ImpostaValore(elV1La, 10, svCalcolato);
    Spezzata().LatLim = 20;

    const auto disegna = [this](const TScenaCarta& s) {
        const TMisureRighelli m = MisureRighelli(disegno.Font());
        std::array<QImage, 3> immagini = {QImage(W, H, QImage::Format_RGB32),
                                          QImage(m.Larghezza, H, QImage::Format_RGB32),
                                          QImage(W, m.Altezza, QImage::Format_RGB32)};
        disegno.RidisegnaSu(immagini[0], immagini[1], immagini[2], {}, s);
        return immagini;
    };
    const auto data = disegna(scena);
    EXPECT_EQ(StatoCarta().Zoom, 1600);
    EXPECT_EQ(StatoCarta().PassoReticolo, 7);
    EXPECT_EQ(StatoCarta().PassoSpostamento, 3);
    EXPECT_EQ(PuntiCarta().Intermedi, 0);
    EXPECT_FALSE(PuntiCarta().VerticiDefiniti);

    // The picture of the records holding the scene, and one whose great circles start elsewhere.
    StatoCarta() = vista;
    PuntiCarta() = punti;
    ImpostaValore(elV1La, 60, svCalcolato);
    Spezzata().LatLim = 45;
    EXPECT_EQ(disegna(ScenaCarta()), data);
    EXPECT_NE(disegna({vista, punti, 30, 45})[0], data[0]);
    EXPECT_NE(disegna({vista, punti, 60, 20})[0], data[0]);
}

TEST_F(DisegnoCarta, Zoom100SuUnoSchermo4Per3) {
    Passaggio(0, 0);
    const Registrazione r(disegno, {});

    // Parallels at 20, 40 and 60 on both sides, none at 80 (8375 units, beyond 8100); meridians
    // every 20° to 180, the pair at 180 on the image's edges.
    const Tratti reticolo = TrattiDi(r.carta, ColoreReticolo);
    EXPECT_EQ(reticolo.chiamate, 1u);  // the whole graticule, and the border, in one call
    const std::set<int> righe(reticolo.righe.begin(), reticolo.righe.end());
    const std::set<int> colonne(reticolo.colonne.begin(), reticolo.colonne.end());
    EXPECT_EQ(reticolo.righe.size(), righe.size());
    // A one-pixel line lights the pixel its coordinate falls in. The border's rows and columns
    // are the image's first and last.
    std::set<int> attese = {0, H - 1};
    for (int fi : {20, 40, 60}) {
        const double py = YCarta(fi) * 480.0 / 16200;
        attese.insert(static_cast<int>(std::floor(240 - py)));
        attese.insert(static_cast<int>(std::floor(240 + py)));
    }
    EXPECT_EQ(righe, attese);
    std::set<int> meridiani = {0, W - 1};
    for (int l = 20; l <= 180; l += 20) {
        const double px = l * 60 * 640.0 / 21600;
        meridiani.insert(static_cast<int>(std::floor(320 - px)));
        meridiani.insert(static_cast<int>(std::floor(320 + px)));
    }
    EXPECT_EQ(colonne, meridiani);
    EXPECT_TRUE(colonne.count(640));
    EXPECT_EQ(reticolo.colonne.count(0), 2u);  // the border and the meridian 180 W

    EXPECT_EQ(Numeri(r.latitudini), Lista({"0", "20", "20", "40", "40", "60", "60"}));
    EXPECT_EQ(Numeri(r.longitudini),
              Lista({"0", "20", "20", "40", "40", "60", "60", "80", "80", "100", "100", "120",
                     "120", "140", "140", "160", "160", "180", "180"}));
    // Each longitude is centred on its meridian's column, but the two 180s on the world's edges,
    // moved inward to show whole: they touch the ruler's ends.
    for (const TPrimitiva& t : r.longitudini.Di(TPrimitiva::Testo, ColoreReticolo)) {
        const int inizio = static_cast<int>(t.Origine.x());
        const int larghezza = metriche->horizontalAdvance(t.Stringa);
        const int centro = inizio + larghezza / 2;
        if (t.Stringa == QLatin1String("180"))
            EXPECT_TRUE(inizio == 0 || inizio + larghezza == W) << "180 at " << inizio;
        else
            EXPECT_TRUE(meridiani.count(centro) || centro == 320)
                << t.Stringa.toStdString() << " at " << centro;
    }

    // The pixels: aqua sea with its border on all four sides, graticule rows, black equator and
    // Greenwich meridian.
    RidisegnaCartaDelProgramma(disegno, {});
    const QImage& c = disegno.Carta();
    EXPECT_EQ(c.pixelColor(100, 0), ColoreReticolo);
    EXPECT_EQ(c.pixelColor(100, H - 1), ColoreReticolo);
    EXPECT_EQ(c.pixelColor(W - 1, 100), ColoreReticolo);
    EXPECT_EQ(c.pixelColor(0, 100), ColoreReticolo);
    EXPECT_EQ(c.pixelColor(100, 100), ColoreMare);
    for (int y : attese) EXPECT_EQ(c.pixelColor(5, y), ColoreReticolo) << y;
    EXPECT_EQ(c.pixelColor(100, 240), ColoreCosta);
    EXPECT_EQ(c.pixelColor(320, 100), ColoreCosta);
    EXPECT_EQ(disegno.RighelloLatitudini().pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(DisegnoCarta, Zoom1600OgniCicloSiFermaAllaPrimaCoppiaFuori) {
    Passaggio(0, 0);
    StatoCarta().Zoom = 1600;
    struct Caso {
        double centroY;
        std::size_t paralleli;  // pairs drawn
    };
    // Centred: 8° is the last latitude on the image (9° lies beyond both edges). With the equator
    // far below the image, the loop runs up to 79° and stops at 80°, off the top.
    for (const Caso& caso : {Caso{0.5, 8}, Caso{8, 79}}) {
        StatoCarta().CentroY = caso.centroY;
        const Registrazione r(disegno, {});
        EXPECT_EQ(StatoCarta().PassoReticolo, 1);
        const Tratti reticolo = TrattiDi(r.carta, ColoreReticolo);
        // Beside the border's two rows and two columns. 11° is the last longitude on the image
        // either side.
        EXPECT_EQ(reticolo.righe.size(), 2 + 2 * caso.paralleli) << caso.centroY;
        EXPECT_EQ(reticolo.colonne.size(), 2u + 2 * 11) << caso.centroY;
        // The numbers on the ruler: every row on it has its number, and no number is written
        // wholly off the ruler.
        std::size_t sulRighello = 0;
        const int bordoNord = Pixel(0, 8100).y(), bordoSud = Pixel(0, -8100).y() - 1;
        for (int y : reticolo.righe)
            sulRighello += y >= 0 && y < H && y != bordoNord && y != bordoSud;
        const auto numeri = r.latitudini.Di(TPrimitiva::Testo, ColoreReticolo);
        EXPECT_GE(numeri.size(), sulRighello) << caso.centroY;
        for (const TPrimitiva& t : numeri) {
            const double alto = t.Origine.y() - metriche->ascent();
            EXPECT_TRUE(alto < H && alto + metriche->height() > 0) << alto;
        }
    }
}

TEST_F(DisegnoCarta, AntiGreenwichNumeriEBanda) {
    Passaggio(0, 0);
    StatoCarta().AntiGreenwich = true;
    const Registrazione r(disegno, {});
    EXPECT_EQ(Numeri(r.longitudini),
              Lista({"180", "160", "160", "140", "140", "120", "120", "100", "100", "80", "80",
                     "60", "60", "40", "40", "20", "20", "0", "0"}));
    const auto testi = r.longitudini.Di(TPrimitiva::Testo, ColoreCosta);
    ASSERT_EQ(testi.size(), 1u);
    EXPECT_EQ(testi[0].Stringa, BandaAntiGreenwich());
    EXPECT_EQ(BandaAntiGreenwich().toStdString(),
              "    Longitudini est      AntiGreenwich      Longitudini ovest");
    const double centro =
        testi[0].Origine.x() + metriche->horizontalAdvance(BandaAntiGreenwich()) / 2.0;
    EXPECT_NEAR(centro, 320, 1);

    StatoCarta().AntiGreenwich = false;
    const Registrazione g(disegno, {});
    const auto banda = g.longitudini.Di(TPrimitiva::Testo, ColoreCosta);
    ASSERT_EQ(banda.size(), 1u);
    EXPECT_EQ(banda[0].Stringa.toStdString(),
              "Longitudini ovest      Greenwich      Longitudini est    ");
}

// Every ruler number shows whole, at both ends of both rulers: at zoom 100 the world's edges lie on
// the rulers' ends, where a number centred on its line would be cut ("180" showing as "80").
TEST_F(DisegnoCarta, NumeriDeiRighelliInteriAgliEstremi) {
    Passaggio(0, 0);
    for (const bool ag : {false, true}) {
        StatoCarta().AntiGreenwich = ag;
        const Registrazione r(disegno, {});
        const auto lo = r.longitudini.Di(TPrimitiva::Testo, ColoreReticolo);
        ASSERT_FALSE(lo.empty());
        for (const TPrimitiva& t : lo) {
            EXPECT_GE(t.Origine.x(), 0) << t.Stringa.toStdString() << " " << ag;
            EXPECT_LE(t.Origine.x() + metriche->horizontalAdvance(t.Stringa), W)
                << t.Stringa.toStdString() << " " << ag;
        }
        const auto la = r.latitudini.Di(TPrimitiva::Testo, ColoreReticolo);
        ASSERT_FALSE(la.empty());
        for (const TPrimitiva& t : la) {
            const double alto = t.Origine.y() - metriche->ascent();
            EXPECT_GE(alto, 0) << t.Stringa.toStdString() << " " << ag;
            EXPECT_LE(alto + metriche->height(), H) << t.Stringa.toStdString() << " " << ag;
        }
        // The edge numbers moved inward are still the ones of the edges.
        EXPECT_EQ(lo.front().Stringa, ag ? QStringLiteral("180") : QStringLiteral("0"));
    }
}

TEST_F(DisegnoCarta, SenzaDicitureNeReticolo) {
    Passaggio(1, 3);
    StatoCarta().PassoSpostamento = 0;
    TVistaCarta vista;
    vista.Diciture = false;
    vista.Reticolo = false;
    const Registrazione r(disegno, vista);
    for (const RegistroPittura* s : {&r.carta, &r.latitudini, &r.longitudini})
        EXPECT_TRUE(s->Testi().empty());
    const Tratti bordo = TrattiDi(r.carta, ColoreReticolo);
    EXPECT_EQ(bordo.righe, (std::multiset<int>{0, H - 1}));
    EXPECT_EQ(bordo.colonne, (std::multiset<int>{0, W - 1}));
    EXPECT_TRUE(TrattiDi(r.carta, ColoreCosta).righe.empty());
    EXPECT_TRUE(r.carta.Di(TPrimitiva::Ellisse).empty());
    // The pan step is still computed, so that the pan buttons work.
    EXPECT_GT(StatoCarta().PassoSpostamento, 0);

    RidisegnaCartaDelProgramma(disegno, vista);
    const QImage& c = disegno.Carta();
    const std::set<QRgb> ammessi = {ColoreMare.rgb(), ColoreReticolo.rgb(), ColoreLossodromia.rgb(),
                                    ColoreOrtodromia.rgb(), ColoreSpezzata.rgb()};
    int reticolo = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb p = c.pixel(x, y);
            ASSERT_TRUE(ammessi.count(p)) << x << ',' << y;
            // Fuchsia only on the border of the world rectangle.
            if (p == ColoreReticolo.rgb()) {
                ++reticolo;
                ASSERT_TRUE(x == 0 || y == 0 || x == W - 1 || y == H - 1) << x << ',' << y;
            }
        }
    // All of the border but where the passage crosses it.
    EXPECT_GT(reticolo, 2 * W + 2 * H - 4 - 10);
    for (const QImage* righello : {&disegno.RighelloLatitudini(), &disegno.RighelloLongitudini()}) {
        QImage bianco(righello->size(), righello->format());
        bianco.fill(Qt::white);
        EXPECT_EQ(*righello, bianco);
    }
}

TEST_F(DisegnoCarta, NavigazioneMistaTreCurveEQuattroEtichette) {
    Passaggio(mtParalleloLimite, 4);
    const Registrazione r(disegno, {});
    const auto punti = r.carta.Di(TPrimitiva::Puntini);
    ASSERT_EQ(punti.size(), 1u);  // every dot in one call
    EXPECT_EQ(punti[0].Penna, ColoreOrtodromia);
    EXPECT_EQ(punti[0].Punti.size(), 720u);
    // Each curve crosses the equator 90° from its vertex.
    const TPuntiCarta& p = PuntiCarta();
    for (int x : {p.V1.X + 5400, p.V1.X - 5400, p.VPrimo.X + 5400, p.VSecondo.X - 5400}) {
        const QPointF atteso =
            TrasformazioneCarta(ImpostaMappatura(StatoCarta())).map(QPointF(x, 0));
        EXPECT_TRUE(std::any_of(punti[0].Punti.begin(), punti[0].Punti.end(),
                                [&](const QPointF& d) { return d == atteso; }))
            << x;
    }
    std::vector<QString> etichette;
    for (const TPrimitiva& t : r.carta.Di(TPrimitiva::Testo, ColoreOrtodromia)) {
        etichette.push_back(t.Stringa);
    }
    EXPECT_EQ(etichette, Lista({"V1", "V2", "V'", "V\""}));
    // A label's top-left corner is its point.
    const auto v1 = r.carta.Di(TPrimitiva::Testo, ColoreOrtodromia)[0];
    const QPointF angolo = QPointF(Pixel(p.V1.X, p.V1.Y)) + QPointF(0, metriche->ascent());
    EXPECT_NEAR(v1.Origine.x(), angolo.x(), 0.5);
    EXPECT_NEAR(v1.Origine.y(), angolo.y(), 0.5);

    // The broken line: one polyline A, 1 … 4, B, with a circle on each inner point.
    const auto spezzata = r.carta.Di(TPrimitiva::Polilinea, ColoreSpezzata);
    ASSERT_EQ(spezzata.size(), 1u);
    EXPECT_EQ(spezzata[0].Punti.size(), 6u);
    EXPECT_EQ(r.carta.Di(TPrimitiva::Ellisse, ColoreSpezzata).size(), 4u);
    EXPECT_EQ(Lista({"A", "B"}), [&] {
        std::vector<QString> l;
        for (const TPrimitiva& t : r.carta.Di(TPrimitiva::Testo, ColoreLossodromia))
            l.push_back(t.Stringa);
        return l;
    }());

    // Without the limiting parallel, one curve and two labels.
    Passaggio(mtCoordinateVertice, 4);
    const Registrazione uno(disegno, {});
    EXPECT_EQ(uno.carta.Di(TPrimitiva::Puntini)[0].Punti.size(), 360u);
    EXPECT_EQ(uno.carta.Di(TPrimitiva::Testo, ColoreOrtodromia).size(), 2u);
    // "Ortodromia" off: no dots, no vertex labels.
    TVistaCarta vista;
    vista.Ortodromia = false;
    const Registrazione senza(disegno, vista);
    EXPECT_TRUE(senza.carta.Di(TPrimitiva::Puntini).empty());
    EXPECT_TRUE(senza.carta.Di(TPrimitiva::Testo, ColoreOrtodromia).empty());
}

TEST_F(DisegnoCarta, SpezzataSenzaPuntiSottoLaLossodromia) {
    // last ≤ 1: the broken line is the single line A–B, which the rhumb line covers.
    Passaggio(mtCoordinateVertice, 0);
    const Registrazione r(disegno, {});
    const auto spezzata = r.carta.Di(TPrimitiva::Polilinea, ColoreSpezzata);
    ASSERT_EQ(spezzata.size(), 1u);
    EXPECT_EQ(spezzata[0].Punti.size(), 2u);
    EXPECT_TRUE(r.carta.Di(TPrimitiva::Ellisse).empty());

    RidisegnaCartaDelProgramma(disegno, {});
    const QImage& c = disegno.Carta();
    int blu = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            ASSERT_NE(c.pixelColor(x, y), ColoreSpezzata) << x << ',' << y;
            blu += c.pixelColor(x, y) == ColoreLossodromia;
        }
    EXPECT_GT(blu, 100);

    // "Spezzata" is skipped while there is no broken line, whatever the switch.
    Passaggio(0, 3);
    const Registrazione nessuna(disegno, {});
    EXPECT_TRUE(nessuna.carta.Di(TPrimitiva::Polilinea, ColoreSpezzata).empty());
}

TEST_F(DisegnoCarta, RighelliAllineatiAllaCartaAOgniZoom) {
    // Zoom 3200 on this screen has WX/WY unequal to the pixel ratio: the rulers still meet the
    // graticule's rows and columns.
    Passaggio(0, 0);
    struct Caso {
        int zoom;
        double cx, cy;
    };
    for (const Caso& caso : {Caso{100, 0.5, 0.5}, Caso{400, 1.3, 0.9}, Caso{3200, -3.1, 9.6}}) {
        TStatoCarta& s = StatoCarta();
        s.Zoom = static_cast<std::int16_t>(caso.zoom);
        s.CentroX = caso.cx;
        s.CentroY = caso.cy;
        TVistaCarta vista;
        vista.Ortodromia = false;
        RidisegnaCartaDelProgramma(disegno, vista);
        const Registrazione r(disegno, vista);
        const QImage& c = disegno.Carta();
        // A line of the graticule crosses both scans; the passage crosses one at most.
        const auto reticolo = [&](int x, int y) { return c.pixelColor(x, y) == ColoreReticolo; };

        std::set<int> righeCarta, righeRighello;
        const int sinistra = reticolo(3, H / 3) ? 4 : 3;
        const int destra = reticolo(W - 4, H / 3) ? W - 5 : W - 4;
        for (int y = 1; y < H - 1; ++y)
            if (reticolo(sinistra, y) || reticolo(destra, y)) righeCarta.insert(y);
        const int th = metriche->height() / 2;
        for (const TPrimitiva& t : r.latitudini.Di(TPrimitiva::Testo, ColoreReticolo)) {
            const int riga = static_cast<int>(t.Origine.y()) - metriche->ascent() + th;
            if (t.Stringa != QLatin1String("0") && riga > 0 && riga < H - 1)
                righeRighello.insert(riga);
        }
        EXPECT_EQ(righeCarta, righeRighello) << caso.zoom;

        std::set<int> colonneCarta, colonneRighello;
        const int alto = reticolo(W / 3, 3) ? 4 : 3;
        const int basso = reticolo(W / 3, H - 4) ? H - 5 : H - 4;
        for (int x = 1; x < W - 1; ++x)
            if (reticolo(x, alto) || reticolo(x, basso)) colonneCarta.insert(x);
        // The reference meridian is black, and its number is not one of the graticule's.
        const int riferimento = ImpostaMappatura(StatoCarta()).OrigineX;
        for (const TPrimitiva& t : r.longitudini.Di(TPrimitiva::Testo, ColoreReticolo)) {
            // The meridian a number is placed for: centred on it, or moved inward at an end.
            const int inizio = static_cast<int>(t.Origine.x());
            const int larghezza = metriche->horizontalAdvance(t.Stringa);
            int colonna = inizio + larghezza / 2;
            // The world's edges (outside the scan) first, so that a graticule column wins.
            for (const int x : {0, W})
                if (InizioNumeroRighello(x, larghezza, W) == inizio) colonna = x;
            for (const int x : colonneCarta)
                if (InizioNumeroRighello(x, larghezza, W) == inizio) colonna = x;
            if (colonna > 0 && colonna < W - 1 && colonna != riferimento)
                colonneRighello.insert(colonna);
        }
        EXPECT_EQ(colonneCarta, colonneRighello) << caso.zoom;
        EXPECT_FALSE(colonneCarta.empty());
    }
}

TEST_F(DisegnoCarta, EtichetteECerchiDellaStessaMisuraAOgniZoom) {
    Passaggio(mtCoordinateVertice, 3);
    std::vector<QSizeF> cerchi;
    for (int zoom : {100, 800, 3200}) {
        StatoCarta().Zoom = static_cast<std::int16_t>(zoom);
        const Registrazione r(disegno, {});
        const auto ellissi = r.carta.Di(TPrimitiva::Ellisse, ColoreSpezzata);
        ASSERT_EQ(ellissi.size(), 3u);
        cerchi.emplace_back(ellissi[0].Punti[1].x() - ellissi[0].Punti[0].x(),
                            ellissi[0].Punti[1].y() - ellissi[0].Punti[0].y());
        for (const TPrimitiva& t : r.carta.Di(TPrimitiva::Testo)) {
            EXPECT_EQ(t.Altezza, disegno.Font().pixelSize()) << zoom;
            EXPECT_EQ(t.Angolo, 0);
        }
    }
    const double x = metriche->horizontalAdvance(QLatin1Char('x')) / 2 * 2;
    for (const QSizeF& c : cerchi) EXPECT_EQ(c, QSizeF(x, x));
}

TEST_F(DisegnoCarta, BandaDelleLatitudiniConESenzaArial) {
    Passaggio(0, 0);
    const int voy = 240;
    const int th = metriche->height() / 2;

    const Registrazione senza(disegno, {});
    std::vector<std::pair<QString, int>> testi;
    for (const TPrimitiva& t : senza.latitudini.Di(TPrimitiva::Testo, ColoreCosta))
        testi.emplace_back(t.Stringa, static_cast<int>(t.Origine.y()) - metriche->ascent());
    const std::vector<std::pair<QString, int>> attesi = {{QStringLiteral("N"), voy / 2 - th},
                                                         {QStringLiteral("Eq"), voy - th},
                                                         {QStringLiteral("S"), 3 * (voy / 2) - th}};
    EXPECT_EQ(testi, attesi);

    const TDisegnoCarta conArial(FontProgramma(), true);
    const Registrazione con(conArial, {});
    const auto banda = con.latitudini.Di(TPrimitiva::Testo, ColoreCosta);
    ASSERT_EQ(banda.size(), 1u);
    EXPECT_EQ(banda[0].Stringa.toStdString(), "  Latitudini sud   Equatore   Latitudini nord");
    EXPECT_NEAR(banda[0].Angolo, 90, 1e-9);  // running upward
    EXPECT_EQ(banda[0].Altezza, 10);
    // Centred on the equator's row.
    QFont arial(QStringLiteral("arial"));
    arial.setPixelSize(10);
    EXPECT_NEAR(
        banda[0].Origine.y() - QFontMetrics(arial).horizontalAdvance(BandaLatitudini()) / 2.0, voy,
        1);
}

TEST_F(DisegnoCarta, ArialSeInstallatoOSostitutoCompatibile) {
    // Whatever the machine has, the answer agrees with what the font system gives for "Arial".
    const QString data = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    const bool atteso = data.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
                        data == QLatin1String("Liberation Sans") ||
                        data == QLatin1String("Arimo") || data.startsWith(QLatin1String("Albany"));
    EXPECT_EQ(ArialInstallato(), atteso) << data.toStdString();
}

TEST_F(DisegnoCarta, TestoRuotatoRimetteFontESfondo) {
    QImage immagine(200, 200, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    const QFont prima = p.font();
    p.setBackgroundMode(Qt::TransparentMode);
    EXPECT_TRUE(
        TestoRuotato(p, 100, 150, 90, 12, QStringLiteral("arial"), QStringLiteral("MMMM"), false));
    EXPECT_EQ(p.font(), prima);
    EXPECT_EQ(p.backgroundMode(), Qt::TransparentMode);
    EXPECT_TRUE(p.transform().isIdentity());
    p.end();
    // Written upward from (100, 150), to the right of x = 100.
    int minX = 200, maxY = 0, minY = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (immagine.pixelColor(x, y) != QColor(Qt::white)) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_GE(minX, 99);
    EXPECT_LE(maxY, 151);
    EXPECT_LT(minY, 150 - 20);
}

TEST_F(DisegnoCarta, VistaFuoriMisuraDalleImpostazioni) {
    // The settings file may hold any zoom and centre: the chart draws what lies on the image and
    // nothing breaks.
    Passaggio(mtParalleloLimite, 4);
    struct Caso {
        double zoom, cx, cy;
    };
    for (const Caso& c :
         {Caso{0, 0.5, 0.5}, Caso{32767, 1e9, -1e9}, Caso{-5, -1e12, 1e12}, Caso{3200, 4e9, 0.5}}) {
        TStatoCarta& s = StatoCarta();
        s.Zoom = static_cast<std::int16_t>(c.zoom);
        s.CentroX = c.cx;
        s.CentroY = c.cy;
        RidisegnaCartaDelProgramma(disegno, {});
        const Registrazione r(disegno, {});
        for (const TPrimitiva& t : r.longitudini.Di(TPrimitiva::Testo))
            EXPECT_LT(std::abs(t.Origine.x()), 1 << 25) << t.Stringa.toStdString();
        cartella.Scrivi(NomeFileMappa(false), "-1 0 0 0 600 0 1 0 0");
        EXPECT_EQ(disegno.DisegnaMappa(StatoCarta()), emLetta);
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(DisegnoCarta, SenzaImmaginiNonDisegnaNulla) {
    TDisegnoCarta nuovo(FontProgramma(), false);
    int cambi = 0;
    nuovo.QuandoCambia = [&] { ++cambi; };
    RidisegnaCartaDelProgramma(nuovo, {});
    EXPECT_FALSE(nuovo.ImmaginiCreate());
    EXPECT_EQ(cambi, 0);
    nuovo.CreaImmagini(StatoCarta());
    RidisegnaCartaDelProgramma(nuovo, {});
    EXPECT_EQ(cambi, 1);
    EXPECT_EQ(nuovo.Carta().size(), QSize(W, H));
    const TMisureRighelli m = MisureRighelli(FontProgramma());
    EXPECT_EQ(nuovo.RighelloLatitudini().size(), QSize(m.Larghezza, H));
    EXPECT_EQ(nuovo.RighelloLongitudini().size(), QSize(W, m.Altezza));
    EXPECT_EQ(m.Larghezza, std::nearbyint(2.5 * metriche->horizontalAdvance(QStringLiteral("00"))));
    EXPECT_EQ(m.Altezza, std::nearbyint(2.5 * metriche->height()));
}

}  // namespace
