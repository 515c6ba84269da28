// The slip confirmation on a company: the file, the question, and counter, entry and marks committed together.
#include "Contabilita/bankfiles/RegoleDistinta.h"
#include "Contabilita/bankfiles/FileInSospeso.h"
#include "Contabilita/bankfiles/FinestraDistinta.h"
#include "Contabilita/bankfiles/RegoleInsoluti.h"
#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Contabilita/AperturaDitta.h"
#include "Corvasto/merrore.h"
#include "Globale/SelezioneArchivi.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"
#include "testing/UnattendedDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace ledger_test;
using bankfiles::RegoleDistinta;
using bankfiles::RigaSpuntata;
using bankfiles::TipoDistinta;
using platform::Answer;

// Confirms payment slips against a throwaway company and checks what each confirmation leaves on
// disk, in the due-date archive `scad`, in the ledger `db` and on the printed PDF. A test stores
// due dates with `scadenza`, gets a rules object from `regole`, queues the dialogs it expects in
// order, then runs `ConfermaDistinta`. Answers come from the `dialogs` script and the print
// destination from `uscita`, so no step waits for a user. Tests about crashes and simultaneous
// work start the `DISABLED_` tests further down as separate processes, which receive their orders
// through environment variables and report through files in the company's work folder.
class Distinta : public LedgerFixture {
protected:
    // The bank starts with 11 as its last Ri.Ba. slip and 0 as its last transfer slip, so the
    // first slips here are 12 and 1. Many tests state these numbers literally. The base fixture
    // must be set up first, because the company folder and both archives come from it. The slip
    // folder is named in the settings but not created, so a test that puts a file there beforehand
    // has to make it.
    void SetUp() override {
        LedgerFixture::SetUp();
        pdf = company.workDir() + QStringLiteral("/distinta.pdf");
        uscita.choice = mpu_test::pdfChoice(pdf);
        config(QStringLiteral("RagSoc1"), QStringLiteral("Alfa Srl"));
        config(QStringLiteral("Indirizzo"), QStringLiteral("Via Roma 1"));
        config(QStringLiteral("Localita"), QStringLiteral("Milano"));
        config(QStringLiteral("Piva"), QStringLiteral("01234567890"));
        cartella = company.workDir() + QStringLiteral("/Distinte");
        // The setting ends with a backslash while the tests expect paths joined with a slash, so
        // each test also exercises the conversion of the stored folder into a usable path.
        config(QStringLiteral("DirectoryRiba"), cartella + u'\\');
        config(QStringLiteral("DirectoryBonifici"), cartella + u'\\');
        scad->Execute(QStringLiteral("INSERT INTO Banche (Cod, Nome, CodSia, Abi, Cab, Cin, CinInt, ContoCorrente, "
                                     "NUltDistinta, NUltDistintaBonifici) VALUES ('BPM', 'Banca', 'A1B2C', '05428', "
                                     "'11101', 'X', 'IT60', '123456', 11, 0)"));
        // The same P1 goes in as customer and as supplier, so a due date with CFP C or F finds its
        // party and bank details under one code.
        for (const char* t : {"Clienti", "Fornitori"})
            db->Execute(QStringLiteral("INSERT INTO %1 (Cod, RagSoc1, Piva, Indirizzo, Cap, Localita, Prov, Banca, "
                                       "Abi, Cab, Cin, CinInt, ContoBanca) VALUES ('P1', 'Rossi', '11122233346', "
                                       "'Via Verdi 3', '20100', 'Milano', 'MI', 'Popolare', '03069', '05000', 'Q', "
                                       "'IT33', '4321')")
                            .arg(QString::fromLatin1(t)));
        db->Execute(QStringLiteral("INSERT INTO Causali (Cod, Descrizione) VALUES ('DI', 'Distinta')"));
        db->Execute(QStringLiteral("INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('BANCA', 'Banca c/c', 'P')"));
    }

    // Amounts are passed as text and turned into Money by `M`, which keeps cents exact. The
    // arguments run amount, paid, state, while the statement binds state before the two amounts;
    // keep both orders in mind when adding a column. With the defaults a due date is wholly
    // unpaid, in state 00 and tied to invoice 12.
    qint32 scadenza(const char* cfp, const char* tipo, const char* importo, const char* pagato = "0",
                    const char* stato = "00", qint32 nFat = 12) {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, ImportoPagatoE, "
                                     "Descrizione, NFat, DtFat) VALUES (?, 'P1', '2024-04-30', ?, ?, ?, ?, "
                                     "'FT. 12 DEL 31/01/2024', ?, '2024-01-31')"),
                      {QString::fromLatin1(cfp), QString::fromLatin1(tipo), QString::fromLatin1(stato),
                       QVariant::fromValue(M(importo)), QVariant::fromValue(M(pagato)), nFat});
        // The highest number is the row just stored, as long as numbers grow and nobody else
        // inserts between the two statements. The tests therefore create their due dates before
        // another workstation starts.
        return valore(*scad, QStringLiteral("SELECT MAX(Numero) FROM Scadenze")).toInt();
    }

    // Bank and date are set before `ImpostaBanca`, which works out the slip number, the file path
    // and the description from them. The number is the counter at that moment plus one: with 11
    // stored, the object holds 12 even if the counter moves afterwards, until a confirmation looks
    // again.
    std::unique_ptr<RegoleDistinta> regole(TipoDistinta t) {
        auto r = std::make_unique<RegoleDistinta>(ge, *scad, t);
        r->Banca = QStringLiteral("BPM");
        r->DataDistinta = QDate(2024, 3, 5);
        r->ImpostaBanca();
        return r;
    }
    QString stato(qint32 n) {
        return valore(*scad, QStringLiteral("SELECT Stato FROM Scadenze WHERE Numero = ?"), {n}).toString();
    }
    int contatore(const char* campo = "NUltDistinta") {
        // No bank is named in the query, so it relies on the single row that SetUp puts in Banche.
        // A test that adds a second bank would need a condition here.
        return valore(*scad, QStringLiteral("SELECT %1 FROM Banche").arg(QString::fromLatin1(campo))).toInt();
    }
    // Expected texts need only be a part of the message shown: elsewhere "creato articolo " is
    // queued for a message that reads "creato articolo 1".
    static constexpr const char* Definitiva = "DISTINTA DEFINITIVA ?";
    // The slip is printed to a PDF, which the user is then offered to open.
    void expectPdf() { dialogs.expectMessage(QStringLiteral("Apro ") + pdf, Answer::No); }
    // The printed lines, blanks folded.
    QStringList stampato() {
        // Folding runs of blanks lets the tests compare words without depending on column
        // positions. "Importo Totale 300,00" matches however far apart the label and the amount
        // are printed.
        QStringList righe;
        for (const QString& p : mpu_test::pdfPages(pdf, 3))
            for (const QString& r : p.split(u'\n'))
                if (!r.trimmed().isEmpty())
                    righe << r.simplified();
        return righe;
    }

    QString cartella;
    QString pdf;
    // It begins with an empty choice, which counts as a cancelled output, because the PDF path is
    // not known until SetUp has the work folder.
    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};
};

// Pins the names derived from counter and date: last number 11 gives slip 12, file BPM12.rib and a
// description with the date as 05/03/2024.
TEST_F(Distinta, FileNameKeepsTheFolderCaseAndASafeBankCode) {
    auto r = regole(TipoDistinta::Riba);
    EXPECT_EQ(r->NumeroDistinta(), 12);
    EXPECT_EQ(r->File, cartella + QStringLiteral("/BPM12.rib"));
    EXPECT_EQ(r->Descrizione, QStringLiteral("DISTINTA 12 DEL 05/03/2024"));
    // Each character that is not fit for a file name becomes one underscore, so the length stays
    // the same: two dots and a slash give three underscores, then a, one for the slash, b, one for
    // the blank, and c. A bank code can thus not lead out of the slip folder.
    EXPECT_EQ(RegoleDistinta::CodiceInNomeFile(QStringLiteral("../a/b c")), QStringLiteral("___a_b_c"));
    EXPECT_EQ(RegoleDistinta::CartellaDaPercorso(QStringLiteral("C:\\DISTINTE\\BPM12.rib")),
              QStringLiteral("C:\\DISTINTE\\"));

    // The bank NUOVA has no row in Banche, and its numbering starts at 1. Transfers also take
    // their own extension and their own wording in the description.
    auto b = regole(TipoDistinta::Bonifici);
    b->Banca = QStringLiteral("NUOVA");
    b->ImpostaBanca();
    EXPECT_EQ(b->File, cartella + QStringLiteral("/NUOVA1.bon"));
    EXPECT_EQ(b->Descrizione, QStringLiteral("DISTINTA BONIFICI 1 DEL 05/03/2024"));
}

TEST_F(Distinta, ListShowsOpenDueDatesOfTheKindWithTheirOpenAmount) {
    // One row should pass and three should not: the second is already in state 20, the third is of
    // type 04, the fourth belongs to a supplier. The row that passes has 30 of its 100 paid, so
    // the list must show 70, the amount still open.
    const qint32 aperta = scadenza("C", "03", "100", "30", "10");
    scadenza("C", "03", "100", "0", "20");
    scadenza("C", "04", "100");
    scadenza("F", "03", "100");
    auto r = regole(TipoDistinta::Riba);
    auto rs = scad->OpenRecordSet(r->SqlLista(), QVariantList{}, true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("Numero")).toInt(), aperta);
    EXPECT_EQ(Money::fromDouble(rs->value(QStringLiteral("Importo")).toDouble()), M("70"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    rs->mClose();
}

// There are 102 ticked rows, one of which does not exist. The 99 places are filled by positions 0
// to 99 without position 5, so the last one taken is `spuntate[99]`. Positions 100 and 101 are
// left over, and each gives its own warning, hence the same step twice. The total is 99 rows of 1.
TEST_F(Distinta, SelectionStopsAtNinetyNineInGridOrder) {
    std::vector<RigaSpuntata> spuntate;
    for (int i = 0; i < 101; ++i)
        spuntate.push_back({scadenza("C", "03", "1"), M("1")});
    spuntate.insert(spuntate.begin() + 5, RigaSpuntata{99999, M("50")}); // gone: skipped without a word
    auto r = regole(TipoDistinta::Riba);
    const quendal::Passo troppe{quendal::Passo::Avviso,
                                QStringLiteral("troppe scadenze (max 99): la distinta sarà parziale")};
    EXPECT_EQ(r->Seleziona(spuntate), (quendal::Passi{troppe, troppe}));
    ASSERT_EQ(r->Selezionate().size(), 99u);
    EXPECT_EQ(r->Selezionate().back(), spuntate[99].Numero);
    EXPECT_EQ(r->TotSel(), M("99"));
}

// Follows one final slip through all that it must change: file, counter, marks on both due dates,
// and one balanced ledger entry. The confirmed total is 1234.56 plus the 300 still open on the
// second due date, 1534.56, and it must agree in the file and in the entry.
TEST_F(Distinta, FinalRibaSlipMarksCountsAndPostsTogether) {
    const qint32 a = scadenza("C", "03", "1234.56");
    // The invoice number 0 is deliberate: it makes the ledger description of this line start with
    // the due date instead of the invoice, as checked below.
    const qint32 b = scadenza("C", "03", "500", "200", "10", 0); // partly paid: presented and posted for 300
    auto r = regole(TipoDistinta::Riba);
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    r->Contropartita = QStringLiteral("BANCA");
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("creato articolo 1"));
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("1234.56")}, {b, M("300")}}),
              RegoleDistinta::Fine::Definitiva);

    QFile f(r->File);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    // A Ri.Ba. file has an opening and a closing record plus seven records for each due date, so
    // two due dates give 2 + 2 * 7 = 16 lines. With one due date the count is 9, the figure used
    // in the other tests.
    EXPECT_EQ(file.count("\r\n"), 16);
    // The closing record carries, after the slip's name and six blanks, seven digits with the
    // number of orders and fifteen with the total in cents: 0000002, then 000000000153456 for
    // 1534.56.
    EXPECT_TRUE(file.contains(" EFA1B2C05428050324ALFA SRL    R0000012      0000002000000000153456"));

    EXPECT_EQ(contatore(), 12);
    for (qint32 n : {a, b}) {
        EXPECT_EQ(stato(n), QStringLiteral("30"));
        // Number, bank and presentation date are read as one string. Its first 15 characters are
        // the 2 of the number, the 3 of the bank and the 10 of the date, so a time stored after
        // the date does not matter.
        EXPECT_EQ(valore(*scad,
                         QStringLiteral("SELECT Ndistinta || BancaPresentaz || DtPres FROM Scadenze WHERE "
                                        "Numero = ?"),
                         {n})
                      .toString()
                      .left(15),
                  QStringLiteral("12BPM2024-03-05"));
    }
    EXPECT_EQ(r->Articolo(), 1);
    expectBalanced(2024, 1);
    // The local variable hides the fixture's method of the same name, so `this->` is required for
    // the call.
    const std::vector<Riga> righe = this->righe(2024, 1);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].avere, M("1234.56"));
    // Descriptions are cut at 30 characters. Here "ft.12 31.01.24 " takes 15 and "sc.30.04.24"
    // takes 11, which leaves 4 for the due date's own text, "FT. ". Without an invoice number, in
    // the next line, 19 characters of that text fit.
    EXPECT_EQ(righe[0].descrizione, QStringLiteral("ft.12 31.01.24 sc.30.04.24FT. "));
    EXPECT_EQ(righe[1].avere, M("300"));
    EXPECT_EQ(righe[1].descrizione, QStringLiteral("sc.30.04.24FT. 12 DEL 31/01/20"));
    // One debit line on the bank closes the credits of all due dates: 1234.56 + 300 = 1534.56.
    // With two credit lines the entry's heading names DIVERSI as the other side, while the debit
    // line itself still names P1.
    EXPECT_EQ(righe[2].dare, M("1534.56"));
    EXPECT_EQ(righe[2].conto, QStringLiteral("BANCA"));
    EXPECT_EQ(righe[2].contoControp, QStringLiteral("P1"));
    EXPECT_EQ(righe[2].descrizione, QStringLiteral("DISTINTA 12 DEL 05/03/2024"));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT CFP || Conto || '/' || ContoA || CREATOINAUTOMATICO FROM Articoli")),
              QVariant(QStringLiteral("PBANCA/DIVERSI23")));
}

// The rules alone, as a caller without a window runs them: every step comes back as data, nothing is shown (the
// script fails the test on any dialog).
TEST_F(Distinta, RulesConfirmASlipWithoutShowingAnything) {
    const qint32 a = scadenza("C", "03", "10");
    const qint32 zero = scadenza("C", "03", "0");
    auto r = regole(TipoDistinta::Riba);
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    r->Contropartita = QStringLiteral("BANCA");

    // The checks come first: they fix which due dates are on the slip. The one of amount zero is
    // dropped with a warning, and that is not a reason to stop, so the writing below goes on with
    // the other alone.
    const quendal::Passi controllo = r->Controlla({{zero, M("0")}, {a, M("10")}});
    ASSERT_EQ(controllo.size(), 1u);
    EXPECT_EQ(controllo[0].tipo, quendal::Passo::Avviso);
    EXPECT_TRUE(controllo[0].testo.startsWith(QStringLiteral("scadenza n. %1 ").arg(zero)));

    mpu_test::FakeHost host;
    Mpu st;
    // Without this the print would end by offering to open the PDF, and the script, which expects
    // no dialog here, would fail the test.
    st.setNonAproPdf(true);
    ASSERT_TRUE(st.ConfermaStampa(false, &host, true, false, false));
    // The writing step needs an output already confirmed, since it prints while it creates the
    // file. No step in the result means that nothing went wrong and nothing has to be told.
    EXPECT_EQ(r->Scrive(st), quendal::Passi{});
    // Until the answer the file lies under a name the bank program does not take.
    EXPECT_FALSE(QFile::exists(r->File));
    EXPECT_EQ(r->FileInAttesa(), r->File + bankfiles::kSuffissoInSospeso);
    EXPECT_TRUE(QFile::exists(r->FileInAttesa()));
    // The pending name is kept now because the closing step renames the file, and the test must
    // then look for the old name.
    const QString inAttesa = r->FileInAttesa();
    quendal::Passi passi;
    // The user's answer is passed in as a plain true. Messages are added to `passi` for the caller
    // to show, and the print is ended by the caller afterwards, since the closing lines are still
    // printed in this step.
    EXPECT_EQ(r->Chiude(st, true, passi), RegoleDistinta::Fine::Definitiva);
    st.EndDoc();
    EXPECT_TRUE(QFile::exists(r->File));
    EXPECT_FALSE(QFile::exists(inAttesa));
    EXPECT_EQ(passi, (quendal::Passi{{quendal::Passo::Avviso, QStringLiteral("creato articolo 1")}}));
    EXPECT_EQ(stato(a), QStringLiteral("30"));
    EXPECT_EQ(contatore(), 12);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(st.Riuscita());
}

// A final transfer pays its due date: 400 already paid plus the 600 on the slip makes the full
// 1000, with the slip's date as payment date. The transfer counter moves from 0 to 1. No ledger
// entry was requested, so Articoli stays empty.
TEST_F(Distinta, FinalTransferSlipPaysTheOpenAmount) {
    const qint32 a = scadenza("F", "04", "1000", "400", "10");
    auto r = regole(TipoDistinta::Bonifici);
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("600")}}), RegoleDistinta::Fine::Definitiva);
    EXPECT_EQ(stato(a), QStringLiteral("30"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT ImportoPagatoE FROM Scadenze")).value<Money>(), M("1000"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT DtPag FROM Scadenze")).toString().left(10),
              QStringLiteral("2024-03-05"));
    EXPECT_EQ(contatore("NUltDistintaBonifici"), 1);
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
    EXPECT_TRUE(QFile::exists(r->File));
}

// Runs `prima` when the final question comes, as another workstation working meanwhile; the script answers.
class MentreChiede : public platform::Dialogs {
public:
    // The object puts itself in place of the script for as long as it lives. The script must
    // outlive it, and whatever `prima` captures must still exist when the question comes.
    MentreChiede(testing_support::ScriptedDialogs& s, std::function<void()> prima) : s_(s), prima_(std::move(prima)) {
        platform::installDialogs(this);
    }
    // The script is put back, not whatever was installed before. Two of these must therefore not
    // be nested.
    ~MentreChiede() override { platform::installDialogs(&s_); }
    platform::Answer message(const platform::Message& m) override {
        // The action runs before the script answers, so what it changes is already stored when the
        // slip is closed. Every other message goes straight through and leaves the queue of
        // expected dialogs in step.
        if (m.text.startsWith(QStringLiteral("DISTINTA DEFINITIVA")))
            prima_();
        return s_.message(m);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return s_.input(p, t, d);
    }
    std::optional<QString> openFile(const platform::FileRequest& r) override { return s_.openFile(r); }
    std::optional<QString> saveFile(const platform::FileRequest& r) override { return s_.saveFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& f) override { return s_.chooseFolder(t, f); }
    std::optional<QString> choosePrinter(const QString& p) override { return s_.choosePrinter(p); }
    void waitNotice(const QString& t, const QString& x, int ms) override { s_.waitNotice(t, x, ms); }

private:
    testing_support::ScriptedDialogs& s_;
    std::function<void()> prima_;
};

// With the closing entries of 2024 stored, a slip with its entry asks before its output is asked: No stops it with
// nothing written; Yes posts it without asking again. A slip without an entry changes no balance and asks nothing.
// A year closed by another workstation while the final question is shown is asked at the commit.
TEST_F(Distinta, AFinalSlipPostedIntoAClosedYearAsksFirst) {
    const QString domanda = QStringLiteral(
        "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
        "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro comunque ?");
    using Fine = RegoleDistinta::Fine;
    // The order of the cases matters. The first stores the closing entry of 2024 while its
    // question is on screen, and that entry stays in the ledger, so the later cases find the year
    // already closed before they begin.
    const struct {
        const char* nome;
        bool articolo;
        bool chiusoAllaDomanda;
        std::optional<Answer> risposta; // none: not asked
        Fine fine;
    } casi[] = {
        {"closed at the final question", true, true, Answer::Yes, Fine::Definitiva},
        {"answer No", true, false, Answer::No, Fine::Fermata},
        {"answer Yes", true, false, Answer::Yes, Fine::Definitiva},
        {"no entry", false, false, std::nullopt, Fine::Definitiva},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint32 n = scadenza("C", "03", "10");
        const int numero = contatore();
        auto r = regole(TipoDistinta::Riba);
        r->RegistrazioneContabile = c.articolo;
        r->Causale = QStringLiteral("DI");
        r->Contropartita = QStringLiteral("BANCA");
        MentreChiede altra(dialogs, [&] {
            if (c.chiusoAllaDomanda)
                db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES "
                                           "(2024, 1, '2024-12-31', 91)"));
        });
        // The script expects dialogs in sequence, so the closed-year question is queued before the
        // final question when the year was closed from the start, and after it when the closing
        // came in the meantime.
        if (c.risposta && !c.chiusoAllaDomanda)
            dialogs.expectMessage(domanda, *c.risposta);
        if (c.fine != Fine::Fermata) {
            dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
            if (c.chiusoAllaDomanda)
                dialogs.expectMessage(domanda, *c.risposta);
            if (c.articolo)
                dialogs.expectMessage(QStringLiteral("creato articolo "));
            expectPdf();
        }
        // The count starts afresh in each case, to show that a refusal comes before the output is
        // requested: 0 requests for a stopped slip, 1 for the others.
        uscita.calls = 0;
        EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{n, M("10")}}), c.fine);
        EXPECT_EQ(uscita.calls, c.fine == Fine::Fermata ? 0 : 1);
        const bool definitiva = c.fine == Fine::Definitiva;
        EXPECT_EQ(stato(n), definitiva ? QStringLiteral("30") : QStringLiteral("00"));
        // The counter moves by one only with a final slip, so the stopped case leaves its number
        // to the next one. The check is relative because earlier cases have already used numbers.
        EXPECT_EQ(contatore(), numero + (definitiva ? 1 : 0));
        EXPECT_EQ(QFileInfo::exists(r->File), definitiva);
    }
    // The three entries are the closing entry and those of the two final slips that asked for one.
    // The slip answered No and the one without an entry add none.
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 3);
}

// The print that comes with each confirmation: the slip always, the closing lines only with a ledger entry, the
// file's listing unless the confirmation stopped for missing entry data (checked before the output is asked, and once
// more with the answer).
TEST_F(Distinta, SlipPrintFollowsTheAnswer) {
    struct Case {
        const char* nome;
        Answer risposta;
        bool mancaAllaDomanda; // the counter-account gone by the answer
        bool chiusura, listato;
        RegoleDistinta::Fine fine;
    } cases[] = {
        {"final with entry", Answer::Yes, false, true, true, RegoleDistinta::Fine::Definitiva},
        {"not final", Answer::No, false, false, true, RegoleDistinta::Fine::NonDefinitiva},
        {"entry data missing", Answer::Yes, true, false, false, RegoleDistinta::Fine::NonDefinitiva},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        const qint32 a = scadenza("C", "03", "500", "200", "10");
        auto r = regole(TipoDistinta::Riba);
        r->RegistrazioneContabile = true;
        r->Causale = QStringLiteral("DI");
        r->Contropartita = QStringLiteral("BANCA");
        // The path is noted before confirming, because the rules object may hold another one
        // afterwards, while the print names the file of this slip.
        const QString file = r->File;
        // Clearing the counter-account only now lets the first check of the entry data pass, so it
        // is the second one, made with the answer, that has to notice.
        MentreChiede domanda(dialogs, [&] {
            if (c.mancaAllaDomanda)
                r->Contropartita.clear();
        });
        dialogs.expectMessage(QString::fromLatin1(Definitiva), c.risposta);
        if (!c.listato)
            dialogs.expectMessage(QStringLiteral("Mancano dati per registrazione contabile"));
        if (c.chiusura)
            dialogs.expectMessage(QStringLiteral("creato articolo"));
        expectPdf();
        EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("300")}}), c.fine);
        const QStringList righe = stampato();
        // A phrase counts as printed if any line contains it, whatever else stands on that line.
        const auto ha = [&](const QString& t) {
            return std::any_of(righe.begin(), righe.end(), [&](const QString& x) { return x.contains(t); });
        };
        EXPECT_TRUE(ha(QStringLiteral("DISTINTA ORDINI DI INCASSO RiBa n. 12 del 05/03/2024 banca BPM")));
        EXPECT_TRUE(ha(QStringLiteral("ALFA SRL"))); // the company as the settings give it, in capitals
        EXPECT_TRUE(ha(QStringLiteral("P1 Rossi")));
        EXPECT_TRUE(ha(QStringLiteral("Importo Totale 300,00")));
        EXPECT_EQ(ha(QStringLiteral("CREATO ARTICOLO CONTABILE")), c.chiusura);
        EXPECT_EQ(ha(QStringLiteral("MEMORIZZATE RIBA SU FILE ") + file), c.chiusura);
        EXPECT_EQ(ha(QStringLiteral("stampa file ") + file), c.listato);
        // The listing prints a ruler of 24 groups of five characters between asterisks. It appears
        // nine times, as many as the records of a file with one due date, or not at all when the
        // listing is left out.
        EXPECT_EQ(std::count(righe.begin(), righe.end(), u'*' + QStringLiteral("....|").repeated(24) + u'*'),
                  c.listato ? 9 : 0);
        scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
        // Each case checks for slip 12 and BPM12.rib by name. Counter and file are therefore put
        // back, otherwise the next case would get number 13 or, with the old file still there, a
        // name with a suffix.
        scad->Execute(QStringLiteral("UPDATE Banche SET NUltDistinta = 11"));
        QFile::remove(file);
    }
}

// At the first slip of a fresh account the folder the settings name, and the folders above it, may not exist yet.
TEST_F(Distinta, TheFirstSlipCreatesItsFolderWithTheFoldersAboveIt) {
    const QString nuova = company.workDir() + QStringLiteral("/home/nuovo/Documents");
    // The folder is changed before the rules object is made, because the file path is worked out
    // when the bank is set. The path is known at that point although no folder of it exists yet;
    // the confirmation creates them.
    config(QStringLiteral("DirectoryRiba"), nuova + u'/');
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    EXPECT_EQ(r->File, nuova + QStringLiteral("/BPM12.rib"));
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Definitiva);
    EXPECT_TRUE(QFileInfo(nuova + QStringLiteral("/BPM12.rib")).isFile());
}

TEST_F(Distinta, CancelledOutputWritesNothing) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    // An empty choice stands for a user who closes the output dialog. The script has no dialog
    // queued, so the test also fails if the final question is still shown.
    uscita.choice = tamrisk::OutputChoice{};
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    EXPECT_FALSE(QFile::exists(r->File));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(stato(a), QStringLiteral("00"));
}

// For slips that must leave no trace. It shares the company and helpers of the base class and adds
// one check of all the places a slip writes to.
class DistintaNonDefinitiva : public Distinta {
protected:
    // Nothing of the slip is left: no file, counter, marks or entry.
    void expectNothing(const RegoleDistinta& r, const QString& file, qint32 n) {
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(contatore(), 11);
        EXPECT_EQ(stato(n), QStringLiteral("00"));
        EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 0);
        EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
        EXPECT_EQ(r.Articolo(), 0);
    }
};

TEST_F(DistintaNonDefinitiva, AnswerNoDeletesTheFileAndKeepsTheNumber) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::No);
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    expectNothing(*r, file, a);
    // The number was not used up, so the same object still points to the same path and a second
    // try would again be slip 12.
    EXPECT_EQ(r->File, file);
}

// What would refuse the slip once printed and answered stops it before the output is asked: no print, no question.
TEST_F(DistintaNonDefinitiva, WhatWouldRefuseTheSlipIsToldBeforeTheOutputIsAsked) {
    // A counter-account made of a blank counts as missing, just like an empty causal. The third
    // case has its entry data complete and fails on a letter in the bank's CAB, which shows that
    // the file's fields are checked early too.
    const struct {
        const char* caso;
        const char *causale, *contropartita, *cab;
        QString messaggio;
    } casi[] = {
        {"no causal", "", "BANCA", "11101", QStringLiteral("Mancano dati per registrazione contabile")},
        {"no counter-account", "DI", " ", "11101", QStringLiteral("Mancano dati per registrazione contabile")},
        {"the bank's CAB not valid", "DI", "BANCA", "111A1",
         QStringLiteral("dato : CAB BANCA PRESENTAZIONE\n111A1\n non valido (sono ammesse solo 5 cifre)")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const qint32 a = scadenza("C", "03", "10");
        scad->Execute(QStringLiteral("UPDATE Banche SET Cab = ?"), {QString::fromLatin1(c.cab)});
        auto r = regole(TipoDistinta::Riba);
        r->RegistrazioneContabile = true;
        r->Causale = QString::fromLatin1(c.causale);
        r->Contropartita = QString::fromLatin1(c.contropartita);
        // The number of messages so far is noted so that exactly one can be required afterwards.
        // An extra message would mean that the slip went on past the refusal.
        const qsizetype visti = dialogs.texts().size();
        dialogs.expectMessage(c.messaggio);
        uscita.calls = 0;
        EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Fermata);
        EXPECT_EQ(uscita.calls, 0) << "the output was asked";
        EXPECT_FALSE(QFile::exists(pdf));
        expectNothing(*r, r->File, a);
        ASSERT_EQ(dialogs.texts().size(), visti + 1);
        // Both sides must be true or both false: a wrong field adds the closing remark that no
        // file was made, while missing entry data does not.
        EXPECT_EQ(c.messaggio.startsWith(u"dato"),
                  dialogs.texts().last().endsWith(QStringLiteral("\n\nfile per trasmissione non creato")));
        scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    }
}

// Another workstation confirms a slip of the bank while this one waits at the question: this one is refused and
// deletes its own file; once that is settled, the next confirmation writes under the number that follows.
TEST_F(DistintaNonDefinitiva, NumberTakenMeanwhileByAnotherWorkstation) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    // The change is made on the same connection, which is enough to stand in for another
    // workstation: the closing step has to compare the counter again instead of relying on the
    // number it read earlier.
    MentreChiede altra(dialogs, [&] { scad->Execute(QStringLiteral("UPDATE Banche SET NUltDistinta = 12")); });
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("la distinta n. 12 della banca BPM è già stata confermata da un'altra "
                                         "postazione"));
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(stato(a), QStringLiteral("00"));
    // After the refusal the object has read the counter again, 12, and moved on to 13. A caller
    // can confirm once more with it and does not have to choose the bank again.
    EXPECT_EQ(r->NumeroDistinta(), 13);
}

// A slip confirmed elsewhere after the bank was chosen here: the file is written under the next number.
TEST_F(Distinta, NumberTakenBeforeTheFileIsWritten) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    // The object was made while the counter was 11 and holds 12. The counter moves before the
    // confirmation starts, so nothing is refused: number, path and description all become those of
    // slip 13 before the file is written.
    scad->Execute(QStringLiteral("UPDATE Banche SET NUltDistinta = 12"));
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Definitiva);
    EXPECT_EQ(r->File, cartella + QStringLiteral("/BPM13.rib"));
    EXPECT_EQ(r->Descrizione, QStringLiteral("DISTINTA 13 DEL 05/03/2024"));
    EXPECT_EQ(contatore(), 13);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT Ndistinta FROM Scadenze WHERE Numero = ?"), {a}).toInt(), 13);
}

// Only the second of two due dates is altered during the question, either by marking it presented
// or by a part payment of 5, which leaves 15 open instead of 20. The first must stay unmarked as
// well: one changed due date refuses the whole slip, and number 12 remains free.
TEST_F(DistintaNonDefinitiva, DueDateChangedMeanwhileIsNotCollectedTwice) {
    const qint32 a = scadenza("C", "03", "10");
    const qint32 b = scadenza("C", "03", "20");
    struct Case {
        const char* modifica;
    } cases[] = {{"Stato = '30'"}, {"ImportoPagatoE = 5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifica);
        auto r = regole(TipoDistinta::Riba);
        const QString file = r->File;
        MentreChiede altra(dialogs, [&] {
            scad->Execute(
                QStringLiteral("UPDATE Scadenze SET %1 WHERE Numero = ?").arg(QString::fromLatin1(c.modifica)), {b});
        });
        dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
        dialogs.expectMessage(QStringLiteral("la scadenza n. %1 è stata modificata o non è più aperta").arg(b));
        expectPdf();
        EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}, {b, M("20")}}),
                  RegoleDistinta::Fine::NonDefinitiva);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(contatore(), 11);
        EXPECT_EQ(stato(a), QStringLiteral("00"));
        // Both due dates return to their initial state, or the second case would be refused
        // because of the first one's change.
        scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '00', ImportoPagatoE = 0"));
    }
}

TEST_F(DistintaNonDefinitiva, FailureWhilePostingLeavesNothing) {
    const qint32 a = scadenza("C", "03", "10");
    // The trigger makes the database refuse the ledger entry itself, after the question has been
    // answered. The marks and the counter live in the due-date archive and the entry in the
    // ledger, so this shows that a failure in one also undoes the other.
    db->Execute(QStringLiteral("CREATE TRIGGER Rifiuta BEFORE INSERT ON Articoli BEGIN SELECT RAISE(ABORT, 'disco "
                               "pieno'); END"));
    auto r = regole(TipoDistinta::Riba);
    const QString file = r->File;
    r->RegistrazioneContabile = true;
    r->Causale = QStringLiteral("DI");
    r->Contropartita = QStringLiteral("BANCA");
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    // Two messages follow: the database's own error text, then the notice that the slip was not
    // confirmed.
    dialogs.expectMessage(QStringLiteral("disco pieno"));
    dialogs.expectMessage(QStringLiteral("la distinta non è stata confermata"));
    expectPdf();
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    expectNothing(*r, file, a);
}

TEST_F(DistintaNonDefinitiva, FileThatCannotBeWrittenStopsBeforeTheQuestion) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    // The path is set after the bank, which would otherwise replace it. The error text proves that
    // the confirmation used this one.
    r->File = QStringLiteral("/proc/BPM12.rib"); // a folder nobody can create files in
    dialogs.expectMessage(QStringLiteral("Errore su file /proc/BPM12.rib per trasmissione \n"));
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    EXPECT_EQ(contatore(), 11);
    EXPECT_EQ(stato(a), QStringLiteral("00"));
}

// A file of that name is someone else's: the slip goes to a new name, and a slip that does not become final
// deletes that one alone.
TEST_F(DistintaNonDefinitiva, ATakenNameIsNeitherOverwrittenNorDeleted) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString altrui = r->File;
    ASSERT_TRUE(QDir().mkpath(cartella));
    {
        QFile f(altrui);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("altra postazione\r\n");
    }
    // Neither a file nor a folder may be taken over. BPM12.rib is occupied by the file above and
    // BPM12-2.rib by this folder, so the first free name is BPM12-3.rib.
    ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/BPM12-2.rib"))); // a folder takes the next name
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::No);
    expectPdf();
    QString scritto;
    // The path in use is read while the question is shown, because after the refusal the object
    // already points to the plain name again.
    MentreChiede altra(dialogs, [&] { scritto = r->File; });
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::NonDefinitiva);
    EXPECT_EQ(scritto, cartella + QStringLiteral("/BPM12-3.rib"));
    EXPECT_FALSE(QFile::exists(scritto));
    QFile f(altrui);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("altra postazione\r\n"));
    EXPECT_EQ(r->File, altrui); // the next try starts again from the bank's name
}

// A Ri.Ba. presents positive amounts only: the others are named and left out of the slip.
TEST_F(Distinta, RibaLeavesOutDueDatesWithoutAPositiveAmount) {
    const qint32 a = scadenza("C", "03", "10");
    const qint32 zero = scadenza("C", "03", "0");
    const qint32 negativa = scadenza("C", "03", "-25.50");
    // This one was 40 and is fully paid, so its open amount is 0 and it is left out like the other
    // two. It began in state 10, which is why the last loop does not look for 00 on it.
    const qint32 pagata = scadenza("C", "03", "40", "40", "10");
    auto r = regole(TipoDistinta::Riba);
    const QString esclusa = QStringLiteral("scadenza n. %1 del 30/04/2024 di importo %2 esclusa: la Ri.Ba. richiede "
                                           "un importo positivo");
    // The excluded due dates are listed together in one message, in the order in which they were
    // ticked, not in one dialog each.
    dialogs.expectMessage(esclusa.arg(zero).arg(QStringLiteral("0,00")) + u'\n' +
                          esclusa.arg(negativa).arg(QStringLiteral("-25,50")) + u'\n' +
                          esclusa.arg(pagata).arg(QStringLiteral("0,00")));
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    EXPECT_EQ(
        bankfiles::ConfermaDistinta(ge, *r, {{zero, M("0")}, {a, M("10")}, {negativa, M("-25.50")}, {pagata, M("0")}}),
        RegoleDistinta::Fine::Definitiva);
    EXPECT_EQ(r->TotSel(), M("10"));
    QFile f(r->File);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_EQ(file.count("\r\n"), 9);
    // The closing record counts one order and 1000 cents, so the due dates left out add nothing to
    // the file's totals either. The negative one would otherwise have lowered them.
    EXPECT_TRUE(file.contains(" EFA1B2C05428050324ALFA SRL    R0000012      0000001000000000001000"));
    EXPECT_EQ(stato(a), QStringLiteral("30"));
    for (qint32 n : {zero, negativa})
        EXPECT_EQ(stato(n), QStringLiteral("00"));
}

// Two slips for one bank on one day: two files, each with a name of its own inside.
TEST_F(Distinta, TwoSlipsOfABankOnOneDay) {
    QStringList file, nomi;
    for (int i = 0; i < 2; ++i) {
        const qint32 n = scadenza("C", "03", "10");
        auto r = regole(TipoDistinta::Riba);
        dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
        expectPdf();
        ASSERT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{n, M("10")}}), RegoleDistinta::Fine::Definitiva);
        QFile f(r->File);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> righe = f.readAll().split('\n');
        file << r->File;
        // The slip's own name takes 20 characters from offset 19: the company name padded to 12,
        // an R and the number in seven digits. It is in the first record and again in the last, at
        // index 8 of nine, and the two must agree.
        nomi << QString::fromLatin1(righe.first().mid(19, 20)) << QString::fromLatin1(righe.at(8).mid(19, 20));
    }
    EXPECT_EQ(file, (QStringList{cartella + QStringLiteral("/BPM12.rib"), cartella + QStringLiteral("/BPM13.rib")}));
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("ALFA SRL    R0000012"), QStringLiteral("ALFA SRL    R0000012"),
                                 QStringLiteral("ALFA SRL    R0000013"), QStringLiteral("ALFA SRL    R0000013")}));
}

// Two refusals that come before any output: nothing ticked, and no bank. The same object serves
// for both, since a stopped confirmation leaves it usable.
TEST_F(DistintaNonDefinitiva, StopsBeforeWriting) {
    const qint32 a = scadenza("C", "03", "10");
    auto r = regole(TipoDistinta::Riba);
    dialogs.expectMessage(QStringLiteral("NON E'STATA SELEZIONATA ALCUNA RIBA\nnella griglia 'Selezione Riba'"));
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {}), RegoleDistinta::Fine::Fermata);
    r->Banca.clear();
    dialogs.expectMessage(QStringLiteral("inserire banca"));
    EXPECT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{a, M("10")}}), RegoleDistinta::Fine::Fermata);
    // The folder may be missing or empty; either way no file was started.
    EXPECT_FALSE(QDir(cartella).exists() && !QDir(cartella).isEmpty());
}

// Another workstation waits at the question of a slip of the bank: its file is not abandoned, and the next slip
// here neither removes it nor takes its name.
TEST_F(DistintaNonDefinitiva, AFileWaitingForItsAnswerOutlivesTheNextSlip) {
    const qint32 a = scadenza("C", "03", "10");
    const qint32 b = scadenza("C", "03", "20");
    auto altra = regole(TipoDistinta::Riba);
    mpu_test::FakeHost host;
    Mpu st;
    st.setNonAproPdf(true);
    // Two prints are open at once here, so the waiting slip gets a PDF of its own. Its destination
    // is taken when the output is confirmed, after which the choice goes back to the usual file
    // for the second slip.
    uscita.choice = mpu_test::pdfChoice(company.workDir() + QStringLiteral("/altra.pdf"));
    ASSERT_TRUE(st.ConfermaStampa(false, &host, true, false, false));
    uscita.choice = mpu_test::pdfChoice(pdf);
    ASSERT_EQ(altra->Controlla({{a, M("10")}}), quendal::Passi{});
    // The first slip stops between writing and closing, the state of a workstation whose question
    // is on screen. Its object stays alive, and so does its claim on the pending file.
    ASSERT_EQ(altra->Scrive(st), quendal::Passi{});
    const QString inAttesa = altra->FileInAttesa();

    auto r = regole(TipoDistinta::Riba);
    dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
    expectPdf();
    ASSERT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{b, M("20")}}), RegoleDistinta::Fine::Definitiva);
    // Both slips were given number 12, as neither had been confirmed yet. The name BPM12.rib
    // belongs to the waiting slip, so the second takes the suffix -2.
    EXPECT_EQ(r->File, cartella + QStringLiteral("/BPM12-2.rib"));
    EXPECT_TRUE(QFile::exists(inAttesa));

    // Its slip number went meanwhile: refused there, and its file goes with it.
    quendal::Passi passi;
    // The user says yes, but number 12 was used by the second slip in the meantime. The answer is
    // turned into a refusal, and the only file left in the folder is that of the slip that did
    // become final.
    EXPECT_EQ(altra->Chiude(st, true, passi), RegoleDistinta::Fine::NonDefinitiva);
    st.EndDoc();
    EXPECT_FALSE(QFile::exists(inAttesa));
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("BPM12-2.rib")});
    EXPECT_EQ(stato(a), QStringLiteral("00"));
}

// A workstation killed while its final question is shown (a crash, a power cut), round after round, Ri.Ba. and
// transfers in turn: it leaves no file under a name the bank program takes, nothing of its slip is stored, and the
// next slip of the bank, final or not, removes what it left.
// A Ri.Ba. slip of bank BPM of 05/03/2024 with its ledger entry, as another workstation confirms it.
void ConLaRegistrazione(RegoleDistinta& r) {
    r.Banca = QStringLiteral("BPM");
    r.DataDistinta = QDate(2024, 3, 5);
    r.RegistrazioneContabile = true;
    r.Causale = QStringLiteral("DI");
    r.Contropartita = QStringLiteral("BANCA");
    // It comes last because number, path and description are worked out from the bank and date set
    // above.
    r.ImpostaBanca();
}

// The user of another workstation: every slip final, no PDF opened.
std::optional<Answer> OgniDistintaDefinitiva(const platform::Message& m) {
    if (m.text.startsWith(QStringLiteral("DISTINTA DEFINITIVA")))
        return Answer::Yes;
    if (m.text.startsWith(QStringLiteral("Apro ")))
        return Answer::No;
    return std::nullopt;
}

// Names of the environment variables through which a test tells the process it starts which kind
// of slip to confirm and for which due date. Both sides use the same constants, so a rename cannot
// separate them.
const char* const kTipoUccisa = "SLIP_TIPO";
const char* const kScadenzaUccisa = "SLIP_SCADENZA";

TEST_F(Distinta, AWorkstationKilledAtTheQuestionLeavesNoBankFile) {
    constexpr int kGiri = 20;
    const QString allaDomanda = company.workDir() + QStringLiteral("/alla-domanda");
    // Gives the matching file names of the slip folder, sorted and joined, so that one comparison
    // covers missing files as well as extra ones. Without filters it returns all files, pending
    // ones included.
    const auto nomi = [&](const QStringList& filtri) {
        QStringList out = QDir(cartella).entryList(filtri, QDir::Files);
        out.sort();
        return out.join(u' ').toStdString();
    };
    QStringList definitive;
    for (int giro = 0; giro < kGiri; ++giro) {
        SCOPED_TRACE(giro);
        const bool riba = giro % 2 == 0;
        const TipoDistinta tipo = riba ? TipoDistinta::Riba : TipoDistinta::Bonifici;
        const qint32 n = riba ? scadenza("C", "03", "10") : scadenza("F", "04", "10");
        const int contatoreRiba = contatore(), contatoreBonifici = contatore("NUltDistintaBonifici");
        // A short-lived rules object reads the counter just as the other process will, which gives
        // the name to expect without writing anything.
        const QString lasciato = regole(tipo)->File; // the name the killed slip takes
        // The marker of the previous round must go first, or the wait below would end at once and
        // the process would be killed before reaching its question.
        QFile::remove(allaDomanda);
        QObject owner;
        QMap<QString, QString> e = testing_support::companyEnvironment(company);
        e.insert(QString::fromLatin1(kTipoUccisa), riba ? QStringLiteral("R") : QStringLiteral("B"));
        e.insert(QString::fromLatin1(kScadenzaUccisa), QString::number(n));
        QProcess* p = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneDistinta.DISABLED_UccisaAllaDomanda"), e);
        // The marker appears once the file has been written and the question is up. If it does not
        // come in time, the output of the other process is shown with the failure.
        ASSERT_TRUE(testing_support::waitForFile(allaDomanda, 120000)) << p->readAll().toStdString();
        // The process ends at once, with no destructor or clean-up of its own, so whatever is
        // found afterwards is what a power cut would leave.
        p->kill();
        ASSERT_TRUE(p->waitForFinished(60000));

        const QStringList bancaLegge{QStringLiteral("*.rib"), QStringLiteral("*.bon")};
        EXPECT_EQ(nomi(bancaLegge), definitive.join(u' ').toStdString())
            << "a slip never confirmed left a file the bank program takes";
        // Exactly one pending file may exist: the one just abandoned. A second one would be left
        // from an earlier round that the slip after it should have cleared.
        EXPECT_EQ(nomi({QStringLiteral("*") + bankfiles::kSuffissoInSospeso}),
                  QFileInfo(lasciato).fileName().toStdString() + bankfiles::kSuffissoInSospeso.toStdString());
        EXPECT_EQ(stato(n), QStringLiteral("00"));
        EXPECT_EQ(contatore(), contatoreRiba);
        EXPECT_EQ(contatore("NUltDistintaBonifici"), contatoreBonifici);

        // Rounds 0 and 1 of every four end with a final slip, 2 and 3 with a refused one. As the
        // kind changes at each round, both Ri.Ba. and transfers are seen clearing leftovers with
        // either answer.
        const bool finale = giro % 4 < 2;
        auto r = regole(tipo);
        dialogs.expectMessage(QString::fromLatin1(Definitiva), finale ? Answer::Yes : Answer::No);
        expectPdf();
        ASSERT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{n, M("10")}}),
                  finale ? RegoleDistinta::Fine::Definitiva : RegoleDistinta::Fine::NonDefinitiva);
        if (finale)
            definitive << QFileInfo(r->File).fileName();
        // The list is sorted again after each addition because it is compared with a sorted
        // listing of the folder.
        definitive.sort();
        EXPECT_EQ(nomi({}), definitive.join(u' ').toStdString()) << "the leftover was not removed";
    }
}

// Runs in a process of its own, started by name from the test above; the prefix keeps it out of an
// ordinary run. It opens the same company, begins a slip and stays at the final question until it
// is killed.
TEST(AltraPostazioneDistinta, DISABLED_UccisaAllaDomanda) {
    testing_support::UnattendedDialogs dialogs;
    const QString cartella = testing_support::otherMarkers();
    dialogs.answer = [&](const platform::Message& m) -> std::optional<Answer> {
        if (m.text.startsWith(QStringLiteral("DISTINTA DEFINITIVA"))) {
            // The marker tells the other side that the moment has come. It is written before the
            // endless wait, and into the folder where the starting test looks for it.
            testing_support::touchFile(cartella + QStringLiteral("/alla-domanda"));
            for (;;)
                QThread::sleep(1); // the question stays on screen until the program is killed
        }
        if (m.text.startsWith(QStringLiteral("Apro ")))
            return Answer::No;
        return std::nullopt;
    };
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(cartella + QStringLiteral("/distinta-uccisa.pdf")));
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    const bool riba = qEnvironmentVariable(kTipoUccisa) == u"R";
    RegoleDistinta r(ge, *scad, riba ? TipoDistinta::Riba : TipoDistinta::Bonifici);
    r.Banca = QStringLiteral("BPM");
    r.DataDistinta = QDate(2024, 3, 5);
    r.ImpostaBanca();
    const Money importo = M("10");
    bankfiles::ConfermaDistinta(ge, r, {{qEnvironmentVariable(kScadenzaUccisa).toInt(), importo}});
    // This line is reached only if the confirmation returned, that is, if it never stopped at the
    // question.
    ADD_FAILURE() << "the question never came";
}

// A workstation killed at each point of a final slip's confirmation (the DISABLED_ test below stops at the point and
// waits to be killed). Before the commit nothing of the slip is final and its file never shows a name the bank program
// takes; from the commit on the slip is final and its file gets its final name at the latest from the next slip of the
// bank, or when the slip window opens, before anything else is written. No slip number ever has two files.
const char* const kPuntoUccisa = "SLIP_PUNTO";

TEST_F(Distinta, AFinalSlipKilledAnywhereIsPutRightBeforeTheNextOne) {
    // Before the commit the slip does not exist for the archive. After it the slip is final, and a
    // row in FileDistinte remembers the rename until it is known to be complete: even after the
    // rename, at "rinominata", that row is still there. The last case repeats "rinomina" and lets
    // the window's opening do the repair.
    const struct {
        const char* punto;
        bool definitiva;   // the archive holds the slip as final
        bool nomeFinale;   // its file already has its final name
        bool allaFinestra; // put right as the slip window opens, not by the next slip
    } casi[] = {
        {"commit", false, false, false},
        {"rinomina", true, false, false},
        {"rinominata", true, true, false},
        {"rinomina", true, false, true},
    };
    const auto nomi = [&](const QStringList& filtri) {
        QStringList out = QDir(cartella).entryList(filtri, QDir::Files);
        out.sort();
        return out.join(u' ').toStdString();
    };
    // Reads the due date back from the file: the seventh record holds its number in ten digits
    // from offset 10. A file that cannot be opened gives -1, which no due date has.
    const auto dueDateOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n').value(6).mid(10, 10).toInt() : -1;
    };
    const auto registrate = [&] { return valore(*scad, QStringLiteral("SELECT COUNT(*) FROM FileDistinte")).toInt(); };
    QStringList attesi; // the bank files that must be there, final slips only
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.punto) + (c.allaFinestra ? " / window" : ""));
        const qint32 n = scadenza("C", "03", "10");
        const int numero = contatore() + 1;
        const QString nome = QStringLiteral("BPM%1.rib").arg(numero);
        const int articoli = conta(*db, QStringLiteral("Articoli"));
        const QString marca = company.workDir() + QStringLiteral("/punto-") + QLatin1String(c.punto);
        // The point "rinomina" occurs in two cases with the same marker name, so the old marker
        // has to be removed or the second wait would end too early.
        QFile::remove(marca);
        QObject owner;
        QMap<QString, QString> e = testing_support::companyEnvironment(company);
        e.insert(QString::fromLatin1(kPuntoUccisa), QString::fromLatin1(c.punto));
        e.insert(QString::fromLatin1(kScadenzaUccisa), QString::number(n));
        QProcess* p = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneDistinta.DISABLED_UccisaNellaConferma"), e);
        ASSERT_TRUE(testing_support::waitForFile(marca, 120000)) << p->readAll().toStdString();
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        ASSERT_TRUE(p->waitForFinished(60000));

        // Of the killed slip, a bank file may be visible only when the rename had already taken
        // place. The final slips of earlier cases are expected in any case.
        QStringList ora = attesi;
        if (c.nomeFinale)
            ora << nome;
        ora.sort();
        EXPECT_EQ(nomi({QStringLiteral("*.rib")}), ora.join(u' ').toStdString())
            << "a bank file for a slip the archive does not hold final";
        EXPECT_EQ(stato(n), c.definitiva ? QStringLiteral("30") : QStringLiteral("00"));
        EXPECT_EQ(contatore(), c.definitiva ? numero : numero - 1);
        EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli + (c.definitiva ? 1 : 0));
        // A committed slip leaves one row in the table of files to be put right; one killed before
        // the commit leaves none, because that row is stored together with the marks.
        EXPECT_EQ(registrate(), c.definitiva ? 1 : 0);
        if (c.definitiva) {
            EXPECT_EQ(valore(*scad, QStringLiteral("SELECT FileSospeso || '|' || FileFinale || '|' || Tipo FROM "
                                                   "FileDistinte"))
                          .toString(),
                      nome + bankfiles::kSuffissoInSospeso + u'|' + nome + QStringLiteral("|03"))
                << "the names within the bank-file folder";
        }

        if (c.definitiva)
            attesi << nome;
        if (c.allaFinestra) {
            // An empty list means that the repair had nothing to tell the user: finishing the
            // rename of a regular final slip is done silently.
            EXPECT_EQ(bankfiles::RiparaFileDistinte(ge, *scad), QStringList()); // what the window's opening runs
        } else {
            const qint32 m = scadenza("C", "03", "10");
            auto r = regole(TipoDistinta::Riba);
            dialogs.expectMessage(QString::fromLatin1(Definitiva), Answer::Yes);
            expectPdf();
            ASSERT_EQ(bankfiles::ConfermaDistinta(ge, *r, {{m, M("10")}}), RegoleDistinta::Fine::Definitiva);
            // If the killed slip was final its number is used up and this one takes the next;
            // otherwise this one takes the same number, and the same file name, again.
            EXPECT_EQ(r->NumeroDistinta(), c.definitiva ? numero + 1 : numero);
            EXPECT_EQ(dueDateOf(r->File), m);
            attesi << QFileInfo(r->File).fileName();
        }
        attesi.sort();
        EXPECT_EQ(nomi({}), attesi.join(u' ').toStdString()) << "what the killed slip left was not put right";
        if (c.definitiva) {
            // Number and name alone could hide a mix-up, so the content is checked as well: the
            // repaired file must hold the killed slip's due date, not that of the slip confirmed
            // after it.
            EXPECT_EQ(dueDateOf(cartella + u'/' + nome), n) << "the final slip's file is not its own";
        }
        EXPECT_EQ(registrate(), 0);
    }
}

// A final slip whose program ended after its commit, before its file had its final name: the company's next opening,
// with both archives open, gives it that name, and tells through the interaction service what it could not put right.
TEST_F(Distinta, TheCompanysOpeningGivesAKilledFinalSlipsFileItsFinalName) {
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString sospeso = cartella + QStringLiteral("/BPM12.rib") + bankfiles::kSuffissoInSospeso;
    {
        QFile f(sospeso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dodici");
    }
    // The first row is a regular one for the file created above. The second leads out of the slip
    // folder and must be dropped with a message, without stopping the repair of the first.
    scad->Execute(QStringLiteral("INSERT INTO FileDistinte (FileSospeso, FileFinale, Banca, Numero, Tipo) VALUES "
                                 "('BPM12.rib.non-confermata', 'BPM12.rib', 'BPM', 12, '03'), "
                                 "('../x.rib.non-confermata', '../x.rib', 'BPM', 13, '03')"));
    dialogs.expectMessage(QStringLiteral("Righe non valide dell'archivio dei file per trasmissione, eliminate senza "
                                         "toccare alcun file:\n- banca BPM, distinta n. 13: ../x.rib.non-confermata"));
    // The script holds a single message, so a second opening that told the same thing again would
    // fail the test. Each turn uses a new program object and closes the archives, as a real
    // restart does.
    for (int volta = 0; volta < 2; ++volta) { // the next start, then another: told once
        Globale programma;
        programma.DirIni = company.programIniDir();
        QObject finestra;
        // The connection is made before the company is opened, because the repair runs as part of
        // that opening.
        CollegaAperturaDitta(programma, &finestra);
        ASSERT_TRUE(quendal::ApriDitta(programma, company.name(), {}));
        programma.ChiudeArchiviDitta();
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(QFileInfo::exists(sospeso));
    QFile finale(cartella + QStringLiteral("/BPM12.rib"));
    ASSERT_TRUE(finale.open(QIODevice::ReadOnly));
    EXPECT_EQ(finale.readAll(), QByteArray("dodici"));
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM FileDistinte")).toInt(), 0);
}

TEST(AltraPostazioneDistinta, DISABLED_UccisaNellaConferma) {
    testing_support::UnattendedDialogs dialogs;
    dialogs.answer = OgniDistintaDefinitiva;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString cartella = testing_support::otherMarkers();
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(cartella + QStringLiteral("/distinta-uccisa.pdf")));
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    RegoleDistinta r(ge, *scad, TipoDistinta::Riba);
    ConLaRegistrazione(r);
    const QString punto = qEnvironmentVariable(kPuntoUccisa);
    // The rules call this hook at named points of the confirmation. At the requested one it leaves
    // the marker and never returns, which holds the slip exactly there; at the others it returns
    // at once and the slip goes on.
    r.Sonda = [&](const char* p) {
        if (punto != QLatin1String(p))
            return;
        testing_support::touchFile(cartella + QStringLiteral("/punto-") + punto);
        for (;;)
            QThread::sleep(1);
    };
    bankfiles::ConfermaDistinta(ge, r, {{qEnvironmentVariable(kScadenzaUccisa).toInt(), M("10")}});
    ADD_FAILURE() << "the point " << punto.toStdString() << " never came";
}

// What lies under `radice`, links and FIFOs never followed or opened: each name with its kind, a regular file with
// its content.
std::map<QString, QString> Contenuto(const QString& radice) {
    std::map<QString, QString> out;
    // Hidden and system entries are included so that FIFOs and broken links show up too. Links to
    // folders are not entered, as following them is not requested.
    QDirIterator it(radice, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat st = {};
        QString d = QStringLiteral("?");
        // `lstat` describes the entry itself, where `stat` would describe the target of a link.
        // Only an entry known to be a regular file is opened, since opening a FIFO for reading
        // would block. Anything else keeps the question mark.
        if (::lstat(QFile::encodeName(p).constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode))
                d = QStringLiteral("link ") + QFile::symLinkTarget(p);
            else if (S_ISDIR(st.st_mode))
                d = QStringLiteral("cartella");
            else if (S_ISFIFO(st.st_mode))
                d = QStringLiteral("fifo");
            else if (QFile f(p); S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
                d = QStringLiteral("file ") + QString::fromUtf8(f.readAll());
        }
        // The key is the path below `radice`; the extra 1 skips the slash after it.
        out[p.mid(radice.size() + 1)] = d;
    }
    return out;
}

// Rows of the bank-file table that someone who can write into the shared folder planted beside the rows of real
// final slips: only a regular file under its pending name in the bank-file folder of its kind gets its final name;
// every other row goes, told once, and nothing it names is touched, a FIFO not even opened.
TEST_F(Distinta, TheRepairRenamesOnlyAPendingFileOfItsFolderAndTellsTheRowsItDrops) {
    const QString casa = company.workDir() + QStringLiteral("/casa");
    const QString riba = casa + QStringLiteral("/Distinte"), bon = casa + QStringLiteral("/Bonifici");
    const QString fuori = casa + QStringLiteral("/fuori"), autostart = casa + QStringLiteral("/autostart");
    // The last folder has the name of a pending file, to check that the kind of entry is looked at
    // and not the name alone.
    for (const QString& c : {riba, bon, fuori, autostart, riba + QStringLiteral("/BPM15.rib.non-confermata")})
        ASSERT_TRUE(QDir().mkpath(c));
    config(QStringLiteral("DirectoryRiba"), riba + u'\\');
    config(QStringLiteral("DirectoryBonifici"), bon + u'\\');
    const auto scrive = [](const QString& p, const char* testo) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(testo);
    };
    scrive(riba + QStringLiteral("/BPM12.rib.non-confermata"), "dodici");
    scrive(bon + QStringLiteral("/BPM3.bon.non-confermata"), "tre");
    scrive(riba + QStringLiteral("/BPM17.rib.non-confermata"), "diciassette");
    scrive(fuori + QStringLiteral("/x.rib.non-confermata"), "fuori");
    scrive(fuori + QStringLiteral("/z.rib.non-confermata"), "da fuori");
    scrive(riba + QStringLiteral("/pianta.rib.non-confermata"), "pianta");
    scrive(riba + QStringLiteral("/XYZ1.rib.non-confermata"), "altra banca");
    scrive(riba + QStringLiteral("/BPM15.rib.non-confermata/dentro"), "cartella");
    // The link stands in the right folder under a regular pending name but leads to a file
    // outside. Renaming it would offer the bank program a file that no slip wrote.
    ASSERT_TRUE(QFile::link(fuori + QStringLiteral("/x.rib.non-confermata"),
                            riba + QStringLiteral("/BPM14.rib.non-confermata")));
    const QString fifo = riba + QStringLiteral("/BPM16.rib.non-confermata");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Three rows are to be carried out: two with plain names and one with full paths inside the
    // folder and no type. The others each break one rule, such as a path that leaves the folder, a
    // final name that does not follow from the pending one, an entry that is not a regular file,
    // or an unknown bank.
    const struct {
        const char* caso;
        QString sospeso, finale;
        const char* banca;
        int numero;
        const char* tipo;
    } righe[] = {
        {"legit", "BPM12.rib.non-confermata", "BPM12.rib", "BPM", 12, "03"},
        {"legit transfer", "BPM3.bon.non-confermata", "BPM3.bon", "BPM", 3, "04"},
        {"earlier build, inside", riba + "/BPM17.rib.non-confermata", riba + "/BPM17.rib", "BPM", 17, ""},
        {"outside", fuori + "/x.rib.non-confermata", fuori + "/x.rib", "BPM", 20, ""},
        {"pulled in", fuori + "/z.rib.non-confermata", riba + "/BPM13.rib", "BPM", 21, "03"},
        {"../", "../fuori/x.rib.non-confermata", "../fuori/x.rib", "BPM", 22, "03"},
        {"into autostart", riba + "/pianta.rib.non-confermata", autostart + "/pianta.rib", "BPM", 23, "03"},
        {"into autostart, relative", "pianta.rib.non-confermata", "../autostart/pianta.rib", "BPM", 24, "03"},
        {"another final name", "pianta.rib", "BPM19.rib", "BPM", 25, "03"},
        {"a link", "BPM14.rib.non-confermata", "BPM14.rib", "BPM", 26, "03"},
        {"a folder", "BPM15.rib.non-confermata", "BPM15.rib", "BPM", 27, "03"},
        {"a whole folder", fuori, autostart + "/fuori", "BPM", 28, "03"},
        {"a FIFO", "BPM16.rib.non-confermata", "BPM16.rib", "BPM", 29, "03"},
        {"a bank that does not exist", "XYZ1.rib.non-confermata", "XYZ1.rib", "XYZ", 1, "03"},
    };
    QStringList scartate;
    for (const auto& r : righe) {
        scad->Execute(QStringLiteral("INSERT INTO FileDistinte (FileSospeso, FileFinale, Banca, Numero, Tipo) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {r.sospeso, r.finale, QString::fromLatin1(r.banca), r.numero, QString::fromLatin1(r.tipo)});
        // The rows expected in the message are gathered in the order of insertion, and the text is
        // later compared as a whole, so the order in which the repair reports them counts too.
        if (!QByteArray(r.caso).startsWith("legit") && !QByteArray(r.caso).startsWith("earlier"))
            scartate << QStringLiteral("- banca %1, distinta n. %2: %3").arg(r.banca).arg(r.numero).arg(r.sospeso);
    }
    // The expected state is the folder tree as it is now with three files moved to their final
    // names. Comparing whole trees afterwards reveals any other change, including one to files
    // that no row names.
    std::map<QString, QString> attesa = Contenuto(casa);
    for (const char* n : {"Distinte/BPM12.rib", "Bonifici/BPM3.bon", "Distinte/BPM17.rib"}) {
        const QString finale = QString::fromLatin1(n);
        attesa[finale] = attesa.at(finale + bankfiles::kSuffissoInSospeso);
        attesa.erase(finale + bankfiles::kSuffissoInSospeso);
    }

    // A repair that opens the FIFO waits there for a writer: the watchdog becomes one, and the test fails.
    std::atomic<bool> finita = false, bloccata = false;
    std::thread guardia([&] {
        for (int i = 0; !finita; ++i) {
            QThread::msleep(50);
            // For the first 100 rounds of 50 ms, about five seconds, the watchdog does nothing,
            // which leaves the repair ample time to finish normally.
            if (i < 100)
                continue;
            // A FIFO opened for writing without blocking fails unless somebody has it open for
            // reading. Success therefore proves that the repair is waiting on it, and at the same
            // time releases the repair, so the test fails instead of hanging.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                bloccata = true;
                ::close(fd);
            }
        }
    });
    const QStringList detto = bankfiles::RiparaFileDistinte(ge, *scad);
    finita = true;
    guardia.join();
    EXPECT_FALSE(bloccata) << "the repair blocked on the FIFO";

    EXPECT_EQ(detto.join(QStringLiteral("\n--\n")).toStdString(),
              (QStringLiteral("Righe non valide dell'archivio dei file per trasmissione, eliminate senza toccare alcun "
                              "file:\n") +
               scartate.join(u'\n'))
                  .toStdString());
    EXPECT_EQ(Contenuto(casa), attesa);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM FileDistinte")).toInt(), 0);
    // The dropped rows were deleted as well as reported, so a second repair finds an empty table
    // and says nothing.
    EXPECT_EQ(bankfiles::RiparaFileDistinte(ge, *scad), QStringList()) << "told once";
}

// Two workstations confirming final slips for the same bank at once, each its own due dates one after another. A
// workstation whose number the other confirmed first is refused and tries again with the next; however they
// interleave, every final slip keeps its own file, whole, under its own number, and no refused file is left.
const char* const kChi = "SLIP_CHI";
// The due dates travel in one variable as numbers separated by commas, one slip for each number in
// the first of the two tests that use it and a group for each round in the second.
const char* const kScadenze = "SLIP_SCADENZE";
constexpr int kPerPostazione = 10;

// Each side gets ten due dates of its own, so the slip number is the one thing the two compete
// for. Twenty final slips must come out with twenty different numbers and twenty different files.
TEST_F(Distinta, TwoWorkstationsNeverTouchEachOthersFinalFile) {
    QMap<QString, QList<qint32>> scadenze;
    for (int i = 0; i < kPerPostazione; ++i)
        for (const QString& chi : {QStringLiteral("A"), QStringLiteral("B")})
            scadenze[chi] << scadenza("C", "03", "10");
    std::vector<std::pair<QString, QMap<QString, QString>>> postazioni;
    for (const QString& chi : {QStringLiteral("A"), QStringLiteral("B")}) {
        QStringList numeri;
        for (qint32 n : scadenze[chi])
            numeri << QString::number(n);
        postazioni.push_back({chi, {{QString::fromLatin1(kScadenze), numeri.join(u',')}}});
    }
    // An empty text means that both processes ended well; otherwise the comparison prints what
    // went wrong.
    ASSERT_EQ(testing_support::runTogether(company, QStringLiteral("AltraPostazioneDistinta.DISABLED_ConfermaDistinte"),
                                           kChi, postazioni, 300000),
              "");

    // Each workstation's final slips: due date, slip number, file.
    QSet<int> numeri;
    QSet<QString> file;
    int rifiutate = 0;
    for (const char* chi : {"A", "B"}) {
        QFile esito(company.workDir() + QStringLiteral("/esito-") + QLatin1String(chi));
        ASSERT_TRUE(esito.open(QIODevice::ReadOnly));
        for (const QByteArray& riga : esito.readAll().split('\n')) {
            if (riga.isEmpty())
                continue;
            const QStringList c = QString::fromUtf8(riga).split(u'|');
            ASSERT_EQ(c.size(), 4);
            // The fourth field is the number of refused tries before the slip went through. It is
            // only printed, since how often the two collide depends on timing.
            rifiutate += c[3].toInt();
            const qint32 sc = c[0].toInt();
            const int numero = c[1].toInt();
            SCOPED_TRACE(riga.toStdString());
            numeri.insert(numero);
            file.insert(c[2]);
            QFile f(c[2]);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "a final slip's file is gone";
            const QList<QByteArray> r = f.readAll().split('\n');
            ASSERT_EQ(r.size(), 10); // nine records and the end
            // The name inside the file must carry the number the workstation reported, in seven
            // digits. If one side had overwritten the other's file, this or the due date below
            // would differ.
            EXPECT_EQ(r[0].mid(19, 20),
                      QByteArray("ALFA SRL    R") + QByteArray::number(numero).rightJustified(7, '0'));
            EXPECT_EQ(r[6].mid(10, 10), QByteArray::number(sc).rightJustified(10, '0')) << "its own due date";
            EXPECT_EQ(
                valore(*scad, QStringLiteral("SELECT Stato || '/' || Ndistinta FROM Scadenze WHERE Numero = ?"), {sc})
                    .toString(),
                QStringLiteral("30/") + QString::number(numero));
        }
    }
    std::cout << "confirmations refused for a number taken meanwhile: " << rifiutate << std::endl;
    EXPECT_EQ(numeri.size(), 2 * kPerPostazione);
    EXPECT_EQ(file.size(), 2 * kPerPostazione);
    // From 11 the counter must reach 31: one step for each final slip and none for a refused try,
    // so the numbering has no gaps.
    EXPECT_EQ(contatore(), 11 + 2 * kPerPostazione);
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("*.rib")}, QDir::Files).size(), 2 * kPerPostazione)
        << "a refused slip left its file";
}

TEST(AltraPostazioneDistinta, DISABLED_ConfermaDistinte) {
    testing_support::UnattendedDialogs dialogs;
    dialogs.answer = OgniDistintaDefinitiva;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    const QString cartella = testing_support::otherMarkers();
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(cartella + QStringLiteral("/distinta-") + chi + ".pdf"));
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    // The result file is opened before the ready signal, so a failure here shows up before the
    // race begins.
    QFile esito(cartella + QStringLiteral("/esito-") + chi);
    ASSERT_TRUE(esito.open(QIODevice::WriteOnly));
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
    for (const QString& n : qEnvironmentVariable(kScadenze).split(u',')) {
        bool definitiva = false;
        int prova = 0;
        // Up to 40 tries for each due date. A refusal means that the other side confirmed a slip
        // in the meantime, and it has only ten to confirm, so the limit is wide; it is there to
        // end the test if refusals never stop.
        for (; prova < 4 * kPerPostazione && !definitiva; ++prova) {
            // A new object for each try reads the counter again and takes part with the number
            // that is current then.
            RegoleDistinta r(ge, *scad, TipoDistinta::Riba);
            r.Banca = QStringLiteral("BPM");
            r.DataDistinta = QDate(2024, 3, 5);
            r.ImpostaBanca();
            definitiva = bankfiles::ConfermaDistinta(ge, r, {{n.toInt(), M("10")}}) == RegoleDistinta::Fine::Definitiva;
            if (definitiva)
                esito.write((n + u'|' + QString::number(r.NumeroDistinta()) + u'|' + r.File + u'|' +
                             QString::number(prova) + u'\n')
                                .toUtf8());
        }
        ASSERT_TRUE(definitiva) << n.toStdString();
    }
    esito.close();
    scad->mClose();
}

// A workstation confirming final slips with their entries while another pays due dates or registers unpaid bills,
// both without pause, each on records of its own. They never touch the same record, so neither is ever refused: one
// waits for the other.
const char* const kScrittore = "SLIP_SCRITTORE";
// With 60 rounds the slip side needs 600 due dates and the payment side 2400. The payments are
// much larger, so that the two transactions overlap for long stretches.
constexpr int kGiriInsieme = 60;
constexpr int kScadenzePerDistinta = 10;
constexpr int kScadenzePerPagamento = 40;

TEST_F(Distinta, SlipsAndOtherPostingsOnTwoWorkstationsAreNeverRefused) {
    db->Execute(QStringLiteral("UPDATE Clienti SET Conto = 'CLI' WHERE Cod = 'P1'"));
    config(QStringLiteral("CausalePagScad4C"), QStringLiteral("DI"));
    config(QStringLiteral("ContropartitaPagScad4C"), QStringLiteral("BANCA"));
    config(QStringLiteral("RegistrazioneContabilePagScad4C"), QStringLiteral("1"));
    for (const char* altro : {"pagamenti", "insoluti"}) {
        SCOPED_TRACE(altro);
        const int articoli = conta(*db, QStringLiteral("Articoli"));
        const int numero = contatore();
        QStringList perDistinte, perAltro;
        for (int i = 0; i < kGiriInsieme * kScadenzePerDistinta; ++i)
            perDistinte << QString::number(scadenza("C", "03", "10"));
        for (int i = 0; i < kGiriInsieme * kScadenzePerPagamento && altro == std::string("pagamenti"); ++i)
            perAltro << QString::number(scadenza("C", "01", "7"));
        // An unpaid bill is created during the round and needs no due date prepared. The zeros
        // merely give the other process one item for each round, 60 in all.
        for (int i = 0; i < kGiriInsieme && altro == std::string("insoluti"); ++i)
            perAltro << QStringLiteral("0");
        // Results of the first pass must not be left for the second, where they could be read as
        // its own.
        for (const char* chi : {"A", "B"})
            QFile::remove(company.workDir() + QStringLiteral("/esito-") + QLatin1String(chi));
        QFile::remove(company.workDir() + QStringLiteral("/via"));
        ASSERT_EQ(testing_support::runTogether(
                      company, QStringLiteral("AltraPostazioneDistinta.DISABLED_ScriveSenzaSosta"), kChi,
                      {{QStringLiteral("A"),
                        {{QString::fromLatin1(kScrittore), QStringLiteral("distinte")},
                         {QString::fromLatin1(kScadenze), perDistinte.join(u',')}}},
                       {QStringLiteral("B"),
                        {{QString::fromLatin1(kScrittore), QString::fromLatin1(altro)},
                         {QString::fromLatin1(kScadenze), perAltro.join(u',')}}}},
                      300000),
                  "");
        for (const char* chi : {"A", "B"}) {
            QFile esito(company.workDir() + QStringLiteral("/esito-") + QLatin1String(chi));
            ASSERT_TRUE(esito.open(QIODevice::ReadOnly));
            const QByteArray riga = esito.readAll().trimmed();
            std::cout << altro << ' ' << chi << ": done|refused " << riga.toStdString() << std::endl;
            // "60|0" asks for more than success: all rounds done, and not one refused as a
            // deadlock on the way, even if a later try got through.
            EXPECT_EQ(riga, QByteArray::number(kGiriInsieme) + "|0") << chi;
        }
        EXPECT_EQ(contatore(), numero + kGiriInsieme);
        // Each side posts one entry for each round, so 120 are added, while the slip counter moves
        // by 60 because only one side confirms slips.
        EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), articoli + 2 * kGiriInsieme);
        EXPECT_EQ(
            valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Tipo = '03' AND Stato <> '30'")).toInt(),
            0);
        // Every new entry is checked, not just the total, because two writers could mix their
        // lines and still leave the right number of entries.
        for (int a = articoli + 1; a <= articoli + 2 * kGiriInsieme; ++a)
            expectBalanced(2024, a);
    }
}

// Writes its rounds one after another, each tried again until it is through; tells how many went through and how
// many times the database refused it as a deadlock.
TEST(AltraPostazioneDistinta, DISABLED_ScriveSenzaSosta) {
    testing_support::UnattendedDialogs dialogs;
    dialogs.answer = OgniDistintaDefinitiva;
    merrore::setRetryWaitMs(20);
    merrore::setTerminateHandler([] {}, [] { return false; });
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    const QString cartella = testing_support::otherMarkers();
    mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(cartella + QStringLiteral("/distinta-") + chi + ".pdf"));
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const bool distinte = qEnvironmentVariable(kScrittore) == u"distinte";
    const QStringList numeri = qEnvironmentVariable(kScadenze).split(u',');
    const bool insoluti = qEnvironmentVariable(kScrittore) == u"insoluti";
    // One round is ten due dates for a slip, forty for a payment and one item for an unpaid bill,
    // which brings each list to the same 60 rounds.
    const int perGiro = distinte ? kScadenzePerDistinta : (insoluti ? 1 : kScadenzePerPagamento);
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
    int fatte = 0;
    // Only full groups are processed. The lists are built as exact multiples, 600 by 10 or 2400 by
    // 40, so nothing is left over.
    for (qsizetype i = 0; i + perGiro <= numeri.size(); i += perGiro) {
        bool fatta = false;
        for (int prova = 0; prova < 20 && !fatta; ++prova) {
            if (distinte) {
                RegoleDistinta r(ge, *scad, TipoDistinta::Riba);
                ConLaRegistrazione(r);
                std::vector<RigaSpuntata> spuntate;
                for (int k = 0; k < perGiro; ++k)
                    spuntate.push_back({numeri[i + k].toInt(), M("10")});
                fatta = bankfiles::ConfermaDistinta(ge, r, spuntate) == RegoleDistinta::Fine::Definitiva;
                // Goes on to the next try, whose condition ends the loop as soon as the slip is
                // final.
                continue;
            }
            if (insoluti) {
                bankfiles::RegoleInsoluti r(ge);
                r.ImpostaLato(QStringLiteral("C"));
                duedates::Scadenza s;
                // The call gives back something only when it refuses, so a false result means that
                // the new bill is ready in `s`. The same convention makes `!r.Registra(s)` below a
                // success.
                ASSERT_FALSE(r.Nuovo(QStringLiteral("P1"), s));
                s.Dt = QDate(2024, 6, 10).startOfDay();
                s.ImportoE = M("7");
                fatta = !r.Registra(s);
                continue;
            }
            duedates::DatiRegistrazione d;
            d.Dt = QDate(2024, 6, 3);
            d.CFP = QStringLiteral("C");
            d.Causale = QStringLiteral("DI");
            d.Contropartita = QStringLiteral("BANCA");
            d.DescrizioneContropartita = QStringLiteral("Incassi");
            d.CreatoInAutomatico = 21;
            // Built anew for each try, so that lines collected in a failed one are not posted
            // twice.
            duedates::RegistrazionePagamenti reg(ge, d);
            for (int k = 0; k < perGiro; ++k) {
                // Each due date adds its own ledger line of 7 and is marked as paid in the same
                // posting, so a full round moves 40 * 7 = 280.
                reg.AggiungeRiga({QStringLiteral("P1"), M("7"), {}, QStringLiteral("FT. 12")});
                reg.PagaScadenza({numeri[i + k].toInt(), M("7"), true});
            }
            try {
                fatta = !reg.Registra(*db).Rifiuto;
            } catch (const std::exception&) {
                // A database error counts as a failed try, and the round is repeated up to the
                // limit of 20. The deadlock messages are still counted at the end.
                fatta = false;
            }
        }
        fatte += fatta ? 1 : 0;
    }
    QFile esito(cartella + QStringLiteral("/esito-") + chi);
    ASSERT_TRUE(esito.open(QIODevice::WriteOnly));
    // The second figure counts the messages shown that contain "Stallo". A deadlock overcome by a
    // later try is thus still reported, which the first figure alone would hide.
    esito.write(QByteArray::number(fatte) + '|' +
                QByteArray::number(dialogs.texts().filter(QStringLiteral("Stallo")).size()));
    esito.close();
    // The handler was replaced for this run only and is put back before the archives are closed.
    merrore::resetTerminateHandler();
    db->mClose();
    scad->mClose();
}

} // namespace
