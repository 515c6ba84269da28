#pragma once
// Lots and their balance. A lot is a stored load row (CS "C", NL1 not 0, any type but "EI"); an unload row drawing on
// it carries its NL1 in NL2. What is left of a lot is its load less every unload row (CS "S") that names it, whatever
// its item, year, type or warehouse, and less the work rows of the open document that name it when that document
// unloads (its stored rows give way to them). A load or a row that moves no stock takes nothing from a lot, whatever
// its NL2. Every balance of a lot is counted this one way. Nothing is reserved: another workstation may draw on a lot
// before the document is saved.

#include "Contabilita/ledger/ValoreImporto.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class Globale;
class Mdb;

namespace documents {

class Documento;

// What the stored rows drew from the lot whose load has `nl1`.
Money ScaricatoDalLotto(Mdb& db, qint64 nl1);
// The same as an SQL expression over FattureCli_r, for the lot whose NL1 is the expression `nl1` of the outer
// statement (Null when nothing was drawn); `altro` narrows the rows counted (alias "u").
QString SqlScaricatoDalLotto(const QString& nl1, const QString& altro = {});
// The lots of `prodotto` (of warehouse `mag` when given) by their NL1, with what stored rows drew from each: the
// balances of lots already listed, without reading them again.
std::vector<std::pair<qint32, Money>> ScaricatoDaiLottiDi(Mdb& db, const QString& prodotto, const QString& mag);
// The same for several lots in one statement; a lot nothing was drawn from is missing.
QHash<qint64, Money> ScaricatoDaiLotti(Mdb& db, const QList<qint64>& lotti);

struct SaldoLotto {
    QString CodiceRiga, Mag, Lotto;
    qint32 NL1 = 0;
    QDate DtScad; // 01/01/1980: no expiry
    QDate Dt;     // of the load
    Money Carico, Scarico, Rimanenza;
    Money Costo; // of one unit of the load: its amount over its quantity, 0 for a load of no quantity
};

// The lots of `prodotto`, in the order they were loaded; with a warehouse only those loaded into it. Lots with nothing
// left are listed only with `ancheEsauriti`.
std::vector<SaldoLotto> ElencaLotti(const Documento& doc, const QString& prodotto, const QString& mag,
                                    bool ancheEsauriti);
// The lots of each of `prodotti`, exhausted ones too, as ElencaLotti lists them, read together: one list per item,
// in the order of `prodotti`.
std::vector<std::vector<SaldoLotto>> ElencaLottiDi(const Documento& doc, const QStringList& prodotti,
                                                   const QString& mag);

// The word before the lot in a row's description ("LottoN" of the company settings).
QString ParolaLotto(Globale& ge);
// The lot as a description line names it: the text, and its expiry when it has one.
QString TestoLotto(const SaldoLotto& l);

// The barcode readers' check of an unload row of `prodotto` from the lot whose text is `lotto`: among every load with
// that text, the first that still covers `quantita`. Accepted: the open row's description gets the lot line and its
// NL2 the lot. Refused: the text tells why (no such lot, exhausted, not enough left), the row is untouched.
quendal::Esito ControllaLottoScarico(Documento& doc, const QString& prodotto, const QString& lotto, Money quantita,
                                     const QString& parola);

// The lot picker's confirmation of `lotto` for `quantita` into the open row: item, description (the item's own with
// the lot line), quantity and NL2. A quantity above what is left is refused unless the user may force it
// (`puoForzare`), and then only when `conferma` answers yes to `domanda`.
struct SceltaLotto {
    QString prodotto;
    SaldoLotto lotto;
    Money quantita;
    QString parola;
};
inline const QString kDomandaOltreRimanenza =
    QStringLiteral("attenzione quantità superiore alla rimanenza del lotto. Proseguo");
quendal::Esito ConfermaSceltaLotto(Documento& doc, const SceltaLotto& scelta, bool puoForzare,
                                   const std::function<bool(const QString& domanda)>& conferma);
// Only an administrator may unload a lot beyond what is left.
bool PuoForzareLotto(const Globale& ge);

} // namespace documents
