/*
 * Solves rhumb-line problems in both directions, and the relation between distance, speed and
 * time. The functions keep no state and write their results through reference parameters. Courses
 * along a meridian or a parallel are taken out first, because the general formulas, built on a
 * tangent and a cosine, break down or lose precision there.
 */
#include "nucleo/schema/Lossodromia.h"

#include <cmath>

#include "nucleo/schema/Angoli.h"

void LossodromiaInversa(double latA, double lonA, double latB, double lonB, double& rotta,
                        double& cammino) {
    const double dLat = latB - latA;
    const double dLon = NormalizzaLongitudine(lonB - lonA);
    const bool meridiano = dLon == 0 || std::fabs(latA) == 90 || std::fabs(latB) == 90;
    if (meridiano) {
        rotta = dLat > 0 ? 0 : 180;
        cammino = std::fabs(dLat * 60);
        return;
    }
    // Along a parallel a degree of longitude shrinks with the cosine of the latitude: 2° at
    // latitude 60 is 2 × 60 × 0.5 = 60 miles.
    if (dLat == 0) {
        rotta = dLon > 0 ? 90 : 270;
        cammino = std::fabs(dLon * 60 * std::cos(latA * GradiRadianti));
        return;
    }
    const double dM = std::fabs(LatitudineCrescente(latB) - LatitudineCrescente(latA));
    if (dM == 0) {
        // Both latitudes beyond 89.9° on one side share the fixed meridional parts: take the limit
        // course (east or west) and measure the short hop as on a plane at the mean latitude.
        rotta = dLon > 0 ? 90 : 270;
        const double est = dLon * 60 * std::cos((latA + latB) / 2 * GradiRadianti);
        cammino = std::hypot(dLat * 60, est);
        return;
    }
    // r is the acute angle from the meridian, then placed by quadrant: 30 becomes 30 to the
    // north-east, 330 north-west, 150 south-east and 210 south-west.
    const double r = std::atan(std::fabs(dLon * 60) / dM) * RadiantiGradi;
    cammino = std::fabs(dLat * 60 / std::cos(r * GradiRadianti));
    if (dLat > 0)
        rotta = dLon >= 0 ? r : 360 - r;
    else
        rotta = dLon >= 0 ? 180 - r : 180 + r;
}

bool LossodromiaDiretta(double lat, double lon, double rotta, double cammino, double& lat2,
                        double& lon2) {
    double dLat;
    double dLon;
    if (rotta == 90 || rotta == 270) {
        if (std::fabs(lat) == 90) {
            lat2 = lat;
            lon2 = lon;
            return false;
        }
        dLon = cammino / std::cos(lat * GradiRadianti) / 60;
        if (rotta == 270) dLon = -dLon;
        lat2 = lat;
    } else if (rotta == 0 || rotta == 180) {
        dLon = 0;
        dLat = cammino / 60;
        if (rotta == 180) dLat = -dLat;
        lat2 = lat + dLat;
    } else {
        // lat2 must come first, since the longitude difference is taken from the meridional parts
        // of both latitudes.
        dLat = std::cos(rotta * GradiRadianti) * cammino / 60;
        lat2 = lat + dLat;
        dLon = Tangente(rotta * GradiRadianti) *
               (LatitudineCrescente(lat2) - LatitudineCrescente(lat)) / 60;
    }
    lon2 = NormalizzaLongitudine(lon + dLon);
    // The range test uses the raw dLon, because lon2 has already been normalised and would hide a
    // run of more than half a turn.
    return std::fabs(dLon) <= 180 && std::fabs(lat2) <= 90 && std::isfinite(lon2);
}

bool CamminoVelocitaTempo(double& cammino, double& velocita, double& tempo) {
    if (cammino == 0) {
        cammino = velocita * tempo;
        return cammino >= 0.1 && cammino <= 10800;
    }
    if (velocita == 0) {
        if (tempo == 0) return false;
        velocita = cammino / tempo;
        return velocita >= 1 && velocita <= 99.9;
    }
    // Reached only with distance and speed both non-zero; whatever tempo held is overwritten. 120
    // miles at 12 knots give 10 hours.
    tempo = cammino / velocita;
    return tempo >= 0.1 && tempo <= 999.999;
}
