#pragma once
// The menu rights of the program's users: one INI file per user in the data folder's Utenti folder, named by the
// user's code (never by anything secret). Section "password" holds one key per menu entry (the entry's name in
// capitals) whose value 1 enables it; section "firma", key "pw", holds the user's password hash bound to the code
// and to every right of the file, so an edited file no longer lets its user in.
//
// With no user file at all nobody is asked to log in and every entry is enabled (the way a one-person firm works).

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class Globale;

namespace quendal {

struct DirittiMenu {
    bool tutte = true;           // no users defined: every entry enabled
    QMap<QString, QString> voci; // entry name in capitals -> value as written
    QString utente;              // the name the program login took, empty when nobody logged in

    bool operator==(const DirittiMenu&) const = default;
};

// The Utenti folder of the data folder, resolved without regard to case.
QString CartellaUtenti(Globale& ge);
// The codes that have a signed file, sorted.
QStringList UtentiMenu(const QString& cartella);
// The user's file, or empty when the code cannot name a file inside the folder.
QString FileUtenteMenu(const QString& cartella, const QString& utente);

// Writes the user's file: the entries given (1 or 0) and the hash of `password` bound to them. False when the code
// is not usable or the file cannot be written.
bool SalvaDirittiMenu(const QString& cartella, const QString& utente, const QString& password,
                      const QMap<QString, bool>& voci);
bool EliminaUtenteMenu(const QString& cartella, const QString& utente);

// The user's rights when the file exists, was written with this password and is unchanged since.
std::optional<DirittiMenu> VerificaDirittiMenu(const QString& cartella, const QString& utente, const QString& password);

// The entries of the user's file as they stand, unchecked: only for showing them in the editor.
QMap<QString, QString> LeggiDirittiMenu(const QString& cartella, const QString& utente);

// True when the value reads as the number 1 (leading blanks, "1", "01", "1.0").
bool VoceAbilitata(const QString& valore);
// Whether the rights enable the main-window entry of that name: every entry whose name begins with "Apre" (any
// case) is a right of its own; an entry named otherwise is nobody's right and is always enabled.
bool DirittoVoce(const DirittiMenu& diritti, const QString& voce);

// Whether the logged user may open the menu-rights editor: only at the full company level, and then while no user is
// defined at all (the one-person firm), or when the program login's own verified rights include the editor.
bool GestisceUtentiMenu(Globale& ge);

// Enables each main-window entry whose name begins with "Apre" (any case) exactly when the rights enable it; the
// menu-rights editor's entry "apreabutenti" is one of them, never enabled for a user whose rights leave it out.
void AbilitaUtente(Globale& ge, const DirittiMenu& diritti);

} // namespace quendal
