/*
 * Collects the history of one customer or supplier as a list of branches, each with a key, a
 * title, a flag telling whether it holds anything, and its entries. StoricoCliFor adds the
 * branches in a fixed order, leaving out those whose window the caller may not see, and Albero
 * runs the queries that list documents. An entry's key is a label padded to a fixed width followed
 * by the identity of what it opens. EtichettaVoce, DocumentoDaVoce and OrdineDaVoce take such a
 * key apart again, so they must change together with the code that builds it.
 */
#include "Contabilita/parties/StoricoCliFor.h"

#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/SaldoConto.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <QDate>

namespace parties {

namespace {

// Width of the label at the start of an entry's key. A new label must fit in it, or the identity
// no longer starts where the readers cut; the longest now, such as "ORDCLISIT", has 9 characters.
constexpr int kLunEtichetta = 10;

// The windows whose rights give each branch (the orders' windows are named as their tables).
const char* const kFinestraScadenze = "STScadenzePerConto";
const char* const kFinestraMovimenti = "STMovimentiPerConto";
const char* const kFinestraDocumenti = "FattureCli";
const char* const kFinestraCommesse = "Commesse";

// A null or invalid date gives an empty text.
QString data(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A null number gives "0", not an empty text.
QString numero(const QVariant& v) {
    return QString::number(v.toLongLong());
}

using corvasto::esiste;

// Copies the current row, so an entry is made from values that no longer depend on the record
// set's position. The map compares names with their case: they must be looked up as the record set
// spells them.
QVariantMap riga(mRecordSet& rs) {
    QVariantMap r;
    auto& campi = rs.mFields();
    for (int i = 0; i < campi.Count(); ++i)
        r.insert(campi.Item(i).Name(), campi.Item(i).Value());
    return r;
}

// " n.12 del 05/03/2024 rif." and the key, the text of an order, offer or job.
QString testoOrdine(const QVariantMap& r, const QString& riferimento) {
    QString t = QStringLiteral(" n.") + numero(r.value(QStringLiteral("NumDoc"))) + QStringLiteral(" del ") +
                data(r.value(QStringLiteral("Dt"))) + u' ' + riferimento;
    // The key is optional, and its word is left out with it.
    if (const QString chiave = r.value(QStringLiteral("Chiave")).toString(); !chiave.isEmpty())
        t += QStringLiteral(" chiave ") + chiave;
    return t;
}

// Holds references to the program state and the database, so it must not outlive the call that
// made it; StoricoCliFor keeps it as a local.
class Albero {
public:
    Albero(Globale& ge, Mdb& db, const QString& cfp, const QString& codice)
        : ge_(ge), db_(db), cfp_(cfp), codice_(codice) {}

    // chiave("COMM", "12") gives "COMM", six spaces and "12". Without an identity the key is the
    // padded label alone.
    QString chiave(const char* etichetta, const QString& identita = {}) const {
        return ge_.RiempieDiSpaziDx(QString::fromLatin1(etichetta), kLunEtichetta) + identita;
    }

    // A branch listing the rows of `sql`, each entry made by `voce`.
    template <class F>
    RamoStorico elenco(const QString& chiaveRamo, const QString& testo, const QString& sql, const QVariantList& valori,
                       F voce) {
        // `voce` is called once for each row, in the order of the query. `pieno` follows from the
        // entries, so a query without rows gives a branch that is present but marked empty.
        RamoStorico ramo{chiaveRamo, testo, false, {}};
        auto rs = db_.OpenRecordSet(sql, valori, true, true);
        for (; !rs->Eof(); rs->MoveNext())
            ramo.voci.push_back(voce(riga(*rs)));
        rs->mClose();
        ramo.pieno = !ramo.voci.empty();
        return ramo;
    }

    // The label joins kind and side: "ORDCLI" for customer orders, "OFFFOR" for supplier offers,
    // with an "x" in front for the branch itself. Any type other than kTipoOrdine counts as an
    // offer. The table name is put into the SQL text, so it must be a literal; type and party code
    // are bound.
    RamoStorico ordini(const char* tabella, const char* lato, const QString& tipo, const QString& testo) {
        const QString etichetta =
            (tipo == ledger::kTipoOrdine ? QStringLiteral("ORD") : QStringLiteral("OFF")) + QString::fromLatin1(lato);
        RamoStorico ramo = elenco(
            u'x' + etichetta, testo,
            QStringLiteral("SELECT NumDoc, Dt, Riferim, Chiave FROM %1 WHERE TipoDoc = ? AND CliFor = ? "
                           "ORDER BY NumDoc")
                .arg(QString::fromLatin1(tabella)),
            {tipo, codice_}, [&](const QVariantMap& r) {
                // The byte array behind constData() lives until the end of this whole expression,
                // long enough for chiave to copy the label.
                return VoceStorico{chiave(etichetta.toLatin1().constData(), numero(r.value(QStringLiteral("NumDoc")))),
                                   testoOrdine(r, r.value(QStringLiteral("Riferim")).toString())};
            });
        // The status of the orders comes first, when there are orders.
        if (tipo == ledger::kTipoOrdine && ramo.pieno)
            ramo.voci.insert(ramo.voci.begin(), VoceStorico{chiave((etichetta + QStringLiteral("SIT")).toLatin1()),
                                                            QStringLiteral(" SITUAZIONE ORDINI")});
        return ramo;
    }

    Globale& ge_;
    Mdb& db_;
    QString cfp_;
    QString codice_;
};

} // namespace

// Due dates are read from `scad`, everything else from `db`. A permitted branch is returned even
// when it has nothing in it, with `pieno` false, so the caller can still show its title.
std::vector<RamoStorico> StoricoCliFor(Globale& ge, Mdb& db, Mdb& scad, const QString& cfp, const QString& codice,
                                       const std::function<bool(const QString&)>& consentita) {
    Albero a(ge, db, cfp, codice);
    std::vector<RamoStorico> rami;
    const QString anno = QString::number(ge.Anno);
    // Without a `consentita` function every branch is allowed.
    const auto vede = [&](const char* finestra) { return !consentita || consentita(QLatin1String(finestra)); };

    // Due dates still open: state below "30", compared as text.
    if (vede(kFinestraScadenze)) {
        RamoStorico scadenze{QStringLiteral("xSCAD"), QStringLiteral("SITUAZIONE SCADENZE PAGAMENTO"), false, {}};
        // As a text comparison, state "10" counts as open and "4" does not, since "4" sorts after
        // "30". A null state does not match either. One row is enough, because the branch has a
        // single entry whatever the number of due dates.
        scadenze.pieno = esiste(scad,
                                QStringLiteral("SELECT 1 FROM Scadenze WHERE CFP = ? AND Conto = ? AND "
                                               "Stato < '30' LIMIT 1"),
                                {cfp, codice});
        if (scadenze.pieno)
            scadenze.voci.push_back({a.chiave("SCAD"), QStringLiteral("Scadenze")});
        rami.push_back(scadenze);
    }

    if (vede(kFinestraMovimenti)) {
        RamoStorico anno0{
            QStringLiteral("xMOVANNO") + anno, QStringLiteral("MOVIMENTI CONTABILI ANNO ") + anno, false, {}};
        anno0.pieno =
            esiste(db, QStringLiteral("SELECT 1 FROM Movimenti WHERE Anno = ? AND CFP = ? AND Conto = ? LIMIT 1"),
                   {ge.Anno, cfp, codice});
        if (anno0.pieno)
            anno0.voci.push_back({a.chiave("MOVANNO"), QStringLiteral("Movimenti contabili")});
        // Looked up whether or not the year has movements, so a title can show a balance above an
        // empty branch. A zero balance leaves the title as it is.
        if (const Money saldo = ledger::leggeSaldoConto(ge, db, codice, cfp, ge.Anno).saldo(); !saldo.isZero())
            anno0.testo += QStringLiteral("   (SALDO ") + paymentterms::ImportoTesto(saldo) + u')';
        rami.push_back(anno0);

        RamoStorico precedenti{
            QStringLiteral("xMOVPREC"), QStringLiteral("MOVIMENTI CONTABILI ANCHE ANNI PRECEDENTI"), false, {}};
        // Looks strictly before the current year: when all movements belong to this year the
        // branch stays empty, as the one above already covers them.
        precedenti.pieno =
            esiste(db, QStringLiteral("SELECT 1 FROM Movimenti WHERE Anno < ? AND CFP = ? AND Conto = ? LIMIT 1"),
                   {ge.Anno, cfp, codice});
        if (precedenti.pieno)
            precedenti.voci.push_back({a.chiave("MOVPREC"), QStringLiteral("Movimenti contabili")});
        rami.push_back(precedenti);
    }

    // One branch per document type of the side.
    std::vector<std::pair<QString, QString>> tipi;
    // The types are read in full and the record set closed before the documents of each are
    // queried. Without the right, the list stays empty and the loop below adds no branch.
    if (vede(kFinestraDocumenti)) {
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione FROM TipiFattureCli WHERE CFP = ? ORDER BY "
                                                  "Cod"),
                                   {cfp}, true);
        for (; !rs->Eof(); rs->MoveNext())
            tipi.emplace_back(rs->value(QStringLiteral("Cod")).toString(),
                              rs->value(QStringLiteral("Descrizione")).toString());
        rs->mClose();
    }
    for (const auto& [tipo, descrizione] : tipi)
        rami.push_back(a.elenco(
            QStringLiteral("xDOC") + tipo, tipo + u' ' + descrizione,
            QStringLiteral("SELECT Anno, NumDoc, Dt, TipoDoc, NumDocCarico, DtDocCarico, Chiave FROM FattureCli WHERE "
                           "TipoDoc = ? AND CFP = ? AND CliFor = ? ORDER BY Anno, NumDoc"),
            {tipo, cfp, codice}, [&](const QVariantMap& r) {
                const QString annoDoc = numero(r.value(QStringLiteral("Anno")));
                QString testo = QStringLiteral("n.") + numero(r.value(QStringLiteral("NumDoc"))) +
                                QStringLiteral(" del ") + data(r.value(QStringLiteral("Dt"))) + QStringLiteral("  (") +
                                annoDoc + u')';
                if (const QString carico = items::RiferimentoCarico(r); !carico.isEmpty())
                    testo += QStringLiteral("  estremi doc. ") + carico;
                if (const QString chiave = r.value(QStringLiteral("Chiave")).toString(); !chiave.isEmpty())
                    testo += QStringLiteral(" chiave ") + chiave;
                // Year in 4 digits, number in 6, then the type: document 12 of 2024 with type "AB"
                // has the identity "2024000012AB". The type comes last because its length may
                // vary. DocumentoDaVoce cuts at these positions, so the number has to fit in six
                // digits.
                return VoceStorico{
                    a.chiave("DOC", annoDoc.rightJustified(4, u'0') +
                                        ge.RiempieDiZeriSx(r.value(QStringLiteral("NumDoc")).toLongLong(), 6) +
                                        r.value(QStringLiteral("TipoDoc")).toString()),
                    testo};
            }));

    // The side is compared without regard to case. A value that is neither C nor F gets no
    // branches for orders, offers or jobs.
    if (cfp.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0) {
        if (vede("OrdiniCli")) {
            rami.push_back(a.ordini("OrdiniCli", "CLI", QStringLiteral("O"), QStringLiteral("ORDINI CLIENTE")));
            rami.push_back(a.ordini("OrdiniCli", "CLI", QStringLiteral("F"), QStringLiteral("OFFERTE CLIENTE")));
        }
        // Jobs have a right of their own, separate from the customer orders, and are found by
        // customer code alone, without a document type.
        if (vede(kFinestraCommesse))
            rami.push_back(a.elenco(QStringLiteral("xCOMM"), QStringLiteral("COMMESSA"),
                                    QStringLiteral("SELECT NumDoc, Dt, Riferim, Chiave FROM Commesse WHERE Cliente = ? "
                                                   "ORDER BY NumDoc"),
                                    {codice}, [&](const QVariantMap& r) {
                                        return VoceStorico{
                                            a.chiave("COMM", numero(r.value(QStringLiteral("NumDoc")))),
                                            testoOrdine(r, r.value(QStringLiteral("Riferim")).toString())};
                                    }));
    } else if (cfp.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0 && vede("OrdiniFor")) {
        rami.push_back(a.ordini("OrdiniFor", "FOR", QStringLiteral("O"), QStringLiteral("ORDINI FORNITORE")));
        rami.push_back(a.ordini("OrdiniFor", "FOR", QStringLiteral("F"), QStringLiteral("OFFERTE FORNITORE")));
    }
    return rami;
}

// "ORDCLI    12" gives "ORDCLI". Meant for the keys of entries: those of the branches, such as
// "xMOVANNO2024", are not padded and would be cut in the middle.
QString EtichettaVoce(const QString& chiave) {
    return chiave.left(kLunEtichetta).trimmed();
}

// "DOC", seven spaces and "2024000012AB" give year 2024, number 12 and type "AB"; toLongLong drops
// the leading zeros. A key without an identity gives 0, 0 and an empty type.
DocumentoVoce DocumentoDaVoce(const QString& chiave) {
    const QString id = chiave.mid(kLunEtichetta);
    return {id.left(4).toInt(), id.mid(4, 6).toLongLong(), id.mid(10)};
}

// "OFFFOR    7" gives type "F" and number 7. Any label that does not start with "OFF" comes back
// as "O", and the orders' status entry, which has no identity, as number 0. The label therefore
// has to be checked first where such entries can occur.
OrdineVoce OrdineDaVoce(const QString& chiave) {
    const QString etichetta = EtichettaVoce(chiave);
    return {etichetta.startsWith(QLatin1String("OFF")) ? QStringLiteral("F") : QStringLiteral("O"),
            chiave.mid(kLunEtichetta).toLongLong()};
}

} // namespace parties
