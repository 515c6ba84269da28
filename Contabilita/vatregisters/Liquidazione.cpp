/*
 * Settles the VAT of a month, a quarter or the whole year: it finds the protocols that belong to
 * the period, totals their VAT per code, sums the registers by sign into an amount due or a
 * credit, and stores the outcome as final with its journal entries. The steps build on one
 * another: impostaPeriodo, confermaPeriodo, the totals of the registers, Calcola, the checks,
 * MemorizzaDefinitiva. They share the period and registri_, which holds the protocol range and the
 * VAT of each register; Calcola expects IvaRegistro and IvaDifferita to be filled in by its
 * caller. Totals per code travel through the tables TOTALIIVA and TOTALIIVAEP, where a row with an
 * empty code heads those of a register.
 */
#include "Contabilita/vatregisters/Liquidazione.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/ledger/ValoreImporto.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/Letterale.h"

#include <algorithm>
#include <cmath>

namespace vatregisters {

namespace {

using ledger::ValoreImporto;

using platform::s;

// A row added through the recordset, so that the fields left out get their typed empty values.
void aggiunge(Mdb& db, const QString& tabella, const QVariantMap& valori) {
    // The condition is false for all rows, so nothing is read: the recordset serves only to
    // append.
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 0 = 1"));
    rs->AddNew();
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        rs->setValue(it.key(), it.value());
    rs->Update();
    rs->mClose();
}

// The amount stays a Money inside the QVariant, so no conversion to floating point or text happens
// on the way to the recordset.
QVariant importo(Money m) {
    return QVariant::fromValue(m);
}

// The sums per VAT code of the rows `da` ("FROM ... WHERE ...") selects, in the order of the codes. A GROUP BY over
// the rows would sort every one of them first, taking memory that grows with the register: the few codes are found
// first (only they are held), then each code's sums are read by itself along the same index.
struct TotaleCodice {
    QVariant cod;
    std::vector<QVariant> somme;
};
// The text `da` is used in both queries with the same parameters, and the second one appends " AND
// <codice> IS ?" to it. An OR inside `da` must therefore stand in parentheses, or the added
// condition would bind to its last branch only. The sums come back in the order of `somme`.
std::vector<TotaleCodice> totaliPerCodice(Mdb& db, const QString& codice, const QStringList& somme, const QString& da,
                                          const QVariantList& par) {
    std::vector<TotaleCodice> totali;
    // Ordered outside: DISTINCT with an ORDER BY of the same column turns into a GROUP BY, sorting every row again.
    auto codici = db.OpenRecordSet(
        s("SELECT Cod FROM (SELECT DISTINCT ") + codice + s(" AS Cod ") + da + s(") ORDER BY Cod"), par, true);
    // The codes are gathered and this recordset closed before the sums are read, so only one of
    // the two queries is open at a time.
    for (; !codici->Eof(); codici->MoveNext())
        totali.push_back({codici->value(s("Cod")), {}});
    codici->mClose();
    QString colonne;
    for (qsizetype k = 0; k < somme.size(); ++k)
        colonne += (k == 0 ? s("SUM(") : s(", SUM(")) + somme[k] + s(") AS s") + QString::number(k);
    for (TotaleCodice& t : totali) {
        // The code is bound last because its placeholder comes after those in `da`. IS instead of
        // = also matches rows whose code is NULL, which DISTINCT returns as a code of its own and
        // = would lose.
        QVariantList p = par;
        p << t.cod;
        auto rs = db.OpenRecordSet(s("SELECT ") + colonne + u' ' + da + s(" AND ") + codice + s(" IS ?"), p, true);
        for (qsizetype k = 0; k < somme.size(); ++k)
            t.somme.push_back(rs->Eof() ? QVariant() : rs->value(s("s") + QString::number(k)));
        rs->mClose();
    }
    return totali;
}

// x * perc / 100, half away from zero to the cent, without an intermediate rounding.
Money percentuale(Money x, Money perc) {
    // Both factors are in ten-thousandths and their product can outgrow 64 bits, hence the 128-bit
    // arithmetic. Example: 50% of 0,05 is 500 * 500000 = 250000000; a cent is 100000000 on this
    // scale, so adding half a cent and dividing gives 3 cents. Rounding works on the absolute
    // value, so -0,05 gives -0,03.
    const __int128 p = static_cast<__int128>(x.raw()) * perc.raw();          // ten-thousandths squared
    const __int128 unCent = static_cast<__int128>(Money::Scale) * 100 * 100; // a cent, same scale
    const __int128 a = p < 0 ? -p : p;
    const __int128 centesimi = (a + unCent / 2) / unCent;
    const auto raw = static_cast<std::int64_t>(centesimi * 100);
    return Money::fromRaw(p < 0 ? -raw : raw);
}

// A percentage as it reads in a description: "60", "60,5".
QString numero(Money m) {
    QString t = m.toString(4);
    // Zeros are cut only behind a decimal separator, otherwise "100" would shrink to "1". With
    // four decimals 22 reads "22.0000", loses its zeros and then the bare separator, and ends as
    // "22".
    if (t.contains(u'.') || t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.') || t.endsWith(u','))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

// The rate of a VAT code, with its decimals.
Money aliquota(Globale& ge, Mdb& db, const QString& codice, bool* trovato = nullptr) {
    const QVariant p = ge.RicTabN(db, s("CodiciIva"), s("Cod"), codice, s("Perc"));
    // The rate comes back as an amount, which has no text form: the code itself tells whether the row is there.
    if (trovato)
        *trovato = !ge.RicTabN(db, s("CodiciIva"), s("Cod"), codice, s("Cod")).toString().isEmpty();
    return ValoreImporto(p);
}

// A gross amount divided by 1 + rate %, kept to four decimals and then half up to `decimali` (modo 3), or cut to
// them (modo 2).
Money scorporo(Money lordo, Money rate, int decimali = 2, int modo = 3) {
    // Example: 122,00 at 22% is 1220000 * 1000000 divided by 1000000 + 220000, that is 1000000, or
    // 100,00. The numerator passes 64 bits at around a billion, so it is kept in 128. The sign is
    // put back at the end, so a negative gross mirrors the positive one.
    const __int128 num = static_cast<__int128>(lordo.raw()) * 100 * Money::Scale;
    const __int128 den = static_cast<__int128>(100) * Money::Scale + rate.raw();
    const __int128 a = num < 0 ? -num : num;
    // Truncated, the quotient is cut, never rounded first: 99.999,99995 lire stay 99.999.
    const auto q = static_cast<std::int64_t>(modo == 2 ? a / den : (2 * a + den) / (2 * den));
    return ledger::Creamov::Arrotonda(Money::fromRaw(num < 0 ? -q : q), decimali, modo);
}

// Types are compared with the ledger's constants by plain equality, so blanks and lower case typed
// in the table are removed once, when the registers are read.
QString tipoIn(const QString& tipo) {
    return tipo.trimmed().toUpper();
}

} // namespace

// ---- periods

bool IvaTrimestrale(Globale& ge, Mdb& db, int anno) {
    // The choice between months and quarters is stored per year, so two years of the same company
    // can differ.
    return ge.RicTabN(db, s("ANNI"), s("ANNO"), anno, s("IvaTrimestrale")).toBool();
}

// First and last month of a period: "T2" gives 4 and 6, "05" gives 5 and 5. Whatever is neither a
// quarter nor a month from 1 to 12, the annual code included, gives the whole year.
std::pair<int, int> MesiPeriodo(const QString& codice) {
    if (codice.startsWith(u'T', Qt::CaseInsensitive)) {
        const int q = codice.mid(1).toInt();
        return {3 * q - 2, 3 * q};
    }
    bool ok = false;
    const int m = codice.toInt(&ok);
    if (ok && m >= 1 && m <= 12)
        return {m, m};
    return {1, 12};
}

// Goes through the first day of the last month to learn its length: "02" of 2024 ends on the 29th,
// "T1" on 31 March, the annual period on 31 December.
QDate FinePeriodo(const QString& codice, int anno) {
    const QDate primo(anno, MesiPeriodo(codice).second, 1);
    return QDate(anno, primo.month(), primo.daysInMonth());
}

// Integer division groups the months by three: January gives 3 / 3 = 1, March 5 / 3 = 1, April 6 /
// 3 = 2. Months are padded to two digits because periods are compared as text across this code,
// and "9" would sort after "10".
QString PeriodoDiData(const QDate& data, bool trimestrale) {
    if (trimestrale)
        return QStringLiteral("T") + QString::number((data.month() + 2) / 3);
    return QStringLiteral("%1").arg(data.month(), 2, 10, QLatin1Char('0'));
}

// The length is checked because the limits are compared as text: "011" lies between "01" and "12",
// and "T10" between "T1" and "T4". impostaPeriodo also asks for a row in Mesi before it takes the
// code.
bool PeriodoAmmesso(const QString& codice, bool trimestrale) {
    if (codice == ledger::kPeriodoAnnuale)
        return true;
    return codice.size() == 2 &&
           (trimestrale ? (codice >= u"T1" && codice <= u"T4") : (codice >= u"01" && codice <= u"12"));
}

QString UltimoPeriodoChiuso(Globale& ge, Mdb& db) {
    return ge.UltimoValore(db, s("chiusureiva"), s("mesetrimestre"), s("anno"), ge.Anno).toString();
}

// The filter keeps the codes of the company's own periodicity plus the annual one, which sorts
// after both kinds: "03" leads to "04", "12" or "T4" to "Z". Nothing follows "Z", and the result
// is then empty.
QString PeriodoDopo(Mdb& db, bool trimestrale, const QString& ultimo) {
    const QString filtro = trimestrale ? s("(Cod >= 'T1' AND Cod <= 'T4')") : s("(Cod >= '01' AND Cod <= '12')");
    auto rs = db.OpenRecordSet(
        s("SELECT Cod FROM Mesi WHERE (Cod = 'Z' OR ") + filtro + s(") AND Cod > ? ORDER BY Cod"), {ultimo}, true);
    const QString cod = rs->Eof() ? QString() : rs->value(s("Cod")).toString();
    rs->mClose();
    return cod;
}

// Tells whether a date lies after the period. For "03" of 2024, 1 April 2024 and any day of 2025
// do, 31 December 2023 does not. With the annual code no date of the same year does, since months
// and quarters sort before "Z". `periodo` must be of the periodicity given, or the text comparison
// means nothing.
bool DataSuccessiva(const QDate& data, const QString& periodo, int anno, bool trimestrale) {
    return data.year() > anno || (data.year() == anno && PeriodoDiData(data, trimestrale) > periodo);
}

// Last protocol after `dopo` that can close the period's range, 0 when there is none. For January
// with `dopo` 10, and 11 dated 30 January, 12 dated 2 February, 13 dated 31 January, the result is
// 11. Protocols dated before the period count as part of it.
qint32 UltimoProtocolloPeriodo(Globale& ge, Mdb& db, const QString& riva, qint32 dopo, const QString& periodo,
                               bool trimestrale) {
    auto rs = db.OpenRecordSet(s("SELECT NProt, Dt FROM Articoli WHERE Anno = ? AND Riva = ? AND NProt > ? ORDER BY "
                                 "NProt"),
                               {ge.Anno, riva, dopo}, true);
    qint32 ultimo = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The walk stops here rather than skipping the row, because a printed range has no gaps. A
        // protocol of the period behind this one stays out, and ControllaIntervalli looks for it.
        if (DataSuccessiva(rs->value(s("Dt")).toDate(), periodo, ge.Anno, trimestrale))
            break;
        ultimo = rs->value(s("NProt")).toInt();
    }
    rs->mClose();
    return ultimo;
}

// Text for protocols whose date is outside the period, empty when there are none. Ten are listed
// and the others only counted: 13 give ten rows and "e altri 3".
QString AvvisoFuoriPeriodo(const std::vector<ProtocolloFuoriPeriodo>& fuori, const QString& nomePeriodo) {
    if (fuori.empty())
        return {};
    constexpr size_t kElencati = 10;
    QString t = s("Registrazioni con data diversa da ") + nomePeriodo + u':';
    for (size_t k = 0; k < fuori.size() && k < kElencati; ++k) {
        const ProtocolloFuoriPeriodo& f = fuori[k];
        t += s("\r\nRegistro ") + f.Riva + u' ' + f.Descrizione + s(": n.protocollo ") + QString::number(f.NProt) +
             s(" del ") + f.Dt.toString(s("dd/MM/yyyy"));
    }
    if (fuori.size() > kElencati)
        t += s("\r\ne altri ") + QString::number(fuori.size() - kElencati);
    // Searched in the whole list, not just in the ten shown, so the reason for refusing the final
    // print is given even when that protocol is among those only counted.
    const auto successivo = std::find_if(fuori.begin(), fuori.end(), [](const auto& f) { return f.Successivo; });
    if (successivo != fuori.end())
        t += s("\r\n\r\nla stampa non può essere definitiva: il n.protocollo ") + QString::number(successivo->NProt) +
             s(" del registro ") + successivo->Riva + u' ' + successivo->Descrizione + s(" è successivo a ") +
             nomePeriodo + s("\r\nbisogna impostare la casella 'fino al n.protocollo ...'");
    return t;
}

// ---- page counters

int PaginaRegistro(Globale& ge, Mdb& db, const QString& chiave) {
    // A stored row wins even when its page is 0; only without a row is the company's INI file
    // asked. Text that is no number, or no text at all, gives page 0.
    auto rs = db.OpenRecordSet(s("SELECT Pagina FROM PagineRegistriIva WHERE Chiave = ?"), {chiave}, true);
    const bool memorizzata = !rs->Eof();
    const int pagina = memorizzata ? rs->value(s("Pagina")).toInt() : 0;
    rs->mClose();
    return memorizzata ? pagina : ge.readinifile(s("config"), chiave, ge.dbx).toInt();
}

// Deleting first leaves one row per key. From then on PaginaRegistro no longer looks at the INI
// file for this key.
void MemorizzaPagina(Mdb& db, const QString& chiave, int pagina) {
    db.Execute(s("DELETE FROM PagineRegistriIva WHERE Chiave = ?"), {chiave});
    aggiunge(db, s("PagineRegistriIva"), {{s("Chiave"), chiave}, {s("Pagina"), pagina}});
}

// ---- the window's period

Liquidazione::Liquidazione(Globale& ge, Mdb& db, Avvisi avvisi) : ge_(ge), db_(db), avvisi_(std::move(avvisi)) {
    // Read once, for the working year: the period codes this object accepts and compares all
    // follow this flag.
    trimestrale_ = IvaTrimestrale(ge_, db_, ge_.Anno);
}

// The mark written in the Programma field of the entries: "LIQIVA 03" for the settlement, "LIQIVA
// 03 5" for the receipts entry of register 5. Entries of an earlier final print are found again by
// this text alone with their origin, so a different format would leave them in place beside the
// new ones. ControllaDefinitiva counts on the blank before the register.
QString ProgrammaLiquidazione(const QString& periodo, const QString& registro) {
    QString p = s("LIQIVA ") + periodo;
    if (!registro.isEmpty())
        p += u' ' + registro;
    return p;
}

QString Liquidazione::PeriodoProposto() {
    return PeriodoDopo(db_, trimestrale_, UltimoPeriodoChiuso(ge_, db_));
}

// Takes the period typed by the user and loads what depends on it. A code that is not admitted, or
// has no description in Mesi, is refused before any member changes, so the earlier period stays in
// force.
bool Liquidazione::impostaPeriodo(const QString& codice) {
    const QString cod = codice.trimmed().toUpper();
    const bool ammesso = PeriodoAmmesso(cod, trimestrale_);
    const QString nome = ge_.RicTabN(db_, s("Mesi"), s("Cod"), cod, s("Descrizione")).toString();
    if (!ammesso || nome.isEmpty())
        return false;
    periodo_ = cod;
    nomePeriodo_ = nome;
    scritta_ = nome + u' ' + QString::number(ge_.Anno);
    std::tie(meseIniziale_, meseFinale_) = MesiPeriodo(cod);
    // This row is the one MemorizzaChiusura rewrites at each final settlement, so it holds the
    // credit left by the last period stored.
    credito_ = ValoreImporto(ge_.RicTabN(db_, s("CreditoIva"), s("Cod"), s("01"), s("CreditoIva")));
    // From here on definitivo_ means that the period is being printed again: confermaPeriodo then
    // takes the ranges from the stored print instead of going on from the last protocol.
    definitivo_ = ge_.Esiste(db_, s("ChiusureIva"), s("ANNO"), ge_.Anno, false, s("MeseTrimestre"), cod);
    if (definitivo_) {
        avvisi_(QStringLiteral("La chiusura iva del periodo ") + cod +
                s(" è già stata effettuata in definitiva.\r\n\r\nE'possibile ristamparla e riconfermarla in "
                  "definitiva.\r\nIn questo caso: \r\n- se sono state modificate/inserite registrazioni può essere "
                  "necessario forzare i numeri protocollo.\r\n- l'eventuale credito iva dovrà essere forzato.\r\n- se "
                  "sono state già stampate liquidazioni iva di periodi successivi queste potrebbero riportare importi "
                  "non compatibili con ") +
                nome);
        // The stored credit was written by this very settlement or a later one, not by the one
        // before it. Deducting it here would count a period's own result as its credit brought
        // forward, so it starts from zero and the user enters it.
        credito_ = Money();
    }
    return true;
}

// Amount too small to pay that the previous settlement left over. For "01" of 2024 no earlier
// period of the year exists, so the newest of 2023, "12", is taken; for "03" it is "02" of 2024.
// The annual row is left out because it would sort as the latest of its year. Zero when there is
// no earlier settlement.
Money Liquidazione::DaRiportarePrecedente() {
    // The final settlement just before this period, in this year or, for its first period, the year before.
    auto rs = db_.OpenRecordSet(s("SELECT DaRiportare FROM ChiusureIva WHERE (ANNO = ? AND MeseTrimestre < ? "
                                  "AND MeseTrimestre <> 'Z') OR (ANNO = ? AND MeseTrimestre <> 'Z') "
                                  "ORDER BY ANNO DESC, MeseTrimestre DESC LIMIT 1"),
                                {ge_.Anno, periodo_, ge_.Anno - 1}, true);
    const Money m = rs->Eof() ? Money() : ValoreImporto(rs->value(s("DaRiportare")));
    rs->mClose();
    return m;
}

// One statement serves a single register and the full list, through the test on the empty code.
// The left join keeps a register whose type is not in TipiRegistriIva; its sign is then 0, which
// leaves it out of the settlement.
std::vector<RegistroRun> Liquidazione::LeggeRegistri(const QString& cod) const {
    std::vector<RegistroRun> out;
    auto rs = db_.OpenRecordSet(
        s("SELECT r.Cod, r.Descrizione, r.Tipo, r.Conto, r.ContoRicaviCorrisp, r.CauGiroCorrisp, t.PIUMENO "
          "FROM RegistriIva r LEFT JOIN TipiRegistriIva t ON t.Cod = r.Tipo WHERE ? = '' OR r.Cod = ? ORDER BY r.Cod"),
        {cod, cod}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RegistroRun r;
        r.Cod = rs->value(s("Cod")).toString();
        r.Descrizione = rs->value(s("Descrizione")).toString();
        r.Tipo = tipoIn(rs->value(s("Tipo")).toString());
        r.Conto = rs->value(s("Conto")).toString();
        r.ContoRicaviCorrisp = rs->value(s("ContoRicaviCorrisp")).toString();
        r.CauGiroCorrisp = rs->value(s("CauGiroCorrisp")).toString();
        r.PiuMeno = rs->value(s("PIUMENO")).toInt();
        out.push_back(r);
    }
    rs->mClose();
    return out;
}

// Prepares registri_ for the period set by impostaPeriodo: the range of each register, the
// warnings about it and the labels of the deferred-VAT pages. A refusal over deferred VAT comes at
// the end, when ranges and labels are already set.
Esito Liquidazione::confermaPeriodo() {
    if (periodo_.isEmpty())
        return Rifiuto{s("inserire il periodo")};
    const bool annuale = periodo_ == ledger::kPeriodoAnnuale;
    if (!annuale)
        dtReg_ = FinePeriodo(periodo_, ge_.Anno);
    // The list is rebuilt, so ranges chosen by hand and VAT amounts put in by an earlier run are
    // dropped.
    registri_ = LeggeRegistri();

    for (RegistroRun& r : registri_) {
        const qint32 ultimo =
            corvasto::primo(db_, s("SELECT MAX(NProt) FROM Articoli WHERE Riva = ? AND Anno = ?"), {r.Cod, ge_.Anno})
                .toInt();
        // A range ends at the period's last protocol: the later ones are the next periods'.
        const auto delPeriodo = [&] {
            // The search takes protocols strictly greater than the one passed, hence the 1
            // subtracted. DaNProt must be set before this is called, since it is read at the
            // moment of the call.
            return UltimoProtocolloPeriodo(ge_, db_, r.Cod, r.DaNProt - 1, periodo_, trimestrale_);
        };
        if (definitivo_) {
            auto st = db_.OpenRecordSet(s("SELECT DaNProt, ULTPROTST FROM UltProtStRegIva WHERE riva = ? AND "
                                          "ANNO = ? AND MeseTrimestre = ?"),
                                        {r.Cod, ge_.Anno, periodo_}, true);
            // No range was stored for this register with the final print. From 1 to 0 is an empty
            // range, and as 0 + 1 equals 1 the register is not shown with an interval.
            if (st->Eof()) {
                r.DaNProt = 1;
                r.AaNprot = 0;
            } else {
                r.DaNProt = st->value(s("DaNProt")).toInt();
                if (r.DaNProt == 0)
                    r.DaNProt = 1;
                r.AaNprot = st->value(s("ULTPROTST")).toInt();
                // An end before the start means the register had nothing in that print. Protocols
                // registered since may belong to the period, so the end is searched again; it
                // becomes 0 if there are none.
                if (r.AaNprot < r.DaNProt)
                    r.AaNprot = delPeriodo();
            }
            st->mClose();
        } else {
            // Example: 40 was the last protocol printed, the register has reached 52 and 47 is the
            // last one of March. March then runs from 41 to 47, while the annual print runs from 1
            // to 52. If the register had stopped at 40, the greater of 0 and 40, plus 1, would
            // equal 41 and no interval would be shown.
            r.DaNProt = annuale ? 1
                                : 1 + ge_.UltimoValore(db_, s("UltProtStRegIva"), s("ULTPROTST"), s("riva"), r.Cod,
                                                       s("ANNO"), ge_.Anno)
                                          .toInt();
            r.AaNprot = annuale ? ultimo : delPeriodo();
        }
        // Shown while the register holds something after the last protocol printed, in this period or, to be
        // chosen by hand, a later one.
        r.Intervallo = (definitivo_ ? r.AaNprot : std::max(r.AaNprot, ultimo)) + 1 != r.DaNProt;
        // An end of 0 is an empty range with no last protocol to look up, and the annual print has
        // no later period to run into.
        if (annuale || r.AaNprot == 0)
            continue;
        // A range taken from a stored print may end at a protocol that was since deleted or given
        // another number, so its last entry is looked up before the range is used.
        auto art = db_.OpenRecordSet(s("SELECT Dt FROM Articoli WHERE Riva = ? AND Anno = ? AND NProt = ?"),
                                     {r.Cod, ge_.Anno, r.AaNprot}, true);
        const bool esiste = !art->Eof();
        const QDate dt = esiste ? art->value(s("Dt")).toDate() : QDate();
        art->mClose();
        if (!esiste) {
            avvisi_(s("Registro ") + r.Cod + u' ' + r.Descrizione + s("\r\nil protocollo ") +
                    QString::number(r.AaNprot) +
                    s(" non esiste più\r\nbisogna impostare la casella 'fino al "
                      "n.protocollo ...'"));
            // With 0 as its end the range selects nothing, until the user types an end or
            // EstendeIntervalli finds protocols of the period.
            r.AaNprot = 0;
        } else if (PeriodoDiData(dt, trimestrale_) > periodo_) {
            // Only a warning: the range stays as it is, since a trial print may include later
            // entries. AmmessiFuoriPeriodo is what tells whether a final one may.
            avvisi_(s("Registro ") + r.Cod + u' ' + r.Descrizione + s("\r\nci sono già registrazioni successive a ") +
                    nomePeriodo_ + s("\r\nbisogna impostare la casella 'fino al n.protocollo ...'"));
        }
    }

    // Deferred-VAT invoices collected in the period need the register that carries their VAT.
    epVendita_ = Incassate(ledger::kRegVendite) ? nomePeriodo_ + u' ' + QString::number(ge_.Anno) : QString();
    epAcquisto_ = Incassate(ledger::kRegAcquisti) ? nomePeriodo_ + u' ' + QString::number(ge_.Anno) : QString();
    return ControllaDifferita();
}

// Whether an invoice with deferred VAT in a register of this type was collected in the period,
// whatever year it was registered in. DtIncasso is read as text: for "T2" of 2024, "2024-05-17"
// gives "2024" and 5, between 4 and 6. The year is passed as text because substr yields text,
// while the month is cast to compare as a number.
bool Liquidazione::Incassate(QStringView tipo) const {
    return corvasto::esiste(
        db_,
        s("SELECT 1 FROM Articoli a JOIN RegistriIva r ON r.Cod = a.Riva WHERE r.Tipo = ? AND a.Ep <> 0 AND "
          "substr(a.DtIncasso, 1, 4) = ? AND CAST(substr(a.DtIncasso, 6, 2) AS INTEGER) BETWEEN ? AND ? LIMIT 1"),
        {tipo.toString(), QString::number(ge_.Anno), meseIniziale_, meseFinale_});
}

// The registers are read again from the table instead of using registri_, so one created after
// confermaPeriodo is already seen here.
Esito Liquidazione::ControllaDifferita() const {
    const std::vector<RegistroRun> registri = LeggeRegistri();
    auto haRegistro = [&](QStringView tipo) {
        return std::any_of(registri.begin(), registri.end(), [&](const RegistroRun& r) { return r.Tipo == tipo; });
    };
    if (Incassate(ledger::kRegVendite) && !haRegistro(ledger::kRegDifferitaIncassate))
        return Rifiuto{s("ci sono fatture vendita in sospensione iva pagate:\nè necessario creare un registro "
                         "iva di tipo 08")};
    if (Incassate(ledger::kRegAcquisti) && !haRegistro(ledger::kRegDifferitaPagate))
        return Rifiuto{s("ci sono fatture acquisti in sospensione iva incassate:\nè necessario creare un "
                         "registro iva di tipo 08A")};
    return {};
}

QString Liquidazione::DescrPagina(const RegistroRun& r) const {
    // These registers hold no protocols of their own: their content is picked by collection date,
    // so the title carries the period instead of a range. The period is empty when nothing was
    // collected.
    if (r.Tipo08())
        return r.Cod + s("  ") + r.Descrizione.toUpper() + s(" : ") +
               (r.Tipo == ledger::kRegDifferitaIncassate ? epVendita_ : epAcquisto_);
    QString d = r.Cod + s("  ") + r.Descrizione.toUpper() + u' ';
    if (r.Intervallo) {
        // A 0 at either end means that there is no protocol to name, and that half of the text is
        // left out.
        if (r.DaNProt != 0)
            d += s("  da n.prot. ") + QString::number(r.DaNProt);
        if (r.AaNprot != 0)
            d += s(" a ") + QString::number(r.AaNprot);
    }
    return d;
}

// ---- totals per code

void Liquidazione::CalcoloTotaliIvaPeriodo(const RegistroRun& r, bool differita) {
    // Ordinary and deferred VAT of the same register go to two tables, so the deferred part can be
    // shown and deducted by itself. Earlier rows of the period are deleted first, which lets the
    // calculation be repeated after the range has changed.
    const QString tabella = differita ? s("TOTALIIVAEP") : s("TOTALIIVA");
    db_.Execute(s("DELETE FROM ") + tabella + s(" WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ?"),
                {ge_.Anno, r.Cod, periodo_});
    // The last condition compares a truth value with 1 or 0, so the same text picks either the
    // deferred or the ordinary movements. A NULL flag counts as ordinary.
    const std::vector<TotaleCodice> totali =
        totaliPerCodice(db_, s("CodIva"), {s("Imponibile"), s("Iva"), s("IvaInd")},
                        s("FROM MovimentiIva WHERE Anno = ? AND Riva = ? AND NProt >= ? AND NProt <= ? AND "
                          "(COALESCE(EP, 0) <> 0) = ?"),
                        {ge_.Anno, r.Cod, r.DaNProt, r.AaNprot, differita ? 1 : 0});
    // A register without deferred movements gets no heading row either, and LeggeTotali then
    // returns an empty list, which TotaleIva sums to zero.
    if (differita && totali.empty())
        return;
    // The heading row, with an empty code and the range used. It sorts before the codes:
    // LeggeTotali takes its absence for an error, and TotaleIva skips the first row because of it.
    aggiunge(db_, tabella,
             {{s("Anno"), ge_.Anno},
              {s("Riva"), r.Cod},
              {s("CodIva"), QString()},
              {s("Periodo"), scritta_},
              {s("MeseTrimestre"), periodo_},
              {s("DaNProt"), r.DaNProt},
              {s("AaNprot"), r.AaNprot}});
    for (const TotaleCodice& t : totali) {
        const QString cod = t.cod.toString();
        Money imponibile = ValoreImporto(t.somme[0]);
        Money iva = ValoreImporto(t.somme[1]);
        Money ivaInd = ValoreImporto(t.somme[2]);
        // Daily takings are recorded gross in the taxable column, so taxable and VAT are both
        // worked out here and the recorded VAT is ignored: 122,00 at 22% becomes 100,00 and 22,00.
        if (r.Tipo == ledger::kRegCorrispettivi) {
            if (cod.compare(s("ZCOR"), Qt::CaseInsensitive) == 0)
                avvisi_(s("il codice iva 'ZCORR' si può usare solo se si utilizza la ventilazione corrispettivi"));
            bool trovato = false;
            const Money rate = aliquota(ge_, db_, cod, &trovato);
            if (!trovato)
                avvisi_(s("il codice iva ") + cod + s(" non esiste: i corrispettivi del registro ") + r.Cod +
                        s(" sono totalizzati senza scorporo"));
            // In lire the taxable is cut to the whole lira.
            imponibile = ge_.Euro ? scorporo(imponibile, rate) : scorporo(imponibile, rate, 0, 2);
            // Computed from the taxable amount already rounded, not as the gross less the taxable,
            // so that the VAT matches the figure stored beside it.
            iva = ledger::Creamov::CalcolaIva(imponibile, rate, ge_.Euro);
            ivaInd = Money();
        } else if (r.Tipo == ledger::kRegVentilazione) {
            if (cod.compare(s("ZCOR"), Qt::CaseInsensitive) != 0)
                avvisi_(s("il codice iva ") + cod +
                        s("\n è stato utilizzato sulla registrazione di corrispettivi da ventilare:\n è necessario "
                          "utilizzare il codice iva 'ZCOR'"));
            // The takings stay gross and without VAT under their own code.
            // VentilazioneCorrispettivi later adds the rows that carry the VAT, and a VAT amount
            // here would be counted on top of theirs.
            iva = ivaInd = Money();
        }
        aggiunge(db_, tabella,
                 {{s("Anno"), ge_.Anno},
                  {s("Riva"), r.Cod},
                  {s("CodIva"), cod},
                  {s("Imponibile"), importo(imponibile)},
                  {s("Iva"), importo(iva)},
                  {s("IvaInd"), importo(ivaInd)},
                  {s("MeseTrimestre"), periodo_}});
    }
}

// Totals of a register that collects deferred VAT once it is paid. The rows have the same shape as
// those of CalcoloTotaliIvaPeriodo, heading included, so LeggeTotali reads both alike. The range
// is only noted in the heading: it does not select anything.
void Liquidazione::TotaliRegistro8(const RegistroRun& r) {
    db_.Execute(s("DELETE FROM TOTALIIVA WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ?"),
                {ge_.Anno, r.Cod, periodo_});
    aggiunge(db_, s("TOTALIIVA"),
             {{s("Anno"), ge_.Anno},
              {s("Riva"), r.Cod},
              {s("CodIva"), QString()},
              {s("Periodo"), scritta_},
              {s("MeseTrimestre"), periodo_},
              {s("DaNProt"), r.DaNProt},
              {s("AaNprot"), r.AaNprot}});
    // The invoices paid in the period, whatever their year, whose own register is of the matching kind.
    auto rs = db_.OpenRecordSet(
        s("SELECT m.CodIva AS CodIva, SUM(m.Imponibile) AS tImponibile, SUM(m.Iva) AS tIva, SUM(m.IvaInd) AS tIvaind "
          "FROM MovimentiIva m JOIN Articoli a ON a.Anno = m.Anno AND a.NumDoc = m.NumDoc "
          "JOIN RegistriIva g ON g.Cod = a.Riva WHERE a.Ep <> 0 AND substr(a.DtIncasso, 1, 4) = ? AND "
          "CAST(substr(a.DtIncasso, 6, 2) AS INTEGER) BETWEEN ? AND ? AND g.Tipo = ? GROUP BY m.CodIva"),
        {QString::number(ge_.Anno), meseIniziale_, meseFinale_,
         r.Tipo == ledger::kRegDifferitaIncassate ? ledger::kRegVendite.toString() : ledger::kRegAcquisti.toString()},
        true);
    // The movements are reached through the entry's year and number, and the type of the invoice's
    // own register separates sales from purchases. An invoice registered in December 2023 and
    // collected in February 2024 thus counts in "02" of 2024.
    for (; !rs->Eof(); rs->MoveNext())
        aggiunge(db_, s("TOTALIIVA"),
                 {{s("Anno"), ge_.Anno},
                  {s("Riva"), r.Cod},
                  {s("CodIva"), rs->value(s("CodIva"))},
                  {s("Imponibile"), importo(ValoreImporto(rs->value(s("tImponibile"))))},
                  {s("Iva"), importo(ValoreImporto(rs->value(s("tIva"))))},
                  {s("IvaInd"), importo(ValoreImporto(rs->value(s("tIvaind"))))},
                  {s("MeseTrimestre"), periodo_}});
    rs->mClose();
}

// Shares the takings of the register among the VAT rates in proportion to the purchases for
// resale, and returns the text that explains the sum. The rows are appended to those of the
// period, so CalcoloTotaliIvaPeriodo must run first for the same register: it clears the old
// shares, which would otherwise be there twice.
QStringList Liquidazione::VentilazioneCorrispettivi(const RegistroRun& r, const Ventilazione& v,
                                                    QuoteVentilazione* quote) {
    // Purchases of goods for resale per VAT code, from protocol 1 of the year: kept by this run only.
    struct Acquisto {
        QString cod;
        // Taxable plus VAT: the takings to share out are gross, so the purchases are weighed gross
        // too.
        Money lordo;
        // Share of all the purchases, in percent and not rounded; only its printed form is cut to
        // five decimals.
        double percven = 0;
        Money rate;
        QString descrizione;
    };
    std::vector<Acquisto> acquisti;
    QString cond = s("(Riva = ? AND NProt >= 1 AND NProt <= ?)");
    // The year comes first because its placeholder precedes the registers' condition in the query
    // below.
    QVariantList par{ge_.Anno, v.RivaVentil, v.VentilAaNprot};
    if (!v.RivaVentil1.isEmpty()) {
        cond += s(" OR (Riva = ? AND NProt >= 1 AND NProt <= ?)");
        par << v.RivaVentil1 << v.VentilAaNprot1;
    }
    // The condition on the registers may contain an OR, so it is wrapped in parentheses here;
    // totaliPerCodice adds its own condition behind it.
    const std::vector<TotaleCodice> totali = totaliPerCodice(
        db_, s("m.CodIva"), {s("m.Imponibile"), s("m.Iva")},
        s("FROM MovimentiIva m JOIN CodiciIva c ON c.Cod = m.CodIva WHERE c.Ventilazione <> 0 AND m.Anno = ? AND (") +
            cond + u')',
        par);
    Money totale;
    for (const TotaleCodice& t : totali) {
        Acquisto a;
        a.cod = t.cod.toString();
        a.lordo = ValoreImporto(t.somme[0]) + ValoreImporto(t.somme[1]);
        a.rate = aliquota(ge_, db_, a.cod);
        a.descrizione = ge_.RicTabN(db_, s("CodiciIva"), s("Cod"), a.cod, s("Descrizione")).toString();
        totale += a.lordo;
        acquisti.push_back(a);
    }
    // Only a warning: with no purchases the loops below have nothing to do, the total is zero and
    // no share is written.
    if (acquisti.empty())
        avvisi_(v.Separato ? s("sul registro ") + v.RivaVentil +
                                 s(" non è stata trovato alcun codice iva con la spunta su 'ventilazione' (vedere "
                                   "codici iva)")
                           : s("sul registro acquisti non è stata trovato alcuna registrazione con codice iva per "
                               "'ventilazione' (vedere codici iva)"));

    QStringList righe{s("VENTILAZIONE DEI CORRISPETTIVI")};
    auto perRegistro = [&](const QString& riva, qint32 fino) {
        righe << s("in base agli acquisti annotati sul registro ") + riva
              << ge_.RicTabN(db_, s("RegistriIva"), s("Cod"), riva, s("Descrizione")).toString()
              << s("fino al n. prot. ") + QString::number(fino);
    };
    perRegistro(v.RivaVentil, v.VentilAaNprot);
    if (!v.RivaVentil1.isEmpty())
        perRegistro(v.RivaVentil1, v.VentilAaNprot1);
    righe << s("importo acquisti ") + totale.toString(2).replace(u'.', u',') << QString()
          << s("Calcolo coefficienti di ripartizione") << s("     %IVA       importo   % ripart.");
    // Codes exist but their amounts cancel out, for instance through credit notes. Going on would
    // divide by zero in the percentages.
    if (totale.isZero() && !acquisti.empty()) {
        // Nothing to share out: the takings stay under ZCOR, without VAT.
        avvisi_(s("ventilazione corrispettivi: il totale degli acquisti è zero, ripartizione non eseguita"));
        return righe;
    }
    if (quote)
        quote->Totale = totale;
    for (Acquisto& a : acquisti) {
        // Example: purchases of 600 under one code and 400 under another, out of 1.000, give 60
        // and 40.
        a.percven = a.lordo.toDouble() * 100.0 / totale.toDouble();
        if (quote)
            quote->Quote.push_back({a.cod, a.descrizione, a.lordo, a.percven});
        righe << QStringLiteral("%1 %2 %3  %4")
                     .arg(a.cod.left(4), -4)
                     .arg(a.descrizione.left(4), -4)
                     .arg(a.lordo.toString(2).replace(u'.', u','), 14)
                     .arg(QString::number(a.percven, 'f', 5).replace(u'.', u','), 9);
    }

    // The code compares without case, as the column does.
    auto incassi = db_.OpenRecordSet(s("SELECT SUM(Imponibile) AS tImponibile FROM MovimentiIva WHERE Anno = ? AND "
                                       "Riva = ? AND NProt >= ? AND NProt <= ? AND CodIva = 'ZCOR'"),
                                     {ge_.Anno, r.Cod, r.DaNProt, r.AaNprot}, true);
    Money incasso;
    if (!incassi->Eof())
        incasso = ValoreImporto(incassi->value(s("tImponibile")));
    incassi->mClose();
    // Whole lire only when the working year is in lire and Separato is set; otherwise two
    // decimals. The same figure rounds both the share and its taxable amount.
    const int decimali = v.Separato && !ge_.Euro ? 0 : 2;
    // Example: takings of 1.220,00 with a 60% share give 732,00 gross; at 22% that is 600,00 of
    // taxable and 132,00 of VAT. Every share is rounded by itself.
    for (const Acquisto& a : acquisti) {
        const Money quota =
            ledger::Creamov::Arrotonda(Money::fromDouble(incasso.toDouble() * a.percven / 100.0), decimali, 3);
        const Money imponibile = scorporo(quota, a.rate, decimali);
        aggiunge(db_, s("TOTALIIVA"),
                 {{s("Anno"), ge_.Anno},
                  {s("Riva"), r.Cod},
                  {s("CodIva"), a.cod},
                  {s("Imponibile"), importo(imponibile)},
                  {s("Iva"), importo(ledger::Creamov::CalcolaIva(imponibile, a.rate, ge_.Euro))},
                  {s("IvaInd"), importo(Money())},
                  {s("MeseTrimestre"), periodo_}});
    }
    return righe;
}

// Reads back what the calculations stored, heading first and then the codes in order. The row of
// takings still to be shared is left out, because their shares are already among the rows and the
// same money would appear twice.
std::vector<RigaTotale> Liquidazione::LeggeTotali(const RegistroRun& r, bool differita, bool* errore) {
    if (errore)
        *errore = false;
    auto rs = db_.OpenRecordSet(s("SELECT CodIva, Imponibile, Iva, IvaInd FROM ") +
                                    (differita ? s("TOTALIIVAEP") : s("TOTALIIVA")) +
                                    s(" WHERE Anno = ? AND Riva = ? AND MeseTrimestre = ? AND CodIva <> 'ZCOR' ORDER "
                                      "BY CodIva"),
                                {ge_.Anno, r.Cod, periodo_}, true);
    std::vector<RigaTotale> righe;
    for (; !rs->Eof(); rs->MoveNext())
        righe.push_back({rs->value(s("CodIva")).toString(), ValoreImporto(rs->value(s("Imponibile"))),
                         ValoreImporto(rs->value(s("Iva"))), ValoreImporto(rs->value(s("IvaInd")))});
    rs->mClose();
    // Rows without the heading at the front mean the stored totals are incomplete. They are
    // dropped and the error reported, because TotaleIva would skip a real code as if it were the
    // heading. No rows at all is not an error.
    if (!righe.empty() && !righe.front().CodIva.isEmpty()) {
        if (errore)
            *errore = true;
        avvisi_(s("errore su lettura totali iva"));
        righe.clear();
    }
    return righe;
}

// Starts from the second row, the first being the heading. An empty list gives zero, as the loop
// does not run.
Money Liquidazione::TotaleIva(const std::vector<RigaTotale>& righe) {
    Money t;
    for (size_t k = 1; k < righe.size(); ++k)
        t += righe[k].Iva;
    return ledger::Creamov::Arrotonda(t, 2, 3);
}

// ---- the settlement page

Money Liquidazione::Soglia() const {
    // The raw value is in ten-thousandths: 258200 is 25,82 euro, against 50.000 whole lire.
    return ge_.Euro ? Money::fromRaw(258200) : Money::fromUnits(50000);
}

// Works out the settlement and, along the way, the rows of its page in printing order. It changes
// registri_ too: the pro-rata replaces the VAT of the purchase registers, so the amounts must be
// filled in anew before another call, or the percentage would apply twice.
RisultatoLiquidazione Liquidazione::Calcola(const DatiLiquidazione& d) {
    RisultatoLiquidazione out;
    const bool annuale = periodo_ == ledger::kPeriodoAnnuale;
    auto riga = [&](const QString& descr, Money imp, bool controllo = true, bool stampaImporto = true) {
        VoceLiquidazione v;
        v.descrizione = descr;
        v.importo = imp;
        v.controllo = controllo;
        v.stampaImporto = stampaImporto;
        out.voci.push_back(v);
    };
    // A rule can be a drawing only or also a separator to store with the page; in the annual print
    // none of them is stored.
    auto regola = [&](double x1, double x2, bool separatore) {
        VoceLiquidazione v;
        v.genere = VoceLiquidazione::Regola;
        v.x1 = x1;
        v.x2 = x2;
        v.separatore = separatore && !annuale;
        out.voci.push_back(v);
    };
    auto nota = [&](const QString& testo, const char* campo, double passo, bool controllo) {
        VoceLiquidazione v;
        v.genere = VoceLiquidazione::Nota;
        v.descrizione = testo;
        v.campo = s(campo);
        v.passo = passo;
        v.controllo = controllo;
        out.voci.push_back(v);
    };
    out.DescrPagina = annuale ? scritta_ : s("LIQUIDAZIONE IVA  ") + periodo_ + s("   ") + scritta_;
    riga(s("Totali IVA  ") + periodo_ + s("   ") + scritta_, Money(), true, false);
    for (RegistroRun& r : registri_) {
        // Sign 0 keeps a register out of the settlement. CreaRegistrazioneIvaErario skips the same
        // ones, so that page and entries agree.
        if (r.PiuMeno == 0)
            continue;
        QString descr = r.Cod + u' ' + r.Descrizione;
        // Only the last month or quarter gets the asterisk, which refers to the notes at the foot
        // of the page about the difference from the sharing computed on the whole year.
        if (r.Tipo == ledger::kRegVentilazione &&
            (periodo_ == ledger::kPeriodoDicembre || periodo_ == ledger::kPeriodoQuartoTrimestre)) {
            descr += u'*';
            out.Ventilazione = true;
        }
        // IvaRegistro is already without the deferred part. With 1.000 in it and 200 deferred the
        // page shows 1.200 and then -200, and only the 1.000 enters the balance.
        riga(descr, r.IvaRegistro + r.IvaDifferita);
        if (!r.IvaDifferita.isZero())
            riga(r.Cod + u' ' +
                     (r.Tipo == ledger::kRegVendite ? s("storno per differimento esigiblità iva VENDITE")
                                                    : s("storno per differimento esigiblità iva ACQUISTI")),
                 -r.IvaDifferita, false);
        // With a pro-rata of 60, VAT of 1.000 becomes 600. The reduced amount is kept in the
        // register, so the balance, the stored total and the journal entry all use it.
        if (r.Tipo == ledger::kRegAcquisti && !d.ProRata.isZero()) {
            r.IvaRegistro = percentuale(r.IvaRegistro, d.ProRata);
            riga(s("Pro-Rata ") + numero(d.ProRata) + u'%', r.IvaRegistro);
        }
        // The sign comes from the register's type: 2.000 with sign 1 and 600 with sign -1 leave
        // 1.400 due. A negative balance is a credit.
        out.SaldoIva += r.IvaRegistro * r.PiuMeno;
    }
    regola(135, 165, true);
    // The wording carries the sign, so the amount is shown positive. A balance of exactly zero
    // reads as a credit.
    riga(out.SaldoIva > Money() ? s("IVA a debito del periodo") : s("IVA a credito del periodo"),
         out.SaldoIva < Money() ? -out.SaldoIva : out.SaldoIva);
    regola(15, 167, true);
    // The annual print stops at the balance: credits, interest and the amount to pay belong to the
    // single periods.
    if (!annuale) {
        const QString stella = QString();
        Money dedotti, aggiunti;
        if (!d.CreditoPrec.isZero()) {
            riga(s("Credito precedente"), d.CreditoPrec);
            dedotti += d.CreditoPrec;
        }
        for (int k = 0; k < 3; ++k)
            if (!d.ImpMeno[k].isZero()) {
                riga(d.ImpMenoDescr[k], d.ImpMeno[k]);
                dedotti += d.ImpMeno[k];
            }
        for (int k = 0; k < 2; ++k)
            if (!d.ImpPiu[k].isZero()) {
                riga(d.ImpPiuDescr[k], d.ImpPiu[k]);
                aggiunti += d.ImpPiu[k];
            }
        regola(15, 167, true);
        const QString st = out.Ventilazione ? s("*") : stella;
        // Example: a balance of 1.400 less 300 of earlier credit and other deductions, plus 50 of
        // additions, gives 1.150. Below zero it is a credit, which MemorizzaChiusura carries
        // forward with its sign turned.
        out.ImpVersamento = out.SaldoIva - dedotti + aggiunti;
        out.ImpInteressi = Money();
        if (out.ImpVersamento <= Money()) {
            riga(s("IVA A CREDITO") + st, -out.ImpVersamento, false);
        } else {
            // Interest is worked out on the amount due and then added to it: 1.150 at 1% gives
            // 11,50 and a payment of 1.161,50. A credit bears none.
            if (!d.Interessi.isZero()) {
                riga(s("IVA A DEBITO") + st, out.ImpVersamento);
                out.ImpInteressi = percentuale(out.ImpVersamento, d.Interessi);
                riga(s("INTERESSI ") + numero(d.Interessi) + u'%' + st, out.ImpInteressi);
                out.ImpVersamento += out.ImpInteressi;
            }
            riga(s("IVA DA VERSARE") + st, out.ImpVersamento);
            // Compared with interest included: 25,81 euro is carried over, 25,82 is paid.
            // ImpVersamento keeps the amount in both cases; DaRiportare is what marks it as
            // postponed, and DaRiportarePrecedente reads it for the next period.
            if (out.ImpVersamento < Soglia()) {
                // Too small to pay: it goes into the next settlement.
                out.DaRiportare = out.ImpVersamento;
                nota(ge_.Euro ? s("importo inferiore a € 25.82") : s("importo inferiore a L. 50.000"), "R_DESCRIZIONE",
                     1, true);
                nota(s("da aggiungere al prossimo versamento"), "R_SCRITTA", 1 / 1.7, false);
            }
        }
        regola(15, 167, false);
    }
    if (out.Ventilazione) {
        nota(s("*corrispettivi ventilati: la somma importi iva mese/trim può"), "R_SCRITTA", 1 / 1.7, false);
        nota(s(" essere diversa dalla ventilazione calcolata sull'anno: "), "R_SCRITTA", 1 / 1.7, false);
        nota(s(" si deve quindi compensare nell'ultima liquidazione iva"), "R_SCRITTA", 1 / 1.7, false);
    }
    if (!annuale) {
        VoceLiquidazione v;
        v.genere = VoceLiquidazione::Regola;
        v.separatore = true;
        v.x1 = v.x2 = -1; // recorded only
        out.voci.push_back(v);
    }
    return out;
}

// ---- final storing

Esito Liquidazione::ControllaDefinitiva(const OpzioniRegistrazioni& o) const {
    // definitivo_ dates from the choice of the period. If it was not closed then and a closing
    // exists now, someone else stored it meanwhile, and going on would overwrite that result.
    if (!definitivo_ && ge_.Esiste(db_, s("ChiusureIva"), s("ANNO"), ge_.Anno, false, s("MeseTrimestre"), periodo_))
        return Rifiuto{s("La chiusura iva del periodo ") + periodo_ +
                       s(" è stata confermata in definitiva da un'altra postazione durante la stampa: la stampa non "
                         "è stata memorizzata")};
    // A closing that follows has already used the credit of this one, so storing this again would
    // leave the two out of step. The newest is named in the refusal; an annual closing of the same
    // year does not count.
    auto rs = db_.OpenRecordSet(s("SELECT MeseTrimestre, ANNO FROM ChiusureIva WHERE (ANNO = ? AND MeseTrimestre > ? "
                                  "AND MeseTrimestre <> 'Z') OR ANNO > ? ORDER BY ANNO DESC, MeseTrimestre DESC "
                                  "LIMIT 1"),
                                {ge_.Anno, periodo_, ge_.Anno}, true);
    const QString dopo =
        rs->Eof() ? QString() : rs->value(s("MeseTrimestre")).toString() + u'/' + rs->value(s("ANNO")).toString();
    rs->mClose();
    if (!dopo.isEmpty())
        return Rifiuto{s("La chiusura iva del periodo ") + periodo_ +
                       s(" non può essere confermata di nuovo in definitiva: la chiusura del periodo ") + dopo +
                       s(", successiva, è già definitiva e ne ha riportato il credito.\nLa stampa può essere solo di "
                         "prova")};
    // Confirmed again with its entries asked for, the period replaces those of its earlier final print: not once
    // they are on the printed general journal. Unasked, they stay as they are.
    const QDate libro = ge_.UltimoValore(db_, s("UltimaDataLibro"), s("dt")).toDate();
    if (libro.isValid() && (o.Erario || o.Giro)) {
        // The settlement entry carries this exact mark, the receipts entries the mark plus a blank
        // and the register, which the LIKE picks up for all registers at once. For a kind not
        // asked for, -1 is passed in place of its origin.
        const QString marca = ProgrammaLiquidazione(periodo_);
        auto st = db_.OpenRecordSet(
            s("SELECT NumDoc FROM Articoli WHERE Anno = ? AND ((CREATOINAUTOMATICO = ? AND "
              "Programma = ?) OR (CREATOINAUTOMATICO = ? AND Programma LIKE ?)) AND Dt < ? "
              "ORDER BY NumDoc"),
            {ge_.Anno, o.Erario ? origini_.Erario : -1, marca, o.Giro ? origini_.Giro : -1, marca + s(" %"), libro},
            true);
        QString numeri;
        for (; !st->Eof(); st->MoveNext())
            numeri += st->value(s("NumDoc")).toString() + u'/';
        st->mClose();
        if (!numeri.isEmpty())
            return Rifiuto{s("La chiusura iva del periodo ") + periodo_ +
                           s(" non può essere confermata di nuovo in definitiva: le sue registrazioni contabili "
                             "(articoli n. ") +
                           numeri + s(") sono già stampate sul libro giornale.\nLa stampa può essere solo di prova")};
    }
    return {};
}

// Takes in the protocols registered after the ranges were set: with an end of 47, then 48 and 49
// of March and 50 of April, the end moves to 49. A range is only lengthened, never shortened.
// Registers filled by collection date have none to extend.
void Liquidazione::EstendeIntervalli() {
    if (periodo_ == ledger::kPeriodoAnnuale)
        return;
    for (RegistroRun& r : registri_) {
        if (r.Tipo08())
            continue;
        // With an end of 0 the search starts just before the range's first protocol, so protocols
        // already printed with an earlier period are not taken in again.
        const qint32 ultimo =
            UltimoProtocolloPeriodo(ge_, db_, r.Cod, std::max(r.AaNprot, r.DaNProt - 1), periodo_, trimestrale_);
        if (ultimo == 0)
            continue;
        r.AaNprot = ultimo;
        r.Intervallo = true;
    }
}

// Looks beyond the end of each range for protocols that still belong to the period. If 48 is dated
// 2 April and 49 is dated 31 March, the range stops at 47 and 49 would be left out of March, so
// the final print is refused.
Esito Liquidazione::ControllaIntervalli() const {
    if (periodo_ == ledger::kPeriodoAnnuale)
        return {};
    for (const RegistroRun& r : registri_) {
        if (r.Tipo08())
            continue;
        auto rs = db_.OpenRecordSet(s("SELECT NProt, Dt FROM Articoli WHERE Anno = ? AND Riva = ? AND NProt > ? ORDER "
                                      "BY NProt"),
                                    {ge_.Anno, r.Cod, std::max(r.AaNprot, r.DaNProt - 1)}, true);
        qint32 fuori = 0;
        // The first such protocol is enough for the refusal, so the loop ends there. Unlike
        // UltimoProtocolloPeriodo it goes past the later dates, since what it seeks lies behind
        // them.
        for (; !rs->Eof() && fuori == 0; rs->MoveNext())
            if (const QDate dt = rs->value(s("Dt")).toDate();
                dt.year() == ge_.Anno && PeriodoDiData(dt, trimestrale_) == periodo_)
                fuori = rs->value(s("NProt")).toInt();
        rs->mClose();
        if (fuori != 0)
            return Rifiuto{s("Registro ") + r.Cod + u' ' + r.Descrizione + s("\r\nil protocollo ") +
                           QString::number(fuori) + s(" è del periodo ") + nomePeriodo_ +
                           s(" ma segue registrazioni di periodi successivi, fuori dall'intervallo stampato (fino al "
                             "n.protocollo ") +
                           QString::number(r.AaNprot) +
                           s(")\r\nla stampa non può essere definitiva: riprotocollare le registrazioni o impostare la "
                             "casella 'fino al n.protocollo ...'")};
    }
    return {};
}

// Protocols inside the ranges whose date is not of the period. In March both 27 February and 2
// April are listed, but only the second is marked as later. The annual print and empty ranges have
// none.
std::vector<ProtocolloFuoriPeriodo> Liquidazione::FuoriPeriodo() const {
    std::vector<ProtocolloFuoriPeriodo> fuori;
    if (periodo_ == ledger::kPeriodoAnnuale)
        return fuori;
    for (const RegistroRun& r : registri_) {
        if (r.Tipo08() || r.AaNprot < r.DaNProt)
            continue;
        auto rs = db_.OpenRecordSet(s("SELECT NProt, Dt FROM Articoli WHERE Anno = ? AND Riva = ? AND NProt >= ? AND "
                                      "NProt <= ? ORDER BY NProt"),
                                    {ge_.Anno, r.Cod, r.DaNProt, r.AaNprot}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QDate dt = rs->value(s("Dt")).toDate();
            if (dt.year() == ge_.Anno && PeriodoDiData(dt, trimestrale_) == periodo_)
                continue;
            fuori.push_back({r.Cod, r.Descrizione, rs->value(s("NProt")).toInt(), dt,
                             DataSuccessiva(dt, periodo_, ge_.Anno, trimestrale_)});
        }
        rs->mClose();
    }
    return fuori;
}

// All dates outside the period are told to the user, but only later ones forbid the final print:
// an invoice of an earlier period may be registered late. With nothing to report no notice is
// given and the answer is yes.
bool Liquidazione::AmmessiFuoriPeriodo(const Avvisi& avvisa) const {
    const std::vector<ProtocolloFuoriPeriodo> fuori = FuoriPeriodo();
    if (!fuori.empty())
        avvisa(AvvisoFuoriPeriodo(fuori, nomePeriodo_));
    return std::none_of(fuori.begin(), fuori.end(), [](const auto& f) { return f.Successivo; });
}

// To be asked before storing, as the writing methods take these accounts as given. The interest
// account is required only when there is interest to post.
Esito Liquidazione::ControllaRegistrazioni(const OpzioniRegistrazioni& o, const RisultatoLiquidazione& liq) const {
    if (o.Erario && (o.CausaleErario.isEmpty() || o.ContoIvaErario.isEmpty() ||
                     (o.ContoInteressiErario.isEmpty() && !liq.ImpInteressi.isZero())))
        return Rifiuto{s("mancano dati per registrazione contabile ")};
    if (o.Giro)
        for (const RegistroRun& r : registri_)
            if ((r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione) &&
                (r.CauGiroCorrisp.isEmpty() || r.ContoRicaviCorrisp.isEmpty() || r.Conto.isEmpty()))
                return Rifiuto{s("mancano causale o conti per registraz. giro Iva corrispettivi")};
    return {};
}

// Writes the result without checking anything: the refusals come from the Controlla methods, which
// must have run before. It uses the VAT left in registri_ by Calcola, pro-rata included.
QStringList Liquidazione::MemorizzaDefinitiva(const RisultatoLiquidazione& liq, const DatiLiquidazione& d,
                                              const OpzioniRegistrazioni& o) {
    QStringList messaggi;
    for (const RegistroRun& r : registri_)
        messaggi << MemorizzaRegistro(r, o);
    messaggi << MemorizzaChiusura(liq, d, o);
    return messaggi;
}

QStringList Liquidazione::MemorizzaRegistro(const RegistroRun& r, const OpzioniRegistrazioni& o) {
    QStringList messaggi;
    db_.Execute(s("UPDATE RegistriIva SET Anno = 0, UltProtSt = 0 WHERE Cod = ?"), {r.Cod});
    // A period stored again with the receipts entry asked for replaces the one its earlier final print posted for
    // the register; unasked, that entry stays.
    if (o.Giro && (r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione))
        eliminaRegistrazioni(origini_.Giro, ProgrammaLiquidazione(periodo_, r.Cod));
    // Marks as final all rows of the register and period, the heading included, each with the
    // register's VAT total.
    db_.Execute(s("UPDATE TotaliIva SET Definitivo = 1, TotaleIva = ? WHERE Anno = ? AND Riva = ? AND "
                  "MeseTrimestre = ?"),
                {importo(r.IvaRegistro), ge_.Anno, r.Cod, periodo_});
    // The earlier entry has already been deleted above, so a register whose VAT has dropped to
    // zero ends up with no entry.
    if (o.Giro && (r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione) &&
        !r.IvaRegistro.isZero()) {
        const qint32 n = CreaRegistrazioneIvaCorrispettivi(
            r, o.DtReg, s("SCORPORO IVA CORRISP.") + periodo_ + u'/' + QString::number(ge_.Anno));
        messaggi << s("Registrazione giro IVA ") + r.Descrizione + s("\nArticolo n. ") + QString::number(n) +
                        s(" EFFETTUATA");
    }
    return messaggi;
}

// Stores the outcome of the period as a whole. What an earlier final print of the same period left
// in these tables is deleted before being written again, so a reprint does not double it.
QStringList Liquidazione::MemorizzaChiusura(const RisultatoLiquidazione& liq, const DatiLiquidazione& d,
                                            const OpzioniRegistrazioni& o) {
    QStringList messaggi;
    // One row for the whole company, holding the credit for the next settlement: a result of -250
    // becomes a credit of 250, an amount due becomes 0.
    db_.Execute(s("DELETE FROM CreditoIva"));
    aggiunge(
        db_, s("CreditoIva"),
        {{s("Cod"), s("01")}, {s("CreditoIva"), importo(liq.ImpVersamento <= Money() ? -liq.ImpVersamento : Money())}});
    // In the new row Importo1 is the amount before interest and Importo the one with it: 1.161,50
    // with 11,50 of interest is stored as 1.150, 11,50 and 1.161,50.
    db_.Execute(s("DELETE FROM ChiusureIva WHERE ANNO = ? AND MeseTrimestre = ?"), {ge_.Anno, periodo_});
    // CreditoPrec is the credit carried into this settlement, as the page prints it.
    aggiunge(db_, s("ChiusureIva"),
             {{s("ANNO"), ge_.Anno},
              {s("MeseTrimestre"), periodo_},
              {s("Periodo"), scritta_},
              {s("CreditoPrec"), importo(d.CreditoPrec)},
              {s("Importo1"), importo(liq.ImpVersamento - liq.ImpInteressi)},
              {s("ImportoInteressi"), importo(liq.ImpInteressi)},
              {s("Importo"), importo(liq.ImpVersamento)},
              {s("DaRiportare"), importo(liq.DaRiportare)}});
    // The ranges just printed. The next period starts one protocol after ULTPROTST, and a reprint
    // of this one takes both ends from here.
    db_.Execute(s("DELETE FROM UltProtStRegIva WHERE ANNO = ? AND MeseTrimestre = ?"), {ge_.Anno, periodo_});
    for (const RegistroRun& r : registri_)
        aggiunge(db_, s("UltProtStRegIva"),
                 {{s("riva"), r.Cod},
                  {s("ANNO"), ge_.Anno},
                  {s("MeseTrimestre"), periodo_},
                  {s("Periodo"), scritta_},
                  {s("DaNProt"), r.DaNProt},
                  {s("ULTPROTST"), r.AaNprot}});
    if (o.Erario) {
        // A period stored again with its entries asked for replaces those its earlier final print posted; unasked
        // (a reprint), they stay as they are.
        eliminaRegistrazioni(origini_.Erario, ProgrammaLiquidazione(periodo_));
        QString numeri;
        for (qint32 n : CreaRegistrazioneIvaErario(o, liq.ImpInteressi))
            numeri += QString::number(n) + u'/';
        // A period with nothing to settle writes no entry, and no notice claims one.
        if (!numeri.isEmpty())
            messaggi << s("Registrazione Erario c/Iva : Articoli n. ") + numeri + s(" EFFETTUATA");
    }
    // A copy of the page as text, in printing order, for consulting it later without computing it
    // again.
    db_.Execute(s("DELETE FROM ChiusIva WHERE ANNO = ? AND MeseTrimestre = ?"), {ge_.Anno, periodo_});
    for (const VoceLiquidazione& v : liq.voci) {
        // Notes and rules that are only drawn are not part of the copy. A separator is stored as a
        // row of 80 dashes with a zero amount.
        if (v.genere == VoceLiquidazione::Nota || (v.genere == VoceLiquidazione::Regola && !v.separatore))
            continue;
        const bool sep = v.genere == VoceLiquidazione::Regola;
        aggiunge(db_, s("ChiusIva"),
                 {{s("ANNO"), ge_.Anno},
                  {s("MeseTrimestre"), periodo_},
                  {s("ScrittaPeriodo"), scritta_},
                  {s("R_Descrizione"), sep ? QString(80, u'-') : v.descrizione},
                  {s("R_Impo"), importo(sep ? Money() : v.importo)}});
    }
    return messaggi;
}

qint32 Liquidazione::nuovoArticolo() {
    return ledger::Scrittura::Di(db_).NuovoNumero(ge_.Anno);
}

// One side of an entry: each call here fills either dare or avere and leaves the other at zero,
// and a second call with the accounts swapped balances it.
void Liquidazione::scriveRiga(qint32 numDoc, int posi, const QString& causale, const QString& descrizione,
                              const QString& conto, Money dare, Money avere, const QString& contropartita) {
    ledger::Movimento m;
    m.Anno = ge_.Anno;
    m.NumDoc = numDoc;
    m.Posi = posi;
    m.Causale = causale;
    m.Descrizione = descrizione;
    m.CFP = ledger::kLatoConto.toString();
    m.Conto = conto;
    m.ImpoDare = dare;
    m.ImpoAvere = avere;
    m.CFPControp = s("P");
    m.ContoControp = contropartita;
    ledger::Scrittura::Di(db_).Scrive(m);
}

// In the calls here `conto` is the account debited and `contoA` the one credited. Origin and mark
// are what `registrazioni` searches by, so an entry without them would not be replaced by a later
// final print.
void Liquidazione::scriveTestata(qint32 numDoc, const QDate& dt, const QString& conto, const QString& contoA,
                                 int origine, const QString& programma) {
    ledger::Testata t;
    t.Anno = ge_.Anno;
    t.NumDoc = numDoc;
    t.Dt = dt;
    t.CFP = ledger::kLatoConto.toString();
    t.Conto = conto;
    t.CfpA = s("P");
    t.ContoA = contoA;
    t.CREATOINAUTOMATICO = origine;
    t.Programma = programma;
    ledger::Scrittura::Di(db_).Scrive(t);
}

// The mark must be equal, not just begin alike, so asking for the settlement's entries does not
// return those of the single registers.
std::vector<qint32> Liquidazione::registrazioni(int origine, const QString& programma) const {
    std::vector<qint32> numeri;
    corvasto::perOgniRiga(db_,
                          s("SELECT NumDoc FROM Articoli WHERE Anno = ? AND CREATOINAUTOMATICO = ? AND Programma = ? "
                            "ORDER BY NumDoc"),
                          {ge_.Anno, origine, programma},
                          [&](mRecordSet& rs) { numeri.push_back(rs.value(s("NumDoc")).toInt()); });
    return numeri;
}

void Liquidazione::eliminaRegistrazioni(int origine, const QString& programma) {
    // The numbers are all collected before the first deletion, so no query is still reading
    // Articoli while its rows go.
    for (qint32 n : registrazioni(origine, programma))
        ledger::Scrittura::Di(db_).Elimina(ge_.Anno, n);
}

// Tells in advance whether storing would write or delete journal entries. The conditions follow
// those of MemorizzaRegistro and must change with them: a register with no VAT still counts if an
// earlier entry of its own is there to delete. The settlement entry counts whenever it is asked
// for.
bool Liquidazione::ToccaRegistrazioni(const OpzioniRegistrazioni& o, bool registri, bool chiusura) const {
    if (chiusura && o.Erario)
        return true;
    if (registri && o.Giro)
        for (const RegistroRun& r : registri_)
            if ((r.Tipo == ledger::kRegCorrispettivi || r.Tipo == ledger::kRegVentilazione) &&
                (!r.IvaRegistro.isZero() ||
                 !registrazioni(origini_.Giro, ProgrammaLiquidazione(periodo_, r.Cod)).empty()))
                return true;
    return false;
}

bool Liquidazione::AnnoAmmesso(ledger::Scrittura& w, const OpzioniRegistrazioni& o, bool registri, bool chiusura,
                               const std::function<bool(const QString&)>& chiede) const {
    // The year is checked only when entries are touched, so a print that leaves the journal alone
    // asks nothing.
    if (!ToccaRegistrazioni(o, registri, chiusura) || !w.ControllaAnno(ge_.Anno))
        return true;
    // Without a way to ask, the answer is no. The acceptance is passed on to the writer only after
    // the user has agreed.
    if (!chiede || !chiede(w.domanda()))
        return false;
    w.AccettaAnno(ge_.Anno);
    return true;
}

// Moves the VAT of each register to the treasury's account, one entry per register, and returns
// the numbers written. `posi` keeps growing across them: 100 and 200 in the first, 300 and 400 in
// the second.
QList<qint32> Liquidazione::CreaRegistrazioneIvaErario(const OpzioniRegistrazioni& o, Money interessi) {
    QList<qint32> numeri;
    int posi = 0;
    const QString anno = QString::number(ge_.Anno);
    for (const RegistroRun& r : registri_) {
        // The registers the settlement leaves out (sign 0) get no entry, so that the entries sum to it.
        if (r.Tipo == ledger::kRegAutofatture || r.Tipo == ledger::kRegReverseCharge || r.IvaRegistro.isZero() ||
            r.PiuMeno == 0)
            continue;
        const qint32 n = nuovoArticolo();
        const QString descr =
            ge_.RicTabN(db_, s("TipiRegistriIva"), s("Cod"), r.Tipo, s("Descrizione")).toString().left(20) + u' ' +
            periodo_ + u'/' + anno;
        const Money v = r.IvaRegistro;
        // Sign 1 debits the register's account and credits the treasury's; the other sign does the
        // reverse. VAT of 2.000 and 600 thus leaves 1.400 in credit on the treasury's account, the
        // balance of the page.
        if (r.PiuMeno == 1) {
            scriveRiga(n, posi += 100, o.CausaleErario, descr, r.Conto, v, Money(), o.ContoIvaErario);
            scriveRiga(n, posi += 100, o.CausaleErario, descr, o.ContoIvaErario, Money(), v, r.Conto);
            scriveTestata(n, o.DtReg, r.Conto, o.ContoIvaErario, origini_.Erario, ProgrammaLiquidazione(periodo_));
        } else {
            scriveRiga(n, posi += 100, o.CausaleErario, descr, r.Conto, Money(), v, o.ContoIvaErario);
            scriveRiga(n, posi += 100, o.CausaleErario, descr, o.ContoIvaErario, v, Money(), r.Conto);
            scriveTestata(n, o.DtReg, o.ContoIvaErario, r.Conto, origini_.Erario, ProgrammaLiquidazione(periodo_));
        }
        numeri << n;
    }
    // Interest is not part of any register, so it gets an entry of its own, which raises the debt
    // to the treasury by the same amount.
    if (!interessi.isZero()) {
        const qint32 n = nuovoArticolo();
        scriveRiga(n, posi += 100, o.CausaleErario, s("Interessi IVA"), o.ContoInteressiErario, interessi, Money(),
                   o.ContoIvaErario);
        scriveRiga(n, posi += 100, o.CausaleErario, s("Interessi IVA"), o.ContoIvaErario, Money(), interessi,
                   o.ContoInteressiErario);
        scriveTestata(n, o.DtReg, o.ContoInteressiErario, o.ContoIvaErario, origini_.Erario,
                      ProgrammaLiquidazione(periodo_));
        numeri << n;
    }
    return numeri;
}

// Takings are recorded gross, so their VAT still sits in the revenue account: this entry debits it
// there and credits it to the register's VAT account. CreaRegistrazioneIvaErario then finds it on
// that account like the VAT of the other registers.
qint32 Liquidazione::CreaRegistrazioneIvaCorrispettivi(const RegistroRun& r, const QDate& dtReg,
                                                       const QString& descrizione) {
    const qint32 n = nuovoArticolo();
    scriveRiga(n, 100, r.CauGiroCorrisp, descrizione, r.ContoRicaviCorrisp, r.IvaRegistro, Money(), r.Conto);
    scriveRiga(n, 200, r.CauGiroCorrisp, descrizione, r.Conto, Money(), r.IvaRegistro, r.ContoRicaviCorrisp);
    scriveTestata(n, dtReg, r.ContoRicaviCorrisp, r.Conto, origini_.Giro, ProgrammaLiquidazione(periodo_, r.Cod));
    return n;
}

} // namespace vatregisters
