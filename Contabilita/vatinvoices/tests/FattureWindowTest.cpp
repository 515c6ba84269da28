// The VAT registration window as a user works it: opened from the menu, a purchase entered with its line, confirmed,
// opened again and deleted; a company without a purchase register gets a message and no window.
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Contabilita/vatinvoices/Fatture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using platform::Answer;
using shell_test::ShellTest;
using vatinvoices::Fatture;

class FattureWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    void ditta() {
        for (const char* sql :
             {"INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV'), ('A', "
              "'Acquisti', '03', 'IVAA')",
              "INSERT INTO Fornitori (Cod, RagSoc1, Conto, ContropFatture, CodIva) VALUES ('F1', 'Fornitore uno', "
              "'400', 'COSTI', '22')",
              "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
              "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('COSTI', 'Costi', 'P')"})
            db->Execute(QString::fromLatin1(sql));
    }
    Fatture* apre() {
        general->Clicca(QStringLiteral("ApreFatture"));
        QCoreApplication::processEvents();
        return dynamic_cast<Fatture*>(ge.FormAperta(QStringLiteral("Fatture")));
    }
    template <class W> W* w(const char* nome) { return f->findChild<W*>(QString::fromLatin1(nome)); }
    void imposta(const char* nome, const QVariant& v) {
        ASSERT_TRUE(shell::impostaValoreCampo(w<QWidget>(nome), v)) << nome;
    }
    void clicca(const char* nome) { w<QPushButton>(nome)->click(); }
    QVariant valore(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }

    std::unique_ptr<Mdb> db;
    Fatture* f = nullptr;
};

TEST_F(FattureWindow, WithoutAPurchaseRegisterItDoesNotOpenAndTheProgramGoesOn) {
    dialogs.expectMessage(QStringLiteral("creare almeno un registro IVA di tipo 03"));
    EXPECT_EQ(apre(), nullptr);
    EXPECT_FALSE(finestre().contains(QStringLiteral("Fatture")));
    EXPECT_TRUE(general->isVisible());
}

TEST_F(FattureWindow, APurchaseIsEnteredConfirmedOpenedAndDeleted) {
    ditta();
    f = apre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w<Rt>("RivaX")->Value().toString(), u"A");
    EXPECT_EQ(w<QPushButton>("Nuovo")->text(), QStringLiteral("Fattura acquisti o nota credito su acquisti"));

    clicca("Nuovo");
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("nuovo articolo iva"));
    imposta("Contox", QStringLiteral("F1"));
    w<QLineEdit>("Descrizionex")->setText(QStringLiteral("FATT.7 Del 05/03/24"));
    imposta("NFat", 7);
    imposta("DtFat", QDate(ge.Anno, 3, 5));
    clicca("PNuovaRiga");
    EXPECT_EQ(w<Rt>("Conto")->Value().toString(), u"COSTI");
    EXPECT_EQ(w<Rt>("CodIva")->Value().toString(), u"22");
    imposta("Imponibile", QVariant::fromValue(*Money::parse(u"1000")));
    emit w<IDati>("Imponibile")->LostFocus();
    EXPECT_EQ(w<IDati>("Iva")->Value().value<Money>(), *Money::parse(u"220"));
    clicca("ConfermaRiga");
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->rowCount(), 1);

    dialogs.expectMessage(QStringLiteral("Articolo contabile n.1 Registro iva A\n- Registrazione iva effettuata "
                                         "N.Prototocollo 1"));
    clicca("Conferma");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt(), 3);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_EQ(w<IDati>("Rt1")->Value().toInt(), 1);

    clicca("apri");
    EXPECT_TRUE(f->SSTab1()->tabText(1).startsWith(QStringLiteral("articolo contabile 1 Reg.Iva A N.Protocollo 1")));
    EXPECT_EQ(w<QTableWidget>("GrigliaRighe")->rowCount(), 1);
    EXPECT_EQ(w<QLineEdit>("Descrizionex")->text(), QStringLiteral("FATT.7 Del 05/03/24"));

    dialogs.expectMessage(QStringLiteral("Conferma eliminazione ARTICOLO CONTABILE ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("N.Prot.IVA 1 - Articolo Contabile 1 eliminato"));
    clicca("Elimina");
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Movimenti")).toInt(), 0);
}

TEST_F(FattureWindow, ARegisterWithoutVatAccountIsRefusedWhenChosen) {
    ditta();
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('N', 'Nuovo', '01', "
                               "'')"));
    f = apre();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("Sul registro iva N Nuovo\r\nbisogna inserire il conto iva"));
    imposta("RivaX", QStringLiteral("N"));
    EXPECT_EQ(w<Rt>("RivaX")->Value().toString(), QString());
}

} // namespace
