/*
 * Turns plan rows of a job into rows of the open document or supplier order. righePiano loads the
 * plan with its ordered, arrived and used quantities; scegli checks one row and stores a proposal,
 * which the caller may edit; conferma turns that proposal into a RigaPrelevata and passes it to
 * the Destinazione. The numbers returned by the destination collect in create_, and both elimina
 * and chiude work from that list, so rows already in the document are left alone. scegli must run
 * before conferma for the same row, because the proposal does not record which row it belongs to.
 */
#include "Contabilita/jobs/PrelievoCommessa.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/orders/ArchivioOrdini.h"
#include "Contabilita/orders/OrdineFornitore.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/rows/PosizioniRighe.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace jobs {

namespace {

using orders::soldiDb;
using orders::testoDb;

using platform::s;

const QString kConfig = QStringLiteral("config");

// What tells a row apart among the caller's work rows.
qint32 numeroRiga(const documents::RigaDocumento& r) {
    return r.Num;
}
qint32 numeroRiga(const orders::RigaOrdineFornitore& r) {
    return r.num;
}

// A new document or supplier-order row with what the pick-up chose.
template <class Riga> Riga prelevata(const RigaPrelevata& p) {
    // Both row types must offer these same field names. Ut is left out because only document rows
    // receive it, in DestinazioneDocumento::aggiunge.
    Riga r;
    r.Posi = p.Posi;
    r.CodiceRiga = p.CodiceRiga;
    r.Descrizione = p.Descrizione;
    r.UM = p.um;
    r.Quantita = p.Quantita;
    r.Prezzo = p.Prezzo;
    r.Commessa = p.Commessa;
    r.PosiCommessa = p.PosiCommessa;
    return r;
}

} // namespace

// Upper and lower case are equal, so "o" gives Ordine; an empty code gives nullopt.
std::optional<ModoPrelievo> modoPrelievo(const QString& codice) {
    const QString c = codice.toUpper();
    if (c == u"O")
        return ModoPrelievo::Ordine;
    if (c == u"C")
        return ModoPrelievo::Carico;
    if (c == u"S")
        return ModoPrelievo::Scarico;
    return std::nullopt;
}

QString titoloPrelievo(ModoPrelievo modo) {
    switch (modo) {
    case ModoPrelievo::Ordine:
        return s("Selezione commesse per emissione ORDINI a fornitore");
    case ModoPrelievo::Carico:
        return s("Selezione materiale arrivato per commesse (senza passare da ordine fornitore)");
    case ModoPrelievo::Scarico:
        // Leaves the switch for the return below, so the function has a value on every path while
        // the switch still names each mode.
        break;
    }
    return s("Selezione materiale utilizzato per commesse");
}

QString statoPrelievo(ModoPrelievo modo) {
    return modo == ModoPrelievo::Ordine   ? kStatoOrdinato
           : modo == ModoPrelievo::Carico ? kStatoArrivato
                                          : kStatoUtilizzato;
}

QString rigaStatoPrelievo(ModoPrelievo modo) {
    return modo == ModoPrelievo::Ordine   ? s("  ORDINATO (stato=10)")
           : modo == ModoPrelievo::Carico ? s("  ARRIVATO (stato=20)")
                                          : s("  UTILIZZATO (stato=30)");
}

// Each sum is matched on job number and plan position. Orders count only with TipoDoc 'O', so
// other kinds of supplier document do not reduce what is left to order; arrivals and uses come
// from the same table, told apart by CS.
std::vector<RigaPiano> righePiano(Mdb& db, qint32 commessa) {
    std::vector<RigaPiano> out;
    auto rs = db.OpenRecordSet(
        s("SELECT r.*, (SELECT SUM(o.Quantita) FROM OrdiniFor_r o WHERE o.TipoDoc = 'O' AND o.Commessa = r.NumDoc AND "
          "o.PosiCommessa = r.Posi) AS Ordinato, (SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE f.CS = 'C' AND "
          "f.Commessa = "
          "r.NumDoc AND f.PosiCommessa = r.Posi) AS Arrivato, (SELECT SUM(f.Quantita) FROM FattureCli_r f WHERE "
          "f.CS = 'S' AND f.Commessa = r.NumDoc AND f.PosiCommessa = r.Posi) AS Utilizzato FROM Commesse_R r WHERE "
          "r.NumDoc = ? ORDER BY r.Posi"),
        QVariantList{commessa}, true);
    const auto somma = [&rs](const char* campo) { return soldiDb(rs->value(s(campo))); };
    for (; !rs->Eof(); rs->MoveNext()) {
        const RigaCommessa c = leggeRiga(*rs);
        // Filled by position: the order here must follow the fields of RigaPiano. Swapping two of
        // the Money values would still compile.
        out.push_back({commessa, c.Posi, c.CodiceRiga, c.Descrizione, c.um, c.Quantita, somma("Ordinato"),
                       somma("Arrivato"), somma("Utilizzato"), c.Prezzo, c.Ut});
    }
    rs->mClose();
    return out;
}

TestoCommessa TestoCommessa::leggi(Globale& ge) {
    const auto numero = [&](const char* chiave) {
        return paymentterms::NumeroIniziale(ge.readinifile(kConfig, s(chiave), ge.dbx)) != 0;
    };
    return {ge.readinifile(kConfig, s("ScrittaCommessa"), ge.dbx), numero("RifIntCommessa"), numero("NumCommessa")};
}

// Stops at the first write that fails and returns false; settings written before it keep their new
// value.
bool TestoCommessa::scrivi(Globale& ge) const {
    return ge.WritePrivateProfileStringx(kConfig, s("ScrittaCommessa"), scritta, ge.dbx) &&
           ge.WritePrivateProfileStringx(kConfig, s("RifIntCommessa"), rifInt ? s("1") : s("0"), ge.dbx) &&
           ge.WritePrivateProfileStringx(kConfig, s("NumCommessa"), numero ? s("1") : s("0"), ge.dbx);
}

// Appends the job reference and the "(job/row)" number to the fixed text, breaking lines by
// length. With scritta "Commessa", reference "AB12", job 12 and row 3: 8 + 1 + 4 = 13 is below 40,
// so a space joins them; 13 is not above 30, so the result is "Commessa AB12 (12/3)". With 31 or
// more characters before it, the number starts a new line.
QString TestoCommessa::descrizione(const QString& descrizioneRiga, const QString& rifIntCommessa, qint32 commessa,
                                   qint32 posi) const {
    QString t = scritta;
    if (rifInt)
        t += (t.size() + 1 + rifIntCommessa.size() < 40 ? s(" ") : s("\r\n")) + rifIntCommessa;
    if (numero) {
        const QString n = u'(' + QString::number(commessa) + u'/' + QString::number(posi) + u')';
        t += (t.size() > 30 ? s("\r\n") : s(" ")) + n;
    }
    // The line break is added only when both parts have text, so neither an empty description nor
    // an empty job text leaves a blank line.
    return t.isEmpty() || descrizioneRiga.isEmpty() ? descrizioneRiga + t : descrizioneRiga + s("\r\n") + t;
}

// ---- the destinations

template <class Modello> std::vector<RigaDestinazione> DestinazioneRighe<Modello>::righe() const {
    std::vector<RigaDestinazione> out;
    for (const auto& r : m_.righe())
        out.push_back({numeroRiga(r), r.Posi, r.Commessa, r.PosiCommessa, r.CodiceRiga, r.Descrizione});
    return out;
}

template <class Modello> bool DestinazioneRighe<Modello>::toglie(qint32 num) {
    return m_.togliRiga(num);
}

template <class Modello> void DestinazioneRighe<Modello>::statoAllaRegistrazione(qint32 num, const QString& stato) {
    m_.statoCommessaAllaRegistrazione(num, stato);
}

// The member templates are defined in this source file, so each model used as a destination needs
// its instantiation here; without it the link fails.
template class DestinazioneRighe<documents::Documento>;
template class DestinazioneRighe<orders::OrdineFornitore>;

qint32 DestinazioneDocumento::aggiunge(const RigaPrelevata& p) {
    auto r = prelevata<documents::RigaDocumento>(p);
    r.Ut = p.Ut;
    // As a row typed into the same document: the invoice that later takes the row needs its VAT code.
    m_.ivaContoRigaProdotto(r);
    // A row without price keeps its default Importo.
    if (!r.Prezzo.isZero())
        r.Importo = doctypes::ImportoRiga({r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3}, m_.ge().Euro,
                                          doctypes::ArrotondaImporti(m_.ge()));
    m_.aggiungiRighe({r});
    m_.calcolaTotali();
    // The new row's Num is looked up after the insertion by position, job and plan row. This
    // relies on conferma having given the row a fresh Posi.
    for (const documents::RigaDocumento& x : m_.righe())
        if (x.Posi == p.Posi && x.Commessa == p.Commessa && x.PosiCommessa == p.PosiCommessa)
            return x.Num;
    // Zero means that the row was not found; conferma then does not list it in create_.
    return 0;
}

qint32 DestinazioneOrdineFornitore::aggiunge(const RigaPrelevata& p) {
    auto r = prelevata<orders::RigaOrdineFornitore>(p);
    r.DtCons = QDate::currentDate();
    return m_.aggiungeRiga(std::move(r));
}

// ---- the pick-up

PrelievoCommessa::PrelievoCommessa(Globale& ge, Mdb& db, ModoPrelievo modo, Destinazione& dest)
    : ge_(ge), db_(db), modo_(modo), dest_(dest) {}

// With no callback set the answer is no, so elimina removes nothing unless someone can be asked.
bool PrelievoCommessa::chiede(const QString& t) const {
    return chi_.chiede && chi_.chiede(t);
}

void PrelievoCommessa::informa(const QString& t) const {
    if (chi_.avvisa)
        chi_.avvisa(t);
}

quendal::Esito PrelievoCommessa::scegli(const RigaPiano& riga) {
    if (riga.CodiceRiga.isEmpty())
        return quendal::Rifiuto{s("si possono selezionare solo le righe con un codice prodotto")};
    // One plan row can appear only once in the document, whether it was there before or was added
    // in this session.
    for (const RigaDestinazione& d : dest_.righe())
        if (d.Commessa == riga.NumDoc && d.PosiCommessa == riga.Posi)
            return quendal::Rifiuto{s("La riga ") + QString::number(riga.Posi) + s(" della Commessa ") +
                                    QString::number(riga.NumDoc) + s(" è già inserita sul documento")};
    const Money fatto = modo_ == ModoPrelievo::Ordine   ? riga.Ordinato
                        : modo_ == ModoPrelievo::Carico ? riga.Arrivato
                                                        : riga.Utilizzato;
    // What is left depends on the mode: with 10 planned and 4 ordered, Ordine proposes 6. With 12
    // already arrived, Carico would get -2 and proposes 0.
    const Money resto = riga.Quantita - fatto;
    proposta_ = {resto < Money() ? Money() : resto, riga.CostoPrev, riga.Ut};
    // Tested after the proposal is stored, so a fully used row is refused but proposta() already
    // describes it.
    if (riga.Ut)
        return quendal::Rifiuto{s("attenzione: già totalmente prelevato")};
    return std::nullopt;
}

// With 10 planned and 7 used, a quantity of 3 gives true and 2 gives false; going over the plan
// also gives true.
bool PrelievoCommessa::utilizzatoTotalmente(const RigaPiano& riga, const Money& quantita) const {
    return !(riga.Utilizzato + quantita < riga.Quantita);
}

quendal::Esito PrelievoCommessa::conferma(const RigaPiano& riga, const QString& rifIntCommessa,
                                          const TestoCommessa& testoCommessa) {
    if (proposta_.Quantita.isZero())
        return quendal::Rifiuto{s("impostare quantità")};
    if (modo_ == ModoPrelievo::Ordine) {
        const Money conversione =
            soldiDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), riga.CodiceRiga, s("ConversioneA")));
        // A conversion of 0 or 1 needs no warning. In the other cases the message only informs,
        // and the row is still added.
        if (!conversione.isZero() && conversione != Money::fromUnits(1))
            informa(s("Attenzione: l'unità di misura acquisto è ") +
                    testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), riga.CodiceRiga, s("uma"))) +
                    s("\r\nbisognerà verificare la riga sull'ordine"));
    }
    RigaPrelevata p;
    // Computed from the destination's current rows, so it must be asked again for each row added.
    p.Posi = rows::PosizioneNuovaRiga(dest_.righe());
    p.CodiceRiga = riga.CodiceRiga;
    // A plan row whose description was cleared gives the item's, so that the job text never stands alone.
    const QString descrizione =
        !riga.Descrizione.isEmpty()
            ? riga.Descrizione
            : testoDb(ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), riga.CodiceRiga, s("Descrizione")));
    p.Descrizione = testoCommessa.descrizione(descrizione, rifIntCommessa, riga.NumDoc, riga.Posi);
    p.um = riga.um;
    p.Quantita = proposta_.Quantita;
    p.Prezzo = proposta_.Prezzo;
    p.Commessa = riga.NumDoc;
    p.PosiCommessa = riga.Posi;
    // Only an unload may mark the plan row as used up; in the other modes the flag in the proposal
    // is ignored.
    p.Ut = modo_ == ModoPrelievo::Scarico && proposta_.Ut;
    if (const qint32 num = dest_.aggiunge(p); num != 0)
        create_.push_back(num);
    return std::nullopt;
}

quendal::Esito PrelievoCommessa::elimina(qint32 num) {
    if (std::find(create_.begin(), create_.end(), num) == create_.end())
        return quendal::Rifiuto{s("si possono eliminare solo le righe inserite da questa selezione")};
    if (!chiede(kDomandaEliminaRiga))
        return quendal::Rifiuto{};
    // The number must leave create_ too, otherwise chiude would try to remove the row again or
    // mark a state on it.
    dest_.toglie(num);
    std::erase(create_, num);
    return std::nullopt;
}

// Cancelling removes the rows in create_ and empties it, so a second cancel does nothing.
// Confirming leaves the rows in place and, with `nuovoStato`, passes the state of the current mode
// to each of them.
void PrelievoCommessa::chiude(bool conferma, bool nuovoStato) {
    if (!conferma) {
        for (const qint32 num : create_)
            dest_.toglie(num);
        create_.clear();
        return;
    }
    if (nuovoStato)
        for (const qint32 num : create_)
            dest_.statoAllaRegistrazione(num, statoPrelievo(modo_));
}

} // namespace jobs
