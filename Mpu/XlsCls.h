#pragma once
// Export of report rows to a spreadsheet (.xlsx, opened for the user at the end) or, when no spreadsheet program is
// available, to a CSV file the user names. The caller writes the same calls either way: Apri, then ScriveCella for
// each cell and FineRiga for each row; destroying the exporter finishes the export.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class PrintHost;
class QFile;

class XlsCls {
public:
    enum class Modo { Foglio, Csv, Spento };

    // Foglio when the desktop has a program for spreadsheets, Csv otherwise.
    XlsCls();
    explicit XlsCls(Modo modo);
    ~XlsCls();
    XlsCls(const XlsCls&) = delete;
    XlsCls& operator=(const XlsCls&) = delete;

    // The file dialog of the CSV export: the chosen path, "" on cancel. `sFilter` holds description and pattern
    // pairs separated by NUL characters.
    QString OpenFileName(QString& sTitle, QString& sPath, QString& sFilter, long hWnd = 0);
    void FineRiga();
    void ScriveCella(long Colonna, const QVariant& Valore, bool Bold = false, bool Espande = false);
    void Apri(PrintHost& Ge);

    Modo modo() const { return modo_; }

    // How the finished workbook is shown to the user; tests replace it. Empty restores the desktop's own opener.
    static void setOpenerForTests(std::function<void(const QString& path)> opener);
    // Whether the desktop has a spreadsheet program; tests replace it. Empty restores the real check.
    static void setSpreadsheetCheckForTests(std::function<bool()> check);

private:
    struct Foglio;
    void finish();
    void writeCsvRow();

    Modo modo_;
    long RigaCorrente = 1;
    QStringList RigaCsv;
    bool rigaAperta_ = false; // cells written to the sheet's current row since the last FineRiga
    std::unique_ptr<QFile> csv_;
    std::unique_ptr<Foglio> foglio_;
};
