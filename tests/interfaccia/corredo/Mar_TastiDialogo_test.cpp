#include "interfaccia/corredo/Mar_TastiDialogo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"

namespace {

// A key of the test dialogs' tables, which notes its name when it acts.
struct TastoProva {
    Qt::KeyboardModifiers modificatori;
    Qt::Key tasto;
    const char* nome;
};

const std::vector<TastoProva> TastiAccordi = {
    {Qt::ControlModifier, Qt::Key_Insert, "Ctrl+Ins"},
    {Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Insert, "Maiusc+Ctrl+Ins"},
    {Qt::ControlModifier, Qt::Key_S, "Ctrl+S"},
    {Qt::AltModifier, Qt::Key_F1, "Alt+F1"},
    {Qt::NoModifier, Qt::Key_Escape, "Esc"}};

// A dialog with a text field (focused), its own button and another one, and a table of release
// keys; the buttons note their names too when they are pressed.
class DialogoConTasti : public QDialog {
  public:
    explicit DialogoConTasti(const std::vector<TastoProva>& tabella = TastiAccordi)
        : tasti(Tasti(tabella)) {
        campo = new QLineEdit(this);
        for (auto [pulsante, nome] : {std::pair{&fine, "Fine"}, std::pair{&altro, "Altro"}}) {
            *pulsante = new TShadeButton(this);
            QObject::connect(*pulsante, &TShadeButton::clicked, this,
                             [this, nome] { fatti.push_back(nome); });
        }
        tasti.Proprio(fine);
        TTastiDialogo::Sorveglia(this, this);
        campo->setFocus();
    }
    std::vector<std::string> fatti;
    QLineEdit* campo = nullptr;
    TShadeButton* fine = nullptr;
    TShadeButton* altro = nullptr;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        return tasti.Evento(oggetto, evento) || QDialog::eventFilter(oggetto, evento);
    }

  private:
    std::vector<TTastoDialogo> Tasti(const std::vector<TastoProva>& tabella) {
        std::vector<TTastoDialogo> t;
        for (const TastoProva& p : tabella)
            t.push_back(
                {p.modificatori, p.tasto, [this, nome = p.nome] { fatti.push_back(nome); }});
        return t;
    }

    TTastiDialogo tasti;
};

struct Accordi {
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    const char* atteso;  // nullptr: nothing acts
    friend void PrintTo(const Accordi& a, std::ostream* os) { *os << a.nome; }
};

class AccordiAlRilascio : public ::testing::TestWithParam<Accordi> {};

// The key acts once, with the modifiers held when it went down, whichever is let go first.
TEST_P(AccordiAlRilascio, InQualunqueOrdine) {
    const Accordi& a = GetParam();
    for (const bool modificatoriPrima : {false, true}) {
        DialogoConTasti d;
        Accordo(&d, a.tasto, a.modificatori, modificatoriPrima);
        const std::vector<std::string> atteso =
            a.atteso ? std::vector<std::string>{a.atteso} : std::vector<std::string>{};
        EXPECT_EQ(d.fatti, atteso) << (modificatoriPrima ? "modifiers first" : "key first");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tasti, AccordiAlRilascio,
    ::testing::Values(Accordi{"ctrl_ins", Qt::Key_Insert, Qt::ControlModifier, "Ctrl+Ins"},
                      Accordi{"maiusc_ctrl_ins", Qt::Key_Insert,
                              Qt::ShiftModifier | Qt::ControlModifier, "Maiusc+Ctrl+Ins"},
                      Accordi{"ctrl_s", Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
                      Accordi{"alt_f1", Qt::Key_F1, Qt::AltModifier, "Alt+F1"},
                      Accordi{"esc", Qt::Key_Escape, Qt::NoModifier, "Esc"},
                      Accordi{"maiusc_esc_niente", Qt::Key_Escape, Qt::ShiftModifier, nullptr},
                      Accordi{"alt_ins_niente", Qt::Key_Insert, Qt::AltModifier, nullptr}));

// A modifier that goes down after the key does not make a chord of it.
TEST(TastiDialogo, UnModificatorePremutoDopoIlTastoNonConta) {
    DialogoConTasti d;
    SoloPremi(&d, Qt::Key_S);
    SoloRilascia(&d, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(d.fatti.empty());
    EXPECT_EQ(d.campo->text(), "s");  // the letter is the field's
}

// A window that took the activation between press and release (a message the press opened)
// took the release too.
TEST(TastiDialogo, UnaFinestraSopraPrendeIlRilascio) {
    DialogoConTasti d;
    SoloPremi(&d, Qt::Key_Escape);
    QEvent disattivata(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&d, &disattivata);
    SoloRilascia(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.fatti.empty());
    PremiTasto(&d, Qt::Key_Escape);
    EXPECT_EQ(d.fatti, std::vector<std::string>{"Esc"});
}

// Enter on a focused button other than the dialog's own presses it, once, as the key goes down;
// the release does what the table says. Elsewhere Enter waits for its release.
TEST(TastiDialogo, InvioSulPulsanteColFuocoLoPreme) {
    using V = std::vector<std::string>;
    const struct {
        const char* fuoco;
        bool conInvio;
        V premuto, rilasciato;
    } casi[] = {{"altro", true, {"Altro"}, {"Altro", "Invio"}},
                {"altro", false, {"Altro"}, {"Altro"}},
                {"fine", true, {}, {"Invio"}},
                {"campo", true, {}, {"Invio"}},
                {"campo", false, {}, {}}};
    for (const auto& c : casi) {
        for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter}) {
            DialogoConTasti d(c.conInvio ? std::vector<TastoProva>{{{}, Qt::Key_Return, "Invio"},
                                                                   {{}, Qt::Key_Enter, "Invio"}}
                                         : std::vector<TastoProva>{});
            d.show();
            const std::string fuoco = c.fuoco;
            QWidget* w = fuoco == "altro"  ? static_cast<QWidget*>(d.altro)
                         : fuoco == "fine" ? static_cast<QWidget*>(d.fine)
                                           : d.campo;
            w->setFocus();
            SoloPremi(&d, tasto);
            EXPECT_EQ(d.fatti, c.premuto) << c.fuoco << c.conInvio << tasto;
            SoloRilascia(&d, tasto);
            EXPECT_EQ(d.fatti, c.rilasciato) << c.fuoco << c.conInvio << tasto;
        }
    }
}

}  // namespace
