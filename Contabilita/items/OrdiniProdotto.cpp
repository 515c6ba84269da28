/*
 * Builds a parameterised SELECT for the item panel asked for, with the values to bind and the
 * column the grid searches and returns. The item code and the open-rows condition are settled
 * first, then the switch picks the statement and the parameter list that fits it. Nothing is run
 * here: whoever runs the query must bind the values in list order, because the question marks do
 * not stand in the same order in every statement.
 */
#include "Contabilita/items/OrdiniProdotto.h"

namespace items {

SorgenteOrdini SorgentePannelloOrdini(PannelloOrdini p, const QString& codice, bool nuovoProdotto, bool ancheChiuse) {
    // For a new item the code becomes empty, and the condition codiceriga <> '' then matches no
    // row: the grid still gets its columns, but no lines. Supplier offers keep the code as typed.
    const QString cod = nuovoProdotto && p != PannelloOrdini::OfferteFornitori ? QString() : codice;
    // IFNULL makes a row whose Saldo was never filled count as open.
    const QString aperte = ancheChiuse ? QString() : QStringLiteral(" AND IFNULL(r.Saldo, 0) = 0");
    switch (p) {
    case PannelloOrdini::OrdiniFornitore:
        return {QStringLiteral("SELECT r.tipodoc, r.NUMDOC AS ordine, r.Dt AS data, r.Fornitore, f.RagSoc1, r.Quantita, "
                               "r.Consegnato, r.data_cons_prev, r.Prezzo, r.sc1, r.sc2, r.sc3, r.Saldo, r.POSI "
                               "FROM zordinifor_r r LEFT JOIN Fornitori f ON f.Cod = r.Fornitore "
                               "WHERE r.tipodoc = ? AND r.codiceriga = ? AND r.codiceriga <> ''%1 "
                               "ORDER BY r.NUMDOC, r.POSI")
                    .arg(aperte),
                {QStringLiteral("O"), cod},
                QStringLiteral("ordine")};
    // Jobs tell used material by `ut` instead of Saldo, so they build their own condition; Null
    // again counts as 0.
    case PannelloOrdini::Commesse:
        return {QStringLiteral("SELECT r.numdoc AS commessa, r.* FROM zcommesse_r r "
                               "WHERE r.codiceriga = ? AND r.codiceriga <> ''%1 ORDER BY r.numdoc, r.Posi")
                    .arg(ancheChiuse ? QString() : QStringLiteral(" AND IFNULL(r.ut, 0) = 0")),
                {cod},
                QStringLiteral("codiceriga")};
    // The code is bound before the kind here, the reverse of the supplier orders.
    case PannelloOrdini::OrdiniClienti:
        return {QStringLiteral("SELECT r.NUMDOC AS ordine, r.Dt AS data, r.Cliente, c.RagSoc1, r.Prezzo, r.sc1, r.sc2, "
                               "r.sc3, r.Quantita, r.Consegnato, r.data_cons_prev, r.Saldo, r.POSI "
                               "FROM zordinicli_r r LEFT JOIN Clienti c ON c.Cod = r.Cliente "
                               "WHERE r.codiceriga = ? AND r.codiceriga <> '' AND r.tipodoc = ?%1 "
                               "ORDER BY r.NUMDOC, r.POSI")
                    .arg(aperte),
                {cod, QStringLiteral("O")},
                QStringLiteral("ordine")};
    // Same table as the customer orders, told apart by the kind bound. `ancheChiuse` has no effect
    // on offers.
    case PannelloOrdini::OfferteClienti:
        return {QStringLiteral("SELECT r.NUMDOC AS offerta, r.Dt AS data, r.Cliente, c.RagSoc1, r.Prezzo, r.sc1, r.sc2, "
                               "r.sc3, r.Quantita, r.data_cons_prev AS data_valid, r.POSI "
                               "FROM zordinicli_r r LEFT JOIN Clienti c ON c.Cod = r.Cliente "
                               "WHERE r.codiceriga = ? AND r.codiceriga <> '' AND r.tipodoc = ? "
                               "ORDER BY r.NUMDOC, r.POSI"),
                {cod, QStringLiteral("F")},
                QStringLiteral("offerta")};
    // Leaves the switch for the last return, so every path gives a source.
    case PannelloOrdini::OfferteFornitori:
        break;
    }
    return {QStringLiteral("SELECT r.tipodoc, r.NUMDOC AS offerta, r.Dt AS data, r.Fornitore, f.RagSoc1, r.Quantita, "
                           "r.data_cons_prev, r.Prezzo, r.sc1, r.sc2, r.sc3, r.POSI "
                           "FROM zOfferteFor_r r LEFT JOIN Fornitori f ON f.Cod = r.Fornitore "
                           "WHERE r.tipodoc = ? AND r.codiceriga = ? AND r.codiceriga <> '' "
                           "ORDER BY r.NUMDOC, r.POSI"),
            {QStringLiteral("F"), cod},
            QStringLiteral("offerta")};
}

} // namespace items
