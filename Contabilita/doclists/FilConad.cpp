/*
 * Builds the fixed-width records for one customer's invoices in a period, and names and writes the
 * file that holds them. ComponeFilConad walks three nested queries: the invoices, the delivery
 * notes each one took, and the rows of each note. Notes and rows go to one Scrittore, which lays
 * out their fields through a Record. They share one EsitoFilConad by reference, where records,
 * report, errors, warnings and the note counter gather. An error does not stop the walk, so one
 * run reports the misfits of the whole period. The caller must look at rifiuto and errori before
 * handing contenuto to ScriveFilConad.
 */
#include "Contabilita/doclists/FilConad.h"

#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/Lotti.h"
#include "Contabilita/items/Magazzino.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace doclists {

namespace {

// Counted in bytes after the conversion to Windows-1252, without the CR LF that follows each
// record. The field widths in testata and riga must add up to it, so a change to one width has to
// be balanced in the same record.
constexpr int kLunghezzaRecord = 128;
const QString kCrLf = QStringLiteral("\r\n");

// A value that is no date gives an invalid QDate, whose year is 0; Record::data then refuses it as
// outside 2000-2099.
QDate dataDi(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Decimal comma, no trailing zeros.
QString numero(Money m) {
    // With four decimals there is a comma in the text, and it stops the loop before the zeros of
    // the whole part: "100,0000" becomes "100," and then "100", while "12,5000" becomes "12,5".
    QString t = m.toString(4).replace(QLatin1Char('.'), QLatin1Char(','));
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

// A text longer than the width comes back whole, so that Record::testo still sees the excess and
// reports it.
QString aDestra(const QString& t, int larghezza) {
    return t.size() < larghezza ? t.rightJustified(larghezza, QLatin1Char(' ')) : t;
}

QString primaRiga(const QString& t) {
    const qsizetype i = t.indexOf(kCrLf);
    return i < 0 ? t : t.left(i);
}

// One record of one delivery note: fields appended left to right, each checked against its width.
class Record {
public:
    // The note's number serves the error messages alone; it is not put into the record from here.
    Record(EsitoFilConad& e, QString ddt) : e_(e), ddt_(std::move(ddt)) {}

    // Refuses a value that is too long instead of cutting it, since a shortened code could pass
    // for another one. The question marks keep the field's width, so one misfit does not also
    // raise the length error in Scrittore::scrive.
    void testo(const QString& nome, const QString& valore, int larghezza) {
        if (valore.size() > larghezza) {
            errore(nome, valore, larghezza);
            t_ += QString(larghezza, QLatin1Char('?'));
            return;
        }
        t_ += valore.leftJustified(larghezza, QLatin1Char(' '));
    }
    // Takes whole numbers with the decimals already implied by the caller: a quantity of 12,5
    // arrives as 1250 and fills seven places as "0001250". A number that does not fit is an error
    // and leaves question marks.
    void cifra(const QString& nome, qint64 valore, int larghezza) {
        if (const auto c = CampoNumerico(valore, larghezza)) {
            t_ += *c;
            return;
        }
        errore(nome, QString::number(valore), larghezza);
        t_ += QString(larghezza, QLatin1Char('?'));
    }
    void data(const QString& nome, const QDate& d) {
        // Two digits of year: only 2000 to 2099 have a place.
        if (d.year() < 2000 || d.year() > 2099) {
            // The free function needs its namespace here because this method, also called data,
            // hides it.
            e_.errori << QStringLiteral("            errore: ddt n.") + ddt_ + u' ' + nome + u' ' + doclists::data(d) +
                             QStringLiteral(": anno fuori dal 2000-2099");
            e_.rapporto << e_.errori.last();
            t_ += QStringLiteral("??????");
            return;
        }
        // Year, month, day, two digits each: 7 March 2024 gives "240307".
        cifra(nome, d.year() - 2000, 2);
        cifra(nome, d.month(), 2);
        cifra(nome, d.day(), 2);
    }
    // Appends without any width check, so the caller must pass a text of the exact width. A
    // mistake here shows up only in the length test of Scrittore::scrive.
    void costante(const QString& t) { t_ += t; }
    const QString& testo() const { return t_; }

private:
    // Goes to both lists: errori decides whether the file is refused, while rapporto shows the
    // problem at its place among the notes and rows.
    void errore(const QString& nome, const QString& valore, int larghezza) {
        e_.errori << QStringLiteral("            errore: ddt n.") + ddt_ + u' ' + nome + u' ' + valore +
                         QStringLiteral(" non rientra nel tracciato (") + QString::number(larghezza) +
                         QStringLiteral(" caratteri)");
        e_.rapporto << e_.errori.last();
    }

    EsitoFilConad& e_;
    QString ddt_;
    QString t_;
};

// Copies the current row into a map, so its values stay usable while other queries run and the
// cursor moves on. The keys are the column names as the recordset spells them, and lookups are
// case-sensitive.
QVariantMap riga(mRecordSet& rs) {
    QVariantMap r;
    mFields& f = rs.mFields();
    for (int i = 0; i < f.Count(); ++i)
        r.insert(f.Item(i).Name(), f.Item(i).Value());
    return r;
}

// The first column of the first row as text; no row and an empty value both give an empty text,
// and the callers treat them alike.
QString testoDi(Mdb& db, const QString& sql, const QVariantList& parametri) {
    auto rs = db.OpenRecordSet(sql, parametri, true);
    const QString t = rs->Eof() ? QString() : rs->mFields().Item(0).Value().toString();
    rs->mClose();
    return t;
}

// Turns notes and rows into records appended to the shared result. For each note the caller
// advances e_.ddt, calls testata once, then riga for each row, because both record types carry
// that counter to tie rows to their header. The request and the result are held by reference and
// must outlive this object.
class Scrittore {
public:
    Scrittore(Mdb& db, const RichiestaFilConad& r, EsitoFilConad& e) : db_(db), r_(r), e_(e) {}

    void testata(const QVariantMap& fattura, const QVariantMap& ddt) {
        const QString n = ddt.value(QStringLiteral("NumDoc")).toString();
        const QString cliFor = ddt.value(QStringLiteral("CliFor")).toString();
        Record rec(e_, n);
        rec.costante(QStringLiteral("01"));
        rec.cifra(QStringLiteral("progressivo ddt"), e_.ddt, 5);
        rec.cifra(QStringLiteral("numero fattura"), fattura.value(QStringLiteral("NumDoc")).toLongLong(), 6);
        rec.data(QStringLiteral("data fattura"), dataDi(fattura.value(QStringLiteral("Dt"))));
        rec.cifra(QStringLiteral("numero ddt"), n.toLongLong(), 6);
        rec.data(QStringLiteral("data ddt"), dataDi(ddt.value(QStringLiteral("Dt"))));
        QString codForn = testoDi(db_, QStringLiteral("SELECT CodForn FROM Clienti WHERE Cod = ?"), {cliFor});
        // A missing code is written blank and the file still goes; one too long for its field refuses the file.
        if (codForn.isEmpty())
            avviso(QStringLiteral("            errore: ddt n.") + n + QStringLiteral(" cliente ") + cliFor + kCrLf +
                   QStringLiteral("codice fornitore ") + codForn + QStringLiteral(" MANCANTE o LUNGHEZZA ERRATA"));
        // Must come after the test for a missing code: aligning an empty text gives 15 blanks,
        // which would no longer count as empty.
        if (r_.AllDXPuntoCons)
            codForn = aDestra(codForn, 15);
        rec.testo(QStringLiteral("codice fornitore"), codForn, 15);
        rec.costante(QStringLiteral(" "));
        rec.testo(QStringLiteral("codice cliente"), cliFor, 15);
        rec.testo(QStringLiteral("codice cliente"), cliFor, 15);
        QString dest = testoDi(db_, QStringLiteral("SELECT CodDest FROM Destinazioni_R WHERE Cod = ? AND Posi = ?"),
                               {cliFor, ddt.value(QStringLiteral("Destinazione")).toLongLong()});
        if (r_.AllDXPuntoCons)
            dest = aDestra(dest, 15);
        rec.testo(QStringLiteral("codice destinazione"), dest, 15);
        // The fields so far take 92 characters (2+5+6+6+6+6+15+1+15+15+15); these 5 and the 31
        // blanks bring the record to 128.
        rec.costante(QStringLiteral(" FEUR") + QString(31, QLatin1Char(' ')));
        scrive(rec);
        e_.rapporto << QStringLiteral("        TESTATA:")
                    << QStringLiteral("        ddt n.") + n + QStringLiteral(" del ") +
                           data(dataDi(ddt.value(QStringLiteral("Dt")))) + QStringLiteral(" (tipo ") +
                           ddt.value(QStringLiteral("TipoDoc")).toString() + QStringLiteral(")   cod.forn ") + codForn +
                           QStringLiteral(" cod. destinaz.") + dest + QStringLiteral(" cod.cliente ") + cliFor
                    << QStringLiteral("        RIGHE:");
    }

    void riga(const QVariantMap& ddt, const QVariantMap& r) {
        const QString n = ddt.value(QStringLiteral("NumDoc")).toString();
        const QString codiceRiga = r.value(QStringLiteral("CodiceRiga")).toString();
        const QString descrizione = r.value(QStringLiteral("Descrizione")).toString();
        const Money quantita = ledger::ValoreImporto(r.value(QStringLiteral("Quantita")));
        // A row without quantity, such as a line of plain text, gets a warning and no record. The
        // test comes before the Record is created, so nothing half-built is left behind.
        if (quantita.isZero()) {
            avviso(QStringLiteral("            ddt n.") + n + u' ' + codiceRiga + u' ' + descrizione + kCrLf +
                   QStringLiteral("quantità=0: riga non traferita"));
            return;
        }
        Record rec(e_, n);
        rec.costante(QStringLiteral("02"));
        rec.cifra(QStringLiteral("progressivo ddt"), e_.ddt, 5);
        QString articolo = r.value(QStringLiteral("CodPrCli")).toString();
        // The customer's own code for the article goes first; the row's code stands in when there
        // is none. The warning below is therefore for rows that have neither.
        if (articolo.isEmpty())
            articolo = codiceRiga;
        if (articolo.isEmpty())
            avviso(QStringLiteral("            errore: ddt n.") + n + QStringLiteral(" prodotto ") + articolo + kCrLf +
                   QStringLiteral("codice dell'articolo consegnato(referenza)  : MANCANTE o LUNGHEZZA ERRATA"));
        // After the test for a missing code, as in testata, since the padding would hide an empty
        // one.
        if (r_.AllDXCodArt)
            articolo = aDestra(articolo, 15);
        rec.testo(QStringLiteral("codice articolo (referenza)"), articolo, 15);
        // The description is cut to fit, unlike the codes, which are refused when too long. Taking
        // the first line before the cut matters: a CR LF inside the field would split the record
        // in two for its reader.
        const QString descr30 = primaRiga(descrizione).left(30).leftJustified(30, QLatin1Char(' '));
        rec.costante(descr30);
        const QString um = r.value(QStringLiteral("UM")).toString().left(2).leftJustified(2, QLatin1Char(' '));
        rec.costante(um);
        // Compares before rounding, so the warning names the rows whose written quantity differs
        // from the stored one. It is a warning and not an error: the row still goes, with the
        // rounded quantity.
        if (quantita.rounded(2) != quantita)
            avviso(QStringLiteral("            errore: ddt n.") + n + QStringLiteral(" prodotto ") + codiceRiga +
                   kCrLf + QStringLiteral("quantità con troppi decimali: verra arrotondata a 2 decimali"));
        const Money q = quantita.rounded(2);
        const Money p = items::PrezzoScontato(ledger::ValoreImporto(r.value(QStringLiteral("Prezzo"))),
                                              ledger::ValoreImporto(r.value(QStringLiteral("Sc1"))),
                                              ledger::ValoreImporto(r.value(QStringLiteral("Sc2"))),
                                              ledger::ValoreImporto(r.value(QStringLiteral("Sc3"))))
                            .rounded(3);
        // Computed from the rounded quantity and price, so that the amount agrees with the two
        // figures written beside it: 2,5 at 1,234 gives 3,085.
        const Money a = q.times(p).rounded(3);
        // raw() counts ten-thousandths. The division drops places that the rounding has already
        // set to zero: 2,5 is 25000 and becomes 250 hundredths, and a price of 1,234 is 12340 and
        // becomes 1234 thousandths. Without the rounding above, the division would cut digits
        // silently.
        rec.cifra(QStringLiteral("quantità"), q.raw() / 100, 7);
        rec.cifra(QStringLiteral("prezzo"), p.raw() / 10, 9);
        rec.cifra(QStringLiteral("importo"), a.raw() / 10, 9);
        const Money perc = ledger::ValoreImporto(primoValore(QStringLiteral("SELECT Perc FROM CodiciIva WHERE Cod = ?"),
                                                             {r.value(QStringLiteral("CodIva")).toString()}));
        const qint64 aliquota = AliquotaIntera(perc);
        // The flag "1" depends on the stored rate being zero, not on the rounded one written next.
        rec.costante(QStringLiteral("    ") + (perc.isZero() ? QStringLiteral("1") : QStringLiteral(" ")));
        rec.cifra(QStringLiteral("aliquota iva"), aliquota, 2);
        // Closes the record: 79 characters up to the amount, 5 with the flag, 2 of rate, 2 here,
        // then 25 fixed ones and 15 blanks make 128.
        rec.costante(QStringLiteral(" ") +
                     (r.value(QStringLiteral("Omaggio")).toBool() ? QStringLiteral("6") : QStringLiteral("1")) +
                     QStringLiteral("000000  1  00000  0000000") + QString(15, QLatin1Char(' ')));
        scrive(rec);
        e_.rapporto << QStringLiteral("        referenza ") + articolo + u' ' + descr30 + u' ' + um +
                           QStringLiteral(" q=") + numero(q) + QStringLiteral(" prezzo=") + numero(p) +
                           QStringLiteral(" importo=") + numero(a) + QStringLiteral(" iva=") + numero(perc);
    }

    // For problems that leave the file valid: unlike errori, avvisi does not empty contenuto at
    // the end.
    void avviso(const QString& t) {
        e_.avvisi << t;
        e_.rapporto << t;
    }

private:
    QVariant primoValore(const QString& sql, const QVariantList& parametri) {
        return corvasto::primo(db_, sql, parametri);
    }
    void scrive(const Record& rec) {
        bool senzaPerdite = true;
        const QByteArray b = platform::toWindows1252(rec.testo(), &senzaPerdite);
        // A character outside the code page becomes '?'; a record of any other length would shift the chain's
        // reading of every field after it.
        if (b.size() != kLunghezzaRecord) {
            e_.errori << QStringLiteral("            errore: record di ") + QString::number(b.size()) +
                             QStringLiteral(" caratteri invece di 128: ") + rec.testo();
            e_.rapporto << e_.errori.last();
        }
        // Appended even after an error; ComponeFilConad discards the whole content in that case.
        e_.contenuto += b + "\r\n";
    }

    Mdb& db_;
    const RichiestaFilConad& r_;
    EsitoFilConad& e_;
};

} // namespace

// The minus sign takes one of the places and follows the zeros: -5 in four places gives "00-5",
// and -1234 in four places gives nothing.
std::optional<QString> CampoNumerico(qint64 valore, int larghezza) {
    const QString cifre = QString::number(valore < 0 ? -valore : valore);
    const QString t = valore < 0 ? QLatin1Char('-') + cifre : cifre;
    if (t.size() > larghezza)
        return std::nullopt;
    return QString(larghezza - t.size(), QLatin1Char('0')) + t;
}

// Works on the raw integer, so no floating point can disturb a half: 22,5 gives 22 and 21,5 gives
// 22. The division truncates toward zero and the remainder keeps the sign, hence the mirrored
// branch: -21,5 gives -22.
qint64 AliquotaIntera(Money perc) {
    const qint64 raw = perc.raw();
    qint64 q = raw / Money::Scale;
    const qint64 resto = raw % Money::Scale;
    const qint64 meta = Money::Scale / 2;
    if (resto > meta || (resto == meta && q % 2 != 0))
        ++q;
    else if (resto < -meta || (resto == -meta && q % 2 != 0))
        --q;
    return q;
}

// Runs the whole selection and returns the result without touching the disk. A period without
// invoices sets rifiuto; invoices without notes, or notes without rows, leave a warning and the
// walk goes on.
EsitoFilConad ComponeFilConad(Globale& ge, Mdb& db, const RichiestaFilConad& r) {
    EsitoFilConad e;
    Scrittore s(db, r, e);
    auto fatture = db.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli WHERE Anno = ? AND TipoDoc = ? AND CFP = "
                                                   "'C' AND CliFor = ? AND Dt >= ? AND Dt <= ? ORDER BY NumDoc"),
                                    {ge.Anno, r.TipoDoc, r.Cliente, r.Da, r.A}, true, true);
    if (fatture->Eof()) {
        fatture->mClose();
        e.rifiuto = QStringLiteral("non esistono fatture del cliente nel periodo");
        return e;
    }
    for (; !fatture->Eof(); fatture->MoveNext()) {
        const QVariantMap fattura = riga(*fatture);
        const QString numero = fattura.value(QStringLiteral("NumDoc")).toString();
        // Only the delivery notes this invoice took: of its own customer, to be invoiced, not registered for VAT.
        const documents::BolleDellaFattura prese = documents::bolleDellaFattura(
            r.TipoDoc, fattura.value(QStringLiteral("NumDoc")).toInt(), ge.Anno, r.Cliente);
        // Invoices and notes live in the same table, told apart by these conditions.
        // prese.condizione brings its own placeholders after the customer's, so prese.valori must
        // be appended after r.Cliente in the same order.
        auto ddt = db.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli WHERE CliFor = ? AND CFP = 'C' AND "
                                                   "COALESCE(Riva, '') = '' AND Fatturo <> 0 AND ") +
                                        prese.condizione + QStringLiteral(" ORDER BY Dt, TipoDoc, NumDoc"),
                                    QVariantList{r.Cliente} + prese.valori, true, true);
        if (ddt->Eof()) {
            ddt->mClose();
            s.avviso(QStringLiteral("non esistono ddt della fattura tipodoc ") + r.TipoDoc + QStringLiteral(" N.") +
                     numero);
            continue;
        }
        e.rapporto << QString()
                   << QStringLiteral("FATTURA  n.") + numero + QStringLiteral(" del ") +
                          data(dataDi(fattura.value(QStringLiteral("Dt")))) + QStringLiteral(" (tipo ") + r.TipoDoc +
                          QLatin1Char(')')
                   << QString();
        for (; !ddt->Eof(); ddt->MoveNext()) {
            const QVariantMap nota = riga(*ddt);
            auto righe = db.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli_r WHERE Anno = ? AND NumDoc = ? "
                                                         "AND TipoDoc = ? ORDER BY Posi"),
                                          {nota.value(QStringLiteral("Anno")), nota.value(QStringLiteral("NumDoc")),
                                           nota.value(QStringLiteral("TipoDoc"))},
                                          true);
            if (righe->Eof()) {
                // Only this note is left out; the invoice's other notes still go.
                s.avviso(QStringLiteral("non esistono righe sul ddt tipodoc ") +
                         nota.value(QStringLiteral("TipoDoc")).toString() + QStringLiteral(" N.") +
                         nota.value(QStringLiteral("NumDoc")).toString());
                righe->mClose();
                continue;
            }
            // Advanced before the header is written and after the test for rows, so notes left out
            // use no number and the sequence in the file has no gaps.
            ++e.ddt;
            s.testata(fattura, nota);
            for (; !righe->Eof(); righe->MoveNext())
                s.riga(nota, riga(*righe));
            righe->mClose();
        }
        ddt->mClose();
    }
    fatture->mClose();
    // One misfit anywhere empties the content for all invoices, while the report and the error
    // list stay for the user to read.
    if (!e.errori.isEmpty())
        e.contenuto.clear();
    return e;
}

// Stripping type and customer also removes slashes and dots, so neither can add a folder or an
// extension. Type "FT" and customer "C/01" on 7 March 2024 give "Filconad_FT_C01_7-3-2024.txt";
// day and month are not zero-filled.
QString NomeFileFilConad(const QString& tipoDoc, const QString& cliente, const QDate& giorno) {
    static const QRegularExpression altro(QStringLiteral("[^A-Za-z0-9_-]"));
    return QStringLiteral("Filconad_") + QString(tipoDoc).remove(altro) + u'_' + QString(cliente).remove(altro) + u'_' +
           QString::number(giorno.day()) + u'-' + QString::number(giorno.month()) + u'-' +
           QString::number(giorno.year()) + QStringLiteral(".txt");
}

QString PercorsoFilConad(const QString& cartella, const QString& nome) {
    QString n = nome;
    // Outside Windows Qt does not take a backslash as a separator, so it is converted before the
    // last part is taken: "..\x\y.txt" leaves "y.txt". A name ending in a slash leaves nothing and
    // is refused below.
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = QFileInfo(n).fileName();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return {};
    QString c = cartella;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(c).filePath(n);
}

bool ScriveFilConad(const QString& percorso, const QByteArray& contenuto, QString& errore) {
    // The error text is also the outcome: empty means written. Any earlier text in errore is
    // overwritten, on success too.
    errore = platform::writeFile(percorso, contenuto);
    return errore.isEmpty();
}

} // namespace doclists
