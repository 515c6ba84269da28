#pragma once
// Bank coordinates as the company's banks, customers and suppliers keep them, and as the bank files write them:
// the one check of an IBAN (country, length and layout of the country's account number, the ISO 13616 check
// digits and, for an Italian account, its check letter) and the one form of ABI, CAB and account number.
//
// The masters keep an IBAN in five parts: "CinInt" (country and check digits), "Cin", "Abi", "Cab" and the account.
// An Italian IBAN is the five parts joined, the account zero-filled to 12; a foreign one is its parts joined as typed.

#include <QString>
#include <QVariantMap>
#include <optional>

namespace parties {

// What is wrong with an IBAN, the first fault found.
enum class DifettoIban {
    Nessuno,
    Caratteri,      // something other than letters and digits (blanks and dashes are dropped before)
    Paese,          // country without IBAN in the registry
    Lunghezza,      // not the length of that country
    Formato,        // letters where the country has digits, or the other way round
    CifreControllo, // mod 97 is not 1
    Cin,            // Italian check letter of the national number
};

// The IBAN as stored and written: blanks and dashes taken off, letters in capitals.
QString NormalizzaIban(const QString& testo);
// The verdict on `iban` once normalised; an empty IBAN is left to the caller (a missing one is no fault here).
DifettoIban ControllaIban(const QString& iban);
// What is wrong, in words ("cifre di controllo errate"); empty for Nessuno.
QString MotivoIban(const QString& iban, DifettoIban difetto);
// The message for the user: the IBAN and what is wrong with it.
QString MessaggioIban(const QString& iban, DifettoIban difetto);

// The Italian check letter of ABI, CAB and account number (each in its stored form: 5, 5 and 12 characters).
QChar CinItaliano(const QString& abi, const QString& cab, const QString& conto);

// ABI or CAB in its stored form: five digits, zero-filled on the left; blanks around are dropped and an empty value
// stays empty. Nothing when it holds anything but digits or more than five of them.
std::optional<QString> CodiceAbiCab(const QString& valore);
// The account number as an Italian IBAN holds it: blanks and dashes off, capitals, zero-filled on the left to 12.
QString ContoIban(const QString& conto);

struct PartiIban {
    QString CinInt, Cin, Abi, Cab, Conto;
};
// The whole IBAN the parts make; empty when every part is.
QString IbanDaParti(const PartiIban& p);
// The parts of an Italian (or San Marino) IBAN, to fill the masters from one typed IBAN; nothing for another
// country or a text that is not of that layout.
std::optional<PartiIban> PartiDaIban(const QString& iban);

// The parts as a master's fields hold them (names matched without regard to case); `campoConto` names the account.
PartiIban PartiDaValori(const QVariantMap& valori, const QString& campoConto);
// The refusal of the coordinates typed in a master: an ABI or CAB that is not digits, or, when an IBAN is given
// (country, CIN or account filled: ABI and CAB alone are a Ri.Ba. debtor's), one that fails the check. Empty when
// they pass.
QString RifiutoCoordinate(const PartiIban& p);
// The same for a save over `memorizzate`: coordinates left as they were stored (each part compared in its stored
// form) pass, so an older record whose account has no IBAN country is still saved for any other change.
QString RifiutoCoordinate(const PartiIban& memorizzate, const PartiIban& digitate);
// A part in the form it is stored in once typed: ABI and CAB zero-filled, the others without blanks or dashes and
// in capitals. `campo` is the field's name ("Abi", "Cab", "CinInt", "Cin" or the account's).
QString FormaMemorizzata(const QString& campo, const QString& valore);

} // namespace parties
