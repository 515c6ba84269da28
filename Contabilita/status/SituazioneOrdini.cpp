/*
 * Lists the order or offer rows of one side, customers or suppliers, with what was delivered and
 * what is still due, on a print template or a spreadsheet. One query picks the rows by party,
 * number, date and product; a loop then drops more of them and adds deliveries and amounts. The
 * resulting vector is the only thing passed on: print and export take it as it stands, in query
 * order, without going back to the database. The totals are summed from that vector, for the print
 * alone. The options must be the same in both steps, since they decide how the rows were filled
 * and which columns are shown.
 */
#include "Contabilita/status/SituazioneOrdini.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/status/CorniceStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"

namespace status {

namespace {

// Amounts in cents up to 99.999.999,99: the price picture keeps the price's decimals and so too few whole digits.
const QString& kMascheraImporto = tamrisk::kImportoStampa;

using platform::s;

// Parte and DtConsOrd are aliases from the select list, so the query must keep those names. The
// leading space lets the clause follow the last condition directly. Number and position break
// ties, which keeps the rows of one order in position order. A value outside the enumeration gives
// no ordering at all.
QString clausolaOrdine(OrdinamentoOrdini o) {
    switch (o) {
    case OrdinamentoOrdini::ParteNumero:
        return s(" ORDER BY Parte, r.NumDoc, r.Posi");
    case OrdinamentoOrdini::DataCons:
        return s(" ORDER BY DtConsOrd, r.NumDoc, r.Posi");
    case OrdinamentoOrdini::ParteDataCons:
        return s(" ORDER BY Parte, DtConsOrd, r.NumDoc, r.Posi");
    case OrdinamentoOrdini::ProdottoNumero:
        return s(" ORDER BY r.CodiceRiga, r.NumDoc, r.Posi");
    }
    return {};
}

// The heading fields of a page: what the print selects.
void testata(Mpu& job, const OpzioniSituazioneOrdini& o) {
    const bool ordini = o.ordini();
    const QString parte = o.fornitori() ? s(" da fornitore ") : s(" da cliente ");
    job.Modello_StCampo(s("TITOLO"),
                        (ordini ? s("SITUAZIONE ORDINI") : s("OFFERTE")) + parte + o.DaParte + s(" a ") + o.AParte);
    job.Modello_StCampo(s("descrizione1"), (ordini ? s("da ordine n.") : s("da offerta n.")) +
                                               QString::number(o.DaNumero) + s(" a ") + QString::number(o.ANumero));
    job.Modello_StCampo(s("descrizione2"), (ordini ? s("da data cons.prev. ") : s("da data validità ")) +
                                               dataTesto(o.DaDtCons) + s(" a ") + dataTesto(o.ADtCons));
    job.Modello_StCampo(s("descrizione3"), s("ordinamento per ") + DidascaliaOrdinamento(o.ordine, o.fornitori()));
    if (!o.Chiave.isEmpty())
        job.Modello_StCampo(s("descrizione4"), s("solo chiave ricerca ") + o.Chiave);
    if (ordini && o.AncheSaldati)
        job.Modello_StCampo(s("descrizione5"), s("anche ordini saldati"));
    if (ordini && o.DettaglioConsegne)
        job.Modello_StCampo(s("descrizione6"), s("anche dettaglio consegne"));
    job.Modello_StCampo(s("descrizione7"), o.prodotti.testo());
    job.Modello_StCampo(s("consprev"), ordini ? s("dt.cons.prev.") : s("dt.validità"));
}

} // namespace

// The wording for the order that clausolaOrdine puts into the query, used in the page heading. A
// new enumerator needs a case in both functions, or the heading ends after "ordinamento per" and
// the rows come unsorted.
QString DidascaliaOrdinamento(OrdinamentoOrdini ordine, bool fornitori) {
    const QString parte = fornitori ? s("Fornitore") : s("Cliente");
    switch (ordine) {
    case OrdinamentoOrdini::ParteNumero:
        return parte + s(" + N.Ordine");
    case OrdinamentoOrdini::DataCons:
        return s("Data cons.prev. + N.Ordine");
    case OrdinamentoOrdini::ParteDataCons:
        return parte + s(" + Data cons.prev.");
    case OrdinamentoOrdini::ProdottoNumero:
        return s("Prodotto + Data cons.prev.");
    }
    return {};
}

// Database conditions come first, then the search key and the product filter on each record, and
// only rows that pass have their deliveries read, since that costs a further read per row.
std::vector<RigaSituazioneOrdine> LeggeSituazioneOrdini(Globale&, Mdb& db, const OpzioniSituazioneOrdini& o) {
    const bool fornitori = o.fornitori();
    const QString righe = fornitori ? s("OrdiniFor_r") : s("OrdiniCli_R");
    const QString testate = fornitori ? s("OrdiniFor") : s("OrdiniCli");
    const QString parti = fornitori ? s("Fornitori") : s("Clienti");
    // The supplier side has one fixed document type; on the customer side the option chooses
    // between orders and offers, which share the same tables.
    const QString tipo = fornitori ? s("O") : o.Tipo;
    // The first ten characters cut off a time of day, so a row dated on the last day of the range
    // still compares as equal to the limit. ISO text sorts as dates do. A missing date counts as 1
    // January 1980.
    const QString dtCons = s("COALESCE(substr(r.DataConsPrev, 1, 10), '1980-01-01')");
    // An unset limit becomes the same 1980 day that stands for a missing row date. With no start
    // date, undated rows are therefore included; with no end date, only rows up to that day
    // remain.
    const auto giorno = [](const QDate& d) { return (d.isValid() ? d : Globale::Dt010180()).toString(Qt::ISODate); };
    // The values stand in the order of the question marks below. The product condition is given
    // this same list, so its text has to come after these seven.
    QVariantList par{tipo, o.DaParte, o.AParte, o.DaNumero, o.ANumero, giorno(o.DaDtCons), giorno(o.ADtCons)};
    // The outer joins keep a row whose header or party is missing: its party reads as empty text
    // and passes when the lower party limit is empty. Rows with a zero or null quantity are left
    // out.
    QString sql = s("SELECT r.*, COALESCE(t.CliFor, '') AS Parte, t.Chiave AS ChiaveTestata, p.RagSoc1 AS "
                    "RagSocParte, ") +
                  dtCons + s(" AS DtConsOrd FROM ") + righe + s(" r LEFT JOIN ") + testate +
                  s(" t ON t.NumDoc = r.NumDoc AND t.TipoDoc = r.TipoDoc LEFT JOIN ") + parti +
                  s(" p ON p.Cod = t.CliFor WHERE r.TipoDoc = ? AND COALESCE(t.CliFor, '') >= ? AND "
                    "COALESCE(t.CliFor, '') <= ? AND r.NumDoc >= ? AND r.NumDoc <= ? AND ") +
                  dtCons + s(" >= ? AND ") + dtCons + s(" <= ? AND r.Quantita <> 0");
    // A null settled flag counts as not settled, so such rows stay in the list of open orders.
    if (!o.AncheSaldati)
        sql += s(" AND IFNULL(r.OrdineSaldato, 0) = 0");
    sql += o.prodotti.condizione(s("r.CodiceRiga"), par) + clausolaOrdine(o.ordine);

    std::vector<RigaSituazioneOrdine> out;
    // The product filter works in two steps: as a condition in the query, and once more on the
    // code of each record read.
    ProdottoNelFiltro nelFiltro(db, o.prodotti);
    auto rs = db.OpenRecordSet(sql, par, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaSituazioneOrdine r;
        r.Chiave = orders::testoDb(rs->value(s("ChiaveTestata")));
        // The search key comes from the order header and must match exactly; an empty option lets
        // every key through.
        if (!o.Chiave.isEmpty() && r.Chiave != o.Chiave)
            continue;
        r.CodiceRiga = orders::testoDb(rs->value(s("CodiceRiga")));
        if (!nelFiltro(r.CodiceRiga))
            continue;
        r.NumDoc = rs->value(s("NumDoc")).toInt();
        r.Posi = rs->value(s("Posi")).toInt();
        r.Dt = orders::dataDb(rs->value(s("Dt")));
        r.DtCons = orders::dataDb(rs->value(s("DataConsPrev")));
        r.Parte = orders::testoDb(rs->value(s("Parte")));
        r.RagSoc1 = orders::testoDb(rs->value(s("RagSocParte")));
        r.Descrizione = orders::testoDb(rs->value(s("Descrizione")));
        r.Saldato = rs->value(s("OrdineSaldato")).toBool();
        r.Quantita = orders::soldiDb(rs->value(s("Quantita")));
        r.Prezzo = orders::soldiDb(rs->value(s("Prezzo")));
        r.Sc1 = orders::soldiDb(rs->value(s("Sc1")));
        r.Sc2 = orders::soldiDb(rs->value(s("Sc2")));
        r.Sc3 = orders::soldiDb(rs->value(s("Sc3")));
        // A supplier row's amount is worked out here: a price of 9,00 after discounts times a
        // quantity of 5 gives 45,00. A customer row already stores its amount, which is taken as
        // it is.
        if (fornitori) {
            r.Importo = items::PrezzoScontato(r.Prezzo, r.Sc1, r.Sc2, r.Sc3).times(r.Quantita);
        } else {
            r.Importo = orders::soldiDb(rs->value(s("Importo")));
            // The CodPrCli reference goes on a second line of the description, which the print
            // writes with multiriga.
            if (const QString cod = orders::testoDb(rs->value(s("CodPrCli"))); !cod.isEmpty())
                r.Descrizione += s("\r\nrif.cli ") + cod;
        }
        // Offers have no deliveries to look up, so their delivered and remaining figures are not
        // filled.
        if (o.ordini() || fornitori) {
            r.consegne = orders::consegneRigaOrdine(db, o.Lato, r.NumDoc, r.Posi);
            for (const orders::ConsegnaOrdine& c : r.consegne) {
                r.Consegnato += c.Quantita;
                r.ImportoCons += c.Importo;
            }
            // Of 10 ordered and 4 delivered, 6 remain; if the row is settled nothing remains, even
            // though it was delivered short. Delivering 12 of 10 gives -2, which is kept and
            // shown.
            r.DaConsegnare = r.Saldato ? Money() : r.Quantita - r.Consegnato;
            // The unit value comes from the row amount, so discounts are already in it: 90,00 for
            // 10 pieces is 9,00 each, and 6 still due are worth 54,00. The zero test guards the
            // division.
            const Money unitario = r.Quantita.isZero() ? Money() : r.Importo.dividedBy(r.Quantita);
            r.ImportoDaCons = r.DaConsegnare.times(unitario);
        }
        out.push_back(std::move(r));
    }
    rs->mClose();
    return out;
}

// Ordered need not equal delivered plus remaining: a settled row that was delivered short adds its
// whole amount to ordered and nothing to remaining, and delivered amounts come from the deliveries
// themselves.
TotaliSituazioneOrdini TotaliOrdini(const std::vector<RigaSituazioneOrdine>& righe) {
    TotaliSituazioneOrdini t;
    for (const RigaSituazioneOrdine& r : righe) {
        t.Ordinato += r.Importo;
        t.Consegnato += r.ImportoCons;
        t.DaConsegnare += r.ImportoDaCons;
    }
    return t;
}

// Each printed line follows one pattern: finePagina first, then the fields, then avanza. Keep that
// order for any line added. A false return comes before any row has been written.
bool StampaSituazioneOrdini(Globale& ge, const OpzioniSituazioneOrdini& o,
                            const std::vector<RigaSituazioneOrdine>& righe, Mpu& job) {
    const bool fornitori = o.fornitori();
    // Supplier rows are always handled as orders, and their prices are printed whatever NoPrezzi
    // says.
    const bool ordini = o.ordini() || fornitori;
    const bool prezzi = fornitori || !o.NoPrezzi;
    // The callback captures by reference, which holds because the frame is local and ends before
    // the job and the options do.
    CorniceStampa st(ge, job, 0.5, [&] { testata(job, o); });
    if (!st.apri(s("KjSITORDCLIFOR.mod"), ordini ? s("Situazione ordini") : s("OFFERTE")))
        return false;
    const QString figuraSconti(16, u'$');
    qint32 ultimo = 0;
    for (const RigaSituazioneOrdine& r : righe) {
        // The order heading is printed when the number changes from the row before. Sorted by date
        // or product, an order may come back later and get its heading again: numbers 5, 7, 5 give
        // three headings. All rows share one document type, so the number is enough to compare.
        if (r.NumDoc != ultimo) {
            st.finePagina();
            st.campo("R_ORDN",
                     (ordini ? s("Ord. N.") : s("Off. N.")) + QString::number(r.NumDoc) + s(" del ") + dataTesto(r.Dt));
            st.multiriga("R_CLIFOR",
                         (r.Chiave.isEmpty() ? QString() : r.Chiave + s("  ")) + r.Parte + u' ' + r.RagSoc1);
            st.avanza(1);
            ultimo = r.NumDoc;
        }
        st.finePagina();
        st.campo("R_CODICERIGA", r.CodiceRiga);
        st.multiriga("R_descrizione", r.Descrizione);
        if (ordini) {
            st.campo("R_SALdATO", r.Saldato ? s("*") : QString());
            st.campo("R_OCS", s("ordinato"));
        }
        st.campo("R_QUANTITA", soldi(r.Quantita), o.MascheraQuantita);
        if (prezzi) {
            st.campo("R_PREZZO", soldi(r.Prezzo), o.MascheraPrezzo);
            st.campo("R_sconti", ledger::Bas_Generico::StingaSconti(r.Sc1, r.Sc2, r.Sc3, figuraSconti));
            st.campo("R_importo", soldi(r.Importo), kMascheraImporto);
        }
        st.campo("R_dtcons", dataTesto(r.DtCons));
        st.avanza(0.5);
        if (ordini) {
            // Amounts on the delivered and remaining lines belong to the customer side only;
            // supplier lines show quantities alone.
            const bool importi = prezzi && !fornitori;
            // Without detail there is one delivered line per row, printed even when nothing was
            // delivered. With detail there is one line per delivery, hence none for a row without
            // deliveries.
            if (!o.DettaglioConsegne) {
                st.finePagina();
                st.campo("R_OCS", s("consegnato"));
                st.campo("R_CONSEGNATO", soldi(r.Consegnato), o.MascheraQuantita);
                if (importi)
                    st.campo("R_importo", soldi(r.ImportoCons), kMascheraImporto);
                st.avanza(0.5);
            } else {
                for (const orders::ConsegnaOrdine& c : r.consegne) {
                    st.finePagina();
                    QString doc =
                        s("Documento ") + c.TipoDoc + u'/' + QString::number(c.NumDoc) + s(" del ") + dataTesto(c.Dt);
                    if (fornitori)
                        doc += u' ' + c.NumDocCarico;
                    st.campo("R_descrizione", doc);
                    st.campo("R_OCS", s("consegnato"));
                    st.campo("R_CONSEGNATO", soldi(c.Quantita), o.MascheraQuantita);
                    if (importi)
                        st.campo("R_importo", soldi(c.Importo), kMascheraImporto);
                    // This star comes from the delivery's own flag, while the one on the ordered
                    // line comes from the order row.
                    st.campo("R_SALdATO", c.Saldo ? s("*") : QString());
                    st.avanza(0.5);
                }
            }
            // A row with nothing left gets no line here; a negative remainder still does.
            if (!r.DaConsegnare.isZero()) {
                st.finePagina();
                st.campo("R_OCS", s("da consegnare"));
                st.campo("R_DACONSEGNARE", soldi(r.DaConsegnare), o.MascheraQuantita);
                if (importi)
                    st.campo("R_importo", soldi(r.ImportoDaCons), kMascheraImporto);
                st.avanza(0.5);
            }
        }
        st.avanza(0.5);
    }
    if (prezzi) {
        const TotaliSituazioneOrdini t = TotaliOrdini(righe);
        const auto totale = [&](const QString& etichetta, Money importo) {
            st.finePagina();
            st.campo("R_descrizione", s("importo totale"));
            if (!etichetta.isEmpty())
                st.campo("R_OCS", etichetta);
            st.campo("R_importo", soldi(importo), kMascheraImporto);
            st.avanza(0.5);
        };
        // Suppliers get a single unlabelled total, matching the lines above, which carry no
        // delivered or remaining amounts for them. Offers stop at the first total.
        if (fornitori) {
            totale({}, t.Ordinato);
        } else {
            totale(s("ordinato"), t.Ordinato);
            if (ordini) {
                totale(s("consegnato"), t.Consegnato);
                totale(s("da consegnare"), t.DaConsegnare);
            }
        }
    }
    return true;
}

// One spreadsheet row per order row, with deliveries as sums only. Column numbers are fixed in the
// cell calls, so a heading added or moved means renumbering the cells below.
void EsportaSituazioneOrdini(Globale& ge, const OpzioniSituazioneOrdini& o,
                             const std::vector<RigaSituazioneOrdine>& righe, XlsCls& foglio) {
    const bool fornitori = o.fornitori();
    const bool ordini = o.ordini() || fornitori;
    QStringList titolo{ge.DittaCorrente + s(" data ") + dataTesto(QDate::currentDate()),
                       fornitori ? s("Ordini fornitori") : (ordini ? s("Ordini clienti") : s("Offerte clienti")),
                       (fornitori ? s("Da Fornitore ") : s("Da cliente ")) + o.DaParte + s(" a ") + o.AParte,
                       s("Da n.ordine ") + QString::number(o.DaNumero) + s(" a ") + QString::number(o.ANumero),
                       s("da data cons. prev.") + dataTesto(o.DaDtCons) + s(" a ") + dataTesto(o.ADtCons)};
    if (!o.Chiave.isEmpty())
        titolo << s("solo chiave ricerca ") + o.Chiave;
    if (o.AncheSaldati)
        titolo << s("anche ordini saldati");
    if (o.DettaglioConsegne)
        titolo << s("anche dettaglio consegne");
    if (o.prodotti.Tutti)
        titolo << o.prodotti.testo();
    else
        titolo << s("da prodotto ") + o.prodotti.Da + s(" a ") + o.prodotti.A << o.prodotti.descrizioneGruppi();
    foglio.ScriveCella(1, titolo.join(u'\n'), false, true);
    for (int i = 0; i < 6; ++i)
        foglio.FineRiga();

    // The settled heading is left blank for offers rather than dropped, so the columns after it
    // keep their numbers.
    QStringList titoli{ordini ? s("N.ORDINE") : s("N.OFFERTA"),
                       s("DATA"),
                       fornitori ? s("Fornitore") : s("Cliente"),
                       s("Ragione Sociale"),
                       s("Codice"),
                       s("descrizione"),
                       ordini ? s("saldato") : QString(),
                       ordini ? s("Ordinato") : s("Quantita"),
                       s("Prezzo"),
                       s("Sc1"),
                       s("Sc2"),
                       s("Sc3"),
                       s("Importo")};
    // These are columns 14 to 18. For suppliers the two amount headings are empty placeholders,
    // which keeps the remaining quantity in column 17 on both sides.
    if (ordini)
        titoli << s("DataConsPrev") << s("Consegnato") << (fornitori ? QString() : s("ImportoCons"))
               << s("Da consegnare") << (fornitori ? QString() : s("ImportoDaCons"));
    for (qsizetype i = 0; i < titoli.size(); ++i)
        foglio.ScriveCella(static_cast<long>(i + 1), titoli[i]);
    foglio.FineRiga();

    for (const RigaSituazioneOrdine& r : righe) {
        foglio.ScriveCella(1, r.NumDoc);
        foglio.ScriveCella(2, r.Dt);
        foglio.ScriveCella(3, r.Parte);
        foglio.ScriveCella(4, r.RagSoc1);
        foglio.ScriveCella(5, r.CodiceRiga);
        foglio.ScriveCella(6, r.Descrizione);
        foglio.ScriveCella(7, ordini && r.Saldato ? s("SI") : QString());
        foglio.ScriveCella(8, cifra(r.Quantita));
        foglio.ScriveCella(9, cifra(r.Prezzo));
        foglio.ScriveCella(10, cifra(r.Sc1));
        foglio.ScriveCella(11, cifra(r.Sc2));
        foglio.ScriveCella(12, cifra(r.Sc3));
        foglio.ScriveCella(13, cifra(r.Importo));
        foglio.ScriveCella(14, r.DtCons);
        if (ordini) {
            foglio.ScriveCella(15, cifra(r.Consegnato));
            if (!fornitori)
                foglio.ScriveCella(16, cifra(r.ImportoCons));
            // Columns 17 and 18 stay blank when nothing is left to deliver, so open rows stand out
            // from completed ones.
            if (!r.DaConsegnare.isZero()) {
                foglio.ScriveCella(17, cifra(r.DaConsegnare));
                if (!fornitori)
                    foglio.ScriveCella(18, cifra(r.ImportoDaCons));
            }
        }
        foglio.FineRiga();
    }
}

} // namespace status
