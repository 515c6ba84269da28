#pragma once
// The program's one global services object: the company, year and user in force, the data folders, INI access,
// single-value table look-ups, the numbering lock, and the opening of child windows with the standard messages.
// Libraries that are handed it call its members by name, so they stay Q_INVOKABLE where a caller needs that.

#include "Globale/CommonDialog.h"
#include "Globale/DbRef.h"
#include "Globale/DirittiMenu.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class MEngine;
class Mdb;
class QTabWidget;
class QWidget;

namespace quendal {
class MainFrame;

// Who is at work and where: the company open, the user logged in to it, the rights in force and the program login's
// menu rights. Globale holds it as a base, so that a company opening that does not go through puts the whole of it
// back in one piece and no part of another company's login outlives the attempt.
struct StatoAccesso {
    QString dbx;      // the current company INI file
    QString DirDitta; // the current company's folder, no closing separator
    int Diritti = 99;
    QString UtenteVorelta;
    bool UtenteAmministratore = false; // the company login's verified administrator mark,
    QString DittaAmministratore;       // valid only in the company (its INI file) whose login verified it
    DirittiMenu DirittiMenuUtente;     // the logged user's checked menu rights

    bool operator==(const StatoAccesso&) const = default;
};

// A main-menu entry that opens a registered window: the menu right it is (its name), the level it passes and the
// page it selects (a tab control of the window and its index; -1 for the whole window).
struct VoceForm {
    QString voce;
    int diritti = 0;
    QString tab;
    int pagina = -1;
};
} // namespace quendal

class Globale : public QObject, public quendal::StatoAccesso {
    Q_OBJECT
    Q_PROPERTY(int Anno MEMBER Anno)
    Q_PROPERTY(bool Euro MEMBER Euro)
    Q_PROPERTY(int Diritti MEMBER Diritti)
    Q_PROPERTY(QString DittaCorrente MEMBER DittaCorrente)
    Q_PROPERTY(QString UtenteVorelta MEMBER UtenteVorelta)
    Q_PROPERTY(QString dbx MEMBER dbx)
    Q_PROPERTY(QString DirDitta MEMBER DirDitta)
    Q_PROPERTY(QString DirIni MEMBER DirIni)
    Q_PROPERTY(QString AppPath MEMBER AppPath)
    Q_PROPERTY(QString AppName MEMBER AppName)
    Q_PROPERTY(bool StampaInCorso MEMBER StampaInCorso)
public:
    explicit Globale(QObject* parent = nullptr);
    ~Globale() override;

    // ---- state (who works where: quendal::StatoAccesso)
    int Anno = 0; // working year
    bool Euro = true;
    QString DittaCorrente;
    QString DirIni;             // the program's INI folder: data folder + program name, no closing separator
    QString AppPath;            // the running program's folder
    QString AppName;            // program name in capitals
    bool StampaInCorso = false; // a print job is running; shared by the print jobs
    quendal::MainFrame* MdiFrm = nullptr;
    quendal::CommonDialog Cmx;

    quendal::StatoAccesso& statoAccesso() { return *this; }
    // True when the administrator mark was verified by the login of the company that is open.
    bool AmministratoreDittaAperta() const;

    MEngine& E(); // the one engine, created on first use
    // The current company's databases (contabilita, scadenzario) held open on the engine for the session: every
    // later opening of either reuses the engine's shared connection, so that one transaction covers both (SQLite
    // cannot attach a file inside a transaction). False when one of them could not be opened (the database
    // library has shown why, or the file is no archive of a company). ChiudeArchiviDitta lets them go, before a
    // company change or a repair.
    bool ApreArchiviDitta();
    void ChiudeArchiviDitta();
    // True when `db` holds the tables of the company archive `riga` (contabilita, scadenzario); otherwise says that
    // the file, named, is no company archive.
    bool ArchivioDitta(Mdb& db, const QString& riga);

    static QDate Dt010180() { return QDate(1980, 1, 1); } // the empty date
    static QDate Dt0101Anno(int anno) { return QDate(anno, 1, 1); }
    static QDate Dt3112Anno(int anno) { return QDate(anno, 12, 31); }

    // ---- start-up, login, users and company selection
    bool Start(const QString& AppExeName, quendal::MainFrame* MDFrm, bool SelezArchiviSubito, bool Login, bool ToolBarx,
               bool NuovaSelezioneArchivi, const QString& AppPathx);
    bool SelezioneArchivi(bool SelezArchiviSubito);
    void AbUtenti();
    // Applies the logged user's menu rights again (after a menu switch re-enabled entries).
    void AbilitaUtente();

    // ---- paths and files (returned with '/' separators; names read from INI files resolved without regard to case)
    // Empty, too, for a path outside the working folder.
    Q_INVOKABLE QString Db(const QString& riga);
    // True when the path lies in the working folder (the folder of DirIni), the links of its folders resolved: a
    // company INI received or planted may name in [Archivi] any file of the user. True while no folder is set.
    bool NellaCartellaDati(const QString& percorso) const;
    // False, having said so and named the files, when an archive of the current company INI lies outside the working
    // folder, or the two archives in two folders.
    bool ArchiviNellaCartellaDati();
    QString NomeDbLocale(int n, const QString& nomeFrm);
    Q_INVOKABLE QString GetDirIni();
    static QString GetWinDir();
    static QString GetDirDocumenti();
    QString AggiungeDirDitta(const QString& nome) const;
    QString ToglieDirDitta(const QString& nome) const;
    static QString EstraeFileDaPath(const QString& pathCompleto, QString* nomeFileRest = nullptr,
                                    QString* cartellaRest = nullptr);
    Q_INVOKABLE bool EsisteFile(const QString& percorso, bool msg = false);
    bool EsisteCartella(const QString& percorso, bool msg = false);
    Q_INVOKABLE bool CreaCartella(const QString& nomeCartella, bool segnalaSeGiaEsistente = false);
    QString SfogliaCartelle(const QString& cartellaSelezionata, const QString& titolo);
    Q_INVOKABLE void OpenFileForModify(QWidget* frm, const QString& file, const QString& param = {},
                                       const QString& folder = {});
    Q_INVOKABLE void ApreHelp(const QString& file, const QVariant& zoom = {});

    // ---- INI
    // The value in capitals, cut to 149 characters; `def` when empty or missing. An empty file means Ini/Ini.ini
    // of DirIni.
    Q_INVOKABLE QString readinifile(const QString& sezione, const QString& nomeriga, const QString& inifile = {},
                                    const QString& def = {});
    // False when the file could not be written.
    Q_INVOKABLE bool WritePrivateProfileStringx(const QString& prog, const QString& key, const QString& riga,
                                                const QString& fileini);

    // ---- tables (every value is bound, never written into the statement)
    static quendal::Condizione CreaWhere(const QString& nomeCampo, const QString& confr, const QVariant& variabile);
    QVariant RicTabN(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campo1,
                     const QVariant& valore1, const QString& campoRitorno, const QString& campo2 = {},
                     const QVariant& valore2 = {}, const QString& campo3 = {}, const QVariant& valore3 = {},
                     const QString& campo4 = {}, const QVariant& valore4 = {});
    QVariant PrimoValore(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                         const QString& campo1 = {}, const QVariant& valore1 = {}, const QString& campo2 = {},
                         const QVariant& valore2 = {}, const QString& campo3 = {}, const QVariant& valore3 = {});
    QVariant UltimoValore(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                          const QString& campo1 = {}, const QVariant& valore1 = {}, const QString& campo2 = {},
                          const QVariant& valore2 = {}, const QString& campo3 = {}, const QVariant& valore3 = {});
    bool Esiste(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campo1, const QVariant& valore1,
                bool msg = false, const QString& campo2 = {}, const QVariant& valore2 = {}, const QString& campo3 = {},
                const QVariant& valore3 = {}, const QString& campo4 = {}, const QVariant& valore4 = {},
                const QString& campo5 = {}, const QVariant& valore5 = {});
    void UpdtTabN(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campoRicerca,
                  const QVariant& valoreRicerca, const QString& campoDaAggiornare, const QVariant& valoreDaAggiornare,
                  const QString& campo2 = {}, const QVariant& valore2 = {}, const QString& campo3 = {},
                  const QVariant& valore3 = {}, const QString& campo4 = {}, const QVariant& valore4 = {});
    // `messaggio` receives the text that `msg` shows (empty when the code is used nowhere), for callers that show
    // it later themselves.
    bool HaRighe(const QString& sezioneDbIndici, const QString& nomeTabella, const QVariant& valore1,
                 const QVariant& valore2 = {}, const QVariant& valore3 = {}, bool msg = false,
                 QString* msgRest = nullptr, QString* messaggio = nullptr);
    // The duplicate message of Esiste.
    static QString MsgGiaEsistente();

    static QVariant TestNull(const QVariant& valore);
    static QVariant TestNulls(const QVariant& valore);
    QString RiempieDiZeriSx(qint64 valore, int lung);
    QString RiempieDiSpaziDx(const QString& valore, int lung);

    // ---- numbering lock
    // Holds the table's INDICI row in edit, waiting behind the lock window while another program holds it; with
    // lockx it then begins an engine transaction. False (and no lock, no transaction) when INDICI has no row for
    // the table or all lock places are taken.
    bool mLock(Mdb& db, const QString& nomeTabella, bool lockx);
    // With unLockx commits the transaction; waits Ini.ini [Tempo] Secondi; releases the lock.
    void mUnLock(Mdb& db, const QString& nomeTabella, bool unLockx);
    // Releases without waiting, rolling the transaction back when one was begun (error paths).
    void mAbbandonaLock(Mdb& db, const QString& nomeTabella, bool rollback);
    static constexpr int LockSlots = 11;

    // ---- windows and messages
    using FormFactory = std::function<QWidget*()>;
    // The program's one registry of windows by name (any case): the child windows that ApreForm opens and the
    // modal look-up windows.
    void RegistraForm(const QString& nome, FormFactory factory);
    bool FormRegistrata(const QString& nome) const;
    // A new window of that registered name, not shown; nullptr for a name not registered.
    QWidget* CreaForm(const QString& nome);
    // The main menu's entries, by the window they open: however a window is opened, one of its entries must allow
    // it, and a page that an entry selects is the user's only when that entry allows it.
    void RegistraVoceForm(const QString& finestra, const quendal::VoceForm& voce);
    // The logged user's menu rights enable the entry and his level reaches the one it passes.
    bool VoceConsentita(const quendal::VoceForm& voce) const;
    // A window with no menu entry of its own takes the rights of the windows whose data it shows or changes: it is
    // allowed where one of theirs is. An empty list marks a look-up, which only a caller already open makes.
    void RegistraDirittiDa(const QString& finestra, const QStringList& finestre);
    // The windows whose rights `finestra` takes (empty when it has entries of its own or no such registration).
    QStringList DirittiDa(const QString& finestra) const;
    // The window has menu entries of its own or takes the rights of other windows.
    bool DirittiDefiniti(const QString& finestra) const;
    // The registered window names, in capitals.
    QStringList FormRegistrate() const;
    // Whether the logged user may open the window (or print what it prints), without a word: one of its entries
    // allows it, or one of the windows whose rights it takes. A window tied to no entry is open only while nobody
    // is defined.
    bool FinestraPermessa(const QString& finestra) const;
    // The same, saying "l'utente … non ha i diritti per questa operazione" when refused. Every way into a window and
    // every print run for another window asks it.
    bool FinestraConsentita(const QString& finestra);
    // The same for one page of the window `frm`: true when no entry selects that page or one that does is allowed.
    bool PaginaConsentita(const QWidget* frm, const QString& tab, int pagina);
    // A window of the program (quendal::FinestraFiglia) requires at least its own level and, by any way it is opened,
    // what one of its menu entries requires; it is loaded before it shows, its pages that the user's entries do not
    // allow are turned off, and its activation and closing steps are wired here.
    bool ApreForm(QWidget* frm, int helpContId = 0, const QVariant& idatiRtSelezionato = {}, int dirittiX = 0);
    // The help topic the window was last opened with by ApreForm; 0 when it was given none.
    static int HelpContextID(const QWidget* frm);
    // Opens the registered window of that name (an open one comes forward); nullptr when refused or unknown.
    QWidget* ApreForm(const QString& nome, int helpContId = 0, const QVariant& idatiRtSelezionato = {},
                      int dirittiX = 0);
    template <class W> void ChiudeForm(W*& frm) { frm = nullptr; }
    // The open child window of that class name, or nullptr.
    QWidget* FormAperta(const QString& nome) const;
    bool DocAperto(QWidget* sstab2, QTabWidget* sstab1, const QString& frmCaption, const QString& scrittaDocumento);
    bool RigaAperta(QWidget* frameRiga, const QString& descrizione, bool chiedoProseguo);
    void MSGDocMemRegular(const QString& prefisso, const QVariant& documento, const QString& suffisso1 = {},
                          const QString& suffisso2 = {}, const QString& suffisso3 = {}, const QString& suffisso4 = {});
    void MSGDocElimRegular(const QString& prefisso, const QVariant& documento, const QString& suffisso = {});
    void ToolBarClick(const QString& key);
    // The printer chosen with "imposta stampante" (settings store), empty for the system default.
    static QString StampanteScelta();

    QString captionPrincipale() const; // title of the standard messages
    // True when the logged user's level reaches dirittiX; otherwise says "l'utente … non ha i diritti per questa
    // operazione" and gives false.
    bool dirittiSufficienti(int dirittiX);
    // Says "l'utente … non ha i diritti per questa operazione".
    void mostraDirittiInsufficienti();

signals:
    // A company has just been opened (quendal::ApriDitta), both its archives open and its user logged in: what the
    // program puts right at each opening is connected here.
    void dittaAperta();

private:
    struct LockSlot;
    struct Opened;
    Opened open(const quendal::DbRef& ref);
    QString percorsoDb(const QString& riga); // Db's path, wherever it lies
    QVariant valoreOrdinato(const quendal::DbRef& dbStr, const QString& nometabe, const QString& campoRitorno,
                            const QList<std::pair<QString, QVariant>>& cond, bool ultimo, const QString& nomeFunz);
    void stampaVideata();
    void impostaStampante();

    std::unique_ptr<MEngine> e_;
    std::vector<std::unique_ptr<Mdb>> archiviDitta_; // after e_: closed before the engine goes
    std::array<std::unique_ptr<LockSlot>, LockSlots> lockSlots_;
    QHash<QString, FormFactory> forms_;
    QHash<QString, QList<quendal::VoceForm>> vociForm_; // by window name in capitals
    QHash<QString, QStringList> dirittiDa_;             // by window name in capitals

    // The entries of that window that `scelta` picks (all without it).
    QList<quendal::VoceForm> vociForm(const QString& finestra,
                                      const std::function<bool(const quendal::VoceForm&)>& scelta = {}) const;
    // No entry at all, or one of them allowed.
    bool unaConsentita(const QList<quendal::VoceForm>& voci) const;
    bool finestraPermessa(const QString& finestra, int profondita) const;
    // Turns off the pages of `frm` whose entries are all refused.
    void spegnePagine(QWidget* frm) const;
};
