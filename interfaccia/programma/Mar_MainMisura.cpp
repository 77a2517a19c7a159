#include "interfaccia/programma/Mar_MainMisura.h"

#include <QLabel>
#include <QtMath>

void TMisuraEtichetta::Azzera(const QFont& nuovo) {
    font = nuovo;
    metriche.emplace(nuovo);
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
            caratteri[static_cast<std::size_t>(usati)] = c;
            larghezze[static_cast<std::size_t>(usati)] = metriche->horizontalAdvance(QString(q));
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
        // Widths are whole 64ths of a pixel, so the sum is exact.
        esito = metriche->horizontalAdvance(QString(coppia, 2)) == larghezze[i] + larghezze[j]
                    ? esSi
                    : esNo;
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
