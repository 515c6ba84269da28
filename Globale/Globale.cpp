// Globale: state, paths and files, INI access.
#include "Globale/Globale.h"

#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/merrore.h"
#include "Globale/MainFrame.h"
#include "platform/CompanyArchives.h"
#include "platform/Dialogs.h"
#include "platform/Guida.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kApp = QStringLiteral("Vorelta");

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString& s) {
    return std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
}

QString errnoText(int err) {
    return QString::number(err) + QLatin1Char(' ') + QString::fromLocal8Bit(strerror(err));
}

} // namespace

QString Globale::captionPrincipale() const {
    if (MdiFrm && MdiFrm->window())
        return MdiFrm->window()->windowTitle();
    return {};
}

// ---- company databases

bool Globale::ApreArchiviDitta() {
    ChiudeArchiviDitta();
    bool ok = true;
    for (const QString& riga : {QStringLiteral("contabilita"), QStringLiteral("scadenzario")}) {
        const QString path = Db(riga);
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue; // a company without that archive
        try {
            std::unique_ptr<Mdb> db = E().OpenDatabase(path);
            if (!ArchivioDitta(*db, riga)) {
                db->mClose();
                ok = false;
                continue;
            }
            archiviDitta_.push_back(std::move(db));
        } catch (const corvasto::DbError&) {
            ok = false; // shown by the triage; a window needing the file meets the error again
        }
    }
    return ok;
}

bool Globale::ArchivioDitta(Mdb& db, const QString& riga) {
    // Tables every company has had from the start: another database put in the file's place lacks them.
    const QStringList richieste = riga.compare(QStringLiteral("scadenzario"), Qt::CaseInsensitive) == 0
                                      ? QStringList{QStringLiteral("scadenze")}
                                      : QStringList{QStringLiteral("anni"), QStringLiteral("ut")};
    const QStringList presenti =
        merrore::guard([&] { return db.db() ? db.db()->objectNames(db.schema()) : QStringList(); });
    for (const QString& t : richieste)
        if (!presenti.contains(t)) {
            platform::dialogs().message(QStringLiteral("Il file '%1' non è un archivio della ditta: non può essere "
                                                       "aperto.")
                                            .arg(QFileInfo(db.NomeDatabase()).absoluteFilePath()),
                                        captionPrincipale());
            return false;
        }
    return true;
}

void Globale::ChiudeArchiviDitta() {
    for (auto& db : archiviDitta_)
        db->mClose();
    archiviDitta_.clear();
}

// ---- paths and files

namespace {

bool esiste(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// platform::findPath of a database's name, which the company file gives in capitals: the folder's entries are
// searched without regard to case once, and the file found serves while it is there and the name as asked is not.
QString percorsoArchivio(const QString& chiesto) {
    static QMutex mutex;
    static QHash<QString, QString> trovati;
    const QMutexLocker lock(&mutex);
    if (const auto it = trovati.constFind(chiesto); it != trovati.constEnd()) {
        if (esiste(*it) && !esiste(platform::nativePath(chiesto)))
            return *it;
        trovati.erase(it);
    }
    const QString trovato = platform::findPath(chiesto);
    if (trovato != platform::nativePath(chiesto) && esiste(trovato))
        trovati.insert(chiesto, trovato);
    return trovato;
}

} // namespace

QString Globale::percorsoDb(const QString& riga) {
    const QString chiesto =
        platform::companyArchivePath(readinifile(QStringLiteral("archivi"), riga, dbx, {}), DirDitta);
    return chiesto.isEmpty() ? chiesto : percorsoArchivio(chiesto);
}

QString Globale::Db(const QString& riga) {
    QString percorso = percorsoDb(riga);
    return NellaCartellaDati(percorso) ? percorso : QString();
}

bool Globale::NellaCartellaDati(const QString& percorso) const {
    if (DirIni.isEmpty() || percorso.isEmpty())
        return true;
    return platform::inDataFolder(percorso, QFileInfo(DirIni).path());
}

bool Globale::ArchiviNellaCartellaDati() {
    const QString rifiuto =
        platform::companyArchivesRefusal(dbx, percorsoDb(QStringLiteral("contabilita")),
                                         percorsoDb(QStringLiteral("scadenzario")), QFileInfo(DirIni).path());
    if (rifiuto.isEmpty())
        return true;
    platform::dialogs().message(rifiuto, captionPrincipale());
    return false;
}

QString Globale::NomeDbLocale(int n, const QString& nomeFrm) {
    QString frm = nomeFrm;
    for (QChar& c : frm)
        if (isSeparator(c))
            c = QLatin1Char('_');
    const QString path = MEngine::scratchPath(QStringLiteral("x") + QString::number(n) + frm + QStringLiteral(".Mdb"));
    // Made through the engine, so that it carries the company's key when the company has a password.
    if (!QFileInfo::exists(path))
        E().MCreateDatabase(path);
    return path;
}

QString Globale::GetDirIni() {
    const QString stored = platform::Settings::get(kApp, QStringLiteral("INI"), QStringLiteral("dirtxt"));
    if (!stored.isEmpty()) {
        platform::holdWorkingFolder(stored);
        return stored;
    }
    const QString file = platform::findPath(GetWinDir() + QStringLiteral("/dir.txt"));
    const platform::FileRead f = platform::readFile(file, platform::cap::Ini);
    if (f.missing)
        return {};
    if (!f.ok()) {
        platform::dialogs().message(QStringLiteral("funz. getdirini file ") + file + QLatin1Char('\n') + f.error,
                                    captionPrincipale());
        return {};
    }
    const QString line = QString::fromLocal8Bit(f.bytes.left(f.bytes.indexOf('\n'))).trimmed();
    if (!line.isEmpty())
        platform::Settings::save(kApp, QStringLiteral("INI"), QStringLiteral("dirtxt"), line);
    platform::holdWorkingFolder(line);
    return line;
}

QString Globale::GetWinDir() {
    return platform::configDir();
}

QString Globale::GetDirDocumenti() {
    return platform::documentsDir();
}

QString Globale::AggiungeDirDitta(const QString& nome) const {
    if (nome.isEmpty())
        return {};
    if (DirDitta.isEmpty()) // no company yet: never a name at the root of the file system
        return nome;
    QString n = nome;
    QString trailing;
    if (isSeparator(n.back())) {
        trailing = n.back();
        n.chop(1);
    }
    if (lastSeparator(n) < 0)
        n = DirDitta + QLatin1Char('/') + n;
    return n + trailing;
}

QString Globale::ToglieDirDitta(const QString& nome) const {
    if (DirDitta.isEmpty())
        return nome;
    // The company folder counts only as a whole folder name: "/w/Ditta" is not in "/w/Ditta2/Logo.bmp".
    const QString path = platform::nativePath(nome);
    QString folder = platform::nativePath(DirDitta);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    bool inside = false;
    for (qsizetype at = path.indexOf(folder, 0, Qt::CaseInsensitive); at >= 0 && !inside;
         at = path.indexOf(folder, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + folder.size();
        inside = end == path.size() || path.at(end) == QLatin1Char('/');
    }
    if (!inside)
        return nome;
    QString n = nome;
    QString trailing;
    if (!n.isEmpty() && isSeparator(n.back())) {
        trailing = n.back();
        n.chop(1);
    }
    return n.mid(lastSeparator(n) + 1) + trailing;
}

QString Globale::EstraeFileDaPath(const QString& pathCompleto, QString* nomeFileRest, QString* cartellaRest) {
    const qsizetype cut = lastSeparator(pathCompleto);
    const QString file = pathCompleto.mid(cut + 1).left(1000);
    if (cut >= 0 && cartellaRest)
        *cartellaRest = pathCompleto.left(cut + 1);
    if (nomeFileRest)
        *nomeFileRest = file;
    return file;
}

bool Globale::EsisteFile(const QString& percorso, bool msg) {
    if (percorso.isEmpty())
        return false;
    struct stat st {};
    if (::stat(QFile::encodeName(platform::findPath(percorso)).constData(), &st) == 0)
        return true;
    const int err = errno;
    if (err != ENOENT && err != ENOTDIR && msg)
        platform::dialogs().message(errnoText(err) + QStringLiteral("\nfunz. Esistefile \nfile ") + percorso,
                                    captionPrincipale());
    return false;
}

bool Globale::EsisteCartella(const QString& percorso, bool msg) {
    struct stat st {};
    if (!percorso.isEmpty() && ::stat(QFile::encodeName(platform::findPath(percorso)).constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const int err = percorso.isEmpty() ? ENOENT : errno;
    if (msg)
        platform::dialogs().message(errnoText(err) + QStringLiteral("\nfunz. Esiste Cartella ") + percorso,
                                    captionPrincipale());
    return false;
}

bool Globale::CreaCartella(const QString& nomeCartella, bool segnalaSeGiaEsistente) {
    const QString target = platform::findPath(nomeCartella);
    const QByteArray native = QFile::encodeName(target);
    int err = 0;
    if (::mkdir(native.constData(), 0777) == 0)
        return true;
    err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (segnalaSeGiaEsistente)
            platform::dialogs().message(QStringLiteral("Cartella ") + nomeCartella + QStringLiteral(" Già Esistente"),
                                        captionPrincipale());
        return true;
    }
    platform::dialogs().message(errnoText(err) + QStringLiteral("\nfunz. CreaCartella \n") + nomeCartella,
                                captionPrincipale());
    return false;
}

QString Globale::SfogliaCartelle(const QString& cartellaSelezionata, const QString& titolo) {
    return platform::dialogs().chooseFolder(titolo, cartellaSelezionata).value_or(QString());
}

void Globale::OpenFileForModify(QWidget* frm, const QString& file, const QString& param, const QString& folder) {
    Q_UNUSED(frm);
    if (file.isEmpty())
        return;
    const bool address = file.contains(QStringLiteral("://")) || file.startsWith(QStringLiteral("mailto:")) ||
                         file.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
    if (address) {
        QDesktopServices::openUrl(QUrl::fromUserInput(file));
        return;
    }
    QString path = platform::nativePath(file);
    if (QDir::isRelativePath(path) && !folder.isEmpty())
        path = platform::nativePath(folder) + QLatin1Char('/') + path;
    path = platform::findPath(path);
    if (!param.isEmpty() && QFileInfo(path).isExecutable() && !QFileInfo(path).isDir()) {
        QProcess::startDetached(path, QProcess::splitCommand(param), platform::findPath(folder));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Globale::ApreHelp(const QString& file, const QVariant& zoom) {
    Q_UNUSED(zoom);
    platform::apreGuida(AppPath, file, captionPrincipale());
}

// ---- INI

namespace {

// The values read of one INI file, kept while the file is the same one with the same content. An open gives the
// file's identity as the file system has it now (a network share answers it afresh, where a bare stat may answer
// from its cache). Two writes within one tick of the file's clock may leave the same size and times, so for the
// first seconds after an identity is first seen its bytes are compared too: a later write falls in a later tick.
struct IniLetto {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{}, ctime{};
    std::chrono::steady_clock::time_point visto;
    QByteArray bytes;
    QHash<QString, QString> valori; // section + '\n' + key, as asked -> value as read
};

constexpr auto kTickDelFile = std::chrono::seconds(3);

bool stessoIstante(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One byte more than the file held tells a file that grew meanwhile.
QByteArray contenuto(int fd, off_t size) {
    return platform::readAt(fd, 0, qint64(size) + 1);
}

// The value as platform::IniFile reads it (cut to 149 characters), from the values read before while the file is
// unchanged.
QString valoreIni(const QString& path, const QString& sezione, const QString& chiave) {
    const auto leggi = [&] { return platform::IniFile(path).read(sezione, chiave, {}, 150); };
    static QMutex mutex;
    static std::map<QString, IniLetto> letti;
    const QMutexLocker lock(&mutex);
    struct stat st {};
    // Anything but a regular file of a sane size is left to the INI class, which refuses it and tells it.
    const int fd = platform::openRegularFile(QFile::encodeName(path), platform::Links::Refuse, &st);
    if (fd >= 0 && st.st_size > platform::cap::Ini) {
        ::close(fd);
        letti.erase(path);
        return leggi();
    }
    if (fd < 0) {
        letti.erase(path);
        return leggi();
    }
    IniLetto& l = letti[path];
    const auto adesso = std::chrono::steady_clock::now();
    const bool stesso = l.dev == st.st_dev && l.ino == st.st_ino && l.size == st.st_size &&
                        stessoIstante(l.mtime, st.st_mtim) && stessoIstante(l.ctime, st.st_ctim);
    if (!stesso) {
        l = IniLetto{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, adesso, contenuto(fd, st.st_size), {}};
    } else if (adesso - l.visto < kTickDelFile) {
        if (QByteArray b = contenuto(fd, st.st_size); b != l.bytes) {
            l.bytes = std::move(b);
            l.valori.clear();
        }
    } else {
        l.bytes.clear();
    }
    ::close(fd);
    const QString chiaveCache = sezione + QLatin1Char('\n') + chiave;
    if (const auto it = l.valori.constFind(chiaveCache); it != l.valori.constEnd())
        return *it;
    const QString v = leggi();
    l.valori.insert(chiaveCache, v);
    return v;
}

} // namespace

QString Globale::readinifile(const QString& sezione, const QString& nomeriga, const QString& inifile,
                             const QString& def) {
    const QString file = inifile.isEmpty() ? DirIni + QStringLiteral("/Ini/Ini.ini") : inifile;
    const QString value = valoreIni(platform::findPath(file), sezione.toUpper(), nomeriga);
    if (value.isEmpty())
        return def;
    return value.toUpper();
}

bool Globale::WritePrivateProfileStringx(const QString& prog, const QString& key, const QString& riga,
                                         const QString& fileini) {
    if (fileini.isEmpty())
        return false;
    return platform::IniFile(platform::findPath(fileini)).write(prog, key, riga);
}

// ---- small values

QVariant Globale::TestNull(const QVariant& valore) {
    return valore.isNull() ? QVariant(0) : valore;
}

QVariant Globale::TestNulls(const QVariant& valore) {
    return valore.isNull() ? QVariant(QString()) : valore;
}

QString Globale::RiempieDiZeriSx(qint64 valore, int lung) {
    const QString text = QString::number(valore);
    if (text.size() > lung) {
        platform::dialogs().message(QStringLiteral("RiempieDiZeriSx \nvalore ") + text + QStringLiteral(" lung.") +
                                        QString::number(lung) + QStringLiteral(" errato"),
                                    captionPrincipale());
        return QStringLiteral("err");
    }
    return QString(lung - text.size(), QLatin1Char('0')) + text;
}

QString Globale::RiempieDiSpaziDx(const QString& valore, int lung) {
    if (valore.size() > lung) {
        platform::dialogs().message(QStringLiteral("RiempieDiSpaziDx \nvalore ") + valore + QStringLiteral(" lung.") +
                                        QString::number(lung) + QStringLiteral(" errato"),
                                    captionPrincipale());
        return QStringLiteral("err");
    }
    return valore.leftJustified(lung, QLatin1Char(' '));
}
