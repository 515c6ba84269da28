#pragma once
// The driver program of a fiscal cash register. It is a setting of this workstation, kept apart from the company's
// shared archives so that whoever can write those cannot make every workstation run a program of his choice; only
// an administrator sets it, and it is started on its own with the receipt file as its one argument, never through a
// shell.

#include <QString>

class Globale;

namespace doctypes {

// The program set on this workstation for the document type `tipo` of the current company; empty when none.
QString ProgrammaMisuratore(const Globale& ge, const QString& tipo);
// False, with nothing stored, when the user is not an administrator.
bool ImpostaProgrammaMisuratore(Globale& ge, const QString& tipo, const QString& programma);

// Starts `programma` with `file` as its argument. Refuses a program that is not an executable file, or that anyone
// may rewrite (the file or its folder writable by all): `errore` then says why.
bool AvviaMisuratore(const QString& programma, const QString& file, QString* errore);

} // namespace doctypes
