#pragma once
// A button of the main window's icon bar: a 24-pixel square with an 18-pixel glyph, flat, never
// takes the focus, shaded while the option "Gradiente" is on.

#include <QToolButton>

class TPulsanteIcona : public QToolButton {
  public:
    // Side of the button, in pixels; the buttons stand side by side at this step.
    static constexpr int Lato = 24;

    explicit TPulsanteIcona(QWidget* parent);

    bool Sfumato() const { return sfumato; }
    void ImpostaSfumato(bool s);

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    bool sfumato = true;
};
