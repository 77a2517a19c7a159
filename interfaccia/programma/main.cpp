// Marivo: the program. No command-line options; nucleo/programma/Cartelle decides where its files
// are.

#include <QApplication>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/programma/Mar_Avvio.h"
#include "interfaccia/programma/Mar_FineAvvio.h"
#include "nucleo/programma/Cartelle.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    // Only the exit procedure ends the program: hiding the splash or a module window never does.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string cartellaProgramma = QCoreApplication::applicationDirPath().toStdString();
    PreparaLingua(cartellaProgramma);
    ApplicaStile(applicazione);
    PreparaCartelle(cartellaProgramma);

    TOpzioniAvvio opzioni;
    opzioni.InstallaMessaggi = true;
    TProgramma programma(opzioni);
    SegnalaFineAvvio();
    return QApplication::exec();
}
