/*
 * Runs a Python script over the parts of an .xlsx file and returns what it prints as a JSON
 * object. The script resolves shared strings and cell styles and keys the cells by reference, such
 * as B2; a cell not present in the XML of sheet1 has no entry. readXlsx starts the process, waits
 * for it and parses its output.
 */
#pragma once
// A workbook read back with Python's zipfile and XML parser, not with the library that wrote it.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace mpu_test {

// Every cell as {type, value, formula, bold, format}, the merged ranges and the sheet names, as JSON.
inline const char* const kReadXlsx = R"PY(
import json, sys, zipfile, xml.etree.ElementTree as ET
M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    shared = [''.join(t.text or '' for t in si.iter(M + 't'))
              for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall(M + 'si')]
styles = ET.fromstring(z.read('xl/styles.xml'))
bold = [f.find(M + 'b') is not None for f in styles.find(M + 'fonts').findall(M + 'font')]
formats = {n.get('numFmtId'): n.get('formatCode') for n in styles.iter(M + 'numFmt')}
xfs = styles.find(M + 'cellXfs').findall(M + 'xf')
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
cells = {}
for c in sheet.iter(M + 'c'):
    xf = xfs[int(c.get('s', '0'))]
    v = c.find(M + 'v')
    value = v.text if v is not None else None
    if c.get('t') == 's':
        value = shared[int(value)]
    cells[c.get('r')] = {'type': c.get('t', 'n'), 'value': value, 'formula': c.find(M + 'f') is not None,
                         'bold': bold[int(xf.get('fontId', '0'))],
                         'format': formats.get(xf.get('numFmtId'), xf.get('numFmtId'))}
print(json.dumps({'cells': cells, 'merges': [m.get('ref') for m in sheet.iter(M + 'mergeCell')],
                  'sheets': [s.get('name') for s in ET.fromstring(z.read('xl/workbook.xml')).iter(M + 'sheet')]}))
)PY";

inline QJsonObject readXlsx(const QString& path) {
    QProcess p;
    // With -c the script itself is the argument, and the path becomes sys.argv[1].
    p.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {"-c", kReadXlsx, path});
    p.waitForFinished(30000);
    // When Python is missing, fails or prints nothing, parsing gives an empty object and no error,
    // so callers see a workbook without cells.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace mpu_test
