#pragma once
// How far a place lies from the coastlines of a world map file, in kilometres: used by
// genera_porti to keep only ports on the coast, and by the test that checks the shipped list.
//
// The coastlines are held as their segments in map units, in square cells, so that a place is
// compared with the segments of the few cells around it. On the Mercator chart a map unit spans
// cos φ nautical miles at latitude φ on both axes, which is what turns map units into kilometres
// here; over the few tens of kilometres asked about, that scale is taken as the place's own.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/PuntiCarta.h"

// The coastlines as drawn: each run from a "move to" entry.
class TCosteMappa : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t x, std::int16_t y) override { Linee.push_back({{x, y}}); }
    void LineaA(std::int16_t x, std::int16_t y) override {
        if (Linee.empty())
            ++SenzaInizio;
        else
            Linee.back().push_back({x, y});
    }
    std::vector<std::vector<TPuntoCarta>> Linee;
    int SenzaInizio = 0;  // lines drawn before any "move to" entry
};

inline double DistanzaDalSegmento(double x, double y, TPuntoCarta a, TPuntoCarta b) {
    const double ux = b.X - a.X, uy = b.Y - a.Y, vx = x - a.X, vy = y - a.Y;
    const double l2 = ux * ux + uy * uy;
    const double t = l2 > 0 ? std::clamp((ux * vx + uy * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(vx - t * ux, vy - t * uy);
}

inline constexpr double KmPerMiglio = 1.852;

class TCostaVicina {
  public:
    TCostaVicina(const TCosteMappa& coste, bool antiGreenwich) : antiGreenwich(antiGreenwich) {
        for (const auto& linea : coste.Linee)
            for (std::size_t i = 1; i < linea.size(); ++i) {
                const TPuntoCarta a = linea[i - 1], b = linea[i];
                // Each cell the segment's bounding box touches: the segments are short.
                for (int cx = Cella(std::min(a.X, b.X)); cx <= Cella(std::max(a.X, b.X)); ++cx)
                    for (int cy = Cella(std::min(a.Y, b.Y)); cy <= Cella(std::max(a.Y, b.Y)); ++cy)
                        celle[Chiave(cx, cy)].push_back({a, b});
            }
    }

    // The distance in kilometres from the place to the nearest coastline, when it is at most
    // `entroKm`; infinity beyond.
    double DistanzaKm(double latitudine, double longitudine, double entroKm) const {
        const double scala = std::cos(latitudine * std::numbers::pi / 180) * KmPerMiglio;
        if (!(scala > 0)) return std::numeric_limits<double>::infinity();
        const double raggio = entroKm / scala;  // map units
        const double y = YCarta(latitudine);
        double minima = std::numeric_limits<double>::infinity();
        // Near the chart's side edge the coast may lie across it, a whole turn away.
        for (const double x0 : {0.0, -1.0 * GiroCarta, 1.0 * GiroCarta}) {
            const double x = XCarta(longitudine, antiGreenwich) + x0;
            if (x + raggio < -MezzoGiroCarta || x - raggio > MezzoGiroCarta) continue;
            for (int cx = Cella(x - raggio); cx <= Cella(x + raggio); ++cx)
                for (int cy = Cella(y - raggio); cy <= Cella(y + raggio); ++cy) {
                    const auto trovata = celle.find(Chiave(cx, cy));
                    if (trovata == celle.end()) continue;
                    for (const TSegmento& s : trovata->second)
                        minima = std::min(minima, DistanzaDalSegmento(x, y, s.A, s.B));
                }
        }
        const double km = minima * scala;
        return km <= entroKm ? km : std::numeric_limits<double>::infinity();
    }

  private:
    struct TSegmento {
        TPuntoCarta A, B;
    };
    static constexpr int LatoCella = 64;  // map units
    static int Cella(double v) { return static_cast<int>(std::floor(v / LatoCella)); }
    static std::uint64_t Chiave(int cx, int cy) {
        return (std::uint64_t{static_cast<std::uint32_t>(cx)} << 32) |
               static_cast<std::uint32_t>(cy);
    }

    bool antiGreenwich;
    std::unordered_map<std::uint64_t, std::vector<TSegmento>> celle;
};
