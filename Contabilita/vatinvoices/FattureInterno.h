#pragma once
// What the files of the VAT registration window share: how its fields and labels are read and shown.

#include "OCX/IDati/IDati.h"
#include "platform/Money.h"

#include <QLabel>
#include <QString>

namespace vatinvoices::fatture {

inline QLabel* etichetta(QWidget* parent, const char* nome) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

inline Money soldi(IDati* f) {
    return f->Value().value<Money>();
}

// Amounts as every other window shows them: "1.952,00".
inline QString testoSoldi(Money m) {
    return m.toItalian(2);
}

} // namespace vatinvoices::fatture
