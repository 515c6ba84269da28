/*
 * Fills an open invoice from delivery notes, and can release notes already invoiced. inserisceDdt
 * takes a note from those leggeNote read ahead, or reads it on the spot, and appends its rows
 * through scriveRiga; scegliBolla wraps it for a pick by hand. raggruppaRighe comes after the
 * notes are in, because it needs the row numbers kept in riferimenti_ and the document's list of
 * notes. Sfattura stands apart from the class and updates the database directly.
 */
#include "Contabilita/deferred/BolleInFattura.h"

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/documents/ColonneRiga.h"
#include "Contabilita/documents/ImprontaDdt.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/WriteMark.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

#include <algorithm>

namespace deferred {

using documents::RigaDocumento;
using quendal::Esito;
using quendal::Rifiuto;

namespace {

using platform::s;
Money importo(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}
QString dataCorta(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
Money importoRiga(Globale& ge, bool arrotonda, const RigaDocumento& r) {
    return doctypes::ImportoRiga({r.Quantita, r.Prezzo, r.Sc1, r.Sc2, r.Sc3}, ge.Euro, arrotonda);
}

// What an invoice takes of a note's header and of its rows, in the order read.
const QStringList& campiTestata() {
    // lettore_ is built with this list and hands the values back by position; inserisceDdt pairs
    // them with the names by the same index, so both sides must keep using this one list.
    static const QStringList c{
        s("Dt"),           s("CliFor"),      s("Pagamento"),   s("Agente"),        s("ScontoCassa"),
        s("Destinazione"), s("RagSoc1Dest"), s("RagSoc2Dest"), s("IndirizzoDest"), s("CapDest"),
        s("LocalitaDest"), s("ProvDest"),    s("Fattura")};
    return c;
}
// What the reader takes of a note's rows: the columns the invoice carries, then the gift mark.
const QStringList& campiRiga() {
    static const QStringList c = [] {
        QStringList l;
        for (const char* n : documents::kCopiaBollaInFattura.portate)
            l << QLatin1String(n);
        return l << s("Omaggio");
    }();
    return c;
}
// A note's row as read, by column name.
RigaDocumento rigaLetta(const std::vector<QVariant>& v) {
    QVariantMap m;
    for (qsizetype i = 0; i < campiRiga().size(); ++i)
        m.insert(campiRiga()[i], v[static_cast<size_t>(i)]);
    return RigaDocumento::daRecord(m);
}

} // namespace

Esito ControlloTipoDocumento(Globale& ge, Mdb& db, const QString& tipo) {
    const QString riva = ge.RicTabN(db, s("TipiFattureCli"), s("Cod"), tipo, s("Riva")).toString();
    if (riva.isEmpty())
        return std::nullopt;
    if (ge.RicTabN(db, s("RegistriIva"), s("Cod"), riva, s("Conto")).toString().isEmpty())
        return Rifiuto{s("per emettere le fatture che vengono contabilizzate è necessario inserire il conto iva da : "
                         "menu->archivi->contabilità>registri iva")};
    return std::nullopt;
}

ImpostazioniRiferimento LeggeImpostazioniRiferimento(Globale& ge, Mdb& db, const QString& tipo) {
    return {ge.RicTabN(db, s("TipiFattureCli"), s("Cod"), tipo, s("NonStTipo")).toBool(),
            ge.RicTabN(db, s("TipiFattureCli"), s("Cod"), tipo, s("NDdt")).toString()};
}

QString RiferimentoDdt(Globale& ge, Mdb& db, const QString& tipo, qint32 numero, const QDate& dt) {
    return RiferimentoDdt(LeggeImpostazioniRiferimento(ge, db, tipo), tipo, numero, dt);
}

QString RiferimentoDdt(const ImpostazioniRiferimento& tipoNota, const QString& tipo, qint32 numero, const QDate& dt) {
    const bool soloNumero = tipoNota.soloNumero;
    const QString& nDdt = tipoNota.testo;
    const QString n = QString::number(numero);
    if (nDdt.isEmpty())
        return s("DDT n.") + (soloNumero ? n : tipo + QLatin1Char('/') + n) + s(" del ") + dataCorta(dt);
    const QString breve = nDdt + QLatin1Char(' ') + n + s(" del ") + dataCorta(dt);
    // The fixed parts take 16 characters: a space, " del " and a ten-character date. Text and
    // number together may therefore have 24 characters (24 + 16 = 40) and stay on one line; with
    // 25 the date moves to a second line.
    if (breve.size() < 41)
        return breve;
    return nDdt + QLatin1Char(' ') + n + s("\r\ndel ") + dataCorta(dt);
}

BolleInFattura::BolleInFattura(Globale& ge, Mdb& db, documents::Documento& doc)
    : stampaDestinazione(doc.stampaDestinazioneDdt), ge_(ge), db_(db), doc_(doc),
      arrotonda_(doctypes::ArrotondaImporti(ge)), lettore_(campiTestata(), campiRiga()) {}

// The reason is kept even when no notice callback is set, so a caller without a user in front of
// it can still read it from motivi().
void BolleInFattura::avvisa(const QString& testo) {
    motivi_ << testo;
    if (doc_.interlocutore().avvisa)
        doc_.interlocutore().avvisa(testo);
}

qint32 BolleInFattura::scriveRiga(RigaDocumento r) {
    qint32 ultima = 0;
    // Positions go up in tens from the highest one present: after 10, 20 and 30 the new row gets
    // 40, and in an empty invoice it gets 10.
    for (const RigaDocumento& x : doc_.righe())
        ultima = std::max(ultima, x.Posi);
    r.Posi = ultima + 10;
    r.Descrizione = r.Descrizione.left(255);
    // The amount is worked out again here, so whatever Importo the caller passes is replaced. A
    // row without a price, such as a reference or a destination, gets an empty amount.
    r.Importo = r.Prezzo.isZero() ? Money() : importoRiga(ge_, arrotonda_, r);
    r.DtScad = Globale::Dt010180();
    r.NL1 = r.NL2 = r.NL3 = 0;
    doc_.aggiungiRighe({r});
    // The row's Num is known only once the document holds it; the highest Num after the append is
    // taken as that of the new row.
    qint32 num = 0;
    for (const RigaDocumento& x : doc_.righe())
        num = std::max(num, x.Num);
    return num;
}

bool BolleInFattura::raggruppaRighe() {
    if (doc_.righe().empty())
        return false;
    // The same set of columns serves as the grouping key and as the content of the merged row, so
    // a column added to it also splits groups that differ there.
    static const documents::ColonneScelte<> chiave(documents::kCopiaRaggruppamento.portate);
    std::vector<RigaDocumento> gruppi;
    std::vector<qint32> vecchie;
    for (const RigaDocumento& r : doc_.righe()) {
        vecchie.push_back(r.Num);
        // Both tests are needed. The number alone would also drop references that use a type's own
        // text, and the text alone would drop a row that merely begins the same way without having
        // been written as a reference.
        const bool riferimento = std::find(riferimenti_.begin(), riferimenti_.end(), r.Num) != riferimenti_.end();
        if (riferimento && r.Descrizione.startsWith(s("DDT n.")))
            continue;
        auto g =
            std::find_if(gruppi.begin(), gruppi.end(), [&](const RigaDocumento& x) { return chiave.uguali(x, r); });
        if (g != gruppi.end()) {
            // Two matching rows of 5 and 3 become one of 8. Only the quantity is summed;
            // scriveRiga computes the amount afterwards from the total, so rounding happens once
            // per merged row.
            g->Quantita += r.Quantita;
            continue;
        }
        RigaDocumento n;
        chiave.porta(r, n);
        n.Quantita = r.Quantita;
        gruppi.push_back(n);
    }
    // Description rows (no item code) first, then by item code; equal codes keep the order the notes gave.
    std::stable_sort(gruppi.begin(), gruppi.end(), [](const RigaDocumento& a, const RigaDocumento& b) {
        return a.CodiceRiga.compare(b.CodiceRiga, Qt::CaseInsensitive) < 0;
    });

    // The notes, three to a line: " 12-05/03 15-07/03 18-09/03".
    QStringList righeRiferimento{s("DDT n.")};
    QString linea;
    int inLinea = 0;
    for (const auto& b : doc_.bolleFatturate()) {
        const QDate dt = ge_.RicTabN(db_, s("FattureCli"), s("TipoDoc"), b.TipoDoc, s("Dt"), s("NumDoc"), b.NumDoc,
                                     s("Anno"), b.Anno)
                             .toDate();
        linea += QLatin1Char(' ') + QString::number(b.NumDoc) + QLatin1Char('-') + dt.toString(s("dd/MM"));
        // Seven notes give two full lines inside the loop and a third, with one note, after it.
        // With six, linea is empty at the end and no blank row is added.
        if (++inLinea == 3) {
            righeRiferimento << linea;
            linea.clear();
            inLinea = 0;
        }
    }
    if (!linea.isEmpty())
        righeRiferimento << linea;

    // The old rows go before the new ones are written, so positions start again from 10. Their
    // numbers were gathered beforehand, which avoids removing rows from the list while walking
    // through it.
    for (qint32 num : vecchie)
        doc_.togliRiga(num);
    // These numbers belonged to the rows just removed and must not be matched against the rebuilt
    // ones.
    riferimenti_.clear();
    for (const RigaDocumento& g : gruppi)
        scriveRiga(g);
    for (const QString& t : righeRiferimento) {
        RigaDocumento r;
        r.Descrizione = t;
        scriveRiga(r);
    }
    return true;
}

QString BolleInFattura::riferimento(const QString& tipo, qint32 numero, const QDate& dt) {
    if (!impostazioniRiferimento)
        return RiferimentoDdt(ge_, db_, tipo, numero, dt);
    // Type codes are looked up exactly as written. The first note of a type reads its settings and
    // stores them; later notes of that type find them in the map.
    auto it = impostazioniRiferimento->find(tipo);
    if (it == impostazioniRiferimento->end())
        it = impostazioniRiferimento->emplace(tipo, LeggeImpostazioniRiferimento(ge_, db_, tipo)).first;
    return RiferimentoDdt(it->second, tipo, numero, dt);
}

// The text is also the key by which inserisceDdt tells one destination from the next, so a change
// in its layout or content changes when a destination row is written. Empty name and address
// fields leave no line; postcode, town and province share one line as soon as one of them is
// filled.
QString BolleInFattura::descrizioneDestinazione(const QVariantMap& nota) const {
    QString t = s("  DEST.") + ge_.RicTabN(db_, s("Destinazioni_R"), s("Cod"), nota.value(s("CliFor")), s("CodDest"),
                                           s("Posi"), nota.value(s("Destinazione")))
                                   .toString();
    auto riga = [&t](const QString& v) {
        if (!v.isEmpty())
            t += s("\r\n  ") + v;
    };
    for (const char* c : {"RagSoc1Dest", "RagSoc2Dest", "IndirizzoDest"})
        riga(nota.value(s(c)).toString());
    const QString cap = nota.value(s("CapDest")).toString(), loc = nota.value(s("LocalitaDest")).toString(),
                  prov = nota.value(s("ProvDest")).toString();
    if (!cap.isEmpty() || !loc.isEmpty() || !prov.isEmpty())
        t += s("\r\n  ") + cap + QLatin1Char(' ') + loc + QLatin1Char(' ') + prov;
    return t;
}

void BolleInFattura::leggeNote(const std::vector<documents::Documento::BollaFatturata>& note) {
    lette_.clear();
    // The mark is taken before the first note is read. Taken afterwards, it would also cover a
    // write made during the reading, and the save could trust notes that were already out of date.
    doc_.setNoteLette(corvasto::writeMark(db_));
    for (const auto& b : note)
        lette_[{b.TipoDoc, b.NumDoc, b.Anno}] = lettore_.leggi(db_, b.TipoDoc, b.NumDoc, b.Anno);
}

bool BolleInFattura::inserisceDdt(qint32 numero, const QString& tipo, int anno) {
    motivi_.clear();
    std::optional<documents::LettoreDdt::Nota> letta;
    // A note read ahead is used once: it is moved out and erased, so a second call for it reads
    // the database. An entry may also be present but empty, when the note was not found at reading
    // time; that case ends in the refusal below.
    if (auto it = lette_.find({tipo, numero, anno}); it != lette_.end()) {
        letta = std::move(it->second);
        lette_.erase(it);
    } else {
        doc_.setNoteLette({}); // read on other terms: its save reads it again
        letta = lettore_.leggi(db_, tipo, numero, anno);
    }
    if (!letta) {
        avvisa(s("non esiste più il ddt ") + tipo + QLatin1Char('/') + QString::number(numero));
        return false;
    }
    QVariantMap nota;
    for (qsizetype i = 0; i < campiTestata().size(); ++i)
        nota.insert(campiTestata()[i], letta->testata[static_cast<size_t>(i)]);
    if (nota.value(s("Fattura")).toInt() != 0)
        doc_.setNoteLette({}); // invoiced meanwhile: its save tells

    if (!automatica) {
        // A note picked by hand brings its payment, agent and cash discount; the user is told of each change.
        const auto allinea = [&](const char* campo, const char* nome, bool importo) {
            // The parameter importo hides the function of that name, hence the qualified
            // deferred::importo further down.
            const QVariant suNota = nota.value(s(campo)), suFattura = doc_.campo(s(campo));
            const auto c = doctypes::ConfrontaDatoDocumento(s("ddt"), s(nome), numero, suNota, suFattura);
            if (!c.messaggio.isEmpty() && doc_.interlocutore().avvisa)
                doc_.interlocutore().avvisa(c.messaggio);
            // A payment that differs goes through the document's own setter; an equal one, like
            // agent and discount, is written into the header directly with the value the
            // comparison returned.
            if (s(campo) == u"Pagamento" && suNota.toString() != suFattura.toString())
                doc_.impostaPagamento(suNota.toString());
            else
                doc_.testata()[s(campo)] = importo ? QVariant::fromValue(deferred::importo(c.valore)) : c.valore;
        };
        allinea("Pagamento", "CODICE PAGAMENTO", false);
        allinea("Agente", "AGENTE", false);
        if (!doc_.tipo().PrezziIvati)
            allinea("ScontoCassa", "SCONTO FINALE", true);
    }

    // Destination 0 means the note has none. The row is written only on a change: notes for A, A
    // and B give two rows, one before the first note and one before the third. It precedes the
    // note's reference row.
    if (stampaDestinazione && nota.value(s("Destinazione")).toInt() != 0) {
        const QString dest = descrizioneDestinazione(nota);
        if (dest != doc_.ultimaDestinazione()) {
            doc_.ultimaDestinazione() = dest;
            RigaDocumento r;
            r.Descrizione = dest;
            scriveRiga(r);
        }
    }
    {
        RigaDocumento r;
        r.Descrizione = riferimento(tipo, numero, nota.value(s("Dt")).toDate());
        // The number is remembered so that raggruppaRighe can later recognise this row as a
        // reference.
        riferimenti_.push_back(scriveRiga(r));
    }

    bool esito = true;
    // The reference row is already in the invoice at this point and remains there, although the
    // result is false.
    if (letta->righe.empty()) {
        avvisa(s("ddt n.") + QString::number(numero) + s(" non ci sono righe"));
        esito = false;
    }
    const bool contabilizzata = !doc_.tipo().Riva.isEmpty();
    Money omaggi;
    QString contoOmaggi;
    static const documents::ColonneScelte<> portate(documents::kCopiaBollaInFattura.portate);
    for (const std::vector<QVariant>& v : letta->righe) {
        const RigaDocumento sorgente = rigaLetta(v);
        RigaDocumento r;
        portate.porta(sorgente, r);
        // A row with no quantity counts as plain description: it is copied without any check on
        // price, VAT code or account.
        if (!r.Quantita.isZero()) {
            // Gift rows are copied like the others, and their value is added up for the reversal
            // offered at the end. The account of the last gift row is the one used there.
            if (sorgente.Omaggio) {
                omaggi += importoRiga(ge_, arrotonda_, r);
                contoOmaggi = r.Conto;
            }
            QString manca;
            // An incomplete row is reported and turns the result false, yet it is still written
            // and the loop goes on, so one call tells of each incomplete row of the note.
            if (r.Prezzo.isZero())
                manca += s("\nManca Prezzo");
            if (r.CodIva.isEmpty())
                manca += s("\nManca Codice Iva");
            if (contabilizzata && r.Conto.isEmpty())
                manca += s("\nManca Contropartita");
            if (!manca.isEmpty()) {
                avvisa(s("attenzione : sul ddt n.") + QString::number(numero) + QLatin1Char('\n') + r.CodiceRiga +
                       QLatin1Char('\n') + r.Descrizione + manca);
                esito = false;
            }
        }
        // Rows without an item code keep the note's text whole. For the others the order matters:
        // the item's description is put in first and then cut, so both options can act on the same
        // row.
        if (automatica && !r.CodiceRiga.isEmpty()) {
            if (descrizioneProdotto)
                r.Descrizione = ge_.RicTabN(db_, s("CodiciRiga"), s("Cod"), r.CodiceRiga, s("Descrizione")).toString();
            if (primaRigaDescrizione && r.Descrizione.contains(s("\r\n")))
                r.Descrizione = r.Descrizione.left(r.Descrizione.indexOf(s("\r\n")));
        }
        scriveRiga(r);
    }
    // The fingerprint can be stored only if the note is already in the document's list, so a
    // caller has to list it before calling.
    for (auto& b : doc_.bolleFatturate())
        if (b.NumDoc == numero && b.Anno == anno && b.TipoDoc.compare(tipo, Qt::CaseInsensitive) == 0)
            b.impronta = letta->impronta;

    if (!omaggi.isZero() &&
        rows::chiedeSi(doc_.interlocutore(), s("Sul ddt ") + QString::number(numero) +
                                                 s(" ci sono righe contrassegnate come 'OMAGGIO': addebito l'iva in "
                                                   "fattura?"))) {
        if (ge_.Esiste(db_, s("CodiciIva"), s("Cod"), s("OM"))) {
            // Gifts worth 10 and 15 give a single row with quantity 1 and price -25: it takes the
            // goods' value off the taxable amount, while the VAT of the gift rows stays charged.
            RigaDocumento r;
            r.Descrizione = s("Storno imponibile per cessione omaggi\r\ncon rivalsa Iva");
            r.Quantita = Money::fromUnits(1);
            r.Prezzo = -omaggi;
            r.Conto = contoOmaggi;
            r.CodIva = s("OM");
            scriveRiga(r);
        } else if (doc_.interlocutore().avvisa) {
            doc_.interlocutore().avvisa(
                s("é necessario creare un apposito codice iva 'OM' destinato allo 'storno imponibile omaggi'"));
        }
    }
    return esito;
}

bool BolleInFattura::scegliBolla(const documents::BollaDaFatturare& bolla) {
    const QString descrTipo =
        ge_.RicTabN(db_, s("TipiFattureCli"), s("Cod"), bolla.TipoDoc, s("Descrizione")).toString();
    const QString nota =
        descrTipo + s("\nN.") + QString::number(bolla.NumDoc) + s(" del ") + dataCorta(bolla.Dt) + QLatin1Char('\n');
    auto& prese = doc_.bolleFatturate();
    // The same note is the same type, number and year: a note of another year with that number is another note.
    if (std::any_of(prese.begin(), prese.end(), [&](const auto& b) {
            return b.TipoDoc == bolla.TipoDoc && b.NumDoc == bolla.NumDoc && b.Anno == bolla.Anno;
        })) {
        if (doc_.interlocutore().avvisa)
            doc_.interlocutore().avvisa(nota + s("già inserito in fattura"));
        return false;
    }
    // With no question callback set, the answer counts as no and nothing is inserted.
    if (!doc_.interlocutore().chiede || !doc_.interlocutore().chiede(nota + s("Inserisco sulla fattura ?")))
        return false;
    const auto& lista = doc_.bolleDaFatturare();
    const auto dove = std::find_if(lista.begin(), lista.end(), [&](const documents::BollaDaFatturare& b) {
        return b.TipoDoc == bolla.TipoDoc && b.NumDoc == bolla.NumDoc && b.Anno == bolla.Anno;
    });
    // The note is listed before its rows are copied, because inserisceDdt looks for this entry to
    // store the fingerprint. The last value is the note's index in the list still to be invoiced,
    // or 0 when it is not found there.
    prese.push_back({bolla.TipoDoc,
                     bolla.NumDoc,
                     bolla.Anno,
                     {},
                     bolla.Dt,
                     dove == lista.end() ? 0 : static_cast<qint32>(dove - lista.begin())});
    const bool prima = automatica;
    // A pick by hand aligns payment, agent and discount and leaves the descriptions alone, even if
    // the object is set for an automatic run; the former setting is put back afterwards.
    automatica = false;
    inserisceDdt(bolla.NumDoc, bolla.TipoDoc, bolla.Anno);
    automatica = prima;
    doc_.calcolaTotali();
    return true;
}

Esito Sfattura(Globale& ge, Mdb& db, const rows::Interlocutore& chi, const QString& tipoFattura, qint32 numero) {
    if (numero == 0)
        return Rifiuto{s("impostare un numero fattura")};
    if (ge.Diritti < kDirittiSfatturazione)
        return Rifiuto{s("l'utente ") + ge.UtenteVorelta + s(" non ha i diritti per questa operazione")};
    // Without a question callback this yields false, so un-invoicing cannot go ahead unconfirmed.
    // A refusal with no text, returned below, means the user said no and there is nothing more to
    // tell.
    const auto chiede = [&chi](const QString& d) { return chi.chiede && chi.chiede(d); };
    const QString n = QString::number(numero);
    if (!chiede(s("su tutti i ddt fatturati nella fattura n.") + n + s(" verrà impostato 'fattura=0'\r\n") +
                s("in questo modo i ddt saranno nuovamente disponibili nella fatturazione differita\r\n") +
                s("nota: se necessario eliminare anche le fatture relative a questi ddt\r\n\r\n") +
                s("conferma sfatturazione ")))
        return Rifiuto{};

    // Only the delivery notes of this invoice of the year: another series may reuse the number.
    const QString cliFor =
        ge.RicTabN(db, s("FattureCli"), s("TipoDoc"), tipoFattura, s("CliFor"), s("NumDoc"), numero, s("Anno"), ge.Anno)
            .toString();
    const documents::BolleDellaFattura prese = documents::bolleDellaFattura(tipoFattura, numero, ge.Anno, cliFor);
    // The list shown to the user and the update share this clause and its values, so both select
    // by the same condition. COALESCE lets a null Riva count as an empty one.
    const QString dove =
        s("FROM FattureCli WHERE CFP = 'C' AND COALESCE(Riva, '') = '' AND Fatturo <> 0 AND ") + prese.condizione;
    const QVariantList valori = prese.valori;
    QString elenco;
    auto note =
        db.OpenRecordSet(s("SELECT NumDoc, TipoDoc ") + dove + s(" ORDER BY Dt, TipoDoc, NumDoc"), valori, true);
    for (; !note->Eof(); note->MoveNext())
        elenco +=
            note->value(s("NumDoc")).toString() + QLatin1Char('/') + note->value(s("TipoDoc")).toString() + s("    ");
    note->mClose();
    if (elenco.isEmpty())
        return Rifiuto{s("non esistono ddt con il numero fattura ") + n};
    if (!chiede(s("elenco ddt che verrano sfatturati (numero/tipodoc)\r\n") + elenco + s("\r\nproseguo")))
        return Rifiuto{};
    // The transaction begins after the last question, so it is never held open while the user
    // decides.
    corvasto::ScopedTransaction tx(*db.engine());
    // Number, type and year of the invoice are cleared together; a note left with only some of
    // them would still point partly at the old invoice.
    db.Execute(s("UPDATE FattureCli SET Fattura = 0, TipoFattura = '', AnnoFattura = 0 WHERE ID IN (SELECT ID ") +
                   dove + QLatin1Char(')'),
               valori);
    tx.commit();
    if (chi.avvisa)
        chi.avvisa(s("sfatturazione eseguita"));
    return std::nullopt;
}

} // namespace deferred
