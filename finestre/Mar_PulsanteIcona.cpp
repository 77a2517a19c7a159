/*
 * A fixed-size tool button that paints its shading first and lets QToolButton draw the glyph over
 * it.
 */
#include "finestre/Mar_PulsanteIcona.h"

#include <QPainter>

#include "finestre/Mar_Bande.h"
#include "finestre/Mar_Icone.h"

TPulsanteIcona::TPulsanteIcona(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(LatoGlifo, LatoGlifo));
    setFixedSize(Lato, Lato);
}

void TPulsanteIcona::ImpostaSfumato(bool s) {
    sfumato = s;
    update();
}

void TPulsanteIcona::paintEvent(QPaintEvent* evento) {
    if (sfumato) {
        // The block closes this painter before the base class opens its own on the same widget.
        QPainter p(this);
        DipingiBande(p, rect(), 8);
    }
    QToolButton::paintEvent(evento);
}
