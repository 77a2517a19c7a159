// The points window at its busiest: the longest method-4 line its ranges allow (fewer than 58
// legs), Genoa to New York at 15.9 knots with a course change every 4 hours: 57 points, 113
// lines. Each iteration is one activation of the window (the line recomputed, the list filled)
// and one paint of the whole list. The counters: UltimoPunto and the lines of the list.
// PuntiControListaSemplice times the same in turn with its pavimentoImmagine, a plain QListWidget
// of the same size filled with the same lines and painted, and gives both medians and their ratio.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListWidget>
#include <memory>
#include <vector>

#include "Misura.h"
#include "PassaggioTipico.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// The points window on the longest line, every message answered with its first button while it
// lives.
struct TPuntiPronti {
    TGestoreMessaggi messaggi;
    std::unique_ptr<TfrmPunti> finestra;  // made once the program's state is reset
    QListWidget* lista = nullptr;

    TPuntiPronti() {
        AzzeraStatoProgramma();
        messaggi = ImpostaGestoreMessaggi([](const TMessaggio&) { return std::uint8_t{1}; });
        finestra = std::make_unique<TfrmPunti>();
        InserisciPassaggio();
        ImpostaValore(elVp, 15.9, svInserito);
        Risolvi();
        finestra->Attiva();
        ScegliMetodo(mtPratico);
        // The shortest interval the method allows: the longest line.
        TSpezzata& sp = Spezzata();
        sp.DtP = LimitiPratico().DtPMin;
        sp.DmP = sp.DtP * Valore(elVp);
        sp.ParametroPratico = ppDtP;
        ImpostaMetodo(mtPratico);
        lista = finestra->findChild<QListWidget*>(QStringLiteral("lstPunti"));
        // Tall enough to show every line.
        finestra->resize(finestra->width(), 15 * (2 * sp.UltimoPunto + 1) + 120);
    }
    ~TPuntiPronti() { ImpostaGestoreMessaggi(messaggi); }
    TPuntiPronti(const TPuntiPronti&) = delete;
    TPuntiPronti& operator=(const TPuntiPronti&) = delete;
};

void AttivazionePuntiPratico(benchmark::State& stato) {
    TPuntiPronti pronti;
    TfrmPunti& finestra = *pronti.finestra;
    QListWidget* lista = pronti.lista;
    const TSpezzata& sp = Spezzata();
    QImage immagine(lista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : stato) {
        finestra.Attiva();
        lista->viewport()->render(&immagine);
        benchmark::DoNotOptimize(immagine.constBits());
    }
    stato.counters["punti"] = sp.UltimoPunto;
    stato.counters["righe"] = lista->count();
}
BENCHMARK(AttivazionePuntiPratico)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void PuntiControListaSemplice(benchmark::State& stato) {
    TPuntiPronti pronti;
    TfrmPunti& finestra = *pronti.finestra;
    QListWidget* lista = pronti.lista;
    // Both shown (offscreen), so that each list has its final size.
    finestra.show();
    finestra.Attiva();
    QStringList righe;
    for (int i = 0; i < lista->count(); ++i) righe.push_back(lista->item(i)->text());
    QListWidget semplice;
    semplice.setFont(lista->font());
    semplice.resize(lista->size());
    semplice.show();
    QImage immagine(lista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage pavimentoImmagine(lista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> punti;
    std::vector<double> pavimento;
    for (auto _ : stato) {
        punti.push_back(1e-3 * Microsecondi([&] {
                            finestra.Attiva();
                            lista->viewport()->render(&immagine);
                        }));
        pavimento.push_back(1e-3 * Microsecondi([&] {
                                semplice.clear();
                                semplice.addItems(righe);
                                semplice.doItemsLayout();
                                semplice.viewport()->render(&pavimentoImmagine);
                            }));
        benchmark::DoNotOptimize(immagine.constBits());
        benchmark::DoNotOptimize(pavimentoImmagine.constBits());
    }
    const double m = Mediana(punti);
    const double f = Mediana(pavimento);
    stato.counters["punti_ms"] = m;
    stato.counters["lista_semplice_ms"] = f;
    stato.counters["rapporto"] = m / f;
    stato.counters["righe"] = lista->count();
    stato.counters["righe_semplici"] = semplice.count();
    stato.counters["altezza"] = lista->viewport()->height();
    stato.counters["altezza_semplice"] = semplice.viewport()->height();
}
BENCHMARK(PuntiControListaSemplice)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
