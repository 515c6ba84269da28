// The automatic invoicing of delivery notes: groups, the trial run that leaves the files as they were, the final run
// that saves whole invoices and reports the notes it could not invoice.
#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/deferred/PannelloFatturazione.h"
#include "Contabilita/doclists/StMovxTipo.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/CorniceProva.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "testing/BuildPaths.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using documents_test::riga;
using ledger_test::M;

class FatturazioneAutomaticaTest : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES ('C4', 'Quarto', "
                                   "'200', 'RD'), ('C5', 'Escluso', '200', 'RD')"));
        db->Execute(QStringLiteral("UPDATE Clienti SET EscludoFatAuto = 1 WHERE Cod = 'C5'"));
        // C1: two notes alike, one with another agent, one with another cash discount; C3 with the collection
        // expense; C4 a note without a price; C5 excluded as a customer; one note of C1 excluded by itself.
        a1 = nota("C1", "RD", "", "0");
        a2 = nota("C1", "RD", "", "0");
        agente = nota("C1", "RD", "AG", "0");
        sconto = nota("C1", "RD", "", "2");
        spese = nota("C3", "RD", "", "0");
        senzaPrezzo = nota("C4", "RD", "", "0", "0");
        nota("C5", "RD", "", "0");
        esclusa = nota("C1", "RD", "", "0");
        db->Execute(QStringLiteral("UPDATE FattureCli SET EscludoFatAuto = 1 WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                    {esclusa});
        db->Execute(QStringLiteral("UPDATE FattureCli SET Dt = '2024-03-10' WHERE TipoDoc = 'BC'"));
        opzioni.tipo = QStringLiteral("FT");
        opzioni.bolleFinoADt = QDate(2024, 3, 31);
        opzioni.dtFatture = QDate(2024, 3, 31);
    }
    qint32 nota(const char* cliFor, const char* pagamento, const char* agente, const char* scontoCassa,
                const char* prezzo = "10") {
        const qint32 n = salva("BC", cliFor, {riga("A1", "2", prezzo)});
        db->Execute(QStringLiteral("UPDATE FattureCli SET Pagamento = ?, Agente = ?, ScontoCassa = ? WHERE "
                                   "TipoDoc = 'BC' AND NumDoc = ?"),
                    {QLatin1String(pagamento), QLatin1String(agente), QVariant::fromValue(M(scontoCassa)), n});
        return n;
    }
    deferred::EsitoFatturazione esegui(Mpu* stampa = nullptr) {
        auto r = deferred::FatturaDdt(ge, *db, opzioni, doc->interlocutore(), stampa);
        EXPECT_TRUE(std::holds_alternative<deferred::EsitoFatturazione>(r));
        return std::get<deferred::EsitoFatturazione>(r);
    }
    QByteArray impronta() {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& f : {company.accountingDbPath(), company.dueDateDbPath()}) {
            QFile file(f);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            h.addData(file.readAll());
        }
        return h.result();
    }
    qint32 fatturaDi(qint32 n) { return testata("BC", n, "Fattura").toInt(); }
    // The descriptions of the invoice's rows, in order.
    QStringList descrizioni(qint32 fattura) {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Descrizione FROM FattureCli_r WHERE TipoDoc = 'FT' AND "
                                                   "NumDoc = ? ORDER BY Posi"),
                                    {fattura}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("Descrizione")).toString();
        rs->mClose();
        return out;
    }

    deferred::OpzioniFatturazione opzioni;
    qint32 a1 = 0, a2 = 0, agente = 0, sconto = 0, spese = 0, senzaPrezzo = 0, esclusa = 0;
};

TEST_F(FatturazioneAutomaticaTest, TrialRunLeavesTheFilesAsTheyWere) {
    const QByteArray prima = impronta();
    const int fatture = documenti("FT");
    const auto esito = esegui();
    EXPECT_EQ(esito.fatture.size(), 4u); // C1 three ways, C3
    EXPECT_EQ(impronta(), prima);
    EXPECT_EQ(documenti("FT"), fatture);
    EXPECT_EQ(fatturaDi(a1), 0);
}

TEST_F(FatturazioneAutomaticaTest, FinalRunSavesWholeInvoicesAndReportsTheRest) {
    opzioni.definitiva = true;
    avvisi.clear();
    const auto esito = esegui();
    ASSERT_EQ(esito.fatture.size(), 4u);
    for (qint32 f : esito.fatture)
        expectBalanced(2024, testata("FT", f, "Articolo").toInt());
    // Notes alike share one invoice; agent and cash discount split them.
    EXPECT_EQ(fatturaDi(a1), fatturaDi(a2));
    EXPECT_NE(fatturaDi(a1), 0);
    EXPECT_NE(fatturaDi(agente), fatturaDi(a1));
    EXPECT_NE(fatturaDi(sconto), fatturaDi(a1));
    EXPECT_NE(fatturaDi(agente), 0);
    EXPECT_NE(fatturaDi(sconto), 0);
    EXPECT_EQ(righeDi("FT", fatturaDi(a1)), 4); // two references, two rows
    EXPECT_EQ(testata("FT", fatturaDi(sconto), "ScontoCassa").value<Money>(), M("2"));
    EXPECT_EQ(righeDi("FT", fatturaDi(spese)), 3); // the expense row
    EXPECT_EQ(fatturaDi(esclusa), 0);
    const qint32 articolo = testata("FT", fatturaDi(a1), "Articolo").toInt();
    EXPECT_NE(articolo, 0);
    EXPECT_EQ(valore(*scad, QStringLiteral("SELECT COUNT(*) FROM Scadenze WHERE Articolo = ?"), {articolo}).toInt(), 1);

    // The note without a price: reported, not invoiced, not counted.
    ASSERT_EQ(esito.scartati.size(), 1u);
    EXPECT_EQ(esito.scartati[0].CliFor, QStringLiteral("C4"));
    EXPECT_EQ(fatturaDi(senzaPrezzo), 0);
    EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("Fatturazione automatica terminata\nnon fatturati C4: BC/")));
    EXPECT_TRUE(esito.messaggio.endsWith(QStringLiteral("Manca Prezzo")));

    // A second run finds nothing left.
    const auto ancora = esegui();
    EXPECT_TRUE(ancora.fatture.empty());
    EXPECT_TRUE(
        ancora.messaggio.startsWith(QStringLiteral("Fatturazione automatica terminata: nessuna fattura emessa!")));
}

TEST_F(FatturazioneAutomaticaTest, OneInvoicePerNoteWithoutGrouping) {
    opzioni.definitiva = true;
    opzioni.raggruppoDdt = false;
    opzioni.soloCliente = QStringLiteral("C1");
    const auto esito = esegui();
    EXPECT_EQ(esito.fatture.size(), 4u);
    EXPECT_NE(fatturaDi(a1), fatturaDi(a2));
}

TEST_F(FatturazioneAutomaticaTest, RefusalsBeforeAnythingIsWritten) {
    opzioni.bolleFinoADt = QDate(2024, 4, 1);
    auto r = deferred::FatturaDdt(ge, *db, opzioni, doc->interlocutore());
    ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(r));
    EXPECT_EQ(std::get<quendal::Rifiuto>(r).messaggio,
              QStringLiteral("'ddt fino alla data' maggore di 'data emissione fatture'"));
    opzioni.bolleFinoADt = opzioni.dtFatture;
    risposte = {false};
    r = deferred::FatturaDdt(ge, *db, opzioni, doc->interlocutore());
    ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(r));
    EXPECT_EQ(domande.last(), QStringLiteral("procedo con la fatturazione NON definitiva"));
    EXPECT_EQ(fatturaDi(a1), 0);
}

// A customer's notes to two destinations and to none.
class DestinazioniTest : public FatturazioneAutomaticaTest {
protected:
    void SetUp() override {
        FatturazioneAutomaticaTest::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES ('C6', 'Sesto', '200', "
                                   "'RD')"));
        db->Execute(
            QStringLiteral("INSERT INTO Destinazioni_R (Cod, Posi, CodDest) VALUES ('C6', 1, 'NORD'), ('C6', 2, "
                           "'SUD')"));
        for (int d : {1, 1, 2, 0}) {
            note.push_back(nota("C6", "RD", "", "0"));
            db->Execute(QStringLiteral("UPDATE FattureCli SET Dt = '2024-03-10', Destinazione = ?, RagSoc1Dest = ?, "
                                       "LocalitaDest = ? WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                        {d, d ? QStringLiteral("Magazzino %1").arg(d) : QString(),
                         d ? QStringLiteral("Torino") : QString(), note.back()});
        }
        opzioni.soloCliente = QStringLiteral("C6");
        opzioni.definitiva = true;
        opzioni.stampaDestinazione = true;
    }
    QString rif(size_t i) { return QStringLiteral("DDT n.BC/%1 del 10/03/2024").arg(note[i]); }
    std::vector<qint32> note;
};

// One invoice: the note without destination first, then a destination row each time the destination changes.
TEST_F(DestinazioniTest, DestinationRowsComeOncePerDestinationInItsOrder) {
    const auto esito = esegui();
    ASSERT_EQ(esito.fatture.size(), 1u);
    const QString articolo = QStringLiteral("articolo A1");
    EXPECT_EQ(
        descrizioni(esito.fatture[0]),
        (QStringList{rif(3), articolo, QStringLiteral("  DEST.NORD\r\n  Magazzino 1\r\n   Torino "), rif(0), articolo,
                     rif(1), articolo, QStringLiteral("  DEST.SUD\r\n  Magazzino 2\r\n   Torino "), rif(2), articolo}));
    for (qint32 n : note)
        EXPECT_EQ(fatturaDi(n), esito.fatture[0]);
}

// An invoice per destination, the notes without one on their own.
TEST_F(DestinazioniTest, OneInvoicePerDestinationWhenAsked) {
    opzioni.dividoPerDestinazione = true;
    const auto esito = esegui();
    ASSERT_EQ(esito.fatture.size(), 3u);
    EXPECT_EQ(fatturaDi(note[0]), fatturaDi(note[1]));
    EXPECT_NE(fatturaDi(note[2]), fatturaDi(note[0]));
    EXPECT_NE(fatturaDi(note[3]), fatturaDi(note[0]));
    EXPECT_NE(fatturaDi(note[3]), fatturaDi(note[2]));
    for (qint32 f : esito.fatture)
        expectBalanced(2024, testata("FT", f, "Articolo").toInt());
}

// The run prints into one job the caller confirmed: one page per invoice, the type as the root of the outline and
// an entry per invoice. A trial run prints them all and still leaves the files as they were; the one PDF of several
// customers is mailed to none of them.
// Notes of two types in one invoice, and in the next run: each reference as its own type's settings say.
TEST_F(FatturazioneAutomaticaTest, EachNoteIsReferencedAsItsOwnTypeSays) {
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, CausaleMag, "
                               "Fatturo, NonStTipo, NDdt) VALUES ('B2', 'Ddt', 'Ddt', 'BOLLA', 'C', '', 'VEN', 1, 1, "
                               "'Vs. documento')"));
    db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES ('C7', 'Settimo', '200', "
                               "'RD')"));
    opzioni.soloCliente = QStringLiteral("C7");
    opzioni.definitiva = true;
    for (const char* testo : {"Vs. documento", "Ns. ddt"}) {
        SCOPED_TRACE(testo);
        db->Execute(QStringLiteral("UPDATE TipiFattureCli SET NDdt = ? WHERE Cod = 'B2'"), {QLatin1String(testo)});
        const qint32 b = salva("BC", "C7", {riga("A1", "2", "10")});
        const qint32 v = salva("B2", "C7", {riga("A1", "2", "10")});
        db->Execute(QStringLiteral("UPDATE FattureCli SET Dt = '2024-03-10' WHERE CliFor = 'C7' AND TipoDoc <> 'FT'"));
        const auto esito = esegui();
        ASSERT_EQ(esito.fatture.size(), 1u);
        const QString articolo = QStringLiteral("articolo A1");
        EXPECT_EQ(descrizioni(esito.fatture[0]),
                  (QStringList{QStringLiteral("%1 %2 del 10/03/2024").arg(QLatin1String(testo)).arg(v), articolo,
                               QStringLiteral("DDT n.BC/%1 del 10/03/2024").arg(b), articolo}));
    }
}

TEST_F(FatturazioneAutomaticaTest, TrialRunPrintsEveryInvoiceIntoOneJob) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    const QString pdf = QDir(company.workDir()).filePath(QStringLiteral("fatturazione.pdf"));
    mpu_test::PdfJob stampa(pdf);
    stampa.output.choice.email = true;
    ASSERT_TRUE(stampa.apri());
    const QByteArray prima = impronta();

    const auto esito = esegui(&stampa.job);
    EXPECT_TRUE(esito.nonStampate.isEmpty()) << esito.nonStampate.join(u'\n').toStdString();
    EXPECT_TRUE(esito.emailNegata);
    EXPECT_FALSE(stampa.job.InviaPerEmail());
    EXPECT_TRUE(stampa.job.EmailIndirizzo().isEmpty());
    stampa.job.EndDoc();
    EXPECT_EQ(impronta(), prima);

    ASSERT_EQ(esito.fatture.size(), 4u);
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 4);
    EXPECT_TRUE(mpu_test::pdfSound(pdf));
    QStringList indice = mpu_test::pdfOutline(pdf);
    indice = indice.mid(indice.indexOf(QStringLiteral("Fattura@1")));
    ASSERT_EQ(indice.size(), 5) << mpu_test::pdfOutline(pdf).join(u'\n').toStdString();
    const QStringList clienti{QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("C3")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(
            indice[i + 1],
            QStringLiteral("  FT %1 del 31/03/2024 %2@%3").arg(esito.fatture[size_t(i)]).arg(clienti[i]).arg(i + 1));
    const QStringList pagine = mpu_test::pdfPages(pdf, 4);
    ASSERT_EQ(pagine.size(), 4);
    EXPECT_TRUE(pagine[3].simplified().contains(QStringLiteral("Spese incasso")));
}

// A customer who asks for it gets the rows of its notes merged, with one block naming the notes.
TEST_F(FatturazioneAutomaticaTest, ACustomerAskingForItGetsItsRowsMerged) {
    db->Execute(QStringLiteral("UPDATE Clienti SET RaggrRigheDdt = 1 WHERE Cod = 'C1'"));
    opzioni.definitiva = true;
    opzioni.soloCliente = QStringLiteral("C1");
    ASSERT_EQ(esegui().fatture.size(), 3u);
    const qint32 fattura = fatturaDi(a1);
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Descrizione, Quantita, Importo FROM FattureCli_r WHERE "
                                               "TipoDoc = 'FT' AND NumDoc = ? ORDER BY Posi"),
                                {fattura}, true);
    QStringList righe;
    for (; !rs->Eof(); rs->MoveNext())
        righe << rs->value(QStringLiteral("Descrizione")).toString() + u'|' +
                     rs->value(QStringLiteral("Quantita")).value<Money>().toString(0) + u'|' +
                     rs->value(QStringLiteral("Importo")).value<Money>().toString(0);
    rs->mClose();
    EXPECT_EQ(righe, (QStringList{QStringLiteral("articolo A1|4|40"), QStringLiteral("DDT n.|0|0"),
                                  QStringLiteral(" %1-10/03 %2-10/03|0|0").arg(a1).arg(a2)}));
    expectBalanced(2024, testata("FT", fattura, "Articolo").toInt());
}

// The panel: its defaults, a refusal told before any output is chosen, and a trial run printed into the one job the
// user chose, closed by its message.
TEST_F(FatturazioneAutomaticaTest, ThePanelAsksTheOutputOnceAndTellsHowTheRunEnded) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
    deferred::PannelloFatturazione pannello(ge);
    pannello.imposta(db.get(), doc->interlocutore(), [] { return QStringLiteral("FT"); });
    const deferred::OpzioniFatturazione o = pannello.opzioni();
    EXPECT_TRUE(o.raggruppoDdt);
    EXPECT_FALSE(o.definitiva || o.dividoPerDestinazione || o.stampaDestinazione);
    EXPECT_EQ(o.dtFatture, QDate::currentDate());

    // Notes up to a day after the invoices: refused before the output is asked.
    pannello.findChild<IDati*>(QStringLiteral("BolleFinoADt"))->setValue(QDate(2024, 4, 1));
    pannello.findChild<IDati*>(QStringLiteral("DtFatture"))->setValue(QDate(2024, 3, 31));
    avvisi.clear();
    EXPECT_FALSE(pannello.ConfermaFattAuto_Click());
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("'ddt fino alla data' maggore di 'data emissione fatture'")});

    pannello.findChild<IDati*>(QStringLiteral("BolleFinoADt"))->setValue(QDate(2024, 3, 31));
    const QString pdf = QDir(company.workDir()).filePath(QStringLiteral("pannello.pdf"));
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    QSignalSpy terminata(&pannello, &deferred::PannelloFatturazione::terminata);
    avvisi.clear();
    domande.clear();
    const QByteArray prima = impronta();
    EXPECT_TRUE(pannello.ConfermaFattAuto_Click());
    EXPECT_EQ(domande, QStringList{QStringLiteral("procedo con la fatturazione NON definitiva")});
    EXPECT_EQ(terminata.count(), 1);
    // The note without a price is told as the run meets it, the closing message last.
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_TRUE(avvisi[0].endsWith(QStringLiteral("Manca Prezzo")));
    EXPECT_TRUE(avvisi[1].startsWith(QStringLiteral("Fatturazione automatica terminata\nnon fatturati C4")));
    EXPECT_EQ(mpu_test::pdfPageCount(pdf), 4);
    EXPECT_EQ(impronta(), prima);
}

// Nothing to invoice: no output is asked. Notes that give no invoice: the output asked leaves no file behind.
TEST_F(FatturazioneAutomaticaTest, ThePanelAsksTheOutputOnlyWhenThereIsSomethingToPrint) {
    deferred::PannelloFatturazione pannello(ge);
    pannello.imposta(db.get(), doc->interlocutore(), [] { return QStringLiteral("FT"); });
    pannello.findChild<IDati*>(QStringLiteral("DtFatture"))->setValue(QDate(2024, 3, 31));
    const QString pdf = QDir(company.workDir()).filePath(QStringLiteral("vuoto.pdf"));
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));

    // The notes are dated 10/03: none up to 09/03.
    pannello.findChild<IDati*>(QStringLiteral("BolleFinoADt"))->setValue(QDate(2024, 3, 9));
    avvisi.clear();
    EXPECT_TRUE(pannello.ConfermaFattAuto_Click());
    EXPECT_EQ(output.calls, 0);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Fatturazione automatica terminata: nessuna fattura emessa!")});
    EXPECT_FALSE(QFile::exists(pdf));

    // C4's one note has a row without a price: asked, nothing invoiced, no empty file.
    pannello.findChild<IDati*>(QStringLiteral("BolleFinoADt"))->setValue(QDate(2024, 3, 31));
    pannello.findChild<Rt*>(QStringLiteral("SoloCliente"))->setValue(QStringLiteral("C4"));
    avvisi.clear();
    EXPECT_TRUE(pannello.ConfermaFattAuto_Click());
    EXPECT_EQ(output.calls, 1);
    ASSERT_FALSE(avvisi.isEmpty());
    EXPECT_TRUE(avvisi.back().startsWith(QStringLiteral("Fatturazione automatica terminata: nessuna fattura emessa!")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// "Consultare l'elenco ddt da fatturare": the list of documents by type, refused below level 99, opened on the first
// type whose notes are invoiced later.
TEST_F(FatturazioneAutomaticaTest, ThePanelOpensTheListOfNotesToInvoiceOnTheFirstTypeToInvoice) {
    testing_support::CorniceProva cornice;
    ge.MdiFrm = &cornice;
    db->Execute(
        QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, Fatturo) "
                       "VALUES ('AA', 'Fattura prima', 'Fattura', 'FATTURA', 'C', 'V', 0), ('BB', 'Ddt secondo', "
                       "'Ddt', 'BOLLA', 'C', '', 1)"));
    ge.RegistraForm(QStringLiteral("StMovxTipo"), [this] { return new doclists::StMovxTipo(ge); });
    deferred::PannelloFatturazione pannello(ge);
    pannello.imposta(db.get(), doc->interlocutore(), [] { return QStringLiteral("FT"); });
    ASSERT_NE(pannello.findChild<QPushButton*>(QStringLiteral("Stampa5")), nullptr);
    EXPECT_EQ(pannello.findChild<QPushButton*>(QStringLiteral("Stampa5"))->text(),
              QStringLiteral("Consultare l'elenco ddt da fatturare"));

    ge.Diritti = 98;
    dialogs.expectMessage(QStringLiteral("diritti"));
    EXPECT_FALSE(pannello.Stampa5_Click());
    EXPECT_EQ(ge.FormAperta(QStringLiteral("StMovxTipo")), nullptr);

    ge.Diritti = 99;
    ASSERT_TRUE(pannello.Stampa5_Click());
    auto* elenco = qobject_cast<doclists::StMovxTipo*>(ge.FormAperta(QStringLiteral("StMovxTipo")));
    ASSERT_NE(elenco, nullptr);
    EXPECT_EQ(elenco->yTipoDoc()->Value().toString(), QStringLiteral("BB"));
    cornice.area->closeAllSubWindows();
    ge.MdiFrm = nullptr;
}

} // namespace
