// The operations list window from the menu: opening leaves the VAT codes' list field alone, the bulk change asks
// first, and the ";" file is written only once a name is chosen: leaving the save dialog changes nothing.
#include "Contabilita/vatcodes/StElenchiCliFor.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "OCX/Rt/Rt.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace {

using platform::Answer;

// The https addresses handed to the desktop.
class Indirizzi : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by slot name, so apre must stay a slot taking a QUrl. While this object
    // lives, https addresses land in aperti and no browser is started.
    Indirizzi() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "apre"); }
    // Without this, a later https address would be sent to an object that no longer exists.
    ~Indirizzi() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> aperti;

public slots:
    void apre(const QUrl& url) { aperti << url; }
};

// Fixture that seeds two VAT codes and two sales registrations, then opens the window through its
// menu entry. The test reads the tables through its own handle db, so it checks what was stored
// and not what the window shows.
class OperationsListWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Both codes start with CampoElenco 3. Registration 1 has TipoOp 1 with 5000 + 1100 and
        // registration 2 has TipoOp 0 with 6000 + 1320; that difference in TipoOp is what the
        // export and marking tests rely on. One arg call fills each %1 in its statement with the
        // year.
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, CampoElenco) VALUES "
                                "('22', 'Ordinaria', 22, 3), ('E', 'Esente', 0, 3)"),
                 QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo) VALUES ('V', 'Vendite', '01')"),
                 QStringLiteral(
                     "INSERT INTO Clienti (Cod, RagSoc1, Piva, Elenco) VALUES ('C1', 'Uno', '02345670893', 1)"),
                 QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Conto, Riva, NProt, TipoOp) VALUES "
                                "(%1, 1, '%1-02-01', 'C1', 'V', 1, 1), (%1, 2, '%1-02-02', 'C1', 'V', 2, 0)")
                     .arg(ge.Anno),
                 QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, TipoRiga, CodIva, Imponibile, Iva) VALUES "
                                "(%1, 1, 1, 3, '22', 5000, 1100), (%1, 2, 1, 3, '22', 6000, 1320)")
                     .arg(ge.Anno),
             })
            db->Execute(sql);
        general->Clicca(QStringLiteral("ApreStElenchiCliFor"));
        QCoreApplication::processEvents();
        // The cast gives null both when no such window is open and when it is of another type, so
        // the assertion below covers both.
        f = dynamic_cast<vatcodes::StElenchiCliFor*>(ge.FormAperta(QStringLiteral("StElenchiCliFor")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    // The values come in Cod order, so entry 0 is code '22' and entry 1 is code 'E'.
    QStringList campi() {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT CampoElenco FROM CodiciIva ORDER BY Cod"), true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->mFields().Item(0).Value().toString();
        rs->mClose();
        return out;
    }
    QRadioButton* opzione(const char* nome) { return f->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
    std::unique_ptr<Mdb> db;
    vatcodes::StElenchiCliFor* f = nullptr;
};

TEST_F(OperationsListWindow, OpeningKeepsTheListFieldAndTheBulkChangeAsksFirst) {
    EXPECT_EQ(campi(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    // The answer is queued before the click, because the question is asked while Command4_Click
    // runs. With No, both codes keep 3.
    dialogs.expectMessage(QStringLiteral("campo elenco = 1"), Answer::No);
    f->Command4_Click();
    EXPECT_EQ(campi(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    dialogs.expectMessage(QStringLiteral("campo elenco = 1"), Answer::Yes);
    f->Command4_Click();
    // With Yes, code '22' goes from 3 to 1, while 'E', whose rate is 0, keeps 3.
    EXPECT_EQ(campi(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(OperationsListWindow, TheFileIsWrittenOnlyOnceANameIsChosen) {
    db->Execute(QStringLiteral("UPDATE CodiciIva SET CampoElenco = 1"));
    opzione("OptTutto")->setChecked(true);
    f->Command1_Click();
    // An assertion that stops the test, since the checks that follow need both operations in the
    // list.
    ASSERT_EQ(f->elenco().righe.size(), 2u);
    opzione("OptCsv")->setChecked(true);

    // An empty optional stands for leaving the save dialog without a name; no "Creato file"
    // message is expected on this first click.
    dialogs.expectSaveFile(std::nullopt);
    f->Command3_Click();
    EXPECT_TRUE(opzione("OptTutto")->isChecked()) << "leaving the dialog changes nothing";
    EXPECT_EQ(f->elenco().righe.size(), 2u);

    const QString percorso = company.workDir() + QStringLiteral("/nuovo.csv");
    // The file must be absent beforehand, otherwise finding it later would not prove that this
    // click wrote it.
    ASSERT_FALSE(QFile::exists(percorso));
    dialogs.expectSaveFile(percorso);
    dialogs.expectMessage(QStringLiteral("Creato file ") + percorso);
    f->Command3_Click();
    // After a successful write the choice moves from all operations to the marked ones, which the
    // cancelled attempt above did not do.
    EXPECT_TRUE(opzione("OptContrassegnate")->isChecked());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for registration 1: 1 February becomes 0102 followed by the year, then come 5000
    // and 1100, and the line ends with CR LF. Registration 2 has TipoOp 0 and is left out.
    EXPECT_EQ(file.readAll(), QStringLiteral("1;02345670893;0102%1;5000;1100;1;1;0\r\n").arg(ge.Anno).toLatin1())
        << "only the registration with an operation kind";
}

// The edit frame on an operation: its data shown, the grid held while it is open, the marking written on confirm.
TEST_F(OperationsListWindow, TheEditFrameMarksTheChosenOperation) {
    db->Execute(QStringLiteral("UPDATE CodiciIva SET CampoElenco = 1"));
    opzione("OptTutto")->setChecked(true);
    f->Command1_Click();
    ASSERT_EQ(f->elenco().righe.size(), 2u);
    auto* picture1 = f->findChild<QGroupBox*>(QStringLiteral("Picture1"));
    auto* griglia = f->findChild<QTableWidget*>(QStringLiteral("GridFat3000"));
    // isHidden tells the widget's own state, so the check does not depend on whether its parents
    // are on screen.
    EXPECT_FALSE(!picture1->isHidden());

    // Row 1 is the second operation, the one of 6000 with no kind yet.
    f->GridFat3000_Trovato(1);
    EXPECT_TRUE(!picture1->isHidden());
    EXPECT_FALSE(griglia->isEnabled());
    // The three numbers are article 2, protocol 2 and invoice 0, as the seed gives no invoice
    // number.
    const QString dati = picture1->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    EXPECT_TRUE(
        dati.startsWith(QStringLiteral("articolo/n.prot./n.fattura : 2/2/0\ndata registrazione/data fattura : ")))
        << dati.toStdString();
    EXPECT_FALSE(!f->findChild<QCheckBox*>(QStringLiteral("Contr3000"))->isHidden()) << "6,000 is over 3,000";
    shell::impostaValoreCampo(f->findChild<Rt*>(QStringLiteral("TipoOp")), 2);
    f->Command2_Click();
    EXPECT_FALSE(!picture1->isHidden());
    EXPECT_TRUE(griglia->isEnabled());
    // Read back from the table in NumDoc order: the first registration keeps kind 1 and the second
    // now holds the 2 set in the frame.
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT TipoOp FROM Articoli ORDER BY NumDoc"), true);
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->mFields().Item(0).Value().toInt(), 2);
    rs->mClose();
    // The row in memory is updated too, with the text for kind 2, without building the list again.
    EXPECT_EQ(f->elenco().righe[1].TipoOperaz, QStringLiteral("Prestazione di servizi"));

    // Leaving writes nothing.
    f->GridFat3000_Trovato(0);
    // Kind 4 is typed but left with Chiudi_Click, so row 0 must still hold the seeded 1.
    shell::impostaValoreCampo(f->findChild<Rt*>(QStringLiteral("TipoOp")), 4);
    f->Chiudi_Click();
    EXPECT_EQ(f->elenco().righe[0].T, 1);
}

// The help texts of each step stand on the tab of that step.
TEST_F(OperationsListWindow, EachTabShowsItsHelpTexts) {
    auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    const struct {
        const char* nome;
        int tab;
        const char* inizio;
    } casi[] = {
        {"Label33", 0, "Le linguette in alto 1), 2) e 3)"},  {"Label5", 0, "Vorelta fornisce gli elenchi"},
        {"Label2", 1, "E' necessario che sull'anagrafica"},  {"Label11", 2, "Su ogni codice iva è necessario"},
        {"Label16", 3, "Nota sulla colonna CONTROPARTITA:"},
    };
    for (const auto& c : casi) {
        // The search starts from the page of that tab, so a label placed on another tab gives null
        // and fails here.
        auto* label = tabs->widget(c.tab)->findChild<QLabel*>(QString::fromLatin1(c.nome));
        ASSERT_NE(label, nullptr) << c.nome;
        EXPECT_TRUE(label->text().startsWith(QString::fromUtf8(c.inizio))) << c.nome;
    }
}

TEST_F(OperationsListWindow, TheLinksOpenOnlyTheFixedPage) {
    Indirizzi indirizzi;
    // Each label is sent a link to a local file. The window must ignore the address it receives
    // and open its own constant one.
    for (const char* nome : {"Label8", "Label10", "Label9"})
        emit f->findChild<QLabel*>(QString::fromLatin1(nome))->linkActivated(QStringLiteral("file:///bin/sh"));
    // The handler receives https addresses alone, so opening the local file would show up as a
    // count below three. Stopping here also keeps front() off an empty list.
    ASSERT_EQ(indirizzi.aperti.size(), 3);
    for (const QUrl& u : indirizzi.aperti)
        EXPECT_EQ(u, QUrl(QString::fromLatin1(vatcodes::StElenchiCliFor::kIndirizzoSkoravinte)));
    EXPECT_EQ(indirizzi.aperti.front().scheme(), QStringLiteral("https"));
}

} // namespace

#include "StElenchiCliForTest.moc"
