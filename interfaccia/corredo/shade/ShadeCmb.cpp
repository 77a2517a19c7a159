#include "interfaccia/corredo/shade/ShadeCmb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <algorithm>

namespace {

// The application's style, but the drop-down is a list of its own under the control, as tall as
// maxVisibleItems with a scroll bar, not a menu as tall as the screen (Fusion's way).
class TStileTendina : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint suggerimento, const QStyleOption* opzione, const QWidget* widget,
                  QStyleHintReturn* ritorno) const override {
        if (suggerimento == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(suggerimento, opzione, widget, ritorno);
    }
};

QStyle* StileTendina() {
    // One for the whole program, gone with the application that owns it.
    static QPointer<TStileTendina> stile;
    if (!stile && qApp) {
        stile = new TStileTendina(QApplication::style()->name());
        stile->setParent(qApp);
    }
    return stile;
}

}  // namespace

TShadeComboBox::TShadeComboBox(QWidget* parent) : QComboBox(parent) {
    if (QStyle* s = StileTendina()) setStyle(s);
    larghezzaBottone = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QPalette p = palette();
    p.setColor(QPalette::Button, ColoreQt(color));
    setPalette(p);
}

void TShadeComboBox::SetAnimate(bool v) {
    Imposta(animate, v);
}
void TShadeComboBox::SetBorderColor(const QColor& c) {
    Imposta(borderColor, ColoreT(c));
}
void TShadeComboBox::SetBorderStyle(TBorderStyle v) {
    Imposta(borderStyle, v);
}
void TShadeComboBox::SetButtonHi(const QColor& c) {
    Imposta(buttonHi, ColoreT(c));
}
void TShadeComboBox::SetButtonLo(const QColor& c) {
    Imposta(buttonLo, ColoreT(c));
}
void TShadeComboBox::SetButtonKind(TBorderKind v) {
    Imposta(buttonKind, v);
}
void TShadeComboBox::SetColor(const QColor& c) {
    const TColor nuovo = ColoreT(c);
    if (nuovo == color) return;
    color = nuovo;
    QPalette p = palette();
    p.setColor(QPalette::Button, ColoreQt(color));
    setPalette(p);
    update();
}

void TShadeComboBox::paintEvent(QPaintEvent* e) {
    QComboBox::paintEvent(e);
    QPainter p(this);
    const TRect r{0, 0, width(), height()};
    if (GradientStyle() != gsNone) {
        DipingiBande(p, r);
        p.save();
        p.setClipRect(QRect(0, 0, width() - larghezzaBottone - 2, height()));
        p.setFont(font());
        // A disabled list writes its text in grey, as every shaded control does.
        p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ColoreQt(clGray));
        p.drawText(QPoint(3, 3 + QFontMetrics(font()).ascent()), currentText());
        p.restore();
    }
    const TRect b = BottoneCombo(r, larghezzaBottone);
    const auto t = TriangoloCombo(b);
    // Over the base's plain face only one drop arrow shows: this one.
    if (GradientStyle() == gsNone) {
        p.fillRect(QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top), ColoreQt(color));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(
        QPolygon({QPoint(t[0].X, t[0].Y), QPoint(t[1].X, t[1].Y), QPoint(t[2].X, t[2].Y)}));
    TStatoCornice s;
    s.Kind = buttonKind;
    s.Animate = animate;
    s.Pressed = aperta;
    // A disabled list never answers the pointer, so it shows no hover frame.
    s.MouseInside = mouseInside && isEnabled();
    s.BorderColor = borderColor;
    s.BorderHi = buttonHi;
    s.BorderLo = buttonLo;
    DipingiCornice(p, ColoriCornice(s), b);
    if (borderStyle != bsNone) DipingiCornice(p, {true, borderColor, borderColor}, r);
    // The keyboard focus shows around the text, as on a push button.
    if (fuoco) DipingiFuoco(p, {0, 0, width() - larghezzaBottone - 2, height()});
}

void TShadeComboBox::showPopup() {
    aperta = true;
    update();
    QComboBox::showPopup();
}

void TShadeComboBox::hidePopup() {
    QComboBox::hidePopup();
    aperta = false;
    update();
}

void TShadeComboBox::enterEvent(QEnterEvent* e) {
    QComboBox::enterEvent(e);
    mouseInside = true;
    repaint();
}

void TShadeComboBox::leaveEvent(QEvent* e) {
    QComboBox::leaveEvent(e);
    mouseInside = false;
    repaint();
}

void TShadeComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    fuoco = true;
    update();
}

void TShadeComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    // Its own drop-down takes the keys while open: the focus stays the list's.
    fuoco = e->reason() == Qt::PopupFocusReason;
    update();
}

void TShadeComboBox::keyPressEvent(QKeyEvent* e) {
    const auto modificatori = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString testo = e->text();
    const bool lettera = !isEditable() && !modificatori && testo.size() == 1 && testo[0].isPrint();
    const bool cercando =
        ultimaLettera.isValid() && ultimaLettera.elapsed() <= QApplication::keyboardInputInterval();
    if (lettera && e->key() == Qt::Key_Space && cercando) {
        // "New York" is one name: the base would open the list at the blank and lose the rest.
        QAbstractItemView* vista = view();
        vista->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
        vista->keyboardSearch(testo);
        const int riga = vista->currentIndex().row();
        ultimaLettera.start();
        if (riga != currentIndex()) {
            setCurrentIndex(riga);
            emit activated(riga);
        }
        e->accept();
        return;
    }
    if (lettera && e->key() != Qt::Key_Space) ultimaLettera.start();
    QComboBox::keyPressEvent(e);
}

void TShadeComboBox::changeEvent(QEvent* e) {
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        // One font colour, the window text's: the base's face and list write in it too.
        // (A disabled list keeps the style's grey.)
        QPalette p = palette();
        bool cambiato = false;
        for (const auto gruppo : {QPalette::Active, QPalette::Inactive}) {
            const QColor testo = p.color(gruppo, QPalette::WindowText);
            for (const auto ruolo : {QPalette::ButtonText, QPalette::Text}) {
                if (p.color(gruppo, ruolo) == testo) continue;
                p.setColor(gruppo, ruolo, testo);
                cambiato = true;
            }
        }
        if (cambiato) setPalette(p);
    }
    if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) update();
}
