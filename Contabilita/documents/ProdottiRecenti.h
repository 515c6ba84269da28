#pragma once
// The recent-products picker's rules: the items a party received (or sent) in stored documents of one type, each
// with the data of its latest row, the rows of one item, and the copy of a row into the row being edited.

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/SelezioneCarico.h"

namespace documents {

inline const QString kPrezzoDaProdottiRecenti =
    QStringLiteral("il Prezzo e gli altri dati della riga provengono da: prodotti recenti");

// The side of a document type: "C" for customer types, "F" for every other.
QString LatoTipo(Globale& ge, Mdb& db, const QString& tipoDoc);

// One line per item code of the stored rows of `tipoDoc`, `cfp` and `cliFor`: the latest date, and number,
// description, unit, quantity, price and discounts of the row of that date (the highest number and position break a
// tie). Rows without a code form one line only with `ancheNonCodificati`.
Query QueryProdottiRecenti(const QString& tipoDoc, const QString& cfp, const QString& cliFor, bool ancheNonCodificati);
// Every row of one item code (empty: the rows without a code), latest first.
Query QueryDettaglioProdotto(const QString& tipoDoc, const QString& cfp, const QString& cliFor, const QString& codice);

struct RigaRecente {
    QString CodiceRiga, Descrizione, UM;
    Money Prezzo, Sc1, Sc2, Sc3;
    static RigaRecente daRecord(mRecordSet& rs); // a row of the detail list
    // Description, unit, price and discounts into a row of a document or an order; the rest of it stays.
    template <class Riga> void copiaIn(Riga& r) const {
        r.Descrizione = Descrizione;
        r.UM = UM;
        doctypes::CopiaPrezzoSconti(*this, r);
    }
};
// Item, description, unit, price and discounts into the open row; the quantity typed stays.
void CopiaRigaRecente(Documento& doc, const RigaRecente& r);

} // namespace documents
