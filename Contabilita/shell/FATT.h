#pragma once
// Shared procedures of the business windows: the openers of the modal look-up windows (accounts, jobs, products,
// customers, suppliers), which hand the picked code back to the calling field, and the switches of the due-date
// menu entries.

#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>

class Globale;
class QWidget;

namespace FATT {

// What a look-up window is given: the calling field's value, and whether to filter its list by it.
struct RichiestaVis {
    QVariant valore;
    bool conFiltro = false;
};

// A look-up window of the program, shown modally: after it closes, Scelto gives the code picked (empty: nothing
// picked).
class FinestraVis : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    virtual QVariant Scelto() const = 0;
};

// The look-up windows are made on demand and shown modally; a window class registers its maker here.
using FabbricaRicerca = std::function<FinestraVis*(QWidget* parent, const RichiestaVis& richiesta)>;
void RegistraRicerca(const QString& nome, FabbricaRicerca fabbrica);
void RimuoveRicerca(const QString& nome);

// `campo` is the calling field: its value is its user property. The code picked becomes the field's value and is
// given back too (empty when nothing was picked or no such window is in the program).
QVariant ApreVisPdc(QWidget* campo, bool soloContiP);
QVariant ApreVisComm(QWidget* campo, const QString& clienteFiltro);
QVariant ApreVisCodiciRiga(QWidget* campo, bool conFiltro);
QVariant ApreVisClienti(QWidget* campo, bool conFiltro);
QVariant ApreVisFornitori(QWidget* campo, bool conFiltro);

// The seven due-date entries of the main menu, disabled while any window working on due dates is open. Calls
// nest: the entries come back, in the state they had before the first of those windows opened, only when the
// last one closes.
void DisabilitaMenuScadenzario(Globale& ge);
void AbilitaMenuScadenzario(Globale& ge);

} // namespace FATT
