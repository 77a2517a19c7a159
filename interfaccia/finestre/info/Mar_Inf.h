#pragma once
// The info dialog: what the calling module does, the program's version, and the free memory and
// resources measured at each showing.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "interfaccia/corredo/Mar_TastiDialogo.h"

class QFrame;
class QLabel;
class TShadeButton;

// What the dialog shows in its bottom frame, measured on the machine it runs on.
struct TRisorseSistema {
    std::uint64_t MemoriaLibera = 0;         // bytes of physical memory available to programs
    std::optional<int> MemoriaPercento;      // the same as a share of the physical memory
    std::optional<int> DescrittoriPercento;  // share of the open-file limit still free
};
TRisorseSistema MisuraRisorse();
// How the dialog measures them: MisuraRisorse unless replaced (the snapshots fix the figures, so
// that their pictures are the same at every run). An empty one puts MisuraRisorse back; the one
// replaced is returned.
using TMisuraRisorse = std::function<TRisorseSistema()>;
TMisuraRisorse ImpostaMisuraRisorse(TMisuraRisorse misura);

class TfrmInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    // Records the module (0 Marivo, 1 Punti, 2 Carta) and shows the dialog modally; a module
    // outside 0..2 shows nothing.
    void MostraInfo(int modulo);
    // Fills the dialog for a module without showing it; false for a module outside 0..2.
    bool Prepara(int modulo);
    int Modulo() const { return modulo; }

    // Colour (240, 240, 240) with the gradient option, silver without; "OK" shaded or plain.
    void ColoreGradiente(bool gradiente);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

  private:
    // Enter presses OK; Esc does so at its release when it went down here with no Shift, Ctrl or
    // Alt held. True when the key was the dialog's.
    bool Tasto(QKeyEvent* evento, bool rilascio);

    QFrame* bvlVersione = nullptr;
    QLabel* imgIcona = nullptr;
    TShadeButton* hbOK = nullptr;
    QLabel* lblMarivo = nullptr;
    QLabel* lblVersione = nullptr;
    QLabel* lblMod = nullptr;
    std::array<QLabel*, 3> lblDescrizioni{};
    QLabel* lblMemoria = nullptr;
    QLabel* lblGDIUSER = nullptr;
    QLabel* lblLib = nullptr;
    QLabel* lblGU = nullptr;
    int modulo = 0;
    TTastiPremuti tastiPremuti;
};
