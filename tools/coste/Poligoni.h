#pragma once
// Reads the text of longitude/latitude rings written by topojson-polilinee.mjs (see its header):
// "P <rings>" starts a polygon (outer ring first, then its holes), "R <points>" a ring followed
// by its points, one "<longitude> <latitude>" a line; lines starting with '#' are comments.
// Shared by the generators of the map files and of the ports picture.

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

struct TPuntoGeo {
    double Lon = 0;  // degrees, east positive
    double Lat = 0;  // degrees, north positive
};
using TAnello = std::vector<TPuntoGeo>;
using TPoligono = std::vector<TAnello>;  // [0] the outer ring, then the holes

namespace poligoni_dettaglio {

inline bool Numero(std::string_view& testo, double& valore) {
    while (!testo.empty() && testo.front() == ' ') testo.remove_prefix(1);
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc()) return false;
    testo.remove_prefix(static_cast<std::size_t>(fine - testo.data()));
    return true;
}

inline bool Conteggio(std::string_view testo, std::size_t& n) {
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), n);
    return errore == std::errc() && fine == testo.data() + testo.size();
}

}  // namespace poligoni_dettaglio

// False with a message in `errore` (the line number and what was wrong) for an unreadable file.
inline bool LeggiPoligoni(const std::string& percorso, std::vector<TPoligono>& poligoni,
                          std::string& errore) {
    using namespace poligoni_dettaglio;
    std::ifstream in(percorso);
    if (!in) {
        errore = percorso + ": cannot be opened";
        return false;
    }
    poligoni.clear();
    std::size_t anelliAttesi = 0, puntiAttesi = 0, numeroRiga = 0;
    std::string riga;
    const auto sbaglio = [&](const char* cosa) {
        errore = percorso + ':' + std::to_string(numeroRiga) + ": " + cosa;
        return false;
    };
    while (std::getline(in, riga)) {
        ++numeroRiga;
        std::string_view testo(riga);
        if (testo.empty() || testo.front() == '#') continue;
        if (puntiAttesi > 0) {
            TPuntoGeo p;
            if (!Numero(testo, p.Lon) || !Numero(testo, p.Lat) || !testo.empty())
                return sbaglio("expected \"<longitude> <latitude>\"");
            poligoni.back().back().push_back(p);
            --puntiAttesi;
        } else if (testo.starts_with("P ")) {
            if (anelliAttesi > 0) return sbaglio("polygon with fewer rings than announced");
            if (!Conteggio(testo.substr(2), anelliAttesi) || anelliAttesi == 0)
                return sbaglio("bad ring count");
            poligoni.emplace_back();
        } else if (testo.starts_with("R ")) {
            if (anelliAttesi == 0) return sbaglio("ring outside a polygon");
            if (!Conteggio(testo.substr(2), puntiAttesi)) return sbaglio("bad point count");
            poligoni.back().emplace_back();
            --anelliAttesi;
        } else {
            return sbaglio("unknown line");
        }
    }
    if (anelliAttesi > 0 || puntiAttesi > 0) return sbaglio("the data ends inside a polygon");
    return true;
}

// The start of both tools, "<tool> <rings.txt> <output>": reads the rings named by the first
// argument. 0 when they were read; otherwise the exit code, after the usage line `uso` or the
// reading error on standard error.
inline int PoligoniDaArgomenti(int argc, char** argv, const char* uso,
                               std::vector<TPoligono>& poligoni) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s\n", uso);
        return 2;
    }
    std::string errore;
    if (!LeggiPoligoni(argv[1], poligoni, errore)) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return 1;
    }
    return 0;
}
