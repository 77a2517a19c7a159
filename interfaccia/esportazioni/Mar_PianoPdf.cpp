#include "interfaccia/esportazioni/Mar_PianoPdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "Versione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/finestre/carta/Mar_DisegnoCarta.h"
#include "nucleo/archivio/FileSchema.h"
#include "nucleo/carta/Mappa.h"
#include "nucleo/esportazioni/CartaPiano.h"
#include "nucleo/schema/Ambiente.h"
#include "nucleo/schema/CanaleMessaggi.h"
#include "nucleo/schema/FileAtomico.h"
#include "nucleo/schema/Formato.h"

namespace {

constexpr int Risoluzione = 300;  // dots per inch of the page's coordinates
constexpr double MargineMm = 15;
constexpr double CorpoPt = 9;      // body text
constexpr double TabellaPt = 8.5;  // the table, smaller when its columns would not fit
constexpr double TitoloPt = 16;
constexpr double SezionePt = 11;
constexpr double PiePt = 7.5;
constexpr double CartaPt = 7;  // the chart's labels, ruler numbers and bands

const QColor ColoreTesto{0, 0, 0};
const QColor ColoreRighe{235, 235, 235};    // every other row of the table
const QColor ColoreTestata{200, 200, 200};  // the table's heading
const QColor ColoreFiletto{120, 120, 120};  // rules

double Mm(double mm) {
    return mm * Risoluzione / 25.4;
}

QFont Font(double punti, bool grassetto = false) {
    QFont f = FontProgramma();
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    // Any letter spacing keeps the shaper from joining "ff" and "fi" into ligatures, so that the
    // text read back from the page (a search, a copy) is the text written: "Diff.za", not "Diﬀ.za".
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return f;
}

// The chart's pens, in the page's units: lines thin as on a plot, yet all of them visible in
// print; the great circle in round dots.
QPen PennaCarta(const QColor& colore, double mm) {
    QPen penna(colore, Mm(mm));
    penna.setCapStyle(Qt::FlatCap);
    penna.setJoinStyle(Qt::RoundJoin);
    return penna;
}

QPen PennaPunti(const QColor& colore) {
    QPen penna(colore, Mm(0.45), Qt::CustomDashLine, Qt::RoundCap);
    penna.setDashPattern({0.01, 3});  // in pen widths: a dot every 1.35 mm
    return penna;
}

QColor Colore(TColoreEtichetta c) {
    if (c == ceLossodromia) return ColoreLossodromia;
    if (c == ceOrtodromia) return ColoreOrtodromia;
    return ColoreSpezzata;
}

QPolygonF Curva(const std::vector<TPuntoMappa>& punti, const QTransform& t) {
    QPolygonF c;
    c.reserve(static_cast<qsizetype>(punti.size()));
    for (const TPuntoMappa& q : punti) c.append(t.map(QPointF(q.X, q.Y)));
    return c;
}

QRectF Rettangolo(const TRiquadroPiano& r) {
    return {r.X, r.Y, r.Larghezza, r.Altezza};
}

// The point of the box nearest to (x, y): where a label's leader ends.
QPointF PiuVicino(const TRiquadroPiano& r, double x, double y) {
    return {std::clamp(x, r.X, r.Destra()), std::clamp(y, r.Y, r.Basso())};
}

// CaricaMappa puts the file's entries into the coastlines it is given; the plan wants nothing else
// of the reading (no busy pointer either: the plan is also written without a window).
class CosteSoltanto : public TDisegnoMappa {
  public:
    void MuoviA(std::int16_t, std::int16_t) override {}
    void LineaA(std::int16_t, std::int16_t) override {}
};

// The plan's chart in `cornice` (the page's units), as TavolaCartaPiano lays it out in `font`.
void DisegnaCartaPiano(QPainter& p, const QRectF& cornice, const TCartaPiano& carta,
                       const QFont& font, bool mappa) {
    const QFontMetricsF metriche(font, p.device());
    const TMisureTesti misure{
        [&metriche](const std::string& t) { return metriche.horizontalAdvance(Testo(t)); },
        metriche.height()};
    const TTavolaCartaPiano t = TavolaCartaPiano(carta, cornice.width(), cornice.height(), misure);
    p.save();
    p.translate(cornice.topLeft());
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area = Rettangolo(t.Area);
    if (!area.isEmpty()) {
        const TStatoCarta& v = t.Vista;
        const TMappatura m = ImpostaMappatura(v);
        // Map units to the frame's units.
        const QTransform mt =
            TrasformazioneCarta(m) * QTransform::fromTranslate(area.x(), area.y());
        p.save();
        p.setClipRect(area);
        const double l = v.AltezzaMappa;
        p.fillRect(
            mt.mapRect(QRectF(QPointF(-MezzoGiroCarta, l / 2), QPointF(MezzoGiroCarta, (-l) / 2))),
            ColoreMare);
        const double xMondo = MezzoGiroCarta, yMondo = std::trunc(l / 2);
        p.setPen(PennaCarta(ColoreReticolo, 0.12));
        for (const double y : t.Paralleli)
            p.drawLine(mt.map(QPointF(-xMondo, y)), mt.map(QPointF(xMondo, y)));
        for (const double x : t.Meridiani)
            p.drawLine(mt.map(QPointF(x, yMondo)), mt.map(QPointF(x, -yMondo)));
        p.setPen(PennaCarta(ColoreCosta, 0.15));
        if (t.Equatore) p.drawLine(mt.map(QPointF(-xMondo, 0)), mt.map(QPointF(xMondo, 0)));
        if (t.Riferimento) p.drawLine(mt.map(QPointF(0, yMondo)), mt.map(QPointF(0, -yMondo)));
        if (mappa) {
            TMappaInMemoria coste;
            CosteSoltanto nessuno;
            CaricaMappa(v.AntiGreenwich, coste, nessuno);
            p.save();
            p.setTransform(mt, true);
            // In map units, so the pen's width too.
            p.setPen(PennaCarta(ColoreCosta, 0.12 / std::max(m.Scala, 1e-9)));
            p.setBrush(Qt::NoBrush);
            DisegnaCoste(p, coste, mt.inverted().mapRect(area));
            p.restore();
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(PennaPunti(ColoreOrtodromia));
        for (const std::vector<TPuntoMappa>& c : t.Ortodromie) p.drawPolyline(Curva(c, mt));
        const TPuntiCarta& punti = carta.Punti;
        QPolygonF spezzata;
        for (int i = 0; i <= punti.Intermedi; ++i) {
            const TPuntoCarta& q = punti.Punti[static_cast<std::size_t>(i)];
            spezzata.append(mt.map(QPointF(q.X, q.Y)));
        }
        spezzata.append(mt.map(QPointF(punti.B.X, punti.B.Y)));
        if (v.ModoSpezzata != 0) {
            p.setPen(PennaCarta(ColoreSpezzata, 0.3));
            p.drawPolyline(spezzata);
            for (qsizetype i = 1; i + 1 < spezzata.size(); ++i)
                p.drawEllipse(spezzata[i], t.RaggioCerchio, t.RaggioCerchio);
        }
        p.setPen(PennaCarta(ColoreLossodromia, 0.3));
        p.drawLine(spezzata.front(), spezzata.back());
        p.restore();
        // The labels, each on the sea's colour (a coast or a line under it would hide it) and
        // with its leader when moved away from its point.
        p.setFont(font);
        for (const TEtichettaPiano& e : t.Etichette) {
            const TRiquadroPiano& r = e.Testo.Riquadro;
            p.fillRect(Rettangolo(r), ColoreMare);
            if (e.Richiamo) {
                p.setPen(PennaCarta(Colore(e.Colore), 0.1));
                p.drawLine(QPointF(e.PuntoX, e.PuntoY), PiuVicino(r, e.PuntoX, e.PuntoY));
            }
            p.setPen(Colore(e.Colore));
            p.drawText(QPointF(r.X, r.Y + metriche.ascent()), Testo(e.Testo.Testo));
        }
        p.setPen(PennaCarta(ColoreFiletto, 0.2));
        p.drawRect(area);
    }
    // The rulers: numbers in the graticule's colour, bands in black.
    p.setFont(font);
    p.setPen(ColoreReticolo);
    for (const TTestoPiano& n : t.Numeri)
        p.drawText(QPointF(n.Riquadro.X, n.Riquadro.Y + metriche.ascent()), Testo(n.Testo));
    p.setPen(ColoreTesto);
    for (const TTestoPiano& b : t.Bande) {
        const TRiquadroPiano& r = b.Riquadro;
        if (!b.Ruotato) {
            p.drawText(QPointF(r.X, r.Y + metriche.ascent()), Testo(b.Testo));
            continue;
        }
        p.save();
        p.translate(r.X, r.Basso());
        p.rotate(-90);  // upward
        p.drawText(QPointF(0, metriche.ascent()), Testo(b.Testo));
        p.restore();
    }
    p.setPen(PennaCarta(ColoreFiletto, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(Rettangolo(t.Cornice));
    p.restore();
}

// One piece of the flow of pages (Impagina places it by its height): drawn at a height y of its
// page.
struct TBlocco {
    TBlocco(double altezza, std::function<void(QPainter&, double y)> disegna)
        : Disegna(std::move(disegna)) {
        Pezzo.Altezza = altezza;
    }
    TPezzoPagina Pezzo;
    std::function<void(QPainter&, double y)> Disegna;
};

// The leading tabs of a report line as its indent; the tabs inside it split it into columns.
struct TRigaRientrata {
    int Rientro = 0;
    QStringList Colonne;
};

TRigaRientrata Rientrata(const std::string& riga) {
    TRigaRientrata r;
    QString t = Testo(riga);
    while (r.Rientro < t.size() && t[r.Rientro] == QLatin1Char('\t')) ++r.Rientro;
    r.Colonne = t.mid(r.Rientro).split(QLatin1Char('\t'));
    return r;
}

class Impaginatore {
  public:
    Impaginatore(QPdfWriter& writer, const TPianoTraversata& piano, const TListaPunti& lista,
                 bool mappa)
        : writer(writer), piano(piano), lista(lista), mappa(mappa), larghezza(writer.width()) {}

    void Componi();
    void Stampa(QPainter& p);

  private:
    double Interlinea(const QFont& f) const { return QFontMetricsF(f, &writer).height() * 1.15; }
    double LarghezzaTesto(const QFont& f, const QString& t) const {
        return QFontMetricsF(f, &writer).horizontalAdvance(t);
    }
    void Titolo();
    void Sezione(const QString& testo);
    void Spazio(double mm);
    // The lines of a report; with dueColonne flowed down two columns, split at a heading.
    void Righe(const std::vector<std::string>& righe, bool dueColonne = false);
    void Tabella();
    // The chart's page, landscape, that the painter is on: its heading, the chart and its legend.
    void PaginaCarta(QPainter& p) const;
    void PiePagina(QPainter& p, int pagina, int pagine) const;

    QPdfWriter& writer;
    const TPianoTraversata& piano;
    const TListaPunti& lista;
    const bool mappa;
    const double larghezza;  // of the portrait pages
    std::vector<TBlocco> blocchi;
};

void Impaginatore::Componi() {
    blocchi.reserve(piano.Schema.size() + piano.Righe.size() + piano.Riepilogo.size() + 16);
    Titolo();
    if (!piano.Schema.empty()) {
        Sezione(QTr("Schema della traversata"));
        Righe(piano.Schema, true);
    }
    if (!piano.Righe.empty()) {
        Sezione(QTr("Punti e tratti della spezzata"));
        Tabella();
    }
    if (!piano.Riepilogo.empty()) {
        Sezione(QTr("Riepilogo"));
        Righe(piano.Riepilogo);
    }
}

void Impaginatore::Titolo() {
    const QFont grande = Font(TitoloPt, true);
    const QFont corpo = Font(CorpoPt);
    const QString titolo = Testo(piano.Titolo);
    QString sotto = QTr("Piano di traversata");
    if (!piano.Metodo.empty())
        sotto += QStringLiteral("  \u2013  ") + QTr("spezzata: ") + Testo(piano.Metodo);
    const QString creato = QStringLiteral("Marivo ") + QString::fromUtf8(MarivoVersione) +
                           QStringLiteral(", ") +
                           Testo(FormattaDataOra(DataOraAttuale(), "dd\"-\"mm\"-\"yyyy hh\":\"nn"));
    const double w = larghezza;
    // A long description goes on over more lines, broken between words (anywhere in a word
    // longer than the page is wide).
    int aCapo = Qt::TextWordWrap;
    for (const QString& parola : titolo.split(QLatin1Char(' '))) {
        if (LarghezzaTesto(grande, parola) > w) aCapo = Qt::TextWrapAnywhere;
    }
    const double h1 = std::max(Interlinea(grande), QFontMetricsF(grande, &writer)
                                                       .boundingRect(QRectF(0, 0, w, Mm(200)),
                                                                     Qt::AlignLeft | aCapo, titolo)
                                                       .height());
    const double h2 = Interlinea(corpo);
    blocchi.push_back(
        {h1 + 2 * h2 + Mm(2), [=](QPainter& p, double y) {
             p.setFont(grande);
             p.setPen(ColoreTesto);
             p.drawText(QRectF(0, y, w, h1), Qt::AlignLeft | Qt::AlignVCenter | aCapo, titolo);
             p.setFont(corpo);
             p.drawText(QRectF(0, y + h1, w, h2), Qt::AlignLeft | Qt::AlignVCenter, sotto);
             p.drawText(QRectF(0, y + h1 + h2, w, h2), Qt::AlignLeft | Qt::AlignVCenter, creato);
             p.setPen(QPen(ColoreFiletto, Mm(0.3)));
             const double yl = y + h1 + 2 * h2 + Mm(1);
             p.drawLine(QPointF(0, yl), QPointF(w, yl));
         }});
}

void Impaginatore::Spazio(double mm) {
    blocchi.push_back({Mm(mm), [](QPainter&, double) {}});
}

void Impaginatore::Sezione(const QString& testo) {
    Spazio(3);
    const QFont f = Font(SezionePt, true);
    const double h = Interlinea(f);
    const double w = larghezza;
    TBlocco b{h, [=](QPainter& p, double y) {
                  p.setFont(f);
                  p.setPen(ColoreTesto);
                  p.drawText(QRectF(0, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, testo);
              }};
    b.Pezzo.ConIlSeguente = true;
    blocchi.push_back(b);
}

void Impaginatore::Righe(const std::vector<std::string>& righe, bool dueColonne) {
    // Each column of the lines starts where the widest of the column before it ends, so that the
    // values of lines of different lengths stand one under the other.
    const QFont f = Font(CorpoPt);
    const double h = Interlinea(f);
    const double rientro = Mm(6);
    const double distacco = Mm(3);
    std::vector<TRigaRientrata> rr;
    for (const std::string& r : righe) rr.push_back(Rientrata(r));
    std::vector<double> inizi{0};  // where column k starts at least (column 0: at its indent)
    const auto inizio = [rientro](const std::vector<double>& inizi, const TRigaRientrata& r,
                                  std::size_t k) {
        return std::max(r.Rientro * rientro, k < inizi.size() ? inizi[k] : 0.0);
    };
    for (std::size_t k = 1;; ++k) {
        double fine = -1;
        for (const TRigaRientrata& r : rr) {
            if (r.Colonne.size() <= static_cast<qsizetype>(k)) continue;
            fine = std::max(fine, inizio(inizi, r, k - 1) + LarghezzaTesto(f, r.Colonne[k - 1]));
        }
        if (fine < 0) break;
        inizi.push_back(fine + distacco);
    }
    // The second column starts at the heading (a line without indent) that leaves the shorter
    // of the two columns longest; the first column holds everything before it.
    std::size_t taglio = rr.size();
    if (dueColonne) {
        std::size_t migliore = rr.size();
        for (std::size_t i = 1; i < rr.size(); ++i) {
            if (rr[i].Rientro != 0) continue;
            const std::size_t lunga = std::max(i, rr.size() - i);
            if (lunga < migliore) {
                migliore = lunga;
                taglio = i;
            }
        }
    }
    const double secondaX = larghezza / 2;
    const std::size_t file = std::max(taglio, rr.size() - taglio);
    for (std::size_t i = 0; i < file; ++i) {
        std::vector<std::pair<double, TRigaRientrata>> riga;
        if (i < taglio) riga.emplace_back(0.0, rr[i]);
        if (taglio + i < rr.size()) riga.emplace_back(secondaX, rr[taglio + i]);
        blocchi.push_back({h, [=](QPainter& p, double y) {
                               p.setFont(f);
                               p.setPen(ColoreTesto);
                               const double base = y + QFontMetricsF(f, p.device()).ascent();
                               for (const auto& [x0, r] : riga) {
                                   for (qsizetype k = 0; k < r.Colonne.size(); ++k) {
                                       const double x =
                                           inizio(inizi, r, static_cast<std::size_t>(k));
                                       p.drawText(QPointF(x0 + x, base), r.Colonne[k]);
                                   }
                               }
                           }});
    }
}

void Impaginatore::Tabella() {
    // The columns as wide as their widest text and a gap; the font smaller until they fit.
    std::vector<std::array<QString, ColonnePiano>> celle;
    for (const TRigaPiano& r : piano.Righe) {
        std::array<QString, ColonnePiano> c;
        const auto colonne = ColonnePianoRiga(r);
        for (int k = 0; k < ColonnePiano; ++k) c[k] = Testo(colonne[k]);
        celle.push_back(c);
    }
    std::array<QString, ColonnePiano> testate;
    for (int k = 0; k < ColonnePiano; ++k) testate[k] = QTr(IntestazioniPiano[k]);
    double punti = TabellaPt;
    std::array<double, ColonnePiano> larghezze{};
    QFont f, g;
    for (;;) {
        f = Font(punti);
        g = Font(punti, true);
        double totale = 0;
        for (int k = 0; k < ColonnePiano; ++k) {
            double w = LarghezzaTesto(g, testate[k]);
            for (const auto& c : celle) w = std::max(w, LarghezzaTesto(f, c[k]));
            larghezze[k] = w + Mm(3);
            totale += larghezze[k];
        }
        if (totale <= larghezza || punti <= 5) {
            // What is left goes to the gaps, evenly.
            const double resto = std::max(0.0, larghezza - totale) / ColonnePiano;
            for (double& w : larghezze) w += resto;
            break;
        }
        punti -= 0.5;
    }
    std::array<double, ColonnePiano + 1> x{};
    for (int k = 0; k < ColonnePiano; ++k) x[k + 1] = x[k] + larghezze[k];
    // Label centred, numbers by their right end, date-times from the left.
    const auto allineamento = [](int k) -> Qt::Alignment {
        if (k == 0) return Qt::AlignHCenter;
        if (k <= 5) return Qt::AlignRight;
        return Qt::AlignLeft;
    };
    const double h = Interlinea(f) * 1.1;
    const double margine = Mm(1.5);
    const auto cella = [=](QPainter& p, double y, int k, const QString& t) {
        const QRectF r(x[k] + margine, y, larghezze[k] - 2 * margine, h);
        p.drawText(r, allineamento(k) | Qt::AlignVCenter, t);
    };
    const double w = x[ColonnePiano];
    // A row of the groups above the headings: what belongs to the point, to the leg that leaves
    // it, to its times.
    const QFont gruppi = Font(punti, true);
    const double hg = Interlinea(gruppi);
    // The table's heading, repeated on each page the table runs onto.
    TBlocco testata{hg + h, [=](QPainter& p, double y) {
                        p.setPen(ColoreTesto);
                        p.setFont(gruppi);
                        const std::array<std::pair<int, const char*>, 3> g3 = {
                            std::pair{0, N_("Punto")}, std::pair{3, N_("Tratto successivo")},
                            std::pair{6, N_("Data e ora del punto")}};
                        const int fine[3] = {3, 6, ColonnePiano};
                        for (int i = 0; i < 3; ++i) {
                            const QRectF r(x[g3[i].first] + margine, y,
                                           x[fine[i]] - x[g3[i].first] - 2 * margine, hg);
                            p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, QTr(g3[i].second));
                        }
                        p.fillRect(QRectF(0, y + hg, w, h), ColoreTestata);
                        p.setFont(g);
                        for (int k = 0; k < ColonnePiano; ++k) cella(p, y + hg, k, testate[k]);
                        p.setPen(QPen(ColoreFiletto, Mm(0.2)));
                        for (int i : {3, 6}) {
                            p.drawLine(QPointF(x[i], y), QPointF(x[i], y + hg + h));
                        }
                    }};
    testata.Pezzo.ConIlSeguente = true;
    const std::size_t posizioneTestata = blocchi.size();
    blocchi.push_back(testata);
    for (std::size_t i = 0; i < celle.size(); ++i) {
        const auto c = celle[i];
        const bool pari = i % 2 == 1;
        TBlocco b{h, [=](QPainter& p, double y) {
                      if (pari) p.fillRect(QRectF(0, y, w, h), ColoreRighe);
                      p.setPen(ColoreTesto);
                      p.setFont(f);
                      for (int k = 0; k < ColonnePiano; ++k) cella(p, y, k, c[k]);
                      p.setPen(QPen(ColoreFiletto, Mm(0.2)));
                      for (int j : {3, 6}) p.drawLine(QPointF(x[j], y), QPointF(x[j], y + h));
                  }};
        b.Pezzo.Ripeti = posizioneTestata;
        // B never stands alone at the top of a page.
        b.Pezzo.ConIlSeguente = i + 2 == celle.size();
        blocchi.push_back(b);
    }
}

void Impaginatore::PaginaCarta(QPainter& p) const {
    const double w = writer.width();
    const QFont sezione = Font(SezionePt, true);
    const QFont piccolo = Font(PiePt);
    const double hs = Interlinea(sezione);
    const double hl = Interlinea(piccolo);
    const double piede = hl + Mm(4);
    p.setPen(ColoreTesto);
    p.setFont(sezione);
    p.drawText(QRectF(0, 0, w, hs), Qt::AlignLeft | Qt::AlignVCenter,
               QTr("Carta della traversata"));
    const double alto = hs + Mm(1);
    const double altezza = writer.height() - piede - alto - hl - Mm(2);
    const QRectF cornice(0, alto, w, altezza);
    DisegnaCartaPiano(p, cornice, CartaPiano(lista), Font(CartaPt), mappa);
    p.setPen(ColoreTesto);
    p.setFont(piccolo);
    p.drawText(QRectF(0, cornice.bottom() + Mm(1), w, hl), Qt::AlignLeft | Qt::AlignVCenter,
               QTr("Lossodromia da A a B in blu scuro, ortodromia a punti blu, "
                   "spezzata in rosso; i punti con le etichette della tabella."));
}

void Impaginatore::PiePagina(QPainter& p, int pagina, int pagine) const {
    const double larghezza = writer.width();  // the page's, portrait or landscape
    const QFont f = Font(PiePt);
    const double h = Interlinea(f);
    const double y = writer.height() - h;
    p.setPen(QPen(ColoreFiletto, Mm(0.2)));
    p.drawLine(QPointF(0, y - Mm(1)), QPointF(larghezza, y - Mm(1)));
    p.setPen(ColoreTesto);
    p.setFont(f);
    const QString numero = QString::fromStdString(
        ::Componi(Tr("Pagina %s di %s"), {std::to_string(pagina), std::to_string(pagine)}));
    const double wn = LarghezzaTesto(f, numero) + Mm(4);
    const QString titolo =
        QFontMetricsF(f, &writer)
            .elidedText(Testo(::Componi(Tr("Piano di traversata: %s"), {piano.Titolo})),
                        Qt::ElideRight, larghezza - wn);
    p.drawText(QRectF(0, y, larghezza - wn, h), Qt::AlignLeft | Qt::AlignVCenter, titolo);
    p.drawText(QRectF(0, y, larghezza, h), Qt::AlignRight | Qt::AlignVCenter, numero);
}

void Impaginatore::Stampa(QPainter& p) {
    const double piede = Interlinea(Font(PiePt)) + Mm(4);
    std::vector<TPezzoPagina> pezzi;
    pezzi.reserve(blocchi.size());
    for (const TBlocco& b : blocchi) pezzi.push_back(b.Pezzo);
    const std::vector<TPostoPagina> posti = Impagina(pezzi, 0, writer.height() - piede);
    const bool carta = !lista.Punti.empty();
    const int pagine = (posti.empty() ? 1 : posti.back().Pagina + 1) + (carta ? 1 : 0);
    int pagina = 0;
    for (const TPostoPagina& posto : posti) {
        while (pagina < posto.Pagina) {
            PiePagina(p, pagina + 1, pagine);
            writer.newPage();
            ++pagina;
        }
        p.save();
        blocchi[posto.Pezzo].Disegna(p, posto.Y);
        p.restore();
    }
    if (!carta) {
        PiePagina(p, pagina + 1, pagine);
        return;
    }
    PiePagina(p, pagina + 1, pagine);
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.newPage();
    PaginaCarta(p);
    PiePagina(p, pagine, pagine);
}

}  // namespace

QByteArray DocumentoPianoPdf(const TPianoTraversata& piano, const TListaPunti& lista, bool mappa) {
    QByteArray dati;
    QBuffer buffer(&dati);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Risoluzione);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(MargineMm, MargineMm, MargineMm, MargineMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(Testo(piano.Titolo));
        writer.setCreator(QStringLiteral("Marivo ") + QString::fromUtf8(MarivoVersione));
        Impaginatore impaginatore(writer, piano, lista, mappa);
        impaginatore.Componi();
        QPainter p;
        if (!p.begin(&writer)) return {};
        impaginatore.Stampa(p);
        if (!p.end()) return {};
    }
    return dati;
}

bool EsportaPianoPdf(const std::string& percorso, const TListaPunti& lista) {
    if (lista.Punti.empty()) return false;
    const QByteArray pdf = DocumentoPianoPdf(PianoTraversata(lista), lista);
    if (!pdf.isEmpty() &&
        ScriviFileAtomico(percorso,
                          std::string(pdf.constData(), static_cast<std::size_t>(pdf.size())))) {
        return true;
    }
    Errore(Tr(TitoloPianoPdf.data()), percorso, Tr(TestoErroreScrittura));
    return false;
}
