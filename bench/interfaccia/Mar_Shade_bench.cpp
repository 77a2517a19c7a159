// The shaded controls' painting: a 300 × 27 push button and a 538 × 21 header painted into an
// image, and the pointer passing over a speed button, which redraws glyph and frame only. The
// counter "bande" is the number of times the bands were painted per iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>

#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

// Argument 0 paints the button as it is (its bands copied from the off-screen pixmap), 1
// changes a colour first, so that every paint shades the bands again.
void PulsanteShade(benchmark::State& stato) {
    TShadeButton b;
    b.resize(300, 27);
    b.SetCaption(QStringLiteral("&Riprova"));
    b.SetKind(bkRetry);
    QImage immagine(b.size(), QImage::Format_ARGB32_Premultiplied);
    const bool bande = stato.range(0) == 1;
    const int prima = b.SfondiDipinti();
    int i = 0;
    for (auto _ : stato) {
        if (bande) b.SetColorFore((++i % 2) ? QColor(240, 240, 240) : QColor(250, 250, 250));
        b.render(&immagine);
        benchmark::DoNotOptimize(immagine.constBits());
    }
    stato.counters["bande"] =
        benchmark::Counter(b.SfondiDipinti() - prima, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PulsanteShade)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("bande")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The main window's status bar: two sections, 12 bands.
void TestataShade(benchmark::State& stato) {
    TShadeHeader h;
    h.resize(538, 21);
    h.SetColorSteps(12);
    h.SetSections({{QStringLiteral("marivo.dat"), 58},
                   {QStringLiteral("[Click] Richiami il modulo Punti"), 82}});
    QImage immagine(h.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : stato) {
        h.render(&immagine);
        benchmark::DoNotOptimize(immagine.constBits());
    }
}
BENCHMARK(TestataShade)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Counts the paint events of the object it watches.
class ContaDipinture : public QObject {
  public:
    int dipinture = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++dipinture;
        return false;
    }
};

// One pass of the pointer over an icon-bar button (8 bands, animated frame): enter and leave,
// each with the repaint it asks for. "dipinture" counts the button's paint events per pass.
void PassaggioVeloce(benchmark::State& stato) {
    QWidget barra;
    barra.resize(100, 30);
    auto* b = new TShadeSpeed(&barra);
    b->resize(24, 24);
    b->SetColorSteps(8);
    b->SetAnimate(true);
    b->SetGlyph(GlifoComando(glCopia));
    barra.show();
    QCoreApplication::processEvents();
    const int prima = b->SfondiDipinti();
    ContaDipinture conta;
    b->installEventFilter(&conta);
    for (auto _ : stato) {
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &entra);
        QCoreApplication::processEvents();
        QEvent esci(QEvent::Leave);
        QApplication::sendEvent(b, &esci);
        QCoreApplication::processEvents();
    }
    stato.counters["bande"] =
        benchmark::Counter(b->SfondiDipinti() - prima, benchmark::Counter::kAvgIterations);
    stato.counters["dipinture"] =
        benchmark::Counter(conta.dipinture, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PassaggioVeloce)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
