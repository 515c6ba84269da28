#include "Mpu/XlsCls.h"

#include "Mpu/PrintHost.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

#include <map>
#include <stdexcept>

namespace {

using platform::dialogs;

// The most characters a spreadsheet cell holds.
constexpr int kMaxCellText = 32767;

std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> f;
    return f;
}

std::function<bool()>& spreadsheetCheck() {
    static std::function<bool()> f;
    return f;
}

bool desktopHasSpreadsheetProgram() {
    if (spreadsheetCheck())
        return spreadsheetCheck()();
    QProcess p;
    p.start(QStringLiteral("xdg-mime"),
            {QStringLiteral("query"), QStringLiteral("default"),
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !p.readAllStandardOutput().trimmed().isEmpty();
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isWhole(const QVariant& v) {
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// A value as the user's regional settings write it: decimal separator of the locale, no thousands separators,
// dates in the short form with a four-digit year.
QString regionalText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    switch (v.typeId()) {
    case QMetaType::QDate:
        return locale.toString(v.toDate(), dateFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString date = locale.toString(dt.date(), dateFormat);
        return dt.time() == QTime(0, 0) ? date : date + ' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Vero") : QStringLiteral("Falso");
    default:
        break;
    }
    if (isWhole(v))
        return locale.toString(v.toLongLong());
    if (isNumber(v))
        return locale.toString(v.toDouble(), 'g', 15);
    return v.toString();
}

// A text a spreadsheet would take for a formula: it begins with "=", "+", "-" or "@" and is not a plain number.
bool looksLikeFormula(const QString& text) {
    if (text.isEmpty() || !QStringLiteral("=+-@").contains(text.front()))
        return false;
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9][0-9.,]*$"));
    return !number.match(text).hasMatch();
}

// RFC 4180, with ";" as the separator: a value holding the separator, a quote or a line break is quoted. A text
// that would open as a formula gets a leading apostrophe, quoted, so that it shows as the text it is.
QString csvField(const QString& text, bool isText) {
    if (isText && looksLikeFormula(text))
        return QStringLiteral("\"'") + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
    if (!text.contains(';') && !text.contains('"') && !text.contains('\r') && !text.contains('\n'))
        return text;
    QString quoted = text;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// "desc\0pattern\0desc\0pattern" as a Qt filter; patterns match in either case, as they do on Windows.
QString qtFilter(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(QChar(0), Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << p.trimmed();
            if (p.trimmed().toLower() != p.trimmed())
                patterns << p.trimmed().toLower();
        }
        QString description = parts[i];
        const int paren = description.indexOf('(');
        if (paren > 0)
            description = description.left(paren).trimmed();
        filters << description + QStringLiteral(" (") + patterns.join(' ') + ')';
    }
    return filters.join(QStringLiteral(";;"));
}

[[noreturn]] void failSheet(lxw_error error, const QString& what) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))).toStdString());
}

} // namespace

struct XlsCls::Foglio {
    QString path;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    lxw_format* date = nullptr;
    lxw_format* boldDate = nullptr;
    lxw_format* dateTime = nullptr;
    lxw_format* boldDateTime = nullptr;
    std::map<int, int> widths; // column → widest text, in characters

    Foglio() {
        QTemporaryFile reserve(platform::privateTempDir() + QStringLiteral("/Esportazione-XXXXXX.xlsx"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw std::runtime_error(
                QStringLiteral("impossibile creare il foglio: %1").arg(reserve.errorString()).toStdString());
        path = reserve.fileName();
        workbook = workbook_new(QFile::encodeName(path).constData());
        if (!workbook)
            throw std::runtime_error(QStringLiteral("impossibile creare il foglio %1").arg(path).toStdString());
        sheet = workbook_add_worksheet(workbook, "Foglio1");
        bold = workbook_add_format(workbook);
        format_set_bold(bold);
        date = workbook_add_format(workbook);
        format_set_num_format(date, "dd/mm/yyyy");
        boldDate = workbook_add_format(workbook);
        format_set_num_format(boldDate, "dd/mm/yyyy");
        format_set_bold(boldDate);
        dateTime = workbook_add_format(workbook);
        format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
        boldDateTime = workbook_add_format(workbook);
        format_set_num_format(boldDateTime, "dd/mm/yyyy hh:mm:ss");
        format_set_bold(boldDateTime);
    }

    ~Foglio() {
        if (workbook)
            workbook_close(workbook);
    }

    // Texts go in as texts, whatever they begin with: a value is never read as a formula.
    void write(lxw_row_t row, lxw_col_t col, const QVariant& v, bool isBold) {
        lxw_error error = LXW_NO_ERROR;
        int width = 0;
        if (!v.isValid() || v.isNull()) {
            if (isBold)
                error = worksheet_write_blank(sheet, row, col, bold);
        } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            lxw_datetime when{dt.date().year(), dt.date().month(),  dt.date().day(),
                              dt.time().hour(), dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
            const bool withTime = dt.time() != QTime(0, 0);
            lxw_format* format = withTime ? (isBold ? boldDateTime : dateTime) : (isBold ? boldDate : date);
            error = worksheet_write_datetime(sheet, row, col, &when, format);
            width = withTime ? 19 : 10;
        } else if (v.typeId() == QMetaType::Bool) {
            error = worksheet_write_boolean(sheet, row, col, v.toBool(), isBold ? bold : nullptr);
            width = 6;
        } else if (isNumber(v)) {
            error = worksheet_write_number(sheet, row, col, v.toDouble(), isBold ? bold : nullptr);
            width = QString::number(v.toDouble(), 'g', 15).size();
        } else {
            const QString text = v.toString().left(kMaxCellText);
            error = worksheet_write_string(sheet, row, col, text.toUtf8().constData(), isBold ? bold : nullptr);
            for (const QString& line : text.split('\n'))
                width = std::max(width, int(line.size()));
        }
        if (error != LXW_NO_ERROR)
            failSheet(error, QStringLiteral("cella %1,%2").arg(row + 1).arg(col + 1));
        widths[col] = std::max(widths[col], width);
    }
};

void XlsCls::setOpenerForTests(std::function<void(const QString&)> f) {
    opener() = std::move(f);
}

void XlsCls::setSpreadsheetCheckForTests(std::function<bool()> check) {
    spreadsheetCheck() = std::move(check);
}

XlsCls::XlsCls() : XlsCls(desktopHasSpreadsheetProgram() ? Modo::Foglio : Modo::Csv) {}

XlsCls::XlsCls(Modo modo) : modo_(modo) {
    if (modo_ == Modo::Foglio)
        foglio_ = std::make_unique<Foglio>();
}

XlsCls::~XlsCls() {
    finish();
}

QString XlsCls::OpenFileName(QString& sTitle, QString& sPath, QString& sFilter, long) {
    for (;;) {
        // A save dialog: the user types the name of a file that need not exist yet. Replacing one is asked below,
        // once the extension is known.
        const std::optional<QString> chosen =
            dialogs().saveFile(platform::FileRequest{sTitle, sPath, QString(), qtFilter(sFilter), false});
        if (!chosen)
            return QString();
        QString name = chosen->section(QChar(0), 0, 0).trimmed();
        if (!name.toUpper().contains(QStringLiteral(".CSV")))
            name += QStringLiteral(".CSV");
        const QFileInfo existing(name);
        if (!existing.exists() || existing.size() == 0)
            return name;
        if (dialogs().message(QStringLiteral("Il file ") + name + QStringLiteral(" esiste già : sostituisco"), sTitle,
                              platform::Buttons::YesNo, platform::Icon::None, 1) == platform::Answer::Yes)
            return name;
    }
}

void XlsCls::Apri(PrintHost& Ge) {
    if (modo_ != Modo::Csv)
        return;
    QString title = QStringLiteral("Esporta su file CSV");
    QString folder = Ge.GetDirDocumenti();
    QString filter = QStringLiteral("CSV Files (*.CSV)") + QChar(0) + QStringLiteral("*.CSV");
    const QString file = OpenFileName(title, folder, filter, 0);
    if (file.isEmpty()) {
        modo_ = Modo::Spento;
        return;
    }
    auto out = std::make_unique<QFile>(file);
    if (!out->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(file, out->errorString()).toStdString());
    csv_ = std::move(out);
}

void XlsCls::ScriveCella(long Colonna, const QVariant& Valore, bool Bold, bool Espande) {
    const long column = std::max(1L, Espande ? Colonna : Colonna + 1);
    // The warning stays for callers that lay out more columns than the export used to hold; the value still goes
    // into its own column instead of overwriting column A.
    if (column > 80)
        dialogs().message(QStringLiteral("troppe colonne"));
    switch (modo_) {
    case Modo::Spento:
        return;
    case Modo::Csv: {
        // Each value keeps its column: cells a row skips stay empty fields, so the columns line up as in the sheet.
        const qsizetype index = Espande ? 0 : std::max(1L, Colonna) - 1;
        while (RigaCsv.size() <= index)
            RigaCsv << QString();
        RigaCsv[index] = csvField(regionalText(Valore), Valore.metaType().id() == QMetaType::QString);
        return;
    }
    case Modo::Foglio:
        break;
    }
    const auto row = lxw_row_t(RigaCorrente - 1);
    rigaAperta_ = true;
    if (Espande) {
        if (Colonna != 1)
            dialogs().message(QStringLiteral("colonna espansa diversa"));
        const lxw_error error =
            worksheet_merge_range(foglio_->sheet, row, 0, row, 25, "", Bold ? foglio_->bold : nullptr);
        if (error != LXW_NO_ERROR)
            failSheet(error, QStringLiteral("riga %1").arg(RigaCorrente));
        const int kept = foglio_->widths[0];
        foglio_->write(row, lxw_col_t(column - 1), Valore, Bold);
        foglio_->widths[0] = kept; // the text spans 26 columns: it must not widen the first one
        return;
    }
    foglio_->write(row, lxw_col_t(column - 1), Valore, Bold);
}

void XlsCls::FineRiga() {
    if (modo_ != Modo::Csv) {
        ++RigaCorrente;
        rigaAperta_ = false;
        return;
    }
    writeCsvRow();
}

void XlsCls::writeCsvRow() {
    if (!csv_)
        throw std::logic_error("XlsCls: FineRiga prima di Apri");
    const QByteArray line = platform::toWindows1252(RigaCsv.join(';') + QStringLiteral("\r\n"));
    RigaCsv.clear();
    if (csv_->write(line) != line.size())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(csv_->fileName(), csv_->errorString()).toStdString());
}

void XlsCls::finish() {
    switch (modo_) {
    case Modo::Spento:
        return;
    case Modo::Csv: {
        if (!csv_)
            return;
        QString failure;
        try {
            // A last row the caller did not end is written, not dropped.
            if (!RigaCsv.isEmpty())
                writeCsvRow();
            if (!csv_->flush())
                failure = csv_->errorString();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        csv_->close();
        if (!failure.isEmpty())
            dialogs().message(QStringLiteral("Esportazione non completata: ") + failure,
                              QStringLiteral("esportazione csv"));
        else
            dialogs().message(QStringLiteral("Esportazione completata"), QStringLiteral("esportazione csv"));
        return;
    }
    case Modo::Foglio:
        break;
    }
    Foglio& f = *foglio_;
    // The closing blank goes below the last row; a row the caller did not end keeps its cells.
    worksheet_write_string(f.sheet, lxw_row_t(rigaAperta_ ? RigaCorrente : RigaCorrente - 1), 0, " ", nullptr);
    for (const auto& [col, chars] : f.widths) {
        if (chars > 0)
            worksheet_set_column(f.sheet, lxw_col_t(col), lxw_col_t(col), std::min(chars * 1.1 + 2, 100.0), nullptr);
    }
    worksheet_set_selection(f.sheet, 0, 0, 0, 0);
    const lxw_error error = workbook_close(f.workbook);
    f.workbook = nullptr;
    if (error != LXW_NO_ERROR) {
        dialogs().message(QStringLiteral("Esportazione non completata: ") + QString::fromUtf8(lxw_strerror(error)));
        return;
    }
    if (opener())
        opener()(f.path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(f.path));
}
