/*
 * Gives a test a temporary company that is opened before its body and closed after it, with
 * helpers that run statements and turn query results into comparable strings.
 */
#pragma once
// A company of 2024 with its archives open, its accounting database in `db`, its due-date database in `scad`,
// scripted dialogs, and a few readers.
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace parties_test {

class DittaParti : public ::testing::Test {
protected:
    // The paths, year and company name go into ge before the archives are opened, and the two
    // databases are opened last, with ge as their owner argument.
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = company.year();
        ge.DittaCorrente = QStringLiteral("Ditta di prova");
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
    }
    // Closes in the reverse order of opening, so both databases are shut before the company's
    // archives.
    void TearDown() override {
        scad->mClose();
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    // Statements run in the order given and on the accounting database only, so a row that others
    // rely on must come first.
    void esegui(std::initializer_list<const char*> sqls) {
        for (const char* sql : sqls)
            db->Execute(QString::fromUtf8(sql));
    }
    // Each row as its values joined by '|'.
    QStringList righe(Mdb& d, const QString& sql) {
        // A query without rows gives an empty list.
        auto rs = d.OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                valori << rs->mFields().Item(i).Value().toString();
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    QStringList righe(const QString& sql) { return righe(*db, sql); }

    // Members are destroyed from the last to the first: the databases go before ge, whose address
    // they were given, and the temporary company goes last.
    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(2024)};
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
    std::unique_ptr<Mdb> scad;
};

} // namespace parties_test
