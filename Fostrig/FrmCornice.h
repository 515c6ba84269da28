#pragma once
// The frame and label dialog: a box or line with an optional writing, or a writing alone sized to its text.

#include "Fostrig/Modello.h"
#include "Fostrig/Stato.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace fostrig {

class FrmCornice : public QDialog {
    Q_OBJECT
public:
    FrmCornice(Modello& m, const Stato& s, int n, QWidget* parent = nullptr);
    void conferma();

private:
    DatiCornice dati() const;

    Modello& m_;
    int n_;
    QRadioButton* optCornice_;
    QRadioButton* optEtichetta_;
    QLineEdit* nome_;
    QLineEdit* testo_;
    QComboBox* comboFont_;
    QComboBox* comboDim_;
    QCheckBox* bold_;
    QLineEdit* coloreTesto_;
    QLabel* etichettaColore_;
    QLineEdit* coloreCorn_;
    QLineEdit* bordo_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* largh_;
    QLineEdit* alt_;
};

} // namespace fostrig
