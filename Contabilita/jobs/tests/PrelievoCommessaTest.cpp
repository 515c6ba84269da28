// The pick-up of a job's plan rows into a document: what a row proposes and when it is refused, the text a picked row
// carries, the rows taken back when the user leaves, job states written by the document's save only, and the window
// worked from the keyboard.
#include "Contabilita/jobs/PrelievoCommessa.h"

#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Contabilita/jobs/ScaricoCommesse.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/windows/UscitaPrelievo.h"
#include "OCX/Grid/Grid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using documents_test::M;
using jobs::ModoPrelievo;

// Checks the text a picked row carries: the row's description, then on a new line the fixed
// wording, the job's RifInt and the job and row numbers, the last two only when their flags are
// on. A part that would make the line too long starts a line of its own.
TEST(TestoCommessa, TheJobTextFollowsItsSettingsAndBreaksLongLines) {
    // The third and fourth cases sit on either side of the limit: 20 + 1 + 19 = 40 characters is
    // broken in two, 20 + 1 + 18 = 39 stays on one line. The last two cases do the same for the
    // number part, where one more S pushes "(12/30)" down. With no wording and both flags off, the
    // description stays alone with no line break after it.
    const struct {
        const char* scritta;
        bool rifInt, numero;
        int lunRifInt;
        const char* atteso;
    } casi[] = {
        {"ORD.", true, true, 14, "riga\r\nORD. RRRRRRRRRRRRRR (12/30)"},
        {"", false, false, 14, "riga"},
        {"SSSSSSSSSSSSSSSSSSSS", true, false, 19, "riga\r\nSSSSSSSSSSSSSSSSSSSS\r\nRRRRRRRRRRRRRRRRRRR"}, // 40
        {"SSSSSSSSSSSSSSSSSSSS", true, false, 18, "riga\r\nSSSSSSSSSSSSSSSSSSSS RRRRRRRRRRRRRRRRRR"},
        {"SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", false, true, 0, "riga\r\nSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS (12/30)"},
        {"SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", false, true, 0, "riga\r\nSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\r\n(12/30)"},
    };
    for (const auto& c : casi) {
        const jobs::TestoCommessa t{QString::fromLatin1(c.scritta), c.rifInt, c.numero};
        // Job 12 and plan row 30 give the "(12/30)" of the expected texts.
        EXPECT_EQ(t.descrizione(QStringLiteral("riga"), QString(c.lunRifInt, u'R'), 12, 30), QLatin1String(c.atteso));
    }
    EXPECT_EQ((jobs::TestoCommessa{QStringLiteral("ORD."), false, true}.descrizione(QString(), QString(), 12, 30)),
              QStringLiteral("ORD. (12/30)"))
        << "no line break before the job text of a row without description";
}

// Fixture with two jobs whose plan rows cover the cases of a pick-up. In job 12, row 10 is partly
// used, row 20 has no item code and row 30 is flagged as all used; job 15 has one untouched row.
// Both jobs start in state "00", so any other state was written during the test.
class Prelievo : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO Commesse (NumDoc, Cliente, RifInt, Stato) VALUES (12, 'C1', 'CANTIERE ROSSI', '00'), "
                 "(15, 'C1', '', '00')",
                 "INSERT INTO Commesse_R (NumDoc, Posi, CodiceRiga, Descrizione, um, Quantita, Prezzo, Ut) VALUES "
                 "(12, 10, 'A1', 'Articolo uno', 'nr', 10, 6, 0), (12, 20, '', 'manodopera', '', 1, 30, 0), "
                 "(12, 30, 'A1', 'Articolo uno bis', 'nr', 5, 6, 1), (15, 10, 'A1', 'per la 15', 'nr', 3, 7, 0)",
                 // Six of the ten of job 12's row 10 already used.
                 "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CS, Quantita, Importo, Commessa, "
                 "PosiCommessa) VALUES ('SC', 90, 2024, '2024-02-01', 100, 'S', 6, 36, 12, 10)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // Starts a new pick-up into the fixture's document, replacing the one before, so an earlier
    // reference must not be used after a second call. Questions are answered from risposte in
    // order, and with Yes once it is empty; questions and notices are recorded for the checks.
    jobs::PrelievoCommessa& prelievo(ModoPrelievo modo) {
        dest_ = std::make_unique<jobs::DestinazioneDocumento>(*doc);
        p_ = std::make_unique<jobs::PrelievoCommessa>(ge, *db, modo, *dest_);
        p_->setInterlocutore({[this](const QString& d) {
                                  domande << d;
                                  return risposte.isEmpty() ? true : risposte.takeFirst();
                              },
                              [this](const QString& t) { avvisi << t; }});
        return *p_;
    }
    // Reads the plan row from the database on every call, so its used and ordered quantities count
    // saved documents only. A missing row fails the test and gives an empty one.
    jobs::RigaPiano piano(qint32 commessa, qint32 posi) {
        for (const jobs::RigaPiano& r : jobs::righePiano(*db, commessa))
            if (r.Posi == posi)
                return r;
        ADD_FAILURE() << "no plan row " << commessa << "/" << posi;
        return {};
    }
    // Picks the plan row with its proposal as it stands.
    void prende(jobs::PrelievoCommessa& p, qint32 commessa, qint32 posi) {
        // scegli prepares the proposal and conferma writes it to the destination, so they have to
        // run in this order and on the same plan row.
        const jobs::RigaPiano r = piano(commessa, posi);
        ASSERT_FALSE(p.scegli(r).has_value());
        ASSERT_FALSE(p.conferma(r, QString(), {}).has_value());
    }
    // Reads the stored state, so a state still waiting for the document's save does not show here.
    QString stato(qint32 commessa) {
        return valore(*db, QStringLiteral("SELECT Stato FROM Commesse WHERE NumDoc = ?"), {commessa}).toString();
    }
    // In the window, from the keyboard: job 12, its plan row 10 with its proposal.
    void prendeDallaFinestra(jobs::ScaricoCommesse& w);
    void TearDown() override {
        // The pick-up was built on the destination, and the destination on the document, so they
        // are released in the reverse order before the base class clears up.
        p_.reset();
        dest_.reset();
        SalvataggioFixture::TearDown();
    }

    std::unique_ptr<jobs::DestinazioneDocumento> dest_;
    std::unique_ptr<jobs::PrelievoCommessa> p_;
};

TEST_F(Prelievo, ARowProposesWhatIsLeftToUseAndIsRefusedWithoutItemTwiceOrAllUsed) {
    nuovo("SC", "C1");
    jobs::PrelievoCommessa& p = prelievo(ModoPrelievo::Scarico);
    // Gives the refusal's message, or an empty text when the row is accepted.
    const auto rifiuto = [&](qint32 posi) { return p.scegli(piano(12, posi)).value_or(quendal::Rifiuto{}).messaggio; };
    EXPECT_EQ(rifiuto(20), QStringLiteral("si possono selezionare solo le righe con un codice prodotto"));
    // Row 30 has no recorded use at all; its own Ut flag is enough to refuse it.
    EXPECT_EQ(rifiuto(30), QStringLiteral("attenzione: già totalmente prelevato"));

    const jobs::RigaPiano r = piano(12, 10);
    EXPECT_EQ(r.Utilizzato, M("6"));
    ASSERT_FALSE(p.scegli(r).has_value());
    // 10 planned less 6 already used leaves 4, at the planned cost of 6.
    EXPECT_EQ(p.proposta().Quantita, M("4"));
    EXPECT_EQ(p.proposta().Prezzo, M("6"));
    // The 6 already used plus 4 reaches the planned 10, while 6 + 3 = 9 does not.
    EXPECT_TRUE(p.utilizzatoTotalmente(r, M("4")));
    EXPECT_FALSE(p.utilizzatoTotalmente(r, M("3")));
    p.proposta().Quantita = Money();
    // A zero quantity is refused and nothing is written, but the row stays chosen: the corrected
    // proposal below is confirmed without calling scegli again.
    EXPECT_EQ(p.conferma(r, QString(), {})->messaggio, QStringLiteral("impostare quantità"));
    EXPECT_TRUE(doc->righe().empty());

    // Quantity, cost and the "all used" mark, which ends up in the document row's Ut.
    p.proposta() = {M("4"), M("6"), true};
    ASSERT_FALSE(p.conferma(r, QStringLiteral("CANTIERE ROSSI"), {QStringLiteral("ORD."), true, true}).has_value());
    ASSERT_EQ(doc->righe().size(), 1u);
    const auto& scritta = doc->righe()[0];
    EXPECT_EQ(scritta.Posi, 10);
    EXPECT_EQ(scritta.Commessa, 12);
    EXPECT_EQ(scritta.PosiCommessa, 10);
    EXPECT_TRUE(scritta.Ut);
    // 4 x 6 = 24, worked out for the picked quantity and not for the plan's 10.
    EXPECT_EQ(scritta.Importo, M("24"));
    EXPECT_EQ(scritta.Descrizione, QStringLiteral("Articolo uno\r\nORD. CANTIERE ROSSI (12/10)"));
    // The document is not saved, so the database still counts only 6 used. The refusal comes from
    // the row already in the document.
    EXPECT_EQ(rifiuto(10), QStringLiteral("La riga 10 della Commessa 12 è già inserita sul documento"));
    prende(p, 15, 10);
    // The second row follows the first in steps of ten.
    EXPECT_EQ(doc->righe()[1].Posi, 20);
    EXPECT_FALSE(doc->righe()[1].Ut); // its "all used" stays as the plan row has it
}

TEST_F(Prelievo, OnlyRowsMadeInThisOpeningAreDeletedAskedFirstAndTakenBackOnLeaving) {
    nuovo("SC", "C1", {documents_test::riga("A1", "1", "10")});
    // Num identifies a row whatever its place in the list, so it can still be checked after other
    // rows come and go.
    const qint32 primaEsistente = doc->righe()[0].Num;
    jobs::PrelievoCommessa& p = prelievo(ModoPrelievo::Scarico);
    prende(p, 12, 10);
    prende(p, 15, 10);
    ASSERT_EQ(doc->righe().size(), 3u);
    EXPECT_EQ(p.elimina(primaEsistente)->messaggio,
              QStringLiteral("si possono eliminare solo le righe inserite da questa selezione"));
    // A single No, for the first attempt. The second finds the list empty and is answered Yes.
    risposte = {false};
    // A No to the question comes back as a refusal too, and the row stays in the document.
    EXPECT_TRUE(p.elimina(p.righeCreate()[0]).has_value());
    EXPECT_EQ(domande.last(), jobs::kDomandaEliminaRiga);
    EXPECT_EQ(doc->righe().size(), 3u);
    ASSERT_FALSE(p.elimina(p.righeCreate()[0]).has_value());
    EXPECT_EQ(doc->righe().size(), 2u);
    // The deleted plan row can be picked again.
    prende(p, 12, 10);

    // The first argument says whether the picks are kept. With false both picked rows leave the
    // document, including the one picked again after its deletion, and the row that was there
    // before stays.
    p.chiude(false, true);
    ASSERT_EQ(doc->righe().size(), 1u);
    EXPECT_EQ(doc->righe()[0].Num, primaEsistente);
}

TEST_F(Prelievo, JobStatesAreWrittenByTheDocumentsSaveAndNotAtAllWhenItIsAbandoned) {
    nuovo("SC", "C1");
    {
        jobs::PrelievoCommessa& p = prelievo(ModoPrelievo::Scarico);
        prende(p, 12, 10);
        prende(p, 15, 10);
        ASSERT_FALSE(p.elimina(p.righeCreate()[1]).has_value()); // job 15's row taken back
        // The picks are kept and, by the second argument, the jobs' states are to be updated, but
        // only when the document is saved.
        p.chiude(true, true);
    }
    EXPECT_EQ(stato(12), QStringLiteral("00"));
    // registra() gives an empty text when the save succeeds.
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(12), jobs::kStatoUtilizzato);
    // Job 15's row was taken back before closing, so the save leaves its job alone.
    EXPECT_EQ(stato(15), QStringLiteral("00"));

    // Arrived material for job 15, confirmed with the box ticked, then the document abandoned.
    nuovo("CF", "F1");
    jobs::PrelievoCommessa& p = prelievo(ModoPrelievo::Carico);
    prende(p, 15, 10);
    p.chiude(true, true);
    // Clearing the document drops the state change that was waiting on its save. Nothing was
    // stored, so the same plan row can be picked again below.
    doc->pulisci();
    EXPECT_EQ(stato(15), QStringLiteral("00"));
    // The box left clear: the save writes no state.
    nuovo("CF", "F1");
    jobs::PrelievoCommessa& q = prelievo(ModoPrelievo::Carico);
    prende(q, 15, 10);
    q.chiude(true, false);
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(stato(15), QStringLiteral("00"));
}

TEST_F(Prelievo, PlanRowsOrderedFromASupplierAreInPurchaseUnitsAndTheOrdersSaveMarksTheJobOrdered) {
    // One nr is 0.1 cf, so a cf holds ten.
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET UM = 'nr', UmA = 'cf', ConversioneA = 0.1 WHERE Cod = 'A1'"));
    // A description longer than a text field holds goes over whole.
    const QString lunga = QString(300, u'x');
    db->Execute(QStringLiteral("UPDATE Commesse_R SET Descrizione = ? WHERE NumDoc = 12 AND Posi = 10"), {lunga});
    // A request for offer is no order: the plan row has nothing ordered yet.
    db->Execute(QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Quantita, Commessa, PosiCommessa) "
                               "VALUES ('F', 1, 10, 3, 12, 10)"));
    orders::OrdineFornitore ordine(ge, *db);
    // Only notices are expected here, so no question handler is given.
    ordine.setInterlocutore({{}, [this](const QString& t) { avvisi << t; }});
    ASSERT_FALSE(ordine.nuovo(orders::kOrdine).has_value());
    ordine.impostaFornitore(QStringLiteral("F1"));
    jobs::DestinazioneOrdineFornitore dest(ordine);
    {
        jobs::PrelievoCommessa p(ge, *db, ModoPrelievo::Ordine, dest);
        p.setInterlocutore({{}, [this](const QString& t) { avvisi << t; }});
        const jobs::RigaPiano r = piano(12, 10);
        ASSERT_FALSE(p.scegli(r).has_value());
        // The proposal is the full 10. An order counts what was ordered, so neither the 6 already
        // used nor the 3 on the request for offer reduces it.
        EXPECT_EQ(p.proposta().Quantita, M("10"));
        ASSERT_FALSE(p.conferma(r, QString(), {}).has_value());
        EXPECT_EQ(
            avvisi.last(),
            QStringLiteral("Attenzione: l'unità di misura acquisto è cf\r\nbisognerà verificare la riga sull'ordine"));
        p.chiude(true, true);
    }
    ASSERT_EQ(ordine.righe().size(), 1u);
    const orders::RigaOrdineFornitore& o = ordine.righe()[0];
    EXPECT_EQ(o.Posi, 10);
    EXPECT_EQ(o.UM, QStringLiteral("nr"));
    EXPECT_EQ(o.UMA, QStringLiteral("cf"));
    EXPECT_EQ(o.Quantita, M("10"));
    EXPECT_EQ(o.Prezzo, M("6"));
    // 10 nr x 0.1 = 1 cf, and 6 a piece / 0.1 = 60 a cf, so the row is worth 60 in either unit.
    EXPECT_EQ(o.QuantitaA, M("1")); // the supplier's carton of ten
    EXPECT_EQ(o.PrezzoA, M("60"));
    EXPECT_EQ(o.Commessa, 12);
    EXPECT_EQ(o.PosiCommessa, 10);
    EXPECT_TRUE(o.Descrizione.startsWith(lunga)) << o.Descrizione.size();
    EXPECT_EQ(o.DtCons, QDate::currentDate());
    EXPECT_EQ(stato(12), QStringLiteral("00")) << "written by the order's save, not before";
    ASSERT_FALSE(ordine.registra().has_value());
    EXPECT_EQ(stato(12), jobs::kStatoOrdinato);
    // Read back after the save: the order's 10 now count as ordered, which the next pick relies
    // on.
    EXPECT_EQ(piano(12, 10).Ordinato, M("10"));

    // Job 15's row picked into an order then abandoned: its job keeps its state.
    ASSERT_FALSE(ordine.nuovo(orders::kOrdine).has_value());
    ordine.impostaFornitore(QStringLiteral("F1"));
    {
        jobs::PrelievoCommessa p(ge, *db, ModoPrelievo::Ordine, dest);
        p.setInterlocutore({{}, [this](const QString& t) { avvisi << t; }});
        const jobs::RigaPiano r = piano(12, 10);
        // Unlike a row flagged as all used in a Scarico pick-up, a fully ordered row can still be
        // chosen. 10 planned less 10 ordered proposes zero, and it is conferma that refuses it.
        ASSERT_FALSE(p.scegli(r).has_value());
        EXPECT_EQ(p.conferma(r, QString(), {})->messaggio, QStringLiteral("impostare quantità")); // all ordered
        prende(p, 15, 10);
        p.chiude(true, true);
    }
    // The order is dropped without a save, so job 15's waiting state is never written.
    ordine.pulisci();
    EXPECT_EQ(stato(15), QStringLiteral("00"));
}

} // namespace

namespace {

// A picked row is not dropped by Escape unasked: Annulla stays, No takes it back, Sì keeps it as "Conferma" does.
TEST_F(Prelievo, TheWindowPicksARowFromTheKeyboardAndEscapeAsksWhatBecomesOfIt) {
    // The document starts with a row of its own, which has to survive every way of leaving the
    // window.
    nuovo("SC", "C1", {documents_test::riga("A1", "1", "10")});
    jobs::DestinazioneDocumento dest(*doc);
    const struct {
        platform::Answer risposta;
        // The rows left in the document: its own, plus the picked one when the answer is Yes. No
        // has to come first, since it returns the document to one row; after a Yes the plan row
        // would already be there and could not be picked again.
        size_t righe;
    } casi[] = {{platform::Answer::No, 1}, {platform::Answer::Yes, 2}};
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.risposta));
        jobs::ScaricoCommesse w(ge, *db, ModoPrelievo::Scarico, dest);
        w.show();
        // An ASSERT inside the helper ends only the helper, so its failure has to be passed on
        // here to stop the test.
        ASSERT_NO_FATAL_FAILURE(prendeDallaFinestra(w));
        // Cancel leaves the window open with the pick still in the document, so the second Escape
        // asks the same question again.
        dialogs.expectMessage(windows::kDomandaChiusuraPrelievo, platform::Answer::Cancel);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(doc->righe().size(), 2u);
        dialogs.expectMessage(windows::kDomandaChiusuraPrelievo, c.risposta);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(doc->righe().size(), c.righe);
        EXPECT_EQ(doc->righe()[0].CodiceRiga, QStringLiteral("A1"));
        // Commessa 0 marks a row that belongs to no job: this is the document's own row, not the
        // picked one.
        EXPECT_EQ(doc->righe()[0].Commessa, 0);
    }
    EXPECT_EQ(doc->righe()[1].Commessa, 12);
    // Nothing picked, nothing is asked.
    jobs::ScaricoCommesse w(ge, *db, ModoPrelievo::Scarico, dest);
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(doc->righe().size(), 2u);
}

void Prelievo::prendeDallaFinestra(jobs::ScaricoCommesse& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selezione materiale utilizzato per commesse"));
    // The control wraps its editor, so keys go to the line edit inside it.
    auto* commessa = w.controllo(QStringLiteral("Commessa"))->findChild<QLineEdit*>();
    ASSERT_NE(commessa, nullptr);
    commessa->setFocus();
    QTest::keyClicks(commessa, QStringLiteral("12"));
    // Tab leaves the field, so the typed number is taken before the job is shown.
    QTest::keyClick(commessa, Qt::Key_Tab);
    auto* visualizza = qobject_cast<QPushButton*>(w.controllo(QStringLiteral("VisualizzaCommessa")));
    visualizza->setFocus();
    QTest::keyClick(visualizza, Qt::Key_Space);
    ASSERT_TRUE(w.GrigliaRigheCommessa()->isVisible());
    w.GrigliaRigheCommessa()->DblClickAuto(0); // plan row 10
    ASSERT_TRUE(w.FrameRigaCommessa()->isVisible());
    // 10 planned less 6 used. It is 4 in both rounds, because the document is never saved in
    // between.
    EXPECT_EQ(shell::valoreCampo(w.controllo(QStringLiteral("Quantita"))).value<Money>(), M("4"));
    auto* conferma = qobject_cast<QPushButton*>(w.controllo(QStringLiteral("ConfermaScaricoCommessa")));
    conferma->setFocus();
    QTest::keyClick(conferma, Qt::Key_Space);
    EXPECT_FALSE(w.FrameRigaCommessa()->isVisible());
    // Confirming a row writes it to the document at once, before the window itself is closed. That
    // is why leaving the window has to ask what becomes of it.
    ASSERT_EQ(doc->righe().size(), 2u);
    // The window's lower grid lists the document's own row along with the picked one.
    EXPECT_EQ(w.GrigliaRighe()->rowCount(), 2);
    EXPECT_EQ(doc->righe()[1].Posi, 20);
}

// In the chosen row Escape leaves it unwritten, the window and its picks kept; Enter confirms it.
TEST_F(Prelievo, EscapeLeavesTheChosenRowAndEnterConfirmsIt) {
    nuovo("SC", "C1", {documents_test::riga("A1", "1", "10")});
    jobs::DestinazioneDocumento dest(*doc);
    jobs::ScaricoCommesse w(ge, *db, ModoPrelievo::Scarico, dest);
    w.show();
    shell::impostaValoreCampo(w.controllo(QStringLiteral("Commessa")), 12);
    // The job is loaded by calling the button's handler directly; the keyboard path to this point
    // is covered by the test above.
    w.VisualizzaCommessa_Click();
    auto* quantita = w.controllo(QStringLiteral("Quantita"))->findChild<QLineEdit*>();
    ASSERT_NE(quantita, nullptr);
    w.GrigliaRigheCommessa()->DblClickAuto(0);
    ASSERT_TRUE(w.FrameRigaCommessa()->isVisible());
    // Escape pressed inside the row's frame closes the frame only. The window stays and the
    // document keeps its single row.
    QTest::keyClick(quantita, Qt::Key_Escape);
    EXPECT_FALSE(w.FrameRigaCommessa()->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(doc->righe().size(), 1u);

    w.GrigliaRigheCommessa()->DblClickAuto(0);
    ASSERT_TRUE(w.FrameRigaCommessa()->isVisible());
    // The field holds the proposed quantity; selecting it makes the typed 3 replace it instead of
    // being added to it.
    quantita->selectAll();
    QTest::keyClicks(quantita, QStringLiteral("3"));
    // Enter is pressed with the focus still in the field, so the row has to take the 3 just typed
    // and not the proposed 4.
    QTest::keyClick(quantita, Qt::Key_Return);
    EXPECT_FALSE(w.FrameRigaCommessa()->isVisible());
    ASSERT_EQ(doc->righe().size(), 2u);
    EXPECT_EQ(doc->righe()[1].Quantita, M("3"));
    // Leaves through the window's own confirmation, which keeps the pick; no question is scripted
    // for it.
    w.Conferma_Click();
}

} // namespace
