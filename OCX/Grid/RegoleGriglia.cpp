/*
 * Turns stored values into what the grid shows, searches and prints, and builds the matching SQL
 * texts, with no state kept between calls beyond one compiled pattern. The type code of the field
 * picks the branch in nearly every function, so a value must travel with its own code. For a
 * search, the typed text becomes a typed value, which is then bound in a condition or compared
 * with stored values in the database's order. Sort texts are parsed once into terms that are
 * written back either as they are or reversed. Amounts of any numeric type pass through Money
 * before they are formatted or printed.
 */
#include "OCX/Grid/RegoleGriglia.h"

#include "Corvasto/SqlText.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string_view>

namespace griglia {

namespace {

// A plain number ("-1234567.5") as a field shows it: thousands points and a decimal comma. Anything else (an
// exponent, a text) stays as it is.
QString conVirgola(QString s) {
    const qsizetype segno = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype punto = -1;
    for (qsizetype i = segno; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // One point only, and only after a digit: "1e+20", ".5" or "1.2.3" leave the function
        // unchanged.
        if (c == QLatin1Char('.') && punto < 0 && i > segno)
            punto = i;
        else if (!c.isDigit())
            return s;
    }
    if (s.size() == segno)
        return s;
    if (punto >= 0)
        s[punto] = QLatin1Char(',');
    // Works from right to left so that an insertion does not shift the places still to come.
    // "-1234567.5" has its point at 8: points go in at 5, then at 2, giving "-1.234.567,5".
    // Stopping above `segno` keeps "-123" from becoming "-.123".
    for (qsizetype i = (punto < 0 ? s.size() : punto) - 3; i > segno; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

Money comeMoney(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromDouble(v.toDouble());
}

// A currency value as plain text: its significant decimals only, ',' before them.
QString valutaSemplice(const Money& m) {
    // The four decimals must be there for the loop to stop at the point: "1200.0000" shrinks to
    // "1200." and then to "1200", keeping the zeros of the whole part.
    QString s = m.toString(4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return conVirgola(s);
}

QString testoDi(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 shows as 0,3.
        // Numbers large or small enough to come out with an exponent pass through conVirgola
        // unchanged.
        return conVirgola(QString::number(v.toDouble(), 'g', 15));
    default:
        return v.toString();
    }
}

// dd/MM/yyyy written digit by digit: a list shows a date in every row, and Qt's formatter parses the pattern and
// goes through the calendar's locale for each.
QString dataCorta(const QVariant& v) {
    const QDate d = v.toDate();
    int a = 0, m = 0, g = 0;
    d.getDate(&a, &m, &g);
    // The digits below are written for exactly four places of the year; other years, and an
    // invalid date (shown empty), go through Qt.
    if (!d.isValid() || a < 1000 || a > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t t[10] = {char16_t(u'0' + g / 10),   char16_t(u'0' + g % 10),       u'/',
                            char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
                            char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                            char16_t(u'0' + a % 10)};
    // The constructor copies the ten characters, so the local array may go out of scope.
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

} // namespace

std::optional<std::optional<int>> FormatoValuta(int DecimaliCurrency) {
    if (DecimaliCurrency >= 1 && DecimaliCurrency <= 4)
        return std::optional<int>(DecimaliCurrency);
    // The inner optional is built in place because a bare nullopt would empty the outer one, which
    // means "refused" and not "plain value".
    if (DecimaliCurrency == 0 || DecimaliCurrency == 5)
        return std::optional<std::optional<int>>(std::in_place, std::nullopt);
    return std::nullopt;
}

// The decimals the window gives the amount column `nomeCampo`, or nothing.
static std::optional<int> decimaliCampo(const QString& nomeCampo, const Formato& f) {
    for (const auto& [campo, decimali] : f.decimaliCampi)
        if (campo.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return decimali;
    return std::nullopt;
}

QString FormattaCella(const QVariant& valore, int tipo, const QString& nomeCampo, const Formato& f) {
    const bool nullo = !valore.isValid() || valore.isNull();
    // A column with its own decimals is settled here, before Formattazione is looked at. Null
    // counts as zero: a currency cell is then empty, while a cell of type 99 shows the zero with
    // its decimals.
    if (!f.decimaliCampi.empty() && (tipo == 3 || tipo == 99))
        if (const auto decimali = decimaliCampo(nomeCampo, f)) {
            const Money m = nullo ? Money() : comeMoney(valore);
            return tipo == 3 && m.isZero() ? QString() : m.toItalian(*decimali);
        }
    switch (tipo) {
    case 1:
    case 2:
        return nullo ? QString() : valore.toString();
    case 3: {
        const Money m = nullo ? Money() : comeMoney(valore);
        if (m.isZero())
            return {};
        if (f.Formattazione && f.decimaliValuta)
            return m.toItalian(*f.decimaliValuta);
        return valutaSemplice(m);
    }
    // Null shows as 0 here, unlike a currency cell, where both Null and zero are empty.
    case 4:
    case 5:
        if (nullo)
            return QStringLiteral("0");
        // A whole number straight to its digits, without the variant's generic conversion.
        switch (valore.metaType().id()) {
        // The value is read in place through its pointer, which is valid only because the id just
        // matched that exact type; a new case must cast to its own type.
        case QMetaType::LongLong:
            return cifre(*static_cast<const qlonglong*>(valore.constData()));
        case QMetaType::Int:
            return cifre(*static_cast<const int*>(valore.constData()));
        default:
            return valore.toString();
        }
    case 6:
        return !nullo && valore.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    case 7: {
        if (nullo)
            return {};
        // The field's name decides: with "_ORE" in it, in either case, the cell shows only the
        // time, whatever DataOra says.
        const bool ore = nomeCampo.contains(QLatin1String("_ORE"), Qt::CaseInsensitive);
        if (valore.metaType().id() == QMetaType::QDateTime) {
            const QDateTime dt = valore.toDateTime();
            if (ore)
                return dt.time().toString(QStringLiteral("HH:mm"));
            // A midnight time is taken as no time, so such a value shows its date alone even with
            // DataOra on.
            if (f.DataOra && dt.time() != QTime(0, 0))
                return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        // A date alone is its midnight, formatted as a date: a local-time QDateTime made of it would have the C
        // library read the time zone at every cell.
        if (ore)
            return QStringLiteral("00:00");
        return dataCorta(valore);
    }
    default:
        return nullo ? QString() : testoDi(valore);
    }
}

// The longest qint64, the lowest negative one, takes 20 characters, so the buffer is always large
// enough and the result of to_chars needs no error check.
QString cifre(qint64 n) {
    char b[24];
    const auto fine = std::to_chars(b, b + sizeof b, n).ptr;
    return QString::fromLatin1(b, fine - b);
}

QString primaRiga(const QString& testo) {
    const qsizetype a = testo.indexOf(QLatin1Char('\n'));
    if (a < 0)
        return testo;
    // Drops the '\r' of a "\r\n" ending too. The test on `a` comes first because a text starting
    // with '\n' has no character before it; its first line is empty.
    return testo.left(a > 0 && testo.at(a - 1) == QLatin1Char('\r') ? a - 1 : a);
}

double valoreNumerico(const QString& testo) {
    // Anchored at the start only, so what follows the number is ignored: "12abc" gives 12, "1,5"
    // gives 1 and "1e3" gives 1.
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = numero.match(testo);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

std::optional<QVariant> ValoreRicerca(const QString& testo, int tipo) {
    switch (tipo) {
    case 3: {
        // A number beyond the limit is looked for as 0, not brought back to the limit; the integer
        // case does the same, so "40000" there searches for 0.
        double n = valoreNumerico(testo);
        if (std::fabs(n) > 99999999999999.0)
            n = 0;
        return QVariant::fromValue(Money::fromDouble(n));
    }
    case 4: {
        double n = valoreNumerico(testo);
        if (std::fabs(n) > 32720)
            n = 0;
        return QVariant(static_cast<int>(std::llround(n)));
    }
    case 5: {
        // Only the first nine characters count, sign and spaces included: "1234567890" looks for
        // 123456789.
        double n = valoreNumerico(testo.left(9));
        if (std::fabs(n) > 999999999)
            n = 0;
        return QVariant(static_cast<qlonglong>(std::llround(n)));
    }
    case 6:
        return QVariant(valoreNumerico(testo) != 0);
    case 7: {
        for (const char* forma : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
            QDate d = QDate::fromString(testo.trimmed(), QLatin1String(forma));
            if (d.isValid()) {
                // Qt reads a two-digit year in the 1900s: "5/3/24" is 1924 and moves to 2024,
                // "5/3/45" stays 1945. The test on the form leaves a year typed in full, such as
                // 1925, alone.
                if (d.year() < 1930 && QLatin1String(forma) == QLatin1String("d/M/yy"))
                    d = d.addYears(100);
                return QVariant(d);
            }
        }
        // A text that fits none of the forms, the empty one included, still yields a date to
        // search from, so the caller gets no sign that it was not understood.
        return QVariant(QDate(1980, 1, 1));
    }
    case 1:
    case 2:
        return QVariant(testo);
    default:
        return std::nullopt;
    }
}

int confronta(const QVariant& memorizzato, const QVariant& cercato, int tipo) {
    // The two texts may differ in length: a stored date and time at midnight, "2024-03-05
    // 00:00:00", sorts above the searched "2024-03-05", its own beginning. It therefore meets ">="
    // and not "<".
    auto testoData = [](const QVariant& v) {
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        return v.toString().toUtf8();
    };
    auto segno = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    switch (tipo) {
    case 1:
    case 2: {
        QByteArray a = memorizzato.toString().toUtf8();
        QByteArray b = cercato.toString().toUtf8();
        for (QByteArray* t : {&a, &b})
            for (char& c : *t)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
        // UTF-8 bytes sort in code point order, and string_view compares them as unsigned, so
        // accented letters come after the ASCII ones even where char is signed.
        return segno(std::string_view(a.constData(), a.size()), std::string_view(b.constData(), b.size()));
    }
    case 7:
        return segno(testoData(memorizzato), testoData(cercato));
    default: {
        const auto money = QMetaType::fromType<Money>();
        // Two amounts are compared by their raw values, with no rounding through double; when only
        // one side is Money, both go through double.
        if (memorizzato.metaType() == money && cercato.metaType() == money)
            return segno(memorizzato.value<Money>().raw(), cercato.value<Money>().raw());
        auto numero = [&](const QVariant& v) {
            return v.metaType() == money ? v.value<Money>().toDouble() : v.toDouble();
        };
        return segno(numero(memorizzato), numero(cercato));
    }
    }
}

Condizione CreaWhere(const QString& campo, const QString& confronto, const QVariant& valore) {
    return {corvasto::quoteIdent(campo) + QLatin1Char(' ') + confronto + QStringLiteral(" ?"), {valore}};
}

QString escapeLike(const QString& testo) {
    QString r;
    r.reserve(testo.size());
    for (const QChar c : testo) {
        // The backslash is escaped along with the wildcards because it is itself the escape
        // character of the LIKE. "50%_a" becomes "50\%\_a".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

Condizione CondizioneFiltro(const QStringList& campi, const QString& testo) {
    Condizione c;
    const QString modello = QLatin1Char('%') + escapeLike(testo) + QLatin1Char('%');
    QStringList parti;
    for (const QString& campo : campi) {
        // Each field adds one `?` and one parameter together; the two lists must stay in step,
        // even though every parameter is the same text.
        parti << corvasto::quoteIdent(campo) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        c.params << modello;
    }
    // The terms are joined by OR without brackets, so the text needs them before it is combined
    // with AND. No fields give an empty condition, for which `vuota` is true.
    c.sql = parti.join(QStringLiteral(" OR "));
    return c;
}

namespace {
// The terms of a sort text: each field's name as the source spells it and whether it is descending.
std::optional<std::vector<std::pair<QString, QString>>> terminiOrdinamento(const QString& sq,
                                                                           const QStringList& campi) {
    std::vector<std::pair<QString, QString>> termini;
    // One bad part refuses the whole sort, and an empty text or a trailing comma counts as a bad
    // part. Splitting comes before unquoting, so a name holding a comma or a space is refused even
    // when quoted.
    for (const QString& parte : sq.split(QLatin1Char(','))) {
        QStringList parole = parte.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parole.isEmpty() || parole.size() > 2)
            return std::nullopt;
        QString direzione;
        if (parole.size() == 2) {
            direzione = parole[1].toUpper();
            if (direzione != QLatin1String("ASC") && direzione != QLatin1String("DESC"))
                return std::nullopt;
        }
        const QString nome = corvasto::unquote(parole[0]);
        const auto it = std::find_if(campi.begin(), campi.end(),
                                     [&](const QString& c) { return c.compare(nome, Qt::CaseInsensitive) == 0; });
        if (it == campi.end())
            return std::nullopt;
        // The spelling kept is the one in `campi`, so what reaches the SQL text is a known field
        // name and not the text received.
        termini.emplace_back(*it, direzione);
    }
    return termini;
}
} // namespace

std::optional<QString> TestoOrdinamento(const QString& sq, const QStringList& campi) {
    const auto termini = terminiOrdinamento(sq, campi);
    if (!termini)
        return std::nullopt;
    QStringList parti;
    for (const auto& [nome, direzione] : *termini)
        parti << corvasto::quoteIdent(nome) + (direzione.isEmpty() ? QString() : QLatin1Char(' ') + direzione);
    return parti.join(QStringLiteral(", "));
}

std::optional<QString> OrdinamentoInverso(const QString& sq, const QStringList& campi) {
    const auto termini = terminiOrdinamento(sq, campi);
    if (!termini)
        return std::nullopt;
    QStringList parti;
    // A term without direction is ascending, so it turns to DESC: "A, B DESC" becomes A DESC, B
    // ASC.
    for (const auto& [nome, direzione] : *termini)
        parti << corvasto::quoteIdent(nome) +
                     (direzione == QLatin1String("DESC") ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    return parti.join(QStringLiteral(", "));
}

Maschere MaschereStampa(const std::vector<ColonnaStampa>& colonne) {
    Maschere m;
    // Both masks of a column must have the same length or headers and values drift apart. With
    // width 5, an integer takes " #####" over " $$$$$"; an amount takes four characters more in
    // each, ",###" and "$$$$".
    for (const ColonnaStampa& c : colonne) {
        const int n = std::max(1, c.larghezza);
        if (c.tipo == 4 || c.tipo == 5) {
            m.valori += QLatin1Char(' ') + QString(n, QLatin1Char('#'));
            m.intestazioni += QLatin1Char(' ') + QString(n, QLatin1Char('$'));
        } else if (c.tipo == 1 || c.tipo == 2 || c.tipo == 6 || c.tipo == 7) {
            m.valori += QLatin1Char(' ') + QString(n, QLatin1Char('$'));
            m.intestazioni += QLatin1Char(' ') + QString(n, QLatin1Char('$'));
        } else {
            m.valori += QLatin1Char(' ') + QString(n, QLatin1Char('#')) + QStringLiteral(",###");
            m.intestazioni += QLatin1Char(' ') + QString(n, QLatin1Char('$')) + QStringLiteral("$$$$");
        }
    }
    return m;
}

QVariant ValoreStampa(const QVariant& valore, int tipo) {
    const bool nullo = !valore.isValid() || valore.isNull();
    switch (tipo) {
    case 1:
    case 2:
        return nullo ? QString() : valore.toString();
    case 7:
        // The time of day is left out here, whatever the grid's DataOra shows in its cells.
        return nullo ? QString() : dataCorta(valore);
    case 6:
        return !nullo && valore.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    default:
        // Integers and longs are also handed over as Money, so every numeric column of the print
        // receives the same type.
        return QVariant::fromValue(nullo ? Money() : comeMoney(valore));
    }
}

} // namespace griglia
