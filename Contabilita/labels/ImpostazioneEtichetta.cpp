/*
 * Reads and writes the address-label layout as lines of text, and checks that its items fit on one
 * label. Reading goes through a line cursor whose helpers throw a numbered error, caught in the
 * same function and turned into a message; writing builds the same lines in the same order. The
 * two must change together, since the lines carry no names and a value is known only by its place.
 * The font of an item travels as one tagged string, built and cut apart by the tag functions here.
 */
#include "Contabilita/labels/ImpostazioneEtichetta.h"

#include "Mpu/FileErrors.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/RegularFile.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace labels {

namespace {

// A failure while reading a layout file, by the number users know.
struct ErroreLettura {
    int numero;
};

QString descriviErrore(int numero) {
    return QString::number(numero) + QLatin1Char(' ') + tamrisk::errori::testo(numero) + QLatin1Char('\n');
}

} // namespace

QString TestoFissoEtichetta() {
    return QStringLiteral("Testo fisso da riportare su tutte le etichette");
}

QString CampoEtichetta::font() const {
    return ValoreTag(tag, QStringLiteral("FONT"));
}

int CampoEtichetta::dimensione() const {
    // A tag without a size gives 0. Halves go to the even number in the default rounding mode:
    // 10.5 becomes 10 and 11.5 becomes 12.
    return static_cast<int>(std::nearbyint(ValoreNumerico(ValoreTag(tag, QStringLiteral("DIM")))));
}

bool CampoEtichetta::bold() const {
    return ValoreNumerico(ValoreTag(tag, QStringLiteral("BOLD"))) != 0;
}

// The bar after each value is required, the last one included: ValoreTag finds no value without
// it.
QString TagFont(const QString& font, const QString& dimensione, bool bold) {
    return QStringLiteral("FONT") + font + QStringLiteral("|DIM") + dimensione + QStringLiteral("|BOLD") +
           (bold ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('|');
}

// For "FONTArial|DIM 8|BOLD1|" and the key "DIM" the result is " 8", with its blank. The tag
// itself is not converted, so its keys must be in capitals.
QString ValoreTag(const QString& tag, const QString& chiave) {
    const QString k = chiave.toUpper();
    const qsizetype at = tag.indexOf(k);
    if (at < 0 || k.isEmpty())
        return {};
    const qsizetype inizio = at + k.size();
    const qsizetype fine = tag.indexOf(QLatin1Char('|'), inizio);
    if (fine < 0)
        return {};
    return tag.mid(inizio, fine - inizio);
}

// Reading stops at the first character that does not fit, and a text without leading digits gives
// 0: "-3.25pt" is -3.25.
double ValoreNumerico(const QString& testo) {
    QString t = testo;
    t.remove(QLatin1Char(' '));
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negativo = t.at(i++) == u'-';
    double v = 0;
    for (; i < t.size() && t.at(i).isDigit(); ++i)
        v = v * 10 + t.at(i).digitValue();
    if (i < t.size() && t.at(i) == u'.') {
        double scala = 0.1;
        for (++i; i < t.size() && t.at(i).isDigit(); ++i, scala /= 10)
            v += t.at(i).digitValue() * scala;
    }
    return negativo ? -v : v;
}

std::optional<double> LeggeNumero(const QString& riga) {
    const QString t = riga.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return std::nullopt;
    qsizetype i = 0;
    double intera = 0;
    for (; i < t.size() && t.at(i).isDigit(); ++i)
        intera = intera * 10 + t.at(i).digitValue();
    double decimali = 0;
    double scala = 1;
    for (; i < t.size(); ++i)
        if (t.at(i).isDigit()) {
            // Decimals are gathered as a whole number and divided at the end, so zeros after the
            // separator count: in "12,05" they are 5 over 100, giving 12.05. Characters that are
            // not digits are passed over.
            decimali = decimali * 10 + t.at(i).digitValue();
            scala *= 10;
        }
    return intera + decimali / scala;
}

QString ScriveNumero(double valore, int decimali, int cifreSignificative) {
    const double a = std::abs(valore);
    // Values below 1 count as one whole digit, which also keeps zero away from the logarithm. For
    // 12.5 with 7 decimals and 7 digits there are 2 whole digits, so 5 decimals are kept:
    // "12.50000", trimmed to "12.5".
    const int cifreIntere = a < 1 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
    const int d = std::clamp(cifreSignificative - cifreIntere, 0, decimali);
    QString s = QString::number(a, 'f', d);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    // A value that rounds to zero loses its sign: -0.4 without decimals is written as 0.
    const bool negativo = valore < 0 && s != QLatin1String("0");
    return (negativo ? QStringLiteral("-") : QStringLiteral(" ")) + s + QLatin1Char(' ');
}

EsitoLettura LeggeFileEtichetta(const QString& percorso, ImpostazioneEtichetta& imp) {
    EsitoLettura esito;
    imp.campi.clear();
    const platform::FileRead file = platform::readFile(platform::findPath(platform::nativePath(percorso)),
                                                       platform::cap::Layout);
    if (!file.ok()) {
        esito.messaggi << QStringLiteral("Impossibile aprire il file ") + percorso + QLatin1Char('\n') +
                              (file.refused ? file.error
                                            : descriviErrore(file.missing ? tamrisk::errori::FileNonTrovato
                                                                          : tamrisk::errori::ErroreAccesso));
        return esito;
    }
    // Lines are split at LF and a closing CR is dropped afterwards, so files with either line
    // ending can be read.
    QStringList righe = platform::fromWindows1252(file.bytes).split(QLatin1Char('\n'));
    if (!righe.isEmpty() && righe.back().isEmpty())
        righe.removeLast(); // the terminator of the last line
    for (QString& r : righe)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);

    qsizetype n = 0;
    // The one place where the cursor advances. Running out of lines throws, so a file cut off in
    // the middle of an item ends as a failure.
    auto riga = [&]() -> QString {
        if (n >= righe.size())
            throw ErroreLettura{tamrisk::errori::InputOltreFine};
        return righe.at(n++);
    };
    auto numero = [&]() {
        const auto v = LeggeNumero(riga());
        if (!v)
            throw ErroreLettura{tamrisk::errori::TipoNonCorrispondente};
        return *v;
    };
    auto salta = [&]() {
        for (int k = 0; k < RigheRiservate; ++k)
            riga();
    };
    try {
        // The order of this list is the order of the lines in the file and must match
        // TestoFileEtichetta.
        for (double* valore :
             {&imp.NumEtichetteVert, &imp.NumEtichetteOriz, &imp.PassoVert, &imp.PassoOriz, &imp.MargSup, &imp.MargLat})
            *valore = numero();
        salta();
        while (n < righe.size()) {
            // An item beyond the limit adds a message and ends the loop, yet the reading still
            // succeeds with the first 50 items.
            if (imp.campi.size() >= MaxCampiEtichetta) {
                esito.messaggi << QStringLiteral("sull'etichetta ci sono più di 50 campi");
                break;
            }
            // Added before its lines are read, so a failure midway leaves a partly filled item at
            // the end of the list.
            CampoEtichetta& c = imp.campi.emplace_back();
            c.nomeCampo = riga();
            c.testo = riga();
            c.Top = static_cast<float>(numero());
            c.Left = static_cast<float>(numero());
            c.tag = riga();
            salta();
        }
    } catch (const ErroreLettura& e) {
        esito.messaggi << QStringLiteral("ci sono errori nel caricamento del file") + percorso + QLatin1Char('\n') +
                              descriviErrore(e.numero);
        return esito;
    }
    esito.riuscita = true;
    return esito;
}

// Pitches keep up to four decimals, while counts and margins are written as whole numbers. The
// reserved lines hold "0", which the reader skips by count without looking at it.
QByteArray TestoFileEtichetta(const ImpostazioneEtichetta& imp) {
    QStringList righe;
    righe << ScriveNumero(imp.NumEtichetteVert, 0) << ScriveNumero(imp.NumEtichetteOriz, 0)
          << ScriveNumero(imp.PassoVert, 4) << ScriveNumero(imp.PassoOriz, 4) << ScriveNumero(imp.MargSup, 0)
          << ScriveNumero(imp.MargLat, 0);
    const QStringList riservate(RigheRiservate, QStringLiteral("0"));
    righe << riservate;
    for (const CampoEtichetta& c : imp.campi) {
        // Positions are single-precision values: seven significant digits.
        righe << c.nomeCampo << c.testo << ScriveNumero(c.Top, 7, 7) << ScriveNumero(c.Left, 7, 7) << c.tag;
        righe << riservate;
    }
    return platform::toWindows1252(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString ScriveFileEtichetta(const QString& percorso, const ImpostazioneEtichetta& imp) {
    return platform::writeFile(platform::findPath(platform::nativePath(percorso)), TestoFileEtichetta(imp));
}

// Stops at the first item that does not fit, width before height. Touching the edge is allowed:
// Left 80 with a width of 50 fits a pitch of 130.
QString ControllaDimensioni(const ImpostazioneEtichetta& imp, const EstensioneCampo& estensione) {
    for (const CampoEtichetta& c : imp.campi) {
        const QSizeF e = estensione(c);
        if (c.Left + e.width() > imp.PassoOriz)
            return QStringLiteral("larghezza etichetta troppo piccola per i campi inseriti");
        if (c.Top + e.height() > imp.PassoVert)
            return QStringLiteral("altezza etichetta troppo piccola per i campi inseriti");
    }
    return {};
}

bool NomeFileRiservato(const QString& percorso) {
    const QString nativo = platform::nativePath(percorso);
    // With no slash in the path the search gives -1, so the cut starts at 0 and the whole text is
    // taken as the name.
    return nativo.mid(nativo.lastIndexOf(QLatin1Char('/')) + 1).toUpper().startsWith(QLatin1String("KJ"));
}

} // namespace labels
