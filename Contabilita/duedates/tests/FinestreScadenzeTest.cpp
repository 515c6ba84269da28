// The due-date archive and the due-date editor of a document as a user works them; a due date open in either is held
// against other workstations (the DISABLED_ test below plays one, started by the test that needs it).
#include "Contabilita/duedates/ArchivioScadenze.h"
#include "Contabilita/duedates/RegoleScadenze.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Contabilita/duedates/TestoScadenze.h"
#include "Contabilita/duedates/TestoScadenzeFattura.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "OCX/Grid/Grid.h"
#include "OCX/IDati/IDati.h"
#include "OCX/QvTab/QvTab.h"
#include "OCX/Rt/Rt.h"
#include "platform/Money.h"
#include "testing/FileMarkers.h"
#include "testing/TabOrder.h"
#include "testing/UnattendedDialogs.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

using duedates::ArchivioScadenze;
using duedates::ContestoScadenze;
using duedates::ScadenzeModifica;
using platform::Answer;

// Reads an amount written with a decimal point, such as "1234.5". The result of the parse is used
// without a test, so this is only for literals that are known to be amounts.
Money M(const char* s) {
    return *Money::parse(QString::fromLatin1(s));
}

// Whether another holder of the file's locks, as another workstation would be, may take the due date now.
bool liberaAltrove(const QString& file, qint32 numero) {
    // A true answer is a lock actually taken, by a holder that lives no longer than this call. The
    // key is the table name with the number of the due date as text.
    corvasto::RecordLocks altrove(file);
    return altrove.tryLock(QStringLiteral("Scadenze"), QString::number(numero));
}

// The environment variable that carries the number of the due date from the test to the process it
// starts.
const char* const kNumero = "DUEDATES_NUMERO";

// Works the archive and, through the classes derived from it, the editor of a document's due
// dates, always for customer C001. Tests store due dates directly in the archive, act on them
// through the window's own methods, signals or keys, and read the stored rows back through a
// second connection. Messages are queued before the step that shows them, often by a fragment of
// their text, and liberaAltrove() tells whether the window still holds a due date.
class DueDateWindows : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        for (const char* sql :
             {"INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES ('C001', 'Rossi', 'CLI', 'RD')",
              "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('C001', 'C', 'Rossi')",
              "INSERT INTO Pagamento (Cod, Descrizione, Tipo) VALUES ('RD', 'Rimessa diretta', '01')"})
            db->Execute(QString::fromLatin1(sql));
    }
    void TearDown() override {
        // Closed here, before the base class takes the company down.
        scad->mClose();
        db->mClose();
        ShellTest::TearDown();
    }
    // Stores a due date of 31 March of the working year under article 7 and invoice 7, and returns
    // its number. Left to the defaults it is untouched (state 00) with nothing paid; a negative
    // amount with anticipo set makes an advance.
    qint32 scadenza(const char* importo, const char* stato = "00", const char* pagato = "0", bool anticipo = false) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Anticipo, Anno, Articolo, NFat, Descrizione) VALUES ('C', 'C001', ?, '01', ?, "
                                     "?, ?, ?, ?, 7, 7, 'rata')"),
                      {QDate(ge.Anno, 3, 31), QString::fromLatin1(stato), QVariant::fromValue(M(importo)),
                       QVariant::fromValue(M(pagato)), anticipo, ge.Anno});
        // The row just stored has the highest number, as long as nobody else is writing to the
        // archive.
        return valore(QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }
    // First column of each row joined by a bar, so "30|01" is two rows. The parameters fill the
    // question marks in order.
    QString valore(const QString& sql, const QVariantList& p = {}) {
        auto rs = scad->OpenRecordSet(sql, p, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return out.join(u'|');
    }
    // The archive is registered under the name Scadenze, not under that of its class.
    ArchivioScadenze* archivio() {
        general->Clicca(QStringLiteral("ApreScadenze"));
        QCoreApplication::processEvents();
        return dynamic_cast<ArchivioScadenze*>(ge.FormAperta(QStringLiteral("Scadenze")));
    }
    template <class W> static void imposta(W* campo, const QVariant& v) { shell::impostaValoreCampo(campo, v); }
    std::unique_ptr<Mdb> db, scad;
};

TEST_F(DueDateWindows, ArchiveSearchesOpensAndSaves) {
    // Two open due dates and one paid in full: the searches below must find 2 and then 3.
    const qint32 a = scadenza("100");
    scadenza("50");
    scadenza("40", "30", "40");
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    auto* griglia = f->campo<Grid>(QStringLiteral("Griglia"));
    auto* sstab1 = f->campo<QvTab>(QStringLiteral("SSTab1"));
    // Opening the window searches nothing; the list stays empty until asked for.
    EXPECT_EQ(griglia->RecordCount(), 0);
    EXPECT_FALSE(sstab1->TabEnabled(1));
    EXPECT_EQ(f->campo<QLabel>(QStringLiteral("Label7"))->text(),
              QStringLiteral("Controllo scadenze in vita con saldi contabili anno ") + QString::number(ge.Anno));
    // The menu entry is off while the archive is open, and the end of the test checks that closing
    // turns it on again.
    EXPECT_FALSE(general->voce(QStringLiteral("ApreScadenze"))->isEnabled());

    f->CercaScadenze_Click();
    EXPECT_EQ(griglia->RecordCount(), 2);
    // The check-box fields carry an inner box of the same name: the window's own is the one with this caption.
    for (QCheckBox* c : f->findChildren<QCheckBox*>(QStringLiteral("Check1")))
        if (c->text() == u"Anche scadenze pagate")
            c->click(); // paid ones too, searched at once
    EXPECT_EQ(griglia->RecordCount(), 3);

    // The signal carries the number of the due date, not its position in the list.
    emit griglia->Trovato(a, 0);
    ASSERT_TRUE(f->dettaglioAperto());
    EXPECT_TRUE(sstab1->TabEnabled(1));
    EXPECT_EQ(sstab1->tabText(1), QStringLiteral("scadenza n. %1 Rossi").arg(a));
    // Restoring is offered for a paid due date only. isVisibleTo leaves out of account whether the
    // window itself is on screen.
    EXPECT_FALSE(f->campo<QPushButton>(QStringLiteral("CmdRipristina"))->isVisibleTo(f));
    imposta(f->campo<IDati>(QStringLiteral("Descrizione")), QStringLiteral("rata rivista"));
    dialogs.expectMessage(QStringLiteral("Attenzione : se sono state effettuate variazioni su una scadenza creata "
                                         "automaticamente potrebbero esserci discordanze con la contabilità"));
    dialogs.expectMessage(QStringLiteral("SCADENZA %1 memorizzat").arg(a));
    f->Conferma_Click();
    EXPECT_FALSE(f->dettaglioAperto());
    // The edit also moves the state from 00 to 01.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || Descrizione FROM Scadenze WHERE Numero = ?"), {a}),
              QStringLiteral("01/rata rivista")); // no longer taken for untouched

    f->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(general->voce(QStringLiteral("ApreScadenze"))->isEnabled());
}

TEST_F(DueDateWindows, ArchiveNewDueDateAndDeletion) {
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    // The party chosen for the search passes to the new due date, and the payment code RD comes
    // from that customer's record.
    imposta(f->campo<Rt>(QStringLiteral("CliFor")), QStringLiteral("C001"));
    f->Nuovo_Click();
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Pagamento"))->Value().toString(), QStringLiteral("RD"));
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Stato"))->Value().toString(), QStringLiteral("01"));
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Dt"))->Value().toDate(), QDate::currentDate());
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Ultimascad"))->Value().toInt(), 1);
    EXPECT_FALSE(f->campo<QWidget>(QStringLiteral("Frame1"))->isVisibleTo(f));

    // The type is still missing, so nothing is stored and the detail stays open to be completed.
    dialogs.expectMessage(QStringLiteral("manca cliente/fornitore, tipo, stato"));
    f->Conferma_Click();
    EXPECT_TRUE(f->dettaglioAperto());
    imposta(f->campo<Rt>(QStringLiteral("Tipo")), QStringLiteral("01"));
    imposta(f->campo<IDati>(QStringLiteral("ImportoE")), QVariant::fromValue(M("30")));
    // The archive was empty, so the first due date stored gets number 1.
    dialogs.expectMessage(QStringLiteral("SCADENZA 1 memorizzat"));
    f->Conferma_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT Conto || '/' || Pagamento || '/' || ImportoE FROM Scadenze")),
              QStringLiteral("C001/RD/30"));

    // A new one abandoned stores nothing.
    f->Nuovo_Click();
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::Yes);
    // A due date never stored has number 0. It goes through the same question but without the
    // warning about other archives, and the one already stored remains.
    dialogs.expectMessage(QStringLiteral("Numero 0 eliminat"));
    f->Elimina_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("1"));

    f->Griglia_Trovato(1);
    // Declining keeps the detail open, so the second attempt acts on the same due date.
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::No);
    f->Elimina_Click();
    EXPECT_TRUE(f->dettaglioAperto());
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::Yes);
    // A stored due date brings one warning more than an abandoned one.
    dialogs.expectMessage(QStringLiteral("potrebbero crearsi discordanze con altri archivi"));
    dialogs.expectMessage(QStringLiteral("Numero 1 eliminat"));
    f->Elimina_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("0"));
}

TEST_F(DueDateWindows, ArchiveRestoresAPaidDueDateOnlyWhenSaved) {
    const qint32 n = scadenza("40", "30", "40");
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    f->Griglia_Trovato(n);
    auto* ripristina = f->campo<QPushButton>(QStringLiteral("CmdRipristina"));
    EXPECT_TRUE(ripristina->isVisibleTo(f));
    dialogs.expectMessage(QStringLiteral("bisogna anche eliminare la registrazione contabile del pagamento"),
                          Answer::Yes);
    // Restoring changes the fields of the open detail only: the state reads 01 on screen while the
    // archive still has 30.
    f->CmdRipristina_Click();
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Stato"))->Value().toString(), QStringLiteral("01"));
    EXPECT_FALSE(ripristina->isVisibleTo(f));

    // Leaving the detail without saving keeps it paid.
    dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
    // Going back to the first tab is a way of leaving, so the unsaved change is asked about before
    // the detail closes.
    f->campo<QvTab>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
    EXPECT_FALSE(f->dettaglioAperto());
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato FROM Scadenze")), QStringLiteral("30"));

    // Opened again, the due date is still paid and can be restored a second time, now to be saved.
    f->Griglia_Trovato(n);
    dialogs.expectMessage(QStringLiteral("NON ANCORA PAGATA"), Answer::Yes);
    f->CmdRipristina_Click();
    dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
    dialogs.expectMessage(QStringLiteral("memorizzat"));
    f->Conferma_Click();
    // Saving clears the paid amount as well, from 40 to 0, so the due date is wholly open again.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || ImportoPagatoE FROM Scadenze")), QStringLiteral("01/0"));
}

// An existing due date stays in edit while its detail is open; every way out of the detail lets it go.
TEST_F(DueDateWindows, ArchiveHoldsTheOpenDueDateUntilItsDetailCloses) {
    const qint32 a = scadenza("100");
    const qint32 b = scadenza("50");
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    const QString file = company.dueDateDbPath();
    // One way out of the detail: its name for the failure messages, the due date that is held and
    // must be free afterwards, and the step that leaves it.
    struct Caso {
        const char* uscita;
        qint32 numero;
        std::function<void()> esce;
    };
    // The order counts. The cases share one window, so closing it comes last, and the deletion
    // takes b because a is still needed after it.
    const std::vector<Caso> casi = {
        {"saved", a,
         [&] {
             dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
             dialogs.expectMessage(QStringLiteral("memorizzat"));
             f->Conferma_Click();
         }},
        {"a new one begun", a, [&] { f->Nuovo_Click(); }},
        {"another one opened", a,
         [&] {
             // Opening b must free a and take b in its place; the loop checks a, this case checks
             // b.
             f->Griglia_Trovato(b);
             EXPECT_FALSE(liberaAltrove(file, b));
         }},
        {"left by its tab", a,
         [&] {
             auto* sstab1 = f->campo<QvTab>(QStringLiteral("SSTab1"));
             // Answering No returns to the detail, and the due date must not have been let go
             // while the question was open. Only the second attempt, answered Yes, frees it.
             dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::No);
             sstab1->setCurrentIndex(0);
             EXPECT_FALSE(liberaAltrove(file, a)) << "kept open";
             dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
             sstab1->setCurrentIndex(0);
         }},
        {"deleted", b,
         [&] {
             dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::Yes);
             dialogs.expectMessage(QStringLiteral("potrebbero crearsi discordanze con altri archivi"));
             dialogs.expectMessage(QStringLiteral("eliminat"));
             f->Elimina_Click();
         }},
        {"window closed", a,
         [&] {
             dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
             // The window is not used after this; the check that follows asks the lock alone.
             f->close();
             QCoreApplication::processEvents();
         }},
    };
    for (const Caso& c : casi) {
        f->Griglia_Trovato(c.numero);
        ASSERT_TRUE(f->dettaglioAperto()) << c.uscita;
        // Checked before leaving as well, since a due date never held would pass the check that
        // follows.
        EXPECT_FALSE(liberaAltrove(file, c.numero)) << c.uscita;
        c.esce();
        EXPECT_TRUE(liberaAltrove(file, c.numero)) << c.uscita;
    }
}

TEST_F(DueDateWindows, ADueDateOfADocumentLeadsToThatDocumentOfTheWorkingYear) {
    // A test form takes the place of the invoice window, so the test can read which document it
    // was asked to show.
    ge.RegistraForm(QStringLiteral("FattureCli"), [this] { return new shell_test::FintaFattureCli(ge); });
    const qint32 a = scadenza("100");
    // Type and protocol number tie the due date to document FT 12. The invoice number stays at 7,
    // which tells the two apart at the end.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET TipoDoc = 'FT', NProt = 12 WHERE Numero = ?"), {a});
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    // Opens the due date anew each time, so that it picks up the row as just updated, then presses
    // the button. The expected messages have to be queued before the call.
    const auto vedere = [&] {
        f->Griglia_Trovato(a);
        ASSERT_TRUE(f->dettaglioAperto());
        f->campo<QPushButton>(QStringLiteral("VedereRegCont"))->click();
        QCoreApplication::processEvents();
    };

    dialogs.expectMessage(QStringLiteral("Vedere la fattura  ?"), Answer::No);
    vedere();
    EXPECT_EQ(dialogs.messages().back().defaultButton, 1) << "No preselected";
    EXPECT_EQ(ge.FormAperta(QStringLiteral("FattureCli")), nullptr);
    EXPECT_TRUE(f->dettaglioAperto());

    // A document of another year is not opened from here: the user accepts, is told which year to
    // select, and no invoice window appears.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Anno = ? WHERE Numero = ?"), {ge.Anno - 1, a});
    dialogs.expectMessage(QStringLiteral("Vedere la fattura  ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("selezionare l'anno %1").arg(ge.Anno - 1));
    vedere();
    EXPECT_EQ(ge.FormAperta(QStringLiteral("FattureCli")), nullptr);

    scad->Execute(QStringLiteral("UPDATE Scadenze SET Anno = ? WHERE Numero = ?"), {ge.Anno, a});
    dialogs.expectMessage(QStringLiteral("Vedere la fattura  ?"), Answer::Yes);
    vedere();
    // Going to the document closes the detail, while declining above left it open.
    EXPECT_FALSE(f->dettaglioAperto());
    QWidget* documento = ge.FormAperta(QStringLiteral("FattureCli"));
    ASSERT_NE(documento, nullptr);
    // The invoice window receives type FT and number 12, the protocol number, not the invoice
    // number 7 of the same row.
    EXPECT_EQ(documento->findChild<QLineEdit*>(QStringLiteral("xTipoDoc"))->property("Value").toString(),
              QStringLiteral("FT"));
    EXPECT_EQ(documento->findChild<QLineEdit*>(QStringLiteral("Rt1"))->property("Value").toInt(), 12);
}

TEST_F(DueDateWindows, ArchiveTabOrderFollowsTheLayout) {
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    f->Command1_Click(); // the advanced filters shown
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "search";
    f->Nuovo_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(f), QStringList()) << "due date";
}

TEST_F(DueDateWindows, AmountsInLireShowOnlyInACompanyThatKeepsLire) {
    // Euro only comes first, because the year in lire, once inserted, stays for the rest of the
    // test.
    for (const bool lire : {false, true}) {
        SCOPED_TRACE(lire ? "a year in lire" : "euro only");
        if (lire)
            db->Execute(QStringLiteral("INSERT INTO ANNI (Anno, Euro) VALUES (1998, 0)"));
        auto* f = archivio();
        ASSERT_NE(f, nullptr);
        for (const char* nome : {"Importo", "ImportoPagato"}) {
            auto* campo = f->campo<IDati>(QString::fromLatin1(nome));
            ASSERT_NE(campo, nullptr) << nome;
            // The fields are on the detail page, which is not in view. isHidden tells whether the
            // field itself was hidden, where isVisible would be false in both rounds.
            EXPECT_EQ(!campo->isHidden(), lire) << nome;
        }
        EXPECT_FALSE(f->campo<IDati>(QStringLiteral("ImportoE"))->isHidden());
        // Closed and opened again, so that the second round starts with a window that finds the
        // year in lire.
        f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(ge.FormAperta(QStringLiteral("Scadenze")), nullptr);
    }
}

// Adds the editor of one document's due dates to the fixture. contesto() describes the document
// and apre() takes the dialog through its start in the order it is used: Init, Imposta, then the
// two lists. The tests build the dialog themselves, so they decide when it is destroyed.
class DueDateEditor : public DueDateWindows {
protected:
    ContestoScadenze contesto() const {
        ContestoScadenze c;
        c.CliFor = QStringLiteral("C001");
        c.SoloAnno = ge.Anno;
        // Article 7 is the one scadenza() writes. The invoice number differs, 12 here and 7 in
        // those rows, and the editor lists them all the same, so it is the article that joins them
        // to the document.
        c.SoloArticolo = 7;
        c.SoloNfat = 12;
        c.SoloRiva = QStringLiteral("V");
        c.TipoX = QStringLiteral("01");
        c.PagamentoX = QStringLiteral("RD");
        c.DescrizioneX = QStringLiteral("FATT. 12 Del 31/03");
        return c;
    }
    void apre(ScadenzeModifica& d) {
        // A failure here leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(d.Init());
        d.Imposta(contesto());
        d.CercaScadenze_Click();
        d.GrigliaAnticipiRecordSource();
    }
};

TEST_F(DueDateEditor, RefusedWithoutTheRights) {
    ge.Diritti = 50;
    ScadenzeModifica d(ge);
    dialogs.expectMessage(QStringLiteral("non ha i diritti per questa operazione"));
    // Without the rights Init gives false, and a later request for a new due date opens nothing
    // either.
    EXPECT_FALSE(d.Init());
    d.AggiungiScadenza_Click();
    EXPECT_FALSE(d.rigaAperta());
}

// The advances are offered in order of number against the 70 still open. 20 accepted leaves 50; 5
// refused leaves 50; of the 80 accepted only 50 are needed, so the row is covered and the last
// one, of 9, is not offered.
TEST_F(DueDateEditor, AcceptedAdvancesAreDeductedUpToTheOpenAmount) {
    const qint32 fattura = scadenza("100", "00", "30"); // 70 open
    const qint32 piccolo = scadenza("-20", "01", "0", true);
    const qint32 rifiutato = scadenza("-5", "01", "0", true);
    const qint32 grande = scadenza("-80", "01", "0", true);
    scadenza("-9", "01", "0", true); // never asked: the open amount is covered before it
    ScadenzeModifica d(ge);
    apre(d);
    // Advances have a list of their own and are not counted among the document's due dates.
    EXPECT_EQ(d.campo<Grid>(QStringLiteral("Griglia"))->RecordCount(), 1);
    EXPECT_EQ(d.campo<Grid>(QStringLiteral("GrigliaAnticipi"))->RecordCount(), 4);

    dialogs.expectMessage(QStringLiteral("sottraggo l'anticipo di euro 20,00\ndall'importo della scadenza ?"),
                          Answer::Yes);
    dialogs.expectMessage(QStringLiteral("sottraggo l'anticipo di euro 5,00"), Answer::No);
    dialogs.expectMessage(QStringLiteral("sottraggo l'anticipo di euro 80,00"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("- Scadenza modificata\r\n- Anticipi dedotti e portati in stato 30"));
    // With advances to deduct, the double click ends in the update and the row is not opened for
    // editing.
    d.Griglia_Trovato(fattura);
    EXPECT_FALSE(d.rigaAperta());
    // The 30 already paid, the 20 and 50 of the second and fourth rows: 100 of 100, so the state
    // is 30.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || ImportoPagatoE FROM Scadenze WHERE Numero = ?"), {fattura}),
              QStringLiteral("30/100"));
    // The advance used up is closed with state 30; the refused one keeps its state 01.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato FROM Scadenze WHERE Numero IN (?, ?) ORDER BY Numero"),
                     {piccolo, rifiutato}),
              QStringLiteral("30|01"));
    // 50 of the larger advance were used; its other 30 stay open and listed.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || ImportoE FROM Scadenze WHERE Numero = ?"), {grande}),
              QStringLiteral("01/-30"));
    // Of the four advances only the one of 20 is used up and leaves the list; the larger one stays
    // with what is left of it.
    EXPECT_EQ(d.campo<Grid>(QStringLiteral("GrigliaAnticipi"))->RecordCount(), 3);
}

TEST_F(DueDateEditor, WithoutAdvancesADoubleClickOpensTheRowForEditing) {
    const qint32 fattura = scadenza("100");
    ScadenzeModifica d(ge);
    apre(d);
    d.Griglia_Trovato(fattura);
    ASSERT_TRUE(d.rigaAperta());
    EXPECT_FALSE(d.campo<QWidget>(QStringLiteral("FrameEstrPag"))->isVisibleTo(&d));
    imposta(d.campo<IDati>(QStringLiteral("ImportoE")), QVariant::fromValue(M("90")));
    dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
    dialogs.expectMessage(QStringLiteral("Scadenza memorizzata"));
    d.Conferma_Click();
    // As in the archive, saving an edited due date moves it from state 00 to 01.
    EXPECT_EQ(valore(QStringLiteral("SELECT Stato || '/' || ImportoE FROM Scadenze")), QStringLiteral("01/90"));
}

TEST_F(DueDateEditor, ANewDueDateTakesTheDocumentsReferences) {
    ScadenzeModifica d(ge);
    apre(d);
    d.AggiungiScadenza_Click();
    d.Elimina_Click(); // abandoned: nothing stored, nothing asked
    EXPECT_FALSE(d.rigaAperta());
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("0"));

    d.AggiungiScadenza_Click();
    // Only the amount is typed; everything else in the stored row comes from the document's
    // context.
    imposta(d.campo<IDati>(QStringLiteral("ImportoE")), QVariant::fromValue(M("25")));
    dialogs.expectMessage(QStringLiteral("Scadenza memorizzata"));
    d.Conferma_Click();
    // All fields are read as one text. "CC001" is side C followed by code C001, and the closing
    // "11" is not part of the date in the description: it is first and last instalment, both 1.
    EXPECT_EQ(valore(QStringLiteral("SELECT CFP || Conto || '/' || Tipo || '/' || Pagamento || '/' || Stato || '/' || "
                                    "Anno || '/' || Articolo || '/' || NFat || '/' || Riva || '/' || Descrizione || "
                                    "'/' || PrimaScad || Ultimascad FROM Scadenze")),
              QStringLiteral("CC001/01/RD/01/%1/7/12/V/FATT. 12 Del 31/03/11").arg(ge.Anno));
    EXPECT_EQ(d.campo<Grid>(QStringLiteral("Griglia"))->RecordCount(), 1);
}

// The dialog from the keyboard: Enter on the list opens the due date, Enter in one of its fields confirms it (not the
// first button of the dialog), Escape leaves an open due date as it was and only then closes the dialog.
TEST_F(DueDateEditor, ADueDateIsOpenedConfirmedAndLeftByKeys) {
    scadenza("100");
    ScadenzeModifica d(ge);
    apre(d);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto tasto = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCoreApplication::processEvents();
    };
    // The focus goes to the table inside the grid, which is what receives the keys. Ctrl+Home then
    // makes the first row current, so Enter has a row to open.
    d.campo<Grid>(QStringLiteral("Griglia"))->Gr()->setFocus();
    tasto(Qt::Key_Home, Qt::ControlModifier);
    tasto(Qt::Key_Return);
    ASSERT_TRUE(d.rigaAperta());
    testing_support::type(&d, "ImportoE", QStringLiteral("90"), testing_support::Leave::Stay);
    dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
    dialogs.expectMessage(QStringLiteral("Scadenza memorizzata"));
    // Enter is pressed with the focus still in the amount. Both messages having been shown and the
    // dialog still being open prove that it confirmed the row and did nothing else.
    tasto(Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(d.rigaAperta());
    // Joining the amount to an empty text makes the database return it as text.
    EXPECT_EQ(valore(QStringLiteral("SELECT '' || ImportoE FROM Scadenze")), QStringLiteral("90"));
    EXPECT_TRUE(d.isVisible());

    d.campo<QPushButton>(QStringLiteral("AggiungiScadenza"))->setFocus();
    // Space presses the button that has the focus, as a user without a mouse would.
    tasto(Qt::Key_Space);
    ASSERT_TRUE(d.rigaAperta());
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(d.rigaAperta());
    EXPECT_TRUE(d.isVisible()) << "the first Escape leaves the due date only";
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Scadenze")), QStringLiteral("1"));
    // With no due date open, the same key now closes the dialog.
    tasto(Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// On a 1366x768 screen an open due date fits, its first field in sight with the focus; the lists come back when it
// closes.
TEST_F(DueDateEditor, AnOpenDueDateFitsALaptopScreenWithItsFocusInSight) {
    const qint32 fattura = scadenza("100");
    ScadenzeModifica d(ge);
    apre(d);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* griglia = d.campo<Grid>(QStringLiteral("Griglia"));
    d.Griglia_Trovato(fattura);
    ASSERT_TRUE(d.rigaAperta());
    QCoreApplication::processEvents();
    const int altezza = 768 - 48; // the title bar and a panel
    // A window cannot be made smaller than this by its layout, so the minimum has to fit as well
    // as the present size.
    EXPECT_LE(d.minimumSizeHint().height(), altezza);
    EXPECT_LE(d.height(), altezza) << d.width() << "x" << d.height();
    EXPECT_LE(d.width(), 1366);
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    // The focus is on a part inside the date field, the first one of the row.
    EXPECT_TRUE(d.campo<QWidget>(QStringLiteral("Dt"))->isAncestorOf(fuoco)) << testing_support::focusPlace();
    // The widget's place is turned into dialog coordinates and has to lie wholly inside the part
    // of the dialog the screen can show, so a field cut off at the edge fails too.
    const QRect dove(fuoco->mapTo(&d, QPoint(0, 0)), fuoco->size());
    EXPECT_TRUE(QRect(0, 0, d.width(), qMin(d.height(), altezza)).contains(dove))
        << dove.y() << "+" << dove.height() << " in " << d.height();
    QTest::keyClick(fuoco, Qt::Key_Escape);
    EXPECT_FALSE(d.rigaAperta());
    // While the row is open its fields take the room; leaving it must bring the list back.
    EXPECT_TRUE(griglia->isVisible());
}

// The editor holds an existing due date from its double click until the row closes or the dialog goes.
TEST_F(DueDateEditor, TheOpenRowIsHeldUntilItCloses) {
    const qint32 fattura = scadenza("100");
    const QString file = company.dueDateDbPath();
    // Held by pointer because one of the cases destroys the dialog, which is itself a way of
    // letting the due date go.
    auto d = std::make_unique<ScadenzeModifica>(ge);
    apre(*d);
    struct Caso {
        const char* uscita;
        std::function<void()> esce;
    };
    // All cases use the same due date, so the one that deletes it has to come last. The dialog
    // destroyed just before is built again by the loop.
    const std::vector<Caso> casi = {
        {"saved",
         [&] {
             dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
             dialogs.expectMessage(QStringLiteral("Scadenza memorizzata"));
             d->Conferma_Click();
         }},
        {"a new one begun", [&] { d->AggiungiScadenza_Click(); }},
        {"dialog closed", [&] { d.reset(); }},
        {"deleted",
         [&] {
             dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::Yes);
             dialogs.expectMessage(QStringLiteral("eliminat"));
             d->Elimina_Click();
         }},
    };
    for (const Caso& c : casi) {
        if (!d) {
            d = std::make_unique<ScadenzeModifica>(ge);
            apre(*d);
        }
        d->Griglia_Trovato(fattura);
        ASSERT_TRUE(d->rigaAperta()) << c.uscita;
        // Without this check a row that was never held would pass the one after the exit.
        EXPECT_FALSE(liberaAltrove(file, fattura)) << c.uscita;
        c.esce();
        EXPECT_TRUE(liberaAltrove(file, fattura)) << c.uscita;
    }
}

// Another workstation holds a due date open: neither window opens it here, while another due date is saved and
// deleted here without waiting for it.
TEST_F(DueDateEditor, ADueDateOpenElsewhereIsNotOpenedHere) {
    const qint32 aperta = scadenza("100");
    const qint32 nostra = scadenza("50");
    // The parent of the other process, so that the process object goes when the test ends, even
    // after a failure.
    QObject owner;
    auto ambiente = testing_support::companyEnvironment(company);
    ambiente.insert(QString::fromLatin1(kNumero), QString::number(aperta));
    // Starts the disabled test below by its full name; it never runs by itself in an ordinary run.
    QProcess* altra = testing_support::startOtherWorkstation(
        &owner, QStringLiteral("AltraPostazioneScadenze.DISABLED_TieneAperta"), ambiente);
    // The marker appears only once the other process holds the due date. Going on earlier would
    // let this process open it first. The wait is long, two minutes, because a whole program has
    // to start.
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/aperta"), 120000))
        << altra->readAll().toStdString();
    dialogs.abandonWaits = true; // a save that waited would fail at once

    {
        // The editor lives in its own block, so it is gone before the archive is tried on the same
        // due date.
        ScadenzeModifica d(ge);
        apre(d);
        dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
        d.Griglia_Trovato(aperta);
        EXPECT_FALSE(d.rigaAperta());
    }
    auto* f = archivio();
    ASSERT_NE(f, nullptr);
    dialogs.expectMessage(QStringLiteral("Il record è bloccato"));
    f->Griglia_Trovato(aperta);
    EXPECT_FALSE(f->dettaglioAperto());

    // The other one, number nostra, is opened, saved and deleted while the first is still held,
    // which shows that the hold is on a single due date and not on the archive.
    f->Griglia_Trovato(nostra);
    ASSERT_TRUE(f->dettaglioAperto());
    imposta(f->campo<IDati>(QStringLiteral("Descrizione")), QStringLiteral("rata rivista"));
    dialogs.expectMessage(QStringLiteral("discordanze con la contabilità"));
    dialogs.expectMessage(QStringLiteral("SCADENZA %1 memorizzat").arg(nostra));
    f->Conferma_Click();
    EXPECT_EQ(valore(QStringLiteral("SELECT Descrizione FROM Scadenze WHERE Numero = ?"), {nostra}),
              QStringLiteral("rata rivista"));
    f->Griglia_Trovato(nostra);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione SCADENZA ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("potrebbero crearsi discordanze con altri archivi"));
    dialogs.expectMessage(QStringLiteral("eliminat"));
    f->Elimina_Click();
    // Only the due date held elsewhere is left, and it was not touched.
    EXPECT_EQ(valore(QStringLiteral("SELECT Numero FROM Scadenze")), QString::number(aperta));

    // Tells the other process to let go and end. Its exit code is 0 only if its own checks passed
    // too.
    testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
    ASSERT_TRUE(altra->waitForFinished(120000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
}

// The other workstation: holds a due date open, as either window does, until told to let it go.
TEST(AltraPostazioneScadenze, DISABLED_TieneAperta) {
    // Declared before the company is opened, so that it is in place for whatever that step may
    // show.
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    duedates::ScadenzaTenuta tenuta;
    // An unset variable reads as 0, so the number must be handed over by the test that starts this
    // process.
    ASSERT_TRUE(tenuta.Prende(*db, qEnvironmentVariable(kNumero).toInt()));
    const QString cartella = testing_support::otherMarkers();
    // Written after the due date has been taken, never before: the waiting test reads the marker
    // as proof that it is held.
    testing_support::touchFile(cartella + QStringLiteral("/aperta"));
    // Not fatal, so that the due date is released and the database closed even when the signal to
    // leave does not come in time.
    EXPECT_TRUE(testing_support::waitForFile(cartella + QStringLiteral("/via"), 120000));
    tenuta.Rilascia();
    db->mClose();
}

// An invoice FT 12 of 610,00 on 10/05, its payment code in two instalments, and the option of printing its due dates.
class InvoiceDueDateText : public DueDateEditor {
protected:
    // Adds payment code R2 with two instalments, turns on the company setting for the printed due
    // dates and stores the invoice with the text that the code gives. That text is computed, not
    // written out, so the tests compare the due dates with whatever the code yields.
    void SetUp() override {
        DueDateEditor::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Descrizione, Tipo, AggiornaScad, NuovaCodifica, "
                                   "NumeroSc, PrimaSc, GiornoSc, Mese) VALUES ('R2', 'Due rate', '03', 1, 0, 2, 1, 31, "
                                   "0)"));
        // Set before any dialog is built, since the editor ticks its box from this setting.
        ASSERT_TRUE(ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("ScadenzePagamento"),
                                                  QStringLiteral("1"), ge.dbx));
        dtFat = QDate(ge.Anno, 5, 10);
        testoPagamento = duedates::TestoScadenze(ge, *db, dtFat, M("610"), QStringLiteral("R2"), {});
        // Each instalment in the text is followed by " - ", the last one too, so two of them mean
        // two instalments.
        ASSERT_EQ(testoPagamento.count(QStringLiteral(" - ")), 2) << testoPagamento.toStdString();
        fattura(testoPagamento);
    }
    void fattura(const QString& scadPag) {
        // The table never holds more than one invoice, which is why scadPag() can read it without
        // naming a document.
        db->Execute(QStringLiteral("DELETE FROM FattureCli"));
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, ScadPag) VALUES "
                                   "(?, 12, 'FT', ?, 'C', 'C001', ?)"),
                    {ge.Anno, dtFat, scadPag});
    }
    // The due dates the payment code gives, as the posting writes them.
    void scadenzeDelPagamento() {
        duedates::RateScadenze rate;
        duedates::Scadenzario(ge, rows::Interlocutore{})
            .CalcolaScadenze(*db, dtFat, M("610"), QStringLiteral("R2"), rate);
        // The arrays have a fixed number of places, of which only those with an amount are
        // instalments; the empty ones are passed over.
        for (int i = 0; i < duedates::RateScadenze::Massimo; ++i)
            if (!rate.Importi[i].isZero())
                scadenzaIl(rate.Date[i], rate.Importi[i]);
    }
    // Stores a due date as one of invoice FT 12. Article 7 is what the editor and the rules look
    // for, and nothing is paid.
    void scadenzaIl(const QDate& dt, Money importo) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Anticipo, Anno, "
                                     "Articolo, NFat, NProt, TipoDoc) VALUES ('C', 'C001', ?, '03', '00', ?, 0, ?, "
                                     "7, 12, 12, 'FT')"),
                      {dt, QVariant::fromValue(importo), ge.Anno});
    }
    // Adds to the plain context what the printed text needs: the document's type, number and date,
    // its total and the payment code from which the instalments are worked out again.
    ContestoScadenze contestoFattura() const {
        ContestoScadenze c = contesto();
        c.SoloTipoDoc = QStringLiteral("FT");
        c.SoloNprot = 12;
        c.SoloDtFat = dtFat;
        c.PagamentoX = QStringLiteral("R2");
        c.TotFat = M("610");
        return c;
    }
    QString scadPag() {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT ScadPag FROM FattureCli"), true);
        const QString t = rs->value(QStringLiteral("ScadPag")).toString();
        rs->mClose();
        return t;
    }
    QDate dtFat;
    QString testoPagamento;
};

// The due dates give the text of the payment code's instalments as long as they are untouched; a changed one, an
// amount of zero left out, and only the first ten of the list.
TEST_F(InvoiceDueDateText, TheDueDatesTextFollowsTheListAsThePaymentCodesDoes) {
    // The rules are used here without the dialog, so the three texts are compared before any
    // question comes into it.
    duedates::TestoScadenzeFattura regole(ge, *db, {});
    const duedates::FatturaScadenze f{.TipoDoc = QStringLiteral("FT"),
                                      .NumDoc = 12,
                                      .Anno = ge.Anno,
                                      .Dt = dtFat,
                                      .Totale = M("610"),
                                      .Pagamento = QStringLiteral("R2")};
    // The query for the due dates of customer C001, the working year and article 7, with its
    // parameters: the rows that scadenzaIl() stores.
    const auto lista =
        duedates::RegoleScadenze::ScadenzeDocumento(QStringLiteral("C"), QStringLiteral("C001"), ge.Anno, 7);
    // Reads the due dates anew on each call, so the same helper serves before and after they are
    // replaced.
    const auto testi = [&] { return regole.Testi(f, *scad, lista.testo, lista.parametri); };

    scadenzeDelPagamento();
    duedates::TestiScadenze t = testi();
    // With the stored rows equal to the code's instalments, the invoice, the code and the archive
    // must all give the same text.
    EXPECT_EQ(t.Fattura, testoPagamento);
    EXPECT_EQ(t.Pagamento, testoPagamento);
    EXPECT_EQ(t.Scadenzario, testoPagamento);
    EXPECT_TRUE(t.uguali());

    scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    const QString anno = QString::number(ge.Anno % 100);
    // Eleven rows in all: one of 1.234,50, one of zero, five of 10 and four of 1. The one of zero
    // takes up one of the ten places although it is not printed, so nine instalments remain in the
    // text.
    scadenzaIl(QDate(ge.Anno, 6, 30), M("1234.5"));
    scadenzaIl(QDate(ge.Anno, 7, 31), Money());
    for (int mese = 8; mese <= 12; ++mese)
        scadenzaIl(QDate(ge.Anno, mese, 1), M("10"));
    for (int mese = 1; mese <= 4; ++mese)
        scadenzaIl(QDate(ge.Anno, mese, 2), M("1")); // the last, the eleventh row, is past the ten
    t = testi();
    EXPECT_FALSE(t.uguali());
    // Amounts have two decimals and a point for the thousands, and a line ends after every four
    // instalments printed. The rows keep the order in which they were stored: 2 January of the
    // same year stands after 1 December.
    EXPECT_EQ(t.Scadenzario,
              QStringLiteral("1.234,50 30.06.%1 - 10,00 01.08.%1 - 10,00 01.09.%1 - 10,00 01.10.%1 - \r\n"
                             "10,00 01.11.%1 - 10,00 01.12.%1 - 1,00 02.01.%1 - 1,00 02.02.%1 - \r\n1,00 02.03.%1 - ")
                  .arg(anno));
}

TEST_F(InvoiceDueDateText, OnlyALetterAnswersTheQuestion) {
    using duedates::TestoScadenzeFattura;
    // The answer has to be exactly one of the three letters, in either case. An empty answer,
    // another letter, two letters and a cancelled box, which has no text at all, give no choice.
    const struct {
        std::optional<QString> risposta;
        std::optional<QChar> scelta;
    } casi[] = {{QStringLiteral("A"), u'A'},         {QStringLiteral("b"), u'B'},  {QStringLiteral("c"), u'C'},
                {QStringLiteral(""), std::nullopt},  {std::nullopt, std::nullopt}, {QStringLiteral("D"), std::nullopt},
                {QStringLiteral("AB"), std::nullopt}};
    for (const auto& c : casi)
        EXPECT_EQ(TestoScadenzeFattura::Scelta(c.risposta), c.scelta)
            << c.risposta.value_or(QStringLiteral("(annulla)")).toStdString();
}

// Closing the editor, however it closes, reviews the text only for a sales document with the option ticked, asks only
// when the three texts differ, again until A, B or C is answered (a cancelled box too), and stores B or C in the
// invoice.
TEST_F(InvoiceDueDateText, ClosingTheEditorOffersTheThreeTextsAndStoresTheOneChosen) {
    // 600 and 10 make up the invoice's 610 but not in the instalments of code R2, so the archive
    // gives a text of its own.
    scadenzaIl(QDate(ge.Anno, 6, 30), M("600"));
    scadenzaIl(QDate(ge.Anno, 9, 30), M("10"));
    const QString scadenzario = QStringLiteral("600,00 30.06.%1 - 10,00 30.09.%1 - ").arg(ge.Anno % 100);
    // Unlike both computed texts, so the three choices can be told apart by what is stored in the
    // end.
    const QString precedente = QStringLiteral("a vista");
    // The whole question as expected, with the three texts under A, B and C; it is the same at
    // each repetition.
    const QString domanda = QStringLiteral("scadenze evidenziate in fattura:\nA) ") + precedente +
                            QStringLiteral("\nin base al codice pagamento risulta:\nB) ") + testoPagamento +
                            QStringLiteral("\nin base allo scadenzario risulta:\nC) ") + scadenzario +
                            QStringLiteral("\n\nselezionare A oppure B oppure C");
    // One way through the closing: whether the box is ticked, the document's type, the answers in
    // the order they are given, the text the invoice must have afterwards and how the dialog is
    // closed. No answers means that no question may come.
    struct Caso {
        const char* nome;
        bool spuntata;
        const char* tipoDoc;
        std::vector<std::optional<QString>> risposte;
        QString atteso;
        std::function<void(ScadenzeModifica&)> chiude;
    };
    // The button and Escape both have to pass through the review, so the cases are shared out
    // between the two.
    const auto chiudi = [](ScadenzeModifica& d) { d.campo<QPushButton>(QStringLiteral("Chiudi"))->click(); };
    const auto esc = [](ScadenzeModifica& d) { d.reject(); };
    const std::vector<Caso> casi = {
        {"option cleared", false, "FT", {}, precedente, chiudi},
        {"VAT registration", true, "", {}, precedente, chiudi},
        {"A kept", true, "FT", {QStringLiteral("a")}, precedente, chiudi},
        {"B stored", true, "FT", {QStringLiteral("B")}, testoPagamento, esc},
        {"C after a wrong and an empty answer",
         true,
         "FT",
         {QStringLiteral("x"), QString(), QStringLiteral("c")},
         scadenzario,
         chiudi},
        {"asked again after Annulla",
         true,
         "FT",
         {std::nullopt, std::nullopt, QStringLiteral("b")},
         testoPagamento,
         esc},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the earlier text again, since the one before may have stored B or
        // C.
        fattura(precedente);
        ScadenzeModifica d(ge);
        ASSERT_TRUE(d.Init());
        auto* box = d.campo<QCheckBox>(QStringLiteral("ScadenzePagamento"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked()) << "ticked from the company setting";
        box->setChecked(c.spuntata);
        ContestoScadenze contesto = contestoFattura();
        // An empty type stands for a registration that is not a sales document, for which the text
        // is left alone.
        contesto.SoloTipoDoc = QString::fromLatin1(c.tipoDoc);
        d.Imposta(contesto);
        EXPECT_EQ(d.campo<IDati>(QStringLiteral("TotFat"))->Value().value<Money>(), M("610"));
        d.CercaScadenze_Click();
        // The answers are queued one by one for the same question: after "x" and an empty text it
        // has to be put a third time before "c" is taken.
        for (const auto& r : c.risposte)
            dialogs.expectInput(domanda, r);
        c.chiude(d);
        // A question not repeated would leave an answer in the queue.
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(scadPag().toStdString(), c.atteso.toStdString());
    }
    // Texts alike: nothing is asked.
    fattura(scadenzario);
    // The two due dates of the test are replaced by the code's own instalments, and the invoice is
    // given the same text, so nothing is left to choose.
    scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    scadenzeDelPagamento();
    fattura(testoPagamento);
    ScadenzeModifica d(ge);
    ASSERT_TRUE(d.Init());
    d.Imposta(contestoFattura());
    d.CercaScadenze_Click();
    // No answer is queued for this closing, and the invoice must come out with its text unchanged.
    d.reject();
    EXPECT_EQ(scadPag(), testoPagamento);
}

TEST_F(DueDateEditor, TabOrderFollowsTheLayout) {
    scadenza("100");
    ScadenzeModifica d(ge);
    apre(d);
    // Shown and given time to lay itself out first, because the tab order is compared with where
    // the fields really are.
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(&d), QStringList()) << "lists";
    // An open due date changes what the dialog shows, so the order is checked once for the lists
    // and once more for its fields.
    d.AggiungiScadenza_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(&d), QStringList()) << "a due date open";
}

} // namespace
