#pragma once
// The archive dialog: the numbered schema files MARI-nnn.DAT (with their PUNT-nnn.DAT) of a
// directory, each with a description of up to 64 characters. A click on a file shows its
// description; "Scrivi" writes the schema to the selected file or to a new numbered one, "Leggi"
// reads the selected file back into the schema. The directory and drive lists browse other
// directories, and reading and writing follow them: the file read is always the one shown.
//
// The main window shows it ("Archivio...", F10, its archive button); MostraFile puts the
// description and the file name of a write or a read into its description strip and its status
// bar.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "interfaccia/corredo/Mar_TastiDialogo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class TShadeButton;
class TShadeSpeed;

class TfrmFile : public QDialog {
    Q_OBJECT
  public:
    // Shows the archive directory (CartellaArchivio, the program directory) at the top left
    // corner of the screen.
    explicit TfrmFile(QWidget* parent = nullptr);

    // Reads the file list again and shows the dialog modally.
    void MostraArchivio();

    // The directory the lists show, ending in a separator; reading and writing address it.
    const std::string& Cartella() const { return cartella; }
    // Shows another directory (as the directory and drive lists do); false when it cannot be
    // read, and the lists stay where they were.
    bool ImpostaCartella(const std::string& cartella);
    // The directory's archive files, as listed.
    const std::vector<std::string>& File() const { return file; }
    // The file list read again from its directory (activation, F5, after a write); the selected
    // file stays selected while it is there.
    void AggiornaElenco();

    // "Scrivi" and "Leggi".
    void Scrivi();
    void Leggi();

    // Told after a write or a read: the schema's description and the file's name.
    std::function<void(const QString& descrizione, const QString& nome)> MostraFile;

    // Colour (240, 240, 240) and shaded buttons with the gradient option; silver and plain
    // faces without.
    void ColoreGradiente(bool gradiente);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    void MostraDescrizione(int riga);          // the description of the file clicked
    void Mostra(const std::string& cartella);  // the lists of that directory
    void RiempiCartelle();                     // directory and drive lists for `cartella`
    QString Selezionato() const;               // the selected file's name, empty for none

    std::string cartella;
    std::vector<std::string> file;
    // The style's folder icons are looked up in the icon theme, which is slow: at the first
    // showing, not at start-up; until then the directory list has no icons.
    QIcon cartellaAperta;
    QIcon cartellaChiusa;
    bool iconeCartelle = false;

    TShadeButton* hbFine = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* edDes = nullptr;
    QLabel* lblDir = nullptr;
    QListWidget* dirDat = nullptr;
    QComboBox* drvDat = nullptr;
    QListWidget* flDat = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* seNumF = nullptr;
    TShadeSpeed* hsScrivi = nullptr;
    TShadeSpeed* hsLeggi = nullptr;
    TTastiDialogo tasti;
};
