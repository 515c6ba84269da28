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

// Opens a document of the program with the program the system associates with it, or says it is missing.
void Apre(Globale& ge, QWidget* owner, const QString& target);

// True for an address of the section Supporto that a link may open: a web page (http or https with a host; "www."
// taken as the web, as the desktop takes it) or a new e-mail (mailto, with no more than a subject, a body and copies).
// Anyone who can write the shared Ini.ini could put there a local file or another scheme, which a click would run.
bool IndirizzoAmmesso(const QString& indirizzo);
// Opens such an address; an empty one, or one of another kind, is told and left alone.
void ApreIndirizzo(Globale& ge, QWidget* owner, const QString& indirizzo);

// Asks, then opens the accounting manual.
void ApreManualeContabilita(Globale& ge, QWidget* owner);

} // namespace shell::Collegamenti
