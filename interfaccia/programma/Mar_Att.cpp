#include "interfaccia/programma/Mar_Att.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include "interfaccia/corredo/Mar_Immagini.h"
#include "interfaccia/corredo/Mar_Posizione.h"
#include "interfaccia/corredo/Mar_Stile.h"
#include "interfaccia/corredo/Mar_Testo.h"

QFont FontNomeAttesa() {
    QFont font(QStringLiteral("Liberation Serif"));
    // Liberation Serif has the metrics of Times New Roman; DejaVu Serif ships everywhere Marivo's
    // dependencies do.
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                      QStringLiteral("Times"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(37);
    font.setBold(true);
    return font;
}

TfrmAttesa::TfrmAttesa(QWidget* parent) : QWidget(parent) {
    // The picture is drawn on a worker thread while the texts find their fonts.
    auto immagine = ImmagineAttesaInParallelo(164);
    setObjectName(QStringLiteral("frmAttesa"));
    setWindowTitle(QStringLiteral("Marivo"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(333, 178);
    QPalette p = palette();
    p.setColor(QPalette::Window, ColoreBianco);
    setPalette(p);
    setAutoFillBackground(true);

    imgImmagine = new QLabel(this);
    imgImmagine->setObjectName(QStringLiteral("imgImmagine"));
    imgImmagine->setGeometry(8, 6, 164, 164);

    imgIcona = NuovaIconaProgramma(this, 72, 36);

    lblAttesa = new QLabel(QTr("Un attimo, grazie..."), this);
    lblAttesa->setObjectName(QStringLiteral("lblAttesa"));
    lblAttesa->setFont(FontProgrammaGrassetto());
    ColoreTesto(lblAttesa, ColoreBianco);
    lblAttesa->move(36, 81);
    lblAttesa->adjustSize();

    lblMarivo = new QLabel(QStringLiteral("Marivo"), this);
    lblMarivo->setObjectName(QStringLiteral("lblMarivo"));
    lblMarivo->setFont(FontNomeAttesa());
    ColoreTesto(lblMarivo, ColoreBluScuro);
    lblMarivo->move(188, 12);
    lblMarivo->adjustSize();

    imgImmagine->setPixmap(QPixmap::fromImage(immagine.get()));
}

void TfrmAttesa::Mostra() {
    // Borderless: its outer rectangle is its own.
    move(AlCentro(size(), AreaUtile(this)).topLeft());
    show();
    repaint();
    // Let the window system put it on the screen before the long work of the start-up begins.
    QCoreApplication::processEvents();
}

void TfrmAttesa::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(ColoreNero);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
}
