#pragma once
// The points list as the points window draws it: where the columns of its lines stand at the
// program font, and the owner draw of its items, in the columns of the header above the list.

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

class QListWidget;
class TShadeHeader;

inline constexpr int AltezzaRigaPunti = 15;

// The item roles the drawing reads: the line's three column texts (CampiPunto, CampiTratto) as a
// QStringList, and its kind (TTipoRiga).
inline constexpr int RuoloCampi = Qt::UserRole;
inline constexpr int RuoloTipo = Qt::UserRole + 1;

// Where the columns of the lines stand, from the program font: each number is placed by its
// degree sign or decimal point, so that lines of different digits and hemispheres line up.
struct TColonne {
    int FineEtichetta = 0;  // the label, right-aligned
    int GradoLat = 0;       // the latitude's degree sign
    int GradoLon = 0;
    int Sezione0 = 0;  // the least width of the header's sections
    int GradoRv = 0;   // from the start of section 1
    int PuntoMl = 0;
    int PuntoDt = 0;
    int Sezione1 = 0;
    int Sezione2 = 0;
};

TColonne Colonne(const QFontMetrics& fm);

// Point lines (even items) and leg lines (odd items) of `lista` in the columns of `colonne`, in
// the colours of their kind.
class TDisegnoRiga : public QStyledItemDelegate {
  public:
    TDisegnoRiga(QListWidget* lista, const TShadeHeader* colonne, QObject* padre);

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override;

  private:
    QListWidget* lista;
    const TShadeHeader* colonne;
    // The program font measured once: the columns and the baseline of a row.
    QFont font;
    QFontMetrics fm;
    TColonne c;
    qreal linea = 0;
};
