/*
 * Runs the chart window: the chart and its two rulers in movable panels, further panels with
 * figures and tools above them, and two menu bars. The constructor builds widgets and menus, while
 * the images come with the first showing. Clicks, keys and tools change the shared StatoCarta(),
 * and Ridisegna then draws from it and from the menu ticks, which Vista collects. Aggiorna
 * prepares the state afresh on activation and puts the world map back if the view has not moved.
 * Saved settings go in through ApplicaImpostazioni, and Avvio must follow to carry the ticks over
 * to the panels and the message bar.
 */
#include "interfaccia/finestre/carta/Mar_Cta.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "interfaccia/corredo/Mar_Comandi.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/carta/TestiCarta.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Schema.h"

// One of the chart's three images, shown at its own size from the top-left corner of the widget;
// white until the image exists.
class TImmagineCarta : public QWidget {
  public:
    // With this attribute Qt does not clear the background first, so paintEvent has to cover the
    // widget itself; that is why it fills with white while there is no image.
    explicit TImmagineCarta(QWidget* padre) : QWidget(padre) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Keeps the address only. The image must outlive the widget's painting, and whoever draws into
    // it later has to ask for an update, as QuandoCambia does in showEvent.
    void Mostra(const QImage* i) {
        immagine = i;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!immagine || immagine->isNull()) {
            p.fillRect(rect(), Qt::white);
        } else {
            // Drawn at a point, not into a rectangle, so the image's device pixel ratio sets its
            // size: 1600 pixels at ratio 2 cover 800 units of the widget.
            p.drawImage(0, 0, *immagine);
        }
    }

  private:
    // Not owned; it points into the window's TDisegnoCarta.
    const QImage* immagine = nullptr;
};

namespace {

// The application-wide look at the keys, so that the window sees them before its controls.
class TFiltroTasti : public QObject {
  public:
    // The parent owns the object, but installing and removing it as a filter is left to the
    // caller.
    TFiltroTasti(QObject* padre, std::function<bool(QObject*, QEvent*)> filtro)
        : QObject(padre), filtro(std::move(filtro)) {}

  protected:
    // A true from the function stops the event here, and its receiver never sees it. Installed on
    // the application, this runs for events of other windows too, so the function has to turn away
    // quickly what is not its own.
    bool eventFilter(QObject* o, QEvent* e) override { return filtro(o, e); }

  private:
    std::function<bool(QObject*, QEvent*)> filtro;
};

// Three sections: positive, negative and zero. The letter stands in for the sign, so 12.5 reads
// "12.5 N" and -12.5 reads "12.5 S", while zero has no letter.
constexpr const char* FormatoLatitudine = "#0.#\" N\";#0.#\" S\";0";
constexpr const char* FormatoLongitudine = "#0.#\" E\";#0.#\" W\";0";
constexpr const char* FormatoPercorso = "#0.#";

// N_ only marks a text for translation; the translated text is looked up where it is used, here
// with QTr.
constexpr const char* SuggerimentoTrascina = N_("Trascina per spostare; [Click-Ds] Riposizioni.");
constexpr const char* SuggerimentoQuadri = N_("Visualizzi/Nascondi il quadro corrispondente");

// These two captions of one menu item also serve as its state: NessunoTutti compares the item's
// text with them.
constexpr const char* TestoNessuno = N_("Nessuno");
constexpr const char* TestoTutti = N_("Tutti");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation.

TfrmCarta::TfrmCarta(const QWidget* principale) : QMainWindow(nullptr), principale(principale) {
    setObjectName(QStringLiteral("frmCarta"));
    setWindowTitle(QTr("Marivo: Modulo Carta"));
    setFont(FontProgramma());

    // The chart is as large as the usable area of the screen; the window fills it.
    const QRect area = AreaUtile(this);
    Finestra();
    // The sizes are read back from the state after this call, so that the panels and the drawing
    // work with the same numbers.
    FissaSchermo(StatoCarta(), area.width(), area.height());
    const int w = StatoCarta().LarghezzaSchermo;
    const int h = StatoCarta().AltezzaSchermo;

    // The thickness of the rulers follows from the font. With a width of 40 and a height of 20 the
    // latitude ruler starts at (0, 20), the longitude ruler at (40, 0) and the chart at (40, 20).
    misure = MisureRighelli(font());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientCarta"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // Clicks on the bare area around the panels come to the window's eventFilter this way.
    client->installEventFilter(this);
    ImpostaSuggerimento(client, QString());

    // Makes a panel with an image widget that fills it, returns the panel and hands the image back
    // through the reference. Dragging moves the panel, and the image goes along as its child; the
    // mouse events are taken from the image, which covers the panel.
    const auto pannello = [this](const char* nome, const char* nomeImmagine, QRect r,
                                 TImmagineCarta*& immagine) {
        QWidget* p = new QWidget(client);
        p->setObjectName(QString::fromUtf8(nome));
        p->setGeometry(r);
        immagine = new TImmagineCarta(p);
        immagine->setObjectName(QString::fromUtf8(nomeImmagine));
        immagine->setGeometry(0, 0, r.width(), r.height());
        immagine->setFont(font());
        immagine->installEventFilter(this);
        return p;
    };
    pnlLa = pannello("pnlLa", "imgLa", QRect(0, misure.Altezza, misure.Larghezza, h), imgLa);
    pnlLo = pannello("pnlLo", "imgLo", QRect(misure.Larghezza, 0, w, misure.Altezza), imgLo);
    pnlC = pannello("pnlC", "imgC", QRect(misure.Larghezza, misure.Altezza, w, h), imgC);
    ImpostaSuggerimento(imgC, QTr("[Click] Raddoppi lo zoom; [Click-Ds] Lo dimezzi."));
    ImpostaSuggerimento(imgLa, QTr(SuggerimentoTrascina));
    ImpostaSuggerimento(imgLo, QTr(SuggerimentoTrascina));

    // Building the menus before `quadri` exists is possible because the actions reach it only when
    // an item is chosen.
    CreaComandi();
    // Created after the three image panels on the same parent, so that its panels lie above them.
    quadri = new TQuadriCarta(client);
    quadri->QuandoStrumento = [this](TStrumento s, Qt::MouseButton b) { Strumento(s, b); };
    quadri->QuandoRiposiziona = [this](int i) { PosizionaQuadro(i); };

    suggerimenti = TSuggerimenti::Attivo();
    // There may be no active hint object, hence the test here and in the destructor;
    // `destinazione` is what the destructor needs to sign off again.
    if (suggerimenti) {
        destinazione = suggerimenti->AggiungiDestinazione(
            [this](const QString& testo) { ScriviSuggerimentoMessaggi(testo); });
    }

    // Keys are seen by the window before any of its controls.
    filtroTasti = new TFiltroTasti(this, [this](QObject* o, QEvent* e) {
        // Presses only: releases and the other events go on untouched.
        if (e->type() != QEvent::KeyPress) return false;
        // Qt also sends a key to the QWindow behind the widget; that is no QWidget, so the cast
        // gives null and the key is not handled twice.
        auto* w = qobject_cast<QWidget*>(o);
        // Keys for dialogs, the main window or an open drop-down menu belong to another window()
        // and pass by.
        return w && w->window() == this && Tasto(static_cast<QKeyEvent*>(e));
    });
    // On the application, not on the window: a filter on the window would not see the keys sent
    // straight to a focused child.
    qApp->installEventFilter(filtroTasti);
    ColoreGradiente(true);
    // Needs the ruler panels and `quadri`, so it comes last.
    PosizionaQuadri();
}

TfrmCarta::~TfrmCarta() {
    // Both the filter and the hint destination call back into this window. The filter object is a
    // child and is deleted only by the base class destructor, when the members are already gone,
    // so it has to be taken off the application here.
    qApp->removeEventFilter(filtroTasti);
    if (suggerimenti) suggerimenti->RimuoviDestinazione(destinazione);
}

// Describes the items in two local tables and lets CreaMenu make the actions. Through Voce the
// window gets the actions it needs later; their ticks are the only store of the view options, read
// by Vista and Impostazioni.
void TfrmCarta::CreaComandi() {
    // Same order as the table below: mnVista is 1 and stands for its second entry. A menu added to
    // one has to be added to the other at the same place.
    enum { mnFile, mnVista, mnQuadri, mnGuida };
    static constexpr TMenuComandi Menu[] = {
        {"mnuFile", N_("&File")},
        {"mnuVista", N_("&Vista")},
        {"mnuQuadri", N_("&Quadri")},
        {"mnuGuida", N_("&Guida")},
    };
    // Takes a pointer to the member, not the function itself, and looks at it when the item is
    // chosen. A link set after the window was built therefore works, and one left empty does
    // nothing.
    const auto collegamento = [this](std::function<void()> TCollegamentiCarta::*c) {
        return [this, c] {
            if (Collegamenti.*c) (Collegamenti.*c)();
        };
    };
    // The index is captured by value, since the action runs long after this call has returned.
    const auto quadro = [this](int i) { return [this, i] { CommutaQuadro(i); }; };
    const auto ridisegna = [this] { Ridisegna(); };

    // The hints of the help items are the main window's, when there is one.
    QString guida, tutore, info;
    if (principale) {
        // Finds the main window's action by object name and takes its status tip; an action that
        // is not found gives an empty hint.
        const auto suggerimento = [this](const char* nome) {
            const QAction* a = principale->findChild<QAction*>(QString::fromUtf8(nome));
            return a ? a->statusTip() : QString();
        };
        guida = suggerimento("mnuG_Gda");
        tutore = suggerimento("mnuG_Tut");
        info = suggerimento("mnuG_Inf");
    }
    // These arrays own the bytes the help items below point to with constData(), so they must stay
    // alive until CreaMenu has run.
    const QByteArray g = guida.toUtf8(), t = tutore.toUtf8(), inf = info.toUtf8();

    const TComando messaggi[] = {
        {.InBarra = true,
         .Nome = "mnuMessaggi",
         .Testo = N_("&?"),
         .Suggerimento = N_("Visualizzi/Nascondi i messaggi"),
         .Azione = [this] { ImpostaMessaggi(mnuMessaggi->isChecked()); },
         .Spunta = true,
         .Voce = &mnuMessaggi},
    };
    // The ticked view items share one action, Ridisegna, which reads the new ticks through Vista.
    // "Auto" has no action at all: resizeEvent looks at its tick. The panel items run
    // CommutaQuadro, which brings the panel in line with the tick.
    const TComando comandi[] = {
        {.Menu = mnFile,
         .Nome = "mnuF_Porti",
         .Testo = N_("Porti..."),
         .Tasto = QKeySequence(Qt::Key_F4),
         .Suggerimento = N_("Richiami il modulo Porti"),
         .Azione = collegamento(&TCollegamentiCarta::ApriPorti)},
        {.Menu = mnFile,
         .Nome = "mnuF_Punti",
         .Testo = N_("Punti"),
         .Tasto = QKeySequence(Qt::Key_F6),
         .Suggerimento = N_("Richiami il modulo Punti"),
         .Azione = collegamento(&TCollegamentiCarta::ApriPunti)},
        {.Menu = mnFile,
         .Nome = "mnuF_Marivo",
         .Testo = N_("Marivo"),
         .Tasto = QKeySequence(Qt::Key_F8),
         .Suggerimento = N_("Richiami il modulo Marivo"),
         .Azione = collegamento(&TCollegamentiCarta::ApriMarivo),
         .Separatore = true},
        {.Menu = mnFile,
         .Nome = "mnuF_Copia",
         .Testo = N_("&Copia"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_Insert),
         .Suggerimento = N_("Copi la carta negli appunti"),
         .Azione = [this] { CopiaCarta(); }},

        {.Menu = mnVista,
         .Nome = "mnuV_Diciture",
         .Testo = N_("Diciture"),
         .Tasto = QKeySequence(Qt::Key_F3),
         .Suggerimento = N_("Visualizzi/Nascondi diciture sulla carta e sulle scale"),
         .Azione = ridisegna,
         .Spunta = true,
         .Voce = &mnuDiciture},
        {.Menu = mnVista,
         .Nome = "mnuV_Spezzata",
         .Testo = N_("Spezzata"),
         .Tasto = QKeySequence(Qt::Key_F5),
         .Suggerimento = N_("Visualizzi/Nascondi i punti della spezzata"),
         .Azione = ridisegna,
         .Spunta = true,
         .Voce = &mnuSpezzata},
        {.Menu = mnVista,
         .Nome = "mnuV_Ortodromia",
         .Testo = N_("Ortodromia"),
         .Tasto = QKeySequence(Qt::Key_F7),
         .Suggerimento = N_("Visualizzi/Nascondi l'ortodromia (le ortodromie tangenti)"),
         .Azione = ridisegna,
         .Spunta = true,
         .Voce = &mnuOrtodromia},
        {.Menu = mnVista,
         .Nome = "mnuV_Reticolo",
         .Testo = N_("Reticolo"),
         .Tasto = QKeySequence(Qt::Key_F9),
         .Suggerimento = N_("Visualizzi/Nascondi il reticolo di mercatore"),
         .Azione = ridisegna,
         .Spunta = true,
         .Separatore = true,
         .Voce = &mnuReticolo},
        {.Menu = mnVista,
         .Nome = "mnuV_Mappa",
         .Testo = N_("Mappa"),
         .Tasto = QKeySequence(Qt::Key_F12),
         .Suggerimento = N_("Disegni una mappa del mondo"),
         .Azione = [this] { Mappa(); },
         .Separatore = true},
        {.Menu = mnVista,
         .Nome = "mnuV_Finestra",
         .Testo = N_("Finestra"),
         .Tasto = QKeySequence(Qt::Key_F2),
         .Suggerimento = N_("Ripristini la finestra a tutto schermo"),
         .Azione = [this] { Finestra(); }},

        {.Menu = mnQuadri,
         .Nome = "mnuQ_Coordinate",
         .Testo = N_("&1 Coordinate"),
         .Tasto = QKeySequence(Qt::ALT | Qt::Key_1),
         .Suggerimento = SuggerimentoQuadri,
         .Azione = quadro(qdCoordinate),
         .Spunta = true,
         .Voce = &vociQuadri[qdCoordinate]},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Limiti",
         .Testo = N_("&2 Limiti"),
         .Tasto = QKeySequence(Qt::ALT | Qt::Key_2),
         .Suggerimento = SuggerimentoQuadri,
         .Azione = quadro(qdLimiti),
         .Spunta = true,
         .Voce = &vociQuadri[qdLimiti]},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Scale",
         .Testo = N_("&3 Scale"),
         .Tasto = QKeySequence(Qt::ALT | Qt::Key_3),
         .Suggerimento = SuggerimentoQuadri,
         .Azione = quadro(qdScale),
         .Spunta = true,
         .Voce = &vociQuadri[qdScale]},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Strumenti",
         .Testo = N_("&4 Strumenti"),
         .Tasto = QKeySequence(Qt::ALT | Qt::Key_4),
         .Suggerimento = SuggerimentoQuadri,
         .Azione = quadro(qdStrumenti),
         .Spunta = true,
         .Separatore = true,
         .Voce = &vociQuadri[qdStrumenti]},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Nessuno",
         .Testo = TestoNessuno,
         .Tasto = QKeySequence(Qt::Key_F10),
         .Suggerimento = N_("Visualizzi/Nascondi tutti i quadri"),
         .Azione = [this] { NessunoTutti(); },
         .Voce = &mnuNessuno},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Posiziona",
         .Testo = N_("Posiziona"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_F10),
         .Suggerimento = N_("Posizioni i quadri visibili nei rispettivi angoli"),
         .Azione = [this] { PosizionaQuadri(); }},
        {.Menu = mnQuadri,
         .Nome = "mnuQ_Auto",
         .Testo = N_("Auto"),
         .Tasto = QKeySequence(Qt::ALT | Qt::Key_F10),
         .Suggerimento = N_("Posizioni i quadri visibili quando dimensioni la finestra"),
         .Spunta = true,
         .Voce = &mnuAuto},

        {.Menu = mnGuida,
         .Nome = "mnuG_Gda",
         .Testo = N_("Guida..."),
         .Suggerimento = g.constData(),
         .Azione = [] { MessaggioGuida(); }},
        {.Menu = mnGuida,
         .Nome = "mnuG_Tut",
         .Testo = N_("Tutore..."),
         .Suggerimento = t.constData(),
         .Azione = [] { MessaggioTutore(); },
         .Separatore = true},
        {.Menu = mnGuida,
         .Nome = "mnuG_Inf",
         .Testo = N_("Info sul &Modulo.."),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_M),
         .Suggerimento = inf.constData(),
         .Azione = collegamento(&TCollegamentiCarta::MostraInfo)},
    };

    // "&?" on a bar of its own: while it is ticked the menus go to a second row, so that the hint
    // it shows has the first row to itself.
    barre = new QWidget(this);
    barre->setObjectName(QStringLiteral("barreCarta"));
    disposizioneBarre = new QBoxLayout(QBoxLayout::LeftToRight, barre);
    disposizioneBarre->setContentsMargins(0, 0, 0, 0);
    disposizioneBarre->setSpacing(0);
    barraMessaggi = new QMenuBar(barre);
    barraMessaggi->setObjectName(QStringLiteral("mnuCartaMessaggi"));
    barraMenu = new QMenuBar(barre);
    barraMenu->setObjectName(QStringLiteral("mnuCarta"));
    // The message bar is added first, which puts it in the upper row or, with the messages off, to
    // the left of the menus.
    for (QMenuBar* b : {barraMessaggi, barraMenu}) {
        // On macOS a native bar would leave the window for the top of the screen, and the two rows
        // could not be laid out here.
        b->setNativeMenuBar(false);
        disposizioneBarre->addWidget(b);
    }
    // No menus in this bar: its one item is marked InBarra and sits on the bar directly.
    CreaMenu(barraMessaggi, {}, messaggi);
    CreaMenu(barraMenu, Menu, comandi);
    setMenuWidget(barre);
    // Only possible once both bars are filled: it uses mnuMessaggi and measures the bars.
    ImpostaMessaggi(true);
}

// ---------------------------------------------------------------------------------------------
// Showing, activation and settings.

void TfrmCarta::MostraCarta() {
    // Read before show() and activateWindow(), which may change the answer. If the window was not
    // active, the activation to come refreshes it through changeEvent.
    const bool attiva = isVisible() && isActiveWindow();
    show();
    raise();
    activateWindow();
    // An active window gets no new activation, so it refreshes here.
    if (attiva) Aggiorna();
}

void TfrmCarta::showEvent(QShowEvent* e) {
    // The screen-sized images are made the first time the chart is shown, not at start-up.
    // The drawing with its fonts and the "arial" lookup (a look through every installed font)
    // likewise: start-up pays for neither.
    if (!disegno) {
        disegno = std::make_unique<TDisegnoCarta>(font(), ArialInstallato());
        // The image widgets hold only addresses and cannot notice new contents, so each change
        // reported by the drawing repaints all three.
        disegno->QuandoCambia = [this] {
            imgC->update();
            imgLa->update();
            imgLo->update();
        };
        // In the screen's device pixels: sharp on a high-density screen.
        disegno->CreaImmagini(StatoCarta(), devicePixelRatioF());
        // Taken after CreaImmagini; the addresses stay good because `disegno` is created once and
        // kept.
        imgC->Mostra(&disegno->Carta());
        imgLa->Mostra(&disegno->RighelloLatitudini());
        imgLo->Mostra(&disegno->RighelloLongitudini());
        // Fills the new images before the window is painted. An activation that comes before them
        // is ignored by changeEvent.
        Aggiorna();
    }
    QMainWindow::showEvent(e);
}

void TfrmCarta::changeEvent(QEvent* e) {
    // The event comes on gaining and on losing activation; only the gain refreshes, and only once
    // there are images to draw on.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ImmaginiCreate()) {
        Aggiorna();
    }
    QMainWindow::changeEvent(e);
}

// Brings the chart up to date with the program's data. What was on the chart is noted first,
// because PreparaCarta works on the shared state and Ridisegna clears mappaMostrata. After that
// there are three ways out: the same scene with its map is left alone, the same view with other
// contents is redrawn and gets its map back, and a moved view is redrawn without it.
void TfrmCarta::Aggiorna() {
    // A refresh that leaves the view as it was (coming back from a help message, the info
    // dialog or another window) draws the map again, if it was on the chart: the user did not
    // ask for it to go.
    const bool conMappa = mappaMostrata;
    // A copy, not a reference: a reference would follow the changes of PreparaCarta, and the
    // comparison at the end would hold every time.
    const TStatoCarta prima = StatoCarta();
    PreparaCarta();
    // Disabling leaves the tick as it was. Vista asks for both, so the choice counts again as soon
    // as the item is enabled.
    mnuSpezzata->setEnabled(StatoCarta().ModoSpezzata != 0);
    // Unlike the limits and scales in AggiornaTestiQuadri, these values are written even while
    // their panel is hidden.
    const auto scrivi = [this](int i, double v, const char* formato) {
        quadri->Valore(qdCoordinate, i)->setText(Testo(FormattaNumero(v, formato)));
    };
    scrivi(0, Valore(elPaLa), FormatoLatitudine);
    scrivi(1, Valore(elArLa), FormatoLatitudine);
    scrivi(2, Valore(elPaLo), FormatoLongitudine);
    scrivi(3, Valore(elArLo), FormatoLongitudine);
    scrivi(4, Valore(elRv), FormatoPercorso);
    scrivi(5, Valore(elMl), FormatoPercorso);
    // The map on a chart that would be drawn again just as it is: nothing to do.
    if (conMappa && ImmaginiCreate() && ScenaAttuale() == scenaMappa) return;
    Ridisegna();
    // Read after PreparaCarta, for comparison with `prima`. If only the points have changed, zoom,
    // centre and AntiGreenwich are equal and the map is drawn over the new chart.
    const TStatoCarta& dopo = StatoCarta();
    if (conMappa && dopo.Zoom == prima.Zoom && dopo.CentroX == prima.CentroX &&
        dopo.CentroY == prima.CentroY && dopo.AntiGreenwich == prima.AntiGreenwich) {
        Mappa();
    }
}

// Takes over stored settings without drawing or showing anything itself. The zoom is brought
// within its limits, and a centre that is infinite or not a number becomes 0.5, the same centre
// that stZoom100 sets.
void TfrmCarta::ApplicaImpostazioni(const TImpostazioniCarta& i) {
    TStatoCarta& s = StatoCarta();
    s.Zoom = LimitaZoom(i.Zoom);
    s.CentroX = std::isfinite(i.CentroX) ? i.CentroX : 0.5;
    s.CentroY = std::isfinite(i.CentroY) ? i.CentroY : 0.5;
    // From here on only ticks are set; Avvio reads those of the messages and the panels.
    mnuMessaggi->setChecked(i.Messaggi);
    mnuDiciture->setChecked(i.Diciture);
    mnuSpezzata->setChecked(i.Spezzata);
    mnuOrtodromia->setChecked(i.Ortodromia);
    mnuReticolo->setChecked(i.Reticolo);
    vociQuadri[qdCoordinate]->setChecked(i.QuadroCoordinate);
    vociQuadri[qdLimiti]->setChecked(i.QuadroLimiti);
    vociQuadri[qdScale]->setChecked(i.QuadroScale);
    vociQuadri[qdStrumenti]->setChecked(i.QuadroStrumenti);
    mnuAuto->setChecked(i.Auto);
}

// The counterpart of ApplicaImpostazioni; a new setting has to go into both. "Spezzata" is saved
// by its tick alone, so the choice survives while the item is disabled.
TImpostazioniCarta TfrmCarta::Impostazioni() const {
    const TStatoCarta& s = StatoCarta();
    TImpostazioniCarta i;
    i.Zoom = s.Zoom;
    i.CentroX = s.CentroX;
    i.CentroY = s.CentroY;
    i.Messaggi = mnuMessaggi->isChecked();
    i.Diciture = mnuDiciture->isChecked();
    i.Spezzata = mnuSpezzata->isChecked();
    i.Ortodromia = mnuOrtodromia->isChecked();
    i.Reticolo = mnuReticolo->isChecked();
    i.QuadroCoordinate = vociQuadri[qdCoordinate]->isChecked();
    i.QuadroLimiti = vociQuadri[qdLimiti]->isChecked();
    i.QuadroScale = vociQuadri[qdScale]->isChecked();
    i.QuadroStrumenti = vociQuadri[qdStrumenti]->isChecked();
    i.Auto = mnuAuto->isChecked();
    return i;
}

// Passes each tick back through the method that acts on it, so that the bar's layout and the
// panels' visibility agree with the settings just applied.
void TfrmCarta::Avvio() {
    ImpostaMessaggi(mnuMessaggi->isChecked());
    for (int i = 0; i < NumeroQuadri; ++i) {
        MostraQuadro(i, vociQuadri[static_cast<std::size_t>(i)]->isChecked());
    }
}

void TfrmCarta::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    // The client widget fills its own background, so colouring the window alone would not show
    // behind the panels.
    ColoreSfondo(client, colore);
    quadri->ColoreGradiente(gradiente);
}

// ---------------------------------------------------------------------------------------------
// Drawing and the panels' texts.

bool TfrmCarta::ImmaginiCreate() const {
    // False in two cases: before the first showing there is no drawing object, and after that it
    // may not have its images yet.
    return disegno && disegno->ImmaginiCreate();
}

TVistaCarta TfrmCarta::Vista() const {
    return {.Diciture = mnuDiciture->isChecked(),
            .Spezzata = mnuSpezzata->isChecked() && mnuSpezzata->isEnabled(),
            .Ortodromia = mnuOrtodromia->isChecked(),
            .Reticolo = mnuReticolo->isChecked()};
}

// The full redraw that changes of view and ticks end in. Before the images exist it does nothing,
// which loses nothing: showEvent draws from the state and ticks of that moment.
void TfrmCarta::Ridisegna() {
    if (!ImmaginiCreate()) return;
    RidisegnaCartaDelProgramma(*disegno, Vista());
    mappaMostrata = false;  // a full redraw clears it
    ++ridisegni;
    AggiornaTestiQuadri();
}

// Writes only the panels that are not hidden. isHidden() is the panel's own setting, whereas
// isVisible() would also be false while the whole window is not on screen, and the texts would
// then be skipped.
void TfrmCarta::AggiornaTestiQuadri() {
    if (!quadri->Quadro(qdLimiti)->isHidden()) {
        const TTestiLimiti l = TestiLimiti(StatoCarta());
        quadri->Titolo(qdLimiti)->SetCaption(Testo(l.Titolo));
        // The order is that of the panel's rows: north 0, east 1, south 2, west 3.
        const std::array<const std::string*, 4> v = {&l.Nord, &l.Est, &l.Sud, &l.Ovest};
        for (std::size_t i = 0; i < v.size(); ++i)
            quadri->Valore(qdLimiti, static_cast<int>(i))->setText(Testo(*v[i]));
    }
    if (!quadri->Quadro(qdScale)->isHidden()) {
        const TTestiScale s = TestiScale(StatoCarta());
        // Again in row order: zoom, mean latitude, scale at the equator, scale at the mean
        // latitude.
        const std::array<const std::string*, 4> v = {&s.Zoom, &s.LatMedia, &s.ScalaEquatore,
                                                     &s.ScalaLatMedia};
        for (std::size_t i = 0; i < v.size(); ++i)
            quadri->Valore(qdScale, static_cast<int>(i))->setText(Testo(*v[i]));
    }
}

// Sets tick and panel together, so the two cannot disagree whether the call comes from an item,
// from NessunoTutti or from Avvio.
void TfrmCarta::MostraQuadro(int indice, bool visibile) {
    QFrame* q = quadri->Quadro(indice);
    vociQuadri[static_cast<std::size_t>(indice)]->setChecked(visibile);
    q->setVisible(visibile);
    if (visibile) {
        q->raise();
        // After setVisible, because a hidden panel is skipped there and would come up with the
        // texts of an earlier view.
        AggiornaTestiQuadri();
    }
}

void TfrmCarta::CommutaQuadro(int indice) {
    // The item has flipped its tick already when chosen from the menu.
    MostraQuadro(indice, vociQuadri[static_cast<std::size_t>(indice)]->isChecked());
}

void TfrmCarta::NessunoTutti() {
    // The caption names what the next choice does. With "Nessuno" showing, `tutti` is false, the
    // panels are hidden and the caption turns to "Tutti"; the next choice shows them all again.
    // Switching single panels leaves the caption alone.
    const bool tutti = mnuNessuno->text() == QTr(TestoTutti);
    for (int i = 0; i < NumeroQuadri; ++i) MostraQuadro(i, tutti);
    mnuNessuno->setText(QTr(tutti ? TestoNessuno : TestoTutti));
}

// Hands over the sizes of the rulers, not their positions, so a dragged ruler does not shift the
// panels' corners.
void TfrmCarta::PosizionaQuadro(int indice) {
    quadri->Posiziona(indice, pnlLa->width(), pnlLo->height());
}

void TfrmCarta::PosizionaQuadri() {
    for (int i = 0; i < NumeroQuadri; ++i) PosizionaQuadro(i);
}

void TfrmCarta::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The constructor sizes the window before the menus are made, hence the test for null.
    if (mnuAuto && mnuAuto->isChecked()) PosizionaQuadri();
}

// ---------------------------------------------------------------------------------------------
// "&?": the hint in the menu bar.

void TfrmCarta::ImpostaMessaggi(bool attivi) {
    // Comes first because ScriviSuggerimentoMessaggi, called further down, writes only while the
    // item is ticked.
    mnuMessaggi->setChecked(attivi);
    disposizioneBarre->setDirection(attivi ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    disposizioneBarre->setStretchFactor(barraMessaggi, attivi ? 1 : 0);
    disposizioneBarre->setStretchFactor(barraMenu, 1);
    // The window's client area follows the bar's new height at once.
    const int h1 = barraMessaggi->sizeHint().height(), h2 = barraMenu->sizeHint().height();
    // With bars 22 and 24 high this gives 46 for two rows and 24 for one.
    barre->setFixedHeight(attivi ? h1 + h2 : std::max(h1, h2));
    if (attivi) {
        // Lifts the limit set by the other branch, which would cut the hint off.
        barraMessaggi->setMaximumWidth(QWIDGETSIZE_MAX);
        ScriviSuggerimentoMessaggi(suggerimenti ? suggerimenti->TestoMostrato()
                                                : QTr(SuggerimentoVuoto));
    } else {
        // The caption is shortened before the bar is measured; otherwise the width would still be
        // that of the last hint.
        mnuMessaggi->setText(QStringLiteral("&?"));
        barraMessaggi->setMaximumWidth(barraMessaggi->sizeHint().width());
    }
}

void TfrmCarta::ScriviSuggerimentoMessaggi(const QString& testo) {
    // Hints that arrive while the messages are off are dropped; ImpostaMessaggi fetches the
    // current one when they are turned on.
    if (!mnuMessaggi->isChecked()) return;
    // An ampersand of the hint is shown as itself, not as an accelerator.
    QString t = testo;
    // "A & B" becomes "A && B". The "&?" put in front afterwards is left single, so it remains the
    // item's accelerator.
    t.replace(QStringLiteral("&"), QStringLiteral("&&"));
    mnuMessaggi->setText(QStringLiteral("&? ") + t);
}

// ---------------------------------------------------------------------------------------------
// Zoom, pan and the rulers.

void TfrmCarta::ZoomClic(Qt::MouseButton pulsante, QPoint pixel) {
    if (pulsante != Qt::LeftButton && pulsante != Qt::RightButton) return;
    // The left button asks for zooming in, the right one for zooming out, around the point
    // clicked. The chart is drawn again only if ZoomSuPunto reports a change.
    if (ZoomSuPunto(StatoCarta(), pulsante == Qt::LeftButton, pixel.x(), pixel.y())) Ridisegna();
}

// Tool buttons and keys both end here; the keys pass a mouse button to choose between the two
// kinds of step. PassoZoom and PassoCentro report whether anything changed, so a step without
// effect costs no redraw and leaves the map on the chart.
void TfrmCarta::Strumento(TStrumento strumento, Qt::MouseButton pulsante) {
    const bool sinistro = pulsante == Qt::LeftButton;
    if (!sinistro && pulsante != Qt::RightButton) return;
    TStatoCarta& s = StatoCarta();
    bool cambiato = false;
    switch (strumento) {
        case stPiu:
            cambiato = PassoZoom(s, true, sinistro);
            break;
        case stMeno:
            cambiato = PassoZoom(s, false, sinistro);
            break;
        case stNord:
            cambiato = PassoCentro(s, vsNord, sinistro);
            break;
        case stSud:
            cambiato = PassoCentro(s, vsSud, sinistro);
            break;
        case stOvest:
            cambiato = PassoCentro(s, vsOvest, sinistro);
            break;
        case stEst:
            cambiato = PassoCentro(s, vsEst, sinistro);
            break;
        // Counts as a change even if the view is already there, so it also clears a world map from
        // the chart.
        case stZoom100:
            s.CentroX = s.CentroY = 0.5;
            s.Zoom = ZoomMinimo;
            cambiato = true;
            break;
        case stRighelli:
            RiposizionaRighelli();
            // The rulers are only moved, and the images stay as they are, so the redraw is
            // skipped.
            return;
    }
    if (cambiato) Ridisegna();
}

// Puts the chart's corner back where the two rulers meet. Widths and heights serve as positions
// here: dragging moves the panels but does not resize them.
void TfrmCarta::RiposizionaRighelli() {
    pnlLo->move(pnlLa->width(), 0);
    pnlLa->move(0, pnlLo->height());
    pnlC->move(pnlLa->width(), pnlLo->height());
}

void TfrmCarta::Finestra() {
    // The states are cleared first, so that the geometry set next applies to a normal window.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // The window with its frame fills the usable area.
    Colloca(this, [](const QRect& area, const QMargins&) { return area; });
}

// Drags a ruler along its own axis and takes the chart with it; the other ruler stays. Releasing
// the right button puts this axis back to its starting place. The cast below relies on eventFilter
// passing mouse events only.
bool TfrmCarta::MouseRighello(QWidget* immagine, QEvent* e) {
    const bool longitudini = immagine == imgLo;
    QWidget* righello = longitudini ? pnlLo : pnlLa;
    const auto* m = static_cast<QMouseEvent*>(e);
    // In screen coordinates, because the ruler moves under the pointer: a position relative to it
    // would change with every move and make the drag jump.
    const QPoint globale = m->globalPosition().toPoint();
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton) trascinamento.Inizia(globale);
            return true;
        case QEvent::MouseMove:
            // Passo yields nothing when there is no step to make. A step is added to the present
            // position: with the longitude ruler at x 40 and a step of 5, ruler and chart both go
            // to 45 and the chart's y is unchanged.
            if (const auto passo = trascinamento.Passo(globale)) {
                if (longitudini) {
                    righello->move(righello->x() + passo->x(), 0);
                    pnlC->move(righello->x(), pnlC->y());
                } else {
                    righello->move(0, righello->y() + passo->y());
                    pnlC->move(pnlC->x(), righello->y());
                }
            }
            return true;
        case QEvent::MouseButtonRelease:
            // The release of any button ends the drag.
            trascinamento.Ferma();
            if (m->button() == Qt::RightButton) {
                // Only a ruler that is off its place is moved, and the chart follows on that axis
                // alone, so a shift along the other axis is kept.
                if (longitudini && righello->x() != pnlLa->width()) {
                    righello->move(pnlLa->width(), 0);
                    pnlC->move(righello->x(), pnlC->y());
                } else if (!longitudini && righello->y() != pnlLo->height()) {
                    righello->move(0, pnlLo->height());
                    pnlC->move(pnlC->x(), righello->y());
                }
            }
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The world map and the copy.

void TfrmCarta::Mappa() {
    if (!ImmaginiCreate()) return;
    // Only a map read to its end is drawn again by a refresh: a missing or faulty file would
    // otherwise repeat its message at every activation.
    mappaMostrata = disegno->DisegnaMappa(StatoCarta()) == emLetta;
    // Kept for Aggiorna, which can then leave chart and map alone if nothing has changed since.
    if (mappaMostrata) scenaMappa = ScenaAttuale();
}

// The values that decide whether a chart with its map is still current. Anything new that alters
// the drawing has to be added here too, or Aggiorna would take an outdated chart for a current
// one.
TfrmCarta::TScenaDisegnata TfrmCarta::ScenaAttuale() const {
    const TScenaCarta s = ScenaCarta();
    return {Vista(), s.Stato, s.Punti, s.LatitudineV1, s.LatitudineLimite};
}

// Puts the copy together from the images, not from the screen, so windows lying in front do not
// show in it. The result is a null image while there are no images.
QImage TfrmCarta::ComponiCopia() const {
    if (!ImmaginiCreate()) return {};
    const QImage& carta = disegno->Carta();
    // At the chart's resolution: on a high-density screen as many device pixels as it shows.
    const QSize dimensione =
        QSize(misure.Larghezza, misure.Altezza) + carta.deviceIndependentSize().toSize();
    const qreal rapporto = carta.devicePixelRatio();
    // The size is worked out in units and then turned into pixels: rulers of 40 and 20 with a
    // chart of 800 by 600 give 840 by 620, at ratio 2 an image of 1680 by 1240 pixels.
    QImage copia((QSizeF(dimensione) * rapporto).toSize(), QImage::Format_RGB32);
    // Set before the painter is opened, which then works in the same units as the widgets.
    copia.setDevicePixelRatio(rapporto);
    // A new QImage has undefined contents, and the corner between the rulers or a gap left by
    // dragging is covered by no image.
    copia.fill(ColoreFinestraGradiente(false));
    QPainter p(&copia);
    // The present positions, so the copy shows dragged rulers as they stand; what reaches beyond
    // the image is cut off.
    const int x0 = pnlLo->x(), y0 = pnlLa->y();
    p.drawImage(x0, 0, disegno->RighelloLongitudini());
    p.drawImage(0, y0, disegno->RighelloLatitudini());
    p.drawImage(x0, y0, carta);
    // Last, so that the panels lie above the chart as they do in the window.
    quadri->Copia(p, dimensione);
    return copia;
}

void TfrmCarta::CopiaCarta() {
    if (!ImmaginiCreate()) return;
    // The busy pointer goes back on every path, a failure included.
    const PuntatoreAttesa attesa;
    const QImage copia = ComponiCopia();
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(copia);
}

// ---------------------------------------------------------------------------------------------
// Mouse and keys.

bool TfrmCarta::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type tipo = e->type();
    const bool mouse = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove ||
                       tipo == QEvent::MouseButtonRelease;
    // Only presses, moves and releases are handled; everything else, painting included, must go on
    // to the widget.
    if (!mouse) return false;
    if (o == imgC) {
        if (tipo == QEvent::MouseButtonPress) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // The position is relative to the image, not the window, so dragging the chart does
            // not falsify the point to zoom on.
            ZoomClic(m->button(), m->position().toPoint());
        }
        // Moves and releases over the chart are swallowed too, though only a press does something.
        return true;
    }
    if (o == imgLa || o == imgLo) return MouseRighello(static_cast<QWidget*>(o), e);
    // The area not covered by panels: the left button restores the window's size, another one puts
    // the rulers back.
    if (o == client) {
        if (tipo == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                Finestra();
            } else {
                RiposizionaRighelli();
            }
        }
        return true;
    }
    return false;
}

// True means the key is used up and no control gets it. Combinations with Ctrl or Alt are refused
// at once, which leaves them to the menu shortcuts.
bool TfrmCarta::Tasto(const QKeyEvent* e) {
    // The keypad flag is masked out because it would make a plain keypad key look modified; it is
    // asked for separately below.
    const Qt::KeyboardModifiers modificatori = e->modifiers() & ~Qt::KeypadModifier;
    if (modificatori != Qt::NoModifier && modificatori != Qt::ShiftModifier) return false;
    const bool maiuscolo = modificatori == Qt::ShiftModifier;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Home:
            if (maiuscolo) {
                RiposizionaRighelli();
            } else {
                Strumento(stZoom100, Qt::LeftButton);
            }
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            // Plus and minus zoom from the keypad only; those of the main keyboard go on to the
            // controls.
            if (!tastierino) return false;
            // Shift stands for the left button, no Shift for the right one, in the same way as
            // capital and small letters below.
            Strumento(e->key() == Qt::Key_Plus ? stPiu : stMeno,
                      maiuscolo ? Qt::LeftButton : Qt::RightButton);
            return true;
        default:
            break;
    }
    const QString t = e->text();
    // Function keys produce no text and are turned away here, which lets F2 to F12 reach the
    // menus.
    if (t.size() != 1) return false;
    switch (t.front().unicode()) {
        case 'N':
        case 'n':
            // The case of the typed letter decides, not the Shift key, so Caps Lock counts as
            // well: "N" gives the left button's step north, "n" the right button's.
            Strumento(stNord, t.front().isUpper() ? Qt::LeftButton : Qt::RightButton);
            return true;
        case 'S':
        case 's':
            Strumento(stSud, t.front().isUpper() ? Qt::LeftButton : Qt::RightButton);
            return true;
        case 'W':
        case 'w':
            Strumento(stOvest, t.front().isUpper() ? Qt::LeftButton : Qt::RightButton);
            return true;
        case 'E':
        case 'e':
            Strumento(stEst, t.front().isUpper() ? Qt::LeftButton : Qt::RightButton);
            return true;
        default:
            return false;
    }
}
