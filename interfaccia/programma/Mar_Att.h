#pragma once
// The splash window: shown while the program creates its windows and reads its files, freed once
// the main window is up.

#include <QWidget>

class QLabel;

class TfrmAttesa : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAttesa(QWidget* parent = nullptr);

    // Shows the window centred on the screen and paints it at once, before the event loop runs.
    void Mostra();

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    QLabel* imgImmagine = nullptr;
    QLabel* imgIcona = nullptr;
    QLabel* lblAttesa = nullptr;
    QLabel* lblMarivo = nullptr;
};

// The font of the program's name on the splash window: a bold Times-like serif, 37 pixels high.
QFont FontNomeAttesa();
