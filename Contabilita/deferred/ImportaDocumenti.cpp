/*
 * Copies the documents of one type from another company's archive into the open one, header and
 * rows, each in its own transaction under the table lock. A document whose type, number and year
 * are already taken here is skipped, so a run can be repeated after an interruption. The link from
 * a note to its invoice is kept only when both archives hold the same invoice, judged by comparing
 * header and rows as text. That link is settled from either side: when the note arrives after its
 * invoice, and when the invoice arrives after its notes. The structure of both archives is checked
 * before the first write.
 */
#include "Contabilita/deferred/ImportaDocumenti.h"

#include "Contabilita/deferred/ArchivioOrigine.h"
#include "Contabilita/documents/ColonneRiga.h"
#include "platform/Letterale.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <QDate>
#include <QFileInfo>
#include <map>
#include <memory>
#include <optional>

namespace deferred {

using quendal::Rifiuto;

namespace {

using platform::s;

// One list serves both the structure check and the copy, so a column added to it is verified
// before it is read.
const std::vector<const char*>& kCampiRiga = documents::kCopiaImportazione.portate;

// Checked and then copied as they stand, except Fattura, which the import overwrites once the
// invoice is looked up. TipoFattura and AnnoFattura are left out on purpose: an older archive
// lacks them, and listing them here would have it refused. ID is not copied either.
const char* const kCampiTestata[] = {"Anno",
                                     "TipoDoc",
                                     "NumDoc",
                                     "Dt",
                                     "CliFor",
                                     "CFP",
                                     "CausaleMag",
                                     "CS",
                                     "DtDocCarico",
                                     "NumDocCarico",
                                     "Mag",
                                     "Chiave",
                                     "Pagamento",
                                     "Riva",
                                     "ScontoCassa",
                                     "EscludoFatAuto",
                                     "Agente",
                                     "Destinazione",
                                     "Ep",
                                     "DtIncasso",
                                     "RagSoc1Dest",
                                     "RagSoc2Dest",
                                     "IndirizzoDest",
                                     "CapDest",
                                     "LocalitaDest",
                                     "ProvDest",
                                     "CodiceCausaleTrasporto",
                                     "CausaleTrasporto",
                                     "Trasporto",
                                     "Colli",
                                     "Peso",
                                     "Porto",
                                     "Aspetto",
                                     "Vettore1",
                                     "Vettore2",
                                     "DataOra",
                                     "Fattura",
                                     "Fatturo",
                                     "StampoDataOra",
                                     "Varie1",
                                     "Varie2",
                                     "Varie3",
                                     "Varie4"};

// The order links and load numbers are read only to be cleared.
const char* const kCampiAzzerati[] = {"Ordine", "PosiOrdine", "OrdineSaldato", "Progr"};

// A document as both archives can compare it: its header's party and date and its rows as typed.
QStringList impronta(Mdb& d, const QString& tipo, const QVariant& numero, const QVariant& anno) {
    // An empty list means there is no such document. One without rows still gives its header line,
    // so the two cases stay distinct.
    QStringList out;
    auto t = d.OpenRecordSet(s("SELECT CliFor, CFP, Dt FROM FattureCli WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
                             {tipo, numero, anno}, true);
    if (t->Eof()) {
        t->mClose();
        return out;
    }
    // The date goes through ISO text so that both archives give the same form, for example
    // "C001|C|2024-03-05".
    out << t->value(s("CliFor")).toString() + u'|' + t->value(s("CFP")).toString() + u'|' +
               t->value(s("Dt")).toDate().toString(Qt::ISODate);
    t->mClose();
    // The order by Posi matters: the lists are compared element by element, so the same rows read
    // in another order would count as a different document.
    auto r = d.OpenRecordSet(s("SELECT Posi, CodiceRiga, Descrizione, Quantita, Prezzo, Importo FROM FattureCli_r "
                               "WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ? ORDER BY Posi"),
                             {tipo, numero, anno}, true);
    for (; !r->Eof(); r->MoveNext()) {
        QStringList v;
        for (const char* c : {"Posi", "CodiceRiga", "Descrizione", "Quantita", "Prezzo", "Importo"})
            v << r->value(s(c)).toString();
        out << v.join(u'|');
    }
    r->mClose();
    return out;
}

// The company holds the other archive's document as it stands there: it was imported, not merely numbered alike.
bool giaImportato(Mdb& src, Mdb& db, const QString& tipo, const QVariant& numero, const QVariant& anno) {
    // Without the test for empty, a document absent from both archives would give two equal empty
    // lists and pass as imported.
    const QStringList li = impronta(src, tipo, numero, anno);
    return !li.isEmpty() && impronta(db, tipo, numero, anno) == li;
}

// The full key of an invoice. The number alone is not enough, since each document is looked up by
// type, number and year together.
struct Collegamento {
    QString tipo;
    qint32 numero = 0;
    int anno = 0;
};

// The invoice that took the other archive's note: named by type, year and number, or, as older notes keep it, by
// number alone within the note's year and party.
std::optional<Collegamento> fatturaDellaNota(Mdb& src, bool conTipo, const QString& tipoNota, qint32 fattura, int anno,
                                             const QString& cliFor, const QString& tipoFattura, int annoFattura) {
    // Zero means not invoiced; a null Fattura also arrives here as 0.
    if (fattura == 0)
        return std::nullopt;
    // The link is returned as written, without looking for the invoice: the caller's giaImportato
    // fails by itself when the source does not hold it.
    if (conTipo && !tipoFattura.isEmpty())
        return Collegamento{tipoFattura, fattura, annoFattura};
    // The note's own type is excluded because numbers repeat between types: note 12 taken by
    // invoice 12 would otherwise find itself. If several other types match, the first in order of
    // TipoDoc is used.
    auto rs = src.OpenRecordSet(s("SELECT TipoDoc FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND CliFor = ? AND "
                                  "TipoDoc <> ? ORDER BY TipoDoc"),
                                {fattura, anno, cliFor, tipoNota}, true);
    std::optional<Collegamento> c;
    if (!rs->Eof())
        c = Collegamento{rs->value(s("TipoDoc")).toString(), fattura, anno};
    rs->mClose();
    return c;
}

// Notes imported before the invoice that took them arrived not invoiced: now that the invoice is here, they take
// its link again, when they are still the other archive's notes as they stand and no invoice has taken them since.
void ricollegaNote(Mdb& src, Mdb& db, bool conTipo, const QString& tipo, qint32 numero, int anno,
                   const QString& cliFor) {
    // Two ways to name the invoice, joined by OR when the archive has the type columns: the full
    // key, or number, year and party for notes whose TipoFattura is empty. The bound values follow
    // the order of the question marks, seven with the columns and four without, so text and list
    // must change together.
    const QString dalTipo = s("(TipoFattura = ? AND AnnoFattura = ? AND Fattura = ?) OR ");
    auto note = src.OpenRecordSet(s("SELECT TipoDoc, NumDoc, Anno FROM FattureCli WHERE TipoDoc <> ? AND (") +
                                      (conTipo ? dalTipo : QString()) +
                                      (conTipo ? s("(COALESCE(TipoFattura, '') = '' AND ") : s("(")) +
                                      s("Fattura = ? AND Anno = ? AND CliFor = ?))"),
                                  conTipo ? QVariantList{tipo, tipo, anno, numero, numero, anno, cliFor}
                                          : QVariantList{tipo, numero, anno, cliFor},
                                  true);
    for (; !note->Eof(); note->MoveNext()) {
        const QString tipoNota = note->value(s("TipoDoc")).toString();
        const QVariant n = note->value(s("NumDoc")), a = note->value(s("Anno"));
        // A document here that merely shares the note's number differs in party, date or rows, and
        // is left alone.
        if (!giaImportato(src, db, tipoNota, n, a))
            continue;
        // The last condition protects a note already invoiced in this company. The full key is
        // written even when the source named the invoice by number only.
        db.Execute(s("UPDATE FattureCli SET Fattura = ?, TipoFattura = ?, AnnoFattura = ? WHERE TipoDoc = ? AND "
                     "NumDoc = ? AND Anno = ? AND COALESCE(Fattura, 0) = 0"),
                   {numero, tipo, anno, tipoNota, n, a});
    }
    note->mClose();
}

// A template because the lists passed are plain arrays and a vector. An empty result means the
// structure is accepted.
template <class Campi> QString controlla(Mdb& origine, Mdb& ditta, const QString& tabella, const Campi& campi) {
    QStringList nomi;
    for (const char* c : campi)
        nomi << s(c);
    return controllaStruttura(origine, ditta, tabella, nomi);
}

} // namespace

// Refusals before the loop leave the company unchanged; one given from inside it leaves the
// documents already committed in place.
std::variant<Rifiuto, EsitoImportazione> ImportaDocumenti(Globale& ge, Mdb& db, const QString& percorso,
                                                          const QString& password, const QString& tipo) {
    if (tipo.isEmpty())
        return Rifiuto{s("impostare il tipo documento")};
    auto aperto = apreArchivioOrigine(percorso, password, db.NomeDatabase());
    if (auto* rifiuto = std::get_if<Rifiuto>(&aperto))
        return *rifiuto;
    // Owns the source archive until the function returns; src and every recordset opened on it
    // depend on it.
    const std::unique_ptr<ArchivioOrigine> origine = std::move(std::get<std::unique_ptr<ArchivioOrigine>>(aperto));
    Mdb& src = *origine->db;
    for (const QString& errore :
         {controlla(src, db, s("FattureCli"), kCampiTestata), controlla(src, db, s("FattureCli_r"), kCampiRiga),
          controlla(src, db, s("FattureCli_r"), kCampiAzzerati)})
        if (!errore.isEmpty())
            return Rifiuto{s("l'archivio scelto non ha la struttura di un archivio contabile:\n") + errore};

    // Archives of an older structure name a note's invoice by number only.
    const bool conTipo = controllaStruttura(src, db, s("FattureCli"), {s("TipoFattura"), s("AnnoFattura")}).isEmpty();

    EsitoImportazione esito;
    auto testate =
        src.OpenRecordSet(s("SELECT * FROM FattureCli WHERE TipoDoc = ? ORDER BY Anno, NumDoc"), {tipo}, true);
    for (; !testate->Eof(); testate->MoveNext()) {
        const QVariant anno = testate->value(s("Anno")), numero = testate->value(s("NumDoc"));
        try {
            // Declared before the transaction, hence released after it on every way out. The test
            // for an existing document, the choice of NL1 and the inserts all happen under this
            // one lock.
            quendal::TableLock lock(ge, db, s("FATTURECLI"), false);
            if (!lock.held())
                break;
            corvasto::ScopedTransaction tx(*db.engine());
            auto esiste = db.OpenRecordSet(s("SELECT ID FROM FattureCli WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
                                           {tipo, numero, anno}, true);
            const bool presente = !esiste->Eof();
            esiste->mClose();
            // Only the key counts here: a different document with the same type, number and year
            // is skipped too, never overwritten. Nothing has been written yet, so leaving without
            // a commit loses nothing.
            if (presente) {
                ++esito.presenti;
                continue;
            }
            auto testata = db.OpenRecordSet(s("SELECT * FROM FattureCli WHERE ID = 0"));
            testata->AddNew();
            for (const char* c : kCampiTestata)
                testata->setValue(s(c), testate->value(s(c)));
            // A note stays invoiced only when the company holds the very invoice that took it; otherwise the other
            // company's invoice number means nothing here and the note arrives to be invoiced.
            const auto fattura = fatturaDellaNota(src, conTipo, tipo, testate->value(s("Fattura")).toInt(),
                                                  anno.toInt(), testate->value(s("CliFor")).toString(),
                                                  conTipo ? testate->value(s("TipoFattura")).toString() : QString(),
                                                  conTipo ? testate->value(s("AnnoFattura")).toInt() : 0);
            // For a note linked to invoice 40 of 2023, a company whose own invoice 40 has another
            // customer gives false, and the note arrives with Fattura 0.
            const bool collegata = fattura && giaImportato(src, db, fattura->tipo, fattura->numero, fattura->anno);
            // Must follow the copy loop, which has just put the other archive's number in Fattura.
            testata->setValue(s("Fattura"), collegata ? fattura->numero : 0);
            testata->setValue(s("TipoFattura"), collegata ? fattura->tipo : QString());
            testata->setValue(s("AnnoFattura"), collegata ? fattura->anno : 0);
            testata->Update();
            testata->mClose();

            // NL1 is numbered across the whole table, not per document: with a highest value of
            // 500, three rows get 501, 502 and 503. In an empty table the null maximum reads as 0
            // and the first row gets 1.
            auto n = db.OpenRecordSet(s("SELECT MAX(NL1) AS n FROM FattureCli_r"), true);
            qint32 nl1 = n->value(s("n")).toInt();
            n->mClose();
            auto origineRighe = src.OpenRecordSet(
                s("SELECT * FROM FattureCli_r WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ? ORDER BY Posi"),
                {tipo, numero, anno}, true);
            auto righe = db.OpenRecordSet(s("SELECT * FROM FattureCli_r WHERE ID = 0"));
            for (; !origineRighe->Eof(); origineRighe->MoveNext()) {
                righe->AddNew();
                for (const char* c : kCampiRiga)
                    righe->setValue(s(c), origineRighe->value(s(c)));
                righe->setValue(s("NL1"), ++nl1);
                // Set after the copy, so the zeros replace whatever the source row carried: order
                // numbers of the other archive could match unrelated orders here.
                for (const char* c : {"NL2", "NL3", "Ordine", "PosiOrdine", "OrdineSaldato", "Progr"})
                    righe->setValue(s(c), 0);
                righe->Update();
            }
            righe->mClose();
            origineRighe->mClose();
            // Done before the commit, so the invoice and the links of its notes are saved together
            // or not at all.
            ricollegaNote(src, db, conTipo, tipo, numero.toInt(), anno.toInt(), testate->value(s("CliFor")).toString());
            tx.commit();
            lock.commit();
            // Counted only after both commits, so the number given in an interruption message is
            // that of documents really saved.
            ++esito.importati;
        } catch (const corvasto::DbError& e) {
            // The transaction and the lock, local to the try block, have already ended here, so
            // the failed document is not kept. Since documents are read by year and number, the
            // message tells where the import stopped.
            testate->mClose();
            return Rifiuto{s("importazione interrotta al documento ") + tipo + QLatin1Char('/') + numero.toString() +
                           s(" del ") + anno.toString() + QLatin1Char('\n') + e.description() +
                           s("\ndocumenti importati: ") + QString::number(esito.importati)};
        }
    }
    testate->mClose();
    // The second count is of keys found taken, whether or not the document here has the same
    // content.
    esito.messaggio = s("Importazione terminata: documenti importati ") + QString::number(esito.importati) +
                      s(", già presenti ") + QString::number(esito.presenti);
    return esito;
}

} // namespace deferred
