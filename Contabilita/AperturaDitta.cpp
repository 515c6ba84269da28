#include "Contabilita/AperturaDitta.h"

#include "Contabilita/bankfiles/RegoleDistinta.h"
#include "Contabilita/vatregisters/GiroSospIva.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace {

// `lavoro` on the company archive `riga`, when the company has it; its texts are told.
void sullArchivio(Globale& ge, const QString& riga, const std::function<QStringList(Mdb&)>& lavoro) {
    const QString percorso = ge.Db(riga);
    if (percorso.isEmpty() || !QFileInfo::exists(percorso))
        return; // a company without that archive, as its opening allows
    QStringList detti;
    try {
        auto db = ge.E().OpenDatabase(percorso, &ge); // held open by the opening: taken where it is
        detti = lavoro(*db);
        db->mClose();
    } catch (const corvasto::DbError&) {
        // The triage has shown the error; the next opening tries again.
    }
    for (const QString& t : detti)
        platform::dialogs().message(t, ge.captionPrincipale());
}

} // namespace

void CollegaAperturaDitta(Globale& ge, QObject* contesto) {
    QObject::connect(&ge, &Globale::dittaAperta, contesto, [&ge] { AperturaDitta(ge); });
}

void AperturaDitta(Globale& ge) {
    sullArchivio(ge, QStringLiteral("scadenzario"),
                 [&](Mdb& scadenzario) { return bankfiles::RiparaFileDistinte(ge, scadenzario); });
    sullArchivio(ge, QStringLiteral("contabilita"), [&](Mdb& db) { return vatregisters::CompletaGiri(ge, db); });
}
