#pragma once
// The look shared by every window: the program font (a sans family at 11 pixels, the same in every
// window) and the few colours the windows name. Set once at start-up by ApplicaStile; windows read
// the font from the application and never choose their own family or size.

#include <QColor>
#include <QFont>

#include <memory>
#include <string>

#include "nucleo/schema/Lingua.h"

class QApplication;
class QString;
class QTranslator;

// The program font; bold variants are derived from it.
QFont FontProgramma();
QFont FontProgrammaGrassetto();

// Makes the program font the application's font and gives Qt's own texts (file dialogs, context
// menus) in the language in use (InstallaTraduzioniQt). Call once, right after creating the
// application and choosing the language.
void ApplicaStile(QApplication& applicazione);

// Qt's translations into `lingua` (qtbase_<lingua>.qm, "it" → qtbase_it.qm) read from cartella;
// nullptr when the file is missing or unreadable.
std::unique_ptr<QTranslator> TraduzioniQt(const QString& cartella,
                                          const std::string& lingua = LinguaInUso());
// Installs those of the language in use (LinguaInUso) from Qt's translations folder, whatever the
// system's language: once per application and language, the previous language's taken away when
// the language has changed since. Without them Qt's texts stay in English (Qt's own language) and
// the program goes on.
void InstallaTraduzioniQt();

// The colours of the windows, named once here and used by name everywhere.

// Plain text, white frames and fields, and the grey of frame lines and bevel shadows.
inline const QColor ColoreNero{0, 0, 0};
inline const QColor ColoreBianco{255, 255, 255};
inline const QColor ColoreGrigio{128, 128, 128};

// Text colours of the program: entered values and the keypad's change mode, computed values,
// failures.
inline const QColor ColoreBluScuro{0, 0, 128};
inline const QColor ColoreRossoScuro{128, 0, 0};
inline const QColor ColoreRosso{255, 0, 0};

// Window colours of the option "Gradiente": (240, 240, 240) when on, silver when off.
inline const QColor ColoreFinestra{240, 240, 240};
inline const QColor ColoreArgento{192, 192, 192};
inline QColor ColoreFinestraGradiente(bool gradiente) {
    return gradiente ? ColoreFinestra : ColoreArgento;
}

class QLabel;
class QString;
class QWidget;
// Paints the widget's background (and its buttons' face) in the colour.
void ColoreSfondo(QWidget* finestra, const QColor& colore);
// Sets the colour of the widget's text.
void ColoreTesto(QWidget* controllo, const QColor& colore);
// A plain-text label of the window, named so that tests and the snapshot tool find it; the caller
// places it.
QLabel* NuovaEtichetta(QWidget* padre, const char* nome, const QString& testo);
