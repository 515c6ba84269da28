/*
 * Builds the surroundings a start-up test needs: a main window of real widgets, a temporary
 * company and timers that answer modal windows while the call under test is still blocked in them.
 * Frame hands its widgets out through the MainFrame interface and keeps the texts it is given, so
 * a test can read them back. SetUp installs a launcher that records paths in avviati, and TearDown
 * removes it. A test arms alModale before the call that opens the window, because a modal call
 * returns only after its window closes.
 */
#pragma once
// A main window, a working folder with one company and a way to answer the modal windows of start-up.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"
#include "Globale/Start.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"
#include "testing/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace start_test {

// The widgets take main as parent in their initialisers, so main must stay declared before them;
// it also deletes them, and the raw pointers here own nothing.
class Frame final : public quendal::MainFrame {
public:
    Frame() {
        main.setWindowTitle(QStringLiteral("Generico"));
        main.setCentralWidget(area);
        bar = main.statusBar();
        tb = main.addToolBar(QStringLiteral("Toolbar1"));
        for (const char* nome : {"ApreClienti", "apreConti", "APREFATTURE", "apreabutenti"}) {
            auto* a = new QAction(QString::fromLatin1(nome), &main);
            a->setObjectName(QString::fromLatin1(nome));
            azioni << a;
        }
    }
    QWidget* window() override { return &main; }
    QMdiArea* mdiArea() override { return area; }
    QStatusBar* statusbar1() override { return bar; }
    QToolBar* toolbar1() override { return tb; }
    QComboBox* anno() override { return annoBox; }
    QScrollBar* vscroll1() override { return scroll; }
    void setValuta(const QString& t) override { valuta = t; }
    void setAggiornamento(const QString& t) override { aggiornamento = t; }
    QList<QAction*> apreActions() override { return azioni; }

    // The match is exact, letter case included: "apreConti" finds its action, while "ApreConti"
    // gives nullptr.
    QAction* azione(const QString& nome) const {
        for (QAction* a : azioni)
            if (a->objectName() == nome)
                return a;
        return nullptr;
    }

    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
    QStatusBar* bar = nullptr;
    QToolBar* tb = nullptr;
    QComboBox* annoBox = new QComboBox(&main);
    QScrollBar* scroll = new QScrollBar(&main);
    QList<QAction*> azioni;
    QString valuta;
    QString aggiornamento;
};

class StartFixture : public ::testing::Test {
protected:
    explicit StartFixture(testing_support::TempCompany::Options o = {})
        : company(std::make_unique<testing_support::TempCompany>(std::move(o))) {}

    void SetUp() override {
        // Returning true reports a successful launch though no process runs. The lambda holds this
        // fixture's address, so TearDown has to clear it before the fixture goes.
        quendal::setLauncherForTests([this](const QString& path) {
            avviati << path;
            return true;
        });
        ge.MdiFrm = &frame;
    }
    void TearDown() override {
        for (auto& t : timers)
            t->stop();
        quendal::setLauncherForTests({});
        // The password is set through the class, not an object, so it would otherwise carry over
        // into the next test.
        MEngine::setSessionPassword({});
    }

    // Points Globale at the working folder, as start-up does.
    void comeDopoAvvio() {
        ge.AppName = QStringLiteral("CONTABILITA");
        ge.DirIni = company->programIniDir();
    }

    // Runs `azione` on the modal window named `nome` once it is on the screen.
    void alModale(const QString& nome, std::function<void(QDialog*)> azione) {
        auto t = std::make_unique<QTimer>();
        QTimer* raw = t.get();
        raw->setInterval(5);
        QObject::connect(raw, &QTimer::timeout, raw, [raw, nome, azione] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (w && w->objectName() == nome) {
                // Stopped before azione runs, since azione may let events through and a second
                // tick would then run it again on the same window.
                raw->stop();
                azione(w);
            }
        });
        raw->start();
        // The vector may grow while a timer's own slot is running, when azione calls alModale
        // again; only the pointers move, the timers stay where they are.
        timers.push_back(std::move(t));
    }

    static void scrive(QDialog* d, const char* campo, const QString& testo) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
        ASSERT_NE(e, nullptr) << campo;
        e->setText(testo);
    }
    static void clicca(QDialog* d, const char* bottone) { testing_support::click(d, bottone); }

    // Adds a user to UT through the engine, as the users window would.
    void aggiungeUtente(const QString& nome, const QString& pw, const QString& dir, const QString& am) {
        auto db = ge.E().OpenDatabase(company->accountingDbPath());
        db->Execute(QStringLiteral("INSERT INTO UT (Ut, Pw, Dir, am) VALUES (?, ?, ?, ?)"), {nome, pw, dir, am});
        db->mClose();
    }

    std::unique_ptr<testing_support::TempCompany> company;
    testing_support::ScriptedDialogs dialogs;
    Frame frame;
    Globale ge;
    QStringList avviati;
    std::vector<std::unique_ptr<QTimer>> timers;
};

} // namespace start_test
