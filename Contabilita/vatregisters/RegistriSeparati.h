#pragma once
// The separate VAT register window's work without any window: whether the company may print its registers one by
// one, the period proposed and its text and interest, the registers already totalled for the period, and what
// choosing a register or the settlement tab proposes or warns.
//
//     RegistriSeparati rs(ge, db);
//     if (Esito e = rs.Apribile()) ...          // a deferred-VAT register: the single register prints them
//     rs.impostaPeriodo(rs.PeriodoProposto());
//     SceltaRegistro s = rs.ScegliRegistro("V"); // range, first page, ventilation and receipts-entry data, warnings
//
// Nothing here shows anything: warnings come back as texts, refusals as quendal::Esito.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>

class Globale;
class Mdb;

namespace vatregisters {

using quendal::Esito;
using quendal::Rifiuto;

// What choosing a register proposes.
struct SceltaRegistro {
    QString Tipo;
    qint32 DaNProt = 1, AaNProt = 0;
    int DaPag = 1;
    bool Ventilazione = false; // a receipts register to ventilate: RivaVentil and its last protocol
    QString RivaVentil;
    qint32 VentilAaNprot = 0;
    bool Giro = false; // a receipts register outside the annual summary: the data of its VAT entry
    QString CauGiroCorrisp, ContoRicaviCorrisp, ContoIvaVendite;
    QStringList avvisi; // in the order they are shown
};

class RegistriSeparati {
public:
    RegistriSeparati(Globale& ge, Mdb& db);

    // A company with a register of kind 08 or 08A prints with the single register only.
    Esito Apribile() const;
    bool Trimestrale() const { return trimestrale_; }
    // The period after the last one settled in the year; the last one when none follows it.
    QString PeriodoProposto() const;
    // The period's text and interest; false for a code that is no period of this company.
    bool impostaPeriodo(const QString& codice);
    const QString& Periodo() const { return periodo_; }
    const QString& ScrittaPeriodo() const { return scritta_; }
    // Quarterly filers pay 1 % interest, but for the last quarter.
    Money InteressiProposti() const;
    // The period is settled in final form: the text to show (empty when it is not).
    QString AvvisoChiusura() const;
    // One row per register totalled for the period, as the settlement tab's grid shows them.
    std::pair<QString, QVariantList> SorgenteRegistriPeriodo() const;

    SceltaRegistro ScegliRegistro(const QString& riva) const;
    qint32 UltimoProtocollo(const QString& riva) const;
    // The settlement tab cannot show the annual summary.
    Esito ApribileChiusura() const;
    Money CreditoPrecedente() const;
    // The first page of the settlement register.
    int PrimaPaginaChiusura() const;

private:
    Globale& ge_;
    Mdb& db_;
    bool trimestrale_ = false;
    QString periodo_, scritta_;
};

} // namespace vatregisters
