// Getting into the program: a login or a company choice that does not go through leaves no window that works.
#include "ShellFixture.h"

#include "Contabilita/shell/MenuGenerale.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Cripta.h"
#include "Globale/DirittiMenu.h"
#include "testing/FastPasswordHashing.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using shell_test::ShellTest;

// One step of the start: the modal window it answers and what it does there.
struct Passo {
    const char* finestra;
    const char* utente; // typed into "Utente" and "Password" when not null
    // Read only when utente is not null; otherwise the step just clicks.
    const char* password;
    const char* bottone;
};

// Runs the real start sequence while a timer plays the user, since Carica does not return as long
// as a modal window is open. The program user mario and the company user Anna are separate, each
// with a password of their own.
class Accesso : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The program start as the program runs it: login window, then the company list.
        general->setAvvio([this](shell::General& frm) {
            return quendal::Start(ge, QStringLiteral("Contabilita"), &frm, false, true, true, true,
                                  QCoreApplication::applicationDirPath());
        });
        ASSERT_TRUE(quendal::SalvaDirittiMenu(company.usersDir(), QStringLiteral("mario"), QStringLiteral("pw"),
                                              {{QStringLiteral("APRECLIENTI"), true}}));
        auto db = ge.E().OpenDatabase(company.accountingDbPath());
        // The hash is bound to level and mark, so the 99 and true given to CriptaUt must match the
        // Dir and am stored beside it.
        db->Execute(QStringLiteral("INSERT INTO UT (Ut, Pw, Dir, am) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("Anna"), quendal::CriptaUt(QStringLiteral("Anna"), QStringLiteral("a1"), 99, true),
                     QStringLiteral("99"), QStringLiteral("1")});
        db->mClose();
    }
    void TearDown() override {
        timer.stop();
        // Held by the class and not by an object, so it would outlast this test.
        MEngine::setSessionPassword({});
        ShellTest::TearDown();
    }

    // Answers the start's modal windows in order; any other modal window is recorded and closed.
    void risponde(std::vector<Passo> passi) {
        passi_ = std::move(passi);
        // A second call in the same test would otherwise add another handler, and each tick would
        // be handled twice.
        QObject::disconnect(&timer, &QTimer::timeout, nullptr, nullptr);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // Windows must come in the order of the steps. An unexpected one is rejected, since
            // left open it would block the start for ever, and its name stays in altreFinestre for
            // the test to check.
            if (passi_.empty() || d->objectName() != QLatin1String(passi_.front().finestra)) {
                altreFinestre << d->objectName();
                d->reject();
                return;
            }
            // A copy, because the erase below destroys the element. With the step removed before
            // the click, the next window is already compared with the next step.
            const Passo p = passi_.front();
            passi_.erase(passi_.begin());
            if (p.utente) {
                d->findChild<QLineEdit*>(QStringLiteral("Utente"))->setText(QString::fromUtf8(p.utente));
                d->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QString::fromUtf8(p.password));
            }
            // Clicked once this tick is over, and the ticks go on after it: a window the click opens is answered
            // by them.
            timer.stop();
            QMetaObject::invokeMethod(d->findChild<QPushButton*>(QString::fromLatin1(p.bottone)), &QPushButton::click,
                                      Qt::QueuedConnection);
            // Posted after the click. If the click opens a modal window, that window's own event
            // loop delivers this start, so the ticks resume although click has not yet returned.
            QMetaObject::invokeMethod(&timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        });
        timer.start();
    }

    QTimer timer;
    std::vector<Passo> passi_;
    QStringList altreFinestre;
};

// Breaks off the start at the program login, at the company list and at the company login. Leaving
// the company login leads back to the company list, which is why those cases end with its Annulla.
TEST_F(Accesso, AStartThatDoesNotGoThroughLeavesNoWindowThatWorks) {
    // The wrong passwords below, PW and A1, differ from the right ones only in case, and that must
    // be enough for a refusal.
    const Passo programmaEntra{"Login", "mario", "pw", "Entra"};
    const Passo dittaConferma{"SelezioneArchivi", nullptr, nullptr, "Conferma"};
    const Passo dittaAnnulla{"SelezioneArchivi", nullptr, nullptr, "Annulla"};
    const struct {
        const char* caso;
        std::vector<Passo> passi;
        int rifiuti; // "utente o password errata" shown
    } casi[] = {
        {"program login closed", {{"Login", nullptr, nullptr, "Chiudi"}}, 0},
        {"wrong program password", {{"Login", "mario", "PW", "Entra"}, {"Login", nullptr, nullptr, "Chiudi"}}, 1},
        {"empty program user", {{"Login", "", "", "Entra"}, {"Login", nullptr, nullptr, "Chiudi"}}, 1},
        {"company list cancelled", {programmaEntra, dittaAnnulla}, 0},
        {"wrong company password, then the list cancelled",
         {programmaEntra,
          dittaConferma,
          {"LoginDitta", "Anna", "A1", "Entra"},
          {"LoginDitta", nullptr, nullptr, "Chiudi"},
          dittaAnnulla},
         1},
        {"empty company user, then the list cancelled",
         {programmaEntra,
          dittaConferma,
          {"LoginDitta", "", "", "Entra"},
          {"LoginDitta", nullptr, nullptr, "Chiudi"},
          dittaAnnulla},
         1},
        {"company login closed, then the list cancelled",
         {programmaEntra, dittaConferma, {"LoginDitta", nullptr, nullptr, "Chiudi"}, dittaAnnulla},
         0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each case gets a fresh main window, so the start has to be set on it again.
        general = nuovoGeneral();
        general->setAvvio([this](shell::General& frm) {
            return quendal::Start(ge, QStringLiteral("Contabilita"), &frm, false, true, true, true,
                                  QCoreApplication::applicationDirPath());
        });
        // One message is expected for each refused login; closing or cancelling expects none.
        for (int i = 0; i < c.rifiuti; ++i)
            dialogs.expectMessage(QStringLiteral("utente o password errata"));
        risponde(c.passi);
        EXPECT_FALSE(general->Carica());
        timer.stop();
        EXPECT_TRUE(passi_.empty()) << "start ended before its windows were answered";
        EXPECT_EQ(general->windowTitle(), QStringLiteral("Generico"));
        // In the later cases mario has already entered, yet without a company there is no level.
        // The cases share ge, so a value left by one would also show in the next.
        EXPECT_EQ(ge.Diritti, 0);
        EXPECT_TRUE(ge.dbx.isEmpty());

        // Were the window shown anyway, none of its entries would open anything.
        risponde({});
        for (const shell::MenuGenerale::Voce& v : shell::MenuGenerale::voci())
            if (v.azione != shell::MenuGenerale::Azione::SelezioneArchivi)
                general->Clicca(v.nome);
        timer.stop();
        EXPECT_TRUE(finestre().isEmpty()) << finestre().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(altreFinestre.isEmpty()) << altreFinestre.join(QLatin1Char(' ')).toStdString();
        // The list also holds unexpected windows met during the start; clearing it keeps one
        // case's failure out of the next.
        altreFinestre.clear();
    }
}

// Two sets of rights meet here: the level 99 comes from Anna's row in UT, while the enabled
// entries follow the menu rights saved for mario, who was granted only APRECLIENTI. ApreConti
// therefore stays disabled despite the 99.
TEST_F(Accesso, BothLoginsGoneThroughOpenTheCompanyWithTheUsersLevel) {
    risponde({{"Login", "mario", "pw", "Entra"},
              {"SelezioneArchivi", nullptr, nullptr, "Conferma"},
              {"LoginDitta", "Anna", "a1", "Entra"}});
    ASSERT_TRUE(general->Carica());
    EXPECT_EQ(general->windowTitle(), company.name());
    EXPECT_EQ(ge.Diritti, 99);
    EXPECT_EQ(ge.UtenteVorelta, QStringLiteral("Anna"));
    EXPECT_TRUE(general->voce(QStringLiteral("ApreClienti"))->isEnabled());
    EXPECT_FALSE(general->voce(QStringLiteral("ApreConti"))->isEnabled());
}

} // namespace
