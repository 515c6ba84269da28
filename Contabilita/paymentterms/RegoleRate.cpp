/*
 * Computes everything about instalments that needs no table: descriptions, allowed values, the
 * start values of a new row, its confirmation and the test list. The functions keep no state and
 * work on the rows they are given, which must be in instalment order where the last row counts, as
 * in NuovaRata. A row's own description comes from CreaDescrizioneRate, and
 * DescrizioneNuovaCodifica later reuses its first line when the code has a single row. Dates and
 * amounts of the test are left to Scadenzario, and only their layout is made here.
 */
#include "Contabilita/paymentterms/RegoleRate.h"

#include <QHash>
#include <algorithm>

namespace paymentterms {

namespace {

constexpr int kMaxDescrizione = 35;
// Separates the lines of a description when it is built and marks where DescrizioneNuovaCodifica
// cuts it, so both uses have to agree.
const QString kCrLf = QStringLiteral("\r\n");

QString n(qint64 v) {
    return QString::number(v);
}

// The whole part of a percentage, rounded down.
qint64 parteIntera(Money m) {
    // Integer division drops the fraction towards zero, so a negative value with a fraction needs
    // one less: 33,3333 gives 33, but -0,5 gives -1.
    const std::int64_t r = m.raw();
    const std::int64_t q = r / Money::Scale;
    return (r < 0 && q * Money::Scale != r) ? q - 1 : q;
}

QString dueCifre(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A month outside the list gives an empty text instead of an access past its end.
QString meseBreve(int mese) {
    const QStringList voci = VociMeseBreve();
    return mese >= 0 && mese < voci.size() ? voci.at(mese) : QString();
}

// Starts with a line break, so each shift window has a line of its own. Days 1 to 31 of month 8
// with shift day 10 give "(se 01ago/31ago sposta al 10 mese succ)".
QString finestra(int daGG, int daMM, int aaGG, int aaMM, int giorno) {
    return kCrLf + QStringLiteral("(se ") + dueCifre(daGG) + meseBreve(daMM) + QLatin1Char('/') + dueCifre(aaGG) +
           meseBreve(aaMM) + QStringLiteral(" sposta al ") + n(giorno) + QStringLiteral(" mese succ)");
}

} // namespace

// The list has 25 entries and the position is the value: 3 is "90gg  3 mesi". Its end at 24
// matches the limit for DOPOMESI in ValoreAmmesso and the cap in NuovaRata.
QStringList VociMesi() {
    QStringList voci{QStringLiteral("nel mese")};
    for (int i = 1; i <= 24; ++i)
        voci << n(30 * i) + QStringLiteral("gg  ") + n(i) +
                    (i == 1 ? QStringLiteral(" mese") : QStringLiteral(" mesi"));
    return voci;
}

QStringList VociMeseBreve() {
    // The empty first entry keeps position and month number equal.
    return {QString(),
            QStringLiteral("gen"),
            QStringLiteral("feb"),
            QStringLiteral("mar"),
            QStringLiteral("apr"),
            QStringLiteral("mag"),
            QStringLiteral("giu"),
            QStringLiteral("lug"),
            QStringLiteral("ago"),
            QStringLiteral("set"),
            QStringLiteral("ott"),
            QStringLiteral("nov"),
            QStringLiteral("dic")};
}

QString TestoPercentuale() {
    return QStringLiteral("- se una sola rata impostare 100\r\n"
                          "- se più di una impostare i decimali per ottenere\r\n"
                          "  un calcolo preciso degli importi  (es. 3 rate: \r\n"
                          "  %33,3333 su ogni rata)\r\n"
                          "- in ogni caso il programma porterà la differenza \r\n"
                          "al 100% sull'ultima rata\r\n");
}

int NumeroIniziale(const QString& testo) {
    const QString t = testo.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype cifre = i;
    // Stops after nine digits, so the conversion cannot overflow an int. A sign alone, or text
    // before the first digit, gives 0.
    while (i < t.size() && t[i].isDigit() && i - cifre < 9)
        ++i;
    return i == cifre ? 0 : t.left(i).toInt();
}

QString CreaDescrizioneRate(const duedates::RataPagamento& r, const QString& descrizioneTipo) {
    QString d;
    // A full 100 is left out, being the single-instalment case. With 50, an empty kind, two
    // months, ten days and end of month the result is "50% 60GG+10GG FINE MESE ".
    if (r.PercImporto != Money::fromUnits(100))
        d += n(parteIntera(r.PercImporto)) + QStringLiteral("% ");
    d += descrizioneTipo;
    if (r.DopoMesi != 0)
        d += n(30 * r.DopoMesi) + QStringLiteral("GG");
    if (r.DopoMesi != 0 && r.DopoGiorni != 0)
        d += QLatin1Char('+');
    if (r.DopoGiorni != 0)
        d += n(r.DopoGiorni) + QStringLiteral("GG");
    if (r.DopoMesi != 0 || r.DopoGiorni != 0)
        d += QLatin1Char(' ');
    if (r.FineMese)
        d += QStringLiteral("FINE MESE ");
    if (r.DataFattura)
        d += QStringLiteral("DATA FATT. ");
    // A fixed day still at 0 is not written, as there is no day to name yet.
    if (r.GiornoFisso && r.GGFisso != 0)
        d += QStringLiteral("AL ") + n(r.GGFisso) + QStringLiteral(" M.SUC.");
    if (r.ggSpost != 0)
        d += finestra(r.DaGG, r.DaMM, r.AaGG, r.AaMM, r.ggSpost);
    if (r.ggSpost2 != 0)
        d += finestra(r.DaGG2, r.DaMM2, r.AaGG2, r.AaMM2, r.ggSpost2);
    return d;
}

QString TipoComune(const std::vector<RigaRata>& righe) {
    if (righe.empty())
        return QStringLiteral("05");
    const QString primo = righe.front().Tipo;
    // Kinds are compared without regard to case, and the first row's spelling is the one returned.
    for (const RigaRata& r : righe)
        if (r.Tipo.compare(primo, Qt::CaseInsensitive) != 0)
            return QStringLiteral("05");
    return primo;
}

std::optional<QString> DescrizioneNuovaCodifica(const std::vector<RigaRata>& righe, const QString& descrizioneTipo) {
    if (righe.empty())
        return std::nullopt;
    if (righe.size() == 1) {
        const QString& d = righe.front().Descrizione;
        // Cutting at the first line break drops the shift windows, which CreaDescrizioneRate puts
        // on lines of their own.
        return d.left(d.indexOf(kCrLf) < 0 ? d.size() : d.indexOf(kCrLf)).left(kMaxDescrizione);
    }
    QString t = descrizioneTipo + QLatin1Char(' ');
    for (const RigaRata& r : righe) {
        // Each row adds one compact piece: two rows of 50 at one and two months, end of month,
        // give "50%30GGFM 50%60GGFM " after the kind. With many rows the final cut loses the last
        // pieces.
        t += n(parteIntera(r.PercImporto)) + QLatin1Char('%');
        if (r.DopoMesi != 0)
            t += n(30 * r.DopoMesi) + QStringLiteral("GG");
        if (r.DopoMesi != 0 && r.DopoGiorni != 0)
            t += QLatin1Char('+');
        if (r.DopoGiorni != 0)
            t += n(r.DopoGiorni) + QStringLiteral("GG");
        if (r.FineMese)
            t += QStringLiteral("FM");
        if (r.DataFattura)
            t += QStringLiteral("DF");
        if (r.GiornoFisso)
            t += QStringLiteral("al ") + (r.GGFisso != 0 ? n(r.GGFisso) : QString());
        t += QLatin1Char(' ');
    }
    return t.left(kMaxDescrizione);
}

QString DescrizioneVecchiaCodifica(const QString& descrizioneTipo, int primaSc, int numeroSc, int giornoSc, int mese,
                                   const QString& descrizioneMese) {
    QString t = descrizioneTipo;
    // The due dates are consecutive months: primaSc 2 and numeroSc 3 give " 60 90 120". With
    // numeroSc 0 the loop does not run and the day part is skipped too.
    for (int i = primaSc; i <= primaSc + numeroSc - 1; ++i)
        t += QLatin1Char(' ') + n(30LL * i);
    if (numeroSc != 0) {
        t += QStringLiteral(" gg");
        // Day 0 stands for the invoice date and 31 for the end of the month; other values are
        // written as a day of the following month.
        if (giornoSc == 0)
            t += QStringLiteral(" D.F.");
        else if (giornoSc == 31)
            t += QStringLiteral(" F.M.");
        else
            t += QStringLiteral(" al ") + n(giornoSc) + QStringLiteral("m.suc.");
    }
    if (mese != 0)
        t += QStringLiteral("escl.") + descrizioneMese;
    return t.left(kMaxDescrizione);
}

bool ValoreAmmesso(const QString& campo, int valore) {
    // A shift day is a day of a month (0: no shift); a larger one would be a day no month has.
    static const QHash<QString, std::pair<int, int>> intervalli = {
        {QStringLiteral("GGFISSO"), {0, 31}},      {QStringLiteral("DAGG"), {0, 31}},
        {QStringLiteral("AAGG"), {0, 31}},         {QStringLiteral("DAGG2"), {0, 31}},
        {QStringLiteral("AAGG2"), {0, 31}},        {QStringLiteral("GGSPOST"), {0, 31}},
        {QStringLiteral("GGSPOST2"), {0, 31}},     {QStringLiteral("DOPOMESI"), {0, 24}},
        {QStringLiteral("DOPOGIORNI"), {0, 1000}},
    };
    // The keys are in capitals, so the field name is found however it is written.
    const auto it = intervalli.constFind(campo.toUpper());
    return it == intervalli.cend() || (valore >= it->first && valore <= it->second);
}

// Call it after the new tick is in `r`: a box that has just been unticked changes nothing. GGFisso
// survives only with GiornoFisso, the rule that uses it.
void Accoppia(duedates::RataPagamento& r, const QString& casella) {
    if (casella.compare(QLatin1String("FineMese"), Qt::CaseInsensitive) == 0 && r.FineMese) {
        r.DataFattura = r.GiornoFisso = false;
        r.GGFisso = 0;
    } else if (casella.compare(QLatin1String("DataFattura"), Qt::CaseInsensitive) == 0 && r.DataFattura) {
        r.FineMese = r.GiornoFisso = false;
        r.GGFisso = 0;
    } else if (casella.compare(QLatin1String("GiornoFisso"), Qt::CaseInsensitive) == 0 && r.GiornoFisso) {
        r.FineMese = r.DataFattura = false;
    }
}

Money TotalePercentuale(const std::vector<RigaRata>& righe) {
    Money t;
    for (const RigaRata& r : righe)
        t += r.PercImporto;
    return t;
}

Esito NuovaRata(const std::vector<RigaRata>& righe, RigaRata& nuova) {
    if (righe.size() >= static_cast<size_t>(duedates::RateScadenze::Massimo))
        return Rifiuto{QStringLiteral("un codice pagamento può avere al massimo ") +
                       n(duedates::RateScadenze::Massimo) + QStringLiteral(" rate")};
    nuova = RigaRata{};
    // Number and months follow the last row, so `righe` must be in order. After two rows of
    // 33,3333 at one and two months, the new one is number 3, at three months, with 33,3334. On a
    // refusal `nuova` is left untouched.
    nuova.Rata = righe.empty() ? 1 : righe.back().Rata + 1;
    nuova.DopoMesi = std::min(righe.empty() ? 1 : righe.back().DopoMesi + 1, 24);
    const Money resto = Money::fromUnits(100) - TotalePercentuale(righe);
    nuova.PercImporto = resto.raw() < 0 ? Money() : resto;
    nuova.FineMese = true;
    nuova.Tipo = QStringLiteral("01");
    return {};
}

Esito ConfermaRata(const RigaRata& r, int rataMemorizzata, const std::vector<RigaRata>& righe) {
    // An unchanged number is not looked up, because the row would find itself in `righe` and be
    // refused as a duplicate.
    if (r.Rata != rataMemorizzata)
        for (const RigaRata& altra : righe)
            if (altra.Rata == r.Rata)
                return Rifiuto{QStringLiteral("Rata già esistente")};
    if (r.PercImporto.isZero())
        return Rifiuto{QStringLiteral("non si puù impostare una percentuale=0")};
    return {};
}

QString ImportoTesto(Money m) {
    QString t = m.toString(4);
    // The decimal point stops the loop, so the zeros of the whole part remain: 100.0000 becomes
    // "100." and then "100", while 1234.5000 becomes "1234,5".
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', u',');
}

QStringList TestCodice(const duedates::Scadenzario& sc, const std::vector<RigaRata>& righe, const QDate& dtFattura,
                       Money importo) {
    // Copies only the rule part of each row, the type the calculation takes.
    const std::vector<duedates::RataPagamento> regole(righe.begin(), righe.end());
    duedates::RateScadenze rate;
    // No rows or a failed calculation give an empty list, without a total line.
    if (righe.empty() || !sc.RateNuovaCodifica(regole, dtFattura, importo, rate))
        return {};
    QStringList righeTest;
    Money totale;
    for (size_t i = 0; i < righe.size(); ++i) {
        righeTest << rate.Date[i].toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") +
                         ImportoTesto(rate.Importi[i]);
        totale += rate.Importi[i];
    }
    // The total adds up the calculated amounts and not the invoice amount, so a difference between
    // them shows.
    righeTest << QStringLiteral("tot. ") + ImportoTesto(totale);
    return righeTest;
}

} // namespace paymentterms
