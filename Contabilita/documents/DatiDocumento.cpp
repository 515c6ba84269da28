// The records of a document: its type, its rows as records and back.
#include "Contabilita/documents/Documento.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"

#include <QRegularExpression>

namespace documents {

namespace {

QString testo(const QVariantMap& r, const char* campo) {
    return r.value(QLatin1String(campo)).toString();
}
Money importo(const QVariantMap& r, const char* campo) {
    return brelano::comeImporto(r.value(QLatin1String(campo))).value_or(Money());
}
qint32 intero(const QVariantMap& r, const char* campo) {
    return r.value(QLatin1String(campo)).toInt();
}
bool flag(const QVariantMap& r, const char* campo) {
    return r.value(QLatin1String(campo)).toBool();
}
// A missing or invalid date reads as the empty date; a stored time of day is dropped.
QDate data(const QVariantMap& r, const char* campo) {
    const QVariant v = r.value(QLatin1String(campo));
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d : Globale::Dt010180();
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
    auto s = [&](const char* campo) { return rs->value(QLatin1String(campo)).toString(); };
    auto b = [&](const char* campo) { return rs->value(QLatin1String(campo)).toBool(); };
    t.esiste = true;
    t.Cod = s("Cod");
    t.Descrizione = s("Descrizione");
    t.Tipo = s("Tipo");
    t.TipoStampa = s("TipoStampa").trimmed().toUpper();
    t.CFP = s("CFP").toUpper();
    t.TipoDefault = b("TipoDefault");
    t.PrezziIvati = b("PrezziIvati");
    t.Fatturo = b("Fatturo");
    t.TracciatoPersonal = b("TracciatoPersonal");
    t.CodIva = s("CodIva");
    t.Conto = s("Conto");
    t.Riva = s("Riva");
    t.Aspetto = s("Aspetto");
    t.Porto = s("Porto");
    t.CodiceCausaleTrasporto = s("CodiceCausaleTrasporto");
    t.Trasporto = s("Trasporto");
    t.Copie = rs->value(QStringLiteral("Copie")).toInt();
    t.Campo1 = s("Campo1");
    t.Campo2 = s("Campo2");
    t.Modulo = s("Modulo");
    t.CausaleMag = s("CausaleMag");
    t.Mag = s("Mag");
    t.TipoDocScaricoDB = s("TipoDocScaricoDB");
    t.mfTipo = s("mfTipo");
    rs->mClose();
    return t;
}

QVariantMap RigaDocumento::record() const {
    auto m = [](Money v) { return QVariant::fromValue(v); };
    return {
        {QStringLiteral("NumDoc"), NumDoc},
        {QStringLiteral("TipoDoc"), TipoDoc},
        {QStringLiteral("Anno"), Anno},
        {QStringLiteral("Posi"), Posi},
        {QStringLiteral("Dt"), Dt},
        {QStringLiteral("CliFor"), CliFor},
        {QStringLiteral("CFP"), CFP},
        {QStringLiteral("CausaleMag"), CausaleMag},
        {QStringLiteral("CS"), CS},
        {QStringLiteral("Mag"), Mag},
        {QStringLiteral("NumDocCarico"), NumDocCarico},
        {QStringLiteral("DtDocCarico"), DtDocCarico},
        {QStringLiteral("CodiceRiga"), CodiceRiga},
        {QStringLiteral("CodPrCli"), CodPrCli},
        {QStringLiteral("Descrizione"), Descrizione},
        {QStringLiteral("UM"), UM},
        {QStringLiteral("Quantita"), m(Quantita)},
        {QStringLiteral("Prezzo"), m(Prezzo)},
        {QStringLiteral("Sc1"), m(Sc1)},
        {QStringLiteral("Sc2"), m(Sc2)},
        {QStringLiteral("Sc3"), m(Sc3)},
        {QStringLiteral("Importo"), m(Importo)},
        {QStringLiteral("Costo"), m(Costo)},
        {QStringLiteral("Prov"), m(Prov)},
        {QStringLiteral("CodIva"), CodIva},
        {QStringLiteral("Conto"), Conto},
        {QStringLiteral("Omaggio"), Omaggio},
        {QStringLiteral("Campo1"), m(Campo1)},
        {QStringLiteral("Campo2"), m(Campo2)},
        {QStringLiteral("QuantitaA"), m(QuantitaA)},
        {QStringLiteral("PrezzoA"), m(PrezzoA)},
        {QStringLiteral("Lotto"), Lotto},
        {QStringLiteral("DtScad"), DtScad},
        {QStringLiteral("NL1"), NL1},
        {QStringLiteral("NL2"), NL2},
        {QStringLiteral("NL3"), NL3},
        {QStringLiteral("Progr"), Progr},
        {QStringLiteral("Scaricato"), Scaricato},
        {QStringLiteral("Ordine"), Ordine},
        {QStringLiteral("PosiOrdine"), PosiOrdine},
        {QStringLiteral("OrdineSaldato"), OrdineSaldato},
        {QStringLiteral("Commessa"), Commessa},
        {QStringLiteral("PosiCommessa"), PosiCommessa},
        {QStringLiteral("Ut"), Ut},
        {QStringLiteral("Cliente"), Cliente},
        {QStringLiteral("Matricola"), Matricola},
    };
}

RigaDocumento RigaDocumento::daRecord(const QVariantMap& r) {
    RigaDocumento x;
    x.NumDoc = intero(r, "NumDoc");
    x.TipoDoc = testo(r, "TipoDoc");
    x.Anno = intero(r, "Anno");
    x.Posi = intero(r, "Posi");
    x.Dt = data(r, "Dt");
    x.CliFor = testo(r, "CliFor");
    x.CFP = testo(r, "CFP");
    x.CausaleMag = testo(r, "CausaleMag");
    x.CS = testo(r, "CS");
    x.Mag = testo(r, "Mag");
    x.NumDocCarico = testo(r, "NumDocCarico");
    x.DtDocCarico = data(r, "DtDocCarico");
    x.CodiceRiga = testo(r, "CodiceRiga");
    x.CodPrCli = testo(r, "CodPrCli");
    x.Descrizione = testo(r, "Descrizione");
    x.UM = testo(r, "UM");
    x.Quantita = importo(r, "Quantita");
    x.Prezzo = importo(r, "Prezzo");
    x.Sc1 = importo(r, "Sc1");
    x.Sc2 = importo(r, "Sc2");
    x.Sc3 = importo(r, "Sc3");
    x.Importo = importo(r, "Importo");
    x.Costo = importo(r, "Costo");
    x.Prov = importo(r, "Prov");
    x.CodIva = testo(r, "CodIva");
    x.Conto = testo(r, "Conto");
    x.Omaggio = flag(r, "Omaggio");
    x.Campo1 = importo(r, "Campo1");
    x.Campo2 = importo(r, "Campo2");
    x.QuantitaA = importo(r, "QuantitaA");
    x.PrezzoA = importo(r, "PrezzoA");
    x.Lotto = testo(r, "Lotto");
    x.DtScad = data(r, "DtScad");
    x.NL1 = intero(r, "NL1");
    x.NL2 = intero(r, "NL2");
    x.NL3 = intero(r, "NL3");
    x.Progr = intero(r, "Progr");
    x.Scaricato = flag(r, "Scaricato");
    x.Ordine = intero(r, "Ordine");
    x.PosiOrdine = intero(r, "PosiOrdine");
    x.OrdineSaldato = flag(r, "OrdineSaldato");
    x.Commessa = intero(r, "Commessa");
    x.PosiCommessa = intero(r, "PosiCommessa");
    x.Ut = flag(r, "Ut");
    x.Cliente = intero(r, "Cliente");
    x.Matricola = testo(r, "Matricola");
    return x;
}

} // namespace documents
