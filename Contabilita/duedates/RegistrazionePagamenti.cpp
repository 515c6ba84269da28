/*
 * Collects party rows, due-date payments and extra writes in memory, then carries them out as one
 * unit. Registra validates, opens the due-date file, enters the journal gate and calls Scrive
 * inside it; Scrive checks the due dates, runs the queued writes, pays the due dates and writes
 * the entry last. A refusal or exception on the way undoes the whole transaction, so the caller
 * gets either a refusal with number 0 or a complete registration. The lists must be filled before
 * Registra or Scrive is called, and neither call empties them.
 */
#include "Contabilita/duedates/RegistrazionePagamenti.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/RigheArticolo.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <optional>

namespace duedates {

namespace {

// Step between row positions: with two party rows the entry uses 100 and 200 for them, 300 for the
// counter account and 400 for a rounding row.
constexpr qint32 PassoPosi = 100;

// One side of the header: the account of its only row, or "DIVERSI" once it has more than one.
struct Lato {
    QString cfp;
    QString conto;
    // An empty conto stands for "no row yet". Any later call gives DIVERSI, even for the same
    // account again: two rows of C001 do not leave C001 in the header.
    void aggiunge(const QString& c, const QString& k) {
        if (conto.isEmpty()) {
            cfp = c;
            conto = k;
        } else {
            cfp.clear();
            conto = QStringLiteral("DIVERSI");
        }
    }
};

} // namespace

RegistrazionePagamenti::RegistrazionePagamenti(Globale& ge, DatiRegistrazione dati) : ge_(ge), dati_(std::move(dati)) {}

void RegistrazionePagamenti::AggiungeRiga(RigaPartita riga) {
    righe_.push_back(std::move(riga));
}

void RegistrazionePagamenti::PagaScadenza(PagamentoScadenza pagamento) {
    pagamenti_.push_back(pagamento);
}

void RegistrazionePagamenti::AggiungeScrittura(std::function<void(Mdb&)> scrittura) {
    scritture_.push_back(std::move(scrittura));
}

Money RegistrazionePagamenti::TotaleArrotondamento() const {
    Money t;
    for (const RigaPartita& r : righe_)
        t += r.Arrotondamento;
    return t;
}

quendal::Esito RegistrazionePagamenti::Controlla() const {
    if (righe_.empty() && pagamenti_.empty())
        return quendal::Rifiuto{QStringLiteral("non è stata selezionata alcuna scadenza")};
    // Due dates alone post on no account, so the account checks below do not concern them.
    if (!dati_.Articolo)
        return std::nullopt;
    if (dati_.Contropartita.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca contropartita")};
    // The net sum is tested: write-offs of 0.50 and -0.50 cancel out, and scriveArticolo then
    // writes no rounding row that would need the account.
    if (!TotaleArrotondamento().isZero() && dati_.ContoArrotondamenti.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca conto arrotondamenti")};
    return std::nullopt;
}

QString RegistrazionePagamenti::MessaggioScadenzaMancante(qint32 numero) {
    return QStringLiteral("Manca scadenza n. ") + QString::number(numero) +
           QStringLiteral(": la registrazione non è stata effettuata");
}

EsitoRegistrazione RegistrazionePagamenti::Registra(Mdb& contabilita,
                                                    const std::function<bool(const QString&)>& chiede) {
    EsitoRegistrazione esito;
    if (auto r = Controlla()) {
        esito.Rifiuto = r;
        return esito;
    }
    // The due-date file must be on the engine's connection before the transaction begins.
    Scadenzario archivio(ge_, {}); // the file only: nothing to tell
    Mdb& scadenzario = archivio.Apre();
    // scriveArticolo applies the same fallback, so the year checked here is the year posted to.
    // Change both together.
    const int anno = dati_.Anno != 0 ? dati_.Anno : ge_.Anno;
    esito.Rifiuto = ledger::Scrittura::Esegue(
        ge_, contabilita, rows::Interlocutore{chiede, {}}, [&](ledger::Scrittura& w) -> quendal::Esito {
            // The due-date table's lock after the journal's, as every writer takes them.
            std::optional<quendal::TableLock> bloccoScadenze;
            if (dati_.BloccoScadenze) {
                // Taken before any due date is read or written, so leaving without the lock leaves
                // the due dates untouched.
                bloccoScadenze.emplace(ge_, scadenzario, QStringLiteral("SCADENZE"), false);
                if (!bloccoScadenze->held())
                    return quendal::Rifiuto{};
            }
            // Only an entry is posted into a year; due dates alone raise no closed-year question.
            if (dati_.Articolo)
                if (quendal::Esito e = w.ControllaAnno(anno))
                    return e;
            try {
                esito.Articolo = Scrive(contabilita, scadenzario);
            } catch (const ScadenzaMancante& m) {
                return quendal::Rifiuto{MessaggioScadenzaMancante(m.Numero)}; // all of it rolls back
            } catch (const ScadenzaNonPiuAperta& m) {
                return quendal::Rifiuto{QString::fromUtf8(m.what())};
            }
            return std::nullopt;
        });
    // The number is stored inside the lambda, before Esegue has finished. If the outcome is still
    // a refusal, that number belongs to no entry and must not reach the caller.
    if (esito.Rifiuto)
        esito.Articolo = 0;
    return esito;
}

qint32 RegistrazionePagamenti::Scrive(Mdb& contabilita, Mdb& scadenzario) {
    // Checked before the writes: a caller's own writes (a slip's marks) may close the due dates it then pays.
    for (const PagamentoScadenza& p : pagamenti_)
        controlla(scadenzario, p);
    // These run on the same connection as the payments, so paga reads whatever they have changed.
    for (const auto& s : scritture_)
        s(scadenzario);
    // Each payment reads the paid amounts again, so two payments on one due date add up instead of
    // overwriting each other.
    for (const PagamentoScadenza& p : pagamenti_)
        paga(scadenzario, p);
    return dati_.Articolo ? scriveArticolo(contabilita) : 0;
}

// Read under the lock: another workstation may have paid the due date, or a slip taken it, since it was chosen.
void RegistrazionePagamenti::controlla(Mdb& scadenzario, const PagamentoScadenza& p) const {
    auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT Conto, Dt, Stato, Importo, ImportoE, ImportoPagato, "
                                                       "ImportoPagatoE FROM Scadenze WHERE Numero = ?"),
                                        QVariantList{p.Numero}, true);
    if (rs->Eof()) {
        rs->mClose();
        throw ScadenzaMancante{p.Numero};
    }
    // States are ordered as text: any code from kScadPagata upwards counts as closed.
    const bool chiusa = rs->value(QStringLiteral("Stato")).toString() >= ledger::kScadPagata;
    const char* dovuto = ge_.Euro ? "ImportoE" : "Importo";
    const char* pagato = ge_.Euro ? "ImportoPagatoE" : "ImportoPagato";
    // With 100.00 due and 40.00 paid, 60.00 is open. If 60.00 was also open at the choice the
    // payment goes on; if someone has paid 10.00 since, 50.00 differs and it is refused.
    const Money aperto =
        rs->value(QString::fromLatin1(dovuto)).value<Money>() - rs->value(QString::fromLatin1(pagato)).value<Money>();
    const QString conto = rs->value(QStringLiteral("Conto")).toString();
    const QDate dt = rs->value(QStringLiteral("Dt")).toDate();
    rs->mClose();
    // Without Aperto only the state counts. With it the amounts must match exactly, so a due date
    // that is still open but has changed is refused too.
    if (chiusa || (p.Aperto && *p.Aperto != aperto))
        throw ScadenzaNonPiuAperta((QStringLiteral("la scadenza n. ") + QString::number(p.Numero) +
                                    QStringLiteral(" del ") + dt.toString(QStringLiteral("dd/MM/yyyy")) +
                                    QStringLiteral(" di ") + conto +
                                    QStringLiteral(" è stata pagata o modificata nel frattempo") + u'\n' +
                                    QStringLiteral("la registrazione non è stata effettuata: scegliere di nuovo le "
                                                   "scadenze"))
                                       .toStdString());
}

// Adds the payment to what was paid before and stores the new total in both currencies. Relies on
// controlla having found the row, since it does not test for a missing one.
void RegistrazionePagamenti::paga(Mdb& scadenzario, const PagamentoScadenza& p) const {
    auto rs =
        scadenzario.OpenRecordSet(QStringLiteral("SELECT ImportoPagato, ImportoPagatoE FROM Scadenze WHERE Numero = ?"),
                                  QVariantList{p.Numero}, true);
    Money lire = rs->value(QStringLiteral("ImportoPagato")).value<Money>();
    Money euro = rs->value(QStringLiteral("ImportoPagatoE")).value<Money>();
    rs->mClose();
    if (ge_.Euro) {
        euro += p.Importo;
        // Converted from the new total, not increased by a converted instalment, so rounding
        // differences do not pile up over several part payments.
        lire = ledger::Creamov::EuroInLire(euro, true);
    } else {
        lire += p.Importo;
        euro = ledger::Creamov::LireInEuro(lire, 2);
    }
    // Saldata decides the state, not the amounts: 99.50 paid and 0.50 written off on 100.00 closes
    // the due date with 99.50 as paid. The payment date is set for part payments too.
    scadenzario.Execute(QStringLiteral("UPDATE Scadenze SET Stato = ?, ImportoPagato = ?, ImportoPagatoE = ?, "
                                       "DtPag = ? WHERE Numero = ?"),
                        {p.Saldata ? QStringLiteral("30") : QStringLiteral("10"), QVariant::fromValue(lire),
                         QVariant::fromValue(euro), dati_.Dt, p.Numero});
}

qint32 RegistrazionePagamenti::scriveArticolo(Mdb& contabilita) const {
    const int anno = dati_.Anno != 0 ? dati_.Anno : ge_.Anno;
    // Customers are credited and suppliers debited, the other way round for a charge-back.
    const bool partiInAvere = (dati_.CFP == ledger::kLatoCliente) != dati_.Storno;
    // Takes up the gate already open on this database, so the number and the rows belong to its
    // transaction. This is why Scrive needs a caller inside a gate.
    ledger::Scrittura& w = ledger::Scrittura::Di(contabilita);
    const qint32 n = w.NuovoNumero(anno);
    // The counter-account and rounding rows name a single opposing account, the first party's,
    // even when there are several.
    const QString primoConto = righe_.empty() ? QString() : righe_.front().Conto;
    Lato dare, avere;
    // A customer receipt gives true != false: parties in avere, counter account in dare. A
    // customer charge-back gives true != true, and a supplier payment false != false, so the
    // parties go to dare.
    Lato& latoPartite = partiInAvere ? avere : dare;
    Lato& latoControp = partiInAvere ? dare : avere;

    // One object serves for all the rows. Each row must set both ImpoDare and ImpoAvere, or the
    // previous amount would stay on the other side.
    ledger::Movimento m;
    m.Anno = anno;
    m.NumDoc = n;
    m.Causale = dati_.Causale;
    qint32 posi = 0;
    Money pagato, arrotondamento;
    for (const RigaPartita& r : righe_) {
        posi += PassoPosi;
        m.Posi = posi;
        m.Descrizione = ledger::Creamov::DescrizioneRigaMovimento(r.Descrizione);
        m.CFP = dati_.CFP;
        m.Conto = r.Conto;
        // The party is settled for the full amount: 99.50 paid and 0.50 written off post 100.00
        // here, matched by 99.50 on the counter account and 0.50 on the rounding account.
        const Money importo = r.Importo + r.Arrotondamento;
        m.ImpoAvere = partiInAvere ? importo : Money();
        m.ImpoDare = partiInAvere ? Money() : importo;
        m.CFPControp = QStringLiteral("P");
        m.ContoControp = dati_.Contropartita;
        w.Scrive(m);
        latoPartite.aggiunge(m.CFP, m.Conto);
        pagato += r.Importo;
        arrotondamento += r.Arrotondamento;
    }
    // Posts opposite the parties and carries on the numbering after the last party row. A negative
    // sum stays on that side with its minus sign.
    auto rigaConto = [&](const QString& conto, const QString& descrizione, Money importo) {
        posi += PassoPosi;
        m.Posi = posi;
        m.Descrizione = ledger::Creamov::DescrizioneRigaMovimento(descrizione);
        m.CFP = ledger::kLatoConto.toString();
        m.Conto = conto;
        m.ImpoDare = partiInAvere ? importo : Money();
        m.ImpoAvere = partiInAvere ? Money() : importo;
        m.CFPControp = dati_.CFP;
        m.ContoControp = primoConto;
        w.Scrive(m);
    };
    rigaConto(dati_.Contropartita, dati_.DescrizioneContropartita, pagato);
    // The rounding account is not added, so the header keeps the counter account instead of
    // DIVERSI when there is a rounding row.
    latoControp.aggiunge(QStringLiteral("P"), dati_.Contropartita);
    if (!arrotondamento.isZero())
        rigaConto(dati_.ContoArrotondamenti, dati_.DescrizioneArrotondamenti, arrotondamento);

    // The header comes last because its two accounts are settled only when all the party rows have
    // gone through aggiunge.
    ledger::Testata t;
    t.Anno = anno;
    t.NumDoc = n;
    t.Dt = dati_.Dt;
    t.CFP = dare.cfp;
    t.Conto = dare.conto;
    t.CfpA = avere.cfp;
    t.ContoA = avere.conto;
    t.CREATOINAUTOMATICO = dati_.CreatoInAutomatico;
    w.Scrive(t);
    return n;
}

} // namespace duedates
