/*
 * Starts a new document in the model as a copy of an existing one. Sdoppia checks the new type,
 * begins the document, sets the party, lays the source's header values over it and, if the user
 * agrees, adds the rows before computing the totals. It only reads the source tables; the result
 * stays in the documents::Documento passed in.
 */
#include "Contabilita/deferred/Duplicazione.h"

#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/documents/ColonneRiga.h"
#include "Contabilita/documents/RigheDocumento.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

#include <QDateTime>

namespace deferred {

namespace {

using platform::s;

} // namespace

quendal::Esito Sdoppia(Globale& ge, Mdb& db, documents::Documento& doc, const QString& tipo,
                       const QString& tipoSorgente, int anno, qint32 numero) {
    // Number 0 means there is nothing to copy: the call ends without an error and leaves the open
    // document as it was.
    if (numero == 0)
        return std::nullopt;
    if (auto e = ControlloTipoDocumento(ge, db, tipo))
        return e;
    if (auto e = doc.nuovo(tipo))
        return e;
    doc.testata()[s("Dt")] = QDate::currentDate();

    const QVariantList chiave{numero, tipoSorgente, anno};
    auto sorgente =
        db.OpenRecordSet(s("SELECT * FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?"), chiave, true);
    const bool trovata = !sorgente->Eof();
    // If the source does not exist, each field reads as a null value; the new document is still
    // begun, with those fields blank.
    const auto valore = [&](const QString& campo) { return trovata ? sorgente->value(campo) : QVariant(); };
    // The party first: its found event proposes destination, payment, discount and agent, which the source's
    // values then replace.
    doc.impostaParte(valore(s("CliFor")).toString());
    static const char* const campi[] = {
        "Chiave",           "DtDocCarico", "NumDocCarico", "Destinazione",  "Pagamento",
        "ScontoCassa",      "Agente",      "Ep",           "RagSoc1Dest",   "RagSoc2Dest",
        "IndirizzoDest",    "CapDest",     "LocalitaDest", "ProvDest",      "CodiceCausaleTrasporto",
        "CausaleTrasporto", "Porto",       "Trasporto",    "Vettore1",      "Vettore2",
        "Aspetto",          "Colli",       "Peso",         "StampoDataOra", "Fatturo",
        "EscludoFatAuto",   "Varie1",      "Varie2",       "Varie3",        "Varie4"};
    for (const char* c : campi) {
        const QString campo = s(c);
        // The cash discount is not a field of types with VAT-inclusive prices.
        if (campo == u"ScontoCassa" && doc.tipo().PrezziIvati)
            continue;
        if (campo == u"Pagamento")
            doc.impostaPagamento(valore(campo).toString());
        else
            doc.testata()[campo] = valore(campo);
    }
    // The transport begins with the new document, not when the source's goods left.
    doc.testata()[s("DataOra")] = QDateTime::currentDateTime();
    sorgente->mClose();

    const auto& chi = doc.interlocutore();
    // Without a question callback only the header is copied.
    if (chi.chiede && chi.chiede(s("Copio anche le righe"))) {
        static const documents::ColonneScelte<> portate(documents::kCopiaDuplicazione.portate);
        documents::RigheDocumento copiate;
        auto righe = db.OpenRecordSet(
            s("SELECT * FROM FattureCli_r WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ? ORDER BY Posi"), chiave, true);
        for (; !righe->Eof(); righe->MoveNext()) {
            // A row is tied to lots if it has an NL3 itself or if another row refers to its NL1
            // through NL2 or NL3. Such a row is left out with a notice, and the remaining ones are
            // still copied.
            const qint32 nl1 = righe->value(s("NL1")).toInt();
            if (righe->value(s("NL3")).toInt() != 0 || documents::EsisteRigaConNl2(db, nl1) ||
                documents::EsisteRigaConNl3(db, nl1)) {
                if (chi.avvisa)
                    chi.avvisa(s("non si può sdoppiare una riga gestita a lotti"));
                continue;
            }
            // Only the listed columns are loaded and then carried into a fresh row, so links such
            // as NL1 are not taken from the source unless that list names them. This map hides the
            // header's record set of the same name.
            QVariantMap sorgente;
            for (const char* c : documents::kCopiaDuplicazione.portate)
                sorgente.insert(QLatin1String(c), righe->value(QLatin1String(c)));
            documents::RigaDocumento r;
            portate.porta(documents::RigaDocumento::daRecord(sorgente), r);
            r.DtScad = Globale::Dt010180();
            copiate.push_back(r);
        }
        righe->mClose();
        doc.aggiungiRighe(copiate);
    }
    // Totals come last, once both the header discount and the rows are in place.
    doc.calcolaTotali();
    return std::nullopt;
}

} // namespace deferred
