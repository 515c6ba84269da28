#include "Contabilita/lots/Tracciabilita.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/items/Magazzino.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/lots/SituazioneLotti.h"
#include "Corvasto/Connection.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Corvasto/merrore.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <algorithm>
#include <functional>
#include <tuple>

namespace lots {

using doclists::dataDi;
using doclists::importoDi;
using doclists::testoDi;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool iso(const QString& d) {
    return d.size() >= 10 && d[4] == u'-' && d[7] == u'-';
}

// A stored date ("yyyy-MM-dd", maybe with a time) as "dd/MM/yyyy" without a date parser: a tree formats thousands.
QString data(const QString& d) {
    if (!iso(d))
        return data(dataDi(d));
    const QChar c[] = {d[8], d[9], u'/', d[5], d[6], u'/', d[0], d[1], d[2], d[3]};
    return QString(c, 10);
}

QDate dataDa(const QString& d) {
    if (!iso(d))
        return dataDi(d);
    return QDate(QStringView(d).left(4).toInt(), QStringView(d).mid(5, 2).toInt(), QStringView(d).mid(8, 2).toInt());
}

QString testoProdotto(const QString& cod, const QString& descrizione) {
    return cod + u' ' + items::PrimaRigaTesto(descrizione);
}

// A row of the links, with the texts its node shows; dates as stored.
struct Riga {
    qint64 NL1 = 0, NL2 = 0, NL3 = 0, NumDoc = 0, Posi = 0, ID = 0;
    QString Dt, DtScad;
    QString TipoDoc, Mag, CodiceRiga, CliFor, Lotto, DescrProdotto, DescrCliFor;

    QString prodotto() const { return testoProdotto(CodiceRiga, DescrProdotto); }
    QString lotto() const { return items::TestoLotto(Lotto, dataDa(DtScad)); }
};

// The rows of every lot reached from the first: `figli` by the lot they hang from (in the tree's order), `carichi`
// the loads of those lots by their number.
struct Collegamenti {
    QHash<qint64, std::vector<Riga>> figli;
    QHash<qint64, Riga> carichi;
};

// The description of each item and party met, read once.
class Descrizioni {
public:
    explicit Descrizioni(Mdb& db)
        : prodotto_(db.db()->prepare(db.qualify(QStringLiteral("SELECT Descrizione FROM CodiciRiga WHERE Cod = ?")),
                                     QStringLiteral("TRACCIABILITA"))),
          parte_(db.db()->prepare(
              db.qualify(QStringLiteral("SELECT Descrizione FROM ContiClientiFornitori WHERE Cod = ? AND CFP = ?")),
              QStringLiteral("TRACCIABILITA"))) {}

    QString prodotto(const QString& cod) { return cerca(prodotti_, prodotto_, items::ChiaveCodice(cod), {cod}); }
    QString parte(const QString& cliFor, const QString& cfp) {
        return cerca(parti_, parte_, cfp.toUpper() + u'|' + items::ChiaveCodice(cliFor), {cliFor, cfp});
    }

private:
    static QString cerca(QHash<QString, QString>& gia, corvasto::Statement& st, const QString& chiave,
                         const QVariantList& valori) {
        if (const auto it = gia.constFind(chiave); it != gia.cend())
            return *it;
        st.reset();
        st.bind(valori);
        const QString d = st.step() ? st.column(0, FieldType::Memo).toString() : QString();
        st.reset();
        return *gia.insert(chiave, d);
    }

    corvasto::Statement prodotto_, parte_;
    QHash<QString, QString> prodotti_, parti_;
};

// `raggiunti` gives the lots reached from ?1 as a CTE `lotti(nl)`; the other rows hang from a lot by `aggancio`, in
// the order `prima` gives them.
Collegamenti leggeCollegamenti(Mdb& db, qint64 lotto, const char* raggiunti, const char* aggancio,
                               bool (*prima)(const Riga&, const Riga&)) {
    const QString colonne = QStringLiteral("r.NL1, r.NL2, r.NL3, r.Dt, r.DtScad, r.TipoDoc, r.Mag, r.CodiceRiga, "
                                           "r.CliFor, r.CFP, r.Lotto, r.NumDoc, r.Posi, r.ID FROM lotti JOIN "
                                           "FattureCli_r r ON ");
    const QString sql = QLatin1String(raggiunti) + QStringLiteral(" SELECT 0, ") + colonne + QLatin1String(aggancio) +
                        QStringLiteral(" = lotti.nl UNION ALL SELECT 1, ") + colonne +
                        QStringLiteral("r.NL1 = lotti.nl");
    const bool perNL2 = QLatin1String(aggancio) == QLatin1String("r.NL2");
    Collegamenti c;
    merrore::guard([&] {
        c = {};
        Descrizioni descrizioni(db);
        corvasto::Statement st = db.db()->prepare(db.qualify(sql), QStringLiteral("TRACCIABILITA"));
        st.bind({lotto});
        while (st.step()) {
            Riga r;
            r.NL1 = st.column(1, FieldType::Long).toLongLong();
            r.NL2 = st.column(2, FieldType::Long).toLongLong();
            r.NL3 = st.column(3, FieldType::Long).toLongLong();
            r.Dt = st.column(4, FieldType::Text).toString();
            r.DtScad = st.column(5, FieldType::Text).toString();
            r.TipoDoc = st.column(6, FieldType::Text).toString();
            r.Mag = st.column(7, FieldType::Text).toString();
            r.CodiceRiga = st.column(8, FieldType::Text).toString();
            r.CliFor = st.column(9, FieldType::Text).toString();
            r.DescrProdotto = descrizioni.prodotto(r.CodiceRiga);
            r.DescrCliFor = descrizioni.parte(r.CliFor, st.column(10, FieldType::Text).toString());
            r.Lotto = st.column(11, FieldType::Text).toString();
            r.NumDoc = st.column(12, FieldType::Long).toLongLong();
            r.Posi = st.column(13, FieldType::Long).toLongLong();
            r.ID = st.column(14, FieldType::Long).toLongLong();
            if (st.column(0, FieldType::Long).toInt() == 0) {
                c.figli[perNL2 ? r.NL2 : r.NL3].push_back(std::move(r));
            } else if (const auto k = c.carichi.find(r.NL1); k == c.carichi.end() || r.ID < k->ID) {
                c.carichi.insert(r.NL1, std::move(r)); // the first row numbered so, should a number be found twice
            }
        }
    });
    for (std::vector<Riga>& righe : c.figli)
        std::sort(righe.begin(), righe.end(), prima);
    return c;
}

bool primaAvanti(const Riga& a, const Riga& b) {
    // By date, then type (without regard to case, as the table compares it), then number.
    if (const int d = QStringView(a.Dt).left(10).compare(QStringView(b.Dt).left(10)); d != 0)
        return d < 0;
    if (const int t = a.TipoDoc.compare(b.TipoDoc, Qt::CaseInsensitive); t != 0)
        return t < 0;
    return std::tie(a.NumDoc, a.ID) < std::tie(b.NumDoc, b.ID);
}

bool primaIndietro(const Riga& a, const Riga& b) {
    return std::tie(a.Posi, a.ID) < std::tie(b.Posi, b.ID);
}

// Depth first from the root; `apre` tells what a row's node shows and which lot, if any, it opens below.
class Costruttore {
public:
    using Apre = std::function<qint64(const Riga&, NodoTraccia&)>;
    Costruttore(AlberoTraccia& a, const Collegamenti& c, Apre apre) : a_(a), c_(c), apre_(std::move(apre)) {}

    void riserva() {
        size_t n = a_.nodi.size();
        for (const std::vector<Riga>& v : c_.figli)
            n += v.size();
        a_.nodi.reserve(std::min(n, size_t(kNodiMassimi)));
    }

    void figli(qint64 lotto, int padre, int livello) {
        const auto it = c_.figli.constFind(lotto);
        if (it == c_.figli.cend())
            return;
        percorso_.insert(lotto);
        for (const Riga& r : *it) {
            if (int(a_.nodi.size()) >= kNodiMassimi) {
                a_.troncato = true;
                break;
            }
            NodoTraccia n;
            n.padre = padre;
            n.livello = livello;
            const qint64 sotto = apre_(r, n);
            const int indice = int(a_.nodi.size());
            a_.nodi.push_back(std::move(n));
            if (sotto == 0)
                continue;
            if (livello + 1 >= kLivelliFiliera)
                ++a_.troppiLivelli;
            else if (percorso_.contains(sotto))
                ++a_.ripetuti;
            else
                figli(sotto, indice, livello + 1);
        }
        percorso_.remove(lotto);
    }

private:
    AlberoTraccia& a_;
    const Collegamenti& c_;
    Apre apre_;
    QSet<qint64> percorso_; // the lots open on the branch being built
};

} // namespace

AlberoTraccia AlberoAvanti(Mdb& db, qint64 lotto) {
    // A production's unload leads on only when the load of the lot it made exists.
    const Collegamenti c = leggeCollegamenti(
        db, lotto,
        "WITH RECURSIVE lotti(nl) AS (SELECT ?1 UNION SELECT p.NL1 FROM lotti JOIN FattureCli_r u ON u.NL2 = lotti.nl "
        "JOIN FattureCli_r p ON p.NL1 = u.NL3 WHERE u.NL3 <> 0)",
        "r.NL2", primaAvanti);
    AlberoTraccia a;
    a.verso = Verso::Avanti;
    a.lotto = lotto;
    NodoTraccia radice;
    radice.lotto = lotto;
    if (const auto r = c.carichi.constFind(lotto); r != c.carichi.cend()) {
        a.trovato = true;
        radice.testo = QStringLiteral("arrivato ") +
                       (r->Mag.isEmpty() ? QString() : QStringLiteral("nel mag. ") + r->Mag + u' ') + r->prodotto() +
                       QStringLiteral(" lotto ") + r->Lotto + QStringLiteral(" sc.") + data(r->DtScad) +
                       QStringLiteral(" da ") + r->DescrCliFor + QStringLiteral(" in data ") + data(r->Dt);
        a.titolo = QStringLiteral("Tracciabilita prodotto ") + r->prodotto();
    }
    a.nodi.push_back(radice);
    Costruttore costruttore(a, c, [&c](const Riga& u, NodoTraccia& n) -> qint64 {
        n.scarico = u.NL1;
        const auto p = u.NL3 == 0 ? c.carichi.cend() : c.carichi.constFind(u.NL3);
        if (p == c.carichi.cend()) {
            const QString mag = u.Mag.isEmpty() ? QString() : QStringLiteral("dal mag. ") + u.Mag + u' ';
            n.testo = QStringLiteral("scaricato ") % mag % QStringLiteral("il ") % data(u.Dt) % QStringLiteral(" a ") %
                      u.CliFor % u' ' % u.DescrCliFor;
            return 0;
        }
        n.testo = data(p->Dt) + QStringLiteral(" scarico ") + u.prodotto() + QStringLiteral(" per produrre ") +
                  p->prodotto() + QStringLiteral(" (lotto ") + p->lotto() + u')';
        n.lotto = p->NL1;
        return p->NL1;
    });
    costruttore.riserva();
    costruttore.figli(lotto, 0, 1);
    return a;
}

AlberoTraccia AlberoIndietro(Mdb& db, qint64 lotto) {
    const Collegamenti c = leggeCollegamenti(
        db, lotto,
        "WITH RECURSIVE lotti(nl) AS (SELECT ?1 UNION SELECT u.NL2 FROM lotti JOIN FattureCli_r u ON u.NL3 = lotti.nl "
        "WHERE u.NL2 <> 0)",
        "r.NL3", primaIndietro);
    AlberoTraccia a;
    a.verso = Verso::Indietro;
    a.lotto = lotto;
    NodoTraccia radice;
    radice.lotto = lotto;
    if (const auto r = c.carichi.constFind(lotto); r != c.carichi.cend()) {
        a.trovato = true;
        radice.testo = (r->Mag.isEmpty() ? QString() : QStringLiteral("mag. ") + r->Mag + u' ') + data(r->Dt) + u' ' +
                       r->prodotto() + QStringLiteral(" - lotto ") + r->Lotto + QStringLiteral(" sc.") +
                       data(r->DtScad) + QStringLiteral(" - ") + r->DescrCliFor;
        a.titolo = QStringLiteral("Rintracciabilita prodotto ") + r->prodotto();
    }
    a.nodi.push_back(radice);
    Costruttore costruttore(a, c, [&c](const Riga& u, NodoTraccia& n) -> qint64 {
        const auto k = u.NL2 == 0 ? c.carichi.cend() : c.carichi.constFind(u.NL2);
        QString carico;
        if (k != c.carichi.cend()) {
            carico = data(k->Dt) + QStringLiteral(" - lotto ") + k->Lotto + QStringLiteral(" sc.") + data(k->DtScad) +
                     QStringLiteral(" - ") + k->DescrCliFor;
            n.lotto = k->NL1;
        }
        n.testo = u.prodotto() + u' ' + carico;
        return n.lotto;
    });
    costruttore.riserva();
    costruttore.figli(lotto, 0, 1);
    return a;
}

QStringList AvvisiAlbero(const AlberoTraccia& a) {
    QStringList out;
    if (a.troppiLivelli > 0)
        out << QStringLiteral("troppi livelli di filiera");
    if (a.ripetuti > 0)
        out << QStringLiteral("un lotto contiene se stesso: la sua filiera non è stata ripetuta");
    if (a.troncato)
        out << QStringLiteral("la filiera supera %1 righe: l'albero è stato interrotto").arg(kNodiMassimi);
    return out;
}

// ---- details

namespace {

const QString kLottoAvanti =
    QStringLiteral("lotto       : ") + QString(35, u'$') + QString(28, u' ') + QString(5, u'$');
const QString kLottoIndietro =
    QStringLiteral("Lotto       : ") + QString(35, u'$') + QString(27, u' ') + QString(5, u'$');
const QString kCausaleScarico =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(18, u' ') + QStringLiteral("quantità");
const QString kCausaleCaricoAvanti =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(20, u' ') + QStringLiteral("carico");
const QString kCausaleCaricoIndietro =
    QStringLiteral("causale     : ") + QString(30, u'$') + QString(19, u' ') + QStringLiteral("carico");
const QString kOrigineAvanti =
    QStringLiteral("arrivato da : ") + QString(46, u'$') + QString(3, u' ') + QStringLiteral("scarico");
const QString kOrigineIndietro =
    QStringLiteral("arrivato da : ") + QString(46, u'$') + QString(2, u' ') + QStringLiteral("scarico");
const QString kEstremiAvanti =
    QStringLiteral("estremi doc.: ") + QString(21, u'$') + QString(26, u' ') + QStringLiteral("rimanenza");
const QString kEstremiIndietro =
    QStringLiteral("estremi doc.: ") + QString(21, u'$') + QString(25, u' ') + QStringLiteral("rimanenza");
const QString kDocumento = QStringLiteral("documento   : data ") + QString(8, u'$') + u' ' + QString(37, u'$');
const QString kTestataIndietro = QString(12, u' ') + QString(61, u'$');

// A load or unload row with the descriptions its details show; empty when no row has that number.
QVariantMap riga(Mdb& db, qint64 nl1) {
    QVariantMap m;
    auto rs = db.OpenRecordSet(
        QStringLiteral("SELECT r.*, c.Descrizione AS DescrProdotto, c.UM AS UMProdotto, k.Descrizione AS DescrCliFor, "
                       "m.Descrizione AS DescrCausale, g.Descrizione AS DescrMag FROM FattureCli_r r "
                       "LEFT JOIN CodiciRiga c ON c.Cod = r.CodiceRiga "
                       "LEFT JOIN ContiClientiFornitori k ON k.Cod = r.CliFor AND k.CFP = r.CFP "
                       "LEFT JOIN CausaliMag m ON m.Cod = r.CausaleMag LEFT JOIN Magazzini g ON g.Cod = r.Mag "
                       "WHERE r.NL1 = ? ORDER BY r.ID LIMIT 1"),
        {nl1}, true);
    if (!rs->Eof())
        m = doclists::recordCorrente(*rs);
    rs->mClose();
    return m;
}

QString t(const QVariantMap& r, const char* campo) {
    return testoDi(r.value(QString::fromLatin1(campo)));
}

class Dettaglio {
public:
    explicit Dettaglio(const QString& maschera) : maschera_(maschera) {}

    void figura(const QString& f, const QVariant& v1, const QVariant& v2 = {}, bool quantita = false) {
        st_.ValoreCampo(1, v1);
        if (v2.isValid())
            st_.ValoreCampo(2, v2);
        out_ += st_.Formatta(quantita ? f + maschera_ : f) + kCrLf;
    }
    void testo(const QString& s) { out_ += s; }
    void magazzino(const QVariantMap& r) {
        if (!t(r, "Mag").isEmpty())
            out_ += QStringLiteral("magazzino   : ") + t(r, "Mag") + u' ' + t(r, "DescrMag");
    }
    void documento(const QVariantMap& r, bool carico) {
        figura(kDocumento + (carico ? QStringLiteral("  ") : QString()), dataDi(r.value(QStringLiteral("Dt"))),
               QStringLiteral("tipo=") + t(r, "TipoDoc") + QStringLiteral(" N.documento=") + t(r, "NumDoc") +
                   QStringLiteral(" anno=") + t(r, "Anno"));
    }
    // The lot's loaded, unloaded and remaining quantities, from its origin on.
    void carico(Mdb& db, const QVariantMap& r, bool avanti) {
        const Money caricato = importoDi(r.value(QStringLiteral("Quantita")));
        const Money scaricato = ScaricatoDalLotto(db, r.value(QStringLiteral("NL1")).toLongLong());
        figura(avanti ? kLottoAvanti : kLottoIndietro,
               items::TestoLotto(t(r, "Lotto"), dataDi(r.value(QStringLiteral("DtScad")))), t(r, "UMProdotto"));
        figura(avanti ? kCausaleCaricoAvanti : kCausaleCaricoIndietro, t(r, "DescrCausale"),
               QVariant::fromValue(caricato), true);
        figura(avanti ? kOrigineAvanti : kOrigineIndietro, t(r, "CliFor") + u' ' + t(r, "DescrCliFor"),
               QVariant::fromValue(scaricato), true);
        figura(avanti ? kEstremiAvanti : kEstremiIndietro, items::RiferimentoCarico(r),
               QVariant::fromValue(caricato - scaricato), true);
        documento(r, avanti);
        magazzino(r);
    }
    QString fine() { return out_; }

private:
    Mpu st_;
    QString maschera_;
    QString out_;
};

} // namespace

QString DettaglioNodo(Mdb& db, Verso verso, const NodoTraccia& n, const QString& mascheraQuantita) {
    Dettaglio d(mascheraQuantita);
    if (verso == Verso::Indietro) {
        const QVariantMap c = n.lotto == 0 ? QVariantMap() : riga(db, n.lotto);
        if (c.isEmpty())
            return {};
        d.figura(kTestataIndietro,
                 QStringLiteral("- ") + t(c, "CodiceRiga") + u' ' + t(c, "DescrProdotto") + QStringLiteral(" -"));
        d.carico(db, c, false);
        return d.fine();
    }
    bool scarico = false;
    if (const QVariantMap u = n.scarico == 0 ? QVariantMap() : riga(db, n.scarico); !u.isEmpty()) {
        scarico = true;
        d.testo(QString(12, u' ') + QStringLiteral("- Scarico ") +
                testoProdotto(t(u, "CodiceRiga"), t(u, "DescrProdotto")) + QStringLiteral(" -") + kCrLf);
        const qint64 nl2 = u.value(QStringLiteral("NL2")).toLongLong();
        const QVariantMap l = nl2 == 0 ? QVariantMap() : riga(db, nl2);
        d.figura(kLottoAvanti,
                 l.isEmpty() ? QString() : items::TestoLotto(t(l, "Lotto"), dataDi(l.value(QStringLiteral("DtScad")))),
                 t(u, "UMProdotto"));
        d.figura(kCausaleScarico, t(u, "DescrCausale"),
                 QVariant::fromValue(importoDi(u.value(QStringLiteral("Quantita")))), true);
        d.testo(QStringLiteral("destinazione: ") + t(u, "CliFor") + u' ' + t(u, "DescrCliFor") + kCrLf);
        d.documento(u, false);
        d.magazzino(u);
        d.testo(kCrLf);
    }
    if (const QVariantMap p = n.lotto == 0 ? QVariantMap() : riga(db, n.lotto); !p.isEmpty()) {
        d.testo(QString(12, u' ') + QStringLiteral("- ") + (scarico ? QStringLiteral("per produrre ") : QString()) +
                testoProdotto(t(p, "CodiceRiga"), t(p, "DescrProdotto")) + QStringLiteral(" -") + kCrLf);
        d.carico(db, p, true);
    }
    return d.fine();
}

void StampaAlbero(Globale& ge, Mdb& db, Mpu& st, const AlberoTraccia& a, const QString& mascheraQuantita) {
    st.setNumerazionePagine(false);
    st.Apri(0, 0);
    st.setMargineInferiore(0);
    st.LpFont(17);
    st.ValoreCampo(1, ge.DittaCorrente);
    st.ValoreCampo(2, QDateTime::currentDateTime());
    st.MPUVP(QString(51, u' ') + QString(30, u'$') + u' ' + QString(8, u'$') + QStringLiteral("  "));
    st.MPUVP(QString());
    st.LpFont(12);
    st.MPUVP(a.verso == Verso::Avanti ? QStringLiteral("Tracciabilità") : QStringLiteral("Rintracciabilità"));
    st.MPUVP(QString());
    st.MPUVP(QString());
    st.LpFont(17);
    for (const NodoTraccia& n : a.nodi) {
        st.ValoreCampo(1, DettaglioNodo(db, a.verso, n, mascheraQuantita), true);
        st.MPUVPmemo(QString(4 * n.livello, u' ') + QString(200, QChar(0x00A7)));
        st.MPUVP(QString());
        st.MPUVP(QString());
    }
    st.EndDoc();
}

} // namespace lots
