#pragma once
// A company of the working year `anno`, its archives open, its accounting database in `db`, and scripted dialogs.
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace items_test {

class DittaAperta : public ::testing::Test {
public:
    static constexpr int anno = 2024;

protected:
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    void TearDown() override {
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    void esegui(std::initializer_list<const char*> sqls) {
        for (const char* sql : sqls)
            db->Execute(QString::fromUtf8(sql));
    }
    // The first column of the first row; Null when there is none.
    QVariant primo(const QString& sql, const QVariantList& params = {}) {
        auto rs = db->OpenRecordSet(sql, params, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }

    testing_support::TempCompany company{testing_support::TempCompany::Options().inYear(anno)};
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

} // namespace items_test
