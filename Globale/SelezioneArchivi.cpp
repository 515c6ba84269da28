#include "Globale/SelezioneArchivi.h"

#include "Corvasto/DbError.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Cripta.h"
#include "Globale/Globale.h"
#include "Globale/Login.h"
#include "Globale/MainFrame.h"
#include "Globale/Recupero.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace quendal {

namespace {

struct Anno {
    int anno = 0;
    bool euro = true;
};

// What ApriDitta changes, to put back when the opening does not go through: the whole login state, and the
// database password.
struct StatoDitta {
    explicit StatoDitta(Globale& ge) : accesso(ge.statoAccesso()), password(MEngine::sessionPassword()) {}
    ~StatoDitta() { MEngine::wipe(password); } // the key of the company left, once no longer the session's
    StatoDitta(const StatoDitta&) = delete;
    StatoDitta& operator=(const StatoDitta&) = delete;
    void ripristina(Globale& ge) const {
        ge.statoAccesso() = accesso;
        MEngine::setSessionPassword(password);
        if (!ge.dbx.isEmpty())
            ge.ApreArchiviDitta();
    }
    const StatoAccesso accesso;
    QString password;
};

bool haFinestreAperte(Globale& ge) {
    if (!ge.MdiFrm || !ge.MdiFrm->mdiArea())
        return false;
    return !ge.MdiFrm->mdiArea()->subWindowList().isEmpty();
}

// Logs a user of UT in; false when the window was given up.
bool loginDitta(Globale& ge, Mdb& db) {
    QString nome;
    int livello = 0;
    bool amministratore = false;
    Login dlg(
        ge, Login::Tipo::Ditta,
        [&](const QString& utente, const QString& password) {
            auto rs = db.OpenRecordSet(QStringLiteral("SELECT Ut, Pw, Dir, am FROM UT WHERE Ut = ?"),
                                       QVariantList{utente}, true);
            std::optional<UtenteVerificato> v;
            if (!rs->Eof()) {
                nome = rs->value(QStringLiteral("Ut")).toString();
                v = VerificaUt(nome, password, rs->value(QStringLiteral("Pw")).toString(),
                               rs->value(QStringLiteral("Dir")).toString(), rs->value(QStringLiteral("am")).toString());
            }
            rs->mClose();
            if (!v)
                return false;
            livello = v->livello;
            amministratore = v->amministratore;
            return true;
        },
        ge.MdiFrm ? ge.MdiFrm->window() : nullptr);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    ge.Diritti = livello;
    ge.UtenteVorelta = nome;
    ge.UtenteAmministratore = amministratore;
    ge.DittaAmministratore = amministratore ? ge.dbx : QString();
    return true;
}

void mostraAnni(Globale& ge, const QList<Anno>& anni) {
    if (!anni.isEmpty()) {
        ge.Anno = anni.back().anno;
        ge.Euro = anni.back().euro;
    }
    MainFrame* f = ge.MdiFrm;
    if (!f)
        return;
    if (f->window())
        f->window()->setWindowTitle(ge.DittaCorrente);
    if (QComboBox* c = f->anno()) {
        c->clear();
        for (const Anno& a : anni)
            c->addItem(QString::number(a.anno));
        c->setCurrentIndex(static_cast<int>(anni.size()) - 1);
    }
    if (QScrollBar* s = f->vscroll1()) {
        s->setMaximum(std::max<int>(0, static_cast<int>(anni.size()) - 1));
        s->setValue(s->maximum());
    }
    if (!anni.isEmpty())
        f->setValuta(ge.Euro ? QStringLiteral("EURO") : QStringLiteral("LIRE"));
}

} // namespace

QStringList Ditte(const Globale& ge) {
    QStringList out;
    if (ge.DirIni.isEmpty())
        return out;
    for (const QString& f : platform::listFiles(ge.DirIni, {QStringLiteral("*.ini")}))
        out << QFileInfo(f).completeBaseName();
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString DittaDefault(const Globale& ge) {
    const platform::FileRead f =
        platform::readFile(platform::findPath(ge.DirIni + QStringLiteral("/DittaDefault.txt")), platform::cap::Ini);
    if (!f.ok()) {
        if (f.refused)
            platform::tellRefusal(f.error);
        return {};
    }
    QString nome = QString::fromLocal8Bit(f.bytes.left(f.bytes.indexOf('\n'))).trimmed();
    if (nome.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        nome.chop(4);
    for (const QString& d : Ditte(ge))
        if (d.compare(nome, Qt::CaseInsensitive) == 0)
            return d;
    return {};
}

namespace {
// True when the company's settings file names its accounting archive; otherwise says what is wrong with it.
bool ImpostazioniLeggibili(Globale& ge, const QString& ini) {
    const platform::IniFile impostazioni(ini);
    if (!impostazioni.read(QStringLiteral("Archivi"), QStringLiteral("Contabilita")).isEmpty())
        return true;
    // Without it the database library would be asked for a file without a name.
    const QString nome = QDir::toNativeSeparators(ini);
    QString testo;
    if (QFileInfo(ini).size() == 0)
        testo = QStringLiteral("Impossibile leggere il file delle impostazioni della ditta '%1': il file è vuoto.");
    else if (!impostazioni.readable())
        testo = QStringLiteral("Impossibile leggere il file delle impostazioni della ditta '%1': non è un file di "
                               "testo nel formato atteso (UTF-8 o Windows-1252, righe terminate da CR LF o LF).");
    else
        testo = QStringLiteral("Il file delle impostazioni della ditta '%1' non indica l'archivio della contabilità "
                               "(voce Contabilita della sezione Archivi).");
    platform::dialogs().message(testo.arg(nome), ge.captionPrincipale());
    return false;
}
} // namespace

QString FileDitta(const Globale& ge, const QString& nome) {
    if (nome.isEmpty() || ge.DirIni.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return {};
    const QString ini = platform::findPath(ge.DirIni + QLatin1Char('/') + nome + QStringLiteral(".ini"));
    const QFileInfo fi(ini);
    if (!fi.isFile() || fi.dir().canonicalPath() != QDir(ge.DirIni).canonicalPath())
        return {};
    return ini;
}

bool ApriDitta(Globale& ge, const QString& nome, const QString& password) {
    const QString ini = FileDitta(ge, nome);
    if (ini.isEmpty())
        return false;
    const QString ditta = QFileInfo(ini).completeBaseName();
    const QString dati = QFileInfo(ge.DirIni).path();
    if (!ImpostazioniLeggibili(ge, ini))
        return false;

    const StatoDitta prima(ge);
    ge.ChiudeArchiviDitta(); // the company being left
    ge.dbx = ini;
    ge.DirDitta = platform::findPath(dati + QLatin1Char('/') + ditta);
    MEngine::setSessionPassword(password);
    if (!ge.ArchiviNellaCartellaDati()) {
        prima.ripristina(ge);
        return false;
    }

    QList<Anno> anni;
    try {
        std::unique_ptr<Mdb> db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
        if (!ge.ArchivioDitta(*db, QStringLiteral("contabilita"))) {
            db->mClose();
            prima.ripristina(ge);
            return false;
        }
        auto ut = db->OpenRecordSet(QStringLiteral("SELECT COUNT(*) AS n FROM UT"), true);
        const bool conUtenti = ut->value(QStringLiteral("n")).toInt() > 0;
        ut->mClose();
        if (conUtenti) {
            if (!loginDitta(ge, *db)) {
                db->mClose();
                prima.ripristina(ge);
                return false;
            }
        } else {
            ge.Diritti = 99;
            ge.UtenteAmministratore = false; // nobody is logged in to this company
            ge.DittaAmministratore.clear();
        }
        auto rs = db->OpenRecordSet(QStringLiteral("SELECT Anno, Euro FROM ANNI ORDER BY Anno"), true);
        for (; !rs->Eof(); rs->MoveNext())
            anni.append(Anno{rs->value(QStringLiteral("Anno")).toInt(), rs->value(QStringLiteral("Euro")).toBool()});
        rs->mClose();
        // While `db` keeps the connection: contabilita is taken where it is. A company whose archives do not all
        // open does not open (the reason has been shown).
        const bool aperti = ge.ApreArchiviDitta();
        db->mClose();
        if (!aperti) {
            ge.ChiudeArchiviDitta();
            prima.ripristina(ge);
            return false;
        }
    } catch (const corvasto::DbError&) {
        // Already shown by the database library's triage.
        prima.ripristina(ge);
        return false;
    }
    ge.DittaCorrente = ditta;
    mostraAnni(ge, anni);
    emit ge.dittaAperta();
    return true;
}

bool SelezioneArchivi(Globale& ge, bool selezArchiviSubito) {
    if (haFinestreAperte(ge)) {
        platform::dialogs().message(QStringLiteral("chiudere prima tutte le finestre"), ge.captionPrincipale());
        return false;
    }
    if (selezArchiviSubito) {
        const QString def = DittaDefault(ge);
        if (!def.isEmpty() && ApriDitta(ge, def, MEngine::sessionPassword()))
            return true;
    }
    SelezioneArchiviDlg dlg(ge, ge.MdiFrm ? ge.MdiFrm->window() : nullptr);
    return dlg.exec() == QDialog::Accepted;
}

SelezioneArchiviDlg::SelezioneArchiviDlg(Globale& ge, QWidget* parent)
    : QDialog(parent), ge_(ge), ditte_(new QListWidget(this)), labelPwd_(new QLabel(QStringLiteral("password"), this)),
      pwd_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("SelezioneArchivi"));
    setWindowTitle(QStringLiteral("Selezione Archivi"));
    ditte_->setObjectName(QStringLiteral("Ditte"));
    labelPwd_->setObjectName(QStringLiteral("LabelPwd"));
    pwd_->setObjectName(QStringLiteral("Pwd"));
    pwd_->setEchoMode(QLineEdit::Password);

    ditte_->addItems(Ditte(ge));
    const QString def = DittaDefault(ge);
    const QList<QListWidgetItem*> trovate =
        ditte_->findItems(def.isEmpty() ? ge.DittaCorrente : def, Qt::MatchFixedString);
    ditte_->setCurrentRow(trovate.isEmpty() ? 0 : ditte_->row(trovate.first()));

    const bool conPwd = ge.readinifile(QStringLiteral("Ver"), QStringLiteral("Pwd")) == QStringLiteral("SI");
    labelPwd_->setVisible(conPwd);
    pwd_->setVisible(conPwd);

    auto* conferma = new QPushButton(QStringLiteral("Conferma"), this);
    conferma->setObjectName(QStringLiteral("Conferma"));
    conferma->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("Annulla"));
    auto* recupero = new QPushButton(QStringLiteral("Recupero archivi"), this);
    recupero->setObjectName(QStringLiteral("Recupero"));
    recupero->setAutoDefault(false);
    connect(conferma, &QPushButton::clicked, this, &SelezioneArchiviDlg::conferma);
    connect(ditte_, &QListWidget::itemDoubleClicked, this, &SelezioneArchiviDlg::conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(recupero, &QPushButton::clicked, this, &SelezioneArchiviDlg::recupero);

    auto* pwdRiga = new QHBoxLayout;
    pwdRiga->addWidget(labelPwd_);
    pwdRiga->addWidget(pwd_);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(conferma);
    bottoni->addWidget(annulla);
    bottoni->addWidget(recupero);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ditte_);
    layout->addLayout(pwdRiga);
    layout->addLayout(bottoni);
}

void SelezioneArchiviDlg::conferma() {
    const QListWidgetItem* item = ditte_->currentItem();
    if (!item)
        return;
    const QString password = pwd_->isHidden() ? QString() : pwd_->text();
    pwd_->clear();
    if (ApriDitta(ge_, item->text(), password))
        accept();
}

void SelezioneArchiviDlg::recupero() {
    const QListWidgetItem* item = ditte_->currentItem();
    if (!item)
        return;
    // A database held open cannot be repaired: the current company's are let go meanwhile.
    ge_.ChiudeArchiviDitta();
    RecuperaArchivi(ge_, item->text(), pwd_->isHidden() ? QString() : pwd_->text());
    if (!ge_.dbx.isEmpty())
        ge_.ApreArchiviDitta();
}

} // namespace quendal
