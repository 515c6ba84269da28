// The batch print of a type's documents into one PDF with its outline, and its mail: one per party, each PDF with
// that party's documents only, received by a local SMTP server.
#include "Contabilita/docprint/StampaInBlocco.h"
#include "Contabilita/docprint/tests/DocPrintFixture.h"
#include "platform/mail/MailSender.h"
#include "testing/LocalSmtpServer.h"

#include <QTemporaryDir>

namespace {

using docprint::SelezioneBlocco;
using docprint::StampaInBlocco;

// Customers alternate by invoice number, so any mix-up between parties shows at once: invoice 7
// belongs to C1 and invoice 8 to C2. Both tests rely on this odd and even split.
class Blocco : public docprint_test::DittaStampe {
protected:
    // Invoices 1 to 20, odd ones to C1 (Rossi), even ones to C2 (Bianchi).
    void SetUp() override {
        DittaStampe::SetUp();
        for (qint32 n = 1; n <= 20; ++n)
            documento("FT", n, n % 2 ? "C1" : "C2", {{"Consulenza", "1", "100", "22"}, {"Libro", "1", "10", "10"}});
    }
};

// Runs the whole batch through one print job, then repeats it for a single customer, to show that
// the mail address depends on whether the batch holds one party or several.
TEST_F(Blocco, TwentyInvoicesOfTwoCustomersMakeOnePdfWithAnEntryEachAndNoRecipient) {
    StampaInBlocco blocco(ge, *db);
    const SelezioneBlocco sel = blocco.proposta(QStringLiteral("FT"));
    EXPECT_EQ(sel.daNum, 1);
    EXPECT_EQ(sel.aaNum, 20);
    EXPECT_EQ(sel.daDt, QDate(anno, 5, 10));

    const QString file = pdf("blocco.pdf");
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
    // Mailing is requested on purpose: the later checks show that the request alone is not enough
    // when the documents belong to different customers.
    output.choice.email = true; // the user asks to mail the one PDF
    mpu_test::FakeHost host;
    Mpu job;
    job.setNonAproPdf(true);
    ASSERT_TRUE(job.ConfermaStampa(false, &host, true));
    job.Apri();
    const docprint::EsitoBlocco esito = blocco.stampa(job, sel);
    EXPECT_EQ(esito.stampati, 20);
    EXPECT_TRUE(esito.rifiuti.isEmpty());
    EXPECT_TRUE(job.EmailIndirizzo().isEmpty()) << "one PDF of two customers goes to neither";
    // No mail may leave although the output choice asked for it.
    EXPECT_FALSE(job.InviaPerEmail());
    job.EndDoc();

    EXPECT_EQ(mpu_test::pdfPageCount(file), 20);
    EXPECT_TRUE(mpu_test::pdfSound(file));
    // After the engine's own entries of the pages: the type, then one entry a document on its first page.
    QStringList indice = mpu_test::pdfOutline(file);
    // Dropping what precedes the type heading puts the heading at index 0, so that index n is the
    // entry of invoice n.
    indice = indice.mid(indice.indexOf(QStringLiteral("fattura@1")));
    ASSERT_EQ(indice.size(), 21) << mpu_test::pdfOutline(file).join(u'\n').toStdString();
    // Each invoice fills one page, so the number doubles as the page after the @: invoice 7 must
    // read "FT 7 del 10/05/2024 C1@7".
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(indice[n], QStringLiteral("  FT %1 del 10/05/2024 %2@%1").arg(n).arg(n % 2 ? "C1" : "C2"));
    const QStringList p = pagine(file);
    ASSERT_EQ(p.size(), 20);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Rossi srl")) && p[0].contains(QStringLiteral("00001")));
    EXPECT_TRUE(p[19].contains(QStringLiteral("Bianchi spa")) && p[19].contains(QStringLiteral("00020")));

    // A batch of one party keeps that party's address for the mail.
    SelezioneBlocco uno = sel;
    // Only the customer filter changes; the range 1 to 20 stays, which leaves the ten even
    // invoices.
    uno.soloCliFor = QStringLiteral("C2");
    EXPECT_EQ(blocco.documenti(uno).size(), 10u);
    const QString file2 = pdf("bianchi.pdf");
    mpu_test::ScriptedOutput output2(mpu_test::pdfChoice(file2));
    Mpu job2;
    job2.setNonAproPdf(true);
    ASSERT_TRUE(job2.ConfermaStampa(false, &host, true));
    job2.Apri();
    EXPECT_EQ(blocco.stampa(job2, uno).stampati, 10);
    EXPECT_EQ(job2.EmailIndirizzo(), QStringLiteral("bianchi@example.com"));
    job2.EndDoc();
}

// Prepares the mails, sends them to the local server and reads back what arrived, so the
// attachments are checked as received and not as prepared.
TEST_F(Blocco, EachCustomerIsMailedOnlyItsOwnInvoices) {
    testing_support::LocalSmtpServer server;
    platform::SmtpServer smtp;
    smtp.address = server.start();
    ASSERT_FALSE(smtp.address.isEmpty());
    // C3 is inserted without an email address and gets invoice 21 before proposta is called, so
    // the selection includes a party that cannot be mailed.
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C3', 'Verdi snc')"));
    documento("FT", 21, "C3", {{"Consulenza", "1", "100", "22"}});

    StampaInBlocco blocco(ge, *db);
    const SelezioneBlocco sel = blocco.proposta(QStringLiteral("FT"));
    // QTemporaryDir deletes its folder on destruction, so cartella has to stay in scope until
    // invia has finished.
    QTemporaryDir cartella;
    docprint::EsitoBlocco esito;
    const auto invii = blocco.preparaInvii(sel, cartella.path(), esito);
    // Three customers have documents, but only C1 and C2 yield a mail; C3 must turn up among the
    // refusals.
    ASSERT_EQ(invii.size(), 2u);
    EXPECT_EQ(esito.rifiuti, QStringList{QStringLiteral(
                                 "Nessun indirizzo email per C3 Verdi snc: i suoi documenti non sono stati inviati")});
    const QString riepilogo = StampaInBlocco::riepilogoInvii(invii);
    EXPECT_TRUE(riepilogo.contains(QStringLiteral("C1 Rossi srl <rossi@example.com>: documenti 1, 3, 5, 7, 9, 11, "
                                                  "13, 15, 17, 19")))
        << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains(QStringLiteral("C2 Bianchi spa <bianchi@example.com>: documenti 2, 4")));

    EXPECT_TRUE(blocco.invia(invii, smtp, QStringLiteral("studio@example.it")).isEmpty());
    ASSERT_EQ(server.received().size(), 2);
    QTemporaryDir letti;
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject mail = server.parse(QStringLiteral("msg%1.eml").arg(n));
        // The order of the two mails is not assumed: the recipient decides which customer's values
        // the rest of the loop expects.
        const bool rossi = mail["to"].toString() == QLatin1String("rossi@example.com");
        // The envelope is compared apart from the To header, because it is the envelope that
        // determines where SMTP delivers.
        EXPECT_EQ(server.envelope(n),
                  QStringLiteral("studio@example.it\n") +
                      (rossi ? QStringLiteral("rossi@example.com") : QStringLiteral("bianchi@example.com")));
        EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Invio fattura"));
        EXPECT_EQ(mail["body"].toString(), QStringLiteral("Vi inviamo in allegato nostra/e fattura/e."));
        const QJsonArray allegati = mail["attachments"].toArray();
        ASSERT_EQ(allegati.size(), 1);
        const QString allegato = letti.filePath(QStringLiteral("a%1.pdf").arg(n));
        QFile f(allegato);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex(allegati[0]["hex"].toString().toLatin1()));
        // Closing flushes the decoded bytes to disk before the PDF helpers open the file by its
        // path.
        f.close();
        EXPECT_TRUE(mpu_test::pdfSound(allegato));
        EXPECT_EQ(mpu_test::pdfPageCount(allegato), 10);
        const QString testo = pagine(allegato).join(u'\n');
        EXPECT_EQ(testo.count(rossi ? QStringLiteral("Rossi srl") : QStringLiteral("Bianchi spa")), 10);
        // The bare surname is searched for, without the company form, so that a shorter mention of
        // the other customer fails too.
        EXPECT_FALSE(testo.contains(rossi ? QStringLiteral("Bianchi") : QStringLiteral("Rossi")));
        EXPECT_FALSE(testo.contains(QStringLiteral("Verdi")));
    }
}

} // namespace
