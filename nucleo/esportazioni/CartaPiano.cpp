#include "nucleo/esportazioni/CartaPiano.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "nucleo/schema/Schema.h"
#include "nucleo/spezzata/Spezzata.h"

namespace {

TPuntoCarta Punto(const TPuntoLista& p, bool antiGreenwich) {
    return {XCarta(p.Lon, antiGreenwich), YCarta(p.Lat)};
}

struct TRiquadro {
    double Ovest = 0, Est = 0, Sud = 0, Nord = 0;  // map units
};

TRiquadro Riquadro(const TPuntiCarta& punti) {
    TRiquadro r{punti.B.X * 1.0, punti.B.X * 1.0, punti.B.Y * 1.0, punti.B.Y * 1.0};
    for (int i = 0; i <= punti.Intermedi; ++i) {
        const TPuntoCarta& p = punti.Punti[static_cast<std::size_t>(i)];
        r.Ovest = std::min(r.Ovest, 1.0 * p.X);
        r.Est = std::max(r.Est, 1.0 * p.X);
        r.Sud = std::min(r.Sud, 1.0 * p.Y);
        r.Nord = std::max(r.Nord, 1.0 * p.Y);
    }
    return r;
}

// The passage's box lies within the image under the view.
bool Contiene(const TStatoCarta& stato, const TRiquadro& r) {
    const TMappatura m = ImpostaMappatura(stato);
    const double x0 = PixelX(m, r.Ovest), x1 = PixelX(m, r.Est);
    const double y0 = PixelY(m, r.Nord), y1 = PixelY(m, r.Sud);
    return x0 >= 0 && x1 <= stato.LarghezzaSchermo && y0 >= 0 && y1 <= stato.AltezzaSchermo;
}

}  // namespace

TCartaPiano CartaPiano(const TListaPunti& lista) {
    TCartaPiano c;
    if (lista.Punti.empty()) return c;
    c.Passaggio = true;
    const TPuntoLista& a = lista.Punti.front();
    const TPuntoLista& b = lista.Punti.back();
    c.AntiGreenwich = ConvenzioneAntiGreenwich(a.Lon, b.Lon);
    c.ModoSpezzata = ModoSpezzataDaMetodo(lista.Metodo);
    // The vertices and the great circle come from the schema, as the chart draws them.
    c.Punti = CalcolaPuntiCarta(c.AntiGreenwich, c.ModoSpezzata);

    TPuntiCarta& p = c.Punti;
    p.Punti[0] = Punto(a, c.AntiGreenwich);
    p.B = Punto(b, c.AntiGreenwich);
    // The points between A and B, as many as the chart holds.
    const int intermedi = std::clamp(static_cast<int>(lista.Punti.size()) - 2, 0,
                                     static_cast<int>(MassimoIntermediCarta));
    p.Intermedi = c.ModoSpezzata == 0 ? 0 : static_cast<std::uint8_t>(intermedi);
    for (std::size_t i = 1; i <= p.Intermedi; ++i) {
        p.Punti[i] = Punto(lista.Punti[i], c.AntiGreenwich);
    }
    p.TangentiDefinite = false;
    if (c.ModoSpezzata == mtParalleloLimite) {
        for (std::size_t i = 1; i + 1 < lista.Punti.size(); ++i) {
            if (SenzaSpazi(lista.Punti[i].Etichetta) == "V'") {
                p.TangentiDefinite = true;
                p.VPrimo = Punto(lista.Punti[i], c.AntiGreenwich);
                p.VSecondo = {XCarta(lista.Punti[i + 1].Lon, c.AntiGreenwich), p.VPrimo.Y};
            }
        }
    }
    return c;
}

TStatoCarta VistaPiano(const TCartaPiano& carta, int larghezza, int altezza, double riempimento) {
    TStatoCarta stato;
    FissaSchermo(stato, std::max(larghezza, 1), std::max(altezza, 1));
    stato.AntiGreenwich = carta.AntiGreenwich;
    stato.ModoSpezzata = carta.ModoSpezzata;
    if (!carta.Passaggio) return stato;
    if (!(riempimento > 0 && riempimento <= 1)) riempimento = 0.8;
    const TRiquadro r = Riquadro(carta.Punti);
    const double w = stato.LarghezzaSchermo;
    const double h = stato.AltezzaSchermo;
    // At zoom z the image spans 21600 × 100 / z map units across, and as many per pixel down.
    const double larghezzaMappa = std::max(r.Est - r.Ovest, 1.0) / riempimento;
    const double altezzaMappa = std::max(r.Nord - r.Sud, 1.0) / riempimento * w / h;
    const double zoom = 100.0 * GiroCarta / std::max(larghezzaMappa, altezzaMappa);
    stato.Zoom = LimitaZoom(std::floor(std::min(zoom, 1.0 * ZoomMassimo)));
    // The middle of the box at the middle of the image.
    const double scala = ImpostaMappatura(stato).Scala;
    stato.CentroX = (w / 2 - scala * (r.Ovest + r.Est) / 2) / w;
    stato.CentroY = (h / 2 + scala * (r.Nord + r.Sud) / 2) / h;
    TStatoCarta dentro = stato;
    LimitaCentro(dentro);
    if (Contiene(dentro, r)) return dentro;
    return stato;
}
