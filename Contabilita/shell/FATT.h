#pragma once
// Shared procedures of the business windows: the openers of the modal look-up windows (accounts, jobs, products,
// customers, suppliers), which hand the picked code back to the calling field, and the switches of the due-date
// menu entries.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Globale;
class QAction;
class QWidget;

namespace shell::FATT {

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

// The look-up windows are made on demand and shown modally; a window class registers its maker by name in the
// program's one registry of windows (Globale::RegistraForm), beside the child windows. Only the openers below make
// one: opened by name any other way, a look-up is not made.
using FabbricaRicerca = std::function<FinestraVis*(QWidget* parent, const RichiestaVis& richiesta)>;
void RegistraRicerca(Globale& ge, const QString& nome, FabbricaRicerca fabbrica);

// `campo` is the calling field: its value is its user property. The code picked becomes the field's value and is
// given back too (empty when nothing was picked or no such window is in the program).
QVariant ApreVisPdc(Globale& ge, QWidget* campo, bool soloContiP);
QVariant ApreVisComm(Globale& ge, QWidget* campo, const QString& clienteFiltro);
QVariant ApreVisCodiciRiga(Globale& ge, QWidget* campo, bool conFiltro);
QVariant ApreVisClienti(Globale& ge, QWidget* campo, bool conFiltro);
QVariant ApreVisFornitori(Globale& ge, QWidget* campo, bool conFiltro);

// Main-menu entries, by name, disabled while a window is open. Calls nest per entry: an entry comes back, in the
// state it had before the first call, only when the last window holding it closes.
void DisabilitaVoci(Globale& ge, const QStringList& nomi);
void AbilitaVoci(Globale& ge, const QStringList& nomi);
// True while an open window keeps the entry disabled through the switches above.
bool VoceBloccata(const QAction* voce);

// The due-date entries of the main menu, disabled while any window working on due dates is open.
void DisabilitaMenuScadenzario(Globale& ge);
void AbilitaMenuScadenzario(Globale& ge);
// Sales invoicing and VAT registration ("ApreFattureCli", "ApreFatture"), closed while the due-date archive or the
// advances window is open.
void DisabilitaMenuFatture(Globale& ge);
void AbilitaMenuFatture(Globale& ge);

} // namespace shell::FATT
