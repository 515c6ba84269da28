/*
 * Exercises a process-wide registry that maps class names, in any case, to creator functions and
 * hands back a new owned object per call. One class is registered by a static object and stays for
 * the whole run; the other tests register their own names and remove them again, because the
 * registry is shared between tests.
 */
#include "platform/ClassFactory.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using platform::ClassFactory;

class Registered : public QObject {};

class Named : public QObject {
public:
    explicit Named(QString n) : name(std::move(n)) {}
    QString name;
};

// Registered the way a library does it, before main runs.
const platform::ClassRegistration<Registered> registerRegistered("Prova.Registrata");

TEST(ClassFactory, StaticRegistrationCreatesTheClassByNameInAnyCase) {
    for (const char* name : {"Prova.Registrata", "PROVA.REGISTRATA", "prova.registrata"}) {
        const auto object = ClassFactory::create(QString::fromLatin1(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(dynamic_cast<Registered*>(object.get()), nullptr) << name;
    }
    // Both temporaries live until the comparison ends, so a reused address can't make two objects
    // look like one.
    EXPECT_NE(ClassFactory::create("Prova.Registrata"), ClassFactory::create("Prova.Registrata"))
        << "each call makes a new object";
}

TEST(ClassFactory, UnknownNamesGiveNothing) {
    for (const char* name : {"Prova.Sconosciuta", "", "Prova", "Prova.Registrata.Altro"})
        EXPECT_EQ(ClassFactory::create(QString::fromLatin1(name)), nullptr) << name;
}

TEST(ClassFactory, FirstRegistrationOfANameStays) {
    ASSERT_TRUE(ClassFactory::registerClass("Prova.Doppia", [] { return std::make_unique<Named>("first"); }));
    // The name differs only in case, so it counts as a duplicate: the call returns false and
    // "first" stays.
    EXPECT_FALSE(ClassFactory::registerClass("PROVA.DOPPIA", [] { return std::make_unique<Named>("second"); }));
    // An empty creator is refused and leaves no entry behind.
    EXPECT_FALSE(ClassFactory::registerClass("Prova.Vuota", {}));
    EXPECT_FALSE(ClassFactory::isRegistered("Prova.Vuota"));

    const auto object = ClassFactory::create("prova.doppia");
    ASSERT_NE(dynamic_cast<Named*>(object.get()), nullptr);
    EXPECT_EQ(static_cast<Named*>(object.get())->name, "first");
    // The list keeps the spelling of the registration, though lookups ignore case.
    EXPECT_TRUE(ClassFactory::classNames().contains("Prova.Doppia"));

    EXPECT_TRUE(ClassFactory::unregisterClass("Prova.DOPPIA"));
    EXPECT_EQ(ClassFactory::create("Prova.Doppia"), nullptr);
    EXPECT_FALSE(ClassFactory::unregisterClass("Prova.Doppia"));
}

TEST(ClassFactory, ACreatorMayCreateOtherClassesByName) {
    ASSERT_TRUE(ClassFactory::registerClass("Prova.Composta", [] {
        auto outer = std::make_unique<Named>("outer");
        // Ownership passes from the returned pointer to the Qt parent, so outer deletes the child.
        // This nested create runs inside another create, which a non-recursive lock held around
        // the creator would block.
        ClassFactory::create("Prova.Registrata").release()->setParent(outer.get());
        return outer;
    }));
    const auto object = ClassFactory::create("Prova.Composta");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->children().size(), 1);
    // Frees the name, since a repeated run in the same process would otherwise fail at the
    // registration above.
    ClassFactory::unregisterClass("Prova.Composta");
}

} // namespace
