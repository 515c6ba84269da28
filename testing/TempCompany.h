#pragma once
// A complete working folder with one company, made from the template databases inside a temporary folder, and the
// program pointed at it: settings store, registered data folder, configuration folder and private temporary folder
// all lie inside the temporary folder until the fixture is destroyed.
//
// Layout (W the data folder, N the company):
//   W/Contabilita/Ini/Ini.ini, W/Contabilita/Ini/Lic.mdb   installation settings and help database
//   W/Contabilita/N.ini, W/Contabilita/DittaDefault.txt     company INI file and default company
//   W/N/Cont32.mdb, W/N/Scad32.mdb, W/N/Immagini, W/N/Documenti
//   W/Utenti                                                 user-rights files
//
// Construction failures throw std::runtime_error, so a test never runs on a half-made folder.

#include <QString>
#include <memory>

class QTemporaryDir;

namespace testing_support {

class TempCompany {
public:
    struct Options {
        QString name = QStringLiteral("Prova");
        // Key of the company's two databases; empty leaves them plain.
        QString password;
        // Adds the row of `year` (in euro) to ANNI; false leaves ANNI empty.
        bool withYear = true;
        int year = 0; // 0: the current calendar year

        Options& named(QString n) {
            name = std::move(n);
            return *this;
        }
        Options& keyed(QString key) {
            password = std::move(key);
            return *this;
        }
        Options& withoutYear() {
            withYear = false;
            return *this;
        }
        Options& inYear(int y) {
            year = y;
            return *this;
        }
    };

    TempCompany();
    explicit TempCompany(Options options);
    ~TempCompany();
    TempCompany(const TempCompany&) = delete;
    TempCompany& operator=(const TempCompany&) = delete;

    const QString& name() const { return options_.name; }
    const QString& password() const { return options_.password; }
    int year() const { return options_.year; }

    QString workDir() const;                // W, the registered data folder
    QString programIniDir() const;          // W/Contabilita, folder of the company INI files
    QString iniDir() const;                 // W/Contabilita/Ini
    QString installationIniPath() const;    // W/Contabilita/Ini/Ini.ini
    QString helpDbPath() const;             // W/Contabilita/Ini/Lic.mdb
    QString usersDir() const;               // W/Utenti
    QString companyIniPath() const;         // W/Contabilita/N.ini
    QString defaultCompanyFilePath() const; // W/Contabilita/DittaDefault.txt
    QString companyDir() const;             // W/N
    QString accountingDbPath() const;       // W/N/Cont32.mdb
    QString dueDateDbPath() const;          // W/N/Scad32.mdb
    QString settingsFilePath() const;       // the settings store in use
    QString configDir() const;              // stands for the user's configuration folder
    QString privateTempDir() const;         // stands for the private temporary folder

    // The template of a database, by base name: templatePath("Cont32") is ".../Cont32.mdb".
    static QString templatePath(const QString& database);

    // The archive version the working folder is written at.
    static QString archiveVersion() { return QStringLiteral("049.2"); }
    // The structure revision of this build's templates, recorded beside the version.
    static QString structureRevision();

private:
    void build();
    void pointProgramAtFolder();

    Options options_;
    std::unique_ptr<QTemporaryDir> root_;
    bool overridesSet_ = false;
};

} // namespace testing_support
