#pragma once
// A window's commands as one table. Each row is a menu item (name, caption, shortcut, hint,
// handler, tick, separator after it) and, when it names one, a shaded speed button of the window's
// tool bar (place, glyph, hint) that performs the item. The menus and the buttons are built from
// the same rows, so the two never disagree. The main, points and chart windows build their menus
// this way.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;
class TShadeSpeed;

// A menu of the bar: its object name ("mnuFile") and caption ("&File"). Texts are UTF-8.
struct TMenuComandi {
    const char* Nome = nullptr;
    const char* Testo = nullptr;
};

struct TComando {
    int Menu = 0;                    // index in the window's list of menus
    bool InBarra = false;            // an item of the bar itself, before the menus (Menu unused)
    const char* Nome = nullptr;      // object name of the item, "mnuF_Scrivi"
    const char* Testo = nullptr;     // caption, "Scrivi.."
    QKeySequence Tasto{};            // shortcut; empty for none
    const char* Suggerimento = "";   // hint (the item's status tip)
    std::function<void()> Azione{};  // run when chosen; a ticked item has flipped its tick already
    bool Spunta = false;             // an item with a tick, ticked at creation
    bool Separatore = false;         // a separator follows the item
    QAction** Voce = nullptr;        // where the builder leaves the item, for the window's use

    // The tool button, for a row that names one.
    const char* NomePulsante = nullptr;  // object name, "hsSalva"
    int Posizione = 0;                   // place on the bar, 0 the leftmost
    int Glifo = -1;                      // picture (TGlifo of interfaccia/corredo/shade/ShadeGlifi)
    const char* TastoPulsante = nullptr;         // key of the button's hint; else the shortcut's
    const char* SuggerimentoPulsante = nullptr;  // text after the key; else the item's hint
    TShadeSpeed** Pulsante = nullptr;            // where the builder leaves the button
};

// Adds the menus to the bar in order and appends each command to its menu; a command InBarra
// stands on the bar itself, before the menus, and is performed when clicked. Returns the items in
// the order of the table; a command whose menu index lies outside menu gets no item (nullptr).
std::vector<QAction*> CreaMenu(QMenuBar* barra, std::span<const TMenuComandi> menu,
                               std::span<const TComando> comandi);

// The hint of a command's button: "<" + key + "> " + text, the key being the item's shortcut in
// its standard text ("Ctrl+Ins") unless the row gives its own.
QString SuggerimentoPulsante(const TComando& comando, const QAction* voce);

// One button per command that names one, made by nuovo with barra as parent and placed at
// (Posizione × passo, 0): it shows the command's glyph (drawn at the button's pixel ratio),
// carries its hint (program hint and tool tip) and performs the item; a command with a tick gives
// an ssCheck button, Down at creation. voci are what CreaMenu returned for the same table. Returns
// the buttons from left to right.
std::vector<TShadeSpeed*> CreaPulsanti(QWidget* barra, std::span<const TComando> comandi,
                                       std::span<QAction* const> voci,
                                       const std::function<TShadeSpeed*(QWidget*)>& nuovo,
                                       int passo);
