#include "interfaccia/finestre/archivio/Mar_File.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QValidator>
#include <algorithm>

#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/archivio/Archivio.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Schema.h"

namespace {

constexpr int Larghezza = 367;
constexpr int Altezza = 238;
constexpr int LarghezzaDir = 269;
constexpr int RientroCartella = 2;  // spaces a level of the directory list is indented by

// Only what the schema file can store, so that what is saved is what was typed.
class TValidatoreDescrizione : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& testo, int&) const override {
        return DescrizioneMemorizzabile(testo.toStdString()) ? Acceptable : Invalid;
    }
};

std::string ConSeparatore(QString percorso) {
    if (!percorso.endsWith(QLatin1Char('/'))) percorso += QLatin1Char('/');
    return percorso.toStdString();
}

// The drive list of this system: the root and the user's home.
QStringList Unita() {
    QStringList unita{QStringLiteral("/")};
    const QString casa = QDir::homePath();
    if (casa != unita.front()) unita.push_back(casa);
    return unita;
}

QLabel* Didascalia(QWidget* padre, const char* nome, const QString& testo, QWidget* compagno,
                   QPoint posizione) {
    // Not plain text: the "&" marks the letter that reaches the companion with Alt.
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(compagno);
    l->adjustSize();
    l->move(posizione);
    return l;
}

}  // namespace

TfrmFile::TfrmFile(QWidget* parent)
    : QDialog(parent),
      tasti({{Qt::NoModifier, Qt::Key_Return, [this] { hbFine->Click(); }},
             {Qt::NoModifier, Qt::Key_Enter, [this] { hbFine->Click(); }},
             {Qt::NoModifier, Qt::Key_Escape, [this] { hbFine->Click(); }},
             {Qt::NoModifier, Qt::Key_F5, [this] { AggiornaElenco(); }},
             {Qt::ControlModifier, Qt::Key_S, [this] { Scrivi(); }},
             {Qt::ControlModifier, Qt::Key_F4, [this] { Scrivi(); }},
             {Qt::ControlModifier, Qt::Key_R, [this] { Leggi(); }},
             {Qt::ControlModifier, Qt::Key_F3, [this] { Leggi(); }}}) {
    setObjectName(QStringLiteral("frmFile"));
    setWindowTitle(QTr("Marivo: Archivio"));
    ImpostaCorniceDialogo(this);
    setFixedSize(Larghezza, Altezza);

    hbFine = NuovoPulsanteShade<TShadeButton>(this, "hbFine", QTr("&Finito"),
                                              {Larghezza - 8 - 75, 6, 75, 25});
    connect(hbFine, &TShadeButton::clicked, this, [this] { done(QDialog::Accepted); });

    edDes = new QLineEdit(this);
    edDes->setObjectName(QStringLiteral("edDes"));
    edDes->setGeometry(7, 36, 353, 21);
    edDes->setMaxLength(static_cast<int>(LunghezzaMassimaDescrizione));
    edDes->setValidator(new TValidatoreDescrizione(edDes));
    Label2 = Didascalia(this, "Label2", QTr("&Descrizione del file"), edDes, {8, 18});

    lblDir = NuovaEtichetta(this, "lblDir", QString());
    lblDir->setGeometry(8, 63, LarghezzaDir, 14);

    flDat = new QListWidget(this);
    flDat->setObjectName(QStringLiteral("flDat"));
    flDat->setGeometry(8, 80, 110, 150);
    flDat->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(flDat, &QListWidget::currentRowChanged, this, &TfrmFile::MostraDescrizione);

    dirDat = new QListWidget(this);
    dirDat->setObjectName(QStringLiteral("dirDat"));
    dirDat->setGeometry(124, 80, 153, 122);
    // A long name is shortened in the middle (its tool tip gives it whole), never cut at the edge.
    dirDat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dirDat->setTextElideMode(Qt::ElideMiddle);
    connect(dirDat, &QListWidget::itemActivated, this, [this](QListWidgetItem* voce) {
        ImpostaCartella(ConSeparatore(voce->data(Qt::UserRole).toString()));
    });

    drvDat = new QComboBox(this);
    drvDat->setObjectName(QStringLiteral("drvDat"));
    drvDat->setGeometry(124, 208, 153, 22);
    connect(drvDat, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) ImpostaCartella(ConSeparatore(drvDat->itemText(i)));
    });

    seNumF = new QSpinBox(this);
    seNumF->setObjectName(QStringLiteral("seNumF"));
    seNumF->setRange(0, NumeroMassimoArchivio);
    seNumF->setValue(0);
    seNumF->setGeometry(284, 96, 75, 22);
    // Number 0 means "the next free one": the selection must not win over it.
    connect(seNumF, &QSpinBox::valueChanged, this, [this](int n) {
        if (n == 0) {
            flDat->setCurrentRow(-1);
            flDat->clearSelection();
        }
    });
    Label1 = Didascalia(this, "Label1", QTr("&Nr file"), seNumF, {284, 80});

    hsScrivi =
        NuovoPulsanteShade<TShadeSpeed>(this, "hsScrivi", QTr("&Scrivi"), {284, 150, 75, 25});
    hsLeggi = NuovoPulsanteShade<TShadeSpeed>(this, "hsLeggi", QTr("&Leggi"), {284, 182, 75, 25});
    connect(hsScrivi, &TShadeSpeed::clicked, this, &TfrmFile::Scrivi);
    connect(hsLeggi, &TShadeSpeed::clicked, this, &TfrmFile::Leggi);

    // The program directory, even one that cannot be read (yet): the lists name it, the writes
    // report what fails.
    Mostra(CartellaArchivio());
    // At the top left corner of the usable area, with its frame; later showings keep the place
    // the user gave it.
    Colloca(this, [this](const QRect& area, const QMargins& cornice) {
        return DentroArea(RettangoloEsterno(QRect(area.topLeft(), size()), cornice), area);
    });
    ColoreGradiente(true);
    tasti.Proprio(hbFine);
    TTastiDialogo::Sorveglia(this, this);
}

void TfrmFile::MostraArchivio() {
    exec();
}

void TfrmFile::showEvent(QShowEvent* evento) {
    if (!iconeCartelle) {
        cartellaAperta = style()->standardIcon(QStyle::SP_DirOpenIcon);
        cartellaChiusa = style()->standardIcon(QStyle::SP_DirClosedIcon);
        iconeCartelle = true;
        RiempiCartelle();
    }
    // Each showing lists the directory as it is now.
    AggiornaElenco();
    QDialog::showEvent(evento);
}

bool TfrmFile::ImpostaCartella(const std::string& nuova) {
    const QDir d(QString::fromStdString(nuova));
    if (!d.exists() || !d.isReadable()) {
        Errore(Tr("Marivo: Archivio"), Tr("Cartella non leggibile."), nuova);
        return false;
    }
    Mostra(ConSeparatore(d.absolutePath()));
    return true;
}

void TfrmFile::Mostra(const std::string& nuova) {
    cartella = nuova;
    RiempiCartelle();
    AggiornaElenco();
}

void TfrmFile::RiempiCartelle() {
    const QString percorso = QDir(QString::fromStdString(cartella)).absolutePath();
    lblDir->setText(lblDir->fontMetrics().elidedText(percorso, Qt::ElideMiddle, LarghezzaDir));
    lblDir->setToolTip(percorso);

    // The directories from the root down to this one, open, then its subdirectories, closed,
    // one level further in.
    QStringList antenati;
    for (QDir a(percorso);;) {
        antenati.prepend(a.absolutePath());
        if (a.isRoot() || !a.cdUp()) break;
    }
    dirDat->clear();
    auto aggiungi = [this](const QIcon& icona, int livello, const QString& nome,
                           const QString& pieno) {
        auto* voce =
            new QListWidgetItem(icona, QString(livello * RientroCartella, QLatin1Char(' ')) + nome);
        voce->setData(Qt::UserRole, pieno);
        voce->setToolTip(pieno);
        dirDat->addItem(voce);
    };
    for (int i = 0; i < antenati.size(); ++i) {
        const QString nome = i == 0 ? antenati[i] : QFileInfo(antenati[i]).fileName();
        aggiungi(cartellaAperta, i, nome, antenati[i]);
    }
    dirDat->setCurrentRow(static_cast<int>(antenati.size()) - 1);
    const QDir qui(percorso);
    for (const QString& sotto :
         qui.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        aggiungi(cartellaChiusa, static_cast<int>(antenati.size()), sotto, qui.filePath(sotto));
    }

    // The drive the directory is on: the home when it lies inside it, else the root.
    const QSignalBlocker blocco(drvDat);
    drvDat->clear();
    const QStringList unita = Unita();
    drvDat->addItems(unita);
    int scelta = 0;
    for (int i = 1; i < unita.size(); ++i) {
        if (percorso == unita[i] || percorso.startsWith(unita[i] + QLatin1Char('/'))) scelta = i;
    }
    drvDat->setCurrentIndex(scelta);
}

void TfrmFile::AggiornaElenco() {
    const QString selezionato = Selezionato();
    file = ElencoArchivio(cartella);
    // The selection stays on its file while that is still there; its description is not read
    // again.
    const QSignalBlocker blocco(flDat);
    flDat->clear();
    int riga = -1;
    for (const std::string& nome : file) {
        const QString testo = QString::fromStdString(nome);
        if (testo == selezionato) riga = flDat->count();
        flDat->addItem(testo);
    }
    flDat->setCurrentRow(riga);
}

QString TfrmFile::Selezionato() const {
    const QListWidgetItem* voce = flDat->currentItem();
    return voce && voce->isSelected() ? voce->text() : QString();
}

void TfrmFile::MostraDescrizione(int riga) {
    const QListWidgetItem* voce = riga >= 0 ? flDat->item(riga) : nullptr;
    if (!voce) return;
    std::string descrizione;
    switch (LeggiDescrizioneSchema(cartella + voce->text().toStdString(), descrizione)) {
        case edLetta:
            edDes->setText(QString::fromStdString(DescrizioneModificabile(descrizione)));
            break;
        case edErroreApertura:
            Errore(Tr("Marivo: Archivio"), Tr(TestoErroreApertura));
            break;
        case edErroreLettura:
            Errore(Tr("Marivo: Archivio"), Tr(TestoErroreLettura));
            break;
    }
}

void TfrmFile::Scrivi() {
    const QString selezionato = Selezionato();
    const std::optional<std::string> nome =
        selezionato.isEmpty() ? NomeNuovoArchivio(file, seNumF->value())
                              : std::optional<std::string>(selezionato.toStdString());
    if (!nome) {
        Errore(Tr("Marivo: Archivio"), Tr(TestoArchivioPieno), "", Tr(NotaArchivioPieno));
        return;
    }
    // The pair of the folder the lists show.
    if (!SalvaSchema(NomiFileSchema(*nome, cartella), mfScritturaConDomanda,
                     edDes->text().toStdString()))
        return;
    AggiornaElenco();
    if (MostraFile) {
        MostraFile(QString::fromStdString(Descrizione()), QString::fromStdString(*nome));
    }
}

void TfrmFile::Leggi() {
    const QString selezionato = Selezionato();
    if (selezionato.isEmpty()) {
        Errore(Tr("Marivo: Archivio"), Tr("Nessun file selezionato"));
        return;
    }
    const TNomiFileSchema nomi = NomiFileSchema(selezionato.toStdString(), cartella);
    // The restore passes over half a pair in silence (the start pair's rule); here the user
    // picked the file and is told which one of its pair is missing.
    for (const std::string& percorso : {nomi.Schema, nomi.Punti}) {
        if (!FileEsiste(percorso)) {
            Errore(Tr("Marivo: Archivio"), percorso, Tr(TestoErroreApertura));
            return;
        }
    }
    CaricaSchema(nomi, afMessaggi, [this, &selezionato] {
        if (MostraFile) MostraFile(QString::fromStdString(Descrizione()), selezionato);
    });
}

void TfrmFile::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    SfumaturaGradiente(*hbFine, gradiente, colore);
    for (TShadeSpeed* b : {hsScrivi, hsLeggi}) SfumaturaGradiente(*b, gradiente, colore);
}

bool TfrmFile::eventFilter(QObject* oggetto, QEvent* evento) {
    if (tasti.Evento(oggetto, evento)) return true;
    return QDialog::eventFilter(oggetto, evento);
}
