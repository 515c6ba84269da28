#pragma once
// The page frame the situation prints share on their layout templates: the running line, the page counter, the page
// top repeated after each break, and texts of several lines printed one under the other.

#include "platform/Money.h"

#include <QString>
#include <QVariant>
#include <functional>

class Globale;
class Mpu;

namespace status {

// An amount as a template field formats it, and as a spreadsheet cell takes it.
inline QVariant soldi(Money m) {
    return QVariant::fromValue(m);
}
inline QVariant cifra(Money m) {
    return m.toDouble();
}

class CorniceStampa {
public:
    // `passoRighe`: the fraction of the template's line spacing between the lines of one text. `testata` prints the
    // print's own heading fields after the page number, frames, company, year and date of print.
    CorniceStampa(Globale& ge, Mpu& job, double passoRighe, std::function<void()> testata);

    // Reads the template `nome` of the Ini folder into the confirmed job, opens it and prints the first page top;
    // false, with nothing printed, when the template is missing or unreadable.
    bool apri(const QString& nome, const QString& indicePdf);
    void intestazione();
    // Before a line: when it would pass the rows' area, "segue su pagina successiva", a new page and its top.
    void finePagina();
    void nuovaPagina();
    // A field at the running line; the first field of a print, at line 0, takes its place from the template.
    void campo(const char* nome, const QVariant& valore, const QString& maschera = {});
    void campo(const char* nome, const QString& valore) { campo(nome, QVariant(valore)); }
    // The running line stays on the text's last line.
    void multiriga(const char* nome, const QString& testo);
    // Down `righe` rows, and at least a line of the font last printed.
    void avanza(double righe);
    // A rule across the page midway between the line above and the running line, in the font last printed.
    void linea(double da, double a, double spessore);

    Mpu& job() { return job_; }

private:
    Globale& ge_;
    Mpu& job_;
    double passoRighe_;
    std::function<void()> testata_;
    double y_ = 0;
    int pagina_ = 0;
};

} // namespace status
