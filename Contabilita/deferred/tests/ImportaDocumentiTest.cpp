// The import of a type's documents from another company's archive, kept under its own password: whole documents with
// new row identities and no links into the other company, the archive itself left as it was.
#include "Contabilita/deferred/ImportaDocumenti.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Corvasto/MEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

class ImportaDocumentiTest : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        // The other company's archive: the same structure, its own password.
        altra = QDir(company.workDir()).filePath(QStringLiteral("Altra.mdb"));
        ASSERT_TRUE(QFile::copy(testing_support::TempCompany::templatePath(QStringLiteral("Cont32")), altra));
        QFile(altra).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(ge.E().SettaPwD(altra, {}, QStringLiteral("altra")));
        {
            auto src = ge.E().OpenDatabaseKey(altra, QStringLiteral("altra"));
            // BC 1 of 2024 with two rows linked to the other company's order, load and lots; BC 2 without rows;
            // BC 3 with three rows; BC 4 of 2024, which the company holds already; BC 4 of 2023; an invoice.
            documento(*src, "BC", 1, 2024, 2);
            documento(*src, "BC", 2, 2024, 0);
            documento(*src, "BC", 3, 2024, 3);
            documento(*src, "BC", 4, 2024, 1);
            documento(*src, "BC", 4, 2023, 1);
            documento(*src, "FT", 9, 2024, 1);
            src->Execute(QStringLiteral("UPDATE FattureCli_r SET Lotto = NULL WHERE NumDoc = 3"));
            src->mClose();
        }
        documento(*db, "BC", 4, 2024, 1);
        db->Execute(QStringLiteral("UPDATE FattureCli_r SET NL1 = 40, Descrizione = 'mia' WHERE NumDoc = 4"));
    }
    static void documento(Mdb& d, const char* tipo, qint32 numero, int anno, int righe) {
        d.Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Fatturo) VALUES "
                                 "(?, ?, ?, ?, 'C', 'C1', 1)"),
                  {anno, numero, QLatin1String(tipo), QDate(anno, 3, 1)});
        for (int i = 1; i <= righe; ++i)
            d.Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Descrizione, "
                                     "Quantita, Prezzo, Lotto, CS, Ordine, PosiOrdine, OrdineSaldato, Progr, NL1, NL2, "
                                     "NL3) VALUES (?, ?, ?, ?, 'A1', ?, 2, 10, 'L1', 'S', 5, 1, 1, 3, 7, 4, 2)"),
                      {anno, numero, QLatin1String(tipo), 10 * i, QStringLiteral("riga %1").arg(i)});
    }
    QByteArray impronta() const {
        QFile f(altra);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QStringList righe(qint32 numero, int anno) {
        QStringList out;
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE TipoDoc = 'BC' AND NumDoc = ? "
                                                   "AND Anno = ? ORDER BY Posi"),
                                    {numero, anno}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (const char* c : {"Posi", "Descrizione", "Lotto", "NL1", "NL2", "NL3", "Ordine", "PosiOrdine",
                                  "OrdineSaldato", "Progr"})
                v << rs->value(QLatin1String(c)).toString();
            out << v.join(u'|');
        }
        rs->mClose();
        return out;
    }
    std::variant<quendal::Rifiuto, deferred::EsitoImportazione> importa(const QString& percorso,
                                                                        const char* password = "altra") {
        return deferred::ImportaDocumenti(ge, *db, percorso, QLatin1String(password), QStringLiteral("BC"));
    }

    // The invoice that took note BC `numero` of 2024, as type/year/number.
    QString fatturaDi(qint32 numero) {
        return valore(*db,
                      QStringLiteral("SELECT COALESCE(TipoFattura, '') || '/' || COALESCE(AnnoFattura, 0) || '/' "
                                     "|| COALESCE(Fattura, 0) FROM FattureCli WHERE TipoDoc = 'BC' AND NumDoc = ? "
                                     "AND Anno = 2024"),
                      {numero})
            .toString();
    }
    // Notes 1 and 3 taken by invoice FT 9, note 2 by FT 10, which the company holds as its own: imported in the
    // given order of types, 1 and 3 keep their invoice, 2 arrives to be invoiced.
    void noteConLeLoroFatture(std::initializer_list<const char*> ordine) {
        {
            auto src = ge.E().OpenDatabaseKey(altra, QStringLiteral("altra"));
            src->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = 9, TipoFattura = 'FT', AnnoFattura = 2024 "
                                        "WHERE TipoDoc = 'BC' AND NumDoc IN (1, 3) AND Anno = 2024"));
            src->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = 10, TipoFattura = 'FT', AnnoFattura = 2024 "
                                        "WHERE TipoDoc = 'BC' AND NumDoc = 2 AND Anno = 2024"));
            documento(*src, "FT", 10, 2024, 1);
            src->mClose();
        }
        documento(*db, "FT", 10, 2024, 1);
        db->Execute(QStringLiteral("UPDATE FattureCli_r SET Descrizione = 'mia' WHERE TipoDoc = 'FT'"));
        for (const char* tipo : ordine)
            ASSERT_TRUE(std::holds_alternative<deferred::EsitoImportazione>(
                deferred::ImportaDocumenti(ge, *db, altra, QStringLiteral("altra"), QLatin1String(tipo))))
                << tipo;
        EXPECT_EQ(fatturaDi(1), QStringLiteral("FT/2024/9"));
        EXPECT_EQ(fatturaDi(3), QStringLiteral("FT/2024/9"));
        EXPECT_EQ(fatturaDi(2), QStringLiteral("/0/0")) << "its invoice was not imported";
        EXPECT_EQ(fatturaDi(4), QStringLiteral("/0/0")) << "the company's own note";
    }

    QString altra;
};

TEST_F(ImportaDocumentiTest, NotesImportedAfterTheirInvoiceStayInvoiced) {
    noteConLeLoroFatture({"FT", "BC"});
}

TEST_F(ImportaDocumentiTest, NotesImportedBeforeTheirInvoiceAreInvoicedWhenItArrives) {
    noteConLeLoroFatture({"BC", "FT"});
}

TEST_F(ImportaDocumentiTest, WholeDocumentsArriveWithNewIdentitiesAndNoLinks) {
    const QByteArray prima = impronta();
    const auto r = importa(altra);
    ASSERT_TRUE(std::holds_alternative<deferred::EsitoImportazione>(r)) << std::get<0>(r).messaggio.toStdString();
    const auto esito = std::get<deferred::EsitoImportazione>(r);
    EXPECT_EQ(esito.importati, 4);
    EXPECT_EQ(esito.presenti, 1);
    EXPECT_EQ(esito.messaggio, QStringLiteral("Importazione terminata: documenti importati 4, già presenti 1"));
    EXPECT_EQ(impronta(), prima) << "the other archive is never written";

    // In order of year and number: 4 of 2023 first, then 1, 2 and 3 of 2024.
    EXPECT_EQ(righe(4, 2023), QStringList{QStringLiteral("10|riga 1|L1|41|0|0|0|0|false|0")});
    EXPECT_EQ(righe(1, 2024), (QStringList{QStringLiteral("10|riga 1|L1|42|0|0|0|0|false|0"),
                                           QStringLiteral("20|riga 2|L1|43|0|0|0|0|false|0")}));
    EXPECT_TRUE(righe(2, 2024).isEmpty());
    EXPECT_EQ(testata("BC", 2, "CliFor").toString(), QStringLiteral("C1"));
    EXPECT_EQ(righe(3, 2024), (QStringList{QStringLiteral("10|riga 1||44|0|0|0|0|false|0"),
                                           QStringLiteral("20|riga 2||45|0|0|0|0|false|0"),
                                           QStringLiteral("30|riga 3||46|0|0|0|0|false|0")}));
    // The document the company held is left as it was; the invoice type is not imported.
    EXPECT_EQ(righe(4, 2024), QStringList{QStringLiteral("10|mia|L1|40|4|2|5|1|true|3")});
    EXPECT_EQ(documenti("FT"), 0);

    // Again: everything is there already.
    const auto ancora = std::get<deferred::EsitoImportazione>(importa(altra));
    EXPECT_EQ(ancora.importati, 0);
    EXPECT_EQ(ancora.presenti, 5);
}

TEST_F(ImportaDocumentiTest, AnArchiveThatCannotBeReadIsRefusedBeforeAnythingIsWritten) {
    // A database of another kind: a table of documents without rows.
    const QString estranea = QDir(company.workDir()).filePath(QStringLiteral("Estranea.mdb"));
    ASSERT_TRUE(QFile::copy(testing_support::TempCompany::templatePath(QStringLiteral("Cont32")), estranea));
    QFile(estranea).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        auto e = ge.E().OpenDatabaseKey(estranea, {});
        e->Execute(QStringLiteral("DROP TABLE FattureCli_r"));
        e->mClose();
    }
    struct Caso {
        QString percorso;
        const char* password;
        QString messaggio;
    };
    for (const Caso& c : {
             Caso{altra, "sbagliata",
                  QStringLiteral("impossibile aprire l'archivio ") + altra + QStringLiteral("\npassword errata")},
             Caso{company.accountingDbPath(), "", QStringLiteral("l'archivio scelto è quello della ditta in uso")},
             Caso{estranea, "",
                  QStringLiteral("l'archivio scelto non ha la struttura di un archivio contabile:\n"
                                 "manca la tabella FattureCli_r")},
         }) {
        const auto r = importa(c.percorso, c.password);
        ASSERT_TRUE(std::holds_alternative<quendal::Rifiuto>(r)) << c.percorso.toStdString();
        EXPECT_EQ(std::get<quendal::Rifiuto>(r).messaggio, c.messaggio);
    }
    EXPECT_EQ(documenti("BC"), 1);
}

} // namespace

namespace {

// An imported delivery note arrives to be invoiced whatever invoice took it in the other company; after importing
// invoices the type's numbering goes on after the highest number it holds.
TEST_F(ImportaDocumentiTest, ImportedNotesArriveNotInvoicedAndNumberingGoesOnAfterImportedInvoices) {
    {
        auto src = ge.E().OpenDatabaseKey(altra, QStringLiteral("altra"));
        src->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = 9 WHERE TipoDoc = 'BC'"));
        documento(*src, "FT", 10, 2024, 1);
        src->mClose();
    }
    ASSERT_TRUE(std::holds_alternative<deferred::EsitoImportazione>(importa(altra)));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli WHERE TipoDoc = 'BC' AND Anno = 2024 AND "
                                         "COALESCE(Fattura, 0) <> 0"))
                  .toInt(),
              0);
    ASSERT_TRUE(std::holds_alternative<deferred::EsitoImportazione>(
        deferred::ImportaDocumenti(ge, *db, altra, QStringLiteral("altra"), QStringLiteral("FT"))));
    // Their invoice has come after them: the imported notes take it again, the company's own note 4 does not.
    for (qint32 n : {1, 2, 3})
        EXPECT_EQ(fatturaDi(n), QStringLiteral("FT/2024/9")) << n;
    EXPECT_EQ(fatturaDi(4), QStringLiteral("/0/0"));
    nuovo("FT", "C1", {documents_test::riga("A1", "1", "10")});
    EXPECT_EQ(doc->numeroProposto(), 11);
    ASSERT_EQ(registra(), QString());
    EXPECT_EQ(doc->esitoRegistrazione().NumDoc, 11);
}

} // namespace
