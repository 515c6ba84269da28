// The recent orders of a customer: one line per product with its latest row's data, the rows of one product, and a
// row copied into the order's open row.
#include "Contabilita/orders/OrdiniRecenti.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/documents/ProdottiRecenti.h"
#include "Contabilita/orders/tests/DittaOrdini.h"
#include "Corvasto/mRecordSet.h"

namespace {

using orders_test::M;

// Checks the two recent-order queries and the copy of a picked row against one set of orders,
// built so that the order number, the order date and the delivery date each point to a different
// row as the latest. SetUp writes the orders, elenco() turns a query's result into short text
// lines, and the copy test works on the open row of ordine() without using the queries.
class OrdiniRecenti : public orders_test::DittaOrdini {
protected:
    void SetUp() override {
        DittaOrdini::SetUp();
        // C1's orders: VITE three times, the latest delivery on the order with the lowest number; TRAP once; a row
        // without code; an offer of VITE. C2 ordered VITE too.
        struct R {
            const char* tipo;
            qint32 numero;
            const char* cliente;
            qint32 posi;
            const char* codice;
            QDate cons;
            const char* prezzo;
        } righe[] = {
            {"O", 1, "C1", 10, "VITE", QDate(2024, 6, 30), "0.40"},
            {"O", 2, "C1", 10, "VITE", QDate(2024, 3, 1), "0.55"},
            {"O", 3, "C1", 10, "vite", QDate(2024, 4, 1), "0.60"},
            {"O", 3, "C1", 20, "TRAP", QDate(2024, 4, 1), "80"},
            {"O", 3, "C1", 30, "", QDate(2024, 4, 1), "5"},
            {"F", 1, "C1", 10, "VITE", QDate(2024, 9, 1), "0.30"},
            {"O", 4, "C2", 10, "VITE", QDate(2024, 12, 1), "0.10"},
        };
        // The header is written once for every row of the table, so order 3 would be inserted
        // three times; OR IGNORE keeps the first. Order n is dated n January, which makes order 1
        // the oldest by date although its delivery of 30 June is the latest of C1's orders.
        for (const R& r : righe) {
            db->Execute(QStringLiteral("INSERT OR IGNORE INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES (?, ?, ?, "
                                       "?)"),
                        {QLatin1String(r.tipo), r.numero, QDate(2024, 1, r.numero), QLatin1String(r.cliente)});
            db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi, CodiceRiga, Descrizione, UM, "
                                       "Quantita, Prezzo, Sc1, DataConsPrev) VALUES (?, ?, ?, ?, ?, 'pz', 100, ?, 5, "
                                       "?)"),
                        {QLatin1String(r.tipo), r.numero, r.posi, QLatin1String(r.codice),
                         QStringLiteral("ordine ") + QString::number(r.numero), QVariant::fromValue(M(r.prezzo)),
                         r.cons});
        }
    }
    // Code, number and price of each line of a list.
    QStringList elenco(const documents::Query& q, const char* prezzo = "Prezzo_") {
        // The price column is a parameter because the two queries name it differently: Prezzo_ in
        // the list by product and Prezzo in the detail.
        QStringList out;
        auto rs = db->OpenRecordSet(q.sql, q.parametri, true);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QStringLiteral("CodiceRiga")).toString() + u' ' +
                       rs->value(QStringLiteral("NDoc")).toString() + u' ' +
                       ledger::ValoreImporto(rs->value(QLatin1String(prezzo))).toString(2);
        rs->mClose();
        return out;
    }
};

TEST_F(OrdiniRecenti, EachProductShowsTheRowOfItsLatestDeliveryAndItsDetailListsEveryRowLatestFirst) {
    // The expected lines are written in sorted order. VITE shows order 1 at 0.40 because its
    // delivery of 30 June is later than those of 1 March and 1 April. The lower-case vite gets no
    // line of its own, so codes are grouped without regard to case. C9 has no orders and gives an
    // empty list.
    struct Caso {
        const char* tipo;
        const char* cliente;
        bool ancheNonCodificati;
        QStringList atteso;
    } casi[] = {
        {"O", "C1", false, {QStringLiteral("TRAP 3 80.00"), QStringLiteral("VITE 1 0.40")}},
        {"O", "C1", true, {QStringLiteral(" 3 5.00"), QStringLiteral("TRAP 3 80.00"), QStringLiteral("VITE 1 0.40")}},
        {"F", "C1", false, {QStringLiteral("VITE 1 0.30")}},
        {"O", "C2", false, {QStringLiteral("VITE 4 0.10")}},
        {"O", "C9", true, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + c.cliente + (c.ancheNonCodificati ? "+" : ""));
        QStringList righe =
            elenco(orders::QueryOrdiniRecenti(QLatin1String(c.tipo), QLatin1String(c.cliente), c.ancheNonCodificati));
        // Sorting leaves the query's own order out of this check. The row without code begins with
        // a space and so comes first.
        righe.sort();
        EXPECT_EQ(righe, c.atteso);
    }
    // Not sorted here, because the order is what is checked: deliveries of 30 June, 1 April and 1
    // March give orders 1, 3 and 2. The code is shown as it was stored, so vite stays in lower
    // case.
    EXPECT_EQ(
        elenco(orders::QueryDettaglioOrdini(QStringLiteral("O"), QStringLiteral("C1"), QStringLiteral("VITE")),
               "Prezzo"),
        (QStringList{QStringLiteral("VITE 1 0.40"), QStringLiteral("vite 3 0.60"), QStringLiteral("VITE 2 0.55")}));
}

TEST_F(OrdiniRecenti, ARowPickedReplacesWhatTheProductProposedAndKeepsTheQuantity) {
    orders::Ordine& o = ordine();
    ASSERT_FALSE(o.nuovo(orders::kOrdine).has_value());
    o.impostaCliente(QStringLiteral("C1"));
    o.nuovaRiga();
    // Set before the row is picked, so that the check below can show that the copy leaves the
    // quantity alone.
    o.rigaAperta().Quantita = M("7");
    documents::RigaRecente scelta;
    scelta.CodiceRiga = QStringLiteral("VITE");
    scelta.Descrizione = QStringLiteral("vite zincata");
    scelta.UM = QStringLiteral("cf");
    scelta.Prezzo = M("0.40");
    scelta.Sc1 = M("10");
    // The picked row carries no quantity, VAT code or second discount of its own, so these show
    // what the copy keeps or looks up.
    orders::CopiaOrdineRecente(o, scelta);
    const orders::RigaOrdine& r = o.rigaAperta();
    EXPECT_EQ(std::make_tuple(r.CodiceRiga, r.Descrizione, r.UM, r.Prezzo, r.Sc1, r.Sc2, r.Quantita),
              std::make_tuple(QStringLiteral("VITE"), QStringLiteral("vite zincata"), QStringLiteral("cf"), M("0.40"),
                              M("10"), Money(), M("7")));
    EXPECT_EQ(r.Importo, M("2.52")); // 7 x 0.40 less 10 %
    EXPECT_EQ(r.CodIva, QStringLiteral("22")) << "the product's own, from its look-up";
    // The open row's price is also marked as coming from the recent products.
    EXPECT_EQ(o.prezzoDaDove(), documents::kPrezzoDaProdottiRecenti);
}

} // namespace
