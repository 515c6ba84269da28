// Only the journal's gate writes entries: a walk over the program's sources (tests left out) that finds every
// statement or recordset writing Articoli or Movimenti outside ledger/Scrittura and its record writers.
#include "testing/BuildPaths.h"
#include "testing/SourceWalk.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

QString sorgenti() {
    return testing_support::inBuild(CONTABILITA_SOURCES);
}

// The gate itself and the record writers it writes through.
const std::set<QString> kPorta{QStringLiteral("ledger/Scrittura.cpp"), QStringLiteral("ledger/RigheArticolo.cpp")};

// Whole-archive operations, no writers of entries: they empty or copy the journal as a whole; and a mark that changes
// no balance.
const std::map<QString, const char*> kEccezioni{
    {QStringLiteral("company/OperazioniDitta.cpp"), "empties or copies every archive of a company"},
    {QStringLiteral("yearend/NuovoAnno.cpp"),
     "deletes a whole year, or a range of its entries with no check at all, as the year-end window offers"},
    {QStringLiteral("vatcodes/ElencoOperazioni.cpp"),
     "marks the operation kind and contract flag of posted registrations for the annual list: no amount, date, number "
     "or register changes, so neither the closed year nor a printed period is concerned"},
};

// Writers not yet moved onto the gate: each is taken out of this list as it moves (the test fails on a file listed
// here that no longer writes).
const std::map<QString, const char*> kNonAncoraSpostati{};

// What of `testo` writes the journal: one line each, empty when nothing does.
QStringList scritture(const QString& testo) {
    static const QRegularExpression sql(
        QStringLiteral("\\b(INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+\\[?(Articoli|Movimenti)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // A table of the journal named as a literal to something that adds or edits rows through a recordset.
    static const QRegularExpression tabella(QStringLiteral("\"(Articoli|Movimenti)\""),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression recordset(QStringLiteral("(AddNew|\\bEdit|\\bDelete)\\s*\\(\\s*\\)"));
    static const QRegularExpression registrazione(QStringLiteral("\\bledger::Scrive\\s*\\("));
    QStringList trovate;
    const QStringList righe = testing_support::withoutComments(testo).split(u'\n');
    for (int i = 0; i < righe.size(); ++i) {
        const QString& r = righe[i];
        // The scratch copy of an entry's lines in the user's private database is no journal.
        if (r.contains(QLatin1String("dbLocale")))
            continue;
        if (sql.match(r).hasMatch() || registrazione.match(r).hasMatch())
            trovate << QString::number(i + 1) + u':' + r.trimmed();
    }
    const QString tutto = testing_support::withoutComments(testo);
    if (recordset.match(tutto).hasMatch() && tabella.match(tutto).hasMatch())
        trovate << QStringLiteral("recordset: ") + tabella.match(tutto).captured(0);
    return trovate;
}

TEST(SoloLaPortaScrive, TheDetectorSeesEveryKindOfWrite) {
    struct Caso {
        const char* nome;
        const char* testo;
        bool scrive;
    } casi[] = {
        {"insert", "db.Execute(s(\"INSERT INTO Movimenti (Anno) VALUES (?)\"), {a});", true},
        {"update, lower case", "db_.Execute(QStringLiteral(\"update articoli set NProt = ?\"));", true},
        {"delete", "db.Execute(s(\"DELETE FROM Articoli WHERE Anno = ?\"), {a});", true},
        {"record writer", "ledger::Scrive(db, t);", true},
        {"recordset", "aggiunge(db_, s(\"Movimenti\"), valori); rs->AddNew();", true},
        {"a read", "db.OpenRecordSet(s(\"SELECT * FROM Articoli WHERE Anno = ?\"), {a}, true);", false},
        {"another table", "db.Execute(s(\"DELETE FROM MovimentiIva WHERE Anno = ?\"));", false},
        {"a comment", "// UPDATE Articoli SET NProt is the gate's", false},
        {"the scratch copy", "dbLocale_->Execute(QStringLiteral(\"DELETE FROM Movimenti\"));", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(!scritture(QString::fromUtf8(c.testo)).isEmpty(), c.scrive) << c.nome;
}

TEST(SoloLaPortaScrive, NothingButTheGateWritesTheJournal) {
    const QString radice = sorgenti();
    ASSERT_TRUE(QFile::exists(radice + QStringLiteral("/ledger/Scrittura.cpp"))) << radice.toStdString();
    std::set<QString> scriventi;
    QStringList fuori;
    testing_support::forEachSource(radice, radice, [&](const QString& relativo, const QString& testo) {
        if (kPorta.count(relativo))
            return;
        const QStringList trovate = scritture(testo);
        if (trovate.isEmpty())
            return;
        scriventi.insert(relativo);
        if (!kEccezioni.count(relativo) && !kNonAncoraSpostati.count(relativo))
            for (const QString& t : trovate)
                fuori << relativo + u':' + t;
    });
    EXPECT_TRUE(fuori.isEmpty()) << "writes of Articoli/Movimenti outside ledger/Scrittura:\n"
                                 << fuori.join(u'\n').toStdString();
    for (const auto& [file, motivo] : kNonAncoraSpostati)
        EXPECT_TRUE(scriventi.count(file))
            << file.toStdString() << " (" << motivo << ") writes no more: take it out of the list";
    for (const auto& [file, motivo] : kEccezioni)
        EXPECT_TRUE(scriventi.count(file))
            << file.toStdString() << " (" << motivo << ") writes no more: take it out of the list";
}

} // namespace
