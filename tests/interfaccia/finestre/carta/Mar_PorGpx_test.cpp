// The ports dialog and the user's own ports: both lists offer them marked, and an import from a GPX
// file reaches both lists at once, the chosen ports kept.

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/shade/ShadeCmb.h"
#include "interfaccia/finestre/carta/Mar_Por.h"

namespace {

// Runs the ports dialog over two small files, one of the program's ports and one of the user's
// own, and checks what its two lists offer before and after a GPX import. The dialog is built anew
// for each test, and hcPar and hcArr point at its own child widgets, so they are good only while
// it lives.
class PortiGpx : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // Both files are written before the dialog is created, because the lists are expected to
        // be filled as soon as it exists.
        cartella.Scrivi(NomeFilePorti, "Genova,44.41,8.93\nNapoli,40.84,14.25\n");
        cartella.Scrivi(NomeFileMieiPorti, "Rada,40.5,9\n");
        dialogo = std::make_unique<TfrmPorti>();
        hcPar = Trova<TShadeComboBox>(dialogo.get(), "hcPar");
        hcArr = Trova<TShadeComboBox>(dialogo.get(), "hcArr");
    }
    void TearDown() override {
        dialogo.reset();
        StatoPulito::TearDown();
    }
    static std::vector<QString> Voci(const TShadeComboBox* lista) {
        std::vector<QString> v;
        for (int i = 0; i < lista->count(); ++i) v.push_back(lista->itemText(i));
        return v;
    }

    CartellaProva cartella;
    std::unique_ptr<TfrmPorti> dialogo;
    TShadeComboBox* hcPar = nullptr;
    TShadeComboBox* hcArr = nullptr;
};

TEST_F(PortiGpx, IMieiPortiInEntrambeLeListeConLaMarca) {
    // The mark is part of the item's text, so a search must ask for "Rada *", not "Rada".
    const std::vector<QString> attese = {"Genova", "Napoli", "Rada *"};
    EXPECT_EQ(Voci(hcPar), attese);
    EXPECT_EQ(Voci(hcArr), attese);
}

TEST_F(PortiGpx, UnImportazioneArrivaAlleListeSenzaPerdereLeScelte) {
    // One new waypoint and one that repeats Rada in name and coordinates, hence one added and one
    // already present in the message below.
    cartella.Scrivi("punti.gpx",
                    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">"
                    "<wpt lat=\"40.28\" lon=\"9.64\"><name>Cala Gonone</name></wpt>"
                    "<wpt lat=\"40.5\" lon=\"9\"><name>Rada</name></wpt></gpx>");
    // The import puts "Cala Gonone *" first, so Napoli moves from row 1 to 2 and "Rada *" from 2
    // to 3; keeping the bare row numbers would select Genova and Napoli.
    hcPar->setCurrentIndex(hcPar->findText("Napoli"));
    hcArr->setCurrentIndex(hcArr->findText("Rada *"));
    QString titolo;
    QString filtro;
    QString risposta;
    // The answer is captured by reference, so the path assigned later reaches the second import
    // through this same function.
    dialogo->ImpostaChiediFile([&](QWidget*, const QString& t, const QString&, const QString& f) {
        titolo = t;
        filtro = f;
        return risposta;
    });

    // Cancelled: nothing.
    dialogo->ImportaGpx(nullptr);
    EXPECT_EQ(titolo, "Marivo: Importa GPX");
    EXPECT_EQ(filtro, "File GPX (*.gpx *.GPX)");
    EXPECT_EQ(hcPar->count(), 3);
    EXPECT_TRUE(messaggi.chiamate.empty());

    risposta = QString::fromStdString(cartella.Percorso("punti.gpx"));
    dialogo->ImportaGpx(nullptr);
    const std::vector<QString> attese = {"Cala Gonone *", "Genova", "Napoli", "Rada *"};
    EXPECT_EQ(Voci(hcPar), attese);
    EXPECT_EQ(Voci(hcArr), attese);
    EXPECT_EQ(hcPar->currentText(), "Napoli");
    EXPECT_EQ(hcArr->currentText(), "Rada *");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Porti aggiunti: 1\rGià presenti: 1");
    // The port chosen is the one of its own line in the new list.
    const int k = hcArr->currentData().toInt();
    EXPECT_EQ(dialogo->Elenco().Porto(static_cast<std::size_t>(k)), (TPorto{"Rada *", 40.5, 9}));
}

}  // namespace
