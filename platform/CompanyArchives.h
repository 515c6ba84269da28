#pragma once
// Where a company's archives may lie. Its settings file names them ([Archivi] Contabilita and Scadenzario) and may be
// received from elsewhere or planted by anyone who can write the working folder: whoever reads another company's
// entries (the opening, the upgrade, the transfers, the backup, the network set-up) judges them here, so that a file
// of the user outside the working folder is never opened, upgraded, locked or given folders beside it.

#include <QString>

namespace platform {

// The path an [Archivi] entry names, not yet looked up: a bare file name lies in `companyFolder`, a path (with `\` or
// `/`) stands as written. Empty for an empty entry.
QString companyArchivePath(const QString& value, const QString& companyFolder);

// True when the folder of `path` lies in the working folder `dataFolder`, every link on the way resolved (also past
// a part that does not exist yet, and ".." after a link as the system takes it). The file's own last name is not
// followed: the opening refuses an archive that is a link.
bool inDataFolder(const QString& path, const QString& dataFolder);

// Why the company whose settings file is `ini` may not use the archives found at `accounting` and `dueDates` (an
// empty one is not judged): one lies outside `dataFolder`, or the two lie in two folders, which one transaction
// cannot cover. Empty when it may, else the text to tell, naming the files.
QString companyArchivesRefusal(const QString& ini, const QString& accounting, const QString& dueDates,
                               const QString& dataFolder);

// A company's archives as its entries name them, found without regard to case, and judged.
struct CompanyArchives {
    QString accounting, dueDates; // empty for an empty entry
    QString refusal;              // empty when the company may use them
    bool ok() const { return refusal.isEmpty(); }
};
CompanyArchives companyArchives(const QString& ini, const QString& accountingValue, const QString& dueDatesValue,
                                const QString& companyFolder, const QString& dataFolder);

} // namespace platform
