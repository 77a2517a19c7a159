/*
 * Drives the points window TfrmPunti through its menu actions and reads back the list, the header
 * bars, the clipboard and the core's records. The usual path is that prova::Prepara enters a
 * passage in the shared schema, Attiva computes the broken line and publishes it in the list, then
 * a menu item, often with a number from the scripted keypad, changes the method or a parameter.
 * Schema, messages and clipboard are shared by the whole process, so the fixture starts from a
 * clean state and tests often clear the recorded messages before counting. The export tests
 * replace the file question with a scripted answer.
 */
#include "interfaccia/finestre/punti/Mar_Punt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "PassaggioProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_DialogoFile.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/esportazioni/Mar_PianoPdf.h"
#include "nucleo/esportazioni/EsportaGpx.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/ListaPunti.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

// GoogleTest finds this by argument-dependent lookup, so it must sit in QString's own namespace,
// the global one, and not in the unnamed namespace below. With it a failed comparison prints
// readable text, also inside a vector or a map.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using prova::Lisbona;

// Gives each test a new window over a clean shared state. The raw pointers are children owned by
// the window, so they are valid only while finestra is.
class FinestraPunti : public StatoPulito {
  protected:
    void SetUp() override {
        // The base goes first, so that the window is built on the cleaned state; the lookups need
        // the window to exist.
        StatoPulito::SetUp();
        finestra = std::make_unique<TfrmPunti>();
        finestra->ImpostaPianoPdf(TitoloPianoPdf, EsportaPianoPdf);  // as the program does
        lista = Trova<QListWidget>(finestra.get(), "lstPunti");
        hhVar = Trova<TShadeHeader>(finestra.get(), "hhVar");
        hhFix = Trova<TShadeHeader>(finestra.get(), "hhFix");
        hhPunti = Trova<TShadeHeader>(finestra.get(), "hhPunti");
    }
    void TearDown() override {
        // The window listens to the core, so it goes before the shared state is put back.
        finestra.reset();
        StatoPulito::TearDown();
    }

    // Lisbon → New York, with or without speed and departure time, then the activation.
    void Prepara(bool orari, bool velocita = true) {
        // Here 0 stands for no speed, and -1 with date 0 for no departure time. The wrapper is
        // needed because an ASSERT inside a called function leaves only that function; without it
        // the activation would run on a passage half entered.
        ASSERT_NO_FATAL_FAILURE(prova::Prepara(
            Lisbona(velocita ? 12 : 0, orari ? 8 : -1, orari ? prova::Giorno(2024, 5, 1) : 0)));
        ASSERT_EQ(finestra->Attiva(), eaApplicato);
        // Drops whatever the preparation said, so that a test counts only the messages of its own
        // steps.
        messaggi.chiamate.clear();
    }

    QAction* Voce(const char* nome) { return Trova<QAction>(finestra.get(), nome); }

    // Returns copies of the texts, so a result taken before a step can be compared after the list
    // has been refilled.
    std::vector<QString> Righe() const {
        std::vector<QString> r;
        for (int i = 0; i < lista->count(); ++i) r.push_back(lista->item(i)->text());
        return r;
    }

    std::unique_ptr<TfrmPunti> finestra;
    QListWidget* lista = nullptr;
    TShadeHeader* hhVar = nullptr;
    TShadeHeader* hhFix = nullptr;
    TShadeHeader* hhPunti = nullptr;
    // Stands in for the keypad: Rispondi gives the number that the next parameter item receives,
    // and richieste tells whether the keypad was asked at all.
    TastierinoScritto tastierino;
};

TEST_F(FinestraPunti, CreazioneMenuTastiESuggerimenti) {
    EXPECT_EQ(finestra->windowTitle(), "Marivo: Modulo Punti");
    // Each row holds the object name, the text, the shortcut and the hint of one item; {} means
    // that the item has no shortcut.
    const TVoceAttesa voci[] = {
        {"mnuF_Mari", "Marivo", Qt::Key_F6, "Richiami il modulo Marivo"},
        {"mnuF_Carta", "Carta", Qt::Key_F8, "Richiami il modulo Carta"},
        {"mnuF_CopiaT", "&Copia tutto", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Insert),
         "Copi tutti gli elementi della spezzata"},
        {"mnuF_CopiaS", "Copia &selezionati", QKeySequence(Qt::CTRL | Qt::Key_Insert),
         "Copi gli elementi selezionati"},
        {"mnuF_Gpx", "Esporta GPX...", {}, "Esporti la spezzata come rotta GPX per il plotter"},
        {"mnuF_Pdf",
         "Piano di traversata (PDF)...",
         {},
         "Salvi il piano di traversata in un file PDF da stampare"},
        {"mnuZ_Rpl", "Riepilogo...", Qt::Key_F7, "Visualizzi finestra con riepilogo spezzata"},
        {"mnuZ_Fin", "Finestra", Qt::Key_F2, "Dimensioni e riposizioni finestra"},
        {"mnuM_Aut", "Automatico", Qt::Key_F10, "Reimposti metodo e parametri"},
        {"mnuM_Cov", "&Coordinate del vertice", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Imposti metodo evidenziato"},
        {"mnuM_Pli", "Parallelo &Limite", QKeySequence(Qt::CTRL | Qt::Key_L),
         "Imposti metodo evidenziato"},
        {"mnuM_Ecm", "&Equazione del circolo massimo", QKeySequence(Qt::CTRL | Qt::Key_E),
         "Imposti metodo evidenziato"},
        {"mnuM_Mpr", "&Pratico", QKeySequence(Qt::CTRL | Qt::Key_P), "Imposti metodo evidenziato"},
        {"mnuP_NrPt", "NrPt...", Qt::Key_F3, "Imposti il numero dei punti"},
        {"mnuP_DLonP", "DLonP...", Qt::Key_F4, "Imposti la differenza di longitudine tra i punti"},
        {"mnuP_LatLim", "Latitudine Limite...", Qt::Key_F5, "Imposti latitudine parallelo limite"},
        {"mnuZ_Ric", "&Richiamo", QKeySequence(Qt::CTRL | Qt::Key_R),
         "Visualizzi/Nascondi la barra di richiamo"},
        {"mnuZ_Sts", "&Status", QKeySequence(Qt::CTRL | Qt::Key_S),
         "Visualizzi/Nascondi la barra di stato"},
        {"mnuG_Gda", "Guida...", {}, "Come usare la guida del programma"},
        {"mnuG_Tut", "Tutore...", {}, "Come usare il tutore del programma"},
        {"mnuG_Inf", "Info sul &Modulo..", QKeySequence(Qt::CTRL | Qt::Key_M),
         "Visualizzi le informazioni sul modulo"},
    };
    for (const TVoceAttesa& v : voci) ControllaVoce(finestra.get(), v);
    EXPECT_TRUE(Voce("mnuZ_Ric")->isChecked());
    EXPECT_TRUE(Voce("mnuZ_Sts")->isChecked());
    // The chart window is not linked: its item waits for it.
    EXPECT_FALSE(Voce("mnuF_Carta")->isEnabled());
    TCollegamentiPunti collegamenti;
    // An empty function is enough, since the item depends on the link being set and not on what it
    // does.
    collegamenti.MostraCarta = [] {};
    finestra->ImpostaCollegamenti(collegamenti);
    EXPECT_TRUE(Voce("mnuF_Carta")->isEnabled());

    // Separators after "Carta", "Riepilogo...", "DLonP..." and "Tutore...".
    std::vector<QString> dopoSeparatore;
    for (QAction* m : finestra->menuBar()->actions()) {
        const QList<QAction*> voci = m->menu()->actions();
        // Starting from 1 keeps voci[i - 1] in range. Each separator is recorded by the item
        // before it, so the comparison fixes both how many there are and where they stand.
        for (int i = 1; i < voci.size(); ++i) {
            if (voci[i]->isSeparator()) dopoSeparatore.push_back(voci[i - 1]->objectName());
        }
    }
    EXPECT_EQ(dopoSeparatore,
              (std::vector<QString>{"mnuF_Carta", "mnuZ_Rpl", "mnuP_DLonP", "mnuG_Tut"}));

    EXPECT_EQ(SuggerimentoControllo(hhFix), "Barra di richiamo");
    EXPECT_EQ(SuggerimentoControllo(hhVar), "Barra di stato");
    EXPECT_EQ(SuggerimentoControllo(lista),
              "[Click] Selezioni; [Click-Ds] Copi selezionati. <Shift>+[Click-Ds] copi tutti");
    EXPECT_EQ(lista->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(hhPunti->SectionText(0), "Punti (Pt  Lat  Lon)");
    // The fourth section shows the hints; this is its text before any hint has come.
    EXPECT_EQ(hhVar->SectionText(3), "Sposta il mouse");
}

TEST_F(FinestraPunti, LaListaAlternaPuntiETrattiDellaSpezzataPubblicata) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    const int m = static_cast<int>(Valore(elMetodo));
    EXPECT_EQ(finestra->MetodoMostrato(), m);
    // Points are numbered from 0 (A) to UltimoPunto (B), with a leg between each pair: UltimoPunto
    // + 1 points and UltimoPunto legs. With UltimoPunto = 3 that is 4 + 3 = 7 lines.
    EXPECT_EQ(lista->count(), 2 * Spezzata().UltimoPunto + 1);
    std::vector<QString> attese;
    for (const std::string& r : RigheLista(ListaPunti(m)))
        attese.push_back(QString::fromStdString(r));
    EXPECT_EQ(Righe(), attese);
    EXPECT_TRUE(lista->item(0)->text().startsWith("A  "));
    EXPECT_TRUE(lista->item(lista->count() - 1)->text().startsWith("B  "));
    EXPECT_EQ(lista->visualItemRect(lista->item(0)).height(), 15);
    // The status bar and the tick of the method in force; the recall bar.
    EXPECT_EQ(hhVar->SectionText(0), QString::fromStdString(NomiMetodi[m]));
    EXPECT_EQ(hhVar->SectionText(1), "NrPt = " + QString::number(ValoriSpezzata().NrPt));
    EXPECT_TRUE(hhVar->SectionText(2).startsWith("DLonP = "));
    EXPECT_TRUE(hhFix->SectionText(0).startsWith("DLon = "));
    EXPECT_TRUE(hhFix->SectionText(1).startsWith("Vertice interno: DLonAV = "));
    EXPECT_TRUE(hhFix->SectionText(2).endsWith(" mg"));
    // A section is as wide as its text at least.
    const QFontMetrics fm(hhFix->font());
    EXPECT_GT(hhFix->SectionWidth(1), fm.horizontalAdvance(hhFix->SectionText(1)));
    const char* metodi[] = {"mnuM_Cov", "mnuM_Pli", "mnuM_Ecm", "mnuM_Mpr"};
    // The array follows the method numbers 1 to 4, so item i stands for method i + 1 and exactly
    // one of the four is ticked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Voce(metodi[i])->isChecked(), i + 1 == m) << i;
    EXPECT_FALSE(Voce("mnuM_Aut")->isChecked());
}

// The pixels of the list's item that are neither white nor the selection, in [x0, x1).
int PixelScritti(QListWidget* lista, int riga, int x0, int x1) {
    // The viewport is painted anew for the picture, and visualItemRect is in the viewport's
    // coordinates, so the two agree without any shift.
    const QImage immagine = lista->viewport()->grab().toImage();
    const QRect r = lista->visualItemRect(lista->item(riga));

    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // The range is cut to the picture, because a column may reach beyond the viewport and
        // pixelColor needs a point inside. Any pixel that is not pure white counts, softened edges
        // of the letters included.
        for (int x = std::max(0, x0); x < std::min(x1, immagine.width()); ++x) {
            if (immagine.pixelColor(x, y) != QColor(255, 255, 255)) ++n;
        }
    }
    return n;
}

TEST_F(FinestraPunti, IlDisegnoMetteOgniPezzoNellaSuaColonna) {
    finestra->resize(900, 400);
    finestra->show();
    // With times first and without them after, the second pass also shows that the time columns do
    // not keep the figures of the first passage.
    for (const bool orari : {true, false}) {
        SCOPED_TRACE(orari);
        AzzeraSchema();  // the window stays the core's listener
        ASSERT_NO_FATAL_FAILURE(Prepara(orari));
        // Lets the pending layout and repaint run before the column widths are read.
        QCoreApplication::processEvents();
        // The columns lie side by side, so each begins at the sum of the widths before it: the
        // second covers [s0, s0 + s1), the third [s0 + s1, s0 + s1 + s2).
        const int s0 = hhPunti->SectionWidth(0);
        const int s1 = hhPunti->SectionWidth(1);
        const int s2 = hhPunti->SectionWidth(2);
        const int s3 = hhPunti->SectionWidth(3);
        // Point A: its position in the first column, its times in the third and fourth.
        EXPECT_GT(PixelScritti(lista, 0, 0, s0), 0);
        EXPECT_EQ(PixelScritti(lista, 0, s0, s0 + s1), 0);
        // Comparing with orari checks both cases in one line: something drawn when there are
        // times, not a single pixel when there are none.
        EXPECT_EQ(PixelScritti(lista, 0, s0 + s1, s0 + s1 + s2) > 0, orari);
        EXPECT_EQ(PixelScritti(lista, 0, s0 + s1 + s2, s0 + s1 + s2 + s3) > 0, orari);
        // The first leg: only in the second column.
        EXPECT_EQ(PixelScritti(lista, 1, 0, s0), 0);
        EXPECT_GT(PixelScritti(lista, 1, s0, s0 + s1), 0);
        EXPECT_EQ(PixelScritti(lista, 1, s0 + s1, s0 + s1 + s2 + s3), 0);
    }
    // Departure dark blue, vertices blue, legs maroon: a line of method 2 has V' and V".
    Voce("mnuM_Pli")->trigger();
    ASSERT_EQ(finestra->MetodoMostrato(), mtParalleloLimite);
    QCoreApplication::processEvents();
    const QImage immagine = lista->viewport()->grab().toImage();
    // Looks for an exact match, so one pixel in the full colour of the pen is enough, while the
    // blended edges of the letters do not count.
    const auto haColore = [&](int riga, const QColor& colore) {
        const QRect r = lista->visualItemRect(lista->item(riga));
        for (int x = 0; x < std::min(r.right(), immagine.width()); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                if (immagine.pixelColor(x, y) == colore) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(haColore(0, QColor(0, 0, 128)));
    EXPECT_TRUE(haColore(1, QColor(128, 0, 0)));
    EXPECT_FALSE(haColore(1, QColor(0, 0, 128)));
    int vertice = -1;
    // Even rows are points and odd rows legs, hence the step of 2; the search ends at the first
    // label starting with V. If there is none, vertice stays -1 and the check below stops the test
    // before it is used as an index.
    for (int i = 0; i < lista->count() && vertice < 0; i += 2) {
        if (lista->item(i)->text().startsWith('V')) vertice = i;
    }
    ASSERT_GE(vertice, 0);
    // A row that ran past the bottom of the picture would make haColore read pixels that are not
    // there.
    ASSERT_LT(lista->visualItemRect(lista->item(vertice)).bottom(), immagine.height());
    EXPECT_TRUE(haColore(vertice, QColor(0, 0, 255)));
    EXPECT_FALSE(haColore(vertice, QColor(128, 0, 0)));
}

// Each line's colour comes from the kind the list stored with it, whatever letters its text holds.
TEST_F(FinestraPunti, IlColoreDellaRigaVieneDalTipoNonDalTesto) {
    finestra->resize(900, 400);
    finestra->show();
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    Voce("mnuM_Pli")->trigger();
    // The activation that showing brings refills the list: it comes first.
    QCoreApplication::processEvents();
    ASSERT_EQ(finestra->MetodoMostrato(), mtParalleloLimite);
    for (int k = 0; k < lista->count(); ++k) {
        // The kind kept in the item must be the one TipoRiga works out from the published list for
        // the same row.
        EXPECT_EQ(lista->item(k)->data(Qt::UserRole + 1).toInt(), TipoRiga(finestra->Lista(), k))
            << k;
    }
    // A leg whose text says A and B, a numbered point whose text says V.
    lista->item(1)->setText(QStringLiteral("A B"));
    lista->item(2)->setText(QStringLiteral(" 1  V"));
    ASSERT_EQ(TipoRiga(finestra->Lista(), 2), trPunto);
    const QImage immagine = lista->viewport()->grab().toImage();
    // Gathers all the colours of the row in one pass, so the wanted and the unwanted ones are
    // looked up in the same set.
    const auto colori = [&](int riga) {
        std::set<QRgb> c;
        const QRect r = lista->visualItemRect(lista->item(riga));
        for (int x = 0; x < std::min(r.right(), immagine.width()); ++x) {
            for (int y = r.top(); y <= r.bottom(); ++y) c.insert(immagine.pixel(x, y));
        }
        return c;
    };
    for (const int riga : {1, 2}) {
        SCOPED_TRACE(riga);
        const std::set<QRgb> c = colori(riga);
        // Legs and numbered points share the maroon. Dark blue and blue are what a choice made
        // from the letters A and V would have given.
        EXPECT_TRUE(c.count(QColor(128, 0, 0).rgb()));
        EXPECT_FALSE(c.count(QColor(0, 0, 128).rgb()));
        EXPECT_FALSE(c.count(QColor(0, 0, 255).rgb()));
    }
}

// Labels of two characters (10 to 20, V', V") end where the narrower ones end, and a blank of two
// spaces parts them from the latitude.
TEST_F(FinestraPunti, LeEtichetteFinisconoPrimaDellaLatitudine) {
    finestra->resize(900, 900);
    finestra->show();
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    const QFontMetrics fm(FontProgramma());
    // The label area ends 2 pixels plus the width of two X from the left edge. Pixels are expected
    // in [0, fine) and none in the blank [fine, fine + spazi).
    const int fine = 2 + fm.horizontalAdvance(QStringLiteral("XX"));
    const int spazi = fm.horizontalAdvance(QStringLiteral("  "));
    for (const char* metodo : {"mnuM_Mpr", "mnuM_Pli"}) {
        SCOPED_TRACE(metodo);
        Voce(metodo)->trigger();
        QCoreApplication::processEvents();
        bool dueCifre = false;
        // Only the even rows are points and carry a label. The loop stops at the first row not
        // wholly in view, since its pixels are not all in the picture.
        for (int riga = 0; riga < lista->count(); riga += 2) {
            const QString testo = lista->item(riga)->text();
            if (!lista->viewport()->rect().contains(lista->visualItemRect(lista->item(riga))))
                break;
            SCOPED_TRACE(testo.toStdString());
            // Remembers whether a label of two characters was really met: " 1" trimmed has size 1,
            // "10" or "V'" has size 2. Without this the test could pass on narrow labels alone.
            dueCifre = dueCifre || testo.left(2).trimmed().size() == 2;
            EXPECT_GT(PixelScritti(lista, riga, 0, fine), 0);
            EXPECT_EQ(PixelScritti(lista, riga, fine, fine + spazi), 0);
        }
        EXPECT_TRUE(dueCifre);
    }
}

TEST_F(FinestraPunti, MenuMetodo) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    // The main window's label of Metodo is told the entered state.
    std::vector<std::int8_t> statiMostrati;
    // The state is read inside the call, so the vector holds what an observer sees at that moment
    // and not what the state becomes later. The observer refers to a local vector, so it is
    // removed before the test ends.
    ImpostaOsservatoreSchema([&statiMostrati](int g, int e) {
        if (TElemento{g, e} == elMetodo) statiMostrati.push_back(Stato(elMetodo));
    });
    Voce("mnuM_Cov")->trigger();
    ASSERT_EQ(finestra->MetodoMostrato(), mtCoordinateVertice);
    EXPECT_EQ(Stato(elMetodo), svInserito);
    ASSERT_FALSE(statiMostrati.empty());
    EXPECT_EQ(statiMostrati.back(), svInserito);
    // Emptied so that the check after the NrPt change sees only the notices of that change.
    statiMostrati.clear();
    EXPECT_TRUE(Voce("mnuM_Cov")->isChecked());
    // NrPt set by the user, then the checked item again: nothing changes, the tick stays.
    tastierino.Rispondi(7);
    // Changing a parameter must tell the label again that Metodo is entered, and not let it fall
    // back to computed.
    Voce("mnuP_NrPt")->trigger();
    ASSERT_EQ(ValoriSpezzata().NrPt, 7);
    ASSERT_FALSE(statiMostrati.empty());
    EXPECT_EQ(statiMostrati.back(), svInserito);
    ImpostaOsservatoreSchema(nullptr);
    const std::vector<QString> prima = Righe();
    Voce("mnuM_Cov")->trigger();
    // Had the ticked item been treated as a new choice, the method's defaults would have replaced
    // the 7.
    EXPECT_EQ(ValoriSpezzata().NrPt, 7);
    EXPECT_EQ(Righe(), prima);
    EXPECT_TRUE(Voce("mnuM_Cov")->isChecked());
    // Another method replaces the parameters with its defaults.
    Voce("mnuM_Ecm")->trigger();
    EXPECT_EQ(finestra->MetodoMostrato(), mtEquazioneCircolo);
    EXPECT_FALSE(Voce("mnuM_Cov")->isChecked());
    EXPECT_TRUE(Voce("mnuM_Ecm")->isChecked());
    // "Automatico": the module's own choice, never ticked, Metodo computed.
    Voce("mnuM_Aut")->trigger();
    EXPECT_FALSE(Voce("mnuM_Aut")->isChecked());
    // The choice made by hand is given up: the state passes from entered to computed and the
    // method shown is the value the schema now holds.
    EXPECT_TRUE(Calcolato(Stato(elMetodo)));
    EXPECT_EQ(finestra->MetodoMostrato(), static_cast<int>(Valore(elMetodo)));
}

TEST_F(FinestraPunti, MetodoPraticoCambiaLeVociDeiParametri) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    Voce("mnuM_Mpr")->trigger();
    ASSERT_EQ(finestra->MetodoMostrato(), mtPratico);
    // The same two actions serve both sets of parameters. With the practical method they ask for
    // DmP and DtP, and both text and hint must follow; the end of the test checks that they turn
    // back.
    EXPECT_EQ(Voce("mnuP_NrPt")->text(), "DmP...");
    EXPECT_EQ(Voce("mnuP_NrPt")->statusTip(), "Imposti il cambio rotta con un cammino costante");
    EXPECT_EQ(Voce("mnuP_DLonP")->text(), "DtP...");
    EXPECT_EQ(Voce("mnuP_DLonP")->statusTip(),
              "Imposti il cambio rotta con un intervallo dii tempo costante");
    // The practical method has no NrPt of its own to show, so the bar counts the points between
    // the ends: numbers 1 to UltimoPunto - 1, which for UltimoPunto = 3 makes 2.
    EXPECT_EQ(hhVar->SectionText(1), "NrPt = " + QString::number(Spezzata().UltimoPunto - 1));
    EXPECT_EQ(hhVar->SectionText(2), "");
    // DtP through the keypad: the list follows.
    tastierino.Rispondi(24);
    Voce("mnuP_DLonP")->trigger();
    EXPECT_DOUBLE_EQ(Spezzata().DtP, 24);
    EXPECT_EQ(lista->count(), 2 * Spezzata().UltimoPunto + 1);
    Voce("mnuM_Cov")->trigger();
    EXPECT_EQ(Voce("mnuP_NrPt")->text(), "NrPt...");
    EXPECT_EQ(Voce("mnuP_DLonP")->text(), "DLonP...");
}

TEST_F(FinestraPunti, NrPtDalTastierinoEUnFallimentoTieneLaLista) {
    // A short passage at 99 knots: many points give legs under the least time.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara({40, -10, 41, -14, 99, 8, prova::Giorno(2024, 5, 1)}));
    ASSERT_EQ(finestra->Attiva(), eaApplicato);
    Voce("mnuM_Ecm")->trigger();
    tastierino.Rispondi(2);
    Voce("mnuP_NrPt")->trigger();
    ASSERT_EQ(ValoriSpezzata().NrPt, 2);
    // Two points between the ends give A, 1, 2 and B, that is 4 points and 3 legs, 7 lines.
    EXPECT_EQ(lista->count(), 7);
    EXPECT_EQ(hhVar->SectionText(1), "NrPt = 2");
    messaggi.chiamate.clear();
    const std::vector<QString> prima = Righe();
    // The largest count that the limits of the method allow, so the refusal comes from the legs
    // being too short in time and not from the range of the keypad.
    tastierino.Rispondi(LimitiParametri(mtEquazioneCircolo).NrPtMax);
    Voce("mnuP_NrPt")->trigger();
    EXPECT_FALSE(messaggi.chiamate.empty());
    // A failed application gives a message and leaves both the list and the status bar on the last
    // line that succeeded.
    EXPECT_EQ(Righe(), prima);
    EXPECT_EQ(hhVar->SectionText(1), "NrPt = 2");
}

// Genova → New York, method 1 with the vertex inside: the top of the NrPt range, 57 points,
// gives DLonP = DLon / 59 = −82.95° / 59, just under the smallest DLonP a user may enter (A / 58).
// The count the user set leads: the next activation draws the same line and changes nothing.
TEST_F(FinestraPunti, NrPtMassimoSopravviveAllaRiattivazione) {
    ASSERT_NO_FATAL_FAILURE(
        prova::Prepara({44.41, 8.93, 40.70, -74.02, 15, 8, prova::Giorno(2024, 7, 10)}));
    ASSERT_EQ(finestra->Attiva(), eaApplicato);
    Voce("mnuM_Cov")->trigger();
    ASSERT_EQ(finestra->MetodoMostrato(), mtCoordinateVertice);
    // The count of lines below needs this: the vertex adds a point of its own besides the 57.
    ASSERT_TRUE(ValoriSpezzata().VerticeInterno);
    tastierino.Rispondi(57);
    Voce("mnuP_NrPt")->trigger();
    ASSERT_EQ(ValoriSpezzata().NrPt, 57);
    // DLon is -74.02 - 8.93 = -82.95. The 57 points and the vertex make 58 between the ends, hence
    // 59 steps.
    EXPECT_DOUBLE_EQ(ValoriSpezzata().DLonP, -82.95 / 59);
    const std::vector<QString> prima = Righe();
    // 60 points and 59 legs, 119 lines in all.
    ASSERT_EQ(prima.size(), 2u * (57 + 2) + 1);  // A, 57 points, V, B and the legs between
    // Set by hand so that a change made by the next activation would show: the flag must still be
    // true at the end.
    SchemaSalvato() = true;
    messaggi.chiamate.clear();

    ASSERT_EQ(finestra->Attiva(), eaApplicato);
    EXPECT_EQ(ValoriSpezzata().NrPt, 57);
    EXPECT_DOUBLE_EQ(ValoriSpezzata().DLonP, -82.95 / 59);
    // The record remembers which parameter the user set. As it is NrPt, DLonP is only derived from
    // it and is not held to the limit for an entered DLonP.
    EXPECT_EQ(Spezzata().ParametroImpostato, ppNrPt);
    EXPECT_EQ(Valore(elMetodo), mtCoordinateVertice);
    EXPECT_EQ(hhVar->SectionText(1), "NrPt = 57");
    EXPECT_EQ(Righe(), prima);
    EXPECT_TRUE(SchemaSalvato());
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(FinestraPunti, LatitudineLimiteSoloColMetodoDue) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    EXPECT_TRUE(Voce("mnuP_LatLim")->isEnabled());
    EXPECT_TRUE(Voce("mnuM_Pli")->isEnabled());
    EXPECT_TRUE(Voce("mnuM_Mpr")->isEnabled());
    Voce("mnuM_Cov")->trigger();
    messaggi.chiamate.clear();
    Voce("mnuP_LatLim")->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Devi prima impostare il metodo del Parallelo Limite");
    // The refusal comes before the question: the message is shown and the keypad is never opened.
    EXPECT_TRUE(tastierino.richieste.empty());
    // Without speed the practical method is not offered.
    AzzeraSchema();
    ASSERT_NO_FATAL_FAILURE(Prepara(false, false));
    EXPECT_FALSE(Voce("mnuM_Mpr")->isEnabled());
    EXPECT_TRUE(Voce("mnuM_Pli")->isEnabled());
    // Across the equator there is no limiting parallel: neither the method nor its latitude.
    AzzeraSchema();
    ASSERT_NO_FATAL_FAILURE(prova::Prepara({40, -10, -20, -40, 12, 8, prova::Giorno(2024, 5, 1)}));
    ASSERT_EQ(finestra->Attiva(), eaApplicato);
    EXPECT_FALSE(Voce("mnuM_Pli")->isEnabled());
    EXPECT_FALSE(Voce("mnuP_LatLim")->isEnabled());
    EXPECT_TRUE(Voce("mnuM_Mpr")->isEnabled());
}

TEST_F(FinestraPunti, CopiaDiTuttoDeiSelezionatiEDiNessuno) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    const std::vector<QString> righe = Righe();
    ASSERT_GE(righe.size(), 5u);
    std::string tutto;
    // Every line ends with CR LF, the last one too, so the text for the selected lines is a plain
    // joining of such pieces.
    for (const QString& r : righe) tutto += r.toStdString() + "\r\n";
    const auto appunti = [] { return QApplication::clipboard()->text().toStdString(); };
    // None selected: "Copia selezionati" copies all.
    Voce("mnuF_CopiaS")->trigger();
    EXPECT_EQ(appunti(), tutto);
    // Selected in the order 3, 1 but expected as 1, 3: the copy follows the order of the list and
    // not that of the selection.
    lista->item(3)->setSelected(true);
    lista->item(1)->setSelected(true);
    Voce("mnuF_CopiaS")->trigger();
    EXPECT_EQ(appunti(), righe[1].toStdString() + "\r\n" + righe[3].toStdString() + "\r\n");
    Voce("mnuF_CopiaT")->trigger();
    EXPECT_EQ(appunti(), tutto);
    // The point lines keep their two commas.
    EXPECT_EQ(righe[0].count(','), 2);

    // Right click: the selected lines; with Shift all of them; the selection stays.
    QApplication::clipboard()->clear();
    // Row 0 is not among the selected ones, so this also shows that the right click does not move
    // the selection to the row under the mouse.
    Clicca(lista->viewport(), Qt::RightButton, lista->visualItemRect(lista->item(0)).center());
    EXPECT_EQ(appunti(), righe[1].toStdString() + "\r\n" + righe[3].toStdString() + "\r\n");
    EXPECT_EQ(lista->selectedItems().size(), 2);
    Clicca(lista->viewport(), Qt::RightButton, lista->visualItemRect(lista->item(0)).center(),
           Qt::ShiftModifier);
    EXPECT_EQ(appunti(), tutto);
}

TEST_F(FinestraPunti, ListaVuotaCopiaUnTestoVuoto) {
    // Some text is put there first, because an empty clipboard at the end would otherwise prove
    // nothing about the copy having written.
    QApplication::clipboard()->setText(QStringLiteral("prima"));
    finestra->Copia(true);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST_F(FinestraPunti, BarreNascosteRestanoNascosteConFinestra) {
    // The window must be on show, since isVisible is false for the children of a hidden one and
    // the checks below would pass for nothing.
    finestra->show();
    Voce("mnuZ_Ric")->trigger();
    Voce("mnuZ_Sts")->trigger();
    EXPECT_FALSE(hhFix->isVisible());
    EXPECT_FALSE(hhVar->isVisible());
    // The item sets size and position again, but which bars are on show is the user's choice and
    // must survive it.
    Voce("mnuZ_Fin")->trigger();
    EXPECT_FALSE(hhFix->isVisible());
    EXPECT_FALSE(hhVar->isVisible());
    // The list takes the whole frame.
    EXPECT_EQ(Trova<QWidget>(finestra.get(), "pnlPunti")->geometry().top(), 0);
    Voce("mnuZ_Ric")->trigger();
    EXPECT_TRUE(hhFix->isVisible());
}

TEST_F(FinestraPunti, RottaLungoUnMeridianoSvuotaLaLista) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    ASSERT_GT(lista->count(), 0);
    // Along a meridian there is no broken line: the old one must not stay on show.
    ASSERT_TRUE(prova::Inserisci(grArrivo, 1, Valore(elPaLo)));
    messaggi.chiamate.clear();
    EXPECT_EQ(finestra->Attiva(), eaImpossibile);
    EXPECT_EQ(lista->count(), 0);
    // 0 means that no method is in force, as no line is published.
    EXPECT_EQ(finestra->MetodoMostrato(), 0);
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
}

TEST_F(FinestraPunti, ColoreGradiente) {
    finestra->ColoreGradiente(false);
    EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(hhFix->GradientStyle(), gsNone);
    EXPECT_EQ(hhVar->GradientStyle(), gsNone);
    finestra->ColoreGradiente(true);
    EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(hhFix->GradientStyle(), gsSVert);
    // The header above the list stays flat even with shading on; only the recall and status bars
    // take it.
    EXPECT_EQ(hhPunti->GradientStyle(), gsNone);
}

TEST_F(FinestraPunti, GuidaETutoreNominanoIFile) {
    ImpostaCartellaDati("/usr/share/marivo/");
    Voce("mnuG_Gda")->trigger();
    Voce("mnuG_Tut")->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    // The heading is the data directory followed directly by the file name, which is why the
    // directory ends with a slash.
    EXPECT_EQ(messaggi.chiamate[0].Testata, "/usr/share/marivo/GUIDA.HTM");
    EXPECT_EQ(messaggi.chiamate[1].Testata, "/usr/share/marivo/TUTORE.HTM");
}

}  // namespace

namespace {

TEST_F(FinestraPunti, IlSuggerimentoLungoTerminaConIPuntiniEStaTuttoNelSuggerimentoDellaBarra) {
    // The fixture's window already exists, so a second one is built after the hub. Declared in
    // this order, the window is also destroyed before the hub.
    TSuggerimenti hub;
    TfrmPunti conHub;
    // Narrow enough that the long hint below cannot fit in the last section.
    conHub.resize(500, 300);
    auto* barra = Trova<TShadeHeader>(&conHub, "hhVar");
    hub.Imposta(QStringLiteral("Breve"));
    EXPECT_EQ(barra->SectionText(3), "Breve");
    const QString lungo = QStringLiteral(
        "[Click] Selezioni; [Click-Ds] Copi selezionati. <Shift>+[Click-Ds] copi "
        "tutti, e ancora una riga molto lunga che non ci sta");
    hub.Imposta(lungo);
    EXPECT_NE(barra->SectionText(3), lungo);
    EXPECT_TRUE(barra->SectionText(3).endsWith(QChar(0x2026)));
    EXPECT_EQ(barra->toolTip(), lungo);
    // The shortened text, ellipsis included, must end inside the bar: the left edge of the section
    // plus the width of the text may not pass the width of the bar.
    const int inizio = barra->Disposizione()[3].Left;
    EXPECT_LE(inizio + QFontMetrics(barra->font()).horizontalAdvance(barra->SectionText(3)),
              barra->width());
}

}  // namespace

namespace {

TEST_F(FinestraPunti, OgniAttivazioneRicalcolaMaNonIlRitornoDaUnDialogo) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    // The schema changed in the main window: the next activation shows the new line.
    ASSERT_TRUE(prova::Inserisci(grArrivo, 1, -60));
    QEvent disattiva(QEvent::WindowDeactivate);
    QEvent attiva(QEvent::WindowActivate);
    // sendEvent delivers at once, so the test does not depend on a window manager giving or taking
    // the focus.
    QApplication::sendEvent(finestra.get(), &disattiva);
    QApplication::sendEvent(finestra.get(), &attiva);
    ASSERT_FALSE(Righe().empty());
    // The last line is B, and the entered -60 is written there as 60 degrees West.
    EXPECT_TRUE(Righe().back().contains(QString::fromUtf8("60°00'.0W")));

    // A route with no broken line tells so at each activation, but once only for the showing
    // and once for a return from a dialog.
    ASSERT_TRUE(prova::Inserisci(grArrivo, 1, Valore(elPaLo)));
    messaggi.chiamate.clear();
    // Showing the window computes by itself and gives the one message. The activation that comes
    // with it must not repeat it; a later pair of deactivation and activation is a real return and
    // gives the second.
    finestra->Mostra();
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
    QApplication::sendEvent(finestra.get(), &attiva);  // the activation of the showing
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
    QApplication::sendEvent(finestra.get(), &disattiva);
    QApplication::sendEvent(finestra.get(), &attiva);
    EXPECT_EQ(messaggi.chiamate.size(), 2u);
    finestra->hide();
}

}  // namespace

namespace {

// The exports of the "File" menu, the file name given as the platform's dialog would give it.
class EsportazioniPunti : public FinestraPunti {
  protected:
    void SetUp() override {
        FinestraPunti::SetUp();
        ImpostaCartellaDati(CartellaRisorse());
        // A fixed clock, half a day after the start of 30 April 2024, makes the text of the GPX
        // file the same at each run.
        ImpostaOrologioGreenwich([] { return prova::Giorno(2024, 4, 30) + 0.5; });
        // Records each question and answers with risposta, whose empty value stands for a cancel.
        // The lambda keeps this, which holds because TearDown destroys the window before the
        // members of the fixture go.
        finestra->ImpostaChiediFile([this](QWidget* padre, const QString& titolo,
                                           const QString& proposto, const QString& filtro,
                                           const QString& suffisso) {
            domande.push_back({padre, titolo, proposto, filtro, suffisso});
            return risposta;
        });
    }
    // What the window passed to one file question, kept so that the tests can check title,
    // proposed path, filter and suffix.
    struct Domanda {
        QWidget* padre;
        QString titolo, proposto, filtro, suffisso;
    };
    std::vector<Domanda> domande;
    QString risposta;
    CartellaProva cartella;
};

TEST_F(EsportazioniPunti, LeVociSeguonoCopiaSelezionatiESonoAttiveSoloConUnaLinea) {
    const QList<QAction*> file = finestra->menuBar()->actions().front()->menu()->actions();
    std::vector<QString> nomi;
    for (QAction* a : file) nomi.push_back(a->objectName());
    ASSERT_GE(nomi.size(), 3u);
    // Only the last three items matter here; the size check above keeps end() - 3 inside the
    // vector.
    EXPECT_EQ(std::vector<QString>(nomi.end() - 3, nomi.end()),
              (std::vector<QString>{"mnuF_CopiaS", "mnuF_Gpx", "mnuF_Pdf"}));
    EXPECT_FALSE(Voce("mnuF_Gpx")->isEnabled());
    EXPECT_FALSE(Voce("mnuF_Pdf")->isEnabled());
    // Disabled, the items ask nothing.
    Voce("mnuF_Gpx")->trigger();
    // A disabled action ignores trigger, so the method is also called directly: it must refuse by
    // itself when there is no line.
    finestra->PianoPdfMenu();
    EXPECT_TRUE(domande.empty());
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    EXPECT_TRUE(Voce("mnuF_Gpx")->isEnabled());
    EXPECT_TRUE(Voce("mnuF_Pdf")->isEnabled());
    // A route with no broken line empties the list: nothing to export.
    ASSERT_TRUE(prova::Inserisci(grArrivo, 1, Valore(elPaLo)));
    EXPECT_EQ(finestra->Attiva(), eaImpossibile);
    EXPECT_FALSE(Voce("mnuF_Gpx")->isEnabled());
    EXPECT_FALSE(Voce("mnuF_Pdf")->isEnabled());
}

TEST_F(EsportazioniPunti, IlGpxEQuelloDellaListaPubblicata) {
    // A short passage at 99 knots: too many points make the application fail, and the record
    // is then no longer the line the list shows.
    ASSERT_NO_FATAL_FAILURE(prova::Prepara({40, -10, 41, -14, 99, 8, prova::Giorno(2024, 5, 1)}));
    ASSERT_EQ(finestra->Attiva(), eaApplicato);
    Voce("mnuM_Ecm")->trigger();
    tastierino.Rispondi(2);
    Voce("mnuP_NrPt")->trigger();
    // A copy, so that the later steps cannot change what the file is compared with.
    const TListaPunti pubblicata = finestra->Lista();
    ASSERT_EQ(pubblicata.Punti.size(), 4u);
    tastierino.Rispondi(LimitiParametri(mtEquazioneCircolo).NrPtMax);
    Voce("mnuP_NrPt")->trigger();
    messaggi.chiamate.clear();
    ASSERT_EQ(finestra->Lista().Punti.size(), 4u);
    // Makes sure the case is the one meant: a list built now from the record differs from the
    // published one, so an export that read the record would write the wrong line.
    ASSERT_NE(RigheLista(ListaPunti(mtEquazioneCircolo)), RigheLista(pubblicata));

    Descrizione() = "Capo Finisterre";
    DescrizioneValida() = true;  // as read with the passage
    risposta = QString::fromStdString(cartella.Percorso("rotta.gpx"));
    Voce("mnuF_Gpx")->trigger();
    ASSERT_EQ(domande.size(), 1u);
    EXPECT_EQ(domande[0].padre, finestra.get());
    EXPECT_EQ(domande[0].titolo, "Marivo: Esporta GPX");
    // The proposed name is the description of the passage with the suffix of the format; only its
    // end is checked, since the starting folder depends on the system.
    EXPECT_TRUE(domande[0].proposto.endsWith("/Capo Finisterre.gpx"))
        << domande[0].proposto.toStdString();
    EXPECT_EQ(domande[0].filtro, "Rotte GPX (*.gpx)");
    EXPECT_EQ(domande[0].suffisso, "gpx");
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(cartella.Leggi("rotta.gpx"),
              TestoGpx(pubblicata, "Capo Finisterre", prova::Giorno(2024, 4, 30) + 0.5));

    // The next export proposes the folder of the last one; a cancel writes nothing.
    risposta.clear();
    Voce("mnuF_Pdf")->trigger();
    ASSERT_EQ(domande.size(), 2u);
    EXPECT_EQ(domande[1].proposto,
              QString::fromStdString(cartella.Percorso("Capo Finisterre.pdf")));
    EXPECT_EQ(domande[1].titolo, "Marivo: Piano di traversata");
    EXPECT_EQ(domande[1].suffisso, "pdf");
    EXPECT_FALSE(FileEsiste(cartella.Percorso("Capo Finisterre.pdf")));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// The folder kept in the settings is proposed while it exists; else the documents folder, as
// before any export.
TEST_F(EsportazioniPunti, LaCartellaDelleImpostazioniSeEsisteAncora) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    Descrizione() = "Capo Finisterre";
    DescrizioneValida() = true;  // as read with the passage
    finestra->ImpostaCartellaEsportazioni(cartella.Percorso(""));
    // risposta is empty throughout this test, so each export ends as a cancel and no folder of a
    // finished export can take the place of the one being set.
    Voce("mnuF_Gpx")->trigger();
    ASSERT_EQ(domande.size(), 1u);
    EXPECT_EQ(domande[0].proposto,
              QString::fromStdString(cartella.Percorso("Capo Finisterre.gpx")));
    for (const std::string& mancante : {cartella.Percorso("sparita"), std::string()}) {
        finestra->ImpostaCartellaEsportazioni(mancante);
        Voce("mnuF_Gpx")->trigger();
        EXPECT_EQ(domande.back().proposto,
                  QDir(CartellaProposta({})).filePath(QStringLiteral("Capo Finisterre.gpx")))
            << mancante;
    }
    // One question for the folder that exists and two in the loop: a folder that is gone does not
    // stop the export from asking.
    EXPECT_EQ(domande.size(), 3u);
}

TEST_F(EsportazioniPunti, IlPianoDallaFinestraEUnPdfEUnErroreLoDice) {
    ASSERT_NO_FATAL_FAILURE(Prepara(true));
    risposta = QString::fromStdString(cartella.Percorso("piano.pdf"));
    Voce("mnuF_Pdf")->trigger();
    EXPECT_TRUE(messaggi.chiamate.empty());
    // A PDF file begins with these five characters, which is enough to tell that a document of
    // that kind was written.
    EXPECT_EQ(cartella.Leggi("piano.pdf").substr(0, 5), "%PDF-");
    // The folder "manca" does not exist, so the file cannot be created and the export must say so,
    // with its own title and the full path.
    risposta = QString::fromStdString(cartella.Percorso("manca/rotta.gpx"));
    Voce("mnuF_Gpx")->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Esporta GPX");
    EXPECT_EQ(messaggi.chiamate[0].Testata, cartella.Percorso("manca/rotta.gpx"));
    EXPECT_EQ(messaggi.chiamate[0].Testo, "Errore nella scrittura del file.");
}

}  // namespace

namespace {

TEST_F(FinestraPunti, IlDialogoDelFileProponeIlNomeEAggiungeIlSuffisso) {
    const CartellaProva cartella;
    QString proposto;
    // Armed before the call below, which does not return until the dialog is closed.
    QuandoModale([&proposto](QWidget* modale) {
        auto* dialogo = qobject_cast<QFileDialog*>(modale);
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialogo->windowTitle(), "Marivo: Esporta GPX");
        const QStringList scelti = dialogo->selectedFiles();
        // Read before the field is changed, since typing a name alters the selection.
        proposto = scelti.isEmpty() ? QString() : scelti.front();
        // A name typed without its suffix.
        auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(campo, nullptr);
        campo->setText(QStringLiteral("rotta"));
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialogo, "accept");
    });
    const QString nome =
        ChiediFileDaSalvare(finestra.get(), QStringLiteral("Marivo: Esporta GPX"),
                            QString::fromStdString(cartella.Percorso("Traversata.gpx")),
                            QStringLiteral("Rotte GPX (*.gpx)"), QStringLiteral("gpx"));
    EXPECT_EQ(proposto, QString::fromStdString(cartella.Percorso("Traversata.gpx")));
    // The typed "rotta" has neither folder nor suffix: the folder comes from the proposed path and
    // ".gpx" from the suffix.
    EXPECT_EQ(nome, QString::fromStdString(cartella.Percorso("rotta.gpx")));
}

// The save dialog is always Qt's own, never the desktop's: its texts come from Qt's Italian
// translations, which the start-up installs whatever the system's language.
TEST_F(FinestraPunti, IlDialogoDelFileParlaItaliano) {
    const CartellaProva cartella;
    std::map<std::string, QString> testi;
    bool proprio = false;
    // Nothing here uses ASSERT: a widget that is not found is noted as an empty text, so the
    // callback gets to the reject below and the dialog does not stay open.
    QuandoModale([&testi, &proprio](QWidget* modale) {
        auto* dialogo = qobject_cast<QFileDialog*>(modale);
        proprio = dialogo && dialogo->testOption(QFileDialog::DontUseNativeDialog);
        for (const char* nome : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* l = modale->findChild<QLabel*>(QString::fromLatin1(nome));
            testi[nome] = l ? l->text() : QString();
        }
        auto* pulsanti = modale->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        for (const auto& [chiave, p] : {std::pair{"salva", QDialogButtonBox::Save},
                                        std::pair{"annulla", QDialogButtonBox::Cancel}}) {
            QPushButton* b = pulsanti ? pulsanti->button(p) : nullptr;
            testi[chiave] = b ? b->text() : QString();
        }
        QMetaObject::invokeMethod(modale, "reject");
    });
    ChiediFileDaSalvare(finestra.get(), QStringLiteral("Marivo: Esporta GPX"),
                        QString::fromStdString(cartella.Percorso("Traversata.gpx")),
                        QStringLiteral("Rotte GPX (*.gpx)"), QStringLiteral("gpx"));
    const std::map<std::string, QString> attesi = {{"lookInLabel", "Cerca in:"},
                                                   {"fileNameLabel", "&Nome del file:"},
                                                   {"fileTypeLabel", "File di tipo:"},
                                                   {"salva", "&Salva"},
                                                   {"annulla", "Annulla"}};
    // Comparing the whole map shows in one failure every text that differs.
    EXPECT_EQ(testi, attesi);
    EXPECT_TRUE(proprio) << "a native dialog speaks the system's language";
}

// A text field's context menu, as Qt builds it.
TEST(TraduzioniQt, IlMenuDiUnCampoDiTesto) {
    QLineEdit campo;
    // The menu belongs to the caller, so the pointer deletes it.
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList voci;
    for (const QAction* a : menu->actions()) {
        // Qt writes the shortcut after a tab in the same text; only the part before it is a
        // translation, so "&Copia" is kept and the key dropped.
        if (!a->isSeparator()) voci << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_EQ(voci, (QStringList{"Ann&ulla", "&Rifai", "&Taglia", "&Copia", "&Incolla", "Elimina",
                                 "Seleziona tutto"}));
}

TEST(TraduzioniQt, SenzaIlFileNessunaTraduzione) {
    const CartellaProva vuota;
    // With no translation file in the folder the result is a null pointer, which callers must be
    // ready for.
    EXPECT_EQ(TraduzioniQt(QString::fromStdString(vuota.Percorso(""))), nullptr);
}
}  // namespace

namespace {

// The window is as wide as the schema panel it is handed (when wider than its columns), whatever
// the main window's children are named.
TEST_F(StatoPulito, LarghaQuantoIlPannelloDelloSchemaRicevuto) {
    QWidget principale;
    principale.resize(640, 200);
    // A decoy of another width, 780: a window that looked for the panel by name could take this
    // one and would fail both passes.
    auto* omonimo = new QWidget(&principale);
    omonimo->setObjectName(QStringLiteral("pnlPaPeRa"));
    omonimo->resize(780, 10);
    for (const int larghezza : {700, 750}) {
        // Declared before the window that receives it, so it outlives that window; both are gone
        // before the next pass builds its own.
        QWidget pannello(&principale);
        pannello.resize(larghezza, 10);
        TfrmPunti punti(&principale, &pannello);
        // The item sets the size again, and with it the width taken from the panel.
        Trova<QAction>(&punti, QStringLiteral("mnuZ_Fin"))->trigger();
        EXPECT_EQ(punti.width(), larghezza);
    }
}

}  // namespace
