// Two workstations running the final automatic invoicing of the same delivery notes at once: two copies of this test
// program (the DISABLED_ test below). Every note is invoiced once, every customer gets one invoice, and the invoice
// numbers are distinct and gapless.
#include "Contabilita/deferred/FatturazioneAutomatica.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "testing/FileMarkers.h"

#include <QProcess>

namespace {

using testing_support::companyEnvironment;
using testing_support::openOtherWorkstationCompany;
using testing_support::otherMarkers;
using testing_support::startOtherWorkstation;

const char* const kChi = "DEFERRED_CHI";
constexpr int kClienti = 12;
constexpr int kNotePerCliente = 3;

class DuePostazioniFatturazione : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        for (int c = 1; c <= kClienti; ++c)
            db->Execute(QStringLiteral("INSERT INTO Clienti (Cod, RagSoc1, Conto, Pagamento) VALUES (?, ?, '200', "
                                       "'RD')"),
                        {cliente(c), QStringLiteral("Cliente %1").arg(c)});
        for (int n = 1; n <= kClienti * kNotePerCliente; ++n) {
            db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Pagamento, "
                                       "Fatturo, Fattura) VALUES (2024, ?, 'BC', '2024-03-10', 'C', ?, 'RD', 1, 0)"),
                        {n, cliente(n % kClienti + 1)});
            db->Execute(
                QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Descrizione, "
                               "Quantita, Prezzo, Importo, CodIva, Conto) VALUES (2024, ?, 'BC', 10, 'A1', "
                               "'articolo', 1, 10, 10, '22', 'RICAVI')"),
                {n});
        }
    }
    static QString cliente(int c) { return QStringLiteral("CC%1").arg(c, 2, 10, QLatin1Char('0')); }
};

TEST_F(DuePostazioniFatturazione, EveryNoteIsInvoicedOnceWhenTwoWorkstationsRunAtOnce) {
    ASSERT_EQ(
        testing_support::runTwoTogether(company, QStringLiteral("AltraPostazioneFatturazione.DISABLED_Fattura"), kChi),
        "");

    // One invoice per customer, numbered 1 to 12 without gaps, each balanced.
    QList<qint32> fatture;
    auto rs =
        db->OpenRecordSet(QStringLiteral("SELECT NumDoc FROM FattureCli WHERE TipoDoc = 'FT' ORDER BY NumDoc"), true);
    for (; !rs->Eof(); rs->MoveNext())
        fatture << rs->value(QStringLiteral("NumDoc")).toInt();
    rs->mClose();
    QList<qint32> attese;
    for (qint32 n = 1; n <= kClienti; ++n)
        attese << n;
    EXPECT_EQ(fatture, attese);
    EXPECT_EQ(valore(*db, QStringLiteral("SELECT COUNT(DISTINCT CliFor) FROM FattureCli WHERE TipoDoc = 'FT'")).toInt(),
              kClienti);
    for (qint32 f : fatture)
        expectBalanced(2024, testata("FT", f, "Articolo").toInt());
    // Every note marked with the invoice that holds its reference, and referred to by that invoice only.
    for (int n = 1; n <= kClienti * kNotePerCliente; ++n) {
        const qint32 fattura = testata("BC", n, "Fattura").toInt();
        EXPECT_NE(fattura, 0) << n;
        EXPECT_EQ(
            valore(*db, QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'FT' AND Descrizione LIKE ?"),
                   {QStringLiteral("DDT n.BC/%1 del %").arg(n)})
                .toInt(),
            1)
            << n;
        EXPECT_EQ(valore(*db,
                         QStringLiteral("SELECT COUNT(*) FROM FattureCli_r WHERE TipoDoc = 'FT' AND NumDoc = ? AND "
                                        "Descrizione LIKE ?"),
                         {fattura, QStringLiteral("DDT n.BC/%1 del %").arg(n)})
                      .toInt(),
                  1)
            << n;
    }
}

// One workstation: the final run over every note to invoice.
TEST(AltraPostazioneFatturazione, DISABLED_Fattura) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(openOtherWorkstationCompany(ge));
    const QString chi = qEnvironmentVariable(kChi);
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    {
        deferred::OpzioniFatturazione o;
        o.tipo = QStringLiteral("FT");
        o.bolleFinoADt = o.dtFatture = QDate(2024, 3, 31);
        o.definitiva = true;
        ASSERT_TRUE(testing_support::readyThenWaitForTheStart(chi));
        const auto r = deferred::FatturaDdt(ge, *db, o, {[](const QString&) { return true; }, [](const QString&) {}});
        ASSERT_TRUE(std::holds_alternative<deferred::EsitoFatturazione>(r));
        // What the other workstation took first, or holds while it invoices it, is reported, never invoiced again.
        for (const auto& g : std::get<deferred::EsitoFatturazione>(r).scartati)
            for (const QString& m : g.motivi)
                EXPECT_TRUE(m.contains(QStringLiteral("è già stato fatturato")) ||
                            m.contains(QStringLiteral("su un'altra postazione: la fattura sarà emessa in seguito")))
                    << m.toStdString();
    }
    db->mClose();
}

} // namespace
