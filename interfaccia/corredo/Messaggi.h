#pragma once
// The message dialog: every question, warning and error of the program goes through it, by way of
// Messaggio (nucleo/schema/CanaleMessaggi.h). It sizes itself to what it shows and answers with the
// result of the button pressed (2 for the close box).

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/schema/CanaleMessaggi.h"

class QLabel;
class QTimer;
class TShadeButton;

// ---------------------------------------------------------------------------------------------
// Layout of one call, kept apart from the widgets so that it can be checked on its inputs alone.

struct TDatiImpaginazione {
    int LarghezzaIcona = 32;             // width of icoInfo
    int SinistraPulsanti = 52;           // design left edge of hbOK: x0 and the first button
    int SinistraTesto = 55;              // design left edge of the three text lines
    int CimaTestata = 56;                // design top of lblTestata
    std::vector<int> LarghezzePulsanti;  // the shown buttons, in table order
    int LarghezzaSchermo = 0;
    int AltezzaNonClient = 0;  // outer height − client height of the dialog
    int LarghezzaTitolo = 0;   // the caption's width in the dialog's font
    bool Testata = false;
    int LarghezzaTestata = 0;  // the header takes the width of its text
    int AltezzaTestata = 0;
    bool Messaggio = false;
    bool Nota = false;
    // Height of the wrapped message and note at a given width.
    std::function<int(int larghezza)> AltezzaMessaggio;
    std::function<int(int larghezza)> AltezzaNota;
};

struct TRettangolo {
    int x = 0;
    int y = 0;
    int Larghezza = 0;
    int Altezza = 0;
};

struct TImpaginazione {
    int Spaziatura = 0;                    // s: icon width / 8
    int X0 = 0;                            // left edge of the text column
    int W = 0;                             // needed width
    std::vector<int> SinistrePulsanti;     // left edge of each shown button
    TRettangolo Testata, Messaggio, Nota;  // meaningful only for the lines shown
    int LarghezzaClient = 0;
    int AltezzaClient = 0;
};

TImpaginazione ImpaginaMessaggio(const TDatiImpaginazione& dati);

// The clock text for a caption: "hh:nn", "dd-mm-yyyy" or both on two lines; empty when the caption
// names neither "Ora" nor "Data" (case as written; the two words in the language in use).
std::string TestoOrologio(const std::string& titolo, double dataOra);

// ---------------------------------------------------------------------------------------------

class TfrmMsg : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMsg(QWidget* parent = nullptr);
    ~TfrmMsg() override;
    TfrmMsg(const TfrmMsg&) = delete;
    TfrmMsg& operator=(const TfrmMsg&) = delete;

    // Rebuilds caption, icons, buttons, texts, size and clock for one call, without showing.
    void Prepara(const TMessaggio& messaggio);
    // Prepara, then shows the dialog modally and returns the result of the button pressed.
    std::uint8_t Mostra(const TMessaggio& messaggio);

    // Makes this dialog the handler of Messaggio; the destructor puts back the previous handler.
    // Called once by the start-up code.
    void Installa();

    // The option "Gradiente": dialog colour (240, 240, 240) when on, silver when off, and the
    // buttons shaded or plain.
    void ColoreGradiente(bool gradiente);

    // Whether the four icons have been looked up in the icon theme yet: that happens when the
    // dialog is first prepared, not at start-up.
    bool IconeCaricate() const { return iconeCaricate; }

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  public slots:
    // The close box (and anything else that rejects the dialog) answers Cancel.
    void reject() override;

  private:
    void AggiornaOrologio();
    void AggiornaConferma();
    int AltezzaNonClient() const;
    void CaricaIcone();

    QLabel* icoInfo = nullptr;
    QLabel* icoDomanda = nullptr;
    QLabel* icoEsclama = nullptr;
    QLabel* icoStop = nullptr;
    TShadeButton* hbOK = nullptr;
    TShadeButton* hbSI = nullptr;
    TShadeButton* hbNO = nullptr;
    TShadeButton* hbRiprova = nullptr;
    TShadeButton* hbIgnora = nullptr;
    TShadeButton* hbAnnulla = nullptr;
    QLabel* lblTestata = nullptr;
    QLabel* lblMsg = nullptr;
    QLabel* lblNota = nullptr;
    QTimer* Timer = nullptr;

    std::array<TShadeButton*, 6> pulsanti{};  // in table order
    std::string titolo;
    bool iconeCaricate = false;
    bool installato = false;
    TGestoreMessaggi precedente;
};
