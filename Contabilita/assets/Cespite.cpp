/*
 * Keeps one depreciable asset in memory, with its header, its yearly movement rows and the
 * schedule worked out from them, and reads and writes it in the archive. apri or nuovo starts the
 * work; the row methods then propose values, and completaRiga decides whether a row may be
 * accepted. registra derives the state of the asset from its rows and replaces what is stored,
 * after checking that the stored rows are still those read at opening. An Esito without a value
 * means success; one with a Rifiuto carries the reason, or no text when there is nothing to tell.
 */
#include "Contabilita/assets/Cespite.h"

#include "Contabilita/assets/PropostaCespite.h"
#include "platform/Letterale.h"

#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "OCX/common/Tipi.h"

#include <algorithm>

namespace assets {

namespace {

using platform::s;

// A database null becomes an empty text, so a missing category or code meets the same isEmpty()
// checks as one left blank by the user.
QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// The archive stores Dt010180 where there is no date. It becomes an invalid QDate here, so the
// rest of the class can rely on isValid() alone.
QDate data(const QVariant& v) {
    const QDate d = v.toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

// The reverse of data(): an invalid date is written as the conventional one. The two must change
// together, or missing dates would come back as real ones.
QVariant dataDb(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}

// Latest year among the rows with this causal, or 0 when there is none; callers use that 0 as "no
// such row". With rows of causal 400 in 2020 and 2022 the answer is 2022, whatever their order.
int ultimo(const MovimentiCespite& righe, const QString& cau, qint32 escluso = 0) {
    int anno = 0;
    for (const MovimentoCespite& m : righe)
        if (m.Cau == cau && m.Num != escluso)
            anno = std::max(anno, m.Anno);
    return anno;
}

// Raw amounts count ten-thousandths, hence 5164600 for 516.46.
const Money kSogliaBeniMinori = Money::fromRaw(5164600); // 516.46: written off in its first year

// What a save compares to see whether the stored rows changed since the asset was opened.
bool stesseRighe(const MovimentiCespite& a, const MovimentiCespite& b) {
    if (a.size() != b.size())
        return false;
    // Rows are compared pair by pair, so the same rows in a different order count as changed. Both
    // lists must therefore come in the order given by leggeMovimenti. The Automatica mark takes no
    // part in the comparison.
    for (size_t i = 0; i < a.size(); ++i) {
        const MovimentoCespite& x = a[i];
        const MovimentoCespite& y = b[i];
        if (x.Num != y.Num || x.Posi != y.Posi || x.Anno != y.Anno || x.Cau != y.Cau || x.Importo != y.Importo ||
            x.StornoFondoDismParz != y.StornoFondoDismParz || x.P != y.P || x.Estremi != y.Estremi || x.Note != y.Note)
            return false;
    }
    return true;
}

// Reads the current record, so the caller must already know that there is one. A null CespCorr
// becomes 0, which throughout the class means no reference asset.
DatiCespite daRecord(mRecordSet& rs) {
    DatiCespite d;
    d.NCesp = rs.value(s("NCesp")).toInt();
    d.Codice = testo(rs.value(s("Codice")));
    d.Descrizione = testo(rs.value(s("Descrizione")));
    d.Cat = testo(rs.value(s("Cat")));
    d.Dal = data(rs.value(s("Dal")));
    d.Usato = rs.value(s("Usato")).toBool();
    d.sn = testo(rs.value(s("sn")));
    d.Ubicaz = testo(rs.value(s("Ubicaz")));
    d.CespCorr = rs.value(s("CespCorr")).toInt();
    d.Anno = rs.value(s("Anno")).toInt();
    d.AmmCompl = rs.value(s("AmmCompl")).toBool();
    d.Dismesso = rs.value(s("Dismesso")).toBool();
    return d;
}

} // namespace

// Help text for a causal, chosen by its code. A code with no explanation gives an empty text, not
// an error.
QString spiegazioneCausale(const QString& cau) {
    if (cau == kCosto)
        return s("causale 100: Inserire l'importo ammortizzabile, se non ammortizzabile al 100% mettere in 'note' il "
                 "costo totale. Nella casella Estremi inserire i riferimenti alla fattura.  Se ci sono più fatture "
                 "che compongono il cespite si possono inserire più righe.");
    if (cau == kRivalutazione)
        return s("\ncausale 200 rivalutazione/svalutazione: inserire l'importo della rivalutazione e l'eventuale "
                 "importo per variare il fondo. (se svalutazione inserire il segno meno)");
    if (cau == kDismParziale)
        return s("\ncausale 300 dismissione parziale: inserire l'importo della cessione, l'importo da stornare dal "
                 "fondo e gli estremi della fattura di cessione.");
    if (cau == kFondoPregresso)
        return s("causale 390: serve nella fase iniziale di caricamento dei dati per inserire la somma delle quote "
                 "ammortamento degli anni precedenti.");
    if (cau == kQuota)
        return s("causale 400: in base alla categoria viene calcolata la quota; l'importo e la % si possono forzare. "
                 "Nelle note si può scrivere ordinario,anticipato,...\nSi può suddividere la quota totale in più "
                 "righe.");
    if (cau == kDismissione)
        return s("causale 500: dismisione (vendita) del bene: inserire l'importo e gli estremi della fattura. Il "
                 "porogamma calcolerà la munusvalenza o plusavalenza.");
    return {};
}

// Ties column names to row members for the base class, which is generic over the row type. Num and
// Automatica are absent, so they cannot be reached by name through this map.
const rows::CampiRiga<MovimentoCespite> kCampiRiga{
    {"Posi", &MovimentoCespite::Posi}, {"Anno", &MovimentoCespite::Anno},
    {"Cau", &MovimentoCespite::Cau},   {"Importo", &MovimentoCespite::Importo},
    {"P", &MovimentoCespite::P},       {"Estremi", &MovimentoCespite::Estremi},
    {"Note", &MovimentoCespite::Note}, {"StornoFondoDismParz", &MovimentoCespite::StornoFondoDismParz},
};

Cespite::Cespite(Globale& ge, Mdb& db) : ModelloRighe(ge, db, kCampiRiga) {}

Cespite::~Cespite() = default;

// A reference asset of 0 is given as a null value, so that a field bound to it appears empty
// instead of showing a zero. The number, last year and two state flags are included for display,
// but impostaTestata does not take them back.
QVariantMap Cespite::valoriTestata() const {
    const DatiCespite& d = dati_;
    return {{s("NCesp"), d.NCesp},
            {s("Codice"), d.Codice},
            {s("Descrizione"), d.Descrizione},
            {s("Cat"), d.Cat},
            {s("Dal"), d.Dal},
            {s("Usato"), d.Usato},
            {s("sn"), d.sn},
            {s("Ubicaz"), d.Ubicaz},
            {s("CespCorr"), d.CespCorr == 0 ? QVariant() : QVariant(d.CespCorr)},
            {s("Anno"), d.Anno},
            {s("AmmCompl"), d.AmmCompl},
            {s("Dismesso"), d.Dismesso}};
}

// Columns missing from the map keep their present value, so a caller may pass just the fields that
// changed. NCesp, Anno, AmmCompl and Dismesso are ignored even when present, because they come
// from the archive or are worked out from the rows.
void Cespite::impostaTestata(const QVariantMap& v) {
    DatiCespite& d = dati_;
    const auto imposta = [&v](const char* colonna, auto& campo, auto converte) {
        if (v.contains(s(colonna)))
            campo = converte(v.value(s(colonna)));
    };
    const auto testoCampo = [](const QVariant& x) { return x.toString(); };
    imposta("Codice", d.Codice, testoCampo);
    imposta("Descrizione", d.Descrizione, testoCampo);
    imposta("Cat", d.Cat, testoCampo);
    imposta("Dal", d.Dal, rows::dataDaCampo);
    imposta("Usato", d.Usato, [](const QVariant& x) { return x.toBool(); });
    imposta("sn", d.sn, testoCampo);
    imposta("Ubicaz", d.Ubicaz, testoCampo);
    imposta("CespCorr", d.CespCorr, [](const QVariant& x) { return x.toInt(); });
}

// Returns to the state with no asset open, in which registra and elimina succeed without doing
// anything. numeroSalvato_ is deliberately not touched, because registra and elimina set it just
// before calling this.
void Cespite::pulisci() {
    svuota();
    aperto_ = false;
    nuovo_ = false;
    dati_ = DatiCespite();
    righeLette_.clear();
    scheda_ = SchedaCespite();
}

// No number is assigned at this point: registra takes it when the asset is written.
void Cespite::nuovo(const QDate& dal) {
    pulisci();
    aperto_ = true;
    nuovo_ = true;
    dati_.Dal = dal;
}

// The model is emptied first, so a failed opening leaves no asset open rather than the previous
// one.
quendal::Esito Cespite::apri(qint32 numero) {
    pulisci();
    auto rs = TieneRecord(db_, s("SELECT * FROM Cespiti WHERE NCesp = ?"), s("NCesp = ?"), {numero});
    if (!rs)
        return quendal::Rifiuto{};
    dati_ = daRecord(*rs);
    // The model takes over the held record once its values have been copied into dati_; rs is
    // empty from here on.
    tiene(std::move(rs));
    aperto_ = true;
    impostaRighe(leggeMovimenti(db_, numero));
    // The snapshot is taken before any editing. registra compares it with the archive to notice
    // rows added or changed by others in the meantime.
    righeLette_ = righe();
    scheda_ = calcolaScheda(righe(), ultimoAnno(), {dati_.Anno, dati_.AmmCompl}, descrizioniCausali(db_));
    if (dati_.AmmCompl || dati_.Dismesso)
        informa(s("Attenzione alle variazioni: si tratta di un cespite con ammortamento COMPLETATO oppure DISMESSO"));
    return std::nullopt;
}

// The starting number need not exist. With assets 3, 5 and 9, asking for the one after 5 gives 9,
// before 6 gives 5, and after 9 gives nothing. MIN and MAX without grouping return one row even
// when nothing matches, with a null value, which is why the test is on null and not on the end of
// the records.
std::optional<qint32> Cespite::vicino(qint32 numero, bool successivo) const {
    auto rs = db_.OpenRecordSet(successivo ? s("SELECT MIN(NCesp) AS n FROM Cespiti WHERE NCesp > ?")
                                           : s("SELECT MAX(NCesp) AS n FROM Cespiti WHERE NCesp < ?"),
                                QVariantList{numero}, true);
    const QVariant v = rs->value(s("n"));
    rs->mClose();
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// With no assets stored the last value converts to 0 and the proposal is 1. It reserves nothing:
// another station may take the same number before the save, so registra asks again.
qint32 Cespite::numeroProposto() const {
    return ge_.UltimoValore(db_, s("Cespiti"), s("NCesp")).toInt() + 1;
}

// Stores the year in dati_ as well as returning it, so the header follows the rows each time this
// is called.
int Cespite::ultimoAnno() {
    dati_.Anno = ultimoAnnoCespite(righe());
    return dati_.Anno;
}

// Both flags are cleared before the schedule is computed, so that the state depends on the present
// rows and not on the previous result. Without a cost row they stay false, whatever else has been
// entered.
void Cespite::aggiornaStato() {
    dati_.Dismesso = false;
    dati_.AmmCompl = false;
    const int anno = ultimoAnno();
    scheda_ = calcolaScheda(righe(), anno, {dati_.Anno, dati_.AmmCompl}, descrizioniCausali(db_));
    if (!haCausale(kCosto))
        return;
    dati_.Dismesso = haCausale(kDismissione);
    if (scheda_.Residuo < Money())
        informa(s("Attenzione: il residuo da ammortizzare è minore di zero"));
    // A residual of exactly zero already completes the depreciation. A residual of -5.00 gives
    // both messages, unless the asset is disposed of, in which case only the first is shown.
    dati_.AmmCompl = scheda_.Residuo <= Money();
    if (dati_.AmmCompl && !dati_.Dismesso)
        informa(s("l'ammortamento è stato completato"));
}

// Returns a warning for the user, empty when there is nothing to say; registra does not call it.
// The 0 reference is dismissed first, otherwise an asset without a number and without a reference
// would appear to refer to itself.
QString Cespite::avvisoCespiteRiferimento() const {
    if (dati_.CespCorr == 0)
        return {};
    if (dati_.CespCorr == dati_.NCesp)
        return s("Il 'cespite di riferimento' non può essere uguale al 'N.Cespite'");
    if (dati_.NCesp == 0)
        return {};
    // Looks for a pair of assets that point at each other. A reference to an asset that no longer
    // exists raises no warning here.
    const std::optional<DatiCespite> altro = leggeCespite(db_, dati_.CespCorr);
    if (altro && altro->CespCorr == dati_.NCesp)
        return s("il cespite ") + altro->Descrizione + s(" ha gia il riferimento a questo cespite");
    return {};
}

// The first cost row settles the answer, since completaRiga holds cost rows to the year of entry.
// With a cost in 2021, moving the date from March to September 2021 is accepted, while moving it
// to 2022 gives the warning.
QString Cespite::avvisoDataEntrata() const {
    for (const MovimentoCespite& m : righe())
        if (m.Cau == kCosto) {
            if (m.Anno != dati_.Dal.year())
                return s("la registrazione del costo originario è gia inserita: non si può variare la data entrata "
                         "infunzione");
            return {};
        }
    return {};
}

bool Cespite::haCausale(const QString& cau, qint32 escluso) const {
    return std::any_of(righe().begin(), righe().end(),
                       [&](const MovimentoCespite& m) { return m.Cau == cau && m.Num != escluso; });
}

// The first year has its own rate, in Perc1. A rate that cannot be read as an amount counts as
// zero.
Money Cespite::percentualeCategoria(bool primoAnno) const {
    return brelano::comeImporto(
               ge_.RicTabN(db_, s("CategorieCespiti"), s("Cod"), dati_.Cat, primoAnno ? s("Perc1") : s("Perc")))
        .value_or(Money());
}

// Order by year, then causal, then position. Causals compare as text, which matches numeric order
// because the codes have three digits: in 2021, causal 100 at position 40 comes before causal 400
// at position 30.
bool Cespite::precede(const MovimentoCespite& a, const MovimentoCespite& b) const {
    if (a.Anno != b.Anno)
        return a.Anno < b.Anno;
    if (a.Cau != b.Cau)
        return a.Cau < b.Cau;
    return a.Posi < b.Posi;
}

quendal::Esito Cespite::controllaNuovaRiga() const {
    if (!aperto_)
        return quendal::Rifiuto{};
    if (!dati_.Dal.isValid())
        return quendal::Rifiuto{s("Inserire data entrata in funzione")};
    if (dati_.Cat.isEmpty())
        return quendal::Rifiuto{s("Inserire categoria")};
    return std::nullopt;
}

void Cespite::avvisaVariazioni() const {
    if (dati_.Dismesso)
        informa(s("Attenzione alle variazioni: si tratta di un CESPITE DISMESSO"));
    if (dati_.AmmCompl)
        informa(s("Attenzione alle variazioni: si tratta di un cespite con ammortamento COMPLETATO"));
}

// A new row starts ten places after the highest position, which leaves room to insert others:
// after 10, 20 and 25 comes 35. An open row is closed before the positions are examined.
quendal::Esito Cespite::nuovaRiga() {
    if (quendal::Esito e = controllaNuovaRiga())
        return e;
    chiudeRiga();
    avvisaVariazioni();
    MovimentoCespite nuova;
    for (const MovimentoCespite& m : righe())
        nuova.Posi = std::max(nuova.Posi, m.Posi);
    nuova.Posi += 10;
    apreNuovaRiga(nuova);
    // On a disposed or fully depreciated asset no causal is proposed: the row stays open and the
    // user chooses.
    if (dati_.Dismesso || dati_.AmmCompl)
        return std::nullopt;
    if (righe().empty()) {
        impostaCausale(kCosto);
        // The cost handed over by the purchase's VAT registration, taken once.
        if (const std::optional<PropostaCespite> p = prendePropostaCespite()) {
            // Must follow impostaCausale, which clears the amount and the references of a new row
            // and would wipe out the values handed over.
            rigaAperta().Importo = p->Importo;
            rigaAperta().Estremi = p->Estremi;
            rigaAperta().Note = p->Note;
        }
    } else if (haCausale(kCosto)) {
        impostaCausale(kQuota);
        // Relies on the year and the percentage that impostaCausale has just set.
        propostaQuota();
    }
    return std::nullopt;
}

// The row is looked up before the open one is closed, so a wrong number leaves the current editing
// as it was.
quendal::Esito Cespite::modificaRiga(qint32 num) {
    if (num == 0 || !rigaNum(num))
        return quendal::Rifiuto{};
    chiudeRiga();
    avvisaVariazioni();
    return ModelloRighe::modificaRiga(num);
}

// On a stored row only the causal changes and the amounts remain as the user left them; on a new
// row the year and the amounts are proposed again from scratch.
void Cespite::impostaCausale(const QString& cau) {
    if (!rigaInModifica())
        return;
    MovimentoCespite& r = rigaAperta();
    r.Cau = cau;
    if (!rigaNuova())
        return;
    const int y200 = ultimo(righe(), kRivalutazione);
    const int y300 = ultimo(righe(), kDismParziale);
    const int y390 = ultimo(righe(), kFondoPregresso);
    const int y400 = ultimo(righe(), kQuota);
    // The year follows the last quota, or failing that the fund of earlier years, or else it is
    // the year of the cost. With quotas up to 2021 it is 2022; with just a cost in 2020 it is
    // 2020, since the first quota belongs to the year of entry.
    r.Anno = y400 != 0 ? y400 + 1 : y390 != 0 ? y390 + 1 : ultimo(righe(), kCosto);
    if (r.Anno == 0)
        r.Anno = dati_.Dal.year();
    // The proposal is never earlier than the latest revaluation or partial disposal: with quotas
    // up to 2021 and a partial disposal in 2023, it moves from 2022 to 2023.
    r.Anno = std::max({r.Anno, y300, y200});
    // Values left by a causal chosen earlier on the same row would be meaningless under the new
    // one. The notes are kept.
    r.P = Money();
    r.Estremi.clear();
    r.StornoFondoDismParz = Money();
    r.Importo = Money();
    if (cau == kQuota && !dati_.Cat.isEmpty()) {
        const bool primoAnno = r.Anno == dati_.Dal.year();
        r.P = percentualeCategoria(primoAnno);
        r.Estremi = testoPercentuale(r.P) + (primoAnno ? s(" primo anno") : s(" ordinario"));
    }
}

// Works only on a new quota row, so that it cannot overwrite an amount already stored.
void Cespite::propostaQuota() {
    if (!rigaInModifica() || !rigaNuova() || rigaAperta().Cau != kQuota)
        return;
    MovimentoCespite& r = rigaAperta();
    const Money costo = costoCespite(righe());
    const bool primoAnno = r.Anno == dati_.Dal.year();
    QString suffisso;
    // The threshold itself is included: a cost of 516.46 brings up the question and 516.47 does
    // not. If the user declines, the percentage already in the row stays and its text gets no
    // suffix.
    if (primoAnno && costo <= kSogliaBeniMinori) {
        if (chiede(s("Il bene è di importo fino ad euro 516.46, applico la percentuale 100%"))) {
            r.P = Money::fromUnits(100);
            suffisso = s(" bene < €516.46");
        }
    } else if (!dati_.Cat.isEmpty() && r.P == percentualeCategoria(primoAnno)) {
        // The description names the first-year or ordinary rate only while the percentage is still
        // the one of the category; a percentage forced by the user is written without a suffix.
        suffisso = primoAnno ? s(" primo anno") : s(" ordinario");
    }
    // The schedule is refreshed before the quota is computed, because the residual limits what can
    // still be depreciated. The row being entered is not yet among righe() and so does not reduce
    // it.
    const int anno = ultimoAnno();
    scheda_ = calcolaScheda(righe(), anno, {dati_.Anno, dati_.AmmCompl}, descrizioniCausali(db_));
    Quota q;
    if (const quendal::Esito e = calcolaQuota(costo, r.P, scheda_.Residuo, q)) {
        informa(e->messaggio);
        // When no quota can be computed the row stays open with its year and causal, but without
        // figures that would seem valid.
        r.P = Money();
        r.Importo = Money();
        r.Estremi.clear();
        return;
    }
    r.Importo = q.importo;
    // When calcolaQuota has reduced the quota, the percentage it returns replaces the requested
    // one, so that rate, amount and description agree.
    if (q.ridotta) {
        r.P = q.perc;
        r.Estremi = testoPercentuale(q.perc);
    } else {
        r.Estremi = testoPercentuale(r.P) + suffisso;
    }
}

// Decides whether a row can be accepted, and the first failed check gives the message. Some checks
// read the header, so dati_ must be current.
quendal::Esito Cespite::completaRiga(MovimentoCespite& r) {
    const qint32 self = rigaNuova() ? 0 : r.Num;
    MovimentiCespite altre;
    // While a stored row is edited its old version is still in righe(). Leaving it out keeps the
    // row from conflicting with itself, and means that turning the sole cost row into another
    // causal is refused, as no cost would remain.
    for (const MovimentoCespite& m : righe())
        if (rigaNuova() || m.Num != self)
            altre.push_back(m);
    const auto esiste = [&](const std::function<bool(const MovimentoCespite&)>& f) {
        return std::any_of(altre.begin(), altre.end(), f);
    };
    const QString anno = QString::number(r.Anno);
    const int annoDal = dati_.Dal.year();

    // The base has refused a position taken by another row; two stored rows of one position are refused too.
    if (esiste([&](const MovimentoCespite& m) { return m.Posi == r.Posi; }))
        return quendal::Rifiuto{rows::kPosizioneEsistente};
    if (r.Cau.isEmpty())
        return quendal::Rifiuto{s("Inserire causale")};
    if (r.Anno == 0)
        return quendal::Rifiuto{s("Inserire anno")};
    // A disposal may have no amount, as when the asset is scrapped without proceeds.
    if (r.Cau != kDismissione && r.Importo.isZero())
        return quendal::Rifiuto{s("Inserire importo")};
    if (r.Cau == kCosto && r.Anno != annoDal)
        return quendal::Rifiuto{s("Il costo originario deve avere l'anno impostato nella 'data entrata in funzione'")};
    if (r.Cau == kDismParziale && r.StornoFondoDismParz.isZero())
        return quendal::Rifiuto{s("Inserire l'importo da stornare da fondo'")};
    // Blocks new years on a finished asset, except for partial and full disposals. If depreciation
    // was completed in 2022, a new quota for 2023 is refused, while a disposal in 2023 or a
    // further row for 2022 passes this check.
    if (r.Anno > dati_.Anno && rigaNuova() && (dati_.AmmCompl || dati_.Dismesso) && r.Cau != kDismParziale &&
        r.Cau < kDismissione)
        return quendal::Rifiuto{s("Impossibile inserire perchè il cespite è già ammortizzato o è dismesso")};
    if (r.Cau == kQuota || r.Cau == kFondoPregresso) {
        const auto d =
            std::find_if(altre.begin(), altre.end(), [](const MovimentoCespite& m) { return m.Cau == kDismissione; });
        // A disposal in 2022 excludes quotas from 2022 onwards but not one for 2021. The check on
        // disposals below does allow a quota of the same year, so the quota of the final year has
        // to be entered before the disposal.
        if (d != altre.end() && d->Anno <= r.Anno)
            return quendal::Rifiuto{s("non si può inserire una quota ammortamento perchè il cespite è già dismesso")};
    }
    if (r.Cau == kDismissione && (ultimo(altre, kQuota) > r.Anno || ultimo(altre, kFondoPregresso) > r.Anno))
        return quendal::Rifiuto{
            s("non si può inserire la dismissione perchè ci sono quote ammortamento di anni successivi al ") + anno};
    if (r.Anno < annoDal)
        return quendal::Rifiuto{s("Anno minore di 'data entrata in funzione'")};
    if (r.Cau != kCosto && !esiste([](const MovimentoCespite& m) { return m.Cau == kCosto; }))
        return quendal::Rifiuto{s("bisogna prima registrare il costo originale (causale 100)")};
    // This check and the next are two halves of one rule: partial and full disposal cannot share a
    // year, whichever is entered first.
    if (r.Cau == kDismissione &&
        esiste([&](const MovimentoCespite& m) { return m.Cau == kDismParziale && m.Anno == r.Anno; }))
        return quendal::Rifiuto{s("c'è già una dismissione parziale sull'anno ") + anno};
    if (r.Cau == kDismParziale &&
        esiste([&](const MovimentoCespite& m) { return m.Cau == kDismissione && m.Anno == r.Anno; }))
        return quendal::Rifiuto{s("c'è già la dismissione totale sull'anno ") + anno};
    if (r.Cau == kDismissione) {
        // The row being edited is not among the others: a stored disposal may change its year.
        const auto d = std::find_if(altre.begin(), altre.end(), [&](const MovimentoCespite& m) {
            // Rows of disposal are allowed to repeat within a year, but not across years: with one
            // in 2022, another for 2022 passes and one for 2023 is refused.
            return m.Cau == kDismissione && m.Anno != r.Anno;
        });
        if (d != altre.end())
            return quendal::Rifiuto{s("c'è già la dismissione totale sull'anno ") + QString::number(d->Anno)};
    }
    if (r.Cau != kFondoPregresso) {
        // This warns and does not refuse: with 2021 as the last year, a row for 2022 is silent and
        // one for 2023 brings the message. A last year of 0 gives no warning.
        const int ultimoChiuso = ultimoAnnoCespite(altre);
        if (ultimoChiuso != 0 && r.Anno > ultimoChiuso + 1)
            informa(s("Anno superiore all'anno successivo a quello già chiuso"));
    }

    // A row confirmed here is the user's: the removal's question counts it as entered by hand.
    r.Automatica = false;
    // Amounts of fields the causal does not show are not stored.
    if (r.Cau != kQuota)
        r.P = Money();
    // The amount taken from the fund has a meaning for partial disposals and revaluations alone.
    if (r.Cau != kDismParziale && r.Cau != kRivalutazione)
        r.StornoFondoDismParz = Money();
    return std::nullopt;
}

// A row not yet stored, or no open row, needs none of these checks and goes straight to the base.
quendal::Esito Cespite::eliminaRiga() {
    if (!rigaInModifica() || rigaNuova())
        return ModelloRighe::eliminaRiga();
    // The cost supports the other rows, so it can be removed only when nothing but cost rows
    // remain. With two cost rows and a quota, neither cost can go until the quota has been
    // removed.
    if (rigaAperta().Cau == kCosto &&
        std::any_of(righe().begin(), righe().end(), [](const MovimentoCespite& m) { return m.Cau != kCosto; }))
        return quendal::Rifiuto{
            s("non si puo eliminare il costo originario quando già ci sono altre righe con quote o dismissioni")};
    if (dati_.AmmCompl &&
        !chiede(s("Si sta eliminando una riga di un cespite con ammortamento già completato\nProseguo ugualmente")))
        return quendal::Rifiuto{};
    return ModelloRighe::eliminaRiga();
}

quendal::Esito Cespite::registra() {
    if (!aperto_)
        return std::nullopt;
    chiudeRiga();
    // An asset with no rows at all may be saved; once there are rows, one of them must be the
    // cost.
    if (!righe().empty() && !haCausale(kCosto))
        return quendal::Rifiuto{s("Manca la registrazione del costo originario")};
    if (dati_.Cat.isEmpty())
        return quendal::Rifiuto{s("manca categoria")};
    if (!dati_.Dal.isValid())
        return quendal::Rifiuto{s("manca data entrata in funzione")};
    // Must come before the writing, because the last year and the two flags stored in the header
    // are derived here from the final rows.
    aggiornaStato();

    qint32 numero = 0;
    const quendal::Esito esito = sottoBlocco(
        s("CESPITI"), s("errore in memorizzazione: il cespite non è stato memorizzato\n"), [&]() -> quendal::Esito {
            if (nuovo_) {
                // The number is read again inside the block, since the one proposed earlier may
                // have been used by another station.
                numero = numeroProposto();
            } else {
                numero = dati_.NCesp;
                if (!ge_.Esiste(db_, s("Cespiti"), s("NCesp"), numero, false))
                    return quendal::Rifiuto{s("il cespite è stato eliminato da un'altra postazione")};
                // The comparison has to precede the deletion below, which would otherwise discard
                // quotas that were added while the asset was open.
                if (!stesseRighe(leggeMovimenti(db_, numero), righeLette_))
                    return quendal::Rifiuto{
                        s("Le righe del cespite sono state cambiate dopo la sua apertura (quote automatiche): il "
                          "cespite non è stato memorizzato. Riaprirlo e ripetere le variazioni.")};
                // Rows are deleted and written again as a whole, so those removed or renumbered in
                // memory need no tracking of their own.
                db_.Execute(s("DELETE FROM MovCesp_r WHERE NCesp = ?"), {numero});
            }
            // Category and reference asset are repeated on each row from the header, so a change
            // to either reaches all the movements at the next save.
            for (const MovimentoCespite& r : righe())
                db_.Execute(s("INSERT INTO MovCesp_r (NCesp, Posi, Anno, Cau, Estremi, Importo, StornoFondoDismParz, "
                              "Note, P, Cat, CespCorr, Automatica) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {numero, r.Posi, r.Anno, r.Cau, r.Estremi, soldi(r.Importo), soldi(r.StornoFondoDismParz),
                             r.Note, soldi(r.P), dati_.Cat, dati_.CespCorr, r.Automatica});
            // Every row must be there before anything is committed.
            auto conta =
                db_.OpenRecordSet(s("SELECT COUNT(*) AS n FROM MovCesp_r WHERE NCesp = ?"), QVariantList{numero}, true);
            const int scritte = conta->value(s("n")).toInt();
            conta->mClose();
            // The exception leaves the block before the header is written, turning a partial set
            // of rows into a failed save.
            if (scritte != static_cast<int>(righe().size()))
                throw corvasto::DbError(0, s("righe scritte %1 su %2").arg(scritte).arg(righe().size()));
            // One list serves both statements: the number stands last because the UPDATE needs it
            // in its WHERE, and the INSERT names its columns in that same order. A new column has
            // to be added to both statements and here, before NCesp.
            const QVariantList valori{dati_.Codice, dati_.Descrizione, dati_.Cat,      dataDb(dati_.Dal),
                                      dati_.Usato,  dati_.sn,          dati_.Ubicaz,   dati_.CespCorr,
                                      dati_.Anno,   dati_.AmmCompl,    dati_.Dismesso, numero};
            if (nuovo_)
                db_.Execute(s("INSERT INTO Cespiti (Codice, Descrizione, Cat, Dal, Usato, sn, Ubicaz, CespCorr, Anno, "
                              "AmmCompl, Dismesso, NCesp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            valori);
            else
                db_.Execute(s("UPDATE Cespiti SET Codice = ?, Descrizione = ?, Cat = ?, Dal = ?, Usato = ?, sn = ?, "
                              "Ubicaz = ?, CespCorr = ?, Anno = ?, AmmCompl = ?, Dismesso = ? WHERE NCesp = ?"),
                            valori);
            return std::nullopt;
        });
    // On failure the model is not emptied: the user's changes remain on screen and the save can be
    // tried again.
    if (esito)
        return esito;
    // Kept for the caller, which cannot find the number in the header once the model has been
    // emptied.
    numeroSalvato_ = numero;
    pulisci();
    return std::nullopt;
}

quendal::Esito Cespite::elimina() {
    if (!aperto_)
        return std::nullopt;
    chiudeRiga();
    // An asset that was never stored is simply discarded, without touching the archive.
    if (nuovo_) {
        pulisci();
        return std::nullopt;
    }
    const qint32 numero = dati_.NCesp;
    // Other assets may name this one as their reference; deleting it would leave them pointing at
    // a number that no longer exists.
    if (ge_.HaRighe(s("contabilita"), s("CESPITI"), numero, {}, {}, false))
        return quendal::Rifiuto{
            s("Non si può eliminare: ci sono altri cespiti che hanno il 'cespite di riferimento' ") +
            QString::number(numero)};
    const quendal::Esito esito =
        sottoBlocco(s("CESPITI"), s("errore in eliminazione: il cespite non è stato eliminato\n"), [&] {
            // The rows go before the header, within the same block, so that no movements are left
            // without their asset.
            db_.Execute(s("DELETE FROM MovCesp_r WHERE NCesp = ?"), {numero});
            db_.Execute(s("DELETE FROM Cespiti WHERE NCesp = ?"), {numero});
            return quendal::Esito();
        });
    if (esito)
        return esito;
    numeroSalvato_ = numero;
    pulisci();
    return std::nullopt;
}

// Reads the header alone, without rows and without holding the record, for callers that just need
// to look at another asset. A number that does not exist gives an empty result.
std::optional<DatiCespite> leggeCespite(Mdb& db, qint32 numero) {
    auto rs = db.OpenRecordSet(s("SELECT * FROM Cespiti WHERE NCesp = ?"), QVariantList{numero}, true);
    std::optional<DatiCespite> out;
    if (!rs->Eof())
        out = daRecord(*rs);
    rs->mClose();
    return out;
}

} // namespace assets
