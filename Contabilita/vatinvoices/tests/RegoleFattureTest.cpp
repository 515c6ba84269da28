/*
 * Exercises RegoleFatture, which checks, saves, reloads and deletes VAT registrations, by storing
 * real rows through FattureFixture and reading them back. A typical test builds a registration
 * with nuova and riga, sets the fields under test and passes it to conferma, whose empty string
 * means it was saved. The save writes the numbers it assigned into the same object, and later
 * steps use them to read header, lines and due dates. Settings are written with config before the
 * confirmation that depends on them. The cases declared with plain TEST call static functions and
 * use no database.
 */
#include "Contabilita/vatinvoices/tests/FattureFixture.h"

#include "Contabilita/duedates/ScadenzeModifica.h"
#include "Globale/Globale.h"

namespace {

using namespace vatinvoices_test;
using vatinvoices::EsitoSalvataggio;
using vatinvoices::RegistroIva;
using vatinvoices::RegoleFatture;
using vatinvoices::Ritenuta;

// An empty subclass is enough: googletest takes the suite name from the class, so these tests
// report as Fatture while using the shared fixture.
class Fatture : public FattureFixture {};

// Compares one stored line field by field. EXPECT is used rather than ASSERT so that a wrong line
// shows all its wrong fields at once. The counterpart columns and the description are not covered,
// so tests that care about them check them separately.
void expectRiga(const Riga& r, int posi, int tipo, const char* cfp, const char* conto, const char* dare,
                const char* avere, const char* causale) {
    // Puts the expected position into each failure message, since several lines are checked
    // through this same function.
    SCOPED_TRACE(posi);
    EXPECT_EQ(r.posi, posi);
    EXPECT_EQ(r.tipoRiga, tipo);
    EXPECT_EQ(r.cfp, QLatin1String(cfp));
    EXPECT_EQ(r.conto, QLatin1String(conto));
    EXPECT_EQ(r.dare, M(dare));
    EXPECT_EQ(r.avere, M(avere));
    EXPECT_EQ(r.causale, QLatin1String(causale));
}

// Fixes the basic layout of an entry. The typed line keeps its position 100, VAT goes to 9998 and
// the party to 9999, and the causals are the digits 1, 2 and 3 followed by the register code. The
// two debits, 1000.00 and 220.00, meet a single credit of 1220.00.
TEST_F(Fatture, PurchaseIsStoredAsTaxableVatAndPartyLinesWithItsDueDates) {
    auto r = nuova("A", "F", "F1", {riga(100, "COSTI", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("RD");
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(r, &esito), QString());
    // The confirmation writes the assigned entry number and protocol back into the object, and
    // nuova() turns false, so a further confirmation of r would be a change and not a second
    // registration.
    EXPECT_EQ(r.NumDoc, 1);
    EXPECT_EQ(r.NProt, 1);
    EXPECT_FALSE(r.nuova());

    const auto l = righe(2024, 1);
    ASSERT_EQ(l.size(), 3u);
    expectRiga(l[0], 100, 3, "P", "COSTI", "1000.00", "0", "1A");
    // The taxable line and the party line point at each other through the counterpart columns:
    // COSTI names F1 here, and the F1 line names COSTI below.
    EXPECT_EQ(l[0].cfpControp, u"F");
    EXPECT_EQ(l[0].contoControp, u"F1");
    EXPECT_EQ(l[0].descrizione, u"riga 100");
    expectRiga(l[1], 9998, 4, "P", "IVAA", "220.00", "0", "2A");
    expectRiga(l[2], 9999, 5, "F", "F1", "0", "1220.00", "3A");
    EXPECT_EQ(l[2].contoControp, u"COSTI");
    EXPECT_EQ(l[2].descrizione, r.Descrizione);
    // The header's description column stays empty for such an entry; the text is kept on the party
    // line, checked just above.
    EXPECT_EQ(testata(1, "Descrizione").toString(), QString());
    EXPECT_EQ(testata(1, "NProt").toInt(), 1);
    // The number of due dates depends on the payment code, so the test asks just that some exist.
    EXPECT_GT(scadenze(1), 0);
    EXPECT_TRUE(esito.Messaggio.startsWith(
        QStringLiteral("Articolo contabile n.1 Registro iva A\n- Registrazione iva effettuata N.Prototocollo 1")));
    EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("- Create Scadenze: ")));
    EXPECT_TRUE(esito.Messaggio.endsWith(QStringLiteral("\n\nAnnotare il numero sul documento")));
    expectBalanced(2024, 1);

    // A second purchase takes the next value of both sequences, entry number and protocol, which
    // shows that the first save really used them up.
    auto r2 = nuova("A", "F", "F1", {riga(100, "COSTI", "10.00", "2.20")});
    ASSERT_EQ(conferma(r2), QString());
    EXPECT_EQ(r2.NumDoc, 2);
    EXPECT_EQ(r2.NProt, 2);
}

// The due dates' notice goes to the caller's Interlocutore, an automatic one here; no dialog is shown.
TEST_F(Fatture, TheDueDatesNoticeGoesToTheCallerNotToADialog) {
    // Prepares a payment code with 11 instalments, one more than the 10 that the due dates can
    // hold.
    db->Execute(QStringLiteral("INSERT INTO Pagamento (Cod, Tipo, AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, "
                               "GiornoSc, Mese) VALUES ('UNDICI', '03', 1, 0, 11, 1, 0, 0)"));
    ledger_test::Ascoltatore a;
    // One rules object is kept for the whole test, because the listener is set on it and a fresh
    // regole() would not have it.
    auto rg = regole();
    rg.setInterlocutore(a.chi());
    auto r = nuova("A", "F", "F1", {riga(100, "COSTI", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("UNDICI");
    // Controlla and Salva return an optional refusal, so a false value means that the step went
    // through.
    ASSERT_FALSE(rg.Controlla(r));
    EsitoSalvataggio esito;
    // The save succeeds even though the due dates could not be worked out: the notice informs and
    // does not refuse.
    ASSERT_FALSE(rg.Salva(r, esito));
    EXPECT_EQ(a.sentito, QStringList{QStringLiteral("il codice pagamento UNDICI prevede 11 rate: al massimo ne sono "
                                                    "previste 10, scadenze non calcolate")});
    EXPECT_TRUE(dialogs.messages().empty());
}

// A registration of a year whose closing entries exist is saved only on Yes; nobody to ask refuses it and says why.
TEST_F(Fatture, ARegistrationOfAClosedYearIsSavedOnlyOnYes) {
    // Adds by hand a year-end entry with mark 91. It has no register, so the counts on Riva = 'A'
    // further down leave it out.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                               "'2024-12-31', 91)"));
    auto rg = regole();
    auto r = nuova("A", "F", "F1", {riga(100, "COSTI", "1000.00", "220.00")});
    // The check passes even in a closed year; the question belongs to Salva.
    ASSERT_FALSE(rg.Controlla(r));
    EsitoSalvataggio esito;
    auto e = rg.Salva(r, esito);
    ASSERT_TRUE(e.has_value());
    // With no listener set, the refusal carries the full reason, because nobody has seen the
    // question.
    EXPECT_EQ(e->messaggio, QStringLiteral("Le scritture di chiusura dell'anno 2024 sono già state registrate: questa "
                                           "registrazione ne cambia i saldi e la chiusura dell'anno 2024 dovrà essere "
                                           "eseguita di nuovo.\nLa registrazione non è stata salvata."));
    QStringList domande;
    bool risposta = false;
    // Both variables are captured by reference, so changing risposta later changes the answer
    // given by the listener already installed.
    rg.setInterlocutore({[&](const QString& d) {
                             domande << d;
                             return risposta;
                         },
                         {}});
    e = rg.Salva(r, esito);
    ASSERT_TRUE(e.has_value());
    // After a No the refusal is present but its message is empty: the user has just answered the
    // question and needs no further explanation.
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(articoli(QStringLiteral("Riva = 'A'")), 0);
    risposta = true;
    // The same object is saved after two refusals, so a refused save must leave it usable as a new
    // registration.
    EXPECT_FALSE(rg.Salva(r, esito).has_value());
    // Two questions, one for the No and one for the Yes; the first attempt had nobody to ask and
    // added nothing.
    EXPECT_EQ(domande.size(), 2);
    EXPECT_EQ(articoli(QStringLiteral("Riva = 'A'")), 1);
    // Another year is not asked about.
    auto altro = nuova("A", "F", "F1", {riga(100, "COSTI", "10.00", "2.20")});
    // Entry year and date move together to 2025, which has no closing entries, so the count of
    // questions stays at two.
    altro.Anno = 2025;
    altro.Dt = QDate(2025, 1, 10);
    EXPECT_FALSE(rg.Salva(altro, esito).has_value());
    EXPECT_EQ(domande.size(), 2);
}

// Checks on which side each of the three lines falls, for sales, purchases and credit notes, with
// the setting that turns negative amounts round switched on and off.
TEST_F(Fatture, SidesFollowTheRegisterKindAndTheCreditNoteSetting) {
    struct Caso {
        const char *riva, *cfp, *conto, *imponibile, *iva, *ivaInd, *inverto;
        const char *impDare, *impAvere, *ivaDare, *ivaAvere, *parteDare, *parteAvere;
    };
    // In the second case the 220.00 of VAT is half non-deductible, so 110.00 joins the cost:
    // 1000.00 + 110.00 = 1110.00, while the supplier is still owed 1220.00. In the third, a credit
    // note of -500.00 and -110.00 is written as positive amounts on the opposite sides, with
    // 610.00 for the customer. In the fourth the same note stays on the usual sides with negative
    // amounts.
    const Caso casi[] = {
        {"V", "C", "C1", "1000.00", "220.00", "0", "0", "0", "1000.00", "0", "220.00", "1220.00", "0"},
        {"A", "F", "F1", "1000.00", "110.00", "110.00", "0", "1110.00", "0", "110.00", "0", "0", "1220.00"},
        {"V", "C", "C1", "-500.00", "-110.00", "0", "1", "500.00", "0", "110.00", "0", "0", "610.00"},
        {"V", "C", "C1", "-500.00", "-110.00", "0", "0", "0", "-500.00", "0", "-110.00", "-610.00", "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.riva) + " " + c.imponibile + " inverto " + c.inverto);
        // Written on each pass, because the value set by one case would otherwise still apply to
        // the next.
        config(QStringLiteral("InvertoDAinNoteCredito"), QLatin1String(c.inverto));
        auto r = nuova(c.riva, c.cfp, c.conto, {riga(100, "X", c.imponibile, c.iva, "22", c.ivaInd)});
        ASSERT_EQ(conferma(r), QString());
        // The entries pile up in one database during the loop, so the lines are read by the number
        // just assigned and not by a fixed one.
        const auto l = righe(2024, r.NumDoc);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0].dare, M(c.impDare));
        EXPECT_EQ(l[0].avere, M(c.impAvere));
        EXPECT_EQ(l[1].dare, M(c.ivaDare));
        EXPECT_EQ(l[1].avere, M(c.ivaAvere));
        EXPECT_EQ(l[2].dare, M(c.parteDare));
        EXPECT_EQ(l[2].avere, M(c.parteAvere));
        expectBalanced(2024, r.NumDoc);
    }
}

TEST_F(Fatture, ReceiptsTakeTheAssignedProtocolAsInvoiceNumberAndMakeNoDueDates) {
    // Turns on the separate payment entry, to show that receipts do not get one even then; a
    // purchase with the same setting and payment code does.
    config(QStringLiteral("RegAutoPagamentoSeparata"), QStringLiteral("1"));
    auto v = nuova("CV", "P", "CASSA", {riga(100, "CORR", "500.00", "0", "ZCOR")});
    v.Pagamento = QStringLiteral("CASSA");
    ASSERT_EQ(conferma(v), QString());
    EXPECT_EQ(v.NFat, 1) << "the protocol just taken, not the empty field";
    EXPECT_EQ(testata(v.NumDoc, "NFat").toInt(), 1);
    const auto l = righe(2024, v.NumDoc);
    ASSERT_EQ(l.size(), 2u) << "ventilated receipts without VAT have no VAT line";
    // The causal of the party line stays 3CV although there is no VAT line before it: the digit
    // tells the role of the line, not its place in the entry.
    expectRiga(l[1], 9999, 5, "P", "CASSA", "500.00", "0", "3CV");
    EXPECT_EQ(scadenze(v.NumDoc), 0);
    EXPECT_EQ(articoli(), 1) << "no separate payment entry";
    expectBalanced(2024, v.NumDoc);

    // Daily receipts on C9 with zero VAT still get a VAT line, with zero on both sides. A zero
    // amount alone is therefore not what drops the line in the ventilated case above.
    auto c = nuova("C9", "P", "CASSA", {riga(100, "CORR", "500.00", "0", "ZERO")});
    ASSERT_EQ(conferma(c), QString());
    const auto l9 = righe(2024, c.NumDoc);
    ASSERT_EQ(l9.size(), 3u);
    expectRiga(l9[1], 9998, 4, "P", "IVA9", "0", "0", "2C9");
    expectBalanced(2024, c.NumDoc);
}

// One confirmation stores three entries: the purchase as number 1, its copy on register RI as
// number 2 and the supplier cost as number 3.
TEST_F(Fatture, ReverseChargePurchaseWritesItsCopyAndSupplierCostInTheSameSave) {
    // Lower case on purpose to cover that spelling; other tests write SI, and both switch the
    // companions on.
    config(QStringLiteral("RegAutoIntraCee"), QStringLiteral("si"));
    // With 0 the supplier cost entry is made as well. With 1 it is left out, and its causal and
    // account are not required.
    config(QStringLiteral("NoIntraCosto_a_Forn"), QStringLiteral("0"));
    auto r =
        nuova("RC", "F", "FI", {riga(100, "COSTIX", "1000.00", "220.00"), riga(200, "COSTIX", "500.00", "110.00")});
    // In order: the register that receives the copy, its supplier, the causal and the account of
    // the cost entry, and last the payment account. The last is empty here, so no payment of the
    // cost is written.
    r.Intra = {QStringLiteral("RI"), QStringLiteral("FI"), QStringLiteral("GC"), QStringLiteral("COSTIX"), {}};
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(r, &esito), QString());
    // The registration and both companions carry the same mark, 51.
    EXPECT_EQ(testata(1, "CREATOINAUTOMATICO").toInt(), 51);

    // The copy: every amount on the other side, on the kind-05 register's causals and VAT account.
    EXPECT_EQ(testata(2, "Riva").toString(), u"RI");
    EXPECT_EQ(testata(2, "NProt").toInt(), 1);
    EXPECT_EQ(testata(2, "NFat").toInt(), 123);
    EXPECT_EQ(testata(2, "CREATOINAUTOMATICO").toInt(), 51);
    const auto c = righe(2024, 2);
    ASSERT_EQ(c.size(), 4u);
    expectRiga(c[0], 100, 3, "P", "COSTIX", "1000.00", "0", "1RI");
    expectRiga(c[1], 200, 3, "P", "COSTIX", "500.00", "0", "1RI");
    // The copy keeps the two taxable lines apart but joins their VAT: 220.00 + 110.00 = 330.00.
    // The party line then closes the entry with 1500.00 + 330.00 = 1830.00.
    expectRiga(c[2], 9998, 4, "P", "IVARI", "330.00", "0", "2RI");
    expectRiga(c[3], 9999, 5, "F", "FI", "0", "1830.00", "3RI");

    // The supplier cost of the taxable total.
    const auto k = righe(2024, 3);
    ASSERT_EQ(k.size(), 2u);
    // The cost entry takes the taxable amounts without VAT, 1000.00 + 500.00 = 1500.00, and joins
    // them into one line for the account and one for the supplier.
    expectRiga(k[0], 100, 0, "P", "COSTIX", "1500.00", "0", "GC");
    expectRiga(k[1], 200, 0, "F", "FI", "0", "1500.00", "GC");
    EXPECT_EQ(k[0].descrizione, u"FATT. 123/05/03/2024");
    EXPECT_EQ(testata(3, "ContoA").toString(), u"FI");
    EXPECT_EQ(testata(3, "CREATOINAUTOMATICO").toInt(), 51);
    for (int n : {1, 2, 3})
        expectBalanced(2024, n);

    // Both companions are reported in a single list item, one text line each, so the list size
    // does not tell how many entries were made.
    ASSERT_EQ(esito.Compagne.size(), 1);
    EXPECT_EQ(esito.Compagne[0], QStringLiteral("\nRegistraz.IVA su registro RI: N.Prot.1 - Articolo 2 EFFETTUATA"
                                                "\nRegistraz.Costo : Articolo n. 3 EFFETTUATA"));

    // Saving it again makes no second copy.
    auto aperta = RegistrazioneIva{};
    // Loads the stored registration into a blank object, as when it is opened again, so that the
    // next confirmation works on a change.
    ASSERT_TRUE(regole().Carica(2024, 1, aperta));
    ASSERT_EQ(conferma(aperta), QString());
    EXPECT_EQ(articoli(), 3);
}

// The registration and its companions must be stored as one unit: if the copy cannot be written,
// the purchase must disappear with it.
TEST_F(Fatture, AFailingCompanionLeavesNothingOfTheRegistration) {
    config(QStringLiteral("RegAutoIntraCee"), QStringLiteral("SI"));
    config(QStringLiteral("NoIntraCosto_a_Forn"), QStringLiteral("1"));
    // The trigger rejects the insertion of the copy alone. In SQLite, ABORT undoes just the
    // statement that failed, so the rows already written go away only if the save itself rolls
    // back its transaction.
    db->Execute(QStringLiteral("CREATE TRIGGER rifiutaCopia BEFORE INSERT ON Articoli WHEN NEW.Riva = 'RI' BEGIN "
                               "SELECT RAISE(ABORT, 'copia rifiutata'); END"));
    auto r = nuova("RC", "F", "FI", {riga(100, "COSTIX", "1000.00", "220.00")});
    r.Intra.RivaIntra = QStringLiteral("RI");
    // The data are valid, so the failure comes from the database during the save and not from the
    // check.
    ASSERT_FALSE(regole().Controlla(r));
    EsitoSalvataggio esito;
    dialogs.expectMessage(QStringLiteral("copia rifiutata"));
    EXPECT_ANY_THROW(regole().Salva(r, esito));
    EXPECT_EQ(articoli(), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 0);
    // The object must still count as new after the failure; otherwise the next attempt would try
    // to change an entry that does not exist.
    EXPECT_TRUE(r.nuova());
}

// With withholding and immediate payment, an entry grows to seven lines: the usual three, a pair
// for the withholding and a pair for the payment. The test runs on both a purchase and a sale
// because the sides are mirrored.
TEST_F(Fatture, WithholdingAndImmediatePaymentComeInPairsAndLoadBack) {
    struct Caso {
        const char *riva, *cfp, *conto;
        bool fornitore;
    };
    for (const Caso& c : {Caso{"A", "F", "F1", true}, Caso{"V", "C", "C1", false}}) {
        SCOPED_TRACE(c.riva);
        auto r = nuova(c.riva, c.cfp, c.conto, {riga(100, "X", "1000.00", "220.00")});
        r.RitAcc = true;
        r.Programma = QStringLiteral("RA");
        r.Ritenuta1 = {QStringLiteral("RT"), QStringLiteral("ERARIO"), M("200.00")};
        r.Pagamento = QStringLiteral("CASSA");
        EsitoSalvataggio esito;
        ASSERT_EQ(conferma(r, &esito), QString());
        const auto l = righe(2024, r.NumDoc);
        ASSERT_EQ(l.size(), 7u);
        const char* zero = "0";
        // Gives the debit and credit of the party's line in a pair. For a purchase the amount is
        // in debit, for a sale in credit. The opposite line of the pair is checked with the two
        // values swapped.
        const auto lato = [&](const char* importo, bool sulFornitoreInDare) {
            return std::pair{sulFornitoreInDare ? importo : zero, sulFornitoreInDare ? zero : importo};
        };
        const auto [d6, a6] = lato("200.00", c.fornitore);
        expectRiga(l[3], 10100, 6, c.cfp, c.conto, d6, a6, "RT");
        expectRiga(l[4], 10200, 7, "P", "ERARIO", a6, d6, "RT");
        // The payment covers what is left after the withholding: 1000.00 + 220.00 - 200.00 =
        // 1020.00.
        const auto [d8, a8] = lato("1020.00", c.fornitore);
        expectRiga(l[5], 12100, 8, c.cfp, c.conto, d8, a8, "R");
        // The payment line goes to account Q, reached through payment code CASSA; ContiPagamento
        // finds the same account again further down.
        expectRiga(l[6], 12200, 9, "P", "Q", a8, d8, "R");
        expectBalanced(2024, r.NumDoc);
        EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("\n- Registrazione ritenuta effettuata")));
        EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("\n- Registrazione pagamento effettuata")));

        RegistrazioneIva aperta;
        ASSERT_TRUE(regole().Carica(2024, r.NumDoc, aperta));
        // Loading has to sort the seven stored lines: the withholding pair goes back into
        // Ritenuta1, which recovers its amount, account and causal.
        EXPECT_EQ(aperta.Ritenuta1.Importo, M("200.00"));
        EXPECT_EQ(aperta.Ritenuta1.Conto, u"ERARIO");
        EXPECT_EQ(aperta.Ritenuta1.Causale, u"RT");
        EXPECT_TRUE(aperta.Ritenuta2.Importo.isZero());
        // Of the seven lines just the typed one returns to Righe. If a generated line came back as
        // a typed one, the next save would write it twice.
        ASSERT_EQ(aperta.Righe.size(), 1u);
        EXPECT_EQ(aperta.Descrizione, r.Descrizione);
        EXPECT_EQ(regole().ContiPagamento(2024, r.NumDoc), std::vector<QString>{QStringLiteral("Q")});
        // Saved again: the generated lines are rebuilt, not doubled.
        ASSERT_EQ(conferma(aperta), QString());
        EXPECT_EQ(righe(2024, r.NumDoc).size(), 7u);
    }
}

// Two purchases with the same withholding differ in Programma alone: left as nuova sets it the
// mark is 53, with RA it is 0.
TEST_F(Fatture, NewRegistrationMarksFollowTheCompanionsMade) {
    auto rit = nuova("A", "F", "F1", {riga(100, "X", "100.00", "22.00")});
    rit.RitAcc = true;
    rit.Ritenuta1 = {QStringLiteral("RT"), QStringLiteral("ERARIO"), M("20.00")};
    ASSERT_EQ(conferma(rit), QString());
    EXPECT_EQ(testata(rit.NumDoc, "CREATOINAUTOMATICO").toInt(), 53);

    auto ra = nuova("A", "F", "F1", {riga(100, "X", "100.00", "22.00")});
    ra.RitAcc = true;
    ra.Programma = QStringLiteral("RA");
    ra.Ritenuta1 = rit.Ritenuta1;
    ASSERT_EQ(conferma(ra), QString());
    EXPECT_EQ(testata(ra.NumDoc, "CREATOINAUTOMATICO").toInt(), 0);
}

TEST_F(Fatture, SeparatePaymentEntryIsLinkedToItsRegistration) {
    config(QStringLiteral("RegAutoPagamentoSeparata"), QStringLiteral("1"));
    auto r = nuova("A", "F", "F1", {riga(100, "X", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("CASSA");
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(r, &esito), QString());
    EXPECT_EQ(righe(2024, 1).size(), 3u) << "no payment lines inside the registration";
    // The payment becomes entry 2, with its own mark, 24.
    EXPECT_EQ(testata(2, "CREATOINAUTOMATICO").toInt(), 24);
    // The link is kept in both directions: the registration names its payment and the payment
    // names the registration it came from.
    EXPECT_EQ(testata(1, "ArticoloPagamento").toInt(), 2);
    EXPECT_EQ(testata(2, "ArticoloOrigine").toInt(), 1);
    EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("Effettuata contabilizzazione pagamento : art.2")));
}

// The customs entry moves the taxable amounts without VAT: 2000.00 + 300.00 = 2300.00 in debit to
// F1, the party of the registration, and in credit to FI, the goods supplier.
TEST_F(Fatture, CustomsBillMovesTheTaxableTotalToTheGoodsSupplier) {
    auto r = nuova("A", "F", "F1", {riga(100, "X", "2000.00", "440.00"), riga(200, "X", "300.00", "66.00")});
    // Here the flag, the goods supplier and the causal are filled and the last field is left
    // empty. A missing supplier is refused, as the refusals test shows.
    r.Bolla = {true, QStringLiteral("FI"), QStringLiteral("BD"), {}};
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(r, &esito), QString());
    // The registration and its companion carry the same mark, 52.
    EXPECT_EQ(testata(1, "CREATOINAUTOMATICO").toInt(), 52);
    const auto l = righe(2024, 2);
    ASSERT_EQ(l.size(), 2u);
    expectRiga(l[0], 100, 0, "F", "F1", "2300.00", "0", "BD");
    expectRiga(l[1], 200, 0, "F", "FI", "0", "2300.00", "BD");
    EXPECT_EQ(l[0].descrizione, r.Descrizione);
    EXPECT_EQ(testata(2, "CREATOINAUTOMATICO").toInt(), 52);
    ASSERT_EQ(esito.Compagne.size(), 1);
    EXPECT_EQ(esito.Compagne[0], QStringLiteral("\nRegistraz.giro dogana/fornitore : Articolo n. 2 EFFETTUATA"));
}

// A registration with a copy, a cost entry and a payment of the cost is deleted beside an
// unrelated purchase, which must come through untouched.
TEST_F(Fatture, DeletingRemovesEverythingTheRegistrationMadeInOneGo) {
    config(QStringLiteral("RegAutoIntraCee"), QStringLiteral("SI"));
    config(QStringLiteral("NoIntraCosto_a_Forn"), QStringLiteral("0"));
    config(QStringLiteral("RegAutoPagamentoSeparata"), QStringLiteral("1"));
    auto r = nuova("RC", "F", "FI", {riga(100, "COSTIX", "1000.00", "220.00")});
    // This time the last field holds a payment account, which adds the payment of the cost as a
    // fourth entry.
    r.Intra = {QStringLiteral("RI"), QStringLiteral("FI"), QStringLiteral("GC"), QStringLiteral("COSTIX"),
               QStringLiteral("CASSA")};
    ASSERT_EQ(conferma(r), QString());
    auto altra = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    altra.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(altra), QString());
    ASSERT_EQ(articoli(), 5) << "registration, copy, cost, cost payment, and another purchase";

    QString nota;
    ASSERT_FALSE(regole().Elimina(r, nota));
    EXPECT_EQ(articoli(), 1);
    // The three lines left are the taxable, VAT and party lines of the other purchase.
    EXPECT_EQ(conta(*db, QStringLiteral("Movimenti")), 3);
    EXPECT_GT(scadenze(altra.NumDoc), 0) << "another registration's due dates stay";

    // Touched due dates stay, no longer linked to the number the next entry may take.
    scad->Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30'"));
    // The deletion still succeeds; the due dates it could not remove are reported in nota and not
    // as a refusal.
    ASSERT_FALSE(regole().Elimina(altra, nota));
    EXPECT_EQ(articoli(), 0);
    EXPECT_TRUE(nota.startsWith(QStringLiteral("\nimpossibile eliminare/rettificare scadenze!")));
    // No due date answers to the deleted number any more, while the rows themselves are still
    // there. Were the link kept, an entry that took the number again would inherit them.
    EXPECT_EQ(scadenze(altra.NumDoc), 0);
    EXPECT_GT(conta(*scad, QStringLiteral("Scadenze")), 0);

    // A new one never saved leaves nothing to delete.
    auto mai = nuova("A", "F", "F1", {});
    ASSERT_FALSE(regole().Elimina(mai, nota));
    // nota still held the text of the previous deletion, so Elimina has to clear it even when
    // there is nothing to delete.
    EXPECT_TRUE(nota.isEmpty());
}

// A month printed in final form, by its settlement or by the register's own final print: no registration is dated
// in it and none of its printed protocols is deleted; the next month goes on.
TEST_F(Fatture, AMonthPrintedInFinalKeepsItsRegistrations) {
    // With the quarterly flag off, the period '03' in the rows below is a month: March is closed
    // and 2 April is open.
    db->Execute(QStringLiteral("UPDATE ANNI SET IvaTrimestrale = 0 WHERE ANNO = 2024"));
    // Saved before any period is marked as printed, and takes protocol 1, the one that both cases
    // below declare as printed.
    auto stampata = nuova("A", "F", "F1", {riga(100, "X", "100.00", "22.00")});
    ASSERT_EQ(conferma(stampata), QString());
    const struct {
        const char* caso;
        const char* sql;
    } casi[] = {
        {"settlement", "INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '03'); INSERT INTO UltProtStRegIva "
                       "(riva, ANNO, MeseTrimestre, ULTPROTST) VALUES ('A', 2024, '03', 1)"},
        {"register", "INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, DaNProt, AaNprot, Definitivo) VALUES "
                     "(2024, 'A', '', '03', 1, 1, 1)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Empties the three tables first, so that each case is refused because of its own rows and
        // not because of those left by the other.
        for (const char* t : {"ChiusureIva", "UltProtStRegIva", "TotaliIva"})
            db->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // A case may hold more than one statement; they are split at the separator and executed
        // one at a time.
        for (const QString& sql : QString::fromLatin1(c.sql).split(QStringLiteral("; ")))
            db->Execute(sql);
        auto marzo = nuova("A", "F", "F1", {riga(100, "X", "50.00", "11.00")});
        marzo.NFat = 124;
        EXPECT_EQ(conferma(marzo),
                  QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul registro iva"));
        // Copied after the refusal: the registration is still new and valid, and the date alone
        // decides whether it can be saved.
        auto aprile = marzo;
        aprile.Dt = QDate(2024, 4, 2);
        EXPECT_EQ(conferma(aprile), QString());
        QString nota;
        const auto e = regole().Elimina(stampata, nota);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio,
                  QStringLiteral("documento già stampato su registro iva in definitiva: non si può eliminare"));
        // Counted by entry number, because the April registrations of the two cases also stay in
        // the table.
        EXPECT_EQ(articoli(QStringLiteral("NumDoc = %1").arg(stampata.NumDoc)), 1);
    }
}

// Due dates that nobody has changed go away with the invoice, and the note reports their removal
// instead of the warning given for touched ones.
TEST_F(Fatture, DeletingAPurchaseRemovesItsUntouchedDueDates) {
    auto r = nuova("A", "F", "F1", {riga(100, "X", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(r), QString());
    QString nota;
    ASSERT_FALSE(regole().Elimina(r, nota));
    EXPECT_TRUE(nota.startsWith(QStringLiteral("\n- elim. scadenze ")));
    EXPECT_EQ(conta(*scad, QStringLiteral("Scadenze")), 0);
    // The freed highest protocol is taken again.
    EXPECT_EQ(regole().ProbabileNProt(QStringLiteral("A"), 2024), 1);
}

TEST_F(Fatture, ChangingTheEntryNumberMovesItsLinesAndDueDates) {
    auto r = nuova("A", "F", "F1", {riga(100, "X", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(r), QString());
    RegistrazioneIva aperta;
    ASSERT_TRUE(regole().Carica(2024, 1, aperta));
    // The loaded registration has its stored number apart from NumDoc, so a different NumDoc is
    // taken as a move. On a new registration, a typed number that is already in use is refused
    // instead.
    aperta.NumDoc = 50;
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(aperta, &esito), QString());
    EXPECT_TRUE(righe(2024, 1).empty());
    EXPECT_EQ(righe(2024, 50).size(), 3u);
    // The due dates follow the entry: those of number 1 are removed and new ones are made under
    // number 50, so none are reported as kept.
    EXPECT_EQ(scadenze(1), 0);
    EXPECT_GT(scadenze(50), 0);
    EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("- elim. scadenze ")));
    EXPECT_FALSE(esito.ScadenzeMantenute);
}

TEST_F(Fatture, DueDatesDeletedByHandAreNotMadeAgainWhenTheInvoiceIsSavedAgain) {
    auto r = nuova("A", "F", "F1", {riga(100, "X", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(r), QString());
    ASSERT_GT(scadenze(1), 0);
    // Stands for a user who removed the due dates; the invoice and its payment code remain as they
    // were.
    scad->Execute(QStringLiteral("DELETE FROM Scadenze"));
    RegistrazioneIva aperta;
    ASSERT_TRUE(regole().Carica(2024, 1, aperta));
    aperta.Descrizione = QStringLiteral("corretta");
    EsitoSalvataggio esito;
    ASSERT_EQ(conferma(aperta, &esito), QString());
    EXPECT_EQ(scadenze(1), 0);
    // The flag is set even though no due date exists: it says that the save left them as it found
    // them, and the message warns of it.
    EXPECT_TRUE(esito.ScadenzeMantenute);
    EXPECT_TRUE(esito.Messaggio.contains(QStringLiteral("impossibile eliminare/rettificare scadenze!")));
}

// ScadenzeDaModificare returns true and fills the context just when there are due dates to edit
// for the payment code of the registration.
TEST_F(Fatture, OnlyAPaymentCodeThatKeepsDueDatesHandsTheRegistrationToTheDueDateDialog) {
    auto r = nuova("A", "F", "F1", {riga(100, "COSTI", "1000.00", "220.00")});
    r.Pagamento = QStringLiteral("R2");
    ASSERT_EQ(conferma(r), QString());
    duedates::ContestoScadenze c;
    ASSERT_TRUE(regole().ScadenzeDaModificare(r, false, c));
    // The text fields are joined so that one comparison covers them all and a failure shows the
    // whole set. The two empty places at the end are SoloTipoDoc and Label3.
    EXPECT_EQ(
        QStringList({c.CFPx, c.CliFor, c.TipoX, c.PagamentoX, c.DescrizioneX, c.SoloRiva, c.SoloTipoDoc, c.Label3})
            .join(u'|'),
        QStringLiteral("F|F1|03|R2|FATT. 123 Del 05/03/2024|A||"));
    EXPECT_EQ(QList<qint32>({c.SoloAnno, c.SoloArticolo, c.SoloNfat, c.SoloNprot}), QList<qint32>({2024, 1, 123, 1}));
    EXPECT_EQ(c.SoloDtFat, QDate(2024, 3, 5));
    // The second argument changes the label alone, adding the warning that the due dates may
    // already have been edited or paid.
    ASSERT_TRUE(regole().ScadenzeDaModificare(r, true, c));
    EXPECT_EQ(c.Label3, QStringLiteral(
                            "queste scadenze potrebbero essere già state modificate manualmente (oppure sono pagate)"));

    // For these codes the registration is not handed over, whether the payment is immediate, the
    // code is empty or it is NESSUNO.
    for (const char* pagamento : {"CASSA", "", "NESSUNO"}) {
        r.Pagamento = QString::fromLatin1(pagamento);
        EXPECT_FALSE(regole().ScadenzeDaModificare(r, false, c)) << pagamento;
    }
}

TEST_F(Fatture, TypedProtocolIsAcceptedWhenFreeAndRefusedUnderTheLockWhenTaken) {
    auto r1 = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    // A typed protocol may skip numbers: 7 is accepted on a register that is still empty.
    r1.NProt = 7;
    ASSERT_EQ(conferma(r1), QString());
    EXPECT_EQ(testata(1, "NProt").toInt(), 7);
    auto r2 = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    r2.NProt = 7;
    // The refusal comes from the confirmation and nothing is stored, as the count below shows.
    EXPECT_EQ(conferma(r2), QStringLiteral("è stato forzato un numero di protocollo iva già esistente"));
    EXPECT_EQ(articoli(), 1);
    // Zero asks for an automatic protocol. It follows the highest in use, so the result is 8 and
    // the gap from 1 to 6 is not filled.
    r2.NProt = 0;
    ASSERT_EQ(conferma(r2), QString());
    EXPECT_EQ(r2.NProt, 8);
    // The same protocol on another register is free.
    auto v = nuova("V", "C", "C1", {riga(100, "X", "10.00", "2.20")});
    v.NProt = 7;
    EXPECT_EQ(conferma(v), QString());
}

// Each case starts from a registration that would be accepted and spoils it in one respect, so the
// expected message can be traced to that change.
TEST_F(Fatture, ConfirmationRefusalsWriteNothing) {
    // Occupies entry 1, which the case of the number already in use needs, and gives the final
    // count its value of 1.
    auto primo = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    ASSERT_EQ(conferma(primo), QString());
    // The reverse charge cases are refused for missing data just when the companions are switched
    // on.
    config(QStringLiteral("RegAutoIntraCee"), QStringLiteral("SI"));
    config(QStringLiteral("NoIntraCosto_a_Forn"), QStringLiteral("0"));
    const Ritenuta rit{QStringLiteral("RT"), QStringLiteral("ERARIO"), M("20.00")};

    struct Caso {
        const char* atteso;
        std::function<void(RegistrazioneIva&)> cambia;
    };
    const Caso casi[] = {
        {"manca registro iva", [](auto& r) { r.Riva.clear(); }},
        {"manca codice cliente/fornitore iva", [](auto& r) { r.Conto.clear(); }},
        {"non è stata impostata la riga con imponibile ed iva",
         [](auto& r) {
             r.RitAcc = true;
             r.Righe.clear();
         }},
        {"Fatture in sospensione IVA: la data di incasso si dovrà impostare successivamente",
         [](auto& r) {
             r.Ep = true;
             r.DtIncasso = QDate(2024, 4, 1);
         }},
        {"la data incasso si imposta solo per le fatture in sospensione IVA",
         [](auto& r) { r.DtIncasso = QDate(2024, 4, 1); }},
        {"sull'anagrafica del Fornitore F2 non è inserito il conto riepilogativo",
         [](auto& r) { r.Conto = QStringLiteral("F2"); }},
        {"mancano dati per registrazione giro ritenuta 1",
         [&](auto& r) {
             r.RitAcc = true;
             // The withholding is complete except for the amount, left at zero, which is enough to
             // count as missing data.
             r.Ritenuta1 = rit;
             r.Ritenuta1.Importo = Money();
         }},
        {"mancano dati per registrazione giro ritenuta 2",
         [&](auto& r) {
             // Here the withholding is switched on by Programma and not by RitAcc, and the first
             // one is complete, so the refusal must name the second.
             r.Programma = QStringLiteral("RA");
             r.Ritenuta1 = rit;
             r.Ritenuta2 = rit;
             r.Ritenuta2.Importo = Money();
         }},
        {"mancano dati per registrazione giro bolla doganale",
         [](auto& r) {
             r.Bolla = {true, {}, QStringLiteral("BD"), {}};
         }},
        {"sull'anagrafica del fornitore  F2 non è inserito il conto riepilogativo",
         [](auto& r) {
             // The message for the goods supplier differs from the one for the party in its
             // lower-case word and double space, so the comparison tells the two checks apart.
             r.Bolla = {true, QStringLiteral("F2"), QStringLiteral("BD"), {}};
         }},
        {"inserire registro iva acquisti intra", [](auto& r) { r.Riva = QStringLiteral("RC"); }},
        {"mancano dati per registrazione automatica giro 'costo a fornitore'",
         [](auto& r) {
             r.Riva = QStringLiteral("RC");
             r.Intra.RivaIntra = QStringLiteral("RI");
         }},
        {"Totale fattura diverso dal Totale fattura di controllo", [](auto& r) { r.TotaleXVerifica = M("12.19"); }},
        {"E'stata spuntata la casella 'nota di variazione anni precedenti'", [](auto& r) { r.NVarAnPrec = true; }},
        {"GIA' ESISTENTE", [](auto& r) { r.NumDoc = 1; }},
        {" non si può forzare n.protocollo=0",
         [](auto& r) {
             // Makes the object look like a stored registration with protocol 1. On a new one,
             // zero would simply ask for the next protocol; here it would wipe out a number
             // already given.
             r.NumDoc = r.NumDocMemorizzato = 1;
             r.NProt = 0;
             r.NProtMemorizzato = 1;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        auto r = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
        c.cambia(r);
        // Looks for a fragment, because some refusals say more than the part under test. The text
        // is read as UTF-8 because it holds accented letters.
        EXPECT_TRUE(conferma(r).contains(QString::fromUtf8(c.atteso)));
    }
    EXPECT_EQ(articoli(), 1);
    auto r = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    // The lines add up to 10.00 + 2.20 = 12.20. The control total of 12.19 in the table was
    // refused for a single cent of difference.
    r.TotaleXVerifica = M("12.20");
    EXPECT_EQ(conferma(r), QString()) << "a control total that matches";
    auto ep = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    ep.DtIncasso = QDate(2024, 4, 1);
    ep.Ep = true;
    // The refusal also corrects the object, so confirming it again without further changes
    // succeeds.
    EXPECT_FALSE(conferma(ep).isEmpty());
    EXPECT_EQ(ep.DtIncasso, Globale::Dt010180()) << "the date is put back and the next confirmation saves";
    EXPECT_EQ(conferma(ep), QString());
}

TEST_F(Fatture, DuplicateSupplierInvoiceIsFoundOnlyOnNewPurchases) {
    auto r = nuova("A", "F", "F1", {riga(100, "X", "10.00", "2.20")});
    // Asked before the save, the same data are not a duplicate, since nothing is stored yet.
    EXPECT_FALSE(regole().FatturaGiaRegistrata(r));
    ASSERT_EQ(conferma(r), QString());
    // Has the same party and invoice data as r but is still new, so the stored r counts as its
    // duplicate. Lines are not needed for the search.
    auto doppia = nuova("A", "F", "F1", {});
    EXPECT_TRUE(regole().FatturaGiaRegistrata(doppia));
    // The same invoice number from another supplier is a different invoice.
    doppia.Conto = QStringLiteral("FI");
    EXPECT_FALSE(regole().FatturaGiaRegistrata(doppia));
    EXPECT_FALSE(regole().FatturaGiaRegistrata(r)) << "the registration itself, once saved";
}

TEST_F(Fatture, VatFollowsTheStoredDecimalRate) {
    struct Caso {
        const char *imponibile, *codice, *iva, *ivaInd;
    };
    // For code IND, 82.00 at 22 % gives 18.04, of which 40 % is 7.216. It becomes 7.21, and the
    // deductible part is the rest, 18.04 - 7.21 = 10.83. With -82.00, -7.216 becomes -7.22 and
    // leaves -10.82. Taking the second part by difference keeps the two sums equal to the whole
    // VAT. A code that is not found gives zero for both.
    const Caso casi[] = {
        {"1000.00", "73", "73.00", "0"},                                         // 7.3 %, not 7 %
        {"100.00", "22", "22.00", "0"},       {"82.00", "IND", "10.83", "7.21"}, // 18.04 of which 40 % rounded down
        {"-82.00", "IND", "-10.82", "-7.22"},                                    // down is towards minus infinity
        {"100.00", "NOCODE", "0", "0"},
    };
    auto rg = regole();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.imponibile) + " " + c.codice);
        const auto [iva, ind] = rg.IvaCalcolata(M(c.imponibile), QString::fromLatin1(c.codice));
        EXPECT_EQ(iva, M(c.iva));
        EXPECT_EQ(ind, M(c.ivaInd));
    }
    // Goes from the gross amount back to its parts: 1073.00 / 1.073 = 1000.00, and the remaining
    // 73.00 is VAT.
    const RigaIva s = rg.Scorpora(M("1073.00"), QStringLiteral("73"));
    EXPECT_EQ(s.Imponibile, M("1000.00"));
    EXPECT_EQ(s.Iva, M("73.00"));
    EXPECT_TRUE(rg.IvaCoerente(riga(100, "X", "1000.00", "73.00", "73")));
    // 70.00 is what a rate cut to a whole 7 % would give, so this line fails if the decimals are
    // lost.
    EXPECT_FALSE(rg.IvaCoerente(riga(100, "X", "1000.00", "70.00", "73")));
}

TEST_F(Fatture, NewLinesProposeAccountCodeAndCategoryByRegisterKind) {
    struct Caso {
        const char *riva, *parte, *conto, *codIva, *categoria;
    };
    // The register kind can override the party: F1 proposes COSTI on register A but IVARC on RC,
    // while its category K1 stays the same. Receipts registers propose no category.
    const Caso casi[] = {
        {"A", "F1", "COSTI", "22", "K1"},    {"V", "C1", "RICAVI", "22", "K2"}, {"RC", "F1", "IVARC", "22", "K1"},
        {"CV", "CASSA", "CORR", "ZCOR", ""}, {"C9", "CASSA", "CORR", "10", ""},
    };
    auto rg = regole();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riva);
        const RigaIva r = rg.PropostaRiga(rg.Registro(QString::fromLatin1(c.riva)), QString::fromLatin1(c.parte));
        EXPECT_EQ(r.Conto, QLatin1String(c.conto));
        EXPECT_EQ(r.CodIva, QLatin1String(c.codIva));
        EXPECT_EQ(r.Categoria, QLatin1String(c.categoria));
    }
    // The code is passed in lower case and still recognised as the reserved one; the message shows
    // it in capitals.
    EXPECT_EQ(RegoleFatture::ControllaCodiceIva(QStringLiteral("03"), QStringLiteral("zcor"))->messaggio,
              QStringLiteral("il codice iva 'ZCOR' è riservato ai corrispettivi da ventilare"));
    // On ventilated receipts an empty code is refused just like a wrong one.
    EXPECT_EQ(RegoleFatture::ControllaCodiceIva(QStringLiteral("07"), QString())->messaggio,
              QStringLiteral("sui corrispettivi da ventilare si deve usare il codice iva 'ZCOR'"));
    EXPECT_FALSE(RegoleFatture::ControllaCodiceIva(QStringLiteral("07"), QStringLiteral("ZCOR")));
    EXPECT_FALSE(RegoleFatture::ControllaCodiceIva(QStringLiteral("03"), QStringLiteral("22")));
}

TEST_F(Fatture, ChosenPartyProposesPaymentAndDeferredVatByRegisterKind) {
    // Changed before the rules are asked, because the first case expects the proposal to follow
    // the customer's own flag.
    db->Execute(QStringLiteral("UPDATE Clienti SET EP = 1 WHERE Cod = 'C1'"));
    struct Caso {
        const char *tipo, *parte;
        bool pagamento;
        const char* codice;
        bool ep, conEp;
    };
    // The kind decides whether payment is proposed and the party supplies the code, so F9 and C9
    // still give a true Pagamento with an empty code. The flag set on C1 counts for kind 01 and is
    // ignored for kind 06.
    const Caso casi[] = {
        {"01", "C1", true, "RD", true, true},   {"06", "C1", true, "RD", false, false},
        {"03", "F1", true, "RD", false, false}, {"11", "F1", true, "RD", false, false},
        {"03", "F9", true, "", false, false},   {"01", "C9", true, "", true, false},
        {"04", "F1", false, "", false, false},  {"07", "CASSA", false, "", false, false},
    };
    auto rg = regole();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.parte);
        const auto p = rg.Proposte(QLatin1String(c.tipo), QLatin1String(c.parte));
        EXPECT_EQ(p.Pagamento, c.pagamento);
        EXPECT_EQ(p.CodicePagamento, QLatin1String(c.codice));
        EXPECT_EQ(p.Ep, c.ep);
        EXPECT_EQ(p.ConEp, c.conEp);
    }
}

TEST(RegoleFattureDescrizione, InvoiceNumberAndDateRebuildItOnlyWhenTheyChanged) {
    using vatinvoices::Descrizione;
    const QDate marzo5(2024, 3, 5), marzo6(2024, 3, 6);
    struct Data {
        const char* tipo;
        qint32 nFat;
        QDate ingresso, uscita;
        Descrizione attesa;
    };
    // Invoices, kinds 01 and 03, keep their description when the date is unchanged or there is no
    // number yet, and ask when a numbered one gets another date. Receipts, kinds 02 and 07, are
    // composed again without asking, even with the same date. A null entry date counts as a
    // change.
    const Data date[] = {
        {"03", 7, marzo5, marzo6, Descrizione::Chiedi},   {"03", 7, marzo5, marzo5, Descrizione::Resta},
        {"01", 0, marzo5, marzo6, Descrizione::Resta},    {"07", 0, marzo5, marzo5, Descrizione::Componi},
        {"02", 3, QDate(), marzo6, Descrizione::Componi}, {"03", 7, QDate(), marzo6, Descrizione::Chiedi},
    };
    for (const Data& c : date)
        EXPECT_EQ(RegoleFatture::DopoDataFattura(QLatin1String(c.tipo), c.nFat, c.ingresso, c.uscita), c.attesa)
            << c.tipo << " " << c.nFat;
    struct Numero {
        const char* tipo;
        const char* descrizione;
        qint32 numero, ingresso;
        Descrizione attesa;
    };
    // An empty description is composed as soon as there is a number, even one that did not change.
    // A filled one is questioned when the number goes from 7 to 8, but a text typed by hand before
    // the first number, from 0 to 8, is left alone.
    const Numero numeri[] = {
        {"03", "", 7, 7, Descrizione::Componi},
        {"03", "FATT.7", 8, 7, Descrizione::Chiedi},
        {"03", "FATT.7", 7, 7, Descrizione::Resta},
        {"03", "a mano", 8, 0, Descrizione::Resta},
        // No number yet: an invoice's description waits for it; receipts have no number to wait for.
        {"03", "", 0, 0, Descrizione::Resta},
        {"01", "", 0, 0, Descrizione::Resta},
        {"07", "", 0, 0, Descrizione::Componi},
        {"02", "", 0, 0, Descrizione::Componi},
    };
    for (const Numero& c : numeri)
        EXPECT_EQ(
            RegoleFatture::DopoNumeroFattura(QLatin1String(c.tipo), QLatin1String(c.descrizione), c.numero, c.ingresso),
            c.attesa)
            << c.tipo << " " << c.descrizione << " " << c.numero;
}

TEST_F(Fatture, VentilationCodeIsCreatedOnceWithItsNotice) {
    // Creates the code and returns the notice as a step for the caller to show.
    const quendal::Passi passi = regole().CreaCodiceIvaVentilazione();
    ASSERT_EQ(passi.size(), 1u);
    EXPECT_EQ(passi[0].tipo, quendal::Passo::Avviso);
    EXPECT_TRUE(passi[0].testo.startsWith(QStringLiteral("Verrà creato un codice iva 'ZCOR'")));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT Descrizione FROM CodiciIva WHERE Cod = 'ZCOR'")).toString(),
              u"VENTILZ.CORRISP.");
    // On the second call the code exists, so there is nothing to create and no step to show.
    EXPECT_TRUE(regole().CreaCodiceIvaVentilazione().empty());
}

TEST_F(Fatture, RegistersThatCannotTakeRegistrationsSayWhy) {
    auto rg = regole();
    // The register exists but has no VAT account, so the VAT line would have nowhere to go.
    EXPECT_EQ(RegoleFatture::RegistroUtilizzabile(rg.Registro(QStringLiteral("NC")))->messaggio,
              QStringLiteral("Sul registro iva NC Senza conto\r\nbisogna inserire il conto iva per poter effettuare le "
                             "registrazioni"));
    EXPECT_TRUE(RegoleFatture::RegistroUtilizzabile(rg.Registro(QStringLiteral("X")))
                    ->messaggio.startsWith(QStringLiteral("non su può registrare su un registro di tipo 08!")));
    EXPECT_FALSE(RegoleFatture::RegistroUtilizzabile(rg.Registro(QStringLiteral("A"))));
    EXPECT_EQ(rg.PrimoRegistroAcquisti(), u"A");
}

TEST(RegoleFattureDescrizione, ComposedFromTheInvoiceData) {
    struct Caso {
        const char* tipo;
        bool mensile;
        qint32 nFat;
        QDate dt;
        const char* atteso;
    };
    // Invoices and daily receipts use a two-digit year, monthly receipts the month without a
    // leading zero and a four-digit year. Where nothing can be composed, the description passed in
    // comes back: for kind 08, for a null date and for 1 January 1980, which is treated like an
    // empty date. The longest text here, with a ten-digit number, is 28 characters.
    const Caso casi[] = {
        {"03", false, 123, QDate(2011, 3, 5), "FATT.123 Del 05/03/11"},
        {"02", true, 0, QDate(2011, 3, 5), "CORRISPETTIVI MESE 3/2011"},
        {"07", false, 0, QDate(2011, 3, 5), "CORRISPETTIVI Del 05/03/11"},
        {"01", false, 1234567890, QDate(2011, 12, 25), "FATT.1234567890 Del 25/12/11"},
        {"08", false, 1, QDate(2011, 3, 5), "prima"},
        {"03", false, 1, QDate(), "prima"},
        {"03", false, 1, QDate(1980, 1, 1), "prima"},
    };
    for (const Caso& c : casi) {
        RegistroIva reg;
        reg.Tipo = QLatin1String(c.tipo);
        reg.RegMensileCorrisp = c.mensile;
        EXPECT_EQ(RegoleFatture::ComponeDescrizione(reg, c.nFat, c.dt, QStringLiteral("prima")),
                  QLatin1String(c.atteso))
            << c.tipo;
    }
    RegistroIva altro;
    altro.Tipo = QStringLiteral("08");
    // A description that is kept is still cut to 30 characters, here from 40.
    EXPECT_EQ(RegoleFatture::ComponeDescrizione(altro, 1, QDate(2011, 1, 1), QString(40, QLatin1Char('x'))).size(), 30);
}

} // namespace

namespace {

using vatinvoices::RegistroIva;
using vatinvoices::RegoleFatture;

// Aspetto decides from the register kind which captions and fields the window shows; its second
// argument matters for the customs bill field.
TEST(RegoleFattureAspetto, TheRegisterKindSetsTheWindowUp) {
    struct Caso {
        const char* tipo;
        bool mensile, bolle;
        const char *nuovo, *importo, *riprotocollo, *cfp;
        bool pagamento, commessa, ritenuta, bolla;
    };
    // The customs bill needs both kind 03 and the flag: kind 01 with the flag on does not get it,
    // nor does kind 03 with the flag off. Amounts include VAT for kinds 02 and 07, but not for the
    // daily receipts of kind 09. Kind 08 gets empty captions and no party type, yet payment stays
    // on.
    const Caso casi[] = {
        {"01", false, true, "Fattura vendite o nota credito su vendite", "Imponibile", "", "C", true, true, true,
         false},
        {"03", false, true, "Fattura acquisti o nota credito su acquisti", "Imponibile",
         "Riprotocollo automatico fatture acquisto per data registrazione", "F", true, true, true, true},
        {"03", false, false, "Fattura acquisti o nota credito su acquisti", "Imponibile",
         "Riprotocollo automatico fatture acquisto per data registrazione", "F", true, true, true, false},
        {"02", true, false, "Corrispettivi (registrazione mensile)", "importo c/iva",
         "Riprotocollo automatico corrispettivi per data registrazione", "P", false, false, false, false},
        {"09", false, false, "Corrispettivi (registrazione giornaliera)", "Imponibile",
         "Riprotocollo automatico corrispettivi per data registrazione", "P", false, false, false, false},
        {"07", false, false, "Corrispettivi ventilati (registrazione giornaliera)", "importo c/iva",
         "Riprotocollo automatico corrispettivi per data registrazione", "P", false, false, false, false},
        {"04", false, false, "Fatt.acquisti con sistema del reverse charge (intra e altro)", "Imponibile", "", "F",
         false, false, false, false},
        {"05", false, false, "Nuova registrazione", "Imponibile", "", "F", false, true, false, false},
        {"11", false, false, "Nuova registrazione (speciale)", "Imponibile", "", "F", true, false, false, false},
        {"08", false, false, "", "Imponibile", "", "", true, false, false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        RegistroIva reg;
        reg.Tipo = QLatin1String(c.tipo);
        reg.RegMensileCorrisp = c.mensile;
        const auto a = RegoleFatture::Aspetto(reg, c.bolle);
        EXPECT_EQ(a.CaptionNuovo, QLatin1String(c.nuovo));
        EXPECT_EQ(a.CaptionImporto, QLatin1String(c.importo));
        // The VAT fields go with the caption: they are shown when the amount is the taxable one
        // and hidden when it already includes VAT.
        EXPECT_EQ(a.CampiIva, a.CaptionImporto == u"Imponibile");
        EXPECT_EQ(a.TitoloRiprotocollo, QLatin1String(c.riprotocollo));
        EXPECT_EQ(a.CFP, QLatin1String(c.cfp));
        EXPECT_EQ(a.Pagamento, c.pagamento);
        EXPECT_EQ(a.Commessa, c.commessa);
        EXPECT_EQ(a.Ritenuta, c.ritenuta);
        EXPECT_EQ(a.BollaDoganale, c.bolla);
    }
}

TEST(RegoleFattureAspetto, AFoundRegistrationIsDescribedUnderTheLookUps) {
    const QDate dt(2024, 3, 10), dtFat(2024, 3, 5);
    // For receipts the text ends with the account. The invoice number and date are left out, even
    // though both are passed in.
    EXPECT_EQ(RegoleFatture::DescrizioneTrovata(QStringLiteral("07"), 4, 2, dt, QStringLiteral("Cassa"), 2, dtFat),
              QStringLiteral("n.articolo     4\nn.protocollo 2\nData   10/03/2024\nConto Cassa"));
    // Just the last line is compared: it is the one that an invoice register adds to the text
    // checked above.
    EXPECT_EQ(RegoleFatture::DescrizioneTrovata(QStringLiteral("03"), 4, 2, dt, QStringLiteral("Rossi"), 77, dtFat)
                  .split(QLatin1Char('\n'))
                  .last(),
              QStringLiteral("n.fatt. 77 data fatt. 05/03/2024"));
}

} // namespace

namespace {

using vatinvoices_test::FattureFixture;

// A separate suite for refused deletions, on the same fixture.
class EliminaChiuso : public FattureFixture {};

// Deleting a registration of a year whose closing entries exist asks the question the save asks; No keeps it and
// its due dates, Yes deletes it; nobody to ask refuses, told why.
TEST_F(EliminaChiuso, DeletingARegistrationOfAClosedYearAsksFirst) {
    auto r = vatinvoices_test::nuova("A", "F", "F1", {vatinvoices_test::riga(100, "COSTI", "1000.00", "220.00")});
    // Gives the invoice due dates, so that the test can see that a No keeps them and a Yes removes
    // them.
    r.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(r), QString());
    // The closing entry is added after the registration is saved; put in earlier, it would have
    // made the save itself refuse. The mark here is 92, while the save test uses 91, so both count
    // as closing entries.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                               "'2024-12-31', 92)"));
    const QString domanda = QStringLiteral(
        "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e "
        "la chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro comunque ?");
    auto rg = regole();
    QString nota;
    auto e = rg.Elimina(r, nota);
    ASSERT_TRUE(e.has_value());
    // With nobody to ask, the refusal repeats the first line of the question and puts the outcome
    // in place of the second.
    EXPECT_EQ(e->messaggio, domanda.section(u'\n', 0, 0) + QStringLiteral("\nLa registrazione non è stata salvata."));
    QStringList domande;
    bool si = false;
    rg.setInterlocutore({[&](const QString& d) {
                             domande << d;
                             return si;
                         },
                         {}});
    e = rg.Elimina(r, nota);
    ASSERT_TRUE(e.has_value());
    // An empty message marks a No, as it does when saving.
    EXPECT_EQ(e->messaggio, QString());
    EXPECT_EQ(domande, QStringList{domanda});
    EXPECT_EQ(articoli(QStringLiteral("Riva = 'A'")), 1);
    EXPECT_GT(scadenze(r.NumDoc), 0);
    si = true;
    // The same object can be deleted after two refusals, so a refused deletion must leave it as it
    // was.
    EXPECT_FALSE(rg.Elimina(r, nota).has_value());
    EXPECT_EQ(articoli(QStringLiteral("Riva = 'A'")), 0);
    EXPECT_EQ(scadenze(r.NumDoc), 0);
}

// A suspended-VAT invoice that the transfer moved to register 7 is not deleted while the transfer's registration
// stands: the refusal names it, and the invoice, its lines and its due dates stay.
TEST_F(EliminaChiuso, ASuspendedInvoiceMovedByTheTransferIsNotDeleted) {
    auto r = vatinvoices_test::nuova("V", "C", "C1", {vatinvoices_test::riga(100, "RICAVI", "1000.00", "220.00")});
    r.Ep = true;
    r.Pagamento = QStringLiteral("RD");
    ASSERT_EQ(conferma(r), QString());
    // Plays the part of the transfer's registration: entry 40 on register 7, for the same customer
    // and the same invoice as r.
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat, "
                               "CREATOINAUTOMATICO) VALUES (2024, 40, '2024-04-20', '7', 3, 'C', 'C1', 123, "
                               "'2024-03-05', 1)"));
    // This link from the invoice to entry 40 is what ties the two together; the number, register
    // and protocol in the refusal are those of that entry.
    db->Execute(QStringLiteral("UPDATE Articoli SET ArticoloGiroIva = 40 WHERE Anno = 2024 AND NumDoc = ?"),
                {r.NumDoc});
    // Counted before the attempt, so the check afterwards does not depend on how many lines such
    // an invoice has.
    const int righe =
        valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?"), {r.NumDoc})
            .toInt();
    QString nota;
    // The year has no closing entries in this test, so the refusal can only come from the
    // transfer.
    const auto e = regole().Elimina(r, nota);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio,
              QStringLiteral("La fattura in sospensione iva è già stata girocontata sul registro iva 7 con la "
                             "registrazione n. 40 del 2024 (protocollo 3).\nEliminare prima quella registrazione: la "
                             "fattura non è stata eliminata."));
    EXPECT_EQ(articoli(QStringLiteral("Riva = 'V'")), 1);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = ?"), {r.NumDoc})
                  .toInt(),
              righe);
    EXPECT_GT(scadenze(r.NumDoc), 0);
}

} // namespace
