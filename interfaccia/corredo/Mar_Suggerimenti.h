#pragma once
// The program-wide hint: one line of help that follows the pointer over every window and the
// highlighted menu item, shown in the status bars of the main and points windows and in the chart's
// menu bar. A control's hint is set with ImpostaSuggerimento; a control without one shows the hint
// of the nearest parent that has one, as the user expects when the pointer crosses a panel.
// Menu items give theirs through QAction::setStatusTip.
//
// The main window creates the one TSuggerimenti and installs it on the application; every window
// that shows the hint adds a destination. A destination is told the hint to show: the current one,
// or "Sposta il mouse" while there is none.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "interfaccia/corredo/Mar_Testo.h"

inline constexpr const char* SuggerimentoVuoto = N_("Sposta il mouse");

// The hint of a control (empty: the parent's applies).
void ImpostaSuggerimento(QWidget* controllo, const QString& testo);
QString SuggerimentoControllo(const QWidget* controllo);
// The hint that applies to a control: its own, or that of its nearest parent with one.
QString SuggerimentoApplicabile(const QWidget* controllo);

class TSuggerimenti : public QObject {
    Q_OBJECT
  public:
    using TDestinazione = std::function<void(const QString& testo)>;

    // Installs itself as an event filter of the application; the destructor removes it.
    explicit TSuggerimenti(QObject* parent = nullptr);
    ~TSuggerimenti() override;
    TSuggerimenti(const TSuggerimenti&) = delete;
    TSuggerimenti& operator=(const TSuggerimenti&) = delete;

    // The hub alive now (the last one created), or nullptr.
    static TSuggerimenti* Attivo();

    // Adds a destination and tells it the hint to show now; the number removes it again.
    int AggiungiDestinazione(TDestinazione destinazione);
    void RimuoviDestinazione(int numero);

    // The application's current hint (empty while there is none).
    const QString& Suggerimento() const { return corrente; }
    // What the destinations show: the hint, or "Sposta il mouse".
    QString TestoMostrato() const;
    // A new application hint; the destinations are told only when it differs from the current one.
    void Imposta(const QString& testo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void Avvisa();

    QString corrente;
    quint64 tempoUltimo = 0;
    QPointF posizioneUltima;
    QPointer<QWidget> ricevente;  // the first receiver of the latest move
    std::map<int, TDestinazione> destinazioni;
    int prossimo = 1;
};
