#pragma once
// The controls the due-date windows build their pages from, named so that tests and the windows' handlers find them.

#include <QString>
#include <QVariantList>

class Grid;
class IDati;
class Mdb;
class QPushButton;
class QWidget;
class Rt;

namespace duedates {

QPushButton* nuovoPulsante(QWidget* parent, const char* nome, const QString& caption);
// A typed field (IDati types); `lunghezza` > 0 limits the text.
IDati* nuovoCampo(QWidget* parent, const char* nome, const QString& caption, int tipo, int lunghezza = 0);
// A look-up by "Cod" of `sorgente`, showing `descr1` (none when empty) and looked up as soon as it is set.
Rt* nuovaRicerca(QWidget* parent, const char* nome, const QString& caption, const QString& sorgente,
                 const QString& descr1 = QStringLiteral("Descrizione"));

// Shows in the grid the rows of `sql` read through `db`, a connection of the grid's own database that may link tables
// of another one.
void caricaLista(Grid& griglia, Mdb& db, const QString& sql, const QVariantList& parametri);

} // namespace duedates
