// What each copy of rows into a document carries, against the rows table of the company archive as it is built.
#include "Contabilita/documents/ColonneRiga.h"
#include "Contabilita/documents/tests/DittaDocumenti.h"
#include "Corvasto/mRecordSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct CopiaNominata {
    const char* nome;
    const documents::CopiaRighe* colonne;
    std::vector<const char*> tabelleOrigine; // a carried column is a column of one of them
};

const CopiaNominata kCopieRighe[] = {
    {"BollaInFattura", &documents::kCopiaBollaInFattura, {"FattureCli_r"}},
    {"Raggruppamento", &documents::kCopiaRaggruppamento, {"FattureCli_r"}},
    {"Duplicazione", &documents::kCopiaDuplicazione, {"FattureCli_r"}},
    {"Importazione", &documents::kCopiaImportazione, {"FattureCli_r"}},
    {"PrelievoOrdine", &documents::kCopiaPrelievoOrdine, {"OrdiniCli_R", "OrdiniFor_r"}},
    {"PrelievoCommessa", &documents::kCopiaPrelievoCommessa, {"Commesse_R"}},
};

void PrintTo(const CopiaNominata& c, std::ostream* os) {
    *os << c.nome;
}

class ColonneCopia : public documents_test::DittaDocumenti, public ::testing::WithParamInterface<CopiaNominata> {
protected:
    QStringList colonne(const char* tabella) {
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(QLatin1String(tabella)), true);
        QStringList out;
        for (int i = 0; i < rs->mFields().Count(); ++i)
            out << rs->mFields().Item(i).Name();
        rs->mClose();
        return out;
    }
};

// A column of the rows table added without saying what the copy does with it fails here, as does a name the
// table no longer has, a column in both lists, or a carried column the source rows do not hold.
TEST_P(ColonneCopia, NamesEveryColumnOfTheRowsTableOnceAndCarriesOnlyWhatTheSourceHolds) {
    const CopiaNominata& c = GetParam();
    const QStringList tabella = colonne("FattureCli_r");
    QStringList nominate;
    for (const char* n : c.colonne->portate)
        nominate << QString::fromLatin1(n);
    for (const auto& gruppo : c.colonne->lasciate) {
        EXPECT_TRUE(gruppo.perche && *gruppo.perche) << "a group left out without a reason";
        for (const char* n : gruppo.colonne)
            nominate << QString::fromLatin1(n);
    }

    for (const QString& col : tabella)
        EXPECT_EQ(std::count_if(nominate.cbegin(), nominate.cend(),
                                [&](const QString& n) { return n.compare(col, Qt::CaseInsensitive) == 0; }),
                  1)
            << qPrintable(col) << ": neither carried nor left out, or named twice";
    for (const QString& n : nominate)
        EXPECT_TRUE(tabella.contains(n, Qt::CaseInsensitive)) << qPrintable(n) << ": no such column of the rows";

    QStringList origine;
    for (const char* t : c.tabelleOrigine)
        origine << colonne(t);
    for (const char* n : c.colonne->portate)
        EXPECT_TRUE(origine.contains(QLatin1String(n), Qt::CaseInsensitive)) << n << ": not a column of the source";
}

INSTANTIATE_TEST_SUITE_P(Copie, ColonneCopia, ::testing::ValuesIn(kCopieRighe),
                         [](const ::testing::TestParamInfo<CopiaNominata>& i) { return std::string(i.param.nome); });

// The resolved columns copy and compare exactly the members named.
TEST(ColonneScelte, CopiesAndComparesOnlyTheNamedMembers) {
    documents::RigaDocumento da;
    da.CodiceRiga = QStringLiteral("A1");
    da.Quantita = documents_test::m("2");
    da.Lotto = QStringLiteral("L9");
    da.NL1 = 41;
    const documents::ColonneScelte<> scelte({"CodiceRiga", "Quantita"});

    documents::RigaDocumento a;
    a.NL1 = 7;
    scelte.porta(da, a);
    EXPECT_EQ(a.CodiceRiga, QStringLiteral("A1"));
    EXPECT_EQ(a.Quantita, documents_test::m("2"));
    EXPECT_EQ(a.Lotto, QString());
    EXPECT_EQ(a.NL1, 7);

    EXPECT_TRUE(scelte.uguali(da, a));
    a.Quantita = documents_test::m("3");
    EXPECT_FALSE(scelte.uguali(da, a));
}

} // namespace
