// A zoom click on the chart window, end to end: the press delivered to the chart image, the full
// redraw of the chart and its rulers, the panels' texts and the window painted again. Genoa to New
// York with its broken line, everything drawn; the image is as large as the screen (the counters
// give its size). The clicks go up from 100 to 3200 and back down, one zoom step each.
//
// The memory of the chart window shown with the world map drawn, against the floor: one window of
// the screen's size showing one image with the same map drawn on it. Each is the peak resident
// memory its set-up adds to this process (PiccoMemoria.h); the ratio adds to both what the process
// held before them (an application on the offscreen platform, as a minimal Qt program has), so
// that it compares two whole programs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "PassaggioTipico.h"
#include "PiccoMemoria.h"
#include "interfaccia/finestre/carta/Mar_Cta.h"
#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/MetodiSpezzata.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

// Genoa to New York by the limiting parallel, the schema saved (so the chart keeps its view).
void PassaggioSullaCarta() {
    AzzeraSchema();
    InserisciPassaggio();
    Risolvi();
    AttivaSpezzata();
    ScegliMetodo(mtParalleloLimite);
    SchemaSalvato() = true;
}

void ClicZoom(benchmark::State& stato) {
    PassaggioSullaCarta();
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

// The floor's window: the image, painted as it is.
class FinestraImmagine : public QWidget {
  public:
    explicit FinestraImmagine(const QImage& immagine) : immagine(immagine) {
        resize(immagine.size());
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, immagine); }

  private:
    const QImage& immagine;
};

// The resident memory in MiB that `lavoro` adds at its peak, or −1 off Linux.
template <class F>
double PiccoMiB(F&& lavoro) {
    if (!banco::AzzeraPicco()) return -1;
    const long long prima = banco::StatoKb("VmRSS");
    lavoro();
    return (banco::StatoKb("VmHWM") - prima) / 1024.0;
}

void MemoriaCartaConMappa(benchmark::State& stato) {
    PassaggioSullaCarta();
    ImpostaCartellaDati(CartellaRisorse());
    const QSize schermo = QGuiApplication::primaryScreen()->size();
    FissaSchermo(StatoCarta(), schermo.width(), schermo.height());
    QCoreApplication::processEvents();
    banco::AzzeraPicco();
    const double base = banco::StatoKb("VmRSS") / 1024.0;
    bool letta = true;
    double minimo = 0, carta = 0;
    for (auto _ : stato) {
        minimo = PiccoMiB([&] {
            QImage immagine(schermo, QImage::Format_RGB32);
            immagine.fill(ColoreMare);
            {
                QPainter p(&immagine);
                p.setTransform(TrasformazioneCarta(ImpostaMappatura(StatoCarta())));
                p.setPen(ColoreCosta);
                TPennaMappa penna(p);
                letta = letta && LeggiMappa(false, penna) == emLetta;
                penna.Chiudi();
            }
            FinestraImmagine finestra(immagine);
            finestra.show();
            QCoreApplication::processEvents();
        });
        carta = PiccoMiB([&] {
            TfrmCarta finestra;
            finestra.show();
            QCoreApplication::processEvents();
            finestra.Mappa();
            letta = letta && finestra.MappaMostrata();
            QCoreApplication::processEvents();
        });
    }
    ImpostaCartellaDati("");
    if (!letta) stato.SkipWithError("map file");
    stato.counters["base_MiB"] = base;
    stato.counters["minimo_MiB"] = minimo;
    stato.counters["carta_MiB"] = carta;
    stato.counters["rapporto"] = (base + carta) / (base + minimo);
    stato.counters["obiettivo"] = 1.3;
}
BENCHMARK(MemoriaCartaConMappa)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
