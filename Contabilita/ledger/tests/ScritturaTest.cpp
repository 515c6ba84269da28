// The journal's gate: the closed-year question for every kind of write and deletion, asked with nothing written;
// a gate inside another joins it; a registration into a period printed in final form is refused, with the same
// answer the windows' date warning gives; a suspended-VAT invoice moved to another register stays while the
// transfer does; the closed-year question is an index probe.
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/AnnoChiuso.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/tests/LedgerFixture.h"
#include "Corvasto/ScopedTransaction.h"

#include <functional>
#include <sqlite3.h>

namespace {

using ledger::Scrittura;
using ledger_test::LedgerFixture;
using ledger_test::M;

const QString kDomanda2024 = QStringLiteral(
    "Le scritture di chiusura dell'anno 2024 sono già state registrate: questa registrazione ne cambia i saldi e la "
    "chiusura dell'anno 2024 dovrà essere eseguita di nuovo.\nRegistro comunque ?");
const QString kPeriodoStampato =
    QStringLiteral("La data registrazione è relativa ad un periodo già stampato sul registro iva");

class Porta : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Entry 5 of 2024, then the closing of 2024's revenue and costs.
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CFP, Conto) VALUES (2024, 5, "
                                   "'2024-06-10', 'P', 'Q')"));
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, ImpoDare) VALUES (2024, 5, "
                                   "100, 'P', 'Q', 10)"));
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CREATOINAUTOMATICO) VALUES (2024, 90, "
                                   "'2024-12-31', 94)"));
    }

    // What the journal holds, to see that a stopped run left it as it was.
    QString impronta() {
        return valore(*db, QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(NumDoc), 0) || '/' || "
                                          "COALESCE(SUM(NProt), 0) FROM Articoli"))
                   .toString() +
               u'|' +
               valore(*db, QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(SUM(ImpoDare), 0) FROM Movimenti"))
                   .toString();
    }

    static ledger::Movimento riga(int anno, qint32 numDoc) {
        ledger::Movimento m;
        m.Anno = anno;
        m.NumDoc = numDoc;
        m.Posi = 200;
        m.CFP = QStringLiteral("P");
        m.Conto = QStringLiteral("Q");
        m.ImpoDare = M("7");
        return m;
    }
    static ledger::Testata testata(int anno, qint32 numDoc, const char* riva = "", QDate dt = {}) {
        ledger::Testata t;
        t.Anno = anno;
        t.NumDoc = numDoc;
        t.Riva = QString::fromLatin1(riva);
        t.NProt = *riva ? 1 : 0;
        t.Dt = dt.isValid() ? dt : QDate(anno, 6, 1);
        return t;
    }

    // The question the gate asks, with the answer it is given.
    rows::Interlocutore risponde(bool si) {
        return {[this, si](const QString& d) {
                    domande << d;
                    return si;
                },
                {}};
    }
    QStringList domande;
};

// Every kind of write the gate offers, into 2024 (closed) and 2025 (open), with no question asked by the writer
// first: a closed year stops the run at the write, with nothing written, and asks; No leaves the journal as it was,
// Yes runs the writer again from the start and writes; nobody to ask refuses, told why.
TEST_F(Porta, EveryWriteOfAClosedYearAsksFirstWithNothingWritten) {
    struct Caso {
        const char* nome;
        std::function<void(Scrittura&, int anno)> scrive;
    } casi[] = {
        {"line", [](Scrittura& w, int a) { w.Scrive(riga(a, 5)); }},
        {"header", [](Scrittura& w, int a) { w.Scrive(testata(a, 6)); }},
        {"number", [](Scrittura& w, int a) { w.Scrive(testata(a, w.NuovoNumero(a))); }},
        {"header update",
         [](Scrittura& w, int a) {
             w.Aggiorna(a, 5, {{"NProt", 3}});
         }},
        {"entry moved into the year",
         [](Scrittura& w, int a) {
             w.Aggiorna(a == 2024 ? 2025 : 2026, 5, {{"Anno", a}, {"NumDoc", 77}});
         }},
        {"lines deleted", [](Scrittura& w, int a) { w.EliminaRighe(a, 5); }},
        {"entry deleted", [](Scrittura& w, int a) { w.Elimina(a, 5); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The same entry 5 in 2025, open, and in 2026 for the move.
        db->Execute(QStringLiteral("DELETE FROM Articoli WHERE Anno > 2024"));
        db->Execute(QStringLiteral("DELETE FROM Movimenti WHERE Anno > 2024"));
        for (int anno : {2025, 2026}) {
            db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt) VALUES (?, 5, '2025-01-10')"), {anno});
            db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, ImpoDare) VALUES (?, 5, 100, 10)"),
                        {anno});
        }
        domande.clear();
        int giri = 0;
        const auto lavoro = [&](int anno) {
            return [&, anno](Scrittura& w) -> quendal::Esito {
                ++giri;
                c.scrive(w, anno);
                return {};
            };
        };

        const QString prima = impronta();
        auto e = Scrittura::Esegue(ge, *db, risponde(false), lavoro(2024));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio, QString());
        EXPECT_EQ(domande, QStringList{kDomanda2024});
        EXPECT_EQ(impronta(), prima);

        e = Scrittura::Esegue(ge, *db, {}, lavoro(2024));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->messaggio, kDomanda2024.section(u'\n', 0, 0) + QStringLiteral("\nLa registrazione non è stata "
                                                                                   "salvata."));
        EXPECT_EQ(impronta(), prima);

        giri = 0;
        EXPECT_FALSE(Scrittura::Esegue(ge, *db, risponde(true), lavoro(2024)).has_value());
        EXPECT_EQ(giri, 2);
        EXPECT_NE(impronta(), prima);

        // An open year is not asked about.
        domande.clear();
        const QString aperto = impronta();
        EXPECT_FALSE(Scrittura::Esegue(ge, *db, risponde(false), lavoro(2025)).has_value());
        EXPECT_TRUE(domande.isEmpty());
        EXPECT_NE(impronta(), aperto);

        // Put back what the Yes changed in 2024.
        db->Execute(QStringLiteral("DELETE FROM Articoli WHERE Anno = 2024 AND NumDoc NOT IN (5, 90)"));
        db->Execute(QStringLiteral("DELETE FROM Movimenti WHERE Anno = 2024"));
        db->Execute(QStringLiteral("DELETE FROM Articoli WHERE Anno = 2024 AND NumDoc = 5"));
        db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, CFP, Conto) VALUES (2024, 5, "
                                   "'2024-06-10', 'P', 'Q')"));
        db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, CFP, Conto, ImpoDare) VALUES (2024, "
                                   "5, 100, 'P', 'Q', 10)"));
    }
}

// A writer that asks before it writes stops at its own check, and is asked once however many writes follow.
TEST_F(Porta, AWriterThatAsksFirstIsAskedOnce) {
    EXPECT_FALSE(Scrittura::Esegue(ge, *db, risponde(true), [&](Scrittura& w) -> quendal::Esito {
                     if (quendal::Esito e = w.ControllaAnno(2024))
                         return e;
                     const qint32 n = w.NuovoNumero(2024);
                     w.Scrive(riga(2024, n));
                     w.Scrive(testata(2024, n));
                     return {};
                 }).has_value());
    EXPECT_EQ(domande, QStringList{kDomanda2024});
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2024 AND NumDoc = 91")), 1);
}

// The posting of a document inside a save that already holds the gate joins it: no second lock (which would wait on
// the first), and the closed year it meets stops the outer save, which asks once and runs it all again.
TEST_F(Porta, AGateInsideAnotherJoinsItAndItsQuestionStopsTheOuterRun) {
    int giri = 0;
    const auto e = Scrittura::Esegue(ge, *db, risponde(true), [&](Scrittura& esterna) -> quendal::Esito {
        ++giri;
        esterna.Scrive(testata(2025, 1));
        return Scrittura::Esegue(ge, *db, {}, [&](Scrittura& interna) -> quendal::Esito {
            EXPECT_TRUE(interna.aperta());
            EXPECT_EQ(Scrittura::Corrente(*db), &interna);
            interna.Scrive(riga(2024, 5));
            return {};
        });
    });
    EXPECT_FALSE(e.has_value());
    EXPECT_EQ(giri, 2);
    EXPECT_EQ(domande, QStringList{kDomanda2024});
    EXPECT_EQ(Scrittura::Corrente(*db), nullptr);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2025")), 1);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = 5")), 2);
}

// A run that asked about a closed year itself and accepted it (a final print, a closing run) lets a gate joined
// afterwards write into that year: the answered question is not taken for a new one.
TEST_F(Porta, AYearAcceptedAfterItsQuestionLetsAJoinedGateWriteIntoIt) {
    const auto e = Scrittura::Esegue(ge, *db, risponde(false), [&](Scrittura& esterna) -> quendal::Esito {
        EXPECT_TRUE(esterna.ControllaAnno(2024).has_value());
        esterna.AccettaAnno(2024);
        EXPECT_TRUE(esterna.domanda().isEmpty());
        return Scrittura::Esegue(ge, *db, {}, [&](Scrittura& interna) -> quendal::Esito {
            interna.Scrive(riga(2024, 5));
            return {};
        });
    });
    EXPECT_FALSE(e.has_value()) << e->messaggio.toStdString();
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2024 AND NumDoc = 5")), 2);
}

// A registration dated in a period printed in final form is refused by the gate, whoever writes it, with nothing
// written; the purchase window's warning on leaving the date says the same, for every way a period becomes final.
TEST_F(Porta, APrintedPeriodIsRefusedByTheGateAndToldByTheDateWarningAlike) {
    struct Caso {
        const char* nome;
        const char* sql;
        bool trimestrale;
        const char* riva;
        bool stampato;
    } casi[] = {
        {"settled in final", "INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '02')", false, "V", true},
        {"quarter settled in final", "INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, 'T1')", true, "V",
         true},
        {"the register's own final print",
         "INSERT INTO TotaliIva (Anno, Riva, MeseTrimestre, CodIva, Definitivo, DaNProt, AaNprot) VALUES (2024, 'V', "
         "'02', '', 1, 1, 0)",
         false, "V", true},
        {"another register's final print",
         "INSERT INTO TotaliIva (Anno, Riva, MeseTrimestre, CodIva, Definitivo, DaNProt, AaNprot) VALUES (2024, 'A', "
         "'02', '', 1, 1, 0)",
         false, "V", false},
        {"a trial print",
         "INSERT INTO TotaliIva (Anno, Riva, MeseTrimestre, CodIva, Definitivo, DaNProt, AaNprot) VALUES (2024, 'V', "
         "'02', '', 0, 1, 0)",
         false, "V", false},
        {"another month settled", "INSERT INTO ChiusureIva (ANNO, MeseTrimestre) VALUES (2024, '01')", false, "V",
         false},
    };
    const QDate dt(2025, 2, 25);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        db->Execute(QStringLiteral("DELETE FROM ChiusureIva"));
        db->Execute(QStringLiteral("DELETE FROM TotaliIva"));
        db->Execute(QStringLiteral("DELETE FROM Articoli WHERE Anno = 2025"));
        db->Execute(QStringLiteral("DELETE FROM ANNI WHERE Anno = 2025"));
        db->Execute(QStringLiteral("INSERT INTO ANNI (Anno, IvaTrimestrale) VALUES (2025, ?)"), {c.trimestrale});
        db->Execute(QString::fromLatin1(c.sql).replace(QLatin1String("2024"), QLatin1String("2025")));

        const auto e = Scrittura::Esegue(ge, *db, {}, [&](Scrittura& w) -> quendal::Esito {
            w.Scrive(testata(2025, 1, c.riva, dt));
            return {};
        });
        EXPECT_EQ(e.has_value(), c.stampato);
        if (e) {
            EXPECT_EQ(e->messaggio, kPeriodoStampato);
        }
        EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2025")).toInt(),
                  c.stampato ? 0 : 1);

        ge.Anno = 2025;
        if (c.stampato)
            dialogs.expectMessage(kPeriodoStampato);
        EXPECT_EQ(ledger::Creamov(ge).ControlloDataRegistroIva(dt, QString::fromLatin1(c.riva), *db), c.stampato);
        ge.Anno = 2024;
    }
}

// A suspended-VAT invoice that the transfer moved to register 7 is not deleted while the transfer's registration
// stands; the refusal names it. Once that registration is gone, the invoice goes.
TEST_F(Porta, ASuspendedInvoiceMovedToAnotherRegisterStaysWhileTheTransferStands) {
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat, Ep, "
                               "ArticoloGiroIva) VALUES (2025, 10, '2025-01-10', '6', 4, 'C', 'C001', 7, '2025-01-10', "
                               "1, 21)"));
    db->Execute(QStringLiteral("INSERT INTO Movimenti (Anno, NumDoc, Posi, ImpoDare) VALUES (2025, 10, 100, 10)"));
    db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, Dt, Riva, NProt, CFP, Conto, NFat, DtFat, "
                               "CREATOINAUTOMATICO) VALUES (2025, 21, '2025-02-25', '7', 1, 'C', 'C001', 7, "
                               "'2025-01-10', 1)"));
    const auto elimina = [&](qint32 n) {
        return Scrittura::Esegue(ge, *db, {}, [&](Scrittura& w) -> quendal::Esito {
            w.Elimina(2025, n);
            return {};
        });
    };
    const auto e = elimina(10);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->messaggio,
              QStringLiteral("La fattura in sospensione iva è già stata girocontata sul registro iva 7 con la "
                             "registrazione n. 21 del 2025 (protocollo 1).\nEliminare prima quella registrazione: la "
                             "fattura non è stata eliminata."));
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Movimenti WHERE Anno = 2025 AND NumDoc = 10")), 1);
    EXPECT_FALSE(elimina(21).has_value());
    EXPECT_FALSE(elimina(10).has_value());
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2025")), 0);
}

// Deleting a posted document's entry of a closed year asks, through the dialog service when the posting engine runs
// on its own.
TEST_F(Porta, TheEngineAsksBeforeItDeletesAPostingOfAClosedYear) {
    db->Execute(QStringLiteral("UPDATE Articoli SET Riva = 'V', NProt = 12 WHERE Anno = 2024 AND NumDoc = 5"));
    duedates::Scadenzario scadenze(ge);
    QString t;
    bool m = false;
    dialogs.expectMessage(kDomanda2024, platform::Answer::No);
    EXPECT_EQ(
        ledger::Creamov(ge).EliminaContabilizzazione(*db, scadenze, QStringLiteral("V"), t, 2024, QString(), m, 12), 0);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2024 AND NumDoc = 5")), 1);
    dialogs.expectMessage(kDomanda2024, platform::Answer::Yes);
    EXPECT_EQ(
        ledger::Creamov(ge).EliminaContabilizzazione(*db, scadenze, QStringLiteral("V"), t, 2024, QString(), m, 12), 5);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(*) FROM Articoli WHERE Anno = 2024 AND NumDoc = 5")), 0);
}

// Whether a year is closed is read through the index on its origin codes, at a tenth of a real year as at a whole
// one: the plan probes the index and never walks the year.
TEST_F(Porta, TheClosedYearQuestionIsAnIndexProbeWhateverTheYearHolds) {
    for (const int entries : {2500, 25000}) {
        SCOPED_TRACE(entries);
        db->Execute(QStringLiteral("DELETE FROM Articoli WHERE Anno = 2023"));
        {
            corvasto::ScopedTransaction tx(*db->engine());
            for (int n = 1; n <= entries; ++n)
                db->Execute(QStringLiteral("INSERT INTO Articoli (Anno, NumDoc, CREATOINAUTOMATICO, ArticoloOrigine) "
                                           "VALUES (2023, ?, 11, 0)"),
                            {n});
            tx.commit();
        }
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(company.accountingDbPath().toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h,
                                     "EXPLAIN QUERY PLAN SELECT 1 FROM Articoli WHERE Anno = ? AND CREATOINAUTOMATICO "
                                     "IN (?, ?, ?) LIMIT 1",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        QStringList piano;
        while (sqlite3_step(st) == SQLITE_ROW)
            piano << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        // The IN list is read once beside it; no step walks the table or another index.
        ASSERT_FALSE(piano.isEmpty());
        EXPECT_EQ(piano.front().toStdString(), "SEARCH TABLE Articoli USING COVERING INDEX Articoli_CREATOINAUTOMATICO "
                                               "(Anno=? AND CREATOINAUTOMATICO=?)");
        for (const QString& passo : piano)
            EXPECT_FALSE(passo.startsWith(QLatin1String("SCAN")) || passo.contains(QLatin1String("ArticoloOrigine")))
                << passo.toStdString();
        EXPECT_FALSE(ledger::AnnoChiuso(*db, 2023));
        EXPECT_TRUE(ledger::AnnoChiuso(*db, 2024));
    }
}

} // namespace
