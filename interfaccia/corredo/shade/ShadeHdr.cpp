/*
 * Draws a bar of sections and lets the mouse resize them. No section position is stored: painting,
 * hit testing and dragging each ask Disposizione(), which works it out from the stored widths and
 * the present width of the widget. A drag lives in trascinata, set by the press, read by the moves
 * and cleared by the release, which alone emits Sized().
 */
#include "interfaccia/corredo/shade/ShadeHdr.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TShadeHeader::TShadeHeader(QWidget* parent) : QWidget(parent) {
    resize(200, 21);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only with a button held, and the cursor could not change over
    // a separator.
    setMouseTracking(true);
}

void TShadeHeader::SetBorderColor(const QColor& c) {
    Imposta(borderColor, ColoreT(c));
}
void TShadeHeader::SetBorderKind(TBorderKind v) {
    Imposta(borderKind, v);
}
void TShadeHeader::SetBorderHi(const QColor& c) {
    Imposta(borderHi, ColoreT(c));
}
void TShadeHeader::SetBorderLo(const QColor& c) {
    Imposta(borderLo, ColoreT(c));
}
void TShadeHeader::SetColor(const QColor& c) {
    Imposta(color, ColoreT(c));
}
void TShadeHeader::SetTextStyle(TTextStyle v) {
    Imposta(textStyle, v);
}

void TShadeHeader::SetSections(std::vector<TSezioneHeader> v) {
    sezioni = std::move(v);
    update();
}

QString TShadeHeader::SectionText(int i) const {
    return i >= 0 && i < SectionCount() ? sezioni[static_cast<std::size_t>(i)].Testo : QString();
}

void TShadeHeader::SetSectionText(int i, const QString& testo) {
    if (i < 0 || i >= SectionCount()) return;
    QString& t = sezioni[static_cast<std::size_t>(i)].Testo;
    if (t == testo) return;
    t = testo;
    update();
}

// The shortened text is what gets stored, so SectionText() returns it with its ellipsis and a
// section widened later needs a new call. The tip belongs to the whole bar: the last call sets it.
void TShadeHeader::SetSectionTextFitted(int i, const QString& testo) {
    const std::vector<TSezione> d = Disposizione();
    if (i < 0 || i >= static_cast<int>(d.size())) return;
    // Written from 4 pixels inside the section and clipped 2 pixels before its end (paintEvent).
    const TSezione& s = d[static_cast<std::size_t>(i)];
    // A section from 0 to 100 leaves 94 pixels; one narrower than 6 is held at 0.
    const int spazio = std::max(0, s.Right - s.Left - 6);
    SetSectionText(i, fontMetrics().elidedText(testo, Qt::ElideRight, spazio));
    setToolTip(testo);
}

int TShadeHeader::SectionWidth(int i) const {
    return i >= 0 && i < SectionCount() ? sezioni[static_cast<std::size_t>(i)].Larghezza : 0;
}

void TShadeHeader::SetSectionWidth(int i, int larghezza) {
    if (i < 0 || i >= SectionCount()) return;
    int& l = sezioni[static_cast<std::size_t>(i)].Larghezza;
    // Clamped before the comparison, so a drag far past the left edge stays at 0 without
    // repainting.
    larghezza = std::max(0, larghezza);
    if (l == larghezza) return;
    l = larghezza;
    update();
}

std::vector<TSezione> TShadeHeader::Disposizione() const {
    std::vector<int> larghezze;
    for (const TSezioneHeader& s : sezioni) larghezze.push_back(s.Larghezza);
    return DisponiSezioni(larghezze, width());
}

void TShadeHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TRect client{0, 0, width(), height()};
    if (GradientStyle() == gsNone) {
        p.fillRect(rect(), ColoreQt(color));
    } else {
        DipingiBande(p, client);
    }
    switch (borderKind) {
        case bkColor:
            DipingiCornice(p, {true, borderColor, borderColor}, client);
            break;
        case bkLitDim:
            DipingiCornice(p,
                           {true, LightenColor(borderColor, FattoreCornice),
                            DarkenColor(borderColor, FattoreCornice)},
                           client);
            break;
        case bkHiLo:
            DipingiCornice(p, {true, borderHi, borderLo}, client);
            break;
        default:
            break;
    }
    p.setFont(font());
    const QFontMetrics m(font());
    const bool abilitato = isEnabled();
    // A disabled bar keeps this gray and skips the second pass below, so its text is flat in each
    // style.
    TColor principale = clGray;
    TColor seconda = clBlack;
    if (abilitato) {
        if (textStyle == tsNone) principale = ColoreT(palette().color(QPalette::WindowText));
        if (textStyle == tsRaised) principale = clBlack, seconda = clWhite;
        if (textStyle == tsLowered) principale = clWhite, seconda = clBlack;
    }
    // With a height of 21 and a font 15 high with ascent 12, ty is 3 and the baselines are 16 for
    // the first pass and 15 for the second.
    const int ty = (height() - m.height()) / 2;
    const std::vector<TSezione> d = Disposizione();
    for (std::size_t i = 0; i < d.size(); ++i) {
        const TSezione& s = d[i];
        p.save();
        // Both corners belong to the rectangle: a section from 0 to 100 clips to columns 1 to 98,
        // clear of the separator at 99 and 100.
        p.setClipRect(QRect(QPoint(s.Left + 1, 1), QPoint(s.Right - 2, height() - 2)));
        const QString& testo = sezioni[i].Testo;
        p.setPen(ColoreQt(principale));
        p.drawText(QPoint(s.Left + 4, ty + 1 + m.ascent()), testo);
        if (abilitato && textStyle != tsNone) {
            p.setPen(ColoreQt(seconda));
            p.drawText(QPoint(s.Left + 3, ty + m.ascent()), testo);
        }
        // The clip must go before the separator is drawn, as it leaves out those columns, and
        // before the continue, which would leave a save() unmatched.
        p.restore();
        if (!s.Separatore) continue;
        const int h = height() - 2;
        if (textStyle != tsNone) {
            p.fillRect(QRect(s.Right - 1, 1, 1, h), ColoreQt(borderLo));
            p.fillRect(QRect(s.Right, 1, 1, h), ColoreQt(borderHi));
        } else {
            p.fillRect(QRect(s.Right, 1, 1, h), ColoreQt(borderColor));
        }
    }
}

// A separator at 100 answers from 98 to 102; where two ranges overlap, the lower index wins.
int TShadeHeader::SeparatoreA(int x) const {
    const std::vector<TSezione> d = Disposizione();
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i].Separatore && std::abs(x - d[i].Right) <= 2) return static_cast<int>(i);
    }
    return -1;
}

void TShadeHeader::mousePressEvent(QMouseEvent* e) {
    // Another button gives -1, so pressing one during a drag ends it at the width reached, with no
    // Sized().
    trascinata = e->button() == Qt::LeftButton ? SeparatoreA(e->position().toPoint().x()) : -1;
    QWidget::mousePressEvent(e);
}

void TShadeHeader::mouseMoveEvent(QMouseEvent* e) {
    const int x = e->position().toPoint().x();
    if (trascinata >= 0) {
        const int sinistra = Disposizione()[static_cast<std::size_t>(trascinata)].Left;
        SetSectionWidth(trascinata, x - sinistra);
    } else {
        setCursor(SeparatoreA(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(e);
}

void TShadeHeader::mouseReleaseEvent(QMouseEvent* e) {
    if (trascinata >= 0 && e->button() == Qt::LeftButton) {
        const int i = trascinata;
        // Cleared before the signal, so a slot that runs an event loop finds no drag under way. A
        // click on a separator without moving reports too.
        trascinata = -1;
        emit Sized(i, SectionWidth(i));
    }
    QWidget::mouseReleaseEvent(e);
}

void TShadeHeader::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange ||
        e->type() == QEvent::PaletteChange) {
        update();
    }
}
