#include "Contabilita/bankfiles/FileInSospeso.h"

#include "Contabilita/bankfiles/RegoleDistinta.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bankfiles {

namespace {

// The whole file, through the open file description of `fd`: a write lock for the program that waits for the
// answer, a read lock for a probe (probes never shut each other out).
bool blocca(int fd, short tipo) {
    struct flock fl = {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Still the file that `fd` has open: a probe may have removed the name between its creation and its lock.
bool stessoFile(int fd, const QString& percorso) {
    struct stat aperto = {}, nome = {};
    return fstat(fd, &aperto) == 0 && lstat(QFile::encodeName(percorso).constData(), &nome) == 0 &&
           aperto.st_dev == nome.st_dev && aperto.st_ino == nome.st_ino;
}

int apreRegolare(const QString& percorso) {
    return platform::openRegularFile(QFile::encodeName(percorso), platform::Links::Refuse);
}

bool esiste(const QString& percorso) {
    const QFileInfo i(percorso);
    return i.exists() || i.isSymLink();
}

// `da` renamed to `a` unless `a` exists, in one step where the file system can.
bool rinomina(const QString& da, const QString& a, QString& errore) {
    const QByteArray x = QFile::encodeName(da), y = QFile::encodeName(a);
    if (::renameat2(AT_FDCWD, x.constData(), AT_FDCWD, y.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(x.constData(), y.constData()) == 0) {
            ::unlink(x.constData());
            return true;
        }
        if (errno != EEXIST && !esiste(a) && ::rename(x.constData(), y.constData()) == 0)
            return true;
    }
    errore = QString::number(errno) + u' ' + qt_error_string(errno);
    return false;
}

void scaricaCartella(const QString& percorso) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(percorso).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileInSospeso::FileInSospeso(const QString& finale, const QString& sospeso)
    : finale_(finale), sospeso_(sospeso), file_(sospeso) {}

FileInSospeso::~FileInSospeso() {
    if (!reso_)
        QFile::remove(sospeso_); // removed before the lock goes, so no probe sees it abandoned
    file_.close();
}

QString FileInSospeso::nomeProva(const QString& base, int prova) {
    if (prova <= 1)
        return base;
    const qsizetype punto = base.lastIndexOf(u'.');
    const bool estensione = punto > RegoleDistinta::CartellaDaPercorso(base).size();
    return (estensione ? base.left(punto) : base) + u'-' + QString::number(prova) +
           (estensione ? base.mid(punto) : QString());
}

std::unique_ptr<FileInSospeso> FileInSospeso::crea(const QString& finale, QString& errore) {
    errore.clear();
    if (esiste(finale))
        return nullptr;
    std::unique_ptr<FileInSospeso> f(new FileInSospeso(finale, finale + kSuffissoInSospeso));
    if (!f->file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (!esiste(f->sospeso_))
            errore = QString::number(static_cast<int>(f->file_.error())) + u' ' + f->file_.errorString();
        f->reso_ = true; // not ours: never removed by us
        return nullptr;
    }
    const int fd = f->file_.handle();
    if (!blocca(fd, F_WRLCK)) {
        // A probe holds it: it takes the file for abandoned and removes it.
        if (errno == EAGAIN || errno == EACCES) {
            f->reso_ = true;
            return nullptr;
        }
        // A file system without locks: the file stays unlocked, and no probe can tell it abandoned either.
    }
    if (!stessoFile(fd, f->sospeso_)) {
        f->reso_ = true;
        return nullptr;
    }
    return f;
}

bool FileInSospeso::scrive(const QByteArray& contenuto, QString& errore) {
    if (file_.write(contenuto) != contenuto.size()) {
        errore = QString::number(static_cast<int>(file_.error())) + u' ' + file_.errorString();
        return false;
    }
    if (::fdatasync(file_.handle()) != 0) {
        errore = QString::number(errno) + u' ' + qt_error_string(errno);
        return false;
    }
    return true;
}

namespace {

// `sospeso` under `base` or the first free of its "-2", "-3" ..., the folder flushed so that the name outlives a power
// cut.
bool daNomeFinale(const QString& sospeso, const QString& base, QString& nome, QString& errore) {
    for (int prova = 1; prova <= 999; ++prova) {
        const QString n = FileInSospeso::nomeProva(base, prova);
        if (esiste(n))
            continue;
        if (rinomina(sospeso, n, errore)) {
            nome = n;
            scaricaCartella(n);
            return true;
        }
        if (!esiste(n))
            return false;
        errore.clear(); // taken meanwhile: the next name
    }
    errore = QStringLiteral("nessun nome libero per ") + base;
    return false;
}

} // namespace

bool FileInSospeso::rendeFinale(QString& errore) {
    if (reso_)
        return true;
    QString nome;
    if (!daNomeFinale(sospeso_, finale_, nome, errore))
        return false;
    finale_ = nome;
    reso_ = true;
    return true;
}

void FileInSospeso::lascia() {
    reso_ = true; // not removed by the destructor
    file_.close();
}

bool FileInSospeso::inUso(const QString& sospeso) {
    const int fd = apreRegolare(sospeso);
    if (fd < 0)
        return false;
    const bool libero = blocca(fd, F_RDLCK);
    ::close(fd);
    return !libero;
}

bool FileInSospeso::rinominaAbbandonato(const QString& sospeso, const QString& finale, QString& nome, QString& errore) {
    return daNomeFinale(sospeso, finale, nome, errore);
}

bool FileInSospeso::elimina(QString& errore) {
    if (reso_)
        return true;
    // The name itself, whatever it is now: a link put in its place is removed, not what it points to.
    if (::unlink(QFile::encodeName(sospeso_).constData()) != 0 && errno != ENOENT) {
        errore = QString::number(errno) + u' ' + qt_error_string(errno);
        return false;
    }
    reso_ = true; // nothing left to remove
    file_.close();
    return true;
}

void FileInSospeso::rimuoveAbbandonati(const QString& cartella, const QString& prefisso, const QString& estensione,
                                       const QStringList& tenuti) {
    const QDir dir(cartella);
    const QString fine = estensione + kSuffissoInSospeso;
    // The prefix is a bank's code made of letters, digits, '_' and '-': no name looked for is hidden.
    for (const QString& nome : platform::listFiles(cartella, {QStringLiteral("*") + kSuffissoInSospeso})) {
        if (!nome.startsWith(prefisso) || !nome.endsWith(fine))
            continue;
        const QString percorso = dir.filePath(nome);
        const QFileInfo info(percorso);
        if (tenuti.contains(percorso) || tenuti.contains(info.absoluteFilePath()) ||
            tenuti.contains(info.canonicalFilePath()))
            continue;
        const int fd = apreRegolare(percorso);
        if (fd < 0)
            continue;
        // Removed while the probe holds it, so that a program creating it anew meanwhile starts on another name.
        if (blocca(fd, F_RDLCK) && stessoFile(fd, percorso))
            QFile::remove(percorso);
        ::close(fd);
    }
}

} // namespace bankfiles
