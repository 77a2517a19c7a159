#pragma once

// Where the windows go. A window manager draws a frame around each window, so a window is
// placed by its outer rectangle (client area plus frame) and kept wholly inside the usable area
// of its screen. The frame is known only once the window has been mapped: until then the
// margins last seen on a window of the same kind stand in, and the window is placed again when
// its own frame arrives.

#include <QMargins>
#include <QRect>
#include <functional>

class QDialog;
class QWidget;

// The outer rectangle of a client area with the frame's margins around it, and back.
QRect RettangoloEsterno(const QRect& client, const QMargins& cornice);
QRect RettangoloClient(const QRect& esterno, const QMargins& cornice);

// The rectangle moved the least so that it lies wholly inside the area; one larger than the
// area is cut to it, from the area's top left corner.
QRect DentroArea(QRect r, const QRect& area);

// A rectangle of the given size centred in the area, or in its bottom right corner; both kept
// inside the area.
QRect AlCentro(const QSize& dimensione, const QRect& area);
QRect InBassoADestra(const QSize& dimensione, const QRect& area);

// The usable area (without task bars and docks) of the window's screen; for a dialog, of the
// screen of the window it is opened from.
QRect AreaUtile(const QWidget* finestra);

// The margins of the window's frame: its own once the window manager has framed it, before
// that those last seen on a window of the same kind (dialog or not), none on a desktop without
// frames.
QMargins Cornice(const QWidget* finestra);

// The window's outer rectangle: its client area with its frame (known or expected) around it.
QRect Esterno(const QWidget* finestra);

// The client width at which the window's caption stays whole in a window manager's title bar:
// the caption in the program's bold font, and beside it room for the frame's icon and buttons
// (icon, minimise, the maximise a window manager may show disabled, close) as openbox's default
// theme draws them. Openbox shows "Marivo (Punti): Riepilogo della spezzata" whole from 380
// pixels.
int LarghezzaPerTitolo(const QWidget* finestra);

// How a window is placed: from the usable area and the frame's margins, its outer rectangle.
// A window of fixed size takes only the position.
using TRegolaPosto = std::function<QRect(const QRect& area, const QMargins& cornice)>;

// Places the window by the rule now and, while it waits for its frame, again when it is shown
// and when the window manager's frame arrives. A later call replaces the rule.
void Colloca(QWidget* finestra, TRegolaPosto regola);

// Centres the window's outer rectangle in the usable area.
void Centra(QWidget* finestra);

// A dialog's frame: a dialog of the window it is opened from (transient for it), title and
// close box, no maximise. A modal dialog that is not `riducibile` never stays minimised while
// it is open: if the window manager minimises it anyway, it shows itself again. A `riducibile`
// one has a minimise button and goes down with its window.
struct TCorniceDialogo {
    bool SempreInPrimoPiano = false;
    bool Riducibile = false;
};
void ImpostaCorniceDialogo(QDialog* dialogo, TCorniceDialogo tipo = {});
