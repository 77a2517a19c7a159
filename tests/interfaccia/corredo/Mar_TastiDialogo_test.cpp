#include "interfaccia/corredo/Mar_TastiDialogo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <string>
#include <vector>

#include "Attrezzi.h"

namespace {

// A dialog with a text field and a table of release keys, each noting its name when it acts.
class DialogoConTasti : public QDialog {
  public:
    DialogoConTasti()
        : tasti({{Qt::ControlModifier, Qt::Key_Insert, [this] { fatti.push_back("Ctrl+Ins"); }},
                 {Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Insert,
                  [this] { fatti.push_back("Maiusc+Ctrl+Ins"); }},
                 {Qt::ControlModifier, Qt::Key_S, [this] { fatti.push_back("Ctrl+S"); }},
                 {Qt::AltModifier, Qt::Key_F1, [this] { fatti.push_back("Alt+F1"); }},
                 {Qt::NoModifier, Qt::Key_Escape, [this] { fatti.push_back("Esc"); }}}) {
        campo = new QLineEdit(this);
        TTastiDialogo::Sorveglia(this, this);
        campo->setFocus();
    }
    std::vector<std::string> fatti;
    QLineEdit* campo = nullptr;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        return tasti.Evento(evento) || QDialog::eventFilter(oggetto, evento);
    }

  private:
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

}  // namespace
