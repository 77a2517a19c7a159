// The framed-window tests' main: the xcb platform on the X server that tests/cornici/server-x
// started with openbox (its folder in MARIVO_SERVER_X), the program's look, and the guard
// against modal dialogs left open. Without that server the tests skip themselves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "Attrezzi.h"
#include "Cornici.h"
#include "interfaccia/corredo/Mar_Stile.h"

namespace {
QString motivo;
}

const QString& MotivoSenzaServer() {
    return motivo;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const QString cartella = qEnvironmentVariable("MARIVO_SERVER_X");
    QFile file(cartella + QStringLiteral("/display"));
    if (cartella.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral(
            "no X server with openbox (tests/cornici/server-x did not start one: it needs the "
            "Debian packages xvfb, openbox, x11-utils and xdotool)");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("DISPLAY", file.readAll().trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication applicazione(argc, argv);
    ApplicaStile(applicazione);
    GuardiaModali guardia;
    return RUN_ALL_TESTS();
}
