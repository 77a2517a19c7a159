// The archive dialog: the list of a directory's archive files, a file's description, "Scrivi"
// with its naming rules and the overwrite question, "Leggi", the directory the lists show, keys
// and look.

#include "interfaccia/finestre/archivio/Mar_File.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "ImprontaStato.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/archivio/Archivio.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/FileSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// Genova → New York at 12 knots, with a broken-line setting of its own.
void Passaggio() {
    const TInserimento valori[] = {
        {elPaLa, 44.4}, {elPaLo, 8.93}, {elArLa, 40.7}, {elArLo, -74.02}, {elVp, 12}};
    ASSERT_TRUE(InserisciValori(valori));
    Spezzata().LatLim = 48.0;
    Spezzata().ParametroImpostato = 2;
}

class DialogoArchivio : public StatoPulito {
  protected:
    void TearDown() override {
        dialogo.reset();
        StatoPulito::TearDown();
    }

    TfrmFile& Crea() {
        dialogo = std::make_unique<TfrmFile>();
        dialogo->MostraFile = [this](const QString& descrizione, const QString& nome) {
            mostrati.push_back({descrizione.toStdString(), nome.toStdString()});
        };
        flDat = Trova<QListWidget>(dialogo.get(), "flDat");
        edDes = Trova<QLineEdit>(dialogo.get(), "edDes");
        seNumF = Trova<QSpinBox>(dialogo.get(), "seNumF");
        return *dialogo;
    }

    // A pair in the archive of `cartella`, written as the program writes it.
    void Archivia(const std::string& cartellaArchivio, int numero, const std::string& descrizione) {
        const std::string prima = Descrizione();
        ImpostaCartellaArchivio(cartellaArchivio);
        Descrizione() = descrizione;
        ASSERT_TRUE(SalvaSchema(NomeFileArchivio(numero), mfScrittura));
        ImpostaCartellaArchivio("");
        Descrizione() = prima;
    }
    void Archivia(int numero, const std::string& descrizione) {
        Archivia(cartella.Cartella(), numero, descrizione);
    }

    void Seleziona(const char* nome) const {
        const auto trovati = flDat->findItems(QString::fromLatin1(nome), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome;
        flDat->setCurrentItem(trovati[0]);
    }
    QStringList Elencati() const {
        QStringList nomi;
        for (int i = 0; i < flDat->count(); ++i) nomi << flDat->item(i)->text();
        return nomi;
    }
    bool Esiste(const char* nome) const { return FileEsiste(cartella.Percorso(nome)); }

    struct TMostrato {
        std::string Descrizione;
        std::string Nome;
        bool operator==(const TMostrato&) const = default;
    };

    CartellaProva cartella;
    std::unique_ptr<TfrmFile> dialogo;
    std::vector<TMostrato> mostrati;
    QListWidget* flDat = nullptr;
    QLineEdit* edDes = nullptr;
    QSpinBox* seNumF = nullptr;
};

TEST_F(DialogoArchivio, FinestraEControlli) {
    TfrmFile& d = Crea();
    EXPECT_EQ(d.windowTitle(), "Marivo: Archivio");
    EXPECT_EQ(d.size(), QSize(367, 238));
    EXPECT_EQ(d.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbFine")->Caption(), "&Finito");
    EXPECT_EQ(Trova<TShadeSpeed>(&d, "hsScrivi")->Caption(), "&Scrivi");
    EXPECT_EQ(Trova<TShadeSpeed>(&d, "hsLeggi")->Caption(), "&Leggi");
    EXPECT_EQ(Trova<QLabel>(&d, "Label2")->buddy(), edDes);
    EXPECT_EQ(Trova<QLabel>(&d, "Label1")->buddy(), seNumF);
    EXPECT_EQ(seNumF->minimum(), 0);
    EXPECT_EQ(seNumF->maximum(), 999);
    EXPECT_EQ(seNumF->value(), 0);
    EXPECT_EQ(edDes->maxLength(), 64);
    // The program directory, in the lists and for the files.
    EXPECT_EQ(d.Cartella(), cartella.Cartella());
    EXPECT_EQ(Trova<QLabel>(&d, "lblDir")->toolTip().toStdString() + '/', cartella.Cartella());
    // The drive list: the root and the user's home.
    auto* drvDat = Trova<QComboBox>(&d, "drvDat");
    ASSERT_GE(drvDat->count(), 1);
    EXPECT_EQ(drvDat->itemText(0), "/");
    if (QDir::homePath() != "/") {
        EXPECT_EQ(drvDat->itemText(1), QDir::homePath());
    }
}

// The directory list is there from the creation on; the folder icons, slow to look up, come at
// the first showing, and a subdirectory made in between is listed then.
TEST_F(DialogoArchivio, LeIconeDelleCartelleAllaPrimaApertura) {
    TfrmFile& d = Crea();
    auto* dirDat = Trova<QListWidget>(&d, "dirDat");
    ASSERT_GE(dirDat->count(), 1);
    EXPECT_EQ(dirDat->item(0)->text().trimmed(), "/");
    EXPECT_TRUE(dirDat->item(0)->icon().isNull());
    std::filesystem::create_directory(cartella.Percorso("nuova/"));
    d.show();
    const int ultima = dirDat->count() - 1;
    ASSERT_GE(ultima, 1);
    EXPECT_EQ(dirDat->item(ultima)->text().trimmed(), "nuova");
    for (int i = 0; i <= ultima; ++i) EXPECT_FALSE(dirDat->item(i)->icon().isNull()) << i;
    // The open folders (root down to the program directory) and the closed one differ.
    EXPECT_NE(dirDat->item(0)->icon().cacheKey(), dirDat->item(ultima)->icon().cacheKey());
    d.hide();
}

TEST_F(DialogoArchivio, LaListaSiRileggeAdOgniApertura) {
    Archivia(2, "due");
    TfrmFile& d = Crea();
    Archivia(1, "uno");
    cartella.Scrivi("PUNT-009.DAT", "");  // not an archive schema file
    cartella.Scrivi("mari-004.dat", "");
    d.show();
    EXPECT_EQ(Elencati(), QStringList({"MARI-001.DAT", "MARI-002.DAT", "mari-004.dat"}));
    // The selection stays on its file from one showing to the next, while the file is there.
    Seleziona("MARI-002.DAT");
    d.hide();
    Archivia(3, "tre");
    d.show();
    ASSERT_EQ(flDat->selectedItems().size(), 1);
    EXPECT_EQ(flDat->selectedItems()[0]->text(), "MARI-002.DAT");
    d.hide();
    std::filesystem::remove(cartella.Percorso("MARI-002.DAT"));
    d.show();
    EXPECT_TRUE(flDat->selectedItems().isEmpty());
    d.hide();
}

TEST_F(DialogoArchivio, UnClicMostraLaDescrizione) {
    Archivia(1, "Genova – New York, estate");
    Archivia(2, "");
    Crea().show();
    Seleziona("MARI-001.DAT");
    EXPECT_EQ(edDes->text(), "Genova – New York, estate");
    Seleziona("MARI-002.DAT");
    EXPECT_EQ(edDes->text(), "");
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A description the box could not take as typed (a control character of an old file) is shown
// with blanks in its place, so it can be edited.
TEST_F(DialogoArchivio, UnaDescrizioneConCaratteriDiControlloSiPuoModificare) {
    Archivia(1, "");
    std::string dati = cartella.Leggi("MARI-001.DAT");
    dati.replace(0, 4,
                 std::string("\x03"
                             "a\tb",
                             4));
    cartella.Scrivi("MARI-001.DAT", dati);
    Crea().show();
    Seleziona("MARI-001.DAT");
    EXPECT_EQ(edDes->text(), "a b");
    edDes->setFocus();
    QTest::keyClicks(edDes, QStringLiteral("c"));
    EXPECT_EQ(edDes->text(), "a bc");
}

TEST_F(DialogoArchivio, UnFileGuastoAlClicDaIlSuoMessaggio) {
    Archivia(1, "buono");
    cartella.Scrivi("MARI-002.DAT", std::string(100, '\0'));  // shorter than a record
    Crea().show();
    Seleziona("MARI-001.DAT");
    Seleziona("MARI-002.DAT");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Archivio", "!", "O", "O",
                                              "Errore nella lettura del file.", "", ""});
    EXPECT_EQ(edDes->text(), "buono");  // left as it was
}

// A file listed but gone, or turned into a folder, before the click cannot be opened.
TEST_F(DialogoArchivio, UnFileCheNonSiApreAlClicDaIlMessaggioDApertura) {
    Archivia(1, "buono");
    Archivia(3, "tre");
    Crea().show();
    Seleziona("MARI-001.DAT");
    ASSERT_TRUE(std::filesystem::remove(cartella.Percorso("MARI-003.DAT")));
    ASSERT_TRUE(std::filesystem::create_directory(cartella.Percorso("MARI-003.DAT")));
    Seleziona("MARI-003.DAT");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Archivio", "!", "O", "O",
                                              "Errore nel'apertura del file.", "", ""});
    EXPECT_EQ(edDes->text(), "buono");
}

TEST_F(DialogoArchivio, CartellaVuotaENumeroZeroScriveIlPrimo) {
    Passaggio();
    TfrmFile& d = Crea();
    d.show();
    edDes->setText("Prima traversata");
    Clicca(Trova<TShadeSpeed>(&d, "hsScrivi"));
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_TRUE(Esiste("MARI-001.DAT"));
    EXPECT_TRUE(Esiste("PUNT-001.DAT"));
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_EQ(Descrizione(), "Prima traversata");
    EXPECT_EQ(mostrati, (std::vector<TMostrato>{{"Prima traversata", "MARI-001.DAT"}}));
    EXPECT_EQ(Elencati(), QStringList({"MARI-001.DAT"}));
    // The next one: the count + 1.
    d.Scrivi();
    EXPECT_TRUE(Esiste("MARI-002.DAT"));
}

TEST_F(DialogoArchivio, ConteggioPiuUnoSopraUnFileEsistenteChiede) {
    Archivia(1, "uno");
    Archivia(3, "tre");
    const std::string tre = cartella.Leggi("MARI-003.DAT");
    Descrizione() = "attuale";
    TfrmFile& d = Crea();
    d.show();
    edDes->setText("nuova");
    messaggi.Rispondi(mrNO);
    d.Scrivi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Archivio", "?", "SN", "N", cartella.Percorso("MARI-003.DAT"),
                        "Sovrascrivere..", ""});
    // Refused: nothing written, the description as it was.
    EXPECT_EQ(cartella.Leggi("MARI-003.DAT"), tre);
    EXPECT_EQ(Descrizione(), "attuale");
    EXPECT_TRUE(mostrati.empty());
    // Accepted: written over.
    messaggi.Rispondi(mrSI);
    d.Scrivi();
    EXPECT_NE(cartella.Leggi("MARI-003.DAT"), tre);
    EXPECT_EQ(mostrati, (std::vector<TMostrato>{{"nuova", "MARI-003.DAT"}}));
}

TEST_F(DialogoArchivio, IlNumeroEIlNomeDelFile) {
    TfrmFile& d = Crea();
    d.show();
    seNumF->setValue(12);
    d.Scrivi();
    EXPECT_TRUE(Esiste("MARI-012.DAT"));
    EXPECT_TRUE(Esiste("PUNT-012.DAT"));
    EXPECT_EQ(mostrati.back().Nome, "MARI-012.DAT");
}

TEST_F(DialogoArchivio, LaSelezioneVinceSulNumero) {
    Archivia(1, "uno");
    Archivia(2, "due");
    TfrmFile& d = Crea();
    d.show();
    seNumF->setValue(5);
    Seleziona("MARI-002.DAT");
    messaggi.Rispondi(mrSI);
    d.Scrivi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testata, cartella.Percorso("MARI-002.DAT"));
    EXPECT_FALSE(Esiste("MARI-005.DAT"));
    EXPECT_EQ(mostrati.back().Nome, "MARI-002.DAT");
}

TEST_F(DialogoArchivio, NumeroZeroTogliLaSelezione) {
    Archivia(1, "uno");
    TfrmFile& d = Crea();
    d.show();
    seNumF->setValue(7);
    Seleziona("MARI-001.DAT");
    seNumF->setValue(0);
    EXPECT_TRUE(flDat->selectedItems().isEmpty());
    d.Scrivi();  // the count + 1
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_TRUE(Esiste("MARI-002.DAT"));
}

TEST_F(DialogoArchivio, TuttiIMilleNumeriInUso) {
    for (int n = 0; n <= 999; ++n) cartella.Scrivi(NomeFileArchivio(n), "");
    Descrizione() = "attuale";
    TfrmFile& d = Crea();
    d.show();
    edDes->setText("nuova");
    d.Scrivi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Archivio", "!", "O", "O", std::string(TestoArchivioPieno), "",
                        std::string(NotaArchivioPieno)});
    EXPECT_EQ(Descrizione(), "attuale");
    EXPECT_EQ(cartella.Leggi("MARI-001.DAT"), "");
    EXPECT_TRUE(mostrati.empty());
}

TEST_F(DialogoArchivio, LaDescrizioneTieneSoloCioCheIlFileConserva) {
    TfrmFile& d = Crea();
    d.show();
    edDes->setFocus();
    QTest::keyClicks(edDes, QString(65, QLatin1Char('x')));
    EXPECT_EQ(edDes->text(), QString(64, QLatin1Char('x')));  // the 65th is refused
    edDes->clear();
    // Typed as a keyboard of any layout types them: each character the text of one key.
    for (const QChar c : QString::fromUtf8("Città € 日本")) {
        QKeyEvent premuto(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edDes, &premuto);
    }
    EXPECT_EQ(edDes->text(), QString::fromUtf8("Città € "));  // no character the file lacks
}

TEST_F(DialogoArchivio, ScriviPoiLeggiRiportaSchemaDescrizioneESpezzata) {
    Passaggio();
    const TSchema salvato = Schema();
    const std::string spezzata = CodificaSpezzata(Spezzata());
    TfrmFile& d = Crea();
    d.show();
    edDes->setText(QString::fromUtf8("Genova – New York"));
    d.Scrivi();
    ASSERT_TRUE(Esiste("MARI-001.DAT"));

    AzzeraSchema();
    Spezzata() = TSpezzata{};
    Descrizione() = "altro";
    SchemaSalvato() = false;
    edDes->clear();
    mostrati.clear();
    Seleziona("MARI-001.DAT");
    EXPECT_EQ(edDes->text(), QString::fromUtf8("Genova – New York"));
    Clicca(Trova<TShadeSpeed>(&d, "hsLeggi"));
    EXPECT_TRUE(messaggi.chiamate.empty());
    for (int g = 0; g < NumeroGruppi; ++g)
        for (int e = 0; e < NumeroElementi; ++e) {
            EXPECT_EQ(Schema().Valori[g][e], salvato.Valori[g][e]) << g << e;
            EXPECT_EQ(Schema().Stati[g][e], salvato.Stati[g][e]) << g << e;
        }
    EXPECT_EQ(CodificaSpezzata(Spezzata()), spezzata);
    EXPECT_EQ(Descrizione(), "Genova – New York");
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_EQ(mostrati, (std::vector<TMostrato>{{"Genova – New York", "MARI-001.DAT"}}));
}

TEST_F(DialogoArchivio, LeggiSenzaSelezione) {
    TfrmFile& d = Crea();
    d.show();
    const std::string prima = prova::ImprontaStato();
    d.Leggi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Archivio", "!", "O", "O", "Nessun file selezionato", "", ""});
    EXPECT_EQ(prova::ImprontaStato(), prima);
}

TEST_F(DialogoArchivio, UnFileGuastoLettoNonCambiaNulla) {
    Archivia(1, "uno");
    // A record whose states hold what no save writes.
    std::string guasto = cartella.Leggi("MARI-001.DAT");
    guasto[PosizioneStati] = 5;
    cartella.Scrivi("MARI-001.DAT", guasto);
    Passaggio();
    Descrizione() = "attuale";
    TfrmFile& d = Crea();
    d.show();
    Seleziona("MARI-001.DAT");
    const std::string prima = prova::ImprontaStato();
    messaggi.chiamate.clear();
    d.Leggi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Ripristina", "!", "O", "O",
                                              "Errore nella lettura del file.", "", ""});
    EXPECT_EQ(prova::ImprontaStato(), prima);
    EXPECT_TRUE(mostrati.empty());
}

// A schema file whose points file is missing: the dialog names the missing file, and nothing
// is read.
TEST_F(DialogoArchivio, MezzaCoppiaNominaIlFileMancante) {
    Archivia(1, "uno");
    std::filesystem::remove(cartella.Percorso("PUNT-001.DAT"));
    Passaggio();
    TfrmFile& d = Crea();
    d.show();
    Seleziona("MARI-001.DAT");
    const std::string prima = prova::ImprontaStato();
    messaggi.chiamate.clear();
    Clicca(Trova<TShadeSpeed>(&d, "hsLeggi"));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0],
                       {"Marivo: Archivio", "!", "O", "O", cartella.Percorso("PUNT-001.DAT"),
                        "Errore nel'apertura del file.", ""});
    EXPECT_EQ(prova::ImprontaStato(), prima);
    EXPECT_TRUE(mostrati.empty());
}

// Reading and writing follow the directory the lists show: the file read is the one clicked,
// never its namesake in the program directory.
TEST_F(DialogoArchivio, LeggereEScrivereSeguonoLaCartellaMostrata) {
    const std::string altrove = cartella.Percorso("altrove/");
    std::filesystem::create_directory(altrove);
    Archivia(1, "qui");
    Archivia(altrove, 1, "altrove");
    TfrmFile& d = Crea();
    d.show();
    // Into the subdirectory through the directory list.
    auto* dirDat = Trova<QListWidget>(&d, "dirDat");
    const auto voci = dirDat->findItems(QStringLiteral("altrove"), Qt::MatchEndsWith);
    ASSERT_EQ(voci.size(), 1);
    emit dirDat->itemActivated(voci[0]);
    EXPECT_EQ(d.Cartella(), altrove);
    Seleziona("MARI-001.DAT");
    EXPECT_EQ(edDes->text(), "altrove");
    d.Leggi();
    EXPECT_EQ(Descrizione(), "altrove");
    EXPECT_EQ(CartellaArchivio(), cartella.Cartella());  // the program's own stays
    flDat->clearSelection();                             // no selection: the number names the file
    seNumF->setValue(4);
    d.Scrivi();
    EXPECT_TRUE(FileEsiste(altrove + "MARI-004.DAT"));
    EXPECT_TRUE(FileEsiste(altrove + "PUNT-004.DAT"));
    EXPECT_FALSE(Esiste("MARI-004.DAT"));
    // Back up through the list: its first entry is the root.
    EXPECT_EQ(dirDat->item(0)->text().trimmed(), "/");
    EXPECT_FALSE(d.ImpostaCartella(cartella.Percorso("mancante/")));
    EXPECT_EQ(d.Cartella(), altrove);
    EXPECT_EQ(messaggi.chiamate.back().Testata, "Cartella non leggibile.");
}

TEST_F(DialogoArchivio, TastiAlRilascio) {
    TfrmFile& d = Crea();
    d.show();
    d.activateWindow();
    edDes->setFocus();
    // Ctrl+S and Ctrl+F4 write, acted on at the release.
    SoloPremi(&d, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Esiste("MARI-001.DAT"));
    SoloRilascia(&d, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Esiste("MARI-001.DAT"));
    PremiTasto(&d, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(Esiste("MARI-002.DAT"));
    // Ctrl+R and Ctrl+F3 read: nothing selected.
    PremiTasto(&d, Qt::Key_R, Qt::ControlModifier);
    PremiTasto(&d, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[1].Testata, "Nessun file selezionato");
    // F5 reads the list again.
    Archivia(7, "sette");
    EXPECT_EQ(flDat->count(), 2);
    PremiTasto(&d, Qt::Key_F5);
    EXPECT_EQ(flDat->count(), 3);
    // Alt with the underlined letter, as for any button.
    PremiTasto(&d, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(flDat->count(), 4);
    // The letters typed into the description are its own.
    QTest::keyClicks(edDes, QStringLiteral("sr"));
    EXPECT_EQ(edDes->text(), "sr");
    // Enter and Esc close, at the release and only when pressed here.
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        d.show();
        d.activateWindow();
        SoloRilascia(&d, tasto);
        EXPECT_TRUE(d.isVisible()) << tasto;
        PremiTasto(&d, tasto);
        EXPECT_FALSE(d.isVisible()) << tasto;
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST_F(DialogoArchivio, GradienteOMonocolore) {
    TfrmFile& d = Crea();
    EXPECT_EQ(d.palette().color(QPalette::Window), ColoreFinestra);
    d.ColoreGradiente(false);
    EXPECT_EQ(d.palette().color(QPalette::Window), ColoreArgento);
    EXPECT_EQ(Trova<TShadeButton>(&d, "hbFine")->GradientStyle(), gsNone);
    EXPECT_EQ(Trova<TShadeSpeed>(&d, "hsScrivi")->GradientStyle(), gsNone);
    EXPECT_EQ(Trova<TShadeSpeed>(&d, "hsLeggi")->GradientStyle(), gsNone);
    d.ColoreGradiente(true);
    EXPECT_EQ(Trova<TShadeSpeed>(&d, "hsLeggi")->GradientStyle(), gsSVert);
    // The three buttons as drawn, in both looks.
    for (const bool gradiente : {true, false}) {
        SCOPED_TRACE(gradiente);
        d.ColoreGradiente(gradiente);
        ControllaFaccia(Trova<TShadeButton>(&d, "hbFine"), gradiente);
        ControllaFaccia(Trova<TShadeSpeed>(&d, "hsScrivi"), gradiente);
        ControllaFaccia(Trova<TShadeSpeed>(&d, "hsLeggi"), gradiente);
    }
}

}  // namespace
