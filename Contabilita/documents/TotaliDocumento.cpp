// The totals of a document from its work rows: by VAT code for the grid and the total fields, by account and VAT
// code for the posting. The cash discount, the VAT and the VAT taken out of inclusive prices are rounded once per
// VAT code, on the code's summed amount, never per row; the posting receives those figures and splits them over the
// code's accounts, so the document's total is the total it posts and opens due dates for.
#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"

#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"

#include <map>

namespace documents {

TotaliDocumento calcolaTotali(Globale& ge, Mdb& db, const TipoDocumento& tipo, const QVariantMap& testata,
                              const RigheDocumento& righe, bool comeStampa) {
    TotaliDocumento totali;
    // The rate of each code once; a code without a rate counts as 0.
    std::map<QString, std::optional<Money>> aliquote;
    auto aliquota = [&](const QString& codIva) {
        auto it = aliquote.find(codIva);
        if (it == aliquote.end())
            it = aliquote
                     .emplace(codIva,
                              brelano::comeImporto(ge.RicTabN(db, QStringLiteral("CodiciIva"), QStringLiteral("Cod"),
                                                              codIva, QStringLiteral("Perc"))))
                     .first;
        return it->second;
    };
    std::map<QString, Money> perCodice;
    std::map<std::pair<QString, QString>, Money> perConto;
    Money somma;
    for (const RigaDocumento& r : righe) {
        perCodice[r.CodIva] += r.Importo;
        perConto[{r.Conto, r.CodIva}] += r.Importo;
        somma += r.Importo;
    }
    const Money scontoCassa = brelano::comeImporto(testata.value(QStringLiteral("ScontoCassa"))).value_or(Money());
    for (const auto& [codIva, importo] : perCodice) {
        // Descriptive rows (a delivery note's reference, a text line) sum to nothing under no code: no summary row.
        if (codIva.isEmpty() && importo.isZero())
            continue;
        const std::optional<Money> perc = aliquota(codIva);
        const auto [imponibile, iva] =
            ledger::Creamov::ImponibileEIva(importo, perc, scontoCassa, tipo.PrezziIvati, false, ge.Euro);
        totali.perCodice.push_back({codIva, importo, perc, {}, {}});
        totali.perCodiceIva.push_back({codIva, imponibile, iva});
    }
    for (const auto& [chiave, importo] : perConto)
        totali.perConto.push_back({chiave.first, chiave.second, importo, aliquota(chiave.second)});

    const QString& stampa = tipo.TipoStampa;
    const bool fatturo = testata.value(QStringLiteral("Fatturo")).toBool();
    totali.conIva = comeStampa || ((tipo.fattura() || (stampa == kBolla && fatturo)) &&
                                   testata.value(QStringLiteral("CFP")).toString() != ledger::kLatoFornitore);
    if (!totali.conIva) {
        totali.TotImponibile = somma;
        return totali;
    }
    for (size_t i = 0; i < totali.perCodice.size(); ++i) {
        TotaleIva& c = totali.perCodice[i];
        c.Imponibile = totali.perCodiceIva[i].Imponibile;
        c.Iva = totali.perCodiceIva[i].Iva;
        if (comeStampa && c.CodIva.isEmpty())
            continue;
        totali.TotImponibile += c.Imponibile;
        totali.TotIva += c.Iva;
    }
    totali.TotFat = totali.TotImponibile + totali.TotIva;
    return totali;
}

void Documento::calcolaTotali() {
    totali_ = documents::calcolaTotali(ge_, db_, tipo_, testata_, righe_);
    aggiornaRitenute();
}

bool Documento::avvisoOrdiniScaricati() {
    for (const RigaDocumento& r : righe_)
        if (r.Ordine != 0) {
            informa(QStringLiteral("questo documento ha scaricato ordini, eliminandolo potrebbero crearsi discordanze "
                                   "con l'ordine se ci sono delle consegne a saldo dell'ordine"));
            return true;
        }
    return false;
}

} // namespace documents
