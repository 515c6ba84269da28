/*
 * Lays out asset schedules as fixed-width lines and sends them to a print job, as a register with
 * totals or as one card per asset. stampaCespiti selects the categories and then the assets of
 * each, computes their schedules with calcolaScheda and hands them to bloccoRegistro or
 * schedaStampata while adding up category and overall totals. Text pictures hold the layout:
 * values are numbered from 1 in the order of the picture's fields, so a picture and its value list
 * must change together. Both public print functions open the job with Apri and end it with EndDoc.
 */
#include "Contabilita/assets/StampeCespiti.h"

#include "Contabilita/assets/Cespite.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "platform/Letterale.h"
#include "platform/WaitCursor.h"

#include <QDate>
#include <QDateTime>

namespace assets {

namespace {

using platform::s;

QVariant m(Money v) {
    return QVariant::fromValue(v);
}

const QString& kImporto = tamrisk::kImportoStampa;
// One space between amounts makes the step from column to column kImporto.size() + 1; the rules
// and titoliImporti count on that step.
const QString kCinqueImporti = kImporto + u' ' + kImporto + u' ' + kImporto + u' ' + kImporto + u' ' + kImporto;
const QString kMovimento = QStringLiteral("$$$$$$$$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ") + kImporto;
const QString kRigaDitta = QString(51, u' ') + QString(30, u'$') + u' ';
const QString kRigaCategoria = s(" CATEGORIA $$$$$$$$ ") + QString(40, u'$');
// The register's five amounts start here, on every line that has them.
constexpr int kColonnaImporti = 61;
// The rule ends exactly under the fifth amount. For an amount width w it is 1 + 61 + 5 * (w + 1) -
// 2 = 65 + 5w characters, and the amounts start at 61 and take 5w plus four spaces.
const QString kTrattini = u' ' + QString(kColonnaImporti + 5 * (kImporto.size() + 1) - 2, u'-');
const QString kSottolineato = u' ' + QString(kColonnaImporti + 5 * (kImporto.size() + 1) - 2, u'_');
// The schedule's year totals start here.
constexpr int kColonnaScheda = 57;
// The card's rules run past its last amount and its mark.
const QString kRigaScheda(kColonnaScheda + 5 * (kImporto.size() + 1) + 3, u'_');

// `inizio` padded to `colonna`, then each title right-aligned over the digits of its amount.
QString titoliImporti(QString inizio, int colonna, const QStringList& titoli) {
    // leftJustified pads but does not cut, so an `inizio` longer than `colonna` would push the
    // titles out of line with the amounts.
    inizio = inizio.leftJustified(colonna);
    // Each title takes size - 1 characters plus two spaces, which is the same size + 1 step as the
    // amounts in kCinqueImporti.
    for (const QString& t : titoli)
        inizio += t.rightJustified(kImporto.size() - 1) + QStringLiteral("  ");
    return inizio;
}

// Fills a picture and returns the text, for lines that are collected before printing; stampa does
// the same numbering but prints at once on the job.
QString figura(const QString& picture, const QVariantList& valori) {
    tamrisk::FieldValues v;
    int i = 0;
    for (const QVariant& x : valori)
        v.set(++i, x);
    return tamrisk::formatPicture(picture, v);
}

void stampa(Mpu& mpu, const QString& picture, const QVariantList& valori = {}) {
    int i = 0;
    for (const QVariant& x : valori)
        mpu.ValoreCampo(++i, x);
    mpu.MPUVP(picture);
}

// The initialisation goes by position. All seven members have the same type, so reordering them in
// TotaliCespiti without doing it here would compile and swap the amounts.
TotaliCespiti totaliDi(const SchedaCespite& sc) {
    return {sc.Costo, sc.FondoPrec, sc.QuotaAnno, sc.Accantonato, sc.Residuo, sc.Dismissioni, sc.PlusMinusValenza};
}

// `prima`, filled with `testi`, then the five amounts.
void rigaTotali(Mpu& mpu, const QString& prima, const TotaliCespiti& t, QVariantList testi = {}) {
    // The amounts are numbered after the texts, so `prima` needs exactly one field for each entry
    // of `testi`. To line up with the titles it must also be kColonnaImporti wide: the category
    // line is 27 + 33 + 1 = 61.
    testi << m(t.Costo) << m(t.FondoPrec) << m(t.QuotaAnno) << m(t.Accantonato) << m(t.Residuo);
    stampa(mpu, prima + kCinqueImporti, testi);
}

// Used for category and overall totals alike; a zero sum of sale prices prints nothing.
void rigaDismissioni(Mpu& mpu, const TotaliCespiti& t) {
    if (!t.Dismissioni.isZero())
        stampa(mpu, s("                       Dismissioni ") + kImporto + s(" minus/plusval ") + kImporto,
               {m(t.Dismissioni), m(t.PlusMinusValenza)});
}

// The numbers of the assets whose reference asset is `numero`, with their descriptions, in the view's order.
std::vector<std::pair<qint32, QString>> correlati(Mdb& db, qint32 numero) {
    std::vector<std::pair<qint32, QString>> out;
    // 0 stands for no reference asset. Without this exit the query would match each asset stored
    // with a 0 there.
    if (numero == 0)
        return out;
    auto rs =
        db.OpenRecordSet(s("SELECT NCesp, Descrizione FROM ZCESPITI WHERE CespCorr = ?"), QVariantList{numero}, true);
    for (; !rs->Eof(); rs->MoveNext())
        out.emplace_back(rs->value(s("NCesp")).toInt(), rs->value(s("Descrizione")).toString());
    rs->mClose();
    return out;
}

// A reference to an asset that leggeCespite does not find gives an empty description, so the
// callers still print its number.
QString descrizioneCespite(Mdb& db, qint32 numero) {
    const std::optional<DatiCespite> d = leggeCespite(db, numero);
    return d ? d->Descrizione : QString();
}

// Empty for a category without a row.
QString descrizioneCategoria(Mdb& db, const QString& cat) {
    auto rs = db.OpenRecordSet(s("SELECT DescrCat FROM CategorieCespiti WHERE Cod = ?"), QVariantList{cat}, true);
    const QString out = rs->Eof() ? QString() : rs->value(s("DescrCat")).toString();
    rs->mClose();
    return out;
}

QString usato(const DatiCespite& d) {
    return d.Usato ? s("usato") : s("nuovo");
}

void bloccoRegistro(Mdb& db, Mpu& mpu, const DatiCespite& d, const SchedaCespite& sc) {
    mpu.MPUVP(kTrattini);
    mpu.ValoreCampo(1, QString::number(d.NCesp));
    mpu.ValoreCampo(2, d.Descrizione, true);
    mpu.ValoreCampo(3, usato(d));
    mpu.MPUVPmemo(s(" $$$$$ ") + QString(40, QChar(0x00A7)) + s(" $$$$$       "));
    // Joined without spaces just to test whether any of the three is filled in; the printed text
    // below has spaces, which would make the test always true.
    const QString dati = d.Codice + d.sn + d.Ubicaz;
    if (!dati.isEmpty())
        stampa(mpu, s(" Cod./S/N/Ub. ") + QString(56, u'$'), {d.Codice + u' ' + d.sn + u' ' + d.Ubicaz});
    if (d.CespCorr != 0)
        stampa(mpu, s(" Cesp.di rif.") + QString(46, u'$') + u' ',
               {QString::number(d.CespCorr) + u' ' + descrizioneCespite(db, d.CespCorr)});
    // The opposite direction of the link above: here the other assets point to this one, there
    // this asset points to its reference.
    for (const auto& [n, descrizione] : correlati(db, d.NCesp))
        stampa(mpu, s(" cesp.correlato ") + QString(43, u'$') + u' ', {QString::number(n) + u' ' + descrizione});
    stampa(mpu, s(" In funzione dal $$$$$$$$ "), {d.Dal});
    stampa(mpu, s(" Ultimo anno ####, "), {d.Anno});
    if (d.AmmCompl)
        mpu.MPUVP(s(" Ammortamento completato "));
    if (d.Dismesso)
        mpu.MPUVP(s(" Cespite dismesso "));
    rigaTotali(mpu, QString(kColonnaImporti, u' '), totaliDi(sc));
    if (!sc.Dismissioni.isZero())
        stampa(mpu, s("          Dismesso nell'anno ####, ") + kImporto + s(" minus/plusval ") + kImporto,
               {d.Anno, m(sc.Dismissioni), m(sc.PlusMinusValenza)});
    // A completed asset gets no warning even if years are missing. Bold is switched off again
    // straight after, since the setting would otherwise carry over to the lines that follow.
    if (!d.AmmCompl && !sc.AnniMancanti.isEmpty()) {
        mpu.Bold(true);
        mpu.MPUVP(s(" Attenzione: mancano registrazioni ammortamenti anno/i ") + sc.AnniMancanti +
                  s(" oppure manca la dismissione"));
        mpu.Bold(false);
    }
}

// `righe` comes from righeScheda, title line included, and each line is indented by two spaces.
// kRigaScheda allows for that indent and for the " *" mark: 57 + 5w + 4 for the amounts, plus 2
// and 2, is its length for amount width w.
void schedaStampata(Mdb& db, Mpu& mpu, const DatiCespite& d, const QStringList& righe) {
    mpu.MPUVP(kRigaScheda);
    mpu.MPUVP(QString());
    mpu.Bold(true);
    stampa(mpu, s("  SCHEDA CESPITE N. #####,  CATEGORIA $$$$$$$$ ") + QString(40, u'$'),
           {d.NCesp, d.Cat, descrizioneCategoria(db, d.Cat)});
    mpu.ValoreCampo(1, d.Descrizione, true);
    mpu.ValoreCampo(2, usato(d));
    mpu.MPUVPmemo(QString(47, u' ') + QString(40, QChar(0x00A7)) + s(" $$$$$   "));
    mpu.Bold(false);
    if (d.CespCorr != 0)
        stampa(mpu, s("                 Cespite di riferimento $$$$$$ ") + QString(40, u'$'),
               {QString::number(d.CespCorr), descrizioneCespite(db, d.CespCorr)});
    // Read before anything is printed, so that the list heading appears only when there is
    // something to list.
    const auto altri = correlati(db, d.NCesp);
    if (!altri.empty()) {
        mpu.MPUVP(s("                      Elenco cespiti correlati:"));
        for (const auto& [n, descrizione] : altri)
            stampa(mpu, QString(40, u' ') + s("$$$$$$ ") + QString(40, u'$'), {QString::number(n), descrizione});
    }
    mpu.MPUVP(QString());
    stampa(mpu,
           s("  Data entrata in funzione $$$$$$$$   Codice $$$$$$$$$$$$$$$$$$   S/N $$$$$$$$$$$$$$$$$$   Ubicazione "
             "$$$$$$$$$$$$$$$$$$"),
           {d.Dal, d.Codice, d.sn, d.Ubicaz});
    mpu.MPUVP(QString());
    // An absent state is passed as an empty string rather than left out, which keeps the field
    // numbers and the position of the last year unchanged.
    stampa(mpu, s("  ") + QString(24, u'$') + s("   ") + QString(9, u'$') + s("  ") + QString(42, u'$'),
           {d.AmmCompl ? s("AMMORTAMENTO COMPLETATO") : QString(), d.Dismesso ? s("DISMESSO") : QString(),
            s("Ultimo anno ") + QString::number(d.Anno)});
    mpu.MPUVP(QString());
    for (const QString& r : righe) {
        // The closing "*" that righeScheda puts on the year totals is what selects bold here;
        // changing the mark there means changing this test too.
        const bool grassetto = r.endsWith(u'*');
        if (grassetto)
            mpu.Bold(true);
        mpu.MPUVP(s("  ") + r);
        if (grassetto)
            mpu.Bold(false);
    }
    mpu.MPUVP(kRigaScheda);
}

std::vector<DatiCespite> cespitiCategoria(Mdb& db, const QString& cat, const OpzioniStampa& o) {
    // The limit is the first day of the following year, exclusive: for 2023 it is Dal < 1 January
    // 2024, so an asset of 31 December 2023 is included. A null Dal fails the comparison and
    // leaves the asset out.
    QString sql = s("SELECT * FROM Cespiti WHERE Cat = ? AND Dal < ?");
    QVariantList p{cat, QDate(o.FinoAllAnno + 1, 1, 1)};
    // COALESCE makes a null flag count as not set; a plain comparison with 0 would drop those
    // assets.
    if (o.NoAmmCompl)
        sql += s(" AND COALESCE(AmmCompl, 0) = 0");
    if (o.NoDismesso)
        sql += s(" AND COALESCE(Dismesso, 0) = 0");
    if (o.SoloAnnoEntrInFunz != 0) {
        // Two more placeholders, so their dates are appended to `p` in the same order as the
        // conditions are added to the text.
        sql += s(" AND Dal >= ? AND Dal < ?");
        p << QDate(o.SoloAnnoEntrInFunz, 1, 1) << QDate(o.SoloAnnoEntrInFunz + 1, 1, 1);
    }
    // The number closes every ordering, so assets with equal code, date or description come out in
    // the same order on each run.
    switch (o.ordine) {
    case OrdineStampa::Codice:
        sql += s(" ORDER BY Codice, Descrizione, NCesp");
        break;
    case OrdineStampa::Dal:
        sql += s(" ORDER BY Dal, Descrizione, NCesp");
        break;
    case OrdineStampa::Descrizione:
        sql += s(" ORDER BY Descrizione, NCesp");
        break;
    case OrdineStampa::Numero:
        sql += s(" ORDER BY NCesp");
        break;
    }
    std::vector<DatiCespite> out;
    auto rs = db.OpenRecordSet(sql, p, true);
    // The query decides selection and order; the data come from leggeCespite, and a number it does
    // not find is skipped.
    for (; !rs->Eof(); rs->MoveNext())
        if (std::optional<DatiCespite> d = leggeCespite(db, rs->value(s("NCesp")).toInt()))
            out.push_back(*d);
    rs->mClose();
    return out;
}

// The conditions repeat those of cespitiCategoria and must stay in step with them, or categories
// would be printed empty or left out. The category range is inclusive at both ends and compared by
// the database as text.
QStringList categorie(Mdb& db, const OpzioniStampa& o) {
    QString sql = s("SELECT DISTINCT Cat FROM Cespiti WHERE Cat >= ? AND Cat <= ? AND Dal < ?");
    QVariantList p{o.DaCat, o.AaCat, QDate(o.FinoAllAnno + 1, 1, 1)};
    if (o.NoAmmCompl)
        sql += s(" AND COALESCE(AmmCompl, 0) = 0");
    if (o.NoDismesso)
        sql += s(" AND COALESCE(Dismesso, 0) = 0");
    if (o.SoloAnnoEntrInFunz != 0) {
        sql += s(" AND Dal >= ? AND Dal < ?");
        p << QDate(o.SoloAnnoEntrInFunz, 1, 1) << QDate(o.SoloAnnoEntrInFunz + 1, 1, 1);
    }
    QStringList out;
    auto rs = db.OpenRecordSet(sql + s(" ORDER BY Cat"), p, true);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->value(s("Cat")).toString();
    rs->mClose();
    return out;
}

} // namespace

// In each schedule the residual is cost less accumulated fund, and previous fund plus quota is the
// accumulated fund; adding member by member keeps both true for the totals.
void TotaliCespiti::aggiunge(const TotaliCespiti& t) {
    Costo += t.Costo;
    FondoPrec += t.FondoPrec;
    QuotaAnno += t.QuotaAnno;
    Accantonato += t.Accantonato;
    Residuo += t.Residuo;
    Dismissioni += t.Dismissioni;
    PlusMinusValenza += t.PlusMinusValenza;
}

QStringList righeScheda(const SchedaCespite& sc) {
    QStringList out;
    out << titoliImporti(s("CAUSALE          ESTREMI ACQUISTI, % AMMORT., DISMISSIONI"), kColonnaScheda,
                         {s("COSTO"), s("FONDO PREC."), s("QUOTA ANNO"), s("ACCANTONATO"), s("RESIDUO")});
    QString anno;
    for (size_t i = 0; i < sc.righe.size(); ++i) {
        const RigaScheda& r = sc.righe[i];
        switch (r.genere) {
        case RigaScheda::Genere::Movimento:
            // The year heading is printed once, at the first movement of each year, which works
            // because calcolaScheda delivers the rows sorted by year.
            if (r.Anno != anno) {
                anno = r.Anno;
                // The text before the amounts is 17 + (57 - 18) = 56 characters; the space in
                // front of each group of dashes then starts the first group at column 57, above
                // the first amount.
                QString trattini = s("------ Anno $$$$ ") + QString(kColonnaScheda - 18, u'-');
                for (int k = 0; k < 5; ++k)
                    trattini += u' ' + QString(kImporto.size(), u'-');
                out << figura(trattini, {anno});
            }
            // Just the references go on this line. Estremi also holds the note after a line break,
            // so the part before the break is taken and the note gets a line of its own, indented
            // by 17 to sit under the references.
            out << figura(kMovimento, {r.DescrCau, r.Note.isEmpty() ? r.Estremi : r.Estremi.section(s("\r\n"), 0, 0),
                                       m(r.Importo)});
            if (!r.Note.isEmpty())
                out << figura(QString(17, u' ') + QString(30, u'$'), {r.Note});
            break;
        case RigaScheda::Genere::Fondo:
            out << figura(kMovimento, {QString(), r.Estremi, m(r.Importo)});
            break;
        // The disposal is recognised by the line that follows: calcolaScheda adds the plus/minus
        // line right after the last year's totals, so earlier years keep their full figures. The
        // size check covers totals that end the list.
        case RigaScheda::Genere::Totali: {
            // The last year of a disposed asset shows only its quota: the rest left with the asset.
            const bool dismesso = i + 1 < sc.righe.size() && sc.righe[i + 1].genere == RigaScheda::Genere::PlusMinus;
            out << figura(QString(kColonnaScheda, u' ') + kCinqueImporti + s(" *"),
                          {m(dismesso ? Money() : r.Costo), m(dismesso ? Money() : r.FondoPrec), m(r.QuotaAnno),
                           m(dismesso ? Money() : r.Accantonato), m(dismesso ? Money() : r.Residuo)});
            break;
        }
        case RigaScheda::Genere::PlusMinus:
            out << figura(QString(17, u' ') + QString(30, u'$') + u' ' + kImporto,
                          {s("Minusvalenza/Plusvalenza"), m(r.Importo)});
            break;
        case RigaScheda::Genere::Errore:
            // Built from AnniMancanti because the row's own Estremi contains a line break, and
            // each entry of this list is a single line.
            out << s("ERRORE: MANCANO REGISTRAZIONI ANNO/I ") + sc.AnniMancanti + s(" oppure manca la dismissione");
            break;
        }
    }
    return out;
}

TotaliCespiti stampaCespiti(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniStampa& o) {
    platform::WaitCursor attesa;
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    stampa(mpu, kRigaDitta, {ge.DittaCorrente});
    mpu.PdfIndice(s("Sommario Cespiti"), true);
    // The column titles belong to the register alone; on the cards righeScheda supplies them as
    // the first line of each schedule.
    if (!o.schede) {
        stampa(mpu, s(" SITUAZIONE CESPITI AMMORTIZZABILI ANNO ####,    DA CATEGORIA $$$$$$$$ A $$$$$$$$"),
               {o.FinoAllAnno, o.DaCat, o.AaCat});
        mpu.MPUVP(u' ' + (o.NoAmmCompl ? s(" - senza cespiti con ammortamento completato - ") : QString()) +
                  (o.NoDismesso ? s(" - senza cespiti dismessi -") : QString()));
        if (o.SoloAnnoEntrInFunz != 0)
            mpu.MPUVP(s("- solo entrati in funzione nell'anno ") + QString::number(o.SoloAnnoEntrInFunz));
        mpu.MPUVP(kSottolineato);
        mpu.MPUVP(QString());
        mpu.MPUVP(titoliImporti({}, kColonnaImporti,
                                {s("COSTO"), s("FONDO PREC."), s("QUOTA ANNO"), s("FONDO ATT."), s("RESIDUO")}));
    }
    // Loaded once for the whole run and shared by all the schedules, instead of a query per asset.
    const DescrizioneCausale descrizioni = descrizioniCausali(db);
    TotaliCespiti totale;
    bool prima = true;
    for (const QString& cat : categorie(db, o)) {
        const QString descrCat = descrizioneCategoria(db, cat);
        mpu.PdfIndice(s("Categoria ") + cat + descrCat);
        if (!o.schede) {
            mpu.Bold(true);
            mpu.MPUVP(QString());
            stampa(mpu, kRigaCategoria, {cat, descrCat});
            mpu.Bold(false);
        } else {
            // Each category of cards starts on a new page except the first, which follows the
            // company line.
            if (!prima)
                mpu.NewPage();
            mpu.LpFont(12);
            mpu.Bold(true);
            mpu.MPUVP(QString());
            mpu.MPUVP(QString());
            stampa(mpu, s("  CATEGORIA $$$$$$$$ ") + QString(40, u'$') + s("   ANNO ####,"),
                   {cat, descrCat, o.FinoAllAnno});
            mpu.MPUVP(QString());
            mpu.LpFont(17);
            mpu.Bold(false);
        }
        prima = false;
        TotaliCespiti categoria;
        for (const DatiCespite& d : cespitiCategoria(db, cat, o)) {
            // An asset disposed of before the requested year is left out, one disposed of in that
            // year stays: with last year 2021 it is printed for 2021 and not for 2022. The
            // category heading is already out, so a category made up of such assets shows zero
            // totals.
            if (d.Dismesso && d.Anno < o.FinoAllAnno)
                continue;
            // The schedule stops at the requested year, while the last year and the completed flag
            // come from the stored card; the two together decide whether the fund is shown as
            // carried over.
            const SchedaCespite sc =
                calcolaScheda(leggeMovimenti(db, d.NCesp), o.FinoAllAnno, {d.Anno, d.AmmCompl}, descrizioni);
            categoria.aggiunge(totaliDi(sc));
            const QStringList righe = righeScheda(sc);
            // Keeps a card together when the space left is too small: 21 lines need 20 * 2.7 + 40
            // = 94, so less than 94 left starts a new page. The 40 is a fixed allowance for what
            // surrounds the schedule lines, and 20 is kept free at the bottom.
            if (o.schede && mpu.ScaleHeight() - 20 - mpu.Y() < (righe.size() - 1) * 2.7 + 40)
                mpu.NewPage();
            mpu.PdfIndice(QString::number(d.NCesp) + u' ' + d.Descrizione);
            if (o.schede)
                schedaStampata(db, mpu, d, righe);
            else
                bloccoRegistro(db, mpu, d, sc);
        }
        if (!o.schede) {
            mpu.MPUVP(QString());
            mpu.MPUVP(kTrattini);
            rigaTotali(mpu, s(" TOTALI CATEGORIA $$$$$$$$ ") + QString(33, u'$') + u' ', categoria, {cat, descrCat});
            rigaDismissioni(mpu, categoria);
            mpu.MPUVP(kSottolineato);
        }
        // Added up for the cards as well, although no totals are printed for them, because the
        // caller receives the overall figure in both cases.
        totale.aggiunge(categoria);
    }
    if (!o.schede) {
        mpu.MPUVP(QString());
        mpu.MPUVP(kTrattini);
        rigaTotali(mpu, s(" TOTALI").leftJustified(kColonnaImporti), totale);
        rigaDismissioni(mpu, totale);
        mpu.MPUVP(kSottolineato);
    }
    mpu.EndDoc();
    return totale;
}

void stampaSchedaCespite(Globale& ge, Mdb& db, Mpu& mpu, qint32 numero) {
    const std::optional<DatiCespite> d = leggeCespite(db, numero);
    // An unknown number returns before the job is opened, so nothing is printed.
    if (!d)
        return;
    const MovimentiCespite righe = leggeMovimenti(db, numero);
    // The limit is the year of one of the rows, so no trailing years can be reported as missing,
    // just gaps between rows. Without rows the limit is 0 and the card carries the title line
    // alone.
    const SchedaCespite sc =
        calcolaScheda(righe, ultimoAnnoCespite(righe), {d->Anno, d->AmmCompl}, descrizioniCausali(db));
    platform::WaitCursor attesa;
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    stampa(mpu, QString(51, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + s("  "),
           {ge.DittaCorrente, QDateTime::currentDateTime().toString(s("dd/MM/yy"))});
    schedaStampata(db, mpu, *d, righeScheda(sc));
    mpu.EndDoc();
}

} // namespace assets
