// Users and rights: the password records of UT, the company login, the program login and the menu rights.
#include "Globale/tests/StartFixture.h"

#include "Globale/AbUtenti.h"
#include "Globale/Cripta.h"
#include "Globale/DirittiMenu.h"
#include "Globale/Login.h"
#include "Globale/SelezioneArchivi.h"
#include "platform/IniFile.h"
#include "testing/FastPasswordHashing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

using start_test::StartFixture;

// The hash text carries its own cost, so both hashes verify whatever cost is in force at that
// moment. The cost is a setting of the whole program: the one found at the start is put back, or
// later tests would hash at the last one set here.
TEST(CriptaUt, TheProgramHashesAtTheInteractiveCostAndAnyHashVerifiesAtItsOwn) {
    const quendal::CostoHash prima = quendal::CostoHashCorrente();
    quendal::ImpostaCostoHash(quendal::CostoHash::Interattivo);
    const QString lento = quendal::HashPassword(QStringLiteral("segreta"));
    quendal::ImpostaCostoHash(quendal::CostoHash::Minimo);
    const QString rapido = quendal::HashPassword(QStringLiteral("segreta"));
    quendal::ImpostaCostoHash(prima);
    EXPECT_TRUE(lento.contains(QStringLiteral("$m=65536,t=2,"))) << lento.toStdString();
    EXPECT_TRUE(rapido.contains(QStringLiteral("$m=8,t=1,"))) << rapido.toStdString();
    for (const QString& h : {lento, rapido}) {
        EXPECT_TRUE(quendal::VerificaPassword(h, QStringLiteral("segreta")));
        EXPECT_FALSE(quendal::VerificaPassword(h, QStringLiteral("Segreta")));
    }
}

// CriptaUt ties the stored record to the user name, the password, the level and the administrator
// mark, so a change to any one of them in the table makes VerificaUt refuse. The name is compared
// without regard to case, the password with it.
TEST(CriptaUt, AcceptsOnlyThePasswordWithTheValuesItWasStoredWith) {
    const QString pw = quendal::CriptaUt(QStringLiteral("Mario"), QStringLiteral("segreta"), 30, false);
    // Both users have the same password, so the copied-record case can be refused only because of
    // the name.
    const QString pwAmm = quendal::CriptaUt(QStringLiteral("Anna"), QStringLiteral("segreta"), 99, true);
    EXPECT_FALSE(pw.contains(QStringLiteral("segreta")));
    // `pw`, `dir` and `am` are what the user's row would contain, which is not necessarily what
    // CriptaUt was given. That difference is what most of the refused cases test.
    struct {
        const char* caso;
        QString utente, password, pw, dir, am;
        int livello; // -1: refused
    } casi[] = {
        {"right", "Mario", "segreta", pw, "30", "", 30},
        {"name in another case", "MARIO", "segreta", pw, "30", "", 30},
        {"wrong password", "Mario", "Segreta", pw, "30", "", -1},
        {"empty password", "Mario", "", pw, "30", "", -1},
        {"level raised in the table", "Mario", "segreta", pw, "99", "", -1},
        {"administrator mark added", "Mario", "segreta", pw, "30", "1", -1},
        {"another user's record copied", "Mario", "segreta", pwAmm, "99", "1", -1},
        {"administrator", "Anna", "segreta", pwAmm, "99", "1", 99},
        {"administrator mark removed", "Anna", "segreta", pwAmm, "99", "", -1},
        {"level not a number", "Mario", "segreta", pw, "trenta", "", -1},
        {"password kept in clear", "Mario", "segreta", "segreta", "30", "", -1},
        {"empty record", "Mario", "segreta", "", "30", "", -1},
    };
    for (const auto& c : casi) {
        // A refusal returns no value, shown as -1 so that one comparison covers both outcomes.
        const auto v = quendal::VerificaUt(c.utente, c.password, c.pw, c.dir, c.am);
        EXPECT_EQ(v ? v->livello : -1, c.livello) << c.caso;
    }
}

// ---- company login

class LoginDitta : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        comeDopoAvvio();
    }
    bool apre() { return quendal::ApriDitta(ge, company->name(), {}); }
};

// Diritti starts at 30 so that the 99 is seen to come from the opening. UtenteVorelta keeps its
// value, because with no users there is no name to put there.
TEST_F(LoginDitta, WithNoUsersEverybodyHasEveryRightAndNobodyIsAsked) {
    ge.Diritti = 30;
    ge.UtenteVorelta = QStringLiteral("nessuno");
    ASSERT_TRUE(apre());
    EXPECT_EQ(ge.Diritti, 99);
    EXPECT_EQ(ge.UtenteVorelta, QStringLiteral("nessuno"));
    EXPECT_EQ(ge.DittaCorrente, company->name());
}

// One login attempt against the users that ChecksTheUserAgainstUT adds; `caso` only labels a
// failure.
struct CasoLogin {
    const char* caso;
    const char* utente;
    const char* password;
    bool entra;
};

// LoginDitta is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LoginDittaUtenti : public LoginDitta, public ::testing::WithParamInterface<CasoLogin> {};

TEST_P(LoginDittaUtenti, ChecksTheUserAgainstUT) {
    const CasoLogin c = GetParam();
    aggiungeUtente(QStringLiteral("Anna"), quendal::CriptaUt(QStringLiteral("Anna"), QStringLiteral("a1"), 99, true),
                   QStringLiteral("99"), QStringLiteral("1"));
    aggiungeUtente(QStringLiteral("O'Brien"),
                   quendal::CriptaUt(QStringLiteral("O'Brien"), QStringLiteral("ob"), 50, false), QStringLiteral("50"),
                   {});
    // Level 30 when stored, raised to 99 by editing the table afterwards.
    aggiungeUtente(QStringLiteral("Furbo"), quendal::CriptaUt(QStringLiteral("Furbo"), QStringLiteral("f"), 30, false),
                   QStringLiteral("99"), {});
    // Known starting values, so that after a refusal the checks can tell that nothing was set.
    ge.Diritti = 0;
    ge.UtenteVorelta.clear();

    // Prepared before apre(), because ApriDitta does not return while its modal window is open;
    // the function given here plays the user inside it.
    alModale(QStringLiteral("LoginDitta"), [&](QDialog* d) {
        scrive(d, "Utente", QString::fromUtf8(c.utente));
        scrive(d, "Password", QString::fromUtf8(c.password));
        clicca(d, "Entra");
        // An accepted login closes the window by itself. A refused one leaves it open for another
        // try, and the test has to close it or the opening would never return.
        if (d->isVisible()) {
            // Refused: the password box is emptied, never shown back.
            EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("Password"))->text().isEmpty());
            clicca(d, "Chiudi");
        }
    });
    if (!c.entra)
        dialogs.expectMessage(QStringLiteral("utente o password errata"));

    EXPECT_EQ(apre(), c.entra) << c.caso;
    if (c.entra) {
        EXPECT_EQ(ge.DittaCorrente, company->name());
    } else {
        // A refused login must leave the rights, the user, the current company and its ini path as
        // they were before.
        EXPECT_EQ(ge.Diritti, 0);
        EXPECT_TRUE(ge.UtenteVorelta.isEmpty());
        EXPECT_TRUE(ge.DittaCorrente.isEmpty());
        EXPECT_TRUE(ge.dbx.isEmpty());
    }
}

// The two names with a quote belong together: one is a real user and must be found, the other must
// be taken as a plain name that nobody has. "Furbo" has the right password, but his record was
// made for level 30 while the table says 99.
INSTANTIATE_TEST_SUITE_P(, LoginDittaUtenti,
                         ::testing::Values(CasoLogin{"administrator", "Anna", "a1", true},
                                           CasoLogin{"name with a quote", "O'Brien", "ob", true},
                                           CasoLogin{"wrong password", "Anna", "A1", false},
                                           CasoLogin{"unknown user", "Ugo", "a1", false},
                                           CasoLogin{"quote that would widen a query", "' OR '1'='1", "a1", false},
                                           CasoLogin{"level edited in the table", "Furbo", "f", false}));

// The level must come from the user's record: 50 here, and not the 99 given when a company has no
// users.
TEST_F(LoginDitta, TheLevelInForceIsTheUsersOwn) {
    aggiungeUtente(QStringLiteral("O'Brien"),
                   quendal::CriptaUt(QStringLiteral("O'Brien"), QStringLiteral("ob"), 50, false), QStringLiteral("50"),
                   {});
    alModale(QStringLiteral("LoginDitta"), [&](QDialog* d) {
        scrive(d, "Utente", QStringLiteral("o'brien"));
        scrive(d, "Password", QStringLiteral("ob"));
        clicca(d, "Entra");
    });
    ASSERT_TRUE(apre());
    EXPECT_EQ(ge.Diritti, 50);
    EXPECT_EQ(ge.UtenteVorelta, QStringLiteral("O'Brien")); // as stored, whatever case was typed
}

// A level-30 user here, administrator of a second company whose due-date file is damaged: the failed opening of the
// second puts back all he had here, the administrator mark included.
TEST_F(LoginDitta, AnOpeningThatFailsAfterTheLoginPutsTheWholeLoginStateBack) {
    // Added before the files are copied, so that the user exists in both companies and the UPDATE
    // below finds his row in Beta.
    aggiungeUtente(QStringLiteral("ugo"), quendal::CriptaUt(QStringLiteral("ugo"), QStringLiteral("u1"), 30, false),
                   QStringLiteral("30"), {});
    const QString beta = company->workDir() + QStringLiteral("/Beta");
    ASSERT_TRUE(QDir().mkpath(beta));
    for (const QString& f : {company->accountingDbPath(), company->dueDateDbPath()})
        ASSERT_TRUE(QFile::copy(f, beta + QLatin1Char('/') + QFileInfo(f).fileName()));
    ASSERT_TRUE(QFile::copy(company->companyIniPath(), company->programIniDir() + QStringLiteral("/Beta.ini")));
    {
        auto db = ge.E().OpenDatabase(beta + QStringLiteral("/Cont32.mdb"));
        // The record is made with the same level and mark that go into Dir and am; otherwise the
        // login to Beta would be refused and the later failure never reached.
        db->Execute(QStringLiteral("UPDATE UT SET Pw = ?, Dir = '99', am = '1' WHERE Ut = 'ugo'"),
                    {quendal::CriptaUt(QStringLiteral("ugo"), QStringLiteral("u2"), 99, true)});
        db->mClose();
    }
    // Cuts the copied file down to 1024 bytes. The accounting database of Beta stays whole, so the
    // login succeeds and the opening fails only after it.
    QFile scadenze(beta + QStringLiteral("/Scad32.mdb"));
    ASSERT_TRUE(scadenze.resize(1024));

    // Prepares the answer to the next login window, so it is called before each opening. The
    // password is captured by value because the inner function runs after this one has returned.
    const auto accede = [&](const char* password) {
        alModale(QStringLiteral("LoginDitta"), [password](QDialog* d) {
            scrive(d, "Utente", QStringLiteral("ugo"));
            scrive(d, "Password", QString::fromLatin1(password));
            clicca(d, "Entra");
        });
    };
    accede("u1");
    ASSERT_TRUE(apre());
    ASSERT_EQ(ge.Diritti, 30);
    // Taken after the first company is open: this is the state that the failed opening must bring
    // back.
    const quendal::StatoAccesso prima = ge.statoAccesso();

    accede("u2");
    dialogs.expectMessage(QStringLiteral("è danneggiato"));
    EXPECT_FALSE(quendal::ApriDitta(ge, QStringLiteral("Beta"), {}));
    // Beta's record makes the user an administrator, so a true here would be a right carried over
    // from a company that did not open.
    EXPECT_FALSE(ge.UtenteAmministratore);
    EXPECT_TRUE(ge.statoAccesso() == prima);
    EXPECT_FALSE(ge.AmministratoreDittaAperta());
}

// ---- program login and menu rights

class DirittiMenu : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        comeDopoAvvio();
        cartella = quendal::CartellaUtenti(ge);
        ASSERT_FALSE(cartella.isEmpty());
    }
    // Plays one attempt in the program login and returns the rights read, or no value when
    // refused. After a refusal the window is still open and is closed here so that MostraLogin can
    // return. Capturing by reference is enough, since the window runs within this call.
    std::optional<quendal::DirittiMenu> login(const QString& utente, const QString& password) {
        alModale(QStringLiteral("Login"), [&](QDialog* d) {
            scrive(d, "Utente", utente);
            scrive(d, "Password", password);
            clicca(d, "Entra");
            if (d->isVisible())
                clicca(d, "Chiudi");
        });
        return quendal::MostraLogin(ge);
    }
    QString cartella;
};

// Names are written in mixed case throughout, because neither the user code nor the menu names may
// depend on it: saved as "ApreClienti" and "APRECONTI", logged in as "MARIO".
TEST_F(DirittiMenu, TheRightsFileOfTheLoggedUserEnablesTheMenu) {
    ASSERT_TRUE(
        quendal::SalvaDirittiMenu(cartella, QStringLiteral("mario"), QStringLiteral("pw"),
                                  {{QStringLiteral("ApreClienti"), true}, {QStringLiteral("APRECONTI"), false}}));
    // Named by the code, and no trace of the password in the folder.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("mario.ini")});
    QFile f(cartella + QStringLiteral("/mario.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("=pw"));

    // Everything starts enabled, so an entry found disabled afterwards was disabled by
    // AbilitaUtente.
    for (QAction* a : frame.azioni)
        a->setEnabled(true);
    const auto d = login(QStringLiteral("MARIO"), QStringLiteral("pw"));
    ASSERT_TRUE(d.has_value());
    // The login only returns the rights; this call applies them to the menu.
    quendal::AbilitaUtente(ge, *d);
    EXPECT_EQ(ge.UtenteVorelta, QStringLiteral("mario"));
    EXPECT_TRUE(frame.azione(QStringLiteral("ApreClienti"))->isEnabled());
    EXPECT_FALSE(frame.azione(QStringLiteral("apreConti"))->isEnabled());
    EXPECT_FALSE(frame.azione(QStringLiteral("APREFATTURE"))->isEnabled());  // missing key
    EXPECT_FALSE(frame.azione(QStringLiteral("apreabutenti"))->isEnabled()); // a right like the others
}

// The rights are signed together with the user's file, so changing a value or adding a key by hand
// makes even the right password fail. The user sees the same message in each case, which does not
// tell whether the name or the password was wrong.
TEST_F(DirittiMenu, ALoginIsRefusedWithAWrongPasswordOrAnEditedFile) {
    ASSERT_TRUE(
        quendal::SalvaDirittiMenu(cartella, QStringLiteral("mario"), QStringLiteral("pw"),
                                  {{QStringLiteral("APRECLIENTI"), true}, {QStringLiteral("APRECONTI"), false}}));
    // `prima` is the change made to the saved file just before the login; the first three cases
    // leave it alone.
    struct {
        const char* caso;
        const char* utente;
        const char* password;
        std::function<void()> prima;
    } casi[] = {
        {"wrong password", "mario", "PW", [] {}},
        {"no such user", "luigi", "pw", [] {}},
        {"path out of the folder", "../Contabilita/Ini/Ini", "pw", [] {}},
        {"right enabled by hand", "mario", "pw",
         [&] {
             platform::IniFile(cartella + QStringLiteral("/mario.ini"))
                 .write(QStringLiteral("password"), QStringLiteral("APRECONTI"), QStringLiteral("1"));
         }},
        {"right added by hand", "mario", "pw",
         [&] {
             // APREFATTURE is not among the saved rights, so this checks that a key too many is
             // noticed, and not only a changed value.
             platform::IniFile(cartella + QStringLiteral("/mario.ini"))
                 .write(QStringLiteral("password"), QStringLiteral("APREFATTURE"), QStringLiteral("1"));
         }},
    };
    for (const auto& c : casi) {
        // Saved anew for each case: a file left edited by one case would make the next one fail
        // for the wrong reason.
        ASSERT_TRUE(
            quendal::SalvaDirittiMenu(cartella, QStringLiteral("mario"), QStringLiteral("pw"),
                                      {{QStringLiteral("APRECLIENTI"), true}, {QStringLiteral("APRECONTI"), false}}));
        c.prima();
        dialogs.expectMessage(QStringLiteral("utente o password errata"));
        EXPECT_FALSE(login(QString::fromLatin1(c.utente), QString::fromLatin1(c.password)).has_value()) << c.caso;
    }
}

TEST_F(DirittiMenu, WithNoUserEveryEntryIsEnabled) {
    // A file of an older installation, named by a password and unsigned, defines no user.
    ASSERT_TRUE(platform::IniFile(cartella + QStringLiteral("/Drosil.ini"))
                    .write(QStringLiteral("password"), QStringLiteral("APRECLIENTI"), QStringLiteral("0")));
    // Everything starts disabled, the opposite of the test above, so that AbilitaUtente has to
    // enable each entry.
    for (QAction* a : frame.azioni)
        a->setEnabled(false);
    const auto d = login(QStringLiteral("chiunque"), {});
    ASSERT_TRUE(d.has_value());
    quendal::AbilitaUtente(ge, *d);
    for (QAction* a : frame.azioni)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// The number at the start of the text counts and must be exactly 1: "01", "1.0" and "1 si" enable,
// while "11" and "1.5" do not. A comparison with the text "1" would refuse the first three.
TEST(VoceAbilitata, ReadsTheValueAsANumber) {
    struct {
        const char* valore;
        bool abilitata;
    } casi[] = {{"1", true},  {" 1", true}, {"01", true},  {"1.0", true}, {"1 si", true}, {"", false},
                {"0", false}, {"2", false}, {"11", false}, {"si", false}, {"-1", false},  {"1.5", false}};
    for (const auto& c : casi)
        EXPECT_EQ(quendal::VoceAbilitata(QString::fromLatin1(c.valore)), c.abilitata) << c.valore;
}

// The user being edited is also the one logged in, so saving must change his menu at once, without
// a new login.
TEST_F(DirittiMenu, TheEditorSavesASignedFileAndAppliesTheLoggedUsersOwnRights) {
    ge.UtenteVorelta = QStringLiteral("mario");
    ge.Diritti = 99;
    alModale(QStringLiteral("AbUtenti"), [&](QDialog* d) {
        scrive(d, "Codice", QStringLiteral("mario"));
        auto* voci = d->findChild<QListWidget*>(QStringLiteral("Voci"));
        // Each item keeps its menu name in UserRole. Both states are set explicitly, so the result
        // does not depend on how the list was filled.
        for (int i = 0; i < voci->count(); ++i)
            voci->item(i)->setCheckState(voci->item(i)->data(Qt::UserRole).toString() == QStringLiteral("APRECONTI")
                                             ? Qt::Checked
                                             : Qt::Unchecked);
        scrive(d, "Pw1", QStringLiteral("nuova"));
        scrive(d, "Pw2", QStringLiteral("diversa"));
        // The two passwords differ, so this save is refused with the message expected below and
        // the window stays open for the second try.
        clicca(d, "Salva");
        scrive(d, "Pw1", QStringLiteral("nuova"));
        scrive(d, "Pw2", QStringLiteral("nuova"));
        clicca(d, "Salva");
        clicca(d, "Chiudi");
    });
    // Registered before AbUtenti runs, although the window's actions are written above; they are
    // carried out only once it is open.
    dialogs.expectMessage(QStringLiteral("impostare la medesima password in entrambe le caselle"));
    quendal::AbUtenti(ge);

    // Read back from the folder with the new password, which shows that the file was written and
    // its signature holds.
    const auto d = quendal::VerificaDirittiMenu(cartella, QStringLiteral("mario"), QStringLiteral("nuova"));
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(quendal::VoceAbilitata(d->voci.value(QStringLiteral("APRECONTI"))));
    EXPECT_FALSE(quendal::VoceAbilitata(d->voci.value(QStringLiteral("APRECLIENTI"))));
    EXPECT_TRUE(frame.azione(QStringLiteral("apreConti"))->isEnabled());
    EXPECT_FALSE(frame.azione(QStringLiteral("ApreClienti"))->isEnabled());
}

// No window is prepared here: at level 50 the editor must stop at the message, and the folder must
// still define no user afterwards.
TEST_F(DirittiMenu, TheEditorIsRefusedBelowLevel99) {
    ge.UtenteVorelta = QStringLiteral("ugo");
    ge.Diritti = 50;
    dialogs.expectMessage(QStringLiteral("l'utente ugo non ha i diritti per questa operazione"));
    quendal::AbUtenti(ge);
    EXPECT_TRUE(quendal::UtentiMenu(cartella).isEmpty());
}

} // namespace
