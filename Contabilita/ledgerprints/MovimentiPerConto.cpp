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

namespace {

// Columns of the lines, in the order of the statement.
enum Colonna {
    Anno,
    Cod,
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

} // namespace

LettoreMovimenti::LettoreMovimenti(Globale& ge, Mdb& db, OpzioniMovimenti o) : ge_(ge), db_(db), o_(std::move(o)) {
    // One statement for the whole selection, its lines grouped by code and year in the blocks' order.
    const Lato l = lato(o_.CFP);
    const QString nome = s("p.") + s(l.nome);
    QString sql = s("SELECT m.Anno, p.Cod, a.Dt, a.NumDoc, m.Causale, k.Descrizione, m.Descrizione, a.NProt, a.NFat, "
                    "m.ImpoDare, m.ImpoAvere, m.ContoControp, x.Descrizione, m.DiversiControp, m.Categoria, m.Commessa "
                    "FROM Movimenti m INNER JOIN ") +
                  s(l.tabella) +
                  s(" p ON m.Conto = p.Cod "
                    "INNER JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
                    "LEFT JOIN Causali k ON k.Cod = m.Causale "
                    "LEFT JOIN ContiClientiFornitori x ON x.Cod = m.ContoControp AND x.CFP = m.CFPControp "
                    "WHERE m.CFP = ? AND p.Cod >= ? AND p.Cod <= ?");
    QVariantList p{o_.CFP, o_.DaConto, o_.AaConto};
    if (!o_.AnniPrec) {
        sql += s(" AND m.Anno = ?");
        p << o_.Anno;
        if (o_.AaDt.isValid()) {
            sql += s(" AND a.Dt < ?"); // the whole last day
            p << o_.AaDt.addDays(1);
        }
    }
    // By code the lines come along the index on the line's code, sorted only within each code: the first ones
    // come without sorting the whole selection.
    sql += s(" ORDER BY ") + (o_.PerDescrizione ? nome + s(", p.Cod") : s("m.Conto")) +
           s(", m.Anno, a.Dt, a.NumDoc, m.Posi");
    righe_ = db_.OpenRecordSet(sql, p, true);
    // Read through in one pass: reading on by pages would run the statement again for each.
    if (!righe_->Eof()) {
        righe_->MoveLast();
        righe_->MoveFirst();
    }
}

LettoreMovimenti::~LettoreMovimenti() {
    if (righe_)
        righe_->mClose();
}

bool LettoreMovimenti::prossimo(BloccoConto& b) {
    mFields& campi = righe_->mFields();
    const auto v = [&campi](int i) { return campi.Item(i).Value(); };
    while (!righe_->Eof()) {
        b = BloccoConto();
        b.cod = v(Cod).toString();
        b.anno = v(Anno).toInt();
        if (o_.AnniPrec) {
            auto it = periodi_.find(b.anno);
            if (it == periodi_.end()) {
                const Periodo p = periodoAnno(ge_, db_, b.anno);
                it = periodi_.emplace(b.anno, std::make_pair(p.da, p.aa)).first;
            }
            b.da = it->second.first;
            b.aa = it->second.second;
        } else {
            b.da = o_.DaDt;
            b.aa = o_.AaDt;
        }
        b.descrizione =
            ge_.RicTabN(db_, s("ContiClientiFornitori"), s("CFP"), o_.CFP, s("Descrizione"), s("Cod"), b.cod)
                .toString();
        Money saldo;
        for (; !righe_->Eof(); righe_->MoveNext()) {
            if (v(Anno).toInt() != b.anno || v(Cod).toString() != b.cod)
                break;
            const QDate dt = v(Dt).toDate();
            if (b.aa.isValid() && dt > b.aa)
                continue;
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

bool stampaMovimentiGrafica(Globale& ge, Mdb& db, Mpu& mpu, const OpzioniMovimenti& o, int xTar) {
    PaginaModello pg(ge, mpu);
    if (!pg.apri(s("MPC"), xTar))
        return false;
    mpu.PdfIndice(s("Sommario Conti"), true);
    const QString aCapo = s("\r\n");
    bool primo = true;
    BloccoConto b;
    pg.intestazione = [&] {
        mpu.PdfIndice(b.cod + u' ' + b.descrizione + s(" (") + QString::number(b.anno) + u')');
        pg.intestazioneComune(ge.DittaCorrente, b.anno, false);
        if (!o.SoloCategoria.isEmpty())
            pg.campoFisso(s("CATEGORIA"), s("Categoria ") + o.SoloCategoria + u' ' + o.DescrizioneCategoria);
        pg.campoFisso(s("CONTO"), b.cod);
        pg.campoFisso(s("DESCRIZIONECONTO"), b.descrizione);
        pg.campoFisso(s("DADT"), dataBreve(b.da));
        pg.campoFisso(s("AADT"), dataBreve(b.aa));
        if (pg.pagina == 1 && b.haPrecedenti()) {
            pg.campoFisso(s("TOTALIPREC"), s("totali periodo precedente"));
            pg.campoFisso(s("TDPREC"), m(b.precDare));
            pg.campoFisso(s("TAPREC"), m(b.precAvere));
            pg.campoFisso(s("SALDOPREC"), m(b.precDare - b.precAvere));
        }
        pg.y = mpu.R_yInizio();
    };
    // A text of several lines on one row field, each further line half a row lower; the row keeps the height of
    // its tallest field.
    double extra = 0;
    const auto multiRiga = [&](const QString& campo, const QString& testo) {
        const QStringList righe = Mpu::RigheMultiText(testo).mid(0, 30);
        double y = pg.y;
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (i > 0)
                y += mpu.R_Interlinea() / 2;
            mpu.Modello_StCampo(campo, righe[i], y);
        }
        extra = std::max(extra, y - pg.y);
    };
    for (LettoreMovimenti l(ge, db, o); l.prossimo(b);) {
        // Every block after the first starts on a page of its own, numbered from 1.
        if (!primo)
            mpu.NewPage();
        primo = false;
        pg.pagina = 0;
        pg.intestazione();
        for (const RigaMovimento& r : b.righe) {
            pg.controllaSeguePagina();
            extra = 0;
            if (o.StampoNArt)
                multiRiga(s("R_dt"), dataBreve(r.dt) + aCapo + QString::number(r.numDoc));
            else
                pg.campo(s("R_dt"), dataBreve(r.dt));
            multiRiga(s("R_descrizione"), r.causale + u' ' + r.descrCausale + aCapo + r.descrizione);
            multiRiga(s("R_nprot"), (r.nProt ? QString::number(r.nProt) : QString()) + aCapo +
                                        (r.nFat ? QString::number(r.nFat) : QString()));
            if (r.dare != Money())
                pg.campo(s("R_dare"), m(r.dare));
            else
                pg.campo(s("R_avere"), m(r.avere));
            pg.campo(s("R_saldo"), m(r.saldo));
            QString controp = r.controp + s("   ") + aCapo + r.descrControp;
            if (!r.categoria.isEmpty())
                controp += aCapo + s("cat.") + r.categoria + u' ' +
                           ge.RicTabN(db, s("Categorie"), s("Cod"), r.categoria, s("Descrizione")).toString();
            if (r.commessa != 0)
                controp += aCapo + s("commessa ") + QString::number(r.commessa) + u' ' +
                           ge.RicTabN(db, s("Commesse"), s("NumDoc"), r.commessa, s("RifInt")).toString();
            multiRiga(s("R_controp"), controp);
            pg.y += mpu.R_Interlinea() / 1.3 + extra;
        }
        if (b.haPrecedenti()) {
            pg.campoFisso(s("TOTALIP"), s("totali periodo"));
            pg.campoFisso(s("TDP"), m(b.dare));
            pg.campoFisso(s("TAP"), m(b.avere));
            pg.campoFisso(s("SALDOP"), m(b.dare - b.avere));
        }
        pg.campoFisso(s("TOTALIAL"), s("totali al ") + dataBreve(b.aa));
        pg.campoFisso(s("TDAL"), m(b.precDare + b.dare));
        pg.campoFisso(s("TAAL"), m(b.precAvere + b.avere));
        pg.campoFisso(s("SALDOAL"), m(b.precDare + b.dare - b.precAvere - b.avere));
    }
    mpu.EndDoc();
    return true;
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

void StampaMovimentiDi(Globale& ge, const QString& cfp, const QString& codice, bool anniPrecedenti,
                       std::optional<bool> grafico) {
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
        const QString finestra = QStringLiteral("STMovimentiPerConto");
        if (const auto g = sceltaUscita(mpu, host, grafico.value_or(CorniceGrafica::scelta(ge, finestra)))) {
            platform::WaitCursor attesa;
            if (!*g)
                stampaMovimenti(ge, *db, mpu, o);
            else
                stampaMovimentiGrafica(ge, *db, mpu, o, CorniceGrafica::margine(ge, finestra));
        }
    }
    db->mClose();
}

} // namespace ledgerprints
