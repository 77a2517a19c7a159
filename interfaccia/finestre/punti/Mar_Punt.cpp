/*
 * Runs the window that lists the points and legs of a broken line, with a recall bar above and a
 * status bar below. Commands call the core, and the listener registered by the constructor brings
 * results back: RiempiLista rebuilds the list and AggiornaBarraStato the status texts, ticks and
 * parameter names. The published line is kept in lista, which feeds the exports and decides
 * whether their commands are enabled, so list and copy must change together. Attiva refreshes the
 * line when the window is activated, except on return from a modal dialog. Bars and panel are
 * placed by hand in Disponi.
 */
#include "interfaccia/finestre/punti/Mar_Punt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStyle>
#include <algorithm>
#include <array>
#include <utility>

#include "interfaccia/corredo/Mar_Appunti.h"
#include "interfaccia/corredo/Mar_Comandi.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/finestre/punti/Mar_DisegnoPunti.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/esportazioni/NomeTraversata.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"
#include "nucleo/spezzata/ComandiPunti.h"
#include "nucleo/spezzata/ParametriSpezzata.h"

namespace {

// The initial size counts the client area without the menu bar, whose height the constructor adds
// to it. AltezzaIniziale also gives the least height in DisponiFinestra.
constexpr int LarghezzaIniziale = 538;
constexpr int AltezzaIniziale = 289;
constexpr int AltezzaBarra = 19;
// The list and its header stand BordoPannello + 1 = 5 pixels inside the panel; the extra pixel is
// the panel's frame line.
constexpr int BordoPannello = 4;
// Width of the main window's schema panel when it cannot be asked.
constexpr int LarghezzaSchema = 505;

// The texts of the bars' sections at creation, in the language in use: the initial widths.
std::vector<TSezioneHeader> SezioniRichiamo() {
    // Traduttori: "Risp" is short for the distance saved by the composite track.
    return {{QStringLiteral("DLon"), 34}, {QStringLiteral("DLonAV"), 48}, {QTr("Risp"), 29}};
}
std::vector<TSezioneHeader> SezioniColonne() {
    // Traduttori: the column heads of the points list: point, latitude, longitude; course,
    // distance, time interval; zone time and date; GMT and date.
    return {{QTr("Punti (Pt  Lat  Lon)"), 96},
            {QTr("Percorso (Rv  ml  Dt)"), 106},
            {QTr("Ora locale (tf  del)"), 91},
            {QTr("Ora GMT (Tm  del)"), 96}};
}
// Used twice: for the widths and texts at creation, and by Attiva to put the first three heads
// back when there is no line to show.
std::vector<TSezioneHeader> SezioniStato() {
    return {{QTr("Metodo"), 44},
            {QStringLiteral("NrPt"), 29},
            {QStringLiteral("DLonP"), 41},
            {QTr(SuggerimentoVuoto), 82}};
}

// Gives the look the three bars share. The kind of border, the gradient and the face colour differ
// between them and are left to the caller. The bar belongs to `padre`, which deletes it.
TShadeHeader* NuovaBarra(QWidget* padre, const char* nome, std::vector<TSezioneHeader> sezioni) {
    auto* h = new TShadeHeader(padre);
    h->setObjectName(QString::fromLatin1(nome));
    h->SetSections(std::move(sezioni));
    h->SetBorderStyle(bsNone);
    h->SetBorderColor(ColoreArgento);
    h->SetBorderHi(ColoreBianco);
    h->SetBorderLo(ColoreGrigio);
    h->SetColorBack(ColoreArgento);
    h->SetColorFore(ColoreFinestra);
    h->SetColorSteps(16);
    h->SetTextStyle(tsLowered);
    h->setFont(FontProgramma());
    return h;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation.

TfrmPunti::TfrmPunti(QWidget* principale, const QWidget* pannelloSchema)
    : QMainWindow(nullptr), principale(principale), pannelloSchema(pannelloSchema) {
    setObjectName(QStringLiteral("frmPunti"));
    setWindowTitle(QTr("Marivo: Modulo Punti"));
    setFont(FontProgramma());

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientPunti"));
    setCentralWidget(client);
    // From here on eventFilter can be called while the rest of the window does not exist yet,
    // which is why it tests lstPunti first.
    client->installEventFilter(this);

    hhFix = NuovaBarra(client, "hhFix", SezioniRichiamo());
    hhFix->SetBorderKind(bkColor);
    hhFix->SetGradientStyle(gsSVert);
    hhFix->SetColor(ColoreArgento);
    ImpostaSuggerimento(hhFix, QTr("Barra di richiamo"));

    pnlPunti = new QFrame(client);
    pnlPunti->setObjectName(QStringLiteral("pnlPunti"));
    pnlPunti->setFrameShape(QFrame::Box);
    pnlPunti->setFrameShadow(QFrame::Plain);
    pnlPunti->setLineWidth(1);
    pnlPunti->installEventFilter(this);

    hhPunti = NuovaBarra(pnlPunti, "hhPunti", SezioniColonne());
    hhPunti->SetBorderKind(bkNone);
    hhPunti->SetGradientStyle(gsNone);
    hhPunti->SetColor(ColoreFinestra);
    // The delegate reads the section widths while painting, so a repaint is enough to move the
    // columns; the items need no change. The list is created just below, and the lambda looks the
    // member up when it runs.
    connect(hhPunti, &TShadeHeader::Sized, this, [this] { lstPunti->viewport()->update(); });

    lstPunti = new QListWidget(pnlPunti);
    lstPunti->setObjectName(QStringLiteral("lstPunti"));
    lstPunti->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Holds because the delegate gives the same size for every index; rows of different heights
    // would break it.
    lstPunti->setUniformItemSizes(true);
    lstPunti->setFrameShape(QFrame::NoFrame);
    lstPunti->setFont(FontProgramma());
    // A view does not take ownership of its delegate, so the window is passed as its parent and
    // deletes it.
    lstPunti->setItemDelegate(new TDisegnoRiga(lstPunti, hhPunti, this));
    lstPunti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse events of a scroll area arrive at its viewport, not at the list itself, so the filter
    // for the right-click copy goes there.
    lstPunti->viewport()->installEventFilter(this);
    ColoreSfondo(lstPunti->viewport(), ColoreBianco);
    ImpostaSuggerimento(lstPunti, QTr("[Click] Selezioni; [Click-Ds] Copi selezionati. "
                                      "<Shift>+[Click-Ds] copi tutti"));

    hhVar = NuovaBarra(client, "hhVar", SezioniStato());
    hhVar->SetBorderKind(bkColor);
    hhVar->SetGradientStyle(gsSVert);
    hhVar->SetColor(ColoreArgento);
    ImpostaSuggerimento(hhVar, QTr("Barra di stato"));

    // The commands must exist before the layout below, since DisponiFinestra asks the two option
    // items whether the bars are visible.
    CreaComandi();

    suggerimenti = TSuggerimenti::Attivo();
    if (suggerimenti) {
        // The destination captures this window, so its identifier is kept for the destructor to
        // remove it. The hint is also stored, because it has to be fitted again whenever the width
        // of its section changes.
        destinazione = suggerimenti->AggiungiDestinazione([this](const QString& testo) {
            suggerimento = testo;
            MostraSuggerimento();
        });
    }

    // The listener that was in place is kept and put back by the destructor. Both callbacks
    // capture this window and must not outlive it.
    ascoltatorePrecedente = ImpostaAscoltatoreSpezzata(
        {[this](int m) { RiempiLista(m); }, [this](int m) { AggiornaBarraStato(m); }});

    // The column widths are set before the layout, and DisponiFinestra(false) places the bars
    // without moving or resizing the window.
    ColoreGradiente(true);
    resize(LarghezzaIniziale, AltezzaIniziale + menuBar()->sizeHint().height());
    LarghezzeColonne();
    DisponiFinestra(false);
}

// Both registrations hold callbacks into this object, so they are withdrawn here, before its
// members are destroyed.
TfrmPunti::~TfrmPunti() {
    ImpostaAscoltatoreSpezzata(std::move(ascoltatorePrecedente));
    if (suggerimenti) suggerimenti->RimuoviDestinazione(destinazione);
}

void TfrmPunti::CreaComandi() {
    // The enumerators follow the order of the rows in Menu, and a command names its menu by one of
    // them. A menu added or moved needs the same change in both.
    enum { mnFile, mnFunzioni, mnMetodo, mnParametri, mnOpzioni, mnGuida };
    static constexpr TMenuComandi Menu[] = {
        {"mnuFile", N_("&File")},       {"mnuFunzioni", N_("Fun&zioni")},
        {"mnuMetodo", N_("&Metodo")},   {"mnuParametri", N_("&Parametri")},
        {"mnuOpzioni", N_("&Opzioni")}, {"mnuGuida", N_("&Guida")},
    };
    // These two actions are needed just to fill metodi below; the other `.Voce` targets are
    // members because later code enables, renames or reads them.
    QAction* mnuM_Cov = nullptr;
    QAction* mnuM_Ecm = nullptr;
    // Takes a pointer to the member, not the function it holds, so the link is looked up at the
    // click. Links given later by ImpostaCollegamenti therefore work with the menu already built,
    // and an empty one does nothing.
    const auto collegamento = [this](std::function<void()> TCollegamentiPunti::*c) {
        return [this, c] {
            if (collegamenti.*c) (collegamenti.*c)();
        };
    };
    const auto metodo = [this](int m) { return [this, m] { ScegliMetodoMenu(m); }; };
    const TComando comandi[] = {
        {.Menu = mnFile,
         .Nome = "mnuF_Mari",
         .Testo = N_("Marivo"),
         .Tasto = Qt::Key_F6,
         .Suggerimento = N_("Richiami il modulo Marivo"),
         .Azione = collegamento(&TCollegamentiPunti::MostraMarivo)},
        {.Menu = mnFile,
         .Nome = "mnuF_Carta",
         .Testo = N_("Carta"),
         .Tasto = Qt::Key_F8,
         .Suggerimento = N_("Richiami il modulo Carta"),
         .Azione = collegamento(&TCollegamentiPunti::MostraCarta),
         .Separatore = true,
         .Voce = &mnuF_Carta},
        {.Menu = mnFile,
         .Nome = "mnuF_CopiaT",
         .Testo = N_("&Copia tutto"),
         .Tasto = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Insert),
         .Suggerimento = N_("Copi tutti gli elementi della spezzata"),
         .Azione = [this] { Copia(true); }},
        {.Menu = mnFile,
         .Nome = "mnuF_CopiaS",
         .Testo = N_("Copia &selezionati"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_Insert),
         .Suggerimento = N_("Copi gli elementi selezionati"),
         .Azione = [this] { Copia(false); }},
        {.Menu = mnFile,
         .Nome = "mnuF_Gpx",
         .Testo = N_("Esporta GPX..."),
         .Suggerimento = N_("Esporti la spezzata come rotta GPX per il plotter"),
         .Azione = [this] { EsportaGpxMenu(); },
         .Voce = &mnuF_Gpx},
        {.Menu = mnFile,
         .Nome = "mnuF_Pdf",
         .Testo = N_("Piano di traversata (PDF)..."),
         .Suggerimento = N_("Salvi il piano di traversata in un file PDF da stampare"),
         .Azione = [this] { PianoPdfMenu(); },
         .Voce = &mnuF_Pdf},

        {.Menu = mnFunzioni,
         .Nome = "mnuZ_Rpl",
         .Testo = N_("Riepilogo..."),
         .Tasto = Qt::Key_F7,
         .Suggerimento = N_("Visualizzi finestra con riepilogo spezzata"),
         .Azione = collegamento(&TCollegamentiPunti::ApriRiepilogo),
         .Separatore = true},
        {.Menu = mnFunzioni,
         .Nome = "mnuZ_Fin",
         .Testo = N_("Finestra"),
         .Tasto = Qt::Key_F2,
         .Suggerimento = N_("Dimensioni e riposizioni finestra"),
         .Azione = [this] { DisponiFinestra(true); }},

        {.Menu = mnMetodo,
         .Nome = "mnuM_Aut",
         .Testo = N_("Automatico"),
         .Tasto = Qt::Key_F10,
         .Suggerimento = N_("Reimposti metodo e parametri"),
         .Azione = metodo(mtAutomatico)},
        {.Menu = mnMetodo,
         .Nome = "mnuM_Cov",
         .Testo = N_("&Coordinate del vertice"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_C),
         .Suggerimento = N_("Imposti metodo evidenziato"),
         .Azione = metodo(mtCoordinateVertice),
         .Voce = &mnuM_Cov},
        {.Menu = mnMetodo,
         .Nome = "mnuM_Pli",
         .Testo = N_("Parallelo &Limite"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_L),
         .Suggerimento = N_("Imposti metodo evidenziato"),
         .Azione = metodo(mtParalleloLimite),
         .Voce = &mnuM_Pli},
        {.Menu = mnMetodo,
         .Nome = "mnuM_Ecm",
         .Testo = N_("&Equazione del circolo massimo"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_E),
         .Suggerimento = N_("Imposti metodo evidenziato"),
         .Azione = metodo(mtEquazioneCircolo),
         .Voce = &mnuM_Ecm},
        {.Menu = mnMetodo,
         .Nome = "mnuM_Mpr",
         .Testo = N_("&Pratico"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_P),
         .Suggerimento = N_("Imposti metodo evidenziato"),
         .Azione = metodo(mtPratico),
         .Voce = &mnuM_Mpr},

        {.Menu = mnParametri,
         .Nome = "mnuP_NrPt",
         .Testo = N_("NrPt..."),
         .Tasto = Qt::Key_F3,
         .Suggerimento = N_("Imposti il numero dei punti"),
         .Azione = [this] { ImpostaParametro(ppNrPt); },
         .Voce = &mnuP_NrPt},
        {.Menu = mnParametri,
         .Nome = "mnuP_DLonP",
         .Testo = N_("DLonP..."),
         .Tasto = Qt::Key_F4,
         .Suggerimento = N_("Imposti la differenza di longitudine tra i punti"),
         .Azione = [this] { ImpostaParametro(ppDLonP); },
         .Separatore = true,
         .Voce = &mnuP_DLonP},
        {.Menu = mnParametri,
         .Nome = "mnuP_LatLim",
         .Testo = N_("Latitudine Limite..."),
         .Tasto = Qt::Key_F5,
         .Suggerimento = N_("Imposti latitudine parallelo limite"),
         .Azione = [this] { ImpostaLatLim(); },
         .Voce = &mnuP_LatLim},

        {.Menu = mnOpzioni,
         .Nome = "mnuZ_Ric",
         .Testo = N_("&Richiamo"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_R),
         .Suggerimento = N_("Visualizzi/Nascondi la barra di richiamo"),
         .Azione = [this] { DisponiFinestra(false); },
         .Spunta = true,
         .Voce = &mnuZ_Ric},
        {.Menu = mnOpzioni,
         .Nome = "mnuZ_Sts",
         .Testo = N_("&Status"),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_S),
         .Suggerimento = N_("Visualizzi/Nascondi la barra di stato"),
         .Azione = [this] { DisponiFinestra(false); },
         .Spunta = true,
         .Voce = &mnuZ_Sts},

        {.Menu = mnGuida,
         .Nome = "mnuG_Gda",
         .Testo = N_("Guida..."),
         .Suggerimento = N_("Come usare la guida del programma"),
         .Azione = [] { MessaggioGuida(); }},
        {.Menu = mnGuida,
         .Nome = "mnuG_Tut",
         .Testo = N_("Tutore..."),
         .Suggerimento = N_("Come usare il tutore del programma"),
         .Azione = [] { MessaggioTutore(); },
         .Separatore = true},
        {.Menu = mnGuida,
         .Nome = "mnuG_Inf",
         .Testo = N_("Info sul &Modulo.."),
         .Tasto = QKeySequence(Qt::CTRL | Qt::Key_M),
         .Suggerimento = N_("Visualizzi le informazioni sul modulo"),
         .Azione = collegamento(&TCollegamentiPunti::MostraInfo)},
    };
    CreaMenu(menuBar(), Menu, comandi);
    // The position matters: AggiornaSpunte ticks metodi[i] for method i + 1. CreaMenu has to run
    // first, as it fills the four pointers through `.Voce`.
    metodi = {mnuM_Cov, mnuM_Pli, mnuM_Ecm, mnuM_Mpr};
    // The ticks follow the method in force, not the clicks.
    for (QAction* a : metodi) a->setCheckable(true);
    // The Carta command stays off until ImpostaCollegamenti supplies its function, and the two
    // exports until there is a line to write.
    mnuF_Carta->setEnabled(false);
    AbilitaEsportazioni();
}

void TfrmPunti::ImpostaCollegamenti(TCollegamentiPunti c) {
    collegamenti = std::move(c);
    mnuF_Carta->setEnabled(static_cast<bool>(collegamenti.MostraCarta));
}

// ---------------------------------------------------------------------------------------------
// Activation and the core's listener.

void TfrmPunti::Mostra() {
    // The line is refreshed before the window appears, so it does not open on an old list.
    Attiva();
    // The activation that follows the showing finds the line current.
    saltaAttivazione = true;
    show();
    raise();
    activateWindow();
}

// Brings the line up to date, then reads from the core the recall texts and which methods can be
// used now. When no line is possible it empties all that depends on one; the outcome goes back to
// the caller.
TEsitoAttivazione TfrmPunti::Attiva() {
    const TEsitoAttivazione esito = AttivaSpezzata();
    const auto richiamo = TestiRichiamo();
    for (int i = 0; i < 3; ++i) hhFix->SetSectionText(i, Testo(richiamo[i]));
    // The minimum widths repeat those of SezioniRichiamo, so a bar widened by a long text shrinks
    // back when the text gets short.
    AdattaSezioni(hhFix, {34, 48, 29});
    mnuP_LatLim->setEnabled(MetodoDisponibile(mtParalleloLimite));
    mnuM_Pli->setEnabled(MetodoDisponibile(mtParalleloLimite));
    mnuM_Mpr->setEnabled(MetodoDisponibile(mtPratico));
    if (esito == eaImpossibile) {
        // No broken line for this route: an old line of another route must not stay on show.
        lista = {};
        // The items go together with lista, emptied just above: a copy reads the items, an export
        // reads lista. Method 0 matches no entry of metodi, so AggiornaSpunte will clear all four
        // ticks.
        lstPunti->clear();
        metodoMostrato = 0;
        {
            const auto sezioni = SezioniStato();
            // Section 3 is left out because it holds the hint, which does not depend on the line.
            for (int i = 0; i < 3; ++i) hhVar->SetSectionText(i, sezioni[i].Testo);
        }
        AggiornaSpunte();
        AbilitaEsportazioni();
    }
    return esito;
}

// Rows alternate between points and legs: an even k is point k / 2, an odd k the leg of the same
// index. Row 4 thus takes CampiPunto(lista, 2) and row 5 CampiTratto(lista, 2). The item's text is
// the whole line, used for copying; the roles hold what the delegate paints.
void TfrmPunti::RiempiLista(int metodo) {
    lista = ListaPunti(metodo);
    const std::vector<std::string> righe = RigheLista(lista);
    // Repainting is held back while the items are replaced and must be turned on again after the
    // loop, or the list would stay frozen on screen.
    lstPunti->setUpdatesEnabled(false);
    lstPunti->clear();
    for (std::size_t k = 0; k < righe.size(); ++k) {
        auto* voce = new QListWidgetItem(Testo(righe[k]));
        const int i = static_cast<int>(k / 2);
        const auto campi = k % 2 == 0 ? CampiPunto(lista, i) : CampiTratto(lista, i);
        voce->setData(RuoloCampi, QStringList{Testo(campi[0]), Testo(campi[1]), Testo(campi[2])});
        voce->setSizeHint(QSize(0, AltezzaRigaPunti));
        voce->setData(RuoloTipo, TipoRiga(lista, static_cast<int>(k)));
        lstPunti->addItem(voce);
    }
    lstPunti->setUpdatesEnabled(true);
    AbilitaEsportazioni();
    // Laid out at once, so that the line is there for whatever asks next (a copy, a picture).
    lstPunti->doItemsLayout();
}

// Records the method in force, which AggiornaSpunte and ScegliMetodoMenu then compare with. It
// must be set before the ticks are refreshed at the end.
void TfrmPunti::AggiornaBarraStato(int metodo) {
    metodoMostrato = metodo;
    hhVar->SetSectionText(0, Testo(FormattaValore(tvMetodo, metodo, svCalcolato)));
    const auto parametri = TestiParametri(metodo);
    hhVar->SetSectionText(1, Testo(parametri[0]));
    hhVar->SetSectionText(2, Testo(parametri[1]));
    // The first three sections get their widths before the hint is fitted, since the hint has just
    // the room they leave.
    AdattaSezioni(hhVar, {44, 29, 41});
    MostraSuggerimento();
    const bool pratico = metodo == mtPratico;
    // Traduttori: the parameters' symbols: distance (DmP) and time (DtP) between two
    // alterations of course of the practical method.
    mnuP_NrPt->setText(pratico ? QTr("DmP...") : QTr("NrPt..."));
    mnuP_NrPt->setStatusTip(pratico ? QTr("Imposti il cambio rotta con un cammino costante")
                                    : QTr("Imposti il numero dei punti"));
    mnuP_DLonP->setText(pratico ? QTr("DtP...") : QTr("DLonP..."));
    mnuP_DLonP->setStatusTip(
        pratico ? QTr("Imposti il cambio rotta con un intervallo dii tempo costante")
                : QTr("Imposti la differenza di longitudine tra i punti"));
    AggiornaSpunte();
}

// Sets every tick from metodoMostrato: 3 ticks metodi[2] and clears the others, 0 clears them all.
// A click toggles a checkable action by itself, so this also has to run when the method has not
// changed.
void TfrmPunti::AggiornaSpunte() {
    for (std::size_t i = 0; i < metodi.size(); ++i) {
        metodi[i]->setChecked(static_cast<int>(i) + 1 == metodoMostrato);
    }
}

// Needed after a change of the hint, of the other sections or of the window's width, because the
// cut depends on the room at that moment.
void TfrmPunti::MostraSuggerimento() {
    // The hint takes what the other sections leave; a longer one is cut with an ellipsis and
    // read whole in the bar's tip.
    hhVar->SetSectionTextFitted(3, suggerimento);
}

// With a minimum of 48, a text 45 pixels wide gives 45 + 10 = 55, and one of 30 gives 48. Sections
// beyond `minime` keep their width, but their text still joins the tip.
void TfrmPunti::AdattaSezioni(TShadeHeader* barra, const std::vector<int>& minime) {
    // A text longer than its section widens it: the recall bar's and the method's texts are read
    // whole, never cut. The last section takes what is left, and the bar's tip gives it all.
    const QFontMetrics fm(barra->font());
    QStringList testi;
    for (int i = 0; i < barra->SectionCount(); ++i) {
        testi << barra->SectionText(i);
        if (i < static_cast<int>(minime.size())) {
            barra->SetSectionWidth(i, std::max(minime[static_cast<std::size_t>(i)],
                                               fm.horizontalAdvance(barra->SectionText(i)) + 10));
        }
    }
    barra->setToolTip(testi.join(QStringLiteral("   ")));
}

// ---------------------------------------------------------------------------------------------
// Commands.

void TfrmPunti::ScegliMetodoMenu(int metodo) {
    // The item already ticked changes nothing; its tick stays.
    if (metodo != mtAutomatico && metodo == metodoMostrato) {
        // The click has just toggled the item off, so its tick is put back.
        AggiornaSpunte();
        return;
    }
    // The core marks a chosen method entered in the schema directly; the main window's label is
    // told, so that it shows the colour of an entered value.
    if (ScegliMetodo(metodo)) AggiornaElemento(elMetodo);
    // Runs whatever ScegliMetodo answers: if the method was not taken, the tick set by the click
    // goes back to the method in force.
    AggiornaSpunte();
}

void TfrmPunti::ImpostaParametro(int parametro) {
    InserisciParametro(parametro);
}

void TfrmPunti::ImpostaLatLim() {
    InserisciLatLim();
}

// Rows are gathered from top to bottom, so the copy follows the order of the list and not that of
// the clicks. Each line ends in CR LF, the last included; an empty list gives an empty text.
std::string TfrmPunti::TestoCopia(bool tutto) const {
    std::vector<int> righe;
    for (int i = 0; i < lstPunti->count(); ++i) {
        if (!tutto && lstPunti->item(i)->isSelected()) righe.push_back(i);
    }
    // Reached both when everything is asked for and when nothing is selected, so a copy of the
    // selection with none made takes the whole list.
    if (righe.empty()) {
        for (int i = 0; i < lstPunti->count(); ++i) righe.push_back(i);
    }
    std::string testo;
    for (int i : righe) testo += lstPunti->item(i)->text().toStdString() + "\r\n";
    return testo;
}

void TfrmPunti::Copia(bool tutto) {
    ScriviAppunti(TestoCopia(tutto));
}

// Returns the function replaced, so that a caller can put it back. An empty one restores
// ChiediFileDaSalvare, and chiediFile can then be called without a test.
TChiediFile TfrmPunti::ImpostaChiediFile(TChiediFile chiedi) {
    return std::exchange(chiediFile, chiedi ? std::move(chiedi) : TChiediFile(ChiediFileDaSalvare));
}

// Has to be called after each change of lista or scriviPiano. The PDF command needs both a line
// and a writer, the GPX one just the line.
void TfrmPunti::AbilitaEsportazioni() {
    const bool linea = !lista.Punti.empty();
    mnuF_Gpx->setEnabled(linea);
    mnuF_Pdf->setEnabled(linea && scriviPiano);
}

// `estensione` includes its dot: ".gpx" goes whole into the proposed name and as "gpx" to the
// dialog. It must not be empty, since substr(1) would throw. Without a line nothing is asked or
// written.
void TfrmPunti::Esporta(std::string_view titolo, std::string_view estensione, const QString& filtro,
                        TScriviEsportazione scrivi) {
    if (lista.Punti.empty()) return;
    // The line is the list's as published now: taken before the dialog, which lets the
    // window be activated again behind it.
    const TListaPunti linea = lista;
    const QString cartella = CartellaProposta(cartellaEsportazioni);
    const QString proposto = QDir(cartella).filePath(Testo(NomeFileProposto(estensione)));
    const QString nome =
        chiediFile(this, QTr(titolo), proposto, filtro, Testo(std::string(estensione.substr(1))));
    // An empty name means that no file was chosen; the folder remembered so far stays.
    if (nome.isEmpty()) return;
    // The folder is remembered after a successful write, so a failed one does not change what the
    // next dialog proposes.
    if (scrivi(QDir::toNativeSeparators(nome).toStdString(), linea)) {
        cartellaEsportazioni = QFileInfo(nome).path();
    }
}

void TfrmPunti::EsportaGpxMenu() {
    Esporta(TitoloEsportaGpx, ".gpx", QTr("Rotte GPX (*.gpx)"), EsportaGpx);
}

void TfrmPunti::PianoPdfMenu() {
    if (scriviPiano) Esporta(titoloPiano, ".pdf", QTr("Documenti PDF (*.pdf)"), scriviPiano);
}

// The command can change state at once if a line is already on show, hence the refresh; a null
// writer turns it off.
void TfrmPunti::ImpostaPianoPdf(std::string_view titolo, TScriviEsportazione scrivi) {
    titoloPiano = titolo;
    scriviPiano = scrivi;
    AbilitaEsportazioni();
}

// ---------------------------------------------------------------------------------------------
// Layout and options.

void TfrmPunti::LarghezzeColonne() {
    // Measured with the same font and function as the delegate's own columns, so the sections are
    // wide enough for what it paints. Sections 2 and 3 both hold a time and a date and share one
    // width.
    const TColonne c = Colonne(QFontMetrics(FontProgramma()));
    hhPunti->SetSectionWidth(0, c.Sezione0);
    hhPunti->SetSectionWidth(1, c.Sezione1);
    hhPunti->SetSectionWidth(2, c.Sezione2);
    hhPunti->SetSectionWidth(3, c.Sezione2);
}

bool TfrmPunti::RichiamoVisibile() const {
    return mnuZ_Ric->isChecked();
}

// QAction::setChecked emits toggled but not triggered, so the layout is asked for here explicitly;
// the same holds for ImpostaStatus.
void TfrmPunti::ImpostaRichiamo(bool visibile) {
    mnuZ_Ric->setChecked(visibile);
    DisponiFinestra(false);
}

bool TfrmPunti::StatusVisibile() const {
    return mnuZ_Sts->isChecked();
}

void TfrmPunti::ImpostaStatus(bool visibile) {
    mnuZ_Sts->setChecked(visibile);
    DisponiFinestra(false);
}

// With false it just shows or hides the bars and places the contents again; with true it first
// gives the window its standard size and position too.
void TfrmPunti::DisponiFinestra(bool completa) {
    hhFix->setVisible(RichiamoVisibile());
    hhVar->setVisible(StatusVisibile());
    if (completa) {
        // As wide as the main window's schema, and never narrower than the four columns beside
        // the list's scroll bar.
        int colonne = 2 * (BordoPannello + 1) + 4 +
                      lstPunti->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstPunti);
        // The starting value is 2 * (4 + 1) + 4 = 14 plus the scroll bar; with a bar of 16 the
        // sections are added to 30. Sections dragged wider therefore widen the window at the next
        // full layout.
        for (int i = 0; i < hhPunti->SectionCount(); ++i) colonne += hhPunti->SectionWidth(i);
        const int larghezza =
            std::max(pannelloSchema ? pannelloSchema->width() : LarghezzaSchema, colonne);
        // By the outer rectangles: the window's frame ends 6 pixels above the main window's,
        // at the right edge of the usable area.
        Colloca(this, [this, larghezza](const QRect& area, const QMargins& cornice) {
            const int sotto = principale ? Esterno(principale).height() : 0;
            // In an area 1000 high, with a main window 400 high outside, this gives 1000 - 400 - 6
            // = 594. When little room is left the height stops at 289 / 2 = 144 plus the frame.
            const int altezza = std::max(AltezzaIniziale / 2 + cornice.top() + cornice.bottom(),
                                         area.height() - sotto - 6);
            const int esterna = larghezza + cornice.left() + cornice.right();
            // QRect::right() is the last column inside, hence the + 1: with right() at 1919 and an
            // outer width of 546 the window starts at 1374 and ends on column 1919.
            return DentroArea(QRect(area.right() + 1 - esterna, area.top(), esterna, altezza),
                              area);
        });
    }
    // A hidden window lays out its client area only when shown: the bars are placed now.
    if (layout()) layout()->activate();
    Disponi();
}

// A hidden bar gives its strip to the panel. With a client 289 high and both bars shown, alto is
// 19 and basso 270, the panel gets 251 and the list 251 - 10 - 19 = 222. The max calls keep sizes
// from going negative in a very small window.
void TfrmPunti::Disponi() {
    const int larghezza = client->width();
    int alto = 0;
    int basso = client->height();
    if (RichiamoVisibile()) {
        hhFix->setGeometry(0, 0, larghezza, AltezzaBarra);
        alto = AltezzaBarra;
    }
    if (StatusVisibile()) {
        basso -= AltezzaBarra;
        hhVar->setGeometry(0, basso, larghezza, AltezzaBarra);
    }
    pnlPunti->setGeometry(0, alto, larghezza, std::max(0, basso - alto));
    const int bordo = BordoPannello + 1;
    const int dentro = std::max(0, larghezza - 2 * bordo);
    hhPunti->setGeometry(bordo, bordo, dentro, AltezzaBarra);
    lstPunti->setGeometry(bordo, bordo + AltezzaBarra, dentro,
                          std::max(0, pnlPunti->height() - 2 * bordo - AltezzaBarra));
    // The width of the last section may have changed with the bar, so the hint is cut again to
    // fit.
    MostraSuggerimento();
}

void TfrmPunti::ColoreGradiente(bool attivo) {
    const QColor colore = ColoreFinestraGradiente(attivo);
    ColoreSfondo(this, colore);
    ColoreSfondo(client, colore);
    ColoreSfondo(pnlPunti, colore);
    // Face and fore colour are set alike, so the header over the list blends into the panel around
    // it.
    hhPunti->SetColor(colore);
    hhPunti->SetColorFore(colore);
    // The recall and status bars keep their silver face in both looks.
    SfumaturaGradiente(*hhFix, attivo, ColoreArgento);
    SfumaturaGradiente(*hhVar, attivo, ColoreArgento);
}

// ---------------------------------------------------------------------------------------------
// Events.

void TfrmPunti::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // The client has no layout of its own for the bars and the panel, so they would keep their old
    // places without this call.
    Disponi();
}

bool TfrmPunti::event(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::WindowActivate:
            // The flag serves for one activation: it is cleared here, and the next activation
            // refreshes the line again unless a modal dialog caused the loss.
            if (saltaAttivazione) {
                saltaAttivazione = false;
            } else {
                Attiva();
            }
            break;
        case QEvent::WindowDeactivate:
            // Lost to a dialog (a message, the keypad, the summary): coming back is no new
            // activation.
            saltaAttivazione = QApplication::activeModalWidget() != nullptr;
            break;
        default:
            break;
    }
    return QMainWindow::event(evento);
}

bool TfrmPunti::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (!lstPunti) return QMainWindow::eventFilter(oggetto, evento);  // still being built
    if (oggetto == lstPunti->viewport() &&
        (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease ||
         tipo == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) return false;  // the list's own selection
        // Presses and double clicks of the other buttons are swallowed and the release does the
        // copy. With Shift alone held, the second call replaces the clipboard text with the whole
        // list; Shift with Ctrl or Alt leaves the first copy.
        if (tipo == QEvent::MouseButtonRelease) {
            Copia(false);
            const Qt::KeyboardModifiers stato =
                m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (stato == Qt::ShiftModifier) Copia(true);
        }
        return true;  // the right button leaves the selection as it is
    }
    // A left press on the bare client or panel puts the columns back to their measured widths;
    // another button gives the window its standard size and place, as the Finestra command does.
    if ((oggetto == client || oggetto == pnlPunti) && tipo == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::LeftButton) {
            LarghezzeColonne();
            lstPunti->viewport()->update();
        } else {
            DisponiFinestra(true);
        }
        return true;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}
