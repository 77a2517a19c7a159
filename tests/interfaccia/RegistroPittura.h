#pragma once
// A drawing surface that records what is painted on it instead of painting: each primitive with
// its points already in device pixels (through the painter's transform), its pen and brush colours
// and, for text, the string and the turn of its baseline. The window tests use it to check what a
// drawing sends to the painter (which calls, how many points, which texts and where).

#include <QColor>
#include <QPaintDevice>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

struct TPrimitiva {
    enum TTipo { Linee, Polilinea, Poligono, Puntini, Rettangoli, Ellisse, Testo, Altro };
    TTipo Tipo = Altro;
    QColor Penna;                // invalid for no pen
    QColor Pennello;             // invalid for no brush
    std::vector<QPointF> Punti;  // device pixels; two per line, two corners per rectangle/ellipse
    QString Stringa;             // text only
    QPointF Origine;             // text only: start of the baseline, device pixels
    double Angolo = 0;           // text only: turn of the baseline, degrees counter-clockwise
    double Altezza = 0;          // text only: the font's pixel size
};

class RegistroPittura : public QPaintDevice {
  public:
    RegistroPittura(int larghezza, int altezza);
    ~RegistroPittura() override;
    QPaintEngine* paintEngine() const override;

    std::vector<TPrimitiva> primitive;

    // The primitives of one kind (and, when valid, pen colour).
    std::vector<TPrimitiva> Di(TPrimitiva::TTipo tipo, const QColor& penna = {}) const;
    // The strings written, in order.
    std::vector<QString> Testi() const;

  protected:
    int metric(PaintDeviceMetric metrica) const override;

  private:
    int larghezza;
    int altezza;
    std::unique_ptr<QPaintEngine> motore;
};
