#pragma once
// The rules of the users window, without the window: who may be saved with which password and level, and the
// writes to table UT, each under the table's lock in one transaction (a name is tested for being taken while the
// lock is held, so two workstations never create the same user).

#include "Globale/Esito.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

class Globale;
class Mdb;

namespace shell {

class RegoleUtenti {
public:
    RegoleUtenti(Globale& ge, Mdb& db);

    struct Utente {
        QString nome;
        QString password;
        QString ripetuta; // the password typed again
        int livello = 99;
    };
    struct Riga {
        QString nome;
        bool amministratore = false;
    };

    // The users in the table's order.
    std::vector<Riga> utenti();

    // The first user, who becomes the administrator with every right.
    quendal::Esito creaAmministratore(const Utente& u, const std::function<void(const QVariantMap&)>& scrive);
    // A user added (`nuovo`) or changed; `amministratore` when it is the administrator's row. `scrive` stores the
    // columns it is given into the open row.
    quendal::Esito salva(const Utente& u, bool nuovo, bool amministratore,
                         const std::function<void(const QVariantMap&)>& scrive);
    // One user: `cancella` removes the open row.
    quendal::Esito elimina(const std::function<void()>& cancella);
    // Every user, with the administrator.
    quendal::Esito eliminaTutti();

    static QString domandaEliminazione(const QString& nome, bool amministratore);

private:
    quendal::Esito controllaPassword(const Utente& u) const;
    quendal::Esito sottoLock(const std::function<quendal::Esito()>& lavoro);
    QVariantMap riga(const Utente& u, bool amministratore) const;

    Globale& ge_;
    Mdb& db_;
};

} // namespace shell
