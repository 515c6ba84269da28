/*
 * Prints a separate VAT register, or the settlement of a period, as fixed-width text and, once the
 * user confirms, stores it as final together with its accounting entries. Pagine writes the lines,
 * the page headings and the page numbers; the free functions decide the order of steps. A register
 * run rewrites the totals in TotaliIva, which RegistriChiusura later reads to find the registers
 * to settle, so it has to run before StampaChiusuraSeparata on the same Liquidazione. That object
 * carries the period, the register list and the VAT amounts from step to step. Both runs hold a
 * ledger::Scrittura while they work and commit through it.
 */
#include "Contabilita/vatregisters/StampaRegistriSeparati.h"

#include "Contabilita/journal/StampaGiornale.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

#include <algorithm>
#include <optional>

namespace vatregisters {

namespace {

using platform::s;

// The entries these runs post are told apart from the single register's.
constexpr Liquidazione::Origini kOrigini{44, 43};

// The output's own page numbers and bottom margin are switched off because Pagine::intesta decides
// where a page ends and which number it bears.
void apre(Mpu& st, const OpzioniStampa& o, const QString& indice) {
    st.setNumerazionePagine(false);
    st.setMargineInferiore(0);
    st.Apri(o.XTar, 0);
    st.PdfIndice(indice, true);
}

QString trattini(int n) {
    return QString(n, u'-');
}

// The fixed-width lines of a separate register's print: every line is a text picture, preceded by the page routine,
// which starts a new page with its heading when the page is full and numbers the pages when they are headed.
class Pagine {
public:
    // Only Dettaglio changes what intesta writes, adding the register's box and column titles; the
    // other two get the same plain heading.
    enum Modo { Dettaglio = 1, Totali = 2, Chiusura = 3 };

    // The options are kept by reference and have to outlive this object; the title is held as a
    // value.
    Pagine(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o, QString titolo)
        : ge_(ge), db_(db), liq_(liq), st_(st), o_(o), titolo_(std::move(titolo)), pagina_(o.NPag) {}

    // This is the next number to print, not the last one printed. Starting from 5, three headed
    // pages bear 5, 6 and 7 and this gives 8, the value the final runs store. Without headings it
    // stays at the starting number.
    int Pagina() const { return pagina_; }
    // The register whose rows the detail heading describes.
    void setRegistro(const RegistroRun* r) { registro_ = r; }

    // One line: the page routine, then the picture with its values, at the current position.
    void riga(Modo modo, const QString& figura, const QVariantList& valori = {}) {
        // The heading has to come before the values are loaded: intesta fills the same numbered
        // slots from 1 up, and would overwrite those of this line.
        intesta(modo);
        for (int k = 0; k < valori.size(); ++k)
            st_.ValoreCampo(k + 1, valori[k]);
        st_.MPUVP(shell::EuroLire::FormatoEuroLire(ge_, figura));
    }

    void intesta(Modo modo) {
        if (st_.SuVideo())
            return;
        // Position 0 means a page not yet begun, which needs its heading at once; this also covers
        // a NewPage made by other methods, which write no heading themselves. Further down, a new
        // page starts only within 12 of the bottom: with a height of 280, a line at 267 still goes
        // on this page and one at 268 on the next.
        const double y = st_.Y();
        if (y != 0) {
            if (y < st_.ScaleHeight() - 12)
                return;
            st_.NewPage();
        }
        if (o_.Intesto) {
            auto ini = [&](const char* k) { return ge_.readinifile(s("config"), s(k), ge_.dbx); };
            st_.LpFont(12);
            st_.MPUVP(ini("ragsoc1") + u' ' + ini("ragsoc2"));
            st_.MPUVP(ini("indirizzo") + u' ' + ini("localita"));
            st_.MPUVP(s("Partita IVA") + ini("piva"));
            st_.LpFont(10);
            st_.ValoreCampo(1, titolo_);
            st_.ValoreCampo(2, QString::number(o_.AnnoPagine));
            st_.ValoreCampo(3, QString::number(pagina_));
            st_.MPUVP(s("         REGISTRO IVA: $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno/pag. $$$$/$$$$$$"));
            st_.MPUVP(QString());
            ++pagina_;
        } else {
            // Without a heading, eight blank lines keep the top of the page free and the page
            // number does not advance.
            st_.LpFont(17);
            for (int k = 0; k < 8; ++k)
                st_.MPUVP(QString());
        }
        // Every new page ends its heading in this font, whatever was set before, so a caller that
        // uses another one must set it again after each line.
        st_.LpFont(17);
        // The settlement never sets a register, so registro_ is null there and the heading ends
        // here.
        if (modo != Dettaglio || !registro_)
            return;
        const RegistroRun& r = *registro_;
        st_.ValoreCampo(1, ge_.DittaCorrente);
        st_.ValoreCampo(2, ge_.Anno);
        st_.MPUVP(QString(75, u' ') + s("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ anno ####,"));
        st_.MPUVP(trattini(120));
        const QVariantList testa{r.Cod, r.Descrizione, r.DaNProt, r.AaNprot, liq_.Periodo(), liq_.ScrittaPeriodo()};
        for (int k = 0; k < testa.size(); ++k)
            st_.ValoreCampo(k + 1, testa[k]);
        st_.MPUVP(s("| REGISTRO IVA $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$   da N.PROT. ######, a ######,  Periodo $$ "
                    "$$$$$$$$$$$$$$$$$$$$$$$$$|"));
        st_.MPUVP(trattini(120));
        // Receipts registers have a single column titled as an amount, with the VAT title left
        // blank; the others name taxable amount and VAT. Both titles must keep the column widths
        // of kSeparatore.
        st_.MPUVP(r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione
                      ? s("| dt.reg.| conto / riferimenti fattura                |N.PROT.|        importo |           "
                          "     |c.iva  % IVA          |")
                      : s("| dt.reg.| conto / riferimenti fattura                |N.PROT.|     imponibile |           "
                          " iva |c.iva  % IVA          |"));
        st_.MPUVP(kSeparatore);
    }

    // The entries of the register's protocol range, one group of lines each.
    void dettaglio(const RegistroRun& r, const Avvisi& avvisa) {
        struct Riga {
            QString descrizione, codIva;
            Money imponibile, iva;
        };
        // All the movement rows of the range are read once and grouped by protocol, so the loop
        // below needs no query for each number. Inside a group they keep the query's order, by
        // document and position.
        QHash<qint32, std::vector<Riga>> righe;
        auto rs = db_.OpenRecordSet(s("SELECT a.NProt AS NProt, m.Descrizione AS Descrizione, m.Imponibile AS "
                                      "Imponibile, m.Iva AS Iva, m.IvaInd AS IvaInd, m.CodIva AS CodIva FROM Movimenti "
                                      "m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc WHERE m.TIPORIGA = "
                                      "3 AND a.Anno = ? AND a.Riva = ? AND a.NProt >= ? AND a.NProt <= ? ORDER BY "
                                      "a.NProt, m.NumDoc, m.Posi"),
                                    {ge_.Anno, r.Cod, r.DaNProt, r.AaNprot}, true);
        // The deductible and the non-deductible VAT are added together: the detail shows the whole
        // tax of the invoice, and only the totals block separates the two.
        for (; !rs->Eof(); rs->MoveNext())
            righe[rs->value(s("NProt")).toInt()].push_back(
                {rs->value(s("Descrizione")).toString(), rs->value(s("CodIva")).toString(),
                 ledger::ValoreImporto(rs->value(s("Imponibile"))),
                 ledger::ValoreImporto(rs->value(s("Iva"))) + ledger::ValoreImporto(rs->value(s("IvaInd")))});
        rs->mClose();
        auto testate = db_.OpenRecordSet(s("SELECT NProt, Dt, Conto, CFP FROM Articoli WHERE Anno = ? AND Riva = ? AND "
                                           "NProt >= ? AND NProt <= ? ORDER BY NProt"),
                                         {ge_.Anno, r.Cod, r.DaNProt, r.AaNprot}, true);
        // The loop goes through the numbers, not the records, so that gaps are noticed. With
        // articles 10 and 12 in the range 10 to 12, number 11 finds the cursor already on 12,
        // gives the warning and leaves the cursor there for the next turn.
        for (qint32 n = r.DaNProt; n <= r.AaNprot; ++n) {
            while (!testate->Eof() && testate->value(s("NProt")).toInt() < n)
                testate->MoveNext();
            if (testate->Eof() || testate->value(s("NProt")).toInt() != n) {
                avvisa(s("manca articolo relativo al n.protocollo ") + QString::number(n));
                continue;
            }
            const auto linee = righe.value(n);
            // An article without VAT rows is reported and skipped, which also guarantees that
            // linee.back() below has an element.
            if (linee.empty()) {
                avvisa(s("manca movimento relativo al n.protocollo ") + QString::number(n));
                continue;
            }
            const QString conto = testate->value(s("Conto")).toString();
            const QString cfp = testate->value(s("CFP")).toString();
            // The account code is looked up together with its CFP, as the article holds both.
            auto nome = [&](const char* campo) {
                return ge_.RicTabN(db_, s("ContiClientiFornitori"), s("Cod"), conto, s(campo), s("CFP"), cfp)
                    .toString();
            };
            const QString nome1 = nome("Descrizione"), nome2 = nome("Descrizione2");
            st_.PdfIndice(s("n.") + QString::number(n), false);
            Money totale;
            int k = 0;
            // The first row carries date, account, name and protocol, the second row the second
            // part of the name, and later rows only amounts and VAT code.
            for (const Riga& l : linee) {
                const QString descrIva =
                    ge_.RicTabN(db_, s("CodiciIva"), s("Cod"), l.codIva, s("Descrizione")).toString();
                if (k == 0)
                    riga(Dettaglio,
                         s("|$$$$$$$$|$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|######,|çççççççççççççççç|ççççççççççç"
                           "ççççç|$$$$ $$$$$$$$$$$$$$$$$|"),
                         {testate->value(s("Dt")).toDate().toString(s("dd/MM/yy")), conto, nome1, n,
                          QVariant::fromValue(l.imponibile), QVariant::fromValue(l.iva), l.codIva, descrIva});
                else
                    riga(Dettaglio,
                         s("|        |         $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$     |       |çççççççççççççççç|ççççççççççç"
                           "ççççç|$$$$ $$$$$$$$$$$$$$$$$|"),
                         {k == 1 ? nome2 : QString(), QVariant::fromValue(l.imponibile), QVariant::fromValue(l.iva),
                          l.codIva, descrIva});
                ++k;
                totale += l.imponibile + l.iva;
            }
            // With a single VAT row there was no second row to hold the rest of the name, so it
            // gets a line of its own.
            if (k == 1 && !nome2.isEmpty())
                riga(Dettaglio,
                     s("|        |         $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|       |                |              "
                       "  |                      |"),
                     {nome2});
            // The closing line shows the description of the last row and the gross total: rows of
            // 100 + 22 and 50 + 5 give 177.
            riga(Dettaglio,
                 s("|        |         $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$     |       |                |                "
                   "|tot.ft ççççççççççççççç|"),
                 {linee.back().descrizione, QVariant::fromValue(totale)});
            // This kind of register gets a blank rule where the payment details can be filled in.
            if (r.Tipo == ledger::kRegParticolariClienti)
                riga(Dettaglio, s("|   estremi pagamento________________________________ |       |                |  "
                                  "              |                      |"));
            riga(Dettaglio, kSeparatore);
        }
        testate->mClose();
    }

    // The block of the register's VAT totals of the period; gives its VAT, rounded for the settlement.
    Money totali(const RegistroRun& r, const Avvisi& avvisa) {
        // The order by code puts the row with an empty code first: it holds the period, the year
        // and the protocol range, and the rows after it hold one VAT code each.
        auto rs =
            db_.OpenRecordSet(s("SELECT CodIva, Periodo, Anno, DaNProt, AaNprot, Imponibile, Iva, IvaInd FROM "
                                "TotaliIva WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ? AND CodIva <> 'ZCOR' "
                                "ORDER BY CodIva"),
                              {ge_.Anno, r.Cod, liq_.Periodo()}, true);
        // A register without totals for the period prints nothing and counts as zero, without a
        // warning.
        if (rs->Eof()) {
            rs->mClose();
            return {};
        }
        // If the first row has a code, the summary row is absent and the heading cannot be filled,
        // so the block is given up with a warning and counts as zero.
        if (!rs->value(s("CodIva")).toString().isEmpty()) {
            rs->mClose();
            avvisa(s("errore su lettura totali iva"));
            return {};
        }
        // Starting a new page when less than 35 is left keeps the block's heading together with
        // its first rows; longer blocks go on over the page through riga.
        if (!st_.SuVideo() && st_.Y() > st_.ScaleHeight() - 35)
            st_.NewPage();
        const QString linea = trattini(101);
        riga(Totali, linea);
        riga(Totali,
             s("| TOTALI IVA del PERIODO $$ $$$$$$$$$$$$$$$$$$$$$$$$$                                anno ####,     |"),
             {liq_.Periodo(), rs->value(s("Periodo")), rs->value(s("Anno"))});
        riga(Totali,
             s("| REGISTRO IVA $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$   da N.PROT. ######, a ######,                   |"),
             {r.Cod, r.Descrizione, rs->value(s("DaNProt")), rs->value(s("AaNprot"))});
        riga(Totali, linea);
        riga(Totali, s("|cod.iva                            |    imponibile |           iva |  iva non detr.|        "
                       "totale |"));
        riga(Totali, s("|                                   |               |               |               |        "
                       "       |"));
        Money imponibile, iva, ivaInd;
        // The first MoveNext steps over the summary row. The totals are added up again from the
        // rows printed, so the last line agrees with those above it.
        for (rs->MoveNext(); !rs->Eof(); rs->MoveNext()) {
            const Money i = ledger::ValoreImporto(rs->value(s("Imponibile")));
            const Money v = ledger::ValoreImporto(rs->value(s("Iva")));
            const Money n = ledger::ValoreImporto(rs->value(s("IvaInd")));
            const QString cod = rs->value(s("CodIva")).toString();
            riga(Totali,
                 s("|$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$ "
                   "|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|"),
                 {cod, ge_.RicTabN(db_, s("CodiciIva"), s("Cod"), cod, s("Descrizione")), QVariant::fromValue(i),
                  QVariant::fromValue(v), QVariant::fromValue(n), QVariant::fromValue(i + v + n)});
            imponibile += i;
            iva += v;
            ivaInd += n;
        }
        rs->mClose();
        riga(Totali, linea);
        riga(Totali,
             s("|                  totali           |ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|"),
             {QVariant::fromValue(imponibile), QVariant::fromValue(iva), QVariant::fromValue(ivaInd),
              QVariant::fromValue(imponibile + iva + ivaInd)});
        riga(Totali, linea);
        riga(Totali, QString());
        if (ge_.Euro)
            return ledger::Creamov::Arrotonda(iva, 2, 3);
        // Lire are rounded to the thousand on the absolute value, and the sign is put back
        // afterwards, so debit and credit round alike. Decimals are dropped first and an exact
        // half goes down: 1500 gives 1000, 1501 gives 2000 and -1501 gives -2000.
        const Money a = iva < Money() ? -iva : iva;
        const Money mille = Money::fromUnits(((a.raw() / Money::Scale) + 499) / 1000 * 1000);
        return iva < Money() ? -mille : mille;
    }

    // The takings of a receipts register shared out over the purchases for resale, written to its totals.
    void ventilazione(const RegistroRun& r, const Liquidazione::Ventilazione& v) {
        Liquidazione::QuoteVentilazione quote;
        // One call both shares out the takings and fills quote with the coefficients used, so the
        // figures printed here are those applied. It has to come before totali, which reads the
        // totals afterwards.
        liq_.VentilazioneCorrispettivi(r, v, &quote);
        riga(Totali, QString());
        riga(Totali,
             s("Ventilazione dei corrispettivi in base a çççççççççççççççç di acquisti destinati alla rivendita"),
             {QVariant::fromValue(quote.Totale)});
        riga(Totali, s("annotati sul registro $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ fino al n. prot. ######,"),
             {v.RivaVentil, ge_.RicTabN(db_, s("RegistriIva"), s("Cod"), v.RivaVentil, s("Descrizione")),
              v.VentilAaNprot});
        riga(Totali, s("        Calcolo coefficienti di ripartizione:"));
        riga(Totali, s("cod.iva                                   importo % ripartizione"));
        for (const auto& q : quote.Quote)
            riga(Totali, s("$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ççççççççççççççç   ###,#####"),
                 {q.Cod, q.Descrizione, QVariant::fromValue(q.Lordo), q.Percentuale});
        riga(Totali, QString());
    }

    // The settlement's calculation, from what the settlement page worked out.
    void calcolo(const RisultatoLiquidazione& res, const DatiLiquidazione& d) {
        const QString testaPeriodo = s("CHIUSURA IVA $$ $$$$$$$$$$$$$$$$$$$$$$$$$ ");
        if (o_.SaltoCartaVersamento)
            st_.NewPage();
        // When less than 100 is left, the calculation moves to a new page so that it is not split,
        // and the period's title is repeated there.
        if (!st_.SuVideo() && st_.Y() > st_.ScaleHeight() - 100) {
            st_.NewPage();
            riga(Chiusura, testaPeriodo, {liq_.Periodo(), liq_.ScrittaPeriodo()});
        }
        st_.LpFont(10);
        // The description is padded or cut to exactly 31 characters, so the amounts and the right
        // border stay in column whatever its length. The font is set again after the line because
        // a page heading written by riga leaves it at 17.
        auto voce = [&](const QString& descrizione, Money importo) {
            riga(Chiusura,
                 s("|                     ") + descrizione.leftJustified(31, u' ', true) + s("çççççççççççççççç|"),
                 {QVariant::fromValue(importo)});
            st_.LpFont(10);
        };
        const QString linea = trattini(70);
        riga(Chiusura, linea);
        st_.LpFont(10);
        riga(Chiusura, s("|                Calcolo del Versamento/Credito                      |"));
        st_.LpFont(10);
        // The previous credit is shown with its sign reversed, as it lowers the amount due.
        voce(s("CREDITO PRECEDENTE"), -d.CreditoPrec);
        // PiuMeno is the sign with which a register enters the settlement: VAT of 500 with -1 is
        // printed as -500, and a register with 0 is not listed.
        for (const RegistroRun& r : liq_.Registri())
            if (r.PiuMeno != 0) {
                riga(Chiusura, s("|                $$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ çççççççççççççççç|"),
                     {r.Cod, r.Descrizione, QVariant::fromValue(r.IvaRegistro * r.PiuMeno)});
                st_.LpFont(10);
            }
        // The second amount is printed under a fixed label, not under its own description; the
        // first uses the description it came with. Zero amounts are left out.
        for (int k = 0; k < 2; ++k)
            if (!d.ImpPiu[k].isZero())
                voce(k == 1 ? s("RIPORTO LIQUID. PRECEDENTE") : d.ImpPiuDescr[k], d.ImpPiu[k]);
        riga(Chiusura, linea);
        st_.LpFont(10);
        // Zero counts as a credit, so the payment lines and the interest appear only for an amount
        // really due.
        if (res.ImpVersamento <= Money()) {
            voce(s("CREDITO"), res.ImpVersamento);
        } else {
            if (!d.Interessi.isZero()) {
                // The payment already includes the interest, which is taken off to show the VAT
                // alone: a payment of 1010 with interest of 10 prints 1000, then 10, then 1010.
                voce(s("IVA A DEBITO"), res.ImpVersamento - res.ImpInteressi);
                riga(Chiusura, s("|                     Interessi ###,### %            çççççççççççççççç|"),
                     {QVariant::fromValue(d.Interessi), QVariant::fromValue(res.ImpInteressi)});
                st_.LpFont(10);
            }
            voce(s("VERSAMENTO"), res.ImpVersamento);
            // An amount to carry forward means the payment is below the minimum; the note tells
            // the reader that it joins the next one.
            if (!res.DaRiportare.isZero()) {
                riga(Chiusura, s("| ") +
                                   (ge_.Euro ? s("importo inferiore a € 25.82") : s("importo inferiore a L. 50.000")) +
                                   s(": da aggiungere al prossimo versamento"));
                st_.LpFont(10);
            }
        }
        st_.MPUVP(linea);
    }

    // The first line written here finds the position at 0, so it also brings the heading of the
    // first page.
    void apertura() {
        riga(Chiusura, s("                                               $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ anno ####,"),
             {ge_.DittaCorrente, ge_.Anno});
        riga(Chiusura, QString());
        riga(Chiusura, s("CHIUSURA IVA $$ $$$$$$$$$$$$$$$$$$$$$$$$$ "), {liq_.Periodo(), liq_.ScrittaPeriodo()});
        riga(Chiusura, QString());
    }

private:
    // Inner widths 8, 44, 7, 16, 16 and 22 with seven bars make 120 characters, the length of the
    // dashed lines in the heading. The detail pictures must keep the same widths.
    static inline const QString kSeparatore = QStringLiteral(
        "|--------|--------------------------------------------|-------|----------------|----------------|--------"
        "--------------|");

    Globale& ge_;
    Mdb& db_;
    Liquidazione& liq_;
    Mpu& st_;
    const OpzioniStampa& o_;
    QString titolo_;
    int pagina_;
    // Not owned: it points into the register list of the Liquidazione, which must not be replaced
    // while the detail is printed.
    const RegistroRun* registro_ = nullptr;
};

} // namespace

Esito ControllaRegistroSeparato(Liquidazione& liq, const RegistroDaStampare& d, const OpzioniStampa& o) {
    // An empty code is not looked up at all; it ends in the same refusal as a code that finds no
    // register.
    const std::vector<RegistroRun> r = d.Riva.isEmpty() ? std::vector<RegistroRun>{} : liq.LeggeRegistri(d.Riva);
    if (r.empty())
        return Rifiuto{s("impostare registro iva")};
    if (r.front().Tipo == ledger::kRegVentilazione && o.Ventilazione.RivaVentil.isEmpty())
        return Rifiuto{s("impostare registro iva acquisti destinati alla rivendita")};
    return std::nullopt;
}

EsitoStampa StampaRegistroSeparato(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const RegistroDaStampare& d, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi) {
    // Repeated here although the window has already asked, because front() below needs a register
    // that exists.
    if (Esito e = ControllaRegistroSeparato(liq, d, o)) {
        chi.avvisa(e->messaggio);
        return EsitoStampa::NonEseguita;
    }
    // The screen preview is for checking only: its lines are not the register's layout, and it is never final.
    if (st.SuVideo() && liq.Periodo() != ledger::kPeriodoAnnuale)
        chi.avvisa(s("la stampa su 'video' dell iva non è formattata e serve solo per controllo"));
    RegistroRun registro = liq.LeggeRegistri(d.Riva).front();
    // The range and the accounts chosen in the window replace the stored ones for this run. The
    // VAT account is replaced only when one was given; otherwise the register's own stays.
    registro.DaNProt = d.DaNProt;
    registro.AaNprot = d.AaNProt;
    registro.CauGiroCorrisp = d.CauGiroCorrisp;
    registro.ContoRicaviCorrisp = d.ContoRicaviCorrisp;
    if (!d.ContoIvaVendite.isEmpty())
        registro.Conto = d.ContoIvaVendite;
    liq.Registri() = {registro};
    liq.setOrigini(kOrigini);
    // Taken after the list is set, so that what liq works out on its list is seen through run.
    // Replacing or growing the list later would leave the reference dangling.
    RegistroRun& run = liq.Registri().front();
    // The journal's gate before anything is written, as every save of a registration takes it: saves wait for the
    // run, nothing is registered between the range read here and the commit, and the entries are numbered and
    // written through it. The totals every print rewrites and the final marks are committed together, or the totals
    // alone.
    ledger::Scrittura porta(ge, db);
    if (!porta.aperta())
        return EsitoStampa::NonEseguita;
    apre(st, o, s("N.Protocollo"));

    liq.EstendeIntervalli();
    // A copy, as the caller's options are const. stampa keeps a reference to it, so it has to live
    // as long as the printing does.
    OpzioniStampa separata = o;
    separata.Ventilazione.Separato = true;
    Pagine stampa(ge, db, liq, st, separata, run.Descrizione);
    stampa.setRegistro(&run);
    if (!o.SoloTotali)
        stampa.dettaglio(run, chi.avvisa);
    // The totals are worked out, and for a ventilation register shared out, before stampa.totali
    // reads them back; in another order the print would show the figures of an earlier run.
    liq.CalcoloTotaliIvaPeriodo(run, false);
    liq.CalcoloTotaliIvaPeriodo(run, true);
    if (run.Tipo == ledger::kRegVentilazione)
        stampa.ventilazione(run, separata.Ventilazione);
    // With totals only there is no detail to separate them from, and the page break would leave an
    // empty sheet.
    if (!o.SoloTotali && o.SaltoCartaTotaliIva)
        st.NewPage();
    run.IvaRegistro = stampa.totali(run, chi.avvisa);
    st.EndDoc();

    const bool periodo = liq.Periodo() != ledger::kPeriodoAnnuale;
    // A registration of a later period in the range would be marked final with this period's totals.
    if (!liq.AmmessiFuoriPeriodo(chi.avvisa)) {
        porta.commit();
        return EsitoStampa::Prova;
    }
    // The conditions are tried from left to right, so the question is put only when a final print
    // is possible: not for the annual period, not for totals alone, and only on an output that
    // allows it.
    if (!periodo || o.SoloTotali || !journal::StampaGiornale::DefinitivaAmmessa(st) ||
        !chi.chiede(s("STAMPA DEFINITIVA ?"))) {
        porta.commit();
        return periodo ? EsitoStampa::Prova : EsitoStampa::Annuale;
    }
    // The receipts entry makes sense only for the two receipts types; for any other register the
    // request is dropped silently. The Erario entry is switched off in the copy because it belongs
    // to the settlement run.
    const bool giro = r.Giro && (run.Tipo == ledger::kRegCorrispettivi || run.Tipo == ledger::kRegVentilazione);
    OpzioniRegistrazioni soloGiro = r;
    soloGiro.Erario = false;
    soloGiro.Giro = giro;
    // A refused final store keeps the totals just printed, not final.
    if (giro && !chi.dataAmmessa(r.DtReg)) {
        porta.commit();
        return EsitoStampa::Prova;
    }
    // The second check runs only when the first finds nothing, and e then holds whichever refusal
    // came up.
    if (Esito e = liq.ControllaRegistrazioni(soloGiro, {}); e || (e = liq.ControllaIntervalli())) {
        chi.avvisa(e->messaggio);
        porta.commit();
        return EsitoStampa::Prova;
    }
    if (!liq.AnnoAmmesso(porta, soloGiro, true, false, chi.chiede)) {
        porta.commit();
        return EsitoStampa::Prova;
    }
    // The messages are collected and shown after the commit, so the run does not hold the journal
    // while the user reads them.
    const QStringList messaggi = liq.MemorizzaRegistro(run, soloGiro);
    // The key joins year and register code, for example "Riva2024A1", so each register has its own
    // page sequence for the year. It is stored before the commit, together with the final marks.
    MemorizzaPagina(db, s("Riva") + QString::number(o.AnnoPagine) + run.Cod, stampa.Pagina());
    if (chi.primaDelCommit)
        chi.primaDelCommit();
    porta.commit();
    for (const QString& m : messaggi)
        chi.avvisa(m);
    return EsitoStampa::Definitiva;
}

Esito RegistriChiusura(Globale& ge, Mdb& db, Liquidazione& liq, bool& completa, const Avvisi& avvisa) {
    // Starts true and can only be turned off: by a register not yet final, or by one with entries
    // in the period but no printed totals.
    completa = true;
    // These registers carry no deferred VAT collected in the period: the single register settles it.
    if (Esito e = liq.ControllaDifferita())
        return e;
    std::vector<RegistroRun> registri;
    // The rows with an empty code are the summaries, one for each register printed in the period,
    // and they give the protocol range that was printed.
    auto rs = db.OpenRecordSet(s("SELECT Riva, DaNProt, AaNprot, Definitivo FROM TotaliIva WHERE Anno = ? AND "
                                 "MeseTrimestre = ? AND COALESCE(CodIva, '') = '' ORDER BY Riva"),
                               {ge.Anno, liq.Periodo()}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::vector<RegistroRun> r = liq.LeggeRegistri(rs->value(s("Riva")).toString());
        // Totals whose register can no longer be read are passed over and do not enter the
        // settlement.
        if (r.empty())
            continue;
        registri.push_back(r.front());
        registri.back().DaNProt = rs->value(s("DaNProt")).toInt();
        registri.back().AaNprot = rs->value(s("AaNprot")).toInt();
        completa = completa && rs->value(s("Definitivo")).toBool();
    }
    rs->mClose();
    if (registri.empty())
        return Rifiuto{s("nessun registro stampato")};
    // A register with entries of the period that was never printed would be settled as 0.
    auto altri = db.OpenRecordSet(s("SELECT DISTINCT Riva FROM Articoli WHERE Anno = ? AND Riva <> '' AND "
                                    "CAST(strftime('%m', Dt) AS INTEGER) BETWEEN ? AND ?"),
                                  {ge.Anno, liq.MeseIniziale(), liq.MeseFinale()}, true);
    for (; !altri->Eof(); altri->MoveNext()) {
        const QString riva = altri->value(s("Riva")).toString();
        // Codes are compared without regard to case, so "a1" in an article matches the register
        // "A1" already listed.
        if (std::none_of(registri.begin(), registri.end(),
                         [&](const RegistroRun& r) { return r.Cod.compare(riva, Qt::CaseInsensitive) == 0; }))
            completa = false;
    }
    altri->mClose();
    liq.Registri() = registri;
    // This is a warning, not a refusal: the settlement can still be printed, and completa, handed
    // on by the caller, keeps StampaChiusuraSeparata from making it final.
    if (!completa)
        avvisa(s("non è stata confermata la stampa definitiva di tutti i registri iva: la chiusura può essere "
                 "stampata ma non può essere essere confermata come in definitiva"));
    return std::nullopt;
}

EsitoStampa StampaChiusuraSeparata(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const DatiLiquidazione& d, bool completa, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi) {
    const QString titolo = s("REGISTRO LIQUIDAZIONI IVA");
    // The journal's gate first, as every writer of entries takes it; the Erario entries are written through it.
    ledger::Scrittura porta(ge, db);
    if (!porta.aperta())
        return EsitoStampa::NonEseguita;
    apre(st, o, titolo + u' ' + liq.ScrittaPeriodo());

    liq.setOrigini(kOrigini);
    Pagine stampa(ge, db, liq, st, o, titolo);
    stampa.apertura();
    // The loop works by reference on liq's own list, since Calcola, called afterwards, needs the
    // VAT stored here. The deferred VAT is set to zero because these registers settle none.
    for (RegistroRun& registro : liq.Registri()) {
        registro.IvaRegistro = stampa.totali(registro, chi.avvisa);
        registro.IvaDifferita = Money();
    }
    // The amount the last settlement was too small to pay is added to this one, as the single register proposes it.
    DatiLiquidazione dati = d;
    // A carried amount that the caller has already given is respected; only a zero is replaced by
    // the one left over from the previous settlement.
    if (dati.ImpPiu[1].isZero()) {
        dati.ImpPiu[1] = liq.DaRiportarePrecedente();
        dati.ImpPiuDescr[1] = s("Importo liquidazione precedente inferiore al minimo");
    }
    const RisultatoLiquidazione res = liq.Calcola(dati);
    stampa.calcolo(res, dati);
    st.EndDoc();

    // The trial exits of this run leave without a commit, unlike those of the register print,
    // which have rewritten totals to keep.
    if (!completa || !journal::StampaGiornale::DefinitivaAmmessa(st))
        return EsitoStampa::Prova;
    OpzioniRegistrazioni soloErario = r;
    soloErario.Giro = false;
    // Under the run's lock: what another workstation stored meanwhile is seen here.
    if (Esito e = liq.ControllaDefinitiva(soloErario)) {
        chi.avvisa(e->messaggio);
        return EsitoStampa::Prova;
    }
    // Asked only after the checks on the final state, so the user does not confirm something that
    // would then be refused there.
    if (!chi.chiede(s("STAMPA DEFINITIVA ?\n(se definitiva l'eventuale credito iva verrà memorizzato e conteggiato "
                      "sulla prossima chusura)"))) {
        return EsitoStampa::Prova;
    }
    if ((r.Erario && !chi.dataAmmessa(r.DtReg)))
        return EsitoStampa::Prova;
    // The computed result is passed here, as the Erario entries take their amounts from it; the
    // register run, which has no settlement, passes an empty one.
    if (Esito e = liq.ControllaRegistrazioni(soloErario, res)) {
        chi.avvisa(e->messaggio);
        return EsitoStampa::Prova;
    }
    if (!liq.AnnoAmmesso(porta, soloErario, false, true, chi.chiede))
        return EsitoStampa::Prova;
    const QStringList messaggi = liq.MemorizzaChiusura(res, dati, soloErario);
    // The key holds only the year, so all the settlements of a year share one page sequence, and
    // the next one continues from the number stored here.
    MemorizzaPagina(db, s("ChiusIva") + QString::number(ge.Anno), stampa.Pagina());
    // The hook is optional and is called when everything is written but not yet committed.
    if (chi.primaDelCommit)
        chi.primaDelCommit();
    porta.commit();
    for (const QString& m : messaggi)
        chi.avvisa(m);
    return EsitoStampa::Definitiva;
}

} // namespace vatregisters
