#pragma once
// TShadeComboBox: a drop-down list whose face is painted over with shaded bands, its text written
// at (3, 3), a black drop triangle and a framed drop button; an outer frame when BorderStyle asks.
// With Animate the drop button's frame shows only while the pointer is over the control.

#include <QComboBox>
#include <QElapsedTimer>
#include <cstdint>

#include "interfaccia/corredo/shade/ShadeGrd.h"
#include "interfaccia/corredo/shade/ShadeSfumatura.h"

class TShadeComboBox : public QComboBox, public TConSfumatura<TShadeComboBox> {
    Q_OBJECT
  public:
    explicit TShadeComboBox(QWidget* parent = nullptr);

    bool Animate() const { return animate; }
    void SetAnimate(bool v);
    QColor BorderColor() const { return ColoreQt(borderColor); }
    void SetBorderColor(const QColor& c);
    TBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    QColor ButtonHi() const { return ColoreQt(buttonHi); }
    void SetButtonHi(const QColor& c);
    QColor ButtonLo() const { return ColoreQt(buttonLo); }
    void SetButtonLo(const QColor& c);
    TBorderKind ButtonKind() const { return buttonKind; }
    void SetButtonKind(TBorderKind v);
    // The face the base paints when GradientStyle is gsNone. The font colour is the palette's
    // window text, as for every control of the program.
    QColor Color() const { return ColoreQt(color); }
    void SetColor(const QColor& c);

    bool MouseInside() const { return mouseInside; }
    bool ListaAperta() const { return aperta; }
    // The keyboard focus, shown as a dotted rectangle around the text.
    bool Fuoco() const { return fuoco; }
    // The drop button's width: the style's vertical scroll bar, taken at construction.
    int LarghezzaBottone() const { return larghezzaBottone; }

    void showPopup() override;
    void hidePopup() override;

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    friend class TConSfumatura<TShadeComboBox>;
    void ProprietaCambiata() { update(); }

    bool animate = true;
    TColor borderColor = clRed;
    TBorderStyle borderStyle = bsNone;
    TColor buttonHi = clWhite;
    TColor buttonLo = clGray;
    TBorderKind buttonKind = bkHiLo;
    TColor color = clFaccia;
    bool mouseInside = false;
    bool aperta = false;
    bool fuoco = false;
    int larghezzaBottone = 16;
    // When a letter last went to the keyboard search: a blank that follows within Qt's keyboard
    // input interval belongs to the name being typed.
    QElapsedTimer ultimaLettera;
};
