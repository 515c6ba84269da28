/*
 * Turns a stored receipt into a request file for the cash register and starts the register's
 * driver program on it. CreaScontrino runs the whole path: it takes the folder from the document
 * type, has TestoScontrino build the bytes from the database, writes them, and passes the file to
 * AvviaMisuratore. The folder, department and fiscal-code flag come from the shared table
 * TipiFattureCli, while the program comes from the workstation's settings, so a type must be set
 * up in both places.
 */
#include "Contabilita/doctypes/Misuratore.h"

#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "OCX/common/Tipi.h"
#include "platform/Money.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSysInfo>

namespace doctypes {

namespace {

const QString kApp = QStringLiteral("Vorelta");
const QString kSezione = QStringLiteral("MisuratoreFiscale");

// The type is put in upper case so that "sc" and "SC" reach the same setting; for company "01"
// both give "01/SC". Reading, saving and removing must all build the key here.
QString chiave(const Globale& ge, const QString& tipo) {
    return ge.DittaCorrente + QLatin1Char('/') + tipo.toUpper();
}

bool scrivibileDaTutti(const QFileInfo& f) {
    return f.permission(QFile::WriteOther);
}

// A value that cannot be read as an amount counts as zero, so a null discount leaves the price
// whole instead of stopping the receipt.
Money importo(const QVariant& v) {
    return brelano::comeImporto(v).value_or(Money());
}

// The one discount percentage equal to three applied in cascade.
Money scontoUnico(const Money& sc1, const Money& sc2, const Money& sc3) {
    // Each step multiplies what is left by the next remainder. With 50, 20 and 10: 50 × 80 / 100 =
    // 40, then 40 × 90 / 100 = 36 remains, so the single discount is 64, not the sum 80.
    const Money cento = Money::fromUnits(100);
    const Money resta = (cento - sc1).times(cento - sc2).dividedBy(cento).times(cento - sc3).dividedBy(cento);
    return cento - resta;
}

} // namespace

QString NomeFileScontrino(const QString& tipo, int anno, qint32 numero, const QString& postazione) {
    // Only letters, digits and '-' of the host name and the type: nothing in the name can reach another folder.
    const auto pulito = [](QString t) {
        // An underscore is replaced too ("PC_1" becomes "PC-1"), which leaves '_' as the separator
        // between the parts of the file name.
        for (QChar& c : t)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
                c = u'-';
        return t;
    };
    return QStringLiteral("SCONTRINO_") + pulito(postazione.isEmpty() ? QSysInfo::machineHostName() : postazione) +
           u'_' + pulito(tipo) + u'_' + QString::number(anno) + u'_' + QString::number(numero) + QStringLiteral(".TXT");
}

QString ProgrammaMisuratore(const Globale& ge, const QString& tipo) {
    return platform::Settings::get(kApp, kSezione, chiave(ge, tipo));
}

bool ImpostaProgrammaMisuratore(Globale& ge, const QString& tipo, const QString& programma) {
    if (ge.Diritti < 99)
        return false;
    if (programma.trimmed().isEmpty())
        platform::Settings::remove(kApp, kSezione, chiave(ge, tipo));
    else
        platform::Settings::save(kApp, kSezione, chiave(ge, tipo), programma.trimmed());
    return true;
}

bool AvviaMisuratore(const QString& programma, const QString& file, QString* errore) {
    const QFileInfo p(programma);
    auto rifiuta = [&](const QString& perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    if (programma.isEmpty() || !p.isAbsolute() || !p.isFile() || !p.isExecutable())
        return rifiuta(QStringLiteral("programma del misuratore fiscale non trovato o non eseguibile: ") + programma);
    // The folder is tested as well as the file, because write access to the folder is enough to
    // put another program under the same name.
    if (scrivibileDaTutti(p) || scrivibileDaTutti(QFileInfo(p.absolutePath())))
        return rifiuta(QStringLiteral("il programma del misuratore fiscale è modificabile da tutti gli utenti e non "
                                      "viene eseguito: ") +
                       programma);
    // The path travels as one element of an argument list, so blanks in it need no quoting.
    // Success means that the program was started, not that the receipt was printed.
    if (!QProcess::startDetached(p.absoluteFilePath(), {file}))
        return rifiuta(QStringLiteral("impossibile eseguire il programma del misuratore fiscale: ") + programma);
    return true;
}

std::optional<QByteArray> TestoScontrino(Globale& ge, Mdb& db, qint32 numero, int anno, const QString& tipo,
                                         const ChiedeCodiceFiscale& chiede) {
    // The heading is read first to tell a missing document, which gives nullopt, from one without
    // rows, which still gives an opening line and "CASH".
    auto testata = db.OpenRecordSet(QStringLiteral("SELECT CliFor FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND "
                                                   "TipoDoc = ?"),
                                    {numero, anno, tipo}, true);
    const bool trovato = !testata->Eof();
    const QString cliFor = trovato ? testata->value(QStringLiteral("CliFor")).toString() : QString();
    testata->mClose();
    if (!trovato)
        return std::nullopt;

    QStringList righe;
    if (ge.RicTabN(db, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("mfCodFisc"))
            .toBool()) {
        QString cf = ge.RicTabN(db, QStringLiteral("Clienti"), QStringLiteral("Cod"), cliFor, QStringLiteral("CodFisc"))
                         .toString();
        // A code stored with the customer is used as it stands; the test for 16 characters applies
        // to typed answers. Without a callback the loop ends at once and the receipt opens with
        // "OPENSF".
        while (cf.isEmpty()) {
            const std::optional<QString> risposta = chiede ? chiede() : std::nullopt;
            if (!chiede)
                break;
            if (risposta && risposta->size() == 16)
                cf = *risposta;
        }
        righe << (cf.isEmpty() ? QStringLiteral("OPENSF") : QStringLiteral("CODF,") + cf);
    } else {
        righe << QStringLiteral("OPENSF");
    }
    const QString reparto =
        ge.RicTabN(db, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("MfRep"))
            .toString();
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT Descrizione, Prezzo, Quantita, Sc1, Sc2, Sc3 FROM FattureCli_r "
                                              "WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ? ORDER BY Posi"),
                               {numero, anno, tipo}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString descrizione = rs->value(QStringLiteral("Descrizione")).toString().left(10).replace(u',', u' ');
        righe << QStringLiteral("PLU,") + descrizione + u',' +
                     paymentterms::ImportoTesto(importo(rs->value(QStringLiteral("Prezzo")))) + u',' + reparto + u',' +
                     paymentterms::ImportoTesto(importo(rs->value(QStringLiteral("Quantita"))));
        // Written after each "PLU" line, even when the row has no discount.
        righe << QStringLiteral("SCP2,") +
                     paymentterms::ImportoTesto(scontoUnico(importo(rs->value(QStringLiteral("Sc1"))),
                                                            importo(rs->value(QStringLiteral("Sc2"))),
                                                            importo(rs->value(QStringLiteral("Sc3")))));
    }
    rs->mClose();
    righe << QStringLiteral("CASH");
    return platform::toWindows1252(righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

quendal::Esito CreaScontrino(Globale& ge, Mdb& db, qint32 numero, int anno, const QString& tipo,
                             const ChiedeCodiceFiscale& chiede) {
    const QString cartella =
        ge.RicTabN(db, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo, QStringLiteral("mfCart"))
            .toString();
    const QString file = cartella + u'/' + NomeFileScontrino(tipo, anno, numero);
    const std::optional<QByteArray> testo = TestoScontrino(ge, db, numero, anno, tipo, chiede);
    // A missing document ends here without a refusal: no file is written and no program is
    // started.
    if (!testo)
        return std::nullopt;
    // A unique name in the same folder, renamed into place whole: the register never reads half a file.
    if (const QString e = platform::writeFile(file, *testo); !e.isEmpty())
        return quendal::Rifiuto{QStringLiteral("CreaScontrino\nImpossibile creare/scrivere il file: \n") +
                                QDir::toNativeSeparators(file) + u'\n' + e};
    // The request file is already in place at this point and stays there if the program is refused
    // or not set.
    const QString programma = ProgrammaMisuratore(ge, tipo);
    QString errore;
    if (!AvviaMisuratore(programma, QFileInfo(file).absoluteFilePath(), &errore))
        return quendal::Rifiuto{QStringLiteral("CreaScontrino\nfile da eseguire: \n") + programma +
                                QStringLiteral(" non esistente\n") + errore};
    return std::nullopt;
}

} // namespace doctypes
