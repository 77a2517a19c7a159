// The ports dialog: its lists from the ports file, the dots on the world picture, "Partenza" and
// "Arrivo" into the schema, the chart's refresh when the chart called it, keys and look.

#include "interfaccia/finestre/carta/Mar_Por.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeCmb.h"
#include "nucleo/carta/MondoPorti.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"

namespace {

const QColor Rosso{255, 0, 0};
const QColor Fucsia{255, 0, 255};

class DialogoPorti : public StatoPulito {
  protected:
    // The dialog over the ports file `testo` (none for nullptr), read as the program reads it.
    TfrmPorti& Crea(const char* testo) {
        if (testo) cartella.Scrivi(NomeFilePorti, testo);
        dialogo = std::make_unique<TfrmPorti>();
        hcPar = Trova<TShadeComboBox>(dialogo.get(), "hcPar");
        hcArr = Trova<TShadeComboBox>(dialogo.get(), "hcArr");
        return *dialogo;
    }
    void TearDown() override {
        dialogo.reset();
        StatoPulito::TearDown();
    }

    static void Scegli(TShadeComboBox* lista, const char* porto) {
        const int i = lista->findText(QString::fromUtf8(porto));
        ASSERT_GE(i, 0) << porto;
        lista->setCurrentIndex(i);
    }
    QString Testo(const char* nome) const { return Trova<QLabel>(dialogo.get(), nome)->text(); }
    void Premi(const char* pulsante) const { Clicca(Trova<TShadeButton>(dialogo.get(), pulsante)); }
    QColor Pixel(int x, int y) const { return dialogo->ImmagineMondo().pixelColor(x, y); }

    CartellaProva cartella;
    std::unique_ptr<TfrmPorti> dialogo;
    TShadeComboBox* hcPar = nullptr;
    TShadeComboBox* hcArr = nullptr;
};

constexpr const char* TrePorti =
    "Genova,44.41,8.93\r\n"
    "Zero,0,0\r\n"
    "Atlantico,60,-30\r\n";

TEST_F(DialogoPorti, FinestraELista) {
    TfrmPorti& d = Crea(TrePorti);
    EXPECT_EQ(d.windowTitle(), "Marivo: Porti");
    EXPECT_EQ(d.size(), QSize(417, 309));
    EXPECT_EQ(d.ImmagineMondo().size(), QSize(LarghezzaMondoPorti, AltezzaMondoPorti));
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbFine")->Caption(), "&Finito");
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbPartenza")->Caption(), "Partenza");
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbArrivo")->Caption(), "Arrivo");
    // Texts in the colour of their end.
    EXPECT_EQ(hcPar->palette().color(QPalette::WindowText), Rosso);
    EXPECT_EQ(hcArr->palette().color(QPalette::WindowText), Fucsia);
    EXPECT_EQ(Trova<QLabel>(&d, "lblLatPar")->palette().color(QPalette::WindowText), Rosso);
    EXPECT_EQ(Trova<QLabel>(&d, "lblLonArr")->palette().color(QPalette::WindowText), Fucsia);
    EXPECT_EQ(Testo("lblLatP"), "Lat");
    EXPECT_EQ(Testo("lblLonP"), "Lon");
    EXPECT_EQ(Testo("lblLatA"), "Lat");
    EXPECT_EQ(Testo("lblLonA"), "Lon");
    for (const char* v : {"lblLatPar", "lblLonPar", "lblLatArr", "lblLonArr"}) {
        EXPECT_EQ(Testo(v), "0") << v;
    }
    // Sorted, not in file order; nothing chosen yet.
    for (TShadeComboBox* l : {hcPar, hcArr}) {
        EXPECT_TRUE(l->isEnabled());
        ASSERT_EQ(l->count(), 3);
        EXPECT_EQ(l->itemText(0), "Atlantico");
        EXPECT_EQ(l->itemText(1), "Genova");
        EXPECT_EQ(l->itemText(2), "Zero");
        EXPECT_EQ(l->currentIndex(), -1);
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
    // Centred on the usable area of the screen, wherever it was left.
    d.move(3, 4);
    d.Prepara(cpMarivo);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(d.frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(d.frameGeometry().center().y() - area.center().y()), 1);
}

TEST_F(DialogoPorti, SenzaFileListeDisabilitateEPulsantiSenzaEffetto) {
    TfrmPorti& d = Crea(nullptr);
    EXPECT_FALSE(hcPar->isEnabled());
    EXPECT_FALSE(hcArr->isEnabled());
    EXPECT_EQ(hcPar->count(), 0);
    EXPECT_EQ(hcArr->count(), 0);
    d.show();
    Premi("hbPartenza");
    Premi("hbArrivo");
    for (const TElemento x : {elPaLa, elPaLo, elArLa, elArLo}) EXPECT_EQ(Stato(x), svVuoto);
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_TRUE(StoriaModifiche()[0] == TModifica{});
}

TEST_F(DialogoPorti, UnaRigaErrataTraLeBuone) {
    Crea("Genova,44.41,8.93\r\nRiga senza virgole\r\nZero,0,0\r\n\"Porto, molo 2\",38.2,-15.6\r\n");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Porti", "I", "O", "O", cartella.Percorso(NomeFilePorti),
                        "Probabile errore nel file.\r\rRiga: Riga senza virgole", ""});
    ASSERT_EQ(hcArr->count(), 3);
    // Each remaining name gives its own line's coordinates, in both lists.
    const struct {
        const char* nome;
        double lat, lon;
    } attesi[] = {{"Genova", 44.41, 8.93}, {"Porto, molo 2", 38.2, -15.6}, {"Zero", 0, 0}};
    for (const auto& a : attesi) {
        Scegli(hcPar, a.nome);
        Scegli(hcArr, a.nome);
        const QString lat = QString::fromStdString(FormattaValore(tvLatitudine, a.lat, svInserito));
        const QString lon =
            QString::fromStdString(FormattaValore(tvLongitudine, a.lon, svInserito));
        EXPECT_EQ(Testo("lblLatPar"), lat) << a.nome;
        EXPECT_EQ(Testo("lblLonPar"), lon) << a.nome;
        EXPECT_EQ(Testo("lblLatArr"), lat) << a.nome;
        EXPECT_EQ(Testo("lblLonArr"), lon) << a.nome;
    }
}

TEST_F(DialogoPorti, IPuntiSulMondoPulito) {
    TfrmPorti& d = Crea(TrePorti);
    const QImage pulito = d.ImmagineMondo();
    Scegli(hcPar, "Zero");
    EXPECT_EQ(Pixel(187, 125), Rosso);
    EXPECT_EQ(Pixel(155, 53), pulito.pixelColor(155, 53));
    Scegli(hcArr, "Atlantico");
    EXPECT_EQ(Pixel(187, 125), Rosso);
    EXPECT_EQ(Pixel(155, 53), Fucsia);
    // A dot five pixels across, centred on the port, its corners cut.
    for (const int d : {-2, 2}) {
        EXPECT_EQ(Pixel(155 + d, 53), Fucsia) << d;
        EXPECT_EQ(Pixel(155, 53 + d), Fucsia) << d;
        EXPECT_EQ(Pixel(155 + d, 53 + d), pulito.pixelColor(155 + d, 53 + d)) << d;
        EXPECT_EQ(Pixel(155 + 3 * d / 2, 53), pulito.pixelColor(155 + 3 * d / 2, 53)) << d;
    }
    // A new departure: the old dot is gone, the arrival's stays.
    Scegli(hcPar, "Genova");
    EXPECT_EQ(Pixel(187, 125), pulito.pixelColor(187, 125));
    const TPixelMondo genova = PixelMondoPorti(44.41, 8.93);
    EXPECT_EQ(Pixel(genova.X, genova.Y), Rosso);
    EXPECT_EQ(Pixel(155, 53), Fucsia);
    // The picture shown is the one drawn.
    d.show();
    const QImage mostrata =
        Trova<QLabel>(&d, "imgMondo")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(mostrata, d.ImmagineMondo());
}

// The world picture is decoded at the first showing, not at the creation; a port chosen before
// that is marked on it all the same.
TEST_F(DialogoPorti, IlMondoAllaPrimaApertura) {
    TfrmPorti& d = Crea(TrePorti);
    auto* imgMondo = Trova<QLabel>(&d, "imgMondo");
    EXPECT_TRUE(imgMondo->pixmap().isNull());
    EXPECT_EQ(imgMondo->size(), QSize(LarghezzaMondoPorti, AltezzaMondoPorti));
    d.show();
    const QImage mostrata = imgMondo->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(mostrata.size(), QSize(LarghezzaMondoPorti, AltezzaMondoPorti));
    EXPECT_EQ(mostrata, d.ImmagineMondo());
    d.hide();

    Crea(TrePorti);
    Scegli(hcPar, "Zero");
    EXPECT_EQ(Pixel(187, 125), Rosso);
    dialogo->show();
    EXPECT_EQ(Trova<QLabel>(dialogo.get(), "imgMondo")->pixmap().toImage().pixelColor(187, 125),
              Rosso);
    dialogo->hide();
}

TEST_F(DialogoPorti, PartenzaEArrivoNelloSchema) {
    TfrmPorti& d = Crea(TrePorti);
    d.show();
    SchemaSalvato() = true;
    ImpostaValore(elMetodo, 1, svCalcolato);
    Scegli(hcPar, "Genova");
    Scegli(hcArr, "Atlantico");
    Premi("hbPartenza");
    EXPECT_EQ(Valore(elPaLa), 44.41);
    EXPECT_EQ(Valore(elPaLo), 8.93);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elMetodo), svVuoto);
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(Stato(elArLa), svVuoto);
    Premi("hbArrivo");
    EXPECT_EQ(Valore(elArLa), 60);
    EXPECT_EQ(Valore(elArLo), -30);
    EXPECT_EQ(Stato(elRv), svCalcolato);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(DialogoPorti, LoStessoPortoComePartenzaEArrivoRifiutato) {
    TfrmPorti& d = Crea(TrePorti);
    d.show();
    Scegli(hcPar, "Genova");
    Scegli(hcArr, "Genova");
    Premi("hbPartenza");
    ASSERT_TRUE(messaggi.chiamate.empty());
    Premi("hbArrivo");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Stesse coordinate di partenza e d'arrivo..");
    EXPECT_EQ(Stato(elArLa), svVuoto);
    EXPECT_EQ(Stato(elArLo), svVuoto);
}

TEST_F(DialogoPorti, UnElementoCalcolatoNonSiCambia) {
    TfrmPorti& d = Crea(TrePorti);
    d.show();
    ImpostaValore(elArLo, 12, svCalcolato);
    Scegli(hcArr, "Zero");
    Premi("hbArrivo");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Non puoi modificare un valore calcolato");
    EXPECT_EQ(Stato(elArLa), svVuoto);
    EXPECT_EQ(Valore(elArLo), 12);
}

// Rv 0 and ml 3000 from a departure at 0°, 0° put the arrival at 50°N; Genova as departure would
// put it past the pole: the solve fails and both coordinates go back.
TEST_F(DialogoPorti, UnaRisoluzioneFallitaRimetteEntrambiGliElementi) {
    TfrmPorti& d = Crea(TrePorti);
    d.show();
    ASSERT_TRUE(InserisciValore(elRv, 0));
    ASSERT_TRUE(InserisciValore(elMl, 3000));
    Scegli(hcPar, "Zero");
    Premi("hbPartenza");
    ASSERT_TRUE(messaggi.chiamate.empty());
    Scegli(hcPar, "Genova");
    Premi("hbPartenza");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Fuori campo");
    EXPECT_EQ(Valore(elPaLa), 0);
    EXPECT_EQ(Valore(elPaLo), 0);
    EXPECT_EQ(Stato(elPaLa), svInserito);
    EXPECT_EQ(Stato(elPaLo), svInserito);
}

TEST_F(DialogoPorti, DallaCartaLaCartaSiAggiorna) {
    TfrmPorti& d = Crea(TrePorti);
    int aggiornamenti = 0;
    d.AggiornaCarta = [&aggiornamenti] { ++aggiornamenti; };
    d.show();
    Scegli(hcPar, "Genova");
    Scegli(hcArr, "Genova");
    d.Prepara(cpMarivo);
    Premi("hbPartenza");
    EXPECT_EQ(aggiornamenti, 0);
    d.Prepara(cpCarta);
    EXPECT_EQ(d.Chiamante(), cpCarta);
    Premi("hbArrivo");  // refused: nothing to show
    EXPECT_EQ(aggiornamenti, 0);
    Scegli(hcArr, "Zero");
    Premi("hbArrivo");
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_EQ(Valore(elArLa), 0);
    EXPECT_EQ(Stato(elArLa), svInserito);
}

TEST_F(DialogoPorti, InvioEdEscAlRilascioChiudono) {
    TfrmPorti& d = Crea(TrePorti);
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        d.show();
        d.activateWindow();
        SoloPremi(&d, tasto);
        EXPECT_TRUE(d.isVisible()) << tasto;  // acted on at the release
        SoloRilascia(&d, tasto);
        EXPECT_FALSE(d.isVisible()) << tasto;
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    d.show();
    // A release whose press went elsewhere, and a key with Shift held, leave it open.
    SoloRilascia(&d, Qt::Key_Return);
    PremiTasto(&d, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(d.isVisible());
    d.hide();
}

// Enter on a focused "Partenza" or "Arrivo": its press stores the port, its release closes.
TEST_F(DialogoPorti, InvioSulPulsanteMemorizzaPoiChiude) {
    TfrmPorti& d = Crea(TrePorti);
    Scegli(hcPar, "Genova");
    Scegli(hcArr, "Atlantico");
    const struct {
        const char* pulsante;
        TElemento lat, lon;
        double attesaLat, attesaLon;
    } casi[] = {{"hbPartenza", elPaLa, elPaLo, 44.41, 8.93}, {"hbArrivo", elArLa, elArLo, 60, -30}};
    for (const auto& c : casi) {
        d.show();
        d.activateWindow();
        Trova<TShadeButton>(&d, c.pulsante)->setFocus();
        SoloPremi(&d, Qt::Key_Return);
        EXPECT_EQ(Valore(c.lat), c.attesaLat) << c.pulsante;
        EXPECT_EQ(Valore(c.lon), c.attesaLon) << c.pulsante;
        EXPECT_TRUE(d.isVisible()) << c.pulsante;
        SoloRilascia(&d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << c.pulsante;
    }
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// Two hundred ports: the drop-down shows twenty rows and a scroll bar, not the whole screen.
TEST_F(DialogoPorti, LaTendinaMostraVentiRighe) {
    std::string testo;
    for (int i = 0; i < 200; ++i) testo += "Porto " + std::to_string(1000 + i) + ",10,10\r\n";
    TfrmPorti& d = Crea(testo.c_str());
    d.show();
    for (TShadeComboBox* lista : {hcPar, hcArr}) {
        lista->showPopup();
        QAbstractItemView* vista = lista->view();
        ASSERT_TRUE(AttendiFinche([vista] { return vista->isVisible(); }));
        const int riga = vista->sizeHintForRow(0);
        ASSERT_GT(riga, 0);
        EXPECT_NEAR(vista->viewport()->height() / static_cast<double>(riga), 20, 1);
        EXPECT_TRUE(vista->verticalScrollBar()->isVisible());
        lista->hidePopup();
    }
}

// Typing a name picks it, blanks included; after a pause the search starts again, as Qt's own
// keyboard search does.
TEST_F(DialogoPorti, IlNomeScrittoConISuoiSpazi) {
    TfrmPorti& d = Crea(
        "New Orleans,29.95,-90.07\r\nNew York,40.7,-74.0\r\nNapoli,40.84,14.25\r\n"
        "San Diego,32.7,-117.2\r\nSan Francisco,37.8,-122.4\r\nSalerno,40.68,14.75\r\n");
    d.show();
    d.activateWindow();
    // A short interval keeps the pauses short; the search follows whatever the interval is.
    const int intervallo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(200);
    const auto pausa = [] { QTest::qWait(300); };
    for (TShadeComboBox* lista : {hcArr, hcPar}) {
        lista->setFocus();
        Scrivi(lista, QStringLiteral("New York"));
        EXPECT_EQ(lista->currentText(), "New York");
        EXPECT_FALSE(lista->view()->isVisible());  // the blank did not open the list
        if (lista == hcArr) continue;
        pausa();
        Scrivi(lista, QStringLiteral("San Francisco"));
        EXPECT_EQ(lista->currentText(), "San Francisco");
        pausa();
        Scrivi(lista, QStringLiteral("Sal"));
        EXPECT_EQ(lista->currentText(), "Salerno");
        // A blank after a pause does not belong to a name: it opens the list, as before.
        pausa();
        QTest::keyClick(lista, Qt::Key_Space);
        EXPECT_TRUE(AttendiFinche([lista] { return lista->view()->isVisible(); }));
        // In the open list too.
        pausa();
        QTest::keyClicks(lista->view(), QStringLiteral("San Francisco"));
        QTest::keyClick(lista->view(), Qt::Key_Return);
        EXPECT_FALSE(lista->view()->isVisible());
        EXPECT_EQ(lista->currentText(), "San Francisco");
    }
    QApplication::setKeyboardInputInterval(intervallo);
    EXPECT_EQ(Testo("lblLatPar"), "37°48'.0N");  // San Francisco
    EXPECT_EQ(Testo("lblLatArr"), "40°42'.0N");  // New York
}

TEST_F(DialogoPorti, GradienteOMonocolore) {
    TfrmPorti& d = Crea(TrePorti);
    EXPECT_EQ(d.palette().color(QPalette::Window), ColoreFinestra);
    d.ColoreGradiente(false);
    EXPECT_EQ(d.palette().color(QPalette::Window), ColoreArgento);
    for (const char* b : {"hbFine", "hbPartenza", "hbArrivo"}) {
        EXPECT_EQ(Trova<TShadeButton>(&d, b)->GradientStyle(), gsNone) << b;
    }
    EXPECT_EQ(hcPar->GradientStyle(), gsNone);
    EXPECT_EQ(hcArr->GradientStyle(), gsNone);
    d.ColoreGradiente(true);
    EXPECT_EQ(d.palette().color(QPalette::Window), ColoreFinestra);
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbArrivo")->GradientStyle(), gsSVert);
    EXPECT_EQ(hcArr->GradientStyle(), gsSVert);
    // The buttons as drawn, in both looks; the lists take the dialog's colour too.
    for (const bool gradiente : {true, false}) {
        SCOPED_TRACE(gradiente);
        d.ColoreGradiente(gradiente);
        for (const char* b : {"hbFine", "hbPartenza", "hbArrivo"}) {
            ControllaFaccia(Trova<TShadeButton>(&d, b), gradiente);
        }
        EXPECT_EQ(hcPar->Color(), gradiente ? ColoreFinestra : ColoreArgento);
        EXPECT_EQ(hcArr->Color(), gradiente ? ColoreFinestra : ColoreArgento);
    }
}

TEST_F(DialogoPorti, IlFileSpeditoInUnSoloElencoPerLeDueListe) {
    std::string testo;
    ASSERT_EQ(LeggiFile(CartellaRisorse() + NomeFilePorti, testo, {DimensioneMassimaPorti}),
              TEsitoLettura::Letto);
    TfrmPorti& d = Crea(testo.c_str());
    EXPECT_TRUE(messaggi.chiamate.empty());
    // The world's ports are not copied into each list at start-up: both show the dialog's own.
    EXPECT_EQ(hcPar->model(), hcArr->model());
    const std::vector<TPorto> porti = d.Elenco().Porti();
    ASSERT_GE(porti.size(), 1000u);
    for (TShadeComboBox* l : {hcPar, hcArr}) {
        ASSERT_EQ(l->count(), static_cast<int>(porti.size()));
        EXPECT_EQ(l->itemText(0).toStdString(), porti.front().Nome);
        EXPECT_EQ(l->itemText(l->count() - 1).toStdString(), porti.back().Nome);
        EXPECT_EQ(l->currentIndex(), -1);
    }
    // Every name shows whole in the lists, left of their drop button.
    const QFontMetrics metrica(hcPar->font());
    const int spazio = hcPar->width() - hcPar->LarghezzaBottone() - 2 - 3;
    for (const TPorto& p : porti)
        EXPECT_LE(metrica.horizontalAdvance(QString::fromStdString(p.Nome)), spazio) << p.Nome;
    // A name with letters beyond ASCII, each list on its own port.
    Scegli(hcPar, "Città del Capo");
    Scegli(hcArr, "Fremantle");
    EXPECT_EQ(Testo("lblLatPar"),
              QString::fromStdString(FormattaValore(tvLatitudine, -33.91, svInserito)));
    EXPECT_EQ(Testo("lblLonArr"),
              QString::fromStdString(FormattaValore(tvLongitudine, 115.74, svInserito)));
    EXPECT_EQ(hcPar->currentText(), QString::fromUtf8("Città del Capo"));
}

}  // namespace
