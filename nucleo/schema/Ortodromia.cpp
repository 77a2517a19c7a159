/*
 * Computes a great circle's initial course, length and vertices from its two ends.
 * OrtodromiaInversa settles the degenerate routes first, then gets a tangent ratio from
 * TangenteRottaIniziale, turns it into a course with RottaDaTangente, and derives the vertices
 * from the ratio and that course. These work on their arguments alone, while
 * VerticeTraPartenzaArrivo reads the schema and so needs the solved values stored there
 * beforehand.
 */
#include "nucleo/schema/Ortodromia.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Schema.h"

namespace {

constexpr double PiGreco = 3.14159265358979324;

double Rad(double gradi) {
    return gradi * GradiRadianti;
}

}  // namespace

double TangenteRottaIniziale(double latP, double latA, double DLon) {
    const double s = latP * latA > 0 ? 1.0 : -1.0;
    const double d = std::cos(Rad(latP)) * s * Tangente(Rad(std::fabs(latA))) -
                     std::sin(Rad(std::fabs(latP))) * std::cos(Rad(DLon));
    // Never negative, so the sign of the ratio comes from d alone: positive means heading towards
    // the pole of the departure's hemisphere, negative away from it.
    const double n = std::sin(Rad(std::fabs(DLon)));
    if (d == 0) return std::copysign(std::numeric_limits<double>::infinity(), n);
    return n / d;
}

double RottaDaTangente(double latP, double latA, double DLon, double x) {
    const double r = std::fabs(std::atan(x)) * RadiantiGradi;
    // On the equator latP × x has no usable sign, so the arrival's latitude decides. Elsewhere, a
    // departure at 40 south with positive x heads south.
    const bool versoSud = latP == 0 ? latA < 0 : latP * x < 0;
    if (versoSud) return DLon >= 0 ? 180 - r : 180 + r;
    return DLon >= 0 ? r : 360 - r;
}

double CamminoOrtodromico(double latP, double latA, double DLon) {
    double c = std::sin(Rad(latP)) * std::sin(Rad(latA)) +
               std::cos(Rad(latP)) * std::cos(Rad(latA)) * std::cos(Rad(DLon));
    c = std::clamp(c, -1.0, 1.0);
    return std::acos(c) * 10800 / PiGreco;
}

void OrtodromiaInversa(double latP, double lonP, double latA, double lonA, double& Ri, double& mo,
                       double& V1lat, double& V1lon, double& V2lon) {
    const double dLon = NormalizzaLongitudine(lonA - lonP);
    const double dLat = latA - latP;

    const bool meridiano = dLon == 0 || std::fabs(latP) == 90 || std::fabs(latA) == 90;
    if (meridiano) {
        Ri = dLat > 0 ? 0 : 180;
        mo = std::fabs(dLat) * 60;
        // From the equator the pole on the arrival's side; north when both lie on the equator.
        const double lato = latP != 0 ? latP : (latA != 0 ? latA : 1);
        V1lat = lato > 0 ? 90 : -90;
        V1lon = V2lon = LongitudineIndefinita;
        return;
    }
    const bool equatoriale = dLat == 0 && latP == 0;
    if (equatoriale) {
        Ri = dLon > 0 ? 90 : 270;
        mo = std::fabs(dLon) * 60;
        V1lat = 0;
        V1lon = V2lon = LongitudineIndefinita;
        return;
    }
    const bool meridianiOpposti = std::fabs(dLon) == 180;
    if (meridianiOpposti && latA == -latP) {
        Ri = dLon > 0 ? 90 : 270;
        mo = 10800;
        V1lat = latP;
        V1lon = lonP;
        V2lon = lonA;
        return;
    }
    // The shorter way passes over the pole on the side of the sum: 50 north and 30 north give s =
    // 80, course 0 and (180 − 80) × 60 = 6000 miles.
    if (meridianiOpposti) {
        const double s = latP + latA;
        Ri = s > 0 ? 0 : 180;
        mo = (180 - std::fabs(s)) * 60;
        V1lat = Ri == 0 ? 90 : -90;
        V1lon = V2lon = LongitudineIndefinita;
        return;
    }

    const double x = TangenteRottaIniziale(latP, latA, dLon);
    Ri = RottaDaTangente(latP, latA, dLon, x);
    mo = CamminoOrtodromico(latP, latA, dLon);

    // Longitude from the departure to the vertex; x = ±infinity gives 0, the departure itself.
    double dv;
    // From the equator a vertex is 90° of longitude away, and the general formula would divide by
    // sin 0. dLat is not 0 here, as the equatorial case has returned.
    if (latP == 0) {
        dv = 90.0 * Segno(dLat);
    } else {
        dv = std::atan(1 / (std::sin(Rad(std::fabs(latP))) * x)) * RadiantiGradi;
        // Heading away from the departure's pole, the vertex ahead is over 90° off: latP 30 and x
        // = −2 give atan(−1) = −45, hence 135.
        if (x < 0) dv += 180;
    }
    if (dLon < 0) dv = -dv;
    V1lon = NormalizzaLongitudine(lonP + dv);
    V2lon = NormalizzaLongitudine(V1lon + 180);
    // The product first, so that a NaN passes through min (latP NaN gave a vertex at 0).
    V1lat = std::acos(std::min(std::fabs(std::cos(Rad(latP)) * std::sin(Rad(Ri))), 1.0)) *
            RadiantiGradi;
    if (x * latP < 0) V1lat = -V1lat;
    // The arrival comes before that far vertex, so V1 becomes the one behind, in the departure's
    // hemisphere.
    if (std::fabs(dv) > std::fabs(dLon) && x < 0) {
        std::swap(V1lon, V2lon);
        V1lat = -V1lat;
    }
}

bool VerticeTraPartenzaArrivo() {
    const double lonP = Valore(elPaLo);
    const double lonA = Valore(elArLo);
    const double lonV = Valore(elV1Lo);
    // Tested before normalising, which would turn 999 into an ordinary longitude.
    if (lonV == LongitudineIndefinita) return false;
    const double dA = NormalizzaLongitudine(lonA - lonP);
    const double dV = NormalizzaLongitudine(lonV - lonP);
    // Same sign means same direction of travel: from 170 to −150 dA is 40, so a vertex at −170 (dV
    // 20) lies between and one at 160 (dV −10) does not.
    return dA * dV > 0 && std::fabs(dV) < std::fabs(dA);
}
