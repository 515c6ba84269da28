#pragma once
// Run-time QString of a source literal (field names, INI keys, messages): the sources are UTF-8.

#include <QString>

namespace platform {

inline QString s(const char* testo) {
    return QString::fromUtf8(testo);
}

} // namespace platform
