// The toolkit's own dialogs speak Italian once the program has loaded the translations.
#include "platform/Translations.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(Translations, PrinterAndFileDialogsAreInItalian) {
    // An assertion, since without the translations every text below would differ for that one
    // reason.
    ASSERT_TRUE(platform::installItalianTranslations()) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(platform::installItalianTranslations()) << "a second call changes nothing";

    QPrinter printer;
    QPrintDialog stampa(&printer);
    EXPECT_EQ(stampa.windowTitle(), QStringLiteral("Stampa"));
    QStringList bottoni;
    // Button texts may carry an & marking the shortcut letter, so "&Annulla" is compared as
    // "Annulla".
    for (const QPushButton* b : stampa.findChildren<QPushButton*>())
        bottoni << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(bottoni.contains(QStringLiteral("Annulla"))) << bottoni.join(QLatin1Char('|')).toStdString();

    QFileDialog file;
    // A native dialog is drawn by the platform and would offer no child labels or buttons to
    // search.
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

TEST(Translations, TheFileDialogNamesKindsOfFileInItalian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("Fatture"));
    // The upper-case suffix checks that the kind does not depend on the file's spelling, and the
    // name without a suffix covers the plain "File" case.
    for (const char* nome : {"bilancio.PDF", "leggimi"}) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::pair<const char*, const char*> cases[] = {
        {"Fatture", "Cartella"}, {"bilancio.PDF", "File PDF"}, {"leggimi", "File"}};
    for (const auto& [nome, tipo] : cases)
        EXPECT_EQ(platform::italianFileType(QFileInfo(dir.filePath(QString::fromLatin1(nome)))),
                  QString::fromUtf8(tipo))
            << nome;
    // The root is a folder too, yet must be called a drive, not "Cartella".
    EXPECT_EQ(platform::italianFileType(QFileInfo(QStringLiteral("/"))), QStringLiteral("Unità"));
}

// The program sets its locale before its application object exists: the toolkit reads it from there once.
TEST(Translations, TheProgramsLocaleIsItalianAndNumbersKeepThePoint) {
    // Kept to compare later: useItalianLocale changes the variable for the whole process, and
    // installItalianTranslations must put it back.
    const QByteArray prima = qgetenv("LC_ALL");
    // A default-constructed QLocale holds the default in force now, so it has to be taken before
    // the switch.
    const QLocale predefinita;
    platform::useItalianLocale();
    EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("it_IT.UTF-8"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 17), QStringLiteral("d MMMM yyyy")),
              QStringLiteral("17 dicembre 2026"));
    // The order matters: the variable is Italian only between the two calls, while the QLocale
    // default stays Italian until the last line.
    ASSERT_TRUE(platform::installItalianTranslations());
    EXPECT_EQ(qgetenv("LC_ALL"), prima) << "the programs it starts keep the session's setting";
    char numero[16];
    // With Italian number rules in the C library this would give "1,50".
    std::snprintf(numero, sizeof numero, "%.2f", 1.5);
    EXPECT_STREQ(numero, "1.50") << "files written with the C library keep the point";
    // The default locale is shared by the process, so later tests get the earlier one back.
    QLocale::setDefault(predefinita);
}

} // namespace
