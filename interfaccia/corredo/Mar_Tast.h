#pragma once
// The keypad: the one modal dialog through which every value typed by the user passes. The caller
// names the kind, new value or change, the limits and the current value; Tastierino
// (nucleo/schema/CanaleTastierino.h) hands back the new value once the dialog is installed as its
// handler. The dialog never touches the schema.

#include <QAbstractSpinBox>
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "nucleo/schema/CanaleTastierino.h"

class QLabel;
class TShadeButton;
class TShadeSpeed;

// A whole-number spin field. Its arrows and the program's writes stay within the range; text typed
// by hand may lie outside it (it is checked on OK), and text that is not a whole number reads as
// the minimum.
class TCampoNumerico : public QAbstractSpinBox {
    Q_OBJECT
  public:
    explicit TCampoNumerico(QWidget* parent = nullptr);

    void ImpostaIntervallo(std::int16_t minimo, std::int16_t massimo, int lunghezza);
    std::int16_t Minimo() const { return minimo; }
    std::int16_t Massimo() const { return massimo; }

    std::int16_t Valore() const;
    // Writes v clamped into the range.
    void ScriviValore(int v);

    QValidator::State validate(QString& testo, int& pos) const override;
    void fixup(QString& testo) const override;
    void stepBy(int passi) override;

  signals:
    // The text changed: typed, stepped or written.
    void Cambiato();

  protected:
    StepEnabled stepEnabled() const override;

  private:
    std::int16_t minimo = 0;
    std::int16_t massimo = 0;
};

class TfrmTast : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTast(QWidget* parent = nullptr);
    ~TfrmTast() override;
    TfrmTast(const TfrmTast&) = delete;
    TfrmTast& operator=(const TfrmTast&) = delete;

    // Sets up one opening (fields, texts, colours, Reset values) without showing the dialog.
    // False, with nothing changed, for a kind outside 0..8.
    bool Prepara(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                 double Valore);
    // Prepara, then shows the dialog modally: true when the user accepted a value that counts
    // (see Tastierino); Valore is written only then.
    bool Esegui(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                double& Valore);

    // Makes this dialog the handler of Tastierino; the destructor puts back the previous handler.
    // Called once by the start-up code. An entry asked for while this dialog is open (from inside
    // an entry) gets a keypad of its own for that call.
    void Installa();

    // The value composed by the last successful OK.
    double ValoreComposto() const { return valore; }

    // The option "Gradiente": dialog colour (240, 240, 240) when on, silver when off, and the
    // buttons shaded or plain.
    void ColoreGradiente(bool gradiente);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    void Conferma();  // OK: the checks, then close or report the failure
    void Azzera();    // Reset
    void CambiaSegno();
    void PrimoCampoCambiato();
    bool TastoRilasciato(int tasto);
    std::array<std::int16_t, 3> ValoriCampi() const;

    QLabel* lblSpiega = nullptr;
    QLabel* lblMinMax = nullptr;
    QLabel* pnlIns = nullptr;
    QLabel* lblUno = nullptr;
    QLabel* lblDue = nullptr;
    QLabel* lblTre = nullptr;
    TCampoNumerico* seUno = nullptr;
    TCampoNumerico* seDue = nullptr;
    TCampoNumerico* seTre = nullptr;
    TShadeButton* hbSegno = nullptr;
    TShadeSpeed* hsBkSp = nullptr;
    TShadeButton* hbOK = nullptr;
    TShadeButton* hbAnnulla = nullptr;

    // One opening.
    int tipo = 0;
    bool nuovo = false;
    double riferimento = 0;
    double minimoValore = 0;
    double massimoValore = 0;
    double valore = 0;
    bool zeroConfermato = false;
    std::string testoRipristino;
    std::array<std::int16_t, 3> apertura{};
    std::string letteraApertura;
    // Keys pressed while the keypad had them: a release acts only after its own press, so the
    // release of a key that closed a message (or opened the keypad) does nothing here.
    TTastiPremuti tastiPremuti;

    bool installato = false;
    TGestoreTastierino precedente;
};
