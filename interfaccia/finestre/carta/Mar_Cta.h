#pragma once
// The chart window: the Mercator chart of the passage (TDisegnoCarta) below a longitude ruler and
// to the right of a latitude ruler, four floating panels (coordinates, limits, scales, tools) and
// the menu bar. The user zooms with the mouse on the chart, the tool buttons and the keys, pans,
// drags the chart by its rulers and the panels by their titles, switches the drawn elements, draws
// the world map and copies the whole chart to the clipboard as an image.
//
// The window is created once at start-up with the screen's available size, which the chart image
// keeps for the whole run; the drawing and its images are made when the window is first shown, so
// that start-up does not pay for them. Every activation refreshes it from the schema.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "interfaccia/finestre/carta/Mar_QuadriCarta.h"
#include "nucleo/programma/Impostazioni.h"

class QAction;
class QBoxLayout;
class QMenuBar;
class TSuggerimenti;
class TImmagineCarta;

// What the other modules do for the chart's commands; set by the start-up code once they exist.
// An empty entry does nothing.
struct TCollegamentiCarta {
    std::function<void()> ApriPorti;   // "Porti...": the ports dialog, called from the chart
    std::function<void()> ApriPunti;   // "Punti": the points window
    std::function<void()> ApriMarivo;  // "Marivo": the main window
    std::function<void()> MostraInfo;  // "Info sul Modulo..": the info dialog for module 2
};

class TfrmCarta : public QMainWindow {
    Q_OBJECT
  public:
    // principale: the main window, whose help items lend theirs their hints (may be null).
    explicit TfrmCarta(const QWidget* principale = nullptr);
    ~TfrmCarta() override;
    TfrmCarta(const TfrmCarta&) = delete;
    TfrmCarta& operator=(const TfrmCarta&) = delete;

    TCollegamentiCarta Collegamenti;

    // Shows the chart and brings it to the front; the activation refreshes it. What the main and
    // points windows call for their "Carta".
    void MostraCarta();
    // The activation refresh: the view and points from the schema, the Coordinate panel, redraw.
    // Also called by the ports dialog after it stored a port.
    void Aggiorna();

    // The settings: the view and the items' ticks as read (ApplicaImpostazioni, before the window
    // is shown), and as they are now (Impostazioni, for the exit). Avvio is the chart's start-up
    // step: the "&?" state applied and the ticked panels shown.
    void ApplicaImpostazioni(const TImpostazioniCarta& impostazioni);
    TImpostazioniCarta Impostazioni() const;
    void Avvio();

    // The style switch of the option "Gradiente".
    void ColoreGradiente(bool gradiente);

    // Commands, as the menus, buttons, mouse and keys perform them.
    void ZoomClic(Qt::MouseButton pulsante, QPoint pixel);  // a press on the chart image
    void Strumento(TStrumento strumento, Qt::MouseButton pulsante);
    void RiposizionaRighelli();  // "|¯": rulers and chart back home
    void Finestra();             // window back to the screen's available area
    void CommutaQuadro(int indice);
    void NessunoTutti();
    void PosizionaQuadro(int indice);
    void PosizionaQuadri();
    void ImpostaMessaggi(bool attivi);
    // "Mappa": the world map over the chart, until the next redraw that changes it; a refresh
    // that leaves the view as it was draws it again, and one that leaves the passage as well
    // leaves the chart as it is.
    void Mappa();
    bool MappaMostrata() const { return mappaMostrata; }
    void CopiaCarta();
    // What CopiaCarta puts on the clipboard: rulers, chart and the visible panels in one image.
    QImage ComponiCopia() const;

    // The drawing and its images exist from the first showing of the window on.
    bool ImmaginiCreate() const;
    const TDisegnoCarta& Disegno() const { return *disegno; }
    TVistaCarta Vista() const;
    // The redraws done so far (a command that changes nothing does not redraw).
    int Ridisegni() const { return ridisegni; }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void CreaComandi();
    void Ridisegna();
    void AggiornaTestiQuadri();
    void MostraQuadro(int indice, bool visibile);
    void ScriviSuggerimentoMessaggi(const QString& testo);
    bool Tasto(const QKeyEvent* evento);
    bool MouseRighello(QWidget* righello, QEvent* evento);

    // Everything the chart image shows depends on: the switches, the view, the passage.
    struct TScenaDisegnata {
        TVistaCarta Vista;
        TStatoCarta Stato;
        TPuntiCarta Punti;
        double LatitudineV1 = 0;
        double LatitudineLimite = 0;
        friend bool operator==(const TScenaDisegnata&, const TScenaDisegnata&) = default;
    };
    TScenaDisegnata ScenaAttuale() const;

    std::unique_ptr<TDisegnoCarta> disegno;
    TMisureRighelli misure;
    int ridisegni = 0;
    bool mappaMostrata = false;  // the world map is on the chart
    TScenaDisegnata scenaMappa;  // what the chart showed when the map was drawn on it

    QWidget* client = nullptr;
    QWidget* barre = nullptr;  // the two menu bars, in one row or two
    QBoxLayout* disposizioneBarre = nullptr;
    QMenuBar* barraMessaggi = nullptr;  // "&?"
    QMenuBar* barraMenu = nullptr;      // "&File" … "&Guida"
    QWidget* pnlLa = nullptr;
    QWidget* pnlLo = nullptr;
    QWidget* pnlC = nullptr;
    TImmagineCarta* imgLa = nullptr;
    TImmagineCarta* imgLo = nullptr;
    TImmagineCarta* imgC = nullptr;

    TQuadriCarta* quadri = nullptr;
    std::array<QAction*, NumeroQuadri> vociQuadri{};

    QAction* mnuMessaggi = nullptr;
    QAction* mnuDiciture = nullptr;
    QAction* mnuSpezzata = nullptr;
    QAction* mnuOrtodromia = nullptr;
    QAction* mnuReticolo = nullptr;
    QAction* mnuNessuno = nullptr;
    QAction* mnuAuto = nullptr;

    const QWidget* principale = nullptr;
    QObject* filtroTasti = nullptr;
    QPointer<TSuggerimenti> suggerimenti;
    int destinazione = 0;

    TTrascinamento trascinamento;  // a ruler
};
