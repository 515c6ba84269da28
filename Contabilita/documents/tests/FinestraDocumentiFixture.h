/*
 * Seeds a company's accounting database through SQL, brings the main window to the front and lets
 * tests drive the document window by the names of its controls. A test calls apre and keeps the
 * result in f, since the helpers that press, type and add rows all work through that pointer. The
 * db handle reaches the same database directly, both to seed rows and to read back what a save
 * left. Larger helpers build on smaller ones: a saved invoice is a two-row invoice plus a
 * confirmation. AlModale serves steps that block in a modal dialog, so it has to exist before the
 * step that opens the dialog.
 */
#pragma once
// The document window opened from the menu on a company of one customer, two items, an invoice type and a
// delivery note type, with the keys and look-ups its tests work it by.

#include "Contabilita/documents/FattureCli.h"
#include "Contabilita/shell/ValoreCampo.h"
#include "Contabilita/shell/tests/ShellFixture.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "OCX/Grid/Grid.h"
#include "testing/BuildPaths.h"
#include "testing/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

namespace documents_test {

using documents::FattureCli;

inline const QString kLasciare = QStringLiteral("si vuole chiudere senza salvare i dati inseriti o modificati");

class FinestraDocumenti : public shell_test::ShellTest {
protected:
    // The base class goes first because general, ge and company come from it.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(general->Carica());
        db = ge.E().OpenDatabase(company.accountingDbPath(), &ge);
        // The rows are tied by their codes: FT quotes VAT code 22, account RIC and register V,
        // while DT quotes stock reason VE and no VAT code, account or register. Changing a code
        // here means changing it in each row that quotes it, and in the helpers that type C001,
        // ART1 and ART2.
        for (const char* sql : {
                 "INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('V', 'Vendite', '01', 'IVAV')",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('22', 'Iva 22%', 22, 0)",
                 "INSERT INTO CodiciIva (Cod, Descrizione, Perc, PercInd) VALUES ('10', 'Iva 10%', 10, 0)",
                 "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('RIC', 'Ricavi', 'P')",
                 "INSERT INTO Conti (Cod, Descrizione, CFP) VALUES ('IVAV', 'Iva vendite', 'P')",
                 "INSERT INTO ContiClientiFornitori (Cod, CFP, Descrizione) VALUES ('CLI', 'C', 'Clienti Italia')",
                 "INSERT INTO Clienti (Cod, RagSoc1, Conto) VALUES ('C001', 'Rossi srl', 'CLI')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo, CodIva, Conto) "
                 "VALUES ('ART1', 'Trapano', 'nr', 100, '22', 'RIC')",
                 "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Prezzo, CodIva, Conto) "
                 "VALUES ('ART2', 'Manuale', 'nr', 20, '10', 'RIC')",
                 "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VE', 'Scarico per vendita', 'S')",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, TipoDefault, CodIva, Conto, "
                 "Riva, Copie) VALUES ('FT', 'Fattura differita', 'Fattura', 'FATTURA', 'C', 1, '22', 'RIC', 'V', 1)",
                 "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Fatturo, CausaleMag, Copie) "
                 "VALUES ('DT', 'Documento di trasporto', 'Documento di trasporto', 'BOLLA', 'C', 1, 'VE', 2)",
             })
            db->Execute(QString::fromLatin1(sql));
        // A save prints the document on the shipped templates; the user here leaves the output dialog.
        const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
        // QFile::copy does not overwrite, so a template already present in the company's folder
        // under the same name fails the set-up.
        for (const QString& f : modelli.entryList({QStringLiteral("*.mod")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(modelli.filePath(f), QDir(company.iniDir()).filePath(f)));
        general->setGeometry(0, 0, 1366, 768);
        general->activateWindow();
        // Qt gives no focus widget while no window of the application is active, and premeTasto
        // and scriveQui send their keys to that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(general.get()));
    }
    void TearDown() override {
        // Closed before the base tear-down because the database was opened through ge; the Mdb
        // object itself goes later, with the fixture.
        db->mClose();
        ShellTest::TearDown();
    }

    mpu_test::ScriptedOutput uscita{tamrisk::OutputChoice{}};

    FattureCli* apre() {
        // The click's pending events are run before the look-up, so a window opened from the queue
        // is found too. The result is null when no form of that name is open or it is of another
        // type.
        general->Clicca(QStringLiteral("ApreFattureCli"));
        QCoreApplication::processEvents();
        return dynamic_cast<FattureCli*>(ge.FormAperta(QStringLiteral("FattureCli")));
    }
    void premi(const char* nome) { testing_support::press(f, nome); }
    void digita(const char* nome, const QString& testo) { testing_support::type(f, nome, testo); }
    // A key, or text, where the focus is, as the user gives it.
    static void premeTasto(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCoreApplication::processEvents();
    }
    static void scriveQui(const QString& testo) {
        QTest::keyClicks(QApplication::focusWidget(), testo);
        QCoreApplication::processEvents();
    }
    // The ASSERT leaves only this method if the row panel did not open. A row refused on
    // confirmation keeps the panel visible, which is recorded as a failure while the test carries
    // on.
    void riga(const char* codice, const char* quantita, const char* prezzo) {
        premi("PNuovaRiga");
        ASSERT_TRUE(f->FrameRiga()->isVisible());
        digita("CodiceRiga", QString::fromLatin1(codice));
        digita("Quantita", QString::fromLatin1(quantita));
        digita("Prezzo", QString::fromLatin1(prezzo));
        premi("ConfermaRiga");
        EXPECT_FALSE(f->FrameRiga()->isVisible());
    }
    QVariant primo(const QString& sql) {
        auto rs = db->OpenRecordSet(sql, true);
        // No row gives an invalid QVariant, which toInt() turns into 0, so a test that must tell
        // "no row" from zero has to check isValid(). The value is read before the record set is
        // closed.
        const QVariant v = rs->Eof() ? QVariant() : rs->mFields().Item(0).Value();
        rs->mClose();
        return v;
    }
    // A new invoice for C001 of two rows, 22 % and 10 %, 310,00 in all, not yet saved.
    void fatturaDueRighe() {
        // No type is chosen here, so the window's own proposal is used; FT is the seeded type
        // marked as default. The total comes from 2 x 100 + 3 x 20 = 260 net, plus 44 at 22 % and
        // 6 at 10 %.
        premi("Nuovo");
        ASSERT_TRUE(f->documentoAperto());
        digita("CliFor", QStringLiteral("C001"));
        // The rows page must be in front, because isVisible() in riga is false for a panel on a
        // hidden tab.
        static_cast<QTabWidget*>(f->SSTab2())->setCurrentIndex(1);
        riga("ART1", "2", "100");
        riga("ART2", "3", "20");
    }
    // That invoice saved as number 1.
    void fatturaSalvata() {
        ASSERT_NO_FATAL_FAILURE(fatturaDueRighe());
        // The message is announced before the press that raises it. Its text holds number 1, so
        // this suits a test in which the invoice is the first of its type to be saved.
        dialogs.expectMessage(QStringLiteral("NumDoc 1 memorizzato"));
        premi("Conferma");
        ASSERT_FALSE(f->documentoAperto());
    }
    int righeGriglia() {
        // Zero means either an empty grid or one with no record set yet.
        mRecordSet* rs = f->GrigliaRighe()->Rs();
        return rs ? rs->RecordCount() : 0;
    }
    // An immediate invoice, with its transport page, and a credit note, without it.
    void tipiFatturaENota() {
        db->Execute(QStringLiteral(
            "INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, CodIva, Conto, Riva, Copie, "
            "CausaleMag) VALUES ('FI', 'Fattura immediata', 'Fattura', 'FATTACC', 'C', '22', 'RIC', 'V', 1, 'VE'), "
            "('NC', 'Nota di credito', 'Nota di credito', 'FATTURA', 'C', '22', 'RIC', 'V', 1, '')"));
    }
    // A new document of the type for C001, its customer typed on the header.
    void nuovoDocumento(const char* tipo) {
        // The type is set before Nuovo is pressed, so the document opens with it. If the window
        // refuses to open one, the customer is skipped without a failure, and the test can check
        // the refusal itself.
        auto* campoTipo = f->controllo(QStringLiteral("xTipoDoc"));
        campoTipo->setFocus();
        shell::impostaValoreCampo(campoTipo, QLatin1String(tipo));
        QCoreApplication::processEvents();
        premi("Nuovo");
        if (f->documentoAperto())
            digita("CliFor", QStringLiteral("C001"));
    }
    static std::string dove() { return testing_support::focusPlace(); }

    std::unique_ptr<Mdb> db;
    // Not owned: apre only looks the window up, and the fixture never deletes it.
    FattureCli* f = nullptr;
};

// Works the modal window named `nome` as soon as it shows, once.
class AlModale {
public:
    // A modal dialog holds up the code that opened it but runs its own event loop, and the timer
    // fires inside that loop. Other modal windows are passed over and the polling goes on.
    AlModale(const char* nome, std::function<void(QDialog&)> azione) : nome_(QLatin1String(nome)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, azione = std::move(azione)] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != nome_)
                return;
            // Stopped before the action runs, since an action that opens an event loop of its own
            // would otherwise be started again on the same dialog.
            timer_.stop();
            visto = true;
            azione(*d);
        });
        timer_.start();
    }
    // Stays false if the dialog never appeared; nothing here fails in that case, so the test has
    // to check it.
    bool visto = false;

private:
    QString nome_;
    QTimer timer_;
};

} // namespace documents_test
