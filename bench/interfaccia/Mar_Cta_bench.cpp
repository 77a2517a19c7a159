// A zoom click on the chart window, end to end: the press delivered to the chart image, the full
// redraw of the chart and its rulers, the panels' texts and the window painted again. Genoa to New
// York with its broken line, everything drawn; the image is as large as the screen (the counters
// give its size). The clicks go up from 100 to 3200 and back down, one zoom step each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "PassaggioTipico.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

void ClicZoom(benchmark::State& stato) {
    AzzeraSchema();
    InserisciPassaggio();
    Risolvi();
    AttivaSpezzata();
    ScegliMetodo(mtParalleloLimite);
    SchemaSalvato() = true;
    TfrmCarta carta;
    carta.show();
    QCoreApplication::processEvents();
    QWidget* immagine = carta.findChild<QWidget*>(QStringLiteral("imgC"));
    if (!immagine) {
        stato.SkipWithError("no chart image");
        return;
    }
    const QPointF centro = QRectF(immagine->rect()).center();
    bool sali = true;
    for (auto _ : stato) {
        if (StatoCarta().Zoom >= ZoomMassimo) sali = false;
        if (StatoCarta().Zoom <= ZoomMinimo) sali = true;
        const Qt::MouseButton b = sali ? Qt::LeftButton : Qt::RightButton;
        QMouseEvent premuto(QEvent::MouseButtonPress, centro, immagine->mapToGlobal(centro), b, b,
                            Qt::NoModifier);
        QApplication::sendEvent(immagine, &premuto);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, centro, immagine->mapToGlobal(centro), b,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(immagine, &rilasciato);
        immagine->repaint();
        QCoreApplication::processEvents();
    }
    stato.counters["larghezza"] = StatoCarta().LarghezzaSchermo;
    stato.counters["altezza"] = StatoCarta().AltezzaSchermo;
    stato.counters["ridisegni"] =
        benchmark::Counter(carta.Ridisegni(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ClicZoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
