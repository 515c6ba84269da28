#pragma once
// Shared procedures of the business windows: the openers of the modal look-up windows (accounts, jobs, products,
// customers, suppliers), which hand the picked code back to the calling field, and the switches of the due-date
// menu entries.

#include <QString>
#include <QVariant>
#include <functional>

class Globale;
class QDialog;
class QWidget;

namespace FATT {

// The hand-shake with the look-up window: the calling field's value in, the picked code out (empty: nothing
// picked); VisConFiltro asks the window to filter its list by the value.
extern QVariant ValoreRitornoVis;
extern bool VisConFiltro;

// The look-up windows are made on demand and shown modally; a window class registers its maker here.
using FabbricaRicerca = std::function<QDialog*(QWidget* parent)>;
void RegistraRicerca(const QString& nome, FabbricaRicerca fabbrica);
void RimuoveRicerca(const QString& nome);

// `campo` is the calling field: its value is its user property.
void ApreVisPdc(QWidget* campo, bool soloContiP);
void ApreVisComm(QWidget* campo, const QString& clienteFiltro);
void ApreVisCodiciRiga(QWidget* campo, bool conFiltro);
void ApreVisClienti(QWidget* campo, bool conFiltro);
void ApreVisFornitori(QWidget* campo, bool conFiltro);

// The seven due-date entries of the main menu, disabled while any window working on due dates is open. Calls
// nest: the entries come back, in the state they had before the first of those windows opened, only when the
// last one closes.
void DisabilitaMenuScadenzario(Globale& ge);
void AbilitaMenuScadenzario(Globale& ge);

} // namespace FATT
