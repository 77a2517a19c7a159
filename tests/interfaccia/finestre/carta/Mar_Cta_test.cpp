// The chart window as the user drives it: clicks on the chart, the tool buttons with either mouse
// button, the rulers and panels dragged, the bare window area, the keys, the panels' menu, the
// copy, the settings and the style.

#include "interfaccia/finestre/carta/Mar_Cta.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"

static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class FinestraCarta : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // Genova → New York.
        const TInserimento passaggio[] = {{elPaLa, 44 + 24.0 / 60},
                                          {elPaLo, 8 + 56.0 / 60},
                                          {elArLa, 40 + 42.0 / 60},
                                          {elArLo, -(74 + 1.0 / 60)}};
        RegistraInseriti(passaggio);
        Risolvi();
        SchemaSalvato() = true;  // the view is kept from one activation to the next
        carta = std::make_unique<TfrmCarta>();
        carta->show();
        AttendiFinche([this] { return carta->isActiveWindow(); }, 1000);
        QApplication::processEvents();
    }
    void TearDown() override {
        carta.reset();
        StatoPulito::TearDown();
    }

    template <typename T = QWidget>
    T* Controllo(const char* nome) {
        return Trova<T>(carta.get(), QString::fromLatin1(nome));
    }
    QAction* Voce(const char* nome) { return Controllo<QAction>(nome); }

    // A press and a release of a mouse button on a control, as the user makes them.
    static void Premi(QWidget* w, Qt::MouseButton b, QPoint p = {}) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, b, {}, p.isNull() ? w->rect().center() : p);
    }
    // A drag with the left button held, from one point of a control to another.
    static void Trascina(QWidget* w, QPoint da, QPoint a) {
        ASSERT_NE(w, nullptr);
        // The pointer's screen positions, fixed before the control starts following it.
        const QPoint g0 = w->mapToGlobal(da), g1 = w->mapToGlobal((da + a) / 2),
                     g2 = w->mapToGlobal(a);
        const auto invia = [w](QEvent::Type t, QPoint g, Qt::MouseButton b, Qt::MouseButtons bs) {
            QMouseEvent e(t, QPointF(w->mapFromGlobal(g)), QPointF(g), b, bs, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        invia(QEvent::MouseButtonPress, g0, Qt::LeftButton, Qt::LeftButton);
        invia(QEvent::MouseMove, g1, Qt::NoButton, Qt::LeftButton);
        invia(QEvent::MouseMove, g2, Qt::NoButton, Qt::LeftButton);
        invia(QEvent::MouseButtonRelease, g2, Qt::LeftButton, Qt::NoButton);
    }
    // A key as the keyboard sends it, with its text.
    void Tasto(Qt::Key k, Qt::KeyboardModifiers m = {}, const QString& testo = {}) {
        QKeyEvent premuto(QEvent::KeyPress, k, m, testo);
        QApplication::sendEvent(DestinatarioTasti(carta.get()), &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, k, m, testo);
        QApplication::sendEvent(DestinatarioTasti(carta.get()), &rilasciato);
    }
    void Vista(int zoom, double cx = 0.5, double cy = 0.5) {
        StatoCarta().Zoom = static_cast<std::int16_t>(zoom);
        StatoCarta().CentroX = cx;
        StatoCarta().CentroY = cy;
        AggiornaPassi(StatoCarta());
    }
    // The map point under an image pixel.
    static QPointF PuntoMappa(QPoint pixel) {
        const TMappatura m = ImpostaMappatura(StatoCarta());
        return {(pixel.x() - m.OrigineX) / m.ScalaX, (m.OrigineY - pixel.y()) / m.ScalaY};
    }

    std::unique_ptr<TfrmCarta> carta;
};

// The chart in the screen's device pixels; the suite runs again on a screen of ratio 2.
class CartaSulloSchermo : public FinestraCarta {
  protected:
    // The pixels of a widget as the screen shows them.
    QImage Schermo(const char* nome) { return Controllo(nome)->grab().toImage(); }
};

// What the screen shows: the chart images as many device pixels across as the chart's pixels
// times the ratio, a coastline and a meridian one device pixel thick where the chart's one mapping
// puts them, and texts drawn at the device's resolution (not in blocks of the ratio).
TEST_F(CartaSulloSchermo, LineeECosteDiUnPixelDelDispositivo) {
    const qreal r = carta->devicePixelRatioF();
    const TStatoCarta& s = StatoCarta();
    const QSize dispositivo = (QSizeF(s.LarghezzaSchermo, s.AltezzaSchermo) * r).toSize();
    EXPECT_EQ(carta->Disegno().Carta().size(), dispositivo);
    EXPECT_EQ(carta->Disegno().Carta().devicePixelRatio(), r);
    EXPECT_EQ(Controllo("imgC")->size(), QSize(s.LarghezzaSchermo, s.AltezzaSchermo));

    // A meridian at 20° E, at the row of 10° N (between two parallels).
    const QTransform t = TrasformazioneCarta(ImpostaMappatura(s), r);
    const auto pixel = [&t](double x, double y) {
        const QPointF d = t.map(QPointF(x, y));
        return QPoint(static_cast<int>(std::floor(d.x())), static_cast<int>(std::floor(d.y())));
    };
    const QImage reticolo = Schermo("imgC");
    ASSERT_EQ(reticolo.size(), dispositivo);
    const QPoint meridiano = pixel(1200, YCarta(10));
    EXPECT_EQ(reticolo.pixelColor(meridiano), ColoreReticolo);
    EXPECT_EQ(reticolo.pixelColor(meridiano - QPoint(1, 0)), ColoreMare);
    EXPECT_EQ(reticolo.pixelColor(meridiano + QPoint(1, 0)), ColoreMare);

    // A coastline along the equator from the reference meridian to 10° E, the graticule off.
    CartellaProva cartella;
    ImpostaCartellaDati(cartella.Cartella());
    cartella.Scrivi(NomeFileMappa(false), "-1 0 0\r\n0 600 0\r\n1 0 0\r\n");
    Voce("mnuV_Reticolo")->trigger();
    carta->Mappa();
    ASSERT_TRUE(carta->MappaMostrata());
    const QImage costa = Schermo("imgC");
    const QPoint da = pixel(0, 0), a = pixel(600, 0);
    EXPECT_EQ(da.y(), a.y());
    EXPECT_NEAR(a.x() - da.x(), 600 * ImpostaMappatura(s).Scala * r, 1);
    for (int x = da.x(); x <= a.x(); ++x) {
        EXPECT_EQ(costa.pixelColor(x, da.y()), ColoreCosta) << x;
        EXPECT_EQ(costa.pixelColor(x, da.y() - 1), ColoreMare) << x;
        EXPECT_EQ(costa.pixelColor(x, da.y() + 1), ColoreMare) << x;
    }
    ImpostaCartellaDati("");

    // The ruler numbers: at a ratio of 2 or more some block of the ratio's pixels is not of one
    // colour.
    const int lato = static_cast<int>(r);
    if (lato >= 2) {
        const QImage numeri = Schermo("imgLo");
        int misti = 0;
        for (int y = 0; y + lato <= numeri.height(); y += lato)
            for (int x = 0; x + lato <= numeri.width(); x += lato)
                for (int k = 1; k < lato * lato; ++k)
                    if (numeri.pixel(x + k % lato, y + k / lato) != numeri.pixel(x, y)) {
                        ++misti;
                        break;
                    }
        EXPECT_GT(misti, 0);
    }
}

TEST_F(FinestraCarta, CreataATuttoSchermoConRighelliEPannelli) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(carta->windowTitle(), QStringLiteral("Marivo: Modulo Carta"));
    EXPECT_EQ(Esterno(carta.get()), area);  // with the frame it has or will have
    EXPECT_EQ(StatoCarta().LarghezzaSchermo, area.width());
    EXPECT_EQ(StatoCarta().AltezzaSchermo, area.height());
    const TMisureRighelli r = MisureRighelli(carta->font());
    const QFontMetrics m(carta->font());
    EXPECT_EQ(r.Larghezza, qRound(2.5 * m.horizontalAdvance(QStringLiteral("00"))));
    EXPECT_EQ(Controllo("pnlLa")->geometry(), QRect(0, r.Altezza, r.Larghezza, area.height()));
    EXPECT_EQ(Controllo("pnlLo")->geometry(), QRect(r.Larghezza, 0, area.width(), r.Altezza));
    EXPECT_EQ(Controllo("pnlC")->geometry(),
              QRect(r.Larghezza, r.Altezza, area.width(), area.height()));
    EXPECT_EQ(carta->Disegno().Carta().deviceIndependentSize().toSize(), area.size());
    // The Coordinate panel shows the passage.
    EXPECT_EQ(Controllo<QLabel>("lblCooPaLa")->text(), QStringLiteral("44.4 N"));
    EXPECT_EQ(Controllo<QLabel>("lblCooArLo")->text(), QStringLiteral("74 W"));
    EXPECT_EQ(Controllo<QLabel>("lblScaZoom")->text(), QStringLiteral("100%"));
    EXPECT_EQ(Controllo<TShadeSpeed>("sbTLim")->Caption(), QStringLiteral("Limiti (GW)"));
    // The panels in their corners.
    const QWidget* client = carta->centralWidget();
    EXPECT_EQ(Controllo("pnlCoo")->pos(), QPoint(r.Larghezza, r.Altezza));
    const QWidget* sca = Controllo("pnlSca");
    EXPECT_EQ(sca->geometry().bottomRight(), QPoint(client->width() - 1, client->height() - 1));
}

TEST_F(FinestraCarta, MenuConTestiTastiSpunteSeparatoriESuggerimenti) {
    struct Atteso {
        TVoceAttesa voce;
        bool spuntabile;
    };
    const char* quadri = "Visualizzi/Nascondi il quadro corrispondente";
    // The help items take their hints from the main window, which this test does not create.
    const Atteso voci[] = {
        {{"mnuMessaggi", "&? Sposta il mouse", {}, "Visualizzi/Nascondi i messaggi"}, true},
        {{"mnuF_Porti", "Porti...", Qt::Key_F4, "Richiami il modulo Porti"}, false},
        {{"mnuF_Punti", "Punti", Qt::Key_F6, "Richiami il modulo Punti"}, false},
        {{"mnuF_Marivo", "Marivo", Qt::Key_F8, "Richiami il modulo Marivo"}, false},
        {{"mnuF_Copia", "&Copia", QKeySequence(Qt::CTRL | Qt::Key_Insert),
          "Copi la carta negli appunti"},
         false},
        {{"mnuV_Diciture", "Diciture", Qt::Key_F3,
          "Visualizzi/Nascondi diciture sulla carta e sulle scale"},
         true},
        {{"mnuV_Spezzata", "Spezzata", Qt::Key_F5, "Visualizzi/Nascondi i punti della spezzata"},
         true},
        {{"mnuV_Ortodromia", "Ortodromia", Qt::Key_F7,
          "Visualizzi/Nascondi l'ortodromia (le ortodromie tangenti)"},
         true},
        {{"mnuV_Reticolo", "Reticolo", Qt::Key_F9, "Visualizzi/Nascondi il reticolo di mercatore"},
         true},
        {{"mnuV_Mappa", "Mappa", Qt::Key_F12, "Disegni una mappa del mondo"}, false},
        {{"mnuV_Finestra", "Finestra", Qt::Key_F2, "Ripristini la finestra a tutto schermo"},
         false},
        {{"mnuQ_Coordinate", "&1 Coordinate", QKeySequence(Qt::ALT | Qt::Key_1), quadri}, true},
        {{"mnuQ_Limiti", "&2 Limiti", QKeySequence(Qt::ALT | Qt::Key_2), quadri}, true},
        {{"mnuQ_Scale", "&3 Scale", QKeySequence(Qt::ALT | Qt::Key_3), quadri}, true},
        {{"mnuQ_Strumenti", "&4 Strumenti", QKeySequence(Qt::ALT | Qt::Key_4), quadri}, true},
        {{"mnuQ_Nessuno", "Nessuno", Qt::Key_F10, "Visualizzi/Nascondi tutti i quadri"}, false},
        {{"mnuQ_Posiziona", "Posiziona", QKeySequence(Qt::CTRL | Qt::Key_F10),
          "Posizioni i quadri visibili nei rispettivi angoli"},
         false},
        {{"mnuQ_Auto", "Auto", QKeySequence(Qt::ALT | Qt::Key_F10),
          "Posizioni i quadri visibili quando dimensioni la finestra"},
         true},
        {{"mnuG_Inf", "Info sul &Modulo..", QKeySequence(Qt::CTRL | Qt::Key_M), nullptr}, false},
        {{"mnuG_Gda", "Guida...", {}, nullptr}, false},
        {{"mnuG_Tut", "Tutore...", {}, nullptr}, false},
    };
    for (const Atteso& v : voci) {
        ControllaVoce(carta.get(), v.voce);
        QAction* a = Voce(v.voce.Nome);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isCheckable(), v.spuntabile) << v.voce.Nome;
        // Every tick starts on.
        EXPECT_TRUE(!v.spuntabile || a->isChecked()) << v.voce.Nome;
    }

    // The menus in their order, with separators after "Marivo", "Reticolo", "Mappa",
    // "&4 Strumenti" and "Tutore...".
    std::vector<QString> menu, dopoSeparatore;
    for (QAction* m : Controllo<QMenuBar>("mnuCarta")->actions()) {
        menu.push_back(m->text());
        const QList<QAction*> sotto = m->menu()->actions();
        for (int i = 1; i < sotto.size(); ++i) {
            if (sotto[i]->isSeparator()) dopoSeparatore.push_back(sotto[i - 1]->objectName());
        }
    }
    EXPECT_EQ(menu, (std::vector<QString>{"&File", "&Vista", "&Quadri", "&Guida"}));
    EXPECT_EQ(dopoSeparatore, (std::vector<QString>{"mnuF_Marivo", "mnuV_Reticolo", "mnuV_Mappa",
                                                    "mnuQ_Strumenti", "mnuG_Tut"}));

    // The hints of the chart, the rulers, the title buttons and the tools.
    const char* trascina = "Trascina per spostare; [Click-Ds] Riposizioni.";
    const std::pair<const char*, const char*> controlli[] = {
        {"imgC", "[Click] Raddoppi lo zoom; [Click-Ds] Lo dimezzi."},
        {"imgLa", trascina},
        {"imgLo", trascina},
        {"sbTCoo", trascina},
        {"sbTLim", trascina},
        {"sbTSca", trascina},
        {"sbTStr", trascina},
        {"sbNord", "Sposti il centro della zona visualizzata"},
        {"sbSud", "Sposti il centro della zona visualizzata"},
        {"sbOvest", "Sposti il centro della zona visualizzata"},
        {"sbEst", "Sposti il centro della zona visualizzata"},
        {"sbPiu", "Ingrandisci"},
        {"sbMeno", "Riduci"},
        {"sbZoom100", "Zoom 100%"},
        {"sbRighelli", "Riposizioni la carta"},
    };
    for (const auto& [nome, suggerimento] : controlli) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(SuggerimentoControllo(Controllo(nome)), QString::fromUtf8(suggerimento));
    }
    const std::pair<const char*, const char*> didascalie[] = {
        {"sbPiu", "+"}, {"sbNord", "N"}, {"sbSud", "S"},      {"sbOvest", "W"},
        {"sbEst", "E"}, {"sbMeno", "-"}, {"sbZoom100", "[]"}, {"sbRighelli", "|\u00AF"},
    };
    for (const auto& [nome, testo] : didascalie) {
        EXPECT_EQ(Controllo<TShadeSpeed>(nome)->Caption(), QString::fromUtf8(testo)) << nome;
    }
}

TEST_F(FinestraCarta, ClicSullaCartaRaddoppiaFinoA3200EDimezzaFinoA100) {
    QWidget* img = Controllo("imgC");
    // The clicked point stays under the pointer.
    const QPoint p(img->width() / 3, img->height() / 3);
    const QPointF prima = PuntoMappa(p);
    Premi(img, Qt::LeftButton, p);
    EXPECT_EQ(StatoCarta().Zoom, 200);
    const QPointF dopo = PuntoMappa(p);
    EXPECT_NEAR(dopo.x(), prima.x(), 2);
    EXPECT_NEAR(dopo.y(), prima.y(), 2);

    Vista(1600);
    Premi(img, Qt::LeftButton);
    EXPECT_EQ(StatoCarta().Zoom, 3200);
    const int ridisegni = carta->Ridisegni();
    Premi(img, Qt::LeftButton);
    EXPECT_EQ(StatoCarta().Zoom, 3200);
    EXPECT_EQ(carta->Ridisegni(), ridisegni);  // nothing changed, nothing redrawn

    Vista(150);
    Premi(img, Qt::RightButton);
    EXPECT_EQ(StatoCarta().Zoom, 150);
    Premi(img, Qt::MiddleButton);
    EXPECT_EQ(StatoCarta().Zoom, 150);
    EXPECT_EQ(carta->Ridisegni(), ridisegni);
    Vista(400);
    Premi(img, Qt::RightButton);
    EXPECT_EQ(StatoCarta().Zoom, 200);
}

TEST_F(FinestraCarta, PiuEMenoConISinistroEIlDestroAiLoroLimiti) {
    struct Caso {
        const char* pulsante;
        Qt::MouseButton tasto;
        int prima, dopo;
    };
    const Caso casi[] = {
        {"sbPiu", Qt::RightButton, 3190, 3200}, {"sbPiu", Qt::RightButton, 3191, 3191},
        {"sbPiu", Qt::LeftButton, 3100, 3200},  {"sbPiu", Qt::LeftButton, 3101, 3101},
        {"sbMeno", Qt::RightButton, 110, 100},  {"sbMeno", Qt::RightButton, 109, 109},
        {"sbMeno", Qt::LeftButton, 200, 100},   {"sbMeno", Qt::LeftButton, 199, 199},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.pulsante) + " " + std::to_string(c.prima));
        Vista(c.prima);
        const int ridisegni = carta->Ridisegni();
        Premi(Controllo(c.pulsante), c.tasto);
        EXPECT_EQ(StatoCarta().Zoom, c.dopo);
        EXPECT_EQ(carta->Ridisegni(), ridisegni + (c.prima != c.dopo ? 1 : 0));
    }
    // "-" brings the centre back within the smaller zoom; "[]" resets the view.
    Vista(400, 2, -1);
    Premi(Controllo("sbMeno"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 1.5);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, -0.5);
    Premi(Controllo("sbZoom100"), Qt::LeftButton);
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5);
}

TEST_F(FinestraCarta, SpostamentoFermoAZoom100EFinoAlBordoA200) {
    const char* pulsanti[] = {"sbNord", "sbSud", "sbOvest", "sbEst"};
    const int ridisegni = carta->Ridisegni();
    for (const char* p : pulsanti) {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            Premi(Controllo(p), b);
            EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5) << p;
            EXPECT_DOUBLE_EQ(StatoCarta().CentroY, 0.5) << p;
        }
    }
    EXPECT_EQ(carta->Ridisegni(), ridisegni);

    Premi(Controllo("sbPiu"), Qt::LeftButton);
    ASSERT_EQ(StatoCarta().Zoom, 200);
    const double passo = StatoCarta().PassoSpostamento;
    ASSERT_GT(passo, 0);
    Premi(Controllo("sbNord"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, 0.5 + passo);
    Premi(Controllo("sbEst"), Qt::RightButton);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5 - passo / 10);
    // North until the edge of the world: the centre stops below 1 + the tolerance.
    for (int i = 0; i < 100; ++i) Premi(Controllo("sbNord"), Qt::LeftButton);
    EXPECT_LT(StatoCarta().CentroY, 1.001);
    EXPECT_GT(StatoCarta().CentroY, 1.001 - passo);
}

// In a window too narrow for two panels side by side (a small screen, a large device pixel
// ratio), Limiti goes below Coordinate and Scale above Strumenti, at the right edge still; with
// Coordinate hidden, Limiti keeps its corner. Wide, every panel keeps its corner.
TEST_F(FinestraCarta, InUnaFinestraStrettaIQuadriNonSiCoprono) {
    QWidget* coo = Controllo("pnlCoo");
    ASSERT_NE(coo, nullptr);
    const QWidget* client = coo->parentWidget();
    QWidget* lim = Controllo("pnlLim");
    QWidget* sca = Controllo("pnlSca");
    QWidget* str = Controllo("pnlStr");
    const auto posiziona = [this] { Voce("mnuQ_Posiziona")->trigger(); };
    posiziona();
    // At ratio 2 the test screen is too narrow for the first pair already.
    if (client->width() - lim->width() >= coo->geometry().right() + 1) {
        EXPECT_EQ(lim->y(), coo->y());
    }
    EXPECT_EQ(sca->geometry().bottom(), str->geometry().bottom());

    carta->resize(Controllo("pnlLa")->width() + str->width() + sca->width() / 2, carta->height());
    QApplication::processEvents();
    posiziona();
    ASSERT_LT(client->width(), str->width() + sca->width());
    EXPECT_FALSE(coo->geometry().intersects(lim->geometry()));
    EXPECT_FALSE(str->geometry().intersects(sca->geometry()));
    EXPECT_EQ(lim->geometry().right(), client->width() - 1);
    EXPECT_EQ(sca->geometry().right(), client->width() - 1);
    EXPECT_EQ(lim->y(), coo->geometry().bottom() + 1);
    EXPECT_EQ(sca->geometry().bottom(), str->y() - 1);

    Voce("mnuQ_Coordinate")->trigger();
    ASSERT_FALSE(coo->isVisible());
    posiziona();
    EXPECT_EQ(lim->y(), coo->y());
}

TEST_F(FinestraCarta, NessunoNascondeTuttoETuttiMostraTutto) {
    const char* quadri[] = {"pnlCoo", "pnlLim", "pnlSca", "pnlStr"};
    const char* voci[] = {"mnuQ_Coordinate", "mnuQ_Limiti", "mnuQ_Scale", "mnuQ_Strumenti"};
    QAction* nessuno = Voce("mnuQ_Nessuno");
    ASSERT_NE(nessuno, nullptr);
    EXPECT_EQ(nessuno->text(), QStringLiteral("Nessuno"));
    nessuno->trigger();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Controllo(quadri[i])->isVisible()) << quadri[i];
        EXPECT_FALSE(Voce(voci[i])->isChecked()) << voci[i];
    }
    EXPECT_EQ(nessuno->text(), QStringLiteral("Tutti"));
    nessuno->trigger();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Controllo(quadri[i])->isVisible()) << quadri[i];
        EXPECT_TRUE(Voce(voci[i])->isChecked()) << voci[i];
    }
    EXPECT_EQ(nessuno->text(), QStringLiteral("Nessuno"));
    // One panel by its item; shown again, its texts follow the view.
    Voce("mnuQ_Scale")->trigger();
    EXPECT_FALSE(Controllo("pnlSca")->isVisible());
    Premi(Controllo("sbPiu"), Qt::LeftButton);
    EXPECT_EQ(Controllo<QLabel>("lblScaZoom")->text(), QStringLiteral("100%"));
    Voce("mnuQ_Scale")->trigger();
    EXPECT_TRUE(Controllo("pnlSca")->isVisible());
    EXPECT_EQ(Controllo<QLabel>("lblScaZoom")->text(), QStringLiteral("200%"));
}

TEST_F(FinestraCarta, TrascinatoIlRighelloLaCopiaLoRiproduce) {
    const TMisureRighelli r = MisureRighelli(carta->font());
    QWidget* lo = Controllo("imgLo");
    Trascina(lo, QPoint(300, 5), QPoint(200, 5));
    EXPECT_EQ(Controllo("pnlLo")->x(), r.Larghezza - 100);
    EXPECT_EQ(Controllo("pnlC")->x(), r.Larghezza - 100);
    EXPECT_EQ(Controllo("pnlLa")->y(), r.Altezza);

    // The copy in the chart's device pixels: d takes the window's pixels to them.
    const QImage& immagine = carta->Disegno().Carta();
    const qreal k = immagine.devicePixelRatio();
    const auto d = [k](int v) { return qRound(v * k); };
    const QSize attesa(d(r.Larghezza) + immagine.width(), d(r.Altezza) + immagine.height());
    carta->CopiaCarta();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), attesa);

    const QImage copia = carta->ComponiCopia();
    ASSERT_EQ(copia.size(), attesa);
    // Away from the panels the chart stands 100 pixels to the left of its home.
    const int y = immagine.height() / 2;
    int diversi = 0;
    for (int x = d(100); x < immagine.width() - d(400); ++x) {
        if (copia.pixel(d(r.Larghezza - 100) + x, d(r.Altezza) + y) != immagine.pixel(x, y))
            ++diversi;
    }
    EXPECT_EQ(diversi, 0);
    // The Limiti panel stands against the copy's right edge, its frame black.
    const QWidget* lim = Controllo("pnlLim");
    EXPECT_EQ(QColor(copia.pixel(copia.width() - 1, d(lim->y() + lim->height() / 2))),
              QColor(Qt::black));
    EXPECT_EQ(QColor(copia.pixel(copia.width() - d(lim->width()), d(lim->y() + 1))),
              QColor(Qt::black));
    // The Strumenti panel is never copied.
    const QWidget* str = Controllo("pnlStr");
    const QPoint dentro = str->geometry().center();
    EXPECT_EQ(copia.pixel(d(dentro.x()), d(dentro.y())),
              immagine.pixel(d(dentro.x() - (r.Larghezza - 100)), d(dentro.y() - r.Altezza)));

    // The right button back home; the latitude ruler too.
    Premi(lo, Qt::RightButton);
    EXPECT_EQ(Controllo("pnlLo")->x(), r.Larghezza);
    EXPECT_EQ(Controllo("pnlC")->x(), r.Larghezza);
    Trascina(Controllo("imgLa"), QPoint(5, 300), QPoint(5, 350));
    EXPECT_EQ(Controllo("pnlLa")->y(), r.Altezza + 50);
    EXPECT_EQ(Controllo("pnlC")->y(), r.Altezza + 50);
    EXPECT_EQ(carta->ComponiCopia().pixel(d(r.Larghezza) + 300, d(r.Altezza + 50) + y),
              immagine.pixel(300, y));
}

// A panel goes into the copy as it is drawn, every control of it, with the title as plain text and
// a black frame: a control of any kind shows in the copy, not only the labels.
TEST_F(FinestraCarta, LaCopiaRiproduceOgniControlloDeiQuadri) {
    QWidget* coo = Controllo("pnlCoo");
    auto* altro = new QWidget(coo);
    altro->setAutoFillBackground(true);
    QPalette colori = altro->palette();
    colori.setColor(QPalette::Window, Qt::red);
    altro->setPalette(colori);
    altro->setGeometry(6, 20, 8, 8);
    altro->show();
    const QImage copia = carta->ComponiCopia();
    const QImage quadro = coo->grab().toImage();
    // Both in device pixels: d takes the window's pixels to them.
    const qreal k = copia.devicePixelRatio();
    const auto d = [k](QPoint p) { return QPoint(qRound(p.x() * k), qRound(p.y() * k)); };
    const QRect g = Controllo("sbTCoo")->geometry();
    const QRect titolo(d(g.topLeft()), d(g.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    const QPoint origine = d(coo->pos()), bordo = d(QPoint(1, 1));
    int diversi = 0;
    for (int y = bordo.y(); y < quadro.height() - bordo.y(); ++y) {
        for (int x = bordo.x(); x < quadro.width() - bordo.x(); ++x) {
            if (titolo.contains(x, y)) continue;
            if (copia.pixel(origine + QPoint(x, y)) != quadro.pixel(x, y)) ++diversi;
        }
    }
    EXPECT_EQ(diversi, 0);
    EXPECT_EQ(QColor(copia.pixel(d(coo->pos() + QPoint(10, 24)))), QColor(Qt::red));
    EXPECT_EQ(QColor(copia.pixel(origine)), QColor(Qt::black));
}

TEST_F(FinestraCarta, PressioniSullAreaNuda) {
    const TMisureRighelli r = MisureRighelli(carta->font());
    QWidget* client = carta->centralWidget();
    Trascina(Controllo("imgLo"), QPoint(300, 5), QPoint(250, 5));
    Trascina(Controllo("imgLa"), QPoint(5, 300), QPoint(5, 340));
    ASSERT_NE(Controllo("pnlC")->pos(), QPoint(r.Larghezza, r.Altezza));
    // The corner above the latitude ruler and left of the longitude ruler is bare.
    Premi(client, Qt::RightButton, QPoint(1, 1));
    EXPECT_EQ(Controllo("pnlC")->pos(), QPoint(r.Larghezza, r.Altezza));
    EXPECT_EQ(Controllo("pnlLo")->pos(), QPoint(r.Larghezza, 0));
    EXPECT_EQ(Controllo("pnlLa")->pos(), QPoint(0, r.Altezza));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    carta->setGeometry(40, 30, 400, 300);
    // Auto puts the panels into the corners of the smaller window.
    const QWidget* sca = Controllo("pnlSca");
    EXPECT_EQ(sca->geometry().right(), client->width() - 1);
    Premi(client, Qt::LeftButton, QPoint(1, 1));
    EXPECT_EQ(carta->frameGeometry(), area);  // the window with its frame fills the screen
    // A press on a panel is not one on the bare area.
    carta->setGeometry(40, 30, 400, 300);
    Premi(Controllo("lblCoo_La"), Qt::LeftButton);
    EXPECT_EQ(carta->geometry(), QRect(40, 30, 400, 300));
}

TEST_F(FinestraCarta, TitoliTrascinanoIQuadriEIlDestroLiRiposiziona) {
    QWidget* titolo = Controllo("sbTCoo");
    QWidget* coo = Controllo("pnlCoo");
    const QPoint casa = coo->pos();
    Trascina(titolo, QPoint(10, 5), QPoint(60, 45));
    EXPECT_EQ(coo->pos(), casa + QPoint(50, 40));
    Premi(titolo, Qt::RightButton);
    EXPECT_EQ(coo->pos(), casa);
}

TEST_F(FinestraCarta, Tasti) {
    Vista(300);
    Tasto(Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    EXPECT_EQ(StatoCarta().Zoom, 310);
    Tasto(Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, QStringLiteral("+"));
    EXPECT_EQ(StatoCarta().Zoom, 410);
    Tasto(Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
    EXPECT_EQ(StatoCarta().Zoom, 400);
    Tasto(Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier, QStringLiteral("-"));
    EXPECT_EQ(StatoCarta().Zoom, 300);
    // The plus of the main keyboard is not the keypad's.
    Tasto(Qt::Key_Plus, {}, QStringLiteral("+"));
    EXPECT_EQ(StatoCarta().Zoom, 300);

    const double passo = StatoCarta().PassoSpostamento;
    Tasto(Qt::Key_N, Qt::ShiftModifier, QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, 0.5 + passo);
    Tasto(Qt::Key_S, {}, QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, 0.5 + passo - passo / 10);
    Tasto(Qt::Key_W, {}, QStringLiteral("w"));
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5 + passo / 10);
    Tasto(Qt::Key_E, Qt::ShiftModifier, QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5 + passo / 10 - passo);
    // Other modifiers do nothing.
    const double cy = StatoCarta().CentroY;
    Tasto(Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    Tasto(Qt::Key_N, Qt::AltModifier, QStringLiteral("n"));
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, cy);

    Trascina(Controllo("imgLo"), QPoint(300, 5), QPoint(250, 5));
    Tasto(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(Controllo("pnlLo")->x(), MisureRighelli(carta->font()).Larghezza);
    EXPECT_EQ(StatoCarta().Zoom, 300);
    Tasto(Qt::Key_Home);
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroY, 0.5);
}

TEST_F(FinestraCarta, VistaSpuntaERidisegnaSpezzataSoloConIlMetodo) {
    QAction* spezzata = Voce("mnuV_Spezzata");
    EXPECT_EQ(spezzata->isEnabled(), StatoCarta().ModoSpezzata != 0);
    ImpostaValore(elMetodo, 0, svCalcolato);
    carta->Aggiorna();
    EXPECT_FALSE(spezzata->isEnabled());
    EXPECT_FALSE(carta->Vista().Spezzata);
    ImpostaValore(elMetodo, 1, svCalcolato);
    carta->Aggiorna();
    EXPECT_TRUE(spezzata->isEnabled());
    EXPECT_TRUE(carta->Vista().Spezzata);

    const int ridisegni = carta->Ridisegni();
    Voce("mnuV_Reticolo")->trigger();
    EXPECT_FALSE(carta->Vista().Reticolo);
    EXPECT_EQ(carta->Ridisegni(), ridisegni + 1);
    // With the graticule and its labels off the pan step still follows the zoom.
    Voce("mnuV_Diciture")->trigger();
    Premi(Controllo("sbPiu"), Qt::LeftButton);
    Premi(Controllo("sbNord"), Qt::LeftButton);
    EXPECT_GT(StatoCarta().CentroY, 0.5);
}

TEST_F(FinestraCarta, MessaggiSuUnaRigaPropriaConIlSuggerimento) {
    auto* barre = carta->menuWidget();
    auto* messaggi = Controllo<QMenuBar>("mnuCartaMessaggi");
    auto* menu = Controllo<QMenuBar>("mnuCarta");
    QAction* voce = Voce("mnuMessaggi");
    ASSERT_TRUE(barre && messaggi && menu && voce);
    QApplication::processEvents();
    EXPECT_TRUE(voce->isChecked());
    EXPECT_EQ(voce->text(), QStringLiteral("&? Sposta il mouse"));
    EXPECT_LT(messaggi->geometry().bottom(), menu->geometry().top() + 1);  // two rows
    const int yDueRighe = carta->centralWidget()->y();
    voce->trigger();
    QApplication::processEvents();
    // The client area moves up by the row given back.
    EXPECT_EQ(carta->centralWidget()->y(), yDueRighe - messaggi->height());
    EXPECT_FALSE(voce->isChecked());
    EXPECT_EQ(voce->text(), QStringLiteral("&?"));
    EXPECT_EQ(messaggi->geometry().top(), menu->geometry().top());  // one row
    EXPECT_LT(messaggi->geometry().right(), menu->geometry().left());
    voce->trigger();
    EXPECT_EQ(voce->text(), QStringLiteral("&? Sposta il mouse"));
}

TEST_F(FinestraCarta, ImpostazioniApplicateERilette) {
    TImpostazioniCarta i;
    i.Zoom = 400;
    i.CentroX = 0.75;
    i.CentroY = 0.25;
    i.Messaggi = false;
    i.Spezzata = false;
    i.QuadroLimiti = false;
    i.Auto = false;
    carta->ApplicaImpostazioni(i);
    carta->Avvio();
    EXPECT_EQ(carta->Impostazioni(), i);
    EXPECT_FALSE(Controllo("pnlLim")->isVisible());
    EXPECT_TRUE(Controllo("pnlCoo")->isVisible());
    EXPECT_EQ(Voce("mnuMessaggi")->text(), QStringLiteral("&?"));
    // A zoom outside the commands' range is brought into it.
    i.Zoom = 0;
    carta->ApplicaImpostazioni(i);
    EXPECT_EQ(StatoCarta().Zoom, 100);
    i.Zoom = 99999;
    carta->ApplicaImpostazioni(i);
    EXPECT_EQ(StatoCarta().Zoom, 3200);
}

TEST_F(FinestraCarta, StileConEsenzaGradiente) {
    carta->ColoreGradiente(false);
    EXPECT_EQ(carta->palette().color(QPalette::Window), ColoreArgento);
    EXPECT_EQ(Controllo("pnlStr")->palette().color(QPalette::Window), ColoreArgento);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbNord")->GradientStyle(), gsNone);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbTCoo")->GradientStyle(), gsNone);
    carta->ColoreGradiente(true);
    EXPECT_EQ(carta->palette().color(QPalette::Window), ColoreFinestra);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbNord")->GradientStyle(), gsDHorz);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbSud")->GradientStyle(), gsDHorz);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbEst")->GradientStyle(), gsDVert);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbOvest")->GradientStyle(), gsDVert);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbTSca")->GradientStyle(), gsSVert);
    EXPECT_EQ(Controllo<TShadeSpeed>("sbRighelli")->GradientStyle(), gsSVert);
}

// The four panels as drawn: their two-pixel border is of the panel's face, the window's colour,
// in both looks; the buttons are plain silver or shaded.
TEST_F(FinestraCarta, QuadriDiUnSoloColoreInEntrambiGliAspetti) {
    for (const bool gradiente : {false, true}) {
        SCOPED_TRACE(gradiente);
        carta->ColoreGradiente(gradiente);
        const QColor finestra = gradiente ? QColor(240, 240, 240) : QColor(192, 192, 192);
        for (const char* nome : {"pnlCoo", "pnlLim", "pnlSca", "pnlStr"}) {
            const QImage q = Controllo(nome)->grab().toImage();
            const int w = q.width(), h = q.height();
            const QPoint bordo[] = {{0, 0},         {1, 1},        {w / 2, 0},     {w / 2, 1},
                                    {0, h / 2},     {1, h / 2},    {w - 1, h / 2}, {w - 2, h / 2},
                                    {w / 2, h - 1}, {w / 2, h - 2}};
            for (const QPoint p : bordo) {
                EXPECT_EQ(q.pixelColor(p), finestra) << nome << " " << p.x() << "," << p.y();
            }
        }
        for (const char* nome : {"sbTCoo", "sbTLim", "sbTSca", "sbTStr", "sbPiu", "sbMeno",
                                 "sbZoom100", "sbRighelli"}) {
            ControllaFaccia(Controllo(nome), gradiente);
        }
        if (!gradiente) {
            for (const char* nome : {"sbNord", "sbSud", "sbEst", "sbOvest"}) {
                ControllaFaccia(Controllo(nome), false);
            }
        }
    }
}

TEST_F(FinestraCarta, GuidaETutoreMostranoIlMessaggio) {
    ImpostaCartellaDati("/usr/share/marivo/");
    Voce("mnuG_Gda")->trigger();
    Voce("mnuG_Tut")->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Guida");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "/usr/share/marivo/GUIDA.HTM");
    EXPECT_EQ(messaggi.chiamate[1].Titolo, "Marivo: Tutore");
    EXPECT_EQ(messaggi.chiamate[1].Testata, "/usr/share/marivo/TUTORE.HTM");
}

TEST_F(FinestraCarta, LaMappaRestaDopoUnAggiornamentoCheNonCambiaLaVista) {
    ImpostaCartellaDati(CartellaRisorse());
    carta->Mappa();
    ASSERT_TRUE(carta->MappaMostrata());
    const QImage conMappa = carta->Disegno().Carta().copy();
    const int ridisegni = carta->Ridisegni();
    carta->Aggiorna();  // back from a help message
    EXPECT_TRUE(carta->MappaMostrata());
    EXPECT_EQ(carta->Disegno().Carta(), conMappa);
    EXPECT_EQ(carta->Ridisegni(), ridisegni);  // neither the view nor the passage changed
    // A passage that changed is drawn again, and the map over it.
    ImpostaValore(elArLo, Valore(elArLo) + 1, svInserito);
    carta->Aggiorna();
    EXPECT_EQ(carta->Ridisegni(), ridisegni + 1);
    EXPECT_TRUE(carta->MappaMostrata());
    EXPECT_NE(carta->Disegno().Carta(), conMappa);
    // A zoom clears it, as does a refresh that changes the view.
    Premi(Controllo("sbPiu"), Qt::LeftButton);
    EXPECT_FALSE(carta->MappaMostrata());
    carta->Mappa();
    SchemaSalvato() = false;
    carta->Aggiorna();
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_FALSE(carta->MappaMostrata());
    // A missing file tells it once and is not read again by a refresh.
    ImpostaCartellaDati("/nessuna/cartella/");
    carta->Mappa();
    EXPECT_FALSE(carta->MappaMostrata());
    const std::size_t detti = messaggi.chiamate.size();
    EXPECT_GE(detti, 1u);
    carta->Aggiorna();
    EXPECT_EQ(messaggi.chiamate.size(), detti);
    ImpostaCartellaDati("");
}

TEST_F(FinestraCarta, AttivazioneSenzaSchemaSalvatoTornaAZoom100) {
    Vista(800, 0.9, 0.1);
    carta->Aggiorna();
    EXPECT_EQ(StatoCarta().Zoom, 800);
    SchemaSalvato() = false;
    carta->Aggiorna();
    EXPECT_EQ(StatoCarta().Zoom, 100);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.5);
}

// The help items take their hints from the main window handed in, not from any top-level window
// that happens to bear its name.
TEST_F(StatoPulito, LeVociDellaGuidaPrendonoISuggerimentiDallaFinestraRicevuta) {
    const auto conVoci = [](QWidget& w, const char* prefisso) {
        for (const char* nome : {"mnuG_Gda", "mnuG_Tut", "mnuG_Inf"}) {
            auto* a = new QAction(&w);
            a->setObjectName(QString::fromLatin1(nome));
            a->setStatusTip(QString::fromLatin1(prefisso) + QString::fromLatin1(nome));
        }
    };
    QWidget principale, omonima;
    principale.setObjectName(QStringLiteral("principale"));
    omonima.setObjectName(QStringLiteral("frmMarivo"));
    conVoci(principale, "Ricevuta ");
    conVoci(omonima, "Omonima ");
    TfrmCarta carta(&principale);
    for (const char* nome : {"mnuG_Gda", "mnuG_Tut", "mnuG_Inf"}) {
        EXPECT_EQ(Trova<QAction>(&carta, QString::fromLatin1(nome))->statusTip(),
                  QStringLiteral("Ricevuta ") + QString::fromLatin1(nome));
    }
    TfrmCarta senza;
    EXPECT_EQ(Trova<QAction>(&senza, QStringLiteral("mnuG_Gda"))->statusTip(), QString());
}

}  // namespace
