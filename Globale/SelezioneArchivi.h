#pragma once
// Company selection: the window that lists the companies of the data folder (their INI files), proposes the
// default company and, when the installation asks for it, the company's database password; and the opening of a
// company, with the login of its users when table UT has any.
//
// The database password is held for the session only (MEngine's session password); it is never written to a file
// or to the settings store, so it is asked again at the next start.

#include <QDialog>
#include <QString>
#include <QStringList>

class Globale;
class QLabel;
class QLineEdit;
class QListWidget;

namespace quendal {

// Refuses with "chiudere prima tutte le finestre" while the main window has a child window open. Otherwise shows
// the selection window modally; with selezArchiviSubito it first tries the default company without the window.
// True when a company was opened.
bool SelezioneArchivi(Globale& ge, bool selezArchiviSubito);

// The companies of the data folder: the base names of the INI files of Globale.DirIni, sorted.
QStringList Ditte(const Globale& ge);
// The company named by DittaDefault.txt (its first line, "<name>.ini"), when it is still one of Ditte.
QString DittaDefault(const Globale& ge);

// The INI file of company `nome`: one of the files of Globale.DirIni itself, never one reached through a folder;
// empty when there is none.
QString FileDitta(const Globale& ge, const QString& nome);

// Opens the company `nome` with the database password `password`: its accounting database must open with it, and
// when its table UT has users one of them must log in. Then sets the company, the rights in force, the caption and
// the years of the main window, and tells Globale::dittaAperta. False, with everything as it was, when the database
// refuses the password (the database library has shown why) or the login is given up.
bool ApriDitta(Globale& ge, const QString& nome, const QString& password);

class SelezioneArchiviDlg final : public QDialog {
    Q_OBJECT
public:
    explicit SelezioneArchiviDlg(Globale& ge, QWidget* parent = nullptr);

private:
    void conferma();
    void recupero();

    Globale& ge_;
    QListWidget* ditte_;
    QLabel* labelPwd_;
    QLineEdit* pwd_;
};

} // namespace quendal
