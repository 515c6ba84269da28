#include "Contabilita/duedates/TestoScadenze.h"

#include "Contabilita/duedates/Scadenzario.h"
#include "Mpu/TextPicture.h"

#include <QRegularExpression>

namespace duedates {

namespace {

// Wide enough for any amount of an invoice: a narrower picture prints stars from a million up.
const QString kMascheraImporto = QStringLiteral("###.###.###,###");
constexpr int kLunghezzaRiga = 80;

// The amount as a reader expects it, the minus in front ("-5,00"): the picture gives the sign in its last place.
QString testoImporto(const Money& valore) {
    QString testo = tamrisk::formatNumberRun(kMascheraImporto, QVariant::fromValue(valore)).trimmed();
    if (testo.endsWith(u'-'))
        testo = u'-' + testo.chopped(1);
    return testo;
}

} // namespace

QString TestoRate(const duedates::RateScadenze& rate) {
    QString testo;
    int riga = 0;
    for (int i = 0; i < duedates::RateScadenze::Massimo; ++i) {
        if (rate.Importi[i].isZero())
            continue;
        const QString voce = testoImporto(rate.Importi[i]) + QLatin1Char(' ') +
                             rate.Date[i].toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" - ");
        const bool accoda = riga + voce.size() < kLunghezzaRiga;
        const QString aggiunta = accoda ? voce : QStringLiteral("\r\n") + voce;
        if (testo.size() + aggiunta.size() > kLunghezzaScadPag)
            break;
        testo += aggiunta;
        riga = accoda ? riga + static_cast<int>(voce.size()) : static_cast<int>(voce.size());
    }
    return testo;
}

QString TestoScadenzeStampa(const QString& testo) {
    // Only the shape of an item: an amount with thousands points and decimal comma, the minus, one blank and a date.
    static const QRegularExpression voce(
        QStringLiteral("(?<![\\d.,-])(\\d{1,3}(?:\\.\\d{3})*,\\d+)- (\\d\\d\\.\\d\\d\\.\\d\\d)(?![\\d.])"));
    return QString(testo).replace(voce, QStringLiteral("-\\1 \\2"));
}

QString TestoScadenze(Globale& ge, Mdb& db, const QDate& dt, Money importo, const QString& pagamento,
                      const rows::Interlocutore& chi) {
    duedates::RateScadenze rate;
    duedates::Scadenzario(ge, chi).CalcolaScadenze(db, dt, importo, pagamento, rate);
    return TestoRate(rate);
}

} // namespace duedates
