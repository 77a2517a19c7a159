// Start-up of the program to its main window shown: the splash, every window created, the
// settings and the start file read, the splash freed. Run on the offscreen platform, in a
// directory of its own, once without a start file and once with one holding a solved passage.
// This file holds the one main() of bench_interfaccia, which gives the offscreen platform a screen
// of 1920 × 1080.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/programma/Mar_Avvio.h"
#include "interfaccia/programma/Mar_Main.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/Risolutore.h"
#include "nucleo/schema/Schema.h"

namespace {

void Avvio(benchmark::State& stato) {
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        stato.SkipWithError("no temporary directory");
        return;
    }
    ImpostaCartellaProgramma(cartella.path().toStdString());
    if (stato.range(0) == 1) {
        AzzeraSchema();
        ImpostaValore(elPaLa, 38.7, svInserito);
        ImpostaValore(elPaLo, -9.15, svInserito);
        ImpostaValore(elArLa, 40.5, svInserito);
        ImpostaValore(elArLo, -74, svInserito);
        ImpostaValore(elVp, 12, svInserito);
        Risolvi();
        SalvaSchema(std::string(NomeAvvio), mfScrittura);
    }
    TOpzioniAvvio opzioni;
    opzioni.InstallaMessaggi = false;
    opzioni.Termina = [](int) {};
    for (auto _ : stato) {
        auto programma = std::make_unique<TProgramma>(opzioni);
        benchmark::DoNotOptimize(programma->Marivo().isVisible());
        stato.PauseTiming();
        programma.reset();
        QCoreApplication::processEvents();
        stato.ResumeTiming();
    }
}
BENCHMARK(Avvio)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("file_avvio")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // A screen of 1920 × 1080, the size the chart's benchmarks are read at.
    QTemporaryDir configurazione;
    const QString schermo = configurazione.filePath(QStringLiteral("schermo.json"));
    QFile file(schermo);
    if (configurazione.isValid() && file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "schermo", "x": 0, "y": 0, "width": 1920,
                       "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + schermo).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The offscreen platform's notes about what it cannot do would bury the results.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
        if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(testo));
    });
    QApplication applicazione(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicaStile(applicazione);
    // Nothing is asked while measuring: every message answers with its default button.
    ImpostaGestoreMessaggi([](const TMessaggio& m) { return RisultatoPulsante(m.Predefinito); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
