#pragma once
// The window of a code table: tab 0 starts a new record or opens one by its code (typed in the look-up field or
// chosen in the browse grid), tab 1 shows the open record's fields with Conferma and Elimina. The table, its fields and
// captions come from its TabellaCodici; what may be saved, opened or deleted comes from its rules. The window only
// reads its fields, asks the rules and shows their answer.

#include "Contabilita/shell/SchedaArchivio.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class Mdb;
class QPushButton;
class QvTab;
class RsData;
class Rt;

namespace codetables {

struct TabellaCodici;
class RegoleCodici;

class FinestraCodici final : public quendal::FinestraFiglia, public SchedaArchivio {
    Q_OBJECT
public:
    FinestraCodici(Globale& ge, const TabellaCodici& tabella, QWidget* parent = nullptr);
    ~FinestraCodici() override;

    // SchedaArchivio
    QTabWidget* SSTab1() override;
    QWidget* SSTab2() override;
    QWidget* Rt1() override;
    void Apri_Click() override;

    void Nuovo_Click();
    void Conferma_Click();
    void Elimina_Click();

    // The data field bound to that column (an IDati or an Rt); nullptr when there is none.
    QWidget* campo(const QString& colonna) const;
    QPushButton* pulsante(const QString& nome) const;
    // The browse grid of the table's codes on tab 0: a choice opens the record.
    Grid* Elenco() const { return elenco_; }
    const TabellaCodici& tabella() const { return tabella_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;

private:
    void creaNuovoApri(QWidget* pagina);
    void creaScheda(QWidget* pagina);
    void creaCampi(QWidget* pagina);
    void SSTab1_Click(int tabPrecedente);
    void ApreSchedaDati();
    void ChiudeSchedaDati();
    void CaricaScheda();
    void CaricaElenco();
    QVariantMap memorizzata() const;
    void mostra(const QString& messaggio);

    const TabellaCodici& tabella_;
    QvTab* sstab1_;
    QvTab* sstab2_;
    Rt* rt1_;
    IDati* cod_;
    RsData* tainte_;
    Grid* elenco_;
    QPushButton* nuovo_;
    QPushButton* apri_;
    QPushButton* conferma_;
    QPushButton* elimina_;

    std::unique_ptr<Mdb> dbDitta_;
    std::unique_ptr<RegoleCodici> regole_;
    bool nuovoRecord_ = false;
    bool cambioPagina_ = false; // the window itself is changing the page of SSTab1, not the user
};

} // namespace codetables
