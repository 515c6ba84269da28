/*
 * Prints the invoice list on a print job and hands back its totals. The options are turned into a
 * party query; for the parties it finds, the registered entries are read, then their lines, and
 * amounts flow from line to party total to grand total. When totals by VAT code are asked for, the
 * code table is loaded before the first party and printed as a summary after the grand total. One
 * object carries the running totals for a single print, so nothing is shared between two calls.
 */
#include "Contabilita/vatcodes/ElencoFatture.h"

#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "platform/Letterale.h"

#include <map>

namespace vatcodes {

namespace {

using platform::s;

// Wraps the Money itself in the variant, so no text conversion comes between the sum and the print
// field.
QVariant importo(const Money& m) {
    return QVariant::fromValue(m);
}

// QVariant gives a default Money when the field holds nothing it can convert, so such a field adds
// zero to the sums.
Money importoDi(mRecordSet& rs, const char* campo) {
    return rs.value(s(campo)).value<Money>();
}

// Good for one print only: the totals and the code table build up and are never reset, so a second
// stampa() on the same object would add to the first one's figures.
class Elenco {
public:
    Elenco(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniElencoFatture& o) : ge_(ge), db_(db), mpu_(mpu), o_(o) {
        // Has no amount fields, unlike the two row layouts below, which pass through
        // FormatoEuroLire.
        rigaParte_ =
            s("|$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|               |               |               |       "
              " |    |      |");
        rigaDettaglio_ = shell::EuroLire::FormatoEuroLire(
            ge,
            s("|     $$$$$$$$ §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|$$$$$$$$"
              "|$$$$| $$   |"));
        rigaTotale_ = shell::EuroLire::FormatoEuroLire(
            ge,
            s("|$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|       "
              " |    |      |"));
    }

    // The order matters: codes are loaded before any party adds to them, and the summary runs
    // before the return because it is what fills perCodice. When no party qualifies, the heading
    // and a grand total of zero are still printed.
    TotaliElencoFatture stampa() {
        if (o_.TotXCodIva)
            preparaCodici();
        intestazione();
        mpu_.Apri(0, 0);
        for (const auto& [cod, ragSoc] : parti())
            stampaParte(cod, ragSoc);
        const QString uguali(115, u'=');
        mpu_.MPUVP(uguali);
        mpu_.ValoreCampo(1, importo(tot_.Imponibile));
        mpu_.ValoreCampo(2, importo(tot_.Iva));
        mpu_.ValoreCampo(3, importo(tot_.Imponibile + tot_.Iva));
        mpu_.MPUVP(shell::EuroLire::FormatoEuroLire(
            ge_, s("|                                            |ççççççççççççççç|ççççççç"
                   "ççççççç|ççççççççççççççç|        |    |      |")));
        mpu_.MPUVP(uguali);
        if (o_.TotXCodIva)
            riepilogoCodici();
        mpu_.EndDoc();
        return tot_;
    }

private:
    // An empty code returns at once, without a table lookup.
    QString descrizione(const char* tabella, const QString& cod) {
        if (cod.isEmpty())
            return {};
        return ge_.RicTabN(db_, s(tabella), s("Cod"), cod, s("Descrizione")).toString();
    }

    // A filter left empty prints no line at all, so the heading lists just the restrictions in
    // force.
    void selezione(const char* figura, const QString& cod, const QString& descr) {
        if (cod.isEmpty())
            return;
        mpu_.ValoreCampo(1, cod);
        mpu_.ValoreCampo(2, descr);
        mpu_.MPUVP(s(figura));
    }

    // The rows sent between the two setSettaIntestazione calls make up the heading. A row added
    // after the closing call would no longer belong to it.
    void intestazione() {
        mpu_.setNumerazionePagine(true);
        mpu_.LpFont(17, {}, false, false, false, 0);
        mpu_.setSettaIntestazione(true);
        mpu_.ValoreCampo(1, ge_.DittaCorrente);
        mpu_.ValoreCampo(2, o_.Anno);
        mpu_.ValoreCampo(3, ledgerprints::dataBreve(QDate::currentDate()));
        mpu_.MPUVP(
            s("                                $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa $$$$$$$$  "));
        mpu_.MPUVP(QString(103, u'='));
        mpu_.ValoreCampo(1, descrizione("CFP", o_.CFP));
        mpu_.ValoreCampo(2, o_.DaConto);
        mpu_.ValoreCampo(3, o_.AaConto);
        mpu_.ValoreCampo(4, o_.Riva);
        mpu_.MPUVP(s("STAMPA ELENCO FATTURE $$$$$$$$$ da conto $$$$$$$$$$ a $$$$$$$$$$     r.iva $$$$ "));
        if (clienti() && o_.SoloConsumatoriFin)
            mpu_.MPUVP(s("SOLO CLIENTI CONSUMATORI FINALI"));
        selezione("                       solo conto cli/for $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ",
                  o_.SoloContoCliFor, descrizione("Conti", o_.SoloContoCliFor));
        mpu_.ValoreCampo(1, ledgerprints::dataBreve(o_.DaDt));
        mpu_.ValoreCampo(2, ledgerprints::dataBreve(o_.AaDt));
        mpu_.MPUVP(s("                        da data $$$$$$$$ a $$$$$$$$ "));
        selezione("                       solo contropartita $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ",
                  o_.SoloControp, descrizione("Conti", o_.SoloControp));
        selezione("                       solo codice Iva $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ",
                  o_.SoloCodIva, descrizione("CodiciIva", o_.SoloCodIva));
        selezione("                       solo categoria  $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ",
                  o_.SoloCategoria, descrizione("Categorie", o_.SoloCategoria));
        mpu_.MPUVP(QString(115, u'='));
        mpu_.MPUVP(s("|conto  rifermenti fattura                   |    imponibile |           iva |        totale "
                     "|controp.|cod.|categ.|"));
        mpu_.MPUVP(s("|$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|               |               |               "
                     "|        |iva |      |"));
        mpu_.setSettaIntestazione(false);
    }

    // Any value other than C, in either case, is treated as suppliers.
    bool clienti() const { return o_.CFP.compare(s("C"), Qt::CaseInsensitive) == 0; }

    // The parties with an entry of the register in the period, each once.
    std::vector<std::pair<QString, QString>> parti() {
        std::vector<std::pair<QString, QString>> out;
        // Without a register there are no parties, and the list comes out with its heading and
        // zero totals.
        if (o_.Riva.isEmpty())
            return out;
        const QString tabella = clienti() ? s("Clienti") : s("Fornitori");
        // The join gives one row per entry, and the GROUP BY added below folds them: a party with
        // twelve invoices in the period is listed once. Values are bound in the order of the
        // question marks, so a new condition must append its text and its value at the same point.
        QString sql = s("SELECT p.Cod, p.RagSoc1 FROM ") + tabella +
                      s(" p JOIN Articoli a ON a.Conto = p.Cod WHERE a.Anno = ? AND a.CFP = ? AND a.Riva = ? "
                        "AND a.Dt >= ? AND a.Dt < ? AND p.Cod >= ? AND p.Cod <= ?");
        // The upper bound is the day after AaDt with a strict comparison: for 31 March the test is
        // Dt < 1 April, so an entry carrying a time of day on the 31st still counts.
        QVariantList p{o_.Anno,   clienti() ? s("C") : s("F"), o_.Riva, o_.DaDt, o_.AaDt.addDays(1), o_.DaConto,
                       o_.AaConto};
        if (!o_.SoloContoCliFor.isEmpty()) {
            sql += s(" AND p.Conto = ?");
            p << o_.SoloContoCliFor;
        }
        if (clienti() && o_.SoloConsumatoriFin)
            sql += s(" AND p.ConsumatoreFin <> 0");
        // The code breaks ties between parties of the same name, which keeps their order fixed.
        sql += s(" GROUP BY p.Cod, p.RagSoc1 ORDER BY ") + (o_.PerDescrizione ? s("p.RagSoc1, p.Cod") : s("p.Cod"));
        auto rs = db_.OpenSnapshot(sql, p);
        for (; !rs->Eof(); rs->MoveNext())
            out.emplace_back(rs->value(s("Cod")).toString(), rs->value(s("RagSoc1")).toString());
        // The whole list is in memory and the snapshot closed before the first party is printed.
        rs->mClose();
        return out;
    }

    void preparaCodici() {
        auto rs = db_.OpenRecordSet(s("SELECT Cod, Descrizione FROM CodiciIva ORDER BY Cod"), {}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString cod = rs->value(s("Cod")).toString();
            // The index is taken before the push, so it is the position the code is about to get:
            // the first code gets 0. Keys are upper-cased, and of two codes differing only in case
            // the first keeps the key.
            indice_.emplace(cod.toUpper(), codici_.size());
            codici_.push_back({cod, rs->value(s("Descrizione")).toString(), {}, {}, {}});
        }
        rs->mClose();
    }

    // Prints one party and adds it to the grand total. The party query looks at entries only,
    // while the filters here act on their lines, so a party may arrive and turn out to have
    // nothing to print.
    void stampaParte(const QString& cod, const QString& ragSoc) {
        mpu_.LpFont(17, {}, false, false, false, 0);
        Money imponibile, iva;
        bool trovata = false;
        auto articoli = db_.OpenRecordSet(s("SELECT NumDoc, Dt FROM Articoli WHERE Anno = ? AND Conto = ? AND "
                                            "CFP = ? AND Riva = ? AND Dt >= ? AND Dt < ? ORDER BY NProt"),
                                          {o_.Anno, cod, o_.CFP, o_.Riva, o_.DaDt, o_.AaDt.addDays(1)}, true);
        for (; !articoli->Eof(); articoli->MoveNext()) {
            QString sql = s("SELECT * FROM Movimenti WHERE NumDoc = ? AND Anno = ? AND TipoRiga = 3");
            QVariantList p{articoli->value(s("NumDoc")), o_.Anno};
            // Only the fixed condition texts go into the SQL; the filter values are bound, each
            // together with its condition so that the order matches.
            const std::pair<const char*, const QString*> filtri[] = {{" AND Conto = ?", &o_.SoloControp},
                                                                     {" AND CodIva = ?", &o_.SoloCodIva},
                                                                     {" AND Categoria = ?", &o_.SoloCategoria}};
            for (const auto& [condizione, valore] : filtri)
                if (!valore->isEmpty()) {
                    sql += s(condizione);
                    p << *valore;
                }
            sql += s(" ORDER BY Posi");
            const QString data = ledgerprints::dataBreve(articoli->value(s("Dt")).toDate());
            auto righe = db_.OpenSnapshot(sql, p);
            for (; !righe->Eof(); righe->MoveNext()) {
                const Money imp = importoDi(*righe, "Imponibile");
                const Money ivaDet = importoDi(*righe, "Iva");
                const Money ivaInd = importoDi(*righe, "IvaInd");
                const QString codIva = righe->value(s("CodIva")).toString();
                // The party row waits for the first line that passes the filters, so a party
                // without any gets no heading row.
                if (!trovata && !o_.SoloTot) {
                    mpu_.MPUVP(QString(114, u'-'));
                    mpu_.ValoreCampo(1, cod);
                    mpu_.ValoreCampo(2, ragSoc);
                    mpu_.MPUVP(rigaParte_);
                }
                trovata = true;
                if (!o_.SoloTot) {
                    mpu_.ValoreCampo(1, data);
                    mpu_.ValoreCampo(2, righe->value(s("Descrizione")).toString(), true);
                    mpu_.ValoreCampo(3, importo(imp));
                    // Deductible and non-deductible VAT share one column here: 100 taxable with 15
                    // and 7 of VAT prints 100, 22 and 122.
                    mpu_.ValoreCampo(4, importo(ivaDet + ivaInd));
                    mpu_.ValoreCampo(5, importo(imp + ivaDet + ivaInd));
                    mpu_.ValoreCampo(6, righe->value(s("Conto")).toString());
                    mpu_.ValoreCampo(7, codIva);
                    mpu_.ValoreCampo(8, righe->value(s("Categoria")).toString());
                    mpu_.MPUVPmemo(rigaDettaglio_);
                }
                // A code absent from CodiciIva is skipped here but still counts in the party and
                // grand totals, so the summary can add up to less than the grand total. The two
                // VAT parts stay separate, as 15 and 7 in the example above.
                if (o_.TotXCodIva)
                    if (const auto it = indice_.find(codIva.toUpper()); it != indice_.end()) {
                        TotaleCodiceIva& t = codici_[it->second];
                        t.Imponibile += imp;
                        t.Iva += ivaDet;
                        t.IvaInd += ivaInd;
                    }
                // Summed outside the SoloTot test, so both forms of the print give the same
                // totals.
                imponibile += imp;
                iva += ivaDet + ivaInd;
            }
            righe->mClose();
        }
        articoli->mClose();
        if (!trovata)
            return;
        // With totals only, this is the party's single row and must name it; otherwise the party
        // row above has already done so.
        mpu_.ValoreCampo(1, o_.SoloTot ? cod : QString());
        mpu_.ValoreCampo(2, o_.SoloTot ? ragSoc : QString());
        mpu_.ValoreCampo(3, importo(imponibile));
        mpu_.ValoreCampo(4, importo(iva));
        mpu_.ValoreCampo(5, importo(imponibile + iva));
        mpu_.MPUVP(rigaTotale_);
        if (!o_.SoloTot)
            mpu_.MPUVP(QString(115, u'-'));
        tot_.Imponibile += imponibile;
        tot_.Iva += iva;
        // Counts printed parties, not those returned by parti().
        ++tot_.parti;
    }

    void riepilogoCodici() {
        const QString trattini(101, u'-');
        mpu_.MPUVP(trattini);
        mpu_.MPUVP(
            s("|cod.iva                            |    imponibile |           iva |  iva non detr.|        totale |"));
        mpu_.MPUVP(
            s("|                                   |               |               |               |               |"));
        const QString figura = shell::EuroLire::FormatoEuroLire(
            ge_,
            s("|$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$ |ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|"));
        Money imponibile, iva, ivaInd;
        for (const TotaleCodiceIva& t : codici_) {
            // Drops codes never used and also those whose three amounts each cancel out, such as
            // an invoice of 100 and a credit of -100.
            if (t.Imponibile == Money() && t.Iva == Money() && t.IvaInd == Money())
                continue;
            // The returned perCodice therefore holds exactly the printed rows, in code order.
            tot_.perCodice.push_back(t);
            mpu_.ValoreCampo(1, t.Cod);
            mpu_.ValoreCampo(2, t.Descrizione);
            mpu_.ValoreCampo(3, importo(t.Imponibile));
            mpu_.ValoreCampo(4, importo(t.Iva));
            mpu_.ValoreCampo(5, importo(t.IvaInd));
            mpu_.ValoreCampo(6, importo(t.Imponibile + t.Iva + t.IvaInd));
            mpu_.MPUVP(figura);
            imponibile += t.Imponibile;
            iva += t.Iva;
            ivaInd += t.IvaInd;
        }
        mpu_.MPUVP(trattini);
        mpu_.ValoreCampo(1, importo(imponibile));
        mpu_.ValoreCampo(2, importo(iva));
        mpu_.ValoreCampo(3, importo(ivaInd));
        mpu_.ValoreCampo(4, importo(imponibile + iva + ivaInd));
        mpu_.MPUVP(shell::EuroLire::FormatoEuroLire(
            ge_, s("|                  totali           "
                   "|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|ççççççççççççççç|")));
        mpu_.MPUVP(trattini);
    }

    Globale& ge_;
    Mdb& db_;
    Mpu& mpu_;
    // Held by reference, so the options must outlive the object.
    const OpzioniElencoFatture& o_;
    QString rigaParte_, rigaDettaglio_, rigaTotale_;
    std::vector<TotaleCodiceIva> codici_;
    // Upper-cased VAT code to position in codici_; positions stay valid because codici_ only
    // grows, and only in preparaCodici().
    std::map<QString, size_t> indice_;
    TotaliElencoFatture tot_;
};

} // namespace

// The object lives just for this call, which keeps its reference to the options valid and starts
// the totals from zero.
TotaliElencoFatture stampaElencoFatture(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniElencoFatture& o) {
    return Elenco(ge, db, mpu, o).stampa();
}

} // namespace vatcodes
