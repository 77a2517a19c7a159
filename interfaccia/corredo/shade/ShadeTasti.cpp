/*
 * Turns key presses into clicks on a window's shaded buttons. A filter on the application sees key
 * presses before the widgets do and hands those aimed at the focused control to TastoDialogo,
 * which sorts them into Esc, Enter or Alt with a character and searches the window's buttons. True
 * from there stops the event.
 */
#include "interfaccia/corredo/shade/ShadeTasti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

bool Lettera(const TShadePulsante& b, int tasto) {
    const QChar l = Acceleratore(b.Caption()).Lettera();
    // Qt's codes for Latin letters are their uppercase values: a caption's "s" becomes 0x53, which
    // equals Qt::Key_S.
    return !l.isNull() && l.toUpper().unicode() == tasto;
}

class TTastiShade : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !oggetto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(oggetto);
        // Once per key: where it is first delivered, the focused control (or a window without
        // one), not again as it travels up to the parents.
        QWidget* modulo = w->window();
        const QWidget* fuoco = modulo->focusWidget();
        if (fuoco ? w != fuoco : w != modulo) return false;
        return TastoDialogo(modulo, *static_cast<QKeyEvent*>(evento));
    }
};

}  // namespace

void InstallaTastiShade() {
    // Gone with the application that owned it; a new application gets a new one.
    static QPointer<TTastiShade> filtro;
    if (filtro || !qApp) return;
    filtro = new TTastiShade(qApp);
    qApp->installEventFilter(filtro);
}

bool TastoDialogo(QWidget* modulo, const QKeyEvent& e) {
    if (!modulo) return false;
    const int k = e.key();
    // The mask drops the keypad flag, so Enter on the numeric keypad still counts as unmodified.
    const auto modificatori =
        e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool esc = k == Qt::Key_Escape;
    const bool invio = (k == Qt::Key_Return || k == Qt::Key_Enter) && modificatori == 0;
    const bool alt = modificatori == Qt::AltModifier && k >= 0x20 && k < 0x7F;
    if (!esc && !invio && !alt) return false;
    const auto pulsanti = modulo->findChildren<TShadePulsante*>();
    for (TShadePulsante* p : pulsanti) {
        // findChildren also descends into dialogs parented to this window; their buttons answer
        // only in their own window.
        if (p->window() != modulo) continue;
        auto* b = qobject_cast<TShadeButton*>(p);
        bool clicca = false;
        if (esc) {
            clicca = b && b->Cancel();
        } else if (invio) {
            clicca = b && b->Confirm() && b->AbilitatoEVisibile();
        } else if (b) {
            clicca = b->AbilitatoEVisibile() && Lettera(*b, k);
        } else {
            clicca = p->isEnabled() && p->isVisible() && Lettera(*p, k);
        }
        if (clicca) {
            p->Click();
            // Leaves the loop at once, since the click's handler may delete buttons the list still
            // points to.
            return true;
        }
    }
    return false;
}
