#pragma once
// The lot picker ("Selezione Lotto da scaricare"): lists the lots of an item with what is left of each, and fills the
// document's open row from the lot chosen (Lotti.h holds the rules). Closed without a choice, the row keeps NL2 0.

#include "Contabilita/documents/Lotti.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace documents {

class SelezioneLotto final : public QDialog {
    Q_OBJECT
public:
    // `mag`: the document's warehouse, the only one listed when not empty.
    SelezioneLotto(Globale& ge, Documento& doc, const QString& mag, QWidget* parent = nullptr);

    QLineEdit* CodiceRiga() const { return codice_; }
    QCheckBox* AncheEsauriti() const { return esauriti_; }
    QTableWidget* GrigliaRigheLotti() const { return griglia_; }
    QLineEdit* Quantita() const { return quantita_; }
    QGroupBox* FrameQuantita() const { return frame_; }
    const std::vector<SaldoLotto>& lotti() const { return lotti_; }

    void ElencaLotti();
    void GrigliaRigheLotti_Trovato(int riga);
    void Conferma_Click();

private:
    Globale& ge_;
    Documento& doc_;
    QString mag_;
    std::vector<SaldoLotto> lotti_;
    int scelto_ = -1;
    QLineEdit* codice_;
    QCheckBox* esauriti_;
    QTableWidget* griglia_;
    QGroupBox* frame_;
    QLineEdit* quantita_;
    QLineEdit* parola_;
};

} // namespace documents
