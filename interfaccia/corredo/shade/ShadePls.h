#pragma once
// What the speed button and the push button share: their published look (gradient, frame,
// caption, glyph strip), the painting of glyph, caption and frame over the bands, and the pointer
// events that redraw only glyph and frame. The bands and the caption are kept in a pixmap of the
// control's size, rebuilt only when something they show changes, so hovering and pressing never
// paint the bands again.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "interfaccia/corredo/shade/ShadeGrd.h"
#include "interfaccia/corredo/shade/ShadeSfumatura.h"

class TShadePulsante : public QWidget, public TConSfumatura<TShadePulsante> {
    Q_OBJECT
  public:
    explicit TShadePulsante(QWidget* parent = nullptr);

    QColor AccelColor() const { return ColoreQt(accelColor); }
    void SetAccelColor(const QColor& c);
    bool Animate() const { return animate; }
    void SetAnimate(bool v);
    QColor BorderColor() const { return ColoreQt(borderColor); }
    void SetBorderColor(const QColor& c);
    QColor BorderHi() const { return ColoreQt(borderHi); }
    void SetBorderHi(const QColor& c);
    QColor BorderLo() const { return ColoreQt(borderLo); }
    void SetBorderLo(const QColor& c);
    TBorderKind BorderKind() const { return borderKind; }
    void SetBorderKind(TBorderKind v);
    QString Caption() const { return caption; }
    void SetCaption(const QString& v);
    QColor Color() const { return ColoreQt(color); }
    void SetColor(const QColor& c);
    // A strip of one to four square images side by side (their side is the strip's height), at
    // any device pixel ratio: draw it at the control's ratio to keep it sharp. Always copied; a
    // strip that is not empty sets NumGlyphs from its width and height.
    const QImage& Glyph() const;
    void SetGlyph(const QImage& strip);
    // A strip of numeroImmagini images that the program draws itself, at any ratio: it becomes
    // Glyph at the control's ratio when first needed (painted or asked for), not when set, and is
    // drawn again whenever the control is painted at another ratio (a screen of other density),
    // so that it stays sharp. NumGlyphs takes numeroImmagini at once. SetGlyph with a bitmap of
    // the window's own forgets it.
    using TDisegnoGlifo = std::function<QImage(qreal dpr)>;
    void SetGlyphDisegnato(TDisegnoGlifo disegno, int numeroImmagini);
    TButtonLayout Layout() const { return layout; }
    void SetLayout(TButtonLayout v);
    int Margin() const { return margin; }
    void SetMargin(int v);
    int NumGlyphs() const { return numGlyphs; }
    void SetNumGlyphs(int v);
    int Spacing() const { return spacing; }
    void SetSpacing(int v);
    TTextStyle TextStyle() const { return textStyle; }
    void SetTextStyle(TTextStyle v);

    bool Pressed() const { return pressed; }
    bool MouseInside() const { return mouseInside; }
    // The layout of glyph and caption at the control's present size and font.
    TLayout LayoutAttuale() const;
    // How many times the bands (or the plain Color) were painted: pointer events leave it as it
    // is.
    int SfondiDipinti() const { return sfondiDipinti; }

    // Performs the control's click: what a release of the left button over it does.
    Q_INVOKABLE virtual void Click() = 0;

  signals:
    // OnClick.
    void clicked();

  protected:
    // Enabled, shown or not: what the painting and the mouse go by (for the push button the same
    // as being able to take the focus once shown, so a button painted off screen looks as it will
    // when shown).
    bool Abilitato() const { return isEnabled(); }
    // A check or radio speed button that is Down.
    virtual bool Bloccato() const { return false; }
    virtual bool CorniceDaDisegnare() const { return borderKind != bkNone; }
    // The push button's focus shown as the caption's colour or underline.
    virtual bool AcceleratoreEvidenziato() const { return false; }
    // A property changed: the bands and caption are painted again at the next paint.
    void ProprietaCambiata();
    friend class TConSfumatura<TShadePulsante>;
    // Painted last (the push button's focus rectangle).
    virtual void DipingiSopra(QPainter&) {}

    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

    // The bands and caption must be painted again (a property they show changed).
    void Invalida();
    void RidisegnaGlifo();
    void RidisegnaCornice();

  private:
    void PreparaImmagini() const;
    // Draws a strip of the program's own when it is missing or at another ratio.
    void DisegnaGlifo(qreal dpr) const;
    void CostruisciFondo(qreal dpr);
    void DipingiDidascalia(QPainter& p, const TLayout& l) const;

    TColor accelColor = clRed;
    bool animate = false;
    TColor borderColor = clRed;
    TColor borderHi = clWhite;
    TColor borderLo = clBlack;
    TBorderKind borderKind = bkHiLo;
    QString caption;
    TColor color = clFaccia;
    // Drawn on demand from disegnoGlifo, hence mutable.
    mutable QImage glyph;
    TDisegnoGlifo disegnoGlifo;
    TButtonLayout layout = blGlyphLeft;
    std::int16_t margin = -1;
    int numGlyphs = 1;
    std::int16_t spacing = -1;
    TTextStyle textStyle = tsLowered;

    bool pressed = false;
    bool mouseInside = false;

    // The images of the strip with the transparent colour cleared, and the embossed image.
    mutable std::array<QImage, 4> immagini;
    mutable QImage goffrata;
    QPixmap fondo;  // bands (or Color) and caption
    bool fondoValido = false;
    int sfondiDipinti = 0;
};

// A shaded button of a window (TShadeButton or TShadeSpeed): named for the tests and the snapshot
// tool, with its caption, placed at r.
template <typename Pulsante>
Pulsante* NuovoPulsanteShade(QWidget* padre, const char* nome, const QString& didascalia,
                             const QRect& r) {
    auto* b = new Pulsante(padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->SetCaption(didascalia);
    b->setGeometry(r);
    return b;
}
