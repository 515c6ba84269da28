#pragma once
// Small pieces shared by the document lists: text lines on a print job, the text of a stock causal, a record read
// into a map.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <utility>

class Globale;
class Mdb;
class Mpu;
class mRecordSet;

namespace doclists {

QString dollari(int n);
// A field's value as text (empty for Null), as a date (a date and time keeps its date), as an amount (0 for Null).
QString testoDi(const QVariant& v);
QDate dataDi(const QVariant& v);
Money importoDi(const QVariant& v);
// A text printed as it stands: a run as long as the text, so that '$' or '#' in a description stay characters.
void rigaTesto(Mpu& st, const QString& testo);
// The values given from position 1, then the picture.
void rigaValori(Mpu& st, const QString& figura, const QVariantList& valori);
// " causale mov.mag.<code> <description> <C/S>"; the texts are empty for a causal that is missing; nothing without
// a causal.
QString TestoCausale(Mdb& db, const QString& causale);
// The first and the last document date of `anno`, of the documents whose `campo` is `valore` when a field is named;
// 01/01/1980 for both when there is no document.
std::pair<QDate, QDate> DateDocumenti(Globale& ge, Mdb& db, int anno, const QString& campo = {},
                                      const QVariant& valore = {});
// Every field of the current row by its name.
QVariantMap recordCorrente(mRecordSet& rs);

} // namespace doclists
