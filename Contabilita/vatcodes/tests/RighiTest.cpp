// The declarations window as a user works it from the menu: declaration lines with their linked VAT codes saved,
// renamed and left without saving; lines refused by their link kind; the regime options; an export asked first; the
// import of the links from another company of the installation, refused from the open company itself.
#include "Contabilita/vatcodes/Righi.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/XlsCls.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/WindowDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

using platform::Answer;
using vatcodes::Righi;

class DeclarationsWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        for (const char* sql : {"INSERT INTO CodiciIva (Cod, Descrizione, Perc) VALUES ('22', 'Iva 22%', 22), "
                                "('10', 'Iva 10%', 10)",
                                "INSERT INTO Righi (Cod, Descrizione, Collegamento, VendAcq) VALUES "
                                "('VE1', 'vendite\r\nal 22', 'CodiciIva', 'V'), ('LQ', 'liquidazioni', 'LIQ', ''), "
                                "('UP', 'maiuscolo', 'CODICIIVA', ''), ('CAT1', 'merci', 'CATEGORIE', '')",
                                "INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('VE1', 10, '22'), ('VE1', 20, '10')"})
            db->Execute(QString::fromLatin1(sql));
        general->Clicca(QStringLiteral("ApreRighi"));
        QCoreApplication::processEvents();
        f = dynamic_cast<Righi*>(ge.FormAperta(QStringLiteral("Righi")));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        db->mClose();
        ShellTest::TearDown();
    }
    void clicca(const char* nome) { testing_support::click(f, nome); }
    void apri(const QString& codice) {
        shell::impostaValoreCampo(f->Rt1(), codice);
        clicca("apri");
    }
    void digita(const char* nome, const QString& testo) {
        testing_support::type(f, nome, testo, testing_support::Leave::Stay);
    }
    QStringList righe(const char* sql) {
        auto rs = db->OpenRecordSet(QString::fromLatin1(sql), true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valori;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                valori << rs->mFields().Item(i).Value().toString();
            out << valori.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // Back to the first tab, dropping what the open line holds.
    void lascia() {
        dialogs.expectMessage(QStringLiteral("si vuole chiudere senza salvare"), Answer::Yes);
        f->SSTab1()->setCurrentIndex(0);
    }
    QGroupBox* riquadro(const char* nome) { return f->campo<QGroupBox>(QString::fromLatin1(nome)); }

    std::unique_ptr<Mdb> db;
    Righi* f = nullptr;
};

TEST_F(DeclarationsWindow, ANewLineGetsItsCodesAndTheRenameMovesThem) {
    clicca("Nuovo");
    EXPECT_EQ(f->campo<Rt>(QStringLiteral("Collegamento"))->Value().toString(), QStringLiteral("CodiciIva"));
    EXPECT_TRUE(riquadro("FrameCodiciIva")->isEnabled());
    digita("cod", QStringLiteral("ac1"));
    clicca("PNuovaRiga");
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 10);
    // A row without code stays open.
    dialogs.expectMessage(QStringLiteral("manca codice iva"));
    clicca("ConfermaRiga");
    EXPECT_TRUE(riquadro("FrameRiga")->isVisible());
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CodIva")), QStringLiteral("22"));
    clicca("ConfermaRiga");
    clicca("PNuovaRiga");
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 20);
    shell::impostaValoreCampo(f->campo<Rt>(QStringLiteral("CodIva")), QStringLiteral("10"));
    f->campo<IDati>(QStringLiteral("Posi"))->setValue(10);
    dialogs.expectMessage(QStringLiteral("posizione già esistente"));
    clicca("ConfermaRiga");
    f->campo<IDati>(QStringLiteral("Posi"))->setValue(30);
    clicca("ConfermaRiga");
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe("SELECT Cod, Collegamento FROM Righi WHERE Cod = 'AC1'"), QStringList{"AC1|CodiciIva"});
    EXPECT_EQ(righe("SELECT Cod, Posi, CodIva FROM Righi_R WHERE Cod = 'AC1' ORDER BY Posi"),
              (QStringList{"AC1|10|22", "AC1|30|10"}));

    // Renamed: every row follows the line.
    apri(QStringLiteral("VE1"));
    EXPECT_EQ(f->SSTab1()->tabText(1), QStringLiteral("rigo VE1 vendite"));
    digita("cod", QStringLiteral("VE2"));
    dialogs.expectMessage(QStringLiteral("memorizzato"));
    clicca("Conferma");
    EXPECT_EQ(righe("SELECT Cod, Posi, CodIva FROM Righi_R WHERE Cod IN ('VE1', 'VE2') ORDER BY Posi"),
              (QStringList{"VE2|10|22", "VE2|20|10"}));
}

TEST_F(DeclarationsWindow, RowsDeletedButNotConfirmedStayStored) {
    apri(QStringLiteral("VE1"));
    ASSERT_EQ(f->righe().size(), 2u);
    f->GrigliaRighe_Trovato(f->righe().front().num);
    dialogs.expectMessage(QStringLiteral("Conferma eliminazione RIGA ?"), Answer::Yes);
    clicca("EliminaRiga");
    EXPECT_EQ(f->righe().size(), 1u);
    // Another row chosen while one is open asks first; No leaves the open row as it is.
    clicca("PNuovaRiga");
    dialogs.expectMessage(QStringLiteral("APERTA : proseguo ?"), Answer::No);
    f->GrigliaRighe_Trovato(f->righe().front().num);
    EXPECT_EQ(f->campo<IDati>(QStringLiteral("Posi"))->Value().toInt(), 30);
    lascia();
    EXPECT_EQ(righe("SELECT Posi, CodIva FROM Righi_R WHERE Cod = 'VE1' ORDER BY Posi"),
              (QStringList{"10|22", "20|10"}));
}

TEST_F(DeclarationsWindow, LinkKindsDecideWhatOpensAndWhatRowsAreEdited) {
    dialogs.expectMessage(QStringLiteral("Rigo CAT1 non modificabile\n(collegato con categorie)"));
    apri(QStringLiteral("CAT1"));
    EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
    apri(QStringLiteral("LQ"));
    EXPECT_FALSE(riquadro("FrameCodiciIva")->isEnabled());
    lascia();
    apri(QStringLiteral("UP"));
    EXPECT_TRUE(riquadro("FrameCodiciIva")->isEnabled()) << "an upper-case link kind is a link to VAT codes too";
    // A lower-case side is refused.
    digita("VendAcq", QStringLiteral("v"));
    dialogs.expectMessage(QStringLiteral("indicare V, A oppure niente"));
    clicca("Conferma");
    EXPECT_EQ(righe("SELECT VendAcq FROM Righi WHERE Cod = 'UP'"), QStringList{""});
}

TEST_F(DeclarationsWindow, TheRegimeFollowsTheKindOfTaxpayerAndAnExportIsAskedFirst) {
    auto* ord = f->campo<QRadioButton>(QStringLiteral("Ord"));
    auto* sempl = f->campo<QRadioButton>(QStringLiteral("Sempl"));
    EXPECT_TRUE(sempl->isChecked());
    f->campo<QRadioButton>(QStringLiteral("SocCap"))->click();
    EXPECT_TRUE(ord->isChecked());
    EXPECT_FALSE(ord->isEnabled());
    f->campo<QRadioButton>(QStringLiteral("PersFis"))->click();
    EXPECT_TRUE(ord->isChecked());
    EXPECT_TRUE(sempl->isEnabled());
    EXPECT_EQ(f->SettaNomiCampi()[1], QStringLiteral("PersFis_Irap_Ord"));

    // Answering No writes nothing and starts no export.
    db->Execute(QStringLiteral("UPDATE Righi_R SET Imponibile = 7"));
    XlsCls::setSpreadsheetCheckForTests([] { return true; });
    QStringList aperti;
    XlsCls::setOpenerForTests([&](const QString& p) { aperti << p; });
    dialogs.expectMessage(QStringLiteral(" Proseguo ?"), Answer::No);
    clicca("Command3");
    EXPECT_TRUE(aperti.isEmpty());
    EXPECT_EQ(righe("SELECT DISTINCT ROUND(Imponibile, 4) FROM Righi_R"), QStringList{"7"});
    dialogs.expectMessage(QStringLiteral(" Proseguo ?"), Answer::Yes);
    clicca("Command3");
    EXPECT_EQ(aperti.size(), 1);
    EXPECT_EQ(righe("SELECT DISTINCT ROUND(Imponibile, 4) FROM Righi_R"), QStringList{"0"});
    XlsCls::setOpenerForTests({});
    XlsCls::setSpreadsheetCheckForTests({});
}

// A second company beside this one: its links come in once its own password is given; the open company is refused.
TEST_F(DeclarationsWindow, TheLinksComeFromAnotherCompanyOfTheInstallation) {
    const QString dati = QFileInfo(ge.DirIni).path();
    ASSERT_TRUE(QDir(dati).mkpath(QStringLiteral("Altra")));
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), dati + QStringLiteral("/Altra/Cont32.mdb")));
    {
        platform::IniFile ini(ge.DirIni + QStringLiteral("/Altra.ini"));
        ini.write(QStringLiteral("archivi"), QStringLiteral("contabilita"), QStringLiteral("Cont32.Mdb"));
    }
    {
        auto altra = ge.E().OpenDatabase(dati + QStringLiteral("/Altra/Cont32.mdb"), &ge);
        altra->Execute(QStringLiteral("DELETE FROM Righi_R"));
        altra->Execute(QStringLiteral("INSERT INTO Righi_R (Cod, Posi, CodIva) VALUES ('VE1', 10, 'XX')"));
        altra->mClose();
    }
    clicca("Command1");
    auto* file1 = f->campo<QListWidget>(QStringLiteral("File1"));
    ASSERT_GE(file1->count(), 2);
    dialogs.expectMessage(QStringLiteral("selezionare una ditta"));
    clicca("Command13");

    // The open company itself.
    file1->setCurrentItem(file1->findItems(ge.DittaCorrente + QStringLiteral(".ini"), Qt::MatchFixedString).value(0));
    ASSERT_NE(file1->currentItem(), nullptr);
    dialogs.expectMessage(QStringLiteral("verranno persi"), Answer::Yes);
    dialogs.expectSecret(QStringLiteral("password dell'archivio"), QString());
    dialogs.expectMessage(QStringLiteral("l'archivio scelto è quello della ditta in uso"));
    clicca("Command13");
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi_R"), QStringList{"2"});

    file1->setCurrentItem(file1->findItems(QStringLiteral("Altra.ini"), Qt::MatchFixedString).value(0));
    dialogs.expectMessage(QStringLiteral("verranno persi"), Answer::Yes);
    dialogs.expectSecret(QStringLiteral("password dell'archivio"), QString());
    dialogs.expectMessage(QStringLiteral("Importazione eseguita.\nverificare i collegamenti"));
    clicca("Command13");
    EXPECT_EQ(f->erroriImportazione().mid(0, 2),
              (QStringList{QStringLiteral("ERRORI DI IMPORTAZIONE COLLEGAM. CODICI IVA"),
                           QStringLiteral("Rigo VE1 manca il codice iva XX : collegamento non importato")}));
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi_R"), QStringList{"0"});
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Righi"), QStringList{"4"});
}

} // namespace
