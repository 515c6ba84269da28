#pragma once
// The rules of the two bank slip windows (Ri.Ba. collections and bank transfers), without any widget: the list of
// open due dates, the selection from the ticked rows, slip number, file name and description, and the confirmation.
//
// The confirmation comes in three calls, with the window's output choice and its "final?" question between them:
// `Controlla` checks bank, folder and selection; `Scrive` takes the slip number from the bank's counter and writes
// the CBI file under the bank's lock, always as a new file, and prints the slip; `Chiude` settles the answer with
// no lock held in between. A final slip takes the bank's lock and one transaction over both archives: the slip
// number is checked against the bank's counter under that lock, every due date of the file must still be open, and
// the counter, the ledger entry and the marking of the due dates are committed together or not at all. Until then
// the file lies under a name no bank program takes (FileInSospeso.h); the transaction that makes the slip final
// gives it its final name. A file that cannot be written stops the confirmation before the question; a slip that
// does not become final has its file (the one written here, never another's) deleted, and one whose program ended
// at the question is removed by the next slip of the bank. Nothing here is shown: each call returns what to tell
// the user.

#include "Contabilita/bankfiles/FileCbi.h"
#include "Globale/Esito.h"
#include "Globale/Passi.h"

#include <QDate>
#include <QString>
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

    // ---- the slip as it goes to the file: bank, company, and each selected due date with its party
    cbi::DistintaCbi Carica() const;

    // ---- confirmation. A refusal among the steps returned stops it; a refusal with no text was told already (a
    // lock not taken).
    enum class Fine { Fermata, NonDefinitiva, Definitiva };
    // Bank, folder and the selection of `spuntate`.
    quendal::Passi Controlla(const std::vector<RigaSpuntata>& spuntate);
    // After Controlla, on the output the user chose: writes the file and prints the slip on `st`, which it opens.
    quendal::Passi Scrive(Mpu& st);
    // Where the written file lies while the question is asked; empty when none is written.
    QString FileInAttesa() const;
    // What the window asks once the file is written.
    static QString DomandaDefinitiva();
    // After Scrive, with the answer (Yes: final): a final slip is posted, one that is not (or is refused) loses its
    // file. Prints the closing lines and the file's listing on `st`, which the caller ends; `passi` gets what to tell.
    Fine Chiude(Mpu& st, bool risposta, quendal::Passi& passi);
    qint32 Articolo() const { return articolo_; }

private:
    bool scriveSottoLock(cbi::DistintaCbi& d, cbi::RecordCbi& r, quendal::Passi& passi);
    bool scriveFile(const QByteArray& contenuto, quendal::Passi& passi);
    QString nomeFile(int numero) const;
    int contatore(); // the bank's counter as stored
    cbi::TipoFile tipoFile() const;
    void eliminaFile(quendal::Passi& passi);
    quendal::Esito definitiva(const cbi::DistintaCbi& d);
    duedates::RegistrazionePagamenti registrazione(const cbi::DistintaCbi& d);
    IntestazioneDistinta intestazione() const;

    Globale& ge_;
    Mdb& scad_;
    TipoDistinta tipo_;
    const Specifica& spec_;
    std::vector<qint32> selezionate_;
    Money totSel_;
    int numeroDistinta_ = 0;
    qint32 articolo_ = 0;
    std::unique_ptr<FileInSospeso> scritto_; // the file this confirmation wrote, the only one it may delete
    cbi::DistintaCbi distinta_;
    cbi::RecordCbi record_;
};

} // namespace bankfiles
