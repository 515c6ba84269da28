/*
 * Turns the due dates a user ticked into a numbered Ri.Ba. or transfer file for the bank, with a
 * printed slip and, on request, a journal entry. Controlla selects and checks, Scrive writes a
 * pending file and prints, Chiude makes the slip final or drops the file; they run in that order
 * and share the chosen numbers, the slip number, the loaded data and the pending file. No lock is
 * held while the user decides, so the final step checks the counter and the due dates again. Rows
 * in FileDistinte let the repair functions finish renames that an ended program left.
 */
#include "Contabilita/bankfiles/RegoleDistinta.h"

#include "Contabilita/bankfiles/FileInSospeso.h"
#include "Contabilita/bankfiles/StampaDistinta.h"
#include "Contabilita/duedates/RegistrazionePagamenti.h"
#include "Contabilita/ledger/AnnoChiuso.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Scrittura.h"

#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"
#include "Mpu/Mpu.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace bankfiles {

namespace {

const QChar Nl(u'\n');

QString T(mRecordSet& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).toString();
}
// A value that does not hold a Money, such as a null column, comes back as a default Money, so
// callers can subtract amounts without testing for null first.
Money Importo(mRecordSet& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).value<Money>();
}

// The recorded files of final slips (of `banca`, or all when empty) put right; those still pending are added to
// `tenuti`. Gives what could not be renamed, and one text for the rows dropped as naming anything else.
QStringList riparaRegistrate(Globale& ge, Mdb& scadenzario, const QString& banca, QStringList& tenuti);

// The same folder, however either is spelt (letter case, separators, a link to it).
bool stessaCartella(const QString& a, const QString& b) {
    const auto pulita = [](const QString& c) { return QDir::cleanPath(platform::findPath(c)); };
    const QString x = pulita(a), y = pulita(b);
    // The text comparison comes first because it also settles folders that do not exist yet. Links
    // are resolved only when the spellings differ.
    if (x == y)
        return true;
    const QString cx = QFileInfo(x).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so without the first test two
    // different missing folders would count as the same one.
    return !cx.isEmpty() && cx == QFileInfo(y).canonicalFilePath();
}

// Eight characters in either case, so the texts built from it keep the same width when a date is
// missing. registrazione counts on this when it cuts a description to 30 characters.
QString DataBreve(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString(8, u' ');
}

} // namespace

// Everything that differs between the two kinds of slip: texts, table and column names,
// configuration keys, file extension. The values are given by position, so a new field has to be
// put at the same place in both blocks. Both objects are built once, on first use, and live until
// the program ends, so the reference stays valid.
const Specifica& SpecificaDi(TipoDistinta t) {
    static const Specifica riba{
        QStringLiteral("Tuskelo - Creazione disposizioni di incasso Ri.Ba."),
        QStringLiteral("C"),
        QStringLiteral("03"),
        QStringLiteral("Clienti"),
        QStringLiteral("NUltDistinta"),
        QStringLiteral(".rib"),
        QStringLiteral("DISTINTA "),
        QStringLiteral("CausaleRiba"),
        QStringLiteral("ContropartitaRiba"),
        QStringLiteral("RegistrazioneContabileRiba"),
        QStringLiteral("DirectoryRiba"),
        QStringLiteral("Selezione Riba : (per selezionare click sulla riga poi premere tasto barra spaziatrice)"),
        QStringLiteral("modifica cartella file per trasmissione"),
        QStringLiteral("riavviare RiBa"),
        QStringLiteral("NON E'STATA SELEZIONATA ALCUNA RIBA\nnella griglia 'Selezione Riba' vengono visualizzati gli "
                       "estremi delle fatture che sono state emesse con condizioni di pagamento di tipo riba"),
    };
    static const Specifica bonifici{
        QStringLiteral("Distinta telematica bonifici"),
        QStringLiteral("F"),
        QStringLiteral("04"),
        QStringLiteral("Fornitori"),
        QStringLiteral("NUltDistintaBonifici"),
        QStringLiteral(".bon"),
        QStringLiteral("DISTINTA BONIFICI "),
        QStringLiteral("CausaleBonifici"),
        QStringLiteral("ContropartitaBonifici"),
        QStringLiteral("RegistrazioneContabileBonifici"),
        QStringLiteral("DirectoryBonifici"),
        QStringLiteral("Selezione scadenze di tipo bonifico: (per selezionare click sulla riga poi premere tasto barra "
                       "spaziatrice)"),
        QStringLiteral("modifica cartella file per trasmissione bonifici"),
        QStringLiteral("riavviare bonifici"),
        QStringLiteral("NON E'STATA SELEZIONATA ALCUNA SCADENZA\nnella griglia 'Selezione scadenze' vengono "
                       "visualizzate tutte le scadenze con condizioni di pagamento di tipo bonifico"),
    };
    return t == TipoDistinta::Riba ? riba : bonifici;
}

RegoleDistinta::RegoleDistinta(Globale& ge, Mdb& scadenzario, TipoDistinta tipo)
    : ge_(ge), scad_(scadenzario), tipo_(tipo), spec_(SpecificaDi(tipo)) {
    // The parties' table lives in the accounting database. SqlLista joins it and Carica reads it
    // through scad_, so it has to be attached before either runs.
    scad_.Allega(ge_.Db(QStringLiteral("contabilita")), spec_.TabellaParte);
    DataDistinta = QDate::currentDate();
    CausaleBonifici = cbi::CausaliBonifici().first();
}

RegoleDistinta::~RegoleDistinta() = default;

// Lists what can still go on a slip. Amounts are what remains to be paid: 100.00 with 30.00 paid
// shows 70.00, and a null paid amount counts as zero. Stato is compared as text, so '01' is listed
// and '30', which a final slip sets, is not. The inner join leaves out a due date whose account
// has no row in the parties' table.
QString RegoleDistinta::SqlLista() const {
    const QString p = spec_.TabellaParte;
    QString sql = QStringLiteral("SELECT Scadenze.Numero, Scadenze.Conto AS %1, %2.RagSoc1, Scadenze.Dt AS DataScad, "
                                 "Scadenze.ImportoE - IFNULL(Scadenze.ImportoPagatoE, 0) AS Importo, "
                                 "SUBSTR(Scadenze.Descrizione, 1, 30) AS [Descrizione-Riferimenti], ")
                      .arg(tipo_ == TipoDistinta::Riba ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), p);
    if (tipo_ == TipoDistinta::Riba)
        sql += QStringLiteral("Clienti.Abi AS ABI__, Clienti.Cab AS CAB__, Scadenze.NFat AS NFatt, "
                              "Scadenze.DtFat AS [Data Fatt], ");
    sql += QStringLiteral("Scadenze.Pagamento AS pag FROM Scadenze INNER JOIN %1 ON Scadenze.Conto = %1.Cod "
                          "WHERE Scadenze.CFP = '%2' AND Scadenze.Tipo = '%3' AND Scadenze.Stato < '20'")
               .arg(p, spec_.CFP, spec_.Tipo);
    if (tipo_ == TipoDistinta::Riba)
        sql += QStringLiteral(" ORDER BY Scadenze.NFat");
    return sql;
}

namespace {
quendal::Passo Avviso(const QString& testo) {
    return {quendal::Passo::Avviso, testo};
}
// `campo` names the input the refusal is about, such as "Banca", "File" or "Causale"; it stays
// empty when no single input is to blame.
quendal::Passo Rifiuto(const QString& testo, const QString& campo = {}) {
    return {quendal::Passo::Rifiuto, testo, campo};
}
QString MancanoDati() {
    return QStringLiteral("Mancano dati per registrazione contabile");
}
QString FileNonCreato(const cbi::RecordCbi& r) {
    return r.Errori.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nfile per trasmissione non creato");
}
} // namespace

// ---------------------------------------------------------------- selection

quendal::Passi RegoleDistinta::Seleziona(const std::vector<RigaSpuntata>& spuntate) {
    // Rebuilds the selection from the ticked rows, reading each due date again because the grid
    // may be older than the database. It returns notices only; an empty result is left for
    // Controlla to refuse.
    quendal::Passi passi;
    // Cleared on every call, so confirming twice does not add the same rows or amounts again.
    selezionate_.clear();
    totSel_ = Money();
    QStringList escluse;
    for (const RigaSpuntata& r : spuntate) {
        auto rs = scad_.OpenRecordSet(
            QStringLiteral("SELECT Numero, Dt, ImportoE, ImportoPagatoE FROM Scadenze WHERE Numero = ?"),
            QVariantList{r.Numero}, true);
        cbi::VoceCbi v;
        v.Numero = r.Numero;
        v.Trovata = !rs->Eof();
        if (v.Trovata) {
            v.Dt = rs->value(QStringLiteral("Dt")).toDate();
            v.ImportoE = Importo(*rs, "ImportoE");
            v.ImportoPagatoE = Importo(*rs, "ImportoPagatoE");
        }
        rs->mClose();
        // A due date deleted since the grid was filled is passed over without a notice.
        if (!v.Trovata)
            continue;
        // Rows the file cannot carry are set aside with a text each, and one notice at the end
        // tells them all together.
        if (!cbi::NelFile(v, tipoFile())) {
            escluse << cbi::ImportoNonPositivo(v);
            continue;
        }
        // Only accepted rows count towards the limit, since the exclusion above comes first: with
        // 100 ticked rows of which one is excluded, the other 99 all go in.
        if (selezionate_.size() >= 99) {
            passi.push_back(Avviso(QStringLiteral("troppe scadenze (max 99): la distinta sarà parziale")));
            continue;
        }
        selezionate_.push_back(r.Numero);
        totSel_ += r.Importo;
    }
    if (!escluse.isEmpty())
        passi.push_back(Avviso(escluse.join(Nl)));
    return passi;
}

cbi::TipoFile RegoleDistinta::tipoFile() const {
    return tipo_ == TipoDistinta::Riba ? cbi::TipoFile::Riba : cbi::TipoFile::Bonifici;
}

// ---------------------------------------------------------------- bank, file name, description

QString RegoleDistinta::CodiceInNomeFile(const QString& banca) {
    // Keeps ASCII letters, digits, "_" and "-" and turns each other character into "_", so "AB
    // 12/C" becomes "AB_12_C". The code becomes part of a path, where a slash would otherwise
    // point to another folder. The clean-up of abandoned files builds its names with this same
    // method, so both have to change together.
    QString t = banca.trimmed();
    t.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return t;
}

QString RegoleDistinta::CartellaDaPercorso(const QString& percorso) {
    // Takes whichever separator comes last, as stored paths may use either kind. The separator
    // stays in the result, so a file name can be appended directly; text without any separator is
    // returned whole.
    const qsizetype i = std::max(percorso.lastIndexOf(u'/'), percorso.lastIndexOf(u'\\'));
    return i < 0 ? percorso : percorso.left(i + 1);
}

QString RegoleDistinta::Cartella() const {
    return Cartella(ge_, tipo_);
}

// Static, so that the repair functions can find the folder without a slip object. The result ends
// with "/" because nomeFile appends the file name directly to it.
QString RegoleDistinta::Cartella(Globale& ge, TipoDistinta tipo) {
    // Read without the capitals of readinifile: the folder's letter case matters here.
    QString c = platform::IniFile(ge.dbx).read(QStringLiteral("config"), SpecificaDi(tipo).ChiaveCartella).trimmed();
    if (c.isEmpty())
        c = Globale::GetDirDocumenti();
    c = platform::nativePath(c);
    if (!c.endsWith(u'/'))
        c += u'/';
    return c;
}

bool RegoleDistinta::SalvaCartella(const QString& cartella) {
    QString c = cartella.trimmed();
    if (c.isEmpty())
        c = Globale::GetDirDocumenti();
    // The folder is made before the setting is written, so one that cannot be created never
    // replaces the stored value.
    if (!creaCartella(c))
        return false;
    // Either separator is accepted at the end; Cartella passes the stored text through nativePath
    // when it reads it back.
    if (!c.endsWith(u'\\') && !c.endsWith(u'/'))
        c += u'\\';
    ge_.WritePrivateProfileStringx(QStringLiteral("config"), spec_.ChiaveCartella, c, ge_.dbx);
    return true;
}

// Proposes the number after the bank's last final slip: counter 41 gives 42, and an empty counter
// gives 1. The number must be set first, as the file name and the description are both built from
// it. It is only a proposal, which scriveSottoLock may still move on.
void RegoleDistinta::ImpostaBanca() {
    const QVariant n = ge_.RicTabN(QStringLiteral("scadenzario"), QStringLiteral("Banche"), QStringLiteral("Cod"),
                                   Banca, spec_.Contatore);
    numeroDistinta_ = n.toInt() + 1;
    File = nomeFile(numeroDistinta_);
    DescrizioneDistinta();
}

// Code and number are joined without a separator: bank "B01" and slip 42 give "B0142" plus the
// extension of the kind. scriveSottoLock compares File with this result to tell a proposed name
// from one the user typed.
QString RegoleDistinta::nomeFile(int numero) const {
    return Cartella() + CodiceInNomeFile(Banca) + QString::number(numero) + spec_.Estensione;
}

void RegoleDistinta::DescrizioneDistinta() {
    Descrizione = spec_.PrefissoDescrizione + QString::number(numeroDistinta_) + QStringLiteral(" DEL ") +
                  DataDistinta.toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- the slip's data

cbi::DistintaCbi RegoleDistinta::Carica() const {
    // Loads the slip afresh from configuration and database. Controlla uses the result for a trial
    // build only, while Scrive keeps its own copy, against which the final step compares the due
    // dates.
    cbi::DistintaCbi d;
    const auto cfg = [&](const char* k) {
        return ge_.readinifile(QStringLiteral("config"), QString::fromLatin1(k), ge_.dbx);
    };
    d.Ditta = {cfg("RagSoc1"), cfg("RagSoc2"), cfg("Indirizzo"), cfg("Localita"), cfg("Piva")};
    d.DataDistinta = DataDistinta;
    d.DataScrittura = QDate::currentDate();
    d.DataValuta = DataValuta;
    // Just the first five characters go into the file's data; the whole text is kept for the
    // printed heading.
    d.Causale = CausaleBonifici.left(5);
    d.StampoRecord = StampoRecord;
    {
        auto rs = scad_.OpenRecordSet(QStringLiteral("SELECT * FROM Banche WHERE Cod = ?"), QVariantList{Banca}, true);
        // Set before the row is looked at, so the slip still names its bank when the table has no
        // such row.
        d.Banca.Cod = Banca;
        if (!rs->Eof())
            d.Banca = {T(*rs, "Cod"), T(*rs, "Nome"), T(*rs, "CodSia"), T(*rs, "Abi"),
                       T(*rs, "Cab"), T(*rs, "Cin"),  T(*rs, "CinInt"), T(*rs, "ContoCorrente")};
        rs->mClose();
    }
    int posizione = 0;
    for (qint32 numero : selezionate_) {
        cbi::VoceCbi v;
        // Counts from 1 over the chosen rows, including one that has vanished meanwhile. Such a
        // row stays in the list with Trovata false, and the final step and the journal entry skip
        // it.
        v.Posizione = ++posizione;
        v.Numero = numero;
        auto rs =
            scad_.OpenRecordSet(QStringLiteral("SELECT * FROM Scadenze WHERE Numero = ?"), QVariantList{numero}, true);
        v.Trovata = !rs->Eof();
        if (v.Trovata) {
            v.Dt = rs->value(QStringLiteral("Dt")).toDate();
            v.ImportoE = Importo(*rs, "ImportoE");
            v.ImportoPagatoE = Importo(*rs, "ImportoPagatoE");
            v.Descrizione = T(*rs, "Descrizione");
            // The party's code is taken from the due date, so it survives when the party's own row
            // is missing.
            v.Parte.Cod = T(*rs, "Conto");
        }
        rs->mClose();
        if (v.Trovata) {
            auto p = scad_.OpenRecordSet(QStringLiteral("SELECT * FROM %1 WHERE Cod = ?").arg(spec_.TabellaParte),
                                         QVariantList{v.Parte.Cod}, true);
            if (!p->Eof())
                v.Parte = {v.Parte.Cod,  T(*p, "RagSoc1"),  T(*p, "RagSoc2"), T(*p, "Piva"),   T(*p, "Indirizzo"),
                           T(*p, "Cap"), T(*p, "Localita"), T(*p, "Prov"),    T(*p, "Banca"),  T(*p, "Agenzia"),
                           T(*p, "Abi"), T(*p, "Cab"),      T(*p, "Cin"),     T(*p, "CinInt"), T(*p, "ContoBanca")};
            p->mClose();
        }
        d.Voci.push_back(v);
    }
    return d;
}

// ---------------------------------------------------------------- confirmation

QString RegoleDistinta::FileInAttesa() const {
    // Empty when no file is waiting for the user's answer.
    return scritto_ ? scritto_->percorso() : QString();
}

// A new file, never one that exists: a name taken (another workstation's slip of the same number, waiting for its
// answer or final, or a file left there) gets a "-2", "-3" ... before its extension. Created exclusively, so that
// two workstations writing at once never share a file.
bool RegoleDistinta::scriveFile(const QByteArray& contenuto, quendal::Passi& passi) {
    // Kept apart because File is overwritten below with the name obtained, while every attempt has
    // to start from the name asked for.
    const QString base = File;
    QString errore;
    // A null result with no error text means the name is taken, so the next one is tried. The loop
    // ends on a created file, on a real error, or after 999 names.
    for (int prova = 1; prova <= 999 && !scritto_ && errore.isEmpty(); ++prova)
        scritto_ = FileInSospeso::crea(platform::nativePath(FileInSospeso::nomeProva(base, prova)), errore);
    bool ok = scritto_ != nullptr;
    if (ok) {
        // File takes the name really obtained before anything is written, so a later message or
        // print speaks of the right file.
        File = scritto_->finale();
        ok = scritto_->scrive(contenuto, errore);
    }
    if (!ok) {
        passi.push_back(
            Avviso(QStringLiteral("Errore su file ") + File + QStringLiteral(" per trasmissione ") + Nl + errore));
        // A file that could not be written completely is removed at once, leaving scritto_ empty;
        // the final step refuses a slip without a file.
        eliminaFile(passi);
    }
    return ok;
}

// Forgets the file even when deleting it fails: the failure is told once and a second call does
// nothing.
void RegoleDistinta::eliminaFile(quendal::Passi& passi) {
    if (!scritto_)
        return;
    QString errore;
    if (!scritto_->elimina(errore))
        passi.push_back(Avviso(QStringLiteral("Errore su eliminazione file ") + File +
                               QStringLiteral(" per trasmissione ") + Nl + errore));
    scritto_.reset();
}

// First step of a slip. It makes the checks that need no file, from the cheapest to the full trial
// build, and ends at the first refusal. The notices gathered before a refusal are returned with
// it, so the user also sees which rows were left out.
quendal::Passi RegoleDistinta::Controlla(const std::vector<RigaSpuntata>& spuntate) {
    // Whatever an earlier attempt left is cleared first: an old entry number would be printed
    // again by Chiude, and an old accepted year would skip a question.
    articolo_ = 0;
    annoAccettato_ = 0;
    scritto_.reset();
    if (Banca.trimmed().isEmpty())
        return {Rifiuto(QStringLiteral("inserire banca"), QStringLiteral("Banca"))};
    const QString cartella = CartellaDaPercorso(File);
    if (cartella.isEmpty() || !creaCartella(cartella))
        return {Rifiuto(cartella + Nl + QStringLiteral("cartella non valida"), QStringLiteral("File"))};
    quendal::Passi passi = Seleziona(spuntate);
    if (totSel_.isZero()) {
        passi.push_back(Rifiuto(spec_.NessunaSelezione + Nl + QStringLiteral("per selezionarle:") + Nl +
                                QStringLiteral("     -cliccare su una riga") + Nl +
                                QStringLiteral("     -premere tasto barra spaziatrice per selezionare una fattura") +
                                Nl +
                                QStringLiteral("     ripetere l'operazione per tutte le fatture che interessano")));
        return passi;
    }
    // What would refuse the slip once printed and answered is told before the output is asked.
    if (RegistrazioneContabile && (Causale.trimmed().isEmpty() || Contropartita.trimmed().isEmpty())) {
        passi.push_back(Rifiuto(MancanoDati(), Causale.trimmed().isEmpty() ? QStringLiteral("Causale")
                                                                           : QStringLiteral("Contropartita")));
        return passi;
    }
    // A trial build, made only for its errors. The records are thrown away, because the slip
    // number may still change before Scrive builds them again under the lock.
    cbi::DistintaCbi d = Carica();
    const cbi::RecordCbi r = record(d);
    if (!r.Errori.isEmpty()) {
        passi.push_back(Rifiuto(FileNonCreato(r)));
        return passi;
    }
    // The closed year is asked here too; the answer holds for the commit, which asks only for a year closed since.
    if (RegistrazioneContabile) {
        std::unique_ptr<Mdb> cont = contabilita();
        const bool chiuso = ledger::AnnoChiuso(*cont, ge_.Anno);
        cont->mClose();
        if (chiuso) {
            passi.push_back({quendal::Passo::Domanda, ledger::DomandaAnnoChiuso(ge_.Anno)});
            // Noted when the question is put, since the answer is not seen here. This relies on
            // the caller going on to Scrive and Chiude only after a Yes.
            annoAccettato_ = ge_.Anno;
        }
    }
    return passi;
}

cbi::RecordCbi RegoleDistinta::record(cbi::DistintaCbi& d) const {
    // The support name contains the slip number, so the records have to be built again whenever
    // numeroDistinta_ changes.
    d.NomeSupporto = cbi::NomeSupporto(d.Ditta.RagSoc1, tipoFile(), numeroDistinta_);
    return tipo_ == TipoDistinta::Riba ? cbi::RecordRiba(d) : cbi::RecordBonifici(d);
}

// The whole path: on a fresh account even the documents folder the settings name may be missing. A folder that
// cannot be made is told by CreaCartella, with the reason.
bool RegoleDistinta::creaCartella(const QString& cartella) {
    const QString c = platform::findPath(platform::nativePath(cartella));
    // The result is not tested here because CreaCartella, called next on the same path, decides
    // whether the folder can be used.
    QDir().mkpath(c);
    return ge_.CreaCartella(c, false);
}

// The slip is printed only once its file exists.
quendal::Passi RegoleDistinta::Scrive(Mpu& st) {
    // Second step, after Controlla has accepted the selection. It keeps the data and the records
    // in the object, because Chiude must work on what the file contains and not on a newer
    // reading.
    quendal::Passi passi;
    distinta_ = Carica();
    record_ = {};
    if (!scriveSottoLock(distinta_, record_, passi)) {
        // The refusal has no text of its own and just stops the run; errors in the records or in
        // writing the file were added before it as notices.
        passi.push_back(Rifiuto(QString()));
        return passi;
    }
    st.Apri(0, 0);
    StampaDistinta(st, distinta_, record_, intestazione());
    return passi;
}

// The state 30 named in this text is the one registrazione writes, so the two have to be changed
// together.
QString RegoleDistinta::DomandaDefinitiva() {
    return QStringLiteral("DISTINTA DEFINITIVA ?\nle scadenze selezionate verranno passate in stato=30\n"
                          "per ripetere una distinta erroneamente confermata in definitiva è necessario:\n"
                          "-dal menu>scadenzario>archivio scadenze\n"
                          "-impostare 'anche scadenze pagate'\n"
                          "-aprire ogni scadenza della distinta e modificare lo stato da 30 a 01\n"
                          "-se necessario eliminare anche la registrazione contabile");
}

// Last step, with the user's answer to DomandaDefinitiva. After Yes the slip is committed, the
// file listed and kept. After No the file is still listed, then deleted. When the commit is
// refused there is no listing and the file is deleted too, so `listato` is false only for a
// refusal.
RegoleDistinta::Fine RegoleDistinta::Chiude(Mpu& st, bool risposta, quendal::Passi& passi,
                                            const std::function<bool(const QString&)>& chiede) {
    bool finale = risposta;
    bool listato = true;
    // Controlla made this test before printing; it is repeated because the entry is written only
    // now. A missing value turns a Yes into a slip that is not final.
    if (finale && RegistrazioneContabile && (Causale.trimmed().isEmpty() || Contropartita.trimmed().isEmpty())) {
        passi.push_back(Avviso(MancanoDati()));
        finale = false;
        listato = false;
    }
    if (finale) {
        // definitiva fills this text only when the rename fails, so one left from an earlier slip
        // has to go first.
        avvisoFile_.clear();
        const quendal::Esito rifiuto = definitiva(distinta_, chiede);
        if (rifiuto) {
            if (!rifiuto->messaggio.isEmpty())
                passi.push_back(Avviso(rifiuto->messaggio));
            finale = false;
            listato = false;
        }
    }
    // articolo_ is set only after the commit, so a refused slip prints no entry number.
    if (articolo_ != 0)
        StampaChiusura(st, tipo_, articolo_, File);
    if (listato) {
        st.NewPage();
        QString errore;
        // The listing reads the file itself and therefore has to come before eliminaFile below,
        // which removes it after a No.
        if (!StampaFile(st, scritto_ ? scritto_->percorso() : File, errore, File))
            passi.push_back(Avviso(QStringLiteral("Errore su stampa file ") + File +
                                   QStringLiteral(" per trasmissione ") + Nl + errore));
    }
    if (!finale) {
        eliminaFile(passi);
        // The number was not used, so the counter is read again and number, file name and
        // description return to the bank's proposal. A "-2" added to the name goes away with it.
        ImpostaBanca();
        return Fine::NonDefinitiva;
    }
    scritto_.reset(); // final: the file stays, under its final name unless avvisoFile_ tells otherwise
    if (!avvisoFile_.isEmpty())
        passi.push_back(Avviso(avvisoFile_));
    if (articolo_ != 0)
        passi.push_back(Avviso(QStringLiteral("creato articolo ") + QString::number(articolo_)));
    return Fine::Definitiva;
}

// The slip number, the file's name and its bytes are settled under the journal's numbering lock, which every final
// slip holds while it commits: the number from the counter as it stands now (another workstation may have confirmed a
// slip since the bank was chosen), the name never one that exists, and first whatever an ended program left of this
// bank's slips put right.
bool RegoleDistinta::scriveSottoLock(cbi::DistintaCbi& d, cbi::RecordCbi& r, quendal::Passi& passi) {
    bool scritto = false;
    {
        std::unique_ptr<Mdb> cont = contabilita();
        quendal::TableLock articoli(ge_, *cont, QStringLiteral("ARTICOLI"), true);
        // Without the lock nothing is touched: no repair, no new number, no file.
        if (!articoli.held())
            return false;
        // Pending files that belong to a recorded final slip and still wait for their name. The
        // repair fills the list and the clean-up below spares them, so the repair must run first.
        QStringList tenuti;
        for (const QString& e : riparaRegistrate(ge_, scad_, Banca, tenuti))
            passi.push_back(Avviso(e));
        const int numero = contatore() + 1;
        if (numero != numeroDistinta_) {
            // Compared while numeroDistinta_ still has the old number. If 42 was proposed and the
            // counter now stands at 42, the slip becomes 43 and a proposed "B0142" name becomes
            // "B0143"; a name the user typed is left alone.
            if (File == nomeFile(numeroDistinta_))
                File = nomeFile(numero);
            numeroDistinta_ = numero;
            DescrizioneDistinta();
        }
        // Files of this bank's slips whose program ended at the question: their due dates are still open and would
        // be collected twice.
        QStringList cartelle{platform::nativePath(CartellaDaPercorso(File)), Cartella()};
        cartelle.removeDuplicates();
        for (const QString& c : cartelle)
            FileInSospeso::rimuoveAbbandonati(c, CodiceInNomeFile(Banca), spec_.Estensione, tenuti);
        // Built only now, because the support name inside depends on the number just settled.
        r = record(d);
        // Records with errors, or without a single order for the bank, produce no file, and the
        // false result stops Scrive before it prints.
        if (r.Errori.isEmpty() && r.Disposizioni > 0)
            scritto = scriveFile(cbi::ContenutoFile(r.Record), passi);
        // The counter is not advanced here, so the number is not reserved while the user thinks.
        // definitiva compares it again for that reason.
        articoli.commit();
        cont->mClose();
    }
    if (!r.Avvisi.isEmpty())
        passi.push_back(Avviso(r.Avvisi.join(QStringLiteral("\n\n"))));
    if (!r.Errori.isEmpty())
        passi.push_back(Avviso(FileNonCreato(r)));
    return scritto;
}

// Opens a new connection on every call, and the caller owns it.
std::unique_ptr<Mdb> RegoleDistinta::contabilita() {
    return ge_.E().OpenDatabase(ge_.Db(QStringLiteral("contabilita")), &ge_);
}

IntestazioneDistinta RegoleDistinta::intestazione() const {
    IntestazioneDistinta i;
    i.Tipo = tipo_;
    i.Numero = numeroDistinta_;
    i.Telefono = ge_.readinifile(QStringLiteral("config"), QStringLiteral("tel"), ge_.dbx);
    i.AgenziaBanca = ge_.RicTabN(QStringLiteral("scadenzario"), QStringLiteral("Banche"), QStringLiteral("Cod"), Banca,
                                 QStringLiteral("Agenzia"))
                         .toString();
    i.CausaleBonifici = CausaleBonifici;
    return i;
}

// Reads the counter directly from the table, giving 0 when the bank has no row or no number yet,
// so that its first slip is number 1. Both callers run it under the numbering lock, where the
// value cannot be overtaken by another final slip.
int RegoleDistinta::contatore() {
    auto rs = scad_.OpenRecordSet(QStringLiteral("SELECT %1 FROM Banche WHERE Cod = ?").arg(spec_.Contatore),
                                  QVariantList{Banca}, true);
    const int ultimo = rs->Eof() ? 0 : rs->value(spec_.Contatore).toInt();
    rs->mClose();
    return ultimo;
}

// Counter, ledger entry, marks and the record of the file in one run of the journal's gate, which takes the numbering
// lock before anything else is read or written: all of them or nothing. The file gets its final name once that is
// committed; a program ended before then leaves the record to the next slip of the bank.
quendal::Esito RegoleDistinta::definitiva(const cbi::DistintaCbi& d,
                                          const std::function<bool(const QString&)>& chiede) {
    // An empty result means the slip is final. Exceptions are turned into refusals, so Chiude
    // treats a failed write like a refused one.
    try {
        std::unique_ptr<Mdb> cont = contabilita();
        QString sospeso;
        qint32 articolo = 0;
        const quendal::Esito rifiuto = ledger::Scrittura::Esegue(
            ge_, *cont, rows::Interlocutore{chiede, {}}, [&](ledger::Scrittura& w) -> quendal::Esito {
                if (RegistrazioneContabile) {
                    // Passes on the Yes given in Controlla, so the user is not asked twice. It
                    // counts only for the same year.
                    if (annoAccettato_ == ge_.Anno)
                        w.AccettaAnno(ge_.Anno);
                    if (quendal::Esito e = w.ControllaAnno(ge_.Anno))
                        return e;
                }
                // Slip 42 can be confirmed only while the counter is still 41. All the checks come
                // before the first write below.
                if (contatore() + 1 != numeroDistinta_)
                    return quendal::Rifiuto{QStringLiteral("la distinta n. ") + QString::number(numeroDistinta_) +
                                            QStringLiteral(" della banca ") + Banca +
                                            QStringLiteral(" è già stata confermata da un'altra postazione") + Nl +
                                            QStringLiteral("ripetere la conferma con il nuovo numero")};
                for (const cbi::VoceCbi& v : d.Voci) {
                    if (!v.Trovata)
                        continue;
                    auto rs = scad_.OpenRecordSet(QStringLiteral("SELECT Stato, ImportoE, ImportoPagatoE FROM "
                                                                 "Scadenze WHERE Numero = ?"),
                                                  QVariantList{v.Numero}, true);
                    // The file already holds the amounts read by Scrive, so each due date must
                    // still exist, be open and have the same open amount. If the file asks for
                    // 250.00 and 50.00 has been paid since, 200.00 no longer matches and the whole
                    // slip is refused.
                    const bool aperta = !rs->Eof() && T(*rs, "Stato") < ledger::kScadSospesa &&
                                        Importo(*rs, "ImportoE") - Importo(*rs, "ImportoPagatoE") == v.Aperto();
                    rs->mClose();
                    if (!aperta)
                        return quendal::Rifiuto{QStringLiteral("la scadenza n. ") + QString::number(v.Numero) +
                                                QStringLiteral(" è stata modificata o non è più aperta") + Nl +
                                                QStringLiteral("la distinta non è stata confermata")};
                }
                if (!scritto_)
                    return quendal::Rifiuto{QStringLiteral("Errore su file ") + File +
                                            QStringLiteral(" per trasmissione ") + Nl +
                                            QStringLiteral("la distinta non è stata confermata")};
                // Moving the counter in the same transaction makes another workstation's pending
                // slip with this number fail the comparison above.
                scad_.Execute(QStringLiteral("UPDATE Banche SET %1 = ? WHERE Cod = ?").arg(spec_.Contatore),
                              {numeroDistinta_, Banca});
                duedates::RegistrazionePagamenti reg = registrazione(d);
                articolo = reg.Scrive(*cont, scad_);
                // Names within the bank-file folder, so that a desktop that mounts it elsewhere finds the file; a
                // file the user put in another folder keeps its full name, which the repair only reports.
                sospeso = scritto_->percorso();
                QString finale = scritto_->finale();
                if (stessaCartella(CartellaDaPercorso(sospeso), Cartella())) {
                    sospeso = QFileInfo(sospeso).fileName();
                    finale = QFileInfo(finale).fileName();
                }
                // Records the rename still to be done. It is committed with the slip, so a program
                // that ends before renaming leaves enough behind for riparaRegistrate to finish
                // the work.
                scad_.Execute(QStringLiteral("INSERT INTO FileDistinte (FileSospeso, FileFinale, Banca, Numero, Tipo) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              {sospeso, finale, Banca, numeroDistinta_, spec_.Tipo});
                sonda("commit");
                return std::nullopt;
            });
        cont->mClose();
        if (rifiuto)
            return rifiuto;
        // Copied to the object only here, after the commit; until then the number stays local and
        // a refusal leaves articolo_ at 0.
        articolo_ = articolo;
        sonda("rinomina");
        QString errore;
        // The rename follows the commit, so the final name is never given to a slip that was
        // rolled back. The row is deleted last: if the program ends in between, the repair finds
        // no pending file and drops the row.
        if (scritto_->rendeFinale(errore)) {
            File = scritto_->finale();
            sonda("rinominata");
            scad_.Execute(QStringLiteral("DELETE FROM FileDistinte WHERE FileSospeso = ?"), {sospeso});
        } else {
            // Final all the same: the next slip of the bank gives the file its name.
            scritto_->lascia();
            avvisoFile_ = QStringLiteral("Errore su file ") + File + QStringLiteral(" per trasmissione ") + Nl +
                          errore + Nl + QStringLiteral("il file resta ") + scritto_->percorso() +
                          QStringLiteral(" e prenderà il suo nome alla prossima distinta della banca");
        }
        // Also reached when the rename failed: the slip is committed, and Chiude shows avvisoFile_
        // as a notice instead of undoing anything.
        return std::nullopt;
    } catch (const duedates::RegistrazionePagamenti::ScadenzaMancante& m) {
        return quendal::Rifiuto{duedates::RegistrazionePagamenti::MessaggioScadenzaMancante(m.Numero)};
    } catch (const std::exception& e) {
        return quendal::Rifiuto{QStringLiteral("la distinta non è stata confermata") + Nl +
                                QString::fromUtf8(e.what())};
    }
}

// The slip's journal entry (one row per due date on the party's side, the total on the counter account) and the
// marks of its due dates; transfers are paid for their open amount.
duedates::RegistrazionePagamenti RegoleDistinta::registrazione(const cbi::DistintaCbi& d) {
    // Only prepares the work; the entry and the marks are written when definitiva calls Scrive on
    // the result. That call is made without accounting too, because the marks of the due dates go
    // through the same object.
    const bool riba = tipo_ == TipoDistinta::Riba;
    duedates::DatiRegistrazione dati;
    dati.Dt = DataDistinta;
    dati.CFP = spec_.CFP;
    dati.Causale = Causale;
    dati.Contropartita = Contropartita;
    dati.DescrizioneContropartita = Descrizione;
    dati.CreatoInAutomatico = 23;
    dati.Articolo = RegistrazioneContabile;
    duedates::RegistrazionePagamenti reg(ge_, dati);
    std::vector<qint32> numeri;
    for (const cbi::VoceCbi& v : d.Voci) {
        if (!v.Trovata)
            continue;
        numeri.push_back(v.Numero);
        QString testo;
        if (riba) {
            auto rs = scad_.OpenRecordSet(QStringLiteral("SELECT NFat, DtFat FROM Scadenze WHERE Numero = ?"),
                                          QVariantList{v.Numero}, true);
            const qint32 nFat = rs->Eof() ? 0 : rs->value(QStringLiteral("NFat")).toInt();
            // A due date without an invoice number gets no "ft." part, and its text starts at
            // "sc.".
            if (nFat != 0)
                testo = QStringLiteral("ft.") + QString::number(nFat) + u' ' +
                        DataBreve(rs->value(QStringLiteral("DtFat")).toDate()) + u' ';
            rs->mClose();
            testo += QStringLiteral("sc.") + DataBreve(v.Dt);
        }
        // The text is cut to 30 characters. For a receipt of invoice 123, "ft.123 " takes 7, the
        // date and blank 9, "sc." and the second date 11, so 27 are used and 3 characters of the
        // description remain. A transfer has the description alone.
        reg.AggiungeRiga({v.Parte.Cod, v.Aperto(), Money(), (testo + v.Descrizione).left(30)});
        // A receipt is only marked as presented below; no payment is recorded for it here.
        if (!riba)
            reg.PagaScadenza({v.Numero, v.Aperto(), true});
    }
    // Runs later, when the local vector is gone, so the numbers are captured by value. The bank,
    // number and date are read through `this`, so the slip object must outlive the call. State
    // '30' takes the due dates out of SqlLista.
    reg.AggiungeScrittura([this, numeri](Mdb& scad) {
        for (qint32 n : numeri)
            scad.Execute(QStringLiteral("UPDATE Scadenze SET Stato = '30', BancaPresentaz = ?, Ndistinta = ?, "
                                        "DtPres = ? WHERE Numero = ?"),
                         {Banca, numeroDistinta_, DataDistinta, n});
    });
    return reg;
}

namespace {

// One row of FileDistinte. `sospeso` stays exactly as stored, because the row is deleted by that
// text.
struct Registrata {
    QString sospeso, finale, banca, tipo;
    int numero = 0;
};

// A name of a file in the folder itself: no folder part, not "." or "..".
bool nomeSemplice(const QString& n) {
    // The name is joined to a folder, so a separator or ".." would lead out of it, and a zero
    // character would cut the path short in the system calls.
    return !n.isEmpty() && n != u"." && n != u".." && !n.contains(u'/') && !n.contains(u'\\') && !n.contains(QChar(0));
}

// The folders of the bank files of the row's kind; both for a row of an earlier build, which has none.
QStringList cartelleDi(Globale& ge, const QString& tipo) {
    QStringList out;
    for (TipoDistinta t : {TipoDistinta::Riba, TipoDistinta::Bonifici}) {
        if (!tipo.isEmpty() && tipo != SpecificaDi(t).Tipo)
            continue;
        const QString c = QDir::cleanPath(platform::findPath(RegoleDistinta::Cartella(ge, t)));
        // Both kinds may be set to one folder, perhaps spelt differently; it is then searched
        // once. A kind that matches neither gives an empty list, and the row ends up dropped.
        if (std::none_of(out.begin(), out.end(), [&](const QString& o) { return stessaCartella(o, c); }))
            out << c;
    }
    return out;
}

// True only when the system says that the path does not exist. Other failures, such as a denied
// folder, do not count as missing, or the row would be dropped as if its file had been renamed.
// lstat looks at a link itself, so a broken link still exists.
bool inesistente(const QString& percorso, struct stat& st) {
    return ::lstat(QFile::encodeName(percorso).constData(), &st) != 0 && errno == ENOENT;
}

// Where the row's pending file lies: its bare name in a bank-file folder of its kind, the final name being that name
// without kSuffissoInSospeso. An earlier build stored full names: one in such a folder counts as its bare name.
// Empty for a row that names anything else.
QString sospesoDi(Globale& ge, const Registrata& r, QString& finale) {
    const QStringList cartelle = cartelleDi(ge, r.tipo);
    QString nome = r.sospeso, cartella;
    finale = r.finale;
    // Full names count only when both are full. A pair with one bare and one full name fails the
    // test for simple names further down.
    const bool completo = !nomeSemplice(nome) && !nomeSemplice(finale);
    if (completo) {
        const QString n = platform::nativePath(nome), f = platform::nativePath(finale);
        const QString c = RegoleDistinta::CartellaDaPercorso(n);
        if (!QDir::isAbsolutePath(n) || !stessaCartella(c, RegoleDistinta::CartellaDaPercorso(f)))
            return {};
        // If no configured folder matches, `cartella` stays empty and so does the result.
        for (const QString& k : cartelle)
            if (stessaCartella(c, k))
                cartella = k;
        // Each name is cut by the length of its own folder text, since the two may be spelt with
        // different lengths.
        nome = n.mid(c.size());
        finale = f.mid(RegoleDistinta::CartellaDaPercorso(f).size());
    }
    if (!nomeSemplice(nome) || !nomeSemplice(finale) || nome != finale + kSuffissoInSospeso)
        return {};
    if (!completo) {
        // Of two folders, the one that holds the name.
        struct stat st = {};
        for (const QString& k : cartelle)
            if (cartella.isEmpty() && !inesistente(k + u'/' + nome, st))
                cartella = k;
        // When no folder holds the name, the first one is given anyway. The caller then finds the
        // file missing there and takes it as renamed already, where an empty result would report
        // the row as invalid.
        if (cartella.isEmpty() && !cartelle.isEmpty())
            cartella = cartelle.first();
    }
    return cartella.isEmpty() ? QString() : cartella + u'/' + nome;
}

// Finishes the renames that committed slips left behind. A row is deleted once its file is renamed
// or gone, or when it is invalid; it stays when the file is in use or cannot be renamed, so a
// later run tries again.
QStringList riparaRegistrate(Globale& ge, Mdb& scadenzario, const QString& banca, QStringList& tenuti) {
    // All rows are read and the record set closed first, because the loop below deletes from the
    // same table.
    std::vector<Registrata> righe;
    {
        QString sql = QStringLiteral("SELECT FileSospeso, FileFinale, Banca, Numero, Tipo FROM FileDistinte");
        QVariantList valori;
        if (!banca.isEmpty()) {
            sql += QStringLiteral(" WHERE Banca = ?");
            valori << banca;
        }
        sql += QStringLiteral(" ORDER BY Banca, Numero, FileSospeso");
        auto rs = scadenzario.OpenRecordSet(sql, valori, true);
        for (; !rs->Eof(); rs->MoveNext())
            righe.push_back({T(*rs, "FileSospeso"), T(*rs, "FileFinale"), T(*rs, "Banca"), T(*rs, "Tipo"),
                             rs->value(QStringLiteral("Numero")).toInt()});
        rs->mClose();
    }
    const auto togli = [&](const Registrata& r) {
        scadenzario.Execute(QStringLiteral("DELETE FROM FileDistinte WHERE FileSospeso = ?"), {r.sospeso});
    };
    const auto bancaEsiste = [&](const QString& cod) {
        auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT Cod FROM Banche WHERE Cod = ?"), {cod}, true);
        // A row whose bank is blank or no longer in the table is handled as invalid, and its file
        // is not looked for.
        const bool c = !cod.trimmed().isEmpty() && !rs->Eof();
        rs->mClose();
        return c;
    };
    QStringList errori, scartate;
    for (const Registrata& r : righe) {
        QString finale;
        const QString sospeso = bancaEsiste(r.banca) ? sospesoDi(ge, r, finale) : QString();
        struct stat st = {};
        if (!sospeso.isEmpty() && inesistente(sospeso, st)) {
            togli(r); // renamed already, by a program that ended before the row went
            continue;
        }
        // Nothing a row names is touched unless it is a regular file, under its pending name, in the folder.
        if (sospeso.isEmpty() || ::lstat(QFile::encodeName(sospeso).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            scartate << QStringLiteral("- banca %1, distinta n. %2: %3").arg(r.banca).arg(r.numero).arg(r.sospeso);
            togli(r);
            continue;
        }
        // The final name goes into the folder where the pending file was found, whatever folder
        // the row itself was stored with.
        const QString destinazione = QFileInfo(sospeso).path() + u'/' + finale;
        // Its program is still at work on it: it renames it itself.
        if (FileInSospeso::inUso(sospeso)) {
            // Given both as spelt here and with links resolved, because the clean-up receives its
            // folders in a spelling of its own. The row is kept.
            tenuti << sospeso << QFileInfo(sospeso).canonicalFilePath();
            continue;
        }
        QString nome, errore;
        // A failed rename is an error only while the pending file is still there. If it has
        // vanished meanwhile, there is nothing left to rename and the row can go.
        if (!FileInSospeso::rinominaAbbandonato(sospeso, destinazione, nome, errore) && !inesistente(sospeso, st)) {
            tenuti << sospeso << QFileInfo(sospeso).canonicalFilePath();
            errori << QStringLiteral("Errore su file ") + destinazione + QStringLiteral(" per trasmissione ") + Nl +
                          errore;
            continue;
        }
        togli(r);
    }
    if (!scartate.isEmpty())
        errori << QStringLiteral("Righe non valide dell'archivio dei file per trasmissione, eliminate senza toccare "
                                 "alcun file:") +
                      Nl + scartate.join(Nl);
    return errori;
}

} // namespace

// The same repair outside the making of a slip, for one bank or, when `banca` is empty, for every
// bank in the table. Recorded files are settled first, so that `tenuti` protects those still
// waiting when the abandoned ones are removed from the configured folders of both kinds.
QStringList RiparaFileDistinte(Globale& ge, Mdb& scadenzario, const QString& banca) {
    QStringList tenuti;
    const QStringList errori = riparaRegistrate(ge, scadenzario, banca, tenuti);
    QStringList banche;
    if (banca.isEmpty()) {
        auto rs = scadenzario.OpenRecordSet(QStringLiteral("SELECT Cod FROM Banche"), {}, true);
        for (; !rs->Eof(); rs->MoveNext())
            banche << T(*rs, "Cod");
        rs->mClose();
    } else {
        banche << banca;
    }
    for (TipoDistinta tipo : {TipoDistinta::Riba, TipoDistinta::Bonifici}) {
        const QString cartella = RegoleDistinta::Cartella(ge, tipo);
        for (const QString& b : banche)
            FileInSospeso::rimuoveAbbandonati(cartella, RegoleDistinta::CodiceInNomeFile(b),
                                              SpecificaDi(tipo).Estensione, tenuti);
    }
    return errori;
}

} // namespace bankfiles
