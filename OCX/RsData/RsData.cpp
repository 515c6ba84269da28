/*
 * Keeps its own clone of a database and one record set opened on it, and carries values between
 * the current row and the controls under a window. setDataBase has to come before Refresh, and
 * Refresh before CaricaDati or AggiornaDati; a step taken too early throws DbError 3420. Loading,
 * saving and Valori walk the IDati first and the Rt after, and legato decides which of them belong
 * to this holder.
 */
#include "OCX/RsData/RsData.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QWidget>

RsData::RsData(QObject* parent, const QString& name) : QObject(parent) {
    if (!name.isEmpty())
        setObjectName(name);
}

RsData::~RsData() {
    chiudi();
}

// The record set closes ahead of the database it was opened from; both pointers end null, so a
// second call does nothing.
void RsData::chiudi() {
    if (rs_) {
        rs_->mClose();
        rs_.reset();
    }
    if (db_) {
        db_->mClose();
        db_.reset();
    }
}

void RsData::setRecordSource(const QString& source, const QVariantList& parametri) {
    recordSource_ = source;
    parametri_ = parametri;
}

namespace {
[[noreturn]] void nonImpostato(const QString& site) {
    throw corvasto::DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), {}, site);
}
} // namespace

void RsData::setDataBase(Mdb& db) {
    // Tested before chiudi, so a refused database leaves the present clone and record set open.
    if (!db.engine())
        nonImpostato(QStringLiteral("RsData.DataBase"));
    chiudi();
    db_ = db.engine()->OpenDatabase(db.NomeDatabase(), db.Ge());
}

void RsData::Refresh() {
    if (!db_)
        nonImpostato(QStringLiteral("RsData.Refresh"));
    if (rs_) {
        rs_->mClose();
        rs_.reset();
    }
    // If this throws, rs_ stays null and the next load or save reports 3420.
    rs_ = db_->OpenRecordSet(recordSource_, parametri_, false);
}

// An empty RsDatax binds to no holder, not even to one without a name.
bool RsData::legato(const QString& rsDatax) const {
    return !rsDatax.isEmpty() && rsDatax.compare(objectName(), Qt::CaseInsensitive) == 0;
}

void RsData::CaricaDati(QWidget* Frm) {
    if (!rs_)
        nonImpostato(QStringLiteral("RsData.CaricaDati"));
    for (IDati* f : Frm->findChildren<IDati*>())
        if (legato(f->RsDatax()))
            f->Dato(*rs_);
    for (Rt* f : Frm->findChildren<Rt*>())
        if (legato(f->RsDatax()))
            f->Dato(*rs_, db_->NomeDatabase());
}

void RsData::AggiornaDati(QWidget* Frm) {
    if (!rs_)
        nonImpostato(QStringLiteral("RsData.AggiornaDati"));
    // A field holding what it cannot store stops the save before anything is written; it has told the user.
    for (IDati* f : Frm->findChildren<IDati*>())
        if (legato(f->RsDatax()) && !f->Verifica())
            throw corvasto::DbError(3421, QStringLiteral("Valore non valido nel campo ") + f->campo(), {},
                                    QStringLiteral("RsData.AggiornaDati"));
    for (IDati* f : Frm->findChildren<IDati*>())
        if (legato(f->RsDatax()))
            rs_->setValue(f->campo(), f->Value());
    for (Rt* f : Frm->findChildren<Rt*>())
        if (legato(f->RsDatax()))
            rs_->setValue(f->campo(), f->Value());
}

// Runs no Verifica and needs no record set. Two controls on the same column leave one entry, the
// later one's.
QVariantMap RsData::Valori(const QWidget* Frm) const {
    QVariantMap valori;
    for (IDati* f : Frm->findChildren<IDati*>())
        if (legato(f->RsDatax()))
            valori.insert(f->campo(), f->Value());
    for (Rt* f : Frm->findChildren<Rt*>())
        if (legato(f->RsDatax()))
            valori.insert(f->campo(), f->Value());
    return valori;
}
