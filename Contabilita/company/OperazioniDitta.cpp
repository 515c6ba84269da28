/*
 * Creates, duplicates, renames, deletes, re-keys and compacts a company, meaning a folder with two
 * database archives plus a settings file beside it, and loads and saves that company's settings. A
 * Ditta carries the paths, and an Esito carries the outcome with the text for the user. Creation,
 * duplication and renaming start with a check that refuses before anything is written. New
 * companies and copies are built in a run folder inside the working folder, then moved into place,
 * folder first and settings file second. The functions that take an Mdb work on the open archive
 * and make their changes inside one ScopedTransaction.
 */
#include "Contabilita/company/OperazioniDitta.h"

#include "Contabilita/shell/Impostazioni.h"

#include "Corvasto/CompanyFiles.h"
#include "Corvasto/CompanyLock.h"
#include "Corvasto/Connection.h"
#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/RecordLock.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "platform/IniFile.h"
#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RunFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace company {

namespace {

const QChar LF = QLatin1Char('\n');

QString dbErrore(const corvasto::DbError& e) {
    return QString::number(e.number()) + LF + e.description();
}

// canonicalFilePath is empty for a path that does not exist, so two missing paths would compare
// equal; the last test makes them different.
bool stessoPercorso(const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath() &&
           !QFileInfo(a).canonicalFilePath().isEmpty();
}

// A consistent copy of a database through the database library, from a file opened with `chiaveDa` into a new file
// with `chiaveA` (empty: a plain file).
void esportaDatabase(const QString& da, const QString& a, const QString& chiaveDa, const QString& chiaveA) {
    const QString site = QStringLiteral("duplica");
    auto c = corvasto::Connection::open(da, chiaveDa, false, false);
    // An empty file is an empty database.
    if (const QString e = platform::writeFile(a, {}); !e.isEmpty())
        throw corvasto::DbError(3026, QStringLiteral("Impossibile creare il file '%1': %2.").arg(a, e));
    // The copy gets the permission bits of the source file. When the source cannot be examined, it
    // falls back to 0600, readable and writable by the owner alone.
    struct stat origine;
    c->attachCopy(a, chiaveA, QStringLiteral("copia"),
                  ::stat(QFile::encodeName(da).constData(), &origine) == 0 ? origine.st_mode : 0600, site);
    // sqlcipher_export copies schema and rows but leaves the target's user_version alone, so the
    // number is read here and set on the copy by hand. Without it the copy would present itself as
    // version 0.
    int versione = 0;
    {
        auto v = c->prepare(QStringLiteral("PRAGMA main.user_version"), site);
        if (v.step())
            versione = v.column(0, FieldType::Long).toInt();
    }
    // One read transaction: a program writing meanwhile cannot make the copy mix before and after.
    c->exec(QStringLiteral("BEGIN"), site);
    c->exec(QStringLiteral("SELECT sqlcipher_export('copia')"), site);
    c->exec(QStringLiteral("PRAGMA copia.user_version=%1").arg(versione), site);
    c->exec(QStringLiteral("COMMIT"), site);
    // The copy can be detached only once the transaction that wrote it has ended, so this stays
    // after COMMIT.
    c->exec(QStringLiteral("DETACH DATABASE copia"), site);
}

// A copy with the same key (none for a plain file).
void copiaDatabase(const QString& da, const QString& a, const QString& password) {
    // The same key goes to both sides of the export, so a plain archive gives a plain copy and an
    // encrypted one stays under the session password.
    const QString key = corvasto::isPlainFile(da) ? QString() : password;
    esportaDatabase(da, a, key, key);
}

QStringList colonne(corvasto::Connection& c, const QString& tabella) {
    QStringList r;
    auto info = c.prepare(QStringLiteral("PRAGMA main.table_info(\"%1\")").arg(tabella), QStringLiteral("crea"));
    while (info.step())
        r << info.column(1, FieldType::Text).toString().toLower();
    return r;
}

// Runs `sql` on `tabella` when the archive has the table and the columns named.
void esegue(corvasto::Connection& c, const QString& tabella, const QStringList& servono, const QString& sql,
            const QVariantList& valori = {}) {
    // Archives may lack a table or a column, and then the statement is skipped in silence rather
    // than failing. An empty `servono` asks for the table alone. Only `tabella` is examined:
    // another table that `sql` reads is not checked here.
    const QStringList ha = colonne(c, tabella);
    if (ha.isEmpty())
        return;
    for (const QString& col : servono)
        if (!ha.contains(col.toLower()))
            return;
    // The statement is stepped to its end, since a prepared statement does its work only while it
    // is stepped; rows it may return are dropped.
    auto st = c.prepare(sql, QStringLiteral("crea"));
    st.bind(valori);
    while (st.step()) {
    }
}

// The look-up rows of every customer, supplier and account, each added when missing.
const char* const kRigheContiClientiFornitori[] = {
    "INSERT OR IGNORE INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) "
    "SELECT Cod, 'C', COALESCE(RagSoc1, ''), COALESCE(RagSoc2, '') FROM Clienti",
    "INSERT OR IGNORE INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) "
    "SELECT Cod, 'F', COALESCE(RagSoc1, ''), COALESCE(RagSoc2, '') FROM Fornitori",
    "INSERT OR IGNORE INTO ContiClientiFornitori (Cod, CFP, Descrizione, Descrizione2) "
    "SELECT Cod, 'P', COALESCE(Descrizione, ''), '' FROM Conti"};

// Deletes the rows and keeps the tables, passing over those the archive does not have. The names
// are joined into the SQL text, so they must stay literals from the code.
void svuota(corvasto::Connection& c, std::initializer_list<const char*> tabelle) {
    for (const char* t : tabelle)
        esegue(c, QLatin1String(t), {}, QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

// An empty code or a missing table counts as "not there", so callers can pass an optional default
// straight in. The code is bound as a parameter, while the table name is joined into the SQL and
// has to come from the code itself.
bool esisteCodice(corvasto::Connection& c, const QString& tabella, const QString& cod) {
    if (cod.isEmpty() || colonne(c, tabella).isEmpty())
        return false;
    auto st = c.prepare(QStringLiteral("SELECT 1 FROM ") + tabella + QStringLiteral(" WHERE Cod = ?"),
                        QStringLiteral("crea"));
    st.bind({cod});
    return st.step();
}

// Default values of one register, all as text. `conto`, `cassa` and `ricavi` are looked up in
// Conti, `causale` in Causali and `codIva` in CodiciIva before use, and an empty string means the
// register has no such default.
struct Registro {
    const char *cod, *descrizione, *tipo, *conto, *cassa, *ricavi, *causale, *codIva;
};
// The optional VAT registers of a new company, in the order they are applied, with their defaults.
const Registro kRegistri[] = {
    {"2", "CORRISPETTIVI", "02", "170.001", "100.010", "700.010", "037", "20"},
    {"7", "Corrispettivi Ventilati", "07", "170.001", "100.010", "700.010", "037", ""},
    {"8", "Fatt.Sospens.IVA incassate", "08", "170.001", "", "", "", ""},
    {"8A", "Fatt.Sospens.IVA incassate", "08A", "170.003", "", "", "", ""},
    {"4", "Autofatt.rev.charge/Intracom", "04", "900.220", "", "", "", ""},
    {"5", "Fatt.passive rev.charge/Intra", "05", "900.220", "", "", "", ""},
    {"1V", "Ricavi diversi da fatture", "01", "170.001", "", "", "", ""},
    {"3V", "Costi diversi da fatture", "03", "170.003", "", "", "", ""},
};

// Adds one register with its defaults. It has to run while Conti, Causali and CodiciIva still hold
// the copied rows, because the defaults are checked against them.
void creaRegistroIva(corvasto::Connection& c, const Registro& r, int anno) {
    const QString cod = QString::fromUtf8(r.cod);
    if (esisteCodice(c, QStringLiteral("RegistriIva"), cod))
        return; // the copied register keeps its own settings
    // Keeps a default only when the archive knows the code, so that a new register does not point
    // at a missing row. With no account 170.001 in Conti, for instance, register 2 is inserted
    // with an empty Conto.
    auto se = [&](const char* tabella, const char* v) {
        const QString s = QString::fromUtf8(v);
        return esisteCodice(c, QLatin1String(tabella), s) ? s : QString();
    };
    esegue(c, QStringLiteral("RegistriIva"), {},
           QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto, RegMensileCorrisp, ContoCassa, "
                          "ContoRicaviCorrisp, CauGiroCorrisp, CodIva, Importochiusura, UltProtSt, Anno) "
                          "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, ?)"),
           {cod, QString::fromUtf8(r.descrizione), QString::fromUtf8(r.tipo), se("Conti", r.conto),
            se("Conti", r.cassa), se("Conti", r.ricavi), se("Causali", r.causale), se("CodiciIva", r.codIva), anno});
}

// The new accounting archive: settings kept, registrations gone, one year, the registers asked for.
void preparaContabilita(const QString& path, const QString& key, const NuovaDitta& n) {
    // Works on the copy inside the run folder, not on the open company's archive. `key` has to be
    // empty when the copy is a plain file, which the caller decides.
    auto c = corvasto::Connection::open(path, key, false, false);
    // Everything up to the COMMIT at the end is one transaction, so an error half way does not
    // leave the archive partly emptied.
    c->exec(QStringLiteral("BEGIN"), QStringLiteral("crea"));
    svuota(*c, {"Movimenti", "Articoli", "FattureCli", "FattureCli_r", "CodiciRiga", "Prodottifor_R", "OrdiniCli",
                "OrdiniCli_R", "OrdiniFor", "OrdiniFor_r", "Cespiti", "MovCesp_r", "Commesse", "Commesse_R", "Db_r"});
    // The copied registers stay, but their closing amount and last protocol go back to 0 and they
    // move to the new year. Registers added later by creaRegistroIva start with the same values.
    esegue(*c, QStringLiteral("RegistriIva"), {QStringLiteral("Importochiusura")},
           QStringLiteral("UPDATE RegistriIva SET Importochiusura = 0, UltProtSt = 0, Anno = ?"), {n.anno});
    // ANNI is emptied here and gets exactly one row just below, so the new company knows only its
    // first year.
    svuota(*c, {"ChiusureIva", "CreditoIva", "TotaliIva", "UltProtStRegIva", "UltimaDataLibro", "ChiusIva", "ANNI"});
    esegue(*c, QStringLiteral("ANNI"), {},
           QStringLiteral("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (?, ?, ?, ?)"),
           {n.anno, n.euro ? 1 : 0, n.versione, n.ivaTrimestrale ? 1 : 0});
    // Goes through the optional registers alone; a copied register whose code is not in kRegistri
    // stays. Codes are matched without regard to case: with "2" and "8a" asked for, 2 and 8A are
    // kept or added, and 7, 8, 4, 5, 1V and 3V are deleted.
    for (const Registro& r : kRegistri) {
        if (n.registri.contains(QString::fromUtf8(r.cod), Qt::CaseInsensitive))
            creaRegistroIva(*c, r, n.anno);
        else
            esegue(*c, QStringLiteral("RegistriIva"), {}, QStringLiteral("DELETE FROM RegistriIva WHERE Cod = ?"),
                   {QString::fromUtf8(r.cod)});
    }
    // Without the chart of accounts, columns that hold an account code are blanked, or they would
    // name accounts that are gone. This comes after the register loop on purpose: a register just
    // added may have received 170.001 from a Conti table that still had its rows, and that value
    // has to be cleared too.
    if (!n.ancheConti) {
        svuota(*c, {"Mastri", "Conti", "Righi", "Righi_R"});
        esegue(*c, QStringLiteral("ContiClientiFornitori"), {},
               QStringLiteral("DELETE FROM ContiClientiFornitori WHERE CFP = 'P'"));
        for (const char* t : {"Clienti", "Fornitori"}) {
            esegue(*c, QLatin1String(t), {QStringLiteral("Conto")},
                   QStringLiteral("UPDATE %1 SET Conto = ''").arg(QLatin1String(t)));
            esegue(*c, QLatin1String(t), {QStringLiteral("ContropFatture")},
                   QStringLiteral("UPDATE %1 SET ContropFatture = ''").arg(QLatin1String(t)));
        }
        for (const char* t : {"Pagamento", "TipiFattureCli", "RegistriIva"})
            esegue(*c, QLatin1String(t), {QStringLiteral("Conto")},
                   QStringLiteral("UPDATE %1 SET Conto = ''").arg(QLatin1String(t)));
        esegue(*c, QStringLiteral("RegistriIva"), {QStringLiteral("ContoCassa")},
               QStringLiteral("UPDATE RegistriIva SET ContoCassa = '', ContoRicaviCorrisp = ''"));
    }
    // Customers and suppliers survive only when both options are on: with ancheConti false they go
    // even if ancheCliFor is true. The deletion must stay ahead of the look-up inserts below,
    // which read Clienti, Fornitori and Conti and would otherwise bring the deleted names back
    // into ContiClientiFornitori.
    if (!n.ancheConti || !n.ancheCliFor) {
        svuota(*c, {"Clienti", "Fornitori"});
        esegue(*c, QStringLiteral("ContiClientiFornitori"), {},
               QStringLiteral("DELETE FROM ContiClientiFornitori WHERE CFP IN ('C', 'F')"));
    }
    svuota(*c, {"Riclassificazione_R1"});
    // A company whose look-up table lacks rows would give its copy journals without account names.
    for (const char* sql : kRigheContiClientiFornitori)
        esegue(*c, QStringLiteral("ContiClientiFornitori"), {}, QString::fromLatin1(sql));
    c->exec(QStringLiteral("COMMIT"), QStringLiteral("crea"));
}

// Settings that a new company takes over from the open one. scriveIniNuova writes a line for every
// key listed here, even when the value it reads is empty.
const char* const kChiaviCopiate[] = {"CausalePagScad1C",
                                      "ContropartitaPagScad1C",
                                      "ContoArrotondamentiPagScad1C",
                                      "CausalePagScad1F",
                                      "ContropartitaPagScad1F",
                                      "ContoArrotondamentiPagScad1F",
                                      "CausalePagScad2C",
                                      "ContropartitaPagScad2C",
                                      "ContoArrotondamentiPagScad2C",
                                      "RegistrazioneContabilePagScad2C",
                                      "CausalePagScad2F",
                                      "ContropartitaPagScad2F",
                                      "ContoArrotondamentiPagScad2F",
                                      "RegistrazioneContabilePagScad2F",
                                      "CausalePagScad3C",
                                      "ContropartitaPagScad3C",
                                      "RegistrazioneContabilePagScad3C",
                                      "CausalePagScad3F",
                                      "ContropartitaPagScad3F",
                                      "RegistrazioneContabilePagScad3F",
                                      "CausalePagScad4C",
                                      "ContropartitaPagScad4C",
                                      "RegistrazioneContabilePagScad4C",
                                      "CausaleErario",
                                      "ContoIvaErario",
                                      "ContoInteressiErario",
                                      "RegistrazioneContabileGiro",
                                      "RegistrazioneContabileErario"};

// Builds the whole settings file in memory and writes it once. Returns false both when a value
// holds a line break and when the file cannot be written, and in the first case no file is made.
bool scriveIniNuova(const QString& path, const QString& iniCorrente, const NuovaDitta& n) {
    // The archives are given as bare file names, which controllaDuplicazione later requires of a
    // company to be duplicated. "###" and "####" stand for 2 price decimals and 3 quantity
    // decimals, because caricaImpostazioni counts the characters and takes one off.
    QStringList r = {QStringLiteral("[Archivi]"),
                     QStringLiteral("Contabilita=Cont32.Mdb"),
                     QStringLiteral("Scadenzario=Scad32.Mdb"),
                     QStringLiteral("[Config]"),
                     QStringLiteral("RegAutoIntraCee=Si"),
                     QStringLiteral("RegAutoBolleDoganali=Si"),
                     QStringLiteral("RagSoc1=") + n.ragsoc1,
                     QStringLiteral("RagSoc2=") + n.ragsoc2,
                     QStringLiteral("Indirizzo=") + n.indirizzo,
                     QStringLiteral("Localita=") + n.localita,
                     QStringLiteral("Piva=") + n.piva,
                     QStringLiteral("CodFisc=") + n.codfisc,
                     QStringLiteral("DecP=###"),
                     QStringLiteral("DecQ=####"),
                     QStringLiteral("CodficaCliFor=1")};
    const platform::IniFile corrente(iniCorrente);
    for (const char* k : kChiaviCopiate)
        r << QLatin1String(k) + QLatin1Char('=') + corrente.read(QStringLiteral("config"), QLatin1String(k));
    r << QStringLiteral("DirectoryImm=Immagini") << QStringLiteral("DirectoryDoc=Documenti");
    // A line break inside a value would start a new line of the settings file and could pass for
    // another key or section. The whole list is examined, so the values copied from the current
    // file are covered as well as those typed in.
    for (const QString& riga : r)
        if (riga.contains(QLatin1Char('\n')) || riga.contains(QLatin1Char('\r')))
            return false;
    return platform::writeFile(path, (r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()).isEmpty();
}

// The company's archives opened as the program opens them, before any hold of ours is taken (which would make the
// opening take our hold for another program's): refused as the opening refuses, a save cut off by a crash put back.
void settleCompany(const Ditta& d) {
    corvasto::settleFiles({d.contabilita, d.scadenzario}, MEngine::sessionPassword());
}

// Copies the tree of the held folder `da` into the held folder `a`: folders and regular files only, databases
// through copiaDatabase, other files keeping their holes (a sparse file takes no more room in the copy). Links (never
// followed), FIFOs, devices and sockets are left out and added to `esclusi`. What is no longer the entry listed when
// it is opened (a folder swapped for a link meanwhile) stops the copy, named. Counts what it copied; the first failure
// is thrown with what it was about.
int copiaAlbero(const platform::HeldFolder& da, const platform::HeldFolder& a, const QStringList& database,
                const QString& password, QStringList& esclusi) {
    // Calls itself for each subfolder, and the count includes the folders: a subfolder with three
    // ordinary files adds 4. Nothing already copied is removed when an exception leaves here; the
    // caller's run folder takes care of that.
    int n = 0;
    for (const platform::HeldFolder::Entry& voce : da.entries(true)) {
        const QString sorgente = da.path() + QLatin1Char('/') + voce.name;
        const QString dest = a.path() + QLatin1Char('/') + voce.name;
        // An entry is an archive when its absolute path is in `database`, so the paths in that
        // list must be absolute as well. A database file that is not on the list is copied as an
        // ordinary file.
        const bool archivio = database.contains(QFileInfo(sorgente).absoluteFilePath());
        // An archive that is a link or some other special entry would otherwise fall into the
        // branch that leaves entries out, and the copy would seem complete without its accounts.
        if (archivio && !voce.isFile())
            throw std::runtime_error(QStringLiteral("l'archivio %1 non è un file ordinario della cartella della ditta")
                                         .arg(sorgente)
                                         .toStdString());
        if (voce.isFolder()) {
            const platform::HeldFolder sotto = da.folder(voce);
            if (!sotto.isValid())
                throw std::runtime_error(sotto.error().toStdString());
            // The new folder is made relative to the held descriptor of `a`, not by its path, so
            // it lands in the held folder even if the path has come to mean something else. A name
            // that already exists is a failure here.
            if (::mkdirat(a.fd(), QFile::encodeName(voce.name).constData(), 0777) != 0)
                throw std::runtime_error(QStringLiteral("impossibile creare la cartella %1").arg(dest).toStdString());
            const platform::HeldFolder nuova = a.folder(voce.name);
            if (!nuova.isValid())
                throw std::runtime_error(nuova.error().toStdString());
            n += 1 + copiaAlbero(sotto, nuova, database, password, esclusi);
        } else if (!voce.isFile()) {
            esclusi << sorgente;
        } else if (corvasto::RecordLocks::isLockFile(voce.name)) {
            // Lock files belong to programs using the original archives. They are not wanted in
            // the copy, and they are neither counted nor reported among the entries left out.
            continue;
        } else if (archivio) {
            // A byte copy could catch the archive in the middle of a change; the export reads it
            // inside one transaction.
            copiaDatabase(sorgente, dest, password);
            ++n;
        } else {
            if (const QString e = da.copyTo(voce, a, platform::cap::Copy, platform::HeldFolder::Bound::Data);
                !e.isEmpty())
                throw std::runtime_error(e.toStdString());
            ++n;
        }
    }
    return n;
}

// The pid a scratch file name ends with ("x1Finestra-1234.Mdb", its ".lck"), or 0.
qint64 pidDi(QString nome) {
    // Takes off the four characters of the lock suffix, so a scratch database and its lock file
    // lead to the same pid.
    if (corvasto::RecordLocks::isLockFile(nome))
        nome.chop(4);
    const QString base = QFileInfo(nome).completeBaseName();
    const int trattino = base.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    // The digits after the last dash are the pid: "x1Finestra-1234.Mdb" gives 1234. With no dash,
    // or with something other than a number after it, `ok` stays false and the result is 0, which
    // callers treat as "not a scratch file with a pid". Text after the last dash holds no further
    // dash, so the result cannot be negative.
    const qint64 pid = trattino < 0 ? 0 : base.mid(trattino + 1).toLongLong(&ok);
    return ok ? pid : 0;
}

// Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves it is
// gone: EPERM means it runs under another user, so the answer is false. The test for a positive
// pid matters because kill gives 0 and negative numbers a meaning of their own, that of process
// groups.
bool programmaFinito(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

} // namespace

// The settings file lives in `dirIni` and the company's folder in `dirLavoro`. The two may be
// different places, so moving or removing a company takes two separate steps.
QString Ditta::ini() const {
    return dirIni + QLatin1Char('/') + nome + QStringLiteral(".ini");
}

QString Ditta::cartella() const {
    return dirLavoro + QLatin1Char('/') + nome;
}

// The archive paths are whatever the program has resolved for the open company, so they are not
// assumed to lie in the company's folder. The operations that depend on that check it themselves.
Ditta Ditta::corrente(Globale& ge) {
    Ditta d;
    d.nome = ge.DittaCorrente;
    d.dirLavoro = ge.GetDirIni();
    d.dirIni = ge.DirIni;
    d.contabilita = ge.Db(QStringLiteral("contabilita"));
    d.scadenzario = ge.Db(QStringLiteral("scadenzario"));
    return d;
}

// The same company under another name, as paths only: nothing on disk is touched or looked at. The
// name is set first because cartella() uses it. An archive /lavoro/Alfa/Cont32.Mdb becomes
// /lavoro/Beta/Cont32.Mdb for the name Beta, even when the original archive lay outside the
// company's folder.
Ditta Ditta::conNome(const QString& altroNome) const {
    Ditta d = *this;
    d.nome = altroNome;
    d.contabilita = d.cartella() + QLatin1Char('/') + QFileInfo(contabilita).fileName();
    d.scadenzario = d.cartella() + QLatin1Char('/') + QFileInfo(scadenzario).fileName();
    return d;
}

namespace {

// Covers the Unicode control characters, such as line breaks and tabs, and the invisible format
// characters, such as zero-width joiners and marks of text direction, which would make two
// different names look alike.
bool caratteriDiControllo(const QString& nome) {
    return std::any_of(nome.begin(), nome.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

// What every company name needs, whatever symbols its check lets pass: a folder of its own, directly inside the
// working folder, that is not one of the program's.
QString nomeDiCartellaDitta(const QString& nome, const QString& dirLavoro) {
    // Callers test the trimmed text for emptiness but go on to use the name as given, so blanks at
    // either end have to be refused here.
    if (nome != nome.trimmed())
        return QStringLiteral("il nome ditta non può iniziare o finire con uno spazio");
    // Compared without regard to case, so "utenti" is refused just like "Utenti".
    for (const char* riservato : {"Contabilita", "Utenti"})
        if (nome.compare(QLatin1String(riservato), Qt::CaseInsensitive) == 0)
            return QStringLiteral("il nome %1 è riservato al programma: sceglierne un altro").arg(nome);
    const QString cartella = dirLavoro + QLatin1Char('/') + nome;
    // The separators and the dot names are refused by their text, and the two path tests then look
    // at where the name leads. stessoPercorso catches a name that resolves to the working folder
    // itself, as an empty name would.
    if (nome.contains(u'/') || nome.contains(u'\\') || nome == QLatin1String(".") || nome == QLatin1String("..") ||
        !platform::isInside(cartella, dirLavoro) || stessoPercorso(cartella, dirLavoro))
        return QStringLiteral("il nome %1 porta fuori dalla cartella di lavoro %2").arg(nome, dirLavoro);
    return {};
}

} // namespace

namespace {

// The symbols a new company's name may not hold, each followed by a blank; empty text when it holds none.
QString simboliNonAmmessi(const QString& nome) {
    // Each symbol is listed once however often it occurs, in the order of the tests and not of the
    // name: "A&B s.r.l." gives "& . ".
    QString simboli;
    if (nome.contains(QLatin1Char('\\')))
        simboli += QStringLiteral("\\ ");
    // Character codes 33 to 47 are the run from the exclamation mark to the slash, which includes
    // the quotes, the ampersand, the hyphen and the dot. The backslash lies outside that run and
    // has its own test above.
    for (char16_t c = 33; c <= 47; ++c)
        if (nome.contains(QChar(c)))
            simboli += QChar(c) + QStringLiteral(" ");
    for (QChar c : QStringLiteral(":<>?|"))
        if (nome.contains(c))
            simboli += c + QStringLiteral(" ");
    if (caratteriDiControllo(nome))
        simboli += QStringLiteral("(caratteri di controllo) ");
    return simboli;
}

// An empty name holds no symbols and passes, so a field can be left while still empty;
// controllaNome is what refuses an empty name.
QString rifiutoSimboli(const QString& nome) {
    const QString simboli = simboliNonAmmessi(nome);
    return simboli.isEmpty() ? QString() : QStringLiteral("digitare un semplice nome ditta senza simboli ") + simboli;
}

// A looser rule than rifiutoSimboli, used when a company is renamed: "A&B" or "A-B" passes here
// but is refused for a new company or a copy.
QString rifiutoSimboliCartella(const QString& nome) {
    if (std::any_of(nome.begin(), nome.end(), [](QChar c) { return QStringLiteral(".\\/,").contains(c); }))
        return QStringLiteral("digitare un semplice nome ditta senza simboli .,/");
    // A line break would split the company's line in every list and settings file that names it.
    if (caratteriDiControllo(nome))
        return QStringLiteral("digitare un semplice nome ditta senza caratteri di controllo");
    return {};
}

// A company of that name already has a settings file with something in it (an empty one names nothing).
QString dittaEsistente(const QString& nome, const Ditta& da) {
    if (nome.isEmpty())
        return {};
    const Ditta a = da.conNome(nome);
    // QFileInfo gives size 0 for a missing file, so a missing settings file and an empty one both
    // leave the name free. crea removes an empty one before it puts its own in place.
    if (QFileInfo(a.ini()).size() > 0)
        return QStringLiteral("la ditta ") + nome + QStringLiteral(" esiste già") + LF +
               QStringLiteral("(file di inizializzazione ") + a.ini() + QLatin1Char(')');
    return {};
}

// Shared by the handlers that run when a name field is left. The trimmed text is returned in
// `valore` in every case, and a refusal adds its message and sets `trattieni`.
UscitaCampo esceNome(const QString& testo, const std::function<QString(const QString&)>& rifiuto) {
    UscitaCampo u;
    u.valore = testo.trimmed();
    if (const QString r = rifiuto(u.valore); !r.isEmpty()) {
        u.messaggi << r;
        u.trattieni = true;
    }
    return u;
}

} // namespace

// The full test of a name for a new company or a copy: not blank, no refused symbol, and a folder
// of its own in the working folder. It does not look at whether a company of that name exists,
// which is left to the callers.
QString controllaNome(const QString& nome, const QString& dirLavoro) {
    if (nome.trimmed().isEmpty())
        return QStringLiteral("inserire un nome ditta");
    if (const QString r = rifiutoSimboli(nome); !r.isEmpty())
        return r;
    return nomeDiCartellaDitta(nome, dirLavoro);
}

// A name already in use adds a message but does not set `trattieni`; controllaCreazione is where
// it becomes a refusal. Both messages can appear together, because the existence test also runs on
// a name refused for its symbols.
UscitaCampo esceNomeNuovaDitta(const QString& testo, const Ditta& da) {
    UscitaCampo u = esceNome(testo, rifiutoSimboli);
    if (const QString esiste = dittaEsistente(u.valore, da); !esiste.isEmpty())
        u.messaggi << esiste;
    return u;
}

// A year out of range sets `trattieni` without any message. With a valid year the existence
// message is given again, and the name is trimmed first because it comes as typed.
UscitaCampo esceAnnoNuovaDitta(int anno, const QString& nome, const Ditta& da) {
    UscitaCampo u;
    u.valore = QString::number(anno);
    if (!annoValido(anno)) {
        u.trattieni = true;
        return u;
    }
    if (const QString esiste = dittaEsistente(nome.trimmed(), da); !esiste.isEmpty())
        u.messaggi << esiste;
    return u;
}

// Has no existence test, unlike the field of a new company; controllaDuplicazione finds a name
// already taken.
UscitaCampo esceNomeDuplicazione(const QString& testo) {
    return esceNome(testo, rifiutoSimboli);
}

UscitaCampo esceNomeCartella(const QString& testo) {
    return esceNome(testo, rifiutoSimboliCartella);
}

// The counterpart of controllaNome for renaming: the same three steps in the same order, with the
// shorter list of refused symbols.
QString controllaNomeCartella(const QString& nome, const QString& dirLavoro) {
    if (nome.trimmed().isEmpty())
        return QStringLiteral("inserire un nome ditta");
    if (const QString r = rifiutoSimboliCartella(nome); !r.isEmpty())
        return r;
    return nomeDiCartellaDitta(nome, dirLavoro);
}

// Both ends are included: 1980 and 2999 are valid, 1979 and 3000 are not.
bool annoValido(int anno) {
    return anno >= 1980 && anno <= 2999;
}

// Stops at the first text that is refused and returns its message; an empty result means that
// every text passed.
QString controllaTestiIni(std::initializer_list<std::pair<const char*, QString>> campi) {
    for (const auto& [campo, valore] : campi)
        if (const QString r = shell::TestoNonAmmesso(QString::fromUtf8(campo), valore); !r.isEmpty())
            return r;
    return {};
}

// Can be called before crea to learn the refusal early, and crea calls it again itself. The tests
// run from the typed values to the disk, and the first refusal is the one the user sees.
Esito OperazioniDitta::controllaCreazione(const Ditta& da, const NuovaDitta& n) {
    if (const QString r = controllaNome(n.nome, da.dirLavoro); !r.isEmpty())
        return {false, r};
    if (const QString r = controllaTestiIni({{"ragione soc 1", n.ragsoc1},
                                             {"ragione soc 2", n.ragsoc2},
                                             {"indirizzo", n.indirizzo},
                                             {"localita", n.localita},
                                             {"part.iva", n.piva},
                                             {"codice fiscale", n.codfisc}});
        !r.isEmpty())
        return {false, r};
    const Ditta a = da.conNome(n.nome);
    if (const QString esiste = dittaEsistente(n.nome, da); !esiste.isEmpty())
        return {false, esiste};
    if (!annoValido(n.anno))
        return {false, QStringLiteral("mancano dati oppure la ditta esiste già")};
    // Looks for anything of that name, not just a folder, since a plain file would stop the final
    // rename as well.
    if (QFileInfo::exists(a.cartella()))
        return {false, QStringLiteral("La cartella ") + a.cartella() + QStringLiteral(" esiste già")};
    return {true, {}};
}

// Nothing appears under the company's real name until both archives and the settings file are
// complete. Before that point, an early return leaves only the run folder, which goes away with
// `prova`.
Esito OperazioniDitta::crea(const Ditta& da, const NuovaDitta& n) {
    if (const Esito r = controllaCreazione(da, n); !r.ok)
        return r;
    const Ditta a = da.conNome(n.nome);

    // Clears what earlier runs that ended abruptly left behind. The suffix keeps these folders
    // apart from those of duplica.
    platform::RunFolder::removeLeftovers(da.dirLavoro, QStringLiteral(".crea"));
    platform::RunFolder prova(da.dirLavoro, QStringLiteral(".crea")); // removed unless put in place
    if (!prova.isValid())
        return {false, QStringLiteral("Impossibile creare una cartella di lavoro in ") + da.dirLavoro};
    // The run folder is inside the working folder, so the later move to the company's name is a
    // rename within one directory tree, not a copy.
    const QString cartella = prova.path() + QStringLiteral("/ditta");
    const QString ini = prova.path() + QStringLiteral("/ditta.ini");
    const QString key = MEngine::sessionPassword();
    const QString nonCreata = QStringLiteral("Ditta non creata:") + LF;
    try {
        // The company folder comes first in the list because mkdir does not create missing
        // parents.
        for (const QString& d :
             {cartella, cartella + QStringLiteral("/Immagini"), cartella + QStringLiteral("/Documenti")})
            if (!QDir().mkdir(d))
                return {false, nonCreata + QStringLiteral("errore su creaz.nuova directory :") + LF + d};
        const QString cont = cartella + QStringLiteral("/Cont32.Mdb");
        const QString scad = cartella + QStringLiteral("/Scad32.Mdb");
        copiaDatabase(da.contabilita, cont, key);
        // The copy is tested rather than the original: copiaDatabase gives a plain file for a
        // plain source, and such a file is opened with an empty key.
        preparaContabilita(cont, corvasto::isPlainFile(cont) ? QString() : key, n);
        copiaDatabase(da.scadenzario, scad, key);
        {
            // The inner block closes this connection before the lock files are removed and the
            // folder is renamed. The due-date archive loses its Scadenze rows and keeps its other
            // tables.
            auto c = corvasto::Connection::open(scad, corvasto::isPlainFile(scad) ? QString() : key, false, false);
            svuota(*c, {"Scadenze"});
        }
        // The lock files left by working on the two copies would otherwise move into the new
        // company along with its folder.
        for (const QString& db : {cont, scad})
            QFile::remove(corvasto::RecordLocks::lockFileFor(db));
        if (!scriveIniNuova(ini, da.ini(), n))
            return {false, nonCreata + QStringLiteral("impossibile scrivere il file di inizializzazione")};
    } catch (const corvasto::DbError& e) {
        return {false, nonCreata + e.description()};
    }
    // The folder goes first, because a folder without a settings file is not listed, while a
    // settings file without its folder would name a company that cannot be opened.
    if (!QDir().rename(cartella, a.cartella()))
        return {false, nonCreata + QStringLiteral("impossibile creare la cartella ") + a.cartella()};
    QFile::remove(a.ini()); // an empty file of that name lists nothing
    // QFile::rename does not replace an existing file, which is why the line above removes an
    // empty one first. On failure the company folder is moved back into the run folder and
    // disappears with it.
    if (!QFile::rename(ini, a.ini())) {
        QDir().rename(a.cartella(), cartella);
        return {false, nonCreata + QStringLiteral("impossibile creare il file ") + a.ini()};
    }
    // The default company for the next start; a failure here only leaves the choice to the user.
    platform::tellRefusal(platform::writeFile(da.dirIni + QStringLiteral("/DittaDefault.txt"),
                                              (n.nome + QStringLiteral(".ini\r\n")).toUtf8()));
    return {true, QStringLiteral("Creata nuova ditta ") + n.nome + LF + LF +
                      QStringLiteral("Ora il programma verrà chiuso. Riavviandolo si potranno iniziare le "
                                     "registrazioni sulla nuova ditta.") +
                      LF + LF + QStringLiteral("Per la COPIA DI SICUREZZA duplicare periodicamente la cartella ") +
                      da.dirLavoro};
}

// Writes nothing, and duplica runs it again itself. Any settings file of the new name is a
// refusal, even an empty one, unlike the check for a new company.
Esito OperazioniDitta::controllaDuplicazione(const Ditta& da, const QString& nuovoNome) {
    if (const QString r = controllaNome(nuovoNome, da.dirLavoro); !r.isEmpty())
        return {false, r};
    const Ditta a = da.conNome(nuovoNome);
    if (QFileInfo::exists(a.cartella()))
        return {false, QStringLiteral("La cartella ") + a.cartella() + QStringLiteral(" esiste già")};
    if (QFileInfo::exists(a.ini()))
        return {false, QStringLiteral("Il file ") + a.ini() + QStringLiteral(" esiste già")};
    // The copy takes the company's folder: archives named elsewhere would not come with it.
    const platform::IniFile ini(da.ini());
    // For each archive, the key in the settings file, the value required of it in capitals, and
    // the name shown to the user.
    const struct {
        const char *chiave, *file, *nome;
    } archivi[] = {{"Contabilita", "CONT32.MDB", "contabilità"}, {"Scadenzario", "SCAD32.MDB", "scadenzario"}};
    for (const auto& x : archivi) {
        const QString valore = ini.read(QStringLiteral("Archivi"), QLatin1String(x.chiave));
        // The value must be the bare file name, in capitals or not: "Cont32.Mdb" passes, while the
        // same name with a folder in front is refused, because that archive may lie outside the
        // folder being copied.
        if (valore.toUpper() != QLatin1String(x.file))
            return {false, QStringLiteral("Impossibile duplicare ditta: l'archivio ") + QString::fromUtf8(x.nome) +
                               QStringLiteral(" della ditta è indicato nel file ") + da.ini() +
                               QStringLiteral(" come '") + valore + QStringLiteral("' e non come file ") +
                               QLatin1String(x.file) + QStringLiteral(" della cartella della ditta ") + da.cartella() +
                               QStringLiteral(": la duplicazione copia soltanto la cartella della ditta")};
    }
    return {true, {}};
}

// The original is only read, apart from settling a save that was cut off. Everything is built in
// the run folder, so a failure before the two renames leaves no trace of the new company.
Esito OperazioniDitta::duplica(const Ditta& da, const QString& nuovoNome) {
    if (const Esito r = controllaDuplicazione(da, nuovoNome); !r.ok)
        return r;
    const Ditta a = da.conNome(nuovoNome);

    // Removed unless put in place; a killed run's is removed by the next.
    platform::RunFolder::removeLeftovers(da.dirLavoro, QStringLiteral(".duplica"));
    platform::RunFolder prova(da.dirLavoro, QStringLiteral(".duplica"));
    if (!prova.isValid())
        return {false, QStringLiteral("Impossibile creare una cartella di lavoro in ") + da.dirLavoro};
    const QString nuovaCartella = prova.path() + QStringLiteral("/ditta");
    const QString nuovoIni = prova.path() + QStringLiteral("/ditta.ini");
    int copiati = 0;
    QStringList esclusi;
    try {
        // Settled once before the hold, for the reason given at settleCompany, and once more under
        // it, since another program may have left something unfinished in between.
        settleCompany(da);
        const corvasto::CompanyExclusive solo({da.contabilita, da.scadenzario}, QStringLiteral("duplicare la ditta"));
        // Nothing cut off is copied: its journals would name the original's files.
        corvasto::settleFiles({da.contabilita, da.scadenzario}, MEngine::sessionPassword());
        if (!QDir().mkdir(nuovaCartella))
            throw std::runtime_error("impossibile creare la cartella della copia");
        // Both folders are held open for the whole copy, so copiaAlbero works on the folders found
        // here even if their paths change meaning meanwhile.
        const platform::HeldFolder sorgente(da.cartella()), copia(nuovaCartella);
        for (const platform::HeldFolder* f : {&sorgente, &copia})
            if (!f->isValid())
                throw std::runtime_error(f->error().toStdString());
        // The leading 1 is the company folder itself. A folder with its two archives and a
        // subfolder of three files gives 1 + 2 + (1 + 3) = 7. The settings file is copied
        // afterwards and is not in the count.
        copiati = 1 + copiaAlbero(
                          sorgente, copia,
                          {QFileInfo(da.contabilita).absoluteFilePath(), QFileInfo(da.scadenzario).absoluteFilePath()},
                          MEngine::sessionPassword(), esclusi);
        // The settings file can be copied unchanged: controllaDuplicazione has made sure that it
        // names both archives by bare file name, and those names hold in the new folder as well.
        if (const QString e =
                platform::copyFile(da.ini(), nuovoIni, platform::cap::Ini, platform::Permissions::OfSource);
            !e.isEmpty())
            throw std::runtime_error(e.toStdString());
    } catch (const corvasto::DbError& e) {
        return {false, QStringLiteral("Duplicazione non eseguita, nessuna ditta creata:") + LF + e.description()};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Duplicazione non eseguita, nessuna ditta creata:") + LF +
                           QString::fromStdString(e.what())};
    }
    // The folder first: without its INI file the company is not listed.
    if (!QDir().rename(nuovaCartella, a.cartella()))
        return {false, QStringLiteral("Duplicazione non eseguita: impossibile creare la cartella ") + a.cartella()};
    if (!QFile::rename(nuovoIni, a.ini())) {
        QDir().rename(a.cartella(), nuovaCartella); // removed with the working folder
        return {false, QStringLiteral("Duplicazione non eseguita: impossibile creare il file ") + a.ini()};
    }
    QString m = QStringLiteral("Copiati ") + QString::number(copiati) + QStringLiteral(" files.");
    // Entries left out do not make the duplication fail, so they are listed in the success message
    // for the user to deal with.
    if (!esclusi.isEmpty())
        m += QString(LF) + LF +
             QStringLiteral("Non sono stati copiati, perché non sono né file ordinari né cartelle (collegamenti, code "
                            "FIFO, dispositivi):") +
             LF + esclusi.join(LF);
    return {true, m};
}

// Reads and compares only. The name is held to the looser rule of controllaNomeCartella.
Esito OperazioniDitta::controllaRinomina(const Ditta& d, const QString& nuovoNome) {
    if (const QString r = controllaNomeCartella(nuovoNome, d.dirLavoro); !r.isEmpty())
        return {false, r};
    // Renaming moves the company folder as a whole, so both archives must lie directly in it; one
    // in a subfolder or elsewhere is refused. This is also what lets rinomina write bare file
    // names into the new settings file.
    for (const QString& db : {d.contabilita, d.scadenzario})
        if (QFileInfo(db).absolutePath() != QFileInfo(d.cartella()).absoluteFilePath())
            return {false, QStringLiteral("impossibile rinominare ditta:\r\nil file ") + db +
                               QStringLiteral(" non si trova nella cartella ") + d.cartella()};
    if (!QFileInfo(d.cartella()).isDir())
        return {false,
                QStringLiteral("impossibile rinominare ditta: non esiste la cartella della ditta ") + d.cartella()};
    if (!QFileInfo::exists(d.contabilita))
        return {false,
                QStringLiteral("impossibile rinominare ditta: non esiste l'archivio contabilità ") + d.contabilita};
    if (!QFileInfo::exists(d.scadenzario))
        return {false,
                QStringLiteral("impossibile rinominare ditta: non esiste l'archivio scadenzario ") + d.scadenzario};
    const Ditta n = d.conNome(nuovoNome);
    // Either a folder or a settings file of the new name is enough to refuse, and here an empty
    // settings file counts too.
    if (QFileInfo::exists(n.cartella()) || QFileInfo::exists(n.ini()))
        return {false, QStringLiteral("la ditta ") + nuovoNome + QStringLiteral(" esiste già")};
    return {true, {}};
}

Esito OperazioniDitta::rinomina(const Ditta& d, const QString& nuovoNome) {
    // An unchanged name is a success with no message and no work; the check below would refuse it,
    // since the company's own folder already exists.
    if (nuovoNome == d.nome)
        return {true, {}};
    if (const Esito r = controllaRinomina(d, nuovoNome); !r.ok)
        return r;
    const Ditta n = d.conNome(nuovoNome);
    const QString errore = QStringLiteral("errore rinominando ") + LF;
    try {
        settleCompany(d);
        const corvasto::CompanyExclusive solo({d.contabilita, d.scadenzario}, QStringLiteral("rinominare la ditta"));
        corvasto::settleFiles({d.contabilita, d.scadenzario}, MEngine::sessionPassword());
        // The new settings file is made whole first, the folder's rename is the one step that moves the company, the
        // old settings file goes last: a crash anywhere leaves the folder with a settings file that names it.
        const QString nuovoIni = d.dirIni + QStringLiteral("/.") + nuovoNome + QStringLiteral(".ini.nuovo");
        ::unlink(QFile::encodeName(nuovoIni).constData());
        // The copy is made under a hidden temporary name in the same folder as the final one,
        // because link() cannot cross file systems and the final name must not show a half-written
        // file.
        if (!platform::copyFile(d.ini(), nuovoIni, platform::cap::Ini, platform::Permissions::OfSource).isEmpty()) {
            ::unlink(QFile::encodeName(nuovoIni).constData());
            return {false, errore + d.ini() + LF + n.ini()};
        }
        // Both archives are written as bare file names. A settings file that gave them with their
        // full path would otherwise still point into the old folder after the rename.
        platform::IniFile ini(nuovoIni);
        const bool scritto =
            ini.write(QStringLiteral("Archivi"), QStringLiteral("Contabilita"), QFileInfo(d.contabilita).fileName()) &&
            ini.write(QStringLiteral("Archivi"), QStringLiteral("Scadenzario"), QFileInfo(d.scadenzario).fileName());
        // link() puts the file in place only where no file has that name.
        if (!scritto || ::link(QFile::encodeName(nuovoIni).constData(), QFile::encodeName(n.ini()).constData()) != 0) {
            ::unlink(QFile::encodeName(nuovoIni).constData());
            return {false, errore + d.ini() + LF + n.ini()};
        }
        ::unlink(QFile::encodeName(nuovoIni).constData());
        // The new settings file must be on disk before the folder moves. Otherwise a power cut
        // could keep the rename and lose the only file that names the new folder.
        platform::syncFolder(d.dirIni);
        // RENAME_NOREPLACE makes the rename fail if something took the new name after the check,
        // where a plain rename could replace an empty folder. On failure the new settings file is
        // removed, and the company is again as it was.
        if (::renameat2(AT_FDCWD, QFile::encodeName(d.cartella()).constData(), AT_FDCWD,
                        QFile::encodeName(n.cartella()).constData(), RENAME_NOREPLACE) != 0) {
            ::unlink(QFile::encodeName(n.ini()).constData());
            return {false, errore + d.cartella() + LF + n.cartella()};
        }
        platform::syncFolder(d.dirLavoro);
    } catch (const corvasto::DbError& e) {
        return {false, e.description()};
    }
    // The company has already moved, so an old settings file that cannot be deleted is told to the
    // user as a note on a success, not as a failure.
    if (::unlink(QFile::encodeName(d.ini()).constData()) != 0)
        return {true, QStringLiteral("nome ditta MODIFICATO, ma non è stato possibile eliminare il file ") + d.ini(),
                true};
    platform::syncFolder(d.dirIni);
    return {true, QStringLiteral("nome ditta MODIFICATO"), true};
}

namespace {

// Takes the error number as an argument, so the caller can save errno before other calls change
// it.
QString erroreDiSistema(int numero) {
    return QString::number(numero) + LF + QString::fromLocal8Bit(std::strerror(numero));
}

// Removes every entry of `cartella` that is not a folder of its own (files, and links of any kind, never followed),
// going on past each failure.
void eliminaFileDi(const QString& cartella) {
    // The System flag is needed to list broken links, FIFOs, sockets and devices, which QDir
    // leaves out by default.
    const auto voci =
        QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The link test comes first because isDir follows links: a link to a folder would pass for a
    // folder and be left behind. Unlinking it removes the link and leaves its target untouched.
    for (const QFileInfo& voce : voci)
        if (voce.isSymLink() || !voce.isDir())
            ::unlink(QFile::encodeName(voce.absoluteFilePath()).constData());
}

// The subfolders of the product documents and images: the usual names and those the company's settings give, when
// they are folders directly inside the company folder.
QStringList cartelleDocumentiImmagini(const Ditta& d) {
    QStringList nomi = {QStringLiteral("descrizioni"), QStringLiteral("immagini")};
    const platform::IniFile ini(d.ini());
    for (const char* chiave : {"DirectoryDoc", "DirectoryImm"}) {
        QString v = ini.read(QStringLiteral("config"), QLatin1String(chiave)).trimmed();
        // Settings are saved with a trailing separator, see conSeparatoreFinale, so "Documenti/"
        // is brought back to "Documenti" before the comparison with folder names.
        while (v.endsWith(u'\\') || v.endsWith(u'/'))
            v.chop(1);
        // A value that still holds a separator names a place deeper down or outside the company
        // folder, and "." and ".." are not subfolders of it. Such values are ignored, so those
        // folders are not emptied.
        if (!v.isEmpty() && !v.contains(u'\\') && !v.contains(u'/') && v != QLatin1String(".") &&
            v != QLatin1String(".."))
            nomi << v;
    }
    QStringList r;
    const auto sotto = QDir(d.cartella()).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    // The result is built from the folders really present, compared without regard to case, so it
    // holds actual paths and no links. A configured name with no matching folder adds nothing.
    for (const QFileInfo& s : sotto)
        if (!s.isSymLink() && std::any_of(nomi.begin(), nomi.end(), [&](const QString& n) {
                return n.compare(s.fileName(), Qt::CaseInsensitive) == 0;
            }))
            r << s.absoluteFilePath();
    return r;
}

} // namespace

// Refuses first on anything that does not look like a company folder, then deletes the archives
// and the settings file, and last whatever else can go. A failure on the first three files is
// reported; failures after them are not.
Esito OperazioniDitta::elimina(const Ditta& d) {
    const QString cartella = d.cartella();
    // Besides the name, the folder must exist, must not be a link and must not contain the
    // settings folder, because eliminaFileDi could then reach the settings files of other
    // companies.
    if (!nomeDiCartellaDitta(d.nome, d.dirLavoro).isEmpty() || d.nome.isEmpty() || !QFileInfo(cartella).isDir() ||
        QFileInfo(cartella).isSymLink() || platform::isInside(d.dirIni, cartella))
        return {false, QStringLiteral("impossibile eliminare ditta: la cartella ") + cartella +
                           QStringLiteral(" non è la cartella di una ditta nella cartella di lavoro ") + d.dirLavoro};
    for (const QString& db : {d.contabilita, d.scadenzario})
        if (!platform::isInside(db, cartella))
            return {false, QStringLiteral("impossibile eliminare ditta: il file ") + db +
                               QStringLiteral(" non si trova nella cartella ") + cartella};
    const QStringList sottocartelle = cartelleDocumentiImmagini(d); // read before the settings file goes
    try {
        const corvasto::CompanyExclusive solo({d.contabilita, d.scadenzario}, QStringLiteral("eliminare la ditta"));
        // From here on the program ends whatever happens: what went before a failure stays gone.
        for (const QString& f : {d.contabilita, d.scadenzario, d.ini()})
            if (::unlink(QFile::encodeName(f).constData()) != 0) {
                // errno is saved at once, because building the message calls functions that may
                // change it.
                const int numero = errno;
                return {false, QStringLiteral("errore su eliminazione file :") + LF + erroreDiSistema(numero) + LF + f,
                        true};
            }
    } catch (const corvasto::DbError& e) {
        return {false, e.description()};
    }
    // Whatever stays (the document archive, a folder of the user's, a file in use) stays without a word.
    for (const QString& s : sottocartelle) {
        // Subfolders come before the company folder, since rmdir removes only an empty folder.
        // Their own subfolders are not entered, so one that contains a folder stays, and the
        // company folder stays with it.
        eliminaFileDi(s);
        ::rmdir(QFile::encodeName(s).constData());
    }
    eliminaFileDi(cartella);
    ::rmdir(QFile::encodeName(cartella).constData());
    return {true, QStringLiteral("ELIMINAZIONE DITTA ") + d.nome + QStringLiteral(" EFFETTUATA"), true};
}

// An empty old password is right for plain archives, and an empty new one turns the archives into
// plain files. The archives are not re-keyed in place: copies with the new key are written beside
// them and take their place once both are complete.
Esito OperazioniDitta::cambiaPassword(const Ditta& d, const QString& vecchia, const QString& nuova) {
    const QStringList archivi = {d.contabilita, d.scadenzario};
    // The two archives have to change together, and finishRekey is called with the path of the
    // accounting archive alone, so both are required to be in one folder.
    if (QFileInfo(d.contabilita).absolutePath() != QFileInfo(d.scadenzario).absolutePath())
        return {false, QStringLiteral("password non modificata: gli archivi ") + d.contabilita + QStringLiteral(" e ") +
                           d.scadenzario + QStringLiteral(" non si trovano nella stessa cartella")};
    const QString nonModificata = QStringLiteral("password non modificata:") + LF;
    try {
        corvasto::finishRekey(d.contabilita); // a change cut off earlier is finished first
        const corvasto::CompanyExclusive solo(archivi, QStringLiteral("cambiare la password"));
        // The old password opens both files; a save cut off by a crash is put back before they are copied. A file
        // without a password opens with any key given: only an empty old password is right for it.
        if (!vecchia.isEmpty() && corvasto::isPlainFile(d.contabilita))
            return {false, QStringLiteral("vecchia password errata")};
        // The archives are tried one by one to tell two cases apart: a password that does not open
        // the accounting archive was typed wrong, while one that opens it but not the second
        // archive means that the two files have different keys.
        for (const QString& a : archivi)
            try {
                corvasto::settleFiles({a}, vecchia);
            } catch (const corvasto::DbError& e) {
                if (e.number() != corvasto::err::WrongPassword)
                    return {false, nonModificata + e.description()};
                if (a == d.contabilita)
                    return {false, QStringLiteral("vecchia password errata")};
                return {false, nonModificata + QStringLiteral("la vecchia password non apre l'archivio ") + a};
            }
        // Copies without a mark come from a change that stopped before it counted. They hold old
        // data under the names about to be written, so they must go before new copies are made,
        // and the change is refused if they cannot be removed.
        if (!corvasto::removeUnmarkedRekeyCopies(archivi))
            return {false, nonModificata +
                               QStringLiteral("impossibile eliminare le copie lasciate da un cambio di "
                                              "password interrotto nella cartella ") +
                               QFileInfo(d.contabilita).absolutePath()};
        // Copies with the new key first; until the mark the archives keep the old key, from the mark on every
        // opening finishes the change: no crash leaves the two files with different keys to whoever opens them.
        try {
            // Each archive is opened with the key it really has, which is none for a plain file,
            // even when the other one is encrypted.
            for (const QString& a : archivi)
                esportaDatabase(a, corvasto::rekeyCopyOf(a), corvasto::isPlainFile(a) ? QString() : vecchia, nuova);
            corvasto::markRekey(archivi);
        } catch (const corvasto::DbError& e) {
            // Without the mark the copies mean nothing, so they are dropped and the archives stay
            // under the old password.
            corvasto::removeUnmarkedRekeyCopies(archivi);
            return {false, nonModificata + e.description()};
        }
        corvasto::finishRekey(d.contabilita);
        // A copy still present means that its archive has not been replaced yet. The change is
        // already marked and cannot be called off, so the user is told that it will take effect at
        // the next opening.
        for (const QString& a : archivi)
            if (QFileInfo::exists(corvasto::rekeyCopyOf(a)))
                return {false,
                        QStringLiteral("ATTENZIONE: la nuova password non è ancora in vigore per l'archivio ") + a +
                            QStringLiteral(": lo sarà alla prossima apertura della ditta"),
                        true};
    } catch (const corvasto::DbError& e) {
        return {false, e.description()};
    }
    return {true, QStringLiteral("password modificata")};
}

Esito OperazioniDitta::compatta(const Ditta& d, const QString& password) {
    bool ok = true;
    try {
        // What the opening refuses is not rewritten; what it puts back is compacted as put back.
        corvasto::settleFiles({d.contabilita, d.scadenzario}, password);
        const corvasto::CompanyExclusive solo({d.contabilita, d.scadenzario}, QStringLiteral("compattare la ditta"));
        // The call stands to the left of && ok, so the second archive is compacted even when the
        // first one failed. With the operands the other way round, a failure would skip the call.
        ok = engine_.RepairDataBase(d.contabilita, password) && ok;
        ok = engine_.RepairDataBase(d.scadenzario, password) && ok;
    } catch (const corvasto::DbError& e) {
        return {false, QStringLiteral("errore su compattamento file :") + LF + dbErrore(e)};
    }
    if (!ok)
        return {false, QStringLiteral("COMPATTAMENTO NON COMPLETATO DITTA ") + d.nome +
                           QStringLiteral(": gli archivi non compattati sono rimasti come erano")};
    return {true, QStringLiteral("FINE LAVORO DITTA ") + d.nome};
}

// Removes scratch files whose program has ended, along with this program's own that are no longer
// open. One file that cannot be removed does not stop the others.
Esito OperazioniDitta::pulisceTemporanei() {
    QString cartella;
    try {
        cartella = platform::privateTempDir();
    } catch (const std::exception& e) {
        return {false, QString::fromStdString(e.what())};
    }
    const qint64 mio = QCoreApplication::applicationPid();
    QStringList errori;
    const auto voci = QDir(cartella).entryInfoList({QStringLiteral("x*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : voci) {
        const qint64 pid = pidDi(f.fileName());
        // A name without a pid gives 0, for which programmaFinito answers false, so files that
        // merely begin with x are left alone.
        if (pid != mio && !programmaFinito(pid))
            continue; // another running program's, or not one of ours
        // A lock file is traced back to its database, so the lock of a database still open here is
        // kept as well.
        QString db = f.absoluteFilePath();
        if (corvasto::RecordLocks::isLockFile(db))
            db.chop(4);
        if (engine_.findOpen(db))
            continue;
        QFile file(f.absoluteFilePath());
        if (!file.remove())
            errori << f.fileName() + QLatin1Char(' ') + file.errorString();
    }
    // The closing line is added in every case, so a list of exactly one line means that no removal
    // failed.
    errori << QStringLiteral("File tempranei eliminati");
    return {errori.size() == 1, errori.join(LF)};
}

// Fills in the debit and credit account of entries from their movements, and returns how many
// entries were rewritten, whether or not their values changed. Everything goes into one
// transaction, committed after the last entry.
int aggiornaDiversi(Mdb& db) {
    corvasto::ScopedTransaction tx(*db.engine());
    int n = 0;
    auto art = db.OpenRecordSet(QStringLiteral("select * from articoli order by anno,numdoc"), false, true);
    while (!art->Eof()) {
        // Only entries with an empty Riva are recomputed; the others keep their accounts as they
        // are.
        if (art->value(QStringLiteral("Riva")).toString().isEmpty()) {
            QString dare, cfpDare, avere, cfpAvere;
            auto mov = db.OpenRecordSet(
                QStringLiteral("select * from movimenti where NumDoc = ? and Anno = ? order by posi"),
                QVariantList{art->value(QStringLiteral("NumDoc")), art->value(QStringLiteral("Anno"))}, true);
            // Takes one side of the current movement into account. The first amount that is not
            // zero gives its account, and a second one turns the side into DIVERSI with no CFP,
            // even if both name the same account. Debits of 100 on A and 50 on B against a credit
            // of 150 on C give Conto DIVERSI and ContoA C.
            auto lato = [&](const char* importo, QString& conto, QString& cfp) {
                const QVariant v = mov->value(QLatin1String(importo));
                // The amount may arrive as Money or as a plain number depending on the column, so
                // each is tested for zero in its own way. Null and zero mean that the movement has
                // nothing on this side.
                if (v.isNull() ||
                    (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().isZero() : v.toDouble() == 0))
                    return;
                if (conto.isEmpty()) {
                    conto = mov->value(QStringLiteral("Conto")).toString();
                    cfp = mov->value(QStringLiteral("CFP")).toString();
                } else {
                    conto = QStringLiteral("DIVERSI");
                    cfp.clear();
                }
            };
            for (; !mov->Eof(); mov->MoveNext()) {
                lato("ImpoDare", dare, cfpDare);
                lato("ImpoAvere", avere, cfpAvere);
            }
            mov->mClose();
            // An entry without movements is written too, with all four fields empty.
            art->Edit();
            art->setValue(QStringLiteral("Conto"), dare);
            art->setValue(QStringLiteral("CFP"), cfpDare);
            art->setValue(QStringLiteral("ContoA"), avere);
            art->setValue(QStringLiteral("CfpA"), cfpAvere);
            art->Update();
            ++n;
        }
        art->MoveNext();
    }
    art->mClose();
    tx.commit();
    return n;
}

namespace {
// The same test as colonne, but for an open Mdb, whose tables may live in an attached schema and
// not in main. A missing table has no rows in table_info and gives false.
bool haColonna(Mdb& db, const QString& tabella, const QString& colonna) {
    auto info = db.db()->prepare(QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(db.schema(), tabella),
                                 QStringLiteral("codiceIva"));
    while (info.step())
        if (info.column(1, FieldType::Text).toString().compare(colonna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// Replaces one code with another where it is used and returns an empty text when done, or else the
// reason for refusing. The CodiciIva table itself is not changed, so the old code stays available.
QString cambiaCodiceIva(Mdb& db, const QString& vecchio, const QString& nuovo, bool ordini) {
    if (vecchio.trimmed().isEmpty() || nuovo.trimmed().isEmpty())
        return QStringLiteral("impostare codice iva vecchio e nuovo");
    // A mistyped old code would change nothing and still be reported as done.
    for (const QString& cod : {vecchio, nuovo}) {
        auto rs = db.OpenRecordSet(QStringLiteral("SELECT Cod FROM CodiciIva WHERE Cod = ?"), QVariantList{cod}, true);
        const bool esiste = !rs->Eof();
        rs->mClose();
        if (!esiste)
            return QStringLiteral("codice iva ") + cod + QStringLiteral(" NON ESISTE");
    }
    corvasto::ScopedTransaction tx(*db.engine());
    // The two modes do not overlap: with `ordini` only the rows of OrdiniCli_R with TipoDoc 'O'
    // change, and without it only the five tables listed. Changing the code in both places takes
    // two calls.
    if (ordini) {
        if (haColonna(db, QStringLiteral("OrdiniCli_R"), QStringLiteral("CodIva")))
            db.Execute(QStringLiteral("UPDATE OrdiniCli_R SET CodIva = ? WHERE CodIva = ? AND TipoDoc = 'O'"),
                       {nuovo, vecchio});
    } else {
        for (const char* t : {"CodiciRiga", "TipiFattureCli", "RegistriIva", "Clienti", "Fornitori"})
            if (haColonna(db, QLatin1String(t), QStringLiteral("CodIva")))
                db.Execute(QStringLiteral("UPDATE %1 SET CodIva = ? WHERE CodIva = ?").arg(QLatin1String(t)),
                           {nuovo, vecchio});
    }
    tx.commit();
    return {};
}

namespace {
// The order is part of the contract: caricaImpostazioni pairs these keys by position with its list
// of fields, and salvaImpostazioni uses them by index. Adding or moving a key means changing all
// three places.
const char* const kOpzioni[] = {"CodficaCliFor", "InvertoDAinNoteCredito", "RegAutoPagamentoSeparata"};
}

bool haAnno(Mdb& db, int anno) {
    return corvasto::esiste(db, QStringLiteral("SELECT Anno FROM ANNI WHERE Anno = ?"), {anno});
}

namespace {

// The options kept as "1"/"0", by key; read as the number their text begins with.
struct OpzioneMagazzino {
    const char* chiave;
    // A pointer to the field, so that loading and saving go through the same table. A new option
    // needs just its field and one row in kOpzioniMagazzino.
    bool Impostazioni::*campo;
};
const OpzioneMagazzino kOpzioniMagazzino[] = {
    {"ArrotImporto", &Impostazioni::arrotImporto},
    {"DbCostoMedio", &Impostazioni::dbCostoMedio},
    {"BarcodeUnivoco", &Impostazioni::barcodeUnivoco},
    {"LottoDtScad", &Impostazioni::lottoDtScad},
    {"FornNonPrevisto", &Impostazioni::fornNonPrevisto},
    {"PrezziDaOrdine", &Impostazioni::prezziDaOrdine},
    {"PrezziIvatiOrdCli", &Impostazioni::prezziIvatiOrdCli},
    {"PropongoCostoDigitato", &Impostazioni::propongoCostoDigitato},
    {"MagObbligatorio", &Impostazioni::magObbligatorio},
};

// Looks at the first character only, after trimming: "1" is true, while "0", an empty value and a
// word such as "Si" are false, because text that is not a digit converts to 0.
bool spuntata(const QString& v) {
    return v.trimmed().left(1).toInt() != 0;
}

QString unoZero(bool si) {
    return si ? QStringLiteral("1") : QStringLiteral("0");
}

bool separatore(QChar c) {
    return c == u'/' || c == u'\\';
}

} // namespace

// Most values come from the settings file, and ivaTrimestrale comes from the ANNI row of the given
// year. Paths are returned as stored, without being resolved.
Impostazioni caricaImpostazioni(const QString& iniDitta, Mdb& db, int anno) {
    const platform::IniFile ini(iniDitta);
    auto leggi = [&](const char* k) { return ini.read(QStringLiteral("config"), QLatin1String(k)); };
    Impostazioni i;
    i.ragsoc1 = leggi("RagSoc1");
    i.ragsoc2 = leggi("RagSoc2");
    i.indirizzo = leggi("Indirizzo");
    i.localita = leggi("Localita");
    i.piva = leggi("Piva");
    i.codfisc = leggi("CodFisc");
    // Must stay in the same order as kOpzioni, since the two are matched by position.
    bool* opzioni[] = {&i.codficaCliFor, &i.invertoDA, &i.regAutoPagamentoSeparata};
    for (int k = 0; k < 3; ++k)
        *opzioni[k] = spuntata(leggi(kOpzioni[k]));
    for (const OpzioneMagazzino& o : kOpzioniMagazzino)
        i.*o.campo = spuntata(leggi(o.chiave));
    const QString decP = leggi("DecP").trimmed(), decQ = leggi("DecQ").trimmed();
    // The number of decimals is the length of the mask less one: "###" gives 2. An empty or
    // missing mask gives 4 for prices and 3 for quantities, both within the limits of
    // controllaDecimali.
    i.decP = decP.isEmpty() ? 4 : int(decP.size()) - 1;
    i.decQ = decQ.isEmpty() ? 3 : int(decQ.size()) - 1;
    i.listinoDdtSenzaPrezzi = leggi("ListinoDdtSenzaPrezzi");
    i.logoOrdini = leggi("LogoOrdini");
    i.directoryImm = leggi("DirectoryImm");
    i.directoryDoc = leggi("DirectoryDoc");
    auto rs =
        db.OpenRecordSet(QStringLiteral("SELECT IvaTrimestrale FROM ANNI WHERE Anno = ?"), QVariantList{anno}, true);
    // A year with no row in ANNI counts as not quarterly.
    i.ivaTrimestrale = !rs->Eof() && rs->value(QStringLiteral("IvaTrimestrale")).toBool();
    rs->mClose();
    return i;
}

// Either kind of separator is enough, wherever it stands; a bare file name such as logo.bmp has
// none.
bool percorsoCompleto(const QString& valore) {
    return valore.contains(u'\\') || valore.contains(u'/');
}

bool logoDocumentiConPercorso(Mdb& db) {
    if (!haColonna(db, QStringLiteral("TipiFattureCli"), QStringLiteral("Logo")))
        return false;
    // The separators are bound as parameters and searched with instr, so the backslash needs no
    // escaping. COUNT returns one row even for an empty table, which is why the value is read
    // without testing for the end.
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM TipiFattureCli WHERE instr(Logo, ?) > 0 OR "
                                              "instr(Logo, ?) > 0"),
                               QVariantList{QStringLiteral("\\"), QStringLiteral("/")}, true);
    const bool si = rs->value(QStringLiteral("n")).toInt() > 0;
    rs->mClose();
    return si;
}

// Prices take 2 to 4 decimals and quantities 0 to 4, ends included. Prices are tested first, so
// with both out of range only that message is returned.
QString controllaDecimali(int decP, int decQ) {
    if (decP < 2 || decP > 4)
        return QStringLiteral("decimali prezzi: inserire valore da 2 a 4");
    if (decQ < 0 || decQ > 4)
        return QStringLiteral("decimali quantità: inserire valore da 0 a 4");
    return {};
}

// Follows the style already in the path: "D:\Foto" gets a backslash, while "Immagini" gets a
// slash. An empty value stays empty, because a separator alone would mean the root folder.
QString conSeparatoreFinale(const QString& cartella) {
    if (cartella.isEmpty() || separatore(cartella.back()))
        return cartella;
    return cartella + (cartella.contains(u'\\') ? u'\\' : u'/');
}

// The company folder is taken off first and the separator added afterwards, so the separator goes
// on the final form of the path. The logo is a file and gets none.
void percorsiDaSalvare(Impostazioni& i, const Globale& ge) {
    i.logoOrdini = ge.ToglieDirDitta(i.logoOrdini);
    i.directoryImm = conSeparatoreFinale(ge.ToglieDirDitta(i.directoryImm));
    i.directoryDoc = conSeparatoreFinale(ge.ToglieDirDitta(i.directoryDoc));
}

// Adjusts `testo` in place and returns where browsing starts. "D:\Foto\" becomes "D:\Foto", "D:"
// becomes "D:\", and "D:\" stays because without its separator it would no longer mean the root of
// the drive. A lone "/" is kept by the length test, and an empty text starts from the company
// folder but remains empty.
QString inizioSfoglia(QString& testo, const QString& dirDitta) {
    if (testo.size() > 1 && separatore(testo.back()) && !testo.endsWith(QLatin1String(":\\")))
        testo.chop(1);
    if (testo.endsWith(u':'))
        testo += u'\\';
    return testo.isEmpty() ? dirDitta : testo;
}

// Changing the period discards that year's closings and page counts, which were made for the old
// one. It returns false when the settings file cannot be written, and passes on a failed commit as
// an exception.
bool cambiaPeriodoIva(const QString& iniDitta, Mdb& db, int anno, bool trimestrale) {
    platform::IniFile ini(iniDitta);
    const QString sezione = QStringLiteral("config"), chiave = QStringLiteral("RivaUnico") + QString::number(anno);
    // Whether the key was there is kept apart from its value, because a missing key and an empty
    // one may read alike, and undoing the change must remove the first and rewrite the second.
    const bool cera = ini.hasKey(sezione, chiave);
    const QString prima = ini.read(sezione, chiave);
    corvasto::ScopedTransaction tx(*db.engine());
    db.Execute(QStringLiteral("UPDATE ANNI SET IvaTrimestrale = ? WHERE Anno = ?"), {trimestrale ? 1 : 0, anno});
    for (const char* t : {"UltProtStRegIva", "ChiusureIva", "ChiusIva"})
        if (haColonna(db, QLatin1String(t), QStringLiteral("Anno")))
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE Anno = ?").arg(QLatin1String(t)), {anno});
    // This table is not kept by year: the credit of the row with Cod '01' is set to zero whichever
    // year is given.
    if (haColonna(db, QStringLiteral("CreditoIva"), QStringLiteral("CreditoIva")))
        db.Execute(QStringLiteral("UPDATE CreditoIva SET CreditoIva = 0 WHERE Cod = '01'"));
    if (haColonna(db, QStringLiteral("PagineRegistriIva"), QStringLiteral("Chiave")))
        db.Execute(QStringLiteral("DELETE FROM PagineRegistriIva WHERE Chiave = ?"), {chiave});
    // The register's page count goes with the period: written before the commit, so that a settings file that cannot
    // be written leaves the period as it was, and put back when the commit fails.
    if (!ini.write(sezione, chiave, QStringLiteral("0")))
        return false;
    try {
        tx.commit();
    } catch (...) {
        if (cera)
            ini.write(sezione, chiave, prima);
        else
            ini.removeKey(sezione, chiave);
        // Passed on after the settings file is put back, so the caller learns that the archive
        // kept the old period.
        throw;
    }
    return true;
}

// Goes on past a key that cannot be written and returns the keys that failed; an empty list means
// everything was saved. Keys written before or after a failure keep their new values.
// ivaTrimestrale is not among them, as it lives in ANNI and changes through cambiaPeriodoIva.
QStringList salvaImpostazioni(const QString& iniDitta, const Impostazioni& i) {
    platform::IniFile ini(iniDitta);
    QStringList falliti;
    // The masks are the reverse of what caricaImpostazioni reads: 2 decimals are saved as "###",
    // one character more than the number, so that 0 decimals still leaves a mask that is not
    // empty.
    const std::pair<const char*, QString> valori[] = {
        {"Piva", i.piva},
        {"CodFisc", i.codfisc},
        {"RagSoc1", i.ragsoc1},
        {"RagSoc2", i.ragsoc2},
        {"Indirizzo", i.indirizzo},
        {"Localita", i.localita},
        {"DecP", QString(i.decP + 1, u'#')},
        {"DecQ", QString(i.decQ + 1, u'#')},
        {"LogoOrdini", i.logoOrdini},
        {"DirectoryImm", i.directoryImm},
        {"DirectoryDoc", i.directoryDoc},
        {kOpzioni[0], unoZero(i.codficaCliFor)},
        {kOpzioni[1], unoZero(i.invertoDA)},
        {kOpzioni[2], unoZero(i.regAutoPagamentoSeparata)},
        {"ListinoDdtSenzaPrezzi", i.listinoDdtSenzaPrezzi},
    };
    for (const auto& [k, v] : valori)
        if (!ini.write(QStringLiteral("config"), QLatin1String(k), v))
            falliti << QLatin1String(k);
    for (const OpzioneMagazzino& o : kOpzioniMagazzino)
        if (!ini.write(QStringLiteral("config"), QLatin1String(o.chiave), unoZero(i.*o.campo)))
            falliti << QLatin1String(o.chiave);
    return falliti;
}

// Empties the look-up table and fills it again with the same statements used for a new company, so
// rows whose customer, supplier or account is gone disappear. The count is read before the commit
// and includes the new rows, since a transaction sees its own changes.
int ricostruisceContiClientiFornitori(Mdb& db) {
    corvasto::ScopedTransaction tx(*db.engine());
    db.Execute(QStringLiteral("DELETE FROM ContiClientiFornitori"));
    for (const char* sql : kRigheContiClientiFornitori)
        db.Execute(QString::fromLatin1(sql));
    auto conta = db.OpenRecordSet(QStringLiteral("select count(*) as n from ContiClientiFornitori"), true);
    const int n = conta->value(QStringLiteral("n")).toInt();
    conta->mClose();
    tx.commit();
    return n;
}

} // namespace company
