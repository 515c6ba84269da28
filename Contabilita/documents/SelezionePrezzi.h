#pragma once
// The price choice for one row of a customer's document or order ("Selezione Prezzi"): every price kept for a
// customer and an item, one lettered line each (A to M), optionally with the item's costs, supplier prices and stock.
// ElencaPrezzi builds the list without a window; the dialog shows it and hands the chosen line back to its caller.
// Nothing here knows the caller's row: the document and the order windows apply the answer themselves.

#include "platform/Money.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class QCheckBox;
class QLabel;
class QListWidget;

namespace documents {

struct RichiestaPrezzi {
    QString Cliente;
    QString CodiceRiga;
    QDate DataDoc;
    bool AncheCosti = false;     // last and typed cost, supplier prices
    bool AncheEsistenza = false; // existence, ordered, committed, available
};

// What the chosen line gives the row.
struct PrezzoScelto {
    Money Prezzo, Sc1, Sc2, Sc3;
    Money Prov;     // agent commission, percent
    Money Quantita; // 0: the source carries no quantity, the row keeps its own
    bool PrezzoConIva = false;
    QString Scritta; // "prezzo " and the line's letter
};

struct RigaPrezzi {
    QString testo;
    std::optional<PrezzoScelto> scelta; // only lettered lines that name a price can be chosen
};

struct ElencoPrezzi {
    QString RagioneSociale;        // of the customer; empty when unknown
    QString DescrizioneProdotto;   // empty when the item is unknown
    std::vector<RigaPrezzi> righe; // in display order
    int preselezionata = -1;       // the last line whose source applies, -1 for none
    QStringList avvisi;            // notices met while building the list, for the window to show
};

ElencoPrezzi ElencaPrezzi(Globale& ge, Mdb& db, const RichiestaPrezzi& richiesta);

class SelezionePrezzi final : public QDialog {
    Q_OBJECT
public:
    // Builds the list at once; exec() then waits for the choice.
    SelezionePrezzi(Globale& ge, Mdb& db, const RichiestaPrezzi& richiesta, QWidget* parent = nullptr);

    // The choice made; nothing when the window was closed without one.
    const std::optional<PrezzoScelto>& scelta() const { return scelta_; }
    const ElencoPrezzi& elenco() const { return elenco_; }

    QCheckBox* AncheCosti() const { return costi_; }
    QCheckBox* AncheEsistenza() const { return esistenza_; }
    QListWidget* List1() const { return lista_; }

    void Command1_Click(); // "Aggiorna videata"
    void List1_DblClick(int riga);
    void Stampa_Click();

private:
    Globale& ge_;
    Mdb& db_;
    RichiestaPrezzi richiesta_;
    ElencoPrezzi elenco_;
    std::optional<PrezzoScelto> scelta_;
    QLabel* ragSoc_;
    QLabel* descrizione_;
    QCheckBox* costi_;
    QCheckBox* esistenza_;
    QListWidget* lista_;
};

} // namespace documents
