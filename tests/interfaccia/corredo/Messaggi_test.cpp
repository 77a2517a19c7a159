/*
 * Checks the message dialog at three levels: the layout arithmetic on plain numbers, the clock
 * text for a given title and time, and the real TfrmMsg driven by keys and clicks. The layout
 * tests start from one shared set of measures and change a few fields, so each expected number can
 * be worked out by hand. In the dialog tests, Prepara fills and sizes the dialog without opening
 * it, while Mostra blocks until an answer is given. Whatever has to happen inside an open dialog
 * is therefore registered before Mostra is called.
 */
#include "interfaccia/corredo/Messaggi.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "Attrezzi.h"
#include "Supporto.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Tempo.h"

namespace {

// Base measures: one 88-pixel button, a 60-pixel title and no texts. With a screen width of 0 the
// contents alone decide the width; with 640 the third of the screen, 213, wins unless something
// needs more.
TDatiImpaginazione DatiUnPulsante(int larghezzaSchermo) {
    TDatiImpaginazione d;
    d.LarghezzePulsanti = {88};
    d.LarghezzaSchermo = larghezzaSchermo;
    d.AltezzaNonClient = 20;
    d.LarghezzaTitolo = 60;
    return d;
}

// ---------------------------------------------------------------------------------------------
// The layout on its inputs.

TEST(ImpaginaMessaggio, SenzaTestiAltaQuantoLaCimaDellaTestata) {
    // With no text rows the height stays at 56, the same y at which the first text would start.
    const TImpaginazione r = ImpaginaMessaggio(DatiUnPulsante(640));
    EXPECT_EQ(r.AltezzaClient, 56);
    EXPECT_EQ(r.Spaziatura, 4);
    EXPECT_EQ(r.X0, 52);
}

// 640 / 3 is 213 in whole pixels. The header needs only 52 + 100 + 8 = 160 and the button row 52 +
// 92 + 4 = 148, so the third of the screen wins. The client width adds the spacing: 213 + 4 = 217.
TEST(ImpaginaMessaggio, UnTerzoDelloSchermoDa640Pixel) {
    TDatiImpaginazione d = DatiUnPulsante(640);
    d.Testata = true;
    d.LarghezzaTestata = 100;
    d.AltezzaTestata = 14;
    d.Messaggio = true;
    d.AltezzaMessaggio = [](int) { return 14; };
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.W, 213);
    EXPECT_EQ(r.LarghezzaClient, 217);
}

// Each button starts one width plus one spacing after the previous one: 52, then 52 + 92 = 144,
// then 144 + 92 = 236.
TEST(ImpaginaMessaggio, PulsantiInFilaDa52ConLaSpaziatura) {
    TDatiImpaginazione d = DatiUnPulsante(0);
    d.LarghezzePulsanti = {88, 88, 88};
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.SinistrePulsanti, (std::vector<int>{52, 144, 236}));
    // 52 + 3 × (88 + 4) + 4: the buttons alone set the width on a tiny screen.
    EXPECT_EQ(r.W, 332);
    EXPECT_EQ(r.LarghezzaClient, 336);
}

// A 48-pixel icon gives a spacing of 6, an eighth of its width. The first button stays at 52 all
// the same; only the step between buttons grows, to 88 + 6 = 94, which puts the second at 146.
TEST(ImpaginaMessaggio, LaSpaziaturaVieneDallaLarghezzaDellIcona) {
    TDatiImpaginazione d = DatiUnPulsante(0);
    d.LarghezzaIcona = 48;
    d.LarghezzePulsanti = {88, 88};
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.Spaziatura, 6);
    EXPECT_EQ(r.SinistrePulsanti, (std::vector<int>{52, 146}));
    EXPECT_EQ(r.W, 52 + 2 * 94 + 6);
}

// The title needs its own width plus twice AltezzaNonClient: 400 + 2 × 25 = 450, more than the 213
// of the screen's third. At 163 the sum is exactly 213, which pins the boundary.
TEST(ImpaginaMessaggio, UnTitoloLungoAllargaDelDoppioDellaCornice) {
    TDatiImpaginazione d = DatiUnPulsante(640);
    d.LarghezzaTitolo = 400;
    d.AltezzaNonClient = 25;
    EXPECT_EQ(ImpaginaMessaggio(d).W, 450);
    d.LarghezzaTitolo = 213 - 50;  // exactly fits: no widening
    EXPECT_EQ(ImpaginaMessaggio(d).W, 213);
}

// The header text starts at x 55, three pixels right of the button column, yet the width is
// counted from 52: 52 + 300 + 8 = 360. Below it, a gap of 8 closes the height: 56 + 13 + 8 = 77.
TEST(ImpaginaMessaggio, UnaTestataLargaAllargaDiOtto) {
    TDatiImpaginazione d = DatiUnPulsante(640);
    d.Testata = true;
    d.LarghezzaTestata = 300;
    d.AltezzaTestata = 13;
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.W, 52 + 300 + 8);
    EXPECT_EQ(r.Testata.x, 55);
    EXPECT_EQ(r.Testata.y, 56);
    EXPECT_EQ(r.AltezzaClient, 56 + 13 + 8);
}

// The heights of message and note depend on word wrap, so the layout asks for them through
// callbacks, once the width is known. Here 900 / 3 = 300 leaves a column of 300 - 52 - 8 = 240 for
// both. The rows then stack with a gap of 8 after each: message at 77, note at 77 + 30 + 8 = 115,
// total height 115 + 26 + 8 = 149.
TEST(ImpaginaMessaggio, MessaggioENotaSottoLaTestataConLaLarghezzaDellaColonna) {
    TDatiImpaginazione d = DatiUnPulsante(900);
    d.Testata = true;
    d.LarghezzaTestata = 50;
    d.AltezzaTestata = 13;
    d.Messaggio = true;
    d.Nota = true;
    int larghezzaMessaggio = 0;
    int larghezzaNota = 0;
    d.AltezzaMessaggio = [&](int w) {
        larghezzaMessaggio = w;
        return 30;
    };
    d.AltezzaNota = [&](int w) {
        larghezzaNota = w;
        return 26;
    };
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.W, 300);
    EXPECT_EQ(larghezzaMessaggio, 300 - 52 - 8);
    EXPECT_EQ(larghezzaNota, 300 - 52 - 8);
    EXPECT_EQ(r.Messaggio.y, 56 + 13 + 8);
    EXPECT_EQ(r.Messaggio.Altezza, 30);
    EXPECT_EQ(r.Nota.y, 56 + 13 + 8 + 30 + 8);
    EXPECT_EQ(r.AltezzaClient, 56 + 13 + 8 + 30 + 8 + 26 + 8);
}

// A missing header takes up neither its height nor its gap, so the message moves up to the top
// row.
TEST(ImpaginaMessaggio, SenzaTestataIlMessaggioParteDa56) {
    TDatiImpaginazione d = DatiUnPulsante(640);
    d.Messaggio = true;
    d.AltezzaMessaggio = [](int) { return 14; };
    const TImpaginazione r = ImpaginaMessaggio(d);
    EXPECT_EQ(r.Messaggio.y, 56);
    EXPECT_EQ(r.AltezzaClient, 56 + 14 + 8);
}

// ---------------------------------------------------------------------------------------------
// The clock text.

TEST(TestoOrologio, OraDataOEntrambe) {
    // The time is given in decimal hours, so 9.75 is 09:45. The title alone selects what is
    // written, and a title that is not one of the three clock titles gives an empty text.
    const double adesso = UnisciDataOra(static_cast<double>(GiornoDaData(2006, 3, 5)), 9.75);
    EXPECT_EQ(TestoOrologio("Marivo: Ora/Data", adesso), "09:45\n05-03-2006");
    EXPECT_EQ(TestoOrologio("Marivo: Ora", adesso), "09:45");
    EXPECT_EQ(TestoOrologio("Marivo: Data", adesso), "05-03-2006");
    EXPECT_EQ(TestoOrologio("Marivo: Errore", adesso), "");
    EXPECT_EQ(TestoOrologio("Marivo: ora e data", adesso), "");  // case as written
}

// ---------------------------------------------------------------------------------------------
// The dialog.

class DialogoMessaggi : public ::testing::Test {
  protected:
    // Resetting on both sides keeps a test from inheriting state or leaving it behind. The dialog
    // is a member of the fixture, so it is built before SetUp and destroyed after TearDown.
    void SetUp() override { AzzeraStatoDiProva(); }
    void TearDown() override { AzzeraStatoDiProva(); }

    // The fields are, in order: title, icon letter, button letters, default button letter, header,
    // message and note. The last two stay empty, so only the header row is shown.
    static TMessaggio Domanda(const std::string& pulsanti, const std::string& predefinito) {
        return {"Marivo: Domanda", "?", pulsanti, predefinito, "Salvare lo schema..", "", ""};
    }

    TShadeButton* Pulsante(const char* nome) { return Trova<TShadeButton>(&dialogo, nome); }

    TfrmMsg dialogo;
};

// One row of the key table: the buttons and the default passed in, the button that must hold the
// focus on opening, and the results of Enter and of Esc.
struct CasoTasti {
    const char* pulsanti;
    const char* predefinito;
    const char* focalizzato;
    std::uint8_t invio;
    std::uint8_t esc;  // 0: no button answers Esc, the dialog stays open
    friend void PrintTo(const CasoTasti& c, std::ostream* os) {
        *os << c.pulsanti << "/" << c.predefinito;
    }
};

// DialogoMessaggi already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TastiDelDialogo : public DialogoMessaggi, public ::testing::WithParamInterface<CasoTasti> {};

TEST_P(TastiDelDialogo, InvioEdEsc) {
    const CasoTasti c = GetParam();
    // The same dialog object is shown once for each key, so this also checks that an earlier
    // answer does not leak into the next showing.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        const bool restaAperto = tasto == Qt::Key_Escape && c.esc == 0;
        QString fuoco;
        bool apertoDopoIlTasto = false;
        // Runs while Mostra is blocking, so the captured locals are still alive. The focus is read
        // before the key is sent, because the key may close the dialog. If the dialog is still
        // open after the key, it has to be closed here or Mostra would never return.
        QuandoModale([&](QWidget* m) {
            if (QWidget* f = m->focusWidget()) fuoco = f->objectName();
            PremiTasto(m, tasto);
            QCoreApplication::processEvents();
            apertoDopoIlTasto = m->isVisible();
            if (apertoDopoIlTasto) m->close();
        });
        const std::uint8_t r = dialogo.Mostra(Domanda(c.pulsanti, c.predefinito));
        EXPECT_EQ(fuoco.toStdString(), c.focalizzato);
        EXPECT_EQ(apertoDopoIlTasto, restaAperto) << "key " << tasto;
        // When Esc finds no button, the result comes from the close() in the callback above, hence
        // mrAnnulla rather than the 0 of the table.
        const std::uint8_t atteso = tasto == Qt::Key_Return ? c.invio
                                    : restaAperto           ? mrAnnulla
                                                            : c.esc;
        EXPECT_EQ(r, atteso) << "key " << tasto;
        EXPECT_FALSE(dialogo.isVisible());
    }
}

// Focus and Enter can differ: "SNA" with default A focuses Annulla, yet Enter answers SI and Esc
// answers Annulla. With "SN" the default decides about Esc: N lets it answer NO, S leaves it
// without a button.
INSTANTIATE_TEST_SUITE_P(Combinazioni, TastiDelDialogo,
                         ::testing::Values(CasoTasti{"SN", "N", "hbNO", mrNO, mrNO},
                                           CasoTasti{"SN", "S", "hbSI", mrSI, 0},
                                           CasoTasti{"SNA", "A", "hbAnnulla", mrSI, mrAnnulla},
                                           CasoTasti{"O", "O", "hbOK", mrOK, mrOK},
                                           CasoTasti{"RIA", "I", "hbIgnora", mrIgnora, 0}));

// Enter follows the focus where it shows NO: a question whose SI overwrites is never answered SI
// by Enter against what the focus says. Elsewhere Enter stays with SI; a click on SI, the letter
// S and Alt+S still answer SI.
TEST_F(DialogoMessaggi, InvioSuNORispondeNO) {
    // The modifiers go with the keys in prima only; Enter is always sent plain.
    struct Caso {
        const char* predefinito;
        std::vector<Qt::Key> prima;  // keys before Enter, or the answer itself
        Qt::KeyboardModifiers modificatori;
        std::uint8_t atteso;
    };
    const Caso casi[] = {
        {"N", {}, {}, mrNO},
        {"S", {Qt::Key_Tab}, {}, mrNO},  // focus moved to NO
        {"N", {Qt::Key_Tab}, {}, mrSI},  // focus moved back to SI
        {"S", {}, {}, mrSI},
        {"N", {Qt::Key_S}, {}, mrSI},
        {"N", {Qt::Key_S}, Qt::AltModifier, mrSI},
    };
    // With "SN" there are two stops, so one Tab moves from SI to NO, or wraps from NO to SI.
    for (const Caso& c : casi) {
        QuandoModale([&c](QWidget* m) {
            for (const Qt::Key k : c.prima) PremiTasto(m, k, c.modificatori);
            // S and Alt+S answer by themselves and close the dialog, so Enter is sent only if it
            // is still open.
            if (m->isVisible()) PremiTasto(m, Qt::Key_Return);
        });
        EXPECT_EQ(dialogo.Mostra(Domanda("SN", c.predefinito)), c.atteso)
            << c.predefinito << " " << c.prima.size();
    }
    QuandoModale([](QWidget* m) { Clicca(Trova<TShadeButton>(m, "hbSI")); });
    EXPECT_EQ(dialogo.Mostra(Domanda("SN", "N")), mrSI);
    // Three buttons with the focus on Annulla: Enter is SI's, as before.
    RispondiModaleConTasto(Qt::Key_Return);
    EXPECT_EQ(dialogo.Mostra(Domanda("SNA", "A")), mrSI);
}

TEST_F(DialogoMessaggi, SpazioPremeIlPulsanteFocalizzato) {
    QuandoModale([](QWidget* m) { PremiTasto(m, Qt::Key_Space); });
    EXPECT_EQ(dialogo.Mostra(Domanda("SNA", "N")), mrNO);
}

// The default is Annulla in both calls, so a result of Riprova or Ignora can only come from the
// letter.
TEST_F(DialogoMessaggi, AltREAltI) {
    RispondiModaleConTasto(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogo.Mostra(Domanda("RIA", "A")), mrRiprova);
    RispondiModaleConTasto(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(dialogo.Mostra(Domanda("RIA", "A")), mrIgnora);
}

// The focus starts on SI, the default. Three steps visit NO and Annulla and return to SI, so the
// hidden buttons are skipped. The final click on Annulla is there to end the modal call.
TEST_F(DialogoMessaggi, TabSpostaIlFuocoTraIPulsantiMostrati) {
    QStringList giro;
    QuandoModale([&](QWidget* m) {
        for (int i = 0; i < 3; ++i) {
            PremiTasto(m, Qt::Key_Tab);
            giro << m->focusWidget()->objectName();
        }
        m->findChild<TShadeButton*>("hbAnnulla")->Click();
    });
    dialogo.Mostra(Domanda("SNA", "S"));
    EXPECT_EQ(giro, (QStringList{"hbNO", "hbAnnulla", "hbSI"}));
}

// Closing the window yields mrAnnulla even though "SN" shows no Annulla button.
TEST_F(DialogoMessaggi, LaCasellaDiChiusuraDa2) {
    QuandoModale([](QWidget* m) { m->close(); });
    EXPECT_EQ(dialogo.Mostra(Domanda("SN", "N")), mrAnnulla);
}

// "OSNRIA" shows all six buttons at once, so each can be clicked in the same layout.
TEST_F(DialogoMessaggi, OgniPulsanteIlSuoRisultato) {
    const std::pair<const char*, std::uint8_t> casi[] = {
        {"hbOK", mrOK},           {"hbSI", mrSI},         {"hbNO", mrNO},
        {"hbRiprova", mrRiprova}, {"hbIgnora", mrIgnora}, {"hbAnnulla", mrAnnulla}};
    for (const auto& [nome, risultato] : casi) {
        // The name is copied through an init capture because, before C++20, a lambda cannot
        // capture a structured binding directly.
        QuandoModale([nome = nome](QWidget* m) { Clicca(Trova<TShadeButton>(m, nome)); });
        EXPECT_EQ(dialogo.Mostra(Domanda("OSNRIA", "O")), risultato) << nome;
    }
}

TEST_F(DialogoMessaggi, PulsantiNellOrdineDellaTabellaEIconeDalleLettere) {
    // The letters come as "ANS" but the buttons still stand as SI, NO, Annulla at 52, 144 and 236:
    // their order in the string does not matter.
    dialogo.Prepara({"Marivo: Domanda", "?", "ANS", "S", "Testata", "", ""});
    EXPECT_EQ(Pulsante("hbSI")->x(), 52);
    EXPECT_EQ(Pulsante("hbNO")->x(), 144);
    EXPECT_EQ(Pulsante("hbAnnulla")->x(), 236);
    // The dialog is prepared but not shown, so isVisible() would be false for every child.
    // isHidden() tells which ones were explicitly hidden.
    for (const char* nascosto : {"hbOK", "hbRiprova", "hbIgnora"}) {
        EXPECT_TRUE(Pulsante(nascosto)->isHidden()) << nascosto;
    }
    EXPECT_FALSE(Trova<QLabel>(&dialogo, "icoDomanda")->isHidden());
    for (const char* nascosta : {"icoInfo", "icoEsclama", "icoStop"}) {
        EXPECT_TRUE(Trova<QLabel>(&dialogo, nascosta)->isHidden()) << nascosta;
    }
    EXPECT_EQ(Pulsante("hbSI")->size(), QSize(88, 27));
    EXPECT_EQ(dialogo.windowTitle(), "Marivo: Domanda");
    EXPECT_TRUE(dialogo.windowFlags() & Qt::WindowStaysOnTopHint);
}

// One press and release of Enter or Esc answers once: the button takes the key as it goes down,
// and neither the dialog nor the release acts on it again. The shaded buttons'
// own Confirm and Cancel settings are the dialog's Enter and Esc.
TEST_F(DialogoMessaggi, InvioEdEscRispondonoUnaVolta) {
    int risposte = 0;
    QObject::connect(&dialogo, &QDialog::finished, [&risposte] { ++risposte; });
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        risposte = 0;
        QuandoModale([tasto](QWidget* m) { PremiTasto(m, tasto); });
        EXPECT_EQ(dialogo.Mostra(Domanda("SN", "N")), mrNO);
        // Pending events are delivered before counting, so a second answer still in the queue
        // would be caught.
        QCoreApplication::processEvents();
        EXPECT_EQ(risposte, 1) << "key " << tasto;
    }
    // Confirm sits on SI and OK whether shown or not (OK is hidden here) and does not follow the
    // default. Cancel is on Annulla, which is the default in this call.
    dialogo.Prepara(Domanda("SNA", "A"));
    EXPECT_TRUE(Pulsante("hbSI")->Confirm());
    EXPECT_TRUE(Pulsante("hbOK")->Confirm());
    EXPECT_FALSE(Pulsante("hbNO")->Confirm());
    EXPECT_TRUE(Pulsante("hbAnnulla")->Cancel());
    EXPECT_FALSE(Pulsante("hbNO")->Cancel());
    // A default that names a hidden button gives Esc to nobody.
    dialogo.Prepara(Domanda("SA", "N"));
    for (const char* nome : {"hbOK", "hbSI", "hbNO", "hbRiprova", "hbIgnora", "hbAnnulla"}) {
        EXPECT_FALSE(Pulsante(nome)->Cancel()) << nome;
    }
}

// Each button shows its kind's glyph; "Gradiente" switches them between bands and plain colour.
TEST_F(DialogoMessaggi, PulsantiSfumatiOMonocolore) {
    const std::pair<const char*, TBitBtnKind> kind[] = {
        {"hbOK", bkOK},         {"hbSI", bkYes},        {"hbNO", bkNo},
        {"hbRiprova", bkRetry}, {"hbIgnora", bkIgnore}, {"hbAnnulla", bkCancel}};
    // Checked before any Prepara: kinds and glyphs are already there when the dialog is built.
    for (const auto& [nome, k] : kind) {
        EXPECT_EQ(Pulsante(nome)->Kind(), k) << nome;
        EXPECT_FALSE(Pulsante(nome)->Glyph().isNull()) << nome;
    }
    dialogo.Prepara(Domanda("SN", "N"));
    // The switch reaches all six buttons, including the four hidden by "SN", as well as the
    // dialog's own background.
    dialogo.ColoreGradiente(false);
    EXPECT_EQ(dialogo.palette().color(QPalette::Window), QColor(192, 192, 192));
    for (const auto& [nome, k] : kind) {
        EXPECT_EQ(Pulsante(nome)->GradientStyle(), gsNone) << nome;
        EXPECT_EQ(Pulsante(nome)->Color(), QColor(192, 192, 192)) << nome;
    }
    // Samples one pixel near the top and one near the bottom, in the same column close to the
    // right edge of the 88 × 27 button. Plain colour gives the same value at both; the gradient
    // must be lighter at the top.
    const QImage piatto = Pulsante("hbSI")->grab().toImage();
    EXPECT_EQ(piatto.pixelColor(80, 3), QColor(192, 192, 192));
    EXPECT_EQ(piatto.pixelColor(80, 23), QColor(192, 192, 192));
    dialogo.ColoreGradiente(true);
    EXPECT_EQ(dialogo.palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(Pulsante("hbSI")->GradientStyle(), gsSVert);
    EXPECT_EQ(Pulsante("hbSI")->Color(), QColor(240, 240, 240));
    const QImage sfumato = Pulsante("hbSI")->grab().toImage();
    EXPECT_GT(sfumato.pixelColor(80, 3).red(), sfumato.pixelColor(80, 23).red());
}

// The icon theme is read when a message is first prepared, not when the dialog is created.
TEST_F(DialogoMessaggi, IconeCaricateAllaPrimaChiamata) {
    TfrmMsg nuovo;
    EXPECT_FALSE(nuovo.IconeCaricate());
    for (const char* nome : {"icoInfo", "icoDomanda", "icoEsclama", "icoStop"}) {
        EXPECT_TRUE(Trova<QLabel>(&nuovo, nome)->pixmap().isNull()) << nome;
    }
    // One call loads all four icons, not just the question mark this message shows.
    nuovo.Prepara(Domanda("SN", "N"));
    EXPECT_TRUE(nuovo.IconeCaricate());
    for (const char* nome : {"icoInfo", "icoDomanda", "icoEsclama", "icoStop"}) {
        const QPixmap p = Trova<QLabel>(&nuovo, nome)->pixmap();
        EXPECT_FALSE(p.isNull()) << nome;
        // The size is compared in logical pixels, so the check also holds on a display with a
        // scale factor.
        EXPECT_EQ(p.deviceIndependentSize(), QSizeF(32, 32)) << nome;
    }
}

// Matches the layout test without texts: the height is the bare 56 and the three labels are hidden
// rather than left empty.
TEST_F(DialogoMessaggi, SenzaTestiSoloIconaEPulsanti) {
    dialogo.Prepara({"Marivo", "I", "O", "O", "", "", ""});
    EXPECT_EQ(dialogo.height(), 56);
    for (const char* riga : {"lblTestata", "lblMsg", "lblNota"}) {
        EXPECT_TRUE(Trova<QLabel>(&dialogo, riga)->isHidden()) << riga;
    }
}

TEST_F(DialogoMessaggi, LaNotaSottoSetteTrattini) {
    dialogo.Prepara({"Marivo: Errore", "!", "O", "O", "Testata", "Messaggio", "La nota"});
    auto* nota = Trova<QLabel>(&dialogo, "lblNota");
    auto* msg = Trova<QLabel>(&dialogo, "lblMsg");
    auto* testata = Trova<QLabel>(&dialogo, "lblTestata");
    // The rule above the note is part of the label's text, as a first line of its own.
    EXPECT_EQ(nota->text(), "_______\nLa nota");
    EXPECT_TRUE(testata->font().bold());
    EXPECT_EQ(testata->pos(), QPoint(55, 56));
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below it
    // and 8 is the gap between rows.
    EXPECT_EQ(msg->y(), testata->geometry().bottom() + 1 + 8);
    EXPECT_EQ(nota->y(), msg->geometry().bottom() + 1 + 8);
    EXPECT_EQ(dialogo.height(), nota->geometry().bottom() + 1 + 8);
    // The dialog's width includes the spacing of 4 on top of the layout's W, so it comes off
    // before the 52 of the column and the right margin of 8.
    EXPECT_EQ(msg->width(), dialogo.width() - 4 - 52 - 8);
}

TEST_F(DialogoMessaggi, UnMessaggioLungoVaACapoEAllungaIlDialogo) {
    dialogo.Prepara({"Marivo: Errore", "!", "O", "O", "Testata", "", ""});
    // The height without a message is the baseline. The second Prepara on the same dialog must add
    // more than one line of text to it.
    const int basso = dialogo.height();
    std::string testo;
    for (int i = 0; i < 12; ++i) testo += "parola" + std::to_string(i) + " ";
    dialogo.Prepara({"Marivo: Errore", "!", "O", "O", "Testata", testo, ""});
    auto* msg = Trova<QLabel>(&dialogo, "lblMsg");
    EXPECT_GT(msg->height(), msg->fontMetrics().height());  // more than one line
    EXPECT_GT(dialogo.height(), basso + msg->fontMetrics().height());
}

TEST_F(DialogoMessaggi, OrologioNelMessaggioFinoAllaChiusura) {
    double adesso = UnisciDataOra(static_cast<double>(GiornoDaData(2006, 12, 25)), 14.5);
    // The clock reads the local variable by reference, so changing it below moves the time the
    // dialog sees.
    ImpostaOrologio([&] { return adesso; });
    auto* timer = dialogo.findChild<QTimer*>("Timer");
    ASSERT_NE(timer, nullptr);
    auto* msg = Trova<QLabel>(&dialogo, "lblMsg");

    QString primo, secondo;
    bool attivo = false;
    QuandoModale([&](QWidget* m) {
        primo = msg->text();
        attivo = timer->isActive();
        // Dates are counted in days, so an hour is 1/24. Nothing refreshes the label directly: the
        // wait ends once the running timer has rewritten it, from 14:30 to 15:30.
        adesso += 1.0 / 24;  // one hour later
        AttendiFinche([&] { return msg->text() != primo; });
        secondo = msg->text();
        Trova<TShadeButton>(m, "hbNO")->Click();
    });
    // The text is passed with \r between time and date, while the label shows \n.
    const std::uint8_t r =
        dialogo.Mostra({"Marivo: Ora/Data", "?", "SN", "S",
                        "Inserire come ora e data di partenza..", "14:30\r25-12-2006", ""});
    EXPECT_EQ(r, mrNO);
    EXPECT_EQ(primo, "14:30\n25-12-2006");
    EXPECT_EQ(secondo, "15:30\n25-12-2006");
    EXPECT_TRUE(attivo);
    EXPECT_FALSE(timer->isActive());

    // An ordinary message must leave the timer stopped and its own text in place, even after a
    // clock message on the same dialog.
    dialogo.Prepara({"Marivo: Errore", "!", "O", "O", "Testata", "Testo", ""});
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(msg->text(), "Testo");
}

TEST_F(DialogoMessaggi, InstallatoRispondeAMessaggioEAllaFineRestituisceIlGestore) {
    // The recorder has to exist before the dialog is installed, since it is the handler that must
    // be back in place afterwards. While the dialog is installed the recorder receives nothing;
    // once the inner scope destroys it, the next Messaggio is recorded.
    RegistratoreMessaggi registratore;
    {
        TfrmMsg installato;
        installato.Installa();
        RispondiModale("hbSI");
        EXPECT_EQ(Messaggio("Marivo: Uscita", "?", "SN", "N", "Uscire dal programma..", "", ""),
                  mrSI);
        EXPECT_TRUE(registratore.chiamate.empty());
    }
    Messaggio("Marivo: Uscita", "?", "SN", "N", "Uscire dal programma..", "", "");
    EXPECT_EQ(registratore.chiamate.size(), 1u);
}

// Mostra is called again on the same object while its first call is still open. The inner answer
// is registered first because that call blocks in turn. OK is then clicked on the outer dialog,
// whose buttons must have survived the inner "RIA" message, and each call returns its own result.
TEST_F(DialogoMessaggi, UnMessaggioDuranteUnMessaggioHaIlSuoDialogo) {
    std::uint8_t interno = 0;
    QuandoModale([&](QWidget*) {
        RispondiModale("hbIgnora");
        interno = dialogo.Mostra({"Marivo: Errore", "S", "RIA", "R", "Interno", "", ""});
        Trova<TShadeButton>(&dialogo, "hbOK")->Click();
    });
    EXPECT_EQ(dialogo.Mostra({"Marivo: Errore", "!", "O", "O", "Esterno", "", ""}), mrOK);
    EXPECT_EQ(interno, mrIgnora);
}

}  // namespace
