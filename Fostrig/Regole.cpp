/*
 * Gathers the designer's rules that need no window: reading and showing numbers, limits on
 * measures and zoom, template file names, picture reduction, and the layout of rows and fields.
 * Functions take their input as arguments and return the outcome, with std::nullopt for a value
 * that is refused or does not apply. Modello and the dialogs build on them: leggiMisura rests on
 * leggiNumero, and testoNelloSpazio takes a width computed by spazioCampi.
 */
#include "Fostrig/Regole.h"

#include "Mpu/LayoutTemplate.h"
#include "Mpu/PrinterFonts.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace fostrig {

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 is shown as 0,3.
QString mostraNumero(double v) {
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// Takes a comma or a point as the decimal mark, also "12," and ",5". Thousands separators,
// exponents and empty text are refused: "1.234,5" gives no value.
std::optional<double> leggiNumero(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return QString(t).replace(u',', u'.').toDouble();
}

// Fills testo when the box must be rewritten and zoom when the value really changes. With a zoom
// of 2, typing "5" gives text "3" and zoom 3; "0,5" gives "1" and 1. A text read as zero changes
// nothing.
ZoomDigitato zoomDigitato(const QString& text, double attuale) {
    ZoomDigitato r;
    const double v = tamrisk::readNumber(text);
    if (v == 0)
        return r;
    QString t = text;
    if (v < 1)
        t = QStringLiteral("1");
    if (tamrisk::readNumber(t) > 3)
        t = QStringLiteral("3");
    if (t != text)
        r.testo = t;
    const double z = tamrisk::readNumber(t);
    if (z != attuale)
        r.zoom = z;
    return r;
}

std::optional<double> leggiMisura(const QString& text) {
    const auto v = leggiNumero(text);
    if (!v || *v < 0 || *v > 400)
        return std::nullopt;
    return v;
}

QString messaggioMisura(const QString& nomeBox) {
    return QStringLiteral("Valore di ") + nomeBox + QStringLiteral(" non valido: indicare i millimetri da 0 a 400");
}

// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round would give
// -3.
double Ar(double v) {
    return std::floor(v + 0.5);
}

bool modoSviluppo(const QString& cartellaProgramma) {
    return cartellaProgramma.contains(QStringLiteral("Q19"));
}

// Returns the name as spelled on disk, which matters where the file system distinguishes case.
// Without a match the given name comes back, so the result does not prove that the file exists.
QString fileNellaCartella(const QString& cartella, const QString& nome) {
    const QStringList files = platform::listFiles(cartella) + platform::listFolders(cartella);
    for (const QString& f : files)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return f;
    return nome;
}

QStringList modelliDellaCartella(const QString& cartella, bool sviluppo) {
    QStringList nomi;
    const QStringList files = platform::listFiles(cartella, {QStringLiteral("*.mod")});
    for (const QString& f : files) {
        if (!sviluppo && f.left(2).toUpper() == QStringLiteral("KJ"))
            continue;
        nomi << f.left(f.toUpper().indexOf(QStringLiteral(".MOD")));
    }
    return nomi;
}

NomeNuovo verificaNomeNuovo(const QString& risposta, bool sviluppo) {
    NomeNuovo r;
    if (risposta.isEmpty())
        return r;
    // Refusal is set in advance, so each early return below carries it and needs to add just its
    // message.
    r.esito = NomeNuovo::Rifiutato;
    // The name becomes a file of the template folder: nothing that leads out of it.
    if (risposta.contains(u'/') || risposta.contains(u'\\') || risposta.contains(QStringLiteral("..")) ||
        risposta.trimmed().isEmpty() || std::any_of(risposta.begin(), risposta.end(), [](QChar c) {
            return c.unicode() < 32 || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
                   c == u'|';
        })) {
        r.messaggio = QStringLiteral("nome non valido: non usare \\ / : * ? \" < > | né \"..\"");
        return r;
    }
    const QString file = risposta + QStringLiteral(".Mod");
    if (!sviluppo && file.left(2).toUpper() == QStringLiteral("KJ")) {
        r.messaggio = QStringLiteral("Ipossibile usare nomi che iniziano con KJ");
        return r;
    }
    // These names are refused as whole words in any case: "ddt" is rejected, "DDT2" passes.
    const QString upper = risposta.toUpper();
    if (upper == QStringLiteral("FATTURA") || upper == QStringLiteral("FATTURAACCOMPAGN") ||
        upper == QStringLiteral("DDT")) {
        r.messaggio = QStringLiteral("inserire un mome diverso");
        return r;
    }
    r.esito = NomeNuovo::Valido;
    r.nomeFile = file;
    return r;
}

std::optional<int> riduzioneProposta(QSizeF naturale, QSizeF stampabile) {
    if (naturale.width() <= 0 || naturale.height() <= 0)
        return std::nullopt;
    if (naturale.width() <= stampabile.width() && naturale.height() <= stampabile.height())
        return std::nullopt;
    const double scala = std::min(stampabile.width() / naturale.width(), stampabile.height() / naturale.height());
    // Rounding down keeps the reduced picture within the area: 300 mm on 200 gives 66 %, that is
    // 198 mm. The floor of 1 keeps a huge picture from being proposed at 0 %.
    return std::max(1, static_cast<int>(std::floor(scala * 100)));
}

QString legendaColori(const QString& titolo) {
    QString s = titolo;
    for (int n = 0; n < 16; ++n)
        s += u' ' + QString::number(n) + u'=' + tamrisk::paletteName(n);
    return s;
}

std::vector<double> righeSimulate(double yInizio, double yFine, double interlinea) {
    std::vector<double> tops;
    // A step of zero would never reach yFine and the loop below would not end.
    if (interlinea <= 0)
        return tops;
    // The first row lies one step below yInizio and yFine itself is excluded: 100, 120 and 5 give
    // 105, 110 and 115.
    for (int k = 1; yInizio + k * interlinea < yFine; ++k)
        tops.push_back(yInizio + k * interlinea);
    return tops;
}

namespace {

QFont fontCampo(const tamrisk::ModelloCampo& c) {
    QFont f(tamrisk::freeFamily(c.NomeFont));
    // Qt requires a point size above zero.
    f.setPointSizeF(std::max(1, c.Dimensione));
    f.setBold(c.Bold);
    return f;
}

constexpr double MmPerPunto = 25.4 / 72;
constexpr double Distacco = 1; // mm left between a cut text and the next field

} // namespace

// For each counted field, finds the distance in mm to the nearest counted field on its right that
// shares some of its height. No value means that the field is deleted, not counted or has no such
// neighbour. A null conta counts every named field.
std::vector<std::optional<double>> spazioCampi(const std::vector<tamrisk::ModelloCampo>& campi,
                                               bool (*conta)(const tamrisk::ModelloCampo&)) {
    const auto contato = [conta](const tamrisk::ModelloCampo& c) { return !c.Nome.isEmpty() && (!conta || conta(c)); };
    std::vector<std::optional<double>> spazi(campi.size());
    for (size_t i = 0; i < campi.size(); ++i) {
        const tamrisk::ModelloCampo& a = campi[i];
        if (!contato(a))
            continue;
        // The font size stands for the field's height: 11 points are about 3.88 mm, so a field at
        // Y 50 ends near 53.88. A neighbour at Y 52 overlaps it, one at Y 54 does not.
        const double fineA = a.Y + std::max(1, a.Dimensione) * MmPerPunto;
        for (const tamrisk::ModelloCampo& b : campi) {
            const double fineB = b.Y + std::max(1, b.Dimensione) * MmPerPunto;
            if (&a == &b || !contato(b) || b.X <= a.X || b.Y >= fineA || a.Y >= fineB)
                continue;
            if (!spazi[i] || b.X - a.X < *spazi[i])
                spazi[i] = b.X - a.X;
        }
    }
    return spazi;
}

QString testoNelloSpazio(const QString& testo, const tamrisk::ModelloCampo& c, std::optional<double> spazio) {
    if (!spazio)
        return testo;
    const QFontMetricsF fm(fontCampo(c));
    // Converts millimetres to pixels at the font's resolution: a space of 30 mm leaves 29, about
    // 110 pixels at 96 dpi. Fields closer than the gap get a width of zero, not a negative one.
    const double larghezza = std::max(0.0, *spazio - Distacco) / 25.4 * fm.fontDpi();
    return fm.elidedText(testo, Qt::ElideRight, larghezza);
}

} // namespace fostrig
