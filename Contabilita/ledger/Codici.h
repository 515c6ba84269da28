#pragma once

#include <QStringView>

// The code letters the program compares, as stored in their columns. Each group names the column it is for.
namespace ledger {

// The kinds of VAT register, as stored in RegistriIva.Tipo (the codes of TipiRegistriIva).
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

// The side of an account, a document type, a journal line or a due date: the CFP columns.
inline constexpr QStringView kLatoCliente = u"C";   // a customer (table Clienti)
inline constexpr QStringView kLatoFornitore = u"F"; // a supplier (table Fornitori)
inline constexpr QStringView kLatoConto = u"P";     // an account of the chart

// The stock direction of a causal or a document type: the CS columns.
inline constexpr QStringView kCarico = u"C";  // goods in
inline constexpr QStringView kScarico = u"S"; // goods out

// The state of a due date, Scadenze.Stato (the codes of StatoScadenze). A due date is open while its state sorts
// below kScadPagata.
inline constexpr QStringView kScadAutomatica = u"00";    // written from an invoice's payment terms
inline constexpr QStringView kScadManuale = u"01";       // entered or changed by hand
inline constexpr QStringView kScadPagataInParte = u"10"; // partly paid
inline constexpr QStringView kScadSospesa = u"20";       // suspended
inline constexpr QStringView kScadPagata = u"30";        // paid or closed

// The kinds of due date the program itself tests or writes, Scadenze.Tipo (the codes of TipiPagamento).
inline constexpr QStringView kScadRimessaDiretta = u"01"; // direct remittance, the kind of a due date made by hand
inline constexpr QStringView kScadRiba = u"03";           // Ri.Ba., collected through presentation batches
inline constexpr QStringView kScadBonifico = u"04";       // bank transfer, paid through transfer batches

// The kind of an order document, TipoDoc of OrdiniCli and OrdiniFor.
inline constexpr QStringView kTipoOrdine = u"O";
inline constexpr QStringView kTipoOfferta = u"F"; // an offer; a request for offer on the supplier side

// The opening stock: the code of its document type (TipiFattureCli.Cod), of its warehouse causal (CausaliMag.cod) and
// of its warehouse (Magazzini), each shipped and kept as it is.
inline constexpr QStringView kEsistenzeIniziali = u"EI";

// The state of a closed job, Commesse.Stato: a closed job is offered to no document.
inline constexpr QStringView kCommessaChiusa = u"90";

// The period of a VAT settlement: "01".."12" a month, "T1".."T4" a quarter, and the year.
inline constexpr QStringView kPeriodoDicembre = u"12";
inline constexpr QStringView kPeriodoQuartoTrimestre = u"T4";
inline constexpr QStringView kPeriodoAnnuale = u"Z";

} // namespace ledger
