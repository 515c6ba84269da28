#pragma once
// The rules of the advances window: an advance paid before its invoice is a due date with a negative amount and
// the Anticipo flag, stored with its optional two-row journal entry in one transaction through the shared writer.

#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/duedates/RegoleScadenze.h"

class Globale;
class Mdb;

namespace duedates {

struct Anticipo {
    Scadenza Riga; // the due-date row stored
    bool RegistrazioneContabile = true;
    QString Causale;
    QString Contropartita;
    QString DescrizioneCont; // description of the journal rows, at most 30 characters
};

class RegoleAnticipi {
public:
    explicit RegoleAnticipi(Globale& ge);

    // A new advance of the party with its defaults ("Anticipo su fatt.da emettere" or "ricevere").
    static Anticipo Nuovo(const QString& cfp, const QString& conto);
    // The checks that need no question, in their order (the window asks the year question afterwards).
    quendal::Esito Controlla(const Anticipo& a) const;
    EsitoRegistrazione Salva(const Anticipo& a, Mdb& contabilita,
                             const std::function<bool(const QString&)>& chiede = {});
    static QString Resoconto(qint32 articolo);
    // Refused when the customer ("C") or supplier has no summary account to post on.
    static quendal::Esito ContoRiepilogativo(Globale& ge, const QString& cfp, const QString& conto);

private:
    Globale& ge_;
};

} // namespace duedates
