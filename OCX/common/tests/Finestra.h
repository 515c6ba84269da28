#pragma once
// What the field-control tests share: a shown, active window to put fields on, a plain entry to move to, a small
// database of codes, scripted dialogs, and typing and leaving as a user does.

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TempCompany.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class FinestraTest : public ::testing::Test {
protected:
    void SetUp() override {
        MEngine::setSessionPassword({});
        frm = std::make_unique<QWidget>();
        frm->setObjectName(QStringLiteral("Frm"));
        layout = new QVBoxLayout(frm.get());
    }
    void TearDown() override { frm.reset(); }

    // Adds the entry the tests move to, shows the window and makes it the active one, so that focus moves for real.
    void mostra() {
        altro = new QLineEdit(frm.get());
        altro->setObjectName(QStringLiteral("Altro"));
        layout->addWidget(altro);
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    // A database with a table of codes as the look-ups read them.
    QString database(const QString& name = QStringLiteral("Codici.mdb")) {
        const QString p = company.workDir() + QLatin1Char('/') + name;
        MEngine e;
        EXPECT_TRUE(e.MCreateDatabase(p));
        auto db = e.OpenDatabase(p);
        db->Execute(QStringLiteral("CREATE TABLE CodiciIva (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                   "Descrizione TEXT(60) COLLATE NOCASE, Perc INTEGER, Note MEMO COLLATE NOCASE)"));
        const QVariantList righe[] = {
            {QStringLiteral("22"), QStringLiteral("Iva 22%"), 22, QStringLiteral("ordinaria")},
            {QStringLiteral("4"), QStringLiteral("Iva 4%"), 4, QStringLiteral("minima")},
            {QStringLiteral("ES15"), QStringLiteral("Esente art. 15"), 0, QString()}};
        for (const auto& r : righe)
            db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc, Note) VALUES (?, ?, ?, ?)"), r);
        db->mClose();
        return p;
    }

    // Types into the field's entry as a user does: the entry takes the focus first.
    static void scrive(QWidget* entry, const QString& text) {
        entry->setFocus(Qt::TabFocusReason);
        testing_support::type(entry, text, testing_support::Leave::Stay);
    }
    // Leaves the entry with Tab and lets a refused exit take its focus back.
    static void esce(QWidget* entry) {
        QTest::keyClick(entry, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    static QWidget* fuoco() { return QApplication::focusWidget(); }

    testing_support::TempCompany company; // the working folder and the private scratch folder
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> frm;
    QVBoxLayout* layout = nullptr;
    QLineEdit* altro = nullptr;
};
