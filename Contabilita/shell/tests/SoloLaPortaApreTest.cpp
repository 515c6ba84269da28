// Only the platform's door opens the files of the shared folders: a walk over the suite's sources (tests left out)
// that finds every file open, save, copy or folder listing made some other way.
#include "testing/BuildPaths.h"
#include "testing/SourceWalk.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The folders whose code handles the files of the working folder and the company folders.
const QStringList kCartelle{QStringLiteral("Contabilita"), QStringLiteral("Globale"),  QStringLiteral("Mpu"),
                            QStringLiteral("OCX"),         QStringLiteral("Sinopel"),  QStringLiteral("Fostrig"),
                            QStringLiteral("Corvasto"),    QStringLiteral("platform"), QStringLiteral("Velpino"),
                            QStringLiteral("Vintoral"),    QStringLiteral("tools")};

// The door itself.
const std::set<QString> kPorta{QStringLiteral("platform/RegularFile.cpp")};

// Files that are no file of a shared folder.
const std::map<QString, const char*> kFuori{
    {QStringLiteral("platform/Settings.cpp"), "the user's private settings store"},
    {QStringLiteral("platform/InstanceGuard.cpp"), "the running-copy guards in the user's private folder"},
    {QStringLiteral("platform/Paths.cpp"), "lists a folder's names to match a name's case: nothing is opened"},
    {QStringLiteral("platform/pdf/PdfOutline.cpp"),
     "adds the outline to a print's PDF that the program has just written"},
    {QStringLiteral("Mpu/XlsCls.cpp"), "a spreadsheet export, written where the user chose in the save dialog"},
    {QStringLiteral("OCX/QvHelp/QvHelpFrm.cpp"),
     "the help pages and the blank help file shipped in the program's folder"},
    {QStringLiteral("OCX/QvScanCtrl/QvScanFrm.cpp"), "pages rendered into the user's private temporary folder"},
    {QStringLiteral("tools/shared/ToolWindow.cpp"), "the system's process list under /proc"},
    {QStringLiteral("tools/Orlevant/FileCipher.cpp"),
     "encrypts and decrypts the backup's archive within the run's folder in the user's private temporary folder"},
    {QStringLiteral("tools/Orlevant/QvFtp.cpp"),
     "the backup's transfers and their log, in the user's private temporary folder"},
    {QStringLiteral("tools/shared/RemoteFiles.cpp"),
     "downloads, created anew (never through a name already there) in the update's own temporary folder"},
};

// Readers and writers not yet moved onto the door: each is taken out of this list as it moves (the test fails on a
// file listed here that no longer opens anything).
const std::map<QString, const char*> kNonAncoraSpostati{
    {QStringLiteral("Contabilita/company/OperazioniDitta.cpp"),
     "the removal of scratch files from the user's private temporary folder, through a file object for its error "
     "text"},
    {QStringLiteral("Corvasto/CompanyFiles.cpp"),
     "the password change's mark, written under a fixed temporary name that the next change replaces"},
    {QStringLiteral("tools/Orlevant/OpFiles.cpp"),
     "the restore's swap record, written under a fixed temporary name that the next restore replaces"},
    {QStringLiteral("tools/Orlevant/ZipFolder.cpp"),
     "the folder's listing for the backup, hidden files with it, and the restore's files made in an empty folder"},
};

// What of `testo` opens, saves, copies or lists files some other way than the door: one line each.
QStringList aperture(const QString& testo) {
    // Built once, because this function runs for each source file walked. The patterns tell an
    // opening from its near misses by what follows the type name: QFile needs a variable or a
    // bracket after it, so QFile::remove does not match; QImageReader must not be given an
    // argument starting with &, which is a device and not a name; QImage must have a single name
    // as its whole argument list, so a size followed by a format does not match.
    static const QList<QRegularExpression> modi{
        QRegularExpression(QStringLiteral("\\bQFile\\s+\\w+\\s*[({]")),    // a file object
        QRegularExpression(QStringLiteral("\\bQFile\\s*[({]|<QFile>\\(")), // a temporary one, or made unique
        QRegularExpression(QStringLiteral("\\bQFile::copy\\s*\\(")),
        QRegularExpression(QStringLiteral("\\bQSaveFile\\s+\\w+")),
        QRegularExpression(QStringLiteral("\\bstd::[io]?fstream\\b|\\bfopen\\s*\\(")),
        QRegularExpression(QStringLiteral("\\.entry(Info)?List\\s*\\(|\\bQDirIterator\\s+\\w+")),
        QRegularExpression(QStringLiteral("\\bQImageReader\\s+\\w+\\s*\\(\\s*[^&\\s)]")), // a reader by name
        QRegularExpression(QStringLiteral("\\bQPixmap\\s*\\(\\s*[A-Za-z_]")),
        QRegularExpression(QStringLiteral("\\bQImage\\s+\\w+\\s*\\(\\s*[A-Za-z_][\\w.]*\\s*\\)")),
        QRegularExpression(QStringLiteral("(?<![\\w.>])::open(at)?\\s*\\(")),
    };
    // Folders alone are no files: a listing of folders, an open of a folder.
    static const QRegularExpression cartelle(QStringLiteral("O_DIRECTORY|QDir::Dirs(?![^;]*QDir::Files)"));
    QStringList trovate;
    // Comments go first, so that code merely quoted in one is not reported.
    const QStringList righe = testing_support::withoutComments(testo).split(u'\n');
    for (int i = 0; i < righe.size(); ++i) {
        const QString& r = righe[i];
        // Skips the whole line, whatever else is on it. A listing with QDir::Dirs |
        // QDir::NoDotAndDotDot is passed over, but QDir::Dirs | QDir::Files is still examined,
        // because the lookahead finds QDir::Files before the next semicolon.
        if (r.trimmed().startsWith(QLatin1String("#include")) || cartelle.match(r).hasMatch())
            continue;
        for (const QRegularExpression& m : modi)
            if (m.match(r).hasMatch()) {
                // Lines are counted from 1: a file object at index 11 gives "12:QFile
                // f(percorso);". The break keeps it to one entry per source line even when several
                // patterns match.
                trovate << QString::number(i + 1) + u':' + r.trimmed();
                break;
            }
    }
    // An empty list means the text opens nothing; both tests below rely on that.
    return trovate;
}

// Guards the scan below, which would also pass if a pattern had quietly stopped matching. Each of
// the ten patterns is hit by at least one case marked true, and the cases marked false are the
// near misses that must stay unreported. A new pattern needs a case of its own here.
TEST(SoloLaPortaApre, TheDetectorSeesEveryWayOfOpeningAFile) {
    struct Caso {
        const char* nome;
        const char* testo;
        bool apre;
    } casi[] = {
        {"a file object", "QFile f(percorso);", true},
        {"a temporary file object", "if (QFile(p).open(QIODevice::ReadOnly))", true},
        {"a unique file object", "auto out = std::make_unique<QFile>(file);", true},
        {"a save", "QSaveFile file(path);", true},
        {"a copy", "if (!QFile::copy(a, b))", true},
        {"a stream", "std::ifstream in(nome);", true},
        {"a C stream", "FILE* f = fopen(n, \"r\");", true},
        {"a listing", "for (const QString& f : QDir(c).entryList(QDir::Files))", true},
        {"a listing with names", "d.entryInfoList({s(\"*.mod\")}, QDir::Files)", true},
        {"a walk", "QDirIterator it(cartella, QDir::Files);", true},
        {"a picture by name", "const QImage image(path);", true},
        {"a picture reader by name", "QImageReader lettore(percorso);", true},
        {"a pixmap by name", "label->setPixmap(QPixmap(f));", true},
        {"a raw open", "const int fd = ::open(nome.constData(), O_RDONLY);", true},
        {"the door", "const platform::FileRead f = platform::readFile(p, platform::cap::Text);", false},
        {"a picture reader on bytes", "QImageReader lettore(&dati);", false},
        {"a removal", "QFile::remove(tmp);", false},
        {"an existence check", "if (QFile::exists(p))", false},
        {"a folder listing", "QDir(w).entryList(QDir::Dirs | QDir::NoDotAndDotDot)", false},
        {"a folder opened", "::open(cartella.constData(), O_RDONLY | O_DIRECTORY)", false},
        {"a comment", "// QFile f(x) would follow a link", false},
        {"a blank picture", "QImage img(size, QImage::Format_RGB32);", false},
    };
    // Only whether something was found is compared, not which pattern found it. For example,
    // "QImageReader lettore(&dati);" gives an empty list because of the &, while
    // "::open(cartella.constData(), O_RDONLY | O_DIRECTORY)" would match the raw open but is
    // dropped earlier as a folder.
    for (const Caso& c : casi)
        EXPECT_EQ(!aperture(QString::fromUtf8(c.testo)).isEmpty(), c.apre) << c.nome;
}

TEST(SoloLaPortaApre, NothingButTheDoorOpensTheFilesOfTheFolders) {
    const QString radice = testing_support::inBuild(SUITE_SOURCES);
    // A file known to exist is looked for first: with a wrong root the walk could find no sources
    // and report no stray openings, for the wrong reason.
    ASSERT_TRUE(QFile::exists(radice + QStringLiteral("/platform/RegularFile.cpp"))) << radice.toStdString();
    // Holds the files found opening something, listed or not, while fuori gets just the lines of
    // unlisted ones. The check of the lists at the end needs the first, the check for strays the
    // second.
    std::set<QString> aprono;
    QStringList fuori;
    // The relative path handed to the callback is the key for the sets above, so their entries
    // must be spelled from the suite's root, as in "platform/RegularFile.cpp".
    for (const QString& cartella : kCartelle)
        testing_support::forEachSource(radice, radice + u'/' + cartella,
                                       [&](const QString& relativo, const QString& testo) {
                                           // Leaves before the scan, so the door never enters
                                           // aprono; naming it in one of the two lists as well
                                           // would make the last check fail.
                                           if (kPorta.count(relativo))
                                               return;
                                           const QStringList trovate = aperture(testo);
                                           if (trovate.isEmpty())
                                               return;
                                           // Must come before the lists are consulted: if listed
                                           // files were left out here, all of them would look as
                                           // if they no longer opened anything.
                                           aprono.insert(relativo);
                                           // The exemption is for the file as a whole, so a
                                           // further opening added to a listed file is not
                                           // reported. Otherwise each finding becomes one entry of
                                           // path, line number and code, such as
                                           // "Globale/X.cpp:12:QFile f(percorso);".
                                           if (!kFuori.count(relativo) && !kNonAncoraSpostati.count(relativo))
                                               for (const QString& t : trovate)
                                                   fuori << relativo + u':' + t;
                                       });
    EXPECT_TRUE(fuori.isEmpty()) << "files opened outside platform/RegularFile:\n" << fuori.join(u'\n').toStdString();
    // Both maps have the same type, so one loop over their addresses serves them. An entry also
    // fails when its file has been renamed, removed or moved out of the walked folders, since its
    // path is then never inserted.
    for (const auto* lista : {&kFuori, &kNonAncoraSpostati})
        for (const auto& [file, motivo] : *lista)
            EXPECT_TRUE(aprono.count(file))
                << file.toStdString() << " (" << motivo << ") opens no file any more: take it out of the list";
}

} // namespace
