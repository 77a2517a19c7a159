/*
 * Builds the main window and turns mouse and key events into commands on the schema. Widgets that
 * react to the mouse are listed in controlli with a role; eventFilter finds the widget there,
 * EventoMouse decides whether press and release make a click, and Clic or DoppioClic acts by role.
 * Keys act on release, through TastoRilasciato, and work on the current selection. Value labels
 * are not written by the editing methods: the observer set in the constructor calls
 * AggiornaEtichetta for the element that changed. Size and place go through DisponiFinestra, which
 * reads the menu ticks, and then Disponi, which lays out the inside.
 */
#include "interfaccia/programma/Mar_Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <algorithm>

#include "interfaccia/corredo/Mar_Appunti.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"

// ---------------------------------------------------------------------------------------------
// Geometry of the window.

namespace {

// The heights stack from top to bottom: with both bars shown the client area is 24 + 171 + 21 =
// 216 pixels high, and DisponiFinestra leaves out the term of a hidden bar.
constexpr int AltezzaIcone = 24;
constexpr int LarghezzaPannello = 505;
constexpr int AltezzaPannello = 171;
constexpr int AltezzaStato = 21;
constexpr int BandeStato = 12;
// Section 0 of the status bar is at least this wide, and as wide as the file name it shows.
constexpr int LarghezzaSezioneFile = 58;
constexpr int LarghezzaSezioneSuggerimento = 82;

// Indexed by schema group. Groups 1 and 2 are two columns of the same route frame, which starts at
// x 128 and is 249 wide.
constexpr int XDidascalia[4] = {20, 140, 268, 396};
constexpr int XValore[4] = {52, 180, 308, 428};
// A value label reaches at least to the end of its column, so that a click beside a short text
// (an empty speed is " . ") still lands on the value and not on the panel, which would change the
// copy states.
constexpr int LarghezzaMinimaValore[4] = {65, 82, 65, 65};
// Departure and arrival rows stand in three pairs, the route rows in a block of three, one of two
// and one alone. RigaElemento picks the table, so both need an entry for every element index.
constexpr int RigheEstremi[6] = {27, 42, 63, 78, 99, 114};
constexpr int RighePercorso[6] = {27, 42, 57, 78, 93, 114};
// lblMetodo: from x 204 to the inside of the route frame, its text centred.
constexpr int XMetodo = 204;
constexpr int LarghezzaMetodo = 171;

// The first three frames are also indexed by caption group, to centre the captions above them; the
// fourth holds the description strip.
constexpr QRect Riquadri[4] = {
    {8, 15, 113, 121}, {128, 15, 249, 121}, {384, 15, 113, 121}, {8, 144, 489, 19}};
constexpr const char* NomiRiquadri[4] = {"shpPartenza", "shpPercorso", "shpArrivo",
                                         "shpDescrizione"};

// A nullptr marks the cell that has no element. CreaPannello skips it, so its pointers in
// didascalie and valori stay null, and the methods that index those arrays by element test for
// that.
constexpr const char* NomiDidascalie[4][6] = {
    {"lblPar_La", "lblPar_Lo", "lblPar_tfOra", "lblPar_tfDel", "lblPar_TmOra", "lblPar_TmDel"},
    {"lblPer_Rv", "lblPer_Vp", "lblPer_Ri", "lblPer_V1La", "lblPer_V1Lo", "lblPer_Me"},
    {"lblPer_Ml", "lblPer_Dt", "lblPer_mo", "lblPer_V2La", "lblPer_V2Lo", nullptr},
    {"lblArr_La", "lblArr_Lo", "lblArr_tfOra", "lblArr_tfDel", "lblArr_TmOra", "lblArr_TmDel"},
};
// The empty cell must be the same as in NomiDidascalie: CreaPannello tests the caption's name
// alone before it uses both.
constexpr const char* NomiValori[4][6] = {
    {"lblPaLa", "lblPaLo", "lblPaOraF", "lblPaDataF", "lblPaOraG", "lblPaDataG"},
    {"lblRv", "lblVp", "lblRi", "lblV1La", "lblV1Lo", "lblMetodo"},
    {"lblMl", "lblDt", "lblMo", "lblV2La", "lblV2Lo", nullptr},
    {"lblArLa", "lblArLo", "lblArOraF", "lblArDataF", "lblArOraG", "lblArDataG"},
};
constexpr const char* NomiGruppi[3] = {"lblPartenza", "lblPercorso", "lblArrivo"};
constexpr const char* TestiGruppi[3] = {N_("Partenza"), N_("Percorso"), N_("Arrivo")};

// This is the text shown in the status bar. SalvaAvvio and Leggi reach the file through NomeAvvio,
// so a change here alone changes the display and not the file.
constexpr const char* NomeFileAvvio = "marivo.dat";

int RigaElemento(int gruppo, int elemento) {
    return (gruppo == grPartenza || gruppo == grArrivo) ? RigheEstremi[elemento]
                                                        : RighePercorso[elemento];
}

// A value label's palette holds the colours of the three states, each in a role of its own, and
// the label draws its text with the role of its value's state: a new state is a new foreground
// role, not a new palette (which Qt resolves against the panel's and hands down at some cost).
// A plain-text label draws with its foreground role alone, so the other two stay unseen.
QPalette::ColorRole RuoloStato(std::int8_t stato) {
    // Any state that is neither entered nor computed falls through to WindowText.
    if (Inserito(stato)) return QPalette::Text;
    if (Calcolato(stato)) return QPalette::BrightText;
    return QPalette::WindowText;
}

QPalette PaletteValori() {
    // Only these roles are set: every other one still follows the panel.
    QPalette p;
    // The roles are asked of RuoloStato and not named again, so the palette and AggiornaEtichetta
    // cannot disagree about which role carries which state.
    p.setColor(RuoloStato(svInserito), ColoreBluScuro);
    p.setColor(RuoloStato(svCalcolato), ColoreRossoScuro);
    p.setColor(RuoloStato(svVuoto), ColoreNero);
    return p;
}

// An excluded group, or any other value, is black like an empty value; the two copied states reuse
// the dark red and dark blue of the value labels.
QColor ColoreCopia(TCopiaGruppo stato) {
    switch (stato) {
        case cgValori:
            return ColoreRossoScuro;
        case cgFormati:
            return ColoreBluScuro;
        default:
            return ColoreNero;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation.

TfrmMarivo::TfrmMarivo(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMarivo"));
    setWindowTitle(QStringLiteral("Marivo"));
    setFont(FontProgramma());
    ImpostaSuggerimento(this, QTr("[Click] Dimensioni; [Click-Ds] Riposizioni"));

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientMarivo"));
    setCentralWidget(client);
    client->installEventFilter(this);
    // The client area takes the background role, so a click that no other control takes resizes or
    // repositions the window.
    controlli.emplace_back(client, TControllo{TRuolo::Sfondo});

    suggerimenti = new TSuggerimenti(this);

    CreaComandi();
    CreaPannello();

    hhSts = new TShadeHeader(client);
    hhSts->setObjectName(QStringLiteral("hhSts"));
    // Without this a click on the status bar would travel up to client and count as a click on the
    // background.
    hhSts->setAttribute(Qt::WA_NoMousePropagation);
    ImpostaSuggerimento(hhSts, QTr("Barra di stato"));
    hhSts->SetColorSteps(BandeStato);
    hhSts->SetBorderKind(bkHiLo);
    hhSts->SetSections({{QString::fromUtf8(NomeFileAvvio), LarghezzaSezioneFile},
                        {QTr(SuggerimentoVuoto), LarghezzaSezioneSuggerimento}});
    // The section has its text already, but this call also widens it to the name as measured in
    // the bar's font and fits the hint to the room left.
    ImpostaTestoStato(0, QString::fromUtf8(NomeFileAvvio));

    suggerimenti->AggiungiDestinazione([this](const QString& testo) { MostraSuggerimento(testo); });

    // Keys are seen by the window before any of its controls.
    qApp->installEventFilter(this);

    // The observer reports changes from now on, so the loop below draws once what the schema
    // already holds. The lambda keeps a pointer to this window, which the destructor has to
    // withdraw.
    ImpostaOsservatoreSchema([this](int g, int e) { AggiornaEtichetta(g, e); });
    for (int g = 0; g < NumeroGruppi; ++g) {
        for (int e = 0; e < NumeroElementi; ++e) AggiornaEtichetta(g, e);
    }
    AzzeraStoria();
    SelezionaElemento(elPaLa.Gruppo, elPaLa.Elemento);
    // SelezionaElemento has just put the element's name in the hint line; the hub's current text
    // replaces it.
    MostraSuggerimento(suggerimenti->TestoMostrato());
    // This needs the icon bar, the panel, the buttons and the status bar to exist, because
    // ColoreGradiente uses their pointers without testing them.
    ColoreGradiente(true);
    DisponiFinestra(true, false);
}

TfrmMarivo::~TfrmMarivo() {
    qApp->removeEventFilter(this);
    // The schema's observer is not owned by the window. Left in place, the next change of a value
    // would call into a destroyed object.
    ImpostaOsservatoreSchema(nullptr);
}

void TfrmMarivo::CreaPannello() {
    pnlPaPeRa = new QFrame(client);
    pnlPaPeRa->setObjectName(QStringLiteral("pnlPaPeRa"));
    pnlPaPeRa->setFrameShape(QFrame::Box);
    pnlPaPeRa->setFrameShadow(QFrame::Plain);
    pnlPaPeRa->setLineWidth(1);
    pnlPaPeRa->resize(LarghezzaPannello, AltezzaPannello);
    // Mouse events the panel leaves unhandled stop here and do not go on to client, which has a
    // role of its own.
    pnlPaPeRa->setAttribute(Qt::WA_NoMousePropagation);
    pnlPaPeRa->installEventFilter(this);
    ImpostaSuggerimento(pnlPaPeRa, QTr("[Click] Selezioni tutto lo schema per la copia"));
    controlli.emplace_back(pnlPaPeRa, TControllo{TRuolo::Pannello});

    // The white frames are part of the panel's background for the mouse.
    for (int i = 0; i < 4; ++i) {
        // Sibling widgets stack in order of creation, so the frames have to be made before the
        // labels or their white fill would cover them.
        auto* r = new QFrame(pnlPaPeRa);
        r->setObjectName(QString::fromLatin1(NomiRiquadri[i]));
        r->setFrameShape(QFrame::Box);
        r->setFrameShadow(QFrame::Plain);
        r->setGeometry(Riquadri[i]);
        QPalette p = r->palette();
        // Window is the fill, which is painted only because setAutoFillBackground is set below;
        // WindowText is the colour a plain box frame draws its line with.
        p.setColor(QPalette::Window, ColoreBianco);
        p.setColor(QPalette::WindowText, ColoreGrigio);
        r->setPalette(p);
        r->setAutoFillBackground(true);
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    lblDesF = NuovaEtichetta(pnlPaPeRa, "lblDesF", QString());
    // One pixel above and below keeps the text off the frame's line, and four at each side indent
    // it: x 8 becomes 12 and the width 489 becomes 481.
    lblDesF->setGeometry(Riquadri[3].adjusted(4, 1, -4, -1));
    lblDesF->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A click on the description goes to the panel beneath and so advances the copy states.
    lblDesF->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Makes a label that takes part in mouse handling: it is entered in controlli with its role
    // and watched by the event filter. Labels made with NuovaEtichetta alone, such as lblDesF, get
    // neither.
    auto nuovaEtichetta = [this](const char* nome, const QString& testo, int x, int y,
                                 TControllo ruolo) {
        QLabel* l = NuovaEtichetta(pnlPaPeRa, nome, testo);
        l->setProperty("Tag", ruolo.Ruolo == TRuolo::Gruppo ? ruolo.Gruppo : ruolo.Elemento);
        l->move(x, y);
        l->adjustSize();
        // Without tracking, move events come only while a button is held, and the hint would not
        // follow the pointer.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        controlli.emplace_back(l, ruolo);
        return l;
    };

    // Here g counts the three captions, not the four schema groups: caption 1 stands for both
    // route columns, and caption 2 is the arrival.
    for (int g = 0; g < 3; ++g) {
        QLabel* l = nuovaEtichetta(NomiGruppi[g], QTr(TestiGruppi[g]), 0, 1,
                                   TControllo{TRuolo::Gruppo, g, 0});
        // Bold text is wider, so the label is sized again before it is centred. A caption 41 wide
        // over the first frame goes to 8 + (113 - 41) / 2 = 44.
        l->setFont(FontProgrammaGrassetto());
        l->adjustSize();
        const QRect& r = Riquadri[g];
        l->move(r.left() + (r.width() - l->width()) / 2, 1);
        lblGruppi[static_cast<std::size_t>(g)] = l;
    }
    // The route caption gets no fixed hint: its text depends on whether elMo is computed, so
    // SuggerimentoEtichetta chooses it on each mouse move.
    ImpostaSuggerimento(lblGruppi[0], QTr("[Click] Selezioni per la copia"));
    ImpostaSuggerimento(lblGruppi[2], QTr("[Click] Selezioni per la copia"));

    const QPalette palette = PaletteValori();
    for (int g = 0; g < NumeroGruppi; ++g) {
        for (int e = 0; e < NumeroElementi; ++e) {
            if (!NomiDidascalie[g][e]) continue;
            const int y = RigaElemento(g, e);
            didascalie[g][e] =
                nuovaEtichetta(NomiDidascalie[g][e], Testo(DidascaliaElemento(g, e)),
                               XDidascalia[g], y, TControllo{TRuolo::Didascalia, g, e});
            QLabel* v = nuovaEtichetta(NomiValori[g][e], QString(), XValore[g], y,
                                       TControllo{TRuolo::Valore, g, e});
            v->setPalette(palette);
            // The method label has a fixed width so that its text can be centred;
            // AggiornaEtichetta leaves its size alone for the same reason.
            if (TElemento{g, e} == elMetodo) {
                v->setGeometry(XMetodo, y, LarghezzaMetodo, v->height());
                v->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            } else {
                DimensionaValore(v, g);
            }
            valori[g][e] = v;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Labels.

void TfrmMarivo::AggiornaEtichetta(int gruppo, int elemento) {
    if (!ElementoValido(gruppo, elemento)) return;
    QLabel* l = valori[gruppo][elemento];
    // The observer and the constructor's loop pass every cell of the grid, including the one that
    // has no label.
    if (!l) return;
    const TSchema& s = Schema();
    const int tipo =
        TElemento{gruppo, elemento} == elMetodo ? tvMetodo : TipoElemento(gruppo, elemento);
    const std::int8_t stato = s.Stati[gruppo][elemento];
    // A label is touched only where it changes; either change repaints it.
    const QPalette::ColorRole ruolo = RuoloStato(stato);
    // The role is settled before the text is compared, because the state can change while the text
    // stays the same, as when a computed value is entered just as it stands.
    if (l->foregroundRole() != ruolo) l->setForegroundRole(ruolo);
    const QString testo = Testo(FormattaValore(tipo, s.Valori[gruppo][elemento], stato));
    if (testo == l->text()) return;
    l->setText(testo);
    if (TElemento{gruppo, elemento} != elMetodo) DimensionaValore(l, gruppo);
}

void TfrmMarivo::DimensionaValore(QLabel* l, int gruppo) {
    // adjustSize and the widening in one resize.
    l->ensurePolished();
    const QSize s = misuraValori.Dimensione(*l);
    // In group 1 a text 40 pixels wide gives a label of 82, and one 95 wide gives 95.
    l->resize(std::max(s.width(), LarghezzaMinimaValore[gruppo]), s.height());
}

void TfrmMarivo::AggiornaColoreGruppo(int gruppo) {
    // The index is used unchecked here; ImpostaStatoCopia tests it before the call.
    ColoreTesto(lblGruppi[static_cast<std::size_t>(gruppo)],
                ColoreCopia(statiCopia[static_cast<std::size_t>(gruppo)]));
}

void TfrmMarivo::SelezionaElemento(int gruppo, int elemento) {
    // A cell without a caption is refused, so selezione always names an element that has one, and
    // the other methods can use it as an index without testing it.
    if (!ElementoValido(gruppo, elemento) || !didascalie[gruppo][elemento]) return;
    // The old caption loses its bold before the new one gets it. In this order, selecting the same
    // element again still leaves it bold.
    if (QLabel* vecchia = didascalie[selezione.Gruppo][selezione.Elemento]) {
        vecchia->setFont(FontProgramma());
        vecchia->adjustSize();
    }
    selezione = {gruppo, elemento};
    MostraSuggerimento(Testo(NomeValore(gruppo, elemento)));
    QLabel* nuova = didascalie[gruppo][elemento];
    nuova->setFont(FontProgrammaGrassetto());
    nuova->adjustSize();
}

QString TfrmMarivo::Descrizione() const {
    return lblDesF->text();
}

void TfrmMarivo::ImpostaDescrizione(const QString& testo) {
    lblDesF->setText(testo);
}

// ---------------------------------------------------------------------------------------------
// Editing.

void TfrmMarivo::ModificaValore(int gruppo, int elemento) {
    // No label is refreshed here; changes to the schema come back through the observer.
    ModificaElemento(gruppo, elemento);
}

// ---------------------------------------------------------------------------------------------
// Copy states.

void TfrmMarivo::ImpostaStatoCopia(int gruppo, TCopiaGruppo stato) {
    if (gruppo < 0 || gruppo >= 3 || stato > cgFormati) return;
    statiCopia[static_cast<std::size_t>(gruppo)] = stato;
    AggiornaColoreGruppo(gruppo);
}

void TfrmMarivo::ProssimoStatoCopia(int gruppo) {
    if (gruppo < 0 || gruppo >= 3) return;
    const TCopiaGruppo attuale = statiCopia[static_cast<std::size_t>(gruppo)];
    // The step relies on the three states being numbered 0, 1 and 2 in the order of the cycle:
    // after 2 comes (2 + 1) % 3 = 0.
    ImpostaStatoCopia(gruppo, static_cast<TCopiaGruppo>((attuale + 1) % 3));
}

// ---------------------------------------------------------------------------------------------
// Commands.

namespace {

// The questions asked before a command overwrites something: only SI goes on (closing the box
// leaves everything as it was).
bool Conferma(const char* titolo, const char* domanda) {
    return Messaggio(Tr(titolo), "?", "SN", "N", Tr(domanda), "", "") == mrSI;
}

}  // namespace

void TfrmMarivo::Scrivi() {
    // The question is asked only while the schema has unsaved changes; a saved one is written
    // again at once.
    if (!SchemaSalvato() && !Conferma(N_("Marivo: Scrivi"), N_("Sovrascrivi il file d'avvio..")))
        return;
    SalvaAvvio();
}

bool TfrmMarivo::SalvaAvvio() {
    // Section 0 may still show another file's name. It is set before the outcome is known, so
    // after a failed write the bar names the start file and the strip shows the error.
    ImpostaTestoStato(0, QString::fromUtf8(NomeFileAvvio));
    const bool salvato = SalvaSchema(std::string(NomeAvvio), mfScrittura);
    lblDesF->setText(salvato ? Testo(std::string(DescrizioneAvvio)) : QTr(TestoErroreScrittura));
    return salvato;
}

void TfrmMarivo::Leggi() {
    if (!SchemaSalvato() && !Conferma(N_("Marivo: Leggi"), N_("Sovrascrivi lo schema attuale..")))
        return;
    ImpostaTestoStato(0, QString::fromUtf8(NomeFileAvvio));
    // The start file's errors go to the description strip alone, without a message box.
    const bool letto = CaricaSchema(NomiFileSchema(std::string(NomeAvvio)), afSoloEsito, [this] {
        lblDesF->setText(Testo(std::string(DescrizioneAvvio)));
    });
    // Set after the load has returned, so on failure the error is the text that stays in the
    // strip, whatever the callback wrote.
    if (!letto) lblDesF->setText(QTr(TestoErroreLettura));
}

void TfrmMarivo::Azzera() {
    if (!SchemaSalvato()) {
        // There are three ways out: SI saves and then resets, NO resets without saving, and any
        // other answer leaves the schema as it is.
        const std::uint8_t r =
            Messaggio(Tr("Marivo: Azzera"), "?", "SNA", "A",
                      Tr("Salvare lo schema nel file d'avvio prima di azzerare.."), "", "");
        // A save that fails keeps the schema: resetting it then would lose what the user
        // wanted kept.
        if (r == mrSI) {
            if (!SalvaAvvio()) return;
        } else if (r != mrNO) {
            return;
        }
    } else if (!Conferma(N_("Marivo: Azzera"), N_("Azzerare tutto.."))) {
        return;
    }
    AzzeraSchema();
    AzzeraStoria();
    if (Collegamenti.NascondiModuli) Collegamenti.NascondiModuli();
}

void TfrmMarivo::Punti() {
    // The test comes before the look at the link because it is the step that tells the user when
    // there is nothing to show.
    if (!ModuloDisponibile(moPunti)) return;
    if (Collegamenti.ApriPunti) Collegamenti.ApriPunti();
}

void TfrmMarivo::Carta() {
    if (!ModuloDisponibile(moCarta)) return;
    if (Collegamenti.ApriCarta) Collegamenti.ApriCarta();
}

void TfrmMarivo::Copia() {
    std::string testo;
    // When CopiaSchema returns false, nothing is written to the clipboard.
    if (CopiaSchema(statiCopia, testo)) ScriviAppunti(testo);
}

void TfrmMarivo::AltriFormatiSelezione() {
    AltriFormati(selezione.Gruppo, selezione.Elemento);
}

void TfrmMarivo::Guida() {
    MessaggioGuida();
}

void TfrmMarivo::Tutore() {
    MessaggioTutore();
}

// ---------------------------------------------------------------------------------------------
// Options and layout.

bool TfrmMarivo::Gradiente() const {
    // The menu item's tick is the only record of this option; the icon bar and the status bar keep
    // theirs in the same way.
    return mnuO_Gradiente->isChecked();
}

void TfrmMarivo::ImpostaGradiente(bool attivo) {
    mnuO_Gradiente->setChecked(attivo);
    ColoreGradiente(attivo);
    for (const auto& colore : coloriGradiente) {
        if (colore) colore(attivo);
    }
}

void TfrmMarivo::AggiungiColoreGradiente(std::function<void(bool)> coloreGradiente) {
    // The function is not called here, so a window added now must set its first look itself; it is
    // told of the next ImpostaGradiente.
    coloriGradiente.push_back(std::move(coloreGradiente));
}

void TfrmMarivo::ColoreGradiente(bool attivo) {
    const QColor colore = ColoreFinestraGradiente(attivo);
    const std::array<QWidget*, 4> superfici = {this, client, pnlIco, pnlPaPeRa};
    for (QWidget* w : superfici) {
        ColoreSfondo(w, colore);
    }
    // Buttons and status bar receive the same colour as the surfaces around them, so they blend
    // with the window in either look.
    for (TShadeSpeed* b : pulsanti) SfumaturaGradiente(*b, attivo, colore);
    SfumaturaGradiente(*hhSts, attivo, colore);
}

bool TfrmMarivo::IconeVisibili() const {
    return mnuO_Ico->isChecked();
}

const QWidget* TfrmMarivo::PannelloSchema() const {
    return pnlPaPeRa;
}

void TfrmMarivo::ImpostaIcone(bool visibili) {
    // The tick is set first because DisponiFinestra computes the height from it and not from the
    // widget's visibility.
    mnuO_Ico->setChecked(visibili);
    pnlIco->setVisible(visibili);
    DisponiFinestra(false, false);
}

bool TfrmMarivo::StatusVisibile() const {
    return mnuO_Sts->isChecked();
}

void TfrmMarivo::ImpostaStatus(bool visibile) {
    mnuO_Sts->setChecked(visibile);
    hhSts->setVisible(visibile);
    DisponiFinestra(false, false);
}

QString TfrmMarivo::TestoStato(int sezione) const {
    // Returns the hint whole, although the bar may be showing it cut.
    if (sezione == 1) return suggerimento;
    return sezione == 0 ? hhSts->SectionText(0) : QString();
}

void TfrmMarivo::MostraSuggerimento(const QString& testo) {
    suggerimento = testo;
    hhSts->SetSectionTextFitted(1, testo);
}

void TfrmMarivo::ImpostaTestoStato(int sezione, const QString& testo) {
    if (sezione != 0 && sezione != 1) return;
    // An archive name is not cut: the file's section widens to the name.
    if (sezione == 0) {
        // The 8 pixels are room around the text: a name 70 wide gets a section of 78, while one 40
        // wide gets the minimum of 58.
        hhSts->SetSectionWidth(
            0, std::max(LarghezzaSezioneFile, hhSts->fontMetrics().horizontalAdvance(testo) + 8));
        hhSts->SetSectionText(0, testo);
    }
    // The hint's room follows the file's section.
    MostraSuggerimento(sezione == 1 ? testo : suggerimento);
}

void TfrmMarivo::Disponi() {
    const int larghezza = client->width();
    pnlIco->setGeometry(0, 0, larghezza, AltezzaIcone);
    // The panel is moved but never resized here; in a wider window the space beside it is bare
    // client area, and clicks there have the background role.
    pnlPaPeRa->move(0, IconeVisibili() ? AltezzaIcone : 0);
    hhSts->setGeometry(0, client->height() - AltezzaStato, larghezza, AltezzaStato);
    // The bar's width may have changed, so the hint is fitted again from the whole text.
    MostraSuggerimento(suggerimento);
}

void TfrmMarivo::DisponiFinestra(bool adattaLarghezza, bool inAngolo) {
    hsIco->SetDown(true);
    hsSts->SetDown(StatusVisibile());

    // With the icon bar hidden this is 0 + 171 + 21 = 192.
    const int altezza = (IconeVisibili() ? AltezzaIcone : 0) + AltezzaPannello +
                        (StatusVisibile() ? AltezzaStato : 0);
    const int larghezza = adattaLarghezza ? LarghezzaPannello : client->width();
    // The size hint is used because the constructor gets here before the menu bar has been laid
    // out and has its real height.
    const int menu = menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height();
    resize(larghezza, altezza + menu);
    // The main window's layout may resize client only later, while Disponi reads its width and
    // height straight away.
    client->resize(larghezza, altezza);
    Disponi();

    // By the outer rectangle, inside the usable area, so that no task bar covers the window.
    const QSize dimensione = size();
    Colloca(this, [this, dimensione, inAngolo](const QRect& area, const QMargins& cornice) {
        const QRect esterno = RettangoloEsterno(QRect(geometry().topLeft(), dimensione), cornice);
        return inAngolo ? InBassoADestra(esterno.size(), area) : DentroArea(esterno, area);
    });
}

void TfrmMarivo::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then stays where the user had put it.
    if (evento->spontaneous()) return;
    setWindowTitle(QStringLiteral("Marivo"));
    DisponiFinestra(true, true);
}

void TfrmMarivo::closeEvent(QCloseEvent* evento) {
    if (chiusuraConsentita) {
        evento->accept();
        return;
    }
    // The close is refused and only announced. The exit procedure calls ConsentiChiusura when it
    // really ends the program, and the next close event then passes.
    evento->ignore();
    emit uscitaRichiesta();
}

// ---------------------------------------------------------------------------------------------
// Mouse.

QString TfrmMarivo::SuggerimentoEtichetta(const TControllo& c) const {
    const int g = c.Gruppo;
    const int e = c.Elemento;
    const TElemento x{g, e};
    switch (c.Ruolo) {
        case TRuolo::Didascalia:
            return Testo(NomeValore(g, e));
        case TRuolo::Valore:
            if (x == elMetodo) {
                return Noto(Stato(x)) ? QTr("[Click] Richiami il modulo Punti; [Click-Ds] "
                                            "Visualizzi il riepilogo della spezzata.")
                                      : QTr("Richiami il modulo Punti");
            }
            // The order of these tests matches Clic: first the elements whose left click opens the
            // points module, then the typed ones by state.
            if (ElementoOrtodromico(g, e)) {
                return Noto(Stato(x)) ? QTr("[Click] Visualizzi il modulo Punti; [Click-Ds] "
                                            "Visualizzi altri formati.")
                                      : QTr("[Click] Visualizzi il modulo Punti");
            }
            if (Inserito(Stato(x))) {
                return QTr("[Click] Modifichi il valore; [Click-Ds] Visualizzi altri formati.");
            }
            if (Calcolato(Stato(x))) return QTr("[Click-Ds] Visualizzi altri formati");
            return QTr("[Click] Inserisci un nuovo valore");
        case TRuolo::Gruppo:
            if (g == 1) {
                if (Calcolato(Stato(elMo))) {
                    return QTr(
                        "[Click] Selezioni per la copia; [Click-Ds] Visualizzi DLat, DLon e "
                        "DLatC.");
                }
                return QTr("[Click] Selezioni per la copia");
            }
            // The departure and arrival captions have fixed hints, and EventoMouse does not ask
            // for them here.
            return {};
        default:
            return {};
    }
}

void TfrmMarivo::Clic(const TControllo& c, Qt::MouseButton pulsante) {
    const int g = c.Gruppo;
    const int e = c.Elemento;
    const bool sinistro = pulsante == Qt::LeftButton;
    const bool centrale = pulsante == Qt::MiddleButton;
    switch (c.Ruolo) {
        case TRuolo::Valore:
            if (TElemento{g, e} == elMetodo) {
                if (sinistro) {
                    Punti();
                } else {
                    AltriFormati(elMetodo.Gruppo,
                                 elMetodo.Elemento);  // the summary, when there is a broken line
                }
            } else if (ElementoDigitabile(g, e)) {
                SelezionaElemento(g, e);
                // Left and middle buttons edit; any other button opens the other formats.
                if (sinistro || centrale) {
                    ModificaValore(g, e);
                } else {
                    AltriFormatiSelezione();
                }
            } else if (sinistro) {
                Punti();
            } else {
                // Selected first, because AltriFormatiSelezione works on the current selection.
                // The left button above opens the points module and leaves the selection alone.
                SelezionaElemento(g, e);
                AltriFormatiSelezione();
            }
            break;
        case TRuolo::Didascalia:
            if (sinistro) SelezionaElemento(g, e);
            break;
        case TRuolo::Gruppo:
            if (sinistro) {
                ProssimoStatoCopia(g);
            } else if (!centrale && g == 1) {
                DettaglioPercorso();
            }
            break;
        case TRuolo::Pannello:
            // Any button counts here. Each caption advances from its own state, so states 0, 1, 2
            // become 1, 2, 0 and are not made equal.
            for (int i = 0; i < 3; ++i) ProssimoStatoCopia(i);
            break;
        case TRuolo::Sfondo:
            // The left button restores the standard size in place; another button also moves the
            // window to the corner.
            DisponiFinestra(true, !sinistro);
            break;
    }
}

void TfrmMarivo::DoppioClic(const TControllo& c) {
    // Only captions react to a double click. On a value its second press does nothing, since the
    // single click has already acted.
    if (c.Ruolo != TRuolo::Didascalia) return;
    // The first click of the pair has selected the element already; a double click that arrives
    // alone (from an input method or a test) selects it too.
    if (selezione != TSelezione{c.Gruppo, c.Elemento}) SelezionaElemento(c.Gruppo, c.Elemento);
    if (TElemento{c.Gruppo, c.Elemento} == elMetodo) {
        AltriFormati(elMetodo.Gruppo, elMetodo.Elemento);
    } else if (ElementoDigitabile(c.Gruppo, c.Elemento)) {
        ModificaValore(selezione.Gruppo, selezione.Elemento);
    } else {
        Punti();
    }
}

bool TfrmMarivo::EventoMouse(QWidget* w, const TControllo& c, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::MouseMove:
            if (c.Ruolo == TRuolo::Valore || c.Ruolo == TRuolo::Didascalia ||
                (c.Ruolo == TRuolo::Gruppo && c.Gruppo == 1)) {
                MostraSuggerimento(SuggerimentoEtichetta(c));
            }
            // The move is only observed, so the widget still receives it.
            return false;
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(evento);
            // The pointer is kept for comparison with the widget of the release and is never
            // followed.
            premutoSu = w;
            premuto = m->button();
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(evento);
            // Forgetting the press keeps the release that ends the double click from counting as
            // one more single click.
            premutoSu = nullptr;
            premuto = Qt::NoButton;
            if (m->button() == Qt::LeftButton) DoppioClic(c);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(evento);
            // Dragging off the control before letting go, or releasing a different button from the
            // one pressed, cancels the click.
            const bool clic = premutoSu == w && premuto == m->button() &&
                              w->rect().contains(m->position().toPoint());
            // Cleared before Clic runs, so that mouse events arriving while its command is at work
            // start from an empty state.
            premutoSu = nullptr;
            premuto = Qt::NoButton;
            if (clic) Clic(c, m->button());
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Keys.

bool TfrmMarivo::TastoRilasciato(int tasto, Qt::KeyboardModifiers modificatori) {
    // Other modifier bits are masked out, so an arrow on the numeric keypad, which carries the
    // keypad modifier, counts as unmodified.
    const Qt::KeyboardModifiers stato =
        modificatori & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (stato == Qt::AltModifier) {
        if (tasto >= Qt::Key_F1 && tasto <= Qt::Key_F3) {
            // The function keys have consecutive codes, so Alt+F2 gives 1, the route caption.
            ProssimoStatoCopia(tasto - Qt::Key_F1);
            return true;
        }
        return false;
    }
    if (stato == Qt::ControlModifier && tasto == Qt::Key_F3) {
        for (int i = 0; i < 3; ++i) ProssimoStatoCopia(i);
        return true;
    }
    // The icon bar's help button promises <F1>, beside the menu's Ctrl+F1.
    if (stato == Qt::NoModifier && tasto == Qt::Key_F1) {
        Guida();
        return true;
    }

    // From here on the modifiers are no longer looked at: Shift+Left moves the selection just as
    // Left does.
    int g = selezione.Gruppo;
    int e = selezione.Elemento;
    switch (tasto) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // In the route columns only the first two rows are typed; from row 2 on, the method
            // included, Enter opens the points module.
            if ((g == grPercorso1 || g == grPercorso2) && e >= 2) {
                Punti();
            } else {
                ModificaValore(g, e);
            }
            return true;
        case Qt::Key_Left:
            // Adding the count before subtracting keeps the remainder from going negative: from
            // group 0, (0 + 4 - 1) % 4 = 3.
            g = (g + NumeroGruppi - 1) % NumeroGruppi;
            break;
        case Qt::Key_Right:
            g = (g + 1) % NumeroGruppi;
            break;
        case Qt::Key_Up:
            e = (e + NumeroElementi - 1) % NumeroElementi;
            break;
        case Qt::Key_Down:
            // From {2, 4} this gives {2, 5}, the cell without an element, which the check after
            // the switch turns into {1, 5}, the method.
            e = (e + 1) % NumeroElementi;
            break;
        case Qt::Key_Home:
            g = grPartenza;
            break;
        case Qt::Key_End:
            g = grArrivo;
            break;
        case Qt::Key_PageUp:
            e = 0;
            break;
        case Qt::Key_PageDown:
            e = g == grPercorso2 ? 4 : 5;
            break;
        default:
            return false;
    }
    // Group 2 has no element 5: Metodo stands in its place, or the arrival when moving right.
    if (TElemento{g, e} == elDLonPNrPt) g = tasto == Qt::Key_Right ? grArrivo : grPercorso1;
    // An unchanged selection is not set again, which would put the element's name over the current
    // hint; the key still counts as handled.
    if (TSelezione{g, e} != selezione) SelezionaElemento(g, e);
    return true;
}

bool TfrmMarivo::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        // The filter sits on the whole application, so keys for other windows come through here
        // too and are left to them. The menu bar keeps its own keys.
        if (!w || w->window() != this || qobject_cast<QMenuBar*>(w)) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        if (tipo == QEvent::KeyPress) {
            tastiPremuti.Premuto(*k);
            // The press is recorded and passed on; the command runs on the release.
            return false;
        }
        const std::optional<Qt::KeyboardModifiers> giu = tastiPremuti.Rilasciato(*k);
        // The modifiers are those returned for the recorded key, not those of the release event;
        // an empty result means that the release is not acted on.
        return giu && TastoRilasciato(k->key(), *giu);
    }
    if (tipo == QEvent::Resize && oggetto == client) {
        // Reached when the user drags the window's edge as well as from DisponiFinestra; client
        // still gets the event.
        Disponi();
        return false;
    }
    if (tipo == QEvent::MouseMove || tipo == QEvent::MouseButtonPress ||
        tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseButtonDblClick) {
        // This filter is installed on the application and on the widget itself. A press is
        // consumed the first time, while a move, for which EventoMouse returns false, comes by
        // twice and just sets the same hint again.
        for (const auto& [w, c] : controlli) {
            if (w == oggetto) return EventoMouse(w, c, evento);
        }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}
