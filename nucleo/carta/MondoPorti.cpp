/*
 * Turns degrees into picture positions by two linear formulas, rounding last.
 */
#include "nucleo/carta/MondoPorti.h"

#include "nucleo/schema/Arrotondamento.h"

double XMondoPorti(double longitudine) {
    return 187 + 1.08 * longitudine;
}

// Rows grow downwards, so north subtracts: 45° gives 125 − 54 = 71.
double YMondoPorti(double latitudine) {
    return 125 - 1.2 * latitudine;
}

TPixelMondo PixelMondoPorti(double latitudine, double longitudine) {
    return {ArrotondaIntero<int>(XMondoPorti(longitudine)),
            ArrotondaIntero<int>(YMondoPorti(latitudine))};
}
