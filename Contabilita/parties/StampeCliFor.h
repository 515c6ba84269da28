#pragma once
// The three actions of the customer and supplier print window, without any window: the master-data list at three
// levels of detail, the accounting situation over a period and the spreadsheet export. They share one selection of
// parties (a code range, a summary account, an agent for customers, the order), always given to the database as
// bound values.

#include "Contabilita/parties/RegoleCliFor.h"

#include <QDate>
#include <QVariantList>

class Globale;
class Mdb;
class XlsCls;

namespace parties {

struct SelezioneCliFor {
    QString daConto, aConto; // both included, compared as text: an empty last code selects nobody
    QString conto;           // summary account; empty: any
    QString agente;          // customers only; empty: any
    bool perDescrizione = false;
};

struct Interrogazione {
    QString sql;
    QVariantList parametri;
};
// The parties of `sorgente` (the master table or its export view) that the selection takes, in its order.
Interrogazione SqlSelezione(const Parte& parte, const QString& sorgente, const SelezioneCliFor& sel);

// The first line of a cell's text: up to the first line break, a break at the very start skipped once.
QString PrimaRigaCella(const QString& testo);

// Writes the selected parties, every column of the export view, through `xls` (opened here only when there is at
// least one party). False when there was nobody to export.
bool EsportaXls(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel, XlsCls& xls);
// The same through an exporter of its own, made only then: a selection that takes nobody opens no sheet and leaves
// no file behind, without a word.
bool EsportaXls(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel);

struct PeriodoSituazione {
    QDate da, a;
    QString causaleEsclusa;
    bool escludoSaldo0 = false;
};
// The opening balance, debit, credit and balance of every selected party over the period, with totals. The opening
// balance carries the year's movements before the period's first day.
void StampaSituazione(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel,
                      const PeriodoSituazione& periodo);

enum class Livello { DatiPrincipali, TuttiDati, RagSoc };
void StampaAnagrafica(Globale& ge, Mdb& db, const Parte& parte, const SelezioneCliFor& sel, Livello livello,
                      int perPagina);

} // namespace parties
