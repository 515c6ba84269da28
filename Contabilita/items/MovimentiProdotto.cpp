#include "Contabilita/items/MovimentiProdotto.h"

#include "Contabilita/items/Magazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/TextPicture.h"

#include <QVariantMap>

namespace items {

namespace {

// A history longer than this is cut in limited mode, after the rows up to position kUltimaPosizione.
constexpr int kMassimoRighe = 100;
constexpr int kUltimaPosizione = 80;

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

Money soldi(const QVariant& v) {
    return v.value<Money>();
}

bool carico(const QVariantMap& r) {
    return r.value(QStringLiteral("CS")).toString().compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0;
}

std::vector<QVariantMap> leggeRighe(Mdb& db, const QString& sql, const QVariantList& parametri) {
    std::vector<QVariantMap> righe;
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        QVariantMap r;
        for (int i = 0; i < rs->mFields().Count(); ++i)
            r.insert(rs->mFields().Item(i).Name(), rs->mFields().Item(i).Value());
        righe.push_back(std::move(r));
    }
    rs->mClose();
    return righe;
}

// The line of a document row, with the fields every list takes from it.
RigaMovimento rigaDocumento(Mdb& db, const QVariantMap& r) {
    RigaMovimento m;
    m.Descrizione = DescriveMovimento(db, r);
    m.Descrizione2 = r.value(QStringLiteral("Descrizione")).toString();
    m.Dt = dataDi(r.value(QStringLiteral("Dt")));
    m.TipoDoc = r.value(QStringLiteral("TipoDoc")).toString();
    m.NumDoc = r.value(QStringLiteral("NumDoc")).toInt();
    m.Anno = r.value(QStringLiteral("Anno")).toInt();
    m.Posi = r.value(QStringLiteral("Posi")).toInt();
    m.Mag = r.value(QStringLiteral("Mag")).toString();
    return m;
}

Money prezzoScontato(const QVariantMap& r) {
    return PrezzoScontato(soldi(r.value(QStringLiteral("Prezzo"))), soldi(r.value(QStringLiteral("Sc1"))),
                          soldi(r.value(QStringLiteral("Sc2"))), soldi(r.value(QStringLiteral("Sc3"))));
}

QString sorgenteStorico(const QString& terza, const QString& condizione) {
    return QStringLiteral("SELECT num, descrizione AS descrizione_movimento, mag, dt AS data, tipodoc AS tipo, "
                          "numdoc AS Ndoc, q1 AS carichi, q2 AS scarichi, q3 AS %1, prezzo, "
                          "descrizione2 AS descrizione_sul_documento, anno FROM tmpmovmag%2")
        .arg(terza, condizione);
}

// One line of a text picture filled with the values given, from position 1 on.
QString riga(const QString& figura, const QVariantList& valori) {
    tamrisk::FieldValues v;
    for (int i = 0; i < valori.size(); ++i)
        v.set(i + 1, valori[i]);
    return tamrisk::formatPicture(figura, v);
}

} // namespace

QString AvvisoMovimentiSuccessivi() {
    const QString crLf = QStringLiteral("\r\n");
    return crLf + QStringLiteral("      premere bottone REFRESH") + crLf +
           QStringLiteral("      per vedere tutti i   ") + crLf + QStringLiteral("      movimenti successivi   ") +
           crLf;
}

std::vector<RigaMovimento> StoricoMovimenti(Mdb& ditta, const FiltroMovimenti& f) {
    QString sql = QStringLiteral("SELECT * FROM FattureCli_r WHERE CodiceRiga = ? AND (CS = 'C' OR CS = 'S') "
                                 "AND Anno = ? AND CodiceRiga <> ''");
    QVariantList parametri{f.CodiceRiga, f.Anno};
    if (!f.SoloMag.isEmpty()) {
        sql += QStringLiteral(" AND Mag = ?");
        parametri << f.SoloMag;
    }
    if (!f.TipoDoc.isEmpty()) {
        sql += QStringLiteral(" AND TipoDoc = ?");
        parametri << f.TipoDoc;
    }
    sql += QStringLiteral(" ORDER BY CodiceRiga, Dt, TipoDoc, NumDoc, Posi, ID");
    // Whether there are more than kMassimoRighe rows is all the limited mode needs to know of the rest.
    if (f.Limitato)
        sql += QStringLiteral(" LIMIT ") + QString::number(kMassimoRighe + 1);
    const std::vector<QVariantMap> sorgente = leggeRighe(ditta, sql, parametri);
    const int totale = static_cast<int>(sorgente.size());

    std::vector<RigaMovimento> linee;
    Money caricatoPrima, scaricatoPrima, caricato, scaricato;
    bool inIntervallo = false;
    for (int i = 0; i < totale; ++i) {
        const QVariantMap& r = sorgente[size_t(i)];
        const QDate dt = dataDi(r.value(QStringLiteral("Dt")));
        const Money quantita = soldi(r.value(QStringLiteral("Quantita")));
        // A row with no date (or the empty date) lies neither before the range nor in it.
        const bool datata = dt.isValid() && dt != Globale::Dt010180();
        if (datata && dt < f.DaDt) {
            (carico(r) ? caricatoPrima : scaricatoPrima) += quantita;
        } else if (datata && dt <= f.AaDt) {
            if (!inIntervallo) {
                if (!caricatoPrima.isZero() || !scaricatoPrima.isZero()) {
                    RigaMovimento apertura;
                    apertura.Descrizione = QStringLiteral("Movimentazione prima del ") + data(f.DaDt);
                    apertura.Q1 = caricatoPrima;
                    apertura.Q2 = scaricatoPrima;
                    apertura.Q3 = caricatoPrima - scaricatoPrima;
                    apertura.Dt = f.DaDt;
                    apertura.TipoDoc = QStringLiteral("0");
                    linee.push_back(apertura);
                }
                caricato = caricatoPrima;
                scaricato = scaricatoPrima;
                inIntervallo = true;
            }
            RigaMovimento m = rigaDocumento(ditta, r);
            if (carico(r)) {
                caricato += quantita;
                m.Q1 = quantita;
            } else {
                scaricato += quantita;
                m.Q2 = quantita;
            }
            m.Q3 = caricato - scaricato;
            if (f.AnchePrezzi)
                m.Prezzo = prezzoScontato(r);
            linee.push_back(m);
        }
        if (f.Limitato && i + 1 < totale && i + 1 > kUltimaPosizione && totale > kMassimoRighe) {
            RigaMovimento avviso;
            avviso.Descrizione = AvvisoMovimentiSuccessivi();
            avviso.Dt = f.AaDt;
            linee.push_back(avviso);
            return linee;
        }
    }
    RigaMovimento totali;
    totali.Descrizione = QStringLiteral("totali");
    totali.Q1 = caricato;
    totali.Q2 = scaricato;
    totali.Q3 = caricato - scaricato;
    totali.Dt = f.AaDt;
    linee.push_back(totali);
    return linee;
}

std::vector<RigaMovimento> DocumentiSenzaMovimento(Mdb& ditta, const QString& codiceRiga) {
    const std::vector<QVariantMap> sorgente =
        leggeRighe(ditta,
                   QStringLiteral("SELECT * FROM FattureCli_r WHERE CodiceRiga = ? AND COALESCE(CS, '') = '' AND "
                                  "CodiceRiga <> '' ORDER BY CodiceRiga, Dt, TipoDoc, NumDoc, Posi, ID"),
                   {codiceRiga});
    std::vector<RigaMovimento> linee;
    for (const QVariantMap& r : sorgente) {
        RigaMovimento m = rigaDocumento(ditta, r);
        m.Q3 = soldi(r.value(QStringLiteral("Quantita")));
        m.Prezzo = prezzoScontato(r);
        linee.push_back(m);
    }
    return linee;
}

void ScriveMovimenti(Mdb& locale, const std::vector<RigaMovimento>& righe) {
    locale.Execute(QStringLiteral("DELETE FROM tmpmovmag"));
    qint32 num = 0;
    for (const RigaMovimento& r : righe)
        locale.Execute(QStringLiteral("INSERT INTO tmpmovmag (Num, Descrizione, Car_Scar, Q1, Q2, Q3, Prezzo, "
                                      "Descrizione2, Dt, TipoDoc, NumDoc, Anno, Posi, Mag) VALUES (?, ?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, ?, ?, ?)"),
                       {++num, r.Descrizione, r.Car_Scar, QVariant::fromValue(r.Q1), QVariant::fromValue(r.Q2),
                        QVariant::fromValue(r.Q3), QVariant::fromValue(r.Prezzo), r.Descrizione2,
                        r.Dt.isValid() ? r.Dt : QDate(1980, 1, 1), r.TipoDoc, r.NumDoc, r.Anno, r.Posi, r.Mag});
}

QString SorgenteStorico(bool perTipoDoc) {
    return sorgenteStorico(perTipoDoc ? QStringLiteral("somma") : QStringLiteral("esistenza"), QString());
}

QString SorgenteStoricoVuota() {
    return sorgenteStorico(QStringLiteral("esistenza"), QStringLiteral(" WHERE 1 = 2"));
}

QString SorgenteSenzaMovimento() {
    return QStringLiteral("SELECT num, descrizione AS documento, dt AS data, tipodoc AS tipo, numdoc AS Ndoc, "
                          "q3 AS quant, prezzo, descrizione2 AS descrizione_sul_documento, anno FROM tmpmovmag");
}

SorgenteGriglia SorgenteDdt(const QString& codiceRiga, bool ancheScaricati) {
    return {(ancheScaricati ? QStringLiteral("SELECT * FROM documenticaricati")
                            : QStringLiteral("SELECT * FROM documentidascaricare")) +
                QStringLiteral(" WHERE codiceriga = ? AND codiceriga <> '' ORDER BY datacar, TIPODOC, NUMDOC"),
            {codiceRiga}};
}

SorgenteGriglia SorgenteDettaglioDdt(const QVariant& progr) {
    return {QStringLiteral("SELECT dt AS Data, numdoc, CliFor, Descrizione, causalemag AS cau, quantita, "
                           "tipodoc AS tipo, anno FROM fatturecli_r WHERE PROGR = ? AND PROGR <> 0 AND cs = 'S' "
                           "ORDER BY dt, NUMDOC"),
            {progr.isNull() ? 0 : progr.toLongLong()}};
}

RigheSituazione SituazionePerMagazzini(Mdb& ditta, int anno, const QString& codiceRiga, bool nuovo,
                                       const Maschere& maschere) {
    RigheSituazione r;
    const QString testo25 = QString(25, QLatin1Char('$'));
    const QString quantita = maschere.Quantita + QLatin1Char(' ');
    Situazione s;
    Costi c;
    QString etichetta;
    if (!nuovo) {
        etichetta = QStringLiteral("esistenza");
        auto rs = ditta.OpenRecordSet(QStringLiteral("SELECT * FROM Magazzini ORDER BY Cod"), true);
        if (!rs->Eof()) {
            r.quantita << QStringLiteral("esistenza suddivisa per magazzini:");
            etichetta = QStringLiteral("esistenza totale");
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString mag = rs->value(QStringLiteral("Cod")).toString();
                const Situazione m = SituazioneMagazzinoProdotto(ditta, anno, mag).Calcola(codiceRiga);
                r.quantita << riga(quantita + testo25,
                                   {QVariant::fromValue(m.Esistenza),
                                    mag + QLatin1Char(' ') + rs->value(QStringLiteral("Descrizione")).toString()});
            }
            r.quantita << QString();
        }
        rs->mClose();
        s = SituazioneMagazzinoProdotto(ditta, anno).Calcola(codiceRiga);
        c = CostiProdotto(ditta, anno).Calcola(codiceRiga);
    }
    r.quantita << riga(quantita + testo25, {QVariant::fromValue(s.Esistenza), etichetta})
               << riga(quantita + QStringLiteral("ordinato forn.           "),
                       {QVariant::fromValue(s.OrdinatoFornitori)})
               << riga(quantita + QStringLiteral("impegn.cli/com.          "), {QVariant::fromValue(s.Impegnato)})
               << riga(quantita + QStringLiteral("disponibile              "), {QVariant::fromValue(s.Disponibile)})
               << riga(quantita + QStringLiteral("disponibile reale        "),
                       {QVariant::fromValue(s.DisponibileReale)})
               << QString();
    r.costi << riga(QStringLiteral("Costo Ultimo   ") + maschere.Prezzo, {QVariant::fromValue(c.CostoUltimo)})
            << riga(QStringLiteral("Costo Medio    ") + maschere.Prezzo, {QVariant::fromValue(c.CostoMedio)})
            << QString()
            // Eight places: the date goes in with a two-digit year.
            << riga(QStringLiteral("data ultimo carico $$$$$$$$ "),
                    {c.DataUltimoCarico.toString(QStringLiteral("dd/MM/yy"))});
    if (c.TipoDocUltimo && !c.TipoDocUltimo->isEmpty())
        r.costi << QStringLiteral("ultimo movimento ") + *c.TipoDocUltimo + QLatin1Char('-') +
                       QString::number(c.NumDocUltimo.value_or(0)) + QLatin1Char('-') +
                       QString::number(c.AnnoUltimo.value_or(0))
                << QStringLiteral("           (tipo-Ndoc-anno)");
    return r;
}

} // namespace items
