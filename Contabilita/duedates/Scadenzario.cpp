/*
 * Turns payment terms into due dates and amounts, and writes or deletes an invoice's rows in the
 * schedule database. CreaScadenze drives the work: CalcolaScadenze reads the payment code and
 * either splits the amount evenly or, for codes of the new kind, goes through
 * CalcolaScadenzeNuovaCodifica and its rows of percentages. Both fill a RateScadenze, whose slots
 * have a fixed maximum and count as unused when their amount is zero. The schedule database is
 * opened on first need by Apre and closed by the destructor; the payment codes come from the
 * database the caller passes in.
 */
#include "Contabilita/duedates/Scadenzario.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/InterlocutoreFinestra.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

#include <vector>

namespace duedates {

namespace {

QDate piuMesi(const QDate& d, int mesi) {
    return d.addMonths(mesi); // keeps the day, or the last day of a shorter month
}

QString dataTesto(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Moves the date past a shift window: to the first day of the next month, then on to day `giorno` (at most the
// 31st, so the walk always ends).
QDate sposta(const QDate& d, int giorno, int daMM, int daGG, int aaMM, int aaGG, bool& spostata) {
    // Reset on every call, since DataScadenza uses the same flag for both windows.
    spostata = false;
    if (giorno == 0)
        return d;
    // Month and day become one comparable number: with a window from 1 to 31 August and day 10, 15
    // August gives 815, which lies between 801 and 831, and the date becomes 10 September.
    const int md = d.month() * 100 + d.day();
    const int da = daMM * 100 + daGG;
    const int aa = aaMM * 100 + aaGG;
    // Both ends belong to the window. One whose start comes after its end in the calendar year
    // shifts nothing.
    if (da > aa || md < da || md > aa)
        return d;
    const int g = std::clamp(giorno, 1, 31);
    QDate r = QDate(d.year(), d.month(), 1).addMonths(1);
    // The walk goes day by day, so a month lacking the wanted day is passed over: day 31 starting
    // from 1 September ends on 31 October.
    while (r.day() < g)
        r = r.addDays(1);
    spostata = true;
    return r;
}

int intero(const QVariant& v) {
    return Globale::TestNull(v).toInt();
}

} // namespace

// Without an explicit interlocutor, messages go to one built on the main window's caption.
Scadenzario::Scadenzario(Globale& ge) : Scadenzario(ge, ledger::InterlocutoreFinestra(ge.captionPrincipale())) {}

Scadenzario::Scadenzario(Globale& ge, rows::Interlocutore chi) : ge_(ge), chi_(std::move(chi)) {}

Scadenzario::~Scadenzario() {
    if (db_)
        db_->mClose();
}

// An interlocutor without an avvisa callback makes the calculation silent; the results stay the
// same.
void Scadenzario::messaggio(const QString& testo) const {
    if (chi_.avvisa)
        chi_.avvisa(testo);
}

// The connection is kept after the first call, so creating and deleting due dates share it. The
// reference returned is valid as long as this object lives.
Mdb& Scadenzario::Apre() {
    if (!db_)
        db_ = ge_.E().OpenDatabase(ge_.Db(QStringLiteral("scadenzario")), &ge_);
    return *db_;
}

// Reads the row the recordset stands on and does not move it; the caller does the stepping.
RataPagamento Scadenzario::LeggeRata(mRecordSet& rs) {
    RataPagamento r;
    const auto v = [&](const char* campo) { return rs.value(QString::fromLatin1(campo)); };
    r.Rata = intero(v("Rata"));
    r.PercImporto = Globale::TestNull(v("PercImporto")).value<Money>();
    r.Tipo = Globale::TestNulls(v("Tipo")).toString();
    r.DopoMesi = intero(v("DopoMesi"));
    r.DopoGiorni = intero(v("DopoGiorni"));
    r.FineMese = Globale::TestNull(v("FineMese")).toBool();
    r.DataFattura = Globale::TestNull(v("DataFattura")).toBool();
    r.GiornoFisso = Globale::TestNull(v("GiornoFisso")).toBool();
    r.GGFisso = intero(v("GGFisso"));
    r.ggSpost = intero(v("ggSpost"));
    r.DaMM = intero(v("DaMM"));
    r.DaGG = intero(v("DaGG"));
    r.AaMM = intero(v("AaMM"));
    r.AaGG = intero(v("AaGG"));
    r.ggSpost2 = intero(v("ggSpost2"));
    r.DaMM2 = intero(v("DaMM2"));
    r.DaGG2 = intero(v("DaGG2"));
    r.AaMM2 = intero(v("AaMM2"));
    r.AaGG2 = intero(v("AaGG2"));
    return r;
}

// Only day 31 is adapted to the month; any other day comes back unchanged, even 30 in February.
// DataScadenza passes 31 to get the last day.
int Scadenzario::GiorniMese(int giorno, int mese, int anno) {
    if (giorno != 31)
        return giorno;
    switch (mese) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(anno) ? 29 : 28;
    default:
        return 31;
    }
}

// The returned text doubles as the outcome: CreaScadenze takes an empty one to mean that the code
// makes no due dates. Otherwise it is the payment type or, for the new kind of code, a fixed text.
QString Scadenzario::CalcolaScadenze(Mdb& db, const QDate& dtFattura, Money importo, const QString& codice,
                                     RateScadenze& rate) const {
    // Slots that are not filled keep today's date and a zero amount, and the zero is what marks
    // them as unused.
    rate.Date.fill(QDate::currentDate());
    rate.Importi.fill(Money());
    if (codice.isEmpty())
        return {};
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT AggiornaScad, NuovaCodifica, NumeroSc, PrimaSc, GiornoSc, Mese, "
                                              "Tipo FROM Pagamento WHERE Cod = ?"),
                               QVariantList{codice}, true);
    if (rs->Eof() || !rs->value(QStringLiteral("AggiornaScad")).toBool()) {
        rs->mClose();
        return {};
    }
    // Every column is copied out before the recordset is closed, because the new-kind calculation
    // opens another one on the same database.
    const bool nuova = rs->value(QStringLiteral("NuovaCodifica")).toBool();
    const int numero = intero(rs->value(QStringLiteral("NumeroSc")));
    const int prima = intero(rs->value(QStringLiteral("PrimaSc")));
    const int giorno = intero(rs->value(QStringLiteral("GiornoSc")));
    const int mese = intero(rs->value(QStringLiteral("Mese")));
    const QString tipo = Globale::TestNulls(rs->value(QStringLiteral("Tipo"))).toString();
    rs->mClose();
    if (nuova)
        return CalcolaScadenzeNuovaCodifica(db, dtFattura, importo, codice, rate);
    // This check must come before the split, which writes into slots numbered up to this count.
    if (numero > RateScadenze::Massimo) {
        messaggio(QStringLiteral("il codice pagamento ") + codice + QStringLiteral(" prevede ") +
                  QString::number(numero) + QStringLiteral(" rate: al massimo ne sono previste ") +
                  QString::number(RateScadenze::Massimo) + QStringLiteral(", scadenze non calcolate"));
        return {};
    }
    if (numero > 0) {
        // Euro: the quotient to four places, cut to the cent towards minus infinity; lire: whole lire, the same way.
        // The remainder goes on the last slot, so the slots add up to the amount.
        std::int64_t grezzo;
        // Amounts are held in ten-thousandths, so a step of 100 is one cent and 10000 one lira.
        // For 100.00 euro in three rates the quotient 33.3333 is cut to 33.33, and the last rate
        // gets the missing cent: 33.34.
        std::int64_t passo;
        if (ge_.Euro) {
            grezzo = importo.dividedBy(Money::fromUnits(numero), Money::Rounding::HalfEven).raw();
            passo = 100;
        } else {
            // Integer division cuts towards zero, so a negative remainder takes one more off to
            // round downwards.
            grezzo = importo.raw() / numero - ((importo.raw() % numero) < 0 ? 1 : 0);
            passo = 10000;
        }
        std::int64_t tagliato = grezzo / passo * passo;
        // The same correction for credit amounts: -100.00 in three gives -33.3333, cut to -33.34
        // twice, and the last rate is -33.32.
        if (grezzo < 0 && tagliato != grezzo)
            tagliato -= passo;
        const Money q = Money::fromRaw(tagliato);
        for (int i = 0; i < numero - 1; ++i)
            rate.Importi[static_cast<size_t>(i)] = q;
        rate.Importi[static_cast<size_t>(numero - 1)] = q + (importo - q * numero);
    }
    // Days 0 and 31 count as no fixed day. For an invoice of 15 January with PrimaSc 1, the first
    // due date is 15 February with day 0 and the last of February with day 31, but 10 March with
    // day 10, because a fixed day starts one month later.
    const bool giornoFisso = giorno != 0 && giorno != 31;
    const QDate base = piuMesi(dtFattura, giornoFisso ? prima : prima - 1);
    for (int i = 1; i <= numero && i <= RateScadenze::Massimo; ++i) {
        // Each date is counted from the base and not from the previous one, so a short month does
        // not shorten the later dates: from 31 January come the last of February, then 31 March.
        QDate d = piuMesi(base, i);
        if (giorno > 0) {
            // A day the month lacks is its last day (29 February in a leap year).
            d = QDate(d.year(), d.month(), std::min(giorno, d.daysInMonth()));
        }
        // A due date falling in the excluded month moves on by one month, and the following rates
        // stay where they are, so two can land in the same month. A value of 0 matches no month.
        if (mese == d.month())
            d = piuMesi(d, 1);
        rate.Date[static_cast<size_t>(i - 1)] = d;
        rate.Tipi[static_cast<size_t>(i - 1)] = tipo;
    }
    return tipo;
}

QString Scadenzario::CalcolaScadenzeNuovaCodifica(Mdb& db, const QDate& dtFattura, Money importo, const QString& codice,
                                                  RateScadenze& rate) const {
    rate.Date.fill(QDate::currentDate());
    rate.Importi.fill(Money());
    if (codice.isEmpty() || !ge_.Esiste(db, QStringLiteral("Pagamento"), QStringLiteral("Cod"), codice))
        return {};
    std::vector<RataPagamento> righe;
    {
        // The order matters: the last row read is the one that takes the rounding difference in
        // ImportiRate.
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM Pagamento_r WHERE Cod = ? ORDER BY Rata"),
                                   QVariantList{codice}, true);
        for (; !rs->Eof(); rs->MoveNext()) {
            righe.push_back(LeggeRata(*rs));
        }
        rs->mClose();
    }
    // A code that exists but has no rate rows gives no due dates, the same outcome as an unknown
    // code.
    if (righe.empty())
        return {};
    if (!RateNuovaCodifica(righe, dtFattura, importo, rate, codice))
        return {};
    return QStringLiteral("nuova codifica");
}

// Compares whole tens after adding 0.49 to each amount, so a few cents do not count as a
// difference. Against 100.00, a total of 99.98 becomes 100.47 and falls in the same ten, while
// 99.50 becomes 99.99 and falls in the one below.
bool Scadenzario::DecineDiverse(Money totale, Money importo) {
    const auto decine = [](Money x) {
        const std::int64_t r = (x + Money::fromRaw(4900)).raw();
        const std::int64_t d = 100000;
        // Negative amounts are rounded downwards too: -5.00 becomes -4.51 and belongs to ten -1,
        // not 0.
        return r >= 0 ? r / d : -((-r + d - 1) / d);
    };
    return decine(totale) != decine(importo);
}

// The return value only says whether the user should be told of the difference; the last rate
// absorbs it in either case. With three rates of 30 percent on 100.00 the total is 90.00, the last
// rate becomes 40.00 and the result is true.
bool Scadenzario::ImportiRate(const std::vector<RataPagamento>& righe, Money importo, RateScadenze& rate) {
    rate.Importi.fill(Money());
    const size_t n = std::min(righe.size(), static_cast<size_t>(RateScadenze::Massimo));
    if (n == 0)
        return false;
    Money totale;
    for (size_t i = 0; i < n; ++i) {
        const Money q =
            ledger::Creamov::Arrotonda(importo.percent(righe[i].PercImporto, Money::Rounding::HalfEven), 2, 2);
        rate.Importi[i] = q;
        totale += q;
    }
    // The comparison uses the total of the percentages, before the last rate is corrected.
    const bool avviso = DecineDiverse(totale, importo);
    if (totale != importo)
        rate.Importi[n - 1] += importo - totale;
    return avviso;
}

bool Scadenzario::RateNuovaCodifica(const std::vector<RataPagamento>& righe, const QDate& dtFattura, Money importo,
                                    RateScadenze& rate, const QString& codice) const {
    rate.Date.fill(QDate::currentDate());
    rate.Importi.fill(Money());
    // More rows than slots are refused here, before the loop below uses the row index on the
    // slots.
    if (righe.size() > static_cast<size_t>(RateScadenze::Massimo)) {
        messaggio(QStringLiteral("il codice pagamento ") + (codice.isEmpty() ? QString() : codice + QLatin1Char(' ')) +
                  QStringLiteral("prevede ") + QString::number(righe.size()) +
                  QStringLiteral(" rate: al massimo ne sono previste ") + QString::number(RateScadenze::Massimo) +
                  QStringLiteral(", scadenze non calcolate"));
        return false;
    }
    for (size_t i = 0; i < righe.size(); ++i) {
        rate.Date[i] = CalcolaDataScadenza(righe[i], dtFattura);
        rate.Tipi[i] = righe[i].Tipo;
    }
    // The warning does not stop the calculation: the rates are complete and the method still
    // returns true.
    if (ImportiRate(righe, importo, rate))
        messaggio(QStringLiteral("l'importo delle scadenze calcolato in base alle rate impostate sul codice pagamento "
                                 "non corrisponde al totale, la differenza verrà inserita sull'ultima rata"));
    return true;
}

// Leaves the arithmetic to DataScadenza and only reports the shifts it recorded, one message for
// each, in the order they happened.
QDate Scadenzario::CalcolaDataScadenza(const RataPagamento& r, const QDate& inizio) const {
    std::vector<int> spostamenti;
    const QDate d = DataScadenza(r, inizio, &spostamenti);
    for (int giorno : spostamenti)
        messaggio(QStringLiteral("scadenze spostate al ") + QString::number(giorno) +
                  QStringLiteral(" del mese succ."));
    return d;
}

// Works without any messages. Pass a null list when the shifts are of no interest.
QDate Scadenzario::DataScadenza(const RataPagamento& r, const QDate& inizio, std::vector<int>* spostamenti) {
    // Months are added first and days after, and the order can change the result: 31 January plus
    // one month and one day is 1 March.
    QDate d = piuMesi(inizio, r.DopoMesi).addDays(r.DopoGiorni);
    if (r.FineMese) {
        // End of month wins over the fixed day. An invoice of 15 January 2024 with one month's
        // delay reaches 15 February, then 29 February.
        d = QDate(d.year(), d.month(), GiorniMese(31, d.month(), d.year()));
    } else if (!r.DataFattura && r.GiornoFisso) {
        // The fixed day is always taken in the following month: 15 February with day 10 becomes 15
        // March, then goes back five days to 10 March. DataFattura turns this step off.
        d = piuMesi(d, 1);
        d = d.addDays(r.GGFisso - d.day());
    }
    bool spostata = false;
    d = sposta(d, r.ggSpost, r.DaMM, r.DaGG, r.AaMM, r.AaGG, spostata);
    if (spostata && spostamenti)
        spostamenti->push_back(r.ggSpost);
    // The second window is tested on the date the first may already have moved, so one due date
    // can shift twice.
    d = sposta(d, r.ggSpost2, r.DaMM2, r.DaGG2, r.AaMM2, r.AaGG2, spostata);
    if (spostata && spostamenti)
        spostamenti->push_back(r.ggSpost2);
    return d;
}

// Returns true only when rows were written, and appends the outcome to TestoEsito without clearing
// what is already there. Payment codes are read from db, while the rows go to the schedule
// database.
bool Scadenzario::CreaScadenze(const ledger::FatturaDaScadenzare& f, QString& TestoEsito, Mdb& db) {
    Mdb& scad = Apre();
    const bool euro = ge_.Euro;
    QString pagIva;
    if (!f.Iva.isZero())
        pagIva = ge_.RicTabN(db, QStringLiteral("Pagamento"), QStringLiteral("Cod"), f.Pagamento,
                             QStringLiteral("CODPAGIVA"))
                     .toString();
    const QString testoRiga = ledger::Creamov::DescrizioneRigaMovimento(f.Descrizione);
    QStringList date;
    int conteggio = 0;
    // Counts from the first slot and stops at the first zero amount.
    const auto contaRate = [](const RateScadenze& r) {
        int n = 0;
        while (n < RateScadenze::Massimo && !r.Importi[static_cast<size_t>(n)].isZero())
            ++n;
        return n;
    };
    const auto scrive = [&](const RateScadenze& r, const QString& codice, int ultima) {
        for (int i = 0; i < RateScadenze::Massimo; ++i) {
            const Money q = r.Importi[static_cast<size_t>(i)];
            // Zero slots are unused ones and get no row.
            if (q.isZero())
                continue;
            // The schedule counts in euro: in lire the amount is converted, the lire value kept beside it.
            const Money importoE = euro ? q : ledger::Creamov::LireInEuro(q, 2);
            const Money importoL = euro ? ledger::Creamov::EuroInLire(q, true) : q;
            scad.Execute(QStringLiteral("INSERT INTO Scadenze (CFP, Conto, Dt, Tipo, Stato, ImportoE, Importo, "
                                        "ImportoPagatoE, ImportoPagato, Descrizione, Pagamento, Anticipo, Anno, "
                                        "Articolo, NFat, DtFat, NProt, Riva, TipoDoc, Programma, PrimaScad, "
                                        "Ultimascad, DtPag, BancaPresentaz, Ndistinta, DtPres, Banca, Abi, CAB, "
                                        "RegContEffettuata) VALUES (?, ?, ?, ?, '00', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, '', 0, ?, '', '', '', 0)"),
                         {f.CFP,
                          f.Conto,
                          r.Date[static_cast<size_t>(i)],
                          r.Tipi[static_cast<size_t>(i)],
                          QVariant::fromValue(importoE),
                          QVariant::fromValue(importoL),
                          QVariant::fromValue(Money()),
                          QVariant::fromValue(Money()),
                          testoRiga,
                          codice,
                          f.Anno,
                          f.Articolo,
                          f.NFat,
                          f.DtFat.isValid() ? f.DtFat : Globale::Dt010180(),
                          f.NProt,
                          f.Riva,
                          f.TipoDoc,
                          f.Programma,
                          i + 1,
                          ultima,
                          Globale::Dt010180(),
                          Globale::Dt010180()});
            date << dataTesto(r.Date[static_cast<size_t>(i)]);
        }
    };

    // With an amount of 1220.00 that includes 220.00 of VAT, and a VAT payment code that makes due
    // dates, the VAT terms schedule 220.00 and the main terms the remaining 1000.00.
    Money daScadenzare = f.Importo;
    if (!pagIva.isEmpty() && !f.Iva.isZero()) {
        RateScadenze rateIva;
        if (!CalcolaScadenze(db, f.DtFat, f.Iva, pagIva, rateIva).isEmpty() && contaRate(rateIva) > 0) {
            // Only when the VAT terms make due dates is the VAT taken out of the main part; otherwise the main
            // terms schedule the whole amount.
            daScadenzare = f.Importo - f.Iva;
            conteggio += contaRate(rateIva);
            scrive(rateIva, pagIva, 99);
        }
    }
    RateScadenze rate;
    if (!CalcolaScadenze(db, f.DtFat, daScadenzare, f.Pagamento, rate).isEmpty()) {
        conteggio += contaRate(rate);
        // The total passed on includes the VAT rates: after one VAT rate, three main rates are
        // numbered 1 to 3 with 4 as Ultimascad. The count must therefore be updated before
        // writing.
        scrive(rate, f.Pagamento, conteggio);
    } else if (date.isEmpty()) {
        return false; // terms that make no due dates: nothing to tell
    }
    // Reached when the code returned a type but every amount was zero, for example with no rates
    // set. Unlike the quiet exit above, this one tells the user.
    if (date.isEmpty()) {
        TestoEsito += QStringLiteral("\nScadenze: NON create (se si utilizza lo scadenzario verificare la corretta "
                                     "impostazione dei codici pagamento)");
        return false;
    }
    TestoEsito += QStringLiteral("\n- Create Scadenze: ") + date.join(QLatin1Char(' ')) + QLatin1Char(' ');
    return true;
}

// It is all or nothing: a single row whose state is past the automatic one keeps the whole set in
// place. rifiuto is set on both ways out, so the caller need not initialise it.
void Scadenzario::EliminaScadenzeFattura(int anno, qint32 articolo, QString& TestoEsito, bool& rifiuto) {
    Mdb& scad = Apre();
    auto rs = scad.OpenRecordSet(QStringLiteral("SELECT Dt, Stato FROM Scadenze WHERE Anno = ? AND Articolo = ? "
                                                "ORDER BY Numero"),
                                 QVariantList{anno, articolo}, true);
    QString date;
    bool toccata = false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // States are compared as text, character by character.
        if (rs->value(QStringLiteral("Stato")).toString() > ledger::kScadAutomatica) {
            toccata = true;
            break;
        }
        date += dataTesto(rs->value(QStringLiteral("Dt")).toDate()) + QLatin1Char(' ');
    }
    // None left means the user removed them by hand: refused like a touched set, so they are not made again.
    const bool nessuna = rs->RecordCount() == 0;
    rs->mClose();
    if (toccata || nessuna) {
        TestoEsito += QStringLiteral("\nimpossibile eliminare/rettificare scadenze! (se si utilizza lo scadenzario: "
                                     "scadenze già pagate, modificate manualmente, cambiato pagamento sulla fattura, "
                                     "registraz.automatica del pagamento, ...) ");
        rifiuto = true;
        return;
    }
    rifiuto = false;
    scad.Execute(QStringLiteral("DELETE FROM Scadenze WHERE Anno = ? AND Articolo = ?"), {anno, articolo});
    TestoEsito += QStringLiteral("\n- elim. scadenze ") + date;
}

// Looks at every party of the given side, since the query does not filter on the account. MIN
// still returns a row when nothing matches, with a null date; that turns into an invalid QDate and
// is replaced by the default date.
QDate Scadenzario::PrimaScadenzaAperta(const QString& cfp, Mdb& scadenzario) {
    auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT MIN(Dt) AS Dt FROM Scadenze WHERE CFP = ? AND Stato < "
                                                       "'30'"),
                                        QVariantList{cfp}, true);
    // The first ten characters hold the ISO date, so a time part after it does not upset the
    // conversion.
    QDate d = rs->Eof() ? QDate() : QDate::fromString(rs->value(QStringLiteral("Dt")).toString().left(10), Qt::ISODate);
    rs->mClose();
    return d.isValid() ? d : Globale::Dt010180();
}

// Works like PrimaScadenzaAperta, with the same default when nothing is open, but takes the latest
// date.
QDate Scadenzario::UltimaScadenzaAperta(const QString& cfp, Mdb& scadenzario) {
    auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT MAX(Dt) AS Dt FROM Scadenze WHERE CFP = ? AND Stato < "
                                                       "'30'"),
                                        QVariantList{cfp}, true);
    QDate d = rs->Eof() ? QDate() : QDate::fromString(rs->value(QStringLiteral("Dt")).toString().left(10), Qt::ISODate);
    rs->mClose();
    return d.isValid() ? d : Globale::Dt010180();
}

} // namespace duedates
