#pragma once
// Rows from barcode readers: a reader working as a keyboard (one code and Enter per row) and the file a portable
// terminal hands over (one read per line). Both open, fill and confirm each row through the document model with no
// screen work, so a row read is checked as one typed by hand; both refuse an unload whose lot check fails and ask
// before loading a lot that is already loaded.

#include "Globale/Esito.h"
#include "platform/Money.h"

#include <QByteArray>
#include <QString>
#include <vector>

class Globale;
class Mdb;

namespace documents {

class Documento;

// The document unloads stock by lot: its causal unloads (the lot picker's button is enabled).
bool ScaricaPerLotti(const Documento& doc);
// The document loads stock by lot: its causal loads and its type is not the opening stock.
bool CaricaPerLotti(const Documento& doc);

// The company settings of the readers (section "config").
struct ImpostazioniBarcode {
    bool perBarcode = false;    // "CampoBarcode": codes read are the items' Barcode, not their Cod
    bool righeConLotti = false; // keyboard reader: "RigaDaBarcodeLotti"
    bool scaricoLotti = false;  // terminal file: "ScaricoDaFileBarCodeLotti"
    QString cartella;           // terminal file: "FileBarCodeCartella"
    QString separatore;         // terminal file: "FileBarCodeSeparatore", ";" when empty
    QString file;               // terminal file: "FileBarcode", the file proposed
    QString parola;             // "LottoN"
    static ImpostazioniBarcode leggi(Globale& ge);
};
// Writes the terminal file's settings; the folder gets its final separator. False when the file could not be written.
bool SalvaImpostazioniFile(Globale& ge, ImpostazioniBarcode& imp, bool proponiFile);

// The item code a read names: the code itself, or the code of the first item with that barcode. Empty: none.
QString ProdottoLetto(Mdb& db, bool perBarcode, const QString& letto);

// A load of `lotto` for `prodotto` exists already, stored or among the document's work rows.
bool LottoGiaCaricato(const Documento& doc, const QString& prodotto, const QString& lotto);

// ---- the keyboard reader

struct Lettura {
    enum Esito {
        Vuota,      // blanks only: nothing happens
        NonEsiste,  // no such item: told in the description label
        Rifiutata,  // the lot was refused or the user said no: code and lot are emptied, the quantity stays
        RigaErrata, // the row check refused it: everything stays for another try
        Scritta,    // the row is in the document: the fields start again
    } esito = Vuota;
    QString letto;       // the code as read: no blanks around it, in capitals
    QString descrizione; // what the description label shows
};
// One read: `letto` at `quantita`, with `lotto` when the reader reads lots. Questions and notices go to the model's
// Interlocutore.
Lettura LeggeBarcode(Documento& doc, const ImpostazioniBarcode& imp, const QString& letto, Money quantita,
                     const QString& lotto);

// ---- the terminal file

struct RigaFile {
    int numero = 0; // line number in the file, from 1, empty lines counted
    QString riga;   // the line as the messages quote it (with its final separator)
    QString codice; // the item code
    Money quantita;
    QString lotto;
};
struct FileBarcode {
    std::vector<RigaFile> righe;
    quendal::Esito rifiuto; // the whole file is refused: nothing of it may be imported
};
inline constexpr int kMaxRigheFile = 32767;
// Reads and checks the whole file (Windows code page 1252, lines ending in CR LF or CR): fields, quantities and item
// codes. Nothing is written.
FileBarcode LeggeFileBarcode(Mdb& db, const QByteArray& contenuto, const QString& separatore, bool perBarcode);
// Field `n` (from 1) of a line: the line gets its final separator first, a field past the last one is empty.
QString CampoRiga(const QString& riga, const QString& separatore, int n);

// Text read from a file as a message quotes it: control characters shown escaped ("\t", "\x1b"), and cut to
// `massimo` characters with "…" so a runaway line stays readable.
QString TestoCitato(const QString& testo, int massimo = 80);
// Puts the file's rows into the document through the model; a row refused is told and skipped, the others are
// written. Returns how many were written.
int ImportaRigheFile(Documento& doc, const std::vector<RigaFile>& righe, const ImpostazioniBarcode& imp);

// The highest position among the work rows: the rows an import adds lie above it.
qint32 UltimaPosizione(const Documento& doc);
// Takes out the work rows above `segno` (those an import added); rows that were there before are never touched.
void EliminaRigheImportate(Documento& doc, qint32 segno);

} // namespace documents
