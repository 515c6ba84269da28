#pragma once
// The item look-up window: the whole item archive with five filters, the items by supplier reference, the items
// with a bill of materials and the items used as components. A pick (double click or the grid's confirmation)
// closes the window and gives back the row's code through Scelto; closing it from the title bar gives nothing.
// It is the look-up of every item-code field (shell::FATT::ApreVisCodiciRiga).

#include "Contabilita/items/SorgenteGriglia.h"
#include "Contabilita/shell/FATT.h"

#include <QVariantList>

class Globale;
class Grid;
class QLabel;
class QTabWidget;
class Rt;

namespace items {

struct FiltriProdotti {
    QString categoria, categoria2, gruppo, gruppo2, conto;
};
SorgenteGriglia SorgenteAnagrafica(const FiltriProdotti& f);
SorgenteGriglia SorgenteFornitore(const QString& fornitore);
SorgenteGriglia SorgenteConDistinta();
SorgenteGriglia SorgenteInDistinta();

class VisCodiciRiga final : public shell::FATT::FinestraVis {
    Q_OBJECT
public:
    VisCodiciRiga(Globale& ge, const shell::FATT::RichiestaVis& richiesta, QWidget* parent = nullptr);

    QVariant Scelto() const override { return scelto_; }

    void SettaRecordSourceGrid1();
    void SettaRecordSourceGridPrFor();
    void SettaRecordSourceGridPrConDb();
    void SettaRecordSourceGridProdottiInDb();
    void ElimFiltro_Click();
    void Command2_Click();

    // Makes this window the look-up that item-code fields open.
    static void Registra(Globale& ge);

    QTabWidget* SSTab1() const { return sstab1_; }
    Grid* griglia(int tab) const { return griglie_[tab]; }
    Rt* filtro(const QString& nome) const;

private:
    Rt* nuovoFiltro(QWidget* pagina, const char* nome, const QString& caption, const QString& sorgente,
                    const QString& descr = QStringLiteral("descrizione"));
    void carica(Grid* g, const SorgenteGriglia& s);
    void scegli(const QVariant& valore);
    void SSTab1_Click(int tab);

    Globale& ge_;
    QString percorso_;
    QTabWidget* sstab1_;
    Grid* griglie_[4];
    QLabel* codiceRiga_;
    QVariant scelto_;
};

} // namespace items
