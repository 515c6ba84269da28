/*
 * Writes rows of Scadenze straight into the due-date database and reads them back as plain
 * structures, on top of the ledger fixture that supplies the databases. A test usually makes a due
 * date, keeps the number it gets, runs the code under test and then looks the number up again. The
 * readers take their values from the database at the moment of the call, so they must be called
 * again after each change.
 */
#pragma once
// The posting company with open due dates to pay: rows of Scadenze made to measure, and readers of what a payment
// left on them.

#include "Contabilita/ledger/tests/LedgerFixture.h"

namespace duedates_test {

using ledger_test::M;

struct Scadenza {
    QString stato;
    Money importoE, pagatoE, pagatoLire;
    QDate dtPag;
};

class DueDateFixture : public ledger_test::LedgerFixture {
protected:
    // A due date of `conto` for `importo` in state `stato`; gives its number.
    qint32 scadenza(const QString& cfp, const QString& conto, Money importo, const QString& stato = "00",
                    Money pagato = {}, qint32 nFat = 1, const QDate& dt = QDate(2024, 4, 30)) {
        // Amount and paid amount go into both their columns with the same figure. Type '01', year
        // 2024 and "not an advance" are fixed; a test that needs something else updates the row
        // afterwards.
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, "
                                     "ImportoPagatoE, ImportoPagato, Descrizione, Anticipo, Anno, NFat) VALUES "
                                     "(?, ?, ?, '01', ?, ?, ?, ?, ?, 'rata', 0, 2024, ?)"),
                      {cfp, conto, dt, stato, QVariant::fromValue(importo), QVariant::fromValue(importo),
                       QVariant::fromValue(pagato), QVariant::fromValue(pagato), nFat});
        // The new row's number is taken as the highest one. This holds as long as numbers grow and
        // nobody else inserts between the two statements.
        return valore(*scad, QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }

    // For a number that doesn't exist, the result is an empty structure and no error: the state is
    // empty and the date invalid. Checking the state tells a missing row from an unpaid one.
    Scadenza letta(qint32 numero) {
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Numero = ?"), {numero}, true);
        Scadenza s;
        if (!rs->Eof()) {
            s.stato = rs->value(QStringLiteral("Stato")).toString();
            s.importoE = rs->value(QStringLiteral("ImportoE")).value<Money>();
            s.pagatoE = rs->value(QStringLiteral("ImportoPagatoE")).value<Money>();
            s.pagatoLire = rs->value(QStringLiteral("ImportoPagato")).value<Money>();
            s.dtPag = rs->value(QStringLiteral("DtPag")).toDate();
        }
        rs->mClose();
        return s;
    }

    struct Testata {
        QString cfp, conto, cfpA, contoA;
        int creato = 0;
        QDate dt;
    };
    // An entry is found by year and number together. A missing one gives empty texts, creato 0 and
    // an invalid date.
    Testata testata(qint32 numDoc, int anno = 2024) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc = ?"),
                                    {anno, numDoc}, true);
        Testata t;
        if (!rs->Eof()) {
            t.cfp = rs->value(QStringLiteral("CFP")).toString();
            t.conto = rs->value(QStringLiteral("Conto")).toString();
            t.cfpA = rs->value(QStringLiteral("CfpA")).toString();
            t.contoA = rs->value(QStringLiteral("ContoA")).toString();
            t.creato = rs->value(QStringLiteral("CREATOINAUTOMATICO")).toInt();
            t.dt = rs->value(QStringLiteral("Dt")).toDate();
        }
        rs->mClose();
        return t;
    }
};

} // namespace duedates_test
