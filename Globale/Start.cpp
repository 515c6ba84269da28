/*
 * Takes the program from launch to an open company: Start runs numbered steps one after the other,
 * and a false from it tells the caller to end. The order matters: AppPath and then DirIni are set
 * early, because the version check, the layout copy and the starting of tools build their paths
 * from them. ConfrontaVersioni, DaAggiornare and ArchiviCompleti decide between going on and
 * handing over to the upgrade program through AvviaProgramma. The rights level is zeroed before
 * the login, and the company selection gives the final result.
 */
#include "Globale/Start.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MissingObjects.h"
#include "Globale/AbUtenti.h"
#include "Globale/DirittiMenu.h"
#include "Globale/Globale.h"
#include "Globale/Login.h"
#include "Globale/MainFrame.h"
#include "Globale/SelezioneArchivi.h"
#include "platform/CompanyArchives.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "schema/Revision.h"

#include <algorithm>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMultiHash>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>

#include <exception>

namespace quendal {

namespace {

// Built at the first call and shared by setLauncherForTests and AvviaProgramma; while it is empty,
// programs are really started.
Launcher& launcher() {
    static Launcher l;
    return l;
}

// Each step's number and name, as the error message reports them.
struct Passo {
    int numero = 0;
    QString nome;
};

// Panels are looked up by object name among the bar's direct children before one is created, so
// running the start again reuses the ten labels instead of adding ten more.
void disponeStatusBar(QStatusBar* bar) {
    if (!bar)
        return;
    const QFontMetrics fm(bar->font());
    for (int i = 1; i <= 10; ++i) {
        const QString nome = QStringLiteral("Panel%1").arg(i);
        auto* pannello = bar->findChild<QLabel*>(nome, Qt::FindDirectChildrenOnly);
        if (!pannello) {
            pannello = new QLabel(bar);
            pannello->setObjectName(nome);
            bar->addWidget(pannello);
        }
        // Odd panels are as wide as "100%" and even ones as 51 vertical bars, both measured in the
        // bar's own font: Panel1 is narrow, Panel2 wide. The 6 pixels added below leave some room
        // around the text.
        const QString misura = i % 2 ? QStringLiteral("100%") : QString(51, QLatin1Char('|'));
        pannello->setMinimumWidth(fm.horizontalAdvance(misura) + 6);
        // Applies to reused panels too, so one left visible by an earlier run is hidden again.
        pannello->hide();
    }
}

// The key does two jobs: it is the action's object name, by which a second run finds the button
// and skips it, and the argument ToolBarClick receives. Changing a key therefore changes which
// command the click asks for.
void aggiungeBottoni(Globale& ge, QToolBar* bar) {
    if (!bar)
        return;
    struct Bottone {
        const char* key;
        const char* icona;
        const char* tip;
    };
    for (const Bottone& b : {Bottone{"stampa videata", "document-print-preview", "stampa finestra corrente"},
                             Bottone{"imposta stampante", "document-print", "imposta stampante"}}) {
        const QString key = QString::fromLatin1(b.key);
        if (bar->findChild<QAction*>(key))
            continue;
        QAction* a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(b.icona)), QString());
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tip));
        // The key is captured by value because the loop's copy is gone when the button is clicked.
        // With ge as context object the connection ends when ge is destroyed, so the captured
        // reference is not used after that.
        QObject::connect(a, &QAction::triggered, &ge, [&ge, key] { ge.ToolBarClick(key); });
    }
}

// Splits "049.2" into "049" and "2", and sets ok to false when the text is not purely dotted
// numbers: empty, "49." (its last part is empty), "49.a", or a part too large for 64 bits. The
// parts are returned in either case, so callers must look at ok first.
QStringList numeri(const QString& v, bool* ok) {
    const QStringList parti = v.trimmed().split(QLatin1Char('.'));
    *ok = !v.trimmed().isEmpty();
    for (const QString& p : parti) {
        bool n = false;
        p.toLongLong(&n);
        // toLongLong accepts a leading sign, so "49.-2" would pass as a number without this test.
        if (!n || p.startsWith(QLatin1Char('-')) || p.startsWith(QLatin1Char('+')))
            *ok = false;
    }
    return parti;
}

} // namespace

int ConfrontaVersioni(const QString& a, const QString& b) {
    bool okA = false;
    bool okB = false;
    const QStringList pa = numeri(a, &okA);
    const QStringList pb = numeri(b, &okB);
    // Exactly one of the two is numeric here, and it counts as the older one.
    if (okA != okB)
        return okA ? -1 : 1;
    if (!okA)
        return QString::compare(a.trimmed(), b.trimmed());
    // A part one version lacks counts as 0, so "49" equals "49.0" while "049.2" is older than
    // "049.2.1". Parts compare as numbers: for "049.10" and "049.9" the first parts are equal and
    // 10 beats 9, where a text comparison would say the opposite.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString RevisioneStruttura() {
    return QString::fromLatin1(schema::StructureRevision);
}

// The revision matters only at an equal version. With VersioneArchivi "049.2", archives at "048.9"
// need the upgrade whatever their revision, those at "049.2" need it when the revision differs,
// and those at "049.3" do not, even with a foreign revision.
bool DaAggiornare(const QString& versione, const QString& revisione) {
    const int confronto = ConfrontaVersioni(versione, VersioneArchivi);
    // The empty version needs its own test: ConfrontaVersioni treats it as text, which sorts after
    // every number, so it would otherwise pass for a newer version.
    return versione.isEmpty() || confronto < 0 ||
           (confronto == 0 && revisione.compare(RevisioneStruttura(), Qt::CaseInsensitive) != 0);
}

// Compares each company's two databases with the matching templates and stops at the first gap. It
// opens databases, so Start asks it last, once version and revision alone have not settled the
// matter.
bool ArchiviCompleti(Globale& ge, const QString& dati) {
    const QString modelli = platform::findPath(ge.AppPath + QStringLiteral("/templates"));
    const QDir ditte(ge.DirIni);
    const QStringList inis = platform::listFiles(ge.DirIni, {QStringLiteral("*.ini")});
    if (inis.isEmpty())
        return false;
    for (const QString& n : inis) {
        const QString ini = ditte.filePath(n);
        // completeBaseName drops just the last extension, so "Uno.srl.ini" leads to the folder
        // "Uno.srl".
        const QString cartella = dati + QLatin1Char('/') + QFileInfo(n).completeBaseName();
        const QString cont = ge.readinifile(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), ini);
        const QString scad = ge.readinifile(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), ini);
        // An INI file that does not name both databases makes the whole answer false, unlike paths
        // that companyArchives does not accept, which leave the company out of the check.
        if (cont.isEmpty() || scad.isEmpty())
            return false;
        const platform::CompanyArchives archivi = platform::companyArchives(ini, cont, scad, cartella, dati);
        if (!archivi.ok())
            continue; // never looked at: the company's opening refuses it, naming the files
        for (const auto& [db, modello] : {std::pair{archivi.accounting, QStringLiteral("/Cont32.mdb")},
                                          std::pair{archivi.dueDates, QStringLiteral("/Scad32.mdb")}}) {
            // No result at all counts the same as a list of missing objects: completeness has to
            // be shown, not assumed.
            const auto manca = corvasto::missingObjects(db, modelli + modello);
            if (!manca || !manca->isEmpty())
                return false;
        }
    }
    return true;
}

namespace {

// The SHA-256 of a regular file, hex; empty for anything else or a file that cannot be read.
QByteArray impronta(const QString& file) {
    const platform::FileRead f = platform::readFile(file, platform::cap::Layout);
    if (!f.ok())
        return {};
    // toHex gives lower-case digits, and versioniSpedite lowers the digests of the list to match;
    // the two are compared byte for byte.
    return QCryptographicHash::hash(f.bytes, QCryptographicHash::Sha256).toHex();
}

// Every version of the shipped layouts, as the list beside them gives it: upper-cased name to digests.
QMultiHash<QString, QByteArray> versioniSpedite(const QDir& spediti) {
    // A multi-hash, because one layout name may appear on several lines, one for each version
    // shipped; a plain hash would keep just the last digest.
    QMultiHash<QString, QByteArray> versioni;
    const QString elenco = platform::findPath(spediti.filePath(QString::fromLatin1(FileVersioniModelli)));
    const platform::FileRead f = platform::readFile(elenco, platform::cap::Ini);
    for (const QByteArray& r : f.bytes.split('\n')) {
        const QByteArray riga = r.trimmed();
        if (riga.isEmpty() || riga.startsWith('#'))
            continue;
        // The first blank ends the digest, so names may contain blanks themselves. A line "ab12
        // Nota uno.mod" is stored as "NOTA UNO.MOD" with "ab12"; a line without a blank is
        // skipped.
        const qsizetype spazio = riga.indexOf(' ');
        if (spazio > 0)
            versioni.insert(QString::fromUtf8(riga.mid(spazio).trimmed()).toUpper(), riga.left(spazio).toLower());
    }
    return versioni;
}

} // namespace

// Works only when both folders exist and does not create the working one. A copy that fails is
// left out of the count and the loop goes on with the next layout.
int CopiaModelliMancanti(Globale& ge) {
    const QDir spediti(platform::findPath(ge.AppPath + QStringLiteral("/templates/ini")));
    const QString cartella = platform::findPath(ge.DirIni + QStringLiteral("/Ini"));
    if (!spediti.exists() || !QDir(cartella).exists())
        return 0;
    const QStringList presenti = platform::listFiles(cartella);
    const QMultiHash<QString, QByteArray> versioni = versioniSpedite(spediti);
    int copiati = 0;
    for (const QString& nome :
         platform::listFiles(spediti.path(), {QStringLiteral("*.mod"), QStringLiteral("*.eticf")})) {
        // Layouts are looked up without regard to case, so a copy under another case counts as there.
        const auto presente = std::find_if(presenti.begin(), presenti.end(), [&nome](const QString& p) {
            return p.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (presente == presenti.end()) {
            // copyFile gives an empty text on success, hence the isEmpty test before counting.
            if (platform::copyFile(spediti.filePath(nome), cartella + QLatin1Char('/') + nome, platform::cap::Layout)
                    .isEmpty())
                ++copiati;
            continue;
        }
        // A copy that is still one of the versions shipped was never changed here: it becomes the version shipped
        // now, under its own name. One the user changed, or one that is not a regular file, stays as it is.
        const QString copia = cartella + QLatin1Char('/') + *presente;
        const QByteArray qui = impronta(copia);
        // Three reasons to leave the copy alone: it could not be read, its digest is not in the
        // list under this name, or it already equals the shipped file. The last test comes last
        // because it reads and hashes a second file.
        if (qui.isEmpty() || !versioni.contains(nome.toUpper(), qui) || qui == impronta(spediti.filePath(nome)))
            continue;
        // The target is the name found in the folder, not the shipped spelling, so a file system
        // that tells cases apart does not end up with two copies of one layout.
        if (platform::copyFile(spediti.filePath(nome), copia, platform::cap::Layout).isEmpty())
            ++copiati;
    }
    return copiati;
}

void setLauncherForTests(Launcher l) {
    launcher() = std::move(l);
}

bool AvviaProgramma(Globale& ge, const QString& nome) {
    const QString path = platform::findPath(ge.AppPath + QLatin1Char('/') + nome);
    // A replacement launcher gets the path before any check of the file, so neither the file nor a
    // message box is needed, and its answer becomes the result.
    if (launcher())
        return launcher()(path);
    const QFileInfo programma(path);
    // Checked beforehand so that the user learns whether the program is absent or could not be
    // started.
    if (!programma.isFile() || !programma.isExecutable()) {
        platform::dialogs().message(QStringLiteral("Il programma ") + QDir::toNativeSeparators(path) +
                                        QStringLiteral(" non è stato trovato"),
                                    ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
        return false;
    }
    // Detached, because Start returns false right after launching the upgrade program and the tool
    // must outlive this process.
    const bool avviato = QProcess::startDetached(path, {}, ge.AppPath);
    if (!avviato)
        platform::dialogs().message(QStringLiteral("Impossibile avviare il programma ") +
                                        QDir::toNativeSeparators(path),
                                    ge.captionPrincipale(), platform::Buttons::Ok, platform::Icon::Exclamation);
    return avviato;
}

bool Start(Globale& ge, const QString& appExeName, MainFrame* mdFrm, bool selezArchiviSubito, bool login, bool toolBarx,
           bool nuovaSelezioneArchivi, const QString& appPathx) {
    Passo passo;
    // Called before each step begins, so the handlers below can name the step that failed: an
    // exception while reading the version is reported as N.5, "versione archivi".
    auto a = [&passo](int n, const char* nome) { passo = Passo{n, QString::fromLatin1(nome)}; };
    try {
        a(1, "MdiFrm");
        ge.MdiFrm = mdFrm;

        a(2, "statusbar");
        if (mdFrm)
            disponeStatusBar(mdFrm->statusbar1());

        a(3, "AppPath");
        ge.AppName = appExeName.toUpper();
        // Must be set before anything that can call AvviaProgramma, which looks for the tools in
        // this folder.
        ge.AppPath = appPathx;

        a(4, "GetDirIni");
        const QString dati = ge.GetDirIni();
        if (dati.isEmpty()) {
            AvviaProgramma(ge, QStringLiteral("Velpino"));
            return false;
        }
        // The folder carries the program name as passed in, not the upper-cased AppName.
        ge.DirIni = platform::findPath(dati + QLatin1Char('/') + appExeName);

        a(5, "versione archivi");
        const QString versione = ge.readinifile(QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"));
        if (mdFrm)
            mdFrm->setAggiornamento(versione);
        // Another build's revision at this version needs no upgrade when the archives lack nothing of this build's
        // (desktops of two builds on one folder would otherwise take turns at it, each start).
        if (DaAggiornare(versione, ge.readinifile(QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"))) &&
            (ConfrontaVersioni(versione, VersioneArchivi) != 0 || !ArchiviCompleti(ge, dati))) {
            // A missing or older version comes here directly; "049.2" with another revision comes
            // here only after ArchiviCompleti has found something lacking.
            AvviaProgramma(ge, QStringLiteral("Velpino"));
            return false;
        }
        CopiaModelliMancanti(ge);
        // Newer archives are no obstacle: "049.3" against "049.2" gives 1, the user is told, and
        // the start continues.
        if (ConfrontaVersioni(versione, VersioneArchivi) > 0)
            platform::dialogs().message(
                QStringLiteral("Si sta entrando su un programma meno aggiornato rispetto alla versione degli archivi"),
                ge.captionPrincipale());

        a(6, "login");
        // Nobody has any right until a company is open with its user logged in.
        ge.Diritti = 0;
        // Without a login step these default rights are what AbilitaUtente applies.
        DirittiMenu diritti;
        if (login) {
            std::optional<DirittiMenu> entrato = MostraLogin(ge);
            if (!entrato)
                return false;
            diritti = *entrato;
        }

        a(7, "AbilitaUtente");
        // Stored as well as applied, because Globale::AbilitaUtente applies the stored rights
        // again later without a new login.
        ge.DirittiMenuUtente = diritti;
        AbilitaUtente(ge, diritti);

        a(8, "toolbar");
        if (toolBarx && mdFrm)
            aggiungeBottoni(ge, mdFrm->toolbar1());

        a(9, "SelezioneArchivi");
        // A main window without a company would open windows on nothing, and its rights would be nobody's.
        return SelezioneArchivi(ge, selezArchiviSubito);
    } catch (const corvasto::DbError& e) {
        platform::dialogs().message(QStringLiteral("start: errore ") + QString::number(e.number()) + QLatin1Char(' ') +
                                        e.description() + QStringLiteral("\nN.") + QString::number(passo.numero) +
                                        QStringLiteral("\r\nfunz. ") + passo.nome,
                                    ge.captionPrincipale());
    } catch (const std::exception& e) {
        // Exceptions other than DbError carry no number, so 0 is shown in its place; both handlers
        // end in the false below.
        platform::dialogs().message(QStringLiteral("start: errore 0 ") + QString::fromLocal8Bit(e.what()) +
                                        QStringLiteral("\nN.") + QString::number(passo.numero) +
                                        QStringLiteral("\r\nfunz. ") + passo.nome,
                                    ge.captionPrincipale());
    }
    return false;
}

} // namespace quendal

// The quendal:: qualifier is needed here and in the members below: inside the class the bare name
// would find the member itself.
bool Globale::Start(const QString& AppExeName, quendal::MainFrame* MDFrm, bool SelezArchiviSubito, bool Login,
                    bool ToolBarx, bool NuovaSelezioneArchivi, const QString& AppPathx) {
    return quendal::Start(*this, AppExeName, MDFrm, SelezArchiviSubito, Login, ToolBarx, NuovaSelezioneArchivi,
                          AppPathx);
}

bool Globale::SelezioneArchivi(bool SelezArchiviSubito) {
    return quendal::SelezioneArchivi(*this, SelezArchiviSubito);
}

void Globale::AbUtenti() {
    quendal::AbUtenti(*this);
}

void Globale::AbilitaUtente() {
    quendal::AbilitaUtente(*this, DirittiMenuUtente);
}
