#pragma once
// Helpers for the window tests: finding controls by name, keys and clicks, answering modal dialogs
// from a timer, and a guard that fails a test (instead of hanging it) when a modal dialog nobody
// answers stays open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The child of radice with this objectName and type; a test failure (and nullptr) when there is
// none.
template <typename T = QWidget>
T* Trova(const QObject* radice, const QString& nome) {
    T* trovato = radice ? radice->findChild<T*>(nome) : nullptr;
    if (!trovato) ADD_FAILURE() << "no control named " << nome.toStdString();
    return trovato;
}

// A menu item as the user reads it: its caption, its shortcut and, unless suggerimento is null, the
// hint it shows. One test failure per difference.
struct TVoceAttesa {
    const char* Nome;
    const char* Testo;
    QKeySequence Tasto;
    const char* Suggerimento;
};
void ControllaVoce(const QObject* radice, const TVoceAttesa& voce);

// The widget that receives the keys of a window: its focused control, or the window itself.
QWidget* DestinatarioTasti(QWidget* finestra);

// Press and release (as the keyboard does), or one of the two alone. Sent to the window's focused
// control, so that event filters and parents see them as they would see real keys.
void PremiTasto(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {});
void SoloPremi(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {});
void SoloRilascia(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {});
// A chord as a person types it: the modifiers go down, then the key; then either the key is let
// go first (as PremiTasto does) or the modifiers are, one by one, and the key last.
void Accordo(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori,
             bool modificatoriPrima);
// Types text into a control, key by key.
void Scrivi(QWidget* controllo, const QString& testo);

// A click at pos (the centre when pos is null) with the left, right or middle button.
void Clicca(QWidget* controllo, Qt::MouseButton pulsante = Qt::LeftButton, QPoint pos = {},
            Qt::KeyboardModifiers modificatori = {});

// Runs azione on the next modal widget that opens (other than the one active now), from a timer,
// once it is shown and active. A test failure when none opens within attesaMs.
void QuandoModale(std::function<void(QWidget* modale)> azione, int attesaMs = 5000);
// Clicks the button named nomePulsante of the next modal dialog: a platform button or a shaded
// one.
void RispondiModale(const QString& nomePulsante, int attesaMs = 5000);
// Presses and releases a key in the next modal dialog.
void RispondiModaleConTasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = {},
                            int attesaMs = 5000);

// A shaded control's face as it is drawn (grabbed offscreen), inside its frame at the left, near
// the top and the bottom edge, away from a centred caption: both silver (192, 192, 192) in the
// plain look; with the gradient, grey bands between the window colour (240, 240, 240) and silver,
// lighter at the top than at the bottom. One test failure per difference, named by the control.
void ControllaFaccia(QWidget* controllo, bool gradiente);

// Processes events until condizione holds or attesaMs pass; returns the last value of condizione.
bool AttendiFinche(const std::function<bool()>& condizione, int attesaMs = 5000);

// English in use while the object lives, from the catalogue in locale/ beside the test program
// (as the program finds its own); at its end Italian again, with LANGUAGE and the messages' locale
// as they were. Cartella() is empty when no English catalogue could be set.
class LinguaInglese {
  public:
    LinguaInglese();
    ~LinguaInglese();
    LinguaInglese(const LinguaInglese&) = delete;
    LinguaInglese& operator=(const LinguaInglese&) = delete;
    // The folder holding en/LC_MESSAGES/marivo.mo, with its separator.
    const std::string& Cartella() const { return cartella; }

  private:
    std::string cartella;
    std::optional<std::string> linguaPrima;
    std::string messaggiPrima = "C";
};

// The labels under radice (itself included when it is one) that are visible, of one line, and
// narrower than their text in their own font: each as "name: text".
std::vector<std::string> EtichetteStrette(const QWidget* radice);

// Lives for the whole test run: a modal widget open longer than the limit fails the running test
// and is closed, so that a forgotten dialog never hangs the run.
class GuardiaModali : public QObject {
  public:
    explicit GuardiaModali(int limiteMs = 10000);

  private:
    void Controlla();
    int limiteMs;
    QWidget* osservato = nullptr;
    qint64 apertoDa = 0;
};
