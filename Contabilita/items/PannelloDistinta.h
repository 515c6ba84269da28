#pragma once
// The item window's bill-of-materials tab: the explosion tree and the where-used list of the item shown
// (AlberoDistinta), the button that hands the item over to the bill-of-materials window, and the frame that takes
// the item's typed cost from its bill of materials at the components' last or average cost.

#include "platform/Money.h"

#include <QWidget>
#include <functional>

class Globale;
class IDati;
class Mdb;
class QListWidget;
class QRadioButton;
class QTreeWidget;

namespace items {

class PannelloDistinta final : public QWidget {
    Q_OBJECT
public:
    PannelloDistinta(Globale& ge, QWidget* parent = nullptr);

    void Carica(Mdb& ditta);
    // Rebuilds both views for item `cod`.
    void CaricaDistintaProdotto(const QString& cod);
    // The cost shown in the frame ("costo").
    void setCostoDigitato(const Money& costo);

    void Command1_Click();
    void Command2_Click() {}

    QTreeWidget* albero() const { return twDB_; }
    QListWidget* implosione() const { return listImp_; }

    // The stored code of the item, to cost its bill of materials; empty for an item not yet stored.
    std::function<QString()> codiceMemorizzato;

signals:
    // "Apri Distinta Base x inserimento e modifiche".
    void apriDistinta();
    // "Aggiorna costo": the item's typed cost becomes this.
    void costoDigitato(const Money& costo);

private:
    Globale& ge_;
    Mdb* ditta_ = nullptr;
    QTreeWidget* twDB_;
    QListWidget* listImp_;
    QRadioButton* medio_;
    QRadioButton* ultimo_;
    IDati* costo_;
};

} // namespace items
