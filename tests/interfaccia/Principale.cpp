// The window tests' main: the offscreen platform, the program's look, and the guard against modal
// dialogs left open.

#include <gtest/gtest.h>

#include <QApplication>

#include "Attrezzi.h"
#include "interfaccia/corredo/Mar_Stile.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    ApplicaStile(applicazione);
    GuardiaModali guardia;
    return RUN_ALL_TESTS();
}
