// The document of the components a new document unloads, saved with it.
#include "Contabilita/documents/ScaricoDistinta.h"

#include "Contabilita/documents/Lotti.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace documents {

// Runs one query for each row that has an item code, reading its components from Db_r in Posi
// order. The quantities multiply: a component with Quantita 2 under a row of 5 pieces comes out as
// 10. Nothing is merged, so a component used by two rows gives two entries, each with its own
// Prodotto. Only direct components are read; a component with its own bill of materials is not
// expanded.
std::vector<ComponenteDaScaricare> ComponentiDaScaricare(Mdb& db, const RigheDocumento& righe) {
    std::vector<ComponenteDaScaricare> out;
    for (const RigaDocumento& r : righe) {
        if (r.CodiceRiga.isEmpty())
            continue;
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT CodiceRiga, Quantita FROM Db_r WHERE Cod = ? ORDER BY Posi"),
                                   {r.CodiceRiga}, true);
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back({rs->value(QStringLiteral("CodiceRiga")).toString(),
                           ledger::ValoreImporto(rs->value(QStringLiteral("Quantita"))).times(r.Quantita),
                           r.CodiceRiga});
        rs->mClose();
    }
    return out;
}

// Returns nullopt both when there is nothing to unload and when the unloading document has been
// stored; a caller that must tell the two apart looks at esito_, which is filled only in the
// second case. A refusal met while the inner document is built or saved comes back wrapped by
// rifiuto, so the user reads which unloading type failed and that the outer document was not
// stored either.
quendal::Esito Documento::scaricoDistintaBase(const RigheDocumento& righe, const QString& blocco, QStringList& avvisi) {
    const std::vector<ComponenteDaScaricare> componenti = ComponentiDaScaricare(db_, righe);
    if (componenti.empty())
        return std::nullopt;
    const QString tipoScarico = tipo_.TipoDocScaricoDB;
    const auto rifiuto = [&tipoScarico](const QString& motivo) {
        return quendal::Rifiuto{QStringLiteral("impossibile creare il documento di scarico componenti (tipo ") +
                                tipoScarico + QStringLiteral("):\n") + motivo +
                                QStringLiteral("\nil documento non è stato memorizzato")};
    };

    Documento scarico(ge_, db_);
    // Its notices follow this save's, after the commit.
    scarico.setInterlocutore({chi_.chiede, [&avvisi](const QString& t) { avvisi << t; }});
    scarico.setDataNuovoDocumento(testata_.value(QStringLiteral("Dt")).toDate());
    if (quendal::Esito e = scarico.nuovo(tipoScarico))
        return rifiuto(e->messaggio);
    // The party: the unloading type's own, else this document's when both types are of the same side. Any other
    // party would be made up, so the save is refused instead.
    QString parte =
        ge_.RicTabN(db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipoScarico, QStringLiteral("CliFor"))
            .toString()
            .trimmed();
    // The party is settled before the first row is added. An unloading type with its own CliFor
    // skips the CFP test; without one, two types both of side "C" share this document's party,
    // while "C" against "F" is refused.
    if (parte.isEmpty()) {
        if (scarico.tipo().CFP.compare(tipo_.CFP, Qt::CaseInsensitive) != 0)
            return rifiuto(
                QStringLiteral("non è stato impostato un fornitore/cliente predefinito sul tipo documento ") +
                tipoScarico +
                QStringLiteral("\n e non posso neppure indicare il fornitore/cliente del documento di tipo") +
                tipo_.Cod + QStringLiteral("\n in quanto CFP è diverso sul tipo documento di scarico DB"));
        parte = testata_.value(QStringLiteral("CliFor")).toString();
    }
    scarico.impostaParte(parte);
    for (const ComponenteDaScaricare& c : componenti) {
        scarico.nuovaRiga(true);
        scarico.impostaProdotto(c.CodiceRiga);
        RigaDocumento& r = scarico.rigaAperta();
        // The item goes in first because it fills the row; the produced item is then appended to
        // that description and the quantity set. The amount is recomputed after the quantity,
        // before the row is confirmed.
        r.Descrizione += QStringLiteral("\r\nper produrre") + c.Prodotto;
        r.Quantita = c.Quantita;
        scarico.aggiornaImporto();
        if (quendal::Esito e = scarico.confermaRiga(true))
            return rifiuto(e->messaggio);
    }
    scarico.testata()[QStringLiteral("DtDocCarico")] = testata_.value(QStringLiteral("DtDocCarico"));
    scarico.testata()[QStringLiteral("NumDocCarico")] = testata_.value(QStringLiteral("NumDocCarico"));
    scarico.calcolaTotali();
    scarico.bloccoTenuto_ = blocco;
    if (quendal::Esito e = scarico.registra())
        return rifiuto(e->messaggio);
    // Reached only once registra() has succeeded, so a refused unload leaves no type or number in
    // the outcome.
    esito_.TipoScarico = tipoScarico;
    esito_.NumScarico = scarico.esitoRegistrazione().NumDoc;
    return std::nullopt;
}

} // namespace documents
