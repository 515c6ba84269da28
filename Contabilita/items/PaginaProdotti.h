#pragma once
// The product prints on the movement templates (KjXProd.mod and its kin): the running row, the page counter, the
// page top each new page repeats, and descriptions of several lines that may cross a page. Unlike the situation
// prints' frame, the top carries no year of its own and a missing template is reported by the print engine.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Globale;
class Mpu;

namespace items {

class PaginaProdotti {
public:
    // `testata` prints the print's own heading fields, after the page number and the frames.
    PaginaProdotti(Mpu& st, std::function<void()> testata) : st_(st), testata_(std::move(testata)) {}

    // Reads the template `modello` of the Ini folder, opens the job under the outline entry `indicePdf` and prints
    // the first page top; false, with nothing printed, when the template cannot be read (the engine has said so).
    bool apri(Globale& ge, const QString& modello, const QString& indicePdf);
    void intestazione();
    // Before a line: when it would pass the rows' area, "segue su pagina successiva", a new page and its top.
    void controllaPagina();
    // The first line at the running row, each further one a line of the description's font lower.
    void descrizione(const QStringList& linee);
    // A field at the template's own place, as the page top prints them.
    void campoFisso(const char* nome, const QString& valore);
    // A field on the running row; before the first row (at 0) at the template's own place.
    void campo(const char* nome, const QString& valore);
    void cifra(const char* nome, const QVariant& valore, const QString& maschera);
    void avanza();

private:
    Mpu& st_;
    std::function<void()> testata_;
    int pagina_ = 0;
    double y_ = 0;
};

} // namespace items
