/*
 * Gives save and deletion tests a seeded database and a document model they can drive in one or
 * two calls. SetUp fills the tables on top of the ledger fixture, then builds the model and routes
 * its questions and notices into lists the test can read. The helpers start, save or reopen a
 * document through the model, while the counting and reading ones query the tables directly, so a
 * test compares what the model reports with what was really stored. The model, the database and
 * the recorded lists are shared state for the length of one test.
 */
#pragma once
// A company of 2024 with the document types, parties, items, orders and jobs
// the save and deletion tests use, and a model on it whose questions are
// answered and notices recorded.
//
// Types: FT and FA invoices on register V (they share its protocols), BC
// customer delivery notes to invoice (unload, no register), CF supplier loads,
// SC customer unloads, NC customer documents that move no stock.

#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"

#include <QStringList>

namespace documents_test {

using ledger_test::M;

// Builds a row from text so that decimals are exact: riga("A1", "3", "2.5") has an Importo of
// 7.50. The description is made from the code and is not the one in CodiciRiga.
inline documents::RigaDocumento riga(const char* codice, const char* quantita, const char* prezzo,
                                     const char* codIva = "22", const char* conto = "RICAVI") {
    documents::RigaDocumento r;
    r.CodiceRiga = QString::fromLatin1(codice);
    r.Descrizione = QStringLiteral("articolo ") + r.CodiceRiga;
    r.Quantita = M(quantita);
    r.Prezzo = M(prezzo);
    // Importo is worked out once, here. A test that changes Quantita or Prezzo on the returned row
    // must set Importo as well if it matters.
    r.Importo = r.Quantita.times(r.Prezzo).rounded(2);
    r.CodIva = QString::fromLatin1(codIva);
    r.Conto = QString::fromLatin1(conto);
    return r;
}

class SalvataggioFixture : public ledger_test::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES "
                 "('22', 'Iva 22%', 22, 0), ('10', "
                 "'Iva 10%', 10, 0)",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento, SpRiBa) "
                 "VALUES ('C1', 'Cliente uno', '200', "
                 "'RD', ''), ('C2', 'Senza riepilogo', '', '', ''), ('C3', 'Con "
                 "spese', '200', 'RD', 'SPESE')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F1', "
                 "'Fornitore uno', '400')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, Prezzo, Conto, CodIva) "
                 "VALUES ('A1', 'Articolo uno', 10, "
                 "'RICAVI', '22'), ('SPESE', 'Spese incasso', 2.5, 'SPESEINC', "
                 "'22')",
                 "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VEN', "
                 "'Vendita', 'S'), ('CAR', 'Carico', "
                 "'C')",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, "
                 "CFP, Riva, CausaleMag, Fatturo) "
                 "VALUES ('FT', 'Fattura', 'Fattura', 'FATTURA', 'C', 'V', '', 0), "
                 "('FA', 'Fattura accompagnatoria', "
                 "'Fattura', 'FATTACC', 'C', 'V', 'VEN', 0), ('BC', 'Ddt', 'Ddt', "
                 "'BOLLA', 'C', '', 'VEN', 1), ('CF', "
                 "'Carico', 'Carico', 'MOVIMENTO', 'F', '', 'CAR', 0), ('SC', "
                 "'Scarico', 'Scarico', 'MOVIMENTO', 'C', "
                 "'', 'VEN', 0), ('NC', 'Nota', 'Nota', 'MOVIMENTO', 'C', '', '', "
                 "0)",
             })
            db->Execute(QString::fromLatin1(sql));
        // Built after the inserts, so the model starts with the types, parties and items already
        // in the tables.
        doc = std::make_unique<documents::Documento>(ge, *db);
        rows::Interlocutore chi;
        // Both callbacks capture this fixture, so the model must not be used after the fixture is
        // gone.
        chi.chiede = [this](const QString& d) {
            domande << d;
            // Answers are consumed from the front, one for each question. With risposte holding a
            // single No, the first question gets No and the second gets Yes.
            return risposte.isEmpty() ? true : risposte.takeFirst();
        };
        chi.avvisa = [this](const QString& t) { avvisi << t; };
        doc->setInterlocutore(chi);
    }
    void TearDown() override {
        // The model was given *db, so it is destroyed before the base class runs its own teardown,
        // the reverse of the order in SetUp.
        doc.reset();
        LedgerFixture::TearDown();
    }

    // A new document of the type for the party, dated 15/03/2024, with the rows
    // given.
    void nuovo(const char* tipo, const char* cliFor, documents::RigheDocumento righe = {}) {
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // the test may just follow from this one.
        ASSERT_FALSE(doc->nuovo(QString::fromLatin1(tipo)).has_value());
        doc->testata()[QStringLiteral("CliFor")] = QString::fromLatin1(cliFor);
        doc->testata()[QStringLiteral("Dt")] = QDate(2024, 3, 15);
        doc->aggiungiRighe(righe);
        // Totals are calculated here for the rows given. A test that adds or changes rows
        // afterwards calls calcolaTotali again before saving.
        doc->calcolaTotali();
    }
    // Saves; the refusal's text, or "" when stored.
    QString registra() {
        // An Esito that holds a value is a refusal and an empty one is success, which is why tests
        // write ASSERT_FALSE around calls that should work.
        const quendal::Esito e = doc->registra();
        return e ? e->messaggio : QString();
    }
    // Creates and saves in one step and returns the number the save gave. The check is an EXPECT,
    // because a function that returns a value cannot use ASSERT.
    qint32 salva(const char* tipo, const char* cliFor, documents::RigheDocumento righe = {}) {
        nuovo(tipo, cliFor, std::move(righe));
        EXPECT_EQ(registra(), QString());
        return doc->esitoRegistrazione().NumDoc;
    }
    void apri(const char* tipo, qint32 numero) {
        ASSERT_FALSE(doc->apri(QString::fromLatin1(tipo), numero).has_value());
    }

    // Counts headers of the type over all years and parties, reading the table and not the model.
    int documenti(const char* tipo) {
        return valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli WHERE TipoDoc = ?"),
                      {QString::fromLatin1(tipo)})
            .toInt();
    }
    int righeDi(const char* tipo, qint32 numero) {
        return valore(*db,
                      QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE "
                                     "TipoDoc = ? AND NumDoc = ?"),
                      {QString::fromLatin1(tipo), numero})
            .toInt();
    }
    // The column name is joined into the SQL because a name cannot be bound as a parameter, so
    // pass a literal column of FattureCli. The year is fixed to 2024, the year nuovo() dates its
    // documents in.
    QVariant testata(const char* tipo, qint32 numero, const char* campo) {
        return valore(*db,
                      QStringLiteral("SELECT ") + QLatin1String(campo) +
                          QStringLiteral(" FROM FattureCli WHERE Anno = 2024 AND "
                                         "TipoDoc = ? AND NumDoc = ?"),
                      {QString::fromLatin1(tipo), numero});
    }
    // The values come back in Posi order, so element 0 belongs to the first row of the document.
    std::vector<qint32> nl1(const char* tipo, qint32 numero) {
        std::vector<qint32> out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT NL1 FROM FattureCli_r WHERE TipoDoc = ? AND "
                                                   "NumDoc = ? ORDER BY Posi"),
                                    {QString::fromLatin1(tipo), numero}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back(rs->value(QStringLiteral("NL1")).toInt());
        rs->mClose();
        return out;
    }

    std::unique_ptr<documents::Documento> doc;
    // Both lists grow through the whole test and are not emptied between saves.
    QStringList domande, avvisi;
    QList<bool> risposte; // answers in turn; Yes once they run out
};

} // namespace documents_test
