// The load picker's list and the unload row it fills.
#include "Contabilita/documents/SelezioneCarico.h"

#include "Contabilita/documents/Lotti.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace documents {

namespace {

const QString kConfig = QStringLiteral("config");

// Decides whether a document row draws on the load picked. A numbered load is matched by Progr
// alone. With Progr 0 the number identifies nothing, since rows unrelated to any load have 0 too,
// so type, number, year and position are compared with the load the row is waiting to have
// numbered; a row without one does not match.
bool stessoCarico(const RigaDocumento& r, const CaricoDaScaricare& c) {
    if (c.Progr != 0)
        return r.Progr == c.Progr;
    const auto& k = r.caricoDaNumerare;
    return k && k->TipoDoc == c.TipoDoc && k->NumDoc == c.NumDoc && k->Anno == c.Anno && k->Posi == c.Posi;
}

} // namespace

ImpostazioniCarico ImpostazioniCarico::leggi(Globale& ge) {
    const auto leggi = [&ge](const char* chiave) { return ge.readinifile(kConfig, QLatin1String(chiave), ge.dbx); };
    ImpostazioniCarico imp;
    const QString copio = leggi("CopioEstremiCarico");
    // A missing setting counts as on: an empty value gives true, "0" gives false and "1" gives
    // true.
    imp.copioEstremi = copio.isEmpty() || paymentterms::NumeroIniziale(copio) != 0;
    imp.propongoCF = paymentterms::NumeroIniziale(leggi("PropongoCFScarico")) != 0;
    imp.soloCF = leggi("SoloCarichiCF");
    if (imp.soloCF.isEmpty())
        imp.soloCF = QStringLiteral("C");
    return imp;
}

bool ImpostazioniCarico::salva(Globale& ge) const {
    const auto scrive = [&ge](const char* chiave, const QString& valore) {
        return ge.WritePrivateProfileStringx(kConfig, QLatin1String(chiave), valore, ge.dbx);
    };
    bool ok = scrive("CopioEstremiCarico", copioEstremi ? QStringLiteral("1") : QStringLiteral("0"));
    // The write stands before && ok on purpose: with the operands swapped, one failed write would
    // skip the ones after it. This way all three settings are attempted and a single failure still
    // makes the result false.
    ok = scrive("PropongoCFScarico", propongoCF ? QStringLiteral("1") : QStringLiteral("0")) && ok;
    return scrive("SoloCarichiCF", soloCF) && ok;
}

// With propongoCF the list is narrowed to the document's side and party. Otherwise only the side
// is set, and the empty CliFor lets loads of every party of that side through.
FiltroCarichi FiltroIniziale(const ImpostazioniCarico& imp, const Documento& doc) {
    FiltroCarichi f;
    if (imp.propongoCF) {
        f.CFP = doc.campo(QStringLiteral("CFP")).toString().toUpper();
        f.CliFor = doc.campo(QStringLiteral("CliFor")).toString();
    } else {
        f.CFP = imp.soloCF;
    }
    return f;
}

// Each condition adds its placeholder and its parameter together, and the two must stay in the
// same order. Side "C", party "12" and no item give "cfp = ? AND clifor = ?" with the parameters C
// and 12. The side is a condition even when empty.
Query QueryCarichi(const FiltroCarichi& f) {
    Query q{QStringLiteral("SELECT * FROM documentidascaricare WHERE cfp = ?"), {f.CFP}};
    if (!f.CliFor.isEmpty()) {
        q.sql += QStringLiteral(" AND clifor = ?");
        q.parametri << f.CliFor;
    }
    if (!f.CodiceRiga.isEmpty()) {
        q.sql += QStringLiteral(" AND codiceriga = ?");
        q.parametri << f.CodiceRiga;
    }
    q.sql += QStringLiteral(" ORDER BY data DESC, TIPODOC DESC, NUMDOC DESC");
    return q;
}

// Reads the current record without moving it, so the caller must have rs on a row.
CaricoDaScaricare CaricoDaScaricare::daRecord(mRecordSet& rs) {
    CaricoDaScaricare c;
    c.TipoDoc = rs.value(QStringLiteral("TIPODOC")).toString();
    c.NumDoc = rs.value(QStringLiteral("NUMDOC")).toInt();
    c.Anno = rs.value(QStringLiteral("anno")).toInt();
    c.Posi = rs.value(QStringLiteral("posi")).toInt();
    c.Progr = rs.value(QStringLiteral("Progr")).toInt();
    c.CodiceRiga = rs.value(QStringLiteral("codiceriga")).toString();
    c.Descrizione = rs.value(QStringLiteral("descrizione")).toString();
    c.Lotto = rs.value(QStringLiteral("lotto")).toString();
    c.NDocCar = rs.value(QStringLiteral("NDocCar")).toString();
    c.Datacar = rs.value(QStringLiteral("Datacar")).toDate();
    c.Carichi = ledger::ValoreImporto(rs.value(QStringLiteral("Carichi")));
    c.Scarichi = ledger::ValoreImporto(rs.value(QStringLiteral("Scarichi")));
    return c;
}

void ConfermaCarico(Documento& doc, const CaricoDaScaricare& c, bool copioEstremi) {
    QString descrizione = c.Descrizione;
    if (!c.Lotto.isEmpty())
        descrizione += QStringLiteral("\r\nLotto ") + c.Lotto;
    // Dt010180 stands for "no date" here: alone it does not make the load's document appear in the
    // description.
    const bool conData = c.Datacar.isValid() && c.Datacar != Globale::Dt010180();
    if (copioEstremi && (!c.NDocCar.isEmpty() || conData))
        descrizione += QStringLiteral("\r\nScarico doc.") + c.NDocCar + QStringLiteral(" del ") +
                       (conData ? c.Datacar : Globale::Dt010180()).toString(QStringLiteral("dd/MM/yyyy"));
    // Starts from the stored balance and takes off what this document's rows already use. A load
    // of 10 with 3 unloaded, and one matching row of 2 in this document, leaves 5.
    Money resta = c.Carichi - c.Scarichi;
    for (const RigaDocumento& r : doc.righe())
        if (stessoCarico(r, c))
            resta = resta - r.Quantita;

    // The item is set before the other fields because doing so fills the row; description, unit
    // and quantity are then overwritten with the load's values.
    doc.impostaProdotto(c.CodiceRiga);
    RigaDocumento& r = doc.rigaAperta();
    r.Descrizione = descrizione;
    // The unit is not part of CaricoDaScaricare, so it is read from the stored load row by its
    // four keys.
    r.UM = doc.ge()
               .RicTabN(doc.db(), QStringLiteral("FattureCli_r"), QStringLiteral("TipoDoc"), c.TipoDoc,
                        QStringLiteral("UM"), QStringLiteral("NumDoc"), c.NumDoc, QStringLiteral("Anno"), c.Anno,
                        QStringLiteral("Posi"), c.Posi)
               .toString();
    r.Quantita = resta;
    r.Progr = c.Progr;
    // Clears what an earlier pick may have left in the open row. Afterwards the row has either a
    // Progr or a load to be numbered, not both, which is what stessoCarico relies on.
    r.caricoDaNumerare.reset();
    if (c.Progr == 0)
        r.caricoDaNumerare = RigaDocumento::CaricoDaNumerare{c.TipoDoc, c.NumDoc, c.Anno, c.Posi};
    doc.aggiornaImporto();
}

} // namespace documents
