#pragma once
// The traceability window ("Tracciabilità/Rintracciabilità"): the forward or backward tree of a lot, the details of
// the node clicked and the print of the tree. Opened by the lot situation window on the lot of a grid row.

#include "Contabilita/lots/Tracciabilita.h"
#include "Globale/FinestraFiglia.h"

#include <memory>

class Mdb;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QTreeView;

namespace lots {

class Trac_Rintrac final : public quendal::FinestraFiglia {
    Q_OBJECT
public:
    explicit Trac_Rintrac(Globale& ge, QWidget* parent = nullptr);
    ~Trac_Rintrac() override;

    void InizializzaTWTra(qint64 lotto);
    void InizializzaTWRin(qint64 lotto);
    void TW_NodeClick(const QModelIndex& nodo);
    void Stampa_Click();

    QLabel* Label1() const { return label1_; }
    QTreeView* TW() const { return tw_; }
    QPlainTextEdit* Text2() const { return text2_; }
    // The kind of the tree shown: "T", "R", or empty before the first tree of a lot that exists.
    const QString& tipo() const { return tipo_; }
    const AlberoTraccia& albero() const { return albero_; }

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    class Modello;
    void mostra(AlberoTraccia a, bool selezionaRadice);

    std::unique_ptr<Mdb> db_;
    QString mascheraQuantita_;
    QLabel* label1_;
    QTreeView* tw_;
    Modello* modello_;
    QPlainTextEdit* text2_;
    QString tipo_;
    AlberoTraccia albero_;
};

} // namespace lots
