#include "Contabilita/orders/DocumentoOrdine.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"

namespace orders {

bool rigaOrdineMovimentata(Globale& ge, Mdb& db, const QString& lato, qint32 numero, qint32 posi) {
    return ge.Esiste(db, QStringLiteral("FattureCli_r"), QStringLiteral("Ordine"), numero, false,
                     QStringLiteral("PosiOrdine"), posi, QStringLiteral("CFP"), lato);
}

bool ordineMovimentato(Globale& ge, Mdb& db, const QString& lato, qint32 numero) {
    return ge.Esiste(db, QStringLiteral("FattureCli_r"), QStringLiteral("Ordine"), numero, false, QStringLiteral("CFP"),
                     lato);
}

void testataNuovoOrdine(Globale& ge, QVariantMap& testata, const QStringList& campi, const QString& lato,
                        const QString& tipo) {
    for (const QString& c : campi)
        testata[c] = QString();
    testata[QStringLiteral("NumDoc")] = 0;
    testata[QStringLiteral("TipoDoc")] = tipo;
    testata[QStringLiteral("Dt")] = QDate::currentDate();
    testata[QStringLiteral("NoteFinali")] = items::LeggeNoteFinaliOrdine(ge, lato, tipo);
}

quendal::Esito eliminaOrdine(Globale& ge, Mdb& db, const TabelleOrdine& t, qint32 numero, const QString& tipo) {
    QString usato;
    if (ge.HaRighe(QStringLiteral("contabilita"), t.blocco, numero, {}, {}, false, nullptr, &usato))
        return quendal::Rifiuto{usato};
    return rows::sottoBlocco(
        ge, db, t.blocco, QStringLiteral("errore in eliminazione: il documento non è stato eliminato\n"), [&] {
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE NumDoc = ? AND TipoDoc = ?").arg(t.righe), {numero, tipo});
            if (tipo == kOrdine)
                doctypes::EliminaCollegamentiOrdine(db, numero, t.lato);
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE NumDoc = ? AND TipoDoc = ?").arg(t.testata),
                       {numero, tipo});
            return quendal::Esito();
        });
}

} // namespace orders
