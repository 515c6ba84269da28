/*
 * Lists the documents of one type in three forms: a summary with one line per document, a detail
 * with every document line, or a spreadsheet with one row per document line. LeggeTipoElenco
 * supplies the type, whose fields decide which spreadsheet columns apply and whether the
 * to-be-invoiced filter counts. SqlElenco turns the selection into a query with bound parameters,
 * and ElencoDocumenti runs it, reads the lines of each document in turn and sends them to the
 * printer or the sheet. One column table feeds both the sheet and ColonneFoglioElenco, so titles
 * and cells cannot drift apart.
 */
#include "Contabilita/doclists/ElencoDocumenti.h"

#include "Contabilita/doclists/RigheStampa.h"
#include "Contabilita/ledger/Bas_Generico.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "Mpu/TextPicture.h"
#include "Mpu/XlsCls.h"

#include <QDateTime>
#include <QLocale>
#include <functional>

namespace doclists {

namespace {

const QString& kImporto = tamrisk::kImportoStampa;
const QString kRegola(116, QLatin1Char('-'));

// Ignores case, so a type stored as "Fattura" behaves like "FATTURA".
bool uguale(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// ---- spreadsheet columns

enum class Condizione { Sempre, T, B, P, M, R, K1, K2, S };

// Decides from the type alone, so the answer holds for a whole listing. For instance, BOLLA with
// CFP "C" passes T, B, P and R but not M; the same type with CFP "F" keeps T and loses B, P and R;
// MOVIMENTO passes M and fails T, B, P, R, K1 and K2.
bool vale(Condizione c, const TipoElenco& t) {
    const QString& ts = t.TipoStampa;
    const bool fornitore = uguale(t.CFP, "F");
    const bool movimento = uguale(ts, "MOVIMENTO");
    // True for any type other than these three, including an empty or unknown TipoStampa.
    const bool cond_t = !movimento && !uguale(ts, "FATTURA") && !uguale(ts, "SCONTRINOSCARICO");
    switch (c) {
    case Condizione::Sempre:
        return true;
    case Condizione::T:
        return cond_t;
    case Condizione::B:
        return cond_t && uguale(ts, "BOLLA") && !fornitore;
    case Condizione::P:
        return !fornitore && (uguale(ts, "FATTURA") || uguale(ts, "FATTACC") || uguale(ts, "BOLLA"));
    case Condizione::M:
        return movimento;
    case Condizione::R:
        return uguale(t.CFP, "C") && !movimento;
    case Condizione::K1:
        return !movimento && !t.Campo1.isEmpty();
    case Condizione::K2:
        return !movimento && !t.Campo2.isEmpty();
    case Condizione::S:
        return !t.CausaleMag.isEmpty();
    }
    // Every enumerator returns inside the switch; this covers a value outside the enumeration.
    return false;
}

using Valore = std::function<QVariant(const QVariantMap& doc, const QVariantMap& riga)>;

// One sheet column: its title, when it applies, and how its cell is computed. The function
// receives both document and line, so document fields repeat on every row.
struct ColonnaFoglio {
    const char* titolo;
    Condizione condizione;
    Valore valore;
};

// The field name is copied into the closure. A field absent from the record yields an invalid
// QVariant, which ends up as an empty cell.
Valore delDocumento(const char* campo) {
    return [c = QString::fromLatin1(campo)](const QVariantMap& doc, const QVariantMap&) { return doc.value(c); };
}
Valore dellaRiga(const char* campo) {
    return [c = QString::fromLatin1(campo)](const QVariantMap&, const QVariantMap& r) { return r.value(c); };
}
// Converts to double so that the cell receives a plain number rather than a Money value.
Valore importoRiga(const char* campo) {
    return [c = QString::fromLatin1(campo)](const QVariantMap&, const QVariantMap& r) {
        return QVariant(importoDi(r.value(c)).toDouble());
    };
}

// The order here is the order of the columns in the sheet. The table is built on the first call
// and never changes afterwards, which lets ElencoDocumenti keep pointers to its elements.
const std::vector<ColonnaFoglio>& colonneFoglio() {
    using C = Condizione;
    static const std::vector<ColonnaFoglio> c{
        {"anno", C::Sempre, delDocumento("Anno")},
        {"num", C::Sempre, delDocumento("NumDoc")},
        {"data", C::Sempre,
         [](const QVariantMap& d, const QVariantMap&) { return QVariant(dataDi(d.value(QStringLiteral("Dt")))); }},
        {"cf", C::Sempre, delDocumento("CFP")},
        {"cli/for", C::Sempre, delDocumento("CliFor")},
        {"ragsoc", C::Sempre, delDocumento("RagSocParte")},
        {"chiave", C::Sempre, delDocumento("Chiave")},
        {"CodVett", C::T, delDocumento("CodiceVettore")},
        {"RsMov!CodCauTr", C::T, delDocumento("CodiceCausaleTrasporto")},
        {"Fatt", C::B, delDocumento("Fattura")},
        {"Fatturo", C::B,
         [](const QVariantMap& d, const QVariantMap&) {
             return QVariant(d.value(QStringLiteral("Fatturo")).toBool());
         }},
        {"EsclFatAuto", C::B,
         [](const QVariantMap& d, const QVariantMap&) {
             return QVariant(d.value(QStringLiteral("EscludoFatAuto")).toBool());
         }},
        {"CodPagam", C::P, delDocumento("Pagamento")},
        {"Agente", C::P, delDocumento("Agente")},
        {"Dest", C::P, delDocumento("Destinazione")},
        {"sc", C::P,
         [](const QVariantMap& d, const QVariantMap&) {
             return QVariant(importoDi(d.value(QStringLiteral("ScontoCassa"))).toDouble());
         }},
        {"DataCar", C::M,
         [](const QVariantMap& d, const QVariantMap&) {
             const QDate dt = dataDi(d.value(QStringLiteral("DtDocCarico")));
             // A missing load date is written as Dt010180 here, whereas the expiry column further
             // down leaves the cell empty for both a missing date and Dt010180.
             return dt.isValid() ? QVariant(dt) : QVariant(Globale::Dt010180());
         }},
        {"NDocCar", C::M, delDocumento("NumDocCarico")},
        {"CodiceRiga", C::Sempre, dellaRiga("CodiceRiga")},
        {"RifCli", C::R, dellaRiga("CodPrCli")},
        {"descrizione", C::Sempre, dellaRiga("Descrizione")},
        {"um", C::Sempre, dellaRiga("UM")},
        {"Quant", C::Sempre, importoRiga("Quantita")},
        {"Prezzo", C::Sempre, importoRiga("Prezzo")},
        {"Sc1", C::Sempre, importoRiga("Sc1")},
        {"Sc2", C::Sempre, importoRiga("Sc2")},
        {"Sc3", C::Sempre, importoRiga("Sc3")},
        {"Importo", C::Sempre, importoRiga("Importo")},
        {"provvig", C::P, dellaRiga("Prov")},
        {"conto", C::P, dellaRiga("Conto")},
        {"CIva", C::P, dellaRiga("CodIva")},
        {"campo1", C::K1, dellaRiga("Campo1")},
        {"Campo2", C::K2, dellaRiga("Campo2")},
        {"CauMovMag", C::S, delDocumento("CausaleMag")},
        {"CS", C::S, delDocumento("CS")},
        {"mag/dep", C::S, delDocumento("Mag")},
        {"Lotto", C::S, dellaRiga("Lotto")},
        {"DataSc", C::S,
         [](const QVariantMap&, const QVariantMap& r) {
             const QDate dt = dataDi(r.value(QStringLiteral("DtScad")));
             return dt.isValid() && dt != Globale::Dt010180() ? QVariant(dt) : QVariant();
         }},
        {"Varie1", C::Sempre, delDocumento("Varie1")},
        {"Varie2", C::Sempre, delDocumento("Varie2")},
        {"Varie3", C::Sempre, delDocumento("Varie3")},
        {"Varie4", C::Sempre, delDocumento("Varie4")},
    };
    return c;
}

// ---- print

struct Stampa {
    // These references are borrowed: the printer, the selection and the masks must outlive this
    // object, which ElencoDocumenti keeps as a local for the length of one call.
    Mpu& st;
    const SelezioneElenco& s;
    const items::Maschere& m;
    // Makes the header line bold, to set it apart from the lines printed under it.
    bool dettaglio;

    // The header line of a document and the lines of its load reference, invoice and exclusion.
    void testata(const QVariantMap& doc, Money importo) {
        if (dettaglio)
            st.Bold(true);
        // When the listing is limited to one party, the page heading already names it. The code
        // column is then left blank and the name column shows the destination's name instead.
        const bool unaParte = !s.CliFor.isEmpty();
        // A zero amount prints as blank. The detail form relies on this: it prints the header
        // before the lines have been added up and passes an empty Money.
        rigaValori(st,
                   dollari(5) + u' ' + dollari(8) + u' ' + dollari(10) + u' ' + dollari(35) + u' ' + dollari(12) +
                       u' ' + dollari(14),
                   {QString::number(doc.value(QStringLiteral("NumDoc")).toLongLong()),
                    dataDi(doc.value(QStringLiteral("Dt"))),
                    unaParte ? QString() : testoDi(doc.value(QStringLiteral("CliFor"))),
                    unaParte ? testoDi(doc.value(QStringLiteral("RagSoc1Dest")))
                             : testoDi(doc.value(QStringLiteral("RagSocParte"))),
                    testoDi(doc.value(QStringLiteral("Chiave"))),
                    importo.isZero() ? QString() : tamrisk::formatNumberRun(kImporto, QVariant::fromValue(importo))});
        // The three lines that follow are independent, so a document may print none of them or all
        // of them.
        if (const QString carico = items::RiferimentoCarico(doc); !carico.isEmpty())
            rigaValori(st, QString(28, u' ') + QStringLiteral("estremi doc. ") + dollari(21), {carico});
        if (const qint64 fattura = doc.value(QStringLiteral("Fattura")).toLongLong(); fattura != 0)
            rigaValori(st, QString(26, u' ') + QStringLiteral("emessa fattura n. #####,"), {fattura});
        if (doc.value(QStringLiteral("EscludoFatAuto")).toBool())
            rigaTesto(st, QString(26, u' ') + QStringLiteral("ddt da escludere dalla fatturazione automatica"));
        if (dettaglio)
            st.Bold(false);
    }

    // Fills numbered fields and then prints them through a picture whose placeholders follow the
    // same order: 1 code, 2 description, 3 unit, 4 quantity, 5 price, 6 discounts, 7 amount.
    // Changing one side means changing the other.
    void dettaglioRiga(const QVariantMap& r) {
        QString descrizione = testoDi(r.value(QStringLiteral("Descrizione")));
        // The lot goes on a new line inside the description field, so it prints under the text
        // without a column of its own.
        if (const QString lotto = testoDi(r.value(QStringLiteral("Lotto"))); !lotto.isEmpty())
            descrizione += QStringLiteral("\r\n") + items::TestoLotto(lotto, dataDi(r.value(QStringLiteral("DtScad"))));
        const Money quantita = importoDi(r.value(QStringLiteral("Quantita")));
        const QString testa = dollari(18) + u' ' + QString(40, QChar(u'§')) + u' ';
        st.ValoreCampo(1, testoDi(r.value(QStringLiteral("CodiceRiga"))));
        st.ValoreCampo(2, descrizione, true);
        // A line without quantity is treated as plain text: it prints code and description with
        // the short picture, and its price and amount are not shown even if present.
        // ElencoDocumenti still adds its amount to the total.
        if (quantita.isZero()) {
            st.MPUVPmemo(testa);
            return;
        }
        st.ValoreCampo(3, testoDi(r.value(QStringLiteral("UM"))));
        st.ValoreCampo(4, QVariant::fromValue(quantita));
        st.ValoreCampo(5, QVariant::fromValue(importoDi(r.value(QStringLiteral("Prezzo")))));
        // The three discounts are condensed into a single text, given the eight-place picture that
        // the field also has in the print line.
        st.ValoreCampo(6, ledger::Bas_Generico::StingaSconti(importoDi(r.value(QStringLiteral("Sc1"))),
                                                             importoDi(r.value(QStringLiteral("Sc2"))),
                                                             importoDi(r.value(QStringLiteral("Sc3"))), dollari(8)));
        st.ValoreCampo(7, QVariant::fromValue(importoDi(r.value(QStringLiteral("Importo")))));
        st.MPUVPmemo(testa + dollari(5) + m.Quantita + u' ' + m.Prezzo + u' ' + dollari(8) + u' ' + kImporto);
    }
};

} // namespace

// Returns nullopt for an empty code, without querying, and for a code that has no row. The
// initialiser is positional, so its values must stay in the member order of TipoElenco.
std::optional<TipoElenco> LeggeTipoElenco(Mdb& db, const QString& cod) {
    if (cod.isEmpty())
        return std::nullopt;
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Cod, Descrizione, CausaleMag, TipoStampa, CFP, Campo1, Campo2, "
                                              "Fatturo FROM TipiFattureCli WHERE Cod = ?"),
                               {cod}, true);
    std::optional<TipoElenco> t;
    if (!rs->Eof()) {
        t = TipoElenco{
            testoDi(rs->value(QStringLiteral("Cod"))),        testoDi(rs->value(QStringLiteral("Descrizione"))),
            testoDi(rs->value(QStringLiteral("CausaleMag"))), testoDi(rs->value(QStringLiteral("TipoStampa"))),
            testoDi(rs->value(QStringLiteral("CFP"))),        testoDi(rs->value(QStringLiteral("Campo1"))),
            testoDi(rs->value(QStringLiteral("Campo2"))),     rs->value(QStringLiteral("Fatturo")).toBool()};
    }
    rs->mClose();
    return t;
}

// Reads the leading digits and ignores the rest: "12 Nord" gives 12, while "Nord 12" and an empty
// text give 0. Stopping at nine digits keeps the largest value, 999999999, within a qint32.
qint32 NumeroDestinazione(const QString& testo) {
    qsizetype n = 0;
    while (n < testo.size() && n < 9 && testo[n].isDigit())
        ++n;
    return n == 0 ? 0 : testo.left(n).toInt();
}

// Replaces whatever parametri held. Each optional condition appends its placeholder and its value
// together, so the values stay in the order of the question marks; a condition added between them
// must do the same.
QString SqlElenco(const SelezioneElenco& s, QVariantList& parametri) {
    // An invalid date is bound as Dt010180 at either end of the period, and the headings print the
    // same substitute.
    const auto data = [](const QDate& d) { return d.isValid() ? d : Globale::Dt010180(); };
    // The party name comes from a subquery on Clienti or Fornitori according to CFP, not from a
    // join. A document whose party no longer exists is therefore still listed, with an empty name.
    QString sql = QStringLiteral(
        "SELECT f.*, COALESCE(CASE WHEN f.CFP = 'C' THEN (SELECT c.RagSoc1 FROM Clienti c WHERE c.Cod = f.CliFor) "
        "ELSE (SELECT p.RagSoc1 FROM Fornitori p WHERE p.Cod = f.CliFor) END, '') AS RagSocParte "
        "FROM FattureCli f WHERE f.TipoDoc = ? AND f.Anno = ? AND f.Dt >= ? AND f.Dt <= ? AND f.NumDoc >= ? "
        "AND f.NumDoc <= ?");
    parametri = {s.tipo.Cod, s.Anno, data(s.Da), data(s.A), s.DaNum, s.ANum};
    if (!s.CliFor.isEmpty()) {
        sql += QStringLiteral(" AND f.CliFor = ?");
        parametri << s.CliFor;
    }
    // Ignored for types not marked Fatturo. For the others it keeps documents with no invoice
    // number, NULL counting as 0, whose own Fatturo flag is set.
    if (s.tipo.Fatturo && s.SoloDaFatturare)
        sql += QStringLiteral(" AND COALESCE(f.Fattura, 0) = 0 AND f.Fatturo <> 0");
    if (!s.Chiave.isEmpty()) {
        sql += QStringLiteral(" AND f.Chiave = ?");
        parametri << s.Chiave;
    }
    // Documents without a destination count as 0. A filter text that does not start with a digit
    // also becomes 0, so it selects exactly those documents.
    if (!s.Destinazione.isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(f.Destinazione, 0) = ?");
        parametri << NumeroDestinazione(s.Destinazione);
    }
    // ElencoDocumenti prints in this order without sorting again.
    return sql + QStringLiteral(" ORDER BY f.Dt, f.NumDoc");
}

// Applies the same table and test as the sheet, so the titles match its columns one for one and in
// order.
QStringList ColonneFoglioElenco(const TipoElenco& t) {
    QStringList titoli;
    for (const ColonnaFoglio& c : colonneFoglio())
        if (vale(c.condizione, t))
            titoli << QString::fromLatin1(c.titolo);
    return titoli;
}

// Foglio needs xls and the other two modes need st; the pointer for the mode in use is
// dereferenced unchecked, while the other is not touched. The returned total covers the printed
// modes only: in Foglio no amounts are summed and it stays zero.
Money ElencoDocumenti(Globale& ge, Mdb& db, const SelezioneElenco& s, ModoElenco modo, const items::Maschere& m,
                      Mpu* st, XlsCls* xls) {
    const TipoElenco& t = s.tipo;
    const QString causale = TestoCausale(db, t.CausaleMag);
    QString destinazione;
    if (!s.Destinazione.isEmpty()) {
        auto rs = db.OpenRecordSet(
            QStringLiteral("SELECT CodDest, RagSoc1Dest_R FROM Destinazioni_R WHERE Cod = ? AND Posi = ?"),
            {s.CliFor, NumeroDestinazione(s.Destinazione)}, true);
        // Code and name are kept on two lines for the sheet heading; the printed heading replaces
        // the break with a space. A destination that is not found gives two blank lines of the
        // same shape.
        destinazione = rs->Eof() ? QStringLiteral(" \n ")
                                 : u' ' + testoDi(rs->value(QStringLiteral("CodDest"))) + QStringLiteral("\n ") +
                                       testoDi(rs->value(QStringLiteral("RagSoc1Dest_R")));
        rs->mClose();
    }
    const bool foglio = modo == ModoElenco::Foglio;
    // The conditions depend only on the type, so the columns are chosen once and reused for the
    // titles and for every row.
    const auto colonne = [&] {
        std::vector<const ColonnaFoglio*> c;
        for (const ColonnaFoglio& col : colonneFoglio())
            if (vale(col.condizione, t))
                c.push_back(&col);
        return c;
    }();

    // ---- heading
    if (foglio) {
        const QLocale locale;
        QStringList righe{QStringLiteral("ditta ") + ge.DittaCorrente,
                          QStringLiteral("anno ") + QString::number(s.Anno) + QStringLiteral(" data stampa ") +
                              locale.toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                          t.Cod + u' ' + t.Descrizione};
        if (!causale.isEmpty())
            righe << causale;
        if (!s.Chiave.isEmpty())
            righe << QStringLiteral("solo chiave ricerca ") + s.Chiave;
        const auto data = [&](const QDate& d) {
            return locale.toString(d.isValid() ? d : Globale::Dt010180(), QLocale::ShortFormat);
        };
        righe << QStringLiteral("dal ") + data(s.Da) + QStringLiteral(" al ") + data(s.A) + QStringLiteral(" da n.") +
                     QString::number(s.DaNum) + QStringLiteral(" a n.") + QString::number(s.ANum);
        if (!s.CliFor.isEmpty())
            righe << s.CliFor + u' ' + s.RagSocCliFor;
        if (!s.Destinazione.isEmpty())
            righe << QStringLiteral(" solo destinazione ") + s.Destinazione + u'\n' + destinazione;
        // The whole heading goes into one cell as text with line breaks. The row ends that follow
        // move past it before the titles are written.
        xls->ScriveCella(1, righe.join(u'\n'), false, true);
        for (int i = 0; i < 6; ++i)
            xls->FineRiga();
        long n = 0;
        for (const ColonnaFoglio* c : colonne)
            xls->ScriveCella(++n, QString::fromLatin1(c->titolo));
        xls->FineRiga();
    } else {
        st->LpFont(17, {}, false, false, false, 0);
        st->Apri(0, 0);
        rigaValori(*st, QString(46, u' ') + dollari(30) + u' ' + dollari(8) + QStringLiteral("  "),
                   {ge.DittaCorrente, QDateTime::currentDateTime()});
        rigaTesto(*st, kRegola);
        rigaTesto(*st, QStringLiteral("ELENCO DOCUMENTI ") + t.Cod + u' ' + t.Descrizione + causale);
        if (!s.Chiave.isEmpty())
            rigaTesto(*st, QStringLiteral("solo chiave ricerca ") + s.Chiave);
        const bool parte = !s.CliFor.isEmpty();
        rigaValori(*st,
                   QStringLiteral(" dal ") + dollari(8) + QStringLiteral(" al ") + dollari(8) +
                       QStringLiteral(" da n.#####, a #####,    ") + dollari(10) + u' ' + dollari(34) +
                       QStringLiteral("       anno ####,"),
                   {s.Da.isValid() ? s.Da : Globale::Dt010180(), s.A.isValid() ? s.A : Globale::Dt010180(), s.DaNum,
                    s.ANum, parte ? QVariant(s.CliFor) : QVariant(), parte ? QVariant(s.RagSocCliFor) : QVariant(),
                    s.Anno});
        if (!s.Destinazione.isEmpty())
            rigaTesto(*st, QStringLiteral(" solo destinazione ") + s.Destinazione +
                               QString(destinazione).replace(u'\n', u' '));
        rigaTesto(*st, kRegola);
        rigaTesto(*st, modo == ModoElenco::Dettaglio
                           ? QStringLiteral("n.    data                                                  u.m.     "
                                            "quantità        prezzo   sc.           importo ")
                           : QStringLiteral("n.    data") + QString(71, u' ') + QStringLiteral("Importo"));
    }

    // ---- the documents
    std::optional<Stampa> stampa;
    // Created only for printing, because it binds a reference to *st and the sheet mode makes no
    // use of st.
    if (!foglio)
        stampa.emplace(Stampa{*st, s, m, modo == ModoElenco::Dettaglio});
    Money totale;
    QVariantList parametri;
    const QString sql = SqlElenco(s, parametri);
    auto documenti = db.OpenRecordSet(sql, parametri, true, true);
    for (; !documenti->Eof(); documenti->MoveNext()) {
        const QVariantMap doc = recordCorrente(*documenti);
        // The detail form prints the header first, as its lines go straight to the page while they
        // are read. The summary waits until after the loop, because its single line carries the
        // document total.
        if (modo == ModoElenco::Dettaglio) {
            rigaTesto(*st, kRegola);
            stampa->testata(doc, Money());
        }
        Money totaleDocumento;
        // Lines are fetched per document by the three key fields, in Posi order with ID to settle
        // ties.
        auto righe = db.OpenSnapshot(
            QStringLiteral(
                "SELECT * FROM FattureCli_r WHERE TipoDoc = ? AND Anno = ? AND NumDoc = ? ORDER BY Posi, ID"),
            {doc.value(QStringLiteral("TipoDoc")), doc.value(QStringLiteral("Anno")),
             doc.value(QStringLiteral("NumDoc"))},
            true);
        for (; !righe->Eof(); righe->MoveNext()) {
            const QVariantMap r = recordCorrente(*righe);
            // Each document line becomes one row, so a document without lines leaves no trace in
            // the sheet. The continue also skips the summing below.
            if (foglio) {
                long n = 0;
                for (const ColonnaFoglio* c : colonne) {
                    QVariant v = c->valore(doc, r);
                    // Fields passed through as they are may hold Money, which is converted like
                    // the importoRiga columns. A null value still takes its cell number, so the
                    // cells after it stay under their titles.
                    if (v.metaType() == QMetaType::fromType<Money>())
                        v = v.value<Money>().toDouble();
                    xls->ScriveCella(++n, v.isNull() ? QVariant() : v);
                }
                xls->FineRiga();
                continue;
            }
            if (modo == ModoElenco::Dettaglio)
                stampa->dettaglioRiga(r);
            totaleDocumento += importoDi(r.value(QStringLiteral("Importo")));
        }
        righe->mClose();
        // In detail, a document whose amounts add up to zero gets no total line; the summary lists
        // it with a blank amount.
        if (modo == ModoElenco::Sintesi)
            stampa->testata(doc, totaleDocumento);
        else if (modo == ModoElenco::Dettaglio && !totaleDocumento.isZero())
            rigaValori(*st, QString(96, u' ') + QStringLiteral("tot.  ") + kImporto,
                       {QVariant::fromValue(totaleDocumento)});
        totale += totaleDocumento;
    }
    documenti->mClose();

    // ---- closing lines
    if (!foglio) {
        rigaTesto(*st, kRegola);
        // Puts the amount under the column it sums. In detail, 94 spaces plus the 8 characters of
        // "TOTALE  " give 102, as do the 96 plus 6 of the document total. Otherwise 67 plus 8 give
        // 75, where the amount begins in the header line: 5+1+8+1+10+1+35+1+12+1. A zero total
        // uses the shorter indent in detail too.
        const bool lunga = !totale.isZero() && modo == ModoElenco::Dettaglio;
        rigaValori(*st, QString(lunga ? 94 : 67, u' ') + QStringLiteral("TOTALE  ") + kImporto,
                   {QVariant::fromValue(totale)});
        rigaTesto(*st, kRegola);
    }
    return totale;
}

} // namespace doclists
