#include "interfaccia/corredo/Mar_Posizione.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "interfaccia/corredo/Mar_Stile.h"

QRect RettangoloEsterno(const QRect& client, const QMargins& cornice) {
    return client.marginsAdded(cornice);
}

QRect RettangoloClient(const QRect& esterno, const QMargins& cornice) {
    return esterno.marginsRemoved(cornice);
}

QRect DentroArea(QRect r, const QRect& area) {
    r.setWidth(std::min(r.width(), area.width()));
    r.setHeight(std::min(r.height(), area.height()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

QRect AlCentro(const QSize& dimensione, const QRect& area) {
    const QRect r(area.left() + (area.width() - dimensione.width()) / 2,
                  area.top() + (area.height() - dimensione.height()) / 2, dimensione.width(),
                  dimensione.height());
    return DentroArea(r, area);
}

QRect InBassoADestra(const QSize& dimensione, const QRect& area) {
    const QRect r(area.right() + 1 - dimensione.width(), area.bottom() + 1 - dimensione.height(),
                  dimensione.width(), dimensione.height());
    return DentroArea(r, area);
}

namespace {

bool DiDialogo(const QWidget* finestra) {
    return finestra->windowType() == Qt::Dialog;
}

// The margins last seen on a framed window, one pair for dialogs and one for the other windows:
// a window manager frames windows of one kind alike.
QMargins& CorniceVista(bool dialogo) {
    static QMargins dialoghi;
    static QMargins finestre;
    return dialogo ? dialoghi : finestre;
}

// The margins the window manager has given this window, none while it has not framed it.
// Every frame seen is remembered for the next window of its kind.
QMargins CorniceData(const QWidget* finestra) {
    const QWindow* w = finestra->windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    if (!m.isNull()) CorniceVista(DiDialogo(finestra)) = m;
    return m;
}

// The window the dialog is opened from: the active one, or the active modal dialog under it.
QWidget* FinestraDiRiferimento(const QWidget* dialogo) {
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (w && w != dialogo && w->isVisible()) return w->window();
    }
    return nullptr;
}

// The window's rule, kept while the window waits for its frame.
class TPosto : public QObject {
  public:
    explicit TPosto(QWidget* finestra) : QObject(finestra), finestra(finestra) {
        setObjectName(QStringLiteral("postoFinestra"));
        finestra->installEventFilter(this);
        controllo.setInterval(20);
        connect(&controllo, &QTimer::timeout, this, &TPosto::Verifica);
    }

    void Imposta(TRegolaPosto r) {
        regola = std::move(r);
        inAttesa = true;
        Applica();
        if (finestra->isVisible()) Sorveglia();
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == finestra && inAttesa) {
            switch (evento->type()) {
                case QEvent::Show:
                    Applica();
                    Sorveglia();
                    break;
                case QEvent::Move:
                case QEvent::Resize:
                    if (finestra->isVisible()) Verifica();
                    break;
                case QEvent::Hide:
                    controllo.stop();
                    break;
                default:
                    break;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    // A window manager frames a window within a moment of its mapping; one without frames never
    // does, and the place taken stands.
    static constexpr int AttesaMassima = 3000;

    void Sorveglia() {
        dalMostrare.start();
        controllo.start();
    }

    // The client rectangle the rule gives with these margins.
    QRect Voluto(const QMargins& cornice) const {
        QRect client = RettangoloClient(regola(AreaUtile(finestra), cornice), cornice);
        if (finestra->minimumSize() == finestra->maximumSize()) client.setSize(finestra->size());
        return client;
    }

    void Applica() {
        if (!regola) return;
        const QMargins cornice = Cornice(finestra);
        const QRect client = Voluto(cornice);
        usata = cornice;
        if (finestra->geometry() != client) finestra->setGeometry(client);
    }

    void Verifica() {
        const QMargins data = CorniceData(finestra);
        if (!data.isNull()) {
            // Framed: done once the window stands where its own frame puts it. A window manager
            // that moved or sized it on the way gets the request again.
            if (data == usata && finestra->geometry() == Voluto(data)) {
                inAttesa = false;
            } else if (dalMostrare.isValid() && dalMostrare.elapsed() > AttesaMassima) {
                inAttesa = false;
            } else if (data != usata || ++riprese % 10 == 0) {
                Applica();
            }
        } else if (dalMostrare.isValid() && dalMostrare.elapsed() > AttesaMassima) {
            inAttesa = false;
        }
        if (!inAttesa) controllo.stop();
    }

    QWidget* finestra;
    TRegolaPosto regola;
    QMargins usata;
    int riprese = 0;
    bool inAttesa = false;
    QTimer controllo;
    QElapsedTimer dalMostrare;
};

// Keeps a dialog's frame: transient for the window it is opened from, and back on the screen if
// it is minimised while it holds the program.
class TGuardiaDialogo : public QObject {
  public:
    TGuardiaDialogo(QDialog* dialogo, bool riducibile)
        : QObject(dialogo), dialogo(dialogo), riducibile(riducibile) {
        setObjectName(QStringLiteral("guardiaDialogo"));
        dialogo->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != dialogo) return QObject::eventFilter(oggetto, evento);
        if (evento->type() == QEvent::Show) {
            // Before the window system maps it, so the frame it gets is that of a dialog of its
            // window.
            if (QWindow* w = dialogo->windowHandle()) {
                QWidget* riferimento = FinestraDiRiferimento(dialogo);
                QWindow* padre = riferimento ? riferimento->windowHandle() : nullptr;
                if (padre != w) w->setTransientParent(padre);
            }
        } else if (evento->type() == QEvent::WindowStateChange && !riducibile &&
                   dialogo->isVisible() && dialogo->isModal() &&
                   (dialogo->windowState() & Qt::WindowMinimized)) {
            QTimer::singleShot(0, dialogo, [d = QPointer<QDialog>(dialogo)] {
                if (!d || !d->isVisible() || !(d->windowState() & Qt::WindowMinimized)) return;
                d->setWindowState(d->windowState() & ~Qt::WindowMinimized);
                d->show();
                d->raise();
                d->activateWindow();
            });
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    QDialog* dialogo;
    bool riducibile;
};

}  // namespace

QRect AreaUtile(const QWidget* finestra) {
    // A dialog goes on the screen of the window it is opened from.
    const QWidget* riferimento =
        finestra && DiDialogo(finestra) ? FinestraDiRiferimento(finestra) : nullptr;
    const QScreen* schermo = riferimento ? riferimento->screen()
                             : finestra  ? finestra->screen()
                                         : nullptr;
    if (!schermo) schermo = QGuiApplication::primaryScreen();
    return schermo ? schermo->availableGeometry() : QRect(0, 0, 640, 480);
}

QMargins Cornice(const QWidget* finestra) {
    const QMargins data = CorniceData(finestra);
    if (!data.isNull()) return data;
    return CorniceVista(DiDialogo(finestra));
}

QRect Esterno(const QWidget* finestra) {
    return RettangoloEsterno(finestra->geometry(), Cornice(finestra));
}

int LarghezzaPerTitolo(const QWidget* finestra) {
    // Beside the caption, openbox's default title bar takes 132 pixels for its icon, its three
    // buttons and their spacing; its title font is about the program's bold one.
    constexpr int RiservaBarra = 132;
    const QFontMetrics m(FontProgrammaGrassetto());
    return m.horizontalAdvance(finestra->windowTitle()) + RiservaBarra;
}

void Colloca(QWidget* finestra, TRegolaPosto regola) {
    auto* posto =
        finestra->findChild<TPosto*>(QStringLiteral("postoFinestra"), Qt::FindDirectChildrenOnly);
    if (!posto) posto = new TPosto(finestra);
    posto->Imposta(std::move(regola));
}

void Centra(QWidget* finestra) {
    Colloca(finestra, [finestra](const QRect& area, const QMargins& cornice) {
        return AlCentro(RettangoloEsterno(finestra->geometry(), cornice).size(), area);
    });
}

void ImpostaCorniceDialogo(QDialog* dialogo, TCorniceDialogo tipo) {
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tipo.SempreInPrimoPiano) f |= Qt::WindowStaysOnTopHint;
    if (tipo.Riducibile) f |= Qt::WindowMinimizeButtonHint;
    dialogo->setWindowFlags(f);
    dialogo->setModal(true);
    if (!dialogo->findChild<TGuardiaDialogo*>(QStringLiteral("guardiaDialogo"),
                                              Qt::FindDirectChildrenOnly)) {
        new TGuardiaDialogo(dialogo, tipo.Riducibile);
    }
}
