#include "Contabilita/ledgerprints/MovimentiPerConto.h"

#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledgerprints/CorniceStampa.h"
#include "Contabilita/shell/EuroLire.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/XlsCls.h"
#include "platform/WaitCursor.h"

namespace ledgerprints {

namespace {

QString s(const char* t) {
    return QString::fromUtf8(t);
}

QVariant m(Money v) {
    return QVariant::fromValue(v);
}

struct Lato {
    const char* tabella;
    const char* nome;
};

Lato lato(const QString& cfp) {
    if (cfp == u"C")
        return {"Clienti", "RagSoc1"};
    if (cfp == u"F")
        return {"Fornitori", "RagSoc1"};
    return {"Conti", "Descrizione"};
}

} // namespace

struct LettoreMovimenti::Conto {
    int anno;
    QString cod;
};

LettoreMovimenti::LettoreMovimenti(Globale& ge, Mdb& db, OpzioniMovimenti o) : ge_(ge), db_(db), o_(std::move(o)) {
    const Lato l = lato(o_.CFP);
    const QString nome = s("p.") + s(l.nome);
    QString sql = s("SELECT m.Anno AS Anno, p.Cod AS Cod FROM Movimenti m INNER JOIN ") + s(l.tabella) +
                  s(" p ON m.Conto = p.Cod WHERE m.CFP = ? AND p.Cod >= ? AND p.Cod <= ?");
    QVariantList p{o_.CFP, o_.DaConto, o_.AaConto};
    if (!o_.AnniPrec) {
        sql += s(" AND m.Anno = ?");
        p << o_.Anno;
    }
    sql += s(" GROUP BY m.Anno, p.Cod, ") + nome + s(" ORDER BY ") + (o_.PerDescrizione ? nome : s("p.Cod")) +
           s(", m.Anno");
    auto rs = db_.OpenRecordSet(sql, p, true);
    for (; !rs->Eof(); rs->MoveNext())
        conti_.push_back({rs->value(s("Anno")).toInt(), rs->value(s("Cod")).toString()});
    rs->mClose();
}

LettoreMovimenti::~LettoreMovimenti() = default;

bool LettoreMovimenti::prossimo(BloccoConto& b) {
    while (pos_ < conti_.size()) {
        const Conto& c = conti_[pos_++];
        b = BloccoConto();
        b.cod = c.cod;
        b.anno = c.anno;
        if (o_.AnniPrec) {
            const Periodo p = periodoAnno(ge_, db_, c.anno);
            b.da = p.da;
            b.aa = p.aa;
        } else {
            b.da = o_.DaDt;
            b.aa = o_.AaDt;
        }
        b.descrizione =
            ge_.RicTabN(db_, s("ContiClientiFornitori"), s("CFP"), o_.CFP, s("Descrizione"), s("Cod"), c.cod)
                .toString();
        auto rs = db_.OpenRecordSet(
            s("SELECT a.Dt AS Dt, a.NumDoc AS NumDoc, m.Causale AS Causale, k.Descrizione AS DescrCau, "
              "m.Descrizione AS Descrizione, a.NProt AS NProt, a.NFat AS NFat, m.ImpoDare AS ImpoDare, "
              "m.ImpoAvere AS ImpoAvere, m.ContoControp AS ContoControp, x.Descrizione AS DescrControp, "
              "m.DiversiControp AS DiversiControp, m.Categoria AS Categoria, m.Commessa AS Commessa "
              "FROM Movimenti m INNER JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
              "LEFT JOIN Causali k ON k.Cod = m.Causale "
              "LEFT JOIN ContiClientiFornitori x ON x.Cod = m.ContoControp AND x.CFP = m.CFPControp "
              "WHERE m.Anno = ? AND m.CFP = ? AND m.Conto = ? ORDER BY a.Dt, a.NumDoc, m.Posi"),
            {c.anno, o_.CFP, c.cod}, true);
        // Columns by position, in the order of the statement: the walk reads every line of the year.
        enum {
            Dt,
            NumDoc,
            Causale,
            DescrCau,
            Descrizione,
            NProt,
            NFat,
            ImpoDare,
            ImpoAvere,
            ContoControp,
            DescrControp,
            DiversiControp,
            Categoria,
            Commessa
        };
        mFields& campi = rs->mFields();
        const auto v = [&campi](int i) { return campi.Item(i).Value(); };
        Money saldo;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QDate dt = v(Dt).toDate();
            if (b.aa.isValid() && dt > b.aa)
                break;
            if (!o_.SoloCategoria.isEmpty() &&
                o_.SoloCategoria.compare(v(Categoria).toString(), Qt::CaseInsensitive) != 0)
                continue;
            const Money dare = v(ImpoDare).value<Money>();
            const Money avere = v(ImpoAvere).value<Money>();
            saldo += dare - avere;
            if (b.da.isValid() && dt < b.da) {
                b.precDare += dare;
                b.precAvere += avere;
                continue;
            }
            b.dare += dare;
            b.avere += avere;
            RigaMovimento r;
            r.dt = dt;
            r.numDoc = v(NumDoc).toInt();
            r.causale = v(Causale).toString();
            r.descrCausale = v(DescrCau).toString();
            r.descrizione = v(Descrizione).toString();
            r.nProt = v(NProt).toInt();
            r.nFat = v(NFat).toInt();
            r.dare = dare;
            r.avere = avere;
            r.controp = v(ContoControp).toString();
            if (v(DiversiControp).toBool())
                r.controp += s("+diversi");
            r.descrControp = v(DescrControp).toString();
            r.categoria = v(Categoria).toString();
            r.commessa = v(Commessa).toInt();
            r.saldo = saldo;
            b.righe.push_back(std::move(r));
        }
        rs->mClose();
        if (!b.righe.empty() || b.haPrecedenti())
            return true;
    }
    return false;
}

void stampaMovimenti(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o) {
    const auto riga = [&](const char* figura) { mpu.MPUVP(EuroLire::FormatoEuroLire(ge, s(figura))); };
    const char* uguali = "==========================================================================================="
                         "================================";
    const char* regola = "|------------------------------------------------------------------------------------------"
                         "-------------------------------|";
    mpu.setNumerazionePagine(true);
    mpu.LpFont(17, {}, false, false, false, 0);
    mpu.Apri(0, 0);
    mpu.PdfIndice(s("Sommario Conti"), true);
    const QString figuraSaldo = EuroLire::FormatoEuroLire(ge, s("ççççççççççççççç"));
    bool primo = true;
    BloccoConto b;
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        if (!primo) {
            if (o.SaltoPag) {
                mpu.NewPage();
            } else {
                mpu.MPUVP(QString());
                mpu.MPUVP(QString());
            }
        }
        primo = false;
        mpu.ValoreCampo(1, ge.DittaCorrente);
        mpu.ValoreCampo(2, b.anno);
        mpu.ValoreCampo(3, dataBreve(QDate::currentDate()));
        riga("                                              $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ Anno ####,     data stampa "
             "$$$$$$$$           ");
        mpu.PdfIndice(b.cod + u' ' + b.descrizione);
        riga(uguali);
        mpu.ValoreCampo(1, b.cod);
        mpu.ValoreCampo(2, b.descrizione);
        mpu.ValoreCampo(3, dataBreve(b.da));
        mpu.ValoreCampo(4, dataBreve(b.aa));
        riga("| movimenti $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$"
             "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ dal $$$$$$$$ al $$$$$$$$    |");
        if (!o.SoloCategoria.isEmpty()) {
            mpu.ValoreCampo(1, o.SoloCategoria);
            mpu.ValoreCampo(2, o.DescrizioneCategoria);
            riga("|                      CATEGORIA $$$$$$$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$                           "
                 "                     |");
        }
        riga(regola);
        mpu.ValoreCampo(1, o.StampoNArt ? s("N.Art") : QString());
        riga("|$$$$$ Data reg| Causale e Descrizione             |Prot/Fat|         Dare          Avere |         "
             "Saldo         Controp.|");
        riga("|--------------|-----------------------------------|--------|-----------------------------|-----------"
             "--------------------|");
        if (b.haPrecedenti()) {
            mpu.ValoreCampo(1, m(b.precDare));
            mpu.ValoreCampo(2, m(b.precAvere));
            mpu.ValoreCampo(3, m(b.precDare - b.precAvere));
            riga("|              |     totali periodo precedente     |        |çççççççççççççç çççççççççççççç|ççççççççç"
                 "çççççç                |");
        }
        for (const RigaMovimento& r : b.righe) {
            const QString categoria = r.categoria.isEmpty() ? QString() : s("cat.") + r.categoria + u' ';
            const QString controp = u' ' + categoria +
                                    QString(std::max<qsizetype>(0, 30 - categoria.size() - r.controp.size()), u' ') +
                                    r.controp;
            mpu.ValoreCampo(1, o.StampoNArt ? QString::number(r.numDoc) : QString());
            mpu.ValoreCampo(2, dataBreve(r.dt));
            mpu.ValoreCampo(3, r.causale);
            mpu.ValoreCampo(4, r.descrCausale);
            mpu.ValoreCampo(5, r.nProt ? QString::number(r.nProt) : QString());
            mpu.ValoreCampo(6, controp);
            riga("|$$$$$ $$$$$$$$|$$$$ $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|$$$$$$$$|                             |$$$$$$$$$"
                 "$$$$$$$$$$$$$$$$$$$$$$|");
            QString ultima;
            if (o.SaldoProgr) {
                mpu.ValoreCampo(1, m(r.saldo));
                ultima = mpu.Formatta(figuraSaldo);
            } else {
                const QString d = r.descrControp.left(30);
                ultima = u' ' + QString(30 - d.size(), u' ') + d;
            }
            mpu.ValoreCampo(1, r.descrizione, true);
            mpu.ValoreCampo(2, r.nFat ? QString::number(r.nFat) : QString());
            mpu.ValoreCampo(3, m(r.dare != Money() ? r.dare : r.avere));
            mpu.ValoreCampo(4, ultima);
            mpu.MPUVPmemo(EuroLire::FormatoEuroLire(
                ge,
                r.dare != Money()
                    ? s("|              |     §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§|$$$$$$$$|çççççççççççççç               |$"
                        "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|")
                    : s("|              |     §§§§§§§§§§§§§§§§§§§§§§§§§§§§§§|$$$$$$$$|               çççççççççççççç|$"
                        "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$|")));
        }
        riga(regola);
        if (b.haPrecedenti()) {
            mpu.ValoreCampo(1, m(b.dare));
            mpu.ValoreCampo(2, m(b.avere));
            mpu.ValoreCampo(3, m(b.dare - b.avere));
            riga("|              |                totali periodo     |        |çççççççççççççç çççççççççççççç|ççççççççç"
                 "çççççç                |");
        }
        mpu.ValoreCampo(1, dataBreve(b.aa));
        mpu.ValoreCampo(2, m(b.precDare + b.dare));
        mpu.ValoreCampo(3, m(b.precAvere + b.avere));
        mpu.ValoreCampo(4, m(b.precDare + b.dare - b.precAvere - b.avere));
        riga("|              |                totali al $$$$$$$$ |        |çççççççççççççç çççççççççççççç|ççççççççççç"
             "çççç                |");
        riga(uguali);
    }
    mpu.EndDoc();
}

void esportaMovimenti(Globale& ge, Mdb& db, XlsCls& xls, const OpzioniMovimenti& o) {
    QStringList titolo{
        s("ditta ") + ge.DittaCorrente, s("anno ") + QString::number(o.Anno) + s(" data stampa ") + dataOraStampa(),
        s("MOVIMENTI CONTABILI PER CONTO"), o.DescrizioneLato + s(" da ") + o.DaConto + s(" a ") + o.AaConto,
        o.AnniPrec ? s("anche anni precedenti") : s("dal ") + dataBreve(o.DaDt) + s(" al ") + dataBreve(o.AaDt)};
    if (!o.SoloCategoria.isEmpty())
        titolo << o.SoloCategoria + u' ' + o.DescrizioneCategoria;
    xls.ScriveCella(1, titolo.join(u'\n'), false, true);
    for (int i = 0; i < 3; ++i)
        xls.FineRiga();
    BloccoConto b;
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        xls.FineRiga();
        xls.FineRiga();
        xls.ScriveCella(1, o.CFP + u' ' + b.cod + u' ' + b.descrizione + s(" anno ") + QString::number(b.anno), true,
                        true);
        xls.FineRiga();
        int c = 1;
        for (const char* t :
             {"conto", "data", "n.art", "cau", "descr.cau", "descrizione", "n.prot", "n.fat", "Dare", "Avere",
              "s.do progr", "controp", "descrControp", "categ", "descr.categ", "Commessa", "Rif.Commessa"})
            xls.ScriveCella(c++, s(t));
        xls.FineRiga();
        // The print's running balance starts from the sums before the period: so does the export's. Every column
        // is written, empty where there is nothing, so that a CSV file keeps its columns in place.
        const auto riga = [&](const QVariantList& celle) {
            for (int i = 0; i < celle.size(); ++i)
                xls.ScriveCella(i + 1, celle[i]);
            xls.FineRiga();
        };
        const auto importo = [](Money v) { return v == Money() ? QVariant() : QVariant(v.toDouble()); };
        const auto numero = [](qint32 n) { return n == 0 ? QVariant() : QVariant(n); };
        if (b.haPrecedenti())
            riga({b.cod, QVariant(), QVariant(), QVariant(), QVariant(), s("totali periodo precedente"), QVariant(),
                  QVariant(), importo(b.precDare), importo(b.precAvere), (b.precDare - b.precAvere).toDouble()});
        for (const RigaMovimento& r : b.righe) {
            const bool dare = r.dare != Money();
            riga({b.cod, r.dt, r.numDoc, r.causale, r.descrCausale, r.descrizione, numero(r.nProt), numero(r.nFat),
                  dare ? QVariant(r.dare.toDouble()) : QVariant(), dare ? QVariant() : QVariant(r.avere.toDouble()),
                  r.saldo.toDouble(), r.controp, r.descrControp, r.categoria,
                  r.categoria.isEmpty() ? QVariant()
                                        : ge.RicTabN(db, s("Categorie"), s("Cod"), r.categoria, s("Descrizione")),
                  numero(r.commessa),
                  r.commessa == 0 ? QVariant() : ge.RicTabN(db, s("Commesse"), s("NumDoc"), r.commessa, s("RifInt"))});
        }
    }
}

void StampaMovimentiDi(Globale& ge, const QString& cfp, const QString& codice, bool anniPrecedenti) {
    if (!ge.dirittiSufficienti(99))
        return;
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    OpzioniMovimenti o;
    o.CFP = cfp;
    o.DaConto = o.AaConto = codice;
    o.Anno = ge.Anno;
    const Periodo p = periodoAnno(ge, *db, ge.Anno);
    o.DaDt = dataCampo(p.da);
    o.AaDt = dataCampo(p.aa);
    o.AnniPrec = anniPrecedenti;
    {
        shell::HostStampa host(ge);
        Mpu mpu;
        if (sceltaUscita(mpu, host, false)) {
            platform::WaitCursor attesa;
            stampaMovimenti(ge, *db, mpu, o);
        }
    }
    db->mClose();
}

} // namespace ledgerprints
