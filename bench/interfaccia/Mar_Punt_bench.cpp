// The points window at its busiest: the longest method-4 line its ranges allow (fewer than 58
// legs), Genoa to New York at 15.9 knots with a course change every 4 hours: 57 points, 113
// lines. Each iteration is one activation of the window (the line recomputed, the list filled)
// and one paint of the whole list. The counters: UltimoPunto and the lines of the list.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListWidget>

#include "PassaggioTipico.h"
#include "interfaccia/finestre/punti/Mar_Punt.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/ParametriSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

void AttivazionePuntiPratico(benchmark::State& stato) {
    AzzeraStatoProgramma();
    const TGestoreMessaggi messaggi =
        ImpostaGestoreMessaggi([](const TMessaggio&) { return std::uint8_t{1}; });
    InserisciPassaggio();
    ImpostaValore(elVp, 15.9, svInserito);
    Risolvi();
    TfrmPunti finestra;
    finestra.Attiva();
    ScegliMetodo(mtPratico);
    // The shortest interval the method allows: the longest line.
    TSpezzata& sp = Spezzata();
    sp.DtP = LimitiPratico().DtPMin;
    sp.DmP = sp.DtP * Valore(elVp);
    sp.ParametroPratico = ppDtP;
    ImpostaMetodo(mtPratico);
    auto* lista = finestra.findChild<QListWidget*>(QStringLiteral("lstPunti"));
    // Tall enough to show every line.
    finestra.resize(finestra.width(), 15 * (2 * sp.UltimoPunto + 1) + 120);
    QImage immagine(lista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : stato) {
        finestra.Attiva();
        lista->viewport()->render(&immagine);
        benchmark::DoNotOptimize(immagine.constBits());
    }
    stato.counters["punti"] = sp.UltimoPunto;
    stato.counters["righe"] = lista->count();
    ImpostaGestoreMessaggi(messaggi);
}
BENCHMARK(AttivazionePuntiPratico)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
