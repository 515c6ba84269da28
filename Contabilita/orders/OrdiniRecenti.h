#pragma once
// The recent orders of a customer, opened over the customer-order window's open row: the products the customer
// ordered in documents of one kind, each with the data of its latest row, then every row of one product, latest
// first; a row picked gives the open row its product, description, unit, price and discounts.

#include "Contabilita/documents/SelezioneCarico.h"
#include "Contabilita/orders/Ordine.h"

#include <QDialog>

class Globale;
class Grid;
class QCheckBox;
class QLabel;
class QWidget;
class Rt;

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
void CopiaOrdineRecente(Ordine& ordine, const RigaOrdine& scelta);

class OrdiniRecenti final : public QDialog {
    Q_OBJECT
public:
    // Set on the kind and customer of `ordine` and listed; accepted once a row went into its open row.
    OrdiniRecenti(Globale& ge, Ordine& ordine, QWidget* parent = nullptr);

    Rt* TipoDoc() const { return tipoDoc_; }
    Rt* CliFor() const { return cliFor_; }
    QCheckBox* AncheNonCodificati() const { return ancheNonCodificati_; }
    Grid* GrigliaProdotti() const { return prodotti_; }
    Grid* GrigliaDettaglio() const { return dettaglio_; }
    QWidget* FrameProdotti() const { return frameProdotti_; }
    QWidget* FrameDettaglio() const { return frameDettaglio_; }

    void Command1_Click(); // "Aggiorna videata"
    void GrigliaProdotti_Trovato();
    void GrigliaDettaglio_Trovato();

private:
    Globale& ge_;
    Ordine& ordine_;
    Rt* tipoDoc_;
    Rt* cliFor_;
    QCheckBox* ancheNonCodificati_;
    QWidget* frameProdotti_;
    QWidget* frameDettaglio_;
    Grid* prodotti_;
    Grid* dettaglio_;
};

} // namespace orders
