// The four shaded controls on the offscreen platform: clicks, latches and radio groups, the
// push button's kinds, results and dialog keys, the header's sections, the repaints that hovering
// and setters cause, and the band colours a grabbed control really shows.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "Attrezzi.h"
#include "interfaccia/corredo/shade/ShadeBtn.h"
#include "interfaccia/corredo/shade/ShadeCmb.h"
#include "interfaccia/corredo/shade/ShadeGlifi.h"
#include "interfaccia/corredo/shade/ShadeHdr.h"
#include "interfaccia/corredo/shade/ShadeSpd.h"

namespace {

void Entra(QWidget* w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
}

void Esci(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// A shown window, so that its controls can be usable and take the focus.
std::unique_ptr<QDialog> Modulo() {
    auto d = std::make_unique<QDialog>();
    d->resize(300, 200);
    return d;
}

void Mostra(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Keys reach an active window; the offscreen platform activates it at once.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

QColor Pixel(QWidget& w, int x, int y) {
    return w.grab().toImage().pixelColor(x, y);
}

TEST(ShadeSpeed, ValoriIniziali) {
    TShadeSpeed b;
    EXPECT_EQ(b.size(), QSize(88, 27));
    EXPECT_EQ(b.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b.BorderKind(), bkHiLo);
    EXPECT_EQ(b.GradientStyle(), gsSVert);
    EXPECT_EQ(b.TextStyle(), tsLowered);
    EXPECT_EQ(b.ColorFore(), QColor(240, 240, 240));
    EXPECT_EQ(b.ColorBack(), QColor(192, 192, 192));
    EXPECT_EQ(b.BorderColor(), QColor(255, 0, 0));
    EXPECT_EQ(b.AccelColor(), QColor(255, 0, 0));
    EXPECT_EQ(b.ColorSteps(), 16);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), -1);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.Style(), ssButton);
    EXPECT_FALSE(b.Down());
    EXPECT_FALSE(b.Animate());
}

TEST(ShadeSpeed, RadioRilasciaSoloIFratelli) {
    QWidget barra, altra;
    std::vector<TShadeSpeed*> radio;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TShadeSpeed(&barra);
        b->SetStyle(ssRadio);
        b->move(i * 90, 0);
        radio.push_back(b);
    }
    auto* check = new TShadeSpeed(&barra);
    check->SetStyle(ssCheck);
    check->SetDown(true);
    auto* lontano = new TShadeSpeed(&altra);
    lontano->SetStyle(ssRadio);
    lontano->SetDown(true);

    radio[0]->SetDown(true);
    QSignalSpy clic(radio[2], &TShadeSpeed::clicked);
    Clicca(radio[2]);
    EXPECT_EQ(clic.count(), 1);
    EXPECT_FALSE(radio[0]->Down());
    EXPECT_FALSE(radio[1]->Down());
    EXPECT_TRUE(radio[2]->Down());
    EXPECT_TRUE(check->Down());    // not a radio button
    EXPECT_TRUE(lontano->Down());  // another parent
    // Clicking the one down keeps it down.
    Clicca(radio[2]);
    EXPECT_TRUE(radio[2]->Down());
}

TEST(ShadeSpeed, CheckSiAlternaEButtonNonCambia) {
    QWidget barra;
    auto* check = new TShadeSpeed(&barra);
    check->SetStyle(ssCheck);
    QSignalSpy clic(check, &TShadeSpeed::clicked);
    Clicca(check);
    EXPECT_TRUE(check->Down());
    Clicca(check);
    EXPECT_FALSE(check->Down());
    EXPECT_EQ(clic.count(), 2);

    // A press that leaves the control before the release is no click.
    QTest::mousePress(check, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(check, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_FALSE(check->Down());
    EXPECT_EQ(clic.count(), 2);

    // ssButton: Down is stored and changes nothing, not even a repaint.
    auto* semplice = new TShadeSpeed(&barra);
    Mostra(barra);
    const int prima = semplice->SfondiDipinti();
    const QImage aspetto = semplice->grab().toImage();
    semplice->SetDown(true);
    EXPECT_TRUE(semplice->Down());
    EXPECT_EQ(semplice->grab().toImage(), aspetto);
    Clicca(semplice);
    EXPECT_TRUE(semplice->Down());
    EXPECT_EQ(semplice->SfondiDipinti(), prima);
}

TEST(ShadeSpeed, CheckSenzaCorniceMostraIncassoQuandoGiu) {
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    b->SetStyle(ssCheck);
    b->SetBorderKind(bkNone);
    b->SetBorderLo(QColor(128, 128, 128));
    Mostra(barra);
    const QColor fondo = Pixel(*b, 0, 13);
    EXPECT_NE(fondo, QColor(128, 128, 128));
    b->SetDown(true);
    EXPECT_EQ(Pixel(*b, 0, 13), QColor(128, 128, 128));   // BorderLo top-left
    EXPECT_EQ(Pixel(*b, 87, 13), QColor(255, 255, 255));  // BorderHi bottom-right
}

TEST(ShadeSpeed, AltConLaLetteraClicca) {
    auto modulo = Modulo();
    auto* campo = new QLineEdit(modulo.get());
    auto* b = new TShadeSpeed(modulo.get());
    b->move(0, 40);
    b->SetCaption(QStringLiteral("&Copia"));
    QSignalSpy clic(b, &TShadeSpeed::clicked);
    Mostra(*modulo);
    campo->setFocus();
    PremiTasto(modulo.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clic.count(), 1);
    EXPECT_TRUE(campo->text().isEmpty());
    PremiTasto(modulo.get(), Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    PremiTasto(modulo.get(), Qt::Key_C, Qt::AltModifier | Qt::ControlModifier);
    PremiTasto(modulo.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clic.count(), 1);
    b->setEnabled(false);
    PremiTasto(modulo.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clic.count(), 1);
}

TEST(ShadeSpeed, IlPassaggioDelMouseNonRidipingeLeBande) {
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    b->SetAnimate(true);
    b->SetGlyph(GlifoComando(glCopia));
    Mostra(barra);
    Esci(b);  // wherever the platform's pointer stands
    const int prima = b->SfondiDipinti();
    ASSERT_GE(prima, 1);
    const QColor senzaCornice = Pixel(*b, 0, 13);
    Entra(b);
    EXPECT_TRUE(b->MouseInside());
    EXPECT_EQ(Pixel(*b, 0, 13), QColor(255, 255, 255));  // the hover frame, BorderHi
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(b->Pressed());
    EXPECT_EQ(Pixel(*b, 0, 13), QColor(0, 0, 0));  // pressed: BorderLo top-left
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    Esci(b);
    EXPECT_EQ(Pixel(*b, 0, 13), senzaCornice);
    EXPECT_EQ(b->SfondiDipinti(), prima);
}

TEST(ShadeSpeed, LImmagineDelGlifoSegueIlMouse) {
    // Four 10-pixel images in four colours on a white ground (the transparent colour).
    const QColor colori[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QImage striscia(40, 10, QImage::Format_RGB32);
    striscia.fill(Qt::white);
    for (int k = 0; k < 4; ++k) {
        for (int y = 2; y < 8; ++y) {
            for (int x = 2; x < 8; ++x) striscia.setPixelColor(k * 10 + x, y, colori[k]);
        }
    }
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    b->SetGlyph(striscia);
    EXPECT_EQ(b->NumGlyphs(), 4);
    Mostra(barra);
    Esci(b);
    const TLayout l = b->LayoutAttuale();
    const int x = l.Glifo.X + 5, y = l.Glifo.Y + 5;
    EXPECT_EQ(Pixel(*b, x, y), QColor(Qt::red));
    EXPECT_NE(Pixel(*b, l.Glifo.X, l.Glifo.Y), QColor(Qt::white));  // the ground shows through
    Entra(b);
    EXPECT_EQ(Pixel(*b, x, y), QColor(Qt::yellow));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(Pixel(*b, x, y), QColor(Qt::blue));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(x, y));
    b->setEnabled(false);
    EXPECT_EQ(Pixel(*b, x, y), QColor(Qt::green));
    // Three images: the third while latched.
    b->setEnabled(true);
    b->SetNumGlyphs(3);
    b->SetStyle(ssCheck);
    b->SetDown(true);
    EXPECT_EQ(Pixel(*b, x, y), QColor(Qt::blue));
}

// A glyph the program draws is drawn when first needed, at the button's own ratio, and not again
// while the ratio stays; a bitmap of the window's own replaces it and is shown as it is.
TEST(ShadeSpeed, GlifoDisegnatoAlRapportoDelControllo) {
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    b->resize(24, 24);
    std::vector<qreal> chiesti;
    b->SetGlyphDisegnato(
        [&chiesti](qreal r) {
            chiesti.push_back(r);
            return GlifoComando(glCopia, r);
        },
        1);
    EXPECT_TRUE(chiesti.empty());  // set, not drawn yet
    EXPECT_EQ(b->NumGlyphs(), 1);
    const qreal dpr = b->devicePixelRatioF();
    const QImage dipinto = b->grab().toImage();
    ASSERT_EQ(chiesti, std::vector<qreal>{dpr});
    EXPECT_EQ(b->Glyph(), GlifoComando(glCopia, dpr));
    const TLayout l = b->LayoutAttuale();
    EXPECT_EQ(dipinto.pixelColor(l.Glifo.X + 9, l.Glifo.Y + 9),
              b->Glyph().pixelColor(9 * dpr, 9 * dpr));
    b->grab();
    EXPECT_EQ(chiesti.size(), 1u);
    // A strip of two images.
    b->SetGlyphDisegnato([](qreal r) { return GlifoKind(bkCancel, r); }, 2);
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->Glyph(), GlifoKind(bkCancel, dpr));

    b->SetGlyph(GlifoKind(bkOK));
    const std::size_t prima = chiesti.size();
    b->grab();
    EXPECT_EQ(chiesti.size(), prima);
    EXPECT_EQ(b->Glyph(), GlifoKind(bkOK));

    // A kind's glyph is one the program draws.
    TShadeButton ok;
    ok.SetKind(bkOK);
    EXPECT_EQ(ok.Glyph(), GlifoKind(bkOK, ok.devicePixelRatioF()));
}

TEST(ShadeSpeed, ISetterRidipingonoSoloSeIlValoreCambia) {
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    Mostra(barra);
    Pixel(*b, 0, 0);
    const int prima = b->SfondiDipinti();
    b->SetColorFore(QColor(240, 240, 240));
    b->SetGradientStyle(gsSVert);
    b->SetCaption(QString());
    b->SetBorderKind(bkHiLo);
    b->SetColorSteps(16);
    // The setters ask for a paint; it comes with the events.
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SfondiDipinti(), prima);
    b->SetColorFore(QColor(255, 255, 255));
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SfondiDipinti(), prima + 1);
    b->SetColorSteps(8);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SfondiDipinti(), prima + 2);
    // NumGlyphs repaints only with a glyph loaded; a glyph sets NumGlyphs from its shape.
    b->SetNumGlyphs(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SfondiDipinti(), prima + 2);
    b->SetGlyph(GlifoKind(bkOK));
    EXPECT_EQ(b->NumGlyphs(), 2);
}

// A setter asks for a paint and leaves it to the event loop: several changes, one paint.
TEST(ShadeSpeed, ISetterChiedonoUnSoloDisegnoAlCicloDegliEventi) {
    QWidget barra;
    auto* b = new TShadeSpeed(&barra);
    Mostra(barra);
    QCoreApplication::processEvents();
    const int prima = b->SfondiDipinti();
    b->SetColorFore(QColor(255, 255, 255));
    b->SetColorSteps(8);
    b->SetCaption(QStringLiteral("Copia"));
    EXPECT_EQ(b->SfondiDipinti(), prima);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SfondiDipinti(), prima + 1);
}

// The values each constructor sets, for the three controls besides the speed button.
TEST(ShadeButton, ValoriInizialiDiPulsanteTestataECombo) {
    TShadeButton b;
    EXPECT_EQ(b.size(), QSize(88, 27));
    EXPECT_EQ(b.focusPolicy(), Qt::StrongFocus);  // TabStop
    EXPECT_FALSE(b.Cancel());
    EXPECT_FALSE(b.Confirm());
    EXPECT_EQ(b.FocusKind(), fkRect);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_EQ(b.ModalResult(), 0);
    EXPECT_EQ(b.BorderKind(), bkHiLo);
    EXPECT_EQ(b.BorderHi(), QColor(255, 255, 255));
    EXPECT_EQ(b.BorderLo(), QColor(0, 0, 0));
    EXPECT_EQ(b.GradientStyle(), gsSVert);
    EXPECT_EQ(b.TextStyle(), tsLowered);
    EXPECT_EQ(b.ColorSteps(), 16);
    EXPECT_EQ(b.Color(), QColor(240, 240, 240));
    EXPECT_TRUE(b.Glyph().isNull());

    TShadeHeader h;
    EXPECT_EQ(h.Color(), QColor(192, 192, 192));
    EXPECT_EQ(h.BorderColor(), QColor(192, 192, 192));
    EXPECT_EQ(h.BorderHi(), QColor(255, 255, 255));
    EXPECT_EQ(h.ColorFore(), QColor(240, 240, 240));
    EXPECT_EQ(h.ColorBack(), QColor(192, 192, 192));
    EXPECT_EQ(h.ColorSteps(), 16);
    EXPECT_EQ(h.GradientStyle(), gsSVert);
    EXPECT_EQ(h.TextStyle(), tsLowered);

    TShadeComboBox c;
    EXPECT_EQ(c.BorderColor(), QColor(255, 0, 0));
    EXPECT_EQ(c.ButtonHi(), QColor(255, 255, 255));
    EXPECT_EQ(c.ButtonLo(), QColor(128, 128, 128));
    EXPECT_EQ(c.ColorFore(), QColor(240, 240, 240));
    EXPECT_EQ(c.ColorBack(), QColor(192, 192, 192));
    EXPECT_EQ(c.ColorSteps(), 16);
    EXPECT_EQ(c.GradientStyle(), gsSVert);
}

TEST(ShadeButton, KindEModalResultImpostanoConfirmECancel) {
    struct Caso {
        TBitBtnKind kind;
        TModalResult risultato;
        bool confirm, cancel;
    };
    const Caso casi[] = {
        {bkOK, 1, true, false},     {bkCancel, 2, false, true}, {bkHelp, 0, false, false},
        {bkYes, 6, true, false},    {bkNo, 7, false, true},     {bkClose, 0, false, false},
        {bkAbort, 3, false, false}, {bkRetry, 4, false, false}, {bkIgnore, 5, false, false},
        {bkAll, 8, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(NomeRisorsaKind(c.kind));
        TShadeButton b;
        b.SetKind(c.kind);
        EXPECT_EQ(b.ModalResult(), c.risultato);
        EXPECT_EQ(b.Confirm(), c.confirm);
        EXPECT_EQ(b.Cancel(), c.cancel);
        EXPECT_EQ(b.NumGlyphs(), 2);
        EXPECT_EQ(b.Glyph().size(), RisorsaGlifo(NomeRisorsaKind(c.kind)).size());
        EXPECT_EQ(b.Glyph().height(), c.kind == bkAll ? 19 : 18);
    }
    TShadeButton b;
    b.SetKind(bkOK);
    b.SetModalResult(7);
    EXPECT_TRUE(b.Cancel());
    EXPECT_FALSE(b.Confirm());
    b.SetModalResult(6);
    EXPECT_TRUE(b.Confirm());
    EXPECT_FALSE(b.Cancel());
    // bkCustom only stores the kind.
    b.SetKind(bkCustom);
    EXPECT_EQ(b.ModalResult(), 6);
    EXPECT_EQ(b.NumGlyphs(), 2);
    EXPECT_FALSE(b.Glyph().isNull());
}

TEST(ShadeButton, EscCliccaIlPulsanteCancelAncheDisabilitato) {
    auto modulo = Modulo();
    auto* campo = new QLineEdit(modulo.get());
    auto* annulla = new TShadeButton(modulo.get());
    annulla->move(0, 40);
    annulla->SetCancel(true);
    annulla->setEnabled(false);
    QSignalSpy clic(annulla, &TShadeButton::clicked);
    Mostra(*modulo);
    campo->setFocus();
    // A second Cancel button, created later: the first one of the form takes the key.
    auto* secondo = new TShadeButton(modulo.get());
    secondo->move(100, 40);
    secondo->SetCancel(true);
    QSignalSpy clicSecondo(secondo, &TShadeButton::clicked);
    PremiTasto(modulo.get(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(clic.count(), 1);
    EXPECT_EQ(clicSecondo.count(), 0);
    EXPECT_TRUE(modulo->isVisible());  // the key went to the button, not to the dialog

    // With its kind the button ends the dialog with its result.
    annulla->SetKind(bkCancel);
    PremiTasto(modulo.get(), Qt::Key_Escape);
    EXPECT_FALSE(modulo->isVisible());
    EXPECT_EQ(modulo->result(), 2);
    EXPECT_EQ(clic.count(), 1);
}

TEST(ShadeButton, InvioSoloSeAbilitatoEVisibileESenzaModificatori) {
    auto modulo = Modulo();
    auto* campo = new QLineEdit(modulo.get());
    auto* altro = new TShadeButton(modulo.get());
    altro->move(100, 40);
    auto* ok = new TShadeButton(modulo.get());
    ok->move(0, 40);
    ok->SetConfirm(true);
    QSignalSpy clicOk(ok, &TShadeButton::clicked);
    QSignalSpy clicAltro(altro, &TShadeButton::clicked);
    Mostra(*modulo);
    campo->setFocus();
    PremiTasto(modulo.get(), Qt::Key_Return);
    PremiTasto(modulo.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicOk.count(), 2);
    for (auto m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        PremiTasto(modulo.get(), Qt::Key_Return, m);
    }
    EXPECT_EQ(clicOk.count(), 2);
    // The form hands Enter to the Confirm button before the focused button sees it.
    altro->setFocus();
    PremiTasto(modulo.get(), Qt::Key_Return);
    EXPECT_EQ(clicOk.count(), 3);
    EXPECT_EQ(clicAltro.count(), 0);
    // A disabled or hidden Confirm button leaves Enter to the focused button.
    ok->setEnabled(false);
    PremiTasto(modulo.get(), Qt::Key_Return);
    ok->setEnabled(true);
    ok->hide();
    PremiTasto(modulo.get(), Qt::Key_Space);
    EXPECT_EQ(clicOk.count(), 3);
    EXPECT_EQ(clicAltro.count(), 2);
}

TEST(ShadeButton, AltConLaLetteraECliccoDelMouse) {
    auto modulo = Modulo();
    auto* riprova = new TShadeButton(modulo.get());
    riprova->SetCaption(QStringLiteral("&Riprova"));
    auto* altro = new TShadeButton(modulo.get());
    altro->move(100, 0);
    QSignalSpy clic(riprova, &TShadeButton::clicked);
    Mostra(*modulo);
    altro->setFocus();
    PremiTasto(modulo.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(clic.count(), 1);
    // A click takes the focus (the button is a tab stop).
    Clicca(riprova);
    EXPECT_EQ(clic.count(), 2);
    EXPECT_TRUE(riprova->Focused());
    EXPECT_FALSE(altro->Focused());
    riprova->setEnabled(false);
    PremiTasto(modulo.get(), Qt::Key_R, Qt::AltModifier);
    Clicca(riprova);
    EXPECT_EQ(clic.count(), 2);
}

TEST(ShadeButton, CloseChiudeIlModuloEOkNeFissaIlRisultato) {
    auto modulo = Modulo();
    auto* chiudi = new TShadeButton(modulo.get());
    chiudi->SetKind(bkClose);
    QSignalSpy clic(chiudi, &TShadeButton::clicked);
    Mostra(*modulo);
    Clicca(chiudi);
    EXPECT_FALSE(modulo->isVisible());
    EXPECT_EQ(clic.count(), 0);

    auto secondo = Modulo();
    auto* ok = new TShadeButton(secondo.get());
    ok->SetKind(bkOK);
    auto* guida = new TShadeButton(secondo.get());
    guida->SetKind(bkHelp);
    guida->move(100, 0);
    QSignalSpy clicOk(ok, &TShadeButton::clicked);
    QSignalSpy clicGuida(guida, &TShadeButton::clicked);
    Mostra(*secondo);
    Clicca(guida);  // no help topic to show: OnClick
    EXPECT_EQ(clicGuida.count(), 1);
    EXPECT_TRUE(secondo->isVisible());
    Clicca(ok);
    EXPECT_FALSE(secondo->isVisible());
    EXPECT_EQ(secondo->result(), 1);
    EXPECT_EQ(clicOk.count(), 0);

    // Without a form the click is the button's own.
    TShadeButton solo;
    solo.SetKind(bkClose);
    QSignalSpy clicSolo(&solo, &TShadeButton::clicked);
    solo.Click();
    EXPECT_EQ(clicSolo.count(), 1);
}

TEST(ShadeHeader, UltimaSezioneFinoALarghezzaMenoUno) {
    TShadeHeader h;
    EXPECT_EQ(h.height(), 21);
    EXPECT_EQ(h.BorderKind(), bkColor);
    EXPECT_EQ(h.BorderLo(), QColor(128, 128, 128));
    h.resize(538, 21);
    h.SetSections({{QStringLiteral("marivo.dat"), 58}, {QStringLiteral("Sposta il mouse"), 82}});
    const auto d = h.Disposizione();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].Right, 537);
    EXPECT_FALSE(d[1].Separatore);
    h.SetBorderKind(bkNone);
    h.SetGradientStyle(gsNone);
    h.SetColor(QColor(0, 0, 255));
    Mostra(h);
    // The separator after section 0: BorderLo at x − 1, BorderHi at x; none after the last.
    EXPECT_EQ(Pixel(h, 57, 3), QColor(128, 128, 128));
    EXPECT_EQ(Pixel(h, 58, 3), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(h, 536, 3), QColor(0, 0, 255));
    EXPECT_EQ(Pixel(h, 537, 3), QColor(0, 0, 255));
    EXPECT_EQ(h.SectionText(5), QString());
    h.SetSectionText(5, QStringLiteral("x"));  // outside the list: nothing
    EXPECT_EQ(h.SectionCount(), 2);
}

TEST(ShadeHeader, TrascinareUnSeparatoreDimensionaLaSezione) {
    TShadeHeader h;
    h.resize(300, 21);
    h.SetSections({{QStringLiteral("DLon"), 34},
                   {QStringLiteral("DLonAV"), 48},
                   {QStringLiteral("Risp"), 29}});
    Mostra(h);
    QSignalSpy dimensionata(&h, &TShadeHeader::Sized);
    QTest::mousePress(&h, Qt::LeftButton, {}, QPoint(83, 10));
    QTest::mouseMove(&h, QPoint(100, 10));
    QTest::mouseRelease(&h, Qt::LeftButton, {}, QPoint(100, 10));
    ASSERT_EQ(dimensionata.count(), 1);
    EXPECT_EQ(dimensionata.at(0).at(0).toInt(), 1);
    EXPECT_EQ(dimensionata.at(0).at(1).toInt(), 66);
    EXPECT_EQ(h.SectionWidth(1), 66);
    // Away from a separator a press resizes nothing.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(dimensionata.count(), 1);
}

TEST(ShadeComboBox, EntrataEUscitaDelMouse) {
    TShadeComboBox c;
    EXPECT_TRUE(c.Animate());
    EXPECT_EQ(c.ButtonKind(), bkHiLo);
    EXPECT_EQ(c.BorderStyle(), bsNone);
    c.resize(150, 21);
    c.addItem(QStringLiteral("Genova"));
    Mostra(c);
    Esci(&c);  // wherever the platform's pointer stands
    const TRect b = BottoneCombo({0, 0, 150, 21}, c.LarghezzaBottone());
    const QColor senza = Pixel(c, b.Left, b.Top + 5);
    Entra(&c);
    EXPECT_TRUE(c.MouseInside());
    EXPECT_EQ(Pixel(c, b.Left, b.Top + 5), QColor(255, 255, 255));       // ButtonHi
    EXPECT_EQ(Pixel(c, b.Right - 1, b.Top + 5), QColor(128, 128, 128));  // ButtonLo
    Esci(&c);
    EXPECT_FALSE(c.MouseInside());
    EXPECT_EQ(Pixel(c, b.Left, b.Top + 5), senza);
    c.SetBorderStyle(bsSingle);
    EXPECT_EQ(Pixel(c, 0, 10), QColor(255, 0, 0));
}

// A disabled list does not answer the pointer: no hover frame on its drop button.
TEST(ShadeComboBox, DisabilitataSenzaCorniceAlPassaggio) {
    TShadeComboBox c;
    c.resize(150, 21);
    c.addItem(QStringLiteral("Genova"));
    c.setEnabled(false);
    Mostra(c);
    Esci(&c);
    const QImage senza = c.grab().toImage();
    Entra(&c);
    EXPECT_EQ(c.grab().toImage(), senza);
    c.setEnabled(true);
    EXPECT_NE(c.grab().toImage(), senza);  // enabled, the pointer inside frames the button
}

// The keyboard focus shows as a dotted rectangle around the text, gone when the focus leaves.
TEST(ShadeComboBox, IlFuocoSiVede) {
    auto modulo = Modulo();
    auto* c = new TShadeComboBox(modulo.get());
    auto* altro = new TShadeComboBox(modulo.get());
    c->setGeometry(0, 0, 150, 21);
    altro->setGeometry(0, 30, 150, 21);
    c->addItem(QStringLiteral("Genova"));
    Mostra(*modulo);
    altro->setFocus();
    QCoreApplication::processEvents();
    const QImage senza = c->grab().toImage();
    c->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->Fuoco());
    const QImage con = c->grab().toImage();
    const int destra = 150 - c->LarghezzaBottone() - 2 - 3;
    int puntiNeri = 0;
    for (int x = 2; x <= destra; ++x) puntiNeri += con.pixelColor(x, 2) == QColor(0, 0, 0);
    EXPECT_NEAR(puntiNeri, (destra - 2 + 1) / 2, 1);  // one pixel on, one off
    EXPECT_NE(senza.pixelColor(2, 2), QColor(0, 0, 0));
    altro->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->Fuoco());
    EXPECT_EQ(c->grab().toImage(), senza);
}

// One grabbed control of each kind: a few pixels of its bands have exactly the band's colour.
TEST(ShadeDipinto, ColoriDelleBandeSulControlloDipinto) {
    const TGradiente sv = PrepareGradient(gsSVert, 16, clFaccia, clSilver);
    {
        TShadeSpeed b;
        Mostra(b);
        // Rows 1–2 are band 1, row 25 band 15 (27 rows in 16 bands).
        EXPECT_EQ(Pixel(b, 4, 2), ColoreQt(GradientColor(sv, 1)));
        EXPECT_EQ(Pixel(b, 4, 14), ColoreQt(GradientColor(sv, 8)));
        EXPECT_EQ(Pixel(b, 4, 25), ColoreQt(clSilver));
    }
    {
        TShadeButton b;
        b.resize(300, 27);
        b.SetGradientStyle(gsDVert);
        Mostra(b);
        const TGradiente dv = PrepareGradient(gsDVert, 16, clFaccia, clSilver);
        EXPECT_EQ(Pixel(b, 4, 1), ColoreQt(GradientColor(dv, 2)));
        EXPECT_EQ(Pixel(b, 4, 13), ColoreQt(clFaccia));  // the middle strip
        EXPECT_EQ(Pixel(b, 4, 25), ColoreQt(GradientColor(dv, 2)));
    }
    {
        TShadeHeader h;
        h.resize(538, 21);
        h.SetGradientStyle(gsSHorz);
        h.SetColorSteps(12);
        Mostra(h);
        const TGradiente sh = PrepareGradient(gsSHorz, 12, clFaccia, clSilver);
        // 538 columns in 12 bands of 44.83: column 100 is band 2, column 520 band 11.
        EXPECT_EQ(Pixel(h, 100, 19), ColoreQt(GradientColor(sh, 2)));
        EXPECT_EQ(Pixel(h, 520, 19), ColoreQt(GradientColor(sh, 11)));
    }
    {
        TShadeComboBox c;
        c.resize(150, 21);
        Mostra(c);
        // 21 rows in 16 bands: row 0 is band 0, row 1 band 1, row 18 band 14, row 19 band 15.
        EXPECT_EQ(Pixel(c, 1, 0), ColoreQt(clFaccia));
        EXPECT_EQ(Pixel(c, 1, 1), ColoreQt(GradientColor(sv, 1)));
        EXPECT_EQ(Pixel(c, 1, 18), ColoreQt(GradientColor(sv, 14)));
        EXPECT_EQ(Pixel(c, 1, 19), ColoreQt(clSilver));
    }
}

}  // namespace
