/*
 * Turns one table of commands into actions and buttons, so that a menu entry and its button cannot
 * drift apart. CreaMenu makes the actions from the table; CreaPulsanti then takes the same table
 * and those actions, with a lambda that makes a button. The commands are lambdas too: some call
 * into the window, others run a function of Collegamenti looked up at that moment.
 */
#include "interfaccia/programma/Mar_Main.h"

// The main window's commands: one table that builds its menus and its icon bar.

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QMenuBar>
#include <vector>

#include "interfaccia/corredo/Mar_Comandi.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/programma/Resoconti.h"

namespace {

// The icon bar's buttons: 24-pixel squares side by side, 8 bands each.
constexpr int LatoPulsante = 24;
// Divides the side evenly: 24 / 8 gives 3 pixels to a band.
constexpr int BandePulsante = 8;

}  // namespace

// Needs client to exist already, since the icon bar becomes its child. Meant for one call per
// window: a second would make another pnlIco and append a second set of buttons to pulsanti.
void TfrmMarivo::CreaComandi() {
    // The enumerators count from 0 in the order of the rows of Menu: mnFile is 0 like mnuFile,
    // mnGuida is 3 like mnuGuida. A menu added or moved has to change in both places.
    enum { mnFile, mnFunzioni, mnOpzioni, mnGuida };
    static constexpr TMenuComandi Menu[] = {
        {"mnuFile", N_("&File")},
        {"mnuFunzioni", N_("Fun&zioni")},
        {"mnuOpzioni", N_("&Opzioni")},
        {"mnuGuida", N_("&Guida")},
    };
    // The other windows' commands run once the start-up code has set them.
    auto collegamento = [this](std::function<void()> TCollegamentiMarivo::*c) {
        // Captures the member pointer, not the function the member holds now. The function is read
        // from Collegamenti each time the command runs, so one assigned after the menus are built
        // is still found.
        return [this, c] {
            // Calling an empty std::function throws std::bad_function_call; with this test a
            // command whose function is not set does nothing.
            if (Collegamenti.*c) (Collegamenti.*c)();
        };
    };
    // Designated initializers have to follow the order in which TComando declares its fields. Rows
    // are grouped by menu, while Posizione numbers the buttons on its own: mnuF_Esci closes the
    // File group but has 15, and mnuO_Ico has 12 ahead of mnuO_Sts with 11. The positions run from
    // 0 to 15 with no gap or repeat, so a new button takes 16 or shifts others. Rows without
    // NomePulsante, such as mnuF_ImportaGpx, describe no button. No two rows share a Tasto: Qt
    // finds a shortcut held by two actions ambiguous and triggers neither.
    const TComando comandi[] = {
        {.Menu = mnFile,
         .Nome = "mnuF_Archivio",
         .Testo = N_("Archivio..."),
         .Tasto = Qt::Key_F10,
         .Suggerimento = N_("Salvi/Ripristini file con una breve descrizione"),
         .Azione = collegamento(&TCollegamentiMarivo::ApriArchivio),
         .NomePulsante = "hsFile",
         .Posizione = 0,
         .Glifo = glArchivio},
        {.Menu = mnFile,
         .Nome = "mnuF_Scrivi",
         .Testo = N_("Scrivi.."),
         .Tasto = Qt::Key_F11,
         .Suggerimento = N_("Salvi nel file d'avvio"),
         .Azione = [this] { Scrivi(); },
         .NomePulsante = "hsSalva",
         .Posizione = 1,
         .Glifo = glScrivi},
        {.Menu = mnFile,
         .Nome = "mnuF_Leggi",
         .Testo = N_("Leggi.."),
         .Tasto = Qt::Key_F12,
         .Suggerimento = N_("Ripristini dal file d'avvio"),
         .Azione = [this] { Leggi(); },
         .Separatore = true,
         .NomePulsante = "hsApri",
         .Posizione = 2,
         .Glifo = glLeggi},
        {.Menu = mnFile,
         .Nome = "mnuF_Porti",
         .Testo = N_("Porti..."),
         .Tasto = Qt::Key_F4,
         .Suggerimento = N_("Richiami il modulo Porti"),
         .Azione = collegamento(&TCollegamentiMarivo::ApriPorti),
         .NomePulsante = "hsPorti",
         .Posizione = 3,
         .Glifo = glPorti},
        {.Menu = mnFile,
         .Nome = "mnuF_ImportaGpx",
         .Testo = N_("Importa porti da GPX..."),
         .Suggerimento = N_("Importi tra i tuoi porti i punti di un file GPX"),
         .Azione = collegamento(&TCollegamentiMarivo::ImportaGpx)},
        {.Menu = mnFile,
         .Nome = "mnuF_Punti",
         .Testo = N_("Punti"),
         .Tasto = Qt::Key_F6,
         .Suggerimento = N_("Richiami il modulo Punti"),
         .Azione = [this] { Punti(); },
         .NomePulsante = "hsPunti",
         .Posizione = 4,
         .Glifo = glPunti},
        {.Menu = mnFile,
         .Nome = "mnuF_Carta",
         .Testo = N_("Carta"),
         .Tasto = Qt::Key_F8,
         .Suggerimento = N_("Richiami il modulo Carta"),
         .Azione = [this] { Carta(); },
         .Separatore = true,
         .NomePulsante = "hsCarta",
         .Posizione = 5,
         .Glifo = glCarta},
        {.Menu = mnFile,
         .Nome = "mnuF_Copia",
         .Testo = N_("&Copia"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_Insert),
         .Suggerimento = N_("Copi lo schema negli appunti"),
         .Azione = [this] { Copia(); },
         .Separatore = true,
         .NomePulsante = "hsCopia",
         .Posizione = 6,
         .Glifo = glCopia},
        {.Menu = mnFile,
         .Nome = "mnuF_Esci",
         .Testo = N_("Esci.."),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_X),
         .Suggerimento = N_("Esci dal programma"),
         .Azione = [this] { emit uscitaRichiesta(); },
         .NomePulsante = "hsEsc",
         .Posizione = 15,
         .Glifo = glEsci},

        {.Menu = mnFunzioni,
         .Nome = "mnuZ_Azzera",
         .Testo = N_("Azzera.."),
         .Tasto = Qt::Key_F3,
         .Suggerimento = N_("Azzeri tutti i valori nello schema"),
         .Azione = [this] { Azzera(); },
         .NomePulsante = "hsAzzera",
         .Posizione = 7,
         .Glifo = glAzzera},
        {.Menu = mnFunzioni,
         .Nome = "mnuZ_AFmt",
         .Testo = N_("Altri formati"),
         .Tasto = Qt::Key_F7,
         .Suggerimento = N_("Visualizzi altri formati per il valore evidenziato"),
         .Azione = [this] { AltriFormatiSelezione(); },
         .NomePulsante = "hsAFmt",
         .Posizione = 8,
         .Glifo = glAltriFormati},
        {.Menu = mnFunzioni,
         .Nome = "mnuZ_Ora",
         .Testo = N_("Ora-Data.."),
         .Tasto = Qt::Key_F9,
         .Suggerimento = N_("Inserisci ora e data di sistema come ora e data di partenza"),
         .Azione = [] { OraDataAttuali(); },
         .Separatore = true,
         .NomePulsante = "hsOra",
         .Posizione = 9,
         .Glifo = glOra},
        {.Menu = mnFunzioni,
         .Nome = "mnuZ_Fin",
         .Testo = N_("Finestra"),
         .Tasto = Qt::Key_F2,
         .Suggerimento = N_("Dimensioni la finestra"),
         .Azione = [this] { DisponiFinestra(true, true); },
         .NomePulsante = "hsFinestra",
         .Posizione = 10,
         .Glifo = glFinestra},

        {.Menu = mnOpzioni,
         .Nome = "mnuO_Gradiente",
         .Testo = N_("Gradiente"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_G),
         .Suggerimento = N_("Visualizzazione sfumata o monocolore nelle finestre"),
         .Azione = [this] { ImpostaGradiente(Gradiente()); },
         .Spunta = true,
         .Voce = &mnuO_Gradiente},
        {.Menu = mnOpzioni,
         .Nome = "mnuO_Ico",
         .Testo = N_("&Icone"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_I),
         .Suggerimento = N_("Visualizzi/Nascondi la barra delle icone"),
         .Azione = [this] { ImpostaIcone(IconeVisibili()); },
         .Spunta = true,
         .Voce = &mnuO_Ico,
         .NomePulsante = "hsIco",
         .Posizione = 12,
         .Glifo = glIcone,
         .Pulsante = &hsIco},
        {.Menu = mnOpzioni,
         .Nome = "mnuO_Sts",
         .Testo = N_("&Status"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_S),
         .Suggerimento = N_("Visualizzi/Nascondi la barra di stato"),
         .Azione = [this] { ImpostaStatus(StatusVisibile()); },
         .Spunta = true,
         .Voce = &mnuO_Sts,
         .NomePulsante = "hsSts",
         .Posizione = 11,
         .Glifo = glStatus,
         .Pulsante = &hsSts},

        {.Menu = mnGuida,
         .Nome = "mnuG_Gda",
         .Testo = N_("Guida.."),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_F1),
         .Suggerimento = N_("Come usare la guida del programma"),
         .Azione = [this] { Guida(); },
         .NomePulsante = "hsGuida",
         .Posizione = 13,
         .Glifo = glGuida,
         .TastoPulsante = "F1",
         .SuggerimentoPulsante = N_("Guida in linea")},
        {.Menu = mnGuida,
         .Nome = "mnuG_Tut",
         .Testo = N_("Tutore.."),
         .Suggerimento = N_("Come usare il tutore del programma"),
         .Azione = [this] { Tutore(); },
         .Separatore = true},
        {.Menu = mnGuida,
         .Nome = "mnuG_Inf",
         .Testo = N_("Info sul &Modulo.."),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_M),
         .Suggerimento = N_("Visualizzi le informazioni sul modulo"),
         .Azione = collegamento(&TCollegamentiMarivo::MostraInfo),
         .NomePulsante = "hsInfo",
         .Posizione = 14,
         .Glifo = glInfo},
    };

    menuBar()->setObjectName(QStringLiteral("mnuMarivo"));
    // Has to come before CreaPulsanti, which takes these actions together with the table they were
    // made from.
    const std::vector<QAction*> voci = CreaMenu(menuBar(), Menu, comandi);

    pnlIco = new QFrame(client);
    pnlIco->setObjectName(QStringLiteral("pnlIco"));
    // A mouse event the bar does not handle would otherwise pass on to client, its parent; with
    // this attribute it stops here.
    pnlIco->setAttribute(Qt::WA_NoMousePropagation);
    ImpostaSuggerimento(pnlIco, QTr("Barra delle Icone"));
    // The lambda sets only what the buttons have in common; what differs from row to row, such as
    // the glyph, is not set in it. Sixteen rows name a button, so side by side they take 16 x 24 =
    // 384 pixels.
    CreaPulsanti(
        pnlIco, comandi, voci,
        [this](QWidget* barra) {
            auto* b = new TShadeSpeed(barra);
            // The same constant goes to CreaPulsanti as its last argument; change the side in one
            // place only, the constant.
            b->resize(LatoPulsante, LatoPulsante);
            b->SetColorSteps(BandePulsante);
            // A tool bar: the frame shows under the pointer, and on a latched toggle.
            b->SetAnimate(true);
            b->SetBorderLo(ColoreGrigio);
            // Filled in the order the buttons are made, so an index here is not to be taken for a
            // Posizione.
            pulsanti.push_back(b);
            return b;
        },
        LatoPulsante);
}
