// Renders every window of the program into PNG files, on the offscreen platform, so that a change
// to a window can be looked at: istantanee <folder>. A window joins by adding its render function
// to the list in main(); each function shows its window in the states worth looking at and hands
// each state to Raccolta::Salva. QT_SCALE_FACTOR=2 istantanee <folder> draws them as on a screen of
// device pixel ratio 2, to look at the icons on HiDPI screens.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "carta/GeometriaCarta.h"
#include "carta/Mar_DisegnoCarta.h"
#include "carta/PuntiCarta.h"
#include "finestre/Mar_Att.h"
#include "finestre/Mar_Inf.h"
#include "finestre/Mar_Main.h"
#include "finestre/Mar_Stile.h"
#include "finestre/Mar_Tast.h"
#include "finestre/Messaggi.h"
#include "finestre/StatoProgramma.h"
#include "punti/MetodiSpezzata.h"
#include "punti/Spezzata.h"
#include "schema/Ambiente.h"
#include "schema/CanaleMessaggi.h"
#include "schema/Inserimento.h"
#include "schema/Risolutore.h"
#include "schema/Schema.h"
#include "schema/Tempo.h"

namespace {

class Raccolta {
  public:
    explicit Raccolta(QDir cartella) : cartella(std::move(cartella)) {}

    // Shows the window, lets it lay itself out and paint, and writes its client area as nome.png.
    // A window already shown is left shown, as it is.
    void Salva(const QString& nome, QWidget& finestra) {
        const bool giaMostrata = finestra.isVisible();
        finestra.show();
        QCoreApplication::processEvents();
        Salva(nome, finestra.grab().toImage());
        if (!giaMostrata) finestra.hide();
    }

    // Writes an image drawn off the screen as nome.png.
    void Salva(const QString& nome, const QImage& immagine) {
        const QString percorso = cartella.filePath(nome + QStringLiteral(".png"));
        if (immagine.save(percorso)) {
            std::printf("%s\n", percorso.toLocal8Bit().constData());
            ++salvate;
        } else {
            std::fprintf(stderr, "istantanee: cannot write %s\n",
                         percorso.toLocal8Bit().constData());
            ++errori;
        }
    }

    int salvate = 0;
    int errori = 0;

  private:
    QDir cartella;
};

struct Istantanea {
    const char* nome;
    std::function<void(Raccolta&)> disegna;
};

void Messaggi(Raccolta& r) {
    TfrmMsg dialogo;
    const std::pair<const char*, TMessaggio> casi[] = {
        {"errore",
         {"Marivo: Errore", "!", "O", "O", "Le coordinate di partenza e di arrivo coincidono.", "",
          ""}},
        {"avviso",
         {"Marivo: Avviso", "I", "O", "O", "Il file non contiene uno schema valido.",
          "Il file MARIVO.DAT è stato scritto da un'altra versione del programma & non può "
          "essere letto.",
          "Controlla il nome del file e riprova."}},
        {"domanda-sn", {"Marivo: Uscita", "?", "SN", "N", "Uscire dal programma..", "", ""}},
        {"domanda-sna",
         {"Marivo: Uscita", "?", "SNA", "A", "Salvare lo schema nel file d'avvio prima di uscire..",
          "", ""}},
        {"riprova-ignora",
         {"Marivo: Errore", "S", "RIA", "R", "Errore nella scrittura del file.",
          "Il disco è pieno o protetto dalla scrittura.", "Riprova dopo aver liberato spazio."}},
        {"sei-pulsanti", {"Marivo: Prova", "I", "OSNRIA", "O", "Tutti i pulsanti", "", ""}},
        {"senza-testi", {"Marivo", "I", "O", "O", "", "", ""}},
        {"titolo-lungo",
         {"Marivo: un titolo molto lungo che allarga il dialogo oltre un terzo dello schermo", "!",
          "O", "O", "Testata", "", ""}},
        {"ora-data",
         {"Marivo: Ora/Data", "?", "SN", "S", "Inserire come ora e data di partenza..",
          "14:30\r25-12-2006", ""}},
    };
    for (const auto& [nome, messaggio] : casi) {
        dialogo.Prepara(messaggio);
        r.Salva(QStringLiteral("messaggio-") + QString::fromLatin1(nome), dialogo);
    }
}

void Tastiere(Raccolta& r) {
    TfrmTast tastierino;
    const double data = static_cast<double>(GiornoDaData(2006, 3, 5));
    struct Caso {
        int tipo;
        double minimo, massimo, valore;
        std::vector<const char*> sbagliati;  // typed texts that fail the checks
    };
    const Caso casi[] = {
        {tvLatitudine, -90, 90, -(45 + 30.0 / 60 + 15.0 / 3600), {"91"}},
        {tvLongitudine, -180, 180, 170.5, {"180", "0", "1"}},
        {tvOra, 0, 0, 14.5, {"23", "59", "60"}},
        {tvData, 0, 0, data, {"29", "2", "2005"}},
        {tvRotta, 0, 0, 235.75, {"10", "59", "60"}},
        {tvVelocita, 0, 0, 12.3, {"0", "9"}},
        {tvCammino, 1, 10800, 1234.5, {"10800", "5"}},
        {tvIntervallo, 0.1, 999.999, 125.25, {"0", "0"}},
        {tvPunti, 1, 99, 12, {"0"}},
    };
    const char* campi[] = {"seUno", "seDue", "seTre"};
    for (const Caso& c : casi) {
        const QString base = QStringLiteral("tastierino-%1").arg(c.tipo);
        tastierino.Prepara(c.tipo, true, 0, c.minimo, c.massimo, 0);
        r.Salva(base + QStringLiteral("-nuovo"), tastierino);
        tastierino.Prepara(c.tipo, false, 0, c.minimo, c.massimo, c.valore);
        r.Salva(base + QStringLiteral("-modifica"), tastierino);
        tastierino.show();
        for (std::size_t i = 0; i < c.sbagliati.size(); ++i) {
            tastierino.findChild<QWidget*>(campi[i])->findChild<QLineEdit*>()->setText(
                QString::fromLatin1(c.sbagliati[i]));
        }
        tastierino.findChild<QPushButton*>(QStringLiteral("hbOK"))->click();
        r.Salva(base + QStringLiteral("-verifica"), tastierino);
        tastierino.hide();
    }
    // The range texts built from the caller's limits.
    tastierino.Prepara(tvLatitudine, false, 1, 10, 60, 45);
    r.Salva(QStringLiteral("tastierino-0-riferimento"), tastierino);
    tastierino.Prepara(tvIntervallo, false, 1, 0.25, 48.5, 12);
    r.Salva(QStringLiteral("tastierino-7-riferimento"), tastierino);
}

void Attesa(Raccolta& r) {
    TfrmAttesa attesa;
    r.Salva(QStringLiteral("attesa"), attesa);
}

void Info(Raccolta& r) {
    TfrmInfo info;
    for (int modulo = 0; modulo < 3; ++modulo) {
        info.Prepara(modulo);
        r.Salva(QStringLiteral("info-%1").arg(modulo), info);
    }
    info.Prepara(0);
    info.ColoreGradiente(false);
    r.Salva(QStringLiteral("info-0-monocolore"), info);
}

void Principale(Raccolta& r) {
    AzzeraSchema();
    TfrmMarivo finestra;
    r.Salva(QStringLiteral("principale-vuota"), finestra);

    // Genova → New York at 12 knots, leaving at 08:30 local time.
    const TInserimento passaggio[] = {{elPaLa, 44 + 24.0 / 60},
                                      {elPaLo, 8 + 56.0 / 60},
                                      {elArLa, 40 + 42.0 / 60},
                                      {elArLo, -(74 + 1.0 / 60)},
                                      {elVp, 12},
                                      {elPaOraF, 8.5},
                                      {elPaDataF, static_cast<double>(GiornoDaData(2026, 5, 4))}};
    RegistraInseriti(passaggio);
    Risolvi();
    ImpostaValore(elMetodo, 3, svCalcolato);
    finestra.SelezionaElemento(1, 5);
    r.Salva(QStringLiteral("principale-genova-new-york"), finestra);

    const std::array<std::array<TCopiaGruppo, 3>, 3> copie = {{
        {cgValori, cgValori, cgValori},
        {cgFormati, cgFormati, cgFormati},
        {cgValori, cgFormati, cgEsclusa},
    }};
    const char* nomiCopie[] = {"valori", "formati", "misti"};
    for (std::size_t i = 0; i < copie.size(); ++i) {
        for (int g = 0; g < 3; ++g)
            finestra.ImpostaStatoCopia(g, copie[i][static_cast<std::size_t>(g)]);
        r.Salva(QStringLiteral("principale-copia-%1").arg(QString::fromLatin1(nomiCopie[i])),
                finestra);
    }
    for (int g = 0; g < 3; ++g) finestra.ImpostaStatoCopia(g, cgEsclusa);

    // The longest text of every label, and the longest hint.
    const double lon = -(179 + 59.9 / 60);
    const double data = GiornoDaData(2026, 12, 31);
    const double ora = 23 + 59.0 / 60 + 59.0 / 3600;
    const double estremo[6] = {-(89 + 59.9 / 60), lon, ora, data, ora, data};
    for (int e = 0; e < 6; ++e) {
        ImpostaValore(grPartenza, e, estremo[e], svInserito);
        ImpostaValore(grArrivo, e, estremo[e], svCalcolato);
    }
    ImpostaValore(elRv, 359 + 59.9 / 60, svCalcolato);
    ImpostaValore(elVp, 99.9, svInserito);
    ImpostaValore(elRi, 359 + 59.9 / 60, svCalcolato);
    ImpostaValore(elV1La, -(89 + 59.9 / 60), svCalcolato);
    ImpostaValore(elV1Lo, lon, svCalcolato);
    ImpostaValore(elMl, 10800, svCalcolato);
    ImpostaValore(elDt, 999.999, svInserito);
    ImpostaValore(elMo, 10800, svCalcolato);
    ImpostaValore(elV2La, 89 + 59.9 / 60, svCalcolato);
    ImpostaValore(elV2Lo, lon, svCalcolato);
    finestra.SelezionaElemento(3, 5);
    finestra.ImpostaTestoStato(
        1, QStringLiteral("[Click] Richiami il modulo Punti; [Click-Ds] Visualizzi il riepilogo "
                          "della spezzata."));
    r.Salva(QStringLiteral("principale-testi-lunghi"), finestra);
    ImpostaValore(elMetodo, 1, svCalcolato);
    ImpostaValore(elV2Lo, 999, svCalcolato);
    r.Salva(QStringLiteral("principale-coordinate-del-vertice"), finestra);

    finestra.ImpostaGradiente(false);
    r.Salva(QStringLiteral("principale-monocolore"), finestra);
    finestra.ImpostaGradiente(true);
    finestra.ImpostaIcone(false);
    r.Salva(QStringLiteral("principale-senza-icone"), finestra);
    finestra.ImpostaIcone(true);
    finestra.ImpostaStatus(false);
    r.Salva(QStringLiteral("principale-senza-stato"), finestra);
    AzzeraSchema();
}

// The chart image with its rulers beside it, as the window lays them out.
QImage CartaConRighelli(const TDisegnoCarta& d) {
    const QImage& la = d.RighelloLatitudini();
    const QImage& lo = d.RighelloLongitudini();
    QImage tutto(la.width() + lo.width(), lo.height() + la.height(), QImage::Format_RGB32);
    tutto.fill(ColoreArgento);
    QPainter p(&tutto);
    p.drawImage(la.width(), 0, lo);
    p.drawImage(0, lo.height(), la);
    p.drawImage(la.width(), lo.height(), d.Carta());
    return tutto;
}

// Puts the map point (x, y) at the middle of the image, as far as the zoom lets it.
void CentraSu(int zoom, double x, double y) {
    TStatoCarta& stato = StatoCarta();
    stato.Zoom = static_cast<std::int16_t>(zoom);
    const double scala = ImpostaMappatura(stato).Scala;
    stato.CentroX = 0.5 - x * scala / stato.LarghezzaSchermo;
    stato.CentroY = 0.5 + y * scala / stato.AltezzaSchermo;
    LimitaCentro(stato);
}

void Carte(Raccolta& r) {
    ImpostaCartellaDati((QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString());
    struct Passaggio {
        const char* nome;
        double latA, lonA;
    };
    // To New York (40°42' N, 74°01' W) by the limiting parallel: three great circles.
    const Passaggio passaggi[] = {{"genova", 44 + 24.0 / 60, 8 + 56.0 / 60},
                                  {"lisbona", 38 + 42.0 / 60, -(9 + 8.0 / 60)}};
    for (const Passaggio& p : passaggi) {
        AzzeraStatoProgramma();
        FissaSchermo(StatoCarta(), 1280, 800);
        const TInserimento passaggio[] = {
            {elPaLa, p.latA}, {elPaLo, p.lonA}, {elArLa, 40.7}, {elArLo, -(74 + 1.0 / 60)}};
        RegistraInseriti(passaggio);
        Risolvi();
        AttivaSpezzata();
        if (!ScegliMetodo(mtParalleloLimite))
            std::fprintf(stderr, "istantanee: %s: no limiting parallel\n", p.nome);
        TDisegnoCarta disegno(FontProgramma(), ArialInstallato());
        disegno.CreaImmagini();
        for (const bool ag : {false, true}) {
            PreparaCarta();
            // The convention follows the passage; the other one is forced to look at both files.
            StatoCarta().AntiGreenwich = ag;
            CalcolaPuntiCarta();
            const TPuntiCarta& punti = PuntiCarta();
            const TPuntoCarta a = punti.Punti[0];
            for (const int zoom : {100, 400, 3200}) {
                // Zoom 400 frames the passage; zoom 3200 the departure.
                if (zoom == 400)
                    CentraSu(zoom, (a.X + punti.B.X) / 2.0, (a.Y + punti.B.Y) / 2.0);
                else
                    CentraSu(zoom, a.X, a.Y);
                disegno.RidisegnaCarta({});
                disegno.DisegnaMappa();
                r.Salva(QStringLiteral("carta-%1-%2-%3")
                            .arg(QString::fromLatin1(p.nome),
                                 ag ? QStringLiteral("ag") : QStringLiteral("gw"))
                            .arg(zoom),
                        CartaConRighelli(disegno));
            }
        }
        // The switches off, and the three texts in place of the rotated band.
        StatoCarta().AntiGreenwich = false;
        CalcolaPuntiCarta();
        CentraSu(100, 0, 0);
        TVistaCarta spento;
        spento.Diciture = false;
        spento.Reticolo = false;
        disegno.RidisegnaCarta(spento);
        r.Salva(QStringLiteral("carta-%1-senza-reticolo").arg(QString::fromLatin1(p.nome)),
                CartaConRighelli(disegno));
        TDisegnoCarta senzaArial(FontProgramma(), false);
        senzaArial.CreaImmagini();
        senzaArial.RidisegnaCarta({});
        r.Salva(QStringLiteral("carta-%1-senza-arial").arg(QString::fromLatin1(p.nome)),
                CartaConRighelli(senzaArial));
    }
    AzzeraStatoProgramma();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: istantanee <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    ApplicaStile(applicazione);

    const QString cartella = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "istantanee: cannot create %s\n", argv[1]);
        return 1;
    }
    // Nothing is asked while the windows are drawn: every message answers with its default.
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    // A fixed clock, so that the pictures of one version are the same at every run.
    ImpostaOrologio(
        [] { return UnisciDataOra(static_cast<double>(GiornoDaData(2006, 12, 25)), 14.5); });

    const std::vector<Istantanea> finestre = {
        {"messaggi", Messaggi}, {"tastierino", Tastiere},   {"attesa", Attesa},
        {"info", Info},         {"principale", Principale}, {"carta", Carte},
    };
    Raccolta raccolta{QDir(cartella)};
    for (const Istantanea& f : finestre) f.disegna(raccolta);
    std::printf("%d pictures, %d errors\n", raccolta.salvate, raccolta.errori);
    return raccolta.errori == 0 ? 0 : 1;
}
