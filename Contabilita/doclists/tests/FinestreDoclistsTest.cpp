// The stock situation and delivery file windows as a user reaches them: from the menu, from the item window, by
// the keyboard.
#include "Contabilita/doclists/CreaFilConad.h"
#include "Contabilita/doclists/StMovxCliFor.h"
#include "Contabilita/doclists/StMovxTipo.h"
#include "Contabilita/doclists/StProdotti.h"

#include "Contabilita/items/FunzioniCorrelate.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/TabOrder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class Finestre : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        db->Execute(QStringLiteral("INSERT INTO CodiciRiga (Cod, Descrizione, Prezzo) VALUES ('A1', 'Uno', 10), "
                                   "('B2', 'Due', 20), ('C3', 'Tre', 0)"));
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CodiceRiga, Quantita, CS, "
                                   "CFP, Mag, NL1, Lotto) VALUES ('DF', 1, ?, ?, 'B2', 4, 'C', 'F', 'M1', 1, 'L7')"),
                    {ge.Anno, QDate(ge.Anno, 1, 10)});
        db->mClose();
    }
    template <class T> T* apri(const char* voce, const char* nome) {
        general->Clicca(QString::fromLatin1(voce));
        QCoreApplication::processEvents();
        return dynamic_cast<T*>(ge.FormAperta(QString::fromLatin1(nome)));
    }
};

TEST_F(Finestre, TheStockSituationOpensFromTheMenuOnTheWholeRangeAndWorksByKeyboard) {
    auto* w = apri<doclists::StProdotti>("ApreStProdotti", "StProdotti");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->selezione().Da, QStringLiteral("A1"));
    EXPECT_EQ(w->selezione().A, QStringLiteral("C3"));
    for (int pagina = 0; pagina < w->SSTab4()->count(); ++pagina) {
        w->SSTab4()->setCurrentIndex(pagina);
        QCoreApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "") << pagina;
    }
    EXPECT_FALSE(w->controllo(QStringLiteral("FrameOrd"))->isVisibleTo(w)); // tab 2
    w->SSTab4()->setCurrentIndex(0);
    EXPECT_TRUE(w->controllo(QStringLiteral("FrameOrd"))->isVisibleTo(w));
}

TEST_F(Finestre, TheItemWindowOpensTheLotsOfOneItem) {
    items::ApreEsistenzaPerLotto(ge, QStringLiteral("B2"));
    QCoreApplication::processEvents();
    auto* w = dynamic_cast<doclists::StProdotti*>(ge.FormAperta(QStringLiteral("StProdotti")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSTab4()->currentIndex(), 1);
    ASSERT_EQ(w->GridLottiArrivatiT()->rowCount(), 1);
    EXPECT_EQ(w->GridLottiArrivatiT()->item(0, 0)->text(), QStringLiteral("B2"));
    EXPECT_EQ(w->GridLottiArrivatiT()->item(0, 10)->text(), QStringLiteral("4,0000"));
    QStringList titoli;
    for (int c = 0; c < w->GridLottiArrivatiT()->columnCount(); ++c)
        titoli << w->GridLottiArrivatiT()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titoli.join(u'|'), QStringLiteral("Codice prodotto|Descrizione prodotto|Descrizione|Data|Scadenza|"
                                                "Magazzino|Tipo doc.|N.doc.|Carico|Scarico|Rimanenza"));
}

TEST_F(Finestre, TheMassUpdateAsksWithTheCountAndTellsWhatItChanged) {
    auto* w = apri<doclists::StProdotti>("ApreStProdotti", "StProdotti");
    ASSERT_NE(w, nullptr);
    static_cast<IDati*>(w->controllo(QStringLiteral("PercAumPr")))->setValue(10);
    dialogs.expectMessage(QStringLiteral("selezionare il prezzo da modificare"));
    w->Command5_Click();
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("OptPrezzo2")))->setChecked(true);
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("Option1")))->setChecked(true);
    static_cast<QRadioButton*>(w->controllo(QStringLiteral("OptRicPrezzo1")))->setChecked(true);
    dialogs.expectMessage(QStringLiteral("prodotti selezionati: 3"), platform::Answer::No);
    w->Command5_Click();
    dialogs.expectMessage(QStringLiteral("Conferma aggiornamento del Prezzo 2"), platform::Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Variazione prezzi effettuata: 2 prezzi modificati\nprezzo non variato (base "
                                         "a zero) per: C3"));
    w->Command5_Click();

    ge.Diritti = doclists::StProdotti::DirittiVariazione - 1;
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    w->Command5_Click();
}

TEST_F(Finestre, TheDeliveryFileWindowChecksItsDataBeforeWriting) {
    auto* w = apri<doclists::CreaFilConad>("ApreCreaFilConad", "CreaFilConad");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    w->yTipoDoc()->setValue(QString());
    dialogs.expectMessage(QStringLiteral("impostare il tipo documento"));
    w->Conferma_Click();
    w->yTipoDoc()->setValue(QStringLiteral("FD"));
    dialogs.expectMessage(QStringLiteral("impostare un cliente"));
    w->Conferma_Click();
    w->Cliente()->setValue(QStringLiteral("C/9"));
    w->CartellaFilConad()->clear();
    dialogs.expectMessage(QStringLiteral("impostare una cartella"));
    w->Conferma_Click();
    EXPECT_TRUE(w->FileFilConad()->text().startsWith(QStringLiteral("Filconad_FD_C9_")));
    EXPECT_FALSE(w->List1()->isVisibleTo(w));

    // Nothing to send: no file appears.
    QTemporaryDir dir;
    w->CartellaFilConad()->setText(dir.path());
    w->DaDt()->setValue(QDate(ge.Anno, 1, 1));
    w->AaDt()->setValue(QDate(ge.Anno, 12, 31));
    dialogs.expectMessage(QStringLiteral("non esistono fatture del cliente nel periodo"));
    w->Conferma_Click();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w->CartellaFilConad()->text(), dir.path() + u'/');
    EXPECT_TRUE(w->List1()->isVisibleTo(w));
}

TEST_F(Finestre, TheListByTypeOpensOnTheFirstTypeWithItsYearAndFollowsTheTypeChosen) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Fatturo) VALUES "
                               "('AB', 'Ddt', 'BOLLA', 'C', 1), ('RF', 'Resi', 'MOVIMENTO', 'F', 0)"));
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, TipoDoc, NumDoc, Dt, CFP, CliFor) VALUES "
                               "(?, 'AB', 5, ?, 'C', 'C1'), (?, 'AB', 3, ?, 'C', 'C1')"),
                {ge.Anno, QDate(ge.Anno, 3, 2), ge.Anno, QDate(ge.Anno, 1, 10)});
    db->mClose();
    auto* w = apri<doclists::StMovxTipo>("ApreStMovxTipo", "StMovxTipo");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(w->yTipoDoc()->Value().toString(), QStringLiteral("AB"));
    EXPECT_EQ(w->DaDt5()->Value().toDate(), QDate(ge.Anno, 1, 10));
    EXPECT_EQ(w->AaDt5()->Value().toDate(), QDate(ge.Anno, 3, 2));
    EXPECT_EQ(w->DaNumDoc()->Value().toInt(), 3);
    EXPECT_EQ(w->AaNumDoc()->Value().toInt(), 5);
    EXPECT_EQ(w->yCFP()->text(), QStringLiteral("C"));
    EXPECT_TRUE(w->SoloDdtDaFat()->isVisibleTo(w));
    EXPECT_TRUE(w->SoloDdtDaFat()->isChecked());
    EXPECT_TRUE(w->Destinazione()->isVisibleTo(w));

    w->yTipoDoc()->setValue(QStringLiteral("RF"));
    EXPECT_EQ(w->yCFP()->text(), QStringLiteral("F"));
    EXPECT_FALSE(w->SoloDdtDaFat()->isVisibleTo(w));
    EXPECT_FALSE(w->Destinazione()->isVisibleTo(w));
    EXPECT_EQ(w->DaDt5()->Value().toDate(), Globale::Dt010180());
    EXPECT_EQ(w->AaNumDoc()->Value().toInt(), 0);

    // The spreadsheet always takes the rows.
    w->XlsEsp()->click();
    EXPECT_TRUE(w->Dettaglio()->isChecked());
    EXPECT_FALSE(w->Dettaglio()->isEnabled());
    w->XlsEsp()->click();
    EXPECT_TRUE(w->Dettaglio()->isEnabled());
    EXPECT_TRUE(w->Dettaglio()->isChecked());

    // A run needs a type that exists.
    w->yTipoDoc()->setValue(QStringLiteral("ZZ"));
    EXPECT_FALSE(w->selezione().has_value());
    dialogs.expectMessage(QStringLiteral("impostare il tipo documento"));
    w->Stampa5_Click();
}

TEST_F(Finestre, TheRowsOfAPartyOpenOnTheFirstCustomerTypeAndAskForTheParty) {
    auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, CFP) VALUES ('AF', 'Acquisti', 'F'), "
                               "('BC', 'Ddt', 'C'), ('FT', 'Fatture', 'C')"));
    db->mClose();
    auto* w = apri<doclists::StMovxCliFor>("ApreStMovxCliFor", "StMovxCliFor");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(w->xTipoDoc()->Value().toString(), QStringLiteral("BC"));
    EXPECT_EQ(w->xCFP()->text(), QStringLiteral("C"));
    EXPECT_EQ(w->AaCodiceRiga()->Value().toString(), QStringLiteral("C3"));
    EXPECT_EQ(w->DaDt4()->Value().toDate(), Globale::Dt010180());
    dialogs.expectMessage(QStringLiteral("impostare un codice cliente o fornitore"));
    w->Stampa4_Click();
    w->xTipoDoc()->setValue(QStringLiteral("AF"));
    EXPECT_EQ(w->xCFP()->text(), QStringLiteral("F"));
    EXPECT_EQ(w->xCliFor()->RecordSource(), QStringLiteral("zfornitori"));
}

} // namespace
