#pragma once
// Amount pictures in the working year's currency, and the way from a due date or a payment back to the journal
// registration that made it.

#include <QString>
#include <QVariant>

class Globale;
class Mdb;

namespace shell::EuroLire {

inline const QString MascheraEuro = QStringLiteral(" ###.###.###,###");
inline const QString MascheraLire = QStringLiteral("###.###.###.###,");

// Each run of "ç" in the picture becomes as many characters of the year's amount mask, taken from its right end;
// a run longer than the mask is padded with blanks on the left. Everything else is copied as it stands.
QString FormatoEuroLire(const QString& figura, bool euro);
QString FormatoEuroLire(const Globale& ge, const QString& figura);

// True when the current company keeps lire: one of its years is in lire. Only then do windows show amounts in lire.
bool DittaConLire(Globale& ge);

// Offers to show the registration (VAT registration window when a register is given, journal entries otherwise),
// in the working year only.
void VediRegistrazioneContabile(Globale& ge, const QString& registro, const QVariant& numeroArticolo,
                                int annoRegistrazione);

} // namespace shell::EuroLire
