#pragma once
// The posting module: the arithmetic every amount passes through before it reaches a journal line (sides, rounding,
// VAT, taxable part of a VAT-inclusive amount, cash discount, euro/lire), the date and register guards, the VAT
// number and fiscal code check, and the posting and removal of a document's journal entry with its withholding,
// payment and due dates.
//
// Static members are pure: the currency mode is an argument. Members of an instance read the company settings and
// the working year of its Globale, and ask their questions and tell their notices to the Interlocutore the caller
// hands in: an automatic run and the document save hand their own; built with the Globale alone it answers as a
// window does (ledger::InterlocutoreFinestra, titled with the program's caption). An Interlocutore without `chiede`
// answers No, one without `avvisa` hears nothing.
//
// Posting a document (what the document save does, with the document's Interlocutore):
//     Creamov cm(ge, chi);
//     Scadenzario scadenze(ge, chi);
//     const qint32 articolo = cm.ContabilizzaDocumento(db, scadenze, doc, testo, mantenute); // 0: refused
// Every write goes through the journal's gate (ledger/Scrittura.h): the entry points join the gate their caller has
// open on the database (a document save), or open their own, which takes the "ARTICOLI" numbering lock and one
// transaction over both company databases (held open by Globale::ApreArchiviDitta) and commits only when everything
// is written. The closed-year question is asked through the caller's gate, or through the Interlocutore when the
// gate is Creamov's own. The posting runs in a savepoint of its own, so an error leaves nothing of the entry, its
// payment entry or its due dates. The due dates are the caller's ScadenzeArticolo:
// the posting says when they are made and removed, and what of the entry they need.

#include "Contabilita/rows/Interlocutore.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;
namespace ledger {
class ScadenzeArticolo;
}

namespace ledger {

class Scrittura;

// One row of a document's totals: the amounts of the document lines of one account and VAT code.
struct RigaTotali {
    QString Conto;
    QString CodIva;
    Money Importo;             // VAT excluded or included, as the document type says
    std::optional<Money> Perc; // VAT rate in percent; none counts as 0
};

// The taxable amount and VAT of one VAT code, as the document totalled and shows them.
struct TotaleCodiceIva {
    QString CodIva;
    Money Imponibile;
    Money Iva;
};

// What the document window hands to the posting (its totals grid and header fields).
struct DocumentoContabile {
    bool DocumentoNuovo = true; // never posted: a new entry number; otherwise the old entry is replaced
    std::vector<RigaTotali> GrigliaTotali;
    // One per VAT code of GrigliaTotali: the posting splits each over the code's rows and never computes them
    // again, so the entry carries the document's own figures.
    std::vector<TotaleCodiceIva> TotaliIva;
    QString Riva; // VAT register
    qint32 NProt = 0;
    QDate Dt;      // date of the entry
    QString Conto; // customer, supplier or account of the party line
    QDate DtFat;
    qint32 NFat = 0;
    QString Descrizione; // empty: "FATT. <NFat> Del <DtFat>", written back here
    QString Pagamento;
    bool RegistraPagamento = true;
    Money ScontoCassa; // cash discount in percent
    int Anno = 0;
    bool InLire = false; // VAT-exclusive amounts are converted to lire first
    bool Ep = false;
    QDate DtIncasso;
    QString TipoDoc;
    bool PrezziIvati = false;
    QString RaDescrizione;
    Money RaImporto;
    QString RaCod;
    QString RaDescrizione2;
    Money RaImporto2;
    QString RaCod2;
    qint32 NumDocMemorizzato = 0; // the document number as last saved: the protocol of the old entry
    bool NVarAnPrec = false;
    qint32 Commessa = 0;
    int TipoOp = 0;
    bool Contr3000 = false;
};

class Creamov {
public:
    explicit Creamov(Globale& ge);
    Creamov(Globale& ge, rows::Interlocutore chi);

    // ---- currency arithmetic (pure)
    static constexpr std::int64_t CambioLireRaw = 19362700; // 1936.27 lire for one euro, in ten-thousandths

    // Rounds |x| to `decimali` places and gives back the sign: modo 1 up, 2 down (cut), 3 half up. Another modo
    // tells `chi` "funz.Arrotonda : Arr_1Sup_2Inf_3EccessoDifetto errato" and gives x unchanged.
    static Money Arrotonda(Money x, int decimali, int modo, const rows::Interlocutore& chi = {});
    // The withholding at `perc` percent of `imponibile`: the product to four places (halves to even), then to the cent
    // (halves away from zero).
    static Money ImportoRitenuta(Money imponibile, Money perc);
    // VAT of a taxable amount, with its sign: to the cent after adding half a cent (euro), up to the next lira
    // from a thousandth of a lira (lire).
    static Money CalcolaIva(Money imponibile, std::optional<Money> perc, bool euro);
    // Taxable part of a VAT-inclusive amount, half up to the cent, with its sign.
    static Money ScorporoImponibile(Money ivato, std::optional<Money> perc);
    static Money EuroInLire(Money importo, bool inLire);
    static Money LireInEuro(Money lire, int decimali);
    // The amount less a cash discount of `perc` percent: floored to the cent (euro), the discount floored to the
    // lira (lire).
    static Money ImportoScontato(Money importo, Money perc, bool euro);
    // Taxable amount and VAT of a document amount (one VAT code's sum, or a row's share of it): the VAT-inclusive
    // amount split by ScorporoImponibile; otherwise converted to lire when `inLire`, less the cash discount, with
    // CalcolaIva on what is left.
    static std::pair<Money, Money> ImponibileEIva(Money importo, std::optional<Money> perc, Money scontoCassa,
                                                  bool prezziIvati, bool inLire, bool euro);
    // The TotaliIva of `doc` from its rows that post, by ImponibileEIva on each code's sum at the rate of the
    // code's largest row: for a caller that has no document totals of its own.
    static std::vector<TotaleCodiceIva> TotaliPerCodice(const DocumentoContabile& doc, bool euro);
    // CR LF pairs become blanks; at most 64 characters.
    static QString DescrizioneRigaMovimento(const QString& testo);

    // ---- journal-line sides
    enum class Lato { Nessuno, Vendite, Acquisti };
    static Lato LatoRegistro(const QString& tipoRegistro);
    // Debit and credit of a line of `tipo` ("IMP", "IVA", "CLIFOR"); false (both left alone) for a register type
    // of neither side or another kind. `inverto`: a negative amount goes to the other side with its sign changed.
    static bool DareAvere(const QString& tipo, Money importo, const QString& tipoRegistro, bool inverto, Money& dare,
                          Money& avere);
    // The company setting InvertoDAinNoteCredito, read afresh.
    bool InvertoDAinNoteCredito() const;
    // Sets ImpoDare and ImpoAvere of the row being added or edited (not saved).
    void ImpostaDareAvere(const QString& tipo, Money importo, const QString& tipoRegistro, mRecordSet& righe) const;

    // ---- guards: those that refuse tell their message and give true; the caller then does not save
    QString TestSaldiApertura(Mdb& db) const;
    bool ControlloAnnoData(const QDate& data, bool chiede, int anno = 0) const;
    static bool DataNonAmmessa(const QDate&) { return false; }
    static bool AnnoValido(const QVariant& anno);
    bool DataAntecedenteLibroGiornale(Mdb& db, const QVariant& data) const;
    bool ControlloDataRegistroIva(const QDate& data, const QString& registro, Mdb& db) const;
    // The printed protocols of the document's own year (0: the working year).
    bool DocumentoStampatoSuRegistroIva(Mdb& db, const QString& registro, qint32 protocollo, int annoDocumento) const;

    // ---- VAT number (11 digits, check digit) or fiscal code (16 characters, control letter); an invalid code is
    // told to `chi` when it listens, naming `conto` when given.
    static bool ControllaPartitaIva(const QVariant& codice, const rows::Interlocutore& chi = {},
                                    const QString& conto = {});
    static int ValoreCarattereCodiceFiscale(const QString& codice, int posizione); // position from 1

    // ---- payment codes
    // The separate payment entry of an invoice: a new entry of `anno` (the invoice entry's year; 0: the working
    // year) that settles the party against the payment code's account, through the caller's gate (or one of its
    // own). Gives its number, 0 when the code makes none or the write was refused.
    qint32 CreaPagamentoFattura(Mdb& db, const QString& cfp, const QString& conto, const QString& pagamento,
                                Money importo, const QString& descrizione, const QDate& dt, QString& TestoEsito,
                                int anno = 0) const;
    // What the payment code does by itself, for the label beside a payment field; empty for an unknown code.
    QString DescriveCodicePagamento(Mdb& db, const QString& pagamento) const;

    // ---- settings
    // A numeric option of section config of the company INI file; a missing one is written as 1.
    int LeggeFlagConfig(const QString& chiave) const;

    // ---- posting of a document
    qint32 ContabilizzaDocumento(Mdb& db, ScadenzeArticolo& scadenze, DocumentoContabile& doc, QString& TestoEsito,
                                 bool& ScadenzeMantenute);
    qint32 CreaArticoloFattura(Mdb& db, ScadenzeArticolo& scadenze, DocumentoContabile& doc, QString& TestoEsito,
                               bool& ScadenzeMantenute);
    // Removes the entry of a posted document (found by register, protocol as last saved and year), its separate
    // payment entry and, for a document with a type, its untouched due dates. Gives the entry number, 0 when
    // nothing was removed. EliminaContabilizzazione does it under the lock in one transaction (the delete button).
    qint32 EliminaArticoloFattura(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito,
                                  int Anno, const QString& TipoDoc, bool& ScadenzeMantenute, qint32 NumDocMemorizzato);
    qint32 EliminaContabilizzazione(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito,
                                    int Anno, const QString& TipoDoc, bool& ScadenzeMantenute,
                                    qint32 NumDocMemorizzato);

    // Most taxable lines one entry holds: their positions stay below the VAT and party lines.
    static constexpr int MaxRigheImponibili = 9900;

private:
    // Runs `lavoro` through the journal's gate; 0 from it (or a refusal of the gate, told) gives 0.
    qint32 sottoPorta(Mdb& db, const std::function<qint32(ledger::Scrittura&)>& lavoro) const;
    bool chiaveConfig(const QString& chiave) const;
    void messaggio(const QString& testo) const;
    bool domanda(const QString& testo) const; // true on Yes
    qint32 eliminaArticolo(Mdb& db, ScadenzeArticolo& scadenze, const QString& Riva, QString& TestoEsito, int Anno,
                           const QString& TipoDoc, bool& ScadenzeMantenute, qint32 NumDocMemorizzato,
                           qint32* pagamentoEliminato);

    Globale& ge_;
    rows::Interlocutore chi_;
};

} // namespace ledger
