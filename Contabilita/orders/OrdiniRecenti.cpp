/*
 * Finds the rows a customer ordered before and copies a chosen one into the order being edited.
 * The constructor takes kind and customer from that order into the search fields and runs the
 * first search; from then on `elenco` and `dettaglio` build their queries from what the fields
 * hold when called. A pick in the detail grid goes through `CopiaOrdineRecente`, which writes to
 * the open row of the same order, so the order must outlive this window.
 */
#include "Contabilita/orders/OrdiniRecenti.h"

#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"

#include <QCheckBox>

namespace orders {

namespace {

// The customer's rows of one kind, with what the stored documents delivered of each.
const QString kRighe = QStringLiteral(
    "FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc WHERE r.TipoDoc = ? AND "
    "o.CliFor = ?");
// Correlated with the alias `r` of the outer query, so it works only in a statement that also
// contains `kRighe`. A row without deliveries gives NULL, not 0, because SUM over no rows is NULL.
const QString kConsegnato = QStringLiteral("(SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE f.CFP = 'C' AND "
                                           "f.Ordine = r.NumDoc AND f.PosiOrdine = r.Posi)");

} // namespace

documents::Query QueryOrdiniRecenti(const QString& tipoDoc, const QString& cliente, bool ancheNonCodificati) {
    // A row is the latest of its product when no row of the same product is later by date, number, position or
    // identity: its data are those of that row, not of whichever row the engine reads last.
    documents::Query q;
    // The tie-breaks go from the outside in. With equal dates, order 15 position 1 beats order 12
    // position 3, because the number is compared before the position. A missing date counts as ''
    // and so loses to any date. The code gets the same COALESCE on both sides, which makes the
    // rows without a code compete with one another and leave a single line.
    q.sql = QStringLiteral("SELECT r.DataConsPrev AS Data, r.NumDoc AS NDoc, COALESCE(r.CodiceRiga, '') AS "
                           "CodiceRiga, r.Descrizione AS Descrizione_, r.UM AS um_, r.Quantita AS Quantita_, ") +
            kConsegnato +
            QStringLiteral(" AS Consegnato_, r.Prezzo AS Prezzo_, r.Sc1 AS Sc1_, r.Sc2 AS sc2_, r.Sc3 AS Sc3_ ") +
            kRighe + (ancheNonCodificati ? QString() : QStringLiteral(" AND COALESCE(r.CodiceRiga, '') <> ''")) +
            QStringLiteral(
                " AND NOT EXISTS (SELECT 1 FROM OrdiniCli_R x JOIN OrdiniCli y ON y.NumDoc = x.NumDoc AND "
                "y.TipoDoc = x.TipoDoc WHERE x.TipoDoc = r.TipoDoc AND y.CliFor = o.CliFor AND "
                "COALESCE(x.CodiceRiga, '') = COALESCE(r.CodiceRiga, '') COLLATE NOCASE AND "
                "(COALESCE(x.DataConsPrev, '') > COALESCE(r.DataConsPrev, '') OR (COALESCE(x.DataConsPrev, '') = "
                "COALESCE(r.DataConsPrev, '') AND (x.NumDoc > r.NumDoc OR (x.NumDoc = r.NumDoc AND (x.Posi > r.Posi "
                "OR (x.Posi = r.Posi AND x.num > r.num)))))))");
    // Bound by position to the two marks in `kRighe`. The inner SELECT takes kind and customer
    // from `r` and `o`, so it needs no values of its own.
    q.parametri = {tipoDoc, cliente};
    return q;
}

documents::Query QueryDettaglioOrdini(const QString& tipoDoc, const QString& cliente, const QString& codice) {
    // The third value belongs to the mark after `kRighe`, so it must stay last. Rows without a
    // date sort to the end, as '' is the lowest value in descending order.
    return {QStringLiteral("SELECT r.DataConsPrev AS Data, r.NumDoc AS NDoc, r.CodiceRiga, r.Descrizione, r.UM AS "
                           "um, r.Quantita, ") +
                kConsegnato + QStringLiteral(" AS Consegnato, r.Prezzo, r.Sc1, r.Sc2, r.Sc3 ") + kRighe +
                QStringLiteral(" AND COALESCE(r.CodiceRiga, '') = ? COLLATE NOCASE ORDER BY COALESCE(r.DataConsPrev, "
                               "'') DESC, r.NumDoc DESC, r.Posi DESC"),
            {tipoDoc, cliente, codice}};
}

void CopiaOrdineRecente(Ordine& ordine, const documents::RigaRecente& scelta) {
    if (!ordine.rigaInModifica())
        return;
    // The product first, as if typed: what its look-up proposes is then replaced by the row chosen.
    ordine.impostaProdotto(scelta.CodiceRiga);
    scelta.copiaIn(ordine.rigaAperta());
    // Recomputed after the copy, because the amount depends on the price and discounts just
    // written.
    ordine.aggiornaImporto();
    ordine.setPrezzoDaDove(documents::kPrezzoDaProdottiRecenti);
}

OrdiniRecenti::OrdiniRecenti(Globale& ge, Ordine& ordine, QWidget* parent)
    : SceltaRecenti(ge, parent), ordine_(ordine) {
    setObjectName(QStringLiteral("OrdiniRecenti"));
    setWindowTitle(QStringLiteral("Ordini recenti"));
    tipoDoc_ = shell::nuovaRicerca(this, QStringLiteral("TipoDoc"),
                                   QStringLiteral("Tipo Documento (O=ordine F=offerta/preventivo)"),
                                   QStringLiteral("TipiOrdiniCli"), {.lunCod = 2, .lunDescr = 20});
    tipoDoc_->setObbligatorio(true);
    // The queries compare TipoDoc without the NOCASE they use for the product code, so the letter
    // case of the kind matters.
    tipoDoc_->setMaiuscolo(true);
    creaVideata({.frameProdotti = QStringLiteral("Picture1"),
                 .frameDettaglio = QStringLiteral("Picture2"),
                 .elenco = QStringLiteral("elenco degli ordini più recenti per prodotto "),
                 .sceltaElenco = QStringLiteral("doppio click per selezionare la riga"),
                 .dettaglio = QStringLiteral("elenco di tutti gli ordini del prodotto selezionato"),
                 .sceltaDettaglio = QStringLiteral("doppio click per selezionare la riga da inserire sul documento"),
                 .ordineDettaglio = {},
                 .lato = false});

    // Both fields must be filled before the search below, since `elenco` reads the fields and not
    // the order.
    tipoDoc_->setValue(ordine.tipo());
    cliFor_->setValue(ordine.testata().value(QStringLiteral("CliFor")));
    Command1_Click();
}

documents::Query OrdiniRecenti::elenco() const {
    return QueryOrdiniRecenti(tipoDoc_->Value().toString(), cliFor_->Value().toString(),
                              AncheNonCodificati()->isChecked());
}

documents::Query OrdiniRecenti::dettaglio(const QString& codice) const {
    return QueryDettaglioOrdini(tipoDoc_->Value().toString(), cliFor_->Value().toString(), codice);
}

void OrdiniRecenti::GrigliaDettaglio_Trovato() {
    mRecordSet* rs = GrigliaDettaglio()->Rs();
    // With no result, or a position past the last row, there is nothing to copy and no question is
    // asked. A No to the question leaves the window open for another pick.
    if (!rs || rs->Eof())
        return;
    if (platform::dialogs().message(kDomandaOrdineRecente, ge_.captionPrincipale(), platform::Buttons::YesNo,
                                    platform::Icon::None, 1) != platform::Answer::Yes)
        return;
    CopiaOrdineRecente(ordine_, documents::RigaRecente::daRecord(*rs));
    accept();
}

} // namespace orders
