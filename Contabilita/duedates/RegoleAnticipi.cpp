/*
 * Prepares, checks and stores an advance. Nuovo gives a draft with its defaults, Controlla judges
 * it, and Salva repeats that check before turning the draft into a RegistrazionePagamenti with one
 * party row and one queued write of the due date. No existing due date is paid on the way.
 */
#include "Contabilita/duedates/RegoleAnticipi.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"

namespace duedates {

RegoleAnticipi::RegoleAnticipi(Globale& ge) : ge_(ge) {}

Anticipo RegoleAnticipi::Nuovo(const QString& cfp, const QString& conto) {
    Anticipo a;
    Scadenza& s = a.Riga;
    s.Dt = QDateTime::currentDateTime();
    s.CFP = cfp;
    s.Conto = conto;
    s.Tipo = ledger::kScadRimessaDiretta.toString();
    s.Stato = ledger::kScadManuale.toString();
    s.PrimaScad = 1;
    s.Ultimascad = 1;
    s.Descrizione = QStringLiteral("Anticipo su fatt.da ") +
                    (cfp == ledger::kLatoCliente ? QStringLiteral("emettere") : QStringLiteral("ricevere"));
    s.Anticipo = true;
    // Both default texts have 28 characters, so the cut leaves them whole.
    a.DescrizioneCont = s.Descrizione.left(30);
    return a;
}

quendal::Esito RegoleAnticipi::Controlla(const Anticipo& a) const {
    const Scadenza& s = a.Riga;
    // Only ImportoE is examined, because Salva derives the lire amount from it and ignores what
    // the caller left in Importo.
    if (s.ImportoE.isZero() || s.Tipo.trimmed().isEmpty() || s.Stato.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca importo, tipo, stato")};
    if (s.ImportoE > Money())
        return quendal::Rifiuto{QStringLiteral("L'importo deve essere impostato con il segno meno")};
    // Without an entry the descriptions and accounts below are not used.
    if (!a.RegistrazioneContabile)
        return std::nullopt;
    if (a.DescrizioneCont.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("Manca la descrizione contabile")};
    if (a.Contropartita.trimmed().isEmpty())
        return quendal::Rifiuto{QStringLiteral("manca contropartita")};
    return ContoRiepilogativo(ge_, s.CFP, s.Conto);
}

// Any side other than the customers' is looked up among the suppliers. An account made of spaces
// counts as missing.
quendal::Esito RegoleAnticipi::ContoRiepilogativo(Globale& ge, const QString& cfp, const QString& conto) {
    const QString tabella = cfp == ledger::kLatoCliente ? QStringLiteral("Clienti") : QStringLiteral("Fornitori");
    if (ge.RicTabN(QStringLiteral("contabilita"), tabella, QStringLiteral("Cod"), conto, QStringLiteral("Conto"))
            .toString()
            .trimmed()
            .isEmpty())
        return quendal::Rifiuto{QStringLiteral("sull'anagrafica del cliente/fornitore ") + conto +
                                QStringLiteral(" non è inserito il conto riepilogativo")};
    return std::nullopt;
}

EsitoRegistrazione RegoleAnticipi::Salva(const Anticipo& a, Mdb& contabilita,
                                         const std::function<bool(const QString&)>& chiede) {
    EsitoRegistrazione esito;
    if (auto r = Controlla(a)) {
        esito.Rifiuto = r;
        return esito;
    }
    DatiRegistrazione d;
    d.Dt = a.Riga.Dt.date();
    d.CFP = a.Riga.CFP;
    d.Causale = a.Causale;
    d.Contropartita = a.Contropartita;
    d.DescrizioneContropartita = a.DescrizioneCont.left(30);
    d.CreatoInAutomatico = 22;
    d.Articolo = a.RegistrazioneContabile;
    // The queued write changes the due-date table, so its lock is held as well.
    d.BloccoScadenze = true;
    RegistrazionePagamenti reg(ge_, d);
    // The sign is turned: an ImportoE of -500.00 posts 500.00 for the party. The row is added even
    // when no entry is wanted, because RegistrazionePagamenti::Controlla refuses a registration
    // with neither rows nor payments, and an advance has no payment.
    reg.AggiungeRiga({a.Riga.Conto, -a.Riga.ImportoE, {}, a.DescrizioneCont.left(30)});
    // A copy, since the stored row differs from the draft in its number and its lire amount.
    Scadenza riga = a.Riga;
    riga.Numero = 0;
    riga.Importo = ledger::Creamov::EuroInLire(riga.ImportoE, true);
    // Captured by value: the write runs later, inside Registra, and must not depend on local
    // variables here.
    reg.AggiungeScrittura([riga](Mdb& scadenzario) { RegoleScadenze::Scrive(scadenzario, riga); });
    return reg.Registra(contabilita, chiede);
}

QString RegoleAnticipi::Resoconto(qint32 articolo) {
    QString t = QStringLiteral("- anticipo inserito in scadenzario\r\n(quando verrà registrata una fattura l'anticipo "
                               "potrà essere dedotto)");
    // Number 0 means that the advance was stored without an entry.
    if (articolo != 0)
        t += QStringLiteral("\r\n- Creato articolo contabile ") + QString::number(articolo);
    return t;
}

} // namespace duedates
