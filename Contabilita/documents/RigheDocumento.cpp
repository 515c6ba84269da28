// The rows side of the document model: opening a row in the editor, the item's data, the amount, the checks that
// write it into the work rows, its deletion, and the lot guards.
#include "Contabilita/documents/RigheDocumento.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <algorithm>
#include <stdexcept>

namespace documents {

namespace {

const QString kConfig = QStringLiteral("config");

QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A value that already holds Money passes through unchanged; anything else goes through a double,
// so a null or non-numeric value, such as the SUM of no rows, becomes zero instead of failing.
Money soldi(const QVariant& v) {
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

// An option counts as on when NumeroIniziale gets a number other than zero from the stored text.
bool opzione(Globale& ge, const QString& chiave) {
    return paymentterms::NumeroIniziale(ge.readinifile(kConfig, chiave, ge.dbx)) != 0;
}

using corvasto::esiste;

// Zero in a link field means no link, so a zero nl1 must answer false at once: otherwise it would
// match the rows that carry no link. The column name is pasted into the SQL because a name cannot
// be a bound parameter; callers pass fixed literals only.
bool esisteRigaCon(Mdb& db, const char* campo, qint32 nl1) {
    return nl1 != 0 &&
           esiste(db, QStringLiteral("SELECT 1 FROM FattureCli_r WHERE %1 = ? LIMIT 1").arg(QLatin1String(campo)),
                  {nl1});
}

// Compares the ChiaveCodice keys, not the raw text, so codes of work rows are matched by the same
// rule wherever this model compares them in memory.
bool stessoCodice(const QString& a, const QString& b) {
    return items::ChiaveCodice(a) == items::ChiaveCodice(b);
}

// Success is std::nullopt, so a refusal with an empty message is still a refusal: the methods
// below return one when no row is open or the user answered no and there is nothing to tell.
quendal::Esito rifiuto(const QString& messaggio) {
    return quendal::Rifiuto{messaggio};
}

// Without a question callback the answer is no. A model run with no user therefore refuses a lot
// already loaded, deletes no row and leaves the proposed price without the component cost.
bool chiede(const rows::Interlocutore& chi, const QString& domanda) {
    return chi.chiede && chi.chiede(domanda);
}

void avvisa(const rows::Interlocutore& chi, const QString& testo) {
    if (chi.avvisa)
        chi.avvisa(testo);
}

Money provvigioneAgente(Globale& ge, Mdb& db, const QVariantMap& testata) {
    return soldi(ge.RicTabN(db, QStringLiteral("Agenti"), QStringLiteral("Cod"),
                            testata.value(QStringLiteral("Agente")), QStringLiteral("Prov")));
}

// Rows are found by Num because sorting moves them. The iterator holds only until righe is next
// appended to, erased from or sorted.
RigheDocumento::iterator trovaRiga(RigheDocumento& righe, qint32 num) {
    return std::find_if(righe.begin(), righe.end(), [num](const RigaDocumento& r) { return r.Num == num; });
}

// The stable sort keeps rows with equal positions in the order they were added.
void ordinaPerPosizione(RigheDocumento& righe) {
    const auto prima = [](const RigaDocumento& a, const RigaDocumento& b) { return a.Posi < b.Posi; };
    // Rows are mostly appended in order: checking is linear, sorting copies every row.
    if (!std::is_sorted(righe.begin(), righe.end(), prima))
        std::stable_sort(righe.begin(), righe.end(), prima);
}

// Another work row names the lot of `r` in `campo` (NL2 or NL3): once the document is saved it is a stored one.
bool nominataNelDocumento(const RigheDocumento& righe, const RigaDocumento& r, qint32 RigaDocumento::*campo) {
    return r.NL1 != 0 && std::any_of(righe.begin(), righe.end(),
                                     [&](const RigaDocumento& w) { return w.Num != r.Num && w.*campo == r.NL1; });
}

} // namespace

bool EsisteRigaConNl2(Mdb& db, qint32 nl1) {
    return esisteRigaCon(db, "NL2", nl1);
}

bool EsisteRigaConNl3(Mdb& db, qint32 nl1) {
    return esisteRigaCon(db, "NL3", nl1);
}

// ---- opening a row

void Documento::nuovaRiga(bool automatica) {
    Q_UNUSED(automatica);
    RigaDocumento r;
    for (const RigaDocumento& w : righe_)
        r.Posi = std::max(r.Posi, w.Posi);
    r.Posi += 100;
    r.CodIva = codEsenzIvaCliente_.isEmpty() ? tipo_.CodIva : codEsenzIvaCliente_;
    r.Conto = tipo_.Conto;
    r.Prov = provvigioneAgente(ge_, db_, testata_);
    rigaAperta_ = r;
    rigaNuova_ = true;
    posiApertura_ = r.Posi;
    rigaBloccata_ = false;
    prezzoDaDove_.clear();
}

// The customer's exemption code wins over the item's VAT code, which wins over the document
// type's. The account has no customer level: the item's, else the type's.
void Documento::ivaContoRigaProdotto(RigaDocumento& r) const {
    const auto articolo = [&](const char* campo) {
        return testo(
            ge_.RicTabN(db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), r.CodiceRiga, QLatin1String(campo)));
    };
    const QString iva = articolo("CodIva"), conto = articolo("Conto");
    r.CodIva = !codEsenzIvaCliente_.isEmpty() ? codEsenzIvaCliente_ : !iva.isEmpty() ? iva : tipo_.CodIva;
    r.Conto = !conto.isEmpty() ? conto : tipo_.Conto;
}

quendal::Esito Documento::modificaRiga(qint32 num, bool automatica) {
    Q_UNUSED(automatica);
    const auto it = trovaRiga(righe_, num);
    if (it == righe_.end())
        return rifiuto(QStringLiteral("la riga non esiste più"));
    // The editor works on a copy; the work row keeps its old values until confermaRiga overwrites
    // it. confermaRigaUtente relies on this to compare the edited lot with the one before.
    rigaAperta_ = *it;
    rigaNuova_ = false;
    posiApertura_ = it->Posi;
    prezzoDaDove_.clear();
    const RigaDocumento& r = *rigaAperta_;
    if (r.Ordine != 0 && r.OrdineSaldato && !nuovoDocumento_)
        avvisa(chi_, QStringLiteral("questa riga ha scaricato un ordine: se si variano codice,q.tà, ed altri dati "
                                    "potrebbe essere necessario rettificare anche l'ordine"));
    // A row is locked when it names a lot row itself (NL2 or NL3) or another row names it. Stored
    // rows are searched in the table and this document's work rows in memory, since a link added
    // in this session is not in the table yet. The tests on the row's own fields come first and
    // spare the queries.
    rigaBloccata_ = r.NL2 != 0 || r.NL3 != 0 || EsisteRigaConNl2(db_, r.NL1) || EsisteRigaConNl3(db_, r.NL1) ||
                    nominataNelDocumento(righe_, r, &RigaDocumento::NL2) ||
                    nominataNelDocumento(righe_, r, &RigaDocumento::NL3);
    return std::nullopt;
}

void Documento::chiudeRiga() {
    rigaAperta_.reset();
    rigaNuova_ = false;
    rigaBloccata_ = false;
    prezzoDaDove_.clear();
}

// ---- the item's data

void Documento::impostaProdotto(const QString& codice) {
    if (!rigaAperta_)
        return;
    RigaDocumento& r = *rigaAperta_;
    r.CodiceRiga = codice;
    if (fatturazioneAutomatica_)
        return;
    const QString cfp = testata_.value(QStringLiteral("CFP")).toString().toUpper();
    const QString cs = testata_.value(QStringLiteral("CS")).toString().toUpper();
    const QString cliFor = testata_.value(QStringLiteral("CliFor")).toString();
    // A bolla counts as priced only when the header's Fatturo is set; invoices and the
    // kScontrinoScarico type always do.
    const bool prezzato = tipo_.fattura() || tipo_.TipoStampa == kScontrinoScarico ||
                          (tipo_.TipoStampa == kBolla && testata_.value(QStringLiteral("Fatturo")).toBool());
    prezzoDaDove_ = cfp != ledger::kLatoFornitore && prezzato ? QStringLiteral("selezione prezzo") : QString();
    if (!rigaNuova_)
        return;

    const auto articolo = [&](const char* campo) {
        return ge_.RicTabN(db_, QStringLiteral("CodiciRiga"), QStringLiteral("Cod"), codice, QLatin1String(campo));
    };
    r.UM = testo(articolo("UM"));
    r.Descrizione = testo(articolo("Descrizione"));
    if (!tipo_.Campo1.isEmpty())
        r.Campo1 = soldi(articolo("Campo1"));
    if (!tipo_.Campo2.isEmpty())
        r.Campo2 = soldi(articolo("Campo2"));

    // VAT code and account are settled before the proposal because ProponePrezzoRiga takes
    // r.CodIva as an input. An item without its own code leaves what nuovaRiga put there.
    if (cfp == ledger::kLatoCliente && prezzato) {
        if (!codEsenzIvaCliente_.isEmpty())
            r.CodIva = codEsenzIvaCliente_;
        else if (const QString iva = testo(articolo("CodIva")); !iva.isEmpty())
            r.CodIva = iva;
        if (const QString conto = testo(articolo("Conto")); !conto.isEmpty())
            r.Conto = conto;
        doctypes::PropostaPrezzo p;
        doctypes::ProponePrezzoRiga(ge_, db_, tipo_.TipoStampa, r.CodIva, codice, cliFor,
                                    testata_.value(QStringLiteral("Dt")).toDate(), p);
        if (!p.avviso.isEmpty())
            avvisa(chi_, p.avviso);
        p.applicaA(r);
        // Last resort for a row still without a VAT code: the first one whose PercInd is zero,
        // since confermaRiga refuses codes with any other percentage.
        if (r.CodIva.isEmpty())
            r.CodIva = testo(ge_.PrimoValore(db_, QStringLiteral("CodiciIva"), QStringLiteral("Cod"),
                                             QStringLiteral("PercInd"), QVariant::fromValue(Money())));
        if (r.Conto.isEmpty())
            r.Conto = testo(ge_.PrimoValore(db_, QStringLiteral("Conti"), QStringLiteral("Cod"), QStringLiteral("CFP"),
                                            QStringLiteral("P")));
        prezzoDaDove_ = p.Fonte;
        // Runs after the proposal has been applied, so a commission the proposal set stays and
        // only a zero one falls back to the agent's.
        if (r.Prov.isZero())
            r.Prov = provvigioneAgente(ge_, db_, testata_);
        return;
    }
    if (cfp != ledger::kLatoFornitore || cs != ledger::kCarico)
        return;

    // A load from a supplier: the price proposed is a cost.
    if (opzione(ge_, QStringLiteral("PropongoCostoDigitato"))) {
        // With this option the typed cost is final, even at zero: neither the supplier's list nor
        // the last cost is looked at.
        r.Prezzo = soldi(articolo("CostoDigitato"));
    } else {
        if (!cliFor.isEmpty()) {
            const auto fornitore = [&](const char* campo) {
                return ge_.RicTabN(db_, QStringLiteral("Prodottifor_R"), QStringLiteral("Cod"), codice,
                                   QLatin1String(campo), QStringLiteral("Fornitore"), cliFor);
            };
            if (ge_.Esiste(db_, QStringLiteral("Prodottifor_R"), QStringLiteral("Cod"), codice, false,
                           QStringLiteral("Fornitore"), cliFor)) {
                r.Prezzo = soldi(fornitore("Prezzo"));
                r.Sc1 = soldi(fornitore("Sc1"));
                r.Sc2 = soldi(fornitore("Sc2"));
                r.Sc3 = soldi(fornitore("Sc3"));
                // Appending is harmless when the code is set again on the same new row, because
                // the description was reassigned from the item above.
                if (const QString codPrFor = testo(fornitore("Codprfor")); !codPrFor.isEmpty())
                    r.Descrizione += QStringLiteral("\r\ncod.forn.") + codPrFor;
            } else if (opzione(ge_, QStringLiteral("FornNonPrevisto"))) {
                avvisa(chi_, QStringLiteral("Il fornitore ") + cliFor +
                                 QStringLiteral(" non è previsto sul prodotto ") + codice);
            }
        }
        // Reached when the supplier is missing, does not list the item or lists it at zero: the
        // item's last cost stands in.
        if (r.Prezzo.isZero())
            r.Prezzo = items::CostiProdotto(db_, ge_.Anno).Calcola(codice).CostoUltimo;
    }
    // The question comes last in the condition, so it is put only for a document type with
    // TipoDocScaricoDB and an item found in Db_r. A yes replaces whatever price was found so far.
    if (!tipo_.TipoDocScaricoDB.isEmpty() && ge_.Esiste(db_, QStringLiteral("Db_r"), QStringLiteral("Cod"), codice) &&
        chiede(chi_, codice + QStringLiteral(" ha distinta base\nCALCOLO il COSTO\n(somma dell'ultimo costo dei "
                                             "componenti x quantità db)\n(la manodopera si può inserire come un "
                                             "elemento nella DB)")))
        r.Prezzo = items::CostoDistintaBase(db_, ge_.Anno, codice, opzione(ge_, QStringLiteral("DbCostoMedio")));
}

// ---- amount and quantity

namespace {
// The largest row amount: a document of many such rows still totals, posts and prints.
constexpr Money kImportoMassimo = Money::fromRaw(9'999'999'999'999'900LL); // 999.999.999.999,99
} // namespace

// Recomputes the open row's amount from quantity, price and the three discounts. Both an
// arithmetic overflow and a result past the limit on either side set importoFuoriMisura_ and zero
// the amount, so totals never meet a huge figure; confermaRiga then refuses the row instead of
// writing it at zero.
void Documento::aggiornaImporto() {
    if (!rigaAperta_)
        return;
    RigaDocumento& r = *rigaAperta_;
    try {
        r.Importo = doctypes::ImportoRiga({r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3}, ge_.Euro,
                                          doctypes::ArrotondaImporti(ge_));
        importoFuoriMisura_ = r.Importo > kImportoMassimo || r.Importo < -kImportoMassimo;
    } catch (const std::overflow_error&) {
        importoFuoriMisura_ = true;
    }
    if (importoFuoriMisura_)
        r.Importo = Money();
}

// On a new supplier row QuantitaA follows the quantity at each change. Once the row is in the
// document it keeps its value, so later edits of Quantita leave it alone. PrezzoA is treated
// likewise in confermaRiga.
void Documento::aggiornaQuantita() {
    aggiornaImporto();
    if (rigaAperta_ && rigaNuova_ &&
        testata_.value(QStringLiteral("CFP")).toString().toUpper() == ledger::kLatoFornitore)
        rigaAperta_->QuantitaA = rigaAperta_->Quantita;
}

// ---- confirming a row

quendal::Esito Documento::confermaRiga(bool automatica) {
    if (!rigaAperta_)
        return rifiuto(QString());
    RigaDocumento& r = *rigaAperta_;
    const bool conQuantita = !r.Quantita.isZero();
    // A row with neither price nor quantity passes, so a line of description alone is allowed. The
    // opening stock type may carry a price without a quantity.
    if (tipo_.Cod.compare(ledger::kEsistenzeIniziali, Qt::CaseInsensitive) != 0 && !r.Prezzo.isZero() && !conQuantita)
        return rifiuto(QStringLiteral("se si imposta il Prezzo bisogna anche impostare la Quantita"));
    if (!testo(testata_.value(QStringLiteral("Riva"))).isEmpty() && conQuantita && r.Conto.isEmpty())
        return rifiuto(QStringLiteral("manca conto"));
    if (tipo_.fattura() && conQuantita && r.CodIva.isEmpty())
        return rifiuto(QStringLiteral("manca codice iva"));
    if (!r.CodIva.isEmpty() && !soldi(ge_.RicTabN(db_, QStringLiteral("CodiciIva"), QStringLiteral("Cod"), r.CodIva,
                                                  QStringLiteral("PercInd")))
                                    .isZero())
        return rifiuto(QStringLiteral("non si possono utilizzare codici iva con iva indetraibile"));
    // For an edited row this list holds the row's own stored position too, which is why the check
    // also receives posiApertura_.
    QList<qint32> posizioni;
    for (const RigaDocumento& w : righe_)
        posizioni << w.Posi;
    if (rows::ControllaPosizioneRiga(r.Posi, posiApertura_, posizioni))
        return rifiuto(QStringLiteral("posizione già esistente"));

    if (rigaNuova_ && testata_.value(QStringLiteral("CFP")).toString().toUpper() == ledger::kLatoFornitore)
        r.PrezzoA = r.Prezzo;
    // The amount is computed again here, so a price or discount changed without a call to
    // aggiornaImporto still counts, and the limit is tested on the final values.
    aggiornaImporto();
    if (importoFuoriMisura_)
        return rifiuto(QStringLiteral("importo della riga troppo grande: correggere la quantità o il prezzo"));
    if (rigaNuova_) {
        // Num must be unique among the work rows, since trovaRiga and the deletion go by it. The
        // counter is first raised to the highest in use and never lowered, so with rows 1, 2 and 5
        // the next gets 6, and a deleted number is not given again.
        for (const RigaDocumento& w : righe_)
            ultimoNum_ = std::max(ultimoNum_, w.Num);
        r.Num = ++ultimoNum_;
        righe_.push_back(r);
    } else {
        const auto it = trovaRiga(righe_, r.Num);
        if (it == righe_.end())
            return rifiuto(QStringLiteral("la riga non esiste più"));
        *it = r;
    }
    ordinaPerPosizione(righe_);
    // This resets rigaAperta_, to which r refers: r must not be used past this point.
    chiudeRiga();
    if (!automatica)
        calcolaTotali();
    return std::nullopt;
}

// The checks and questions for a row confirmed by a user, made before confermaRiga applies its
// own. Negative stock is only a warning; a missing expiry date, a declined question or a lot
// removed from an existing row stops the confirmation.
quendal::Esito Documento::confermaRigaUtente() {
    if (!rigaAperta_)
        return rifiuto(QString());
    RigaDocumento& r = *rigaAperta_;
    const QString cs = testata_.value(QStringLiteral("CS")).toString().toUpper();
    // Stock and lots as they will stand once the document is saved: this document's stored rows give way to its
    // work rows.
    const bool salvato = numeroMemorizzato_ != 0;
    // The three placeholders are positional: chiave has to follow in the same order, type, number,
    // year, and is bound only when this text is in the query.
    const QString senzaQuesto = QStringLiteral(" AND ID NOT IN (SELECT ID FROM FattureCli_r WHERE TipoDoc = ? AND "
                                               "NumDoc = ? AND Anno = ?)");
    const QVariantList chiave{tipo_.Cod, numeroMemorizzato_, ge_.Anno};

    if (esistenzaNegativa && rigaNuova_ && cs == ledger::kScarico && !r.CodiceRiga.isEmpty()) {
        // Takes this document's stored effect out of the stock, then applies its work rows and the
        // new row. With a stock of 10 that includes a stored unload of 4, the sum is -4 and the
        // stock goes back to 14; the same work row of 4 and a new one of 12 bring it to -2, and
        // the notice appears.
        Money esistenza = items::SituazioneMagazzinoProdotto(db_, ge_.Anno).Calcola(r.CodiceRiga).Esistenza;
        if (salvato) {
            auto rs =
                db_.OpenRecordSet(QStringLiteral("SELECT SUM(CASE WHEN CS = 'C' THEN Quantita ELSE -Quantita END) "
                                                 "FROM FattureCli_r WHERE CS IN ('C', 'S') AND CodiceRiga = ? AND "
                                                 "TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
                                  QVariantList{r.CodiceRiga} + chiave, true);
            if (!rs->Eof())
                esistenza = esistenza - soldi(rs->mFields().Item(0).Value());
            rs->mClose();
        }
        for (const RigaDocumento& w : righe_)
            if (stessoCodice(w.CodiceRiga, r.CodiceRiga))
                esistenza = esistenza - w.Quantita;
        const Money differenza = esistenza - r.Quantita;
        if (differenza < Money())
            avvisa(chi_,
                   QStringLiteral("Esistenza ") + paymentterms::ImportoTesto(differenza) + QStringLiteral(" negativa"));
    }

    if (!r.Lotto.isEmpty()) {
        // The date Dt010180 counts as no expiry date, just like an invalid one.
        if (opzione(ge_, QStringLiteral("LottoDtScad")) && (!r.DtScad.isValid() || r.DtScad == Globale::Dt010180()))
            return rifiuto(QStringLiteral("impostare data scadenza lotto\n(per non gestire la data scadenza > "
                                          "modifica impostazioni ditta)"));
        if (rigaNuova_) {
            // Leaving out this document's stored rows matters when one was deleted or given
            // another lot in this session: its old lot still stands in the table but will be gone
            // after saving. The work rows are then searched for the current state.
            const bool caricato =
                esiste(db_,
                       QStringLiteral("SELECT 1 FROM FattureCli_r WHERE Lotto = ? AND CodiceRiga = ?") +
                           (salvato ? senzaQuesto : QString()) + QStringLiteral(" LIMIT 1"),
                       QVariantList{r.Lotto, r.CodiceRiga} + (salvato ? chiave : QVariantList{})) ||
                std::any_of(righe_.begin(), righe_.end(), [&](const RigaDocumento& w) {
                    return stessoCodice(w.Lotto, r.Lotto) && stessoCodice(w.CodiceRiga, r.CodiceRiga);
                });
            if (caricato && !chiede(chi_, QStringLiteral("Lotto già caricato\nproseguo ugualmente")))
                return rifiuto(QString());
        }
    }

    // The lot of a row already in the document may be changed but not emptied. The old value is
    // put back into the open row and also travels with the refusal as the Lotto field.
    if (!rigaNuova_) {
        const auto it = trovaRiga(righe_, r.Num);
        const QString lottoMemorizzato = it == righe_.end() ? QString() : it->Lotto;
        if (!lottoMemorizzato.isEmpty()) {
            if (r.Lotto.isEmpty()) {
                r.Lotto = lottoMemorizzato;
                return quendal::Rifiuto{QStringLiteral("il lotto non si può eliminare"),
                                        {{QStringLiteral("Lotto"), lottoMemorizzato}}};
            }
            if (r.CodiceRiga.isEmpty())
                return rifiuto(QStringLiteral("è necessario un codice prodotto se si indica il lotto"));
        }
    }
    return confermaRiga(false);
}

// ---- deleting a row

quendal::Esito Documento::eliminaRiga() {
    if (!rigaAperta_)
        return rifiuto(QString());
    const RigaDocumento& r = *rigaAperta_;
    // A row whose lot others refer to cannot go, or their NL2 or NL3 would point to nothing. These
    // guards run before the confirmation, so the user is not asked about a deletion that would be
    // refused.
    if (EsisteRigaConNl2(db_, r.NL1) || nominataNelDocumento(righe_, r, &RigaDocumento::NL2))
        return rifiuto(QStringLiteral("non si può eliminare: esistono scarichi correlati al lotto"));
    if (EsisteRigaConNl3(db_, r.NL1) || nominataNelDocumento(righe_, r, &RigaDocumento::NL3))
        return rifiuto(
            QStringLiteral("non si può eliminare: esistono movimenti di scarico componenti correlati al lotto"));
    if (r.NL3 != 0)
        avvisa(chi_, QStringLiteral("Attenzione: si tratta di un movimento automatico di scarico componenti correlato "
                                    "ad un carico a lotti: eliminandolo si perdono informazioni relative alla "
                                    "rintracciabilità"));
    if (!chiede(chi_, QStringLiteral("Conferma eliminazione RIGA ?")))
        return rifiuto(QString());
    // Both values are copied before chiudeRiga, which destroys the row r refers to. A new row was
    // never among the work rows, so closing it is the whole deletion and the totals stay as they
    // are.
    const bool memorizzata = !rigaNuova_;
    const qint32 num = r.Num;
    chiudeRiga();
    if (memorizzata) {
        std::erase_if(righe_, [num](const RigaDocumento& w) { return w.Num == num; });
        calcolaTotali();
    }
    return std::nullopt;
}

// ---- rows from elsewhere

void Documento::aggiungiRighe(const RigheDocumento& nuove) {
    qint32 posi = 0;
    for (const RigaDocumento& w : righe_) {
        ultimoNum_ = std::max(ultimoNum_, w.Num);
        posi = std::max(posi, w.Posi);
    }
    for (RigaDocumento r : nuove) {
        r.Num = ++ultimoNum_;
        if (r.Posi == 0)
            r.Posi = posi + 10;
        posi = std::max(posi, r.Posi);
        righe_.push_back(r);
    }
    ordinaPerPosizione(righe_);
}

// ---- the price choice

quendal::Esito Documento::controllaSceltaPrezzo() const {
    if (testo(testata_.value(QStringLiteral("CliFor"))).isEmpty())
        return rifiuto(QStringLiteral("è necessario inserire un codice cliente nella videata 'intestazione'"));
    if (!rigaAperta_ || rigaAperta_->CodiceRiga.isEmpty())
        return rifiuto(QStringLiteral("è necessario inserire un codice prodotto"));
    return std::nullopt;
}

void Documento::applicaSceltaPrezzo(const SceltaPrezzo& scelta) {
    if (!rigaAperta_)
        return;
    // The choice writes into the open row and returns the text that tells where the price came
    // from. The amount is not refreshed here; aggiornaImporto does that, at the latest when the
    // row is confirmed.
    prezzoDaDove_ = scelta.applicaA(*rigaAperta_);
}

} // namespace documents
