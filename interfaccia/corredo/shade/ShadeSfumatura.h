#pragma once
// The gradient properties every shaded control publishes (ColorFore, ColorBack, ColorSteps,
// GradientStyle) with the gradient table they build, and the one setter rule of the controls:
// a value equal to the stored one changes nothing; otherwise it is stored, the table is rebuilt
// where the gradient depends on it, and the control's ProprietaCambiata() has it painted again.

#include <QColor>
#include <algorithm>
#include <cstdint>

#include "interfaccia/corredo/shade/ShadeGrd.h"

// A 16-bit property's value: an int kept within the type's range.
inline std::int16_t Intero16(int v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

template <typename Controllo>
class TConSfumatura {
  public:
    QColor ColorBack() const { return ColoreQt(colorBack); }
    void SetColorBack(const QColor& c) { Imposta(colorBack, ColoreT(c), true); }
    QColor ColorFore() const { return ColoreQt(colorFore); }
    void SetColorFore(const QColor& c) { Imposta(colorFore, ColoreT(c), true); }
    int ColorSteps() const { return colorSteps; }
    void SetColorSteps(int v) { Imposta(colorSteps, Intero16(v), true); }
    // Switching to gsNone keeps the table of the last style shown.
    TGradientStyle GradientStyle() const { return gradientStyle; }
    void SetGradientStyle(TGradientStyle v) { Imposta(gradientStyle, v, v != gsNone); }

  protected:
    // PaintGradient over r with the control's style, band count and table.
    void DipingiBande(QPainter& p, const TRect& r) const {
        PaintGradient(p, gradientStyle, colorSteps, gradiente, r);
    }

    template <typename T>
    void Imposta(T& campo, T valore, bool ricalcola = false) {
        if (campo == valore) return;
        campo = valore;
        if (ricalcola) gradiente = PrepareGradient(gradientStyle, colorSteps, colorFore, colorBack);
        static_cast<Controllo*>(this)->ProprietaCambiata();
    }

  private:
    TColor colorBack = clSilver;
    TColor colorFore = clFaccia;
    std::int16_t colorSteps = 16;
    TGradientStyle gradientStyle = gsSVert;
    // Built once at creation with the initial colours and gsSVert.
    TGradiente gradiente = PrepareGradient(gsSVert, 16, clFaccia, clSilver);
};

// The windows' option "Gradiente" on one control, through GradientStyle and Color only: the
// bands (gsSVert, or the control's own style) when on, the plain colour when off. Every window
// switches its controls through here, so that the plain look has one colour everywhere.
template <typename Controllo>
void SfumaturaGradiente(Controllo& controllo, bool gradiente, const QColor& colore,
                        TGradientStyle stile = gsSVert) {
    controllo.SetGradientStyle(gradiente ? stile : gsNone);
    controllo.SetColor(colore);
}
