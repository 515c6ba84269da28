#include "testing/TempCompany.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <stdexcept>

namespace testing_support {

namespace {

const QString SettingsApp = QStringLiteral("Vorelta");

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(("TempCompany: " + what).toStdString());
}

void makeDir(const QString& path) {
    if (!QDir().mkpath(path))
        fail("cannot create " + path);
}

void writeIni(platform::IniFile& ini, const QString& section, const QString& key, const QString& value) {
    if (!ini.write(section, key, value))
        fail("cannot write " + ini.path());
}

// One connection of the fixture's own seeding; closed on every path out.
class Connection {
public:
    // `allowNew`: attached databases may be created (they take the connection's open flags).
    explicit Connection(const QString& path, bool allowNew = false) : path_(path) {
        if (!QFile::exists(path))
            fail("missing database " + path);
        const int flags = SQLITE_OPEN_READWRITE | (allowNew ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK)
            fail(error("open"));
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with its text values bound in order, stepping it to the end. Returns the first column of
    // the last row, if any.
    QString run(const char* sql, const QStringList& values = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            fail(error(sql));
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values[i].toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
        }
        QString last;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (sqlite3_column_count(st) > 0)
                last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail(error(sql));
        return last;
    }

private:
    QString error(const char* what) const {
        return QStringLiteral("%1 on %2: %3")
            .arg(QString::fromUtf8(what), path_, QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    QString path_;
    sqlite3* db_ = nullptr;
};

void copyTemplate(const QString& database, const QString& to) {
    const QString from = TempCompany::templatePath(database);
    if (!QFile::exists(from))
        fail("missing template " + from);
    if (!QFile::copy(from, to))
        fail("cannot copy " + from + " to " + to);
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Gives a plain database the key: a plain file cannot be rekeyed in place, so its content is exported into a new
// keyed file that then takes its place. The archive version (user_version) is not exported and is carried over.
void encrypt(const QString& path, const QString& key) {
    const QString keyed = path + QStringLiteral(".keyed");
    QFile::remove(keyed);
    {
        Connection db(path, true);
        const QString version = db.run("PRAGMA user_version");
        db.run("ATTACH DATABASE ? AS keyed KEY ?", {keyed, key});
        db.run("SELECT sqlcipher_export('keyed')");
        db.run(QStringLiteral("PRAGMA keyed.user_version = %1").arg(version.toInt()).toUtf8().constData());
        db.run("DETACH DATABASE keyed");
    }
    if (!QFile::remove(path) || !QFile::rename(keyed, path))
        fail("cannot replace " + path + " with its keyed copy");
}

} // namespace

TempCompany::TempCompany() : TempCompany(Options{}) {}

TempCompany::TempCompany(Options options) : options_(std::move(options)), root_(std::make_unique<QTemporaryDir>()) {
    if (!root_->isValid())
        fail("cannot create a temporary folder");
    if (options_.year == 0)
        options_.year = QDate::currentDate().year();
    build();
    pointProgramAtFolder();
}

TempCompany::~TempCompany() {
    if (overridesSet_) {
        platform::Settings::setStoreFileForTests({});
        platform::setConfigDirForTests({});
        platform::setPrivateTempDirForTests({});
    }
}

QString TempCompany::workDir() const {
    return root_->filePath(QStringLiteral("W"));
}
QString TempCompany::programIniDir() const {
    return workDir() + QStringLiteral("/Contabilita");
}
QString TempCompany::iniDir() const {
    return programIniDir() + QStringLiteral("/Ini");
}
QString TempCompany::installationIniPath() const {
    return iniDir() + QStringLiteral("/Ini.ini");
}
QString TempCompany::helpDbPath() const {
    return iniDir() + QStringLiteral("/Lic.mdb");
}
QString TempCompany::usersDir() const {
    return workDir() + QStringLiteral("/Utenti");
}
QString TempCompany::companyIniPath() const {
    return programIniDir() + '/' + options_.name + QStringLiteral(".ini");
}
QString TempCompany::defaultCompanyFilePath() const {
    return programIniDir() + QStringLiteral("/DittaDefault.txt");
}
QString TempCompany::companyDir() const {
    return workDir() + '/' + options_.name;
}
QString TempCompany::accountingDbPath() const {
    return companyDir() + QStringLiteral("/Cont32.mdb");
}
QString TempCompany::dueDateDbPath() const {
    return companyDir() + QStringLiteral("/Scad32.mdb");
}
QString TempCompany::settingsFilePath() const {
    return root_->filePath(QStringLiteral("settings.ini"));
}
QString TempCompany::configDir() const {
    return root_->filePath(QStringLiteral("config"));
}
QString TempCompany::privateTempDir() const {
    return root_->filePath(QStringLiteral("private"));
}

QString TempCompany::templatePath(const QString& database) {
    return QStringLiteral(SUITE_TEMPLATE_DIR) + '/' + database + QStringLiteral(".mdb");
}

void TempCompany::build() {
    const QString& n = options_.name;
    if (n.isEmpty() || n.contains('/') || n.contains('\\') || n == QStringLiteral(".") || n == QStringLiteral(".."))
        fail("bad company name " + n);

    for (const QString& dir : {iniDir(), usersDir(), companyDir(), companyDir() + QStringLiteral("/Immagini"),
                               companyDir() + QStringLiteral("/Documenti"), configDir(), privateTempDir()})
        makeDir(dir);
    QFile::setPermissions(privateTempDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    platform::IniFile ini(installationIniPath());
    writeIni(ini, QStringLiteral("Ver"), QStringLiteral("AggiornamentoContabilita"), archiveVersion());
    writeIni(ini, QStringLiteral("Tempo"), QStringLiteral("Secondi"), QStringLiteral("0"));

    copyTemplate(QStringLiteral("Lic"), helpDbPath());
    copyTemplate(QStringLiteral("Cont32"), accountingDbPath());
    copyTemplate(QStringLiteral("Scad32"), dueDateDbPath());

    if (options_.withYear) {
        Connection db(accountingDbPath());
        db.run("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (?, 1, ?, 0)",
               {QString::number(options_.year), archiveVersion()});
    }
    if (!options_.password.isEmpty()) {
        encrypt(accountingDbPath(), options_.password);
        encrypt(dueDateDbPath(), options_.password);
    }

    // The company INI file as a new company gets it.
    platform::IniFile company(companyIniPath());
    const QString archivi = QStringLiteral("Archivi");
    const QString config = QStringLiteral("Config");
    writeIni(company, archivi, QStringLiteral("Contabilita"), QStringLiteral("Cont32.Mdb"));
    writeIni(company, archivi, QStringLiteral("Scadenzario"), QStringLiteral("Scad32.Mdb"));
    writeIni(company, config, QStringLiteral("RegAutoIntraCee"), QStringLiteral("Si"));
    writeIni(company, config, QStringLiteral("RegAutoBolleDoganali"), QStringLiteral("Si"));
    writeIni(company, config, QStringLiteral("RagSoc1"), n);
    for (const char* key : {"RagSoc2", "Indirizzo", "Localita", "Piva", "CodFisc"})
        writeIni(company, config, QString::fromLatin1(key), {});
    writeIni(company, config, QStringLiteral("DecP"), QStringLiteral("###"));
    writeIni(company, config, QStringLiteral("DecQ"), QStringLiteral("####"));
    writeIni(company, config, QStringLiteral("CodficaCliFor"), QStringLiteral("1"));
    // Carried over from the company it was made from; empty here, so readers take their defaults.
    for (const char* key : {"CausalePagScad1C",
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
                            "RegistrazioneContabileErario"})
        writeIni(company, config, QString::fromLatin1(key), {});
    writeIni(company, config, QStringLiteral("DirectoryImm"), QStringLiteral("Immagini"));
    writeIni(company, config, QStringLiteral("DirectoryDoc"), QStringLiteral("Documenti"));

    QFile def(defaultCompanyFilePath());
    if (!def.open(QIODevice::WriteOnly) || def.write((n + QStringLiteral(".ini\r\n")).toUtf8()) < 0)
        fail("cannot write " + def.fileName());
}

void TempCompany::pointProgramAtFolder() {
    overridesSet_ = true;
    platform::Settings::setStoreFileForTests(settingsFilePath());
    platform::setConfigDirForTests(configDir());
    platform::setPrivateTempDirForTests(privateTempDir());
    platform::Settings::save(SettingsApp, QStringLiteral("INI"), QStringLiteral("dirtxt"), workDir());
}

} // namespace testing_support
