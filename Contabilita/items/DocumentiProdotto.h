#pragma once
// The picture and document files of an item: names stored on the item, files in the company's two folders. A file
// is handed to the desktop only when it lies inside its folder and is not a program.

#include <QString>

class Globale;

namespace items {

struct FileDaAprire {
    QString percorso; // the file (or the folder, with no file named) to open
    QString rifiuto;  // why it is not opened; empty when it is
};
FileDaAprire FileProdotto(const QString& cartella, const QString& nome);

// The folder of the setting `chiave` (DirectoryImm, DirectoryDoc): a bare name is a folder of the company.
QString CartellaProdotti(Globale& ge, const QString& chiave);

// Names longer than the stored field are refused rather than cut to a name of no file.
inline constexpr int kLunNomeFile = 30;

} // namespace items
