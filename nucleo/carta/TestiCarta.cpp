/*
 * Writes the chart's edges and scales as panel text and places the ruler numbers. TestiLimiti and
 * TestiScale both take the edges from LimitiCarta and pass signed values to formats with a
 * positive, a negative and a zero section, which supply the letter or a bare 0.
 * InizioNumeroRighello uses no view, only lengths.
 */
#include "nucleo/carta/TestiCarta.h"

#include <algorithm>
#include <cmath>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Formato.h"
#include "nucleo/schema/Lingua.h"

namespace {

constexpr const char* FormatoLatitudine = "#0.# N;#0.# S;0";
constexpr const char* FormatoLongitudine = "#0.# E;#0.# W;0";
constexpr const char* FormatoScala = "\"1:\"#######";

// The true longitude of an edge given relative to the 180° meridian.
double LongitudineVera(double relativa) {
    // An edge 20° east of the 180° meridian gives 180 − 20 = 160, negated to −160: shown as "160
    // W".
    return -NormalizzaLongitudine(180 - relativa);
}

}  // namespace

TTestiLimiti TestiLimiti(const TStatoCarta& stato) {
    const TLimitiCarta l = LimitiCarta(stato);
    TTestiLimiti t;
    t.Titolo = stato.AntiGreenwich ? Tr("Limiti (AG)") : Tr("Limiti (GW)");
    t.Nord = FormattaNumero(l.Nord, FormatoLatitudine);
    t.Sud = FormattaNumero(l.Sud, FormatoLatitudine);
    const double est = stato.AntiGreenwich ? LongitudineVera(l.Est) : l.Est;
    const double ovest = stato.AntiGreenwich ? LongitudineVera(l.Ovest) : l.Ovest;
    t.Est = FormattaNumero(est, FormatoLongitudine);
    t.Ovest = FormattaNumero(ovest, FormatoLongitudine);
    return t;
}

TTestiScale TestiScale(const TStatoCarta& stato) {
    const std::int16_t zoom = LimitaZoom(stato.Zoom);
    const TLimitiCarta l = LimitiCarta(stato);
    const double media = (l.Nord + l.Sud) / 2;
    // Zoom 200 gives 926000, half the figure at 100.
    const double denominatore = 1852000.0 / zoom * 100;
    TTestiScale t;
    t.Zoom = FormattaNumero(zoom, "0") + "%";
    t.LatMedia = FormattaNumero(media, FormatoLatitudine);
    t.ScalaEquatore = FormattaNumero(denominatore, FormatoScala);
    t.ScalaLatMedia = FormattaNumero(denominatore * std::cos(media * GradiRadianti), FormatoScala);
    return t;
}

int InizioNumeroRighello(int centro, int misura, int lunghezza) {
    const int centrato = centro - misura / 2;
    if (centro < 0 || centro > lunghezza) return centrato;
    // On a ruler of 300 a number 20 long starts at 0 for a line at 0, and at 280 for one at 300.
    // The outer max wins when the number is longer than the ruler.
    return std::max(0, std::min(centrato, lunghezza - misura));
}
