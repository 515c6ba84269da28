/*
 * Reads the journal entries of a period from Articoli and Movimenti, prints them with debit and
 * credit totals, and keeps the date up to which the journal is final in UltimaDataLibro.
 * LettoreGiornale finds the days that have entries one after the other and hands out their entries
 * from a batch. Both print methods draw on it in one loop: they skip provisional entries, add up
 * the rest, look up descriptions through a cache and check for the end of the page before printing
 * rows. The text print advances with the job's own position, while the template print keeps its
 * row position itself. Proposta suggests the period, ControllaDefinitiva judges it and
 * RegistraDefinitiva, called after a print, stores its end date.
 */
#include "Contabilita/journal/StampaGiornale.h"

#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

namespace journal {

namespace {

// The pictures of the traditional layout share their columns: 78 characters for description and
// account, then the debit amount, then the credit amount 16 characters further on. A change of
// width in one has to be repeated in the others, RigaTotali included, or the totals leave their
// columns.
const QString RigaDare = QStringLiteral("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ "
                                        "ççççççççççççççç");
const QString RigaAvere =
    QStringLiteral("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ") +
    QString(16, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç");
const QString RigaTotali = QString(78, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç ççççççççççççççç");
const QString TestataArticolo = QStringLiteral("$$$$$$$$$$$$$                  $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$");
// In the compact pictures the credit amount starts 9 characters after the debit one, so the two
// areas overlap. This works because a row prints one amount only, with either CompattaDare or
// CompattaAvere.
const QString CompattaDare = QStringLiteral("$$$$$$$$ $$$$$$ ") + QString(87, QLatin1Char('$')) +
                             QStringLiteral(" ççççççççççççççç") + QString(9, QLatin1Char(' '));
const QString CompattaAvere = QStringLiteral("$$$$$$$$ $$$$$$ ") + QString(87, QLatin1Char('$')) +
                              QString(10, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç");
const QString CompattaTotali = QString(96, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç ççççççççççççççç");

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}

// An invalid date is replaced before it is bound, because in SQL a comparison with NULL never
// holds and an open start date would then select nothing.
QVariant dataSql(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

} // namespace

// One APEX line in any position, in upper or lower case, makes the whole entry provisional. An
// entry without lines is not provisional and is therefore printed.
bool ArticoloGiornale::Provvisorio() const {
    for (const LineaGiornale& l : Linee)
        if (l.Causale.compare(QStringLiteral("APEX"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The batch size is kept at 1 or more. With 0 a batch would come back empty without counting as
// short (0 < 0 is false), so the day would never end and Prossimo would loop forever. The options
// are copied, but the database is held by reference and must outlive the reader.
LettoreGiornale::LettoreGiornale(Mdb& db, const OpzioniGiornale& o, int articoliPerLettura)
    : db_(db), unaVolta_(*db.db()), o_(o), perLettura_(std::max(1, articoliPerLettura)) {}

bool LettoreGiornale::Prossimo(ArticoloGiornale& a) {
    // A loop and not a single test, since a batch can be empty without the period being over. With
    // 1000 entries in a day and batches of 500, the third read finds nothing, closes the day, and
    // the next turn moves on to the following day.
    while (pos_ == blocco_.size()) {
        if (finito_)
            return false;
        leggeBlocco();
    }
    // The entry is moved out of the batch and replaces whatever the caller's object held, lines
    // included. pos_ moves on at once, so the emptied element is not handed out again.
    a = std::move(blocco_[pos_++]);
    return true;
}

// The first day after the one read that has entries of the period; false when none is left. Both queries keep the
// year off the indexes (+Anno): given it, the planner walks every entry of the year by number for each day, where
// the index on Dt reaches the day at once.
bool LettoreGiornale::prossimoGiorno() {
    // Each search starts after the day just read, so the days strictly advance and the reading
    // must come to an end.
    const QDate da = giorno_.isValid() ? giorno_.addDays(1) : o_.DaDt;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT MIN(Dt) AS Giorno FROM Articoli WHERE +Anno = ? AND Dt >= ? AND "
                                               "Dt <= ? AND NumDoc >= ?"),
                                QVariantList{o_.Anno, dataSql(da), dataSql(o_.AaDt), o_.DaArticolo}, true);
    // MIN without matching rows still gives one row, holding NULL. Both that and an empty record
    // set mean that no day is left.
    const QVariant v = rs->Eof() ? QVariant() : rs->value(QStringLiteral("Giorno"));
    rs->mClose();
    // The first ten characters are the date in the form yyyy-MM-dd, so a stored time is dropped:
    // "2024-03-15T10:30:00" gives 15 March 2024.
    giorno_ = v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    giornoFinito_ = false;
    // The register and number remembered from the previous day must not limit the new one, so its
    // first batch is read without them.
    dopo_ = false;
    return giorno_.isValid();
}

// The next batch of the day's entries, by register (descending, entries without one last) and number. Register and
// number are compared as the ORDER BY sorts them, so that the batches join up exactly.
void LettoreGiornale::leggeBlocco() {
    blocco_.clear();
    pos_ = 0;
    // giornoFinito_ starts as true, so the very first call also comes through here and looks for
    // the first day. The end has to be remembered in finito_: giorno_ is invalid by then, and
    // another search would begin again from DaDt.
    if (giornoFinito_ && !prossimoGiorno()) {
        finito_ = true;
        return;
    }
    // A missing register is read as the empty string. Left as NULL, it would fail the comparisons
    // that continue a day, and those entries would be lost after the first batch.
    const QString registro = QStringLiteral("COALESCE(Riva, '') COLLATE NOCASE");
    // The day as a range, so that the index on Dt serves and a stored time does not matter.
    QString sql = QStringLiteral("SELECT NumDoc, Dt, NProt, ") + registro +
                  QStringLiteral(" AS Registro FROM Articoli WHERE +Anno = ? AND Dt >= ? AND Dt < ? AND Dt <= ? AND "
                                 "NumDoc >= ?");
    // The values follow the order of the question marks in the text above; what is added below
    // must extend the text and the list together.
    QVariantList par{o_.Anno, giorno_, giorno_.addDays(1), dataSql(o_.AaDt), o_.DaArticolo};
    if (dopo_) {
        if (o_.PerArticolo) {
            sql += QStringLiteral(" AND NumDoc > ?");
            par << numDoc_;
        } else {
            // Registers run downwards and numbers upwards, hence the opposite comparisons. If the
            // last entry read was number 40 of register B, the next batch takes number 41 onwards
            // of B, and then the registers that sort below B.
            sql += QStringLiteral(" AND (") + registro + QStringLiteral(" < ? OR (") + registro +
                   QStringLiteral(" = ? AND NumDoc > ?))");
            par << registro_ << registro_ << numDoc_;
        }
    }
    sql += QStringLiteral(" ORDER BY ") + (o_.PerArticolo ? QString() : registro + QStringLiteral(" DESC, ")) +
           QStringLiteral("NumDoc LIMIT ") + QString::number(perLettura_);
    // Both batches are read once, forward, in one pass each: a dynaset would read its pages back through the
    // statement, and the list of the rows' numbers then leads SQLite to try every row with every number.
    auto testate = db_.OpenSnapshot(sql, par);
    // The lines come back ordered by entry number, while the batch may be ordered by register, so
    // each number is mapped to its place in the batch.
    QHash<qint32, size_t> posizione;
    for (; !testate->Eof(); testate->MoveNext()) {
        ArticoloGiornale a;
        a.NumDoc = testate->value(QStringLiteral("NumDoc")).toInt();
        a.Dt = testate->value(QStringLiteral("Dt")).toDate();
        a.NProt = testate->value(QStringLiteral("NProt")).toInt();
        // Overwritten at each row, these two end up holding the key of the batch's last entry,
        // from which the next batch continues.
        registro_ = testate->value(QStringLiteral("Registro")).toString();
        numDoc_ = a.NumDoc;
        posizione.insert(a.NumDoc, blocco_.size());
        blocco_.push_back(std::move(a));
    }
    testate->mClose();
    dopo_ = true;
    // Fewer rows than asked for means that the day is exhausted. A full batch leaves the question
    // open and costs one more read, which may be empty.
    giornoFinito_ = static_cast<int>(blocco_.size()) < perLettura_;
    if (blocco_.empty())
        return;

    // One question mark per entry, after the one for the year: three entries give "?, ?, ?" and
    // four values. The batch size therefore also limits the number of parameters in the statement.
    QString in;
    QVariantList parRighe{o_.Anno};
    for (const ArticoloGiornale& a : blocco_) {
        in += in.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        parRighe << a.NumDoc;
    }
    // Ordering by Posi within the number keeps the lines of an entry in their stored sequence. The
    // prints depend on it, since they compare each line with the one before.
    auto righe = db_.OpenSnapshot(QStringLiteral("SELECT NumDoc, Causale, CFP, Conto, Descrizione, ImpoDare, "
                                                 "ImpoAvere FROM Movimenti WHERE Anno = ? AND NumDoc IN (") +
                                      in + QStringLiteral(") ORDER BY NumDoc, Posi"),
                                  parRighe);
    for (; !righe->Eof(); righe->MoveNext())
        blocco_[posizione.value(righe->value(QStringLiteral("NumDoc")).toInt())].Linee.push_back(LineaGiornale{
            righe->value(QStringLiteral("Causale")).toString(), righe->value(QStringLiteral("CFP")).toString(),
            righe->value(QStringLiteral("Conto")).toString(), righe->value(QStringLiteral("Descrizione")).toString(),
            righe->value(QStringLiteral("ImpoDare")).value<Money>(),
            righe->value(QStringLiteral("ImpoAvere")).value<Money>()});
    righe->mClose();
}

// Causal and account descriptions, read once per print.
class StampaGiornale::Descrizioni {
public:
    Descrizioni(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}
    QString causale(const QString& cod) {
        // The result is kept whatever it is, an empty text included, so a code without a
        // description is not searched again at every line.
        auto it = causali_.find(cod);
        if (it == causali_.end())
            it = causali_.insert(cod, ge_.RicTabN(db_, QStringLiteral("Causali"), QStringLiteral("Cod"), cod,
                                                  QStringLiteral("Descrizione"))
                                          .toString());
        return *it;
    }
    QString conto(const QString& cfp, const QString& cod) {
        // The same account code can occur under different CFP values, so both form the key. The
        // separator keeps pairs apart that would otherwise join to the same text, such as C1 with
        // 2 and C with 12.
        const QString k = cfp + QLatin1Char('|') + cod;
        auto it = conti_.find(k);
        if (it == conti_.end())
            it = conti_.insert(k, ge_.RicTabN(db_, QStringLiteral("ContiClientiFornitori"), QStringLiteral("Cod"), cod,
                                              QStringLiteral("Descrizione"), QStringLiteral("CFP"), cfp)
                                      .toString());
        return *it;
    }

private:
    Globale& ge_;
    Mdb& db_;
    QHash<QString, QString> causali_, conti_;
};

StampaGiornale::StampaGiornale(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

QDate StampaGiornale::UltimaDataLibro() {
    const QDate d = ge_.UltimoValore(db_, QStringLiteral("UltimaDataLibro"), QStringLiteral("dt")).toDate();
    // The date Dt010180 counts as no date, so callers need only test whether the result is valid.
    return d.isValid() && d != Globale::Dt010180() ? d : QDate();
}

OpzioniGiornale StampaGiornale::Proposta(int anno) {
    // The first and last date sort the whole year: its pages need not stay in the connection's cache.
    const corvasto::Connection::PassingRead unaVolta(*db_.db());
    OpzioniGiornale o;
    o.Anno = o.AnnoPagine = anno;
    o.DaArticolo =
        ge_.PrimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), anno)
            .toInt();
    const QDate ultima = UltimaDataLibro();
    // After a final print up to 31 March the proposal starts on 1 April, whether or not that day
    // has entries. Without a final print it starts at the first entry of the year.
    o.DaDt = ultima.isValid()
                 ? ultima.addDays(1)
                 : ge_.PrimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno)
                       .toDate();
    // If no entry is later than the last final print, this date falls before DaDt and
    // ControllaDefinitiva refuses the period as not valid.
    o.AaDt =
        ge_.UltimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno).toDate();
    return o;
}

Esito StampaGiornale::ControllaDefinitiva(const OpzioniGiornale& o) {
    const QDate ultima = UltimaDataLibro();
    // The end date is required because it is the one recorded. An empty start date passes here,
    // but only holds for a first final print: once one exists, the last check below demands an
    // exact start.
    if (!o.AaDt.isValid() || (o.DaDt.isValid() && o.AaDt < o.DaDt))
        return Rifiuto{QStringLiteral("periodo di stampa non valido: la stampa non può essere definitiva")};
    if (ultima.isValid() && o.AaDt <= ultima)
        return Rifiuto{QStringLiteral("il giornale è già stampato in definitivo fino al ") +
                       ultima.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(": la data di fine stampa non può essere precedente")};
    // With a last final print on 31 March, a period from 1 to 30 April is accepted, while one
    // starting on 2 April is refused because 1 April would be left out of the final journal.
    if (ultima.isValid() && o.DaDt != ultima.addDays(1))
        return Rifiuto{QStringLiteral("la stampa definitiva deve iniziare dal ") +
                       ultima.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))};
    return {};
}

Esito StampaGiornale::RegistraDefinitiva(const OpzioniGiornale& o) {
    // The check, the delete and the insert belong together. A delete left without its insert would
    // make UltimaDataLibro report that no final print exists, and days already final could be
    // printed as final again. A refusal returns before anything is written.
    corvasto::ScopedTransaction tx(*db_.engine());
    // Checked again inside the transaction: another workstation may have made its final print meanwhile.
    if (Esito e = ControllaDefinitiva(o))
        return e;
    db_.Execute(QStringLiteral("DELETE FROM UltimaDataLibro"));
    db_.Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES (?)"), {o.AaDt});
    tx.commit();
    return {};
}

QString StampaGiornale::figura(const QString& f) const {
    return shell::EuroLire::FormatoEuroLire(ge_, f);
}

// Called before a row is printed, it does nothing unless the page is still empty or nearly full.
// On video it returns at once, so that output has no headings and the page counter stays still.
void StampaGiornale::intestaPagina(Mpu& st, const OpzioniGiornale& o, int& pagina) {
    if (st.SuVideo())
        return;
    if (st.Y() != 0) {
        // The last 12 units of the page height are kept free. With a height of 280, a row starting
        // at 267 stays on the page and one at 268 opens a new one.
        if (st.Y() < st.ScaleHeight() - 12)
            return;
        st.NewPage();
    }
    if (o.Intesto) {
        auto ini = [&](const char* k) {
            return ge_.readinifile(QStringLiteral("config"), QString::fromLatin1(k), ge_.dbx);
        };
        st.LpFont(12);
        st.MPUVP(ini("RagSoc1") + QLatin1Char(' ') + ini("RagSoc2"));
        st.MPUVP(ini("Indirizzo") + QLatin1Char(' ') + ini("Localita"));
        st.MPUVP(QStringLiteral("Partita IVA ") + ini("Piva") + QStringLiteral(" Codice fiscale ") + ini("CodFisc"));
        st.LpFont(10);
        st.ValoreCampo(1, QString::number(o.AnnoPagine));
        st.ValoreCampo(2, QString::number(pagina));
        st.MPUVP(QStringLiteral("                       LIBRO GIORNALE                  Anno/pag. $$$$/$$$$$$"));
        st.MPUVP(QString());
        // The number is printed first and then advanced: starting from page 5, two headed pages
        // show 5 and 6 and leave the counter at 7.
        ++pagina;
    } else {
        // Without the company heading, eight blank lines take its place and the page counter does
        // not advance.
        st.LpFont(17);
        for (int i = 0; i < 8; ++i)
            st.MPUVP(QString());
    }
    st.LpFont(17);
    // The two dates are set before the branch because the title line of either layout takes them
    // as its fields 1 and 2.
    st.ValoreCampo(1, data(o.DaDt));
    st.ValoreCampo(2, data(o.AaDt));
    if (o.StampaCompatta) {
        st.MPUVP(QStringLiteral("giornale per data  dal $$$$$$$$ al $$$$$$$$"));
        st.MPUVP(QStringLiteral("DATA REG.CONTO  DESCRIZ.CONTO / CAUSALE / DESCRIZ. MOVIMENTO                        "
                                "                           DARE       AVERE "));
        return;
    }
    st.MPUVP(QString(109, QLatin1Char('=')));
    st.MPUVP(QStringLiteral("                                        Giornale contabilità dal $$$$$$$$ al $$$$$$$$"));
    st.MPUVP(QString(109, QLatin1Char('-')));
    st.MPUVP(QStringLiteral("                                Data                                                    "
                            "Dare           Avere"));
    st.MPUVP(QString(109, QLatin1Char('-')));
}

TotaliGiornale StampaGiornale::StampaTradizionale(Mpu& st, const OpzioniGiornale& o) {
    if (st.SuVideo())
        platform::dialogs().message(
            QStringLiteral("la stampa su 'video' del giornale non è formattata e serve solo per controllo."),
            ge_.captionPrincipale());
    // The pictures are converted once here, ahead of the loop, and not again for each row.
    const QString rigaDare = figura(RigaDare), rigaAvere = figura(RigaAvere), rigaTotali = figura(RigaTotali);
    const QString compDare = figura(CompattaDare), compAvere = figura(CompattaAvere),
                  compTotali = figura(CompattaTotali);

    st.setNumerazionePagine(false);
    st.setMargineInferiore(0);
    st.Apri(0, 0);
    TotaliGiornale t;
    int pagina = o.DaPag;
    QDate dataPrec = Globale::Dt010180();
    st.PdfIndice(QStringLiteral("Date registrazione"), true);

    LettoreGiornale lettore(db_, o);
    Descrizioni descr(ge_, db_);

    ArticoloGiornale art;
    while (lettore.Prossimo(art)) {
        const qint32 numDoc = art.NumDoc;
        const QDate dt = art.Dt;
        const qint32 nProt = art.NProt;
        const std::vector<LineaGiornale>& linee = art.Linee;
        // The skip comes before the counting and the totals, so a provisional entry leaves no
        // trace in the print or in the returned figures.
        if (art.Provvisorio())
            continue;
        ++t.Articoli;
        // Entries arrive day by day, so comparing with the previous date is enough to give each
        // date a single index item.
        if (dt != dataPrec) {
            st.PdfIndice(dt.toString(QStringLiteral("dd/MM/yyyy")));
            dataPrec = dt;
        }
        intestaPagina(st, o, pagina);
        if (o.StampaCompatta) {
            if (o.StampaNArticolo) {
                st.ValoreCampo(1, numDoc);
                st.MPUVP(QStringLiteral("art. #####,"));
            } else {
                st.MPUVP(QString());
            }
        } else {
            st.ValoreCampo(1, o.StampaNArticolo ? QStringLiteral("n.art.") + QString::number(numDoc) : QString());
            st.ValoreCampo(2, data(dt));
            st.ValoreCampo(3, nProt != 0 ? QStringLiteral("n.protocollo Iva ") + QString::number(nProt) : QString());
            st.MPUVP(TestataArticolo);
        }
        // Declared inside the loop, so every entry starts afresh and shows its first description
        // even when the entry before ended with the same one.
        QString causalePrec, descrPrec;
        for (const LineaGiornale& l : linee) {
            t.Dare += l.Dare;
            t.Avere += l.Avere;
            // A line with no debit is treated as credit, even when its amount is zero. The choice
            // of picture further down repeats this test and must stay in step with it, or the
            // amount would land in the wrong column.
            const QVariant importo = QVariant::fromValue(l.Dare.isZero() ? l.Avere : l.Dare);
            if (o.StampaCompatta) {
                intestaPagina(st, o, pagina);
                st.ValoreCampo(1, data(dt));
                st.ValoreCampo(2, l.Conto);
                st.ValoreCampo(3, descr.conto(l.CFP, l.Conto) + QLatin1Char('/') + descr.causale(l.Causale) +
                                      QLatin1Char('/') + l.Descrizione +
                                      (nProt != 0 ? QStringLiteral("/prot ") + QString::number(nProt) : QString()));
                st.ValoreCampo(4, importo);
                st.MPUVP(l.Dare.isZero() ? compAvere : compDare);
                continue;
            }
            // The causal gets a row of its own when it changes, except for codes beginning with 2
            // or 3. Those still update causalePrec, so the sequence 100, 200, 100 prints the
            // heading of 100 twice.
            if (!l.Causale.startsWith(QLatin1Char('2')) && !l.Causale.startsWith(QLatin1Char('3')) &&
                l.Causale != causalePrec) {
                intestaPagina(st, o, pagina);
                st.MPUVP(l.Causale + QLatin1Char(' ') + descr.causale(l.Causale));
            }
            causalePrec = l.Causale;
            intestaPagina(st, o, pagina);
            // A description equal to that of the line before is left blank, while account and
            // amount are still printed.
            st.ValoreCampo(1, l.Descrizione != descrPrec ? l.Descrizione : QString(), true);
            descrPrec = l.Descrizione;
            st.ValoreCampo(2, l.Conto + QLatin1Char(' ') + descr.conto(l.CFP, l.Conto));
            st.ValoreCampo(3, importo);
            st.MPUVPmemo(l.Dare.isZero() ? rigaAvere : rigaDare);
        }
        if (!o.StampaCompatta) {
            intestaPagina(st, o, pagina);
            st.MPUVP(QString(110, QLatin1Char('-')));
        }
    }

    intestaPagina(st, o, pagina);
    st.ValoreCampo(1, QVariant::fromValue(t.Dare));
    st.ValoreCampo(2, QVariant::fromValue(t.Avere));
    st.MPUVP(o.StampaCompatta ? compTotali : rigaTotali);
    if (!o.StampaCompatta)
        st.MPUVP(QString(110, QLatin1Char('=')));
    st.EndDoc();
    t.Pagine = pagina;
    return t;
}

std::optional<TotaliGiornale> StampaGiornale::StampaGrafica(Mpu& st, const OpzioniGiornale& o) {
    if (!st.Modello_LeggeFileTxt(ge_.DirIni + QStringLiteral("/Ini/KjGio.mod")))
        return std::nullopt;
    st.setNumerazionePagine(false);
    st.Apri(o.XTar + 10, 0);
    st.setMargineInferiore(0);
    const QString da = o.DaDt.isValid() ? o.DaDt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString aa = o.AaDt.isValid() ? o.AaDt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    st.PdfIndice(QStringLiteral("Giornale di contabilità  dal ") + da + QStringLiteral(" al ") + aa, true);

    TotaliGiornale t;
    int pagina = o.DaPag;
    double y = 0;
    // The height of one row. Every row below is placed at y, and y is moved on by this amount
    // after it.
    const double passo = st.R_Interlinea();
    auto ini = [&](const char* k) {
        return ge_.readinifile(QStringLiteral("config"), QString::fromLatin1(k), ge_.dbx);
    };
    // Draws the fixed parts of a page, advances the page counter and puts y back at the first row.
    // It must run once before the first entry, as y is still 0 until then, and after each new
    // page.
    auto intesta = [&] {
        st.Modello_StImmaginiCornici();
        st.Modello_StCampo(QStringLiteral("DITTA"), ge_.DittaCorrente + QLatin1Char(' ') + QString::number(ge_.Anno));
        st.Modello_StCampo(QStringLiteral("RagSoc1_2"), ini("RagSoc1") + QLatin1Char(' ') + ini("RagSoc2"));
        st.Modello_StCampo(QStringLiteral("Indirizzo_localita"), ini("Indirizzo") + QLatin1Char(' ') + ini("Localita"));
        st.Modello_StCampo(QStringLiteral("PIVA"), ini("Piva"));
        st.Modello_StCampo(QStringLiteral("CODFISC"), ini("CodFisc"));
        st.Modello_StCampo(QStringLiteral("ScrittaAnnoPag"), QStringLiteral("Anno/Pag."));
        st.Modello_StCampo(QStringLiteral("AnnoPag"),
                           QString::number(o.AnnoPagine) + QLatin1Char('/') + QString::number(pagina));
        st.Modello_StCampo(QStringLiteral("TITOLO"), QStringLiteral("GIORNALE DI CONTABILITA'"));
        st.Modello_StCampo(QStringLiteral("TITOLO2"), QStringLiteral(" dal ") + da + QStringLiteral("  al ") + aa);
        ++pagina;
        y = st.R_yInizio();
    };
    auto finePagina = [&] {
        // The row at y must fit whole. With the end at 270 and a row height of 5, y = 265 still
        // fits, while 266 moves to a new page. Each advance of y needs this check before something
        // is printed there.
        if (st.R_yFine() - passo >= y)
            return;
        st.NewPage();
        intesta();
    };
    auto campo = [&](const char* nome, const QVariant& valore) {
        st.Modello_StCampo(QString::fromLatin1(nome), valore, y);
    };

    LettoreGiornale lettore(db_, o);
    Descrizioni descr(ge_, db_);
    QDate dataPrec = Globale::Dt010180();
    intesta();
    ArticoloGiornale art;
    while (lettore.Prossimo(art)) {
        if (art.Provvisorio())
            continue;
        ++t.Articoli;
        if (art.Dt != dataPrec) {
            st.PdfIndice(art.Dt.toString(QStringLiteral("dd/MM/yyyy")));
            dataPrec = art.Dt;
        }
        finePagina();
        campo("R_Dt", art.Dt.toString(QStringLiteral("dd/MM/yyyy")));
        if (o.StampaNArticolo)
            campo("R_nart", QStringLiteral("art.") + QString::number(art.NumDoc));
        // The protocol number borrows the account column: this row only heads the entry, and the
        // accounts start on the rows below.
        if (art.NProt != 0)
            campo("R_conto", QStringLiteral("n.protocollo Iva ") + QString::number(art.NProt));
        y += passo;
        QString causalePrec, descrPrec;
        for (const LineaGiornale& l : art.Linee) {
            t.Dare += l.Dare;
            t.Avere += l.Avere;
            if (!l.Causale.startsWith(QLatin1Char('2')) && !l.Causale.startsWith(QLatin1Char('3')) &&
                l.Causale != causalePrec) {
                finePagina();
                campo("R_DESCRIZIONE", l.Causale + QLatin1Char(' ') + descr.causale(l.Causale));
                y += passo;
            }
            causalePrec = l.Causale;
            finePagina();
            if (l.Descrizione != descrPrec) {
                // A description of several lines: the account and the amount go on the row of its last line.
                const QStringList parti = Mpu::RigheMultiText(l.Descrizione);
                for (qsizetype i = 0; i < parti.size(); ++i) {
                    // The advance comes before each part except the first, so y stays on the row
                    // of the last part. A description of three lines moves down twice, and the
                    // account and amount then join the third.
                    if (i > 0) {
                        y += passo;
                        finePagina();
                    }
                    campo("R_DESCRIZIONE", parti[i]);
                }
            }
            descrPrec = l.Descrizione;
            campo("R_conto", l.Conto + QLatin1Char(' ') + descr.conto(l.CFP, l.Conto));
            if (!l.Dare.isZero())
                campo("R_DARE", QVariant::fromValue(l.Dare));
            else
                campo("R_AVERE", QVariant::fromValue(l.Avere));
            y += passo;
        }
        finePagina();
        // The rule between entries is drawn a quarter of a row down and uses up a whole row, so
        // the next entry does not touch it.
        st.Linea(1, y + passo / 4, 182, y + passo / 4, QString(), 0, 0.1, 2);
        y += passo;
    }

    finePagina();
    campo("R_conto", QStringLiteral("totali   dal ") + da + QStringLiteral("  al ") + aa);
    campo("R_DARE", QVariant::fromValue(t.Dare));
    campo("R_AVERE", QVariant::fromValue(t.Avere));
    y += passo;
    finePagina();
    st.Linea(0, y + passo / 4, 183, y + passo / 4, QString(), 0, 0.2, 2);
    st.EndDoc();
    // intesta has already advanced the counter for each page drawn, so this is the number the next
    // page would carry: three pages from page 1 give 4.
    t.Pagine = pagina;
    return t;
}

} // namespace journal
