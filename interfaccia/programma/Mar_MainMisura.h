#pragma once
// The size a one-line plain-text label asks for (QLabel::sizeHint), summed from the widths of its
// characters instead of laying its text out. The main window's value labels change text with
// every solve, and shaping each new text and breaking it into a line was most of the window's
// work.
//
// The sum is the laid-out width only where the text is shaped one character at a time, so it is
// taken only for characters of the font itself (one drawn from another font can change the
// line's height) and for pairs of neighbours that shape as the two alone do (no kerning, no
// ligature), and a line also takes in what its last glyph overhangs its advance. Each character
// and each pair is shaped once, when first met, and its answer kept: no more than 64 characters
// and their pairs, which a few passages meet as well as a benchmark does. Shaping that reaches
// past a neighbour is not looked for: the program's fonts have none among a value's characters.
// Any other text is left to Qt, and so is the first one, which gives the label's margins and the
// height of its line.

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;

class TMisuraEtichetta {
  public:
    // For labels of one line, without word wrap or a minimum size, that differ only in their
    // text and font; a new font starts the measures again.
    QSize Dimensione(const QLabel& etichetta);

  private:
    // The characters met, each in a slot of its own: codes up to 255, at most MassimoCaratteri.
    static constexpr int MassimoCaratteri = 64;
    enum TEsito : std::int8_t { esIgnoto, esSi, esNo };

    void Azzera(const QFont& nuovo);
    // The width of text laid out in one line in the font, rounded up as a label rounds it; none
    // where only laying it out can tell.
    std::optional<int> Larghezza(const QString& testo);
    // The slot of c, or -1 where its width in a text is not known to be its own.
    int Posto(char16_t c);
    // Whether the characters in slots a and b, shaped side by side, keep the sum of their widths.
    bool Accostabili(int a, int b);

    std::optional<QFont> font;
    std::optional<QFontMetricsF> metriche;
    std::optional<QFontMetricsF> metricheLibere;  // of the font without hinting
    // What a label adds to the width of its text, and its height; known after the first text.
    std::optional<QSize> bordo;
    std::array<std::int8_t, 256> posti{};  // slot + 1; 0 not met yet, -1 not usable
    std::array<char16_t, MassimoCaratteri> caratteri{};
    std::array<qreal, MassimoCaratteri> larghezze{};  // advances, shaped
    std::array<qreal, MassimoCaratteri> code{};       // what a line ending in it adds
    std::array<TEsito, MassimoCaratteri * MassimoCaratteri> coppie{};
    int usati = 0;
};
