// The job print and the print of journal rows attributed to jobs, read back with pdftotext: sections, dated rows kept
// to the range, the six totals on every copy, page breaks repeating the header; the print settings kept as typed.
#include "Contabilita/jobs/StampaCommessa.h"
#include "Contabilita/jobs/tests/CommessaMovimentata.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"

#include <QDir>
#include <QFile>

namespace {

using jobs_test::M;

class StampaCommessa : public jobs_test::CommessaMovimentata {
protected:
    void SetUp() override {
        CommessaMovimentata::SetUp();
        QDir().mkpath(company.iniDir());
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
        esegui({"UPDATE Commesse SET RifInt = 'CANTIERE ROSSI', Stato = '10' WHERE NumDoc = 1"});
    }
    QString pdf(const char* nome) { return QDir(company.workDir()).filePath(QLatin1String(nome)); }
    // The pages of the job print of job 1, January to March.
    QStringList stampa(int copie, jobs::TotaliStampaCommessa* totali = nullptr) {
        const QString file = pdf("commessa.pdf");
        mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
        dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
        const quendal::Esito e = jobs::StampaCommessa(ge, *db, 1, QDate(2024, 1, 1), QDate(2024, 3, 31), copie, totali);
        EXPECT_FALSE(e.has_value()) << e->messaggio.toStdString();
        QStringList pagine = mpu_test::pdfPages(file, 4);
        for (QString& p : pagine)
            p = p.simplified();
        return pagine;
    }
};

TEST_F(StampaCommessa, EachCopyPrintsThePlanItsMovementsTheJournalBySideAndTheSameSixTotals) {
    jobs::TotaliStampaCommessa t;
    const QStringList pagine = stampa(2, &t);
    EXPECT_EQ(t.Previsto, M("27.50"));
    EXPECT_EQ(t.Dare, M("650"));
    EXPECT_EQ(t.Avere, M("637"));
    ASSERT_EQ(pagine.size(), 4) << "two pages for each copy";
    for (int copia = 0; copia < 2; ++copia) {
        SCOPED_TRACE(copia);
        const QString prima = pagine[copia * 2], seconda = pagine[copia * 2 + 1];
        const QString tutto = prima + u' ' + seconda;
        for (const QString& p : {prima, seconda})
            for (const char* intestazione : {"00001", "10 mat.ordinato", "CANTIERE ROSSI", "Bianchi srl",
                                             "Movimentazione dal 01/01/2024 al 31/03/2024"})
                EXPECT_TRUE(p.contains(QString::fromUtf8(intestazione))) << intestazione << '\n' << p.toStdString();
        EXPECT_TRUE(prima.contains(QStringLiteral("segue su pagina successiva")));
        // Each copy counts its own pages, beside the print date.
        const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_TRUE(prima.contains(oggi + QStringLiteral(" 1 "))) << prima.toStdString();
        EXPECT_TRUE(seconda.contains(oggi + QStringLiteral(" 2 "))) << seconda.toStdString();
        for (const char* atteso : {"Prev",
                                   "n.ord.7 del 01/12/2023 dt.cons.prev.15/01/2024 Ferramenta Neri",
                                   "Ord",
                                   "tipo/doc.CF/12 del 10/02/2024 ddt B55 Ferramenta Neri",
                                   "Arr",
                                   "Util",
                                   "Movimenti fuori preventivo",
                                   "FP",
                                   "Registraz.contabili in Dare",
                                   "Registraz.contabili in Avere",
                                   "Ricavi vendite",
                                   "GI giroconto",
                                   "Importo Totale Previsto 27,50",
                                   "Importo Totale Ordinato 9,60",
                                   "Importo Totale Arrivato 15,00",
                                   "Importo Totale Utilizzato 4,25",
                                   "Totale registraz.contabili in Dare 650,00",
                                   "Totale registraz.contabili in Avere 637,00",
                                   "Fatture emesse a cliente",
                                   "impianto"})
            EXPECT_TRUE(tutto.contains(QString::fromUtf8(atteso))) << atteso << '\n' << tutto.toStdString();
        // Dated rows outside the range are neither printed nor counted.
        for (const char* fuori : {"tipo/doc.CF/90", "maggio"})
            EXPECT_FALSE(tutto.contains(QLatin1String(fuori))) << fuori;
    }
}

TEST_F(StampaCommessa, AJobsQuantityOfTensOfMillionsPrintsWhole) {
    esegui({"UPDATE Commesse SET Q = 12000000 WHERE NumDoc = 1"});
    const QStringList pagine = stampa(1);
    ASSERT_FALSE(pagine.isEmpty());
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("12.000.000,00"))) << pagine[0].toStdString();
}

TEST_F(StampaCommessa, TheSettingsKeepTheirCaseAndAMissingPersonalLayoutIsRefusedByName) {
    jobs::ImpostazioniStampaCommessa imp;
    imp.personale = true;
    imp.modulo = QStringLiteral("MioModello");
    imp.logo = QStringLiteral("Logo.Png");
    imp.xTar = 9.5;
    ASSERT_TRUE(imp.scrivi(ge));
    const jobs::ImpostazioniStampaCommessa letta = jobs::ImpostazioniStampaCommessa::leggi(ge);
    EXPECT_EQ(letta.modulo, QStringLiteral("MioModello"));
    EXPECT_EQ(letta.logo, QStringLiteral("Logo.Png"));
    EXPECT_EQ(letta.xTar, 9.5);
    EXPECT_TRUE(letta.personale);

    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf("nessuna.pdf")));
    const quendal::Esito e = jobs::StampaCommessa(ge, *db, 1, QDate(2024, 1, 1), QDate(2024, 3, 31), 1);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->messaggio.startsWith(
        QStringLiteral("Commessa 1 non stampata: il modello di stampa MioModello.mod non si trova")))
        << e->messaggio.toStdString();
}

TEST_F(StampaCommessa, JournalRowsOfEveryJobArePrintedBySectionOfTheirKind) {
    const QString file = pdf("registrazioni.pdf");
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(file));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    const std::optional<int> righe =
        jobs::StampaRegistrazioniCommesse(ge, *db, QDate(2024, 1, 1), QDate(2024, 3, 31), jobs::ModoContabile::PerTipo);
    // The sales and purchase invoices' party rows, the plain rows of jobs 1 and 2; not the invoice's kind-3 row nor
    // May's.
    EXPECT_EQ(righe, 5);
    const QString testo = mpu_test::pdfPages(file, 4).join(u' ').simplified();
    for (const char* atteso :
         {"REGISTRAZIONI CONTABILI ATTRIBUITE ALLE COMMESSE", "Fatt.attive registrate in contabilità",
          "Fatt.passive registrate in contabilità", "Registraz.contabili non iva in Dare",
          "Registraz.contabili non iva in Avere", "comm. 1", "comm. 2", "prot.3 art.1 del 15/02/2024",
          "RICAVI Ricavi vendite", "C1 Bianchi srl", "GI giroconto", "610,00", "15,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << '\n' << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("maggio")));
}

} // namespace
