// The chart drawn on a 1920 × 1080 image: a full redraw with everything on (Genova → New York by
// the limiting parallel, three great circles) against a bare fill of the same image, and the
// shipped 1:10m world map read and drawn against drawing the same coastlines already parsed.
// Compare the medians of one run. MappaControPavimento times the chart's "Mappa" and its floor in
// turn and prints their ratio: at zoom 100 the floor is every coastline already parsed, at zoom
// 3200 only those whose box meets the image (the culled floor).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <filesystem>
#include <string>
#include <vector>

#include "Misura.h"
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

void MappaControPavimento(benchmark::State& stato) {
    if (!PreparaPassaggio(stato)) return;
    ImpostaCartellaDati(CartellaRisorse());
    Polilinee coste;
    if (LeggiMappa(false, coste) != emLetta) stato.SkipWithError("map file");
    TDisegnoCarta disegno(FontProgramma(), true);
    disegno.CreaImmagini(StatoCarta());
    RidisegnaCartaDelProgramma(disegno, {});
    const QTransform t = TrasformazioneCarta(ImpostaMappatura(StatoCarta()));
    // The floor's coastlines: all of them at zoom 100, those whose box meets the image beyond.
    const QRect immagine(0, 0, Larghezza, Altezza);
    std::vector<const std::vector<QPoint>*> visibili;
    for (const auto& tratto : coste.tratti) {
        if (tratto.size() < 2) continue;
        QRect scatola(tratto[0], tratto[0]);
        for (const QPoint& p : tratto) scatola |= QRect(p, p);
        const QRect r = t.mapRect(QRectF(scatola)).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (stato.range(0) <= ZoomMinimo || r.intersects(immagine)) visibili.push_back(&tratto);
    }
    QImage pavimento(Larghezza, Altezza, QImage::Format_RGB32);
    pavimento.fill(ColoreMare);
    QPen penna(ColoreCosta);
    penna.setCosmetic(true);
    disegno.DisegnaMappa(StatoCarta());  // the file read once, as at the first "Mappa"
    std::vector<double> mappa, floor;
    for (auto _ : stato) {
        mappa.push_back(1e-3 * Microsecondi([&] {
                            if (disegno.DisegnaMappa(StatoCarta()) != emLetta)
                                stato.SkipWithError("map file");
                        }));
        floor.push_back(1e-3 * Microsecondi([&] {
                            QPainter p(&pavimento);
                            p.setTransform(t);
                            p.setPen(penna);
                            for (const auto* tratto : visibili)
                                p.drawPolyline(tratto->data(), static_cast<int>(tratto->size()));
                        }));
        benchmark::DoNotOptimize(disegno.Carta().constBits());
        benchmark::DoNotOptimize(pavimento.constBits());
    }
    ImpostaCartellaDati("");
    const double m = Mediana(mappa);
    const double f = Mediana(floor);
    stato.counters["mappa_ms"] = m;
    stato.counters["pavimento_ms"] = f;
    stato.counters["rapporto"] = m / f;
    stato.counters["obiettivo"] = stato.range(0) <= ZoomMinimo ? 1.2 : 2.0;
    stato.counters["polilinee"] = static_cast<double>(visibili.size());
    stato.counters["polilinee_file"] = static_cast<double>(coste.tratti.size());
    AzzeraStatoProgramma();
}
BENCHMARK(MappaControPavimento)
    ->Arg(ZoomMinimo)
    ->Arg(ZoomMassimo)
    ->ArgName("zoom")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
