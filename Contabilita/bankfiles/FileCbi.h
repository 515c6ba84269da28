#pragma once
// The interbank (CBI) files of a bank slip: the Ri.Ba. collection file and the bank-transfer file, as plain
// functions over a slip. They give back the 120-character records, the warnings about fields that did not fit or
// were missing (shown together by the caller, never stopping the writing), the errors that forbid the file (an IBAN
// that fails its check, an ABI or CAB that is not digits), and the field listing for the "Stampo Record" print.
//
// Amounts are whole cents of the money type; trailer counts and total are those of the records written. A due
// date that could not be found stays out of the file, keeping the position numbers of the others.

#include "platform/Money.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <vector>

namespace bankfiles::cbi {

// ---- field routines

// The text without its trailing blanks (only code 32; tabs and leading blanks stay).
QString TogliSpaziFinali(const QString& valore);
// A text field of exactly `larghezza` characters: left-aligned, blank-filled, cut with a warning when longer, a
// warning when empty and mandatory. Only the characters of CaratteriCbi reach the file.
QString CampoTesto(const QString& valore, int larghezza, const QString& etichetta, bool obbligatorio,
                   QStringList& avvisi);
// A numeric field: digits of |valore| zero-filled on the left; with `segno` the last position holds "+" or "-".
QString CampoNumerico(qint64 valore, int larghezza, bool segno, const QString& etichetta, QStringList& avvisi);

// The text in the characters the banks accept in these records: letters, digits, blank and / - ? : ( ) . , ' +.
// Accented letters and ligatures become their plain letters, typographic apostrophes "'"; anything else a blank,
// which `sostituiti` reports (controls aside, which only break lines).
QString CaratteriCbi(const QString& valore, bool* sostituiti = nullptr);

// Whole cents of an amount, halves away from zero.
qint64 Centesimi(Money importo);

// The name of the file inside it (positions 20-39 of header and trailer), unique for a company, bank and day: the
// company's name cut to 11, a blank, the kind of file and the slip number, which the bank's counter never repeats.
enum class TipoFile { Riba, Bonifici };
QString NomeSupporto(const QString& ditta, TipoFile tipo, int numero);

// ---- a slip

struct BancaCbi {
    QString Cod, Nome, CodSia, Abi, Cab, Cin, CinInt, ContoCorrente;
};

// The company, as section config of its INI file gives it.
struct DittaCbi {
    QString RagSoc1, RagSoc2, Indirizzo, Localita, Piva;
};

// The customer (Ri.Ba.) or supplier (transfers) of a due date.
struct ParteCbi {
    QString Cod, RagSoc1, RagSoc2, Piva, Indirizzo, Cap, Localita, Prov, Banca, Agenzia, Abi, Cab, Cin, CinInt,
        ContoBanca;
};

struct VoceCbi {
    int Posizione = 0;   // place in the selection, 1 to 99: the receipt or order number
    qint32 Numero = 0;   // the due date's own number
    bool Trovata = true; // false: gone since it was selected; no records, "Manca scadenza"
    QDate Dt;
    Money ImportoE, ImportoPagatoE;
    QString Descrizione;
    ParteCbi Parte;

    // What the slip presents: the part not yet paid.
    Money Aperto() const { return ImportoE - ImportoPagatoE; }
};

// Whether the due date has its records in the file: it was found and, for a Ri.Ba., which collects a positive
// amount only, its open amount is above zero.
bool NelFile(const VoceCbi& v, TipoFile tipo);
// The message that names a Ri.Ba. due date left out for its amount.
QString ImportoNonPositivo(const VoceCbi& v);

struct DistintaCbi {
    DittaCbi Ditta;
    BancaCbi Banca;
    QString NomeSupporto;
    QDate DataDistinta;
    QDate DataScrittura;                           // transfers: the day the file is written
    QString DataValuta = QStringLiteral("000000"); // transfers: ddmmyy as the bank expects it
    QString Causale = QStringLiteral("48000");     // transfers: the CBI causal
    std::vector<VoceCbi> Voci;                     // in selection order
    bool StampoRecord = false;                     // list every field with its positions
};

struct RecordCbi {
    QStringList Record;    // 120 characters each, in file order
    QStringList Avvisi;    // field warnings and "Manca scadenza", in the order met
    QStringList Errori;    // when not empty the file must not be written
    QStringList Tracciato; // the field listing, when asked
    // Where in Tracciato the header, each due date written and the trailer begin.
    std::vector<qsizetype> InizioParti;
    int Disposizioni = 0; // receipts or orders written
    Money Totale;         // their amounts, in whole cents
};

// Due dates whose open amount is not positive stay out of a Ri.Ba. file, each with its warning.
RecordCbi RecordRiba(const DistintaCbi& d);
RecordCbi RecordBonifici(const DistintaCbi& d);

// The file's bytes: every record in code page 1252, each followed by CR LF.
QByteArray ContenutoFile(const QStringList& record);

// The five causals a transfer slip offers; the first is the default.
QStringList CausaliBonifici();

} // namespace bankfiles::cbi
