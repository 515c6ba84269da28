/*
 * Gives each test a temporary company whose accounting database is filled with a small set of
 * entries with known balances. SetUp points the program at the company, opens its archives, then
 * opens `db`, through which popolaAnno writes the data by plain SQL. Tests add entries with
 * articolo and read results through righe and the helpers built on it, which turn rows into
 * strings so that a whole set of entries compares in one EXPECT_EQ. TearDown closes `db` before
 * the company's archives.
 */
#pragma once
// A company closing 2024 (in euro) with 2025 already opened in the same archive: a small chart of accounts with
// revenue, cost, balance-sheet and summary accounts, two customers and a supplier, and the year's entries.
//
// Balances of 2024 (debit positive): 100.01 cash 1100, customers C001 300 and C002 80, supplier F001 -600,
// 200.02 capital -500, 500.01 revenue -1130, 600.01 purchases 600, 600.02 expenses 150. The cash includes an
// opening line (APE) and an entry of the year dated 2031.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Money.h"
#include "testing/TempCompany.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#ifndef VORELTA_TEST_QSTRING_PRINTTO
#define VORELTA_TEST_QSTRING_PRINTTO
// Lets GoogleTest print a QString as text in a failure message. It stands in the global namespace,
// where QString lives, because that is where the lookup finds it. The macro keeps a second header
// with the same helper from defining it twice.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace yearend_test {

inline Money e(double euro) {
    return Money::fromDouble(euro);
}

// One line of an entry: `cfp` is P for an account, C for a customer, F for a supplier, and `conto`
// is the code within that kind. The entries here fill one side and leave the other at 0.
struct Linea {
    const char* cfp;
    const char* conto;
    double dare;
    double avere;
};

// Writes header and lines directly, without the program's own saving rules: nothing checks that
// debit equals credit or that the number is free, so the caller must see to both.
inline void articolo(Mdb& d, int anno, int n, QDate dt, const char* causale, std::initializer_list<Linea> righe) {
    d.Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (?, ?, ?, 0)"),
              {anno, n, dt});
    // Lines are placed at 100, 200 and so on, in the order given, which is the order registrazioni
    // returns them in.
    int posi = 100;
    for (const Linea& l : righe) {
        d.Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, Causale, CFP, Conto, ImpoDare, "
                                 "ImpoAvere, TIPORIGA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {anno, n, posi, QString::fromLatin1(causale), QString::fromLatin1(l.cfp),
                   QString::fromLatin1(l.conto), QVariant::fromValue(e(l.dare)), QVariant::fromValue(e(l.avere))});
        posi += 100;
    }
}

// The chart of accounts, parties and entries told above.
inline void popolaAnno(Mdb& d) {
    d.Execute(QStringLiteral("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (2025, 1, '049.2', 0)"));
    // PatrEcon is 1 for balance-sheet groups and 0 for revenue and cost. Accounts carry a mark of
    // their own, which a test can set against that of the group.
    d.Execute(QStringLiteral("INSERT INTO Mastri (Cod, Descrizione, PatrEcon) VALUES ('100', 'Attività', 1), "
                             "('200', 'Passività', 1), ('500', 'Ricavi', 0), ('600', 'Costi', 0), "
                             "('900', 'Risultato', 0)"));
    // Accounts with CFP C or F are the summary accounts of customers and suppliers. The entries
    // below post to the parties, not to these.
    d.Execute(QStringLiteral(
        "INSERT INTO Conti (Cod, Descrizione, CFP, PatrEcon) VALUES ('100.01', 'Cassa', 'P', 1), "
        "('100.02', 'Crediti v/clienti', 'C', 1), ('200.01', 'Debiti v/fornitori', 'F', 1), "
        "('200.02', 'Capitale', 'P', 1), ('200.09', 'Utile/perdita esercizio', 'P', 1), "
        "('200.98', 'Bilancio di chiusura', 'P', 1), ('200.99', 'Bilancio di apertura', 'P', 1), "
        "('500.01', 'Ricavi vendite', 'P', 0), ('600.01', 'Acquisti', 'P', 0), ('600.02', 'Spese', 'P', 0), "
        "('900.01', 'Profitti e perdite', 'P', 0)"));
    d.Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi Srl', '100.02'), "
                             "('C002', 'Bianchi Spa', '100.02'), ('C003', 'Verdi Snc', '100.02')"));
    d.Execute(QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Neri Sas', "
                             "'200.01')"));
    // This table is where the carry-over looks up each account or party. The summary accounts
    // 100.02 and 200.01 are left out, and the parties follow with their own C or F.
    d.Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'P', "
                             "Descrizione FROM Conti WHERE CFP = 'P'"));
    d.Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'C', RagSoc1 "
                             "FROM Clienti"));
    d.Execute(QStringLiteral("INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) SELECT Cod, 'F', RagSoc1 "
                             "FROM Fornitori"));
    // The causals APE and APEX are not inserted, so a test can see the carry-over create them.
    d.Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione, Ripete, Conto) VALUES ('CH', 'Chiusura', 0, "
                             "'')"));
    // Cash adds up over entries 1, 4, 5 and 6: 500 + 700 - 150 + 50 = 1100. Revenue takes 1000, 50
    // and 80 in entries 2, 6 and 7, hence -1130.
    articolo(d, 2024, 1, QDate(2024, 1, 1), "APE", {{"P", "100.01", 500, 0}, {"P", "200.02", 0, 500}});
    articolo(d, 2024, 2, QDate(2024, 2, 10), "", {{"C", "C001", 1000, 0}, {"P", "500.01", 0, 1000}});
    articolo(d, 2024, 3, QDate(2024, 3, 5), "", {{"P", "600.01", 600, 0}, {"F", "F001", 0, 600}});
    articolo(d, 2024, 4, QDate(2024, 4, 1), "", {{"P", "100.01", 700, 0}, {"C", "C001", 0, 700}});
    articolo(d, 2024, 5, QDate(2024, 5, 20), "", {{"P", "600.02", 150, 0}, {"P", "100.01", 0, 150}});
    // The date lies in 2031 but Anno is 2024: a balance selected by date instead of by year would
    // miss these 50.
    articolo(d, 2024, 6, QDate(2031, 3, 31), "", {{"P", "100.01", 50, 0}, {"P", "500.01", 0, 50}});
    articolo(d, 2024, 7, QDate(2024, 9, 9), "", {{"C", "C002", 80, 0}, {"P", "500.01", 0, 80}});
    // C003 has a line in 2023 only: listed, balance zero in 2024.
    articolo(d, 2023, 1, QDate(2023, 6, 1), "", {{"C", "C003", 40, 0}, {"P", "500.01", 0, 40}});
}

class AnnoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Folders, company file, year and currency are set before ApreArchiviDitta, which opens
        // the company they describe.
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = 2024;
        ge.Euro = true;
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        popolaAnno(*db);
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when an assertion in SetUp has failed, and `db` may then
        // still be empty.
        if (db)
            db->mClose();
        ge.ChiudeArchiviDitta();
    }
    static void articolo(Mdb& d, int anno, int n, QDate dt, const char* causale, std::initializer_list<Linea> righe) {
        yearend_test::articolo(d, anno, n, dt, causale, righe);
    }

    // A second company archive, empty but for the year 2025: a separate archive for the new year.
    std::unique_ptr<Mdb> altroArchivio(QString& percorso) {
        percorso = company.companyDir() + QStringLiteral("/Cont2025.mdb");
        // QFile::copy does not overwrite: a second call in the same test would find the file there
        // and return null.
        if (!QFile::copy(testing_support::TempCompany::templatePath(QStringLiteral("Cont32")), percorso))
            return nullptr;
        // The copy takes over the template's permissions, so write access is given explicitly in
        // case the template is read-only.
        QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
        auto d = ge.E().OpenDatabase(percorso, &ge);
        // No accounts are added. A test that carries balances here must fill ContiClientiFornitori
        // first, or esegue skips them as unknown.
        d->Execute(QStringLiteral("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (2025, 1, '049.2', 0)"));
        return d;
    }

    // Every row of `sql`, its columns joined by '|'.
    QStringList righe(const QString& sql, const QVariantList& p = {}) { return righe(*db, sql, p); }
    static QStringList righe(Mdb& d, const QString& sql, const QVariantList& p = {}) {
        auto rs = d.OpenRecordSet(sql, p, true);
        QStringList out;
        const int n = rs->mFields().Count();
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList c;
            for (int i = 0; i < n; ++i) {
                const QVariant v = rs->mFields().Item(i).Value();
                // Money inside a QVariant is turned into text by its own toString, as in
                // "1100.00"; other values use QVariant's conversion.
                c << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().toString() : v.toString());
            }
            out << c.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Reads the first column set of the first row as a number. No row gives 0, and so does text
    // that is not a number.
    int conta(const QString& sql, const QVariantList& p = {}) { return righe(sql, p).value(0).toInt(); }

    // The year's balance of every account and party, "CFP|Conto|balance", non-zero ones only.
    QStringList saldi(int anno) {
        // The balance is rounded to four decimals before it is compared with zero, so a remainder
        // of floating-point sums does not list an account as open.
        return righe(QStringLiteral("SELECT m.CFP, m.Conto, printf('%.2f', SUM(m.ImpoDare - m.ImpoAvere)) FROM "
                                    "Movimenti m INNER JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                                    "WHERE m.Anno = ? GROUP BY m.CFP, m.Conto HAVING round(SUM(m.ImpoDare - "
                                    "m.ImpoAvere), 4) <> 0 ORDER BY m.Conto"),
                     {anno});
    }
    // Entries of a year, header and lines, in number order.
    QStringList registrazioni(int anno, int daNumero = 1) {
        // The LEFT JOIN keeps a header that has no lines, so an entry deleted only in part would
        // still show up in a comparison.
        return righe(
            QStringLiteral("SELECT a.NumDoc, date(a.Dt), a.CFP, a.Conto, a.CfpA, a.ContoA, a.CREATOINAUTOMATICO, "
                           "m.Posi, m.Causale, m.Descrizione, m.CFP, m.Conto, printf('%.2f', m.ImpoDare), "
                           "printf('%.2f', m.ImpoAvere), m.CFPControp, m.ContoControp FROM Articoli a LEFT "
                           "JOIN Movimenti m ON m.Anno = a.Anno AND m.NumDoc = a.NumDoc WHERE a.Anno = ? "
                           "AND a.NumDoc >= ? ORDER BY a.NumDoc, m.Posi"),
            {anno, daNumero});
    }

    // Members are destroyed in reverse order: the database first, then `ge`, and last the company
    // whose files they use.
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    Globale ge;
    std::unique_ptr<Mdb> db;
};

} // namespace yearend_test
