/*
 * Prints a price list through Mpu or writes it to a sheet through XlsCls. Both take their rows
 * from LeggeRigheListino and look up each item's description separately, so they show the same
 * rows in the same order. The printout also names the customers on the list and folds the three
 * discounts into one column, while the sheet keeps them apart as numbers.
 */
#include "Contabilita/items/StampaListino.h"

#include "Contabilita/items/RegoleListini.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"

#include <QLocale>

namespace items {

namespace {

const QString kRigo = QString(121, QLatin1Char('-'));

// 1 January 1980 is treated like a missing date and prints as blank; 5 March 2024 prints as
// "05/03/24".
QString dataBreve(const QDate& d) {
    return d.isValid() && d != QDate(1980, 1, 1) ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString descrizioneProdotto(Globale& ge, Mdb& db, const QString& cod) {
    return ge.RicTabN(db, QStringLiteral("CodiciRiga"), QStringLiteral("cod"), cod, QStringLiteral("descrizione"))
        .toString();
}

QString descrizioneListino(Globale& ge, Mdb& db, const QString& listino) {
    return ge.RicTabN(db, QStringLiteral("Listini"), QStringLiteral("Cod"), listino, QStringLiteral("Descrizione"))
        .toString();
}

} // namespace

void StampaListino(Mpu& st, Globale& ge, Mdb& db, const QString& listino, const QString& mascheraPrezzo) {
    st.LpFont(17);
    st.Apri(0, 0);
    // Values are set by field number before the MPUVP call whose mask places them: field 1 goes to
    // the first run of $ signs (30 wide) and field 2 to the second (8 wide).
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, dataBreve(QDate::currentDate()));
    st.MPUVP(QString(46, QLatin1Char(' ')) + QString(30, QLatin1Char('$')) + QLatin1Char(' ') +
             QString(8, QLatin1Char('$')) + QStringLiteral("  "));
    st.MPUVP(kRigo);
    st.MPUVP(QStringLiteral("LISTINO ") + listino + QLatin1Char(' ') + descrizioneListino(ge, db, listino));
    st.MPUVP(QString());
    st.MPUVP(QString());
    st.MPUVP(QStringLiteral("Clienti soggetti al listino ") + listino);
    {
        // The block ends the customer record set before the price rows are read.
        auto rs = db.OpenRecordSet(SorgenteClientiListino(), {listino}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            st.ValoreCampo(1, rs->value(QStringLiteral("Cod")).toString());
            st.ValoreCampo(2, rs->value(QStringLiteral("RagSoc1")).toString() + QLatin1Char(' ') +
                                  rs->value(QStringLiteral("RagSoc2")).toString());
            st.MPUVP(QString(10, QLatin1Char('$')) + QLatin1Char(' ') + QString(70, QLatin1Char('$')));
        }
        rs->mClose();
    }
    st.MPUVP(QString());
    st.MPUVP(QString());
    st.MPUVP(QStringLiteral("Codice prodotto    Riferim.cliente    Descrizione                                      "
                            "   prezzo   sconti provv. data agg."));
    // Seven fields in the order of the values set below: code, customer reference, description,
    // price, discounts, commission and date. The fixed parts take 84 characters before the price
    // and 23 after it, so a 14-character price mask fills the 121 of the rule. A change of width
    // here needs the heading text above changed too.
    const QString figura = QString(18, QLatin1Char('$')) + QLatin1Char(' ') + QString(18, QLatin1Char('$')) +
                           QLatin1Char(' ') + QString(45, QLatin1Char('$')) + QLatin1Char(' ') + mascheraPrezzo +
                           QStringLiteral(" $$$$$$$$ ###, $$$$$$$$");
    for (const RigaListino& r : LeggeRigheListino(db, listino)) {
        st.ValoreCampo(1, r.CodiceRiga);
        st.ValoreCampo(2, r.CodPrCli);
        st.ValoreCampo(3, descrizioneProdotto(ge, db, r.CodiceRiga));
        st.ValoreCampo(4, QVariant::fromValue(r.Prezzo));
        // The discount text is built with the same 8-character mask as its column.
        st.ValoreCampo(5, ledger::Bas_Generico::StingaSconti(r.Sc1, r.Sc2, r.Sc3, QStringLiteral("$$$$$$$$")));
        st.ValoreCampo(6, QVariant::fromValue(r.Prov));
        st.ValoreCampo(7, dataBreve(r.Dt));
        st.MPUVP(figura);
    }
    st.MPUVP(kRigo);
    st.EndDoc();
}

void EsportaListino(XlsCls& xls, Globale& ge, Mdb& db, const QString& listino) {
    xls.ScriveCella(1,
                    QStringLiteral("ditta ") + ge.DittaCorrente + QStringLiteral("    ") +
                        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) +
                        QStringLiteral("\nLISTINO ") + listino + QLatin1Char(' ') + descrizioneListino(ge, db, listino),
                    false, true);
    // The first call ends the title row, the second leaves an empty row before the headings.
    xls.FineRiga();
    xls.FineRiga();
    // The order must match the column numbers 1 to 9 written for each row below; the flag is false
    // for the three text columns and true for the others.
    const struct {
        const char* titolo;
        bool grassetto;
    } titoli[] = {{"codice prodotto", false},
                  {"Rif.Cliente", false},
                  {"Descrizione", false},
                  {"Prezzo", true},
                  {"sc1", true},
                  {"sc2", true},
                  {"sc3", true},
                  {"Provv.", true},
                  {"Data agg.", true}};
    // Raised before each use, so the first heading lands in column 1.
    long colonna = 0;
    for (const auto& t : titoli)
        xls.ScriveCella(++colonna, QString::fromLatin1(t.titolo), t.grassetto);
    xls.FineRiga();
    for (const RigaListino& r : LeggeRigheListino(db, listino)) {
        // Codes and references stay texts, whatever they look like.
        xls.ScriveCella(1, r.CodiceRiga);
        xls.ScriveCella(2, r.CodPrCli);
        xls.ScriveCella(3, descrizioneProdotto(ge, db, r.CodiceRiga));
        xls.ScriveCella(4, r.Prezzo.toDouble()); // a sheet holds numbers as doubles
        // Each discount has a column of its own, so the sheet can calculate with them.
        xls.ScriveCella(5, r.Sc1.toDouble());
        xls.ScriveCella(6, r.Sc2.toDouble());
        xls.ScriveCella(7, r.Sc3.toDouble());
        xls.ScriveCella(8, r.Prov.toDouble());
        // A missing date, or 1 January 1980, is written as an empty value; otherwise the cell
        // receives a date rather than text.
        xls.ScriveCella(9, r.Dt.isValid() && r.Dt != QDate(1980, 1, 1) ? QVariant(r.Dt) : QVariant());
        xls.FineRiga();
    }
}

} // namespace items
