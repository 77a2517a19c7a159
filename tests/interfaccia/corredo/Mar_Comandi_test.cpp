/*
 * Checks how one table of command rows becomes a menu bar and a row of speed buttons, and how a
 * button's hint is put together. The fixture builds both from the same rows, the menu first,
 * because the button builder takes the list of items that the menu builder returns. The handlers
 * write into members of the fixture, so a test can tell whether an item and its button ran the
 * same action. The tests after the fixture's own build their rows in place: one puts an item
 * straight on the bar, the other asks for hints.
 */
#include "interfaccia/corredo/Mar_Comandi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

// A small window with two menus: a plain item with a button, a ticked one with a toggle button
// placed before it on the bar, an item without a button, and one whose menu does not exist.
class TabellaComandi : public ::testing::Test {
  protected:
    void SetUp() override {
        static constexpr TMenuComandi menu[] = {{"mnuUno", "&Uno"}, {"mnuDue", "&Due"}};
        // The rows are gone when SetUp returns, yet the tests trigger the items later, so nothing
        // built from them may refer back to this array. The handlers capture this, and the fixture
        // outlives the window it holds.
        const TComando comandi[] = {
            {.Menu = 0,
             .Nome = "mnuU_Conta",
             .Testo = "Conta..",
             .Tasto = Qt::Key_F5,
             .Suggerimento = "Conti una volta",
             .Azione = [this] { ++conteggio; },
             .Separatore = true,
             .NomePulsante = "hsConta",
             .Posizione = 1,
             .Glifo = glCopia},
            {.Menu = 0,
             .Nome = "mnuU_Nota",
             .Testo = "Nota",
             .Suggerimento = "Senza pulsante",
             .Azione = [this] { ++note; }},
            {.Menu = 1,
             .Nome = "mnuD_Barra",
             .Testo = "&Barra",
             .Tasto = QKeySequence(Qt::CTRL | Qt::Key_B),
             .Suggerimento = "Visualizzi la barra",
             .Azione = [this] { spunte.push_back(barra->isChecked()); },
             .Spunta = true,
             .Voce = &barra,
             .NomePulsante = "hsBarra",
             .Posizione = 0,
             .Glifo = glStatus,
             .TastoPulsante = "F1",
             .SuggerimentoPulsante = "Barra in linea",
             .Pulsante = &hsBarra},
            {.Menu = 2,
             .Nome = "mnuX_Fuori",
             .Testo = "Fuori",
             .NomePulsante = "hsFuori",
             .Posizione = 2},
        };
        // Has to run before CreaPulsanti, which needs voci. It also fills barra through the .Voce
        // pointer of the third row.
        voci = CreaMenu(finestra.menuBar(), menu, comandi);
        // The last argument is the step between buttons: position 1 lands at x = 30, position 0 at
        // x = 0.
        pulsanti = CreaPulsanti(
            &finestra, comandi, voci, [](QWidget* padre) { return new TShadeSpeed(padre); }, 30);
    }

    QMainWindow finestra;
    std::vector<QAction*> voci;
    std::vector<TShadeSpeed*> pulsanti;
    // Still null while the table is written. The handler of mnuD_Barra reads it through this when
    // it runs, by which time CreaMenu has filled it.
    QAction* barra = nullptr;
    TShadeSpeed* hsBarra = nullptr;
    int conteggio = 0;
    int note = 0;
    // The tick as the handler of mnuD_Barra found it, one entry per run, in order.
    std::vector<bool> spunte;
};

TEST_F(TabellaComandi, MenuInOrdineConTastiSuggerimentiSpunteESeparatori) {
    const QList<QAction*> menu = finestra.menuBar()->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), "&Uno");
    EXPECT_EQ(menu[0]->menu()->objectName(), "mnuUno");
    EXPECT_EQ(menu[1]->menu()->objectName(), "mnuDue");

    const QList<QAction*> uno = menu[0]->menu()->actions();
    // Two rows give three actions, because the separator asked for by the first row is an action
    // of its own, placed after that row's item.
    ASSERT_EQ(uno.size(), 3);
    EXPECT_EQ(uno[0]->objectName(), "mnuU_Conta");
    EXPECT_EQ(uno[0]->text(), "Conta..");
    EXPECT_EQ(uno[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(uno[0]->statusTip(), "Conti una volta");
    EXPECT_FALSE(uno[0]->isCheckable());
    EXPECT_TRUE(uno[1]->isSeparator());
    EXPECT_EQ(uno[2]->objectName(), "mnuU_Nota");
    EXPECT_TRUE(uno[2]->shortcut().isEmpty());

    const QList<QAction*> due = menu[1]->menu()->actions();
    ASSERT_EQ(due.size(), 1);
    EXPECT_TRUE(due[0]->isCheckable());
    // A row with .Spunta starts ticked, which the flips counted in the later test depend on.
    EXPECT_TRUE(due[0]->isChecked());

    // One item per row, in the order of the table; the row without its menu has none.
    ASSERT_EQ(voci.size(), 4u);
    EXPECT_EQ(voci[0], uno[0]);
    EXPECT_EQ(voci[1], uno[2]);
    EXPECT_EQ(voci[2], due[0]);
    EXPECT_EQ(voci[3], nullptr);
    EXPECT_EQ(barra, due[0]);
}

TEST_F(TabellaComandi, PulsantiAlLoroPostoConGlifoESuggerimento) {
    // Left to right by position, whatever the order of the rows.
    ASSERT_EQ(pulsanti.size(), 3u);
    // hsConta is written first but has position 1, so hsBarra with position 0 comes before it.
    // hsFuori is the third button, though its row has no item.
    EXPECT_EQ(pulsanti[0]->objectName(), "hsBarra");
    EXPECT_EQ(pulsanti[1]->objectName(), "hsConta");
    EXPECT_EQ(pulsanti[0], hsBarra);
    EXPECT_EQ(pulsanti[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(pulsanti[1]->pos(), QPoint(30, 0));
    for (TShadeSpeed* b : pulsanti) EXPECT_EQ(b->parentWidget(), &finestra);

    EXPECT_EQ(SuggerimentoControllo(pulsanti[1]), "<F5> Conti una volta");
    EXPECT_EQ(pulsanti[1]->toolTip(), "<F5> Conti una volta");
    // The row's own key and text win over those of the item, Ctrl+B and "Visualizzi la barra".
    EXPECT_EQ(SuggerimentoControllo(pulsanti[0]), "<F1> Barra in linea");
    // The command's own picture, at the button's pixel ratio.
    EXPECT_EQ(pulsanti[0]->Glyph(), GlifoComando(glStatus, pulsanti[0]->devicePixelRatioF()));
    EXPECT_EQ(pulsanti[1]->Glyph(), GlifoComando(glCopia, pulsanti[1]->devicePixelRatioF()));
    EXPECT_EQ(pulsanti[1]->Style(), ssButton);
    // The ticked row gets a check button, already down because its item starts ticked.
    EXPECT_EQ(pulsanti[0]->Style(), ssCheck);
    EXPECT_TRUE(pulsanti[0]->Down());
}

TEST_F(TabellaComandi, VoceEPulsanteFannoLaStessaCosa) {
    voci[0]->trigger();
    Trova<TShadeSpeed>(&finestra, "hsConta")->Click();
    EXPECT_EQ(conteggio, 2);
    voci[1]->trigger();
    EXPECT_EQ(note, 1);
    EXPECT_EQ(conteggio, 2);

    // A ticked item's handler sees the tick already flipped, from the menu and from the button.
    barra->trigger();
    hsBarra->Click();
    // From the starting tick, the menu flips it to false and the button flips it back to true.
    EXPECT_EQ(spunte, (std::vector<bool>{false, true}));
    EXPECT_TRUE(barra->isChecked());

    // The button of the row without an item does nothing.
    Trova<TShadeSpeed>(&finestra, "hsFuori")->Click();
    EXPECT_EQ(conteggio, 2);
}

TEST(VoceInBarra, PrimaDeiMenuEEseguitaAlClic) {
    QMainWindow finestra;
    int clic = 0;
    const TMenuComandi menu[] = {{"mnuUno", "&Uno"}};
    // The bar row is second in the table and still has to come out first on the bar, while voci
    // keeps the order of the rows.
    const TComando comandi[] = {
        {.Menu = 0, .Nome = "mnuU_Voce", .Testo = "Voce"},
        {.InBarra = true,
         .Nome = "mnuMessaggi",
         .Testo = "&?",
         .Suggerimento = "Messaggi",
         .Azione = [&clic] { ++clic; },
         .Spunta = true,
         .Separatore = true},
    };
    const std::vector<QAction*> voci = CreaMenu(finestra.menuBar(), menu, comandi);
    ASSERT_EQ(voci.size(), 2u);
    ASSERT_NE(voci[1], nullptr);
    const QList<QAction*> barra = finestra.menuBar()->actions();
    ASSERT_EQ(barra.size(), 2);
    EXPECT_EQ(barra[0], voci[1]);  // before the menus
    EXPECT_EQ(barra[1]->text(), "&Uno");
    EXPECT_EQ(voci[1]->menu(), nullptr);
    EXPECT_TRUE(voci[1]->isChecked());
    EXPECT_EQ(voci[1]->statusTip(), "Messaggi");
    voci[1]->trigger();
    EXPECT_EQ(clic, 1);
    EXPECT_FALSE(voci[1]->isChecked());
    // A bar without menus takes the item too.
    QMenuBar sola;
    // subspan(1) drops the row that needs menu 0, so the empty menu list suits what is left, and
    // the bar item is entry 0.
    EXPECT_NE(CreaMenu(&sola, {}, std::span(comandi).subspan(1))[0], nullptr);
    EXPECT_EQ(sola.actions().size(), 1);
}

// The hint is the key in angle brackets, then the text. TastoPulsante replaces the item's shortcut
// and SuggerimentoPulsante replaces the text, each on its own. With neither a key nor an item the
// brackets stay, empty.
TEST(SuggerimentoPulsante, TastoETestoDellaVoceODellaRiga) {
    QAction voce;
    voce.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(SuggerimentoPulsante({.Suggerimento = "Copi"}, &voce), "<Ctrl+Ins> Copi");
    EXPECT_EQ(SuggerimentoPulsante({.Suggerimento = "Copi", .TastoPulsante = "F1"}, &voce),
              "<F1> Copi");
    EXPECT_EQ(
        SuggerimentoPulsante({.Suggerimento = "Copi", .SuggerimentoPulsante = "Altro"}, &voce),
        "<Ctrl+Ins> Altro");
    EXPECT_EQ(SuggerimentoPulsante({.Suggerimento = "Copi"}, nullptr), "<> Copi");
}

}  // namespace
