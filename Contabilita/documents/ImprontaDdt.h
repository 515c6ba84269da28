#pragma once
// What a delivery note holds, its header and its rows as stored, folded into a short fingerprint. An invoice built
// from a note is saved only while the note, read again under the save's lock, still holds what was copied from it.

#include "Corvasto/mField.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class Mdb;

namespace documents {

// Reads notes whole, each in two statements: the header, then its rows in order of position. Each statement gives
// first the columns the reader asks for (read by position, in the order given, each as its declared type reads),
// then every column of the table as stored, which the fingerprint takes in: a note's fingerprint is the same
// whichever columns a reader asks for.
class LettoreDdt {
public:
    LettoreDdt(const QStringList& campiTestata, const QStringList& campiRiga);

    struct Nota {
        std::vector<QVariant> testata;            // the header's asked columns
        std::vector<std::vector<QVariant>> righe; // each row's asked columns, in order
        QByteArray impronta;
    };
    // The note as it is now; nothing when it no longer exists.
    std::optional<Nota> leggi(Mdb& db, const QString& tipo, qint32 numero, int anno);

private:
    QString sqlTestata_, sqlRighe_;
    int campiTestata_, campiRiga_;
    // The asked columns' types, learnt from the first header and the first row read.
    std::optional<std::vector<FieldType>> tipiTestata_, tipiRiga_;
};

namespace ImprontaDdt {
// The note's fingerprint as it is now, empty when it no longer exists; `fattura` gets its invoice mark.
QByteArray leggi(Mdb& db, const QString& tipo, qint32 numero, int anno, qint32* fattura = nullptr);
} // namespace ImprontaDdt

} // namespace documents
