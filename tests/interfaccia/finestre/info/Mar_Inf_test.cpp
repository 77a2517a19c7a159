/*
 * Exercises the information dialog TfrmInfo by looking up its children by object name and reading
 * what they show. Prepara chooses a module and refills the labels without opening the dialog, so
 * several tests call it and then read the texts. MostraInfo runs the dialog modally and returns
 * only once it is closed, so the key test arms QuandoModale beforehand. The resource measure and
 * the data directory are set outside the dialog and read again at each Prepara, which is why the
 * tests set them first and then call it.
 */
#include "interfaccia/finestre/info/Mar_Inf.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "Versione.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "nucleo/programma/Informazioni.h"
#include "nucleo/schema/Ambiente.h"

namespace {

TEST(Info, FinestraEIntestazioni) {
    TfrmInfo info;
    EXPECT_EQ(info.windowTitle(), "Marivo: Informazioni");
    EXPECT_EQ(info.size(), QSize(385, 253));
    EXPECT_TRUE(info.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Trova<QLabel>(&info, "lblMarivo")->text(), "Marivo");
    EXPECT_EQ(Trova<QLabel>(&info, "lblVersione")->text(),
              QString("versione ") + QString::fromLatin1(MarivoVersione));
    EXPECT_EQ(Trova<QLabel>(&info, "lblMemoria")->text(), "Memoria");
    EXPECT_EQ(Trova<QLabel>(&info, "lblGDIUSER")->text(), "GDI, USER");
    EXPECT_FALSE(Trova<QLabel>(&info, "imgIcona")->pixmap().isNull());
}

TEST(Info, OgniModuloIlSuoNomeELaSuaDescrizione) {
    TfrmInfo info;
    // isVisible is true only for a widget whose window is shown too, so without this every
    // description label would count as hidden.
    info.show();
    // Starting from 2 means the first pass cannot succeed on the starting module, which is 0; each
    // later pass must also hide the label of the pass before. The last value, 1, is the one the
    // checks after the loop expect to find.
    for (int m : {2, 0, 1}) {
        ASSERT_TRUE(info.Prepara(m));
        EXPECT_EQ(info.Modulo(), m);
        EXPECT_EQ(Trova<QLabel>(&info, "lblMod")->text().toStdString(), Moduli[m].Nome);
        for (int i = 0; i < 3; ++i) {
            auto* d = Trova<QLabel>(&info, QStringLiteral("lblDescrizione%1").arg(i));
            EXPECT_EQ(d->isVisible(), i == m) << m << " " << i;
            if (i == m) {
                EXPECT_EQ(d->text().toStdString(), Moduli[i].Descrizione);
            }
        }
    }
    // An index just past either end is refused, and the module chosen before stays in force.
    EXPECT_FALSE(info.Prepara(3));
    EXPECT_FALSE(info.Prepara(-1));
    EXPECT_EQ(info.Modulo(), 1);
    info.hide();
}

// Every description fits its area of 173 × 94 once wrapped.
TEST(Info, LeDescrizioniStannoNelRiquadro) {
    TfrmInfo info;
    for (int i = 0; i < 3; ++i) {
        auto* d = Trova<QLabel>(&info, QStringLiteral("lblDescrizione%1").arg(i));
        EXPECT_LE(d->heightForWidth(173), 94) << i;
    }
}

TEST(Info, MemoriaERisorseMisurate) {
    TfrmInfo info;
    info.Prepara(0);
    const QString memoria = Trova<QLabel>(&info, "lblLib")->text();
    // The amount is live, so only its shape is checked: thousands parted by commas, then two
    // decimals for Kb or three for Mb, as in "512.00 Kb" or "1,536.000 Mb".
    EXPECT_TRUE(QRegularExpression("^\\d{1,3}(,\\d{3})*\\.(\\d{2} Kb|\\d{3} Mb)$")
                    .match(memoria)
                    .hasMatch())
        << memoria.toStdString();
    const TRisorseSistema r = MisuraRisorse();
    EXPECT_GT(r.MemoriaLibera, 0u);  // a running system always has some
    const QString risorse = Trova<QLabel>(&info, "lblGU")->text();
    // Each of the two figures is a percentage or "n.d.", since a system may not supply both.
    EXPECT_TRUE(QRegularExpression("^(\\d{1,3}%|n\\.d\\.), (\\d{1,3}%|n\\.d\\.)$")
                    .match(risorse)
                    .hasMatch())
        << risorse.toStdString();
}

// The figures come from the measure in use, taken again at each showing.
TEST(Info, FigureDallaMisuraImpostata) {
    TRisorseSistema fisse;
    // 1536 × 1024 × 1024 = 1,610,612,736 bytes; divided twice by 1024 this is the 1,536.000 Mb
    // expected below. DescrittoriPercento is left at its default, which shows as "n.d.".
    fisse.MemoriaLibera = 1536ull * 1024 * 1024;
    fisse.MemoriaPercento = 37;
    // The lambda holds fisse by reference, so later changes to it reach the next Prepara. The
    // measure outlives the test, so the previous one is put back at the end; EXPECT in between
    // lets that line run even after a mismatch.
    const TMisuraRisorse prima = ImpostaMisuraRisorse([&fisse] { return fisse; });
    TfrmInfo info;
    info.Prepara(0);
    EXPECT_EQ(Trova<QLabel>(&info, "lblLib")->text(), "1,536.000 Mb");
    EXPECT_EQ(Trova<QLabel>(&info, "lblGU")->text(), "37%, n.d.");
    fisse.MemoriaLibera = 512 * 1024;
    fisse.DescrittoriPercento = 90;
    info.Prepara(1);
    EXPECT_EQ(Trova<QLabel>(&info, "lblLib")->text(), "512.00 Kb");
    EXPECT_EQ(Trova<QLabel>(&info, "lblGU")->text(), "37%, 90%");
    ImpostaMisuraRisorse(prima);
}

TEST(Info, ColoreSecondoIlGradiente) {
    TfrmInfo info;
    auto* ok = Trova<TShadeButton>(&info, "hbOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Kind(), bkOK);
    EXPECT_EQ(ok->Caption(), "OK");
    info.ColoreGradiente(false);
    EXPECT_EQ(info.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(ok->GradientStyle(), gsNone);
    EXPECT_EQ(ok->Color(), QColor(192, 192, 192));
    EXPECT_EQ(ok->grab().toImage().pixelColor(80, 23), QColor(192, 192, 192));
    info.ColoreGradiente(true);
    EXPECT_EQ(info.palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(ok->GradientStyle(), gsSVert);
    EXPECT_EQ(ok->Color(), QColor(240, 240, 240));
    const QImage sfumato = ok->grab().toImage();
    // The shading darkens downwards, so at the same column row 3 is lighter than row 23; in the
    // flat style above, row 23 has exactly the button's colour.
    EXPECT_GT(sfumato.pixelColor(80, 3).red(), sfumato.pixelColor(80, 23).red());
}

// Enter presses OK at once (with no Shift, Ctrl or Alt: OK is the confirm button); Esc only on
// its release and only when it went down with no Shift, Ctrl or Alt held. One key closes the dialog
// once, whichever control has the focus.
TEST(Info, TastiInvioEdEsc) {
    struct Caso {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        // The key goes down and is not released: this tells a close on the press (Enter) from one
        // on the release (Esc).
        bool soloPremuto;
        bool chiude;
        bool modificatoriPrima = false;  // let go before the key
    };
    const Caso casi[] = {
        {Qt::Key_Return, Qt::NoModifier, true, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true, true},
        {Qt::Key_Escape, Qt::NoModifier, false, true},
        {Qt::Key_Escape, Qt::NoModifier, true, false},
        {Qt::Key_Escape, Qt::ShiftModifier, false, false},
        {Qt::Key_Escape, Qt::ControlModifier, false, false},
        {Qt::Key_Escape, Qt::AltModifier, false, false},
        // Shift held when Esc went down counts, though it is let go first.
        {Qt::Key_Escape, Qt::ShiftModifier, false, false, true},
        {Qt::Key_Return, Qt::ShiftModifier, false, false},
        {Qt::Key_Return, Qt::ControlModifier, false, false},
        {Qt::Key_A, Qt::NoModifier, false, false},
    };
    for (const Caso& c : casi) {
        TfrmInfo info;
        QWidget* bersaglio = nullptr;
        // Stays -1 when the key closed the dialog, and becomes 99 when the mouse had to do it.
        int risultato = -1;
        int chiusure = 0;
        QObject::connect(&info, &QDialog::finished, [&chiusure] { ++chiusure; });
        QuandoModale([&](QWidget* m) {
            bersaglio = m;
            if (c.soloPremuto) {
                SoloPremi(m, c.tasto, c.modificatori);
            } else {
                Accordo(m, c.tasto, c.modificatori, c.modificatoriPrima);
            }
            // Still open: close it with the mouse, so that the loop below ends.
            if (m->isVisible()) {
                Clicca(Trova<TShadeButton>(m, "hbOK"));
                risultato = 99;
            }
        });
        info.MostraInfo(2);
        // Delivers what is still queued, so that a second close from the same key would show up in
        // chiusure.
        QCoreApplication::processEvents();
        EXPECT_EQ(bersaglio, &info);
        EXPECT_EQ(risultato == -1, c.chiude) << int(c.tasto) << " " << int(c.modificatori);
        EXPECT_EQ(chiusure, 1) << int(c.tasto) << " " << int(c.modificatori);
        // Both ways out go through OK or its equal, so the result is Accepted even when the key
        // did nothing.
        EXPECT_EQ(info.result(), QDialog::Accepted);
        EXPECT_EQ(info.Modulo(), 2);
    }
}

// The hint of the version frame names the directories the program uses at this showing.
TEST(Info, DoveSonoIFile) {
    CartellaProva cartella;
    ImpostaCartellaDati("/usr/share/marivo/");
    TfrmInfo info;
    info.Prepara(1);
    // Built with TestoCartelle itself, so the test fixes which directories are named and not the
    // wording.
    const QString atteso =
        QString::fromStdString(TestoCartelle(cartella.Cartella(), "/usr/share/marivo/"));
    for (const char* nome : {"lblMarivo", "lblVersione"}) {
        EXPECT_EQ(Trova<QLabel>(&info, nome)->toolTip(), atteso) << nome;
    }
    EXPECT_EQ(Trova<QFrame>(&info, "bvlVersione")->toolTip(), atteso);

    ImpostaCartellaDati("");
    info.Prepara(0);
    EXPECT_EQ(Trova<QLabel>(&info, "lblVersione")->toolTip().toStdString(),
              TestoCartelle(cartella.Cartella(), cartella.Cartella()));
}

TEST(Info, ModuloFuoriCampoNonMostraNulla) {
    TfrmInfo info;
    info.MostraInfo(7);  // would hang the test (guard) if it opened
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(info.Modulo(), 0);
}

}  // namespace
