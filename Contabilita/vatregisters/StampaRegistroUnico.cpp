/*
 * Prints the VAT registers of a period and then its settlement in one run, and stores the result
 * only when the print is accepted as final. EseguiStampa takes the journal's gate, has Registri
 * print the registers and Liquida the settlement page, then puts the outcome through a chain of
 * refusals and questions before the commit. The amounts come from the shared Liquidazione, which
 * computes the totals that are read back here for printing; each RegistroRun carries its two VAT
 * results out of the totals step. The printing methods share a vertical position and a page
 * counter: a field is printed at the current position, the caller moves down, and a page check
 * comes before a line that may not fit.
 */
#include "Contabilita/vatregisters/StampaRegistroUnico.h"

#include "Contabilita/ledger/Scrittura.h"

#include "Contabilita/journal/StampaGiornale.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Corvasto/Connection.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

namespace vatregisters {

namespace {

using ledger::ValoreImporto;

using platform::s;

QVariant importo(Money m) {
    return QVariant::fromValue(m);
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Reads a row by column name, for the collected-invoice registers; leggeRighe fills the same
// structure by column position instead.
RigaRegistro leggeRiga(mRecordSet& rs) {
    RigaRegistro r;
    r.tipo = rs.value(s("TIPORIGA")).toInt();
    r.conto = rs.value(s("Conto")).toString();
    r.cfp = rs.value(s("CFP")).toString();
    r.codIva = rs.value(s("CodIva")).toString();
    r.descrizione = rs.value(s("Descrizione")).toString();
    r.imponibile = ValoreImporto(rs.value(s("Imponibile")));
    r.iva = ValoreImporto(rs.value(s("Iva")));
    r.ivaInd = ValoreImporto(rs.value(s("IvaInd")));
    r.dare = ValoreImporto(rs.value(s("ImpoDare")));
    r.avere = ValoreImporto(rs.value(s("ImpoAvere")));
    return r;
}

// leggeRighe reads these columns by index, NProt as 0 up to ImpoAvere as 11, so a column added or
// moved here must be matched there. The trailing space lets the WHERE clause be appended directly.
const QString kRighe = QStringLiteral("SELECT a.NProt AS NProt, m.NumDoc AS NumDoc, m.TIPORIGA AS TIPORIGA, "
                                      "m.Conto AS Conto, m.CFP AS CFP, m.CodIva AS CodIva, m.Descrizione AS "
                                      "Descrizione, m.Imponibile AS Imponibile, m.Iva AS Iva, m.IvaInd AS IvaInd, "
                                      "m.ImpoDare AS ImpoDare, m.ImpoAvere AS ImpoAvere FROM Movimenti m JOIN "
                                      "Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc ");

} // namespace

// The page counter starts from the requested first page number, which the first heading prints
// before counting on.
StampaRegistroUnico::StampaRegistroUnico(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                         Avvisi avvisi)
    : ge_(ge), db_(db), liq_(liq), st_(st), o_(o), avvisi_(std::move(avvisi)), pagina_(o.NPag) {}

// Heads the page already open and puts the position back at the top of the body. It does not open
// a page itself, so after the first one callers call NewPage before it.
void StampaRegistroUnico::intesta(const QString& descrPagina) {
    // Each company setting is read from the INI file once and then kept, since the heading is
    // repeated on every page.
    auto ini = [&](const char* k) {
        auto it = datiDitta_.find(s(k));
        if (it == datiDitta_.end())
            it = datiDitta_.insert(s(k), ge_.readinifile(s("config"), s(k), ge_.dbx));
        return *it;
    };
    st_.Modello_StImmaginiCornici(false);
    st_.Modello_StCampo(s("DITTA"), ge_.DittaCorrente + u' ' + QString::number(ge_.Anno));
    st_.Modello_StCampo(s("RagSoc1_2"), ini("ragsoc1") + u' ' + ini("ragsoc2"));
    st_.Modello_StCampo(s("Indirizzo_localita"), ini("indirizzo") + u' ' + ini("localita"));
    st_.Modello_StCampo(s("PIVA"), ini("piva"));
    st_.Modello_StCampo(s("CODFISC"), ini("codfisc"));
    st_.Modello_StCampo(s("AnnoPag"), QString::number(o_.AnnoPagine) + u'/' + QString::number(pagina_));
    st_.Modello_StCampo(s("TITOLO"), !titolo_.isEmpty() ? titolo_
                                     : o_.SoloTotali    ? s("TOTALI IVA")
                                                        : s("REGISTRO IVA UNICO"));
    st_.Modello_StCampo(s("PERIODO"), liq_.Periodo() + s("  ") + liq_.ScrittaPeriodo());
    // Counted after printing, so the counter holds the number of the next page: starting from 5,
    // three headings print 5, 6 and 7 and leave 8, which a final print stores for the next run.
    ++pagina_;
    st_.Modello_StCampo(s("DescrPagina"), descrPagina);
    y_ = st_.R_yInizio();
}

// Breaks the page when less than one line is left above the bottom. With the end at 280 and a line
// of 5, position 275 still prints and 275.1 goes to a new page. It reserves one line only, so a
// block of several lines needs a check for each.
void StampaRegistroUnico::finePagina(const QString& descrPagina) {
    if (y_ <= st_.R_yFine() - st_.R_Interlinea())
        return;
    st_.NewPage();
    intesta(descrPagina);
}

// Prints at the current position without moving it, which is how several columns land on the same
// line; the caller moves down when the line is complete.
void StampaRegistroUnico::campo(const char* nome, const QVariant& valore) {
    st_.Modello_StCampo(s(nome), valore, y_);
}

// Draws a quarter of a line below the current position and leaves the position alone, so the
// caller still has to move down.
void StampaRegistroUnico::regola(double spessore) {
    const double y = y_ + st_.R_Interlinea() / 4;
    st_.Linea(0, y, 186, y, QString(), 0, spessore, 2);
}

// Both descriptions are cached under kind and code together, because the same code can exist under
// different kinds. An account that is not found is cached as two empty texts and is not searched
// again.
QString StampaRegistroUnico::nomeConto(const QString& cfp, const QString& conto, bool seconda) {
    const QString chiave = cfp.toUpper() + u'|' + conto.toUpper();
    auto it = conti_.find(chiave);
    if (it == conti_.end()) {
        auto rs = db_.OpenRecordSet(s("SELECT Descrizione, Descrizione2 FROM ContiClientiFornitori WHERE Cod = ? AND "
                                      "CFP = ?"),
                                    {conto, cfp}, true);
        QPair<QString, QString> d;
        if (!rs->Eof())
            d = {rs->value(s("Descrizione")).toString(), rs->value(s("Descrizione2")).toString()};
        rs->mClose();
        it = conti_.insert(chiave, d);
    }
    return seconda ? it->second : it->first;
}

// The cache key is upper case, so codes differing only in case share one lookup, while the code
// itself is printed as it was written on the row.
QString StampaRegistroUnico::descrIva(const QString& cod) {
    auto it = codiciIva_.find(cod.toUpper());
    if (it == codiciIva_.end())
        it = codiciIva_.insert(cod.toUpper(),
                               ge_.RicTabN(db_, s("Codiciiva"), s("cod"), cod, s("descrizione")).toString());
    return cod + u' ' + *it;
}

// The position is left on the last line of the text, not below it, so the caller can print the
// total beside it. The first line is not checked for the page end here: the caller does that.
void StampaRegistroUnico::descrizioneRegistrazione(const QString& testo, const QString& descrPagina) {
    const QStringList righe = Mpu::RigheMultiText(testo);
    for (qsizetype k = 0; k < righe.size(); ++k) {
        if (k > 0) {
            y_ += st_.R_Interlinea();
            finePagina(descrPagina);
        }
        campo("R_DESCRIZIONE", righe[k]);
    }
}

// Prints the date and the account on one line, and the second description on a line of its own
// only when there is one, leaving the position on the next free line.
void StampaRegistroUnico::stampaParte(const QDate& dt, const QString& cfp, const QString& conto,
                                      const QString& descrPagina) {
    finePagina(descrPagina);
    campo("R_dt", data(dt));
    campo("R_DESCRIZIONE", conto + u' ' + nomeConto(cfp, conto));
    y_ += st_.R_Interlinea();
    if (const QString seconda = nomeConto(cfp, conto, true); !seconda.isEmpty()) {
        finePagina(descrPagina);
        campo("R_DESCRIZIONE", seconda);
        y_ += st_.R_Interlinea();
    }
}

// The taxable rows of an entry; a receipts register shows each row's amount as its total. Gives the entry's total.
Money StampaRegistroUnico::stampaImponibili(const std::vector<RigaRegistro>& righe, const QString& descrPagina,
                                            bool corrispettivi) {
    Money totale;
    for (const RigaRegistro& rr : righe) {
        finePagina(descrPagina);
        campo("R_DESCRIZIONE", rr.conto + u' ' + nomeConto(rr.cfp, rr.conto));
        if (corrispettivi) {
            campo("R_TOT", importo(rr.imponibile));
        } else {
            campo("R_IMPONIBILE", importo(rr.imponibile));
            campo("R_IVA", importo(rr.iva));
            if (!rr.ivaInd.isZero())
                campo("R_IVAIND", importo(rr.ivaInd));
        }
        campo("R_DESCRIVA", descrIva(rr.codIva));
        y_ += st_.R_Interlinea();
        // The total takes in the non-deductible VAT too: 100 taxable, 20 VAT and 2 non-deductible
        // give 122. The sum is the same for a receipts register, although its rows show the
        // taxable amount alone.
        totale += rr.imponibile + rr.iva + rr.ivaInd;
    }
    return totale;
}

// Returns false when a register had to be left out, which later keeps the print from being final;
// the remaining registers are still printed.
bool StampaRegistroUnico::Registri() {
    bool completa = true;
    for (RegistroRun& r : liq_.Registri()) {
        // Cleared before the exclusion test below, so a register that is skipped carries zero VAT
        // rather than the figures of an earlier run.
        r.IvaRegistro = r.IvaDifferita = Money();
        if (r.Tipo == ledger::kRegVentilazione && o_.Ventilazione.RivaVentil.isEmpty()) {
            avvisi_(s("Ventilazione corrispetti: impostare registro iva acquisti destinati alla rivendita"));
            completa = false;
            continue;
        }
        if (r.Tipo08()) {
            stampaRegistro8(r);
        } else {
            stampaRegistro(r);
        }
        // Leaves a fresh page for whatever comes next, the following register or the settlement,
        // both of which begin with a heading and no page break of their own.
        if (!o_.SoloChiusura)
            st_.NewPage();
    }
    return completa;
}

// Reads the headers of a range of protocol numbers, both ends included. The order by number is
// required: stampaRegistro walks the list forward only.
void StampaRegistroUnico::leggeTestate(const QString& registro, qint32 da, qint32 a, std::vector<Testata>& testate) {
    testate.clear();
    merrore::guard([&] {
        // Cleared inside the guarded body as well, so that a repeated run of it would start from
        // an empty list instead of adding the same headers twice.
        testate.clear();
        corvasto::Statement st =
            db_.db()->prepare(db_.qualify(s("SELECT NProt, NumDoc, Dt, Conto, CFP, Ep, Programma FROM Articoli WHERE "
                                            "Anno = ? AND Riva = ? AND NProt >= ? AND NProt <= ? ORDER BY NProt")),
                              s("STAMPAREGISTROUNICO"));
        st.bind({ge_.Anno, registro, da, a});
        while (st.step())
            testate.push_back({st.column(0, FieldType::Long).toInt(), st.column(1, FieldType::Long).toInt(),
                               st.column(2, FieldType::DateTime).toDate(), st.column(3, FieldType::Text).toString(),
                               st.column(4, FieldType::Text).toString(), st.column(5, FieldType::Boolean).toBool(),
                               st.column(6, FieldType::Text).toString()});
    });
}

// Reads the rows of the same range as leggeTestate, in the same order of protocol number, so that
// the two lists can be walked side by side. Posi keeps the rows of an entry in their own order.
void StampaRegistroUnico::leggeRighe(const QString& registro, qint32 da, qint32 a, std::vector<RigaLetta>& righe) {
    righe.clear();
    merrore::guard([&] {
        righe.clear();
        corvasto::Statement st = db_.db()->prepare(
            db_.qualify(kRighe +
                        s("WHERE a.Anno = ? AND a.Riva = ? AND a.NProt >= ? AND a.NProt <= ? AND m.TIPORIGA IN "
                          "(3, 5, 7) ORDER BY a.NProt, m.NumDoc, m.Posi")),
            s("STAMPAREGISTROUNICO"));
        st.bind({ge_.Anno, registro, da, a});
        // Hides the file's importo function within this body: here it reads a currency column,
        // there it wraps an amount for printing.
        const auto importo = [&](int i) { return ValoreImporto(st.column(i, FieldType::Currency)); };
        while (st.step()) {
            RigaLetta l;
            l.nProt = st.column(0, FieldType::Long).toInt();
            l.numDoc = st.column(1, FieldType::Long).toInt();
            RigaRegistro& r = l.riga;
            r.tipo = st.column(2, FieldType::Integer).toInt();
            r.conto = st.column(3, FieldType::Text).toString();
            r.cfp = st.column(4, FieldType::Text).toString();
            r.codIva = st.column(5, FieldType::Text).toString();
            r.descrizione = st.column(6, FieldType::Text).toString();
            r.imponibile = importo(7);
            r.iva = importo(8);
            r.ivaInd = importo(9);
            r.dare = importo(10);
            r.avere = importo(11);
            righe.push_back(std::move(l));
        }
    });
}

// Prints the entries of the range in protocol order, then computes and prints the totals. With
// SoloTotali the entries are skipped but the totals are still computed, and an empty range goes
// straight to them.
void StampaRegistroUnico::stampaRegistro(RegistroRun& r) {
    const double passo = st_.R_Interlinea();
    st_.PdfIndice(r.Cod + u' ' + r.Descrizione);
    const QString D = liq_.DescrPagina(r);
    if (!o_.SoloChiusura)
        intesta(D);
    const bool corrispettivi = r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione;
    if (!o_.SoloTotali && r.AaNprot >= r.DaNProt) {
        // The registrations a stretch of protocol numbers at a time, each stretch read whole in two short readings by
        // its range of numbers: each reading and what is held stay the same size however long the register.
        constexpr qint32 ProtocolliPerLettura = 500;
        std::vector<Testata> testate;
        std::vector<RigaLetta> righe;
        size_t t = 0, k = 0; // the next header and row not yet passed
        qint32 finoA = 0;    // the last number the readings hold
        const auto leggeTratto = [&](qint32 da) {
            // With numbers 1 to 1200 the stretches are 1 to 500, 501 to 1000 and 1001 to 1200.
            // Comparing the distance first means the addition is done only when its result lies
            // inside the range, so it cannot overflow near the largest number.
            finoA = r.AaNprot - da < ProtocolliPerLettura ? r.AaNprot : da + ProtocolliPerLettura - 1;
            leggeTestate(r.Cod, da, finoA, testate);
            leggeRighe(r.Cod, da, finoA, righe);
            t = k = 0;
        };
        // Forces the first reading whatever the starting number is; comparing with finoA alone
        // would not do it for a range starting at 0.
        bool letto = false;
        for (qint32 n = r.DaNProt; n <= r.AaNprot; ++n) {
            if (!letto || n > finoA) {
                leggeTratto(n);
                letto = true;
            }
            // The loop runs over the numbers, not over the headers, so that a gap is noticed. If
            // two headers bear the same number, the first one read is printed and the other is
            // passed over here at the next number.
            while (t < testate.size() && testate[t].nProt < n)
                ++t;
            if (t == testate.size() || testate[t].nProt != n) {
                // A missing number is told and skipped without stopping the print or making the
                // run incomplete.
                avvisi_(s("Registro ") + r.Cod + s(" : manca articolo relativo al n.protocollo ") + QString::number(n));
                continue;
            }
            const Testata& testata = testate[t];
            const qint32 numDoc = testata.numDoc;
            const QDate dt = testata.dt;
            const QString conto = testata.conto;
            const QString cfp = testata.cfp;
            const bool ep = testata.ep;
            const bool ritenute = testata.programma.compare(s("RA"), Qt::CaseInsensitive) == 0;
            std::vector<RigaRegistro> imponibili, ritenuta;
            QString descrizione;
            // Passes rows left behind by numbers that were skipped, for example one without a
            // header, so that they do not hold up the rows of this number.
            while (k < righe.size() && righe[k].nProt < n)
                ++k;
            for (; k < righe.size() && righe[k].nProt == n; ++k) {
                // Protocol number alone does not tie a row to its header; the document number must
                // match too.
                if (righe[k].numDoc != numDoc)
                    continue;
                const RigaRegistro& rr = righe[k].riga;
                // Type 3 rows are the taxable ones, the first type 5 row with a text gives the
                // description, and type 7 rows are the withholdings, printed further down only for
                // entries whose Programma is RA.
                if (rr.tipo == 3)
                    imponibili.push_back(rr);
                else if (rr.tipo == 5 && descrizione.isEmpty())
                    descrizione = rr.descrizione;
                else if (rr.tipo == 7)
                    ritenuta.push_back(rr);
            }
            if (imponibili.empty()) {
                avvisi_(s("Registro ") + r.Cod + s(" : manca movimento relativo al n.protocollo ") +
                        QString::number(n));
                continue;
            }
            st_.PdfIndice(s("n.prot.") + QString::number(n) + u' ' + r.Descrizione);
            stampaParte(dt, cfp, conto, D);
            // Accounts of kind P have no address to print; kind C is looked up among the customers
            // and any other kind among the suppliers.
            if (o_.StIndirizzo && cfp.compare(s("P"), Qt::CaseInsensitive) != 0) {
                auto p = db_.OpenRecordSet(
                    s("SELECT Indirizzo, Cap, Localita, Prov, Piva, CodFisc FROM ") +
                        (cfp.compare(s("C"), Qt::CaseInsensitive) == 0 ? s("Clienti") : s("Fornitori")) +
                        s(" WHERE Cod = ?"),
                    {conto}, true);
                auto v = [&](const char* c) { return p->Eof() ? QString() : p->value(s(c)).toString(); };
                const QString piva = v("Piva"), cf = v("CodFisc");
                // The texts are taken before the record set is closed, since v reads from it at
                // each call. When no record is found they come out empty and the lines are still
                // printed.
                const QStringList indirizzo{v("Indirizzo"), v("Cap") + u' ' + v("Localita") + u' ' + v("Prov"),
                                            s("Partita IVA ") + piva};
                p->mClose();
                for (const QString& riga : indirizzo) {
                    finePagina(D);
                    campo("R_DESCRIZIONE", riga);
                    y_ += passo;
                }
                // The tax code is printed only when it adds something to the VAT number already
                // shown.
                if (!cf.isEmpty() && cf != piva) {
                    finePagina(D);
                    campo("R_DESCRIZIONE", s("C.F. ") + cf);
                    y_ += passo;
                }
            }
            const Money totale = stampaImponibili(imponibili, D, corrispettivi);
            finePagina(D);
            campo("R_Nprot", n);
            descrizioneRegistrazione(descrizione, D);
            if (ep) {
                y_ += passo;
                campo("R_DESCRIZIONE", s("    ---- IVA ad esigibilità differita ----"));
            }
            // Printed on the line where the description ended, or on the deferred VAT line when
            // there is one, because neither has moved the position on.
            campo("R_TOT", importo(totale));
            y_ += passo;
            if (ritenute)
                for (const RigaRegistro& rr : ritenuta) {
                    finePagina(D);
                    campo("R_DESCRIZIONE", rr.conto + u' ' + nomeConto(rr.cfp, rr.conto));
                    campo("R_IMPONIBILE", importo(rr.dare + rr.avere));
                    // Each withholding is taken from the full total, not from the previous result:
                    // 1220 with a withholding of 200 shows 1020. Debit and credit are added so
                    // that the amount is found on whichever side it was entered.
                    campo("R_TOT", importo(totale - (rr.dare + rr.avere)));
                    y_ += passo;
                }
            finePagina(D);
            regola(0.1);
            y_ += passo;
        }
    }
    // The ordinary totals and the deferred ones are computed separately, even when nothing of the
    // register is printed, and must come before stampaTotali, which reads both back.
    liq_.CalcoloTotaliIvaPeriodo(r, false);
    liq_.CalcoloTotaliIvaPeriodo(r, true);
    // The ventilation is calculated also when only the settlement is printed; just its lines are
    // left out. It stands between the computing of the totals and their printing.
    if (r.Tipo == ledger::kRegVentilazione) {
        const QStringList righe = liq_.VentilazioneCorrispettivi(r, o_.Ventilazione);
        finePagina(D);
        y_ += passo;
        if (!o_.SoloChiusura) {
            for (const QString& riga : righe) {
                finePagina(D);
                campo("R_SCRITTA", riga);
                y_ += passo;
            }
            finePagina(D);
            y_ += passo;
        }
    }
    stampaTotali(r);
}

// Lists deferred VAT invoices by the date they were paid rather than by protocol range, so an
// invoice of an earlier year appears in the period of its payment.
void StampaRegistroUnico::stampaRegistro8(RegistroRun& r) {
    const double passo = st_.R_Interlinea();
    st_.PdfIndice(r.Cod + u' ' + r.Descrizione);
    const QString D = liq_.DescrPagina(r);
    if (!o_.SoloChiusura)
        intesta(D);
    if (!o_.SoloTotali) {
        // The year is passed as text because substr gives text, and SQLite does not find a text
        // equal to an integer. The month is cast to a number instead: a DtIncasso starting 2024-05
        // gives 5, which falls within a range of 4 to 6.
        const QVariantList par{QString::number(ge_.Anno), liq_.MeseIniziale(), liq_.MeseFinale(),
                               r.Tipo == ledger::kRegDifferitaIncassate ? ledger::kRegVendite.toString()
                                                                        : ledger::kRegAcquisti.toString()};
        const QString dove = s("JOIN RegistriIva g ON g.Cod = a.Riva WHERE a.Ep <> 0 AND substr(a.DtIncasso, 1, 4) "
                               "= ? AND CAST(substr(a.DtIncasso, 6, 2) AS INTEGER) BETWEEN ? AND ? AND g.Tipo = ? ");
        auto fatture = db_.OpenRecordSet(s("SELECT a.Anno AS Anno, a.NumDoc AS NumDoc, a.NProt AS NProt, a.Conto AS "
                                           "Conto, a.CFP AS CFP, a.DtIncasso AS DtIncasso FROM Articoli a ") +
                                             dove + s("ORDER BY a.Anno, a.NProt"),
                                         par, true);
        for (; !fatture->Eof(); fatture->MoveNext()) {
            // The invoice's own year is used, not the current one, since the selection above is on
            // the year of payment.
            auto righe = db_.OpenSnapshot(s("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? AND TIPORIGA IN "
                                            "(3, 5) ORDER BY Posi"),
                                          {fatture->value(s("Anno")), fatture->value(s("NumDoc"))});
            std::vector<RigaRegistro> imponibili;
            QString descrizione;
            for (; !righe->Eof(); righe->MoveNext()) {
                RigaRegistro rr = leggeRiga(*righe);
                // The query returns types 3 and 5 only, so whatever is not taxable here is a
                // description, of which the first with a text is kept.
                if (rr.tipo == 3)
                    imponibili.push_back(rr);
                else if (descrizione.isEmpty())
                    descrizione = rr.descrizione;
            }
            righe->mClose();
            if (imponibili.empty())
                continue;
            const QString conto = fatture->value(s("Conto")).toString();
            const QString cfp = fatture->value(s("CFP")).toString();
            const QDate pagata = fatture->value(s("DtIncasso")).toDate();
            st_.PdfIndice(s("n.prot.") + fatture->value(s("NProt")).toString() + u' ' + r.Descrizione);
            stampaParte(pagata, cfp, conto, D);
            const Money totale = stampaImponibili(imponibili, D, false);
            finePagina(D);
            campo("R_DESCRIZIONE", descrizione);
            y_ += passo;
            campo("R_DESCRIZIONE", s("Fatt.con IVA ad esigibilità differita"));
            y_ += passo;
            campo("R_DESCRIZIONE", s("PAGATA IL ") + data(pagata));
            campo("R_TOT", importo(totale));
            y_ += passo;
            finePagina(D);
            regola(0.1);
            y_ += passo;
        }
        fatture->mClose();
    }
    // Must precede stampaTotali, which prints what LeggeTotali gives for this register.
    liq_.TotaliRegistro8(r);
    stampaTotali(r);
}

// Goes through the ordinary totals and then the deferred ones, setting IvaRegistro from the first
// and IvaDifferita from the second. Both are set even when the list is empty or only the
// settlement is printed.
void StampaRegistroUnico::stampaTotali(RegistroRun& r) {
    const double passo = st_.R_Interlinea();
    const QString D = liq_.DescrPagina(r);
    if (!o_.SoloChiusura && o_.SaltoCartaTotaliIva) {
        st_.NewPage();
        intesta(D);
    }
    for (const bool differita : {false, true}) {
        const std::vector<RigaTotale> righe = liq_.LeggeTotali(r, differita);
        if (!righe.empty()) {
            st_.PdfIndice(s("Totali iva registro ") + r.Cod + r.Descrizione);
            if (!o_.SoloChiusura) {
                finePagina(D);
                y_ += passo;
                finePagina(D);
                campo("R_DESCRIZIONE",
                      differita ? s("TOTALI per cod.IVA esigibilità differita") : s("TOTALI per codice IVA"));
                y_ += passo;
            }
            Money imponibile, iva, ivaInd;
            // The first row of the list is neither printed nor summed: of three rows, the second
            // and third make up the total. The whole list, first row included, goes to TotaleIva
            // below.
            for (size_t k = 1; k < righe.size(); ++k) {
                const RigaTotale& t = righe[k];
                if (!o_.SoloChiusura) {
                    finePagina(D);
                    campo("R_IMPONIBILE", importo(t.Imponibile));
                    campo("R_IVA", importo(t.Iva));
                    if (!t.IvaInd.isZero())
                        campo("R_IVAIND", importo(t.IvaInd));
                    campo("R_DESCRIVA", descrIva(t.CodIva));
                    campo("R_TOT", importo(t.Imponibile + t.Iva + t.IvaInd));
                    y_ += 1.5 * passo;
                }
                imponibile += t.Imponibile;
                iva += t.Iva;
                ivaInd += t.IvaInd;
            }
            if (!o_.SoloChiusura) {
                finePagina(D);
                regola(0.1);
                y_ += passo;
                finePagina(D);
                campo("R_IMPONIBILE", importo(imponibile));
                campo("R_IVA", importo(iva));
                if (!ivaInd.isZero())
                    campo("R_IVAIND", importo(ivaInd));
                campo("R_DESCRIZIONE", s("                          TOTALE"));
                campo("R_TOT", importo(imponibile + iva + ivaInd));
                y_ += passo;
                finePagina(D);
                y_ += passo;
                finePagina(D);
                regola(0.3);
                y_ += passo;
            }
        }
        (differita ? r.IvaDifferita : r.IvaRegistro) = Liquidazione::TotaleIva(righe);
    }
    if (r.Tipo == ledger::kRegVentilazione && liq_.Periodo() == ledger::kPeriodoAnnuale)
        for (const char* nota : {"*corrispettivi ventilati: la somma importi iva mese/trim può",
                                 " essere diversa dalla ventilazione calcolata sull'anno: ",
                                 " si deve quindi compensare nell'ultima liquidazione iva"}) {
            campo("R_SCRITTA", s(nota));
            y_ += passo / 1.3;
        }
}

// Called after Registri, which has set the VAT results of the registers. It switches the job to
// the settlement's own page model; if that cannot be loaded the user is told and printing goes on.
RisultatoLiquidazione StampaRegistroUnico::Liquida(const DatiLiquidazione& d) {
    RisultatoLiquidazione res = liq_.Calcola(d);
    if (!st_.Modello_LeggeFileTxt(ge_.DirIni + s("/Ini/KjChiuIva.mod")))
        avvisi_(s("manca modello chiusura iva"));
    const double passo = st_.R_Interlinea();
    const QString& D = res.DescrPagina;
    st_.PdfIndice(D);
    intesta(D);
    finePagina(D);
    for (const VoceLiquidazione& v : res.voci) {
        switch (v.genere) {
        case VoceLiquidazione::Riga:
            // The page end is checked only where the calculation marked the line, so an unmarked
            // line stays on the page of the one before it.
            if (v.controllo)
                finePagina(D);
            campo("R_DESCRIZIONE", v.descrizione);
            if (v.stampaImporto)
                campo("R_IMPO", importo(v.importo));
            y_ += passo;
            break;
        case VoceLiquidazione::Regola:
            if (v.x1 < 0)
                break; // a separator recorded with the lines, nothing printed
            finePagina(D);
            st_.Linea(v.x1, y_ + passo / 4, v.x2, y_ + passo / 4, QString(), 0, 0.1, 2);
            y_ += passo;
            break;
        case VoceLiquidazione::Nota:
            if (v.controllo)
                finePagina(D);
            // A note names its own model field and its own spacing: with a line of 5 and a step of
            // 1.5 the position moves by 7.5.
            st_.Modello_StCampo(v.campo, v.descrizione, y_);
            y_ += passo * v.passo;
            break;
        }
    }
    return res;
}

// Commits in two places only, the annual store and the final one. Any other return leaves the
// writes of the run uncommitted, so a new exit added in between is a trial unless it commits.
EsitoStampa EseguiStampa(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                         const DatiLiquidazione& d, const OpzioniRegistrazioni& r, const Interlocutore& chi) {
    if (!st.Modello_LeggeFileTxt(ge.DirIni + s("/Ini/KjRiva.mod")))
        return EsitoStampa::NonEseguita;
    // The journal's gate before anything is written, as every save of a registration takes it: the saves wait for
    // the run instead of meeting it halfway, and nothing is registered between the ranges read here and the commit.
    // Every write of the run, trial or final, is held in its transaction until the end; the settlement's entries
    // are numbered and written through it.
    ledger::Scrittura porta(ge, db);
    if (!porta.aperta())
        return EsitoStampa::NonEseguita;
    st.setNumerazionePagine(false);
    st.Apri(o.XTar + 7, 0);
    st.setMargineInferiore(0);
    st.PdfIndice(s("Registro iva unico ") + liq.ScrittaPeriodo(), true);

    liq.EstendeIntervalli();
    StampaRegistroUnico stampa(ge, db, liq, st, o, chi.avvisa);
    const bool completa = stampa.Registri();
    const RisultatoLiquidazione res = stampa.Liquida(d);
    // The document is closed before any question is put, so the user answers with the print
    // finished, and the check on how it came out looks at a completed job.
    st.EndDoc();

    // The registrations of the ranges dated outside the period are told at once, and one of a later period keeps
    // the print a trial.
    if (!liq.AmmessiFuoriPeriodo(chi.avvisa))
        return EsitoStampa::Prova;

    if (o.SoloChiusura)
        return EsitoStampa::Prova;
    // The annual print has its own confirmation and commit. It does not go through the checks for
    // a final print, writes no entries through MemorizzaDefinitiva and stores no page numbers.
    if (liq.Periodo() == ledger::kPeriodoAnnuale) {
        if (!chi.chiede(s("MEMORIZZO I DATI PER LA DICHIAZIONE E COMUNICAZIONE ANNUALE IVA")))
            return EsitoStampa::Prova;
        porta.commit();
        return EsitoStampa::Annuale;
    }
    // A print that was only looked at, or did not come out, is never the final one.
    if (!journal::StampaGiornale::DefinitivaAmmessa(st))
        return EsitoStampa::Prova;
    if (!completa) {
        chi.avvisa(s("la stampa non può essere definitiva: il registro dei corrispettivi da ventilare è stato escluso "
                     "dalla liquidazione"));
        return EsitoStampa::Prova;
    }
    // Under the run's lock: what another workstation stored meanwhile is seen here.
    if (Esito e = liq.ControllaDefinitiva(r); e || (e = liq.ControllaIntervalli())) {
        // The intervals are checked only when the first control has passed, so a single refusal is
        // told, the earliest one.
        chi.avvisa(e->messaggio);
        return EsitoStampa::Prova;
    }
    if (!chi.chiede(s("STAMPA DEFINITIVA ?")))
        return EsitoStampa::Prova;
    // The date matters only when entries are to be written, so without the Erario or Giro entries
    // it is not checked.
    if ((r.Erario || r.Giro) && !chi.dataAmmessa(r.DtReg))
        return EsitoStampa::Prova;
    if (Esito e = liq.ControllaRegistrazioni(r, res)) {
        chi.avvisa(e->messaggio);
        return EsitoStampa::Prova;
    }
    if (!liq.AnnoAmmesso(porta, r, true, true, chi.chiede))
        return EsitoStampa::Prova;
    // The messages are kept aside and told after the commit, so that none announces something not
    // yet stored.
    const QStringList messaggi = liq.MemorizzaDefinitiva(res, d, r);
    // The page numbers the next prints start from, with the period.
    MemorizzaPagina(db, s("RivaUnico") + QString::number(o.AnnoPagine), stampa.Pagina());
    MemorizzaPagina(db, s("ChiusIva") + QString::number(ge.Anno), stampa.Pagina());
    // An optional hook for the caller, run after every write and immediately before the commit.
    if (chi.primaDelCommit)
        chi.primaDelCommit();
    porta.commit();
    for (const QString& m : messaggi)
        chi.avvisa(m);
    return EsitoStampa::Definitiva;
}

} // namespace vatregisters
