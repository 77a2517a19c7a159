#pragma once
// The main window: the whole schema as one panel of labels (departure, route, arrival), the icon
// bar and menus that reach every module, and the status bar with the schema file and the hint line
// the whole program shares. The user selects an element with the mouse or the arrow keys and enters
// its value through the keypad; the solver completes the schema at once.
//
// The window never closes by itself: its close box, "Esci..", Ctrl+X and the exit button ask for
// the exit procedure through uscitaRichiesta(), which the start-up code connects.

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "interfaccia/programma/Mar_MainMisura.h"
#include "nucleo/programma/Resoconti.h"

class QAction;
class QFrame;
class QLabel;
class TShadeHeader;
class TShadeSpeed;
class TSuggerimenti;

// What the other windows do for the main window's commands; set by the start-up code once they
// exist. An empty entry does nothing (Punti and Carta still say when there is nothing to show).
struct TCollegamentiMarivo {
    std::function<void()> ApriArchivio;    // "Archivio...": the archive dialog
    std::function<void()> ApriPorti;       // "Porti...": the ports dialog, main-window mode
    std::function<void()> ImportaGpx;      // "Importa porti da GPX...": into the user's ports
    std::function<void()> ApriPunti;       // "Punti", once ModuloDisponibile allowed it
    std::function<void()> ApriCarta;       // "Carta", once ModuloDisponibile allowed it
    std::function<void()> NascondiModuli;  // "Azzera..": hides the points and chart windows
    std::function<void()> MostraInfo;      // "Info sul Modulo..": the info dialog for module 0
};

struct TSelezione {
    int Gruppo = 0;
    int Elemento = 0;
    friend bool operator==(const TSelezione&, const TSelezione&) = default;
};

class TfrmMarivo : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmMarivo(QWidget* parent = nullptr);
    ~TfrmMarivo() override;
    TfrmMarivo(const TfrmMarivo&) = delete;
    TfrmMarivo& operator=(const TfrmMarivo&) = delete;

    TCollegamentiMarivo Collegamenti;

    // The hint hub of the program; other windows add their hint lines to it.
    TSuggerimenti& Suggerimenti() { return *suggerimenti; }

    // "Gradiente" is applied to the main window and then to every window added here, in order.
    void AggiungiColoreGradiente(std::function<void(bool)> coloreGradiente);

    // Selection and editing.
    TSelezione Selezione() const { return selezione; }
    void SelezionaElemento(int gruppo, int elemento);
    // The edit of one element through the keypad (ModificaElemento, nucleo/schema/Inserimento.h).
    void ModificaValore(int gruppo, int elemento);

    // Copy states of the three group captions (departure, route, arrival).
    std::array<TCopiaGruppo, 3> StatiCopia() const { return statiCopia; }
    void ImpostaStatoCopia(int gruppo, TCopiaGruppo stato);
    void ProssimoStatoCopia(int gruppo);  // cgEsclusa → cgValori → cgFormati → cgEsclusa

    // Commands of the menus and the icon bar.
    void Scrivi();
    void Leggi();
    void Azzera();
    void Punti();
    void Carta();
    void Copia();
    void AltriFormatiSelezione();
    void Guida();
    void Tutore();
    void DisponiFinestra(bool adattaLarghezza, bool inAngolo);

    // Options. ImpostaGradiente ticks the item and applies the look to every window.
    bool Gradiente() const;
    void ImpostaGradiente(bool attivo);
    bool IconeVisibili() const;
    // The schema panel, whose width the points window takes.
    const QWidget* PannelloSchema() const;
    void ImpostaIcone(bool visibili);
    bool StatusVisibile() const;
    void ImpostaStatus(bool visibile);
    // The main window's own colours and gradients.
    void ColoreGradiente(bool attivo);

    // The status bar: section 0 the schema file, section 1 the hint line; another section number
    // reads as empty and changes nothing.
    QString TestoStato(int sezione) const;
    void ImpostaTestoStato(int sezione, const QString& testo);

    // The description strip: the schema's description, "File d'avvio" or a file error.
    QString Descrizione() const;
    void ImpostaDescrizione(const QString& testo);

    // Once called (by the exit procedure, when it ends the program), the close box closes.
    void ConsentiChiusura() { chiusuraConsentita = true; }

  signals:
    void uscitaRichiesta();

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    // What a control of the panel is to the mouse.
    enum class TRuolo { Valore, Didascalia, Gruppo, Pannello, Sfondo };
    struct TControllo {
        TRuolo Ruolo = TRuolo::Sfondo;
        int Gruppo = 0;
        int Elemento = 0;
    };

    void CreaComandi();  // the menus and the icon bar, from the one table of commands
    void CreaPannello();
    // Writes the start pair and shows the result in the description strip; true when written.
    bool SalvaAvvio();
    void Disponi();  // places the bars and the panel in the client area
    // The hint line: kept whole, shown cut to the room section 1 has.
    void MostraSuggerimento(const QString& testo);
    void AggiornaEtichetta(int gruppo, int elemento);
    // A value's label as wide as its text, never narrower than its column.
    void DimensionaValore(QLabel* l, int gruppo);
    void AggiornaColoreGruppo(int gruppo);

    // Mouse and keys.
    bool EventoMouse(QWidget* w, const TControllo& c, QEvent* evento);
    void Clic(const TControllo& c, Qt::MouseButton pulsante);
    void DoppioClic(const TControllo& c);
    QString SuggerimentoEtichetta(const TControllo& c) const;
    bool TastoRilasciato(int tasto, Qt::KeyboardModifiers modificatori);

    QWidget* client = nullptr;
    QFrame* pnlIco = nullptr;
    QFrame* pnlPaPeRa = nullptr;
    TShadeHeader* hhSts = nullptr;
    QString suggerimento;  // the hint line, whole
    std::vector<TShadeSpeed*> pulsanti;
    TShadeSpeed* hsSts = nullptr;
    TShadeSpeed* hsIco = nullptr;
    QLabel* lblDesF = nullptr;
    std::array<QLabel*, 3> lblGruppi{};
    QLabel* didascalie[4][6]{};
    QLabel* valori[4][6]{};
    TMisuraEtichetta misuraValori;  // the value labels' sizes
    std::vector<std::pair<QWidget*, TControllo>> controlli;

    QAction* mnuO_Gradiente = nullptr;
    QAction* mnuO_Ico = nullptr;
    QAction* mnuO_Sts = nullptr;

    TSuggerimenti* suggerimenti = nullptr;
    std::vector<std::function<void(bool)>> coloriGradiente;

    TSelezione selezione;
    std::array<TCopiaGruppo, 3> statiCopia{cgEsclusa, cgEsclusa, cgEsclusa};

    // The mouse button that went down on a control, so that a click needs press and release there.
    QWidget* premutoSu = nullptr;
    Qt::MouseButton premuto = Qt::NoButton;
    // The keys that went down in this window: a release whose press another window took (a dialog
    // closed by that press) is not acted on.
    TTastiPremuti tastiPremuti;
    bool chiusuraConsentita = false;
};
