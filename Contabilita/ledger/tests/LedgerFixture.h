/*
 * Gives each test its own temporary company, on which SetUp opens the accounting and due-date
 * databases and inserts the master rows that postings refer to. A test then calls the ledger code
 * and reads the outcome back through righe, valore and conta, or lets expectBalanced compare the
 * two sides. Anything said to the user is caught either by the scripted dialogs or by an
 * Ascoltatore passed in place of the window. Settings go through the ini file named in ge.dbx, so
 * they are shared by the test and the code it calls.
 */
#pragma once
// A company of year 2024 with its two archives open on the engine, the VAT registers, withholding kinds and payment
// terms the posting tests use, and readers of what a posting wrote.

#include "Contabilita/rows/Interlocutore.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/IniFile.h"
#include "platform/Money.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace ledger_test {

// The text has to parse, since the result is dereferenced unchecked.
inline Money M(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// An automatic caller: it hears every question (kept as "? " and its text) and notice in order, and answers each
// question with `risposta`.
struct Ascoltatore {
    // Questions and notices share one list, so a test can check their order relative to each
    // other.
    QStringList sentito;
    // Read when a question arrives, so it may still be changed after chi() has been called.
    bool risposta = true;
    // Both functions capture this, so the listener must stay alive and in place for as long as the
    // returned interlocutor is used.
    rows::Interlocutore chi() {
        return {[this](const QString& d) {
                    sentito << QStringLiteral("? ") + d;
                    return risposta;
                },
                [this](const QString& t) { sentito << t; }};
    }
};

// One journal line as written.
struct Riga {
    int posi = 0;
    int tipoRiga = 0;
    QString cfp, conto, causale, cfpControp, contoControp, codIva, descrizione;
    Money dare, avere, imponibile, iva;
    int commessa = 0;
};

class LedgerFixture : public ::testing::Test {
protected:
    // A derived fixture can pass another year; SetUp then takes it from the company for ge.Anno.
    explicit LedgerFixture(int anno = 2024) : company(testing_support::TempCompany::Options().inYear(anno)) {}

    void SetUp() override {
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        ge.Anno = company.year();
        ge.Euro = true;
        // ge must have its paths and year before the archives are opened. If opening fails, the
        // assertion leaves SetUp at once and db and scad stay null.
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        // The rows depend on each other: R2 names IVA30 in CODPAGIVA, and CASSA names causal R and
        // account Q, which are inserted last. All of them go to the accounting database; the
        // due-date one receives none.
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')",
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('A', 'Acquisti', '03', 'IVAA')",
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('R', 'Corrispettivi', '02', 'IVAC')",
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('X', 'Altro', '08', 'IVAX')",
                 "INSERT INTO Ritenute (Cod, Descrizione, Causale, Conto) VALUES ('RA', 'Ritenuta', 'K', 'W')",
                 "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                 "GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('RD', 'Rimessa diretta', '01', 1, 0, 1, 1, 31, "
                 "0, '', '', '')",
                 "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                 "GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('CASSA', 'Contanti', '02', 0, 0, 0, 0, 0, 0, '', "
                 "'Q', 'R')",
                 "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                 "GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('IVA30', 'Iva a 30 gg', '01', 1, 0, 1, 1, 0, 0, "
                 "'', '', '')",
                 "INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                 "GiornoSc, Mese, CODPAGIVA, Conto, Causale) VALUES ('R2', 'Due rate', '03', 1, 0, 2, 1, 31, 0, "
                 "'IVA30', '', '')",
                 "INSERT INTO Causali (Cod, Descrizione) VALUES ('R', 'Incasso')",
                 "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('Q', 'Cassa', 'P')",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Runs even when SetUp stopped early, hence the null checks.
    void TearDown() override {
        if (scad)
            scad->mClose();
        if (db)
            db->mClose();
    }

    void config(const QString& chiave, const QString& valore) {
        platform::IniFile(ge.dbx).write(QStringLiteral("config"), chiave, valore);
    }

    // Lines come in order of Posi, so a test can rely on their index. A null column reads as zero
    // or an empty text and cannot be told from a stored one.
    std::vector<Riga> righe(int anno, qint32 numDoc) {
        std::vector<Riga> out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? ORDER BY "
                                                   "Posi"),
                                    QVariantList{anno, numDoc}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            Riga r;
            r.posi = rs->value(QStringLiteral("Posi")).toInt();
            r.tipoRiga = rs->value(QStringLiteral("TIPORIGA")).toInt();
            r.cfp = rs->value(QStringLiteral("CFP")).toString();
            r.conto = rs->value(QStringLiteral("Conto")).toString();
            r.causale = rs->value(QStringLiteral("Causale")).toString();
            r.cfpControp = rs->value(QStringLiteral("CFPControp")).toString();
            r.contoControp = rs->value(QStringLiteral("ContoControp")).toString();
            r.codIva = rs->value(QStringLiteral("CodIva")).toString();
            r.descrizione = rs->value(QStringLiteral("Descrizione")).toString();
            r.dare = rs->value(QStringLiteral("ImpoDare")).value<Money>();
            r.avere = rs->value(QStringLiteral("ImpoAvere")).value<Money>();
            r.imponibile = rs->value(QStringLiteral("Imponibile")).value<Money>();
            r.iva = rs->value(QStringLiteral("Iva")).value<Money>();
            r.commessa = rs->value(QStringLiteral("Commessa")).toInt();
            out.push_back(r);
        }
        rs->mClose();
        return out;
    }

    // The journal entry `numDoc` exists and its debit equals its credit.
    void expectBalanced(int anno, qint32 numDoc) {
        const auto linee = righe(anno, numDoc);
        // An entry without lines would add up to 0 on both sides and pass as balanced, so its
        // existence is checked separately.
        EXPECT_FALSE(linee.empty()) << "no entry " << numDoc << " of " << anno;
        Money dare, avere;
        for (const Riga& r : linee) {
            dare += r.dare;
            avere += r.avere;
        }
        EXPECT_EQ(dare, avere) << "entry " << numDoc << " of " << anno;
    }

    QVariant valore(Mdb& d, const QString& sql, const QVariantList& p = {}) {
        auto rs = d.OpenRecordSet(sql, p, true);
        // First column of the first row, or an invalid QVariant when the query finds nothing; it
        // is taken before the record set is closed.
        QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }
    int conta(Mdb& d, const QString& tabella) {
        // A table name cannot be bound as a parameter, so it is joined into the statement.
        return valore(d, QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt();
    }

    // Members are destroyed in reverse order: the databases go before ge, whose engine opened
    // them, and the temporary company goes last.
    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<Mdb> db;
    std::unique_ptr<Mdb> scad;
};

} // namespace ledger_test
