/*
 * Builds the summary dialog in code, with fixed pixel positions that shift to fit the widest row
 * name, and fills it on demand. A showing runs from Mostra through Prepara, which asks the core
 * for fresh texts, to MostraTesti, which copies them into the labels; exec then blocks until the
 * dialog closes. The text record is the shared state: the labels and the clipboard copy both
 * derive from it, so the two agree. Keys reach the shortcut table through the event filter before
 * Qt's own handling.
 */
#include "interfaccia/finestre/punti/Mar_Rpl.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "interfaccia/corredo/Mar_Appunti.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

constexpr int LarghezzaProgetto = 333;
constexpr int Altezza = 268;

// Columns of the first frame: row names, distances (right-aligned), times. The distances and
// the times move right, and the dialog grows, by as much as the widest row name needs beyond
// the room it has in Italian.
constexpr int XNomi = 16;
// Leaves 92 - 16 - 4 = 72 pixels for a row name before the columns have to move.
constexpr int XCammini = 92;
constexpr int AriaNomi = 4;
constexpr int LarghezzaCammini = 58;
constexpr int XTempi = 164;
constexpr int LarghezzaTempi = 158;
// Rows are 18 pixels apart and labels 15 high, which leaves 3 pixels between them; the last row
// ends at 91, inside the first frame's bottom at 100.
constexpr int RigheTempi[3] = {40, 58, 76};
// The second frame: its heading, then the two parameters by name and value.
constexpr int XParametri = 28;
// These columns stay put when the first frame's move: a name ends at 28 + 150 = 178, just short of
// the values.
constexpr int XValori = 180;
constexpr int RigheParametri[2] = {138, 156};

QFrame* Riquadro(QWidget* padre, const char* nome, const QRect& r) {
    auto* f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Plain);
    f->setGeometry(r);
    ColoreTesto(f, ColoreGrigio);
    return f;
}

QLabel* Etichetta(QWidget* padre, const char* nome, const char* testo, int x, int y, int larghezza,
                  Qt::Alignment allineamento = Qt::AlignLeft) {
    QLabel* l = NuovaEtichetta(padre, nome, QTr(testo));
    l->setGeometry(x, y, larghezza, 15);
    l->setAlignment(allineamento | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The shortcuts read the button pointers only when a key fires. Both are still null at this point,
// so the key watch starts at the end of the constructor, once the buttons exist.
TfrmRpl::TfrmRpl(QWidget* parent)
    : QDialog(parent),
      tasti({{Qt::ControlModifier, Qt::Key_Insert, [this] { hsCopia->Click(); }},
             {Qt::NoModifier, Qt::Key_Escape, [this] { hbFine->Click(); }}}) {
    setObjectName(QStringLiteral("frmRpl"));
    setWindowTitle(QTr("Marivo (Punti): Riepilogo della spezzata"));
    ImpostaCorniceDialogo(this);
    // Must precede the measuring below, since fontMetrics() follows the dialog's current font.
    setFont(FontProgramma());
    const char* righe[3] = {N_("Lossodromia"), N_("Spezzata"), N_("Risparmi")};
    int nomi = 0;
    for (const char* riga : righe)
        nomi = std::max(nomi, fontMetrics().horizontalAdvance(QTr(riga)));
    // A 90-pixel name gives 16 + 90 + 4 - 92 = 18, moving the columns to 110 and 182 and the
    // minimum width to 351. Names of 72 pixels or less give 0, never a negative shift.
    const int spinta = std::max(0, XNomi + nomi + AriaNomi - XCammini);
    const int xCammini = XCammini + spinta, xTempi = XTempi + spinta;
    // Wide enough for the caption under a real frame.
    const int larghezza = std::max(LarghezzaProgetto + spinta, LarghezzaPerTitolo(this));
    setFixedSize(larghezza, Altezza);

    // Siblings stack in order of creation, so each frame is made before the labels that lie over
    // it.
    Riquadro(this, "Shape1", {8, 8, larghezza - 16, 92});
    // Spans from the names to the right edge of the distances, so the right-aligned heading and
    // figures end at the same x.
    Etichetta(this, "lblD_mg", N_("Cammini (miglia)"), XNomi, 18,
              xCammini + LarghezzaCammini - XNomi, Qt::AlignRight);
    Etichetta(this, "lblD_H", N_("Tempi (ore = d  h m s)"), xTempi, 18, LarghezzaTempi);
    const char* nomiRighe[3] = {"Label1", "Label2", "Label3"};
    const char* nomiCammini[3] = {"lblL_Ml", "lblS_Ml", "lblR_Ml"};
    const char* nomiTempi[3] = {"lblL_Dt", "lblS_Dt", "lblR_Dt"};
    // Addresses of the member pointers, so that the loop sets the fields MostraTesti uses later.
    QLabel** cammini[3] = {&lblL_Ml, &lblS_Ml, &lblR_Ml};
    QLabel** tempi[3] = {&lblL_Dt, &lblS_Dt, &lblR_Dt};
    for (int i = 0; i < 3; ++i) {
        Etichetta(this, nomiRighe[i], righe[i], XNomi, RigheTempi[i], xCammini - XNomi);
        *cammini[i] = Etichetta(this, nomiCammini[i], "", xCammini, RigheTempi[i], LarghezzaCammini,
                                Qt::AlignRight);
        *tempi[i] = Etichetta(this, nomiTempi[i], "", xTempi, RigheTempi[i], LarghezzaTempi);
    }

    Riquadro(this, "Shape2", {8, 110, larghezza - 16, 70});
    lblPtCr = Etichetta(this, "lblPtCr", "", XNomi, 118, 150);
    lblPtCr->setFont(FontProgrammaGrassetto());
    lblLab_NrPt = Etichetta(this, "lblLab_NrPt", "", XParametri, RigheParametri[0], 150);
    lblVal_NrPt = Etichetta(this, "lblVal_NrPt", "", XValori, RigheParametri[0], 140);
    lblLab_DLonP = Etichetta(this, "lblLab_DLonP", "", XParametri, RigheParametri[1], 150);
    lblVal_DLonP = Etichetta(this, "lblVal_DLonP", "", XValori, RigheParametri[1], 140);
    // Needs all eleven labels to exist; it shows the record's initial texts until a first
    // successful Prepara.
    MostraTesti();

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel3"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 186, larghezza - 16, 2);
    Etichetta(this, "Label4", N_("*  Valore impostato"), XNomi, 192, 150);

    hsCopia = new TShadeSpeed(this);
    hsCopia->setObjectName(QStringLiteral("hsCopia"));
    hsCopia->SetCaption(QTr("&Copia"));
    hsCopia->SetGlyph(GlifoComando(glCopia, devicePixelRatioF()));
    hsCopia->setGeometry(8, 226, 96, 32);
    connect(hsCopia, &TShadePulsante::clicked, this, [this] { Copia(); });

    hbFine = new TShadeButton(this);
    hbFine->setObjectName(QStringLiteral("hbFine"));
    hbFine->SetKind(bkOK);
    hbFine->SetModalResult(1);
    hbFine->SetCaption(QTr("&Finito"));
    hbFine->setGeometry(larghezza - 8 - 96, 226, 96, 32);

    ColoreGradiente(true);
    // The dialog sees its keys before its controls, and acts on them when they are released.
    TTastiDialogo::Sorveglia(this, this);
}

// On false the labels are left untouched.
bool TfrmRpl::Prepara() {
    if (!AggiornaRiepilogo(testi)) return false;
    MostraTesti();
    return true;
}

// Opens even when Prepara fails, and ignores the result of exec, so how the dialog was closed
// makes no difference.
void TfrmRpl::Mostra() {
    Prepara();
    exec();
}

void TfrmRpl::MostraTesti() {
    const TTestiRiepilogo& t = testi;
    lblL_Ml->setText(Testo(t.L_Ml));
    lblL_Dt->setText(Testo(t.L_Dt));
    lblS_Ml->setText(Testo(t.S_Ml));
    lblS_Dt->setText(Testo(t.S_Dt));
    lblR_Ml->setText(Testo(t.R_Ml));
    lblR_Dt->setText(Testo(t.R_Dt));
    lblPtCr->setText(Testo(t.PtCr));
    lblLab_NrPt->setText(Testo(t.Lab_NrPt));
    lblVal_NrPt->setText(Testo(t.Val_NrPt));
    lblLab_DLonP->setText(Testo(t.Lab_DLonP));
    lblVal_DLonP->setText(Testo(t.Val_DLonP));
}

// Works from the stored texts, not the labels. The last line gets its CR LF too: "a" and "b" give
// "a\r\nb\r\n".
std::string TfrmRpl::TestoCopia() const {
    std::string testo;
    for (const std::string& riga : RigheRiepilogo(Testi())) testo += riga + "\r\n";
    return testo;
}

void TfrmRpl::Copia() {
    ScriviAppunti(TestoCopia());
}

void TfrmRpl::ColoreGradiente(bool attivo) {
    const QColor colore = ColoreFinestraGradiente(attivo);
    ColoreSfondo(this, colore);
    SfumaturaGradiente(*hbFine, attivo, colore);
    SfumaturaGradiente(*hsCopia, attivo, colore);
}

// Centres at each showing, so a dialog the user moved does not reopen where it was left.
void TfrmRpl::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Centra(this);
}

// Returning true stops the event here, so a key the table consumes reaches neither the focused
// control nor QDialog.
bool TfrmRpl::eventFilter(QObject* oggetto, QEvent* evento) {
    if (tasti.Evento(oggetto, evento)) return true;
    return QDialog::eventFilter(oggetto, evento);
}
