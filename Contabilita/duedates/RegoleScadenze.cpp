/*
 * Builds the due-date lists as statement text with bound values, and reads, checks and writes
 * single rows of Scadenze. A row travels as a Scadenza: legge fills it, the checks look at it and
 * scrive stores it whole. Salva, Elimina and DeduceAnticipi share one path: open the archive, take
 * the SCADENZE lock, start a transaction, write, commit the transaction and then the lock; without
 * the lock they return with nothing written. Scrive skips that path because its caller already
 * holds both. ScadenzaTenuta works apart from these, keeping a record set in edit while a window
 * needs the row.
 */
#include "Contabilita/duedates/RegoleScadenze.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

namespace duedates {

namespace {

// The list's columns; the archive shows the advance flag besides.
QString lista(bool anticipo) {
    // The text stops inside the WHERE clause, so callers append " AND ..." and must bind the CFP
    // before their own values. The join matches code and CFP together, which keeps a customer and
    // a supplier with the same code apart. As an inner join it leaves out a due date whose party
    // has no row in ContiClientiFornitori.
    return QStringLiteral(
               "SELECT Scadenze.Conto, ContiClientiFornitori.Descrizione AS Ragsoc, Scadenze.Dt AS DataScad, ") +
           (anticipo ? QStringLiteral("Scadenze.Anticipo AS ant, ") : QString()) +
           QStringLiteral(
               "Scadenze.ImportoE, Scadenze.ImportoPagatoE AS Pagato, substr(Scadenze.Descrizione, 1, 35) AS "
               "Descrizione_scadenza, Scadenze.NProt, Scadenze.NFat, Scadenze.DtFat, Scadenze.Tipo, Scadenze.Stato, "
               "Scadenze.Numero FROM Scadenze INNER JOIN ContiClientiFornitori ON Scadenze.Conto = "
               "ContiClientiFornitori.Cod AND Scadenze.CFP = ContiClientiFornitori.CFP WHERE Scadenze.CFP = ?");
}

const QString kLista = lista(false);

QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// Copies the current row, so the caller must have ruled out Eof first. Each column that valori
// writes has to be read here too: scrive updates all of them, and a field left unread would go
// back to the table as its default.
Scadenza leggeRiga(mRecordSet& rs) {
    const auto v = [&](const char* c) { return rs.value(QString::fromLatin1(c)); };
    Scadenza s;
    s.Numero = v("Numero").toInt();
    s.CFP = v("CFP").toString();
    s.Conto = v("Conto").toString();
    s.Dt = v("Dt").toDateTime();
    s.Tipo = v("Tipo").toString();
    s.Stato = v("Stato").toString();
    s.ImportoE = v("ImportoE").value<Money>();
    s.Importo = v("Importo").value<Money>();
    s.ImportoPagatoE = v("ImportoPagatoE").value<Money>();
    s.ImportoPagato = v("ImportoPagato").value<Money>();
    s.Descrizione = v("Descrizione").toString();
    s.Pagamento = v("Pagamento").toString();
    s.Anticipo = v("Anticipo").toBool();
    s.Anno = v("Anno").toInt();
    s.Articolo = v("Articolo").toInt();
    s.NFat = v("NFat").toInt();
    s.DtFat = v("DtFat").toDate();
    s.NProt = v("NProt").toInt();
    s.Riva = v("Riva").toString();
    s.TipoDoc = v("TipoDoc").toString();
    s.PrimaScad = v("PrimaScad").toInt();
    s.Ultimascad = v("Ultimascad").toInt();
    s.DtPag = v("DtPag").toDate();
    s.BancaPresentaz = v("BancaPresentaz").toString();
    s.Ndistinta = v("Ndistinta").toInt();
    s.DtPres = v("DtPres").toDate();
    s.Banca = v("Banca").toString();
    s.Abi = v("Abi").toString();
    s.CAB = v("CAB").toString();
    s.RegContEffettuata = v("RegContEffettuata").toBool();
    return s;
}

// Gives no value when the number does not exist. Inside a transaction it reads through the same
// database as the writes, which DeduceAnticipi relies on to see the states it has just changed.
std::optional<Scadenza> legge(Mdb& db, qint32 numero) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Numero = ?"), QVariantList{numero}, true);
    std::optional<Scadenza> s;
    if (!rs->Eof())
        s = leggeRiga(*rs);
    rs->mClose();
    return s;
}

// The order must match valori position by position, as the values are bound by place. The
// separator must stay a comma and one blank, also across the joined literals, because scrive
// splits the text on exactly that to build its UPDATE. Numero is absent: it is the key, not a
// value to store.
const QString kCampi = QStringLiteral(
    "CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, ImportoPagatoE, ImportoPagato, Descrizione, Pagamento, Anticipo, "
    "Anno, Articolo, NFat, DtFat, NProt, Riva, TipoDoc, PrimaScad, Ultimascad, DtPag, BancaPresentaz, Ndistinta, "
    "DtPres, "
    "Banca, Abi, CAB, RegContEffettuata");

QVariantList valori(const Scadenza& s) {
    // An invalid date is stored as the fixed date Dt010180, not as null. Reading the row back
    // therefore gives a valid date, and code testing for "no date" has to compare with that one as
    // well.
    const auto data = [](const QDate& d) { return QVariant(d.isValid() ? d : Globale::Dt010180()); };
    return {s.CFP,
            s.Conto,
            s.Dt.isValid() ? QVariant(s.Dt) : QVariant(Globale::Dt010180()),
            s.Tipo,
            s.Stato,
            soldi(s.ImportoE),
            soldi(s.Importo),
            soldi(s.ImportoPagatoE),
            soldi(s.ImportoPagato),
            s.Descrizione,
            s.Pagamento,
            s.Anticipo,
            s.Anno,
            s.Articolo,
            s.NFat,
            data(s.DtFat),
            s.NProt,
            s.Riva,
            s.TipoDoc,
            s.PrimaScad,
            s.Ultimascad,
            data(s.DtPag),
            s.BancaPresentaz,
            s.Ndistinta,
            data(s.DtPres),
            s.Banca,
            s.Abi,
            s.CAB,
            s.RegContEffettuata};
}

// Inserts when Numero is 0, otherwise overwrites every column in kCampi with what the Scadenza
// holds. A caller changing one field must therefore start from a complete, freshly read row, or it
// puts old values back.
qint32 scrive(Mdb& db, const Scadenza& s) {
    if (s.Numero == 0) {
        const QVariantList v = valori(s);
        QStringList segni;
        for (qsizetype i = 0; i < v.size(); ++i)
            segni << QStringLiteral("?");
        db.Execute(QStringLiteral("INSERT INTO Scadenze (") + kCampi + QStringLiteral(") VALUES (") +
                       segni.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   v);
        // The new row is taken to be the one with the highest number. That holds while nobody else
        // can insert between the two statements, which is why the caller must have the table lock.
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT MAX(Numero) FROM Scadenze"), true);
        const qint32 n = rs->mFields().Item(0).Value().toInt();
        rs->mClose();
        return n;
    }
    QString set;
    for (const QString& c : kCampi.split(QStringLiteral(", ")))
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
    // The number goes last because its placeholder stands in the WHERE clause, after those of the
    // SET list.
    QVariantList p = valori(s);
    p << s.Numero;
    db.Execute(QStringLiteral("UPDATE Scadenze SET ") + set + QStringLiteral(" WHERE Numero = ?"), p);
    return s.Numero;
}

} // namespace

RegoleScadenze::RegoleScadenze(Globale& ge) : ge_(ge) {}

qint32 RegoleScadenze::Scrive(Mdb& scadenzario, const Scadenza& s) {
    return scrive(scadenzario, s);
}

// Each condition adds its placeholder and its value together, so the two stay in step. With no
// party, year 2024 and entry 12 the text gains the Anno and Articolo conditions and the values are
// cfp, 2024, 12. Advances are left out here; AnticipiAperti lists them.
RegoleScadenze::Sql RegoleScadenze::ScadenzeDocumento(const QString& cfp, const QString& conto, int anno,
                                                      qint32 articolo) {
    Sql s{kLista, {cfp}};
    if (!conto.isEmpty()) {
        s.testo += QStringLiteral(" AND Scadenze.Conto = ?");
        s.parametri << conto;
    }
    if (anno != 0) {
        s.testo += QStringLiteral(" AND Scadenze.Anno = ?");
        s.parametri << anno;
    }
    if (articolo != 0) {
        s.testo += QStringLiteral(" AND Scadenze.Articolo = ?");
        s.parametri << articolo;
    }
    s.testo += QStringLiteral(" AND NOT Scadenze.Anticipo");
    return s;
}

RegoleScadenze::Sql RegoleScadenze::AnticipiAperti(const QString& cfp, const QString& conto) {
    Sql s{kLista, {cfp}};
    if (!conto.isEmpty()) {
        s.testo += QStringLiteral(" AND Scadenze.Conto = ?");
        s.parametri << conto;
    }
    // Stato is text, so '30' is compared as a string; this works while states are two digits with
    // a leading zero, such as "01" and "10". From "30" on a due date counts as paid.
    s.testo += QStringLiteral(" AND Scadenze.Anticipo AND Scadenze.Stato < '30'");
    return s;
}

ScadenzaTenuta::ScadenzaTenuta() = default;

ScadenzaTenuta::~ScadenzaTenuta() {
    Rilascia();
}

bool ScadenzaTenuta::Prende(Mdb& scadenzario, qint32 numero) {
    // Letting go first means that a failed attempt leaves nothing held, not even the earlier row.
    Rilascia();
    auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Numero = ?"), {numero});
    // A true result is the failure case here: the row cannot be taken, and the record set is
    // closed before leaving.
    if (rs->FindFirst(QStringLiteral("Numero = ?"), false, true, {numero})) {
        rs->mClose();
        return false;
    }
    try {
        rs->Edit(); // taken elsewhere since the test: the library waits, and its "Annulla" gives up
    } catch (const corvasto::DbError&) {
        rs->mClose();
        return false;
    }
    // Stored only after Edit has succeeded, so that presa() is true just while a row is really
    // held.
    rs_ = std::move(rs);
    return true;
}

void ScadenzaTenuta::Rilascia() {
    if (!rs_)
        return;
    rs_->mClose(); // drops the edit: the due date is free for other workstations
    rs_.reset();
}

std::optional<Scadenza> RegoleScadenze::Legge(qint32 numero) const {
    // The reference given by Apre belongs to this object, so it has to live until the row has been
    // copied out.
    Scadenzario archivio(ge_, {}); // the file only: nothing to tell
    return legge(archivio.Apre(), numero);
}

// The first failing check decides the text, and no value means accepted. An advance is kept as a
// negative amount: 500 with the flag set is refused, -500 passes, and so does 0. DeduceAnticipi
// depends on that sign.
quendal::Esito RegoleScadenze::Controlla(const Scadenza& s) {
    if (s.Stato.trimmed().isEmpty() || s.Tipo.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca tipo o stato")};
    if (s.Anticipo && s.ImportoE > Money())
        return quendal::Rifiuto{QStringLiteral("se si tratta di un anticipo su fattura da emettere o ricevere bisogna "
                                               "impostare il segno meno sull'importo")};
    return std::nullopt;
}

QString RegoleScadenze::AvvisoModifica() {
    return QStringLiteral("Attenzione : se sono state effettuate variazioni su una scadenza creata automaticamente "
                          "potrebbero esserci discordanze con la contabilità");
}

qint32 RegoleScadenze::Salva(Scadenza s) {
    // A row saved by hand stops counting as an automatic one. Scrive does not make this change, so
    // callers that store a row through it keep the state they set.
    if (s.Stato == ledger::kScadAutomatica)
        s.Stato = ledger::kScadManuale.toString();
    Scadenzario archivio(ge_, {}); // the file only: nothing to tell
    Mdb& db = archivio.Apre();
    // Declared before the transaction so that it is destroyed after it: if a write throws, the
    // transaction ends while the table is still locked. The 0 returned without the lock cannot be
    // mistaken for the number of a stored row.
    quendal::TableLock lock(ge_, db, QStringLiteral("SCADENZE"), false);
    if (!lock.held())
        return 0;
    corvasto::ScopedTransaction tx(*db.engine());
    const qint32 n = scrive(db, s);
    tx.commit();
    lock.commit();
    return n;
}

void RegoleScadenze::Elimina(qint32 numero) {
    Scadenzario archivio(ge_, {}); // the file only: nothing to tell
    Mdb& db = archivio.Apre();
    quendal::TableLock lock(ge_, db, QStringLiteral("SCADENZE"), false);
    if (!lock.held())
        return;
    corvasto::ScopedTransaction tx(*db.engine());
    db.Execute(QStringLiteral("DELETE FROM Scadenze WHERE Numero = ?"), {numero});
    tx.commit();
    lock.commit();
}

// Take a due date of 1000 with 200 paid, and advances of -500 and -600. 800 is open: the first
// advance is used whole, leaving 300, and the second is split into a paid -300 and an open -300.
// The result is 800, the paid amount becomes 1000 and the state "30". Advances are used in the
// order given, so that order decides which one is split.
Money RegoleScadenze::DeduceAnticipi(qint32 numero, const std::vector<qint32>& anticipi) {
    Scadenzario archivio(ge_, {}); // the file only: nothing to tell
    Mdb& db = archivio.Apre();
    quendal::TableLock lock(ge_, db, QStringLiteral("SCADENZE"), false);
    if (!lock.held())
        return {};
    corvasto::ScopedTransaction tx(*db.engine());
    auto scadenza = legge(db, numero);
    if (!scadenza)
        return {};
    Money residuo = scadenza->ImportoE - scadenza->ImportoPagatoE;
    Money totale;
    for (qint32 a : anticipi) {
        // Also ends the loop at once for a due date that has nothing open, and the advances stay
        // as they were. A number listed twice does no harm: after a full use its state is "30" and
        // it is skipped, after a split nothing is left to cover.
        if (residuo <= Money())
            break;
        auto anticipo = legge(db, a);
        // Read again under the lock: another workstation may have deducted it meanwhile.
        if (!anticipo || !anticipo->Anticipo || anticipo->Stato >= ledger::kScadPagata || anticipo->ImportoE >= Money())
            continue;
        // Advances are negative, so the sign is turned to compare them with the open amount.
        const Money disponibile = -anticipo->ImportoE;
        const Money dedotto = std::min(disponibile, residuo);
        if (dedotto == disponibile) {
            db.Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30' WHERE Numero = ?"), {a});
        } else {
            // The part used becomes a paid advance of its own; the rest stays open.
            Scadenza usata = *anticipo;
            // Number 0 makes scrive insert the copy as a new row, while the original keeps its
            // number and the open rest.
            usata.Numero = 0;
            usata.Stato = ledger::kScadPagata.toString();
            usata.ImportoE = -dedotto;
            usata.Importo = ledger::Creamov::EuroInLire(usata.ImportoE, true);
            scrive(db, usata);
            // Negative again: 300 used out of 600 gives -300. The lire amount is worked out anew
            // from the euro one, here and in the copy, so that the two columns agree.
            anticipo->ImportoE = dedotto - disponibile;
            anticipo->Importo = ledger::Creamov::EuroInLire(anticipo->ImportoE, true);
            scrive(db, *anticipo);
        }
        residuo -= dedotto;
        totale += dedotto;
    }
    if (!totale.isZero()) {
        scadenza->ImportoPagatoE += totale;
        scadenza->ImportoPagato = ledger::Creamov::EuroInLire(scadenza->ImportoPagatoE, true);
        // Partly covered gives "10", which is still below '30' and so stays in the open lists and
        // in the balance.
        scadenza->Stato = scadenza->ImportoPagatoE >= scadenza->ImportoE ? QStringLiteral("30") : QStringLiteral("10");
        scrive(db, *scadenza);
    }
    tx.commit();
    lock.commit();
    return totale;
}

// The CFP is bound even when empty, so a search without it finds just rows with an empty CFP. Paid
// due dates are left out unless asked for.
RegoleScadenze::Sql RegoleScadenze::Ricerca(const FiltroArchivio& f) {
    Sql s{lista(true), {f.CFP}};
    const auto condizione = [&](const char* campo, const QVariant& v) {
        s.testo += QStringLiteral(" AND Scadenze.") + QLatin1String(campo) + QStringLiteral(" = ?");
        s.parametri << v;
    };
    if (!f.CliFor.isEmpty())
        condizione("Conto", f.CliFor);
    if (!f.AnchePagate)
        s.testo += QStringLiteral(" AND Scadenze.Stato < '30'");
    if (f.Anno != 0)
        condizione("Anno", f.Anno);
    if (f.NFat != 0)
        condizione("NFat", f.NFat);
    if (f.NProt != 0)
        condizione("NProt", f.NProt);
    if (f.Articolo != 0)
        condizione("Articolo", f.Articolo);
    if (!f.Riva.isEmpty())
        condizione("Riva", f.Riva);
    return s;
}

quendal::Esito RegoleScadenze::ControllaArchivio(const Scadenza& s) {
    // The party is tested along with type and state so that one message names all three; Controlla
    // then adds the check on the sign of an advance.
    if (s.Stato.trimmed().isEmpty() || s.Tipo.trimmed().isEmpty() || s.Conto.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca cliente/fornitore, tipo, stato")};
    return Controlla(s);
}

QString RegoleScadenze::AvvisoEliminazione() {
    return QStringLiteral("Attenzione : se sono state effettuate variazioni sulla scadenza potrebbero crearsi "
                          "discordanze con altri archivi (per esempio con movimenti contabili e fatture)");
}

QString RegoleScadenze::DomandaRipristino(const Scadenza& s) {
    QString d = QStringLiteral("Si tratta di una scadenza già pagata. Si puo ripristinarla come 'non pagata', ma "
                               "attenzione:");
    // For a RIBA the entry to remove is a different one, and it is named just on the customer
    // side; a supplier's RIBA gets no line about entries.
    if (s.Tipo != ledger::kScadRiba)
        d += QStringLiteral("\r\nbisogna anche eliminare la registrazione contabile del pagamento");
    else if (s.CFP == ledger::kLatoCliente)
        d += QStringLiteral("\r\nbisogna anche eliminare la registrazione contabile RIBA a CLIENTI");
    return d + QStringLiteral("\r\n\r\nimposto questa scadenza come NON ANCORA PAGATA");
}

// Clears the whole paid amount, earlier part payments included. The state becomes the manual one
// whatever it was before payment. Advances deducted from this due date are not touched.
void RegoleScadenze::Ripristina(Scadenza& s) {
    s.Stato = ledger::kScadManuale.toString();
    s.ImportoPagatoE = Money();
    s.ImportoPagato = Money();
    s.DtPag = Globale::Dt010180();
}

Money RegoleScadenze::SaldoScadenzeConto(Mdb& scadenzario, const QString& conto, const QString& cfp) {
    auto rs = scadenzario.OpenRecordSet(
        QStringLiteral("SELECT ImportoE, ImportoPagatoE FROM Scadenze WHERE CFP = ? AND Conto = ? AND Stato < '30'"),
        QVariantList{cfp, conto}, true);
    Money saldo;
    // Open advances are counted too and, being negative, lower the balance: 1000 with 300 paid and
    // an advance of -200 gives 500. For a supplier the same rows give -500.
    for (; !rs->Eof(); rs->MoveNext())
        saldo += rs->value(QStringLiteral("ImportoE")).value<Money>() -
                 rs->value(QStringLiteral("ImportoPagatoE")).value<Money>();
    rs->mClose();
    return cfp == ledger::kLatoFornitore ? -saldo : saldo;
}

QString RegoleScadenze::MessaggioDeduzione() {
    return QStringLiteral("- Scadenza modificata\r\n- Anticipi dedotti e portati in stato 30");
}

} // namespace duedates
