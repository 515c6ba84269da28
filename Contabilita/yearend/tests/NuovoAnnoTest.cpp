// The new year and the bulk deletions: a new year only after the last one, the VAT registers passing to it and
// coming back when it is deleted, and each deletion taking exactly its own rows.
#include "Contabilita/yearend/NuovoAnno.h"
#include "Contabilita/yearend/tests/AnnoFixture.h"

namespace {

using namespace yearend;
using yearend_test::AnnoFixture;

// Calls the year-end functions directly, without windows, on a company cut down to the single year
// 2024. The VAT registers and their printed protocols are seeded so that moving to 2025 and coming
// back leave recognisable numbers. The functions return an error that tests true on refusal, so
// ASSERT_FALSE means the work was done. The deletions act on the year in ge.Anno, which a test
// must set before calling them.
class NuovoAnno : public AnnoFixture {
protected:
    void SetUp() override {
        AnnoFixture::SetUp();
        // Values that can be recognised later, when the new year must take them over from 2024.
        db->Execute(QStringLiteral("UPDATE ANNI SET Ver = '049.2', IvaTrimestrale = 1 WHERE Anno = 2024"));
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Anno, UltProtSt, Importochiusura) "
                                   "VALUES ('V1', 'Vendite', 'V', 2024, 12, 5), ('A1', 'Acquisti', 'A', 2024, 7, 0)"));
        // The 40 printed in 2023 is higher than anything in 2024: it would show up in V1 if the
        // year were ignored when the register comes back. A1 has no printed row at all.
        db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, DaNProt, ULTPROTST) "
                                   "VALUES ('V1', 2024, 'T3', 1, 9), ('V1', 2024, 'T4', 10, 12), ('V1', 2023, 'T4', "
                                   "1, 40)"));
        // Leaves 2024 as the last year, so that 2025 can be created.
        db->Execute(QStringLiteral("DELETE FROM ANNI WHERE Anno = 2025"));
    }
    // One line per register, in code order; the amount is written with two decimals so that it
    // compares as fixed text.
    QStringList registri() {
        return righe(QStringLiteral("SELECT Cod, Anno, UltProtSt, printf('%.2f', Importochiusura) FROM RegistriIva "
                                    "ORDER BY Cod"));
    }
    // Keeps three outcomes apart: "ok" for an accepted year, an empty text for a refusal without a
    // message, and otherwise the message itself.
    QString rifiuto(int anno) {
        const auto e = controllaNuovoAnno(ge, *db, anno);
        return e ? e->messaggio : QStringLiteral("ok");
    }
};

TEST_F(NuovoAnno, ANewYearOnlyAfterTheLastOne) {
    EXPECT_EQ(annoProposto(ge, *db), 2025);
    // Year 0 is refused, but silently: the result is empty, not "ok".
    EXPECT_EQ(rifiuto(0), QString()) << "nothing to say";
    EXPECT_EQ(rifiuto(2024), QStringLiteral("Anno già esistente"));
    EXPECT_EQ(rifiuto(2001), QStringLiteral("Il nuovo anno deve essere il 2025, successivo all'ultimo anno esistente"));
    EXPECT_EQ(rifiuto(2026), QStringLiteral("Il nuovo anno deve essere il 2025, successivo all'ultimo anno esistente"));
    // 3000 is not the next year either, but the message about the range from 1980 to 2999 is the
    // one given.
    EXPECT_EQ(rifiuto(3000), QStringLiteral("anno non valido: impostare un anno da 1980 a 2999"));
    EXPECT_EQ(rifiuto(2025), QStringLiteral("ok"));
    // The euro starts with 2002, the first year for which this holds.
    EXPECT_TRUE(annoInEuro(2002));
    EXPECT_FALSE(annoInEuro(2001));

    ASSERT_FALSE(creaNuovoAnno(ge, *db, 2025));
    // Version and quarterly VAT setting are copied from 2024 to the new year.
    EXPECT_EQ(righe(QStringLiteral("SELECT Anno, Euro, Ver, IvaTrimestrale FROM ANNI ORDER BY Anno")),
              (QStringList{"2024|true|049.2|true", "2025|true|049.2|true"}));
    // The registers are moved, not copied: there is still one row per code, now in 2025, with the
    // last protocols 12 and 7 and the closing amount 5 all set back to zero.
    EXPECT_EQ(registri(), (QStringList{"A1|2025|0|0.00", "V1|2025|0|0.00"}));
    // creaNuovoAnno makes the check itself, so a repeated call is refused even if the caller has
    // not run controllaNuovoAnno first.
    const auto doppio = creaNuovoAnno(ge, *db, 2025);
    ASSERT_TRUE(doppio);
    EXPECT_EQ(doppio->messaggio, QStringLiteral("Anno già esistente"));
}

TEST_F(NuovoAnno, TheClosingMessageNotesCurrencyAndStock) {
    const QString base =
        QStringLiteral("Ora il programma verrà chiuso. Riavviandolo si potranno iniziare le registrazioni sul 2025");
    EXPECT_EQ(messaggioNuovoAnno(ge, *db, 2025), base);
    ge.Euro = false;
    // The stock row is of 2019, neither the working year nor the new one, and the note on stock
    // must still appear.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, CausaleMag) VALUES ('CA', 2019, 1, "
                               "'CA')"));
    const QString m = messaggioNuovoAnno(ge, *db, 2025);
    EXPECT_TRUE(m.startsWith(base + QStringLiteral("\n(se si utilizza lo scadenzario"))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("'impostazioni > magzzino impostazioni > trasporto esistenze)")));
}

TEST_F(NuovoAnno, DeletingTheNewestYearGivesItsRegistersBack) {
    ASSERT_FALSE(creaNuovoAnno(ge, *db, 2025));
    articolo(*db, 2025, 1, QDate(2025, 1, 10), "", {{"P", "100.01", 10, 0}, {"P", "500.01", 0, 10}});
    // The same document in both years, here and in the two tables below, so that only the year
    // tells apart the row to delete from the row to keep.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (TipoDoc, Anno, NumDoc) VALUES ('FT', 2025, 1), ('FT', 2024, "
                               "1)"));
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc) VALUES ('FT', 2025, 1), ('FT', "
                               "2024, 1)"));
    db->Execute(QStringLiteral("INSERT INTO TotaliIva (Anno, Riva) VALUES (2025, 'V1'), (2024, 'V1')"));
    // Taken before the deletion, to prove afterwards that the entries of 2024 have not changed.
    const QStringList anno2024 = registrazioni(2024);

    // eliminaAnno takes no year as an argument: it deletes the one in ge.Anno.
    ge.Anno = 2025;
    ge.DittaCorrente = QStringLiteral("PROVA");
    EXPECT_EQ(richiestaAnnoEliminaAnno(ge),
              QStringLiteral("SE SEI SICURO DI ELIMINARE L'ANNO 2025 DELLA DITTA PROVA IMPOSTA QUI L'ANNO E PREMI OK"));
    EXPECT_TRUE(confermaDigitata(ge, QStringLiteral("2025")));
    // The typed text must match exactly: a leading space, a short year and an empty answer are all
    // refused.
    for (const char* altro : {" 2025", "25", ""})
        EXPECT_FALSE(confermaDigitata(ge, QString::fromLatin1(altro))) << altro;

    ASSERT_FALSE(eliminaAnno(ge, *db));
    EXPECT_TRUE(registrazioni(2025).isEmpty());
    EXPECT_EQ(registrazioni(2024), anno2024);
    // UNION ALL keeps equal rows, so four times 2024 means one row left in each of the four
    // tables.
    EXPECT_EQ(righe(QStringLiteral("SELECT Anno FROM FattureCli UNION ALL SELECT Anno FROM FattureCli_r UNION ALL "
                                   "SELECT Anno FROM TotaliIva UNION ALL SELECT Anno FROM ANNI")),
              (QStringList{"2024", "2024", "2024", "2024"}));
    // The last protocol printed in 2024 for V1; nothing printed for A1.
    EXPECT_EQ(registri(), (QStringList{"A1|2024|0|0.00", "V1|2024|12|0.00"}));

    // 2024 is now the only year, and the refusal must come before anything is deleted, as the
    // unchanged entries show.
    ge.Anno = 2024;
    const auto unico = eliminaAnno(ge, *db);
    ASSERT_TRUE(unico);
    EXPECT_EQ(unico->messaggio, QStringLiteral("non si può eliminare in quanto l'anno 2024 è l'unico esistente"));
    EXPECT_EQ(registrazioni(2024), anno2024);
}

TEST_F(NuovoAnno, DeletionsTakeExactlyTheirOwnRows) {
    db->Execute(QStringLiteral("INSERT INTO FattureCli (TipoDoc, Anno, NumDoc) VALUES ('FT', 2024, 1), ('FT', 2023, "
                               "1)"));
    // The 2023 line points to row 100 of order 5 and is marked as settled; the link must be
    // cleared when the orders go.
    db->Execute(QStringLiteral("INSERT INTO FattureCli_r (TipoDoc, Anno, NumDoc, Ordine, PosiOrdine, OrdineSaldato) "
                               "VALUES ('FT', 2024, 1, 0, 0, 0), ('FT', 2023, 1, 5, 100, 1)"));
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli (TipoDoc, NumDoc) VALUES ('OC', 5)"));
    db->Execute(QStringLiteral("INSERT INTO OrdiniCli_R (TipoDoc, NumDoc, Posi) VALUES ('OC', 5, 100)"));
    db->Execute(QStringLiteral("INSERT INTO OrdiniFor (TipoDoc, NumDoc) VALUES ('OF', 2)"));
    // Due dates are kept in a file of their own, so they need a second connection, closed at the
    // end of the test.
    auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
    scad->Execute(QStringLiteral("INSERT INTO Scadenze (Conto, Anno) VALUES ('C001', 2023)"));

    // The range includes both ends: of entries 1 to 7, numbers 2, 3 and 4 go. UNION merges the
    // numbers of both tables, so a row left behind in either one would show.
    ASSERT_FALSE(eliminaRegistrazioni(ge, *db, true, 2, 4, false));
    EXPECT_EQ(righe(QStringLiteral("SELECT DISTINCT NumDoc FROM Movimenti WHERE Anno = 2024 UNION SELECT NumDoc FROM "
                                   "Articoli WHERE Anno = 2024 ORDER BY 1")),
              (QStringList{"1", "5", "6", "7"}));
    // Now only the invoices are ticked: those of 2024 go with their lines, those of 2023 stay.
    ASSERT_FALSE(eliminaRegistrazioni(ge, *db, false, 0, 0, true));
    EXPECT_EQ(righe(QStringLiteral("SELECT Anno FROM FattureCli UNION ALL SELECT Anno FROM FattureCli_r")),
              (QStringList{"2023", "2023"}));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Articoli WHERE Anno = 2023")), 1);

    ASSERT_FALSE(eliminaIndipendenti(ge, *db, *scad, false, true));
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(conta(QStringLiteral("SELECT (SELECT count(*) FROM OrdiniCli) + (SELECT count(*) FROM OrdiniCli_R) + "
                                   "(SELECT count(*) FROM OrdiniFor)")),
              0);
    // The 2023 invoice line itself stays, but its 5, 100 and true have become 0, 0 and false, so
    // it no longer points to a deleted order.
    EXPECT_EQ(righe(QStringLiteral("SELECT Ordine, PosiOrdine, OrdineSaldato FROM FattureCli_r")),
              QStringList{"0|0|false"});
    auto n = scad->OpenRecordSet(QStringLiteral("SELECT count(*) AS n FROM Scadenze"), true);
    EXPECT_EQ(n->value(QStringLiteral("n")).toInt(), 1) << "due dates not ticked stay";
    n->mClose();
    // The due date is of 2023 while the deletions above worked on 2024: this one does not go by
    // year.
    ASSERT_FALSE(eliminaIndipendenti(ge, *db, *scad, true, false));
    n = scad->OpenRecordSet(QStringLiteral("SELECT count(*) AS n FROM Scadenze"), true);
    EXPECT_EQ(n->value(QStringLiteral("n")).toInt(), 0);
    n->mClose();
    scad->mClose();
}

} // namespace
