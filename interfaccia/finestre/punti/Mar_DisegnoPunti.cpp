/*
 * Measures where the columns of the points list stand and paints its rows. Colonne turns a font's
 * metrics into offsets; the delegate takes them once in its constructor, with the baseline, and
 * paint adds them to the section widths it reads from the header at that moment. Dragging a
 * section therefore moves the text at the next repaint, while another font would need a new
 * delegate. The item's roles supply the kind and the three aligned fields, and its display text
 * supplies the two time columns.
 */
#include "interfaccia/finestre/punti/Mar_DisegnoPunti.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "nucleo/spezzata/ListaPunti.h"

namespace {

// Colours of the list: departure and arrival, vertices, numbered points and legs.
const QColor ColoreBlu{0, 0, 255};

// Text whose part before `ancora` ends at x and whose rest starts there; without the anchor, the
// whole text ends at x. Drawn on the baseline `linea`.
void DisegnaAllineato(QPainter& p, const QFontMetrics& fm, const QString& testo,
                      const QString& ancora, int x, qreal linea) {
    // An empty anchor is found at 0 by indexOf: it means no anchor, the text right-aligned.
    const int k = ancora.isEmpty() ? -1 : testo.indexOf(ancora);
    if (k < 0) {
        p.drawText(QPointF(x - fm.horizontalAdvance(testo), linea), testo);
        return;
    }
    // For "45°10'.5N" anchored on the degree sign, "45" ends at x and "°10'.5N" starts there, so
    // the signs stand in line whatever the number of digits before them.
    const QString prima = testo.left(k);
    p.drawText(QPointF(x - fm.horizontalAdvance(prima), linea), prima);
    p.drawText(QPointF(x, linea), testo.mid(k));
}

}  // namespace

// Each offset reserves the widest expected text before it. With a font 6 pixels wide in every
// character, FineEtichetta is 2 + 12 = 14, spazio 18, GradoLat 14 + 18 + 12 = 44, GradoLon 44 + 42
// + 18 + 18 = 122, and Sezione0 the greater of 144 and 122 + 42 + 6, thus 170.
TColonne Colonne(const QFontMetrics& fm) {
    const auto w = [&fm](const char* s) { return fm.horizontalAdvance(QString::fromUtf8(s)); };
    // Between two columns: a digit and two spaces.
    const int spazio = w("0  ");
    TColonne c;
    c.FineEtichetta = 2 + w("XX");
    c.GradoLat = c.FineEtichetta + spazio + w("99");
    c.GradoLon = c.GradoLat + w("°99'.9N") + spazio + w("999");
    c.Sezione0 = std::max(w("XXX  99x99x9X  999x99x9X"), c.GradoLon + w("°99'.9W") + 6);
    c.GradoRv = 2 + w("999");
    c.PuntoMl = c.GradoRv + w("°99'.9") + spazio + w("99999");
    c.PuntoDt = c.PuntoMl + w(".9") + spazio + w("999");
    c.Sezione1 = std::max(w("999x99x9  9999x9  999x999"), c.PuntoDt + w(".999") + 6);
    c.Sezione2 = std::max(w("99x99x99  99x99x9999"), 2 + w("00:00:00  00-00-0000") + 6);
    return c;
}

TDisegnoRiga::TDisegnoRiga(QListWidget* lista, const TShadeHeader* colonne, QObject* padre)
    : QStyledItemDelegate(padre),
      lista(lista),
      colonne(colonne),
      font(FontProgramma()),
      fm(font),
      c(Colonne(fm)) {
    // A line of the font centred in a row, as a vertically centred text rectangle places it.
    const QFontMetricsF f(font);
    linea = (AltezzaRigaPunti - (f.ascent() + f.descent())) / 2 + f.ascent();
}

QSize TDisegnoRiga::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {lista->viewport()->width(), AltezzaRigaPunti};
}

void TDisegnoRiga::paint(QPainter* p, const QStyleOptionViewItem& opzione,
                         const QModelIndex& indice) const {
    const QRect r = opzione.rect;
    const QString testo = indice.data(Qt::DisplayRole).toString();
    const int tipo = indice.data(RuoloTipo).toInt();
    const bool selezionata = opzione.state & QStyle::State_Selected;
    QColor sfondo = ColoreBianco;
    QColor colore = ColoreRossoScuro;
    // Selection wins over the kind of line; a kind that is neither trEstremo nor trVertice keeps
    // the dark red set above.
    if (selezionata) {
        sfondo = opzione.palette.color(QPalette::Highlight);
        colore = opzione.palette.color(QPalette::HighlightedText);
    } else if (tipo == trEstremo) {
        colore = ColoreBluScuro;
    } else if (tipo == trVertice) {
        colore = ColoreBlu;
    }
    p->save();
    p->fillRect(r, sfondo);
    p->setPen(colore);
    p->setFont(font);
    const TShadeHeader* h = colonne;
    const int s0 = h->SectionWidth(0);
    const QStringList campi = indice.data(RuoloCampi).toStringList();
    // A missing field reads as empty text, so an item without RuoloCampi draws blanks instead of
    // indexing past the list.
    const auto campo = [&campi](int i) { return i < campi.size() ? campi[i] : QString(); };
    const QString grado = QString::fromUtf8("°");
    const QString punto = QStringLiteral(".");
    const int x = r.left();
    // The baseline was computed for a row of AltezzaRigaPunti; half of any extra height is added,
    // so a row 19 high moves its text down by 2.
    const qreal y = r.top() + linea + (r.height() - AltezzaRigaPunti) / 2.0;
    if (tipo == trTratto) {
        const int x1 = x + s0;
        DisegnaAllineato(*p, fm, campo(0), grado, x1 + c.GradoRv, y);
        DisegnaAllineato(*p, fm, campo(1), punto, x1 + c.PuntoMl, y);
        if (!campo(2).isEmpty()) DisegnaAllineato(*p, fm, campo(2), punto, x1 + c.PuntoDt, y);
    } else {
        DisegnaAllineato(*p, fm, campo(0), QString(), x + c.FineEtichetta, y);
        DisegnaAllineato(*p, fm, campo(1), grado, x + c.GradoLat, y);
        DisegnaAllineato(*p, fm, campo(2), grado, x + c.GradoLon, y);
        // The times are not in RuoloCampi: parts 1 and 2 of the split display text go 2 pixels
        // into sections 2 and 3.
        const auto parti = DividiRiga(testo.toStdString());
        int xp = x + s0 + h->SectionWidth(1);
        if (!parti[1].empty()) p->drawText(QPointF(xp + 2, y), QString::fromStdString(parti[1]));
        if (!parti[2].empty()) {
            xp += h->SectionWidth(2);
            p->drawText(QPointF(xp + 2, y), QString::fromStdString(parti[2]));
        }
    }
    p->restore();
}
