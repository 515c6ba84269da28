#pragma once
// The account look-up window: the chart of accounts as a tree of ledger groups and their accounts, a code field and
// a text search; a double click (or Enter) on an account hands its code back to the field that opened it. Opened by
// shell::FATT::ApreVisPdc, which may restrict the choice to plain accounts (SoloP).

#include "Contabilita/ledger/AlberoConti.h"
#include "Contabilita/shell/FATT.h"

#include <memory>

class Globale;
class Mdb;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Rt;

namespace ledger {

class VisPdc final : public shell::FATT::FinestraVis {
    Q_OBJECT
public:
    VisPdc(Globale& ge, QWidget* parent, const shell::FATT::RichiestaVis& richiesta);
    ~VisPdc() override;

    QVariant Scelto() const override { return scelto_; }

    void Command1_Click();
    // The choice on the selected node: an account is returned unless SoloP refuses it.
    void Sceglie();
    QTreeWidget* TV1() const { return tv1_; }

    static void Registra(Globale& ge);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CaricaAlbero();
    void Seleziona();
    void seleziona(int indice);

    Globale& ge_;
    shell::FATT::RichiestaVis richiesta_;
    QTreeWidget* tv1_;
    Rt* conto_;
    QLineEdit* text1_;
    QPushButton* command1_;
    QCheckBox* check1_;
    QCheckBox* soloP_;
    std::unique_ptr<Mdb> db_;
    std::vector<NodoConto> nodi_;
    std::vector<QTreeWidgetItem*> voci_;
    int posizione_ = -1; // node of the last hit; -1: from the top
    bool attivata_ = false;
    QVariant scelto_;
};

} // namespace ledger
