// The toolkit's own dialogs speak Italian once the program has loaded the translations.
#include "platform/Translations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(Translations, PrinterAndFileDialogsAreInItalian) {
    ASSERT_TRUE(platform::installItalianTranslations()) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(platform::installItalianTranslations()) << "a second call changes nothing";

    QPrinter printer;
    QPrintDialog stampa(&printer);
    EXPECT_EQ(stampa.windowTitle(), QStringLiteral("Stampa"));
    QStringList bottoni;
    for (const QPushButton* b : stampa.findChildren<QPushButton*>())
        bottoni << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(bottoni.contains(QStringLiteral("Annulla"))) << bottoni.join(QLatin1Char('|')).toStdString();

    QFileDialog file;
    file.setOption(QFileDialog::DontUseNativeDialog);
    file.setAcceptMode(QFileDialog::AcceptSave);
    QStringList etichette;
    for (const QLabel* l : file.findChildren<QLabel*>())
        etichette << l->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(etichette.contains(QStringLiteral("Cerca in:"))) << etichette.join(QLatin1Char('|')).toStdString();
    const auto* scatola = file.findChild<QDialogButtonBox*>();
    ASSERT_NE(scatola, nullptr);
    EXPECT_EQ(scatola->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
}

} // namespace
