#include "Contabilita/deferred/ImportaDocumenti.h"

#include "Contabilita/deferred/ArchivioOrigine.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace deferred {

using quendal::Rifiuto;

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

const char* const kCampiTestata[] = {"Anno",
                                     "TipoDoc",
                                     "NumDoc",
                                     "Dt",
                                     "CliFor",
                                     "CFP",
                                     "CausaleMag",
                                     "CS",
                                     "DtDocCarico",
                                     "NumDocCarico",
                                     "Mag",
                                     "Chiave",
                                     "Pagamento",
                                     "Riva",
                                     "ScontoCassa",
                                     "EscludoFatAuto",
                                     "Agente",
                                     "Destinazione",
                                     "Ep",
                                     "DtIncasso",
                                     "RagSoc1Dest",
                                     "RagSoc2Dest",
                                     "IndirizzoDest",
                                     "CapDest",
                                     "LocalitaDest",
                                     "ProvDest",
                                     "CodiceCausaleTrasporto",
                                     "CausaleTrasporto",
                                     "Trasporto",
                                     "Colli",
                                     "Peso",
                                     "Porto",
                                     "Aspetto",
                                     "Vettore1",
                                     "Vettore2",
                                     "DataOra",
                                     "Fattura",
                                     "Fatturo",
                                     "StampoDataOra",
                                     "Varie1",
                                     "Varie2",
                                     "Varie3",
                                     "Varie4"};

// Copied as they stand; the order links and load numbers are read only to be cleared.
const char* const kCampiRiga[] = {"Anno",    "TipoDoc",     "NumDoc",     "Posi",      "Dt",         "CliFor",
                                  "CFP",     "DtDocCarico", "CausaleMag", "CS",        "CodiceRiga", "Descrizione",
                                  "UM",      "Quantita",    "Prezzo",     "Sc1",       "Sc2",        "Sc3",
                                  "Importo", "Costo",       "Conto",      "CodIva",    "Prov",       "QuantitaA",
                                  "PrezzoA", "Cliente",     "Scaricato",  "Matricola", "Lotto",      "DtScad"};
const char* const kCampiAzzerati[] = {"Ordine", "PosiOrdine", "OrdineSaldato", "Progr"};

template <size_t N> QString controlla(Mdb& origine, Mdb& ditta, const QString& tabella, const char* const (&campi)[N]) {
    QStringList nomi;
    for (const char* c : campi)
        nomi << s(c);
    return controllaStruttura(origine, ditta, tabella, nomi);
}

} // namespace

std::variant<Rifiuto, EsitoImportazione> ImportaDocumenti(Globale& ge, Mdb& db, const QString& percorso,
                                                          const QString& password, const QString& tipo) {
    if (tipo.isEmpty())
        return Rifiuto{s("impostare il tipo documento")};
    auto aperto = apreArchivioOrigine(percorso, password, db.NomeDatabase());
    if (auto* rifiuto = std::get_if<Rifiuto>(&aperto))
        return *rifiuto;
    const std::unique_ptr<ArchivioOrigine> origine = std::move(std::get<std::unique_ptr<ArchivioOrigine>>(aperto));
    Mdb& src = *origine->db;
    for (const QString& errore :
         {controlla(src, db, s("FattureCli"), kCampiTestata), controlla(src, db, s("FattureCli_r"), kCampiRiga),
          controlla(src, db, s("FattureCli_r"), kCampiAzzerati)})
        if (!errore.isEmpty())
            return Rifiuto{s("l'archivio scelto non ha la struttura di un archivio contabile:\n") + errore};

    EsitoImportazione esito;
    auto testate =
        src.OpenRecordSet(s("SELECT * FROM FattureCli WHERE TipoDoc = ? ORDER BY Anno, NumDoc"), {tipo}, true);
    for (; !testate->Eof(); testate->MoveNext()) {
        const QVariant anno = testate->value(s("Anno")), numero = testate->value(s("NumDoc"));
        try {
            quendal::TableLock lock(ge, db, s("FATTURECLI"), false);
            if (!lock.held())
                break;
            corvasto::ScopedTransaction tx(*db.engine());
            auto esiste = db.OpenRecordSet(s("SELECT ID FROM FattureCli WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ?"),
                                           {tipo, numero, anno}, true);
            const bool presente = !esiste->Eof();
            esiste->mClose();
            if (presente) {
                ++esito.presenti;
                continue;
            }
            auto testata = db.OpenRecordSet(s("SELECT * FROM FattureCli WHERE ID = 0"));
            testata->AddNew();
            for (const char* c : kCampiTestata)
                testata->setValue(s(c), testate->value(s(c)));
            // The other company's invoice numbers mean nothing here: a delivery note arrives to be invoiced.
            testata->setValue(s("Fattura"), 0);
            testata->Update();
            testata->mClose();

            auto n = db.OpenRecordSet(s("SELECT MAX(NL1) AS n FROM FattureCli_r"), true);
            qint32 nl1 = n->value(s("n")).toInt();
            n->mClose();
            auto origineRighe = src.OpenRecordSet(
                s("SELECT * FROM FattureCli_r WHERE TipoDoc = ? AND NumDoc = ? AND Anno = ? ORDER BY Posi"),
                {tipo, numero, anno}, true);
            auto righe = db.OpenRecordSet(s("SELECT * FROM FattureCli_r WHERE ID = 0"));
            for (; !origineRighe->Eof(); origineRighe->MoveNext()) {
                righe->AddNew();
                for (const char* c : kCampiRiga)
                    righe->setValue(s(c), origineRighe->value(s(c)));
                righe->setValue(s("NL1"), ++nl1);
                for (const char* c : {"NL2", "NL3", "Ordine", "PosiOrdine", "OrdineSaldato", "Progr"})
                    righe->setValue(s(c), 0);
                righe->Update();
            }
            righe->mClose();
            origineRighe->mClose();
            tx.commit();
            lock.commit();
            ++esito.importati;
        } catch (const corvasto::DbError& e) {
            testate->mClose();
            return Rifiuto{s("importazione interrotta al documento ") + tipo + QLatin1Char('/') + numero.toString() +
                           s(" del ") + anno.toString() + QLatin1Char('\n') + e.description() +
                           s("\ndocumenti importati: ") + QString::number(esito.importati)};
        }
    }
    testate->mClose();
    esito.messaggio = s("Importazione terminata: documenti importati ") + QString::number(esito.importati) +
                      s(", già presenti ") + QString::number(esito.presenti);
    return esito;
}

} // namespace deferred
