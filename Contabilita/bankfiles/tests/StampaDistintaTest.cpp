// The printed slip read back from its PDF: heading, blocks, total, field listing, closing lines and file listing.
#include "Contabilita/bankfiles/StampaDistinta.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace bankfiles;

// The result of parse is dereferenced unchecked, so the text must be a valid amount, written with
// a decimal point.
Money M(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

// Entries differ in position, number, party code and amounts; the rest is fixed. What is open is
// importo less pagato, so "500" and "200" leave 300. The bank fields joined give the IBAN the
// tests look for: IT66 + A + 03069 + 05000 + 000000004321.
bankfiles::cbi::VoceCbi Voce(int posizione, const char* cod, const char* importo, const char* pagato = "0") {
    bankfiles::cbi::VoceCbi v;
    v.Posizione = posizione;
    v.Numero = 40 + posizione;
    v.Dt = QDate(2024, 4, 30);
    v.ImportoE = M(importo);
    v.ImportoPagatoE = M(pagato);
    v.Descrizione = QStringLiteral("FT. 12 DEL 31/01/2024");
    bankfiles::cbi::ParteCbi& p = v.Parte;
    p.Cod = QString::fromLatin1(cod);
    // The $ and # have to reach the paper unchanged; the first test looks for the name with both
    // in it.
    p.RagSoc1 = QStringLiteral("ROSSI $ # SRL");
    p.Piva = QStringLiteral("11122233346");
    p.Indirizzo = QStringLiteral("VIA VERDI 3");
    p.Cap = QStringLiteral("20100");
    p.Localita = QStringLiteral("MILANO");
    p.Prov = QStringLiteral("MI");
    p.Banca = QStringLiteral("POPOLARE");
    p.Agenzia = QStringLiteral("AG.5");
    p.CinInt = QStringLiteral("IT66");
    p.Cin = QStringLiteral("A");
    p.Abi = QStringLiteral("03069");
    p.Cab = QStringLiteral("05000");
    p.ContoBanca = QStringLiteral("000000004321");
    return v;
}

bankfiles::cbi::DistintaCbi Distinta() {
    bankfiles::cbi::DistintaCbi d;
    // Filled by position, here and for the bank below, so the order of the values must follow the
    // order of the fields in the struct.
    d.Ditta = {QStringLiteral("ALFA SRL"), QStringLiteral("UNIPERSONALE"), QStringLiteral("VIA ROMA 1"),
               QStringLiteral("MILANO"), QStringLiteral("01234567897")};
    d.Banca = {QStringLiteral("BPM"),   QStringLiteral("BANCA POP"), QStringLiteral("A1B2C"),
               QStringLiteral("05428"), QStringLiteral("11101"),     QStringLiteral("X"),
               QStringLiteral("IT60"),  QStringLiteral("000000123456")};
    d.DataDistinta = QDate(2024, 3, 5);
    // Positions 1 and 3 leave a gap at 2, and the second entry is partly paid: 1234.56 + (500 -
    // 200) gives the 1.534,56 the totals are checked against.
    d.Voci = {Voce(1, "C01", "1234.56", "0"), Voce(3, "C03", "500", "200")};
    return d;
}

// The causal is filled in for both kinds of slip, so the Ri.Ba. test can show that it is left out
// there.
IntestazioneDistinta Intestazione(TipoDistinta t = TipoDistinta::Riba) {
    IntestazioneDistinta i;
    i.Tipo = t;
    i.Numero = 12;
    i.Telefono = QStringLiteral("02 1234");
    i.AgenziaBanca = QStringLiteral("SEDE");
    i.CausaleBonifici = QStringLiteral("48000 Bonifici generici");
    return i;
}

// Prints to a PDF in a temporary directory through the function a test hands in and reads the text
// back as lines. Tests look for fragments of these lines and so do not depend on column widths.
class SlipPrint : public ::testing::Test {
protected:
    // The job's lines, blanks folded, empty ones left out.
    QStringList stampa(const std::function<void(Mpu&)>& f) {
        const QString pdf = dir.filePath(QStringLiteral("distinta.pdf"));
        mpu_test::PdfJob job(pdf);
        EXPECT_TRUE(job.apri());
        f(job.job);
        // The job has to be ended before the file is read back. pagine keeps the pages with their
        // raw text for the tests about page breaks.
        job.job.EndDoc();
        pagine = mpu_test::pdfPages(pdf, 3);
        QStringList righe;
        for (const QString& p : pagine)
            for (const QString& r : p.split(u'\n'))
                if (!r.trimmed().isEmpty())
                    righe << r.simplified();
        return righe;
    }
    // Gives the index of the first line that contains the text, or -1. So 0 or more means printed,
    // less than 0 not printed, and two results can be compared for order.
    static qsizetype trova(const QStringList& righe, const QString& testo) {
        for (qsizetype i = 0; i < righe.size(); ++i)
            if (righe[i].contains(testo))
                return i;
        return -1;
    }

    testing_support::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QStringList pagine;
};

TEST_F(SlipPrint, RibaSlipHeadingBlocksAndTotal) {
    const bankfiles::cbi::DistintaCbi d = Distinta();
    // Slip and record are handed over together and have to agree, so the record is built after the
    // last change to the slip.
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordRiba(d);
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione()); });
    // Only presence is checked here, not order; when a text is missing the failure shows the lines
    // that were read.
    for (const char* attesa : {
             "DISTINTA ORDINI DI INCASSO RiBa n. 12 del 05/03/2024 banca BPM",
             "Ordinante",
             "ALFA SRL UNIPERSONALE",
             "VIA ROMA 1 MILANO",
             "partita iva 01234567897",
             "tel.02 1234",
             "codice SIA A1B2C",
             "banca BANCA POP SEDE",
             "iban IT60 X 05428 11101 000000123456",
             "n. scadenza coodinate debitore debitore e riferimenti importo",
             "C01 ROSSI $ # SRL",
             "VIA VERDI 3 20100 MILANO MI",
             "banca POPOLARE AG.5",
             "riferimenti FT. 12 DEL 31/01/2024",
         })
        EXPECT_GE(trova(righe, QString::fromUtf8(attesa)), 0) << attesa << "\n" << righe.join(u'\n').toStdString();
    // Positions keep their gaps; the party's IBAN is printed in one piece; the partly paid one shows what is open.
    EXPECT_GE(trova(righe, QStringLiteral("1 30/04/2024 IT66A0306905000000000004321")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("3 30/04/2024 IT66A0306905000000000004321")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("1.234,56")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("300,00")), 0);
    EXPECT_LT(trova(righe, QStringLiteral("500,00")), 0);
    // The sum of the open amounts, 1.234,56 + 300,00, and not the 1.734,56 of the full ones.
    EXPECT_GE(trova(righe, QStringLiteral("Importo Totale 1.534,56")), 0);
    // The heading data hold a causal here too, so its absence comes from the kind of slip.
    EXPECT_LT(trova(righe, QStringLiteral("causale")), 0);
}

TEST_F(SlipPrint, TransferSlipShowsCausalAndNoDates) {
    bankfiles::cbi::DistintaCbi d = Distinta();
    d.DataScrittura = d.DataDistinta;
    d.Banca.Cin.clear(); // one IBAN part missing: the heading shows no IBAN
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordBonifici(d);
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione(TipoDistinta::Bonifici)); });
    EXPECT_GE(trova(righe, QStringLiteral("DISTINTA ORDINI DI BONIFICO n. 12 del 05/03/2024 banca BPM")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("causale 48000 Bonifici generici")), 0);
    const qsizetype iban = trova(righe, QStringLiteral("iban"));
    ASSERT_GE(iban, 0);
    // Other heading text may stand to the left on the same line, so the comparison starts at the
    // label; nothing may follow it.
    EXPECT_EQ(righe[iban].mid(righe[iban].indexOf(QStringLiteral("iban"))), QStringLiteral("iban"));
    // Neither the column title nor the date may appear, although the entries still carry their Dt.
    EXPECT_LT(trova(righe, QStringLiteral("scadenza")), 0);
    EXPECT_LT(trova(righe, QStringLiteral("30/04/2024")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("Importo Totale 1.534,56")), 0);
}

TEST_F(SlipPrint, TotalIsWhatTheFileHoldsWhenADueDateIsGone) {
    bankfiles::cbi::DistintaCbi d = Distinta();
    // The entry stays in the list and is only marked as not found. Without its 300 the total falls
    // from 1.534,56 to 1.234,56.
    d.Voci[1].Trovata = false;
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordRiba(d);
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione()); });
    EXPECT_GE(trova(righe, QStringLiteral("Importo Totale 1.234,56")), 0);
    EXPECT_LT(trova(righe, QStringLiteral("300,00")), 0);
}

TEST_F(SlipPrint, InvalidVatNumberIsReportedAndTheBlockPrinted) {
    bankfiles::cbi::DistintaCbi d = Distinta();
    d.Voci[0].Parte.Piva.clear();
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordRiba(d);
    // Expected before the printing starts, since the message comes up while the slip is being
    // printed. It names the account, and only C01 has lost its number.
    dialogs.expectMessage(QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva "
                                         "estera)\n su conto C01"));
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione()); });
    // The message does not stop the job: the block of the same party is still printed.
    EXPECT_GE(trova(righe, QStringLiteral("C01 ROSSI $ # SRL")), 0);
}

TEST_F(SlipPrint, FieldListingComesBeforeEachPart) {
    bankfiles::cbi::DistintaCbi d = Distinta();
    // Set before the record is built, so that record and printing both see it.
    d.StampoRecord = true;
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordRiba(d);
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione()); });
    // The listing shows the first field of a record as 1, 3 and its code: IB at the head, 14 in an
    // entry, EF at the end. trova gives the first match, so primo belongs to the first entry.
    const qsizetype testa = trova(righe, QStringLiteral("1, 3, IB"));
    const qsizetype intestazione = trova(righe, QStringLiteral("DISTINTA ORDINI"));
    const qsizetype primo = trova(righe, QStringLiteral("1, 3, 14"));
    const qsizetype blocco = trova(righe, QStringLiteral("C01 ROSSI"));
    const qsizetype coda = trova(righe, QStringLiteral("1, 3, EF"));
    const qsizetype totale = trova(righe, QStringLiteral("Importo Totale"));
    // Only testa is compared with 0: the strict comparisons that follow make each later index
    // larger, so a missing text, being -1, breaks the chain.
    EXPECT_GE(testa, 0);
    EXPECT_LT(testa, intestazione);
    EXPECT_LT(intestazione, primo);
    EXPECT_LT(primo, blocco);
    EXPECT_LT(blocco, coda);
    EXPECT_LT(coda, totale);
}

TEST_F(SlipPrint, ManyBlocksGoOnOnTheNextPage) {
    bankfiles::cbi::DistintaCbi d = Distinta();
    d.Voci.clear();
    // Twelve blocks do not fit on one page; at 10 each they add up to the 120,00 checked at the
    // end.
    for (int i = 1; i <= 12; ++i)
        d.Voci.push_back(Voce(i, "C01", "10"));
    const bankfiles::cbi::RecordCbi r = bankfiles::cbi::RecordRiba(d);
    const QStringList righe = stampa([&](Mpu& st) { StampaDistinta(st, d, r, Intestazione()); });
    // ASSERT, because pagine[0] is read next. In the loop below, a block has one bank line and one
    // reference line, so different counts on a page mean a block cut in two.
    ASSERT_GE(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("segue su pagima successiva")));
    // Every block whole on one page.
    for (const QString& p : pagine)
        EXPECT_EQ(p.count(QStringLiteral("riferimenti FT.")), p.count(QStringLiteral("banca POPOLARE")));
    EXPECT_GE(trova(righe, QStringLiteral("Importo Totale 120,00")), 0);
}

TEST_F(SlipPrint, ClosingLinesAndFileListing) {
    const QString file = dir.filePath(QStringLiteral("BPM12.rib"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A record is 3 + 117 = 120 characters, followed by CRLF. The file is opened without the text
    // flag, so the line ends stay as written.
    f.write(QByteArray(" IB").append(QByteArray(117, 'x')) + "\r\n" + QByteArray(" EF").append(QByteArray(117, 'y')) +
            "\r\n");
    // Closed here so that the bytes are in the file before StampaFile reads it.
    f.close();
    QString errore;
    const QStringList righe = stampa([&](Mpu& st) {
        // Closing lines and listing share one job. The page break between them is made by the
        // test, and exactly two pages are expected below.
        StampaChiusura(st, TipoDistinta::Bonifici, 7, file);
        st.NewPage();
        EXPECT_TRUE(StampaFile(st, file, errore));
    });
    EXPECT_GE(trova(righe, QStringLiteral("DISTINTA DEFINITIVA")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("CREATO ARTICOLO CONTABILE 7")), 0);
    EXPECT_GE(trova(righe, QStringLiteral("MEMORIZZATI BONIFICI SU FILE ") + file), 0);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_FALSE(pagine[0].contains(QStringLiteral("stampa file")));
    EXPECT_GE(trova(righe, QStringLiteral("stampa file ") + file), 0);
    // 24 * 5 = 120 characters between two stars, as wide as a record.
    const QString righello = u'*' + QStringLiteral("....|").repeated(24) + u'*';
    EXPECT_EQ(righe.count(righello), 2);
    // The star stands before the record's own leading blank, hence "* IB"; a single blank survives
    // the folding.
    const qsizetype ib = righe.indexOf(QStringLiteral("* IB") + QString(117, u'x') + u'*');
    ASSERT_GE(ib, 0);
    // value() gives an empty string past the end, so a listing that is too short fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(righe.value(ib + 1), righello);
    EXPECT_EQ(righe.value(ib + 2), QStringLiteral("* EF") + QString(117, u'y') + u'*');

    // No job is opened on this Mpu: a file that is not there has to give false and a reason in
    // errore.
    EXPECT_FALSE(StampaFile(*std::make_unique<Mpu>(), dir.filePath(QStringLiteral("manca.rib")), errore));
    EXPECT_FALSE(errore.isEmpty());
}

} // namespace
