#pragma once
// A temporary company with two asset categories (MAC 20 % / 10 % in the first year, MOB 12 % / 6 %) and helpers that
// store assets and rows directly, as the tests of the asset model, the automatic quotas and the prints need them.

#include "Contabilita/assets/SchedaCespite.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "testing/TempCompany.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in test failures (one definition for every test helper that offers it).
#ifndef VORELTA_TEST_QSTRING_PRINTTO
#define VORELTA_TEST_QSTRING_PRINTTO
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace assets_test {

inline Money e(double euro) {
    return Money::fromDouble(euro);
}

class CespitiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ASSERT_TRUE(ge.ApreArchiviDitta());
        ge.DittaCorrente = QStringLiteral("VELPINO SRL");
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CategorieCespiti (Cod, DescrCat, Perc, Perc1) VALUES "
                                   "('MAC', 'Macchinari', 20, 10), ('MOB', 'Mobili', 12, 6)"));
    }
    void TearDown() override {
        if (db)
            db->mClose();
        ge.ChiudeArchiviDitta();
    }

    // An asset stored as its window would have left it.
    void cespite(qint32 n, const char* cat, QDate dal, int anno = 0, bool ammCompl = false, bool dismesso = false,
                 const QString& descrizione = {}, qint32 cespCorr = 0) {
        db->Execute(QStringLiteral("INSERT INTO Cespiti (NCesp, Codice, Descrizione, Cat, Dal, Usato, sn, Ubicaz, "
                                   "CespCorr, Anno, AmmCompl, Dismesso) VALUES (?, ?, ?, ?, ?, 0, '', '', ?, ?, ?, ?)"),
                    {n, QStringLiteral("C") + QString::number(n),
                     descrizione.isEmpty() ? QStringLiteral("cespite ") + QString::number(n) : descrizione,
                     QString::fromLatin1(cat), dal, cespCorr, anno, ammCompl, dismesso});
    }
    void riga(qint32 n, int posi, int anno, const char* cau, double importo, double storno = 0, bool automatica = false,
              const char* estremi = "") {
        db->Execute(QStringLiteral("INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Estremi, Importo, "
                                   "StornoFondoDismParz, Note, P, Cat, CespCorr, Automatica) VALUES (?, ?, ?, ?, ?, ?, "
                                   "?, '', 0, '', 0, ?)"),
                    {n, posi, anno, QString::fromLatin1(cau), QString::fromUtf8(estremi),
                     QVariant::fromValue(e(importo)), QVariant::fromValue(e(storno)), automatica});
    }
    // The column `v` of the first row of `sql`.
    QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
        auto rs = db->OpenRecordSet(sql, parametri, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->value(QStringLiteral("v"));
        rs->mClose();
        return v;
    }
    int conta(const QString& sql, const QVariantList& parametri = {}) { return valore(sql, parametri).toInt(); }

    testing_support::TempCompany company;
    Globale ge;
    std::unique_ptr<Mdb> db;
};

} // namespace assets_test
