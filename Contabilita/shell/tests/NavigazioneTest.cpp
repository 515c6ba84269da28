// The shared procedures that open master-data windows from fields, the look-up openers, the due-date switches and
// the amount pictures.
#include "ShellFixture.h"

#include "Contabilita/shell/ApreFormDaEvLibero.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/Sfondo.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

using platform::Answer;
using shell_test::FinestraArchivio;
using shell_test::ShellTest;

// Gives each test below a loaded main window and a named user. Tests that depend on a rights level
// set ge.Diritti themselves.
class Navigation : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a main
        // window that did not load.
        ASSERT_TRUE(general->Carica());
        // The refusal message quotes this name, so the texts expected below contain ANNA.
        ge.UtenteVorelta = QStringLiteral("ANNA");
    }
};

// Tries each table name one level below the one required and then exactly at it. For "conti" that
// means 98, refused with a message, and 99, opened. The three spellings of that name show that
// case does not matter.
TEST_F(Navigation, TableNamesOpenTheirWindowWithTheirLevel) {
    const struct {
        const char* tabella;
        const char* finestra;
        int livello;
    } cases[] = {
        {"conti", "Conti", 99},         {"Conti", "Conti", 99},         {"CONTI", "Conti", 99},
        {"OrdiniCli", "OrdiniCli", 50}, {"ORDINIFOR", "OrdiniFor", 30}, {"DISTINTABASE", "DistintaBase", 30},
        {"Clienti", "Clienti", 30},     {"categorie", "Categorie", 99}, {"CategorieCespiti", "CategorieCespiti", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabella);
        registra(QString::fromLatin1(c.finestra));
        // The refused level comes first, while no window of that name is open, so a null result
        // proves that the call opened nothing.
        for (int diritti : {c.livello - 1, c.livello}) {
            ge.Diritti = diritti;
            const bool apre = diritti >= c.livello;
            // The answer must be arranged before the call, because the message appears while the
            // call is running.
            if (!apre)
                dialogs.expectMessage(QStringLiteral("l'utente ANNA non ha i diritti per questa operazione"));
            shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QString::fromLatin1(c.tabella), QStringLiteral("X1"));
            FinestraArchivio* f = aperta(QString::fromLatin1(c.finestra));
            // Has to be fatal: the lines below use f whenever the level is high enough.
            ASSERT_EQ(f != nullptr, apre) << diritti;
            if (apre) {
                EXPECT_EQ(f->aperture, QStringList{QStringLiteral("X1")});
                EXPECT_EQ(f->paginaAllApertura, 0) << "tab 0 before the open action";
                // Closes the widget that holds the window, so the next case starts with none open.
                // "Conti" is opened three times in a row and would otherwise meet the window left
                // by the case before.
                f->parentWidget()->close();
            }
        }
    }

    // A name outside the table: nothing at all.
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("Pagamenti"), QStringLiteral("X1"));
    // The rights are still at 99 from the last case, so it is the unknown name and not the level
    // that keeps a window from opening.
    EXPECT_TRUE(finestre().isEmpty());
}

// Follows one window through three calls: replaced without a question, kept on No, replaced on
// Yes. Each call passes a new code, so the list of codes a window received tells which call
// created it.
TEST_F(Navigation, AnOpenWindowIsReopenedOnTheNewCodeUnlessTheUserKeepsHisRecord) {
    registra(QStringLiteral("Clienti"));
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("Clienti"), QStringLiteral("A"));
    // A QPointer becomes null when its object is destroyed, which lets the test tell a replaced
    // window from a reused one.
    QPointer<FinestraArchivio> primo = aperta(QStringLiteral("Clienti"));
    ASSERT_TRUE(primo);

    // Nothing being edited: closed and opened again, never reused.
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("Clienti"), QStringLiteral("B"));
    // Objects released with deleteLater go away only when their event is handled, and no event
    // loop runs here. Without this line the old window could still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primo.isNull());
    QPointer<FinestraArchivio> secondo = aperta(QStringLiteral("Clienti"));
    ASSERT_TRUE(secondo);
    // Just "B": a reused window would list "A" as well.
    EXPECT_EQ(secondo->aperture, QStringList{QStringLiteral("B")});

    // Showing the second tab is what makes the window count as being edited. It is the only
    // difference from the call before, which asked nothing.
    secondo->tab2->show();
    const QString domanda = QStringLiteral("La finestra \n'Archivio Clienti'\n è aperta\n\nsi vuole chiudere senza "
                                           "salvare i dati inseriti o modificati ");
    dialogs.expectMessage(domanda, Answer::No);
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("Clienti"), QStringLiteral("C"));
    EXPECT_EQ(aperta(QStringLiteral("Clienti")), secondo.data());
    EXPECT_TRUE(secondo->tab2->isVisible()) << "the record being edited stays";

    dialogs.expectMessage(domanda, Answer::Yes);
    shell::ApreFormDaEvLibero::ApreArchivioDaEvLibero(ge, QStringLiteral("Clienti"), QStringLiteral("C"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(secondo.isNull());
    EXPECT_EQ(aperta(QStringLiteral("Clienti"))->aperture, QStringList{QStringLiteral("C")});
}

// The first argument chooses the window: "1V" leads to Fatture, an empty one to Movimenti. The
// question comes first on every path, before the year and the rights are looked at, so each call
// needs its answer prepared.
TEST_F(Navigation, TheJournalViewerOpensTheRegistrationInItsWindow) {
    registra(QStringLiteral("Fatture"));
    registra(QStringLiteral("Movimenti"));
    const int anno = ge.Anno;

    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::No);
    shell::EuroLire::VediRegistrazioneContabile(ge, QStringLiteral("1V"), 12, anno);
    EXPECT_TRUE(finestre().isEmpty());

    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    // Yes is not enough for a registration of another year: with ge.Anno at 2024 and 2023 asked
    // for, the user is told to select 2023 and no window opens.
    dialogs.expectMessage(QStringLiteral("selezionare l'anno ") + QString::number(anno - 1));
    shell::EuroLire::VediRegistrazioneContabile(ge, QStringLiteral("1V"), 12, anno - 1);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("selezionare l'anno ") + QString::number(anno - 1));
    EXPECT_TRUE(finestre().isEmpty());

    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    shell::EuroLire::VediRegistrazioneContabile(ge, QStringLiteral("1V"), 12, anno);
    FinestraArchivio* fatture = aperta(QStringLiteral("Fatture"));
    ASSERT_NE(fatture, nullptr);
    // The window needs both values: the first argument goes into the RivaX field, and the number
    // 12 arrives as the code to open.
    EXPECT_EQ(fatture->findChild<QLineEdit*>(QStringLiteral("RivaX"))->text(), QStringLiteral("1V"));
    EXPECT_EQ(fatture->aperture, QStringList{QStringLiteral("12")});

    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    shell::EuroLire::VediRegistrazioneContabile(ge, {}, 7, anno);
    ASSERT_NE(aperta(QStringLiteral("Movimenti")), nullptr);
    EXPECT_EQ(aperta(QStringLiteral("Movimenti"))->aperture, QStringList{QStringLiteral("7")});
    EXPECT_EQ(aperta(QStringLiteral("Fatture")), fatture) << "the open window is reused, not reloaded";

    // Accounting windows: a user without accounting rights does not reach them this way either.
    ge.Diritti = 50;
    // Two messages in this order: the question, then the refusal, since 50 is below the 99 these
    // windows ask for.
    dialogs.expectMessage(QStringLiteral("Vedere la registrazione contabile ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("non ha i diritti"));
    shell::EuroLire::VediRegistrazioneContabile(ge, {}, 8, anno);
    // Movimenti is still open from the step before. Its list staying at "7" shows that the refusal
    // also protects an open window from being moved to registration 8.
    EXPECT_EQ(aperta(QStringLiteral("Movimenti"))->aperture, QStringList{QStringLiteral("7")});
}

// The two calls work as a counter: two disables and two enables take it through 1, 2, 1 and 0. The
// entries stay off until it is back at 0, so each window that disables them must enable them once
// when it closes.
TEST_F(Navigation, DueDateEntriesComeBackOnlyWhenTheLastWindowCloses) {
    const QStringList voci = {QStringLiteral("ApreScadenze"),
                              QStringLiteral("AprePagamentiDaScadenzario"),
                              QStringLiteral("AprePagamentiDaScadenzario1Cli"),
                              QStringLiteral("ApreAccontiPrimaDiFattura"),
                              QStringLiteral("ApreRibaRaggruppamento"),
                              QStringLiteral("ApreRiba"),
                              QStringLiteral("ApreBonifici"),
                              QStringLiteral("ApreBonificiRaggruppamento"),
                              QStringLiteral("ApreInsolutiRiBa")};
    // These are window names, not entry names, and the two can differ in case: "InsolutiRiba"
    // here, "ApreInsolutiRiBa" in the menu. The tenth belongs to an entry that the switch must
    // leave alone.
    for (const char* f : {"Scadenze", "PagamentiDaScadenzario", "PagamentiDaScadenzario1Cli", "AccontiPrimaDiFattura",
                          "RiBaRaggruppamento", "RiBa", "Bonifici", "BonificiRaggruppamento", "InsolutiRiba",
                          "STScadenzePerData"})
        registra(QString::fromLatin1(f));
    // One entry is off before the first call, so the test can tell restoring the earlier state
    // from simply enabling all nine.
    general->voce(QStringLiteral("ApreScadenze"))->setEnabled(false); // as the user's rights leave it

    shell::FATT::DisabilitaMenuScadenzario(ge); // Fatture opens
    shell::FATT::DisabilitaMenuScadenzario(ge); // Scadenze opens
    shell::FATT::AbilitaMenuScadenzario(ge);    // Fatture closes
    for (const QString& v : voci)
        EXPECT_FALSE(general->voce(v)->isEnabled()) << qPrintable(v) << " while a due-date window is open";
    EXPECT_TRUE(general->voce(QStringLiteral("ApreSTScadenzePerData"))->isEnabled()) << "not one of the nine";

    // The second enable matches the first disable, and only now do the entries change: eight come
    // back on and ApreScadenze stays off.
    shell::FATT::AbilitaMenuScadenzario(ge); // Scadenze closes
    for (const QString& v : voci)
        EXPECT_EQ(general->voce(v)->isEnabled(), v != QLatin1String("ApreScadenze")) << qPrintable(v);

    shell::FATT::AbilitaMenuScadenzario(ge); // unbalanced: leaves the rights' state alone
    EXPECT_FALSE(general->voce(QStringLiteral("ApreScadenze"))->isEnabled());
}

// A look-up window that picks `scelta` (or closes without a pick when empty) once shown.
class Ricerca final : public shell::FATT::FinestraVis {
public:
    // Copies the request out at once, so the test can still read it when the opener has finished.
    // Both pointers lead to variables of the test, which must outlive the window. The check box is
    // found by its object name, so that name is part of the contract with the opener.
    Ricerca(QWidget* parent, const shell::FATT::RichiestaVis& r, QString scelta, shell::FATT::RichiestaVis* vista,
            bool* soloP)
        : shell::FATT::FinestraVis(parent), scelta_(std::move(scelta)), soloP_(soloP) {
        *vista = r;
        (new QCheckBox(this))->setObjectName(QStringLiteral("SoloP"));
    }
    // Returns at once without waiting for a user. The box is read here and not in the constructor,
    // because the opener can tick it only once the window exists.
    int exec() override {
        *soloP_ = findChild<QCheckBox*>(QStringLiteral("SoloP"))->isChecked();
        return scelta_.isEmpty() ? Rejected : Accepted;
    }
    // Without a pick this is a valid QVariant that holds an empty text. The opener must still
    // treat it as no pick and return an invalid one, which the test checks.
    QVariant Scelto() const override { return scelta_.isEmpty() ? QVariant(QString()) : QVariant(scelta_); }

private:
    QString scelta_;
    bool* soloP_;
};

// A pick goes two ways, into the field and back as the return value. With "101" in the field and
// "205" picked, both give "205"; closed without a pick, the field keeps "101" and the return value
// is invalid.
TEST_F(Navigation, LookUpOpenersHandThePickBackToTheField) {
    const struct {
        QString valore;
        QString scelta;
        bool soloContiP;
        QString risultato;
    } cases[] = {
        {QStringLiteral("101"), QStringLiteral("205"), true, QStringLiteral("205")},
        {QStringLiteral("101"), {}, false, QStringLiteral("101")}, // closed without a pick
        {{}, QStringLiteral("300"), true, QStringLiteral("300")},
    };
    for (const auto& c : cases) {
        shell::FATT::RichiestaVis vista;
        bool soloP = false;
        // Registered anew in each round, because the lambda refers to the variables of that round
        // and must not be called after it ends.
        shell::FATT::RegistraRicerca(ge, QStringLiteral("VisPdc"),
                                     [&](QWidget* parent, const shell::FATT::RichiestaVis& r) {
                                         return new Ricerca(parent, r, c.scelta, &vista, &soloP);
                                     });
        QLineEdit campo(c.valore);
        const QVariant scelto = shell::FATT::ApreVisPdc(ge, &campo, c.soloContiP);
        // The window receives the value the field had before the pick, not the result.
        EXPECT_EQ(vista.valore.toString(), c.valore);
        EXPECT_FALSE(vista.conFiltro);
        EXPECT_EQ(soloP, c.soloContiP);
        EXPECT_EQ(campo.text(), c.risultato);
        EXPECT_EQ(scelto, c.scelta.isEmpty() ? QVariant() : QVariant(c.scelta));
    }

    // The filter asked for reaches the window with the field's value.
    shell::FATT::RichiestaVis vista;
    bool soloP = false;
    shell::FATT::RegistraRicerca(ge, QStringLiteral("VisClienti"),
                                 [&](QWidget* parent, const shell::FATT::RichiestaVis& r) {
                                     return new Ricerca(parent, r, QStringLiteral("C7"), &vista, &soloP);
                                 });
    QLineEdit filtrato(QStringLiteral("ROS"));
    EXPECT_EQ(shell::FATT::ApreVisClienti(ge, &filtrato, true), QVariant(QStringLiteral("C7")));
    EXPECT_TRUE(vista.conFiltro);
    EXPECT_EQ(vista.valore.toString(), QStringLiteral("ROS"));
    // It is in the registry of the windows, and made only by its openers.
    EXPECT_TRUE(ge.FormRegistrata(QStringLiteral("visclienti")));
    EXPECT_EQ(ge.CreaForm(QStringLiteral("VisClienti")), nullptr);

    // Without a look-up window in the program the field keeps its value; the look-ups belong to their program.
    Globale senzaRicerche;
    QLineEdit campo(QStringLiteral("C1"));
    // Uses a Globale of its own. VisClienti is still registered in ge at this point, so an invalid
    // result also shows that registrations are not shared between the two.
    EXPECT_FALSE(shell::FATT::ApreVisClienti(senzaRicerche, &campo, true).isValid());
    EXPECT_EQ(campo.text(), QStringLiteral("C1"));
}

// ---- amount pictures and the background gradient

TEST(AmountMasks, RunsTakeTheRightEndOfTheYearsMask) {
    // Each mask is cut from the right to the length of the run, so a short one may begin with a
    // separator: 8 places in euro give ".###,###". The full masks have 15 places in euro and 16 in
    // lire. Longer runs get blanks on the left, so 18 places give three blanks in euro and two in
    // lire.
    const struct {
        int n;
        const char* euro;
        const char* lire;
    } cases[] = {
        {1, "#", ","},
        {3, "###", "##,"},
        {5, "#,###", ".###,"},
        {8, ".###,###", "###.###,"},
        {10, "##.###,###", "#.###.###,"},
        {13, "#.###.###,###", ".###.###.###,"},
        {15, "###.###.###,###", "##.###.###.###,"},
        {16, " ###.###.###,###", "###.###.###.###,"},
        {18, "   ###.###.###,###", "  ###.###.###.###,"},
        {20, "     ###.###.###,###", "    ###.###.###.###,"},
    };
    for (const auto& c : cases) {
        // U+00E7 is the character that marks one place of an amount in a picture. A run of n of
        // them must come back as n characters.
        const QString run(c.n, QChar(0x00E7));
        EXPECT_EQ(shell::EuroLire::FormatoEuroLire(run, true), QString::fromLatin1(c.euro)) << c.n;
        EXPECT_EQ(shell::EuroLire::FormatoEuroLire(run, false), QString::fromLatin1(c.lire)) << c.n;
    }
}

// Two runs of three with a blank between them give "##, ##," in lire: each starts again from the
// right end of the mask. Text without the mark, and the empty text, come back unchanged.
TEST(AmountMasks, EachRunIsReplacedOnItsOwnAndTheRestIsKept) {
    const struct {
        // The mark is written as its two UTF-8 bytes, so the plain char array is longer than the
        // text it stands for. The long runs hold 15 marks.
        const char* figura;
        bool euro;
        const char* atteso;
    } cases[] = {
        {"totale: 123", true, "totale: 123"},
        {"", false, ""},
        {"\xc3\xa7\xc3\xa7\xc3\xa7 \xc3\xa7\xc3\xa7\xc3\xa7", false, "##, ##,"},
        {"     dare  \xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7"
         "\xc3\xa7\xc3\xa7\xc3\xa7",
         true, "     dare  ###.###.###,###"},
        {"     dare  \xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7\xc3\xa7"
         "\xc3\xa7\xc3\xa7\xc3\xa7",
         false, "     dare  ##.###.###.###,"},
        {"x\xc3\xa7y\xc3\xa7\xc3\xa7", true, "x#y##"},
    };
    for (const auto& c : cases) {
        const QString figura = QString::fromUtf8(c.figura);
        const QString risultato = shell::EuroLire::FormatoEuroLire(figura, c.euro);
        EXPECT_EQ(risultato, QString::fromUtf8(c.atteso)) << c.figura;
        // Counts characters after decoding, where each mark is one. Equal length keeps the text
        // around an amount in its place.
        EXPECT_EQ(risultato.size(), figura.size());
    }
}

// The values fit a straight line: red falls by i/4 and green by i/8 from 255, while blue stays.
// Band 2 gives red 254.5, which becomes 254, and band 6 gives 253.5, which also becomes 254.
// Rounding halves up would fail on the first, cutting off the fraction on the second. Band 256
// reaches the end colour, 255 - 64 = 191 and 255 - 32 = 223.
TEST(Background, BandsGoFromWhiteToTheWorkspaceColourRoundingHalvesToEven) {
    const struct {
        int i;
        QColor colore;
    } cases[] = {
        {0, QColor(255, 255, 255)}, {2, QColor(254, 255, 255)},  {4, QColor(254, 254, 255)},
        {6, QColor(254, 254, 255)}, {10, QColor(252, 254, 255)}, {256, QColor(191, 223, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::Sfondo::coloreBanda(c.i), c.colore) << c.i;
}

} // namespace
