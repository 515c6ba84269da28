#include "Globale/Recupero.h"

#include "Corvasto/CompanyFiles.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Globale/Globale.h"
#include "Globale/SelezioneArchivi.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace quendal {

bool RecuperaArchivi(Globale& ge, const QString& nome, const QString& password) {
    // Recovery rewrites the company's files: the full rights level only.
    if (!ge.dirittiSufficienti(99))
        return false;
    const QString ini = FileDitta(ge, nome);
    if (ini.isEmpty())
        return false;
    if (platform::dialogs().message(
            QStringLiteral("Recupero degli archivi della ditta ") + nome + QStringLiteral("\nproseguo?"),
            ge.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return false;

    // Globale.Db resolves the paths of the company being opened; the current company is put back afterwards.
    const QString dbx = ge.dbx;
    const QString dirDitta = ge.DirDitta;
    ge.dbx = ini;
    ge.DirDitta =
        platform::findPath(QFileInfo(ge.DirIni).path() + QLatin1Char('/') + QFileInfo(ini).completeBaseName());
    // Held to the opening's rule, said naming the files: a planted INI would have a file of the user's rewritten.
    const bool ammessi = ge.ArchiviNellaCartellaDati();
    const QString archivi[] = {ge.Db(QStringLiteral("contabilita")), ge.Db(QStringLiteral("scadenzario"))};
    ge.dbx = dbx;
    ge.DirDitta = dirDitta;
    if (!ammessi)
        return false;

    QStringList esistenti;
    for (const QString& db : archivi)
        if (!db.isEmpty() && QFileInfo(db).isFile())
            esistenti << db;
    // What the company's opening refuses is not rewritten: the recovery would keep a save cut in half.
    try {
        corvasto::settleFiles(esistenti, password);
    } catch (const corvasto::DbError& e) {
        platform::dialogs().message(e.description(), ge.captionPrincipale());
        return false;
    }
    bool ok = true;
    for (const QString& db : esistenti)
        ok = ge.E().RepairDataBase(db, password) && ok;
    if (ok)
        platform::dialogs().message(QStringLiteral("Recupero archivi terminato"), ge.captionPrincipale());
    return ok;
}

} // namespace quendal
