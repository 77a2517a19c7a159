/*
 * Drives the keypad dialog with key presses and clicks, and checks what it shows, when it closes
 * and what it hands back. Where a result matters, the test calls Tastierino, which does not return
 * until the dialog closes, so the steps to perform inside are handed to QuandoModale first. Other
 * tests call Prepara and look at the form directly. Two tables run through parameterised fixtures:
 * typed entries with their outcome, and the look of each kind. The SchemaSalvato flag starts true
 * and drops when an entry is accepted, and messaggi collects the messages raised on the way.
 */
#include "interfaccia/corredo/Mar_Tast.h"
#include "interfaccia/corredo/Messaggi.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "Attrezzi.h"
#include "Supporto.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadePls.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/schema/Tempo.h"

namespace {

// Holds one keypad, installed as the one Tastierino opens, and finds its controls by object name.
// Renaming a control in the dialog therefore breaks these tests when they run, not when they
// compile.
class Tastiera : public StatoPulito {
  protected:
    void SetUp() override {
        StatoPulito::SetUp();
        // Set after the base SetUp, so that its preparation cannot undo it. It has to start true:
        // an accepted entry is recognised by the flag going false, and a refused or cancelled one
        // by the flag staying as it was.
        SchemaSalvato() = true;
        tastierino.Installa();
    }

    QLabel* Etichetta(const char* nome) { return Trova<QLabel>(&tastierino, nome); }
    // Fields count from 0 to 2, left to right. The index is not checked, so a larger one would
    // read past the names.
    TCampoNumerico* Campo(int i) {
        static const char* nomi[] = {"seUno", "seDue", "seTre"};
        return Trova<TCampoNumerico>(&tastierino, nomi[i]);
    }
    TShadePulsante* Pulsante(const char* nome) { return Trova<TShadePulsante>(&tastierino, nome); }
    QString Pannello() { return Etichetta("pnlIns")->text(); }
    // The colour tells the state of the panel: black for a new value, dark blue for a change, red
    // after a refused entry.
    QColor ColorePannello() { return Etichetta("pnlIns")->palette().color(QPalette::WindowText); }

    // Replaces a field's text as the user does: select all, then type.
    static void Digita(TCampoNumerico* campo, const QString& testo) {
        // The field needs the focus and a full selection, so that the typed text replaces the old
        // text instead of being added to it.
        campo->setFocus();
        campo->selectAll();
        // Typing an empty string would send no key at all and leave the old text in place, so the
        // selection is deleted instead.
        if (testo.isEmpty()) {
            QTest::keyClick(campo, Qt::Key_Delete);
        } else {
            QTest::keyClicks(campo, testo);
        }
    }

    // The same object serves each opening within a test, so a test can also see what one opening
    // leaves behind for the next.
    TfrmTast tastierino;
};

// ---------------------------------------------------------------------------------------------
// Entries typed into the open keypad, confirmed with Enter.

struct Voce {
    // Doubles as the name of the generated test, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest asks.
    const char* nome;
    // The kind by number: 0 latitude, 1 longitude, 2 time of day, 3 date, 4 course, 5 speed, 6
    // distance, 7 time interval, 8 number of points.
    int tipo;
    // True for a new value, false for a change of an existing one.
    bool nuovo;
    // The limits come first and the starting value third. The rows are filled by position, so a
    // swap would compile without a word.
    double minimo, massimo, valore;
    std::array<const char*, 3> campi;  // typed texts; nullptr leaves a field as it opened
    const char* lettera;  // the hemisphere letter to reach by clicking; nullptr: as opened
    const char* parola;   // the failure word; nullptr when the entry passes
    double atteso;        // the value handed back when it passes
    const char* fuoco;    // the focused control after a failure
    bool zero = false;    // the zero rule refuses it: its message follows
    friend void PrintTo(const Voce& v, std::ostream* os) { *os << v.nome; }
};

// What one run of the keypad left behind. The panel, its colour and the focus are recorded only
// when Enter left the keypad open; after an accepted entry they keep their defaults.
struct Esito {
    bool risultato = false;
    double valore = 0;
    // Taken right after Enter, before the Escape that closes a refused keypad, so it separates a
    // refusal from an acceptance.
    bool apertoDopoOK = false;
    QString pannello;
    QColor colore;
    QString fuoco;
};

class Voci : public Tastiera, public ::testing::WithParamInterface<Voce> {
  protected:
    // Types one row into the keypad and reports the outcome. The script is registered before
    // Tastierino is called, since that call blocks until the dialog closes. The lambda may hold e
    // and v by reference because both outlive the call.
    Esito Inserisci(const Voce& v) {
        Esito e;
        // Tastierino both reads the starting value from here and writes the accepted one back, so
        // after a refusal it must still equal v.valore.
        e.valore = v.valore;
        QuandoModale([&](QWidget* m) {
            for (int i = 0; i < 3; ++i) {
                if (v.campi[i]) Digita(Campo(i), QString::fromUtf8(v.campi[i]));
            }
            if (v.lettera) {
                TShadePulsante* segno = Pulsante("hbSegno");
                // Two clicks are enough to reach either letter: with no letter shown the first
                // gives N, and from a letter one click gives the opposite. The limit keeps a wrong
                // letter in the table from looping forever; the check below then reports it. For
                // example, lat_sud opens at 45.5 with N and needs one click for S.
                for (int i = 0; i < 2 && segno->Caption() != v.lettera; ++i) Clicca(segno);
                EXPECT_EQ(segno->Caption(), v.lettera);
            }
            PremiTasto(m, Qt::Key_Return);
            e.apertoDopoOK = m->isVisible();
            // An accepted entry has closed the dialog, so there is no refusal to record and
            // nothing left to cancel.
            if (!e.apertoDopoOK) return;
            e.pannello = Pannello();
            e.colore = ColorePannello();
            if (QWidget* f = m->focusWidget()) e.fuoco = f->objectName();
            // A refused keypad stays open, and without this Escape the Tastierino call below would
            // not return.
            PremiTasto(m, Qt::Key_Escape);
        });
        e.risultato = Tastierino(v.tipo, v.nuovo, 0, v.minimo, v.massimo, e.valore);
        return e;
    }
};

// A row with a failure word must leave everything as it was: keypad open, value untouched, flag
// still true. A row without one must close the keypad, hand the value back and clear the flag.
TEST_P(Voci, PassaOFallisceConLaSuaParola) {
    const Voce v = GetParam();
    const Esito e = Inserisci(v);
    if (v.parola) {
        EXPECT_TRUE(e.apertoDopoOK);
        EXPECT_EQ(e.pannello.toStdString(), std::string("Verifica ") + v.parola);
        EXPECT_EQ(e.colore, QColor(255, 0, 0));
        // The focus goes to the control to correct: the field out of its range, the hemisphere
        // button for SEGNO, or the first field when the parts are fine one by one but the whole
        // value is refused.
        EXPECT_EQ(e.fuoco.toStdString(), v.fuoco);
        EXPECT_FALSE(e.risultato);
        EXPECT_EQ(e.valore, v.valore);  // untouched
        EXPECT_TRUE(SchemaSalvato());
        // Only the zero rule speaks.
        ASSERT_EQ(messaggi.chiamate.size(), v.zero ? 1u : 0u);
        if (v.zero) {
            EXPECT_EQ(messaggi.chiamate[0].Titolo, "Marivo: Errore");
        }
    } else {
        EXPECT_FALSE(e.apertoDopoOK);
        EXPECT_TRUE(e.risultato);
        // Degrees built from minutes and seconds carry rounding, so they are compared with a
        // tolerance: 12, 15 and 36 give 12 + 15/60 + 36/3600 = 12.26.
        EXPECT_NEAR(e.valore, v.atteso, 1e-12);
        EXPECT_FALSE(SchemaSalvato());
    }
}

constexpr double Lat = 90, Lon = 180;
// For the rows that press Enter without typing, where a zero that nobody wrote has to be refused.
const std::array<const char*, 3> nessuno{nullptr, nullptr, nullptr};

// Rows sit on both sides of a limit. A part out of range is named by its own word: 10 59 60 fails
// with PRIMI. Parts that pass alone can fail together with VALORE: 90 0 30 is about 90.008, above
// 90. A course accepts 360 0 0 but not 360 0 1. Interval decimals count as written, so 25 and 250
// both mean .25, while 2 means .2. The day 29-2 passes in 2004 and 2000 but not in 1900 or 2005,
// and an empty day counts as 1.
INSTANTIATE_TEST_SUITE_P(
    PerTipo, Voci,
    ::testing::Values(
        // latitude
        Voce{"lat_zero_confermato",
             0,
             true,
             -Lat,
             Lat,
             0,
             {"0", nullptr, nullptr},
             nullptr,
             nullptr,
             0,
             ""},
        Voce{"lat_senza_segno",
             0,
             true,
             -Lat,
             Lat,
             0,
             {"10", "30", nullptr},
             nullptr,
             "SEGNO",
             0,
             "hbSegno"},
        Voce{"lat_nord", 0, true, -Lat, Lat, 0, {"10", "30", nullptr}, "N", nullptr, 10.5, ""},
        Voce{"lat_sud",
             0,
             false,
             -Lat,
             Lat,
             45.5,
             {"12", "15", "36"},
             "S",
             nullptr,
             -(12 + 15.6 / 60),
             ""},
        Voce{"lat_90_0_30",
             0,
             false,
             -Lat,
             Lat,
             45.5,
             {"90", "0", "30"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"lat_90", 0, false, -Lat, Lat, 45.5, {"90", "0", "0"}, nullptr, nullptr, 90, ""},
        Voce{"lat_59_60",
             0,
             false,
             -Lat,
             Lat,
             45.5,
             {"10", "59", "60"},
             nullptr,
             "PRIMI",
             0,
             "seDue"},
        Voce{"lat_91",
             0,
             false,
             -Lat,
             Lat,
             45.5,
             {"91", nullptr, nullptr},
             nullptr,
             "GRADI",
             0,
             "seUno"},
        Voce{"lat_limite_minimo",
             0,
             false,
             20,
             60,
             45.5,
             {"19", "59", "59"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        // longitude
        Voce{"lon_181",
             1,
             false,
             -Lon,
             Lon,
             12.5,
             {"181", nullptr, nullptr},
             nullptr,
             "GRADI",
             0,
             "seUno"},
        Voce{"lon_ovest", 1, false, -Lon, Lon, 12.5, {"170", "30", "0"}, "W", nullptr, -170.5, ""},
        Voce{"lon_180_0_1",
             1,
             false,
             -Lon,
             Lon,
             12.5,
             {"180", "0", "1"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"lon_zero_senza_conferma", 1, true, -Lon, Lon, 0, nessuno, nullptr, "VALORE", 0,
             "seUno", true},
        Voce{"rotta_zero_senza_conferma", 4, true, 0, 0, 0, nessuno, nullptr, "VALORE", 0, "seUno",
             true},
        Voce{"ora_zero_senza_conferma",
             2,
             false,
             0,
             0,
             0,
             {nullptr, "0", nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno",
             true},
        Voce{"rotta_zero_confermato",
             4,
             true,
             0,
             0,
             0,
             {"0", nullptr, nullptr},
             nullptr,
             nullptr,
             0,
             ""},
        // time of day
        Voce{"ora_24", 2, true, 0, 0, 0, {"24", nullptr, nullptr}, nullptr, "ORE", 0, "seUno"},
        Voce{"ora_minuti_60",
             2,
             true,
             0,
             0,
             0,
             {"23", "60", nullptr},
             nullptr,
             "MINUTI",
             0,
             "seDue"},
        Voce{
            "ora_secondi_60", 2, true, 0, 0, 0, {"23", "59", "60"}, nullptr, "SECONDI", 0, "seTre"},
        Voce{"ora_14_30", 2, true, 0, 0, 0, {"14", "30", "0"}, nullptr, nullptr, 14.5, ""},
        Voce{"ora_mezzanotte_confermata",
             2,
             false,
             0,
             0,
             14.5,
             {"0", "0", "0"},
             nullptr,
             nullptr,
             0,
             ""},
        // date
        Voce{"data_29_02_2004",
             3,
             true,
             0,
             0,
             0,
             {"29", "2", "2004"},
             nullptr,
             nullptr,
             static_cast<double>(GiornoDaData(2004, 2, 29)),
             ""},
        Voce{"data_29_02_2005",
             3,
             true,
             0,
             0,
             0,
             {"29", "2", "2005"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"data_31_04_2005",
             3,
             true,
             0,
             0,
             0,
             {"31", "4", "2005"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"data_30_02_2004",
             3,
             true,
             0,
             0,
             0,
             {"30", "2", "2004"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"data_29_02_1900",
             3,
             true,
             0,
             0,
             0,
             {"29", "2", "1900"},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"data_29_02_2000",
             3,
             true,
             0,
             0,
             0,
             {"29", "2", "2000"},
             nullptr,
             nullptr,
             static_cast<double>(GiornoDaData(2000, 2, 29)),
             ""},
        Voce{
            "data_giorno_32", 3, true, 0, 0, 0, {"32", "1", "2005"}, nullptr, "GIORNO", 0, "seUno"},
        Voce{"data_giorno_0", 3, true, 0, 0, 0, {"0", "1", "2005"}, nullptr, "GIORNO", 0, "seUno"},
        Voce{"data_mese_13", 3, true, 0, 0, 0, {"5", "13", "2005"}, nullptr, "MESE", 0, "seDue"},
        Voce{"data_anno_1899", 3, true, 0, 0, 0, {"5", "3", "1899"}, nullptr, "ANNO", 0, "seTre"},
        Voce{"data_giorno_vuoto_vale_il_minimo",
             3,
             true,
             0,
             0,
             0,
             {"", "3", "2006"},
             nullptr,
             nullptr,
             static_cast<double>(GiornoDaData(2006, 3, 1)),
             ""},
        // course
        Voce{"rotta_360", 4, true, 0, 0, 0, {"360", "0", "0"}, nullptr, nullptr, 360, ""},
        Voce{"rotta_360_0_1", 4, true, 0, 0, 0, {"360", "0", "1"}, nullptr, "VALORE", 0, "seUno"},
        Voce{"rotta_361", 4, true, 0, 0, 0, {"361", "0", "0"}, nullptr, "GRADI", 0, "seUno"},
        Voce{"rotta_59_60", 4, true, 0, 0, 0, {"10", "59", "60"}, nullptr, "PRIMI", 0, "seDue"},
        Voce{"rotta_235_45", 4, false, 0, 0, 10, {"235", "45", "0"}, nullptr, nullptr, 235.75, ""},
        // speed
        Voce{"velocita_0_9", 5, true, 0, 0, 0, {"0", "9", nullptr}, nullptr, "VALORE", 0, "seUno"},
        Voce{"velocita_12_3", 5, true, 0, 0, 0, {"12", "3", nullptr}, nullptr, nullptr, 12.3, ""},
        Voce{"velocita_1_0", 5, false, 0, 0, 12.3, {"1", "0", nullptr}, nullptr, nullptr, 1, ""},
        // distance
        Voce{"cammino_10800_1",
             6,
             true,
             1,
             10800,
             0,
             {"10800", "1", nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"cammino_10800",
             6,
             true,
             1,
             10800,
             0,
             {"10800", "0", nullptr},
             nullptr,
             nullptr,
             10800,
             ""},
        Voce{"cammino_0_5",
             6,
             true,
             1,
             10800,
             0,
             {"0", "5", nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        Voce{"cammino_99999",
             6,
             true,
             1,
             10800,
             0,
             {"99999", "0", nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        // time interval: the decimals as typed
        Voce{"intervallo_5_5",
             7,
             true,
             0.1,
             999.999,
             0,
             {"5", "5", nullptr},
             nullptr,
             nullptr,
             5.5,
             ""},
        Voce{"intervallo_5_25",
             7,
             true,
             0.1,
             999.999,
             0,
             {"5", "25", nullptr},
             nullptr,
             nullptr,
             5.25,
             ""},
        Voce{"intervallo_5_250",
             7,
             true,
             0.1,
             999.999,
             0,
             {"5", "250", nullptr},
             nullptr,
             nullptr,
             5.25,
             ""},
        Voce{"intervallo_5_2",
             7,
             true,
             0.1,
             999.999,
             0,
             {"5", "2", nullptr},
             nullptr,
             nullptr,
             5.2,
             ""},
        Voce{"intervallo_999_999",
             7,
             true,
             0.1,
             999.999,
             0,
             {"999", "999", nullptr},
             nullptr,
             nullptr,
             999.999,
             ""},
        Voce{"intervallo_0_0",
             7,
             true,
             0.1,
             999.999,
             0,
             {"0", "0", nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno"},
        // number of points
        Voce{"punti_0", 8, true, 1, 99, 0, {"0", nullptr, nullptr}, nullptr, "VALORE", 0, "seUno"},
        Voce{"punti_50", 8, true, 1, 99, 0, {"50", nullptr, nullptr}, nullptr, nullptr, 50, ""},
        Voce{"punti_oltre_il_massimo",
             8,
             false,
             2,
             20,
             5,
             {"25", nullptr, nullptr},
             nullptr,
             "VALORE",
             0,
             "seUno"}),
    [](const ::testing::TestParamInfo<Voce>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------------------------
// The zero rule.

TEST_F(Tastiera, ZeroSenzaConfermaMostraIlMessaggioERestaAperto) {
    // A new latitude opens at 0, and nobody has typed that 0 yet, so the first Enter must be
    // refused.
    double v = 0;
    QString pannello;
    bool aperto = false;
    QuandoModale([&](QWidget* m) {
        PremiTasto(m, Qt::Key_Return);
        pannello = Pannello();
        // Read before the second Enter, which closes the keypad.
        aperto = m->isVisible();
        // Typing 0 in the first field confirms the zero.
        Digita(Campo(0), "0");
        PremiTasto(m, Qt::Key_Return);
    });
    // True although v was 0 before and after: for a new value, a confirmed zero is a result.
    EXPECT_TRUE(Tastierino(tvLatitudine, true, 0, -90, 90, v));
    EXPECT_TRUE(aperto);
    EXPECT_EQ(pannello, "Verifica VALORE");
    ASSERT_EQ(messaggi.chiamate.size(), 1u);
    ControllaMessaggio(
        messaggi.chiamate[0],
        {"Marivo: Errore", "!", "O", "O", "Scrivi 0 (zero) per indicare il valore nullo.", "", ""});
    EXPECT_EQ(v, 0);
}

// Whichever control has the focus, even the shaded OK or Annulla button, one Enter is one check
// (on its release) and one Esc one cancel: the buttons answer neither key as it goes down.
TEST_F(Tastiera, InvioEdEscUnaVoltaAncheSuiPulsanti) {
    // The four starting points are a field, both closing buttons and the hemisphere button, since
    // a focused button could answer Enter or Esc by itself.
    for (const char* fuoco : {"seUno", "hbOK", "hbAnnulla", "hbSegno"}) {
        // Emptied on each pass, so that the count of one below belongs to this control alone.
        messaggi.chiamate.clear();
        double v = 0;
        bool aperto = false;
        int rifiuti = 0;
        // The slot writes to a counter that lives for one pass of the loop, hence the disconnect
        // before the pass ends. It counts the cancels: two would mean that a button and the keypad
        // both answered the same Esc.
        const QMetaObject::Connection c =
            QObject::connect(&tastierino, &QDialog::rejected, [&rifiuti] { ++rifiuti; });
        QuandoModale([&](QWidget* m) {
            Trova(m, QString::fromLatin1(fuoco))->setFocus();
            // Press and release are sent apart, so that the test can look in between: no message
            // yet after the press, one after the release.
            SoloPremi(m, Qt::Key_Return);
            EXPECT_TRUE(messaggi.chiamate.empty()) << fuoco;
            SoloRilascia(m, Qt::Key_Return);  // the zero message, once
            aperto = m->isVisible();
            // The refusal has moved the focus to the first field, so it is put back before Esc is
            // tried on the same control.
            Trova(m, QString::fromLatin1(fuoco))->setFocus();
            SoloPremi(m, Qt::Key_Escape);
            EXPECT_TRUE(m->isVisible()) << fuoco;
            SoloRilascia(m, Qt::Key_Escape);
        });
        EXPECT_FALSE(Tastierino(tvLatitudine, true, 0, -90, 90, v)) << fuoco;
        QObject::disconnect(c);
        EXPECT_TRUE(aperto) << fuoco;
        EXPECT_EQ(messaggi.chiamate.size(), 1u) << fuoco;
        EXPECT_EQ(rifiuti, 1) << fuoco;
    }
    // With these two off the buttons leave Enter and Esc to the keypad. Switched on, they would
    // answer too, and one key could count twice.
    EXPECT_FALSE(Trova<TShadeButton>(&tastierino, "hbOK")->Confirm());
    EXPECT_FALSE(Trova<TShadeButton>(&tastierino, "hbAnnulla")->Cancel());
}

// "Gradiente" switches the keypad's buttons between bands and plain colour; OK and Annulla show
// their kinds' glyphs, Reset its own.
TEST_F(Tastiera, PulsantiSfumatiOMonocolore) {
    EXPECT_EQ(Pulsante("hbOK")->Glyph(), GlifoKind(bkOK, Pulsante("hbOK")->devicePixelRatioF()));
    EXPECT_EQ(Pulsante("hbAnnulla")->Glyph(),
              GlifoKind(bkCancel, Pulsante("hbAnnulla")->devicePixelRatioF()));
    EXPECT_EQ(Pulsante("hsBkSp")->Glyph(),
              GlifoComando(glRipristina, Pulsante("hsBkSp")->devicePixelRatioF()));
    // Without a focus of its own, a click on Reset leaves the focus in the field being edited.
    EXPECT_EQ(Pulsante("hsBkSp")->focusPolicy(), Qt::NoFocus);
    // Plain comes first and the gradient second, so the switch is tried in both settings on the
    // same keypad.
    for (const bool gradiente : {false, true}) {
        tastierino.ColoreGradiente(gradiente);
        const QColor colore = gradiente ? QColor(240, 240, 240) : QColor(192, 192, 192);
        EXPECT_EQ(tastierino.palette().color(QPalette::Window), colore);
        for (const char* nome : {"hbSegno", "hsBkSp", "hbOK", "hbAnnulla"}) {
            EXPECT_EQ(Pulsante(nome)->GradientStyle(), gradiente ? gsSVert : gsNone) << nome;
            EXPECT_EQ(Pulsante(nome)->Color(), colore) << nome;
        }
        // Two points of one column are compared, y = 3 near the top and y = 23 further down. With
        // the gradient the upper one is lighter; in plain colour both have exactly the window's
        // grey.
        const QImage ok = Pulsante("hbOK")->grab().toImage();
        if (gradiente) {
            EXPECT_GT(ok.pixelColor(80, 3).red(), ok.pixelColor(80, 23).red());
        } else {
            EXPECT_EQ(ok.pixelColor(80, 3), colore);
            EXPECT_EQ(ok.pixelColor(80, 23), colore);
        }
    }
}

// Zero has no side, so a new latitude shows no letter, and the user has to choose one for any
// value other than zero. That is why 10 30 without a letter fails with SEGNO in the table of
// entries.
TEST_F(Tastiera, LaNuovaLatitudineZeroSiApreSenzaEmisfero) {
    ASSERT_TRUE(tastierino.Prepara(tvLatitudine, true, 0, -90, 90, 0));
    EXPECT_EQ(Pannello(), "0° 00' 00\"");
    EXPECT_EQ(Pulsante("hbSegno")->Caption(), "");
    EXPECT_EQ(Campo(0)->Valore(), 0);
}

TEST_F(Tastiera, IlRilascioDellInvioCheChiudeIlMessaggioNonRipremeOK) {
    // The real message dialog: Enter closes it on its press, and the release then reaches the
    // keypad, which must not check again (and show the same message again).
    TfrmMsg dialogoMessaggi;
    int mostrati = 0;
    // Replaces the message handler with one that shows a real dialog, so that the keys pass
    // through two nested modal windows as they do for a user.
    const TGestoreMessaggi precedente = ImpostaGestoreMessaggi([&](const TMessaggio& m) {
        ++mostrati;
        return dialogoMessaggi.Mostra(m);
    });
    double v = 0;
    bool apertoAllaFine = false;
    QuandoModale([&](QWidget* tastiera) {
        // Registered inside the outer script and before Enter is sent, because the message opens
        // while that key is still being handled. It sends the press alone: the release is left for
        // the keypad.
        QuandoModale([](QWidget* messaggio) { SoloPremi(messaggio, Qt::Key_Return); });
        PremiTasto(tastiera, Qt::Key_Return);  // the zero message, closed by the press above
        SoloRilascia(tastiera, Qt::Key_Return);
        // Lets pending events run, so that a delayed second check would show up before the state
        // is read.
        QCoreApplication::processEvents();
        apertoAllaFine = tastiera->isVisible();
        PremiTasto(tastiera, Qt::Key_Escape);
    });
    EXPECT_FALSE(Tastierino(tvLatitudine, true, 0, -90, 90, v));
    // Put back before the function ends: the temporary handler refers to mostrati and
    // dialogoMessaggi, which are gone after that.
    ImpostaGestoreMessaggi(precedente);
    // A second check set off by the stray release would have shown the same message again and made
    // this 2.
    EXPECT_EQ(mostrati, 1);
    EXPECT_TRUE(apertoAllaFine);
}

// A release counts only after its own press reached the keypad. Otherwise a key pressed in another
// window and let go here would change the letter or confirm the entry.
TEST_F(Tastiera, UnRilascioSenzaLaSuaPressioneNonFaNulla) {
    // The value 10 opens with N, so a wrongly accepted S would be visible at once.
    tastierino.Prepara(tvLatitudine, false, 0, -90, 90, 10);
    tastierino.show();
    SoloRilascia(&tastierino, Qt::Key_S);
    EXPECT_EQ(Pulsante("hbSegno")->Caption(), "N");
    SoloRilascia(&tastierino, Qt::Key_Return);
    EXPECT_TRUE(tastierino.isVisible());
    tastierino.hide();
}

// ---------------------------------------------------------------------------------------------
// The hemisphere: the button cycles, the keys press it only towards the opposite letter shown.

TEST_F(Tastiera, IlTastoNNonFaNullaSenzaLetteraMentreIlPulsanteMetteN) {
    // A new zero is the one way here to start with no letter shown, the state in which the keys
    // have nothing to turn over.
    tastierino.Prepara(tvLatitudine, true, 0, -90, 90, 0);
    tastierino.show();
    TShadePulsante* segno = Pulsante("hbSegno");
    PremiTasto(&tastierino, Qt::Key_N);
    EXPECT_EQ(segno->Caption(), "");
    PremiTasto(&tastierino, Qt::Key_S);
    EXPECT_EQ(segno->Caption(), "");
    // From no letter the button starts with N; from here on the keys have a letter to reverse.
    Clicca(segno);
    EXPECT_EQ(segno->Caption(), "N");
    PremiTasto(&tastierino, Qt::Key_S);
    EXPECT_EQ(segno->Caption(), "S");
    // Pressing the key of the letter already shown must not act as another click, which would turn
    // it back to N.
    PremiTasto(&tastierino, Qt::Key_S);
    EXPECT_EQ(segno->Caption(), "S");
    PremiTasto(&tastierino, Qt::Key_N);
    EXPECT_EQ(segno->Caption(), "N");
    PremiTasto(&tastierino, Qt::Key_E);  // a longitude key in a latitude
    EXPECT_EQ(segno->Caption(), "N");
    PremiTasto(&tastierino, Qt::Key_S, Qt::ShiftModifier);  // only without Shift, Ctrl, Alt
    EXPECT_EQ(segno->Caption(), "N");
    tastierino.hide();
}

TEST_F(Tastiera, LongitudineConEeW) {
    // A negative longitude is west, so -12.5 opens with W and the fields show its size without the
    // sign.
    tastierino.Prepara(tvLongitudine, false, 0, -180, 180, -12.5);
    tastierino.show();
    TShadePulsante* segno = Pulsante("hbSegno");
    EXPECT_EQ(segno->Caption(), "W");
    PremiTasto(&tastierino, Qt::Key_E);
    EXPECT_EQ(segno->Caption(), "E");
    // N belongs to latitudes and has to leave a longitude alone.
    PremiTasto(&tastierino, Qt::Key_N);
    EXPECT_EQ(segno->Caption(), "E");
    PremiTasto(&tastierino, Qt::Key_W);
    EXPECT_EQ(segno->Caption(), "W");
    // Unlike the keys, the button turns the letter over whatever it shows, here from W to E.
    Clicca(segno);
    EXPECT_EQ(segno->Caption(), "E");
    tastierino.hide();
}

TEST_F(Tastiera, LeLettereAgisconoAlRilascio) {
    tastierino.Prepara(tvLatitudine, false, 0, -90, 90, 10);
    tastierino.show();
    // The press alone must change nothing. The letter follows when the key comes up, the same rule
    // that Enter and Esc keep.
    SoloPremi(&tastierino, Qt::Key_S);
    EXPECT_EQ(Pulsante("hbSegno")->Caption(), "N");
    SoloRilascia(&tastierino, Qt::Key_S);
    EXPECT_EQ(Pulsante("hbSegno")->Caption(), "S");
    tastierino.hide();
}

// ---------------------------------------------------------------------------------------------
// Reset and the first field.

TEST_F(Tastiera, ResetEBackspaceRimettonoICampiDellApertura) {
    // Both ways of resetting get the same treatment: first a click on the button, then the
    // Backspace key.
    for (const bool conTasto : {false, true}) {
        // The value is 45° 30' 15" south written out in degrees, so each field and the letter have
        // something of their own to return to.
        tastierino.Prepara(tvLatitudine, false, 0, -90, 90, -(45 + 30.0 / 60 + 15.0 / 3600));
        tastierino.show();
        Digita(Campo(0), "12");
        Digita(Campo(1), "7");
        // An emptied field has to come back as well, not just a changed one.
        Digita(Campo(2), "");
        Clicca(Pulsante("hbSegno"));
        // Makes sure the letter really left S. If it had not, finding S after the reset would
        // prove nothing.
        ASSERT_EQ(Pulsante("hbSegno")->Caption(), "N");
        if (conTasto) {
            // Sent to a field on purpose: there Backspace would normally erase one character, but
            // in this keypad it resets the whole entry.
            PremiTasto(Campo(1), Qt::Key_Backspace);
        } else {
            Clicca(Pulsante("hsBkSp"));
        }
        EXPECT_EQ(Campo(0)->text(), "45");
        EXPECT_EQ(Campo(1)->text(), "30");
        EXPECT_EQ(Campo(2)->text(), "15");
        EXPECT_EQ(Pulsante("hbSegno")->Caption(), "S");
        tastierino.hide();
    }
}

TEST_F(Tastiera, IlPrimoCampoCambiatoRimetteIlTestoDiRipristino) {
    tastierino.Prepara(tvVelocita, false, 0, 0, 0, 12.3);
    EXPECT_EQ(Pannello(), "12.3");
    // Below the 1 that a speed starts from, so OK refuses it and the panel shows the failure word.
    Digita(Campo(0), "0");
    Pulsante("hbOK")->Click();
    EXPECT_EQ(Pannello(), "Verifica VALORE");
    // Any change in the first field takes the failure word away. In a change of an existing value,
    // the text that returns is that value.
    Digita(Campo(0), "7");
    EXPECT_EQ(Pannello(), "12.3");
    // The colour of the failure stays until the next opening.
    EXPECT_EQ(ColorePannello(), QColor(255, 0, 0));

    // The same value opened as a new one: the panel starts with its text, but there is no old
    // value to go back to, so the first field brings up "Nuovo valore" instead.
    tastierino.Prepara(tvVelocita, true, 0, 0, 0, 12.3);
    EXPECT_EQ(ColorePannello(), QColor(0, 0, 0));
    EXPECT_EQ(Pannello(), "12.3");
    Digita(Campo(1), "5");  // another field leaves the panel alone
    EXPECT_EQ(Pannello(), "12.3");
    Digita(Campo(0), "8");
    EXPECT_EQ(Pannello(), "Nuovo valore");
}

TEST_F(Tastiera, ResetSenzaCambiareIlPrimoCampoNonConfermaLoZero) {
    double v = 0;
    QuandoModale([&](QWidget* m) {
        // Changes a field other than the first, so the reset has something to undo while the first
        // field still counts as untouched.
        Digita(Campo(1), "5");
        PremiTasto(m, Qt::Key_Backspace);
        PremiTasto(m, Qt::Key_Return);
        // The reset writes 0 into the first field, but that must not pass for a zero typed by the
        // user, so Enter is still refused.
        EXPECT_TRUE(m->isVisible());
        PremiTasto(m, Qt::Key_Escape);
    });
    EXPECT_FALSE(Tastierino(tvOra, true, 0, 0, 0, v));
    EXPECT_EQ(messaggi.chiamate.size(), 1u);  // the zero message
}

// ---------------------------------------------------------------------------------------------
// Results and the 0.000001 rule.

TEST_F(Tastiera, UnValoreInvariatoDaFalsoUnNuovoUgualeDaVero) {
    double v = 12.3;
    // Answers the next modal dialog with Enter, so the value is confirmed exactly as it opened.
    RispondiModaleConTasto(Qt::Key_Return);
    // False covers two cases, a cancelled entry and a confirmed one that changed nothing. Callers
    // can take true as the sign that there is something new.
    EXPECT_FALSE(Tastierino(tvVelocita, false, 0, 0, 0, v));
    EXPECT_EQ(v, 12.3);
    EXPECT_TRUE(SchemaSalvato());

    // Within 0.000001 of the old value: still no change.
    v = 12.3000004;
    RispondiModaleConTasto(Qt::Key_Return);
    EXPECT_FALSE(Tastierino(tvVelocita, false, 0, 0, 0, v));
    EXPECT_EQ(v, 12.3000004);

    v = 12.3;
    RispondiModaleConTasto(Qt::Key_Return);
    // With a new value the comparison does not count: an equal number is still accepted, returns
    // true and clears the flag.
    EXPECT_TRUE(Tastierino(tvVelocita, true, 0, 0, 0, v));
    EXPECT_DOUBLE_EQ(v, 12.3);
    EXPECT_FALSE(SchemaSalvato());
}

TEST_F(Tastiera, AnnullaEscELaChiusuraDannoFalso) {
    // The three ways out: the Annulla button, the Esc key and the closing of the window.
    const std::function<void(QWidget*)> uscite[] = {
        [](QWidget* m) { m->findChild<TShadePulsante*>("hbAnnulla")->Click(); },
        [](QWidget* m) { PremiTasto(m, Qt::Key_Escape); },
        [](QWidget* m) { m->close(); },
    };
    for (const auto& uscita : uscite) {
        double v = 5;
        QuandoModale([&](QWidget* m) {
            // 9 is valid between 1 and 99 and differs from 5, so it would be accepted by OK. The
            // result is false because of the way out, not because of the number.
            Digita(Campo(0), "9");
            uscita(m);
        });
        EXPECT_FALSE(Tastierino(tvPunti, false, 0, 1, 99, v));
        EXPECT_EQ(v, 5);
        // The flag is not set again between passes, so one exit that cleared it would fail this
        // pass and those after it.
        EXPECT_TRUE(SchemaSalvato());
    }
}

TEST_F(Tastiera, InvioConShiftNonPremeOK) {
    double v = 5;
    QuandoModale([&](QWidget* m) {
        Digita(Campo(0), "9");
        // Shift counts as it was when Enter went down, whichever key is let go first.
        for (const bool maiuscPrima : {false, true}) {
            // When Shift is let go first, Enter comes up without it. A check that looked at the
            // modifiers on release would take that for a plain Enter and close the keypad.
            Accordo(m, Qt::Key_Return, Qt::ShiftModifier, maiuscPrima);
            EXPECT_TRUE(m->isVisible()) << maiuscPrima;
        }
        // A plain Enter at the end shows that the entry was good all along and that Shift alone
        // had held it back.
        SoloPremi(m, Qt::Key_Return);
        EXPECT_TRUE(m->isVisible());  // acted on release only
        SoloRilascia(m, Qt::Key_Return);
    });
    EXPECT_TRUE(Tastierino(tvPunti, false, 0, 1, 99, v));
    EXPECT_EQ(v, 9);
}

TEST_F(Tastiera, TastierinoUsaLaTastieraInstallataEUnTipoIgnotoDaFalso) {
    double v = 3;
    QWidget* aperta = nullptr;
    QuandoModale([&](QWidget* m) {
        aperta = m;
        Clicca(m->findChild<TShadePulsante*>("hbOK"));
    });
    // 3 is confirmed unchanged, but as a new value, so the call returns true.
    EXPECT_TRUE(Tastierino(tvPunti, true, 0, 1, 99, v));
    EXPECT_EQ(aperta, &tastierino);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(tastierino.windowTitle(), "Tastierino: Inserimento");

    // This kind is not one the keypad handles. No modal script is registered, so the call has to
    // return by itself, with the value untouched.
    v = 2;
    EXPECT_FALSE(Tastierino(tvMetodo, true, 0, 0, 4, v));
    EXPECT_EQ(v, 2);

    // A keypad installed over it answers while it lives; then the first one again.
    {
        TfrmTast altro;
        altro.Installa();
        QuandoModale([&](QWidget* m) {
            aperta = m;
            PremiTasto(m, Qt::Key_Escape);
        });
        EXPECT_FALSE(Tastierino(tvPunti, true, 0, 1, 99, v));
        EXPECT_EQ(aperta, &altro);
    }
    QuandoModale([&](QWidget* m) {
        aperta = m;
        PremiTasto(m, Qt::Key_Escape);
    });
    // No second Installa is called here. The earlier keypad comes back just because the later one
    // is gone.
    EXPECT_FALSE(Tastierino(tvPunti, true, 0, 1, 99, v));
    EXPECT_EQ(aperta, &tastierino);
}

// An entry asked for while the keypad is open gets a keypad of its own, and the open one stays.
TEST_F(Tastiera, UnInserimentoDentroUnInserimentoHaUnaTastieraPropria) {
    double esterno = 5;
    double interno = 7;
    QWidget* apertaDentro = nullptr;
    bool internoAccettato = false;
    // Runs while the fixture's keypad is open, and starts a second entry from inside it.
    QuandoModale([&](QWidget*) {
        QuandoModale([&](QWidget* m) {
            apertaDentro = m;
            Clicca(m->findChild<TShadePulsante*>("hbOK"));
        });
        internoAccettato = Tastierino(tvPunti, true, 0, 1, 99, interno);
        // Closing the inner keypad must not close the outer one, which still waits for its own
        // answer.
        EXPECT_TRUE(tastierino.isVisible());
        PremiTasto(&tastierino, Qt::Key_Escape);
    });
    EXPECT_FALSE(Tastierino(tvPunti, false, 0, 1, 99, esterno));
    EXPECT_TRUE(internoAccettato);
    EXPECT_EQ(interno, 7);
    ASSERT_NE(apertaDentro, nullptr);
    // Sharing one object would overwrite the fields of the entry in progress, so the inner call
    // needs another keypad.
    EXPECT_NE(apertaDentro, &tastierino);
    // The outer entry is cancelled after the inner one was accepted; its value must not pick up
    // anything from that.
    EXPECT_EQ(esterno, 5);
}

// ---------------------------------------------------------------------------------------------
// The form of each kind and the filling.

struct Forma {
    // The same kind numbers as in the table of entries.
    int tipo;
    const char* titolo;
    std::array<const char*, 3> didascalie;  // nullptr: hidden
    // Lowest and highest number of each field. A field without a caption has an empty pair, which
    // the test does not read.
    std::array<std::pair<int, int>, 3> intervalli;
    // The longest text each field takes, which is not always the width of its range: the tenths of
    // a speed go from 0 to 9 but take two characters.
    std::array<int, 3> lunghezze;
    // True for latitude and longitude, where the button with the letter is shown.
    bool emisfero;
    const char* intervallo;
    friend void PrintTo(const Forma& f, std::ostream* os) { *os << "kind " << f.tipo; }
};

// Adds nothing of its own; it joins the keypad fixture to the table of forms.
class Forme : public Tastiera, public ::testing::WithParamInterface<Forma> {};

TEST_P(Forme, TitoloCampiEIntervallo) {
    const Forma f = GetParam();
    // The third argument is the reference. At 0 the keypad shows the standard range text of the
    // kind, whatever the limits given here.
    ASSERT_TRUE(tastierino.Prepara(f.tipo, true, 0, -1e9, 1e9, 0));
    EXPECT_EQ(Etichetta("lblSpiega")->text().toStdString(), f.titolo);
    EXPECT_TRUE(Etichetta("lblSpiega")->font().bold());
    EXPECT_EQ(Etichetta("lblMinMax")->text().toStdString(), f.intervallo);
    // isHidden is asked instead of isVisible, because the dialog itself is not shown: isVisible
    // would be false for all its controls.
    EXPECT_EQ(Pulsante("hbSegno")->isHidden(), !f.emisfero);
    const char* etichette[] = {"lblUno", "lblDue", "lblTre"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Campo(i)->isHidden(), f.didascalie[i] == nullptr) << i;
        EXPECT_EQ(Etichetta(etichette[i])->isHidden(), f.didascalie[i] == nullptr) << i;
        // A hidden field has no caption, range or length worth comparing, and a null caption could
        // not be compared anyway.
        if (!f.didascalie[i]) continue;
        EXPECT_EQ(Etichetta(etichette[i])->text().toStdString(), f.didascalie[i]);
        EXPECT_EQ(Campo(i)->Minimo(), f.intervalli[i].first) << i;
        EXPECT_EQ(Campo(i)->Massimo(), f.intervalli[i].second) << i;
        // The limit on the text sits on the line edit inside the spin field, so it has to be
        // looked up there.
        EXPECT_EQ(Campo(i)->findChild<QLineEdit*>()->maxLength(), f.lunghezze[i]) << i;
    }
    EXPECT_EQ(Etichetta("pnlIns")->size(), QSize(169, 19));
}

// One row for each kind from 0 to 8. The course field stops at 359, although the table of entries
// accepts a typed 360 0 0: the field's range guides the arrows, while the check on OK decides what
// passes.
INSTANTIATE_TEST_SUITE_P(PerTipo, Forme,
                         ::testing::Values(Forma{0,
                                                 "Valore di LATITUDINE",
                                                 {"Gradi", "Primi", "Secondi"},
                                                 {{{0, 90}, {0, 59}, {0, 59}}},
                                                 {2, 2, 2},
                                                 true,
                                                 "da 0 a 90 gradi (N o S)"},
                                           Forma{1,
                                                 "Valore di LONGITUDINE",
                                                 {"Gradi", "Primi", "Secondi"},
                                                 {{{0, 180}, {0, 59}, {0, 59}}},
                                                 {3, 2, 2},
                                                 true,
                                                 "da 0 a 180 gradi (E o W)"},
                                           Forma{2,
                                                 "Valore di TEMPO (ora)",
                                                 {"Ore", "Minuti", "Secondi"},
                                                 {{{0, 23}, {0, 59}, {0, 59}}},
                                                 {2, 2, 2},
                                                 false,
                                                 "dalle 00:00:00 alle 23:59:59"},
                                           Forma{3,
                                                 "Valore di DATA",
                                                 {"Giorno", "Mese", "Anno"},
                                                 {{{1, 31}, {1, 12}, {1900, 9999}}},
                                                 {2, 2, 4},
                                                 false,
                                                 "dal 1-1-1900 al 31-12-9999"},
                                           Forma{4,
                                                 "Valore di ROTTA",
                                                 {"Gradi", "Primi", "Secondi"},
                                                 {{{0, 359}, {0, 59}, {0, 59}}},
                                                 {3, 2, 2},
                                                 false,
                                                 "da 0 gradi a 359°59'59\""},
                                           Forma{5,
                                                 "Valore di VELOCITA'",
                                                 {"Nodi", "Decimi", nullptr},
                                                 {{{1, 99}, {0, 9}, {}}},
                                                 {2, 2, 0},
                                                 false,
                                                 "da 1.0 a 99.9 nodi"},
                                           Forma{6,
                                                 "Valore di CAMMINO",
                                                 {"Miglia", "Decimi", nullptr},
                                                 {{{1, 10800}, {0, 9}, {}}},
                                                 {5, 2, 0},
                                                 false,
                                                 "da 1.0 a 10800.0 miglia"},
                                           Forma{7,
                                                 "Valore di TEMPO (intervallo)",
                                                 {"Ore", "Decimi", nullptr},
                                                 {{{0, 999}, {0, 999}, {}}},
                                                 {3, 3, 0},
                                                 false,
                                                 "da 0.1 a 999.999 ore"},
                                           Forma{8,
                                                 "Numero di PUNTI",
                                                 {"Punti", nullptr, nullptr},
                                                 {{{1, 99}, {}, {}}},
                                                 {2, 0, 0},
                                                 false,
                                                 "da 1 a 99 punti"}));

TEST_F(Tastiera, IntervalliDalRiferimento) {
    struct Caso {
        int tipo;
        double riferimento, minimo, massimo;
        const char* testo;
    };
    // A reference other than 0 turns the range text into one made from the limits. For angles its
    // sign picks the letter, and the limits lose their sign and are rounded to whole degrees:
    // -60.4 and 70.6 give "da 60 a 71". Distances are rounded to one decimal, so 500.26 becomes
    // 500.3.
    const Caso casi[] = {
        {0, 1, -60.4, 70.6, "da 60 a 71 gradi (N)"},
        {0, -1, -70, -10, "da 70 a 10 gradi (S)"},
        {1, 1, 0, 45, "da 0 a 45 gradi (E)"},
        {1, -0.5, -120, -1, "da 120 a 1 gradi (W)"},
        {6, 1, 1, 500.26, "da 1 a 500.3 miglia"},
        {7, 1, 0.1, 48, "da 0.1 a 48 ore"},
        {8, 1, 2, 20, "da 2 a 20"},
        {5, 1, 3, 4, "da 1.0 a 99.9 nodi"},  // kinds without a text of their own keep the standard
    };
    for (const Caso& c : casi) {
        // The upper limit also serves as the value, so each row opens with a number inside its own
        // range.
        tastierino.Prepara(c.tipo, false, c.riferimento, c.minimo, c.massimo, c.massimo);
        EXPECT_EQ(Etichetta("lblMinMax")->text().toStdString(), c.testo) << c.testo;
    }
}

TEST_F(Tastiera, RiempimentoDaValore) {
    struct Caso {
        int tipo;
        bool nuovo;
        double valore;
        std::array<const char*, 3> campi;
        const char* lettera;
        const char* pannello;
    };
    const double data = static_cast<double>(GiornoDaData(2006, 3, 5));
    // Each value is split into fields, letter and panel text. For example -3.25 gives 3, 15 and 0
    // with S, as a quarter of a degree is 15 minutes. The interval 5.25 shows its decimals as 250,
    // in thousandths. The fields are held to their range but the panel is not: 100 opens as 90 in
    // the field and as 100° in the panel.
    const Caso casi[] = {
        {0, false, -3.25, {"3", "15", "0"}, "S", "3° 15' 00\" Sud"},
        {0, false, 45.5 + 15.0 / 3600, {"45", "30", "15"}, "N", "45° 30' 15\" Nord"},
        {0, false, 100, {"90", "0", "0"}, "N", "100° 00' 00\" Nord"},  // clamped into the field
        {1, false, 170.5, {"170", "30", "0"}, "E", "170° 30' 00\" Est"},
        {1, false, -0.5, {"0", "30", "0"}, "W", "0° 30' 00\" Ovest"},
        {4, false, 235.75, {"235", "45", "0"}, "", "235° 45' 00\""},
        {2, false, 14.5, {"14", "30", "0"}, "", "14:30:00"},
        {3, false, data, {"5", "3", "2006"}, "", "05-03-2006"},
        {5, false, 12.3, {"12", "3", nullptr}, "", "12.3"},
        {5, true, 0, {"1", "0", nullptr}, "", ".0"},  // a speed of 0 opens at 1 and 0
        {6, false, 123.4, {"123", "4", nullptr}, "", "123.4"},
        {7, false, 5.25, {"5", "250", nullptr}, "", "5.250"},
        {8, false, 7, {"7", nullptr, nullptr}, "", "7"},
    };
    for (const Caso& c : casi) {
        // Adds the panel text to any failure below, which otherwise would not tell which row it
        // came from.
        SCOPED_TRACE(c.pannello);
        // Limits this wide keep the range of the entry out of the way, so what shows in the fields
        // depends on the kind and the value.
        tastierino.Prepara(c.tipo, c.nuovo, 0, -1e9, 1e9, c.valore);
        for (int i = 0; i < 3; ++i) {
            // Null marks a field the kind does not use, whose text is left unchecked.
            if (c.campi[i]) {
                EXPECT_EQ(Campo(i)->text().toStdString(), c.campi[i]) << i;
            }
        }
        EXPECT_EQ(Pulsante("hbSegno")->Caption().toStdString(), c.lettera);
        EXPECT_EQ(Pannello().toStdString(), c.pannello);
        EXPECT_EQ(tastierino.windowTitle(),
                  c.nuovo ? "Tastierino: Inserimento" : "Tastierino: Modifica");
        EXPECT_EQ(ColorePannello(), c.nuovo ? QColor(0, 0, 0) : QColor(0, 0, 128));
    }
}

// ---------------------------------------------------------------------------------------------
// The spin fields.

TEST_F(Tastiera, LeFrecceRestanoNellIntervalloIlTestoScrittoNo) {
    // 98.5 puts 98 in the first field, one step below its top of 99, so the second Up has to stop.
    tastierino.Prepara(tvVelocita, false, 0, 0, 0, 98.5);
    tastierino.show();
    TCampoNumerico* nodi = Campo(0);
    nodi->setFocus();
    QTest::keyClick(nodi, Qt::Key_Up);
    EXPECT_EQ(nodi->text(), "99");
    QTest::keyClick(nodi, Qt::Key_Up);
    EXPECT_EQ(nodi->text(), "99");
    // One step above the bottom: the first Down reaches 1 and the second must stay there.
    nodi->ScriviValore(2);
    QTest::keyClick(nodi, Qt::Key_Down);
    QTest::keyClick(nodi, Qt::Key_Down);
    EXPECT_EQ(nodi->text(), "1");
    // A value written by the program is held to the range, as with the arrows: 500 becomes 99.
    nodi->ScriviValore(500);
    EXPECT_EQ(nodi->text(), "99");

    // Typed by hand, 0 stays 0 when the focus moves on, until OK refuses it.
    Digita(nodi, "0");
    Campo(1)->setFocus();
    // Lets the change of focus take effect, since leaving a field is the moment when a spin field
    // could correct its text.
    QCoreApplication::processEvents();
    EXPECT_EQ(nodi->text(), "0");
    EXPECT_EQ(nodi->Valore(), 0);
    // Letters never enter a field; an empty one reads as its minimum.
    Digita(nodi, "");
    QTest::keyClicks(nodi, "a-");
    EXPECT_EQ(nodi->text(), "");
    // The text stays empty while the value reads as 1, the minimum of this field, so the two can
    // differ.
    EXPECT_EQ(nodi->Valore(), 1);
    tastierino.hide();
}

TEST_F(Tastiera, IlFuocoSulPrimoCampoAllApertura) {
    double v = 5;
    QString fuoco;
    QuandoModale([&](QWidget* m) {
        // Has to be read while the keypad is open, before Escape closes it. Without a focused
        // control the name stays empty and the check below fails.
        fuoco = m->focusWidget() ? m->focusWidget()->objectName() : QString();
        PremiTasto(m, Qt::Key_Escape);
    });
    Tastierino(tvCammino, false, 0, 1, 10800, v);
    EXPECT_EQ(fuoco, "seUno");
}

}  // namespace
