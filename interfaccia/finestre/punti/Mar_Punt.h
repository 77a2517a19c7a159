#pragma once
// The points window: the broken line as a list of alternating point and leg lines, with a recall
// bar (the route's longitude differences and the great circle's saving) above and a status bar
// (method, parameters, hint) below. Its menus choose the method, set the parameters through the
// keypad, copy the list and open the summary. Created once at start-up and hidden until the main
// window shows it; every activation recomputes the broken line from the schema.
//
// The broken line itself is the core's (nucleo/spezzata/MetodiSpezzata.h,
// nucleo/spezzata/ComandiPunti.h): the window installs itself as its listener and draws what the
// core published.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "interfaccia/corredo/Mar_DialogoFile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/MetodiSpezzata.h"

class QAction;
class QFrame;
class QListWidget;
class TShadeHeader;
class TSuggerimenti;

// What the window's commands reach in other windows; set by the start-up code. An empty entry
// leaves its item disabled (the chart) or does nothing.
struct TCollegamentiPunti {
    std::function<void()> MostraMarivo;   // "Marivo": the main window brought forward
    std::function<void()> MostraCarta;    // "Carta": the chart window brought forward
    std::function<void()> ApriRiepilogo;  // "Riepilogo...": the summary dialog, modal
    std::function<void()> MostraInfo;     // "Info sul Modulo..": the info dialog for module 1
};

class TfrmPunti : public QMainWindow {
    Q_OBJECT
  public:
    // principale: the main window, whose height places this one; pannelloSchema: its schema
    // panel, whose width this one takes (either may be null).
    explicit TfrmPunti(QWidget* principale = nullptr, const QWidget* pannelloSchema = nullptr);
    ~TfrmPunti() override;
    TfrmPunti(const TfrmPunti&) = delete;
    TfrmPunti& operator=(const TfrmPunti&) = delete;

    // Sets the links; "Carta" is enabled exactly when its link is set.
    void ImpostaCollegamenti(TCollegamentiPunti collegamenti);

    // Shows the window and brings it forward, its broken line recomputed.
    void Mostra();
    // The activation: the broken line recomputed from the schema (AttivaSpezzata), the recall bar
    // and the enabling of the method-2 and method-4 items.
    TEsitoAttivazione Attiva();

    // The listener of the core: the list from the line just published, and the status bar.
    void RiempiLista(int metodo);
    void AggiornaBarraStato(int metodo);
    // The line the list shows, as it was published.
    const TListaPunti& Lista() const { return lista; }
    // The method the status bar shows (its tag), 0 before any application.
    int MetodoMostrato() const { return metodoMostrato; }

    // The widths of the column header's sections from the program font.
    void LarghezzeColonne();
    // With full placement, sizes the window and puts it at the right edge of the screen above
    // the main window; always shows or hides the two bars as their items say.
    void DisponiFinestra(bool completa);

    // "&Richiamo" and "&Status": the ticks the settings file keeps.
    bool RichiamoVisibile() const;
    void ImpostaRichiamo(bool visibile);
    bool StatusVisibile() const;
    void ImpostaStatus(bool visibile);
    // The folder the last export went to (UTF-8, empty for none): kept in the settings, so the
    // next run proposes it; one that no longer exists gives way to the documents folder.
    std::string CartellaEsportazioni() const { return cartellaEsportazioni.toStdString(); }
    void ImpostaCartellaEsportazioni(const std::string& cartella) {
        cartellaEsportazioni = QString::fromStdString(cartella);
    }

    // The menu commands.
    void ScegliMetodoMenu(int metodo);     // 0 "Automatico", 1..4 the method items
    void ImpostaParametro(int parametro);  // 1 "NrPt..."/"DmP...", 2 "DLonP..."/"DtP..."
    void ImpostaLatLim();
    // Copy of every line (tutto) or of the selected ones (all of them with none selected), each
    // followed by CR LF.
    void Copia(bool tutto);
    // The lines as the clipboard receives them.
    std::string TestoCopia(bool tutto) const;
    // "Esporta GPX..." and "Piano di traversata (PDF)...": the line as the list last published it,
    // to the file the user names (the description as the proposed name, in the folder of the last
    // export or the documents folder). Enabled only while the list shows a line.
    void EsportaGpxMenu();
    void PianoPdfMenu();
    // Writes the published line to `percorso`, telling the user of a failure itself.
    using TScriviEsportazione = bool (*)(const std::string& percorso, const TListaPunti& lista);
    // The plan's PDF is drawn on the floor above the windows (it needs the chart's drawing as well
    // as the line): the program installs its writer and title at start-up. Without one the menu
    // item stays disabled.
    void ImpostaPianoPdf(std::string_view titolo, TScriviEsportazione scrivi);
    // The file-name question of the two exports; gives back the one it replaces. Tests answer it.
    TChiediFile ImpostaChiediFile(TChiediFile chiedi);

    // Window colour (240, 240, 240) and gradient bars when on, silver and plain bars when off.
    void ColoreGradiente(bool attivo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void CreaComandi();
    void Disponi();  // places bars, frame, header and list in the client area
    void AggiornaSpunte();
    void AdattaSezioni(TShadeHeader* barra, const std::vector<int>& minime);
    void MostraSuggerimento();
    void AbilitaEsportazioni();
    // An export of the published line: the file named by the user (the proposed name made from
    // the description), then written by `scrivi`, which tells the user of a failure itself.
    void Esporta(std::string_view titolo, std::string_view estensione, const QString& filtro,
                 TScriviEsportazione scrivi);

    QWidget* principale = nullptr;
    std::string_view titoloPiano;
    TScriviEsportazione scriviPiano = nullptr;
    const QWidget* pannelloSchema = nullptr;
    QWidget* client = nullptr;
    TShadeHeader* hhFix = nullptr;
    QFrame* pnlPunti = nullptr;
    TShadeHeader* hhPunti = nullptr;
    QListWidget* lstPunti = nullptr;
    TShadeHeader* hhVar = nullptr;

    QAction* mnuF_Carta = nullptr;
    QAction* mnuF_Gpx = nullptr;
    QAction* mnuF_Pdf = nullptr;
    QAction* mnuM_Pli = nullptr;
    QAction* mnuM_Mpr = nullptr;
    std::vector<QAction*> metodi;  // the items of methods 1..4
    QAction* mnuP_NrPt = nullptr;
    QAction* mnuP_DLonP = nullptr;
    QAction* mnuP_LatLim = nullptr;
    QAction* mnuZ_Ric = nullptr;
    QAction* mnuZ_Sts = nullptr;

    TCollegamentiPunti collegamenti;
    TChiediFile chiediFile = ChiediFileDaSalvare;
    QString cartellaEsportazioni;  // where the last export went; empty: the documents folder
    TListaPunti lista;
    int metodoMostrato = 0;
    TAscoltatoreSpezzata ascoltatorePrecedente;
    QPointer<TSuggerimenti> suggerimenti;
    int destinazione = 0;
    QString suggerimento = QTr(SuggerimentoVuoto);  // the hint, whole

    // An activation that comes back from a dialog this window (or its activation) opened, or
    // right after Mostra computed the line, recomputes nothing: the line is current already, and
    // a message of the activation would otherwise open again at every return.
    bool saltaAttivazione = false;
};
