/*
 * Reads the year's opening, debit and credit totals of one account, then formats them as four text
 * lines with a balance derived from the three.
 */
#include "Contabilita/ledger/SaldoConto.h"

#include "Contabilita/ledger/Bas_Generico.h"
#include "Contabilita/shell/EuroLire.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

namespace ledger {

SaldoConto leggeSaldoConto(Globale& ge, Mdb& db, const QString& conto, const QString& cfp, int anno) {
    SaldoConto s;
    // No upper date: every entry of the year counts, however late it is dated.
    Bas_Generico(ge).LeggeSommatorie(db, false, true, conto, cfp, {}, anno, Globale::Dt010180(), QDate(), s.apertura,
                                     s.dare, s.avere);
    return s;
}

QStringList righeSaldo(const Globale& ge, const SaldoConto& s) {
    // Paired by index with importi below: both must keep the same order and four elements.
    static const char* const figure[] = {
        "s.do iniz. ççççççççççççççç",
        "     dare  ççççççççççççççç",
        "     avere ççççççççççççççç",
        "     saldo ççççççççççççççç",
    };
    // Opening 100, debit 50 and credit 30 give a balance of 120.
    const Money importi[] = {s.apertura, s.dare, s.avere, s.saldo()};
    Mpu formato; // a formatter only: nothing is printed
    QStringList righe;
    for (int i = 0; i < 4; ++i) {
        // Field 1 is set again on each turn, so one formatter serves all four lines.
        formato.ValoreCampo(1, QVariant::fromValue(importi[i]));
        righe << formato.Formatta(shell::EuroLire::FormatoEuroLire(ge, QString::fromUtf8(figure[i])));
    }
    return righe;
}

} // namespace ledger
