/*
 * Gives order tests a seeded company and one order model per test, made when first asked for.
 * Tests reach stored state by two roads: riga() fills and confirms a row through the model, while
 * memorizzato() and consegna() write the tables directly, so a test can start from documents the
 * model never saved. What the model asks or reports during the test gathers in two lists that the
 * checks read afterwards.
 */
#pragma once
// A company of 2024 with VAT codes 22 and 10, two customers (C1 with order defaults and an agent, C2 exempt from
// VAT), three items, and an order model on it whose questions are answered No and notices recorded.
#include "Contabilita/items/tests/DittaAperta.h"
#include "Contabilita/orders/Ordine.h"

namespace orders_test {

// The parse result is dereferenced unchecked, so pass only text that Money::parse accepts.
inline Money M(const char* testo) {
    return *Money::parse(QString::fromLatin1(testo));
}

class DittaOrdini : public items_test::DittaAperta {
protected:
    // The base SetUp comes first because the settings and inserts below go to the company it
    // prepares.
    void SetUp() override {
        DittaAperta::SetUp();
        ge.Anno = anno;
        ge.Euro = true;
        // The codes go in before the customers that name them: C1 points at RB30 and AG1, C2 at BB
        // and at E8, whose rate is 0.
        esegui({
            "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0), "
            "('10', 'Iva 10%', 10, 0), ('E8', 'esente art.8', 0, 0)",
            "INSERT INTO Agenti (Cod, Nome, Prov) VALUES ('AG1', 'Rossi Mario', 2.75)",
            "INSERT INTO Pagamento (Cod, Descrizione) VALUES ('RB30', 'Ri.Ba. 30 gg'), ('BB', 'bonifico')",
            "INSERT INTO Clienti (Cod, RagSoc1, Pagamento, Agente, AttenzORD, NoteIntestazioneORD, ConsegnaORD) "
            "VALUES ('C1', 'Bianchi srl', 'RB30', 'AG1', 'uff. acquisti', 'vs. richiesta', 'franco destino')",
            "INSERT INTO Clienti (Cod, RagSoc1, Pagamento, EsenzioneIva) VALUES ('C2', 'Verdi spa', 'BB', 'E8')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo, CodIva, Conto) VALUES "
            "('VITE', 'vite 4x40', 'pz', 0.5, '22', 'RICAVI'), ('PANE', 'pane', 'kg', 3, '10', 'RICAVI'), "
            "('TRAP', 'trapano', 'nr', 80, '22', 'RICAVI')",
        });
    }
    void TearDown() override {
        ordine_.reset(); // lets a held header go before the archives close
        DittaAperta::TearDown();
    }
    // Built on the first call, so whatever a test changes in ge or the tables before then is in
    // place when the model is constructed. Later calls return the same model with the document it
    // has open.
    orders::Ordine& ordine() {
        if (!ordine_) {
            ordine_ = std::make_unique<orders::Ordine>(ge, *db);
            // The callbacks capture the fixture, which owns the model and resets it in TearDown,
            // so they do not outlive the lists they fill.
            ordine_->setInterlocutore({[this](const QString& d) {
                                           domande << d;
                                           return false;
                                       },
                                       [this](const QString& t) { avvisi << t; }});
        }
        return *ordine_;
    }
    // A row typed in full and confirmed.
    void riga(const char* codice, const char* quantita, const char* prezzo, const char* codIva,
              std::initializer_list<const char*> sconti = {}) {
        orders::Ordine& o = ordine();
        o.nuovaRiga();
        o.rigaAperta().CodiceRiga = QString::fromLatin1(codice);
        o.rigaAperta().Descrizione = QStringLiteral("articolo ") + QString::fromLatin1(codice);
        o.rigaAperta().Quantita = M(quantita);
        o.rigaAperta().Prezzo = M(prezzo);
        o.rigaAperta().CodIva = QString::fromLatin1(codIva);
        // Maps the n-th discount to its field: {"10", "5"} sets Sc1 to 10 and Sc2 to 5 and leaves
        // Sc3 as nuovaRiga made it. More than three values would run past the array.
        Money* sc[] = {&o.rigaAperta().Sc1, &o.rigaAperta().Sc2, &o.rigaAperta().Sc3};
        int i = 0;
        for (const char* x : sconti)
            *sc[i++] = M(x);
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // goes on.
        ASSERT_FALSE(o.confermaRiga().has_value());
    }
    // A stored document written straight into the tables, rows at positions 10, 20, ...
    void memorizzato(const char* tipo, qint32 numero, const char* cliente, int righe, const char* stato = "") {
        // The fixed values differ from what a new document would take: the date is in 2023, and
        // the payment is BB where C1's default is RB30. A check can thus tell a kept header from a
        // refilled one.
        db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor, Pagamento, Agente, Riferim, "
                                   "Attenz, Consegna, NoteIntestazione, NoteFinali, Chiave, Stato) VALUES (?, ?, ?, "
                                   "?, 'BB', '', 'rif. 7', 'sig. Neri', 'entro marzo', 'come da accordi', 'grazie', "
                                   "'CHIAVE', ?)"),
                    {QLatin1String(tipo), numero, QDate(2023, 11, 5), QLatin1String(cliente), QLatin1String(stato)});
        // Row i has quantity i at price 2 and is stored as settled: row 3 sits at position 30 with
        // amount 6. With righe 0 only the header is written.
        for (int i = 1; i <= righe; ++i)
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, "
                                       "Quantita, Prezzo, Importo, CodIva, OrdineSaldato, Prov) VALUES (?, ?, ?, ?, "
                                       "'VITE', 'vite', ?, 2, ?, '22', 1, NULL)"),
                        {QLatin1String(tipo), numero, 10 * i, QDate(2023, 11, 5), i, 2 * i});
    }
    // A delivery-note row that took up order row `posi`.
    void consegna(qint32 numero, qint32 ordine, qint32 posi, const char* quantita, bool saldo) {
        // The note's own row takes the same position as the order row it delivers. The number also
        // serves as the day in February 2024, so it must lie between 1 and 29.
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, Quantita, Ordine, "
                                   "PosiOrdine, OrdineSaldato, Dt) VALUES (2024, ?, 'DT', ?, 'C', ?, ?, ?, ?, ?)"),
                    {numero, posi, QVariant::fromValue(M(quantita)), ordine, posi, saldo, QDate(2024, 2, numero)});
    }
    QVariant valore(const QString& sql, const QVariantList& params = {}) { return primo(sql, params); }
    int righeDi(const char* tipo, qint32 numero) {
        return valore(QStringLiteral("SELECT COUNT(*) FROM OrdiniCli_R WHERE TipoDoc = ? AND NumDoc = ?"),
                      {QLatin1String(tipo), numero})
            .toInt();
    }

    // Null until ordine() is first called.
    std::unique_ptr<orders::Ordine> ordine_;
    // The fixture only appends to these, so a check on the whole list covers everything since the
    // test began.
    QStringList domande, avvisi;
};

} // namespace orders_test
