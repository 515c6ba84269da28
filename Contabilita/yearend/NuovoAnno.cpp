/*
 * Opens a financial year and deletes registrations in bulk, on databases the caller has already
 * opened. Creating a year and deleting one repeat their check inside the run, once the lock is
 * held, so the check made beforehand only spares the user a useless question. An Esito that holds
 * a value is a refusal; an empty one means the work went through. The runs share one frame,
 * sottoBloccoTabella, which takes a table lock, executes the statements and commits. The working
 * year comes from ge.Anno, which nothing here changes.
 */
#include "Contabilita/yearend/NuovoAnno.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "platform/Letterale.h"

#include <functional>

namespace yearend {

namespace {

using platform::s;

int ultimoAnno(Globale& ge, Mdb& db) {
    // toInt turns an empty result into 0, which controllaNuovoAnno reads as an archive with no
    // year yet.
    return ge.UltimoValore(db, s("ANNI"), s("ANNO")).toInt();
}

// `lavoro` under the lock of `tabella` and its transaction; a database error rolls it back.
quendal::Esito sottoBloccoTabella(Globale& ge, Mdb& db, const QString& tabella, const std::function<void()>& lavoro) {
    // `lavoro` returns nothing, so a caller that refuses from inside sets a captured variable and
    // returns early; the commit then closes a transaction in which nothing was written. Only a
    // DbError becomes a refusal here, other exceptions pass on to the caller. The lock lives
    // inside the try block, so it is destroyed before the refusal text is built.
    try {
        quendal::TableLock lock(ge, db, tabella);
        if (!lock.held())
            return quendal::Rifiuto{}; // the lock service has said why
        lavoro();
        lock.commit();
        return {};
    } catch (const corvasto::DbError&) {
        // The error triage has shown the error; the transaction is rolled back.
        return quendal::Rifiuto{s("Operazione annullata: nessun dato è stato eliminato o modificato.")};
    }
}

} // namespace

int annoProposto(Globale& ge, Mdb& db) {
    return ultimoAnno(ge, db) + 1;
}

bool annoInEuro(int anno) {
    return anno > 2001;
}

quendal::Esito controllaNuovoAnno(Globale& ge, Mdb& db, int anno) {
    if (anno == 0)
        return quendal::Rifiuto{};
    if (anno < 1980 || anno > 2999)
        return quendal::Rifiuto{s("anno non valido: impostare un anno da 1980 a 2999")};
    // Tested before the sequence rule, so that a year already present gets its own text.
    if (ge.Esiste(db, s("ANNI"), s("ANNO"), anno))
        return quendal::Rifiuto{s("Anno già esistente")};
    const int ultimo = ultimoAnno(ge, db);
    // With 2024 as the highest year, 2025 passes and 2026 is refused. With no year stored
    // (`ultimo` is 0) any year in the range can be the first.
    if (ultimo != 0 && anno != ultimo + 1)
        return quendal::Rifiuto{s("Il nuovo anno deve essere il ") + QString::number(ultimo + 1) +
                                s(", successivo all'ultimo anno esistente")};
    return {};
}

QString domandaNuovoAnno(int anno) {
    return s("CONFERMA CREAZIONE NUOVO ANNO ") + QString::number(anno);
}

quendal::Esito creaNuovoAnno(Globale& ge, Mdb& db, int anno) {
    quendal::Esito rifiuto;
    const auto esito = sottoBloccoTabella(ge, db, s("REGISTRIIVA"), [&] {
        // Checked again under the lock: another workstation may have opened it meanwhile.
        rifiuto = controllaNuovoAnno(ge, db, anno);
        if (rifiuto)
            return;
        // Copied from the working year, which need not be the newest one. A null version is stored
        // as an empty text.
        const QVariant ver = ge.RicTabN(db, s("ANNI"), s("ANNO"), ge.Anno, s("VER"));
        const bool trimestrale = ge.RicTabN(db, s("ANNI"), s("ANNO"), ge.Anno, s("IVATRIMESTRALE")).toBool();
        db.Execute(s("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (?, ?, ?, ?)"),
                   {anno, annoInEuro(anno), ver.isNull() ? QString() : ver.toString(), trimestrale});
        // There is no WHERE: every register moves to the new year.
        db.Execute(s("UPDATE RegistriIva SET Anno = ?, UltProtSt = 0, Importochiusura = 0"), {anno});
    });
    // A lock or database failure comes first; otherwise the result of the check made under the
    // lock is returned, empty when the year was created.
    return esito ? esito : rifiuto;
}

QString messaggioNuovoAnno(Globale& ge, Mdb& db, int anno) {
    QString m = s("Ora il programma verrà chiuso. Riavviandolo si potranno iniziare le registrazioni sul ") +
                QString::number(anno);
    if (!ge.Euro && annoInEuro(anno))
        m += s("\n(se si utilizza lo scadenzario è necessario effettuare la conversione delle scadenze da Lire a "
               "Euro\n tramite menu->scadenzario->archivio scadenze->'conversione scadenze in euro')");
    // One row is enough to know that stock was moved, in whatever year. A null CausaleMag does not
    // satisfy `<> ''` and so does not count.
    auto rs = db.OpenRecordSet(s("SELECT 1 FROM FattureCli_r WHERE CausaleMag <> '' LIMIT 1"), true);
    if (!rs->Eof())
        m += s("\nSe è stata utilizzata la movimentazione del magazzino bisognerà effettuare il TRASPORTO ESISTENZE "
               "(andare sull'anno vecchio dal menu 'impostazioni > magzzino impostazioni > trasporto esistenze)");
    rs->mClose();
    return m;
}

quendal::Esito controllaEliminaAnno(Globale& ge, Mdb& db) {
    auto rs = db.OpenRecordSet(s("SELECT count(*) AS n FROM ANNI"), true);
    const int anni = rs->value(s("n")).toInt();
    rs->mClose();
    // Keeps at least one row in ANNI, which eliminaAnno needs to find a year for the registers.
    if (anni <= 1)
        return quendal::Rifiuto{s("non si può eliminare in quanto l'anno ") + QString::number(ge.Anno) +
                                s(" è l'unico esistente")};
    return {};
}

QString domandaEliminaAnno(Globale& ge) {
    return s("Conferma eliminazione Anno ") + QString::number(ge.Anno) +
           s(" e TUTTE le registrazioni (contabilità, ddt, fatture, movimentazione magazzino) ?");
}

QString richiestaAnnoEliminaAnno(Globale& ge) {
    return s("SE SEI SICURO DI ELIMINARE L'ANNO ") + QString::number(ge.Anno) + s(" DELLA DITTA ") + ge.DittaCorrente +
           s(" IMPOSTA QUI L'ANNO E PREMI OK");
}

bool confermaDigitata(Globale& ge, const QString& digitato) {
    // The match is exact: for 2025, neither "02025" nor "2025" followed by a space confirms.
    return digitato == QString::number(ge.Anno);
}

quendal::Esito eliminaAnno(Globale& ge, Mdb& db) {
    quendal::Esito rifiuto;
    const auto esito = sottoBloccoTabella(ge, db, s("ARTICOLI"), [&] {
        rifiuto = controllaEliminaAnno(ge, db);
        if (rifiuto)
            return;
        const int anno = ge.Anno;
        // ANNI is in this list, so the loop must run before ultimoAnno below, which would
        // otherwise find the year being deleted. The table name goes in through arg because a `?`
        // can bind a value but not an identifier.
        for (const char* t : {"Articoli", "Movimenti", "FattureCli", "FattureCli_r", "ANNI", "ChiusureIva", "TotaliIva",
                              "TOTALIIVAEP", "UltProtStRegIva"})
            db.Execute(s("DELETE FROM %1 WHERE Anno = ?").arg(QLatin1String(t)), {anno});
        // The registers that passed to this year go back to the latest year left, with its printed protocols.
        const int precedente = ultimoAnno(ge, db);
        // Only registers standing on the deleted year move. With 2023, 2024 and 2025 present and
        // the registers on 2025, deleting 2025 takes them to 2024 with the highest protocol stored
        // for it, or 0 if there is none; deleting 2023 leaves them alone.
        db.Execute(s("UPDATE RegistriIva SET Anno = ?, UltProtSt = IFNULL((SELECT MAX(u.ULTPROTST) FROM "
                     "UltProtStRegIva u WHERE u.riva = RegistriIva.Cod AND u.ANNO = ?), 0) WHERE Anno = ?"),
                   {precedente, precedente, anno});
    });
    return esito ? esito : rifiuto;
}

QString domandaEliminaIndipendenti() {
    return s("ATTENZIONE\r\nverranno eliminate tutte le operazioni selezionate  senza effettuare alcun controllo sui "
             "dati che hanno relazioni di vario tipo !\r\ndi conseguenza l'uso di questa funzione deve essere "
             "effettuato con con attenzione.\r\n\r\n\r\nConferma eliminazione registrazioni");
}

QString richiestaAnnoEliminaIndipendenti(Globale& ge) {
    return s("SE SEI SICURO DI ELIMINARE LE REGISTRAZIONI SELEZIONATE DI TUTTI GLI ANNI DELLA DITTA ") +
           ge.DittaCorrente + s(" IMPOSTA QUI L'ANNO ") + QString::number(ge.Anno) + s(" E PREMI OK");
}

quendal::Esito eliminaIndipendenti(Globale& ge, Mdb& contabilita, Mdb& scadenzario, bool scadenze, bool ordini) {
    // The due dates are reached through their own database, with a lock and transaction there.
    // Each block commits before the next one starts, and a refusal returns at once without running
    // those after it.
    if (scadenze)
        if (auto e = sottoBloccoTabella(ge, scadenzario, s("SCADENZE"),
                                        [&] { scadenzario.Execute(s("DELETE FROM Scadenze")); }))
            return e;
    if (!ordini)
        return {};
    if (auto e = sottoBloccoTabella(ge, contabilita, s("ORDINICLI"), [&] {
            contabilita.Execute(s("DELETE FROM OrdiniCli"));
            contabilita.Execute(s("DELETE FROM OrdiniCli_R"));
        }))
        return e;
    if (auto e = sottoBloccoTabella(ge, contabilita, s("ORDINIFOR"), [&] {
            contabilita.Execute(s("DELETE FROM OrdiniFor"));
            contabilita.Execute(s("DELETE FROM OrdiniFor_r"));
        }))
        return e;
    // The document rows stay and lose only their link to the orders, which have been deleted by
    // the time this runs.
    return sottoBloccoTabella(ge, contabilita, s("FATTURECLI"), [&] {
        contabilita.Execute(s("UPDATE FattureCli_r SET Ordine = 0, PosiOrdine = 0, OrdineSaldato = 0"));
    });
}

QString domandaEliminaRegistrazioni() {
    return s("ATTENZIONE\r\nverranno eliminate tutte le operazioni selezionate (aticoli contabili, fatture e movimenti "
             "magazzino, ecc.) senza effettuare alcun controllo sui dati che hanno relazioni di vario tipo !\r\ndi "
             "conseguenza l'uso di questa funzione deve essere effettuato con con attenzione (per esempio si "
             "potrebbero ritrovare fatture emesse che esistono  in contabilità ma mancano in emissione fatture...) "
             "\r\n\r\nConferma eliminazione registrazioni");
}

quendal::Esito eliminaRegistrazioni(Globale& ge, Mdb& db, bool articoli, qint32 da, qint32 a, bool documenti) {
    const int anno = ge.Anno;
    if (articoli)
        if (auto e = sottoBloccoTabella(ge, db, s("ARTICOLI"), [&] {
                // The movements go first: the subquery finds them through the entries, which must
                // still exist. Both ends are included, so 10 to 12 removes 10, 11 and 12, while 12
                // to 10 matches nothing.
                db.Execute(s("DELETE FROM Movimenti WHERE Anno = ? AND NumDoc IN (SELECT NumDoc FROM Articoli WHERE "
                             "Anno = ? AND NumDoc >= ? AND NumDoc <= ?)"),
                           {anno, anno, da, a});
                db.Execute(s("DELETE FROM Articoli WHERE Anno = ? AND NumDoc >= ? AND NumDoc <= ?"), {anno, da, a});
            }))
            return e;
    if (documenti)
        return sottoBloccoTabella(ge, db, s("FATTURECLI"), [&] {
            db.Execute(s("DELETE FROM FattureCli WHERE Anno = ?"), {anno});
            db.Execute(s("DELETE FROM FattureCli_r WHERE Anno = ?"), {anno});
        });
    return {};
}

} // namespace yearend
