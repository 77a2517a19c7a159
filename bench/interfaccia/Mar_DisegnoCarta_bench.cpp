// The chart drawn on a 1920 × 1080 image: a full redraw with everything on (Genova → New York by
// the limiting parallel, three great circles) against a bare fill of the same image, and the
// shipped 1:10m world map read and drawn against drawing the same coastlines already parsed.
// Compare the medians of one run.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <filesystem>
#include <string>
#include <vector>

#include "PassaggioTipico.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/programma/StatoProgramma.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

constexpr int Larghezza = 1920;
constexpr int Altezza = 1080;

// The passage on the chart, at the zoom of the benchmark's argument, centred on the departure
// beyond zoom 100; false (the benchmark skipped) when the passage has no limiting parallel.
bool PreparaPassaggio(benchmark::State& stato) {
    const auto zoom = static_cast<std::int16_t>(stato.range(0));
    AzzeraStatoProgramma();
    InserisciPassaggio();
    Risolvi();
    AttivaSpezzata();
    if (!ScegliMetodo(mtParalleloLimite)) {
        stato.SkipWithError("no limiting parallel");
        return false;
    }
    FissaSchermo(StatoCarta(), Larghezza, Altezza);
    PreparaCarta();
    TStatoCarta& s = StatoCarta();
    s.Zoom = zoom;
    const double scala = ImpostaMappatura(s).Scala;
    s.CentroX = 0.5 - PuntiCarta().Punti[0].X * scala / Larghezza;
    s.CentroY = 0.5 + PuntiCarta().Punti[0].Y * scala / Altezza;
    LimitaCentro(s);
    return true;
}

// Each benchmark of the passage at the whole world and at the largest zoom, as medians.
void ZoomMinimoEMassimo(benchmark::internal::Benchmark* b) {
    b->Arg(ZoomMinimo)->Arg(ZoomMassimo)->ArgName("zoom");
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void RiempimentoNudo(benchmark::State& stato) {
    QImage immagine(Larghezza, Altezza, QImage::Format_RGB32);
    for (auto _ : stato) {
        QPainter p(&immagine);
        p.fillRect(immagine.rect(), ColoreMare);
        p.end();
        benchmark::DoNotOptimize(immagine.constBits());
    }
}
BENCHMARK(RiempimentoNudo)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void RidisegnaCarta(benchmark::State& stato) {
    if (!PreparaPassaggio(stato)) return;
    TDisegnoCarta disegno(FontProgramma(), true);
    disegno.CreaImmagini(StatoCarta());
    for (auto _ : stato) {
        RidisegnaCartaDelProgramma(disegno, {});
        benchmark::DoNotOptimize(disegno.Carta().constBits());
    }
    AzzeraStatoProgramma();
}
BENCHMARK(RidisegnaCarta)->Apply(ZoomMinimoEMassimo);

// The coastlines of a map file as runs of points, parsed once.
class Polilinee : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t x, std::int16_t y) override { tratti.push_back({QPoint(x, y)}); }
    void LineaA(std::int16_t x, std::int16_t y) override {
        if (tratti.empty()) tratti.push_back({QPoint(0, 0)});
        tratti.back().emplace_back(x, y);
    }
    std::vector<std::vector<QPoint>> tratti;
};

void DisegnaMappa(benchmark::State& stato) {
    if (!PreparaPassaggio(stato)) return;
    ImpostaCartellaDati(CartellaRisorse());
    TDisegnoCarta disegno(FontProgramma(), true);
    disegno.CreaImmagini(StatoCarta());
    RidisegnaCartaDelProgramma(disegno, {});
    for (auto _ : stato) {
        if (disegno.DisegnaMappa(StatoCarta()) != emLetta) stato.SkipWithError("map file");
        benchmark::DoNotOptimize(disegno.Carta().constBits());
    }
    ImpostaCartellaDati("");
    AzzeraStatoProgramma();
}
BENCHMARK(DisegnaMappa)->Apply(ZoomMinimoEMassimo);

void PolilineePreparate(benchmark::State& stato) {
    if (!PreparaPassaggio(stato)) return;
    ImpostaCartellaDati(CartellaRisorse());
    Polilinee coste;
    if (LeggiMappa(false, coste) != emLetta) stato.SkipWithError("map file");
    ImpostaCartellaDati("");
    QImage immagine(Larghezza, Altezza, QImage::Format_RGB32);
    immagine.fill(ColoreMare);
    QPen penna(ColoreCosta);
    penna.setCosmetic(true);
    const QTransform t = TrasformazioneCarta(ImpostaMappatura(StatoCarta()));
    for (auto _ : stato) {
        QPainter p(&immagine);
        p.setTransform(t);
        p.setPen(penna);
        for (const auto& tratto : coste.tratti)
            p.drawPolyline(tratto.data(), static_cast<int>(tratto.size()));
        p.end();
        benchmark::DoNotOptimize(immagine.constBits());
    }
    AzzeraStatoProgramma();
}
BENCHMARK(PolilineePreparate)->Apply(ZoomMinimoEMassimo);

}  // namespace
