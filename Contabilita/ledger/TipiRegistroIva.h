#pragma once

#include <QStringView>

// The kinds of VAT register, as stored in RegistriIva.Tipo (the codes of TipiRegistriIva).
namespace ledger {

inline constexpr QStringView kRegVendite = u"01";              // sales invoices and credit notes
inline constexpr QStringView kRegCorrispettivi = u"02";        // receipts
inline constexpr QStringView kRegAcquisti = u"03";             // purchase invoices and credit notes
inline constexpr QStringView kRegAutofatture = u"04";          // self-invoices: reverse charge, intra-EU purchases
inline constexpr QStringView kRegReverseCharge = u"05";        // the purchase side of reverse charge and intra-EU
inline constexpr QStringView kRegParticolariClienti = u"06";   // particular registrations with a customer as party
inline constexpr QStringView kRegVentilazione = u"07";         // receipts whose VAT is split by the purchases
inline constexpr QStringView kRegDifferitaIncassate = u"08";   // deferred VAT, collected
inline constexpr QStringView kRegDifferitaPagate = u"08A";     // deferred VAT, paid
inline constexpr QStringView kRegCorrispettiviBis = u"09";     // receipts, renumbered by date
inline constexpr QStringView kRegParticolariFornitori = u"11"; // particular registrations with a supplier as party

} // namespace ledger
