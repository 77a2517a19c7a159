#pragma once
// The ports dialog: departure and arrival taken from the ports file. Two lists offer the ports;
// the chosen ones are marked on a small world picture with their coordinates beside it; "Partenza"
// and "Arrivo" store the chosen port as that end of the passage (InserisciPorto). The file is read
// once, when the dialog is created; the selections and the marked picture stay between showings.
//
// The main window and the chart window show it. Called from the chart, the chart's own refresh
// (AggiornaCarta, set by the chart window) runs after a port has been stored.

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <functional>

#include "interfaccia/corredo/Mar_DialogoFile.h"
#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "nucleo/carta/Porti.h"

class QLabel;
class TModelloPorti;
class TShadeButton;
class TShadeComboBox;

// Who shows the dialog.
enum TChiamantePorti : std::uint8_t { cpMarivo = 0, cpCarta = 2 };

class TfrmPorti : public QDialog {
    Q_OBJECT
  public:
    // Reads the ports file (LeggiPorti, with its messages).
    explicit TfrmPorti(QWidget* parent = nullptr);

    // Records the caller, centres the dialog and shows it modally.
    void MostraPorti(TChiamantePorti chiamante);
    // The same without showing it.
    void Prepara(TChiamantePorti chiamante);
    TChiamantePorti Chiamante() const { return chiamante; }

    // The chart window's refresh after a stored port, when the chart called the dialog.
    std::function<void()> AggiornaCarta;

    // "Partenza" and "Arrivo": the list's port stored as that end; nothing without a selection.
    void Partenza();
    void Arrivo();

    // "Importa porti da GPX..." of the main window: asks for the file (over `padre`), adds its
    // places to the user's ports (ImportaPortiGpx, with its messages) and, when any was added,
    // reads the user's file again: both lists offer them at once, the chosen ports kept.
    void ImportaGpx(QWidget* padre);
    // The file dialog ImportaGpx asks with; an empty one puts back Qt's own. Gives back the one
    // it replaces.
    TChiediFileDaAprire ImpostaChiediFile(TChiediFileDaAprire chiedi);

    // The ports offered, in the lists' order; each item of a list is its index here.
    const TElencoPorti& Elenco() const { return elenco; }
    // The picture as shown, with the chosen ports marked.
    const QImage& ImmagineMondo();

    // Colour (240, 240, 240) and shaded buttons and lists with the gradient option; silver and
    // plain faces without.
    void ColoreGradiente(bool gradiente);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    // The world picture is decoded from the resources at the first showing (or the first port
    // chosen), not at start-up: it is the slow part of the dialog's creation.
    void PreparaMondo();
    void Seleziona();  // redraws both dots on the clean picture and fills the labels
    void Memorizza(int gruppo, const TShadeComboBox* lista);

    // Both lists show it through one model that refers to it: set at creation, and again (the
    // model told) when the user's file has changed.
    TElencoPorti elenco;
    TElencoPorti spediti;  // PORTI.TXT alone, kept so that the user's file is read again alone
    TModelloPorti* modello = nullptr;
    TChiediFileDaAprire chiediFile = ChiediFileDaAprire;
    QString cartellaGpx;  // where the last GPX file was taken from
    TChiamantePorti chiamante = cpMarivo;
    QImage mondoPulito;
    QImage mondo;

    TShadeButton* hbFine = nullptr;
    QLabel* imgMondo = nullptr;
    TShadeButton* hbPartenza = nullptr;
    TShadeButton* hbArrivo = nullptr;
    TShadeComboBox* hcPar = nullptr;
    TShadeComboBox* hcArr = nullptr;
    QLabel* lblLatPar = nullptr;
    QLabel* lblLonPar = nullptr;
    QLabel* lblLatArr = nullptr;
    QLabel* lblLonArr = nullptr;
    // Enter and Esc, released with no modifier held, act as "Finito"; Enter on "Partenza" or
    // "Arrivo" presses it first.
    TTastiDialogo tasti;
};
