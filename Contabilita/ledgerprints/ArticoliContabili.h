#pragma once
// The journal printed entry by entry: a range of entry numbers and dates of the working year, all entries or only
// those of a VAT register or only the others, in number or date order; each entry's header, its lines and a rule,
// then the grand totals of debit and credit.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>

class Globale;
class Mdb;
class Mpu;

namespace ledgerprints {

struct OpzioniArticoli {
    int Anno = 0;
    qint32 DaArticolo = 0, AaArticolo = 0;
    QDate DaDt, AaDt; // null: open
    enum class Tipo { Tutto, SoloIva, SoloNonIva } tipo = Tipo::Tutto;
    bool PerData = false;
    // Graphic print only: the VAT code, taxable amount and VAT under each taxable-amount line.
    bool AncheImpIva = false;
};

struct TotaliArticoli {
    Money dare, avere;
    int articoli = 0;
};

// Prints and ends the job (the text print). A line with both a debit and a credit shows and counts both.
TotaliArticoli stampaArticoli(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniArticoli& o);
// The same on the layout template, `xTar` mm further right; nothing when the template cannot be read, with nothing
// printed and the job left unended.
std::optional<TotaliArticoli> stampaArticoliGrafica(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniArticoli& o, int xTar);

} // namespace ledgerprints
