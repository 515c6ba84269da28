// The separate VAT registers printed one by one and settled: a register's totals are stored at every print and
// marked final only by a final print; the settlement is final only once every register with entries of the period
// was printed in final; a quarter settled register by register posts what the single register posts for it.
#include "Contabilita/vatregisters/StampaRegistriSeparati.h"
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"
#include "Mpu/Mpu.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QFile>
#include <QHash>
#include <stdexcept>
#include <string_view>

namespace {

using vatregisters::DatiLiquidazione;
using vatregisters::EsitoStampa;
using vatregisters::Liquidazione;
using vatregisters::OpzioniRegistrazioni;
using vatregisters::OpzioniStampa;
using vatregisters::RegistroDaStampare;
using vatregisters_test::euro;
using vatregisters_test::FixtureIva;

// A QVariant holding a Money does not turn into text by itself unless a converter is registered,
// so the amount goes through Money's own toString; this is what gives the "174.00" the tests
// compare.
QString testo(const QVariant& v) {
    return v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toString() : v.toString();
}

// Prepares a company with one quarter of entries and wraps each print in a few calls. A test sets
// the options, calls periodo() and then registro() or chiusura(), and reads the outcome from the
// returned value, the tables, the PDF text and the collected notices and questions. The options,
// notices and questions last for the whole test, so a test that needs a fresh start clears them
// itself.
class RegistriSeparatiStampa : public FixtureIva {
protected:
    void SetUp() override {
        // The base fixture goes first: the company folder and the database used below come from
        // it.
        FixtureIva::SetUp();
        for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
            QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                        company.iniDir() + u'/' + QLatin1String(t));
        // The tests print T1, which is refused to a monthly company.
        db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 1 WHERE Anno = 2024"));
        // The first quarter: sales 314.00 of VAT, purchases 162.00, takings 22.00 of VAT.
        registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "1000", "220"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 1"));
        registra(QStringLiteral("V"), 2, QDate(kAnno, 2, 12), QStringLiteral("C01"), {{"10", "500", "50"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 2"));
        registra(QStringLiteral("V"), 3, QDate(kAnno, 3, 20), QStringLiteral("C01"), {{"22", "200", "44"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 3"));
        registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 15), QStringLiteral("F01"), {{"22", "600", "132"}});
        registra(QStringLiteral("A"), 2, QDate(kAnno, 3, 25), QStringLiteral("F01"), {{"10", "300", "30"}});
        // Takings are entered gross with no VAT of their own: 122 at 22 % holds 100 of taxable
        // amount and 22 of VAT.
        registra(QStringLiteral("C"), 1, QDate(kAnno, 2, 15), QStringLiteral("RIC"), {{"22", "122", "0"}});
        // Both entry boxes start ticked, so a final print also posts entries unless a test unticks
        // them.
        registrazioni.Erario = true;
        registrazioni.CausaleErario = QStringLiteral("GIRO");
        registrazioni.ContoIvaErario = QStringLiteral("ERARIO");
        registrazioni.ContoInteressiErario = QStringLiteral("INT");
        registrazioni.DtReg = QDate(kAnno, 3, 31);
        registrazioni.Giro = true;
        // A percentage, not an amount: 1 % of 174.00 due gives the 1.74 of interest.
        dati.Interessi = euro("1");
    }

    // Stands in for the user: notices and questions are recorded, the answer is `definitiva`
    // unless `risposta` is set, and every date is accepted. The failure hook is taken when the
    // print starts, so a test has to set it before calling registro() or chiusura().
    vatregisters::Interlocutore interlocutore(bool definitiva) {
        vatregisters::Interlocutore chi;
        chi.avvisa = [this](const QString& t) { avvisi << t; };
        chi.chiede = [this, definitiva](const QString& t) {
            domande << t;
            return risposta ? risposta(t) : definitiva;
        };
        chi.dataAmmessa = [](const QDate&) { return true; };
        chi.primaDelCommit = primaDelCommit;
        return chi;
    }
    // A print job on `pdf`, the output already chosen.
    template <class F> EsitoStampa suPdf(const QString& pdf, F&& run) {
        // The scripted output must exist before ConfermaStampa asks where to print, and it lives
        // until `run` has returned. Host and print object are new for each job, so no page or
        // output choice passes from one print to the next.
        mpu_test::ScriptedOutput uscita(mpu_test::pdfChoice(pdf));
        shell::HostStampa host(ge);
        Mpu st;
        st.setNonAproPdf(true);
        EXPECT_TRUE(st.ConfermaStampa(false, &host, true));
        return run(st);
    }
    // Replaces the calculation with a new one on the current `db`, so figures gathered by an
    // earlier print are not added to again. The tests call it before each print, and the reference
    // it returns is valid only until the next call or until riprende().
    Liquidazione& periodo(const char* p) {
        liq = std::make_unique<Liquidazione>(ge, *db, [this](const QString& t) { avvisi << t; });
        EXPECT_TRUE(liq->impostaPeriodo(QString::fromLatin1(p)));
        return *liq;
    }
    // Prints protocols `da` to `a` of one register for the period set last; periodo() must have
    // been called, since `liq` is dereferenced without a check. When no file is named the output
    // goes to r.pdf.
    EsitoStampa registro(const char* riva, qint32 a, bool definitiva, const QString& pdf = {}, qint32 da = 1) {
        RegistroDaStampare d{QString::fromLatin1(riva), da, a, {}, {}, {}};
        // Only the receipts register C is given a reason code and accounts for its entry; the
        // others leave them empty.
        if (d.Riva == u"C")
            d = {d.Riva, da, a, QStringLiteral("GIRO"), QStringLiteral("RIC"), QStringLiteral("IVAV")};
        return suPdf(pdf.isEmpty() ? company.workDir() + QStringLiteral("/r.pdf") : pdf, [&](Mpu& st) {
            return vatregisters::StampaRegistroSeparato(ge, *db, *liq, st, opzioni, d, registrazioni,
                                                        interlocutore(definitiva));
        });
    }
    EsitoStampa chiusura(bool definitiva, const QString& pdf = {}) {
        // RegistriChiusura fills this in and the print receives it unchanged: it decides whether
        // the settlement may be offered as final.
        bool completa = false;
        // A refusal stops here: its message joins the notices, and the caller gets NonEseguita
        // with no print job opened and no question asked.
        if (auto e =
                vatregisters::RegistriChiusura(ge, *db, *liq, completa, [this](const QString& t) { avvisi << t; })) {
            avvisi << e->messaggio;
            return EsitoStampa::NonEseguita;
        }
        return suPdf(pdf.isEmpty() ? company.workDir() + QStringLiteral("/c.pdf") : pdf, [&](Mpu& st) {
            return vatregisters::StampaChiusuraSeparata(ge, *db, *liq, st, opzioni, dati, completa, registrazioni,
                                                        interlocutore(definitiva));
        });
    }
    // The company as it was copied to `copia`, opened again.
    void riprende(const QString& copia) {
        // The order matters: the calculation refers to the database, so it goes first, then the
        // connection and the archives are closed, and only then is the file replaced, because an
        // open database may be locked or still hold old pages. `db` must be opened again at the
        // end, as the old pointer belongs to the closed connection.
        liq.reset();
        db->mClose();
        ge.ChiudeArchiviDitta();
        // A failed ASSERT leaves only this method, not the test, so the callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QFile::remove(company.accountingDbPath()));
        ASSERT_TRUE(QFile::copy(copia, company.accountingDbPath()));
        ASSERT_TRUE(ge.ApreArchiviDitta());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    }
    // The rows of the entries the programs wrote, without their numbers, sorted; each origin code as `origini` maps
    // it.
    QStringList registrazioniAutomatiche(const QHash<QString, QString>& origini = {}) {
        // One text for each movement, joined to its article for the origin and the date. Document
        // numbers are left out because two ways of settling may number the same entries
        // differently.
        auto rs = db->OpenRecordSet(
            QStringLiteral("SELECT a.CreatoInAutomatico AS o, a.Dt AS dt, m.Conto AS conto, m.ImpoDare AS dare, "
                           "m.ImpoAvere AS avere, m.Causale AS causale, m.Descrizione AS descr FROM Movimenti m JOIN "
                           "Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE a.CreatoInAutomatico <> 0"),
            true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList r;
            for (const char* c : {"o", "dt", "conto", "dare", "avere", "causale", "descr"})
                r << testo(rs->value(QLatin1String(c)));
            // An origin without a mapping is kept as it is, so called with no map the method
            // returns the real codes.
            r[0] = origini.value(r[0], r[0]);
            out << r.join(u'|');
        }
        rs->mClose();
        // Sorted, so that only the content of the entries counts and not the order in which they
        // were posted.
        out.sort();
        return out;
    }
    // Only the first row is read, its fields joined by a bar. No row, or a NULL from an aggregate
    // over no rows, gives empty text.
    QString riga(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        QStringList r;
        for (int i = 0; !rs->Eof() && i < rs->mFields().Count(); ++i)
            r << testo(rs->mFields().Item(i).Value());
        rs->mClose();
        return r.join(u'|');
    }

    // Null until periodo() is called, and again after riprende().
    std::unique_ptr<Liquidazione> liq;
    OpzioniStampa opzioni{.AnnoPagine = kAnno, .NPag = 1, .Ventilazione = {}};
    DatiLiquidazione dati;
    OpzioniRegistrazioni registrazioni;
    // Runs when a final store has written its rows but not yet committed them; throwing from it
    // simulates a failure at the last moment.
    std::function<void()> primaDelCommit;
    std::function<bool(const QString&)> risposta; // when set, answers every question instead of `definitiva`
    QStringList avvisi, domande;
};

TEST_F(RegistriSeparatiStampa, EveryPrintStoresTheTotalsAndOnlyAFinalOneMarksThemAndItsNextPage) {
    // Gives the register a printed-protocol mark of its own, to see which print clears it: it
    // survives the trial and is set to zero by the final print.
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Anno = 2024, UltProtSt = 0 WHERE Cod = 'V'"));
    const QString pdf = company.workDir() + QStringLiteral("/v.pdf");
    // One text for each stored row, as code:taxable:VAT:final:total VAT. The row with an empty
    // code belongs to the register as a whole and sorts first.
    const auto totali = [&] {
        return riga(QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT COALESCE(CodIva, '') || ':' || "
                                   "COALESCE(Imponibile, 0) || ':' || COALESCE(Iva, 0) || ':' || Definitivo || ':' || "
                                   "COALESCE(TotaleIva, 0) AS x FROM TotaliIva WHERE Riva = 'V' AND MeseTrimestre = "
                                   "'T1' ORDER BY CodIva)"));
    };
    periodo("T1");
    EXPECT_EQ(registro("V", 3, false, pdf), EsitoStampa::Prova);
    EXPECT_EQ(domande, QStringList{QStringLiteral("STAMPA DEFINITIVA ?")});
    // The two entries at 22 % are added together: 1000 + 200 = 1200 and 220 + 44 = 264. A trial
    // stores these amounts but leaves both the final mark and the total VAT at 0.
    EXPECT_EQ(totali(), QStringLiteral(":0:0:0:0;10:500:50:0:0;22:1200:264:0:0"));
    EXPECT_EQ(riga(QStringLiteral("SELECT Anno FROM RegistriIva WHERE Cod = 'V'")), QStringLiteral("2024"));
    // A trial stores no next page, so the same pages can be printed again under the same numbers.
    EXPECT_EQ(pagina(QStringLiteral("Riva2024V")), 0);
    const QString t = mpu_test::pdfPages(pdf).join(u'\f');
    // The positions in the joined text show that the entries are printed in protocol order.
    const qsizetype f1 = t.indexOf(QStringLiteral("FATT. 1")), f2 = t.indexOf(QStringLiteral("FATT. 2")),
                    f3 = t.indexOf(QStringLiteral("FATT. 3"));
    EXPECT_TRUE(f1 > 0 && f1 < f2 && f2 < f3) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTALI IVA del PERIODO"))) << t.toStdString();
    // The taxable total of the period: 1000 + 500 + 200.
    EXPECT_TRUE(t.contains(QStringLiteral("1.700,00"))) << t.toStdString();

    periodo("T1");
    EXPECT_EQ(registro("V", 3, true), EsitoStampa::Definitiva);
    // The final print writes the register's total VAT, 264 + 50 = 314, on every row, not only on
    // the one with the empty code.
    EXPECT_EQ(totali(), QStringLiteral(":0:0:1:314;10:500:50:1:314;22:1200:264:1:314"));
    EXPECT_EQ(riga(QStringLiteral("SELECT Anno || '|' || UltProtSt FROM RegistriIva WHERE Cod = 'V'")),
              QStringLiteral("0|0"));
    EXPECT_EQ(pagina(QStringLiteral("Riva2024V")), 2) << "the page after the one printed";

    // A reprint makes the register trial again until it is confirmed again.
    periodo("T1");
    EXPECT_EQ(registro("V", 3, false), EsitoStampa::Prova);
    // Both the final mark and the total VAT go back to 0, while the amounts for each code are
    // stored again unchanged.
    EXPECT_EQ(totali(), QStringLiteral(":0:0:0:0;10:500:50:0:0;22:1200:264:0:0"));
}

TEST_F(RegistriSeparatiStampa, ARangeHoldingALaterQuarterIsToldOnceAndNeverMarkedFinal) {
    // Protocol 4 is dated 2 April, so a range of 1 to 4 reaches beyond the first quarter.
    registra(QStringLiteral("V"), 4, QDate(kAnno, 4, 2), QStringLiteral("C01"), {{"22", "100", "22"}});
    periodo("T1");
    // The answer prepared is yes, so only the range can be what keeps the print a trial.
    EXPECT_EQ(registro("V", 4, true), EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty()) << "not offered as final";
    // One notice carries both parts, the entry outside the period and the reason why the print
    // cannot be final; a second notice would make the list longer and fail the comparison.
    EXPECT_EQ(avvisi,
              QStringList{QStringLiteral(
                  "Registrazioni con data diversa da Primo trimestre:\r\nRegistro V Vendite: n.protocollo 4 del "
                  "02/04/2024\r\n\r\nla stampa non può essere definitiva: il n.protocollo 4 del registro V "
                  "Vendite è successivo a Primo trimestre\r\nbisogna impostare la casella 'fino al n.protocollo "
                  "...'")});
    EXPECT_EQ(riga(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE Riva = 'V' AND Definitivo <> 0")),
              QStringLiteral("0"));
}

TEST_F(RegistriSeparatiStampa, TheSettlementIsFinalOnlyOnceEveryRegisterWithEntriesIsFinal) {
    // The registers printed before the settlement, each in final or not, with the outcome expected
    // and a piece of the notice. A register that has entries but was never printed blocks the
    // final settlement just as a trial one does.
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, bool>> stampati; // register, final
        EsitoStampa esito;
        const char* avviso;
    } casi[] = {
        {"nessun registro", {}, EsitoStampa::NonEseguita, "nessun registro stampato"},
        {"uno solo in prova", {{"V", true}, {"A", false}, {"C", true}}, EsitoStampa::Prova, "non è stata confermata"},
        {"corrispettivi mai stampati", {{"V", true}, {"A", true}}, EsitoStampa::Prova, "non è stata confermata"},
        {"tutti definitivi", {{"V", true}, {"A", true}, {"C", true}}, EsitoStampa::Definitiva, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Only the totals are cleared between cases, not the settlements: the final case must stay
        // last, or its ChiusureIva row would be counted by the cases that expect none.
        db->Execute(QStringLiteral("DELETE FROM TotaliIva"));
        for (const auto& [riva, definitiva] : c.stampati) {
            periodo("T1");
            // The bound 3 is used for all three registers, though A ends at 2 and C at 1: a bound
            // past the last protocol does not stop a final print.
            registro(riva, 3, definitiva);
        }
        // Drops what the register prints said and asked, so that only the settlement's own notices
        // and questions are checked.
        avvisi.clear();
        domande.clear();
        periodo("T1");
        EXPECT_EQ(chiusura(true), c.esito);
        if (c.avviso) {
            EXPECT_TRUE(avvisi.join(u'|').contains(QString::fromUtf8(c.avviso))) << avvisi.join(u'|').toStdString();
        }
        // The final question is asked once, and only when the answer can take effect; for a trial
        // or a refused settlement nothing is asked.
        EXPECT_EQ(domande.size(), c.esito == EsitoStampa::Definitiva ? 1 : 0);
        EXPECT_EQ(riga(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")),
                  c.esito == EsitoStampa::Definitiva ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// A failure once everything is written leaves the company as it was: no final mark, no entry, no INI key.
TEST_F(RegistriSeparatiStampa, AFinalStoreFailingPartWayLeavesNothing) {
    primaDelCommit = [] { throw std::runtime_error("disco pieno"); };
    periodo("T1");
    // Taken after periodo(), so that the comparison covers only what the print itself did.
    const QString prima = dump();
    // Register C is chosen because its final print also posts an entry, so more than the totals
    // has to be undone.
    EXPECT_THROW(registro("C", 1, true), std::runtime_error);
    EXPECT_EQ(dump(), prima);
    // The next page is kept in the INI, which a database rollback does not reach, so it is checked
    // separately: it must not be written for a store that failed.
    EXPECT_EQ(pagina(QStringLiteral("Riva2024C")), 0);

    // The registers must really become final now, otherwise the settlement would be refused or
    // kept a trial and never reach the hook.
    primaDelCommit = nullptr;
    for (const char* riva : {"V", "A", "C"}) {
        periodo("T1");
        ASSERT_EQ(registro(riva, 3, true), EsitoStampa::Definitiva) << riva;
    }
    primaDelCommit = [] { throw std::runtime_error("disco pieno"); };
    // A new reference state: the failed settlement must keep the final registers and undo only its
    // own work.
    const QString registri = dump();
    periodo("T1");
    EXPECT_THROW(chiusura(true), std::runtime_error);
    EXPECT_EQ(dump(), registri);
    EXPECT_EQ(pagina(QStringLiteral("ChiusIva2024")), 0);
}

// The same quarter on two copies of the company: settled by the single register, and register by register.
TEST_F(RegistriSeparatiStampa, AQuarterSettledRegisterByRegisterPostsWhatTheSingleRegisterPosts) {
    const QString copia = company.workDir() + QStringLiteral("/copia.mdb");
    // Copied before anything is settled, so that both ways start from the same entries.
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), copia));

    periodo("T1");
    // An empty result means the period was accepted; the credit proposed is read only after that.
    ASSERT_FALSE(liq->confermaPeriodo());
    dati.CreditoPrec = liq->CreditoProposto();
    ASSERT_EQ(suPdf(company.workDir() + QStringLiteral("/unico.pdf"),
                    [&](Mpu& st) {
                        return vatregisters::EseguiStampa(ge, *db, *liq, st, opzioni, dati, registrazioni,
                                                          interlocutore(true));
                    }),
              EsitoStampa::Definitiva);
    const QStringList unico = registrazioniAutomatiche();
    const QString chiusuraUnico = riga(QStringLiteral("SELECT CreditoPrec, Importo1, ImportoInteressi, Importo FROM "
                                                      "ChiusureIva WHERE MeseTrimestre = 'T1'"));
    // Sales 314.00 + takings 22.00 - purchases 162.00 = 174.00, with 1 % interest 1.74.
    EXPECT_EQ(chiusuraUnico, QStringLiteral("0.00|174.00|1.74|175.74"));
    // Two empty lists would compare as equal further down, so the single register must have posted
    // something.
    ASSERT_FALSE(unico.isEmpty());

    ASSERT_NO_FATAL_FAILURE(riprende(copia));
    // Checks that the copy really holds the company before the settlement, and not the one just
    // settled.
    ASSERT_EQ(riga(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")), QStringLiteral("0"));

    for (const auto& [riva, ultimo] : {std::pair{"V", 3}, {"A", 2}, {"C", 1}}) {
        periodo("T1");
        ASSERT_EQ(registro(riva, ultimo, true), EsitoStampa::Definitiva) << riva;
    }
    const QString pdf = company.workDir() + QStringLiteral("/chiusura.pdf");
    periodo("T1");
    // The previous credit set for the single register is put back to zero, which is also the 0.00
    // that run stored.
    dati.CreditoPrec = Money();
    ASSERT_EQ(chiusura(true, pdf), EsitoStampa::Definitiva);
    // The same entries, under the separate registers' own origins: the receipts' VAT 43, the settlement 44.
    EXPECT_EQ(registrazioniAutomatiche(
                  {{QStringLiteral("43"), QStringLiteral("42")}, {QStringLiteral("44"), QStringLiteral("41")}}),
              unico);
    // The mapping above would hide a wrong origin that happened to equal one of the single
    // register's codes, so the real codes are checked without it.
    for (const QString& r : registrazioniAutomatiche())
        EXPECT_TRUE(r.startsWith(QStringLiteral("43|")) || r.startsWith(QStringLiteral("44|"))) << r.toStdString();
    EXPECT_EQ(riga(QStringLiteral("SELECT CreditoPrec, Importo1, ImportoInteressi, Importo FROM ChiusureIva WHERE "
                                  "MeseTrimestre = 'T1'")),
              chiusuraUnico);
    // The settlement also stores the last protocol of each register, from which the next period's
    // range starts.
    EXPECT_EQ(riga(QStringLiteral("SELECT group_concat(riva || ':' || ULTPROTST, ';') FROM (SELECT * FROM "
                                  "UltProtStRegIva ORDER BY riva)")),
              QStringLiteral("A:2;C:1;V:3"));

    const QString t = mpu_test::pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("REGISTRO LIQUIDAZIONI IVA"))) << t.toStdString();
    // One heading for each register settled: V, A and C.
    EXPECT_EQ(t.count(QStringLiteral("TOTALI IVA del PERIODO")), 3) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("175,74"))) << t.toStdString();
}

// Printed again in final with its entry boxes unticked, a register and the settlement keep the entries their earlier
// final prints posted; ticked, they replace them.
TEST_F(RegistriSeparatiStampa, ARegisterOrSettlementConfirmedAgainKeepsTheEntriesItsBoxesDoNotAskFor) {
    // Makes the three registers final and then the settlement, in this order because the
    // settlement is offered as final only when the registers are. A failed ASSERT leaves only the
    // lambda, hence the ASSERT_NO_FATAL_FAILURE around each call.
    const auto finale = [&](bool chiusa) {
        for (const auto& [riva, ultimo] : {std::pair{"V", 3}, {"A", 2}, {"C", 1}}) {
            periodo("T1");
            ASSERT_EQ(registro(riva, ultimo, true), EsitoStampa::Definitiva) << riva;
        }
        if (chiusa) {
            periodo("T1");
            ASSERT_EQ(chiusura(true), EsitoStampa::Definitiva);
        }
    };
    // Entries of the origin: all of them, and those the first run wrote (marked after it).
    const auto entries = [&](const char* origine) {
        // Gives "how many:how many marked"; a comparison counts as 1 or 0 in SQLite, so SUM adds
        // up the marked ones.
        return riga(QStringLiteral("SELECT COUNT(*) || ':' || SUM(Descrizione = 'prima') FROM Articoli WHERE "
                                   "CREATOINAUTOMATICO = ") +
                    QLatin1String(origine));
    };
    // Credit less debit on the Erario account: it would double if the entries were posted twice,
    // even where the count of entries looked right.
    const QString erario =
        QStringLiteral("SELECT SUM(ImpoAvere) - SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'");
    ASSERT_NO_FATAL_FAILURE(finale(true));
    // The mark is what tells a kept entry from one posted again: a replacement is written without
    // it, while the count stays the same.
    db->Execute(QStringLiteral("UPDATE Articoli SET Descrizione = 'prima' WHERE CREATOINAUTOMATICO IN (43, 44)"));
    ASSERT_EQ(entries("44"), QStringLiteral("4:4")) << "three registers and the interest";
    ASSERT_EQ(entries("43"), QStringLiteral("1:1"));
    ASSERT_EQ(riga(erario), QStringLiteral("175.74"));

    // With the boxes unticked the second final run must neither delete nor add entries: counts,
    // marks and balance stay as they were.
    registrazioni.Erario = registrazioni.Giro = false;
    ASSERT_NO_FATAL_FAILURE(finale(true));
    EXPECT_EQ(entries("43"), QStringLiteral("1:1"));
    EXPECT_EQ(entries("44"), QStringLiteral("4:4"));
    EXPECT_EQ(riga(erario), QStringLiteral("175.74"));
    // The notices were not cleared, so a total of 2 after both runs means that the second one
    // added none.
    EXPECT_TRUE(avvisi.filter(QStringLiteral("EFFETTUATA")).size() == 2) << "only the first run's notices";

    registrazioni.Erario = registrazioni.Giro = true;
    ASSERT_NO_FATAL_FAILURE(finale(true));
    // Still one entry, but no marked one: the old entry was removed and a new one took its place.
    EXPECT_EQ(entries("43"), QStringLiteral("1:0"));
    EXPECT_EQ(entries("44"), QStringLiteral("4:0"));
    EXPECT_EQ(riga(erario), QStringLiteral("175.74")) << "replaced, not posted twice";
}

// With the closing entries of the year in place, the receipts register's entry and the settlement's Erario entries are
// asked for after the final question; No keeps the print a trial: the register not final, the settlement not stored.
TEST_F(RegistriSeparatiStampa, TheEntriesOfAClosedYearAreAskedForByTheRegisterAndTheSettlement) {
    // The year is closed before any print, so every store below meets its closing entries.
    chiudeAnno();
    const QString domanda = domandaAnnoChiuso();
    for (const auto& [riva, ultimo] : {std::pair{"V", 3}, {"A", 2}}) {
        periodo("T1");
        ASSERT_EQ(registro(riva, ultimo, true), EsitoStampa::Definitiva) << riva;
    }
    // The receipts box is ticked for them as well, but V and A post nothing when they become
    // final, so the closed year does not matter to them.
    EXPECT_FALSE(domande.contains(domanda)) << "their final store touches no entry";
    const auto registrazioniDi = [&](const char* origine) {
        return riga(QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE CREATOINAUTOMATICO = ") +
                    QLatin1String(origine));
    };
    // The order carries state: each No comes before its Yes and so finds nothing stored, and the
    // Yes for register C makes the last register final, without which the settlement would not be
    // offered as final.
    struct Caso {
        const char* nome;
        bool chiusura; // the settlement, or the receipts register C
        bool si;
        EsitoStampa esito;
        const char* origine;
        const char* registrazioni;
        const char* memorizzato; // the register's totals marked final, or the settlement rows stored
    } casi[] = {
        {"receipts register, No", false, false, EsitoStampa::Prova, "43", "0", "0"},
        {"receipts register, Yes", false, true, EsitoStampa::Definitiva, "43", "1", "1"},
        {"settlement, No", true, false, EsitoStampa::Prova, "44", "0", "0"},
        {"settlement, Yes", true, true, EsitoStampa::Definitiva, "44", "4", "1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        domande.clear();
        // The final question gets yes in every case and only the one about the closed year follows
        // the case, so a Prova can come only from that second question.
        risposta = [&](const QString& t) { return t == domanda ? c.si : true; };
        periodo("T1");
        const QString prima = dump();
        EXPECT_EQ(c.chiusura ? chiusura(true) : registro("C", 1, true), c.esito);
        // Two questions in a fixed order: first whether the print is final, then, only after a
        // yes, whether to touch the entries of the closed year.
        ASSERT_EQ(domande.size(), 2) << domande.join(u'|').toStdString();
        EXPECT_TRUE(domande.first().startsWith(QStringLiteral("STAMPA DEFINITIVA ?")));
        EXPECT_EQ(domande.last(), domanda);
        EXPECT_EQ(registrazioniDi(c.origine), QLatin1String(c.registrazioni));
        // For the register only the row with the empty code is counted, so a final register gives
        // 1 however many VAT codes it has.
        EXPECT_EQ(riga(c.chiusura ? QStringLiteral("SELECT COUNT(*) FROM ChiusureIva WHERE MeseTrimestre = 'T1'")
                                  : QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE Riva = 'C' AND "
                                                   "MeseTrimestre = 'T1' AND Definitivo <> 0 AND "
                                                   "COALESCE(CodIva, '') = ''")),
                  QLatin1String(c.memorizzato));
        // Checked for the settlement only: a register refused here is still printed as a trial,
        // and a trial does store its totals.
        if (c.chiusura && !c.si) {
            EXPECT_EQ(dump(), prima) << "nothing stored";
        }
    }
}

// The register's own lines: the company heading with the page, the column heading, each entry with its invoice total
// and, on suspended VAT, the line left for the payment; then the period's totals. The settlement's calculation is
// boxed, on a page of its own when asked. Without the heading no page is counted.
TEST_F(RegistriSeparatiStampa, TheSeparatePrintsLayTheirOwnLinesAndCountTheirPages) {
    // A suspended-VAT register, type 06. Its 88.00 of VAT is printed on the register but does not
    // enter the settlement, whose amount due stays 174.00.
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('S', 'Sospesa', '06', "
                               "'IVAV')"));
    registra(QStringLiteral("S"), 1, QDate(kAnno, 2, 3), QStringLiteral("C01"), {{"22", "400", "88"}}, false,
             QDate(1980, 1, 1), QStringLiteral("FATT. S1"));
    // The VAT number that the heading must show; it is read back below from the printed text.
    ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("piva"), QStringLiteral("02345670893"),
                                  ge.dbx);
    ge.DittaCorrente = QStringLiteral("VELPINO SRL");
    const QString pdf = company.workDir() + QStringLiteral("/s.pdf");
    // Each print starts at page 5. The one-page register stores 6 as its next page when the
    // heading is printed and stays at 5 when it is not.
    const struct {
        bool intesto;
        bool saltoCarta;
        int pagina; // the next first page stored by the final prints
    } casi[] = {{true, false, 6}, {false, true, 5}, {true, true, 6}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.intesto);
        // Totals and settlements are both removed, so that every case runs the whole sequence as
        // the first one did.
        db->Execute(QStringLiteral("DELETE FROM TotaliIva"));
        db->Execute(QStringLiteral("DELETE FROM ChiusureIva"));
        opzioni.Intesto = c.intesto;
        opzioni.SaltoCartaVersamento = c.saltoCarta;
        opzioni.NPag = 5;
        periodo("T1");
        ASSERT_EQ(registro("S", 1, true, pdf), EsitoStampa::Definitiva);
        EXPECT_EQ(pagina(QStringLiteral("Riva2024S")), c.pagina);
        // simplified() reduces each run of blanks to one space, so the expected lines are written
        // without the padding of the columns.
        const QString r = mpu_test::pdfPages(pdf).join(u'\f').simplified();
        EXPECT_EQ(r.contains(QStringLiteral("Partita IVA02345670893")), c.intesto) << r.toStdString();
        EXPECT_EQ(r.contains(QStringLiteral("REGISTRO IVA: Sospesa Anno/pag. 2024/5")), c.intesto);
        // These lines do not depend on the heading, so every case must show them. The invoice
        // total is 400,00 + 88,00 = 488,00.
        for (const char* atteso :
             {"| REGISTRO IVA S Sospesa da N.PROT. 1 a 1 Periodo T1 Primo trimestre 2024",
              "| dt.reg.| conto / riferimenti fattura|N.PROT.|", "|03/02/24|C01 | 1 | 400,00 | 88,00 |22 Iva 22%",
              "| FATT. S1", "|tot.ft 488,00 |", "| estremi pagamento____",
              "| TOTALI IVA del PERIODO T1 Primo trimestre 2024 anno 2024 |",
              "|22 Iva 22% | 400,00 | 88,00 | 0,00 | 488,00 |", "| totali | 400,00 | 88,00 | 0,00 | 488,00 |"})
            EXPECT_TRUE(r.contains(QString::fromUtf8(atteso))) << atteso << "\n" << r.toStdString();

        // The other registers have entries in the quarter too, so they must be final before the
        // settlement can be.
        for (const auto& [riva, ultimo] : {std::pair{"V", 3}, {"A", 2}, {"C", 1}}) {
            periodo("T1");
            ASSERT_EQ(registro(riva, ultimo, true), EsitoStampa::Definitiva) << riva;
        }
        periodo("T1");
        const QString chiusura = company.workDir() + QStringLiteral("/chiusura.pdf");
        opzioni.NPag = 5;
        // The local variable `chiusura` hides the method of the same name, hence the explicit
        // this.
        ASSERT_EQ(this->chiusura(true, chiusura), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
        const QStringList pagine = mpu_test::pdfPages(chiusura);
        const QString p = pagine.join(u'\f').simplified();
        for (const char* atteso : {"CHIUSURA IVA T1 Primo trimestre 2024", "| Calcolo del Versamento/Credito |",
                                   "| CREDITO PRECEDENTE 0,00 |", "| A Acquisti 162,00-|", "| V Vendite 314,00 |",
                                   "| IVA A DEBITO 174,00 |", "| Interessi 1,00 % 1,74 |", "| VERSAMENTO 175,74 |"})
            EXPECT_TRUE(p.contains(QString::fromUtf8(atteso))) << atteso << "\n" << p.toStdString();
        // On a page of its own the calculation makes two pages, otherwise everything fits on one.
        EXPECT_EQ(pagine.size(), c.saltoCarta ? 2 : 1);
        // With the heading the next page is 5 plus the pages printed, so 6 for one page and 7 for
        // two; without it the number stays at 5.
        EXPECT_EQ(pagina(QStringLiteral("ChiusIva2024")), 5 + (c.intesto ? static_cast<int>(pagine.size()) : 0));
    }
}

// Two months settled on the single register and register by register: January's 2.20 is too small to pay, so
// both carry it into February, which pays 222.20.
TEST_F(RegistriSeparatiStampa, ASmallAmountDueIsCarriedIntoTheNextSettlementAsOnTheSingleRegister) {
    db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 0 WHERE Anno = 2024"));
    // The entries of the base quarter are removed, so that the two small sales below are all there
    // is to settle.
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    db->Execute(QStringLiteral("DELETE FROM Articoli"));
    registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "10", "2.20"}});
    registra(QStringLiteral("V"), 2, QDate(kAnno, 2, 12), QStringLiteral("C01"), {{"22", "1000", "220"}});
    // No takings and no interest here: the amounts depend on the two sales and the carry alone.
    registrazioni.Giro = false;
    dati.Interessi = Money();
    const QString copia = company.workDir() + QStringLiteral("/copia.mdb");
    ASSERT_TRUE(QFile::copy(company.accountingDbPath(), copia));
    // One text for each settled period, as period:amount:carried forward.
    const QString chiusure = QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT MeseTrimestre || ':' || "
                                            "printf('%.2f', Importo) || ':' || printf('%.2f', DaRiportare) AS x FROM "
                                            "ChiusureIva ORDER BY MeseTrimestre)");

    for (const char* p : {"01", "02"}) {
        periodo(p);
        ASSERT_FALSE(liq->confermaPeriodo());
        // January up to its own protocol, as the window asks for when a later one is there.
        for (vatregisters::RegistroRun& r : liq->Registri())
            if (r.Cod == u"V" && p == std::string_view("01"))
                r.AaNprot = 1;
        // A copy, so that the amount carried into February does not stay in the shared data, which
        // the separate settlement uses later.
        DatiLiquidazione d = dati;
        // What the window proposes.
        d.ImpPiu[1] = liq->DaRiportarePrecedente();
        registrazioni.DtReg = liq->DtRegProposta();
        ASSERT_EQ(suPdf(company.workDir() + QStringLiteral("/unico.pdf"),
                        [&](Mpu& st) {
                            return vatregisters::EseguiStampa(ge, *db, *liq, st, opzioni, d, registrazioni,
                                                              interlocutore(true));
                        }),
                  EsitoStampa::Definitiva)
            << p;
    }
    const QString unico = riga(chiusure);
    // January's 2.20 is stored as due and as carried; February adds it to its own 220.00, pays
    // 222.20 and carries nothing.
    EXPECT_EQ(unico, QStringLiteral("01:2.20:2.20 02:222.20:0.00"));

    ASSERT_NO_FATAL_FAILURE(riprende(copia));
    // The number serves as month and as protocol, since January holds only protocol 1 and February
    // only protocol 2; it is passed as both ends of the range.
    for (qint32 mese : {1, 2}) {
        const QByteArray p = QByteArray("0") + QByteArray::number(mese);
        periodo(p.constData());
        ASSERT_EQ(registro("V", mese, true, {}, mese), EsitoStampa::Definitiva) << p.constData();
        periodo(p.constData());
        registrazioni.DtReg = vatregisters::FinePeriodo(QString::fromLatin1(p), kAnno);
        // Nothing sets the carried amount in `dati` on this side, so the separate settlement has
        // to find January's 2.20 by itself to reach the same 222.20.
        ASSERT_EQ(chiusura(true), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
    }
    EXPECT_EQ(riga(chiusure), unico);
}

// Deferred VAT collected in a period is settled by the single register, which has its deferred-VAT registers: the
// separate settlement of that period is refused with the single register's words, and the registration period
// leaves the VAT out as the single register does.
TEST_F(RegistriSeparatiStampa, DeferredVatCollectedInAPeriodRefusesItsSeparateSettlement) {
    db->Execute(QStringLiteral("UPDATE Anni SET IvaTrimestrale = 0 WHERE Anno = 2024"));
    db->Execute(QStringLiteral("DELETE FROM Movimenti"));
    db->Execute(QStringLiteral("DELETE FROM Articoli"));
    // Sold on 10 January with the VAT deferred and collected on 15 February, so it belongs to
    // neither January's settlement nor a plain February one.
    registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "100", "22"}}, true,
             QDate(kAnno, 2, 15));
    registrazioni.Giro = false;
    dati.Interessi = Money();
    periodo("01");
    ASSERT_EQ(registro("V", 1, true), EsitoStampa::Definitiva);
    periodo("01");
    registrazioni.DtReg = QDate(kAnno, 1, 31);
    ASSERT_EQ(chiusura(true), EsitoStampa::Definitiva) << avvisi.join(u'|').toStdString();
    // January holds no other entry, and the 22.00 is still uncollected in that month, so the
    // amount is 0.00.
    EXPECT_EQ(riga(QStringLiteral("SELECT printf('%.2f', Importo) FROM ChiusureIva WHERE MeseTrimestre = '01'")),
              QStringLiteral("0.00"));

    periodo("02");
    avvisi.clear();
    // Refused before any print is opened, so the whole list of notices is the one message.
    EXPECT_EQ(chiusura(true), EsitoStampa::NonEseguita);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("ci sono fatture vendita in sospensione iva pagate:\nè necessario "
                                                 "creare un registro iva di tipo 08")});
    // January's settlement is still the only one stored.
    EXPECT_EQ(riga(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")), QStringLiteral("1"));
}

// A receipts register to ventilate, printed on its own: its takings shared out over the VAT codes of the purchases
// for resale up to the protocol given, each share split into taxable amount and VAT.
TEST_F(RegistriSeparatiStampa, TakingsOfAReceiptsRegisterAreVentilatedOverThePurchasesForResale) {
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('K', 'Negozio', '07', "
                               "'IVAV')"));
    // The takings carry the code ZCOR instead of a real rate: 1,220 gross, to be shared out later
    // over the purchases' rates.
    registra(QStringLiteral("K"), 1, QDate(kAnno, 2, 20), QStringLiteral("RIC"), {{"ZCOR", "1220", "0"}});
    periodo("T1");
    // The shares follow the purchases on register A up to protocol 2, which are both entries of
    // the quarter.
    opzioni.Ventilazione.RivaVentil = QStringLiteral("A");
    opzioni.Ventilazione.VentilAaNprot = 2;
    // Leaves out the register's own row and the ZCOR row, so only the shares remain.
    const QString totali = QStringLiteral(
        "SELECT group_concat(CodIva || ':' || printf('%.2f', Imponibile) || '/' || printf('%.2f', Iva), ' ') FROM "
        "(SELECT * FROM TotaliIva WHERE Anno = 2024 AND Riva = 'K' AND MeseTrimestre = 'T1' AND CodIva NOT IN ('', "
        "'ZCOR') ORDER BY CodIva)");
    // Purchases of 732.00 at 22 % and 330.00 at 10 %: 840.90 and 379.10 of the 1,220.00 taken.
    const struct {
        const char* caso;
        bool euro;
        bool codiciVentilazione;
        const char* righe;
        const char* avviso;
    } casi[] = {
        {"euro", true, true, "10:344.64/34.46 22:689.26/151.64", nullptr},
        {"lire: whole lire", false, true, "10:345.00/35.00 22:689.00/152.00", nullptr},
        {"no code flagged", true, false, "",
         "sul registro A non è stata trovato alcun codice iva con la spunta su 'ventilazione' (vedere codici iva)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ge.Euro = c.euro;
        // Set again in every case, as the flags stay in the database from the case before.
        db->Execute(QStringLiteral("UPDATE CodiciIva SET Ventilazione = ? WHERE Cod IN ('22', '10')"),
                    {c.codiciVentilazione ? 1 : 0});
        avvisi.clear();
        const QString pdf = company.workDir() + QStringLiteral("/k.pdf");
        // A trial is enough, because the totals are stored at every print; each case replaces the
        // shares of the one before, down to none in the last.
        EXPECT_EQ(registro("K", 1, false, pdf), EsitoStampa::Prova);
        EXPECT_EQ(riga(totali), QString::fromUtf8(c.righe));
        EXPECT_EQ(avvisi, c.avviso ? QStringList{QString::fromUtf8(c.avviso)} : QStringList());
        const QString testo = mpu_test::pdfPages(pdf).join(u'\f').simplified();
        // The page names its basis in every case, even where no code is flagged and nothing is
        // shared out.
        EXPECT_TRUE(testo.contains(QStringLiteral("Ventilazione dei corrispettivi in base a"))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QStringLiteral("annotati sul registro A Acquisti fino al n. prot.2")))
            << testo.toStdString();
        if (c.codiciVentilazione && c.euro) {
            // 1.062,00 is 732,00 + 330,00, the purchases with their VAT; 732 / 1062 gives the
            // 68,9266 % printed beside code 22.
            EXPECT_TRUE(testo.contains(QStringLiteral("in base a 1.062,00 di acquisti destinati alla rivendita")))
                << testo.toStdString();
            EXPECT_TRUE(testo.contains(QStringLiteral("22 Iva 22% 732,00 68,9266"))) << testo.toStdString();
        }
    }
    ge.Euro = true;
}

// The screen preview of a period warns that it is a check only and never asks to make the print final; the annual
// summary is not warned about.
TEST_F(RegistriSeparatiStampa, TheScreenPreviewOfAPeriodIsACheckOnly) {
    // The quarter ends as a trial with the notice, the annual summary as Annuale without it.
    const struct {
        const char* periodo;
        EsitoStampa esito;
        QStringList avvisi;
    } casi[] = {
        {"T1",
         EsitoStampa::Prova,
         {QStringLiteral("la stampa su 'video' dell iva non è formattata e serve solo per controllo")}},
        {"Z", EsitoStampa::Annuale, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.periodo);
        periodo(c.periodo);
        avvisi.clear();
        tamrisk::OutputChoice video;
        video.scelta = 6;
        mpu_test::ScriptedOutput uscita(video);
        shell::HostStampa host(ge);
        Mpu st;
        ASSERT_TRUE(st.ConfermaStampa(false, &host));
        // If the scripted choice had not selected the screen, the checks below would run on an
        // ordinary print.
        ASSERT_TRUE(st.SuVideo());
        // The answer prepared is yes, so an empty list of questions proves that none was asked,
        // not that it was answered no.
        EXPECT_EQ(vatregisters::StampaRegistroSeparato(ge, *db, *liq, st, opzioni,
                                                       {QStringLiteral("V"), 1, 3, {}, {}, {}}, registrazioni,
                                                       interlocutore(true)),
                  c.esito);
        EXPECT_EQ(avvisi, c.avvisi);
        EXPECT_TRUE(domande.isEmpty()) << domande.join(u'|').toStdString();
        // Three rows, the register's own and one each for codes 10 and 22, with 0 as the highest
        // final mark; the annual summary stores them under Z.
        EXPECT_EQ(riga(QStringLiteral("SELECT COUNT(*) || '/' || MAX(Definitivo) FROM TotaliIva WHERE Riva = 'V' AND "
                                      "MeseTrimestre = '%1'")
                           .arg(QLatin1String(c.periodo))),
                  QStringLiteral("3/0"))
            << "the totals stored, not final";
    }
}

} // namespace
