#include "Contabilita/vatregisters/GiroSospIva.h"

#include "Contabilita/ledger/RegistroStampato.h"
#include "Contabilita/ledger/Scrittura.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/SelezioneArchivi.h"
#include "Mpu/Mpu.h"
#include "platform/CompanyArchives.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

namespace vatregisters {

namespace {

using ledger::ValoreImporto;
using quendal::Rifiuto;

using platform::s;

QVariant importo(Money m) {
    return QVariant::fromValue(m);
}

// A journal row as the invoice's archive holds it.
struct RigaFattura {
    qint32 Posi = 0;
    int TipoRiga = 0;
    QString Conto, CodIva, CFP, CFPControp, ContoControp;
    Money Imponibile, Iva, IvaInd, ImpoDare, ImpoAvere;
};

struct Fattura {
    qint32 NumDoc = 0;
    QString Conto;
    qint32 NFat = 0;
    QDate DtFat;
    std::vector<RigaFattura> imponibili; // kind 3, in Posi order
    RigaFattura iva, cliente;            // the first of kind 4 and of kind 5
};

std::optional<Fattura> leggeFattura(Mdb& origine, int anno, qint32 nprot) {
    auto a = origine.OpenRecordSet(s("SELECT NumDoc, Conto, NFat, DtFat FROM Articoli WHERE Anno = ? AND Riva = ? AND "
                                     "NProt = ? AND COALESCE(ArticoloGiroIva, 0) = 0 ORDER BY NumDoc"),
                                   {anno, kRegistroSospeso, nprot}, true);
    if (a->Eof()) {
        a->mClose();
        return std::nullopt;
    }
    Fattura f;
    f.NumDoc = a->value(s("NumDoc")).toInt();
    f.Conto = a->value(s("Conto")).toString();
    f.NFat = a->value(s("NFat")).toInt();
    f.DtFat = a->value(s("DtFat")).toDate();
    a->mClose();
    bool iva = false, cliente = false;
    auto m = origine.OpenSnapshot(s("SELECT * FROM Movimenti WHERE Anno = ? AND NumDoc = ? AND TIPORIGA IN (3, 4, 5) "
                                    "ORDER BY Posi"),
                                  {anno, f.NumDoc});
    for (; !m->Eof(); m->MoveNext()) {
        RigaFattura r;
        r.Posi = m->value(s("Posi")).toInt();
        r.TipoRiga = m->value(s("TIPORIGA")).toInt();
        r.Conto = m->value(s("Conto")).toString();
        r.CodIva = m->value(s("CodIva")).toString();
        r.CFP = m->value(s("CFP")).toString();
        r.CFPControp = m->value(s("CFPControp")).toString();
        r.ContoControp = m->value(s("ContoControp")).toString();
        r.Imponibile = ValoreImporto(m->value(s("Imponibile")));
        r.Iva = ValoreImporto(m->value(s("Iva")));
        r.IvaInd = ValoreImporto(m->value(s("IvaInd")));
        r.ImpoDare = ValoreImporto(m->value(s("ImpoDare")));
        r.ImpoAvere = ValoreImporto(m->value(s("ImpoAvere")));
        if (r.TipoRiga == 3)
            f.imponibili.push_back(r);
        else if (r.TipoRiga == 4 && !iva)
            f.iva = r, iva = true;
        else if (r.TipoRiga == 5 && !cliente)
            f.cliente = r, cliente = true;
    }
    m->mClose();
    if (!iva || !cliente)
        f.NumDoc = -1;
    return f;
}

// Writes the entries of one run through the journal's gate; amounts of a year before the euro are converted.
class Registra {
public:
    Registra(ledger::Scrittura& w, int anno, int annoFattura) : w_(w), anno_(anno), lire_(annoFattura < 2002) {}

    Money euro(Money m) const { return lire_ ? ledger::Creamov::LireInEuro(m, 2) : m; }
    qint32 nuovoNumero() { return w_.NuovoNumero(anno_); }

    void riga(qint32 numDoc, qint32 posi, const QString& causale, const QString& descrizione, const RigaFattura& r,
              Money dare, Money avere, int tipo = 0, bool iva = false) {
        ledger::Movimento m;
        m.Anno = anno_;
        m.NumDoc = numDoc;
        m.Posi = posi;
        m.Causale = causale;
        m.Descrizione = descrizione;
        m.CFP = r.CFP;
        m.Conto = r.Conto;
        m.ImpoDare = dare;
        m.ImpoAvere = avere;
        m.CFPControp = r.CFPControp;
        m.ContoControp = r.ContoControp;
        m.TIPORIGA = tipo;
        m.CodIva = iva ? r.CodIva : QString();
        m.Imponibile = iva ? euro(r.Imponibile) : Money();
        m.Iva = iva ? euro(r.Iva) : Money();
        m.IvaInd = iva ? euro(r.IvaInd) : Money();
        m.Categoria = s("");
        w_.Scrive(m);
    }

    void testata(qint32 numDoc, const QDate& dt, const QString& conto, const QString& riva = {}, qint32 nprot = 0,
                 qint32 nFat = 0, const QDate& dtFat = Globale::Dt010180()) {
        ledger::Testata t;
        t.Anno = anno_;
        t.NumDoc = numDoc;
        t.Dt = dt;
        t.Causale = t.Descrizione = t.CfpA = t.ContoA = s("");
        t.Riva = riva;
        t.NProt = nprot;
        t.CFP = ledger::kLatoCliente.toString();
        t.Conto = conto;
        t.DtFat = dtFat;
        t.NFat = nFat;
        t.DtIncasso = Globale::Dt010180();
        t.CREATOINAUTOMATICO = 1;
        w_.Scrive(t);
    }

private:
    ledger::Scrittura& w_;
    int anno_;
    bool lire_;
};

// The invoice number as the descriptions carry it: a blank before a number that is not negative.
QString numeroFattura(qint32 n) {
    return (n >= 0 ? s(" ") : QString()) + QString::number(n);
}

} // namespace

std::variant<Rifiuto, QString> ArchivioContabileDitta(Globale& ge, const QString& ditta) {
    const QString ini = quendal::FileDitta(ge, ditta);
    if (ini.isEmpty())
        return Rifiuto{s("ditta inesistente: ") + ditta};
    const QString dati = QFileInfo(ge.DirIni).path();
    const QString valore = ge.readinifile(s("archivi"), s("contabilita"), ini, {});
    if (valore.isEmpty())
        return Rifiuto{s("nel file ") + ini + s(" manca l'archivio della contabilità")};
    // Found as the company's opening finds it, and held to the opening's rule.
    const platform::CompanyArchives archivi =
        platform::companyArchives(ini, valore, {}, dati + u'/' + QFileInfo(ini).completeBaseName(), dati);
    const QString canonico = QFileInfo(archivi.accounting).canonicalFilePath();
    if (canonico.isEmpty())
        return Rifiuto{s("archivio inesistente: ") + archivi.accounting};
    if (!archivi.ok() || !platform::isInside(canonico, QFileInfo(dati).canonicalFilePath()))
        return Rifiuto{s("l'archivio ") + canonico + s(" non è nella cartella dei dati")};
    return canonico;
}

std::vector<ArchivioNoto> ArchiviNoti(Globale& ge) {
    std::vector<ArchivioNoto> out;
    const QString propria = QFileInfo(ge.Db(s("contabilita"))).canonicalFilePath();
    if (!propria.isEmpty())
        out.push_back({ge.DittaCorrente, propria});
    const QString piva = ge.readinifile(s("config"), s("piva"), ge.dbx, {}).trimmed();
    if (piva.isEmpty())
        return out;
    for (const QString& ditta : quendal::Ditte(ge)) {
        const QString ini = quendal::FileDitta(ge, ditta);
        if (QFileInfo(ini).canonicalFilePath() == QFileInfo(ge.dbx).canonicalFilePath() ||
            ge.readinifile(s("config"), s("piva"), ini, {}).trimmed() != piva)
            continue;
        const auto percorso = ArchivioContabileDitta(ge, ditta);
        if (const QString* p = std::get_if<QString>(&percorso); p && *p != propria)
            out.push_back({ditta, *p});
    }
    return out;
}

quendal::Esito ControllaGiro(Globale& ge, Mdb& db, const DatiGiro& d) {
    if (d.NProt == 0)
        return Rifiuto{};
    if (d.RegistrazionePagamento && (d.Causale.isEmpty() || d.Contropartita.isEmpty()))
        return Rifiuto{};
    if (d.Riva.compare(kRegistroSospeso, Qt::CaseInsensitive) == 0 ||
        !ge.Esiste(db, s("RegistriIva"), s("Cod"), d.Riva, false))
        return Rifiuto{s("impostare il registro iva delle fatture in sospensione iva pagate")};
    if (!d.Dt.isValid() || d.Dt <= Globale::Dt010180())
        return Rifiuto{s("impostare la data registrazione")};
    return ledger::ControllaDataRegistro(ge, db, d.Riva, d.Dt);
}

bool AggiornaScadenzaPagata(Mdb& scadenzario, const QString& cfp, const QString& conto, qint32 nFat, const QDate& dtFat,
                            Money importo) {
    struct Aperta {
        qint64 numero;
        Money importo;
    };
    std::vector<Aperta> aperte;
    auto rs = scadenzario.OpenRecordSet(s("SELECT Numero, ImportoE FROM Scadenze WHERE Stato < '30' AND CFP = ? AND "
                                          "Conto = ? AND NFat = ? AND date(DtFat) = date(?) ORDER BY Numero"),
                                        {cfp, conto, nFat, dtFat.toString(Qt::ISODate)}, true);
    for (; !rs->Eof(); rs->MoveNext())
        aperte.push_back({rs->value(s("Numero")).toLongLong(), ValoreImporto(rs->value(s("ImportoE")))});
    rs->mClose();
    const auto chiude = [&](const Aperta& a) {
        scadenzario.Execute(s("UPDATE Scadenze SET Stato = '30', ImportoPagatoE = ? WHERE Numero = ?"),
                            {QVariant::fromValue(a.importo), a.numero});
    };
    for (const Aperta& a : aperte)
        if (a.importo == importo) {
            chiude(a);
            return true;
        }
    // An invoice paid in instalments: closed only when its open instalments make exactly the amount paid.
    Money totale;
    for (const Aperta& a : aperte)
        totale += a.importo;
    if (aperte.size() < 2 || totale != importo)
        return false;
    for (const Aperta& a : aperte)
        chiude(a);
    return true;
}

namespace {

EsitoGiro eseguiGiro(ledger::Scrittura& w, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                     const Fattura& f);

} // namespace

std::variant<Rifiuto, EsitoGiro> EseguiGiro(Globale& ge, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                                            const std::function<void()>& primaDelCommit,
                                            const std::function<bool(const QString&)>& chiede) {
    if (quendal::Esito e = ControllaGiro(ge, db, d))
        return *e;
    // Read before the lock, and again at each run after a question, when nothing was held.
    std::optional<Fattura> letta;
    bool primo = true;
    const auto legge = [&]() -> quendal::Esito {
        letta = leggeFattura(origine, d.AnnoFattura, d.NProt);
        if (!letta)
            return Rifiuto{s("NON ESISTE L'ARTICOLO")};
        if (letta->NumDoc < 0)
            return Rifiuto{s("la registrazione della fattura non ha la riga dell'iva o quella del cliente: giro non "
                             "eseguito")};
        return {};
    };
    if (quendal::Esito e = legge())
        return *e;
    rows::Interlocutore chi;
    chi.chiede = chiede;
    std::optional<EsitoGiro> fatto;
    const quendal::Esito esito = ledger::Scrittura::Esegue(ge, db, chi, [&](ledger::Scrittura& w) -> quendal::Esito {
        if (!std::exchange(primo, false))
            if (quendal::Esito e = legge())
                return e;
        const Fattura& f = *letta;
        // Another workstation may have moved it since it was read: the numbering lock orders the two runs.
        if (ge.UltimoValore(origine, s("Articoli"), s("ArticoloGiroIva"), s("Anno"), d.AnnoFattura, s("NumDoc"),
                            f.NumDoc)
                .toInt() != 0)
            return Rifiuto{s("NON ESISTE L'ARTICOLO")};
        // Read under the lock that the closing runs and the final VAT prints hold: one run on another workstation is
        // either seen here or waits for this one.
        if (quendal::Esito e = w.ControllaAnno(ge.Anno))
            return e;
        if (quendal::Esito e = w.ControllaRegistro(d.Riva, d.Dt))
            return e;
        fatto = eseguiGiro(w, db, origine, scadenzario, d, f);
        if (primaDelCommit)
            primaDelCommit();
        return {};
    });
    if (esito || !fatto)
        return esito ? *esito : Rifiuto{};
    return *fatto;
}

namespace {

// The gate's transaction is the engine's: it also covers the invoice's archive and the due dates.
EsitoGiro eseguiGiro(ledger::Scrittura& w, Mdb& db, Mdb& origine, Mdb& scadenzario, const DatiGiro& d,
                     const Fattura& f) {
    Globale& ge = w.ge();
    Registra r(w, ge.Anno, d.AnnoFattura);
    EsitoGiro esito;
    const QString nFat = numeroFattura(f.NFat);
    std::vector<const RigaFattura*> righe;
    for (const RigaFattura& x : f.imponibili)
        righe.push_back(&x);
    righe.push_back(&f.iva);
    righe.push_back(&f.cliente);

    // A: the invoice's rows reversed, each amount negative on its own side.
    esito.Storno = r.nuovoNumero();
    qint32 posi = 0;
    const QString storno = s("storno FT") + nFat + s("(iva sosp.)");
    for (const RigaFattura* x : righe)
        r.riga(esito.Storno, posi += 100, s("ST"), storno, *x, -r.euro(x->ImpoDare), -r.euro(x->ImpoAvere));
    r.testata(esito.Storno, d.Dt, f.Conto);
    esito.Righe << s("Registraz.Storno : Articolo n. ") + QString::number(esito.Storno) + s(" EFFETTUATA");

    // B: the same invoice on the receiving register, its VAT on that register's account.
    esito.Registrazione = r.nuovoNumero();
    esito.NProt = ge.UltimoValore(db, s("Articoli"), s("NProt"), s("Riva"), d.Riva, s("Anno"), ge.Anno).toInt() + 1;
    const QString contoIva = ge.RicTabN(db, s("RegistriIva"), s("Cod"), d.Riva, s("Conto")).toString();
    const QString registrazione = s("FT") + nFat + u'/' + f.DtFat.toString(s("dd/MM/yyyy")) + s(" pagata");
    for (const RigaFattura* x : righe) {
        RigaFattura b = *x;
        if (x == &f.iva)
            b.Conto = contoIva;
        const QString causale = QString::number(x->TipoRiga - 2) + d.Riva;
        r.riga(esito.Registrazione, x->Posi, causale, registrazione, b, r.euro(x->ImpoDare), r.euro(x->ImpoAvere),
               x->TipoRiga, true);
    }
    r.testata(esito.Registrazione, d.Dt, f.Conto, d.Riva, esito.NProt, f.NFat, f.DtFat);
    // The mark changes no balance of the invoice's year: no closed-year question for it.
    w.AccettaAnno(d.AnnoFattura);
    w.Aggiorna(origine, d.AnnoFattura, f.NumDoc, {{"ArticoloGiroIva", esito.Registrazione}});
    esito.Righe << s("Registraz.IVA : N.Prot.") + QString::number(esito.NProt) + s(" - Articolo ") +
                       QString::number(esito.Registrazione) + s(" EFFETTUATA");
    // C: the payment from the customer to the counter-account, then the invoice's due date closed.
    if (d.RegistrazionePagamento) {
        esito.Pagamento = r.nuovoNumero();
        const QString pagamento = s("pagam.FT") + nFat + s("(iva sosp.)");
        const RigaFattura& c = f.cliente;
        const Money totale = r.euro(c.ImpoDare);
        RigaFattura contro;
        contro.CFP = ledger::kLatoConto.toString();
        contro.Conto = d.Contropartita;
        contro.CFPControp = c.CFP;
        contro.ContoControp = c.Conto;
        RigaFattura cliente;
        cliente.CFP = c.CFP;
        cliente.Conto = c.Conto;
        cliente.CFPControp = s("P");
        cliente.ContoControp = d.Contropartita;
        r.riga(esito.Pagamento, posi += 100, d.Causale, pagamento, contro, totale, Money());
        r.riga(esito.Pagamento, posi += 100, d.Causale, pagamento, cliente, Money(), totale);
        r.testata(esito.Pagamento, d.Dt, f.Conto);
        esito.Righe << s("Registraz.Pagamento : Articolo n. ") + QString::number(esito.Pagamento) + s(" EFFETTUATA");
        // Due dates hold the invoice's own number and date, and euro amounts.
        esito.ScadenzaAggiornata =
            AggiornaScadenzaPagata(scadenzario, c.CFP, c.Conto, f.NFat, f.DtFat, r.euro(c.ImpoDare + c.ImpoAvere));
        if (!esito.ScadenzaAggiornata)
            esito.Avvisi << s("ATTENZIONE : non esiste la scadenza su scadenzario, potrebbe non essere stata creata "
                              "o essere stata variata o già pagata");
        esito.Righe << (esito.ScadenzaAggiornata ? s("Scadenzario : aggiornato") : s("Scadenzario : NON aggiornato"));
    }
    return esito;
}

} // namespace

namespace {

// The taxable amount of an entry, and the description of its party row.
Money imponibileArticolo(Mdb& db, int anno, qint32 numDoc, QString& descrizione,
                         const std::function<void(const QString&)>& avvisa) {
    descrizione.clear();
    Money totale;
    auto rs = db.OpenRecordSet(s("SELECT TIPORIGA, Imponibile, Descrizione FROM Movimenti WHERE Anno = ? AND "
                                 "NumDoc = ? ORDER BY Posi"),
                               {anno, numDoc}, true);
    if (rs->Eof())
        avvisa(s("manca movimento relativo all'articolo ") + QString::number(numDoc));
    for (; !rs->Eof(); rs->MoveNext()) {
        const int tipo = rs->value(s("TIPORIGA")).toInt();
        if (tipo == 5)
            descrizione = rs->value(s("Descrizione")).toString();
        else if (tipo == 3)
            totale += ValoreImporto(rs->value(s("Imponibile")));
    }
    rs->mClose();
    return totale;
}

QString data(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d > Globale::Dt010180() ? d.toString(s("dd/MM/yy")) : QString();
}

} // namespace

void StampaConfronto(Globale& ge, Mdb& db, Mpu& st, bool dettaglio, const std::function<void(const QString&)>& avvisa) {
    const int y = ge.Anno;
    const QString anno = QString::number(y);
    const QString intestazione = s("n.fatt. data fatt. imponibile  data pag. n.prot.registro 7");
    const QString figura = s("######, $$$$$$$$ #.###.###,### $$$$$$$$       ######, $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$");
    st.LpFont(17, QString(), false, false, false, 0);
    st.Apri(0, 0);
    st.MPUVP(s("----- fatture del registro iva 6 confrontate con registro iva 7 --------"));
    if (dettaglio)
        st.MPUVP(intestazione);

    struct Pagata {
        qint32 numDoc, nProt, nFat;
        QDate dtFat;
        QVariant dt;
    };
    std::vector<Pagata> registro7;
    auto r7 = db.OpenRecordSet(s("SELECT NumDoc, NProt, NFat, DtFat, Dt FROM Articoli WHERE Anno = ? AND Riva = ? "
                                 "ORDER BY NFat, NumDoc"),
                               {y, kRegistroPagate}, true);
    for (; !r7->Eof(); r7->MoveNext())
        registro7.push_back({r7->value(s("NumDoc")).toInt(), r7->value(s("NProt")).toInt(),
                             r7->value(s("NFat")).toInt(), r7->value(s("DtFat")).toDate(), r7->value(s("Dt"))});
    r7->mClose();

    Money t1, t2, t3, t4;
    QString descrizione;
    auto r6 = db.OpenRecordSet(s("SELECT NumDoc, NFat, DtFat FROM Articoli WHERE Anno = ? AND Riva = ? ORDER BY "
                                 "NumDoc"),
                               {y, kRegistroSospeso}, true);
    for (; !r6->Eof(); r6->MoveNext()) {
        const qint32 nFat = r6->value(s("NFat")).toInt();
        const QDate dtFat = r6->value(s("DtFat")).toDate();
        const Money i6 = imponibileArticolo(db, y, r6->value(s("NumDoc")).toInt(), descrizione, avvisa);
        const auto trovata = std::find_if(registro7.begin(), registro7.end(),
                                          [&](const Pagata& p) { return p.nFat == nFat && p.dtFat == dtFat; });
        const bool pagata = trovata != registro7.end();
        if (!pagata) {
            t1 += i6;
        } else {
            const Money i7 = imponibileArticolo(db, y, trovata->numDoc, descrizione, avvisa);
            if (i6 != i7) {
                avvisa(i6.toItalian() + u'\n' + i7.toItalian() + s("\nIMPONIBILE DIVERSO"));
                st.MPUVP(i6.toItalian() + u' ' + i7.toItalian() + s(" IMPONIBILE DIVERSO"));
            }
            t2 += i6;
        }
        if (!dettaglio)
            continue;
        st.ValoreCampo(1, nFat);
        st.ValoreCampo(2, data(dtFat));
        st.ValoreCampo(3, importo(i6));
        if (pagata) {
            st.ValoreCampo(4, data(trovata->dt));
            st.ValoreCampo(5, trovata->nProt);
            st.ValoreCampo(6, descrizione);
            st.MPUVP(figura);
        } else {
            // Not paid yet: payment date and protocol left blank, which a number field would print as 0.
            st.ValoreCampo(4, QString());
            st.ValoreCampo(5, descrizione);
            st.MPUVP(QString(figura).replace(s("######, $$$$$$$$$$"), s("        $$$$$$$$$$")));
        }
    }
    r6->mClose();
    st.ValoreCampo(1, importo(t1));
    st.MPUVP(s("FATTURE IN SOSPENSIONE IVA EMESSE NELL'ANNO ") + anno +
             s(" MA CON IVA ESIGIBILE IN ANNI SUCCESSIVI ##.###.###,### "));
    st.ValoreCampo(1, importo(t2));
    st.MPUVP(s("FATTURE IN SOSPENSIONE IVA EMESSE ED INCASSATE NELL'ANNO ") + anno +
             s("                            ##.###.###,### "));
    if (dettaglio) {
        st.NewPage();
    } else {
        st.MPUVP(QString());
        st.MPUVP(QString());
    }
    st.MPUVP(s("================= fatture del registro iva 7 ================="));
    if (dettaglio)
        st.MPUVP(intestazione);
    auto p7 = db.OpenRecordSet(s("SELECT NumDoc, NProt, NFat, DtFat, Dt FROM Articoli WHERE Anno = ? AND Riva = ? "
                                 "ORDER BY NProt"),
                               {y, kRegistroPagate}, true);
    for (; !p7->Eof(); p7->MoveNext()) {
        const Money i7 = imponibileArticolo(db, y, p7->value(s("NumDoc")).toInt(), descrizione, avvisa);
        const bool precedente = p7->value(s("DtFat")).toDate().year() < y;
        (precedente ? t3 : t4) += i7;
        st.ValoreCampo(1, p7->value(s("NFat")).toInt());
        st.ValoreCampo(2, data(p7->value(s("DtFat"))));
        st.ValoreCampo(3, importo(i7));
        st.ValoreCampo(4, data(p7->value(s("Dt"))));
        st.ValoreCampo(5, p7->value(s("NProt")).toInt());
        st.ValoreCampo(6, descrizione);
        if (dettaglio)
            st.MPUVP(figura + (precedente ? s(" anni precedenti") : s(" anno")));
    }
    p7->mClose();
    st.ValoreCampo(1, importo(t3));
    st.MPUVP(s("FATTURE IN SOSPENSIONE EMESSE PRIMA DELL'ANNO ") + anno + s(" MA INCASSATE NEL ") + anno +
             s(" ###.###.###,### "));
    st.ValoreCampo(1, importo(t4));
    st.MPUVP(s("FATTURE IN SOSPENSIONE EMESSE ED INCASSATE NELL'ANNO ") + anno + s("                ###.###.###,### "));
    st.EndDoc();
}

} // namespace vatregisters
