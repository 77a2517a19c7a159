/*
 * Holds one broken-line record, shared by reference with all callers.
 */
#include "punti/Spezzata.h"

namespace {
TSpezzata spezzata;
}

TSpezzata& Spezzata() {
    return spezzata;
}
