/*
 * Gives the small tools their common ground: the registered working folder, a scan of the process
 * list, error texts and the look of the window. The folder is read and saved under one settings
 * key, and both paths also hand it to the platform layer to hold. The process scan relies on
 * Linux's /proc. The window helpers change or fill a widget the caller owns and keep no state.
 */
#include "tools/shared/ToolWindow.h"

#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <cerrno>

namespace tools {

namespace {
// Reading and saving must use the same three names, or a saved folder would not be found again.
const QString App = QStringLiteral("Vorelta");
const QString Section = QStringLiteral("INI");
const QString Key = QStringLiteral("dirtxt");
} // namespace

// The value is handed on to be held even when it is empty, that is, when no folder is registered.
QString registeredWorkFolder() {
    const QString w = platform::Settings::get(App, Section, Key);
    platform::holdWorkingFolder(w);
    return w;
}

// The store is written first: if that fails, the folder held so far stays in force and still
// agrees with what is registered.
bool saveRegisteredWorkFolder(const QString& folder) {
    if (!platform::Settings::save(App, Section, Key, folder))
        return false;
    platform::holdWorkingFolder(folder);
    return true;
}

QString settingsNotWritten() {
    return QStringLiteral("impossibile scrivere le impostazioni del programma: verificare i permessi e lo spazio "
                          "libero del disco");
}

bool programRunning(const QString& name) {
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        // /proc also has folders such as "sys" and "bus"; only those whose whole name is a number
        // are processes.
        pid.toLongLong(&number);
        if (!number)
            continue;
        // The program file's name; a process of another user whose link cannot be read is known by its short
        // name, which the system cuts to 15 characters.
        QString program =
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"))).fileName();
        // A program whose file was replaced (by an installer) while it runs.
        if (program.endsWith(QStringLiteral(" (deleted)")))
            program.chop(10);
        if (program.isEmpty()) {
            QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
            // A process may end between the listing and this read; it is then passed over.
            if (!comm.open(QIODevice::ReadOnly))
                continue;
            program = QString::fromLocal8Bit(comm.readAll()).trimmed();
            // Exactly 15 characters may be a cut name, so a match on the beginning is enough:
            // "abcdefghijklmno" matches a search for "abcdefghijklmnopq". Shorter names are
            // complete and go to the full comparison below.
            if (program.size() == 15 && name.startsWith(program, Qt::CaseInsensitive))
                return true;
        }
        if (program.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Codes that mean the same to the user share a text, such as a full disk and an exhausted quota.
// The number stays in front, so a code not listed can still be told apart.
QString systemError(int errnum) {
    const char* text = nullptr;
    switch (errnum) {
    case EACCES:
    case EPERM:
        text = "permesso negato";
        break;
    case ENOENT:
        text = "file o cartella inesistente";
        break;
    case ENOTDIR:
        text = "non è una cartella";
        break;
    case EISDIR:
        text = "è una cartella";
        break;
    case EROFS:
        text = "file system di sola lettura";
        break;
    case ENOSPC:
    case EDQUOT:
        text = "spazio esaurito sul disco";
        break;
    case EIO:
        text = "errore di lettura o scrittura sul disco";
        break;
    case ENAMETOOLONG:
        text = "nome troppo lungo";
        break;
    case ELOOP:
        text = "troppi collegamenti simbolici";
        break;
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        text = "cartella di rete non raggiungibile";
        break;
    default:
        text = "errore di sistema";
    }
    // The texts hold accented letters, hence the decoding from UTF-8.
    return QString::number(errnum) + QLatin1Char(' ') + QString::fromUtf8(text);
}

void setToolFace(QWidget* window, int widthTwips, int heightTwips) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(0xBF, 0xDF, 0xFF));
    window->setPalette(p);
    window->setAutoFillBackground(true);
    // Counts 15 twips to a pixel, dropping any remainder: 6000 by 3010 gives 400 by 200.
    window->setFixedSize(widthTwips / 15, heightTwips / 15);
    // Qt hides a visible widget when its flags change, so call this before showing the window. The
    // customize hint replaces the default title bar buttons with those asked for here.
    window->setWindowFlags(
        (window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// The widgets are children of the window and the row passes to the layout, so the returned field
// lives as long as the window and is not the caller's to delete.
QLineEdit* addFolderField(QWidget* window, QBoxLayout* layout, const QString& prompt) {
    auto* label = new QLabel(prompt, window);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    auto* field = new QLineEdit(window);
    field->setObjectName(QStringLiteral("NuovoDirIni"));
    label->setBuddy(field);
    auto* sfoglia = new QPushButton(QStringLiteral("&sfoglia"), window);
    sfoglia->setObjectName(QStringLiteral("Sfoglia"));
    // In a dialog, an auto-default button could be pressed by Enter typed in the field, opening
    // the folder browser.
    sfoglia->setAutoDefault(false);
    row->addWidget(field);
    row->addWidget(sfoglia);
    layout->addLayout(row);
    // The field is the connection's context object, so the handler is dropped with it and cannot
    // run on a destroyed field.
    QObject::connect(sfoglia, &QPushButton::clicked, field, [field] {
        field->setText(platform::dialogs()
                           .chooseFolder(QStringLiteral("Selezionare una cartella:"), field->text())
                           .value_or(QString()));
    });
    return field;
}

} // namespace tools
