// The batch print window as a user reaches it: the type it opens on, the number look-ups that follow the type's
// print kind, and the party filter emptied on entering the type.
#include "Contabilita/docprint/StInBloccoDocumenti.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class BloccoFinestra : public shell_test::ShellTest {
protected:
    // Type "00" (notes) comes first among the customers' types; "01" holds invoices 3 and 5 of Rossi, "00" note 7,
    // and "PR" is of a kind that no number look-up lists.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES "
                                   "('00', 'ddt', 'BOLLA', 'C'), ('01', 'fattura', 'FATTURA', 'C'), "
                                   "('PR', 'preventivo', 'PREVENTIVO', 'C')"));
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi srl')"));
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor) VALUES "
                                   "(?1, '01', 3, ?2, 'C', 'C1'), (?1, '01', 5, ?3, 'C', 'C1'), "
                                   "(?1, '00', 7, ?2, 'C', 'C1')"),
                    {ge.Anno, QDate(ge.Anno, 2, 1), QDate(ge.Anno, 4, 1)});
        db->mClose();
        w = dynamic_cast<docprint::StInBloccoDocumenti*>(ge.ApreForm(QStringLiteral("StInBloccoDocumenti")));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
    }
    Rt* rt(const char* nome) { return w->findChild<Rt*>(QLatin1String(nome)); }
    // Types `testo` into the field and leaves it by Tab; true when the focus left it.
    bool digita(Rt* campo, const QString& testo) {
        auto* box = campo->findChild<QLineEdit*>();
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return !campo->isAncestorOf(QApplication::focusWidget());
    }
    docprint::StInBloccoDocumenti* w = nullptr;
};

TEST_F(BloccoFinestra, OpensOnTheUsualTypeWithItsRangesAndTakesATypeHandedOver) {
    EXPECT_EQ(rt("TipoDoc")->Value().toString(), QStringLiteral("01"));
    EXPECT_EQ(w->findChild<IDati*>(QStringLiteral("DaDt"))->Value().toDate(), QDate(ge.Anno, 2, 1));
    EXPECT_EQ(rt("DaNumDoc")->Value().toInt(), 3);
    EXPECT_EQ(rt("AaNumDoc")->Value().toInt(), 5);
    EXPECT_TRUE(rt("SoloCliFor")->Value().toString().isEmpty());

    // The document window hands its own type over as a value: looked up as if typed.
    ASSERT_TRUE(shell::impostaValoreCampo(rt("TipoDoc"), QStringLiteral("00")));
    EXPECT_EQ(rt("DaNumDoc")->Value().toInt(), 7);
    EXPECT_EQ(rt("AaNumDoc")->Value().toInt(), 7);
}

TEST_F(BloccoFinestra, TheNumberLookUpsListTheDocumentsOfTheTypesPrintKind) {
    const struct {
        const char* tipo;
        const char* numero;
        const char* descrizione; // empty: the number is refused and the focus stays
    } casi[] = {
        {"01", "5", "Rossi srl"}, {"01", "7", ""}, // a note, no invoice
        {"00", "7", "Rossi srl"}, {"00", "5", ""},
        {"PR", "7", "Rossi srl"}, // a kind no look-up lists keeps the notes of the type before
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " number " + c.numero);
        ASSERT_TRUE(digita(rt("TipoDoc"), QLatin1String(c.tipo)));
        for (const char* campo : {"DaNumDoc", "AaNumDoc"}) {
            const bool esce = digita(rt(campo), QLatin1String(c.numero));
            const QString atteso = *c.descrizione ? QString::fromUtf8(c.descrizione) : QStringLiteral("NON ESISTE");
            EXPECT_EQ(rt(campo)->Descrizione()->text(), atteso) << campo;
            EXPECT_EQ(esce, *c.descrizione != 0) << campo;
            if (!esce)
                rt(campo)->setValue(QVariant());
        }
    }
}

TEST_F(BloccoFinestra, EnteringTheTypeEmptiesThePartyFilter) {
    ASSERT_TRUE(digita(rt("SoloCliFor"), QStringLiteral("C1")));
    EXPECT_EQ(rt("SoloCliFor")->Value().toString(), QStringLiteral("C1"));
    rt("TipoDoc")->findChild<QLineEdit*>()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rt("SoloCliFor")->Value().toString().isEmpty());
}

} // namespace
