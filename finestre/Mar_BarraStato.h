#pragma once
// The main window's status bar: a header of two sections, section 0 the schema file name, section 1
// the hint line. Each text is written from 4 pixels inside its section; section 0 is at least 58
// pixels wide and as wide as the name it shows, so that an archive name is not cut, and the last
// section reaches the right edge. Shaded while the option "Gradiente" is on, in the window colour
// otherwise.

#include <QString>
#include <QWidget>
#include <array>

class TBarraStato : public QWidget {
  public:
    explicit TBarraStato(QWidget* parent);

    // The text of section 0 or 1; empty for any other number.
    QString Testo(int sezione) const;
    // Another section number changes nothing.
    void ImpostaTesto(int sezione, const QString& testo);

    bool Sfumato() const { return sfumato; }
    void ImpostaSfumato(bool s);

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    std::array<QString, 2> testi;
    bool sfumato = true;
};
