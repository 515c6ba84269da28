/*
 * Builds the form, restores its folder and check boxes from the settings, and turns a confirmed
 * selection into a file on disk. Form_Load opens the database that the later steps read; choosing
 * a document type fills in the period, and Conferma_Click checks the input before handing the
 * selection to ComponeFilConad. The composed text is written only when the result carries neither
 * a refusal nor errors. The list widget holds the report of the latest run, and the print button
 * reads its rows back from there.
 */
#include "Contabilita/doclists/CreaFilConad.h"

#include "Contabilita/doclists/FilConad.h"
#include "Contabilita/items/TestiMagazzino.h"
#include "Contabilita/shell/Campi.h"
#include "Contabilita/shell/FATT.h"
#include "Contabilita/shell/Impostazioni.h"
#include "Contabilita/windows/LavoroStampa.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "Mpu/Mpu.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace doclists {

namespace {

const QString kConfig = QStringLiteral("config");

// The name serves as label, object name and, in the constructor and Form_Load, settings key.
// Changing it would orphan the value a user has already saved.
QCheckBox* casella(QWidget* parent, const char* nome) {
    auto* c = new QCheckBox(QString::fromLatin1(nome), parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

CreaFilConad::CreaFilConad(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 30, parent) {
    setObjectName(QStringLiteral("CreaFilConad"));
    setWindowTitle(QStringLiteral("Creazione del file FILCONAD contenente il dettaglio dei ddt relativi alle merci "
                                  "consegnate alla grande distribuzione. "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("selezione tipo dicumento utilizzato per emettere le fatture differite, cliente ed periodo"),
        this));
    // Restricted to types whose TipoStampa is FATTURA, the same condition Form_Load uses to pick
    // the initial value. The two have to change together, or the default could be a type the
    // lookup does not offer.
    tipo_ = shell::nuovaRicerca(this, QStringLiteral("yTipoDoc"), QStringLiteral("Tipo Documento"),
                                QStringLiteral("SELECT * FROM TipiFattureCli WHERE TipoStampa = 'FATTURA'"));
    cliente_ =
        shell::nuovaRicerca(this, QStringLiteral("Cliente"), QStringLiteral("Cliente"), QStringLiteral("zclienti"),
                            {.descr1 = QStringLiteral("RAGSOC1"), .eventoBinocolo = true});
    daDt_ = shell::nuovoCampo(this, QStringLiteral("DaDt"), QStringLiteral("Fatture emesse dal"), 11);
    aaDt_ = shell::nuovoCampo(this, QStringLiteral("AaDt"), QStringLiteral("al"), 11);
    layout->addWidget(tipo_);
    layout->addWidget(cliente_);
    auto* date = new QHBoxLayout;
    date->addWidget(daDt_);
    date->addWidget(aaDt_);
    date->addStretch(1);
    layout->addLayout(date);

    auto* frame = new QGroupBox(QStringLiteral("impostazione cartella e nome file"), this);
    auto* g = new QGridLayout(frame);
    cartella_ = new QLineEdit(frame);
    cartella_->setObjectName(QStringLiteral("CartellaFilConad"));
    auto* sfoglia = shell::nuovoPulsante(frame, QStringLiteral("Sfoglia"), QStringLiteral("sfoglia"));
    auto* salva = shell::nuovoPulsante(frame, QStringLiteral("Command1"), QStringLiteral("salvo il nome cartella"));
    file_ = new QLineEdit(frame);
    file_->setObjectName(QStringLiteral("FileFilConad"));
    g->addWidget(new QLabel(QStringLiteral("Cartella"), frame), 0, 0);
    g->addWidget(cartella_, 0, 1);
    g->addWidget(sfoglia, 0, 2);
    g->addWidget(salva, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome file"), frame), 1, 0);
    g->addWidget(file_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("<il nome file si può lasciare in bianco e verrà assegnato "
                                           "automaticamente"),
                            frame),
                 1, 2, 1, 2);
    layout->addWidget(frame);
    allDxArt_ = casella(this, "AllDXCodArtFilConad");
    allDxPunto_ = casella(this, "AllDXPuntoConsFilConad");
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Conferma"), QStringLiteral("Conferma "));
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(allDxArt_);
    comandi->addWidget(allDxPunto_);
    comandi->addStretch(1);
    comandi->addWidget(conferma);
    layout->addLayout(comandi);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("List1"));
    // The list and the print button stay hidden until Conferma_Click has passed its checks, so
    // there is no report to print before a first run.
    lista_->hide();
    layout->addWidget(lista_, 1);
    stampa_ = shell::nuovoPulsante(this, QStringLiteral("Command2"), QStringLiteral("Stampo rapporto"));
    stampa_->hide();
    layout->addWidget(stampa_, 0, Qt::AlignRight);

    connect(tipo_, &Rt::Trovato, this, [this] { yTipoDoc_Trovato(); });
    connect(cliente_, &Rt::BinocoloClick, this,
            [this](bool filtra) { shell::FATT::ApreVisClienti(ge_, cliente_, filtra); });
    connect(sfoglia, &QPushButton::clicked, this, &CreaFilConad::Sfoglia_Click);
    connect(salva, &QPushButton::clicked, this, &CreaFilConad::Command1_Click);
    connect(conferma, &QPushButton::clicked, this, &CreaFilConad::Conferma_Click);
    connect(stampa_, &QPushButton::clicked, this, &CreaFilConad::Command2_Click);
    // The clicked signal comes from user action and not from setChecked, so restoring the boxes in
    // Form_Load does not write the settings back. A tick is stored as "1" and its removal as "0",
    // which Form_Load reads with toInt() != 0; a missing key therefore means unticked.
    for (QCheckBox* c : {allDxArt_, allDxPunto_})
        connect(c, &QCheckBox::clicked, this, [this, c](bool on) {
            shell::ScriveImpostazione(ge_, kConfig, c->objectName(), on ? QStringLiteral("1") : QStringLiteral("0"));
        });
}

// Defined here because the header only forward-declares Mdb, and the unique_ptr needs the complete
// type to delete it.
CreaFilConad::~CreaFilConad() = default;

// The database must be open before PrimoValore looks up the first FATTURA type through db_. Both
// lookups get the same path, so they read the same archive as the export.
void CreaFilConad::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    cliente_->setDatabaseName(percorso);
    tipo_->setDatabaseName(percorso);
    tipo_->setValue(ge_.PrimoValore(*db_, QStringLiteral("TIPIFATTURECLI"), QStringLiteral("COD"),
                                    QStringLiteral("TIPOSTAMPA"), QStringLiteral("FATTURA")));
    const QString cartella = ge_.readinifile(kConfig, QStringLiteral("CartellaFilConad"), ge_.dbx);
    cartella_->setText(cartella.isEmpty() ? QString() : platform::findPath(cartella));
    allDxArt_->setChecked(ge_.readinifile(kConfig, allDxArt_->objectName(), ge_.dbx).toInt() != 0);
    allDxPunto_->setChecked(ge_.readinifile(kConfig, allDxPunto_->objectName(), ge_.dbx).toInt() != 0);
    file_->clear();
}

// Resetting db_ after closing it also disarms yTipoDoc_Trovato and Conferma_Click, which both
// return at once when it is null.
bool CreaFilConad::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

// Proposes as period the dates of the first and last FattureCli documents of the chosen type in
// the current year. The user can still change both before confirming.
void CreaFilConad::yTipoDoc_Trovato() {
    if (!db_)
        return;
    const QString tipo = tipo_->Value().toString();
    // With no document of that type in the year, the looked-up value gives no valid date and the
    // field gets Dt010180 instead of an invalid one.
    const auto data = [&](const QVariant& v) {
        const QDate d = v.toDate();
        return d.isValid() ? d : Globale::Dt010180();
    };
    daDt_->setValue(data(ge_.PrimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("Dt"),
                                         QStringLiteral("Anno"), ge_.Anno, QStringLiteral("TipoDoc"), tipo)));
    aaDt_->setValue(data(ge_.UltimoValore(*db_, QStringLiteral("FattureCli"), QStringLiteral("Dt"),
                                          QStringLiteral("Anno"), ge_.Anno, QStringLiteral("TipoDoc"), tipo)));
}

void CreaFilConad::Sfoglia_Click() {
    QString inizio = cartella_->text();
    // Drops the trailing slash that Command1_Click and Conferma_Click add, so "/dati/conad/"
    // starts the browser at "/dati/conad". The size test keeps a lone "/" from becoming empty,
    // which would redirect to DirDitta.
    if (inizio.endsWith(QLatin1Char('/')) && inizio.size() > 1)
        inizio.chop(1);
    const QString scelta =
        ge_.SfogliaCartelle(inizio.isEmpty() ? ge_.DirDitta : inizio, QStringLiteral("Seleziona una cartella:"));
    // An empty choice leaves the typed folder as it was.
    if (!scelta.isEmpty())
        cartella_->setText(scelta);
}

void CreaFilConad::Command1_Click() {
    QString cartella = cartella_->text();
    // The setting is stored only once CreaCartella has succeeded, so a folder that could not be
    // made does not replace the saved one.
    if (!ge_.CreaCartella(cartella, false))
        return;
    if (!cartella.endsWith(QLatin1Char('/')))
        cartella += QLatin1Char('/');
    cartella_->setText(cartella);
    shell::ScriveImpostazione(ge_, kConfig, QStringLiteral("CartellaFilConad"), cartella, QStringLiteral("Cartella"));
}

void CreaFilConad::Conferma_Click() {
    if (!db_)
        return;
    const auto messaggio = [this](const QString& t) { platform::dialogs().message(t, ge_.captionPrincipale()); };
    const QString tipo = tipo_->Value().toString();
    const QString cliente = cliente_->Value().toString();
    if (tipo.isEmpty())
        return messaggio(QStringLiteral("impostare il tipo documento"));
    if (cliente.isEmpty())
        return messaggio(QStringLiteral("impostare un cliente"));
    // Runs after the type and customer checks because the automatic name is built from both, plus
    // today's date. A name already in the box is kept, including one generated by an earlier run.
    if (file_->text().isEmpty())
        file_->setText(NomeFileFilConad(tipo, cliente, QDate::currentDate()));
    QString cartella = cartella_->text();
    if (cartella.isEmpty())
        return messaggio(QStringLiteral("impostare una cartella"));
    if (!cartella.endsWith(QLatin1Char('/')))
        cartella += QLatin1Char('/');
    cartella_->setText(cartella);
    // The folder already ends in a slash here. An empty result is how PercorsoFilConad rejects the
    // name, and the run stops before anything is shown or written.
    const QString percorso = PercorsoFilConad(cartella, file_->text());
    if (percorso.isEmpty())
        return messaggio(QStringLiteral("nome file non valido: ") + file_->text());
    // Anything but Yes leaves the existing file and the previous report untouched, since the list
    // is cleared further down.
    if (QFile::exists(percorso) &&
        platform::dialogs().message(QStringLiteral("Il file ") + percorso + QStringLiteral(" esiste già : sostituisco"),
                                    ge_.captionPrincipale(), platform::Buttons::YesNo, platform::Icon::Question,
                                    1) != platform::Answer::Yes)
        return;

    lista_->show();
    stampa_->show();
    lista_->clear();
    lista_->addItems({QStringLiteral("Creazione file FilConad ") + percorso, QString()});
    EsitoFilConad e;
    {
        // The inner block ends the wait cursor as soon as composing is done, before a message box
        // asks for the user's attention.
        const platform::WaitCursor attesa;
        e = ComponeFilConad(ge_, *db_,
                            {tipo, cliente, daDt_->Value().toDate(), aaDt_->Value().toDate(), allDxArt_->isChecked(),
                             allDxPunto_->isChecked()});
    }
    // A refusal ends the run without a report, leaving just the heading in the list. With errors
    // the report is listed first, so the user can find the documents behind them, and nothing is
    // written: a file already at that path survives.
    if (!e.rifiuto.isEmpty())
        return messaggio(e.rifiuto);
    lista_->addItems(e.rapporto);
    if (!e.errori.isEmpty()) {
        lista_->addItems({QString(), QString(), QStringLiteral("file non creato")});
        return messaggio(QStringLiteral("file non creato: i dati seguenti non rientrano nel tracciato\r\n\r\n") +
                         e.errori.join(QStringLiteral("\r\n")));
    }
    QString errore;
    // When writing fails the list keeps the report but lacks the "creato file" line, so a printed
    // copy does not claim success.
    if (!ScriveFilConad(percorso, e.contenuto, errore))
        return messaggio(QStringLiteral("Errore nella creazione del file") + percorso + QStringLiteral("\r\n") +
                         errore);
    lista_->addItems({QString(), QString(), QStringLiteral("creato file ") + percorso});
    // Warnings do not block the file; they are shown after it has been written.
    if (!e.avvisi.isEmpty())
        messaggio(e.avvisi.join(QStringLiteral("\r\n")));
    messaggio(QStringLiteral("creato file ") + percorso);
}

void CreaFilConad::Command2_Click() {
    windows::stampa(ge_, {.noVideo = true, .chiude = true}, [&](Mpu& st) {
        // Without the print model the callback returns false before any page is opened.
        if (!st.Modello_LeggeFileTxt(ge_.DirIni + QStringLiteral("/Ini/KjXProdNoMoivim.mod")))
            return false;
        st.setNumerazionePagine(false);
        st.Apri(10, 0);
        st.setMargineInferiore(0);
        st.LpFont(8, QStringLiteral("arial"), false, false, false, 0);
        for (int i = 0; i < lista_->count(); ++i) {
            // Moves the selection along with the printing, which leaves the last row selected at
            // the end.
            lista_->setCurrentRow(i);
            st.MPUVP(lista_->item(i)->text(), 0, 0, true);
        }
        return true;
    });
}

} // namespace doclists
