// Marivo: the program. No command-line options; finestre/Cartelle decides where its files are.

#include <QApplication>

#include "finestre/Cartelle.h"
#include "finestre/Mar_Avvio.h"
#include "finestre/Mar_FineAvvio.h"
#include "finestre/Mar_Stile.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    // Only the exit procedure ends the program: hiding the splash or a module window never does.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicaStile(applicazione);
    PreparaCartelle(QCoreApplication::applicationDirPath().toStdString());

    TOpzioniAvvio opzioni;
    opzioni.InstallaMessaggi = true;
    TProgramma programma(opzioni);
    SegnalaFineAvvio();
    return QApplication::exec();
}
