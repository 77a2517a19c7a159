#include "interfaccia/programma/Mar_Avvio.h"

#include <QApplication>

#include "interfaccia/corredo/Mar_Immagini.h"
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/esportazioni/Mar_PianoPdf.h"
#include "interfaccia/finestre/archivio/Mar_File.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/carta/Mar_Por.h"
#include "interfaccia/finestre/info/Mar_Inf.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "interfaccia/finestre/punti/Mar_Rpl.h"
#include "interfaccia/programma/Mar_Att.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Schema.h"

TProgramma::TProgramma(TOpzioniAvvio o) : opzioni(std::move(o)) {
    if (!opzioni.Termina) {
        opzioni.Termina = [](int codice) { QCoreApplication::exit(codice); };
    }
    Avvia();
}

TProgramma::~TProgramma() {
    frmAttesa.reset();
    frmInfo.reset();
    frmCarta.reset();
    ImpostaApriRiepilogo(nullptr);
    frmRpl.reset();
    frmFile.reset();
    frmPunti.reset();  // puts back the broken line's listener it replaced
    frmTast.reset();   // puts back the handler it replaced
    frmPorti.reset();
    frmMsg.reset();  // likewise
    frmMarivo.reset();
}

void TProgramma::Avvia() {
    // Every record and hook at its start value before the windows install theirs.
    AzzeraStatoProgramma();
    // The icon's sizes are drawn on a worker thread while the splash is made and shown.
    TIconaApplicazione icona;
    frmAttesa = std::make_unique<TfrmAttesa>();
    frmAttesa->Mostra();

    QCoreApplication::setApplicationName(QStringLiteral("Marivo"));
    QApplication::setWindowIcon(icona.Icona());

    // Every window may tell the user something from its creation on, so the message dialog comes
    // right after the main window.
    frmMarivo = std::make_unique<TfrmMarivo>();
    frmMsg = std::make_unique<TfrmMsg>();
    if (opzioni.InstallaMessaggi) frmMsg->Installa();
    // The ports file is read now, and its errors told.
    frmPorti = std::make_unique<TfrmPorti>();
    frmTast = std::make_unique<TfrmTast>();
    if (opzioni.InstallaTastierino) frmTast->Installa();
    frmPunti = std::make_unique<TfrmPunti>(frmMarivo.get(), frmMarivo->PannelloSchema());
    frmFile = std::make_unique<TfrmFile>();
    frmRpl = std::make_unique<TfrmRpl>();
    frmCarta = std::make_unique<TfrmCarta>(frmMarivo.get());
    frmInfo = std::make_unique<TfrmInfo>();

    frmMarivo->Collegamenti.MostraInfo = [this] { frmInfo->MostraInfo(0); };
    frmMarivo->Collegamenti.ApriPunti = [this] { frmPunti->Mostra(); };
    frmMarivo->Collegamenti.NascondiModuli = [this] {
        frmPunti->hide();
        frmCarta->hide();
    };
    frmMarivo->Collegamenti.ApriPorti = [this] { frmPorti->MostraPorti(cpMarivo); };
    frmMarivo->Collegamenti.ImportaGpx = [this] { frmPorti->ImportaGpx(frmMarivo.get()); };
    frmMarivo->Collegamenti.ApriArchivio = [this] { frmFile->MostraArchivio(); };
    frmFile->MostraFile = [this](const QString& descrizione, const QString& nome) {
        frmMarivo->ImpostaDescrizione(descrizione);
        frmMarivo->ImpostaTestoStato(0, nome);
    };
    ImpostaApriRiepilogo([this] { frmRpl->Mostra(); });
    frmPunti->ImpostaCollegamenti({.MostraMarivo =
                                       [this] {
                                           frmMarivo->show();
                                           frmMarivo->raise();
                                           frmMarivo->activateWindow();
                                       },
                                   .MostraCarta = [this] { frmCarta->MostraCarta(); },
                                   .ApriRiepilogo = [this] { frmRpl->Mostra(); },
                                   .MostraInfo = [this] { frmInfo->MostraInfo(1); }});
    frmPunti->ImpostaPianoPdf(TitoloPianoPdf, EsportaPianoPdf);
    frmMarivo->Collegamenti.ApriCarta = [this] { frmCarta->MostraCarta(); };
    frmCarta->Collegamenti.ApriPorti = [this] { frmPorti->MostraPorti(cpCarta); };
    frmPorti->AggiornaCarta = [this] { frmCarta->Aggiorna(); };
    frmCarta->Collegamenti.MostraInfo = [this] { frmInfo->MostraInfo(2); };
    frmCarta->Collegamenti.ApriMarivo = [this] {
        frmMarivo->show();
        frmMarivo->raise();
        frmMarivo->activateWindow();
    };
    frmCarta->Collegamenti.ApriPunti = [this] { frmPunti->Mostra(); };
    // The order of the windows the option reaches: message dialog, summary, info dialog, keypad,
    // archive dialog, points window, ports dialog, chart.
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmMsg->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmRpl->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmInfo->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmTast->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmFile->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmPunti->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmPorti->ColoreGradiente(g); });
    frmMarivo->AggiungiColoreGradiente([this](bool g) { frmCarta->ColoreGradiente(g); });
    connect(frmMarivo.get(), &TfrmMarivo::uscitaRichiesta, this, &TProgramma::Esci);

    SchemaSalvato() = true;  // nothing to save yet: neither the start file nor an exit asks
    fileImpostazioni = LeggiFileImpostazioni();
    for (const std::uint8_t sezione : {siMarivo, siPunti, siCarta, siEsportazioni}) {
        LeggiImpostazioni(fileImpostazioni, sezione, impostazioni);
    }
    frmMarivo->ImpostaIcone(impostazioni.Marivo.Icone);
    frmMarivo->ImpostaStatus(impostazioni.Marivo.Status);
    frmPunti->ImpostaRichiamo(impostazioni.Punti.Richiamo);
    frmPunti->ImpostaStatus(impostazioni.Punti.Status);
    frmPunti->ImpostaCartellaEsportazioni(impostazioni.Esportazioni.Cartella);
    frmCarta->ApplicaImpostazioni(impostazioni.Carta);
    frmMarivo->ImpostaGradiente(impostazioni.Marivo.Gradient);

    frmMarivo->show();
    AzzeraStoria();
    frmMarivo->Leggi();
    frmCarta->Avvio();
    // The points window's start-up steps, once the main window has its place.
    frmPunti->LarghezzeColonne();
    frmPunti->DisponiFinestra(true);

    frmAttesa->hide();
    frmAttesa.reset();
    frmMarivo->update();
}

TImpostazioni TProgramma::ImpostazioniAttuali() const {
    TImpostazioni i = impostazioni;
    i.Marivo.Gradient = frmMarivo->Gradiente();
    i.Marivo.Icone = frmMarivo->IconeVisibili();
    i.Marivo.Status = frmMarivo->StatusVisibile();
    i.Punti.Richiamo = frmPunti->RichiamoVisibile();
    i.Punti.Status = frmPunti->StatusVisibile();
    i.Esportazioni.Cartella = frmPunti->CartellaEsportazioni();
    i.Carta = frmCarta->Impostazioni();
    return i;
}

void TProgramma::Esci() {
    if (terminato) return;
    if (!SchemaSalvato()) {
        const std::uint8_t r =
            Messaggio(Tr("Marivo: Uscita"), "?", "SNA", "A",
                      Tr("Salvare lo schema nel file d'avvio prima di uscire.."), "", "");
        if (r != mrSI && r != mrNO) return;
        // The save has told the user why it failed; ending now would lose the passage they asked
        // to keep, so the program stays open and the next exit asks again.
        if (r == mrSI && !SalvaSchema(std::string(NomeAvvio), mfScrittura)) return;
    } else if (Messaggio(Tr("Marivo: Uscita"), "?", "SN", "N", Tr("Uscire dal programma.."), "",
                         "") != mrSI) {
        return;
    }
    // A failure to write is reported by ScriviImpostazioni and does not stop the exit.
    ScriviImpostazioni(ImpostazioniAttuali(), fileImpostazioni);
    terminato = true;
    frmMarivo->ConsentiChiusura();
    opzioni.Termina(0);
}
