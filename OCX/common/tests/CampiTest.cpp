/*
 * Checks IDati and Rt inside a real window: that Tab follows the tab indexes, and that clona
 * carries over settings but not the value. Focus is moved with real key events, so the first test
 * shows the window before it leaves any entry.
 */
#include "OCX/common/Campi.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "OCX/common/tests/Finestra.h"

#include <QLabel>

namespace {

using CampiTest = FinestraTest;

QWidget* entry(QWidget* f) {
    return f->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

TEST_F(CampiTest, TabFollowsTabIndexNotTheOrderOfCreation) {
    auto* a = new IDati(frm.get(), QStringLiteral("A"));
    auto* b = new Rt(frm.get(), QStringLiteral("B"));
    auto* c = new IDati(frm.get(), QStringLiteral("C"));
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c)})
        layout->addWidget(w);
    // Creation order is A, B, C while the indexes give B (0), C (1), A (2), so following the order
    // of creation would fail both expectations below.
    a->setTabIndex(2);
    b->setTabIndex(0);
    c->setTabIndex(1);
    mostra();
    brelano::ordinaTabIndex(frm.get());
    b->SetFocus();
    QCoreApplication::processEvents();
    esce(entry(b));
    EXPECT_EQ(fuoco(), entry(c));
    esce(entry(c));
    EXPECT_EQ(fuoco(), entry(a));
}

TEST_F(CampiTest, NewElementOfAControlArrayCopiesTheSettingsNotTheValue) {
    const QString db = database();
    auto* rt0 = new Rt(frm.get(), QStringLiteral("Codice"));
    rt0->setDatabaseName(db);
    // Of the three codes in the table only "22" has Perc above 10; "4" and "ES15" (0) fall
    // outside.
    rt0->setRecordSource(QStringLiteral("SELECT * FROM CodiciIva WHERE Perc > ?"), {10});
    rt0->setCaption(QStringLiteral("Iva"));
    rt0->setEsciAncheSeNonEsiste(true);
    rt0->setEnabled(false);
    rt0->setValue(QStringLiteral("22"));
    auto* dati0 = new IDati(frm.get(), QStringLiteral("Importo"));
    dati0->setTipo(4);
    dati0->setCaption(QStringLiteral("Importo"));
    dati0->setValue(5);

    Rt* rt1 = rt0->clona(QStringLiteral("Codice1"));
    EXPECT_EQ(rt1->parentWidget(), frm.get());
    // The window is not shown in this test, so isVisible() would be false for every child;
    // isVisibleTo tells whether the clone itself is hidden.
    EXPECT_FALSE(rt1->isVisibleTo(frm.get()));
    EXPECT_FALSE(rt1->isEnabled());
    EXPECT_EQ(rt1->Caption(), QStringLiteral("Iva"));
    EXPECT_TRUE(rt1->EsciAncheSeNonEsiste());
    EXPECT_EQ(rt1->Value(), QVariant(QString()));
    rt1->setValue(QStringLiteral("4")); // in the table, outside the copied selection
    EXPECT_EQ(rt1->Descrizione()->text(), QStringLiteral("NON ESISTE"));

    IDati* dati1 = dati0->clona(QStringLiteral("Importo1"));
    EXPECT_EQ(dati1->Tipo(), 4);
    EXPECT_EQ(dati1->Caption(), QStringLiteral("Importo"));
    EXPECT_EQ(dati1->Testo(), QString());
}

} // namespace
