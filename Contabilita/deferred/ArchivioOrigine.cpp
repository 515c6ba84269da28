/*
 * Opens another archive for reading and checks that its tables match the company's before anything
 * is taken from them. apreArchivioOrigine tests the path, opens the file on the engine held by the
 * object it returns, and turns on query_only; the destructor turns it off and closes.
 * controllaStruttura works on two databases that are already open and returns the first difference
 * it meets.
 */
#include "Contabilita/deferred/ArchivioOrigine.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/SqlText.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "platform/Letterale.h"

#include <QFileInfo>
#include <map>

namespace deferred {

namespace {
using platform::s;

// The fields of `tabella` by name (lower case) and type.
std::map<QString, int> tipiCampi(Mdb& db, const QString& tabella) {
    std::map<QString, int> tipi;
    // The condition selects no row, yet the record set still describes its columns. The table name
    // is joined into the SQL, so callers pass it already quoted.
    auto rs = db.OpenRecordSet(s("SELECT * FROM ") + tabella + s(" WHERE 1 = 0"), true);
    for (int i = 0; i < rs->mFields().Count(); ++i)
        tipi[rs->mFields().Item(i).Name().toLower()] = static_cast<int>(rs->mFields().Item(i).Type());
    rs->mClose();
    return tipi;
}
} // namespace

QString controllaStruttura(Mdb& origine, Mdb& ditta, const QString& tabella, const QStringList& campi) {
    auto t = origine.OpenRecordSet(s("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                   {tabella}, true);
    const bool esiste = !t->Eof();
    t->mClose();
    if (!esiste)
        return s("manca la tabella ") + tabella;
    const std::map<QString, int> daOrigine = tipiCampi(origine, corvasto::quoteIdent(tabella));
    const std::map<QString, int> inDitta = tipiCampi(ditta, corvasto::quoteIdent(tabella));
    for (const QString& campo : campi) {
        const auto o = daOrigine.find(campo.toLower());
        if (o == daOrigine.end())
            return s("manca il campo ") + tabella + QLatin1Char('.') + campo;
        // A field that only the origin has is accepted: types are compared just where both tables
        // have it.
        const auto d = inDitta.find(campo.toLower());
        if (d != inDitta.end() && d->second != o->second)
            return s("il campo ") + tabella + QLatin1Char('.') + campo + s(" è di un tipo diverso");
    }
    return {};
}

ArchivioOrigine::~ArchivioOrigine() {
    if (!db)
        return;
    try {
        db->Execute(s("PRAGMA query_only = 0"));
    } catch (const corvasto::DbError&) {
    }
    db->mClose();
}

std::variant<quendal::Rifiuto, std::unique_ptr<ArchivioOrigine>>
apreArchivioOrigine(const QString& percorso, const QString& password, const QString& propria) {
    const QFileInfo file(percorso);
    if (!file.isFile())
        return quendal::Rifiuto{s("archivio inesistente: ") + percorso};
    // Canonical paths resolve links and relative parts, so the same file reached by another route
    // is still recognised.
    if (file.canonicalFilePath() == QFileInfo(propria).canonicalFilePath())
        return quendal::Rifiuto{s("l'archivio scelto è quello della ditta in uso")};
    auto origine = std::make_unique<ArchivioOrigine>();
    try {
        origine->db = origine->motore.OpenDatabaseKey(file.canonicalFilePath(), password);
        origine->db->Execute(s("PRAGMA query_only = 1"));
    } catch (const corvasto::DbError& e) {
        return quendal::Rifiuto{s("impossibile aprire l'archivio ") + percorso + QLatin1Char('\n') +
                                (e.number() == corvasto::err::WrongPassword ? s("password errata") : e.description())};
    }
    return origine;
}

} // namespace deferred
