#pragma once
// The rules of the two bank slip windows (Ri.Ba. collections and bank transfers), without any widget: the list of
// open due dates, the selection from the ticked rows, slip number, file name and description, and the confirmation.
//
// The confirmation comes in three calls, with the window's output choice and its "final?" question between them:
// `Controlla` checks bank, folder, selection, entry data and the bank file's data; `Scrive` takes the slip number from
// the bank's counter and writes the CBI file, always as a new file, and prints the slip; `Chiude` settles the answer
// with no lock held in between.
// Both `Scrive` and a final `Chiude` take the journal's numbering lock ("ARTICOLI") before they touch anything else,
// as every posting does, so a slip and a save on another workstation wait for each other instead of meeting
// halfway. A final slip is one run of the journal's gate (ledger::Scrittura), one transaction over both archives: the
// slip number is checked against the bank's counter, every due date of the file must still be open, the year must not
// be closed (or the user accepts it), and the counter, the ledger entry, the marking of the due dates and the record of
// the slip's file (FileDistinte) are committed together or not at all. Until then the file lies under a name no bank
// program takes (FileInSospeso.h); it gets its final name only once the commit is through, and the record goes when it
// has it. Whatever a program ended in between left is put right from that record by the next slip of the bank, before
// it writes, and at the company's next start (RiparaFileDistinte): a pending file of a final slip gets its final name,
// any other is removed. A file that cannot be written stops the confirmation before the question; a slip that does not
// become final has its file (the one written here, never another's) deleted. Nothing here is shown: each call returns
// what to tell the user, and the closed-year question goes to the `chiede` the window hands to `Chiude`.

#include "Contabilita/bankfiles/FileCbi.h"
#include "Globale/Esito.h"
#include "Globale/Passi.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Globale;
class Mdb;
class Mpu;

namespace duedates {
class RegistrazionePagamenti;
}

namespace bankfiles {

class FileInSospeso;
enum class TipoDistinta { Riba, Bonifici };
struct IntestazioneDistinta;

// What differs between the two windows.
struct Specifica {
    QString Caption;
    QString CFP;          // "C" or "F"
    QString Tipo;         // payment kind: "03" or "04"
    QString TabellaParte; // "Clienti" or "Fornitori"
    QString Contatore;    // the bank's slip counter
    QString Estensione;
    QString PrefissoDescrizione;
    QString ChiaveCausale, ChiaveContropartita, ChiaveRegistrazione, ChiaveCartella;
    QString Istruzione;       // above the grid
    QString TitoloCartella;   // caption of the folder frame
    QString Riavviare;        // after the folder is saved
    QString NessunaSelezione; // first two lines of the message when nothing is selected
};
const Specifica& SpecificaDi(TipoDistinta t);

// A ticked row of the list: the due date's number and the amount the grid shows.
struct RigaSpuntata {
    qint32 Numero = 0;
    Money Importo;
};

class RegoleDistinta {
public:
    // `scadenzario` is the due-date database, on the engine that also holds the accounting database.
    RegoleDistinta(Globale& ge, Mdb& scadenzario, TipoDistinta tipo);
    ~RegoleDistinta(); // a file still waiting for its answer is deleted
    RegoleDistinta(const RegoleDistinta&) = delete;
    RegoleDistinta& operator=(const RegoleDistinta&) = delete;

    const Specifica& Spec() const { return spec_; }
    TipoDistinta Tipo() const { return tipo_; }

    // The grid's record source: the window's kind of open due dates (state below "20") whose party exists, with the
    // open amount as Importo.
    QString SqlLista() const;

    // ---- window state
    QString Banca;
    QDate DataDistinta;
    QString File;
    QString Descrizione;
    bool RegistrazioneContabile = false;
    QString Causale;
    QString Contropartita;
    bool StampoRecord = false;
    QString DataValuta = QStringLiteral("000000");
    QString CausaleBonifici; // the chosen entry of the five

    // ---- selection: at most 99 due dates in the grid's order; one "troppe scadenze" notice per row beyond; a
    // Ri.Ba. leaves out due dates without a positive open amount, naming them in one notice
    quendal::Passi Seleziona(const std::vector<RigaSpuntata>& spuntate);
    const std::vector<qint32>& Selezionate() const { return selezionate_; }
    Money TotSel() const { return totSel_; }

    // ---- bank: slip number, file name and description (what the bank field does when it loses focus)
    void ImpostaBanca();
    void DescrizioneDistinta();
    int NumeroDistinta() const { return numeroDistinta_; }
    // The folder of the bank files as saved, its letter case kept; the documents folder when none.
    QString Cartella() const;
    // False when the folder cannot be created; once saved, the window tells Spec().Riavviare.
    bool SalvaCartella(const QString& cartella);
    // The bank code as a file-name part: letters, digits, "-" and "_" only.
    static QString CodiceInNomeFile(const QString& banca);
    // The folder part of a path, up to and including its last separator.
    static QString CartellaDaPercorso(const QString& percorso);
    // The folder of the bank files of `tipo` as saved in the company's settings.
    static QString Cartella(Globale& ge, TipoDistinta tipo);

    // ---- the slip as it goes to the file: bank, company, and each selected due date with its party
    cbi::DistintaCbi Carica() const;

    // ---- confirmation. A refusal among the steps returned stops it; a refusal with no text was told already (a
    // lock not taken).
    enum class Fine { Fermata, NonDefinitiva, Definitiva };
    // Bank, folder (created with any folder above it that is missing), the selection of `spuntate`, the ledger
    // entry's causal and counter-account when one is asked, the bank file's data, and the question of a closed year
    // the entry goes into: whatever can refuse the slip, before the output is asked. The caller goes on past a
    // question only on Yes, which the final slip then takes as given.
    quendal::Passi Controlla(const std::vector<RigaSpuntata>& spuntate);
    // After Controlla, on the output the user chose: writes the file and prints the slip on `st`, which it opens.
    quendal::Passi Scrive(Mpu& st);
    // Where the written file lies while the question is asked; empty when none is written.
    QString FileInAttesa() const;
    // What the window asks once the file is written.
    static QString DomandaDefinitiva();
    // After Scrive, with the answer (Yes: final): a final slip is posted, one that is not (or is refused) loses its
    // file. Prints the closing lines and the file's listing on `st`, which the caller ends; `passi` gets what to tell.
    // A slip posted into a closed year asks `chiede` first, with nothing held (none: refused, and told why).
    Fine Chiude(Mpu& st, bool risposta, quendal::Passi& passi, const std::function<bool(const QString&)>& chiede = {});
    qint32 Articolo() const { return articolo_; }

    // Called at the named points of a final slip: "commit" (everything written, not committed), "rinomina"
    // (committed, the file still pending) and "rinominata" (the file under its final name, its record still there).
    std::function<void(const char* punto)> Sonda;

private:
    bool scriveSottoLock(cbi::DistintaCbi& d, cbi::RecordCbi& r, quendal::Passi& passi);
    cbi::RecordCbi record(cbi::DistintaCbi& d) const; // with the slip number of now
    bool creaCartella(const QString& cartella);
    bool scriveFile(const QByteArray& contenuto, quendal::Passi& passi);
    QString nomeFile(int numero) const;
    int contatore(); // the bank's counter as stored
    cbi::TipoFile tipoFile() const;
    void eliminaFile(quendal::Passi& passi);
    quendal::Esito definitiva(const cbi::DistintaCbi& d, const std::function<bool(const QString&)>& chiede);
    void sonda(const char* punto) const {
        if (Sonda)
            Sonda(punto);
    }
    duedates::RegistrazionePagamenti registrazione(const cbi::DistintaCbi& d);
    IntestazioneDistinta intestazione() const;
    std::unique_ptr<Mdb> contabilita();

    Globale& ge_;
    Mdb& scad_;
    TipoDistinta tipo_;
    const Specifica& spec_;
    std::vector<qint32> selezionate_;
    Money totSel_;
    int numeroDistinta_ = 0;
    qint32 articolo_ = 0;
    int annoAccettato_ = 0;                  // the closed year Controlla asked about
    std::unique_ptr<FileInSospeso> scritto_; // the file this confirmation wrote, the only one it may delete
    cbi::DistintaCbi distinta_;
    cbi::RecordCbi record_;
    QString avvisoFile_; // a final slip whose file is still pending
};

// What programs that ended in the middle of a final slip left, put right: the pending file of a slip the archive
// holds as final gets its final name and its record goes; for `banca` only when given. A record is acted on only
// when its bank exists and it names a regular file (never followed through a link, never opened so that it can block)
// under its final name plus kSuffissoInSospeso, in the bank-file folder of its kind; any other record is dropped,
// nothing it names touched. Pending files of the company's banks that no final slip records and no running program
// holds are removed from the folders of the settings. Runs under the caller's "ARTICOLI" lock and transaction when it
// has them; at a start, with none. Gives what could not be renamed, one text each, and one text listing the records
// dropped.
QStringList RiparaFileDistinte(Globale& ge, Mdb& scadenzario, const QString& banca = {});

} // namespace bankfiles
