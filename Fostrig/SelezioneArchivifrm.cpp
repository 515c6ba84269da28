/*
 * Lets the user pick a program folder and then either open one of its templates or make a new one,
 * copied from a base template or from the selected template. The chosen folder and file name go
 * into the shared Stato, and apriModello tells the listener to load them. Choosing a folder row
 * fills the template list, and choosing a template row keeps the name in Stato up to date. Both
 * apri and nuovo need a current folder row, since DirModelli points at a templates folder only
 * after that choice. Stato must be complete before the signal, and the window closes after it.
 */
#include "Fostrig/SelezioneArchivifrm.h"

#include "Fostrig/Regole.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fostrig {

namespace {

// One kind of document in the new template box: its radio button text, the title shown in the name
// prompt, the name proposed there without extension, and the base file that is copied. The texts
// are read with fromUtf8.
struct TipoDocumento {
    const char* opzione;
    const char* titolo;
    const char* proposto;
    const char* base;
};

// The position in this table is also the radio button's id, so checkedId() indexes it directly: id
// 4 is the plain DDT and copies KJBOLLA.mod. A new kind goes before the last row, and Duplico
// moves with it.
const TipoDocumento Tipi[] = {
    {"Fattura", "FATTURA", "Fattura_pers", "KJFATTURA.mod"},
    {"Fattura con ritenuta", "FATTURA", "FatturaRitAcc_pers", "KJFATTURARA.mod"},
    {"Fattura con riferimento prodotto cliente", "FATTURA", "Fattura_con_RifCli_pers", "KJFATTURARifCli.mod"},
    {"Fattura accompagnatoria", "FATTURA ACCOMPAGNATORIA", "Fattura_Acc_pers", "KJFATTACC.mod"},
    {"DDT documento di trasporto", "Documento di Trasporto", "DDT_pers", "KJBOLLA.mod"},
    {"DDT doc. di trasporto con prezzi", "Documento di Trasporto", "DDT_con_Prezzi_pers", "KJBOLLAPR.mod"},
    {"DDT con riferimento prodotto cliente", "Documento di Trasporto", "DDT_con_RifCli_pers", "KJBOLLARifCli.mod"},
    {"Ordine cliente / offerta", "Ordine cliente / offerta", "OrdineCliente-Offerta_Pers", "KJORDCLI.mod"},
    {"Ordine cliente con riferimento prodotto cliente", "Ordine cliente / offerta",
     "OrdineCliente-Offerta_con_RifCli_Pers", "KJORDCLIRifCli.mod"},
    {"Ordine fornitore / richesta offerta", "Ordine fornitore / richiesta di offerta", "OrdineFornit-Offerta_Pers",
     "KJORDFOR.mod"},
    {"Movimento", "Movimento", "Movimento_Pers", "KJMOVIMENTO.mod"},
    {"Scontrino", "Scontrino Scarico", "Scontrino_Pers", "KJScontrinoScarico.mod"},
    {"Estratto conto clienti", "Estratto Conto", "EstrattoConto_Pers", "KJEC.mod"},
    {"Duplico un modello esistente", "", "", ""},
};
// Index of the last row, which has no base file of its own: nuovo() takes the selected template
// instead. It also ends the loop that makes the radio buttons, so it must stay equal to the last
// index, 13 for 14 rows.
constexpr int Duplico = 13;

} // namespace

// Signals are connected before the folder list is filled and a row chosen, so that the first
// choice already runs sceltaCartella and fills the template list.
SelezioneArchivifrm::SelezioneArchivifrm(Stato& s, const QString& w, QWidget* parent) : QWidget(parent), s_(s) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fostrig - Modelli stampa per gestionale Vorelta "));
    const QString programma = QCoreApplication::applicationDirPath();
    s_.ModoSviluppo = modoSviluppo(programma);
    // A starting value: sceltaCartella replaces it with the templates folder of the chosen row.
    s_.DirModelli = w;

    auto* titolo = new QLabel(QStringLiteral(
        "Fostrig consente modificare il layout (impaginazione) della stampa dei documenti emessi con Vorelta"));
    titolo->setWordWrap(true);
    list1_ = new QListWidget;
    // Outside development mode the list is hidden but still filled and used: its current row
    // decides the folder.
    list1_->setVisible(s_.ModoSviluppo);
    list2_ = new QListWidget;

    auto* nuovoBox = new QGroupBox(QStringLiteral("crea nuovo modello"));
    auto* gn = new QVBoxLayout(nuovoBox);
    opzioni_ = new QButtonGroup(this);
    for (int i = 0; i <= Duplico; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(Tipi[i].opzione));
        opzioni_->addButton(r, i);
        gn->addWidget(r);
    }
    opzioni_->button(0)->setChecked(true);
    auto* nuovoB = new QPushButton(QStringLiteral("&Nuovo"));
    nuovoB->setToolTip(QStringLiteral("CREA UN NUOVO TRACCIATO"));
    nuovoB->setDefault(true);
    gn->addWidget(nuovoB);

    auto* apriBox = new QGroupBox(QStringLiteral("apri modello esistente"));
    auto* ga = new QVBoxLayout(apriBox);
    ga->addWidget(list2_);
    auto* apriB = new QPushButton(QStringLiteral("&Apri"));
    apriB->setToolTip(QStringLiteral("APRE UN TRACCIATO PER EFFETTUARE VARIAZIONI "));
    ga->addWidget(apriB);

    auto* centro = new QHBoxLayout;
    centro->addWidget(list1_);
    centro->addWidget(nuovoBox);
    centro->addWidget(apriBox, 1);
    auto* piede1 = new QLabel(QStringLiteral(
        "Completato il lavoro, apri Vorelta ed imposta sul 'tipo documento' il modello che hai creato; poi prova ad "
        "emettere un documento per verificarne l'impostazione sulla carta."));
    piede1->setWordWrap(true);
    auto* piede2 = new QLabel(QStringLiteral("Se l'impostazione non è ancora precisa puoi tornare su Fostrig e fare "
                                             "le variazioni."));
    auto* stato = new QLabel(QStringLiteral("Cartella del programma: ") + QDir::toNativeSeparators(programma) +
                             QStringLiteral(" - modalità sviluppo: ") +
                             (s_.ModoSviluppo ? QStringLiteral("Sì") : QStringLiteral("No")));
    stato->setObjectName(QStringLiteral("Label3"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(titolo);
    lay->addLayout(centro, 1);
    lay->addWidget(piede1);
    lay->addWidget(piede2);
    lay->addWidget(stato);

    connect(list1_, &QListWidget::currentRowChanged, this, &SelezioneArchivifrm::sceltaCartella);
    // The name is kept with ".Mod" whatever the file's extension looks like; apri and nuovo look
    // up the real spelling later. An empty text comes when the list is cleared and is ignored, so
    // the last name survives a change of folder.
    connect(list2_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            s_.NomeModello = t + QStringLiteral(".Mod");
    });
    connect(list2_, &QListWidget::itemActivated, this, &SelezioneArchivifrm::apri);
    connect(apriB, &QPushButton::clicked, this, &SelezioneArchivifrm::apri);
    connect(nuovoB, &QPushButton::clicked, this, &SelezioneArchivifrm::nuovo);

    const QStringList sotto = QDir(w).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : sotto)
        list1_->addItem(QDir(w).filePath(d));
    // Stato outlives this window, so a later selection window comes back to the folder chosen
    // before; the default serves the first one.
    if (s_.CartellaProgramma.isEmpty())
        s_.CartellaProgramma = QStringLiteral("Contabilita");
    for (int i = 0; i < list1_->count(); ++i)
        if (QFileInfo(list1_->item(i)->text()).fileName().compare(s_.CartellaProgramma, Qt::CaseInsensitive) == 0) {
            // Runs sceltaCartella through the connection above. Without a matching folder no row
            // is current, and apri and nuovo stop with a message.
            list1_->setCurrentRow(i);
            break;
        }
}

// Points Stato at the chosen folder, lists its templates and selects again the one whose name was
// current before, if this folder has it too. A negative row means that no folder is current and
// changes nothing.
void SelezioneArchivifrm::sceltaCartella(int riga) {
    if (riga < 0)
        return;
    const QString cartella = list1_->item(riga)->text();
    // The templates live in the folder's layouts folder, as the disk spells it.
    s_.DirModelli = platform::findPath(cartella + QStringLiteral("/Ini")) + u'/';
    list2_->clear();
    const QString scelto = s_.NomeModello;
    list2_->addItems(modelliDellaCartella(s_.DirModelli, s_.ModoSviluppo));
    // Letter case is ignored as the extension may differ: a kept "DDT_pers.MOD" matches the entry
    // "DDT_pers".
    for (int i = 0; i < list2_->count(); ++i)
        if ((list2_->item(i)->text() + QStringLiteral(".mod")).compare(scelto, Qt::CaseInsensitive) == 0) {
            list2_->setCurrentRow(i);
            break;
        }
    // The last part of the path is what the constructor compares when the window opens again.
    s_.CartellaProgramma = QFileInfo(cartella).fileName();
}

// The list's signals have already filled Stato; what remains is to replace the ".Mod" name by the
// file's real spelling, which matters on disks that tell letter cases apart.
void SelezioneArchivifrm::apri() {
    if (list1_->currentRow() < 0) {
        platform::dialogs().message(QStringLiteral("Selezionare una cartella"));
        return;
    }
    if (list2_->currentRow() < 0) {
        platform::dialogs().message(QStringLiteral("Selezionare un modello"));
        return;
    }
    // The file as it is spelt in the folder: its extension may be in any case.
    s_.NomeModello = fileNellaCartella(s_.DirModelli, list2_->currentItem()->text() + QStringLiteral(".Mod"));
    // Closing comes last because WA_DeleteOnClose then deletes the window.
    emit apriModello();
    close();
}

// Works in three stages: find the base file, get an accepted name, then copy to a ".tmp" file and
// rename it. Each early return leaves NomeModello as it was and does not emit apriModello.
void SelezioneArchivifrm::nuovo() {
    if (list1_->currentRow() < 0) {
        platform::dialogs().message(QStringLiteral("Selezionare una cartella"));
        return;
    }
    const int scelta = opzioni_->checkedId();
    QString prompt;
    QString proposto;
    QString base;
    if (scelta == Duplico) {
        if (list2_->currentRow() < 0) {
            platform::dialogs().message(QStringLiteral("Selezionare un modello esistente"));
            return;
        }
        prompt = QStringLiteral("Creazione nuovo modello duplicando:\n") + s_.NomeModello;
        proposto = list2_->currentItem()->text() + QStringLiteral("_nuovo");
        // NomeModello follows the selected row, so this is that template under its real spelling.
        base = fileNellaCartella(s_.DirModelli, s_.NomeModello);
    } else {
        prompt = QStringLiteral("Creazione nuovo Modello:\n") + QString::fromUtf8(Tipi[scelta].titolo);
        proposto = QString::fromUtf8(Tipi[scelta].proposto);
        base = fileNellaCartella(s_.DirModelli, QString::fromUtf8(Tipi[scelta].base));
    }
    const auto risposta =
        platform::dialogs().input(prompt + QStringLiteral("\n\nDigitare un nome per il nuovo modello"),
                                  QStringLiteral("Nuovo modello di stampa"), proposto);
    // A prompt closed without an answer is checked as an empty name.
    const NomeNuovo n = verificaNomeNuovo(risposta.value_or(QString()), s_.ModoSviluppo);
    if (n.esito == NomeNuovo::Annullato)
        return;
    if (n.esito == NomeNuovo::Rifiutato) {
        platform::dialogs().message(n.messaggio);
        return;
    }
    // An existing file that differs only in letter case becomes the target: the answer "ddt_pers"
    // replaces "DDT_pers.Mod" rather than adding a second file beside it.
    const QString nuovo = s_.DirModelli + fileNellaCartella(s_.DirModelli, n.nomeFile);
    const QFileInfo esistente(nuovo);
    // An empty file is replaced without asking, as it holds no layout to lose.
    if (esistente.exists() && esistente.size() != 0 &&
        platform::dialogs().message(n.nomeFile + QStringLiteral(" esiste già \nLO VUOI SOSTITUIRE?"), QString(),
                                    platform::Buttons::YesNo, platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    const QString sorgente = s_.DirModelli + base;
    QFile::remove(nuovo + QStringLiteral(".tmp"));
    // The copy goes beside the target first, so a failed copy leaves an existing template
    // untouched. It also allows a template's own name as the answer when duplicating: the source
    // is read before the target is removed.
    if (!platform::copyFile(sorgente, nuovo + QStringLiteral(".tmp"), platform::cap::Layout).isEmpty()) {
        // Tells a source that is not there from one that exists but could not be copied.
        platform::dialogs().message(QStringLiteral("errore ") +
                                    (QFileInfo::exists(sorgente) ? QStringLiteral("75 Errore di accesso al file")
                                                                 : QStringLiteral("53 Impossibile trovare il file")));
        return;
    }
    // Set before the rename, so the template gets its final name with these permissions already in
    // place.
    QFile::setPermissions(nuovo + QStringLiteral(".tmp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                              QFile::WriteGroup | QFile::ReadOther);
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(nuovo);
    if (!QFile::rename(nuovo + QStringLiteral(".tmp"), nuovo)) {
        platform::dialogs().message(QStringLiteral("errore 75 Errore di accesso al file"));
        return;
    }
    s_.NomeModello = QFileInfo(nuovo).fileName();
    emit apriModello();
    close();
}

} // namespace fostrig
