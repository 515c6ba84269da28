/*
 * Opens the designer's main window, its archive selection and its editing and browsing windows on
 * a copied template, and compares each one's Tab chain with the positions of its fields. The
 * windows share one Stato, and the three item editors work on the model held by Form2, so that is
 * built and filled first.
 */
#include "Fostrig/Form2.h"
#include "Fostrig/FrmCampo.h"
#include "Fostrig/FrmCornice.h"
#include "Fostrig/FrmImmagine.h"
#include "Fostrig/SelezioneArchivifrm.h"
#include "Fostrig/Sfoglia.h"
#include "Mpu/tests/PrintTestSupport.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"
#include "testing/TabOrder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tab walks every window of the designer in the order its fields are laid out.
TEST(FostrigTastiera, TabFollowsTheLayout) {
    QTemporaryDir w;
    const QString ini = w.path() + QStringLiteral("/Contabilita/ini/");
    QDir().mkpath(ini);
    QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDFOR.mod"),
                ini + QStringLiteral("Mia.Mod"));
    fostrig::Stato stato;
    stato.FontStampante = QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New")};
    stato.DirModelli = ini;
    stato.NomeModello = QStringLiteral("Mia.Mod");
    testing_support::ScriptedDialogs dialogs;
    auto* f = new fostrig::Form2(stato);
    // The frame and picture editors below open item number 1, so the model needs one of each; the
    // field comes from the template.
    f->modello().aggiungiCornice(1, 1);
    f->modello().aggiungiImmagine(1, 1);
    f->modello().t.campi[0].NomeFont = QStringLiteral("Arial");
    f->modello().t.cornici[0].NomeFont = QStringLiteral("Arial");
    std::vector<std::unique_ptr<QWidget>> finestre;
    finestre.emplace_back(std::make_unique<fostrig::FrmCampo>(f->modello(), stato, 1));
    finestre.emplace_back(std::make_unique<fostrig::FrmCornice>(f->modello(), stato, 1));
    finestre.emplace_back(std::make_unique<fostrig::FrmImmagine>(f->modello(), 1, QSizeF(200, 287)));
    finestre.emplace_back(std::make_unique<fostrig::Sfoglia>(ini + QStringLiteral("Mia.Mod")));
    auto* s = new fostrig::SelezioneArchivifrm(stato, w.path());
    for (QWidget* x : std::initializer_list<QWidget*>{f, s, finestre[0].get(), finestre[1].get(), finestre[2].get(),
                                                      finestre[3].get()}) {
        x->show();
        // Lets the pending show and layout events run, so that the fields have their final
        // positions before they are compared.
        QApplication::processEvents();
        EXPECT_EQ(testing_support::tabStepsAgainstLayout(x).join(", ").toStdString(), "")
            << x->metaObject()->className() << ": " << testing_support::tabChain(x).join(", ").toStdString();
    }
    // The additions above changed the model; with the flag cleared the window closes as if nothing
    // were left to save.
    f->modello().ModelloModificato = false;
    f->close();
    s->close();
}

} // namespace
