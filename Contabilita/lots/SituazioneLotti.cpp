/*
 * Searches the lot movements in FattureCli_r and turns the rows found into a print or a
 * spreadsheet. CercaLotti builds one of two statements, for loads or for rows drawing on a lot,
 * and that choice decides which quantities a RigaLotti carries. StampaLotti and EsportaLotti
 * receive those rows with a TestataLotti, which has to describe the same search because its
 * ricerca field selects the quantity columns. Nothing is kept between calls: the class Stampa
 * exists for the length of one print.
 */
#include "Contabilita/lots/SituazioneLotti.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/PaginaProdotti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"

#include <QVariantList>

namespace lots {

using doclists::dataDi;
using doclists::importoDi;
using doclists::testoDi;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// An invalid date gives an empty text, as QDate::toString does.
QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Serves the headings alone: a limit that is not valid is shown as the date of Globale::Dt010180,
// whereas the statement simply leaves that limit out.
QDate limite(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

// The conditions of the filters on row `r`; the lot is looked for on row `lotto`.
QString condizioni(const FiltriLotti& f, const QString& lotto, QVariantList& params) {
    // Each condition is added together with its values, because the question marks are matched to
    // params by position. The text starts with AND, so it can only follow a WHERE that already
    // holds a condition, as both statements do.
    QString w;
    if (f.Da.isValid()) {
        w += QStringLiteral(" AND r.Dt >= ?");
        params << f.Da;
    }
    if (f.A.isValid()) {
        w += QStringLiteral(" AND r.Dt <= ?");
        params << f.A;
    }
    // The party's code is matched together with its side, so a customer and a supplier bearing the
    // same code are kept apart.
    if (!f.CliFor.isEmpty()) {
        w += QStringLiteral(" AND r.CliFor = ? AND r.CFP = ?");
        params << f.CliFor << f.CFP;
    }
    if (!f.CFP.isEmpty()) {
        w += QStringLiteral(" AND r.CFP = ?");
        params << f.CFP;
    }
    if (!f.Prodotto.isEmpty()) {
        w += QStringLiteral(" AND r.CodiceRiga = ?");
        params << f.Prodotto;
    }
    // Only the row's alias is put into the text; the lot code itself is bound. On alias l this
    // also drops the unloads whose load was not found, since a null lot equals nothing.
    if (!f.Lotto.isEmpty()) {
        w += QStringLiteral(" AND ") + lotto + QStringLiteral(".Lotto = ?");
        params << f.Lotto;
    }
    return w;
}

} // namespace

// A load receives Carico, Scarico and Rimanenza, with the drawn quantity asked of
// ScaricatoDalLotto lot by lot. An unload receives NL2 and Scarico and leaves the other quantities
// and NL1 at their defaults. The flag ancheEsauriti has an effect on LottiArrivati alone.
std::vector<RigaLotti> CercaLotti(Mdb& db, Ricerca ricerca, const FiltriLotti& f, bool ancheEsauriti) {
    const bool scarichi = ricerca == Ricerca::Scarichi;
    QVariantList params;
    QString sql;
    // Joining on a single ID keeps an unload from appearing twice. The outer joins keep it in the
    // list even when its load or its product is not found.
    if (scarichi) {
        // The lot's load is the first row numbered NL2, should a number ever be found twice.
        sql = QStringLiteral("SELECT r.*, c.Descrizione AS DescrProdotto, l.Lotto AS LottoCarico FROM "
                             "FattureCli_r r LEFT JOIN FattureCli_r l ON l.ID = (SELECT MIN(ID) FROM FattureCli_r "
                             "WHERE NL1 = r.NL2) "
                             "LEFT JOIN CodiciRiga c ON c.Cod = r.CodiceRiga WHERE r.NL2 <> 0") +
              condizioni(f, QStringLiteral("l"), params);
    } else {
        // Without IFNULL a load whose TipoDoc is null would be lost, because comparing null with
        // EI is not true in SQL. The lot is named LottoCarico here too, so the reading loop is the
        // same for both statements.
        sql = QStringLiteral(
                  "SELECT r.*, c.Descrizione AS DescrProdotto, r.Lotto AS LottoCarico FROM FattureCli_r r LEFT "
                  "JOIN CodiciRiga c "
                  "ON c.Cod = r.CodiceRiga WHERE r.NL1 <> 0 AND r.CS = 'C' AND IFNULL(r.TipoDoc, '') <> 'EI'") +
              condizioni(f, QStringLiteral("r"), params);
    }
    // The ID settles the order of rows bearing the same date, so the list does not change from one
    // search to the next.
    sql += QStringLiteral(" ORDER BY r.Dt DESC, r.ID DESC");

    std::vector<RigaLotti> out;
    auto rs = db.OpenRecordSet(sql, params, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaLotti r;
        r.CodiceRiga = testoDi(rs->value(QStringLiteral("CodiceRiga")));
        r.DescrProdotto = testoDi(rs->value(QStringLiteral("DescrProdotto")));
        r.Dt = dataDi(rs->value(QStringLiteral("Dt")));
        r.TipoDoc = testoDi(rs->value(QStringLiteral("TipoDoc")));
        r.NumDoc = rs->value(QStringLiteral("NumDoc")).toLongLong();
        r.Anno = rs->value(QStringLiteral("Anno")).toInt();
        r.Mag = testoDi(rs->value(QStringLiteral("Mag")));
        r.Lotto = testoDi(rs->value(QStringLiteral("LottoCarico")));
        const Money quantita = importoDi(rs->value(QStringLiteral("Quantita")));
        if (scarichi) {
            r.NL2 = rs->value(QStringLiteral("NL2")).toLongLong();
            r.Scarico = quantita;
        } else {
            r.NL1 = rs->value(QStringLiteral("NL1")).toLongLong();
            r.Carico = quantita;
            r.Scarico = ScaricatoDalLotto(db, r.NL1);
            r.Rimanenza = r.Carico - r.Scarico;
            // A lot drawn beyond its load counts as exhausted too: a load of 10 with 12 drawn
            // gives a remainder of -2 and is left out when exhausted lots are not wanted.
            const bool esaurito = r.Scarico >= r.Carico;
            if (ricerca == Ricerca::LottiArrivati && esaurito && !ancheEsauriti)
                continue;
        }
        // The description is composed from the record the recordset stands on, so this must come
        // before MoveNext. Placed after the check above, it is not run for lots that are left out.
        r.Descrizione = items::DescriveMovimento(db, doclists::recordCorrente(*rs));
        out.push_back(std::move(r));
    }
    rs->mClose();
    return out;
}

QString TitoloLotti(Ricerca r) {
    switch (r) {
    case Ricerca::LottiArrivati:
        return QStringLiteral("Tracciabilità lotti arrivati");
    case Ricerca::Carichi:
        return QStringLiteral("Rinracciabilità lotti con ricerca tra i carichi");
    case Ricerca::Scarichi:
        break;
    }
    return QStringLiteral("Rinracciabilità lotti con ricerca tra gli scarichi");
}

namespace {

// Print and export both ask this before showing the load and the remainder, which CercaLotti does
// not fill for unloads.
bool conRimanenza(Ricerca r) {
    return r != Ricerca::Scarichi;
}

QString tuttiIProdotti(Ricerca r) {
    return r == Ricerca::LottiArrivati ? QStringLiteral("tutti i prodotti") : QStringLiteral("Tutti i prodotti");
}

QString testoLotto(const TestataLotti& t) {
    return QStringLiteral("Lotto : ") + (t.filtri.Lotto.isEmpty() ? QStringLiteral("tutti") : t.filtri.Lotto);
}

// Lays out one print through p_, which receives testata as a callback for the heading. The
// caller's ge, st and t are held by reference and must outlive the object.
class Stampa {
public:
    // The callback captures this, so a copied Stampa would still write its heading through the
    // first one. Because p_ is declared last, the members that testata reads are already set when
    // p_ is built.
    Stampa(Globale& ge, Mpu& st, const TestataLotti& t, const QString& maschera)
        : ge_(ge), st_(st), t_(t), maschera_(maschera), p_(st, [this] { testata(); }) {}

    bool apri() {
        return p_.apri(ge_, QStringLiteral("KjXProd.mod"), QStringLiteral("Tracciabilità/Rintracciabilità"));
    }

    // The page is checked before anything of the row is written and the position moves on after
    // its last field, so the fields of one row stay together.
    void riga(const RigaLotti& r) {
        p_.controllaPagina();
        // At most 30 lines are kept. When the code and the product's description take one line
        // each, 28 remain for the movement's description.
        p_.descrizione(Mpu::RigheMultiText(r.CodiceRiga + kCrLf + r.DescrProdotto + kCrLf + r.Descrizione).mid(0, 30));
        p_.campo("R_MAG", r.Mag);
        p_.campo("R_DT", data(r.Dt));
        p_.campo("R_TIPO", r.TipoDoc);
        p_.campo("R_NUMDOC", QString::number(r.NumDoc));
        const auto cifra = [&](const char* nome, Money m) { p_.cifra(nome, QVariant::fromValue(m), maschera_); };
        if (conRimanenza(t_.ricerca))
            cifra("R_CARICHI", r.Carico);
        cifra("R_SCARICHI", r.Scarico);
        if (conRimanenza(t_.ricerca))
            cifra("R_esistenza", r.Rimanenza);
        p_.avanza();
    }

private:
    void testata() {
        const bool tra = t_.ricerca == Ricerca::LottiArrivati;
        st_.PdfIndice(TitoloLotti(t_.ricerca) + (tra ? QStringLiteral(" ") : QString()) + t_.filtri.Prodotto);
        campo("DITTA", ge_.DittaCorrente);
        campo("DATASTAMPA", data(QDate::currentDate()));
        campo("TITOLO", TitoloLotti(t_.ricerca));
        campo("CODICERIGA", t_.filtri.Prodotto.isEmpty() ? tuttiIProdotti(t_.ricerca) : t_.filtri.Prodotto);
        if (!t_.filtri.Prodotto.isEmpty()) {
            campo("DESCRIZIONEPRODOTTO", t_.DescrProdotto);
            campo("UM", t_.UM);
        }
        campo("DADT", data(limite(t_.filtri.Da)));
        campo("AADT", data(limite(t_.filtri.A)));
        campo("VARIE1", testoLotto(t_));
        // The party is named only under a chosen side; with no side the field is written with an
        // empty text.
        QString solo;
        if (!t_.filtri.CFP.isEmpty()) {
            solo = QStringLiteral("Solo ") + t_.DescrCFP;
            if (!t_.filtri.CliFor.isEmpty())
                solo += u' ' + t_.filtri.CliFor + u' ' + t_.RagSoc1;
        }
        campo("VARIE2", solo);
        if (conRimanenza(t_.ricerca))
            campo("SCRITTAESISTENZA", QStringLiteral("Rimanenza"));
    }
    void campo(const char* nome, const QString& valore) { p_.campoFisso(nome, valore); }

    Globale& ge_;
    Mpu& st_;
    const TestataLotti& t_;
    QString maschera_;
    items::PaginaProdotti p_;
};

} // namespace

// When the template does not open, the function returns before any row and without EndDoc. An
// empty list of rows still opens and closes the document.
bool StampaLotti(Globale& ge, Mpu& st, const TestataLotti& t, const std::vector<RigaLotti>& righe,
                 const QString& mascheraQuantita) {
    Stampa s(ge, st, t, mascheraQuantita);
    if (!s.apri())
        return false;
    for (const RigaLotti& r : righe)
        s.riga(r);
    st.EndDoc();
    return true;
}

void EsportaLotti(Globale& ge, XlsCls& foglio, const TestataLotti& t, const std::vector<RigaLotti>& righe) {
    QStringList testata{QStringLiteral("ditta ") + ge.DittaCorrente,
                        QStringLiteral(" data stampa ") + data(QDate::currentDate()), TitoloLotti(t.ricerca)};
    testata << (t.filtri.Prodotto.isEmpty() ? tuttiIProdotti(t.ricerca)
                                            : t.filtri.Prodotto + u' ' + t.DescrProdotto + u' ' + t.UM);
    testata << QStringLiteral("dal ") + data(limite(t.filtri.Da)) + QStringLiteral(" al ") + data(limite(t.filtri.A));
    testata << testoLotto(t);
    if (!t.filtri.CFP.isEmpty())
        testata << QStringLiteral("Solo ") + t.DescrCFP;
    if (!t.filtri.CliFor.isEmpty())
        testata << t.filtri.CliFor + u' ' + t.RagSoc1;
    foglio.ScriveCella(1, testata.join(u'\n'), false, true);
    // The first of these six ends the heading's row and the other five leave the empty rows
    // beneath it.
    for (int i = 0; i < 6; ++i)
        foglio.FineRiga();

    const bool rimanenza = conRimanenza(t.ricerca);
    // Columns count from 1 and titles from 0, so column 7 takes titoli[6]. For unloads columns 7
    // and 9 stay blank instead of closing up, which keeps the rest in the same place in every kind
    // of export.
    const char* const titoli[] = {"codice", "descrizione", "data",     "tipo doc",  "n.doc",
                                  "mag",    "carichi",     "scarichi", "rimamenza", ""};
    for (long c = 1; c <= 10; ++c)
        if (rimanenza || (c != 7 && c != 9))
            foglio.ScriveCella(c, QString::fromLatin1(titoli[c - 1]), true);
    foglio.FineRiga();
    for (const RigaLotti& r : righe) {
        foglio.ScriveCella(1, r.CodiceRiga);
        foglio.ScriveCella(2, r.DescrProdotto);
        foglio.ScriveCella(3, r.Dt);
        foglio.ScriveCella(4, r.TipoDoc);
        foglio.ScriveCella(5, r.NumDoc);
        foglio.ScriveCella(6, r.Mag);
        if (rimanenza)
            foglio.ScriveCella(7, r.Carico.toDouble());
        foglio.ScriveCella(8, r.Scarico.toDouble());
        if (rimanenza)
            foglio.ScriveCella(9, r.Rimanenza.toDouble());
        // The counter is raised before it is used, so the description starts in column 10 and
        // takes one column per line: three lines fill columns 10 to 12.
        long c = 9;
        for (const QString& linea : Mpu::RigheMultiText(r.Descrizione))
            foglio.ScriveCella(++c, linea);
        foglio.FineRiga();
    }
}

} // namespace lots
