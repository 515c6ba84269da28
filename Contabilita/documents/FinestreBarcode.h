#pragma once
// The two barcode windows of the document window: a reader working as a keyboard (RigaDaBarcode) and the import of a
// portable terminal's file (DocumentoDaBarcode). Both only collect what is read and hand it to the rules of
// RigheDaBarcode, which write the rows through the document model; the caller recomputes the totals afterwards.

#include "Contabilita/documents/RigheDaBarcode.h"

#include <QDialog>

class Globale;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace documents {

class RigaDaBarcode final : public QDialog {
    Q_OBJECT
public:
    RigaDaBarcode(Globale& ge, Documento& doc, QWidget* parent = nullptr);

    QLineEdit* BarcodeX() const { return barcode_; }
    QSpinBox* BarCodeQuantita() const { return quantita_; }
    QLineEdit* Lotto() const { return lotto_; }
    QLabel* BarCodeDescr() const { return descr_; }
    QCheckBox* RigaDaBarcodeLotti() const { return lotti_; }

    void BarcodeX_Invio(); // a read: the reader's Enter

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void salvaCampo();
    void salvaLotti();
    bool conLotti() const;

    Globale& ge_;
    Documento& doc_;
    ImpostazioniBarcode imp_;
    bool scarLotti_, carLotti_;
    QRadioButton* optCod_;
    QRadioButton* optBarcode_;
    QCheckBox* lotti_;
    QLineEdit* barcode_;
    QSpinBox* quantita_;
    QLineEdit* lotto_;
    QLabel* descr_;
};

class DocumentoDaBarcode final : public QDialog {
    Q_OBJECT
public:
    DocumentoDaBarcode(Globale& ge, Documento& doc, QWidget* parent = nullptr);

    QLineEdit* FileBarcode() const { return file_; }
    QListWidget* GrigliaRighe() const { return righe_; }
    void ImportaFile_Click();
    void EliminaRigheImportate_Click();
    void Conferma_Click();
    void SalvaImpostazioni_Click();
    void reject() override; // closing from the title bar takes the imported rows back

private:
    void mostraRighe();
    void leggeSchermo();
    void sfogliaFile();
    void sfogliaCartella();
    void avvisa(const QString& testo);

    Globale& ge_;
    Documento& doc_;
    ImpostazioniBarcode imp_;
    qint32 segno_ = 0; // the highest row position when the window opened
    QLineEdit* file_;
    QListWidget* righe_;
    QLineEdit* cartella_;
    QLineEdit* separatore_;
    QRadioButton* optCod_;
    QRadioButton* optBarcode_;
    QCheckBox* scaricoLotti_;
    QCheckBox* proponi_;
    QPushButton* conferma_;
};

} // namespace documents
