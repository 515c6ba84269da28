#pragma once
// The rules of the VAT register archive: what a register needs to be saved (its kind, its VAT account and, for a
// receipts register, the accounts and the causal of its VAT transfer), one register at most of each deferred-VAT
// kind, and the three journal causals of a register ("1", "2", "3" followed by its code) written with every save,
// together with the two opening causals, in the same transaction as the register.

#include "Contabilita/windows/RegoleCodici.h"

namespace vatregisters {

class RegoleRegistriIva final : public windows::RegoleCodici {
public:
    RegoleRegistriIva(Globale& ge, Mdb& db);

    // A register code leaves room for the digit of its causals in a causal code.
    static constexpr int kLunCodice = 9;

    // The description of a register kind, as its causals and a new register take it.
    QString descrizioneTipo(const QString& tipo);
    // The reminder shown once a new register of kind 04 or 05 is saved while its twin kind has no register.
    QString promemoria(const windows::Scheda& salvata, bool nuovo);

protected:
    windows::Esito controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    windows::Esito controllaTabella(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void dopoScrittura(const windows::Scheda& memorizzata, const windows::Scheda& digitata) override;
    void dopoCancellazione(const windows::Scheda& memorizzata) override;

private:
    void eliminaCausali(const QString& codice);
    void creaCausali(const QString& codice, const QString& tipo);
};

// Receipts registers: the ones that post their takings gross and need a cash account, a revenue account and the
// causal of the VAT transfer.
bool RegistroCorrispettivi(const QString& tipo);

} // namespace vatregisters
