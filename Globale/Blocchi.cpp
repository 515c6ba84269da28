// Globale: the engine, and the numbering lock of a table through its INDICI row.
#include "Globale/Globale.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "platform/ClassFactory.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {
const platform::ClassRegistration<Globale> registerGlobale("Quendal.Globale");

// The lock's transaction must be the one of the engine that writes `db`: any other engine's would not cover it.
MEngine& motoreDi(Mdb& db, const QString& site) {
    if (!db.engine())
        throw corvasto::DbError(3420, QStringLiteral("Oggetto non valido o non più impostato."), db.NomeDatabase(),
                                site);
    return *db.engine();
}
} // namespace

namespace {

// The row and the transaction, never waiting for one while holding the other (two programs doing so in opposite
// orders would wait on each other): what is busy is waited for with the other let go, then the other is only tried.
// An empty transaction given back loses nothing.
void prendeRigaETransazione(MEngine& engine, mRecordSet& rs) {
    const auto mine = [&engine](int level, quint64 serial) {
        return engine.transactionLevel() == level && engine.transactionSerial() == serial;
    };
    for (;;) {
        engine.BeginTrans();
        const int level = engine.transactionLevel();
        const quint64 serial = engine.transactionSerial();
        try {
            merrore::NoWait subito;
            rs.Edit();
            return;
        } catch (const corvasto::DbError& e) {
            if (mine(level, serial))
                engine.Rollback();
            if (!e.isContention())
                throw;
        }
        rs.Edit(); // waits for the row with no transaction of ours open
        try {
            merrore::NoWait subito;
            engine.BeginTrans();
            return;
        } catch (const corvasto::DbError& e) {
            rs.CancelUpdate();
            if (!e.isContention())
                throw;
        }
    }
}

} // namespace

struct Globale::LockSlot {
    Mdb* db = nullptr;
    QString tabella; // in capitals
    std::unique_ptr<mRecordSet> rs;
    bool transaction = false;
};

Globale::Globale(QObject* parent) : QObject(parent) {}

Globale::~Globale() {
    for (auto& slot : lockSlots_) {
        if (slot && slot->rs && slot->rs->isOpen())
            slot->rs->mClose();
        slot.reset();
    }
}

MEngine& Globale::E() {
    if (!e_)
        e_ = std::make_unique<MEngine>();
    return *e_;
}

bool Globale::mLock(Mdb& db, const QString& nomeTabella, bool lockx) {
    const QString tabella = nomeTabella.toUpper();
    auto free = std::find_if(lockSlots_.begin(), lockSlots_.end(), [](const auto& s) { return !s; });
    if (free == lockSlots_.end()) {
        platform::dialogs().message(QStringLiteral("mLock: tutti i ") + QString::number(LockSlots) +
                                        QStringLiteral(" blocchi sono in uso, ") + nomeTabella +
                                        QStringLiteral(" non bloccata"),
                                    captionPrincipale());
        return false;
    }
    if (lockx)
        motoreDi(db, QStringLiteral("mLock")); // refused before the row is taken
    std::unique_ptr<mRecordSet> rs =
        db.OpenRecordSet(QStringLiteral("SELECT * FROM INDICI WHERE tabella = ?"), {tabella});
    if (rs->Eof()) {
        rs->mClose();
        platform::dialogs().message(QStringLiteral("non esiste il record ") + nomeTabella +
                                        QStringLiteral(" su tabella INDICI"),
                                    captionPrincipale());
        return false;
    }
    // The row's record lock is the table's lock: another program waits for it behind the lock window, and the
    // system drops it when the holder dies.
    try {
        if (lockx)
            prendeRigaETransazione(motoreDi(db, QStringLiteral("mLock")), *rs);
        else
            rs->Edit();
    } catch (...) {
        rs->mClose();
        throw;
    }
    auto slot = std::make_unique<LockSlot>();
    slot->db = &db;
    slot->tabella = tabella;
    slot->rs = std::move(rs);
    slot->transaction = lockx;
    *free = std::move(slot);
    return true;
}

void Globale::mUnLock(Mdb& db, const QString& nomeTabella, bool unLockx) {
    if (unLockx)
        motoreDi(db, QStringLiteral("mUnLock")); // refused, never committed on another engine
    const QString tabella = nomeTabella.toUpper();
    const auto slot = std::find_if(lockSlots_.begin(), lockSlots_.end(),
                                   [&](const auto& s) { return s && s->db == &db && s->tabella == tabella; });
    // A lock that was refused holds nothing: above all, the caller's own transaction is not ours to commit.
    if (slot == lockSlots_.end())
        return;
    if (unLockx && (*slot)->transaction) {
        try {
            MEngine& engine = motoreDi(db, QStringLiteral("mUnLock"));
            if (engine.transactionLevel() > 0)
                engine.CommitTrans();
        } catch (...) {
            // A failed commit must not keep the row in edit, its slot taken and the transaction open.
            mAbbandonaLock(db, nomeTabella, true);
            throw;
        }
    }
    bool ok = false;
    const int seconds =
        readinifile(QStringLiteral("Tempo"), QStringLiteral("Secondi"), {}, QStringLiteral("0")).toInt(&ok);
    if (ok && seconds > 0) {
        // The lock stays held meanwhile; the program keeps painting but takes no input.
        QDeadlineTimer deadline(qint64(seconds) * 1000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(std::min<qint64>(20, std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    mAbbandonaLock(db, nomeTabella, false);
}

void Globale::mAbbandonaLock(Mdb& db, const QString& nomeTabella, bool rollback) {
    const QString tabella = nomeTabella.toUpper();
    for (auto& slot : lockSlots_) {
        if (!slot || slot->db != &db || slot->tabella != tabella)
            continue;
        // The place is given back even when the rollback below fails.
        const std::unique_ptr<LockSlot> taken = std::move(slot);
        const auto chiudiRiga = [&] {
            if (taken->rs->isOpen()) {
                if (taken->rs->EditMode() != 0)
                    taken->rs->CancelUpdate();
                taken->rs->mClose();
            }
        };
        // Without its engine the transaction went with it; the row is still ours to free.
        if (rollback && taken->transaction && db.engine() && db.engine()->transactionLevel() > 0) {
            try {
                db.engine()->Rollback();
            } catch (...) {
                chiudiRiga();
                throw;
            }
        }
        chiudiRiga();
        return;
    }
}
