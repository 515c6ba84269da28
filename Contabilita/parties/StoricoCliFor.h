#pragma once
// What the company holds for one customer or supplier, as the branches of the history window's tree: open due
// dates, journal movements of the working year (with the year's balance) and of earlier years, documents by type,
// orders and offers, jobs. Only reads. The keys name what a double click on an entry produces.

#include <QString>
#include <functional>
#include <vector>

class Globale;
class Mdb;

namespace parties {

struct VoceStorico {
    QString chiave; // tag padded with blanks to 10 characters, then the entry's identity
    QString testo;
};

struct RamoStorico {
    QString chiave; // "x" and the branch's name
    QString testo;
    bool pieno = false; // its source has at least one row
    std::vector<VoceStorico> voci;
};

// The branches for party `codice` of side `cfp` ("C" customer, "F" supplier), in the order the tree shows them.
// Any other side gets the due-date, movement and document branches only. With `consentita`, a branch is read only
// when it allows the window that gives its data (the due-date and movement prints, the documents, the orders, the
// jobs), named as the registry names it.
std::vector<RamoStorico> StoricoCliFor(Globale& ge, Mdb& db, Mdb& scad, const QString& cfp, const QString& codice,
                                       const std::function<bool(const QString& finestra)>& consentita = {});

// The tag of an entry key: its first 10 characters without blanks.
QString EtichettaVoce(const QString& chiave);

struct DocumentoVoce {
    int anno = 0;
    qint64 numero = 0;
    QString tipo;
};
// The document an entry key "DOC" names: year, number and type after the tag.
DocumentoVoce DocumentoDaVoce(const QString& chiave);

struct OrdineVoce {
    QString tipo; // "O" order, "F" offer or request for offer
    qint64 numero = 0;
};
// The order an entry key "ORDCLI", "OFFCLI", "ORDFOR" or "OFFFOR" names.
OrdineVoce OrdineDaVoce(const QString& chiave);

} // namespace parties
