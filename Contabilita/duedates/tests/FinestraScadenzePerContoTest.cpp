// The windows of the due dates per customer or supplier and by date as a user works them, and the print of one party
// for the windows that show a party.
#include "Contabilita/duedates/STScadenzePerConto.h"
#include "Contabilita/duedates/STScadenzePerData.h"
#include "Contabilita/duedates/StampaScadenzePerConto.h"
#include "Contabilita/duedates/StampaScadenzePerData.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/IniFile.h"
#include "testing/BuildPaths.h"
#include "testing/TabOrder.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace {

using duedates::STScadenzePerConto;

// Drives the two due-date windows, by party and by date, on a small company whose rows fix every
// expected value. SetUp stores two customers, two suppliers and three unpaid supplier due dates of
// 25 each; the tests then open a window from the menu, change its fields and read the outcome
// through opzioni(), the settings file or the text of a printed PDF. No customer due date is
// stored, so amounts show up only once the side is changed to F.
class PartyDueDatesWindow : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test works on a company
        // that did not load.
        ASSERT_TRUE(general->Carica());
        auto db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // Each side gets two codes so that the first and last of a proposed range differ. F002
        // also gets a ContiClientiFornitori row, being the supplier that is printed alone.
        for (const char* sql : {
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi Srl', 'CLI')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C002', 'Bianchi Spa', 'CLI')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F001', 'Carta Spa', 'FOR')",
                 "INSERT INTO Fornitori (Cod, RagSoc1, Conto) VALUES ('F002', 'Inchiostri Srl', 'FOR')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('F002', 'F', 'Inchiostri Srl')",
                 "INSERT INTO Pagamento (Cod, Descrizione, Tipo) VALUES ('RD', 'Rimessa diretta', '01')",
             })
            db->Execute(QString::fromLatin1(sql));
        db->mClose();
        auto scad = ge.E().OpenDatabase(company.dueDateDbPath(), &ge);
        // The dates hang on the working year, so the tests do not age. 1 February and 30 September
        // are the earliest and latest and come back as the proposed date range; F002 has two rows
        // and F001 one, hence totals of 50 and 75.
        for (const auto& [conto, dt] :
             {std::pair{"F001", QDate(ge.Anno, 2, 1)}, std::pair{"F002", QDate(ge.Anno, 3, 1)},
              std::pair{"F002", QDate(ge.Anno, 9, 30)}})
            scad->Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, "
                                         "ImportoPagatoE, Anticipo, NFat, Pagamento) VALUES ('F', ?, ?, '01', '00', "
                                         "25, 0, 0, 1, 'RD')"),
                          {QString::fromLatin1(conto), dt});
        scad->mClose();
        // The print templates must be in the company's Ini folder before a graphic print.
        // QFile::copy does not overwrite a file that is already there.
        for (const char* modello : {"/KjSPC.mod", "/KjSPD.mod"})
            QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QLatin1String(modello),
                        ge.DirIni + QStringLiteral("/Ini") + QLatin1String(modello));
    }
    // The events are processed before the window is looked up by its name. The result is null when
    // no such window is open or it has another class, so callers assert on it first.
    STScadenzePerConto* apre() {
        general->Clicca(QStringLiteral("ApreStScadenzePerConto"));
        QCoreApplication::processEvents();
        return dynamic_cast<STScadenzePerConto*>(ge.FormAperta(QStringLiteral("STScadenzePerConto")));
    }
    // Looks through all descendants for the object name and the type together. A miss is reported
    // with the name, because callers use the result at once.
    template <class W> static W* figlio(QWidget* w, const char* nome) {
        W* f = w->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
};

TEST_F(PartyDueDatesWindow, SideAndOptionsFollowTheUser) {
    STScadenzePerConto* w = apre();
    ASSERT_NE(w, nullptr);
    // The window opens on the customers with the range running from the first to the last code on
    // file.
    EXPECT_EQ(w->opzioni().DaConto, QStringLiteral("C001"));
    EXPECT_EQ(w->opzioni().AaConto, QStringLiteral("C002"));
    EXPECT_TRUE(figlio<QCheckBox>(w, "StGrafico")->isChecked()) << "a company starts with the graphic print";
    EXPECT_FALSE(figlio<IDati>(w, "SoloTotale")->isVisible());

    // Changing the side proposes both ranges anew: the codes become those of the suppliers and the
    // dates the span of the suppliers' due dates.
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("F"));
    QCoreApplication::processEvents();
    const auto o = w->opzioni();
    EXPECT_EQ(o.DaConto, QStringLiteral("F001"));
    EXPECT_EQ(o.AaConto, QStringLiteral("F002"));
    EXPECT_EQ(o.DaDt, QDate(ge.Anno, 2, 1));
    EXPECT_EQ(o.AaDt, QDate(ge.Anno, 9, 30));
    EXPECT_FALSE(figlio<Rt>(w, "SoloAgente")->isVisible()) << "customers only";

    // The choice of print is stored as soon as the box changes, not when the window closes; a
    // fresh IniFile reads it back.
    figlio<QCheckBox>(w, "StGrafico")->setChecked(false);
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("STScadenzePerConto")),
              QStringLiteral("0"));
    auto* soloTotale = figlio<IDati>(w, "SoloTotale");
    auto* totaliMese = figlio<IDati>(w, "TotaliMese");
    EXPECT_TRUE(soloTotale->isVisible());
    EXPECT_TRUE(figlio<IDati>(w, "SaltoPag")->isVisible());
    // The two options exclude each other, whichever is set last winning, so the check is made in
    // both orders.
    totaliMese->setValue(true);
    soloTotale->setValue(true);
    EXPECT_FALSE(totaliMese->Value().toBool());
    totaliMese->setValue(true);
    EXPECT_FALSE(soloTotale->Value().toBool());
    // An empty list means that no step disagrees with the layout; comparing lists makes a failure
    // print the entries.
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
}

TEST_F(PartyDueDatesWindow, BinocularsOfThePartyRangeOpenTheSidesLookUp) {
    STScadenzePerConto* w = apre();
    ASSERT_NE(w, nullptr);
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("F"));
    QCoreApplication::processEvents();
    QStringList aperte;
    // Both look-ups are replaced, so that opening the wrong one is recorded too. The name is
    // captured by value because it changes with each turn of the loop, and the answer is F001 in
    // either case.
    for (const char* vista : {"VisClienti", "VisFornitori"})
        shell::FATT::RegistraRicerca(ge, QString::fromLatin1(vista),
                                     [&aperte, vista](QWidget* parent, const shell::FATT::RichiestaVis&) {
                                         aperte << QString::fromLatin1(vista);
                                         return new shell_test::RicercaFissa(parent, QStringLiteral("F001"));
                                     });
    // The end of the range stood at F002, so finding F001 in it afterwards shows that the answer
    // went into the field whose binoculars were clicked.
    emit figlio<Rt>(w, "AaConto")->BinocoloClick(false);
    EXPECT_EQ(aperte, QStringList{QStringLiteral("VisFornitori")});
    EXPECT_EQ(w->opzioni().AaConto, QStringLiteral("F001"));
}

TEST_F(PartyDueDatesWindow, OnePartyPrintedByAWindowThatDrivesIt) {
    const QString pdf = company.workDir() + QStringLiteral("/F002.pdf");
    // The scripted choice must exist before the print starts, and it also counts the prints, which
    // the last part of the test relies on.
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    // As the customer and supplier enquiry does it: side, one party, by code, graphic, then the print.
    STScadenzePerConto* w = apre();
    ASSERT_NE(w, nullptr);
    figlio<QCheckBox>(w, "StGrafico")->setChecked(false);
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("F"));
    QCoreApplication::processEvents();
    // The party is set after the side, since a change of side proposes the whole range F001 to
    // F002 again and would overwrite it.
    figlio<Rt>(w, "DaConto")->setValue(QStringLiteral("F002"));
    figlio<Rt>(w, "AaConto")->setValue(QStringLiteral("F002"));
    figlio<QCheckBox>(w, "StGrafico")->setChecked(true);
    // Called by name, as a caller without the class would do; invokeMethod returns false when
    // there is no such method.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Stampa_Click"));
    // Simplifying turns line breaks and runs of blanks into one blank, so code and name match even
    // when the page sets them apart.
    const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("F002 Inchiostri Srl"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("F001")));
    // F002 owes 25 on 1 March and 25 on 30 September, which makes 50,00 at the later date. F001's
    // 25 would have made it 75,00.
    EXPECT_TRUE(testo.contains(QStringLiteral("totale al 30/09/")) && testo.contains(QStringLiteral("50,00")))
        << "the side's whole span of open due dates";
    EXPECT_EQ(platform::IniFile(ge.dbx).read(QStringLiteral("config"), QStringLiteral("STScadenzePerConto")),
              QStringLiteral("1"));

    // The window's level holds when it is driven without the user opening it.
    QFile::remove(pdf);
    // The level is lowered while the window is already open, so the refusal has to come from the
    // print itself. With the first PDF removed and the count still at 1, nothing was printed
    // again.
    ge.Diritti = 50;
    dialogs.expectMessage(QStringLiteral("non ha i diritti"));
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "Stampa_Click"));
    EXPECT_EQ(output.calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

using ByDateWindow = PartyDueDatesWindow;

TEST_F(ByDateWindow, SideChangeAndGraphicPrint) {
    general->Clicca(QStringLiteral("ApreSTScadenzePerData"));
    QCoreApplication::processEvents();
    auto* w = dynamic_cast<duedates::STScadenzePerData*>(ge.FormAperta(QStringLiteral("STScadenzePerData")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing_support::tabStepsAgainstLayout(w), QStringList());
    EXPECT_TRUE(figlio<QCheckBox>(w, "StGrafico")->isChecked()) << "a company starts with the graphic print";
    figlio<Rt>(w, "CFP")->setValue(QStringLiteral("F"));
    QCoreApplication::processEvents();
    const auto o = w->opzioni();
    // Both ends of the range are joined to compare them at once.
    EXPECT_EQ(o.DaConto + QLatin1Char('-') + o.AaConto, QStringLiteral("F001-F002"));
    EXPECT_EQ(o.AaDt, QDate(ge.Anno, 9, 30));
    // RD is the one payment code the fixture inserts, so the proposed range of codes ends there.
    EXPECT_EQ(o.AaPagamento, QStringLiteral("RD"));
    EXPECT_FALSE(figlio<Rt>(w, "SoloAgente")->isVisible()) << "customers only";

    const QString pdf = company.workDir() + QStringLiteral("/perdata.pdf");
    mpu_test::ScriptedOutput output(mpu_test::pdfChoice(pdf));
    dialogs.expectMessage(QStringLiteral("Apro "), platform::Answer::No);
    w->Stampa_Click();
    const QString testo = mpu_test::pdfPages(pdf, 4.2).join(u'\n').simplified();
    EXPECT_TRUE(testo.contains(QStringLiteral("SCADENZE PER DATA"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("FORNITORI dal cod. F001 al cod. F002")));
    // All three supplier rows fall in the proposed ranges: 3 times 25 is 75.
    EXPECT_TRUE(testo.contains(QStringLiteral("75,00"))) << "the total of the other kinds";
}

} // namespace
