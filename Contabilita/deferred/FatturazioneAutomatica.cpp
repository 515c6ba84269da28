#include "Contabilita/deferred/FatturazioneAutomatica.h"

#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/duedates/TestoScadenze.h"
#include "Corvasto/DbError.h"
#include "Corvasto/LockRegistry.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <QThread>
#include <algorithm>
#include <optional>

namespace deferred {

using quendal::Rifiuto;

namespace {

using platform::s;

// The notes still to invoice that an automatic run may take.
const char* const kDaFatturare = "CFP = 'C' AND COALESCE(Riva, '') = '' AND Fatturo <> 0 AND COALESCE(Fattura, 0) = 0 "
                                 "AND COALESCE(EscludoFatAuto, 0) = 0 AND Dt <= ?";

// The notes of the run: kDaFatturare and the run's customer and type, every value bound.
QString filtroDaFatturare(const OpzioniFatturazione& o, QVariantList& valori) {
    QString filtro = s(kDaFatturare);
    valori << o.bolleFinoADt;
    if (!o.soloCliente.isEmpty()) {
        filtro += s(" AND CliFor = ?");
        valori << o.soloCliente;
    }
    if (!o.soloTipoDoc.isEmpty()) {
        filtro += s(" AND TipoDoc = ?");
        valori << o.soloTipoDoc;
    }
    return filtro;
}

struct Gruppo {
    QString CliFor, Pagamento, Agente, TipoDoc;
    QVariant ScontoCassa;
    qint32 Destinazione = 0, NumDoc = 0;
    int Anno = 0;
};

// The headers of a group's notes held as the document window holds the one it shows, from before their rows are read
// until the invoice is saved: no other workstation changes or deletes them meanwhile. Nothing is waited for: a note
// open elsewhere (or in another window here) leaves its group to a later run.
class NoteTenute {
public:
    explicit NoteTenute(Mdb& db) : blocchi_(db.locks()) {}
    ~NoteTenute() {
        try {
            lasciaTutte();
        } catch (const corvasto::DbError&) {
            // the lock file failed: the system drops the locks with the program
        }
    }
    // Whether a refusal since the last lasciaTutte came from the whole table, held by a write elsewhere.
    bool rifiutoPerTabella() const { return perTabella_; }
    void lasciaTutte() {
        perTabella_ = false;
        corvasto::onLocks(blocchi_, [&] {
            for (const QString& k : tenute_)
                blocchi_.unlock(s(kTabella), k);
        });
        tenute_.clear();
    }
    NoteTenute(const NoteTenute&) = delete;
    NoteTenute& operator=(const NoteTenute&) = delete;

    bool tieni(qint64 id) {
        const QString k = QString::number(id);
        if (corvasto::onLocks(blocchi_, [&] { return blocchi_.holds(s(kTabella), k); }))
            return false; // open in a window of this program
        bool perTabella = false;
        if (!corvasto::onLocks(blocchi_, [&] { return blocchi_.tryLock(s(kTabella), k, &perTabella); })) {
            perTabella_ = perTabella_ || perTabella;
            return false;
        }
        tenute_ << k;
        return true;
    }

private:
    static constexpr const char* kTabella = "FattureCli";
    corvasto::RecordLocks& blocchi_;
    QStringList tenute_;
    bool perTabella_ = false;
};

// What the customer's card says about its automatic invoices.
struct ClienteFatturato {
    bool escluso = false, raggruppaRighe = false;
    QString varie1, varie2, spesa;
};

// The group's notes, in the order the rows follow, with the header ids to hold them by.
struct NoteGruppo {
    std::vector<documents::Documento::BollaFatturata> note;
    std::vector<qint64> id;
};

// One automatic invoicing run: the groups read, then an invoice saved (and printed) for each.
class Fatturazione {
public:
    Fatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o, const rows::Interlocutore& chi, Mpu* stampa,
                 const std::function<void(documents::Documento&)>& prepara)
        : ge_(ge), db_(db), o_(o), chi_(chi), stampa_(stampa), prepara_(prepara) {}
    EsitoFatturazione esegue();

private:
    std::vector<Gruppo> leggeGruppi() const;
    void apreLavoro();
    void fatturaGruppo(const Gruppo& g);
    ClienteFatturato leggeCliente(const QString& cliFor) const;
    void collegaStampa(documents::Documento& doc, const Gruppo& g);
    void impostaTestata(documents::Documento& doc, const Gruppo& g, const ClienteFatturato& cliente) const;
    NoteGruppo leggeNote(const Gruppo& g) const;
    QStringList tieneNote(NoteTenute& tenute, BolleInFattura& bolle, const NoteGruppo& n) const;
    bool inserisceNote(documents::Documento& doc, BolleInFattura& bolle, const NoteGruppo& n, GruppoScartato& scarto);
    void aggiungeSpesa(BolleInFattura& bolle, const QString& spesa) const;
    void registra(documents::Documento& doc, const Gruppo& g, GruppoScartato& scarto);
    void chiudeLavoro();
    void componeMessaggio();

    Globale& ge_;
    Mdb& db_;
    const OpzioniFatturazione& o_;
    const rows::Interlocutore& chi_;
    Mpu* stampa_;
    const std::function<void(documents::Documento&)>& prepara_;
    EsitoFatturazione esito_;
    bool primo_ = true;
    // One job for the run: each invoice joins it after its save, every one but the first on a new page.
    std::optional<docprint::StampaDocumento> stampante_;
    std::optional<docprint::LavoroCondiviso> lavoro_;
    bool email_ = false;
    QStringList clientiStampati_;
    std::map<QString, ImpostazioniRiferimento> impostazioniRiferimento_;
};

EsitoFatturazione Fatturazione::esegue() {
    const std::vector<Gruppo> gruppi = leggeGruppi();
    apreLavoro();
    for (const Gruppo& g : gruppi)
        fatturaGruppo(g);
    chiudeLavoro();
    componeMessaggio();
    return esito_;
}

// The groups: one invoice per distinct combination, every value bound.
std::vector<Gruppo> Fatturazione::leggeGruppi() const {
    const auto& o = o_;
    QVariantList valori;
    const QString filtro = filtroDaFatturare(o, valori);
    const QString chiave = s("COALESCE(Pagamento, '') AS Pagamento, COALESCE(Agente, '') AS Agente, "
                             "COALESCE(ScontoCassa, 0) AS ScontoCassa");
    QString colonne = s("CliFor, ");
    if (o.dividoPerDestinazione)
        colonne += s("COALESCE(Destinazione, 0) AS Destinazione, ");
    if (!o.raggruppoDdt)
        colonne += s("TipoDoc, NumDoc, Anno, ");
    QString ordine = o.raggruppoDdt ? (o.dividoPerDestinazione ? s("CliFor, Destinazione, Pagamento, Agente, "
                                                                   "ScontoCassa")
                                                               : s("CliFor, Pagamento, Agente, ScontoCassa"))
                                    : s("CliFor, TipoDoc, NumDoc, Anno, Pagamento, Agente, ScontoCassa");
    std::vector<Gruppo> gruppi;
    auto rs = db_.OpenRecordSet(s("SELECT DISTINCT ") + colonne + chiave + s(" FROM FattureCli WHERE ") + filtro +
                                    s(" ORDER BY ") + ordine,
                                valori, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        Gruppo g;
        g.CliFor = rs->value(s("CliFor")).toString();
        g.Pagamento = rs->value(s("Pagamento")).toString();
        g.Agente = rs->value(s("Agente")).toString();
        g.ScontoCassa = rs->value(s("ScontoCassa"));
        if (o.dividoPerDestinazione)
            g.Destinazione = rs->value(s("Destinazione")).toInt();
        if (!o.raggruppoDdt) {
            g.TipoDoc = rs->value(s("TipoDoc")).toString();
            g.NumDoc = rs->value(s("NumDoc")).toInt();
            g.Anno = rs->value(s("Anno")).toInt();
        }
        gruppi.push_back(g);
    }
    rs->mClose();
    return gruppi;
}

void Fatturazione::apreLavoro() {
    email_ = stampa_ && stampa_->InviaPerEmail();
    if (stampa_) {
        stampante_.emplace(ge_, db_, chi_);
        lavoro_.emplace(*stampa_);
        stampa_->PdfIndice(ge_.RicTabN(db_, s("TipiFattureCli"), s("Cod"), o_.tipo, s("Descrizione")).toString(), true);
    }
}

void Fatturazione::fatturaGruppo(const Gruppo& g) {
    const ClienteFatturato cliente = leggeCliente(g.CliFor);
    if (cliente.escluso)
        return;

    documents::Documento doc(ge_, db_);
    doc.setInterlocutore(chi_);
    doc.setFatturazioneAutomatica(true);
    doc.fattureDefinitive = o_.definitiva;
    doc.setPrimoDocumentoLotto(primo_);
    if (stampa_)
        collegaStampa(doc, g);
    if (prepara_)
        prepara_(doc);
    GruppoScartato scarto{g.CliFor, {}, {}};
    if (auto e = doc.nuovo(o_.tipo)) {
        scarto.motivi << e->messaggio;
        esito_.scartati.push_back(scarto);
        return;
    }
    impostaTestata(doc, g, cliente);

    const NoteGruppo n = leggeNote(g);
    // Another workstation invoiced the group's notes since the groups were read: nothing is left to invoice.
    if (n.note.empty())
        return;
    for (const auto& b : n.note)
        scarto.bolle << b.TipoDoc + QLatin1Char('/') + QString::number(b.NumDoc);
    BolleInFattura bolle(ge_, db_, doc);
    NoteTenute tenute(db_);
    if (const QStringList inUso = tieneNote(tenute, bolle, n); !inUso.isEmpty()) {
        scarto.motivi << (inUso.size() == 1 ? s("il ddt ") + inUso.first() + s(" è aperto")
                                            : s("i ddt ") + inUso.join(s(", ")) + s(" sono aperti")) +
                             s(" su un'altra postazione: la fattura sarà emessa in seguito");
        esito_.scartati.push_back(scarto);
        return;
    }

    bolle.automatica = true;
    bolle.impostazioniRiferimento = &impostazioniRiferimento_;
    bolle.stampaDestinazione = o_.stampaDestinazione;
    bolle.primaRigaDescrizione = o_.primaRigaDescrizione;
    bolle.descrizioneProdotto = o_.descrizioneProdotto;
    const bool completo = inserisceNote(doc, bolle, n, scarto);
    if (cliente.raggruppaRighe)
        bolle.raggruppaRighe();
    if (!cliente.spesa.isEmpty())
        aggiungeSpesa(bolle, cliente.spesa);
    doc.calcolaTotali();
    if (!completo) {
        esito_.scartati.push_back(scarto);
        return;
    }
    registra(doc, g, scarto);
}

ClienteFatturato Fatturazione::leggeCliente(const QString& cliFor) const {
    auto cliente = db_.OpenRecordSet(
        s("SELECT EscludoFatAuto, RaggrRigheDdt, VarieFat1, VarieFat2, SpRiBa FROM Clienti WHERE Cod = ?"), {cliFor},
        true);
    ClienteFatturato c;
    c.escluso = !cliente->Eof() && cliente->value(s("EscludoFatAuto")).toBool();
    c.varie1 = cliente->Eof() ? QString() : cliente->value(s("VarieFat1")).toString();
    c.varie2 = cliente->Eof() ? QString() : cliente->value(s("VarieFat2")).toString();
    c.spesa = cliente->Eof() ? QString() : cliente->value(s("SpRiBa")).toString().trimmed();
    c.raggruppaRighe = !cliente->Eof() && cliente->value(s("RaggrRigheDdt")).toBool();
    cliente->mClose();
    return c;
}

// The invoice joins the run's job once it is saved.
void Fatturazione::collegaStampa(documents::Documento& doc, const Gruppo& g) {
    doc.stampaDocumento = [this, &doc, &g] {
        const qint32 numero = doc.esitoRegistrazione().NumDoc;
        docprint::RichiestaStampa r{.tipo = o_.tipo,
                                    .numero = numero,
                                    .anno = doc.campo(s("Anno")).toInt(),
                                    .copie = std::max(1, doc.tipo().Copie),
                                    .senzaDomande = true};
        lavoro_->voceIndice = o_.tipo + QLatin1Char(' ') + QString::number(numero) + s(" del ") +
                              o_.dtFatture.toString(s("dd/MM/yyyy")) + QLatin1Char(' ') + g.CliFor;
        if (const auto rifiuto = stampante_->stampa(r, &*lavoro_)) {
            esito_.nonStampate << s("fattura n.") + QString::number(numero) + s(" non stampata") +
                                      (rifiuto->messaggio.isEmpty() ? QString() : s(": ") + rifiuto->messaggio);
            return;
        }
        if (!clientiStampati_.contains(g.CliFor))
            clientiStampati_ << g.CliFor;
    };
}

void Fatturazione::impostaTestata(documents::Documento& doc, const Gruppo& g, const ClienteFatturato& cliente) const {
    doc.testata()[s("Dt")] = o_.dtFatture;
    doc.impostaParte(g.CliFor);
    doc.impostaPagamento(g.Pagamento);
    doc.testata()[s("Agente")] = g.Agente;
    if (!doc.tipo().PrezziIvati) // the cash discount is no field of VAT-inclusive types
        doc.testata()[s("ScontoCassa")] = g.ScontoCassa;
    doc.testata()[s("Varie1")] = cliente.varie1;
    doc.testata()[s("Varie2")] = cliente.varie2;
}

NoteGruppo Fatturazione::leggeNote(const Gruppo& g) const {
    const auto& o = o_;
    QString dove =
        s(kDaFatturare) + s(" AND CliFor = ? AND COALESCE(Pagamento, '') = ? AND COALESCE(Agente, '') = ? AND "
                            "COALESCE(ScontoCassa, 0) = ?");
    QVariantList v{o.bolleFinoADt, g.CliFor, g.Pagamento, g.Agente, g.ScontoCassa};
    if (!o.soloTipoDoc.isEmpty()) {
        dove += s(" AND TipoDoc = ?");
        v << o.soloTipoDoc;
    }
    if (!o.raggruppoDdt) {
        dove += s(" AND TipoDoc = ? AND NumDoc = ? AND Anno = ?");
        v << g.TipoDoc << g.NumDoc << g.Anno;
    }
    if (o.dividoPerDestinazione) {
        dove += s(" AND COALESCE(Destinazione, 0) = ?");
        v << g.Destinazione;
    }
    NoteGruppo out;
    auto n = db_.OpenRecordSet(s("SELECT ID, TipoDoc, NumDoc, Anno FROM FattureCli WHERE ") + dove + s(" ORDER BY ") +
                                   (o.stampaDestinazione ? s("COALESCE(Destinazione, 0), ") : QString()) +
                                   s("TipoDoc, NumDoc, Anno"),
                               v, true);
    for (; !n->Eof(); n->MoveNext()) {
        out.note.push_back(
            {n->value(s("TipoDoc")).toString(), n->value(s("NumDoc")).toInt(), n->value(s("Anno")).toInt(), {}});
        out.id.push_back(n->value(s("ID")).toLongLong());
    }
    n->mClose();
    return out;
}

// Taken inside a transaction of this program: no other one is then in the middle of a write, whose statements hold
// the table until they commit. A write that ended just before, or that holds the table while it waits to begin, may
// still have it, so a refusal is tried once more, and while the table is what refused, again after a short pause
// outside the transaction (never waiting inside it); a note refused by its own lock is open in a window. Once all are
// held they are read there, in one reading of the file. Returns the notes left open elsewhere.
QStringList Fatturazione::tieneNote(NoteTenute& tenute, BolleInFattura& bolle, const NoteGruppo& n) const {
    QStringList inUso;
    constexpr int kVolte = 50; // with the pauses, about a second for a write elsewhere to let the table go
    for (int volta = 0; volta < kVolte; ++volta) {
        if (volta >= 2 && !tenute.rifiutoPerTabella())
            break;
        if (volta >= 2)
            QThread::msleep(20);
        tenute.lasciaTutte();
        inUso.clear();
        corvasto::ScopedTransaction nessunaScrittura(*db_.engine());
        for (size_t i = 0; i < n.note.size(); ++i)
            if (!tenute.tieni(n.id[i]))
                inUso << n.note[i].TipoDoc + QLatin1Char('/') + QString::number(n.note[i].NumDoc);
        if (inUso.isEmpty())
            bolle.leggeNote(n.note);
        // Nothing was written: ended without a commit, which would sync every file of the company for nothing.
        nessunaScrittura.rollback();
        if (inUso.isEmpty())
            break;
    }
    return inUso;
}

// Every note's rows into the invoice; false when one could not be taken whole.
bool Fatturazione::inserisceNote(documents::Documento& doc, BolleInFattura& bolle, const NoteGruppo& n,
                                 GruppoScartato& scarto) {
    bool completo = true;
    for (const auto& b : n.note) {
        doc.bolleFatturate().push_back(b);
        if (!bolle.inserisceDdt(b.NumDoc, b.TipoDoc, b.Anno)) {
            completo = false;
            scarto.motivi << bolle.motivi();
        }
    }
    return completo;
}

// The customer's collection charge as a last row.
void Fatturazione::aggiungeSpesa(BolleInFattura& bolle, const QString& spesa) const {
    documents::RigaDocumento r;
    r.CodiceRiga = spesa;
    auto p =
        db_.OpenRecordSet(s("SELECT Descrizione, Prezzo, Conto, CodIva FROM CodiciRiga WHERE Cod = ?"), {spesa}, true);
    if (!p->Eof()) {
        r.Descrizione = p->value(s("Descrizione")).toString();
        r.Prezzo = brelano::comeImporto(p->value(s("Prezzo"))).value_or(Money());
        r.Conto = p->value(s("Conto")).toString();
        r.CodIva = p->value(s("CodIva")).toString();
    }
    p->mClose();
    r.Quantita = Money::fromUnits(1);
    bolle.scriveRiga(r);
}

void Fatturazione::registra(documents::Documento& doc, const Gruppo& g, GruppoScartato& scarto) {
    if (doc.scadenzePagamento && doc.tipo().fattura())
        doc.testata()[s("ScadPag")] = duedates::TestoScadenze(
            ge_, db_, o_.dtFatture,
            doc.totali().TotFat - (doc.importoRitenuta(1).value_or(Money()) + doc.importoRitenuta(2).value_or(Money())),
            g.Pagamento, chi_);
    if (auto e = doc.registra()) {
        scarto.motivi << e->messaggio;
        esito_.scartati.push_back(scarto);
        return;
    }
    esito_.fatture.push_back(doc.esitoRegistrazione().NumDoc);
    primo_ = false;
}

// One PDF of several customers' invoices goes to none of them.
void Fatturazione::chiudeLavoro() {
    if (stampa_ && clientiStampati_.size() != 1) {
        stampa_->setEmailIndirizzo(QString());
        stampa_->setInviaPerEmail(false);
        esito_.emailNegata = email_;
    }
}

void Fatturazione::componeMessaggio() {
    auto& esito = esito_;
    esito.messaggio = esito.fatture.empty() ? s("Fatturazione automatica terminata: nessuna fattura emessa!")
                                            : s("Fatturazione automatica terminata");
    for (const GruppoScartato& sc : esito.scartati)
        esito.messaggio += s("\nnon fatturati ") + sc.CliFor + s(": ") + sc.bolle.join(s(", ")) +
                           (sc.motivi.isEmpty() ? QString() : s(" - ") + sc.motivi.first());
    for (const QString& n : esito.nonStampate)
        esito.messaggio += QLatin1Char('\n') + n;
    if (esito.emailNegata)
        esito.messaggio += s("\nIl PDF contiene fatture di più clienti e non viene inviato per email.");
}

} // namespace

quendal::Esito ControllaFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                     const rows::Interlocutore& chi) {
    if (auto e = ControlloTipoDocumento(ge, db, o.tipo))
        return e;
    if (o.bolleFinoADt > o.dtFatture)
        return Rifiuto{s("'ddt fino alla data' maggore di 'data emissione fatture'")};
    if (!chi.chiede || !chi.chiede(o.definitiva ? s("Conferma fatturazione DEFINITIVA")
                                                : s("procedo con la fatturazione NON definitiva")))
        return Rifiuto{};
    return std::nullopt;
}

bool CiSonoDdtDaFatturare(Mdb& db, const OpzioniFatturazione& o) {
    QVariantList valori;
    const QString filtro = filtroDaFatturare(o, valori);
    auto rs = db.OpenRecordSet(s("SELECT 1 FROM FattureCli WHERE ") + filtro +
                                   s(" AND NOT EXISTS (SELECT 1 FROM Clienti c WHERE c.Cod = FattureCli.CliFor AND "
                                     "COALESCE(c.EscludoFatAuto, 0) <> 0) LIMIT 1"),
                               valori, true);
    const bool ci = !rs->Eof();
    rs->mClose();
    return ci;
}

void NessunaStampata(EsitoFatturazione& esito) {
    for (const qint32 numero : esito.fatture) {
        const QString riga = s("fattura n.") + QString::number(numero) + s(" non stampata");
        esito.nonStampate << riga;
        esito.messaggio += QLatin1Char('\n') + riga;
    }
}

std::variant<Rifiuto, EsitoFatturazione> FatturaDdt(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                                    const rows::Interlocutore& chi, Mpu* stampa,
                                                    const std::function<void(documents::Documento&)>& prepara) {
    if (auto e = ControllaFatturazione(ge, db, o, chi))
        return *e;
    return EseguiFatturazione(ge, db, o, chi, stampa, prepara);
}
EsitoFatturazione EseguiFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o, const rows::Interlocutore& chi,
                                     Mpu* stampa, const std::function<void(documents::Documento&)>& prepara) {
    return Fatturazione(ge, db, o, chi, stampa, prepara).esegue();
}

} // namespace deferred
