// Builds the two world map files, MONDOGW.MAP (Greenwich convention) and MONDOAG.MAP
// (anti-Greenwich convention), from the land polygons decoded by topojson-polilinee.mjs:
//
//   genera_mappe <rings.txt> <output folder>
//
// Each ring becomes one or more coastlines in map units, through the chart's own XCarta and
// YCarta. A coastline is broken (a new entry with code −1) where it crosses the chart's side edge
// (the 180° meridian under the Greenwich convention, Greenwich under the other), with a point on
// each edge at the crossing, so that nothing is drawn across the chart. The edges the data set
// adds to close its polygons are no coast and are left out: those along the 180° meridian, where
// the polygons are cut, and those along the bottom of the world, where a polygon round the South
// Pole is closed. Consecutive points that fall on the same map unit are written once, and points
// that move a coastline by less than half a map unit are left out. The files end with the entry
// with code 1. After writing, each file is read back through the program's own reader.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Poligoni.h"
#include "nucleo/carta/GeometriaCarta.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/carta/PuntiCarta.h"
#include "nucleo/schema/FileAtomico.h"

namespace {

using TCosta = std::vector<TPuntoCarta>;

// Below it a polygon's edge is the closing edge along the pole, not a coast (the southernmost
// coast, at the Ross Ice Shelf, lies near 85° S).
constexpr double LatitudineFondo = -89.0;

// Points are left out where the coastline moves by less than this, in map units: no more than the
// rounding to whole map units itself (up to 0.7), and under 1.5 pixels at the chart's largest zoom.
constexpr double TolleranzaSemplificazione = 0.5;

bool Su180(const TPuntoGeo& p) {
    return std::fabs(std::fabs(p.Lon) - 180) < 1e-9;
}

bool LatoArtificiale(const TPuntoGeo& a, const TPuntoGeo& b) {
    return (Su180(a) && Su180(b)) || (a.Lat < LatitudineFondo && b.Lat < LatitudineFondo);
}

TPuntoCarta InCarta(const TPuntoGeo& p, bool antiGreenwich) {
    return {XCarta(p.Lon, antiGreenwich), YCarta(p.Lat)};
}

// Consecutive points on the same map unit are one point.
void Aggiungi(TCosta& costa, TPuntoCarta p) {
    if (costa.empty() || !(costa.back() == p)) costa.push_back(p);
}

// Distance of p from the segment a-b, in map units.
double Distanza(TPuntoCarta p, TPuntoCarta a, TPuntoCarta b) {
    const double ux = b.X - a.X, uy = b.Y - a.Y, vx = p.X - a.X, vy = p.Y - a.Y;
    const double l2 = ux * ux + uy * uy;
    const double t = l2 > 0 ? std::clamp((ux * vx + uy * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(vx - t * ux, vy - t * uy);
}

// Leaves out the points that lie within `tolleranza` of the line through the points kept on
// either side of them (Douglas-Peucker); the ends stay.
void Semplifica(TCosta& costa, double tolleranza) {
    if (costa.size() < 3) return;
    std::vector<bool> tieni(costa.size(), false);
    tieni.front() = tieni.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> tratti = {{0, costa.size() - 1}};
    while (!tratti.empty()) {
        const auto [a, b] = tratti.back();
        tratti.pop_back();
        double massima = -1;
        std::size_t lontano = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = Distanza(costa[i], costa[a], costa[b]);
            if (d > massima) massima = d, lontano = i;
        }
        if (massima > tolleranza) {
            tieni[lontano] = true;
            tratti.push_back({a, lontano});
            tratti.push_back({lontano, b});
        }
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < costa.size(); ++i)
        if (tieni[i]) costa[n++] = costa[i];
    costa.resize(n);
}

class Coste {
  public:
    explicit Coste(bool antiGreenwich) : antiGreenwich(antiGreenwich) {}

    void Anello(const TAnello& anello) {
        if (anello.size() < 2) return;
        const std::size_t primaCosta = coste.size();
        // Whether the coastline being built starts at the ring's first point, and which
        // coastline of the ring (if any) does.
        bool daPrimoPunto = true, interrotto = false;
        std::size_t costaDaPrimoPunto = SIZE_MAX;
        TCosta costa;
        const auto chiudi = [&] {
            if (costa.size() >= 2) {
                if (daPrimoPunto) costaDaPrimoPunto = coste.size();
                coste.push_back(std::move(costa));
            }
            costa.clear();
            daPrimoPunto = false;
        };
        for (std::size_t i = 0; i + 1 < anello.size(); ++i) {
            const TPuntoGeo& a = anello[i];
            const TPuntoGeo& b = anello[i + 1];
            if (LatoArtificiale(a, b)) {
                chiudi();
                interrotto = true;
                continue;
            }
            const TPuntoCarta pa = InCarta(a, antiGreenwich), pb = InCarta(b, antiGreenwich);
            if (costa.empty()) costa.push_back(pa);
            if (std::abs(pb.X - pa.X) > MezzoGiroCarta) {
                // Across the side edge: a's edge, then b's, at the latitude of the crossing.
                const double da = MezzoGiroCarta - std::abs(pa.X);
                const double db = MezzoGiroCarta - std::abs(pb.X);
                const double t = da + db > 0 ? da / (da + db) : 0.5;
                const std::int16_t y = YCarta(a.Lat + t * (b.Lat - a.Lat));
                const auto bordo = [](std::int16_t x) {
                    return static_cast<std::int16_t>(x < 0 ? -MezzoGiroCarta : MezzoGiroCarta);
                };
                Aggiungi(costa, {bordo(pa.X), y});
                chiudi();
                interrotto = true;
                costa.push_back({bordo(pb.X), y});
            }
            Aggiungi(costa, pb);
        }
        // A ring broken somewhere need not start at a break: its last coastline, which ends at
        // the ring's last point (its first), then runs on into the one that starts there.
        const bool finoAllUltimo = costa.size() >= 2;
        chiudi();
        if (interrotto && finoAllUltimo && costaDaPrimoPunto != SIZE_MAX &&
            costaDaPrimoPunto + 1 < coste.size()) {
            TCosta ultima = std::move(coste.back());
            coste.pop_back();
            for (const TPuntoCarta& p : coste[costaDaPrimoPunto]) Aggiungi(ultima, p);
            coste[costaDaPrimoPunto] = std::move(ultima);
        }
        for (std::size_t i = primaCosta; i < coste.size(); ++i)
            Semplifica(coste[i], TolleranzaSemplificazione);
    }

    // The map file's text: a line for each entry.
    std::string Testo() const {
        std::string testo;
        char voce[32];
        for (const TCosta& costa : coste)
            for (std::size_t i = 0; i < costa.size(); ++i) {
                std::snprintf(voce, sizeof voce, "%d %d %d\n", i == 0 ? -1 : 0, costa[i].X,
                              costa[i].Y);
                testo += voce;
            }
        return testo + "1 0 0\n";
    }

    std::size_t Punti() const {
        std::size_t n = 0;
        for (const TCosta& costa : coste) n += costa.size();
        return n;
    }
    std::size_t Linee() const { return coste.size(); }

  private:
    bool antiGreenwich;
    std::vector<TCosta> coste;
};

// Reads a written file back and checks that it holds what was written and ends with code 1.
class Verifica : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t, std::int16_t) override { ++linee, ++punti; }
    void LineaA(std::int16_t, std::int16_t) override { ++punti; }
    std::size_t linee = 0, punti = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<TPoligono> poligoni;
    if (const int esito =
            PoligoniDaArgomenti(argc, argv, "genera_mappe <anelli.txt> <cartella>", poligoni))
        return esito;
    const std::string cartella = std::string(argv[2]) + '/';
    for (const bool antiGreenwich : {false, true}) {
        Coste coste(antiGreenwich);
        for (const TPoligono& poligono : poligoni)
            for (const TAnello& anello : poligono) coste.Anello(anello);
        const std::string nome = cartella + NomeFileMappa(antiGreenwich);
        const std::string testo = coste.Testo();
        if (!ScriviFileAtomico(nome, testo)) {
            std::fprintf(stderr, "%s: cannot be written\n", nome.c_str());
            return 1;
        }
        std::string riletto;
        Verifica verifica;
        if (LeggiFile(nome, riletto, {DimensioneMassimaMappa}) != TEsitoLettura::Letto ||
            riletto != testo || LeggiDatiMappa(riletto, verifica) != emLetta ||
            verifica.linee != coste.Linee() || verifica.punti != coste.Punti() ||
            !testo.ends_with("\n1 0 0\n")) {
            std::fprintf(stderr, "%s: the file read back differs from what was written\n",
                         nome.c_str());
            return 1;
        }
        std::printf("%s: %zu lines, %zu points, %zu bytes\n", nome.c_str(), coste.Linee(),
                    coste.Punti(), testo.size());
    }
    return 0;
}
