#pragma once
// The driver program of a fiscal cash register. It is a setting of this workstation, kept apart from the company's
// shared archives so that whoever can write those cannot make every workstation run a program of his choice; only
// an administrator sets it, and it is started on its own with the receipt file as its one argument, never through a
// shell.

#include "Globale/Esito.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class Globale;
class Mdb;

namespace doctypes {

// The program set on this workstation for the document type `tipo` of the current company; empty when none.
QString ProgrammaMisuratore(const Globale& ge, const QString& tipo);
// False, with nothing stored, when the user is not an administrator.
bool ImpostaProgrammaMisuratore(Globale& ge, const QString& tipo, const QString& programma);

// Starts `programma` with `file` as its argument. Refuses a program that is not an executable file, or that anyone
// may rewrite (the file or its folder writable by all): `errore` then says why.
bool AvviaMisuratore(const QString& programma, const QString& file, QString* errore);

// Asks the customer's fiscal code for a receipt; nullopt when the user cancels.
using ChiedeCodiceFiscale = std::function<std::optional<QString>()>;

// The request file of the stored receipt `numero` of `anno` and type `tipo`, as the cash register reads it: code page
// 1252, every line ending in CR LF, fields split by commas. "CODF,<fiscal code>" or "OPENSF", then per row
// "PLU,<first 10 characters of the description>,<price>,<department>,<quantity>" and "SCP2,<discount>", then "CASH".
// Numbers are plain with the decimal comma; the discount is the one percentage equal to the row's three in cascade; a
// comma in a description becomes a blank, so that it adds no field. When the type asks for the fiscal code and the
// customer has none, `chiede` is asked until exactly 16 characters are given. Nullopt when there is no such document.
std::optional<QByteArray> TestoScontrino(Globale& ge, Mdb& db, qint32 numero, int anno, const QString& tipo,
                                         const ChiedeCodiceFiscale& chiede);

// The name of the request file of receipt `numero` of `anno` and type `tipo` from this workstation:
// SCONTRINO_<workstation>_<type>_<year>_<number>.TXT, so that workstations sharing the type's folder never write over
// each other's request.
// `postazione` is this machine's host name unless given.
QString NomeFileScontrino(const QString& tipo, int anno, qint32 numero, const QString& postazione = {});

// The receipt handed to the cash register: the request file is written under a temporary name in the type's folder
// and renamed to its own name (NomeFileScontrino) there, then this workstation's program for the type is started with
// the file's path as its one argument and not waited for. A refusal says what failed; the saved document is never
// touched.
quendal::Esito CreaScontrino(Globale& ge, Mdb& db, qint32 numero, int anno, const QString& tipo,
                             const ChiedeCodiceFiscale& chiede);

} // namespace doctypes
