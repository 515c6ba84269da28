#include "Contabilita/jobs/RiepilogoCommessa.h"

#include "Contabilita/jobs/Commessa.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"

#include <functional>

namespace jobs {

namespace {

QString s(const char* testo) {
    return QString::fromLatin1(testo);
}

Money soldi(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QDate data(const QVariant& v) {
    const QDate d = v.toDate();
    return d == Globale::Dt010180() ? QDate() : d;
}

QString dataBreve(const QDate& d) {
    return (d.isValid() ? d : Globale::Dt010180()).toString(QStringLiteral("dd/MM/yyyy"));
}

void perOgni(Mdb& db, const QString& sql, const QVariantList& parametri, const std::function<void(mRecordSet&)>& f) {
    auto rs = db.OpenRecordSet(sql, parametri, true);
    for (; !rs->Eof(); rs->MoveNext())
        f(*rs);
    rs->mClose();
}

class Raccolta {
public:
    Raccolta(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al)
        : ge_(ge), db_(db), numero_(numero),
          // Dates are stored as text, some with a time: the range ends before the day after `al`.
          dal_((dal.isValid() ? dal : Globale::Dt010180()).toString(Qt::ISODate)),
          dopo_((al.isValid() ? al.addDays(1) : QDate(9999, 12, 31)).toString(Qt::ISODate)) {}

    void pianificate(RiepilogoCommessa& r) {
        for (const RigaCommessa& p : leggeRighe(db_, numero_)) {
            RigaMovimento m;
            m.OrdArrUt = s("Previsione");
            m.Descrizione = p.Descrizione;
            m.CodiceRiga = p.CodiceRiga;
            m.um = p.um;
            m.Quantita = p.Quantita;
            m.Costo = p.Prezzo;
            m.Importo = p.importo();
            m.Posi = p.Posi;
            r.righe.push_back(m);
            r.totali.Previsione += m.Importo;
            ordini(r, p.Posi);
            movimenti(r, p.Posi, s("C"), r.totali.Arrivato, false);
            movimenti(r, p.Posi, s("S"), r.totali.Utilizzato, false);
            RigaMovimento sep;
            sep.OrdArrUt = QString(12, u'-');
            sep.Descrizione = QString(99, u'-');
            sep.CodiceRiga = QString(18, u'-');
            r.righe.push_back(sep);
        }
    }

    void fuoriPreventivo(RiepilogoCommessa& r) {
        movimenti(r, kPosiFuoriPreventivo, s("C"), r.totali.Arrivato, true);
        movimenti(r, kPosiFuoriPreventivo, s("S"), r.totali.Utilizzato, true);
    }

    void contabili(RiepilogoCommessa& r, ModoContabile modo) {
        if (modo == ModoContabile::PerSezione) {
            movimentiContabili(
                r, s(" AND m.ImpoDare <> 0"), {},
                s("             ====== IMPORTI 'DARE' REGISTRATI IN CONTABILITA' ======"),
                [](const Money& d, const Money&) { return d; }, r.totali.Dare);
            movimentiContabili(
                r, s(" AND m.ImpoAvere <> 0"), {},
                s("             ====== IMPORTI 'AVERE' REGISTRATI IN CONTABILITA' ======"),
                [](const Money&, const Money& a) { return a; }, r.totali.Avere);
            return;
        }
        const auto somma = [](const Money& d, const Money& a) { return d + a; };
        const QString fattura = s(" AND IFNULL(a.Riva, '') <> '' AND m.TIPORIGA = 5 AND m.CFP = ?");
        movimentiContabili(r, fattura, {s("C")}, {}, somma, r.totali.FattVend);
        movimentiContabili(r, fattura, {s("F")}, {}, somma, r.totali.FattAcq);
        movimentiContabili(
            r, s(" AND m.TIPORIGA = 0 AND m.ImpoDare <> 0"), {}, {}, [](const Money& d, const Money&) { return d; },
            r.totali.Dare);
        movimentiContabili(
            r, s(" AND m.TIPORIGA = 0 AND m.ImpoAvere <> 0"), {}, {}, [](const Money&, const Money& a) { return a; },
            r.totali.Avere);
    }

private:
    QString descrizioneConto(const QVariant& cod, const QVariant& cfp) {
        return testo(
            ge_.RicTabN(db_, s("ContiClientiFornitori"), s("Cod"), testo(cod), s("Descrizione"), s("CFP"), testo(cfp)));
    }

    void ordini(RiepilogoCommessa& r, qint32 posi) {
        perOgni(db_,
                s("SELECT r.NumDoc, r.Posi, r.Dt, r.CodiceRiga, r.Quantita, r.Prezzo, r.DataConsPrev, o.CliFor "
                  "FROM OrdiniFor_r r LEFT JOIN OrdiniFor o ON o.NumDoc = r.NumDoc AND o.TipoDoc = r.TipoDoc "
                  "WHERE r.Commessa = ? AND r.PosiCommessa = ? ORDER BY r.Dt, r.num"),
                {numero_, posi}, [&](mRecordSet& rs) {
                    RigaMovimento m;
                    m.OrdArrUt = s("Ordine ");
                    m.NumDoc = rs.value(s("NumDoc")).toInt();
                    m.Dt = data(rs.value(s("Dt")));
                    m.Descrizione =
                        s("n.ord.") + QString::number(m.NumDoc) + s(" del ") + dataBreve(m.Dt) + s(" dt.cons.prev.") +
                        dataBreve(data(rs.value(s("DataConsPrev")))) + u' ' +
                        testo(ge_.RicTabN(db_, s("Fornitori"), s("Cod"), testo(rs.value(s("CliFor"))), s("RagSoc1")));
                    m.CodiceRiga = testo(rs.value(s("CodiceRiga")));
                    m.Quantita = soldi(rs.value(s("Quantita")));
                    m.Costo = soldi(rs.value(s("Prezzo")));
                    m.Importo = m.Quantita.times(m.Costo);
                    m.Posi = rs.value(s("Posi")).toInt();
                    r.righe.push_back(m);
                    r.totali.Ordinato += m.Importo;
                });
    }

    void movimenti(RiepilogoCommessa& r, qint32 posi, const QString& cs, Money& totale, bool fuori) {
        bool intestato = false;
        perOgni(db_,
                s("SELECT * FROM FattureCli_r WHERE Commessa = ? AND PosiCommessa = ? AND CS = ? AND Dt >= ? AND "
                  "Dt < ? ORDER BY Dt, ID"),
                {numero_, posi, cs, dal_, dopo_}, [&](mRecordSet& rs) {
                    const bool arrivo = cs == u"C";
                    if (fuori && !intestato) {
                        RigaMovimento h;
                        h.Descrizione =
                            QString(18, u' ') + (arrivo ? s("======== ARRIVATO FUORI PREVENTIVO ========")
                                                        : s("======== UTILIZATO FUORI PREVENTIVO ========"));
                        r.righe.push_back(h);
                        intestato = true;
                    }
                    RigaMovimento m;
                    m.OrdArrUt = arrivo ? s("Arrivato") : s("Utilizzato");
                    m.TipoDoc = testo(rs.value(s("TipoDoc")));
                    m.NumDoc = rs.value(s("NumDoc")).toInt();
                    m.Anno = rs.value(s("Anno")).toInt();
                    m.Dt = data(rs.value(s("Dt")));
                    m.Posi = rs.value(s("Posi")).toInt();
                    m.CS = testo(rs.value(s("CS")));
                    m.CodiceRiga = testo(rs.value(s("CodiceRiga")));
                    m.Quantita = soldi(rs.value(s("Quantita")));
                    m.Importo = soldi(rs.value(s("Importo")));
                    m.Costo = m.Quantita.isZero() ? Money() : m.Importo.dividedBy(m.Quantita);
                    QString riferimento = s("tipo/doc.") + m.TipoDoc + u'/' + QString::number(m.NumDoc) + s(" del ") +
                                          dataBreve(m.Dt) + u' ';
                    if (const QString ddt = testo(rs.value(s("NumDocCarico"))); arrivo && !ddt.isEmpty())
                        riferimento += s(" ddt ") + ddt + u' ';
                    riferimento += descrizioneConto(rs.value(s("CliFor")), rs.value(s("CFP")));
                    const QString descrizione = testo(rs.value(s("Descrizione")));
                    if (fuori) {
                        m.Descrizione = descrizione + s("\r\n") + riferimento;
                        m.um = testo(rs.value(s("UM")));
                    } else {
                        m.Descrizione = riferimento;
                        m.Descrizione2 = descrizione;
                    }
                    r.righe.push_back(m);
                    totale += m.Importo;
                });
    }

    void movimentiContabili(RiepilogoCommessa& r, const QString& condizione, const QVariantList& valori,
                            const QString& intestazione,
                            const std::function<Money(const Money&, const Money&)>& importo, Money& totale) {
        QVariantList parametri{numero_, dal_, dopo_};
        parametri += valori;
        bool intestato = false;
        perOgni(db_,
                s("SELECT m.NumDoc, m.Anno, m.Posi, m.Descrizione, m.ImpoDare, m.ImpoAvere, m.Causale, m.Conto, "
                  "m.CFP, m.ContoControp, m.CFPControp, a.NProt, a.Riva, a.Dt AS DtArticolo FROM Movimenti m LEFT "
                  "JOIN Articoli a ON m.NumDoc = a.NumDoc AND m.Anno = a.Anno WHERE m.Commessa = ? AND a.Dt >= ? "
                  "AND a.Dt < ?") +
                    condizione + s(" ORDER BY a.Dt, a.NProt, m.Anno, m.NumDoc, m.Posi"),
                parametri, [&](mRecordSet& rs) {
                    if (!intestazione.isEmpty() && !intestato) {
                        RigaMovimento h;
                        h.Descrizione = intestazione;
                        r.righe.push_back(h);
                        intestato = true;
                    }
                    RigaMovimento m;
                    m.OrdArrUt = testo(rs.value(s("Conto")));
                    m.Descrizione = descrizioneContabile(rs);
                    m.Importo = importo(soldi(rs.value(s("ImpoDare"))), soldi(rs.value(s("ImpoAvere"))));
                    m.Dt = data(rs.value(s("DtArticolo")));
                    m.NumDoc = rs.value(s("NumDoc")).toInt();
                    m.Anno = rs.value(s("Anno")).toInt();
                    m.Posi = rs.value(s("Posi")).toInt();
                    r.righe.push_back(m);
                    totale += m.Importo;
                });
    }

    // Three lines: the causal (or, in a VAT registration, the counterpart account), the row's account, and the
    // row's own text with the entry's protocol, number and date.
    QString descrizioneContabile(mRecordSet& rs) {
        const QString riva = testo(rs.value(s("Riva")));
        const QString causale = testo(rs.value(s("Causale")));
        const QString prima =
            riva.isEmpty() ? causale + u' ' + testo(ge_.RicTabN(db_, s("Causali"), s("Cod"), causale, s("Descrizione")))
                           : descrizioneConto(rs.value(s("ContoControp")), rs.value(s("CFPControp")));
        QString terza = testo(rs.value(s("Descrizione")));
        if (!riva.isEmpty())
            terza += s(" prot.") + QString::number(rs.value(s("NProt")).toInt());
        terza += s(" art.") + QString::number(rs.value(s("NumDoc")).toInt()) + s(" del ") +
                 dataBreve(data(rs.value(s("DtArticolo")))) + s(" (") + QString::number(rs.value(s("Anno")).toInt()) +
                 u')';
        return prima + s("\r\n") + descrizioneConto(rs.value(s("Conto")), rs.value(s("CFP"))) + s("\r\n") + terza;
    }

    Globale& ge_;
    Mdb& db_;
    qint32 numero_;
    QString dal_, dopo_;
};

} // namespace

ModoContabile modoContabile(Globale& ge) {
    return paymentterms::NumeroIniziale(ge.readinifile(s("config"), s("CommesseVecchioSistema"), ge.dbx)) != 0
               ? ModoContabile::PerSezione
               : ModoContabile::PerTipo;
}

RiepilogoCommessa riepilogoCommessa(Globale& ge, Mdb& db, qint32 numero, const QDate& dal, const QDate& al,
                                    ModoContabile modo) {
    RiepilogoCommessa r;
    if (numero == 0)
        return r;
    Raccolta raccolta(ge, db, numero, dal, al);
    raccolta.pianificate(r);
    raccolta.fuoriPreventivo(r);
    raccolta.contabili(r, modo);
    return r;
}

std::vector<RigaFatturata> righeFatturate(Mdb& db, qint32 numero) {
    std::vector<RigaFatturata> out;
    perOgni(db,
            s("SELECT TipoDoc, NumDoc, CliFor, Dt, Descrizione, Quantita, Importo FROM FattureCli_r WHERE Commessa = "
              "? AND PosiCommessa = ? ORDER BY Dt, ID"),
            {numero, kPosiFatturazione}, [&](mRecordSet& rs) {
                out.push_back({testo(rs.value(s("TipoDoc"))), rs.value(s("NumDoc")).toInt(),
                               testo(rs.value(s("CliFor"))), data(rs.value(s("Dt"))), testo(rs.value(s("Descrizione"))),
                               soldi(rs.value(s("Quantita"))), soldi(rs.value(s("Importo")))});
            });
    return out;
}

} // namespace jobs
