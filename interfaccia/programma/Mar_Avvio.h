#pragma once
// The program's run from start to exit. TProgramma creates every window once, in the program's
// order, owns them and destroys them in the reverse order; it applies the settings file, shows the
// main window and reads the start file, and it runs the exit procedure the main window asks for.
// The program makes one in main(); a test makes as many as it likes, one at a time.

#include <QObject>
#include <functional>
#include <memory>

#include "nucleo/programma/Impostazioni.h"

class TfrmAttesa;
class TfrmCarta;
class TfrmFile;
class TfrmInfo;
class TfrmMarivo;
class TfrmMsg;
class TfrmPorti;
class TfrmPunti;
class TfrmRpl;
class TfrmTast;

struct TOpzioniAvvio {
    // The message dialog becomes the handler of every Messaggio as soon as it exists (the program);
    // a test leaves its own recorder in place.
    bool InstallaMessaggi = true;
    // Likewise the keypad for every Tastierino; a test may keep its own scripted keypad.
    bool InstallaTastierino = true;
    // Ends the program with the exit code once the exit procedure has written the settings.
    // Empty: QCoreApplication::exit, which makes the event loop return to main().
    std::function<void(int codice)> Termina;
};

class TProgramma : public QObject {
    Q_OBJECT
  public:
    // Runs the whole start-up: splash, windows, settings, main window, start file.
    explicit TProgramma(TOpzioniAvvio opzioni = {});
    ~TProgramma() override;
    TProgramma(const TProgramma&) = delete;
    TProgramma& operator=(const TProgramma&) = delete;

    TfrmMarivo& Marivo() { return *frmMarivo; }
    TfrmMsg& Messaggi() { return *frmMsg; }
    TfrmPorti& Porti() { return *frmPorti; }
    TfrmTast& Tastierino() { return *frmTast; }
    TfrmFile& Archivio() { return *frmFile; }
    TfrmPunti& Punti() { return *frmPunti; }
    TfrmRpl& Riepilogo() { return *frmRpl; }
    TfrmInfo& Info() { return *frmInfo; }
    TfrmCarta& Carta() { return *frmCarta; }

    // The settings as the exit procedure writes them: the main and points windows' options as they
    // are now, the sections of the windows that do not apply theirs yet as they were read.
    TImpostazioni ImpostazioniAttuali() const;

    // The exit procedure: the question about the unsaved schema (or whether to leave at all), the
    // settings written, the end. Nothing happens after a refusal, nor after a save asked for that
    // failed (the program stays open with the passage unsaved).
    void Esci();
    // True once the exit procedure has asked for the end.
    bool Terminato() const { return terminato; }

  private:
    void Avvia();

    TOpzioniAvvio opzioni;
    TImpostazioni impostazioni;
    TFileImpostazioni fileImpostazioni;  // as read at start-up, for the rewrite at exit
    bool terminato = false;

    std::unique_ptr<TfrmAttesa> frmAttesa;
    // In the order of creation; destroyed in the reverse order.
    std::unique_ptr<TfrmMarivo> frmMarivo;
    std::unique_ptr<TfrmMsg> frmMsg;
    std::unique_ptr<TfrmPorti> frmPorti;
    std::unique_ptr<TfrmTast> frmTast;
    std::unique_ptr<TfrmFile> frmFile;
    std::unique_ptr<TfrmPunti> frmPunti;
    std::unique_ptr<TfrmRpl> frmRpl;
    std::unique_ptr<TfrmCarta> frmCarta;
    std::unique_ptr<TfrmInfo> frmInfo;
};
