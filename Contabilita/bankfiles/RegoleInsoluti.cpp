/*
 * Registers an unpaid due date, together with its journal entry when one is asked for. ImpostaLato
 * comes first, because the kind it sets ends every settings key and picks the party table; Nuovo
 * then fixes the party and pre-fills the due date. Registra repeats the checks of Controlla and
 * hands both writes to RegistrazionePagamenti, keeping the resulting numbers for Registrato. The
 * public entry fields are shared state: the window changes them between the calls, and the checks
 * read them as they stand at that moment.
 */
#include "Contabilita/bankfiles/RegoleInsoluti.h"

#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/duedates/RegoleAnticipi.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <cmath>
#include <memory>

namespace bankfiles {

namespace {

const QString DescrizioneNuova = QStringLiteral("Insoluto fatt. ...");

QString Tabella(const QString& cfp) {
    // Whatever is not the customer code counts as supplier; ImpostaLato has already narrowed the
    // kind to "C" or "F".
    return cfp == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
}

} // namespace

RegoleInsoluti::RegoleInsoluti(Globale& ge) : ge_(ge) {}

QString RegoleInsoluti::chiave(const char* nome) const {
    // Each kind keeps its own settings: "CausalePagScad4" is stored as "CausalePagScad4C" for
    // customers and "CausalePagScad4F" for suppliers.
    return QString::fromLatin1(nome) + lato_;
}

void RegoleInsoluti::ImpostaLato(const QString& cfp) {
    // An unknown or empty kind falls back to customer. This must come before the reads below,
    // since chiave() takes its last letter from lato_.
    lato_ = cfp == ledger::kLatoFornitore ? QStringLiteral("F") : QStringLiteral("C");
    const auto leggi = [&](const char* nome) {
        return ge_.readinifile(QStringLiteral("config"), chiave(nome), ge_.dbx).trimmed();
    };
    const auto contabilita = QStringLiteral("contabilita");
    Causale = leggi("CausalePagScad4");
    // Only the field is emptied. The stored setting keeps the old code until SalvaCausale writes
    // over it.
    if (!Causale.isEmpty() && !ge_.Esiste(contabilita, QStringLiteral("Causali"), QStringLiteral("Cod"), Causale))
        Causale.clear();
    Contropartita = leggi("ContropartitaPagScad4");
    if (!Contropartita.isEmpty() &&
        !ge_.Esiste(contabilita, QStringLiteral("Conti"), QStringLiteral("Cod"), Contropartita))
        Contropartita.clear();
    // A missing or non-numeric setting converts to 0 and so means no journal entry;
    // SalvaRegistrazione writes "1" or "0".
    RegistrazioneContabile = std::lround(leggi("RegistrazioneContabilePagScad4").toDouble()) != 0;
}

void RegoleInsoluti::SalvaCausale() {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave("CausalePagScad4"), Causale, ge_.dbx);
}
void RegoleInsoluti::SalvaContropartita() {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave("ContropartitaPagScad4"), Contropartita, ge_.dbx);
}
void RegoleInsoluti::SalvaRegistrazione() {
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), chiave("RegistrazioneContabilePagScad4"),
                                   RegistrazioneContabile ? QStringLiteral("1") : QStringLiteral("0"), ge_.dbx);
}

int RegoleInsoluti::LunghezzaDescrizione() const {
    // Zero stands for "not read yet". The query can match no row: it is opened for the structure
    // of the field alone, and later calls skip the database.
    if (lunghezzaDescrizione_ == 0) {
        std::unique_ptr<Mdb> cont = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
        auto rs = cont->OpenRecordSet(QStringLiteral("SELECT Descrizione FROM Movimenti WHERE 0 = 1"), true);
        lunghezzaDescrizione_ = rs->mFields().Item(QStringLiteral("Descrizione")).Size();
        rs->mClose();
        cont->mClose();
    }
    return lunghezzaDescrizione_;
}

void RegoleInsoluti::CopiaDescrizione(const QString& descrizione) {
    // A shorter text is kept whole; with room for 30 characters, one of 42 would lose its last 12.
    DescrizioneCont = descrizione.left(LunghezzaDescrizione());
}

QString RegoleInsoluti::Titolo(const QString& parte) const {
    return lato_ + u' ' + parte + u' ' +
           ge_.RicTabN(QStringLiteral("contabilita"), Tabella(lato_), QStringLiteral("Cod"), parte,
                       QStringLiteral("RagSoc1"))
               .toString();
}

quendal::Esito RegoleInsoluti::Nuovo(const QString& parte, duedates::Scadenza& s) {
    // A refusal returns before parte_ and `s` are touched, so a registration already open stays as
    // it was.
    if (parte.trimmed().isEmpty() ||
        !ge_.Esiste(QStringLiteral("contabilita"), Tabella(lato_), QStringLiteral("Cod"), parte))
        return quendal::Rifiuto{QStringLiteral("impostare un codice cliente o fornitore")};
    parte_ = parte;
    // Starts from an empty due date, so nothing of the one entered before carries over into fields
    // not set below.
    s = duedates::Scadenza{};
    s.CFP = lato_;
    s.Conto = parte;
    s.Dt = QDate::currentDate().startOfDay();
    s.Tipo = ledger::kScadRimessaDiretta.toString();
    s.Stato = ledger::kScadManuale.toString();
    s.PrimaScad = 1;
    s.Ultimascad = 1;
    s.Descrizione = DescrizioneNuova;
    DescrizioneCont = DescrizioneNuova;
    return std::nullopt;
}

quendal::Esito RegoleInsoluti::controlla(const duedates::Scadenza& s) const {
    // Amount, kind and state are needed in both cases; the checks further down concern the journal
    // entry alone and are skipped without one.
    if (s.ImportoE.isZero() || s.Tipo.trimmed().isEmpty() || s.Stato.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca importo, tipo, stato")};
    if (!RegistrazioneContabile)
        return std::nullopt;
    if (DescrizioneCont.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("Manca la descrizione contabile")};
    if (Contropartita.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca contropartita")};
    if (Causale.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca causale")};
    // The last word is with the party's account: whatever refusal this gives is passed on
    // unchanged.
    return duedates::RegoleAnticipi::ContoRiepilogativo(ge_, s.CFP, s.Conto);
}

quendal::Esito RegoleInsoluti::Controlla(duedates::Scadenza& s) const {
    // The due date belongs to the party of the entry, of the kind chosen.
    s.Numero = 0;
    // Overwrites what the caller left in `s`, so an edited due date cannot move to another party.
    // The party's existence is looked up again below, as it may have been deleted since Nuovo.
    s.CFP = lato_;
    s.Conto = parte_;
    if (s.Conto.trimmed().isEmpty() ||
        !ge_.Esiste(QStringLiteral("contabilita"), Tabella(lato_), QStringLiteral("Cod"), s.Conto))
        return quendal::Rifiuto{QStringLiteral("impostare un codice cliente o fornitore")};
    return controlla(s);
}

quendal::Esito RegoleInsoluti::Registra(duedates::Scadenza& s, const std::function<bool(const QString&)>& chiede) {
    // Cleared before anything can fail, so that after a refusal Numero() and Articolo() do not
    // still give those of an earlier registration.
    numero_ = 0;
    articolo_ = 0;
    if (quendal::Esito r = Controlla(s))
        return r;
    std::unique_ptr<Mdb> cont = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
    const QDate dt = s.Dt.date();
    // The lire amount follows the euro one unless it was typed.
    if (ge_.Euro && s.Importo.isZero())
        s.Importo = ledger::Creamov::EuroInLire(s.ImportoE, true);

    duedates::DatiRegistrazione dati;
    dati.Dt = dt;
    dati.CFP = lato_;
    dati.Causale = Causale;
    dati.Contropartita = Contropartita;
    dati.DescrizioneContropartita = DescrizioneCont;
    dati.CreatoInAutomatico = 22;
    // Without a journal entry the due date still goes through the same registration, with this
    // flag off, so there is one path for locks and refusals.
    dati.Articolo = RegistrazioneContabile;
    dati.BloccoScadenze = true;
    dati.Storno = true;
    duedates::RegistrazionePagamenti reg(ge_, dati);
    reg.AggiungeRiga({s.Conto, s.ImportoE, Money(), DescrizioneCont});
    qint32 numero = 0;
    // Only queued here; reg.Registra runs it. It captures `numero` and `s` by reference, so both
    // must live until that call returns.
    reg.AggiungeScrittura([&](Mdb& scad) { numero = duedates::RegoleScadenze::Scrive(scad, s); });
    duedates::EsitoRegistrazione esito;
    try {
        esito = reg.Registra(*cont, chiede);
    } catch (const std::exception& e) {
        // An exception becomes an ordinary refusal with its text on the second line, so the
        // database is closed below in either case and the caller has a single kind of failure to
        // handle.
        esito.Rifiuto =
            quendal::Rifiuto{QStringLiteral("insoluto non registrato") + u'\n' + QString::fromUtf8(e.what())};
    }
    cont->mClose();
    if (esito.Rifiuto)
        return esito.Rifiuto;
    // The numbers are handed over only once the registration went through; until then the one from
    // the table sits in the local `numero`.
    numero_ = numero;
    s.Numero = numero;
    articolo_ = esito.Articolo;
    // The emptied description makes controlla refuse another entry until Nuovo or CopiaDescrizione
    // fills it again. The entry flag goes back to on whatever the stored setting says, as only
    // ImpostaLato reads that.
    DescrizioneCont.clear();
    RegistrazioneContabile = true;
    return std::nullopt;
}

QString RegoleInsoluti::Registrato() const {
    QString testo = QStringLiteral("- insoluto inserito in scadenzario");
    // Zero means that no journal entry was made, so the message then has its first line alone.
    if (articolo_ != 0)
        testo += QStringLiteral("\r\n- Creato articolo contabile ") + QString::number(articolo_);
    return testo;
}

} // namespace bankfiles
