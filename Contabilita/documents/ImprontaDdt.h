#pragma once
// What a delivery note holds, its header and its rows as stored, folded into a short fingerprint. An invoice built
// from a note is saved only while the note, read again under the save's lock, still holds what was copied from it.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

class Mdb;
class mRecordSet;

namespace documents {

class ImprontaDdt {
public:
    // The reads the fingerprint is taken from: the header, then the rows in this order.
    static const QString& sqlTestata(); // parameters: NumDoc, TipoDoc, Anno
    static const QString& sqlRighe();   // the same

    void aggiungi(mRecordSet& rs); // every field of the record the set stands on
    QByteArray valore() const;

    // The note as it is now; empty when it no longer exists. `fattura` gets its invoice mark.
    static QByteArray leggi(Mdb& db, const QString& tipo, qint32 numero, int anno, qint32* fattura = nullptr);

private:
    QCryptographicHash h_{QCryptographicHash::Sha1};
};

} // namespace documents
