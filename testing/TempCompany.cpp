#include "testing/TempCompany.h"
#include "testing/BuildPaths.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Settings.h"
#include "schema/Revision.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

void copyTemplate(const QString& database, const QString& to) {
    const QString from = TempCompany::templatePath(database);
    if (!QFile::exists(from))
        fail("missing template " + from);
    if (!QFile::copy(from, to))
        fail("cannot copy " + from + " to " + to);
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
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
    // Held as the program holds it, so that tests meet what lies in it as users do.
    platform::holdFolder(workDir());
}

TempCompany::~TempCompany() {
    platform::releaseFolder(workDir());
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

QString TempCompany::structureRevision() {
    return QString::fromLatin1(schema::StructureRevision);
}

QString TempCompany::templatePath(const QString& database) {
    return testing_support::inBuild(SUITE_TEMPLATE_DIR) + '/' + database + QStringLiteral(".mdb");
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
    writeIni(ini, QStringLiteral("Ver"), QStringLiteral("RevisioneStruttura"), structureRevision());
    writeIni(ini, QStringLiteral("Tempo"), QStringLiteral("Secondi"), QStringLiteral("0"));

    copyTemplate(QStringLiteral("Lic"), helpDbPath());
    copyTemplate(QStringLiteral("Cont32"), accountingDbPath());
    copyTemplate(QStringLiteral("Scad32"), dueDateDbPath());

    MEngine engine;
    if (options_.withYear) {
        try {
            auto db = engine.OpenDatabaseKey(accountingDbPath(), {});
            db->Execute(QStringLiteral("INSERT INTO ANNI (Anno, Euro, Ver, IvaTrimestrale) VALUES (?, 1, ?, 0)"),
                        {options_.year, archiveVersion()});
            db->mClose();
        } catch (const corvasto::DbError& e) {
            fail(QStringLiteral("cannot add the year to %1: %2 %3")
                     .arg(accountingDbPath(), QString::number(e.number()), e.description()));
        }
    }
    if (!options_.password.isEmpty())
        for (const QString& path : {accountingDbPath(), dueDateDbPath()})
            if (!engine.SettaPwD(path, {}, options_.password))
                fail("cannot give the key to " + path);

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
