/*
 * Turns the lines of a letterhead into a picture and keeps both on disk. A ScritteLogo comes from
 * LogoWiz.txt through LeggeScritteLogo, or from the company settings through ScritteIniziali.
 * DisegnaIntestazione paints it, and SalvaIntestazione writes the painted picture, links it to
 * document types and orders, and stores the lines again. The reader and the writer share one fixed
 * layout of six text lines per item, so a change to one needs the same change in the other.
 */
#include "Contabilita/docprint/Intestazione.h"

#include "Contabilita/docprint/StampaDocumento.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

namespace docprint {

namespace {

// The leading whole number of a text, blanks before it skipped; 0 when none.
int numeroIniziale(const QString& t) {
    // A minus sign does not match, so "-5" gives 0, as does a number too large for an int.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
    const auto m = re.match(t);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// Every entry starts with its palette number, which ColoreLogo reads back. Numbers 7 and 15 are in
// the palette but not offered here.
const QStringList& ColoriLogo() {
    static const QStringList colori{
        QStringLiteral("0  Nero"),          QStringLiteral("1  Blu"),         QStringLiteral("2  Verde"),
        QStringLiteral("3  Ciano"),         QStringLiteral("4  Rosso"),       QStringLiteral("5  Magenta"),
        QStringLiteral("6  Giallo"),        QStringLiteral("8  Grigio"),      QStringLiteral("9  Blu Light"),
        QStringLiteral("10 Verde Light"),   QStringLiteral("11 Ciano Light"), QStringLiteral("12 Rosso Light"),
        QStringLiteral("13 Magenta Light"), QStringLiteral("14 Giallo Light")};
    return colori;
}

QColor ColoreLogo(const QString& voce) {
    static const QColor tavolozza[16] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                         {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                         {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                         {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    // Two characters are enough for the number: "12 Rosso Light" gives 12, pure red, and "4
    // Rosso" gives 4, dark red. A plain "Nero" has no digits and gives 0, black.
    const int n = numeroIniziale(voce.left(2));
    // Two digits can reach 99, beyond the 16 colours, hence the bound.
    return n >= 0 && n < 16 ? tavolozza[n] : tavolozza[0];
}

QString PosizioneLogo(int x, int y) {
    // LeggeScritteLogo cuts the text at column 6. The padding lengthens but does not shorten, so a
    // coordinate has to lie between 0 and 999999 to fit its half.
    return QString::number(x).rightJustified(6, QLatin1Char('0')) +
           QString::number(y).rightJustified(6, QLatin1Char('0'));
}

QString FileScritteLogo(const Globale& ge) {
    return QDir(ge.DirDitta).filePath(QStringLiteral("LogoWiz.txt"));
}

ScritteLogo LeggeScritteLogo(const QString& file) {
    ScritteLogo out;
    const platform::FileRead f = platform::readFile(file, platform::cap::Text);
    // A refused read is told to the user, other failures pass in silence; in both cases the caller
    // gets an empty list.
    if (f.refused)
        platform::tellRefusal(f.error);
    if (!f.ok())
        return out;
    QStringList righe = QString::fromLocal8Bit(f.bytes).split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // The break after the last line leaves an empty piece: two items split into 13 pieces, of
    // which 12 are lines.
    if (!righe.isEmpty() && righe.back().isEmpty())
        righe.pop_back();
    // With 14 lines the loop takes items at 0 and 6 and stops at 12, since 18 exceeds 14.
    for (int i = 0; i + 6 <= righe.size(); i += 6) {
        ScrittaLogo s;
        s.testo = righe[i];
        // "000010000004" splits into "000010" and "000004", that is X 10 and Y 4.
        s.x = numeroIniziale(righe[i + 1].mid(0, 6));
        s.y = numeroIniziale(righe[i + 1].mid(6, 6));
        s.font = righe[i + 2];
        s.dimensione = numeroIniziale(righe[i + 3]);
        s.bold = numeroIniziale(righe[i + 4]) != 0;
        s.colore = righe[i + 5];
        out.push_back(s);
    }
    return out;
}

QString ScriveScritteLogo(const QString& file, const ScritteLogo& scritte) {
    QByteArray testo;
    // Uses the local 8-bit encoding, the one LeggeScritteLogo decodes with.
    auto riga = [&](const QString& t) { testo += t.toLocal8Bit() + "\r\n"; };
    for (const ScrittaLogo& s : scritte) {
        riga(s.testo);
        riga(PosizioneLogo(s.x, s.y));
        riga(s.font);
        riga(QString::number(s.dimensione));
        riga(s.bold ? QStringLiteral("1") : QStringLiteral("0"));
        riga(s.colore);
    }
    return platform::writeFile(file, testo);
}

ScritteLogo ScritteIniziali(Globale& ge) {
    struct Iniziale {
        const char* chiave;
        const char* vuoto;
        int y, dimensione;
        bool bold;
    } iniziali[] = {
        {"ragsoc1", "RAGIONE SOCIALE della tua ditta", 4, 63, true},
        {"ragsoc2", "Scritta di completamento ragione sociale della tua ditta", 31, 36, true},
        {"indirizzo", "INDIRIZZO della tua ditta", 50, 40, false},
        {"localita", "LOCALITA' della tua ditta", 70, 40, false},
        {"PIVA", "PARTITA IVA della tua ditta", 92, 40, false},
        {"CODFISC", "COD.FISCALE della tua ditta", 108, 40, false},
    };
    ScritteLogo out;
    for (const Iniziale& i : iniziali) {
        ScrittaLogo s;
        s.testo = ge.readinifile(QStringLiteral("config"), QLatin1String(i.chiave), ge.dbx);
        // An empty setting becomes a prompt that tells the user what to type there. The font is
        // not set in this loop, so it stays the Arial of ScrittaLogo.
        if (s.testo.isEmpty())
            s.testo = QString::fromUtf8(i.vuoto);
        s.x = 10;
        s.y = i.y;
        s.dimensione = i.dimensione;
        s.bold = i.bold;
        s.colore = QStringLiteral("Nero");
        out.push_back(s);
    }
    return out;
}

// drawText places the baseline, so the font's ascent is added to Y to make the item's position the
// top of its text. Items are painted in list order, later ones over earlier ones.
QImage DisegnaIntestazione(const ScritteLogo& scritte) {
    QImage img(int(kLarghezzaIntestazioneMm * kPuntiPerMm), int(kAltezzaIntestazioneMm * kPuntiPerMm),
               QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the white fill has to precede the painting.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const ScrittaLogo& s : scritte) {
        // For 63 points the size is 63 * 25.4 / 72 * 4 = 88.9, rounded to 89 pixels. The lower
        // limit of 1 is there because a pixel size must be positive.
        QFont f(s.font);
        // Points to pixels of the work area: 1 pt is 25.4 / 72 mm.
        f.setPixelSize(std::max(1, int(s.dimensione * 25.4 / 72 * kPuntiPerMm + 0.5)));
        f.setBold(s.bold);
        f.setItalic(false);
        p.setFont(f);
        p.setPen(ColoreLogo(s.colore));
        // The item's position is the top left corner of its text.
        p.drawText(QPointF(s.x * kPuntiPerMm, s.y * kPuntiPerMm + QFontMetricsF(f).ascent()), s.testo);
    }
    return img;
}

quendal::Esito SalvaIntestazione(Globale& ge, Mdb& db, const ScritteLogo& scritte, const SalvataggioLogo& s) {
    const QString nome = s.nomeFile.trimmed();
    // Passes "Logo.BMP"; refuses "sub/logo.bmp", "C:logo.bmp" and ".bmp". The picture therefore
    // lands directly in the company folder.
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')) || nome.startsWith(QLatin1Char('.')) ||
        !nome.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return quendal::Rifiuto{QStringLiteral("Il file NON è stato salvato: indicare un nome di file .bmp nella "
                                               "cartella della ditta")};
    const QString cartella = ge.DirDitta;
    const QString percorso = QDir(cartella).filePath(nome);
    {
        // The picture is composed in memory first, so a failed encoding leaves an existing file as
        // it was.
        QByteArray bmp;
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        if (!DisegnaIntestazione(scritte).save(&b, "BMP"))
            return quendal::Rifiuto{QStringLiteral("Il file NON è stato salvato: impossibile comporre l'immagine")};
        if (const QString e = platform::writeFile(percorso, bmp); !e.isEmpty())
            return quendal::Rifiuto{QStringLiteral("Il file NON è stato salvato: ") + e};
    }
    // The types are updated after the file is written, so a failed write leaves their old
    // letterhead in place.
    for (const QString& tipo : s.tipi)
        db.Execute(QStringLiteral("UPDATE TipiFattureCli SET Logo = ? WHERE Cod = ?"), {nome, tipo});
    // From here a failure no longer stops the work: the remaining steps still run, and what could
    // not be saved is gathered into one refusal. The picture and the types already stored are not
    // undone.
    QStringList nonSalvato;
    // When ordini is false the setting is left as it is, not cleared.
    if (s.ordini &&
        !ge.WritePrivateProfileStringx(QStringLiteral("config"), QStringLiteral("LogoOrdini"), nome, ge.dbx))
        nonSalvato << QStringLiteral("l'intestazione di ordini, offerte ed estratto conto");
    const QString errore = ScriveScritteLogo(FileScritteLogo(ge), scritte);
    if (!errore.isEmpty())
        nonSalvato << QStringLiteral("le scritte in LogoWiz.txt (") + errore + QLatin1Char(')');
    if (!nonSalvato.isEmpty())
        return quendal::Rifiuto{QStringLiteral("l'intestazione è stata salvata nel file ") + percorso +
                                QStringLiteral(" e impostata sui tipi documento scelti, ma non è stato possibile "
                                               "salvare ") +
                                nonSalvato.join(QStringLiteral(" e "))};
    return std::nullopt;
}

} // namespace docprint
