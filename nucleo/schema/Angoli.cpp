/*
 * Turns angles into the forms that calculations and displays need: a longitude folded by one turn,
 * a sign, a tangent, a meridional part and a split into units, minutes and seconds. Each routine
 * works on its arguments alone; LatitudineCrescente builds on Tangente, and the split on the
 * rounding helpers.
 */
#include "nucleo/schema/Angoli.h"

#include <cmath>
#include <limits>

#include "nucleo/schema/Arrotondamento.h"

double NormalizzaLongitudine(double x) {
    if (x > 180) return x - 360;
    if (x < -180) return x + 360;
    return x;
}

int Segno(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

double Tangente(double x) {
    const double s = std::sin(x);
    const double c = std::cos(x);
    if (c == 0) return std::copysign(std::numeric_limits<double>::infinity(), s);
    return s / c;
}

double LatitudineCrescente(double latitudine) {
    // Negating the comparison sends NaN here too, and since NaN > 0 is false it gives −99999.
    if (!(std::fabs(latitudine) <= 89.9)) return latitudine > 0 ? 99999.0 : -99999.0;
    const double fi = latitudine * GradiRadianti;
    const double s = std::sin(fi);
    const double a = 0.006722670062317525 * s;
    const double b = 4.5194292766780316e-05 * s * s * s / 3;
    const double c = 3.0382631897084754e-07 * s * s * s * s * s / 5;
    const double l = std::log(Tangente(fi / 2 + 0.7853981633974));
    return (l - (a + b + c)) * RadiantiGradi * 60;
}

void DividiSessagesimale(double x, std::int16_t& unita, std::int16_t& minuti, double& secondi) {
    const double a = std::fabs(x);
    constexpr double massimo = std::numeric_limits<std::int16_t>::max();
    if (!std::isfinite(a)) {
        unita = a == a ? static_cast<std::int16_t>(massimo) : 0;
        minuti = 0;
        secondi = 0;
        return;
    }
    double u = Tronca(a);
    const double r = (a - u) * 60;
    double m = Tronca(r);
    double s = Arrotonda((r - m) * 60);
    // For 10.99999 the parts are 10, 59 and 59.964, which rounds to 60; the two carries turn them
    // into 11, 0 and 0.
    if (s >= 60) {
        m += 1;
        s = 0;
    }
    if (m > 59) {
        u += 1;
        m = 0;
    }
    unita = InteroLimitato<std::int16_t>(u);
    minuti = static_cast<std::int16_t>(m);
    secondi = s;
}
