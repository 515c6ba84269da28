#pragma once
// A new asset proposed by the VAT registration of its purchase. The registration writes it into the program's
// settings (section "Cesp") and opens the asset window on a new asset: the new asset takes the date in service, and
// its first row the cost, references and note, which uses the proposal up. Closing the asset window drops a proposal
// that was not used.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace assets {

struct PropostaCespite {
    Money Importo;
    QString Estremi;
    QString Note;
    QDate Dal;
};

// False when the settings could not be written.
bool scrivePropostaCespite(const PropostaCespite& p);
// The date in service proposed for a new asset; invalid when none.
QDate dataPropostaCespite();
// The cost, references and note for the first row of a new asset; the whole proposal is then gone. Nothing, and the
// settings untouched, while no amount is proposed.
std::optional<PropostaCespite> prendePropostaCespite();
// Drops a proposal whose amount was not used.
void scartaPropostaCespite();

} // namespace assets
