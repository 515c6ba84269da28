#pragma once
// The two grouping windows over the rules of Raggruppamenti.
//
// "RiBaRaggruppamento": the groups of open Ri.Ba. of a due-date range (one customer, or all), the rows of a group on
// a double click, and a trial or final run.
// "BonificiRaggruppamento": a supplier's open transfers ticked in a list, then the merged due date's date,
// description and payment code, and the confirmation.
//
// Both keep their own connection to the due-date database, with the party table linked in, from loading to
// closing, and keep the due-date menu entries disabled meanwhile.

#include "Contabilita/bankfiles/Raggruppamenti.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Grid;
class IDati;
class QCheckBox;
class QGroupBox;
class QPushButton;
class Rt;

namespace bankfiles {

class FinestraRaggruppamento : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    ~FinestraRaggruppamento() override;
    // Test access: a field of the window by its name.
    template <class W> W* campo(const QString& nome) const { return findChild<W*>(nome); }

protected:
    FinestraRaggruppamento(Globale& ge, QWidget* parent);
    // The due-date database with `tabellaParte` linked in.
    void apreScadenzario(const QString& tabellaParte);
    void Form_Unload() override;
    virtual void chiude() {}

    std::unique_ptr<Mdb> scad_;
};

class FinestraRaggruppamentoRiba final : public FinestraRaggruppamento {
    Q_OBJECT
public:
    explicit FinestraRaggruppamentoRiba(Globale& ge, QWidget* parent = nullptr);
    ~FinestraRaggruppamentoRiba() override;

    void RiempieGridRaggrupp();
    void GridRaggrupp_Trovato();
    void Conferma_Click();

    RaggruppamentoRiba* regole() const { return regole_.get(); }

protected:
    void Form_Load() override;
    void chiude() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leggeCampi();

    std::unique_ptr<RaggruppamentoRiba> regole_;
    IDati* daData_;
    IDati* aaData_;
    Rt* soloCliente_;
    Grid* gridRaggrupp_;
    Grid* gridDettaglio_;
    QCheckBox* prova_;
};

class FinestraRaggruppamentoBonifici final : public FinestraRaggruppamento {
    Q_OBJECT
public:
    explicit FinestraRaggruppamentoBonifici(Globale& ge, QWidget* parent = nullptr);
    ~FinestraRaggruppamentoBonifici() override;

    void RiempieGrigliaBonifici(const QString& fornitore);
    void Command1_Click(); // "Raggruppo i bonifici selezionati"
    void Conferma_Click();
    void Command2_Click(); // back to the selection

    RaggruppamentoBonifici* regole() const { return regole_.get(); }

protected:
    void Form_Load() override;
    void chiude() override;

private:
    void selezione();

    std::unique_ptr<RaggruppamentoBonifici> regole_;
    QGroupBox* frame3_;
    QGroupBox* frame1_;
    Rt* fornitore_;
    IDati* daData_;
    IDati* aaData_;
    Grid* griglia_;
    IDati* dtScad_;
    IDati* descrizione_;
    IDati* totSel_;
    Rt* pagamento_;
};

} // namespace bankfiles
