#pragma once
// The output dialog: paper (with the choice of printer), the plain screen preview, or a PDF file that can be saved
// under a chosen name, opened at once and mailed.

#include "Mpu/OutputDialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tamrisk {

class Aprist : public QDialog {
    Q_OBJECT
public:
    explicit Aprist(const OutputRequest& request, QWidget* parent = nullptr);

    // The result once the dialog has closed.
    OutputChoice choice() const;

    // Forgets the PDF name kept between prints (tests).
    static void resetForTests();

    // The button handlers.
    void annulla();
    void video();
    void stampa();
    void pdf();
    void mostraDimensioni();
    void cambiaDimensioni(); // a right click on the background

protected:
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void caricaStampanti();
    void selezionaStampante(int index);
    void nascondiDimensioni();
    void opzioniMail();
    void finisci(int scelta);

    int scelta_ = 2;
    QString stampanteScelta_;
    QString cartellaPdf_;
    bool nomeDellaStampa_ = false; // the PDF name was given for this print, not kept from an earlier one
    QGroupBox *frameStampante_, *frameVideo_, *framePdf_;
    QComboBox* combo1_;
    QLabel *label2_, *label3_, *label4_;
    QLabel* nessunaStampante_; // shown when the system has no printer
    QPushButton *command4_, *command3_;
    QCheckBox *invia_, *salvaConNome_, *visualizzo_;
    QWidget* frame1_;
    QRadioButton *outlook_, *noOutlook_, *verticale_, *orizzontale_;
};

} // namespace tamrisk
