#pragma once
// The field dialog: name, sample text, print mask, font, position; deletes a field, stops or restores its
// printing and copies its font to every field.

#include "Fostrig/Modello.h"
#include "Fostrig/Stato.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fostrig {

class FrmCampo : public QDialog {
    Q_OBJECT
public:
    FrmCampo(Modello& m, const Stato& s, int n, QWidget* parent = nullptr);

    // The masks of the mask list, "No non stampa" first; an entry's mask is its text up to its first blank.
    static QStringList vociMaschera();
    // Selects `font` (or Arial, after saying so) and `size` in the lists; the record keeps its font.
    static void settaFont(QComboBox* font, QComboBox* dim, const QString& nome, int size);
    static void riempiFontEDimensioni(QComboBox* font, QComboBox* dim, const QStringList& fonts);
    // The dialogs' deletion question (Yes/No, No proposed): true on Yes.
    static bool confermaEliminazione(const QString& domanda);
    // A double click on the name box copies the name into the text box.
    static void copiaNomeConDoppioClic(QLineEdit* nome, QLineEdit* testo);

    QLineEdit* boxNome() const { return nome_; }
    QLineEdit* boxX() const { return x_; }
    QLineEdit* boxTesto() const { return testo_; }
    QLineEdit* boxMaschera() const { return maschera_; }
    QComboBox* listaMaschere() const { return comboMask_; }
    QLineEdit* boxY() const { return y_; }
    void conferma();
    void cambiaMaschera();

private:
    void settaComboMask();
    DatiCampo dati() const;

    Modello& m_;
    int n_;
    QLineEdit* nome_;
    QLineEdit* testo_;
    QLineEdit* maschera_;
    QComboBox* comboMask_;
    QLineEdit* mascheraDefault_;
    QPlainTextEdit* descrizione_;
    QComboBox* comboFont_;
    QComboBox* comboDim_;
    QCheckBox* bold_;
    QLineEdit* x_;
    QLineEdit* y_;
};

} // namespace fostrig
