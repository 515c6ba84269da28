#pragma once
// The recent orders of a customer, opened over the customer-order window's open row: the products the customer
// ordered in documents of one kind, each with the data of its latest row, then every row of one product, latest
// first; a row picked gives the open row its product, description, unit, price and discounts.

#include "Contabilita/documents/SceltaRecenti.h"
#include "Contabilita/orders/Ordine.h"

class Globale;
class Grid;
class QCheckBox;
class QLabel;
class QWidget;
class Rt;

namespace documents {
struct RigaRecente;
}

namespace orders {

// One line per product code of the customer's rows of kind `tipoDoc`: the latest expected delivery date, and number,
// description, unit, quantity, delivered quantity, price and discounts of the row of that date (number, position and
// identity break a tie). Rows without a code form one line only with `ancheNonCodificati`.
documents::Query QueryOrdiniRecenti(const QString& tipoDoc, const QString& cliente, bool ancheNonCodificati);
// Every row of one product code (empty: the rows without a code), latest first.
documents::Query QueryDettaglioOrdini(const QString& tipoDoc, const QString& cliente, const QString& codice);

inline const QString kDomandaOrdineRecente =
    QStringLiteral("Inserisco prodotto, descrizione, prezzo e sconti sul documento");

// Product, description, unit, price and discounts of `scelta` into the order's open row; the quantity stays.
void CopiaOrdineRecente(Ordine& ordine, const documents::RigaRecente& scelta);

class OrdiniRecenti final : public documents::SceltaRecenti {
    Q_OBJECT
public:
    // Set on the kind and customer of `ordine` and listed; accepted once a row went into its open row.
    OrdiniRecenti(Globale& ge, Ordine& ordine, QWidget* parent = nullptr);

    void GrigliaDettaglio_Trovato() override;

private:
    documents::Query elenco() const override;
    documents::Query dettaglio(const QString& codice) const override;

    Ordine& ordine_;
};

} // namespace orders
