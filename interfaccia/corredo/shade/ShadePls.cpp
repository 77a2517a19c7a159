/*
 * Draws a button in layers and turns mouse events into clicks. Bands and caption go into the
 * pixmap fondo; paintEvent copies it, then adds glyph, frame and DipingiSopra(). Setters that pass
 * through Imposta() end in Invalida(), which makes the next paint rebuild fondo, while pointer
 * events change pressed and mouseInside and ask for a repaint that reuses it. The glyph strip,
 * given or drawn on demand, is cut into immagini by PreparaImmagini(), which must run after each
 * change of strip or count.
 */
#include "interfaccia/corredo/shade/ShadePls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <utility>

TShadePulsante::TShadePulsante(QWidget* parent) : QWidget(parent) {
    resize(88, 27);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShadePulsante::ProprietaCambiata() {
    Invalida();
    update();
}

void TShadePulsante::SetAccelColor(const QColor& c) {
    Imposta(accelColor, ColoreT(c));
}
void TShadePulsante::SetAnimate(bool v) {
    Imposta(animate, v);
}
void TShadePulsante::SetBorderColor(const QColor& c) {
    Imposta(borderColor, ColoreT(c));
}
void TShadePulsante::SetBorderHi(const QColor& c) {
    Imposta(borderHi, ColoreT(c));
}
void TShadePulsante::SetBorderLo(const QColor& c) {
    Imposta(borderLo, ColoreT(c));
}
void TShadePulsante::SetBorderKind(TBorderKind v) {
    Imposta(borderKind, v);
}
void TShadePulsante::SetCaption(const QString& v) {
    Imposta(caption, v);
}
void TShadePulsante::SetColor(const QColor& c) {
    Imposta(color, ColoreT(c));
}
void TShadePulsante::SetLayout(TButtonLayout v) {
    Imposta(layout, v);
}
void TShadePulsante::SetMargin(int v) {
    Imposta(margin, Intero16(v));
}
void TShadePulsante::SetSpacing(int v) {
    Imposta(spacing, Intero16(v));
}
void TShadePulsante::SetTextStyle(TTextStyle v) {
    Imposta(textStyle, v);
}

void TShadePulsante::SetGlyph(const QImage& strip) {
    // Forgotten here, or DisegnaGlifo() would replace the given strip at the next change of screen
    // density.
    disegnoGlifo = nullptr;
    glyph = strip;
    if (!glyph.isNull()) numGlyphs = NumGlyphsStriscia(glyph.width(), glyph.height());
    PreparaImmagini();
    // The caption's place depends on the glyph, so fondo is stale too.
    Invalida();
    update();
}

void TShadePulsante::SetGlyphDisegnato(TDisegnoGlifo disegno, int numeroImmagini) {
    disegnoGlifo = std::move(disegno);
    // An empty strip makes DisegnaGlifo() call the function at the next need; the count is held to
    // 1 to 4, the size of immagini.
    glyph = QImage();
    numGlyphs = std::clamp(numeroImmagini, 1, 4);
    PreparaImmagini();
    Invalida();
    update();
}

const QImage& TShadePulsante::Glyph() const {
    if (glyph.isNull()) DisegnaGlifo(devicePixelRatioF());
    return glyph;
}

void TShadePulsante::DisegnaGlifo(qreal dpr) const {
    // A given strip has no function and is left as it is; a drawn one is redone only if missing or
    // at another ratio.
    if (!disegnoGlifo || (!glyph.isNull() && glyph.devicePixelRatio() == dpr)) return;
    glyph = disegnoGlifo(dpr);
    PreparaImmagini();
}

void TShadePulsante::SetNumGlyphs(int v) {
    v = std::clamp(v, 1, 4);
    if (numGlyphs == v) return;
    numGlyphs = v;
    if (glyph.isNull() && !disegnoGlifo) return;
    PreparaImmagini();
    update();
}

void TShadePulsante::PreparaImmagini() const {
    // Emptied first, so images of a longer strip do not linger; entries past numGlyphs stay null
    // and paintEvent skips them.
    immagini = {};
    goffrata = QImage();
    if (glyph.isNull()) return;
    for (int k = 0; k < numGlyphs; ++k) {
        immagini[static_cast<std::size_t>(k)] = ImmagineGlifo(glyph, k);
    }
    if (numGlyphs == 1) goffrata = ImmagineGoffrata(glyph);
}

TLayout TShadePulsante::LayoutAttuale() const {
    TDatiLayout d;
    d.W = width();
    d.H = height();
    d.Didascalia = !caption.isEmpty();
    if (d.Didascalia) {
        const QFontMetrics m(font());
        d.tw = m.horizontalAdvance(caption);
        d.th = m.height();
    }
    d.Glifo = !Glyph().isNull();
    if (d.Glifo) {
        // Logical sizes: four images in a strip of 128 by 32 pixels at ratio 2 measure 64 by 16,
        // giving gw 16 and gh 16.
        const QSizeF lato = glyph.deviceIndependentSize();
        d.gh = qRound(lato.height());
        d.gw = qRound(lato.width()) / numGlyphs;
    }
    d.Layout = layout;
    d.Margin = margin;
    d.Spacing = spacing;
    return CalcolaLayout(d);
}

void TShadePulsante::Invalida() {
    fondoValido = false;
}

void TShadePulsante::CostruisciFondo(qreal dpr) {
    // At ratio 2 a control of 88 by 27 gets 176 by 54 pixels; once the ratio is set, the painter
    // works in logical coordinates.
    fondo = QPixmap(size() * dpr);
    fondo.setDevicePixelRatio(dpr);
    QPainter p(&fondo);
    if (GradientStyle() != gsNone) {
        DipingiBande(p, {0, 0, width(), height()});
    } else {
        p.fillRect(rect(), ColoreQt(color));
    }
    ++sfondiDipinti;
    // The caption is cached with the bands, so a class whose AcceleratoreEvidenziato() changes its
    // answer must call Invalida().
    if (!caption.isEmpty()) DipingiDidascalia(p, LayoutAttuale());
    fondoValido = true;
}

void TShadePulsante::DipingiDidascalia(QPainter& p, const TLayout& l) const {
    const TAcceleratore a = Acceleratore(caption);
    QFont f = font();
    // TRect leaves out its right and bottom edges, a QRect made of two points includes them: 10 to
    // 50 becomes 10 to 49, still 40 wide.
    const QRect t(QPoint(l.Testo.Left, l.Testo.Top), QPoint(l.Testo.Right - 1, l.Testo.Bottom - 1));
    int allineamento = Qt::TextSingleLine | Qt::TextShowMnemonic;
    allineamento |= (l.Flag & ftCentroOrizzontale) ? Qt::AlignHCenter
                    : (l.Flag & ftDestra)          ? Qt::AlignRight
                                                   : Qt::AlignLeft;
    allineamento |= (l.Flag & ftCentroVerticale) ? Qt::AlignVCenter
                    : (l.Flag & ftBasso)         ? Qt::AlignBottom
                                                 : Qt::AlignTop;
    // Text written from the point P, its top-left corner.
    auto scrivi = [&](int x, const QString& testo, TColor colore) {
        p.setPen(ColoreQt(colore));
        p.drawText(QPoint(x, l.Punto.Y + QFontMetrics(f).ascent()), testo);
        return x + QFontMetrics(f).horizontalAdvance(testo);
    };
    if (!Abilitato()) {
        p.setFont(f);
        if (textStyle == tsNone) {
            scrivi(l.Punto.X, a.Testo, clGray);
        } else {
            p.setPen(ColoreQt(clGray));
            p.drawText(t, allineamento, caption);
        }
        return;
    }
    if (textStyle == tsNone) {
        p.setFont(f);
        if (AcceleratoreEvidenziato()) {
            scrivi(l.Punto.X, a.Testo, accelColor);
        } else if (a.Indice < 0) {
            scrivi(l.Punto.X, a.Testo, ColoreT(palette().color(QPalette::WindowText)));
        } else {
            const TColor testo = ColoreT(palette().color(QPalette::WindowText));
            // With Indice 2, "Save" is written as "Sa", "v" and "e", each piece starting at the x
            // that scrivi returned for the one before.
            int x = scrivi(l.Punto.X, a.Testo.left(a.Indice), testo);
            x = scrivi(x, a.Testo.mid(a.Indice, 1), accelColor);
            scrivi(x, a.Testo.mid(a.Indice + 1), testo);
        }
        return;
    }
    f.setUnderline(AcceleratoreEvidenziato());
    p.setFont(f);
    const bool rilevato = textStyle == tsRaised;
    p.setPen(ColoreQt(rilevato ? clBlack : clWhite));
    p.drawText(t, allineamento, caption);
    p.setPen(ColoreQt(rilevato ? clWhite : clBlack));
    // The upper layer lies one pixel up and left of the first: white over black when raised, black
    // over white when lowered.
    p.drawText(t.translated(-1, -1), allineamento, caption);
}

void TShadePulsante::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (!fondoValido || fondo.devicePixelRatio() != dpr || fondo.size() != size() * dpr) {
        CostruisciFondo(dpr);
    }
    // Runs before the layout and the images are read: Glyph() fills only a missing strip, while
    // this also renews one drawn at another ratio.
    DisegnaGlifo(dpr);
    QPainter p(this);
    p.drawPixmap(0, 0, fondo);
    const TLayout l = LayoutAttuale();
    if (!glyph.isNull()) {
        const int k = ImmagineMostrata(numGlyphs, Abilitato(), pressed, Bloccato(), mouseInside);
        // A negative k picks the embossed image, which exists only for a strip of one image, hence
        // the null check below.
        const QImage& immagine = k < 0 ? goffrata : immagini[static_cast<std::size_t>(k)];
        if (!immagine.isNull()) p.drawImage(QPoint(l.Glifo.X, l.Glifo.Y), immagine);
    }
    if (CorniceDaDisegnare()) {
        TStatoCornice s;
        s.Kind = borderKind;
        s.Bloccato = Bloccato();
        s.Animate = animate;
        s.Pressed = pressed;
        s.MouseInside = mouseInside;
        s.BorderColor = borderColor;
        s.BorderHi = borderHi;
        s.BorderLo = borderLo;
        DipingiCornice(p, ColoriCornice(s), {0, 0, width(), height()});
    }
    DipingiSopra(p);
}

void TShadePulsante::RidisegnaGlifo() {
    if (Glyph().isNull()) return;
    const TLayout l = LayoutAttuale();
    const int h = qRound(glyph.deviceIndependentSize().height());
    update(QRect(l.Glifo.X, l.Glifo.Y, h, h));
}

void TShadePulsante::RidisegnaCornice() {
    const QRegion tutto(rect());
    // Only the outermost ring of pixels is repainted: for 88 by 27, all but the inner 86 by 25.
    update(tutto.subtracted(QRegion(rect().adjusted(1, 1, -1, -1))));
}

void TShadePulsante::mousePressEvent(QMouseEvent* e) {
    if (Abilitato()) {
        pressed = true;
        if (focusPolicy() & Qt::TabFocus) setFocus(Qt::MouseFocusReason);
        if (numGlyphs >= 3) RidisegnaGlifo();
        if (borderKind == bkLitDim || borderKind == bkHiLo) RidisegnaCornice();
    }
    // The button's own: the press does not travel on to the parent.
    e->accept();
}

void TShadePulsante::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // Worked out before pressed is cleared: any button sets pressed, but only the left one,
    // released inside, clicks.
    const bool clic =
        pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed = false;
    if (Abilitato()) {
        if (numGlyphs >= 3) RidisegnaGlifo();
        if (borderKind == bkLitDim || borderKind == bkHiLo) RidisegnaCornice();
    }
    // Kept last, as a handler of the click may destroy the button; no member is touched after it.
    if (clic) Click();
}

void TShadePulsante::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    if (!Abilitato()) return;
    mouseInside = true;
    if (numGlyphs == 4) RidisegnaGlifo();
    if (animate && borderKind != bkNone) RidisegnaCornice();
}

void TShadePulsante::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // Cleared before the enabled test, so a button disabled under the pointer does not stay
    // pressed or hovered.
    pressed = false;
    mouseInside = false;
    if (!Abilitato()) return;
    if (animate && borderKind != bkNone) {
        update();
    } else if (numGlyphs == 4) {
        RidisegnaGlifo();
    }
}

void TShadePulsante::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Invalida();
}

void TShadePulsante::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange ||
        e->type() == QEvent::PaletteChange) {
        // Font, enabled state and palette all show in the cached caption, so a repaint alone would
        // copy the old one.
        Invalida();
        update();
    }
}
