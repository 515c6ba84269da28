// The invoice list window from the menu: its defaults for customers and the switch to suppliers.
#include "Contabilita/vatcodes/StElenchiFatture.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/vatcodes/ElencoFatture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

namespace {

class InvoiceListWindow : public shell_test::ShellTest {};

// Opens the window on seeded parties and dates, checks the customer defaults, sets two customer
// choices and then switches to suppliers to see them dropped.
TEST_F(InvoiceListWindow, OpensOnCustomersAndSwitchesToSuppliers) {
    ASSERT_TRUE(general->Carica());
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    // Two parties a side and two dates give distinct lower and upper bounds: C1 to C7, F2 to F5,
    // and 3 February to 30 November.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C1', 'Uno', '01'), ('C7', 'Sette', '01')"),
          QStringLiteral("INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F2', 'Due'), ('F5', 'Cinque')"),
          QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (%1, 1, '%1-02-03'), (%1, 2, '%1-11-30')")
              .arg(ge.Anno)})
        db->Execute(sql);
    // The rows are in place before the window opens, because it takes its defaults while opening.
    db->mClose();

    general->Clicca(QStringLiteral("ApreStElenchiFatture"));
    QCoreApplication::processEvents();
    auto* f = dynamic_cast<vatcodes::StElenchiFatture*>(ge.FormAperta(QStringLiteral("StElenchiFatture")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Stampa ElenchiFatture"));
    vatcodes::OpzioniElencoFatture o = f->opzioni();
    EXPECT_EQ(o.CFP, QStringLiteral("C"));
    EXPECT_EQ(o.DaConto, QStringLiteral("C1"));
    EXPECT_EQ(o.AaConto, QStringLiteral("C7"));
    EXPECT_EQ(o.Riva, QStringLiteral("1"));
    EXPECT_EQ(o.DaDt, QDate(ge.Anno, 2, 3));
    EXPECT_EQ(o.AaDt, QDate(ge.Anno, 11, 30));
    auto* consumatori = f->findChild<IDati*>(QStringLiteral("SoloConsumatoriFin"));
    // isVisibleTo asks whether the field would show if the window were shown, so the result does
    // not depend on the window being on screen.
    EXPECT_TRUE(consumatori->isVisibleTo(f));
    // This choice and the account below are filled so that the switch to suppliers has something
    // to clear.
    consumatori->setValue(true);
    f->findChild<Rt*>(QStringLiteral("SoloContoCliFor"))->setValue(QStringLiteral("01"));

    f->findChild<Rt*>(QStringLiteral("CFP"))->setValue(QStringLiteral("F"));
    QCoreApplication::processEvents();
    // The options are read again, since o still holds the values taken before the switch.
    o = f->opzioni();
    EXPECT_EQ(o.CFP, QStringLiteral("F"));
    EXPECT_EQ(o.DaConto, QStringLiteral("F2"));
    EXPECT_EQ(o.AaConto, QStringLiteral("F5"));
    EXPECT_EQ(o.Riva, QStringLiteral("3"));
    EXPECT_TRUE(o.SoloContoCliFor.isEmpty());
    EXPECT_FALSE(o.SoloConsumatoriFin);
    EXPECT_FALSE(consumatori->isVisibleTo(f));
}

} // namespace
