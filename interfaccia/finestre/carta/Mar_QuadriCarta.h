#pragma once
// The chart window's four floating panels over its client area: Coordinate (the passage), Limiti
// (the image edges), Scale (zoom and scales) and Strumenti (the zoom and pan tools). Each is
// dragged by its title and goes back to its corner with the right button. The window fills the
// values, places the panels and answers the tools; the clipboard image takes the panels from here.

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPainter;
class QSize;
class QWidget;
class TShadeSpeed;

// The four panels, by index: the index of the panel, of its title button and of its "Quadri" item.
enum TQuadro : int { qdCoordinate = 0, qdLimiti = 1, qdScale = 2, qdStrumenti = 3 };
inline constexpr int NumeroQuadri = 4;

// The tool buttons of the "Strumenti" panel.
enum TStrumento : int { stPiu, stNord, stSud, stOvest, stEst, stMeno, stZoom100, stRighelli };
inline constexpr int NumeroStrumenti = 8;

// A drag by the pointer, in screen positions: started by a press, each move gives how far the
// pointer went since the last position, until the release.
class TTrascinamento {
  public:
    void Inizia(QPoint globale) {
        attivo = true;
        ultimo = globale;
    }
    void Ferma() { attivo = false; }
    std::optional<QPoint> Passo(QPoint globale) {
        if (!attivo) return std::nullopt;
        const QPoint passo = globale - ultimo;
        ultimo = globale;
        return passo;
    }

  private:
    bool attivo = false;
    QPoint ultimo;
};

class TQuadriCarta : public QObject {
  public:
    // The panels are made as children of the window's client area, in its font.
    explicit TQuadriCarta(QWidget* client);

    // A tool pressed, with the button pressed; "[]" and "|¯" come on their click, as the left one.
    std::function<void(TStrumento, Qt::MouseButton)> QuandoStrumento;
    // The right button released on a panel's title: the window puts the panel back in its corner.
    std::function<void(int)> QuandoRiposiziona;

    QFrame* Quadro(int indice) const { return quadri[static_cast<std::size_t>(indice)]; }
    TShadeSpeed* Titolo(int indice) const { return titoli[static_cast<std::size_t>(indice)]; }
    // The value labels: Coordinate lat A, lat B, lon A, lon B, Rv, ml; Limiti Nord, Est, Sud,
    // Ovest; Scale Zoom, Lat. media, Scala eq., Sc. Lat. m.
    QLabel* Valore(int indice, int riga) const;

    // A panel at its corner of the client area; sinistra and alto are where the chart begins,
    // right of and below the rulers. Where the area is too narrow for two panels side by side,
    // Limiti goes below Coordinate's place and Scale above Strumenti's (when those are shown).
    void Posiziona(int indice, int sinistra, int alto);

    void ColoreGradiente(bool gradiente);

    // The visible Coordinate, Limiti and Scale panels onto the clipboard image, of size copia:
    // Coordinate where it stands, Limiti against the right edge, Scale in the bottom-right corner,
    // each with its controls as they are drawn, its title as plain text and a black frame.
    // Strumenti is never copied.
    void Copia(QPainter& p, const QSize& copia) const;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    QFrame* CreaQuadro(int indice, const char* nome, const QString& titolo);
    void CreaQuadri();
    bool MouseTitolo(int indice, QEvent* evento);

    QWidget* client;
    std::array<QFrame*, NumeroQuadri> quadri{};
    std::array<TShadeSpeed*, NumeroQuadri> titoli{};
    std::array<TShadeSpeed*, NumeroStrumenti> strumenti{};
    std::array<QLabel*, 6> valoriCoordinate{};  // lat A, lat B, lon A, lon B, Rv, ml
    std::array<QLabel*, 4> valoriLimiti{};      // Nord, Est, Sud, Ovest
    std::array<QLabel*, 4> valoriScale{};       // Zoom, Lat. media, Scala eq., Sc. Lat. m.

    TTrascinamento trascinamento;  // a panel by its title
};
