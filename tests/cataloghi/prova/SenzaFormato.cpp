// A text with a placeholder that xgettext is told is no format: the check must refuse it.
#include "nucleo/schema/Lingua.h"

const char* Percentuale() {
    // xgettext:no-c-format
    return Tr("ridotto al %s");
}
