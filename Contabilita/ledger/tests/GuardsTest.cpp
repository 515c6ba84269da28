// Date and register guards, the VAT number and fiscal code check, the payment-code helpers and the settings flag.
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include "platform/Dialogs.h"

namespace {

using namespace ledger_test;

// cm is constructed before SetUp gives ge its paths and year, so Creamov has to read ge when a
// method is called and not copy its values in the constructor.
class Guards : public LedgerFixture {
protected:
    ledger::Creamov cm{ge};
};

// APE marks a definitive opening and APEX a provisional one. No opening, or only a definitive one,
// gives an empty text; only a provisional one gives a label; both together give an error text and
// also a message.
TEST_F(Guards, TestSaldiAperturaTellsProvisionalAndMixedOpenings) {
    EXPECT_EQ(cm.TestSaldiApertura(*db), QString());
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Causale) VALUES (2024, 1, 'APE')"));
    EXPECT_EQ(cm.TestSaldiApertura(*db), QString());
    // The APE row has to go first, or the APEX row would already produce the mixed case.
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Causale) VALUES (2024, 1, 'APEX')"));
    EXPECT_EQ(cm.TestSaldiApertura(*db), QStringLiteral("Saldi apertura provvisori"));
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Causale) VALUES (2024, 2, 'APE')"));
    dialogs.expectMessage(QStringLiteral("attenzione ci sono saldi di apertura sia provvisori che definitivi: è "
                                         "necessario eliminare quelli provvisori"));
    EXPECT_EQ(cm.TestSaldiApertura(*db), QStringLiteral("Errore: apertura provvisoria+definitiva"));
}

// True means the date is refused. With the second argument true the user chooses, and answering No
// refuses the date; with false the user is merely told and the date is accepted.
TEST_F(Guards, ControlloAnnoDataAsksOrWarnsOutsideTheYear) {
    const QString testo = QStringLiteral("Attenzione : la data registrazione contabile è relativa ad un anno diverso "
                                         "da 2024");
    dialogs.expectMessage(testo + QStringLiteral("\nProseguo ugualmente"), platform::Answer::Yes);
    EXPECT_FALSE(cm.ControlloAnnoData(QDate(2023, 12, 31), true, 2024));
    dialogs.expectMessage(testo, platform::Answer::No);
    EXPECT_TRUE(cm.ControlloAnnoData(QDate(2023, 12, 31), true, 2024));
    // The preselected button is the one that refuses, so a hasty confirmation does not let the
    // wrong year through.
    EXPECT_EQ(dialogs.messages().back().defaultButton, 1); // No
    dialogs.expectMessage(testo);
    EXPECT_FALSE(cm.ControlloAnnoData(QDate(2023, 12, 31), false, 2024));
    EXPECT_FALSE(cm.ControlloAnnoData(QDate(2024, 3, 15), true, 0));
    // Three messages for four calls: the last call, whose date lies in 2024, must have been
    // silent.
    EXPECT_EQ(dialogs.messages().size(), 3u);
}

// A caller that is no window is asked and told in the window's place; no dialog is shown.
TEST_F(Guards, AnAutomaticCallerIsAskedAndToldInsteadOfTheUser) {
    // The interlocutor made by chi() points back to this object, which therefore has to be
    // declared before automatico and outlive it.
    Ascoltatore a;
    // A negative answer to the year question makes ControlloAnnoData return true below.
    a.risposta = false;
    const ledger::Creamov automatico(ge, a.chi());
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Causale) VALUES (2024, 1, 'APEX'), (2024, 2, "
                               "'APE')"));
    db->Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES ('2024-06-30')"));
    EXPECT_TRUE(automatico.ControlloAnnoData(QDate(2023, 12, 31), true, 2024));
    EXPECT_EQ(automatico.TestSaldiApertura(*db), QStringLiteral("Errore: apertura provvisoria+definitiva"));
    EXPECT_TRUE(automatico.DataAntecedenteLibroGiornale(*db, QDate(2024, 6, 29)));
    // ControllaPartitaIva and Arrotonda are called without an object, so the listener given to
    // automatico does not reach them and has to be passed with the call.
    EXPECT_FALSE(ledger::Creamov::ControllaPartitaIva(QStringLiteral("1234"), a.chi(), QStringLiteral("C0012")));
    EXPECT_EQ(ledger::Creamov::Arrotonda(M("5"), 2, 7, a.chi()), M("5"));
    // One entry for each of the five calls, in call order. Only the year check asks for a
    // decision, so it alone carries the question prefix.
    EXPECT_EQ(
        a.sentito,
        (QStringList{QStringLiteral("? Attenzione : la data registrazione contabile è relativa ad un anno diverso "
                                    "da 2024\nProseguo ugualmente"),
                     QStringLiteral("attenzione ci sono saldi di apertura sia provvisori che definitivi: è "
                                    "necessario eliminare quelli provvisori"),
                     QStringLiteral("data registrazione contabile antecedente all'ultima data già stampata su "
                                    "libro giornale"),
                     QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva "
                                    "estera)\n su conto C0012"),
                     QStringLiteral("funz.Arrotonda : Arr_1Sup_2Inf_3EccessoDifetto errato")}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Both bounds, 1980 and 2999, are inclusive. An invalid QVariant, meaning no year at all, is
// accepted, whereas a QVariant holding a null string is a value that is no year and is refused.
TEST_F(Guards, AnnoValidoAcceptsTheSystemsYears) {
    const std::pair<QVariant, bool> cases[] = {{1979, false}, {1980, true},       {2999, true},
                                               {3000, false}, {QVariant(), true}, {QString(), false}};
    for (const auto& [anno, valido] : cases)
        EXPECT_EQ(ledger::Creamov::AnnoValido(anno), valido) << anno.toString().toStdString();
}

TEST_F(Guards, DataAntecedenteLibroGiornaleRefusesOnlyDatesBeforeTheLastPrint) {
    // While the journal has never been printed there is no last date to compare with, so even a
    // date in 2000 passes.
    EXPECT_FALSE(cm.DataAntecedenteLibroGiornale(*db, QDate(2000, 1, 1)));
    db->Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES ('2024-06-30')"));
    dialogs.expectMessage(QStringLiteral("data registrazione contabile antecedente all'ultima data già stampata su "
                                         "libro giornale"));
    EXPECT_TRUE(cm.DataAntecedenteLibroGiornale(*db, QDate(2024, 6, 29)));
    // The comparison is strict: the day of the last print itself is still open for posting.
    EXPECT_FALSE(cm.DataAntecedenteLibroGiornale(*db, QDate(2024, 6, 30)));
    EXPECT_FALSE(cm.DataAntecedenteLibroGiornale(*db, QDate(2024, 7, 1)));
    dialogs.expectMessage(QStringLiteral("antecedente")); // not a date: the empty date
    EXPECT_TRUE(cm.DataAntecedenteLibroGiornale(*db, QStringLiteral("abc")));
}

// The date tested, 15 May 2024, falls in month 05 and in quarter T2. IvaTrimestrale decides which
// of the two keys is looked up in ChiusureIva, so T2 blocks the date only for a quarterly company
// and 05 only for a monthly one.
TEST_F(Guards, ControlloDataRegistroIvaChecksTheLastInvoiceAndTheSettledPeriod) {
    struct Case {
        const char* name;
        bool trimestrale;
        const char* chiuso;
        bool rifiuta;
    } cases[] = {{"quarter settled", true, "T2", true},
                 {"month settled", false, "05", true},
                 {"only the quarter settled, monthly VAT", false, "T2", false},
                 {"other month settled", false, "04", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settled periods of the previous case would otherwise still block the date in this one.
        db->Execute(QStringLiteral("DELETE FROM ChiusureIva"));
        db->Execute(QStringLiteral("UPDATE ANNI SET IvaTrimestrale = ? WHERE Anno = 2024"), {c.trimestrale});
        db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, ?)"),
                    {QString::fromLatin1(c.chiuso)});
        // A message is expected only in the refusing cases, so the accepted ones must show no
        // dialog.
        if (c.rifiuta)
            dialogs.expectMessage(QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul "
                                                 "registro iva"));
        EXPECT_EQ(cm.ControlloDataRegistroIva(QDate(2024, 5, 15), QStringLiteral("V"), *db), c.rifiuta);
    }
    // Before the register's last invoice and in a settled period: both messages, in that order.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva) VALUES (2024, 1, '2024-05-20', 'V')"));
    // The last case left monthly VAT and a single row for 04; moving that row to 05 settles May.
    db->Execute(QStringLiteral("UPDATE ChiusureIva SET MeseTrimestre = '05'"));
    dialogs.expectMessage(QStringLiteral("data registrazione inferiore a quella dell'ultima fattura registrata"));
    // Expected texts can be fragments; here the distinctive words are enough to tell this message
    // from the one before it.
    dialogs.expectMessage(QStringLiteral("periodo già stampato"));
    EXPECT_TRUE(cm.ControlloDataRegistroIva(QDate(2024, 5, 15), QStringLiteral("V"), *db));
    // Another register has no later invoice: only the settled period speaks.
    dialogs.expectMessage(QStringLiteral("periodo già stampato"));
    EXPECT_TRUE(cm.ControlloDataRegistroIva(QDate(2024, 5, 15), QStringLiteral("A"), *db));
    // Two refusals in the loop, two messages from the call on register V and one from the call on
    // A.
    EXPECT_EQ(dialogs.messages().size(), 5u);
}

// A document counts as printed when its number does not exceed the last printed one of the same
// register and year: 120 is refused and 121 passes. The year comes from the argument, not from the
// company, so number 5 of 2024 passes although 2023 has reached 120.
TEST_F(Guards, DocumentoStampatoSuRegistroIvaLooksAtTheDocumentsYear) {
    db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, ULTPROTST) VALUES ('V', 2023, 120)"));
    dialogs.expectMessage(QStringLiteral("documento già stampato su registro iva"));
    EXPECT_TRUE(cm.DocumentoStampatoSuRegistroIva(*db, QStringLiteral("V"), 120, 2023));
    EXPECT_FALSE(cm.DocumentoStampatoSuRegistroIva(*db, QStringLiteral("V"), 121, 2023));
    EXPECT_FALSE(cm.DocumentoStampatoSuRegistroIva(*db, QStringLiteral("V"), 5, 2024)); // nothing printed in 2024
}

// Codes are judged at a length of 11 or 16. A VAT number padded with five blanks to 16 is
// accepted, but with a single blank, 12 characters, it is refused. For 0123456789 the digits in
// odd places add up to 20 and the doubled ones, less 9 when above 9, to 23; 43 needs 7 to reach
// 50, so 01234567897 is valid. Lower-case fiscal codes are refused.
TEST(PartitaIva, ChecksVatNumbersAndFiscalCodesByTheirCheckCharacter) {
    testing_support::ScriptedDialogs dialogs;
    // Check characters computed independently by the published rules.
    const std::pair<const char*, bool> cases[] = {
        {"00488410010", true},       {"01234567897", true},
        {"12345678903", true},       {"00000000000", true},
        {"99999999990", true},       {"00488410011", false},
        {"01234567807", false},      {"0123456789A", false},
        {"0A234567897", false},      {"00488410010     ", true},
        {"00488410010 ", false},     {"RSSMRA85T10A562S", true},
        {"VRDGPP80A01H501U", true},  {"BNCLRA70M41F205V", true},
        {"ZZZYYY99Z99Z999Q", true},  {"RSSMRA85T10A562T", false},
        {"rssmra85t10a562s", false}, {"RSSMRA85T10A56-S", false},
        {"RSSMRA85T10A5628", false}, {"1234", false},
    };
    for (const auto& [codice, valido] : cases)
        EXPECT_EQ(ledger::Creamov::ControllaPartitaIva(QString::fromLatin1(codice)), valido) << codice;
    EXPECT_FALSE(ledger::Creamov::ControllaPartitaIva(QVariant()));
    // Without an interlocutor the check just returns its result, so the many refusals above must
    // have shown nothing.
    EXPECT_TRUE(dialogs.messages().empty());

    dialogs.expectMessage(QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva "
                                         "estera)"));
    EXPECT_FALSE(ledger::Creamov::ControllaPartitaIva(QString(), ledger::InterlocutoreFinestra()));
    // The scripted expectation could match a mere part, so the whole text is compared here to
    // prove that no account suffix is added when no account is given.
    EXPECT_EQ(dialogs.messages().back().text,
              QStringLiteral("PARTITA IVA ERRATA\n(oppure potrebbe trattarsi di codice fiscale o p.iva estera)"));
    dialogs.expectMessage(QStringLiteral("\n su conto C0012"));
    // The third argument names the account and is appended to the message on a line of its own.
    EXPECT_FALSE(ledger::Creamov::ControllaPartitaIva(QStringLiteral("00488410011"), ledger::InterlocutoreFinestra(),
                                                      QStringLiteral("C0012")));
    EXPECT_TRUE(dialogs.messages().back().text.endsWith(QStringLiteral("estera)\n su conto C0012")));
}

// Code CASSA has account Q and causal R in the fixture, which is what makes an automatic entry
// possible. The customer is credited 122 at position 100 and Q is debited 122 at position 200,
// each line naming the other as its counterpart.
TEST_F(Guards, PaymentEntryOfACustomerSettlesHimAgainstTheCodesAccount) {
    // Documents 1 to 57 are taken, so the payment must receive number 58.
    for (int i = 1; i <= 57; ++i)
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc) VALUES (2024, ?)"), {i});
    QString log = QStringLiteral("prima");
    EXPECT_EQ(cm.CreaPagamentoFattura(*db, QStringLiteral("C"), QStringLiteral("C001"), QStringLiteral("CASSA"),
                                      M("122"), QStringLiteral("FATT. 1"), QDate(2024, 3, 15), log),
              58);
    // The log is added to, not replaced: the earlier text stays and the new line follows a line
    // break.
    EXPECT_EQ(log, QStringLiteral("prima\nEffettuata contabilizzazione pagamento : art.58"));
    const auto r = righe(2024, 58);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].posi, 100);
    EXPECT_EQ(r[0].cfp, QStringLiteral("C"));
    EXPECT_EQ(r[0].avere, M("122"));
    EXPECT_EQ(r[0].cfpControp, QStringLiteral("P"));
    EXPECT_EQ(r[0].contoControp, QStringLiteral("Q"));
    EXPECT_EQ(r[1].posi, 200);
    EXPECT_EQ(r[1].conto, QStringLiteral("Q"));
    EXPECT_EQ(r[1].dare, M("122"));
    EXPECT_EQ(r[1].contoControp, QStringLiteral("C001"));
    // The five columns joined in order are P, Q, C, C001 and 24, the last being
    // CREATOINAUTOMATICO.
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT CFP || Conto || CfpA || ContoA || CREATOINAUTOMATICO FROM Articoli "
                                         "WHERE NumDoc = 58"))
                  .toString(),
              QStringLiteral("PQCC00124"));

    // No causal, or no code: nothing.
    db->Execute(QStringLiteral("UPDATE Pagamento SET Causale = '' WHERE Cod = 'CASSA'"));
    // Emptied so that the later check can show that the two calls which create nothing also log
    // nothing.
    log.clear();
    EXPECT_EQ(cm.CreaPagamentoFattura(*db, QStringLiteral("C"), QStringLiteral("C001"), QStringLiteral("CASSA"),
                                      M("122"), QString(), QDate(2024, 3, 15), log),
              0);
    EXPECT_EQ(cm.CreaPagamentoFattura(*db, QStringLiteral("C"), QStringLiteral("C001"), QString(), M("122"), QString(),
                                      QDate(2024, 3, 15), log),
              0);
    EXPECT_EQ(log, QString());
    // Still the 57 prepared documents and the one payment: returning 0 means no header row was
    // written either.
    EXPECT_EQ(conta(*db, QStringLiteral("Articoli")), 58);
}

// The text has two independent halves. CASSA has a causal and an account, so it names the entry to
// be created, with descriptions taken from Causali and Conti, and says that due dates are not
// updated. RD has neither but updates the due dates, and an unknown code gives an empty text.
TEST_F(Guards, DescriveCodicePagamentoTellsWhatTheCodeDoesByItself) {
    EXPECT_EQ(cm.DescriveCodicePagamento(*db, QStringLiteral("CASSA")),
              QStringLiteral("con questo codice pagamento, inserendo le fatture, viene creata la registrazione R "
                             "Incasso sul conto Q Cassa\r\nNON viene aggiornato lo scadenzario pagamenti"));
    EXPECT_EQ(cm.DescriveCodicePagamento(*db, QStringLiteral("RD")),
              QStringLiteral("con questo codice pagamento\r\nviene aggiornato lo scadenzario pagamenti"));
    EXPECT_EQ(cm.DescriveCodicePagamento(*db, QStringLiteral("NESSUNO")), QString());
}

// The setting is switched between two otherwise equal calls on the same object, so a value
// remembered from the first call would make the second one fail.
TEST_F(Guards, ImpostaDareAvereFillsTheRowBeingAddedAndReadsTheSettingEachTime) {
    auto rs = db->OpenRecordSet(QStringLiteral("Movimenti"));
    rs->AddNew();
    cm.ImpostaDareAvere(QStringLiteral("IMP"), M("-100"), QStringLiteral("01"), *rs);
    EXPECT_EQ(rs->value(QStringLiteral("ImpoAvere")).value<Money>(), M("-100"));
    EXPECT_EQ(rs->value(QStringLiteral("ImpoDare")).value<Money>(), M("0"));
    config(QStringLiteral("InvertoDAinNoteCredito"), QStringLiteral("1"));
    cm.ImpostaDareAvere(QStringLiteral("IMP"), M("-100"), QStringLiteral("01"), *rs);
    // The row still held -100 in credit from the first call; the second must write both columns,
    // or debit 100 would stand beside the old credit.
    EXPECT_EQ(rs->value(QStringLiteral("ImpoDare")).value<Money>(), M("100"));
    EXPECT_EQ(rs->value(QStringLiteral("ImpoAvere")).value<Money>(), M("0"));
    cm.ImpostaDareAvere(QStringLiteral("CLIFOR"), M("122"), QStringLiteral("99"), *rs); // neither side: untouched
    EXPECT_EQ(rs->value(QStringLiteral("ImpoDare")).value<Money>(), M("100"));
    // The added row is only a target for the values and is discarded before closing, so Movimenti
    // stays empty.
    rs->CancelUpdate();
    rs->mClose();
}

// Reading has a side effect: a missing key counts as 1 and is written to the company's ini file as
// 1. An existing 0 is returned and left as it is.
TEST_F(Guards, LeggeFlagConfigWritesAMissingKeyAsOne) {
    EXPECT_EQ(cm.LeggeFlagConfig(QStringLiteral("StGiornale")), 1);
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("StGiornale")),
              QStringLiteral("1"));
    config(QStringLiteral("StBilancio"), QStringLiteral("0"));
    EXPECT_EQ(cm.LeggeFlagConfig(QStringLiteral("StBilancio")), 0);
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("StBilancio")),
              QStringLiteral("0"));
}

} // namespace
