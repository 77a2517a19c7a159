#include "interfaccia/finestre/carta/Mar_Por.h"

#include <QAbstractListModel>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_TastiDialogo.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeCmb.h"
#include "nucleo/carta/ImportaGpx.h"
#include "nucleo/carta/MondoPorti.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Valori.h"

namespace {

constexpr int Larghezza = 417;
constexpr int Altezza = 309;

// The picture under the "Finito" row; the departure row and the arrival row below it.
constexpr int XMondo = 8;
constexpr int YMondo = 40;
constexpr int YRiga[2] = {242, 275};

// The colours of the departure and the arrival: their button, list, labels and dot.
const QColor ColorePartenza = ColoreRosso;
const QColor ColoreArrivo{255, 0, 255};

// The dot of a port: what a round pen 5 pixels wide leaves for a line of zero length, a disc
// five pixels across with its corners cut, centred on the port's pixel.
void DisegnaPunto(QPainter& p, TPixelMondo c, const QColor& colore) {
    p.fillRect(c.X - 1, c.Y - 2, 3, 5, colore);
    p.fillRect(c.X - 2, c.Y - 1, 5, 3, colore);
}

QString TestoCoordinata(int tipo, double valore) {
    return QString::fromStdString(FormattaValore(tipo, valore, svInserito));
}

}  // namespace

// Both lists show the ports through one model over the dialog's own list: nothing is copied
// when the dialog is created, and a name is converted only when a list shows it. Filling the
// lists item by item cost more than reading the file at start-up (about 1.6 ms for a thousand
// ports). An item's data is its index in the list.
class TModelloPorti : public QAbstractListModel {
  public:
    TModelloPorti(const TElencoPorti& elenco, QObject* parent)
        : QAbstractListModel(parent), elenco(elenco) {}
    // Around a change of the list it refers to.
    void InizioCambio() { beginResetModel(); }
    void FineCambio() { endResetModel(); }
    int rowCount(const QModelIndex& genitore) const override {
        return genitore.isValid() ? 0 : static_cast<int>(elenco.Numero());
    }
    QVariant data(const QModelIndex& indice, int ruolo) const override {
        if (!indice.isValid() || indice.row() >= rowCount({})) return {};
        if (ruolo == Qt::DisplayRole || ruolo == Qt::EditRole)
            return QString::fromStdString(
                elenco.Porto(static_cast<std::size_t>(indice.row())).Nome);
        if (ruolo == Qt::UserRole) return indice.row();
        return {};
    }

  private:
    const TElencoPorti& elenco;
};

TfrmPorti::TfrmPorti(QWidget* parent)
    : QDialog(parent),
      tasti({{Qt::NoModifier, Qt::Key_Return, [this] { hbFine->Click(); }},
             {Qt::NoModifier, Qt::Key_Enter, [this] { hbFine->Click(); }},
             {Qt::NoModifier, Qt::Key_Escape, [this] { hbFine->Click(); }}}) {
    setObjectName(QStringLiteral("frmPorti"));
    setWindowTitle(QTr("Marivo: Porti"));
    ImpostaCorniceDialogo(this, {.Riducibile = true});
    setFixedSize(Larghezza, Altezza);

    hbFine = NuovoPulsanteShade<TShadeButton>(this, "hbFine", QTr("&Finito"),
                                              {Larghezza - 8 - 75, 8, 75, 25});
    connect(hbFine, &TShadeButton::clicked, this, [this] { done(QDialog::Accepted); });

    imgMondo = new QLabel(this);
    imgMondo->setObjectName(QStringLiteral("imgMondo"));
    imgMondo->setGeometry(XMondo, YMondo, LarghezzaMondoPorti, AltezzaMondoPorti);

    // One row per end: button, list, and the coordinates in two lines beside the list.
    struct TRiga {
        const char* Pulsante;
        const char* Testo;
        const char* Lista;
        const char* Didascalie[2];  // of "Lat" and "Lon"
        const char* Valori[2];
        const QColor* Colore;
    };
    const TRiga righe[2] = {{"hbPartenza",
                             N_("Partenza"),
                             "hcPar",
                             {"lblLatP", "lblLonP"},
                             {"lblLatPar", "lblLonPar"},
                             &ColorePartenza},
                            {"hbArrivo",
                             N_("Arrivo"),
                             "hcArr",
                             {"lblLatA", "lblLonA"},
                             {"lblLatArr", "lblLonArr"},
                             &ColoreArrivo}};
    TShadeButton* pulsanti[2]{};
    TShadeComboBox* liste[2]{};
    QLabel* valori[2][2]{};
    for (int i = 0; i < 2; ++i) {
        const TRiga& r = righe[i];
        const int y = YRiga[i];
        pulsanti[i] =
            NuovoPulsanteShade<TShadeButton>(this, r.Pulsante, QTr(r.Testo), {8, y, 75, 25});
        // The caption in the end's colour, not embossed.
        pulsanti[i]->SetTextStyle(tsNone);
        ColoreTesto(pulsanti[i], *r.Colore);

        auto* lista = new TShadeComboBox(this);
        lista->setObjectName(QString::fromLatin1(r.Lista));
        lista->setGeometry(90, y + 2, 170, 22);
        lista->setMaxVisibleItems(20);
        ColoreTesto(lista, *r.Colore);
        liste[i] = lista;

        const char* didascalie[2] = {N_("Lat"), N_("Lon")};
        for (int k = 0; k < 2; ++k) {
            const int yk = y - 1 + 14 * k;
            QLabel* d = NuovaEtichetta(this, r.Didascalie[k], QTr(didascalie[k]));
            d->setGeometry(270, yk, 26, 14);
            ColoreTesto(d, *r.Colore);
            QLabel* v = NuovaEtichetta(this, r.Valori[k], QStringLiteral("0"));
            v->setGeometry(298, yk, 110, 14);
            ColoreTesto(v, *r.Colore);
            valori[i][k] = v;
        }
    }
    hbPartenza = pulsanti[0];
    hbArrivo = pulsanti[1];
    hcPar = liste[0];
    hcArr = liste[1];
    lblLatPar = valori[0][0];
    lblLonPar = valori[0][1];
    lblLatArr = valori[1][0];
    lblLonArr = valori[1][1];
    connect(hbPartenza, &TShadeButton::clicked, this, &TfrmPorti::Partenza);
    connect(hbArrivo, &TShadeButton::clicked, this, &TfrmPorti::Arrivo);

    // The file is read now, with its messages; the lists stay disabled without a file.
    spediti = LeggiFilePorti(FilePorti());
    elenco = TElencoPorti::Unisci(spediti, LeggiFilePorti(FileMieiPorti()));
    modello = new TModelloPorti(elenco, this);
    for (TShadeComboBox* lista : liste) {
        lista->setModel(modello);
        // No port is chosen until the user picks one.
        lista->setCurrentIndex(-1);
        lista->setEnabled(elenco.Abilitato);
        connect(lista, &QComboBox::currentIndexChanged, this, &TfrmPorti::Seleziona);
    }

    ColoreGradiente(true);
    tasti.Proprio(hbFine);
    TTastiDialogo::Sorveglia(this, this);
}

void TfrmPorti::Prepara(TChiamantePorti c) {
    chiamante = c;
    Centra(this);
    hbFine->setFocus();
}

void TfrmPorti::MostraPorti(TChiamantePorti c) {
    Prepara(c);
    exec();
}

TChiediFileDaAprire TfrmPorti::ImpostaChiediFile(TChiediFileDaAprire chiedi) {
    return std::exchange(chiediFile,
                         chiedi ? std::move(chiedi) : TChiediFileDaAprire(ChiediFileDaAprire));
}

void TfrmPorti::ImportaGpx(QWidget* padre) {
    const QString nome = chiediFile(padre, QTr(TitoloImportaGpx), CartellaProposta(cartellaGpx),
                                    QTr("File GPX (*.gpx *.GPX)"));
    if (nome.isEmpty()) return;
    cartellaGpx = QFileInfo(nome).path();
    if (ImportaPortiGpx(QDir::toNativeSeparators(nome).toStdString()).Aggiunti == 0) return;

    // The chosen ports are found again by name in the new list.
    const QString partenza = hcPar->currentIndex() < 0 ? QString() : hcPar->currentText();
    const QString arrivo = hcArr->currentIndex() < 0 ? QString() : hcArr->currentText();
    modello->InizioCambio();
    elenco = TElencoPorti::Unisci(spediti, LeggiFilePorti(FileMieiPorti()));
    modello->FineCambio();
    for (auto [lista, scelto] : {std::pair{hcPar, partenza}, std::pair{hcArr, arrivo}}) {
        lista->setEnabled(elenco.Abilitato);
        lista->setCurrentIndex(scelto.isEmpty() ? -1 : lista->findText(scelto));
    }
    Seleziona();
}

void TfrmPorti::PreparaMondo() {
    if (!mondoPulito.isNull()) return;
    mondoPulito = QImage(QString::fromUtf8(RisorsaMondoPorti));
    if (mondoPulito.isNull()) {
        // Never without a picture to draw on: a plain sea if the resource were missing.
        mondoPulito = QImage(LarghezzaMondoPorti, AltezzaMondoPorti, QImage::Format_RGB32);
        mondoPulito.fill(ColoreBianco);
    }
    mondoPulito = mondoPulito.convertToFormat(QImage::Format_RGB32);
    Seleziona();
}

const QImage& TfrmPorti::ImmagineMondo() {
    PreparaMondo();
    return mondo;
}

void TfrmPorti::showEvent(QShowEvent* evento) {
    PreparaMondo();
    QDialog::showEvent(evento);
}

void TfrmPorti::Seleziona() {
    PreparaMondo();
    mondo = mondoPulito;
    QPainter p(&mondo);
    // One dot per chosen port, on the clean picture.
    struct TFine {
        const TShadeComboBox* Lista;
        QLabel* Lat;
        QLabel* Lon;
        const QColor& Colore;
    };
    const TFine fini[2] = {{hcPar, lblLatPar, lblLonPar, ColorePartenza},
                           {hcArr, lblLatArr, lblLonArr, ColoreArrivo}};
    for (const TFine& f : fini) {
        const int k = f.Lista->currentIndex() < 0 ? -1 : f.Lista->currentData().toInt();
        if (k < 0 || static_cast<std::size_t>(k) >= elenco.Numero()) continue;
        const TPorto porto = elenco.Porto(static_cast<std::size_t>(k));
        f.Lat->setText(TestoCoordinata(tvLatitudine, porto.Latitudine));
        f.Lon->setText(TestoCoordinata(tvLongitudine, porto.Longitudine));
        DisegnaPunto(p, PixelMondoPorti(porto.Latitudine, porto.Longitudine), f.Colore);
    }
    p.end();
    imgMondo->setPixmap(QPixmap::fromImage(mondo));
}

void TfrmPorti::Memorizza(int gruppo, const TShadeComboBox* lista) {
    if (lista->currentIndex() < 0) return;
    const int k = lista->currentData().toInt();
    if (k < 0 || static_cast<std::size_t>(k) >= elenco.Numero()) return;
    if (InserisciPorto(gruppo, elenco.Porto(static_cast<std::size_t>(k))) == epRifiutato) return;
    // The chart shows what the schema holds now, the port kept or put back.
    if (chiamante == cpCarta && AggiornaCarta) AggiornaCarta();
}

void TfrmPorti::Partenza() {
    Memorizza(grPartenza, hcPar);
}

void TfrmPorti::Arrivo() {
    Memorizza(grArrivo, hcArr);
}

void TfrmPorti::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    ColoreSfondo(this, colore);
    for (TShadeButton* b : {hbFine, hbPartenza, hbArrivo})
        SfumaturaGradiente(*b, gradiente, colore);
    for (TShadeComboBox* l : {hcPar, hcArr}) SfumaturaGradiente(*l, gradiente, colore);
}

bool TfrmPorti::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter on a focused "Partenza" or "Arrivo" presses it; its release then acts as "Finito":
    // the port is stored, then the dialog closes. A message over the dialog (a port refused)
    // takes the release, and the dialog stays.
    if (tasti.Evento(oggetto, evento)) return true;
    return QDialog::eventFilter(oggetto, evento);
}
