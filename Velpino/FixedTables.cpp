#include "Velpino/FixedTables.h"

#include "Corvasto/DbError.h"
#include "Velpino/ApreDb.h"
#include "Velpino/InstallFiles.h"
#include "Velpino/SqlHelpers.h"
#include "Velpino/UpgradeSession.h"

namespace velpino {

using corvasto::DbError;
using corvasto::quoteIdent;

namespace {
const QString Modello = QStringLiteral("modello");

// Template rows whose key the company lacks; a row the company has under the same key is left as it is.
void copyMissing(corvasto::Connection& c, const QString& table, const QString& where = {}) {
    const QStringList tpl = columnsOf(c, table, Modello);
    if (tpl.isEmpty() || columnsOf(c, table).isEmpty())
        return; // not a table of this release
    QStringList cols;
    for (const QString& n : tpl)
        cols << quoteIdent(n);
    const QString list = cols.join(QStringLiteral(", "));
    exec(c, QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM modello.%1 %3")
                .arg(quoteIdent(table), list, where));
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

template <class F>
bool FixedTables::withDatabases(const char* funz, const QString& orig, const QString& dest, F&& work) {
    try {
        Db db = ApreDb(s_, dest);
        if (!db)
            return false;
        db->attach(resolve(orig), s_.passwordFor(orig), Modello);
        inTransaction(*db, [&] { work(*db); });
        db->detach(Modello);
        return true;
    } catch (const DbError& e) {
        s_.MemLog(QString::number(e.number()) + QLatin1Char(' ') + e.description() + QStringLiteral("\nfunz. ") +
                      QString::fromLatin1(funz) + QStringLiteral(" \n") + orig + QLatin1Char('\n') + dest,
                  true);
        return false;
    }
}

bool FixedTables::CopiaDatiCodiciCausaliTrasporto(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases("CopiaDatiCodiciCausaliTrasporto", NomeDbOrig, NomeDbDest,
                         [](corvasto::Connection& c) { copyMissing(c, QStringLiteral("CodiciCausaliTrasporto")); });
}

bool FixedTables::CopiaDatiCategorieFisse(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases("CopiaDatiCategorieFisse", NomeDbOrig, NomeDbDest, [](corvasto::Connection& c) {
        if (columnsOf(c, QStringLiteral("Categorie"), Modello).contains(QStringLiteral("NONMODIF")))
            copyMissing(c, QStringLiteral("Categorie"), QStringLiteral("WHERE NonModif <> 0"));
    });
}

bool FixedTables::CopiaDatiRitenute(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases("CopiaDatiRitenute", NomeDbOrig, NomeDbDest, [](corvasto::Connection& c) {
        if (columnsOf(c, QStringLiteral("Ritenute"), Modello).isEmpty() ||
            columnsOf(c, QStringLiteral("Ritenute")).isEmpty())
            return;
        if (!select(c, QStringLiteral("SELECT 1 FROM main.Ritenute LIMIT 1")).isEmpty())
            return; // a company with kinds of its own keeps them
        for (const QVariantList& r : select(c, QStringLiteral("SELECT Cod, Descrizione, Perc FROM modello.Ritenute")))
            insertRow(c, QStringLiteral("Ritenute"),
                      {{QStringLiteral("Cod"), r.at(0)},
                       {QStringLiteral("Descrizione"), r.at(1)},
                       {QStringLiteral("Perc"), r.at(2)},
                       {QStringLiteral("Conto"), QString()},
                       {QStringLiteral("Causale"), QString()}});
    });
}

bool FixedTables::ModificaCausaliFisse(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases("ModificaCausaliFisse", NomeDbOrig, NomeDbDest, [](corvasto::Connection& c) {
        if (columnsOf(c, QStringLiteral("RegistriIva")).isEmpty() || columnsOf(c, QStringLiteral("Causali")).isEmpty())
            return;
        for (const QVariantList& r : select(c, QStringLiteral("SELECT Cod, Tipo FROM main.RegistriIva"))) {
            const QString description = causaleRegistro(r.at(1).toString());
            for (int n = 1; n <= 3; ++n) {
                const QString code = QString::number(n) + r.at(0).toString();
                if (select(c, QStringLiteral("SELECT 1 FROM main.Causali WHERE Cod = ?"), {code}).isEmpty())
                    insertRow(c, QStringLiteral("Causali"),
                              {{QStringLiteral("Cod"), code},
                               {QStringLiteral("Descrizione"), description},
                               {QStringLiteral("Ripete"), false}});
                else
                    exec(c, QStringLiteral("UPDATE main.Causali SET Descrizione = ? WHERE Cod = ?"),
                         {description, code});
            }
        }
    });
}

bool FixedTables::CopiaDatiBanche(const QString& NomeDbOrig, const QString& NomeDbDest) {
    return withDatabases("CopiaDatiBanche", NomeDbOrig, NomeDbDest,
                         [](corvasto::Connection& c) { copyMissing(c, QStringLiteral("Banche")); });
}

} // namespace velpino
