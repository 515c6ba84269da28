// The price choice: which line is proposed among several sources, what a chosen line answers, and the customer's
// price number.
#include "Contabilita/documents/SelezionePrezzi.h"

#include "Contabilita/documents/tests/DittaDocumenti.h"

#include <QCheckBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using documents::ElencaPrezzi;
using documents::ElencoPrezzi;
using documents::RichiestaPrezzi;
using documents_test::m;

// One item that has a price in every source the list knows, so that a test can remove sources and
// watch the proposal move. Rows of another customer and of the supplier side are there to be
// ignored.
class Prezzi : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, Prezzo, Sc, Prezzo2, Sc2, Prezzo3, Sc3, PrezzoIva, Ricarico, "
            "Prov, PrezzoCampagna, ScCampagna, ValidDal, ValidAl) VALUES ('P1', 'Farina', 10, 5, 9, 3, 8, 0, 12.2, "
            "0, 3, 7, 0, '2024-05-01', '2024-05-10')",
            "INSERT INTO Clienti (Cod, RagSoc1, Prezzi123, Listino, Sc1, Sc2, Sc3) VALUES ('C1', 'Rossi', 2, 'L1', "
            "10, 0, 0)",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, CliFor) VALUES ('F', 5, '2024-04-01', 'C1'), "
            "('F', 4, '2024-03-01', 'C1'), ('O', 7, '2024-04-15', 'C1'), ('O', 8, '2024-04-16', 'C2')",
            "INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Dt, CodiceRiga, Quantita, Prezzo, Sc1, Prov, DataConsPrev) "
            "VALUES ('F', 5, '2024-04-01', 'P1', 20, 6.5, 2, 4, '2024-06-30'), "
            "('F', 4, '2024-03-01', 'P1', 1, 1, 0, 0, '2024-12-31'), "
            "('O', 7, '2024-04-15', 'P1', 3, 6, 0, 0, NULL), ('O', 8, '2024-04-16', 'P1', 3, 99, 0, 0, NULL)",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CFP, CliFor, CodiceRiga, Quantita, Prezzo) VALUES "
            "('FT', 3, 2024, '2024-04-20', 'C', 'C1', 'P1', 2, 5.5), "
            "('FF', 9, 2024, '2024-04-30', 'F', 'C1', 'P1', 2, 1)",
            "INSERT INTO Listini_R (Cod, Posi, CodiceRiga, Prezzo, Sc1, Prov) VALUES ('L1', 10, 'P1', 5, 1, 2)",
        });
    }
    // The date asked for, 10 May 2024, is the last day of the item's campaign, so a change of one
    // day to ValidAl is enough to end it.
    ElencoPrezzi elenco(bool costi = false, bool esistenza = false) {
        return ElencaPrezzi(
            ge, *db, RichiestaPrezzi{QStringLiteral("C1"), QStringLiteral("P1"), QDate(2024, 5, 10), costi, esistenza});
    }
    // The letter of the proposed line, or '-' when preselezionata is negative, meaning that
    // nothing is proposed.
    static QChar proposta(const ElencoPrezzi& e) {
        return e.preselezionata < 0 ? QChar(u'-') : e.righe[static_cast<size_t>(e.preselezionata)].testo.at(0);
    }
    // Returns a reference into the list, so the caller must keep the list in a variable. A missing
    // letter throws, which fails the test instead of reading a wrong line.
    static const documents::RigaPrezzi& riga(const ElencoPrezzi& e, QChar lettera) {
        for (const auto& r : e.righe)
            if (r.testo.startsWith(lettera))
                return r;
        throw std::runtime_error("no such line");
    }
};

// The steps add up: each works on the tables as the earlier ones left them, so their order can't
// be changed. The proposal moves back from M to D and then to none.
TEST_F(Prezzi, TheLastApplyingSourceInListOrderIsProposed) {
    // Each step takes the proposed source away; the one before it in the list comes forward.
    const struct {
        const char* togli;
        char attesa;
    } passi[] = {
        {"", 'M'},
        {"DELETE FROM Listini_R", 'L'},
        {"DELETE FROM FattureCli_r WHERE CFP = 'C'", 'I'}, // a supplier row of the customer's code never counts
        {"DELETE FROM OrdiniCli_R WHERE TipoDoc = 'O' AND NumDoc = 7", 'H'}, // campaign up to and with the date
        {"UPDATE CodiciRiga SET ValidAl = '2024-05-09'", 'G'},               // the offer still holds
        {"UPDATE OrdiniCli_R SET DataConsPrev = '2024-05-09' WHERE NumDoc = 5", 'F'}, // the older offer is not read
        {"UPDATE Clienti SET Prezzi123 = 0", 'E'},
        {"UPDATE CodiciRiga SET Prezzo = 0", 'D'},
        {"UPDATE CodiciRiga SET Prezzo2 = 0, Prezzo3 = 0, PrezzoIva = 0", '-'},
    };
    for (const auto& p : passi) {
        if (*p.togli)
            db->Execute(QString::fromLatin1(p.togli));
        // Offer 4 runs to December, yet F is proposed once offer 5 has expired on 9 May: only the
        // newest offer is considered.
        EXPECT_EQ(proposta(elenco()), QChar::fromLatin1(p.attesa)) << p.togli;
    }
}

// Checks the exact columns of the lines, which the user reads as a table, so a shifted blank is an
// error here.
TEST_F(Prezzi, LinesFollowThePicturesAndOrder) {
    const ElencoPrezzi e = elenco();
    EXPECT_EQ(e.RagioneSociale, QStringLiteral("Rossi"));
    QStringList lettere;
    for (const auto& r : e.righe) {
        if (r.scelta)
            lettere << r.testo.left(1);
        // Lines that start with a blank are headings, rules or details and need not fill the full
        // width.
        if (r.testo.at(0) != u' ') {
            EXPECT_GE(r.testo.size(), 76) << r.testo.toStdString();
        }
    }
    EXPECT_EQ(lettere.join(QString()), QStringLiteral("ABCDEFGHILM"));
    // The company keeps two price decimals.
    EXPECT_EQ(riga(e, u'E').testo.toStdString(),
              "E)                              prezzo 1         10,00         5            ");
    EXPECT_EQ(riga(e, u'G').testo.toStdString(),
              "G) valid. 30.06.24 quantità     20,0000           6,50         2           4 ");
    // The customer's discount follows the item's discount of price 2.
    EXPECT_EQ(riga(e, u'F').testo.toStdString(),
              "F) sul cliente è indicato il prezzo n. 2          9,00        3+10          ");
    // The item's discount of 3 takes the first place and the customer's 10 moves to the second.
    EXPECT_EQ(riga(e, u'F').scelta->Sc2, m("10"));
}

// Prezzi123 on the customer selects the price shown on line F: 1 to 3 are the item's three prices
// and 4 is PrezzoIva. Other numbers give 0, and a line priced 0 is not proposed.
TEST_F(Prezzi, ThePriceNumberChoosesTheFPrice) {
    const struct {
        int numero;
        const char* prezzo;
        bool proposto;
    } casi[] = {{1, "10", true}, {3, "8", true}, {4, "12.2", true}, {5, "0", false}, {9, "0", false}};
    // The sources listed after F are removed or zeroed, since any of them that applied would be
    // proposed in its place.
    db->Execute(QStringLiteral("DELETE FROM Listini_R"));
    db->Execute(QStringLiteral("DELETE FROM FattureCli_r"));
    db->Execute(QStringLiteral("DELETE FROM OrdiniCli_R"));
    db->Execute(QStringLiteral("UPDATE CodiciRiga SET PrezzoCampagna = 0"));
    for (const auto& c : casi) {
        db->Execute(QStringLiteral("UPDATE Clienti SET Prezzi123 = ?"), {c.numero});
        const ElencoPrezzi e = elenco();
        EXPECT_EQ(riga(e, u'F').scelta->Prezzo, m(c.prezzo)) << c.numero;
        // Compares two truth values, so the cases with price 0 also check that F is not proposed.
        EXPECT_EQ(proposta(e) == u'F', c.proposto) << c.numero;
    }
}

// The item's 3 and the customer's 10, 5 and 2 make four discounts for three places. The places get
// 3, 10 and 5, and the 2 is dropped with a notice.
TEST_F(Prezzi, AFourthDiscountIsReportedAndLeftOut) {
    db->Execute(QStringLiteral("UPDATE Clienti SET Sc2 = 5, Sc3 = 2"));
    const ElencoPrezzi e = elenco();
    const auto& f = *riga(e, u'F').scelta;
    EXPECT_EQ(f.Sc1, m("3"));
    EXPECT_EQ(f.Sc3, m("5"));
    EXPECT_EQ(e.avvisi,
              QStringList{QStringLiteral("lo sconto 3 sul cliente non viene considerato, in quanto sul documento sono "
                                         "previsti max 3 sconti")});
}

// Works the window itself: double clicks on lines without a price are ignored, and a priced line
// returns its values and closes the window.
TEST_F(Prezzi, AChosenLineAnswersItsSourceAndOnlyPricedLinesCanBeChosen) {
    db->Execute(QStringLiteral("DELETE FROM OrdiniCli_R WHERE TipoDoc = 'O'"));
    documents::SelezionePrezzi w(ge, *db, {QStringLiteral("C1"), QStringLiteral("P1"), QDate(2024, 5, 10)});
    const auto& righe = w.elenco().righe;
    auto indice = [&](const QString& inizio) {
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].testo.startsWith(inizio))
                return static_cast<int>(i);
        return -1;
    };
    for (const QString& non :
         {QStringLiteral("I) non ci sono"), QStringLiteral("   ultima offerta"), QStringLiteral("   ---")}) {
        w.List1_DblClick(indice(non));
        EXPECT_FALSE(w.scelta()) << non.toStdString();
    }
    // The ignored double clicks have left the current line on the proposed one.
    EXPECT_EQ(w.List1()->currentRow(), indice(QStringLiteral("M)")));

    w.List1_DblClick(indice(QStringLiteral("G)")));
    ASSERT_TRUE(w.scelta());
    const documents::PrezzoScelto& s = *w.scelta();
    // Price, discount, commission and quantity all come from offer 5, the newest one of this
    // customer.
    EXPECT_EQ(s.Prezzo, m("6.5"));
    EXPECT_EQ(s.Sc1, m("2"));
    EXPECT_EQ(s.Prov, m("4"));
    EXPECT_EQ(s.Quantita, m("20"));
    EXPECT_EQ(s.Scritta, QStringLiteral("prezzo G"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The letters stay the same whatever the customer has, so a user finds a source at the same letter
// each time.
TEST_F(Prezzi, ASourceWithoutRowsKeepsItsLetterWithANoticeThatCannotBeChosen) {
    esegui({"DELETE FROM OrdiniCli_R", "DELETE FROM FattureCli_r"});
    QString lettere;
    QStringList avvisi;
    for (const auto& r : elenco().righe) {
        // The letter is recognised by the bracket after it, because notice lines have no scelta to
        // go by.
        if (r.testo.mid(1, 1) == u")")
            lettere += r.testo.at(0);
        if (r.testo.contains(QStringLiteral("non ci sono"))) {
            avvisi << r.testo.trimmed();
            EXPECT_FALSE(r.scelta);
        }
    }
    EXPECT_EQ(lettere, QStringLiteral("ABCDEFGHILM"));
    EXPECT_EQ(avvisi, (QStringList{QStringLiteral("G) non ci sono offerte per questo cliente"),
                                   QStringLiteral("I) non ci sono Ordini per questo cliente"),
                                   QStringLiteral("L) non ci sono Fatture per questo cliente")}));
}

// Costs and stock appear only when the request asks for them, as the last check shows with a plain
// list.
TEST_F(Prezzi, CostsAndStockAreAddedOnRequest) {
    esegui({
        "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Mulino')",
        "INSERT INTO Prodottifor_R (Cod, Posi, Fornitore, Prezzo, Sc1) VALUES ('P1', 1, 'F1', 4, 10)",
        "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, CFP, CliFor, CodiceRiga, Quantita, Prezzo, CS) VALUES "
        "('DF', 1, 2024, '2024-01-10', 'F', 'F1', 'P1', 30, 4.2, 'C'), "
        "('DT', 2, 2024, '2024-02-10', 'C', 'C1', 'P1', 12, 9, 'S')",
    });
    const ElencoPrezzi e = elenco(true, true);
    QStringList testi;
    for (const auto& r : e.righe)
        testi << r.testo;
    const QString tutto = testi.join(QLatin1Char('\n'));
    // The last cost is the 4.2 of the supplier load, not the 4 on the supplier's price list.
    EXPECT_TRUE(tutto.contains(QStringLiteral("costo ultimo            4,20 "))) << tutto.toStdString();
    EXPECT_TRUE(tutto.contains(QStringLiteral("   F1         Mulino"))) << tutto.toStdString();
    // 30 loaded less 12 unloaded. The seeded FT and FF rows were inserted without a CS and do not
    // move the stock.
    EXPECT_TRUE(tutto.contains(QStringLiteral("esistenza       18,000"))) << tutto.toStdString();
    EXPECT_FALSE(elenco().righe.back().testo.contains(QStringLiteral("disp.reale")));
}

} // namespace
