#pragma once
// TShadeHeader: a header bar of sections over shaded bands, used as status bar and as column
// header. Each section's text is written from 4 pixels inside it, raised, engraved or plain; the
// last section reaches to width − 1 whatever its stored width. Dragging a separator resizes the
// section before it and reports the new width through Sized().

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "interfaccia/corredo/shade/ShadeGrd.h"
#include "interfaccia/corredo/shade/ShadeSfumatura.h"

struct TSezioneHeader {
    QString Testo;
    int Larghezza = 0;
};

class TShadeHeader : public QWidget, public TConSfumatura<TShadeHeader> {
    Q_OBJECT
  public:
    explicit TShadeHeader(QWidget* parent = nullptr);

    QColor BorderColor() const { return ColoreQt(borderColor); }
    void SetBorderColor(const QColor& c);
    TBorderKind BorderKind() const { return borderKind; }
    void SetBorderKind(TBorderKind v);
    QColor BorderHi() const { return ColoreQt(borderHi); }
    void SetBorderHi(const QColor& c);
    QColor BorderLo() const { return ColoreQt(borderLo); }
    void SetBorderLo(const QColor& c);
    // The base header's own border; the shading covers it.
    TBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TBorderStyle v) { borderStyle = v; }
    QColor Color() const { return ColoreQt(color); }
    void SetColor(const QColor& c);
    TTextStyle TextStyle() const { return textStyle; }
    void SetTextStyle(TTextStyle v);

    // The sections, texts and widths. A section outside the list reads as empty and is not
    // written.
    const std::vector<TSezioneHeader>& Sections() const { return sezioni; }
    void SetSections(std::vector<TSezioneHeader> v);
    int SectionCount() const { return static_cast<int>(sezioni.size()); }
    QString SectionText(int i) const;
    void SetSectionText(int i, const QString& testo);
    // A text that may not fit, such as a hint: cut with an ellipsis to the room its section has
    // at the present width, and read whole in the bar's tip.
    void SetSectionTextFitted(int i, const QString& testo);
    int SectionWidth(int i) const;
    void SetSectionWidth(int i, int larghezza);
    // Where the sections stand at the present width.
    std::vector<TSezione> Disposizione() const;

  signals:
    // A section was resized by dragging its separator (OnSized).
    void Sized(int sezione, int larghezza);

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

  private:
    friend class TConSfumatura<TShadeHeader>;
    void ProprietaCambiata() { update(); }
    int SeparatoreA(int x) const;  // the section whose separator lies at x, or −1

    TColor borderColor = clSilver;
    TBorderKind borderKind = bkColor;
    TColor borderHi = clWhite;
    TColor borderLo = clGray;
    TBorderStyle borderStyle = bsNone;
    TColor color = clSilver;
    TTextStyle textStyle = tsLowered;
    std::vector<TSezioneHeader> sezioni;
    int trascinata = -1;  // the section being resized
};
