#pragma once
// Work on a company as a whole, without any window: duplication, rename, deletion, password change, compaction,
// the clean-up of scratch files and the two maintenance runs on the accounting database. Every operation that
// touches the company's database files takes them exclusively (corvasto::CompanyExclusive) and is refused, before
// anything is touched, while another program has the company open; the caller closes its own archives first.
// Each returns what the user is to be told; none shows anything but the database library's own messages.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class Globale;
class MEngine;
class Mdb;

namespace company {

// A company's files: its INI file in the INI folder, its folder in the working folder, its two databases.
struct Ditta {
    QString nome;
    QString dirLavoro;   // the working folder
    QString dirIni;      // folder of the company INI files
    QString contabilita; // full path of the accounting database
    QString scadenzario; // full path of the due-date database

    QString ini() const;
    QString cartella() const;

    static Ditta corrente(Globale& ge);
    // The files a company of that name would have beside this one.
    Ditta conNome(const QString& altroNome) const;
};

struct Esito {
    bool ok = false;
    QString messaggio;   // empty when the database library has already said why
    bool finire = false; // the company the program runs on is no longer whole: the program is to end
};

// Checks a name the user gives to a new company, or to a copy of the company, before anything is made of it: the
// refusal to show, or empty text when the name may become a folder and an INI file in the working folder.
QString controllaNome(const QString& nome, const QString& dirLavoro);
// The same for the new name of the current company's folder, which refuses fewer symbols: only those that would
// change the folder it names.
QString controllaNomeCartella(const QString& nome, const QString& dirLavoro);

// What the user asks of a new company.
struct NuovaDitta {
    QString nome;
    QString ragsoc1, ragsoc2, indirizzo, localita, piva, codfisc;
    int anno = 0;
    bool ivaTrimestrale = false;
    bool euro = true;
    bool ancheConti = true;   // the chart of accounts comes over
    bool ancheCliFor = false; // customers and suppliers too (only with the chart of accounts)
    // Optional VAT registers, by code ("2", "7", "8", "8A", "4", "5", "1V", "3V"): present when listed.
    QStringList registri = {QStringLiteral("2")};
    QString versione; // archive version of the new year
};

// The year a company may start in.
bool annoValido(int anno);

// What leaving a field of the company window does: the value written back into the field, the messages to show in
// their order, and whether the focus stays in the field.
struct UscitaCampo {
    QString valore;
    QStringList messaggi;
    bool trattieni = false;
};

// Leaving the new company's name: the name trimmed; its symbols told, the focus kept; a company that has that name
// already told.
UscitaCampo esceNomeNuovaDitta(const QString& testo, const Ditta& da);
// Leaving the new company's first year: outside the years a company may start in the focus is kept without a word;
// otherwise the name is looked at again, as on leaving it.
UscitaCampo esceAnnoNuovaDitta(int anno, const QString& nome, const Ditta& da);
// Leaving the name of the company's copy: the name trimmed; its symbols told, the focus kept.
UscitaCampo esceNomeDuplicazione(const QString& testo);
// Leaving the new name of the company's folder: the same, with the fewer symbols that name refuses.
UscitaCampo esceNomeCartella(const QString& testo);

// Typed texts that go into the company's INI file, each with the caption of its field: the refusal naming the first
// field that holds what a line of that file cannot (a line break), or empty text.
QString controllaTestiIni(std::initializer_list<std::pair<const char*, QString>> campi);

class OperazioniDitta {
public:
    explicit OperazioniDitta(MEngine& engine) : engine_(engine) {}

    // A new company made from the current one `da`: its settings, without registrations, documents and due dates,
    // with one year and the VAT registers asked for; built in a hidden folder of the working folder and put in
    // place, with its INI file, only when complete. It becomes the default company.
    Esito crea(const Ditta& da, const NuovaDitta& n);
    // What refuses the creation before anything is asked or made: the name, the typed texts, the year, an existing
    // company or folder of that name. Ok with empty text when the creation may go on.
    static Esito controllaCreazione(const Ditta& da, const NuovaDitta& n);

    // A full copy of the company under a new name: its folder (databases copied through the database library, lock
    // files left out) and its INI file, built in a hidden folder of the working folder and put in place only when
    // complete. A failure leaves nothing behind.
    Esito duplica(const Ditta& da, const QString& nuovoNome);
    // What refuses the duplication before anything is asked or made: the name, an existing folder or INI file of
    // that name, archives that do not lie in the company's folder under their usual names.
    static Esito controllaDuplicazione(const Ditta& da, const QString& nuovoNome);

    // Gives the company a new name: the folder moves first, then the INI file; when the INI file cannot follow, the
    // folder is moved back.
    Esito rinomina(const Ditta& d, const QString& nuovoNome);
    // What refuses the new name before the user is asked to type the old one: the name, archives outside the
    // company's folder or missing, a company of that name.
    static Esito controllaRinomina(const Ditta& d, const QString& nuovoNome);

    // Deletes the company: its databases and its INI file, then the files of its product documents and images
    // folders and its loose files, and the folder itself when nothing else is left in it (the document archive
    // `Tesmora` and any other subfolder stay). The folder must be a company's own, inside the working folder. Once
    // the first file is gone the result says `finire`, also when a later file could not be removed.
    Esito elimina(const Ditta& d);

    // Re-keys both databases, or neither.
    Esito cambiaPassword(const Ditta& d, const QString& vecchia, const QString& nuova);

    // Compacts both databases with `password` (the company's; a plain file needs none).
    Esito compatta(const Ditta& d, const QString& password);

    // Deletes the scratch databases of this program, and those of its runs that have ended, from the private
    // temporary folder; never those of other running programs, nor one still open.
    Esito pulisceTemporanei();

private:
    MEngine& engine_;
};

// Journal entries without VAT: the header's debit and credit account and kind recomputed from the rows. One
// transaction: all entries or none. Gives the entries rewritten.
int aggiornaDiversi(Mdb& db);

// ContiClientiFornitori rebuilt from customers, suppliers and accounts in one transaction. Gives the rows written.
int ricostruisceContiClientiFornitori(Mdb& db);

// Replaces one VAT code by another, in one transaction: in the settings and master data (products, document types,
// VAT registers, customers, suppliers) or, with `ordini`, in the rows of customer orders (kind "O"). Both codes
// must be VAT codes. The refusal to show, or empty text when done.
QString cambiaCodiceIva(Mdb& db, const QString& vecchio, const QString& nuovo, bool ordini);

// The company settings the settings tab edits: identity and accounting options in the company INI file, the VAT
// settlement period in the working year's ANNI row.
struct Impostazioni {
    QString ragsoc1, ragsoc2, indirizzo, localita, piva, codfisc;
    bool codficaCliFor = false, invertoDA = false, regAutoPagamentoSeparata = false;
    bool ivaTrimestrale = false;
    // Warehouse and document options.
    int decP = 4, decQ = 3; // decimals of prices and quantities (stored as a run of '#' one longer)
    bool arrotImporto = false, dbCostoMedio = false, barcodeUnivoco = false, lottoDtScad = false,
         fornNonPrevisto = false, prezziDaOrdine = false, prezziIvatiOrdCli = false, propongoCostoDigitato = false,
         magObbligatorio = false;
    QString listinoDdtSenzaPrezzi;
    QString logoOrdini, directoryImm, directoryDoc; // a bare name lies in the company folder
};

Impostazioni caricaImpostazioni(const QString& iniDitta, Mdb& db, int anno);

// Whether the working year has a row to store the period in.
bool haAnno(Mdb& db, int anno);

// Changes the VAT period of `anno`: in one transaction, stores it and discards the year's settlements, the
// register-print progress and the VAT credit carried (row "01"), and writes RivaUnico<anno> = 0. False when the
// settings file cannot be written, and throws DbError: nothing changed then. The caller has warned the user
// specifically.
bool cambiaPeriodoIva(const QString& iniDitta, Mdb& db, int anno, bool trimestrale);

// Writes the identity and the options; gives the keys that could not be written (empty when all were).
QStringList salvaImpostazioni(const QString& iniDitta, const Impostazioni& i);

// A file setting that names a folder of its own rather than a file of the company folder.
bool percorsoCompleto(const QString& valore);
// Whether a document type's logo names a folder of its own.
bool logoDocumentiConPercorso(Mdb& db);

// The refusal of a number of decimals out of range (prices 2 to 4, quantities 0 to 4); empty when both fit.
QString controllaDecimali(int decP, int decQ);

// The logo and the two folders as they are stored: inside the company folder by their own name, the folders ending
// with a separator.
void percorsiDaSalvare(Impostazioni& i, const Globale& ge);

// A folder as a setting keeps it: ending with a separator ('\\' when the text uses that one, else '/').
QString conSeparatoreFinale(const QString& cartella);

// Where the folder browser starts for a folder setting `testo`: its own folder without the final separator (a root
// keeps it), or the company folder when empty. `testo` is left as the browser found it.
QString inizioSfoglia(QString& testo, const QString& dirDitta);

} // namespace company
