#pragma once
// The sales and warehouse document as a plain model with no widget: its header, its work rows, the settings of its
// type, its totals and the flags the document window and every filler share. The window shows the model and
// forwards each user action to one operation; the automatic runs (deferred invoicing, duplication, barcode readers,
// order and job pick-ups, bill-of-materials unloading, stock carry-over) and the tests call the same operations.
//
// The model asks nothing itself. An operation that must ask or inform the user along the way calls the model's
// `Interlocutore` (the window answers through the dialog service, an automatic run answers as its rules say, a test
// records); an operation that refuses returns the refusal with its exact text and changes nothing.
//
//     documents::Documento doc(ge, db);
//     doc.nuovo("FT");                          // as the "Nuovo" button after the type checks
//     doc.impostaParte("CLI001");               // as the party field's found event
//     doc.nuovaRiga();                          // as "   Nuova Riga"
//     doc.impostaProdotto("ART1");              // as the item field's found event
//     doc.rigaAperta().Quantita = Money::fromUnits(2);
//     doc.confermaRiga(true);                   // as the barcode windows: no screen work
//     const auto esito = doc.registra();        // the save, in one scoped transaction

#include "Contabilita/doctypes/Fatturazione.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/rows/Interlocutore.h"
#include "Corvasto/WriteMark.h"
#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Globale;
class Mdb;
class mRecordSet;
namespace duedates {
class Scadenzario;
}
namespace ledger {
class Scrittura;
}

namespace documents {

// The print kinds of a document type (TipiFattureCli.TipoStampa).
inline const QString kFattura = QStringLiteral("FATTURA");
inline const QString kFattAcc = QStringLiteral("FATTACC");
inline const QString kBolla = QStringLiteral("BOLLA");
inline const QString kMovimento = QStringLiteral("MOVIMENTO");
inline const QString kScontrinoScarico = QStringLiteral("SCONTRINOSCARICO");

// A document type: the row of TipiFattureCli that drives a document.
struct TipoDocumento {
    QString Cod, Descrizione, Tipo, TipoStampa, CFP;
    bool TipoDefault = false, PrezziIvati = false, Fatturo = false, TracciatoPersonal = false;
    QString CodIva, Conto, Riva, Aspetto, Porto, CodiceCausaleTrasporto, Trasporto;
    int Copie = 0;
    QString Campo1, Campo2, Modulo, CausaleMag, Mag, TipoDocScaricoDB, mfTipo;
    bool esiste = false; // false: no row of that code

    static TipoDocumento leggi(Mdb& db, const QString& cod);
    bool fattura() const { return TipoStampa == kFattura || TipoStampa == kFattAcc; }
    // An invoice kind whose printed title or description names a credit note ("Nota di credito", "note credito").
    bool notaCredito() const;
};

// One row of a document (FattureCli_r). `Num` identifies the row among the work rows of the open document; it is
// never stored.
struct RigaDocumento {
    qint32 Num = 0;
    qint32 NumDoc = 0;
    QString TipoDoc;
    int Anno = 0;
    qint32 Posi = 0;
    QDate Dt;
    QString CliFor, CFP, CausaleMag, CS, Mag, NumDocCarico;
    QDate DtDocCarico;
    QString CodiceRiga, CodPrCli, Descrizione, UM;
    Money Quantita, Prezzo, Sc1, Sc2, Sc3, Importo, Costo;
    Money Prov; // agent commission, percent
    QString CodIva, Conto;
    bool Omaggio = false;
    Money Campo1, Campo2, QuantitaA, PrezzoA;
    QString Lotto;
    QDate DtScad;
    qint32 NL1 = 0, NL2 = 0, NL3 = 0, Progr = 0;
    bool Scaricato = false;
    qint32 Ordine = 0, PosiOrdine = 0;
    bool OrdineSaldato = false;
    qint32 Commessa = 0, PosiCommessa = 0;
    bool Ut = false;
    qint32 Cliente = 0;
    QString Matricola;
    // An unload drawing on a stored load row that has no unload number yet: the save numbers that load (Progr) and
    // gives this row the same number. Never stored.
    struct CaricoDaNumerare {
        QString TipoDoc;
        qint32 NumDoc = 0;
        int Anno = 0;
        qint32 Posi = 0;
    };
    std::optional<CaricoDaNumerare> caricoDaNumerare;
    // A row invoicing a job whose save is to close the job. Never stored.
    bool chiudeCommessa = false;
    // The state the row's save writes on its job (material ordered, arrived, used: the job pick-up). Never stored.
    QString statoCommessa;

    // The row as a record by column name (the fields of FattureCli_r), and back; a missing value reads as its
    // empty value (the empty date is 01/01/1980).
    QVariantMap record() const;
    static RigaDocumento daRecord(const QVariantMap& r);
};
using RigheDocumento = std::vector<RigaDocumento>;

// One row of the totals grid: the summed amount of the rows of one VAT code.
struct TotaleIva {
    QString CodIva;
    Money Importo;
    std::optional<Money> Perc;
    Money Imponibile, Iva; // on a document totalled by VAT code: its taxable amount and VAT, as posted
};

struct TotaliDocumento {
    std::vector<TotaleIva> perCodice;         // the grid shown, in the order of the VAT code
    std::vector<ledger::RigaTotali> perConto; // by account and VAT code: what the posting receives
    // By VAT code, as perCodice: the taxable amount and VAT computed once, shown when conIva and always posted.
    std::vector<ledger::TotaleCodiceIva> perCodiceIva;
    Money TotImponibile, TotIva, TotFat;
    bool conIva = false; // totalled by VAT code; otherwise TotImponibile is the plain sum and the others are 0
};

// The totals of `righe` under `testata` (ScontoCassa, Fatturo, CFP) for a document of `tipo`: what the window, the
// save and the print of a stored document all use. `comeStampa`: as the print of invoices and delivery notes totals
// them, by VAT code whatever the party side and the note's mark, rows without a VAT code left out.
TotaliDocumento calcolaTotali(Globale& ge, Mdb& db, const TipoDocumento& tipo, const QVariantMap& testata,
                              const RigheDocumento& righe, bool comeStampa = false);

// A delivery note of the party still to invoice (the grid of the header).
struct BollaDaFatturare {
    QString TipoDoc;
    qint32 NumDoc = 0;
    QDate Dt;
    qint32 Destinazione = 0;
    int Anno = 0;
};

// The delivery notes an invoice took, as a condition on FattureCli and its values: the notes marked with its type,
// year and number; a note marked before the mark kept the invoice's type (left so by the upgrade where the invoice
// could not be told) by the invoice's customer, number and year.
struct BolleDellaFattura {
    QString condizione;
    QVariantList valori;
};
BolleDellaFattura bolleDellaFattura(const QString& tipo, qint32 numero, int anno, const QString& cliFor);

// The number a new document of type `tipo` gets when not forced: the type's last number of the year plus 1; for a
// posted type the register's last protocol of the year plus 1, and never one the type already holds.
qint32 prossimoNumero(Globale& ge, Mdb& db, const QString& tipo, const QString& riva, int anno);

class Documento {
public:
    Documento(Globale& ge, Mdb& db);
    ~Documento();

    void setInterlocutore(rows::Interlocutore i) { chi_ = std::move(i); }
    Globale& ge() const { return ge_; }
    Mdb& db() const { return db_; } // the company database the document is read from and saved to
    const rows::Interlocutore& interlocutore() const { return chi_; }

    // ---- state
    const TipoDocumento& tipo() const { return tipo_; }
    QVariantMap& testata() { return testata_; } // the FattureCli fields by column name, as the header shows them
    const QVariantMap& testata() const { return testata_; }
    // One header field, by its column name as the schema spells it.
    QVariant campo(const QString& nome) const { return testata_.value(nome); }
    const RigheDocumento& righe() const { return righe_; }
    bool aperto() const { return aperto_; }
    bool nuovoDocumento() const { return nuovoDocumento_; }
    bool fatturazioneAutomatica() const { return fatturazioneAutomatica_; }
    void setFatturazioneAutomatica(bool v) { fatturazioneAutomatica_ = v; }
    bool primoDocumentoLotto() const { return primoDocumentoLotto_; }
    void setPrimoDocumentoLotto(bool v) { primoDocumentoLotto_ = v; }
    bool speseRibaDaProporre() const { return speseRibaDaProporre_; }
    QString codEsenzIvaCliente() const { return codEsenzIvaCliente_; }
    QDate dataNuovoDocumento() const { return dataNuovoDocumento_; }
    void setDataNuovoDocumento(const QDate& d) { dataNuovoDocumento_ = d; }
    qint32 numeroSalvato() const { return numeroSalvato_; }
    // The number the stored header held when it was opened (0 for a new document).
    qint32 numeroMemorizzato() const { return numeroMemorizzato_; }
    // The number a new document would get if saved now and not forced (prossimoNumero). 0 for a stored document.
    qint32 numeroProposto() const;
    // The type's warehouse causal moves stock: the row's item code must then exist.
    bool movimentaMagazzino() const { return !campo(QStringLiteral("CS")).toString().isEmpty(); }

    // ---- the document
    // A new document of type `cod` (the type checks of the "Nuovo" button are the caller's), or the stored one of
    // the working year. A stored header stays held while the document is open, so no other workstation opens or
    // writes it meanwhile; a refusal with an empty text means nothing to tell (no such document, or one held
    // elsewhere, which the library has said). Notices go to the Interlocutore.
    quendal::Esito nuovo(const QString& cod);
    quendal::Esito apri(const QString& cod, qint32 numero, bool perRistampa = false);
    void pulisci(); // no document: empty rows, no header, the stored header let go

    // ---- header (the found events of the header fields)
    // A party code that does not exist is written and changes nothing else, as a code field that finds nothing.
    void impostaParte(const QString& cliFor);
    void impostaDestinazione(qint32 posi);
    void impostaPagamento(const QString& codice);
    void impostaVettore(const QString& codice);
    void impostaCausaleTrasporto(const QString& codice);
    void impostaAspetto(const QString& codice); // the goods-appearance look-up: its description into Aspetto
    void impostaRitenuta(int quale /* 1 or 2 */, const QString& codice);
    void calcolaRitenuta(int quale); // "calcolo importo"
    // The withholding on the current taxable total; none without a kind. An amount computed by calcolaRitenuta (or
    // stored as computed) follows the totals at each calcolaTotali until the user writes another amount.
    std::optional<Money> importoRitenuta(int quale) const;
    // The party is fixed once a delivery note is in the invoice: the notes' rows belong to it. Meanwhile
    // impostaParte keeps it, and the save refuses a header that names another.
    bool parteModificabile() const { return bolle_.empty(); }
    // What the header shows beside its fields.
    QString testoPagamento() const { return testoPagamento_; }        // what the payment code does, empty for none
    QString testoEsenzioneIva() const;                                // the exemption notice, empty for none
    bool destinazioniCliente() const { return destinazioniCliente_; } // the party's destinations are listed
    // The customer's delivery notes to invoice dated up to the document's date, by type and number; refilled when a
    // customer is found on a new document.
    const std::vector<BollaDaFatturare>& bolleDaFatturare() const { return bolleDaFatturare_; }
    void aggiornaBolleDaFatturare();
    // The check box "Stampo Scadenze Pagamento sulla fattura": shown on customer invoices only; ticked leaves
    // ScadPag to the save, cleared empties it for the user's own text. `salvaScadenzePagamento` keeps the choice in
    // the company settings for every later document.
    bool scadenzePagamentoVisibile() const;
    void impostaScadenzePagamento(bool v);
    quendal::Esito salvaScadenzePagamento();

    // ---- rows
    // Opens the row editor on a new row (Posi = highest + 100, the type's or the party's defaults) or on a stored
    // work row; `rigaAperta()` is what the editor shows until it is confirmed or dropped.
    void nuovaRiga(bool automatica = false);
    quendal::Esito modificaRiga(qint32 num, bool automatica = false);
    bool rigaInModifica() const { return rigaAperta_.has_value(); }
    bool rigaNuova() const { return rigaNuova_; }
    RigaDocumento& rigaAperta() { return *rigaAperta_; }
    const RigaDocumento& rigaAperta() const { return *rigaAperta_; }
    void chiudeRiga(); // drops the open row without writing it
    // The item's data into the open row (the item field's found event).
    void impostaProdotto(const QString& codice);
    // The open row's amount by the line-amount rule (the quantity, price and discount fields losing the focus).
    void aggiornaImporto();
    // Checks the open row and writes it into the work rows. `automatica`: no screen work (barcode windows,
    // bill-of-materials unloading). The user's confirm button is `confermaRigaUtente`, which adds the stock and lot
    // checks that only a user needs.
    quendal::Esito confermaRiga(bool automatica);
    quendal::Esito confermaRigaUtente();
    quendal::Esito eliminaRiga();
    // Rows written by a row-writing source (order and job pick-ups); each gets its Num and, when 0, its Posi.
    void aggiungiRighe(const RigheDocumento& nuove);
    // The VAT code and account of a row a source writes for its item: the party's exemption, else the item's code,
    // else the type's; the item's account, else the type's.
    void ivaContoRigaProdotto(RigaDocumento& r) const;
    // Takes back a work row a source added, without asking; false when there is no such row.
    bool togliRiga(qint32 num);
    // The save of work row `num` is to set its job's state to `stato` (rows picked from a job's plan).
    void statoCommessaAllaRegistrazione(qint32 num, const QString& stato);
    // The quantity field losing the focus: the amount and, on a new row of a supplier document, QuantitaA.
    void aggiornaQuantita();
    // The open row takes part in lot traceability: the editor keeps its item code locked.
    bool rigaBloccata() const { return rigaBloccata_; }
    // The caption of the open row's price-origin label; empty while the label is hidden.
    const QString& prezzoDaDove() const { return prezzoDaDove_; }
    void setPrezzoDaDove(const QString& testo) { prezzoDaDove_ = testo; }

    // What the price choice window answered for the open row.
    struct SceltaPrezzo {
        Money Prezzo, Sc1, Sc2, Sc3;
        Money Prov;
        Money Quantita;  // 0: the row keeps its quantity
        QString Scritta; // the source of the prices, as the window describes it

        // Puts the choice on a row of any document (documents, orders): price, discounts, commission, and the
        // quantity when the source gives one; the amount follows the row's own rule later. Returns the caption of
        // the row's price origin.
        template <class Riga> QString applicaA(Riga& r) const {
            doctypes::CopiaPrezzoSconti(*this, r);
            r.Prov = Prov;
            if (!Quantita.isZero())
                r.Quantita = Quantita;
            return QStringLiteral("il Prezzo e gli altri dati della riga provengono da: \n") + Scritta +
                   QStringLiteral("\n(clicca qui x selez.altri prezzi)");
        }
    };
    // Refuses the price choice while the header has no party or the row no item code.
    quendal::Esito controllaSceltaPrezzo() const;
    void applicaSceltaPrezzo(const SceltaPrezzo& scelta);

    // ---- totals, save, deletion
    const TotaliDocumento& totali() const { return totali_; }
    // What the payment terms split into due dates: the total less both withholding amounts of the header.
    Money importoScadenze() const;
    // The one totals routine: the window, the posting and the print take theirs from it.
    void calcolaTotali();
    // Before deleting a stored document: tells once that its rows unloaded orders; true when it told.
    bool avvisoOrdiniScaricati();
    // The "Conferma" button: the Ri.Ba. expense row, the date check, the due-date text, then the save; after a
    // save the document is cleared. Adding the expense row also answers a refusal with no text: nothing was saved
    // and the user confirms again. A new document of a type with an unloading type is saved together with the
    // document of the components it unloads; when that one is refused, neither is stored.
    quendal::Esito conferma();
    // The save itself (what automatic runs call): checks, number under the lock, posting, updates, rows, header,
    // delivery-note marks, in one transaction; then the notices. It writes into the model's database in the year of
    // the header, which a run may set after `nuovo` (the stock carry-over into the next year).
    quendal::Esito registra();
    // The "Elimina" button: the open-row question, the order warning, the lot guards, the confirmation; then
    // journal entry, due dates, rows and header go in one transaction, and an invoice's delivery notes can be
    // invoiced again.
    quendal::Esito elimina();

    // Delivery notes put into the open invoice: each is marked with the invoice's number at its save.
    struct BollaFatturata {
        QString TipoDoc;
        qint32 NumDoc = 0;
        int Anno = 0;
        // What the note held when its rows were copied (ImprontaDdt). An automatic run's save reads the note again
        // under its lock and refuses the invoice when the note is gone or holds something else.
        QByteArray impronta;
        QDate Dt = {};
        qint32 posizione = 0; // the note's place in the list of notes to invoice when it was picked
    };
    std::vector<BollaFatturata>& bolleFatturate() { return bolle_; }
    const std::vector<BollaFatturata>& bolleFatturate() const { return bolle_; }
    // The list of the notes put into the invoice as the window shows it: a heading, then one line per note.
    QStringList elencoBolleFatturate() const;
    // The destination text of the last destination row a note wrote into this invoice: consecutive notes to the same
    // destination give one row.
    QString& ultimaDestinazione() { return ultimaDestinazione_; }
    // The company file when the notes of an automatic run's invoice were read for their copy, none of them invoiced
    // then: while the file shows the same mark under the save's lock, nothing was written to it since and the notes
    // are not read again. Let go with the notes.
    void setNoteLette(const corvasto::WriteMark& m) { noteLette_ = m; }

    // What the last save left for the window: its journal entry and what to do about the due dates.
    struct EsitoRegistrazione {
        qint32 NumDoc = 0;
        qint32 Articolo = 0;            // journal entry; 0 when not posted
        QString TestoContabile;         // what the posting did, for the "memorizzato" notice
        bool ScadenzeMantenute = false; // the posting kept the due dates of an earlier one (paid or changed)
        bool ModificaScadenze = false;  // the payment's due dates are edited next (PAGAMENTO.AggiornaScad)
        // The document of the components unloaded with it (its type asks for one), 0 when none was needed.
        QString TipoScarico;
        qint32 NumScarico = 0;
    };
    const EsitoRegistrazione& esitoRegistrazione() const { return esito_; }

    // ---- work handed in by the window or a later caller; left unset, nothing happens
    std::function<void()> modificaScadenze;      // the due-date editor, after a save that asks for it (not automatic)
    std::function<void()> creaScontrino;         // the cash-register file of a new document of a receipt type
    std::function<void()> stampaDocumento;       // the print of the saved document (a trial run rolls back after it)
    std::function<void()> eliminaPagineArchivio; // the archived pages of a deleted document, after the commit
    // The pages attached to the saved document are filed, after the commit, under this subject and keywords.
    std::function<void(const QString& soggetto, const QString& paroleChiave)> archiviaPagine;

    // ---- the window's options that the model reads
    bool scadenzePagamento = false; // "Stampo Scadenze Pagamento sulla fattura"
    bool esistenzaNegativa = false; // "Segnalo Esistenza Negativa"
    bool fattureDefinitive = true;  // automatic invoicing: false is a trial run, rolled back
    bool magazzinoVisibile = false; // the warehouse field is shown (layout by type)
    bool magazzinoDaRiga = false;   // a row with a warehouse of its own keeps it (unloads of lots of any warehouse)
    bool prezziFornitore = true;    // a new supplier load sets the supplier's prices of its items to the row's
    // "Stampo destinazione dei ddt": a note picked into the invoice brings its destination row.
    bool stampaDestinazioneDdt = false;

    // The save runs inside a caller's transaction that already holds the numbering lock of `tabella`.
    void setBloccoTenuto(const QString& tabella) { bloccoTenuto_ = tabella; }
    // The due-date file the caller opened before its transaction, used by the save instead of opening its own.
    void setScadenzeAperte(duedates::Scadenzario& scadenze) { scadenzeAperte_ = &scadenze; }

private:
    // Per order row (number, position): what other documents had delivered of it when the user agreed to deliver
    // beyond it.
    using ConsegneAccettate = std::map<std::pair<qint32, qint32>, Money>;
    quendal::Esito registraUnaVolta(ConsegneAccettate& accettate, QString& domanda);
    // The steps of the save, in the order it takes them (RegistraDocumento.cpp).
    struct Salvataggio;
    bool proponeSpeseRiba(quendal::Esito& fine);
    bool confermaInsolito();
    bool lasciaRigaAperta();
    Salvataggio apreSalvataggio();
    quendal::Esito controllaTestata(const Salvataggio& s) const;
    quendal::Esito controllaRegistroIva(const Salvataggio& s);
    void avvisiRitenute(const Salvataggio& s) const;
    quendal::Esito controllaNumero(Salvataggio& s) const;
    quendal::Esito controllaDataRegistro(const Salvataggio& s, ledger::Scrittura* porta, QString& domanda);
    bool bollaControllata(const BollaFatturata& b) const;
    quendal::Esito controllaBolleFatturate() const;
    quendal::Esito numeraERegistra(Salvataggio& s, duedates::Scadenzario& scadenze);
    qint32 commessaDaRegistrare(Salvataggio& s) const;
    ledger::DocumentoContabile documentoContabile(const Salvataggio& s, qint32 commessa) const;
    void aggiornaCollegati(Salvataggio& s);
    void scriveRighe(Salvataggio& s);
    void scriveTestata(Salvataggio& s);
    void segnaBolleFatturate(Salvataggio& s);
    void tieneRegistrato(Salvataggio& s, bool prova);
    void archiviaDocumento(const Salvataggio& s);
    void avvisiRegistrazione(const Salvataggio& s);
    QString consegnaOltreOrdine(const QString& cfp, const QString& tipoDoc, qint32 memorizzato, int anno,
                                ConsegneAccettate& accettate) const;
    void informa(const QString& testo) const; // a notice to the Interlocutore, when it reads them
    void settaDestinazione(const QStringList& indirizzo);
    void impostaDefaultTipo();
    void avvisiDocumentoMemorizzato(bool perRistampa);
    void aggiornaRitenute();
    void leggeRighe();
    // The components unloading of the rows `righe` just written, saved in the same transaction under the numbering
    // lock `blocco` already held; its notices join `avvisi`.
    quendal::Esito scaricoDistintaBase(const RigheDocumento& righe, const QString& blocco, QStringList& avvisi);

    Globale& ge_;
    Mdb& db_;
    rows::Interlocutore chi_;
    TipoDocumento tipo_;
    QVariantMap testata_;
    RigheDocumento righe_;
    std::optional<RigaDocumento> rigaAperta_;
    bool rigaNuova_ = false;
    bool importoFuoriMisura_ = false; // the open row's quantity × price is beyond what a row amount may be
    qint32 posiApertura_ = 0;         // the open row's position when it was opened
    bool rigaBloccata_ = false;
    QString prezzoDaDove_;
    qint32 ultimoNum_ = 0;
    TotaliDocumento totali_;
    std::vector<BollaFatturata> bolle_;
    QString ultimaDestinazione_;
    corvasto::WriteMark noteLette_;
    bool aperto_ = false;
    bool nuovoDocumento_ = false;
    bool fatturazioneAutomatica_ = false;
    bool primoDocumentoLotto_ = false;
    bool speseRibaDaProporre_ = false;
    QString codEsenzIvaCliente_;
    QDate dataNuovoDocumento_;
    qint32 numeroSalvato_ = 0;
    qint32 numeroMemorizzato_ = 0;
    EsitoRegistrazione esito_;
    std::unique_ptr<mRecordSet> testataTenuta_; // the stored header in edit while it is shown
    QString testoPagamento_;
    bool destinazioniCliente_ = false;
    std::vector<BollaDaFatturare> bolleDaFatturare_;
    std::optional<Money> ritenutaCalcolata_[2]; // the amount each withholding was last computed at, while it follows
    bool scaricoInSalvataggio_ = false;         // the user's confirmation: the save unloads the components too
    QString bloccoTenuto_;        // the numbering lock the save of the document unloaded for already holds
    std::set<int> anniAccettati_; // Yes to saving into these years, whose closing entries exist, for this save
    int annoDomanda_ = 0;         // the question the save stopped on is about this closed year
    duedates::Scadenzario* scadenzeAperte_ = nullptr;
};

} // namespace documents
