// A delivery note open in the document window of one workstation while another workstation's automatic invoicing
// reaches it: two copies of this test program (the DISABLED_ tests below), many rounds. In each round the editor opens
// a note (once the previous round's run is over) and, once the run has started, changes its rows and saves it, or
// deletes it; the run invoices what it can.
// Every save and deletion of the editor goes through, and every invoice bills exactly the rows of the notes it marks.
#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "OCX/common/Tipi.h"
#include "testing/FileMarkers.h"

namespace {

using testing_support::openOtherWorkstationCompany;
using testing_support::otherMarkers;
using testing_support::touchFile;
using testing_support::waitForFile;

const char* const kChi = "DEFERRED_CHI";
constexpr int kGiri = 40;
constexpr int kAttesaMs = 60000;

std::optional<Money> importo(const QVariant& v) {
    return v.isValid() && !v.isNull() ? brelano::comeImporto(v) : std::nullopt;
}
QDate giorno(int giro) {
    return QDate(2024, 1, 1).addDays(giro);
}
// Round `giro`: the note the editor opens (customer E..) and a note nobody holds (customer L..), numbered by round.
qint32 notaAperta(int giro) {
    return 2 * giro - 1;
}
QString marca(const char* nome, int giro) {
    return otherMarkers() + QLatin1Char('/') + QLatin1String(nome) + QLatin1Char('-') + QString::number(giro);
}

class NotaApertaFatturazione : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (int g = 1; g <= kGiri; ++g)
            for (const QString& cliente : {QStringLiteral("E%1").arg(g, 2, 10, QLatin1Char('0')),
                                           QStringLiteral("L%1").arg(g, 2, 10, QLatin1Char('0'))}) {
                const qint32 n = cliente.startsWith(u'E') ? notaAperta(g) : notaAperta(g) + 1;
                db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES (?, ?, "
                                           "'200', 'RD')"),
                            {cliente, cliente});
                db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, "
                                           "Pagamento, Fatturo, Fattura) VALUES (2024, ?, 'BC', ?, 'C', ?, 'RD', 1, "
                                           "0)"),
                            {n, giorno(g), cliente});
                db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, "
                                           "Descrizione, Quantita, Prezzo, Importo, CodIva, Conto) VALUES (2024, ?, "
                                           "'BC', 10, 'A1', 'articolo', 1, 10, 10, '22', 'RICAVI')"),
                            {n});
            }
    }
};

TEST_F(NotaApertaFatturazione, TheRunLeavesANoteOpenElsewhereAndBillsWhatItsNotesHold) {
    ASSERT_EQ(testing_support::runTogether(company, QStringLiteral("AltraPostazioneNotaAperta.DISABLED_Postazione"),
                                           kChi, {{QStringLiteral("run"), {}}, {QStringLiteral("editor"), {}}}),
              "");

    // The editor's work is all there: odd rounds' notes changed, even rounds' notes gone.
    for (int g = 1; g <= kGiri; ++g) {
        const QVariant q =
            valore(*db, QStringLiteral("SELECT Quantita FROM FattureCli_r WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                   {notaAperta(g)});
        if (g % 2)
            EXPECT_EQ(importo(q), ledger_test::M("5")) << g;
        else
            EXPECT_FALSE(q.isValid()) << g;
    }
    // Every invoice bills exactly the rows of the notes marked with it, and refers to no note that is gone.
    auto rs = db->OpenRecordSet(
        QStringLiteral(
            "SELECT f.NumDoc, (SELECT SUM(r.Quantita) FROM FattureCli_r r WHERE r.TipoDoc = 'FT' AND r.Anno = 2024 AND "
            "r.NumDoc = f.NumDoc AND COALESCE(r.CodiceRiga, '') <> '') AS fatturato, (SELECT SUM(r.Quantita) FROM "
            "FattureCli_r r JOIN FattureCli b ON b.TipoDoc = r.TipoDoc AND b.NumDoc = r.NumDoc AND b.Anno = r.Anno "
            "WHERE b.TipoDoc = 'BC' AND b.Fattura = f.NumDoc) AS consegnato FROM FattureCli f WHERE f.TipoDoc = 'FT'"),
        true);
    int fatture = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++fatture) {
        const QVariant fatturato = rs->value(QStringLiteral("fatturato")),
                       consegnato = rs->value(QStringLiteral("consegnato"));
        ASSERT_TRUE(importo(consegnato)) << rs->value(QStringLiteral("NumDoc")).toInt();
        EXPECT_EQ(importo(fatturato), importo(consegnato)) << rs->value(QStringLiteral("NumDoc")).toInt();
    }
    rs->mClose();
    EXPECT_GE(fatture, kGiri); // every note nobody held was invoiced in its round
    for (int g = 2; g <= kGiri; g += 2)
        EXPECT_EQ(
            valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'FT' AND Descrizione LIKE ?"),
                   {QStringLiteral("DDT n.BC/%1 del %").arg(notaAperta(g))})
                .toInt(),
            0)
            << g;
}

// The run: in each round, once the editor holds its note, the final run over the notes up to the round's day.
void fatturazione(Globale& ge, Mdb& db) {
    for (int g = 1; g <= kGiri; ++g) {
        ASSERT_TRUE(waitForFile(marca("aperta", g), kAttesaMs)) << g;
        touchFile(marca("via", g));
        deferred::OpzioniFatturazione o;
        o.tipo = QStringLiteral("FT");
        o.bolleFinoADt = giorno(g);
        o.dtFatture = QDate(2024, 12, 31);
        o.definitiva = true;
        const auto r = deferred::FatturaDdt(ge, db, o, {[](const QString&) { return true; }, [](const QString&) {}});
        touchFile(marca("finita", g));
        ASSERT_TRUE(std::holds_alternative<deferred::EsitoFatturazione>(r));
        const auto& esito = std::get<deferred::EsitoFatturazione>(r);
        // The note nobody holds is invoiced in its own round.
        const QString libero = QStringLiteral("L%1").arg(g, 2, 10, QLatin1Char('0'));
        // A group left for later is named in the closing message.
        for (const auto& sc : esito.scartati) {
            EXPECT_NE(sc.CliFor, libero) << sc.motivi.join(u' ').toStdString();
            EXPECT_TRUE(!sc.bolle.isEmpty() && esito.messaggio.contains(sc.bolle.first()))
                << esito.messaggio.toStdString();
        }
        ASSERT_TRUE(waitForFile(marca("fatto", g), kAttesaMs)) << g;
    }
}

// The editor: opens the round's note, and once the run has started changes its row and saves it (odd rounds) or
// deletes it (even rounds).
void editor(Globale& ge, Mdb& db) {
    documents::Documento doc(ge, db);
    doc.setInterlocutore({[](const QString&) { return true; }, [](const QString&) {}});
    {
        for (int g = 1; g <= kGiri; ++g) {
            // Opening refuses a note at once while another workstation's save holds the table: the round's note is
            // opened once the previous round's run is over, so that only the save and the deletion meet the run.
            if (g > 1) {
                ASSERT_TRUE(waitForFile(marca("finita", g - 1), kAttesaMs)) << g;
            }
            ASSERT_FALSE(doc.apri(QStringLiteral("BC"), notaAperta(g)).has_value()) << g;
            touchFile(marca("aperta", g));
            ASSERT_TRUE(waitForFile(marca("via", g), kAttesaMs)) << g;
            if (g % 2) {
                ASSERT_FALSE(doc.righe().empty()) << g;
                ASSERT_FALSE(doc.modificaRiga(doc.righe().front().Num, true).has_value()) << g;
                doc.rigaAperta().Quantita = ledger_test::M("5");
                doc.aggiornaImporto();
                ASSERT_FALSE(doc.confermaRiga(true).has_value()) << g;
                const auto e = doc.registra();
                EXPECT_FALSE(e.has_value()) << g << ' ' << (e ? e->messaggio.toStdString() : std::string());
                doc.pulisci();
            } else {
                const auto e = doc.elimina();
                EXPECT_FALSE(e.has_value()) << g << ' ' << (e ? e->messaggio.toStdString() : std::string());
            }
            touchFile(marca("fatto", g));
        }
    }
}

TEST(AltraPostazioneNotaAperta, DISABLED_Postazione) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString chi = qEnvironmentVariable(kChi);
    ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
    if (chi == u"run")
        fatturazione(ge, *db);
    else
        editor(ge, *db);
    db->mClose();
}

} // namespace
