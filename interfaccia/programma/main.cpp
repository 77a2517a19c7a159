// Marivo: the program. Without arguments it opens its windows; with the options of
// Mar_RigaComando it writes an export and ends without any window. nucleo/programma/Cartelle
// decides where its files are.

#include <QApplication>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/programma/Mar_Avvio.h"
#include "interfaccia/programma/Mar_FineAvvio.h"
#include "interfaccia/programma/Mar_RigaComando.h"
#include "nucleo/programma/Cartelle.h"

int main(int argc, char** argv) {
    // Before the application exists: it connects to its platform when it is created.
    if (RigaComandoSenzaFinestre(argc, argv)) ScegliPiattaformaSenzaSchermo();
    QApplication applicazione(argc, argv);
    const std::string cartellaProgramma = QCoreApplication::applicationDirPath().toStdString();
    PreparaLingua(cartellaProgramma);
    ApplicaStile(applicazione);
    PreparaCartelle(cartellaProgramma);
    // What is left once Qt has taken its own options (it updates argc) is the program's.
    if (argc > 1) return EseguiRigaComando();

    // Only the exit procedure ends the program: hiding the splash or a module window never does.
    QApplication::setQuitOnLastWindowClosed(false);
    TOpzioniAvvio opzioni;
    opzioni.InstallaMessaggi = true;
    TProgramma programma(opzioni);
    SegnalaFineAvvio();
    return QApplication::exec();
}
