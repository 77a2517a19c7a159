/*
 * Does the arithmetic of the chart: degrees to map units, map units to pixels, and the changes of
 * zoom and centre that the window's commands ask for. FissaSchermo has to come first, since the
 * mapping, the image edges and the pan step depend on the sizes it stores. Functions that depend
 * on the view's zoom pass it through LimitaZoom, so a stored value out of range does no harm to
 * the divisions. The pan step is stored in the view, so AggiornaPassi must run after a zoom change
 * and before PassoCentro uses it.
 */
#include "nucleo/carta/GeometriaCarta.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nucleo/schema/Angoli.h"
#include "nucleo/schema/Arrotondamento.h"

TStatoCarta& StatoCarta() {
    // Built at the first call and kept until the program ends, so the reference stays valid
    // between calls.
    static TStatoCarta stato;
    return stato;
}

double LatitudineOrtodromia(double latitudineVertice, double gradi) {
    // With the vertex at 60° and 60° of longitude away: tan 60° × cos 60° = 0.866, whose
    // arctangent is about 40.9°. At 90° from the vertex the circle crosses the equator, and beyond
    // that the sign changes.
    return std::atan(Tangente(latitudineVertice * GradiRadianti) *
                     std::cos(gradi * GradiRadianti)) /
           GradiRadianti;
}

double PartiMeridianeCarta(double latitudine) {
    // The constants are the chart's own, as written: the map files were built with them.
    if (std::fabs(latitudine) <= LatitudineMassimaCarta)
        return 3437.746771 * std::log(std::tan(0.78539816 + 0.00872665 * latitudine));
    return latitudine > 0 ? PartiFuoriCarta : -PartiFuoriCarta;
}

double LatitudineDaParti(double parti) {
    constexpr double pi = std::numbers::pi;
    // For 3030 parts: 3030 × π / 10800 = 0.8814, its exponential is 2.414, the arctangent 67.5°,
    // so f = 45°. The sine term below is then at its largest and adds 0.193.
    const double f = 2 * (std::atan(std::exp(parti * pi / 10800)) * 180 / pi - 45);
    return f + 0.1932388 * std::sin(2 * f * pi / 180);
}

std::int16_t YCarta(double latitudine) {
    return ArrotondaIntero<std::int16_t>(PartiMeridianeCarta(latitudine));
}

std::int16_t XCarta(double longitudine, bool antiGreenwich) {
    if (!antiGreenwich) return ArrotondaIntero<std::int16_t>(60 * longitudine);
    // Longitudes on either side of the 180° meridian become neighbours: −170 gives 600 and 170
    // gives −600, 1200 units apart instead of 20400.
    if (longitudine < 0) return ArrotondaIntero<std::int16_t>((longitudine + 180) * 60);
    return ArrotondaIntero<std::int16_t>((longitudine - 180) * 60);
}

bool ConvenzioneAntiGreenwich(double longitudinePartenza, double longitudineArrivo) {
    return std::fabs(longitudineArrivo - longitudinePartenza) > 180;
}

std::uint8_t ModoSpezzataDaMetodo(double metodo) {
    return InteroLimitato<std::uint8_t>(Tronca(metodo));
}

std::int32_t AltezzaMappaSchermo(int larghezza, int altezza) {
    if (larghezza <= 0 || altezza <= 0) return 0;
    // The product is taken in double, so a large height cannot overflow an int. An image of 1920 ×
    // 1080 gives 12150.
    return ArrotondaIntero<std::int32_t>(static_cast<double>(GiroCarta) * altezza / larghezza);
}

void FissaSchermo(TStatoCarta& stato, int larghezza, int altezza) {
    stato.LarghezzaSchermo = InteroLimitato<std::int16_t>(std::max(larghezza, 0));
    stato.AltezzaSchermo = InteroLimitato<std::int16_t>(std::max(altezza, 0));
    // Computed from the stored sizes, not the arguments, so it agrees with them even when they
    // were saturated.
    stato.AltezzaMappa = AltezzaMappaSchermo(stato.LarghezzaSchermo, stato.AltezzaSchermo);
}

std::int16_t LimitaZoom(double zoom) {
    if (!(zoom >= ZoomMinimo)) return ZoomMinimo;  // NaN too
    if (zoom > ZoomMassimo) return ZoomMassimo;
    return InteroLimitato<std::int16_t>(zoom);
}

std::int16_t PassoReticolo(int zoom) {
    if (zoom < 400) return 20;
    if (zoom < 800) return 10;
    if (zoom < 1600) return 5;
    return 1;
}

TMappatura ImpostaMappatura(const TStatoCarta& stato) {
    const double s = LimitaZoom(stato.Zoom);
    TMappatura m;
    // At zoom 200 the width is 10800 units; with an image of 1920 × 1080 the height is 6075, and
    // both ratios below come to about 0.178 pixels per unit.
    m.WX = ArrotondaIntero<std::int32_t>(GiroCarta / s * 100);
    m.WY = ArrotondaIntero<std::int32_t>(stato.AltezzaMappa / s * 100);
    m.VX = stato.LarghezzaSchermo;
    m.VY = -stato.AltezzaSchermo;
    m.OrigineX = ArrotondaIntero<std::int32_t>(stato.CentroX * stato.LarghezzaSchermo);
    m.OrigineY = ArrotondaIntero<std::int32_t>(stato.CentroY * stato.AltezzaSchermo);
    // WX is at least 675 (zoom 3200); WY is 0 only without an image, and then nothing is drawn.
    m.ScalaX = static_cast<double>(stato.LarghezzaSchermo) / m.WX;
    m.ScalaY = m.WY > 0 ? static_cast<double>(stato.AltezzaSchermo) / m.WY : 0;
    m.Scala = std::min(m.ScalaX, m.ScalaY);
    return m;
}

double PixelX(const TMappatura& mappatura, double x) {
    return mappatura.OrigineX + x * mappatura.Scala;
}
double PixelY(const TMappatura& mappatura, double y) {
    // Subtracted because map Y grows northward while pixel rows grow downward.
    return mappatura.OrigineY - y * mappatura.Scala;
}

void AggiornaPassi(TStatoCarta& stato) {
    stato.PassoReticolo = PassoReticolo(LimitaZoom(stato.Zoom));
    // At zoom 100 the step is 20 × 60 / 21600, about 0.056 of the image width.
    stato.PassoSpostamento = stato.PassoReticolo * 60.0 / ImpostaMappatura(stato).WX;
}

namespace {

// |x| > 90 (or 180) becomes the bound with the sign of x; NaN passes unchanged.
double Limita(double x, double limite) {
    if (std::fabs(x) > limite) return x > 0 ? limite : -limite;
    return x;
}

}  // namespace

TLimitiCarta LimitiCarta(const TStatoCarta& stato) {
    const double s = LimitaZoom(stato.Zoom) / 100.0;
    const double l = stato.AltezzaMappa;
    TLimitiCarta r;
    // The image is AltezzaMappa / s units high and the equator lies CentroY of it below the top
    // edge, so the product is the parts of that edge. With 12150 units, centre 0.5 and zoom 100
    // that is 6075 parts, about 70.7°.
    r.Nord = Limita(LatitudineDaParti(stato.CentroY * l / s), 90);
    r.Sud = Limita(LatitudineDaParti(-(1 - stato.CentroY) * l / s), 90);
    r.Ovest = Limita(stato.CentroX * -360 / s, 180);
    r.Est = Limita((1 - stato.CentroX) * 360 / s, 180);
    return r;
}

TLimitiCarta LimitiCarta() {
    return LimitiCarta(StatoCarta());
}

namespace {

void LimitaFrazione(double& centro, double h) {
    // NaN is replaced first, because it would fail both comparisons below and stay.
    if (std::isnan(centro)) centro = 0.5;
    if (centro > h) centro = h;
    if (centro < 1 - h) centro = 1 - h;
}

}  // namespace

void LimitaCentro(TStatoCarta& stato) {
    // The zoom is at least 100, so h is at least 0.5 and the range 1 − h .. h is never empty. At
    // zoom 100 it shrinks to 0.5 alone; at 200 it is 0 .. 1.
    const double h = LimitaZoom(stato.Zoom) / 200.0;
    LimitaFrazione(stato.CentroX, h);
    LimitaFrazione(stato.CentroY, h);
}

void LimitaCentro() {
    LimitaCentro(StatoCarta());
}

bool ZoomSuPunto(TStatoCarta& stato, bool raddoppia, int x, int y) {
    const std::int16_t zoom = LimitaZoom(stato.Zoom);
    // Doubling and halving stop where they would leave ZoomMinimo..ZoomMassimo.
    if (raddoppia && zoom <= ZoomMassimo / 2) {
        stato.Zoom = static_cast<std::int16_t>(zoom * 2);
        // Without an image the click has no position: the centre stays where it is.
        if (stato.LarghezzaSchermo > 0 && stato.AltezzaSchermo > 0) {
            const double u = static_cast<double>(x) / stato.LarghezzaSchermo;
            const double v = static_cast<double>(y) / stato.AltezzaSchermo;
            // The clicked point lies u − CentroX from the meridian, and doubling the zoom doubles
            // that distance, so the new centre is u − 2 × (u − CentroX). With centre 0.5 and u =
            // 0.75 it becomes 0.25, and the point is again at 0.25 + 0.5 = 0.75.
            stato.CentroX = 2 * stato.CentroX - u;
            stato.CentroY = 2 * stato.CentroY - v;
        }
    } else if (!raddoppia && zoom / 2 >= ZoomMinimo) {
        stato.Zoom = static_cast<std::int16_t>(zoom / 2);
    } else {
        return false;
    }
    LimitaCentro(stato);
    return true;
}

bool PassoZoom(TStatoCarta& stato, bool ingrandisci, bool grosso) {
    const std::int16_t zoom = LimitaZoom(stato.Zoom);
    const int passo = grosso ? 100 : 10;
    if (ingrandisci && zoom + passo <= ZoomMassimo) {
        // A step in widens the range allowed to the centre, so a centre already within it needs no
        // new limiting. Steps are whole or refused: from 3150 a step of 100 does nothing.
        stato.Zoom = static_cast<std::int16_t>(zoom + passo);
        return true;
    }
    if (!ingrandisci && zoom - passo >= ZoomMinimo) {
        stato.Zoom = static_cast<std::int16_t>(zoom - passo);
        LimitaCentro(stato);
        return true;
    }
    return false;
}

bool PassoCentro(TStatoCarta& stato, TVersoSpostamento verso, bool grosso) {
    const double h = LimitaZoom(stato.Zoom) / 200.0;
    const double p = grosso ? stato.PassoSpostamento : stato.PassoSpostamento / 10;
    const bool verticale = verso == vsNord || verso == vsSud;
    double& centro = verticale ? stato.CentroY : stato.CentroX;
    // North and west raise the fraction; the tolerance lets the last step reach the edge.
    const bool crescente = verso == vsNord || verso == vsOvest;
    const double nuovo = crescente ? centro + p : centro - p;
    // A step that would pass the edge is refused, not shortened. The comparisons are negated so
    // that a NaN centre is refused as well.
    if (crescente ? !(nuovo < h + 0.001) : !(nuovo > 1 - h)) return false;
    centro = nuovo;
    return true;
}
