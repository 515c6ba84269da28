#include "Velpino/FixedTables.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Velpino/ApreDb.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeSession.h"

#include <vector>

namespace velpino {

using corvasto::DbError;
using corvasto::quoteIdent;

namespace {
// Rows of a template table, read before the company's transaction: the template is only ever read.
struct TemplateRows {
    QStringList columns; // upper-cased; empty when the template has no such table
    QList<QVariantList> rows;
    QVariant value(const QVariantList& row, const char* column) const {
        return row.value(columns.indexOf(QString::fromLatin1(column)));
    }
};

TemplateRows readTemplate(Mdb& tpl, const QString& table, const QString& where = {}) {
    TemplateRows t;
    t.columns = columnsOf(tpl, table);
    if (t.columns.isEmpty())
        return t;
    QStringList cols;
    for (const QString& n : t.columns)
        cols << quoteIdent(n);
    t.rows = select(
        tpl, QStringLiteral("SELECT %1 FROM %2 %3").arg(cols.join(QStringLiteral(", ")), quoteIdent(table), where));
    return t;
}

// Template rows whose key the company lacks; a row the company has under the same key is left as it is.
void copyMissing(Mdb& c, const QString& table, const TemplateRows& t) {
    if (t.columns.isEmpty() || columnsOf(c, table).isEmpty())
        return; // not a table of this release
    QStringList cols, marks;
    for (const QString& n : t.columns) {
        cols << quoteIdent(n);
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
            .arg(quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const QVariantList& row : t.rows)
        c.Execute(insert, row);
}
} // namespace

QString causaleRegistro(const QString& tipo) {
    static const QHash<QString, QString> byKind = {
        {QStringLiteral("01"), QStringLiteral("Fatture/Note cred. IVA Vendite")},
        {QStringLiteral("02"), QStringLiteral("Incassi corrispettivi")},
        {QStringLiteral("03"), QStringLiteral("Fatture/Note cred.IVA Acquisti")},
        {QStringLiteral("04"), QStringLiteral("Autofatt./rev.charge/Intrac.")},
        {QStringLiteral("05"), QStringLiteral("Fatt.passive rev.charge/Intra")},
        {QStringLiteral("06"), QStringLiteral("Fatture in sospensione IVA")},
        {QStringLiteral("07"), QStringLiteral("Corrispettivi(Ventilaz.su Acq)")},
        {QStringLiteral("09"), QStringLiteral("Incassi corrispettivi")}};
    return byKind.value(tipo, QStringLiteral("Registro iva"));
}

template <class R, class W>
bool FixedTables::withDatabases(const char* funz, const QString& orig, const QString& dest, R&& read, W&& write) {
    try {
        Db db = ApreDb(s_, dest);
        if (!db)
            return false;
        auto rows = [&] {
            Db tpl = s_.apreModello(orig);
            return read(*tpl);
        }();
        inTransaction(s_.engine, [&] { write(*db, rows); });
        return true;
    } catch (const DbError& e) {
        s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() + QStringLiteral("\nfunz. ") +
                      QString::fromLatin1(funz) + QStringLiteral(" \n") + orig + QLatin1Char('\n') + dest,
                  true);
        return false;
    }
}

namespace {
// A fixed table's missing rows, copied from the template.
auto missingRows(const QString& table, const QString& where = {}) {
    return std::pair{[table, where](Mdb& tpl) { return readTemplate(tpl, table, where); },
                     [table](Mdb& c, const TemplateRows& t) { copyMissing(c, table, t); }};
}
} // namespace

bool FixedTables::CopiaDatiCodiciCausaliTrasporto(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const auto [read, write] = missingRows(QStringLiteral("CodiciCausaliTrasporto"));
    return withDatabases("CopiaDatiCodiciCausaliTrasporto", NomeDbOrig, NomeDbDest, read, write);
}

bool FixedTables::CopiaDatiTrasporto(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const auto [read, write] = missingRows(QStringLiteral("Trasporto"));
    return withDatabases("CopiaDatiTrasporto", NomeDbOrig, NomeDbDest, read, write);
}

bool FixedTables::CopiaDatiCategorieFisse(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const QString table = QStringLiteral("Categorie");
    return withDatabases(
        "CopiaDatiCategorieFisse", NomeDbOrig, NomeDbDest,
        [&](Mdb& tpl) {
            return columnsOf(tpl, table).contains(QStringLiteral("NONMODIF"))
                       ? readTemplate(tpl, table, QStringLiteral("WHERE NonModif <> 0"))
                       : TemplateRows{};
        },
        [&](Mdb& c, const TemplateRows& t) { copyMissing(c, table, t); });
}

bool FixedTables::CopiaDatiRitenute(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const QString table = QStringLiteral("Ritenute");
    return withDatabases(
        "CopiaDatiRitenute", NomeDbOrig, NomeDbDest, [&](Mdb& tpl) { return readTemplate(tpl, table); },
        [&](Mdb& c, const TemplateRows& t) {
            if (t.columns.isEmpty() || columnsOf(c, table).isEmpty())
                return;
            if (!select(c, QStringLiteral("SELECT 1 FROM Ritenute LIMIT 1")).isEmpty())
                return; // a company with kinds of its own keeps them
            for (const QVariantList& r : t.rows)
                insertRow(c, table,
                          {{QStringLiteral("Cod"), t.value(r, "COD")},
                           {QStringLiteral("Descrizione"), t.value(r, "DESCRIZIONE")},
                           {QStringLiteral("Perc"), t.value(r, "PERC")},
                           {QStringLiteral("Conto"), QString()},
                           {QStringLiteral("Causale"), QString()}});
        });
}

bool FixedTables::ModificaCausaliFisse(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases(
        "ModificaCausaliFisse", NomeDbOrig, NomeDbDest, [](Mdb&) { return true; },
        [](Mdb& c, bool) {
            if (columnsOf(c, QStringLiteral("RegistriIva")).isEmpty() ||
                columnsOf(c, QStringLiteral("Causali")).isEmpty())
                return;
            for (const QVariantList& r : select(c, QStringLiteral("SELECT Cod, Tipo FROM RegistriIva"))) {
                const QString description = causaleRegistro(r.at(1).toString());
                for (int n = 1; n <= 3; ++n) {
                    const QString code = QString::number(n) + r.at(0).toString();
                    if (select(c, QStringLiteral("SELECT 1 FROM Causali WHERE Cod = ?"), {code}).isEmpty())
                        insertRow(c, QStringLiteral("Causali"),
                                  {{QStringLiteral("Cod"), code},
                                   {QStringLiteral("Descrizione"), description},
                                   {QStringLiteral("Ripete"), false}});
                    else
                        c.Execute(QStringLiteral("UPDATE Causali SET Descrizione = ? WHERE Cod = ?"),
                                  {description, code});
                }
            }
        });
}

bool FixedTables::CopiaDatiTipiOperazioni(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const QString table = QStringLiteral("TipiOperazioni");
    return withDatabases(
        "CopiaDatiTipiOperazioni", NomeDbOrig, NomeDbDest, [&](Mdb& tpl) { return readTemplate(tpl, table); },
        [&](Mdb& c, const TemplateRows& t) {
            copyMissing(c, table, t);
            if (t.columns.isEmpty() || columnsOf(c, table).isEmpty())
                return;
            for (const QVariantList& r : t.rows)
                c.Execute(QStringLiteral("UPDATE TipiOperazioni SET Descrizione = ? WHERE Cod = ?"),
                          {t.value(r, "DESCRIZIONE"), t.value(r, "COD")});
        });
}

bool FixedTables::CopiaDatiRighiCollegamento(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const auto [read, write] = missingRows(QStringLiteral("RighiCollegamento"));
    return withDatabases("CopiaDatiRighiCollegamento", NomeDbOrig, NomeDbDest, read, write);
}

bool FixedTables::CopiaDatiTipiDocumento(const QString& NomeDbOrig, const QString& NomeDbDest) {
    // The causal first: the type names it.
    const QStringList tables{QStringLiteral("CausaliMag"), QStringLiteral("TipiFattureCli")};
    return withDatabases(
        "CopiaDatiTipiDocumento", NomeDbOrig, NomeDbDest,
        [&](Mdb& tpl) {
            std::vector<TemplateRows> rows;
            for (const QString& t : tables)
                rows.push_back(readTemplate(tpl, t));
            return rows;
        },
        [&](Mdb& c, const std::vector<TemplateRows>& rows) {
            for (size_t i = 0; i < rows.size(); ++i)
                copyMissing(c, tables[qsizetype(i)], rows[i]);
        });
}

// The demo bank is dropped at every run, whatever the company made of it; only the template can bring it back.
bool FixedTables::CopiaDatiBanche(const QString& NomeDbOrig, const QString& NomeDbDest) {
    const QString table = QStringLiteral("Banche");
    const auto [read, copy] = missingRows(table);
    return withDatabases("CopiaDatiBanche", NomeDbOrig, NomeDbDest, read, [&](Mdb& c, const TemplateRows& t) {
        if (!columnsOf(c, table).isEmpty())
            c.Execute(QStringLiteral("DELETE FROM Banche WHERE ContoCorrente = ?"), {QStringLiteral("123456789/99")});
        copy(c, t);
    });
}

} // namespace velpino
