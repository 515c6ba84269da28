// The general journal of a company just created from another names every account, customer and supplier it posts
// to, even when the company it was made from lacked their look-up rows.
#include "Contabilita/company/OperazioniDitta.h"
#include "Contabilita/journal/RegolePrimaNota.h"
#include "Contabilita/journal/StampaGiornale.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "platform/IniFile.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <gtest/gtest.h>

namespace {

// Builds a source company, creates a second one from it, posts one entry there and looks for the
// names in the text of the printed journal. Each engine used on the source lives in a block of its
// own, so it is gone before the next step opens files.
TEST(GiornaleDittaNuova, NamesTheAccountsCustomersAndSuppliersOfACompanyJustCreated) {
    testing_support::TempCompany da(testing_support::TempCompany::Options().inYear(2024));
    testing_support::ScriptedDialogs dialogs;
    {
        // Master rows saved without their look-up rows, as older releases left them.
        MEngine e;
        // Inserted with plain SQL, so no rule of the program gets the chance to add the look-up
        // rows.
        auto db = e.OpenDatabase(da.accountingDbPath());
        for (const char* sql : {"INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('100.010', 'Cassa', 'P'), "
                                "('600.010', 'Ricavi vendite merci', 'P')",
                                "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C001', 'Ferramenta Colombo')",
                                "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F001', 'Utensileria Lombarda')",
                                "INSERT INTO Causali (Cod, Descrizione) VALUES ('G', 'Giroconto')"})
            db->Execute(QString::fromLatin1(sql));
        db->mClose();
    }
    company::Ditta ditta;
    ditta.nome = da.name();
    ditta.dirLavoro = da.workDir();
    ditta.dirIni = da.programIniDir();
    ditta.contabilita = da.accountingDbPath();
    ditta.scadenzario = da.dueDateDbPath();
    company::NuovaDitta n;
    n.nome = QStringLiteral("Nuova");
    n.ragsoc1 = QStringLiteral("NUOVA SRL");
    n.anno = 2024;
    n.ancheCliFor = true;
    n.versione = QStringLiteral("049.2");
    {
        MEngine e;
        const company::Esito esito = company::OperazioniDitta(e).crea(ditta, n);
        ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();
    }
    // The new company's folder, ini file and database path all derive from the source company and
    // the new name; everything below works on these.
    const company::Ditta nuova = ditta.conNome(n.nome);

    Globale ge;
    // The paths and the year are set before the database is opened with ge and before the rules
    // and the print receive it.
    ge.DirIni = da.programIniDir();
    ge.DirDitta = nuova.cartella();
    ge.dbx = nuova.ini();
    ge.Anno = 2024;
    auto db = ge.E().OpenDatabase(nuova.contabilita, &ge);
    journal::ArticoloPrimaNota a;
    a.Anno = 2024;
    a.Dt = QDate(2024, 3, 1);
    const struct {
        const char* cfp;
        const char* conto;
        int dare, avere;
    } righe[] = {{"P", "100.010", 30, 0}, {"C", "C001", 0, 10}, {"F", "F001", 0, 5}, {"P", "600.010", 0, 15}};
    // The debit of 30 equals the credits 10 + 5 + 15, so the entry balances and can be saved. It
    // touches two accounts, one customer and one supplier.
    for (const auto& r : righe) {
        journal::RigaPrimaNota riga;
        // The size is read before the line is added, so the positions are 100, 200, 300 and 400.
        riga.Posi = 100 * static_cast<int>(a.Righe.size() + 1);
        riga.Causale = QStringLiteral("G");
        riga.CFP = QString::fromLatin1(r.cfp);
        riga.Conto = QString::fromLatin1(r.conto);
        riga.ImpoDare = Money::fromUnits(r.dare);
        riga.ImpoAvere = Money::fromUnits(r.avere);
        a.Righe.push_back(riga);
    }
    // Salva returns a value only when it refuses, so no value means saved.
    ASSERT_FALSE(journal::RegolePrimaNota(ge, *db).Salva(a).has_value());

    const QString pdf = da.workDir() + QStringLiteral("/giornale.pdf");
    {
        // The print job ends with this block, before the PDF is read back.
        mpu_test::PdfJob job(pdf);
        job.host.dirDitta = nuova.cartella();
        job.host.dirIni = da.programIniDir();
        ASSERT_TRUE(job.job.ConfermaStampa(false, &job.host));
        journal::StampaGiornale sg(ge, *db);
        sg.StampaTradizionale(job.job, sg.Proposta(2024));
    }
    const QString testo = mpu_test::pdfPages(pdf, 4).join(QLatin1Char('\n')).simplified();
    // Code and name are searched as one phrase: a code printed without its name fails.
    for (const char* nome :
         {"100.010 Cassa", "C001 Ferramenta Colombo", "F001 Utensileria Lombarda", "600.010 Ricavi vendite merci"})
        EXPECT_TRUE(testo.contains(QString::fromLatin1(nome))) << nome << "\n" << testo.toStdString();
    db->mClose();
}

} // namespace
