// Marivo: the program. No command-line options; the data files live beside the executable.

#include <QApplication>

#include "finestre/Mar_Avvio.h"
#include "finestre/Mar_Stile.h"
#include "schema/Ambiente.h"

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    // Only the exit procedure ends the program: hiding the splash or a module window never does.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplicaStile(applicazione);
    ImpostaCartellaProgramma(QCoreApplication::applicationDirPath().toStdString());

    TOpzioniAvvio opzioni;
    opzioni.InstallaMessaggi = true;
    TProgramma programma(opzioni);
    return QApplication::exec();
}
