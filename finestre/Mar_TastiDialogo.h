#pragma once
// The keys a dialog acts on when they are released, seen before its controls: the dialog installs
// the table's filter on itself and on every control (Sorveglia) and hands it each event. A key of
// the table is consumed on its press and acted on at its release, and only when its press went
// down in the same dialog: the release of an Enter that closed a message box over the dialog does
// not close the dialog too.

#include <QObject>
#include <Qt>
#include <functional>
#include <vector>

class QEvent;
class QWidget;

struct TTastoDialogo {
    Qt::KeyboardModifiers Modificatori;  // Shift, Ctrl and Alt held, exactly
    int Tasto = 0;
    std::function<void()> Azione;
};

class TTastiDialogo {
  public:
    explicit TTastiDialogo(std::vector<TTastoDialogo> tasti) : tasti(std::move(tasti)) {}

    // Installs filtro as the event filter of the dialog and of all its controls.
    static void Sorveglia(QWidget* dialogo, QObject* filtro);

    // True when the event is a key of the table and has been taken.
    bool Evento(QEvent* evento);

  private:
    const TTastoDialogo* Trova(int tasto, Qt::KeyboardModifiers modificatori) const;

    std::vector<TTastoDialogo> tasti;
    int premuto = 0;
};
