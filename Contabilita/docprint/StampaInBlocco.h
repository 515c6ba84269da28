#pragma once
// The batch print of the stored documents of one type of the working year, by date and number range and optionally
// of one party: every document into one job (one print, or one PDF with an outline entry per document). A PDF is
// mailed only to the party its documents belong to: one PDF and one mail per party, each recipient shown first.

#include "Contabilita/docprint/StampaDocumento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace platform {
struct SmtpServer;
}

namespace docprint {

struct SelezioneBlocco {
    QString tipo;
    QDate daDt, aaDt;
    qint32 daNum = 0, aaNum = 0;
    QString soloCliFor; // empty: every party
    int copie = 1;
};

struct DocumentoBlocco {
    qint32 numero = 0;
    QString cliFor;
    QDate dt;
};

struct EsitoBlocco {
    int stampati = 0;
    QStringList rifiuti; // one line per document not printed, saying why
};

// One mail of a batch: the documents of one party in one PDF.
struct InvioBlocco {
    QString cliFor, ragSoc, email;
    std::vector<qint32> numeri;
    QString filePdf;
    QString oggetto, messaggio; // those of the party's documents
};

class StampaInBlocco {
public:
    StampaInBlocco(Globale& ge, Mdb& db, rows::Interlocutore chi = {});

    // The type's documents of the working year: first and last date, lowest and highest number (the empty date and
    // 0 when there are none).
    SelezioneBlocco proposta(const QString& tipo) const;
    // The documents of the selection, by party then number when a party is given, else by number.
    std::vector<DocumentoBlocco> documenti(const SelezioneBlocco& sel) const;

    // Prints the selection into `job`, which the caller has confirmed and ends: an outline entry for the type, one
    // for each document. The job's mail fields are the party's only when the batch is of one party; otherwise they
    // are emptied, so the one PDF is never mailed to one of several parties.
    EsitoBlocco stampa(Mpu& job, const SelezioneBlocco& sel);

    // The mails of the selection, one per party, each with its PDF written into `cartella`; a party without an
    // address gets none and is listed in `esito`.
    std::vector<InvioBlocco> preparaInvii(const SelezioneBlocco& sel, const QString& cartella, EsitoBlocco& esito);
    // What the user confirms before the mails go: each recipient with its documents.
    static QString riepilogoInvii(const std::vector<InvioBlocco>& invii);
    // Sends the mails; one line per mail that did not go, saying why.
    QStringList invia(const std::vector<InvioBlocco>& invii, const platform::SmtpServer& server,
                      const QString& mittente);

private:
    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
};

} // namespace docprint
