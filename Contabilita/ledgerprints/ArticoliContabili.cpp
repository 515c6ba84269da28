/*
 * Prints the journal entries of a chosen range with their lines and adds up debits and credits, as
 * a fixed-width text listing or on a graphic template. Both prints read the entries through one
 * query builder and, for each entry, open its lines in Posi order, print them and add them to the
 * totals they hand back. A cache made anew for each print supplies the descriptions of accounts,
 * causali and categories, so a code that recurs isn't searched again. The text print fills
 * numbered fields and then sends a layout string; the graphic one writes named fields at a
 * vertical position it moves on itself, checking for the page end before it starts a row.
 */
#include "Contabilita/ledgerprints/ArticoliContabili.h"

#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

#include <map>
#include <utility>

namespace ledgerprints {

namespace {

using platform::s;

// Descriptions of codes, each looked up once per print.
class Descrizioni {
public:
    // Both references are kept, not copied, so the Globale and the Mdb must outlive this object.
    Descrizioni(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}
    QString conto(const QString& cod, const QString& cfp) { return cerca(s("ContiClientiFornitori"), cod, cfp); }
    // The empty braces pass a null cfp, which makes cerca search by code alone.
    QString tabella(const char* tabella, const QString& cod) { return cerca(s(tabella), cod, {}); }

private:
    QString cerca(const QString& tabella, const QString& cod, const QString& cfp) {
        // An empty code has no description: it costs no search and leaves nothing in the cache.
        if (cod.isEmpty())
            return {};
        // The key ignores case: "c001" with "c" and "C001" with "C" share one entry. The table
        // name is part of it because the same code may stand in several tables.
        const auto chiave = std::make_pair(tabella + u'|' + cfp.toUpper(), cod.toUpper());
        const auto it = visti_.find(chiave);
        if (it != visti_.end())
            return it->second;
        // The test is isNull, not isEmpty: a null cfp leaves the CFP condition out, while an empty
        // but non-null one is still passed as a condition.
        const QString d = cfp.isNull()
                              ? ge_.RicTabN(db_, tabella, s("Cod"), cod, s("Descrizione")).toString()
                              : ge_.RicTabN(db_, tabella, s("Cod"), cod, s("Descrizione"), s("CFP"), cfp).toString();
        // Whatever came back is stored, an empty text included, so a code without a description is
        // searched once too.
        visti_.emplace(chiave, d);
        return d;
    }
    Globale& ge_;
    Mdb& db_;
    std::map<std::pair<QString, QString>, QString> visti_;
};

// The entries of the selection, in the order chosen.
std::unique_ptr<mRecordSet> apreArticoli(Mdb& db, const OpzioniArticoli& o) {
    // Both ends of the number range are included. Further conditions must append their text and
    // their value together, since the placeholders are matched by position.
    QString sql = s("SELECT * FROM Articoli WHERE Anno = ? AND NumDoc >= ? AND NumDoc <= ?");
    QVariantList p{o.Anno, o.DaArticolo, o.AaArticolo};
    // An invalid date means no limit on that side.
    if (o.DaDt.isValid()) {
        sql += s(" AND Dt >= ?");
        p << o.DaDt;
    }
    if (o.AaDt.isValid()) {
        sql += s(" AND Dt < ?"); // the whole last day
        // With a last day of 31 January the condition is Dt < 1 February, so a Dt with a time of
        // day on the 31st is still taken.
        p << o.AaDt.addDays(1);
    }
    // IFNULL makes a NULL register and an empty one the same, so an entry falls under exactly one
    // of the two filters. Any other tipo adds no condition.
    if (o.tipo == OpzioniArticoli::Tipo::SoloIva)
        sql += s(" AND IFNULL(Riva, '') <> ''");
    else if (o.tipo == OpzioniArticoli::Tipo::SoloNonIva)
        sql += s(" AND IFNULL(Riva, '') = ''");
    // Within one date and register the entry number settles the order.
    sql += o.PerData ? s(" ORDER BY Dt, Riva, NumDoc") : s(" ORDER BY NumDoc");
    return db.OpenRecordSet(sql, p, true);
}

// The accounts of an entry's header after `testo`: the first, " A " and the second, "DIVERSI" for several.
QString testoConti(Descrizioni& descr, mRecordSet& articolo, QString testo) {
    const QString conto = articolo.value(s("Conto")).toString();
    const QString contoA = articolo.value(s("ContoA")).toString();
    // DIVERSI, in any case, is a marker in place of an account code, so it's printed as it is and
    // not searched.
    const auto diversi = [](const QString& c) { return c.compare(s("DIVERSI"), Qt::CaseInsensitive) == 0; };
    testo += diversi(conto) ? s(" DIVERSI") : descr.conto(conto, articolo.value(s("CFP")).toString());
    if (!contoA.isEmpty())
        testo += s(" A ");
    // The last branch also runs when ContoA is empty; the lookup then gives nothing and just the
    // leading blank is added. Starting from an empty text, accounts described as Cassa and Banca
    // give " Cassa A Banca", and Cassa with DIVERSI gives "Cassa A  DIVERSI".
    if (diversi(contoA))
        testo += s(" DIVERSI");
    else
        testo = u' ' + testo + descr.conto(contoA, articolo.value(s("CfpA")).toString());
    return testo;
}

} // namespace

// Works by setting numbered fields with ValoreCampo and then sending a layout whose runs of
// placeholders take them in order, so the fields must be set before their MPUVP. An empty
// selection still prints the heading and the totals.
TotaliArticoli stampaArticoli(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniArticoli& o) {
    // As wide as an entry's heading row below: 108 characters, a blank and 16 more make 125.
    const QString trattini(125, u'-');
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    // The heading rows are sent between this switch and its reset, ahead of Apri; rows of the body
    // must stay outside the pair.
    mpu.setSettaIntestazione(true);
    mpu.ValoreCampo(1, ge.DittaCorrente);
    mpu.ValoreCampo(2, o.Anno);
    mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
    mpu.MPUVP(s("                                          $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
                "$$$$$$$$  "));
    mpu.MPUVP(QString());
    mpu.ValoreCampo(1, o.DaArticolo);
    mpu.ValoreCampo(2, o.AaArticolo);
    mpu.ValoreCampo(3, dataBreve(o.DaDt));
    mpu.ValoreCampo(4, dataBreve(o.AaDt));
    mpu.MPUVP(s("MOVIMENTI PER ARTICOLO da n. #####, a #####,  dal $$$$$$$$ al $$$$$$$$"));
    mpu.MPUVP(QString());
    mpu.MPUVP(
        s("                                                                                        Dare           "
          "Avere "));
    mpu.MPUVP(trattini);
    mpu.setSettaIntestazione(false);
    mpu.Apri(0, 0);

    Descrizioni descr(ge, db);
    // Three layouts for a line, prepared once before the loop: amount under debit, amount under
    // credit, or both. In the first two the amount is field 3 and the category field 4.
    const QString figuraDare = shell::EuroLire::FormatoEuroLire(
        ge, s("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ççççççççççççççç         "
              "        $$$$$$$$$$$$$$"));
    const QString figuraAvere = shell::EuroLire::FormatoEuroLire(
        ge, s("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                 ççççççççç"
              "çççççç $$$$$$$$$$$$$$"));
    // With two amounts, debit is field 3 and credit field 4, which pushes the category to field 5.
    const QString figuraEntrambi = shell::EuroLire::FormatoEuroLire(
        ge, s("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ççççççççççççççç ççççççççç"
              "çççççç $$$$$$$$$$$$$$"));
    TotaliArticoli tot;
    auto articoli = apreArticoli(db, o);
    for (; !articoli->Eof(); articoli->MoveNext()) {
        ++tot.articoli;
        const qint32 numDoc = articoli->value(s("NumDoc")).toInt();
        const qint32 nProt = articoli->value(s("NProt")).toInt();
        const QString riva = articoli->value(s("Riva")).toString();
        QString testo = testoConti(descr, *articoli,
                                   s("    Articolo ") + QString::number(numDoc) + s(" del ") +
                                       dataBreve(articoli->value(s("Dt")).toDate()) + u' ');
        // A zero number, which is also what a NULL reads as, leaves the protocol out.
        if (nProt != 0)
            testo += s(" n.prot.") + QString::number(nProt);
        if (!riva.isEmpty())
            testo += s(" registro Iva ") + riva;
        QString rif = articoli->value(s("ID")).toString();
        mpu.Bold(true);
        mpu.ValoreCampo(1, testo);
        // Padded on the left to the 16 places of its field, so an ID of 3 characters gets 13
        // blanks before it.
        mpu.ValoreCampo(2, rif.rightJustified(16, u' '));
        mpu.MPUVP(QString(108, u'$') + u' ' + QString(16, u'$'));
        mpu.Bold(false);

        // Declared inside the loop so that they start empty for each entry: its first line shows
        // its own causale and description even if the entry before ended with the same ones.
        QString causalePrima, descrizionePrima;
        auto righe =
            db.OpenSnapshot(s("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? ORDER BY Posi"), {o.Anno, numDoc});
        for (; !righe->Eof(); righe->MoveNext()) {
            const QString causale = righe->value(s("Causale")).toString();
            // Codes beginning with 2 or 3 get no row of their own. An empty causale on the first
            // line equals the starting value and prints nothing.
            if (!causale.startsWith(u'2') && !causale.startsWith(u'3') && causale != causalePrima)
                mpu.MPUVP(causale + u' ' + descr.tabella("Causali", causale));
            // Remembered even when it wasn't printed: causali 100, 100, 250, 100 give a row at the
            // first line and again at the fourth.
            causalePrima = causale;
            const QString descrizione = righe->value(s("Descrizione")).toString();
            // A description equal to the line before is left blank; the real text is remembered,
            // so three equal ones in a row show once.
            mpu.ValoreCampo(1, descrizione != descrizionePrima ? descrizione : QString(), true);
            descrizionePrima = descrizione;
            const QString cod = righe->value(s("Conto")).toString();
            mpu.ValoreCampo(2, cod + u' ' + descr.conto(cod, righe->value(s("CFP")).toString()));
            const QString categoria = righe->value(s("Categoria")).toString();
            // Set for the single-amount layouts; when the line has both amounts, the credit takes
            // field 4 over and the category is set again in field 5.
            if (!categoria.isEmpty())
                mpu.ValoreCampo(4, s("cat.") + categoria);
            const Money dare = righe->value(s("ImpoDare")).value<Money>();
            const Money avere = righe->value(s("ImpoAvere")).value<Money>();
            // Added before a layout is chosen, so the totals don't depend on how the line is
            // shown.
            tot.dare += dare;
            tot.avere += avere;
            if (dare != Money() && avere != Money()) {
                mpu.ValoreCampo(3, QVariant::fromValue(dare));
                mpu.ValoreCampo(4, QVariant::fromValue(avere));
                mpu.ValoreCampo(5, categoria.isEmpty() ? QString() : s("cat.") + categoria);
                mpu.MPUVPmemo(figuraEntrambi);
            } else {
                // Exactly one amount, or none, gets here. Debit 0 and credit 0 print the zero in
                // the credit column.
                mpu.ValoreCampo(3, QVariant::fromValue(dare != Money() ? dare : avere));
                mpu.MPUVPmemo(dare != Money() ? figuraDare : figuraAvere);
            }
        }
        righe->mClose();
        mpu.MPUVP(trattini);
    }
    articoli->mClose();
    mpu.ValoreCampo(1, QVariant::fromValue(tot.dare));
    mpu.ValoreCampo(2, QVariant::fromValue(tot.avere));
    mpu.MPUVP(shell::EuroLire::FormatoEuroLire(
        ge, s("                                                                              ççççççççççççççç ççççççççç"
              "çççççç")));
    mpu.MPUVP(trattini);
    mpu.EndDoc();
    return tot;
}

// Gives nullopt when the template can't be opened, before any entry is read; an empty selection
// instead gives totals with zero articoli. Unlike the text print, a category takes a row of its
// own with its description, and VAT details can follow a line.
std::optional<TotaliArticoli> stampaArticoliGrafica(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniArticoli& o,
                                                    int xTar) {
    PaginaModello pg(ge, mpu);
    if (!pg.apri(s("Gio"), xTar))
        return std::nullopt;
    mpu.PdfIndice(s("Articoli contabili"), true);
    // Kept in pg and called directly below for the first page. It captures by reference, so pg,
    // mpu, ge and o must stay alive as long as it can be called.
    pg.intestazione = [&] {
        // Neither the print date nor a page number.
        mpu.Modello_StImmaginiCornici(false);
        pg.campoFisso(s("DITTA"), ge.DittaCorrente + u' ' + QString::number(o.Anno));
        pg.identita();
        QString titolo = s("MOVIMENTI PER ARTICOLO ");
        if (o.tipo == OpzioniArticoli::Tipo::SoloIva)
            titolo += s("(Solo fatture e movimenti IVA)");
        else if (o.tipo == OpzioniArticoli::Tipo::SoloNonIva)
            titolo += s("(Solo movimenti non IVA)");
        pg.campoFisso(s("TITOLO"), titolo);
        pg.campoFisso(s("TITOLO2"), s("da articolo n.") + QString::number(o.DaArticolo) + s(" a n.") +
                                        QString::number(o.AaArticolo) + s("   dal ") + dataBreve(o.DaDt) + s("  al ") +
                                        dataBreve(o.AaDt));
        ++pg.pagina;
        // Puts the position at the top of the body; the rows that follow are placed relative to
        // it.
        pg.y = mpu.R_yInizio();
    };
    // A new page carries no continuation text here.
    const auto saltoPagina = [&] { pg.controllaSeguePagina(false); };
    // Writes a whole row by itself: page check first, so the row isn't started past the end, then
    // the field, then the step down. On return pg.y is at the next free row.
    const auto riga = [&](const QString& campo, const QString& testo) {
        saltoPagina();
        pg.campo(campo, testo);
        pg.y += pg.passo();
    };
    // Formats without printing. It uses field 1 of mpu as scratch, so a value waiting there is
    // lost.
    const auto importoIva = [&](const QVariant& v) {
        mpu.ValoreCampo(1, v);
        return mpu.Formatta(s("########,###")).trimmed();
    };

    Descrizioni descr(ge, db);
    TotaliArticoli tot;
    // Must precede the loop, since it sets the starting pg.y that the page checks and fields rely
    // on.
    pg.intestazione();
    auto articoli = apreArticoli(db, o);
    for (; !articoli->Eof(); articoli->MoveNext()) {
        ++tot.articoli;
        const qint32 numDoc = articoli->value(s("NumDoc")).toInt();
        const qint32 nProt = articoli->value(s("NProt")).toInt();
        const QString riva = articoli->value(s("Riva")).toString();
        QString testo = s("Art.") + QString::number(numDoc) + s(" del ") + dataBreve(articoli->value(s("Dt")).toDate());
        if (nProt != 0)
            testo += s(" n.prot.") + QString::number(nProt);
        if (!riva.isEmpty())
            testo += s(" reg.Iva ") + riva;
        // One check and one step for two fields: the entry's number and its accounts share the
        // row.
        saltoPagina();
        pg.campo(s("R_DESCRARTICOLO"), testo);
        pg.campo(s("R_conto"), testoConti(descr, *articoli, QString()));
        pg.y += pg.passo();

        QString causalePrima, descrizionePrima;
        auto righe =
            db.OpenSnapshot(s("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? ORDER BY Posi"), {o.Anno, numDoc});
        for (; !righe->Eof(); righe->MoveNext()) {
            const QString causale = righe->value(s("Causale")).toString();
            if (!causale.startsWith(u'2') && !causale.startsWith(u'3') && causale != causalePrima)
                riga(s("R_DESCRIZIONE"), causale + u' ' + descr.tabella("Causali", causale));
            causalePrima = causale;
            // Checked again because the causale row above may have used the last place on the
            // page.
            saltoPagina();
            const QString descrizione = righe->value(s("Descrizione")).toString();
            if (descrizione != descrizionePrima) {
                // One row per line of the description; the account and the amount stand on the last one.
                const QStringList parti = Mpu::RigheMultiText(descrizione).mid(0, 30);
                for (qsizetype i = 0; i < parti.size(); ++i) {
                    // The step comes before each part but the first, never after the last: with
                    // three parts pg.y ends on the third row, where the account and the amounts
                    // are then written. An unchanged description skips all this and the account
                    // goes on the current row.
                    if (i > 0) {
                        pg.y += pg.passo();
                        saltoPagina();
                    }
                    pg.campo(s("R_Descrizione"), parti[i]);
                }
            }
            descrizionePrima = descrizione;
            const QString cod = righe->value(s("Conto")).toString();
            pg.campo(s("R_conto"), cod + u' ' + descr.conto(cod, righe->value(s("CFP")).toString()));
            const Money dare = righe->value(s("ImpoDare")).value<Money>();
            const Money avere = righe->value(s("ImpoAvere")).value<Money>();
            // A line with both a debit and a credit shows and counts both.
            if (dare != Money())
                pg.campo(s("R_DARE"), QVariant::fromValue(dare));
            // Debit 10 and credit 0 fill R_DARE alone, 0 and 10 fill R_AVERE alone, 10 and 4 fill
            // both, and 0 and 0 show a zero in R_AVERE.
            if (dare == Money() || avere != Money())
                pg.campo(s("R_AVERE"), QVariant::fromValue(avere));
            tot.dare += dare;
            tot.avere += avere;
            // The step waits until the fields of this row are written; the category and VAT rows
            // below then start on a free row.
            pg.y += pg.passo();
            const QString categoria = righe->value(s("Categoria")).toString();
            if (!categoria.isEmpty())
                riga(s("R_conto"), categoria + u' ' + descr.tabella("Categorie", categoria));
            // The extra VAT rows need both the option and TipoRiga 3: one with the code and its
            // description, one with the amounts.
            if (o.AncheImpIva && righe->value(s("TipoRiga")).toInt() == 3) {
                const QString codIva = righe->value(s("CodIva")).toString();
                riga(s("R_conto"), codIva + u' ' + descr.tabella("CodiciIva", codIva));
                QString iva = s("(imp ") + importoIva(righe->value(s("Imponibile"))) + s(" iva ") +
                              importoIva(righe->value(s("Iva")));
                // The IvaInd part appears just when it isn't zero. The bracket is closed at
                // printing, so the text reads "(imp … iva …)" or "(imp … iva … ind …)".
                if (righe->value(s("IvaInd")).value<Money>() != Money())
                    iva += s(" ind ") + importoIva(righe->value(s("IvaInd")));
                riga(s("R_conto"), iva + u')');
            }
        }
        righe->mClose();
        saltoPagina();
        // Drawn a quarter of a step down within a row of its own: with a step of 4, the rule is at
        // y + 1 and the next entry starts at y + 4.
        pg.regola(1, pg.y + pg.passo() / 4, 182, 0.1);
        pg.y += pg.passo();
    }
    articoli->mClose();
    // The totals and the closing rule are checked separately, so the rule may fall on a new page.
    saltoPagina();
    pg.campo(s("R_DARE"), QVariant::fromValue(tot.dare));
    pg.campo(s("R_AVERE"), QVariant::fromValue(tot.avere));
    pg.y += pg.passo();
    saltoPagina();
    pg.regola(0, pg.y + pg.passo() / 4, 183, 0.2);
    pg.y += pg.passo();
    mpu.EndDoc();
    return tot;
}

} // namespace ledgerprints
