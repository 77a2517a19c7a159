/*
 * Puts text on the system clipboard. CopiaTestoControllo tries the known kinds of control in turn,
 * reads the text of the first that fits and passes it to ScriviAppunti, which does the writing.
 */
#include "interfaccia/corredo/Mar_Appunti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

void ScriviAppunti(const std::string& testo) {
    // A fresh mime object with only text/plain, so that nothing richer is left over from an
    // earlier copy.
    auto* dati = new QMimeData;
    dati->setText(QString::fromStdString(testo));
    // The clipboard takes ownership of dati, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(dati, QClipboard::Clipboard);
}

namespace {

// The lines of a list, as the list shows them.
QString TestoLista(const QListWidget& lista) {
    // Items a and b give a, CR LF, b, CR LF; an empty list gives an empty text.
    QString testo;
    for (int i = 0; i < lista.count(); ++i) testo += lista.item(i)->text() + QStringLiteral("\r\n");
    return testo;
}

}  // namespace

bool CopiaTestoControllo(const QWidget* controllo) {
    if (!controllo) return false;
    QString testo;
    // qobject_cast gives null for another class and also accepts subclasses, so a control derived
    // from one of these kinds is copied too.
    if (const auto* c = qobject_cast<const QLabel*>(controllo)) {
        testo = c->text();
    } else if (const auto* c = qobject_cast<const QLineEdit*>(controllo)) {
        testo = c->text();
    } else if (const auto* c = qobject_cast<const QPlainTextEdit*>(controllo)) {
        testo = c->toPlainText();
    } else if (const auto* c = qobject_cast<const QTextEdit*>(controllo)) {
        testo = c->toPlainText();
    } else if (const auto* c = qobject_cast<const QListWidget*>(controllo)) {
        testo = TestoLista(*c);
    } else if (const auto* c = qobject_cast<const QComboBox*>(controllo)) {
        testo = c->currentText();
    } else if (const auto* c = qobject_cast<const QAbstractButton*>(controllo)) {
        testo = c->text();
    } else {
        return false;
    }
    // An empty text from a known kind is written as well: it replaces the clipboard's content and
    // the result is true.
    ScriviAppunti(testo.toStdString());
    return true;
}
