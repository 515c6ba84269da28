#pragma once
// The due-date archive ("Archivio Scadenze (partite aperte)"): tab 0 searches the due dates of customers or suppliers
// under a set of filters and checks the open due dates against the ledger balances; tab 1 shows one due date, where
// it is created, changed, deleted or restored as unpaid, and leads to the registration that made it. Checks, saves
// and the balance check are RegoleScadenze's and ControlloSaldiScadenze's; the window reads and fills its fields.

#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QvTab;
class Rt;

namespace duedates {

class CampiScadenza;
class DuePagine;
class ScadenzaTenuta;
struct Scadenza;

class ArchivioScadenze final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit ArchivioScadenze(Globale& ge, QWidget* parent = nullptr);
    ~ArchivioScadenze() override;

    void CercaScadenze_Click();
    void Command1_Click();
    void Griglia_Trovato(const QVariant& numero);
    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();
    void CmdRipristina_Click();
    void VedereRegCont_Click();
    void TestSaldi_Click();

    bool dettaglioAperto() const;
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void PulisceGriglia();
    void ChiudeDettaglio();
    void CaricaScadenza(const Scadenza& s);
    void CFPx_Trovato();
    void Conto_Trovato();
    void mostraStato();
    QString lato() const;

    QvTab* sstab1_;
    QvTab* sstab2_;
    Rt* cfpx_;
    Rt* cliFor_;
    QCheckBox* check1_;
    QPushButton* cercaScadenze_;
    QGroupBox* frameAvanzate_;
    IDati* soloArticolo_;
    Rt* soloRiva_;
    IDati* soloAnno_;
    IDati* soloNprot_;
    IDati* soloNfat_;
    Grid* griglia_;
    QPushButton* nuovo_;
    QCheckBox* soloSaldiDiversi_;
    QLabel* label7_;

    CampiScadenza* campi_;
    QPushButton* vedereRegCont_;
    QPushButton* cmdRipristina_;

    std::unique_ptr<Mdb> dbScadenzario_;
    std::unique_ptr<Mdb> dbContabilita_;
    std::unique_ptr<DuePagine> pagine_;
    std::unique_ptr<Scadenza> aperta_; // the due date open in tab 1, as it was read (Numero 0: a new one)
    std::unique_ptr<ScadenzaTenuta> tenuta_; // an existing due date open in tab 1, held in edit
};

} // namespace duedates
