#pragma once
// The file dialogs of the program: Qt's own, so that they speak Italian like the rest of it, and
// hooks of the same shape that tests replace.

#include <QString>
#include <functional>

class QWidget;

// Asks for the name of a file to save: the dialog's caption, the proposed path, the filter and the
// suffix a name typed without one gets. An empty answer is a cancel.
using TChiediFile =
    std::function<QString(QWidget* padre, const QString& titolo, const QString& proposto,
                          const QString& filtro, const QString& suffisso)>;

// The file dialog for saving, which asks before it replaces a file.
QString ChiediFileDaSalvare(QWidget* padre, const QString& titolo, const QString& proposto,
                            const QString& filtro, const QString& suffisso);

// Where a file dialog opens: `ultima` (the folder of the last file chosen) while it is a folder,
// else the user's documents, else the home folder.
QString CartellaProposta(const QString& ultima);

// Asks for an existing file to read: the dialog's caption, the folder it opens in and the filter.
// An empty answer is a cancel.
using TChiediFileDaAprire = std::function<QString(QWidget* padre, const QString& titolo,
                                                  const QString& cartella, const QString& filtro)>;
QString ChiediFileDaAprire(QWidget* padre, const QString& titolo, const QString& cartella,
                           const QString& filtro);
