#pragma once
// The browse grid's rules without a widget: how a cell shows a value, what a typed search text becomes, the bound
// conditions of search and filter, the sort text, and the columns of the grid's print.
//
// Type codes are those of mRecordSet::TypeF: 1 text, 2 memo, 3 currency, 4 integer, 5 long, 6 Boolean, 7 date,
// 99 other.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace griglia {

struct Formato {
    bool Formattazione = true;
    // Decimals of a formatted currency cell; nothing: the plain value.
    std::optional<int> decimaliValuta = 2;
    bool DataOra = false;
    // Amount columns shown as their fields show them, whatever Formattazione says: thousands points and this many
    // decimals (a zero currency cell stays empty). Few entries, matched by field name without regard to case.
    std::vector<std::pair<QString, int>> decimaliCampi;
};

// Decimals of the currency format for DecimaliCurrency 1 to 4; nothing for 0 and 5 (plain value). Other values are
// refused (the caller keeps its format and says so).
std::optional<std::optional<int>> FormatoValuta(int DecimaliCurrency);

// The text of a cell holding `valore`, a field of type `tipo` named `nomeCampo`.
QString FormattaCella(const QVariant& valore, int tipo, const QString& nomeCampo, const Formato& f);

// The first line of a cell's text, as a row shows it outside the extended memo view.
QString primaRiga(const QString& testo);

// A whole number's digits, '-' before them when negative.
QString cifre(qint64 n);

// The number at the start of a text, '.' as decimal separator; 0 for an empty or non-numeric text.
double valoreNumerico(const QString& testo);

// What a search text looks for in a field of type `tipo`; nothing for a type the search does not foresee.
std::optional<QVariant> ValoreRicerca(const QString& testo, int tipo);

// How the database orders a stored value of a field of type `tipo` against a searched one: below 0, 0 or above 0.
// Texts compare as the suite's text columns do (the 26 ASCII letters without regard to case, the rest by code
// point), numbers by value, dates as the text they are stored as. Neither may be Null.
int confronta(const QVariant& memorizzato, const QVariant& cercato, int tipo);

// The first position, in rows ordered by one field (ascending, or descending), whose value meets the search's
// condition: ">=" the searched value ascending, "<" it descending. `valore(i)` gives the stored value at position i;
// Null values sort first ascending and last descending, and meet neither condition. Nothing when no row meets it.
// Reads about log2(righe) values.
template <class Valore>
std::optional<int> primaPosizione(int righe, const QVariant& cercato, int tipo, bool discendente, Valore valore) {
    auto nullo = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
    auto soddisfa = [&](int i) {
        const QVariant v = valore(i);
        if (discendente)
            return nullo(v) || confronta(v, cercato, tipo) < 0;
        return !nullo(v) && confronta(v, cercato, tipo) >= 0;
    };
    int da = 0, a = righe;
    while (da < a) {
        const int m = da + (a - da) / 2;
        if (soddisfa(m))
            a = m;
        else
            da = m + 1;
    }
    if (da >= righe || nullo(valore(da)))
        return std::nullopt;
    return da;
}

// A condition with its values bound in order.
struct Condizione {
    QString sql;
    QVariantList params;
    bool vuota() const { return sql.isEmpty(); }
};

// `campo` `confronto` the value, bound. The field name is quoted; `confronto` is one of the grid's own operators.
Condizione CreaWhere(const QString& campo, const QString& confronto, const QVariant& valore);

// A typed text taken literally by LIKE: its wildcards and the escape character escaped with '\'.
QString escapeLike(const QString& testo);
// Records whose field (any of `campi`) contains `testo`, without regard to case. A field that is Null never
// contains anything.
Condizione CondizioneFiltro(const QStringList& campi, const QString& testo);

// A sort text "name [ASC|DESC], ..." with each name quoted; names are matched to `campi` without regard to case.
// Nothing when a part is not a field name followed by an optional direction.
std::optional<QString> TestoOrdinamento(const QString& sq, const QStringList& campi);
// The same sort turned term by term (ASC and DESC swapped): the last record comes first.
std::optional<QString> OrdinamentoInverso(const QString& sq, const QStringList& campi);

// The grid's print: a column with its header, type code and width in characters.
struct ColonnaStampa {
    QString intestazione;
    int tipo = 1;
    int larghezza = 1;
};
struct Maschere {
    QString valori;
    QString intestazioni;
};
Maschere MaschereStampa(const std::vector<ColonnaStampa>& colonne);
// The value printed for a field of type `tipo`: text for text, memo and date (Null as empty), "Vero"/"Falso" for
// Boolean, a number for the rest (Null as 0).
QVariant ValoreStampa(const QVariant& valore, int tipo);

} // namespace griglia
