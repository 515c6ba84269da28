/*
 * Prints and exports the jobs chosen by a set of options, with their planned rows, supplier
 * orders, movements, ledger rows and invoices. LeggeCommesse selects the job headings; for each
 * one Lettura collects sections made of row groups and adds each amount to the total of its row
 * type. The print, through StampaCommesse, and the export, on an XlsCls sheet, both work from that
 * result. A row's type text leads through kTipi to its total, whose number also selects the
 * caption and the export column, so these tables must stay in step.
 */
#include "Contabilita/status/SituazioneCommesse.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/jobs/Commessa.h"
#include "Contabilita/jobs/RiepilogoCommessa.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/status/CorniceStampa.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "platform/Letterale.h"

#include <QMap>

namespace status {

namespace {

using platform::s;

// Without a quantity the unit price is zero, which the print leaves blank; 50 for 10 pieces gives
// 5.
Money unitario(Money importo, Money quantita) {
    return quantita.isZero() ? Money() : importo.dividedBy(quantita);
}

// The total, export column and section caption of each row type.
struct Tipo {
    const char* chiave; // upper case
    TotaleCommessa totale;
    const char* didascalia; // when it opens a section
};
// Types with an empty caption follow a "Prev" row in their group and so never open a section.
// "UTIL P*" shares the total of "UTIL P". The first entry doubles as the fallback of tipoDi.
const Tipo kTipi[] = {
    {"PREV", TPrev, "            Previsioni, ordini a fornitore e movimentazione"},
    {"ORD", TOrd, ""},
    {"ARR P", TArrP, ""},
    {"UTIL P", TUtilP, ""},
    {"UTIL P*", TUtilP, ""},
    {"ARR", TArr, "                   Arrivato fuori preventivo"},
    {"UTIL", TUtil, "                   Utilizzato fuori preventivo"},
    {"FTV", TFtv, "                 Fatt.attive registrate in cont"},
    {"FTA", TFta, "                Fatt.passive registrate in cont"},
    {"DARE", TDare, "                    Registraz.contabili in Dare"},
    {"AVERE", TAvere, "                    Registraz.contabili in Avere"},
    {"FATT", TFatt, "                       Fatture emesse a cliente"},
};

// The text is matched whole after upper-casing, so "Util p*" and "ftv" find their entries. An
// unknown type takes the first entry and its amount would be added to the planned total: a new row
// type needs its own line in kTipi.
const Tipo& tipoDi(const QString& tipo) {
    const QString chiave = tipo.toUpper();
    for (const Tipo& t : kTipi)
        if (chiave == QLatin1String(t.chiave))
            return t;
    return kTipi[0];
}

// Indexed by TotaleCommessa, so the captions must follow the order of that enumeration.
const char* const kDidascalieTotali[NumeroTotali] = {
    "         Previsioni",
    "         Ordini a fornitore su previsioni",
    "         Arrivato su previsioni",
    "         Utilizzato su previsioni",
    "         Arrivato fuori preventivo",
    "         Utilizzato fuori preventivo",
    "     Fatt.attive registrate in cont",
    "     Fatt.passive registrate in cont",
    "         Registraz.contabili in Dare",
    "         Registraz.contabili in Avere",
    "        Fatture emesse",
};

// Collects the movements of one job. It keeps references to the options and the job heading, which
// must outlive it, and gives its result away, so an object serves for one call of leggi.
class Lettura {
public:
    Lettura(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o, const TestataCommessa& c)
        : ge_(ge), db_(db), o_(o), c_(c), nelFiltro_(db, o.prodotti) {}

    MovimentazioneCommessa leggi() {
        // The expected sale comes from the job heading and is set whichever sections are chosen.
        m_.VenditaPrevista = c_.Prezzo * c_.Q;
        // The order of these calls is the order of the sections on paper and on the sheet. A
        // section not chosen adds nothing, and its totals stay at zero.
        if (o_.Previsioni)
            previsioni();
        if (o_.Arrivato)
            fuoriPreventivo(s("C"), s("Arr"));
        if (o_.Utilizzato)
            fuoriPreventivo(s("S"), s("Util"));
        if (o_.Fatture)
            fatture();
        if (o_.RegCont)
            contabili();
        return std::move(m_);
    }

private:
    void aggiungi(std::vector<RigaSituazioneCommessa>& righe, RigaSituazioneCommessa r) {
        // The amount is added before the row is moved away. Rows enter a group through here, which
        // keeps the totals equal to the sum of the rows listed.
        m_.totali[tipoDi(r.Tipo).totale] += r.Importo;
        righe.push_back(std::move(r));
    }

    void chiudeSezione(SezioneCommessa& sezione) {
        // An empty section is not stored.
        if (!sezione.empty())
            m_.sezioni.push_back(std::move(sezione));
    }

    // The movements of a position in the product range, each a row or, grouped, one row per product in code order
    // with the number of its movements as description.
    std::vector<RigaSituazioneCommessa> movimenti(qint32 posi, const QString& cs, const QString& tipo, bool fuori,
                                                  bool filtra) {
        std::vector<RigaSituazioneCommessa> out;
        QMap<QString, std::pair<RigaSituazioneCommessa, int>> gruppi;
        for (const jobs::RigaMovimento& m : jobs::movimentiCommessa(ge_, db_, c_.NumDoc, posi, cs, o_.DaDtx, o_.ADtx)) {
            // The code range applies to each movement. The category and group filter is skipped
            // for planned positions, where previsioni has already tested the planned row's own
            // item.
            if (!o_.prodotti.nelRange(m.CodiceRiga) || (filtra && !nelFiltro_(m.CodiceRiga)))
                continue;
            if (o_.Raggruppa) {
                auto& [g, n] = gruppi[items::ChiaveCodice(m.CodiceRiga)];
                // A new map entry starts with a count of zero, so the first movement of a product
                // supplies the code and type of the grouped row.
                if (n++ == 0) {
                    g.Codice = m.CodiceRiga;
                    g.Tipo = tipo;
                }
                g.Quantita += m.Quantita;
                g.Importo += m.Importo;
                // Grouped movements never reach the lines below, so they keep the plain type even
                // where a single row would become "Util p*".
                continue;
            }
            // Outside the plan the second description goes first, on a line of its own; multiriga
            // splits the text again when printing.
            RigaSituazioneCommessa r{m.CodiceRiga, fuori ? m.Descrizione2 + s("\r\n") + m.Descrizione : m.Descrizione,
                                     tipo,         m.Quantita,
                                     m.Costo,      m.Importo};
            if (tipo == u"Util p" && m.Ut)
                r.Tipo = s("Util p*");
            out.push_back(std::move(r));
        }
        // The map is ordered by key, which puts the products in code order; without grouping it is
        // empty and nothing is added.
        for (auto& [g, n] : gruppi) {
            g.Descrizione = QString::number(n) + s(" movimenti");
            // The price is derived from the sums, not averaged: 5 pieces for 20 and 5 for 30 make
            // 10 for 50, so 5 each.
            g.Prezzo = unitario(g.Importo, g.Quantita);
            out.push_back(g);
        }
        return out;
    }

    void previsioni() {
        SezioneCommessa sezione;
        for (const jobs::RigaCommessa& p : jobs::leggeRighe(db_, c_.NumDoc)) {
            // A planned row that is refused takes its orders and movements with it.
            if (!o_.prodotti.nelRange(p.CodiceRiga) || !nelFiltro_(p.CodiceRiga))
                continue;
            GruppoRighe g;
            g.pianificato = true;
            // The planned row comes first in its group, so that its type gives the section its
            // caption.
            aggiungi(g.righe, {p.CodiceRiga, p.Descrizione, s("Prev"), p.Quantita, p.Prezzo, p.importo()});
            // A request for offer is not an order placed for the job.
            for (const jobs::RigaMovimento& r : jobs::ordiniRigaCommessa(ge_, db_, c_.NumDoc, p.Posi))
                if (r.TipoDoc == u"O")
                    aggiungi(g.righe, {r.CodiceRiga, r.Descrizione, s("Ord"), r.Quantita, r.Costo, r.Importo});
            for (auto& r : movimenti(p.Posi, s("C"), s("Arr p"), false, false))
                aggiungi(g.righe, std::move(r));
            for (auto& r : movimenti(p.Posi, s("S"), s("Util p"), false, false))
                aggiungi(g.righe, std::move(r));
            sezione.push_back(std::move(g));
        }
        chiudeSezione(sezione);
    }

    void fuoriPreventivo(const QString& cs, const QString& tipo) {
        SezioneCommessa sezione;
        // Each movement becomes a group of its own, because the print draws a rule after every
        // group.
        for (auto& r : movimenti(jobs::kPosiFuoriPreventivo, cs, tipo, true, true)) {
            GruppoRighe g;
            aggiungi(g.righe, std::move(r));
            sezione.push_back(std::move(g));
        }
        chiudeSezione(sezione);
    }

    void fatture() {
        SezioneCommessa sezione;
        // Invoiced rows are requested by job number alone; the product choice and the movement
        // dates are not passed on.
        for (const jobs::RigaFatturata& f : jobs::righeFatturate(db_, c_.NumDoc)) {
            const QString cliente = ge_.RicTabN(db_, s("Clienti"), s("Cod"), f.CliFor, s("RagSoc1")).toString();
            GruppoRighe g;
            aggiungi(g.righe, {f.CodiceRiga,
                               f.Descrizione + s("\r\ntipo/doc.") + f.TipoDoc + u'/' + QString::number(f.NumDoc) +
                                   s(" del ") + dataTesto(f.Dt) + u' ' + cliente,
                               s("Fatt"), f.Quantita, unitario(f.Importo, f.Quantita), f.Importo});
            sezione.push_back(std::move(g));
        }
        chiudeSezione(sezione);
    }

    // Shared by the ledger sections. The condition is added to the query with its own values, and
    // importo picks the row's amount from its debit and credit. Each call makes a section of its
    // own, with the caption of its type.
    void contabili(const QString& condizione, const QVariantList& valori, const QString& tipo,
                   const std::function<Money(Money, Money)>& importo) {
        SezioneCommessa sezione;
        for (const jobs::RigaMovimento& r :
             jobs::righeContabiliCommessa(ge_, db_, c_.NumDoc, o_.DaDtx, o_.ADtx, condizione, valori, importo)) {
            GruppoRighe g;
            // OrdArrUt fills the code column; quantity and price stay zero and are therefore not
            // printed.
            aggiungi(g.righe, {r.OrdArrUt, r.Descrizione, tipo, {}, {}, r.Importo});
            sezione.push_back(std::move(g));
        }
        chiudeSezione(sezione);
    }

    void contabili() {
        const auto dare = [](Money d, Money) { return d; };
        const auto avere = [](Money, Money a) { return a; };
        // Here no row type is tested, so a ledger row with both a debit and a credit appears in
        // both sections.
        if (o_.VecchioSistema) {
            contabili(s(" AND m.ImpoDare <> 0"), {}, s("Dare"), dare);
            contabili(s(" AND m.ImpoAvere <> 0"), {}, s("Avere"), avere);
            return;
        }
        // The taxable rows of a registration, by the side of its party.
        const QString fattura = s(" AND IFNULL(a.Riva, '') <> '' AND m.TIPORIGA = 3 AND m.CFPControp = ?");
        // The amount may stand on either side of the row, so the two are added: 100 and 0 give
        // 100, and so do 0 and 100.
        const auto somma = [](Money d, Money a) { return d + a; };
        contabili(fattura, {s("C")}, s("ftv"), somma);
        contabili(fattura, {s("F")}, s("fta"), somma);
        // Rows of type 0 only, so a taxable row of type 3 listed above is not counted again here.
        contabili(s(" AND m.TIPORIGA = 0 AND m.ImpoDare <> 0"), {}, s("Dare"), dare);
        contabili(s(" AND m.TIPORIGA = 0 AND m.ImpoAvere <> 0"), {}, s("Avere"), avere);
    }

    Globale& ge_;
    Mdb& db_;
    const OpzioniSituazioneCommesse& o_;
    const TestataCommessa& c_;
    // Its cache lasts as long as this object, that is for one job.
    ProdottoNelFiltro nelFiltro_;
    MovimentazioneCommessa m_;
};

QString titolo(const OpzioniSituazioneCommesse& o) {
    QString t = s("COMMESSE ");
    if (!o.Stato.isEmpty())
        t += s("IN STATO ") + o.Stato + u' ' + o.DescrStato;
    return t + s(" da cliente ") + o.DaCliente + s(" a ") + o.ACliente;
}

QString righeCommesse(const OpzioniSituazioneCommesse& o) {
    return s("da n.commessa ") + QString::number(o.DaCommessa) + s(" a ") + QString::number(o.ACommessa) +
           s("    dal ") + dataTesto(o.DaDt) + s(" al ") + dataTesto(o.ADt);
}

QString righeConsegna(const OpzioniSituazioneCommesse& o) {
    return s("da data cons.prev.") + dataTesto(o.DaDtCons) + s(" a ") + dataTesto(o.ADtCons);
}

QString righeMovimenti(const OpzioniSituazioneCommesse& o) {
    return s("movimentazione dal ") + dataTesto(o.DaDtx) + s(" al ") + dataTesto(o.ADtx);
}

// In the order of the flag arrays in sezioniScelte and testata; a section added here must be added
// to both, and to their loop limits.
const char* const kSezioni[] = {"Previsioni, ordini a fornitore e movimentazione", "Arrivato fuori preventivo",
                                "Utilizzato fuori preventivo", "Registrazioni contabili", "Fatture emesse"};

QStringList sezioniScelte(const OpzioniSituazioneCommesse& o) {
    QStringList out;
    const bool scelte[] = {o.Previsioni, o.Arrivato, o.Utilizzato, o.RegCont, o.Fatture};
    for (int i = 0; i < 5; ++i)
        if (scelte[i])
            out << s(kSezioni[i]);
    return out;
}

QString testoImporto(Money m) {
    return m.toItalian(2);
}

// Lays out the jobs on the template through CorniceStampa, which keeps the running line. apri must
// succeed before the other methods are used. Lines are printed in one pattern: check the page end,
// print the fields, move down.
class StampaCommesse {
public:
    // The heading callback holds this and the job by reference, so the object must stay where it
    // was built. It first runs from apri, after o_ has been set.
    StampaCommesse(Globale& ge, const OpzioniSituazioneCommesse& o, Mpu& job)
        : o_(o), st_(ge, job, 1 / 1.3, [this, &job] { testata(job); }) {}

    bool apri() { return st_.apri(s("KjSITCOMMESSE.mod"), s("Situazione commesse")); }
    void nuovaPagina() { st_.nuovaPagina(); }

    void commessa(const TestataCommessa& c) {
        st_.finePagina();
        st_.campo("R_COMMESSA",
                  QString::number(c.NumDoc) + u' ' + dataTesto(c.Dt) + u' ' + c.Cliente + u' ' + c.RagSoc1);
        st_.avanza(1);
        // Prints a label with its value. After a text of several lines the running line is on the
        // last one, so the same single step down suits both branches.
        const auto riga = [&](const char* etichetta, const QString& valore, bool multiriga) {
            st_.finePagina();
            st_.campo("R_scritta", s(etichetta));
            if (multiriga)
                st_.multiriga("R_descrizione", valore);
            else
                st_.campo("R_DESCRIZIONE", valore);
            st_.avanza(1);
        };
        riga("data cons.prev.", dataTesto(c.DtCons), false);
        // A state chosen as a filter already stands in the page title.
        if (o_.Stato.isEmpty())
            riga("stato", c.Stato + u' ' + c.DescrStato, false);
        if (!c.RifInt.isEmpty())
            riga("rif.interno ", c.RifInt, false);
        if (!c.SNmod.isEmpty())
            riga("s/n,modello ", c.SNmod, false);
        if (!c.DescrInt.isEmpty())
            riga("descrizione interna", c.DescrInt, true);
        if (!c.Note.isEmpty())
            riga("note", c.Note, true);
        if (!c.Riferim.isEmpty())
            riga("riferimenti cliente", c.Riferim, true);
        // Either value alone is enough to print both.
        if (c.Q != 0 || !c.Prezzo.isZero())
            riga("q. e prezzo vendita", s("q.") + QString::number(c.Q) + s("  prezzo ") + testoImporto(c.Prezzo), true);
        if (!c.DescrFatt.isEmpty())
            riga("descriz.per fattura", c.DescrFatt, true);
    }

    void regola() { st_.linea(30, 183, 0.1); }

    // iniziata belongs to the caller and covers one section: the first row prints the caption for
    // its type and sets it, the later rows find it set.
    void riga(bool& iniziata, const RigaSituazioneCommessa& r) {
        if (o_.SoloTotali)
            return;
        if (!iniziata) {
            st_.finePagina();
            st_.avanza(1 / 1.5);
            st_.campo("R_descrizione1", s(tipoDi(r.Tipo).didascalia));
            st_.avanza(1);
            regola();
            iniziata = true;
        }
        st_.finePagina();
        st_.campo("R_CodiceRiga", r.Codice);
        // The description is printed before the type and figures, which therefore stand on its
        // last line while the code stands on the first.
        st_.multiriga("R_descrizione1", r.Descrizione);
        st_.campo("R_TIPO", r.Tipo);
        if (!r.Quantita.isZero())
            st_.campo("R_Quantita", soldi(r.Quantita), o_.MascheraQuantita);
        if (!r.Prezzo.isZero())
            st_.campo("R_Prezzo", soldi(r.Prezzo), o_.MascheraPrezzo);
        if (!r.Importo.isZero())
            st_.campo("R_Importo", soldi(r.Importo));
        st_.avanza(1);
    }

    void totale(const QString& didascalia, Money importo) {
        // Zero totals take no line, which also hides those of sections not chosen.
        if (importo.isZero())
            return;
        st_.finePagina();
        st_.campo("R_descrizione1", didascalia);
        st_.campo("R_Importo", soldi(importo));
        st_.avanza(1);
    }

    void movimentazione(const MovimentazioneCommessa& m) {
        for (const SezioneCommessa& sezione : m.sezioni) {
            bool iniziata = false;
            for (const GruppoRighe& g : sezione) {
                for (const RigaSituazioneCommessa& r : g.righe)
                    riga(iniziata, r);
                if (g.pianificato)
                    st_.finePagina();
                regola();
            }
        }
        st_.avanza(1 / 1.5);
        st_.finePagina();
        st_.campo("R_descrizione1", s("TOTALI"));
        st_.avanza(1);
        // Relies on the totals from TPrev to TUtil being numbered without gaps.
        for (int t = TPrev; t <= TUtil; ++t)
            totale(s(kDidascalieTotali[t]), m.totali[t]);
        // These two totals are filled only by the ledger reading of the newer system.
        if (!o_.VecchioSistema && o_.RegCont) {
            totale(s(kDidascalieTotali[TFtv]), m.totali[TFtv]);
            totale(s(kDidascalieTotali[TFta]), m.totali[TFta]);
        }
        totale(s(kDidascalieTotali[TDare]), m.totali[TDare]);
        totale(s(kDidascalieTotali[TAvere]), m.totali[TAvere]);
        totale(s("        Importo vendita previsto"), m.VenditaPrevista);
        totale(s(kDidascalieTotali[TFatt]), m.totali[TFatt]);
        totale(s("        Differenza da fatturare"), m.daFatturare());
    }

    void fineCommessa() {
        st_.linea(1, 192, 0.3);
        st_.avanza(1);
    }

private:
    void testata(Mpu& job) {
        job.Modello_StCampo(s("TITOLO"), titolo(o_));
        job.Modello_StCampo(s("descrizione1"), righeCommesse(o_));
        job.Modello_StCampo(s("descrizione2"), righeConsegna(o_));
        job.Modello_StCampo(s("descrizione3"), righeMovimenti(o_));
        // Gives the range alone, since the categories and groups have their own field,
        // descrizione10.
        QString prodotti =
            o_.prodotti.Tutti ? s("tutti i prodotti") : s("da prodotto ") + o_.prodotti.Da + s(" a ") + o_.prodotti.A;
        if (o_.Raggruppa)
            prodotti += s(" (raggruppo movimentazione)");
        job.Modello_StCampo(s("descrizione4"), prodotti);
        if (o_.prodotti.filtraGruppi())
            job.Modello_StCampo(s("descrizione10"), o_.prodotti.descrizioneGruppi());
        const bool scelte[] = {o_.Previsioni, o_.Arrivato, o_.Utilizzato, o_.RegCont, o_.Fatture};
        // Each section has a fixed field, descrizione5 to descrizione9: the third, at index 2,
        // goes to descrizione7. One not chosen leaves its field unprinted instead of moving the
        // others up.
        for (int i = 0; i < 5; ++i)
            if (scelte[i])
                job.Modello_StCampo(QStringLiteral("descrizione%1").arg(5 + i), s(kSezioni[i]));
    }

    const OpzioniSituazioneCommesse& o_;
    CorniceStampa st_;
};

} // namespace

std::vector<TestataCommessa> LeggeCommesse(Globale&, Mdb& db, const OpzioniSituazioneCommesse& o) {
    // A missing date gets a substitute on both sides, here for the filter and below for the
    // column, because a comparison with NULL would drop the job.
    const auto giorno = [](const QDate& d) { return (d.isValid() ? d : Globale::Dt010180()).toString(Qt::ISODate); };
    const auto data = [](const char* campo) {
        // Only the day part is compared. As text, "2024-02-10 08:00" is greater than "2024-02-10"
        // and would fall outside a range ending that day.
        return QStringLiteral("COALESCE(substr(c.%1, 1, 10), '1980-01-01')").arg(QLatin1String(campo));
    };
    // The order follows the placeholders: customer, job number, delivery date, job date.
    QVariantList par{o.DaCliente,        o.ACliente,        o.DaCommessa,   o.ACommessa,
                     giorno(o.DaDtCons), giorno(o.ADtCons), giorno(o.DaDt), giorno(o.ADt)};
    // The left joins keep jobs whose customer or state has no record. A job without a customer
    // counts as an empty code, so it passes only when the lower customer bound is empty.
    QString sql = s("SELECT c.*, k.RagSoc1 AS RagSocCliente, t.Descrizione AS DescrStato FROM Commesse c LEFT JOIN "
                    "Clienti k ON k.Cod = c.Cliente LEFT JOIN StatoCommesse t ON t.Cod = c.Stato WHERE "
                    "COALESCE(c.Cliente, '') >= ? AND COALESCE(c.Cliente, '') <= ? AND c.NumDoc >= ? AND c.NumDoc <= "
                    "? AND ") +
                  data("DtCons") + s(" >= ? AND ") + data("DtCons") + s(" <= ? AND ") + data("Dt") + s(" >= ? AND ") +
                  data("Dt") + s(" <= ?");
    if (!o.Stato.isEmpty()) {
        sql += s(" AND c.Stato = ?");
        // Appended last, because its placeholder is the last in the text.
        par << o.Stato;
    }
    std::vector<TestataCommessa> out;
    auto rs = db.OpenRecordSet(sql + s(" ORDER BY c.NumDoc"), par, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        TestataCommessa c;
        c.NumDoc = rs->value(s("NumDoc")).toInt();
        c.Dt = orders::dataDb(rs->value(s("Dt")));
        c.DtCons = orders::dataDb(rs->value(s("DtCons")));
        c.Cliente = orders::testoDb(rs->value(s("Cliente")));
        c.RagSoc1 = orders::testoDb(rs->value(s("RagSocCliente")));
        c.Stato = orders::testoDb(rs->value(s("Stato")));
        c.DescrStato = orders::testoDb(rs->value(s("DescrStato")));
        c.RifInt = orders::testoDb(rs->value(s("RifInt")));
        c.SNmod = orders::testoDb(rs->value(s("SNmod")));
        c.DescrInt = orders::testoDb(rs->value(s("DescrInt")));
        c.Note = orders::testoDb(rs->value(s("Note")));
        c.Riferim = orders::testoDb(rs->value(s("Riferim")));
        c.DescrFatt = orders::testoDb(rs->value(s("DescrFatt")));
        c.Q = rs->value(s("Q")).toInt();
        c.Prezzo = orders::soldiDb(rs->value(s("Prezzo")));
        out.push_back(std::move(c));
    }
    rs->mClose();
    return out;
}

MovimentazioneCommessa LeggeMovimentazioneCommessa(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o,
                                                   const TestataCommessa& c) {
    return Lettura(ge, db, o, c).leggi();
}

// Returns false when the template cannot be opened. With no job selected it still returns true,
// after printing the first page top alone.
bool StampaSituazioneCommesse(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o, Mpu& job) {
    StampaCommesse st(ge, o, job);
    if (!st.apri())
        return false;
    bool prima = true;
    for (const TestataCommessa& c : LeggeCommesse(ge, db, o)) {
        // apri has already printed the first page top, so the page change comes before every job
        // but the first.
        if (!prima && o.SaltoPagina)
            st.nuovaPagina();
        prima = false;
        st.commessa(c);
        st.movimentazione(LeggeMovimentazioneCommessa(ge, db, o, c));
        st.fineCommessa();
    }
    return true;
}

void EsportaSituazioneCommesse(Globale& ge, Mdb& db, const OpzioniSituazioneCommesse& o, XlsCls& foglio) {
    // The date and the title are kept apart by a blank.
    QString prima = ge.DittaCorrente + s(" data ") + dataTesto(QDate::currentDate()) + s(" COMMESSE");
    if (!o.Stato.isEmpty())
        prima += s(" IN STATO ") + o.Stato + u' ' + o.DescrStato;
    QStringList t{prima, s(" da cliente ") + o.DaCliente + s(" a ") + o.ACliente, righeCommesse(o), righeConsegna(o),
                  righeMovimenti(o)};
    if (o.Raggruppa)
        t << s("(movimentazione raggruppata)");
    // testo() includes the category and group filter; with a range the two are written on separate
    // lines, the second empty when no filter is set.
    if (o.prodotti.Tutti)
        t << o.prodotti.testo();
    else
        t << s("da prodotto ") + o.prodotti.Da + s(" a ") + o.prodotti.A << o.prodotti.descrizioneGruppi();
    t << sezioniScelte(o);
    // The whole heading goes into one cell, its lines joined by line feeds.
    foglio.ScriveCella(1, t.join(u'\n'), false, true);
    for (int i = 0; i < 11; ++i)
        foglio.FineRiga();
    const char* intestazioni[] = {"commessa", "stato",       "riferimento",  "cliente",     "ragione soc",
                                  "PRODOTTO", "DESCRIZIONE", "QUANTITA",     "PREZZO",      "previsione",
                                  "ordine",   "arrivato p",  "utilizzato p", "arrivato fp", "utilizzato fp",
                                  "fat_ven",  "fat_acq",     "dare",         "avere",       "fatture"};
    // Nine fixed columns, then one per total from column 10 in the order of TotaleCommessa. With
    // totals only, the four detail headings are left blank but keep their columns.
    for (int i = 0; i < 20; ++i)
        foglio.ScriveCella(i + 1, o.SoloTotali && i >= 5 && i <= 8 ? QString() : s(intestazioni[i]));
    foglio.FineRiga();

    for (const TestataCommessa& c : LeggeCommesse(ge, db, o)) {
        foglio.ScriveCella(1, c.NumDoc);
        foglio.ScriveCella(2, c.Stato + u' ' + c.DescrStato);
        foglio.ScriveCella(3, c.RifInt);
        foglio.ScriveCella(4, c.Cliente);
        foglio.ScriveCella(5, c.RagSoc1);
        // With details the job has a row of its own; with totals only, the row stays open and the
        // totals follow on it.
        if (!o.SoloTotali)
            foglio.FineRiga();
        const MovimentazioneCommessa m = LeggeMovimentazioneCommessa(ge, db, o, c);
        if (!o.SoloTotali)
            for (const SezioneCommessa& sezione : m.sezioni)
                for (const GruppoRighe& g : sezione)
                    for (const RigaSituazioneCommessa& r : g.righe) {
                        foglio.ScriveCella(6, r.Codice);
                        foglio.ScriveCella(7, r.Descrizione);
                        foglio.ScriveCella(8, cifra(r.Quantita));
                        foglio.ScriveCella(9, cifra(r.Prezzo));
                        // The amount falls in the column of its total: "Util p" and "Util p*" both
                        // go to column 13, "utilizzato p".
                        foglio.ScriveCella(10 + tipoDi(r.Tipo).totale, cifra(r.Importo));
                        foglio.FineRiga();
                    }
        foglio.ScriveCella(7, s("totali commessa ") + QString::number(c.NumDoc));
        for (int i = 0; i < NumeroTotali; ++i)
            foglio.ScriveCella(10 + i, cifra(m.totali[i]));
        foglio.FineRiga();
        // A blank row separates the jobs when their details are listed.
        if (!o.SoloTotali)
            foglio.FineRiga();
    }
}

} // namespace status
