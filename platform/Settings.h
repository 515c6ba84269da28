#pragma once
// The program's own settings store (the per-program registry settings of the suite): application, section, key.

#include <QString>

namespace platform {

class Settings {
public:
    static QString get(const QString& app, const QString& section, const QString& key, const QString& def = {});
    // False when the store's file could not be written: the value is then not kept.
    static bool save(const QString& app, const QString& section, const QString& key, const QString& value);
    // Removes one key, or the whole section when `key` is empty; false when the store's file could not be written.
    static bool remove(const QString& app, const QString& section, const QString& key = {});

    // Tests keep the store in a file of their own; empty goes back to the user's store.
    static void setStoreFileForTests(const QString& iniPath);
};

} // namespace platform
