/*
 * Small helpers for the printed lists: they turn database values into text, dates and amounts, and
 * send lines to the Mpu. A line is printed in two steps: its values are set by field number, then
 * a figure made of '$' places lays them out.
 */
#include "Contabilita/doclists/RigheStampa.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/common/Tipi.h"

namespace doclists {

QString dollari(int n) {
    return QString(n, QLatin1Char('$'));
}

QString testoDi(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// A value that cannot be read as an amount counts as zero, so sums can go on.
Money importoDi(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

// The text travels as the value of one field exactly as wide as itself, so a '$' in it is not read
// as a field. An empty text would give a figure with no places, hence the single blank.
void rigaTesto(Mpu& st, const QString& testo) {
    if (testo.isEmpty()) {
        st.MPUVP(QStringLiteral(" "));
        return;
    }
    st.ValoreCampo(1, testo);
    st.MPUVP(dollari(static_cast<int>(testo.size())));
}

// The values must follow the order of the fields in the figure.
void rigaValori(Mpu& st, const QString& figura, const QVariantList& valori) {
    int i = 1;
    for (const QVariant& v : valori)
        st.ValoreCampo(i++, v);
    st.MPUVP(figura);
}

// A code not found in the table is still printed, with description and CS left blank.
QString TestoCausale(Mdb& db, const QString& causale) {
    if (causale.isEmpty())
        return {};
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Descrizione, CS FROM CausaliMag WHERE Cod = ?"), {causale}, true);
    QString descrizione, cs;
    if (!rs->Eof()) {
        descrizione = testoDi(rs->value(QStringLiteral("Descrizione")));
        cs = testoDi(rs->value(QStringLiteral("CS")));
    }
    rs->mClose();
    return QStringLiteral(" causale mov.mag.") + causale + u' ' + descrizione + u' ' + cs;
}

std::pair<QDate, QDate> DateDocumenti(Globale& ge, Mdb& db, int anno, const QString& campo, const QVariant& valore) {
    // Applied to each end on its own, so a year without documents gives 01/01/1980 twice.
    const auto data = [](const QVariant& v) {
        const QDate d = dataDi(v);
        return d.isValid() ? d : Globale::Dt010180();
    };
    const QString tabella = QStringLiteral("FattureCli"), dt = QStringLiteral("Dt"), a = QStringLiteral("Anno");
    return {data(ge.PrimoValore(db, tabella, dt, a, anno, campo, valore)),
            data(ge.UltimoValore(db, tabella, dt, a, anno, campo, valore))};
}

QVariantMap recordCorrente(mRecordSet& rs) {
    QVariantMap r;
    mFields& f = rs.mFields();
    for (int i = 0; i < f.Count(); ++i)
        r.insert(f.Item(i).Name(), f.Item(i).Value());
    return r;
}

} // namespace doclists
