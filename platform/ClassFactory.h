#pragma once
// Creation of the suite's classes by name ("Quendal.Globale", "Corvasto.MEngine"), where callers only know the
// name. Names are matched without regard to case. A library registers its classes from a .cpp:
//
//     static const platform::ClassRegistration<Globale> registerGlobale("Quendal.Globale");

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

class ClassFactory {
public:
    using Creator = std::function<std::unique_ptr<QObject>()>;

    // False (and the first registration kept) when the name is taken or the creator is empty.
    static bool registerClass(const QString& name, Creator creator);
    static bool unregisterClass(const QString& name);
    static bool isRegistered(const QString& name);
    // A new object of the class, or nullptr when no class bears that name.
    static std::unique_ptr<QObject> create(const QString& name);
    static QStringList classNames();
};

// Registers T, built by its default constructor, when the library that holds the object is loaded.
template <class T> class ClassRegistration {
public:
    explicit ClassRegistration(const char* name) {
        ClassFactory::registerClass(QString::fromLatin1(name), [] { return std::make_unique<T>(); });
    }
};

} // namespace platform
