// The components a confirmed document unloads through its items' bills of materials: one document of the unloading
// type, stored with it or not at all.
#include "Contabilita/documents/ScaricoDistinta.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Corvasto/mRecordSet.h"

namespace {

using documents_test::riga;

class Distinte : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (const char* sql : {
                 // PR loads finished items and unloads their components with an SD document.
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, CausaleMag, Fatturo, "
                 "TipoDocScaricoDB, CliFor) VALUES ('PR', 'Produzione', 'Carico', 'MOVIMENTO', 'F', '', 'CAR', 0, "
                 "'SD', "
                 "''), ('SD', 'Scarico componenti', 'Scarico', 'MOVIMENTO', 'F', '', 'VEN', 0, '', '')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione) VALUES ('PF', 'Pane'), ('PG', 'Grissini'), "
                 "('X', 'Farina'), ('Y', 'Lievito'), ('Z', 'Impasto'), ('W', 'Acqua')",
                 // Z has components of its own, which are not unloaded.
                 "INSERT INTO Db_r (Cod, Posi, CodiceRiga, Quantita) VALUES ('PF', 2, 'Y', 0.5), ('PF', 1, 'X', 2), "
                 "('PG', 1, 'X', 1), ('PG', 2, 'Z', 1), ('Z', 1, 'W', 3)",
             })
            db->Execute(QString::fromLatin1(sql));
    }
    // A new PR document of the rows given, confirmed as the user does.
    quendal::Esito conferma(documents::RigheDocumento righe) {
        nuovo("PR", "F1", std::move(righe));
        doc->testata()[QStringLiteral("NumDocCarico")] = QStringLiteral("B-77");
        doc->testata()[QStringLiteral("DtDocCarico")] = QDate(2024, 3, 14);
        return doc->conferma();
    }
    QStringList righeScarico() {
        QStringList out;
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT CodiceRiga, Quantita, Descrizione, CliFor, NumDocCarico FROM FattureCli_r WHERE "
                           "TipoDoc = 'SD' ORDER BY Posi"),
            true);
        for (; !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->value(QStringLiteral("CodiceRiga")).toString(),
                               rs->value(QStringLiteral("Quantita")).value<Money>().toString(4),
                               rs->value(QStringLiteral("Descrizione")).toString(),
                               rs->value(QStringLiteral("CliFor")).toString(),
                               rs->value(QStringLiteral("NumDocCarico")).toString()}
                       .join(u'|');
        rs->mClose();
        return out;
    }
};

TEST_F(Distinte, TheConfirmedDocumentUnloadsTheFirstLevelComponentsOfEachRow) {
    documents::RigaDocumento testo;
    testo.Descrizione = QStringLiteral("solo descrizione");
    ASSERT_FALSE(conferma({riga("PF", "3", "0"), testo, riga("PG", "2", "0")}));
    EXPECT_EQ(documenti("PR"), 1);
    EXPECT_EQ(righeScarico(), (QStringList{
                                  QStringLiteral("X|6.0000|Farina\r\nper produrrePF|F1|B-77"),
                                  QStringLiteral("Y|1.5000|Lievito\r\nper produrrePF|F1|B-77"),
                                  QStringLiteral("X|2.0000|Farina\r\nper produrrePG|F1|B-77"),
                                  QStringLiteral("Z|2.0000|Impasto\r\nper produrrePG|F1|B-77"),
                              }));
    EXPECT_EQ(testata("SD", 1, "DtDocCarico").toDate(), QDate(2024, 3, 14));
    EXPECT_EQ(testata("SD", 1, "Dt").toDate(), QDate(2024, 3, 15));

    // Items without a bill of materials unload nothing.
    ASSERT_FALSE(conferma({riga("A1", "1", "0")}));
    EXPECT_EQ(documenti("PR"), 2);
    EXPECT_EQ(documenti("SD"), 1);
}

TEST_F(Distinte, AnUnloadingThatCannotBeMadeLeavesNeitherDocument) {
    // A customer unloading type without a party of its own, for a supplier document: no party can be given.
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET CFP = 'C' WHERE Cod = 'SD'"));
    const quendal::Esito e = conferma({riga("PF", "1", "0")});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio,
              QStringLiteral("impossibile creare il documento di scarico componenti (tipo SD):\nnon è stato impostato "
                             "un fornitore/cliente predefinito sul tipo documento SD\n e non posso neppure indicare il "
                             "fornitore/cliente del documento di tipoPR\n in quanto CFP è diverso sul tipo documento "
                             "di scarico DB\nil documento non è stato memorizzato"));
    EXPECT_EQ(documenti("PR"), 0);
    EXPECT_EQ(documenti("SD"), 0);
    EXPECT_EQ(conta(*db, QStringLiteral("FattureCli_r")), 0);
    EXPECT_TRUE(doc->aperto()); // still on screen, to be put right and confirmed again

    // The type's own party makes it possible.
    db->Execute(QStringLiteral("UPDATE TipiFattureCli SET CliFor = 'C1' WHERE Cod = 'SD'"));
    ASSERT_FALSE(doc->conferma());
    EXPECT_EQ(documenti("PR"), 1);
    EXPECT_EQ(righeScarico(), (QStringList{QStringLiteral("X|2.0000|Farina\r\nper produrrePF|C1|B-77"),
                                           QStringLiteral("Y|0.5000|Lievito\r\nper produrrePF|C1|B-77")}));
}

} // namespace
