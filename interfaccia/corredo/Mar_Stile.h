#pragma once
// The look shared by every window: the program font (a sans family at 11 pixels, the same in every
// window) and the few colours the windows name. Set once at start-up by ApplicaStile; windows read
// the font from the application and never choose their own family or size.

#include <QColor>
#include <QFont>

#include <memory>
#include <string>

#include "interfaccia/corredo/shade/ShadeColori.h"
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

// The colours of the windows are named in interfaccia/corredo/shade/ShadeColori.h.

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
