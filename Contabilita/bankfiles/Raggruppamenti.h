#pragma once
// The two groupings of due dates, without any widget. Both replace several open due dates of one party by one new
// open due date for what was still to be paid on them, in one transaction: the rows still open are deleted and the
// merged one written together, or nothing is.
//
// Ri.Ba.: every group of two or more open receipts of one customer with the same due date and payment code. The
// report is printed first, then a final run writes in a short transaction; a trial run writes nothing.
// Transfers: the due dates of one supplier that the user ticked.
//
// Questions and notices go to the Interlocutore the caller hands in (a question answered No stops the run); the
// report's print job is opened here.

#include "Contabilita/rows/Interlocutore.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace bankfiles {

// The due date that replaces a group: open, nothing paid, no invoice of its own.
struct Raggruppata {
    QString CFP, Tipo, Conto;
    QDate Dt;
    Money Totale; // in euro
    QString Descrizione;
    QString Pagamento;
};
// Writes it inside the caller's transaction and gives its number.
qint32 CreaRibaRaggruppata(Globale& ge, Mdb& scadenzario, const Raggruppata& r);

// A source due date of a group.
struct RigaRaggruppamento {
    qint32 Numero = 0;
    qint32 NFat = 0;
    QDate DtFat, Dt;
    Money ImportoE, ImportoPagatoE;
    QString Descrizione, Pagamento, Conto, RagSoc1;
    Money Aperto() const { return ImportoE - ImportoPagatoE; }
};

struct GruppoRiba {
    QString Conto, RagSoc1, Pagamento;
    QDate Dt;
    std::vector<RigaRaggruppamento> Righe; // by invoice number
    Money Totale() const;                  // the open amounts
};

class RaggruppamentoRiba {
public:
    // `scadenzario` has the customers attached.
    RaggruppamentoRiba(Globale& ge, Mdb& scadenzario, rows::Interlocutore chi);

    QDate DaData, AaData;
    QString SoloCliente; // empty: every customer

    // The grid's groups and the rows of one group, with their bound values.
    QString SqlGruppi() const;
    QVariantList ParametriGruppi() const;
    QString SqlDettaglio() const;
    QVariantList ParametriDettaglio(const QString& conto, const QDate& dt, const QString& pagamento) const;

    std::vector<GruppoRiba> Gruppi() const;
    // "fatt.n." with each invoice number and "-", a blank, and the month's name when every invoice is of one month.
    QString TestoDescrizione(const GruppoRiba& g) const;

    enum class Esito { Fermato, Prova, Eseguito };
    Esito Esegue(bool prova);

private:
    void stampa(Mpu& st, const std::vector<GruppoRiba>& gruppi, bool prova) const;

    Globale& ge_;
    Mdb& scad_;
    rows::Interlocutore chi_;
};

class RaggruppamentoBonifici {
public:
    // `scadenzario` has the suppliers attached.
    RaggruppamentoBonifici(Globale& ge, Mdb& scadenzario, rows::Interlocutore chi);

    QString Fornitore;
    QDate DaData, AaData; // the list's due dates; an invalid date leaves that end open
    QString SqlLista() const;
    QVariantList ParametriLista() const;

    // The ticked rows in grid order: false, after its message, unless two or more were taken.
    bool Seleziona(const std::vector<qint32>& spuntati);
    const std::vector<qint32>& Selezionati() const { return selezionati_; }
    Money TotSel() const { return totSel_; }
    QDate DtScad;
    QString Descrizione; // at most 40 characters
    QString Pagamento;

    // After the question, one transaction: the chosen due dates still open are deleted and the merged one written
    // for their open amounts. False when nothing was written.
    bool Conferma();
    qint32 Nuova() const { return nuova_; }

private:
    Globale& ge_;
    Mdb& scad_;
    rows::Interlocutore chi_;
    std::vector<qint32> selezionati_;
    Money totSel_;
    qint32 nuova_ = 0;
};

} // namespace bankfiles
