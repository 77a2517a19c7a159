/*
 * Gives the shaded button its focus, its keyboard clicks and its way of closing a form. SetKind
 * and SetModalResult keep the result and the Confirm and Cancel flags in step; Click then goes by
 * kind and result to close the form, end the dialog or emit clicked().
 */
#include "interfaccia/corredo/shade/ShadeBtn.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeTasti.h"

TShadeButton::TShadeButton(QWidget* parent) : TShadePulsante(parent) {
    setFocusPolicy(Qt::StrongFocus);
    InstallaTastiShade();
}

TModalResult TShadeButton::RisultatoKind(TBitBtnKind k) {
    // Indexed by kind, so the order must follow TBitBtnKind: index 4 gives 6 (Yes), index 5 gives
    // 7 (No).
    static constexpr TModalResult Risultati[] = {0, 1, 2, 0, 6, 7, 0, 3, 4, 5, 8};
    return k <= bkAll ? Risultati[k] : 0;
}

void TShadeButton::SetFocusKind(TFocusKind v) {
    if (focusKind == v) return;
    focusKind = v;
    Invalida();
    update();
}

void TShadeButton::SetKind(TBitBtnKind v) {
    if (kind == v) return;
    kind = v;
    if (v == bkCustom) return;
    confirm = v == bkOK || v == bkYes;
    cancel = v == bkCancel || v == bkNo;
    SetGlyphDisegnato([v](qreal dpr) { return GlifoKind(v, dpr); }, 2);
    modalResult = RisultatoKind(v);
    SetNumGlyphs(2);
    update();
}

void TShadeButton::SetModalResult(TModalResult v) {
    // An unchanged result returns here and keeps flags set by hand; a new one rewrites both, so 4
    // clears them.
    if (modalResult == v) return;
    modalResult = v;
    confirm = v == 1 || v == 6;
    cancel = v == 2 || v == 7;
}

void TShadeButton::Click() {
    // Without a parent, window() would return the button itself, which is no form to close.
    QWidget* modulo = parentWidget() ? window() : nullptr;
    if (modulo && kind == bkClose) {
        modulo->close();
        return;
    }
    if (modulo && kind != bkCustom && kind != bkHelp) {
        if (auto* dialogo = qobject_cast<QDialog*>(modulo)) dialogo->done(modalResult);
        return;
    }
    emit clicked();
}

void TShadeButton::DipingiSopra(QPainter& p) {
    if (!focused || focusKind != fkRect) return;
    DipingiFuoco(p, {0, 0, width(), height()});
}

void TShadeButton::focusInEvent(QFocusEvent* e) {
    TShadePulsante::focusInEvent(e);
    focused = true;
    Invalida();
    repaint();
}

void TShadeButton::focusOutEvent(QFocusEvent* e) {
    TShadePulsante::focusOutEvent(e);
    focused = false;
    Invalida();
    repaint();
}

void TShadeButton::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && AbilitatoEVisibile()) {
        // Accepted first, so that the key does not also travel on to the dialog.
        e->accept();
        Click();
        return;
    }
    TShadePulsante::keyPressEvent(e);
}
