#include "interfaccia/programma/Mar_Avvio.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "ProgrammaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadePls.h"
#include "interfaccia/finestre/archivio/Mar_File.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/carta/Mar_Por.h"
#include "interfaccia/finestre/info/Mar_Inf.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "interfaccia/finestre/punti/Mar_Rpl.h"
#include "interfaccia/programma/Mar_Att.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Porti.h"
#include "nucleo/programma/Impostazioni.h"
#include "nucleo/programma/Resoconti.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

class Avvio : public ProgrammaProva {
  protected:
    bool Esiste(const char* nome) const { return FileEsiste(cartella.Percorso(nome)); }

    // The messages of the exit procedure alone.
    void Esci(std::optional<std::uint8_t> risposta) {
        messaggi.chiamate.clear();
        if (risposta) messaggi.Rispondi(*risposta);
        programma->Esci();
    }
};

TEST_F(Avvio, SenzaFileDAvvioSchemaVuotoEDescrizioneDiErrore) {
    TProgramma& p = Avvia();
    EXPECT_EQ(p.Marivo().Descrizione(), "Errore nella lettura del file.");
    for (int g = 0; g < NumeroGruppi; ++g) {
        for (int e = 0; e < NumeroElementi; ++e) EXPECT_EQ(Schema().Stati[g][e], svVuoto);
    }
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_TRUE(p.Marivo().isVisible());
    EXPECT_EQ(p.Marivo().windowTitle(), "Marivo");
    // In the bottom right corner of the screen.
    ASSERT_NE(p.Marivo().screen(), nullptr);
    const QRect area = p.Marivo().screen()->availableGeometry();
    EXPECT_EQ(p.Marivo().frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_TRUE(messaggi.chiamate.empty());  // a first run asks and tells nothing
    // The splash window is gone.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<TfrmAttesa*>(w), nullptr);
    }
    // Every option on without a settings file.
    EXPECT_TRUE(p.Marivo().Gradiente());
    EXPECT_TRUE(p.Marivo().IconeVisibili());
    EXPECT_TRUE(p.Marivo().StatusVisibile());
    EXPECT_EQ(p.ImpostazioniAttuali(), TImpostazioni{});
}

// Whatever an earlier run left in the records, the program starts from its clean state.
TEST_F(Avvio, ParteDalloStatoAzzerato) {
    ImpostaValore(elVp, 12, svInserito);
    Descrizione() = "Genova";
    Spezzata().UltimoPunto = 5;
    StatoCarta().Zoom = 400;
    int riepiloghi = 0;
    ImpostaApriRiepilogo([&riepiloghi] { ++riepiloghi; });
    Avvia();
    EXPECT_EQ(Stato(elVp), svVuoto);
    EXPECT_TRUE(Descrizione().empty());
    EXPECT_EQ(Spezzata().UltimoPunto, 0);
    EXPECT_EQ(StatoCarta().Zoom, 100);
    // The hook in place is the summary dialog's, not the one set before the start.
    EXPECT_TRUE(ImpostaApriRiepilogo(nullptr));
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_EQ(riepiloghi, 0);
}

TEST_F(Avvio, ConIlFileDAvvioLoRileggeELoRisolve) {
    ImpostaValore(0, 0, 38.7, svInserito);
    ImpostaValore(0, 1, -9.15, svInserito);
    ImpostaValore(3, 0, 40.5, svInserito);
    ImpostaValore(3, 1, -74, svInserito);
    ASSERT_TRUE(SalvaSchema(std::string(NomeAvvio), mfScrittura));
    AzzeraStatoProgramma();

    TProgramma& p = Avvia();
    EXPECT_EQ(p.Marivo().Descrizione(), "File d'avvio");
    EXPECT_EQ(Schema().Valori[3][1], -74);
    EXPECT_EQ(Schema().Stati[0][0], svInserito);
    EXPECT_TRUE(Calcolato(Schema().Stati[1][2]));  // Ri: solved after reading
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A damaged start file raises no box over the splash window: its error shows in the description
// strip alone, and the program starts with an empty schema.
TEST_F(Avvio, UnFileDAvvioGuastoSoloNellaStriscia) {
    ImpostaValore(0, 0, 38.7, svInserito);
    ASSERT_TRUE(SalvaSchema(std::string(NomeAvvio), mfScrittura));
    AzzeraStatoProgramma();
    const std::string schema = cartella.Leggi("MARIVO.DAT");
    const struct {
        const char* caso;
        std::string dati;
    } casi[] = {
        {"corto", schema.substr(0, 200)},
        {"stato 5", schema.substr(0, 257) + '\x05' + schema.substr(258)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        cartella.Scrivi("MARIVO.DAT", c.dati);
        messaggi.chiamate.clear();
        TProgramma& p = Avvia();
        EXPECT_TRUE(messaggi.chiamate.empty());
        EXPECT_EQ(p.Marivo().Descrizione(), "Errore nella lettura del file.");
        EXPECT_EQ(Schema().Stati[0][0], svVuoto);
        EXPECT_TRUE(SchemaSalvato());
        programma.reset();
        AzzeraStatoProgramma();
    }
}

TEST_F(Avvio, UscitaSubitoDomandaSiNo) {
    Avvia();
    Esci(mrNO);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Uscita", "?", "SN", "N", "Uscire dal programma..", "", ""});
    // NO: the program goes on and writes nothing.
    EXPECT_FALSE(codiceUscita);
    EXPECT_FALSE(programma->Terminato());
    EXPECT_FALSE(Esiste(NomeFileImpostazioni));
    EXPECT_TRUE(programma->Marivo().isVisible());

    Esci(mrAnnulla);  // the close box of the question: still no
    EXPECT_FALSE(codiceUscita);
    EXPECT_FALSE(Esiste(NomeFileImpostazioni));

    Esci(mrSI);
    EXPECT_EQ(codiceUscita, 0);
    EXPECT_TRUE(programma->Terminato());
    ASSERT_TRUE(Esiste(NomeFileImpostazioni));
    EXPECT_EQ(ImpostazioniDaTesto(cartella.Leggi(NomeFileImpostazioni)), TImpostazioni{});
    EXPECT_FALSE(Esiste("MARIVO.DAT"));  // nothing to save was asked about
}

struct CasoUscitaModificata {
    std::uint8_t risposta;
    bool termina;
    bool salvaSchema;
};

class UscitaDopoUnaModifica : public Avvio,
                              public ::testing::WithParamInterface<CasoUscitaModificata> {};

TEST_P(UscitaDopoUnaModifica, TrePulsanti) {
    const CasoUscitaModificata c = GetParam();
    Avvia();
    ImpostaValore(0, 0, 45.5, svInserito);
    SchemaSalvato() = false;
    Esci(c.risposta);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Uscita", "?", "SNA", "A",
                        "Salvare lo schema nel file d'avvio prima di uscire..", "", ""});
    EXPECT_EQ(codiceUscita.has_value(), c.termina);
    EXPECT_EQ(codiceUscita.value_or(-1), c.termina ? 0 : -1);
    EXPECT_EQ(Esiste(NomeFileImpostazioni), c.termina);
    EXPECT_EQ(Esiste("MARIVO.DAT"), c.salvaSchema);
    EXPECT_EQ(Esiste("PUNTI.DAT"), c.salvaSchema);
    if (c.salvaSchema) {
        AzzeraSchema();
        ASSERT_TRUE(RipristinaSchema(std::string(NomeAvvio)));
        EXPECT_EQ(Schema().Valori[0][0], 45.5);
        EXPECT_EQ(Schema().Stati[0][0], svInserito);
    }
    EXPECT_TRUE(programma->Marivo().isVisible());  // the exit leaves ending to the loop
}

INSTANTIATE_TEST_SUITE_P(Risposte, UscitaDopoUnaModifica,
                         ::testing::Values(CasoUscitaModificata{mrAnnulla, false, false},
                                           CasoUscitaModificata{mrSI, true, true},
                                           CasoUscitaModificata{mrNO, true, false}));

// A save asked for at exit that fails (here no file of the folder can be created, as in a
// read-only folder) keeps the program open with the passage unsaved; the next exit asks again, and
// NO ends it.
TEST_F(Avvio, UnSalvataggioFallitoAllUscitaNonChiude) {
    Avvia();
    ImpostaValore(0, 0, 45.5, svInserito);
    SchemaSalvato() = false;
    const TMessaggio domanda{"Marivo: Uscita",
                             "?",
                             "SNA",
                             "A",
                             "Salvare lo schema nel file d'avvio prima di uscire..",
                             "",
                             ""};
    {
        const GuastoFile solaLettura("crea temporaneo");
        Esci(mrSI);
    }
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    ControllaMessaggio(messaggi.chiamate[0], domanda);
    ControllaMessaggio(messaggi.chiamate[1], {"Marivo: Archivio", "!", "O", "O",
                                              "Errore nel'apertura del file.", "", ""});
    EXPECT_FALSE(codiceUscita);
    EXPECT_FALSE(programma->Terminato());
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_FALSE(Esiste("MARIVO.DAT"));
    EXPECT_FALSE(Esiste(NomeFileImpostazioni));
    EXPECT_TRUE(programma->Marivo().isVisible());
    EXPECT_EQ(Schema().Valori[0][0], 45.5);

    Esci(mrNO);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], domanda);
    EXPECT_EQ(codiceUscita, 0);
    EXPECT_TRUE(programma->Terminato());
    EXPECT_TRUE(Esiste(NomeFileImpostazioni));
    EXPECT_FALSE(Esiste("MARIVO.DAT"));
}

// The close box asks for the exit procedure and never closes the window by itself.
TEST_F(Avvio, LaCasellaDiChiusuraChiedeLUscita) {
    TProgramma& p = Avvia();
    SchemaSalvato() = false;
    messaggi.Rispondi(mrAnnulla);
    p.Marivo().close();
    QCoreApplication::processEvents();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Pulsanti, "SNA");
    EXPECT_TRUE(p.Marivo().isVisible());
    EXPECT_FALSE(codiceUscita);
}

TEST_F(Avvio, ImpostazioniApplicateEConservate) {
    cartella.Scrivi(NomeFileImpostazioni,
                    "[Marivo]\r\nGradient=0\r\nIcone=0\r\nStatus=1\r\n"
                    "[Punti]\r\nRichiamo=0\r\n"
                    "[Carta]\r\nZoom=0xFA\r\nCentroX=250000\r\nAuto=0\r\n");
    TProgramma& p = Avvia();
    EXPECT_FALSE(p.Marivo().IconeVisibili());
    EXPECT_FALSE(Trova<QWidget>(&p.Marivo(), "pnlIco")->isVisible());
    EXPECT_TRUE(p.Marivo().StatusVisibile());
    EXPECT_FALSE(p.Marivo().Gradiente());
    // "Gradiente" reaches the other windows too.
    EXPECT_EQ(p.Info().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Messaggi().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Tastierino().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Carta().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Punti().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Riepilogo().palette().color(QPalette::Window), QColor(192, 192, 192));
    // The chart's section is applied before the chart is first shown.
    EXPECT_EQ(StatoCarta().Zoom, 250);
    EXPECT_DOUBLE_EQ(StatoCarta().CentroX, 0.25);
    EXPECT_FALSE(p.Carta().Impostazioni().Auto);
    // Every shaded control of every window, plain or shaded with the option.
    auto controlli = [&p](bool gradiente) {
        const QColor colore = gradiente ? QColor(240, 240, 240) : QColor(192, 192, 192);
        int visti = 0;
        for (QWidget* finestra : std::initializer_list<QWidget*>{&p.Marivo(), &p.Messaggi(),
                                                                 &p.Tastierino(), &p.Info()}) {
            for (const TShadePulsante* b : finestra->findChildren<TShadePulsante*>()) {
                EXPECT_EQ(b->GradientStyle(), gradiente ? gsSVert : gsNone)
                    << b->objectName().toStdString();
                EXPECT_EQ(b->Color(), colore) << b->objectName().toStdString();
                ++visti;
            }
            for (const TShadeHeader* h : finestra->findChildren<TShadeHeader*>()) {
                EXPECT_EQ(h->GradientStyle(), gradiente ? gsSVert : gsNone);
                EXPECT_EQ(h->Color(), colore);
                ++visti;
            }
        }
        // 16 icons and the status bar, 6 message buttons, 4 of the keypad, the info dialog's OK.
        EXPECT_EQ(visti, 16 + 1 + 6 + 4 + 1);
    };
    controlli(false);
    // In the plain look every button of every window and dialog is drawn silver, as its window.
    for (QWidget* finestra :
         std::initializer_list<QWidget*>{&p.Marivo(), &p.Messaggi(), &p.Tastierino(), &p.Info(),
                                         &p.Riepilogo(), &p.Archivio(), &p.Porti(), &p.Carta()}) {
        int pulsanti = 0;
        for (TShadePulsante* b : finestra->findChildren<TShadePulsante*>()) {
            ControllaFaccia(b, false);
            ++pulsanti;
        }
        EXPECT_GT(pulsanti, 0) << finestra->objectName().toStdString();
    }
    EXPECT_EQ(p.Archivio().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Porti().palette().color(QPalette::Window), QColor(192, 192, 192));
    p.Marivo().ImpostaGradiente(true);
    EXPECT_EQ(p.Archivio().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Porti().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Messaggi().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Tastierino().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Punti().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Riepilogo().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Carta().palette().color(QPalette::Window), QColor(240, 240, 240));
    controlli(true);
    p.Marivo().ImpostaGradiente(false);

    // The options changed during the run are written; the section of the points window goes
    // back as it was read.
    p.Marivo().ImpostaIcone(true);
    Trova<QAction>(&p.Carta(), "mnuV_Reticolo")->trigger();
    Esci(mrSI);
    ASSERT_EQ(codiceUscita, 0);
    const TImpostazioni scritte = ImpostazioniDaTesto(cartella.Leggi(NomeFileImpostazioni));
    EXPECT_TRUE(scritte.Marivo.Icone);
    EXPECT_FALSE(scritte.Marivo.Gradient);
    EXPECT_TRUE(scritte.Marivo.Status);
    EXPECT_FALSE(scritte.Punti.Richiamo);
    EXPECT_TRUE(scritte.Punti.Status);
    EXPECT_EQ(scritte.Carta.Zoom, 250);
    EXPECT_DOUBLE_EQ(scritte.Carta.CentroX, 0.25);
    EXPECT_DOUBLE_EQ(scritte.Carta.CentroY, 0.5);
    EXPECT_FALSE(scritte.Carta.Auto);
    EXPECT_FALSE(scritte.Carta.Reticolo);
    EXPECT_TRUE(scritte.Carta.Diciture);
}

TEST_F(Avvio, CartaDallaFinestraPrincipaleSoloConIlModulo) {
    TProgramma& p = Avvia();
    p.Marivo().Carta();
    EXPECT_FALSE(p.Carta().isVisible());  // nothing to show: no initial course yet
    const TInserimento passaggio[] = {
        {elPaLa, 44.4}, {elPaLo, 8.93}, {elArLa, 40.7}, {elArLo, -74.02}};
    RegistraInseriti(passaggio);
    Risolvi();
    ASSERT_TRUE(ModuloDisponibile(moCarta));
    p.Marivo().Carta();
    EXPECT_TRUE(p.Carta().isVisible());
    EXPECT_TRUE(p.Carta().ImmaginiCreate());
    EXPECT_EQ(Trova<QLabel>(&p.Carta(), "lblCooPaLa")->text(), "44.4 N");
    // "Info sul Modulo.." of the chart: module 2.
    RispondiModale("hbOK");
    Trova<QAction>(&p.Carta(), "mnuG_Inf")->trigger();
    EXPECT_EQ(p.Info().Modulo(), 2);
    // The help items carry the main window's hints.
    EXPECT_EQ(Trova<QAction>(&p.Carta(), "mnuG_Gda")->statusTip(),
              "Come usare la guida del programma");
    // "Porti..." of the chart: the ports dialog called from the chart, which it refreshes after a
    // stored port.
    QWidget* aperto = nullptr;
    QuandoModale([&aperto](QWidget* m) {
        aperto = m;
        PremiTasto(m, Qt::Key_Escape);
    });
    Trova<QAction>(&p.Carta(), "mnuF_Porti")->trigger();
    EXPECT_EQ(aperto, &p.Porti());
    EXPECT_EQ(p.Porti().Chiamante(), cpCarta);
    ASSERT_TRUE(p.Porti().AggiornaCarta);
    ImpostaValore(elPaLa, 38.7, svInserito);
    p.Porti().AggiornaCarta();
    EXPECT_EQ(Trova<QLabel>(&p.Carta(), "lblCooPaLa")->text(), "38.7 N");
    // "Azzera.." hides it.
    p.Marivo().Collegamenti.NascondiModuli();
    EXPECT_FALSE(p.Carta().isVisible());
}

TEST_F(Avvio, CartaEPuntiSiRichiamanoAVicenda) {
    TProgramma& p = Avvia();
    const TInserimento passaggio[] = {
        {elPaLa, 44.4}, {elPaLo, 8.9}, {elArLa, 40.7}, {elArLo, -74}, {elVp, 12}};
    ASSERT_TRUE(InserisciValori(passaggio));
    p.Marivo().Punti();
    ASSERT_TRUE(p.Punti().isVisible());
    QAction* carta = Trova<QAction>(&p.Punti(), "mnuF_Carta");
    ASSERT_TRUE(carta->isEnabled());
    // The plan's PDF, a floor above the points window, is wired by the start-up too.
    EXPECT_TRUE(Trova<QAction>(&p.Punti(), "mnuF_Pdf")->isEnabled());
    carta->trigger();
    EXPECT_TRUE(p.Carta().isVisible());
    EXPECT_EQ(Trova<QLabel>(&p.Carta(), "lblCooArLa")->text(), "40.7 N");
    p.Punti().hide();
    Trova<QAction>(&p.Carta(), "mnuF_Punti")->trigger();
    EXPECT_TRUE(p.Punti().isVisible());
    Trova<QAction>(&p.Carta(), "mnuF_Marivo")->trigger();
    EXPECT_TRUE(p.Marivo().isVisible());
}

TEST_F(Avvio, LeImmaginiDellaCartaNasconoAllaPrimaApertura) {
    TProgramma& p = Avvia();
    EXPECT_FALSE(p.Carta().ImmaginiCreate());
}

TEST_F(Avvio, LeBarreDellaFinestraPuntiDalleImpostazioniEAllUscita) {
    cartella.Scrivi(NomeFileImpostazioni, "[Marivo]\r\nGradient=0\r\n[Punti]\r\nRichiamo=0\r\n");
    TProgramma& p = Avvia();
    EXPECT_FALSE(p.Punti().RichiamoVisibile());
    EXPECT_TRUE(p.Punti().StatusVisibile());
    EXPECT_FALSE(Trova<QWidget>(&p.Punti(), "hhFix")->isVisibleTo(&p.Punti()));
    EXPECT_TRUE(Trova<QWidget>(&p.Punti(), "hhVar")->isVisibleTo(&p.Punti()));
    EXPECT_FALSE(p.Punti().isVisible());  // hidden until the main window shows it
    // "Gradiente" reaches the summary and the points window.
    EXPECT_EQ(p.Riepilogo().palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(p.Punti().palette().color(QPalette::Window), QColor(192, 192, 192));
    p.Marivo().ImpostaGradiente(true);
    EXPECT_EQ(p.Riepilogo().palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(p.Punti().palette().color(QPalette::Window), QColor(240, 240, 240));

    Trova<QAction>(&p.Punti(), "mnuZ_Ric")->trigger();
    Trova<QAction>(&p.Punti(), "mnuZ_Sts")->trigger();
    EXPECT_TRUE(p.Punti().RichiamoVisibile());
    EXPECT_FALSE(p.Punti().StatusVisibile());
    Esci(mrSI);
    const TImpostazioni scritte = ImpostazioniDaTesto(cartella.Leggi(NomeFileImpostazioni));
    EXPECT_TRUE(scritte.Punti.Richiamo);
    EXPECT_FALSE(scritte.Punti.Status);
}

// The folder of the last export comes from the settings at start and goes back to them at exit.
TEST_F(Avvio, LaCartellaDelleEsportazioniDalleImpostazioniEAllUscita) {
    const std::string rotte = cartella.Percorso("Rotte e piani");
    ASSERT_TRUE(std::filesystem::create_directory(rotte));
    cartella.Scrivi(NomeFileImpostazioni, "[Esportazioni]\r\nCartella=\"" + rotte + "\"\r\n");
    TProgramma& p = Avvia();
    EXPECT_EQ(p.Punti().CartellaEsportazioni(), rotte);
    p.Punti().ImpostaCartellaEsportazioni("/srv/altra");  // as an export there leaves it
    Esci(mrSI);
    EXPECT_EQ(ImpostazioniDaTesto(cartella.Leggi(NomeFileImpostazioni)).Esportazioni.Cartella,
              "/srv/altra");
}

// The points window at the right edge of the usable screen, from its top down to 6 pixels above
// the main window, at least as wide as the main window's schema panel.
TEST_F(Avvio, LaFinestraPuntiAlBordoDestroSopraLaPrincipale) {
    TProgramma& p = Avvia();
    // By the outer rectangles, with the frames the windows have or will have.
    const QRect area = p.Marivo().screen()->availableGeometry();
    const QRect punti = Esterno(&p.Punti());
    EXPECT_EQ(punti.right(), area.right());
    EXPECT_EQ(punti.top(), area.top());
    EXPECT_EQ(punti.height(), area.height() - Esterno(&p.Marivo()).height() - 6);
    EXPECT_GE(p.Punti().width(), Trova<QWidget>(&p.Marivo(), "pnlPaPeRa")->width());
    // "Finestra" puts it back after the user moved and resized it.
    p.Punti().setGeometry(area.left() + 10, area.top() + 20, 300, 200);
    Trova<QAction>(&p.Punti(), "mnuZ_Fin")->trigger();
    EXPECT_EQ(Esterno(&p.Punti()), punti);
}

TEST_F(Avvio, PuntiEIlRiepilogoDallaFinestraPrincipale) {
    TProgramma& p = Avvia();
    // Nothing to compute yet: the points window stays hidden.
    p.Marivo().Punti();
    EXPECT_FALSE(p.Punti().isVisible());
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata.rfind("Niente da", 0), 0u);
    const TInserimento passaggio[] = {
        {elPaLa, 44.4}, {elPaLo, 8.9}, {elArLa, 40.7}, {elArLo, -74}, {elVp, 12}};
    ASSERT_TRUE(InserisciValori(passaggio));
    messaggi.chiamate.clear();
    p.Marivo().Punti();
    EXPECT_TRUE(p.Punti().isVisible());
    EXPECT_TRUE(Noto(Stato(elMetodo)));
    EXPECT_GT(Trova<QListWidget>(&p.Punti(), "lstPunti")->count(), 2);
    EXPECT_EQ(p.Punti().MetodoMostrato(), static_cast<int>(Valore(elMetodo)));
    // "Info sul Modulo.." of the points window: module 1.
    RispondiModale("hbOK");
    Trova<QAction>(&p.Punti(), "mnuG_Inf")->trigger();
    EXPECT_EQ(p.Info().Modulo(), 1);

    // With a method the summary opens from "Altri formati" on Metodo; "Azzera.." hides the
    // points window.
    bool aperto = false;
    QuandoModale([&aperto](QWidget* m) {
        aperto = m->objectName() == "frmRpl";
        Clicca(Trova<QWidget>(m, "hbFine"));
    });
    AltriFormati(elMetodo.Gruppo, elMetodo.Elemento);
    EXPECT_TRUE(aperto);
    messaggi.Rispondi(mrNO);
    p.Marivo().Azzera();
    EXPECT_FALSE(p.Punti().isVisible());
}

TEST_F(Avvio, UnErroreDiScritturaDelleImpostazioniNonFermaLUscita) {
    Avvia();
    // A directory where the settings file should be: it cannot be written.
    ASSERT_TRUE(std::filesystem::create_directory(cartella.Percorso(NomeFileImpostazioni)));
    Esci(mrSI);
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[1].Titolo, "Marivo: Impostazioni");
    EXPECT_EQ(messaggi.chiamate[1].Testo, "Errore nella scrittura del file.");
    EXPECT_EQ(codiceUscita, 0);
}

// A settings file that is no file (here a link to a device that never ends): the program starts
// with the defaults, says so once, and leaves it alone at exit.
TEST_F(Avvio, ImpostazioniIlleggibiliValgonoLePredefiniteENonSiRiscrivono) {
    std::filesystem::create_symlink("/dev/zero", cartella.Percorso(NomeFileImpostazioni));
    TProgramma& p = Avvia();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(
        messaggi.chiamate[0],
        {"Marivo: Impostazioni", "!", "O", "O", cartella.Percorso(NomeFileImpostazioni),
         "Errore nella lettura del file.", std::string(NotaImpostazioniRifiutate)});
    EXPECT_EQ(p.ImpostazioniAttuali(), TImpostazioni{});
    p.Marivo().ImpostaIcone(false);
    Esci(mrSI);
    EXPECT_EQ(messaggi.chiamate.size(), 1u);  // the question alone
    EXPECT_EQ(codiceUscita, 0);
    EXPECT_EQ(std::filesystem::read_symlink(cartella.Percorso(NomeFileImpostazioni)), "/dev/zero");
}

TEST_F(Avvio, InfoDelModuloPrincipale) {
    TProgramma& p = Avvia();
    ASSERT_TRUE(p.Marivo().Collegamenti.MostraInfo);
    RispondiModale("hbOK");
    p.Marivo().Collegamenti.MostraInfo();
    EXPECT_EQ(p.Info().Modulo(), 0);
    EXPECT_EQ(Trova<QLabel>(&p.Info(), "lblMod")->text(), "Marivo");
}

// The ports dialog reads its file while the program starts and tells what is wrong with it.
TEST_F(Avvio, IPortiLettiAllAvvio) {
    cartella.Scrivi(NomeFilePorti, "Genova,44.41,8.93\r\nRiga sbagliata\r\n");
    TProgramma& p = Avvia();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Probabile errore nel file.\r\rRiga: Riga sbagliata");
    ASSERT_EQ(p.Porti().Elenco().Numero(), 1u);
    EXPECT_EQ(p.Porti().Elenco().Porto(0).Nome, "Genova");
}

// "Porti..." and "Archivio..." of the main window show the two dialogs modally.
TEST_F(Avvio, PortiEArchivioDalMenu) {
    TProgramma& p = Avvia();
    const std::pair<const char*, QWidget*> comandi[] = {{"mnuF_Porti", &p.Porti()},
                                                        {"mnuF_Archivio", &p.Archivio()}};
    for (const auto& [voce, dialogo] : comandi) {
        QWidget* aperto = nullptr;
        QuandoModale([&aperto](QWidget* m) {
            aperto = m;
            PremiTasto(m, Qt::Key_Escape);
        });
        Trova<QAction>(&p.Marivo(), voce)->trigger();
        EXPECT_EQ(aperto, dialogo) << voce;
        EXPECT_FALSE(dialogo->isVisible()) << voce;
    }
    EXPECT_EQ(p.Porti().Chiamante(), cpMarivo);
}

// "Importa porti da GPX..." of the main window asks for the file over it, for the ports dialog.
TEST_F(Avvio, ImportaGpxDalMenu) {
    TProgramma& p = Avvia();
    QWidget* padre = nullptr;
    p.Porti().ImpostaChiediFile(
        [&padre](QWidget* w, const QString&, const QString&, const QString&) {
            padre = w;
            return QString();
        });
    Trova<QAction>(&p.Marivo(), "mnuF_ImportaGpx")->trigger();
    EXPECT_EQ(padre, &p.Marivo());
}

// A write or a read of the archive shows its description and file name in the main window.
TEST_F(Avvio, LArchivioScriveNellaStrisciaENelloStato) {
    TProgramma& p = Avvia();
    TfrmFile& archivio = p.Archivio();
    archivio.show();
    Trova<QLineEdit>(&archivio, "edDes")->setText("Genova - New York");
    archivio.Scrivi();
    EXPECT_EQ(p.Marivo().Descrizione(), "Genova - New York");
    EXPECT_EQ(p.Marivo().TestoStato(0), "MARI-001.DAT");

    p.Marivo().Leggi();  // the start file: its own texts
    EXPECT_EQ(p.Marivo().TestoStato(0), "marivo.dat");
    auto* flDat = Trova<QListWidget>(&archivio, "flDat");
    ASSERT_EQ(flDat->count(), 1);
    flDat->setCurrentRow(0);
    archivio.Leggi();
    EXPECT_EQ(p.Marivo().Descrizione(), "Genova - New York");
    EXPECT_EQ(p.Marivo().TestoStato(0), "MARI-001.DAT");
    archivio.hide();
}

TEST_F(Avvio, SiPuoRipartireDopoLaFine) {
    Avvia();
    Esci(mrSI);
    programma.reset();
    codiceUscita.reset();
    TProgramma& p = Avvia();
    EXPECT_TRUE(p.Marivo().isVisible());
    EXPECT_EQ(p.Marivo().Descrizione(), "Errore nella lettura del file.");
}

// The time-and-date command through the real message dialog: the time entered is the one its clock
// showed when the user answered.
TEST_F(Avvio, OraDataConLOrologioDelDialogo) {
    const double giorno = static_cast<double>(GiornoDaData(2024, 6, 1));
    double adesso = giorno + (10 + 15.0 / 60) / 24;
    ImpostaOrologio([&adesso] { return adesso; });
    TOpzioniAvvio o;
    o.Termina = [](int) {};
    programma = std::make_unique<TProgramma>(o);  // the dialog answers the messages
    QuandoModale([&](QWidget* m) {
        auto* lblMsg = Trova<QLabel>(m, "lblMsg");
        EXPECT_EQ(lblMsg->text(), "10:15\n01-06-2024");
        adesso = giorno + (10 + 17.0 / 60) / 24;  // two minutes later, before the answer
        EXPECT_TRUE(AttendiFinche([&] { return lblMsg->text().startsWith("10:17"); }));
        Clicca(Trova<QWidget>(m, "hbSI"));
    });
    OraDataAttuali();
    EXPECT_DOUBLE_EQ(Schema().Valori[0][2], 10 + 17.0 / 60);
    EXPECT_EQ(Schema().Valori[0][3], giorno);
    EXPECT_EQ(Schema().Stati[0][2], svInserito);
    EXPECT_FALSE(SchemaSalvato());
}

}  // namespace
