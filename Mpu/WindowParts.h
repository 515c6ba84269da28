#pragma once
// Small pieces the library's windows share.

#include <QPushButton>
#include <QString>

namespace tamrisk {

// A button that Enter does not press unless it is made the default one.
inline QPushButton* makeButton(const QString& text, const QString& toolTip, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    return b;
}

} // namespace tamrisk
