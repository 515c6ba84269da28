#include "platform/ClassFactory.h"

#include <QMutex>
#include <QtDebug>

#include <map>

namespace platform {

namespace {

struct Registry {
    QMutex mutex;
    std::map<QString, std::pair<QString, ClassFactory::Creator>> classes; // by folded name: spelling, creator
};

// Built on first use, so registrations from static objects of other libraries never find it unconstructed.
Registry& registry() {
    static Registry r;
    return r;
}

QString fold(const QString& name) {
    return name.trimmed().toCaseFolded();
}

} // namespace

bool ClassFactory::registerClass(const QString& name, Creator creator) {
    if (!creator || fold(name).isEmpty())
        return false;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto [it, inserted] = r.classes.try_emplace(fold(name), name.trimmed(), std::move(creator));
    if (!inserted)
        qWarning() << "class" << name << "is already registered as" << it->second.first;
    return inserted;
}

bool ClassFactory::unregisterClass(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.classes.erase(fold(name)) > 0;
}

bool ClassFactory::isRegistered(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.classes.count(fold(name)) > 0;
}

std::unique_ptr<QObject> ClassFactory::create(const QString& name) {
    Creator creator;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.classes.find(fold(name));
        if (it == r.classes.end())
            return nullptr;
        creator = it->second.second;
    }
    // Outside the lock: a constructor may itself create classes by name.
    return creator();
}

QStringList ClassFactory::classNames() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList names;
    for (const auto& entry : r.classes)
        names << entry.second.first;
    return names;
}

} // namespace platform
