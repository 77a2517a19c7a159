/*
 * Holds one broken-line record, shared by reference with all callers.
 */
#include "nucleo/spezzata/Spezzata.h"

namespace {
TSpezzata spezzata;
}

TSpezzata& Spezzata() {
    return spezzata;
}
