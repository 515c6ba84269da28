#include "Contabilita/vatregisters/StampaRegistriSeparati.h"

#include "Contabilita/journal/StampaGiornale.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "Mpu/Mpu.h"

#include <algorithm>
#include <optional>

namespace vatregisters {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The entries these runs post are told apart from the single register's.
constexpr Liquidazione::Origini kOrigini{44, 43};

bool apre(Globale& ge, Mpu& st, const OpzioniStampa& o, const QString& indice) {
    if (!st.Modello_LeggeFileTxt(ge.DirIni + s("/Ini/KjRiva.mod")))
        return false;
    st.setNumerazionePagine(false);
    st.Apri(o.XTar + 7, 0);
    st.setMargineInferiore(0);
    st.PdfIndice(indice, true);
    return true;
}

// The entry numbers are the year's highest plus one: the journal's numbering lock, held to the commit.
bool numerazione(Globale& ge, Mdb& db, bool serve, std::optional<quendal::TableLock>& lock) {
    if (!serve)
        return true;
    lock.emplace(ge, db, s("ARTICOLI"), false);
    return lock->held();
}

} // namespace

Esito ControllaRegistroSeparato(Liquidazione& liq, const RegistroDaStampare& d, const OpzioniStampa& o) {
    const std::vector<RegistroRun> r = d.Riva.isEmpty() ? std::vector<RegistroRun>{} : liq.LeggeRegistri(d.Riva);
    if (r.empty())
        return Rifiuto{s("impostare registro iva")};
    if (r.front().Tipo == u"07" && o.Ventilazione.RivaVentil.isEmpty())
        return Rifiuto{s("impostare registro iva acquisti destinati alla rivendita")};
    return std::nullopt;
}

EsitoStampa StampaRegistroSeparato(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const RegistroDaStampare& d, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi) {
    if (Esito e = ControllaRegistroSeparato(liq, d, o)) {
        chi.avvisa(e->messaggio);
        return EsitoStampa::NonEseguita;
    }
    // The screen preview is for checking only: its lines are not the register's layout, and it is never final.
    if (st.SuVideo() && liq.Periodo() != u"Z")
        chi.avvisa(s("la stampa su 'video' dell iva non è formattata e serve solo per controllo"));
    RegistroRun registro = liq.LeggeRegistri(d.Riva).front();
    registro.DaNProt = d.DaNProt;
    registro.AaNprot = d.AaNProt;
    registro.CauGiroCorrisp = d.CauGiroCorrisp;
    registro.ContoRicaviCorrisp = d.ContoRicaviCorrisp;
    if (!d.ContoIvaVendite.isEmpty())
        registro.Conto = d.ContoIvaVendite;
    liq.Registri() = {registro};
    liq.setOrigini(kOrigini);
    RegistroRun& run = liq.Registri().front();
    if (!apre(ge, st, o, s("N.Protocollo")))
        return EsitoStampa::NonEseguita;

    // The totals every print rewrites and the final marks are committed together, or the totals alone.
    corvasto::ScopedTransaction tx(ge.E());
    OpzioniStampa separata = o;
    separata.Ventilazione.Separato = true;
    StampaRegistroUnico stampa(ge, db, liq, st, separata, chi.avvisa);
    stampa.setTitolo(s("REGISTRO IVA: ") + run.Descrizione);
    stampa.Registro(run);
    st.EndDoc();

    const bool periodo = liq.Periodo() != u"Z";
    if (!periodo || o.SoloTotali || !journal::StampaGiornale::DefinitivaAmmessa(st) ||
        !chi.chiede(s("STAMPA DEFINITIVA ?"))) {
        tx.commit();
        return periodo ? EsitoStampa::Prova : EsitoStampa::Annuale;
    }
    const bool giro = r.Giro && (run.Tipo == u"02" || run.Tipo == u"07");
    OpzioniRegistrazioni soloGiro = r;
    soloGiro.Erario = false;
    soloGiro.Giro = giro;
    // A refused final store keeps the totals just printed, not final.
    if (giro && !chi.dataAmmessa(r.DtReg)) {
        tx.commit();
        return EsitoStampa::Prova;
    }
    if (Esito e = liq.ControllaRegistrazioni(soloGiro, {})) {
        chi.avvisa(e->messaggio);
        tx.commit();
        return EsitoStampa::Prova;
    }
    std::optional<quendal::TableLock> lock;
    if (!numerazione(ge, db, giro, lock)) {
        tx.commit();
        return EsitoStampa::Prova;
    }
    const QStringList messaggi = liq.MemorizzaRegistro(run, soloGiro);
    MemorizzaPagina(db, s("Riva") + QString::number(o.AnnoPagine) + run.Cod, stampa.Pagina());
    if (chi.primaDelCommit)
        chi.primaDelCommit();
    tx.commit();
    if (lock)
        lock->commit();
    for (const QString& m : messaggi)
        chi.avvisa(m);
    return EsitoStampa::Definitiva;
}

Esito RegistriChiusura(Globale& ge, Mdb& db, Liquidazione& liq, bool& completa, const Avvisi& avvisa) {
    completa = true;
    // These registers carry no deferred VAT collected in the period: the single register settles it.
    if (Esito e = liq.ControllaDifferita())
        return e;
    std::vector<RegistroRun> registri;
    auto rs = db.OpenRecordSet(s("SELECT Riva, DaNProt, AaNprot, Definitivo FROM TotaliIva WHERE Anno = ? AND "
                                 "MeseTrimestre = ? AND COALESCE(CodIva, '') = '' ORDER BY Riva"),
                               {ge.Anno, liq.Periodo()}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::vector<RegistroRun> r = liq.LeggeRegistri(rs->value(s("Riva")).toString());
        if (r.empty())
            continue;
        registri.push_back(r.front());
        registri.back().DaNProt = rs->value(s("DaNProt")).toInt();
        registri.back().AaNprot = rs->value(s("AaNprot")).toInt();
        completa = completa && rs->value(s("Definitivo")).toBool();
    }
    rs->mClose();
    if (registri.empty())
        return Rifiuto{s("nessun registro stampato")};
    // A register with entries of the period that was never printed would be settled as 0.
    auto altri = db.OpenRecordSet(s("SELECT DISTINCT Riva FROM Articoli WHERE Anno = ? AND Riva <> '' AND "
                                    "CAST(strftime('%m', Dt) AS INTEGER) BETWEEN ? AND ?"),
                                  {ge.Anno, liq.MeseIniziale(), liq.MeseFinale()}, true);
    for (; !altri->Eof(); altri->MoveNext()) {
        const QString riva = altri->value(s("Riva")).toString();
        if (std::none_of(registri.begin(), registri.end(),
                         [&](const RegistroRun& r) { return r.Cod.compare(riva, Qt::CaseInsensitive) == 0; }))
            completa = false;
    }
    altri->mClose();
    liq.Registri() = registri;
    if (!completa)
        avvisa(s("non è stata confermata la stampa definitiva di tutti i registri iva: la chiusura può essere "
                 "stampata ma non può essere essere confermata come in definitiva"));
    return std::nullopt;
}

EsitoStampa StampaChiusuraSeparata(Globale& ge, Mdb& db, Liquidazione& liq, Mpu& st, const OpzioniStampa& o,
                                   const DatiLiquidazione& d, bool completa, const OpzioniRegistrazioni& r,
                                   const Interlocutore& chi) {
    const QString titolo = s("REGISTRO LIQUIDAZIONI IVA");
    if (!apre(ge, st, o, titolo + u' ' + liq.ScrittaPeriodo()))
        return EsitoStampa::NonEseguita;
    OpzioniStampa pagine = o;
    pagine.SoloChiusura = false;

    liq.setOrigini(kOrigini);
    corvasto::ScopedTransaction tx(ge.E());
    StampaRegistroUnico stampa(ge, db, liq, st, pagine, chi.avvisa);
    stampa.setTitolo(titolo);
    stampa.Intesta(s("CHIUSURA IVA ") + liq.Periodo() + u' ' + liq.ScrittaPeriodo());
    for (RegistroRun& registro : liq.Registri())
        stampa.TotaliRegistro(registro);
    st.NewPage();
    // The amount the last settlement was too small to pay is added to this one, as the single register proposes it.
    DatiLiquidazione dati = d;
    if (dati.ImpPiu[1].isZero()) {
        dati.ImpPiu[1] = liq.DaRiportarePrecedente();
        dati.ImpPiuDescr[1] = s("Importo liquidazione precedente inferiore al minimo");
    }
    const RisultatoLiquidazione res = stampa.Liquida(dati);
    st.EndDoc();

    if (!completa || !journal::StampaGiornale::DefinitivaAmmessa(st)) {
        tx.rollback();
        return EsitoStampa::Prova;
    }
    // Under the run's lock: what another workstation stored meanwhile is seen here.
    if (Esito e = liq.ControllaDefinitiva()) {
        chi.avvisa(e->messaggio);
        tx.rollback();
        return EsitoStampa::Prova;
    }
    if (!chi.chiede(s("STAMPA DEFINITIVA ?\n(se definitiva l'eventuale credito iva verrà memorizzato e conteggiato "
                      "sulla prossima chusura)"))) {
        tx.rollback();
        return EsitoStampa::Prova;
    }
    OpzioniRegistrazioni soloErario = r;
    soloErario.Giro = false;
    if ((r.Erario && !chi.dataAmmessa(r.DtReg))) {
        tx.rollback();
        return EsitoStampa::Prova;
    }
    if (Esito e = liq.ControllaRegistrazioni(soloErario, res)) {
        chi.avvisa(e->messaggio);
        tx.rollback();
        return EsitoStampa::Prova;
    }
    std::optional<quendal::TableLock> lock;
    if (!numerazione(ge, db, r.Erario, lock)) {
        tx.rollback();
        return EsitoStampa::Prova;
    }
    const QStringList messaggi = liq.MemorizzaChiusura(res, dati, soloErario);
    MemorizzaPagina(db, s("ChiusIva") + QString::number(ge.Anno), stampa.Pagina());
    if (chi.primaDelCommit)
        chi.primaDelCommit();
    tx.commit();
    if (lock)
        lock->commit();
    for (const QString& m : messaggi)
        chi.avvisa(m);
    return EsitoStampa::Definitiva;
}

} // namespace vatregisters
