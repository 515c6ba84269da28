#pragma once
// What the due-date and bank windows share: lists loaded into grids, the party look-ups, codes kept in the company
// settings and the two pages of a window holding one record.

#include <QString>
#include <QVariantList>
#include <functional>

class Globale;
class Grid;
class Mdb;
class QvTab;
class QWidget;
class Rt;

namespace duedates {

// Shows in the grid the rows of `sql` read through `db`, a connection of the grid's own database that may link tables
// of another one.
void caricaLista(Grid& griglia, Mdb& db, const QString& sql, const QVariantList& parametri);

// The binoculars of a party field: the customer ("C") or supplier look-up window, the code picked written back.
void ApreVisParte(Globale& ge, Rt* campo, const QString& cfp, bool conFiltro);

// A question of a save (the closed-year one), Yes/No with No the default, in the program's caption; true on Yes.
bool ChiedeSalvando(Globale& ge, const QString& domanda);

// A code kept under `chiave` in section "config" of the company settings, shown only while `tabella` of the
// accounting database still has it.
void CodiceDaIni(Globale& ge, Rt* campo, const QString& chiave, const QString& tabella);

// The two pages of a window that holds one record at a time: page 0 chooses, page 1 holds the record in the inner tab
// control, enabled and shown only while a record is open. Leaving page 1 by hand asks first (Globale::DocAperto): the
// record stays open, or the window's `chiudeRecord` runs. Changes of page made here ask nothing.
class DuePagine {
public:
    DuePagine(Globale& ge, QWidget* finestra, QvTab* sstab1, QvTab* sstab2, std::function<void()> chiudeRecord);

    void Apre();
    void Chiude();
    // On closing the window: true when the user keeps the open record.
    bool Tenere();

private:
    void click(int tabPrecedente);

    Globale& ge_;
    QWidget* finestra_;
    QvTab* sstab1_;
    QvTab* sstab2_;
    std::function<void()> chiudeRecord_;
    bool cambio_ = false;
};

} // namespace duedates
