// What someone who can write into the working folder or a company folder may plant under the names the program reads
// and writes: each kind of planted file in a program of its own, which must end, tell each refusal, leave the private
// file outside as it was and bring none of it into the folders.
#include "Contabilita/doclists/FilConad.h"
#include "Contabilita/docprint/Intestazione.h"
#include "Contabilita/doctypes/TipiFattureCli.h"
#include "Contabilita/duedates/EstrattoConto.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/labels/ImpostazioneEtichetta.h"
#include "Contabilita/shell/FileCartella.h"
#include "Globale/DirittiMenu.h"
#include "Globale/Globale.h"
#include "Globale/SelezioneArchivi.h"
#include "Mpu/LayoutTemplate.h"
#include "Sinopel/EditorHtml.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/pdf/PdfDocument.h"
#include "testing/OtherWorkstation.h"
#include "testing/PlantedFiles.h"
#include "testing/TempCompany.h"
#include "testing/UnattendedDialogs.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::Planted;

// Chooses what a row must prove once its planted file has been met. A listing must not contain the
// planted name, a read must tell the file's name in its answer or in a dialog, and a write must do
// the same unless a huge regular file was simply replaced.
enum class Uso { Legge, Scrive, Elenca };

// One row of the table, filled by position, so the order of the fields is the order of the
// initialisers. Some actions ignore the path and let the program find the file from Globale; for
// those, relativo must be the very name the program reaches, or the file would be planted where
// nobody looks.
struct Nome {
    const char* descrizione;
    QString relativo; // from the data folder W; "%N" the company
    Uso uso;
    // Reads, writes or lists the name as the program does; gives what it says of it (a refusal, a listing).
    std::function<QString(Globale&, const QString& percorso)> fa;
};

// Names the temporary company and also replaces "%N" in the rows, so the planted paths fall inside
// the company that is really open.
const QString kDitta = QStringLiteral("Prova");

// The last part of a path, which is the text looked for in what was told: ".../Prova/logo.bmp"
// gives "logo.bmp".
QString nomeDi(const QString& percorso) {
    return QFileInfo(percorso).fileName();
}

// The rows run in this order within one process. Where a file is both read and written, the read
// comes first, and its refusal stays among the dialogs' texts for the write row to find.
std::vector<Nome> nomi() {
    return {
        {"installation INI, read", QStringLiteral("Contabilita/Ini/Ini.ini"), Uso::Legge,
         [](Globale& ge, const QString& p) {
             return ge.readinifile(QStringLiteral("Ver"), QStringLiteral("Condiz"), p);
         }},
        {"installation INI, written at each login", QStringLiteral("Contabilita/Ini/Ini.ini"), Uso::Scrive,
         [](Globale& ge, const QString& p) {
             // "non scritto" does not name the file, so it cannot satisfy the check by itself: the
             // name has to come from a dialog. The same holds for the company INI below.
             return ge.WritePrivateProfileStringx(QStringLiteral("Ver"), QStringLiteral("Condiz"), QStringLiteral("No"),
                                                  p)
                        ? QString()
                        : QStringLiteral("non scritto");
         }},
        {"company INI, read", QStringLiteral("Contabilita/%N.ini"), Uso::Legge,
         [](Globale&, const QString& p) {
             return platform::IniFile(p).read(QStringLiteral("Archivi"), QStringLiteral("Contabilita"));
         }},
        {"company INI, written", QStringLiteral("Contabilita/%N.ini"), Uso::Scrive,
         [](Globale&, const QString& p) {
             return platform::IniFile(p).write(QStringLiteral("config"), QStringLiteral("LogoOrdini"),
                                               QStringLiteral("logo.bmp"))
                        ? QString()
                        : QStringLiteral("non scritto");
         }},
        {"default company at start", QStringLiteral("Contabilita/DittaDefault.txt"), Uso::Legge,
         [](Globale& ge, const QString&) { return quendal::DittaDefault(ge); }},
        {"users list", QStringLiteral("Utenti/ROSSI.ini"), Uso::Elenca,
         [](Globale& ge, const QString& p) { return quendal::UtentiMenu(QFileInfo(p).absolutePath()).join(u','); }},
        {"document types' layouts list", QStringLiteral("Contabilita/Ini/PIANTATO.mod"), Uso::Elenca,
         [](Globale&, const QString& p) {
             QStringList errori;
             // The list and its errors are joined into one text, so "PIANTATO" may appear in
             // neither of them.
             return doctypes::TipiFattureCli::Modelli(QFileInfo(p).absolutePath(), QStringLiteral("F"), &errori)
                        .join(u',') +
                    errori.join(u'\n');
         }},
        {"print layout", QStringLiteral("Contabilita/Ini/PIANTATO.mod"), Uso::Legge,
         [](Globale&, const QString& p) {
             tamrisk::LayoutTemplate t;
             // As the print engine tells it.
             const auto e = tamrisk::loadTemplate(p, t);
             // The path is put into the text here, so any load error is enough to name the file,
             // while a layout that loads gives an empty text and fails the row.
             return e ? QStringLiteral("impossibile leggere modello (file: ") + p + QStringLiteral(")\n") +
                            QString::number(e->number) + u' ' + e->description
                      : QString();
         }},
        {"document type's mail text", QStringLiteral("%N/testo.txt"), Uso::Legge,
         [](Globale&, const QString& p) {
             // The lookup takes the folder and the bare name apart, and an empty result counts as
             // not found. In that case the row itself writes the refusal with the name, while a
             // file that is found still has to pass the capped read below.
             const QString file = shell::FileNellaCartella(QFileInfo(p).absolutePath(), nomeDi(p));
             if (file.isEmpty())
                 return QStringLiteral("file ") + nomeDi(p) + QStringLiteral(" non trovato nella cartella della ditta");
             const platform::FileRead f = platform::readFile(file, platform::cap::Text);
             return f.ok() ? QString::fromUtf8(f.bytes) : f.error;
         }},
        {"prints' logo", QStringLiteral("%N/logo.bmp"), Uso::Legge,
         [](Globale&, const QString& p) {
             const QString file = shell::FileNellaCartella(QFileInfo(p).absolutePath(), nomeDi(p));
             if (file.isEmpty())
                 return QStringLiteral("logo ") + nomeDi(p) + QStringLiteral(" non trovato nella cartella della ditta");
             platform::FileRead f;
             // The name is added here, so a null picture suffices whatever the wording of the
             // error. A picture that loads gives an empty text.
             return platform::readPicture(file, &f).isNull() ? f.error + QStringLiteral(" ") + nomeDi(p) : QString();
         }},
        {"logo texts, read", QStringLiteral("%N/LogoWiz.txt"), Uso::Legge,
         [](Globale&, const QString& p) { return QString::number(docprint::LeggeScritteLogo(p).size()); }},
        {"logo texts, written", QStringLiteral("%N/LogoWiz.txt"), Uso::Scrive,
         [](Globale&, const QString& p) { return docprint::ScriveScritteLogo(p, {docprint::ScrittaLogo{}}); }},
        {"label layout, read", QStringLiteral("%N/etichetta.eticf"), Uso::Legge,
         [](Globale&, const QString& p) {
             labels::ImpostazioneEtichetta imp;
             return labels::LeggeFileEtichetta(p, imp).messaggi.join(u'\n');
         }},
        {"label layout, written", QStringLiteral("%N/etichetta.eticf"), Uso::Scrive,
         [](Globale&, const QString& p) { return labels::ScriveFileEtichetta(p, labels::ImpostazioneEtichetta()); }},
        {"stock texts, read", QStringLiteral("%N/NoteFinaliOrdOCC.txt"), Uso::Legge,
         [](Globale& ge, const QString&) {
             // No path is passed: the codes "C" and "OC" and the folders in ge must lead to the
             // row's NoteFinaliOrdOCC.txt.
             return items::LeggeNoteFinaliOrdine(ge, QStringLiteral("C"), QStringLiteral("OC"));
         }},
        {"stock texts, written", QStringLiteral("%N/NoteFinaliOrdOCC.txt"), Uso::Scrive,
         [](Globale& ge, const QString&) {
             // The save hands nothing back to the row, so a refusal can be seen only in the
             // dialogs.
             items::SalvaNoteFinaliOrdine(ge, QStringLiteral("C"), QStringLiteral("note"), QStringLiteral("OC"));
             return QString();
         }},
        {"statement text, read", QStringLiteral("%N/estratto.txt"), Uso::Legge,
         [](Globale&, const QString& p) {
             // A missing value becomes an empty text, which leaves the dialogs as the place where
             // the file must be named.
             return duedates::TestiEstratto::Leggi(QFileInfo(p).absolutePath(), nomeDi(p)).value_or(QString());
         }},
        {"statement text, written", QStringLiteral("%N/estratto.txt"), Uso::Scrive,
         [](Globale&, const QString& p) {
             QString errore;
             duedates::TestiEstratto::Salva(QFileInfo(p).absolutePath(), nomeDi(p), QStringLiteral("testo"), &errore);
             return errore;
         }},
        {"scanned document, opened", QStringLiteral("%N/Tesmora/F/1.pdf"), Uso::Legge,
         [](Globale&, const QString& p) {
             // The copy has another name on purpose of the check: "copia.pdf" does not contain
             // "1.pdf", so a message about the target alone cannot pass for a refusal of the
             // source.
             return platform::copyFile(p, platform::privateTempDir() + QStringLiteral("/copia.pdf"),
                                       platform::cap::Document);
         }},
        {"scanned document, saved", QStringLiteral("%N/Tesmora/F/1.pdf"), Uso::Scrive,
         [](Globale&, const QString& p) {
             platform::PdfDocument doc;
             doc.addPage();
             try {
                 // save reports failure by throwing. Caught here, the refusal becomes the row's
                 // text instead of ending the test body before the remaining rows.
                 doc.save(p);
             } catch (const std::exception& e) {
                 return QString::fromUtf8(e.what());
             }
             return QString();
         }},
        {"HTML editor's picture", QStringLiteral("%N/Immagini/foto.png"), Uso::Legge,
         [](Globale&, const QString& p) {
             sinopel::EditorHtml editor;
             editor.setDocumentHTML(QStringLiteral("<p><img src=\"") + QUrl::fromLocalFile(p).toString() +
                                    QStringLiteral("\"></p>"));
             // The resource is asked for under the same URL that was written in the HTML,
             // fromLocalFile in both places. A null image gives an empty text, so the refusal must
             // then be found in the dialogs.
             const QVariant v = editor.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(p));
             return v.value<QImage>().isNull() ? QString() : QStringLiteral("immagine letta");
         }},
        {"retail-chain file, written", QStringLiteral("%N/filconad.txt"), Uso::Scrive,
         [](Globale&, const QString& p) {
             QString errore;
             doclists::ScriveFilConad(p, "riga\r\n", errore);
             return errore;
         }},
    };
}

// Gives the full path of a row: "Contabilita/%N.ini" becomes Contabilita/Prova.ini under the work
// folder, and "%N/Tesmora/F/1.pdf" becomes Prova/Tesmora/F/1.pdf.
QString percorso(const testing_support::TempCompany& company, const Nome& n) {
    QString r = n.relativo;
    r.replace(QStringLiteral("%N"), kDitta);
    return company.workDir() + u'/' + r;
}

// Every regular file of the folders that holds the private file's content.
QStringList entrato(const QString& cartella) {
    QStringList dentro;
    // Hidden files are included, so that a leftover under a dotted name is found too. Linked
    // folders are not entered, because the iterator is not told to follow links.
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Reading through a link would find the secret in the private file itself although nothing
        // had been copied, and opening a pipe could block, so only regular files are opened.
        if (!platform::isRegularFile(f))
            continue;
        const platform::FileRead r = platform::readFile(f, platform::cap::Text);
        // This word is the marker of the private file's content; the check means something only
        // while that file holds it.
        if (r.bytes.contains("segreto"))
            dentro << f;
    }
    return dentro;
}

// The environment variable by which the parent test tells each child the index of its kind in
// plantedKinds().
const char* const kTipo = "PLANTED_KIND";

// Runs in a program of its own (below): every name with one kind of planted file.
TEST(FilePiantati, DISABLED_OgniNomeConUnTipo) {
    // An unset variable reads as 0, so a run by hand takes the first kind. An index past the end
    // makes at() throw.
    const int k = qEnvironmentVariableIntValue(kTipo);
    const testing_support::PlantedKind tipo = testing_support::plantedKinds().at(size_t(k));
    testing_support::TempCompany company{testing_support::TempCompany::Options().named(kDitta)};
    testing_support::UnattendedDialogs dialogs;
    // Beside the work folder and not within it, so the search of the work folder for the secret
    // does not meet the private file itself.
    const QString privato = QFileInfo(company.workDir()).absolutePath() + QStringLiteral("/id_ed25519");
    for (const Nome& n : nomi()) {
        // A new Globale for each row, so that nothing a row left in it reaches the next.
        Globale ge;
        ge.DirIni = company.programIniDir();
        ge.DirDitta = company.companyDir();
        ge.dbx = company.companyIniPath();
        const QString p = percorso(company, n);
        // stderr is not buffered, so when a child hangs or aborts the last ROW line tells which
        // row was at work.
        std::fprintf(stderr, "ROW %s\n", n.descrizione);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(p).absolutePath()));
        // Kept before planting, because some names, such as the INI files, may belong to the
        // company and be needed by later rows. Where there was nothing to read, the planted file
        // is just removed at the end.
        const platform::FileRead originale = platform::readFile(p, platform::cap::Ini);
        testing_support::plant(p, tipo.kind, privato);
        const QString detto = n.fa(ge, p);
        // A refusal is told once a run: the same file refused by an earlier row was told there.
        const QString tutto = detto + u'\n' + dialogs.texts().join(u'\n');
        // A huge sparse file is still a regular file, so a listing that goes by names may show it
        // and a write may replace it. Only reads must refuse it like the other kinds.
        const bool grande = tipo.kind == Planted::HugeSparse;
        switch (n.uso) {
        case Uso::Elenca:
            if (!grande) {
                EXPECT_FALSE(detto.contains(QFileInfo(p).completeBaseName()))
                    << n.descrizione << ": " << detto.toStdString();
            }
            break;
        case Uso::Legge:
            EXPECT_TRUE(tutto.contains(nomeDi(p))) << n.descrizione << ": nothing told but " << tutto.toStdString();
            break;
        case Uso::Scrive:
            // A huge regular file may be replaced whole; anything else is refused and told.
            if (!grande || platform::isRegularFile(p) == false) {
                EXPECT_TRUE(tutto.contains(nomeDi(p))) << n.descrizione << ": nothing told but " << tutto.toStdString();
            }
            break;
        }
        // Both checks are made after each row and not once at the end, so a failure names the row
        // that changed or copied the private file.
        EXPECT_TRUE(testing_support::privateUnchanged(privato)) << n.descrizione;
        EXPECT_EQ(entrato(company.workDir()), QStringList()) << n.descrizione;
        // The planted object goes first, so that the original is written as a new file and not
        // onto what was planted.
        QFile::remove(p);
        if (originale.ok()) {
            ASSERT_EQ(platform::writeFile(p, originale.bytes), QString());
        }
    }
}

TEST(FilePiantati, NothingHangsAbortsOrLeaksWhateverIsPlanted) {
    QObject padre;
    std::vector<QProcess*> figli;
    // All the children are started before any is waited for, so the kinds run side by side and the
    // whole takes about as long as the slowest.
    for (size_t k = 0; k < testing_support::plantedKinds().size(); ++k)
        figli.push_back(
            testing_support::startOtherWorkstation(&padre, QStringLiteral("FilePiantati.DISABLED_OgniNomeConUnTipo"),
                                                   {{QString::fromLatin1(kTipo), QString::number(k)}}));
    for (size_t k = 0; k < figli.size(); ++k) {
        QProcess* p = figli[k];
        const char* tipo = testing_support::plantedKinds()[k].name;
        // A limit for a hang only, far above any run: nothing here waits for anything but the child's end.
        const bool finito = p->waitForFinished(240000);
        if (!finito)
            p->kill();
        // After a kill this waits for the real end, and for a child already finished it returns at
        // once. The output is read only afterwards, so that it is complete.
        p->waitForFinished();
        const std::string uscita = p->readAll().toStdString();
        EXPECT_TRUE(finito) << tipo << ": hangs\n" << uscita;
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << tipo << ": aborts\n" << uscita;
        // A child whose own expectations failed ends normally but with a code other than 0. This
        // is how the failures of its rows reach this test.
        EXPECT_EQ(p->exitCode(), 0) << tipo << "\n" << uscita;
    }
}

} // namespace
