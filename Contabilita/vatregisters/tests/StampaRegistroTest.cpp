// The print run of the single VAT register: a trial leaves the company as it was, a final print stores the period
// with its ledger entries in one transaction, and only a print that came out on paper or PDF can be made final.
#include "Contabilita/shell/HostStampa.h"
#include "Contabilita/vatregisters/StampaRegistroUnico.h"
#include "Contabilita/vatregisters/tests/FixtureIva.h"
#include "Globale/tests/OtherWorkstationCompany.h"
#include "Mpu/Mpu.h"
#include "Mpu/OutputDialog.h"
#include "platform/IniFile.h"
#include "testing/FileMarkers.h"
#include "testing/OtherWorkstation.h"

#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

using vatregisters::DatiLiquidazione;
using vatregisters::EsitoStampa;
using vatregisters::Liquidazione;
using vatregisters::OpzioniRegistrazioni;
using vatregisters::OpzioniStampa;
using vatregisters_test::euro;
using vatregisters_test::FixtureIva;

// The output dialog answered with a PDF file, or with a printer that does not exist when no file is given.
class Uscita final : public tamrisk::OutputDialog {
public:
    explicit Uscita(QString file) : file_(std::move(file)) { tamrisk::installOutputDialog(this); }
    ~Uscita() override { tamrisk::installOutputDialog(nullptr); }
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest& r) override {
        vistoSchermo = r.showScreen;
        tamrisk::OutputChoice c;
        c.scelta = file_.isEmpty() ? 7 : 8;
        c.nomePdf = file_;
        c.stampante = QStringLiteral("StampanteSpenta");
        return c;
    }
    bool vistoSchermo = true;

private:
    QString file_;
};

QString testoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class StampaRegistro : public FixtureIva {
protected:
    void SetUp() override {
        FixtureIva::SetUp();
        for (const char* t : {"KjRiva.mod", "KjChiuIva.mod"})
            QFile::copy(QStringLiteral(MPU_TEMPLATE_DIR "/") + QLatin1String(t),
                        company.iniDir() + u'/' + QLatin1String(t));
        // January: three sales, two with two rates; two purchases; one sale of February.
        registra(QStringLiteral("V"), 1, QDate(kAnno, 1, 10), QStringLiteral("C01"), {{"22", "1000", "220"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 1"));
        registra(QStringLiteral("V"), 2, QDate(kAnno, 1, 12), QStringLiteral("C01"),
                 {{"22", "500", "110"}, {"10", "200", "20"}}, false, QDate(1980, 1, 1), QStringLiteral("FATT. 2"));
        registra(QStringLiteral("V"), 3, QDate(kAnno, 1, 20), QStringLiteral("C01"), {{"10", "300", "30"}}, false,
                 QDate(1980, 1, 1), QStringLiteral("FATT. 3"));
        registra(QStringLiteral("A"), 1, QDate(kAnno, 1, 15), QStringLiteral("F01"), {{"22", "1000", "220"}});
        registra(QStringLiteral("A"), 2, QDate(kAnno, 1, 25), QStringLiteral("F01"), {{"10", "500", "50"}});
        registra(QStringLiteral("V"), 4, QDate(kAnno, 2, 2), QStringLiteral("C01"), {{"22", "100", "22"}});
        // Suspended VAT stays out of the settlement, and so out of its ledger entries.
        db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('S', 'Sospesa', "
                                   "'06', 'IVAV')"));
        registra(QStringLiteral("S"), 1, QDate(kAnno, 1, 18), QStringLiteral("C01"), {{"22", "400", "88"}});
        registri.Erario = true;
        registri.CausaleErario = QStringLiteral("GIRO");
        registri.ContoIvaErario = QStringLiteral("ERARIO");
        registri.ContoInteressiErario = QStringLiteral("INT");
        registri.DtReg = QDate(kAnno, 1, 31);
    }

    // A run of the period to `pdf` (a printer when empty), answering the final question with `definitiva`.
    EsitoStampa stampa(const QString& periodo, const QString& pdf, bool definitiva, QStringList* domande = nullptr,
                       Liquidazione** fuori = nullptr) {
        liq = std::make_unique<Liquidazione>(ge, *db, [this](const QString& t) { avvisi << t; });
        EXPECT_TRUE(liq->impostaPeriodo(periodo));
        EXPECT_FALSE(liq->confermaPeriodo());
        if (fuori)
            *fuori = liq.get();
        // The ranges the window confirmed: January's protocols only.
        for (vatregisters::RegistroRun& r : liq->Registri())
            if (r.Cod == u"V" && periodo == u"01")
                r.AaNprot = 3;
        dati.CreditoPrec = liq->CreditoProposto();
        vatregisters::Interlocutore chi;
        chi.avvisa = [this](const QString& t) { avvisi << t; };
        chi.chiede = [&](const QString& t) {
            if (domande)
                *domande << t;
            return definitiva;
        };
        chi.dataAmmessa = [](const QDate&) { return true; };
        chi.primaDelCommit = primaDelCommit;
        Uscita uscita(pdf);
        if (pdf.isEmpty())
            dialogs.expectMessage(QStringLiteral("la stampa verrà annullata"));
        else
            dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        shell::HostStampa host(ge);
        Mpu st;
        EXPECT_TRUE(st.ConfermaStampa(false, &host, true));
        EXPECT_FALSE(uscita.vistoSchermo) << "the screen preview is not offered";
        return vatregisters::EseguiStampa(ge, *db, *liq, st, opzioni, dati, registri, chi);
    }
    QString ini(const QString& chiave) {
        return platform::IniFile(company.companyIniPath()).read(QStringLiteral("config"), chiave);
    }

    std::unique_ptr<Liquidazione> liq;
    OpzioniStampa opzioni{.AnnoPagine = kAnno, .NPag = 1, .Ventilazione = {}};
    DatiLiquidazione dati;
    OpzioniRegistrazioni registri;
    std::function<void()> primaDelCommit;
    QStringList avvisi;
};

TEST_F(StampaRegistro, ATrialPrintShowsTheRegisterInProtocolOrderAndLeavesTheCompanyAsItWas) {
    const QString prima = dump();
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    QStringList domande;
    EXPECT_EQ(stampa(QStringLiteral("01"), pdf, false, &domande), EsitoStampa::Prova);
    EXPECT_EQ(domande, QStringList{QStringLiteral("STAMPA DEFINITIVA ?")});
    EXPECT_EQ(dump(), prima) << "a trial leaves no trace";
    EXPECT_TRUE(ini(QStringLiteral("RivaUnico2024")).isEmpty());

    const QString t = testoPdf(pdf);
    const qsizetype f1 = t.indexOf(QStringLiteral("FATT. 1")), f2 = t.indexOf(QStringLiteral("FATT. 2")),
                    f3 = t.indexOf(QStringLiteral("FATT. 3"));
    EXPECT_TRUE(f1 > 0 && f1 < f2 && f2 < f3) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("REGISTRO IVA UNICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("2024/1")));
    EXPECT_TRUE(t.contains(QStringLiteral("2024/2")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTALI per codice IVA")));
    // Sales per code: 22 % 1,500.00 and 330.00, 10 % 500.00 and 50.00; February's sale is left out.
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("330,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("122,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("IVA DA VERSARE")));
}

TEST_F(StampaRegistro, AFinalPrintStoresThePeriodAndPostsTheTreasuryEntryOfTheSettlement) {
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    // Sales 380.00 owed, purchases 270.00 deductible: 110.00 to pay.
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE ANNO = 2024 AND MeseTrimestre = '01'")),
              euro("110"));
    const Money dare = importo(QStringLiteral("SELECT SUM(ImpoDare) FROM Movimenti WHERE Conto = 'ERARIO'"));
    const Money avere = importo(QStringLiteral("SELECT SUM(ImpoAvere) FROM Movimenti WHERE Conto = 'ERARIO'"));
    EXPECT_EQ(avere - dare, euro("110")) << "the Treasury account says what the settlement page says";
    EXPECT_EQ(importo(QStringLiteral("SELECT SUM(ImpoDare) - SUM(ImpoAvere) FROM Movimenti m JOIN Articoli a ON "
                                     "a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE a.CREATOINAUTOMATICO = 41")),
              Money());
    EXPECT_EQ(importo(QStringLiteral("SELECT R_Impo FROM ChiusIva WHERE R_Descrizione = 'IVA DA VERSARE'")),
              euro("110"));
    EXPECT_EQ(valore(QStringLiteral("SELECT ULTPROTST FROM UltProtStRegIva WHERE riva = 'V' AND MeseTrimestre = "
                                    "'01'"))
                  .toInt(),
              3);
    EXPECT_EQ(
        valore(QStringLiteral("SELECT COUNT(*) FROM TotaliIva WHERE MeseTrimestre = '01' AND Definitivo = 0")).toInt(),
        0);
    EXPECT_EQ(ini(QStringLiteral("RivaUnico2024")), QStringLiteral("6")) << "four registers and the settlement";

    // February: a purchase larger than the sales leaves a credit, carried into March.
    registra(QStringLiteral("A"), 3, QDate(kAnno, 2, 5), QStringLiteral("F01"), {{"22", "1000", "220"}});
    registri.DtReg = QDate(kAnno, 2, 29);
    ASSERT_EQ(stampa(QStringLiteral("02"), pdf, true), EsitoStampa::Definitiva);
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoIva FROM CreditoIva WHERE Cod = '01'")), euro("198"));
    EXPECT_EQ(valore(QStringLiteral("SELECT MAX(Dt) FROM Articoli WHERE CREATOINAUTOMATICO = 41")).toDate(),
              QDate(kAnno, 2, 29));
    Liquidazione marzo(ge, *db, {});
    ASSERT_TRUE(marzo.impostaPeriodo(QStringLiteral("03")));
    EXPECT_EQ(marzo.CreditoProposto(), euro("198"));
    dati.CreditoPrec = euro("198");
    ASSERT_EQ(stampa(QStringLiteral("03"), pdf, true), EsitoStampa::Definitiva);
    // The credit a settlement stores is the one carried into it.
    EXPECT_EQ(importo(QStringLiteral("SELECT CreditoPrec FROM ChiusureIva WHERE MeseTrimestre = '03'")), euro("198"));
    EXPECT_EQ(importo(QStringLiteral("SELECT Importo FROM ChiusureIva WHERE MeseTrimestre = '03'")), euro("-198"));
}

TEST_F(StampaRegistro, APeriodPrintedAgainInFinalFormIsWarnedAndReplaced) {
    const QString pdf = company.workDir() + QStringLiteral("/riva.pdf");
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    avvisi.clear();
    ASSERT_EQ(stampa(QStringLiteral("01"), pdf, true), EsitoStampa::Definitiva);
    ASSERT_FALSE(avvisi.isEmpty());
    EXPECT_TRUE(avvisi.first().startsWith(QStringLiteral("La chiusura iva del periodo 01 è già stata effettuata in "
                                                         "definitiva.")));
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusureIva")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM UltProtStRegIva WHERE riva = 'V'")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM CreditoIva")).toInt(), 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM ChiusIva WHERE R_Descrizione = 'IVA DA VERSARE'")).toInt(),
              1);
}

TEST_F(StampaRegistro, APrintThatDidNotComeOutOrLacksTheReceiptsIsNeverFinal) {
    const QString prima = dump();
    QStringList domande;
    EXPECT_EQ(stampa(QStringLiteral("01"), {}, true, &domande), EsitoStampa::Prova) << "the printer is off";
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_EQ(dump(), prima);

    db->Execute(QStringLiteral("UPDATE RegistriIva SET Tipo = '07' WHERE Cod = 'C'"));
    opzioni.Ventilazione.RivaVentil.clear();
    const QString dopo = dump();
    EXPECT_EQ(stampa(QStringLiteral("01"), company.workDir() + QStringLiteral("/r.pdf"), true, &domande),
              EsitoStampa::Prova);
    EXPECT_TRUE(domande.isEmpty());
    EXPECT_TRUE(avvisi.contains(
        QStringLiteral("Ventilazione corrispetti: impostare registro iva acquisti destinati alla rivendita")));
    EXPECT_EQ(dump(), dopo);
}

// The other workstation: a final print of January that stops just before its commit.
TEST_F(StampaRegistro, DISABLED_FinalPrintStoppedBeforeItsCommit) {
    db->mClose();
    ge.ChiudeArchiviDitta();
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    const QString segni = testing_support::otherMarkers();
    primaDelCommit = [segni] {
        testing_support::touchFile(segni + QStringLiteral("/in-commit"));
        for (;;)
            QThread::sleep(1);
    };
    stampa(QStringLiteral("01"), segni + QStringLiteral("/figlio.pdf"), true);
}

TEST_F(StampaRegistro, AWorkstationKilledDuringAFinalPrintLeavesThePeriodAsItWas) {
    const QString prima = dump();
    // The other workstation needs the company's database to itself while it writes.
    db->mClose();
    ge.ChiudeArchiviDitta();

    QProcess* altra = testing_support::startOtherWorkstation(
        nullptr, QStringLiteral("StampaRegistro.DISABLED_FinalPrintStoppedBeforeItsCommit"),
        testing_support::companyEnvironment(company));
    std::unique_ptr<QProcess> custode(altra);
    ASSERT_TRUE(testing_support::waitForFile(company.workDir() + QStringLiteral("/in-commit"), 120000))
        << altra->readAll().toStdString();
    altra->kill();
    altra->waitForFinished();

    ASSERT_TRUE(ge.ApreArchiviDitta());
    db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
    EXPECT_EQ(dump(), prima);
    EXPECT_TRUE(ini(QStringLiteral("RivaUnico2024")).isEmpty());
    EXPECT_TRUE(ini(QStringLiteral("ChiusIva2024")).isEmpty());
}

} // namespace
