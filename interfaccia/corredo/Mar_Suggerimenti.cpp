#include "interfaccia/corredo/Mar_Suggerimenti.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QWidget>
#include <vector>

namespace {

constexpr const char* Proprieta = "suggerimento";

std::vector<TSuggerimenti*>& Istanze() {
    static std::vector<TSuggerimenti*> istanze;
    return istanze;
}

// Menus report their items through status-tip events; the pointer over a menu says nothing else.
bool ParteDiMenu(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w);
}

}  // namespace

void ImpostaSuggerimento(QWidget* controllo, const QString& testo) {
    if (controllo) controllo->setProperty(Proprieta, testo);
}

QString SuggerimentoControllo(const QWidget* controllo) {
    return controllo ? controllo->property(Proprieta).toString() : QString();
}

QString SuggerimentoApplicabile(const QWidget* controllo) {
    for (const QWidget* w = controllo; w; w = w->parentWidget()) {
        QString testo = SuggerimentoControllo(w);
        if (!testo.isEmpty()) return testo;
        if (w->isWindow()) break;
    }
    return {};
}

TSuggerimenti::TSuggerimenti(QObject* parent) : QObject(parent) {
    Istanze().push_back(this);
    if (qApp) qApp->installEventFilter(this);
}

TSuggerimenti::~TSuggerimenti() {
    if (qApp) qApp->removeEventFilter(this);
    std::erase(Istanze(), this);
}

TSuggerimenti* TSuggerimenti::Attivo() {
    return Istanze().empty() ? nullptr : Istanze().back();
}

int TSuggerimenti::AggiungiDestinazione(TDestinazione destinazione) {
    const int numero = prossimo++;
    if (destinazione) destinazione(TestoMostrato());
    destinazioni.emplace(numero, std::move(destinazione));
    return numero;
}

void TSuggerimenti::RimuoviDestinazione(int numero) {
    destinazioni.erase(numero);
}

QString TSuggerimenti::TestoMostrato() const {
    return corrente.isEmpty() ? QTr(SuggerimentoVuoto) : corrente;
}

void TSuggerimenti::Imposta(const QString& testo) {
    if (testo == corrente) return;
    corrente = testo;
    Avvisa();
}

void TSuggerimenti::Avvisa() {
    const QString testo = TestoMostrato();
    // A destination may add or remove destinations while it is told: walk a copy.
    const auto copia = destinazioni;
    for (const auto& [numero, destinazione] : copia) {
        if (destinazione) destinazione(testo);
    }
}

bool TSuggerimenti::eventFilter(QObject* oggetto, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::StatusTip:
            // A menu item highlighted (or left: an empty tip). Taken once, at its first receiver.
            Imposta(static_cast<QStatusTipEvent*>(evento)->tip());
            return true;
        case QEvent::MouseMove: {
            // A move that the control under the pointer ignores is offered to its parents too:
            // only its first receiver counts.
            auto* m = static_cast<QMouseEvent*>(evento);
            auto* w = qobject_cast<QWidget*>(oggetto);
            if (!w) break;
            const bool propagato = m->timestamp() == tempoUltimo &&
                                   m->globalPosition() == posizioneUltima && ricevente &&
                                   w->isAncestorOf(ricevente);
            if (propagato) break;
            tempoUltimo = m->timestamp();
            posizioneUltima = m->globalPosition();
            ricevente = w;
            if (!ParteDiMenu(w)) Imposta(SuggerimentoApplicabile(w));
            break;
        }
        case QEvent::Leave: {
            // The pointer left a window for no window of the program.
            auto* w = qobject_cast<QWidget*>(oggetto);
            if (w && w->isWindow() && !ParteDiMenu(w) && !QApplication::widgetAt(QCursor::pos())) {
                Imposta({});
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(oggetto, evento);
}
