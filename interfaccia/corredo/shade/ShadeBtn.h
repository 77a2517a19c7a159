#pragma once
// TShadeButton: a shaded push button that takes the focus (Tab, click), clicks on Enter and Space,
// answers the form's Esc (Cancel) and Enter (Confirm) keys, and closes a dialog with its modal
// result. Kind gives a ready-made glyph, result and dialog keys. The bands are painted into an
// off-screen pixmap of the button's size and copied in one step.

#include "interfaccia/corredo/shade/ShadePls.h"

class TShadeButton : public TShadePulsante {
    Q_OBJECT
  public:
    explicit TShadeButton(QWidget* parent = nullptr);

    // Esc clicks the button, whether it is usable or not.
    bool Cancel() const { return cancel; }
    void SetCancel(bool v) { cancel = v; }
    // Enter (no Shift, Ctrl or Alt) clicks the button when it is usable.
    bool Confirm() const { return confirm; }
    void SetConfirm(bool v) { confirm = v; }
    TFocusKind FocusKind() const { return focusKind; }
    void SetFocusKind(TFocusKind v);
    // Any kind but bkCustom sets Confirm, Cancel, the kind's glyph strip, ModalResult and
    // NumGlyphs 2; bkCustom only stores the kind.
    TBitBtnKind Kind() const { return kind; }
    void SetKind(TBitBtnKind v);
    // Also sets Confirm (1 OK, 6 Yes) and Cancel (2 Cancel, 7 No).
    TModalResult ModalResult() const { return modalResult; }
    void SetModalResult(TModalResult v);

    bool Focused() const { return focused; }
    // Enabled and shown, so that it can take the focus: what the keys that click it go by.
    bool AbilitatoEVisibile() const { return isEnabled() && isVisible(); }

    // bkClose closes the form; the other kinds but bkCustom and bkHelp end the dialog with
    // ModalResult; bkCustom, bkHelp (there is no help topic to show) and a button without a form
    // emit clicked().
    void Click() override;

    // The result of each kind.
    static TModalResult RisultatoKind(TBitBtnKind kind);

  protected:
    bool AcceleratoreEvidenziato() const override { return focused && focusKind == fkAccel; }
    void DipingiSopra(QPainter& p) override;

    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    bool cancel = false;
    bool confirm = false;
    TFocusKind focusKind = fkRect;
    TBitBtnKind kind = bkCustom;
    TModalResult modalResult = 0;
    bool focused = false;
};
