/*
 * Compares a company database with its template and changes it until the two agree. run() reads
 * the template into tpl_ and fixedRows_, then goes through the tables, the views and the rows of
 * the fixed tables, and compacts the file at the end. The steps read the company's structure again
 * through ditta(), because earlier steps may have changed it. Changes are made through
 * transaction(), which turns an engine error into a log entry and sets ErroreConfronto: the later
 * steps still run, but run() then skips the compaction and returns false.
 */
#include "Velpino/ConfrontaDatabase.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mField.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeSession.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace velpino {

using corvasto::DbError;
using corvasto::quoteIdent;

namespace {
// The schema prefix ties the name to the database file itself; without it SQLite would look among
// the temporary objects first.
QString inMain(const QString& name) {
    return QStringLiteral("main.") + quoteIdent(name);
}

// Works on its own copy of the list, so that two sets of constraints compare equal whatever order
// they were written in.
QStringList sortedUpper(QStringList l) {
    for (QString& s : l)
        s = normalised(s);
    l.sort();
    return l;
}

// A column the engine can add in place: no key, and a value for the rows already there.
bool addable(const ColumnDef& c) {
    // These are SQLite's limits on ADD COLUMN. "X INTEGER NOT NULL DEFAULT 0" can be added in
    // place, while "X INTEGER NOT NULL" gives false and makes allineaCampi rebuild the table.
    const QString d = normalised(c.definition);
    return !d.contains(QStringLiteral("PRIMARY KEY")) && !d.contains(QStringLiteral("UNIQUE")) &&
           (!c.notNull || d.contains(QStringLiteral(" DEFAULT ")));
}

// The result is an invalid QVariant for a type without a neutral value, so callers test isValid()
// before using it.
QVariant neutralFor(const ColumnDef& c) {
    return corvasto::neutralValue(corvasto::fieldTypeOf(c.declaredType));
}
} // namespace

// The names are in capitals: callers must convert a table name with toUpper() before looking it up
// here.
const QStringList& ConfrontaDatabase::tabelleFisse() {
    static const QStringList names = {QStringLiteral("INDICI"), QStringLiteral("INDICI_R"),
                                      QStringLiteral("ETICHETTECAMPI"), QStringLiteral("ETICHETTETIPI")};
    return names;
}

// Reads the structure anew at each call and needs db_ open. Callers keep the result in a local
// variable, because the table, view and index pointers they take from it point into it.
Structure ConfrontaDatabase::ditta() const {
    return readStructure(*db_);
}

template <class F>
bool ConfrontaDatabase::transaction(const QString& funz, const QString& table, const QString& what, F&& work) {
    try {
        inTransaction(s_.engine, work);
        return true;
    } catch (const DbError& e) {
        s_.MemLog(QStringLiteral("Funz. ") + funz + QLatin1Char('\n') + QString::number(e.number()) + QLatin1Char(' ') +
                      e.description() + QStringLiteral("\ntabella ") + table +
                      (what.isEmpty() ? QString() : QLatin1Char('\n') + what),
                  true);
        // Callers go on without looking at the returned value; this flag is what run() reads at
        // the end.
        ErroreConfronto = true;
        return false;
    }
}

// Guards against pairing a template with the wrong kind of database. With a template path
// containing CONT32.MDB and a company file named SCAD32.MDB the user is asked whether to go on,
// and any answer but Yes stops the run before anything is opened.
bool ConfrontaDatabase::Confr_Verifica() {
    bool ok = true;
    for (const char* name : {"CONT32.MDB", "SCAD32.MDB", "MAG.MDB"}) {
        const QString n = QString::fromLatin1(name);
        if (!modello_.toUpper().contains(n) || QFileInfo(ditta_).fileName().toUpper().contains(n))
            continue;
        const QString first = QStringLiteral("ATTENZIONE: IL SECONDO DATABASE NON E' ") + n;
        const auto answer = platform::dialogs().message(first + QStringLiteral("\nproseguo ?"), {},
                                                        platform::Buttons::YesNo, platform::Icon::None, 1);
        s_.MemLog(first + QStringLiteral("\nproseguo ? ") + QString::number(static_cast<int>(answer)), false);
        if (answer != platform::Answer::Yes)
            ok = false;
    }
    return ok;
}

void ConfrontaDatabase::endCaption() {
    s_.runCaption = QStringLiteral("Esegui");
    if (s_.onCaption)
        s_.onCaption();
}

bool ConfrontaDatabase::run() {
    if (!Confr_Verifica())
        return false;
    // Set before the database is opened, because ApreDb shows this caption in its password prompt
    // and so tells the user which company is meant.
    s_.runCaption = QStringLiteral("Ditta: ") + company_;
    if (s_.onCaption)
        s_.onCaption();
    // Cleared here so that an error from an earlier run() on the same object does not fail this
    // one.
    ErroreConfronto = false;
    db_ = ApreDb(s_, ditta_);
    if (!db_) {
        endCaption();
        return false;
    }
    Db tpl = apreModello();
    if (!tpl) {
        db_.reset();
        endCaption();
        return false;
    }
    try {
        leggiModello(*tpl);
        tpl.reset();
        for (const TableDef& td1 : tpl_.tables)
            confrontaTabella(td1);
        confrontaQuery();
        // The fixed rows come last, when their tables and columns have been brought to the
        // template's form.
        for (const TableDef& td1 : tpl_.tables)
            if (tabelleFisse().contains(td1.name.toUpper()))
                Confr_CopiaDatiTabella(td1);
    } catch (const DbError& e) {
        // Reading a structure failed: nothing sensible can follow on this database.
        s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                      QStringLiteral("\nfunz. ConfrontaDatabase \n") + ditta_,
                  true);
        ErroreConfronto = true;
    }
    // CompattaDb opens a connection of its own, so this one is closed first.
    db_.reset();
    bool ok = !ErroreConfronto;
    // A failed compaction also makes the result false, although the changes to the structure are
    // already committed.
    if (ok)
        ok = CompattaDb();
    else
        s_.MemLog(QStringLiteral("    ----->morvalt NON ESEGUITO") + modello_ + QStringLiteral(" -> ") + ditta_, false);
    endCaption();
    return ok;
}

Db ConfrontaDatabase::apreModello() {
    try {
        return s_.apreModello(modello_);
    } catch (const DbError& e) {
        platform::dialogs().message(QStringLiteral("File ") + modello_ + QStringLiteral("\nFunz. ApreDb: err.") +
                                    QString::number(e.number()) + QLatin1Char(' ') + e.description());
        return nullptr;
    }
}

void ConfrontaDatabase::leggiModello(Mdb& tpl) {
    tpl_ = readStructure(tpl);
    fixedRows_.clear();
    for (const TableDef& td1 : tpl_.tables) {
        if (!tabelleFisse().contains(td1.name.toUpper()))
            continue;
        QStringList columns;
        // The columns are named in the order of td1.columns, so value i of a row belongs to column
        // i. Confr_CopiaDatiTabella picks values by that position.
        for (const ColumnDef& c : td1.columns)
            columns << quoteIdent(c.name);
        fixedRows_.insert(
            td1.name.toUpper(),
            select(tpl,
                   QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), quoteIdent(td1.name))));
    }
}

void ConfrontaDatabase::confrontaTabella(const TableDef& td1) {
    s_.step();
    const Structure current = ditta();
    if (const TableDef* td2 = current.table(td1.name))
        allineaCampi(td1, *td2);
    else
        transaction(QStringLiteral("Confr_CreaTabella"), td1.name, {}, [&] { db_->Execute(td1.sql); });
    // Empty values are filled before the indexes are compared, so a new index is built on the
    // final values. If the table could not be created, this call finds no table and returns.
    Confr_VerificaCampiNull1(td1.name);
    confrontaChiavi(td1);
}

void ConfrontaDatabase::allineaCampi(const TableDef& td1, const TableDef& td2) {
    // Decides between adding columns in place and rebuilding the table. Only the template's
    // columns are looked at, so a column that the company alone has does not cause a rebuild.
    bool rebuild = sortedUpper(td1.constraints) != sortedUpper(td2.constraints);
    QList<ColumnDef> missing;
    for (const ColumnDef& c1 : td1.columns) {
        const ColumnDef* c2 = td2.column(c1.name);
        if (!c2 && addable(c1))
            missing.append(c1);
        else if (!c2 || normalised(c1.definition) != normalised(c2->definition))
            rebuild = true;
    }
    // The rebuild creates all the template's columns, the missing ones included, so nothing is
    // left to add afterwards.
    if (rebuild) {
        ricostruisci(td1, td2);
        return;
    }
    // Each column has its own transaction: when one fails, the others are still added.
    for (const ColumnDef& c : missing)
        transaction(QStringLiteral("Confr_CreaField"), td1.name, QStringLiteral("field ") + c.name, [&] {
            db_->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(inMain(td2.name), c.definition));
        });
}

// The table takes the template's form through a copy: the template's columns, then the company's own columns
// (kept with their values), then the template's table constraints. Counter values are copied, never renumbered.
void ConfrontaDatabase::ricostruisci(const TableDef& td1, const TableDef& td2) {
    // Looks for a free name for the copy: CLIENTI_nuova, then CLIENTI_nuova2, CLIENTI_nuova3 and
    // so on while a table of that name exists.
    const Structure current = ditta();
    QString temp = td1.name + QStringLiteral("_nuova");
    for (int n = 2; current.table(temp); ++n)
        temp = td1.name + QStringLiteral("_nuova") + QString::number(n);

    // Taken out of the definitions of the company's own columns, since a second primary key would
    // make CREATE TABLE fail: "N INTEGER PRIMARY KEY AUTOINCREMENT" becomes "N INTEGER".
    static const QRegularExpression keyWords(
        QStringLiteral("\\b(PRIMARY\\s+KEY(\\s+(ASC|DESC))?(\\s+AUTOINCREMENT)?|UNIQUE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // targets and sources run in parallel, and params follows the order of the question marks in
    // sources. With A in both tables and B new, both NOT NULL with a neutral value, the copy
    // becomes INSERT (A, B) SELECT coalesce(A, ?), ? with two parameters.
    QStringList defs, targets, sources;
    QVariantList params;
    for (const ColumnDef& c1 : td1.columns) {
        defs << c1.definition;
        const ColumnDef* c2 = td2.column(c1.name);
        const QVariant neutral = neutralFor(c1);
        if (c2) {
            targets << quoteIdent(c1.name);
            // A NULL in an old row would break the NOT NULL of the new table and lose the whole
            // copy, so it is replaced on the way. Counters are left out of this, so their numbers
            // pass unchanged.
            if (c1.notNull && !c1.counter && neutral.isValid()) {
                sources << QStringLiteral("coalesce(%1, ?)").arg(quoteIdent(c2->name));
                params << neutral;
            } else {
                sources << quoteIdent(c2->name);
            }
        } else if (c1.notNull && !c1.counter && neutral.isValid()) {
            // A new column that may be NULL, is a counter or has no neutral value is not named in
            // the INSERT; the engine then gives it its default or its number.
            targets << quoteIdent(c1.name);
            sources << QStringLiteral("?");
            params << neutral;
        }
    }
    for (const ColumnDef& c2 : td2.columns) {
        if (td1.column(c2.name))
            continue;
        QString def = c2.definition;
        defs << def.remove(keyWords).simplified();
        targets << quoteIdent(c2.name);
        sources << quoteIdent(c2.name);
    }
    // SQLite's grammar wants the table constraints after all the column definitions, so they are
    // appended last.
    defs << td1.constraints;

    qlonglong sequence = 0;
    // SQLite makes sqlite_sequence only when a table with AUTOINCREMENT is first created, and
    // reading it before then is an error. The value is taken now because DROP TABLE also deletes
    // the table's row there.
    if (!select(*db_, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'")).isEmpty())
        for (const QVariantList& r :
             select(*db_, QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"), {td2.name}))
            sequence = r.first().toLongLong();

    // The company's own indexes go with the old table: made again on the new one.
    QStringList ownIndexes;
    for (const IndexDef& i : current.indexesOf(td2.name)) {
        const bool templates = std::any_of(tpl_.indexes.begin(), tpl_.indexes.end(), [&](const IndexDef& t) {
            return t.name.compare(i.name, Qt::CaseInsensitive) == 0;
        });
        // The template's indexes are left to confrontaChiavi. An index without SQL text was made
        // by the engine for a constraint and cannot be created by a statement.
        if (!templates && !i.sql.isEmpty())
            ownIndexes << i.sql;
    }

    // The order matters: the copy is filled before the old table is dropped, the drop frees the
    // name for the rename, and the indexes follow because their names were taken until the old
    // table went. A failure at any point brings the old table back.
    transaction(QStringLiteral("Confr_ModificaField"), td2.name, {}, [&] {
        db_->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(inMain(temp), defs.join(QStringLiteral(", "))));
        db_->Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                         .arg(inMain(temp), targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")),
                              inMain(td2.name)),
                     params);
        db_->Execute(QStringLiteral("DROP TABLE %1").arg(inMain(td2.name)));
        db_->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(inMain(temp), quoteIdent(td1.name)));
        for (const QString& sql : ownIndexes)
            db_->Execute(sql);
        const bool counter =
            std::any_of(td1.columns.begin(), td1.columns.end(), [](const ColumnDef& c) { return c.counter; });
        // With a stored counter of 120 and a highest surviving row of 95, the copy leaves the
        // sequence at 95; it is raised to 120, so the next number is 121 and not 96. A higher
        // value is left alone.
        if (counter && sequence > 0) {
            // Numbers given out before (rows since deleted) are not given out again.
            db_->Execute(QStringLiteral("UPDATE main.sqlite_sequence SET seq = ? WHERE name = ? AND seq < ?"),
                         {sequence, td1.name, sequence});
            // When no rows were copied there may be no sequence row to update, so one is inserted.
            db_->Execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?, ? WHERE NOT EXISTS "
                                        "(SELECT 1 FROM main.sqlite_sequence WHERE name = ?)"),
                         {td1.name, sequence, td1.name});
        }
    });
}

// Replaces NULL with the neutral value of the column's type throughout one table. Columns whose
// type has no neutral value are not changed, only reported.
void ConfrontaDatabase::Confr_VerificaCampiNull1(const QString& table) {
    const Structure current = ditta();
    const TableDef* td = current.table(table);
    if (!td)
        return;
    QStringList unforeseen;
    transaction(QStringLiteral("Confr_VerificaCampiNull1"), td->name, {}, [&] {
        for (const ColumnDef& c : td->columns) {
            if (c.counter)
                continue;
            const QVariant neutral = neutralFor(c);
            if (neutral.isValid()) {
                db_->Execute(
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(inMain(td->name), quoteIdent(c.name)),
                    {neutral});
                continue;
            }
            if (!select(*db_, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1")
                                  .arg(inMain(td->name), quoteIdent(c.name)))
                     .isEmpty())
                unforeseen << c.name;
        }
    });
    // Once per field, not once per row.
    for (int i = 0; i < unforeseen.size(); ++i)
        platform::dialogs().message(QStringLiteral("Tipo non previsto su VerificaCampiNull1"));
}

void ConfrontaDatabase::confrontaChiavi(const TableDef& td1) {
    const QList<IndexDef> wanted = tpl_.indexesOf(td1.name);
    // Read again at this point because a rebuild in allineaCampi drops the old table together with
    // its indexes.
    const QList<IndexDef> present = ditta().indexesOf(td1.name);
    auto find = [](const QList<IndexDef>& list, const QString& name) -> const IndexDef* {
        for (const IndexDef& i : list)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    };
    // Names are put in capitals and sorted, so (Anno, NumDoc) and (NUMDOC, ANNO) count as the same
    // columns.
    auto columns = [](const IndexDef& i) {
        QStringList c;
        for (const QString& n : i.columns)
            c << n.toUpper();
        c.sort();
        return c;
    };
    for (const IndexDef& t : wanted) {
        const IndexDef* c = find(present, t.name);
        if (!c) {
            transaction(QStringLiteral("Confr_CreaChiavi"), td1.name, QStringLiteral("CHIAVE ") + t.name,
                        [&] { db_->Execute(t.sql); });
        } else if (c->unique != t.unique || columns(*c) != columns(t)) {
            // Dropping and creating share one transaction: if the new index cannot be built, for
            // instance because a unique one meets duplicate values, the old index stays.
            transaction(QStringLiteral("Confr_ModificaChiavi"), td1.name, QStringLiteral("CHIAVE ") + t.name, [&] {
                db_->Execute(QStringLiteral("DROP INDEX %1").arg(inMain(c->name)));
                db_->Execute(t.sql);
            });
        }
    }
    // An index only the company has stays: a later build made it (another desktop on the folder may run one), and
    // its rows were written under it.
}

void ConfrontaDatabase::confrontaQuery() {
    const Structure current = ditta();
    for (const ViewDef& t : tpl_.views) {
        s_.step();
        const ViewDef* c = current.view(t.name);
        // Differences of upper and lower case are ignored; any other difference in the text,
        // spacing included, makes the view again.
        if (c && c->sql.toUpper() == t.sql.toUpper())
            continue;
        transaction(c ? QStringLiteral("Confr_ModificaQueryDef") : QStringLiteral("Confr_CreaQueryDef"), t.name, {},
                    [&] {
                        // SQLite cannot replace a view in one statement, so the old one is dropped
                        // first, within the same transaction.
                        if (c)
                            db_->Execute(QStringLiteral("DROP VIEW %1").arg(inMain(c->name)));
                        db_->Execute(t.sql);
                    });
    }
    // A view holds no data of its own: one the template does not have is an older release's and goes.
    for (const ViewDef& c : current.views)
        if (!tpl_.view(c.name))
            transaction(QStringLiteral("Confr_VerificaQueryInPiuSuSecondoDB"), c.name, {},
                        [&] { db_->Execute(QStringLiteral("DROP VIEW %1").arg(inMain(c.name))); });
}

// The company's rows give way to the template's in one transaction: a failure leaves them as they were.
void ConfrontaDatabase::Confr_CopiaDatiTabella(const TableDef& td1) {
    const Structure current = ditta();
    const TableDef* td2 = current.table(td1.name);
    // The table can still be missing here if its creation failed earlier; that error is already
    // logged.
    if (!td2)
        return;
    QStringList columns;
    QList<int> taken; // positions of those columns in the template's rows
    // Only columns present on both sides are written. If the template has A, B, C and the company
    // lacks B, taken is 0, 2 and the INSERT has two marks.
    for (int i = 0; i < td1.columns.size(); ++i)
        if (td2->column(td1.columns.at(i).name)) {
            columns << quoteIdent(td1.columns.at(i).name);
            taken << i;
        }
    QStringList marks;
    for (int i = 0; i < taken.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(inMain(td2->name), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    transaction(QStringLiteral("Confr_CopiaDatiTabella"), td1.name, {}, [&] {
        // All the company's rows go, so a fixed table that is empty in the template ends up empty
        // here too.
        db_->Execute(QStringLiteral("DELETE FROM %1").arg(inMain(td2->name)));
        for (const QVariantList& row : fixedRows_.value(td1.name.toUpper())) {
            QVariantList values;
            for (int i : taken)
                values << row.at(i);
            db_->Execute(insert, values);
        }
    });
}

// SQLite compacts in place through its rollback journal: the database is never without its content.
bool ConfrontaDatabase::CompattaDb() {
    // The two onCompaction calls frame the work: the closing one is made also when opening or
    // compacting has failed with an engine error.
    if (s_.onCompaction)
        s_.onCompaction(true, company_);
    bool ok = false;
    if (Db db = ApreDb(s_, ditta_)) {
        try {
            // Run outside transaction() because SQLite refuses VACUUM while a transaction is open.
            db->Execute(QStringLiteral("VACUUM"));
            ok = true;
        } catch (const DbError& e) {
            s_.MemLog(QStringLiteral("Errore compattamento archivio: ") + ditta_ + QLatin1Char('\n') +
                          QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                      true);
        }
    }
    if (s_.onCompaction)
        s_.onCompaction(false, company_);
    return ok;
}

} // namespace velpino
