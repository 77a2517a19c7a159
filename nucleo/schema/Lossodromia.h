#pragma once
// Rhumb-line sailing on the Mercator model: latitude differences on the sphere (1' = 1 mile),
// longitude differences through the meridional parts of LatitudineCrescente. Degrees, north and
// east positive; courses 0..360 clockwise from north; miles, knots, hours.

// Course and length of the rhumb line from A to B. Always succeeds. Along a meridian, from or to a
// pole, and for coincident points (course 180) the distance is |DLat| × 60.
void LossodromiaInversa(double latA, double lonA, double latB, double lonB, double& rotta,
                        double& cammino);

// End point of the rhumb line from (lat, lon) on a course for a distance. False when the end falls
// off the globe (|DLon| > 180 or |lat2| > 90) or is not finite; lat2 and lon2 are written also
// then. An east–west course (exactly 90 or 270) from a pole has no end point: false, with the pole
// itself (lat2 = lat, lon2 = lon) written, so no caller can take it for a result.
bool LossodromiaDiretta(double lat, double lon, double rotta, double cammino, double& lat2,
                        double& lon2);

// distance = speed × time: the caller passes the quantity to compute as exactly 0. Ranges:
// distance 0.1..10800 miles, speed 1..99.9 knots, time 0.1..999.999 hours. A zero divisor (time or
// speed 0 besides the quantity to compute) is not valid and divides nothing.
bool CamminoVelocitaTempo(double& cammino, double& velocita, double& tempo);
