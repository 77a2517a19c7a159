#include "interfaccia/finestre/carta/Mar_QuadriCarta.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Suggerimenti.h"
#include "interfaccia/corredo/Mar_Testo.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

constexpr const char* SuggerimentoTrascina = N_("Trascina per spostare; [Click-Ds] Riposizioni.");

// Panel layout, pixels: the border (of the panel's own colour, as its face, in either look), the
// title's height, a row of labels, the tool buttons.
constexpr int BordoQuadro = 2;
constexpr int AltezzaTitolo = 16;
constexpr int AltezzaRiga = 15;
constexpr int LatoStrumento = 22;
constexpr int Margine = 4;

// Width of a text in the window's font, with a little air; a caption as shown (translated).
int Larghezza(const QFontMetrics& m, const char* testo) {
    return m.horizontalAdvance(QTr(testo)) + 4;
}

struct TStrumentoDato {
    const char* Nome;
    const char* Testo;
    const char* Suggerimento;
    int Colonna;
    int Riga;
};

// The tools as a compass rose: the pan buttons around "[]", the zooms above, the reset below.
constexpr TStrumentoDato Strumenti[NumeroStrumenti] = {
    {"sbPiu", "+", N_("Ingrandisci"), 0, 0},
    {"sbNord", "N", N_("Sposti il centro della zona visualizzata"), 1, 0},
    {"sbSud", "S", N_("Sposti il centro della zona visualizzata"), 1, 2},
    {"sbOvest", "W", N_("Sposti il centro della zona visualizzata"), 0, 1},
    {"sbEst", "E", N_("Sposti il centro della zona visualizzata"), 2, 1},
    {"sbMeno", "-", N_("Riduci"), 2, 0},
    {"sbZoom100", "[]", N_("Zoom 100%"), 1, 1},
    {"sbRighelli", "|\u00AF", N_("Riposizioni la carta"), 0, 2},
};

}  // namespace

TQuadriCarta::TQuadriCarta(QWidget* client) : QObject(client), client(client) {
    CreaQuadri();
}

QLabel* TQuadriCarta::Valore(int indice, int riga) const {
    const auto r = static_cast<std::size_t>(riga);
    switch (indice) {
        case qdCoordinate:
            return valoriCoordinate.at(r);
        case qdLimiti:
            return valoriLimiti.at(r);
        default:
            return valoriScale.at(r);
    }
}

QFrame* TQuadriCarta::CreaQuadro(int indice, const char* nome, const QString& titolo) {
    QFrame* q = new QFrame(client);
    q->setObjectName(QString::fromUtf8(nome));
    q->setAutoFillBackground(true);
    // A press on a panel is the panel's, never the bare window's.
    q->setAttribute(Qt::WA_NoMousePropagation);

    TShadeSpeed* t = new TShadeSpeed(q);
    t->setObjectName(QString::fromUtf8(nome).replace(0, 3, QStringLiteral("sbT")));
    t->setFont(FontProgrammaGrassetto());
    t->SetCaption(titolo);
    t->move(BordoQuadro, BordoQuadro);
    t->installEventFilter(this);
    ImpostaSuggerimento(t, QTr(SuggerimentoTrascina));
    quadri[static_cast<std::size_t>(indice)] = q;
    titoli[static_cast<std::size_t>(indice)] = t;
    return q;
}

void TQuadriCarta::CreaQuadri() {
    const QFontMetrics m(client->font());
    const int riga0 = BordoQuadro + AltezzaTitolo + 2;
    // A label at column x, row r of a panel, of width l.
    const auto etichetta = [](QFrame* q, const char* nome, const char* testo, int x, int y, int l) {
        QLabel* e = NuovaEtichetta(q, nome, QTr(testo));
        e->setGeometry(x, y, l, AltezzaRiga);
        return e;
    };
    const auto chiudi = [](QFrame* q, int larghezza, int altezza) {
        q->resize(larghezza, altezza);
        auto* t = q->findChildren<TShadeSpeed*>(Qt::FindDirectChildrenOnly).front();
        t->resize(larghezza - 2 * BordoQuadro, AltezzaTitolo);
    };

    {  // Coordinate: heads Partenza, Arrivo, Percorso; rows Lat and Lon; Rv and ml.
        QFrame* q = CreaQuadro(qdCoordinate, "pnlCoo", QTr("Coordinate"));
        const int c0 = Larghezza(m, N_("Lon"));
        // Traduttori: "Partenza" is the place of departure, "Percorso" the run between the two
        // places (its course and distance).
        const int cv = std::max(Larghezza(m, N_("Partenza")), Larghezza(m, "180.0 W"));
        // Traduttori: "Rv" is short for the course (rotta vera), "ml" for nautical miles.
        const int cr = std::max(Larghezza(m, N_("Rv")), Larghezza(m, N_("ml")));
        const int cp = Larghezza(m, "12345.6");
        const int x0 = BordoQuadro + Margine, x1 = x0 + c0, x2 = x1 + cv, x3 = x2 + cv;
        const int y0 = riga0, y1 = y0 + AltezzaRiga, y2 = y1 + AltezzaRiga;
        etichetta(q, "lblCoo_Par", N_("Partenza"), x1, y0, cv);
        etichetta(q, "lblCoo_Arr", N_("Arrivo"), x2, y0, cv);
        etichetta(q, "lblCoo_Per", N_("Percorso"), x3, y0, cr + cp);
        etichetta(q, "lblCoo_La", N_("Lat"), x0, y1, c0);
        etichetta(q, "lblCoo_Lo", N_("Lon"), x0, y2, c0);
        etichetta(q, "lblCoo_Rv", N_("Rv"), x3, y1, cr);
        etichetta(q, "lblCoo_Ml", N_("ml"), x3, y2, cr);
        valoriCoordinate = {etichetta(q, "lblCooPaLa", "", x1, y1, cv),
                            etichetta(q, "lblCooArLa", "", x2, y1, cv),
                            etichetta(q, "lblCooPaLo", "", x1, y2, cv),
                            etichetta(q, "lblCooArLo", "", x2, y2, cv),
                            etichetta(q, "lblCooRv", "", x3 + cr, y1, cp),
                            etichetta(q, "lblCooMl", "", x3 + cr, y2, cp)};
        chiudi(q, x3 + cr + cp + Margine + BordoQuadro, y2 + AltezzaRiga + Margine);
    }
    {  // Limiti: Nord and Est on the first row, Sud and Ovest on the second.
        QFrame* q = CreaQuadro(qdLimiti, "pnlLim", QTr("Limiti (GW)"));
        // The widest of the four names (in Italian "Ovest"; another language's may be another).
        int cc = 0;
        for (const char* nome : {N_("Nord"), N_("Est"), N_("Sud"), N_("Ovest")})
            cc = std::max(cc, Larghezza(m, nome));
        const int cv = Larghezza(m, "180.0 W");
        const int x0 = BordoQuadro + Margine, x1 = x0 + cc, x2 = x1 + cv + Margine, x3 = x2 + cc;
        const int y0 = riga0, y1 = y0 + AltezzaRiga;
        etichetta(q, "lblLim_N", N_("Nord"), x0, y0, cc);
        etichetta(q, "lblLim_E", N_("Est"), x2, y0, cc);
        etichetta(q, "lblLim_S", N_("Sud"), x0, y1, cc);
        etichetta(q, "lblLim_W", N_("Ovest"), x2, y1, cc);
        valoriLimiti = {
            etichetta(q, "lblLimN", "", x1, y0, cv), etichetta(q, "lblLimE", "", x3, y0, cv),
            etichetta(q, "lblLimS", "", x1, y1, cv), etichetta(q, "lblLimW", "", x3, y1, cv)};
        chiudi(q, x3 + cv + Margine + BordoQuadro, y1 + AltezzaRiga + Margine);
    }
    {  // Scale: one row each.
        QFrame* q = CreaQuadro(qdScale, "pnlSca", QTr("Scale"));
        const int cc = Larghezza(m, N_("Sc. Lat. m."));
        const int cv = Larghezza(m, "1:18520000");
        const int x0 = BordoQuadro + Margine, x1 = x0 + cc;
        constexpr const char* didascalie[4][2] = {{"lblSca_Zoom", N_("Zoom")},
                                                  {"lblSca_Lat", N_("Lat. media")},
                                                  {"lblSca_Eq", N_("Scala eq.")},
                                                  {"lblSca_LatM", N_("Sc. Lat. m.")}};
        constexpr const char* nomi[4] = {"lblScaZoom", "lblScaLat", "lblScaEq", "lblScaLatM"};
        for (int i = 0; i < 4; ++i) {
            const int y = riga0 + i * AltezzaRiga;
            etichetta(q, didascalie[i][0], didascalie[i][1], x0, y, cc);
            valoriScale[static_cast<std::size_t>(i)] = etichetta(q, nomi[i], "", x1, y, cv);
        }
        chiudi(q, x1 + cv + Margine + BordoQuadro, riga0 + 4 * AltezzaRiga + Margine);
    }
    {  // Strumenti.
        QFrame* q = CreaQuadro(qdStrumenti, "pnlStr", QTr("Strumenti"));
        const int x0 = BordoQuadro + Margine;
        for (int i = 0; i < NumeroStrumenti; ++i) {
            const TStrumentoDato& d = Strumenti[i];
            TShadeSpeed* b = new TShadeSpeed(q);
            b->setObjectName(QString::fromUtf8(d.Nome));
            b->SetCaption(QString::fromUtf8(d.Testo));
            b->setGeometry(x0 + d.Colonna * LatoStrumento, riga0 + d.Riga * LatoStrumento,
                           LatoStrumento, LatoStrumento);
            ImpostaSuggerimento(b, QTr(d.Suggerimento));
            b->installEventFilter(this);
            strumenti[static_cast<std::size_t>(i)] = b;
        }
        for (const TStrumento s : {stZoom100, stRighelli}) {
            connect(strumenti[s], &TShadeSpeed::clicked, this, [this, s] {
                if (QuandoStrumento) QuandoStrumento(s, Qt::LeftButton);
            });
        }
        const int larghezza = std::max(2 * x0 + 3 * LatoStrumento,
                                       Larghezza(m, N_("Strumenti")) + 2 * BordoQuadro + 8);
        chiudi(q, larghezza, riga0 + 3 * LatoStrumento + Margine);
    }
}

void TQuadriCarta::Posiziona(int indice, int rw, int rh) {
    if (indice < 0 || indice >= NumeroQuadri) return;
    QFrame* q = quadri[static_cast<std::size_t>(indice)];
    const int cw = client->width(), ch = client->height();
    switch (indice) {
        case qdCoordinate:
            q->move(rw, rh);
            break;
        case qdLimiti: {
            // In a window too narrow for both, below the Coordinate panel's place, not over it.
            const QFrame* c = quadri[qdCoordinate];
            const bool sopra = c->isVisibleTo(client) && cw - q->width() < rw + c->width();
            q->move(cw - q->width(), sopra ? rh + c->height() : rh);
            break;
        }
        case qdScale: {
            // Likewise above the Strumenti panel's place.
            const QFrame* s = quadri[qdStrumenti];
            const bool sopra = s->isVisibleTo(client) && cw - q->width() < rw + s->width();
            q->move(cw - q->width(), ch - q->height() - (sopra ? s->height() : 0));
            break;
        }
        default:
            q->move(rw, ch - q->height());
            break;
    }
}

void TQuadriCarta::ColoreGradiente(bool gradiente) {
    const QColor colore = ColoreFinestraGradiente(gradiente);
    for (QFrame* q : quadri) ColoreSfondo(q, colore);
    const auto stile = [gradiente, &colore](TShadeSpeed* b, TGradientStyle g) {
        SfumaturaGradiente(*b, gradiente, colore, g);
    };
    stile(strumenti[stNord], gsDHorz);
    stile(strumenti[stSud], gsDHorz);
    stile(strumenti[stEst], gsDVert);
    stile(strumenti[stOvest], gsDVert);
    for (TShadeSpeed* t : titoli) stile(t, gsSVert);
    for (TStrumento s : {stPiu, stMeno, stZoom100, stRighelli}) stile(strumenti[s], gsSVert);
}

bool TQuadriCarta::MouseTitolo(int indice, QEvent* e) {
    QFrame* q = quadri[static_cast<std::size_t>(indice)];
    const auto* m = static_cast<QMouseEvent*>(e);
    const QPoint globale = m->globalPosition().toPoint();
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton) {
                trascinamento.Inizia(globale);
                q->raise();
            }
            return false;  // the button shows itself pressed
        case QEvent::MouseMove:
            if (const auto passo = trascinamento.Passo(globale)) q->move(q->pos() + *passo);
            return false;
        case QEvent::MouseButtonRelease:
            trascinamento.Ferma();
            if (m->button() == Qt::RightButton && QuandoRiposiziona) QuandoRiposiziona(indice);
            return false;
        default:
            return false;
    }
}

bool TQuadriCarta::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type tipo = e->type();
    const bool mouse = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove ||
                       tipo == QEvent::MouseButtonRelease;
    if (!mouse) return false;
    for (int i = 0; i < NumeroQuadri; ++i) {
        if (o == titoli[static_cast<std::size_t>(i)]) return MouseTitolo(i, e);
    }
    for (int i = 0; i < NumeroStrumenti; ++i) {
        const auto s = static_cast<TStrumento>(i);
        if (o != strumenti[static_cast<std::size_t>(i)] || tipo != QEvent::MouseButtonPress)
            continue;
        // "[]" and "|¯" act on their click; the others on the press, by the button pressed.
        if (s != stZoom100 && s != stRighelli && QuandoStrumento) {
            QuandoStrumento(s, static_cast<QMouseEvent*>(e)->button());
        }
    }
    return false;
}

void TQuadriCarta::Copia(QPainter& p, const QSize& copia) const {
    for (const int i : {qdCoordinate, qdLimiti, qdScale}) {
        QFrame* q = quadri[static_cast<std::size_t>(i)];
        if (q->isHidden()) continue;
        QPoint dove = q->pos();
        if (i == qdLimiti) dove.setX(copia.width() - q->width());
        if (i == qdScale) dove = QPoint(copia.width() - q->width(), copia.height() - q->height());
        // The panel's face and controls as they are drawn, all but the title: a drag handle, it
        // goes into the copy as its plain text.
        const TShadeSpeed* t = titoli[static_cast<std::size_t>(i)];
        const QRect titolo = t->geometry();
        q->render(&p, dove, QRegion(q->rect()) - QRegion(titolo), QWidget::DrawChildren);
        p.fillRect(titolo.translated(dove), q->palette().color(QPalette::Window));
        p.setFont(FontProgrammaGrassetto());
        p.setPen(Qt::black);
        p.drawText(titolo.translated(dove), Qt::AlignCenter, t->Caption());
        // The black frame on the panel's outermost pixels, at any device pixel ratio (a stroked
        // rectangle falls short of the right and bottom edges at ratio 2).
        const QRect r(dove, q->size());
        for (const QRect& lato :
             {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
              QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())})
            p.fillRect(lato, Qt::black);
    }
}
