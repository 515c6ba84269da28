#pragma once
// What the "Nuovo/Apri" tab of the document window says about the chosen document type: its description, the
// settings of the type in plain words, where its stored documents are listed, and which related functions apply.

#include <QString>
#include <QVariantList>
#include <utility>

class Globale;
class Mdb;

namespace documents {

// A look-up source with its bound values.
using Sorgente = std::pair<QString, QVariantList>;

struct DescrizioneTipo {
    bool esiste = false;
    QString TipoStampa, CFP;
    QString Descrizione; // beside the type code
    QString Testo;       // the settings, one line each, CR LF between lines
    // The view that lists the type's stored documents (empty: a kind no view lists).
    QString vista;
    bool fatturazioneAutomatica = false; // automatic invoicing, un-invoicing, retail-chain file
    bool statistiche = false;            // sales statistics
    bool clienti = false;                // customer due dates, ledger movements, agents
    QString captionImpostazioni;         // the link to the type's settings
};

DescrizioneTipo descriveTipo(Globale& ge, Mdb& db, const QString& cod, int anno);

// `riga` on a line of its own after `testo`.
QString AggiungeRigaTesto(const QString& testo, const QString& riga);

// The stored view that lists documents of that print kind, empty for any other kind.
QString vistaDocumenti(const QString& tipoStampa);
// The documents of `vista` of one year and type: the source of the number look-ups.
Sorgente sorgenteDocumenti(const QString& vista, int anno, const QString& tipo);
// The types a document of that kind and party side may be duplicated from.
Sorgente sorgenteTipiDuplicazione(const QString& tipoStampa, const QString& cfp);

} // namespace documents
