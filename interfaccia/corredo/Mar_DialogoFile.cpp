#include "interfaccia/corredo/Mar_DialogoFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The file chosen in a dialog set up by `prepara`; empty for a cancel.
QString FileScelto(QWidget* padre, const QString& titolo, const QString& cartella,
                   const QString& filtro, const std::function<void(QFileDialog&)>& prepara) {
    QFileDialog dialogo(padre, titolo, cartella, filtro);
    // Qt's own dialog, in the program's language (Qt's translations for it): a desktop's native
    // one would speak the system's language.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    prepara(dialogo);
    if (dialogo.exec() != QDialog::Accepted) return {};
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.front();
}

}  // namespace

QString ChiediFileDaSalvare(QWidget* padre, const QString& titolo, const QString& proposto,
                            const QString& filtro, const QString& suffisso) {
    return FileScelto(padre, titolo, QFileInfo(proposto).path(), filtro, [&](QFileDialog& d) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        // A plotter or a viewer knows the file by its suffix: "rotta" is saved as "rotta.gpx".
        d.setDefaultSuffix(suffisso);
        d.selectFile(QFileInfo(proposto).fileName());
    });
}

QString CartellaProposta(const QString& ultima) {
    QString cartella = ultima;
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) {
        cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) cartella = QDir::homePath();
    return cartella;
}

QString ChiediFileDaAprire(QWidget* padre, const QString& titolo, const QString& cartella,
                           const QString& filtro) {
    return FileScelto(padre, titolo, cartella, filtro, [](QFileDialog& d) {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    });
}
