#pragma once
// For the start-up measurement (tools/misura-avvio): when the environment variable
// MARIVO_FINE_AVVIO is set, a program calls SegnalaFineAvvio once its main window is shown; at the
// first turn of the event loop it prints the wall-clock time in nanoseconds since the epoch and
// ends. Header-only, so that the minimal Qt program the measurement compares with uses the very
// same criterion without linking the program's libraries.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

inline void SegnalaFineAvvio() {
    if (qEnvironmentVariableIsEmpty("MARIVO_FINE_AVVIO")) return;
    QTimer::singleShot(0, [] {
        const auto ora = std::chrono::system_clock::now().time_since_epoch();
        std::printf("%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(ora).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
