#pragma once
// The image dialog: a picture of the template folder, its place and size. Choosing a picture proposes a reduction
// when it exceeds the printable area; nothing reaches the template before the confirmation.

#include "Fostrig/Modello.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace fostrig {

class FrmImmagine : public QDialog {
    Q_OBJECT
public:
    FrmImmagine(Modello& m, int n, QSizeF areaStampabile, QWidget* parent = nullptr);
    // Natural size of a picture in millimetres (its own resolution, 96 dpi when it has none); empty when it does
    // not load.
    static QSizeF misuraNaturale(const QString& file);
    void impostaImmagine();
    void conferma();
    QLineEdit* boxNome() const { return nome_; }
    QLineEdit* boxLargh() const { return largh_; }
    QLineEdit* boxAlt() const { return alt_; }

private:
    Modello& m_;
    int n_;
    QSizeF area_;
    QListWidget* file_;
    QLineEdit* nome_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* largh_;
    QLineEdit* alt_;
};

} // namespace fostrig
