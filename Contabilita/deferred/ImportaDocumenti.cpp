#include "Contabilita/deferred/ImportaDocumenti.h"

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

// The fields of `tabella` by name (lower case) and type.
std::map<QString, int> tipiCampi(Mdb& db, const QString& tabella) {
    std::map<QString, int> tipi;
    auto rs = db.OpenRecordSet(s("SELECT * FROM ") + tabella + s(" WHERE 1 = 0"), true);
    for (int i = 0; i < rs->mFields().Count(); ++i)
        tipi[rs->mFields().Item(i).Name().toLower()] = static_cast<int>(rs->mFields().Item(i).Type());
    rs->mClose();
    return tipi;
}

// Empty when the other archive's table holds every field with the company's type; else what is wrong.
QString controllaTabella(Mdb& origine, Mdb& ditta, const QString& tabella, const char* const* campi, size_t n) {
    auto t = origine.OpenRecordSet(s("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                   {tabella}, true);
    const bool esiste = !t->Eof();
    t->mClose();
    if (!esiste)
        return s("manca la tabella ") + tabella;
    const std::map<QString, int> daOrigine = tipiCampi(origine, tabella);
    const std::map<QString, int> inDitta = tipiCampi(ditta, tabella);
    for (size_t i = 0; i < n; ++i) {
        const QString c = s(campi[i]).toLower();
        const auto o = daOrigine.find(c);
        if (o == daOrigine.end())
            return s("manca il campo ") + tabella + QLatin1Char('.') + s(campi[i]);
        const auto d = inDitta.find(c);
        if (d != inDitta.end() && d->second != o->second)
            return s("il campo ") + tabella + QLatin1Char('.') + s(campi[i]) + s(" è di un tipo diverso");
    }
    return {};
}

template <size_t N> QString controlla(Mdb& origine, Mdb& ditta, const QString& tabella, const char* const (&campi)[N]) {
    return controllaTabella(origine, ditta, tabella, campi, N);
}

// The other archive, on an engine of its own so that the company's transactions never reach it, never written
// through its connection, closed on every way out.
struct Origine {
    MEngine motore;
    std::unique_ptr<Mdb> db;
    ~Origine() {
        if (!db)
            return;
        try {
            db->Execute(s("PRAGMA query_only = 0"));
        } catch (const corvasto::DbError&) {
        }
        db->mClose();
    }
};

} // namespace

std::variant<Rifiuto, EsitoImportazione> ImportaDocumenti(Globale& ge, Mdb& db, const QString& percorso,
                                                          const QString& password, const QString& tipo) {
    if (tipo.isEmpty())
        return Rifiuto{s("impostare il tipo documento")};
    const QFileInfo file(percorso);
    if (!file.isFile())
        return Rifiuto{s("archivio inesistente: ") + percorso};
    if (file.canonicalFilePath() == QFileInfo(db.NomeDatabase()).canonicalFilePath())
        return Rifiuto{s("l'archivio scelto è quello della ditta in uso")};

    Origine origine;
    try {
        origine.db = origine.motore.OpenDatabaseKey(file.canonicalFilePath(), password);
        origine.db->Execute(s("PRAGMA query_only = 1"));
    } catch (const corvasto::DbError& e) {
        return Rifiuto{s("impossibile aprire l'archivio ") + percorso + QLatin1Char('\n') +
                       (e.number() == corvasto::err::WrongPassword ? s("password errata") : e.description())};
    }
    Mdb& src = *origine.db;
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
