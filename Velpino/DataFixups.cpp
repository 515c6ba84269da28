/*
 * Corrects the data of company databases by filling columns whose values can be derived from
 * others. Each method opens its database with ApreDb, checks which columns exist and makes its
 * changes in one transaction, so an engine error undoes all that the method did. False means that
 * the database did not open, that an error occurred or, in AggiornaCampiVari, that the year could
 * not be settled. AggiornaCampiVari logs its engine errors; the other methods return false without
 * a log entry.
 */
#include "Velpino/DataFixups.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Velpino/ApreDb.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeSession.h"

#include <QDate>

namespace velpino {

using corvasto::DbError;

namespace {
// The names must be given in capitals, as they are matched exactly. An empty column list, which
// stands for a missing table, gives false, so callers need no separate test for the table.
bool has(const QStringList& columns, std::initializer_list<const char*> names) {
    if (columns.isEmpty())
        return false;
    for (const char* n : names)
        if (!columns.contains(QString::fromLatin1(n)))
            return false;
    return true;
}
} // namespace

// Takes one of two courses. If ANNI has a row, old documents are completed and the version is
// stamped; if it has none, the year is worked out from the registrations, written where it is 0,
// and a first row is added to ANNI.
bool DataFixups::AggiornaCampiVari(const QString& NomeDbCont) {
    s_.step();
    // Marks the part being worked on and is written to the log as "f=" after an error. It is a
    // label, not a count: it goes back to 1 for the version stamp.
    int step = 0;
    bool ok = true;
    try {
        Db db = ApreDb(s_, NomeDbCont);
        if (!db)
            return false;
        auto& c = *db;
        // Thrown so that a missing ANNI takes the same way out as an engine error: logged with
        // f=0, and false returned.
        if (columnsOf(c, QStringLiteral("ANNI")).isEmpty())
            throw DbError(corvasto::err::NoSuchTable, QStringLiteral("Tabella ANNI inesistente."));
        inTransaction(s_.engine, [&] {
            const auto years = select(c, QStringLiteral("SELECT VER FROM ANNI ORDER BY rowid LIMIT 1"));
            if (!years.isEmpty()) {
                const QString stored = years.first().first().toString();
                step = 2;
                // SQLite computes the right-hand sides from the row's old values, so CLIFOR
                // receives CLIENTE before it is emptied: CLIENTE "15" with an empty CLIFOR becomes
                // CLIFOR "15", CFP "C", CLIENTE "". Rows that already have a CLIFOR are left
                // alone.
                for (const char* t : {"FATTURECLI", "FATTURECLI_R"})
                    if (has(columnsOf(c, QString::fromLatin1(t)), {"CLIFOR", "CLIENTE", "CFP"}))
                        c.Execute(QStringLiteral("UPDATE %1 SET CLIFOR = CLIENTE, CFP = 'C', CLIENTE = '' "
                                                 "WHERE CLIFOR IS NULL OR CLIFOR = ''")
                                      .arg(QString::fromLatin1(t)));
                for (const char* t : {"ORDINIFOR", "ORDINIFOR_R"})
                    if (has(columnsOf(c, QString::fromLatin1(t)), {"TIPODOC"}))
                        c.Execute(QStringLiteral("UPDATE %1 SET TIPODOC = 'O' WHERE TIPODOC IS NULL OR TIPODOC = ''")
                                      .arg(QString::fromLatin1(t)));
                const QStringList tipi = columnsOf(c, QStringLiteral("TIPIFATTURECLI"));
                step = 3;
                if (has(tipi, {"CFP"}))
                    c.Execute(QStringLiteral("UPDATE TIPIFATTURECLI SET CFP = 'C' WHERE CFP IS NULL OR CFP = ''"));
                if (has(tipi, {"TIPO", "TIPOSTAMPA"})) {
                    const std::pair<const char*, const char*> kinds[] = {
                        {"FATTURA", "Fattura"},
                        {"FATTACC", "Fattura"},
                        {"BOLLA", "Documento di trasporto D.D.T."},
                        {"SCONTRINOSCARICO", "Scontr.scarico(non fiscale)"}};
                    for (const auto& [kind, tipo] : kinds) {
                        step = QString::fromLatin1(kind).startsWith(u"FATT") ? 4 : 5;
                        c.Execute(QStringLiteral("UPDATE TIPIFATTURECLI SET TIPO = ? WHERE tipostampa = ? AND "
                                                 "(TIPO IS NULL OR TIPO = '')"),
                                  {QString::fromUtf8(tipo), QString::fromLatin1(kind)});
                    }
                }
                // The update sets every customer, so the stored version is what limits it. "028"
                // itself still passes, and so does a NULL version, which reads as an empty string.
                step = 5;
                // Text order, as the versions were always compared: "027.9" passes, "028.1" does not.
                if (stored <= QStringLiteral("028") && has(columnsOf(c, QStringLiteral("CLIENTI")), {"PREZZI123"}))
                    c.Execute(QStringLiteral("UPDATE CLIENTI SET PREZZI123 = 1"));
                step = 1;
                // Stamped last and in the same transaction as the fixes: after a failure the old
                // version remains, and the next run makes them again. Every row of ANNI receives
                // it.
                c.Execute(QStringLiteral("UPDATE ANNI SET VER = ?"), {s_.versione});
                return;
            }
            step = 6;
            QStringList found;
            if (has(columnsOf(c, QStringLiteral("ARTICOLI")), {"DT"}))
                for (const auto& r : select(c, QStringLiteral("SELECT DISTINCT substr(Dt, 1, 4) FROM ARTICOLI "
                                                              "WHERE Dt IS NOT NULL AND Dt <> ''")))
                    found << r.first().toString();
            step = 7;
            // Registrations from two or more years leave no single year to assign, so nothing is
            // written and the method returns false.
            if (found.size() > 1) {
                ok = false;
                return;
            }
            // The year found in the registrations comes first, then currentYear if it is not 0,
            // then the year of the system date. Dates of 2003 alone give 2003 whatever the clock
            // says.
            const int year =
                found.isEmpty() ? (currentYear ? currentYear : QDate::currentDate().year()) : found.first().toInt();
            step = 8;
            for (const char* t : {"ARTICOLI", "MOVIMENTI", "REGISTRIIVA", "TOTALIIVA"}) {
                if (qstrcmp(t, "REGISTRIIVA") == 0)
                    step = 9;
                if (has(columnsOf(c, QString::fromLatin1(t)), {"ANNO"}))
                    c.Execute(QStringLiteral("UPDATE %1 SET ANNO = ? WHERE ANNO = 0").arg(QString::fromLatin1(t)),
                              {year});
            }
            step = 10;
            // A new year row is in euro. It carries no version: the next run takes it for data of the oldest
            // release and makes the fixes of the branch above, the price-list choice of every customer among them.
            insertRow(c, QStringLiteral("ANNI"), {{QStringLiteral("ANNO"), year}, {QStringLiteral("EURO"), true}});
        });
    } catch (const DbError& e) {
        s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                      QStringLiteral("\nfunz. AggiornaCampiVari\nfile ") + NomeDbCont + QStringLiteral(" f=") +
                      QString::number(step),
                  true);
        return false;
    }
    return ok;
}

// Works out the debit and credit accounts shown on each registration from its lines in MOVIMENTI.
// A database without the needed columns has nothing to correct and counts as a success.
bool DataFixups::AggiornaDiversi(const QString& NomeDbDest) {
    try {
        Db db = ApreDb(s_, NomeDbDest);
        if (!db)
            return false;
        auto& c = *db;
        if (!has(columnsOf(c, QStringLiteral("ARTICOLI")),
                 {"NUMDOC", "ANNO", "RIVA", "CONTO", "CFP", "CONTOA", "CFPA"}) ||
            !has(columnsOf(c, QStringLiteral("MOVIMENTI")),
                 {"NUMDOC", "ANNO", "POSI", "CONTO", "CFP", "IMPODARE", "IMPOAVERE"}))
            return true;
        inTransaction(s_.engine, [&] {
            const auto headers =
                select(c, QStringLiteral("SELECT rowid, NumDoc, Anno, Riva FROM ARTICOLI ORDER BY Anno, NumDoc"));
            for (const QVariantList& h : headers) {
                if (!h.at(3).toString().isEmpty())
                    continue; // a VAT registration
                QString dare, cfpDare, avere, cfpAvere;
                // The first account on a side is kept; a second line on that side turns it into
                // DIVERSI with no kind, even if the account is the same. With account 10 in debit
                // and 20 and 30 in credit, Conto becomes 10 and ContoA becomes DIVERSI.
                auto side = [](QString& account, QString& kind, const QVariantList& line) {
                    if (account.isEmpty()) {
                        account = line.at(0).toString();
                        kind = line.at(1).toString();
                    } else {
                        account = QStringLiteral("DIVERSI");
                        kind.clear();
                    }
                };
                // The amounts come back as 0 or 1 because the comparison is made in SQL: an amount
                // of 0.40 counts as present, where toInt() on the amount itself would give 0. A
                // NULL amount counts as 0.
                const auto lines = select(c,
                                          QStringLiteral("SELECT conto, CFP, coalesce(ImpoDare <> 0, 0), "
                                                         "coalesce(ImpoAvere <> 0, 0) FROM MOVIMENTI "
                                                         "WHERE NumDoc = ? AND Anno = ? ORDER BY Posi"),
                                          {h.at(1), h.at(2)});
                for (const QVariantList& l : lines) {
                    if (l.at(2).toInt() != 0)
                        side(dare, cfpDare, l);
                    if (l.at(3).toInt() != 0)
                        side(avere, cfpAvere, l);
                }
                // Written for every registration that was not skipped, so one without lines has
                // its four fields emptied.
                c.Execute(
                    QStringLiteral("UPDATE ARTICOLI SET Conto = ?, CFP = ?, ContoA = ?, CfpA = ? WHERE rowid = ?"),
                    {dare, cfpDare, avere, cfpAvere, h.at(0)});
            }
        });
        return true;
    } catch (const DbError&) {
        return false; // the run reports this company's database as not updated correctly
    }
}

// Fills in the type and year of the invoice on documents that carry only its number.
bool DataFixups::CollegaBolleFatture(const QString& NomeDbCont) {
    try {
        Db db = ApreDb(s_, NomeDbCont);
        if (!db)
            return false;
        auto& c = *db;
        if (!has(columnsOf(c, QStringLiteral("FATTURECLI")), {"FATTURA", "TIPOFATTURA", "ANNOFATTURA", "CLIFOR"}) ||
            !has(columnsOf(c, QStringLiteral("TIPIFATTURECLI")), {"COD", "TIPOSTAMPA"}))
            return true;
        // Used twice below, to fetch the invoice's type and to count the matches. Inside it f is
        // the invoice, while the full name FattureCli means the row being updated.
        const QString fatture =
            QStringLiteral("FROM FattureCli f JOIN TipiFattureCli t ON t.Cod = f.TipoDoc WHERE t.TipoStampa IN "
                           "('FATTURA', 'FATTACC') AND f.CliFor = FattureCli.CliFor AND f.NumDoc = FattureCli.Fattura "
                           "AND f.Anno = FattureCli.Anno");
        inTransaction(s_.engine, [&] {
            // A link is made only when exactly one invoice fits. If the customer has number 12 of
            // the same year both as FATTURA and as FATTACC, the count is 2 and the row stays as it
            // is. Anno can serve as AnnoFattura because the match requires equal years.
            c.Execute(QStringLiteral("UPDATE FattureCli SET TipoFattura = (SELECT f.TipoDoc ") + fatture +
                      QStringLiteral("), AnnoFattura = Anno WHERE COALESCE(Fattura, 0) <> 0 AND "
                                     "COALESCE(TipoFattura, '') = '' AND (SELECT COUNT(*) ") +
                      fatture + QStringLiteral(") = 1"));
        });
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// Shortens dates stored with a midnight time, in all the columns declared DATETIME.
bool DataFixups::DateSenzaOra(const QString& NomeDb) {
    try {
        Db db = ApreDb(s_, NomeDb);
        if (!db)
            return false;
        auto& c = *db;
        inTransaction(s_.engine, [&] {
            // Names beginning with sqlite belong to the engine's own tables, which are left out.
            for (const QVariantList& t : select(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                                  "'table' AND name NOT LIKE 'sqlite%'"))) {
                const QString table = t.value(0).toString();
                for (const QVariantList& col :
                     select(c, QStringLiteral("PRAGMA table_info(%1)").arg(corvasto::quoteIdent(table)))) {
                    // In each row of table_info, position 1 is the column's name and position 2
                    // its declared type.
                    if (col.value(2).toString().compare(QStringLiteral("DATETIME"), Qt::CaseInsensitive) != 0)
                        continue;
                    const QString field = corvasto::quoteIdent(col.value(1).toString());
                    // "2004-03-01 00:00:00" becomes "2004-03-01", while "2004-03-01 14:30:00" does
                    // not fit the pattern and keeps its time. A shortened value no longer fits
                    // either, so a second run changes nothing.
                    c.Execute(QStringLiteral("UPDATE %1 SET %2 = substr(%2, 1, 10) WHERE %2 LIKE '____-__-__ 00:00:00'")
                                  .arg(corvasto::quoteIdent(table), field));
                }
            }
        });
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace velpino
