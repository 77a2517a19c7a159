#include "nucleo/esportazioni/CartaPiano.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "nucleo/carta/TestiCarta.h"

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

    c.LatitudineV1 = Valore(elV1La);
    for (const TPuntoLista& q : lista.Punti)
        c.Etichette.push_back({SenzaSpazi(q.Etichetta), Punto(q, c.AntiGreenwich), q.Tipo});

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
                c.LatitudineLimite = lista.Punti[i].Lat;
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

// ---------------------------------------------------------------------------------------------
// The plan's chart laid out.

namespace {

// The parts of a band: its words between the runs of blanks that space them.
std::vector<std::string> PartiBanda(std::string_view banda) {
    std::vector<std::string> parti;
    std::size_t i = 0;
    while (i < banda.size()) {
        while (i < banda.size() && banda[i] == ' ') ++i;
        std::size_t fine = i;
        // One blank joins the words of a part, two or more end it.
        while (fine < banda.size() &&
               !(banda[fine] == ' ' && (fine + 1 >= banda.size() || banda[fine + 1] == ' '))) {
            ++fine;
        }
        if (fine > i) parti.emplace_back(banda.substr(i, fine - i));
        i = fine;
    }
    return parti;
}

// Where the three parts of a band start along a ruler of length `lunghezza` whose reference line
// lies at `riferimento`: the reference name centred on it and moved inward, when the line is in
// view; the part before it (smaller coordinates) in the middle of the ruler's stretch on that
// side, the part after it in the middle of the other, each only where it fits whole beside the
// reference name. A negative start: the part is left out.
std::array<double, 3> PosaBanda(const std::array<double, 3>& misure, double riferimento,
                                double lunghezza, double distacco) {
    std::array<double, 3> inizi{-1, -1, -1};
    const bool inVista = riferimento >= 0 && riferimento <= lunghezza;
    double primaFine = std::min(riferimento, lunghezza);
    double dopoInizio = std::max(riferimento, 0.0);
    if (inVista && misure[1] <= lunghezza) {
        inizi[1] = std::clamp(riferimento - misure[1] / 2, 0.0, lunghezza - misure[1]);
        primaFine = inizi[1] - distacco;
        dopoInizio = inizi[1] + misure[1] + distacco;
    }
    if (riferimento > 0 && primaFine >= misure[0]) {
        const double centro = std::min(riferimento, lunghezza) / 2;
        inizi[0] = std::clamp(centro - misure[0] / 2, 0.0, primaFine - misure[0]);
    }
    if (riferimento < lunghezza && lunghezza - dopoInizio >= misure[2]) {
        const double centro = (std::max(riferimento, 0.0) + lunghezza) / 2;
        inizi[2] = std::clamp(centro - misure[2] / 2, dopoInizio, lunghezza - misure[2]);
    }
    return inizi;
}

// The start of a ruler number of length `misura` for its line at `centro` (in view) on a ruler of
// `lunghezza`, by the chart's rule, in whole units of the page.
double InizioNumero(double centro, double misura, double lunghezza) {
    return InizioNumeroRighello(static_cast<int>(std::lround(centro)),
                                static_cast<int>(std::ceil(misura)),
                                static_cast<int>(std::floor(lunghezza)));
}

TColoreEtichetta ColoreDi(TTipoRiga tipo) {
    if (tipo == trEstremo) return ceLossodromia;
    if (tipo == trVertice) return ceOrtodromia;
    return ceSpezzata;
}

TRiquadroPiano Allargato(const TRiquadroPiano& r, double d) {
    return {r.X - d, r.Y - d, r.Larghezza + 2 * d, r.Altezza + 2 * d};
}

double AreaComune(const TRiquadroPiano& a, const TRiquadroPiano& b) {
    const double w = std::min(a.Destra(), b.Destra()) - std::max(a.X, b.X);
    const double h = std::min(a.Basso(), b.Basso()) - std::max(a.Y, b.Y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Distance from a point to a box (0 inside it).
double Distanza(double x, double y, const TRiquadroPiano& r) {
    const double dx = std::max({r.X - x, 0.0, x - r.Destra()});
    const double dy = std::max({r.Y - y, 0.0, y - r.Basso()});
    return std::hypot(dx, dy);
}

// The dotted curve of the great circle whose vertex lies at map X xv and latitude fiv, out to
// `gradi` degrees of longitude on each side, over the map X from xMin to xMax in `passi` steps.
std::vector<TPuntoMappa> CurvaOrtodromia(double xv, double fiv, double gradi, double xMin,
                                         double xMax, int passi) {
    std::vector<TPuntoMappa> curva;
    const double da = std::max(xMin, xv - 60 * gradi);
    const double a = std::min(xMax, xv + 60 * gradi);
    const double passo = (xMax - xMin) / passi;
    if (!(da < a) || !(passo > 0)) return curva;
    curva.reserve(static_cast<std::size_t>((a - da) / passo) + 2);
    for (double x = da;; x += passo) {
        const double xx = std::min(x, a);
        curva.push_back({xx, PartiMeridianeCarta(LatitudineOrtodromia(fiv, (xx - xv) / 60))});
        if (xx >= a) break;
    }
    return curva;
}

}  // namespace

std::vector<TEtichettaPiano> PosaEtichette(const std::vector<TPuntoDaEtichettare>& punti,
                                           const TRiquadroPiano& area, double raggio,
                                           const TMisureTesti& misure,
                                           const std::vector<std::vector<TPuntoPiano>>& linee) {
    const double h = misure.Altezza;
    const double distacco = 0.15 * h;  // between a label and anything else
    const double passoAnello = 0.75 * h;
    constexpr int Anelli = 12;
    std::vector<TRiquadroPiano> cerchi;
    cerchi.reserve(punti.size());
    for (const TPuntoDaEtichettare& p : punti)
        cerchi.push_back({p.X - raggio, p.Y - raggio, 2 * raggio, 2 * raggio});
    // The lines as a row of small boxes, a third of a line of text apart.
    std::vector<TRiquadroPiano> tratti;
    const double lato = 0.2 * h;
    for (const std::vector<TPuntoPiano>& linea : linee) {
        for (std::size_t i = 0; i + 1 < linea.size(); ++i) {
            const TPuntoPiano a = linea[i], b = linea[i + 1];
            const int n = 1 + static_cast<int>(std::hypot(b.X - a.X, b.Y - a.Y) / (h / 3));
            for (int j = 0; j <= n; ++j) {
                const double x = a.X + (b.X - a.X) * j / n, y = a.Y + (b.Y - a.Y) * j / n;
                tratti.push_back({x - lato / 2, y - lato / 2, lato, lato});
            }
        }
    }
    std::vector<TEtichettaPiano> etichette;
    etichette.reserve(punti.size());
    for (const TPuntoDaEtichettare& p : punti) {
        const double w = misure.Larghezza(p.Testo);
        // The eight places around the point, the chart's own (below right) first.
        const auto posto = [&](int verso, double o) -> TRiquadroPiano {
            const double d = o * 0.7071;
            switch (verso) {
                case 0:
                    return {p.X + d, p.Y + d, w, h};
                case 1:
                    return {p.X + d, p.Y - d - h, w, h};
                case 2:
                    return {p.X + o, p.Y - h / 2, w, h};
                case 3:
                    return {p.X - d - w, p.Y + d, w, h};
                case 4:
                    return {p.X - d - w, p.Y - d - h, w, h};
                case 5:
                    return {p.X - o - w, p.Y - h / 2, w, h};
                case 6:
                    return {p.X - w / 2, p.Y + o, w, h};
                default:
                    return {p.X - w / 2, p.Y - o - h, w, h};
            }
        };
        // Ring by ring outward, the first ring with a place that covers no label and no circle
        // gives the place, one that crosses no line either where it has one; where none has such
        // a place, the one that covers least.
        TRiquadroPiano scelto;
        double minimo = -1;
        bool trovato = false;
        for (int k = 0; k <= Anelli && !trovato; ++k) {
            const double o = raggio + distacco + k * passoAnello;
            double menoLinee = -1;
            for (int verso = 0; verso < 8; ++verso) {
                TRiquadroPiano r = posto(verso, o);
                // Kept inside the area, where it may come closer to its point or farther.
                r.X = std::clamp(r.X, area.X, std::max(area.X, area.Destra() - w));
                r.Y = std::clamp(r.Y, area.Y, std::max(area.Y, area.Basso() - h));
                const TRiquadroPiano largo = Allargato(r, distacco);
                double coperto = 0;
                for (const TEtichettaPiano& e : etichette)
                    coperto += 4 * AreaComune(largo, e.Testo.Riquadro);
                for (const TRiquadroPiano& c : cerchi) coperto += AreaComune(largo, c);
                if (coperto == 0) {
                    double linee = 0;
                    for (const TRiquadroPiano& l : tratti) linee += AreaComune(r, l);
                    if (menoLinee < 0 || linee < menoLinee) {
                        menoLinee = linee;
                        scelto = r;
                        trovato = true;
                    }
                    if (linee == 0) break;
                } else if (!trovato && (minimo < 0 || coperto < minimo)) {
                    minimo = coperto;
                    scelto = r;
                }
            }
        }
        TEtichettaPiano e;
        e.Testo = {p.Testo, scelto, false};
        e.PuntoX = p.X;
        e.PuntoY = p.Y;
        e.Colore = p.Colore;
        e.Richiamo = Distanza(p.X, p.Y, scelto) > raggio + distacco + h / 2;
        etichette.push_back(e);
    }
    return etichette;
}

TTavolaCartaPiano TavolaCartaPiano(const TCartaPiano& carta, double larghezza, double altezza,
                                   const TMisureTesti& misure) {
    TTavolaCartaPiano t;
    t.Cornice = {0, 0, std::max(larghezza, 0.0), std::max(altezza, 0.0)};
    if (!carta.Passaggio || !misure.Larghezza) return t;
    const double h = misure.Altezza;
    const double g = 0.3 * h;
    // The latitude ruler: the band turned upward, then the numbers (two figures at most) by the
    // chart; the longitude ruler: the band's row above the numbers'.
    const double righelloLat = 3 * g + h + misure.Larghezza("80");
    const double righelloLon = 3 * g + 2 * h;
    t.Area = {righelloLat, righelloLon, std::floor(t.Cornice.Larghezza - righelloLat),
              std::floor(t.Cornice.Altezza - righelloLon)};
    if (t.Area.Larghezza < 1 || t.Area.Altezza < 1) {
        t.Area = {};
        return t;
    }
    TStatoCarta& v = t.Vista;
    v = VistaPiano(carta, static_cast<int>(t.Area.Larghezza), static_cast<int>(t.Area.Altezza));
    AggiornaPassi(v);
    const TMappatura m = ImpostaMappatura(v);
    const double wa = t.Area.Larghezza, ha = t.Area.Altezza;
    const auto inVista = [](double c, double lunghezza) { return c >= 0 && c <= lunghezza; };

    // Parallels and the latitude ruler's numbers, right-aligned against the chart.
    const auto numeroLat = [&](double y, int gradi) {
        const std::string n = std::to_string(gradi);
        const double w = misure.Larghezza(n);
        t.Numeri.push_back(
            {n, {righelloLat - g - w, t.Area.Y + InizioNumero(y, h, ha), w, h}, false});
    };
    const double y0 = PixelY(m, 0);
    t.Equatore = inVista(y0, ha);
    if (t.Equatore) numeroLat(y0, 0);
    const int passo = std::max<int>(v.PassoReticolo, 1);
    for (int fi = passo; fi <= 80; fi += passo) {
        for (const int segno : {1, -1}) {
            const double mp = segno * YCarta(fi);
            const double y = PixelY(m, mp);
            if (!inVista(y, ha)) continue;
            t.Paralleli.push_back(mp);
            numeroLat(y, fi);
        }
    }
    // Meridians and the longitude ruler's numbers, centred on their lines.
    const auto numeroLon = [&](double x, int gradi) {
        const std::string n = std::to_string(gradi);
        const double w = misure.Larghezza(n);
        t.Numeri.push_back(
            {n, {t.Area.X + InizioNumero(x, w, wa), righelloLon - g - h, w, h}, false});
    };
    const double x0 = PixelX(m, 0);
    t.Riferimento = inVista(x0, wa);
    if (t.Riferimento) numeroLon(x0, carta.AntiGreenwich ? 180 : 0);
    for (int lambda = passo; lambda <= 180; lambda += passo) {
        for (const int segno : {1, -1}) {
            const double mx = segno * 60.0 * lambda;
            const double x = PixelX(m, mx);
            if (!inVista(x, wa)) continue;
            t.Meridiani.push_back(mx);
            numeroLon(x, carta.AntiGreenwich ? 180 - lambda : lambda);
        }
    }

    // The bands: the longitude band west to east along its row, the latitude band north to south
    // (upward it reads south, equator, north).
    const std::vector<std::string> lon =
        PartiBanda(Tr(carta.AntiGreenwich ? BandaAntiGreenwichCarta : BandaGreenwichCarta));
    if (lon.size() == 3) {
        const std::array<double, 3> w = {misure.Larghezza(lon[0]), misure.Larghezza(lon[1]),
                                         misure.Larghezza(lon[2])};
        const std::array<double, 3> inizi = PosaBanda(w, x0, wa, 2 * h);
        for (std::size_t i = 0; i < 3; ++i) {
            if (inizi[i] >= 0)
                t.Bande.push_back({lon[i], {t.Area.X + inizi[i], g, w[i], h}, false});
        }
    }
    const std::vector<std::string> lat = PartiBanda(Tr(BandaLatitudiniCarta));
    if (lat.size() == 3) {
        const std::array<std::string, 3> dallAlto = {lat[2], lat[1], lat[0]};
        std::array<double, 3> w{};
        for (std::size_t i = 0; i < 3; ++i) w[i] = misure.Larghezza(dallAlto[i]);
        const std::array<double, 3> inizi = PosaBanda(w, y0, ha, 2 * h);
        for (std::size_t i = 0; i < 3; ++i) {
            if (inizi[i] >= 0)
                t.Bande.push_back({dallAlto[i], {g, t.Area.Y + inizi[i], h, w[i]}, true});
        }
    }

    // The great circles over the map X in view (a little beyond, so that the curve reaches the
    // edges), in steps of a four-hundredth of the area.
    const double xMin = (0 - m.OrigineX) / m.Scala, xMax = (wa - m.OrigineX) / m.Scala;
    const double margine = (xMax - xMin) / 100;
    constexpr int Passi = 400;
    const TPuntiCarta& p = carta.Punti;
    if (p.VerticiDefiniti) {
        t.Ortodromie.push_back(CurvaOrtodromia(p.V1.X, carta.LatitudineV1, 360, xMin - margine,
                                               xMax + margine, Passi));
    }
    if (carta.ModoSpezzata == mtParalleloLimite && p.TangentiDefinite) {
        for (const TPuntoCarta& vt : {p.VPrimo, p.VSecondo}) {
            t.Ortodromie.push_back(CurvaOrtodromia(vt.X, carta.LatitudineLimite, 180,
                                                   xMin - margine, xMax + margine, Passi));
        }
    }

    // The labels: A and B first, then the list's points in order, then the vertices in view
    // that are not points of the list.
    t.RaggioCerchio = misure.Larghezza("x") / 2;
    const auto frame = [&](const TPuntoCarta& q) {
        return std::pair{t.Area.X + PixelX(m, q.X), t.Area.Y + PixelY(m, q.Y)};
    };
    std::vector<TPuntoDaEtichettare> daEtichettare;
    std::vector<const TPuntoEtichettato*> ordine;
    for (const TPuntoEtichettato& e : carta.Etichette)
        if (e.Tipo == trEstremo) ordine.push_back(&e);
    for (const TPuntoEtichettato& e : carta.Etichette)
        if (e.Tipo != trEstremo) ordine.push_back(&e);
    for (const TPuntoEtichettato* e : ordine) {
        const auto [x, y] = frame(e->Punto);
        daEtichettare.push_back({e->Etichetta, x, y, ColoreDi(e->Tipo)});
    }
    if (p.VerticiDefiniti) {
        const std::pair<const char*, TPuntoCarta> vertici[] = {{"V1", p.V1}, {"V2", p.V2}};
        for (const auto& [nome, vertice] : vertici) {
            const TPuntoCarta vt = vertice;  // a lambda below takes it: not a structured binding
            const auto [x, y] = frame(vt);
            if (!t.Area.Contiene({x, y, 0, 0})) continue;
            const bool nellaLista = std::any_of(
                carta.Etichette.begin(), carta.Etichette.end(), [&](const TPuntoEtichettato& e) {
                    return std::abs(e.Punto.X - vt.X) <= 1 && std::abs(e.Punto.Y - vt.Y) <= 1;
                });
            if (!nellaLista) daEtichettare.push_back({nome, x, y, ceOrtodromia});
        }
    }
    // The broken line and the rhumb line, which the labels keep off where they can.
    std::vector<TPuntoPiano> spezzata;
    for (int i = 0; i <= p.Intermedi; ++i) {
        const auto [x, y] = frame(p.Punti[static_cast<std::size_t>(i)]);
        spezzata.push_back({x, y});
    }
    const auto [xb, yb] = frame(p.B);
    spezzata.push_back({xb, yb});
    std::vector<std::vector<TPuntoPiano>> linee = {{spezzata.front(), spezzata.back()}};
    if (carta.ModoSpezzata != 0) linee.push_back(spezzata);
    t.Etichette = PosaEtichette(daEtichettare, t.Area, t.RaggioCerchio, misure, linee);
    return t;
}
