#pragma once
// The item window's tab of suppliers: the grid of the open item's supplier rows, the row frame below it, and the
// typed cost taken from the row in the frame. The rows are held here, shown through a scratch table, and stored
// only by the item's save (FornitoriProdotto).

#include "Contabilita/items/FornitoriProdotto.h"

#include <QWidget>
#include <memory>

class Globale;
class Grid;
class QGroupBox;
class QLabel;
class Rt;

namespace items {

class PannelloFornitori final : public QWidget {
    Q_OBJECT
public:
    PannelloFornitori(Globale& ge, QWidget* parent = nullptr);
    ~PannelloFornitori() override;

    // The window's company database is open: the scratch copy is made and the supplier field looks it up.
    void Carica(Mdb& ditta, const QString& percorso);
    void Chiude();
    // The rows of the item shown (none for a new item), or `righe` for a copy.
    void MostraProdotto(const QString& cod, bool nuovo);
    void MostraRighe(RigheFornitori righe);
    void Azzera();
    const RigheFornitori& righe() const { return righe_; }
    // True when a row is open and the user keeps it.
    bool RigaAperta();

    void PNuovaRiga_Click();
    void GrigliaRighe_Trovato(const QVariant& num);
    void ConfermaRiga_Click();
    void EliminaRiga_Click();
    void AggiornaCostoDigitato_Click();

signals:
    // "aggiorna 'costo digitato'": the item's typed cost becomes this.
    void costoDigitato(const Money& costo);

private:
    void mostra(const QVariant& posi = {});
    void apreRiga(const RigaFornitore& r);
    RigaFornitore rigaDelFrame() const;

    Globale& ge_;
    Mdb* ditta_ = nullptr;
    std::unique_ptr<Mdb> locale_;
    QString cod_;
    RigheFornitori righe_;
    RigaFornitore rigaAperta_;
    Grid* griglia_;
    QGroupBox* frameRiga_;
    Rt* fornitore_;
    QLabel* nuovaVecchia_;
};

} // namespace items
