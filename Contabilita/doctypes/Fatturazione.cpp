/*
 * Computes row amounts, proposes the price of a customer's row, and maintains the links from
 * document rows to orders. Values arrive as QVariant from record sets or window fields and pass
 * through soldi, which reads a missing one as zero, before any arithmetic. ProponePrezzoRiga tries
 * its sources in a fixed order and stops at the first match; if it gets as far as the customer's
 * price number, it may call the VAT and markup helpers and then merges discounts through
 * UnisceScontiCliente. The link routines edit FattureCli_r row by row, while
 * ConfrontaDatoDocumento only compares two values and words a warning.
 */
#include "Contabilita/doctypes/Fatturazione.h"

#include "Contabilita/items/Magazzino.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"

#include <QWidget>
#include <cmath>

namespace doctypes {

namespace {

constexpr auto Pari = Money::Rounding::HalfEven;
const QString kConfig = QStringLiteral("config");

// Money passes through unchanged, text is parsed and any other type goes through double with
// half-even rounding. Null, an absent column and text that does not parse all become zero, so
// callers can't tell a missing value from a real 0.
Money soldi(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == qMetaTypeId<Money>())
        return v.value<Money>();
    if (v.metaType().id() == QMetaType::QString)
        return Money::parse(v.toString()).value_or(Money());
    return Money::fromDouble(v.toDouble(), Pari);
}

QString testo(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString data(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The first row of a read-only query as values by column; empty when there is none.
QVariantMap primaRiga(Mdb& db, const QString& sql, const QVariantList& params) {
    // The values are copied into the map, so callers can use them after the record set is closed.
    // Looking up a column in an empty map gives an invalid QVariant, which soldi and testo read as
    // zero and empty text.
    auto rs = db.OpenRecordSet(sql, params, true);
    QVariantMap riga;
    if (!rs->Eof()) {
        mFields& f = rs->mFields();
        for (int i = 0; i < f.Count(); ++i)
            riga.insert(f.Item(i).Name(), f.Item(i).Value());
    }
    rs->mClose();
    return riga;
}

// The exact quotient a / b (b > 0) of two wide integers cut towards zero.
std::int64_t cutVersoZero(__int128 a, __int128 b) {
    // Integer division in C++ drops the fraction, so -7 / 2 gives -3. The quotient has to fit in
    // 64 bits, as the cast does not check it.
    return static_cast<std::int64_t>(a / b);
}

// Searches by object name through all descendants of the window. A field that is not there yields
// an invalid value, hence a zero in the amount.
QVariant campoFinestra(QWidget* finestra, const char* nome) {
    auto* f = finestra->findChild<IDati*>(QLatin1String(nome));
    return f ? f->Value() : QVariant();
}

} // namespace

// ---- row amount

Money ImportoRiga(const DatiImporto& d, bool euro, bool arrotonda) {
    // Scaling up first keeps more digits of the price through the chained percentages. With price
    // 10.01 and one discount of 5, p goes from 100100 to 95095.
    Money p = d.Prezzo * 10000;
    // Each discount applies to what the previous one left: 10 and then 10 on a price of 100 leave
    // 81, not 80.
    for (Money sconto : {d.Sc1, d.Sc2, d.Sc3})
        if (!sconto.isZero())
            p = p - p.percent(sconto, Pari);
    if (euro) {
        // The scale is removed only after multiplying by the quantity. Continuing with 95095 and
        // quantity 3, 285285 becomes 28.5285, which rounds to 28.53 or cuts to 28.52.
        const Money a = d.Quantita.times(p, Pari).dividedBy(Money::fromUnits(10000), Pari);
        return arrotonda ? a.rounded(2) : a.truncated(2);
    }
    const Money prezzo = p.dividedBy(Money::fromUnits(10000), Pari);
    // Each raw value carries a factor Scale, so the product carries Scale squared and dividing by
    // it leaves whole lire: 3 times 333.5 gives 1000, and -3 times 333.5 gives -1000. The 128-bit
    // type leaves room for the doubly scaled product.
    const __int128 prodotto = static_cast<__int128>(d.Quantita.raw()) * prezzo.raw();
    return Money::fromUnits(cutVersoZero(prodotto, static_cast<__int128>(Money::Scale) * Money::Scale));
}

bool ArrotondaImporti(Globale& ge) {
    return paymentterms::NumeroIniziale(ge.readinifile(kConfig, QStringLiteral("ArrotImporto"), ge.dbx)) != 0;
}

Money CalcolaImportoRiga(Globale& ge, mRecordSet& rs) {
    const DatiImporto d{soldi(rs.value(QStringLiteral("Quantita"))), soldi(rs.value(QStringLiteral("Prezzo"))),
                        soldi(rs.value(QStringLiteral("Sc1"))), soldi(rs.value(QStringLiteral("Sc2"))),
                        soldi(rs.value(QStringLiteral("Sc3")))};
    return ImportoRiga(d, ge.Euro, ArrotondaImporti(ge));
}

void AggiornaImportoRiga(Globale& ge, QWidget* finestra) {
    const DatiImporto d{soldi(campoFinestra(finestra, "Quantita")), soldi(campoFinestra(finestra, "Prezzo")),
                        soldi(campoFinestra(finestra, "Sc1")), soldi(campoFinestra(finestra, "Sc2")),
                        soldi(campoFinestra(finestra, "Sc3"))};
    // A window without an Importo field is left alone, and the rounding setting is then not read.
    if (auto* importo = finestra->findChild<IDati*>(QStringLiteral("Importo")))
        importo->setValue(QVariant::fromValue(ImportoRiga(d, ge.Euro, ArrotondaImporti(ge))));
}

// ---- discounts and prices

Sconti UnisceScontiCliente(Globale&, Mdb& db, const QString& cliente, Money scontoProposto) {
    // An unknown customer gives an empty map, so only the proposed discount can remain.
    const QVariantMap c = primaRiga(db, QStringLiteral("SELECT Sc1, Sc2, Sc3 FROM Clienti WHERE Cod = ?"), {cliente});
    QList<Money> elenco;
    // The order sets priority, and skipping zeros closes the gaps: proposed 0 with customer
    // discounts 10, 0 and 5 gives Sc1 = 10, Sc2 = 5, Sc3 = 0.
    for (Money s : {scontoProposto, soldi(c.value(QStringLiteral("Sc1"))), soldi(c.value(QStringLiteral("Sc2"))),
                    soldi(c.value(QStringLiteral("Sc3")))})
        if (!s.isZero())
            elenco.append(s);
    Sconti r;
    // QList::value returns a default Money past the end, so a short list needs no size check.
    r.Sc1 = elenco.value(0);
    r.Sc2 = elenco.value(1);
    r.Sc3 = elenco.value(2);
    // Four entries mean that none of the discounts was zero, and the one left out is the
    // customer's third, being last in the list.
    if (elenco.size() == 4)
        r.avviso =
            QStringLiteral("lo sconto 3 sul cliente non viene considerato, in quanto sul documento sono previsti "
                           "max 3 sconti");
    return r;
}

Money PrezzoNettoIva(Globale&, Mdb& db, Money prezzo, const QString& tipoStampa, const QString& codIva) {
    // The receipt type is matched regardless of case and returns before the query, with the price
    // not even rounded.
    if (tipoStampa.compare(QLatin1String("SCONTRINOSCARICO"), Qt::CaseInsensitive) == 0)
        return prezzo;
    const Money perc =
        soldi(primaRiga(db, QStringLiteral("SELECT Perc FROM CodiciIva WHERE Cod = ?"), {codIva}).value("Perc"));
    // Turns the rate into a divisor: 22 gives 1.22, and 122 becomes 100. A code with no row has
    // rate zero, so the divisor is 1 and the price is merely rounded to the cent.
    const Money divisore = Money::fromUnits(1) + perc.percent(Money::fromUnits(1), Pari);
    return prezzo.dividedBy(divisore, Pari).rounded(2);
}

Money PrezzoCostoRicarico(Globale& ge, Mdb& db, const QString& prodotto, QString& testoFonte) {
    const QVariantMap p =
        primaRiga(db, QStringLiteral("SELECT Ricarico, CostoDigitato FROM CodiciRiga WHERE Cod = ?"), {prodotto});
    const Money ricarico = soldi(p.value(QStringLiteral("Ricarico")));
    // The label is set before the zero-markup return, so the caller gets a source text even with a
    // price of zero.
    testoFonte = QStringLiteral("costo ultimo + % ricarico ") + paymentterms::ImportoTesto(ricarico);
    if (ricarico.isZero())
        return {};
    Money costo = soldi(p.value(QStringLiteral("CostoDigitato")));
    // The last cost is worked out only when no cost was typed on the product; a typed cost takes
    // precedence.
    if (costo.isZero())
        costo = items::CostiProdotto(db, ge.Anno).Calcola(prodotto).CostoUltimo;
    // The mask's decimals: one '#' more than the price decimals, four when the setting is missing.
    const QString decP = ge.readinifile(kConfig, QStringLiteral("DecP"), ge.dbx).trimmed();
    // A setting of three characters gives 2 decimals and one of a single character gives 0; longer
    // ones stop at 4. Capping the length at 10 first keeps the conversion to int in range.
    const int decimali = decP.isEmpty() ? 4 : std::clamp(int(std::min<qsizetype>(decP.size(), 10)) - 1, 0, 4);
    // With cost 10 and markup 25 the result is 12.50.
    return (costo + costo.percent(ricarico, Pari)).rounded(decimali);
}

void ProponePrezzoRiga(Globale& ge, Mdb& db, const QString& tipoStampa, const QString& codIvaRiga,
                       const QString& prodotto, const QString& cliente, const QDate& dataDoc, PropostaPrezzo& p) {
    // This label stays when there is no customer, and then nothing else in p is touched.
    p.Fonte = QStringLiteral("Selezione prezzi");
    if (cliente.isEmpty())
        return;
    // The setting works in reverse: a number other than zero turns off both the order and the
    // offer lookup below.
    const bool daOrdini =
        paymentterms::NumeroIniziale(ge.readinifile(kConfig, QStringLiteral("PrezziDaOrdine"), ge.dbx)) == 0;
    const QVariantMap cli =
        primaRiga(db, QStringLiteral("SELECT Listino, Prezzi123 FROM Clienti WHERE Cod = ?"), {cliente});
    const QVariantMap art = primaRiga(db, QStringLiteral("SELECT * FROM CodiciRiga WHERE Cod = ?"), {prodotto});
    // Price, discounts and commission of a list, order, offer or document row.
    auto prezzoDa = [&](const QVariantMap& r) {
        // Columns that the row lacks read as zero and overwrite what the caller passed, discounts
        // and commission included.
        p.Prezzo = soldi(r.value(QStringLiteral("Prezzo")));
        p.Sc1 = soldi(r.value(QStringLiteral("Sc1")));
        p.Sc2 = soldi(r.value(QStringLiteral("Sc2")));
        p.Sc3 = soldi(r.value(QStringLiteral("Sc3")));
        p.Prov = soldi(r.value(QStringLiteral("Prov")));
    };
    // Used for rows that carry texts as well as a price; null texts in the row blank those in p.
    // The flag is false for invoice rows, which leaves CodPrCli as the caller passed it.
    auto daRiga = [&](const QVariantMap& r, bool codPrCli) {
        prezzoDa(r);
        p.Descrizione = testo(r.value(QStringLiteral("Descrizione")));
        p.UM = testo(r.value(QStringLiteral("UM")));
        if (codPrCli)
            p.CodPrCli = testo(r.value(QStringLiteral("CodPrCli")));
        p.CodIva = testo(r.value(QStringLiteral("CodIva")));
        p.Conto = testo(r.value(QStringLiteral("Conto")));
    };
    // The customer's last order ("O") or offer ("F") of the product, newest first.
    auto ultimoOrdine = [&](const char* tipo) {
        // The join is needed because the customer is on the order header while product and price
        // are on the row. Among rows of the same date, the highest num wins.
        return primaRiga(db,
                         QStringLiteral("SELECT r.* FROM OrdiniCli_R r JOIN OrdiniCli o ON o.NumDoc = r.NumDoc AND "
                                        "o.TipoDoc = r.TipoDoc WHERE r.TipoDoc = ? AND o.CliFor = ? AND "
                                        "r.CodiceRiga = ? ORDER BY r.Dt DESC, r.num DESC LIMIT 1"),
                         {QLatin1String(tipo), cliente, prodotto});
    };
    // Wraps the text already in p.Fonte, so it must run once, after the source has set its own
    // label.
    auto decora = [&] {
        p.Fonte = QStringLiteral("il Prezzo e gli altri dati della riga provengono da: \n") + p.Fonte +
                  QStringLiteral("\n-clicca qui x selez.altri prezzi-");
    };

    const QString listino = testo(cli.value(QStringLiteral("Listino")));
    if (!listino.isEmpty()) {
        const QVariantMap r =
            primaRiga(db,
                      QStringLiteral("SELECT Prezzo, Sc1, Sc2, Sc3, Prov, CodPrCli FROM Listini_R WHERE Cod = ? AND "
                                     "CodiceRiga = ? ORDER BY Posi LIMIT 1"),
                      {listino, prodotto});
        // Finding a row is what counts, not its price: a list row priced at zero still ends the
        // search. Description, unit, VAT code and account stay as passed, since the list query
        // does not select them.
        if (!r.isEmpty()) {
            prezzoDa(r);
            p.CodPrCli = testo(r.value(QStringLiteral("CodPrCli")));
            p.Fonte = QStringLiteral("LISTINO ") + listino;
            return decora();
        }
    }
    if (daOrdini) {
        // An order outranks the campaign, while an offer is considered only after it.
        if (const QVariantMap r = ultimoOrdine("O"); !r.isEmpty()) {
            daRiga(r, true);
            p.Fonte = QStringLiteral("ORDINE n.") + testo(r.value(QStringLiteral("NumDoc"))) + QStringLiteral(" del ") +
                      data(r.value(QStringLiteral("Dt")));
            return decora();
        }
    }
    const Money campagna = soldi(art.value(QStringLiteral("PrezzoCampagna")));
    const QDate dal = art.value(QStringLiteral("ValidDal")).toDate();
    const QDate al = art.value(QStringLiteral("ValidAl")).toDate();
    // Both dates must be present and both bounds are included, so a campaign ending on 31 May
    // still applies to a document of that day.
    if (!campagna.isZero() && dal.isValid() && al.isValid() && dal <= dataDoc && dataDoc <= al) {
        p.Prezzo = campagna;
        p.Sc1 = soldi(art.value(QStringLiteral("ScCampagna")));
        // The campaign discount stands alone: the customer's own discounts are not merged in, and
        // Prov keeps the value passed by the caller.
        p.Sc2 = p.Sc3 = Money();
        p.Fonte = QStringLiteral("CAMPAGNA dal ") + data(dal) + QStringLiteral(" al ") + data(al);
        return decora();
    }
    // An offer without DataConsPrev is skipped, because an invalid QDate compares as earlier than
    // a valid one.
    if (daOrdini) {
        // Only the newest offer is looked at, and only while it still holds on the document's date.
        if (const QVariantMap r = ultimoOrdine("F");
            !r.isEmpty() && dataDoc <= r.value(QStringLiteral("DataConsPrev")).toDate()) {
            daRiga(r, true);
            p.Fonte = QStringLiteral("OFFERTA n.") + testo(r.value(QStringLiteral("NumDoc"))) +
                      QStringLiteral(" del ") + data(r.value(QStringLiteral("Dt")));
            return decora();
        }
    }

    // Stays zero except for price numbers 1 to 3, so in the other cases the merge below starts
    // from the customer's discounts.
    Money scontoProdotto;
    const QVariant numeroPrezzo = cli.value(QStringLiteral("Prezzi123"));
    // A customer with no price number is handled like number 0, that is, by the last invoice row.
    switch (numeroPrezzo.isNull() ? 0 : numeroPrezzo.toInt()) {
    case 0: {
        const QVariantMap r = primaRiga(db,
                                        QStringLiteral("SELECT * FROM FattureCli_r WHERE CFP = 'C' AND CliFor = ? AND "
                                                       "CodiceRiga = ? ORDER BY Dt DESC, ID DESC LIMIT 1"),
                                        {cliente, prodotto});
        // The invoiced row returns with its own discounts, so the customer's are not added a
        // second time.
        if (!r.isEmpty()) {
            daRiga(r, false);
            p.Fonte = QStringLiteral("Fat.") + testo(r.value(QStringLiteral("NumDoc"))) + QStringLiteral(" del ") +
                      data(r.value(QStringLiteral("Dt"))) + QStringLiteral(" (") +
                      testo(r.value(QStringLiteral("Anno"))) + u' ' + testo(r.value(QStringLiteral("TipoDoc"))) + u')';
            return decora();
        }
        p.Prezzo = Money();
        p.Fonte = QStringLiteral("sul cliente è indicato prezzo 0 !!!");
        break;
    }
    case 1:
    case 2:
    case 3: {
        static const char* const prezzi[] = {"Prezzo", "Prezzo2", "Prezzo3"};
        static const char* const sconti[] = {"Sc", "Sc2", "Sc3"};
        const int n = numeroPrezzo.toInt();
        // Price and discount are taken from the same position: number 2 reads Prezzo2 together
        // with Sc2.
        p.Prezzo = soldi(art.value(QLatin1String(prezzi[n - 1])));
        scontoProdotto = soldi(art.value(QLatin1String(sconti[n - 1])));
        p.Fonte = QStringLiteral("prezzo %1 dal prodotto").arg(n);
        break;
    }
    case 4:
        p.Prezzo = PrezzoNettoIva(ge, db, soldi(art.value(QStringLiteral("PrezzoIva"))), tipoStampa, codIvaRiga);
        p.Fonte = QStringLiteral("prezzo 4 con iva");
        break;
    case 5:
        // p.Fonte is passed by reference and receives the label from the callee.
        p.Prezzo = PrezzoCostoRicarico(ge, db, prodotto, p.Fonte);
        break;
    default:
        break;
    }
    // Reached only when no earlier source returned. A price number outside 0 to 5 keeps the
    // caller's price but still gets these discounts and the product's commission.
    const Sconti s = UnisceScontiCliente(ge, db, cliente, scontoProdotto);
    p.Sc1 = s.Sc1;
    p.Sc2 = s.Sc2;
    p.Sc3 = s.Sc3;
    p.avviso = s.avviso;
    p.Prov = soldi(art.value(QStringLiteral("Prov")));
    decora();
}

// ---- order links of document rows

void AggiornaCollegamentiOrdine(Mdb& db, qint32 ordine, const QString& cfp, const QList<qint32>& posizioniOrdine) {
    auto rs =
        db.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE CFP = ? AND Ordine = ?"), {cfp, ordine});
    for (; !rs->Eof(); rs->MoveNext()) {
        // A row whose position is still in the list keeps its link. An empty list therefore
        // unlinks every row of the order on that side.
        if (posizioniOrdine.contains(rs->value(QStringLiteral("PosiOrdine")).toInt()))
            continue;
        // The three link fields change within one Edit and Update pair, so the row is saved with
        // all of them cleared together.
        rs->Edit();
        rs->setValue(QStringLiteral("Ordine"), 0);
        rs->setValue(QStringLiteral("PosiOrdine"), 0);
        rs->setValue(QStringLiteral("OrdineSaldato"), false);
        rs->Update();
    }
    rs->mClose();
}

void EliminaCollegamentiOrdine(Mdb& db, qint32 ordine, const QString& cfp) {
    auto rs =
        db.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE CFP = ? AND Ordine = ?"), {cfp, ordine});
    // No position is checked here, so each row the query finds is released.
    for (; !rs->Eof(); rs->MoveNext()) {
        rs->Edit();
        rs->setValue(QStringLiteral("Ordine"), 0);
        rs->setValue(QStringLiteral("PosiOrdine"), 0);
        rs->Update();
    }
    rs->mClose();
}

namespace {
// A missing value reads as the empty value of its kind: a Null agrees with "", 0 and False.
bool vuoto(const QVariant& v) {
    if (v.isNull())
        return true;
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>() == Money();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty();
    case QMetaType::Bool:
        return !v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble() == 0;
    // Types not listed, such as dates, count as filled unless the variant is null.
    default:
        return false;
    }
}

bool stessoDato(const QVariant& a, const QVariant& b) {
    // Emptiness is settled before types are compared, so Null agrees with 0 and "" agrees with
    // False, whereas an empty value never agrees with a filled one.
    if (vuoto(a) || vuoto(b))
        return vuoto(a) && vuoto(b);
    // Two Money values compare as amounts; Money against another type agrees only when both give
    // the same string.
    if (a.metaType() == QMetaType::fromType<Money>() || b.metaType() == QMetaType::fromType<Money>())
        return a.metaType() == b.metaType() ? a.value<Money>() == b.value<Money>() : a.toString() == b.toString();
    return a == b;
}
// A value as the user reads it: amounts and numbers with the decimal comma, dates day first.
QString testoDato(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toItalian(2);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // A time of midnight is taken as a plain date and left out of the text.
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
        // Two decimals and no thousands separator: 1234.5 reads 1234,50.
        return QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    default:
        return v.toString();
    }
}
} // namespace

DatoConfrontato ConfrontaDatoDocumento(const QString& documento, const QString& dato, qint32 numero,
                                       const QVariant& valoreSorgente, const QVariant& valoreDocumento) {
    DatoConfrontato r{valoreSorgente, {}};
    // With Null at the source and 0 in the document the two agree, so messaggio stays empty and
    // valore is still the source's Null.
    if (!stessoDato(valoreSorgente, valoreDocumento))
        r.messaggio = QStringLiteral("Attenzione : ") + documento + u' ' + QString::number(numero) +
                      QStringLiteral("\ndato ") + dato + QStringLiteral(" = '") + testoDato(valoreSorgente) +
                      QStringLiteral("'\n è diverso da '") + testoDato(valoreDocumento) +
                      QStringLiteral("'\nverrà impostato il dato del ") + documento;
    return r;
}

} // namespace doctypes
