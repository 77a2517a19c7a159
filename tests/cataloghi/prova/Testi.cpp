// The sources of the catalogue check's own test: three texts marked as the program marks them.
#include "nucleo/schema/Lingua.h"

const char* Titolo() {
    return Tr("Rotta vera");
}

const char* Intervallo() {
    return Tr("da %s a %s miglia");
}

constexpr const char* Tabella[] = {N_("Cammino")};
