// Renders every window of the program into PNG files, on the offscreen platform, so that a change
// to a window can be looked at: istantanee <folder> [ratio]. With a device pixel ratio (2 for the
// pictures of a high-density screen) every file name ends in "@<ratio>x". A window joins by adding
// its render function
// to the list in main(); each function shows its window in the states worth looking at and hands
// each state to Raccolta::Salva. QT_SCALE_FACTOR=2 istantanee <folder> draws them as on a screen of
// device pixel ratio 2, to look at the icons on HiDPI screens.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeCmb.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "interfaccia/finestre/archivio/Mar_File.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "interfaccia/finestre/carta/Mar_Por.h"
#include "interfaccia/finestre/info/Mar_Inf.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "interfaccia/finestre/punti/Mar_Rpl.h"
#include "interfaccia/programma/Mar_Att.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/programma/Cartelle.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Lingua.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// Draws the program's windows, shaded controls and charts in chosen states and saves each one as a
// PNG. main() fixes the platform, scale, language, message answers and clock, then runs the render
// functions in list order and hands them all the same Raccolta, which names the files and counts
// pictures and errors for the exit code. The functions work on process-wide state: the schema, the
// chart state, the program and data folders. Those that show a passage enter it with
// RegistraInseriti and solve it with Risolvi before drawing. What one function leaves behind is
// what the next one finds, so temporary settings are put back.
class Raccolta {
  public:
    Raccolta(QDir cartella, QString suffisso)
        : cartella(std::move(cartella)), suffisso(std::move(suffisso)) {}

    // Shows the window, lets it lay itself out and paint, and writes its client area as nome.png.
    // A window already shown is left shown, as it is.
    void Salva(const QString& nome, QWidget& finestra) {
        // Read before show(), because afterwards the answer would be true for every window.
        // Callers that show a window themselves rely on it: the open dialog keeps its focus or its
        // typed texts from one picture to the next.
        const bool giaMostrata = finestra.isVisible();
        finestra.show();
        QCoreApplication::processEvents();
        Salva(nome, finestra.grab().toImage());
        if (!giaMostrata) finestra.hide();
    }

    // Writes an image drawn off the screen as nome.png.
    void Salva(const QString& nome, const QImage& immagine) {
        const QString percorso = cartella.filePath(nome + suffisso + QStringLiteral(".png"));
        // The format follows from the file name's extension. A failed write is reported and
        // counted but does not stop the run, so the remaining pictures are still made.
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
    // Public because a render function can fail before it has an image to save: Archivio adds one
    // here when it cannot prepare its folder. Any value above zero makes main() return 1.
    int errori = 0;

  private:
    QDir cartella;
    QString suffisso;
};

// An entry of the list in main(). The function takes the Raccolta by reference, so that the counts
// add up over the whole list.
struct Istantanea {
    const char* nome;
    std::function<void(Raccolta&)> disegna;
};

// Pictures the message dialog with button sets from one to six, with empty texts, with an overlong
// title and with texts broken by "\r". One dialog is prepared again for each case, so anything
// Prepara did not reset would show in the pictures that follow.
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
        {"importa-gpx",
         {"Marivo: Importa GPX", "I", "O", "O", "/home/marinaio/.local/share/marivo/MIEIPORTI.TXT",
          "Porti aggiunti: 12\rGià presenti: 3\rTralasciati per la posizione (oltre ±90° di "
          "latitudine o ±180° di longitudine): 2",
          ""}},
    };
    // The program's messages as the language in use shows them.
    const auto tradotto = [](TMessaggio m) {
        // Only the four texts are translated; the button letters and the default button stay as
        // they are. The message comes in by value, so the table keeps its Italian texts and the
        // second pass below can translate the same entries again from the source.
        for (std::string* testo : {&m.Titolo, &m.Testata, &m.Testo, &m.Nota}) {
            *testo = std::string(Tr(testo->c_str()));
        }
        return m;
    };
    for (const auto& [nome, messaggio] : casi) {
        dialogo.Prepara(tradotto(messaggio));
        r.Salva(QStringLiteral("messaggio-") + QString::fromLatin1(nome), dialogo);
    }
    // The plain look of the option "Gradiente" off.
    dialogo.ColoreGradiente(false);
    // Positions in the table above: 3 is "domanda-sna" and 5 is "sei-pulsanti". A case inserted
    // before them would change which dialogs are drawn plain, while one added at the end leaves
    // them alone.
    for (const std::size_t i : {3u, 5u}) {
        dialogo.Prepara(tradotto(casi[i].second));
        r.Salva(QStringLiteral("messaggio-") + QString::fromLatin1(casi[i].first) +
                    QStringLiteral("-monocolore"),
                dialogo);
    }
}

// Takes one keypad through three pictures for each value type: prepared for a new value, prepared
// to modify an existing one, and after a confirmation with wrong texts. The file names carry the
// numeric value of the type, so renumbering the tv constants renames the pictures.
void Tastiere(Raccolta& r) {
    TfrmTast tastierino;
    // Dates travel as day numbers held in a double, like the other values the keypad handles.
    const double data = static_cast<double>(GiornoDaData(2006, 3, 5));
    struct Caso {
        int tipo;
        double minimo, massimo, valore;
        // Text i goes into the i-th field of the list below, so there can be three at most. Fields
        // without a text keep what Prepara put there: for the latitude only the first becomes 91,
        // and the other two stay as they were.
        std::vector<const char*> sbagliati;  // typed texts that fail the checks
    };
    // Angles and hours are decimal: -(45 + 30/60 + 15/3600) is 45°30'15" on the negative side, and
    // 14.5 is 14:30. The wrong texts sit just past a limit: 180°0'1", 23:59:60, or 29-2-2005, a
    // day that does not exist because 2005 is not a leap year.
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
    // Object names inside the keypad, in the order of the texts in sbagliati. They are looked up
    // at run time, so a field renamed in the dialog must be renamed here too.
    const char* campi[] = {"seUno", "seDue", "seTre"};
    for (const Caso& c : casi) {
        const QString base = QStringLiteral("tastierino-%1").arg(c.tipo);
        tastierino.Prepara(c.tipo, true, 0, c.minimo, c.massimo, 0);
        r.Salva(base + QStringLiteral("-nuovo"), tastierino);
        tastierino.Prepara(c.tipo, false, 0, c.minimo, c.massimo, c.valore);
        r.Salva(base + QStringLiteral("-modifica"), tastierino);
        // The keypad is shown here and not left to Salva, so that the typing and the click act on
        // a visible dialog. Salva then finds it open and takes it as the failed check left it.
        tastierino.show();
        for (std::size_t i = 0; i < c.sbagliati.size(); ++i) {
            // The named widget is a container; the text goes into the line edit found inside it.
            tastierino.findChild<QWidget*>(campi[i])->findChild<QLineEdit*>()->setText(
                QString::fromLatin1(c.sbagliati[i]));
        }
        // Confirming runs the keypad's checks on the wrong texts; the picture that follows shows
        // their outcome.
        tastierino.findChild<TShadeButton*>(QStringLiteral("hbOK"))->Click();
        r.Salva(base + QStringLiteral("-verifica"), tastierino);
        tastierino.hide();
    }
    // The range texts built from the caller's limits.
    tastierino.Prepara(tvLatitudine, false, 1, 10, 60, 45);
    r.Salva(QStringLiteral("tastierino-0-riferimento"), tastierino);
    tastierino.Prepara(tvIntervallo, false, 1, 0.25, 48.5, 12);
    r.Salva(QStringLiteral("tastierino-7-riferimento"), tastierino);
    tastierino.ColoreGradiente(false);
    tastierino.Prepara(tvLatitudine, false, 0, -90, 90, 44.4);
    r.Salva(QStringLiteral("tastierino-0-monocolore"), tastierino);
}

void Attesa(Raccolta& r) {
    TfrmAttesa attesa;
    r.Salva(QStringLiteral("attesa"), attesa);
}

void Info(Raccolta& r) {
    // Figures of no machine in particular, the same at every run.
    TRisorseSistema fisse;
    fisse.MemoriaLibera = 1177376ull * 1024;
    fisse.MemoriaPercento = 72;
    fisse.DescrittoriPercento = 98;
    // The lambda holds its own copy of the figures. The measure that was in force comes back as
    // the result and is put in place again at the end, so the fixed figures serve these pictures
    // only.
    const TMisuraRisorse prima = ImpostaMisuraRisorse([fisse] { return fisse; });
    TfrmInfo info;
    for (int modulo = 0; modulo < 3; ++modulo) {
        info.Prepara(modulo);
        r.Salva(QStringLiteral("info-%1").arg(modulo), info);
    }
    info.Prepara(0);
    info.ColoreGradiente(false);
    r.Salva(QStringLiteral("info-0-monocolore"), info);
    ImpostaMisuraRisorse(prima);
}

// Declared ahead because Porti needs it; the definition is with the other simulated events, next
// to the control sheets.
void Fuoco(QWidget* w);

// Pictures the ports dialog with the shipped list, then with the user's own ports added, then with
// no ports file. The last two need dialogs of their own, built after the folders have been
// changed, because the first one was prepared from the earlier files. The data folder is reset at
// the end.
void Porti(Raccolta& r) {
    // The ports file shipped beside the program.
    ImpostaCartellaDati(QCoreApplication::applicationDirPath().toStdString());
    TfrmPorti porti;
    porti.Prepara(cpMarivo);
    r.Salva(QStringLiteral("porti-vuoto"), porti);
    // The departure and the arrival chosen by name.
    const auto scegli = [&porti](const char* partenza, const char* arrivo) {
        // Pairs the object name of a list with the port to choose in it, so both lists go through
        // the same steps.
        const std::pair<const char*, const char*> scelte[] = {{"hcPar", partenza},
                                                              {"hcArr", arrivo}};
        for (const auto& [lista, porto] : scelte) {
            auto* l = porti.findChild<QComboBox*>(QString::fromLatin1(lista));
            // findText gives -1 for a name that is not in the list, and index -1 leaves the list
            // with nothing chosen. A port renamed in the file therefore shows up as an empty
            // choice in the picture, not as an error.
            if (l) l->setCurrentIndex(l->findText(QString::fromUtf8(porto)));
        }
    };
    scegli("Genova", "New York");
    r.Salva(QStringLiteral("porti-scelti"), porti);
    // The departure list with the keyboard focus, and its drop-down open.
    porti.show();
    if (auto* l = porti.findChild<QComboBox*>(QStringLiteral("hcPar"))) {
        // The focus event goes straight to the list, so the focused look does not depend on
        // whether the offscreen platform makes the window active.
        Fuoco(l);
        r.Salva(QStringLiteral("porti-fuoco"), porti);
        l->showPopup();
        QCoreApplication::processEvents();
        // The drop-down is a top-level window of its own and would be missing from a picture of
        // the dialog. It is reached through the window that holds the list's view.
        r.Salva(QStringLiteral("porti-tendina"), *l->view()->window());
        l->hidePopup();
    }
    porti.ColoreGradiente(false);
    r.Salva(QStringLiteral("porti-fuoco-monocolore"), porti);
    porti.hide();
    if (auto* l = porti.findChild<QComboBox*>(QStringLiteral("hcPar"))) {
        // Undoes the simulated focus. No real focus change will send this event, so without it the
        // list would go on drawing itself as focused in the pictures that follow.
        QFocusEvent via(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(l, &via);
    }
    r.Salva(QStringLiteral("porti-scelti-monocolore"), porti);
    porti.ColoreGradiente(true);
    // Names beyond ASCII, across the Indian Ocean.
    scegli("Città del Capo", "Fremantle");
    r.Salva(QStringLiteral("porti-oceano-indiano"), porti);
    // The user's own ports among the shipped ones, marked.
    QTemporaryDir miei;
    if (miei.isValid()) {
        const std::string programma = CartellaProgramma();
        // The trailing slash is added because QTemporaryDir::path() gives none. The data folder
        // still points at the shipped ports, so the dialog finds both lists. The previous program
        // folder is put back before the block ends.
        ImpostaCartellaProgramma(miei.path().toStdString() + "/");
        ScriviFileAtomico(FileMieiPorti(),
                          "Cala di Volpe,41.09,9.54\nPorto Cervo,41.13,9.53\n"
                          "\"Cala Gonone, Marina\",40.28,9.64\n");
        TfrmPorti conMiei;
        conMiei.Prepara(cpMarivo);
        auto* l = conMiei.findChild<QComboBox*>(QStringLiteral("hcPar"));
        // The quotes in the file keep the comma inside the name, so the line still has three
        // fields. The list shows the name without quotes and with " *" after it as the mark of a
        // user's port, and the search must use that form.
        if (l) l->setCurrentIndex(l->findText(QStringLiteral("Cala Gonone, Marina *")));
        r.Salva(QStringLiteral("porti-miei"), conMiei);
        ImpostaCartellaProgramma(programma);
    }
    // Without a ports file both lists are disabled, and look it.
    QTemporaryDir vuota;
    if (vuota.isValid()) {
        // A folder just created holds no ports file. The program folder with the user's three
        // ports has already been replaced by the earlier one, so those ports do not fill the lists
        // here.
        ImpostaCartellaDati(vuota.path().toStdString() + "/");
        TfrmPorti senza;
        senza.Prepara(cpMarivo);
        r.Salva(QStringLiteral("porti-senza-file"), senza);
    }
    ImpostaCartellaDati({});
}

// Fills a scratch folder with three saved schemas and pictures the archive dialog on it, with
// nothing selected, with a file selected, and plain. The program folder is changed for the
// duration, then restored, and the scratch folder is removed.
void Archivio(Raccolta& r) {
    // The dialog shows its folder: one of a fixed name, so that the pictures are the same at every
    // run, used by one run at a time.
    const QString percorso = QDir(QDir::tempPath()).filePath(QStringLiteral("marivo-istantanee"));
    // The lock file lies beside the folder, not in it, because the folder is deleted while the
    // lock is held. The lock is released when the function returns, after the last removal, so
    // another run cannot enter while this one is still cleaning up.
    QLockFile blocco(percorso + QStringLiteral(".lock"));
    QDir cartella(percorso);
    // The order matters: nothing is removed before the lock is held, since the folder may be in
    // use by another run. Removing a folder that does not exist counts as success, so a first run
    // passes too.
    if (!blocco.lock() || !cartella.removeRecursively() || !QDir().mkpath(percorso)) {
        std::fprintf(stderr, "istantanee: cannot prepare %s\n", percorso.toLocal8Bit().constData());
        ++r.errori;
        return;
    }
    const std::string prima = CartellaProgramma();
    ImpostaCartellaProgramma(percorso.toStdString());
    AzzeraSchema();
    const std::pair<const char*, const char*> file[] = {
        {"MARI-001.DAT", "Genova - New York, estate"},
        {"MARI-002.DAT", "Capo di Buona Speranza - Sydney"},
        {"MARI-003.DAT", "Traversata atlantica con sosta alle Azzorre, partenza all'alba"}};
    for (const auto& [nome, descrizione] : file) {
        // SalvaSchema takes no description as an argument: the text is set in the program's state
        // just before each save. The schema itself stays empty, as only the descriptions matter
        // for these pictures.
        Descrizione() = descrizione;
        SalvaSchema(nome, mfScrittura);
    }
    {
        // The inner block ends the dialog's life before the program folder is changed back and the
        // scratch folder disappears from under it.
        TfrmFile archivio;
        r.Salva(QStringLiteral("archivio"), archivio);
        archivio.show();
        // Row 2 is the third one. With the files listed by name it is MARI-003.DAT, which has the
        // longest of the three descriptions.
        if (auto* l = archivio.findChild<QListWidget*>(QStringLiteral("flDat")))
            l->setCurrentRow(2);
        r.Salva(QStringLiteral("archivio-descrizione"), archivio);
        archivio.ColoreGradiente(false);
        r.Salva(QStringLiteral("archivio-descrizione-monocolore"), archivio);
        archivio.hide();
    }
    Descrizione().clear();
    ImpostaCartellaProgramma(prima);
    cartella.removeRecursively();
}

// Takes one main window through its states by changing the schema and the window's switches
// between pictures. The schema is cleared before the window is built, for the empty picture, and
// again at the end, so the extreme values do not reach the next function.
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
    // The values are entered first and solved afterwards: Risolvi works out the rest from what is
    // registered as inserted.
    RegistraInseriti(passaggio);
    Risolvi();
    // Written after Risolvi, so that the method label shows 3 whatever the solver left there.
    ImpostaValore(elMetodo, 3, svCalcolato);
    finestra.SelezionaElemento(elMetodo.Gruppo, elMetodo.Elemento);
    r.Salva(QStringLiteral("principale-genova-new-york"), finestra);
    // An icon-bar button under the pointer shows its frame.
    if (auto* carta = finestra.findChild<QWidget*>(QStringLiteral("hsCarta"))) {
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(carta, &entra);
        r.Salva(QStringLiteral("principale-icona-sotto-il-mouse"), finestra);
        // Takes the simulated pointer away again; otherwise the button would keep its frame in all
        // the pictures that follow.
        QEvent esci(QEvent::Leave);
        QApplication::sendEvent(carta, &esci);
    }

    // A row for each picture, a column for each of the three groups. The third row gives every
    // group a different state. The names below go with the rows by position.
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
    // The position is the element's number within its group: latitude, longitude, then time and
    // date twice. Departure and arrival share this layout, so one loop fills both; the first gets
    // its values as inserted, the second as calculated.
    const double estremo[6] = {-(89 + 59.9 / 60), lon, ora, data, ora, data};
    for (int e = 0; e < 6; ++e) {
        ImpostaValore(grPartenza, e, estremo[e], svInserito);
        ImpostaValore(grArrivo, e, estremo[e], svCalcolato);
    }
    // About 359.998 degrees, the largest angle that does not come round to 0 when shown to a tenth
    // of a minute.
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
    finestra.SelezionaElemento(elArDataG.Gruppo, elArDataG.Elemento);
    finestra.ImpostaTestoStato(1, QTr("[Click] Richiami il modulo Punti; [Click-Ds] Visualizzi il "
                                      "riepilogo della spezzata."));
    r.Salva(QStringLiteral("principale-testi-lunghi"), finestra);
    ImpostaValore(elMetodo, 1, svCalcolato);
    ImpostaValore(elV2Lo, 999, svCalcolato);
    r.Salva(QStringLiteral("principale-coordinate-del-vertice"), finestra);

    // Each switch is turned back on before the next goes off, so every picture differs from the
    // full window in one thing only. The status bar stays off, as the window ends with this
    // function.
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

// Lisbon → New York at 12 knots; with times the departure is 08:30 local time on 4 May 2026.
void LisbonaNewYork(bool orari, bool velocita = true) {
    // Clearing first keeps the values of an earlier call from staying in: Punti asks for the
    // passage with times and then without, and the old departure time would otherwise still be
    // there.
    AzzeraSchema();
    // A vector and not a fixed array as in the other functions, because the number of entries
    // depends on the two arguments: from four, the coordinates alone, up to seven.
    std::vector<TInserimento> passaggio = {{elPaLa, 38 + 42.0 / 60},
                                           {elPaLo, -(9 + 8.0 / 60)},
                                           {elArLa, 40 + 42.0 / 60},
                                           {elArLo, -(74 + 1.0 / 60)}};
    if (velocita) passaggio.push_back({elVp, 12});
    if (orari) {
        passaggio.push_back({elPaOraF, 8.5});
        passaggio.push_back({elPaDataF, static_cast<double>(GiornoDaData(2026, 5, 4))});
    }
    RegistraInseriti(passaggio);
    Risolvi();
}

// Pictures the points window for each method from 1 to 4, with and without times, then without a
// speed, without its bars, and plain. After every change of the schema Attiva must run before
// ScegliMetodo, so that the method is chosen on the new passage and not on the previous one.
void Punti(Raccolta& r) {
    TfrmPunti finestra;
    finestra.DisponiFinestra(true);
    // A fixed height keeps the pictures the same size and comparable; the width stays as
    // DisponiFinestra left it.
    finestra.resize(finestra.width(), 330);
    for (const bool orari : {true, false}) {
        LisbonaNewYork(orari);
        finestra.Attiva();
        for (int m = 1; m <= 4; ++m) {
            ScegliMetodo(m);
            r.Salva(QStringLiteral("punti-metodo-%1-%2")
                        .arg(m)
                        .arg(orari ? QStringLiteral("orari") : QStringLiteral("senza-orari")),
                    finestra);
        }
    }
    // Without the speed: no leg times, no practical method.
    LisbonaNewYork(false, false);
    finestra.Attiva();
    ScegliMetodo(1);
    r.Salva(QStringLiteral("punti-senza-velocita"), finestra);

    LisbonaNewYork(true);
    finestra.Attiva();
    ScegliMetodo(2);
    // Both bars are put back after the picture, so that the plain one shows the whole window.
    finestra.ImpostaRichiamo(false);
    finestra.ImpostaStatus(false);
    r.Salva(QStringLiteral("punti-senza-barre"), finestra);
    finestra.ImpostaRichiamo(true);
    finestra.ImpostaStatus(true);
    finestra.ColoreGradiente(false);
    r.Salva(QStringLiteral("punti-monocolore"), finestra);
    AzzeraSchema();
}

void Riepilogo(Raccolta& r) {
    TfrmRpl riepilogo;
    // Taken before the first Prepara, so it shows the dialog as it is when no summary has been
    // worked out.
    r.Salva(QStringLiteral("riepilogo-err"), riepilogo);
    for (const int m : {1, 4}) {
        LisbonaNewYork(true);
        // There is no points window here, so the track is made active directly. The steps build on
        // one another: solved schema, active track, chosen method, and only then Prepara, which
        // composes the summary from them.
        AttivaSpezzata();
        ScegliMetodo(m);
        riepilogo.Prepara();
        r.Salva(QStringLiteral("riepilogo-metodo-%1").arg(m), riepilogo);
    }
    riepilogo.ColoreGradiente(false);
    r.Salva(QStringLiteral("riepilogo-monocolore"), riepilogo);
    AzzeraSchema();
}

// ---------------------------------------------------------------------------------------------
// The shaded controls, each on sheets of its styles and states: a row per case, a column per
// state, every row and column named.

constexpr const char* NomiStili[] = {"gsNone", "gsSVert", "gsSHorz", "gsDVert", "gsDHorz"};
// The loops below index these tables with the enumerators themselves, so the names must keep the
// order and the number of the values in each enumeration. A value added to an enumeration needs
// its name here before a loop is extended to it.
constexpr const char* NomiBordi[] = {"bkNone", "bkColor", "bkLitDim", "bkHiLo"};
constexpr const char* NomiTesti[] = {"tsNone", "tsRaised", "tsLowered"};
constexpr const char* NomiLayout[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};

// A sheet that grows by a row at each call of Riga. With (70, 88, 27), columns are 96 pixels apart
// and rows 33: column 2 starts at x = 262 and the second row at y = 57. Controls have to be added
// before the sheet is first shown, because Qt does not show children added to a visible parent by
// itself.
class Tavola : public QWidget {
  public:
    // The 8 and 6 pixels added to the control's size are the gaps between columns and between
    // rows. The width is settled here from the number of headings, so a sheet without headings is
    // only as wide as its column of names.
    Tavola(int colonna0, int larghezza, int altezza, const std::vector<const char*>& colonne)
        : x0(colonna0), passoX(larghezza + 8), passoY(altezza + 6) {
        ColoreSfondo(this, ColoreFinestra);
        // The sheet keeps the focus, so that only the buttons meant to show it do.
        setFocusPolicy(Qt::StrongFocus);
        setFocus();
        for (std::size_t c = 0; c < colonne.size(); ++c) {
            Etichetta(QString::fromUtf8(colonne[c]), x0 + static_cast<int>(c) * passoX, 4);
        }
        resize(x0 + static_cast<int>(colonne.size()) * passoX, 24);
    }
    // A new row named nome; returns its top.
    int Riga(const QString& nome) {
        // Computed before the count goes up: the first row starts at 24, right under the headings.
        // The sheet then grows to hold the new row, with 4 pixels to spare.
        const int y = 24 + righe * passoY;
        Etichetta(nome, 6, y + 4);
        ++righe;
        resize(width(), 24 + righe * passoY + 4);
        return y;
    }
    int X(int colonna) const { return x0 + colonna * passoX; }

  private:
    void Etichetta(const QString& testo, int x, int y) {
        // The sheet is the label's parent and deletes it; adjustSize fits the label to its text,
        // as no layout does it here.
        auto* l = new QLabel(testo, this);
        l->move(x, y);
        l->adjustSize();
    }
    int x0, passoX, passoY;
    int righe = 0;
};

// Stands in for the mouse, which the offscreen platform lacks. The point (4, 4) falls inside every
// control on the sheets.
void Sopra(QWidget* w) {
    QEnterEvent e(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(w, &e);
}

// Sends the press alone. No release follows, so the control is still held down when the picture is
// taken.
void Premi(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Tells the control it has the focus without moving the real one. That is how several controls on
// one sheet can look focused together, which a real focus would never allow.
void Fuoco(QWidget* w) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Makes a control at the given column and row position. The sheet owns it as its Qt parent, so
// callers keep the pointer only to set it up. The size is the control's own default unless the
// caller changes it.
template <typename T>
T* Nuovo(Tavola& t, int colonna, int y) {
    auto* c = new T(&t);
    c->move(t.X(colonna), y);
    return c;
}

// Draws the flat buttons on several sheets: one for each border kind, then caption styles, layouts
// with margins and spacing, and the whole set of glyphs. In every loop the column number c selects
// the settings, so the conditions on c must agree with the order of the headings.
void Veloci(Raccolta& r) {
    // Glyphs are asked for at the screen's pixel ratio, so that they stay sharp when the pictures
    // are taken at 2x.
    const qreal dpr = qApp->devicePixelRatio();
    // Frame kinds by gradient styles, in the states of the pointer and of the latch.
    for (int k = bkNone; k <= bkHiLo; ++k) {
        Tavola t(70, 88, 27,
                 {"normale", "Animate", "Animate sopra", "premuto", "ssCheck Down", "disabilitato",
                  "4 immagini sopra"});
        for (int g = gsNone; g <= gsDHorz; ++g) {
            const int y = t.Riga(QString::fromLatin1(NomiStili[g]));
            for (int c = 0; c < 7; ++c) {
                auto* b = Nuovo<TShadeSpeed>(t, c, y);
                b->SetColorSteps(8);
                b->SetGradientStyle(static_cast<TGradientStyle>(g));
                b->SetBorderKind(static_cast<TBorderKind>(k));
                b->SetBorderLo(ColoreQt(clGray));
                b->SetCaption(QStringLiteral("&Copia"));
                b->SetGlyph(GlifoComando(glCopia, dpr));
                if (c == 1 || c == 2) b->SetAnimate(true);
                // Column 2 has the pointer over an animated button. Column 6 has it over one that
                // is not animated, so any difference there comes from its strip of images.
                if (c == 2 || c == 6) Sopra(b);
                if (c == 3) Premi(b);
                if (c == 4) {
                    b->SetStyle(ssCheck);
                    b->SetDown(true);
                }
                if (c == 5) b->setEnabled(false);
                if (c == 6) {
                    // Normal, disabled, down and hover images: a strip of four.
                    QImage striscia(QSize(4 * LatoGlifo, LatoGlifo) * dpr,
                                    QImage::Format_ARGB32_Premultiplied);
                    // The image is created in physical pixels, four glyphs wide times dpr. Setting
                    // the ratio before the painter opens lets the drawing below use logical
                    // coordinates, so the i-th glyph goes at i * LatoGlifo whatever the ratio.
                    striscia.setDevicePixelRatio(dpr);
                    // A new QImage holds undefined pixels, and the glyphs do not cover all of it.
                    striscia.fill(Qt::transparent);
                    QPainter p(&striscia);
                    for (int i = 0; i < 4; ++i) {
                        // The fourth image is a different glyph, so that the picture shows at once
                        // whether the button under the pointer uses it.
                        p.drawImage(QPoint(i * LatoGlifo, 0),
                                    GlifoComando(i == 3 ? glInfo : glCopia, dpr));
                    }
                    // Ends the painting before the image is handed over, so the button receives a
                    // finished strip that no painter still holds.
                    p.end();
                    b->SetGlyph(striscia);
                }
            }
        }
        r.Salva(QStringLiteral("shade-veloce-") + QString::fromLatin1(NomiBordi[k]), t);
    }
    // Caption styles, enabled and disabled, with and without a glyph.
    {
        Tavola t(70, 88, 27,
                 {"testo", "testo disab.", "glifo+testo", "glifo disab.", "solo glifo",
                  "glifo disab.", "colore testo"});
        for (int s = tsNone; s <= tsLowered; ++s) {
            const int y = t.Riga(QString::fromLatin1(NomiTesti[s]));
            for (int c = 0; c < 7; ++c) {
                auto* b = Nuovo<TShadeSpeed>(t, c, y);
                b->SetTextStyle(static_cast<TTextStyle>(s));
                // The caption goes in columns 0 to 3 and 6, the glyph in 2 to 5. Columns 2 and 3
                // therefore have both, 4 and 5 the glyph alone, the rest only text; 1, 3 and 5 are
                // the disabled ones.
                if (c < 4 || c == 6) b->SetCaption(QStringLiteral("&Scrivi"));
                if (c >= 2 && c < 6) b->SetGlyph(GlifoComando(glScrivi, dpr));
                if (c == 1 || c == 3 || c == 5) b->setEnabled(false);
                if (c == 6) ColoreTesto(b, ColoreBluScuro);
            }
        }
        r.Salva(QStringLiteral("shade-veloce-testi"), t);
    }
    // Every layout with every kind of margin and spacing.
    {
        Tavola t(96, 100, 44,
                 {"M -1 S -1", "M -1 S 4", "M 4 S -1", "M 4 S 4", "solo glifo M -1",
                  "solo glifo M 4", "solo testo M -1", "solo testo M 4"});
        for (int l = blGlyphLeft; l <= blGlyphBottom; ++l) {
            const int y = t.Riga(QString::fromLatin1(NomiLayout[l]));
            for (int c = 0; c < 8; ++c) {
                auto* b = Nuovo<TShadeSpeed>(t, c, y);
                b->resize(100, 44);
                b->SetLayout(static_cast<TButtonLayout>(l));
                // Columns 0 to 3 go through the four pairs of margin and spacing with text and
                // glyph together. Columns 4 to 7 have one of the two alone, so only the margin
                // varies there: 5 and 7 get 4.
                const bool margine = c == 2 || c == 3 || c == 5 || c == 7;
                b->SetMargin(margine ? 4 : -1);
                b->SetSpacing(c == 1 || c == 3 ? 4 : -1);
                if (c < 4 || c >= 6) b->SetCaption(QStringLiteral("Punti"));
                if (c < 6) b->SetGlyph(GlifoComando(glPunti, dpr));
            }
        }
        r.Salva(QStringLiteral("shade-veloce-layout"), t);
    }
    // The icon bar's glyphs, enabled and disabled.
    {
        Tavola t(70, 24, 24, {});
        for (int stato = 0; stato < 2; ++stato) {
            const int y = t.Riga(QString::fromLatin1(stato ? "disabilitati" : "abilitati"));
            for (int g = 0; g < NumeroGlifi; ++g) {
                auto* b = new TShadeSpeed(&t);
                // Placed by hand at a pitch of 24 pixels, the button's own width, so that the
                // buttons touch; Nuovo would leave the gap between columns.
                b->setGeometry(70 + g * 24, y, 24, 24);
                b->SetColorSteps(8);
                b->SetBorderLo(ColoreQt(clGray));
                b->SetAnimate(true);
                b->SetGlyph(GlifoComando(g, dpr));
                b->setEnabled(stato == 0);
            }
        }
        // The sheet was made without headings and is only 70 pixels wide, so the width for all the
        // glyphs is set here; the height is the one the two rows have given it.
        t.resize(70 + NumeroGlifi * 24 + 6, t.height());
        r.Salva(QStringLiteral("shade-veloce-glifi"), t);
    }
}

// Two sheets of the push button: gradient styles against states, then every kind from bkOK to
// bkAll with its caption, enabled, disabled and focused.
void Pulsanti(Raccolta& r) {
    {
        Tavola t(70, 88, 27,
                 {"normale", "fkRect", "fkAccel", "fkAccel tsNone", "premuto", "disabilitato",
                  "Animate sopra"});
        for (int g = gsNone; g <= gsDHorz; ++g) {
            const int y = t.Riga(QString::fromLatin1(NomiStili[g]));
            for (int c = 0; c < 7; ++c) {
                auto* b = Nuovo<TShadeButton>(t, c, y);
                b->SetGradientStyle(static_cast<TGradientStyle>(g));
                b->SetBorderLo(ColoreQt(clGray));
                b->SetCaption(QStringLiteral("&Riprova"));
                b->SetKind(bkRetry);
                if (c == 2 || c == 3) b->SetFocusKind(fkAccel);
                if (c == 3) b->SetTextStyle(tsNone);
                // Columns 1 to 3 look focused together and differ only in how they show it: the
                // default, fkAccel, and fkAccel with a plain caption.
                if (c >= 1 && c <= 3) Fuoco(b);
                if (c == 4) Premi(b);
                if (c == 5) b->setEnabled(false);
                if (c == 6) {
                    b->SetAnimate(true);
                    b->SetBorderKind(bkLitDim);
                    b->SetBorderColor(ColoreQt(clSilver));
                    Sopra(b);
                }
            }
        }
        r.Salva(QStringLiteral("shade-pulsante-stili"), t);
    }
    {
        Tavola t(70, 88, 27, {"abilitato", "disabilitato", "fkRect"});
        // Indexed by the kind's own value. The empty first entry keeps the others in step with the
        // enumeration, since the loop starts from bkOK and not from zero.
        const char* didascalie[] = {"",       "OK",      "Annulla",  "&Guida",  "SI",   "NO",
                                    "Chiudi", "Interr.", "&Riprova", "&Ignora", "Tutti"};
        for (int k = bkOK; k <= bkAll; ++k) {
            const int y = t.Riga(QString::fromLatin1(NomeRisorsaKind(static_cast<TBitBtnKind>(k))));
            for (int c = 0; c < 3; ++c) {
                auto* b = Nuovo<TShadeButton>(t, c, y);
                b->SetBorderLo(ColoreQt(clGray));
                b->SetKind(static_cast<TBitBtnKind>(k));
                b->SetCaption(QString::fromUtf8(didascalie[k]));
                if (c == 1) b->setEnabled(false);
                if (c == 2) Fuoco(b);
            }
        }
        r.Salva(QStringLiteral("shade-pulsante-kind"), t);
    }
}

// Draws the header bar in every pair of gradient and text style, fifteen rows, then three rows of
// special cases: disabled, twelve colour steps, and a section too narrow for its text.
void Testate(Raccolta& r) {
    Tavola t(150, 300, 21, {"bkColor", "bkHiLo"});
    auto riga = [&](const QString& nome, auto imposta) {
        const int y = t.Riga(nome);
        for (int c = 0; c < 2; ++c) {
            auto* h = Nuovo<TShadeHeader>(t, c, y);
            h->resize(300, 21);
            h->SetSections({{QStringLiteral("marivo.dat"), 70},
                            {QStringLiteral("Metodo"), 60},
                            {QStringLiteral("Sposta il mouse"), 82}});
            h->SetBorderKind(c == 0 ? bkColor : bkHiLo);
            // Runs last, so a row can override the settings common to all. The row with bkLitDim
            // replaces the border of both columns in this way, and the narrow row replaces the
            // three sections.
            imposta(*h);
        }
    };
    for (int g = gsNone; g <= gsDHorz; ++g) {
        for (int s = tsNone; s <= tsLowered; ++s) {
            riga(QString::fromLatin1(NomiStili[g]) + QStringLiteral(" ") +
                     QString::fromLatin1(NomiTesti[s]),
                 [g, s](TShadeHeader& h) {
                     h.SetGradientStyle(static_cast<TGradientStyle>(g));
                     h.SetTextStyle(static_cast<TTextStyle>(s));
                 });
        }
    }
    riga(QStringLiteral("disabilitata"), [](TShadeHeader& h) { h.setEnabled(false); });
    riga(QStringLiteral("12 bande, bkLitDim"), [](TShadeHeader& h) {
        h.SetColorSteps(12);
        h.SetBorderKind(bkLitDim);
    });
    riga(QStringLiteral("sezione stretta"), [](TShadeHeader& h) {
        h.SetSections({{QStringLiteral("un testo troppo lungo"), 50}, {QStringLiteral("fine"), 9}});
    });
    r.Salva(QStringLiteral("shade-testata"), t);
}

// The lists stay closed and show "Genova", because Qt selects the first item added to an empty
// list.
void Combo(Raccolta& r) {
    Tavola t(70, 150, 21, {"normale", "Animate sopra", "bsSingle", "disabilitata"});
    for (int g = gsNone; g <= gsDHorz; ++g) {
        const int y = t.Riga(QString::fromLatin1(NomiStili[g]));
        for (int c = 0; c < 4; ++c) {
            auto* b = Nuovo<TShadeComboBox>(t, c, y);
            b->resize(150, 21);
            b->addItems({QStringLiteral("Genova"), QStringLiteral("New York")});
            b->SetGradientStyle(static_cast<TGradientStyle>(g));
            ColoreTesto(b, ColoreRosso);
            if (c == 1) Sopra(b);
            if (c == 2) b->SetBorderStyle(bsSingle);
            if (c == 3) b->setEnabled(false);
        }
    }
    r.Salva(QStringLiteral("shade-combo"), t);
}

// The chart image with its rulers beside it, as the window lays them out.
QImage CartaConRighelli(const TDisegnoCarta& d) {
    // The size of the whole picture comes from the rulers alone: the one for longitudes gives the
    // chart's width, the one for latitudes its height. The corner where they meet is covered by
    // neither and keeps the silver fill.
    const QImage& la = d.RighelloLatitudini();
    const QImage& lo = d.RighelloLongitudini();
    // In the images' own pixels, whatever their device pixel ratio.
    const QSize sinistra = la.deviceIndependentSize().toSize();
    const QSize sopra = lo.deviceIndependentSize().toSize();
    QImage tutto(QSize(sinistra.width() + sopra.width(), sopra.height() + sinistra.height()) *
                     la.devicePixelRatio(),
                 QImage::Format_RGB32);
    tutto.setDevicePixelRatio(la.devicePixelRatio());
    tutto.fill(ColoreArgento);
    QPainter p(&tutto);
    p.drawImage(sinistra.width(), 0, lo);
    p.drawImage(0, sopra.height(), la);
    p.drawImage(sinistra.width(), sopra.height(), d.Carta());
    return tutto;
}

// Puts the map point (x, y) at the middle of the image, as far as the zoom lets it.
void CentraSu(int zoom, double x, double y) {
    TStatoCarta& stato = StatoCarta();
    stato.Zoom = static_cast<std::int16_t>(zoom);
    // The zoom has to be stored before this call, because the scale used below is worked out from
    // it.
    const double scala = ImpostaMappatura(stato).Scala;
    // The centre is a fraction of the screen, 0.5 being the middle. On a screen 1280 pixels wide,
    // a point that the scale puts 320 pixels to the right gives 0.5 - 0.25 = 0.25. The sign is
    // opposite for y, as map and screen count it in opposite directions.
    stato.CentroX = 0.5 - x * scala / stato.LarghezzaSchermo;
    stato.CentroY = 0.5 + y * scala / stato.AltezzaSchermo;
    // Must come last: it brings the centre just computed back within what the zoom allows, so a
    // point near the edge may end up off the middle.
    LimitaCentro(stato);
}

// Draws the chart without its window: two passages, each in both conventions and at three zooms,
// twelve pictures, then two more for each passage with the switches off and without Arial.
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
        // Comes after the reset, and before CreaImmagini, which takes its sizes from this state.
        // With fixed measures the pictures do not depend on the screen of the machine.
        FissaSchermo(StatoCarta(), 1280, 800);
        const TInserimento passaggio[] = {
            {elPaLa, p.latA}, {elPaLo, p.lonA}, {elArLa, 40.7}, {elArLo, -(74 + 1.0 / 60)}};
        RegistraInseriti(passaggio);
        Risolvi();
        AttivaSpezzata();
        if (!ScegliMetodo(mtParalleloLimite))
            std::fprintf(stderr, "istantanee: %s: no limiting parallel\n", p.nome);
        TDisegnoCarta disegno(FontProgramma(), ArialInstallato());
        disegno.CreaImmagini(StatoCarta(), qApp->devicePixelRatio());
        for (const bool ag : {false, true}) {
            // Repeated in each round before the convention is forced, because it sets the
            // convention from the passage. The points are computed after the forcing, since their
            // place on the map depends on it.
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
                RidisegnaCartaDelProgramma(disegno, {});
                // The map is drawn over the finished chart, so it has to follow every redraw; the
                // pictures without the grid and without Arial leave it out.
                disegno.DisegnaMappa(StatoCarta());
                r.Salva(QStringLiteral("carta-%1-%2-%3")
                            .arg(QString::fromLatin1(p.nome),
                                 ag ? QStringLiteral("ag") : QStringLiteral("gw"))
                            .arg(zoom),
                        CartaConRighelli(disegno));
            }
        }
        // The switches off, and the three texts in place of the rotated band.
        StatoCarta().AntiGreenwich = false;
        // The last round left the points computed for the other convention, so they are worked out
        // again after the switch back.
        CalcolaPuntiCarta();
        // Map point (0, 0) gives 0.5 for both centres: the whole chart in its middle position.
        CentraSu(100, 0, 0);
        TVistaCarta spento;
        spento.Diciture = false;
        spento.Reticolo = false;
        RidisegnaCartaDelProgramma(disegno, spento);
        r.Salva(QStringLiteral("carta-%1-senza-reticolo").arg(QString::fromLatin1(p.nome)),
                CartaConRighelli(disegno));
        // A second drawing object told that Arial is missing. It has images of its own, which must
        // be created before it can redraw.
        TDisegnoCarta senzaArial(FontProgramma(), false);
        senzaArial.CreaImmagini(StatoCarta(), qApp->devicePixelRatio());
        RidisegnaCartaDelProgramma(senzaArial, {});
        r.Salva(QStringLiteral("carta-%1-senza-arial").arg(QString::fromLatin1(p.nome)),
                CartaConRighelli(senzaArial));
    }
    AzzeraStatoProgramma();
}

// The chart window on Genova → New York by the limiting parallel, as the user sees it: panels
// shown and hidden, shaded and plain, the hint bar on and off, the map; and the copied bitmap.
void FinestraCarta(Raccolta& r) {
    ImpostaCartellaDati((QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString());
    AzzeraStatoProgramma();
    const TInserimento passaggio[] = {{elPaLa, 44 + 24.0 / 60},
                                      {elPaLo, 8 + 56.0 / 60},
                                      {elArLa, 40 + 42.0 / 60},
                                      {elArLo, -(74 + 1.0 / 60)}};
    RegistraInseriti(passaggio);
    Risolvi();
    AttivaSpezzata();
    ScegliMetodo(mtParalleloLimite);
    SchemaSalvato() = true;
    TfrmCarta carta;
    // Shown here so that Salva leaves it open to the end. The events are processed before anything
    // else, so that the window has its final layout when the clicks below are worked out from the
    // chart state.
    carta.show();
    QCoreApplication::processEvents();
    r.Salva(QStringLiteral("finestra-carta"), carta);
    carta.Mappa();
    r.Salva(QStringLiteral("finestra-carta-mappa"), carta);
    // Zoom 400 on the middle of the passage, by two clicks there.
    const TPuntiCarta& punti = PuntiCarta();
    // Turns the middle of the passage, a map point, into the pixel to click. The first click
    // changes zoom and centre, so the same map point then lies at another pixel and the mapping is
    // taken again for the second click.
    const TMappatura m = ImpostaMappatura(StatoCarta());
    const QPoint mezzo(static_cast<int>(PixelX(m, (punti.Punti[0].X + punti.B.X) / 2.0)),
                       static_cast<int>(PixelY(m, (punti.Punti[0].Y + punti.B.Y) / 2.0)));
    carta.ZoomClic(Qt::LeftButton, mezzo);
    const TMappatura m2 = ImpostaMappatura(StatoCarta());
    carta.ZoomClic(Qt::LeftButton,
                   QPoint(static_cast<int>(PixelX(m2, (punti.Punti[0].X + punti.B.X) / 2.0)),
                          static_cast<int>(PixelY(m2, (punti.Punti[0].Y + punti.B.Y) / 2.0))));
    carta.Mappa();
    r.Salva(QStringLiteral("finestra-carta-400-mappa"), carta);
    // The copied picture is an image composed off the screen, so it is saved as it is, without
    // grabbing a window.
    r.Salva(QStringLiteral("finestra-carta-copia"), carta.ComponiCopia());
    carta.ColoreGradiente(false);
    r.Salva(QStringLiteral("finestra-carta-semplice"), carta);
    carta.ColoreGradiente(true);
    carta.ImpostaMessaggi(false);
    r.Salva(QStringLiteral("finestra-carta-senza-messaggi"), carta);
    // Called again after the two pictures: the same command takes all the panels away and brings
    // them back.
    carta.NessunoTutti();
    r.Salva(QStringLiteral("finestra-carta-senza-quadri"), carta);
    r.Salva(QStringLiteral("finestra-carta-copia-senza-quadri"), carta.ComponiCopia());
    carta.NessunoTutti();
    carta.ImpostaMessaggi(true);

    // Across the 180th meridian, Yokohama → San Francisco: the anti-Greenwich chart and map.
    AzzeraSchema();
    // From 139°39' E to 122°25' W the way east is 97°56', against 262°04' going west, so the
    // passage crosses the 180th meridian.
    const TInserimento pacifico[] = {{elPaLa, 35 + 27.0 / 60},
                                     {elPaLo, 139 + 39.0 / 60},
                                     {elArLa, 37 + 48.0 / 60},
                                     {elArLo, -(122 + 25.0 / 60)}};
    RegistraInseriti(pacifico);
    Risolvi();
    SchemaSalvato() = true;
    // The window is still at the zoom of the earlier passage. It goes back to 100 first, then
    // Aggiorna takes up the new schema, and the map is drawn last, on the new chart.
    carta.Strumento(stZoom100, Qt::LeftButton);
    carta.Aggiorna();
    carta.Mappa();
    r.Salva(QStringLiteral("finestra-carta-ag-mappa"), carta);
    // Hidden before the state it draws from is cleared.
    carta.hide();
    AzzeraStatoProgramma();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: istantanee <folder> [ratio]\n");
        return 2;
    }
    // Set before QApplication exists, like the scale factor below, because Qt reads both when the
    // application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString suffisso;
    if (argc == 3) {
        bool ok = false;
        const double rapporto = QString::fromLocal8Bit(argv[2]).toDouble(&ok);
        if (!ok || rapporto < 1 || rapporto > 4) {
            std::fprintf(stderr, "istantanee: the ratio is a number from 1 to 4\n");
            return 2;
        }
        // Passed on as typed, and used as typed in the file names too: "2" gives "@2x" and "2.0"
        // gives "@2.0x", with the same pictures inside.
        qputenv("QT_SCALE_FACTOR", QByteArray(argv[2]));
        suffisso = QStringLiteral("@") + QString::fromLocal8Bit(argv[2]) + QStringLiteral("x");
    }
    QApplication applicazione(argc, argv);
    // The language as the program chooses it: LANGUAGE=en gives the English windows.
    PreparaLingua(QCoreApplication::applicationDirPath().toStdString());
    // Style and language are set before any window is built, since windows take both up as they
    // are made.
    ApplicaStile(applicazione);

    const QString cartella = QString::fromLocal8Bit(argv[1]);
    // Also succeeds when the folder is already there, so pictures of an earlier run are written
    // over.
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "istantanee: cannot create %s\n", argv[1]);
        return 1;
    }
    // Nothing is asked while the windows are drawn: every message answers with its default.
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    // A fixed clock, so that the pictures of one version are the same at every run.
    ImpostaOrologio(
        [] { return UnisciDataOra(static_cast<double>(GiornoDaData(2006, 12, 25)), 14.5); });

    // The functions run in this order in one process and share its state. One added here should
    // clear or set what it needs at its start and leave nothing changed at its end.
    const std::vector<Istantanea> finestre = {
        {"messaggi", Messaggi},
        {"tastierino", Tastiere},
        {"attesa", Attesa},
        {"info", Info},
        {"principale", Principale},
        {"porti", Porti},
        {"archivio", Archivio},
        {"veloci", Veloci},
        {"pulsanti", Pulsanti},
        {"testate", Testate},
        {"combo", Combo},
        {"carta", Carte},
        {"finestra-carta", FinestraCarta},
        {"punti", Punti},
        {"riepilogo", Riepilogo},
    };
    Raccolta raccolta{QDir(cartella), suffisso};
    for (const Istantanea& f : finestre) f.disegna(raccolta);
    std::printf("%d pictures, %d errors\n", raccolta.salvate, raccolta.errori);
    // 1 means that at least one picture is missing; a wrong command line returned 2 before
    // anything was drawn.
    return raccolta.errori == 0 ? 0 : 1;
}
