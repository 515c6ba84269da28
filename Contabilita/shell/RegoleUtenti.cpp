/*
 * Checks what the users window wants to store in table UT and runs each write inside one lock. The
 * two saving methods test name, level and passwords first, then hand sottoLock a job that calls
 * the caller's scrive, so the columns are built here while the caller owns the open row. An Esito
 * that tests true is a refusal; an empty one means the work was done. Nothing is kept between
 * calls but the references to the globals and the database, which must outlive the object.
 */
#include "Contabilita/shell/RegoleUtenti.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

namespace shell {

using quendal::Esito;
using quendal::Rifiuto;

namespace {
const QString kUT = QStringLiteral("UT");
} // namespace

RegoleUtenti::RegoleUtenti(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

std::vector<RegoleUtenti::Riga> RegoleUtenti::utenti() {
    std::vector<Riga> out;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Ut, am FROM UT"), true);
    for (; !rs->Eof(); rs->MoveNext())
        out.push_back({rs->value(QStringLiteral("Ut")).toString(),
                       rs->value(QStringLiteral("am")).toString() == QLatin1String("1")});
    rs->mClose();
    return out;
}

Esito RegoleUtenti::controllaPassword(const Utente& u) const {
    if (u.password.isEmpty() || u.password != u.ripetuta)
        return Rifiuto{QStringLiteral("impostare la medesima password in entrambe le caselle")};
    return {};
}

// The mark am is not among these columns, so saving an existing user leaves it as it was; only
// creaAmministratore adds it.
QVariantMap RegoleUtenti::riga(const Utente& u, bool amministratore) const {
    // The stored hash binds the password to the level and the mark, so editing them in the table grants nothing.
    return {{QStringLiteral("Ut"), u.nome},
            {QStringLiteral("Dir"), QString::number(u.livello)},
            {QStringLiteral("Pw"), quendal::CriptaUt(u.nome, u.password, u.livello, amministratore)}};
}

// The commit is reached only when the work gives no refusal and throws nothing; otherwise the lock
// goes out of scope uncommitted. When the lock is not held, lavoro is not run and the refusal gets
// no text here.
Esito RegoleUtenti::sottoLock(const std::function<Esito()>& lavoro) {
    quendal::TableLock lock(ge_, db_, kUT);
    if (!lock.held())
        return Rifiuto{};
    if (Esito e = lavoro())
        return e;
    lock.commit();
    return {};
}

Esito RegoleUtenti::creaAmministratore(const Utente& u, const std::function<void(const QVariantMap&)>& scrive) {
    if (u.nome.isEmpty())
        return Rifiuto{QStringLiteral("impostare utente")};
    // A copy, so that the level is 99 whatever the caller passed, and Dir and the hash agree on
    // it.
    Utente amministratore = u;
    amministratore.livello = 99;
    if (Esito e = controllaPassword(amministratore))
        return e;
    return sottoLock([&]() -> Esito {
        if (ge_.Esiste(db_, kUT, QStringLiteral("Ut"), u.nome))
            return Rifiuto{QStringLiteral("utente ") + u.nome + QStringLiteral(" già esistente")};
        QVariantMap valori = riga(amministratore, true);
        valori.insert(QStringLiteral("am"), QStringLiteral("1"));
        scrive(valori);
        return {};
    });
}

Esito RegoleUtenti::salva(const Utente& u, bool nuovo, bool amministratore,
                          const std::function<void(const QVariantMap&)>& scrive) {
    if (u.nome.isEmpty())
        return Rifiuto{QStringLiteral("impostare utente")};
    if (amministratore && u.livello != 99)
        return Rifiuto{QStringLiteral("L'utente principale è necessario che abbia accesso a tutte le funzioni")};
    // The password is asked again at every change: the stored hash is bound to the level and the mark.
    if (Esito e = controllaPassword(u))
        return e;
    return sottoLock([&]() -> Esito {
        // A changed user is already in the table under this name, so only a new one is tested.
        if (nuovo && ge_.Esiste(db_, kUT, QStringLiteral("Ut"), u.nome))
            return Rifiuto{QStringLiteral("utente ") + u.nome + QStringLiteral(" già esistente")};
        scrive(riga(u, amministratore));
        return {};
    });
}

Esito RegoleUtenti::elimina(const std::function<void()>& cancella) {
    return sottoLock([&]() -> Esito {
        cancella();
        return {};
    });
}

Esito RegoleUtenti::eliminaTutti() {
    return sottoLock([&]() -> Esito {
        db_.Execute(QStringLiteral("DELETE FROM UT"));
        return {};
    });
}

QString RegoleUtenti::domandaEliminazione(const QString& nome, bool amministratore) {
    QString domanda = QStringLiteral("conferma eliminazione diritti utente ") + nome;
    if (amministratore)
        domanda += QStringLiteral("\r\nAttenzione: eliminando l'amministratore VERRANNO ELIMINATI ANCHE TUTTI GLI "
                                  "ALTRI UTENTI E CHIUNQUE POTRA' ACCEDERE A TUTTE LE FUNZIONI\r\n\r\nproseguo");
    return domanda;
}

} // namespace shell
