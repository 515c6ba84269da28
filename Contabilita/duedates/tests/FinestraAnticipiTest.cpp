// The advances window as a user works it: side and party, a new advance, its entry, the refusals and the menu.
#include "Contabilita/duedates/AccontiPrimaDiFattura.h"
#include "Contabilita/duedates/ArchivioScadenze.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Money.h"
#include "testing/TabOrder.h"

#include <QCheckBox>

namespace {

using duedates::AccontiPrimaDiFattura;
using platform::Answer;

// Holds one connection to the accounting database and one to the due-date database, apart from
// whatever the window opens for itself, so a test can read back the rows the window stored. The
// window is reached through its menu entry and its controls are found by name. A message is
// announced to dialogs before the click that raises it, because the click runs the handler to its
// end.
class AdvancesWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        for (const char* sql : {"INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi', 'CLI')",
                                "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Neri', 'FOR')",
                                "INSERT INTO Causali (Cod, Descrizione) VALUES ('024', 'Anticipo')",
                                "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('Q', 'Cassa', 'P')"})
            db->Execute(QString::fromLatin1(sql));
        // Kept settings: the causal exists, the customers' counter-account no longer does.
        for (const auto& [chiave, valore] : {std::pair{"CausalePagScad3C", "024"},
                                             {"ContropartitaPagScad3C", "GONE"},
                                             {"RegistrazioneContabilePagScad3C", "1"},
                                             {"ContropartitaPagScad3F", "Q"}})
            ge.WritePrivateProfileStringx(QStringLiteral("config"), QString::fromLatin1(chiave),
                                          QString::fromLatin1(valore), ge.dbx);
    }
    // The two connections go first and the base class last, since company and ge, from which they
    // were opened, do not belong to this class.
    void TearDown() override {
        scad->mClose();
        db->mClose();
        ShellTest::TearDown();
    }
    // Events are processed between the click and the lookup so that work queued by the menu entry
    // is done. The result is null if no window of that name is open or it has another type, so
    // callers assert on it before use.
    AccontiPrimaDiFattura* apre() {
        general->Clicca(QStringLiteral("ApreAccontiPrimaDiFattura"));
        QCoreApplication::processEvents();
        return dynamic_cast<AccontiPrimaDiFattura*>(ge.FormAperta(QStringLiteral("AccontiPrimaDiFattura")));
    }
    // A new advance of `conto` dated in the working year for `importo`.
    void nuovo(AccontiPrimaDiFattura* f, const char* cfp, const char* conto, const char* importo) {
        // The side is touched only when it differs. Setting the value and then emitting Trovato
        // plays the part of a user who picks a side, after which the window is expected to show
        // that side's kept settings.
        if (f->campo<Rt>(QStringLiteral("CFPx"))->Value().toString() != QLatin1String(cfp)) {
            imposta(f->campo<Rt>(QStringLiteral("CFPx")), QString::fromLatin1(cfp));
            emit f->campo<Rt>(QStringLiteral("CFPx"))->Trovato(QString::fromLatin1(cfp));
        }
        imposta(f->campo<Rt>(QStringLiteral("CliFor")), QString::fromLatin1(conto));
        // The party has to be set by now: Nuovo_Click with an empty CliFor only shows a message
        // and opens no advance.
        f->Nuovo_Click();
        // A fatal assertion leaves this helper only, not the test that called it, and it requires
        // the helper to return void.
        ASSERT_TRUE(f->anticipoAperto());
        // A date inside the working year keeps Conferma_Click from asking whether to go on with
        // another year.
        f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 4, 2));
        // The parsed amount is dereferenced at once, so importo must be text that Money can parse,
        // such as "-100".
        imposta(f->campo<IDati>(QStringLiteral("ImportoE")),
                QVariant::fromValue(*Money::parse(QString::fromLatin1(importo))));
    }
    // Joins the first column of the rows with '|', so two rows holding A and B give "A|B" and no
    // rows give an empty string. Queries that need several columns concatenate them in SQL.
    QString valore(Mdb& d, const QString& sql) {
        auto rs = d.OpenRecordSet(sql, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return out.join(u'|');
    }
    // Reads the same section and store that SetUp writes, so a test can compare what is kept with
    // what the box shows.
    QString ini(const char* chiave) {
        return ge.readinifile(QStringLiteral("config"), QString::fromLatin1(chiave), ge.dbx);
    }
    template <class W> static void imposta(W* campo, const QVariant& v) { shell::impostaValoreCampo(campo, v); }
    std::unique_ptr<Mdb> db, scad;
};

// Follows one customer advance through two refusals, first for want of a party and then of a
// counter-account, to the rows it leaves in both databases.
TEST_F(AdvancesWindow, ACustomerAdvanceIsStoredWithItsEntry) {
    auto* f = apre();
    ASSERT_NE(f, nullptr);
    auto* sstab1 = f->campo<QvTab>(QStringLiteral("SSTab1"));
    // The second tab is usable only while an advance is open, so it is checked before, during and
    // after.
    EXPECT_FALSE(sstab1->TabEnabled(1));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Causale"))->Value().toString(), QStringLiteral("024"));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Contropartita"))->Value().toString(), QString()) << "no longer exists";
    auto* registra = f->campo<QCheckBox>(QStringLiteral("RegistrazioneContabile"));
    EXPECT_TRUE(registra->isChecked());

    dialogs.expectMessage(QStringLiteral("impostare un codice cliente o fornitore"));
    f->Nuovo_Click();
    EXPECT_FALSE(f->anticipoAperto());

    nuovo(f, "C", "C001", "-100");
    EXPECT_TRUE(sstab1->TabEnabled(1));
    EXPECT_EQ(sstab1->tabText(1), QStringLiteral("C C001 Rossi"));
    // The helper fills in only party, date and amount, so these values and the description come
    // from the window itself.
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Tipo"))->Value().toString(), QStringLiteral("01"));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Stato"))->Value().toString(), QStringLiteral("01"));
    EXPECT_TRUE(f->campo<IDati>(QStringLiteral("Anticipo"))->Value().toBool());
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString(),
              QStringLiteral("Anticipo su fatt.da emettere"));
    // A longer description gives the journal rows its first 30 characters.
    auto* descrizione = f->campo<IDati>(QStringLiteral("Descrizione"));
    // The text has 42 characters and its 30th is the "t" of "fornit". Emitting LostFocus is what
    // stands for leaving the field, when the shorter description is derived.
    descrizione->setValue(QStringLiteral("Acconto ricevuto per la fornitura di marzo"));
    emit descrizione->LostFocus();
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString(),
              QStringLiteral("Acconto ricevuto per la fornit"));

    // The box for the entry is ticked but the kept counter-account GONE matches no row of Conti,
    // so the field is empty and the confirmation is refused. The advance stays open with its data,
    // and choosing Q is enough to go on.
    dialogs.expectMessage(QStringLiteral("manca contropartita"));
    f->Conferma_Click();
    EXPECT_TRUE(f->anticipoAperto());
    imposta(f->campo<Rt>(QStringLiteral("Contropartita")), QStringLiteral("Q"));
    dialogs.expectMessage(QStringLiteral("- anticipo inserito in scadenzario\r\n(quando verrà registrata una fattura "
                                         "l'anticipo potrà essere dedotto)\r\n- Creato articolo contabile 1"));
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::No);
    f->Conferma_Click();
    EXPECT_FALSE(f->anticipoAperto());
    EXPECT_FALSE(sstab1->TabEnabled(1));
    // The due date keeps the sign of the amount and the full description: side C and account C001
    // run together as CC001, followed by -100.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT CFP || Conto || '/' || ImportoE || '/' || Stato || '/' || Anticipo "
                                           "|| '/' || Descrizione FROM Scadenze")),
              QStringLiteral("CC001/-100/01/1/Acconto ricevuto per la fornitura di marzo"));
    // The -100 becomes two rows with positive amounts that balance: 100 in ImpoAvere for C001 and
    // 100 in ImpoDare for Q. Ordering by Posi fixes which one comes first.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Conto || ':' || ImpoDare || '/' || ImpoAvere || ':' || Descrizione "
                                         "FROM Movimenti ORDER BY Posi")),
              QStringLiteral("C001:0/100:Acconto ricevuto per la fornit|Q:100/0:Acconto ricevuto per la fornit"));
    // The P before Q is the CFP that the account was given in SetUp; the customer is the other
    // party of the entry.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT CFP || Conto || '/' || CfpA || ContoA FROM Articoli")),
              QStringLiteral("PQ/CC001"));
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString(), QString());
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("CliFor"))->Value().toString(), QStringLiteral("C001")) << "stays chosen";
}

TEST_F(AdvancesWindow, RefusalsStoreNothingAndAnUntickedBoxPostsNoEntry) {
    auto* f = apre();
    ASSERT_NE(f, nullptr);
    nuovo(f, "F", "F001", "100");
    // Changing the side to F brought in the supplier's own counter-account, which exists in Conti
    // and is therefore shown.
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Contropartita"))->Value().toString(), QStringLiteral("Q"));
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("DescrizioneCont"))->Value().toString(),
              QStringLiteral("Anticipo su fatt.da ricevere"));
    auto* registra = f->campo<QCheckBox>(QStringLiteral("RegistrazioneContabile"));
    EXPECT_FALSE(registra->isChecked()) << "no setting for suppliers";
    // Each click is stored at once, without waiting for the advance to be confirmed.
    registra->click();
    EXPECT_EQ(ini("RegistrazioneContabilePagScad3F"), QStringLiteral("1"));
    registra->click();
    EXPECT_EQ(ini("RegistrazioneContabilePagScad3F"), QStringLiteral("0"));
    dialogs.expectMessage(QStringLiteral("L'importo deve essere impostato con il segno meno"));
    f->Conferma_Click();

    // A date in another year: the question, answered No.
    imposta(f->campo<IDati>(QStringLiteral("ImportoE")), QVariant::fromValue(*Money::parse(QStringLiteral("-40"))));
    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno + 1, 1, 10));
    dialogs.expectMessage(QStringLiteral("Proseguo ugualmente"), Answer::No);
    f->Conferma_Click();
    EXPECT_TRUE(f->anticipoAperto());
    // The count covers both refusals, the positive amount and the date in the next year, as
    // neither may have left a row.
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("0"));

    f->campo<IDati>(QStringLiteral("Dt"))->setValue(QDate(ge.Anno, 4, 2));
    dialogs.expectMessage(QStringLiteral("- anticipo inserito in scadenzario\r\n(quando verrà registrata una fattura "
                                         "l'anticipo potrà essere dedotto)"));
    f->Conferma_Click();
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT CFP || Conto || '/' || ImportoE FROM Scadenze")),
              QStringLiteral("FF001/-40"));
    // The box was unticked when the advance was confirmed, so only the due date exists and no
    // entry was posted.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli")), QStringLiteral("0"));
    // Ticked again for the next advance, the setting left as the user chose it.
    EXPECT_TRUE(registra->isChecked());
    // Ticking the box from code must not count as a choice of the user: the box shows ticked while
    // the stored value remains 0.
    EXPECT_EQ(ini("RegistrazioneContabilePagScad3F"), QStringLiteral("0"));
}

// Leaving the advance is tried in two ways, closing the window and going back to the first tab,
// and both must ask. No keeps window and advance, Yes drops the advance without storing it.
TEST_F(AdvancesWindow, ClosingWithAnAdvanceOpenAsksFirst) {
    auto* f = apre();
    ASSERT_NE(f, nullptr);
    nuovo(f, "C", "C001", "-10");
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("AccontiPrimaDiFattura")), f);
    EXPECT_TRUE(f->anticipoAperto());

    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    f->campo<QvTab>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
    EXPECT_FALSE(f->anticipoAperto());
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("0"));
}

// The invoicing entries stay closed until the last of the archive and the advances window closes.
TEST_F(AdvancesWindow, InvoicingEntriesClosedWhileItOrTheArchiveIsOpen) {
    const QStringList voci = {QStringLiteral("ApreFattureCli"), QStringLiteral("ApreFatture"),
                              QStringLiteral("ApreScadenze")};
    // The states are taken before anything is opened, because the end of the test expects each
    // entry to return to its own earlier state rather than simply to be enabled.
    QMap<QString, bool> prima;
    for (const QString& v : voci)
        prima.insert(v, general->voce(v)->isEnabled());
    // Were this entry disabled from the start, finding it disabled later would prove nothing.
    ASSERT_TRUE(prima.value(QStringLiteral("ApreFatture")));
    const auto chiuse = [&] {
        for (const QString& v : voci)
            EXPECT_FALSE(general->voce(v)->isEnabled()) << qPrintable(v);
    };
    auto* anticipi = apre();
    ASSERT_NE(anticipi, nullptr);
    chiuse();
    // The archive, opened from elsewhere while the advances are open.
    ge.ApreForm(QStringLiteral("Scadenze"), 64);
    QCoreApplication::processEvents();
    auto* archivio = ge.FormAperta(QStringLiteral("Scadenze"));
    ASSERT_NE(archivio, nullptr);
    // The first window to close must not reopen the entries while the other still needs them
    // closed; only the second close may.
    anticipi->close();
    QCoreApplication::processEvents();
    chiuse();
    archivio->close();
    QCoreApplication::processEvents();
    for (const QString& v : voci)
        EXPECT_EQ(general->voce(v)->isEnabled(), prima.value(v)) << qPrintable(v);
}

TEST_F(AdvancesWindow, TabOrderFollowsTheLayout) {
    auto* f = apre();
    ASSERT_NE(f, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "side and party";
    // Opening an advance brings up the other tab with its own fields, so the order is checked once
    // more there.
    nuovo(f, "C", "C001", "-10");
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "advance";
}

} // namespace
