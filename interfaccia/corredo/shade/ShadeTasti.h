#pragma once
// The keys a form hands to its shaded buttons before the focused control sees them: Esc to a
// Cancel push button (even a disabled one), Enter without Shift, Ctrl or Alt to a usable Confirm
// push button, and Alt with a caption's accelerator letter to a usable push or speed button. The
// first button of the form (in creation order) that takes the key clicks and consumes it.
//
// The shaded buttons install the handler themselves, once for the whole program; a window that
// wants a key for itself sees it first through its own event filter on the application.

class QKeyEvent;
class QWidget;

// Installs the program-wide handler, once.
void InstallaTastiShade();
// Hands a key pressed in the form to its shaded buttons: true when one of them clicked.
bool TastoDialogo(QWidget* modulo, const QKeyEvent& tasto);
