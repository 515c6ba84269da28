/*
 * Checks, splits and rebuilds IBANs and the Italian codes inside them, and words the reason when
 * one is refused. Text is first brought to a bare capital form; the layout table then gives the
 * length and character kinds for its country, and the remainder by 97 and, for IT and SM, the CIN
 * settle the rest. Separate fields follow the same path, joined into one IBAN before the check. A
 * refusal is returned as a message, so an empty string means accepted. The functions share only
 * the constant table and keep no state between calls.
 */
#include "Contabilita/parties/CoordinateBancarie.h"

#include "Contabilita/ledger/Creamov.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace parties {

namespace {

// The countries of the IBAN registry and the layout of their national account number: runs of n digits, a letters
// (capitals) or c letters and digits, as the registry writes them.
struct Paese {
    const char* codice;
    // Covers what follows the country and the two check digits. For IT, "1!a5!n5!n12!c" is one
    // letter, two runs of five digits and twelve letters or digits.
    const char* bban;
};
constexpr Paese Registro[] = {
    {"AD", "4!n4!n12!c"},
    {"AE", "3!n16!n"},
    {"AL", "8!n16!c"},
    {"AT", "5!n11!n"},
    {"AZ", "4!a20!c"},
    {"BA", "3!n3!n8!n2!n"},
    {"BE", "3!n7!n2!n"},
    {"BG", "4!a4!n2!n8!c"},
    {"BH", "4!a14!c"},
    {"BI", "5!n5!n11!n2!n"},
    {"BR", "8!n5!n10!n1!a1!c"},
    {"BY", "4!c4!n16!c"},
    {"CH", "5!n12!c"},
    {"CR", "4!n14!n"},
    {"CY", "3!n5!n16!c"},
    {"CZ", "4!n6!n10!n"},
    {"DE", "8!n10!n"},
    {"DJ", "5!n5!n11!n2!n"},
    {"DK", "4!n9!n1!n"},
    {"DO", "4!c20!n"},
    {"EE", "2!n14!n"},
    {"EG", "4!n4!n17!n"},
    {"ES", "4!n4!n1!n1!n10!n"},
    {"FI", "3!n11!n"},
    {"FK", "2!a12!n"},
    {"FO", "4!n9!n1!n"},
    {"FR", "5!n5!n11!c2!n"},
    {"GB", "4!a6!n8!n"},
    {"GE", "2!a16!n"},
    {"GI", "4!a15!c"},
    {"GL", "4!n9!n1!n"},
    {"GR", "3!n4!n16!c"},
    {"GT", "4!c20!c"},
    {"HN", "4!a20!n"},
    {"HR", "7!n10!n"},
    {"HU", "3!n4!n1!n15!n1!n"},
    {"IE", "4!a6!n8!n"},
    {"IL", "3!n3!n13!n"},
    {"IQ", "4!a3!n12!n"},
    {"IS", "4!n2!n6!n10!n"},
    {"IT", "1!a5!n5!n12!c"},
    {"JO", "4!a4!n18!c"},
    {"KW", "4!a22!c"},
    {"KZ", "3!n13!c"},
    {"LB", "4!n20!c"},
    {"LC", "4!a24!c"},
    {"LI", "5!n12!c"},
    {"LT", "5!n11!n"},
    {"LU", "3!n13!c"},
    {"LV", "4!a13!c"},
    {"LY", "3!n3!n15!n"},
    {"MC", "5!n5!n11!c2!n"},
    {"MD", "2!c18!c"},
    {"ME", "3!n13!n2!n"},
    {"MK", "3!n10!c2!n"},
    {"MN", "4!n12!n"},
    {"MR", "5!n5!n11!n2!n"},
    {"MT", "4!a5!n18!c"},
    {"MU", "4!a2!n2!n12!n3!n3!a"},
    {"NI", "4!a20!n"},
    {"NL", "4!a10!n"},
    {"NO", "4!n6!n1!n"},
    {"OM", "3!n16!c"},
    {"PK", "4!a16!c"},
    {"PL", "8!n16!n"},
    {"PS", "4!a21!c"},
    {"PT", "4!n4!n11!n2!n"},
    {"QA", "4!a21!c"},
    {"RO", "4!a16!c"},
    {"RS", "3!n13!n2!n"},
    {"RU", "9!n5!n15!c"},
    {"SA", "2!n18!c"},
    {"SC", "4!a2!n2!n16!n3!a"},
    {"SD", "2!n12!n"},
    {"SE", "3!n16!n1!n"},
    {"SI", "5!n8!n2!n"},
    {"SK", "4!n6!n10!n"},
    {"SM", "1!a5!n5!n12!c"},
    {"SO", "4!n3!n12!n"},
    {"ST", "4!n4!n11!n2!n"},
    {"SV", "4!a20!n"},
    {"TL", "3!n14!n2!n"},
    {"TN", "2!n3!n13!n2!n"},
    {"TR", "5!n1!n16!c"},
    {"UA", "6!n19!c"},
    {"VA", "3!n15!n"},
    {"VG", "4!a16!n"},
    {"XK", "4!n10!n2!n"},
    {"YE", "4!a4!n18!c"},
};

// Matches capitals exactly, so the text must be normalized first. The result points into the
// constant table, or is null for a country not listed.
const Paese* PaeseDi(QStringView codice) {
    const auto it = std::find_if(std::begin(Registro), std::end(Registro),
                                 [&](const Paese& p) { return codice == QLatin1String(p.codice); });
    return it == std::end(Registro) ? nullptr : it;
}

// Plain ASCII digits only: digits of other scripts would break the arithmetic that subtracts u'0'.
bool Cifra(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool Lettera(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// Runs of the layout, each as its count and kind.
std::vector<std::pair<int, char>> Tratti(const char* bban) {
    // The table entries must be well formed, because the loop steps over "!" and reads the kind
    // without looking for the end of the string.
    std::vector<std::pair<int, char>> out;
    for (const char* p = bban; *p;) {
        int n = 0;
        while (*p >= '0' && *p <= '9')
            n = n * 10 + (*p++ - '0');
        ++p; // "!"
        out.emplace_back(n, *p++);
    }
    return out;
}

int Lunghezza(const Paese& p) {
    // Starts at 4 for the country and check digits, so IT gives 4 + 1 + 5 + 5 + 12 = 27.
    int n = 4;
    for (const auto& [conta, tipo] : Tratti(p.bban))
        n += conta;
    return n;
}

// The caller must have checked the length already: the loop indexes one character for each place
// in the layout. Kind c needs no test here, as it takes both letters and digits.
bool SeguitoDa(QStringView bban, const Paese& p) {
    qsizetype i = 0;
    for (const auto& [conta, tipo] : Tratti(p.bban))
        for (int k = 0; k < conta; ++k, ++i) {
            const QChar c = bban.at(i);
            if ((tipo == 'n' && !Cifra(c)) || (tipo == 'a' && !Lettera(c)))
                return false;
        }
    return true;
}

// Moves the first four characters to the end and reads the whole as one long number, with A as 10
// up to Z as 35. Keeping only the remainder at each step avoids a number too big for an int. A
// letter adds two digits, hence the factor 100: from remainder 5, I (18) gives 518 % 97 = 33.
int Mod97(const QString& iban) {
    const QString giro = iban.mid(4) + iban.left(4);
    int resto = 0;
    for (QChar c : giro)
        resto = Cifra(c) ? (resto * 10 + (c.unicode() - u'0')) % 97 : (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
    return resto;
}

bool Paese2(QStringView iban) {
    return iban.size() >= 2 && Lettera(iban.at(0)) && Lettera(iban.at(1));
}

bool Italiano(QStringView paese) {
    return paese == u"IT" || paese == u"SM";
}

} // namespace

QString NormalizzaIban(const QString& testo) {
    QString t = testo.toUpper();
    // Other punctuation stays in the text, so that the character check refuses it.
    t.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return t;
}

// Returns the first defect found, and the order matters: each test relies on those before it.
// Empty text fails the first one.
DifettoIban ControllaIban(const QString& testo) {
    const QString iban = NormalizzaIban(testo);
    if (iban.size() < 4 || !std::all_of(iban.begin(), iban.end(), [](QChar c) { return Cifra(c) || Lettera(c); }))
        return DifettoIban::Caratteri;
    const Paese* paese = PaeseDi(QStringView(iban).left(2));
    if (!paese)
        return DifettoIban::Paese;
    // Must come before the layout test, which would otherwise read past the end of a short IBAN.
    if (iban.size() != Lunghezza(*paese))
        return DifettoIban::Lunghezza;
    if (!Cifra(iban.at(2)) || !Cifra(iban.at(3)) || !SeguitoDa(QStringView(iban).mid(4), *paese))
        return DifettoIban::Formato;
    // A correct IBAN leaves remainder 1.
    if (Mod97(iban) != 1)
        return DifettoIban::CifreControllo;
    if (Italiano(QStringView(iban).left(2)) && iban.at(4) != CinItaliano(iban.mid(5, 5), iban.mid(10, 5), iban.mid(15)))
        return DifettoIban::Cin;
    return DifettoIban::Nessuno;
}

// The defect must be the one ControllaIban gave for this same text, since the length case
// dereferences the country entry without testing it.
QString MotivoIban(const QString& testo, DifettoIban difetto) {
    const QString iban = NormalizzaIban(testo);
    const QString paese = iban.left(2);
    switch (difetto) {
    case DifettoIban::Nessuno:
        return {};
    case DifettoIban::Caratteri:
        return QStringLiteral("ammesse solo lettere e cifre");
    case DifettoIban::Paese:
        // "ZZ12" names an unknown country, while "1234" has no country code at all.
        return Paese2(iban) ? QStringLiteral("paese ") + paese + QStringLiteral(" sconosciuto")
                            : QStringLiteral("manca il codice del paese");
    case DifettoIban::Lunghezza:
        return QStringLiteral("lunghezza errata: per il paese ") + paese + QStringLiteral(" sono ") +
               QString::number(Lunghezza(*PaeseDi(paese))) + QStringLiteral(" caratteri");
    case DifettoIban::Formato:
        return QStringLiteral("formato del conto errato per il paese ") + paese;
    case DifettoIban::CifreControllo:
        return QStringLiteral("cifre di controllo errate");
    case DifettoIban::Cin:
        return QStringLiteral("CIN errato");
    }
    return {};
}

QString MessaggioIban(const QString& iban, DifettoIban difetto) {
    if (difetto == DifettoIban::Nessuno)
        return {};
    return QStringLiteral("IBAN ") + NormalizzaIban(iban) + QStringLiteral(" non valido (") +
           MotivoIban(iban, difetto) + u')';
}

// Positions counted from 1: odd ones take their value from the tax-code table, with negative
// results counted as 0, and even ones count digits as themselves and letters from A = 0. The sum
// modulo 26 picks the letter, so 29 gives D.
QChar CinItaliano(const QString& abi, const QString& cab, const QString& conto) {
    const QString t = abi + cab + conto;
    int somma = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (i % 2 == 0)
            somma += std::max(0, ledger::Creamov::ValoreCarattereCodiceFiscale(t, static_cast<int>(i + 1)));
        else
            somma += Cifra(c) ? c.unicode() - u'0' : Lettera(c) ? c.unicode() - u'A' : 0;
    }
    return QChar(u'A' + somma % 26);
}

// Pads to five digits, so "1030" becomes "01030". Blank input is accepted and stays empty; nullopt
// means too long or not all digits.
std::optional<QString> CodiceAbiCab(const QString& valore) {
    const QString t = valore.trimmed();
    if (t.size() > 5 || !std::all_of(t.begin(), t.end(), Cifra))
        return std::nullopt;
    return t.isEmpty() ? t : t.rightJustified(5, u'0');
}

QString ContoIban(const QString& conto) {
    // Pads but never cuts: an account over twelve characters stays long and fails the later length
    // check.
    return NormalizzaIban(conto).rightJustified(12, u'0');
}

QString IbanDaParti(const PartiIban& p) {
    const QString cinInt = NormalizzaIban(p.CinInt);
    const QString resto = NormalizzaIban(p.Cin + p.Abi + p.Cab);
    const QString conto = NormalizzaIban(p.Conto);
    if (cinInt.isEmpty() && resto.isEmpty() && conto.isEmpty())
        return {};
    // Outside IT and SM the parts are joined as typed, without padding, since the five and twelve
    // character widths are Italian.
    if (!Italiano(QStringView(cinInt).left(2)))
        return cinInt + resto + conto;
    // A code that is not valid goes in unpadded rather than being dropped, so the check sees what
    // was typed.
    const auto codice = [](const QString& v) { return CodiceAbiCab(v).value_or(NormalizzaIban(v)); };
    // An empty account stays empty; padding it would invent an account of twelve zeros.
    return cinInt + NormalizzaIban(p.Cin) + codice(p.Abi) + codice(p.Cab) +
           (conto.isEmpty() ? conto : ContoIban(conto));
}

// Splits by length and layout alone; check digits and CIN are not verified here. The pieces start
// at 0, 4, 5, 10 and 15.
std::optional<PartiIban> PartiDaIban(const QString& testo) {
    const QString iban = NormalizzaIban(testo);
    if (iban.size() != 27 || !Italiano(QStringView(iban).left(2)) ||
        !SeguitoDa(QStringView(iban).mid(4), *PaeseDi(iban.left(2))))
        return std::nullopt;
    return PartiIban{iban.left(4), iban.mid(4, 1), iban.mid(5, 5), iban.mid(10, 5), iban.mid(15)};
}

PartiIban PartiDaValori(const QVariantMap& valori, const QString& campoConto) {
    const auto v = [&](const QString& nome) {
        // The map's own lookup is case-sensitive, so the keys are scanned instead. A missing field
        // gives an empty string.
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        return QString();
    };
    return {v(QStringLiteral("CinInt")), v(QStringLiteral("Cin")), v(QStringLiteral("Abi")), v(QStringLiteral("Cab")),
            v(campoConto)};
}

QString RifiutoCoordinate(const PartiIban& p) {
    if (!CodiceAbiCab(p.Abi))
        return QStringLiteral("ABI ") + p.Abi.trimmed() + QStringLiteral(" non valido: sono ammesse solo 5 cifre");
    if (!CodiceAbiCab(p.Cab))
        return QStringLiteral("CAB ") + p.Cab.trimmed() + QStringLiteral(" non valido: sono ammesse solo 5 cifre");
    // Bank codes alone are accepted without an IBAN; once any other part is filled, the whole must
    // be valid.
    if (NormalizzaIban(p.CinInt + p.Cin + p.Conto).isEmpty())
        return {};
    const QString iban = IbanDaParti(p);
    return MessaggioIban(iban, ControllaIban(iban));
}

// Coordinates equal to the stored ones pass unchecked, so an old record can still be saved while
// they are left alone. Both sides are compared in stored form, so ABI "1030" and "01030" count as
// equal.
QString RifiutoCoordinate(const PartiIban& memorizzate, const PartiIban& digitate) {
    const auto uguali = [](const PartiIban& a, const PartiIban& b) {
        const auto forma = [](const PartiIban& p) {
            return QStringList{FormaMemorizzata(QStringLiteral("CinInt"), p.CinInt),
                               FormaMemorizzata(QStringLiteral("Cin"), p.Cin),
                               FormaMemorizzata(QStringLiteral("Abi"), p.Abi.trimmed()),
                               FormaMemorizzata(QStringLiteral("Cab"), p.Cab.trimmed()),
                               FormaMemorizzata(QStringLiteral("Conto"), p.Conto)};
        };
        return forma(a) == forma(b);
    };
    return uguali(memorizzate, digitate) ? QString() : RifiutoCoordinate(digitate);
}

// The field name decides the form: ABI and CAB are padded, anything else is normalized. The
// account is not padded here.
QString FormaMemorizzata(const QString& campo, const QString& valore) {
    if (campo.compare(QStringLiteral("Abi"), Qt::CaseInsensitive) == 0 ||
        campo.compare(QStringLiteral("Cab"), Qt::CaseInsensitive) == 0)
        return CodiceAbiCab(valore).value_or(valore);
    return NormalizzaIban(valore);
}

} // namespace parties
