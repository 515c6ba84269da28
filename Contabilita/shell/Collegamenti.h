#pragma once
// The help documents and support addresses that the main window and the background window link to. The web site,
// the support e-mail and telephone are installation settings (Ini.ini, section Supporto); an empty one leaves its
// link without effect.

#include <QString>

class Globale;
class QLabel;
class QWidget;

namespace shell::Collegamenti {

QString Manuale(const Globale& ge);
QString GuidaRapida(const Globale& ge);
QString ManualeContabilita(const Globale& ge);
QString SitoWeb(const Globale& ge);
QString VideoCorso(const Globale& ge);
QString EmailAssistenza(const Globale& ge);
QString TelefonoAssistenza(const Globale& ge);

// A clickable label of a link; its linkActivated signal is the click.
QLabel* Etichetta(QWidget* parent, const char* nome, const QString& testo);

// Opens the target with the program the system associates with it; an empty target does nothing.
void Apre(Globale& ge, QWidget* owner, const QString& target);

// Asks, then opens the accounting manual.
void ApreManualeContabilita(Globale& ge, QWidget* owner);

} // namespace shell::Collegamenti
