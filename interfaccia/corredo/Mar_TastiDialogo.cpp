#include "interfaccia/corredo/Mar_TastiDialogo.h"

#include <QKeyEvent>
#include <QWidget>

#include "interfaccia/corredo/shade/ShadeBtn.h"

void TTastiDialogo::Sorveglia(QWidget* dialogo, QObject* filtro) {
    dialogo->installEventFilter(filtro);
    // Not a list's drop-down, a window of its own whose Enter picks an item.
    for (QWidget* w : dialogo->findChildren<QWidget*>()) {
        if (w->window() == dialogo) w->installEventFilter(filtro);
    }
}

namespace {
Qt::KeyboardModifiers Tenuti(Qt::KeyboardModifiers modificatori) {
    return modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}
}  // namespace

void TTastiPremuti::Premuto(const QKeyEvent& e) {
    const auto giu = Tenuti(e.modifiers());
    for (auto& [tasto, modificatori] : premuti) {
        if (tasto != e.key()) continue;
        if (!e.isAutoRepeat()) modificatori = giu;
        return;
    }
    premuti.emplace_back(e.key(), giu);
}

std::optional<Qt::KeyboardModifiers> TTastiPremuti::Rilasciato(const QKeyEvent& e) {
    if (e.isAutoRepeat()) return std::nullopt;
    for (auto i = premuti.begin(); i != premuti.end(); ++i) {
        if (i->first != e.key()) continue;
        const Qt::KeyboardModifiers giu = i->second;
        premuti.erase(i);
        return giu;
    }
    return std::nullopt;
}

const TTastoDialogo* TTastiDialogo::Trova(int tasto, Qt::KeyboardModifiers modificatori) const {
    const auto tenuti = Tenuti(modificatori);
    for (const TTastoDialogo& t : tasti) {
        if (t.Tasto == tasto && t.Modificatori == tenuti) return &t;
    }
    return nullptr;
}

bool TTastiDialogo::Evento(QObject* oggetto, QEvent* evento) {
    // A window over the dialog (a message opened by a key's press) takes that key's release.
    if (evento->type() == QEvent::WindowDeactivate) {
        premuti.Dimentica();
        return false;
    }
    const bool pressione = evento->type() == QEvent::KeyPress;
    if (!pressione && evento->type() != QEvent::KeyRelease) return false;
    const auto* e = static_cast<QKeyEvent*>(evento);
    if (pressione) {
        // Once, where the key is delivered: the focused control.
        auto* pulsante = qobject_cast<TShadeButton*>(oggetto);
        const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (invio && pulsante && pulsante != proprio &&
            pulsante == pulsante->window()->focusWidget() && pulsante->AbilitatoEVisibile() &&
            !Tenuti(e->modifiers()) && !e->isAutoRepeat()) {
            if (Trova(e->key(), e->modifiers())) premuti.Premuto(*e);
            // The click may close the dialog or open another: it runs last.
            pulsante->Click();
            return true;
        }
        if (!Trova(e->key(), e->modifiers())) return false;
        premuti.Premuto(*e);
        return true;
    }
    const std::optional<Qt::KeyboardModifiers> giu = premuti.Rilasciato(*e);
    const TTastoDialogo* t = Trova(e->key(), giu ? *giu : e->modifiers());
    if (!t) return false;
    // The action may close the dialog or open another: it runs last.
    if (giu && t->Azione) t->Azione();
    return true;
}
