#include "Contabilita/deferred/FatturazioneAutomatica.h"

#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/docprint/StampaDocumento.h"
#include "Contabilita/documents/TestoScadenze.h"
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

#include <algorithm>
#include <optional>

namespace deferred {

using quendal::Rifiuto;

namespace {

using platform::s;

// The notes still to invoice that an automatic run may take.
const char* const kDaFatturare = "CFP = 'C' AND COALESCE(Riva, '') = '' AND Fatturo <> 0 AND COALESCE(Fattura, 0) = 0 "
                                 "AND COALESCE(EscludoFatAuto, 0) = 0 AND Dt <= ?";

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
    void lasciaTutte() {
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
        if (!corvasto::onLocks(blocchi_, [&] { return blocchi_.tryLock(s(kTabella), k); }))
            return false;
        tenute_ << k;
        return true;
    }

private:
    static constexpr const char* kTabella = "FattureCli";
    corvasto::RecordLocks& blocchi_;
    QStringList tenute_;
};

} // namespace

quendal::Esito ControllaFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                     const documents::Interlocutore& chi) {
    if (auto e = ControlloTipoDocumento(ge, db, o.tipo))
        return e;
    if (o.bolleFinoADt > o.dtFatture)
        return Rifiuto{s("'ddt fino alla data' maggore di 'data emissione fatture'")};
    if (!chi.chiede || !chi.chiede(o.definitiva ? s("Conferma fatturazione DEFINITIVA")
                                                : s("procedo con la fatturazione NON definitiva")))
        return Rifiuto{};
    return std::nullopt;
}

std::variant<Rifiuto, EsitoFatturazione> FatturaDdt(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                                    const documents::Interlocutore& chi, Mpu* stampa,
                                                    const std::function<void(documents::Documento&)>& prepara) {
    if (auto e = ControllaFatturazione(ge, db, o, chi))
        return *e;
    return EseguiFatturazione(ge, db, o, chi, stampa, prepara);
}

EsitoFatturazione EseguiFatturazione(Globale& ge, Mdb& db, const OpzioniFatturazione& o,
                                     const documents::Interlocutore& chi, Mpu* stampa,
                                     const std::function<void(documents::Documento&)>& prepara) {
    // The groups: one invoice per distinct combination, every value bound.
    QString filtro = s(kDaFatturare);
    QVariantList valori{o.bolleFinoADt};
    if (!o.soloCliente.isEmpty()) {
        filtro += s(" AND CliFor = ?");
        valori << o.soloCliente;
    }
    if (!o.soloTipoDoc.isEmpty()) {
        filtro += s(" AND TipoDoc = ?");
        valori << o.soloTipoDoc;
    }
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
    auto rs = db.OpenRecordSet(s("SELECT DISTINCT ") + colonne + chiave + s(" FROM FattureCli WHERE ") + filtro +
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

    EsitoFatturazione esito;
    bool primo = true;
    // One job for the run: each invoice joins it after its save, every one but the first on a new page.
    std::optional<docprint::StampaDocumento> stampante;
    std::optional<docprint::LavoroCondiviso> lavoro;
    const bool email = stampa && stampa->InviaPerEmail();
    QStringList clientiStampati;
    std::map<QString, ImpostazioniRiferimento> impostazioniRiferimento;
    if (stampa) {
        stampante.emplace(ge, db, chi);
        lavoro.emplace(*stampa);
        stampa->PdfIndice(ge.RicTabN(db, s("TipiFattureCli"), s("Cod"), o.tipo, s("Descrizione")).toString(), true);
    }
    for (const Gruppo& g : gruppi) {
        auto cliente = db.OpenRecordSet(
            s("SELECT EscludoFatAuto, RaggrRigheDdt, VarieFat1, VarieFat2, SpRiBa FROM Clienti WHERE Cod = ?"),
            {g.CliFor}, true);
        const bool escluso = !cliente->Eof() && cliente->value(s("EscludoFatAuto")).toBool();
        const QString varie1 = cliente->Eof() ? QString() : cliente->value(s("VarieFat1")).toString();
        const QString varie2 = cliente->Eof() ? QString() : cliente->value(s("VarieFat2")).toString();
        const QString spesa = cliente->Eof() ? QString() : cliente->value(s("SpRiBa")).toString().trimmed();
        const bool raggruppaRighe = !cliente->Eof() && cliente->value(s("RaggrRigheDdt")).toBool();
        cliente->mClose();
        if (escluso)
            continue;

        documents::Documento doc(ge, db);
        doc.setInterlocutore(chi);
        doc.setFatturazioneAutomatica(true);
        doc.fattureDefinitive = o.definitiva;
        doc.setPrimoDocumentoLotto(primo);
        if (stampa)
            doc.stampaDocumento = [&] {
                const qint32 numero = doc.esitoRegistrazione().NumDoc;
                docprint::RichiestaStampa r{.tipo = o.tipo,
                                            .numero = numero,
                                            .anno = doc.campo(s("Anno")).toInt(),
                                            .copie = std::max(1, doc.tipo().Copie),
                                            .senzaDomande = true};
                lavoro->voceIndice = o.tipo + QLatin1Char(' ') + QString::number(numero) + s(" del ") +
                                     o.dtFatture.toString(s("dd/MM/yyyy")) + QLatin1Char(' ') + g.CliFor;
                if (const auto rifiuto = stampante->stampa(r, &*lavoro)) {
                    esito.nonStampate << s("fattura n.") + QString::number(numero) + s(" non stampata") +
                                             (rifiuto->messaggio.isEmpty() ? QString() : s(": ") + rifiuto->messaggio);
                    return;
                }
                if (!clientiStampati.contains(g.CliFor))
                    clientiStampati << g.CliFor;
            };
        if (prepara)
            prepara(doc);
        GruppoScartato scarto{g.CliFor, {}, {}};
        if (auto e = doc.nuovo(o.tipo)) {
            scarto.motivi << e->messaggio;
            esito.scartati.push_back(scarto);
            continue;
        }
        doc.testata()[s("Dt")] = o.dtFatture;
        doc.impostaParte(g.CliFor);
        doc.impostaPagamento(g.Pagamento);
        doc.testata()[s("Agente")] = g.Agente;
        if (!doc.tipo().PrezziIvati) // the cash discount is no field of VAT-inclusive types
            doc.testata()[s("ScontoCassa")] = g.ScontoCassa;
        doc.testata()[s("Varie1")] = varie1;
        doc.testata()[s("Varie2")] = varie2;

        // The group's notes, in the order the rows follow.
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
        std::vector<documents::Documento::BollaFatturata> note;
        std::vector<qint64> id;
        auto n = db.OpenRecordSet(
            s("SELECT ID, TipoDoc, NumDoc, Anno FROM FattureCli WHERE ") + dove + s(" ORDER BY ") +
                (o.stampaDestinazione ? s("COALESCE(Destinazione, 0), ") : QString()) + s("TipoDoc, NumDoc, Anno"),
            v, true);
        for (; !n->Eof(); n->MoveNext()) {
            note.push_back(
                {n->value(s("TipoDoc")).toString(), n->value(s("NumDoc")).toInt(), n->value(s("Anno")).toInt(), {}});
            id.push_back(n->value(s("ID")).toLongLong());
        }
        n->mClose();
        // Another workstation invoiced the group's notes since the groups were read: nothing is left to invoice.
        if (note.empty())
            continue;
        for (const auto& b : note)
            scarto.bolle << b.TipoDoc + QLatin1Char('/') + QString::number(b.NumDoc);
        BolleInFattura bolle(ge, db, doc);
        NoteTenute tenute(db);
        QStringList inUso;
        // Taken inside a transaction of this program: no other one is then in the middle of a write, whose statements
        // hold the table until they commit. A write that ended just before may still be letting go of it, so a
        // refusal is tried once more; a note refused twice is open in a window. Once all are held they are read
        // there, in one reading of the file.
        for (int volta = 0; volta < 2; ++volta) {
            tenute.lasciaTutte();
            inUso.clear();
            corvasto::ScopedTransaction nessunaScrittura(*db.engine());
            for (size_t i = 0; i < note.size(); ++i)
                if (!tenute.tieni(id[i]))
                    inUso << note[i].TipoDoc + QLatin1Char('/') + QString::number(note[i].NumDoc);
            if (inUso.isEmpty())
                bolle.leggeNote(note);
            // Nothing was written: ended without a commit, which would sync every file of the company for nothing.
            nessunaScrittura.rollback();
            if (inUso.isEmpty())
                break;
        }
        if (!inUso.isEmpty()) {
            scarto.motivi << (inUso.size() == 1 ? s("il ddt ") + inUso.first() + s(" è aperto")
                                                : s("i ddt ") + inUso.join(s(", ")) + s(" sono aperti")) +
                                 s(" su un'altra postazione: la fattura sarà emessa in seguito");
            esito.scartati.push_back(scarto);
            continue;
        }

        bolle.automatica = true;
        bolle.impostazioniRiferimento = &impostazioniRiferimento;
        bolle.stampaDestinazione = o.stampaDestinazione;
        bolle.primaRigaDescrizione = o.primaRigaDescrizione;
        bolle.descrizioneProdotto = o.descrizioneProdotto;
        bool completo = true;
        for (const auto& b : note) {
            doc.bolleFatturate().push_back(b);
            if (!bolle.inserisceDdt(b.NumDoc, b.TipoDoc, b.Anno)) {
                completo = false;
                scarto.motivi << bolle.motivi();
            }
        }
        if (raggruppaRighe)
            bolle.raggruppaRighe();
        if (!spesa.isEmpty()) {
            documents::RigaDocumento r;
            r.CodiceRiga = spesa;
            auto p = db.OpenRecordSet(s("SELECT Descrizione, Prezzo, Conto, CodIva FROM CodiciRiga WHERE Cod = ?"),
                                      {spesa}, true);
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
        doc.calcolaTotali();
        if (!completo) {
            esito.scartati.push_back(scarto);
            continue;
        }
        if (doc.scadenzePagamento && doc.tipo().fattura())
            doc.testata()[s("ScadPag")] =
                documents::TestoScadenze(ge, db, o.dtFatture,
                                         doc.totali().TotFat - (doc.importoRitenuta(1).value_or(Money()) +
                                                                doc.importoRitenuta(2).value_or(Money())),
                                         g.Pagamento);
        if (auto e = doc.registra()) {
            scarto.motivi << e->messaggio;
            esito.scartati.push_back(scarto);
            continue;
        }
        esito.fatture.push_back(doc.esitoRegistrazione().NumDoc);
        primo = false;
    }

    // One PDF of several customers' invoices goes to none of them.
    if (stampa && clientiStampati.size() != 1) {
        stampa->setEmailIndirizzo(QString());
        stampa->setInviaPerEmail(false);
        esito.emailNegata = email;
    }

    esito.messaggio = esito.fatture.empty() ? s("Fatturazione automatica terminata: nessuna fattura emessa!")
                                            : s("Fatturazione automatica terminata");
    for (const GruppoScartato& sc : esito.scartati)
        esito.messaggio += s("\nnon fatturati ") + sc.CliFor + s(": ") + sc.bolle.join(s(", ")) +
                           (sc.motivi.isEmpty() ? QString() : s(" - ") + sc.motivi.first());
    for (const QString& n : esito.nonStampate)
        esito.messaggio += QLatin1Char('\n') + n;
    if (esito.emailNegata)
        esito.messaggio += s("\nIl PDF contiene fatture di più clienti e non viene inviato per email.");
    return esito;
}

} // namespace deferred
