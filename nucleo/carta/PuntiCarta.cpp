/*
 * Turns the schema's positions and the broken-line record into map units and keeps them in one
 * shared set. PreparaCarta first settles the view, the convention and ModoSpezzata in
 * StatoCarta(), because the CalcolaPuntiCarta without arguments reads the last two from there.
 * ScenaCarta then joins the stored points to two latitudes read from the records at that moment,
 * so after a change of schema PreparaCarta has to run before a scene is taken.
 */
#include "nucleo/carta/PuntiCarta.h"

#include <algorithm>
#include <cmath>

#include "nucleo/schema/Ortodromia.h"
#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

TPuntiCarta& PuntiCarta() {
    static TPuntiCarta punti;
    return punti;
}

void AzzeraCarta() {
    StatoCarta() = TStatoCarta{};
    PuntiCarta() = TPuntiCarta{};
}

namespace {

TPuntoCarta Punto(double latitudine, double longitudine, bool antiGreenwich) {
    return {XCarta(longitudine, antiGreenwich), YCarta(latitudine)};
}

// The marker is itself a finite number, so the finiteness test alone would let it through.
bool VerticeDefinito(double longitudine) {
    return longitudine != LongitudineIndefinita && std::isfinite(longitudine);
}

}  // namespace

TPuntiCarta CalcolaPuntiCarta(bool antiGreenwich, std::uint8_t modoSpezzata) {
    const TSpezzata& spezzata = Spezzata();
    const bool ag = antiGreenwich;
    TPuntiCarta r;

    r.Punti[0] = Punto(Valore(elPaLa), Valore(elPaLo), ag);
    r.B = Punto(Valore(elArLa), Valore(elArLo), ag);

    r.VerticiDefiniti = VerticeDefinito(Valore(elV1Lo)) && VerticeDefinito(Valore(elV2Lo));
    if (r.VerticiDefiniti) {
        r.V1 = Punto(Valore(elV1La), Valore(elV1Lo), ag);
        // YCarta stays within ±24217, so the opposite always fits.
        r.V2 = {XCarta(Valore(elV2Lo), ag), static_cast<std::int16_t>(-r.V1.Y)};
    }

    const int n1 = spezzata.PuntiPrimaVertice;
    // With n1 = 3 the tangent points are 4 and 5; the test keeps the second index inside the
    // record.
    if (modoSpezzata == mtParalleloLimite && n1 + 2 < NumeroPunti) {
        const TPunto& primo = spezzata.Punti[static_cast<std::size_t>(n1 + 1)];
        const TPunto& secondo = spezzata.Punti[static_cast<std::size_t>(n1 + 2)];
        r.TangentiDefinite = true;
        r.VPrimo = Punto(primo.Lat, primo.Lon, ag);
        r.VSecondo = {XCarta(secondo.Lon, ag), r.VPrimo.Y};
    }

    if (modoSpezzata > 0) {
        const int ultimo = std::min<int>(spezzata.UltimoPunto, NumeroPunti - 1);
        // The last point is B, drawn apart: a last index of 5 leaves points 1 to 4. An index of 0
        // would give −1, which the cast would turn into 255, hence the floor at 0.
        r.Intermedi = static_cast<std::uint8_t>(std::max(ultimo - 1, 0));
        for (int i = 1; i <= r.Intermedi; ++i) {
            const TPunto& p = spezzata.Punti[static_cast<std::size_t>(i)];
            r.Punti[static_cast<std::size_t>(i)] = Punto(p.Lat, p.Lon, ag);
        }
    }
    return r;
}

void CalcolaPuntiCarta() {
    PuntiCarta() = CalcolaPuntiCarta(StatoCarta().AntiGreenwich, StatoCarta().ModoSpezzata);
}

// The scene refers to both arguments without copying them, so they must outlive it.
TScenaCarta ScenaCarta(const TStatoCarta& stato, const TPuntiCarta& punti) {
    return {stato, punti, Valore(elV1La), Spezzata().LatLim};
}

TScenaCarta ScenaCarta() {
    return ScenaCarta(StatoCarta(), PuntiCarta());
}

void PreparaCarta() {
    TStatoCarta& stato = StatoCarta();
    if (!SchemaSalvato()) {
        stato.Zoom = 100;
        stato.CentroX = 0.5;
        stato.CentroY = 0.5;
    }
    stato.AntiGreenwich = ConvenzioneAntiGreenwich(Valore(elPaLo), Valore(elArLo));
    stato.ModoSpezzata = ModoSpezzataDaMetodo(Valore(elMetodo));
    CalcolaPuntiCarta();
}
