#pragma once
// A job (Commesse) as a plain model with no widget: its header by column name, its planned-cost rows (Commesse_R)
// held as work rows until the save, the save and the deletion. The job window shows the model and forwards each user
// action to one operation; the tests call the same operations.
//
// The model asks nothing itself: questions and notices go to its Interlocutore, refusals come back with their text.
//
//     jobs::Commessa c(ge, db);
//     c.nuova(true);                       // as "Nuovo", answering Yes to the three standard rows
//     c.testata()["Cliente"] = "C001";
//     c.nuovaRiga();                       // as "Nuova Riga"
//     c.impostaProdotto("ART1");           // the item field's found event: unit, description, proposed cost
//     c.rigaAperta().Quantita = Money::fromUnits(2);
//     c.confermaRiga();                    // "Conferma Riga"
//     const auto esito = c.registra();     // numbered under the lock, in one transaction

#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/rows/ModelloRighe.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;

namespace jobs {

// Job states (StatoCommesse).
inline const QString kStatoNuova = QStringLiteral("00");
inline const QString kStatoOrdinato = QStringLiteral("10");
inline const QString kStatoArrivato = QStringLiteral("20");
inline const QString kStatoUtilizzato = QStringLiteral("30");
inline const QString kStatoChiusa = ledger::kCommessaChiusa.toString();

// PosiCommessa of a document row that is no plan row: a stock movement outside the plan, a row billing the job.
inline constexpr qint32 kPosiFuoriPreventivo = 88888;
inline constexpr qint32 kPosiFatturazione = 99999;

inline const QString kDomandaRigheStandard =
    QStringLiteral("Creo automaticamente righe per 'materiale vario' e 'manodopera");
inline const QString kDomandaProdottoGiaInserito = QStringLiteral("prodotto già inserito: lo inserisco ugualmente");
inline const QString kDomandaEliminaRiga = rows::kDomandaEliminaRiga;
inline const QString kDomandaEliminaDocumento = rows::kDomandaEliminaDocumento;
inline const QString kAvvisoRigaMovimentata =
    QStringLiteral("già ordinato o movimentato: le variazioni o eliminazione della riga possono creare discordanze con "
                   "ordini fornitore e movimentazione magazzino");
inline const QString kAvvisoCommessaMovimentata =
    QStringLiteral("già ordinato o movimentato: l'eliminazione può creare discordanze con ordini fornitore e "
                   "movimentazione magazzino");
inline const QString kDomandaForzaUt =
    QStringLiteral("La casella 'totalmente utilizzato' viene aggiornata automaticamente quando si registrano i "
                   "prelievi di magazzino\r\nsi vuole comunque forzarla");

// One planned-cost row. `num` identifies the row among the work rows; it is never stored.
struct RigaCommessa {
    qint32 num = 0;
    qint32 Posi = 0;
    QString CodiceRiga, Descrizione, um;
    Money Quantita, Prezzo; // Prezzo: the planned unit cost
    bool Ut = false;        // all used
    Money importo() const;  // quantity x planned cost
};
using RigheCommessa = std::vector<RigaCommessa>;

// The rows, the open row, the held header and the row operations are the base's; the model adds the standard rows,
// the item's proposals, the copy of a bill of materials and the save.
class Commessa final : public rows::ModelloRighe<RigaCommessa> {
public:
    Commessa(Globale& ge, Mdb& db);
    ~Commessa() override; // where the held header's type is known

    // ---- state
    bool aperta() const { return aperta_; }
    bool aperto() const override { return aperta_; }
    bool nuovaCommessa() const { return nuova_; }
    qint32 numero() const { return testata().value(QStringLiteral("NumDoc")).toInt(); }
    qint32 numeroSalvato() const override { return numeroSalvato_; } // the job last saved or deleted

    // ---- the job
    // A new job dated today, state "00", quantity 1; with the three standard rows (material, labour, other costs).
    void nuova(bool righeStandard);
    // The stored job; its header stays held while it is open, so another workstation cannot open it. A refusal with
    // an empty text: no such job, or held elsewhere (the library has said so).
    quendal::Esito apri(qint32 numero);
    void pulisci() override; // no job; the stored header let go

    // ---- rows
    quendal::Esito nuovaRiga() override; // position: highest + 10, quantity 1
    // The item field's found event: on a new row the item's unit, description and proposed cost.
    void impostaProdotto(const QString& codice);
    // The open stored row is named by a supplier-order or document row (kAvvisoRigaMovimentata).
    bool rigaMovimentata() const;
    QString avvisoRiga() const override;
    // The open stored row's "all used" differs from its work row: the window asks kDomandaForzaUt, and on No puts
    // the work row's value back.
    bool utForzato() const;
    bool utMemorizzato() const;
    // A plan row written at once: the standard rows and the copy of a bill of materials. An item code not in the
    // archive is created with that description by the save, in its transaction.
    void aggiungeRiga(qint32 posi, const QString& codice, const QString& descrizione, const QString& um,
                      const Money& quantita, const Money& costo);
    // One plan row per component of the first level of `prodotto`'s bill, in the bill's order, after the last
    // position: the component's quantity for one unit, its last cost of the year (its typed cost when that is 0),
    // its description and unit. Nothing is merged with rows already planned; an empty code copies nothing.
    void copiaDistinta(const QString& prodotto);

    // ---- save and deletion
    // Number (new job), rows with the job's date and customer, missing item codes and header in one transaction
    // under the jobs' lock; any failure rolls all back and is returned. Leaves the job closed.
    quendal::Esito registra() override;
    // The stored job is named by a supplier-order or document row (kAvvisoCommessaMovimentata).
    bool commessaMovimentata() const;
    QString avvisoEliminazione() const override;
    // After kDomandaEliminaDocumento: refused while documents, orders or journal rows name the job; otherwise rows
    // and header in one transaction, then `eliminaPdf`.
    quendal::Esito elimina() override;
    std::function<void()> eliminaPdf;
    // The attached PDF of the saved job filed under the header's ID, after the commit.
    std::function<void(qint32 id, const QString& titolo, const QString& soggetto, const QString& paroleChiave)>
        archiviaPdf;

private:
    // A new row planning an item already planned is kept only if the user says so.
    quendal::Esito completaRiga(RigaCommessa& r) override;

    bool aperta_ = false;
    bool nuova_ = false;
    qint32 numeroSalvato_ = 0;
    QMap<QString, QString> articoliDaCreare_; // item code -> description
};

// The stored rows of a job, in position order.
RigheCommessa leggeRighe(Mdb& db, qint32 numero);
// The row at the current record of a recordset over Commesse_R.
RigaCommessa leggeRiga(mRecordSet& rs);
// The planned cost an item proposes: its typed cost with PropongoCostoDigitato, otherwise its last cost, or the typed
// cost when it has none.
Money costoProposto(Globale& ge, Mdb& db, const QString& codice);

} // namespace jobs
