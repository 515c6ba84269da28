#pragma once
// A main window on a temporary company, started the way the program starts, with scripted dialogs.

#include "Contabilita/FinestreProgramma.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/General.h"
#include "Contabilita/shell/SchedaArchivio.h"
#include "Globale/FinestraFiglia.h"
#include "Globale/Globale.h"
#include "Globale/Start.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

// Readable QString values in test failures (one definition for every test helper that offers it).
#ifndef VORELTA_TEST_QSTRING_PRINTTO
#define VORELTA_TEST_QSTRING_PRINTTO
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace shell_test {

// A master-data window as the shared procedures see it: it records what they did to it.
class FinestraArchivio final : public QWidget, public shell::SchedaArchivio {
public:
    explicit FinestraArchivio(const QString& nome) {
        setObjectName(nome);
        setWindowTitle(QStringLiteral("Archivio ") + nome);
        auto* layout = new QVBoxLayout(this);
        tab1 = new QTabWidget(this);
        tab1->setObjectName(QStringLiteral("SSTab1"));
        for (int i = 0; i < 3; ++i)
            tab1->addTab(new QWidget, QString::number(i));
        tab1->setCurrentIndex(2);
        layout->addWidget(tab1);
        tab2 = new QWidget(this);
        tab2->setObjectName(QStringLiteral("SSTab2"));
        tab2->hide();
        layout->addWidget(tab2);
        rt1 = new QLineEdit(this);
        rt1->setObjectName(QStringLiteral("Rt1"));
        layout->addWidget(rt1);
        auto* riva = new QLineEdit(this);
        riva->setObjectName(QStringLiteral("RivaX"));
        layout->addWidget(riva);
        auto* cfp = new QLineEdit(QStringLiteral("C"), this);
        cfp->setObjectName(QStringLiteral("CFP"));
        layout->addWidget(cfp);
    }
    QTabWidget* SSTab1() override { return tab1; }
    QWidget* SSTab2() override { return tab2; }
    QWidget* Rt1() override { return rt1; }
    void Apri_Click() override {
        aperture.append(rt1->text());
        paginaAllApertura = tab1->currentIndex();
    }

    QTabWidget* tab1;
    QWidget* tab2;
    QLineEdit* rt1;
    QStringList aperture;
    int paginaAllApertura = -1;
};

// A look-up window that picks one code as soon as it opens.
class RicercaFissa final : public shell::FATT::FinestraVis {
public:
    RicercaFissa(QWidget* parent, QString scelta) : shell::FATT::FinestraVis(parent), scelta_(std::move(scelta)) {}
    int exec() override { return Accepted; }
    QVariant Scelto() const override { return scelta_; }

private:
    QString scelta_;
};

// A window that stands in for the document window: the fields and tabs that other windows fill to open a document.
class FintaFattureCli final : public quendal::FinestraFiglia {
public:
    explicit FintaFattureCli(Globale& ge) : FinestraFiglia(ge, 50) {
        setObjectName(QStringLiteral("FattureCli"));
        for (const char* nome : {"xTipoDoc", "Rt1"})
            (new QLineEdit(this))->setObjectName(QLatin1String(nome));
        for (const char* nome : {"SSTab1", "SSTab2"}) {
            auto* t = new QTabWidget(this);
            t->setObjectName(QLatin1String(nome));
            t->addTab(new QWidget, QStringLiteral("elenco"));
            t->addTab(new QWidget, QStringLiteral("documento"));
        }
    }
};

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(testing_support::TempCompany::Options o = {}) : company(std::move(o)) {}

    void SetUp() override {
        general = nuovoGeneral();
        general->show();
    }
    void TearDown() override {
        general.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Started as the program starts, but straight into the default company and without the login window.
    std::unique_ptr<shell::General> nuovoGeneral() {
        auto g = std::make_unique<shell::General>(ge);
        RegistraFinestre(*g, ge);
        g->setAvvio([this](shell::General& frm) {
            return quendal::Start(ge, QStringLiteral("Contabilita"), &frm, true, false, true, true,
                                  QCoreApplication::applicationDirPath());
        });
        return g;
    }

    // Started, with the main window as large as a 1366x768 screen allows.
    void caricaSuSchermoPiccolo() {
        ASSERT_TRUE(general->Carica());
        general->showNormal();
        general->setGeometry(0, 0, 1366, 768);
        QCoreApplication::processEvents();
    }

    // Registers a window class whose instances are recording master-data windows.
    void registra(const QString& nome) {
        general->registraFinestra(nome, [nome] { return new FinestraArchivio(nome); });
    }
    FinestraArchivio* aperta(const QString& nome) { return dynamic_cast<FinestraArchivio*>(ge.FormAperta(nome)); }
    // The program's windows, besides the background window.
    QStringList finestre() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList out;
        for (QMdiSubWindow* sw : general->mdiArea()->subWindowList())
            if (sw->widget() && !sw->isHidden() && sw->widget()->objectName() != QLatin1String("Sfondo"))
                out << sw->widget()->objectName();
        return out;
    }

    testing_support::TempCompany company;
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    std::unique_ptr<shell::General> general;
};

} // namespace shell_test
