// Every program of the suite, and the installer's detector, sets the Italian locale before it makes its application
// object (the toolkit reads the locale then, once) and installs the toolkit's Italian texts right after: otherwise
// its file and printer dialogs follow the session's language. The programs are found from the build files, so a
// new one is held to the same.
#include "testing/BuildPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kRadice = testing_support::inBuild(SUITE_SOURCE_DIR);

QString leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The code without its comments and string literals, which may name the calls without making them.
QString soloCodice(const QString& sorgente) {
    static const QRegularExpression rumore(QStringLiteral(R"(//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*")"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return QString(sorgente).replace(rumore, QStringLiteral(" "));
}

// What is wrong with the start of one program's source; empty when it sets the locale as it should.
QString verifica(const QString& sorgente) {
    const QString codice = soloCodice(sorgente);
    static const QRegularExpression applicazione(
        QStringLiteral(R"(\b\w*Application\s+\w+\s*[({]|make_unique\s*<\s*\w*Application\s*>)"));
    const qsizetype oggetto = codice.indexOf(applicazione);
    if (oggetto < 0)
        return QStringLiteral("no application object");
    const qsizetype locale = codice.indexOf(QRegularExpression(QStringLiteral(R"(\buseItalianLocale\s*\(\s*\)\s*;)")));
    if (locale < 0 || locale > oggetto)
        return QStringLiteral("no useItalianLocale() before the application object");
    const qsizetype testi =
        codice.indexOf(QRegularExpression(QStringLiteral(R"(\binstallItalianTranslations\s*\(\s*\))")), oggetto);
    if (testi < 0)
        return QStringLiteral("no installItalianTranslations() after the application object");
    return {};
}

// The main source of every program the build makes, test helpers left out, by program name.
QMap<QString, QString> programmi() {
    QMap<QString, QString> trovati;
    static const QRegularExpression suite(QStringLiteral(R"(suite_program\(\s*(\w+)\s+SOURCES\s+\S*/(\w+\.cpp))"));
    static const QRegularExpression tool(QStringLiteral(R"(^\s*tool_program\(\s*(\w+))"),
                                         QRegularExpression::MultilineOption);
    QDirIterator it(kRadice, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString cartella = QFileInfo(file).absolutePath();
        const QString relativa = QDir(kRadice).relativeFilePath(cartella);
        if (relativa.startsWith(QLatin1String("build")) || relativa.contains(QLatin1String("tests")))
            continue;
        const QString testo = leggi(file);
        for (auto m = suite.globalMatch(testo); m.hasNext();) {
            const auto r = m.next();
            if (!r.captured(1).startsWith(QLatin1Char('$')))
                trovati.insert(r.captured(1), cartella + u'/' + r.captured(2));
        }
        for (auto m = tool.globalMatch(testo); m.hasNext();)
            trovati.insert(m.next().captured(1), cartella + QStringLiteral("/main.cpp"));
    }
    return trovati;
}

TEST(ItalianLocale, EveryProgramAndTheInstallersDetectorSetItBeforeTheirApplicationObject) {
    QMap<QString, QString> sorgenti = programmi();
    // The installer's detector makes its application object inside the library the installer loads.
    sorgenti.insert(QStringLiteral("Vintoral"), kRadice + QStringLiteral("/Vintoral/Vintoral.cpp"));
    for (const char* atteso : {"Contabilita", "Velpino", "Dunmare", "Prasolo", "Update", "Orlevant", "Fostrig"})
        EXPECT_TRUE(sorgenti.contains(QString::fromLatin1(atteso))) << atteso << " not found among the programs";
    for (auto it = sorgenti.cbegin(); it != sorgenti.cend(); ++it) {
        const QString sorgente = leggi(it.value());
        ASSERT_FALSE(sorgente.isEmpty()) << it.value().toStdString();
        EXPECT_EQ(verifica(sorgente), QString()) << it.key().toStdString() << " (" << it.value().toStdString() << ")";
    }
}

TEST(ItalianLocale, TheCheckTellsACallMissingMisplacedOrOnlyMentioned) {
    const struct {
        const char* sorgente;
        bool giusto;
    } casi[] = {
        {"int main(int c, char** v) { platform::useItalianLocale(); QApplication app(c, v); "
         "platform::installItalianTranslations(); }",
         true},
        {"bool avvia() { platform::useItalianLocale(); app = std::make_unique<QApplication>(c, v); "
         "platform::installItalianTranslations(); }",
         true},
        {"int main(int c, char** v) { QApplication app(c, v); platform::installItalianTranslations(); }", false},
        {"int main(int c, char** v) { QApplication app(c, v); platform::useItalianLocale(); "
         "platform::installItalianTranslations(); }",
         false},
        {"int main(int c, char** v) { // platform::useItalianLocale();\n QApplication app(c, v); "
         "platform::installItalianTranslations(); }",
         false},
        {"int main(int c, char** v) { puts(\"useItalianLocale();\"); QApplication app(c, v); "
         "platform::installItalianTranslations(); }",
         false},
        {"int main(int c, char** v) { platform::useItalianLocale(); QApplication app(c, v); }", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(verifica(QString::fromLatin1(c.sorgente)).isEmpty(), c.giusto) << c.sorgente;
}

} // namespace
