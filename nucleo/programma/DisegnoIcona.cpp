/*
 * Computes the compass rose of the icon and writes it out as SVG text. PunteRosa gives the points
 * in painting order, VerticiPunta turns each into three corners, and IconaSvg draws each point as
 * two triangles. SVG paints later shapes over earlier ones, so the order of the output decides
 * what stays visible: disc, points, hub.
 */
#include "nucleo/programma/DisegnoIcona.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "nucleo/schema/Formato.h"

namespace {

constexpr TColoreRgb Azzurro{90, 130, 200};
constexpr TColoreRgb AzzurroChiaro{200, 215, 240};
constexpr TColoreRgb AzzurroMedio{150, 175, 225};
constexpr TColoreRgb RossoChiaro{255, 110, 90};
constexpr TColoreRgb RossoScuro{128, 0, 0};

std::string Numero(double v) {
    return FormattaNumero(v, "0.###");
}

std::string Colore(const TColoreRgb& c) {
    // Seven characters and the closing zero: a component is at most 255, so two digits hold it.
    // {90, 130, 200} gives "#5a82c8".
    char testo[8];
    std::snprintf(testo, sizeof testo, "#%02x%02x%02x", c.R, c.G, c.B);
    return testo;
}

std::string Triangolo(const TPuntoIcona& a, const TPuntoIcona& b, const TPuntoIcona& c,
                      const TColoreRgb& riempimento) {
    std::string s = "  <polygon points=\"";
    for (const TPuntoIcona* p : {&a, &b, &c}) {
        if (p != &a) s += ' ';
        s += Numero(p->X) + ',' + Numero(p->Y);
    }
    return s + "\" fill=\"" + Colore(riempimento) + "\"/>\n";
}

}  // namespace

std::array<TPuntaRosa, 8> PunteRosa() {
    std::array<TPuntaRosa, 8> punte;
    // `n` runs on through both loops: places 0 to 3 take 45, 135, 225 and 315 degrees, 4 to 6 take
    // 90, 180 and 270, and 7 is left for north.
    std::size_t n = 0;
    for (int i = 0; i < 4; ++i) punte[n++] = {45.0 + 90 * i, 9, 2.4, AzzurroChiaro, Azzurro};
    for (int i = 1; i < 4; ++i) punte[n++] = {90.0 * i, 13, 3.2, AzzurroMedio, BluIcona};
    punte[n] = {0, 13.5, 3.2, RossoChiaro, RossoScuro};
    return punte;
}

std::array<TPuntoIcona, 3> VerticiPunta(const TPuntaRosa& punta) {
    const double a = punta.Angolo * std::numbers::pi / 180;
    const double q = std::numbers::pi / 2;
    const double r = punta.Raggio;
    const double l = punta.Larghezza;
    // Angles start at north and y grows downwards, hence sine for X and minus cosine for Y. At 90
    // degrees, radius 13 and half-width 3.2, the corners are (0, -3.2), (13, 0) and (0, 3.2).
    return {{{std::sin(a - q) * l, -std::cos(a - q) * l},
             {std::sin(a) * r, -std::cos(a) * r},
             {std::sin(a + q) * l, -std::cos(a + q) * l}}};
}

std::string IconaSvg() {
    const std::string blu = Colore(BluIcona);
    // Half the side puts the origin in the middle: the viewBox starts at -16 -16 and measures 32
    // by 32.
    const std::string mezzo = Numero(LatoIcona / 2);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-" +
         mezzo + " -" + mezzo + " " + Numero(LatoIcona) + " " + Numero(LatoIcona) + "\">\n";
    s += " <title>Marivo</title>\n";
    s += " <circle cx=\"0\" cy=\"0\" r=\"" + Numero(RaggioDisco) + "\" fill=\"" +
         Colore(BiancoIcona) + "\" stroke=\"" + blu + "\" stroke-width=\"" + Numero(TrattoDisco) +
         "\"/>\n";
    s += " <g stroke=\"" + blu + "\" stroke-width=\"" + Numero(TrattoPunte) +
         "\" stroke-linejoin=\"bevel\">\n";
    const TPuntoIcona centro{0, 0};
    for (const TPuntaRosa& p : PunteRosa()) {
        const auto v = VerticiPunta(p);
        // The two triangles share the edge from the centre to the tip, v[1], where light meets
        // dark.
        s += Triangolo(centro, v[0], v[1], p.Chiaro);
        s += Triangolo(centro, v[1], v[2], p.Scuro);
    }
    s += " </g>\n";
    s += " <circle cx=\"0\" cy=\"0\" r=\"" + Numero(RaggioPerno) + "\" fill=\"" + blu + "\"/>\n";
    s += "</svg>\n";
    return s;
}
