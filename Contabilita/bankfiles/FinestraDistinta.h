#pragma once
// The two bank slip windows, "RiBa" (customer receipts) and "Bonifici" (supplier transfers): one class with the
// kind as parameter. The window binds its fields to RegoleDistinta, which holds the rules and the confirmation.

#include "Contabilita/bankfiles/RegoleDistinta.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;
class Rt;

namespace bankfiles {

// The confirmation as the window runs it: the rules' steps shown in turn, the output chosen before the file is
// written, the "final?" question asked once it is.
RegoleDistinta::Fine ConfermaDistinta(Globale& ge, RegoleDistinta& regole, const std::vector<RigaSpuntata>& spuntate,
                                      QWidget* finestra = nullptr);

class FinestraDistinta final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    FinestraDistinta(Globale& ge, TipoDistinta tipo, QWidget* parent = nullptr);
    ~FinestraDistinta() override;

    void Command1_Click(); // "Calcolo Importo"
    void Banca_LostFocus();
    void DataDistinta_LostFocus();
    void Conferma_Click();

    RegoleDistinta* regole() const { return regole_.get(); }
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void creaDistinta(const QString& istruzione, QVBoxLayout* l);
    void creaRegistrazione(QVBoxLayout* l);
    void creaPulsanti(QVBoxLayout* l);
    void creaFrameCartella(const QString& titolo, QVBoxLayout* principale);
    std::vector<RigaSpuntata> spuntate();
    void caricaLista();
    void leggeCampi();
    void mostraStato();
    void scriveini(const QString& chiave, const QString& valore);

    TipoDistinta tipo_;
    std::unique_ptr<Mdb> scad_;
    std::unique_ptr<RegoleDistinta> regole_;
    Grid* griglia_;
    IDati* totale_;
    IDati* totSel_;
    Rt* banca_;
    IDati* dataDistinta_;
    QLineEdit* file_;
    IDati* stampoRecord_;
    QCheckBox* registrazioneContabile_;
    Rt* causale_;
    Rt* contropartita_;
    IDati* descrizione_;
    IDati* dataValuta_ = nullptr;
    QComboBox* comboCauBonifici_ = nullptr;
    QGroupBox* frame1_;
    QWidget* frame3_;
    QLineEdit* cartella_;
};

} // namespace bankfiles
