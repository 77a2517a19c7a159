// The windows on a desktop with a real window manager (openbox on Xvfb): placed by their outer
// frames, the dialogs framed as dialogs of their window and never left minimised while they hold
// the program. The offscreen platform of the other window tests has no window manager.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>

#include "Attrezzi.h"
#include "Cornici.h"
#include "ProgrammaProva.h"
#include "Supporto.h"
#include "interfaccia/corredo/Messaggi.h"
#include "interfaccia/finestre/archivio/Mar_File.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/carta/Mar_Por.h"
#include "interfaccia/finestre/info/Mar_Inf.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "interfaccia/finestre/punti/Mar_Rpl.h"
#include "interfaccia/programma/Mar_Avvio.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/schema/CanaleTastierino.h"
#include "nucleo/schema/Inserimento.h"
#include "nucleo/schema/Schema.h"

namespace {

constexpr int Attesa = 5000;

// A property of the window as the X server holds it, in xprop's words.
QString Proprieta(const QWidget* w, const char* nome) {
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(w->winId()), QString::fromLatin1(nome)});
    p.waitForFinished(Attesa);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool Iconica(const QWidget* w) {
    return Proprieta(w, "WM_STATE").contains(QStringLiteral("Iconic"));
}

// What the window manager's minimise button does: an iconify request to the window manager.
void RichiediRiduzione(const QWidget* w) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowminimize"), QString::number(w->winId())});
}

// The window's outer rectangle as the X server has it now: its place and the frame extents the
// window manager set (QWidget::frameGeometry may keep margins from before the frame came).
QRect Esterna(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->geometry();
}

// The window shown and framed by the window manager.
bool Incorniciata(const QWidget* w) {
    return w->isVisible() && w->windowHandle() && !w->windowHandle()->frameMargins().isNull();
}

QRect Area(const QWidget* w) {
    return w->screen()->availableGeometry();
}

// The screen as the user sees it, frames and all (or the part around one window), into
// MARIVO_ISTANTANEE when it is set.
void Istantanea(const QString& nome, const QWidget* attorno = nullptr) {
    const QString cartella = qEnvironmentVariable("MARIVO_ISTANTANEE");
    if (cartella.isEmpty()) return;
    QScreen* s = QGuiApplication::primaryScreen();
    const QString dimensione =
        QStringLiteral("%1x%2").arg(s->geometry().width()).arg(s->geometry().height());
    const QRect r =
        attorno ? Esterna(attorno).adjusted(-40, -40, 40, 40) & s->geometry() : s->geometry();
    s->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .save(cartella + QLatin1Char('/') + nome + QLatin1Char('-') + dimensione +
              QStringLiteral(".png"));
}

// Counts the minimised states Qt reports for a window.
class ContaRiduzioni : public QObject {
  public:
    explicit ContaRiduzioni(QWidget* w) : finestra(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == finestra && e->type() == QEvent::WindowStateChange &&
            (finestra->windowState() & Qt::WindowMinimized)) {
            ++volte;
        }
        return QObject::eventFilter(o, e);
    }
    int volte = 0;

  private:
    QWidget* finestra;
};

class Cornici : public ProgrammaProva {
  protected:
    void SetUp() override {
        ProgrammaProva::SetUp();
        if (!MotivoSenzaServer().isEmpty()) GTEST_SKIP() << MotivoSenzaServer().toStdString();
    }

    // The program with its own keypad, its main window framed and active. The messages of the
    // program go to the recorder, which answers them; the message dialog is called by itself.
    TProgramma& Avvia() {
        ProgrammaProva::Avvia();
        Attiva(&programma->Marivo());
        return *programma;
    }

    static void Attiva(QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(AttendiFinche([w] { return Incorniciata(w) && w->isActiveWindow(); }, Attesa))
            << w->objectName().toStdString() << " neither framed nor active";
    }

    // A passage with a great circle, so that the points window, the summary and the chart open.
    static void Passaggio() {
        const TInserimento passaggio[] = {
            {elPaLa, 44.4}, {elPaLo, 8.9}, {elArLa, 40.7}, {elArLo, -74}, {elVp, 12}};
        ASSERT_TRUE(InserisciValori(passaggio));
    }
};

TEST_F(Cornici, PrincipaleNellAngoloInBassoADestraDellAreaUtile) {
    TProgramma& p = Avvia();
    const QWidget* m = &p.Marivo();
    EXPECT_TRUE(AttendiFinche(
        [m] { return Incorniciata(m) && Esterna(m).bottomRight() == Area(m).bottomRight(); },
        Attesa));
    EXPECT_EQ(Esterna(m).bottomRight(), Area(m).bottomRight());
    EXPECT_TRUE(Area(m).contains(Esterna(m)));
    Istantanea(QStringLiteral("principale"));
}

TEST_F(Cornici, PuntiSopraLaPrincipaleECartaSulloSchermo) {
    TProgramma& p = Avvia();
    Passaggio();
    const QWidget* m = &p.Marivo();
    const QWidget* punti = &p.Punti();
    p.Marivo().Punti();
    // The points window's frame ends 6 pixels above the main window's, at the right edge.
    const auto alSuoPosto = [m, punti] {
        const QRect f = Esterna(punti);
        return Incorniciata(punti) && f.right() == Area(m).right() && f.top() == Area(m).top() &&
               Esterna(m).top() - f.bottom() - 1 == 6;
    };
    EXPECT_TRUE(AttendiFinche(alSuoPosto, Attesa));
    const QRect f = Esterna(punti);
    EXPECT_EQ(f.right(), Area(m).right());
    EXPECT_EQ(f.top(), Area(m).top());
    EXPECT_EQ(Esterna(m).top() - f.bottom() - 1, 6);
    EXPECT_GE(p.Punti().width(), Trova<QWidget>(m, QStringLiteral("pnlPaPeRa"))->width());
    Istantanea(QStringLiteral("punti"));

    // The chart with its frame fills the usable area: title bar and close box on the screen.
    const QWidget* carta = &p.Carta();
    p.Marivo().Carta();
    EXPECT_TRUE(AttendiFinche(
        [carta] { return Incorniciata(carta) && Esterna(carta) == Area(carta); }, Attesa));
    EXPECT_EQ(Esterna(carta), Area(carta));
    Attiva(&p.Carta());  // on top of the others, for the picture
    Istantanea(QStringLiteral("carta"));
}

struct TDialogo {
    const char* Nome;
    std::function<void(TProgramma&)> Apri;
    bool AlCentro;    // otherwise at the top left corner
    bool Riducibile;  // has a minimise button and goes down with its window
};

const TDialogo Dialoghi[] = {
    {"Messaggi",
     [](TProgramma& p) {
         p.Messaggi().Mostra({"Marivo: Prova", "I", "O", "O", "Una prova", "", ""});
     },
     true, false},
    {"Tastierino",
     [](TProgramma&) {
         double v = 12;
         Tastierino(tvVelocita, false, 0, 0, 99.9, v);
     },
     true, false},
    {"Riepilogo", [](TProgramma& p) { p.Riepilogo().Mostra(); }, true, false},
    {"Archivio", [](TProgramma& p) { p.Archivio().MostraArchivio(); }, false, false},
    {"Informazioni", [](TProgramma& p) { p.Info().MostraInfo(0); }, true, false},
    {"Porti", [](TProgramma& p) { p.Porti().MostraPorti(cpMarivo); }, true, true},
};

TEST_F(Cornici, DialoghiAlCentroConLaCorniceDiUnDialogo) {
    TProgramma& p = Avvia();
    Passaggio();
    p.Marivo().Punti();
    Attiva(&p.Marivo());
    for (const TDialogo& d : Dialoghi) {
        SCOPED_TRACE(d.Nome);
        Attiva(&p.Marivo());
        const QString principale = QStringLiteral("0x%1").arg(p.Marivo().winId(), 0, 16);
        bool aperto = false;
        QuandoModale([&](QWidget* dialogo) {
            aperto = true;
            const auto alSuoPosto = [&] {
                if (!Incorniciata(dialogo)) return false;
                const QRect f = Esterna(dialogo);
                const QRect a = Area(dialogo);
                if (!d.AlCentro) return f.topLeft() == a.topLeft();
                return std::abs((f.left() - a.left()) - (a.right() - f.right())) <= 1 &&
                       std::abs((f.top() - a.top()) - (a.bottom() - f.bottom())) <= 1;
            };
            EXPECT_TRUE(AttendiFinche(alSuoPosto, Attesa))
                << "frame " << Esterna(dialogo).x() << "," << Esterna(dialogo).y() << " "
                << Esterna(dialogo).width() << "x" << Esterna(dialogo).height();
            EXPECT_TRUE(Area(dialogo).contains(Esterna(dialogo)));
            const QString azioni = Proprieta(dialogo, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_TRUE(azioni.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")))
                << azioni.toStdString();
            EXPECT_FALSE(azioni.contains(QStringLiteral("MAXIMIZE"))) << azioni.toStdString();
            EXPECT_FALSE(azioni.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")))
                << azioni.toStdString();
            EXPECT_TRUE(Proprieta(dialogo, "_NET_WM_WINDOW_TYPE")
                            .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
            // A dialog of the window it was opened from.
            EXPECT_TRUE(Proprieta(dialogo, "WM_TRANSIENT_FOR").contains(principale))
                << Proprieta(dialogo, "WM_TRANSIENT_FOR").toStdString() << " not "
                << principale.toStdString();
            Istantanea(QString::fromLatin1(d.Nome), dialogo);
            qobject_cast<QDialog*>(dialogo)->reject();
        });
        d.Apri(p);
        EXPECT_TRUE(aperto);
    }
}

TEST_F(Cornici, DialoghiModaliTornanoDopoUnaRiduzione) {
    TProgramma& p = Avvia();
    Passaggio();
    p.Marivo().Punti();
    for (const TDialogo& d : Dialoghi) {
        SCOPED_TRACE(d.Nome);
        Attiva(&p.Marivo());
        bool aperto = false;
        QuandoModale([&](QWidget* dialogo) {
            aperto = true;
            // Mapped by the window manager (its WM_STATE set), which takes requests from then on.
            EXPECT_TRUE(AttendiFinche(
                [dialogo] {
                    return Incorniciata(dialogo) &&
                           Proprieta(dialogo, "WM_STATE").contains(QStringLiteral("Normal"));
                },
                Attesa));
            ContaRiduzioni riduzioni(dialogo);
            // The window manager takes it down (a request that comes while it is still busy
            // mapping the window may go unheard: it is asked again) ...
            QDeadlineTimer richiesta;
            EXPECT_TRUE(AttendiFinche(
                [&] {
                    if (riduzioni.volte > 0) return true;
                    if (richiesta.hasExpired()) {
                        RichiediRiduzione(dialogo);
                        richiesta.setRemainingTime(500);
                    }
                    return false;
                },
                Attesa))
                << "the window manager never minimised it";
            if (d.Riducibile) {
                // ... with the window it belongs to, and it stays down.
                EXPECT_TRUE(
                    AttendiFinche([&] { return Iconica(dialogo) && Iconica(&p.Marivo()); }, Attesa))
                    << Proprieta(dialogo, "WM_TRANSIENT_FOR").toStdString() << " main 0x"
                    << QString::number(p.Marivo().winId(), 16).toStdString();
                qobject_cast<QDialog*>(dialogo)->reject();
                p.Marivo().showNormal();
                EXPECT_TRUE(AttendiFinche([&] { return !Iconica(&p.Marivo()); }, Attesa));
                return;
            }
            // ... and it comes back at once, and the window under it with it.
            const auto diNuovo = [&] {
                return dialogo->isVisible() && !(dialogo->windowState() & Qt::WindowMinimized) &&
                       !Iconica(dialogo) && !Iconica(&p.Marivo());
            };
            EXPECT_TRUE(AttendiFinche(diNuovo, Attesa)) << "left minimised";
            qobject_cast<QDialog*>(dialogo)->reject();
        });
        d.Apri(p);
        EXPECT_TRUE(aperto);
    }
}

}  // namespace
