#include "platform/Settings.h"

#include <QMutex>
#include <QSettings>
#include <QtDebug>

#include <memory>

namespace platform {

namespace {

QMutex storeMutex;
QString testStoreFile;

// One store for the whole suite, in the suite's config folder; names are folded to lower case because the
// registry they stand for ignores case ("Vorelta" and "vorelta" are the same application).
std::unique_ptr<QSettings> openStore() {
    QMutexLocker lock(&storeMutex);
    if (!testStoreFile.isEmpty())
        return std::make_unique<QSettings>(testStoreFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vorelta"),
                                       QStringLiteral("settings"));
}

// Registry sections nest with '\'; QSettings groups nest with '/'.
QString normalise(const QString& name) {
    QString n = name.trimmed().toLower();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

QString keyPath(const QString& app, const QString& section, const QString& key) {
    QStringList parts{normalise(app), normalise(section)};
    if (!key.isEmpty())
        parts << normalise(key);
    return parts.join(QLatin1Char('/'));
}

void flush(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError)
        qWarning() << "cannot write the settings store" << store.fileName();
}

} // namespace

QString Settings::get(const QString& app, const QString& section, const QString& key, const QString& def) {
    const auto store = openStore();
    const QVariant value = store->value(keyPath(app, section, key));
    return value.isValid() ? value.toString() : def;
}

void Settings::save(const QString& app, const QString& section, const QString& key, const QString& value) {
    const auto store = openStore();
    store->setValue(keyPath(app, section, key), value);
    flush(*store);
}

void Settings::remove(const QString& app, const QString& section, const QString& key) {
    const auto store = openStore();
    // An empty section as well removes the whole application, as the registry call without a section does.
    store->remove(section.isEmpty() && key.isEmpty() ? normalise(app) : keyPath(app, section, key));
    flush(*store);
}

void Settings::setStoreFileForTests(const QString& iniPath) {
    QMutexLocker lock(&storeMutex);
    testStoreFile = iniPath;
}

} // namespace platform
