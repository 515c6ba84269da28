#include "Contabilita/doclists/SituazioneProdotti.h"

#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/PaginaProdotti.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/HostStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "Mpu/XlsCls.h"

#include <QLocale>
#include <algorithm>
#include <unordered_map>

namespace doclists {

namespace {

QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

bool dataVuota(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180();
}

QString dollari(int n) {
    return QString(n, QLatin1Char('$'));
}

// The first line of a text, a leading CR LF dropped.
QString primaRiga(QString t) {
    if (t.startsWith(QLatin1String("\r\n")))
        t.remove(0, 2);
    const qsizetype i = t.indexOf(QLatin1String("\r\n"));
    return i < 0 ? t : t.left(i);
}

QString separaDa(const QString& t) {
    QString s = t;
    if (s.startsWith(QLatin1String("\r\n")))
        s.remove(0, 2);
    const qsizetype i = s.indexOf(QLatin1String("\r\n"));
    return i < 0 ? QString() : s.mid(i + 2).left(300);
}

QString campoPrezzo(CampoPrezzo c) {
    switch (c) {
    case CampoPrezzo::Prezzo1:
        return QStringLiteral("Prezzo");
    case CampoPrezzo::Prezzo2:
        return QStringLiteral("Prezzo2");
    case CampoPrezzo::Prezzo3:
        return QStringLiteral("Prezzo3");
    case CampoPrezzo::PrezzoIva:
        return QStringLiteral("PrezzoIva");
    }
    return {};
}

QString didascaliaPrezzo(CampoPrezzo c) {
    switch (c) {
    case CampoPrezzo::Prezzo1:
        return QStringLiteral("Prezzo 1");
    case CampoPrezzo::Prezzo2:
        return QStringLiteral("Prezzo 2");
    case CampoPrezzo::Prezzo3:
        return QStringLiteral("Prezzo 3");
    case CampoPrezzo::PrezzoIva:
        return QStringLiteral("Prezzo con Iva");
    }
    return {};
}

// One report line, cell by cell, to the print job or the spreadsheet.
class Riga {
public:
    Riga(Mpu* st, XlsCls* xls) : st_(st), xls_(xls) {}
    void cella(QVariant v, const QString& figura) {
        if (v.typeId() == QMetaType::QString)
            v = primaRiga(v.toString());
        if (xls_) {
            if (v.metaType() == QMetaType::fromType<Money>())
                v = v.value<Money>().toDouble();
            xls_->ScriveCella(++colonna_, v);
            return;
        }
        tamrisk::FieldValues valori;
        valori.set(1, v);
        testo_ += tamrisk::formatPicture(figura, valori);
    }
    void vuota(const QString& spazi) { cella(spazi, spazi); }
    void fine() {
        if (xls_) {
            xls_->FineRiga();
            colonna_ = 0;
        } else {
            st_->MPUVP(testo_);
            testo_.clear();
        }
    }

private:
    Mpu* st_;
    XlsCls* xls_;
    QString testo_;
    long colonna_ = 0;
};

struct Intestazione {
    const char* testo;
    int larghezza; // of the heading picture
};

} // namespace

QString SqlProdotti(const SelezioneProdotti& s, const QString& campi, QVariantList& parametri, bool ordinato) {
    QString sql = QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM CodiciRiga WHERE Cod >= ? AND Cod <= ?");
    parametri = {s.Da, s.A};
    const std::pair<const char*, const QString*> filtri[] = {{"CategoriaMag", &s.Categoria},
                                                             {"CategoriaMag2", &s.Categoria2},
                                                             {"GruppoMag", &s.Gruppo},
                                                             {"GruppoMag2", &s.Gruppo2}};
    for (const auto& [campo, valore] : filtri) {
        if (valore->isEmpty())
            continue;
        sql += QStringLiteral(" AND ") + QLatin1String(campo) + QStringLiteral(" = ?");
        parametri << *valore;
    }
    if (ordinato)
        sql += s.PerCodice ? QStringLiteral(" ORDER BY Cod") : QStringLiteral(" ORDER BY Descrizione, Cod");
    return sql;
}

int ContaProdotti(Mdb& db, const SelezioneProdotti& s) {
    QVariantList parametri;
    auto rs = db.OpenRecordSet(SqlProdotti(s, QStringLiteral("COUNT(*)"), parametri, false), parametri, true);
    const int n = rs->Eof() ? 0 : rs->mFields().Item(0).Value().toInt();
    rs->mClose();
    return n;
}

QStringList TestiFiltri(const SelezioneProdotti& s) {
    QStringList t;
    if (!s.Categoria.isEmpty())
        t << QStringLiteral("solo categoria ") + s.Categoria;
    if (!s.Categoria2.isEmpty())
        t << QStringLiteral("solo categoria 2 ") + s.Categoria2;
    if (!s.Gruppo.isEmpty())
        t << QStringLiteral("solo gruppo ") + s.Gruppo;
    if (!s.Gruppo2.isEmpty())
        t << QStringLiteral("solo gruppo 2 ") + s.Gruppo2;
    return t;
}

const std::vector<ColonnaSituazione>& ColonneSituazione() {
    static const std::vector<ColonnaSituazione> c{
        {CBarcode, "StBarcode2", "Codice a barre in  chiaro"},
        {CPosMag, "StPosMag", "Posizione in magazzino"},
        {CCategoria, "StCategoria", "Categoria"},
        {CCategoria2, "StCategoria2", "Categoria 2"},
        {CGruppo, "StGruppo", "Gruppo"},
        {CGruppo2, "StGruppo2", "Gruppo 2"},
        {CCostiFornitori, "StCostiFor1", "Costo fornitore/i"},
        {CEsistenza, "StEsistenza", "Esistenza  fino al"},
        {CSommaCarichi, "StSomCar", "Sommatoria carichi"},
        {CSommaScarichi, "StSomScar", "Sommatoria scarichi"},
        {COrdinato, "StOrdinato", "Ordinato a fornitori"},
        {CImpegnato, "StImpegnato", "Impegnato da ordini clienti"},
        {CDisponibile, "StDisponibile", "Disponibile"},
        {CDisponibileReale, "StDisponibileR", "Disponibile reale"},
        {CScorta, "StScorta", "Scorta"},
        {CCostoDigitato, "StCostoDigitato", "CostoDigitato"},
        {CValoreDigitato, "StValoreDigitato", "Valore costo digitato"},
        {CCostoUltimo, "StCostoUltimo", "CostoUltimo"},
        {CValoreUltimo, "StValoreUltimo", "ValoreUltimo"},
        {CCostoMedio, "StCostoMedio", "CostoMedio"},
        {CValoreMedio, "StValoreMedio", "ValoreMedio"},
        {CPrezzo, "StPrezzo", "Prezzo 1"},
        {CSc, "StSc", "Sconto"},
        {CPrezzo2, "StPrezzo2", "Prezzo 2"},
        {CSc2, "StSc2", "Sconto"},
        {CPrezzo3, "StPrezzo3", "Prezzo 3"},
        {CSc3, "StSc3", "Sconto"},
        {CPrezzoIva, "StPrezzoIva", "Prezzo con Iva"},
        {CPrezzo5, "StPrezzo5", "Prezzo 5 (costo+%ricarico)"},
        {CRicarico, "StRicarico", "%ricarico su utlimo costo"},
        {CDtAggPrezzi, "StDtAggPrezzi", "Data aggiornam.prezzi"},
        {CPrezzoCampagna, "StPrezzoCampagna", "Prezzo Campagna"},
        {CScCampagna, "StScCampagna", "Sconto"},
        {CValidDal, "StValidDal", "data valid.pr.camp. dal"},
        {CValidAl, "StValidAl", "data valid.pr.camp. al"},
        {CCodIva, "StCodIva", "Codice Iva"},
    };
    return c;
}

Money Prezzo5(Money costoUltimo, Money ricarico, const QString& mascheraPrezzo) {
    if (ricarico.isZero())
        return {};
    const qsizetype virgola = mascheraPrezzo.indexOf(QLatin1Char(','));
    const int decimali =
        virgola < 0 ? 0 : std::clamp(static_cast<int>(mascheraPrezzo.mid(virgola + 1).left(10).size()) - 1, 0, 4);
    return (costoUltimo + costoUltimo.times(ricarico).dividedBy(Money::fromUnits(100))).rounded(decimali);
}

TotaliSituazione StampaSituazione(Globale& ge, Mdb& db, const SelezioneProdotti& sel, const OpzioniSituazione& o,
                                  Mpu* st, XlsCls* xls) {
    TotaliSituazione tot;
    const auto& c = o.colonne;
    const QString Q = o.MascheraQuantita + QLatin1Char(' ');
    const QString P = o.MascheraPrezzo + QLatin1Char(' ');
    const QString valore = QStringLiteral("#.###.###,### ");
    const QString percento = QStringLiteral(" ###, ");
    const QString data = QStringLiteral(" $$$$$$$$ ");
    Riga riga(xls ? nullptr : st, xls);
    const QString adesso = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QString magazzino = o.Mag.isEmpty() ? QString() : o.Mag + QLatin1Char(' ') + o.DescrMag;
    const QString fornitore =
        o.Fornitore.isEmpty() ? QString() : QStringLiteral("fornitore ") + o.Fornitore + u' ' + o.RagSocFornitore;

    // ---- title
    if (xls) {
        QStringList t{QStringLiteral("ditta ") + ge.DittaCorrente,
                      QStringLiteral("anno ") + QString::number(ge.Anno) + QStringLiteral(" data stampa ") + adesso,
                      QStringLiteral("SITUAZIONE MAGAZZINO da codice ") + sel.Da + QStringLiteral(" a ") + sel.A};
        if (!magazzino.isEmpty())
            t << QStringLiteral("MAGAZZINO ") + magazzino;
        t << TestiFiltri(sel);
        if (!fornitore.isEmpty())
            t << fornitore;
        if (c[CEsistenza])
            t << QStringLiteral("esistenza ") + o.FinoAl.toString(QStringLiteral("dd/MM/yyyy"));
        xls->ScriveCella(1, t.join(QLatin1Char('\n')), false, true);
        xls->FineRiga();
        xls->FineRiga();
    } else {
        st->LpFont(17, {}, false, false, false, 0);
        st->setNumerazionePagine(true);
        st->setSettaIntestazione(true);
        const auto linea = [&](const QString& figura, const QVariantList& valori) {
            int i = 1;
            for (const QVariant& v : valori)
                st->ValoreCampo(i++, v);
            st->MPUVP(figura);
        };
        const QString regola(126, QLatin1Char('-'));
        linea(QString(45, QLatin1Char(' ')) + dollari(30) + u' ' + dollari(8) + QStringLiteral("  "),
              {ge.DittaCorrente, QDateTime::currentDateTime()});
        linea(regola, {});
        linea(QStringLiteral("SITUAZIONE MAGAZZINO anno ####, ") + dollari(49) + QStringLiteral("   situazione al ") +
                  dollari(8) + QStringLiteral("  "),
              {ge.Anno, magazzino.isEmpty() ? QString() : QStringLiteral("magazzino ") + magazzino, o.FinoAl});
        const auto filtro = [](const char* testo, const QString& v) {
            return v.isEmpty() ? QString() : QString::fromUtf8(testo) + v;
        };
        linea(dollari(23) + u' ' + dollari(25) + u' ' + dollari(49),
              {filtro("solo categoria ", sel.Categoria), filtro("solo categoria 2 ", sel.Categoria2), fornitore});
        linea(QStringLiteral("da ") + dollari(18) + QStringLiteral(" a ") + dollari(18) + QString(14, u' ') +
                  dollari(23) + u' ' + dollari(25),
              {sel.Da, sel.A, filtro("solo gruppo ", sel.Gruppo), filtro("solo gruppo 2 ", sel.Gruppo2)});
        linea(regola, {});
    }

    // ---- headings
    static const Intestazione intestazioni[UltimaColonna + 1] = {
        {"", 0},
        {"codice             ", 19},
        {"descrizione                              ", 41},
        {"U.M. ", 5},
        {" barcode          ", 18},
        {" pos.mag.    ", 13},
        {" categ.  ", 9},
        {" categ.2 ", 9},
        {" gruppo  ", 9},
        {" gruppo 2", 9},
        {"costo fornit. ", 14},
        {"    Esistenza ", 14},
        {" Somm.Carichi ", 14},
        {" Som.Scarichi ", 14},
        {" Ordinato for.", 14},
        {"    Impegnato ", 14},
        {"  Disponibile ", 14},
        {"   Disp.reale ", 14},
        {"       Scorta ", 14},
        {" costo digit. ", 14},
        {"       valore ", 14},
        {" costo ultimo ", 14},
        {"       valore ", 14},
        {"  costo medio ", 14},
        {"       valore ", 14},
        {"      prezzo1 ", 14},
        {" sc1% ", 6},
        {"      prezzo2 ", 14},
        {" sc2% ", 6},
        {"      prezzo3 ", 14},
        {" sc3% ", 6},
        {" prezzo c.iva ", 14},
        {" prezzo(%ric) ", 14},
        {" %ricar", 7},
        {"data agg. ", 10},
        {" prezzo camp. ", 14},
        {"  sc% ", 6},
        {"valid.dal ", 10},
        {"valid.al  ", 10},
        {"cod.iva ", 8},
    };
    for (int n = 1; n <= UltimaColonna; ++n)
        if (n <= 3 || c[static_cast<size_t>(n)])
            riga.cella(QString::fromUtf8(intestazioni[n].testo), dollari(intestazioni[n].larghezza));
    riga.fine();
    if (st && !xls) {
        st->setSettaIntestazione(false);
        st->Apri(0, 0);
        st->PdfIndice(QStringLiteral("Prodotti"), true);
    }

    // ---- items
    items::SituazioneMagazzinoProdotto situazione(db, ge.Anno, o.Mag, o.FinoAl);
    items::CostiProdotto costi(db, ge.Anno, o.FinoAl);
    // The costs are read only when a column shows them.
    const bool conCosti = c[CCostoUltimo] || c[CValoreUltimo] || c[CCostoMedio] || c[CValoreMedio] || c[CPrezzo5];
    // The pictures of the item lines: the three first columns, then the optional ones in report order.
    const QString figuraCodice = dollari(18) + u' ', figuraDescrizione = dollari(40) + u' ',
                  figuraUM = QStringLiteral("$$$$$ ");
    const std::pair<int, QString> figure[] = {
        {CBarcode, dollari(18)},
        {CPosMag, dollari(12) + u' '},
        {CCategoria, dollari(8) + u' '},
        {CCategoria2, dollari(8) + u' '},
        {CGruppo, dollari(8) + u' '},
        {CGruppo2, dollari(8) + u' '},
        {CCostiFornitori, QString(14, u' ')},
        {CEsistenza, Q},
        {CSommaCarichi, Q},
        {CSommaScarichi, Q},
        {COrdinato, Q},
        {CImpegnato, Q},
        {CDisponibile, Q},
        {CDisponibileReale, Q},
        {CScorta, Q},
        {CCostoDigitato, P},
        {CValoreDigitato, valore},
        {CCostoUltimo, P},
        {CValoreUltimo, valore},
        {CCostoMedio, P},
        {CValoreMedio, valore},
        {CPrezzo, P},
        {CSc, percento},
        {CPrezzo2, P},
        {CSc2, percento},
        {CPrezzo3, P},
        {CSc3, percento},
        {CPrezzoIva, P},
        {CPrezzo5, P},
        {CRicarico, QStringLiteral("   ###,")},
        {CDtAggPrezzi, data},
        {CPrezzoCampagna, P},
        {CScCampagna, percento},
        {CValidDal, data},
        {CValidAl, data},
        {CCodIva, dollari(8)},
    };
    QVariantList parametri;
    const QString sql = SqlProdotti(sel, QStringLiteral("*"), parametri);
    auto rs = db.OpenRecordSet(sql, parametri, true, true);
    // Every line asks for the same fields: each name is looked up once for the run.
    std::unordered_map<const char*, int> posizioni;
    const auto f = [&](const char* nome) {
        auto [it, nuovo] = posizioni.try_emplace(nome, -1);
        if (nuovo)
            it->second = rs->mFields().indexOf(QString::fromLatin1(nome));
        return it->second < 0 ? rs->value(QString::fromLatin1(nome)) : rs->mFields().Item(it->second).Value();
    };
    for (; !rs->Eof(); rs->MoveNext()) {
        const auto m = [&](const char* nome) { return documents::ValoreImporto(f(nome)); };
        const QString cod = f("Cod").toString();
        if (!o.Fornitore.isEmpty()) {
            auto p =
                db.OpenRecordSet(QStringLiteral("SELECT 1 FROM Prodottifor_R WHERE Cod = ? AND Fornitore = ? LIMIT 1"),
                                 {cod, o.Fornitore}, true);
            const bool ha = !p->Eof();
            p->mClose();
            if (!ha)
                continue;
        }
        const items::Situazione s = situazione.Calcola(cod, true);
        if (o.SoloSottoScorta && s.Esistenza >= m("Scorta"))
            continue;
        if (o.SoloEsistenti && s.Esistenza.isZero())
            continue;
        const items::Costi k = conCosti ? costi.Calcola(cod, true) : items::Costi{};
        const Money valDig = s.Esistenza.times(m("CostoDigitato"));
        const Money valUlt = s.Esistenza.times(k.CostoUltimo);
        const Money valMed = s.Esistenza.times(k.CostoMedio);
        const Money p5 = Prezzo5(k.CostoUltimo, m("Ricarico"), o.MascheraPrezzo);

        if (o.SoloDiversiDaZero) {
            const std::pair<int, Money> cifre[] = {{CEsistenza, s.Esistenza},
                                                   {CSommaCarichi, s.Caricato},
                                                   {CSommaScarichi, s.Scaricato},
                                                   {COrdinato, s.OrdinatoFornitori},
                                                   {CImpegnato, s.Impegnato},
                                                   {CDisponibile, s.Disponibile},
                                                   {CDisponibileReale, s.DisponibileReale},
                                                   {CScorta, m("Scorta")},
                                                   {CCostoDigitato, m("CostoDigitato")},
                                                   {CValoreDigitato, valDig},
                                                   {CCostoUltimo, k.CostoUltimo},
                                                   {CValoreUltimo, valUlt},
                                                   {CCostoMedio, k.CostoMedio},
                                                   {CValoreMedio, valMed},
                                                   {CPrezzo, m("Prezzo")},
                                                   {CSc, m("Sc")},
                                                   {CPrezzo2, m("Prezzo2")},
                                                   {CSc2, m("Sc2")},
                                                   {CPrezzo3, m("Prezzo3")},
                                                   {CSc3, m("Sc3")},
                                                   {CPrezzoIva, m("PrezzoIva")},
                                                   {CPrezzo5, p5},
                                                   {CRicarico, m("Ricarico")},
                                                   {CPrezzoCampagna, m("PrezzoCampagna")},
                                                   {CScCampagna, m("ScCampagna")}};
            if (std::none_of(std::begin(cifre), std::end(cifre),
                             [&](const auto& x) { return c[static_cast<size_t>(x.first)] && !x.second.isZero(); }))
                continue;
        }

        const auto denaro = [](Money v) { return QVariant::fromValue(v); };
        const auto dataCella = [&](const char* nome) {
            const QDate d = dataDi(f(nome));
            return dataVuota(d) ? QVariant(QString()) : QVariant(d);
        };
        const QString descrizione = f("Descrizione").toString();
        riga.cella(cod, figuraCodice);
        riga.cella(descrizione, figuraDescrizione);
        riga.cella(f("UM").toString(), figuraUM);
        // Only the columns ticked are read and written.
        const auto valoreCella = [&](int n) -> QVariant {
            switch (n) {
            case CBarcode:
                return f("Barcode").toString();
            case CPosMag:
                return f("PosMag").toString();
            case CCategoria:
                return f("CategoriaMag").toString();
            case CCategoria2:
                return f("CategoriaMag2").toString();
            case CGruppo:
                return f("GruppoMag").toString();
            case CGruppo2:
                return f("GruppoMag2").toString();
            case CCostiFornitori:
                return QStringLiteral(" ");
            case CEsistenza:
                return denaro(s.Esistenza);
            case CSommaCarichi:
                return denaro(s.Caricato);
            case CSommaScarichi:
                return denaro(s.Scaricato);
            case COrdinato:
                return denaro(s.OrdinatoFornitori);
            case CImpegnato:
                return denaro(s.Impegnato);
            case CDisponibile:
                return denaro(s.Disponibile);
            case CDisponibileReale:
                return denaro(s.DisponibileReale);
            case CScorta:
                return denaro(m("Scorta"));
            case CCostoDigitato:
                return denaro(m("CostoDigitato"));
            case CValoreDigitato:
                return denaro(valDig);
            case CCostoUltimo:
                return denaro(k.CostoUltimo);
            case CValoreUltimo:
                return denaro(valUlt);
            case CCostoMedio:
                return denaro(k.CostoMedio);
            case CValoreMedio:
                return denaro(valMed);
            case CPrezzo:
                return denaro(m("Prezzo"));
            case CSc:
                return denaro(m("Sc"));
            case CPrezzo2:
                return denaro(m("Prezzo2"));
            case CSc2:
                return denaro(m("Sc2"));
            case CPrezzo3:
                return denaro(m("Prezzo3"));
            case CSc3:
                return denaro(m("Sc3"));
            case CPrezzoIva:
                return denaro(m("PrezzoIva"));
            case CPrezzo5:
                return denaro(p5);
            case CRicarico:
                return denaro(m("Ricarico"));
            case CDtAggPrezzi:
                return dataCella("DtAggPrezzi");
            case CPrezzoCampagna:
                return denaro(m("PrezzoCampagna"));
            case CScCampagna:
                return denaro(m("ScCampagna"));
            case CValidDal:
                return dataCella("ValidDal");
            case CValidAl:
                return dataCella("ValidAl");
            case CCodIva:
                return f("CodIva").toString();
            }
            return {};
        };
        for (const auto& [n, figura] : figure)
            if (c[static_cast<size_t>(n)])
                riga.cella(valoreCella(n), figura);
        if (st && !xls)
            st->PdfIndice(cod + u' ' + primaRiga(descrizione), false);
        riga.fine();
        if (st && !xls && o.DescrizioneCompleta) {
            if (const QString resto = separaDa(descrizione); !resto.isEmpty()) {
                st->ValoreCampo(1, resto, true);
                st->MPUVPmemo(QString(19, u' ') + QString(40, QChar(0x00A7)));
                st->MPUVP(QString());
            }
        }
        ++tot.prodotti;
        tot.ValoreDigitato += valDig;
        tot.ValoreUltimo += valUlt;
        tot.ValoreMedio += valMed;

        if (c[CCostiFornitori]) {
            auto fo = db.OpenRecordSet(QStringLiteral("SELECT p.Fornitore, f.RagSoc1, p.Prezzo, p.Sc1, p.Sc2, p.Sc3 "
                                                      "FROM Prodottifor_R p LEFT JOIN Fornitori f ON f.Cod = "
                                                      "p.Fornitore WHERE p.Cod = ? ORDER BY p.Posi"),
                                       {cod}, true);
            for (; !fo->Eof(); fo->MoveNext()) {
                riga.cella(QStringLiteral(" "), dollari(18) + u' ');
                riga.cella(fo->value(QStringLiteral("Fornitore")).toString() + u' ' +
                               fo->value(QStringLiteral("RagSoc1")).toString(),
                           dollari(40) + u' ');
                riga.cella(f("UmA").toString(), QStringLiteral("$$$$$ "));
                for (const auto& [n, figura] : figure) {
                    if (n >= CCostiFornitori)
                        break;
                    if (c[static_cast<size_t>(n)])
                        riga.cella(QStringLiteral(" "), figura);
                }
                riga.cella(denaro(items::PrezzoScontato(documents::ValoreImporto(fo->value(QStringLiteral("Prezzo"))),
                                                        documents::ValoreImporto(fo->value(QStringLiteral("Sc1"))),
                                                        documents::ValoreImporto(fo->value(QStringLiteral("Sc2"))),
                                                        documents::ValoreImporto(fo->value(QStringLiteral("Sc3"))))),
                           P);
                riga.fine();
            }
            fo->mClose();
        }
    }
    rs->mClose();

    // ---- totals
    if (st && !xls)
        st->MPUVP(QString(126, QLatin1Char('-')));
    riga.cella(QStringLiteral(" "), dollari(18) + u' ');
    riga.cella(QStringLiteral(" "), dollari(40) + u' ');
    riga.cella(QStringLiteral(" "), dollari(5));
    if (c[CBarcode])
        riga.cella(QStringLiteral(" "), dollari(18));
    for (int n = CPosMag; n <= CValoreMedio; ++n) {
        if (!c[static_cast<size_t>(n)])
            continue;
        if (n == CValoreDigitato)
            riga.cella(QVariant::fromValue(tot.ValoreDigitato), valore);
        else if (n == CValoreUltimo)
            riga.cella(QVariant::fromValue(tot.ValoreUltimo), valore);
        else if (n == CValoreMedio)
            riga.cella(QVariant::fromValue(tot.ValoreMedio), valore);
        else
            riga.vuota(QString(n == CPosMag ? 13 : n <= CGruppo2 ? 9 : 14, u' '));
    }
    riga.fine();
    if (st && !xls)
        st->EndDoc();
    return tot;
}

// ---- mass price update

QString ControllaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v) {
    if (v.Percentuale.isZero() || s.Da.isEmpty() || s.A.isEmpty())
        return QStringLiteral("mancano dati: 'da prodotto', 'a prodotto' oppure 'percentule'");
    if (!v.Destinazione)
        return QStringLiteral("selezionare il prezzo da modificare");
    if (!v.Base)
        return QStringLiteral("selezionare un opzione 'modalità ricalcolo'");
    if (*v.Base == BaseVariazione::Prezzo && !v.PrezzoBase)
        return QStringLiteral("selezionare il prezzo sul quale ricalcolare");
    // A cut of 100 % or more would leave the selected prices at zero or below.
    if (v.Percentuale <= Money::fromUnits(-100))
        return QStringLiteral("la percentuale di diminuzione deve essere inferiore al 100%");
    return {};
}

QString TestoConfermaVariazione(const SelezioneProdotti& s, const VariazionePrezzi& v) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString base;
    switch (*v.Base) {
    case BaseVariazione::Prezzo: {
        static const char* const testi[] = {" in base al prezzo 1", " in base al prezzo 2", " in base al prezzo 3",
                                            " in base al prezzo con iva"};
        base = QString::fromLatin1(testi[static_cast<int>(*v.PrezzoBase)]);
        break;
    }
    case BaseVariazione::CostoDigitato:
        base = QStringLiteral(" in base al digitato'");
        break;
    case BaseVariazione::CostoUltimo:
        base = QStringLiteral(" in base all'ultimo costo");
        break;
    }
    QString t = QStringLiteral("Conferma aggiornamento del ") + didascaliaPrezzo(*v.Destinazione) +
                QStringLiteral("\nin percentuale ") + locale.toString(v.Percentuale.toDouble(), 'g', 15) + u'\n' +
                base + QStringLiteral("\n\nDa prodotto ") + s.Da + QStringLiteral("\n A ") + s.A + u'\n';
    if (!s.Categoria.isEmpty())
        t += QStringLiteral("Solo Categoria ") + s.Categoria;
    if (!s.Categoria2.isEmpty())
        t += QStringLiteral("Solo Categoria 2 ") + s.Categoria2;
    if (!s.Gruppo.isEmpty())
        t += QStringLiteral(" Solo gruppo ") + s.Gruppo;
    if (!s.Gruppo2.isEmpty())
        t += QStringLiteral(" Solo gruppo 2 ") + s.Gruppo2;
    return t;
}

Money NuovoPrezzo(Money base, const VariazionePrezzi& v, int decimaliPrezzo) {
    const Money p = (base + base.times(v.Percentuale).dividedBy(Money::fromUnits(100))).rounded(decimaliPrezzo);
    if (!v.SenzaDecimali)
        return p.rounded(2);
    // Up, away from zero, to a whole amount.
    const Money intero = p.truncated(0);
    if (intero == p)
        return p;
    return p < Money() ? intero - Money::fromUnits(1) : intero + Money::fromUnits(1);
}

int DecimaliPrezzo(Globale& ge) {
    const QString decP = ge.readinifile(QStringLiteral("config"), QStringLiteral("DecP"), ge.dbx);
    return decP.isEmpty() ? 4 : std::clamp(static_cast<int>(decP.size()) - 1, 0, 4);
}

EsitoVariazione VariaPrezzi(Globale& ge, Mdb& db, const SelezioneProdotti& s, const VariazionePrezzi& v) {
    EsitoVariazione e;
    const int decimali = DecimaliPrezzo(ge);
    const QString destinazione = campoPrezzo(*v.Destinazione);
    QVariantList parametri;
    const QString sql = SqlProdotti(s, QStringLiteral("*"), parametri, false);
    // Only the target column is written: the row's other fields, empty ones included, stay as they are.
    const QString aggiorna =
        QStringLiteral("UPDATE CodiciRiga SET ") + destinazione + QStringLiteral(" = ? WHERE ID = ?");
    items::CostiProdotto costi(db, ge.Anno);
    corvasto::ScopedTransaction transazione(*db.engine());
    auto rs = db.OpenRecordSet(sql, parametri, true, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString cod = rs->value(QStringLiteral("Cod")).toString();
        Money base;
        switch (*v.Base) {
        case BaseVariazione::Prezzo:
            base = documents::ValoreImporto(rs->value(campoPrezzo(*v.PrezzoBase)));
            break;
        case BaseVariazione::CostoDigitato:
            base = documents::ValoreImporto(rs->value(QStringLiteral("CostoDigitato")));
            break;
        case BaseVariazione::CostoUltimo:
            base = costi.Calcola(cod, true).CostoUltimo;
            break;
        }
        // A missing base would wipe the price: the item keeps it and is named to the user.
        if (base.isZero()) {
            e.senzaBase << cod;
            continue;
        }
        db.Execute(aggiorna, {QVariant::fromValue(NuovoPrezzo(base, v, decimali)), rs->value(QStringLiteral("ID"))});
        ++e.variati;
    }
    rs->mClose();
    transazione.commit();
    return e;
}

QString TestoEsitoVariazione(const EsitoVariazione& e) {
    QString t = QStringLiteral("Variazione prezzi effettuata: ") + QString::number(e.variati) +
                (e.variati == 1 ? QStringLiteral(" prezzo modificato") : QStringLiteral(" prezzi modificati"));
    if (!e.senzaBase.isEmpty())
        t += QStringLiteral("\nprezzo non variato (base a zero) per: ") + e.senzaBase.join(QStringLiteral(", "));
    return t;
}

// ---- existence by lot

std::vector<RigaLotto> EsistenzaLotti(Globale& ge, Mdb& db, const SelezioneProdotti& s, const OpzioniLotti& o) {
    std::vector<RigaLotto> righe;
    items::SituazioneMagazzinoProdotto situazione(db, ge.Anno, QString(), o.FinoAl);
    QVariantList parametri;
    auto prodotti =
        db.OpenRecordSet(SqlProdotti(s, QStringLiteral("Cod, Descrizione"), parametri), parametri, true, true);
    for (; !prodotti->Eof(); prodotti->MoveNext()) {
        const QString cod = prodotti->value(QStringLiteral("Cod")).toString();
        const QString descrProdotto = prodotti->value(QStringLiteral("Descrizione")).toString();
        const Money esistenza = situazione.Calcola(cod, true).Esistenza;
        std::vector<RigaLotto> lotti;
        Money totale;
        auto carichi = db.OpenRecordSet(
            QStringLiteral("SELECT c.*, (SELECT SUM(s.Quantita) FROM FattureCli_r s WHERE s.NL2 = c.NL1) AS "
                           "Prelevato "
                           "FROM FattureCli_r c WHERE c.NL1 <> 0 AND c.CS = 'C' AND c.TipoDoc <> 'EI' AND "
                           "c.CodiceRiga = ?"),
            {cod}, true);
        for (; !carichi->Eof(); carichi->MoveNext()) {
            const auto f = [&](const char* nome) { return carichi->value(QString::fromLatin1(nome)); };
            const Money carico = documents::ValoreImporto(f("Quantita"));
            const Money scarico = documents::ValoreImporto(f("Prelevato"));
            if (!o.AncheEsauriti && scarico >= carico)
                continue;
            RigaLotto r;
            r.CodiceRiga = f("CodiceRiga").toString();
            r.DescrProdotto = descrProdotto;
            QVariantMap movimento;
            mFields& campi = carichi->mFields();
            for (int i = 0; i < campi.Count(); ++i)
                movimento.insert(campi.Item(i).Name(), campi.Item(i).Value());
            r.Descrizione = items::DescriveMovimento(db, movimento);
            r.NL1 = f("NL1").toInt();
            r.Carico = carico;
            r.Scarico = scarico;
            r.Rimanenza = carico - scarico;
            r.Dt = dataDi(f("Dt"));
            r.DtScad = dataDi(f("DtScad"));
            r.Mag = f("Mag").toString();
            r.TipoDoc = f("TipoDoc").toString();
            r.NumDoc = f("NumDoc").toInt();
            r.Anno = f("Anno").toInt();
            totale += r.Rimanenza;
            lotti.push_back(std::move(r));
        }
        carichi->mClose();
        std::stable_sort(lotti.begin(), lotti.end(), [&](const RigaLotto& a, const RigaLotto& b) {
            return o.PerDataCarico ? a.Dt > b.Dt : a.DtScad > b.DtScad;
        });
        const auto chiusura = [&](RigaLotto::Tipo tipo, const QString& testo, Money rimanenza) {
            RigaLotto r;
            r.tipo = tipo;
            r.CodiceRiga = cod;
            r.DescrProdotto = descrProdotto;
            r.Descrizione = testo;
            r.Rimanenza = rimanenza;
            lotti.push_back(std::move(r));
        };
        if (lotti.size() >= 2)
            chiusura(RigaLotto::Tipo::Totale, QStringLiteral("totale rimamenza lotti"), totale);
        if (totale == esistenza) {
            if (o.SoloDiscordanti)
                continue;
        } else {
            chiusura(RigaLotto::Tipo::Discordanza,
                     QStringLiteral("esistenza discordante") +
                         (esistenza < totale ? QStringLiteral(" <") : QStringLiteral(" >")),
                     esistenza);
        }
        std::move(lotti.begin(), lotti.end(), std::back_inserter(righe));
    }
    prodotti->mClose();
    return righe;
}

void EsportaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe, XlsCls& foglio) {
    QStringList titolo{QStringLiteral("ditta ") + ge.DittaCorrente,
                       QStringLiteral("anno ") + QString::number(ge.Anno) + QStringLiteral(" data stampa ") +
                           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
                       QStringLiteral("Esistenza suddivisa per lotto da codice ") + s.Da + QStringLiteral(" a ") + s.A};
    titolo << TestiFiltri(s);
    foglio.ScriveCella(1, titolo.join(QLatin1Char('\n')), false, true);
    for (int i = 0; i < 6; ++i)
        foglio.FineRiga();
    const char* const intestazioni[] = {"codice", "descrizione", "data",     "data sc.",  "mag", "tipo doc",
                                        "n.doc",  "carichi",     "scarichi", "rimamenza", "",    ""};
    long col = 0;
    for (const char* t : intestazioni)
        foglio.ScriveCella(++col, QString::fromUtf8(t), true);
    foglio.FineRiga();
    for (const RigaLotto& r : righe) {
        const auto data = [](const QDate& d) { return dataVuota(d) ? QVariant(QString()) : QVariant(d); };
        const QVariantList valori{
            r.CodiceRiga, r.DescrProdotto, data(r.Dt),          data(r.DtScad),       r.Mag,
            r.TipoDoc,    r.NumDoc,        r.Carico.toDouble(), r.Scarico.toDouble(), r.Rimanenza.toDouble()};
        col = 0;
        for (const QVariant& v : valori)
            foglio.ScriveCella(++col, v);
        for (const QString& linea : Mpu::RigheMultiText(r.Descrizione).mid(0, 30))
            foglio.ScriveCella(++col, linea);
        foglio.FineRiga();
    }
}

namespace {

class StampaLottiModello {
public:
    StampaLottiModello(Mpu& st, Globale& ge, const SelezioneProdotti& s)
        : st_(st), ge_(ge), s_(s), p_(st, [this] { testata(); }) {}

    bool apri() {
        return p_.apri(ge_, QStringLiteral("KjXProd.mod"), QStringLiteral("Tracciabilità/Rintracciabilità"));
    }

    void riga(const RigaLotto& r, const QString& mascheraQuantita) {
        p_.controllaPagina();
        p_.descrizione(Mpu::RigheMultiText(r.CodiceRiga + QStringLiteral("\r\n") + r.DescrProdotto +
                                           QStringLiteral("\r\n") + r.Descrizione)
                           .mid(0, 30));
        p_.campo("R_DT", r.Dt.isValid() ? r.Dt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        p_.campo("R_TIPO", r.TipoDoc);
        p_.campo("R_NUMDOC", QString::number(r.NumDoc));
        if (r.tipo == RigaLotto::Tipo::Lotto) {
            p_.cifra("R_CARICHI", QVariant::fromValue(r.Carico), mascheraQuantita);
            p_.cifra("R_SCARICHI", QVariant::fromValue(r.Scarico), mascheraQuantita);
        }
        p_.cifra("R_esistenza", QVariant::fromValue(r.Rimanenza), mascheraQuantita);
        p_.avanza();
    }

private:
    void testata() {
        st_.PdfIndice(QStringLiteral("Esistenza lotti"), false);
        campo("DITTA", ge_.DittaCorrente);
        campo("DATASTAMPA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        campo("TITOLO", QStringLiteral("Esistenza lotti "));
        campo("VARIE1", QStringLiteral("da codice ") + s_.Da + QStringLiteral("  a ") + s_.A);
        campo("VARIE2", TestiFiltri(s_).join(QString()));
        campo("SCRITTAESISTENZA", QStringLiteral("Rimanenza"));
    }
    void campo(const char* nome, const QString& valore) { p_.campoFisso(nome, valore); }

    Mpu& st_;
    Globale& ge_;
    const SelezioneProdotti& s_;
    items::PaginaProdotti p_;
};

} // namespace

bool StampaLotti(Globale& ge, const SelezioneProdotti& s, const std::vector<RigaLotto>& righe,
                 const QString& mascheraQuantita, Mpu& st) {
    StampaLottiModello p(st, ge, s);
    if (!p.apri())
        return false;
    for (const RigaLotto& r : righe)
        p.riga(r, mascheraQuantita);
    st.EndDoc();
    return true;
}

} // namespace doclists
