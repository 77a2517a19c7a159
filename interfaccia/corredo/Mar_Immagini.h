#pragma once
// The program's pictures, drawn at run time so that they scale cleanly and need no resource file:
// the program icon (a compass rose) and the splash picture (a stretch of sea with its graticule,
// a great circle and the rhumb line between two ports). The drawings are made on QImage, so that
// the start-up can have them drawn on a worker thread while it builds its windows.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <future>
#include <vector>

class QLabel;
class QWidget;

// The icon at lato × lato pixels, transparent around the rose. Any thread.
QImage DisegnoIcona(int lato);
// The same as a pixmap; each size is drawn once and kept (QPixmapCache).
QPixmap IconaProgramma(int lato = 32);

// The icon in the sizes a window system asks for (title bars, task bars): creating this starts
// drawing them on a worker thread; Icona() waits for them and gathers them (once).
class TIconaApplicazione {
  public:
    TIconaApplicazione();
    QIcon Icona();

  private:
    std::future<std::vector<QImage>> immagini;
};
QIcon IconaApplicazione();

// The splash picture at lato × lato pixels. Any thread.
QImage DisegnoAttesa(int lato = 164);
// The same, started on a worker thread.
std::future<QImage> ImmagineAttesaInParallelo(int lato = 164);

// A 32 × 32 label "imgIcona" showing the icon at x, y in padre.
QLabel* NuovaIconaProgramma(QWidget* padre, int x, int y);
