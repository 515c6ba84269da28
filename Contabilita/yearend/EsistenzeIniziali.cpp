/*
 * Carries the closing stock and unit cost of the current year's items into another archive's year,
 * as one load document of type EI. The caller checks the request with controlla, then opens the
 * target with apre, which leaves the connection in db_. documentoEsistente and esegue work on that
 * connection, so they need a successful apre first. esegue gathers the item rows from the current
 * archive, then replaces or creates the document under one table lock with one commit at the end.
 * In each step an empty Esito means go on, and a filled one is a refusal to show.
 */
#include "Contabilita/yearend/EsistenzeIniziali.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/yearend/Chiusure.h"
#include "Contabilita/yearend/TrasportoSaldi.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "platform/Letterale.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QHash>
#include <vector>

namespace yearend {

namespace {

using platform::s;

// The same code is used as document type, as warehouse reason and as search key for an earlier
// carry-over.
const QString kEI = ledger::kEsistenzeIniziali.toString();
const QString kNumDocCarico = QStringLiteral("ES.INIZIALE");

// One item to carry: closing quantity and unit cost. Either may be zero, but esegue keeps no row
// where both are.
struct Riga {
    QString cod;
    Money quantita, prezzo;
};

} // namespace

EsistenzeIniziali::EsistenzeIniziali(Globale& ge, RichiestaEsistenze r) : ge_(ge), r_(std::move(r)) {}

// db_ may be open even after apre refused, because the year and the document type are checked once
// the archive is open.
EsistenzeIniziali::~EsistenzeIniziali() {
    if (db_)
        db_->mClose();
}

// Looks at the request and the configuration without touching the target, and stops at the first
// refusal.
quendal::Esito EsistenzeIniziali::controlla() const {
    if (r_.percorso.isEmpty())
        return quendal::Rifiuto{s("mancano dati")};
    if (r_.fornitore.isEmpty())
        return quendal::Rifiuto{s("inserire un codice fornitore generico per il trasporto esistenze")};
    // Dt010180 counts as no date here, and esegue writes the same value into DataOra and DtScad.
    if (!r_.dt.isValid() || r_.dt == Globale::Dt010180())
        return quendal::Rifiuto{s("inserire data")};
    // The warehouse may stay empty unless the setting is a non-zero number; text that is not a
    // number reads as 0.
    if (ge_.readinifile(s("config"), s("MagObbligatorio"), ge_.dbx).toInt() != 0 && r_.mag.isEmpty())
        return quendal::Rifiuto{s("è necessario inserire il codice del magazzino del quale si desidera trasportare "
                                  "le esistenze iniziali")};
    if (r_.anno < 1980 || r_.anno > 2999)
        return quendal::Rifiuto{s("anno non valido: impostare un anno da 1980 a 2999")};
    return {};
}

QString EsistenzeIniziali::domanda(const QString& origine) const {
    return s("CONFERMA TRASPORTO esistenze \nDA ") + origine + s("\nSU ") + r_.percorso + s(" ?\n\n");
}

// The archive must be admitted and its file must exist before it is opened. A missing file, a
// missing year and a database error all give the same refusal.
quendal::Esito EsistenzeIniziali::apre() {
    const QString percorso = platform::findPath(r_.percorso);
    const auto nonCreato = [&] {
        return quendal::Rifiuto{s("L'anno ") + QString::number(r_.anno) + s(" sull'archivio ") + r_.percorso +
                                s(" non è stato creato")};
    };
    if (auto r = archivioAmmesso(ge_, r_.ini, percorso))
        return r;
    if (!QFileInfo(percorso).isFile())
        return nonCreato();
    try {
        db_ = ge_.E().OpenDatabase(percorso, &ge_);
        if (!ge_.Esiste(*db_, s("ANNI"), s("ANNO"), r_.anno))
            return nonCreato();
        // The document type must already be in the target, unlike the warehouse reason of the same
        // code, which esegue adds when absent.
        if (!ge_.Esiste(*db_, s("TipiFattureCli"), s("COD"), kEI))
            return quendal::Rifiuto{s("non esiste il tipo documento 'EI' per carico esistenza iniziale")};
    } catch (const corvasto::DbError&) {
        return nonCreato(); // no company archive: the triage has shown the error
    }
    return {};
}

std::optional<qint32> EsistenzeIniziali::documentoEsistente() const {
    // MIN without grouping returns one row even when nothing matches, with a null n, so no Eof
    // test is needed. IFNULL makes a null Mag compare as an empty one. If several documents match,
    // the lowest number is returned.
    auto rs = db_->OpenRecordSet(s("SELECT MIN(NumDoc) AS n FROM FattureCli WHERE TipoDoc = ? AND Anno = ? AND "
                                   "IFNULL(Mag, '') = ?"),
                                 QVariantList{kEI, r_.anno, r_.mag}, true);
    const QVariant n = rs->value(s("n"));
    rs->mClose();
    if (n.isNull())
        return std::nullopt;
    return n.toInt();
}

// esegue reuses the text before the first colon as its refusal, so no colon may be added earlier
// in the sentence. For document 7 of 2024 without a warehouse, the part kept ends at "EI N.7 di
// tutti i magazzini".
QString EsistenzeIniziali::domandaSostituzione(qint32 numero) const {
    return s("sull'anno ") + QString::number(r_.anno) + s(" esiste già il documento EI N.") + QString::number(numero) +
           (r_.mag.isEmpty() ? s(" di tutti i magazzini") : s(" del magazzino ") + r_.mag) +
           s(": rifacendo il trasporto le esistenze verrebbero contate due volte.\nIl documento verrà eliminato e "
             "sostituito dal nuovo trasporto: proseguo?");
}

// sostituisce is the consent to delete an existing document; without it, finding one is a refusal.
// numero stays 0 unless the document has been committed.
quendal::Esito EsistenzeIniziali::esegue(bool sostituisce, qint32& numero) {
    numero = 0;
    // The closing year's stock and costs, read from the current archive before the target is locked.
    std::vector<Riga> righe;
    {
        auto fonte = ge_.E().OpenDatabase(ge_.Db(s("contabilita")), &ge_);
        items::SituazioneMagazzinoProdotto situazione(*fonte, ge_.Anno, r_.mag);
        items::CostiProdotto costi(*fonte, ge_.Anno, Globale::Dt3112Anno(ge_.Anno));
        auto prodotti = fonte->OpenRecordSet(s("SELECT Cod FROM CodiciRiga ORDER BY Cod"), true, true);
        for (; !prodotti->Eof(); prodotti->MoveNext()) {
            const QString cod = prodotti->value(s("Cod")).toString();
            const Money esistenza = situazione.Calcola(cod, true).Esistenza;
            Money costo;
            if (r_.valorizzazione != Valorizzazione::Nessuna) {
                Money valore;
                const items::Costi c = costi.Calcola(cod, valore, true);
                // The average cost is used unless Ultimo was chosen or the average is zero. With
                // average 11.00 and last 12.50, Ultimo gives 12.50 and the other valuation 11.00;
                // with average 0 both give 12.50.
                costo =
                    r_.valorizzazione == Valorizzazione::Ultimo || c.CostoMedio.isZero() ? c.CostoUltimo : c.CostoMedio;
            }
            // Stock without cost and cost without stock are both carried. The test is for zero, so
            // a negative quantity passes too.
            if (!esistenza.isZero() || !costo.isZero())
                righe.push_back({cod, esistenza, costo});
        }
        prodotti->mClose();
        fonte->mClose();
    }

    Mdb& db = *db_;
    qint32 scritto = 0;
    try {
        quendal::TableLock lock(ge_, db, s("FATTURECLI"));
        if (!lock.held())
            return quendal::Rifiuto{}; // the lock service has said why
        // Tested before the deletions, so a run with nothing to carry leaves an existing document
        // in place.
        if (righe.empty())
            return quendal::Rifiuto{s("nessun prodotto ha esistenza o costo da trasportare: nessun documento è stato "
                                      "creato")};
        std::optional<qint32> sostituito;
        // Searched again under the lock, since a document may have been added after the caller
        // last asked.
        if (const auto esistente = documentoEsistente()) {
            if (!sostituisce)
                return quendal::Rifiuto{domandaSostituzione(*esistente).section(u':', 0, 0) +
                                        s(": nessun documento è stato creato")};
            db.Execute(s("DELETE FROM FattureCli_r WHERE TipoDoc = ? AND Anno = ? AND NumDoc = ?"),
                       {kEI, r_.anno, *esistente});
            db.Execute(s("DELETE FROM FattureCli WHERE TipoDoc = ? AND Anno = ? AND NumDoc = ?"),
                       {kEI, r_.anno, *esistente});
            sostituito = esistente;
        }
        // The reason is created as a load, with the same CS value "C" that the document header
        // carries.
        if (!ge_.Esiste(db, s("CausaliMag"), s("cod"), kEI))
            db.Execute(s("INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES (?, ?, 'C')"),
                       {kEI, s("Carico ESISTENZA INIZIALE")});

        // Saved by the document model into the target's year, inside this transaction and lock. The header holds
        // the carried fields only: none of the type's defaults (VAT register, transport) and no supplier prices.
        documents::Documento doc(ge_, db);
        if (auto e = doc.nuovo(kEI))
            return e;
        doc.prezziFornitore = false;
        doc.setBloccoTenuto(s("FATTURECLI"));
        QVariantMap& testata = doc.testata();
        const std::pair<const char*, QVariant> campi[] = {
            {"Anno", r_.anno},
            {"NumDoc", sostituito.value_or(0)}, // the replacement keeps the number of the document it replaces
            {"Dt", r_.dt},
            {"CFP", s("F")},
            {"CliFor", r_.fornitore},
            {"Riva", QString()},
            {"CodiceCausaleTrasporto", QString()},
            {"CausaleTrasporto", QString()},
            {"Trasporto", QString()},
            {"Porto", QString()},
            {"Aspetto", QString()},
            {"DataOra", Globale::Dt010180()},
            {"StampoDataOra", false},
            {"Fatturo", false},
            {"DtDocCarico", r_.dt},
            {"NumDocCarico", kNumDocCarico},
            {"CausaleMag", kEI},
            {"CS", s("C")},
            {"Mag", r_.mag},
        };
        // Written after nuovo, so these values replace whatever it put in the same fields.
        for (const auto& [campo, valore] : campi)
            testata[QLatin1String(campo)] = valore;

        // Description and unit of measure as the target knows the item.
        QHash<QString, std::pair<QString, QString>> anagrafica;
        // Read once into a hash rather than queried for each row. Keys pass through ChiaveCodice
        // on both sides, so codes from the two archives are compared in the same form.
        auto cr = db.OpenRecordSet(s("SELECT Cod, Descrizione, UM FROM CodiciRiga"), true);
        for (; !cr->Eof(); cr->MoveNext())
            anagrafica.insert(items::ChiaveCodice(cr->value(s("Cod")).toString()),
                              {cr->value(s("Descrizione")).toString(), cr->value(s("UM")).toString()});
        cr->mClose();
        documents::RigheDocumento documento;
        qint32 posi = 0;
        for (const Riga& r : righe) {
            // An item unknown to the target gets an empty pair: its row is still written, with no
            // description or unit of measure.
            const auto a = anagrafica.value(items::ChiaveCodice(r.cod));
            documents::RigaDocumento riga;
            // Positions run 10, 20, 30 in the code order of the source query.
            posi += 10;
            riga.Posi = posi;
            riga.CodiceRiga = r.cod;
            riga.Descrizione = a.first;
            riga.UM = a.second;
            riga.Quantita = riga.QuantitaA = r.quantita;
            riga.Prezzo = riga.PrezzoA = r.prezzo;
            // For example, 12 pieces at 3.50 give 42.00; a row carried for its cost alone has an
            // amount of zero.
            riga.Importo = r.quantita.times(r.prezzo);
            riga.DtScad = Globale::Dt010180();
            documento.push_back(std::move(riga));
        }
        doc.aggiungiRighe(documento);
        // A refusal here returns before the commit, so the deletion of the old document is not
        // made permanent either.
        if (auto e = doc.registra())
            return e;

        // Optional hook, run when everything is written but not yet committed; a DbError thrown
        // from it ends in the catch below like any other.
        if (primaDelCommit)
            primaDelCommit();
        lock.commit();
        // Read back from the save, because a new document went in with number 0.
        scritto = doc.esitoRegistrazione().NumDoc;
    } catch (const corvasto::DbError&) {
        // The error triage has shown the error; the transaction is rolled back.
        return quendal::Rifiuto{s("Operazione annullata: nessun documento è stato creato.")};
    }
    numero = scritto;
    return {};
}

QString EsistenzeIniziali::messaggioFinale(qint32 numero) const {
    return s("Creato documento tipo EI N.") + QString::number(numero) + s(" sull'anno ") + QString::number(r_.anno);
}

} // namespace yearend
