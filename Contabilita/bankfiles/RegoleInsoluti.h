#pragma once
// The rules of the unpaid Ri.Ba. window, without any widget: the party kind with its three remembered entry
// settings, a new unpaid due date pre-filled for the chosen party, and the confirmation.
//
// The confirmation checks everything before any lock is taken (the window then asks the journal's date questions);
// then, under the due-date lock and the journal lock, one transaction stores the new due date and, when asked, its
// two-row journal entry (the party debited for a customer, credited for a supplier), all or nothing. The due date
// always belongs to the party of the entry. Nothing here is shown: each step returns its refusal.

#include "Contabilita/duedates/RegoleScadenze.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <functional>

class Globale;

namespace bankfiles {

class RegoleInsoluti {
public:
    explicit RegoleInsoluti(Globale& ge);

    // ---- party kind: "C" or "F"; reads its settings, dropping a causal or account that no longer exists
    void ImpostaLato(const QString& cfp);
    const QString& Lato() const { return lato_; }
    // The settings of the current kind, written as the fields are left.
    void SalvaCausale();
    void SalvaContropartita();
    void SalvaRegistrazione();

    // ---- the entry fields
    bool RegistrazioneContabile = false;
    QString Causale;
    QString Contropartita;
    QString DescrizioneCont; // at most LunghezzaDescrizione() characters

    // What the journal lines' description holds, from the archive's structure.
    int LunghezzaDescrizione() const;
    // The due date's description, as much of it as the journal lines hold, as the entry's description.
    void CopiaDescrizione(const QString& descrizione);

    // ---- a new registration for `parte` of the current kind: refused when none is chosen or it does not exist
    quendal::Esito Nuovo(const QString& parte, duedates::Scadenza& nuovo);
    // The heading of the registration page: kind, code and name of the party.
    QString Titolo(const QString& parte) const;

    // ---- confirmation. Controlla gives `nuovo` the kind and party the registration was opened for and checks it;
    // Registra checks again and stores it: `nuovo` then holds the row's number as the table gave it. A refusal
    // with no text was told already (a lock not taken).
    quendal::Esito Controlla(duedates::Scadenza& nuovo) const;
    // `chiede` gets the closed-year question of the entry (RegistrazionePagamenti::Registra).
    quendal::Esito Registra(duedates::Scadenza& nuovo, const std::function<bool(const QString&)>& chiede = {});
    // What a registration stored is told with.
    QString Registrato() const;
    qint32 Numero() const { return numero_; }
    qint32 Articolo() const { return articolo_; }

private:
    QString chiave(const char* nome) const;
    quendal::Esito controlla(const duedates::Scadenza& i) const;

    Globale& ge_;
    QString lato_ = QStringLiteral("C");
    QString parte_; // chosen for the registration open
    qint32 numero_ = 0;
    qint32 articolo_ = 0;
    mutable int lunghezzaDescrizione_ = 0; // read once
};

} // namespace bankfiles
