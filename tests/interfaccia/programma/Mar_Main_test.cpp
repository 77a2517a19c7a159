/*
 * Drives the program's main window with clicks, key presses, menu actions and direct calls, then
 * checks its labels, selection, status bar, message boxes and the schema behind them. Most tests
 * run on a fixture that prepares the shared state, shows a fresh window and destroys it before
 * that state is torn down. An edit goes from the window to the keypad, from there into the schema
 * and the solver, and the labels follow the schema. The schema, its saved flag, the edit history,
 * the clipboard and the program folder live outside the window, so a test sets them up before it
 * acts. Answers for message boxes and keypads must be queued before the click or key that opens
 * them.
 */
#include "interfaccia/programma/Mar_Main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Attrezzi.h"
#include "CartellaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Mar_Appunti.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadePls.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"
#include "nucleo/schema/Valori.h"

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
static void PrintTo(const TSelezione& s, std::ostream* os) {
    *os << "(" << s.Gruppo << ", " << s.Elemento << ")";
}

namespace {

// The text colour expected of captions, of empty values and of groups left out of the copy; keyed
// and calculated values have colours of their own.
const QColor Nero(0, 0, 0);

// Turns degrees and minutes into decimal degrees, the unit the schema holds: 44 and 24 give 44 +
// 24/60 = 44.4. For west or south negate the result, not the degrees: -Gradi(74, 1) is -74.0167,
// while Gradi(-74, 1) would be -73.9833.
double Gradi(int gradi, int primi) {
    return gradi + primi / 60.0;
}

// Genova and New York.
const double GenovaLat = Gradi(44, 24), GenovaLon = Gradi(8, 56);
const double NewYorkLat = Gradi(40, 42), NewYorkLon = -Gradi(74, 1);

// Writes a value as if it had been keyed, but without the keypad, the limits check or the solver:
// nothing is derived from it until Risolvi is called.
void Inserisci(int g, int e, double v) {
    ImpostaValore(g, e, v, svInserito);
}

// Fills in a complete passage: both points, a speed of 12, departure at 8.5 hours (08:30) on 4 May
// 2026, then solves it, so that the route and the arrival time and date hold calculated values.
// Risolvi returns false on success. A failed ASSERT here leaves this helper only; the calling test
// goes on.
void PassaggioGenovaNewYork() {
    Inserisci(0, 0, GenovaLat);
    Inserisci(0, 1, GenovaLon);
    Inserisci(3, 0, NewYorkLat);
    Inserisci(3, 1, NewYorkLon);
    Inserisci(1, 1, 12);
    Inserisci(0, 2, 8.5);
    Inserisci(0, 3, GiornoDaData(2026, 5, 4));
    ASSERT_FALSE(Risolvi());
}

// Asks for the colour by the widget's own foreground role, so the answer is the colour its text is
// drawn in, whichever palette role the widget uses for it.
QColor ColoreTesto(const QWidget* w) {
    return w->palette().color(w->foregroundRole());
}

// What happened in one opening of the keypad dialog.
struct Tastiera {
    // Stays false when no dialog appeared, which tells a keypad that never opened from one that
    // opened and closed on Enter.
    bool aperta = false;
    QString titolo;
    // True when the keypad was still visible after Enter, that is, when it refused what was typed.
    bool apertaDopoOK = false;
    QString pannello;  // the keypad's panel after OK when it stayed open
};

// Drives the next keypad: types the fields (nullptr leaves one as it opened), picks the hemisphere
// letter and confirms with Enter; if the keypad refuses, notes its panel and leaves with Esc.
void RispondiTastierino(Tastiera& t, std::array<const char*, 3> campi,
                        const char* lettera = nullptr) {
    // Call this before the click that opens the keypad: the function given here runs when the
    // modal dialog is up. It keeps a reference to t, so t must live until then, while the field
    // texts and the letter are held as pointers to literals.
    QuandoModale([&t, campi, lettera](QWidget* m) {
        t.aperta = true;
        t.titolo = m->windowTitle();
        static const char* nomi[] = {"seUno", "seDue", "seTre"};
        for (int i = 0; i < 3; ++i) {
            if (!campi[i]) continue;
            auto* campo = Trova<TCampoNumerico>(m, QString::fromLatin1(nomi[i]));
            if (!campo) return;
            campo->setFocus();
            // Selects what the field opened with, so that the typed digits replace it instead of
            // being added to it.
            campo->selectAll();
            QTest::keyClicks(campo, QString::fromLatin1(campi[i]));
        }
        if (lettera) {
            auto* segno = Trova<TShadePulsante>(m, QStringLiteral("hbSegno"));
            // Clicks the hemisphere button until its caption is the letter asked for. No click is
            // made when it already matches, and the limit of two ends the loop even if the letter
            // never comes up.
            for (int i = 0; i < 2 && segno->Caption() != QLatin1String(lettera); ++i)
                segno->Click();
        }
        PremiTasto(m, Qt::Key_Return);
        // Read right after Enter and before Esc: once Esc is sent, a refused keypad could no
        // longer be told from an accepted one.
        t.apertaDopoOK = m->isVisible();
        if (!t.apertaDopoOK) return;
        if (auto* p = m->findChild<QLabel*>(QStringLiteral("pnlIns"))) t.pannello = p->text();
        PremiTasto(m, Qt::Key_Escape);
    });
}

// A double click as the system delivers it: press and release, then the second press.
void DoppioClic(QWidget* w) {
    // The single click comes first, so a widget that acts on one click and on two shows both
    // effects: on a caption the first click selects the element and the second press opens the
    // keypad or the points module.
    Clicca(w);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// The fixture of nearly all the tests here. It adds a visible main window to StatoPulito, from
// which the tests also have the list of message boxes shown and the answers queued for them.
class FinestraPrincipale : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // An unsaved schema makes Scrivi, Leggi and Azzera ask about it. Starting from saved keeps
        // those questions out of tests that are not about them; the others set the flag to false
        // themselves.
        SchemaSalvato() = true;
        // The clipboard belongs to the whole application, so text copied by an earlier test would
        // still be there.
        QGuiApplication::clipboard()->clear();
        finestra = std::make_unique<TfrmMarivo>();
        finestra->show();
        // Geometry, mouse and grabbed-image checks need a window that is really on screen. The
        // ASSERT in SetUp keeps the test body from running without one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    void TearDown() override {
        // The window goes first, while the state it works on is still in place; the base class
        // then tears that state down.
        finestra.reset();
        StatoPulito::TearDown();
    }

    // This and the next two find a child by its object name, so the names written in the tests
    // must match those the window gives. Tests that depend on a result being there check it for
    // null.
    QLabel* L(const char* nome) { return Trova<QLabel>(finestra.get(), QString::fromLatin1(nome)); }
    TShadeSpeed* B(const char* nome) {
        return Trova<TShadeSpeed>(finestra.get(), QString::fromLatin1(nome));
    }
    QAction* A(const char* nome) {
        return Trova<QAction>(finestra.get(), QString::fromLatin1(nome));
    }
    // The area without frame and menu bar. It holds the icon bar (24 high), the panel (171) and
    // the status bar (21), hence the full size of 505 by 216 met in many tests.
    QWidget* Client() { return finestra->centralWidget(); }
    // The titles of the message boxes shown so far, in order, so that one comparison checks both
    // how many there were and which.
    std::vector<std::string> Titoli() const {
        std::vector<std::string> t;
        for (const TMessaggio& m : messaggi.chiamate) t.push_back(m.Titolo);
        return t;
    }
    // Sends the key to the window itself, not to the child that has the focus.
    void Tasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = {}) {
        PremiTasto(finestra.get(), tasto, modificatori);
    }

    // A pointer rather than a plain member, so that SetUp can create the window after the shared
    // state is ready and TearDown can destroy it before the base class cleans up.
    std::unique_ptr<TfrmMarivo> finestra;
};

// Object names of the value labels by the schema's own indexes [group][element]: group 0 is the
// departure, 1 and 2 are the two columns of the route, 3 is the arrival. Element (2, 5) does not
// exist, so its entry is null and loops over the table must skip it.
const char* const NomiValori[4][6] = {
    {"lblPaLa", "lblPaLo", "lblPaOraF", "lblPaDataF", "lblPaOraG", "lblPaDataG"},
    {"lblRv", "lblVp", "lblRi", "lblV1La", "lblV1Lo", "lblMetodo"},
    {"lblMl", "lblDt", "lblMo", "lblV2La", "lblV2Lo", nullptr},
    {"lblArLa", "lblArLo", "lblArOraF", "lblArDataF", "lblArOraG", "lblArDataG"},
};
// Same indexes as NomiValori: the caption at [g][e] belongs to the value at [g][e], with the same
// null at (2, 5). The tables must be kept in step.
const char* const NomiDidascalie[4][6] = {
    {"lblPar_La", "lblPar_Lo", "lblPar_tfOra", "lblPar_tfDel", "lblPar_TmOra", "lblPar_TmDel"},
    {"lblPer_Rv", "lblPer_Vp", "lblPer_Ri", "lblPer_V1La", "lblPer_V1Lo", "lblPer_Me"},
    {"lblPer_Ml", "lblPer_Dt", "lblPer_mo", "lblPer_V2La", "lblPer_V2Lo", nullptr},
    {"lblArr_La", "lblArr_Lo", "lblArr_tfOra", "lblArr_tfDel", "lblArr_TmOra", "lblArr_TmDel"},
};
const char* const TestiDidascalie[4][6] = {
    {"Lat", "Lon", "tf", "del", "Tm", "del"},
    {"Rv", "Vp", "Ri", "Lat", "Lon", "Metodo"},
    {"ml", "Dt", "mo", "Lat", "Lon", nullptr},
    {"Lat", "Lon", "tf", "del", "Tm", "del"},
};

// ---------------------------------------------------------------------------------------------
// What the window shows at creation.

TEST_F(FinestraPrincipale, PannelloConLeEtichetteAlloroPosto) {
    // Left edges of captions and values, one for each group. The layout is a grid: the group gives
    // the x and the element gives the row.
    constexpr int xDid[4] = {20, 140, 268, 396};
    constexpr int xVal[4] = {52, 180, 308, 428};
    // In the departure and arrival columns the rows go in pairs, 15 pixels apart inside a pair and
    // 21 between pairs (27, 42, then 63, 78, then 99, 114). The route columns below go three, two
    // and one: 27, 42, 57, then 78, 93, then 114.
    constexpr int righeEstremi[6] = {27, 42, 63, 78, 99, 114};
    constexpr int righePercorso[6] = {27, 42, 57, 78, 93, 114};
    QWidget* pannello = Trova(finestra.get(), QStringLiteral("pnlPaPeRa"));
    ASSERT_NE(pannello, nullptr);
    EXPECT_EQ(pannello->size(), QSize(505, 171));
    for (int g = 0; g < 4; ++g) {
        for (int e = 0; e < 6; ++e) {
            if (!NomiDidascalie[g][e]) continue;
            SCOPED_TRACE(NomiDidascalie[g][e]);
            QLabel* d = L(NomiDidascalie[g][e]);
            QLabel* v = L(NomiValori[g][e]);
            ASSERT_TRUE(d && v);
            const int riga = (g == 0 || g == 3) ? righeEstremi[e] : righePercorso[e];
            EXPECT_EQ(d->parentWidget(), pannello);
            EXPECT_EQ(d->pos(), QPoint(xDid[g], riga));
            // Metodo is the one value off its column: it starts at 204 instead of 180.
            EXPECT_EQ(v->pos(), QPoint(g == 1 && e == 5 ? 204 : xVal[g], riga));
            EXPECT_EQ(d->text().toStdString(), TestiDidascalie[g][e]);
            // The Tag property carries the element index alone; the group is not in it, so labels
            // of different groups share the same Tag.
            EXPECT_EQ(d->property("Tag").toInt(), e);
            EXPECT_EQ(v->property("Tag").toInt(), e);
            EXPECT_EQ(ColoreTesto(d), Nero);
            // The bold caption marks the selection, and a new window starts with element (0, 0)
            // selected.
            EXPECT_EQ(d->font().bold(), g == 0 && e == 0);
            // Empty schema: the empty-value texts in black; Metodo shows "Automatico".
            const int tipo = g == 1 && e == 5 ? tvMetodo : TipoElemento(g, e);
            // The expected text comes from the program's own formatter, so this checks that the
            // label shows what the formatter gives for the empty state, not how that text is
            // worded.
            EXPECT_EQ(v->text().toStdString(), FormattaValore(tipo, 0, svVuoto));
            EXPECT_EQ(ColoreTesto(v), Nero);
        }
    }
    EXPECT_EQ(L("lblMetodo")->text(), QStringLiteral("Automatico"));
    EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 0}));

    const char* gruppi[] = {"lblPartenza", "lblPercorso", "lblArrivo"};
    const char* testi[] = {"Partenza", "Percorso", "Arrivo"};
    for (int g = 0; g < 3; ++g) {
        QLabel* l = L(gruppi[g]);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text().toStdString(), testi[g]);
        EXPECT_EQ(l->property("Tag").toInt(), g);
        // The frames start at y = 15, so a group caption has to end above that line.
        EXPECT_LT(l->geometry().bottom(), 15);  // above the frames
        EXPECT_EQ(ColoreTesto(l), Nero);
    }
    // Each rectangle is x, y, width, height. The right edges that later tests rely on come from
    // here: 8 + 113 - 1 = 120 for the departure, 128 + 249 - 1 = 376 for the route and 384 + 113 -
    // 1 = 496 for the arrival.
    const std::pair<const char*, QRect> riquadri[] = {{"shpPartenza", {8, 15, 113, 121}},
                                                      {"shpPercorso", {128, 15, 249, 121}},
                                                      {"shpArrivo", {384, 15, 113, 121}},
                                                      {"shpDescrizione", {8, 144, 489, 19}}};
    for (const auto& [nome, r] : riquadri) {
        QWidget* w = Trova(pannello, QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), r) << nome;
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::white)) << nome;
    }
    EXPECT_TRUE(Trova(pannello, QStringLiteral("shpDescrizione"))
                    ->geometry()
                    .contains(L("lblDesF")->geometry()));
    EXPECT_EQ(finestra->TestoStato(0), QStringLiteral("marivo.dat"));
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("Sposta il mouse"));
}

TEST_F(FinestraPrincipale, BarraIconeInOrdineConGlifiESuggerimenti) {
    // The order is that of the buttons from left to right: button i is expected at x = 24 * i, so
    // adding or moving an icon shifts the ones after it as well as the indexes of the two toggles
    // tested below.
    const std::pair<const char*, const char*> attesi[] = {
        {"hsFile", "<F10> Salvi/Ripristini file con una breve descrizione"},
        {"hsSalva", "<F11> Salvi nel file d'avvio"},
        {"hsApri", "<F12> Ripristini dal file d'avvio"},
        {"hsPorti", "<F4> Richiami il modulo Porti"},
        {"hsPunti", "<F6> Richiami il modulo Punti"},
        {"hsCarta", "<F8> Richiami il modulo Carta"},
        {"hsCopia", "<Ctrl+Ins> Copi lo schema negli appunti"},
        {"hsAzzera", "<F3> Azzeri tutti i valori nello schema"},
        {"hsAFmt", "<F7> Visualizzi altri formati per il valore evidenziato"},
        {"hsOra", "<F9> Inserisci ora e data di sistema come ora e data di partenza"},
        {"hsFinestra", "<F2> Dimensioni la finestra"},
        {"hsSts", "<Ctrl+S> Visualizzi/Nascondi la barra di stato"},
        {"hsIco", "<Ctrl+I> Visualizzi/Nascondi la barra delle icone"},
        {"hsGuida", "<F1> Guida in linea"},
        {"hsInfo", "<Ctrl+M> Visualizzi le informazioni sul modulo"},
        {"hsEsc", "<Ctrl+X> Esci dal programma"},
    };
    QWidget* barra = Trova(finestra.get(), QStringLiteral("pnlIco"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->geometry(), QRect(0, 0, 505, 24));
    EXPECT_EQ(SuggerimentoControllo(barra), QStringLiteral("Barra delle Icone"));
    std::vector<QImage> immagini;
    for (int i = 0; i < 16; ++i) {
        TShadeSpeed* b = B(attesi[i].first);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentWidget(), barra);
        EXPECT_EQ(b->geometry(), QRect(24 * i, 0, 24, 24)) << attesi[i].first;
        EXPECT_EQ(SuggerimentoControllo(b).toStdString(), attesi[i].second);
        // A click on an icon must not take the keyboard focus.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(b->ColorSteps(), 8) << attesi[i].first;
        EXPECT_EQ(b->GradientStyle(), gsSVert) << attesi[i].first;
        // Each its own picture, drawn at the button's pixel ratio, and within the button.
        const QImage& img = b->Glyph();
        ASSERT_FALSE(img.isNull()) << attesi[i].first;
        EXPECT_EQ(img.devicePixelRatio(), b->devicePixelRatioF()) << attesi[i].first;
        EXPECT_EQ(img.deviceIndependentSize(), QSizeF(18, 18)) << attesi[i].first;
        // An 18 pixel glyph centred in a 24 pixel button leaves (24 - 18) / 2 = 3 pixels on each
        // side.
        const TLayout l = b->LayoutAttuale();
        EXPECT_EQ(l.Glifo.X, 3) << attesi[i].first;
        EXPECT_EQ(l.Glifo.Y, 3) << attesi[i].first;
        // Compares with the glyphs met so far; over the whole loop each pair of buttons is
        // compared once.
        for (const QImage& altra : immagini) EXPECT_NE(img, altra) << attesi[i].first;
        immagini.push_back(img);
        // Indexes 11 and 12 are hsSts and hsIco, the two buttons that stay down while their bar is
        // visible. Both bars are visible at the start, so both must be down.
        const bool interruttore = i == 11 || i == 12;
        EXPECT_EQ(b->Style(), interruttore ? ssCheck : ssButton) << attesi[i].first;
        if (interruttore) {
            EXPECT_TRUE(b->Down());
        }
    }
}

TEST_F(FinestraPrincipale, MenuConVociTastiSpuntaSeparatoriESuggerimenti) {
    // A null testo stands for a separator, and then the other fields are not read. An empty tasto
    // means no shortcut. With spunta the item must be checkable and also checked at the start.
    struct Voce {
        const char* testo;
        const char* tasto;
        const char* suggerimento;
        bool spunta;
    };
    const std::vector<std::pair<const char*, std::vector<Voce>>> attesi = {
        {"&File",
         {{"Archivio...", "F10", "Salvi/Ripristini file con una breve descrizione", false},
          {"Scrivi..", "F11", "Salvi nel file d'avvio", false},
          {"Leggi..", "F12", "Ripristini dal file d'avvio", false},
          {nullptr, nullptr, nullptr, false},
          {"Porti...", "F4", "Richiami il modulo Porti", false},
          {"Importa porti da GPX...", "", "Importi tra i tuoi porti i punti di un file GPX", false},
          {"Punti", "F6", "Richiami il modulo Punti", false},
          {"Carta", "F8", "Richiami il modulo Carta", false},
          {nullptr, nullptr, nullptr, false},
          {"&Copia", "Ctrl+Ins", "Copi lo schema negli appunti", false},
          {nullptr, nullptr, nullptr, false},
          {"Esci..", "Ctrl+X", "Esci dal programma", false}}},
        {"Fun&zioni",
         {{"Azzera..", "F3", "Azzeri tutti i valori nello schema", false},
          {"Altri formati", "F7", "Visualizzi altri formati per il valore evidenziato", false},
          {"Ora-Data..", "F9", "Inserisci ora e data di sistema come ora e data di partenza",
           false},
          {nullptr, nullptr, nullptr, false},
          {"Finestra", "F2", "Dimensioni la finestra", false}}},
        {"&Opzioni",
         {{"Gradiente", "Ctrl+G", "Visualizzazione sfumata o monocolore nelle finestre", true},
          {"&Icone", "Ctrl+I", "Visualizzi/Nascondi la barra delle icone", true},
          {"&Status", "Ctrl+S", "Visualizzi/Nascondi la barra di stato", true}}},
        {"&Guida",
         {{"Guida..", "Ctrl+F1", "Come usare la guida del programma", false},
          {"Tutore..", "", "Come usare il tutore del programma", false},
          {nullptr, nullptr, nullptr, false},
          {"Info sul &Modulo..", "Ctrl+M", "Visualizzi le informazioni sul modulo", false}}},
    };
    const QList<QAction*> menu = finestra->menuBar()->actions();
    ASSERT_EQ(menu.size(), static_cast<qsizetype>(attesi.size()));
    for (std::size_t m = 0; m < attesi.size(); ++m) {
        EXPECT_EQ(menu[m]->text().toStdString(), attesi[m].first);
        ASSERT_NE(menu[m]->menu(), nullptr);
        const QList<QAction*> voci = menu[m]->menu()->actions();
        // Stops the test on a different count, because the loop below uses the menu's index on the
        // expected list too.
        ASSERT_EQ(voci.size(), static_cast<qsizetype>(attesi[m].second.size())) << attesi[m].first;
        for (qsizetype i = 0; i < voci.size(); ++i) {
            const Voce& v = attesi[m].second[static_cast<std::size_t>(i)];
            if (!v.testo) {
                EXPECT_TRUE(voci[i]->isSeparator()) << attesi[m].first << " " << i;
                continue;
            }
            EXPECT_EQ(voci[i]->text().toStdString(), v.testo);
            // The portable form spells the keys the same way on each platform and in each
            // language, so the texts of the table can be compared as they are.
            EXPECT_EQ(voci[i]->shortcut().toString(QKeySequence::PortableText).toStdString(),
                      v.tasto);
            EXPECT_EQ(voci[i]->statusTip().toStdString(), v.suggerimento);
            EXPECT_EQ(voci[i]->isCheckable(), v.spunta) << v.testo;
            if (v.spunta) {
                EXPECT_TRUE(voci[i]->isChecked()) << v.testo;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Labels follow the schema.

TEST_F(FinestraPrincipale, EtichetteSeguonoLoSchemaConIlColoreDelloStato) {
    // The label follows the schema on the write itself, with no call to the window. The state
    // picks the colour: navy for keyed, maroon for calculated, black for empty. The number is
    // shown as degrees, minutes and tenths: 45.5 gives 45°30'.0N, and a negative longitude is
    // west.
    ImpostaValore(0, 0, 45.5, svInserito);
    EXPECT_EQ(L("lblPaLa")->text(), QStringLiteral("45°30'.0N"));
    EXPECT_EQ(ColoreTesto(L("lblPaLa")), QColor(0, 0, 128));
    ImpostaValore(3, 1, -170, svCalcolato);
    EXPECT_EQ(L("lblArLo")->text(), QStringLiteral("170°00'.0W"));
    EXPECT_EQ(ColoreTesto(L("lblArLo")), QColor(128, 0, 0));
    ImpostaValore(1, 5, 3, svCalcolato);
    EXPECT_EQ(L("lblMetodo")->text(), QStringLiteral("Equazione del Circolo Massimo"));
    EXPECT_EQ(ColoreTesto(L("lblMetodo")), QColor(128, 0, 0));
    // With the empty state the label shows the empty text of its type; the 0 passed here is not
    // shown as 0°.
    ImpostaValore(0, 0, 0, svVuoto);
    EXPECT_EQ(L("lblPaLa")->text().toStdString(), std::string(TestoVuoto(tvLatitudine)));
    EXPECT_EQ(ColoreTesto(L("lblPaLa")), Nero);
    // The longest texts of each column stay inside its frame.
    ImpostaValore(0, 1, -Gradi(179, 59) - 0.9 / 60, svInserito);
    ImpostaValore(3, 3, GiornoDaData(2026, 12, 31), svInserito);
    ImpostaValore(2, 4, -Gradi(179, 59) - 0.9 / 60, svCalcolato);
    EXPECT_EQ(L("lblPaLo")->text(), QStringLiteral("179°59'.9W"));
    EXPECT_LE(L("lblPaLo")->geometry().right(), 120);
    EXPECT_LE(L("lblArDataF")->geometry().right(), 496);
    EXPECT_LE(L("lblV2Lo")->geometry().right(), 376);
    QLabel* metodo = L("lblMetodo");
    EXPECT_LE(
        metodo->fontMetrics().horizontalAdvance(QStringLiteral("Equazione del Circolo Massimo")),
        metodo->width());
    EXPECT_LE(metodo->geometry().right(), 376);
    // A label inside its frame could still cut its text, so the text is also measured against the
    // label's own width.
    for (QLabel* l : {L("lblPaLo"), L("lblArDataF"), L("lblV2Lo")}) {
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
            << l->objectName().toStdString();
    }
}

// One caption at a time is bold: each selection must give the bold to the new caption and take it
// from the old one, and the second section of the status bar then shows the element's full name. A
// single click on a caption does no more than select, as the empty message list confirms.
TEST_F(FinestraPrincipale, SelezionaElementoGrassettoENome) {
    finestra->SelezionaElemento(3, 4);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{3, 4}));
    EXPECT_TRUE(L("lblArr_TmOra")->font().bold());
    EXPECT_FALSE(L("lblPar_La")->font().bold());
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("Ora di Greenwich di Arrivo"));
    finestra->SelezionaElemento(2, 5);  // no such element: nothing changes
    EXPECT_EQ(finestra->Selezione(), (TSelezione{3, 4}));
    Clicca(L("lblPer_Me"));
    EXPECT_EQ(finestra->Selezione(), (TSelezione{1, 5}));
    EXPECT_TRUE(L("lblPer_Me")->font().bold());
    EXPECT_FALSE(L("lblArr_TmOra")->font().bold());
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("Metodo per la spezzata"));
    // The bold caption is not cut.
    QLabel* me = L("lblPer_Me");
    EXPECT_LE(me->fontMetrics().horizontalAdvance(me->text()), me->width());
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// ---------------------------------------------------------------------------------------------
// The edit path.

TEST_F(FinestraPrincipale, ClicSuUnaLatitudineVuotaInserisceColoraERisolve) {
    Inserisci(0, 1, GenovaLon);
    Inserisci(3, 0, NewYorkLat);
    Inserisci(3, 1, NewYorkLon);
    ImpostaValore(1, 5, 2, svCalcolato);  // a broken line chosen before the edit
    // Set to true here so that the false checked at the end can only come from the edit.
    SchemaSalvato() = true;
    // The selection starts elsewhere, so finding it on (0, 0) later shows that the click on the
    // value moved it.
    finestra->SelezionaElemento(3, 3);
    // Takes the keypad's place without a dialog: it records each request the window makes and
    // gives back the queued answer. The answer has to be queued before the click.
    TastierinoScritto tastiera;
    tastiera.Rispondi(GenovaLat);
    Clicca(L("lblPaLa"));
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    const TRichiestaTastierino& r = tastiera.richieste[0];
    EXPECT_EQ(r.Tipo, tvLatitudine);
    // Nuovo tells the keypad whether it inserts or changes: true here because the latitude was
    // empty, false in the tests that click a value already keyed.
    EXPECT_TRUE(r.Nuovo);
    EXPECT_EQ(r.Riferimento, 0);
    EXPECT_EQ(r.Minimo, -90);
    EXPECT_EQ(r.Massimo, 90);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 0}));
    EXPECT_NEAR(Schema().Valori[0][0], GenovaLat, 1e-9);
    EXPECT_EQ(Schema().Stati[0][0], svInserito);
    EXPECT_EQ(L("lblPaLa")->text(), QStringLiteral("44°24'.0N"));
    EXPECT_EQ(ColoreTesto(L("lblPaLa")), QColor(0, 0, 128));
    EXPECT_EQ(StoriaModifiche()[0], (TModifica{0, 0}));
    EXPECT_FALSE(SchemaSalvato());
    // Metodo cleared, the passage solved.
    EXPECT_EQ(Schema().Stati[1][5], svVuoto);
    EXPECT_EQ(L("lblMetodo")->text(), QStringLiteral("Automatico"));
    // The two points are enough for the course and the great-circle distance: Rv and mo come out
    // calculated though neither speed nor time was given.
    EXPECT_EQ(Schema().Stati[1][0], svCalcolato);
    EXPECT_EQ(Schema().Stati[2][2], svCalcolato);
    EXPECT_EQ(ColoreTesto(L("lblRv")), QColor(128, 0, 0));
    EXPECT_EQ(L("lblMo")->text().toStdString(),
              FormattaValore(tvCammino, Schema().Valori[2][2], svCalcolato));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// Through the keypad dialog itself: the limits the window passes are the ones it checks.
TEST_F(FinestraPrincipale, ModificaConIlValoreAttualeELimitiDelTipo) {
    // The real keypad replaces the scripted one here, so the limits passed by the window are
    // applied by the code that checks them in the program.
    TfrmTast tastierino;
    tastierino.Installa();
    Inserisci(2, 0, 100);
    // Change: the keypad opens on the value; 10801 miles is past the distance limit.
    Tastiera t;
    RispondiTastierino(t, {"10801", "0", nullptr});
    Clicca(L("lblMl"));
    EXPECT_EQ(t.titolo, QStringLiteral("Tastierino: Modifica"));
    EXPECT_TRUE(t.apertaDopoOK);
    EXPECT_EQ(t.pannello, QStringLiteral("Verifica VALORE"));
    // The refused keypad was left with Esc, so the distance must still be the 100 it opened with.
    EXPECT_EQ(Schema().Valori[2][0], 100);
    // 0 hours is below the least time interval.
    Tastiera dt;
    RispondiTastierino(dt, {"0", "0", nullptr});
    Clicca(L("lblDt"));
    EXPECT_TRUE(dt.apertaDopoOK);
    EXPECT_EQ(Schema().Stati[2][1], svVuoto);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// A calculated value can be selected but not keyed over: the click moves the selection to (3, 0)
// and shows the message, and the value stays 10. ModificaConsentita gives the same rule: yes for
// the empty (3, 1), no for the calculated (3, 0).
TEST_F(FinestraPrincipale, ValoreCalcolatoRifiutato) {
    ImpostaValore(3, 0, 10, svCalcolato);
    Clicca(L("lblArLa"));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    EXPECT_EQ(m.Titolo, "Marivo: Modifica");
    EXPECT_EQ(m.Icone, "!");
    EXPECT_EQ(m.Pulsanti, "O");
    EXPECT_EQ(m.Testata, "Non puoi modificare un valore calcolato");
    EXPECT_EQ(Schema().Valori[3][0], 10);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{3, 0}));
    EXPECT_TRUE(ModificaConsentita(3, 1));
    EXPECT_FALSE(ModificaConsentita(3, 0));
}

TEST_F(FinestraPrincipale, CoordinateCoincidentiRifiutate) {
    Inserisci(0, 0, GenovaLat);
    Inserisci(0, 1, GenovaLon);
    // The arrival longitude is half a minute from the departure's, and the latitude keyed below is
    // 3 seconds away, or 0.05 minutes. Both differences are under a minute, so the two points
    // count as the same one.
    Inserisci(3, 1, GenovaLon + 0.5 / 60);
    TastierinoScritto tastiera;
    tastiera.Rispondi(GenovaLat + 3.0 / 3600);  // 44°24'03"N, within a minute
    Clicca(L("lblArLa"));
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Errore");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Le coordinate di partenza e di arrivo coincidono.");
    // The refusal comes before anything is stored: the element stays empty and the first entry of
    // the edit history is still the default one.
    EXPECT_EQ(Schema().Stati[3][0], svVuoto);
    EXPECT_EQ(StoriaModifiche()[0], TModifica{});
}

TEST_F(FinestraPrincipale, RisoluzioneFallitaRimetteIlValoreModificato) {
    Inserisci(2, 0, 2000);
    // A distance alone is not enough to derive the rest, but it is no error either: the solver
    // must accept it, so that the failure below is due to the edit alone.
    ASSERT_FALSE(Risolvi());
    TastierinoScritto tastiera;
    // 2000 miles in 10 hours need 200 knots, so the solver refuses. The window then puts the
    // edited element back as it was, empty, and leaves the keyed distance alone.
    tastiera.Rispondi(10);  // 200 knots: out of range
    Clicca(L("lblDt"));
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Fuori campo");
    EXPECT_EQ(Schema().Stati[2][1], svVuoto);
    EXPECT_EQ(Schema().Valori[2][1], 0);
    EXPECT_EQ(L("lblDt")->text().toStdString(), std::string(TestoVuoto(tvIntervallo)));
    EXPECT_EQ(ColoreTesto(L("lblDt")), Nero);
    EXPECT_EQ(Schema().Stati[2][0], svInserito);
}

// ---------------------------------------------------------------------------------------------
// The mouse.

TEST_F(FinestraPrincipale, MouseSuiValori) {
    PassaggioGenovaNewYork();
    messaggi.chiamate.clear();
    // Right button on a keyed value: selection, then the other formats.
    Clicca(L("lblPaLo"), Qt::RightButton);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 1}));
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Altri formati");
    EXPECT_EQ(messaggi.chiamate[0].Testata, FormatoDecimale(tvLongitudine, 0, 1));
    // Left on a great-circle value: the points module, the selection stays.
    int punti = 0;
    // The window reaches the other modules through these function members; putting a counter in
    // one shows when it would open that module without needing the module itself.
    finestra->Collegamenti.ApriPunti = [&punti] { ++punti; };
    Clicca(L("lblV1La"));
    EXPECT_EQ(punti, 1);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 1}));
    // Middle on a great-circle value acts as the right button.
    Clicca(L("lblMo"), Qt::MiddleButton);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{2, 2}));
    EXPECT_EQ(messaggi.chiamate.back().Testata, FormatoDecimale(tvCammino, 2, 2));
    // lblMetodo: left the points module; right the summary only with a broken line.
    int riepiloghi = 0;
    // This hook is not a member of the window and would outlive the test, while the lambda counts
    // in a local variable. The previous hook is kept here and put back below.
    auto precedente = ImpostaApriRiepilogo([&riepiloghi] { ++riepiloghi; });
    Clicca(L("lblMetodo"));
    EXPECT_EQ(punti, 2);
    // The passage was solved without a broken line, so the method is empty and there is no summary
    // to show. Once the method is set below, both the middle button and a double click on the
    // caption open it.
    Clicca(L("lblMetodo"), Qt::RightButton);
    EXPECT_EQ(riepiloghi, 0);
    ImpostaValore(1, 5, 1, svCalcolato);
    Clicca(L("lblMetodo"), Qt::MiddleButton);
    EXPECT_EQ(riepiloghi, 1);
    DoppioClic(L("lblPer_Me"));
    EXPECT_EQ(riepiloghi, 2);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{1, 5}));
    ImpostaApriRiepilogo(precedente);
    // Counts the messages so far, so that the last check can tell that opening the keypad added
    // none.
    const std::size_t prima = messaggi.chiamate.size();
    // Middle on a keyed value acts as the left button: the keypad, for a change.
    TastierinoScritto tastiera;
    Clicca(L("lblArLa"), Qt::MiddleButton);
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    EXPECT_FALSE(tastiera.richieste[0].Nuovo);
    EXPECT_EQ(tastiera.richieste[0].Valore, NewYorkLat);
    EXPECT_EQ(messaggi.chiamate.size(), prima);
}

TEST_F(FinestraPrincipale, PuntiECartaSoloConUnCircoloMassimo) {
    // Without a great circle each of the three requests gives a message and opens nothing, whether
    // or not the hook is set. Once the passage is solved the same commands call the hooks, and the
    // message count stays at three.
    int punti = 0, carta = 0;
    Clicca(L("lblRi"));  // no hook yet: the message alone
    finestra->Collegamenti.ApriPunti = [&punti] { ++punti; };
    finestra->Collegamenti.ApriCarta = [&carta] { ++carta; };
    finestra->Punti();
    finestra->Carta();
    EXPECT_EQ(Titoli(), (std::vector<std::string>{"Marivo: Modulo Punti", "Marivo: Modulo Punti",
                                                  "Marivo: Modulo Carta"}));
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Niente da calcolare.");
    EXPECT_EQ(messaggi.chiamate[2].Testata, "Niente da visualizzare.");
    EXPECT_EQ(punti + carta, 0);
    PassaggioGenovaNewYork();
    B("hsPunti")->Click();
    B("hsCarta")->Click();
    EXPECT_EQ(punti, 1);
    EXPECT_EQ(carta, 1);
    EXPECT_EQ(messaggi.chiamate.size(), 3u);
}

TEST_F(FinestraPrincipale, DoppioClicSulleDidascalie) {
    TastierinoScritto tastiera;
    DoppioClic(L("lblArr_tfDel"));
    EXPECT_EQ(finestra->Selezione(), (TSelezione{3, 3}));
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    EXPECT_EQ(tastiera.richieste[0].Tipo, tvData);
    EXPECT_TRUE(tastiera.richieste[0].Nuovo);
    // A great-circle caption: the points module.
    DoppioClic(L("lblPer_V2Lo"));
    // The caption is selected even though the module cannot open, since there is no solved passage
    // yet.
    EXPECT_EQ(finestra->Selezione(), (TSelezione{2, 4}));
    EXPECT_EQ(Titoli(), std::vector<std::string>{"Marivo: Modulo Punti"});
    // The right button on a caption does nothing.
    Clicca(L("lblPar_Lo"), Qt::RightButton);
    EXPECT_EQ(finestra->Selezione(), (TSelezione{2, 4}));
}

TEST_F(FinestraPrincipale, StatiDiCopiaConIColoriDelleDidascalie) {
    QLabel* partenza = L("lblPartenza");
    const QColor attesi[] = {QColor(128, 0, 0), QColor(0, 0, 128), Nero};
    const TCopiaGruppo stati[] = {cgValori, cgFormati, cgEsclusa};
    // Each click moves the group one step round the cycle: excluded, values, formats, excluded
    // again. The caption's colour shows the step: maroon, navy, black.
    for (int i = 0; i < 3; ++i) {
        Clicca(partenza);
        EXPECT_EQ(finestra->StatiCopia()[0], stati[i]);
        EXPECT_EQ(ColoreTesto(partenza), attesi[i]);
    }
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgEsclusa, cgEsclusa, cgEsclusa}));
    // The panel's background moves each group from its own state.
    Clicca(L("lblArrivo"));
    QWidget* pannello = Trova(finestra.get(), QStringLiteral("pnlPaPeRa"));
    Clicca(pannello, Qt::LeftButton, QPoint(250, 140));
    // The arrival was one step ahead after the click above, and it stays one step ahead: the panel
    // moves each group by one step and does not set them all alike. The clicks with the right and
    // the middle button below do the same.
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgValori, cgValori, cgFormati}));
    Clicca(pannello, Qt::RightButton, QPoint(60, 80));  // inside a white frame: background too
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgFormati, cgFormati, cgEsclusa}));
    Clicca(pannello, Qt::MiddleButton, QPoint(2, 2));
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgEsclusa, cgEsclusa, cgValori}));
    EXPECT_EQ(ColoreTesto(L("lblArrivo")), QColor(128, 0, 0));
    // Group captions ignore the middle button; the right one only on "Percorso".
    Clicca(L("lblPercorso"), Qt::MiddleButton);
    Clicca(L("lblPartenza"), Qt::RightButton);
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgEsclusa, cgEsclusa, cgValori}));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// The events a label receives, by type.
class EventiEtichetta : public QObject {
  public:
    std::map<QEvent::Type, int> conteggi;
    bool eventFilter(QObject*, QEvent* e) override {
        ++conteggi[e->type()];
        // False lets the event go on to the label: the filter counts and does not change what
        // happens.
        return false;
    }
};

TEST_F(FinestraPrincipale, RiscrittureSenzaCambiamentiNonToccanoLeEtichette) {
    PassaggioGenovaNewYork();
    // Makes the departure latitude calculated, so that writing it again as keyed further down
    // changes its colour and nothing else.
    ImpostaValore(elPaLa, Valore(elPaLa), svCalcolato);
    // Delivers the repaints still pending from the setup before the filters are installed;
    // otherwise they would be counted below.
    QCoreApplication::processEvents();
    EventiEtichetta eventi;
    std::vector<QLabel*> etichette;
    for (const auto& riga : NomiValori) {
        for (const char* nome : riga) {
            if (!nome) continue;
            etichette.push_back(L(nome));
            etichette.back()->installEventFilter(&eventi);
        }
    }
    // Every element written again with its own value and state: nothing for a label to do.
    AggiornaSchema();
    EXPECT_FALSE(Risolvi());
    // The whole map is compared while it is still untouched: the lookups with [] below add an
    // entry of 0 for a type that never came.
    EXPECT_EQ(eventi.conteggi, (std::map<QEvent::Type, int>{}));
    // A new colour alone repaints the label (Qt tells it of its new foreground role as a palette
    // change), without a new size.
    ImpostaValore(elPaLa, Valore(elPaLa), svInserito);
    EXPECT_EQ(ColoreTesto(L("lblPaLa")), QColor(0, 0, 128));
    EXPECT_EQ(eventi.conteggi[QEvent::PaletteChange], 1);
    EXPECT_EQ(eventi.conteggi[QEvent::Resize], 0);
    // The palette change arrives at once, but the repaint waits for the event loop, so the paint
    // can be counted only after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(eventi.conteggi[QEvent::Paint], 1);
    for (QLabel* l : etichette) l->removeEventFilter(&eventi);
}

TEST_F(FinestraPrincipale, ValoriCortiOccupanoLaLoroColonna) {
    // A click beside the short text of an empty speed still reaches the value, not the panel.
    QWidget* pannello = Trova(finestra.get(), QStringLiteral("pnlPaPeRa"));
    // The labels are wider than a short text: lblVp starts at 180 and is at least 82 wide, so it
    // reaches x = 261 and takes a click at 258. In the same way lblPaLo covers 52 to 116, lblDt
    // 308 to 372 and lblArLa 428 to 492.
    EXPECT_EQ(pannello->childAt(258, 45), L("lblVp"));
    EXPECT_EQ(pannello->childAt(114, 45), L("lblPaLo"));
    EXPECT_EQ(pannello->childAt(370, 45), L("lblDt"));
    EXPECT_EQ(pannello->childAt(490, 27), L("lblArLa"));
    ImpostaValore(1, 1, 12, svInserito);
    EXPECT_EQ(pannello->childAt(258, 45), L("lblVp"));
}

// Every value label as large as Qt makes a label for its text (and as wide as its column at
// least), whatever the value, its kind and its state: the sizes the window works out itself are
// Qt's.
TEST_F(FinestraPrincipale, ValoriGrandiQuantoIlLoroTesto) {
    // The least width of a value label in each group. They are the widths that keep a short text
    // clickable over its whole column.
    constexpr int minime[4] = {65, 82, 65, 65};
    // Each number goes into each element whether or not it makes sense there: negatives, huge and
    // tiny values and some close to a rounding step give texts of very different lengths, for
    // instance -0.05/60, half a tenth of a minute below zero.
    const double valori[] = {0,     0.5,    -1,      7.25,      -45.5,   89.99999,    -179.99,
                             999,   1234.5, -17.125, 24,        99999.9, 731000.25,   1e16,
                             -1e16, 1e-9,   11.111,  3652059.0, 700000,  -0.05 / 60.0};
    for (const double v : valori) {
        for (const std::int8_t stato : {svInserito, svCalcolato, svVuoto}) {
            for (int g = 0; g < 4; ++g) {
                for (int e = 0; e < 6; ++e) {
                    // Skips the missing element and Metodo, which is not sized by this rule.
                    if (!NomiValori[g][e] || (g == 1 && e == 5)) continue;
                    ImpostaValore(g, e, v, stato);
                    QLabel* l = L(NomiValori[g][e]);
                    const QSize qt = l->sizeHint();
                    ASSERT_EQ(l->size(), QSize(std::max(qt.width(), minime[g]), qt.height()))
                        << NomiValori[g][e] << " " << l->text().toStdString();
                }
            }
        }
    }
}

// The right button on "Percorso" shows the detail of the route once it has been calculated and is
// silent before that. Unlike the left button it leaves the copy state alone, hence the three
// groups still excluded.
TEST_F(FinestraPrincipale, DettaglioPercorsoSoloConRiCalcolato) {
    Clicca(L("lblPercorso"), Qt::RightButton);
    EXPECT_TRUE(messaggi.chiamate.empty());
    PassaggioGenovaNewYork();
    Clicca(L("lblPercorso"), Qt::RightButton);
    EXPECT_EQ(Titoli(), std::vector<std::string>{"Marivo: Percorso"});
    EXPECT_EQ(finestra->StatiCopia(), (std::array{cgEsclusa, cgEsclusa, cgEsclusa}));
}

TEST_F(FinestraPrincipale, SfondoDellaFinestraLaRidimensiona) {
    finestra->resize(700, 400);
    // The window system may apply a new size later, so the test waits for it before clicking at
    // points that exist only in the wider window.
    ASSERT_TRUE(AttendiFinche([&] { return Client()->width() == 700; }));
    // x = 650 lies beyond the 505 pixels of the panel, on the bare background. The left button
    // brings the window back to its own size; the right button, tested below, also moves it to the
    // bottom right corner of the screen.
    Clicca(Client(), Qt::LeftButton, QPoint(650, 100));
    EXPECT_EQ(Client()->size(), QSize(505, 24 + 171 + 21));
    // A click on the bars is not the window's background.
    finestra->resize(700, 400);
    ASSERT_TRUE(AttendiFinche([&] { return Client()->width() == 700; }));
    Clicca(Trova(finestra.get(), QStringLiteral("pnlIco")), Qt::LeftButton, QPoint(600, 10));
    Clicca(Trova(finestra.get(), QStringLiteral("hhSts")), Qt::RightButton, QPoint(600, 10));
    EXPECT_EQ(Client()->width(), 700);
    Clicca(Client(), Qt::RightButton, QPoint(650, 100));
    EXPECT_EQ(Client()->size(), QSize(505, 216));
    const QRect area = finestra->screen()->availableGeometry();
    EXPECT_EQ(finestra->frameGeometry().right(), area.right());
    EXPECT_EQ(finestra->frameGeometry().bottom(), area.bottom());
}

// ---------------------------------------------------------------------------------------------
// Hints.

TEST_F(FinestraPrincipale, SuggerimentiDelleEtichetteAlPassaggioDelMouse) {
    // Moves the mouse twice, so that the label also gets a move inside its own area after the one
    // that enters it, then reads the hint from the status bar.
    auto sopra = [&](const char* nome) {
        QLabel* l = L(nome);
        QTest::mouseMove(l, QPoint(2, 2));
        QTest::mouseMove(l, QPoint(3, 3));
        return finestra->TestoStato(1).toStdString();
    };
    EXPECT_EQ(sopra("lblPar_Lo"), "Longitudine di Partenza");
    EXPECT_EQ(sopra("lblPaLa"), "[Click] Inserisci un nuovo valore");
    EXPECT_EQ(sopra("lblRi"), "[Click] Visualizzi il modulo Punti");
    EXPECT_EQ(sopra("lblMetodo"), "Richiami il modulo Punti");
    EXPECT_EQ(sopra("lblPercorso"), "[Click] Selezioni per la copia");
    PassaggioGenovaNewYork();
    ImpostaValore(1, 5, 1, svCalcolato);
    // The hints depend on what a click would do at that moment: a keyed value can be changed or
    // shown in other formats, a calculated arrival time only shown, and Metodo offers the summary
    // once a broken line has been chosen.
    EXPECT_EQ(sopra("lblPaLa"),
              "[Click] Modifichi il valore; [Click-Ds] Visualizzi altri formati.");
    EXPECT_EQ(sopra("lblArOraF"), "[Click-Ds] Visualizzi altri formati");
    EXPECT_EQ(sopra("lblV2Lo"),
              "[Click] Visualizzi il modulo Punti; [Click-Ds] Visualizzi altri formati.");
    EXPECT_EQ(sopra("lblMetodo"),
              "[Click] Richiami il modulo Punti; [Click-Ds] Visualizzi il riepilogo della "
              "spezzata.");
    EXPECT_EQ(sopra("lblPercorso"),
              "[Click] Selezioni per la copia; [Click-Ds] Visualizzi DLat, DLon e DLatC.");
    EXPECT_EQ(sopra("lblPer_mo"), "Cammino Ortodromico");
    // The longest hint fits in the status bar beside the start file's name.
    QWidget* stato = Trova(finestra.get(), QStringLiteral("hhSts"));
    // The width of the first section as the status bar works it out: 58 at least, or the name's
    // width plus 8. The hint starts 4 pixels after it and must end 2 before the bar's right edge.
    const int sezione0 =
        std::max(58, stato->fontMetrics().horizontalAdvance(QStringLiteral("marivo.dat")) + 8);
    EXPECT_LE(sezione0 + 4 +
                  stato->fontMetrics().horizontalAdvance(
                      QStringLiteral("[Click] Richiami il modulo Punti; [Click-Ds] "
                                     "Visualizzi il riepilogo della spezzata.")),
              stato->width() - 2);
}

TEST_F(FinestraPrincipale, SuggerimentiDelProgrammaNelleDestinazioni) {
    TSuggerimenti& hub = finestra->Suggerimenti();
    EXPECT_EQ(TSuggerimenti::Attivo(), &hub);
    std::vector<QString> altra;
    // A new destination is given the current hint at once, so it does not stay blank until the
    // mouse moves. The number returned is what removes it later.
    const int numero = hub.AggiungiDestinazione([&altra](const QString& t) { altra.push_back(t); });
    ASSERT_EQ(altra.size(), 1u);
    EXPECT_EQ(altra[0], hub.TestoMostrato());
    // Over a control: its hint, or its nearest parent's.
    QTest::mouseMove(B("hsCopia"), QPoint(5, 5));
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("<Ctrl+Ins> Copi lo schema negli appunti"));
    EXPECT_EQ(altra.back(), finestra->TestoStato(1));
    QTest::mouseMove(Trova(finestra.get(), QStringLiteral("pnlPaPeRa")), QPoint(250, 150));
    EXPECT_EQ(finestra->TestoStato(1),
              QStringLiteral("[Click] Selezioni tutto lo schema per la copia"));
    QTest::mouseMove(L("lblArrivo"), QPoint(2, 2));
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("[Click] Selezioni per la copia"));
    QTest::mouseMove(Trova(finestra.get(), QStringLiteral("hhSts")), QPoint(300, 5));
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("Barra di stato"));
    // A menu item's hint arrives as a status tip; an empty one brings back "Sposta il mouse".
    QStatusTipEvent voce(QStringLiteral("Esci dal programma"));
    QCoreApplication::sendEvent(finestra->menuBar(), &voce);
    EXPECT_EQ(altra.back(), QStringLiteral("Esci dal programma"));
    QStatusTipEvent vuota{QString()};
    QCoreApplication::sendEvent(finestra->menuBar(), &vuota);
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("Sposta il mouse"));
    EXPECT_EQ(altra.back(), QStringLiteral("Sposta il mouse"));
    hub.RimuoviDestinazione(numero);
    const std::size_t n = altra.size();
    // After the removal the window's own status bar still gets the new text, while the list of the
    // removed destination no longer grows.
    hub.Imposta(QStringLiteral("altro"));
    EXPECT_EQ(altra.size(), n);
    EXPECT_EQ(finestra->TestoStato(1), QStringLiteral("altro"));
}

// ---------------------------------------------------------------------------------------------
// Keys.

struct Movimento {
    // One case: from selection da, the key with its modifiers must lead to selection a. The name
    // goes into the output of a failure.
    const char* nome;
    TSelezione da;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    TSelezione a;
    friend void PrintTo(const Movimento& m, std::ostream* os) { *os << m.nome; }
};

class Movimenti : public FinestraPrincipale, public ::testing::WithParamInterface<Movimento> {};

TEST_P(Movimenti, SpostaLaSelezioneAlRilascio) {
    const Movimento& m = GetParam();
    finestra->SelezionaElemento(m.da.Gruppo, m.da.Elemento);
    // Press and release are sent apart because the window acts on the release: the selection must
    // still be the old one while the key is down.
    SoloPremi(finestra.get(), m.tasto, m.modificatori);
    EXPECT_EQ(finestra->Selezione(), m.da) << "acted on the press";
    SoloRilascia(finestra.get(), m.tasto, m.modificatori);
    EXPECT_EQ(finestra->Selezione(), m.a);
    EXPECT_TRUE(L(NomiDidascalie[m.a.Gruppo][m.a.Elemento])->font().bold());
    EXPECT_TRUE(messaggi.chiamate.empty());
}

const Qt::KeyboardModifiers Nessuno{};
// Left and right move between groups on the same row, up and down within a group, and both wrap
// around. Group 2 has five elements, so the Metodo row serves both route columns: up from (2, 0)
// and down from (2, 4) reach (1, 5), and right from there goes to the arrival. Page up and page
// down go to the ends of a group, Home and End to groups 0 and 3. Alt alone blocks the move; Ctrl,
// Shift and Ctrl with Alt do not.
INSTANTIATE_TEST_SUITE_P(
    Tasti, Movimenti,
    ::testing::Values(
        Movimento{"sinistra_gira", {0, 0}, Qt::Key_Left, Nessuno, {3, 0}},
        Movimento{"destra_gira", {3, 2}, Qt::Key_Right, Nessuno, {0, 2}},
        Movimento{"su_gira", {0, 0}, Qt::Key_Up, Nessuno, {0, 5}},
        Movimento{"giu_gira", {3, 5}, Qt::Key_Down, Nessuno, {3, 0}},
        Movimento{"su_da_ml_al_metodo", {2, 0}, Qt::Key_Up, Nessuno, {1, 5}},
        Movimento{"giu_da_v2_al_metodo", {2, 4}, Qt::Key_Down, Nessuno, {1, 5}},
        Movimento{"destra_dal_metodo_all_arrivo", {1, 5}, Qt::Key_Right, Nessuno, {3, 5}},
        Movimento{"sinistra_dall_arrivo_al_metodo", {3, 5}, Qt::Key_Left, Nessuno, {1, 5}},
        Movimento{"destra_nel_percorso", {1, 2}, Qt::Key_Right, Nessuno, {2, 2}},
        Movimento{"pagina_giu_nel_gruppo_2", {2, 1}, Qt::Key_PageDown, Nessuno, {2, 4}},
        Movimento{"pagina_giu", {1, 0}, Qt::Key_PageDown, Nessuno, {1, 5}},
        Movimento{"pagina_su", {3, 4}, Qt::Key_PageUp, Nessuno, {3, 0}},
        Movimento{"inizio", {2, 3}, Qt::Key_Home, Nessuno, {0, 3}},
        Movimento{"fine", {1, 4}, Qt::Key_End, Nessuno, {3, 4}},
        Movimento{"fine_dal_metodo", {1, 5}, Qt::Key_End, Nessuno, {3, 5}},
        Movimento{"maiuscole", {0, 0}, Qt::Key_Left, Qt::ShiftModifier, {3, 0}},
        Movimento{"ctrl_come_altro", {0, 0}, Qt::Key_Down, Qt::ControlModifier, {0, 1}},
        Movimento{"ctrl_alt_come_altro",
                  {0, 0},
                  Qt::Key_Right,
                  Qt::ControlModifier | Qt::AltModifier,
                  {1, 0}},
        Movimento{"alt_da_solo_niente", {0, 0}, Qt::Key_Left, Qt::AltModifier, {0, 0}},
        Movimento{"tastierino_numerico", {0, 0}, Qt::Key_Down, Qt::KeypadModifier, {0, 1}}));

TEST_F(FinestraPrincipale, RilascioSenzaLaSuaPressioneIgnorato) {
    // The press went to a dialog that it closed: its release is not the window's.
    SoloRilascia(finestra.get(), Qt::Key_Down);
    SoloRilascia(finestra.get(), Qt::Key_Return);
    // A Down that was accepted would have moved the selection to (0, 1).
    EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 0}));
}

struct TastoCopia {
    const char* nome;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    std::array<TCopiaGruppo, 3> atteso;
    friend void PrintTo(const TastoCopia& t, std::ostream* os) { *os << t.nome; }
};

class TastiCopia : public FinestraPrincipale, public ::testing::WithParamInterface<TastoCopia> {};

// The modifiers are those held when the key went down, whichever is let go first.
TEST_P(TastiCopia, StatoSeguente) {
    const TastoCopia& t = GetParam();
    // Runs twice, releasing the key first and then the modifiers first. In the second case the
    // modifiers are already up when the key's release arrives, so a window that read them then
    // would act differently.
    for (const bool modificatoriPrima : {false, true}) {
        finestra->ImpostaStatoCopia(0, cgEsclusa);
        finestra->ImpostaStatoCopia(1, cgEsclusa);
        // The third group starts from the last step, so the cases also cover the return to
        // excluded.
        finestra->ImpostaStatoCopia(2, cgFormati);
        Accordo(finestra.get(), t.tasto, t.modificatori, modificatoriPrima);
        EXPECT_EQ(finestra->StatiCopia(), t.atteso) << modificatoriPrima;
        EXPECT_EQ(finestra->Selezione(), (TSelezione{0, 0})) << modificatoriPrima;
    }
}

// Alt with F1, F2 or F3 moves one group a step: from excluded, excluded, formats, Alt+F3 gives
// three times excluded. Ctrl+F3 moves the three together, giving values, values, excluded. Alt+F1
// with Shift and Ctrl+F1 must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Tasti, TastiCopia,
    ::testing::Values(
        TastoCopia{"alt_f1", Qt::Key_F1, Qt::AltModifier, {cgValori, cgEsclusa, cgFormati}},
        TastoCopia{"alt_f2", Qt::Key_F2, Qt::AltModifier, {cgEsclusa, cgValori, cgFormati}},
        TastoCopia{"alt_f3", Qt::Key_F3, Qt::AltModifier, {cgEsclusa, cgEsclusa, cgEsclusa}},
        TastoCopia{"ctrl_f3", Qt::Key_F3, Qt::ControlModifier, {cgValori, cgValori, cgEsclusa}},
        TastoCopia{"maiusc_alt_f1",
                   Qt::Key_F1,
                   Qt::ShiftModifier | Qt::AltModifier,
                   {cgEsclusa, cgEsclusa, cgFormati}},
        TastoCopia{"ctrl_f1", Qt::Key_F1, Qt::ControlModifier, {cgEsclusa, cgEsclusa, cgFormati}}));

TEST_F(FinestraPrincipale, InvioApreIlTastierinoOIPunti) {
    int punti = 0;
    finestra->Collegamenti.ApriPunti = [&punti] { ++punti; };
    PassaggioGenovaNewYork();
    // Four calculated elements of the great circle, Metodo among them: on these Enter opens the
    // points module, where on a keyed value it opens the keypad for a change.
    for (const TSelezione s :
         {TSelezione{1, 2}, TSelezione{1, 5}, TSelezione{2, 3}, TSelezione{2, 4}}) {
        finestra->SelezionaElemento(s.Gruppo, s.Elemento);
        Tasto(Qt::Key_Return);
    }
    EXPECT_EQ(punti, 4);
    finestra->SelezionaElemento(3, 1);
    TastierinoScritto tastiera;
    // The Enter of the numeric pad is another key code and carries its own modifier; it must act
    // like Return.
    Tasto(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(tastiera.richieste.size(), 1u);
    EXPECT_EQ(tastiera.richieste[0].Tipo, tvLongitudine);
    EXPECT_FALSE(tastiera.richieste[0].Nuovo);
    EXPECT_EQ(punti, 4);
    EXPECT_TRUE(messaggi.chiamate.empty());
}

// ---------------------------------------------------------------------------------------------
// Commands.

TEST_F(FinestraPrincipale, CopiaMetteLoSchemaNegliAppunti) {
    Inserisci(0, 0, GenovaLat);
    Inserisci(0, 1, GenovaLon);
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    finestra->Copia();  // nothing selected: refused, the clipboard untouched
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Copia");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Nessun elemento dello schema selezionato:");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));

    // One click takes the departure from excluded to values, which is enough for the copy to be
    // accepted.
    Clicca(L("lblPartenza"));
    B("hsCopia")->Click();
    // Only the selected group is written, its empty elements included, with lines ending in CR LF.
    // The superscript 1 marks the keyed values and is explained below the rule; there is no note
    // for calculated values because none was copied.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "PARTENZA: \r\n"
              "\tLat = 44°24'.0N \u00B9\r\n"
              "\tLon = 8°56'.0E \u00B9\r\n"
              "\ttf =   :  :  \r\n"
              "\tdel =   -  -20  \r\n"
              "\tTm =   :  :  \r\n"
              "\tdel =   -  -20  \r\n"
              "_______\r\n"
              "\u00B9  Valore inserito\r\n");
    const QMimeData* dati = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(dati, nullptr);
    // Plain text is the one format offered, so another program cannot pick a richer one.
    EXPECT_EQ(dati->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
}

// A label's text goes to the clipboard. A widget without text and a null pointer both give false,
// and the clipboard must then keep what it had.
TEST(Appunti, CopiaTestoControllo) {
    QLabel etichetta(QStringLiteral("45°30'.0N"));
    EXPECT_TRUE(CopiaTestoControllo(&etichetta));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("45°30'.0N"));
    QWidget vuoto;
    EXPECT_FALSE(CopiaTestoControllo(&vuoto));
    EXPECT_FALSE(CopiaTestoControllo(nullptr));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("45°30'.0N"));
}

TEST_F(FinestraPrincipale, AltriFormatiDellaSelezione) {
    finestra->SelezionaElemento(0, 2);
    finestra->AltriFormatiSelezione();  // empty: silent
    EXPECT_TRUE(messaggi.chiamate.empty());
    // Times of day are held in hours, so 14.5 is half past two in the afternoon; the message gives
    // the decimal form as its heading and the derived one as its text.
    Inserisci(0, 2, 14.5);
    B("hsAFmt")->Click();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    const TMessaggio& m = messaggi.chiamate[0];
    EXPECT_EQ(m.Titolo, "Marivo: Altri formati");
    EXPECT_EQ(m.Testata, "14.5 ore");
    EXPECT_EQ(m.Testo, FormatoDerivato(tvOra, 0, 2));
}

TEST_F(FinestraPrincipale, OraDataChiedePrimaDiInserire) {
    messaggi.Rispondi(mrNO);
    B("hsOra")->Click();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Ora/Data");
    EXPECT_EQ(Schema().Stati[0][2], svVuoto);
    EXPECT_EQ(Schema().Stati[0][3], svVuoto);
    // Replaces the system clock with a fixed moment. The clock counts in days, so the time is a
    // fraction of one: 14.5 / 24 becomes 14:30:00, and the whole part gives the date.
    ImpostaOrologio([] { return GiornoDaData(2026, 5, 4) + 14.5 / 24; });
    messaggi.Rispondi(mrSI);
    A("mnuZ_Ora")->trigger();
    EXPECT_EQ(L("lblPaOraF")->text(), QStringLiteral("14:30:00"));
    EXPECT_EQ(L("lblPaDataF")->text(), QStringLiteral("04-05-2026"));
    EXPECT_EQ(ColoreTesto(L("lblPaDataF")), QColor(0, 0, 128));
}

TEST_F(FinestraPrincipale, ScriviELeggiIlFileDAvvio) {
    // Gives the test a program folder of its own, so that the start file is written and read
    // there.
    CartellaProva cartella;
    PassaggioGenovaNewYork();
    SchemaSalvato() = false;
    messaggi.Rispondi(mrSI);
    B("hsSalva")->Click();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Scrivi");
    EXPECT_EQ(messaggi.chiamate[0].Pulsanti, "SN");
    EXPECT_EQ(messaggi.chiamate[0].Predefinito, "N");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "Sovrascrivi il file d'avvio..");
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("File d'avvio"));
    EXPECT_EQ(cartella.Leggi("MARIVO.DAT").size(), 315u);
    EXPECT_TRUE(SchemaSalvato());
    // Keeps the texts shown before the schema is cleared, to compare them with those that come
    // back from the file.
    const QString lat = L("lblPaLa")->text();
    const QString mo = L("lblMo")->text();

    // Saved: no question.
    finestra->Scrivi();
    EXPECT_EQ(messaggi.chiamate.size(), 1u);

    AzzeraSchema();
    SchemaSalvato() = false;
    // Puts another name in the status bar, so that finding "marivo.dat" after the reading shows
    // that Leggi wrote it.
    finestra->ImpostaTestoStato(0, QStringLiteral("MARI-001.DAT"));
    messaggi.Rispondi(mrSI);
    B("hsApri")->Click();
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[1].Titolo, "Marivo: Leggi");
    EXPECT_EQ(messaggi.chiamate[1].Testata, "Sovrascrivi lo schema attuale..");
    EXPECT_EQ(messaggi.chiamate[1].Pulsanti, "SN");
    EXPECT_EQ(finestra->TestoStato(0), QStringLiteral("marivo.dat"));
    EXPECT_EQ(L("lblPaLa")->text(), lat);
    EXPECT_EQ(L("lblMo")->text(), mo);
    EXPECT_EQ(ColoreTesto(L("lblMo")), QColor(128, 0, 0));
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("File d'avvio"));
}

TEST_F(FinestraPrincipale, ScriviELeggiSiFermanoSenzaSI) {
    CartellaProva cartella;
    // No and Cancel must have the same effect: no file written, no schema replaced and no
    // description shown. Two questions for each answer make the four messages counted at the end.
    for (const std::uint8_t risposta : {mrNO, mrAnnulla}) {
        Inserisci(0, 0, 10);
        // Needed for the question to appear at all: with a saved schema both commands go ahead
        // without asking.
        SchemaSalvato() = false;
        messaggi.Rispondi(risposta);
        finestra->Scrivi();
        EXPECT_FALSE(std::filesystem::exists(cartella.Percorso("MARIVO.DAT")));
        EXPECT_EQ(finestra->Descrizione(), QString());
        messaggi.Rispondi(risposta);
        finestra->Leggi();
        EXPECT_EQ(Schema().Valori[0][0], 10);
        EXPECT_EQ(finestra->Descrizione(), QString());
    }
    EXPECT_EQ(messaggi.chiamate.size(), 4u);
}

TEST_F(FinestraPrincipale, ErroriDelFileDAvvioNellaStriscia) {
    CartellaProva cartella;
    finestra->Leggi();  // no start file: no message
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("Errore nella lettura del file."));
    // Points the program at a folder that does not exist, so the writing must fail; the folder of
    // the test is put back afterwards.
    ImpostaCartellaProgramma(cartella.Percorso("manca/"));
    finestra->Scrivi();
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("Errore nella scrittura del file."));
    ImpostaCartellaProgramma(cartella.Cartella());
}

// A damaged start file: the error shows in the description strip only, and the schema shown stays.
TEST_F(FinestraPrincipale, UnFileDAvvioGuastoSoloNellaStriscia) {
    CartellaProva cartella;
    PassaggioGenovaNewYork();
    ASSERT_TRUE(SalvaSchema(std::string(NomeAvvio), mfScrittura));
    // A start file is 315 bytes long; one byte less is enough for the reading to refuse it.
    cartella.Scrivi("MARIVO.DAT", cartella.Leggi("MARIVO.DAT").substr(0, 314));
    const QString lat = L("lblPaLa")->text();
    messaggi.chiamate.clear();
    finestra->Leggi();
    EXPECT_TRUE(messaggi.chiamate.empty());
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("Errore nella lettura del file."));
    EXPECT_EQ(finestra->TestoStato(0), QStringLiteral("marivo.dat"));
    EXPECT_EQ(L("lblPaLa")->text(), lat);
    // The refused file must leave the schema as it was too, not just the label that shows it.
    EXPECT_EQ(Schema().Valori[0][0], GenovaLat);
}

// Nothing can be created in the program directory: the opening error, and the strip says the
// start file was not written.
TEST_F(FinestraPrincipale, ScriviDoveNonSiPuoCreareNulla) {
    CartellaProva cartella;
    // Makes the named step of writing a file fail for as long as this object lives.
    const GuastoFile guasto("crea temporaneo");
    SchemaSalvato() = true;  // no question first
    finestra->Scrivi();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(messaggi.chiamate[0], {"Marivo: Archivio", "!", "O", "O",
                                              "Errore nel'apertura del file.", "", ""});
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("Errore nella scrittura del file."));
    EXPECT_FALSE(std::filesystem::exists(cartella.Percorso("MARIVO.DAT")));
}

// A case of "Azzera": the saved flag and the answer given, then what is expected: the question,
// its buttons, whether the schema was cleared and whether the start file was written.
struct Azzeramento {
    const char* nome;
    bool salvato;
    std::uint8_t risposta;
    const char* domanda;
    const char* pulsanti;
    bool azzerato;
    bool scritto;
    friend void PrintTo(const Azzeramento& a, std::ostream* os) { *os << a.nome; }
};

class Azzeramenti : public FinestraPrincipale, public ::testing::WithParamInterface<Azzeramento> {};

TEST_P(Azzeramenti, DomandeERisposte) {
    const Azzeramento& a = GetParam();
    CartellaProva cartella;
    int nascosti = 0;
    // The other modules show data from the schema, so they must be hidden once when it is cleared
    // and left alone when it is not.
    finestra->Collegamenti.NascondiModuli = [&nascosti] { ++nascosti; };
    PassaggioGenovaNewYork();
    RegistraModifica(0, 0);
    SchemaSalvato() = a.salvato;
    messaggi.Rispondi(a.risposta);
    B("hsAzzera")->Click();
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Azzera");
    EXPECT_EQ(messaggi.chiamate[0].Testata, a.domanda);
    EXPECT_EQ(messaggi.chiamate[0].Pulsanti, a.pulsanti);
    // The default button is the one that loses nothing: No when the question is just whether to
    // clear, Cancel when it also offers to save.
    EXPECT_EQ(messaggi.chiamate[0].Predefinito, a.salvato ? "N" : "A");
    EXPECT_EQ(Schema().Stati[0][0] == svVuoto, a.azzerato);
    EXPECT_EQ(StoriaModifiche()[0] == TModifica{}, a.azzerato);
    EXPECT_EQ(nascosti, a.azzerato ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(cartella.Percorso("MARIVO.DAT")), a.scritto);
    if (a.azzerato) {
        EXPECT_EQ(L("lblPaLa")->text().toStdString(), std::string(TestoVuoto(tvLatitudine)));
        EXPECT_EQ(L("lblMo")->text().toStdString(), std::string(TestoVuoto(tvCammino)));
    }
}

const char* const DomandaSalva = "Salvare lo schema nel file d'avvio prima di azzerare..";
// With unsaved data Yes saves and then clears, No clears without writing the file and Cancel
// leaves things as they are. With a saved schema the question has two buttons, and Yes clears
// without writing again.
INSTANTIATE_TEST_SUITE_P(
    Casi, Azzeramenti,
    ::testing::Values(
        Azzeramento{"non_salvato_annulla", false, mrAnnulla, DomandaSalva, "SNA", false, false},
        Azzeramento{"non_salvato_no", false, mrNO, DomandaSalva, "SNA", true, false},
        Azzeramento{"non_salvato_si", false, mrSI, DomandaSalva, "SNA", true, true},
        Azzeramento{"salvato_no", true, mrNO, "Azzerare tutto..", "SN", false, false},
        Azzeramento{"salvato_si", true, mrSI, "Azzerare tutto..", "SN", true, false}));

// "Azzera.." with a save asked for that fails: the error, and the schema stays as it was.
TEST_F(FinestraPrincipale, AzzeraConSalvataggioFallitoNonAzzera) {
    CartellaProva cartella;
    int nascosti = 0;
    finestra->Collegamenti.NascondiModuli = [&nascosti] { ++nascosti; };
    PassaggioGenovaNewYork();
    SchemaSalvato() = false;
    messaggi.Rispondi(mrSI);
    {
        // The fault lasts for this block alone, so the checks that follow run with files working
        // normally.
        const GuastoFile guasto("crea temporaneo");
        B("hsAzzera")->Click();
    }
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[0].Testata,
              "Salvare lo schema nel file d'avvio prima di azzerare..");
    ControllaMessaggio(messaggi.chiamate[1], {"Marivo: Archivio", "!", "O", "O",
                                              "Errore nel'apertura del file.", "", ""});
    EXPECT_EQ(Schema().Valori[0][0], GenovaLat);
    EXPECT_NE(Schema().Stati[0][0], svVuoto);
    EXPECT_EQ(nascosti, 0);
    // The save did not take place, so the schema must still count as unsaved; otherwise the next
    // "Azzera" would no longer offer to save it.
    EXPECT_FALSE(SchemaSalvato());
    EXPECT_EQ(finestra->Descrizione(), QStringLiteral("Errore nella scrittura del file."));
}

TEST_F(FinestraPrincipale, IconeEStatusNascondonoLeBarre) {
    EXPECT_EQ(Client()->size(), QSize(505, 216));
    QWidget* pannello = Trova(finestra.get(), QStringLiteral("pnlPaPeRa"));
    QWidget* stato = Trova(finestra.get(), QStringLiteral("hhSts"));
    EXPECT_EQ(pannello->pos(), QPoint(0, 24));
    // The status bar sits right under the panel: 24 + 171 = 195.
    EXPECT_EQ(stato->geometry(), QRect(0, 195, 505, 21));

    B("hsSts")->Click();
    EXPECT_FALSE(finestra->StatusVisibile());
    // Button, menu item and bar show the same state, and whichever is used must bring the others
    // along; the test uses the button for one bar and the menu for the other.
    EXPECT_FALSE(A("mnuO_Sts")->isChecked());
    EXPECT_FALSE(B("hsSts")->Down());
    EXPECT_FALSE(stato->isVisible());
    EXPECT_EQ(Client()->height(), 24 + 171);

    A("mnuO_Ico")->trigger();
    EXPECT_FALSE(finestra->IconeVisibili());
    EXPECT_EQ(pannello->pos(), QPoint(0, 0));
    EXPECT_EQ(Client()->height(), 171);

    // These calls set a state rather than switch it, and they must update the buttons and the menu
    // items as well.
    finestra->ImpostaIcone(true);
    finestra->ImpostaStatus(true);
    EXPECT_TRUE(B("hsSts")->Down());
    EXPECT_TRUE(B("hsIco")->Down());
    EXPECT_TRUE(A("mnuO_Ico")->isChecked());
    EXPECT_EQ(Client()->height(), 216);
    EXPECT_EQ(stato->geometry(), QRect(0, 195, 505, 21));
}

TEST_F(FinestraPrincipale, GradienteColoriEAltreFinestre) {
    std::vector<bool> altre;
    // Registers another window's function. It is called on each change with the new state and not
    // at the moment it is added: the list holds a single false after the first switch.
    finestra->AggiungiColoreGradiente([&altre](bool g) { altre.push_back(g); });
    EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(240, 240, 240));
    auto* stato = Trova<TShadeHeader>(finestra.get(), QStringLiteral("hhSts"));
    ASSERT_NE(stato, nullptr);
    EXPECT_EQ(stato->ColorSteps(), 12);
    // The bars switch by their gradient style and plain colour; painted, the plain look is one
    // colour from top to bottom, the shaded one goes from light to silver.
    auto aspetto = [&](bool gradiente) {
        // Checks the properties of the bars and also the painted pixels: shaded, a point near the
        // top must be lighter than one near the bottom; plain, both must be exactly the flat
        // colour.
        const QColor colore = gradiente ? QColor(240, 240, 240) : QColor(192, 192, 192);
        const TGradientStyle stile = gradiente ? gsSVert : gsNone;
        EXPECT_EQ(stato->GradientStyle(), stile);
        EXPECT_EQ(stato->Color(), colore);
        const QImage barra = stato->grab().toImage();
        for (const TShadeSpeed* b : finestra->findChildren<TShadeSpeed*>()) {
            EXPECT_EQ(b->GradientStyle(), stile) << b->objectName().toStdString();
            EXPECT_EQ(b->Color(), colore) << b->objectName().toStdString();
        }
        const QImage pulsante = B("hsCarta")->grab().toImage();
        if (gradiente) {
            EXPECT_GT(barra.pixelColor(300, 2).red(), barra.pixelColor(300, 18).red());
            EXPECT_GT(pulsante.pixelColor(1, 2).red(), pulsante.pixelColor(1, 21).red());
        } else {
            EXPECT_EQ(barra.pixelColor(300, 2), colore);
            EXPECT_EQ(barra.pixelColor(300, 18), colore);
            EXPECT_EQ(pulsante.pixelColor(1, 2), colore);
            EXPECT_EQ(pulsante.pixelColor(1, 21), colore);
        }
    };
    aspetto(true);
    A("mnuO_Gradiente")->trigger();
    EXPECT_FALSE(finestra->Gradiente());
    EXPECT_EQ(altre, std::vector<bool>{false});
    for (const char* nome : {"pnlIco", "pnlPaPeRa"}) {
        EXPECT_EQ(
            Trova(finestra.get(), QString::fromLatin1(nome))->palette().color(QPalette::Window),
            QColor(192, 192, 192))
            << nome;
    }
    aspetto(false);
    finestra->ImpostaGradiente(true);
    EXPECT_TRUE(A("mnuO_Gradiente")->isChecked());
    EXPECT_EQ(altre, (std::vector<bool>{false, true}));
    EXPECT_EQ(finestra->palette().color(QPalette::Window), QColor(240, 240, 240));
    aspetto(true);
}

// Section 0 of the status bar is 58 pixels wide for a short name and wide enough for a long one,
// so that an archive name is not cut; the divider is the grey and white pair of lines.
TEST_F(FinestraPrincipale, SezioneDelFileLargaQuantoIlNome) {
    auto* stato = Trova<TShadeHeader>(finestra.get(), QStringLiteral("hhSts"));
    ASSERT_NE(stato, nullptr);
    // On the flat silver background the grey and white pair can be looked for by exact colour.
    finestra->ImpostaGradiente(false);
    // Finds the divider in the picture of the bar by scanning one row, and returns the x of its
    // white line, or -1 if there is none. For a section 58 wide the grey line is at 57 and the
    // white one at 58.
    auto divisorio = [stato] {
        const QImage img = stato->grab().toImage();
        for (int x = 1; x + 1 < img.width() - 1; ++x) {
            if (img.pixelColor(x, 10) == QColor(128, 128, 128) &&
                img.pixelColor(x + 1, 10) == QColor(255, 255, 255))
                return x + 1;
        }
        return -1;
    };
    finestra->ImpostaTestoStato(0, QStringLiteral("a"));
    EXPECT_EQ(divisorio(), 58);
    const QString lungo = QStringLiteral("MARI-123.DAT  con un nome lungo");
    finestra->ImpostaTestoStato(0, lungo);
    EXPECT_EQ(finestra->TestoStato(0), lungo);
    EXPECT_EQ(divisorio(), stato->fontMetrics().horizontalAdvance(lungo) + 8);
    // Makes sure that the long name really went past the least width of 58, without which the
    // check above would prove little.
    EXPECT_GT(divisorio(), 100);
    // The sections beyond the two are not there.
    finestra->ImpostaTestoStato(2, QStringLiteral("fuori"));
    EXPECT_EQ(finestra->TestoStato(2), QString());
    EXPECT_EQ(stato->SectionCount(), 2);
}

TEST_F(FinestraPrincipale, SuggerimentoLungoTagliatoConIPuntiniDopoUnNomeDArchivio) {
    auto* stato = Trova<TShadeHeader>(finestra.get(), QStringLiteral("hhSts"));
    const QString lungo = QStringLiteral(
        "[Click] Richiami il modulo Punti; [Click-Ds] Visualizzi il riepilogo della spezzata.");
    finestra->ImpostaTestoStato(0, QStringLiteral("MARI-001.DAT"));
    finestra->ImpostaTestoStato(1, lungo);
    // The program reads the hint whole; the bar shows what its room holds, and the tip the rest.
    EXPECT_EQ(finestra->TestoStato(1), lungo);
    // SectionText gives the text as drawn, shortened if need be, while TestoStato gives it as it
    // was set.
    const QString mostrato = stato->SectionText(1);
    EXPECT_TRUE(mostrato.endsWith(QChar(0x2026))) << mostrato.toStdString();
    const TSezione s = stato->Disposizione()[1];
    // The same margins as in the hints test: 4 pixels before the text and 2 after it.
    EXPECT_LE(stato->fontMetrics().horizontalAdvance(mostrato) + 4, s.Right - s.Left - 2);
    EXPECT_EQ(stato->toolTip(), lungo);
    // Back to the start file's name, the section has room again.
    finestra->ImpostaTestoStato(0, QStringLiteral("a"));
    finestra->ImpostaTestoStato(1, QStringLiteral("Sposta il mouse"));
    EXPECT_EQ(stato->SectionText(1), "Sposta il mouse");
}

// The whole path of the file to open, in the share folder of an installed program.
TEST_F(FinestraPrincipale, GuidaETutore) {
    // The messages only name the path to open, built from this folder and the file's name, so the
    // test does not need the files to be there.
    ImpostaCartellaDati("/usr/share/marivo/");
    B("hsGuida")->Click();
    A("mnuG_Tut")->trigger();
    ASSERT_EQ(messaggi.chiamate.size(), 2u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Guida");
    EXPECT_EQ(messaggi.chiamate[0].Icone, "I");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "/usr/share/marivo/GUIDA.HTM");
    EXPECT_EQ(messaggi.chiamate[0].Testo,
              "Usa un browser qualunque per aprire il file e consultare la guida");
    EXPECT_EQ(messaggi.chiamate[1].Titolo, "Marivo: Tutore");
    EXPECT_EQ(messaggi.chiamate[1].Testata, "/usr/share/marivo/TUTORE.HTM");
    EXPECT_EQ(messaggi.chiamate[1].Testo,
              "Usa un browser qualunque per aprire il file e consultare il tutore");
}

TEST_F(FinestraPrincipale, F1ComeIlPulsanteDellaGuida) {
    ImpostaCartellaDati("/opt/marivo/");
    // The menu gives Ctrl+F1 to the guide; plain F1 is a key of the window itself and must do what
    // the icon does.
    Tasto(Qt::Key_F1);
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Guida");
    EXPECT_EQ(messaggi.chiamate[0].Testata, "/opt/marivo/GUIDA.HTM");
    // With Shift the key is no command of this window.
    Tasto(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(messaggi.chiamate.size(), 1u);
}

TEST_F(FinestraPrincipale, UscitaRichiestaMaiChiusaDaSola) {
    int richieste = 0;
    QObject::connect(finestra.get(), &TfrmMarivo::uscitaRichiesta, [&richieste] { ++richieste; });
    // Closing is refused and turned into a request: the window emits the signal and stays open.
    // With the icon, the menu item and Ctrl+X this makes the four requests counted below.
    EXPECT_FALSE(finestra->close());
    EXPECT_TRUE(finestra->isVisible());
    B("hsEsc")->Click();
    A("mnuF_Esci")->trigger();
    // A menu shortcut works only in the active window, so the test waits for that before it sends
    // Ctrl+X.
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    Tasto(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(richieste, 4);
    // After this call the window closes for real and no longer emits the request, so the count
    // stays at four.
    finestra->ConsentiChiusura();
    EXPECT_TRUE(finestra->close());
    EXPECT_EQ(richieste, 4);
}

TEST_F(FinestraPrincipale, CollegamentiDelleAltreFinestre) {
    std::vector<std::string> fatti;
    // With no function set, these commands must do nothing and show no message, unlike the points
    // and chart commands, which explain why they cannot open.
    B("hsFile")->Click();  // nothing set yet: nothing happens
    B("hsPorti")->Click();
    A("mnuF_ImportaGpx")->trigger();
    A("mnuG_Inf")->trigger();
    finestra->Collegamenti.ApriArchivio = [&fatti] { fatti.emplace_back("archivio"); };
    finestra->Collegamenti.ApriPorti = [&fatti] { fatti.emplace_back("porti"); };
    finestra->Collegamenti.ImportaGpx = [&fatti] { fatti.emplace_back("gpx"); };
    finestra->Collegamenti.MostraInfo = [&fatti] { fatti.emplace_back("info"); };
    B("hsFile")->Click();
    B("hsPorti")->Click();
    A("mnuF_ImportaGpx")->trigger();
    B("hsInfo")->Click();
    EXPECT_EQ(fatti, (std::vector<std::string>{"archivio", "porti", "gpx", "info"}));
    EXPECT_TRUE(messaggi.chiamate.empty());
}

TEST_F(FinestraPrincipale, FinestraNellAngoloInBassoADestra) {
    finestra->move(10, 10);
    B("hsFinestra")->Click();
    const QRect area = finestra->screen()->availableGeometry();
    EXPECT_EQ(finestra->frameGeometry().bottomRight(), area.bottomRight());
    EXPECT_EQ(Client()->size(), QSize(505, 216));
    // Without the corner: moved up only when it reaches below the screen.
    finestra->move(20, area.bottom() - 50);
    finestra->DisponiFinestra(true, false);
    EXPECT_EQ(finestra->frameGeometry().bottom(), area.bottom());
    EXPECT_EQ(finestra->frameGeometry().left(), 20);
    finestra->move(20, 30);
    // A window that already fits, with neither option asked for, must stay where it was put.
    finestra->DisponiFinestra(false, false);
    EXPECT_EQ(finestra->frameGeometry().topLeft(), QPoint(20, 30));
}

}  // namespace
