/*
 * Drives widgets with simulated input and watches modal dialogs from timers. The key helpers go
 * through DestinatarioTasti, which picks the receiver again for each press and release, so a key
 * that moves the focus is released on the newly focused control. A modal dialog holds its caller
 * in a nested event loop, so QuandoModale has to be called before the dialog opens: its timer then
 * fires inside that loop, and both RispondiModale forms rest on it. GuardiaModali polls in the
 * same way as a last resort. LinguaInglese changes process-wide state, which its destructor puts
 * back.
 */
#include "Attrezzi.h"

#include <QAbstractButton>
#include <QAction>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "nucleo/programma/Cartelle.h"
#include "nucleo/schema/Lingua.h"

void ControllaVoce(const QObject* radice, const TVoceAttesa& voce) {
    SCOPED_TRACE(voce.Nome);
    const QAction* a = Trova<QAction>(radice, QString::fromUtf8(voce.Nome));
    // Trova has already recorded the failure, so a missing item is reported once.
    if (!a) return;
    EXPECT_EQ(a->text().toStdString(), voce.Testo);
    EXPECT_EQ(a->shortcut(), voce.Tasto);
    if (voce.Suggerimento) {
        EXPECT_EQ(a->statusTip().toStdString(), voce.Suggerimento);
    }
}

QWidget* DestinatarioTasti(QWidget* finestra) {
    if (!finestra) return nullptr;
    // The window remembers its focus widget even while it is not active, so keys find their target
    // without real keyboard focus.
    QWidget* fuoco = finestra->window()->focusWidget();
    return fuoco ? fuoco : finestra;
}

void PremiTasto(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
    SoloPremi(finestra, tasto, modificatori);
    SoloRilascia(finestra, tasto, modificatori);
}

void SoloPremi(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
    QWidget* w = DestinatarioTasti(finestra);
    ASSERT_NE(w, nullptr);
    QTest::keyPress(w, tasto, modificatori);
}

void SoloRilascia(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
    QWidget* w = DestinatarioTasti(finestra);
    ASSERT_NE(w, nullptr);
    QTest::keyRelease(w, tasto, modificatori);
}

void Accordo(QWidget* finestra, Qt::Key tasto, Qt::KeyboardModifiers modificatori,
             bool modificatoriPrima) {
    if (!modificatoriPrima) {
        PremiTasto(finestra, tasto, modificatori);
        return;
    }
    SoloPremi(finestra, tasto, modificatori);
    // Looked up again because the press may have moved the focus.
    QWidget* w = DestinatarioTasti(finestra);
    ASSERT_NE(w, nullptr);
    // Each release event carries the modifiers still down just before it. For Ctrl+Shift, the
    // Control release carries both, the Shift release carries Shift alone, and the key's own
    // release carries none.
    Qt::KeyboardModifiers tenuti = modificatori;
    for (const auto& [m, k] :
         {std::pair{Qt::AltModifier, Qt::Key_Alt}, std::pair{Qt::ControlModifier, Qt::Key_Control},
          std::pair{Qt::ShiftModifier, Qt::Key_Shift}}) {
        if (!(modificatori & m)) continue;
        QTest::simulateEvent(w, false, k, tenuti, QString(), false);
        tenuti &= ~m;
    }
    // NoModifier, because keyRelease would otherwise send the modifier releases a second time.
    QTest::keyRelease(w, tasto, Qt::NoModifier);
}

void Scrivi(QWidget* controllo, const QString& testo) {
    ASSERT_NE(controllo, nullptr);
    // The text goes to the focused control of the window, so controllo must already have the focus
    // when its window has another control that could hold it.
    QTest::keyClicks(DestinatarioTasti(controllo), testo);
}

void Clicca(QWidget* controllo, Qt::MouseButton pulsante, QPoint pos,
            Qt::KeyboardModifiers modificatori) {
    ASSERT_NE(controllo, nullptr);
    // QPoint(0, 0) counts as null, so the top-left pixel cannot be asked for: that position clicks
    // the centre.
    QTest::mouseClick(controllo, pulsante, modificatori,
                      pos.isNull() ? controllo->rect().center() : pos);
}

void QuandoModale(std::function<void(QWidget*)> azione, int attesaMs) {
    // The dialog open at the time of the call is left out, so a nested one can be awaited from
    // inside it. QPointer turns null if that dialog is destroyed, so a later one at the same
    // address is not mistaken for it.
    QPointer<QWidget> attuale = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto scadenza = std::make_shared<QDeadlineTimer>(attesaMs);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, attuale, scadenza, azione = std::move(azione)] {
                         QWidget* m = QApplication::activeModalWidget();
                         const bool aperto = m && m != attuale && m->isVisible();
                         // Keys and shortcuts reach a window only once it is active; a platform
                         // that never activates it gets the action at the deadline all the same.
                         if (aperto && (m->isActiveWindow() || scadenza->hasExpired())) {
                             // Stopped before azione runs: azione may start an event loop of its
                             // own, in which a live timer would fire again and repeat it.
                             timer->stop();
                             timer->deleteLater();
                             azione(m);
                             return;
                         }
                         if (scadenza->hasExpired()) {
                             timer->stop();
                             timer->deleteLater();
                             ADD_FAILURE() << "no modal dialog opened";
                         }
                     });
    timer->start();
}

void RispondiModale(const QString& nomePulsante, int attesaMs) {
    QuandoModale(
        [nomePulsante](QWidget* m) {
            // A platform button, or a shaded one (its Click() is invokable).
            auto* b = m->findChild<QWidget*>(nomePulsante);
            auto* pulsante = qobject_cast<QAbstractButton*>(b);
            const bool cliccabile =
                b && (pulsante || b->metaObject()->indexOfMethod("Click()") >= 0);
            if (!cliccabile || !b->isVisible()) {
                ADD_FAILURE() << "the modal dialog has no shown button "
                              << nomePulsante.toStdString();
                // Closes the dialog after the failure, so that the code waiting on it can go on.
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                return;
            }
            if (pulsante) {
                pulsante->click();
            } else {
                // Called by name through the meta-object, so this file does not need the shaded
                // button's class.
                QMetaObject::invokeMethod(b, "Click");
            }
        },
        attesaMs);
}

void RispondiModaleConTasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori, int attesaMs) {
    QuandoModale([tasto, modificatori](QWidget* m) { PremiTasto(m, tasto, modificatori); },
                 attesaMs);
}

bool AttendiFinche(const std::function<bool()>& condizione, int attesaMs) {
    QDeadlineTimer scadenza(attesaMs);
    while (!condizione()) {
        // One last look after the deadline, since the condition may have come true during the
        // final wait. A condition true from the start returns without processing events.
        if (scadenza.hasExpired()) return condizione();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(5);
    }
    return true;
}

GuardiaModali::GuardiaModali(int limite) : limiteMs(limite) {
    auto* timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &GuardiaModali::Controlla);
    timer->start();
}

// Each tick compares the active modal widget with the one seen at the previous tick. A change, to
// none included, restarts the count, so the age runs from the first sighting: with a limit of
// 10000 ms the failure comes at the first tick at least 10 s after that. The stored pointer is
// only compared, not dereferenced.
void GuardiaModali::Controlla() {
    static QElapsedTimer orologio;
    if (!orologio.isValid()) orologio.start();
    QWidget* m = QApplication::activeModalWidget();
    if (m != osservato) {
        osservato = m;
        apertoDa = orologio.elapsed();
        return;
    }
    if (!m || orologio.elapsed() - apertoDa < limiteMs) return;
    ADD_FAILURE() << "a modal dialog nobody answered stayed open: " << m->objectName().toStdString()
                  << " \"" << m->windowTitle().toStdString() << "\"";
    // Forgotten before closing: a widget that refuses to close counts as new at the next tick and
    // gets a whole limit again, instead of a failure every 100 ms.
    osservato = nullptr;
    if (auto* d = qobject_cast<QDialog*>(m)) {
        d->reject();
    } else {
        m->close();
    }
}

void ControllaFaccia(QWidget* controllo, bool gradiente) {
    ASSERT_NE(controllo, nullptr);
    const std::string nome = controllo->objectName().toStdString();
    const QImage faccia = controllo->grab().toImage();
    // Keeps the two sampled rows apart and in order: at the smallest accepted height, 9, they are
    // rows 3 and 5.
    ASSERT_GT(faccia.height(), 8) << nome;
    const QColor alto = faccia.pixelColor(3, 3);
    const QColor basso = faccia.pixelColor(3, faccia.height() - 4);
    if (gradiente) {
        // The bands run from the window colour (240) down to silver (192), grey all the way.
        EXPECT_GT(alto.red(), basso.red()) << nome;
        EXPECT_LE(alto.red(), 240) << nome;
        EXPECT_GE(basso.red(), 192) << nome;
        for (const QColor& c : {alto, basso}) {
            EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << nome;
        }
    } else {
        EXPECT_EQ(alto, QColor(192, 192, 192)) << nome;
        EXPECT_EQ(basso, QColor(192, 192, 192)) << nome;
    }
}

LinguaInglese::LinguaInglese() {
    // Copied, since a later setenv may invalidate the pointer. The optional tells an unset
    // variable from an empty one, which the destructor restores differently.
    if (const char* l = std::getenv("LANGUAGE")) linguaPrima = l;
    // A null locale only queries the current one.
    if (const char* m = std::setlocale(LC_MESSAGES, nullptr)) messaggiPrima = m;
    const TLinguaScelta scelta = ScegliLingua(
        {"en_GB.UTF-8"}, CartelleCataloghi(QCoreApplication::applicationDirPath().toStdString()),
        [](const std::string& p) {
            // The error_code form does not throw: a path that cannot be examined counts as no
            // catalogue.
            std::error_code ec;
            return std::filesystem::is_regular_file(p, ec);
        });
    // Filled only when English was both chosen and set, so an empty cartella tells the test that
    // the switch failed.
    if (scelta.Codice == "en" && ImpostaLingua(scelta)) cartella = scelta.Cartella;
}

LinguaInglese::~LinguaInglese() {
    // The language goes back first and the environment and locale after it, so the saved values
    // are the ones that remain.
    ImpostaLingua({});
    if (linguaPrima)
        setenv("LANGUAGE", linguaPrima->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, messaggiPrima.c_str());
}

// Measures each label's text in the label's own font against the width left inside its frame and
// margins. With contents 100 pixels wide and a margin of 2, 96 remain, so a text of 97 is listed.
// The root must not be null.
std::vector<std::string> EtichetteStrette(const QWidget* radice) {
    QList<const QLabel*> etichette;
    if (const auto* l = qobject_cast<const QLabel*>(radice)) etichette.push_back(l);
    for (const QLabel* l : radice->findChildren<QLabel*>()) etichette.push_back(l);
    std::vector<std::string> strette;
    for (const QLabel* l : etichette) {
        const QString testo = l->text();
        if (testo.isEmpty() || l->wordWrap() || testo.contains(QLatin1Char('\n'))) continue;
        // Visibility is taken relative to the root, so the check also works on a window not shown
        // yet. The root itself is exempt, as an unshown window counts as hidden.
        if (l != radice && !l->isVisibleTo(radice)) continue;
        const int spazio = l->contentsRect().width() - 2 * l->margin();
        if (spazio < l->fontMetrics().horizontalAdvance(testo))
            strette.push_back(l->objectName().toStdString() + ": " + testo.toStdString());
    }
    return strette;
}
