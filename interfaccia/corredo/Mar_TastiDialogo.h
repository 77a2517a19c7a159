#pragma once
// The keys a dialog acts on when they are released, seen before its controls: the dialog installs
// the table's filter on itself and on every control (Sorveglia) and hands it each event. A key of
// the table is consumed on its press and acted on at its release, with the modifiers held when it
// went down, and only when its press went down in the same dialog while it stayed active: the
// release of an Enter that closed a message box over the dialog does not close the dialog too.
// Enter (Return or the keypad's) on a focused push button other than the dialog's own (Proprio)
// presses that button as the key goes down, as a focused button takes Enter; the release then
// does what the table says, if anything.

#include <QObject>
#include <Qt>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;

struct TTastoDialogo {
    Qt::KeyboardModifiers Modificatori;  // Shift, Ctrl and Alt held, exactly
    int Tasto = 0;
    std::function<void()> Azione;
};

// The keys held down, each with the Shift, Ctrl and Alt held when it went down. A key acted on
// at its release takes those: many people let go of Ctrl before the key, and Ctrl+Ins must still
// copy.
class TTastiPremuti {
  public:
    // A press: remembers the key with its modifiers; an auto-repeat keeps those of the first
    // press.
    void Premuto(const QKeyEvent& evento);
    // A release of a key whose press was seen: the modifiers held when it went down, and the key
    // is forgotten. Nothing for an auto-repeat or for a key pressed elsewhere.
    std::optional<Qt::KeyboardModifiers> Rilasciato(const QKeyEvent& evento);
    void Dimentica() { premuti.clear(); }

  private:
    std::vector<std::pair<int, Qt::KeyboardModifiers>> premuti;
};

class TTastiDialogo {
  public:
    explicit TTastiDialogo(std::vector<TTastoDialogo> tasti) : tasti(std::move(tasti)) {}

    // Installs filtro as the event filter of the dialog and of all its controls.
    static void Sorveglia(QWidget* dialogo, QObject* filtro);

    // The push button whose press the table's Enter gives: focused, it waits for the release
    // like the rest of the dialog.
    void Proprio(const QWidget* pulsante) { proprio = pulsante; }

    // True when the event, delivered to oggetto, is a key of the table or Enter on a focused push
    // button, and has been taken.
    bool Evento(QObject* oggetto, QEvent* evento);

  private:
    const TTastoDialogo* Trova(int tasto, Qt::KeyboardModifiers modificatori) const;

    std::vector<TTastoDialogo> tasti;
    TTastiPremuti premuti;
    const QWidget* proprio = nullptr;
};
