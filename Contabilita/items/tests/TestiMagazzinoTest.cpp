// The texts of movement rows, the number masks, the final notes of orders and the row-position check.
#include "Contabilita/items/TestiMagazzino.h"

#include "Contabilita/items/tests/DittaAperta.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Both a supplier and a customer carry the code 0042, so a lookup that ignored CFP would show up
// as a wrong name. The FattureCli_r row is the load that an unload refers to: its NL1 of 3 is what
// NL2 is matched against.
class StockTexts : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        esegui({
            "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('01', 'Acquisto', 'C')",
            "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('0042', 'F', 'Bulloni Srl'),"
            " ('0042', 'C', 'Altro')",
            "INSERT INTO OrdiniCli (TipoDoc, NumDoc, Dt, Riferim) VALUES ('O', 15, '2024-02-01', 'RIF A')",
            "INSERT INTO Commesse (NumDoc, RifInt) VALUES (7, 'cantiere')",
            "INSERT INTO FattureCli_r (CS, NL1, Lotto, DtScad) VALUES ('C', 3, 'L7', '2025-12-31')",
        });
    }
};

// Starts from a movement of supplier 0042 and lays the given fields over it. QVariantMap::insert
// replaces the value of a key already there, so passing CFP as "C" turns the same row into a
// customer's.
QVariantMap riga(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    QVariantMap r{{QStringLiteral("CausaleMag"), QStringLiteral("01")},
                  {QStringLiteral("CliFor"), QStringLiteral("0042")},
                  {QStringLiteral("CFP"), QStringLiteral("F")}};
    for (const auto& [k, v] : campi)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

TEST_F(StockTexts, AMovementIsDescribedLineByLine) {
    struct Caso {
        const char* nome;
        QVariantMap riga;
        QStringList righe;
    };
    const QString causale = QStringLiteral("01 Acquisto"), fornitore = QStringLiteral("0042 Bulloni Srl");
    // The expected lines also fix what is left out. An expiry of 01/01/1980 counts as no date, so
    // the first case ends at LOTTO L7. With NL2 set the lot is read from the load, so L7 and its
    // expiry win over the row's own "altro", and NL2 99 finds no load and gives no lot line. Order
    // 16 is not stored, yet its line stays, with 01/01/1980 as the date and nothing after the last
    // space.
    const Caso casi[] = {
        {"load with document and lot",
         riga({{"NumDocCarico", QStringLiteral("123")},
               {"DtDocCarico", QDate(2024, 3, 5)},
               {"Lotto", QStringLiteral("L7")},
               {"DtScad", QDate(1980, 1, 1)}}),
         {causale, fornitore, QStringLiteral("estremi doc. 123-05/03/2024"), QStringLiteral("LOTTO L7")}},
        {"unload drawing from a lot",
         riga({{"NL2", 3}, {"Lotto", QStringLiteral("altro")}}),
         {causale, fornitore, QStringLiteral("LOTTO L7 scad.31/12/2025")}},
        {"unload from a missing lot", riga({{"NL2", 99}, {"Lotto", QStringLiteral("altro")}}), {causale, fornitore}},
        {"customer order, job",
         riga({{"CFP", QStringLiteral("C")}, {"Ordine", 15}, {"OrdineSaldato", false}, {"Commessa", 7}}),
         {causale, QStringLiteral("0042 Altro"), QStringLiteral("in conto ordine 15-01/02/2024 RIF A"),
          QStringLiteral("commessa 7 cantiere")}},
        {"missing supplier order settled",
         riga({{"Ordine", 16}, {"OrdineSaldato", true}}),
         {causale, fornitore, QStringLiteral("a saldo ordine 16-01/01/1980 ")}},
        {"date of the load alone",
         riga({{"DtDocCarico", QDate(2024, 3, 5)}}),
         {causale, fornitore, QStringLiteral("estremi doc. -05/03/2024")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(items::DescriveMovimento(*db, c.riga), c.righe.join(QStringLiteral("\r\n")));
    }
    // An empty lot drops the word LOTTO but keeps the expiry with its leading space.
    EXPECT_EQ(items::TestoLotto({}, QDate(2025, 12, 31)), QStringLiteral(" scad.31/12/2025"));
    EXPECT_EQ(items::PrimaRigaTesto(QStringLiteral("uno\r\ndue")), QStringLiteral("uno"));
    EXPECT_EQ(items::PrimaRigaTesto(QStringLiteral("uno")), QStringLiteral("uno"));
}

TEST(StockMasks, FromTheDecimalSettings) {
    struct Caso {
        const char *decQ, *decP, *quantita, *prezzo;
    };
    // Both masks stay 13 characters long, so decimals are taken from the integer part: #### gives
    // 8 + comma + 4, ##### gives 7 + comma + 5. Empty settings mean four decimals for quantities
    // and five for prices, and a lone # leaves nothing after the quantity's comma.
    const Caso casi[] = {
        {"####", "###", "########,####", "#####.###,###"},
        {"", "", "########,####", "###.###,#####"},
        {"#", "#####", "############,", "###.###,#####"},
        {"#####", "####", "#######,#####", "####.###,####"},
        {"########", "#########", "#######,#####", "###.###,#####"}, // hand-edited: never wider than 13
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.decQ);
        const items::Maschere m = items::MaschereDa(QString::fromLatin1(c.decQ), QString::fromLatin1(c.decP));
        EXPECT_EQ(m.Quantita, QString::fromLatin1(c.quantita));
        EXPECT_EQ(m.Prezzo, QString::fromLatin1(c.prezzo));
    }
}

TEST_F(StockTexts, FinalNotesAreKeptBesideTheDatabaseAndReadBack) {
    dialogs.expectMessage(QStringLiteral("note finali salvate"));
    items::SalvaNoteFinaliOrdine(ge, QStringLiteral("C"), QStringLiteral("\r\n\r\nPagamento anticipato\r\n\r\nGrazie"),
                                 QStringLiteral("O"));
    EXPECT_TRUE(QFile::exists(company.companyDir() + QStringLiteral("/NoteFinaliOrdOC.txt")));
    // The blank lines in front of the notes are gone when read back, while the one between the two
    // paragraphs stays.
    EXPECT_EQ(items::LeggeNoteFinaliOrdine(ge, QStringLiteral("C"), QStringLiteral("O")),
              QStringLiteral("Pagamento anticipato\r\n\r\nGrazie"));
    // Nothing was saved for side F, so reading it gives an empty text.
    EXPECT_EQ(items::LeggeNoteFinaliOrdine(ge, QStringLiteral("F"), QStringLiteral("O")), QString());

    // A type or side that could name another file is refused.
    dialogs.expectMessage(QStringLiteral("note finali non salvate\n"));
    items::SalvaNoteFinaliOrdine(ge, QStringLiteral("C"), QStringLiteral("x"), QStringLiteral("../../O"));
    EXPECT_EQ(items::LeggeNoteFinaliOrdine(ge, QStringLiteral("/C"), QStringLiteral("O")), QString());
    EXPECT_EQ(QDir(company.workDir()).entryList({QStringLiteral("NoteFinali*")}), QStringList());
}

} // namespace
