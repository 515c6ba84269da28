// The production run: requirement list, component lots, lot numbers and the two documents of a confirmed run.
#include "Contabilita/production/Produzione.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/items/Magazzino.h"
#include "Corvasto/DbError.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "platform/Letterale.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace production {

using quendal::Esito;
using quendal::Rifiuto;

namespace {

using platform::s;

// The stored text is read as a number and rounded, so "1" and "-1" switch the option on, while
// "0", "0.4" and text that is not a number leave it off.
bool opzione(Globale& ge, const char* chiave) {
    return std::lround(ge.readinifile(s("config"), s(chiave), ge.dbx, {}).trimmed().toDouble()) != 0;
}

// Codes are compared by their key, as the hashes and maps below do. Comparing the raw strings in
// one place and keys in another would let one component split into two.
bool stessoCodice(const QString& a, const QString& b) {
    return items::ChiaveCodice(a) == items::ChiaveCodice(b);
}

// An invalid date and the Dt010180 date both count as "no expiry". Tests on lot dates go through
// here, so that neither form passes for a real date.
bool dataVuota(const QDate& d) {
    static const QDate vuota = Globale::Dt010180(); // made once: the lots' sort asks for it at every comparison
    return !d.isValid() || d == vuota;
}

// One text field of the row whose Cod is `cod`, trimmed so that callers can test it with isEmpty()
// and join it into a line.
QString testoCampo(Globale& ge, Mdb& db, const char* tabella, const QString& cod, const char* campo) {
    return ge.RicTabN(db, s(tabella), s("Cod"), cod, s(campo)).toString().trimmed();
}

// An item's description and unit, as the rows written for it show them.
struct DatiArticolo {
    QString Descrizione, UM;
};
// A code with no item row gives an empty description and unit rather than an error, so a component
// missing from CodiciRiga can still be listed and unloaded.
DatiArticolo datiArticolo(Mdb& db, const QString& cod) {
    auto rs = db.OpenRecordSet(s("SELECT Descrizione, UM FROM CodiciRiga WHERE Cod = ?"), {cod}, true);
    DatiArticolo d;
    if (!rs->Eof()) {
        d.Descrizione = rs->value(s("Descrizione")).toString().trimmed();
        d.UM = rs->value(s("UM")).toString().trimmed();
    }
    rs->mClose();
    return d;
}

// Four decimals, for the quantities shown in questions and refusals.
QString quantitaTesto(Money q) {
    return q.toItalian(4);
}

// Lots drawn first: those expiring first (a lot without expiry after every dated one), then the oldest loads.
bool primaDi(const RigaLotto& a, const RigaLotto& b) {
    // With lots expiring 10/03 and 05/04 and one without expiry, the order is 10/03, 05/04, then
    // the undated one, whatever their load dates.
    const bool sa = !dataVuota(a.DtScad), sb = !dataVuota(b.DtScad);
    if (sa != sb)
        return sa;
    if (sa && a.DtScad != b.DtScad)
        return a.DtScad < b.DtScad;
    // Reached when both lots expire on the same day or neither has an expiry.
    if (a.Dt != b.Dt)
        return a.Dt < b.Dt;
    // The lot identity settles lots loaded on the same day, so the same list is drawn in the same
    // order each time.
    return a.NL1 < b.NL1;
}

} // namespace

QString TipoPreselezionato(Mdb& db) {
    auto rs = db.OpenRecordSet(
        s("SELECT Cod FROM TipiFattureCli WHERE TipoDocScaricoDB IS NOT NULL AND TipoDocScaricoDB <> '' ORDER BY Cod"),
        true);
    const QString cod = rs->Eof() ? QString() : rs->value(s("Cod")).toString();
    rs->mClose();
    return cod;
}

// An unknown type returns the empty summary: blank text and no value in MagScar.
RiepilogoTipo RiepilogaTipo(Globale& ge, Mdb& db, const QString& tipo) {
    RiepilogoTipo r;
    const documents::TipoDocumento t = documents::TipoDocumento::leggi(db, tipo);
    if (!t.esiste)
        return r;
    r.Descrizione = t.Descrizione;
    r.CliFor = ge.RicTabN(db, s("TipiFattureCli"), s("Cod"), tipo, s("CliFor")).toString();
    QStringList righe;
    if (t.PrezziIvati)
        righe << s("- con esposizione dei prezzi ivati e scorporo");
    if (!t.Riva.isEmpty())
        righe << s("- fatture contabilizzate sul registro iva ") + t.Riva;
    if (!t.CausaleMag.isEmpty())
        righe << s("- causale movim. magazzino ") + t.CausaleMag + u' ' +
                     testoCampo(ge, db, "causalimag", t.CausaleMag, "descrizione");
    else
        righe << s("- nessuna movimentazione magazzino");
    r.MagCar = t.Mag;
    if (!t.Mag.isEmpty())
        righe << s("- magazzino ") + t.Mag + u' ' + testoCampo(ge, db, "MAGAZZINI", t.Mag, "descrizione");
    if (!t.TipoDocScaricoDB.isEmpty()) {
        const QString u = t.TipoDocScaricoDB;
        righe << s("Questo tipo documento scarica automaticamente la distinta base:");
        righe << s("tipodoc ") + u + u' ' + testoCampo(ge, db, "tipifatturecli", u, "descrizione");
        // Two lookups: the unload type gives its movement cause code, and that code gives the
        // description shown.
        righe << s(" causale movim. magazzino ") + testoCampo(ge, db, "causalimag",
                                                              testoCampo(ge, db, "tipifatturecli", u, "CAUSALEMAG"),
                                                              "descrizione");
        const QString mag = testoCampo(ge, db, "tipifatturecli", u, "MAG");
        // Set even when the warehouse is blank: an empty string means an unload type without a
        // warehouse, no value at all means no unload type.
        r.MagScar = mag;
        if (!mag.isEmpty())
            righe << s("- magazzino ") + mag + u' ' + testoCampo(ge, db, "MAGAZZINI", mag, "descrizione");
    }
    if (t.TracciatoPersonal)
        righe << s("- modello stampa personalizzato: ") + t.Modulo;
    r.Testo = righe.join(s("\r\n"));
    return r;
}

// On 7 March 2025 at 14:20 the prefix is "07C25.N" (64 + 3 is 'C', 64 + 14 is 'N') and a draw of
// 42 gives "07C25.N042". Hour 0 gives '@', the character just before 'A'. Since the prefix holds
// the hour, each hour has its own thousand numbers.
std::optional<QString> GeneraNumeroLotto(Mdb& db, const QDateTime& adesso, const std::function<int()>& caso) {
    const QDate d = adesso.date();
    const QString prefisso = QString::number(d.day()).rightJustified(2, u'0') + QChar(64 + d.month()) +
                             QString::number(d.year() % 100).rightJustified(2, u'0') + u'.' +
                             QChar(64 + adesso.time().hour());
    // The numbers of this hour already stored, read once: the draw never waits for the hour to change.
    QSet<int> usati;
    // Each underscore matches one character, so only lots with this prefix and three more
    // characters come back. The prefix itself holds neither '%' nor '_', which would act as
    // wildcards.
    auto rs =
        db.OpenRecordSet(s("SELECT DISTINCT Lotto FROM FattureCli_r WHERE Lotto LIKE ?"), {prefisso + s("___")}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString l = rs->value(s("Lotto")).toString();
        bool ok = false;
        const int n = l.mid(prefisso.size()).toInt(&ok);
        // A lot whose last three characters are not a number, typed by hand for instance, takes no
        // number away from the draw.
        if (ok && l.size() == prefisso.size() + 3)
            usati.insert(n);
    }
    rs->mClose();
    const auto numero = [&prefisso](int n) { return prefisso + QString::number(n).rightJustified(3, u'0'); };
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        // A draw outside the range is pulled to 0 or 999, as a longer number would break the
        // three-digit suffix.
        const int n = std::clamp(caso(), 0, 999);
        if (!usati.contains(n))
            return numero(n);
    }
    // When the hour is nearly full, twenty draws can all hit used numbers. This pass finds any
    // free one: with 000 to 041 used it gives 042. An empty result therefore means that all
    // thousand are taken.
    for (int n = 0; n < 1000; ++n)
        if (!usati.contains(n))
            return numero(n);
    return std::nullopt;
}

// ---- the run

Produzione::Produzione(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

// Without a callback the notice is dropped and the run goes on.
void Produzione::avvisa(const QString& t) const {
    if (chi_.avvisa)
        chi_.avvisa(t);
}

// Without a callback the answer is no, so a run with nobody to ask stops at each question instead
// of going ahead unconfirmed.
bool Produzione::chiede(const QString& d) const {
    return chi_.chiede && chi_.chiede(d);
}

// All the checks come before the first change, so a refused "Nuovo" leaves the run in progress,
// its rows and its draws as they were.
Esito Produzione::nuovo() {
    if (TipoDoc.trimmed().isEmpty())
        return Rifiuto{s("selezionare un tipo documento")};
    const documents::TipoDocumento t = documents::TipoDocumento::leggi(db_, TipoDoc);
    if (!t.esiste)
        return Rifiuto{s("tipo documento inesistente: ") + TipoDoc};
    // Without an unload type the components would be written as a document of no type.
    if (t.TipoDocScaricoDB.isEmpty() || !documents::TipoDocumento::leggi(db_, t.TipoDocScaricoDB).esiste)
        return Rifiuto{s("il tipo documento ") + t.Cod +
                       s(" non indica un tipo documento di scarico distinta base esistente: selezionare un tipo "
                         "documento di produzione (modifica impostazioni tipo documento)")};
    if (CliFor.trimmed().isEmpty() || !ge_.Esiste(db_, s("FORNITORI"), s("COD"), CliFor))
        return Rifiuto{s("selezionare un fornitore")};
    // Only the run and its product fields are emptied. Type, supplier, date, warehouses and cost
    // options stay for the next run, and ultimoNum_ keeps counting, so a row number from an
    // earlier run never matches a new row.
    componenti_.clear();
    lotti_.clear();
    lottiLetti_ = {};
    costruito_ = false;
    inCorso_ = true;
    Prodotto.clear();
    Quantita = Money();
    Lotto.clear();
    lottoGenerato_.clear();
    DtScad = Globale::Dt010180();
    return std::nullopt;
}

// Once the list is built this returns success without checking or reading again, so going back and
// forth between the tabs keeps the draws already chosen.
Passaggio Produzione::passaAiComponenti() {
    if (costruito_)
        return {};
    if (Quantita.isZero() || Prodotto.trimmed().isEmpty())
        return {Rifiuto{s("mancano codice prodotto o quantita")}, true};
    if (opzione(ge_, "MagObbligatorio")) {
        if (MagCar.trimmed().isEmpty())
            return {Rifiuto{s("inserire il codice del magazzino da caricare")}, false};
        if (MagScar.trimmed().isEmpty())
            return {Rifiuto{s("inserire il codice del magazzino da scaricare")}, false};
    }
    // A "no" gives a refusal without text: the user has just answered and there is nothing more to
    // tell, only the product tab to show.
    if (Lotto.trimmed().isEmpty() && !chiede(s("non è stato impostato il N.LOTTO\r\nproseguo ugualmente ")))
        return {Rifiuto{}, true};
    if (LottoDtScad && dataVuota(DtScad))
        return {Rifiuto{s("impostare data scadenza lotto\n(per non gestire la data scadenza > modifica impostazioni "
                          "ditta)")},
                false};

    // Emptied here as well, since an earlier attempt may have failed halfway through its reading
    // and left rows behind.
    componenti_.clear();
    lotti_.clear();
    // The left join keeps a bill row whose code has no item row; its description and unit are then
    // empty.
    auto rs = db_.OpenRecordSet(s("SELECT d.Posi, d.CodiceRiga, d.Quantita, d.Note, c.Descrizione, c.UM FROM Db_r d "
                                  "LEFT JOIN CodiciRiga c ON c.Cod = d.CodiceRiga WHERE d.Cod = ? ORDER BY d.Posi"),
                                {Prodotto}, true);
    QHash<QString, size_t> perChiave; // the row of each component, by its code's key
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = rs->value(s("CodiceRiga")).toString();
        const Money q = ledger::ValoreImporto(rs->value(s("Quantita")));
        // A component the bill names twice is one row: its lots are drawn once for the whole requirement.
        const QString chiave = items::ChiaveCodice(cod);
        // For 10 pieces and a bill naming the same code with 2 and then 3 per unit, the single row
        // ends with Quantita 5 and Fabbisogno 50. Position, note and spelling of the code stay
        // those of the first bill row.
        if (const auto gia = perChiave.constFind(chiave); gia != perChiave.cend()) {
            RigaFabbisogno& c = componenti_[*gia];
            c.Quantita = c.Quantita + q;
            c.Fabbisogno = c.Fabbisogno + Quantita.times(q);
            continue;
        }
        RigaFabbisogno c;
        // Components and lots take their numbers from one counter, so a lot's number is never a
        // component's too.
        c.Num = ++ultimoNum_;
        c.Posi = rs->value(s("Posi")).toInt();
        c.CodiceRiga = cod;
        c.Descrizione = rs->value(s("Descrizione")).toString();
        c.UM = rs->value(s("UM")).toString();
        c.Quantita = q;
        c.Note = rs->value(s("Note")).toString();
        c.Fabbisogno = Quantita.times(q);
        // Stored before the push, when the size is the index the new row will get. An index is
        // kept rather than a pointer because the vector may move its rows as it grows.
        perChiave.insert(chiave, componenti_.size());
        componenti_.push_back(c);
    }
    rs->mClose();
    if (componenti_.empty())
        avvisa(s("il prodotto ") + Prodotto + s(" non ha distinta base"));
    // Taken before the lots are read: a write that lands during the reading then makes the mark
    // differ later and forces a new reading. Taken afterwards, it would hide that write.
    lottiLetti_ = corvasto::writeMark(db_);
    QStringList codici;
    for (const RigaFabbisogno& c : componenti_)
        codici << c.CodiceRiga;
    leggeLotti(codici);
    // Set last, so an exception in the reading leaves the list unbuilt and the passage can be
    // tried again. An empty bill counts as built too: components can still be added by hand.
    costruito_ = true;
    return {};
}

// The lot takes the component's code as the requirement row spells it, so all lots read for a
// component carry the same text.
RigaLotto Produzione::rigaLotto(const QString& componente, const documents::SaldoLotto& l) {
    RigaLotto r{l, ++ultimoNum_, {}};
    r.CodiceRiga = componente;
    return r;
}

// Appends to lotti_ without clearing it, which lets a component added by hand join the lots
// already listed. The result is parallel to the codes: lotti[i] holds the lots of componenti[i].
// The push may move the vector, so no pointer to a lot may be kept across this call.
void Produzione::leggeLotti(const QStringList& componenti) {
    const documents::Documento nessuno(ge_, db_);
    const auto lotti = documents::ElencaLottiDi(nessuno, componenti, MagScar.trimmed());
    for (qsizetype i = 0; i < componenti.size(); ++i)
        for (const documents::SaldoLotto& l : lotti[static_cast<size_t>(i)])
            lotti_.push_back(rigaLotto(componenti[i], l));
}

// Returns copies: a draw written into them does not reach the run, which takes it through
// confermaLotto. A lot counts as exhausted at zero and below.
std::vector<RigaLotto> Produzione::lottiDi(const QString& componente, bool ancheEsauriti) const {
    std::vector<RigaLotto> out;
    for (const RigaLotto& l : lotti_)
        if (stessoCodice(l.CodiceRiga, componente) && (ancheEsauriti || l.Rimanenza > Money()))
            out.push_back(l);
    return out;
}

// Null for an unknown number. The pointer holds only until a row is added to componenti_ or the
// list is cleared.
RigaFabbisogno* Produzione::componente(qint32 num) {
    const auto it =
        std::find_if(componenti_.begin(), componenti_.end(), [num](const RigaFabbisogno& c) { return c.Num == num; });
    return it == componenti_.end() ? nullptr : &*it;
}

// Same limits as componente(): null when not found, and valid only while lotti_ does not grow.
RigaLotto* Produzione::lotto(qint32 num) {
    const auto it = std::find_if(lotti_.begin(), lotti_.end(), [num](const RigaLotto& l) { return l.Num == num; });
    return it == lotti_.end() ? nullptr : &*it;
}

Esito Produzione::aggiungiComponente(const QString& codice, Money fabbisogno) {
    const QString cod = codice.trimmed();
    if (cod.isEmpty())
        return Rifiuto{s("manca codice prodotto")};
    // A product that unloaded itself would draw on the very stock the run loads.
    if (stessoCodice(cod, Prodotto))
        return Rifiuto{s("non può contenere se stesso")};
    for (const RigaFabbisogno& c : componenti_)
        if (c.CodiceRiga == cod || stessoCodice(c.CodiceRiga, cod))
            return Rifiuto{s("prodotto già inserito")};
    RigaFabbisogno c;
    c.Num = ++ultimoNum_;
    // The new position is the highest one plus 10: after rows at 10 and 20 it is 30, and in an
    // empty list it is 10.
    for (const RigaFabbisogno& r : componenti_)
        c.Posi = std::max(c.Posi, r.Posi);
    c.Posi += 10;
    c.CodiceRiga = cod;
    const DatiArticolo dati = datiArticolo(db_, cod);
    c.Descrizione = dati.Descrizione;
    c.UM = dati.UM;
    c.Fabbisogno = fabbisogno;
    componenti_.push_back(c);
    // The lots' write mark is left as it is. Being older than this reading, it can at worst cause
    // one reading too many, never hide a write that touched the other lots.
    leggeLotti({cod});
    return std::nullopt;
}

// With a requirement of 50 and 30 already chosen, a lot holding 35 is proposed at 20 and one
// holding 12 at 12. A lot already drawn on proposes its own draw, so reopening it shows what was
// entered. An overdrawn lot, or a requirement already exceeded, proposes zero.
Money Produzione::propostaLotto(qint32 numComponente, qint32 numLotto) const {
    const auto c = std::find_if(componenti_.begin(), componenti_.end(),
                                [&](const RigaFabbisogno& r) { return r.Num == numComponente; });
    const auto l = std::find_if(lotti_.begin(), lotti_.end(), [&](const RigaLotto& r) { return r.Num == numLotto; });
    if (c == componenti_.end() || l == lotti_.end())
        return Money();
    if (!l->NuovoScarico.isZero())
        return l->NuovoScarico;
    const Money resto = c->Fabbisogno - c->NuovoScarico;
    const Money proposta = resto <= l->Rimanenza ? resto : l->Rimanenza;
    return proposta < Money() ? Money() : proposta;
}

// Refused without text when either number is unknown or the lot belongs to another component;
// nothing is changed then.
Esito Produzione::confermaLotto(qint32 numComponente, qint32 numLotto, Money quantita) {
    RigaFabbisogno* c = componente(numComponente);
    RigaLotto* l = lotto(numLotto);
    if (c == nullptr || l == nullptr || !stessoCodice(c->CodiceRiga, l->CodiceRiga))
        return Rifiuto{};
    // Zero is accepted and takes a draw back. It also skips the warning below, which a lot with a
    // negative balance would otherwise raise even though nothing is drawn.
    if (quantita < Money())
        return Rifiuto{s("la quantità da scaricare non può essere negativa")};
    // Drawing a lot beyond what is left of it is the user's call: told, and kept.
    if (quantita > l->Rimanenza && quantita > Money())
        avvisa(s("Nuovo scarico superiore alla rimanenza del lotto ") + l->Lotto);
    l->NuovoScarico = quantita;
    // Every lot of the component counts, listed or not: the document writes them all.
    Money totale;
    for (const RigaLotto& x : lotti_)
        if (stessoCodice(x.CodiceRiga, c->CodiceRiga))
            totale = totale + x.NuovoScarico;
    if (totale > c->Fabbisogno)
        avvisa(s("Nuovo scarico superiore al fabbisogno"));
    // The total is summed afresh rather than increased, so confirming a lot again replaces its
    // draw: with 10 on another lot, changing this one from 20 to 15 gives 25, not 45.
    c->NuovoScarico = totale;
    return std::nullopt;
}

// The lots are read again before any pointer is taken, because that reading may add lots and move
// the vector. Nothing after it adds one, so the pointers gathered below hold to the end.
void Produzione::scaricoAutomatico() {
    // Lots loaded and drawn since the list was read count here.
    rileggeLotti();
    // The lots of each component; a component's lots come together, its code's key taken where the code changes.
    std::map<QString, std::vector<RigaLotto*>> perComponente;
    const QString* codice = nullptr;
    std::vector<RigaLotto*>* suoiLotti = nullptr;
    for (RigaLotto& l : lotti_) {
        // Only neighbours are compared. Lots found by a later reading sit at the end of the list,
        // away from the others of their component, but the map lookup brings them back to the same
        // group.
        if (!codice || l.CodiceRiga != *codice) {
            codice = &l.CodiceRiga;
            suoiLotti = &perComponente[items::ChiaveCodice(l.CodiceRiga)];
        }
        suoiLotti->push_back(&l);
    }
    for (RigaFabbisogno& c : componenti_) {
        // A choice made by hand is kept whole, even when it covers only part of the requirement;
        // it is not topped up.
        if (!c.NuovoScarico.isZero()) {
            avvisa(s("sul prodotto ") + c.CodiceRiga + s(" il lotto è già stato selezionato"));
            continue;
        }
        const auto trovati = perComponente.find(items::ChiaveCodice(c.CodiceRiga));
        std::vector<RigaLotto*> suoi = trovati == perComponente.end() ? std::vector<RigaLotto*>() : trovati->second;
        for (RigaLotto* l : suoi)
            l->NuovoScarico = Money();
        if (suoi.empty())
            avvisa(s("non ci sono lotti caricati del prodotto ") + c.CodiceRiga);
        // It sorts a list of pointers, so the lots keep their places in lotti_, and with them the
        // order of the unload rows.
        std::stable_sort(suoi.begin(), suoi.end(),
                         [](const RigaLotto* a, const RigaLotto* b) { return primaDi(*a, *b); });
        // For a requirement of 50 and lots holding 30, -2 and 40, in that order, the draws are 30,
        // 0 and 20. An overdrawn lot gives zero: its negative balance must not add to what is
        // still needed.
        Money bisogno = c.Fabbisogno, assegnato;
        for (RigaLotto* l : suoi) {
            if (bisogno <= Money())
                break;
            const Money q = l->Rimanenza <= Money() ? Money() : std::min(l->Rimanenza, bisogno);
            l->NuovoScarico = q;
            assegnato = assegnato + q;
            bisogno = bisogno - q;
        }
        // What could be drawn stays assigned. The shortfall is only told here; conferma asks about
        // it before writing.
        if (bisogno > Money())
            avvisa(c.CodiceRiga + s(" rimanenza insufficiente"));
        c.NuovoScarico = assegnato;
    }
}

// When no number is free, Lotto keeps its value. Otherwise the number is also remembered, so that
// the save can tell a generated lot, which must still be unused, from one typed by hand.
bool Produzione::generaNumeroLotto(const QDateTime& adesso, const std::function<int()>& caso) {
    const std::optional<QString> n = GeneraNumeroLotto(db_, adesso, caso);
    if (!n) {
        avvisa(s("tutti i numeri lotto di quest'ora sono già utilizzati: riprovare più tardi o impostare il lotto a "
                 "mano"));
        return false;
    }
    Lotto = *n;
    lottoGenerato_ = *n;
    return true;
}

// The days are counted from the run's date, not from today: a run dated 20/01/2025 with 30 days
// expires on 19/02/2025. Without a product, without shelf-life days or on a "no", nothing is
// returned and DtScad is untouched.
std::optional<QDate> Produzione::propostaScadenza() {
    if (Prodotto.trimmed().isEmpty())
        return std::nullopt;
    const int giorni = ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), Prodotto, s("ggScad")).toInt();
    if (giorni == 0)
        return std::nullopt;
    if (!chiede(s("prodotto ") + Prodotto + s(" n.giorni scadenza ") + QString::number(giorni) +
                s("\r\ncalcolo la data scadenza ?")))
        return std::nullopt;
    DtScad = Dt.addDays(giorni);
    return DtScad;
}

Esito Produzione::conferma() {
    // A run written once is closed: only "Nuovo" starts another.
    if (!inCorso_)
        return Rifiuto{};
    // Checked again because both are public fields that may have been emptied since the list was
    // built. The quantity must not be zero here: rigaProdotto divides by it.
    if (Quantita.isZero() || Prodotto.trimmed().isEmpty())
        return Rifiuto{s("manca prodotto o quantita")};
    // At least one lot must be drawn on, or the unload document would have no rows.
    if (std::none_of(lotti_.begin(), lotti_.end(), [](const RigaLotto& l) { return !l.NuovoScarico.isZero(); }))
        return Rifiuto{s("selezionare i lotti")};
    // All short components go into a single question. A "no" refuses without text, and with none
    // short nothing is asked.
    QString corti;
    for (const RigaFabbisogno& c : componenti_)
        if (c.NuovoScarico < c.Fabbisogno)
            corti +=
                c.CodiceRiga + s(" nuovo scarico ") + quantitaTesto(c.NuovoScarico) + s(" inferiore al fabbisogno\n");
    if (!corti.isEmpty() && !chiede(corti + s("Proseguo ugualmente")))
        return Rifiuto{};
    // A failure rolls the transaction back and releases the lock: the run stays as it was. The database library has
    // shown its error already.
    try {
        if (Esito e = registra())
            return e;
    } catch (const corvasto::DbError&) {
        return Rifiuto{s("la produzione non è stata registrata")};
    } catch (const std::exception& e) {
        return Rifiuto{QString::fromUtf8(e.what()) + s("\nla produzione non è stata registrata")};
    }
    // Reached only when registra has succeeded. From here a second confirmation is refused, so the
    // same draws cannot be written twice.
    inCorso_ = false;
    // The run is written and closed before anything is printed: a print that fails says so and nothing else.
    if (stampa) {
        // Exceptions from the print end here: letting them out would make a run already stored
        // look like one that failed.
        try {
            stampa(documenti_);
        } catch (const corvasto::DbError&) {
            avvisa(kStampaNonRiuscita);
        } catch (const std::exception& e) {
            avvisa(QString::fromUtf8(e.what()) + u'\n' + kStampaNonRiuscita);
        }
    }
    return std::nullopt;
}

// The draws chosen so far are kept: only the unloaded quantity and the balance of listed lots
// change, and new lots are appended.
void Produzione::rileggeLotti() {
    const corvasto::WriteMark ora = corvasto::writeMark(db_);
    if (ora == lottiLetti_)
        return;
    // The mark kept is the one taken before the reading, for the same reason as when the list is
    // built.
    lottiLetti_ = ora;
    QSet<QString> letti;
    QHash<qint32, RigaLotto*> perNL1;
    for (RigaLotto& l : lotti_)
        perNL1.insert(l.NL1, &l);
    QStringList conNuovi;
    for (const RigaFabbisogno& c : componenti_) {
        // Components that share a key are read once, so their new lots are not appended twice.
        if (letti.contains(items::ChiaveCodice(c.CodiceRiga)))
            continue;
        letti.insert(items::ChiaveCodice(c.CodiceRiga));
        bool nuovi = false;
        for (const auto& [nl1, scaricato] : documents::ScaricatoDaiLottiDi(db_, c.CodiceRiga, MagScar.trimmed())) {
            if (RigaLotto* r = perNL1.value(nl1)) {
                r->Scarico = scaricato;
                // A lot loaded with 30 of which 12 are now drawn is left with 18. This may fall
                // below a draw already chosen, which is not reduced here.
                r->Rimanenza = r->Carico - scaricato;
            } else {
                nuovi = true;
            }
        }
        if (nuovi)
            conNuovi << c.CodiceRiga;
    }
    // Only a component with a lot loaded since is read in full, for its new lots.
    documents::Documento nessuno(ge_, db_);
    // The pushes below may move the lots, so the pointers in perNL1 are no longer followed from
    // here on; only its keys are used, to skip the lots already listed.
    for (const QString& cod : conNuovi)
        for (const documents::SaldoLotto& x : documents::ElencaLotti(nessuno, cod, MagScar.trimmed(), true))
            if (!perNL1.contains(x.NL1))
                lotti_.push_back(rigaLotto(cod, x));
}

// Used inside the save, where only the lots drawn on matter. The others keep the balance last
// read.
void Produzione::rileggeScaricati() {
    QList<qint64> scelti;
    for (const RigaLotto& l : lotti_)
        if (!l.NuovoScarico.isZero())
            scelti << l.NL1;
    const QHash<qint64, Money> scaricato = documents::ScaricatoDaiLotti(db_, scelti);
    for (RigaLotto& l : lotti_)
        if (!l.NuovoScarico.isZero()) {
            // A lot missing from the result counts as never drawn on, so its balance is the whole
            // load.
            l.Scarico = scaricato.value(l.NL1);
            l.Rimanenza = l.Carico - l.Scarico;
        }
}

// The order is fixed: lock, transaction, checks, load document, unload document, commit, release.
// The unload comes second because its rows need the identity that the load's row gets when it is
// saved. Each early return leaves before the commit, so neither document stays without the other.
Esito Produzione::registra() {
    // Read again, since the type may have been changed since "Nuovo".
    const documents::TipoDocumento tipoCarico = documents::TipoDocumento::leggi(db_, TipoDoc);
    const QString tipoScarico = tipoCarico.TipoDocScaricoDB;
    if (!tipoCarico.esiste || tipoScarico.isEmpty())
        return Rifiuto{s("selezionare un tipo documento")};
    // The balances as the user saw them, copied before controllaLotti may overwrite them with
    // fresh ones.
    const std::vector<RigaLotto> prima = lotti_;

    QStringList avvisi;
    // Notices from the two saves wait in `avvisi` until the commit: told earlier, they could speak
    // of documents that are then rolled back. Questions still go straight to the user.
    const rows::Interlocutore raccoglie{chi_.chiede, [&avvisi](const QString& t) { avvisi << t; }};
    // The due-date file joins the engine's connection before the transaction, as every document save needs; both
    // saves use this one. Its notices reach the caller at once, as they come, not with the saves' after the commit.
    duedates::Scadenzario scadenze(ge_, {{}, chi_.avvisa});
    scadenze.Apre();
    quendal::TableLock lock(ge_, db_, s("FATTURECLI"), false);
    if (!lock.held())
        return Rifiuto{};
    corvasto::ScopedTransaction tx(*db_.engine());

    if (Esito e = controllaLotti(prima))
        return e;

    Money valore;
    // Built before the load document, although written after it: their total is what the produced
    // row is valued with.
    documents::RigheDocumento righeScarico = righeDaScaricare(valore);

    documents::Documento carico(ge_, db_);
    if (Esito e = apreDocumento(carico, TipoDoc, MagCar, raccoglie, scadenze))
        return e;
    carico.aggiungiRighe({rigaProdotto(valore)});
    carico.calcolaTotali();
    if (Esito e = carico.registra())
        return e;
    // The identity is read after registra() has saved the load. It links every unload row to the
    // lot produced and goes into documenti_.
    const qint32 nl1 = carico.righe().front().NL1;

    documents::Documento scarico(ge_, db_);
    if (Esito e = apreDocumento(scarico, tipoScarico, MagScar, raccoglie, scadenze))
        return e;
    scarico.magazzinoDaRiga = true;
    for (documents::RigaDocumento& r : righeScarico)
        r.NL3 = nl1;
    scarico.aggiungiRighe(righeScarico);
    scarico.calcolaTotali();
    if (Esito e = scarico.registra())
        return e;

    // The transaction is committed while the lock is still held, so the next workstation to get
    // the lock finds both documents already stored.
    tx.commit();
    lock.commit();

    // Filled only after the commit, so a refused save never leaves the numbers of documents that
    // do not exist.
    documenti_.TipoCarico = TipoDoc;
    documenti_.NumCarico = carico.esitoRegistrazione().NumDoc;
    documenti_.TipoScarico = tipoScarico;
    documenti_.NumScarico = scarico.esitoRegistrazione().NumDoc;
    documenti_.NL1 = nl1;
    for (const QString& a : avvisi)
        avvisa(a);
    avvisa(testoCampo(ge_, db_, "TipiFattureCli", tipoScarico, "Descrizione") + s(" n. ") +
           QString::number(documenti_.NumScarico) + s(" effettuato\n") +
           testoCampo(ge_, db_, "TipiFattureCli", TipoDoc, "Descrizione") + s(" n. ") +
           QString::number(documenti_.NumCarico) + s(" effettuato\n"));
    return std::nullopt;
}

// What is left of each lot drawn is read again here, where no other save can draw on it meanwhile. A draw beyond what
// the user was shown was warned of and chosen; a balance that fell since, so that the draw no longer fits, is another
// workstation's draw, which the user never saw: refused with the new balance. Nothing written to the file since the
// lots were read, their balances stand. `prima`: the lots as listed.
Esito Produzione::controllaLotti(const std::vector<RigaLotto>& prima) {
    // With an unchanged mark, the balances here and in `prima` are the same, and the loop below
    // refuses nothing.
    if (!(corvasto::writeMark(db_) == lottiLetti_))
        rileggeScaricati();
    for (const RigaLotto& l : lotti_) {
        // Shown 20 and drawing 10: a balance now 12 passes, a balance now 8 is refused. Shown 5
        // and drawing 10 with the balance still 5 passes, as the user was warned and went on.
        if (l.NuovoScarico.isZero() || l.NuovoScarico <= l.Rimanenza)
            continue;
        // The lot is always found: `prima` is a copy of lotti_ made in registra, and the reading
        // above updates lots without adding any.
        const auto p = std::find_if(prima.begin(), prima.end(), [&l](const RigaLotto& x) { return x.Num == l.Num; });
        if (l.Rimanenza < p->Rimanenza)
            return Rifiuto{s("il lotto ") + l.Lotto + s(" del prodotto ") + l.CodiceRiga +
                           s(" è stato scaricato da un'altra postazione: rimanenza ") + quantitaTesto(l.Rimanenza) +
                           s("\nla produzione non è stata registrata")};
    }
    // Only a generated number still in use as Lotto is checked. A lot typed by hand may repeat a
    // stored one.
    if (!lottoGenerato_.isEmpty() && Lotto == lottoGenerato_ && ge_.Esiste(db_, s("FATTURECLI_R"), s("LOTTO"), Lotto))
        return Rifiuto{s("il numero lotto ") + Lotto +
                       s(" è già stato utilizzato da un'altra postazione: generare un nuovo numero lotto\nla "
                         "produzione non è stata registrata")};
    return {};
}

// The unload rows, one per lot drawn on; `valore` their total.
documents::RigheDocumento Produzione::righeDaScaricare(Money& valore) {
    // Unit costs: the lot's own, else the component's average or last cost of the year, else its typed cost.
    items::CostiProdotto costi(db_, ge_.Anno);
    // CostoMedio picks the average or the last cost. Only when that one is zero is the typed cost
    // used, and it may be zero too.
    const auto costoComponente = [&](const QString& cod) {
        const items::Costi k = costi.Calcola(cod, true);
        const Money c = CostoMedio ? k.CostoMedio : k.CostoUltimo;
        return c.isZero() ? ledger::ValoreImporto(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), cod, s("CostoDigitato")))
                          : c;
    };
    documents::RigheDocumento righeScarico;
    qint32 posi = 0;
    QHash<QString, DatiArticolo> articoli; // by code: a component drawn from several lots is read once
    for (const RigaLotto& l : lotti_) {
        if (l.NuovoScarico.isZero())
            continue;
        auto a = articoli.find(l.CodiceRiga);
        if (a == articoli.end())
            a = articoli.insert(l.CodiceRiga, datiArticolo(db_, l.CodiceRiga));
        documents::RigaDocumento r;
        // Positions go 2, 4, 6, one step for each lot drawn on.
        r.Posi = posi += 2;
        r.CodiceRiga = l.CodiceRiga;
        // The lot and its expiry are written into the description on a second line, such as "L.
        // 07C25.N042 scad. 19/02/2025".
        r.Descrizione = a->Descrizione + s("\r\nL.  ") + l.Lotto;
        if (!dataVuota(l.DtScad))
            r.Descrizione += s(" scad. ") + l.DtScad.toString(s("dd/MM/yyyy"));
        r.UM = a->UM;
        r.Quantita = l.NuovoScarico;
        r.Prezzo = l.Costo.isZero() ? costoComponente(l.CodiceRiga) : l.Costo;
        r.Importo = r.Quantita.times(r.Prezzo);
        // The expiry of the drawn lot stays in the description; the row's own date field gets the
        // "no expiry" value.
        r.DtScad = Globale::Dt010180();
        // NL2 names the lot drawn from. NL3, the lot produced, is filled in by registra once that
        // identity exists.
        r.NL2 = l.NL1;
        r.Mag = l.Mag; // the warehouse the lot is in
        righeScarico.push_back(r);
        valore = valore + r.Importo;
    }
    return righeScarico;
}

// A new load or unload document, its header filled from the production.
Esito Produzione::apreDocumento(documents::Documento& d, const QString& tipo, const QString& mag,
                                const rows::Interlocutore& raccoglie, duedates::Scadenzario& scadenze) {
    // While the new document is opened it can ask but has no notice callback; the collecting one
    // is set straight after, for the save.
    d.setInterlocutore({chi_.chiede, {}});
    d.setDataNuovoDocumento(Dt);
    if (Esito e = d.nuovo(tipo))
        return e;
    d.setInterlocutore(raccoglie);
    d.setScadenzeAperte(scadenze);
    // A reference to the document's own header: the assignments below change the document
    // directly, so they must come after nuovo() and before the save.
    QVariantMap& t = d.testata();
    t[s("CliFor")] = CliFor;
    t[s("CFP")] = s("F");
    t[s("Dt")] = Dt;
    t[s("DtDocCarico")] = Dt;
    t[s("NumDocCarico")] = NumDocCarico;
    t[s("Mag")] = mag;
    // Blanked for both documents, whatever the type or supplier may have brought in: this is a
    // movement of stock, with no payment, agent or carrier.
    for (const char* vuoto : {"Pagamento", "Riva", "Agente", "Trasporto", "Porto", "Aspetto", "Vettore1", "Vettore2",
                              "CodiceCausaleTrasporto", "CausaleTrasporto"})
        t[s(vuoto)] = QString();
    t[s("Fatturo")] = false;
    t[s("StampoDataOra")] = false;
    // registra already holds the FATTURECLI lock for both saves, and the document is told so.
    d.setBloccoTenuto(s("FATTURECLI"));
    d.setFatturazioneAutomatica(true);
    return {};
}

// The row of the item produced; valued at the cost of what it drew when asked.
documents::RigaDocumento Produzione::rigaProdotto(Money valore) const {
    documents::RigaDocumento prodotto;
    prodotto.Posi = 1;
    prodotto.CodiceRiga = Prodotto;
    const DatiArticolo datiProdotto = datiArticolo(db_, Prodotto);
    prodotto.Descrizione = datiProdotto.Descrizione;
    prodotto.UM = datiProdotto.UM;
    prodotto.Quantita = Quantita;
    // Components worth 120 for 40 pieces give a price of 3. Without Valorizzo the total is ignored
    // and the price stays as a new row has it.
    if (Valorizzo)
        prodotto.Prezzo = valore.dividedBy(Quantita);
    // Taken from the price rather than from `valore`, so the row agrees with its own quantity and
    // price even if the division was rounded.
    prodotto.Importo = prodotto.Quantita.times(prodotto.Prezzo);
    prodotto.Lotto = Lotto;
    // An invalid date is turned into the "no expiry" date, so the row is always given a valid one.
    prodotto.DtScad = dataVuota(DtScad) ? Globale::Dt010180() : DtScad;
    return prodotto;
}

} // namespace production
