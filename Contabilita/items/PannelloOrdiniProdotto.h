#pragma once
// The item window's panels of supplier orders, jobs, customer orders, customer offers and supplier offers: one
// tab each with its "refresh" button (and, for orders and jobs, a box that lists closed rows too) over one grid
// that shows the panel refreshed last. They only read (OrdiniProdotto).

#include "Contabilita/items/OrdiniProdotto.h"

#include <QWidget>

class Grid;
class QCheckBox;
class QvTab;

namespace items {

class PannelloOrdiniProdotto final : public QWidget {
    Q_OBJECT
public:
    explicit PannelloOrdiniProdotto(QWidget* parent = nullptr);

    void Carica(const QString& percorso);
    void Chiude();
    // The item shown: the first panel, refreshed.
    void MostraProdotto(const QString& cod, bool nuovo);
    // Fills the grid with the current tab's panel.
    void SSTab4_Click();
    void Refresh(PannelloOrdini p);

    Grid* griglia() const { return griglia_; }

private:
    QvTab* sstab4_;
    Grid* griglia_;
    QCheckBox* ancheChiuse_[3];
    QString cod_;
    bool nuovo_ = false;
};

} // namespace items
