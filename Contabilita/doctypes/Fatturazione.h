#pragma once
// The row amount of documents and orders, the discounts and VAT-free price it starts from, the price proposed for a
// customer's row and the links of document rows to order rows. Plain routines with no widget and no state between
// calls, shared by the document, order and job windows and by every run that builds rows without a user.

#include "platform/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class Globale;
class Mdb;
class mRecordSet;
class QWidget;

namespace doctypes {

// ---- row amount

struct DatiImporto {
    Money Quantita;
    Money Prezzo;
    Money Sc1, Sc2, Sc3; // percentages, applied one after the other
};

// Quantity times price less the three discounts in chain. The discounted price is kept scaled by 10,000 through
// the chain. Euro: to the cent, cut towards zero or (arrotonda) half away from zero; lire: whole lire, cut towards
// zero. A negative row thus has the same amount as its positive twin, sign apart.
Money ImportoRiga(const DatiImporto& d, bool euro, bool arrotonda);

// The company's choice between cutting and rounding euro row amounts (ArrotImporto), read afresh at every call.
bool ArrotondaImporti(Globale& ge);

// The amount of the current row of a record set (fields Prezzo, Sc1, Sc2, Sc3, Quantita); nothing is written.
Money CalcolaImportoRiga(Globale& ge, mRecordSet& rs);
// The amount of the row editor of `finestra`: reads its fields Prezzo, Sc1, Sc2, Sc3, Quantita and sets Importo.
void AggiornaImportoRiga(Globale& ge, QWidget* finestra);

// ---- discounts and prices

struct Sconti {
    Money Sc1, Sc2, Sc3;
    QString avviso; // to be shown to the user when the customer's third discount had no room
};
// The proposed discount followed by the customer's three, zeros left out, at most three kept.
Sconti UnisceScontiCliente(Globale& ge, Mdb& db, const QString& cliente, Money scontoProposto);

// A VAT-inclusive price brought net of the VAT of `codIva`, half up to the cent; a receipt's price stays as it is.
Money PrezzoNettoIva(Globale& ge, Mdb& db, Money prezzo, const QString& tipoStampa, const QString& codIva);

// ---- price proposal

// Price and the three discounts of `da` onto `a` (rows of documents and orders, and what the price pickers answer).
template <class Da, class A> void CopiaPrezzoSconti(const Da& da, A& a) {
    a.Prezzo = da.Prezzo;
    a.Sc1 = da.Sc1;
    a.Sc2 = da.Sc2;
    a.Sc3 = da.Sc3;
}

struct PropostaPrezzo {
    Money Prezzo;
    Money Sc1, Sc2, Sc3;
    Money Prov; // agent commission, percent
    QString Descrizione;
    QString UM;
    QString CodPrCli; // the customer's own code of the product
    QString CodIva;
    QString Conto;
    QString Fonte;  // where the price comes from, as the label above the price shows it
    QString avviso; // a message to show the user, empty when there is none

    // Onto a row of a document or an order: price, discounts and commission, and each text the source gives.
    template <class Riga> void applicaA(Riga& r) const {
        CopiaPrezzoSconti(*this, r);
        r.Prov = Prov;
        for (auto [campo, valore] : {std::pair{&r.Descrizione, &Descrizione}, std::pair{&r.CodPrCli, &CodPrCli},
                                     std::pair{&r.UM, &UM}, std::pair{&r.CodIva, &CodIva}, std::pair{&r.Conto, &Conto}})
            if (!valore->isEmpty())
                *campo = *valore;
    }
};

// Fills `p` from the first source that has a price for the customer and product: the customer's price list, the
// last order, the campaign, the last offer still valid on `dataDoc`, then the customer's price number. A value that
// the source does not give stays as the caller passed it.
void ProponePrezzoRiga(Globale& ge, Mdb& db, const QString& tipoStampa, const QString& codIvaRiga,
                       const QString& prodotto, const QString& cliente, const QDate& dataDoc, PropostaPrezzo& p);

// The last cost (or the typed one) plus the product's markup, half up to the company's price decimals; 0 without a
// markup. `testo` names the source.
Money PrezzoCostoRicarico(Globale& ge, Mdb& db, const QString& prodotto, QString& testo);

// ---- order links of document rows

// Document rows of side `cfp` linked to order `ordine` lose the link when the order no longer has their position.
void AggiornaCollegamentiOrdine(Mdb& db, qint32 ordine, const QString& cfp, const QList<qint32>& posizioniOrdine);
// Every document row of side `cfp` linked to order `ordine` loses the link; OrdineSaldato stays.
void EliminaCollegamentiOrdine(Mdb& db, qint32 ordine, const QString& cfp);

struct DatoConfrontato {
    QVariant valore;   // always the source's value
    QString messaggio; // empty when the two agree
};
// A header datum taken from another document (an order, a delivery note): the source's value, with the warning to
// show when the document held another one.
DatoConfrontato ConfrontaDatoDocumento(const QString& documento, const QString& dato, qint32 numero,
                                       const QVariant& valoreSorgente, const QVariant& valoreDocumento);

} // namespace doctypes
