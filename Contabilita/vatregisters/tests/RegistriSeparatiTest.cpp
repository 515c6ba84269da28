// The separate VAT registers: who may print them, the period proposed with its interest, and what choosing a
// register proposes (protocol range, first page, ventilation and receipts-entry data) and warns.
#include "Contabilita/vatregisters/RegistriSeparati.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"

namespace {

using vatregisters::RegistriSeparati;
using vatregisters::SceltaRegistro;
using vatregisters_test::FixtureIva;

// Each test gets its own fixture object and writes its settlement history straight into the
// tables, so no print has to run before the rules on periods and ranges can be checked.
class RegistriSeparatiTest : public FixtureIva {
protected:
    void chiude(const char* periodo, qint32 ultimoV = 0) {
        db->Execute(QStringLiteral("INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (?, ?)"),
                    {kAnno, QString::fromLatin1(periodo)});
        if (ultimoV)
            db->Execute(QStringLiteral("INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, ULTPROTST) VALUES "
                                       "('V', ?, ?, ?)"),
                        {kAnno, QString::fromLatin1(periodo), ultimoV});
    }
};

// An empty result from Apribile means the registers may be printed separately. The same object is
// asked before and after the insert, so Apribile has to look at the registers at each call and not
// only when the object is built.
TEST_F(RegistriSeparatiTest, ACompanyWithADeferredVatRegisterPrintsWithTheSingleRegister) {
    RegistriSeparati rs(ge, *db);
    EXPECT_FALSE(rs.Apribile());
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo) VALUES ('E', 'Differite', '08A')"));
    const auto e = rs.Apribile();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->messaggio, QStringLiteral("Utilizzare Stampa registro iva unico"));
}

TEST_F(RegistriSeparatiTest, ThePeriodFollowsTheLastSettledOneAndQuartersButTheLastPayInterest) {
    // The settled periods of a quarterly or monthly company, with the period and the interest
    // percentage they must lead to.
    struct Caso {
        bool trimestrale;
        std::vector<const char*> chiusi;
        const char* proposto;
        int interessi;
    };
    // With T1 and T2 settled the proposal is T3; after T4, or after month 12, it is the annual
    // summary Z, and once Z is settled too it stays Z. A quarterly company is offered 1 for every
    // period here except T4, a monthly one 0.
    const Caso casi[] = {
        {false, {}, "01", 0},        {true, {}, "T1", 1},     {true, {"T1", "T2"}, "T3", 1}, {true, {"T4"}, "Z", 1},
        {true, {"T4", "Z"}, "Z", 1}, {true, {"T3"}, "T4", 0}, {false, {"12"}, "Z", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.proposto);
        // The cases share one database, so settlements left by the case before would shift the
        // proposed period.
        db->Execute(QStringLiteral("DELETE FROM ChiusureIva"));
        db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = ? WHERE Anno = ?"),
                    {c.trimestrale ? 1 : 0, kAnno});
        for (const char* p : c.chiusi)
            chiude(p);
        RegistriSeparati rs(ge, *db);
        // The proposal has to pass the same check as a period typed by the user.
        ASSERT_TRUE(rs.impostaPeriodo(rs.PeriodoProposto()));
        EXPECT_EQ(rs.Periodo(), QString::fromLatin1(c.proposto));
        EXPECT_EQ(rs.InteressiProposti(), Money::fromUnits(c.interessi));
        // The check is made after a valid period was set: "05" is refused to a quarterly company
        // and "T2" to a monthly one.
        EXPECT_FALSE(rs.impostaPeriodo(QString::fromLatin1(c.trimestrale ? "05" : "T2"))) << "not its kind of period";
    }
    RegistriSeparati rs(ge, *db);
    // The last case left a monthly company; Z was accepted for a quarterly one as well, so it
    // belongs to both kinds.
    ASSERT_TRUE(rs.impostaPeriodo(QStringLiteral("Z")));
    EXPECT_EQ(rs.ScrittaPeriodo().right(4), QStringLiteral("2024"));
    // Z can be printed but not settled, so the refusal comes from the check made for the
    // settlement and not from impostaPeriodo.
    const auto e = rs.ApribileChiusura();
    ASSERT_TRUE(e) << "the annual summary is never settled";
    EXPECT_EQ(e->messaggio, QStringLiteral("per la chiusura selezionare il periodo e non il riepilogo annuale"));
}

TEST_F(RegistriSeparatiTest, ChoosingARegisterProposesItsRangeFromTheLastSettledProtocol) {
    // Protocols 1, 2 and 3 fall on 11, 12 and 13 January, all in period 01.
    for (int n = 1; n <= 3; ++n)
        registra(QStringLiteral("V"), n, QDate(kAnno, 1, 10 + n), QStringLiteral("C01"), {{"22", "100", "22"}});
    // `prepara` is SQL run before the choice, empty when the case changes nothing; `da` and `a`
    // are the expected first and last protocol, both 0 when no range is proposed.
    struct Caso {
        const char* nome;
        const char* prepara;
        const char* periodo;
        qint32 da, a;
        int avvisi;
    };
    // The order of the cases matters, because nothing is undone between them: the one expecting
    // two warnings adds only the final print and takes the settled period from the rows before it.
    // The last case shows that the same rows give no warning, and do not move the range, for Z.
    const Caso casi[] = {
        {"first print of the year", "", "01", 1, 3, 0},
        {"protocols printed before this program", "UPDATE RegistriIva SET Anno = 2024, UltProtSt = 2 WHERE Cod = 'V'",
         "01", 3, 3, 0},
        {"the printed protocols of another year", "UPDATE RegistriIva SET Anno = 2023, UltProtSt = 2 WHERE Cod = 'V'",
         "01", 1, 3, 0},
        {"after the settled periods",
         "INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, ULTPROTST) VALUES "
         "('V', 2024, '01', 1), ('V', 2024, '02', 2)",
         "03", 3, 3, 0},
        {"a settled period: the user types the range",
         "INSERT INTO UltProtStRegIva (riva, ANNO, MeseTrimestre, "
         "ULTPROTST) VALUES ('V', 2024, '01', 3)",
         "01", 0, 0, 1},
        {"printed in final and settled: both warnings",
         "INSERT INTO TotaliIva (Anno, Riva, CodIva, MeseTrimestre, "
         "Definitivo) VALUES (2024, 'V', '', '01', 1)",
         "01", 0, 0, 2},
        {"the annual summary: the whole year, no warning", "", "Z", 1, 3, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (*c.prepara)
            db->Execute(QString::fromLatin1(c.prepara));
        // A new object for each case, built after the SQL has run, so that nothing read for an
        // earlier case can be carried over.
        RegistriSeparati rs(ge, *db);
        ASSERT_TRUE(rs.impostaPeriodo(QString::fromLatin1(c.periodo)));
        const SceltaRegistro s = rs.ScegliRegistro(QStringLiteral("V"));
        // With protocol 2 as the last one settled the range starts at 3; a last printed protocol
        // counts only when its year is the current one, so 2023 leaves the start at 1.
        EXPECT_EQ(s.DaNProt, c.da);
        EXPECT_EQ(s.AaNProt, c.a);
        EXPECT_EQ(s.avvisi.size(), c.avvisi) << s.avvisi.join(u'|').toStdString();
        EXPECT_FALSE(s.Giro);
        EXPECT_FALSE(s.Ventilazione);
    }
    // The rows written by the cases are still there, so period 01 is both printed in final and
    // settled, and its two warnings can be read in full.
    RegistriSeparati rs(ge, *db);
    ASSERT_TRUE(rs.impostaPeriodo(QStringLiteral("01")));
    const QStringList avvisi = rs.ScegliRegistro(QStringLiteral("V")).avvisi;
    // The size is asserted first because the lines below index the list. The warning on the final
    // print comes before the one on the settlement.
    ASSERT_EQ(avvisi.size(), 2);
    EXPECT_EQ(avvisi[0], QStringLiteral("registro iva V preriodo 01 :\nAttenzione : la stampa è già stata effettuata "
                                        "in definitiva, se si ristampa il registro bisogna confermarlo nuovamente in "
                                        "definitiva ed eventualmente ristampare anche la chiusura in definitiva"));
    EXPECT_TRUE(avvisi[1].startsWith(QStringLiteral("registro iva V preriodo 01 :\nla chiusura iva è già stata")));
}

TEST_F(RegistriSeparatiTest, TheProposedRangeEndsAtThePeriodsLastProtocol) {
    for (int n = 1; n <= 3; ++n)
        registra(QStringLiteral("V"), n, QDate(kAnno, 1, 10 + n), QStringLiteral("C01"), {{"22", "100", "22"}});
    // The only entry outside January: it moves the end of the range to 4 for February and for the
    // year, but not for January.
    registra(QStringLiteral("V"), 4, QDate(kAnno, 2, 3), QStringLiteral("C01"), {{"22", "100", "22"}});
    for (const auto& [periodo, a] : {std::pair{"01", 3}, std::pair{"02", 4}, std::pair{"Z", 4}}) {
        SCOPED_TRACE(periodo);
        RegistriSeparati rs(ge, *db);
        ASSERT_TRUE(rs.impostaPeriodo(QString::fromLatin1(periodo)));
        const SceltaRegistro s = rs.ScegliRegistro(QStringLiteral("V"));
        // No period is settled, so February too starts at 1 and would print January's protocols
        // again.
        EXPECT_EQ(s.DaNProt, 1);
        EXPECT_EQ(s.AaNProt, a);
    }
}

TEST_F(RegistriSeparatiTest, AReceiptsRegisterBringsItsEntryDataAndItsVentilationAndEachRegisterItsFirstPage) {
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('3', 'Acquisti "
                               "rivendita', '03', 'IVAA')"));
    // Four purchases for resale, so the ventilation has to run up to protocol 4.
    for (int n = 1; n <= 4; ++n)
        registra(QStringLiteral("3"), n, QDate(kAnno, 1, n), QStringLiteral("F01"), {{"22", "100", "22"}});
    RegistriSeparati rs(ge, *db);
    ASSERT_TRUE(rs.impostaPeriodo(QStringLiteral("01")));
    SceltaRegistro c = rs.ScegliRegistro(QStringLiteral("C"));
    EXPECT_TRUE(c.Giro);
    EXPECT_EQ(c.CauGiroCorrisp, QStringLiteral("GIRO"));
    EXPECT_EQ(c.ContoRicaviCorrisp, QStringLiteral("RIC"));
    EXPECT_EQ(c.ContoIvaVendite, QStringLiteral("IVAV"));
    EXPECT_FALSE(c.Ventilazione);

    // Only the type changes: 07 turns the ventilation on, and the choice then brings the purchases
    // register 3 with its last protocol. The object is the same, so the register is read again at
    // each choice.
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = '07' WHERE Cod = 'C'"));
    c = rs.ScegliRegistro(QStringLiteral("C"));
    EXPECT_TRUE(c.Ventilazione);
    EXPECT_EQ(c.RivaVentil, QStringLiteral("3"));
    EXPECT_EQ(c.VentilAaNprot, 4);
    ASSERT_TRUE(rs.impostaPeriodo(QStringLiteral("Z")));
    EXPECT_FALSE(rs.ScegliRegistro(QStringLiteral("C")).Giro) << "no receipts entry for the annual summary";

    // The first page is kept under a key made of "Riva", the year and the register code. A value
    // that is no number, such as "xx", counts as page 1, and so does a key that was not written,
    // as for the settlement.
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("Riva2024V"), QStringLiteral("37"), ge.dbx);
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("Riva2024A"), QStringLiteral("xx"), ge.dbx);
    EXPECT_EQ(rs.ScegliRegistro(QStringLiteral("V")).DaPag, 37);
    EXPECT_EQ(rs.ScegliRegistro(QStringLiteral("A")).DaPag, 1);
    EXPECT_EQ(rs.PrimaPaginaChiusura(), 1);
}

} // namespace
