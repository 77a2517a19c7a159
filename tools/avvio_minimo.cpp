// The smallest Qt Widgets program with a main window, the reference of the start-up measurement
// (tools/misura-avvio): an application, a window with a menu bar and a label, shown.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "interfaccia/programma/Mar_FineAvvio.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("Minimo"));
    finestra.menuBar()->addMenu(QStringLiteral("&File"));
    finestra.setCentralWidget(new QLabel(QStringLiteral("Minimo")));
    finestra.show();
    SegnalaFineAvvio();
    return QApplication::exec();
}
