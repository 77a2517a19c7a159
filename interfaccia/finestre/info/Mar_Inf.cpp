#include "interfaccia/finestre/info/Mar_Inf.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <initializer_list>
#include <utility>

#include "interfaccia/corredo/Mar_Immagini.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "nucleo/programma/Informazioni.h"
#include "nucleo/schema/Ambiente.h"

namespace {

// MemAvailable and MemTotal of /proc/meminfo, in bytes; false when the file does not give both.
bool MemoriaDaProc(std::uint64_t& disponibile, std::uint64_t& totale) {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    bool dis = false;
    bool tot = false;
    while (!file.atEnd()) {
        const QList<QByteArray> campi = file.readLine().simplified().split(' ');
        if (campi.size() < 2) continue;
        bool ok = false;
        const std::uint64_t kb = campi[1].toULongLong(&ok);
        if (!ok || kb > UINT64_MAX / 1024) continue;
        if (campi[0] == "MemAvailable:") {
            disponibile = kb * 1024;
            dis = true;
        } else if (campi[0] == "MemTotal:") {
            totale = kb * 1024;
            tot = true;
        }
    }
    return dis && tot;
}

QFrame* Cornice(QWidget* padre, const char* nome, int x, int y, int w, int h) {
    auto* f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, y, w, h);
    return f;
}

// A caption standing on a frame's top edge: it paints the window colour behind itself so that
// the edge stops at its text.
QLabel* Didascalia(QWidget* padre, const char* nome, const QString& testo, int x, int y) {
    QLabel* l = NuovaEtichetta(padre, nome, testo);
    l->setAutoFillBackground(true);
    l->setContentsMargins(2, 0, 2, 0);
    l->adjustSize();
    l->move(x - 2, y - l->height() / 2);
    return l;
}

QLabel* Testo(QWidget* padre, const char* nome, int x, int y) {
    QLabel* l = NuovaEtichetta(padre, nome, QString());
    l->move(x, y);
    return l;
}

}  // namespace

TRisorseSistema MisuraRisorse() {
    TRisorseSistema r;
    std::uint64_t disponibile = 0;
    std::uint64_t totale = 0;
    if (!MemoriaDaProc(disponibile, totale)) {
        // Without /proc: the free pages the C library reports.
        const long pagine = sysconf(_SC_AVPHYS_PAGES);
        const long tutte = sysconf(_SC_PHYS_PAGES);
        const long pagina = sysconf(_SC_PAGESIZE);
        if (pagine > 0 && pagina > 0) {
            disponibile = static_cast<std::uint64_t>(pagine) * static_cast<std::uint64_t>(pagina);
        }
        if (tutte > 0 && pagina > 0) {
            totale = static_cast<std::uint64_t>(tutte) * static_cast<std::uint64_t>(pagina);
        }
    }
    r.MemoriaLibera = disponibile;
    r.MemoriaPercento = PercentualeLibera(disponibile, totale);

    // The open files of this process against its limit: like the old resource heaps, a fixed pool
    // every window and file draws on.
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        const QDir descrittori(QStringLiteral("/proc/self/fd"));
        if (descrittori.exists()) {
            const auto aperti = static_cast<std::uint64_t>(
                descrittori.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                    .size());
            const auto massimo = static_cast<std::uint64_t>(limite.rlim_cur);
            r.DescrittoriPercento =
                PercentualeLibera(massimo > aperti ? massimo - aperti : 0, massimo);
        }
    }
    return r;
}

namespace {
TMisuraRisorse& Misura() {
    static TMisuraRisorse misura = MisuraRisorse;
    return misura;
}
}  // namespace

TMisuraRisorse ImpostaMisuraRisorse(TMisuraRisorse misura) {
    return std::exchange(Misura(), misura ? std::move(misura) : TMisuraRisorse(MisuraRisorse));
}

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QTr("Marivo: Informazioni"));
    ImpostaCorniceDialogo(this, {.SempreInPrimoPiano = true});
    setFixedSize(385, 253);
    setAutoFillBackground(true);

    imgIcona = NuovaIconaProgramma(this, 12, 10);

    // An OK kind: it ends the dialog with result OK, and answers Enter as the dialog's confirm
    // button when the key goes down. Esc is the dialog's own, on its release (Tasto).
    hbOK = new TShadeButton(this);
    hbOK->setObjectName(QStringLiteral("hbOK"));
    hbOK->setGeometry(385 - 8 - 88, 10, 88, 27);
    hbOK->SetCaption(QStringLiteral("OK"));
    hbOK->SetKind(bkOK);
    hbOK->installEventFilter(this);

    bvlVersione = Cornice(this, "bvlVersione", 8, 66, 157, 118);
    Cornice(this, "bvlModulo", 176, 66, 201, 118);
    Cornice(this, "bvlRisorse", 8, 204, 369, 40);

    QFont grassetto = FontProgrammaGrassetto();
    lblMarivo = Didascalia(this, "lblMarivo", QStringLiteral("Marivo"), 16, 66);
    lblMarivo->setFont(grassetto);
    ColoreTesto(lblMarivo, ColoreBluScuro);
    lblMarivo->adjustSize();

    lblVersione = Testo(this, "lblVersione", 21, 78);
    lblVersione->setText(QString::fromStdString(TestoVersione()));
    lblVersione->adjustSize();

    lblMod = Didascalia(this, "lblMod", QString(), 184, 66);
    lblMod->setFont(grassetto);
    for (std::size_t i = 0; i < lblDescrizioni.size(); ++i) {
        auto* l = new QLabel(QTr(Moduli[i].Descrizione), this);
        l->setObjectName(QStringLiteral("lblDescrizione%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(192, 78, 173, 94);
        lblDescrizioni[i] = l;
    }

    lblMemoria = Didascalia(this, "lblMemoria", QTr("Memoria"), 16, 204);
    lblGDIUSER = Didascalia(this, "lblGDIUSER", QStringLiteral("GDI, USER"), 184, 204);
    lblLib = Testo(this, "lblLib", 24, 219);
    lblGU = Testo(this, "lblGU", 192, 219);
    lblMemoria->setToolTip(QTr("Memoria fisica disponibile"));
    lblGDIUSER->setToolTip(QTr("Memoria fisica libera; file che il programma può ancora aprire"));

    ColoreGradiente(true);
    Prepara(0);
}

bool TfrmInfo::Prepara(int m) {
    if (m < 0 || m >= NumeroModuli) return false;
    modulo = m;
    const TModulo& dati = Moduli[static_cast<std::size_t>(m)];
    lblMod->setText(QTr(dati.Nome));
    lblMod->adjustSize();
    for (std::size_t i = 0; i < lblDescrizioni.size(); ++i) {
        lblDescrizioni[i]->setVisible(static_cast<int>(i) == m);
    }
    lblDescrizioni[static_cast<std::size_t>(m)]->raise();

    // Where the files are: the program's folder, or the user's and the share folder when installed.
    // In another language than Italian (the program's own, and its default) a line more names
    // the language of the texts.
    std::string suggerimento = TestoCartelle(CartellaProgramma(), CartellaDati());
    if (LinguaInUso() != LinguaItaliana) {
        suggerimento += '\n';
        suggerimento += Componi(Tr("Lingua dei testi: %s"), {NomeLingua(LinguaInUso())});
    }
    const QString cartelle = QString::fromStdString(suggerimento);
    for (QWidget* w : std::initializer_list<QWidget*>{bvlVersione, lblMarivo, lblVersione}) {
        w->setToolTip(cartelle);
    }

    const TRisorseSistema r = Misura()();
    lblLib->setText(QString::fromStdString(TestoMemoria(r.MemoriaLibera)));
    lblLib->adjustSize();
    lblGU->setText(QString::fromStdString(TestoRisorse(r.MemoriaPercento, r.DescrittoriPercento)));
    lblGU->adjustSize();

    Centra(this);
    hbOK->setFocus();
    return true;
}

void TfrmInfo::MostraInfo(int m) {
    if (!Prepara(m)) return;
    exec();
}

void TfrmInfo::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    SfumaturaGradiente(*hbOK, gradiente, colore);
}

bool TfrmInfo::Tasto(QKeyEvent* e, bool rilascio) {
    // Enter has already pressed OK, the confirm button, as it went down; what arrives here (its
    // release, or Enter with Shift, Ctrl or Alt) does nothing more.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (invio) return true;
    if (e->key() == Qt::Key_Escape) {
        if (!rilascio) {
            tastiPremuti.Premuto(*e);
        } else if (tastiPremuti.Rilasciato(*e) == Qt::KeyboardModifiers(Qt::NoModifier)) {
            hbOK->Click();
        }
        return true;  // never the dialog's own Esc-rejects-on-press
    }
    return false;
}

bool TfrmInfo::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        if (Tasto(static_cast<QKeyEvent*>(evento), evento->type() == QEvent::KeyRelease)) {
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmInfo::keyPressEvent(QKeyEvent* e) {
    if (!Tasto(e, false)) QDialog::keyPressEvent(e);
}

void TfrmInfo::keyReleaseEvent(QKeyEvent* e) {
    if (!Tasto(e, true)) QDialog::keyReleaseEvent(e);
}
