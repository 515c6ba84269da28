#pragma once
// The print and the spreadsheet export of a stored price list: its rows by position with the items' descriptions,
// and (in the print) the customers that use it.

#include <QString>

class Globale;
class Mdb;
class Mpu;
class XlsCls;

namespace items {

// Prints list `listino` on `st`, whose output the user has confirmed; `mascheraPrezzo` is the price picture of the
// company. Ends the document.
void StampaListino(Mpu& st, Globale& ge, Mdb& db, const QString& listino, const QString& mascheraPrezzo);
// Writes the list's heading, titles and rows into the export `xls`, which the caller has opened.
void EsportaListino(XlsCls& xls, Globale& ge, Mdb& db, const QString& listino);

} // namespace items
