// The records of a document: its type, its rows as records and back.
#include "Contabilita/documents/Documento.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"

#include <QRegularExpression>

namespace documents {

namespace {

// The columns of TipiFattureCli that a document type reads, by kind, each with its member.
const std::pair<const char*, QString TipoDocumento::*> kTestiTipo[] = {
    {"Cod", &TipoDocumento::Cod},
    {"Descrizione", &TipoDocumento::Descrizione},
    {"Tipo", &TipoDocumento::Tipo},
    {"TipoStampa", &TipoDocumento::TipoStampa},
    {"CFP", &TipoDocumento::CFP},
    {"CodIva", &TipoDocumento::CodIva},
    {"Conto", &TipoDocumento::Conto},
    {"Riva", &TipoDocumento::Riva},
    {"Aspetto", &TipoDocumento::Aspetto},
    {"Porto", &TipoDocumento::Porto},
    {"CodiceCausaleTrasporto", &TipoDocumento::CodiceCausaleTrasporto},
    {"Trasporto", &TipoDocumento::Trasporto},
    {"Campo1", &TipoDocumento::Campo1},
    {"Campo2", &TipoDocumento::Campo2},
    {"Modulo", &TipoDocumento::Modulo},
    {"CausaleMag", &TipoDocumento::CausaleMag},
    {"Mag", &TipoDocumento::Mag},
    {"TipoDocScaricoDB", &TipoDocumento::TipoDocScaricoDB},
    {"mfTipo", &TipoDocumento::mfTipo},
};
const std::pair<const char*, bool TipoDocumento::*> kFlagTipo[] = {
    {"TipoDefault", &TipoDocumento::TipoDefault},
    {"PrezziIvati", &TipoDocumento::PrezziIvati},
    {"Fatturo", &TipoDocumento::Fatturo},
    {"TracciatoPersonal", &TipoDocumento::TracciatoPersonal},
};

// Each stored column of a row with its member, walked by both record() and daRecord().
template <class Riga, class F> void perColonna(Riga& x, F&& f) {
    f("NumDoc", x.NumDoc);
    f("TipoDoc", x.TipoDoc);
    f("Anno", x.Anno);
    f("Posi", x.Posi);
    f("Dt", x.Dt);
    f("CliFor", x.CliFor);
    f("CFP", x.CFP);
    f("CausaleMag", x.CausaleMag);
    f("CS", x.CS);
    f("Mag", x.Mag);
    f("NumDocCarico", x.NumDocCarico);
    f("DtDocCarico", x.DtDocCarico);
    f("CodiceRiga", x.CodiceRiga);
    f("CodPrCli", x.CodPrCli);
    f("Descrizione", x.Descrizione);
    f("UM", x.UM);
    f("Quantita", x.Quantita);
    f("Prezzo", x.Prezzo);
    f("Sc1", x.Sc1);
    f("Sc2", x.Sc2);
    f("Sc3", x.Sc3);
    f("Importo", x.Importo);
    f("Costo", x.Costo);
    f("Prov", x.Prov);
    f("CodIva", x.CodIva);
    f("Conto", x.Conto);
    f("Omaggio", x.Omaggio);
    f("Campo1", x.Campo1);
    f("Campo2", x.Campo2);
    f("QuantitaA", x.QuantitaA);
    f("PrezzoA", x.PrezzoA);
    f("Lotto", x.Lotto);
    f("DtScad", x.DtScad);
    f("NL1", x.NL1);
    f("NL2", x.NL2);
    f("NL3", x.NL3);
    f("Progr", x.Progr);
    f("Scaricato", x.Scaricato);
    f("Ordine", x.Ordine);
    f("PosiOrdine", x.PosiOrdine);
    f("OrdineSaldato", x.OrdineSaldato);
    f("Commessa", x.Commessa);
    f("PosiCommessa", x.PosiCommessa);
    f("Ut", x.Ut);
    f("Cliente", x.Cliente);
    f("Matricola", x.Matricola);
}

QVariant comeValore(const Money& v) {
    return QVariant::fromValue(v);
}
template <class T> QVariant comeValore(const T& v) {
    return QVariant(v);
}

// A missing value reads as the member's empty value.
void daValore(const QVariant& v, QString& x) {
    x = v.toString();
}
void daValore(const QVariant& v, Money& x) {
    x = brelano::comeImporto(v).value_or(Money());
}
void daValore(const QVariant& v, qint32& x) {
    x = v.toInt();
}
void daValore(const QVariant& v, bool& x) {
    x = v.toBool();
}
// A missing or invalid date reads as the empty date; a stored time of day is dropped.
void daValore(const QVariant& v, QDate& x) {
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    x = d.isValid() ? d : Globale::Dt010180();
}

} // namespace

bool TipoDocumento::notaCredito() const {
    static const QRegularExpression nota(QStringLiteral("\\bnot[ae]\\b.*\\bcredito\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return fattura() && (nota.match(Tipo).hasMatch() || nota.match(Descrizione).hasMatch());
}

TipoDocumento TipoDocumento::leggi(Mdb& db, const QString& cod) {
    TipoDocumento t;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM TipiFattureCli WHERE Cod = ?"), QVariantList{cod}, true);
    if (rs->Eof()) {
        rs->mClose();
        return t;
    }
    for (const auto& [colonna, membro] : kTestiTipo)
        t.*membro = rs->value(QLatin1String(colonna)).toString();
    for (const auto& [colonna, membro] : kFlagTipo)
        t.*membro = rs->value(QLatin1String(colonna)).toBool();
    t.Copie = rs->value(QStringLiteral("Copie")).toInt();
    t.TipoStampa = t.TipoStampa.trimmed().toUpper();
    t.CFP = t.CFP.toUpper();
    t.esiste = true;
    rs->mClose();
    return t;
}

QVariantMap RigaDocumento::record() const {
    QVariantMap r;
    perColonna(*this, [&r](const char* colonna, const auto& v) { r.insert(QLatin1String(colonna), comeValore(v)); });
    return r;
}

RigaDocumento RigaDocumento::daRecord(const QVariantMap& r) {
    RigaDocumento x;
    perColonna(x, [&r](const char* colonna, auto& v) { daValore(r.value(QLatin1String(colonna)), v); });
    return x;
}

} // namespace documents
