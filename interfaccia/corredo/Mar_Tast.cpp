/*
 * Implements the modal keypad: a number is spread over up to three whole-number fields, with a
 * letter button for the kinds that have a hemisphere, and composed back on OK. A request reaches
 * the installed handler, which runs Esegui; Prepara fills the widgets and resets the state of one
 * opening, then exec shows the dialog. Conferma has the fields checked and closes only on a valid
 * result, which Esegui hands to the caller if it counts as a change. Keys pass first through the
 * dialog's event filter, which pairs each release with its own press before acting on it. Prepara
 * must come before each showing, since the checks, Reset and the letter button read what it
 * stored.
 */
#include "interfaccia/corredo/Mar_Tast.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/schema/CampiTastierino.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Schema.h"

// ---------------------------------------------------------------------------------------------
// TCampoNumerico

TCampoNumerico::TCampoNumerico(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
    // textChanged, unlike textEdited, also fires for setText, so steps and the program's writes
    // reach Cambiato as typing does.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        update();  // the arrows' enabled state follows the text
        emit Cambiato();
    });
}

void TCampoNumerico::ImpostaIntervallo(std::int16_t min, std::int16_t max, int lunghezza) {
    minimo = min;
    // A maximum below the minimum collapses the range to the minimum, because std::clamp in
    // ScriviValore needs its bounds in order.
    massimo = std::max(min, max);
    lineEdit()->setMaxLength(lunghezza);
}

std::int16_t TCampoNumerico::Valore() const {
    return InteroDaTesto(lineEdit()->text().toStdString(), minimo);
}

// Takes an int so that a step past the 16-bit range is clamped instead of wrapping: 32767 + 1
// arrives as 32768 and is cut to the maximum. Writing the text already shown emits no Cambiato.
void TCampoNumerico::ScriviValore(int v) {
    const int limitato = std::clamp(v, static_cast<int>(minimo), static_cast<int>(massimo));
    lineEdit()->setText(QString::number(limitato));
}

// Checks characters only, never the range. An empty field is Intermediate so that the user can
// clear it before typing; a sign or a separator is refused as it is typed.
QValidator::State TCampoNumerico::validate(QString& testo, int&) const {
    if (testo.isEmpty()) return QValidator::Intermediate;
    for (const QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

// Text typed by hand stays as typed until OK checks it.
void TCampoNumerico::fixup(QString&) const {}

// Starts from what Valore reads, so an empty field steps from the minimum. In a 0..59 field
// holding a typed 75, one step down computes 74 and lands on 59.
void TCampoNumerico::stepBy(int passi) {
    ScriviValore(static_cast<int>(Valore()) + passi);
    selectAll();
}

QAbstractSpinBox::StepEnabled TCampoNumerico::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    const std::int16_t v = Valore();
    // A typed value outside the range leaves only the arrow that leads back: with 75 in 0..59 just
    // the down arrow is enabled.
    StepEnabled passi = StepNone;
    if (v < massimo) passi |= StepUpEnabled;
    if (v > minimo) passi |= StepDownEnabled;
    return passi;
}

// ---------------------------------------------------------------------------------------------
// TfrmTast

namespace {

QLabel* NuovaEtichetta(QWidget* padre, const char* nome, const QRect& r) {
    // The QString argument selects the shared helper's overload, not this one, so the call does
    // not recurse.
    QLabel* l = NuovaEtichetta(padre, nome, QString());
    l->setGeometry(r);
    return l;
}

// Enter and Esc are the keypad's own keys, acted on when released: no button answers them as
// they go down (Confirm and Cancel stay off), so one key is one action. OK and Annulla show the
// glyphs of their kinds but keep the keypad's own handlers: OK runs the checks first.
template <typename Pulsante>
Pulsante* NuovoPulsante(QWidget* padre, const char* nome, const char* didascalia, const QRect& r,
                        TBitBtnKind glifo = bkCustom) {
    auto* b = new Pulsante(padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(r);
    b->SetCaption(QTr(didascalia));
    if (glifo != bkCustom) {
        b->SetGlyphDisegnato([glifo](qreal dpr) { return GlifoKind(glifo, dpr); }, 2);
    }
    return b;
}

// Layout of the dialog: three columns of fields, the hemisphere button beside them, the buttons
// below.
constexpr int Margine = 8;
constexpr int LarghezzaCampo = 60;
// Field width 60 plus a gap of 6: the columns start at 8, 74 and 140, and the hemisphere button at
// 206.
constexpr int PassoCampo = 66;
constexpr int RigaDidascalie = 72;
constexpr int RigaCampi = 88;
constexpr int AltezzaCampo = 22;
constexpr int RigaPulsanti = 122;
// The last button ends at 8 + 188 + 88 = 284, which leaves the same margin of 8 on the right;
// below, 122 + 27 + 8 gives the height of 157.
constexpr int LarghezzaClient = 292;
constexpr int AltezzaClient = 157;

}  // namespace

TfrmTast::TfrmTast(QWidget* parent) : QDialog(parent) {
    // Whatever the system's regional settings, numbers use a period, times a colon and dates a
    // hyphen: the program's own formatter does so, and Qt's number texts follow the C locale.
    QLocale::setDefault(QLocale::c());

    setObjectName(QStringLiteral("frmTast"));
    setWindowTitle(QTr("Tastierino"));
    ImpostaCorniceDialogo(this);
    setFixedSize(LarghezzaClient, AltezzaClient);

    const int larghezzaTesto = LarghezzaClient - 2 * Margine;
    lblSpiega = NuovaEtichetta(this, "lblSpiega", {Margine, 8, larghezzaTesto, 16});
    lblSpiega->setFont(FontProgrammaGrassetto());
    lblMinMax = NuovaEtichetta(this, "lblMinMax", {Margine, 26, larghezzaTesto, 16});
    pnlIns = NuovaEtichetta(this, "pnlIns", {Margine, 46, 169, 19});
    pnlIns->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlIns->setAlignment(Qt::AlignCenter);
    // A label does not fill its own background by default; without this the white set in the
    // palette below would not show.
    pnlIns->setAutoFillBackground(true);
    {
        QPalette p = pnlIns->palette();
        p.setColor(QPalette::Window, ColoreBianco);
        pnlIns->setPalette(p);
    }

    // Pointers to the members, so that one loop can create the three columns and store each widget
    // in its own member.
    QLabel** didascalie[] = {&lblUno, &lblDue, &lblTre};
    TCampoNumerico** campi[] = {&seUno, &seDue, &seTre};
    const char* nomiDidascalie[] = {"lblUno", "lblDue", "lblTre"};
    const char* nomiCampi[] = {"seUno", "seDue", "seTre"};
    for (int i = 0; i < 3; ++i) {
        const int x = Margine + i * PassoCampo;
        *didascalie[i] =
            NuovaEtichetta(this, nomiDidascalie[i], {x, RigaDidascalie, LarghezzaCampo, 16});
        auto* campo = new TCampoNumerico(this);
        campo->setObjectName(QString::fromLatin1(nomiCampi[i]));
        campo->setGeometry(x, RigaCampi, LarghezzaCampo, AltezzaCampo);
        *campi[i] = campo;
    }
    hbSegno = NuovoPulsante<TShadeButton>(this, "hbSegno", "",
                                          {Margine + 3 * PassoCampo, RigaCampi, 32, AltezzaCampo});
    hsBkSp =
        NuovoPulsante<TShadeSpeed>(this, "hsBkSp", N_("Reset"), {Margine, RigaPulsanti, 88, 27});
    hsBkSp->SetGlyphDisegnato([](qreal dpr) { return GlifoComando(glRipristina, dpr); }, 1);
    hsBkSp->SetColorSteps(8);
    hbOK =
        NuovoPulsante<TShadeButton>(this, "hbOK", "OK", {Margine + 94, RigaPulsanti, 88, 27}, bkOK);
    hbAnnulla = NuovoPulsante<TShadeButton>(this, "hbAnnulla", N_("Annulla"),
                                            {Margine + 188, RigaPulsanti, 88, 27}, bkCancel);

    // The order runs through the fields, the letter, OK and Annulla; the Reset button is not
    // placed in this chain.
    setTabOrder(seUno, seDue);
    setTabOrder(seDue, seTre);
    setTabOrder(seTre, hbSegno);
    setTabOrder(hbSegno, hbOK);
    setTabOrder(hbOK, hbAnnulla);

    connect(hbOK, &TShadeButton::clicked, this, &TfrmTast::Conferma);
    connect(hbAnnulla, &TShadeButton::clicked, this, &TfrmTast::reject);
    connect(hsBkSp, &TShadeSpeed::clicked, this, &TfrmTast::Azzera);
    connect(hbSegno, &TShadeButton::clicked, this, &TfrmTast::CambiaSegno);
    // Only the first field is watched: a change in the other two neither alters the panel text nor
    // marks the zero as entered.
    connect(seUno, &TCampoNumerico::Cambiato, this, &TfrmTast::PrimoCampoCambiato);

    // The dialog sees every key before its controls.
    installEventFilter(this);
    // findChildren descends into the fields too, reaching their inner line edits. It sees only
    // widgets that already exist, so a control added to the constructor must be created above this
    // loop.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

TfrmTast::~TfrmTast() {
    // A keypad made for a nested entry was never installed, so its destruction leaves the handler
    // alone.
    if (installato) ImpostaGestoreTastierino(std::move(precedente));
}

void TfrmTast::Installa() {
    // A second installation would store this dialog's own handler as the previous one, and the
    // destructor would then put back a function that refers to a destroyed dialog.
    if (installato) return;
    installato = true;
    precedente = ImpostaGestoreTastierino([this](const TRichiestaTastierino& r, double& valore) {
        if (!isVisible()) {
            return Esegui(r.Tipo, r.Nuovo, r.Riferimento, r.Minimo, r.Massimo, valore);
        }
        // Running Esegui on the open dialog would overwrite the fields and limits of the entry in
        // progress. The temporary keypad is a child of this one and lasts for this call only.
        TfrmTast proprio(this);
        return proprio.Esegui(r.Tipo, r.Nuovo, r.Riferimento, r.Minimo, r.Massimo, valore);
    });
}

bool TfrmTast::Prepara(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                       double Valore) {
    // Comes before any assignment, so a refused kind leaves the previous opening intact.
    if (!TipoTastierino(Tipo)) return false;
    tipo = Tipo;
    nuovo = Nuovo;
    riferimento = Riferimento;
    minimoValore = Minimo;
    massimoValore = Massimo;
    valore = Valore;

    const TFormaTipo& forma = FormaTipo(tipo);
    QLabel* didascalie[] = {lblUno, lblDue, lblTre};
    TCampoNumerico* campi[] = {seUno, seDue, seTre};
    hbSegno->setVisible(forma.Emisfero);
    // Starts at 1: the first field is never hidden.
    for (int i = 1; i < 3; ++i) {
        didascalie[i]->setVisible(forma.Campi[i].Visibile());
        campi[i]->setVisible(forma.Campi[i].Visibile());
    }
    lblSpiega->setText(
        QString::fromUtf8(forma.Titolo.data(), static_cast<qsizetype>(forma.Titolo.size())));
    for (int i = 0; i < 3; ++i) {
        const TCampo& c = forma.Campi[i];
        // The ranges go in before the values, because ScriviValore clamps against the range set at
        // that moment.
        campi[i]->ImpostaIntervallo(c.Minimo, c.Massimo, c.Lunghezza);
    }
    lblMinMax->setText(
        QString::fromStdString(TestoIntervallo(tipo, riferimento, minimoValore, massimoValore)));

    // Filling writes the fields: that is not the user changing the first one.
    const TRiempimento r = RiempiCampi(tipo, Valore);
    for (int i = 0; i < 3; ++i) {
        // Holds back the field's Cambiato only; the inner line edit still signals, so the arrows
        // are repainted.
        const QSignalBlocker blocco(campi[i]);
        const TCampo& c = forma.Campi[i];
        didascalie[i]->setText(QTr(c.Didascalia));
        // A hidden field is set to its minimum, so that ValoriCampi, which reads all three, does
        // not pick up a number left by an earlier kind.
        campi[i]->ScriviValore(c.Visibile() ? r.Campi[static_cast<std::size_t>(i)] : c.Minimo);
        // Read back rather than copied from the filling, so Reset returns to the clamped number
        // the user saw.
        apertura[static_cast<std::size_t>(i)] = campi[i]->Valore();
    }
    letteraApertura = forma.Emisfero ? r.Lettera : std::string();
    hbSegno->SetCaption(QString::fromStdString(letteraApertura));
    pnlIns->setText(QString::fromStdString(r.Pannello));

    if (nuovo) {
        setWindowTitle(QTr("Tastierino: Inserimento"));
        ColoreTesto(pnlIns, ColoreNero);
        testoRipristino = Tr("Nuovo valore");
    } else {
        setWindowTitle(QTr("Tastierino: Modifica"));
        ColoreTesto(pnlIns, ColoreBluScuro);
        // In a change, touching the first field brings back the panel text of the opening, also
        // over a failed check's message.
        testoRipristino = r.Pannello;
    }
    zeroConfermato = false;
    // The dialog is reused: a key still recorded from an earlier opening must not let its release
    // act in this one.
    tastiPremuti.Dimentica();
    seUno->setFocus();
    return true;
}

bool TfrmTast::Esegui(int Tipo, bool Nuovo, double Riferimento, double Minimo, double Massimo,
                      double& Valore) {
    if (!Prepara(Tipo, Nuovo, Riferimento, Minimo, Massimo, Valore)) return false;
    if (exec() != QDialog::Accepted) return false;
    // Valore still holds the caller's old number here, so the comparison must precede the
    // assignment. False therefore covers an unknown kind, a cancelled dialog and an OK that does
    // not count as a change.
    if (!ValoreCambiato(nuovo, Valore, valore)) return false;
    Valore = valore;
    return true;
}

void TfrmTast::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Centra(this);
    seUno->setFocus();
    // With the number selected, the first digit typed replaces it.
    seUno->selectAll();
}

std::array<std::int16_t, 3> TfrmTast::ValoriCampi() const {
    return {seUno->Valore(), seDue->Valore(), seTre->Valore()};
}

// Stores the composed value only when the check succeeds, so a failed OK leaves the previous one
// in place and the dialog open.
void TfrmTast::Conferma() {
    const TEsitoVerifica esito =
        VerificaCampi(tipo, ValoriCampi(), hbSegno->Caption().toStdString(), zeroConfermato,
                      minimoValore, massimoValore);
    if (esito.Valido) {
        valore = esito.Valore;
        accept();
        return;
    }
    pnlIns->setText(QString::fromStdString(
        Componi(Tr("Verifica %s"), {Tr(std::string(esito.Parola).c_str())})));
    ColoreTesto(pnlIns, ColoreRosso);
    QWidget* fuoco[] = {seUno, seDue, seTre, hbSegno};
    // Fuoco indexes this array: 0 to 2 are the fields, 3 is the letter button.
    fuoco[esito.Fuoco]->setFocus();
    if (esito.Zero) {
        Errore(Tr("Marivo: Errore"), Tr("Scrivi 0 (zero) per indicare il valore nullo."));
    }
}

void TfrmTast::Azzera() {
    TCampoNumerico* campi[] = {seUno, seDue, seTre};
    // If this changes the first field's text, Cambiato fires and PrimoCampoCambiato also restores
    // the panel text.
    for (std::size_t i = 0; i < 3; ++i) campi[i]->ScriviValore(apertura[i]);
    // isHidden tells whether the button itself was hidden for this kind; isVisible would also be
    // false whenever the dialog is not on screen.
    if (!hbSegno->isHidden()) hbSegno->SetCaption(QString::fromStdString(letteraApertura));
}

void TfrmTast::CambiaSegno() {
    hbSegno->SetCaption(
        QString::fromStdString(LetteraOpposta(tipo, hbSegno->Caption().toStdString())));
}

void TfrmTast::PrimoCampoCambiato() {
    pnlIns->setText(QString::fromStdString(testoRipristino));
    // Conferma passes this flag to the check, where it tells a first field that was changed from
    // one still as Prepara filled it.
    zeroConfermato = true;
}

// Returns true when the key was used, which makes the filter consume the release; false lets it go
// on to the control.
bool TfrmTast::TastoRilasciato(int tasto) {
    const QString lettera = hbSegno->Caption();
    switch (tasto) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hbOK->Click();
            return true;
        // The press is not held back, so the field may already have deleted a character; the reset
        // on release overwrites that.
        case Qt::Key_Backspace:
            Azzera();
            return true;
        case Qt::Key_Escape:
            hbAnnulla->Click();
            return true;
        case Qt::Key_N:
        case Qt::Key_S:
        case Qt::Key_E:
        case Qt::Key_W: {
            // The key names the letter wanted; it presses the button only when the opposite letter
            // is shown, so an empty letter stays empty.
            const bool latitudine = tasto == Qt::Key_N || tasto == Qt::Key_S;
            if (tipo != (latitudine ? tvLatitudine : tvLongitudine)) return false;
            // Qt's codes for letter keys equal their capital ASCII letters. For a latitude showing
            // S, the N key gives "N", whose opposite is "S": they match and the button is pressed.
            // With N already shown nothing happens.
            const std::string voluta(1, static_cast<char>(tasto));
            if (lettera.toStdString() != LetteraOpposta(tipo, voluta)) return false;
            hbSegno->Click();
            return true;
        }
        default:
            return false;
    }
}

bool TfrmTast::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) {
        return QDialog::eventFilter(oggetto, evento);
    }
    auto* e = static_cast<QKeyEvent*>(evento);
    const int tasto = e->key();
    const bool invioOEsc =
        tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Escape;
    if (evento->type() == QEvent::KeyPress) {
        // A press that a control ignores travels to its parent and meets this filter again;
        // Premuto then updates the existing entry instead of adding another.
        tastiPremuti.Premuto(*e);
        // Enter and Esc act on release only: their press must not reach the buttons or the dialog.
        return invioOEsc;
    }
    // Only keys that went down with no Shift, Ctrl or Alt held.
    const std::optional<Qt::KeyboardModifiers> giu = tastiPremuti.Rilasciato(*e);
    // Releases from auto-repeat, or without a recorded press, give no value. Since the first match
    // removes the entry, a release passed on to a parent cannot act twice. Enter and Esc are
    // consumed even then, for example after Shift+Enter, so the dialog's default handling never
    // sees them.
    if (!giu || *giu != Qt::NoModifier) return invioOEsc;
    return TastoRilasciato(tasto);
}

void TfrmTast::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    for (TShadeButton* b : {hbSegno, hbOK, hbAnnulla}) SfumaturaGradiente(*b, gradiente, colore);
    // The Reset button is of another type than the three in the loop, hence its own call.
    SfumaturaGradiente(*hsBkSp, gradiente, colore);
}
