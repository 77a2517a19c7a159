#pragma once
// The broken-line summary: the rhumb line against the broken line (distances, times, savings) and
// the parameters of the method in force, the one that was set marked with an asterisk. A modal
// dialog, created once; it keeps its texts between showings, so a showing whose line is not
// between the great circle and the rhumb line shows the previous summary ("err" at first).

#include <QDialog>
#include <string>

#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "nucleo/spezzata/RiepilogoSpezzata.h"

class QFrame;
class QLabel;
class TShadeButton;
class TShadeSpeed;

class TfrmRpl : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmRpl(QWidget* parent = nullptr);

    // Fills the labels when the line allows it (AggiornaRiepilogo) and shows the dialog modally.
    void Mostra();
    // The filling alone, as each showing does it; true when the labels were filled.
    bool Prepara();

    // The texts the labels show, and the nine lines the copy puts on the clipboard (each
    // followed by CR LF).
    const TTestiRiepilogo& Testi() const { return testi; }
    std::string TestoCopia() const;
    void Copia();

    // Dialog colour (240, 240, 240) and gradient buttons when on, silver and plain when off.
    void ColoreGradiente(bool attivo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    // The eleven labels filled from `testi`.
    void MostraTesti();

    TTestiRiepilogo testi;

    TShadeSpeed* hsCopia = nullptr;
    TShadeButton* hbFine = nullptr;
    QLabel* lblL_Ml = nullptr;
    QLabel* lblS_Ml = nullptr;
    QLabel* lblR_Ml = nullptr;
    QLabel* lblL_Dt = nullptr;
    QLabel* lblS_Dt = nullptr;
    QLabel* lblR_Dt = nullptr;
    QLabel* lblPtCr = nullptr;
    QLabel* lblLab_NrPt = nullptr;
    QLabel* lblVal_NrPt = nullptr;
    QLabel* lblLab_DLonP = nullptr;
    QLabel* lblVal_DLonP = nullptr;
    // Ctrl+Ins copies and Esc closes, on their release.
    TTastiDialogo tasti;
};
