#include "interfaccia/programma/Mar_MainMisura.h"

#include <QLabel>
#include <QtMath>

namespace {

// The width of text laid out as a label lays it out, unrounded.
qreal Riga(const QFontMetricsF& metriche, const QString& testo) {
    return metriche.boundingRect(QRectF(0, 0, 2000, 2000), Qt::AlignLeft, testo).width();
}

}  // namespace

void TMisuraEtichetta::Azzera(const QFont& nuovo) {
    font = nuovo;
    metriche.emplace(nuovo);
    QFont libero = nuovo;
    libero.setHintingPreference(QFont::PreferNoHinting);
    metricheLibere.emplace(libero);
    bordo.reset();
    posti.fill(0);
    coppie.fill(esIgnoto);
    usati = 0;
}

int TMisuraEtichetta::Posto(char16_t c) {
    if (c >= posti.size()) return -1;
    std::int8_t& posto = posti[c];
    if (posto == 0) {
        const QChar q(c);
        // Control and format characters (a tab, a soft hyphen) do not take their own width in a
        // line.
        if (usati < MassimoCaratteri && q.isPrint() && metriche->inFont(q)) {
            const auto i = static_cast<std::size_t>(usati);
            const QString solo(q);
            caratteri[i] = c;
            larghezze[i] = metriche->horizontalAdvance(solo);
            // A line also takes in the part of its last glyph that overhangs its advance (none
            // for a space): what Qt lays out for the character alone, beyond its advance.
            code[i] = Riga(*metriche, solo) - larghezze[i];
            posto = static_cast<std::int8_t>(++usati);
        } else {
            posto = -1;
        }
    }
    return posto > 0 ? posto - 1 : -1;
}

bool TMisuraEtichetta::Accostabili(int a, int b) {
    TEsito& esito = coppie[static_cast<std::size_t>(a * MassimoCaratteri + b)];
    if (esito == esIgnoto) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        const QChar coppia[2] = {QChar(caratteri[i]), QChar(caratteri[j])};
        const QString insieme(coppia, 2);
        const QString prima(coppia[0]);
        const QString seconda(coppia[1]);
        // Widths are whole 64ths of a pixel, so the sums are exact. A pair is taken when it
        // keeps the two advances and the second one's overhang (no ligature), and when the
        // font's own outlines do not kern it either: hinted, a kerning of less than half a
        // pixel can vanish in the pair alone and show in a longer text.
        const qreal somma = larghezze[i] + larghezze[j];
        const bool accostabili = metriche->horizontalAdvance(insieme) == somma &&
                                 Riga(*metriche, insieme) == somma + code[j] &&
                                 metricheLibere->horizontalAdvance(insieme) ==
                                     metricheLibere->horizontalAdvance(prima) +
                                         metricheLibere->horizontalAdvance(seconda);
        esito = accostabili ? esSi : esNo;
    }
    return esito == esSi;
}

std::optional<int> TMisuraEtichetta::Larghezza(const QString& testo) {
    if (!metriche) return std::nullopt;
    qreal larghezza = 0;
    int prima = -1;
    for (const QChar c : testo) {
        const int posto = Posto(c.unicode());
        if (posto < 0 || (prima >= 0 && !Accostabili(prima, posto))) return std::nullopt;
        larghezza += larghezze[static_cast<std::size_t>(posto)];
        prima = posto;
    }
    if (prima >= 0) larghezza += code[static_cast<std::size_t>(prima)];
    return qCeil(larghezza);
}

QSize TMisuraEtichetta::Dimensione(const QLabel& etichetta) {
    if (!font || etichetta.font() != *font) Azzera(etichetta.font());
    const QString& testo = etichetta.text();
    // An empty text is left to Qt: a label that never had one asks for the room of a character.
    const std::optional<int> larghezza = testo.isEmpty() ? std::nullopt : Larghezza(testo);
    if (larghezza && bordo) return {bordo->width() + *larghezza, bordo->height()};
    const QSize s = etichetta.sizeHint();
    if (larghezza) bordo = QSize(s.width() - *larghezza, s.height());
    return s;
}
