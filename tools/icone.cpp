// Writes the program icon for the desktop's icon theme: icone <folder> gives <folder>/marivo.svg
// and <folder>/<n>x<n>/marivo.png for n = 48 and 256, drawn by the same code as the icon the
// program shows in its windows. Runs on the offscreen platform; the build calls it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <cstdio>

#include "interfaccia/corredo/Mar_Immagini.h"
#include "nucleo/programma/DisegnoIcona.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icone <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    const QDir cartella(QString::fromLocal8Bit(argv[1]));
    int errori = 0;

    const QString svg = cartella.filePath(QStringLiteral("marivo.svg"));
    QFile file(svg);
    const std::string testo = IconaSvg();
    if (!cartella.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly) ||
        file.write(testo.data(), static_cast<qint64>(testo.size())) !=
            static_cast<qint64>(testo.size()) ||
        !file.flush()) {
        std::fprintf(stderr, "icone: cannot write %s\n", svg.toLocal8Bit().constData());
        ++errori;
    }

    for (const int lato : {48, 256}) {
        const QString sotto = QStringLiteral("%1x%1").arg(lato);
        const QString png = cartella.filePath(sotto + QStringLiteral("/marivo.png"));
        if (!cartella.mkpath(sotto) || !IconaProgramma(lato).save(png, "PNG")) {
            std::fprintf(stderr, "icone: cannot write %s\n", png.toLocal8Bit().constData());
            ++errori;
        }
    }
    return errori == 0 ? 0 : 1;
}
