// The records of a document: its type, its rows as records and back.
#include "Contabilita/documents/Documento.h"

#include "Contabilita/documents/ColonneRiga.h"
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

// QVariant has no constructor for Money, so it is wrapped as a custom type; being a plain
// function, this overload wins over the template below for a Money member.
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
// The target is a non-const reference, so no conversion applies: a row member of a new type does
// not compile in daRecord until it has its own overload here.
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
    // Dt010180 stands for "no date", so an absent column and an unreadable one give the same
    // member value.
    x = d.isValid() ? d : Globale::Dt010180();
}

} // namespace

bool TipoDocumento::notaCredito() const {
    // Whole words in this order, in any case: "Nota di credito" and "NOTE CREDITO" match, "Nota di
    // accredito" does not, since no word starts at its "credito".
    static const QRegularExpression nota(QStringLiteral("\\bnot[ae]\\b.*\\bcredito\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return fattura() && (nota.match(Tipo).hasMatch() || nota.match(Descrizione).hasMatch());
}

TipoDocumento TipoDocumento::leggi(Mdb& db, const QString& cod) {
    TipoDocumento t;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM TipiFattureCli WHERE Cod = ?"), QVariantList{cod}, true);
    // An unknown code gives back a default TipoDocumento; esiste is set only after a row has been
    // read, so callers can tell the two apart.
    if (rs->Eof()) {
        rs->mClose();
        return t;
    }
    for (const auto& [colonna, membro] : kTestiTipo)
        t.*membro = rs->value(QLatin1String(colonna)).toString();
    for (const auto& [colonna, membro] : kFlagTipo)
        t.*membro = rs->value(QLatin1String(colonna)).toBool();
    t.Copie = rs->value(QStringLiteral("Copie")).toInt();
    // Print kinds are compared exactly, case included, so a stored " bolla " becomes "BOLLA" here;
    // CFP is upper-cased but keeps its spaces.
    t.TipoStampa = t.TipoStampa.trimmed().toUpper();
    t.CFP = t.CFP.toUpper();
    t.esiste = true;
    rs->mClose();
    return t;
}

QVariantMap RigaDocumento::record() const {
    QVariantMap r;
    // ID is not among the columns walked, so the record never carries the row's key; the overload
    // of comeValore follows from each member's type.
    perColonna([&](const char* colonna, auto membro) { r.insert(QLatin1String(colonna), comeValore(this->*membro)); });
    return r;
}

RigaDocumento RigaDocumento::daRecord(const QVariantMap& r) {
    RigaDocumento x;
    // A column absent from the record yields an invalid QVariant and so the member's empty value;
    // ID keeps its default even when the record holds one.
    perColonna([&](const char* colonna, auto membro) { daValore(r.value(QLatin1String(colonna)), x.*membro); });
    return x;
}

} // namespace documents
