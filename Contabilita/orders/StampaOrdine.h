#pragma once
// The prints of a stored order: the party's copy of a customer order or offer, or of a supplier order or request
// for offer, on its layout template (the shipped standard one or a personal one chosen per side and kind, with title,
// offsets and letterhead image), and the internal-use listing of a customer document with the last cost, markup and
// commission of each row. The print settings per side and kind live in the company settings.

#include "Contabilita/documents/Documento.h"
#include "Contabilita/ledger/Codici.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QString>
#include <QStringList>

class Globale;
class Mdb;

namespace orders {

inline const QString kLatoCliente = ledger::kLatoCliente.toString();
inline const QString kLatoFornitore = ledger::kLatoFornitore.toString();

// The print settings of one kind ("O" or "F") of one side (kLatoCliente, kLatoFornitore), section config of the
// company settings, read as they are stored. The keys start with the kind and carry the side: OOrdCTipo, FOrdFTipo.
struct ImpostazioniStampa {
    bool personale = false; // <kind>Ord<side>TracciatoPersonal
    QString modulo;         // <kind>Ord<side>Modulo: a layout of the Ini folder, without ".mod"
    int xTar = 0, yTar = 0; // <kind>Ord<side>xtar, <kind>Ord<side>ytar: offsets of the standard layout, mm
    QString titolo;         // <kind>Ord<side>Tipo: printed in ORDINEOFFERTA
    QString logo;           // LogoOrdini, shared by sides and kinds: a file of the company folder, or a full path

    // A missing title reads as the kind's default; nothing is written.
    static ImpostazioniStampa leggi(Globale& ge, const QString& tipo, const QString& lato = kLatoCliente);
    // Writes the six keys; false when the settings could not be written.
    bool scrivi(Globale& ge, const QString& tipo, const QString& lato = kLatoCliente) const;
    static QString titoloPredefinito(const QString& tipo, const QString& lato = kLatoCliente);
};

// A letterhead image of the print settings: a bare name is looked for in the company folder, a full path taken as it
// stands; empty when there is none or it is missing.
QString FileLogo(Globale& ge, const QString& logo);

// The layouts of the side's type ("ORDCLI", "ORDFOR") in `cartellaIni`, by file name without ".mod". A file that
// cannot be read is left out and its message added to `errori`.
QStringList ModelliOrdini(const QString& cartellaIni, QStringList* errori = nullptr,
                          const QString& lato = kLatoCliente);

// The customer's print of the stored document, `copie` copies in one job. A refusal with a text when it could not be
// printed (layout missing or unreadable, a layout without a VAT summary for an order with VAT); with an empty text
// when nothing was to be printed (output not confirmed, no such document). More VAT codes than the layout's summary
// slots are told through `chi` and printed on a further page of the summary.
quendal::Esito StampaOrdineCliente(Globale& ge, Mdb& db, const rows::Interlocutore& chi, qint32 numero,
                                   const QString& tipo, int copie, bool noStampante = false);

// The supplier's print of the stored supplier order or request for offer: purchase units, quantities and prices, and
// the total of the rows. Refused as StampaOrdineCliente.
quendal::Esito StampaOrdineFornitore(Globale& ge, Mdb& db, qint32 numero, const QString& tipo, int copie,
                                     bool noStampante = false);

// The markup of the net price over the cost, in per cent; 0 without a cost.
Money PercRicarico(Money netto, Money costo);

// The internal-use listing of the stored document, `copie` copies in one job.
quendal::Esito StampaUsoInterno(Globale& ge, Mdb& db, qint32 numero, const QString& tipo, int copie);

} // namespace orders
