// The request file of a receipt, byte for byte, and its hand-over to this workstation's cash-register program.
#include "Contabilita/doctypes/Misuratore.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ledger_test::M;

// Prepares a receipt type, two receipts and a folder for the request files. Receipt 7 has three
// rows and belongs to C1, who has a fiscal code. Receipt 8 has no rows and belongs to C2, whose
// code must be asked.
class Scontrino : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        ASSERT_TRUE(impostazioni.isValid());
        // Settings go to a file in a temporary folder, so a program set by one test reaches
        // neither the real workstation nor the next test.
        platform::Settings::setStoreFileForTests(impostazioni.filePath(QStringLiteral("settings.ini")));
        // The blank in the folder name is deliberate. If the path were split at it on the way to
        // the program, the copy in the hand-over test would fail.
        cartella = QDir(company.workDir()).filePath(QStringLiteral("cassa 1"));
        ASSERT_TRUE(QDir().mkpath(cartella));
        // mfCodFisc starts at 0, so the type asks for no fiscal code until a test turns it on.
        // mfCart is the folder where the request file is written.
        db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, mfTipo, mfCodFisc, "
                                   "MfRep, mfCart) VALUES ('SR', 'Scontrino', 'SCONTRINOSCARICO', 'C', 'EPSON', 0, "
                                   "'1', ?)"),
                    {cartella});
        db->Execute(QStringLiteral("UPDATE Clienti SET CodFisc = 'RSSMRA80A01H501U' WHERE Cod = 'C1'"));
        db->Execute(
            QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor) VALUES "
                           "(2024, 7, 'SR', '2024-03-15', 'C', 'C1'), (2024, 8, 'SR', '2024-03-15', 'C', 'C2')"));
        riga(7, 10, "CACCIAVITE SET", "12.5", "2");
        // A comma in the description, a character of the code page beyond ASCII, two discounts in cascade.
        riga(7, 20, "Caffè,orzo in grani", "1.2", "-1.5", "10", "5");
        // A row with neither price nor quantity is still expected in the file.
        riga(7, 30, "nota", "0", "0");
    }
    void TearDown() override {
        // Cleared here so that the store doesn't keep pointing into the temporary folder, which is
        // deleted with the fixture after this call.
        platform::Settings::setStoreFileForTests({});
        SalvataggioFixture::TearDown();
    }
    // Amounts come in as text and are turned into M, so that a value such as 1.2 never passes
    // through a binary fraction. The third discount is always stored as 0.
    void riga(qint32 numero, qint32 posi, const char* descrizione, const char* prezzo, const char* quantita,
              const char* sc1 = "0", const char* sc2 = "0") {
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, Descrizione, Prezzo, "
                                   "Quantita, Sc1, Sc2, Sc3) VALUES (2024, ?, 'SR', ?, ?, ?, ?, ?, ?, 0)"),
                    {numero, posi, QString::fromUtf8(descrizione), QVariant::fromValue(M(prezzo)),
                     QVariant::fromValue(M(quantita)), QVariant::fromValue(M(sc1)), QVariant::fromValue(M(sc2))});
    }
    std::optional<QByteArray> testo(qint32 numero, doctypes::ChiedeCodiceFiscale chiede = {}) {
        return doctypes::TestoScontrino(ge, *db, numero, 2024, QStringLiteral("SR"), chiede);
    }

    QTemporaryDir impostazioni;
    QString cartella;
};

// Descriptions are cut to ten characters and a comma in them becomes a blank: "Caffè,orzo in
// grani" gives "Caffè orzo". Decimals use a comma, so 12.5 is written 12,5, and the 1 between
// price and quantity matches the MfRep of the type. Discounts of 10 and 5 in cascade leave 100 -
// 10 = 90, then 90 x 0.95 = 85.5, so the row shows 14,5 and not 15.
TEST_F(Scontrino, TheFileHoldsEveryRowInCodePage1252WithCrLf) {
    const auto t = testo(7);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, QByteArray("OPENSF\r\n"
                             "PLU,CACCIAVITE,12,5,1,2\r\n"
                             "SCP2,0\r\n"
                             "PLU,Caff\xe8 orzo,1,2,1,-1,5\r\n"
                             "SCP2,14,5\r\n"
                             "PLU,nota,0,1,0\r\n"
                             "SCP2,0\r\n"
                             "CASH\r\n"));
    // An unknown receipt gives an empty optional, which differs from a receipt without rows: that
    // one still gets a file.
    EXPECT_FALSE(testo(99)) << "no such receipt, no file";
}

TEST_F(Scontrino, TheFiscalCodeIsTheCustomersOrAskedUntilItHasSixteenCharacters) {
    // The type does not ask: no code even for a customer who has one.
    EXPECT_TRUE(testo(7)->startsWith("OPENSF\r\n"));
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET mfCodFisc = 1 WHERE Cod = 'SR'"));
    int domande = 0;
    // Counts the questions, to prove that none is put when the customer's own code can be used.
    const auto nonChiedere = [&]() -> std::optional<QString> {
        ++domande;
        return std::nullopt;
    };
    // The fiscal code line takes the place of OPENSF at the head of the file; the rows follow it
    // directly.
    EXPECT_TRUE(testo(7, nonChiedere)->startsWith("CODF,RSSMRA80A01H501U\r\nPLU,"));
    EXPECT_EQ(domande, 0);
    // No answer and a code of five characters both lead to another question; the third answer has
    // sixteen and is taken. The list holds just three, so a loop that went on asking would run out
    // of answers.
    QList<std::optional<QString>> risposte{std::nullopt, QStringLiteral("CORTO"), QStringLiteral("VRDLGU75B02F205X")};
    const auto chiede = [&]() {
        ++domande;
        return risposte.takeFirst();
    };
    // Receipt 8 has no rows, so the file is only the code and the closing line.
    EXPECT_EQ(*testo(8, chiede), QByteArray("CODF,VRDLGU75B02F205X\r\nCASH\r\n"));
    EXPECT_EQ(domande, 3);
}

TEST_F(Scontrino, TheFileIsPutInPlaceWholeAndItsPathHandedToTheProgram) {
    // The program a local administrator set: it copies the file it is given next to itself.
    QTemporaryDir programmi;
    const QString driver = programmi.filePath(QStringLiteral("cassa.sh"));
    {
        QFile f(driver);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script copies its first argument into its own folder, not into the folder of the
        // requests, so the listing checked later shows only what CreaScontrino left there.
        f.write("#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/ricevuto.txt\"\n");
        f.close();
        // The owner's execute permission is needed for the script to be started as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString nome = doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 7);
    const QString file = QDir(cartella).filePath(nome);

    // No program set here: the file is written all the same and the failure told.
    const auto senza = doctypes::CreaScontrino(ge, *db, 7, 2024, QStringLiteral("SR"), {});
    ASSERT_TRUE(senza);
    EXPECT_TRUE(senza->messaggio.startsWith(QStringLiteral("CreaScontrino\nfile da eseguire: \n")));
    EXPECT_TRUE(QFile::exists(file));

    ge.Diritti = 99;
    ASSERT_TRUE(doctypes::ImpostaProgrammaMisuratore(ge, QStringLiteral("SR"), driver));
    const auto esito = doctypes::CreaScontrino(ge, *db, 7, 2024, QStringLiteral("SR"), {});
    ASSERT_FALSE(esito) << esito->messaggio.toStdString();
    QFile ricevuto(programmi.filePath(QStringLiteral("ricevuto.txt")));
    // The program runs in its own process and may still be working when CreaScontrino returns,
    // hence the wait. The size is checked too, because a copy first creates the file empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ricevuto.exists() && ricevuto.size() > 0; }, 5000));
    ASSERT_TRUE(ricevuto.open(QIODevice::ReadOnly));
    EXPECT_EQ(ricevuto.readAll(), *testo(7));
    // The same receipt was requested twice and gave the same name, so the second request replaced
    // the first file.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{nome}) << "no temporary file left";

    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET mfCart = ? WHERE Cod = 'SR'"),
                {QDir(cartella).filePath(QStringLiteral("manca"))});
    // A missing folder is reported with the full path of the file and is not created on the way.
    const auto cartellaMancante = doctypes::CreaScontrino(ge, *db, 7, 2024, QStringLiteral("SR"), {});
    ASSERT_TRUE(cartellaMancante);
    EXPECT_TRUE(cartellaMancante->messaggio.startsWith(QStringLiteral("CreaScontrino\nImpossibile creare/scrivere "
                                                                      "il file: \n") +
                                                       QDir(cartella).filePath(QStringLiteral("manca/") + nome)));
}

// Each request has a name of its own, by workstation and receipt: two workstations, or two receipts, never share a
// file in the type's folder.
TEST_F(Scontrino, EachRequestFileIsNamedByWorkstationAndReceipt) {
    const QString nome = doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 7);
    EXPECT_TRUE(nome.startsWith(QStringLiteral("SCONTRINO_"))) << nome.toStdString();
    EXPECT_TRUE(nome.endsWith(QStringLiteral("_SR_2024_7.TXT"))) << nome.toStdString();
    // The name of this workstation varies from machine to machine, so the checks above look only
    // at the ends of the default name. With the workstation given, the whole name can be compared.
    EXPECT_EQ(doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 7, QStringLiteral("cassa1")),
              QStringLiteral("SCONTRINO_cassa1_SR_2024_7.TXT"));
    EXPECT_NE(doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 7, QStringLiteral("cassa1")),
              doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 7, QStringLiteral("cassa2")));
    EXPECT_NE(nome, doctypes::NomeFileScontrino(QStringLiteral("SR"), 2024, 8));
    EXPECT_NE(nome, doctypes::NomeFileScontrino(QStringLiteral("SR"), 2023, 7));
    // The type's code becomes part of a file name, and a slash in it could lead out of the type's
    // folder.
    EXPECT_FALSE(doctypes::NomeFileScontrino(QStringLiteral("../x"), 2024, 7).contains(u'/'));

    // The results are ignored on purpose: no program is set in this test, so both calls report a
    // failure, but each writes its file first.
    doctypes::CreaScontrino(ge, *db, 7, 2024, QStringLiteral("SR"), {});
    doctypes::CreaScontrino(ge, *db, 8, 2024, QStringLiteral("SR"), {});
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files).size(), 2);
}

} // namespace
