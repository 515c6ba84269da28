#pragma once
// A print held to its shipped layout: the template fields the print asks for against the fields the layout holds.
#include "Mpu/LayoutTemplate.h"
#include "Mpu/Mpu.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace docprint_test {

// The template fields that the prints `stampa` runs ask for, by lower-case name, with whether their layout has them.
inline QHash<QString, bool> campiChiesti(const std::function<void()>& stampa) {
    QHash<QString, bool> chiesti;
    Mpu::setFieldObserver([&](const QString& campo, bool trovato) { chiesti.insert(campo.toLower(), trovato); });
    struct Smette {
        ~Smette() { Mpu::setFieldObserver({}); }
    } smette;
    stampa();
    return chiesti;
}

// Every field asked is in `m` but those of `nonNelModello`; every field of `m` is asked but those of `nonRiempiti`
// (lower-case names).
inline void confrontaConModello(const QHash<QString, bool>& chiesti, const tamrisk::LayoutTemplate& m,
                                const QSet<QString>& nonNelModello, const QSet<QString>& nonRiempiti) {
    EXPECT_FALSE(chiesti.isEmpty());
    for (auto it = chiesti.cbegin(); it != chiesti.cend(); ++it)
        EXPECT_EQ(it.value(), !nonNelModello.contains(it.key()))
            << qPrintable(it.key()) << (it.value() ? ": in the layout after all" : ": filled, not in the layout");
    for (const tamrisk::ModelloCampo& c : m.campi) {
        if (c.Nome.isEmpty())
            continue;
        const QString n = c.Nome.toLower();
        EXPECT_EQ(chiesti.contains(n), !nonRiempiti.contains(n))
            << qPrintable(c.Nome) << (chiesti.contains(n) ? ": filled after all" : ": nothing fills it");
    }
}

} // namespace docprint_test
