/*
 * Adds a latch to the shared button: Click() first sets down as the style asks, then emits
 * clicked(), so slots read the new state.
 */
#include "interfaccia/corredo/shade/ShadeSpd.h"

#include "interfaccia/corredo/shade/ShadeTasti.h"

TShadeSpeed::TShadeSpeed(QWidget* parent) : TShadePulsante(parent) {
    setFocusPolicy(Qt::NoFocus);
    InstallaTastiShade();
}

void TShadeSpeed::SetDown(bool v) {
    if (down == v) return;
    down = v;
    if (style == ssButton) return;
    if (style == ssRadio && v && parentWidget()) {
        for (QObject* o : parentWidget()->children()) {
            auto* altro = qobject_cast<TShadeSpeed*>(o);
            // This call goes no deeper: with v false the sibling skips the search through the
            // children.
            if (altro && altro != this && altro->style == ssRadio) altro->SetDown(false);
        }
    }
    Invalida();
    update();
}

void TShadeSpeed::SetStyle(TSpeedStyle v) {
    if (style == v) return;
    style = v;
    Invalida();
    update();
}

void TShadeSpeed::Click() {
    if (style == ssCheck) {
        SetDown(!down);
    } else if (style == ssRadio) {
        SetDown(true);
    }
    emit clicked();
}
