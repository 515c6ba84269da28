#pragma once
// The order company with two suppliers (F1 with order defaults, F2 without) and purchase data: BULL kept in boxes
// and bought by the piece (factor 12, minimum reorder 24 pieces, F1's price 6 a piece under its own code B-8), VITE
// without factor (F1's text and a 5% discount), PANE bought only from F2. A supplier-order model whose questions are
// answered as `risposte` says (No when it runs out) and whose notices are recorded.
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/orders/tests/DittaOrdini.h"

namespace orders_test {

class DittaOrdiniFornitore : public DittaOrdini {
protected:
    void SetUp() override {
        DittaOrdini::SetUp();
        esegui({
            "INSERT INTO Fornitori (Cod, RagSoc1, Pagamento, AttenzOrd, NoteIntestazioneOrd, ConsegnaOrd) VALUES "
            "('F1', 'Ferramenta Nord', 'RB30', 'sig. Gialli', 'come da listino', 'porto franco'), "
            "('F2', 'Panificio Sud', 'BB', '', '', '')",
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, UmA, ConversioneA, QMinRiordino, CostoDigitato) VALUES "
            "('BULL', 'bullone M8', 'cf', 'pz', 12, 24, 50)",
            "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Codprfor, Descrizione, Prezzo, Sc1) VALUES "
            "('BULL', 10, 'F1', 'B-8', '', 6, 0), ('VITE', 10, 'F1', '', 'vite zincata', 0.4, 5), "
            "('PANE', 10, 'F2', '', '', 2, 0)",
        });
    }
    void TearDown() override {
        fornitore_.reset();
        DittaOrdini::TearDown();
    }
    orders::OrdineFornitore& of() {
        if (!fornitore_) {
            fornitore_ = std::make_unique<orders::OrdineFornitore>(ge, *db);
            fornitore_->setInterlocutore({[this](const QString& d) {
                                              domande << d;
                                              return !risposte.isEmpty() && risposte.takeFirst();
                                          },
                                          [this](const QString& t) { avvisi << t; }});
            fornitore_->chiedeCopiaRiga = fornitore_->interlocutore().chiede;
        }
        return *fornitore_;
    }
    void opzione(const char* chiave, const char* valore) {
        ge.WritePrivateProfileStringx(QStringLiteral("config"), QString::fromLatin1(chiave),
                                      QString::fromLatin1(valore), ge.dbx);
    }
    // A row typed in full in the internal unit and confirmed.
    void rigaFor(const char* codice, const char* quantita, const char* prezzo) {
        orders::OrdineFornitore& o = of();
        o.nuovaRiga();
        o.rigaAperta().CodiceRiga = QString::fromLatin1(codice);
        o.rigaAperta().Descrizione = QStringLiteral("articolo ") + QString::fromLatin1(codice);
        o.impostaQuantita(M(quantita));
        o.impostaPrezzo(M(prezzo));
        ASSERT_FALSE(o.confermaRiga().has_value());
    }
    // A stored supplier document written straight into the tables, rows at positions 10, 20, ...
    void memorizzatoFor(const char* tipo, qint32 numero, const char* fornitore, int righe) {
        db->Execute(QStringLiteral("INSERT INTO OrdiniFor (TipoDoc, NumDoc, Dt, CliFor, Pagamento, Riferim, Attenz, "
                                   "Consegna, NoteIntestazione, NoteFinali, Chiave) VALUES (?, ?, ?, ?, 'BB', "
                                   "'vs. off. 12', 'sig. Neri', 'entro marzo', 'urgente', 'grazie', 'CHIAVE')"),
                    {QLatin1String(tipo), numero, QDate(2023, 11, 5), QLatin1String(fornitore)});
        for (int i = 1; i <= righe; ++i)
            db->Execute(QStringLiteral("INSERT INTO OrdiniFor_r (TipoDoc, NumDoc, Posi, Dt, CodiceRiga, Descrizione, "
                                       "UM, Quantita, Prezzo, UMA, QuantitaA, PrezzoA, OrdineSaldato, Commessa, "
                                       "PosiCommessa) VALUES (?, ?, ?, ?, 'BULL', 'bullone', 'cf', ?, 72, 'pz', ?, "
                                       "6, 1, 4, 20)"),
                        {QLatin1String(tipo), numero, 10 * i, QDate(2023, 11, 5), i, 12 * i});
    }
    // A goods-receipt row that took up supplier order row `posi`.
    void ricevimento(qint32 numero, qint32 ordine, qint32 posi, const char* quantita, bool saldo) {
        db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CFP, CS, Quantita, Ordine, "
                                   "PosiOrdine, OrdineSaldato, NumDocCarico, Dt) VALUES (2024, ?, '22', ?, 'F', 'C', "
                                   "?, ?, ?, ?, 'bolla 9', ?)"),
                    {numero, posi, QVariant::fromValue(M(quantita)), ordine, posi, saldo, QDate(2024, 2, numero)});
    }
    int righeFor(const char* tipo, qint32 numero) {
        return valore(QStringLiteral("SELECT COUNT(*) FROM OrdiniFor_r WHERE TipoDoc = ? AND NumDoc = ?"),
                      {QLatin1String(tipo), numero})
            .toInt();
    }

    std::unique_ptr<orders::OrdineFornitore> fornitore_;
    QList<bool> risposte;
};

} // namespace orders_test
