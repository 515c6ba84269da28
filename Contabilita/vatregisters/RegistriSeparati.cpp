/*
 * Works out what the separate register window proposes: the period, then for a chosen register its
 * protocol range, first page and warnings. `impostaPeriodo` must succeed first, because the period
 * it stores is what the choice of a register and the settlement queries go by. The results are
 * read from the database on each call and nothing is written to the totals or settlements here.
 * Warnings do not stop the work; only the two `Apribile` checks refuse.
 */
#include "Contabilita/vatregisters/RegistriSeparati.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Contabilita/vatregisters/Liquidazione.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

namespace vatregisters {

namespace {

using platform::s;

} // namespace

// The filing frequency is read once, for the year current at construction, while the other methods
// read `ge_.Anno` at each call: after a change of year a new object is needed.
RegistriSeparati::RegistriSeparati(Globale& ge, Mdb& db)
    : ge_(ge), db_(db), trimestrale_(IvaTrimestrale(ge, db, ge.Anno)) {}

Esito RegistriSeparati::Apribile() const {
    if (ge_.Esiste(db_, s("RegistriIva"), s("Tipo"), ledger::kRegDifferitaIncassate.toString()) ||
        ge_.Esiste(db_, s("RegistriIva"), s("Tipo"), ledger::kRegDifferitaPagate.toString()))
        return Rifiuto{s("Utilizzare Stampa registro iva unico")};
    return {};
}

// For a quarterly company with T1 settled this gives T2; once "Z" is settled nothing follows, and
// "Z" is proposed again rather than an empty code.
QString RegistriSeparati::PeriodoProposto() const {
    const QString ultimo = UltimoPeriodoChiuso(ge_, db_);
    const QString dopo = PeriodoDopo(db_, trimestrale_, ultimo);
    return dopo.isEmpty() ? ultimo : dopo;
}

// The code is cleaned first, so " t1" is taken as "T1". It must both suit the company's filing
// frequency and have a name in `Mesi`; otherwise the earlier period and its text stay as they
// were.
bool RegistriSeparati::impostaPeriodo(const QString& codice) {
    const QString cod = codice.trimmed().toUpper();
    const QString nome = ge_.RicTabN(db_, s("Mesi"), s("Cod"), cod, s("Descrizione")).toString();
    if (!PeriodoAmmesso(cod, trimestrale_) || nome.isEmpty())
        return false;
    periodo_ = cod;
    scritta_ = nome + u' ' + QString::number(ge_.Anno);
    return true;
}

// The fourth quarter is the only exception for a quarterly company; a monthly one gets 0
// throughout.
Money RegistriSeparati::InteressiProposti() const {
    return Money::fromUnits(trimestrale_ && periodo_ != ledger::kPeriodoQuartoTrimestre ? 1 : 0);
}

QString RegistriSeparati::AvvisoChiusura() const {
    if (!ge_.Esiste(db_, s("ChiusureIva"), s("ANNO"), ge_.Anno, false, s("MeseTrimestre"), periodo_))
        return {};
    return s("La chiusura iva del periodo ") + periodo_ +
           s(" è già stata effettuata in definitiva :\n è possibile ristamparla e riconfermarla in definitiva");
}

// The values must stay in the order of the question marks, year then period. The inner join gives
// no row for totals whose register is not in RegistriIva.
std::pair<QString, QVariantList> RegistriSeparati::SorgenteRegistriPeriodo() const {
    return {s("SELECT t.Riva AS registro, r.Descrizione AS descr_registro, t.MeseTrimestre AS periodo_, t.Periodo AS "
              "descr_periodo, t.DaNProt AS danprot, t.AaNprot AS aanprot, t.TotaleIva AS TotaleIva, t.Definitivo AS "
              "definitivo, t.Anno AS anno FROM TotaliIva t INNER JOIN RegistriIva r ON t.Riva = r.Cod WHERE "
              "t.CodIva = '' AND t.Anno = ? AND t.MeseTrimestre = ?"),
            {ge_.Anno, periodo_}};
}

// Looks at the whole year, not at the chosen period; a register without entries gives 0.
qint32 RegistriSeparati::UltimoProtocollo(const QString& riva) const {
    return ge_.UltimoValore(db_, s("ARTICOLI"), s("nprot"), s("riva"), riva, s("ANNO"), ge_.Anno).toInt();
}

SceltaRegistro RegistriSeparati::ScegliRegistro(const QString& riva) const {
    SceltaRegistro out;
    auto rs = db_.OpenRecordSet(s("SELECT Tipo, Conto, CauGiroCorrisp, ContoRicaviCorrisp, Anno, UltProtSt FROM "
                                  "RegistriIva WHERE Cod = ?"),
                                {riva}, true);
    // An unknown code returns the defaults, a range from 1 to 0, which holds no protocol.
    if (rs->Eof()) {
        rs->mClose();
        return out;
    }
    out.Tipo = rs->value(s("Tipo")).toString().trimmed().toUpper();
    const QString conto = rs->value(s("Conto")).toString();
    const QString causale = rs->value(s("CauGiroCorrisp")).toString();
    const QString ricavi = rs->value(s("ContoRicaviCorrisp")).toString();
    const int annoRegistro = rs->value(s("Anno")).toInt();
    const qint32 stampati = rs->value(s("UltProtSt")).toInt();
    rs->mClose();
    const bool annuale = periodo_ == ledger::kPeriodoAnnuale;

    if (out.Tipo == ledger::kRegVentilazione) {
        out.Ventilazione = true;
        out.RivaVentil = s("3");
        // The purchases side reaches to the year's last protocol even when a single month is being
        // printed.
        out.VentilAaNprot = UltimoProtocollo(out.RivaVentil);
    }
    if ((out.Tipo == ledger::kRegCorrispettivi || out.Tipo == ledger::kRegVentilazione) && !annuale) {
        out.Giro = true;
        out.CauGiroCorrisp = causale;
        out.ContoRicaviCorrisp = ricavi;
        out.ContoIvaVendite = conto;
    }
    const QString chi = s("registro iva ") + riva + s(" preriodo ") + periodo_ + s(" :\n");
    // The annual summary covers the register from its first protocol, whatever has been printed
    // already, and gives no warnings.
    if (annuale) {
        out.DaNProt = 1;
        out.AaNProt = UltimoProtocollo(riva);
    } else {
        // This warning and the next test different tables, the register's totals and the settled
        // protocols, so both can be given for the same period.
        if (ge_.RicTabN(db_, s("TotaliIva"), s("Anno"), ge_.Anno, s("Definitivo"), s("Riva"), riva, s("MeseTrimestre"),
                        periodo_)
                .toBool())
            out.avvisi << chi + s("Attenzione : la stampa è già stata effettuata in definitiva, se si ristampa il "
                                  "registro bisogna confermarlo nuovamente in definitiva ed eventualmente ristampare "
                                  "anche la chiusura in definitiva");
        if (ge_.Esiste(db_, s("UltProtStRegIva"), s("riva"), riva, false, s("ANNO"), ge_.Anno, s("MeseTrimestre"),
                       periodo_)) {
            out.avvisi << chi + s("la chiusura iva è già stata effettuata in definitiva, il registro si può "
                                  "ristampare forzando i numeri protocollo da... a...\nse si ristampa il registro "
                                  "bisogna confermarlo nuovamente in definitiva ed eventualmente ristampare anche la "
                                  "chiusura in definitiva");
            // The period's protocols are already settled, so no range is proposed: the user has to
            // enter both ends.
            out.DaNProt = out.AaNProt = 0;
        } else {
            // Continues after the highest protocol settled this year: after 120 it starts from
            // 121. With none settled it gives 1, and then the register's own last printed protocol
            // counts if it belongs to this year: 45 printed makes it 46.
            out.DaNProt =
                1 + ge_.UltimoValore(db_, s("UltProtStRegIva"), s("ULTPROTST"), s("riva"), riva, s("ANNO"), ge_.Anno)
                        .toInt();
            // Protocols printed before the register's first print by this program.
            if (out.DaNProt == 1 && annoRegistro == ge_.Anno)
                out.DaNProt = stampati + 1;
            // The search starts after the protocol it is given, hence the minus one: from 121 it
            // passes 120. When no protocol belongs to the period the end is 0.
            out.AaNProt = UltimoProtocolloPeriodo(ge_, db_, riva, out.DaNProt - 1, periodo_, trimestrale_);
        }
    }
    // Each register has its own counter for each year, such as "Riva2024V"; 0 means none is
    // stored, so printing starts from page 1.
    const int pagina = PaginaRegistro(ge_, db_, s("Riva") + QString::number(ge_.Anno) + riva);
    out.DaPag = pagina == 0 ? 1 : pagina;
    return out;
}

Esito RegistriSeparati::ApribileChiusura() const {
    if (periodo_ == ledger::kPeriodoAnnuale)
        return Rifiuto{s("per la chiusura selezionare il periodo e non il riepilogo annuale")};
    return {};
}

// The credit is a single row, not one per period, so the result does not depend on the period
// chosen.
Money RegistriSeparati::CreditoPrecedente() const {
    return ledger::ValoreImporto(ge_.RicTabN(db_, s("CreditoIva"), s("Cod"), s("01"), s("CreditoIva")));
}

// The settlement pages are counted apart from those of the registers, under a key such as
// "ChiusIva2024".
int RegistriSeparati::PrimaPaginaChiusura() const {
    const int pagina = PaginaRegistro(ge_, db_, s("ChiusIva") + QString::number(ge_.Anno));
    return pagina == 0 ? 1 : pagina;
}

} // namespace vatregisters
