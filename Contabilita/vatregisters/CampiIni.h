#pragma once
// What the VAT register print windows share: finding a field by name, keeping one in a key of section "config" of
// the company INI file as it is left, the entries' data read back from there, and the window's side of a print run.

#include "Contabilita/vatregisters/StampaRegistroUnico.h"

#include <QString>
#include <QVariant>

class Globale;
class Mdb;
class QWidget;

namespace vatregisters {

// The typed field (IDati) or look-up (Rt) of that name, in any case; nullptr when there is none.
QWidget* campoFinestra(const QWidget* finestra, const QString& nome);
// The value of that field, and setting it.
QVariant valoreCampo(const QWidget* finestra, const char* nome);
void impostaCampo(const QWidget* finestra, const char* nome, const QVariant& v);
// Writes the field's value to `chiave` whenever it is left: "1" or "0" for a box, two decimals for an amount.
void salvaInIni(Globale& ge, QWidget* campo, const QString& chiave);
// The Erario causal and accounts kept in the INI file, each only while it still exists, and the boxes that ask for
// the automatic entries.
void leggeRegistrazioniIni(Globale& ge, Mdb& db, const QWidget* finestra);
// Messages and Yes/No questions (No preselected) through the dialog service; an entry date must be of the working
// year and not before the last date printed on the journal.
Interlocutore interlocutoreFinestra(Globale& ge, Mdb& db);

} // namespace vatregisters
