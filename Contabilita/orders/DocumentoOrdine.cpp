/*
 * Carries out the database side of a customer or supplier order: lookups, deletion, the last steps
 * of a save and the texts for its PDF. The tables and the side come in through TabelleOrdine, so
 * the same code serves both sides, and nothing is remembered between calls. In a save the old rows
 * are deleted first, the caller writes the new ones, and chiudeScritturaOrdine then checks them
 * and writes the header, all in one transaction. The PDF data is read after the commit.
 */
#include "Contabilita/orders/DocumentoOrdine.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace orders {

bool rigaOrdineMovimentata(Globale& ge, Mdb& db, const QString& lato, qint32 numero, qint32 posi) {
    // Customer and supplier orders are numbered in separate tables, so the same number can exist
    // on both sides. CFP keeps a supplier's delivery from marking the customer order of that
    // number.
    return ge.Esiste(db, QStringLiteral("FattureCli_r"), QStringLiteral("Ordine"), numero, false,
                     QStringLiteral("PosiOrdine"), posi, QStringLiteral("CFP"), lato);
}

bool ordineMovimentato(Globale& ge, Mdb& db, const QString& lato, qint32 numero) {
    return ge.Esiste(db, QStringLiteral("FattureCli_r"), QStringLiteral("Ordine"), numero, false, QStringLiteral("CFP"),
                     lato);
}

void testataNuovoOrdine(Globale& ge, QVariantMap& testata, const QStringList& campi, const QString& lato,
                        const QString& tipo) {
    // The blanks must go in first: if campi names Dt or NoteFinali, clearing later would wipe the
    // values set below.
    for (const QString& c : campi)
        testata[c] = QString();
    // Stays 0 while the document is new; the number is settled during the save, under its lock.
    testata[QStringLiteral("NumDoc")] = 0;
    testata[QStringLiteral("TipoDoc")] = tipo;
    testata[QStringLiteral("Dt")] = QDate::currentDate();
    testata[QStringLiteral("NoteFinali")] = items::LeggeNoteFinaliOrdine(ge, lato, tipo);
}

quendal::Esito eliminaOrdine(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo) {
    QString usato;
    // This runs before the lock is taken and before anything is deleted; the text in usato becomes
    // the refusal.
    if (ge.HaRighe(QStringLiteral("contabilita"), t.blocco, numero, {}, {}, false, nullptr, &usato))
        return quendal::Rifiuto{usato};
    return rows::sottoBlocco(
        ge, db, t.blocco, QStringLiteral("errore in eliminazione: il documento non è stato eliminato\n"), [&] {
            eliminaRighe(db, t, numero, tipo);
            // Numbers run per kind, so offer 12 and order 12 can both exist, and this call is
            // given no kind. Without the test, deleting offer 12 would reach the links of order
            // 12.
            if (tipo == kOrdine)
                doctypes::EliminaCollegamentiOrdine(db, numero, t.lato);
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE NumDoc = ? AND TipoDoc = ?").arg(t.testata),
                       {numero, tipo});
            return quendal::Esito();
        });
}

bool testataEsiste(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo) {
    return ge.Esiste(db, t.testata, QStringLiteral("NumDoc"), numero, false, QStringLiteral("TipoDoc"), tipo);
}

void eliminaRighe(Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo) {
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE NumDoc = ? AND TipoDoc = ?").arg(t.righe), {numero, tipo});
}

void chiudeScritturaOrdine(Mdb& db, const TabelleOrdine& t, bool nuovo, qint32 numero, const QString& tipo,
                           const QStringList& campiTestata, const QVariantMap& testata, qsizetype righe,
                           const QList<qint32>& posizioni) {
    // Must come before the links and the header: it throws when the stored rows are not as many as
    // righe, and the rollback also brings back the old rows deleted earlier in the save.
    verificaRigheScritte(db, t.righe, numero, tipo, righe);
    if (tipo == kOrdine)
        doctypes::AggiornaCollegamentiOrdine(db, numero, t.lato, posizioni);
    scriveTestata(db, t.testata, nuovo, numero, tipo, campiTestata, testata);
}

std::optional<QVariantMap> testataDaCopiare(Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo,
                                            const QStringList& campi) {
    if (numero == 0)
        return std::nullopt;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE NumDoc = ? AND TipoDoc = ?").arg(t.testata),
                               QVariantList{numero, tipo}, true);
    std::optional<QVariantMap> letta;
    // The fields are copied into the map while the recordset is still open. A missing header
    // leaves the result empty but still passes through the close below.
    if (!rs->Eof())
        letta = leggeTestata(*rs, campi);
    rs->mClose();
    return letta;
}

PdfOrdine pdfOrdine(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo,
                    const QVariantMap& testata) {
    const bool cliente = t.lato == ledger::kLatoCliente;
    const QString parte = testata.value(QStringLiteral("CliFor")).toString();
    PdfOrdine pdf;
    pdf.soggetto = ge.RicTabN(db, cliente ? QStringLiteral("TipiOrdiniCli") : QStringLiteral("TipiOrdiniFor"),
                              QStringLiteral("Cod"), tipo, QStringLiteral("Descrizione"))
                       .toString();
    // Number 15 dated 3 February 2024 gives the kind's description followed by " n. 15 del
    // 03/02/2024".
    pdf.titolo = pdf.soggetto + QStringLiteral(" n. ") + QString::number(numero) + QStringLiteral(" del ") +
                 testata.value(QStringLiteral("Dt")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString ragSoc = ge.RicTabN(db, cliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"),
                                      QStringLiteral("Cod"), parte, QStringLiteral("RagSoc1"))
                               .toString();
    pdf.paroleChiave = (cliente ? QStringLiteral("Cliente: ") : QStringLiteral("Fornitore: ")) + parte + u' ' + ragSoc +
                       QStringLiteral("\r\n") + pdf.titolo +
                       (cliente ? QStringLiteral("\r\nRiferim.cliente: ") : QStringLiteral("\r\nRiferim.fornitore: ")) +
                       testata.value(QStringLiteral("Riferim")).toString();
    // Looked up by number and kind in the stored header, so a new document must already be written
    // when this is called.
    pdf.id = ge.UltimoValore(db, t.testata, QStringLiteral("ID"), QStringLiteral("NumDoc"), numero,
                             QStringLiteral("TipoDoc"), tipo)
                 .toInt();
    return pdf;
}

} // namespace orders
