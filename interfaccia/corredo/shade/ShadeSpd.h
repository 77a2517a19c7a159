#pragma once
// TShadeSpeed: a shaded button that never takes the keyboard focus, for tool bars, small command
// buttons and latched check and radio buttons. Alt with the caption's accelerator letter clicks
// it (see interfaccia/corredo/shade/ShadeTasti.h).

#include "interfaccia/corredo/shade/ShadePls.h"

class TShadeSpeed : public TShadePulsante {
    Q_OBJECT
  public:
    explicit TShadeSpeed(QWidget* parent = nullptr);

    // The latched state of ssCheck and ssRadio; with ssButton it is only stored. Setting an
    // ssRadio button Down releases every other ssRadio speed button of the same parent.
    bool Down() const { return down; }
    void SetDown(bool v);
    TSpeedStyle Style() const { return style; }
    void SetStyle(TSpeedStyle v);

    // ssCheck toggles Down, ssRadio sets it; then clicked().
    void Click() override;

  protected:
    bool Bloccato() const override { return style != ssButton && down; }
    bool CorniceDaDisegnare() const override { return BorderKind() != bkNone || style != ssButton; }

  private:
    bool down = false;
    TSpeedStyle style = ssButton;
};
