#pragma once
// The rules of the accounting causals: the codes of the VAT registrations ("1" to "9" first) and the two opening
// causals are not the user's to create, change or delete here.

#include "Contabilita/windows/RegoleCodici.h"

namespace journal {

class RegoleCausali final : public windows::RegoleCodici {
public:
    RegoleCausali(Globale& ge, Mdb& db);

    // The causals the window lists and opens.
    static QString SorgenteElenco() { return QStringLiteral("select * from Causali where (cod<'1' or cod>'9zz')"); }
    // The window's list: neither the VAT registers' causals nor the opening ones, which it cannot open or save.
    static QString SorgenteGriglia() {
        return QStringLiteral("select * from Causali where (cod<'1' or cod>'9zz') and cod not in ('APE', 'APEX')");
    }

    QString rifiutaApertura(const QString& codice) override;

protected:
    windows::Esito controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
};

} // namespace journal
