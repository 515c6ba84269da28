#include "Contabilita/journal/StampaGiornale.h"

#include "Contabilita/shell/EuroLire.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Dialogs.h"

namespace journal {

namespace {

const QString RigaDare = QStringLiteral("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ "
                                        "ççççççççççççççç");
const QString RigaAvere =
    QStringLiteral("§§§§§§§§§§§§§§§§§§§§§§§§§§§§§§ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ ") +
    QString(17, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç");
const QString RigaTotali = QString(78, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç ççççççççççççççç");
const QString TestataArticolo = QStringLiteral("$$$$$$$$$$$$$                  $$$$$$$$ $$$$$$$$$$$$$$$$$$$$$");
const QString CompattaDare = QStringLiteral("$$$$$$$$ $$$$$$ ") + QString(87, QLatin1Char('$')) +
                             QStringLiteral(" ççççççççççççççç") + QString(9, QLatin1Char(' '));
const QString CompattaAvere = QStringLiteral("$$$$$$$$ $$$$$$ ") + QString(87, QLatin1Char('$')) +
                              QString(10, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç");
const QString CompattaTotali = QString(96, QLatin1Char(' ')) + QStringLiteral("ççççççççççççççç ççççççççççççççç");

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}

QVariant dataSql(const QDate& d) {
    return d.isValid() ? d : Globale::Dt010180();
}

} // namespace

StampaGiornale::StampaGiornale(Globale& ge, Mdb& db) : ge_(ge), db_(db) {}

QDate StampaGiornale::UltimaDataLibro() {
    const QDate d = ge_.UltimoValore(db_, QStringLiteral("UltimaDataLibro"), QStringLiteral("dt")).toDate();
    return d.isValid() && d != Globale::Dt010180() ? d : QDate();
}

OpzioniGiornale StampaGiornale::Proposta(int anno) {
    OpzioniGiornale o;
    o.Anno = o.AnnoPagine = anno;
    o.DaArticolo =
        ge_.PrimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("NumDoc"), QStringLiteral("Anno"), anno)
            .toInt();
    const QDate ultima = UltimaDataLibro();
    o.DaDt = ultima.isValid()
                 ? ultima.addDays(1)
                 : ge_.PrimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno)
                       .toDate();
    o.AaDt =
        ge_.UltimoValore(db_, QStringLiteral("Articoli"), QStringLiteral("Dt"), QStringLiteral("Anno"), anno).toDate();
    return o;
}

Esito StampaGiornale::ControllaDefinitiva(const OpzioniGiornale& o) {
    const QDate ultima = UltimaDataLibro();
    if (!o.AaDt.isValid() || (o.DaDt.isValid() && o.AaDt < o.DaDt))
        return Rifiuto{QStringLiteral("periodo di stampa non valido: la stampa non può essere definitiva")};
    if (ultima.isValid() && o.AaDt <= ultima)
        return Rifiuto{QStringLiteral("il giornale è già stampato in definitivo fino al ") +
                       ultima.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(": la data di fine stampa non può essere precedente")};
    if (ultima.isValid() && o.DaDt != ultima.addDays(1))
        return Rifiuto{QStringLiteral("la stampa definitiva deve iniziare dal ") +
                       ultima.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))};
    return {};
}

Esito StampaGiornale::RegistraDefinitiva(const OpzioniGiornale& o) {
    corvasto::ScopedTransaction tx(*db_.engine());
    // Checked again inside the transaction: another workstation may have made its final print meanwhile.
    if (Esito e = ControllaDefinitiva(o))
        return e;
    db_.Execute(QStringLiteral("DELETE FROM UltimaDataLibro"));
    db_.Execute(QStringLiteral("INSERT INTO UltimaDataLibro (dt) VALUES (?)"), {o.AaDt});
    tx.commit();
    return {};
}

QString StampaGiornale::figura(const QString& f) const {
    return EuroLire::FormatoEuroLire(ge_, f);
}

void StampaGiornale::intestaPagina(Mpu& st, const OpzioniGiornale& o, int& pagina) {
    if (st.SuVideo())
        return;
    if (st.Y() != 0) {
        if (st.Y() < st.ScaleHeight() - 12)
            return;
        st.NewPage();
    }
    if (o.Intesto) {
        auto ini = [&](const char* k) {
            return ge_.readinifile(QStringLiteral("config"), QString::fromLatin1(k), ge_.dbx);
        };
        st.LpFont(12);
        st.MPUVP(ini("RagSoc1") + QLatin1Char(' ') + ini("RagSoc2"));
        st.MPUVP(ini("Indirizzo") + QLatin1Char(' ') + ini("Localita"));
        st.MPUVP(QStringLiteral("Partita IVA ") + ini("Piva") + QStringLiteral(" Codice fiscale ") + ini("CodFisc"));
        st.LpFont(10);
        st.ValoreCampo(1, QString::number(o.AnnoPagine));
        st.ValoreCampo(2, QString::number(pagina));
        st.MPUVP(QStringLiteral("                       LIBRO GIORNALE                  Anno/pag. $$$$/$$$$$$"));
        st.MPUVP(QString());
        ++pagina;
    } else {
        st.LpFont(17);
        for (int i = 0; i < 8; ++i)
            st.MPUVP(QString());
    }
    st.LpFont(17);
    st.ValoreCampo(1, data(o.DaDt));
    st.ValoreCampo(2, data(o.AaDt));
    if (o.StampaCompatta) {
        st.MPUVP(QStringLiteral("giornale per data  dal $$$$$$$$ al $$$$$$$$"));
        st.MPUVP(QStringLiteral("DATA REG.CONTO  DESCRIZ.CONTO / CAUSALE / DESCRIZ. MOVIMENTO                        "
                                "                           DARE       AVERE "));
        return;
    }
    st.MPUVP(QString(109, QLatin1Char('=')));
    st.MPUVP(QStringLiteral("                                        Giornale contabilità dal $$$$$$$$ al $$$$$$$$"));
    st.MPUVP(QString(109, QLatin1Char('-')));
    st.MPUVP(QStringLiteral("                                Data                                                    "
                            "Dare           Avere"));
    st.MPUVP(QString(109, QLatin1Char('-')));
}

TotaliGiornale StampaGiornale::StampaTradizionale(Mpu& st, const OpzioniGiornale& o) {
    if (st.SuVideo())
        platform::dialogs().message(
            QStringLiteral("la stampa su 'video' del giornale non è formattata e serve solo per controllo."),
            ge_.captionPrincipale());
    const QString rigaDare = figura(RigaDare), rigaAvere = figura(RigaAvere), rigaTotali = figura(RigaTotali);
    const QString compDare = figura(CompattaDare), compAvere = figura(CompattaAvere),
                  compTotali = figura(CompattaTotali);

    st.setNumerazionePagine(false);
    st.setMargineInferiore(0);
    st.Apri(0, 0);
    TotaliGiornale t;
    int pagina = o.DaPag;
    QDate dataPrec = Globale::Dt010180();
    st.PdfIndice(QStringLiteral("Date registrazione"), true);

    // One pass over the lines of the period, in print order: an entry is the run of rows of one number.
    auto righe = db_.OpenRecordSet(
        QStringLiteral("SELECT a.NumDoc AS NumDoc, a.Dt AS Dt, a.NProt AS NProt, m.Causale AS Causale, m.CFP AS CFP, "
                       "m.Conto AS Conto, m.Descrizione AS Descrizione, m.ImpoDare AS ImpoDare, m.ImpoAvere AS "
                       "ImpoAvere, m.Posi AS Posi FROM Articoli a LEFT JOIN Movimenti m ON m.Anno = a.Anno AND "
                       "m.NumDoc = a.NumDoc WHERE a.Anno = ? AND a.Dt >= ? AND a.Dt <= ? AND a.NumDoc >= ? ORDER BY "
                       "a.Dt, ") +
            (o.PerArticolo ? QStringLiteral("a.NumDoc") : QStringLiteral("a.Riva DESC, a.NumDoc")) +
            QStringLiteral(", m.Posi"),
        QVariantList{o.Anno, dataSql(o.DaDt), dataSql(o.AaDt), o.DaArticolo}, true);
    QHash<QString, QString> causali, conti; // descriptions, read once per print
    auto descrCausale = [&](const QString& cod) {
        auto it = causali.find(cod);
        if (it == causali.end())
            it = causali.insert(cod, ge_.RicTabN(db_, QStringLiteral("Causali"), QStringLiteral("Cod"), cod,
                                                 QStringLiteral("Descrizione"))
                                         .toString());
        return *it;
    };
    auto descrConto = [&](const QString& cfp, const QString& cod) {
        const QString k = cfp + QLatin1Char('|') + cod;
        auto it = conti.find(k);
        if (it == conti.end())
            it = conti.insert(k, ge_.RicTabN(db_, QStringLiteral("ContiClientiFornitori"), QStringLiteral("Cod"), cod,
                                             QStringLiteral("Descrizione"), QStringLiteral("CFP"), cfp)
                                     .toString());
        return *it;
    };

    struct Linea {
        QString causale, cfp, conto, descrizione;
        Money dare, avere;
    };
    std::vector<Linea> linee;
    while (!righe->Eof()) {
        const qint32 numDoc = righe->value(QStringLiteral("NumDoc")).toInt();
        const QDate dt = righe->value(QStringLiteral("Dt")).toDate();
        const qint32 nProt = righe->value(QStringLiteral("NProt")).toInt();
        linee.clear();
        bool provvisoria = false;
        for (; !righe->Eof() && righe->value(QStringLiteral("NumDoc")).toInt() == numDoc; righe->MoveNext()) {
            if (righe->value(QStringLiteral("Posi")).isNull())
                continue; // an entry without lines
            Linea l{righe->value(QStringLiteral("Causale")).toString(),
                    righe->value(QStringLiteral("CFP")).toString(),
                    righe->value(QStringLiteral("Conto")).toString(),
                    righe->value(QStringLiteral("Descrizione")).toString(),
                    righe->value(QStringLiteral("ImpoDare")).value<Money>(),
                    righe->value(QStringLiteral("ImpoAvere")).value<Money>()};
            provvisoria = provvisoria || l.causale.compare(QStringLiteral("APEX"), Qt::CaseInsensitive) == 0;
            linee.push_back(std::move(l));
        }
        if (provvisoria)
            continue;
        ++t.Articoli;
        if (dt != dataPrec) {
            st.PdfIndice(dt.toString(QStringLiteral("dd/MM/yyyy")));
            dataPrec = dt;
        }
        intestaPagina(st, o, pagina);
        if (o.StampaCompatta) {
            if (o.StampaNArticolo) {
                st.ValoreCampo(1, numDoc);
                st.MPUVP(QStringLiteral("art. #####,"));
            } else {
                st.MPUVP(QString());
            }
        } else {
            st.ValoreCampo(1, o.StampaNArticolo ? QStringLiteral("n.art.") + QString::number(numDoc) : QString());
            st.ValoreCampo(2, data(dt));
            st.ValoreCampo(3, nProt != 0 ? QStringLiteral("n.protocollo Iva ") + QString::number(nProt) : QString());
            st.MPUVP(TestataArticolo);
        }
        QString causalePrec, descrPrec;
        for (const Linea& l : linee) {
            t.Dare += l.dare;
            t.Avere += l.avere;
            const QVariant importo = QVariant::fromValue(l.dare.isZero() ? l.avere : l.dare);
            if (o.StampaCompatta) {
                intestaPagina(st, o, pagina);
                st.ValoreCampo(1, data(dt));
                st.ValoreCampo(2, l.conto);
                st.ValoreCampo(3, descrConto(l.cfp, l.conto) + QLatin1Char('/') + descrCausale(l.causale) +
                                      QLatin1Char('/') + l.descrizione +
                                      (nProt != 0 ? QStringLiteral("/prot ") + QString::number(nProt) : QString()));
                st.ValoreCampo(4, importo);
                st.MPUVP(l.dare.isZero() ? compAvere : compDare);
                continue;
            }
            if (!l.causale.startsWith(QLatin1Char('2')) && !l.causale.startsWith(QLatin1Char('3')) &&
                l.causale != causalePrec) {
                intestaPagina(st, o, pagina);
                st.MPUVP(l.causale + QLatin1Char(' ') + descrCausale(l.causale));
            }
            causalePrec = l.causale;
            intestaPagina(st, o, pagina);
            st.ValoreCampo(1, l.descrizione != descrPrec ? l.descrizione : QString(), true);
            descrPrec = l.descrizione;
            st.ValoreCampo(2, l.conto + QLatin1Char(' ') + descrConto(l.cfp, l.conto));
            st.ValoreCampo(3, importo);
            st.MPUVPmemo(l.dare.isZero() ? rigaAvere : rigaDare);
        }
        if (!o.StampaCompatta) {
            intestaPagina(st, o, pagina);
            st.MPUVP(QString(110, QLatin1Char('-')));
        }
    }
    righe->mClose();

    intestaPagina(st, o, pagina);
    st.ValoreCampo(1, QVariant::fromValue(t.Dare));
    st.ValoreCampo(2, QVariant::fromValue(t.Avere));
    st.MPUVP(o.StampaCompatta ? compTotali : rigaTotali);
    if (!o.StampaCompatta)
        st.MPUVP(QString(110, QLatin1Char('=')));
    st.EndDoc();
    t.Pagine = pagina;
    return t;
}

} // namespace journal
