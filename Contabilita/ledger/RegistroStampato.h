#pragma once
// The VAT books once printed in final form, as every writer of a registration sees them: a registration dated in a
// period already printed in final on its register is refused, one dated before the register's last registration is
// told about, and one whose protocol was printed in final is not deleted. This is the one answer to those questions:
// the journal's gate (ledger/Scrittura.h), the windows' warnings on leaving a date and every writer's deletion ask
// here; the refusals are read under the writer's lock.
//
//     const QString avviso = AvvisoDataRegistro(db, riva, dt, nProt);   // before the lock: told, not refused
//     if (Esito e = ControllaDataRegistro(ge, db, riva, dt)) ...              // under the lock

#include "Globale/Esito.h"

#include <QDate>
#include <QString>
#include <utility>

class Globale;
class Mdb;

namespace ledger {

// The VAT period of the date is printed in final form on register `riva`: its settlement is final, or the register's
// own print of the period is.
bool PeriodoStampatoDefinitivo(Globale& ge, Mdb& db, const QString& riva, const QDate& dt);

// The same for `dt` (false for no register), and whether the closing entries of dt's year exist, in one read: what
// a registration's save asks first.
std::pair<bool, bool> PeriodoStampatoEAnnoChiuso(Mdb& db, const QString& riva, const QDate& dt);

// Refused when the date falls in a period printed in final form on the register.
quendal::Esito ControllaDataRegistro(Globale& ge, Mdb& db, const QString& riva, const QDate& dt);

// The notice when the date comes before the latest registration of the register in the date's year (the
// registration of protocol `nProt` itself left out; 0 for a new one); empty otherwise.
QString AvvisoDataRegistro(Mdb& db, const QString& riva, const QDate& dt, qint32 nProt);

// Protocol `nProt` of the year was printed in final form on the register: its print's last protocol, or the
// range stored by the register's final print of a period.
bool ProtocolloStampato(Mdb& db, const QString& riva, qint32 nProt, int anno);
// Refused when it was.
quendal::Esito ControllaEliminazioneRegistro(Mdb& db, const QString& riva, qint32 nProt, int anno);

} // namespace ledger
