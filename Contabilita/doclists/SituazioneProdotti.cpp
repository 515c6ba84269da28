/*
 * Selects items by code range, category and group and builds three things from them: a stock
 * situation report, a mass price update and a list of existence by lot. SqlProdotti supplies the
 * item query for all three, so they share one selection rule. The situation report goes title,
 * headings, items, totals, with the Riga class hiding whether a line ends up on the print job or
 * in a spreadsheet. The price update expects ControllaVariazione to have returned an empty text
 * before the confirmation or the update is called. The lot list is first built in memory by
 * EsistenzaLotti, then either exported or printed from that vector.
 */
#include "Contabilita/doclists/SituazioneProdotti.h"

#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/PaginaProdotti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "Mpu/XlsCls.h"

#include <QLocale>
#include <algorithm>
#include <unordered_map>

namespace doclists {

namespace {

// A value that is neither a date nor convertible to one gives an invalid QDate, which dataVuota
// then counts as empty.
QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Two forms mean "no date": an invalid one and the placeholder Globale::Dt010180(). Cells test for
// both, so the placeholder is shown as a blank instead of as a real day.
bool dataVuota(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180();
}

// In a print picture a run of '$' is a text field and its length is the field's width, so n is the
// number of characters the column takes.
QString dollari(int n) {
    return QString(n, QLatin1Char('$'));
}

// The first line of a text, a leading CR LF dropped.
QString primaRiga(QString t) {
    if (t.startsWith(QLatin1String("\r\n")))
        t.remove(0, 2);
    const qsizetype i = t.indexOf(QLatin1String("\r\n"));
    return i < 0 ? t : t.left(i);
}

// The counterpart of primaRiga: what follows the first line, with the same leading CR LF dropped
// so that the two agree on which line is the first. "\r\nA\r\nB\r\nC" gives "B\r\nC". A text of a
// single line gives an empty string, and the rest is cut at 300 characters.
QString separaDa(const QString& t) {
    QString s = t;
    if (s.startsWith(QLatin1String("\r\n")))
        s.remove(0, 2);
    const qsizetype i = s.indexOf(QLatin1String("\r\n"));
    return i < 0 ? QString() : s.mid(i + 2).left(300);
}

// The result is joined into the UPDATE text of VariaPrezzi and also used to read the base price,
// so it must be the exact column name. An enum value added without a case here would yield an
// empty name and a broken statement.
QString campoPrezzo(CampoPrezzo c) {
    switch (c) {
    case CampoPrezzo::Prezzo1:
        return QStringLiteral("Prezzo");
    case CampoPrezzo::Prezzo2:
        return QStringLiteral("Prezzo2");
    case CampoPrezzo::Prezzo3:
        return QStringLiteral("Prezzo3");
    case CampoPrezzo::PrezzoIva:
        return QStringLiteral("PrezzoIva");
    }
    return {};
}

// The user's name for the same price that campoPrezzo turns into a column. Both switches must
// cover the same values, or the confirmation would announce a price other than the one written.
QString didascaliaPrezzo(CampoPrezzo c) {
    switch (c) {
    case CampoPrezzo::Prezzo1:
        return QStringLiteral("Prezzo 1");
    case CampoPrezzo::Prezzo2:
        return QStringLiteral("Prezzo 2");
    case CampoPrezzo::Prezzo3:
        return QStringLiteral("Prezzo 3");
    case CampoPrezzo::PrezzoIva:
        return QStringLiteral("Prezzo con Iva");
    }
    return {};
}

// One report line, cell by cell, to the print job or the spreadsheet.
class Riga {
public:
    // The spreadsheet wins when xls is set, and st is then not touched; without a spreadsheet st
    // must be a valid job.
    Riga(Mpu* st, XlsCls* xls) : st_(st), xls_(xls) {}
    // Each cell is formatted on its own, with its value at position 1, so a picture here holds one
    // field at most. Texts are reduced to their first line, since a line break inside a cell would
    // split the report row.
    void cella(QVariant v, const QString& figura) {
        if (v.typeId() == QMetaType::QString)
            v = primaRiga(v.toString());
        if (xls_) {
            // The sheet receives a plain number in place of the Money type, so the picture and its
            // rounding apply to the print only.
            if (v.metaType() == QMetaType::fromType<Money>())
                v = v.value<Money>().toDouble();
            xls_->ScriveCella(++colonna_, v);
            return;
        }
        tamrisk::FieldValues valori;
        valori.set(1, v);
        testo_ += tamrisk::formatPicture(figura, valori);
    }
    // The blanks serve as both value and picture: in print they pass through as spacing of that
    // width, while in the sheet the cell still uses up a column, so that the cells after it stay
    // under their headings.
    void vuota(const QString& spazi) { cella(spazi, spazi); }
    void fine() {
        if (xls_) {
            xls_->FineRiga();
            // Columns are counted from 1 with a pre-increment, so going back to 0 makes the next
            // row start in the first column again.
            colonna_ = 0;
        } else {
            st_->MPUVP(testo_);
            testo_.clear();
        }
    }

private:
    Mpu* st_;
    XlsCls* xls_;
    QString testo_;
    // The last sheet column written on the current row, 0 before the first.
    long colonna_ = 0;
};

// A column heading and the number of '$' used to print it; a width shorter than the text would cut
// it.
struct Intestazione {
    const char* testo;
    int larghezza; // of the heading picture
};

} // namespace

// Replaces whatever parametri held and fills it in the order of the question marks. Da "A", A "F"
// and Gruppo "X" give "Cod >= ? AND Cod <= ? AND GruppoMag = ?" with the values A, F, X. Values
// are bound as parameters, but campi goes into the text as it is and has to be a column list
// written in code. Both ends of the range are included.
QString SqlProdotti(const SelezioneProdotti& s, const QString& campi, QVariantList& parametri, bool ordinato) {
    QString sql = QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM CodiciRiga WHERE Cod >= ? AND Cod <= ?");
    parametri = {s.Da, s.A};
    const std::pair<const char*, const QString*> filtri[] = {{"CategoriaMag", &s.Categoria},
                                                             {"CategoriaMag2", &s.Categoria2},
                                                             {"GruppoMag", &s.Gruppo},
                                                             {"GruppoMag2", &s.Gruppo2}};
    for (const auto& [campo, valore] : filtri) {
        // An empty filter means no restriction; it does not look for items whose field is empty.
        if (valore->isEmpty())
            continue;
        sql += QStringLiteral(" AND ") + QLatin1String(campo) + QStringLiteral(" = ?");
        parametri << *valore;
    }
    // Descriptions can repeat, so Cod is added as a second key to give equal ones a fixed order. A
    // count or an update has no use for the order and passes ordinato as false.
    if (ordinato)
        sql += s.PerCodice ? QStringLiteral(" ORDER BY Cod") : QStringLiteral(" ORDER BY Descrizione, Cod");
    return sql;
}

// Counts with the same conditions as the reports, but without the situation report's own options
// (supplier, under reserve, existing only, not zero), so the report may write fewer items than
// this number.
int ContaProdotti(Mdb& db, const SelezioneProdotti& s) {
    QVariantList parametri;
    auto rs = db.OpenRecordSet(SqlProdotti(s, QStringLiteral("COUNT(*)"), parametri, false), parametri, true);
    const int n = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
    rs->mClose();
    return n;
}

// One text for each filter in use and an empty list when there is none. Both spreadsheet titles
// and the heading of the lot print take their wording from here.
QStringList TestiFiltri(const SelezioneProdotti& s) {
    QStringList t;
    if (!s.Categoria.isEmpty())
        t << QStringLiteral("solo categoria ") + s.Categoria;
    if (!s.Categoria2.isEmpty())
        t << QStringLiteral("solo categoria 2 ") + s.Categoria2;
    if (!s.Gruppo.isEmpty())
        t << QStringLiteral("solo gruppo ") + s.Gruppo;
    if (!s.Gruppo2.isEmpty())
        t << QStringLiteral("solo gruppo 2 ") + s.Gruppo2;
    return t;
}

// The table of optional columns, tying each column number to a name and a caption. It is built at
// the first call and lives until the program ends, so the returned reference stays valid. A new
// column also needs a heading in intestazioni(), a picture in figure_ and a case in valoreCella().
const std::vector<ColonnaSituazione>& ColonneSituazione() {
    static const std::vector<ColonnaSituazione> c{
        {CBarcode, "StBarcode2", "Codice a barre in  chiaro"},
        {CPosMag, "StPosMag", "Posizione in magazzino"},
        {CCategoria, "StCategoria", "Categoria"},
        {CCategoria2, "StCategoria2", "Categoria 2"},
        {CGruppo, "StGruppo", "Gruppo"},
        {CGruppo2, "StGruppo2", "Gruppo 2"},
        {CCostiFornitori, "StCostiFor1", "Costo fornitore/i"},
        {CEsistenza, "StEsistenza", "Esistenza  fino al"},
        {CSommaCarichi, "StSomCar", "Sommatoria carichi"},
        {CSommaScarichi, "StSomScar", "Sommatoria scarichi"},
        {COrdinato, "StOrdinato", "Ordinato a fornitori"},
        {CImpegnato, "StImpegnato", "Impegnato da ordini clienti"},
        {CDisponibile, "StDisponibile", "Disponibile"},
        {CDisponibileReale, "StDisponibileR", "Disponibile reale"},
        {CScorta, "StScorta", "Scorta"},
        {CCostoDigitato, "StCostoDigitato", "CostoDigitato"},
        {CValoreDigitato, "StValoreDigitato", "Valore costo digitato"},
        {CCostoUltimo, "StCostoUltimo", "CostoUltimo"},
        {CValoreUltimo, "StValoreUltimo", "ValoreUltimo"},
        {CCostoMedio, "StCostoMedio", "CostoMedio"},
        {CValoreMedio, "StValoreMedio", "ValoreMedio"},
        {CPrezzo, "StPrezzo", "Prezzo 1"},
        {CSc, "StSc", "Sconto"},
        {CPrezzo2, "StPrezzo2", "Prezzo 2"},
        {CSc2, "StSc2", "Sconto"},
        {CPrezzo3, "StPrezzo3", "Prezzo 3"},
        {CSc3, "StSc3", "Sconto"},
        {CPrezzoIva, "StPrezzoIva", "Prezzo con Iva"},
        {CPrezzo5, "StPrezzo5", "Prezzo 5 (costo+%ricarico)"},
        {CRicarico, "StRicarico", "%ricarico su utlimo costo"},
        {CDtAggPrezzi, "StDtAggPrezzi", "Data aggiornam.prezzi"},
        {CPrezzoCampagna, "StPrezzoCampagna", "Prezzo Campagna"},
        {CScCampagna, "StScCampagna", "Sconto"},
        {CValidDal, "StValidDal", "data valid.pr.camp. dal"},
        {CValidAl, "StValidAl", "data valid.pr.camp. al"},
        {CCodIva, "StCodIva", "Codice Iva"},
    };
    return c;
}

// Last cost plus the markup percentage: a cost of 10 with a markup of 25 gives 12.5. A zero markup
// gives a zero price, not the bare cost. The decimals come from the price mask, as the number of
// characters after the comma less one, kept between 0 and 4: "#.###,###" rounds to 2 decimals, a
// mask without a comma to none.
Money Prezzo5(Money costoUltimo, Money ricarico, const QString& mascheraPrezzo) {
    if (ricarico.isZero())
        return {};
    const qsizetype virgola = mascheraPrezzo.indexOf(QLatin1Char(','));
    const int decimali =
        virgola < 0 ? 0 : std::clamp(static_cast<int>(mascheraPrezzo.mid(virgola + 1).left(10).size()) - 1, 0, 4);
    return (costoUltimo + costoUltimo.times(ricarico).dividedBy(Money::fromUnits(100))).rounded(decimali);
}

namespace {

// The fields of the current item row; every line asks for the same ones, so each name is looked up once for the run.
class CampiProdotto {
public:
    explicit CampiProdotto(mRecordSet& rs) : rs_(rs) {}
    QVariant operator()(const char* nome) {
        // The key is the address of the name, not its characters, so callers must pass string
        // literals. The same name at two addresses merely costs a second lookup, whereas a reused
        // buffer would return the position of an earlier name.
        auto [it, nuovo] = posizioni_.try_emplace(nome, -1);
        if (nuovo)
            it->second = rs_.mFields().indexOf(QString::fromLatin1(nome));
        // A name not found among the fields keeps -1 and is handed to the record set by name, so
        // unknown fields are treated there and not here.
        return it->second < 0 ? rs_.value(QString::fromLatin1(nome)) : rs_.mFields().Item(it->second).Value();
    }
    Money importo(const char* nome) { return ledger::ValoreImporto((*this)(nome)); }

private:
    mRecordSet& rs_;
    std::unordered_map<const char*, int> posizioni_;
};

// The figures of one item line, worked out before it is written.
struct CifreProdotto {
    items::Situazione s;
    items::Costi k;
    // Existence times the entered, last and average cost, then the price obtained from the last
    // cost and the markup. The last three rest on k, which holds only default values when no cost
    // column is ticked.
    Money valDig, valUlt, valMed, p5;
};

// The stock situation report, title to totals, to the print job or the spreadsheet.
class ReportSituazione {
public:
    ReportSituazione(Globale& ge, Mdb& db, const SelezioneProdotti& sel, const OpzioniSituazione& o, Mpu* st,
                     XlsCls* xls);
    // Meant to be called once for each object, since the totals add up in tot_ and are not reset.
    TotaliSituazione esegue();

private:
    // Guards the calls that exist only for the print job (index, heading, rules, end of document);
    // if both targets are given, the spreadsheet is the one used.
    bool stampa() const { return st_ && !xls_; }
    // The column number is itself the index, so o_.colonne must reach as far as UltimaColonna.
    bool colonna(int n) const { return o_.colonne[static_cast<size_t>(n)]; }
    void titoloFoglio();
    void titoloStampa();
    void intestazioni();
    void prodotti();
    bool tuttoZero(CampiProdotto& f, const CifreProdotto& x) const;
    void rigaProdotto(CampiProdotto& f, const QString& cod, const CifreProdotto& x);
    QVariant valoreCella(int n, CampiProdotto& f, const CifreProdotto& x) const;
    void costiFornitori(CampiProdotto& f, const QString& cod);
    void totali();

    // The services, the selection and the options are held by reference and must outlive the
    // report; StampaSituazione meets this by building and running it within one expression.
    Globale& ge_;
    Mdb& db_;
    const SelezioneProdotti& sel_;
    const OpzioniSituazione& o_;
    Mpu* st_;
    XlsCls* xls_;
    // The quantity and price masks with a blank added, which keeps neighbouring figures apart.
    const QString Q_, P_;
    const QString valore_ = QStringLiteral("#.###.###,### ");
    const QString percento_ = QStringLiteral(" ###, ");
    const QString data_ = QStringLiteral(" $$$$$$$$ ");
    Riga riga_;
    const QString adesso_;
    // Empty when no warehouse or supplier was chosen; the titles test for that to leave the text
    // out.
    const QString magazzino_, fornitore_;
    // The pictures of the optional columns of an item line, in report order.
    std::vector<std::pair<int, QString>> figure_;
    TotaliSituazione tot_;
};

// Riga is given a null print job when there is a spreadsheet, so that it picks the same target as
// stampa(). The warehouse and supplier texts are put together here once, for use by either title.
ReportSituazione::ReportSituazione(Globale& ge, Mdb& db, const SelezioneProdotti& sel, const OpzioniSituazione& o,
                                   Mpu* st, XlsCls* xls)
    : ge_(ge), db_(db), sel_(sel), o_(o), st_(st), xls_(xls), Q_(o.MascheraQuantita + QLatin1Char(' ')),
      P_(o.MascheraPrezzo + QLatin1Char(' ')), riga_(xls ? nullptr : st, xls),
      adesso_(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)),
      magazzino_(o.Mag.isEmpty() ? QString() : o.Mag + QLatin1Char(' ') + o.DescrMag),
      fornitore_(o.Fornitore.isEmpty() ? QString()
                                       : QStringLiteral("fornitore ") + o.Fornitore + u' ' + o.RagSocFornitore) {
    // Item lines follow the order of this list while headings follow the column numbers, so
    // entries must stay in ascending number order. costiFornitori() depends on it too, as it stops
    // at the first number from CCostiFornitori on. The supplier cost picture is only blanks,
    // because on the item line itself that column stays empty.
    figure_ = {
        {CBarcode, dollari(18)},
        {CPosMag, dollari(12) + u' '},
        {CCategoria, dollari(8) + u' '},
        {CCategoria2, dollari(8) + u' '},
        {CGruppo, dollari(8) + u' '},
        {CGruppo2, dollari(8) + u' '},
        {CCostiFornitori, QString(14, u' ')},
        {CEsistenza, Q_},
        {CSommaCarichi, Q_},
        {CSommaScarichi, Q_},
        {COrdinato, Q_},
        {CImpegnato, Q_},
        {CDisponibile, Q_},
        {CDisponibileReale, Q_},
        {CScorta, Q_},
        {CCostoDigitato, P_},
        {CValoreDigitato, valore_},
        {CCostoUltimo, P_},
        {CValoreUltimo, valore_},
        {CCostoMedio, P_},
        {CValoreMedio, valore_},
        {CPrezzo, P_},
        {CSc, percento_},
        {CPrezzo2, P_},
        {CSc2, percento_},
        {CPrezzo3, P_},
        {CSc3, percento_},
        {CPrezzoIva, P_},
        {CPrezzo5, P_},
        {CRicarico, QStringLiteral("   ###,")},
        {CDtAggPrezzi, data_},
        {CPrezzoCampagna, P_},
        {CScCampagna, percento_},
        {CValidDal, data_},
        {CValidAl, data_},
        {CCodIva, dollari(8)},
    };
}

// The steps cannot be swapped: in print, the title turns heading mode on, and intestazioni() turns
// it off and opens the job, which has to happen before the first item line.
TotaliSituazione ReportSituazione::esegue() {
    if (xls_)
        titoloFoglio();
    else
        titoloStampa();
    intestazioni();
    prodotti();
    totali();
    return tot_;
}

// The whole title is one cell with line feeds between its parts, so the number of filters in use
// does not move the table below. The second FineRiga leaves an empty row before the headings.
void ReportSituazione::titoloFoglio() {
    QStringList t{QStringLiteral("ditta ") + ge_.DittaCorrente,
                  QStringLiteral("anno ") + QString::number(ge_.Anno) + QStringLiteral(" data stampa ") + adesso_,
                  QStringLiteral("SITUAZIONE MAGAZZINO da codice ") + sel_.Da + QStringLiteral(" a ") + sel_.A};
    if (!magazzino_.isEmpty())
        t << QStringLiteral("MAGAZZINO ") + magazzino_;
    t << TestiFiltri(sel_);
    if (!fornitore_.isEmpty())
        t << fornitore_;
    // The date matters only to the existence figures, so it is mentioned only when that column is
    // ticked.
    if (colonna(CEsistenza))
        t << QStringLiteral("esistenza ") + o_.FinoAl.toString(QStringLiteral("dd/MM/yyyy"));
    xls_->ScriveCella(1, t.join(QLatin1Char('\n')), false, true);
    xls_->FineRiga();
    xls_->FineRiga();
}

// Font, page numbering and heading mode are set before any line is sent. Heading mode is still on
// at the return, so that the column headings sent by intestazioni() fall under it as well.
void ReportSituazione::titoloStampa() {
    Mpu* st = st_;
    st->LpFont(17, {}, false, false, false, 0);
    st->setNumerazionePagine(true);
    st->setSettaIntestazione(true);
    // Values are numbered from 1 in the order in which their fields appear in the picture, so the
    // list and the picture must be changed together.
    const auto linea = [&](const QString& figura, const QVariantList& valori) {
        int i = 1;
        for (const QVariant& v : valori)
            st->ValoreCampo(i++, v);
        st->MPUVP(figura);
    };
    const QString regola(126, QLatin1Char('-'));
    linea(QString(45, QLatin1Char(' ')) + dollari(30) + u' ' + dollari(8) + QStringLiteral("  "),
          {ge_.DittaCorrente, QDateTime::currentDateTime()});
    linea(regola, {});
    linea(QStringLiteral("SITUAZIONE MAGAZZINO anno ####, ") + dollari(49) + QStringLiteral("   situazione al ") +
              dollari(8) + QStringLiteral("  "),
          {ge_.Anno, magazzino_.isEmpty() ? QString() : QStringLiteral("magazzino ") + magazzino_, o_.FinoAl});
    // An unused filter becomes an empty text instead of being left out of the list; leaving it out
    // would move the following values into the wrong fields.
    const auto filtro = [](const char* testo, const QString& v) {
        return v.isEmpty() ? QString() : QString::fromUtf8(testo) + v;
    };
    linea(dollari(23) + u' ' + dollari(25) + u' ' + dollari(49),
          {filtro("solo categoria ", sel_.Categoria), filtro("solo categoria 2 ", sel_.Categoria2), fornitore_});
    linea(QStringLiteral("da ") + dollari(18) + QStringLiteral(" a ") + dollari(18) + QString(14, u' ') + dollari(23) +
              u' ' + dollari(25),
          {sel_.Da, sel_.A, filtro("solo gruppo ", sel_.Gruppo), filtro("solo gruppo 2 ", sel_.Gruppo2)});
    linea(regola, {});
}

void ReportSituazione::intestazioni() {
    // Entry 0 is a filler that makes the index equal to the column number. Widths have to follow
    // the pictures of the item line: 19 for the code is 18 characters plus a blank, 14 for a value
    // is the 13 characters of "#.###.###,###" plus a blank. Quantity and price columns line up
    // when their masks are 13 characters long.
    static const Intestazione intestazioni[UltimaColonna + 1] = {
        {"", 0},
        {"codice             ", 19},
        {"descrizione                              ", 41},
        {"U.M. ", 5},
        {" barcode          ", 18},
        {" pos.mag.    ", 13},
        {" categ.  ", 9},
        {" categ.2 ", 9},
        {" gruppo  ", 9},
        {" gruppo 2", 9},
        {"costo fornit. ", 14},
        {"    Esistenza ", 14},
        {" Somm.Carichi ", 14},
        {" Som.Scarichi ", 14},
        {" Ordinato for.", 14},
        {"    Impegnato ", 14},
        {"  Disponibile ", 14},
        {"   Disp.reale ", 14},
        {"       Scorta ", 14},
        {" costo digit. ", 14},
        {"       valore ", 14},
        {" costo ultimo ", 14},
        {"       valore ", 14},
        {"  costo medio ", 14},
        {"       valore ", 14},
        {"      prezzo1 ", 14},
        {" sc1% ", 6},
        {"      prezzo2 ", 14},
        {" sc2% ", 6},
        {"      prezzo3 ", 14},
        {" sc3% ", 6},
        {" prezzo c.iva ", 14},
        {" prezzo(%ric) ", 14},
        {" %ricar", 7},
        {"data agg. ", 10},
        {" prezzo camp. ", 14},
        {"  sc% ", 6},
        {"valid.dal ", 10},
        {"valid.al  ", 10},
        {"cod.iva ", 8},
    };
    // Code, description and unit of measure are columns 1 to 3 and have no tick, so they are
    // written whatever the options say.
    for (int n = 1; n <= UltimaColonna; ++n)
        if (n <= 3 || colonna(n))
            riga_.cella(QString::fromUtf8(intestazioni[n].testo), dollari(intestazioni[n].larghezza));
    riga_.fine();
    // With the headings sent, heading mode ends and the job is opened; lines from here on are
    // body. The "Prodotti" index entry comes before those that rigaProdotto() adds for the items.
    if (stampa()) {
        st_->setSettaIntestazione(false);
        st_->Apri(0, 0);
        st_->PdfIndice(QStringLiteral("Prodotti"), true);
    }
}

// For each item the filters run in order of need: the supplier first, as it takes one small query,
// then those that want the stock figures, and last the one that wants the costs too. An item
// dropped at one step does not pay for the next.
void ReportSituazione::prodotti() {
    // Both calculators are built once with the year and the date limit, then asked for one item
    // after another; only the stock one also takes the warehouse.
    items::SituazioneMagazzinoProdotto situazione(db_, ge_.Anno, o_.Mag, o_.FinoAl);
    items::CostiProdotto costi(db_, ge_.Anno, o_.FinoAl);
    // The costs are read only when a column shows them.
    const bool conCosti = colonna(CCostoUltimo) || colonna(CValoreUltimo) || colonna(CCostoMedio) ||
                          colonna(CValoreMedio) || colonna(CPrezzo5);
    QVariantList parametri;
    const QString sql = SqlProdotti(sel_, QStringLiteral("*"), parametri);
    auto rs = db_.OpenRecordSet(sql, parametri, true, true);
    CampiProdotto f(*rs);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = f("Cod").toString();
        if (!o_.Fornitore.isEmpty()) {
            // Only the existence of a row counts, so the query selects a constant and stops at the
            // first match.
            auto p =
                db_.OpenRecordSet(QStringLiteral("SELECT 1 FROM Prodottifor_R WHERE Cod = ? AND Fornitore = ? LIMIT 1"),
                                  {cod, o_.Fornitore}, true);
            const bool ha = !p->Eof();
            p->mClose();
            if (!ha)
                continue;
        }
        CifreProdotto x;
        x.s = situazione.Calcola(cod, true);
        // Existence equal to the reserve is not under it: with a reserve of 10, an item with 10 is
        // skipped and one with 9 is kept. With a reserve of zero only a negative existence is
        // kept.
        if (o_.SoloSottoScorta && x.s.Esistenza >= f.importo("Scorta"))
            continue;
        // Only an exact zero is dropped, so items with a negative existence remain in the report.
        if (o_.SoloEsistenti && x.s.Esistenza.isZero())
            continue;
        // Without a ticked cost column the costs stay at their defaults, and so do the last and
        // average cost values in the returned totals. A new column that shows a cost must be added
        // to conCosti, or it would be written without one.
        x.k = conCosti ? costi.Calcola(cod, true) : items::Costi{};
        x.valDig = x.s.Esistenza.times(f.importo("CostoDigitato"));
        x.valUlt = x.s.Esistenza.times(x.k.CostoUltimo);
        x.valMed = x.s.Esistenza.times(x.k.CostoMedio);
        x.p5 = Prezzo5(x.k.CostoUltimo, f.importo("Ricarico"), o_.MascheraPrezzo);
        if (o_.SoloDiversiDaZero && tuttoZero(f, x))
            continue;
        rigaProdotto(f, cod, x);
        if (colonna(CCostiFornitori))
            costiFornitori(f, cod);
    }
    rs->mClose();
}

// Looks at ticked columns only, so an item with an existence of 5 still counts as all zero if the
// existence column is off and the ticked amounts are zero. Texts and dates play no part.
bool ReportSituazione::tuttoZero(CampiProdotto& f, const CifreProdotto& x) const {
    const auto& s = x.s;
    // Pairs each amount column with its figure. An amount column added to the report has to be
    // listed here too, or an item whose only figure is in it would be dropped.
    const std::pair<int, Money> cifre[] = {{CEsistenza, s.Esistenza},
                                           {CSommaCarichi, s.Caricato},
                                           {CSommaScarichi, s.Scaricato},
                                           {COrdinato, s.OrdinatoFornitori},
                                           {CImpegnato, s.Impegnato},
                                           {CDisponibile, s.Disponibile},
                                           {CDisponibileReale, s.DisponibileReale},
                                           {CScorta, f.importo("Scorta")},
                                           {CCostoDigitato, f.importo("CostoDigitato")},
                                           {CValoreDigitato, x.valDig},
                                           {CCostoUltimo, x.k.CostoUltimo},
                                           {CValoreUltimo, x.valUlt},
                                           {CCostoMedio, x.k.CostoMedio},
                                           {CValoreMedio, x.valMed},
                                           {CPrezzo, f.importo("Prezzo")},
                                           {CSc, f.importo("Sc")},
                                           {CPrezzo2, f.importo("Prezzo2")},
                                           {CSc2, f.importo("Sc2")},
                                           {CPrezzo3, f.importo("Prezzo3")},
                                           {CSc3, f.importo("Sc3")},
                                           {CPrezzoIva, f.importo("PrezzoIva")},
                                           {CPrezzo5, x.p5},
                                           {CRicarico, f.importo("Ricarico")},
                                           {CPrezzoCampagna, f.importo("PrezzoCampagna")},
                                           {CScCampagna, f.importo("ScCampagna")}};
    // With no amount column ticked nothing can be found different from zero, so the result is true
    // and SoloDiversiDaZero then drops the item.
    return std::none_of(std::begin(cifre), std::end(cifre),
                        [&](const auto& c) { return colonna(c.first) && !c.second.isZero(); });
}

void ReportSituazione::rigaProdotto(CampiProdotto& f, const QString& cod, const CifreProdotto& x) {
    const QString descrizione = f("Descrizione").toString();
    riga_.cella(cod, dollari(18) + u' ');
    riga_.cella(descrizione, dollari(40) + u' ');
    riga_.cella(f("UM").toString(), QStringLiteral("$$$$$ "));
    // Only the columns ticked are read and written.
    for (const auto& [n, figura] : figure_)
        if (colonna(n))
            riga_.cella(valoreCella(n, f, x), figura);
    // The index entry uses the first line of the description, as the printed cell does, and is
    // added just before the row itself is sent.
    if (stampa())
        st_->PdfIndice(cod + u' ' + primaRiga(descrizione), false);
    riga_.fine();
    if (stampa() && o_.DescrizioneCompleta) {
        // The cells hold only the first line of the description; the others follow under it when
        // asked for, in print only, and an item with a one-line description gets no extra line.
        if (const QString resto = separaDa(descrizione); !resto.isEmpty()) {
            st_->ValoreCampo(1, resto, true);
            // The 19 blanks skip the code column (18 characters and a blank), so the 40-wide memo
            // field falls right under the description.
            st_->MPUVPmemo(QString(19, u' ') + QString(40, QChar(0x00A7)));
            st_->MPUVP(QString());
        }
    }
    // Reached only by items that passed the filters, so the count and the totals agree with the
    // rows written.
    ++tot_.prodotti;
    tot_.ValoreDigitato += x.valDig;
    tot_.ValoreUltimo += x.valUlt;
    tot_.ValoreMedio += x.valMed;
}

// Amounts are returned as Money inside the variant, which lets Riga choose between a picture for
// print and a number for the sheet. Turning them into text here would leave text cells in the
// sheet.
QVariant ReportSituazione::valoreCella(int n, CampiProdotto& f, const CifreProdotto& x) const {
    const auto denaro = [](Money v) { return QVariant::fromValue(v); };
    const auto importo = [&](const char* nome) { return denaro(f.importo(nome)); };
    // An empty date becomes an empty text, so the cell is blank instead of showing the placeholder
    // date.
    const auto dataCella = [&](const char* nome) {
        const QDate d = dataDi(f(nome));
        return dataVuota(d) ? QVariant(QString()) : QVariant(d);
    };
    const auto& s = x.s;
    switch (n) {
    case CBarcode:
        return f("Barcode").toString();
    case CPosMag:
        return f("PosMag").toString();
    case CCategoria:
        return f("CategoriaMag").toString();
    case CCategoria2:
        return f("CategoriaMag2").toString();
    case CGruppo:
        return f("GruppoMag").toString();
    case CGruppo2:
        return f("GruppoMag2").toString();
    // Just holds the place of the column; the costs appear on the lines that costiFornitori()
    // writes under the item.
    case CCostiFornitori:
        return QStringLiteral(" ");
    case CEsistenza:
        return denaro(s.Esistenza);
    case CSommaCarichi:
        return denaro(s.Caricato);
    case CSommaScarichi:
        return denaro(s.Scaricato);
    case COrdinato:
        return denaro(s.OrdinatoFornitori);
    case CImpegnato:
        return denaro(s.Impegnato);
    case CDisponibile:
        return denaro(s.Disponibile);
    case CDisponibileReale:
        return denaro(s.DisponibileReale);
    case CScorta:
        return importo("Scorta");
    case CCostoDigitato:
        return importo("CostoDigitato");
    case CValoreDigitato:
        return denaro(x.valDig);
    case CCostoUltimo:
        return denaro(x.k.CostoUltimo);
    case CValoreUltimo:
        return denaro(x.valUlt);
    case CCostoMedio:
        return denaro(x.k.CostoMedio);
    case CValoreMedio:
        return denaro(x.valMed);
    case CPrezzo:
        return importo("Prezzo");
    case CSc:
        return importo("Sc");
    case CPrezzo2:
        return importo("Prezzo2");
    case CSc2:
        return importo("Sc2");
    case CPrezzo3:
        return importo("Prezzo3");
    case CSc3:
        return importo("Sc3");
    case CPrezzoIva:
        return importo("PrezzoIva");
    case CPrezzo5:
        return denaro(x.p5);
    case CRicarico:
        return importo("Ricarico");
    case CDtAggPrezzi:
        return dataCella("DtAggPrezzi");
    case CPrezzoCampagna:
        return importo("PrezzoCampagna");
    case CScCampagna:
        return importo("ScCampagna");
    case CValidDal:
        return dataCella("ValidDal");
    case CValidAl:
        return dataCella("ValidAl");
    case CCodIva:
        return f("CodIva").toString();
    }
    return {};
}

// A line under the item for each of its suppliers, with the supplier's net price.
void ReportSituazione::costiFornitori(CampiProdotto& f, const QString& cod) {
    // The supplier option chooses which items are reported, not these lines: a chosen item lists
    // all its suppliers, by Posi. The LEFT JOIN keeps a row whose supplier record is missing, with
    // an empty name.
    auto fo = db_.OpenRecordSet(QStringLiteral("SELECT p.Fornitore, f.RagSoc1, p.Prezzo, p.Sc1, p.Sc2, p.Sc3 "
                                               "FROM Prodottifor_R p LEFT JOIN Fornitori f ON f.Cod = "
                                               "p.Fornitore WHERE p.Cod = ? ORDER BY p.Posi"),
                                {cod}, true);
    const auto importo = [&](const char* nome) { return ledger::ValoreImporto(fo->value(QString::fromLatin1(nome))); };
    for (; !fo->Eof(); fo->MoveNext()) {
        riga_.cella(QStringLiteral(" "), dollari(18) + u' ');
        riga_.cella(fo->value(QStringLiteral("Fornitore")).toString() + u' ' +
                        fo->value(QStringLiteral("RagSoc1")).toString(),
                    dollari(40) + u' ');
        riga_.cella(f("UmA").toString(), QStringLiteral("$$$$$ "));
        // Blank cells for the ticked columns that come before the supplier cost, so that the price
        // lands under its heading. Later columns are not needed and the line ends with the price.
        for (const auto& [n, figura] : figure_) {
            if (n >= CCostiFornitori)
                break;
            if (colonna(n))
                riga_.cella(QStringLiteral(" "), figura);
        }
        // The price after its three discounts. It uses the price picture because the one kept in
        // figure_ for this column is only blanks.
        riga_.cella(QVariant::fromValue(
                        items::PrezzoScontato(importo("Prezzo"), importo("Sc1"), importo("Sc2"), importo("Sc3"))),
                    P_);
        riga_.fine();
    }
    fo->mClose();
}

// Writes one row with the three value totals under their columns. Columns after the average value
// have no total, so the row ends there.
void ReportSituazione::totali() {
    if (stampa())
        st_->MPUVP(QString(126, QLatin1Char('-')));
    riga_.cella(QStringLiteral(" "), dollari(18) + u' ');
    riga_.cella(QStringLiteral(" "), dollari(40) + u' ');
    riga_.cella(QStringLiteral(" "), dollari(5));
    if (colonna(CBarcode))
        riga_.cella(QStringLiteral(" "), dollari(18));
    // Counts on the column numbers from CPosMag to CValoreMedio being consecutive and in the order
    // of the item line.
    for (int n = CPosMag; n <= CValoreMedio; ++n) {
        if (!colonna(n))
            continue;
        if (n == CValoreDigitato)
            riga_.cella(QVariant::fromValue(tot_.ValoreDigitato), valore_);
        else if (n == CValoreUltimo)
            riga_.cella(QVariant::fromValue(tot_.ValoreUltimo), valore_);
        else if (n == CValoreMedio)
            riga_.cella(QVariant::fromValue(tot_.ValoreMedio), valore_);
        else
            riga_.vuota(QString(n == CPosMag ? 13 : n <= CGruppo2 ? 9 : 14, u' '));
    }
    riga_.fine();
    // Only the print job is ended here; saving or closing the spreadsheet is left to the caller.
    if (stampa())
        st_->EndDoc();
}

} // namespace

// At least one of st and xls must be given. With xls set, st is not used and may be null.
TotaliSituazione StampaSituazione(Globale& ge, Mdb& db, const SelezioneProdotti& sel, const OpzioniSituazione& o,
                                  Mpu* st, XlsCls* xls) {
    return ReportSituazione(ge, db, sel, o, st, xls).esegue();
}

// ---- mass price update

QString ControllaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v) {
    // Returns the first problem found as a message for the user, or an empty text when the update
    // can go ahead. TestoConfermaVariazione and VariaPrezzi read Destinazione, Base and PrezzoBase
    // without testing them, so this check has to come first. Category and group filters are
    // optional and are not looked at.
    if (v.Percentuale.isZero() || s.Da.isEmpty() || s.A.isEmpty())
        return QStringLiteral("mancano dati: 'da prodotto', 'a prodotto' oppure 'percentule'");
    if (!v.Destinazione)
        return QStringLiteral("selezionare il prezzo da modificare");
    if (!v.Base)
        return QStringLiteral("selezionare un opzione 'modalità ricalcolo'");
    // The base price is needed only when the calculation starts from a price; for the two cost
    // bases it may stay unset.
    if (*v.Base == BaseVariazione::Prezzo && !v.PrezzoBase)
        return QStringLiteral("selezionare il prezzo sul quale ricalcolare");
    // A cut of 100 % or more would leave the selected prices at zero or below.
    if (v.Percentuale <= Money::fromUnits(-100))
        return QStringLiteral("la percentuale di diminuzione deve essere inferiore al 100%");
    return {};
}

// To be called only after ControllaVariazione has accepted the data, because the options are read
// directly.
QString TestoConfermaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v) {
    QLocale locale;
    // With no group separator and 15 significant digits in 'g' format the percentage shows as
    // typed, without padding zeros: 12.5 stays 12.5, with the decimal sign of the locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString base;
    switch (*v.Base) {
    case BaseVariazione::Prezzo: {
        static const char* const testi[] = {" in base al prezzo 1", " in base al prezzo 2", " in base al prezzo 3",
                                            " in base al prezzo con iva"};
        // The enum value is the index, so the texts must keep the order of CampoPrezzo, starting
        // from zero.
        base = QString::fromLatin1(testi[static_cast<int>(*v.PrezzoBase)]);
        break;
    }
    case BaseVariazione::CostoDigitato:
        base = QStringLiteral(" in base al digitato'");
        break;
    case BaseVariazione::CostoUltimo:
        base = QStringLiteral(" in base all'ultimo costo");
        break;
    }
    QString t = QStringLiteral("Conferma aggiornamento del ") + didascaliaPrezzo(*v.Destinazione) +
                QStringLiteral("\nin percentuale ") + locale.toString(v.Percentuale.toDouble(), 'g', 15) + u'\n' +
                base + QStringLiteral("\n\nDa prodotto ") + s.Da + QStringLiteral("\n A ") + s.A + u'\n';
    if (!s.Categoria.isEmpty())
        t += QStringLiteral("Solo Categoria ") + s.Categoria;
    if (!s.Categoria2.isEmpty())
        t += QStringLiteral("Solo Categoria 2 ") + s.Categoria2;
    if (!s.Gruppo.isEmpty())
        t += QStringLiteral(" Solo gruppo ") + s.Gruppo;
    if (!s.Gruppo2.isEmpty())
        t += QStringLiteral(" Solo gruppo 2 ") + s.Gruppo2;
    return t;
}

// A base of 10.333 raised by 10 % is 11.3663; with 4 price decimals the ordinary result is 11.37,
// as it is brought to 2 decimals at the end whatever the setting. With SenzaDecimali the same
// amount becomes 12. A negative percentage lowers the price by the same formula.
Money NuovoPrezzo(Money base, const VariazionePrezzi& v, int decimaliPrezzo) {
    const Money p = (base + base.times(v.Percentuale).dividedBy(Money::fromUnits(100))).rounded(decimaliPrezzo);
    if (!v.SenzaDecimali)
        return p.rounded(2);
    // Up, away from zero, to a whole amount.
    const Money intero = p.truncated(0);
    // A whole amount is kept, so 10 does not become 11. The test is made after rounding: with 2
    // price decimals 10.004 is already 10.00 and stays 10, while 10.01 goes to 11 and -10.5 to
    // -11.
    if (intero == p)
        return p;
    return p < Money() ? intero - Money::fromUnits(1) : intero + Money::fromUnits(1);
}

// The setting is a mask whose length less one is the number of decimals, the same rule that
// Prezzo5 applies to the part after the comma: three characters give 2. A missing setting gives 4,
// which is also the upper limit.
int DecimaliPrezzo(Globale& ge) {
    const QString decP = ge.readinifile(QStringLiteral("config"), QStringLiteral("DecP"), ge.dbx);
    return decP.isEmpty() ? 4 : std::clamp(static_cast<int>(decP.size()) - 1, 0, 4);
}

// Needs data accepted by ControllaVariazione. The updates share one transaction that is committed
// after the last item, so a run that stops halfway does not commit a price list changed only in
// part. Items without a base are collected in the result.
EsitoVariazione VariaPrezzi(Globale& ge, Mdb& db, const SelezioneProdotti& s, const VariazionePrezzi& v) {
    EsitoVariazione e;
    const int decimali = DecimaliPrezzo(ge);
    const QString destinazione = campoPrezzo(*v.Destinazione);
    QVariantList parametri;
    // The whole row is read because the base column depends on the choice made and the update
    // needs ID as well. No order is asked for, so the skipped codes are listed in the order in
    // which the database returns them.
    const QString sql = SqlProdotti(s, QStringLiteral("*"), parametri, false);
    // Only the target column is written: the row's other fields, empty ones included, stay as they are.
    const QString aggiorna =
        QStringLiteral("UPDATE CodiciRiga SET ") + destinazione + QStringLiteral(" = ? WHERE ID = ?");
    items::CostiProdotto costi(db, ge.Anno);
    corvasto::ScopedTransaction transazione(*db.engine());
    auto rs = db.OpenRecordSet(sql, parametri, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = rs->value(QStringLiteral("Cod")).toString();
        Money base;
        switch (*v.Base) {
        case BaseVariazione::Prezzo:
            // The base may be the very price being changed: it is read from the row before that
            // row is updated, so the percentage is applied to the old value.
            base = ledger::ValoreImporto(rs->value(campoPrezzo(*v.PrezzoBase)));
            break;
        case BaseVariazione::CostoDigitato:
            base = ledger::ValoreImporto(rs->value(QStringLiteral("CostoDigitato")));
            break;
        case BaseVariazione::CostoUltimo:
            base = costi.Calcola(cod, true).CostoUltimo;
            break;
        }
        // A missing base would wipe the price: the item keeps it and is named to the user.
        if (base.isZero()) {
            e.senzaBase << cod;
            continue;
        }
        // The row is addressed by ID, so each update touches the item just read.
        db.Execute(aggiorna, {QVariant::fromValue(NuovoPrezzo(base, v, decimali)), rs->value(QStringLiteral("ID"))});
        ++e.variati;
    }
    rs->mClose();
    transazione.commit();
    return e;
}

// The codes skipped for lack of a base are listed in full, so the user can see which prices still
// have the old value.
QString TestoEsitoVariazione(const EsitoVariazione& e) {
    QString t = QStringLiteral("Variazione prezzi effettuata: ") + QString::number(e.variati) +
                (e.variati == 1 ? QStringLiteral(" prezzo modificato") : QStringLiteral(" prezzi modificati"));
    if (!e.senzaBase.isEmpty())
        t += QStringLiteral("\nprezzo non variato (base a zero) per: ") + e.senzaBase.join(QStringLiteral(", "));
    return t;
}

// ---- existence by lot

std::vector<RigaLotto> EsistenzaLotti(Globale& ge, Mdb& db, const SelezioneProdotti& s, const OpzioniLotti& o) {
    // For each item the stock existence is compared with the sum of what remains in its lots. The
    // rows of an item are gathered apart in lotti and join the result only at the end, which
    // allows sorting them, closing them with a total, or dropping the item altogether.
    std::vector<RigaLotto> righe;
    // No warehouse is passed, in line with the lot query below, which has no warehouse condition
    // either.
    items::SituazioneMagazzinoProdotto situazione(db, ge.Anno, QString(), o.FinoAl);
    QVariantList parametri;
    auto prodotti =
        db.OpenRecordSet(SqlProdotti(s, QStringLiteral("Cod, Descrizione"), parametri), parametri, true, true);
    for (; !prodotti->Eof(); prodotti->MoveNext()) {
        const QString cod = prodotti->value(QStringLiteral("Cod")).toString();
        const QString descrProdotto = prodotti->value(QStringLiteral("Descrizione")).toString();
        const Money esistenza = situazione.Calcola(cod, true).Esistenza;
        std::vector<RigaLotto> lotti;
        Money totale;
        // A lot is a load movement ('C') with a lot number other than zero, document type 'EI'
        // excluded. The subquery from SqlScaricatoDalLotto adds, for the lot number of each row,
        // the quantity already taken from it.
        auto carichi = db.OpenRecordSet(
            QStringLiteral("SELECT c.*, ") + documents::SqlScaricatoDalLotto(QStringLiteral("c.NL1")) +
                QStringLiteral(" AS Prelevato FROM FattureCli_r c WHERE c.NL1 <> 0 AND c.CS = 'C' AND c.TipoDoc <> "
                               "'EI' AND c.CodiceRiga = ?"),
            {cod}, true);
        for (; !carichi->Eof(); carichi->MoveNext()) {
            const auto f = [&](const char* nome) { return carichi->value(QString::fromLatin1(nome)); };
            const Money carico = ledger::ValoreImporto(f("Quantita"));
            const Money scarico = ledger::ValoreImporto(f("Prelevato"));
            // A lot used up, or drawn beyond its load, is left out of the total as well as of the
            // list: load 10 and unload 12 adds nothing, while with AncheEsauriti it is listed and
            // counts as -2.
            if (!o.AncheEsauriti && scarico >= carico)
                continue;
            RigaLotto r;
            r.CodiceRiga = f("CodiceRiga").toString();
            r.DescrProdotto = descrProdotto;
            // DescriveMovimento takes the movement as a map, so all the fields of the row are
            // copied under their names.
            QVariantMap movimento;
            mFields& campi = carichi->mFields();
            for (int i = 0; i < campi.Count(); ++i)
                movimento.insert(campi.Item(i).Name(), campi.Item(i).Value());
            r.Descrizione = items::DescriveMovimento(db, movimento);
            r.NL1 = f("NL1").toInt();
            r.Carico = carico;
            r.Scarico = scarico;
            r.Rimanenza = carico - scarico;
            r.Dt = dataDi(f("Dt"));
            r.DtScad = dataDi(f("DtScad"));
            r.Mag = f("Mag").toString();
            r.TipoDoc = f("TipoDoc").toString();
            r.NumDoc = f("NumDoc").toInt();
            r.Anno = f("Anno").toInt();
            totale += r.Rimanenza;
            lotti.push_back(std::move(r));
        }
        carichi->mClose();
        // Latest date first, by load or by expiry. The sort is stable, so lots with the same date
        // keep the order of the query, and invalid dates compare lowest and end up last. It must
        // run before the closing rows are added, or they would be sorted in among the lots.
        std::stable_sort(lotti.begin(), lotti.end(), [&](const RigaLotto& a, const RigaLotto& b) {
            return o.PerDataCarico ? a.Dt > b.Dt : a.DtScad > b.DtScad;
        });
        // Adds a row that is not a lot: it has only the item, a text and a remaining quantity,
        // while loads, unloads and document fields keep their defaults.
        const auto chiusura = [&](RigaLotto::Tipo tipo, const QString& testo, Money rimanenza) {
            RigaLotto r;
            r.tipo = tipo;
            r.CodiceRiga = cod;
            r.DescrProdotto = descrProdotto;
            r.Descrizione = testo;
            r.Rimanenza = rimanenza;
            lotti.push_back(std::move(r));
        };
        // With a single lot the total would repeat the row above it, so it takes two.
        if (lotti.size() >= 2)
            chiusura(RigaLotto::Tipo::Totale, QStringLiteral("totale rimamenza lotti"), totale);
        // Lots of 3 and 4 make 7: an existence of 7 agrees, 9 adds a row marked ">" carrying 9,
        // and 5 one marked "<" carrying 5. An item without lots has a total of zero, so any
        // existence other than zero gives it a discordance row of its own.
        if (totale == esistenza) {
            // Skipping to the next item here also throws away the lot rows gathered so far, so
            // with this option an item that agrees leaves no trace.
            if (o.SoloDiscordanti)
                continue;
        } else {
            chiusura(RigaLotto::Tipo::Discordanza,
                     QStringLiteral("esistenza discordante") +
                         (esistenza < totale ? QStringLiteral(" <") : QStringLiteral(" >")),
                     esistenza);
        }
        std::move(lotti.begin(), lotti.end(), std::back_inserter(righe));
    }
    prodotti->mClose();
    return righe;
}

// Writes the rows in the order received, closing rows included, and leaves saving the sheet to the
// caller.
void EsportaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe, XlsCls& foglio) {
    QStringList titolo{QStringLiteral("ditta ") + ge.DittaCorrente,
                       QStringLiteral("anno ") + QString::number(ge.Anno) + QStringLiteral(" data stampa ") +
                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                       QStringLiteral("Esistenza suddivisa per lotto da codice ") + s.Da + QStringLiteral(" a ") + s.A};
    titolo << TestiFiltri(s);
    foglio.ScriveCella(1, titolo.join(QLatin1Char('\n')), false, true);
    // The title is a single cell of several lines; moving on six rows puts the column headings at
    // a fixed distance below it.
    for (int i = 0; i < 6; ++i)
        foglio.FineRiga();
    // The first ten headings match the ten values of a row. The two empty ones stand over the
    // start of the description, which spreads from the eleventh column.
    const char* const intestazioni[] = {"codice", "descrizione", "data",     "data sc.",  "mag", "tipo doc",
                                        "n.doc",  "carichi",     "scarichi", "rimamenza", "",    ""};
    long col = 0;
    for (const char* t : intestazioni)
        foglio.ScriveCella(++col, QString::fromUtf8(t), true);
    foglio.FineRiga();
    for (const RigaLotto& r : righe) {
        const auto data = [](const QDate& d) { return dataVuota(d) ? QVariant(QString()) : QVariant(d); };
        const QVariantList valori{
            r.CodiceRiga, r.DescrProdotto, data(r.Dt),          data(r.DtScad),       r.Mag,
            r.TipoDoc,    r.NumDoc,        r.Carico.toDouble(), r.Scarico.toDouble(), r.Rimanenza.toDouble()};
        col = 0;
        for (const QVariant& v : valori)
            foglio.ScriveCella(++col, v);
        // Each line of the description gets its own cell to the right of the figures, 30 at most,
        // so a long text cannot widen the sheet without limit.
        for (const QString& linea : Mpu::RigheMultiText(r.Descrizione).mid(0, 30))
            foglio.ScriveCella(++col, linea);
        foglio.FineRiga();
    }
}

namespace {

// Prints lot rows on a page model. The page object is given testata() as a callback for filling in
// the heading, and works on the same print job.
class StampaLottiModello {
public:
    StampaLottiModello(Mpu& st, Globale& ge, const SelezioneProdotti& s)
        : st_(st), ge_(ge), s_(s), p_(st, [this] { testata(); }) {}

    // False means the model could not be opened, and no row may be printed then.
    bool apri() {
        return p_.apri(ge_, QStringLiteral("KjXProd.mod"), QStringLiteral("Tracciabilità/Rintracciabilità"));
    }

    // The page check comes before anything is written, so that a row starts on a page with room
    // for it, and avanza() comes last to move on to the next row.
    void riga(const RigaLotto& r, const QString& mascheraQuantita) {
        p_.controllaPagina();
        // Code, product and lot text are joined with line breaks and split again, so they print
        // one under the other in a single field, limited to 30 lines.
        p_.descrizione(Mpu::RigheMultiText(r.CodiceRiga + QStringLiteral("\r\n") + r.DescrProdotto +
                                           QStringLiteral("\r\n") + r.Descrizione)
                           .mid(0, 30));
        p_.campo("R_DT", r.Dt.isValid() ? r.Dt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        p_.campo("R_TIPO", r.TipoDoc);
        p_.campo("R_NUMDOC", QString::number(r.NumDoc));
        // Totals and discordance rows have no loads or unloads of their own; leaving the fields
        // out avoids printing figures that mean nothing.
        if (r.tipo == RigaLotto::Tipo::Lotto) {
            p_.cifra("R_CARICHI", QVariant::fromValue(r.Carico), mascheraQuantita);
            p_.cifra("R_SCARICHI", QVariant::fromValue(r.Scarico), mascheraQuantita);
        }
        p_.cifra("R_esistenza", QVariant::fromValue(r.Rimanenza), mascheraQuantita);
        p_.avanza();
    }

private:
    void testata() {
        st_.PdfIndice(QStringLiteral("Esistenza lotti"), false);
        campo("DITTA", ge_.DittaCorrente);
        campo("DATASTAMPA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        campo("TITOLO", QStringLiteral("Esistenza lotti "));
        campo("VARIE1", QStringLiteral("da codice ") + s_.Da + QStringLiteral("  a ") + s_.A);
        campo("VARIE2", TestiFiltri(s_).join(QString()));
        campo("SCRITTAESISTENZA", QStringLiteral("Rimanenza"));
    }
    void campo(const char* nome, const QString& valore) { p_.campoFisso(nome, valore); }

    Mpu& st_;
    Globale& ge_;
    const SelezioneProdotti& s_;
    // Declared last, so the references that testata() reads through the captured object are
    // already bound when the page is built.
    items::PaginaProdotti p_;
};

} // namespace

// Returns false without ending the document when the model cannot be opened. An empty list still
// opens and ends the job, with no rows.
bool StampaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe,
                 const QString& mascheraQuantita, Mpu& st) {
    StampaLottiModello p(st, ge, s);
    if (!p.apri())
        return false;
    for (const RigaLotto& r : righe)
        p.riga(r, mascheraQuantita);
    st.EndDoc();
    return true;
}

} // namespace doclists
