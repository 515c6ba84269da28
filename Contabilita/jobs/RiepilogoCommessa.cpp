/*
 * Gathers everything recorded for a job into one list of display rows with running totals.
 * riepilogoCommessa runs Raccolta's three steps, which append to the same RiepilogoCommessa, so
 * the order of the calls is the order of the list: planned rows with their orders and movements,
 * then movements outside the estimate, then ledger entries. The query functions return plain rows,
 * and Raccolta adds headings, flags and totals. The date range limits movements and ledger
 * entries; planned rows and orders are taken whatever their date. righeFatturate is a separate
 * query that does not feed the summary.
 */
#include "Contabilita/jobs/RiepilogoCommessa.h"

#include "Contabilita/jobs/Commessa.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <functional>

namespace jobs {

namespace {

using orders::dataDb;
using orders::soldiDb;
using orders::testoDb;

using platform::s;

// An invalid date prints as Globale::Dt010180(), so a description never has a gap where the date
// belongs.
QString dataBreve(const QDate& d) {
    return (d.isValid() ? d : Globale::Dt010180()).toString(QStringLiteral("dd/MM/yyyy"));
}

// Calls `f` once per record, and not at all for an empty result. The loop advances the cursor, so
// `f` must not move it, and it has to copy the values it wants to keep because the recordset is
// closed at the end.
void perOgni(Mdb& db, const QString& sql, const QVariantList& parametri, const std::function<void(mRecordSet&)>& f) {
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext())
        f(*rs);
    rs->mClose();
}

// Dates are stored as text, some with a time: a range ends before the day after `al`.
QString inizio(const QDate& dal) {
    return (dal.isValid() ? dal : Globale::Dt010180()).toString(Qt::ISODate);
}

// Used with "<" so that the whole last day counts. For 31 March 2024 it gives "2024-04-01", and a
// stored "2024-03-31 17:20" sorts before that; comparing with "<= 2024-03-31" would lose it.
// Without a valid date the bound is far enough ahead to leave the range open.
QString dopo(const QDate& al) {
    return (al.isValid() ? al.addDays(1) : QDate(9999, 12, 31)).toString(Qt::ISODate);
}

// The account is looked up by code and CFP together; the code alone is not used as the key.
QString descrizioneConto(Globale& ge, Mdb& db, const QVariant& cod, const QVariant& cfp) {
    return testoDb(
        ge.RicTabN(db, s("ContiClientiFornitori"), s("Cod"), testoDb(cod), s("Descrizione"), s("CFP"), testoDb(cfp)));
}

// Holds the job number and date range shared by the steps of one summary. It refers to ge and db
// without owning them, so it is meant to live no longer than the call that creates it.
class Raccolta {
public:
    Raccolta(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al)
        : ge_(ge), db_(db), numero_(numero), dal_(dal), al_(al) {}

    // For each planned row, appends the estimate, its orders, its arrivals, its uses and then a
    // separator. The amounts are added to the totals in the same pass, so calling it twice on one
    // summary would double them.
    void pianificate(RiepilogoCommessa& r) {
        for (const RigaCommessa& p : leggeRighe(db_, numero_)) {
            RigaMovimento m;
            m.OrdArrUt = s("Previsione");
            m.genere = RigaMovimento::Genere::Previsione;
            m.Descrizione = p.Descrizione;
            m.CodiceRiga = p.CodiceRiga;
            m.um = p.um;
            m.Quantita = p.Quantita;
            m.Costo = p.Prezzo;
            m.Importo = p.importo();
            m.Posi = p.Posi;
            r.righe.push_back(m);
            r.totali.Previsione += m.Importo;
            // Taken by value because the kind is cleared before the row is stored.
            for (RigaMovimento o : ordiniRigaCommessa(ge_, db_, numero_, p.Posi)) {
                if (o.TipoDoc != ledger::kTipoOrdine)
                    continue;      // a request for offer orders nothing
                o.TipoDoc.clear(); // the list's kind column is for documents
                r.righe.push_back(o);
                r.totali.Ordinato += o.Importo;
            }
            movimenti(r, p.Posi, ledger::kCarico.toString(), r.totali.Arrivato, false);
            movimenti(r, p.Posi, ledger::kScarico.toString(), r.totali.Utilizzato, false);
            // A line of dashes closes the group. It is an ordinary row of the list, so code that
            // walks `righe` meets it among the real movements; its amount is not added to a total.
            RigaMovimento sep;
            sep.OrdArrUt = QString(12, u'-');
            sep.Descrizione = QString(99, u'-');
            sep.CodiceRiga = QString(18, u'-');
            r.righe.push_back(sep);
        }
    }

    // Movements booked on the job under kPosiFuoriPreventivo rather than under a planned row. They
    // go into the same Arrivato and Utilizzato totals as the planned ones.
    void fuoriPreventivo(RiepilogoCommessa& r) {
        movimenti(r, kPosiFuoriPreventivo, ledger::kCarico.toString(), r.totali.Arrivato, true);
        movimenti(r, kPosiFuoriPreventivo, ledger::kScarico.toString(), r.totali.Utilizzato, true);
    }

    void contabili(RiepilogoCommessa& r, ModoContabile modo) {
        // By section, the only filter is a non-zero amount on the side in question. An entry with
        // both ImpoDare and ImpoAvere therefore appears in both lists, once with each amount.
        if (modo == ModoContabile::PerSezione) {
            movimentiContabili(
                r, s(" AND m.ImpoDare <> 0"), {},
                s("             ====== IMPORTI 'DARE' REGISTRATI IN CONTABILITA' ======"),
                [](Money d, Money) { return d; }, r.totali.Dare);
            movimentiContabili(
                r, s(" AND m.ImpoAvere <> 0"), {},
                s("             ====== IMPORTI 'AVERE' REGISTRATI IN CONTABILITA' ======"),
                [](Money, Money a) { return a; }, r.totali.Avere, true);
            return;
        }
        // For the invoice rows the amount may stand on either side, so both are added: 0 and 100
        // give 100.
        const auto somma = [](Money d, Money a) { return d + a; };
        // IFNULL makes a missing Riva count as empty, which also drops rows whose article has
        // none. The "?" receives "C" for FattVend and "F" for FattAcq.
        const QString fattura = s(" AND IFNULL(a.Riva, '') <> '' AND m.TIPORIGA = 5 AND m.CFP = ?");
        movimentiContabili(r, fattura, {s("C")}, {}, somma, r.totali.FattVend);
        movimentiContabili(r, fattura, {s("F")}, {}, somma, r.totali.FattAcq);
        // By type, the Dare and Avere lists take only TIPORIGA 0, so the invoice rows above are
        // not counted twice. Rows of other types, or of TIPORIGA 5 without Riva, enter none of the
        // four lists.
        movimentiContabili(
            r, s(" AND m.TIPORIGA = 0 AND m.ImpoDare <> 0"), {}, {}, [](Money d, Money) { return d; }, r.totali.Dare);
        movimentiContabili(
            r, s(" AND m.TIPORIGA = 0 AND m.ImpoAvere <> 0"), {}, {}, [](Money, Money a) { return a; }, r.totali.Avere,
            true);
    }

private:
    // Appends the movements of one plan position and one direction, adding their amounts to
    // `totale`, which is a reference into the summary's own totals.
    void movimenti(RiepilogoCommessa& r, qint32 posi, const QString& cs, Money& totale, bool fuori) {
        const std::vector<RigaMovimento> righe = movimentiCommessa(ge_, db_, numero_, posi, cs, dal_, al_);
        // The heading is written only when rows follow it.
        if (fuori && !righe.empty()) {
            RigaMovimento h;
            h.Descrizione =
                QString(18, u' ') + (cs == ledger::kCarico ? s("======== ARRIVATO FUORI PREVENTIVO ========")
                                                           : s("======== UTILIZATO FUORI PREVENTIVO ========"));
            r.righe.push_back(h);
        }
        for (RigaMovimento m : righe) {
            m.fuoriPreventivo = fuori;
            if (fuori) {
                // Outside the estimate no planned row above says what the goods are, so the
                // movement's own description goes first and the document reference moves to the
                // second line.
                m.Descrizione = m.Descrizione2 + s("\r\n") + m.Descrizione;
                m.Descrizione2.clear();
            } else {
                // Under a planned row the unit column is left blank; the movement's unit is still
                // available in umDocumento.
                m.um.clear();
            }
            r.righe.push_back(m);
            totale += m.Importo;
        }
    }

    // `condizione` and `valori` go unchanged to the query, and `importo` picks the amount from the
    // two sides. `avere` marks the rows as credit-side for whoever shows them; an empty
    // `intestazione` leaves the heading out.
    void movimentiContabili(RiepilogoCommessa& r, const QString& condizione, const QVariantList& valori,
                            const QString& intestazione, const std::function<Money(Money, Money)>& importo,
                            Money& totale, bool avere = false) {
        const std::vector<RigaMovimento> righe =
            righeContabiliCommessa(ge_, db_, numero_, dal_, al_, condizione, valori, importo);
        if (!intestazione.isEmpty() && !righe.empty()) {
            RigaMovimento h;
            h.Descrizione = intestazione;
            r.righe.push_back(h);
        }
        for (RigaMovimento m : righe) {
            m.avere = avere;
            r.righe.push_back(m);
            totale += m.Importo;
        }
    }

    Globale& ge_;
    Mdb& db_;
    qint32 numero_;
    QDate dal_, al_;
};

} // namespace

// Builds three lines: the counter-account or the reason, the account, and the entry's text. The
// recordset must supply Riva, Causale, Conto, CFP, ContoControp, CFPControp and Descrizione; with
// `elenco` false it also needs NumDoc, Anno, NProt and DtArticolo. `elenco` puts the code before
// account descriptions and leaves out the article reference.
QString DescriveRegistrazioneCommessa(Globale& ge, Mdb& db, mRecordSet& rs, bool elenco) {
    const auto conto = [&](const QVariant& cod, const QVariant& cfp) {
        const QString descrizione = descrizioneConto(ge, db, cod, cfp);
        return elenco ? testoDb(cod) + u' ' + descrizione : descrizione;
    };
    const QString riva = testoDb(rs.value(s("Riva")));
    const QString causale = testoDb(rs.value(s("Causale")));
    // Without Riva the first line is the reason code with its description; with Riva it is the
    // counter-account.
    const QString prima =
        riva.isEmpty() ? causale + u' ' + testoDb(ge.RicTabN(db, s("Causali"), s("Cod"), causale, s("Descrizione")))
                       : conto(rs.value(s("ContoControp")), rs.value(s("CFPControp")));
    QString terza = testoDb(rs.value(s("Descrizione")));
    if (!elenco) {
        if (!riva.isEmpty())
            terza += s(" prot.") + QString::number(rs.value(s("NProt")).toInt());
        // For protocol 7, article 15 of 5 March 2024, the text ends with " prot.7 art.15 del
        // 05/03/2024 (2024)"; the protocol part appears only when Riva is filled.
        terza += s(" art.") + QString::number(rs.value(s("NumDoc")).toInt()) + s(" del ") +
                 dataBreve(dataDb(rs.value(s("DtArticolo")))) + s(" (") + QString::number(rs.value(s("Anno")).toInt()) +
                 u')';
    }
    return prima + s("\r\n") + conto(rs.value(s("Conto")), rs.value(s("CFP"))) + s("\r\n") + terza;
}

// A CommesseVecchioSistema setting whose number is not 0 selects the grouping by section.
ModoContabile modoContabile(Globale& ge) {
    return paymentterms::NumeroIniziale(ge.readinifile(s("config"), s("CommesseVecchioSistema"), ge.dbx)) != 0
               ? ModoContabile::PerSezione
               : ModoContabile::PerTipo;
}

// Returns every kind of supplier document tied to the plan row, requests included, with TipoDoc
// filled so that the caller can choose; pianificate keeps only the orders. The left join keeps a
// row whose header is not found, though its supplier code is then null.
std::vector<RigaMovimento> ordiniRigaCommessa(Globale& ge, Mdb& db, qint32 numero, qint32 posi) {
    std::vector<RigaMovimento> out;
    perOgni(db,
            s("SELECT r.TipoDoc, r.NumDoc, r.Posi, r.Dt, r.CodiceRiga, r.UM, r.Quantita, r.Prezzo, r.DataConsPrev, "
              "o.CliFor "
              "FROM OrdiniFor_r r LEFT JOIN OrdiniFor o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc "
              "WHERE r.Commessa = ? AND r.PosiCommessa = ? ORDER BY r.Dt, r.num"),
            {numero, posi}, [&](mRecordSet& rs) {
                RigaMovimento m;
                m.OrdArrUt = s("Ordine ");
                m.TipoDoc = testoDb(rs.value(s("TipoDoc")));
                m.NumDoc = rs.value(s("NumDoc")).toInt();
                m.Dt = dataDb(rs.value(s("Dt")));
                m.genere = RigaMovimento::Genere::Ordine;
                m.DtCons = dataDb(rs.value(s("DataConsPrev")));
                m.fornitore =
                    testoDb(ge.RicTabN(db, s("Fornitori"), s("Cod"), testoDb(rs.value(s("CliFor"))), s("RagSoc1")));
                m.umDocumento = testoDb(rs.value(s("UM")));
                m.Descrizione = s("n.ord.") + QString::number(m.NumDoc) + s(" del ") + dataBreve(m.Dt) +
                                s(" dt.cons.prev.") + dataBreve(m.DtCons) + u' ' + m.fornitore;
                m.CodiceRiga = testoDb(rs.value(s("CodiceRiga")));
                m.Quantita = soldiDb(rs.value(s("Quantita")));
                m.Costo = soldiDb(rs.value(s("Prezzo")));
                // The order amount is quantity times price: 4 at 2.50 gives 10.
                m.Importo = m.Quantita.times(m.Costo);
                m.Posi = rs.value(s("Posi")).toInt();
                out.push_back(m);
            });
    return out;
}

// `cs` selects the records and also sets their label: kCarico gives arrivals, and any other value
// is labelled as use. The ID in the sort keeps movements of the same day in a fixed order.
std::vector<RigaMovimento> movimentiCommessa(Globale& ge, Mdb& db, qint32 numero, qint32 posi, const QString& cs,
                                             const QDate& dal, const QDate& al) {
    std::vector<RigaMovimento> out;
    const bool arrivo = cs == ledger::kCarico;
    perOgni(db,
            s("SELECT * FROM FattureCli_r WHERE Commessa = ? AND PosiCommessa = ? AND CS = ? AND Dt >= ? AND "
              "Dt < ? ORDER BY Dt, ID"),
            {numero, posi, cs, inizio(dal), dopo(al)}, [&](mRecordSet& rs) {
                RigaMovimento m;
                m.OrdArrUt = arrivo ? s("Arrivato") : s("Utilizzato");
                m.genere = arrivo ? RigaMovimento::Genere::Arrivo : RigaMovimento::Genere::Utilizzo;
                m.umDocumento = testoDb(rs.value(s("UM")));
                m.TipoDoc = testoDb(rs.value(s("TipoDoc")));
                m.NumDoc = rs.value(s("NumDoc")).toInt();
                m.Anno = rs.value(s("Anno")).toInt();
                m.Dt = dataDb(rs.value(s("Dt")));
                m.Posi = rs.value(s("Posi")).toInt();
                m.CS = testoDb(rs.value(s("CS")));
                m.Ut = rs.value(s("Ut")).toBool();
                m.CodiceRiga = testoDb(rs.value(s("CodiceRiga")));
                m.um = testoDb(rs.value(s("UM")));
                m.Quantita = soldiDb(rs.value(s("Quantita")));
                m.Importo = soldiDb(rs.value(s("Importo")));
                // The unit cost is worked out from the row's amount, so 30 for 4 pieces gives
                // 7.50. A zero quantity gives cost 0 instead of a division by zero.
                m.Costo = m.Quantita.isZero() ? Money() : m.Importo.dividedBy(m.Quantita);
                m.Descrizione =
                    s("tipo/doc.") + m.TipoDoc + u'/' + QString::number(m.NumDoc) + s(" del ") + dataBreve(m.Dt) + u' ';
                // The delivery note number is added for arrivals only, and only when there is one.
                if (const QString ddt = testoDb(rs.value(s("NumDocCarico"))); arrivo && !ddt.isEmpty())
                    m.Descrizione += s(" ddt ") + ddt + u' ';
                m.Descrizione += descrizioneConto(ge, db, rs.value(s("CliFor")), rs.value(s("CFP")));
                // The document reference is in Descrizione and the row's own text in Descrizione2;
                // Raccolta::movimenti relies on this split when it joins them.
                m.Descrizione2 = testoDb(rs.value(s("Descrizione")));
                out.push_back(m);
            });
    return out;
}

// `condizione` is appended to the WHERE clause, so it must start with " AND" and may use the
// aliases m and a. Its placeholders follow the three for job and dates, which is why `valori` is
// added at the end of the parameters.
std::vector<RigaMovimento> righeContabiliCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal,
                                                  const QDate& al, const QString& condizione,
                                                  const QVariantList& valori,
                                                  const std::function<Money(Money dare, Money avere)>& importo) {
    std::vector<RigaMovimento> out;
    QVariantList parametri{numero, inizio(dal), dopo(al)};
    parametri += valori;
    // The date tests on the article reject nulls, so an entry without a matching article is
    // dropped despite the left join.
    perOgni(db,
            s("SELECT m.NumDoc, m.Anno, m.Posi, m.Descrizione, m.ImpoDare, m.ImpoAvere, m.Causale, m.Conto, "
              "m.CFP, m.ContoControp, m.CFPControp, a.NProt, a.Riva, a.Dt AS DtArticolo FROM Movimenti m LEFT "
              "JOIN Articoli a ON m.NumDoc = a.NumDoc AND m.Anno = a.Anno WHERE m.Commessa = ? AND a.Dt >= ? "
              "AND a.Dt < ?") +
                condizione + s(" ORDER BY a.Dt, a.NProt, m.Anno, m.NumDoc, m.Posi"),
            parametri, [&](mRecordSet& rs) {
                RigaMovimento m;
                // For ledger rows this column carries the account code instead of a word such as
                // "Arrivato".
                m.OrdArrUt = testoDb(rs.value(s("Conto")));
                m.genere = RigaMovimento::Genere::Contabile;
                m.Descrizione = DescriveRegistrazioneCommessa(ge, db, rs, false);
                m.Importo = importo(soldiDb(rs.value(s("ImpoDare"))), soldiDb(rs.value(s("ImpoAvere"))));
                m.Dt = dataDb(rs.value(s("DtArticolo")));
                m.NumDoc = rs.value(s("NumDoc")).toInt();
                m.Anno = rs.value(s("Anno")).toInt();
                m.Posi = rs.value(s("Posi")).toInt();
                out.push_back(m);
            });
    return out;
}

RiepilogoCommessa riepilogoCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al,
                                    ModoContabile modo) {
    RiepilogoCommessa r;
    // Job number 0 gives an empty summary without running a query.
    if (numero == 0)
        return r;
    Raccolta raccolta(ge, db, numero, dal, al);
    raccolta.pianificate(r);
    raccolta.fuoriPreventivo(r);
    raccolta.contabili(r, modo);
    return r;
}

// Lists the document rows booked on the job under kPosiFatturazione, a position kept apart from
// the planned rows. Neither date nor direction limits them.
std::vector<RigaFatturata> righeFatturate(Mdb& db, qint32 numero) {
    std::vector<RigaFatturata> out;
    perOgni(db,
            s("SELECT TipoDoc, NumDoc, CliFor, Dt, Descrizione, Quantita, Importo, CodiceRiga, UM FROM FattureCli_r "
              "WHERE Commessa = ? AND PosiCommessa = ? ORDER BY Dt, ID"),
            {numero, kPosiFatturazione}, [&](mRecordSet& rs) {
                // Filled by position, so the order must match the fields of RigaFatturata.
                out.push_back(
                    {testoDb(rs.value(s("TipoDoc"))), rs.value(s("NumDoc")).toInt(), testoDb(rs.value(s("CliFor"))),
                     dataDb(rs.value(s("Dt"))), testoDb(rs.value(s("Descrizione"))), soldiDb(rs.value(s("Quantita"))),
                     soldiDb(rs.value(s("Importo"))), testoDb(rs.value(s("CodiceRiga"))), testoDb(rs.value(s("UM")))});
            });
    return out;
}

} // namespace jobs
