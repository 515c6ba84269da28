/*
 * Builds the import window and drives it from file choice to result. Form_Load opens the company
 * database, which the confirm handler passes to ImportaDocumenti as the destination. The archive's
 * path and the document type are read from the fields only at confirmation, so the open database
 * is the one thing kept between runs. The outcome, refusal or result, is shown as one message.
 */
#include "Contabilita/deferred/ImportazioneDocumenti.h"

#include "Contabilita/deferred/ImportaDocumenti.h"
#include "Contabilita/shell/Campi.h"
#include "Corvasto/MEngine.h"
#include "Corvasto/Mdb.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace deferred {

ImportazioneDocumenti::ImportazioneDocumenti(Globale& ge, QWidget* parent) : FinestraFiglia(ge, 0, parent) {
    setObjectName(QStringLiteral("ImportazioneDocumenti"));
    setWindowTitle(QStringLiteral("Importazione Documenti"));
    auto* l = new QVBoxLayout(this);
    nomeDbOrig_ = shell::nuovoCampo(this, QStringLiteral("NomeDbOrig"), QStringLiteral("file"), 12, {.lunghezza = 250});
    auto* sfoglia = shell::nuovoPulsante(this, QStringLiteral("sfoglia1"), QStringLiteral("&Sfoglia"));
    auto* file = new QHBoxLayout;
    file->addWidget(nomeDbOrig_, 1);
    file->addWidget(sfoglia);
    l->addLayout(file);
    xTipoDoc_ = shell::nuovaRicerca(this, QStringLiteral("xTipoDoc"), QStringLiteral("Tipo documento"),
                                    QStringLiteral("TipiFattureCli"), {.lunCod = 2, .lunDescr = 37});
    l->addWidget(xTipoDoc_);
    auto* conferma = shell::nuovoPulsante(this, QStringLiteral("Stampa4"), QStringLiteral("&Conferma"));
    l->addWidget(conferma);
    l->addStretch(1);
    connect(sfoglia, &QPushButton::clicked, this, &ImportazioneDocumenti::sfoglia1_Click);
    connect(conferma, &QPushButton::clicked, this, &ImportazioneDocumenti::Stampa4_Click);
}

// Defined here and not in the header, where Mdb is only forward declared: destroying the
// unique_ptr needs the complete type.
ImportazioneDocumenti::~ImportazioneDocumenti() = default;

void ImportazioneDocumenti::Form_Load() {
    const QString percorso = ge_.Db(QStringLiteral("contabilita"));
    db_ = ge_.E().OpenDatabase(percorso, &ge_);
    xTipoDoc_->setDatabaseName(percorso);
    xTipoDoc_->setValue(ge_.PrimoValore(*db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"),
                                        QStringLiteral("CFP"), QStringLiteral("C")));
    nomeDbOrig_->setFocus();
}

// Closes the database and then drops it. With db_ null again, a later confirmation returns at
// once.
bool ImportazioneDocumenti::Form_QueryUnload() {
    if (db_)
        db_->mClose();
    db_.reset();
    return true;
}

void ImportazioneDocumenti::sfoglia1_Click() {
    const QString attuale = nomeDbOrig_->Value().toString();
    platform::FileRequest r;
    r.title = QStringLiteral("Importazione Documenti");
    r.fileName = attuale;
    // The dialog starts in the company folder only when the current path already contains it,
    // ignoring case. An empty field or a path elsewhere gives no starting folder.
    r.folder = attuale.contains(ge_.DirDitta, Qt::CaseInsensitive) ? ge_.DirDitta : QString();
    r.filter = QStringLiteral("Files supportati (mdb) (*.mdb)");
    const std::optional<QString> scelto = platform::dialogs().openFile(r);
    if (!scelto || scelto->isEmpty())
        return;
    // Same limit as the field's own length: 250 characters pass, 251 are refused and the field
    // keeps its former value.
    if (scelto->size() > 250) {
        platform::dialogs().message(QStringLiteral("il percorso è più lungo di 250 caratteri"));
        return;
    }
    nomeDbOrig_->setValue(*scelto);
}

void ImportazioneDocumenti::Stampa4_Click() {
    if (!db_)
        return;
    const QString percorso = nomeDbOrig_->Value().toString().trimmed();
    if (percorso.isEmpty()) {
        platform::dialogs().message(QStringLiteral("scegliere l'archivio da cui importare"));
        return;
    }
    // The other company's own password: the company's is never tried on another file.
    const std::optional<QString> password = platform::dialogs().inputSecret(
        QStringLiteral("password dell'archivio da cui importare (vuota se non protetto)"), windowTitle());
    // No value means the prompt was cancelled and nothing is imported. An empty string is a real
    // answer and goes on.
    if (!password)
        return;
    std::variant<quendal::Rifiuto, EsitoImportazione> esito;
    {
        // The inner block ends the wait cursor before the message opens; esito is declared outside
        // it to outlive it.
        platform::WaitCursor attesa;
        esito = ImportaDocumenti(ge_, *db_, percorso, *password, xTipoDoc_->Value().toString());
    }
    if (const auto* r = std::get_if<quendal::Rifiuto>(&esito))
        platform::dialogs().message(r->messaggio);
    else
        platform::dialogs().message(std::get<EsitoImportazione>(esito).messaggio);
}

} // namespace deferred
