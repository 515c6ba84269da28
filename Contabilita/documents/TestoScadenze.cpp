/*
 * Turns payment instalments into invoice text: TestoScadenze has Scadenzario fill a RateScadenze,
 * and TestoRate packs its nonzero entries into lines until the length limit.
 */
#include "Contabilita/documents/TestoScadenze.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Mpu/TextPicture.h"

namespace documents {

namespace {

// Wide enough for any amount of an invoice: a narrower picture prints stars from a million up.
const QString kMascheraImporto = QStringLiteral("###.###.###,###");
constexpr int kLunghezzaRiga = 80;

} // namespace

QString TestoRate(const RateScadenze& rate) {
    QString testo;
    int riga = 0;
    for (int i = 0; i < RateScadenze::Massimo; ++i) {
        if (rate.Importi[i].isZero())
            continue;
        const QString voce =
            tamrisk::formatNumberRun(kMascheraImporto, QVariant::fromValue(rate.Importi[i])).trimmed() +
            QLatin1Char(' ') + rate.Date[i].toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" - ");
        // The closing " - " counts too. With items of 25 characters, three make 75; a fourth would
        // reach 100 and starts a new line.
        const bool accoda = riga + voce.size() < kLunghezzaRiga;
        const QString aggiunta = accoda ? voce : QStringLiteral("\r\n") + voce;
        // The line break's two characters count here. Stopping, rather than skipping, also drops
        // later instalments that might fit, so the text has no gaps.
        if (testo.size() + aggiunta.size() > kLunghezzaScadPag)
            break;
        testo += aggiunta;
        riga = accoda ? riga + static_cast<int>(voce.size()) : static_cast<int>(voce.size());
    }
    return testo;
}

QString TestoScadenze(Globale& ge, Mdb& db, const QDate& dt, Money importo, const QString& pagamento) {
    RateScadenze rate;
    Scadenzario(ge).CalcolaScadenze(db, dt, importo, pagamento, rate);
    return TestoRate(rate);
}

} // namespace documents
