// A suspended-VAT invoice of register 6, paid later, moved to register 7: the reversal, the new registration and the
// payment written together with the invoice's mark and its due date closed, or nothing at all; the due date found by
// the invoice's own number and date; and the comparison of the two registers read back from its PDF.
#include "Contabilita/vatregisters/GiroSospIva.h"
#include "Contabilita/AperturaDitta.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/vatregisters/StampaRegistroUnico.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"
#include "Globale/SelezioneArchivi.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/IniFile.h"
#include "testing/BuildPaths.h"
#include "testing/CrashPoints.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"
#include "testing/UnattendedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <iostream>

#include <stdexcept>

namespace {

using vatregisters::DatiGiro;
using vatregisters::EsitoGiro;
using vatregisters_test::euro;
using vatregisters_test::FixtureIva;

// Name of the environment variable that tells each of the two processes of the concurrency test
// which one it is. The started workstation reads it back and ends its marker file's name with it,
// so the two outcomes don't overwrite each other.
const char* const kChi = "GIRO_SOSP_CHI";

// The move of the fixture's invoice, as both workstations ask for it.
DatiGiro giroFattura() {
    // Riva and RegistrazionePagamento are left at their defaults. The tests rely on those being
    // register 7 and a payment to write: they change either field only to get something else.
    DatiGiro d;
    d.AnnoFattura = 2024;
    // This is the protocol the invoice has in register 6, not the invoice number. The fixture's
    // invoice is number 15 with protocol 2, and the tests keep the two apart on purpose.
    d.NProt = 2;
    d.Dt = QDate(2024, 5, 20);
    d.Causale = QStringLiteral("PAG");
    d.Contropartita = QStringLiteral("CASSA");
    return d;
}

// Fixture for the moves inside one company. It adds registers 6 and 7 with their VAT accounts to
// the base fixture's archive, opens the due-date file beside it and stores one suspended invoice.
// The tests change datiGiro and then call giro(), which reads it at that moment.
class GiroSospIva : public FixtureIva {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the company, ge and db used below belong to
        // it.
        FixtureIva::SetUp();
        // The two registers carry different VAT accounts, IVAS and IVAV, so the account on the new
        // registration's VAT row shows which register it was taken from. CASSA and PAG are the
        // counter-account and causal that giroFattura() asks for.
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('6', 'Sospensione', '06', 'IVAS'), "
                 "('7', 'Sospese pagate', '01', 'IVAV')",
                 "INSERT INTO Conti (Cod, CFP, Descrizione) VALUES ('IVAS', 'P', 'Iva sospesa'), "
                 "('CASSA', 'P', 'Cassa')",
                 "INSERT INTO Causali (Cod, Descrizione, Ripete) VALUES ('PAG', 'Pagamento', 0)",
             })
            db->Execute(QString::fromLatin1(sql));
        // Due dates live in a file of their own, so a move writes to two files even when the
        // invoice belongs to this company. That is why the tests compare both after a failure.
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        // Registration 2 of register 6 holds invoice 15 of 10/02, one protocol and date apart from it.
        fattura = fatturaSospesa(kAnno, 2, QDate(kAnno, 2, 12), 15, QDate(kAnno, 2, 10),
                                 {{"22", "1000", "220"}, {"10", "500", "50"}});
        // Set again for each test, so a test is free to alter single fields of it.
        datiGiro = giroFattura();
    }
    void TearDown() override {
        // Closed before the base fixture takes the company down. A test that closes scad along the
        // way must leave an object here to call, as the final print test does by opening it again
        // at its end.
        scad->mClose();
        FixtureIva::TearDown();
    }

    // A sale on register 6: taxable rows to revenue, the VAT row, the customer row with the total in debit.
    qint32 fatturaSospesa(int anno, qint32 nprot, const QDate& dt, qint32 nFat, const QDate& dtFat,
                          const std::vector<vatregisters_test::RigaIva>& righe, const char* riva = "6") {
        // Entry numbers run within a year: the highest one plus 1, or 1 when the year has no
        // entries, since COALESCE turns the missing maximum into 0. An invoice stored in 2001
        // therefore doesn't shift the numbers of the working year.
        const qint32 n =
            valore(QStringLiteral("SELECT COALESCE(MAX(NumDoc), 0) + 1 FROM Articoli WHERE Anno = ?"), {anno}).toInt();
        // Registration date and protocol are stored apart from the invoice's own date and number.
        // The helper takes both pairs so that a test can make them differ, as a lookup by the
        // wrong pair would otherwise go unnoticed.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat, Ep) "
                                   "VALUES (?, ?, ?, ?, ?, 'C', 'C01', ?, ?, 0)"),
                    {anno, n, dt, QString::fromLatin1(riva), nprot, nFat, dtFat});
        // Writes one row of the entry numbered n. The caller gives an amount to one side and an
        // empty Money to the other. The description is built from the invoice number, for instance
        // "FT 15 Rossi", and the printed comparison shows it for entries that were not written by
        // a move.
        const auto riga = [&](int posi, int tipo, const char* conto, const QString& codIva, Money imponibile, Money iva,
                              Money dare, Money avere, const char* cfp) {
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, TIPORIGA, CFP, Conto, CodIva, "
                                       "Imponibile, Iva, IvaInd, ImpoDare, ImpoAvere, CFPControp, ContoControp, "
                                       "Descrizione) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'C', 'C01', ?)"),
                        {anno, n, posi, tipo, QString::fromLatin1(cfp), QString::fromLatin1(conto), codIva,
                         QVariant::fromValue(imponibile), QVariant::fromValue(iva), QVariant::fromValue(dare),
                         QVariant::fromValue(avere), QStringLiteral("FT %1 Rossi").arg(nFat)});
        };
        Money totImp, totIva;
        int posi = 0;
        for (const auto& r : righe) {
            // posi is raised before it is passed, so rows get 100, 200 and so on. With the
            // fixture's two rates the taxable rows take 100 and 200, the VAT row 300 and the
            // customer row 400, the same positions expected later in the reversal and in the new
            // registration.
            riga(posi += 100, 3, "RIC", QString::fromLatin1(r.codIva), euro(r.imponibile), euro(r.iva), Money(),
                 euro(r.imponibile), "P");
            totImp += euro(r.imponibile);
            totIva += euro(r.iva);
        }
        // One VAT row holds the sum for the rates together, without a VAT code: 220 + 50 = 270 for
        // the fixture's invoice. Its kind, 4, is what the refusal test uses to find and delete it.
        riga(posi += 100, 4, "IVAS", QString(), Money(), Money(), Money(), totIva, "P");
        // The customer owes taxable plus VAT, 1500 + 270 = 1770, which balances the credits above.
        // This total is also the amount that the due dates have to match.
        riga(posi += 100, 5, "C01", QString(), Money(), Money(), totImp + totIva, Money(), "C");
        // The caller gets the entry number, which identifies the invoice in Articoli together with
        // its year. It isn't the protocol that DatiGiro asks for.
        return n;
    }

    // Adds a due date for customer C01, falling 30 days after the invoice date, with nothing paid
    // yet. State "10" is an open one; a closed one reads "30" with the paid amount filled in.
    void scadenza(qint32 nFat, const QDate& dtFat, const char* importo, const char* stato = "10") {
        scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Stato, ImportoE, ImportoPagatoE, NFat, "
                                     "DtFat) VALUES ('C', 'C01', ?, ?, ?, 0, ?, ?)"),
                      {dtFat.addDays(30), QString::fromLatin1(stato), QVariant::fromValue(euro(importo)), nFat, dtFat});
    }
    // Each due date: invoice number and date, state, amount and amount paid.
    QString scadenze() {
        // Amounts are formatted in SQL with two decimals so that the comparison is on fixed text.
        // Ordering by Numero keeps the rows in the order in which the tests added them.
        return righeDi(*scad,
                       QStringLiteral("SELECT NFat, date(DtFat), Stato, printf('%.2f', ImportoE), "
                                      "printf('%.2f', ImportoPagatoE) FROM Scadenze ORDER BY Numero"),
                       {})
            .join(u'\n');
    }
    // The rows of an entry: position, causal, account, kind, VAT code, debit, credit, description.
    QStringList righe(qint32 numDoc) {
        // Reads the working year, so it fits the entries a move writes, even when the invoice
        // itself belongs to an earlier year.
        return righeDi(*db,
                       QStringLiteral("SELECT Posi, Causale, Conto, TIPORIGA, CodIva, printf('%.2f', ImpoDare), "
                                      "printf('%.2f', ImpoAvere), Descrizione FROM Movimenti WHERE Anno = ? AND "
                                      "NumDoc = ? ORDER BY Posi"),
                       {kAnno, numDoc});
    }
    // Turns a query into one string per record, with the fields joined by a bar. A NULL gives an
    // empty piece, so it can't be told from an empty string in the expected text.
    static QStringList righeDi(Mdb& d, const QString& sql, const QVariantList& par) {
        QStringList out;
        auto rs = d.OpenRecordSet(sql, par, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList campi;
            for (int i = 0; i < rs->mFields().Count(); ++i)
                campi << rs->mFields().Item(i).Value().toString();
            out << campi.join(u'|');
        }
        rs->mClose();
        return out;
    }
    // The same archive is passed twice: first as the company that receives the entries, then as
    // the one that holds the invoice. The fixture for two companies passes different ones. The
    // optional function is a hook called inside the run, used here to make it fail part way.
    std::variant<quendal::Rifiuto, EsitoGiro> giro(const std::function<void()>& primaDelCommit = {}) {
        return vatregisters::EseguiGiro(ge, *db, *db, *scad, datiGiro, primaDelCommit);
    }

    std::unique_ptr<Mdb> scad;
    // Entry number of the fixture's invoice in the working year, used to read its mark and to
    // delete its rows.
    qint32 fattura = 0;
    DatiGiro datiGiro;
};

// The main case, checked entry by entry. The data are laid out so that wrong choices give
// different results: protocol, invoice number, entry number and dates don't coincide where a
// mix-up would matter.
TEST_F(GiroSospIva, APaidInvoiceIsMovedToTheOtherRegisterWithItsPaymentAndDueDate) {
    // Register 7 already counts protocol 3; the journal's last entry is the invoice.
    fatturaSospesa(kAnno, 3, QDate(kAnno, 3, 1), 9, QDate(kAnno, 1, 5), {{"22", "100", "22"}}, "7");
    // The three due dates share customer and amount, so the amount can't decide between them. The
    // one to close must be picked by invoice number 15 together with 10/02.
    scadenza(15, QDate(kAnno, 3, 10), "1770"); // same number, another date
    scadenza(2, QDate(kAnno, 2, 12), "1770");  // the registration's protocol and date
    scadenza(15, QDate(kAnno, 2, 10), "1770"); // the invoice's
    // Read before the move, because the numbers expected for the three new entries are counted
    // from here.
    const qint32 ultimo = valore(QStringLiteral("SELECT MAX(NumDoc) FROM Articoli WHERE Anno = ?"), {kAnno}).toInt();

    const auto esito = giro();
    // The streamed text is evaluated only when the assertion fails. On success std::get for the
    // refusal isn't reached, so it can't throw for the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito)) << std::get<quendal::Rifiuto>(esito).messaggio.toStdString();
    const EsitoGiro& g = std::get<EsitoGiro>(esito);
    // The entries are numbered without gaps in the order reversal, registration, payment. The
    // order matters to whoever reads the mark: it points at the middle one, ultimo + 2.
    EXPECT_EQ(g.Storno, ultimo + 1);
    EXPECT_EQ(g.Registrazione, ultimo + 2);
    EXPECT_EQ(g.Pagamento, ultimo + 3);
    // Register 7 had reached protocol 3, so the new registration takes 4. The protocol 2 that the
    // invoice had in register 6 isn't carried over.
    EXPECT_EQ(g.NProt, 4);
    EXPECT_EQ(g.Righe, (QStringList{
                           QStringLiteral("Registraz.Storno : Articolo n. %1 EFFETTUATA").arg(ultimo + 1),
                           QStringLiteral("Registraz.IVA : N.Prot.4 - Articolo %1 EFFETTUATA").arg(ultimo + 2),
                           QStringLiteral("Registraz.Pagamento : Articolo n. %1 EFFETTUATA").arg(ultimo + 3),
                           QStringLiteral("Scadenzario : aggiornato"),
                       }));
    EXPECT_TRUE(g.Avvisi.isEmpty());

    // The reversal: every row of the invoice, negative on its own side.
    EXPECT_EQ(righe(g.Storno), (QStringList{
                                   QStringLiteral("100|ST|RIC|0||0.00|-1000.00|storno FT 15(iva sosp.)"),
                                   QStringLiteral("200|ST|RIC|0||0.00|-500.00|storno FT 15(iva sosp.)"),
                                   QStringLiteral("300|ST|IVAS|0||0.00|-270.00|storno FT 15(iva sosp.)"),
                                   QStringLiteral("400|ST|C01|0||-1770.00|0.00|storno FT 15(iva sosp.)"),
                               }));
    // The registration again, its VAT now on register 7's account.
    EXPECT_EQ(righe(g.Registrazione), (QStringList{
                                          QStringLiteral("100|17|RIC|3|22|0.00|1000.00|FT 15/10/02/2024 pagata"),
                                          QStringLiteral("200|17|RIC|3|10|0.00|500.00|FT 15/10/02/2024 pagata"),
                                          QStringLiteral("300|27|IVAV|4||0.00|270.00|FT 15/10/02/2024 pagata"),
                                          QStringLiteral("400|37|C01|5||1770.00|0.00|FT 15/10/02/2024 pagata"),
                                      }));
    // The payment debits the counter-account and credits the customer for 1770, which evens out
    // the customer's debit in the new registration. Its rows start at 500 although it is an entry
    // of its own.
    EXPECT_EQ(righe(g.Pagamento), (QStringList{
                                      QStringLiteral("500|PAG|CASSA|0||1770.00|0.00|pagam.FT 15(iva sosp.)"),
                                      QStringLiteral("600|PAG|C01|0||0.00|1770.00|pagam.FT 15(iva sosp.)"),
                                  }));
    // The new registration keeps the invoice's number and date, 15 of 10/02, while its
    // registration date is the payment date asked for, 20/05. Keeping the former is what lets the
    // comparison pair the entries of the two registers.
    EXPECT_EQ(
        valore(QStringLiteral("SELECT Riva || '/' || NProt || '/' || NFat || '/' || date(DtFat) || '/' || "
                              "date(Dt) || '/' || CREATOINAUTOMATICO FROM Articoli WHERE Anno = ? AND NumDoc = ?"),
               {kAnno, g.Registrazione})
            .toString(),
        QStringLiteral("7/4/15/2024-02-10/2024-05-20/1"));
    // The invoice is marked with the registration that moved it, its deferred-VAT flag untouched.
    EXPECT_EQ(valore(QStringLiteral("SELECT ArticoloGiroIva || '/' || Ep FROM Articoli WHERE Anno = ? AND NumDoc = ?"),
                     {kAnno, fattura})
                  .toString(),
              QStringLiteral("%1/0").arg(g.Registrazione));
    // Only the due date of the invoice's own number and date is closed.
    EXPECT_EQ(scadenze(), QStringLiteral("15|2024-03-10|10|1770.00|0.00\n"
                                         "2|2024-02-12|10|1770.00|0.00\n"
                                         "15|2024-02-10|30|1770.00|1770.00"));

    // Moved once, the invoice can no longer be picked.
    const auto ancora = giro();
    // The mark takes the invoice out of the search, so a repeated move gets the same answer as a
    // protocol that isn't there. The two-workstation test depends on this for the one that arrives
    // second.
    ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(ancora));
    EXPECT_EQ(std::get<quendal::Rifiuto>(ancora).messaggio, QStringLiteral("NON ESISTE L'ARTICOLO"));
}

// With the payment switched off, the reversal and the registration are still written, but the due
// date stays open in state 10 with nothing paid. Closing it goes with the payment, not with the
// change of register.
TEST_F(GiroSospIva, WithoutThePaymentOnlyTheTwoEntriesAreWritten) {
    scadenza(15, QDate(kAnno, 2, 10), "1770");
    datiGiro.RegistrazionePagamento = false;
    // The causal is emptied to show that it isn't required when no payment is to be written.
    datiGiro.Causale.clear();
    const auto esito = giro();
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito));
    EXPECT_EQ(std::get<EsitoGiro>(esito).Righe.size(), 2);
    // Zero stands for no payment entry, so a caller can tell it from an entry number.
    EXPECT_EQ(std::get<EsitoGiro>(esito).Pagamento, 0);
    EXPECT_EQ(scadenze(), QStringLiteral("15|2024-02-10|10|1770.00|0.00"));
}

TEST_F(GiroSospIva, AFailurePartWayLeavesNothingAndReleasesTheLock) {
    scadenza(15, QDate(kAnno, 2, 10), "1770");
    // Both files are recorded beforehand, since a rollback of the accounting archive alone would
    // leave the due date closed without a payment.
    const QString prima = dump();
    const QString scadenzePrima = scadenze();
    // The exception is thrown from the hook, inside the run, and must reach the caller as it is.
    // It mustn't be turned into a refusal, which would tell the user that the request was wrong
    // rather than that writing failed.
    EXPECT_THROW(giro([] { throw std::runtime_error("disco pieno"); }), std::runtime_error);
    EXPECT_EQ(dump(), prima);
    EXPECT_EQ(scadenze(), scadenzePrima);
    // The numbering lock is free again: the next run goes through.
    const auto esito = giro();
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito));
    EXPECT_TRUE(std::get<EsitoGiro>(esito).ScadenzaAggiornata);
}

// Each case spoils one thing in an otherwise good request and names the exact text of the refusal.
// An empty text means refused with no message of its own.
TEST_F(GiroSospIva, ARunThatCannotBeCompletedIsRefusedBeforeWritingAnything) {
    // prepara changes either the request or the archive and runs just before the move. The
    // functions capture the fixture, so they act on the current datiGiro.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        const char* messaggio;
    } casi[] = {
        {"no invoice picked", [this] { datiGiro.NProt = 0; }, ""},
        {"payment without counter-account", [this] { datiGiro.Contropartita.clear(); }, ""},
        {"unknown register", [this] { datiGiro.Riva = QStringLiteral("9"); },
         "impostare il registro iva delle fatture in sospensione iva pagate"},
        {"back to register 6", [this] { datiGiro.Riva = QStringLiteral("6"); },
         "impostare il registro iva delle fatture in sospensione iva pagate"},
        {"invoice of another year", [this] { datiGiro.AnnoFattura = kAnno - 1; }, "NON ESISTE L'ARTICOLO"},
        {"invoice without its VAT row",
         [this] {
             db->Execute(QStringLiteral("DELETE FROM Movimenti WHERE Anno = ? AND NumDoc = ? AND TIPORIGA = 4"),
                         {kAnno, fattura});
         },
         "la registrazione della fattura non ha la riga dell'iva o quella del cliente: giro non eseguito"},
    };
    // The request is put back before each case, but the archive isn't. The case that deletes the
    // VAT row therefore has to stay last: a case placed after it would run on an invoice already
    // broken and could be refused for that instead.
    const DatiGiro base = datiGiro;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        datiGiro = base;
        c.prepara();
        // Taken after prepara, so that the row deleted by the last case isn't mistaken for
        // something the move wrote.
        const QString prima = dump();
        const auto esito = giro();
        ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(esito));
        EXPECT_EQ(std::get<quendal::Rifiuto>(esito).messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_EQ(dump(), prima);
    }
}

// The invoice's amounts are in lire and the new entries must be in euro, at 1936.27 lire per euro.
// 1936270 gives exactly 1000.00, and 425979 gives 219.9998, which rounds to 220.00.
TEST_F(GiroSospIva, AnInvoiceOfALireYearIsMovedInEuro) {
    fatturaSospesa(2001, 4, QDate(2001, 11, 5), 40, QDate(2001, 11, 5), {{"22", "1936270", "425979"}});
    // The due date is already in euro. It is matched against the converted total, 1220.00, so a
    // move that compared the lire amount of 2362249 would leave it open.
    scadenza(40, QDate(2001, 11, 5), "1220");
    datiGiro.AnnoFattura = 2001;
    datiGiro.NProt = 4;
    const auto esito = giro();
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito));
    const EsitoGiro& g = std::get<EsitoGiro>(esito);
    // The entries are read from the working year although the invoice is of 2001: the year of the
    // invoice serves to find it, not to place the new registration.
    EXPECT_EQ(righe(g.Registrazione).join(u'\n'),
              QStringLiteral("100|17|RIC|3|22|0.00|1000.00|FT 40/05/11/2001 pagata\n"
                             "200|27|IVAV|4||0.00|220.00|FT 40/05/11/2001 pagata\n"
                             "300|37|C01|5||1220.00|0.00|FT 40/05/11/2001 pagata"));
    // The flag confirms that the due date was found by the date of 2001 and the euro amount
    // together.
    EXPECT_TRUE(g.ScadenzaAggiornata);
}

// Calls the closing of the due date directly, without a move around it. The cases fix the order of
// choice: first one open due date equal to the amount, then the open ones together if their sum is
// the amount, otherwise nothing.
TEST_F(GiroSospIva, TheDueDateClosedIsTheOneThatFitsTheAmount) {
    const QDate d(kAnno, 2, 10);
    const struct {
        const char* caso;
        // The rows to store before the call, in order, since the first of two equal ones is the
        // one expected to close. For 1770 the instalments 885 + 885 fit, while 885 + 800 = 1685
        // doesn't and leaves both open.
        std::vector<std::pair<const char*, const char*>> aperte; // amount, state
        bool aggiornata;
        const char* dopo;
    } casi[] = {
        {"already paid", {{"1770", "30"}}, false, "30"},
        {"another amount", {{"1700", "10"}}, false, "10"},
        {"two that fit: the first", {{"1770", "10"}, {"1770", "10"}}, true, "30 10"},
        {"instalments making the amount", {{"885", "10"}, {"885", "10"}}, true, "30 30"},
        {"instalments short of it", {{"885", "10"}, {"800", "10"}}, false, "10 10"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The cases use the same invoice number and date, so rows left from the case before would
        // join the search and change the sum.
        scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
        for (const auto& [importo, stato] : c.aperte)
            scadenza(15, d, importo, stato);
        // The returned flag and the stored states are checked separately. A call that answers
        // false must also leave the states as they were, "10 10" in the last case.
        EXPECT_EQ(vatregisters::AggiornaScadenzaPagata(*scad, QStringLiteral("C"), QStringLiteral("C01"), 15, d,
                                                       euro("1770")),
                  c.aggiornata);
        QStringList stati;
        auto rs = scad->OpenRecordSet(QStringLiteral("SELECT Stato FROM Scadenze ORDER BY Numero"), true);
        for (; !rs->Eof(); rs->MoveNext())
            stati << rs->value(QStringLiteral("Stato")).toString();
        rs->mClose();
        EXPECT_EQ(stati.join(u' '), QString::fromLatin1(c.dopo));
    }
}

// Sets up one invoice for each group that the report tells apart: paid this year, still waiting,
// and issued last year but paid this year.
TEST_F(GiroSospIva, TheComparisonSetsTheMovedInvoicesAgainstRegisterSeven) {
    // Another invoice of register 6 still unpaid, and one of last year paid this year.
    fatturaSospesa(kAnno, 5, QDate(kAnno, 4, 2), 21, QDate(kAnno, 4, 2), {{"22", "300", "66"}});
    // This entry takes protocol 1 of register 7 before the move is made, so the moved invoice gets
    // 2. The protocols expected in the printed lines below depend on this order.
    fatturaSospesa(kAnno, 1, QDate(kAnno, 1, 20), 88, QDate(kAnno - 1, 12, 1), {{"22", "200", "44"}}, "7");
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(giro()));

    const QString pdf = company.workDir() + QStringLiteral("/confronto.pdf");
    QStringList avvisi;
    {
        // The job lives in a block of its own so that it is finished and gone before the PDF is
        // read back.
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        // The fourth argument asks for the detail lines; the test without the detail passes false.
        // The function collects warnings, and none is expected because both registers agree on
        // invoice 15.
        vatregisters::StampaConfronto(ge, *db, job.job, true, [&](const QString& t) { avvisi << t; });
    }
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'\n').toStdString();
    const QStringList pagine = mpu_test::pdfPages(pdf, 4.2);
    // One page for each register: 6 on the first, 7 on the second.
    ASSERT_EQ(pagine.size(), 2);
    // Runs of spaces and line ends become single spaces, so the checks follow the order of the
    // printed text and not its column positions.
    const QString p1 = pagine[0].simplified(), p2 = pagine[1].simplified();
    // Invoice 15 paid and moved, invoice 21 still waiting: no payment date nor protocol of its own.
    EXPECT_TRUE(p1.contains(QStringLiteral("15 10/02/24 1.500,00 20/05/24 2 FT 15/10/02/2024 pagata 21 02/04/24 "
                                           "300,00 FT 21 Rossi FATTURE")))
        << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("FATTURE IN SOSPENSIONE IVA EMESSE NELL'ANNO 2024 MA CON IVA ESIGIBILE IN "
                                           "ANNI SUCCESSIVI 300,00 FATTURE IN SOSPENSIONE IVA EMESSE ED INCASSATE "
                                           "NELL'ANNO 2024 1.500,00")))
        << p1.toStdString();
    // On the register 7 page the registration date stands as the date of payment. Invoice 88,
    // dated 01/12/23 and registered on 20/01/24, is subtotalled with the earlier years, and
    // invoice 15 with the current one.
    EXPECT_TRUE(p2.contains(QStringLiteral("88 01/12/23 200,00 20/01/24 1 FT 88 Rossi anni precedenti 15 10/02/24 "
                                           "1.500,00 20/05/24 2 FT 15/10/02/2024 pagata anno")))
        << p2.toStdString();
    EXPECT_TRUE(
        p2.contains(QStringLiteral("FATTURE IN SOSPENSIONE EMESSE PRIMA DELL'ANNO 2024 MA INCASSATE NEL 2024 "
                                   "200,00 FATTURE IN SOSPENSIONE EMESSE ED INCASSATE NELL'ANNO 2024 1.500,00")))
        << p2.toStdString();
}

// Shows that invoices are paired by number and date and not by the mark: no move is made here, so
// invoice 15 of register 6 carries none, yet it is compared with the entry typed on register 7.
TEST_F(GiroSospIva, WithoutTheDetailTheComparisonPrintsItsTotalsAndTheDifferencesOnly) {
    // Invoice 15 registered on register 7 by hand, with another taxable amount.
    fatturaSospesa(kAnno, 1, QDate(kAnno, 5, 20), 15, QDate(kAnno, 2, 10), {{"22", "1400", "308"}}, "7");
    const QString pdf = company.workDir() + QStringLiteral("/totali.pdf");
    QStringList avvisi;
    {
        mpu_test::PdfJob job(pdf);
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        vatregisters::StampaConfronto(ge, *db, job.job, false, [&](const QString& t) { avvisi << t; });
    }
    // The same difference goes to the caller as one warning of three lines: the taxable amount in
    // register 6, the one in register 7, and the reason.
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("1.500,00\n1.400,00\nIMPONIBILE DIVERSO")});
    QStringList righe;
    // Blank lines are dropped and the rest is compared as a complete list, so a detail line
    // printed by mistake would fail the test.
    for (const QString& r : mpu_test::pdfPages(pdf, 4.2).join(u'\n').split(u'\n'))
        if (!r.simplified().isEmpty())
            righe << r.simplified();
    // The register 6 amount is the one counted as collected.
    EXPECT_EQ(righe,
              (QStringList{
                  QStringLiteral("----- fatture del registro iva 6 confrontate con registro iva 7 --------"),
                  QStringLiteral("1.500,00 1.400,00 IMPONIBILE DIVERSO"),
                  QStringLiteral("FATTURE IN SOSPENSIONE IVA EMESSE NELL'ANNO 2024 MA CON IVA ESIGIBILE IN ANNI "
                                 "SUCCESSIVI 0,00"),
                  QStringLiteral("FATTURE IN SOSPENSIONE IVA EMESSE ED INCASSATE NELL'ANNO 2024 1.500,00"),
                  QStringLiteral("================= fatture del registro iva 7 ================="),
                  QStringLiteral("FATTURE IN SOSPENSIONE EMESSE PRIMA DELL'ANNO 2024 MA INCASSATE NEL 2024 0,00"),
                  QStringLiteral("FATTURE IN SOSPENSIONE EMESSE ED INCASSATE NELL'ANNO 2024 1.400,00"),
              }));
}

// Two processes ask for the same move on one company. One must find the invoice already marked
// once its turn comes; if the check were made on data read before waiting, six entries could be
// written.
TEST_F(GiroSospIva, TwoWorkstationsMovingTheSameInvoiceMoveItOnce) {
    scadenza(15, QDate(kAnno, 2, 10), "1770");
    const qint32 ultimo = valore(QStringLiteral("SELECT MAX(NumDoc) FROM Articoli WHERE Anno = ?"), {kAnno}).toInt();
    // The helper starts the named disabled test twice and gives each process its identity through
    // kChi. An empty text is its answer when both ran well.
    ASSERT_EQ(testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneGiro.DISABLED_Sposta"), kChi),
              "");

    // Each process leaves a file named after its outcome and its identity. Sorting by name puts
    // "rifiutata" before "spostata" whichever process won, so the expected text doesn't depend on
    // the winner.
    const QStringList esiti = QDir(company.workDir()).entryList({QStringLiteral("giro-*")}, QDir::Files, QDir::Name);
    ASSERT_EQ(esiti.size(), 2) << esiti.join(u' ').toStdString();
    EXPECT_EQ(QStringList({esiti[0].section(u'-', 1, 1), esiti[1].section(u'-', 1, 1)}).join(u' '),
              QStringLiteral("rifiutata spostata"));
    // Three entries numbered one after the other, one mark, one due date closed.
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) || '/' || MIN(NumDoc) || '/' || MAX(NumDoc) FROM Articoli WHERE "
                                    "Anno = ? AND NumDoc > ?"),
                     {kAnno, ultimo})
                  .toString(),
              QStringLiteral("3/%1/%2").arg(ultimo + 1).arg(ultimo + 3));
    // The mark is the number of the registration, the second of the three entries, not that of the
    // reversal or the payment.
    EXPECT_EQ(
        valore(QStringLiteral("SELECT ArticoloGiroIva FROM Articoli WHERE Anno = ? AND NumDoc = ?"), {kAnno, fattura})
            .toInt(),
        ultimo + 2);
    EXPECT_EQ(scadenze(), QStringLiteral("15|2024-02-10|30|1770.00|1770.00"));
}

// A workstation of the test above: the move of the same invoice, started with the other's.
TEST(AltraPostazioneGiro, DISABLED_Sposta) {
    // This body runs in a process of its own. The DISABLED_ prefix keeps it out of an ordinary
    // run, where the company and the markers it needs wouldn't be there.
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    // The archives are opened before reporting ready, so that what the two processes do at the
    // same time is the move and not their start-up.
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
    const auto esito = vatregisters::EseguiGiro(ge, *db, *db, *scad, giroFattura());
    const auto* rifiuto = std::get_if<quendal::Rifiuto>(&esito);
    // Losing is a valid outcome, but only with this message. A refusal for another reason would
    // fail here, in the process where it happened.
    if (rifiuto) {
        EXPECT_EQ(rifiuto->messaggio, QStringLiteral("NON ESISTE L'ARTICOLO"));
    }
    // Written after the move has returned, so the name tells a settled outcome. The other process
    // may still be running at this point.
    testing_support::touchFile(testing_support::otherMarkers() +
                               (rifiuto ? QStringLiteral("/giro-rifiutata-") : QStringLiteral("/giro-spostata-")) +
                               chi);
    scad->mClose();
    db->mClose();
    ge.ChiudeArchiviDitta();
}

// February printed in final form on register 7 (its stored range 1..0): a transfer dated 25/02 is refused as a
// document of that date is, and writes nothing; March is still open.
TEST_F(GiroSospIva, ATransferIntoAPeriodPrintedInFinalIsRefusedAsADocumentIs) {
    // The range 1..0 is empty, so no protocol can fall inside it. The refusal must therefore come
    // from the period marked as final and not from a comparison of protocols.
    db->Execute(QStringLiteral("INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, DaNProt, AaNprot, "
                               "Definitivo) VALUES (?, '7', '', '02', 1, 0, 1)"),
                {kAnno});
    const int articoli = valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt();
    datiGiro.Dt = QDate(kAnno, 2, 25);
    const auto esito = giro();
    ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(esito));
    EXPECT_EQ(std::get<quendal::Rifiuto>(esito).messaggio,
              QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul registro iva"));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), articoli);
    // The mark must still be 0: an invoice marked without its new registration could not be picked
    // again.
    EXPECT_EQ(valore(QStringLiteral("SELECT ArticoloGiroIva FROM Articoli WHERE NumDoc = ?"), {fattura}).toInt(), 0);

    // The first day after the closed month is accepted, which fixes the edge of the check. It also
    // shows that the refusal above left nothing that blocks a new attempt.
    datiGiro.Dt = QDate(kAnno, 3, 1);
    EXPECT_TRUE(std::holds_alternative<EsitoGiro>(giro()));
}

// With the closing entries of the working year stored, the transfer asks first with nothing held: No writes
// nothing, Yes writes it all, and a caller with nobody to ask is refused and told why.
TEST_F(GiroSospIva, ATransferIntoAClosedYearAsksFirst) {
    // One entry on 31/12 with code 92 in CREATOINAUTOMATICO is enough for the year to count as
    // closed here; it needs no rows.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (?, 900, ?, 92)"),
                {kAnno, QDate(kAnno, 12, 31)});
    // arg replaces both places marked %1, so one call fills in the year twice.
    const QString domanda = QStringLiteral("Le scritture di chiusura dell'anno %1 sono già state registrate: questa "
                                           "registrazione ne cambia i saldi e la "
                                           "chiusura dell'anno %1 dovrà essere eseguita di nuovo.\nRegistro comunque ?")
                                .arg(kAnno);
    // Three callers are told apart because an unanswered question and a No end in the same way but
    // with different texts: the former needs an explanation, while the latter was the user's own
    // choice.
    enum class Chi { Nessuno, No, Si };
    const struct {
        const char* nome;
        Chi chi;
        const char* rifiuto; // nullptr: moved
    } casi[] = {
        {"nobody to ask", Chi::Nessuno,
         "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
         "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nLa registrazione non è stata salvata."},
        {"answer No", Chi::No, ""},
        {"answer Yes", Chi::Si, nullptr},
    };
    // The order matters: the first two cases write nothing and leave the invoice free for the
    // last, which moves it.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const int articoli = valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt();
        QStringList chieste;
        // Left empty for the case with nobody to ask. An empty std::function is how the caller
        // says so.
        std::function<bool(const QString&)> chiede;
        if (c.chi != Chi::Nessuno)
            chiede = [&](const QString& q) {
                chieste << q;
                return c.chi == Chi::Si;
            };
        const auto esito = vatregisters::EseguiGiro(ge, *db, *db, *scad, datiGiro, {}, chiede);
        // The question is put exactly once when there is someone to answer, and with its full
        // text.
        EXPECT_EQ(chieste, c.chi == Chi::Nessuno ? QStringList() : QStringList{domanda});
        ASSERT_EQ(std::holds_alternative<quendal::Rifiuto>(esito), c.rifiuto != nullptr);
        if (c.rifiuto) {
            EXPECT_EQ(std::get<quendal::Rifiuto>(esito).messaggio, QString::fromUtf8(c.rifiuto));
        }
        // Either the three entries of a complete move are added or the count stays as it was.
        EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Articoli")).toInt(), articoli + (c.rifiuto ? 0 : 3));
    }
}

// An invoice of last year, whose closing entries are stored, moved into this open year: its mark changes no balance
// of that year, so nothing is asked and the move goes through.
TEST_F(GiroSospIva, AnInvoiceOfAClosedYearIsMovedWithoutAsking) {
    // Stored before the closing entry numbered 900, so its own number follows on from the earlier
    // entries of that year.
    const qint32 vecchia =
        fatturaSospesa(kAnno - 1, 5, QDate(kAnno - 1, 11, 5), 30, QDate(kAnno - 1, 11, 4), {{"22", "100", "22"}});
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (?, 900, ?, 92)"),
                {kAnno - 1, QDate(kAnno - 1, 12, 31)});
    datiGiro.AnnoFattura = kAnno - 1;
    datiGiro.NProt = 5;
    QStringList chieste;
    // The answer would be No, so a question asked by mistake would also stop the move and not just
    // show up in the list.
    const auto esito = vatregisters::EseguiGiro(ge, *db, *db, *scad, datiGiro, {}, [&](const QString& q) {
        chieste << q;
        return false;
    });
    EXPECT_TRUE(chieste.isEmpty()) << chieste.join(u'\n').toStdString();
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito)) << std::get<quendal::Rifiuto>(esito).messaggio.toStdString();
    // The mark is written on the row of the closed year, but the number in it belongs to an entry
    // of the working year.
    EXPECT_EQ(valore(QStringLiteral("SELECT ArticoloGiroIva FROM Articoli WHERE Anno = ? AND NumDoc = ?"),
                     {kAnno - 1, vecchia})
                  .toInt(),
              std::get<EsitoGiro>(esito).Registrazione);
}

// The final print of February on another workstation while three paid invoices are moved here to register 7 with the
// date 25/02, one after another, the print let go before, between or after them: a transfer either lands inside
// February's stored range of register 7 (it was committed before the print read its ranges under the lock) or is
// refused as a document would be; never after the print, outside its range.
const char* const kStampa = "GIRO_SOSP_STAMPA";

TEST_F(GiroSospIva, TransfersDuringTheFinalPrintOfFebruaryLandInsideItsRangeOrAreRefused) {
    // The print run by the other process needs these two templates in the company's folder.
    for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                    company.iniDir() + u'/' + QLatin1String(t));
    // With the fixture's invoice this makes protocols 2, 3 and 4 of register 6, one for each
    // transfer of a round.
    fatturaSospesa(kAnno, 3, QDate(kAnno, 2, 13), 16, QDate(kAnno, 2, 11), {{"22", "100", "22"}});
    fatturaSospesa(kAnno, 4, QDate(kAnno, 2, 14), 17, QDate(kAnno, 2, 12), {{"22", "200", "44"}});
    // A copy to start each round from. It is made after the archives are closed, so that the file
    // copied is complete and not in use.
    const QString prima = company.workDir() + QStringLiteral("/prima.mdb");
    scad->mClose();
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), prima));
    constexpr int kGiri = 8;
    int rifiutati = 0, dentro = 0;
    for (int turno = 0; turno < kGiri; ++turno) {
        SCOPED_TRACE(turno);
        // Both markers must be gone when a round begins: waiting for a file that already exists
        // ends at once, and the print would start without being let go.
        ASSERT_TRUE(testing_support::startRoundFrom(company, prima, {QStringLiteral("pronto"), QStringLiteral("via")}));
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        QObject owner;
        QProcess* altra = testing_support::startOtherWorkstation(
            &owner, QStringLiteral("AltraPostazioneGiro.DISABLED_StampaDefinitivaDiFebbraio"),
            testing_support::companyEnvironment(company));
        ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/pronto"), 120000))
            << altra->readAll().toStdString();
        // The print is let go before the first transfer, or after the first, second or third.
        const int primaDellaStampa = turno % 4;
        int fatti = 0;
        for (qint32 nprot : {2, 3, 4}) {
            if (fatti++ == primaDellaStampa)
                testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
            datiGiro.NProt = nprot;
            datiGiro.Dt = QDate(kAnno, 2, 25);
            // The payment is left out, since what is being watched is the protocol the
            // registration takes in February.
            datiGiro.RegistrazionePagamento = false;
            const auto esito = giro();
            if (const auto* r = std::get_if<quendal::Rifiuto>(&esito)) {
                EXPECT_EQ(
                    r->messaggio,
                    QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul registro iva"));
                ++rifiutati;
            }
            // The pause grows from 0 to 105 ms over the eight rounds, so the transfers fall at
            // different moments of the print.
            QThread::msleep(static_cast<unsigned long>(15 * turno)); // among the print's steps
        }
        // Needed when the loop didn't release the print, or the other process would wait until its
        // limit. In the other rounds the marker is already there and this changes nothing.
        testing_support::touchFile(company.workDir() + QStringLiteral("/via"));
        ASSERT_TRUE(altra->waitForFinished(120000));
        ASSERT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();
        // Counts the transfers that were committed, to be compared below with those whose protocol
        // lies in the range stored by the print. When the print comes first, both are 0.
        const int febbraio =
            valore(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Riva = '7' AND Dt >= '2024-02-01' AND Dt < "
                                  "'2024-03-01'"))
                .toInt();
        const int nelRange = valore(QStringLiteral("SELECT COUNT(*) FROM Articoli a JOIN UltProtStRegIva u ON u.riva = "
                                                   "a.Riva AND u.ANNO = a.Anno AND u.MeseTrimestre = '02' WHERE "
                                                   "a.Riva = '7' AND a.Dt >= '2024-02-01' AND a.Dt < '2024-03-01' AND "
                                                   "a.NProt BETWEEN u.DaNProt AND u.ULTPROTST"))
                                 .toInt();
        EXPECT_EQ(nelRange, febbraio) << "a transfer of February outside the stored range";
        dentro += nelRange;
        // The files are closed before the next round puts the copy back in their place.
        scad->mClose();
        db->mClose();
        ge.ChiudeArchiviDitta();
    }
    // How the 24 transfers divide depends on timing, so the split is printed and not checked. Only
    // their sum is.
    std::cout << "transfers inside the range: " << dentro << ", refused: " << rifiutati << std::endl;
    EXPECT_EQ(dentro + rifiutati, 3 * kGiri);
    // Opened again because TearDown closes these archives and expects them to be there.
    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
}

TEST(AltraPostazioneGiro, DISABLED_StampaDefinitivaDiFebbraio) {
    testing_support::UnattendedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    const QString segni = testing_support::otherMarkers();
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        // The period objects and the print job sit in an inner block, so they are gone before db
        // is closed.
        vatregisters::Liquidazione liq(ge, *db, [](const QString&) {});
        ASSERT_TRUE(liq.impostaPeriodo(QStringLiteral("02")));
        ASSERT_FALSE(liq.confermaPeriodo());
        // Answers in place of the user: yes to each question and each date, so nothing stops the
        // print while the transfers run. Warnings go to the error stream, which helps when a round
        // fails.
        vatregisters::Interlocutore chi;
        chi.avvisa = [](const QString& t) { std::cerr << "avviso: " << t.toStdString() << std::endl; };
        chi.chiede = [](const QString&) { return true; };
        chi.dataAmmessa = [](const QDate&) { return true; };
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(segni + QStringLiteral("/febbraio.pdf")));
        shell::HostStampa host(ge);
        Mpu st;
        st.setNonAproPdf(true);
        ASSERT_TRUE(st.ConfermaStampa(false, &host, true));
        // Ready is reported only after the period and the printer are settled. What then runs
        // against the transfers is the final print itself.
        testing_support::touchFile(segni + QStringLiteral("/pronto"));
        ASSERT_TRUE(testing_support::waitForFile(segni + QStringLiteral("/via"), 120000));
        // If the print ends in another way this process exits with an error, and the round fails
        // on its exit code.
        ASSERT_EQ(vatregisters::EseguiStampa(
                      ge, *db, liq, st, vatregisters::OpzioniStampa{.AnnoPagine = 2024, .NPag = 1, .Ventilazione = {}},
                      vatregisters::DatiLiquidazione{}, vatregisters::OpzioniRegistrazioni{}, chi),
                  vatregisters::EsitoStampa::Definitiva);
    }
    db->mClose();
}

} // namespace

namespace {

// Carries the path of the other company's archive to the process that is going to be killed.
const char* const kAltroArchivio = "GIRO_ALTRO_ARCHIVIO";

// The program started again on the company: opened as the main program opens it, with what it puts right at each
// opening, and the other company's archive open beside the company's for a giro.
struct Programma {
    // Both the folder and the opening handlers must be in place before the company is opened,
    // because the work on moves left half done happens during the opening. If that fails, the
    // three archives stay null and aperta stays false.
    Programma(const testing_support::TempCompany& company, const QString& altro) {
        g.DirIni = company.programIniDir();
        CollegaAperturaDitta(g, &finestra);
        aperta = quendal::ApriDitta(g, company.name(), {});
        if (!aperta)
            return;
        a = g.E().OpenDatabase(g.Db(QStringLiteral("contabilita")), &g);
        // Opened through the same engine as the company's own archive, since one move writes to
        // both.
        x = g.E().OpenDatabase(altro, &g);
        sc = g.E().OpenDatabase(g.Db(QStringLiteral("scadenzario")), &g);
    }
    ~Programma() {
        // The pointers are tested because a failed opening leaves them null.
        for (Mdb* d : {a.get(), x.get(), sc.get()})
            if (d)
                d->mClose();
        g.ChiudeArchiviDitta();
    }
    // The second archive is the other company's, where the invoice is looked up and marked;
    // entries and due date go to this one.
    std::variant<quendal::Rifiuto, EsitoGiro> giro() { return vatregisters::EseguiGiro(g, *a, *x, *sc, giroFattura()); }

    // Declared before the archives, so they are destroyed before the engine they were opened with.
    Globale g;
    QObject finestra;
    bool aperta = false;
    std::unique_ptr<Mdb> a, x, sc;
};

// The invoice lies in the archive of company "Altra", of the same VAT number, in a folder of its own: the move
// commits this company's folder and then the other's.
class GiroDaAltraDitta : public GiroSospIva {
protected:
    void SetUp() override {
        GiroSospIva::SetUp();
        // The due date stays with this company, although the invoice lies in the other's archive.
        scadenza(15, QDate(kAnno, 2, 10), "1770");
        const QString cartella = company.workDir() + QStringLiteral("/Altra");
        altro = cartella + QStringLiteral("/Cont32.mdb");
        ASSERT_TRUE(QDir().mkpath(cartella));
        // The copy is made while the invoice is still here, and the deletes that follow remove it
        // from this side. It ends up in the other archive alone, under the same entry number.
        ASSERT_TRUE(QFile::copy(company.accountingDbPath(), altro));
        for (const char* sql : {"DELETE FROM Movimenti WHERE Anno = ? AND NumDoc = ?",
                                "DELETE FROM Articoli WHERE Anno = ? AND NumDoc = ?"})
            db->Execute(QString::fromLatin1(sql), {kAnno, fattura});
        for (const QString& ini : {company.companyIniPath(), company.programIniDir() + QStringLiteral("/Altra.ini")})
            ASSERT_TRUE(platform::IniFile(ini).write(QStringLiteral("config"), QStringLiteral("piva"),
                                                     QStringLiteral("01234567890")));
        ASSERT_TRUE(platform::IniFile(company.programIniDir() + QStringLiteral("/Altra.ini"))
                        .write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QStringLiteral("Cont32.mdb")));
        // Taken after the invoice has been removed. Entries above this number are the ones a move
        // has written, and three are expected.
        primo = valore(QStringLiteral("SELECT COALESCE(MAX(NumDoc), 0) FROM Articoli WHERE Anno = ?"), {kAnno}).toInt();
        // Nothing of the company stays open here: each crash point puts its files back under the open connections.
        scad->mClose();
        db->mClose();
        ge.ChiudeArchiviDitta();
    }

    // Starts this same test program on the disabled giro and ends it at crash point n. The path of
    // the other archive travels with the company's environment.
    testing_support::CrashRun giroUcciso(int n) {
        QList<std::pair<QString, QString>> ambiente;
        const auto e = testing_support::companyEnvironment(company);
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            ambiente.append({it.key(), it.value()});
        ambiente.append({QString::fromLatin1(kAltroArchivio), altro});
        return testing_support::runToCrashPoint(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=GiroUcciso.DISABLED_*")},
            company.workDir(), n, 120000, ambiente);
    }

    // What the two archives hold of the move, read as a new program would find them.
    struct Stato {
        // giriDaMarcare counts the moves recorded in this archive whose mark isn't yet confirmed,
        // and marca is what the other archive really holds. The two together tell between which
        // steps a run was stopped.
        int registrazioni = 0, scritti = 0, giriDaMarcare = 0, giri = 0, chiuse = 0;
        qint32 registrazione = 0, marca = 0;
    };
    // Uses a bare engine instead of opening the company, as the opening would complete the pending
    // mark and hide what the kill had left.
    Stato stato() {
        Stato st;
        MEngine e;
        auto a = e.OpenDatabaseKey(company.accountingDbPath(), {});
        auto x = e.OpenDatabaseKey(altro, {});
        auto sc = e.OpenDatabaseKey(company.dueDateDbPath(), {});
        // No record and a NULL both read as 0. MAX over no rows is NULL, so registrazione is 0
        // when the invoice hasn't been moved.
        const auto uno = [](Mdb& d, const char* sql, const QVariantList& par = {}) {
            auto rs = d.OpenRecordSet(QString::fromLatin1(sql), par, true);
            const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
            rs->mClose();
            return v.toInt();
        };
        st.registrazioni = uno(*a, "SELECT COUNT(*) FROM Articoli WHERE Riva = '7' AND NFat = 15");
        st.registrazione = uno(*a, "SELECT MAX(NumDoc) FROM Articoli WHERE Riva = '7' AND NFat = 15");
        st.scritti = uno(*a, "SELECT COUNT(*) FROM Articoli WHERE Anno = ? AND NumDoc > ?", {kAnno, primo});
        st.giri = uno(*a, "SELECT COUNT(*) FROM GiriIva");
        st.giriDaMarcare = uno(*a, "SELECT COUNT(*) FROM GiriIva WHERE Marcata = 0");
        st.marca = uno(*x, "SELECT ArticoloGiroIva FROM Articoli WHERE Anno = ? AND NumDoc = ?", {kAnno, fattura});
        st.chiuse = uno(*sc, "SELECT COUNT(*) FROM Scadenze WHERE Stato = '30'");
        for (Mdb* d : {a.get(), x.get(), sc.get()})
            d->mClose();
        return st;
    }

    // The company's opening as the program makes it, then the same giro again: whatever a kill left, the invoice is
    // moved once and marked once, and a mark the kill left to complete is told once.
    void aperturaEGiro(int n) {
        const Stato prima = stato();
        // True when this company's commit went through and the other's didn't. If the mark is
        // there and only its confirmation is missing, the opening must still settle the record,
        // but there is nothing to tell the user.
        const bool daCompletare = prima.giriDaMarcare > 0 && prima.marca == 0;
        if (daCompletare) {
            ++completate;
            dialogs.expectMessage(QStringLiteral("La fattura in sospensione iva n. 15 del 10/02/2024 della ditta "
                                                 "Altra era stata girocontata con la registrazione n. %1 del 2024, ma "
                                                 "il programma si è chiuso prima di segnarla come girocontata nel suo "
                                                 "archivio: ora è segnata.")
                                      .arg(prima.registrazione));
        }
        {
            Programma p(company, altro);
            ASSERT_TRUE(p.aperta) << "crash point " << n;
            const auto esito = p.giro();
            // A move that was committed before the kill must be refused now; one that wasn't must
            // go through. Both ways lead to the same final state checked below.
            if (prima.registrazioni > 0) {
                ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(esito)) << "crash point " << n << ": moved again";
                EXPECT_EQ(std::get<quendal::Rifiuto>(esito).messaggio, QStringLiteral("NON ESISTE L'ARTICOLO"))
                    << "crash point " << n;
            } else {
                EXPECT_TRUE(std::holds_alternative<EsitoGiro>(esito)) << "crash point " << n;
            }
        }
        EXPECT_EQ(dialogs.pending(), 0u) << "crash point " << n << ": the completed mark was not told";
        const Stato dopo = stato();
        EXPECT_EQ(dopo.registrazioni, 1) << "crash point " << n;
        EXPECT_EQ(dopo.scritti, 3) << "crash point " << n << ": the reversal, the registration, the payment";
        // This equality would also hold as 0 = 0 if nothing had been moved, so it has to be read
        // together with the count of one registration above.
        EXPECT_EQ(dopo.marca, dopo.registrazione) << "crash point " << n;
        EXPECT_EQ(dopo.giri, 1) << "crash point " << n;
        EXPECT_EQ(dopo.giriDaMarcare, 0) << "crash point " << n;
        EXPECT_EQ(dopo.chiuse, 1) << "crash point " << n;
    }

    QString altro;
    qint32 primo = 0;
    // Counts the kills that fell between the two commits, so that the walk can prove it met that
    // case at all.
    int completate = 0;
};

TEST_F(GiroDaAltraDitta, AGiroKilledAnywhereIsMovedOnceAndMarkedOnceAfterTheOpeningAndASecondGiro) {
    // Taken after SetUp has closed the archives. Both folders are needed, because a move changes
    // files in each.
    const testing_support::FolderSnapshot ditta(company.companyDir()), altra(QFileInfo(altro).path());
    const int punti = testing_support::walkCrashPoints(
        [&](int n) {
            // Each crash point starts from the same two folders. Restoring only one would pair a
            // moved invoice with an archive that doesn't know about it.
            ditta.restore();
            altra.restore();
            return giroUcciso(n);
        },
        [&](int n) { aperturaEGiro(n); });
    EXPECT_GT(punti, 0);
    EXPECT_GT(completate, 0) << "no kill fell between the two companies' commits";
    const Stato fine = stato();
    EXPECT_EQ(fine.registrazioni, 1);
    EXPECT_EQ(fine.marca, fine.registrazione);
    EXPECT_EQ(fine.giriDaMarcare, 0) << "the run that finished noted its mark";
}

// A move recorded here whose invoice was marked by another registration in its archive, or is no longer there: told
// once at the next opening, and never moved again.
TEST_F(GiroDaAltraDitta, ARecordedMoveWhoseInvoiceWasMarkedOtherwiseIsToldOnceAndNotMovedAgain) {
    {
        Programma p(company, altro);
        ASSERT_TRUE(p.aperta);
        ASSERT_TRUE(std::holds_alternative<EsitoGiro>(p.giro()));
        // As a program ended between the two commits leaves it, then another registration's mark put there.
        p.a->Execute(QStringLiteral("UPDATE GiriIva SET Marcata = 0"));
        // With the record set back to unconfirmed and a foreign number in the mark, the next
        // opening finds a move to complete whose place is already taken.
        p.x->Execute(QStringLiteral("UPDATE Articoli SET ArticoloGiroIva = 99 WHERE NumDoc = ?"), {fattura});
    }
    const Stato prima = stato();
    dialogs.expectMessage(QStringLiteral("La fattura in sospensione iva n. 15 del 10/02/2024 della ditta Altra, "
                                         "girocontata con la registrazione n. %1 del 2024, risulta girocontata nel "
                                         "suo archivio con la registrazione n. 99: controllare le due registrazioni.")
                              .arg(prima.registrazione));
    // One message is scripted for two openings: the first has to tell it, and the second has to
    // find the record settled.
    for (int volta = 0; volta < 2; ++volta) {
        // The temporary is destroyed within the statement, so the company is closed again before
        // the next opening.
        ASSERT_TRUE(Programma(company, altro).aperta);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(stato().giriDaMarcare, 0);
    EXPECT_EQ(stato().marca, 99) << "another registration's mark is not overwritten";

    // Its mark taken away by hand: the record here still refuses a second move.
    {
        // Done without opening the company, so nothing reacts to the change before the move is
        // tried.
        MEngine e;
        auto x = e.OpenDatabaseKey(altro, {});
        x->Execute(QStringLiteral("UPDATE Articoli SET ArticoloGiroIva = 0 WHERE NumDoc = ?"), {fattura});
        x->mClose();
    }
    {
        Programma p(company, altro);
        ASSERT_TRUE(p.aperta);
        const auto esito = p.giro();
        ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(esito));
        // The text differs from the usual one because the invoice looks free in its own archive:
        // the refusal comes from the record kept here. Protocol 1 is the first one of register 7,
        // which had no entries before.
        EXPECT_EQ(std::get<quendal::Rifiuto>(esito).messaggio,
                  QStringLiteral("La fattura n. 15 del 10/02/2024 è già stata girocontata sul registro iva 7 con la "
                                 "registrazione n. %1 del 2024 (protocollo 1): giro non eseguito.")
                      .arg(prima.registrazione));
    }
    EXPECT_EQ(stato().registrazioni, 1);
}

// The giro a walk kills, as the window runs it, but with the other company's archive opened before this company's:
// the order the files were opened in decides nothing.
TEST(GiroUcciso, DISABLED_Giro) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    // Opened ahead of the company's own archives, unlike in Programma, so both opening orders are
    // exercised on the same kind of move.
    auto altro = ge.E().OpenDatabase(qEnvironmentVariable(kAltroArchivio), &ge);
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    auto scad = ge.E().OpenDatabase(ge.Db(QStringLiteral("scadenzario")), &ge);
    const auto esito = vatregisters::EseguiGiro(ge, *db, *altro, *scad, giroFattura());
    // Reached only when no kill stopped the process earlier, so the checks from here on concern a
    // run that completes.
    ASSERT_TRUE(std::holds_alternative<EsitoGiro>(esito)) << std::get<quendal::Rifiuto>(esito).messaggio.toStdString();
    EXPECT_TRUE(std::get<EsitoGiro>(esito).Avvisi.isEmpty());
    for (Mdb* d : {altro.get(), scad.get(), db.get()})
        d->mClose();
    ge.ChiudeArchiviDitta();
}

} // namespace
