// The CBI records of Ri.Ba. and transfer slips, against files written by hand from the record layouts.
#include "Contabilita/bankfiles/FileCbi.h"
#include "testing/BuildPaths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace bankfiles::cbi;

// The parsed result is dereferenced unchecked, so callers must pass a literal that parses as an
// amount. Going through text also keeps cents such as 1234.56 exact, which a double could not.
Money M(const char* t) {
    return *Money::parse(QString::fromLatin1(t));
}

// Opened without text mode, so line ends are compared byte for byte as well. A file that does not
// open only records a failure with its name: the function then returns empty bytes and the
// caller's comparison fails too.
QByteArray Golden(const char* nome) {
    QFile f(testing_support::inBuild(CBI_DATA "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// Company, bank and slip date common to both kinds of slip; Riba() and Bonifici() add the name
// inside the file and the items. Both hand-written files depend on these values, so a change here
// has to be carried into riba.rib and bonifici.bon.
DistintaCbi Base() {
    DistintaCbi d;
    d.Ditta = {QStringLiteral("ALFA SRL"),
               {},
               QStringLiteral("VIA ROMA 1"),
               QStringLiteral("MILANO"),
               QStringLiteral("01234567890")};
    d.Banca.Cod = QStringLiteral("BPM");
    d.Banca.CodSia = QStringLiteral("A1B2C");
    d.Banca.Abi = QStringLiteral("05428");
    d.Banca.Cab = QStringLiteral("11101");
    d.Banca.Cin = QStringLiteral("X");
    d.Banca.CinInt = QStringLiteral("IT60");
    d.Banca.ContoCorrente = QStringLiteral("123456");
    d.DataDistinta = QDate(2024, 3, 5);
    return d;
}

// No paid amount is set, so the whole 1234.56 is presented. This is also the item that Molte()
// copies for the Ri.Ba. counts and totals.
VoceCbi Rossi() {
    VoceCbi v;
    v.Posizione = 1;
    v.Numero = 7;
    v.Dt = QDate(2024, 4, 30);
    v.ImportoE = M("1234.56");
    v.Descrizione = QStringLiteral("FT. 12 DEL 31/01/2024");
    ParteCbi& c = v.Parte;
    c.RagSoc1 = QStringLiteral("ROSSI MARIO");
    c.Piva = QStringLiteral("RSSMRA80A01F205X");
    c.Indirizzo = QStringLiteral("VIA VERDI 3");
    c.Cap = QStringLiteral("20100");
    c.Localita = QStringLiteral("MILANO");
    c.Prov = QStringLiteral("MI");
    c.Banca = QStringLiteral("BANCA POPOLARE");
    c.Agenzia = QStringLiteral("AG. 5");
    c.Abi = QStringLiteral("05034");
    c.Cab = QStringLiteral("01600");
    return v;
}

// Two orders: 1234.56 in full and 500 - 200 = 300.00, which give the 1534.56 expected as the
// total. The second debtor has no province and no branch, and neither gap may raise a warning.
DistintaCbi Riba() {
    DistintaCbi d = Base();
    // Worked out here from the name set by Base(); a test that later changes Ditta.RagSoc1 does
    // not change this text, and the warnings test relies on that.
    d.NomeSupporto = NomeSupporto(d.Ditta.RagSoc1, TipoFile::Riba, 12);
    d.Voci.push_back(Rossi());
    VoceCbi v;
    v.Posizione = 2;
    v.Numero = 9;
    v.Dt = QDate(2024, 5, 31);
    v.ImportoE = M("500");
    v.ImportoPagatoE = M("200"); // partly paid: presented for the rest
    // The two trailing blanks are deliberate input: they must neither count towards the field's
    // width nor raise a warning.
    v.Descrizione = QStringLiteral("FT. 13 DEL 29/02/2024  ");
    ParteCbi& c = v.Parte;
    c.RagSoc1 = QStringLiteral("BIANCHI SPA");
    c.RagSoc2 = QStringLiteral("FORNITURE");
    c.Piva = QStringLiteral("09876543210");
    c.Indirizzo = QStringLiteral("CORSO ITALIA 10");
    c.Cap = QStringLiteral("10121");
    c.Localita = QStringLiteral("TORINO");
    c.Banca = QStringLiteral("UNICREDIT");
    c.Abi = QStringLiteral("02008");
    c.Cab = QStringLiteral("01000");
    d.Voci.push_back(v);
    return d;
}

// Leaves 1000 - 400 = 600.00 to pay. The bank parts form the IBAN IT33Q0306905000000000004321, the
// account being filled with zeros to twelve characters. Check digits and check letter belong to
// exactly these parts, so altering one part alone makes the slip report an error. Dt stays unset
// because a transfer takes its date from the slip's DataValuta.
VoceCbi Gamma() {
    VoceCbi v;
    v.Posizione = 1;
    v.Numero = 15;
    v.ImportoE = M("1000");
    v.ImportoPagatoE = M("400");
    v.Descrizione = QStringLiteral("FT. 77 DEL 15/02/2024");
    ParteCbi& f = v.Parte;
    f.RagSoc1 = QStringLiteral("GAMMA SNC");
    f.RagSoc2 = QStringLiteral("DI VERDI");
    f.Piva = QStringLiteral("11122233344");
    f.Indirizzo = QStringLiteral("VIA MILANO 5");
    f.Cap = QStringLiteral("00100");
    f.Localita = QStringLiteral("ROMA");
    f.Banca = QStringLiteral("INTESA");
    f.Agenzia = QStringLiteral("FIL. 2");
    f.Abi = QStringLiteral("03069");
    f.Cab = QStringLiteral("05000");
    f.Cin = QStringLiteral("Q");
    f.CinInt = QStringLiteral("IT33");
    f.ContoBanca = QStringLiteral("4321");
    return v;
}

DistintaCbi Bonifici() {
    DistintaCbi d = Base();
    d.NomeSupporto = NomeSupporto(d.Ditta.RagSoc1, TipoFile::Bonifici, 1);
    d.DataScrittura = QDate(2024, 3, 4);
    // Already in the record's form, day, month and two-digit year: 8 March 2024. The other dates
    // are QDate values.
    d.DataValuta = QStringLiteral("080324");
    d.Causale = CausaliBonifici().first();
    d.Voci.push_back(Gamma());
    return d;
}

// n copies of the first item, numbered by position.
DistintaCbi Molte(DistintaCbi d, int n) {
    // Copied before the list is cleared, which would destroy the original. The slip must hold at
    // least one item.
    const VoceCbi v = d.Voci.front();
    d.Voci.clear();
    for (int i = 1; i <= n; ++i) {
        VoceCbi c = v;
        // Positions run from 1 to n whatever the original's was, because the records number the
        // orders by position.
        c.Posizione = i;
        c.Numero = 100 + i;
        d.Voci.push_back(c);
    }
    return d;
}

// Positions count from 1 and include both ends, as in the record layouts: 34 to 47 becomes mid(33,
// 14), fourteen characters.
QString Campo(const QString& record, int da, int a) {
    return record.mid(da - 1, a - da + 1);
}

// The whole file is compared at once, so a shift of one character anywhere shows up. The warnings
// and errors come first because their text explains a difference better than the bytes do.
TEST(FileCbi, RibaSlipMatchesTheHandWrittenFile) {
    const RecordCbi r = RecordRiba(Riba());
    EXPECT_EQ(r.Avvisi, QStringList());
    EXPECT_EQ(r.Errori, QStringList());
    EXPECT_EQ(ContenutoFile(r.Record), Golden("riba.rib"));
    EXPECT_EQ(r.Totale, M("1534.56"));
}

// Both message lists must be empty: Gamma's IBAN passes its checks and no field of this slip is
// missing or too long.
TEST(FileCbi, TransferSlipMatchesTheHandWrittenFile) {
    const RecordCbi r = RecordBonifici(Bonifici());
    EXPECT_EQ(r.Avvisi, QStringList());
    EXPECT_EQ(r.Errori, QStringList());
    EXPECT_EQ(ContenutoFile(r.Record), Golden("bonifici.bon"));
}

// Each row gives a value, the width, whether it is required, the text written and the one warning
// expected. The text always fills the width exactly. A blank value warns only when required, and a
// cut value keeps its left part.
TEST(FileCbi, TextFields) {
    struct Case {
        QString valore;
        int larghezza;
        bool obbligatorio;
        QString atteso;
        QString avviso;
    } cases[] = {
        {QStringLiteral("ABCDE"), 5, true, QStringLiteral("ABCDE"), {}},
        {QStringLiteral("ABC   "), 5, true, QStringLiteral("ABC  "), {}}, // trailing blanks do not count
        {QStringLiteral("  ABC"), 5, true, QStringLiteral("  ABC"), {}},  // leading ones do
        {QStringLiteral("   "), 4, true, QStringLiteral("    "), QStringLiteral("dato : L\n\n mancante ")},
        {QStringLiteral("   "), 4, false, QStringLiteral("    "), {}},
        {QStringLiteral("ABCDEFG"), 5, true, QStringLiteral("ABCDE"),
         QStringLiteral("dato : L\nABCDEFG\n più lungo di 5 verrà troncato")},
        {QStringLiteral("A\tB\r\nC"), 6, false, QStringLiteral("A B  C"), {}}, // a line end would split the record
        // Accents and ligatures give their plain letters; what the banks refuse becomes a blank, with a warning.
        {QStringLiteral("ŁÒDŹ Æ D’È"), 12, false, QStringLiteral("LODZ AE D'E "), {}},
        {QStringLiteral("A&B 50€ n°1"), 11, false, QStringLiteral("A B 50  n 1"),
         QStringLiteral("dato : L\nA&B 50€ n°1\n caratteri non ammessi sostituiti da spazi")},
    };
    // The warnings list is new for each row and compared whole, so an empty avviso demands that
    // nothing at all was reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valore.toStdString());
        QStringList avvisi;
        EXPECT_EQ(CampoTesto(c.valore, c.larghezza, QStringLiteral("L"), c.obbligatorio, avvisi), c.atteso);
        EXPECT_EQ(avvisi, c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso});
    }
}

// With segno the last position holds the sign and one digit fewer fits: -123 in 3 positions
// becomes "12-", and the warning speaks of 2. Without it a negative number loses its sign, as
// -12345 gives 0012345. A number too long keeps its leading digits, and zero counts as positive.
TEST(FileCbi, NumericFields) {
    struct Case {
        qint64 valore;
        int larghezza;
        bool segno;
        QString atteso;
        QString avviso;
    } cases[] = {
        {0, 7, false, QStringLiteral("0000000"), {}},
        {0, 14, true, QStringLiteral("0000000000000+"), {}},
        {-12345, 14, true, QStringLiteral("0000000012345-"), {}},
        {-12345, 7, false, QStringLiteral("0012345"), {}},
        {12345678, 7, false, QStringLiteral("1234567"),
         QStringLiteral("dato numerico L  12345678 più lungo di 7 verrà troncato")},
        {-123, 3, true, QStringLiteral("12-"), QStringLiteral("dato numerico L -123 più lungo di 2 verrà troncato")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valore);
        QStringList avvisi;
        EXPECT_EQ(CampoNumerico(c.valore, c.larghezza, c.segno, QStringLiteral("L"), avvisi), c.atteso);
        EXPECT_EQ(avvisi, c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso});
    }
}

// The field has 13 digits of cents and a sign. A Ri.Ba. for a positive amount is written with "-"
// and a transfer with "+". Half a cent rounds up, so 0.005 gives 1, while 10.004 gives 1000. When
// more was paid than owed, 100 - 150 = -50.00, the transfer turns to "-" with 5000 cents. The last
// row has 17 digits of cents, of which the first 13 stay.
TEST(FileCbi, AmountsAreWholeCentsWithTheirSign) {
    struct Case {
        const char* importo;
        const char* pagato;
        QString riba;     // positions 34-47 of record 14
        QString bonifico; // positions 34-47 of record 10
    } cases[] = {
        {"1234.56", "0", QStringLiteral("0000000123456-"), QStringLiteral("0000000123456+")},
        {"0.005", "0", QStringLiteral("0000000000001-"), QStringLiteral("0000000000001+")}, // no "." ever
        {"10.004", "0", QStringLiteral("0000000001000-"), QStringLiteral("0000000001000+")},
        {"100", "150", {}, QStringLiteral("0000000005000-")}, // a Ri.Ba. collects nothing but a positive amount
        {"100000000000000", "0", QStringLiteral("1000000000000-"), QStringLiteral("1000000000000+")}, // cut, warned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importo);
        DistintaCbi r = Riba(), b = Bonifici();
        // One item on each slip, so that Record[1] is the order under test and a refused Ri.Ba.
        // leaves nothing between header and trailer.
        r.Voci.resize(1);
        r.Voci[0].ImportoE = b.Voci[0].ImportoE = M(c.importo);
        r.Voci[0].ImportoPagatoE = b.Voci[0].ImportoPagatoE = M(c.pagato);
        const RecordCbi fr = RecordRiba(r), fb = RecordBonifici(b);
        if (c.riba.isEmpty())
            EXPECT_EQ(fr.Record.size(), 2); // header and trailer alone
        else
            EXPECT_EQ(Campo(fr.Record[1], 34, 47), c.riba);
        EXPECT_EQ(Campo(fb.Record[1], 34, 47), c.bonifico);
        // Holds for the cut amount too: an oversized value must not push the following fields
        // along.
        for (const QString& rec : fr.Record + fb.Record)
            EXPECT_EQ(rec.size(), 120);
    }
}

// The record count includes header and trailer. A Ri.Ba. order takes 7 records and a transfer 8,
// so 99 items give 99 * 7 + 2 = 695 and 99 * 8 + 2 = 794.
TEST(FileCbi, TrailerCountsWhatWasWritten) {
    struct Case {
        bool riba;
        int voci;
        QString nRecord;
    } cases[] = {
        {true, 1, QStringLiteral("0000009")},
        {true, 99, QStringLiteral("0000695")},
        {false, 1, QStringLiteral("0000010")},
        {false, 99, QStringLiteral("0000794")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voci);
        const RecordCbi r = c.riba ? RecordRiba(Molte(Riba(), c.voci)) : RecordBonifici(Molte(Bonifici(), c.voci));
        // Stops the test on a mismatch, since the lines below index from the end of the list.
        ASSERT_EQ(r.Record.size(), c.nRecord.toInt());
        const QString& ef = r.Record.last();
        EXPECT_EQ(Campo(ef, 1, 3), QStringLiteral(" EF"));
        EXPECT_EQ(Campo(ef, 46, 52), QString::number(c.voci).rightJustified(7, u'0'));
        EXPECT_EQ(Campo(ef, 83, 89), c.nRecord);
        // The record before the trailer belongs to the last order and carries its number in
        // positions 4-10.
        EXPECT_EQ(Campo(r.Record[r.Record.size() - 2], 4, 10), QString::number(c.voci).rightJustified(7, u'0'));
    }
}

// An item with Trovata false yields a single warning and no records, and both the trailer's counts
// and its total follow what was written.
TEST(FileCbi, MissingDueDateIsLeftOutOfRecordsAndTrailer) {
    DistintaCbi d = Molte(Riba(), 3);
    d.Voci[1].Trovata = false;
    const RecordCbi r = RecordRiba(d);
    EXPECT_EQ(r.Avvisi, QStringList{QStringLiteral("Manca scadenza")});
    // Two orders of 7 records plus header and trailer. Record[8] below is therefore the first
    // record of the second order written.
    ASSERT_EQ(r.Record.size(), 16);
    EXPECT_EQ(Campo(r.Record[1], 4, 10), QStringLiteral("0000001"));
    EXPECT_EQ(Campo(r.Record[8], 4, 10), QStringLiteral("0000003")); // keeps its place in the selection
    const QString& ef = r.Record.last();
    EXPECT_EQ(Campo(ef, 46, 52), QStringLiteral("0000002"));
    // Twice 1234.56 in cents, over fifteen digits. Ri.Ba. totals stand in positions 53-67, those
    // of transfers in 68-82.
    EXPECT_EQ(Campo(ef, 53, 67), QStringLiteral("000000000246912"));
    EXPECT_EQ(Campo(ef, 83, 89), QStringLiteral("0000016"));
    EXPECT_EQ(r.Totale, M("2469.12"));

    DistintaCbi b = Molte(Bonifici(), 2);
    b.Voci[0].Trovata = false;
    const RecordCbi rb = RecordBonifici(b);
    // One transfer left of two: 8 records plus header and trailer, with a total of 600.00.
    EXPECT_EQ(rb.Record.size(), 10);
    EXPECT_EQ(Campo(rb.Record.last(), 68, 82), QStringLiteral("000000000060000"));
}

// Dates go out as day, month and two-digit year, each with its leading zero. The slip's date
// appears in both header and trailer and has to agree, while the due date belongs to the order.
TEST(FileCbi, DueDateAndSlipDates) {
    DistintaCbi d = Riba();
    d.Voci[0].Dt = QDate(2005, 3, 5);
    d.DataDistinta = QDate(2024, 12, 31);
    const RecordCbi r = RecordRiba(d);
    EXPECT_EQ(Campo(r.Record[1], 23, 28), QStringLiteral("050305"));
    EXPECT_EQ(Campo(r.Record[0], 14, 19), QStringLiteral("311224"));
    EXPECT_EQ(Campo(r.Record.last(), 14, 19), QStringLiteral("311224"));
}

TEST(FileCbi, WarningsNameTheirFieldsAndTheWritingGoesOn) {
    DistintaCbi d = Riba();
    d.Voci.resize(1);
    d.Ditta.RagSoc1 = QStringLiteral("ALFA BETA GAMMA SRL 1"); // 21: too long for 20, fits 24
    // An empty code and one made of blanks are treated alike: both are missing, which warns but
    // does not forbid the file.
    d.Voci[0].Parte.Abi.clear();
    d.Voci[0].Parte.Cab = QStringLiteral("  ");
    const RecordCbi r = RecordRiba(d);
    QStringList etichette;
    // Only the first line of a warning names the field; the value and the complaint follow on the
    // next lines.
    for (const QString& a : r.Avvisi)
        etichette << a.section(u'\n', 0, 0);
    // Header and trailer carry the file's name, not the company's: only record 51 cuts it.
    EXPECT_EQ(etichette, (QStringList{QStringLiteral("dato : ABI DEBITORE"), QStringLiteral("dato : CAB DEBITORE"),
                                      QStringLiteral("dato : RAG.SOC.CREDITORE")}));
    // ABI and CAB, five positions each, stay blank instead of being filled with zeros.
    EXPECT_EQ(Campo(r.Record[1], 70, 79), QString(10, u' '));
    EXPECT_EQ(Campo(r.Record[0], 20, 39), QStringLiteral("ALFA SRL    R0000012"));
    EXPECT_EQ(Campo(r.Record[2], 11, 34), QStringLiteral("ALFA BETA GAMMA SRL 1   "));
    EXPECT_EQ(r.Record.size(), 9);
}

// ABI and CAB go out as five digits in every record; a code that is not digits forbids the file.
TEST(FileCbi, BankCodesAndAccounts) {
    DistintaCbi d = Bonifici();
    // Short codes and codes with a leading blank are filled to five digits, 5428 to 05428 and "
    // 5000" to 05000, so the result must equal the file written from the full codes.
    d.Banca.Abi = QStringLiteral("5428");
    d.Voci[0].Parte.Cab = QStringLiteral(" 5000");
    d.Voci[0].Parte.ContoBanca = QStringLiteral("4321");
    RecordCbi r = RecordBonifici(d);
    EXPECT_EQ(r.Errori, QStringList());
    EXPECT_EQ(ContenutoFile(r.Record), Golden("bonifici.bon"));
    // The supplier's account: the same twelve characters in the order and in its IBAN.
    EXPECT_EQ(Campo(r.Record[1], 80, 91), Campo(r.Record[3], 26, 37));

    // Reported in Errori and not in Avvisi, quoting the value as typed so the user can find it.
    d.Voci[0].Parte.Abi = QStringLiteral("3O69"); // a letter O for a zero
    r = RecordBonifici(d);
    EXPECT_EQ(r.Errori.first(), QStringLiteral("dato : ABI FORNITORE\n3O69\n non valido (sono ammesse solo 5 cifre)"));

    DistintaCbi riba = Riba();
    riba.Banca.Cab = QStringLiteral("1101");
    riba.Banca.ContoCorrente = QStringLiteral("123456");
    const RecordCbi rr = RecordRiba(riba);
    // Five digits of ABI, five of CAB and twelve of account: 05428, 01101, 000000123456.
    EXPECT_EQ(Campo(rr.Record[1], 48, 69), QStringLiteral("0542801101000000123456"));
}

// Names and addresses go out in the characters the records allow, one byte each.
TEST(FileCbi, AccentedNamesGoOutAsPlainLetters) {
    DistintaCbi d = Riba();
    d.Voci.resize(1);
    ParteCbi& c = d.Voci[0].Parte;
    c.RagSoc1 = QStringLiteral("Società Più Bella");
    c.RagSoc2 = QStringLiteral("di Niccolò D’Urso");
    c.Indirizzo = QStringLiteral("Via Nicolò Tommaseo 5");
    c.Localita = QStringLiteral("Forlì");
    c.Prov = QStringLiteral("FC");
    const RecordCbi r = RecordRiba(d);
    EXPECT_EQ(r.Avvisi, QStringList());
    EXPECT_EQ(Campo(r.Record[3], 11, 70), QStringLiteral("Societa Piu Bella").leftJustified(30) +
                                              QStringLiteral("di Niccolo D'Urso").leftJustified(30));
    // Address in 30 positions, postcode in 5, then town and province together in 25, parted by one
    // blank.
    EXPECT_EQ(Campo(r.Record[4], 11, 70), QStringLiteral("Via Nicolo Tommaseo 5").leftJustified(30) +
                                              QStringLiteral("20100") + QStringLiteral("Forli FC").leftJustified(25));
    const QByteArray file = ContenutoFile(r.Record);
    // Nine records of 120 characters, each with two bytes of line end. A letter written as two
    // bytes would make the file longer.
    EXPECT_EQ(file.size(), 9 * 122);
    EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char b) { return b >= 0 && b != 127; }));
}

// Positions 20-39 of header and trailer: the company cut, the kind and the slip number.
TEST(FileCbi, FileNameInsideTheFile) {
    EXPECT_EQ(NomeSupporto(QStringLiteral("Fratelli Rossi & Figli Srl"), TipoFile::Riba, 13),
              QStringLiteral("Fratelli Ro R0000013"));
    EXPECT_EQ(NomeSupporto(QStringLiteral("ALFA"), TipoFile::Bonifici, 7), QStringLiteral("ALFA        B0000007"));
}

// Each block starts from a fresh valid slip and spoils one thing. Wrong parts go to Errori,
// missing ones only to Avvisi.
TEST(FileCbi, TransferIbans) {
    {
        DistintaCbi d = Bonifici(); // an IBAN whose check digits fail forbids the file
        // Swapping the last two digits of 4321 keeps the length and the characters valid, so only
        // the check digits can reveal it.
        d.Voci[0].Parte.ContoBanca = QStringLiteral("4312");
        const RecordCbi r = RecordBonifici(d);
        EXPECT_EQ(r.Errori, QStringList{QStringLiteral("dato : CODICE IBAN FORNITORE\nIT33Q0306905000000000004312\n "
                                                       "non valido (cifre di controllo errate)")});
    }
    {
        DistintaCbi d = Bonifici(); // check digits right, the Italian check letter wrong
        // IT66 is the pair that fits the letter A, so the first check passes and the check letter
        // alone is at fault.
        d.Voci[0].Parte.CinInt = QStringLiteral("IT66");
        d.Voci[0].Parte.Cin = QStringLiteral("A");
        EXPECT_EQ(RecordBonifici(d).Errori,
                  QStringList{QStringLiteral("dato : CODICE IBAN FORNITORE\nIT66A0306905000000000004321\n "
                                             "non valido (CIN errato)")});
    }
    {
        DistintaCbi d = Bonifici(); // typed in lower case: written in capitals
        d.Voci[0].Parte.CinInt = QStringLiteral("it33");
        d.Voci[0].Parte.Cin = QStringLiteral("q");
        EXPECT_EQ(ContenutoFile(RecordBonifici(d).Record), Golden("bonifici.bon"));
    }
    {
        DistintaCbi d = Bonifici(); // no parts at all: one warning per part and one for the whole
        ParteCbi& f = d.Voci[0].Parte;
        f.CinInt.clear();
        f.Cin.clear();
        f.Abi.clear();
        f.Cab.clear();
        f.ContoBanca.clear();
        const RecordCbi r = RecordBonifici(d);
        EXPECT_EQ(r.Errori, QStringList());
        // The IBAN's 27 positions are left blank, with no zeros filled in for the account.
        EXPECT_EQ(Campo(r.Record[3], 11, 37), QString(27, u' '));
        // Six are the five parts and the whole IBAN; the other four come from fields of the same
        // supplier data elsewhere in the transfer.
        EXPECT_EQ(r.Avvisi.filter(QStringLiteral(" mancante ")).size(), 6 + 4) // 4 more in record 10 and 70
            << r.Avvisi.join(u'|').toStdString();
        EXPECT_EQ(r.Avvisi.filter(QStringLiteral("CODICE IBAN FORNITORE")).size(), 1);
    }
}

// A missing value date is written as six blanks with a warning, while an empty second name line is
// no gap: the name just fills its 90 positions. The causal chosen from the list supplies the five
// digits at 29-33.
TEST(FileCbi, TransferFieldsEdgeCases) {
    DistintaCbi d = Bonifici();
    d.Causale = CausaliBonifici()[3];
    d.DataValuta.clear();
    d.Voci[0].Parte.RagSoc2.clear();
    const RecordCbi r = RecordBonifici(d);
    EXPECT_EQ(Campo(r.Record[1], 29, 33), QStringLiteral("27020"));
    EXPECT_EQ(Campo(r.Record[1], 23, 28), QString(6, u' '));
    EXPECT_EQ(r.Avvisi, QStringList{QStringLiteral("dato : DATA VALUTA\n\n mancante ")});
    EXPECT_EQ(Campo(r.Record[5], 11, 100), QStringLiteral("GAMMA SNC").leftJustified(90));
}

// Without a province the town stands alone in the 25 positions it otherwise shares.
TEST(FileCbi, ProvinceLeftBlank) {
    DistintaCbi d = Riba();
    d.Voci[0].Parte.Prov.clear();
    EXPECT_EQ(Campo(RecordRiba(d).Record[4], 46, 70), QStringLiteral("MILANO").leftJustified(25));
}

// Each line gives the first position, the last one and the text, the numbers set in three places.
// The blank of " IB" belongs to the field, hence two blanks before it. Unless StampoRecord is set
// the listing stays empty.
TEST(FileCbi, FieldListing) {
    DistintaCbi d = Riba();
    d.StampoRecord = true;
    const RecordCbi r = RecordRiba(d);
    ASSERT_GE(r.Tracciato.size(), 3);
    EXPECT_EQ(r.Tracciato[0], QStringLiteral("  1,   3,  IB"));
    EXPECT_EQ(r.Tracciato[1], QStringLiteral("  4,   8, A1B2C"));
    EXPECT_TRUE(RecordRiba(Riba()).Tracciato.isEmpty());
}

} // namespace
