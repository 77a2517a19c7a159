#include "finestre/Mar_TastiDialogo.h"

#include <QKeyEvent>
#include <QWidget>

void TTastiDialogo::Sorveglia(QWidget* dialogo, QObject* filtro) {
    dialogo->installEventFilter(filtro);
    // Not a list's drop-down, a window of its own whose Enter picks an item.
    for (QWidget* w : dialogo->findChildren<QWidget*>()) {
        if (w->window() == dialogo) w->installEventFilter(filtro);
    }
}

const TTastoDialogo* TTastiDialogo::Trova(int tasto, Qt::KeyboardModifiers modificatori) const {
    const auto tenuti = modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (const TTastoDialogo& t : tasti) {
        if (t.Tasto == tasto && t.Modificatori == tenuti) return &t;
    }
    return nullptr;
}

bool TTastiDialogo::Evento(QEvent* evento) {
    const bool pressione = evento->type() == QEvent::KeyPress;
    if (!pressione && evento->type() != QEvent::KeyRelease) return false;
    const auto* e = static_cast<QKeyEvent*>(evento);
    const TTastoDialogo* t = Trova(e->key(), e->modifiers());
    if (!t) return false;
    if (pressione) {
        premuto = e->key();
    } else if (!e->isAutoRepeat() && premuto == e->key()) {
        premuto = 0;
        // The action may close the dialog or open another: it runs last.
        if (t->Azione) t->Azione();
    }
    return true;
}
